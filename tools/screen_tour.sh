#!/usr/bin/env bash
# The screen tour: plays the default world headless and opens every screen through its menus and links,
# leaving one PNG and one object list (the page's texts, then its background) for each step in the output
# folder. A step whose screen does not open (its title is not among the page's objects), a page command that
# cannot be carried out, or an error report fails the tour, naming the step.
#   tools/screen_tour.sh <build folder> [output folder]     (default: <build folder>/artefacts/screen_tour)
set -u
source "$(dirname "$0")/walk_common.sh"
build=$(cd "${1:?usage: screen_tour.sh <build folder> [output folder]}" && pwd)
walk_begin "screen tour" "$build" "${2:-$build/artefacts/screen_tour}"
rm -f "$out"/*.png "$out"/*.txt
export ZEV_HISTORY="$build/game/history"

# The tour's runs: play <run> <folder> <script> [switches] (seed 1234, or the one `seed` names; the errors it
# reported and the page commands it could not carry out fail the tour), try (the same run judged by nobody: a look
# for a situation the tour needs; answers the game's exit code), days <run> <folder> <switches> (the game played
# unattended in the folder, every rule of the game checked each day; a broken rule or a failed save fails the
# tour). Each run is given at most five minutes.
walk_timeout=300
# A run that would make a new game (no -load, an auto_setup.cfg in its folder) loads the same game made once
# instead: for each folder (a new game keeps its folder's path), set-up file, seed, data and preferences folder, an
# unattended run of no days in that folder saves the game it made, under the name a new game of the file saves as
# ("auto setup game"), in a folder of its own; a load takes about a tenth of a new game's CPU. The lock the
# unattended run leaves in the folder is taken away, as a run at the screen leaves none. new_game_save <folder>
# [switches] sets `made_save` to the save's path, or empties it where the run makes no new game. A run given
# `fresh=1` makes its new game: the first page of a game that is loaded is the same page, but its blinking news
# indicator shows the other colours at the same moment, so a shot of that page taken at once differs; and a run
# whose game no other run of the tour makes is given it too (a save and a load cost more than the new game).
made_games=0
new_game_save() {
    local folder=$1 switch key made lock
    shift
    made_save=
    [ -z "${fresh:-}" ] || return 0
    for switch in "$@"; do [ "$switch" = -load ] && return 0; done
    [ -f "$folder/auto_setup.cfg" ] || return 0
    key=$(printf '%s\n%s\n%s\n%s\n%s\n' "$(cd "$folder" && pwd)" "${seed:-1234}" "$ZEV_DATA" "$ZEV_PREFS" \
              "$(cat "$folder/auto_setup.cfg")" | cksum)
    made=$work/made/${key// /_}
    if [ ! -f "$made/auto setup game.sav" ]; then
        mkdir -p "$made"
        made_games=$((made_games + 1))
        lock=$folder/tactivo_run.lock
        [ -e "$lock" ] && lock=
        walk_days "made_$made_games" "$folder" -seed "${seed:-1234}" -days 0 -finalsave "$made/auto setup game.sav" ||
            return 0
        [ -z "$lock" ] || rm -f "$lock"
    fi
    made_save=$made/auto\ setup\ game.sav
}
# made_run <walk_play|walk_try> <run> <folder> <script> [switches]: the run, its new game loaded where one was made.
made_run() {
    local how=$1
    shift
    new_game_save "$2" "${@:4}"
    "$how" "$@" ${made_save:+-load "$made_save"}
}
play() { made_run walk_play "$@"; }
try() { made_run walk_try "$@"; }
days() { walk_days "$@" || true; }

# advance <run> <folder> <save> <days> <seed>: the saved game played on unattended for the days (its rules checked
# each day) and saved over itself.
advance() {
    rm -f "$3.next"
    days "$1" "$2" -seed "$5" -load "$3" -days "$4" -finalsave "$3.next"
    [ -f "$3.next" ] && mv -f "$3.next" "$3"
}

# expect <step> <pattern>: the step's page holds an object whose whole text matches the pattern.
expect() {
    if [ ! -f "$out/$1.txt" ]; then
        echo "screen tour: step $1 left no page"; failed=1
    elif ! LC_ALL=C grep -a -qxE -- "$2" "$out/$1.txt"; then
        echo "screen tour: step $1 did not open (no \"$2\" on its page)"; failed=1
    fi
}

# The start menu and the screens it opens, before any game.
mkdir -p "$work/menu"
play menu "$work/menu" "
2000 shot start_menu
2100 click_text Game Settings
3000 shot settings
3100 key 27
4000 click_text Hall Of Fame
5000 shot hall_of_fame
5100 click_text Back
5200 click_text Game Credits
5800 shot credits
5900 click_text View
6000 click_text Special Thanks
6600 shot credits_page_2
6700 click_text Back
6800 click_text Web Sites
7400 shot web_sites
8000 quit 0
"
expect start_menu 'Start New Game'
expect settings 'Game Settings'
expect hall_of_fame 'Hall of Fame'
expect credits 'Game Credits'
expect credits 'Free Software'
expect credits_page_2 'Special Thanks'
expect web_sites 'Web Sites'

# The network game menus, confined to this machine on a port of the run's own.
mkdir -p "$work/network"
TACTIVO_NET_LOOPBACK=$((20000 + RANDOM % 20000)) play network "$work/network" "
2000 click_text Network Play
3000 shot network_menu
3100 click_text Start Network Game
4000 shot network_game_name
4100 click_text Back
5000 click_text Join Network Game
6000 shot network_game_list
6100 quit 0
"
expect network_menu 'Network Play'
expect network_game_name 'Enter Network Game Name'
expect network_game_list 'Select Network Game'

# A new game of England with a manager at the screen. The first run reads who he is and which club he runs
# from his news page; the second opens his club in every squad view kind, his penalty takers, the competition
# screen of his league (named by the news of its fixture list) and of the Premier Division, his country's
# national side, and Manager Status.
mkdir -p "$work/game"
# The computer clubs make no bids in the scripted games: a bid for the manager's player would open a negotiation
# the fixed script does not answer (the bid screens have their own steps).
printf 'FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = NO\nENABLE_COMPUTER_BIDS = NO\n' > "$work/game/auto_setup.cfg"
# The new manager's first page shows the board's expectations; "Next Unread" then shows the fixture list.
fresh=1 play news "$work/game" "
1000 shot news
1100 click_text Next Unread
1900 shot news_unread
2000 quit 0
"
expect news '.* News'
manager=$(sed -n 's/ News$//p' "$out/news.txt" | head -1)
squad=$(grep -x -A1 -F -- "$manager" "$out/news.txt" | sed -n 's/ Squad$//p' | head -1)
league=$(sed -n 's/^[0-9][0-9/]* \(.*\) fixture list decided$/\1/p' "$out/news.txt" | head -1)
if [ -z "$manager" ] || [ -z "$squad" ] || [ -z "$league" ]; then
    echo "screen tour: step news names no manager, club or league"
    exit 1
fi
rm -f "$work/game"/*.sav
# The fixture list is read first, so that no unread item waits behind the pages (the bar's news indicator then
# stays still).
steps="1400 click_text Next Unread"$'\n'
at=1400
step club_traditional "$manager" "$squad Squad"
step club_contract View Contract
step club_selection View Selection
step club_stats View Stats
step club_more_stats View "More Stats"
step club_attributes View Attributes
step club_attributes_mental Attributes Mental
step club_other View Other
step club_penalty_takers View "Penalty Takers"
step club_by_nationality View Traditional "Sort By" Nationality
# The own club's next match and fixtures; the competition screen: the own club's league from its tab, then
# the Premier Division from the competition menu at the title (a button without a text), its table in the
# three kinds, its results, fixtures, schedule and the progress graph of its leaders, the FA Cup; then back to
# the own club.
# The own club's tactics from its tab: the overview, the With Ball view with the runs shown, a preset set, the
# list's passing instructions, then Cancel and its question answered "Yes".
step club_tactics Tactics
step club_tactics_with_ball "With Ball" Edit "Show Runs"
step club_tactics_preset "Set To Default" "4-4-2 Diamond"
step club_tactics_passing View Passing
step club_tactics_cancel Cancel
at=$((at + 400))
steps+="$at click_text Yes"$'\n'
# "Last Match" before the season's first match: its notice, answered, and the unchanged tactics left.
step club_tactics_no_recent_match Tactics "Last Match"
at=$((at + 400))
steps+="$at click_text Ok"$'\n'"$((at + 400)) click_text Cancel"$'\n'
at=$((at + 400))
# The Team Instructions panel from the Tactics menu, then a player's instructions from his row (the fourth),
# each cancelled, and the tactics screen left unchanged.
step club_team_instructions Tactics Tactics "Team Instructions"
at=$((at + 400))
steps+="$at click_text Cancel"$'\n'"$((at + 400)) move 200 211"$'\n'"$((at + 450)) left_down 200 211"$'\n'"$((at + 500)) left_up 200 211"$'\n'
at=$((at + 500))
step club_player_instructions
step club_player_instructions_man "Man"
at=$((at + 400))
steps+="$at click_text Cancel"$'\n'"$((at + 400)) click_text Cancel"$'\n'
at=$((at + 400))
# The training screen from the club's Training tab: the overview, the General tab in the attributes view
# with the Defenders filter, its schedule editor, the coaches dialog of the overview; then Cancel.
step club_training Training
step club_training_general "General (*"
step club_training_attributes View Attributes Filter Defenders
step club_schedule_editor Edit
at=$((at + 400))
steps+="$at click_text Cancel"$'\n'
step club_training_overview "Overview"
step club_coaches_dialog Coaches
at=$((at + 400))
steps+="$at click_text Cancel"$'\n'"$((at + 400)) click_text Cancel"$'\n'
at=$((at + 400))
step club_next_match "Next Match"
step club_past_meetings "Past Meetings"
at=$((at + 400))
steps+="$at click_text Back"$'\n'
step club_fixtures Fixtures
step club_transfers Transfers
step club_info "Finances & Info"
step club_info_stats View Stats
# The Print menu's All asks for the printout's file (the game prints to a file where it knows no printer); Cancel.
step club_print Print All
at=$((at + 400))
steps+="$at click_text Cancel"$'\n'
# The club history from the History tab: the Records view it opens on, the honours, the landmarks and the
# Players record history; then Back to the club screen.
step club_history History
# The Competitions tab (the first of the top strip; the menu bar has a "Competitions" menu of its own).
at=$((at + 400))
steps+="$at move 169 97"$'\n'"$((at + 50)) left_down 169 97"$'\n'"$((at + 100)) left_up 169 97"$'\n'
step club_history_honours
step club_history_landmarks Landmarks
step club_history_players Players
at=$((at + 400))
steps+="$at click_text Back"$'\n'
# Back to the fixtures, whose league name opens the competition screen (the info page only names it).
at=$((at + 400))
steps+="$at click_text Fixtures"$'\n'
step comp_own_league "$league"
at=$((at + 400))
steps+="$at move 112 25"$'\n'"$((at + 50)) left_down 112 25"$'\n'"$((at + 100)) left_up 112 25"$'\n'
step comp_table "English Premier Division"
step comp_table_home View "Home Record"
step comp_table_away View "Away Record"
step comp_results Results
step comp_fixtures Fixtures
step comp_schedule Schedule
step comp_progress Table View Overall 1st 2nd
step comp_back Back
at=$((at + 400))
steps+="$at move 112 25"$'\n'"$((at + 50)) left_down 112 25"$'\n'"$((at + 100)) left_up 112 25"$'\n'
step comp_cup "English FA Cup"
step club_again "$manager" "$squad Squad"
step national_side ENG
# The national side's tactics are only shown: its Team Instructions and a player's instructions, view-only.
step national_team_instructions Tactics "Team Instructions"
at=$((at + 400))
steps+="$at click_text Ok"$'\n'"$((at + 400)) move 200 211"$'\n'"$((at + 450)) left_down 200 211"$'\n'"$((at + 500)) left_up 200 211"$'\n'
at=$((at + 500))
step national_player_instructions
at=$((at + 400))
steps+="$at click_text Cancel"$'\n'"$((at + 400)) click_text Back"$'\n'
at=$((at + 400))
step national_contract View Contract
step manager_status "Game Options" "Manager Status"
# The manager's decisions from his menu: the board's confidence, then each decision's pop-up answered "No".
step confidence "$manager" "Board Confidence"
step board_meeting "Board Request"
# A request for transfer funds, answered at once by news; the answer offers an ultimatum, asked and answered
# "Yes": the board excuses a manager new to the game and says so. Back to the confidence screen for the
# association's meeting.
at=$((at + 400))
steps+="$at click_text Make extra transfer funds available"$'\n'
step board_answer Confirm "You Have*"
step ultimatum_dialog Ultimatum
step ultimatum_outcome Yes "You Have*"
# The news page opens on its first unread item: when the rumour of the ultimatum reached the press (it may or may
# not leak), the supporters' story, whose text links the manager's name, which the next click would take for his
# menu; else the board's refusal, whose list row is then the open item and cannot be clicked. The board's reaction
# to the request is opened first: a story without his name, and a row that is never the open item here.
step fa_meeting "Board reaction to request for transfer funds" "$manager" "Board Confidence" "FA Request"
at=$((at + 400))
steps+="$at click_text Cancel"$'\n'
step resign_dialog "$manager" "Resign from Club"
at=$((at + 400))
steps+="$at click_text No"$'\n'
step holiday_dialog "$manager" "Go on Holiday"
at=$((at + 400))
steps+="$at click_text No"$'\n'
step retire_dialog "$manager" Retire
at=$((at + 400))
steps+="$at click_text No"$'\n'
# The managers' world from his menu: the stats of every manager, then the posts open or at risk.
step manager_stats "$manager" "Manager Stats"
step job_information "$manager" "Job Information"
# The month's transfers from the menu bar.
step transfers_list "$manager" Transfers
# The nations and clubs browser from the menu bar, on each of its six tabs: "Nations & Clubs", then over
# "Nations" to its continents and a click on "Europe" (a sub-menu's item, reached by its place).
at=$((at + 400))
steps+="$at click_text Nations*"$'\n'"$((at + 300)) move 150 245"$'\n'"$((at + 350)) move 152 245"$'\n'
steps+="$((at + 800)) move 250 288"$'\n'"$((at + 850)) left_down 250 288"$'\n'"$((at + 900)) left_up 250 288"$'\n'
at=$((at + 900))
step browser_nations
step browser_under_21s Under-21s
step browser_major_clubs "Major Clubs"
step browser_league League
step browser_non_league Non-League
step browser_other Other
# The find screen: a player by surname, a club by its nation, and the other two tabs.
step find_empty Find Player
type Smith
step find_player
step find_club_tab Club
type Scotland
step find_club
step find_nation Nation
step find_non_player Non-Player
# The written histories from the Find menu: the browser on its Nations tab, then Argentina's history (the
# pop-up with its picture and its sections), closed with Ok.
step history_browser Find "Written History"
step history_popup Argentina
at=$((at + 400))
steps+="$at click_text Ok"$'\n'
# The Player & Staff Search screen from the manager's menu: the player search sorted by name and then reversed,
# each view of its table, both pages of the filters pop-up (cancelled), the file selector of "Save Settings As"
# (cancelled), the staff search; then Cancel, which closes it without asking (nothing was changed).
step search_players "$manager" "Player & Staff Search" "Player Search"
step search_sorted Name
step search_reversed Name
step search_contract View Contract
step search_stats View Stats
step search_more_stats View "More Stats"
step search_attributes View Attributes
step search_notes View "Player Notes"
step search_other View Other
step search_filters Filters
step search_filters_attributes Attributes
at=$((at + 400))
steps+="$at click_text Cancel"$'\n'
step search_save_as Search "Save Settings As"
at=$((at + 400))
steps+="$at click_text Cancel"$'\n'
step search_staff "Staff Search"
step search_short_list "Short List"
at=$((at + 400))
steps+="$at click_text Cancel"$'\n'
# The menu bar's "Competitions": "FIFA Rankings" under "World Cup" (its first and last pages) and "UEFA
# Coefficients" under "European", each sub-menu opened by resting on its item, its entry reached by its place.
# bar_menu <y of the item of the Competitions menu> <x> <y of the entry>: the bar's menu, the item, the entry.
bar_menu() {
    steps+="$((at + 400)) move 45 209"$'\n'"$((at + 450)) left_down 45 209"$'\n'"$((at + 500)) left_up 45 209"$'\n'
    steps+="$((at + 700)) move 140 $1"$'\n'"$((at + 750)) move 142 $1"$'\n'
    steps+="$((at + 1200)) move $2 $3"$'\n'"$((at + 1250)) left_down $2 $3"$'\n'"$((at + 1300)) left_up $2 $3"$'\n'
    at=$((at + 1300))
}
# "World Cup" lists the FIFA World Cup and its African, European, Oceanian, South American, Asian and CONCACAF
# qualifying sections first, then its awards (the world cup's award screen), then "FIFA Rankings".
bar_menu 199 270 362
step award_menubar
bar_menu 199 270 382
step world_rankings
# ">>" twice (at the right end of the page controls): ten pages on, then to the last.
for k in 1 2; do
    steps+="$((at + 400)) move 770 155"$'\n'"$((at + 450)) left_down 770 155"$'\n'"$((at + 500)) left_up 770 155"$'\n'
    at=$((at + 500))
done
step world_rankings_last
bar_menu 261 280 387
step coefficients
# The coefficients' "UEFA" header opens the UEFA Cup, whose Seedings list its seeded entrants (the FA Cup keeps no
# seedings: every entrant of it is unseeded, so its screen offers no such tab).
step comp_seedings UEFA Seedings
bar_menu 261 280 366
step award_european
# The award screens of England: the Premier Division (the first entry of "England") and its Awards tab, an award
# of the same competition from "View", then the awards of no competition from the title's competition list.
bar_menu 281 270 284
step award_comp_page
step award_comp_tab Awards
step award_view View "Prem. Div. Pl. Mth"
at=$((at + 400))
steps+="$at move 112 25"$'\n'"$((at + 50)) left_down 112 25"$'\n'"$((at + 100)) left_up 112 25"$'\n'
step award_overall Overall
at=$((at + 400))
steps+="$at quit 0"$'\n'
play game "$work/game" "$steps"
for kind in traditional contract selection stats more_stats attributes attributes_mental other penalty_takers by_nationality; do
    expect "club_$kind" "$squad.*"
done
expect club_traditional 'Position\(s\)'
expect club_contract 'Contract Info'
expect club_selection 'Selection Info'
expect club_stats 'Senior Club Stats'
expect club_more_stats 'Senior Club Stats'
expect club_attributes 'Physical Attributes'
expect club_attributes_mental 'Mental Attributes'
expect club_other 'Other Info'
expect club_penalty_takers '.* Penalty Takers'
expect club_by_nationality 'Nationality'
expect club_tactics '.* Tactics'
expect club_tactics_with_ball 'Hide Runs'
expect club_tactics_preset '4-4-2 Diamond'
expect club_tactics_passing 'Team'
expect club_tactics_cancel 'Changes Made'
expect club_tactics_no_recent_match 'No Recent Matches'
expect club_team_instructions 'Team Instructions'
expect club_team_instructions ' *Men Behind Ball'
expect club_player_instructions ' *Try Through Balls'
expect club_player_instructions_man ' *Opposition'
expect club_training '.* Training'
expect club_training_general 'General \([0-9]+\)'
expect club_training_attributes 'Value'
expect club_schedule_editor ' *New Position'
expect club_coaches_dialog 'Coaches'
expect club_next_match ' *Match Rules'
expect club_fixtures 'Season 2001/2'
expect club_transfers 'Players In - Season 2001/2'
expect club_past_meetings 'Past Meetings With .*'
expect club_info ' *Training Ground'
expect club_info_stats ' *Number Of Players'
expect club_print 'Save Printout'
expect club_print 'Enter File Name'
expect club_history '.* History'
expect club_history ' *Modern Day'
expect club_history_honours ' *Honours'
expect club_history_landmarks 'Landmarks'
expect club_history_players ' *Top Goalscorer'
expect comp_own_league "$league"
expect comp_table 'League Table'
expect comp_table_home 'League Table \(Home Record\)'
expect comp_table_away 'League Table \(Away Record\)'
expect comp_results 'No matches have been played\.'
expect comp_fixtures 'Date >>'
expect comp_schedule 'Game 1'
expect comp_progress 'League Progress'
expect comp_cup 'English FA Cup'
# The club and competition pages are drawn on a plain background or on a picture of the game's own, never on
# what an earlier page left behind.
own_background="Background: (:|pitch\\.rgn|stand\\.rgn|trophy_room\\.rgn|boardroom\\.rgn)"
for page in club_traditional club_fixtures comp_own_league comp_table comp_cup club_again; do
    expect "$page" "$own_background"
done
expect national_side 'England.*'
expect national_team_instructions 'Team Instructions'
expect national_player_instructions ' *Cross Ball'
expect national_contract 'Contract Info'
expect manager_status 'Manager Status'
expect confidence 'Board Confidence'
expect board_meeting 'Meet with Board'
expect board_meeting 'Extra time to rebuild the squad'
expect board_answer 'Board reaction to request for transfer funds'
expect ultimatum_dialog 'Are you sure that you wish to issue an ultimatum to the .* board \?.*'
expect ultimatum_outcome 'Board refuse to make more money available for transfers'
expect fa_meeting 'Meet with the Football Association'
expect fa_meeting 'Complain about a referee'
expect resign_dialog 'Resign as manager of .* \?'
expect holiday_dialog 'Go on holiday \?'
expect holiday_dialog 'Use current team selection when possible'
expect retire_dialog 'Resign as manager of .* and retire from football \?'
expect manager_stats 'Manager Stats'
expect manager_stats 'Reputation in England'
expect manager_stats '[0-9]+(st|nd|rd|th)'
expect job_information 'Job Information'
expect job_information '(Available|Very Insecure|Insecure|Slightly Insecure|There is no job information available\.)'
expect transfers_list 'Transfers'
expect transfers_list '[A-Z][a-z]+ [0-9]{4}'
expect browser_nations 'European Nations'
expect browser_under_21s 'European Under-21s'
expect browser_major_clubs 'Major European Clubs'
expect browser_league 'English League Clubs'
expect browser_non_league 'English Non-League Clubs'
expect browser_other 'Other European Clubs'
expect find_empty 'All Players'
expect find_player 'Players Matching "Smith"'
expect find_player 'Smith, .*'
expect find_club 'Clubs Matching "Scotland"'
expect find_club 'Scotland'
expect find_nation 'All Nations'
expect find_non_player 'All Non-Players'
expect history_browser ' *Albania'
expect history_browser ' *Wales'
expect history_popup ' *The national side'
expect search_players 'Player & Staff Search'
expect search_players '[0-9]+ players found'
expect search_contract 'Basic Wage'
expect search_stats 'Apps'
expect search_more_stats 'Tcon'
expect search_attributes 'Acc'
expect search_notes 'Reason'
expect search_other 'Caps'
expect search_filters 'Filters for Player Search'
expect search_filters 'Scouted Only'
expect search_filters_attributes 'Acceleration'
expect search_save_as 'Save Quick Search'
expect search_staff 'Famous staff and all staff in your region'
expect search_short_list 'Players currently on your shortlist'
expect world_rankings 'FIFA World Rankings'
expect world_rankings '1st'
expect world_rankings_last 'Pg ([0-9]+)/\1'
expect comp_seedings 'UEFA Cup'
expect comp_seedings 'Seeded'
expect coefficients 'UEFA Coefficients'
expect award_menubar 'FIFA World Cup Awards'
expect award_menubar 'World Cup Golden Boot'
expect award_european 'European Goalkeeper of the Year'
expect award_comp_tab 'English Premier Division Awards'
expect award_comp_tab 'English Premier Division Team of the Week'
expect award_view 'English Premier Division Player of the Month'
expect award_overall 'English Awards'
expect award_overall 'English Players Player of the Year'
expect coefficients 'Coef\.'

# The profile screen: a leading player of the manager's club (marked "*" on the squad page) on each tab, the
# manager's own person from his menu's "History", a player and a non-player found by name, and the
# contract offer (its terms and the confirmation, answered "No") and the discipline pop-up from the player's
# Action menu.
player=$(grep -m1 -E '^ *[^ ].*\*$' "$out/club_traditional.txt" | sed 's/^ *//; s/\*$//')
second_player=$(grep -m2 -E '^ *[^ ].*\*$' "$out/club_traditional.txt" | tail -1 | sed 's/^ *//; s/\*$//')
# squad_row <name>: the row of the squad page (two players a row, in the order of its object list after the
# heading "SB9") that holds the player so named, read from the page of step club_traditional.
squad_row() {
    awk -v name="$1" '$0 == "SB9" { on = 1; next }
        on && /, / { n++; sub(/^ +/, ""); if ($0 == name || $0 == name "*") { print int((n + 1) / 2); exit } }' \
        "$out/club_traditional.txt"
}
# own_player <click text>: the manager's squad page from his menu (its list opens at its top), the list scrolled
# down by the wheel a row a notch (one notch an event: a turn of several notches holds the bar's arrow down for
# them) until the player's row is the first on show (or the list's last rows are, when it ends sooner), and the
# click on his name. The list shows its first rows only: a player below them is not on show.
own_player() {
    local row i
    row=$(squad_row "${1%\*}")
    at=$((at + 400))
    steps+="$at click_text $manager"$'\n'"$((at + 400)) click_text $squad Squad"$'\n'
    at=$((at + 800))
    steps+="$at move 440 400"$'\n'
    for ((i = 1; i < ${row:-1}; i++)); do
        at=$((at + 50))
        steps+="$at wheel -120"$'\n'
    done
    at=$((at + 400))
    steps+="$at click_text $1"$'\n'
}
# The contract offer's player: the first of the squad's Contract view whose role is not held (neither Key, First
# Team, Rotation, Backup, Prospect nor Youngster), named as on the Traditional view ("Surname, I", once there).
contract_player=
while IFS= read -r name; do
    short="${name##* }, ${name:0:1}"
    pattern=" *$(printf '%s' "$short" | sed 's/[][\.*^$]/\\&/g')\\*?"
    if [ "$(grep -a -c -x -E -- "$pattern" "$out/club_traditional.txt")" = 1 ]; then
        contract_player=$(grep -a -x -E -- "$pattern" "$out/club_traditional.txt" | sed 's/^ *//')
        break
    fi
