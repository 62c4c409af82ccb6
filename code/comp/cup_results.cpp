// A played cup fixture: the result goes into its tie, the tie is decided, and then the next match of the tie
// is made (replay, second leg, deciding match) or the winner moves on.
#include <cstring>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup.h"
#include "code/comp/fix_man.h"
#include "code/comp/stadium.h"
#include "code/database/game_state.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"

namespace {

// The block copy works only while CUP_MATCH_RESULT has the same layout as the run of FIXTURE
// fields that begins at home_goals. Reordering or resizing a field in either type has to be
// matched in the other.
void copy_results(const FIXTURE& f, CUP_MATCH_RESULT& out)
{
    std::memcpy(&out, reinterpret_cast<const std::uint8_t*>(&f) + offsetof(FIXTURE, home_goals), sizeof out);
}

// Filling with 0xFF makes each signed field in the range read -1, so an unplayed match differs
// from a goalless one. The length 10 is written out here rather than taken from a type, so it must
// follow any change to the FIXTURE fields after home_goals.
void clear_results(FIXTURE& f) { std::memset(reinterpret_cast<std::uint8_t*>(&f) + offsetof(FIXTURE, home_goals), 0xFF, 10); }

bool cup_results_weekend(const FIXTURE& f)
{
    // Callers give a match on weekday 5 or 6 part_of_day 1 and a match on another day part_of_day
    // 2.
    const int weekday = fixture_date(f).get_weekday();
    return weekday == 5 || weekday == 6;
}

// Swaps the sides of a copied fixture; a stadium that was the old home club's ground becomes the new home
// club's ground (or none), a neutral venue stays.
void swap_sides(FIXTURE& f)
{
    const std::int32_t old_home = f.home_id;
    f.home_id = f.away_id;
    f.away_id = old_home;
    const std::uint8_t level = f.home_level;
    f.home_level = f.away_level;
    f.away_level = level;
    // The ids are already exchanged at this point, so new_away is the club that was at home
    // before. Its ground is the one to compare with stadium_id.
    const CLUB* new_home = database_tables().clubs.get(f.home_id);
    const CLUB* new_away = database_tables().clubs.get(f.away_id);
    if (new_away && f.stadium_id != -1 && f.stadium_id == new_away->stadium) f.stadium_id = new_home ? new_home->stadium : -1;
}

void cup_results_not_before_tomorrow(FIXTURE& f)
{
    const DATE today = game_state().today;
    // A date equal to today is moved as well, so a match made from today's result is never added
    // for the same day. Later dates stay as they are.
    if (fixture_date(f) <= today) set_fixture_date(f, today.add_days(1));
}

void set_side_outcome(FIXTURE& f, int decision, std::int8_t code)
{
    // Only decision_home selects the home side; any other value writes to the away side, so
    // callers pass nothing but decision_home or decision_away.
    if (decision == decision_home)
        f.home_outcome = code;
    else
        f.away_outcome = code;
}

void pay(const CLUB* club, std::int32_t amount)
{
    // A side without a club and a zero amount are skipped quietly, which lets callers pass the
    // result of a club lookup straight in. A negative amount is passed on.
    if (!club || amount == 0) return;
    service<FINANCE_SERVICES>().add_prize_money(*club, amount);
}

}  // namespace

// Returns the tie's index within the fixture's round, or -1. Only the fixture's home club is
// looked up, but it is compared with both sides of each tie, because a second leg or replay has
// the tie's away side at home.
int CUP::find_tie(const FIXTURE* fixture)
{
    if (!fixture) {
        REPORT_ERROR();
        return -1;
    }
    const int round = fixture->round_key;
    if (!round_valid(round) || static_cast<std::size_t>(round) >= tie_table.size()) return -1;
    const std::vector<CUP_TIE>& ties = tie_table[static_cast<std::size_t>(round)];
    for (std::size_t j = 0; j < ties.size(); ++j)
        for (int home = 1; home >= 0; --home) {
            const int e = tie_entrant(ties[j], home);
            if (e >= 0 && entrant_club_id(e) == fixture->home_id) return static_cast<int>(j);
        }
    return -1;
}

