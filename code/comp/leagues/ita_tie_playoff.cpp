// Serie A and Serie B: their settings and the tie play-off.
#include "code/comp/leagues/italy.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/cup_stage.h"
#include "code/comp/cup.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/records/club_record.h"

// Runs the end of a league season in which level clubs on either side of a zone boundary must play
// for the higher place. With the table finished, next_stage looks for such pairs by zone code;
// without one it settles the places at once, otherwise create_tie_playoff turns the pairs into a
// one-round knock-out stage. The results arrive in tie_staff_records, which reorders the pair and
// settles the table once no row is marked fate_play_off. These steps share the table rows, their
// fates and tie_pairs.
ITALIAN_TOP_DIVISION::ITALIAN_TOP_DIVISION(const DIVISION_ROW& row, const ITALIAN_TIE_RULES& rules,
                                           std::int16_t season_year, CLUB_COMP* record)
    : ITALIAN_TOP_DIVISION(row, rules)
{
    // The rules are already bound here by the delegated constructor. A derived class has to use
    // that one and open the season itself, since virtual calls made during this constructor do not
    // reach its overrides.
    open_first_season(season_year, record);
}

// With 20 clubs, 4 up and 4 down, index 0 gets 1, indexes 1 to 3 get 2, indexes 16 to 19 get 3 and
// the rest keep 0. The row must have at least one club, as index 0 is written unconditionally.
std::vector<std::uint8_t> ITALIAN_TOP_DIVISION::zone_table()
{
    const int clubs = row().clubs;
    std::vector<std::uint8_t> zones(static_cast<std::size_t>(clubs), 0);
    zones[0] = 1;
    for (int p = 1; p < row().up; ++p) zones[static_cast<std::size_t>(p)] = 2;
    for (int p = clubs - row().down; p < clubs; ++p) zones[static_cast<std::size_t>(p)] = 3;
    return zones;
}

int ITALIAN_TOP_DIVISION::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    if (rest.empty() || rest[0] > 20) {
        debug_text("competition %d: tie play-off pair count %d", static_cast<int>(id()), rest.empty() ? -1 : rest[0]);
        REPORT_ERROR();
        rest = {};  // the restore fails
        return 0;
    }
    tie_pairs = rest[0];
    rest = rest.subspan(1);
    return 1;
}

void ITALIAN_TOP_DIVISION::save_extra_to_disk(std::vector<std::uint8_t>& out) { out.push_back(tie_pairs); }

bool ITALIAN_TOP_DIVISION::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage == -1) return row_schedule(schedule);
    if (stage != 0) return false;
    // The round can be asked for while tie_pairs is still 0; it is then laid out for one pair
    // instead of an empty field.
    const std::int16_t pairs = std::max<std::int16_t>(tie_pairs, 1);
    ROUND_LAYOUT layout = rules_.round;
    layout.teams = static_cast<std::int16_t>(2 * pairs);
    layout.ties = pairs;
    layout.new_entrants = static_cast<std::int16_t>(2 * pairs);
    CUP_ROUND round = make_round(layout, 0, season_year);
    // A round made after its draw date (a season whose last match day comes after it) keeps its legs apart:
    // the draw moves to the day after the last match day or today, whichever is later, and the matches with it.
    const DATE draw = DATE::DATE_from_day_of_year(round.draw_day, static_cast<std::uint16_t>(season_year + round.draw_year_offset));
    const DATE match = DATE::DATE_from_day_of_year(round.match_day, static_cast<std::uint16_t>(season_year + round.match_year_offset));
    DATE earliest = game_state().today.add_days(1);
    if (!match_days.empty()) {
        const DATE last = match_day_date(match_days.back(), season_year).add_days(1);
        if (earliest < last) earliest = last;
    }
    // Both dates move by the same number of days, which keeps the gap between draw and matches: a
    // draw on 14 May, matches on 20 May and an earliest day of 17 May give a shift of 3, so 17 and
    // 23 May.
    if (draw < earliest) {
        const std::int32_t shift = earliest.days_since(draw);
        const DATE new_draw = draw.add_days(static_cast<std::int16_t>(shift));
        const DATE new_match = match.add_days(static_cast<std::int16_t>(shift));
        CUP_ROUND rows[1] = {round};
        // The year goes in as an offset from the season's year, so 2002 in season 2001 is passed
        // as 1.
        set_round_draw_date(rows, 0, new_draw.get_day_of_month(), new_draw.get_month(),
                            static_cast<int>(new_draw.year) - season_year, -1, season_year);
        set_round_match_date(rows, 0, new_match.get_day_of_month(), new_match.get_month(),
                             static_cast<int>(new_match.year) - season_year, -1, round.part_of_day, season_year, 0);
        round = rows[0];
    }
    schedule.match_days_kind = false;
    schedule.round_code = 0;
    schedule.rounds.assign(1, round);
    return true;
}