done < <(awk '/^(Not Needed|Undefined)$/ && previous ~ / / { sub(/\*$/, "", previous); print previous } { previous = $0 }' \
             "$out/club_contract.txt")
if [ -z "$player" ]; then
    echo "screen tour: step club_traditional shows no leading player"
    failed=1
elif [ -z "$contract_player" ]; then
    echo "screen tour: step club_contract shows no player without a held role"
    failed=1
else
    # The role set for him: the first of these that is not marked as the one he expects ("* ") or a young
    # player's ("+ "), read from his role page in a run judged by nobody.
    mkdir -p "$work/role_pages"
    steps=
    at=600
    own_player "$contract_player"
    step role Action "Offer New Contract"
    quit_after 100
    TACTIVO_SHOT_DIR="$work/role_pages" try role_probe "$work/game" "$steps"
    contract_role_line="This player is used in a squad rotation system"
    for line in "This player is used in a squad rotation system" "This player is a backup for the first team" \
                "This player is an important first team player"; do
        if grep -qxF -- "$line" "$work/role_pages/role.txt" 2>/dev/null; then
            contract_role_line=$line
            break
        fi
    done
    steps="1400 click_text Next Unread"$'\n'
    at=1400
    step profile_own "$manager" History
    own_player "$player*"
    step profile_player
    step profile_injuries "Injuries & Bans"
    step profile_contract Contract
    step profile_transfer Transfer
    step profile_history History
    step profile_found Find Player
    type Smith
    step profile_found_player "Smith, *"
    # The bid screen for him (a player of another club) from "Approach To Buy", its "Offer" confirmation
    # answered "No", and the screen left with "Back".
    step bid_screen Action "Approach To Buy"
    # Its part-exchange pick list of the manager's players in each of the seven views, left with "Back".
    step part_exchange Exchange
    step part_exchange_contract View Contract
    step part_exchange_selection View Selection
    step part_exchange_stats View Stats
    step part_exchange_more_stats View "More Stats"
    step part_exchange_attributes View Attributes
    step part_exchange_other View Other
    at=$((at + 400))
    steps+="$at click_text Back"$'\n'
    step bid_confirm Offer
    at=$((at + 400))
    steps+="$at click_text No"$'\n'
    at=$((at + 400))
    steps+="$at click_text Back"$'\n'
    # Shortlisting him asks first ("No").
    step shortlist_dialog Action "Add To Shortlist"
    at=$((at + 400))
    steps+="$at click_text No"$'\n'
    # The loan bid screen for him from "Approach To Loan" (his club's rules allow a loan in the tour's August),
    # left with "Back".
    step loan_bid Action "Approach To Loan"
    at=$((at + 400))
    steps+="$at click_text Back"$'\n'
    step profile_found_non_player Find Player Non-Player
    type Smith
    step profile_non_player "Smith, *"
    own_player "$player*"
    step profile_nickname Action "Set Nickname"
    at=$((at + 400))
    steps+="$at click_text Cancel"$'\n'
    # His transfer status, left with "Back".
    step status_dialog Action "Set Transfer Status"
    at=$((at + 400))
    steps+="$at click_text Back"$'\n'
    # Putting him on the transfer list is asked first (answered "No").
    step listing_dialog Action "Transfer List Player"
    at=$((at + 400))
    steps+="$at click_text No"$'\n'
    # The contract offer is made to a player whose role at the club is not held (a held role goes straight to the
    # offer's terms): his role at the club is set first, then the offer's pages.
    own_player "$contract_player"
    step contract_role Action "Offer New Contract"
    step contract_offer "$contract_role_line" Set
    step contract_confirmation Offer
    at=$((at + 400))
    steps+="$at click_text No"$'\n'
    at=$((at + 400))
    steps+="$at click_text Cancel"$'\n'
    # The reports' request pop-ups (cancelled), then the player set first for comparison, a player found by
    # name set second, and the comparison from that player's Action menu.
    step physio_request Action "Request Physio Report"
    at=$((at + 400))
    steps+="$at click_text Cancel"$'\n'
    step coach_request Action "Request Coach Report"
    at=$((at + 400))
    steps+="$at click_text Cancel"$'\n'
    # compare_item <y>: the Action menu, resting on "Compare Players" (its last item: two rows lower since the
    # own player's menu holds the transfer and loan list items, and one more since a senior player of a club with
    # a reserve side is offered "Relegate To Reserves" first) to open its sub-menu, and the sub-menu's entry at y
    # (the first, second and third at 330, 351 and 371).
    compare_item() {
        steps+="$((at + 400)) click_text Action"$'\n'"$((at + 700)) move 700 306"$'\n'"$((at + 750)) move 702 306"$'\n'
        steps+="$((at + 1200)) move 680 $1"$'\n'"$((at + 1250)) left_down 680 $1"$'\n'"$((at + 1300)) left_up 680 $1"$'\n'
        at=$((at + 1300))
    }
    step compare_none "$manager" "Compare two chosen players"
    at=$((at + 400))
    steps+="$at click_text Okay"$'\n'
    own_player "$player*"
    step compare_player
    compare_item 330
    # Each choice is confirmed first ("Yes").
    step comparison_dialog
    at=$((at + 400))
    steps+="$at click_text Yes"$'\n'
    own_player "$second_player*"
    step compare_second
    compare_item 351
    at=$((at + 400))
    steps+="$at click_text Yes"$'\n'
    compare_item 371
    step compare_players
    own_player "$player*"
    step compare_back
    step discipline_dialog Action "Discipline Player"
    at=$((at + 400))
    steps+="$at quit 0"$'\n'
    play profile "$work/game" "$steps"
    expect physio_request 'Request Physio Report'
    expect coach_request 'Request Coach Report'
    expect compare_none 'Can not compare players'
    expect comparison_dialog 'Set as 1st player in comparison\?'
    expect compare_players ' *Goalkeeper'
    expect compare_players ' *Preferred Foot' 
    expect profile_player ' *Preferred Foot'
    expect profile_player "$player.*|.* \\($squad\\)"
    expect profile_injuries ' *Injury'
    expect profile_contract ' *Wages'
    expect profile_transfer ' *Availability'
    expect profile_history ' *(Playing Career|Achievements)'
    expect profile_own 'View'
    expect profile_found_player ' *Preferred Foot'
    expect bid_screen 'Transfer Fee'
    expect part_exchange 'Position\(s\)'
    expect part_exchange_contract 'Contract Info'
    expect part_exchange_selection 'Selection Info'
    expect part_exchange_stats '.* Stats'
    expect part_exchange_more_stats '.* Stats'
    expect part_exchange_attributes 'Physical Attributes'
    expect part_exchange_other 'Other Info'
    expect bid_confirm 'Submit transfer bid for .*'
    expect shortlist_dialog 'Add Player To Shortlist'
    expect status_dialog 'Set Staff Transfer Status'
    expect listing_dialog 'Transfer List .*\?'
    expect profile_transfer ' *Future.*'
    expect loan_bid 'Loan Expiry Date'
    expect profile_non_player 'Born .*'
    expect profile_nickname 'Player Nickname'
    expect discipline_dialog 'Discipline Player'
    expect contract_role 'Squad Status'
    expect contract_offer 'Weekly Wage'
    expect contract_confirmation 'Offer contract to .* \?'