// Sets the flag first and drops it again as soon as one counted entrant still has place 0, meaning
// its fate is open. It must therefore run after the places of a tie have been written. With no
// counted entrants the flag stays 1.
void CUP::update_all_played()
{
    const int counted = counted_entrants(static_cast<int>(round_table.size()) - 1);
    all_rounds_played = 1;
    for (int e = 0; e < counted; ++e)
        if (entrants[static_cast<std::size_t>(e)].place == 0) all_rounds_played = 0;
}

// Takes one played match through the tie: statistics, appearance money, storing the result, the
// decision, then the follow-up. A fixture of another stage gives 0, one of an earlier season or
// without a matching tie gives -1, and a first leg gives decision_first_leg; the other paths
// return what the follow-up method returns.
int CUP::process_fixture(FIXTURE& f, MATCH_STATS_BLOCK* match_stats)
{
    // The parent competition has stage_index -1 and hands a stage's fixture on to that stage, so
    // none of the steps below run on the parent for it.
    if (stage_index == -1 && f.stage_index != -1) {
        const int s = f.stage_index;
        if (s < 0 || s > last_stage || static_cast<std::size_t>(s) >= stages.size() || !stages[static_cast<std::size_t>(s)]) {
            debug_text("CUP::process_fixture: stage %d of competition %d does not exist", s, static_cast<int>(id()));
            REPORT_ERROR();
            return 0;
        }
        return stages[static_cast<std::size_t>(s)]->process_fixture(f, match_stats);
    }
    if (f.stage_index != stage_index) return 0;
    // The match goes into the statistics of the competition entered under the record's id (a stage's are its
    // parent's); a cup earns no league points.
    if (match_stats) {
        COMP* top = get_comp_object(id());
        if (top && top->stats) top->stats->record_match(&f, match_stats, 0, 0);
    }
    // A match left from an earlier season has been counted in the statistics above, but must not
    // touch the ties, which belong to the current season.
    if (f.year < static_cast<std::uint16_t>(season_year)) return -1;

    const int round = f.round_key;
    if (!round_valid(round) || tie_table.size() != round_table.size()) {
        debug_text("CUP::process_fixture: round key %d outside the rounds of competition %d", round, static_cast<int>(id()));
        REPORT_ERROR();
        return -1;
    }
    const CUP_ROUND row = round_table[static_cast<std::size_t>(round)];
    // This is paid per match, not per tie, so both clubs receive it again for a second leg, a
    // replay or a decider.
    if (row.appearance_money > 0) {
        pay(database_tables().clubs.get(f.home_id), row.appearance_money);
        pay(database_tables().clubs.get(f.away_id), row.appearance_money);
    }
    const int t_index = find_tie(&f);
    if (t_index < 0) {
        debug_text("CUP::process_fixture: no tie of round %d of competition %d holds club %d", round,
                   static_cast<int>(id()), static_cast<int>(f.home_id));
        REPORT_ERROR();
        return -1;
    }
    CUP_TIE& tie = tie_table[static_cast<std::size_t>(round)][static_cast<std::size_t>(t_index)];
    // The sum is the slot of this match in tie.results. A first match has 0 + 0 = 0. A second leg
    // has 0 + 1 = 1 and the decider after it 1 + 1 = 2. In a single-match tie the first replay has
    // 1 + 0 = 1 and the second 2. Both counters are raised only when the next match is arranged,
    // so here they still describe the match just played.
    const int n = tie.extra_matches + tie.second_leg_due;
    if (n < 0 || n > 2) {
        REPORT_ERROR();
        return -1;
    }
    copy_results(f, tie.results[n]);
    // A third match of a two-legged tie is judged on its own result; the legs count only for
    // matches 0 and 1.
    int decision = row.legs == 2 && n != 2 ? decide_two_legged_tie(tie, f) : decide_single_match(f);

    // A drawn third match would leave the tie undecided: stored penalties decide, else the better seed.
    const bool one_round_share = round_count == 1 && row.legs != 2 && tie.extra_matches >= row.replays_allowed;
    // create_replay refuses to follow a third match, so a draw has to be turned into a win here.
    // The exception is a cup of one round with its replays used up, where the draw is kept so that
    // share_or_refuse_draw can share the trophy.
    if (decision == decision_replay && n == 2 && !one_round_share) {
        // The signed cast makes cleared 0xFF bytes read as -1 on both sides. They are then equal,
        // and the seeds decide instead.
        const int hp = static_cast<std::int8_t>(f.home_shootout), ap = static_cast<std::int8_t>(f.away_shootout);
        if (hp != ap) {
            decision = hp > ap ? decision_home : decision_away;
            set_side_outcome(f, decision, outcome_penalties);
        } else {
            // The lower seed number wins, so seed 3 at home beats seed 8. Equal seeds go to the
            // away side, and a club that is not found among the entrants counts as seed 0.
            const int he = entrant_of_club(f.home_id), ae = entrant_of_club(f.away_id);
            const int hs = he >= 0 ? entrants[static_cast<std::size_t>(he)].seed : 0;
            const int as = ae >= 0 ? entrants[static_cast<std::size_t>(ae)].seed : 0;
            decision = hs < as ? decision_home : decision_away;
            set_side_outcome(f, decision, outcome_by_rule);
        }
        debug_text("CUP::process_fixture: drawn third match of round %d of competition %d settled for the %s side",
                   round, static_cast<int>(id()), decision == decision_home ? "home" : "away");
    }

    // The fixture's sides may be the reverse of the tie's, so the outcome codes are turned round
    // when needed. The tie keeps them in its own home and away order.
    const bool home_is_tie_home = entrant_club_id(tie.home_entrant) == f.home_id;
    tie.home_outcome = home_is_tie_home ? f.home_outcome : f.away_outcome;
    tie.away_outcome = home_is_tie_home ? f.away_outcome : f.home_outcome;

    switch (decision) {
    case decision_first_leg: {
        // Set before the search for the second leg, so the next match of this tie is stored in
        // slot 1 even when the search below fails.
        tie.second_leg_due = 1;
        if (!fixture_manager) {
            REPORT_ERROR();
            return decision_first_leg;
        }
        // The search for the second leg starts the day after the first. A hit from another stage,
        // or one without the first leg's visitors at home, is rejected and the search moves on by
        // one part of the day, rolling over into the next day and year. It gives up after 64
        // tries.
        const DATE next_day = fixture_date(f).add_days(1);
        int year = next_day.year, day = next_day.day, part = 0;
        FIXTURE* leg = nullptr;
        for (int guard = 0; guard < 64; ++guard) {
            leg = fixture_manager->find_next_fixture(year, day, part, 1, id(), row.round_key, f.away_id, f.home_id);
            if (!leg || (leg->stage_index == f.stage_index && leg->home_id == f.away_id)) break;
            leg = nullptr;
            if (++part >= fixture_parts) {
                part = 0;
                if (++day >= fixture_days) {
                    day = 0;
                    ++year;
                }
            }
        }
        if (!leg) {
            debug_text("CUP::process_fixture: no second leg of round %d of competition %d", round, static_cast<int>(id()));
            REPORT_ERROR();
            return decision_first_leg;
        }
        // Under a wins or points system the second leg needs the outcome codes of the first,
        // otherwise its goals. Either way the values cross over because the clubs change sides:
        // after a 2-1 first leg the second leg has home_first_leg 1 and away_first_leg 2.
        if (static_cast<std::uint16_t>(f.result_rules) & (cup_rule_wins_system | cup_rule_points_system)) {
            leg->home_outcome = f.away_outcome;
            leg->away_outcome = f.home_outcome;
        } else {
            leg->home_first_leg = f.away_goals;
            leg->away_first_leg = f.home_goals;
            set_second_leg_rules(*leg, tie);
        }
        return decision_first_leg;
    }
    case decision_replay: {
        // The value -2 means the draw is not a matter for sharing, so a replay is made. Any other
        // value is the final answer for this fixture.
        const int shared = share_or_refuse_draw(tie, round);
        if (shared != -2) return shared;
        return create_replay(tie, round, f);
    }
    case decision_decider: {
        const int shared = share_or_refuse_draw(tie, round);
        if (shared != -2) return shared;
        return create_decider(tie, round, f);
    }
    case decision_home:
    case decision_away:
        return take_decided_tie(tie, round, decision, f, match_stats);
    default:
        REPORT_ERROR();
        return -1;
    }
}

