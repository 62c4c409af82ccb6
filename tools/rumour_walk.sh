#!/usr/bin/env bash
# A new manager's first season as he plays it, headless, in an England game (a manager at the screen, not on holiday,
# the computer clubs bidding): on his first morning he puts his leading players (the "*" of his squad page) on the
# transfer list from each one's status dialog; a second manager joins at the same PC (Alan Bell, Blackburn) and adds
# each player of the first one's squad to his shortlist, as a manager shopping at a rival does; the game is saved and
# played on with every rule checked, a week at a time, the first manager's news read after each week; once the press
# reports a rumour that a club is after one of his players, he opens it and answers it on the media response screen
# ("Deny rumour", "Ok"; his news then holds the denial), the second manager reads the same rumour in his own news with
# the first one's denial told in the third person, the game is saved and played a day on, checked. Each page is left as a PNG and an object list.
#   tools/rumour_walk.sh <build folder> [output folder]     (default: <build folder>/artefacts/rumour_walk)
# WALK_SEED picks the game (default 1, whose Chesterfield hear a rumour about one of his players in the first week;
# since a human manager's start draws his club's plan up again and takes his squad off the team sheets, seed 2's
# Preston, the default before, hear none in the season: the draws that let the press hear of the second manager's
# shortlisting fall otherwise; since the lower divisions'
# wages seed 10's Stockport hear none in time; before that seed 10 was the default, and since the affiliated pairs start within their fifty places and Spain's clubs below their non-EU limits,
# seed 3 seats him at Northampton, about whose players no rumour reaches his news in the season, and seed 1's
# Grimsby hear none by mid-August; since Portugal's clubs start below their non-EU limits, seed 9 seats him at
# Wigan, about whose players none comes by 12 December, when he no longer manages Wigan, and seed 12's Woking hear
# none by August), WALK_SECOND the second manager's club (one on the first page of the club list; default
# Blackburn, whose shortlisting the press reports in July: Birmingham's, with the merged play, brings no rumour in
# the season); WALK_KEEP keeps the work folder.
set -u
source "$(dirname "$0")/walk_common.sh"
build=$(cd "${1:?usage: rumour_walk.sh <build folder> [output folder]}" && pwd)
walk_stops=1
walk_begin "rumour walk" "$build" "${2:-$build/artefacts/rumour_walk}" "${WALK_KEEP:-}"
rm -f "$out"/*.png "$out"/*.txt
seed=${WALK_SEED:-1}
second=${WALK_SECOND:-Blackburn}
folder=$work/game
mkdir -p "$folder"

# play <run> <script> [switches]: one run of the game with the script; its error reports and the shots it could
# not take end the walk.
play() {
    local run=$1 script=$2
    shift 2
    walk_play "$run" "$folder" "$script" "$@"
}
# days <run> <switches>: the game played unattended, every rule checked each day.
days() {
    local run=$1
    shift
    walk_days "$run" "$folder" -seed "$seed" "$@"
    echo "rumour walk: $run: $(tail -1 "$work/$run.out")"
}

# His news filtered by a word (the filter's box at its heading).
news_for() {
    step "${2}_open" "Change Player" "$manager ($squad)" "$manager" News
    click_at 580 234
    type "$1"
    at=$((at + 800))
    steps+="$at shot $2"$'\n'
}
# The game saved as <name>.sav in the folder of saved games, then the script ends.
save_and_quit() {
    step "${1}_save" "Game Options" "Save Game"
    rub_out 24
    type "$1"
    step "${1}_saved" Ok
    at=$((at + 1500))
    steps+="$at quit 0"$'\n'
}

# The second manager joins (Game Options, "Add Manager", his names typed into the first two fields, then his
# nation's and club's pages) and opens the first one's club page from the managers' status page.
join_second() {
    step second_names "Game Options" "Add Manager"
    type_only Alan
    click_at 560 308
    type_only Bell
    step second_nation Next
    step second_clubs Next
    step second_club "$second"
    step second_added Yes
}

# His first morning.
printf 'FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = NO\nENABLE_COMPUTER_BIDS = YES\n' > "$folder/auto_setup.cfg"
days start -days 0 -finalsave "$folder/start.sav"

# Who the manager is, his club and his squad as its page lists it ("Surname, I", "*" after a leading player).
play look "
1000 shot look_news
1100 quit 0
" -load "$folder/start.sav"
manager=$(sed -n 's/ News$//p' "$out/look_news.txt" | head -1)
squad=$(grep -x -A1 -F -- "$manager" "$out/look_news.txt" | sed -n 's/ Squad$//p' | head -1)
[ -n "$manager" ] && [ -n "$squad" ] || { echo "rumour walk: the game names no manager or club"; exit 1; }
play look_squad "
1000 click_text $manager
1400 click_text $squad Squad
2200 shot look_squad
2300 quit 0
" -load "$folder/start.sav"
mapfile -t stars < <(LC_ALL=C grep -a -xE '[^ ].*, [A-Z]\*' "$out/look_squad.txt")
mapfile -t surnames_full < <(LC_ALL=C grep -a -xE '[^ ].*, [A-Z]\*?' "$out/look_squad.txt")
mapfile -t surnames < <(LC_ALL=C grep -a -xE '[^ ].*, [A-Z]\*?' "$out/look_squad.txt" | sed 's/, [A-Z]\*\{0,1\}$//')
# The players the club page shows (each clicked once, the back arrow after each). A name not on show (a filler of
# a short squad, which his squad page lists but the club page does not) takes no click, so its back arrow leaves
# the club page and no later name finds it: the probe stops at the first miss, which is left out, and runs again
# from the name after it.
players=()
rest=("${surnames_full[@]}")
while [ ${#rest[@]} -gt 0 ]; do
    steps=
    at=600
    join_second
    step look_club "$manager"
    for name in "${rest[@]}"; do
        at=$((at + 400)); steps+="$at click_text $name"$'\n'
        click_at 25 75
    done
    quit_after
    walk_try look_club "$folder" "$steps" -load "$folder/start.sav"
    missed=-1
    for ((i = 0; i < ${#rest[@]}; i++)); do
        if LC_ALL=C grep -a -qxF "[Script] click_text ${rest[i]}: no such object on show" "$work/look_club.err"; then missed=$i; break; fi
        players+=("${rest[i]}")
    done
    [ $missed -ge 0 ] || break
    rest=("${rest[@]:missed+1}")
done
rm -f "$out"/look_* "$out"/second_*
[ ${#players[@]} -gt 0 ] || { echo "rumour walk: $squad's club page shows none of his players"; exit 1; }
[ ${#stars[@]} -gt 0 ] || { echo "rumour walk: $squad's squad page marks no leading player"; exit 1; }
echo "rumour walk: $manager of $squad lists ${stars[*]}"

# 1. Each leading player listed: his profile, the status dialog marked "This player is transfer listed", "Set"; his
# Action menu then offers to take him off the list. A second manager then joins at this PC (Game Options, "Add
# Manager": Alan Bell, English, Blackburn) and, from the first one's club page (the first's row of the managers'
# status page), adds each player of that squad to his shortlist ("Add To Shortlist", "Yes"), the back arrow taking
# him to the club page again; the press may hear of a shortlisting.
# star_profile <n> <star>: his squad page, then his profile (the step list_<n>_profile).
star_profile() {
    # The squad page shows twelve rows of two; a leading player further down is brought on show by the wheel,
    # a notch a row.
    for ((row = 0; row < ${#surnames_full[@]}; row++)); do [ "${surnames_full[row]}" = "$2" ] && break; done
    row=$((row / 2))
    step "list_${1}_squad" "$manager" "$squad Squad"
    if [ $row -ge 12 ]; then
        at=$((at + 400)); steps+="$at move 440 400"$'\n'
        at=$((at + 200)); steps+="$at wheel $((-120 * (row - 11)))"$'\n'
    fi
    step "list_${1}_profile" "$2"
}
# Which of them his club has listed already (the board's surplus, listed before he came: the whole professional
# staffs make the squads big enough for it): the status dialog's mark is one click that lists or unlists, so those
# are only looked at, their Action menu offering to take them off the list like the others'.
steps=
at=600
n=0
for star in "${stars[@]}"; do
    n=$((n + 1))
    star_profile "$n" "$star"
done
quit_after
play look_listed "$steps" -load "$folder/start.sav"
already=()
for ((i = 1; i <= n; i++)); do
    if LC_ALL=C grep -a -qx 'Remove From Transfer List' "$out/list_${i}_profile.txt" 2>/dev/null; then already+=(1); else already+=(0); fi
done
[[ " ${already[*]} " == *" 0 "* ]] || { echo "rumour walk: his club had listed all his leading players already"; exit 1; }
rm -f "$out"/list_*
steps=
at=600
n=0
for star in "${stars[@]}"; do
    n=$((n + 1))
    star_profile "$n" "$star"
    if [ "${already[n - 1]}" = 1 ]; then
        step "list_${n}_listed"
    else
        step "list_${n}_status" Action "Set Transfer Status" "This player is transfer listed"
        step "list_${n}_listed" Set
    fi
done
join_second
step shortlist_club "$manager"
i=0
for player in "${players[@]}"; do
    i=$((i + 1))
    at=$((at + 400)); steps+="$at click_text $player"$'\n'
    step "shortlist_${i}_ask" Action "Add To Shortlist"
    at=$((at + 400)); steps+="$at click_text Yes"$'\n'
    click_at 25 75
    at=$((at + 200))
done
save_and_quit listed
play listed "$steps" -load "$folder/start.sav"
for ((i = 1; i <= n; i++)); do
    [ "${already[i - 1]}" = 1 ] || expect "list_${i}_status" 'Set Staff Transfer Status'
    expect "list_${i}_listed" 'Remove From Transfer List'
done
expect second_added 'Alan Bell'
expect shortlist_1_ask 'Add .* to shortlist\?'
game_file=$(saved listed)
[ -n "$game_file" ] || { echo "rumour walk: the listing left no saved game"; exit 1; }

# 2. A week at a time to the end of the season, his news read after each: a rumour's headline naming a player of
# his squad ("<surname> rumour", "<surname> transfer speculation", "<club> lead chase for <surname>", ...) ends the wait.
rumoured=
for ((leg = 1; leg <= 24; leg++)); do
    days "leg_$leg" -load "$game_file" -days 7 -finalsave "$folder/leg_$leg.sav"
    game_file=$folder/leg_$leg.sav
    steps=
    at=600
    step wait_news_open "Change Player" "$manager ($squad)" "$manager" News
    quit_after
    play "wait_$leg" "$steps" -load "$game_file"
    for name in "${surnames[@]}"; do
        headline=$(LC_ALL=C grep -a -xE -m1 -e "$name (rumours?|transfer speculation|unsettled|fuels transfer talk)" \
            -e "$name (eyes .* move|linked with .*)" -e ".* lead chase for $name" "$out/wait_news_open.txt")
        if [ -n "$headline" ]; then rumoured=$name; break; fi
    done
    [ -n "$rumoured" ] && break
done
rm -f "$out"/wait_news*
[ -n "$rumoured" ] || { echo "rumour walk: no rumour about a player of $squad reached his news in the season"; exit 1; }
echo "rumour walk: the press reports a rumour about $rumoured"

# 3. The rumour read and answered: his news filtered by the player's name, the headline clicked, its "Respond" opens the media
# response screen, "Deny rumour" and "Ok"; the game saved and a day played on, checked. The filter's default choice
# may already be the rumour (as when it is the only item left): its row is then drawn as the chosen one, not a
# button, and the item is open below the filter (its headline the line after "Next Unread"), so no click is due.
steps=
at=600
news_for "$rumoured" look_rumour
quit_after
play look_rumour "$steps" -load "$game_file"
open_item=$(LC_ALL=C grep -a -xF -A1 -- "Next Unread" "$out/look_rumour.txt" | sed -n 2p)
rm -f "$out"/look_rumour*
steps=
at=600
news_for "$rumoured" rumour_news
if [ "$open_item" = "$headline" ]; then step rumour_item; else step rumour_item "$headline"; fi
step rumour_respond Respond
step rumour_answer "Deny rumour"
step rumour_answered Ok
step second_news_open "Change Player" "Alan Bell ($second)" "Alan Bell" News
click_at 580 234
type "$rumoured"
at=$((at + 800))
steps+="$at shot second_news"$'\n'
save_and_quit answered
play answered "$steps" -load "$game_file"
expect rumour_news "$headline"
expect rumour_item "$headline"
# The item open below the filter is the rumour.
[ "$(LC_ALL=C grep -a -xF -A1 -- "Next Unread" "$out/rumour_item.txt" | sed -n 2p)" = "$headline" ] ||
    walk_fail "step rumour_item did not open \"$headline\""
expect rumour_respond 'Select Media Response'
expect rumour_respond "The media have speculated that .*$rumoured.* may be leaving the club in the near future\..*"
expect rumour_respond 'Deny rumour'
expect rumour_respond 'Confirm rumour'
# A player on the list (one he put there, or one his club had listed before he came) is not denied as for sale:
# the press release asks a higher fee for him. Whether he is listed, from his profile in the game the rumour came in.
listed=
for star in "${stars[@]}"; do [ "${star%, [A-Z]\*}" = "$rumoured" ] && listed=1; done
if [ -z "$listed" ]; then
    for entry in "${surnames_full[@]}"; do
        [ "$(printf '%s' "$entry" | sed 's/, [A-Z]\*\{0,1\}$//')" = "$rumoured" ] || continue
        steps=
        at=600
        step look_rumoured_open "Change Player" "$manager ($squad)"
        star_profile rumoured "$entry"
        quit_after
        play look_rumoured "$steps" -load "$game_file"
        LC_ALL=C grep -a -qx 'Remove From Transfer List' "$out/list_rumoured_profile.txt" 2>/dev/null && listed=1
        rm -f "$out"/look_rumoured* "$out"/list_rumoured_*
        break
    done
fi
if [ -n "$listed" ]; then
    # (A name ending in "s" takes the apostrophe alone.)
    owner="$rumoured's"
    [[ $rumoured == *s ]] && owner="$rumoured'"
    expect_words rumour_answered "In a press release you stated that you would expect a substantially higher amount for a player of $owner ability\."
else
    expect rumour_answered "In a press release you denied that $rumoured is available for transfer\."
fi
expect second_news_open 'Alan Bell News'
expect second_news "$headline"
# The report itself, in whichever of its wordings the press chose: its first line as his own copy shows it.
lead=$(LC_ALL=C grep -a -xF -A1 -- "$headline" "$out/rumour_item.txt" | tail -1)
if [ -z "$lead" ] || [ "$lead" = "$headline" ] || ! LC_ALL=C grep -a -qxF -- "$lead" "$out/second_news.txt"; then
    walk_fail "step second_news did not show the report's first line \"$lead\""
fi
expect_words second_news " manager $manager has denied that $rumoured is available for transfer\\."
game_file=$(saved answered)
[ -n "$game_file" ] || { echo "rumour walk: the answer left no saved game"; exit 1; }
days answered_day -load "$game_file" -days 1 -finalsave "$game_file.next"
echo "rumour walk: the rumour about $rumoured reached $manager and he answered it; pages in $out"
