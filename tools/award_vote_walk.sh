#!/usr/bin/env bash
# The world player's vote as a new national manager casts it, headless, in 2002: a new game whose manager takes
# England's post at the start ("Start New Game", the leagues as offered, his name typed, his nationality as
# offered, "ENG", "Yes", "Finish") is played unattended, every rule checked, to 7 May 2002 (the shortlist is decided
# on 6 May); loaded, his news filtered by "shortlist" holds the invitation to vote (news 28), whose "Nominations"
# opens the shortlist in vote mode (a pop-up); the first nominee picked there opens his person screen, whose "Vote
# For Award" stores the vote; back at the item, it names him ("You voted for ..."), and its "Nominations" opens the
# full-screen list with the vote marked. The game is saved, played on unattended past the decision of 6 June with
# every rule checked, and loaded: the award's news names the year's three, and its link opens the award's page.
# Each page is left as a PNG and an object list.
#   tools/award_vote_walk.sh <build folder> [output folder]     (default: <build folder>/artefacts/award_vote_walk; the
# screen tour runs it into its own folder, its pages named vote_*)
# VOTE_KEEP keeps the work folder.
set -u
source "$(dirname "$0")/walk_common.sh"
build=$(cd "${1:?usage: award_vote_walk.sh <build folder> [output folder]}" && pwd)
walk_begin "award vote walk" "$build" "${2:-$build/artefacts/award_vote_walk}" "${VOTE_KEEP:-}"
export ZEV_HISTORY="$build/game/history"
seed=${VOTE_SEED:-1234}
folder=$work/game
mkdir -p "$folder"

# run <name> <script> [switches]: one run of the game in the work folder; its error reports fail the walk.
run() {
    local name=$1 script=$2
    shift 2
    walk_play "$name" "$folder" "$script" "$@"
}

# The new game, England's post taken at the start (the steps of the screen tour's national section).
steps="1200 click_text Start New Game"$'\n'"2100 click_text Next"$'\n'
at=3000
type Alex
type Ferris
at=$((at + 600)); steps+="$at click_text Next"$'\n'
at=$((at + 1000)); steps+="$at click_text Next"$'\n'
at=$((at + 1000)); steps+="$at click_text ENG"$'\n'
at=$((at + 1000)); steps+="$at click_text Yes"$'\n'
at=$((at + 1000)); steps+="$at click_text Finish"$'\n'
run start "$steps" -days 307 -check -finalsave "$folder/may.sav"
[ -f "$folder/may.sav" ] || { echo "award vote walk: the unattended days left no save"; exit 1; }

# His news filtered by a word (the filter's box at its heading), shot as <shot>.
news_for() {
    click_at 580 234
    type "$1"
    at=$((at + 800))
    steps+="$at shot $2"$'\n'
}
# 7 May 2002: the invitation found in his news and its "Nominations" opened.
to_nominations() {
    steps=
    at=1000
    step vote_may_news
    news_for shortlist vote_invitation
    step vote_nominations Nominations
}
to_nominations
run nominations "$steps$((at + 400)) quit 0"$'\n' -load "$folder/may.sav"
expect vote_invitation "You have been invited to vote in this year's FIFA World Player of the"
expect vote_nominations Nominations
# The nominee: the first of the shortlist of England's nation (the names follow the page's "Nominations"; each row is
# name, club, nation), the first of the list when none is; the England manager's own man plays in a league whose clubs
# number their squads (the bigger squads of the world put the list's first at a club abroad whose person heading
# carries no squad number, and the heading's number is checked below).
nominee=$(sed -n '/^Nominations$/,$p' "$out/vote_nominations.txt" | sed 1d |
    awk 'NR % 3 == 1 { name = $0 } NR % 3 == 0 && $0 == "England" && !found { print name; found = 1 }')
[ -n "$nominee" ] || nominee=$(sed -n '/^Nominations$/,$p' "$out/vote_nominations.txt" | sed -n 2p)
[ -n "$nominee" ] || { echo "award vote walk: the shortlist names nobody"; exit 1; }
echo "award vote walk: the vote goes to $nominee"
# The game saved as <name>.sav in the folder of saved games (from a page without a pop-up), then the script ends.
save_and_quit() {
    step "${1}_save" "Game Options" "Save Game"
    rub_out 24
    type "$1"
    step "${1}_saved" Ok
    # An error box raised while saving is answered at its "Ok" (a click on the page's blank middle when none is up),
    # so that the save ends (the box is not among the page's objects: its shot shows it).
    click_at 399 329
    at=$((at + 3000))
    steps+="$at quit 0"$'\n'
}
# He picks the nominee (his person screen opens with "Vote For Award") and votes; back at the item, it names his
# choice; its "Nominations" now opens the full-screen list with his vote marked. The game is saved.
to_nominations
step vote_person "$nominee"
step vote_cast "Vote For Award"
step vote_back Back
step vote_item_after Back
step vote_nominations_after Nominations
step vote_item_again Back
save_and_quit voted
run voted "$steps" -load "$folder/may.sav"
expect vote_person "[0-9]+\\. $nominee \\(.*\\)"
expect vote_person "Vote For Award"
expect vote_item_after "You voted for .*$nominee\\."
expect vote_nominations_after Nominations
expect vote_nominations_after "$nominee"
voted=$(saved voted)
[ -n "$voted" ] || { echo "award vote walk: the vote left no saved game"; exit 1; }
# Played on unattended past the decision of 6 June, every rule checked.
walk_days june "$folder" -seed "$seed" -load "$voted" -days 32 -finalsave "$folder/june.sav" || exit 1
# 8 June: the award's news, and its award page (the year's three) from the item's link.
steps=
at=1000
step vote_june_news
news_for "World Pl" vote_decision
step vote_award_page "FIFA World Player of the Year"
run decision "$steps$((at + 400)) quit 0"$'\n' -load "$folder/june.sav"
# (The item's sentence wraps where the winner's name puts it: "... award" may end a line and "for 2001/02" begin the
# next.)
expect_words vote_decision "[^ ]+ has won the FIFA World Player of the Year award for 2001/02, ahead of [^ ]"
expect vote_award_page "FIFA World Player of the Year"
expect vote_award_page "2001/02"
exit $failed