// Returns -2 when the tie may go on to another match, 1 when the trophy has been shared and 0 when
// the draw cannot be accepted. With replays_allowed 1, a first draw has extra_matches 0 and gives
// -2; a drawn replay has 1, and 1 >= 1 ends the tie here.
int CUP::share_or_refuse_draw(CUP_TIE& tie, int round)
{
    const CUP_ROUND row = round_table[static_cast<std::size_t>(round)];
    if (!(round_count == 1 && row.legs != 2 && tie.extra_matches >= row.replays_allowed)) return -2;
    // A tie that leads to another one needs a single winner, so it cannot be shared.
    if (tie.next_tie != -1) {
        debug_text("CUP::process_fixture() - drawn game in cup (Round %d of %s)", round, record ? record->name : "");
        REPORT_ERROR();
        return 0;
    }
    // No replay is left in a cup of one round: the trophy is shared.
    for (int home = 1; home >= 0; --home) {
        const int e = tie_entrant(tie, home);
        if (e >= 0) entrants[static_cast<std::size_t>(e)].place = entrant_winner;
    }
    // Runs after both places are set, because record_tie_outcome reads an entrant's place to
    // choose what to record.
    for (int home = 1; home >= 0; --home)
        if (tie_entrant(tie, home) >= 0) record_tie_outcome(tie_entrant(tie, home), round);
    update_all_played();
    return 1;
}

