# The helpers the scripted walks share (the screen tour, the press, award vote, rumour, not-for-sale, trophy and
# repeat walks, the transfer flows, the friendly arrangements). A walk sources this file, then calls walk_begin (or
# walk_england, which calls it); its own runs and checks build on what is here.
#   source "$(dirname "$0")/walk_common.sh"
#   walk_begin "<walk's name in its messages>" <build folder> <output folder> [keep]
# walk_begin sets `game` (the game's binary), `out` (the output folder, made), `work` (a work folder removed at the
# end, kept when `keep` is not empty and then named), `failed` (0) and the headless game's environment: its
# folders in the work folder, its data in the build, its pages (PNG and object list) into the output folder. A
# walk whose game needs the history folder exports ZEV_HISTORY itself.
walk_begin() {
    walk_name=$1
    local build_folder=$2 output=$3 keep=${4:-}
    game=$build_folder/game/tactivo
    [ -x "$game" ] || { echo "$walk_name: no game at $game"; exit 2; }
    mkdir -p "$output"
    out=$(cd "$output" && pwd)
    work=$(mktemp -d)
    if [ -n "$keep" ]; then
        echo "$walk_name: work folder $work"
        trap '' EXIT
    else
        trap 'rm -rf "$work"' EXIT
    fi
    mkdir -p "$work/temp" "$work/config"
    export XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" TACTIVO_VIDEO=headless ZEV_TEMP="$work/temp" \
           ZEV_PREFS="$work" KQ_DATA="$build_folder/game/data" ZEV_DATA="$build_folder/game/data" \
           ZEV_TACTICS="$build_folder/game/data" TACTIVO_SHOT_DIR="$out"
    failed=0
    walk_stops=${walk_stops:-}
}

# walk_fail <words>: the walk says what failed; a walk that sets walk_stops=1 ends there, any other goes on to its
# end and then fails.
walk_fail() {
    echo "$walk_name: $*"
    failed=1
    [ -z "${walk_stops:-}" ] || exit 1
}

# expect <step> <pattern>: the step's page holds an object whose whole text matches the pattern.
expect() {
    if [ ! -f "$out/$1.txt" ]; then
        walk_fail "step $1 left no page"
    elif ! LC_ALL=C grep -a -qxE -- "$2" "$out/$1.txt"; then
        walk_fail "step $1 did not show \"$2\""
    fi
}

# expect_words <step> <pattern>: the step's page holds the pattern in its texts read as one line (each object's
# text joined to the next by a space), so that a sentence the page wraps after any word is still found.
expect_words() {
    if [ ! -f "$out/$1.txt" ]; then
        walk_fail "step $1 left no page"
    elif ! tr '\n' ' ' < "$out/$1.txt" | LC_ALL=C grep -a -qE -- "$2"; then
        walk_fail "step $1 did not show \"$2\""
    fi
}

