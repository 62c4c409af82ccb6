#include <gtest/gtest.h>

#include "code/comp/fix_man.h"
#include "code/matchday/match_stats_block.h"
#include "code/scouting/next_opposition.h"
#include "code/scouting/scout_manager.h"
#include "code/services/match_stats_block.h"
#include "platform/little_endian.h"
#include "tests/scouting/scouting_world.h"
#include "tests/support/recording_reports.h"

using namespace scouting_test;

namespace {

// Club 1's players in the scouting world are staff first_player + 1, + 25.
class Report : public ::testing::Test {
protected:
    void SetUp() override
    {
        make_scouting_world();
        watched_clubs().clear();
        search.set_watched_club(1);
        fixture.home_id = 1;
        fixture.away_id = 5;
        fixture.day = 40;
        fixture.year = 2002;
        fixture.spare_id = 77;
        block.minute = 90;
        MATCH_STATS_EDITOR edit(block);
        edit.set_team_byte(0, 0, 2);
        edit.set_team_byte(1, 0, 1);
    }
    void TearDown() override { watched_clubs().clear(); }
    NEXT_OPPOSITION_REPORT& report() { return *search.opposition_report(); }
    void line(int row, std::int32_t person, int on, int off, int sent, int goals, int rating)
    {
        MATCH_STATS_EDITOR edit(block);
        edit.set_line(0, row, person, 1);
        edit.set_line_byte(0, row, 50, static_cast<std::uint8_t>(on));
        edit.set_line_byte(0, row, 48, static_cast<std::uint8_t>(off));
        edit.set_line_byte(0, row, 52, static_cast<std::uint8_t>(sent));
        edit.set_line_byte(0, row, 33, static_cast<std::uint8_t>(goals));
        edit.set_line_byte(0, row, 53, static_cast<std::uint8_t>(rating));
    }

    test_support::RECORDING_REPORTS reports;
    PLAYER_SEARCH search;
    FIXTURE fixture{};
    MATCH_STATS_BLOCK block = make_stats_block();
};

TEST_F(Report, MinutesAndHowEachTookPart)
{
    struct CASE {
        const char* what;
        int row, on, off, sent;
        int minutes, kind;
    };
    const CASE cases[] = {
        {"starter who played on", 0, 0, -1, -1, 90, 1},
        {"starter taken off", 1, 0, 70, -1, 70, 5},
        {"starter sent off", 2, 0, -1, 30, 30, 1},
        {"substitute who played on", 11, 60, -1, -1, 30, 2},
        {"substitute taken off again", 12, 46, 80, -1, 34, 6},
        {"substitute sent off", 13, 50, -1, 75, 25, 2},
    };
    // Every row its own player, moved to club 1.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const CASE& c = cases[i];
        const std::int32_t person = first_player + static_cast<std::int32_t>(i);
        staff(person).club = 1;
        line(c.row, person, c.on, c.off, c.sent, 0, 7);
    }
    // A substitute who never came on is not recorded.
    line(14, first_player + 6, -1, -1, -1, 0, 0);
    staff(first_player + 6).club = 1;
    update_next_opposition_report(report(), fixture, block, nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::uint8_t* entry = find_report_entry(report(), first_player + static_cast<std::int32_t>(i), 0);
        ASSERT_NE(entry, nullptr) << cases[i].what;
        const std::uint8_t* l = get_report_line(entry, 0);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(static_cast<std::int8_t>(l[15]), cases[i].minutes) << cases[i].what;
        EXPECT_EQ(l[40], cases[i].kind) << cases[i].what;
        EXPECT_EQ(load_le<std::int32_t>(l + 4), 5);
        EXPECT_EQ(l[8], 2);
        EXPECT_EQ(l[9], 1);
        EXPECT_EQ(l[14], 1);
        EXPECT_EQ(load_le<std::int32_t>(l + 10), 77);
    }
    EXPECT_EQ(find_report_entry(report(), first_player + 6, 0), nullptr);
}

TEST_F(Report, TwelveMatchesKeepTheLastTenAndALeaverLosesHisEntry)
{
    const std::int32_t player = first_player + 1, other = first_player + 25;
    for (int match = 0; match < 12; ++match) {
        line(0, player, 0, -1, -1, match % 3, 5 + match % 4);
        line(1, other, 0, -1, -1, 0, 6);
        fixture.day = static_cast<std::uint16_t>(40 + match);
        update_next_opposition_report(report(), fixture, block, nullptr);
    }
    const std::uint8_t* entry = find_report_entry(report(), player, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(load_le<std::int16_t>(entry + 4), 12);
    EXPECT_EQ(entry[416], 2);
    EXPECT_EQ(entry[417], 10);
    EXPECT_EQ(load_le<std::int16_t>(get_report_line(entry, 0)), 42);
    EXPECT_EQ(load_le<std::int16_t>(get_report_line(entry, 9)), 51);
    EXPECT_EQ(get_report_line(entry, 10), nullptr);
    // Matches 2..11: goals 2,0,1,2,0,1,2,0,1,2 and ratings 7,8,5,6,7,8,5,6,7,8.
    EXPECT_EQ(sum_report_goals(entry), 11);
    EXPECT_DOUBLE_EQ(get_report_average_rating(entry), 6.7);
    // He leaves: the next fixture clears his entry.
    staff(other).club = 3;
    line(1, -1, 0, -1, -1, 0, 0);
    update_next_opposition_report(report(), fixture, block, nullptr);
    EXPECT_EQ(find_report_entry(report(), other, 0), nullptr);
    EXPECT_EQ(sum_report_goals(nullptr), 0);
}

TEST_F(Report, AFullReportTakesNobodyFurther)
{
    for (int i = 0; i < report_entries; ++i) ASSERT_NE(find_report_entry(report(), 1000 + i, 1), nullptr);
    line(0, first_player + 1, 0, -1, -1, 1, 7);
    // Nobody of the full report is at the club (ids beyond the staff are kept as they are).
    update_next_opposition_report(report(), fixture, block, nullptr);
    EXPECT_EQ(find_report_entry(report(), first_player + 1, 0), nullptr);
    EXPECT_EQ(reports.error_count(), 1u);
}

}  // namespace

namespace {

TEST_F(Report, AWatchedClubsCompetitionFixturesArePlayedInFull)
{
    const struct {
        const char* what;
        std::int32_t comp, home, away;
        int watched;
    } cases[] = {
        {"the watched club at home", 0, 1, 5, 1},
        {"the watched club away", 0, 5, 1, 1},
        {"neither club watched", 0, 4, 5, 0},
        {"no competition", -1, 1, 5, 0},
    };
    const SCOUT_MANAGER scouts;
    for (const auto& c : cases) {
        FIXTURE f{};
        f.comp_id = c.comp;
        f.home_id = c.home;
        f.away_id = c.away;
        EXPECT_EQ(scouts.is_fixture_watched(f), c.watched) << c.what;
    }
}

}  // namespace
