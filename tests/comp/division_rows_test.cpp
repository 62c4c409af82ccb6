// The invariants every division row keeps: its chain links agree with its neighbours' rows, the places that
// go down from a level equal the places that come up from the level below, the calendar has a match day for every
// round of every season, and on the default world the league of every stem is built with its clubs and saved
// and read back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "code/comp/comp_schedule.h"
#include "base/report.h"
#include "code/comp/leagues/division_rows.h"
#include "tests/comp/default_world_fixture.h"

namespace league_test {
namespace {

std::vector<const DIVISION_ROW*> all_rows()
{
    std::vector<const DIVISION_ROW*> rows;
    for (const std::span<const DIVISION_ROW> nation : division_tables())
        for (const DIVISION_ROW& row : nation) rows.push_back(&row);
    return rows;
}

// The row whose record is the index global, or null when that division is not a row.
const DIVISION_ROW* row_of(const std::int32_t* record)
{
    if (!record) return nullptr;
    for (const DIVISION_ROW* row : all_rows())
        if (row->record == record) return row;
    return nullptr;
}

// The rows of the level a row plays on: the first of its groups, then the groups that follow it in the chain.
std::vector<const DIVISION_ROW*> level_of(const DIVISION_ROW& row)
{
    const DIVISION_ROW* first = &row;
    while (first->same_level_as_above) {
        const DIVISION_ROW* above = row_of(first->above);
        if (!above) break;
        first = above;
    }
    std::vector<const DIVISION_ROW*> level = {first};
    for (const DIVISION_ROW* next = row_of(first->below); next && next->same_level_as_above; next = row_of(next->below))
        level.push_back(next);
    return level;
}

TEST(DIVISION_ROWS, every_stem_is_written_once)
{
    std::set<std::string> stems;
    for (const DIVISION_ROW* row : all_rows()) {
        ASSERT_NE(row->stem, nullptr);
        EXPECT_TRUE(stems.insert(row->stem).second) << row->stem;
        EXPECT_EQ(find_division_row(row->stem), row);
    }
    EXPECT_EQ(find_division_row("no_such_stem"), nullptr);
    EXPECT_EQ(find_division_row(nullptr), nullptr);
}

class DIVISION_ROW_INVARIANTS : public DEFAULT_WORLD_FIXTURE,
                                public ::testing::WithParamInterface<const DIVISION_ROW*> {};

TEST_P(DIVISION_ROW_INVARIANTS, links_places_calendar_and_saved_state_agree)
{
    const DIVISION_ROW& row = *GetParam();
    ASSERT_NE(row.record, nullptr);
    EXPECT_GE(row.clubs, 2);
    EXPECT_GE(row.meetings, 1);
    // Chain links: the neighbour's row links back. The places down of a level (a division, or the groups of a
    // level that follow one another in the chain) match the places up of the level below: the clubs that move
    // in all, and the places that meet in a play-off across the two levels.
    if (const DIVISION_ROW* below = row_of(row.below)) {
        EXPECT_EQ(below->above, row.record) << below->stem;
        if (!below->same_level_as_above) {
            int down = 0, down_across = 0, up = 0, up_across = 0;
            bool by_exchange = false;
            for (const DIVISION_ROW* upper : level_of(row)) {
                const bool own = upper->down_by_own_playoff > 0;
                down += upper->down + (own ? upper->down_by_own_playoff : upper->down_playoff) +
                        upper->down_outside_table;
                down_across += (own ? 0 : upper->down_playoff) + upper->down_playoff_outside_table;
            }
            bool shared = false;
            for (const DIVISION_ROW* lower : level_of(*below)) {
                if (lower->places_by_exchange) {
                    by_exchange = true;
                    EXPECT_EQ(lower->up + lower->up_playoff, 0) << lower->stem;
                }
                shared = shared || lower->shares_playoff_above;
                up += lower->up_outside_table;
                up_across += lower->up_playoff_outside_table;
                if (lower->level_up_by_own_playoff > 0) {
                    up += lower->groups * lower->up + lower->level_up_by_own_playoff;
                    continue;
                }
                const bool own = lower->up_by_own_playoff > 0;
                up += lower->groups * (lower->up + (own ? lower->up_by_own_playoff : lower->up_playoff));
                up_across += own ? 0 : lower->groups * lower->up_playoff;
            }
            // A play-off shared by the level's groups decides the places of the division above's play-off clubs.
            if (shared) {
                EXPECT_EQ(up_across, 0) << below->stem;
                up += down_across;
                up_across = down_across;
            }
            if (!by_exchange) {
                EXPECT_EQ(down, up) << below->stem;
                EXPECT_EQ(down_across, up_across) << below->stem;
            }
        }
    }
    if (const DIVISION_ROW* above = row_of(row.above)) {
        EXPECT_EQ(above->below, row.record) << above->stem;
    }

    // Built on the default world after the head of its chain, as a game builds a nation's divisions (a head's
    // first fill can put a level's clubs in place): the division full, a match day for every round of every season.
    const std::int32_t id = *row.record;
    ASSERT_GE(id, 0);
    const DIVISION_ROW* head = &row;
    while (const DIVISION_ROW* above = row_of(head->above)) head = above;
    if (head != &row) {
        ASSERT_NE(make_division(*head, 2001, database_tables().comps.get(*head->record)), nullptr);
    }
    auto league = make_division(row, 2001, database_tables().comps.get(id));
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->team_count, row.clubs_in(2001));
    EXPECT_EQ(league->match_day_count, row.match_days(2001));
    for (std::int16_t season = 2001; season <= 2030; ++season) {
        league->season_year = season;
        COMP_SCHEDULE schedule;
        ASSERT_TRUE(league->create_schedule(-1, schedule)) << season;
        EXPECT_EQ(schedule.match_days.size(), static_cast<std::size_t>(row.match_days(season))) << season;
    }
    league->season_year = 2001;
    // The knock-out stages: each listed once with its rounds, and played on them (a stage calendar of the same
    // stage would shadow it); a row that records a stage's winners names a stage.
    std::vector<int> knockout_stages;
    for (const KNOCKOUT_STAGE& knock_out : row.knockout_stages) {
        EXPECT_GE(knock_out.stage, 0);
        EXPECT_FALSE(knock_out.rounds.empty());
        EXPECT_EQ(std::count(knockout_stages.begin(), knockout_stages.end(), knock_out.stage), 0) << knock_out.stage;
        knockout_stages.push_back(knock_out.stage);
        COMP_SCHEDULE schedule;
        ASSERT_TRUE(league->create_schedule(knock_out.stage, schedule)) << knock_out.stage;
        EXPECT_FALSE(schedule.match_days_kind) << knock_out.stage;
        EXPECT_EQ(schedule.rounds.size(), knock_out.rounds.size()) << knock_out.stage;
        EXPECT_EQ(schedule.round_code, knock_out.caption_code) << knock_out.stage;
    }
    if (row.winners != DIVISION_ROW::WINNERS::table) {
        EXPECT_GE(row.winners_stage, 0);
    }

