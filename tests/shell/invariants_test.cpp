// The invariant checker over the England game: a game that runs keeps every rule, and each kind of fault
// made by hand in it is named.
#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/league.h"
#include "code/database/names/index_global_names.h"
#include "code/finance/finance.h"
#include "code/shell/invariants.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

class INVARIANTS : public ENGLAND_GAME {
protected:
    void SetUp() override
    {
        start_new_game();
        game_state().time_of_day = 0;
    }
    static LEAGUE& premier()
    {
        auto* league = dynamic_cast<LEAGUE*>(get_comp_object(ENGLISH_PREMIER_DIVISION));
        EXPECT_NE(league, nullptr);
        return *league;
    }
    static bool names(const std::vector<std::string>& found, const char* words)
    {
        return std::any_of(found.begin(), found.end(), [&](const std::string& line) { return line.find(words) != std::string::npos; });
    }
};

TEST_F(INVARIANTS, a_game_that_runs_keeps_every_rule)
{
    INVARIANT_CHECKER checker;
    EXPECT_TRUE(checker.check().empty());
    // Into the season: the first match days are played and reach the table.
    const DATE end = DATE::DATE_from_dmy(1, 8, 2001);
    while (game_state().today < end) {
        run_day_pass(false);
        const std::vector<std::string> found = checker.check();
        ASSERT_TRUE(found.empty()) << found.front();
    }
    int games = 0;
    for (const LEAGUE_TABLE_ROW& row : premier().table.rows) games += row.overall.played;
    EXPECT_GT(games, 0);
}

TEST_F(INVARIANTS, each_kind_of_fault_is_named)
{
    struct CASE {
        const char* fault;
        void (*make)();
        const char* named;
    };
    const CASE cases[] = {
        {"a table row whose results do not add up", [] { ++premier().table.rows[0].overall.won; }, "games but"},
        {"a person in two squads",
         [] {
             DATABASE_TABLES& t = database_tables();
             CLUB& first = t.clubs.records[static_cast<std::size_t>(premier().table.rows[0].team)];
             CLUB& second = t.clubs.records[static_cast<std::size_t>(premier().table.rows[1].team)];
             // Packed fields by value, by index.
             int free = 0;
             while (free < 49 && second.squad[free] != -1) ++free;
             second.squad[free] = first.squad[0];
         },
         "squads of clubs"},
        {"a club of another division named into the premier division",
         [] {
             for (CLUB& club : database_tables().clubs.counted()) {
                 const std::int32_t division = club.division;
                 if (division >= 0 && division != ENGLISH_PREMIER_DIVISION && club.nation == ENGLAND) {
                     club.division = ENGLISH_PREMIER_DIVISION;
                     return;
                 }
             }
         },
         "name it as their division"},
        {"match days passed over", [] { game_state().today = DATE::DATE_from_dmy(1, 8, 2001); }, "was not played"},
        {"an error report", [] { REPORT_ERROR(); }, "error report"},
        {"money moved past the books", [] { get_finance()->get_record(0)->balance += 1; }, "outside the bookings"},
    };
    // One game takes the faults one after the other: each check names at least the newest.
    INVARIANT_CHECKER checker;
    ASSERT_TRUE(checker.check().empty());
    for (const CASE& c : cases) {
        c.make();
        const std::vector<std::string> found = checker.check();
        EXPECT_TRUE(names(found, c.named)) << c.fault << ": " << (found.empty() ? "nothing found" : found.front());
    }
}

}  // namespace