fi

# The season game: the England game of seed 1234 played unattended once for 362 days in the folder "season",
# every rule checked each day, saved on the days the steps below look at: days 18, 25 and 32 (the squad numbers),
# 47 (season.sav: the Monday after the first league Saturday), 92 (draw.sav: the morning after the FA Cup's
# qualifying round was drawn), 200, 250 and 300 (a vacant post), 330 (played.sav: the season played) and 362 (the
# next pre-season's friendly proposals). Each of those steps loads its day's save in that folder.
mkdir -p "$work/season"
cp "$work/game/auto_setup.cfg" "$work/season/"
season_saves=()
for season_day in 18 25 32 200 250 300; do season_saves+=(-saveday $season_day "$work/season/day_$season_day.sav"); done
days season_days "$work/season" -seed 1234 -days 362 "${season_saves[@]}" -saveday 47 "$work/season/season.sav" \
    -saveday 92 "$work/season/draw.sav" -saveday 330 "$work/season/played.sav" -finalsave "$work/season/day_362.sav"

# The pre-season request for the club's squad numbers, a few days before the league's first match day: its
# Respond opens the squad numbers screen, whose Submit asks first (answered "No").
# The request comes earlier for a lower division's club: the season game's day 18 is looked at, then a week later
# (up to day 32) until its news page shows the request.
mkdir -p "$work/numbers_pages"
for numbers_day in 18 25 32; do
    numbers_save=$work/season/day_$numbers_day.sav
    TACTIVO_SHOT_DIR="$work/numbers_pages" try numbers_news "$work/season" "
1000 shot news
1100 quit 0
" -load "$numbers_save"
    grep -qxF -- "$squad squad numbers to be decided" "$work/numbers_pages/news.txt" 2>/dev/null && break
done
# The request is opened from the news list, unless it is the newest item, which the news page already shows.
numbers_open="1000 click_text $squad squad numbers to be decided"
grep -q ' have been requested to submit their squad numbers list' "$work/numbers_pages/news.txt" 2>/dev/null && numbers_open="1000 move 5 5"
play numbers "$work/season" "
$numbers_open
1800 click_text Respond
2600 shot squad_numbers
2700 click_text Submit
3500 shot squad_numbers_submit
3600 click_text No
3700 quit 0
" -load "$numbers_save"
expect squad_numbers "$squad Squad Numbers"
expect squad_numbers_submit 'Submit Squad Numbers'

# The part-exchange pick list's two refusals: the manager bids for a player of a club found by name (its second
# player), and the pick list offers nobody. Cardiff (this game's Second Division) want none of his players ("...
# are not interested in a part-exchange deal."); at Woking (the Conference) none of his players would go ("No ...
# players are interested in moving to Woking."). A club that answers otherwise in a later game leaves its step out.
mkdir -p "$work/refusal_pages"
# refusal <step> <club>: the club found by name, its page kept aside; then the bid for its second player and the
# pick list's page.
refusal() {
    local name=$1 club=$2 i found
    steps="1000 click_text Find"$'\n'"1400 click_text Club"$'\n'
    at=1400
    type "$club"
    # The first club found, clicked where the result list starts (the search field holds the same text).
    steps+="$((at + 800)) move 250 208"$'\n'"$((at + 850)) left_down 250 208"$'\n'"$((at + 900)) left_up 250 208"$'\n'
    local find_steps=$steps find_at=$((at + 900))
    steps+="$((find_at + 800)) shot club"$'\n'"$((find_at + 900)) quit 0"$'\n'
    TACTIVO_SHOT_DIR="$work/refusal_pages" try "${name}_club" "$work/game" "$steps"
    found=$(grep -a -m2 -E '^[A-Z][^,]*, [A-Z]\*?$' "$work/refusal_pages/club.txt" 2>/dev/null | tail -1)
    if [ -z "$found" ]; then
        echo "screen tour: step $name left out: $club shows no squad in this game"
        return
    fi
    steps=$find_steps
    at=$find_at
    step "$name" "$found" Action "Approach To Buy" Exchange
    steps+="$((at + 400)) quit 0"$'\n'
    play "$name" "$work/game" "$steps"
}
refusal part_exchange_club_refusal Cardiff
refusal part_exchange_player_refusal Woking
if grep -qx -E '.* are not interested in a part-exchange deal\.' "$out/part_exchange_club_refusal.txt" 2>/dev/null; then
    expect part_exchange_club_refusal 'Add Player To .* Transfer Bid'
else
    echo "screen tour: step part_exchange_club_refusal left out: Cardiff took one of the manager's players in this game"
fi
if grep -qx -E 'No .* players are interested in moving to .*\.' "$out/part_exchange_player_refusal.txt" 2>/dev/null; then
    expect part_exchange_player_refusal 'Add Player To .* Transfer Bid'
else
    echo "screen tour: step part_exchange_player_refusal left out: a player of the manager would go to Woking in this game"
fi

# The European squad registration of a club entered in a continental cup: the game of seed 19 (its manager runs
# such a club, Sunderland) played unattended to the second registration phase (4 September); its news item (the
# fourth of the list's four rows on show) and "Respond" open the European squad, whose Submit with nobody registered
# gives the minimum's message; "Auto" then registers a squad, and its Submit asks first (answered "No"). (Since
# Portugal's clubs start a place below their non-EU limits, seed 25 seats the manager at Plymouth and seed 7 at
# Man City, who play in no continental cup; seed 43's, at Kidderminster, and seed 20's, whose Arsenal had the item
# on the sixth row below those on show, were left once the affiliated pairs and the Spanish clubs started with room
# in their squads.)
mkdir -p "$work/european" "$work/european_pages"
cp "$work/game/auto_setup.cfg" "$work/european/"
days european_days "$work/european" -seed 19 -days 65 -finalsave "$work/european/european.sav"
TACTIVO_SHOT_DIR="$work/european_pages" seed=19 try european_news "$work/european" "
1000 shot news
1100 quit 0
" -load "$work/european/european.sav"
registration=$(grep -a -m1 -x -E -- '.* to register players for (the )?next phase' "$work/european_pages/news.txt" 2>/dev/null)
if [ -z "$registration" ]; then
    echo "screen tour: step european_squad left out: the club of seed 19 got no registration request in this game"
else
    seed=19 play european "$work/european" "
1000 click_text $registration
1800 click_text Respond
2600 shot european_squad
2700 click_text Submit
3500 shot european_minimum
3600 click_text Ok
4000 click_text Auto
4800 shot european_auto
4900 click_text Submit
5700 shot european_submit
5800 click_text No
6200 quit 0
" -load "$work/european/european.sav"
    expect european_squad '.* European Squad'
    expect european_minimum 'at least 20\.'
    expect european_auto '[0-9]+ Players Selected'
    expect european_submit 'Submit the current European squad \?'
fi

# The player search as a new user tries it: a row opens the player's profile (left with "Back"); Filters narrows
# the search to EU nationals aged 19 to 25 with a pace of 15 or more (the pace's "+" clicked fourteen times, at its
# place on the Attributes page) and the count line says how many were filtered out; "Save Settings As" keeps the
# search in a .pls file (its offered name, Ok). In another game (seed 19's, that of the European squad, another manager at another club) in the same folder, "Load
# Settings" (asked first: the open search has not been saved) brings the filters back.
mkdir -p "$work/searchfiles"
cp "$work/game/auto_setup.cfg" "$work/searchfiles/"
steps=""
at=600
first_found=$(awk 'found == 1 && NF { print; exit } /^Value$/ { found = 1 }' "$out/search_players.txt")
step search_profile "$manager" "Player & Staff Search" "Player Search" "$first_found"
at=$((at + 400))
steps+="$at click_text Back"$'\n'
step search_filter_general Filters ... "EU National" 19-25
at=$((at + 400))
steps+="$at click_text Attributes"$'\n'
for ((i = 0; i < 14; i++)); do
    at=$((at + 300))
    steps+="$at move 411 370"$'\n'"$((at + 50)) left_down 411 370"$'\n'"$((at + 100)) left_up 411 370"$'\n'
done
step search_filter_pace
step search_filtered Ok
step search_saved Search "Save Settings As" Ok
steps+="$((at + 400)) quit 0"$'\n'
play searchfiles "$work/searchfiles" "$steps"
expect search_filter_general 'EU National'
expect search_filter_pace 'Pace'
expect search_filtered '[0-9]+ players found \([0-9]+ filtered out\)'
expect search_profile ' *Preferred Foot'
expect search_saved '[0-9]+ players found \([0-9]+ filtered out\)'
if ! ls "$work/searchfiles/search/"*.pls > /dev/null 2>&1; then
    echo "screen tour: step search_saved wrote no .pls file"
    failed=1
fi
other_manager=$(sed -n 's/ News$//p' "$work/european_pages/news.txt" 2>/dev/null | head -1)
saved_search=$(cd "$work/searchfiles/search" 2>/dev/null && ls *.pls 2>/dev/null | head -1)
if [ -z "$other_manager" ] || [ -z "$saved_search" ]; then
    echo "screen tour: step search_loaded left out: no manager of seed 19 or no saved search"
else
    steps=""
    at=600
    step search_unfiltered "$other_manager" "Player & Staff Search" "Player Search"
    step search_load_question Search "Load Settings"
    step search_load_selector Yes
    step search_loaded "${saved_search%.pls}" Ok
    steps+="$((at + 400)) quit 0"$'\n'
    fresh=1 seed=19 play searchloaded "$work/searchfiles" "$steps"
    expect search_unfiltered '[0-9]+ players found'
    expect search_load_question 'Quick Search Not Saved'
    expect search_load_selector 'Load Quick Search'
    expect search_loaded '[0-9]+ players found \([0-9]+ filtered out\)'
fi

# Leaving the search: with a changed filter (ages 19 to 25), Cancel asks ("Changes Made"), "Yes" drops the change
# and the search opened again is whole; ending the turn with the screen open ("Continue Game") keeps the change
# for the search opened on the next day of the manager's turn.
play searchcancel "$work/searchfiles" "
1000 click_text $manager
1400 click_text Player & Staff Search
2200 click_text Player Search
3000 click_text Filters
3800 click_text 19-25
4300 click_text Ok
5100 click_text Cancel
5900 shot search_cancel_question
6000 click_text Yes
6800 click_text $manager
7200 click_text Player & Staff Search
8000 click_text Player Search
8800 shot search_cancel_reopened
8900 quit 0
"
expect search_cancel_question 'Changes Made'
expect search_cancel_reopened '[0-9]+ players found'
if grep -q 'filtered out' "$out/search_cancel_reopened.txt" 2>/dev/null; then
    echo "screen tour: step search_cancel_reopened still shows the cancelled filter"; failed=1
fi
play searchturn "$work/searchfiles" "
1000 click_text $manager
1400 click_text Player & Staff Search
2200 click_text Player Search
3000 click_text Filters
3800 click_text 19-25
4300 click_text Ok
5100 click_text Continue Game
9000 click_text $manager
9400 click_text Player & Staff Search
10200 click_text Player Search
11000 shot search_turn_kept
11100 quit 0
"
expect search_turn_kept '[0-9]+ players found \([0-9]+ filtered out\)'