    // Saved and read back into a league of the next season (on that season's fixture calendar), the state is
    // the same byte for byte.
    const std::vector<std::uint8_t> saved = league->write_state(1);
    reset_fixture_calendar();
    create_fixture_manager(2002);
    auto other = make_division(row, 2002, database_tables().comps.get(id));
    ASSERT_EQ(other->read_state(saved), 1);
    EXPECT_EQ(other->write_state(1), saved);
    // A first season of more clubs leaves clubs beyond the next season's places, which drop a level (reported).
    const bool larger_first = row.other_season == 2001 && row.other_season_clubs > row.clubs;
    EXPECT_EQ(reports.error_count(), larger_first ? 1u : 0u) << get_debug_text();
}

class DIVISION_ROW_CALENDARS : public DEFAULT_WORLD_FIXTURE {};

// A row whose calendar does not hold its match days (a row too few or too many) fails the calendar, whether the
// league is the row's own or a class that takes the row's calendar in its own: a table with that many match days
// is never built.
TEST_F(DIVISION_ROW_CALENDARS, a_calendar_of_the_wrong_count_is_a_failure)
{
    for (const char* stem : {"eng_prm", "bra_reg_bahia", "ita_ser_c1a", "hol_first", "nir_first", "ger_first",
                             "ger_regional", "kor_league", "rus_first"}) {
        const DIVISION_ROW* found = find_division_row(stem);
        ASSERT_NE(found, nullptr) << stem;
        for (const int wrong_by : {1, -1}) {
            DIVISION_ROW row = *found;
            row.calendar_days = found->match_days() + wrong_by;
            reports.clear();
            auto league = make_division(row, 2001, database_tables().comps.get(*row.record));
            ASSERT_NE(league, nullptr) << stem;
            EXPECT_GT(reports.error_count(), 0u) << stem;
            for (const std::int16_t season : {2001, 2002, 2003}) {
                league->season_year = season;
                COMP_SCHEDULE schedule;
                EXPECT_FALSE(league->create_schedule(-1, schedule)) << stem << ' ' << wrong_by << ' ' << season;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EVERY_ROW, DIVISION_ROW_INVARIANTS, ::testing::ValuesIn(all_rows()),
                         [](const ::testing::TestParamInfo<const DIVISION_ROW*>& info) {
                             return std::string(info.param->stem);
                         });

}  // namespace
}  // namespace league_test