// Builds the next match as a copy of the one just played, then changes the date, sides, rules and
// flags and wipes the result. What is not reset here, such as the competition and round key,
// carries over, and this lets process_fixture find the tie again.
int CUP::create_replay(CUP_TIE& tie, int round, FIXTURE& f)
{
    const CUP_ROUND row = round_table[static_cast<std::size_t>(round)];
    const int match = tie.extra_matches + tie.second_leg_due;  // the match just played
    if (match >= 2) {
        debug_text("CUP::process_fixture() : third match should not have a replay (round %d in %s)", round,
                   record ? record->name : "");
        REPORT_ERROR();
        return 0;
    }
    FIXTURE copy = f;
    // Only the first replay is set back by days_to_replay. A second replay starts from the date of
    // the match just played and relies on rearrange_fixture and the check for tomorrow further
    // down.
    set_fixture_date(copy, match == 0 ? fixture_date(f).add_days(row.days_to_replay) : fixture_date(f));
    if (fixture_manager) fixture_manager->rearrange_fixture(&copy);
    // Worked out after rearrange_fixture, which receives the copy by address and can change its
    // date.
    copy.part_of_day = cup_results_weekend(copy) ? 1 : 2;
    // Moves the next result on to the following slot of tie.results; without it the replay would
    // overwrite the match just played.
    tie.extra_matches = static_cast<std::int8_t>(tie.extra_matches + 1);
    copy.round_code = static_cast<std::int16_t>(round_index_base(f.round_code) + (match == 0 ? 1 : 2));
    swap_sides(copy);
    clear_results(copy);
    copy.home_outcome = copy.away_outcome = 0;
    copy.spare_id = -1;
    copy.fixture_flags = static_cast<std::uint8_t>(copy.fixture_flags & ~(fixture_b_pairing | fixture_u21_pairing | fixture_last_match_day));
    if (match == 0) {
        copy.result_rules = row.second_match_rules;
        // The flag tells whether a draw in this replay leads to yet another match. With
        // replays_allowed 2 the first replay carries it and the second, made in the branch below,
        // does not.
        if (row.replays_allowed > 1)
            copy.fixture_flags = static_cast<std::uint8_t>(copy.fixture_flags | fixture_replay_follows);
        else
            copy.fixture_flags = static_cast<std::uint8_t>(copy.fixture_flags & ~fixture_replay_follows);
    } else {
        copy.result_rules = row.third_match_rules;
        copy.fixture_flags = static_cast<std::uint8_t>(copy.fixture_flags & ~fixture_replay_follows);
    }
    copy.stage_index = f.stage_index;
    cup_results_not_before_tomorrow(copy);
    if (fixture_manager) fixture_manager->add_fixture(copy, 1);
    return 1;
}