# A scout at work, as a new user sets him: the search's first scout slot (its tab clicked at its place: a "#" ends a
# page command), "Assign Scout", "Nation" (each sub-menu opened by resting on its item, reached by its place) and
# "England", confirmed ("Yes") and kept with "Ok"; the game saved from the menu bar ("Save Game", its offered
# name). Four weeks played unattended (every rule checked), the manager's news holds the search's start and its
# update, and the scout's slot lists the players he found. The game is seed 1's: in seed 1234's the first slot's
# scout quits football on the first evening ("Shock retirement"), which ends his search before it starts. The
# seed's manager is read from its first page.
mkdir -p "$work/scouting"
cp "$work/game/auto_setup.cfg" "$work/scouting/"
fresh=1 seed=1 play scouting_manager "$work/scouting" "
1000 shot scout_manager_news
1100 quit 0
"
scout_manager=$(sed -n 's/ News$//p' "$out/scout_manager_news.txt" | head -1)
rm -f "$work/scouting"/*.sav
fresh=1 seed=1 play scouting "$work/scouting" "
1000 click_text $scout_manager
1400 click_text Player & Staff Search
2200 move 583 96
2250 left_down 583 96
2300 left_up 583 96
3000 click_text Search
3500 move 160 158
3550 move 162 158
4000 move 240 158
4050 move 300 160
4100 move 300 240
4150 move 300 305
4200 move 302 305
4700 move 420 306
4750 move 460 306
4900 shot scout_assign_menu
5000 left_down 460 306
5050 left_up 460 306
5800 shot scout_assign_confirm
5900 click_text Yes
6700 shot scout_assigned
6800 click_text Ok
7300 click_text Game Options
7800 click_text Save Game
8600 click_text Ok
9400 quit 0
"
expect scout_assign_menu 'England'
expect scout_assign_confirm 'Assign scout .* to England \?'
expect scout_assigned 'Scout .* assigned to England'
# The save goes where the file selector offers (the folder of the last saved game).
scouting_save=$(find "$work" -name '*.sav' -newer "$work/scouting.script" 2>/dev/null | head -1)
[ -n "$scouting_save" ] && mv -f "$scouting_save" "$work/scouting/assigned.sav" && scouting_save=$work/scouting/assigned.sav
if [ -z "$scouting_save" ]; then
    echo "screen tour: step scout_table left out: the game was not saved from the menu bar"
    failed=1
else
    days scouting_days "$work/scouting" -seed 1 -load "$scouting_save" -days 28 -finalsave "$work/scouting/weeks.sav"
    seed=1 play scouting_weeks "$work/scouting" "
1000 shot scout_news
1100 click_text $scout_manager
1500 click_text Player & Staff Search
2300 move 583 96
2350 left_down 583 96
2400 left_up 583 96
3200 shot scout_table
3300 quit 0
" -load "$work/scouting/weeks.sav"
    expect scout_news 'English search started'
    expect scout_news 'English search update'
    expect scout_table 'Scout .* assigned to England'
    expect scout_table '[0-9]+ players found'
fi

# A scout sent to watch a club: the first scout slot, Assign Scout, "Club" (the third item of its sub-menu) opens
# the club browser; the club's page then offers "Scout Club", asked first ("Yes"); back through the browser, the
# search names the assignment.
watched=Arsenal
[ "$squad" = Arsenal ] && watched="Aston Villa"
fresh=1 play scoutclub "$work/scouting" "
1000 click_text $manager
1400 click_text Player & Staff Search
2200 move 583 96
2250 left_down 583 96
2300 left_up 583 96
3000 click_text Search
3500 move 160 158
3550 move 162 158
4000 move 240 158
4050 move 300 160
4100 move 300 223
4150 move 302 223
4300 left_down 302 223
4350 left_up 302 223
5100 shot scout_club_browser
5200 click_text $watched
6000 shot scout_club_action
6100 click_text Scout Club
6900 shot scout_club_confirm
7000 click_text Yes
7800 click_text Back
8600 click_text Back
9400 shot scout_club_assigned
9500 quit 0
"
expect scout_club_browser 'English League Clubs'
expect scout_club_action 'Scout Club'
expect scout_club_confirm "Send scout to watch all $watched matches \\?"
expect scout_club_assigned "Scout .* assigned to $watched"

# A physio's report asked on each player of the manager's squad in turn (a run judged by nobody, its pages kept
# aside) until one finds a recurring injury: that player's Action menu then offers "Send for Rehabilitation".
# For him the report is asked again in a run of its own, the rehabilitation chosen and given ("Yes"), and his
# Injuries & Bans tab shows the treatment. Which players carry a recurring injury is the new world's draw, and
# which of them a physio finds his own judgement: the game is a new one of seed 40 (its manager runs Sheffield Utd,
# whose physio finds one in Bernard of the reserves), read first for its manager and squad. (Since Portugal's
# clubs start a place below their non-EU limits, seed 40 seats him at Sheffield Utd, not Southampton, whose physio
# found Holt's; once the affiliated pairs and the Spanish clubs started with room in their squads, no physio of
# seed 1234's Mansfield found one among its 42 players.)
mkdir -p "$work/rehab" "$work/rehab_pages"
cp "$work/game/auto_setup.cfg" "$work/rehab/"
TACTIVO_SHOT_DIR="$work/rehab_pages" seed=40 try rehab_news "$work/rehab" "
1000 shot rehab_news
1100 quit 0
"
rehab_manager=$(sed -n 's/ News$//p' "$work/rehab_pages/rehab_news.txt" 2>/dev/null | head -1)
rehab_squad=$(grep -x -A1 -F -- "$rehab_manager" "$work/rehab_pages/rehab_news.txt" 2>/dev/null | sed -n 's/ Squad$//p' | head -1)
TACTIVO_SHOT_DIR="$work/rehab_pages" seed=40 try rehab_squad "$work/rehab" "
1400 click_text Next Unread
1800 click_text $rehab_manager
2200 click_text $rehab_squad Squad
3000 shot rehab_squad
3100 quit 0
"
rehab_names() { grep -a -E '^[A-Z][^,]*, [A-Z]\*?$' "$work/rehab_pages/rehab_squad.txt" 2>/dev/null; }
steps=""
at=1000
while IFS= read -r name; do
    for click in "$rehab_manager" "$rehab_squad Squad" "$name" Action "Request Physio Report" Confirm Action; do
        at=$((at + 400))
        steps+="$at click_text $click"$'\n'
    done
    at=$((at + 800))
    steps+="$at shot $(printf '%s' "$name" | tr -c 'A-Za-z0-9' '_')"$'\n'
    at=$((at + 100))
    steps+="$at click_text Action"$'\n'
done < <(rehab_names)
steps+="$((at + 400)) quit 0"$'\n'
rehab_player=
if [ -n "$rehab_manager" ] && [ -n "$rehab_squad" ]; then
    TACTIVO_SHOT_DIR="$work/rehab_pages" seed=40 try rehab_find "$work/rehab" "$steps"
    while IFS= read -r name; do
        if grep -qx 'Send for Rehabilitation' "$work/rehab_pages/$(printf '%s' "$name" | tr -c 'A-Za-z0-9' '_').txt" 2>/dev/null; then
            rehab_player=$name
            break
        fi
    done < <(rehab_names)
fi
if [ -z "$rehab_player" ]; then
    echo "screen tour: step rehab_menu left out: no physio of seed 40's game found a recurring injury in the squad"
else
    steps=""
    at=1000
    for click in "$rehab_manager" "$rehab_squad Squad" "$rehab_player" Action "Request Physio Report" Confirm; do
        at=$((at + 400))
        steps+="$at click_text $click"$'\n'
    done
    step rehab_menu Action
    step rehab_dialog "Send for Rehabilitation"
    at=$((at + 400))
    steps+="$at click_text Yes"$'\n'
    step rehab_given "Injuries & Bans"
    steps+="$((at + 400)) quit 0"$'\n'
    fresh=1 seed=40 play rehab "$work/rehab" "$steps"
    expect rehab_menu 'Send for Rehabilitation'
    expect rehab_dialog 'Please Confirm'
    expect rehab_given 'Out for .* due to .*'
fi

# A season under way: the season game on the Monday after the first league Saturday (season.sav), loaded. The club's first opponent (named by the news of the fixture list),
# opened from the club's fixtures, shows the places its players took in that match. The own club's next match then
# has a weather forecast and team news, and the Premier Division's results show the weekend's matches (the
# Sunday, then the Saturday before). On the morning after the FA Cup's qualifying round was drawn (draw.sav),
# the cup's page shows the drawn round.
opponent=$(sed -n 's/.* against \([^(]*\) (.*/\1/p' "$out/news_unread.txt" "$out/news.txt" | head -1)
if [ -z "$opponent" ]; then
    echo "screen tour: step news names no first opponent"
    failed=1
else
    play season "$work/season" "
1000 click_text $manager
1400 click_text $squad Squad
1800 click_text Fixtures
2200 click_text $opponent
3000 shot computer_club_last_match
3400 click_text $manager
3800 click_text $squad Squad
4200 click_text Next Match
5400 click_text $league
5800 move 112 25
5850 left_down 112 25
5900 left_up 112 25
6300 click_text English Premier Division
6700 click_text Results
7500 shot comp_results_day
7900 click_text << Date
8700 shot comp_results_saturday
8800 click_text :
9600 shot match_details
9700 click_text Match Stats
10300 shot match_details_stats
10400 click_text Action Zones
11000 shot match_details_zones
11100 click_text Match Report
11700 shot match_details_report
11800 click_text Match Overview
12400 shot match_details_overview
12500 quit 0
" -load "$work/season/season.sav"
    # The news names the opponent by its short name; its page is titled with the long one.
    expect computer_club_last_match "${opponent%% *}.*"
    expect computer_club_last_match 'SB1'
    expect comp_results_day 'Sunday 19th August'
    expect comp_results_saturday 'Saturday 18th August'
    # A played result opens its match details: the player ratings first, then the other tabs.
    expect match_details ' *Player Ratings'
    expect match_details_stats ' *Shots On Goal'
    expect match_details_zones 'Ball in play : .*|There are no action zones available\.'
    expect match_details_report '.* min|There is no match report available\.'
    expect match_details_overview 'Referee - .*'
    # The own club's tactics, then "Last Match": its first league match's tactics as the match kept them,
    # view-only (Back and Next, its Team Instructions button), the formation named after the opponent.
    play last_match "$work/season" "
1000 click_text $manager
1400 click_text $squad Squad
1800 click_text Tactics
2200 click_text Last Match
3000 shot club_tactics_last_match
3100 quit 0
" -load "$work/season/season.sav"
    expect club_tactics_last_match 'Formation vs .*'
    play draw "$work/season" "
1000 click_text $manager
1400 click_text $squad Squad
1800 click_text Fixtures
2200 click_text $league
2600 move 112 25
2650 left_down 112 25
2700 left_up 112 25
3100 click_text English FA Cup
3900 shot comp_cup_drawn
4000 quit 0
" -load "$work/season/draw.sav"
    expect comp_cup_drawn 'Qualifying Round'
    # The Premier Division's statistics two months into the season: its teams by goals, its players by goals,
    # then its defenders alone.
    play stats "$work/season" "
1000 click_text $manager
1400 click_text $squad Squad
1800 click_text Fixtures
2200 click_text $league
2600 move 112 25
2650 left_down 112 25
2700 left_up 112 25
3100 click_text English Premier Division
3500 click_text Team Stats
3900 click_text View
4300 click_text Goals
5100 shot comp_team_stats_goals
5500 click_text Player Stats
5900 click_text View
6300 click_text Goals
7100 shot comp_player_stats_goals
7500 click_text Filter
7900 click_text Defenders
8700 shot comp_player_stats_defenders
8800 click_text Referee Stats
9600 shot comp_official_stats
9700 click_text History
10500 shot comp_history_winners
10600 click_text Records
11400 shot comp_history_records
11500 click_text Biggest Win
12300 shot comp_history_results
12400 quit 0
" -load "$work/season/draw.sav"
    expect comp_team_stats_goals 'Goals'
    expect comp_team_stats_goals '1st'
    expect comp_player_stats_goals '1st'
    expect comp_player_stats_defenders 'Goals \(Defenders\)'
    expect comp_official_stats ' *Official Stats'
    expect comp_official_stats ' *Games'
    expect comp_history_winners '.* History'
    expect comp_history_winners 'Winners'
    # The records two months in (all time), and the Results view that "Biggest Win" opens, season by season.
    expect comp_history_records 'All Time'
    expect comp_history_records 'Biggest Win'
    expect comp_history_results 'Biggest Win'
    expect comp_history_results '2001/2'
    # The own club three months into the season: its Transfers view, and the Finances & Info tab's Finances,
    # Income and Expenditure views (offered to the club's own manager alone).
    play money "$work/season" "
1000 click_text $manager
1400 click_text $squad Squad
1800 click_text Transfers
2600 shot club_transfers_season
2700 click_text Finances & Info
3100 click_text View
3500 click_text Finances
4300 shot club_finances
4400 click_text View
4800 click_text Income
5600 shot club_income
5700 click_text View
6100 click_text Expenditure
6900 shot club_expenditure
7000 quit 0
" -load "$work/season/draw.sav"
    expect club_transfers_season 'Players In - Season 2001/2'
    expect club_finances 'Transfer Funds'
    expect club_finances 'Profit/\(Loss\)'
    expect club_income 'Gate Receipts'
    expect club_expenditure 'Ground Maintenance'
    # The own club's next match with a weather forecast and team news: from the saved Monday on, the first of
    # two weeks' days on which the club does not play that day and a side of the match has news.
    forecast_shown() {
        grep -aqxE ' *Weather Forecast' "$out/club_next_match_news.txt" 2>/dev/null &&
            grep -avx 'You Have News' "$out/club_next_match_news.txt" | grep -aqxE ' *.+ News'
    }
    cp "$work/season/season.sav" "$work/season/forecast.sav"
    for day in $(seq 0 14); do
        [ $day -eq 0 ] || advance forecast_days "$work/season" "$work/season/forecast.sav" 1 1234 || break
        play forecast "$work/season" "
1000 click_text $manager
1400 click_text $squad Squad
1800 click_text Next Match
2600 shot club_next_match_news
2700 quit 0
" -load "$work/season/forecast.sav"
        forecast_shown && break
    done
    if ! forecast_shown; then
        echo "screen tour: step club_next_match_news found no day in the two weeks from the season's save whose next" \
             "match has a weather forecast and team news"
        failed=1
    fi
fi

# The menu bar's Competitions, the game's nation (the menu's fifth item), its first competition: the first
# division's page, by places on the screen (as bar_menu reaches it in the England game).
first_league_of_bar_nation="1000 move 45 209
1050 left_down 45 209
1100 left_up 45 209
1300 move 140 281
1350 move 142 281
1800 move 270 284
1850 left_down 270 284
1900 left_up 270 284"
# The points averages of a league that keeps them (Argentina's first division, three seasons), in a new game of
# its own nation, so that the England game's steps stay as they are.
mkdir -p "$work/averages"
printf 'FOREGROUND_LEAGUES = ARG\nON_HOLIDAY = NO\nENABLE_COMPUTER_BIDS = NO\n' > "$work/averages/auto_setup.cfg"
fresh=1 play averages "$work/averages" "
$first_league_of_bar_nation
2800 click_text Average Points
3600 shot comp_average_points
3700 quit 0
"
expect comp_average_points 'Argentine Premier Division'
expect comp_average_points '1999/0'
expect comp_average_points '2001/2'

# A season played to its end (30 May 2002, the season game's played.sav): a club of the Premier Division reached
# from its table (the manager may have lost his own club by then), its General Info and Stats, and its history's
# honours, league seasons and cup runs with the season just played.
play played "$work/season" "
$first_league_of_bar_nation
2400 click_text Man Utd
2800 click_text General Info
3600 shot club_other_info
3700 click_text View
4100 click_text Stats
4900 shot club_other_stats
5000 click_text History
5400 move 169 97
5450 left_down 169 97
5500 left_up 169 97
6300 shot club_history_season_honours
6400 click_text View
6800 click_text Domestic Leagues
7600 shot club_history_leagues
7700 click_text View
8100 click_text English FA Cup
8900 shot club_history_cups
9000 quit 0
" -load "$work/season/played.sav"
expect club_other_info 'Manchester United'
expect club_other_info ' *Training Ground'
expect club_other_stats ' *Number Of Players'
expect club_history_season_honours ' *Honours'
expect club_history_leagues 'Domestic Leagues'
expect club_history_leagues '2001/2'
expect club_history_cups 'English FA Cup'
expect club_history_cups '2001/2'

