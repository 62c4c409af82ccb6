// The match details screen of a stored match: it opens on the player ratings, shows an abandoned match as
// "A" on both sides and a reserve side by its plain short name, and a team name opens that side's tactics
// of the match.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/display/screen_manager.h"
#include "code/comp/fix_man.h"
#include "code/matchday/match_stats_block.h"
#include "code/matchday/screens/match_screens.h"
#include "code/services/match_screens.h"
#include "code/services/service_slot.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

struct PLAYED_TACTICS : MATCH_TACTICS_SCREENS {
    mutable std::int32_t club = -1, slot = -1;
    mutable int second = -1;
    int open_played_match_tactics(CLUB& side, int second_team, std::int32_t stats_slot) const override
    {
        club = side.id;
        second = second_team;
        slot = stats_slot;
        return 1;
    }
};

class MATCH_DETAILS : public HEADLESS_PAGE<::testing::Test> {
protected:
    MATCH_DETAILS() : HEADLESS_PAGE("match_details_failed.png") {}
    void SetUp() override
    {
        HEADLESS_PAGE::SetUp();
        test_support::make_test_world();
        screen_manager().set_current_slot(0);
    }
    void TearDown() override
    {
        HEADLESS_PAGE::TearDown();
        database_tables().reset();
    }
    // Opens the screen of slot 7 with the match as the store would give it (read once, kept by the screen).
    void open(bool abandoned)
    {
        ASSERT_EQ(open_match_details_screen(7), 1);
        auto fixture = std::make_unique<FIXTURE>();
        std::memset(fixture.get(), 0, sizeof *fixture);
        fixture->home_id = 2;
        fixture->away_id = 3;
        fixture->home_level = 1;
        fixture->away_level = 0;  // the away side's reserves
        fixture->home_first_leg = 255;
        fixture->stadium_id = -1;
        auto block = std::make_unique<MATCH_STATS_BLOCK>(make_stats_block());
        block->home_id = 2;
        block->away_id = 3;
        block->teams[0].goals = abandoned ? 253 : 2;
        block->teams[1].goals = abandoned ? 253 : 1;
        screen_manager().set_var_owned(match_var::stored_fixture, std::move(fixture));
        screen_manager().set_var_owned(match_var::stored_block, std::move(block));
        redraw();
    }
    void redraw()
    {
        page().clear(1);
        screen_manager().player().current->draw();
    }
    bool shows(const std::string& text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (text == page().object(i).text) return true;
        return false;
    }
    std::int16_t object_with(std::int32_t action, std::int32_t parameter)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action && page().object(i).parameter == parameter) return static_cast<std::int16_t>(i);
        return -1;
    }
    test_support::RECORDING_REPORTS reports;
};

TEST_F(MATCH_DETAILS, opens_on_the_ratings_with_plain_names_and_a_team_name_opens_its_tactics)
{
    PLAYED_TACTICS tactics;
    SCOPED_SERVICE<MATCH_TACTICS_SCREENS> installed{&tactics};
    open(false);
    EXPECT_EQ(screen_manager().get_var(match_var::tab), 6);
    EXPECT_GE(screen_manager().get_var(match_var::first_rating_row), 0);
    const std::string away = "  " + std::string(database_tables().clubs.get(3)->short_name);
    EXPECT_TRUE(shows(away));  // a reserve side by its plain short name
    EXPECT_TRUE(shows("2"));
    const std::int16_t name = object_with(2, 3);
    ASSERT_GE(name, 0);
    EXPECT_EQ(match_details_event(name), event_result::new_screen);
    EXPECT_EQ(tactics.club, 3);
    EXPECT_EQ(tactics.second, 1);
    EXPECT_EQ(tactics.slot, 7);
    // Every tab draws from the kept block (the report's commentary, which reads the events file of the
    // environment's data, last and apart).
    for (int tab : {1, 2, 3, 5, 6, 7}) {
        screen_manager().set_var(match_var::tab, tab);
        redraw();
    }
    EXPECT_EQ(reports.error_count(), 0u);
    screen_manager().set_var(match_var::tab, 4);
    redraw();
    EXPECT_TRUE(shows("There is no match report available."));
}

TEST_F(MATCH_DETAILS, an_abandoned_match_reads_a_on_both_sides)
{
    open(true);
    int marks = 0;
    for (int i = 0; i < page().object_count; ++i) marks += std::string(page().object(i).text) == "A";
    EXPECT_EQ(marks, 2);
}

}  // namespace
