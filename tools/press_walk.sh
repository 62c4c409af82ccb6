#!/usr/bin/env bash
# A new manager's season as he plays it, headless, in an England game (a manager at his desk, not on holiday): the
# game is played on a fortnight at a time with every rule checked, and after each fortnight his news is searched
# (the news filter) for the press's stories about his players that await his word: a player of his sent off ("...
# should be put on a leash", "... lashes out") and a player who wants first-team football ("... desperate to play",
# "... wants first team football"). Each story found is answered on the media response screen (its first answer,
# then "Ok"): the sending-off story then ends with his answer; the first-team story's answer brings the player's
# word on it at once ("... thanks manager" or "... unconvinced by manager"). On his first morning he complains about
# referees past his club's allowance, and the press tells of the association's fine. His news is also searched for
# the other stories that may reach him: a player's praise (of his own club's player, or of another nation's player
# in an international tournament), a trophy's celebration, a player's gesture seen by a club that follows the
# player, a club's money troubles; each one found is shown, each one not found is said. Each page is left as a PNG
# and an object list.
#   tools/press_walk.sh <build folder> [output folder]     (default: <build folder>/artefacts/press_walk)
# WALK_SEED picks the game (default 24: its manager runs Leeds, whose players are well enough known to make the press), WALK_LEGS the most fortnights (default 20); WALK_KEEP keeps the work
# folder.
set -u
source "$(dirname "$0")/walk_common.sh"
walk_england press_walk.sh "press walk" 24 NO "$@"

# filter <text> <shot>: the news filter emptied and set to the text, then the shot.
filter() { news_filter "$@"; }

days start -days 0 -finalsave "$folder/leg_0.sav"
look who "1000 shot who
1100 quit 0
" -load "$folder/leg_0.sav"
who_runs "$work/looks/who.txt"
echo "press walk: $manager of $squad (seed $seed)"

# His first morning: he complains to the association about referees, again and again (his menu, "Board Confidence",
# "FA Request", "Complain about a referee", "Confirm"); past the club's allowance the association fines the club and
# the press tells of it (a club of standing: to the managers of its nation, him among them).
steps=
at=1000
for i in $(seq 1 9); do
    for click in "$manager" "Board Confidence" "FA Request" "Complain about a referee" Confirm; do
        at=$((at + 400)); steps+="$at click_text $click"$'\n'
    done
    at=$((at + 400))
done
step complaints_news "$manager" News
filter "over manager outburst" ban_complaint_story
quit_after
play complaints "$steps" -load "$folder/leg_0.sav"
expect ban_complaint_story "FA fine $squad over manager outburst"

# The words of each kind of story, and what the filter's first item must show to count as found ("Respond" for a
# story awaiting his word, else its headline).
kinds=(sending_off first_team praise trophy gesture finance)
declare -A words=(
    [sending_off]="put on a leash|lashes out"
    [first_team]="desperate to play|first team football"
    [praise]="Praise for|starred in|After helping"
    [trophy]="fans celebrate|board delighted by|board pleased by"
    [gesture]="banned for gesture|caught on camera"
    [finance]="financial mess|Financial trouble at"
)
declare -A found=() found_words=()
game_file=$folder/leg_0.sav
for ((leg = 1; leg <= ${WALK_LEGS:-20}; leg++)); do
    days "leg_$leg" -load "$game_file" -days 14 -finalsave "$folder/leg_$leg.sav"
    game_file=$folder/leg_$leg.sav
    steps=
    at=1000
    for kind in "${kinds[@]}"; do
        [ -n "${found[$kind]:-}" ] && continue
        IFS='|' read -r -a list <<< "${words[$kind]}"
        n=0
        for w in "${list[@]}"; do
            n=$((n + 1))
            filter "$w" "leg_${kind}_$n"
        done
    done
    quit_after
    rm -f "$work/looks"/leg_*.txt
    look "look_$leg" "$steps" -load "$game_file"
    for kind in "${kinds[@]}"; do
        [ -n "${found[$kind]:-}" ] && continue
        IFS='|' read -r -a list <<< "${words[$kind]}"
        n=0
        for w in "${list[@]}"; do
            n=$((n + 1))
            page=$work/looks/leg_${kind}_$n.txt
            [ -f "$page" ] || continue
            case $kind in
                sending_off|first_team) grep -qx Respond "$page" || continue ;;
            esac
            # An item found: the filter shows its headline under the list (the line after "Next Unread" holds the
            # filter's words; an item whose body alone holds them, a transfer request's, is another story).
            sed -n '/^Next Unread$/{n;p;q}' "$page" | grep -qiF -- "$w" || continue
            found[$kind]="$leg|$w"
            cp "$game_file" "$folder/$kind.sav"
            found_words[$kind]=$w
            echo "press walk: $kind story found after fortnight $leg ($w)"
            break
        done
    done
    rm -f "$folder/leg_$((leg - 1)).sav"
    [ ${#found[@]} -eq ${#kinds[@]} ] && break
done
echo "press walk: found ${!found[*]}"

# Each story found, as he reads it (the news filtered by its words). The two that await his word are answered with
# their first answer (it stands above "No Comment" on the response screen); the first-team story's answer brings the
# player's word at once.
answer_story() {
    local kind=$1 w=${found_words[$1]} answer
    steps=
    at=1000
    filter "$w" "press_look"
    step press_look_screen Respond
    quit_after
    look "look_$kind" "$steps" -load "$folder/$kind.sav"
    answer=$(grep -x -B2 'No Comment' "$work/looks/press_look_screen.txt" 2>/dev/null | head -1)
    [ -n "$answer" ] || { echo "press walk: the $kind story offers no answer"; failed=1; return; }
    steps=
    at=1000
    filter "$w" "${kind}_story"
    step "${kind}_response" Respond
    step "${kind}_answer" "$answer"
    step "${kind}_answered" Ok
    if [ "$kind" = first_team ]; then
        filter "thanks manager" "${kind}_thanks"
        filter "unconvinced by manager" "${kind}_unconvinced"
    fi
    quit_after
    play "$kind" "$steps" -load "$folder/$kind.sav"
    expect "${kind}_story" Respond
    expect "${kind}_response" 'Select Media Response'
    if grep -qx Respond "$out/${kind}_answered.txt" 2>/dev/null; then echo "press walk: the $kind story still offers Respond"; failed=1; fi
    echo "press walk: $kind story answered \"$answer\""
}
for kind in sending_off first_team; do
    [ -n "${found[$kind]:-}" ] && answer_story "$kind"
done
if [ -n "${found[first_team]:-}" ]; then
    grep -qE '(thanks|unconvinced by) manager' "$out/first_team_thanks.txt" "$out/first_team_unconvinced.txt" ||
        { echo "press walk: no word of the player after the first-team answer"; failed=1; }
fi
for kind in praise trophy gesture finance; do
    [ -n "${found[$kind]:-}" ] || { echo "press walk: no $kind story reached him"; continue; }
    steps=
    at=1000
    filter "${found_words[$kind]}" "${kind}_story"
    quit_after
    play "$kind" "$steps" -load "$folder/$kind.sav"
done
exit $failed
