// The cup on the game clock: draws in the afternoon, fixtures in the evening, television slots, and the news
// of drawn ties.
#include <cstring>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup.h"
#include "code/comp/fix_man.h"
#include "code/comp/stadium.h"
#include "code/database/game_state.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

namespace {

bool weekend(const DATE& date)
{
    const int weekday = date.get_weekday();
    return weekday == 5 || weekday == 6;
}

// Today itself counts as too late: a fixture dated today or earlier moves to tomorrow, a later one
// keeps its date.
void not_before_tomorrow(FIXTURE& f)
{
    const DATE today = game_state().today;
    if (fixture_date(f) <= today) set_fixture_date(f, today.add_days(1));
}

void set_venue(std::int32_t rule, FIXTURE& f, std::int32_t given)
{
    if (stadium_manager) stadium_manager->set_fixture_venue(rule, &f, given);
}

void add(FIXTURE& f)
{
    if (fixture_manager) fixture_manager->add_fixture(f, 1);
}

const CLUB* club_of(std::int32_t id) { return database_tables().clubs.get(id); }

}  // namespace

// Runs in two passes: with evening 0 it makes the draws that are due, otherwise it turns drawn
// rounds into fixtures. The competition itself (stage_index -1) first moves its stages on and
// passes the call to them; a stage handles only its own rounds.
bool CUP::daily_update(const DATE& today, int evening)
{
    if (stage_index == -1) {
        bool stages_done = all_rounds_played == 1;
        for (int s = 0; stages_done && s <= last_stage && static_cast<std::size_t>(s) < stages.size(); ++s)
            if (stages[static_cast<std::size_t>(s)] && !stages[static_cast<std::size_t>(s)]->is_completed(0, 1))
                stages_done = false;
        if (stages_done) {
            // With stage_count 3, finishing stage 1 calls next_stage (1 < 2), while finishing
            // stage 2 goes on to close the season. season_closed keeps the history, winners and
            // statistics from being recorded again on later calls.
            if (last_stage < stage_count - 1) {
                next_stage();
            } else if (season_closed == 0) {
                service<CLUB_HISTORY_SERVICES>().add_season_history(id());
                record_winners();
                assess_national_managers();
                if (stats) stats->end_of_competition();
                season_closed = 1;
            }
        }
        if (stats) stats->send_record_news();
        for (int s = 0; s <= last_stage && static_cast<std::size_t>(s) < stages.size(); ++s)
            if (stages[static_cast<std::size_t>(s)]) stages[static_cast<std::size_t>(s)]->daily_update(today, evening);
    }
    const int rows = static_cast<int>(round_table.size());
    // Both tables are indexed by the same round number below, so they must have equal length.
    if (rows == 0 || tie_table.size() != round_table.size()) return false;
    if (evening == 0) {
        if (game_state().time_of_day != 1) return false;
        // The third place row is the last one and is drawn on its own date. It comes before the
        // all_rounds_played test, so it is still drawn when that flag is set.
        if (has_third_place_row() && round_draw_date(rows - 1) == today) make_draw(rows - 1);
        if (all_rounds_played == 1) return false;
        // Catches up on each round whose draw date has come: if rounds 2 and 3 are both due, one
        // afternoon draws both. A draw that leaves draw_round where it was ends the loop, which
        // would otherwise never finish.
        while (draw_round < rows) {
            if (round_draw_date(draw_round) > today) break;
            const int before = draw_round;
            make_draw(draw_round);
            if (draw_round == before) break;
        }
        return false;
    }
    if (running == 0) return false;
    if (has_third_place_row() && round_draw_date(rows - 1) == today) schedule_round(rows - 1);
    // running is tested again because the third place call above may have changed it.
    if (all_rounds_played == 1 || running == 0) return false;
    while (current_round < rows) {
        const CUP_TIE first = tie_table[static_cast<std::size_t>(current_round)][0];
        // The first tie's state stands for the whole round. A round goes ahead on its draw day, or
        // on a later day if it is already drawn.
        if (!(round_draw_date(current_round) == today) && first.state == tie_not_drawn) break;
        const int before = current_round;
        schedule_round(current_round);
        // schedule_round leaves current_round alone when the round is postponed, cannot be drawn
        // or is the third place row; without this test the loop would repeat it endlessly.
        if (current_round == before) break;
    }
    return false;
}