int ITALIAN_TOP_DIVISION::find_zone_tie(const std::vector<std::uint8_t>& zones, int from) const
{
    const int n = static_cast<int>(std::min<std::size_t>(table.size(), zones.size()));
    // Stops one row short because each row is compared with the next. With 4 clubs going up, rows
    // 3 and 4 level on points have zones 2 and 0 and give 3; rows 2 and 3 share zone 2 and are
    // passed over.
    for (int i = std::max(from, 0); i + 1 < n; ++i) {
        const std::int16_t a = table[static_cast<std::size_t>(i)].overall.points;
        const std::int16_t b = table[static_cast<std::size_t>(i + 1)].overall.points;
        if (a == b && zones[static_cast<std::size_t>(i)] != zones[static_cast<std::size_t>(i + 1)]) return i;
    }
    return -1;
}

void ITALIAN_TOP_DIVISION::order_tied_group(std::int16_t points)
{
    (void)points;  // the table order already ranks every run of level clubs by their head-to-head records
    table_view = 0;
    sort_table();
    for (std::size_t i = 0; i < table.size(); ++i) table.rows[i].head_to_head_score = static_cast<std::uint8_t>(i);
}

void ITALIAN_TOP_DIVISION::next_stage()
{
    if (!stage_left_to_open()) return;
    // The tie stage is created only on the way out of the league stage; later calls just advance
    // the counter.
    if (last_stage != -1) {
        ++last_stage;
        return;
    }
    season_closed = 0;
    const std::vector<std::uint8_t> zones = zone_table();
    int found = find_zone_tie(zones, 0);
    if (found < 0) {
        settle_final_places();
        return;
    }
    if (rules_.every_pair) {
        while (found >= 0) {
            order_tied_group(table[static_cast<std::size_t>(found)].overall.points);
            // Resumes behind both rows of the pair, so a club cannot be counted in two pairs: a
            // find at 3 continues from 5.
            found = find_zone_tie(zones, found + 2);
        }
    } else {
        order_tied_group(table[static_cast<std::size_t>(found)].overall.points);
    }
    create_tie_playoff();
}

void ITALIAN_TOP_DIVISION::settle_final_places()
{
    // With last_stage still -1 this makes the count 0, which drops the planned tie stage.
    stage_count = last_stage + 1;
    tie_playoff_pending = 0;
    completed = 0;
    settle_positions();
    is_completed(0, 0);  // pays the prize money
    completed = 1;
}