# The Intertoto place application: on 10 April the human managers of Premier Division clubs are invited to apply
# for the one English place. The game of seed 83 (its manager keeps a Premier Division club to then) is played
# unattended to 15 April 2002; the news' Competitions tab shows the unanswered invitation first, its Respond
# opens the pop-up, and "Yes" applies, which the invitation then says. (A seed's manager may lose his club before
# 10 April as the play changes, as seed 40's once did and seed 24's, at Blackburn, did once the affiliated pairs and
# the Spanish clubs started with room in their squads, and seed 43's, at Tottenham, since Portugal's clubs start a
# place below their non-EU limits: its sacking is then read from the news' All tab, and a quick headless search of
# the next seeds finds one whose manager keeps a Premier Division club. A change of the world may seat him
# elsewhere from the start, as it seated seed 43's at Lincoln of the Third Division and seed 57's at Bournemouth of
# the Second, and seed 49's at Yeovil of the Conference, and since Portugal's clubs start a place below their
# non-EU limits seed 40's at Sheffield Utd of the First.)
# (Since the league clubs start with 22-36 players, seed 54's manager no longer holds a Premier Division club on 10
# April; seed 56's, of seeds 54-64, did; since the lower divisions' wages, seed 83's, of seeds 56-87, does.) The
# game of seed 54 is still played, its day 92 saved on the way (press.sav) for the transfer request's steps below
# (press_game 54 92).
mkdir -p "$work/place"
cp "$work/game/auto_setup.cfg" "$work/place/"
days place_days "$work/place" -seed 54 -days 285 -saveday 92 "$work/place/press.sav" -finalsave "$work/place/place.sav"
mkdir -p "$work/place_game"
cp "$work/game/auto_setup.cfg" "$work/place_game/"
days place_game_days "$work/place_game" -seed 83 -days 285 -finalsave "$work/place_game/place.sav"
open_invitation="1000 click_text Competitions"
TACTIVO_SHOT_DIR="$work" seed=83 try place_news "$work/place_game" "
900 shot place_all
$open_invitation
1800 shot place_news
1900 quit 0
" -load "$work/place_game/place.sav"
if grep -qx 'Invitation to the .*' "$work/place_news.txt" 2>/dev/null && grep -qx 'Respond' "$work/place_news.txt"; then
    seed=83 play place "$work/place_game" "
$open_invitation
1800 click_text Respond
2600 shot place_application
2700 click_text Yes
3500 shot place_applied
3600 quit 0
" -load "$work/place_game/place.sav"
    expect place_application 'Please Confirm'
    expect place_application 'Apply for the one English .*'
    expect place_applied 'The application has been made\.'
elif place_manager=$(sed -n 's/ News$//p' "$work/place_news.txt" 2>/dev/null | head -1) &&
     [ -n "$place_manager" ] && grep -q -- " manager $place_manager sacked\$" "$work/place_all.txt"; then
    echo "screen tour: step place_application left out: the manager of seed 83 lost his club before 10 April"
else
    echo "screen tour: step place_application found no invitation awaiting an answer on 15 April 2002 (seed 83)"
    failed=1
fi

# The manager's career from his menu, on a day a post is vacant: Job Information lists it, its row opens the club
# screen, whose "Apply for Job" asks first; "Yes" sends the application, which the club acknowledges in his news.
# The season game's day 92 is looked at first; the first sackings may come later in the season, so its days 200,
# 250 and 300 are then looked at until its Job Information lists a vacant post.
vacancy_steps="
1000 click_text $manager
1400 click_text Job Information
2200 shot job_information_vacancy
2300 quit 0
"
vacancy_save=$work/season/draw.sav
if [ -f "$vacancy_save" ]; then
    mkdir -p "$work/vacancy_pages"
    TACTIVO_SHOT_DIR="$work/vacancy_pages" try career_look "$work/season" "$vacancy_steps" -load "$vacancy_save"
    for vacancy_day in 200 250 300; do
        grep -qx 'Available' "$work/vacancy_pages/job_information_vacancy.txt" 2>/dev/null && break
        vacancy_save=$work/season/day_$vacancy_day.sav
        TACTIVO_SHOT_DIR="$work/vacancy_pages" try career_look "$work/season" "$vacancy_steps" -load "$vacancy_save"
    done
fi
if [ -f "$vacancy_save" ]; then
    vacancy_folder=$(dirname "$vacancy_save")
    play career_posts "$vacancy_folder" "$vacancy_steps" -load "$vacancy_save"
    expect job_information_vacancy 'Available'
    vacant=$(grep -ax -B3 -F Available "$out/job_information_vacancy.txt" 2>/dev/null | head -1)
    if [ -z "$vacant" ]; then
        echo "screen tour: step job_information_vacancy names no vacant post"
        failed=1
    else
        play career_apply "$vacancy_folder" "
1000 click_text $manager
1400 click_text Job Information
2200 click_text $vacant
3000 shot job_club_vacant
3100 click_text Apply for Job
3900 shot apply_dialog
4000 click_text Yes
4400 click_text $manager
4800 click_text News
5600 shot apply_answer
5700 quit 0
" -load "$vacancy_save"
        expect job_club_vacant 'Apply for Job'
        expect apply_dialog 'Apply for the .* job \?'
        expect apply_answer '.* acknowledge your job application'
    fi
fi