// Draws the given round if needed, but makes fixtures for current_round, which may be another row.
// Returns -1 for a bad round and 1 otherwise, even when nothing was scheduled, so callers see
// progress only by watching current_round.
int CUP::schedule_round(int round)
{
    if (running == 0) return 1;
    if (!round_valid(round) || tie_table.size() != round_table.size()) {
        debug_text("CUP::schedule_round: round %d outside the rounds of competition %d", round, static_cast<int>(id()));
        REPORT_ERROR();
        return -1;
    }
    if (tie_table[static_cast<std::size_t>(round)][0].state == tie_not_drawn) make_draw(round);
    const int q = current_round;
    if (!round_valid(q)) return 1;
    // Fixtures need known entrants, so the draw is put off and current_round stays for a later
    // attempt.
    if (round_has_undecided_entrant(q)) {
        postpone_draw(round);
        return 1;
    }
    // A round that is not drawn yet is drawn first, so that it is never passed over without its fixtures.
    if (tie_table[static_cast<std::size_t>(q)][0].state == tie_not_drawn) {
        make_draw(q);
        if (tie_table[static_cast<std::size_t>(q)][0].state == tie_not_drawn) return 1;
    }
    std::vector<CUP_TIE>& ties = tie_table[static_cast<std::size_t>(q)];
    // The two tests run in sequence on purpose: a drawn tie becomes revealed in the first and gets
    // its fixtures in the second, within one pass. Ties that already have fixtures match neither,
    // so a repeated call does not make them twice.
    for (std::size_t j = 0; j < ties.size(); ++j) {
        if (ties[j].state == tie_drawn) create_tie_fixtures(q, static_cast<int>(j), 1);
        if (ties[j].state == tie_revealed) {
            create_tie_fixtures(q, static_cast<int>(j), 0);
            if (!still_registered()) return 1;
        }
    }
    // Must follow the loop, since it collects the round's fixtures from the fixture manager.
    spread_round_fixtures(round_match_date(q), q);
    if (!still_registered()) return 1;
    // The third place row does not advance the round counter. Otherwise draw_round is pulled up so
    // that it never falls behind: if both were 2, both become 3.
    if (round_table[static_cast<std::size_t>(q)].round_code != round_third_place) {
        ++current_round;
        if (draw_round < current_round) draw_round = current_round;
    }
    return 1;
}