void ITALIAN_TOP_DIVISION::create_tie_playoff()
{
    const std::vector<std::uint8_t> zones = zone_table();
    std::vector<std::int32_t> entrants;
    const int n = static_cast<int>(std::min<std::size_t>(table.size(), zones.size()));
    for (int i = 0; i < n; ++i) {
        LEAGUE_TABLE_ROW& row = table.rows[static_cast<std::size_t>(i)];
        if (i + 1 < n) {
            LEAGUE_TABLE_ROW& next = table.rows[static_cast<std::size_t>(i + 1)];
            if (row.overall.points == next.overall.points &&
                zones[static_cast<std::size_t>(i)] != zones[static_cast<std::size_t>(i + 1)]) {
                entrants.push_back(+row.team);
                entrants.push_back(+next.team);
                // The pair's possible places overlap: at i = 3 the upper club may still end 5th
                // and the lower one 4th.
                row.worst_position = static_cast<std::uint8_t>(i + 2);
                next.best_position = static_cast<std::uint8_t>(i + 1);
                row.fate = fate_play_off;
                next.fate = fate_play_off;
                ++i;
                continue;
            }
        }
        // A club level with the one above it but not paired with the one below cannot move any
        // more, so its place is fixed at its current row.
        if (i > 0 && row.overall.points == table[static_cast<std::size_t>(i - 1)].overall.points)
            row.best_position = row.worst_position = static_cast<std::uint8_t>(i + 1);
    }
    // create_schedule sizes the round from this count, so it has to be stored first.
    tie_pairs = static_cast<std::uint8_t>(entrants.size() / 2);
    COMP_SCHEDULE schedule;
    if (tie_pairs == 0 || !create_schedule(0, schedule)) {
        REPORT_ERROR();
        settle_final_places();
        return;
    }
    tie_breaks[0] = tie_break_previous_position;
    start_knockout_stage(0, entrants, schedule.rounds, 0);
}

namespace {

// A tie's winner (fate 1) takes the higher of the pair's places; once no tie is open the places are settled
// and the prize money paid.
int tie_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t* addressee_kind,
                      const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats)
{
    if (stage == -1) return league.LEAGUE::update_staff_records(team, fate, stage, addressee_kind, fixture, match_stats);
    // The winner's call handles both clubs of the tie, so the loser's needs no work.
    if (fate != 1 || !team || !fixture) return -1;
    // The cast holds only as long as every row naming italian_tie_fates makes an
    // ITALIAN_TOP_DIVISION or a class derived from it.
    if (static_cast<const ITALIAN_TOP_DIVISION&>(league).tie_rules().resort_on_result) {
        league.table_view = 0;
        league.sort_table();
    }
    LEAGUE_TABLE& table = league.table;
    const int i = league.find_row_index(team->id);
    if (i < 0) return -1;
    const auto in_fixture = [&](std::int32_t club) { return club == fixture->home_id || club == fixture->away_id; };
    const std::size_t at = static_cast<std::size_t>(i);
    // An opponent directly above means the lower club won: a winner in row 4 changes places with
    // row 3. If the opponent is directly below, the order already fits and the rows stay where
    // they are.
    if (i > 0 && in_fixture(table[at - 1].team)) {
        std::swap(table.rows[at - 1], table.rows[at]);
        table.rows[at - 1].head_to_head_score = static_cast<std::uint8_t>(i - 1);
        table.rows[at].head_to_head_score = static_cast<std::uint8_t>(i);
        table.rows[at - 1].fate = fate_open;
        table.rows[at].fate = fate_open;
    } else if (at + 1 < table.size() && in_fixture(table[at + 1].team)) {
        table.rows[at].head_to_head_score = static_cast<std::uint8_t>(i);
        table.rows[at + 1].head_to_head_score = static_cast<std::uint8_t>(i + 1);
        table.rows[at].fate = fate_open;
        table.rows[at + 1].fate = fate_open;
    }
    // Another pair still waiting for its result keeps the table open.
    for (const LEAGUE_TABLE_ROW& row : table.rows)
        if (row.fate == fate_play_off) return -1;
    league.tie_playoff_pending = 0;
    league.completed = 0;
    league.settle_positions();
    league.is_completed(0, 0);
    league.completed = 1;
    return -1;
}

}  // namespace

const FATE_RULES italian_tie_fates = {.staff_records = tie_staff_records};