# A new game: the association answers a request for a match postponement; the manager resigns (his post is
# advertised), applies for every post Job Information lists some days on, takes the first offer (its Respond in
# his news, "Yes" in its pop-up) and at last retires from football, which leaves the game without him. Whether a
# club offers him its post is the clubs' own choice, his standing against their candidates': the game is one of
# seed 19, whose manager leaves Sunderland and is offered West Brom's post on the fourth Continue; his name is read
# from its first page. (Since Portugal's clubs start a place below their non-EU limits, seed 11 seats him at Port
# Vale, and no club offers him its post in the days the tour waits, nor Chelsea's manager at seed 55; at seed 54,
# Liverpool's, the days' news put the FA's answer below the rows on show. Once the affiliated pairs and the
# Spanish clubs started with room in their squads, seed 1234's manager, leaving Mansfield, applied to Notts County
# and Northampton, who chose others, and no club offered him its post by November; at seed 8, Sunderland's then,
# the FA's answer stood below the rows on show.)
career_seed=19
mkdir -p "$work/career" "$work/career_pages"
cp "$work/game/auto_setup.cfg" "$work/career/"
TACTIVO_SHOT_DIR="$work/career_pages" seed=$career_seed try career_news "$work/career" "
1000 shot career_news
1100 quit 0
"
rm -f "$work/career"/*.sav
career_manager=$(sed -n 's/ News$//p' "$work/career_pages/career_news.txt" 2>/dev/null | head -1)
[ -n "$career_manager" ] || { echo "screen tour: the game of seed $career_seed names no manager"; failed=1; }
steps="1400 click_text Next Unread"$'\n'
at=1400
step fa_postponement "$career_manager" "Board Confidence" "FA Request" "Request match postponement" Confirm "You Have*"
step resign_yes "$career_manager" "Resign from Club" Yes
for day in 1 2 3; do
    at=$((at + 3000))
    steps+="$at click_text Continue Game"$'\n'
done
# The FA's answer is opened first: when the open item is his resignation story, its linked name would take the
# click on his name to his own page in place of his menu.
step job_information_unemployed "FA reaction to request for match postponement" "$career_manager" "Job Information"
seed=$career_seed play career_posts_new "$work/career" "$steps$((at + 400)) quit 0"$'\n'
expect fa_postponement 'FA reaction to request for match postponement'
expect resign_yes '.* resigns as manager of .*'
expect job_information_unemployed 'Available'
posts=$(grep -ax -B3 -F Available "$out/job_information_unemployed.txt" 2>/dev/null | grep -av -- '^--$' | awk 'NR % 4 == 1')
if [ -z "$posts" ]; then
    echo "screen tour: step job_information_unemployed names no vacant post"
    failed=1
else
    while IFS= read -r post; do
        for click in "$career_manager" "Job Information" "$post" "Apply for Job" Yes; do
            at=$((at + 400))
            steps+="$at click_text $click"$'\n'
        done
    done <<< "$posts"
    # A club chooses its manager on the day it set when the post fell vacant, a week or two on, and shows the
    # unread news of the days between on each Continue first: a look ahead (its pages kept aside) counts the
    # Continues until the offer (6004) waits in his news with its Respond.
    probe=$steps
    probe_at=$at
    for wait in $(seq 1 30); do
        probe_at=$((probe_at + 3000))
        probe+="$probe_at click_text Continue Game"$'\n'"$((probe_at + 800)) shot wait_$wait"$'\n'
    done
    mkdir -p "$work/offer_pages"
    TACTIVO_SHOT_DIR="$work/offer_pages" seed=$career_seed try career_offer "$work/career" "$probe$((probe_at + 1000)) quit 0"$'\n'
    offer_after=
    for wait in $(seq 1 30); do
        if LC_ALL=C grep -a -qx 'Respond' "$work/offer_pages/wait_$wait.txt" 2>/dev/null &&
            LC_ALL=C grep -a -qxE '.* offer you the position of manager' "$work/offer_pages/wait_$wait.txt"; then
            offer_after=$wait
            break
        fi
    done
    if [ -n "$offer_after" ]; then
        for wait in $(seq 1 "$offer_after"); do
            at=$((at + 3000))
            steps+="$at click_text Continue Game"$'\n'
        done
        step accept_dialog Respond
        step accept_yes Yes
    else
        # Whether a club offers him its post is the clubs' own choice: without an offer in a month of Continues
        # the two steps are left out.
        echo "screen tour: steps accept_dialog and accept_yes left out: no club offered him its post in the days the tour waits"
    fi
    step retire_yes "$career_manager" Retire Yes
    seed=$career_seed play career "$work/career" "$steps$((at + 400)) quit 0"$'\n'
    if [ -n "$offer_after" ]; then
        expect accept_dialog 'Accept the position as manager of .* \?'
        expect accept_yes '.* Squad'
    fi
    expect retire_yes 'Add Manager'
fi

# The association moves a match: a game of Australia, whose season opens on 6 October inside the national sides'
# October dates. Seed 2 seats the manager at Northern Spirit, several of whose players are called up for that
# day; on the game's first day "FA Request" for a postponement is granted (6025) and the match rescheduled (41).
# (Since Portugal's clubs start a place below their non-EU limits, seed 3 seats him at Brisbane, whose request
# is refused; seed 2's at Adelaide Force was refused once the affiliated pairs and the Spanish clubs started with
# room in their squads; since the lower divisions' wages seed 1 seats him at Adelaide Force, refused too.)
mkdir -p "$work/australia"
printf 'FOREGROUND_LEAGUES = AUS\nON_HOLIDAY = NO\nENABLE_COMPUTER_BIDS = NO\n' > "$work/australia/auto_setup.cfg"
fresh=1 seed=2 play australia "$work/australia" "
4000 shot australia_news
4100 quit 0
"
expect australia_news '.* News'
australian=$(sed -n 's/ News$//p' "$out/australia_news.txt" | head -1)
if [ -z "$australian" ]; then
    echo "screen tour: step australia_news names no manager"
    failed=1
else
    fresh=1 seed=2 play australia_postponement "$work/australia" "
5000 click_text $australian
5600 click_text Board Confidence
6200 click_text FA Request
6800 click_text Request match postponement
7400 click_text Confirm
7800 click_text You Have*
8200 click_text FA reaction to request for match postponement
9000 shot fa_postponement_granted
9100 click_text Match rescheduled after appeal
9900 shot match_rescheduled
10000 quit 0
"
    expect fa_postponement_granted 'internationals unavailable currently they will reschedule your next'
    expect match_rescheduled '(.* )?call-ups\.'
fi

# The next pre-season: the computer plans its clubs' friendlies on 23 June and asks one week ahead of each, so in
# July a proposal to the human's club may await his answer. The tour looks for one from 1 July 2002 on, every
# third day to 4 August, in the games of a few seeds. His news lists it; opened (or shown first), its Respond
# opens the invitation pop-up, and Yes answers it.
mkdir -p "$work/friendly"
cp "$work/game/auto_setup.cfg" "$work/friendly/"
proposal=""
for friendly_seed in 79 1234 2002 5 33 404; do
    # (Seed 1234's day 362 is the season game's, looked at in its folder.)
    friendly_folder=$work/friendly
    [ $friendly_seed -eq 1234 ] && friendly_folder=$work/season
    rm -f "$friendly_folder/friendly.sav"
    if [ $friendly_seed -eq 1234 ]; then
        [ -f "$work/season/day_362.sav" ] && cp "$work/season/day_362.sav" "$friendly_folder/friendly.sav"
    else
        days friendly_days "$friendly_folder" -seed $friendly_seed -days 362 -saveday 362 "$friendly_folder/friendly.sav"
    fi
    [ -f "$friendly_folder/friendly.sav" ] || break
    for look in $(seq 0 11); do
        [ $look -eq 0 ] || advance friendly_more_days "$friendly_folder" "$friendly_folder/friendly.sav" 3 $friendly_seed || break
        seed=$friendly_seed play friendly_news "$friendly_folder" "
1000 shot friendly_proposal
1100 quit 0
" -load "$friendly_folder/friendly.sav"
        proposal=$(grep -m1 -E '^.* - .* friendly proposal$' "$out/friendly_proposal.txt" 2>/dev/null)
        [ -n "$proposal" ] || continue
        # The news page opens on the first unread item: when that is the proposal, its Respond is already shown.
        # The item shown is the headline after "Next Unread" (another item awaiting an answer, a player's transfer
        # request, shows a Respond of its own).
        open_proposal="1000 click_text $proposal"
        [ "$(grep -a -x -A1 'Next Unread' "$out/friendly_proposal.txt" | sed -n 2p)" = "$proposal" ] &&
            grep -qx 'Respond' "$out/friendly_proposal.txt" && open_proposal=""
        # Still awaiting an answer: opened, it offers Respond.
        TACTIVO_SHOT_DIR="$work" seed=$friendly_seed try friendly_open "$friendly_folder" "
$open_proposal
1800 shot friendly_open
1900 quit 0
" -load "$friendly_folder/friendly.sav"
        grep -qx 'Respond' "$work/friendly_open.txt" 2>/dev/null && break 2
        proposal=""
    done
done
if [ -z "$proposal" ]; then
    # A manager who leaves his side to itself for a season is sacked now and then; without a club he is asked
    # for no friendly. The step is then left out, with its reason, rather than failed.
    if grep -q ' sacked$' "$out/friendly_proposal.txt" 2>/dev/null; then
        echo "screen tour: step friendly_proposal left out: in the games of seeds 79, 1234, 2002, 5, 33 and 404" \
             "no proposal awaited an answer from 1 July to 4 August 2002 (managers are sacked in them)"
    else
        echo "screen tour: step friendly_proposal found no friendly proposal awaiting an answer from 1 July to" \
             "4 August 2002 (seeds 79, 1234, 2002, 5, 33 and 404)"
        failed=1
    fi
else
    seed=$friendly_seed play friendly "$friendly_folder" "
$open_proposal
1800 click_text Respond
2600 shot friendly_invitation
2700 click_text Yes
3500 shot friendly_accepted
3600 quit 0
" -load "$friendly_folder/friendly.sav"
    expect friendly_invitation 'Accept the invitation to a friendly match with .* \?'
    expect friendly_accepted '.* have accepted the proposal\.'
fi

# The friendlies arranged from the own club's Fixtures view: a home friendly (its date, then "Invite Club" on the
# first league opponent's page while the request waits), a cup of four (the configuration pop-up opened by the
# first click, a cup chosen, then its dates and the invitations list), the squad selector, cancel mode, and a
# tour: the nations it may visit, its dates, its clubs and an invitation to the first of them. The squad selector's
# list is closed by a press beside it (a long list, placed to fit the screen, may cover its own button).
if [ -n "$opponent" ]; then
    mkdir -p "$work/arrange"
    cp "$work/game/auto_setup.cfg" "$work/arrange/"
    play arrange "$work/arrange" "
1400 click_text Next Unread
1800 click_text $manager
2200 click_text $squad Squad
2600 click_text Fixtures
3000 click_text Arrange
3400 click_text Home Friendly
4200 shot arrange_home_dates
4600 click_text Date Available
5400 shot arrange_home_selected
5800 click_text Next
6600 shot arrange_choose_teams
7000 click_text $manager
7400 click_text $squad Squad
7800 click_text Fixtures
8200 click_text $opponent
9000 shot arrange_invite_club
9400 click_text Invite Club
10200 shot arrange_invite_confirm
10600 click_text Yes
11000 click_text $manager
11400 click_text $squad Squad
11800 click_text Fixtures
12200 click_text Arrange
12600 click_text Tournament
13400 shot arrange_cup_dates_first
13500 move 400 300
13550 left_down 400 300
13600 left_up 400 300
14400 shot arrange_cup_configure
14800 click_text Cup
15600 shot arrange_cup_configure_cup
16000 click_text Ok
16400 click_text Date Available
17200 shot arrange_cup_dates
17600 click_text Next
18400 shot arrange_cup_invitations
18800 click_text Back
19600 shot arrange_fixtures
20000 click_text Cancel
20800 shot arrange_cancel_mode
21000 click_text Cancel
21400 move 112 25
21450 left_down 112 25
21500 left_up 112 25
22200 shot squad_selector
22400 move 450 165
22450 left_down 450 165
22500 left_up 450 165
22800 click_text Arrange
23200 click_text Tour
24000 shot arrange_tour_nations
24400 click_text Filter
24800 click_text All Nations
25600 shot arrange_tour_nations_all
26000 quit 0
"
    expect arrange_home_dates 'Arrange Friendly At Home'
    expect arrange_home_selected 'Date Selected'
    expect arrange_invite_club 'Invite Club'
    expect arrange_invite_confirm '(Invite For|Offer) Friendly'
    expect squad_selector 'Reserve Squad'
    expect arrange_cup_configure 'Configure Tournament'
    expect arrange_cup_configure_cup 'Pens'
    expect arrange_cup_dates 'Arrange Friendly Cup'
    expect arrange_cup_invitations 'Invited Clubs'
    expect arrange_fixtures 'Arrange'
    expect arrange_tour_nations 'Select Nation'
    nation=$(grep -x -A1 'All Nations' "$out/arrange_tour_nations.txt" | tail -1)
    if [ -z "$nation" ]; then
        echo "screen tour: step arrange_tour_nations lists no nation"; failed=1
    else
        play tour "$work/arrange" "
1400 click_text $manager
1800 click_text $squad Squad
2200 click_text Fixtures
2600 click_text Arrange
3000 click_text Tour
3400 click_text $nation
3800 click_text Next
4600 shot arrange_tour_dates
5000 click_text Date Available
5400 click_text Date Available
5800 click_text Date Available
6600 shot arrange_tour_dates_selected
7000 click_text Next
7800 shot arrange_tour_created
8200 click_text Tour Of $nation
9000 shot arrange_tour_clubs
9400 quit 0
"
        expect arrange_tour_dates "Arrange Tour Of $nation"
        expect arrange_tour_clubs 'Select Club'
    fi
fi

# Both invitations answered from the news: a second manager joins at this PC (Game Options, "Add Manager": Alan
# Bell, English, Barnet); the first, on his next turn, invites Barnet from his Fixtures view to a home friendly and
# to a cup. On Alan Bell's turn his news shows the friendly proposal first: its Respond opens the friendly's
# invitation pop-up, answered "Yes"; then the cup's invitation, its pop-up, "Yes", and the news item then says so.
if [ -n "$squad" ] && [ "$squad" != Barnet ]; then
    mkdir -p "$work/invitation"
    cp "$work/game/auto_setup.cfg" "$work/invitation/"
    fresh=1 play invitation "$work/invitation" "
1400 click_text Next Unread
1800 click_text Game Options
2200 click_text Add Manager
3050 char 65
3100 char 108
3150 char 97
3200 char 110
3400 move 560 308
3450 left_down 560 308
3500 left_up 560 308
3550 char 66
3600 char 101
3650 char 108
3700 char 108
4900 click_text Next
6100 click_text Next
7300 click_text Barnet
7700 click_text Yes
8100 click_text Continue Game
8500 click_text $manager
8900 click_text $squad Squad
9300 click_text Fixtures
9700 click_text Arrange
10100 click_text Home Friendly
10500 click_text Date Available
10900 click_text Next
11300 click_text League
11700 click_text Barnet
12100 click_text Invite Club
12500 click_text Yes
12900 click_text $manager
13300 click_text $squad Squad
13700 click_text Fixtures
14100 click_text Arrange
14500 click_text Tournament
14700 move 400 300
14750 left_down 400 300
14800 left_up 400 300
15200 click_text Cup
15600 click_text Ok
16000 click_text Date Available
16400 click_text Next
16800 click_text Invite Another
17200 click_text League
17600 click_text Barnet
18000 click_text Invite Club
18400 click_text Yes
18800 click_text Back
19200 click_text Continue Game
20000 shot invitations_news
20400 click_text Respond
21200 shot friendly_request_invitation
21600 click_text Yes
22400 shot friendly_request_accepted
22800 click_text $squad friendly competition invitation
23200 click_text Respond
24000 shot tournament_invitation
24400 click_text Yes
25200 shot tournament_invitation_accepted
25300 quit 0
"
    expect invitations_news "$squad friendly competition invitation"
    expect friendly_request_invitation 'Accept the invitation to a friendly match with .* \?'
    expect friendly_request_accepted 'Barnet have accepted the proposal\.'
    expect tournament_invitation 'Accept the invitation to the .* tournament starting on .* \?'
    expect tournament_invitation_accepted 'Barnet have accepted the invitation\.'
fi

# The world's transfers seven weeks into a game whose computer clubs buy (its days' rules checked): the menu bar's
# "Transfers" shows August's moves dearest first; then the year view, the England filter and its second page.
mkdir -p "$work/transfers"
printf 'FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = NO\nENABLE_COMPUTER_BIDS = YES\n' > "$work/transfers/auto_setup.cfg"
days transfers_days "$work/transfers" -seed 1234 -days 47 -finalsave "$work/transfers/moves.sav"
if [ -f "$work/transfers/moves.sav" ]; then
    play transfers "$work/transfers" "
1000 click_text $manager
1400 click_text Manager Stats
1800 click_text $manager
2200 click_text Transfers
3000 shot transfers_month
3100 move 112 95
3150 left_down 112 95
3200 left_up 112 95
3600 click_text Year
4400 shot transfers_year
4500 click_text View
4900 click_text England
5700 shot transfers_england
5800 move 748 154
5850 left_down 748 154
5900 left_up 748 154
6700 shot transfers_england_page_2
6800 quit 0
" -load "$work/transfers/moves.sav"
    expect transfers_month 'August 2001'
    expect transfers_month 'to .*'
    expect transfers_year '2001'
    expect transfers_year 'Pg 1/[0-9]+'
    expect transfers_england 'Pg 1/[0-9]+'
    expect transfers_england_page_2 'Pg 2/[0-9]+'
fi

# A renewal as a new manager makes it, in a new game: the player without a held role set to squad rotation, the
# offer's Bonuses and Clauses pages, "Offer" and "Yes"; four presses of "Continue Game" on (to 10 July, where a
# friendly proposal awaiting his answer holds the game), his decision is in the news (news 3000).
if [ -n "${contract_player:-}" ]; then
    mkdir -p "$work/renewal"
    cp "$work/game/auto_setup.cfg" "$work/renewal/"
    renewed=${contract_player%%,*}
    steps="1400 click_text Next Unread"$'\n'
    at=1400
    own_player "$contract_player"
    step renewal_role Action "Offer New Contract"
    step renewal_bonuses "$contract_role_line" Set Bonuses
    step renewal_clauses Clauses
    step renewal_confirmation Basic Offer
    at=$((at + 400))
    steps+="$at click_text Yes"$'\n'
    for day in 1 2 3 4; do
        at=$((at + 3000))
        steps+="$at click_text Continue Game"$'\n'
    done
    # His news, filtered by the player's name.
    at=$((at + 400))
    steps+="$at click_text $manager"$'\n'"$((at + 400)) click_text News"$'\n'
    at=$((at + 800))
    steps+="$at move 580 234"$'\n'"$((at + 50)) left_down 580 234"$'\n'"$((at + 100)) left_up 580 234"$'\n'
    at=$((at + 100))
    type "$renewed"
    at=$((at + 800))
    steps+="$at shot renewal_decision"$'\n'"$((at + 400)) quit 0"$'\n'
    fresh=1 play renewal "$work/renewal" "$steps"
    expect renewal_role 'Squad Status'
    expect renewal_bonuses 'Offer player the following bonuses:-'
    expect renewal_clauses 'Offer player the following clauses:-'
    expect renewal_confirmation 'Offer contract to .* \?'
    expect renewal_decision ".*$renewed.*(deal|contract|offer)"
fi

# press_game <seed> <days>: a game of the seed played unattended for the days, kept for what the season game holds
# none of (a transfer request, a kind of the press's stories); names its folder, save and the manager's club (empty
# if it was not made). A second call for the same game reuses its save. (Seed 54's day 92 is the Intertoto place
# game's, saved on its way in its folder.)
mkdir -p "$work/press_pages"
press_game() {
    press_folder="$work/press_$1"
    [ "$1" = 54 ] && [ "$2" = 92 ] && press_folder=$work/place
    press_save="$press_folder/press.sav"
    press_club=""
    mkdir -p "$press_folder"
    cp "$work/game/auto_setup.cfg" "$press_folder/"
    [ -f "$press_save" ] || days "press_$1_days" "$press_folder" -seed "$1" -days "$2" -finalsave "$press_save"
    [ -f "$press_save" ] || return 1
    TACTIVO_SHOT_DIR="$work/press_pages" seed=$1 try "press_$1_club" "$press_folder" "
1000 shot press_club
1100 quit 0
" -load "$press_save"
    press_club=$(sed -n 's/ Squad$//p' "$work/press_pages/press_club.txt" 2>/dev/null | head -1)
    [ -n "$press_club" ]
}

# A player's transfer request (news 3007), found through the news filter: its "Respond" dialog answered "No"
# (turned down), and in a second run "Yes" (granted). The season game seven weeks in is looked at first; a season
# whose club has no request there is played by the game of seed 54 (its manager runs Liverpool) to 4 October, where
# Magee asks to move. (Since Portugal's clubs start a place below their non-EU limits, no player of seed 1234's
# Plymouth asks to move by then, nor of seed 20's Huddersfield, not Arsenal now; once the affiliated pairs and the
# Spanish clubs started with room in their squads, no player of seed 1234's Mansfield asked to move by 4 October.)
# Without a request in either the steps are said so and skipped.
# request_steps <answer>: the news filtered to the requests, the item's dialog and the answer.
request_steps() {
    steps="1000 move 580 234"$'\n'"1050 left_down 580 234"$'\n'"1100 left_up 580 234"$'\n'
    at=1100
    type "requests move"
    at=$((at + 800))
    steps+="$at shot transfer_request_news"$'\n'
    step transfer_request_dialog Respond
    step "transfer_request_$1" "$1"
    at=$((at + 400))
    steps+="$at quit 0"$'\n'
}
request_seed=""
if [ -f "$work/season/season.sav" ]; then
    request_steps No
    try request_no "$work/season" "$steps" -load "$work/season/season.sav"
    if grep -qx 'Respond' "$out/transfer_request_news.txt" 2>/dev/null; then
        request_seed=1234 request_folder=$work/season request_save=$work/season/season.sav
    fi
fi
if [ -z "$request_seed" ] && press_game 54 92; then
    request_steps No
    seed=54 try request_no "$press_folder" "$steps" -load "$press_save"
    if grep -qx 'Respond' "$out/transfer_request_news.txt" 2>/dev/null; then
        request_seed=54 request_folder=$press_folder request_save=$press_save
    fi
fi
if [ -n "$request_seed" ]; then
    request_steps No
    seed=$request_seed play request_no "$request_folder" "$steps" -load "$request_save"
    request_steps Yes
    seed=$request_seed play request_yes "$request_folder" "$steps" -load "$request_save"
    expect transfer_request_dialog 'Put .* on the transfer list at his own request \?'
    expect transfer_request_No 'The request has been turned down\.'
    expect transfer_request_Yes 'The request has been granted\.'
else
    echo "screen tour: neither the season game's club nor seed 54's had a transfer request to answer (steps skipped)"
fi

# The press's stories about the manager's club awaiting his answer, each found through the news filter by the
# words of its kind: a form story about one of his players and a story about his club (the supporters' or the
# board's words) in the season game (the morning after the FA Cup's qualifying round was drawn), and a praise
# story. Its "Respond" opens "Select Media Response" on "No Comment"; Cancel leaves the news offering "Respond"; in
# a second run an answer is clicked (the highlight moves to it) and Ok carries it out: the news then offers no
# "Respond" and the story ends with his answer. A kind no game holds a waiting story of is said so and skipped.
if [ -f "$work/season/draw.sav" ]; then
    # press_filter <text>: the news filtered by the text.
    press_filter() {
        steps="1000 move 580 234"$'\n'"1050 left_down 580 234"$'\n'"1100 left_up 580 234"$'\n'
        at=1100
        type "$1"
        at=$((at + 800))
    }
    # press_story <kind> <folder> <save> <filter words...>: the first filter whose story awaits his answer in the
    # saved game, answered (the game of the seed `seed` names, or 1234); fails when no filter finds one. When
    # `press_answers` names an answer, only a story whose response screen offers it is of the kind (a filter's
    # words may also stand in a story of another kind).
    press_story() {
        local kind=$1 folder=$2 save=$3 words answer=""
        shift 3
        for words in "$@"; do
            press_filter "$words"
            steps+="$at shot press_look"$'\n'
            step press_look_screen Respond
            step press_look_cancelled Cancel
            at=$((at + 400))
            steps+="$at quit 0"$'\n'
            rm -f "$work/press_pages"/press_look*.txt
            TACTIVO_SHOT_DIR="$work/press_pages" try press_look "$folder" "$steps" -load "$save"
            grep -qx 'Select Media Response' "$work/press_pages/press_look_screen.txt" 2>/dev/null || continue
            [ -z "${press_answers:-}" ] || grep -qxF -- "$press_answers" "$work/press_pages/press_look_screen.txt" || continue
            grep -qx 'Respond' "$work/press_pages/press_look_cancelled.txt" ||
                { echo "screen tour: Cancel of the $kind's response screen took its Respond away"; failed=1; }
            # The first of the answers, which stand above "No Comment".
            answer=$(grep -x -B2 'No Comment' "$work/press_pages/press_look_screen.txt" | head -1)
            break
        done
        [ -n "$answer" ] || return 1
        press_filter "$words"
        steps+="$at shot media_response_${kind}_news"$'\n'
        step "media_response_$kind" Respond
        step "media_response_${kind}_answer" "$answer"
        step "media_response_${kind}_done" Ok
        at=$((at + 400))
        steps+="$at quit 0"$'\n'
        play "media_response_$kind" "$folder" "$steps" -load "$save"
        expect "media_response_${kind}_news" 'Respond'
        expect "media_response_$kind" 'Select Media Response'
        expect "media_response_$kind" 'No Comment'
        expect "media_response_${kind}_answer" "$answer"
        [ -z "${press_answers:-}" ] || expect "media_response_$kind" "$press_answers"
        if grep -qx 'Respond' "$out/media_response_${kind}_done.txt" 2>/dev/null; then
            echo "screen tour: step media_response_${kind}_done still offers Respond"; failed=1
        fi
    }
    season_game=("$work/season" "$work/season/draw.sav")
    form_words=("past it" "out of favour" "under fire" "Criticism of" "Media attack" "too young" "Media question"
        "Pressure gets to" "complacency" "receives criticism" "Media disappointed")
    # Which stories a game holds is the press's draw: the season game may hold none of a kind. Then the game of
    # seed 59 (its manager runs Leeds), played to 31 December, is asked for both: "Criticism of Ulrich" and "Leeds
    # supporters fury" await his answer. (Since Portugal's clubs start a place below their non-EU limits, seeds 20
    # and 25, which seated him at Arsenal, seat him at Huddersfield and Plymouth, and no story of either kind
    # awaits an answer at 4 October in the games of seeds 19 (Sunderland), 54 (Liverpool) and 107 (Arsenal). Once
    # the affiliated pairs and the Spanish clubs started with room in their squads, seed 71 seated him at Cambridge
    # Utd and seed 107 at Leigh, the games once asked.)
    press_story form_story "${season_game[@]}" "${form_words[@]}" ||
        { press_game 59 180 && seed=59 press_story form_story "$press_folder" "$press_save" "${form_words[@]}"; } ||
        echo "screen tour: steps media_response_form_story left out: no form story awaits the manager's answer"
    press_story club_story "${season_game[@]}" "$squad supporters" "$squad fans" "Unrest reported at $squad" ||
        { press_game 59 180 && seed=59 press_story club_story "$press_folder" "$press_save" \
            "$press_club supporters" "$press_club fans" "Unrest reported at $press_club"; } ||
        echo "screen tour: steps media_response_club_story left out: no club story awaits the manager's answer"
    # praise_filters <club>: the words of the praise stories about a player of the club (the plainest headline,
    # "<player> praised", last: the list shows the first story it finds, which may be another club's).
    praise_filters() { printf '%s\n' "Praise for $1" "helping $1" "starred in $1" "After $1" "$1's" praised; }
    mapfile -t praise_words < <(praise_filters "$squad")
    # (A praise story is answered by building its praise up or playing it down: the plain "praised" also stands
    # in a form story's "... praised the patience of the ... manager".)
    if ! press_answers="Build up praise" press_story praise_story "${season_game[@]}" "${praise_words[@]}"; then
        # The manager's own players are seldom praised (only a player of some standing, in good form over his
        # matches): the game of seed 134 (its manager runs Man Utd), played unattended to 30 October, holds one
        # ("Kavanagh praised", 26 September). (Since Portugal's clubs start a place below their non-EU limits,
        # seed 248 seats him at Leigh; no story praises a player of his own club among the news of the games of
        # seed 134 at 180, 240 and 300 days, of Arsenal's (seed 107) at 180 and 240, Liverpool's (54, 106),
        # Chelsea's (55), Newcastle's (92), Leeds' (59, 68) or Sunderland's (19), 180 or 240 days long, while
        # other clubs' players are praised in them. Once the affiliated pairs and the Spanish clubs started with
        # room in their squads, seed 23 seated him at Exeter, whose players no story praised by 1 November nor by
        # 20 January.)
        mkdir -p "$work/praise"
        cp "$work/game/auto_setup.cfg" "$work/praise/"
        days praise_days "$work/praise" -seed 134 -days 120 -finalsave "$work/praise/praise.sav"
        praise_club=""
        if [ -f "$work/praise/praise.sav" ]; then
            TACTIVO_SHOT_DIR="$work/press_pages" seed=134 try praise_club "$work/praise" "
1000 shot praise_club
1100 quit 0
" -load "$work/praise/praise.sav"
            praise_club=$(sed -n 's/ Squad$//p' "$work/press_pages/praise_club.txt" 2>/dev/null | head -1)
        fi
        mapfile -t praise_words < <(praise_filters "$praise_club")
        [ -n "$praise_club" ] && seed=134 press_answers="Build up praise" press_story praise_story "$work/praise" "$work/praise/praise.sav" "${praise_words[@]}" ||
            echo "screen tour: steps media_response_praise_story left out: no praise story awaits the manager's answer"
    fi
fi

# A player of the month award in the manager's news (the season game's August and September awards decided),
# found through the news filter.
if [ -f "$work/season/draw.sav" ]; then
    steps="1000 move 580 234"$'\n'"1050 left_down 580 234"$'\n'"1100 left_up 580 234"$'\n'
    at=1100
    type "Player of the Month"
    at=$((at + 800))
    steps+="$at shot player_of_the_month_news"$'\n'"$((at + 100)) quit 0"$'\n'
    play player_of_the_month "$work/season" "$steps" -load "$work/season/draw.sav"
    # The award's sentence names the competition first, so a long name wraps it after "Player" or "of".
    expect player_of_the_month_news '((.*Player of| *of) )?the Month award for the month of [A-Z][a-z]+\.'
fi

# A player's market, in a new game: the status dialog changes his asking price ("+"), his squad status and lists
# him; he is taken off the list again ("Yes"), then released on a free ("Yes", the compensation named); two days
# on the world's transfers show him released, and the free agent is offered a two-week trial, which he accepts.
if [ -n "${contract_player:-}" ]; then
    mkdir -p "$work/market"
    cp "$work/game/auto_setup.cfg" "$work/market/"
    # His full name, as the transfers list shows it, from his profile's title ("4. Benjamin Lewis (Plymouth
    # Reserves)").
    steps="1400 click_text Next Unread"$'\n'
    at=1400
    own_player "$contract_player"
    step market_profile
    quit_after 100
    try market_name "$work/market" "$steps"
    released=$(LC_ALL=C sed -n '1s/^[0-9]*\. \(.*\) (.*)$/\1/p' "$out/market_profile.txt")
    # A long club name wraps the title after his name: its first two lines then hold it.
    [ -n "$released" ] ||
        released=$(LC_ALL=C sed -n '1{N;s/\n/ /;s/^[0-9]*\. \(.*\) (.*)$/\1/p;}' "$out/market_profile.txt")
    # A player the club does not need may be listed already (his Action menu offers to remove him from the
    # list): the status dialog then opens with "This player is transfer listed" marked, and a click would take
    # the mark off again.
    listing=("This player is transfer listed")
    grep -qx 'Remove From Transfer List' "$out/market_profile.txt" && listing=()
    rm -f "$out/market_profile.png" "$out/market_profile.txt"
    if [ -z "$released" ]; then
        echo "screen tour: the market run found no full name for $contract_player"; failed=1
    else
        steps="1400 click_text Next Unread"$'\n'
        at=1400
        own_player "$contract_player"
        step market_status Action "Set Transfer Status" "+" \
            "This player is used in a squad rotation system" "${listing[@]}"
        step market_listed Set Transfer
        step market_unlist Action "Remove From Transfer List"
        step market_unlisted Yes Transfer
        step market_release Action "Release On A Free"
        at=$((at + 400))
        steps+="$at click_text Yes"$'\n'
        for day in 1 2; do
            at=$((at + 3000))
            steps+="$at click_text Continue Game"$'\n'
        done
        step market_released "$manager" "Manager Stats" "$manager" Transfers
        step market_trial "$released" Action "Offer Trial"
        step market_trial_confirm Offer
        at=$((at + 400))
        steps+="$at click_text Yes"$'\n'
        # Two continues on (the game then holds for unread news or, on 10 July, for a friendly proposal awaiting
        # the manager's answer) the trial's answer has come. His news is opened from the bar's button of his name,
        # pressed by its place: the news page the game holds on may show an item naming him as a link to his
        # profile, which a click by his name would take.
        for day in 1 2; do
            at=$((at + 3000))
            steps+="$at click_text Continue Game"$'\n'
        done
        at=$((at + 400))
        steps+="$at move 45 165"$'\n'"$((at + 50)) left_down 45 165"$'\n'"$((at + 100)) left_up 45 165"$'\n'
        steps+="$((at + 400)) click_text News"$'\n'
        at=$((at + 800))
        steps+="$at move 580 234"$'\n'"$((at + 50)) left_down 580 234"$'\n'"$((at + 100)) left_up 580 234"$'\n'
        at=$((at + 100))
        type "${released##* }"
        at=$((at + 800))
        steps+="$at shot market_trial_news"$'\n'"$((at + 400)) quit 0"$'\n'
        play market "$work/market" "$steps"
        expect market_status 'Set Staff Transfer Status'
        expect market_listed 'Transfer listed by club'
        expect market_unlist 'Remove .* From List\?'
        expect market_release 'Release .*\?'
        expect market_released 'Released'
        expect market_released "$released"
        expect market_trial 'Trial Period'
        expect market_trial_confirm 'Offer a 2 week trial to .* \?'
        # The free agent's answer to the trial depends on the game's draws: a game in which no answer has come by
        # the fourth day keeps the page and says so, as the other steps that wait on the game's own choices do.
        if ! grep -qxE -- '.* has accepted the offer of a trial with .*' "$out/market_trial_news.txt" 2>/dev/null; then
            echo "screen tour: step market_trial_news left out: no answer to the trial offer by the fourth day in this game"
        fi
        if grep -qx 'Transfer listed by club' "$out/market_unlisted.txt" 2>/dev/null; then
            echo "screen tour: step market_unlisted still shows him listed"; failed=1
        fi
    fi
fi

# A scout of the manager's club, named on the club's info page, dismissed from his profile's Action menu
# ("Terminate Contract", "Yes"): he is a free agent and gone from the club's staff.
scout=$(grep -a -x -B1 'Scout' "$out/club_info.txt" 2>/dev/null | head -1)
if [ -z "$scout" ]; then
    echo "screen tour: step club_info names no scout"; failed=1
else
    mkdir -p "$work/terminate"
    cp "$work/game/auto_setup.cfg" "$work/terminate/"
    steps="1400 click_text Next Unread"$'\n'
    at=1400
    step terminate_dialog "$manager" "$squad Squad" "Finances & Info" "$scout" Action "Terminate Contract"
    step terminate_done Yes
    step terminate_staff "$manager" "$squad Squad" "Finances & Info"
    at=$((at + 400))
    steps+="$at quit 0"$'\n'
    fresh=1 play terminate "$work/terminate" "$steps"
    expect terminate_dialog "Terminate $scout.* contract \?"
    expect terminate_done 'Approach To Sign'
    if grep -qx -F -- "$scout" "$out/terminate_staff.txt" 2>/dev/null; then
        echo "screen tour: step terminate_staff still lists $scout"; failed=1
    fi
fi

# Each kind of person's profile on each of his tabs: a coach and the physio of the manager's club from its info
# page, its chairman (not linked there) found by name, with his character shown (the player set-up file's "ARSE"
# line reveals every person's traits, so this run reads a data folder of its own holding that file), a computer
# club's player found by name, and the second leading player of the squad from his link in a news item (the
# physio's report asked on him; his full name is read from his profile's title in the comparison, "11. Luke Cross
# (Plymouth)"). (The report on the first, David Allen, broke his name over two of its lines, so that no one text
# held the link, once the affiliated pairs and the Spanish clubs started with room in their squads and seed 1234's
# manager ran Mansfield, whose physio's short name fitted the first name on the report's first line; since
# Portugal's clubs start a place below their non-EU limits he runs Plymouth.)
chairman=$(grep -a -x -B1 'Chairman' "$out/club_info.txt" 2>/dev/null | head -1)
coach=$(grep -a -x -B1 'Coach' "$out/club_info.txt" 2>/dev/null | head -1)
physio=$(grep -a -x -B1 'Physio' "$out/club_info.txt" 2>/dev/null | head -1)
news_player=$(LC_ALL=C sed -n '1s/^\([0-9]*\. \)\{0,1\}\(.*\) (.*)$/\2/p' "$out/compare_second.txt" 2>/dev/null)
if [ -z "$chairman" ] || [ -z "$coach" ] || [ -z "$physio" ] || [ -z "$news_player" ] || [ -z "${second_player:-}" ]; then
    echo "screen tour: steps club_info and compare_second name no chairman, coach, physio or second leading player"; failed=1
else
    mkdir -p "$work/people/data"
    cp "$work/game/auto_setup.cfg" "$work/people/"
    for file in "$build/game/data"/*; do ln -s "$file" "$work/people/data/"; done
    printf '"ARSE" "" "" "" ""\n' > "$work/people/data/player_setup.cfg"
    steps="1400 click_text Next Unread"$'\n'
    at=1400
    step profile_chairman_found Find Player Non-Player
    type "${chairman##* }"
    step profile_chairman "${chairman##* }, ${chairman% *}"
    step profile_coach "$manager" "$squad Squad" "Finances & Info" "$coach"
    step profile_coach_contract Contract
    step profile_coach_transfer Transfer
    step profile_coach_history History
    step profile_physio "$manager" "$squad Squad" "Finances & Info" "$physio"
    step profile_physio_contract Contract
    step profile_physio_transfer Transfer
    step profile_physio_history History
    step profile_other_found Find Player
    type Smith
    step profile_other_player "Smith, *"
    step profile_other_injuries "Injuries & Bans"
    step profile_other_contract Contract
    step profile_other_transfer Transfer
    step profile_other_history History
    # "Scout Player" from his Action menu: the scouts' question (answered "No"), or why they cannot.
    step profile_scout_player Action "Scout Player"
    at=$((at + 400))
    steps+="$at click_text No"$'\n'
    own_player "$second_player*"
    for click in Action "Request Physio Report" Confirm "$manager" News; do
        at=$((at + 400))
        steps+="$at click_text $click"$'\n'
    done
    step profile_news_item
    step profile_news_link "$news_player"
    at=$((at + 400))
    steps+="$at quit 0"$'\n'
    fresh=1 ZEV_DATA="$work/people/data" play people "$work/people" "$steps"
    expect profile_chairman ' *Interference'
    expect profile_chairman ' *Patience'
    expect profile_coach ' *Coaching Outfield Players'
    expect profile_coach ' *Coaching Style'
    expect profile_coach ' *Preferred Style'
    expect profile_coach_contract ' *Wages'
    expect profile_coach_transfer ' *Availability'
    expect profile_coach_history ' *Achievements'
    expect profile_physio ' *Physiotherapy'
    expect profile_physio_contract ' *Wages'
    expect profile_physio_transfer ' *Availability'
    expect profile_physio_history ' *Achievements'
    expect profile_other_player ' *Preferred Foot'
    expect profile_other_injuries ' *Injury'
    expect profile_other_contract ' *Wages'
    expect profile_other_transfer ' *Availability'
    expect profile_other_history ' *(Playing Career|Achievements)'
    expect profile_chairman ' *Chairman'
    expect profile_scout_player 'Have .* (assessed by your scouts|watched when your scouts become available) \?'
    expect profile_news_item ".*$news_player.*"
    expect profile_news_link "([0-9]*\\. )?$news_player \\($squad\\)"
    expect profile_news_link 'Born .*'
fi

# The hall of fame once the tour's games have saved: the human managers' entries of the year and of England's
# season, written out as text; then, from another folder whose hall of fame is empty, the tour's merged in.
hall_first_row() {  # hall_first_row <step> <filled|empty>: whether the table's first place holds a manager
    local row
    row=$(grep -A1 -x '1st' "$out/$1.txt" | sed -n 2p)
    if [ "$2" = filled ] && { [ -z "$row" ] || [ "$row" = '------' ]; }; then
        echo "screen tour: step $1 shows no manager in first place"; failed=1
    elif [ "$2" = empty ] && [ "$row" != '------' ]; then
        echo "screen tour: step $1 shows a manager in first place"; failed=1
    fi
}
mkdir -p "$work/hall" "$work/hall_merge"
touch "$work/hall/.before_save"
cp "$work/hall_of_fame.bin" "$work/hall_merge/tour_hall.bin" || { echo "screen tour: the tour's games wrote no hall of fame"; failed=1; }
play hall "$work/hall" "
2000 click_text Hall Of Fame
2500 shot hall_of_fame_year
2700 click_text View
2900 move 180 181
2950 move 182 181
3100 move 250 192
3200 move 308 332
3300 left_down 308 332
3350 left_up 308 332
3800 shot hall_of_fame_england
3900 click_text File
4100 click_text Save As Text
4600 shot hall_of_fame_save_as_text
4700 click_text Ok
5200 quit 0
"
expect hall_of_fame_year 'January - December'
hall_first_row hall_of_fame_year filled
expect hall_of_fame_england 'English League'
hall_first_row hall_of_fame_england filled
expect hall_of_fame_save_as_text 'Save Hall Of Fame'
# The text goes to the folder the file selector showed (it keeps the last folder used).
saved_in=$(grep -A1 -x 'Directory :' "$out/hall_of_fame_save_as_text.txt" | sed -n 2p)
if [ -z "$(find "${saved_in:-$work/hall}" -maxdepth 1 -name hall_of_fame.txt -newer "$work/hall/.before_save" 2>/dev/null)" ] ||
    ! grep -q '^1st,' "${saved_in:-$work/hall}/hall_of_fame.txt"; then
    echo "screen tour: Save As Text wrote no table"; failed=1
fi
ZEV_PREFS="$work/hall_merge" play hall_merge "$work/hall_merge" "
2000 click_text Hall Of Fame
2500 shot hall_of_fame_before_merge
2700 click_text File
2900 click_text Merge In
3400 shot hall_of_fame_merge_in
3500 click_text tour_hall
3800 click_text Ok
4400 shot hall_of_fame_merged
5000 quit 0
"
hall_first_row hall_of_fame_before_merge empty
expect hall_of_fame_merge_in 'Merge Hall Of Fame'
expect hall_of_fame_merged 'January - December'
hall_first_row hall_of_fame_merged filled

# The appeal against a ban: a game of Ireland, whose body starts a sent-off player's ban a fortnight after the
# match, so the ban's news offers "Appeal" to his manager until then. The game is played from 10 August ten days
# at a time (to 8 December) until one of the manager's ban items offers it; the item is opened, "Appeal" opens the
# pop-up and "Yes" lodges the appeal, which the item then tells.
mkdir -p "$work/appeal" "$work/appeal_pages"
printf 'FOREGROUND_LEAGUES = IRL\nON_HOLIDAY = NO\nENABLE_COMPUTER_BIDS = NO\n' > "$work/appeal/auto_setup.cfg"
ban_item=""
for appeal_seed in 22 1 4 1234 7; do
    rm -f "$work/appeal/appeal.sav"
    days appeal_days "$work/appeal" -seed $appeal_seed -days 40 -finalsave "$work/appeal/appeal.sav"
    [ -f "$work/appeal/appeal.sav" ] || break
    for look in $(seq 0 12); do
        [ $look -eq 0 ] || advance appeal_more_days "$work/appeal" "$work/appeal/appeal.sav" 10 $appeal_seed || break
        TACTIVO_SHOT_DIR="$work/appeal_pages" seed=$appeal_seed try appeal_news "$work/appeal" "
1000 shot news
1100 quit 0
" -load "$work/appeal/appeal.sav"
        # The newest item of each banned player: opened, a ban he may still appeal against offers "Appeal".
        while IFS= read -r headline; do
            rm -f "$work/appeal_pages/item.txt"
            TACTIVO_SHOT_DIR="$work/appeal_pages" seed=$appeal_seed try appeal_item "$work/appeal" "
1000 click_text $headline
1800 shot item
1900 quit 0
" -load "$work/appeal/appeal.sav"
            if grep -qx 'Appeal' "$work/appeal_pages/item.txt" 2>/dev/null; then
                ban_item=$headline
                break 3
            fi
        done < <(grep -a -x -E '.* banned for .*' "$work/appeal_pages/news.txt" 2>/dev/null | awk '!seen[$0]++')
    done
done
if [ -z "$ban_item" ]; then
    echo "screen tour: step appeal_dialog found no ban item offering an appeal from 10 August to 8 December 2001" \
         "(seeds 22, 1, 4, 1234 and 7)"
    failed=1
else
    seed=$appeal_seed play appeal "$work/appeal" "
1000 click_text $ban_item
1800 shot appeal_news
1900 click_text Appeal
2700 shot appeal_dialog
2800 click_text Yes
3600 shot appeal_lodged
3700 quit 0
" -load "$work/appeal/appeal.sav"
    expect appeal_news 'Appeal'
    expect appeal_dialog 'Appeal against the .*ban that has been placed on .*'
    expect appeal_lodged 'You have appealed against this decision, the Football Association'
fi

# A new game whose manager takes England's post at the start: "Start New Game", the leagues as offered, his
# name typed, his nationality as offered, and the "ENG" of the first club's row (England's national side),
# taken with "Yes" and "Finish". The first run reads his squads: the first player of the senior squad and the
# first five of the under-21 squad (names without a mark, which click as shown).
mkdir -p "$work/national"
steps="1200 click_text Start New Game"$'\n'"2100 click_text Next"$'\n'
# The name page is given two seconds to open: on a loaded machine the first key pressed sooner is lost.
at=4100
type Alex
type Ferris
national_start=$steps
at=$((at + 600)); national_start+="$at click_text Next"$'\n'
at=$((at + 1000)); national_start+="$at click_text Next"$'\n'
at=$((at + 1000)); national_start+="$at click_text ENG"$'\n'
at=$((at + 800)); national_start+="$at shot national_take_control"$'\n'
at=$((at + 200)); national_start+="$at click_text Yes"$'\n'
at=$((at + 1000)); national_start+="$at click_text Finish"$'\n'
national_at=$((at + 10000))
steps=$national_start
at=$national_at
step national_senior_squad "Alex Ferris" "England Squad"
step national_under_21_squad "Alex Ferris" "England U21 Squad"
play national_squads "$work/national" "$steps$((at + 400)) quit 0"$'\n'
expect national_take_control 'Take control of England \?'
expect national_senior_squad '[0-9]+ players selected.*'
first_player() { grep -xE "[A-Z][^,]*, [A-Z]" "$out/$1.txt" | sed -n "${2}p"; }
senior_player=$(first_player national_senior_squad 1)
youth_players=()
for k in 1 2 3 4 5; do youth_players+=("$(first_player national_under_21_squad $k)"); done
senior_count=$(sed -n 's/^\([0-9]*\) players selected.*/\1/p' "$out/national_senior_squad.txt" | head -1)
if [ -z "$senior_player" ] || [ -z "${youth_players[4]}" ] || [ -z "$senior_count" ]; then
    echo "screen tour: the national squads name no players"
    failed=1