// Fills in a fixture from the round's row and the tie but does not add it to the calendar. The
// caller still has to set the part of day and venue, and may change the date.
FIXTURE CUP::build_tie_fixture(int round, int tie, std::int8_t stage)
{
    const CUP_ROUND row = round_table[static_cast<std::size_t>(round)];
    const CUP_TIE t = tie_table[static_cast<std::size_t>(round)][static_cast<std::size_t>(tie)];
    const DATE date = round_match_date(round);
    FIXTURE f = make_fixture(id(), -1, -1, date.day, date.year, static_cast<std::int8_t>(row.fixture_kind));
    f.comp_id = record ? id() : -1;
    // A two-legged round with code 10 gives 13 for the first leg, and the callers give the second
    // leg 14; a single match keeps 10.
    f.round_code = static_cast<std::int16_t>(row.round_code + (row.legs == 2 ? 3 : 0));
    f.season_year = season_year;
    f.caption_code = round_code;
    f.round_key = row.round_key;
    // Called before the row's own rules are written, so that those have the last word.
    apply_match_rules(f);
    f.second_rules = row.draw_flags;
    f.result_rules = row.first_match_rules;
    f.kind = static_cast<std::int8_t>(row.fixture_kind);
    f.fixture_flags = static_cast<std::uint8_t>(f.fixture_flags & ~(fixture_b_pairing | fixture_u21_pairing | fixture_last_match_day));
    // Sets ten bytes from home_goals onward to all ones, which reads as -1 in signed fields. This
    // depends on the layout of FIXTURE: moving or adding fields there changes what is reset.
    std::memset(reinterpret_cast<std::uint8_t*>(&f) + offsetof(FIXTURE, home_goals), 0xFF, 10);
    f.spare_id = -1;
    f.stage_index = stage;
    f.coverage_code = 0xFF;
    f.home_level = f.away_level = 1;
    f.home_outcome = f.away_outcome = 0;
    // The lower seed number goes through: home seed 3 against away seed 7 gives the home side the
    // tie. Equal seeds favour the away side.
    if (row.legs < 2 && (row.first_match_rules & round_rule_award_to_better_seed) && t.home_entrant >= 0 && t.away_entrant >= 0)
        f.result_rules = entrants[static_cast<std::size_t>(t.home_entrant)].seed < entrants[static_cast<std::size_t>(t.away_entrant)].seed
                             ? cup_rule_home_through
                             : cup_rule_away_through;
    if (row.replays_allowed > 0 && row.legs < 2)
        f.fixture_flags = static_cast<std::uint8_t>(f.fixture_flags | fixture_replay_follows);
    else
        f.fixture_flags = static_cast<std::uint8_t>(f.fixture_flags & ~fixture_replay_follows);
    // The deadline is the match date of the next row; the last row has none and gets zeros.
    if (round + 1 < static_cast<int>(round_table.size())) {
        const DATE next = round_match_date(round + 1);
        f.deadline_year = static_cast<std::int16_t>(next.year);
        f.deadline_day = next.day;
    } else {
        f.deadline_year = f.deadline_day = 0;
    }
    f.home_id = entrant_club_id(t.home_entrant);
    f.away_id = entrant_club_id(t.away_entrant);
    // A missing club is only reported; the fixture is still returned with -1 on that side.
    if (f.home_id == -1 || f.away_id == -1) {
        debug_text("CUP: tie %d of round %d of competition %d has a side without a club", tie, round, static_cast<int>(id()));
        REPORT_ERROR();
    }
    return f;
}

// Sends the item to both clubs, but only if at least one has a human manager. Without a news store
// or either club record it does nothing.
void CUP::send_tie_drawn_news(const FIXTURE& f, int round)
{
    NEWS* news = get_news();
    const CLUB* home = club_of(f.home_id);
    const CLUB* away = club_of(f.away_id);
    if (!news || !home || !away) return;
    const bool home_human = NEWS::club_has_human_manager(home) != 0;
    if (!home_human && !NEWS::club_has_human_manager(away)) return;
    NEWS_ITEM item(cup_news_tie_drawn);
    item.fields[0] = id();
    item.fields[1] = round_code;
    item.fields[2] = round_table[static_cast<std::size_t>(round)].round_code;
    item.fields[5] = round_table[static_cast<std::size_t>(round)].legs == 2 ? 1 : 0;
    item.fields[6] = f.stadium_id;
    item.fields[7] = f.day;
    item.fields[8] = f.year;
    // Field 3 holds the human-managed club and field 4 its opponent; if both are human-managed,
    // the home club comes first.
    item.fields[3] = home_human ? home->id : away->id;
    item.fields[4] = home_human ? away->id : home->id;
    news->send_to_club_manager(&item, home);
    news->send_to_club_manager(&item, away);
}