// Makes the third match after two legs. Here second_leg_due is already 1, so raising extra_matches
// from 0 to 1 gives slot 2 in process_fixture, and the match is then judged alone under
// third_match_rules.
int CUP::create_decider(CUP_TIE& tie, int round, FIXTURE& f)
{
    const CUP_ROUND row = round_table[static_cast<std::size_t>(round)];
    const bool points = (static_cast<std::uint16_t>(f.result_rules) & cup_rule_points_system) != 0;
    FIXTURE copy = f;
    set_fixture_date(copy, fixture_date(f).add_days(points ? 4 : 7));
    copy.part_of_day = cup_results_weekend(copy) ? 1 : 2;
    tie.extra_matches = static_cast<std::int8_t>(tie.extra_matches + 1);
    copy.round_code = static_cast<std::int16_t>(round_index_base(f.round_code) + (row.replays_allowed ? 1 : 5));
    // Swapping the second leg's sides brings the decider back to the first leg's host. Under the
    // points system the sides stay as in the second leg. Unlike in create_replay, the outcome
    // codes are kept rather than zeroed, so they have to move with the clubs.
    if (!points) {
        swap_sides(copy);
        const std::int8_t code = copy.home_outcome;  // the codes travel with the clubs
        copy.home_outcome = copy.away_outcome;
        copy.away_outcome = code;
    }
    clear_results(copy);
    copy.spare_id = -1;
    copy.result_rules = row.third_match_rules;
    copy.fixture_flags = static_cast<std::uint8_t>(
        copy.fixture_flags & ~(fixture_b_pairing | fixture_u21_pairing | fixture_replay_follows | fixture_last_match_day));
    cup_results_not_before_tomorrow(copy);
    if (fixture_manager) fixture_manager->add_fixture(copy, 1);
    return 1;
}

// Returns a pointer into tie_table, good only while that round's vector is not resized, or null
// when the link leads outside the table. Callers deal with next_tie -1, the end of the cup, before
// they come here.
CUP_TIE* CUP::linked_tie(const CUP_TIE& tie)
{
    const int round = tie.next_round, index = tie.next_tie;
    if (!round_valid(round) || index < 0 ||
        static_cast<std::size_t>(index) >= tie_table[static_cast<std::size_t>(round)].size()) {
        REPORT_ERROR();
        return nullptr;
    }
    return &tie_table[static_cast<std::size_t>(round)][static_cast<std::size_t>(index)];
}

CUP_TIE* CUP::third_place_tie(int round, int final_tie)
{
    // With a play-off for third place the last three rows are semi-finals, final and play-off. In
    // a table of 5 rows these are 2, 3 and 4, so only ties of row 2 have a play-off. It sits at
    // the same index in its row as the final does in its own.
    if (round != round_count - 3 || !has_third_place_row()) return nullptr;
    std::vector<CUP_TIE>& ties = tie_table[static_cast<std::size_t>(round_count - 1)];
    return static_cast<std::size_t>(final_tie) < ties.size() ? &ties[static_cast<std::size_t>(final_tie)] : nullptr;
}

