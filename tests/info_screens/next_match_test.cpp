// The Next Match view's weather, pitch and referee rows and the team news of both sides, over the small test
// world with the services that answer them replaced by fakes.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/display/screen_manager.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/club_screen.h"
#include "code/services/comp_screens.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/fixtures.h"
#include "code/services/matchday.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"
#include "tests/comp_screens/headless_page.h"

namespace {

class FAKE_WEATHER : public WEATHER_SERVICES {
public:
    int get_match_conditions(const MATCH_FIXTURE&) const override { return 2; }
    void weather_text(const MATCH_WEATHER&, char* text, int length) const override { std::snprintf(text, std::size_t(length), "Sunny"); }
    void pitch_condition_text(int ground, char* text, int length) const override
    {
        std::snprintf(text, std::size_t(length), "Ground %d", ground);
    }
};

class FAKE_OFFICIALS : public MATCH_DAY_SERVICES {
public:
    int strictness = 10;
    int referee_strictness(std::int32_t) const override { return strictness; }
};

// Person 1 is banned and injured, 2 is out for 10 more days, 3 is back to play but short of full training,
// 4 is injured too but on loan.
class FAKE_SQUAD : public DISCIPLINE_SERVICES, public INJURY_SERVICES, public PLAYER_FITNESS_SERVICES, public CONTRACT_MANAGER_SERVICES {
public:
    bool is_banned(const STAFF& person, std::int32_t) const override { return person.id == 1; }
    int get_injury_status(const STAFF& person) const override { return person.id == 3 ? 1 : person.id <= 4 && person.id > 0 ? 2 : 0; }
    bool get_current_injury(const STAFF& person, INJURY_DAYS& days) const override
    {
        if (person.id < 1 || person.id > 4) return false;
        days.second_duration = person.id == 3 ? 0 : 10;
        days.to_full_training = person.id == 3 ? 12 : 20;
        return true;
    }
    void current_injury_name(const STAFF&, char* text, int length) const override { std::snprintf(text, std::size_t(length), "a sore knee"); }
    bool has_loan_contract(const STAFF& person) const override { return person.id == 4; }
};

COMP_FIXTURE_LINE fixture_in(int days)
{
    COMP_FIXTURE_LINE line;
    line.comp_id = 0;
    line.home = 0;
    line.away = 1;
    line.stadium = 0;
    line.date = game_state().today.add_days(days);
    return line;
}

std::vector<std::string> labels_of(const std::vector<std::pair<std::string, std::string>>& rows)
{
    std::vector<std::string> labels;
    for (const auto& row : rows) labels.push_back(row.first + "=" + row.second);
    return labels;
}

TEST(NEXT_MATCH, WeatherForecastForTwoWeeksPitchOnlyToday)
{
    test_support::make_test_world();
    test_support::RECORDING_REPORTS reports;
    FAKE_WEATHER weather;
    SCOPED_SERVICE<WEATHER_SERVICES> installed(&weather);
    EXPECT_EQ(labels_of(match_condition_rows(fixture_in(0))),
              (std::vector<std::string>{"  Weather=Sunny", "  Pitch Condition=Ground 2"}));
    EXPECT_EQ(labels_of(match_condition_rows(fixture_in(13))), (std::vector<std::string>{"  Weather Forecast=Sunny"}));
    EXPECT_EQ(labels_of(match_condition_rows(fixture_in(14))), (std::vector<std::string>{"  Weather Forecast=Unknown"}));
}

TEST(NEXT_MATCH, RefereeRowNamesHisStrictness)
{
    test_support::make_test_world();
    test_support::RECORDING_REPORTS reports;
    DATABASE_TABLES& db = database_tables();
    db.database_language = 0;
    test_support::allocate_with_ids(db.first_names, 1);
    test_support::allocate_with_ids(db.second_names, 1);
    test_support::set_text(db.first_names.records[0].text, "Pat");
    test_support::set_text(db.second_names.records[0].text, "Reed");
    test_support::allocate_with_ids(db.officials, 1);
    db.officials.records[0].first_name = 0;
    db.officials.records[0].second_name = 0;
    FAKE_OFFICIALS officials;
    SCOPED_SERVICE<MATCH_DAY_SERVICES> installed(&officials);
    COMP_FIXTURE_LINE line = fixture_in(20);
    EXPECT_EQ(match_condition_rows(line).size(), 1u);  // no referee appointed: no row
    line.referee = 0;
    const std::pair<int, const char*> cases[] = {{20, "Pat Reed (Harsh)"}, {19, "Pat Reed (Strict)"}, {14, "Pat Reed"},
                                                 {6, "Pat Reed"}, {5, "Pat Reed (Lenient)"}};
    for (const auto& [strictness, text] : cases) {
        officials.strictness = strictness;
        const auto rows = match_condition_rows(line);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].first, "  Referee");
        EXPECT_EQ(rows[1].second, text) << strictness;
    }
    db.database_language = 1;  // the strictness words are the first language's only
    EXPECT_EQ(match_condition_rows(line)[1].second, "Pat Reed");
}

