// The invariants every cup row keeps: its stem is written once, its walks name divisions, and on the default
// world the cup of every stem is built with its entrants, its round table agrees with them for every season
// (each round's teams are the previous round's ties and its new entrants, the new entrants add up to the
// cup's count, each draw comes before its match, the rounds run in date order), and its state is saved and
// read back byte for byte.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "code/comp/cups/cup_rows.h"
#include "code/comp/cups/super_cups.h"
#include "code/comp/uefa_seeding.h"
#include "code/services/continental_places.h"
#include "tests/comp/default_world_fixture.h"

namespace league_test {
namespace {

std::vector<const CUP_ROW*> all_cup_rows()
{
    std::vector<const CUP_ROW*> rows;
    for (const std::span<const CUP_ROW> nation : cup_tables())
        for (const CUP_ROW& row : nation) rows.push_back(&row);
    return rows;
}

TEST(CUP_ROWS, every_stem_is_written_once)
{
    std::set<std::string> stems;
    for (const CUP_ROW* row : all_cup_rows()) {
        ASSERT_NE(row->stem, nullptr);
        EXPECT_TRUE(stems.insert(row->stem).second) << row->stem;
        EXPECT_EQ(find_cup_row(row->stem), row);
    }
    EXPECT_EQ(find_cup_row("no_such_stem"), nullptr);
    EXPECT_EQ(find_cup_row(nullptr), nullptr);
}

// The season 2001's continental places are known.
class PLACES_OF_2001 : public CONTINENTAL_PLACES_SERVICES {
public:
    int last_computed_year() const override { return 2001; }
};

class CUP_ROW_INVARIANTS : public DEFAULT_WORLD_FIXTURE, public ::testing::WithParamInterface<const CUP_ROW*> {};

TEST_P(CUP_ROW_INVARIANTS, entrants_rounds_and_saved_state_agree)
{
    const CUP_ROW& row = *GetParam();
    ASSERT_NE(row.record, nullptr);
    EXPECT_GE(row.entrants, 2);
    for (const ENTRY_ROW& walk : row.entry) EXPECT_NE(walk.division, nullptr);
    EXPECT_TRUE(row.rounds.empty() || row.round_rows == nullptr) << "rounds as rows or from a hook, not both";
    EXPECT_TRUE(!row.rounds.empty() || row.round_rows || row.make) << "rounds as rows, from a hook or the own class";

    const std::int32_t id = *row.record;
    ASSERT_GE(id, 0);
    // The European cups take the clubs the seeding enters, which they ask for themselves.
    const std::string stem = row.stem;
    const bool european = stem == "european_cup" || stem == "uefa_cup" || stem == "intertoto_cup";
    struct SEEDING {
        explicit SEEDING(bool made) { if (made) create_uefa_seeding(); }
        ~SEEDING() { destroy_uefa_seeding(); }
    } seeding(european);
    auto cup = make_cup(row, 2001, database_tables().comps.get(id));
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->entrant_total, row.entrants);
    EXPECT_EQ(cup->cup_entrants().size(), static_cast<std::size_t>(row.entrants));
    EXPECT_EQ(cup->substitutes, row.substitutes);
    EXPECT_EQ(cup->substitutions, row.substitutions);
    EXPECT_EQ(cup->ruling_body, row.ruling_body);
    // A cup that chooses its clubs later (once the continental places are known, or on a day of its own) is
    // taken to that day: its round table follows the clubs it chose.
    const PLACES_OF_2001 places;
    const SCOPED_SERVICE<CONTINENTAL_PLACES_SERVICES> installed(&places);
    for (DATE day = DATE::DATE_from_dmy(1, 0, 2001); cup->running == 0 && day.year == 2001; day = day.add_days(1)) {
        game_state().today = day;
        cup->daily_update(day, 1);
    }
    ASSERT_EQ(cup->running, 1);
    for (int season = 2001; season <= 2030; ++season) {
        cup->season_year = static_cast<std::int16_t>(season);
        std::string fault;
        EXPECT_TRUE(round_rows_consistent(cup->round_rows(), cup->entrant_total, season, false, &fault))
            << season << ": " << fault;
    }
    cup->season_year = 2001;

    // Saved and read back into the cup of the next season (on that season's fixture calendar), the state is the
    // same byte for byte.
    const std::vector<std::uint8_t> saved = cup->write_state();
    reset_fixture_calendar();
    create_fixture_manager(2002);
    auto other = make_cup(row, 2002, database_tables().comps.get(id));
    ASSERT_EQ(other->read_state(saved), 1);
    EXPECT_EQ(other->write_state(), saved);
    EXPECT_EQ(reports.error_count(), 0u);
}

// Every super cup: its stem written once, built on the default world with its two places and its one round,
// and its state saved and read back byte for byte.
class SUPER_CUP_ROW_INVARIANTS : public DEFAULT_WORLD_FIXTURE,
                                 public ::testing::WithParamInterface<const SUPER_CUP_ROW*> {};

TEST_P(SUPER_CUP_ROW_INVARIANTS, two_places_one_round_and_saved_state_agree)
{
    const SUPER_CUP_ROW& row = *GetParam();
    EXPECT_EQ(find_super_cup_row(row.stem), &row);
    EXPECT_EQ(find_cup_row(row.stem), nullptr);
    ASSERT_NE(row.record, nullptr);
    EXPECT_TRUE(row.set_teams || (row.league && row.cup)) << "the two places come from somewhere";
    const std::int32_t id = *row.record;
    ASSERT_GE(id, 0);
    auto cup = make_super_cup(row, 2001, database_tables().comps.get(id));
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->cup_entrants().size(), 2u);
    EXPECT_EQ(cup->ruling_body, row.ruling_body);
    for (int season = 2001; season <= 2010; ++season) {
        cup->season_year = static_cast<std::int16_t>(season);
        std::string fault;
        EXPECT_TRUE(round_rows_consistent(cup->round_rows(), 2, season, false, &fault)) << season << ": " << fault;
    }
    cup->season_year = 2001;
    const std::vector<std::uint8_t> saved = cup->write_state();
    reset_fixture_calendar();
    create_fixture_manager(2002);
    auto other = make_super_cup(row, 2002, database_tables().comps.get(id));
    ASSERT_EQ(other->read_state(saved), 1);
    EXPECT_EQ(other->write_state(), saved);
}

INSTANTIATE_TEST_SUITE_P(EVERY_ROW, SUPER_CUP_ROW_INVARIANTS, ::testing::ValuesIn([] {
                             std::vector<const SUPER_CUP_ROW*> rows;
                             for (const SUPER_CUP_ROW& row : super_cup_rows()) rows.push_back(&row);
                             return rows;
                         }()),
                         [](const ::testing::TestParamInfo<const SUPER_CUP_ROW*>& info) {
                             return std::string(info.param->stem);
                         });

INSTANTIATE_TEST_SUITE_P(EVERY_ROW, CUP_ROW_INVARIANTS, ::testing::ValuesIn(all_cup_rows()),
                         [](const ::testing::TestParamInfo<const CUP_ROW*>& info) { return std::string(info.param->stem); });

}  // namespace
}  // namespace league_test