// Ends the tie: the winner gets a place or a slot in the next tie, the loser a place or a slot in
// the play-off. Places are written before the calls that report, record and pay, since those
// depend on them.
int CUP::take_decided_tie(CUP_TIE& tie, int round, int decision, FIXTURE& f, MATCH_STATS_BLOCK* match_stats)
{
    const std::int32_t winner_club = decision == decision_home ? f.home_id : f.away_id;
    // The winning club comes from the fixture, whose sides may be swapped, so it is matched
    // against the tie's home entrant to find which entrant won.
    const bool home_won = entrant_club_id(tie.home_entrant) == winner_club;
    const int w = home_won ? tie.home_entrant : tie.away_entrant;
    const int l = home_won ? tie.away_entrant : tie.home_entrant;
    if (w < 0 || l < 0) {
        REPORT_ERROR();
        return -1;
    }
    const CUP_ROUND row = round_table[static_cast<std::size_t>(round)];
    CUP_ENTRANT& winner = entrants[static_cast<std::size_t>(w)];
    CUP_ENTRANT& loser = entrants[static_cast<std::size_t>(l)];

    // No next tie means this was the final or the play-off for third place, and the row's round
    // code tells which. Both entrants get their final places.
    if (tie.next_tie == -1) {
        winner.place = row.round_code == round_third_place ? entrant_third : entrant_winner;
        loser.place = row.round_code == round_third_place ? entrant_fourth : entrant_runner_up;
        report_team_fate(entrant_club(w), winner.place, stage_index, &f, match_stats);
        report_team_fate(entrant_club(l), loser.place, stage_index, &f, match_stats);
        record_tie_outcome(w, round);
        record_tie_outcome(l, round);
        pay_round_prize_money(w, l, round, f);
        update_all_played();
        return 1;
    }
    CUP_TIE* const next = linked_tie(tie);
    if (!next) return -1;
    const int next_round = tie.next_round, next_tie = tie.next_tie, side = tie.next_side;
    // The winner keeps its present place, which record_tie_outcome takes as still being in the cup
    // if it is 0.
    set_tie_entrant(*next, side, static_cast<std::int16_t>(w));
    report_team_fate(entrant_club(w), winner.place, stage_index, &f, match_stats);
    // A beaten semi-finalist is not marked as knocked out while the play-off is still to come. It
    // takes the same side there as the winner takes in the final.
    if (CUP_TIE* const third_tie = third_place_tie(round, next_tie)) {
        CUP_TIE& third = *third_tie;
        set_tie_entrant(third, side, static_cast<std::int16_t>(l));
        report_team_fate(entrant_club(l), -1, stage_index, &f, match_stats);
        // The play-off gets its fixtures as soon as both its sides are known, whenever it was scheduled.
        if (third.state == tie_fixtures_made && third.home_entrant >= 0 && third.away_entrant >= 0)
            create_next_tie_fixtures(round_count - 1, next_tie, f.stage_index);
    } else {
        loser.place = entrant_knocked_out;
        report_team_fate(entrant_club(l), -1, stage_index, &f, match_stats);
    }
    record_tie_outcome(w, round);
    record_tie_outcome(l, round);
    pay_round_prize_money(w, l, round, f);
    // With draw_round 3, ties of rounds 0 and 1 pass the first test and round 2 does not. The next
    // match is made here only if its tie is already marked as having its fixtures made and this
    // result has filled its second side.
    if (round < draw_round - 1 && next_round < draw_round) {
        const CUP_TIE n = tie_table[static_cast<std::size_t>(next_round)][static_cast<std::size_t>(next_tie)];
        if (n.state != tie_fixtures_made) return 1;
        if (n.home_entrant >= 0 && n.away_entrant >= 0) create_next_tie_fixtures(next_round, next_tie, f.stage_index);
    }
    return 1;
}