// Makes one tie's fixtures directly, without the revealed step of create_tie_fixtures, and copes
// with a match date that is already close or past.
void CUP::create_next_tie_fixtures(int round, int tie, std::int8_t stage)
{
    if (walkover_empty_places && give_walkover(round, tie)) return;
    // Comes before build_tie_fixture, which reads the home and away entrants from the tie.
    set_home_sides(round, tie);
    const CUP_ROUND row = round_table[static_cast<std::size_t>(round)];
    FIXTURE f = build_tie_fixture(round, tie, stage);
    const DATE today = game_state().today;
    const DATE match = round_match_date(round);
    // With today as day 100, a match on day 103 keeps its date. One on day 102 or earlier starts
    // from today, is handed to rearrange_fixture and ends no earlier than tomorrow.
    const bool late = match > today.add_days(2);
    set_fixture_date(f, late ? match : today);
    f.part_of_day = row.part_of_day;
    set_venue(row.venue, f, venue_stadium_id);
    if (!late && fixture_manager) fixture_manager->rearrange_fixture(&f);
    not_before_tomorrow(f);
    add(f);
    if (!still_registered()) return;
    send_tie_drawn_news(f, round);
    if (row.legs != 2) return;
    // Copied only after the first leg has its final date, because the gap below is measured from
    // it.
    FIXTURE second = f;
    if (row.replays_allowed > 0)
        second.fixture_flags = static_cast<std::uint8_t>(second.fixture_flags | fixture_replay_follows);
    else
        second.fixture_flags = static_cast<std::uint8_t>(second.fixture_flags & ~fixture_replay_follows);
    second.round_code = static_cast<std::int16_t>(row.round_code + 4);
    // The second leg keeps at least three days' distance. If the round was planned for day 100
    // with 7 days between legs, the plan is 107; a first leg moved to day 105 makes 108 the
    // earliest, so 108 is used and rearranged.
    const DATE planned = match.add_days(row.days_to_replay);
    const DATE earliest = fixture_date(f).add_days(3);
    set_fixture_date(second, planned > earliest ? planned : earliest);
    if (!(planned > earliest) && fixture_manager) fixture_manager->rearrange_fixture(&second);
    second.part_of_day = weekend(fixture_date(second)) ? 1 : 2;
    // The sides are swapped before set_venue, so the venue is chosen for the new home club.
    second.home_id = f.away_id;
    second.away_id = f.home_id;
    set_venue(row.venue, second, venue_stadium_id);
    not_before_tomorrow(second);
    add(second);
}

// Takes a tie one step further: a nonzero first only marks it revealed, zero makes its fixtures.
// Returns 1 when a tie was handled and 0 when none was found or the indexes are out of range.
int CUP::create_tie_fixtures(int round, int tie, int first)
{
    if (!round_valid(round) || static_cast<std::size_t>(round) >= tie_table.size()) return 0;
    std::vector<CUP_TIE>& ties = tie_table[static_cast<std::size_t>(round)];
    // Tie -1 picks the first tie still waiting for a step, and its state then overrides the
    // caller's first.
    if (tie == -1) {
        for (std::size_t j = 0; j < ties.size() && tie == -1; ++j)
            if (ties[j].state == tie_drawn || ties[j].state == tie_revealed) tie = static_cast<int>(j);
        if (tie == -1) return 0;
        first = ties[static_cast<std::size_t>(tie)].state == tie_drawn ? 1 : 0;
    }
    if (tie < 0 || static_cast<std::size_t>(tie) >= ties.size()) return 0;
    CUP_TIE& t = ties[static_cast<std::size_t>(tie)];
    if (first) {
        t.state = tie_revealed;
        return 1;
    }
    // Set before the early returns, so a walkover or a tie still waiting for an opponent is not
    // picked up again.
    t.state = tie_fixtures_made;
    if (walkover_empty_places && give_walkover(round, tie)) return 1;
    if (t.home_entrant < 0 || t.away_entrant < 0) {
        report_awaiting_opponent(round, tie);
        return 1;
    }
    const CUP_ROUND row = round_table[static_cast<std::size_t>(round)];
    FIXTURE f = build_tie_fixture(round, tie, stage_index);
    f.part_of_day = row.part_of_day;
    set_venue(row.venue, f, venue_stadium_id);
    not_before_tomorrow(f);
    add(f);
    // In a round with television slots the news is left to spread_round_fixtures, which may still
    // change the date.
    if (!(row.first_match_rules & round_rule_tv_slots)) send_tie_drawn_news(f, round);
    if (!still_registered() || row.legs != 2) return 1;
    FIXTURE second = f;
    // Counted from the round's match date, not from the first leg's actual date.
    set_fixture_date(second, round_match_date(round).add_days(row.days_to_replay));
    second.part_of_day = weekend(fixture_date(second)) ? 1 : 2;
    second.home_id = f.away_id;
    second.away_id = f.home_id;
    second.round_code = static_cast<std::int16_t>(row.round_code + 4);
    if (row.replays_allowed > 0) second.fixture_flags = static_cast<std::uint8_t>(second.fixture_flags | fixture_replay_follows);
    set_venue(row.venue, second, venue_stadium_id);
    not_before_tomorrow(second);
    add(second);
    return 1;
}