else
    # The squad pop-ups from a player's Action menu: a senior player's removal asked and answered "No"; under-21
    # players moved up to the senior squad ("Yes") until it holds its 26, then one more refused ("Ok"). The first
    # selection holds 22 or 23 (22 before the affiliated pairs and the Spanish clubs started with room in their
    # squads; since, 23 in the games of seeds 1 to 30 but seed 22's, and on 46, 120 and 250 days into seed 1234's),
    # so that up to four are moved up before the refusal.
    steps=$national_start
    at=$national_at
    step national_remove "Alex Ferris" "England Squad" "$senior_player" Action "Remove From England Squad"
    step national_remove_no No
    moves=$((26 - senior_count))
    for ((k = 0; k < moves && k < 4; k++)); do
        step "national_move_$k" "Alex Ferris" "England U21 Squad" "${youth_players[k]}" Action "Move To England Squad"
        step "national_moved_$k" Yes
    done
    if [ $moves -ge 0 ] && [ $moves -le 4 ]; then
        step national_refused "Alex Ferris" "England U21 Squad" "${youth_players[moves]}" Action "Move To England Squad"
        step national_refused_ok Ok
    fi
    play national_pop_ups "$work/national" "$steps$((at + 400)) quit 0"$'\n'
    expect national_remove 'Remove Player From Main Squad'
    expect national_remove 'Remove .* from main squad \?'
    [ $moves -ge 1 ] && expect national_move_0 'Move Player To Main Squad'
    [ $moves -ge 1 ] && expect national_move_0 'Move .* from under 21 squad to main squad \?'
    if [ $moves -ge 0 ] && [ $moves -le 4 ]; then
        expect national_refused 'Could Not Add Player To Squad'
        expect national_refused 'Only 26 players are allowed to be selected in the England squad\.'
    else
        echo "screen tour: England's squad holds $senior_count players: the refusal at 26 is left out"
    fi
    # Played on unattended (every rule checked) to the request to pick the squad of England's first match
    # (news 30, a fortnight before it), opened from its row (an older unread item, a friendly's answer, may be the
    # one on show); its Respond opens the squad's confirmation, answered "Yes".
    rm -f "$work/national"/*.sav
    play national_days "$work/national" "$national_start" -days 46 -check \
        -finalsave "$work/national/request.sav"
    # The request is opened from its row unless it is already the item on show: the row of the item on show is
    # drawn selected and takes no click.
    mkdir -p "$work/national_pages"
    TACTIVO_SHOT_DIR="$work/national_pages" try national_look "$work/national" "
1000 shot national_look
1100 quit 0
" -load "$work/national/request.sav"
    open_request="1100 click_text England squad to be decided"
    if LC_ALL=C grep -a -x -A1 -F 'Next Unread' "$work/national_pages/national_look.txt" 2>/dev/null | tail -1 |
        LC_ALL=C grep -a -qxF 'England squad to be decided'; then
        open_request=""
    fi
    play national_request "$work/national" "
1000 shot national_request_news
$open_request
1200 click_text Respond
2000 shot national_confirm
2200 click_text Yes
3000 shot national_confirmed
3400 quit 0
" -load "$work/national/request.sav"
    expect national_request_news 'England squad to be decided'
    expect national_confirm 'Confirm Squad Selection|Squad Invalid'
fi

# The world player's vote of 2002 cast by England's manager (the invitation, the shortlist in both modes, the vote,
# the 6 June decision and the award's page from its news).
"$(dirname "$0")/award_vote_walk.sh" "$build" "$out" || { echo "screen tour: the award vote walk failed"; failed=1; }

# A player's demand for a better contract (news 3010) answered as a new manager answers it: an England game played
# unattended 23 weeks (then, if need be, to 36 weeks), every rule checked, to a day whose news holds "... wants new
# contract" (a rare item: a 1-in-8 draw on the player's visit day, at whichever club the draw falls), looked for in
# the games of a few seeds as the appeal's ban item is; the item opened through his news filter, its "Offer
# Contract" opens the role screen, a squad rotation role "Set", the offer's Bonuses, Clauses and Basic pages,
# "Offer", "Yes"; the game saved from the menu bar ("Save Game", its offered name) and a week played on unattended:
# his decision (news 3000) is in the news.
mkdir -p "$work/demand" "$work/demand_pages"
printf 'FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = NO\nENABLE_COMPUTER_BIDS = YES\n' > "$work/demand/auto_setup.cfg"
# demand_news_for <words> <step>: his news filtered by the words (the filter's box at its heading).
demand_news_for() {
    step "${2}_open" "$demand_manager" News
    steps+="$((at + 400)) move 580 234"$'\n'"$((at + 450)) left_down 580 234"$'\n'"$((at + 500)) left_up 580 234"$'\n'
    at=$((at + 500))
    type "$1"
    at=$((at + 800))
    steps+="$at shot $2"$'\n'
}
demand_seed=""
for try_seed in 13 2 3; do
    for demand_span in 161 89; do
        if [ $demand_span -eq 161 ]; then
            rm -f "$work/demand/demand.sav"
            days demand_days "$work/demand" -seed $try_seed -days 161 -finalsave "$work/demand/demand.sav"
        else
            advance demand_more_days "$work/demand" "$work/demand/demand.sav" $demand_span $try_seed
        fi
        [ -f "$work/demand/demand.sav" ] || break
        # (The manager's name, from the news page the loaded game opens on; then his news filtered.)
        rm -f "$work/demand_pages/look.txt" "$work/demand_pages/news.txt"
        TACTIVO_SHOT_DIR="$work/demand_pages" seed=$try_seed try demand_look "$work/demand" "
1000 shot look
1100 quit 0
" -load "$work/demand/demand.sav"
        demand_manager=$(sed -n 's/ News$//p' "$work/demand_pages/look.txt" 2>/dev/null | head -1)
        [ -n "$demand_manager" ] || continue
        steps=
        at=600
        demand_news_for "wants new contract" news
        steps+="$((at + 400)) quit 0"$'\n'
        TACTIVO_SHOT_DIR="$work/demand_pages" seed=$try_seed try demand_search "$work/demand" "$steps" -load "$work/demand/demand.sav"
        if grep -a -q -x -E '.* wants new contract' "$work/demand_pages/news.txt" 2>/dev/null; then
            demand_seed=$try_seed
            break 2
        fi
    done
done
if [ -z "$demand_seed" ]; then
    echo "screen tour: steps demand_* left out: no player asked for a new contract in the games tried" \
         "(seeds 13, 2 and 3, to 161 and 250 days)"
else
    steps=
    at=600
    demand_news_for "wants new contract" demand_news
    step demand_role "Offer Contract"
    step demand_offer "This player is used in a squad rotation system" Set
    step demand_bonuses Bonuses
    step demand_clauses Clauses
    step demand_confirmation Basic Offer
    step demand_offered Yes
    # (Saved as offered.sav: the offered name rubbed out, the new one typed.)
    at=$((at + 400)); steps+="$at click_text Game Options"$'\n'
    at=$((at + 500)); steps+="$at click_text Save Game"$'\n'
    for i in $(seq 1 24); do at=$((at + 30)); steps+="$at key 8"$'\n'; done
    type offered
    at=$((at + 800)); steps+="$at click_text Ok"$'\n'
    at=$((at + 1500)); steps+="$at quit 0"$'\n'
    seed=$demand_seed play demand "$work/demand" "$steps" -load "$work/demand/demand.sav"
    demand_headline=$(grep -a -x -m1 -E '.* wants new contract' "$out/demand_news.txt" 2>/dev/null)
    demanded=${demand_headline% wants new contract}
    expect demand_news '.* wants new contract'
    expect demand_news 'Offer Contract'
    expect demand_role 'Set Role At Club'
    expect demand_offer 'Weekly Wage'
    expect demand_bonuses 'Offer player the following bonuses:-'
    expect demand_clauses 'Offer player the following clauses:-'
    expect demand_confirmation 'Offer contract to .* \?'
    demand_save=$(find "$work" -name 'offered.sav' -newer "$work/demand.script" 2>/dev/null | head -1)
    if [ -z "$demand_save" ] || [ -z "$demanded" ]; then
        echo "screen tour: step demand_decision left out: no demand answered or the game not saved"
        failed=1
    else
        [ "$demand_save" = "$work/demand/offered.sav" ] || mv -f "$demand_save" "$work/demand/offered.sav"
        advance demand_week "$work/demand" "$work/demand/offered.sav" 7 $demand_seed
        steps=
        at=600
        demand_news_for "$demanded" demand_decision
        steps+="$((at + 400)) quit 0"$'\n'
        seed=$demand_seed play demand_after "$work/demand" "$steps" -load "$work/demand/offered.sav"
        expect demand_decision ".*$demanded.*(deal|contract|offer).*"
    fi
fi

# The manager's match day: the day's fixture list, his club screen and the team selection check.
"$(dirname "$0")/watched_match.sh" "$build" "$out" || { echo "screen tour: the match day's screens failed"; failed=1; }

if [ $failed -eq 0 ]; then echo "screen tour: every screen opened; pages in $out"; fi
exit $failed