TEST(NEXT_MATCH, TeamNewsReportsEachPlayerOnceInKindOrder)
{
    test_support::make_test_world();
    test_support::RECORDING_REPORTS reports;
    DATABASE_TABLES& db = database_tables();
    for (int s = 0; s < 5; ++s) db.clubs[0].squad[s] = s;
    FAKE_SQUAD squad;
    SCOPED_SERVICE<DISCIPLINE_SERVICES> banned(&squad);
    SCOPED_SERVICE<INJURY_SERVICES> injured(&squad);
    SCOPED_SERVICE<PLAYER_FITNESS_SERVICES> fitness(&squad);
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> contracts(&squad);
    const std::vector<TEAM_NEWS_LINE> lines = team_news_lines(fixture_in(5), 1);
    std::vector<std::pair<int, std::int32_t>> kinds;
    for (const TEAM_NEWS_LINE& line : lines) kinds.emplace_back(line.kind, line.person);
    // The heading, then suspended (1, though also injured), out (2), doubtful (3); the loan player is left out.
    EXPECT_EQ(kinds, (std::vector<std::pair<int, std::int32_t>>{{-1, -1}, {2, 1}, {3, 2}, {4, 3}}));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].side, 0);
    EXPECT_NE(lines[2].text.find(" out (a sore knee)"), std::string::npos) << lines[2].text;
    EXPECT_NE(lines[3].text.find(" doubtful (a sore knee)"), std::string::npos) << lines[3].text;
    // Ten days ahead the injured player is no longer out but doubtful; the away side has no news.
    const std::vector<TEAM_NEWS_LINE> later = team_news_lines(fixture_in(10), 1);
    ASSERT_EQ(later.size(), 3u);  // and the other is near enough to full training to go unmentioned
    EXPECT_EQ(later[2].kind, 4);
    EXPECT_EQ(later[2].person, 2);
}

// Club 0's calendar: its matches by date, as the competition pages' service lists them.
class FAKE_CALENDAR : public COMP_SCREEN_SERVICES {
public:
    std::vector<COMP_FIXTURE_LINE> matches;
    std::vector<COMP_FIXTURE_LINE> get_club_fixtures(std::int32_t, const DATE& from, const DATE& end, bool) const override
    {
        std::vector<COMP_FIXTURE_LINE> found;
        for (const COMP_FIXTURE_LINE& m : matches)
            if (!(m.date < from) && m.date < end) found.push_back(m);
        return found;
    }
};

class NEXT_MATCH_PAGE : public HEADLESS_PAGE<::testing::Test> {
protected:
    NEXT_MATCH_PAGE() : HEADLESS_PAGE("next_match_failed.png") {}
    void SetUp() override
    {
        test_support::make_test_world();
        HEADLESS_PAGE::SetUp();
    }
    // Club 0's Next Match view on the match `days` from today; whether the previous and next arrows are live.
    std::pair<bool, bool> arrows(int days)
    {
        open_club_screen(database_tables().clubs.get(0), 0, 0, 0, 0);
        SCREEN_MANAGER& screens = screen_manager();
        screens.set_current_slot(0);
        screens.set_var(club_var::view, 3);
        auto shown = std::make_unique<MATCH_FIXTURE>();
        shown->date = game_state().today.add_days(days);
        screens.set_var_owned(club_var::next_match, std::move(shown));
        draw_current();
        return {object_with_action(38) >= 0, object_with_action(39) >= 0};
    }
    COMP_FIXTURE_LINE match(int days, int home_goals)
    {
        COMP_FIXTURE_LINE line = fixture_in(days);
        line.home_goals = line.away_goals = home_goals;
        return line;
    }
    test_support::RECORDING_REPORTS reports;
    FAKE_CALENDAR calendar;
};

TEST_F(NEXT_MATCH_PAGE, ArrowsFollowTheMatchesAroundTheShownOne)
{
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> installed(&calendar);
    // A played match a week before and another match a week after: back is dimmed, forward live.
    calendar.matches = {match(-7, 2), match(0, -1), match(7, -1)};
    EXPECT_EQ(arrows(0), std::make_pair(false, true));
    // The match before still to be played (postponed to later): back is live; nothing within 8 weeks after.
    calendar.matches = {match(-7, -1), match(0, -1), match(57, -1)};
    EXPECT_EQ(arrows(0), std::make_pair(true, false));
    // The next match 8 weeks on is still within reach.
    calendar.matches = {match(0, -1), match(56, -1)};
    EXPECT_EQ(arrows(0), std::make_pair(false, true));
}

}  // namespace