// Tells the clubs involved about a tie with an open side. A known side gives one club, an open
// side the two clubs of its feeder tie: club 12 against the winner of 30 and 41 fills fields 3 to
// 6 with 12, -1, 30, 41. Rounds with a single tie send nothing.
void CUP::report_awaiting_opponent(int round, int tie)
{
    if (round_table[static_cast<std::size_t>(round)].tie_count <= 1) return;
    const CUP_TIE t = tie_table[static_cast<std::size_t>(round)][static_cast<std::size_t>(tie)];
    std::int32_t named[2][2] = {{-1, -1}, {-1, -1}};  // home side, away side
    for (int side = 0; side < 2; ++side) {
        const int home = side == 0;
        const int e = tie_entrant(t, home);
        if (e >= 0) {
            named[side][0] = entrant_club_id(e);
            continue;
        }
        const int fr = tie_feeder_round(t, home), ft = tie_feeder_tie(t, home);
        // If a feeder is missing or its own entrants are unknown, no news goes out at all, not
        // even for the known side.
        if (!round_valid(fr) || ft < 0 || static_cast<std::size_t>(ft) >= tie_table[static_cast<std::size_t>(fr)].size())
            return;
        const CUP_TIE feeder = tie_table[static_cast<std::size_t>(fr)][static_cast<std::size_t>(ft)];
        if (feeder.home_entrant < 0 || feeder.away_entrant < 0) return;
        named[side][0] = entrant_club_id(feeder.home_entrant);
        named[side][1] = entrant_club_id(feeder.away_entrant);
    }
    NEWS* news = get_news();
    if (!news) return;
    NEWS_ITEM item(cup_news_tie_drawn_open);
    item.fields[0] = id();
    item.fields[1] = round_code;
    item.fields[2] = round_table[static_cast<std::size_t>(round)].round_code;
    item.fields[3] = named[0][0];
    item.fields[4] = named[0][1];
    item.fields[5] = named[1][0];
    item.fields[6] = named[1][1];
    for (const auto& side : named)
        for (std::int32_t club : side)
            if (const CLUB* c = club_of(club)) news->send_to_club_manager(&item, c);
}

