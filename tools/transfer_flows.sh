#!/usr/bin/env bash
# The transfer market as a manager uses it, played headless in an England game with one manager at the screen (not
# on holiday) and the computer clubs bidding: each flow is a script of clicks on a saved game seven weeks in, ends
# with "Save Game", and the saved game then plays on unattended (a day, or the days the flow waits for the
# computer's answers) with every rule of the game checked (-check); a flow's next part loads that game. The flows:
# list (the world's transfers), market (status, listing, release, trial), loan (borrowing, a loan sent back),
# lending (a loan offer accepted, the player recalled), selling (a bid answered four ways), buying (a bid, the
# contract, the confirmation, the signing), bargain (a bid with its terms stepped, the selling club's own terms
# answered with "Negotiated Bid", then the contract to the signing), rival (a second manager at this PC bids for a
# player of the first; his bid withdrawn, then changed, while the first has it open), regulations (the news of the new transfer regulations and their screen,
# in a game of its own). Each page is left as a PNG and an object list.
#   tools/transfer_flows.sh <build folder> [output folder]     (default: <build folder>/artefacts/transfer_flows)
# FLOWS names the flows to play (default: all of them); FLOWS_BASE a saved game of the seven weeks made before
# with the same seed (FLOWS_SEED, default 8), to start from without playing them again; FLOWS_KEEP keeps the
# work folder; FLOWS_CUTS the steps the bargain flow takes off the player's value first (default 8: low enough for the
# selling club's own terms, not so low that it rejects the bid). A computer club accepts a bid worth more than about
# 85 % of its own price for the player and rejects one worth 75 % or less: its terms come only between, a window that
# the fee's steps can pass over. A bid the club accepts as it stands is made again a step lower, one it rejects a step
# higher, until its terms come (since a human manager's start draws his club's plan up again and takes his squad off
# the team sheets, Dagenham's price at seed 8 is a little lower and they accept eight steps down, answering nine
# steps down with terms of their own).
# FLOWS_LENDER the Conference club the loan, buying and bargain flows deal with (default Dagenham, whose Richard
# Tomlinson, worth 12,000, draws terms of 8,000 for the bargain bid of 6,000. With the whole professional staffs
# Stevenage's one player it does not need is worth 14,000, and it turns the loan down and answers any bargain bid
# without terms of its own; since Portugal's clubs start below their non-EU limits seed 1234 seats the manager at
# Plymouth, and Telford, taken before, accept his bargain bid for Adam Howell, worth 6,000, at 3,000 and reject it at
# 2,000, as Yeovil, Hereford, Woking, Doncaster and Nuneaton accept theirs four steps down). Since the league clubs
# start with 22-36 players and the market is busier, seed 5 is the one of 1-5 and 1234 at which Dagenham answer the
# bargain bid with terms of their own and a bought player's club accepts the buying flow's bid. Since the lower
# divisions' wages Dagenham accept a bid five steps down at seeds 1-9; at seed 8 they answer eight steps down with
# terms of their own, six or ten steps down without them.
# The lending flow needs a computer club's own choice (a loan offer for a listed player): it says so when the game
# made none in the weeks it waits, and leaves its later steps out; the selling flow likewise needs a computer
# club's bid waiting for his answer.
set -u
source "$(dirname "$0")/walk_common.sh"
build=$(cd "${1:?usage: transfer_flows.sh <build folder> [output folder]}" && pwd)
walk_begin "transfer flows" "$build" "${2:-$build/artefacts/transfer_flows}" "${FLOWS_KEEP:-}"
rm -f "$out"/*.png "$out"/*.txt
seed=${FLOWS_SEED:-8}

# try <run> <folder> <script> [switches]: one run of the game in the folder with the script; answers its exit code.
try() { walk_try "$@"; }

# play <run> <folder> <script> [switches]: the same, its error reports and the shots it could not take failing the
# flows (the answers given in passing to whatever holds a day are clicked blind: a missing one is no fault).
play() { walk_reports='^\[Error\]|^\[Script\] shot' walk_play "$@"; }

# days <run> <folder> <switches>: the game played unattended in the folder, every rule checked each day.
days() {
    local run=$1 folder=$2
    shift 2
    walk_days "$run" "$folder" -seed "$seed" "$@" || return 1
    echo "transfer flows: $run: $(tail -1 "$work/$run.out")"
}

# The news of the manager filtered by a word (the filter's box at its heading).
news_for() {
    step "${2}_news_open" "$manager" News
    click_at 580 234
    type "$1"
    at=$((at + 800))
    steps+="$at shot $2"$'\n'
}
# The news read to its end, each item that holds the day answered on the way (a bid for one of his players
# rejected, a transfer request turned down, a press story closed, the squad numbers given out and submitted).
read_news() {
    local round i
    at=$((at + 400)); steps+="$at click_text $manager"$'\n'
    at=$((at + 400)); steps+="$at click_text News"$'\n'
    for round in 1 2 3 4; do
        for i in $(seq 1 60); do at=$((at + 100)); steps+="$at click_text Next Unread"$'\n'; done
        for answer in Respond No Reject Yes Ok Auto Submit Yes; do
            at=$((at + 500)); steps+="$at click_text $answer"$'\n'
        done
    done
}
# Days played on, the news read each morning.
continue_days() {
    local day
    for ((day = 0; day < $1; day++)); do
        read_news
        at=$((at + 400)); steps+="$at click_text Continue Game"$'\n'
        at=$((at + 2500))
    done
}
# The game saved as <name>.sav in the folder of saved games, then the script ends.
save_and_quit() {
    # From his squad's page: a page whose text box holds the keys (the news filter, the transfers list) would take
    # the typed name.
    step "${1}_save" "$manager" "$squad Squad" "Game Options" "Save Game"
    # The offered name (the loaded game's) rubbed out first.
    rub_out 24
    type "$1"
    step "${1}_saved" Ok
    at=$((at + 1500))
    steps+="$at quit 0"$'\n'
}
# checked <flow> [days]: the game its script saved played on (a day, or the days given) unattended with every rule
# checked, and saved over itself: nobody answers the manager's news meanwhile.
checked() {
    local game_file
    game_file=$(saved "$1")
    if [ -z "$game_file" ]; then echo "transfer flows: flow $1 left no saved game"; failed=1; return 1; fi
    days "$1_checked" "$(dirname "$game_file")" -load "$game_file" -days "${2:-1}" -finalsave "$game_file.next" &&
        mv -f "$game_file.next" "$game_file"
}

# Seven weeks of the game, unattended with its rules checked, with the computer clubs bidding.
mkdir -p "$work/game"
printf 'FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = NO\nENABLE_COMPUTER_BIDS = YES\n' > "$work/game/auto_setup.cfg"
if [ -n "${FLOWS_BASE:-}" ]; then
    cp "$FLOWS_BASE" "$work/game/weeks.sav" || exit 2
else
    days weeks "$work/game" -days 47 -finalsave "$work/game/weeks.sav" || exit 1
fi
base="$work/game/weeks.sav"
flows=${FLOWS:-list market loan lending selling buying bargain rival regulations}
plays() { [[ " $flows " == *" $1 "* ]]; }

# Who the manager is and which club he runs, from his news page.
try look "$work/game" "
1000 shot look_news
1100 quit 0
" -load "$base"
manager=$(sed -n 's/ News$//p' "$out/look_news.txt" | head -1)
squad=$(grep -x -A1 -F -- "$manager" "$out/look_news.txt" | sed -n 's/ Squad$//p' | head -1)
if [ -z "$manager" ] || [ -z "$squad" ]; then echo "transfer flows: the saved game names no manager or club"; exit 1; fi
echo "transfer flows: $manager of $squad"

# 1. The world's transfers from the menu bar: this month's moves dearest first, the year view, the England filter
# and its second page.
if plays list; then
steps=
at=600
step list_month "$manager" "Manager Stats" "$manager" Transfers
click_at 112 95
step list_year Year
step list_england View England
click_at 748 154
at=$((at + 600))
steps+="$at shot list_england_page_2"$'\n'
save_and_quit list
play list "$work/game" "$steps" -load "$base"
expect list_month 'August 2001'
# Dearest first: each fee no higher than the one above it.
if ! LC_ALL=C grep -a -x -E $'\xA3[0-9.]+[KM]?' "$out/list_month.txt" | LC_ALL=C awk '
    { v = substr($0, 2); m = 1; if (v ~ /K$/) m = 1000; if (v ~ /M$/) m = 1000000; sub(/[KM]$/, "", v); f = v * m
      if (NR > 1 && f > last) bad = 1; last = f; n++ }
    END { exit (bad || n == 0) }'; then
    echo "transfer flows: step list_month shows no fees or not dearest first"; failed=1
fi
expect list_year '2001'
expect list_year 'Pg 1/[0-9]+'
expect list_england 'Pg 1/[0-9]+'
expect list_england_page_2 'Pg 2/[0-9]+'
checked list
fi

# The manager's squad as its page lists it ("Surname, I", "*" after a leading player), and the players of it that
# no team sheet names (a name whose position is followed by the next name, not by a place on a sheet).
try look_squad "$work/game" "
1000 click_text $manager
1400 click_text $squad Squad
2200 shot look_squad
2300 quit 0
" -load "$base"
# One line a player: "spare" (no sheet names him), "sheet" (a sheet does) or "star" (a leading player), a tab, his name.
LC_ALL=C awk '
    function flush() { if (name != "") print (star ? "star" : seen == 1 ? "spare" : "sheet") "\t" name }
    /^[^ ].*, [A-Z]\*?$/ { flush(); name = $0; star = sub(/\*$/, "", name); seen = 0; next }
    name != "" { seen++; if (seen > 1) { flush(); name = "" } }
    END { flush() }' "$out/look_squad.txt" 2>/dev/null > "$work/squad_kinds"
rm -f "$out/look_squad.png" "$out/look_squad.txt" "$out/look_news.png" "$out/look_news.txt"

# The first of each kind looked at from his squad page, each his profile (its title "12. Kenneth Smith (Mansfield)")
# and whether his club has listed him ("Remove From Transfer List" in his Action menu): a generated filler (a short
# side's stand-in, his name dimmed) is no link and has no profile, and a name below the rows on show takes no click,
# so neither is picked for a flow. One line a player whose profile opened: his kind, "listed" or "free", his name.
: > "$work/profiles"
if plays market || plays lending || plays rival; then
    steps=
    at=600
    probed=$(LC_ALL=C awk -F '\t' '($1 == "spare" && spare++ < 8) || ($1 == "sheet" && sheet++ < 12)' "$work/squad_kinds")
    n=0
    while IFS=$'\t' read -r kind who; do
        [ -n "$who" ] || continue
        n=$((n + 1))
        step "look_profile_$n" "$manager" "$squad Squad" "$who"
    done <<< "$probed"
    quit_after
    TACTIVO_SHOT_DIR="$work" try look_profiles "$work/game" "$steps" -load "$base"
    n=0
    while IFS=$'\t' read -r kind who; do
        [ -n "$who" ] || continue
        n=$((n + 1))
        page=$work/look_profile_$n.txt
        [ -f "$page" ] && ! LC_ALL=C grep -a -qxF -- "[Script] click_text $who: no such object on show" "$work/look_profiles.err" &&
            LC_ALL=C sed -n 1p "$page" | LC_ALL=C grep -a -qxE -- '([0-9]+\. )?.+ \(.+\)' || continue
        listed=free
        LC_ALL=C grep -a -qx 'Remove From Transfer List' "$page" && listed=listed
        printf '%s\t%s\t%s\n' "$kind" "$listed" "$who" >> "$work/profiles"
    done <<< "$probed"
fi

# 2. A player of his in the market: the status dialog raises his asking price ("+"), sets his squad status and lists
# him ("Set"); he is taken off the list ("Yes") and released on a free ("Yes", the compensation named); two days on,
# the world's transfers show him released, and the free agent is offered a two-week trial ("Offer", "Yes").
if plays market; then
    # The first of them whose profile opens and whom his club has not listed already (the board's surplus, listed
    # before he came: the whole professional staffs make the squads big enough for it): the status dialog's mark is
    # one click that lists or unlists.
    sold=$(LC_ALL=C awk -F '\t' '$1 == "spare" && $2 == "free" { print $3; exit }' "$work/profiles")
    if [ -z "$sold" ]; then
        echo "transfer flows: his squad page names no player outside the team sheets with a profile whom his club has not listed"; failed=1
    else
        steps=
        at=600
        step market_profile "$manager" "$squad Squad" "$sold"
        step market_status Action "Set Transfer Status" "+" "This player is used in a squad rotation system" \
            "This player is transfer listed"
        step market_listed Set Transfer
        step market_unlist Action "Remove From Transfer List"
        step market_unlisted Yes Transfer
        step market_release Action "Release On A Free"
        step market_released_notice Yes
        save_and_quit market_1
        play market_1 "$work/game" "$steps" -load "$base"
        expect market_status 'Set Staff Transfer Status'
        expect market_listed 'Transfer listed by club'
        expect market_unlist 'Remove .* From List\?'
        expect market_release 'Release .*\?'
        if grep -qx 'Transfer listed by club' "$out/market_unlisted.txt" 2>/dev/null; then
            echo "transfer flows: step market_unlisted still shows him listed"; failed=1
        fi
        # His full name, as the transfers list shows it, from his profile's title ("21. Danny Baker (Mansfield)").
        released=$(LC_ALL=C sed -n '1s/^[0-9]*\. \(.*\) (.*)$/\1/p' "$out/market_profile.txt")
        checked market_1 2 &&
        {
            # The world's transfers are listed by fee, a page at a time: his release ("Released") may be on a
            # later page. The pages are looked at first (the page control's ">" up to twelve times) and his is
            # found.
            steps=
            at=600
            step market_page_0 "$manager" "Manager Stats" "$manager" Transfers
            for ((k = 1; k <= 12; k++)); do
                click_at 748 155
                step "market_page_$k"
            done
            quit_after
            try market_pages "$work/game" "$steps" -load "$(saved market_1)" >/dev/null
            pages=0
            for ((k = 0; k <= 12; k++)); do
                if LC_ALL=C grep -a -qxF -- "$released" "$out/market_page_$k.txt" 2>/dev/null; then pages=$k; break; fi
            done
            rm -f "$out"/market_page_*
            steps=
            at=600
            step market_list "$manager" "Manager Stats" "$manager" Transfers
            for ((k = 0; k < pages; k++)); do click_at 748 155; done
            step market_released
            step market_trial "$released" Action "Offer Trial"
            step market_trial_confirm Offer
            step market_trial_sent Yes
            save_and_quit market_2
            play market_2 "$work/game" "$steps" -load "$(saved market_1)"
            expect market_released 'Released'
            expect market_released "$released"
            expect market_trial 'Trial Period'
            expect market_trial_confirm 'Offer a 2 week trial to .* \?'
            checked market_2 10
        } && {
            steps=
            at=600
            news_for "${released##* }" market_trial_news
            quit_after
            play market_3 "$work/game" "$steps" -load "$(saved market_2)"
            if ! grep -qxE -- '.*[Tt]rial.*' "$out/market_trial_news.txt" 2>/dev/null; then
                echo "transfer flows: no answer to the trial offer in ten days (the free agent's own choice)"
            fi
        }
    fi
fi

# 3. Borrowing: loan bids from the profiles of the players a Conference club does not need (its squad's Contract
# view), each "Approach To Loan", "Offer", "Yes", the first withdrawn and made again; twelve days on, the lending club's answers and the players' are in
# his news and those who agreed are in his squad. One of them is sent back ("Terminate Loan Deal", "Yes"): two days
# on he is no longer in the squad. A computer club answers a loan bid by accepting or rejecting it; terms of its
# own (news 4032) come only from a lending club that a manager runs.
# The players a Conference club does not need, from its squad's Contract view (first names first).
if plays loan || plays buying || plays bargain; then
    lender=${FLOWS_LENDER:-Dagenham}
    try look_lender "$work/game" "
    1000 click_text Find
    1400 click_text Club
    1800 char $(printf '%d' "'${lender:0:1}")
    1860 char $(printf '%d' "'${lender:1:1}")
    1920 char $(printf '%d' "'${lender:2:1}")
    1980 char $(printf '%d' "'${lender:3:1}")
    2040 char $(printf '%d' "'${lender:4:1}")
    2100 key 13
    2900 click_text $lender
    3700 click_text View
    4100 click_text Contract
    4900 shot loan_lender_contracts
    5000 quit 0
    " -load "$base"
    wanted=$(grep -a -x -B1 'Not Needed' "$out/loan_lender_contracts.txt" 2>/dev/null | grep -a -v -x -e 'Not Needed' -e '--' | head -4)
fi

if plays loan; then
    if [ -z "$wanted" ]; then
        echo "transfer flows: $lender's squad shows no player it does not need"; failed=1
    else
        steps=
        at=600
        n=0
        while IFS= read -r who; do
            n=$((n + 1))
            step "loan_find_$n" Find Club
            type "${lender:0:5}"
            step "loan_profile_$n" "$lender" View Contract "$who"
            step "loan_bid_$n" Action "Approach To Loan"
            step "loan_confirm_$n" Offer
            step "loan_sent_$n" Yes
        done <<< "$wanted"
        # The first bid withdrawn from his profile ("Withdraw Transfer Bid", "Yes"), then made again.
        step loan_find_again Find Club
        type "${lender:0:5}"
        step loan_profile_again "$lender" View Contract "$(printf '%s\n' "$wanted" | head -1)"
        step loan_withdraw Action "Withdraw Transfer Bid"
        step loan_withdrawn Yes
        step loan_bid_again Action "Approach To Loan" Offer Yes
        save_and_quit loan_1
        play loan_1 "$work/game" "$steps" -load "$base"
        expect loan_bid_1 'Loan bid for .*'
        expect loan_bid_1 'Loan Expiry Date'
        expect loan_confirm_1 'Submit loan offer for .* \?'
        expect loan_withdraw 'Withdraw .* transfer bid\?'
        checked loan_1 12 && {
            steps=
            at=600
            # (Filtered to the acceptances: the lending club may turn some bids down, and the item shown first,
            # the oldest, is then a rejection.)
            news_for "loan offer accepted" loan_answers
            step loan_squad "$manager" "$squad Squad"
            quit_after
            play loan_2 "$work/game" "$steps" -load "$(saved loan_1)"
            # (The item's text is wrapped to the page: the line breaks where the names leave it.)
            expect loan_answers ".* have accepted the loan offer( from.*)?"
            # The first of them in his squad ("Surname, I").
            joined=
            while IFS= read -r who; do
                short="${who##* }, ${who:0:1}"
                if grep -a -q -x -F -- "$short" "$out/loan_squad.txt" 2>/dev/null; then joined=$short; break; fi
            done <<< "$wanted"
            if [ -z "$joined" ]; then
                echo "transfer flows: none of the loaned players is in his squad"; failed=1
            else
                steps=
                at=600
                step loan_player "$manager" "$squad Squad" "$joined"
                step loan_end Action "Terminate Loan Deal"
                step loan_end_notice Yes
                at=$((at + 400)); steps+="$at click_text Ok"$'\n'
                save_and_quit loan_3
                play loan_3 "$work/game" "$steps" -load "$(saved loan_1)"
                expect loan_end 'Terminate .* Loan\?|.*[Tt]erminate.*'
                expect loan_end_notice '.* will return to .* tomorrow\.'
                checked loan_3 2 && {
                    steps=
                    at=600
                    step loan_squad_after "$manager" "$squad Squad"
                    quit_after
                    play loan_4 "$work/game" "$steps" -load "$(saved loan_3)"
                    if grep -a -q -x -F -- "$joined" "$out/loan_squad_after.txt" 2>/dev/null; then
                        echo "transfer flows: $joined is still in his squad after the loan's end"; failed=1
                    fi
                }
            fi
        }
    fi
fi

# 4. Lending: six players of his team sheets put on the loan list ("List For Loan", "Yes"); a week on, a computer
# club's loan offer for one of them (news 4021) is answered "Respond", "Accept" and "Yes"; six days on he plays for
# the borrower, and is recalled ("Recall From Loan", "Yes"); two days on he is back.
if plays lending; then
    steps=
    at=600
    n=0
    while IFS= read -r lent; do
        [ -n "$lent" ] && [ $n -lt 6 ] || continue
        n=$((n + 1))
        step "lending_list_$n" "$manager" "$squad Squad" "$lent" Action "List For Loan"
        step "lending_listed_$n" Yes
    done <<< "$(LC_ALL=C awk -F '\t' '$1 == "sheet" { print $3 }' "$work/profiles")"
    save_and_quit lending_1
    play lending_1 "$work/game" "$steps" -load "$base"
    expect lending_list_1 'Transfer List .* For Loan\?'
    checked lending_1 7 && {
        steps=
        at=600
        news_for "loan offer" lending_offer
        quit_after
        try lending_2 "$work/game" "$steps" -load "$(saved lending_1)"
        # The player of the first offer ("... have made an offer to loan David Davies until ...").
        lent=$(sed -n 's/^.* have made an offer to loan \(.*\) until.*$/\1/p' "$out/lending_offer.txt" 2>/dev/null | head -1)
        if ! grep -qx 'Respond' "$out/lending_offer.txt" 2>/dev/null || [ -z "$lent" ]; then
            echo "transfer flows: no computer club offered a loan for his listed players in a week (their own choice)"
        else
            steps=
            at=600
            news_for "loan offer" lending_offer
            step lending_screen Respond
            step lending_accept Accept
            step lending_accepted Yes
            save_and_quit lending_3
            play lending_3 "$work/game" "$steps" -load "$(saved lending_1)"
            expect lending_screen '.* loan bid for .*'
            expect lending_accept 'Accept .* loan offer for .* \?'
            # His name as the squad page lists it: the surname (of one word or more, "van den Berg") and initial.
            short="${lent##* }, ${lent:0:1}"
            while IFS= read -r line; do
                [[ "$lent" == *" ${line%, *}" ]] && { short=$line; break; }
            done < <(LC_ALL=C grep -a -x -E -- "[^,]+, ${lent:0:1}" "$out/lending_1_saved.txt" 2>/dev/null)
            checked lending_3 6 && {
                steps=
                at=600
                step lending_player "$manager" "$squad Squad" "$short"
                step lending_recall Action "Recall From Loan"
                step lending_recall_notice Yes
                at=$((at + 400)); steps+="$at click_text Ok"$'\n'
                save_and_quit lending_4
                play lending_4 "$work/game" "$steps" -load "$(saved lending_3)"
                # A club that gives no squad numbers (below the national leagues) shows him without one.
                expect lending_player "([0-9]+\\. )?$lent \\(.*\\)"
                if grep -qa -x -E -- "([0-9]+\\. )?$lent \\($squad\\)" "$out/lending_player.txt" 2>/dev/null; then
                    echo "transfer flows: $lent does not play for the borrower after the loan began"; failed=1
                fi
                expect lending_recall_notice '.* will return to .* tomorrow\.'
                checked lending_4 2 && {
                    steps=
                    at=600
                    step lending_back "$manager" "$squad Squad" "$short"
                    quit_after
                    play lending_5 "$work/game" "$steps" -load "$(saved lending_4)"
                    expect lending_back "[0-9]*\\. $lent \\($squad( Reserves)?\\)"
                }
            }
        fi
    }
fi

# 5. Selling: a computer club's bid for one of his players (news 4000, waiting in the saved game) answered from its
# "Respond" in each way, each from the same game: "Reject" with a reason and "Yes"; the fee raised ("+") and
# "Negotiate", "Yes"; "Delay", "Yes"; "Accept", "Yes". Three days on, the buyer's answer is in his news; a week
# after the delay the bid waits for his answer again and is rejected.
if plays selling; then
    # (A saved game's name keeps to 12 letters.)
    for answer in reject negotiate delay accept; do
        flow=sell_${answer:0:3}
        steps=
        at=600
        news_for "transfer bid" "selling_${answer}_news"
        step "selling_${answer}_bid" Respond
        case $answer in
            reject) step selling_reject_dialog Reject "The offer is totally unacceptable" ;;
            negotiate) step selling_negotiate_dialog "+" Negotiate ;;
            delay) step selling_delay_dialog Delay ;;
            accept) step selling_accept_dialog Accept ;;
        esac
        step "selling_${answer}_done" Yes
        save_and_quit "$flow"
        if [ "$answer" = delay ]; then
            # A computer buyer takes a first delay at even odds (else he withdraws), drawn from the random numbers
            # the saved game carries: the delay is asked again a day later, up to five days, until he takes it.
            from=$base
            for tries in 0 1 2 3 4 5; do
                if [ $tries -gt 0 ]; then
                    echo "transfer flows: the buyer did not take the delay; asked again a day later"
                    days sell_del_wait "$work/game" -load "$from" -days 1 -finalsave "$work/game/sell_wait_$tries.sav" || break
                    from=$work/game/sell_wait_$tries.sav
                fi
                find "$work" -name "$flow.sav" -delete
                play "$flow" "$work/game" "$steps" -load "$from"
                LC_ALL=C grep -a -qx '.* have delayed the decision for a week\.' "$out/selling_delay_done.txt" 2>/dev/null && break
            done
        else
            play "$flow" "$work/game" "$steps" -load "$base"
        fi
        if ! LC_ALL=C grep -a -qx "Respond" "$out/selling_${answer}_news.txt" 2>/dev/null; then
            echo "transfer flows: no computer club's bid for his players waited for an answer (their own choice);" \
                 "the selling flow is left out"
            selling_left_out=1
            break
        fi
        expect "selling_${answer}_bid" '(Negotiate )?.* bid for .*'
        # The bid answered, from the headline of the item the filter opened ("Wycombe transfer bid for Lewis").
        headline=$(grep -a -x -A1 'Next Unread' "$out/selling_${answer}_news.txt" | sed -n 2p)
        asked_for=${headline##* transfer bid for }
        if [ "$answer" = delay ]; then
            # A week on, the bid waits for his answer again (a new item of it, the newest of its headline, which the
            # filter opens; a click on the headline could open an older item of the same words): it is
            # answered "Respond", "Reject" with a reason, "Yes".
            checked "$flow" 8 && {
                # (Filtered to the bid's headline: other news of the player, as his absence from training, would
                # stand first under his name alone, and another club's open bid for him under "bid for" and his
                # name. The box takes no character past its width and a narrower one after it still goes in, so
                # "Man City transfer bid for Seguin" came out "Man City transfer bid fo ", matching nothing: the
                # headline typed whole is looked at in the box first, and the filter is as much of it as the box
                # took.)
                steps=
                at=600
                news_for "$headline" selling_delay_box
                quit_after
                try sell_del_box "$work/game" "$steps" -load "$(saved "$flow")"
                taken=$(LC_ALL=C grep -a -x -F -A1 -- 'Filter :' "$out/selling_delay_box.txt" 2>/dev/null | sed -n 2p)
                rm -f "$out"/selling_delay_box*
                for ((i = 0; i < ${#taken} && i < ${#headline}; i++)); do [ "${taken:i:1}" = "${headline:i:1}" ] || break; done
                filter=${headline:0:i}
                steps=
                at=600
                news_for "${filter:-$headline}" selling_delay_back
                step selling_delay_again Respond
                step selling_delay_reject Reject "The offer is totally unacceptable"
                step selling_delay_rejected Yes
                save_and_quit sell_del_2
                play sell_del_2 "$work/game" "$steps" -load "$(saved "$flow")"
                # (Its items in the news list, above the filter: the opened item's headline follows it.)
                listed() { LC_ALL=C awk -v h="$headline" '$0 == "Filter :" { exit } $0 == h { n++ } END { print n + 0 }' "$out/$1.txt"; }
                if [ "$(listed selling_delay_back)" -le "$(listed selling_delay_news)" ]; then
                    echo "transfer flows: the delayed bid did not come back for an answer a week on"; failed=1
                fi
                # The item the filter opened is the bid's.
                if [ "$(LC_ALL=C grep -a -x -F -A1 -- 'Next Unread' "$out/selling_delay_back.txt" 2>/dev/null | sed -n 2p)" != "$headline" ]; then
                    echo "transfer flows: step selling_delay_back did not open \"$headline\""; failed=1
                fi
                expect selling_delay_again '(Negotiate )?.* bid for .*'
                expect selling_delay_reject 'Reject transfer bid for .* \?'
                expect selling_delay_rejected '.* have rejected the offer\.'
                checked sell_del_2 3
            }
            continue
        fi
        checked "$flow" 3 && {
            steps=
            at=600
            news_for "$asked_for" "selling_${answer}_answer"
            quit_after
            play "${flow}_after" "$work/game" "$steps" -load "$(saved "$flow")"
        }
    done
    if [ -z "${selling_left_out:-}" ]; then
        expect selling_reject_dialog 'Reject transfer bid for .* \?'
        expect selling_reject_done '.* have rejected the offer\.'
        expect selling_delay_done '.* have delayed the decision for a week\.'
        expect selling_accept_done '.* have accepted the offer\.'
        expect selling_negotiate_done '.* have decided to negotiate the offer\.'
    fi
fi

# sign_up <pages> <saves> <player> <flow>: the transfer of the player, accepted in the game the flow saved, made
# complete: the news "Offer contract to ..." answered "Offer Contract", the role at the club ("This player is used in
# a squad rotation system", "Set"), "Offer", "Yes"; eight days on the deal is agreed ("... set to buy ..."),
# "Confirm" and "Yes" on the confirmation screen; three days on he has signed (news 4008) and is in the squad. Each
# game checked over those days; the pages are named <pages>_..., the saved games <saves>_2 .. <saves>_4.
sign_up() {
    local pages=$1 saves=$2 player=$3 flow=$4 surname=${3##* }
    steps=
    at=600
    news_for "$surname" "${pages}_accepted"
    step "${pages}_contract_item" "Offer contract to $surname"
    step "${pages}_role" "Offer Contract"
    step "${pages}_offer" "This player is used in a squad rotation system" Set
    step "${pages}_offer_confirm" Offer
    step "${pages}_offer_sent" Yes
    save_and_quit "${saves}_2"
    play "${saves}_2" "$work/game" "$steps" -load "$(saved "$flow")"
    expect "${pages}_accepted" "$surname transfer offer accepted"
    expect "${pages}_role" 'Set Role At Club'
    expect "${pages}_offer_confirm" 'Offer contract to .* \?'
    checked "${saves}_2" 8 || return 1
    steps=
    at=600
    news_for "$surname" "${pages}_agreed"
    step "${pages}_deal_item" "$squad set to buy $surname"
    step "${pages}_confirmation" Confirm
    step "${pages}_confirmed" Yes
    save_and_quit "${saves}_3"
    play "${saves}_3" "$work/game" "$steps" -load "$(saved "${saves}_2")"
    expect "${pages}_confirmation" 'Sign .* from .* for .*\?'
    checked "${saves}_3" 3 || return 1
    steps=
    at=600
    news_for "$surname" "${pages}_signed"
    step "${pages}_squad" "$manager" "$squad Squad"
    quit_after
    play "${saves}_4" "$work/game" "$steps" -load "$(saved "${saves}_3")"
    # (The headline is one of four: "... get ...", "... moves to ...", "... seal ... deal", "... sign ...".)
    expect "${pages}_signed" "($squad get .*$surname|.*$surname moves to $squad|$squad seal .*$surname deal|$squad sign .*$surname)"
    expect "${pages}_squad" "$surname, ${player:0:1}\\*?"
}

# 6. Buying: a bid for the first player the Conference club does not need, from his profile ("Approach To Buy",
# "Offer", "Yes"); four days on the club has accepted, and the deal is made complete (sign_up).
if plays buying && [ -n "$wanted" ]; then
    bought=$(printf '%s\n' "$wanted" | head -1)
    surname=${bought##* }
    steps=
    at=600
    step buying_find Find Club
    type "${lender:0:5}"
    step buying_profile "$lender" View Contract "$bought"
    step buying_bid Action "Approach To Buy"
    step buying_confirm Offer
    step buying_sent Yes
    save_and_quit buy_1
    play buy_1 "$work/game" "$steps" -load "$base"
    expect buying_bid '.* transfer bid for .*'
    expect buying_confirm 'Submit transfer bid for .* \?'
    checked buy_1 4 && sign_up buying buy "$bought" buy_1
fi

# 6b. Bargaining: a bid for the first player the Conference club does not need, its terms stepped on the bid
# screen (the fee down FLOWS_CUTS steps from his value, instalments switched on and raised to 12 months, a sell-on
# of 10 % raised to 15 %, a league appearance fee switched on and raised, after 20 appearances, the bid made
# public), "Offer", "Yes"; four days on the club's own terms (news 4002) are answered from its "Respond": the
# bid screen opens on them, the fee lowered two steps, "Negotiated Bid" puts them back, "Offer", "Yes"; four days on
# the club has accepted and the deal is made complete as in the buying flow (sign_up). Each game checked over those
# days. The bid screen's term cells are
# clicked where its table puts them (rows of 21 pixels from 140, the "+" column at 696).
if plays bargain && [ -n "$wanted" ]; then
    # (The first of them, as the buying flow's, in a game of its own: the second now stands below the rows the
    # Contract view shows, where no click reaches him.)
    haggled=$(printf '%s\n' "$wanted" | head -1)
    haggled_surname=${haggled##* }
    # The fee's cell on a bid screen's page (after "Transfer Fee" and its "-").
    fee_cell() { LC_ALL=C awk 'f == 2 { print; exit } f == 1 { f = 2 } $0 == "Transfer Fee" { f = 1 }' "$out/$1.txt" 2>/dev/null; }
    # The bid made <cuts> steps down, then four days played on; answers 1 when the game could not be checked.
    bargain_bid() {
        steps=
        at=600
        step bargain_find Find Club
        type "${lender:0:5}"
        step bargain_profile "$lender" View Contract "$haggled"
        step bargain_bid Action "Approach To Buy"
        for ((i = 0; i < $1; i++)); do at=$((at + 300)); steps+="$at click_text -"$'\n'; done
        at=$((at + 500)); steps+="$at shot bargain_fee"$'\n'
        step bargain_instalments "Monthly Installments"
        click_at 696 276
        at=$((at + 500)); steps+="$at shot bargain_instalments_up"$'\n'
        step bargain_sell_on "Percentage of Next Sale"
        click_at 696 297
        at=$((at + 500)); steps+="$at shot bargain_sell_on_up"$'\n'
        step bargain_appearances "Fee after 10 League Apps."
        click_at 696 318
        step bargain_appearances_up 10
        step bargain_public "Make transfer bid public"
        step bargain_confirm Offer
        step bargain_sent Yes
        save_and_quit bargain_1
        find "$work" -name bargain_1.sav -delete
        play bargain_1 "$work/game" "$steps" -load "$base"
        checked bargain_1 4
    }
    # The club's own terms come only in a window of the fee (see FLOWS_CUTS): a bid it accepts as it stands is
    # made again a step lower, one it rejects a step higher, from the same game, until its terms come or the
    # steps pass over the window.
    cuts=${FLOWS_CUTS:-8}
    moved=0
    bargained=1
    for tries in 1 2 3 4 5; do
        bargain_bid "$cuts" || { bargained=; break; }
        steps=
        at=600
        news_for "$haggled_surname" bargain_answer
        quit_after
        try bargain_look "$work/game" "$steps" -load "$(saved bargain_1)"
        LC_ALL=C grep -a -qx "$lender negotiation over $haggled_surname" "$out/bargain_answer.txt" 2>/dev/null && break
        if LC_ALL=C grep -a -qx "$haggled_surname transfer offer accepted" "$out/bargain_answer.txt" 2>/dev/null; then
            [ $moved -lt 0 ] && break
            moved=1
        else
            [ $moved -gt 0 ] || [ "$cuts" -eq 0 ] && break
            moved=-1
        fi
        cuts=$((cuts + moved))
        echo "transfer flows: $lender answered the bid of $(fee_cell bargain_fee) for $haggled without terms of their own;" \
             "made again $cuts steps down from his value"
    done
    rm -f "$out"/bargain_answer*
    expect bargain_bid '.* transfer bid for .*'
    expect bargain_instalments '6 months'
    expect bargain_instalments_up '12 months'
    expect bargain_sell_on '10%'
    expect bargain_sell_on_up '15%'
    expect bargain_appearances_up 'Fee after 20 League Apps\.'
    expect bargain_public 'Yes'
    expect bargain_confirm 'Submit transfer bid for .* \?'
    [ -n "$bargained" ] && {
        steps=
        at=600
        news_for "negotiation" bargain_terms
        step bargain_counter Respond
        for ((i = 0; i < 2; i++)); do at=$((at + 300)); steps+="$at click_text -"$'\n'; done
        at=$((at + 500)); steps+="$at shot bargain_changed"$'\n'
        step bargain_negotiated "Negotiated Bid"
        step bargain_offer Offer
        step bargain_offer_sent Yes
        save_and_quit bargain_2
        play bargain_2 "$work/game" "$steps" -load "$(saved bargain_1)"
        if ! LC_ALL=C grep -a -qx "$lender negotiation over $haggled_surname" "$out/bargain_terms.txt" 2>/dev/null; then
            echo "transfer flows: $lender answered the bid of $(fee_cell bargain_fee) for $haggled without terms of their own" \
                 "(FLOWS_CUTS steps the fee down from his value)"
        fi
        expect bargain_terms "$lender negotiation over $haggled_surname"
        expect bargain_terms "$lender want .* for $haggled\\."
        expect bargain_counter 'Negotiated Bid'
        expect bargain_offer 'Submit transfer bid for .* \?'
        # The screen opens on the club's terms; the fee lowered, "Negotiated Bid" puts their fee back.
        asked=$(fee_cell bargain_counter)
        if [ -z "$asked" ] || [ "$(fee_cell bargain_changed)" = "$asked" ] || [ "$(fee_cell bargain_negotiated)" != "$asked" ]; then
            echo "transfer flows: the fee lowered on the counter-proposal's screen was not put back by Negotiated Bid"; failed=1
        fi
        checked bargain_2 4
    } && sign_up bargain barg "$haggled" bargain_2
fi

# 6c. Bids that change while their screens are open: a second manager joins at this PC (Game Options, "Add
# Manager": Alan Bell of FLOWS_RIVAL, default Blackburn) and, from the first one's club page (his row of the
# managers' status page), bids for a player of that squad ("Approach To Buy", "Offer", "Yes"); the first manager's
# news holds the bid at once. Each time the first opens the bid from his news ("Respond"), the managers change
# places ("Change Player"), one of them acts, and the other's decision on his open bid screen finds the outcome
# dialog in its place ("Done"):
#   withdrawn: the second withdraws it from the player's profile ("Withdraw Transfer Bid", "Yes"); the first's
#     "Accept" shows "... have since withdrawn their offer for ...". The second bids again;
#   changed: the second changes it ("Change Transfer Bid", the fee up a step, "Offer", "Yes"); the first's "Reject"
#     shows "... have since changed their offer for ...".
# The game is then checked a day on.
if plays rival; then
    rival=${FLOWS_RIVAL:-Blackburn}
    # (The first player of his looked at whose profile opened, one outside the team sheets first: the first
    # manager's club page leaves a filler out.)
    target=$(LC_ALL=C awk -F '\t' '$1 == "spare" { print $3; exit }' "$work/profiles")
    [ -n "$target" ] || target=$(LC_ALL=C awk -F '\t' '{ print $3; exit }' "$work/profiles")
    type_only() { local text=$1 i; for ((i = 0; i < ${#text}; i++)); do at=$((at + 60)); steps+="$at char $(printf '%d' "'${text:i:1}")"$'\n'; done; }
    steps=
    at=600
    step rival_names "$squad Squad" "Game Options" "Add Manager"
    type_only Alan
    click_at 560 308
    type_only Bell
    step rival_nation Next
    step rival_clubs Next
    step rival_club "$rival"
    step rival_added Yes
    step rival_their_club "$manager"
    step rival_profile "$target"
    step rival_bid Action "Approach To Buy"
    step rival_confirm Offer
    step rival_sent Yes
    save_and_quit rival_1
    play rival_1 "$work/game" "$steps" -load "$base"
    expect rival_added 'Alan Bell'
    expect rival_bid '.* transfer bid for .*'
    expect rival_confirm 'Submit transfer bid for .* \?'
    asked_for=$(LC_ALL=C sed -n '1s/^[0-9]*\. \(.*\) (.*)$/\1/p' "$out/rival_profile.txt")
    asked_surname=${asked_for##* }
    # open_bid <case>: the first manager opens the bid from his news; the managers change places and the second
    # finds the player's profile (Find, Club, the first's club, its Contract view).
    open_bid() {
        step "rival_$1_first" "Change Player" "$manager ($squad)" "$manager" News
        # (The filter's box keeps the word typed before: rubbed out first.)
        click_at 580 234
        for i in $(seq 1 40); do at=$((at + 30)); steps+="$at key 8"$'\n'; done
        # (The bid's headline, not his name alone: a player called up by his nation has other news under it.)
        type "bid for $asked_surname"
        at=$((at + 800))
        steps+="$at shot rival_$1_news"$'\n'
        step "rival_$1_respond" Respond
        # (The club searched by its name short of its last letter: the box then holds no text the club's row
        # holds, and a shorter part can name a continent too, "South" of Southend finding every South American
        # club, the club then standing pages past the first.)
        step "rival_$1_second" "Change Player" "Alan Bell ($rival)" Find Club
        type "${squad%?}"
        step "rival_$1_player" "$squad" View Contract "$asked_for"
    }
    steps=
    at=600
    open_bid withdrawn
    step rival_withdrawn_ask Action "Withdraw Transfer Bid"
    step rival_withdrawn_done Yes
    step rival_withdrawn_back "Change Player" "$manager ($squad)"
    step rival_withdrawn_outcome Accept
    step rival_withdrawn_closed Done
    # (His news, filtered to the bid's headline, leaves the withdrawal's own item out: filtered to that. The box
    # takes no character past its width and a narrower one still goes in, so "Young transfer bid withdrawn" came
    # out "Young transfer bid withr", matching nothing: the filter is the headline's end, short enough for any
    # name, and the player's own item is still looked for among those it finds.)
    click_at 580 234
    rub_out 40
    type "bid withdrawn"
    at=$((at + 800))
    steps+="$at shot rival_withdrawn_item"$'\n'
    step rival_again "Change Player" "Alan Bell ($rival)" Action "Approach To Buy"
    step rival_again_confirm Offer
    step rival_again_sent Yes
    open_bid changed
    step rival_changed_bid Action "Change Transfer Bid" "+"
    step rival_changed_confirm Offer
    step rival_changed_done Yes
    step rival_changed_back "Change Player" "$manager ($squad)"
    step rival_changed_outcome Reject
    step rival_changed_closed Done
    save_and_quit rival_2
    play rival_2 "$work/game" "$steps" -load "$(saved rival_1)"
    expect rival_withdrawn_news "$rival transfer bid for $asked_surname"
    expect rival_withdrawn_respond "Negotiate $rival bid for $asked_surname"
    expect rival_withdrawn_ask "Withdraw $asked_surname transfer bid\?"
    expect rival_withdrawn_back "Negotiate $rival bid for $asked_surname"
    expect rival_withdrawn_outcome "$rival have since withdrawn their offer for $asked_for\."
    expect rival_withdrawn_item "$asked_surname transfer bid withdrawn"
    expect rival_changed_outcome "$rival have since changed their offer for $asked_for\."
    checked rival_2
fi

# 7. The new transfer regulations, in an England game of their own with them coming into force on 18 August 2001
# (the world's own date never comes; TACTIVO_TRANSFER_RULES_DATE is given to every run of this game): the advance
# notice ("Clubs desperate to renew contracts", 24 July) shows the proposed regulations from its "Details", the
# change ("FIFA announce transfer system change", on 19 August) the current ones, each tab clicked.
if plays regulations; then
    export TACTIVO_TRANSFER_RULES_DATE=18.8.2001
    mkdir -p "$work/rules"
    cp "$work/game/auto_setup.cfg" "$work/rules/"
    if days rules "$work/rules" -days 47 -finalsave "$work/rules/rules.sav"; then
        steps=
        at=600
        news_for renew rules_notice_news
        step rules_proposed "Clubs desperate to renew contracts" Details
        news_for FIFA rules_change_news
        step rules_current "FIFA announce transfer system change" Details
        step rules_windows "Transfer Windows"
        step rules_young "Young Players"
        step rules_protection "Contract Protection"
        step rules_overview "Overview"
        save_and_quit rules_1
        play rules_1 "$work/rules" "$steps" -load "$work/rules/rules.sav"
        expect rules_proposed 'Proposed Transfer Regulations'
        expect rules_proposed 'The main proposed changes include:.*'
        expect rules_current 'Current Transfer Regulations'
        expect rules_current "Football's Governing body .*"
        expect rules_windows 'There are two international .*'
        expect rules_young 'Clubs which developed .*'
        expect rules_protection "A player's contract will be 'protected' .*"
        expect rules_overview "Football's Governing body .*"
        checked rules_1
    fi
    unset TACTIVO_TRANSFER_RULES_DATE
fi

if [ $failed -eq 0 ]; then echo "transfer flows: every flow played and its game checked; pages in $out"; fi
exit $failed