// Joins the leg's own rules with the row's second-match rules. When these send the home side
// through, the seeds refine it, taking the tie's home entrant as the visitor of the second leg.
// Seeds 3 and 8 send the away side through, equal seeds lead to penalties, and 8 and 3 leave the
// rule alone.
void CUP::set_second_leg_rules(FIXTURE& leg, const CUP_TIE& tie)
{
    const int round = leg.round_key;
    if (!round_valid(round)) return;
    int rules = static_cast<std::uint16_t>(leg.result_rules) |
                static_cast<std::uint16_t>(round_table[static_cast<std::size_t>(round)].second_match_rules);
    if (rules & cup_rule_home_through) {
        const int hs = tie.home_entrant >= 0 ? entrants[static_cast<std::size_t>(tie.home_entrant)].seed : 0;
        const int as = tie.away_entrant >= 0 ? entrants[static_cast<std::size_t>(tie.away_entrant)].seed : 0;
        if (hs < as)
            rules = (rules & ~cup_rule_home_through) | cup_rule_away_through;
        else if (hs == as)
            rules = (rules & ~cup_rule_home_through) | cup_rule_penalties;
    }
    leg.result_rules = static_cast<std::int16_t>(rules);
}

// Records the range of final positions still open to the entrant after round r. A settled place
// gives the same worst and best; an entrant still in the cup gets the worst position of its next
// round and 1 as the best. It must be called after the entrant's place has been updated.
void CUP::record_tie_outcome(int entrant, int r)
{
    if (entrant < 0 || static_cast<std::size_t>(entrant) >= entrants.size() || !round_valid(r)) return;
    CLUB* club = entrant_club(entrant);
    const int k = round_count;
    const int place = entrants[static_cast<std::size_t>(entrant)].place;
    auto row_place = [&](int row) { return static_cast<std::uint8_t>(round_table[static_cast<std::size_t>(row)].loser_place); };
    auto record3 = [&](int worst, int best) {
        record_team_outcome(club, stage_index, static_cast<std::uint8_t>(worst), static_cast<std::uint8_t>(best),
                            static_cast<std::uint8_t>(worst));
    };
    if (has_third_place_row()) {
        // With a play-off row the final is row k - 2 and the play-off row k - 1.
        if (r == k - 2) {
            if (place == 1 || place == 2) record3(place, place);
        } else if (r == k - 1) {
            if (place == 3 || place == 4) record3(place, place);
        } else if (place != 0) {
            record3(row_place(r), row_place(r));
        } else if (r == k - 3) {
            // Both semi-finalists still have a match to come, in the final or the play-off, so
            // each can finish anywhere from 4 to 1.
            record3(4, 1);
        } else {
            record3(row_place(r + 1), 1);
        }
        return;
    }
    if (r == k - 1) {
        if (place == 1) record3(1, 1);
        if (place == 2) {
            // The beaten finalist's position comes from the number of ties in the row: one final
            // gives 1 + 1 = 2.
            const int p = round_table[static_cast<std::size_t>(r)].tie_count + 1;
            record3(p, p);
        }
    } else if (place != 0) {
        record3(row_place(r), row_place(r));
    } else if (r == k - 2) {
        record3(round_table[static_cast<std::size_t>(r + 1)].tie_count + 1, 1);
    } else {
        record3(row_place(r + 1), 1);
    }
}

// A winner_prize of -1 means a share of the prize fund instead of a fixed sum. Fixed sums are
// taken off the fund as well, so the order in which ties finish affects what is left to share.
void CUP::pay_round_prize_money(int w, int l, int r, const FIXTURE& f)
{
    if (!round_valid(r)) return;
    const CUP_ROUND row = round_table[static_cast<std::size_t>(r)];
    std::int32_t win = row.winner_prize, lose = row.loser_prize;
    if (win == -1) {
        // The fund is split evenly over the rounds left, this one included, and then over the ties
        // of the round. With 1,200,000 in the fund, 4 rounds, r = 2 and 2 ties, the share is
        // 1,200,000 / 2 / 2 = 300,000. The winner gets 225,000 and the loser 75,000, or the winner
        // the full 300,000 if the loser's prize is fixed.
        const std::int32_t rounds_left = round_count - r;
        const std::int32_t share = rounds_left > 0 && row.tie_count > 0 ? prize_fund / rounds_left / row.tie_count : 0;
        if (lose == -1) {
            win = share * 3 / 4;
            lose = share / 4;
        } else {
            win = share;
        }
    }
    if (win != 0) {
        // The winner hears of it: money for reaching the next round, or for winning the final.
        std::int16_t next = 0;
        // Stays 0 after the last row, and also after a final followed by the play-off row, because
        // a finalist does not go on to that match.
        if (round_valid(r + 1) && round_table[static_cast<std::size_t>(r + 1)].round_code != round_third_place)
            next = round_table[static_cast<std::size_t>(r + 1)].round_code;
        const int place = entrants[static_cast<std::size_t>(w)].place;
        // The award kind is the winner's place: 1 after a final (announced as winning the cup), 0 through to
        // the next round; a play-off for third place (round code 310) never announces a win of the cup.
        const int award = f.round_code == 310 && place == 1 ? 3 : place;
        add_prize_money_news(entrant_club(w), win, -1, next, &f, award);
        pay(entrant_club(w), win);
        prize_fund -= win;
    }
    if (lose != 0) {
        pay(entrant_club(l), lose);
        prize_fund -= lose;
    }
}