# The script being written: `steps` holds its commands, `at` the time of its last one.
steps=
at=0
# step <name> <clicks...>: the clicks (one page command each), then the step's shot.
step() {
    local name=$1
    shift
    for click in "$@"; do
        at=$((at + 400))
        steps+="$at click_text $click"$'\n'
    done
    at=$((at + 800))
    steps+="$at shot $name"$'\n'
}
# click_at <x> <y>: a click of the mouse at the point.
click_at() {
    at=$((at + 400))
    steps+="$at move $1 $2"$'\n'"$((at + 50)) left_down $1 $2"$'\n'"$((at + 100)) left_up $1 $2"$'\n'
    at=$((at + 100))
}
# type_only <text> [pace]: the characters typed, one each pace (default 60 ms); type <text> [pace]: the same, then
# Enter.
type_only() {
    local text=$1 i
    for ((i = 0; i < ${#text}; i++)); do
        at=$((at + ${2:-60}))
        steps+="$at char $(printf '%d' "'${text:i:1}")"$'\n'
    done
}
type() {
    type_only "$1" "${2:-60}"
    at=$((at + 100))
    steps+="$at key 13"$'\n'
}
# rub_out <count> [pace]: that many backspaces (a box's offered text taken out), one each pace (default 30 ms).
rub_out() {
    local i
    for ((i = 0; i < $1; i++)); do
        at=$((at + ${2:-30}))
        steps+="$at key 8"$'\n'
    done
}
# quit_after [pause]: the script ends after the pause (default 400 ms).
quit_after() {
    at=$((at + ${1:-400}))
    steps+="$at quit 0"$'\n'
}
# saved <run>: the game that run's script saved (a file <run>.sav newer than the script).
saved() { find "$work" -name "$1.sav" -newer "$work/$1.script" | head -1; }

# walk_try <run> <folder> <script> [switches]: one run of the game in the folder with the script (seed `seed`,
# else 1234; at most `walk_timeout` seconds, else 600), judged by nobody; answers its exit code. Its output is left
# in the work folder as <run>.out and <run>.err.
walk_try() {
    local run=$1 folder=$2 script=$3
    shift 3
    printf '%s' "$script" > "$work/$run.script"
    (cd "$folder" && TACTIVO_SCRIPT="$work/$run.script" timeout "${walk_timeout:-600}" "$game" -seed "${seed:-1234}" "$@") \
        > "$work/$run.out" 2> "$work/$run.err"
}
# walk_play <run> <folder> <script> [switches]: the same run, judged: an exit code other than 0 and the lines of
# its error output that match `walk_reports` (else its error reports and the page commands it could not carry
# out) fail the walk; the broken rules of a run with -check are shown.
walk_play() {
    walk_try "$@"
    local code=$?
    if [ $code -ne 0 ]; then
        grep '^invariant:' "$work/$1.err" | head
        walk_fail "run $1 ended with code $code"
    fi
    if grep -E -- "${walk_reports:-^\[(Error|Script)\]}" "$work/$1.err"; then walk_fail "run $1 reported the lines above"; fi
    return 0
}
# walk_days <run> <folder> <switches>: the game played unattended in the folder, every rule checked each day
# (-check); a broken rule or a failed run fails the walk (answers 1). A failed run shows its broken rules, else the
# last lines of its error output, and its exit code (3 a broken rule, 4 a save not written, 124 the time ran out).
walk_days() {
    local run=$1 folder=$2 code
    shift 2
    (cd "$folder" && timeout "${walk_timeout:-600}" "$game" "$@" -check) > "$work/$run.out" 2> "$work/$run.err" && return 0
    code=$?
    grep -q '^invariant:' "$work/$run.err" && grep '^invariant:' "$work/$run.err" | head || tail -5 "$work/$run.err"
    walk_fail "the checked days of $run failed (exit code $code)"
    return 1
}

# news_filter <text> <shot>: on a news page, the filter's box (at its heading) emptied and set to the text, then the
# shot: the list keeps the items whose headline holds the text, the first of them shown.
news_filter() {
    click_at 580 234
    rub_out 30 20
    type "$1"
    at=$((at + 800))
    steps+="$at shot $2"$'\n'
}
# first_league: the menu bar's nation menu, its first league: the league's page with its table.
first_league() {
    at=$((at + 400))
    steps+="$at move 45 209"$'\n'"$((at + 50)) left_down 45 209"$'\n'"$((at + 100)) left_up 45 209"$'\n'
    steps+="$((at + 300)) move 140 281"$'\n'"$((at + 350)) move 142 281"$'\n'
    steps+="$((at + 800)) move 270 284"$'\n'"$((at + 850)) left_down 270 284"$'\n'"$((at + 900)) left_up 270 284"$'\n'
    at=$((at + 1400))
}

# walk_england <walk's file> <walk's name> <default seed> <YES|NO> <walk's arguments...>: the start of a walk in an
# England game: the build folder and the output folder (default <build>/artefacts/<walk's file less .sh>) from the
# walk's arguments, walk_begin (WALK_KEEP keeps the work folder), the pages of an earlier run removed, the history
# folder; `seed` (WALK_SEED, else the default) and `folder` (the game's folder, beside `work/looks` for pages looked
# at aside) with its auto_setup.cfg: England in the foreground, the manager at his desk, the computer clubs bidding
# (YES) or not (NO).
walk_england() {
    local file=$1 name=$2 default_seed=$3 bids=$4
    shift 4
    local build_folder
    build_folder=$(cd "${1:?usage: $file <build folder> [output folder]}" && pwd) || exit 2
    build=$build_folder
    walk_begin "$name" "$build_folder" "${2:-$build_folder/artefacts/${file%.sh}}" "${WALK_KEEP:-}"
    rm -f "$out"/*.png "$out"/*.txt
    export ZEV_HISTORY="$build_folder/game/history"
    seed=${WALK_SEED:-$default_seed}
    folder=$work/game
    mkdir -p "$folder" "$work/looks"
    printf 'FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = NO\nENABLE_COMPUTER_BIDS = %s\n' "$bids" > "$folder/auto_setup.cfg"
}
# play <run> <script> [switches]: one run of the game in `folder` with the script; its error reports fail the walk.
play() {
    local run=$1 script=$2
    shift 2
    walk_play "$run" "$folder" "$script" "$@"
}
# look <run> <script> [switches]: the same run judged by nobody, its pages kept aside in work/looks.
look() {
    local run=$1 script=$2
    shift 2
    TACTIVO_SHOT_DIR="$work/looks" walk_try "$run" "$folder" "$script" "$@"
}
# days <run> <switches>: the game in `folder` played unattended (seed `seed`), every rule checked each day; a broken
# rule ends the walk. The run's last line (its date, leaders and save) is shown.
days() {
    local run=$1
    shift
    walk_days "$run" "$folder" -seed "$seed" "$@" || exit 1
    echo "$walk_name: $run: $(tail -1 "$work/$run.out")"
}
# who_runs <page>: `manager` and `squad` from the first page of a game (the manager's "<name> News" button, his
# club's "<club> Squad" below his name); the walk ends when the page names neither.
who_runs() {
    manager=$(sed -n 's/ News$//p' "$1" | head -1)
    squad=$(grep -x -A1 -F -- "$manager" "$1" | sed -n 's/ Squad$//p' | head -1)
    [ -n "$manager" ] && [ -n "$squad" ] || { echo "$walk_name: the game names no manager or club"; exit 1; }
}
# league_clubs <table page> [club left out]: the clubs of a league's table page, one a line, in the table's order.
league_clubs() {
    grep -A1 -E '^[0-9]+(st|nd|rd|th)$' "$1" | grep -vE '^[0-9]+(st|nd|rd|th)$|^--$' | grep -vxF -- "${2:-}"
}
