#!/usr/bin/env bash
# Friendlies arranged as managers arrange them, played headless in a new England game (seed 15, or
# ARRANGE_SEED) with its manager at the screen and a second one at the same PC: Alan Bell joins at Barnet (Game
# Options, "Add Manager"). On the first manager's turn he arranges, from his club's Fixtures view, a home
# friendly against Barnet, a cup of four (the configuration pop-up, a cup, its dates, Barnet and two computer
# clubs invited) and a tour of three matches (its nation, three dates, a club of that nation invited for each).
# On Alan Bell's turn his news holds both invitations: the friendly is answered "Yes", the cup "No". Back on his
# turn the first manager reads Barnet's answers and invites a third computer club in Barnet's place, then saves.
# The game then goes on unattended day by day to the eve of the league season, every rule of the game checked
# each day (-check); on the way a computer club's friendly proposal to Barnet is answered "No" and another's
# "Yes", each from Alan Bell's news. Loaded at the end, the Fixtures views of both clubs and the cup's
# results show what was played. Each page is left as a PNG and an object list.
#   tools/friendly_arrangements.sh <build folder> [output folder]   (default: <build folder>/artefacts/friendly_arrangements)
# Seed 15 seats the first manager at a club whose summer is free for the cup and the tour up to its own tour late in
# July; seeds whose first manager's club has a tour or a match on one of the first free dates, or whose lower Irish
# clubs (the tour's Kilkenny, Drogheda and Kildare) are not all kept, do not arrange the whole summer. The
# computer clubs' challenges to Barnet are the ones Alan Bell's news holds on the way (two are answered), so the
# walk does not depend on which clubs a seed's summer brings.
# ARRANGE_SEED names another seed; ARRANGE_KEEP keeps the work folder (its saved games).
set -u
source "$(dirname "$0")/walk_common.sh"
build=$(cd "${1:?usage: friendly_arrangements.sh <build folder> [output folder]}" && pwd)
walk_begin "friendly arrangements" "$build" "${2:-$build/artefacts/friendly_arrangements}" "${ARRANGE_KEEP:-}"
rm -f "$out"/*.png "$out"/*.txt
mkdir -p "$work/game"
seed=${ARRANGE_SEED:-15}
printf 'FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = NO\nENABLE_COMPUTER_BIDS = NO\n' > "$work/game/auto_setup.cfg"

# play <run> <script> [switches]: one run of the game with the script; its error reports and the page commands
# it could not carry out fail the run.
play() {
    local run=$1 script=$2
    shift 2
    walk_play "$run" "$work/game" "$script" "$@"
}

# row <step> <pattern>: the step's page holds, in a row of objects one after the other, the texts the pattern
# (its texts joined by '|') names.
row() {
    if ! tr '\n' '|' < "$out/$1.txt" 2>/dev/null | LC_ALL=C grep -a -qE -- "(^|\|)$2\|"; then
        echo "friendly arrangements: step $1 has no row \"$2\""; failed=1
    fi
}

# click <texts...>: one page command each.
click() {
    for text in "$@"; do
        at=$((at + 400))
        steps+="$at click_text $text"$'\n'
    done
}
typed() { type_only "$1" 50; }
finish() { quit_after 1500; }
# save_as <name> <manager> <club>: the game saved as <name>.sav from his squad's page (the offered name rubbed
# out first), then the script ends.
save_as() {
    step "${1}_save" "$2" "$3 Squad" "Game Options" "Save Game"
    rub_out 24
    type "$1" 50
    step "${1}_saved" Ok
    finish
}
# news_about <step> <manager> <word>: his news filtered by the word (the filter's box at its heading); the first
# item it leaves is shown.
news_about() {
    step "${1}_news" "$2" News
    click_at 580 234
    type "$3" 50
    at=$((at + 800)); steps+="$at shot $1"$'\n'
}
# days <run> <from> <days> <to>: the saved game played on unattended for the days, every rule checked each day.
days() {
    walk_days "$1" "$work/game" -seed "$seed" -load "$2" -days "$3" -finalsave "$4"
    [ -f "$4" ] || { echo "friendly arrangements: the checked days of $1 left no game"; exit 1; }
    echo "friendly arrangements: $1: $(tail -1 "$work/$1.out")"
}

# The manager and his club, from his first page.
play look "1000 shot look_news
1100 quit 0
"
manager=$(sed -n 's/ News$//p' "$out/look_news.txt" | head -1)
squad=$(grep -x -A1 -F -- "$manager" "$out/look_news.txt" | sed -n 's/ Squad$//p' | head -1)
if [ -z "$manager" ] || [ -z "$squad" ] || [ "$squad" = Barnet ]; then
    echo "friendly arrangements: the new game's first page names no manager and club other than Barnet's"
    exit 1
fi
rm -f "$work/game"/*.sav

# The arrangements. The new manager's fixture list is read first; Alan Bell joins and ends his first turn.
steps="1400 click_text Next Unread"$'\n'
at=1400
click "Game Options" "Add Manager"
at=$((at + 800)); typed Alan
click_at 560 308
typed Bell
click Next; at=$((at + 800))
click Next; at=$((at + 800))
click Barnet; at=$((at + 400))
click Yes "Continue Game"
at=$((at + 800))
# A home friendly: its first free date, then Barnet from the list of clubs, invited.
step home_dates "$manager" "$squad Squad" Fixtures Arrange "Home Friendly" "Date Available"
step home_clubs Next League
step home_club Barnet
step home_invite "Invite Club"
click Yes
# A cup of four: the configuration pop-up (opened by the first click), a cup; its first free dates; Barnet,
# Boston and Dagenham invited from the list of clubs.
step cup_dates "$manager" "$squad Squad" Fixtures Arrange Tournament
click_at 400 300
step cup_configured Cup Ok "Date Available"
step cup_invitations Next
for club in Barnet Boston Dagenham; do
    click "Invite Another" League "$club" "Invite Club" Yes
done
step cup_invited
click Back
# A tour of Ireland: three free dates, then for each a club of the nation from the tour's list, invited.
step tour_nations "$manager" "$squad Squad" Fixtures Arrange Tour
step tour_dates Ireland Next "Date Available" "Date Available" "Date Available"
step tour_created Next
for club in Kilkenny Drogheda Kildare; do
    step "tour_clubs_$club" "$manager" "$squad Squad" Fixtures "Tour Of Ireland"
    click "$club" "Invite Club" Yes
done
step arranged_fixtures "$manager" "$squad Squad" Fixtures
# Alan Bell's turn: the friendly proposal (his first unread item) answered Yes, the cup invitation No.
step barnet_news "Continue Game"
step barnet_friendly Respond
step barnet_friendly_answered Yes
step barnet_cup "$squad friendly competition invitation" Respond
step barnet_cup_answered No
at=$((at + 1000))
click "Next Unread" "Next Unread" "Continue Game"
at=$((at + 2000))
# The first manager's turn again: Barnet's answers in his news; Doncaster invited to the cup in Barnet's place.
step organiser_news "$manager" News
step organiser_cup "$manager" "$squad Squad" Fixtures "VX Cup"
click "Invite Another" League Doncaster "Invite Club" Yes
step organiser_cup_invited
click Back
save_as arranged "$manager" "$squad"
play arranged "$steps"

expect home_dates 'Arrange Friendly At Home'
expect home_clubs 'Choose Friendly Teams'
expect home_club 'Invite Club'
expect home_invite 'Invite Barnet for a friendly match on .*'
expect cup_configured 'Arrange Friendly Cup'
expect cup_configured 'Date Selected'
expect cup_invited 'Invited Clubs'
for club in Barnet Boston Dagenham; do row cup_invited "$club\|England\|English [A-Za-z ]+\|Waiting For Reply"; done
expect tour_dates 'Arrange Tour Of Ireland'
for club in Kilkenny Drogheda Kildare; do expect "tour_clubs_$club" 'Select Club'; done
row arranged_fixtures "[^|]+\|Barnet \?\|H\|Friendly"
for club in Kilkenny Drogheda Kildare; do row arranged_fixtures "[^|]+\|$club \?\|IRL\|A\|Friendly"; done
row arranged_fixtures "[^|]+\|Tba\|H\|VX Cup"
expect barnet_friendly 'Accept the invitation to a friendly match with .* \?'
expect barnet_cup 'Accept the invitation to the VX Cup tournament starting on .* \?'
expect organiser_news 'Barnet accepts friendly proposal'
expect organiser_news 'Barnet rejects friendly competition proposal'
row organiser_cup_invited "Doncaster\|England\|English [A-Za-z ]+\|Waiting For Reply"
if LC_ALL=C grep -a -qx Barnet "$out/organiser_cup_invited.txt"; then
    echo "friendly arrangements: Barnet, who declined, still hold a place in the cup"; failed=1
fi
arranged=$(saved arranged)
[ -n "$arranged" ] || { echo "friendly arrangements: the arranged game was not saved"; exit 1; }

# The arranged days, each row's date as the Fixtures view listed it before the matches.
day_of() { tr '\n' '|' < "$out/arranged_fixtures.txt" | LC_ALL=C grep -a -oE "[^|]+\|$1" | head -1 | cut -d'|' -f1; }
home_day=$(day_of 'Barnet \?\|H\|Friendly')
cup_days=$(tr '\n' '|' < "$out/arranged_fixtures.txt" | LC_ALL=C grep -a -oE '[^|]+\|Tba\|H\|VX Cup' | cut -d'|' -f1)

# Day by day to the eve of the league season (3 August 2001, 30 days after the arrangements), every rule checked
# each day. On the way two computer clubs' challenges to Barnet ("Barnet - <club> friendly proposal" in Alan Bell's
# news, the club that challenges Barnet at Underhill) are answered from his news: the first to come (looked for from
# 12 July on, two days at a time) "No", the next other one "Yes"; any later one is left unanswered.
# proposer <run> <game> <not>: sets `found` to the club of the newest challenge to Barnet in Alan Bell's news, other
# than the first manager's club and the club named by <not>; empty when there is none.
proposer() {
    steps=
    at=600
    step "${1}_player" "Change Player" "Alan Bell (Barnet)"
    step "${1}_list" "Alan Bell" News
    quit_after
    play "$1" "$steps" -load "$2"
    found=$(LC_ALL=C sed -n 's/^Barnet - \(.*\) friendly proposal$/\1/p' "$out/${1}_list.txt" 2>/dev/null |
        LC_ALL=C grep -a -vxF -e "$squad" -e "$3" | head -1)
}
# challenge <name> <game> <days> <not>: the game played on, the first time <days> days and then two at a time (to 28
# July at the latest), until Alan Bell's news holds a challenge from a club other than <not>; sets `found` to it and
# `game_at` to the game of that day, and counts the days in `played_days`.
played_days=0
challenge() {
    local name=$1 from=$2 step_days=$3 k=0
    found=
    while [ -z "$found" ] && [ $((played_days + step_days)) -le 24 ]; do
        k=$((k + 1))
        days "days_${name}_$k" "$from" "$step_days" "$work/game/${name}_$k.sav"
        played_days=$((played_days + step_days))
        from=$work/game/${name}_$k.sav
        game_at=$from
        proposer "look_${name}_$k" "$from" "$4"
        step_days=2
    done
}
# answer <run> <game> <manager> <club> <word> <answer> <inviter>: the manager's news filtered by the word, its
# proposal's pop-up (from the inviter) answered, and the game saved as <run>.sav; sets `answered` to it.
answer() {
    steps=
    at=600
    step "${1}_player" "Change Player" "$3 ($4)"
    news_about "${1}_news" "$3" "$5"
    step "${1}_invitation" Respond
    step "${1}_answered" "$6"
    save_as "$1" "$3" "$4"
    play "$1" "$steps" -load "$2"
    expect "${1}_invitation" "Accept the invitation to a friendly match with $7 on .*"
    answered=$(saved "$1")
    [ -n "$answered" ] || { echo "friendly arrangements: the game of $1 was not saved"; exit 1; }
}
challenge first "$arranged" 8 "$squad"
declined_club=$found
[ -n "$declined_club" ] || { echo "friendly arrangements: no computer club challenged Barnet by 28 July"; exit 1; }
echo "friendly arrangements: $declined_club's challenge to Barnet is declined"
answer declined "$game_at" "Alan Bell" Barnet "$declined_club" No "$declined_club"
challenge second "$answered" 2 "$declined_club"
accepted_club=$found
[ -n "$accepted_club" ] || { echo "friendly arrangements: no other computer club challenged Barnet by 28 July"; exit 1; }
echo "friendly arrangements: $accepted_club's challenge to Barnet is accepted"
answer accepted "$game_at" "Alan Bell" Barnet "$accepted_club" Yes "$accepted_club"
days days_to_3_august "$answered" $((30 - played_days)) "$work/game/played.sav"

# What was played: Alan Bell (whose turn comes first) sees Barnet's friendly and no cup; the first manager's
# Fixtures view, then the cup's results from its row.
steps=
at=600
step played_barnet "Alan Bell" "Barnet Squad" Fixtures
step played_change "Change Player" "$manager ($squad)"
step played_fixtures "$manager" "$squad Squad" Fixtures
step played_cup "VX Cup Semi Final"
step played_cup_results Results
step played_cup_first_day "<< Date"
finish
play played "$steps" -load "$work/game/played.sav"

row played_barnet "[^|]+\|[0-9]+:[0-9]+\|$squad\|A\|Friendly"
if LC_ALL=C grep -a -qxF -- "$declined_club" "$out/played_barnet.txt"; then
    echo "friendly arrangements: Barnet play $declined_club, whose proposal they declined"; failed=1
fi
row played_barnet "[^|]+\|[0-9]+:[0-9]+\|$accepted_club\|H\|Friendly"
if LC_ALL=C grep -a -q 'VX Cup' "$out/played_barnet.txt"; then
    echo "friendly arrangements: Barnet, who declined the cup, have a match of it"; failed=1
fi
[ -n "$home_day" ] && row played_fixtures "$home_day\|[0-9]+:[0-9]+\|Barnet\|H\|Friendly"
for club in Kilkenny Drogheda Kildare; do
    day=$(day_of "$club \?\|IRL\|A\|Friendly")
    [ -n "$day" ] && row played_fixtures "$day\|[0-9]+:[0-9]+\|$club\|IRL\|A\|Friendly"
done
first_cup_day=$(echo "$cup_days" | head -1)
last_cup_day=$(echo "$cup_days" | tail -1)
row played_fixtures "$first_cup_day\|[0-9]+:[0-9]+\|(Boston|Dagenham|Doncaster)\|[HA]\|VX Cup Semi Final"
row played_fixtures "$last_cup_day\|[0-9]+:[0-9]+\|(Boston|Dagenham|Doncaster)\|[HA]\|VX Cup (Final|3rd Place Playoff)"
expect played_cup_results 'Final'
expect played_cup_results 'Third Place Playoff'
expect played_cup_first_day 'Semi Final'

if [ $failed -eq 0 ]; then echo "friendly arrangements: arranged, answered, played on their dates and checked; pages in $out"; fi
exit $failed