// Decides a tie without a match when a side has an entrant but no club behind it. Returns 0 and
// changes nothing if the tie is invalid, a side is still open or both sides have clubs. No prize
// money is paid and no outcome is recorded here.
int CUP::give_walkover(int round, int tie)
{
    if (!round_valid(round) || tie_table.size() != round_table.size() || tie < 0 ||
        static_cast<std::size_t>(tie) >= tie_table[static_cast<std::size_t>(round)].size())
        return 0;
    CUP_TIE& t = tie_table[static_cast<std::size_t>(round)][static_cast<std::size_t>(tie)];
    const int home = t.home_entrant, away = t.away_entrant;
    if (home < 0 || away < 0 || static_cast<std::size_t>(home) >= entrants.size() ||
        static_cast<std::size_t>(away) >= entrants.size())
        return 0;
    const bool home_empty = entrant_club(home) == nullptr, away_empty = entrant_club(away) == nullptr;
    if (!home_empty && !away_empty) return 0;
    // If both sides lack a club the away entrant goes on, so the next tie still gets its side
    // filled.
    const int w = home_empty ? away : home;
    const int l = w == home ? away : home;
    t.state = tie_fixtures_made;
    const CUP_ROUND row = round_table[static_cast<std::size_t>(round)];
    debug_text("competition %d round %d: entrant %d has no club, entrant %d goes on by a walkover", static_cast<int>(id()),
               round, l, w);
    if (t.next_tie == -1) {
        entrants[static_cast<std::size_t>(w)].place = row.round_code == round_third_place ? entrant_third : entrant_winner;
        entrants[static_cast<std::size_t>(l)].place = row.round_code == round_third_place ? entrant_fourth : entrant_runner_up;
        update_all_played();
        return 1;
    }
    CUP_TIE* const next = linked_tie(t);
    if (!next) return 1;
    CUP_TIE& n = *next;
    const int next_round = t.next_round, next_tie = t.next_tie, side = t.next_side;
    set_tie_entrant(n, side, static_cast<std::int16_t>(w));
    if (CUP_TIE* const third_tie = third_place_tie(round, next_tie)) {
        CUP_TIE& third = *third_tie;
        set_tie_entrant(third, side, static_cast<std::int16_t>(l));
        // There is no fixture to take the stage from, so the cup's own stage_index is passed.
        if (third.state == tie_fixtures_made && third.home_entrant >= 0 && third.away_entrant >= 0)
            create_next_tie_fixtures(round_count - 1, next_tie, stage_index);
    } else {
        entrants[static_cast<std::size_t>(l)].place = entrant_knocked_out;
    }
    // The empty side may have been what the next tie was waiting for, so its fixtures are made at
    // once if it is marked for them and now has both sides.
    if (n.state == tie_fixtures_made && n.home_entrant >= 0 && n.away_entrant >= 0)
        create_next_tie_fixtures(next_round, next_tie, stage_index);
    update_all_played();
    return 1;
}