// Moves the round's fixtures to its television slots in list order and sends the draw news that
// create_tie_fixtures held back. Fixtures left over once the slots run out keep their dates and
// only get the news.
void CUP::spread_round_fixtures(const DATE& match_date, int round)
{
    if (!round_valid(round) || !fixture_manager) return;
    const CUP_ROUND row = round_table[static_cast<std::size_t>(round)];
    const CUP_TV_SLOT first_slot = row.tv_slots[0];
    if (!(row.first_match_rules & round_rule_tv_slots) || first_slot.tv_code == -1) return;
    BLOB_LIST list;
    fixture_manager->get_slot_fixtures(match_date.year, match_date.day, row.part_of_day, id(), row.round_key, stage_index,
                                       &list);
    std::vector<FIXTURE> fixtures;
    // Works on copies, because the loop below removes and adds fixtures in the manager the list
    // came from.
    for (BLOB_NODE* node = list.head; node; node = node->next) fixtures.push_back(*static_cast<const FIXTURE*>(node->item()));
    NEWS* news = get_news();
    int k = 0;
    for (FIXTURE f : fixtures) {
        if (f.stage_index != stage_index) continue;
        const CUP_TV_SLOT slot = k < 8 ? round_table[static_cast<std::size_t>(round)].tv_slots[k] : CUP_TV_SLOT{0, 0, 0, -1};
        if (k >= 8 || slot.tv_code == -1) {
            send_tie_drawn_news(f, round);
            continue;
        }
        if (fixture_date(f) == match_date && f.part_of_day == row.part_of_day) {
            // An earlier tie's move may have pushed this one elsewhere (a clash at its new date): it stays
            // where it went and keeps the slot free for the next.
            if (!fixture_manager->find_fixture(&f)) continue;
            DATE moved;
            match_date.move_to_weekday(static_cast<std::int16_t>(slot.weekday < 0 ? 6 : slot.weekday), moved);
            // Built before f is changed, so fields 5 to 7 hold the old date and part of day and 8
            // to 10 the new. A slot with tv_code 3 moves the match without this item.
            if (slot.tv_code != 3 && news) {
                NEWS_ITEM item(cup_news_match_televised);
                item.fields[0] = f.home_id;
                item.fields[1] = f.away_id;
                item.fields[2] = id();
                item.fields[3] = f.caption_code;
                item.fields[4] = f.round_code;
                item.fields[5] = f.day;
                item.fields[6] = f.year;
                item.fields[7] = f.part_of_day;
                item.fields[8] = moved.day;
                item.fields[9] = moved.year;
                item.fields[10] = slot.part_of_day;
                item.fields[11] = slot.tv_code;
                if (const CLUB* home = club_of(f.home_id)) news->send_to_club_manager(&item, home);
                if (const CLUB* away = club_of(f.away_id)) news->send_to_club_manager(&item, away);
            }
            // Removed while f still carries its old date, then added again with the new one.
            fixture_manager->remove_fixture(f);
            set_fixture_date(f, moved);
            f.part_of_day = static_cast<std::uint8_t>(slot.part_of_day);
            f.coverage_code = static_cast<std::uint8_t>(slot.tv_code);
            set_venue(slot.venue, f, venue_stadium_id);
            fixture_manager->add_fixture(f, 1);
            if (!still_registered()) return;
            // Marks the slot as used. Once the first slot is used, another call for this round
            // returns at the top.
            round_table[static_cast<std::size_t>(round)].tv_slots[k].tv_code = -1;
        }
        send_tie_drawn_news(f, round);
        ++k;
    }
}

// Gives the two matches between these clubs their leg codes, writing straight into the stored
// fixtures. The search starts 14 days before the round's date: for day 100 it starts at 86, and if
// the first match is on day 98 the second is sought from 99. If only one is found, only that one
// is relabelled.
void CUP::relabel_two_legged_fixtures(int round, std::int32_t club_a, std::int32_t club_b)
{
    if (!round_valid(round) || !fixture_manager) return;
    const CUP_ROUND row = round_table[static_cast<std::size_t>(round)];
    const DATE from = round_match_date(round).subtract_days(14);
    int year = from.year, day = from.day, part = 0;
    FIXTURE* first = fixture_manager->find_next_fixture(year, day, part, 1, id(), row.round_key, club_a, club_b);
    if (!first) return;
    first->round_code = static_cast<std::int16_t>(row.round_code + 3);
    const DATE next = fixture_date(*first).add_days(1);
    year = next.year;
    day = next.day;
    part = 0;
    if (FIXTURE* second = fixture_manager->find_next_fixture(year, day, part, 1, id(), row.round_key, club_a, club_b))
        second->round_code = static_cast<std::int16_t>(row.round_code + 4);
}
