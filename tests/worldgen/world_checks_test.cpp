/*
 * Builds a small, sound set of world sources in memory, breaks chosen rows, runs one checking
 * function over them and looks for the expected text in the list of problems it fills. The fixture
 * supplies the sound data, so a test states only what it changes. The checks append to a list
 * passed by reference, which lets several of them share one. Two tests work without the fixture:
 * one feeds weather text to the parser, the other loads the sources from the data directory and
 * expects no problem at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/recording_reports.h"
#include "tools/worldgen/world_checks.h"
#include "tools/worldgen/world_sources.h"

namespace {

using world::NAMED_FAMILY;

// Matches on a substring, so a test pins only the telling part of a message and tolerates changes
// in the rest. An empty list gives false.
bool has_problem(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(part) != std::string::npos; });
}

// Puts one problem on each line for failure output and stops after 60, so a badly broken data set
// does not flood the log.
std::string joined(const std::vector<std::string>& problems) {
    std::string text;
    for (std::size_t i = 0; i < problems.size() && i < 60; ++i) text += problems[i] + "\n";
    return text;
}

// Sets entries 0 and 1 only. Both names must be among the fixture's colours, or check_links would
// report the kit.
void set_kit(world::KIT_COLOURS& kit) {
    kit[0] = "White";
    kit[1] = "Black";
}

// A tiny sound world: one nation, its capital, a ground, a league of 20 clubs and a few lookup entries.
class SMALL_WORLD : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test and calls this first, so rows broken by
    // one test never reach the next.
    void SetUp() override {
        s.colours = {{1, "Black", 0, 0, 0}, {2, "White", 255, 255, 255}};
        s.continents = {{1, "Europe", "EUR", "European", "", "", 10.0}};
        world::NATION_SOURCE spain;
        spain.line = 1;
        spain.name = "Spain";
        spain.short_name = "Spain";
        spain.abbreviation = "ESP";
        spain.nationality = "Spanish";
        spain.continent = "Europe";
        spain.zone = 14;
        spain.region = 13;
        spain.name_group = 24;
        spain.first_language = 24;
        spain.capital = "Madrid";
        spain.economy_class = 1;
        spain.eu_status = 2;
        spain.standing = spain.reputation = 18;
        set_kit(spain.colours);
        s.nations = {spain};
        s.weather_regions = {{0, "Mediterranean"}};
        s.cities = {{1, "Madrid", "Spain", true, 40.4, -3.7, 10, "Mediterranean"}};
        s.stadiums = {{1, "Estadio Uno", "Madrid", "Spain", 30000, 30000, 0, false, false}};
        // The closing 20 has to agree with the number of clubs the loop below creates, since the
        // league size tests compare the two.
        s.competitions = {{1, "Spanish First Division", "Spanish First Division", "SFD", false, "", "Spain", "White",
                           "Black", 18, 1, 20}};
        for (int i = 0; i < 20; ++i) {
            world::CLUB_SOURCE club;
            club.line = i + 1;
            club.name = club.short_name = "Club " + std::to_string(i);
            club.nation = "Spain";
            club.city = "Madrid";
            club.stadium = "Estadio Uno";
            club.division = "Spanish First Division";
            club.professional_status = 1;
            club.reputation = 5000;
            set_kit(club.colours);
            s.clubs.push_back(club);
        }
        // Each entry must find exactly one record by one of its names. The lower-case competition
        // name relies on matching that ignores ASCII case, and CLUB_3 finds its club through the
        // first of two alternatives.
        s.named_records = {
            {1, NAMED_FAMILY::colour, "COLOUR_WHITE", {"White"}, true, "", ""},
            {2, NAMED_FAMILY::nation, "SPAIN", {"Spain"}, true, "", ""},
            {3, NAMED_FAMILY::competition, "SPANISH_FIRST_DIVISION", {"spanish first division"}, true, "", ""},
            {4, NAMED_FAMILY::club, "CLUB_3", {"Club 3", "Club Three"}, true, "", ""},
        };
    }

    world::WORLD_SOURCES s;
};

// Guards the fixture itself: if the base data had a fault, the tests that look for one broken row
// would prove less.
TEST_F(SMALL_WORLD, SoundSourcesPassEveryCheck) {
    std::vector<std::string> problems;
    world::check_texts_and_ranges(s, problems);
    world::check_links(s, problems);
    world::check_named_records(s, problems);
    EXPECT_TRUE(problems.empty()) << joined(problems);
    // Runs after the empty-list assertion because this check may add messages about other leagues,
    // which are ignored here. Only the fixture's own league has to come out without a problem.
    world::check_league_sizes(s, problems);
    EXPECT_FALSE(has_problem(problems, "'Spanish First Division'")) << joined(problems);
}

TEST_F(SMALL_WORLD, NamedRecordMustBeThereExactlyOnce) {
    // Club 3 still answers to "Club 3" while this one now answers to "Club Three" despite the
    // capitals, which makes two matches for one entry.
    s.clubs[5].name = "CLUB THREE";  // a second record that answers to the entry
    // The short name is still "Spain", so a count of zero also shows that the lookup goes by the
    // full name.
    s.nations[0].name = "Espana";    // the entry finds nothing
    std::vector<std::string> problems;
    world::check_named_records(s, problems);
    EXPECT_TRUE(has_problem(problems, "CLUB_3: 2 records match")) << joined(problems);
    EXPECT_TRUE(has_problem(problems, "SPAIN: 0 records match")) << joined(problems);
    // The exact count proves that the colour and competition entries still match, and that clubs
    // left pointing at the renamed nation are no concern of this check.
    EXPECT_EQ(problems.size(), 2u) << joined(problems);
}

TEST_F(SMALL_WORLD, UnknownLinksAreReported) {
    s.clubs[0].stadium = "Nowhere Park";
    s.clubs[1].division = "Spanish Tenth Division";
    s.clubs[2].colours[0] = "Mauve";
    s.last_season = {{1, "Club 1", "Spanish First Division", 1},
                     {2, "Club 2", "Spanish First Division", 1},
                     {3, "Club 77", "Spanish First Division", 2}};
    // A known competition with level 0, so the club moved into it below fails for lack of a level
    // and not for an unknown name.
    s.competitions.push_back({2, "Spanish Cup", "Spanish Cup", "SC", false, "", "Spain", "White", "Black", 15, 0, 0});
    s.clubs[3].division = "Spanish Cup";
    s.cities[0].weather_region = "Arctic";
    s.nations[0].capital = "Toledo";
    s.rivalries = {{1, "Club 1", "Club 2"}, {2, "Club 2", "Club 1"}, {3, "Club 1", "Club 9"},
                   {4, "Club 1", "Club 8"}, {5, "Club 1", "Club 7"}, {6, "Club 5", "Club 99"}};
    std::vector<std::string> problems;
    world::check_links(s, problems);
    for (const char* part : {"stadium 'Nowhere Park' is not known", "competition 'Spanish Tenth Division' is not known",
                             "kit colour 'Mauve' is not known", "weather_region 'Arctic' is not known",
                             "division 'Spanish Cup' has no level", "club 'Club 77' is not known",
                             "last_season.csv:2: place 1 of 'Spanish First Division' is taken twice",
                             "city 'Toledo' of Spain is not known", "rivals.csv:2: 'Club 2' and 'Club 1' are not a new pair",
                             "rivals.csv:5: 'Club 1' has more than three rivals", "rival 'Club 99' is not known"}) {
        // EXPECT lets the loop go on after a miss, so one run names every absent message along
        // with what was reported instead.
        EXPECT_TRUE(has_problem(problems, part)) << part << "\n" << joined(problems);
    }
}

TEST_F(SMALL_WORLD, ClubsPlayOnlyInTheirNationsLeaguesOrTheSharedLowerLevel) {
    // Everything not overwritten stays as in Spain, including the capital. The assertions
    // therefore look only at messages about divisions and not at the whole list.
    world::NATION_SOURCE portugal = s.nations[0];
    portugal.line = 2;
    portugal.name = portugal.short_name = "Portugal";
    portugal.abbreviation = "POR";
    s.nations.push_back(portugal);
    s.competitions.push_back({2, "Portuguese Third Division", "Portuguese Third Division", "PTD", false, "", "Portugal",
                              "White", "Black", 5, 4, 0});
    // Both the continent and the nation are empty, which is what makes this level open to clubs of
    // any nation. The next competition fills in the continent and loses that freedom.
    s.competitions.push_back({3, "A Lower Division", "A Lower Division", "ALD", false, "", "", "White", "Black", 5, 4, 0});
    s.competitions.push_back({4, "Europe Lower Division", "Europe Lower Division", "ELD", false, "Europe", "", "White",
                              "Black", 5, 4, 0});
    s.clubs[0].division = "Portuguese Third Division";  // another nation's league
    s.clubs[1].division = "A Lower Division";           // the level of no nation that every league may use
    s.clubs[2].division = "Europe Lower Division";      // a continent's competition is no such level
    std::vector<std::string> problems;
    world::check_links(s, problems);
    EXPECT_TRUE(has_problem(problems, "competition 'Portuguese Third Division' is not one of Spain")) << joined(problems);
    // Searches for the bare quoted name, so a complaint of any wording about this division would
    // fail the test.
    EXPECT_FALSE(has_problem(problems, "'A Lower Division'")) << joined(problems);
    EXPECT_TRUE(has_problem(problems, "competition 'Europe Lower Division' is not one of Spain")) << joined(problems);
}

TEST_F(SMALL_WORLD, LastSeasonsCupFinalsNameAClubCupItsClubsAndAYear) {
    s.competitions.push_back({2, "Spanish Cup", "Spanish Cup", "SC", false, "", "Spain", "White", "Black", 15, 0, 0});
    s.competitions.push_back({3, "World Club Cup", "World Club Cup", "WCC", false, "", "", "White", "Black", 14, 0, 0});
    // Rows 1 and 6 are sound and the others carry the faults. Row 7 also repeats the cup of row 6,
    // but the test asks only for its year, 2002, which lies one past the upper bound.
    s.last_cups = {{1, "Spanish Cup", 2001, "Club 1", "Club 2"},
                   {2, "Spanish Cup", 2001, "Club 3", "Club 4"},
                   {3, "Spanish First Division", 2001, "Club 1", "Club 2"},
                   {4, "Spanish Cup", 2001, "Club 77", "Club 5"},
                   {5, "Spanish Cup", 2001, "Club 6", "Club 6"},
                   {6, "World Club Cup", 2000, "Club 1", "Club 2"},  // a cup of no nation or continent
                   {7, "World Club Cup", 2002, "Club 3", "Club 4"}};
    std::vector<std::string> problems;
    world::check_links(s, problems);
    for (const char* part : {"last_season_cups.csv:2: 'Spanish Cup' is listed twice",
                             "last_season_cups.csv:3: 'Spanish First Division' is not a club cup",
                             "last_season_cups.csv:4: club 'Club 77' is not known",
                             "last_season_cups.csv:5: 'Club 6' cannot beat itself",
                             "last_season_cups.csv:7: year 2002 is outside 1900..2001"}) {
        EXPECT_TRUE(has_problem(problems, part)) << part << "\n" << joined(problems);
    }
    // The colon after the number ties the search to that exact line. It also shows that a repeated
    // cup is blamed on the later row, not the first.
    EXPECT_FALSE(has_problem(problems, "last_season_cups.csv:1:")) << joined(problems);
    EXPECT_FALSE(has_problem(problems, "last_season_cups.csv:6:")) << joined(problems);
}

TEST_F(SMALL_WORLD, TextsMustFitTheirFieldsInTheGamesCodePage) {
    s.clubs[0].short_name = std::string(26, 'x');                              // one byte too long
    s.clubs[1].short_name = reinterpret_cast<const char*>(u8"Ł\u00f3d\u017a");  // Ł cannot be shown
    // The three accented letters take two bytes each in UTF-8, 28 bytes in all. It fits only
    // because length is measured after conversion, where each character is one byte.
    s.clubs[2].short_name = reinterpret_cast<const char*>(u8"Logroñés Club de Fútbol!!");  // 25 bytes: fits
    s.clubs[3].name = "club 4";                                                  // repeats club 4 under the rule
    s.nations[0].region = 15;
    std::vector<std::string> problems;
    world::check_texts_and_ranges(s, problems);
    EXPECT_TRUE(has_problem(problems, "clubs.csv:1: short_name")) << joined(problems);
    EXPECT_TRUE(has_problem(problems, "clubs.csv:2: short_name")) << joined(problems);
    EXPECT_FALSE(has_problem(problems, "clubs.csv:3:")) << joined(problems);
    EXPECT_TRUE(has_problem(problems, "repeats the name of line 4")) << joined(problems);
    EXPECT_TRUE(has_problem(problems, "region 15 is outside 1..14")) << joined(problems);
}

TEST_F(SMALL_WORLD, LeagueWithClubsThatWouldNeverPlayIsReported) {
    // push_back must cope with a reference into its own vector, even when it reallocates. The copy
    // stays in the same division, giving 21 clubs for 20 places.
    s.clubs.push_back(s.clubs.back());
    s.clubs.back().name = "Club 20";
    std::vector<std::string> problems;
    world::check_league_sizes(s, problems);
    EXPECT_TRUE(has_problem(problems, "league 'Spanish First Division' has 1 clubs more than it plays with"))
        << joined(problems);
}

TEST_F(SMALL_WORLD, LeagueWithTooFewClubsIsReported) {
    s.clubs.pop_back();
    // Two separate faults: 19 clubs are too few, and the table's team count is wrong. Both
    // messages still speak of 20 after this change, so the required size does not come from this
    // column.
    s.competitions[0].teams = 22;
    std::vector<std::string> problems;
    world::check_league_sizes(s, problems);
    EXPECT_TRUE(has_problem(problems, "league 'Spanish First Division' has 19 clubs, needs 20+")) << joined(problems);
    EXPECT_TRUE(has_problem(problems, "plays with 20 clubs, competitions.csv says 22")) << joined(problems);
}

TEST(WorldWeather, ReadsRegionsAndRefusesBrokenPeriods) {
    // A name and a number followed by 17 values make a full period line. Four of them complete a
    // region, and the parser accepts the same line repeated.
    const std::string period = "Spring 59, W1, W2, W3, W4, W5, P1, P2, P3, P4, P5, H1, H2, H3, H4, H5, H6, H7\n";
    std::vector<world::WEATHER_REGION_SOURCE> regions;
    std::vector<std::string> errors;
    EXPECT_TRUE(world::parse_weather_regions("# climates\n1\n  0 Maritime\n" + period + period + period + period,
                                             "w.cfg", regions, errors));
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].name, "Maritime");

    regions.clear();
    EXPECT_FALSE(world::parse_weather_regions("1\n0 Maritime\n" + period + period + period + "Winter 334, W1\n",
                                              "w.cfg", regions, errors));
    EXPECT_EQ(errors.back(), "w.cfg:6: bad period line");
    // The count promises two regions but the text ends after one, and the error carries the last
    // line read, 6.
    EXPECT_FALSE(world::parse_weather_regions("2\n0 Maritime\n" + period + period + period + period, "w.cfg",
                                              regions, errors));
    EXPECT_EQ(errors.back(), "w.cfg:6: fewer regions than the count says");
}

// The committed sources themselves: they read cleanly and pass every check.
TEST(WorldSources, CommittedSourcesAreSound) {
    world::WORLD_SOURCES sources;
    std::vector<std::string> errors;
    EXPECT_TRUE(world::load_world_sources(TACTIVO_DATA_DIR, sources, errors)) << joined(errors);
    // These exact totals must be updated together with the data whenever a nation or a named
    // record is added or removed.
    EXPECT_EQ(sources.nations.size(), 210u);
    EXPECT_EQ(sources.named_records.size(), 1274u);
    const auto problems = world::check_world_sources(sources);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first:\n" << joined(problems);
}

}  // namespace

namespace {

TEST_F(SMALL_WORLD, foreign_player_tables_name_known_nations_once) {
    world::NATION_SOURCE former = s.nations[0];
    former.line = 2;
    former.name = "West Germany";
    s.nations.push_back(former);
    s.foreign_shares = {{1, "Spain", 30, 40}, {2, "Spain", 10, 20}, {3, "Portugal", 5, 10}, {4, "West Germany", 40, 20}};
    s.foreign_players = {{1, "Spain", "West Germany", 3}, {2, "Spain", "Spain", 1}, {3, "Italy", "Spain", 2},
                         {4, "Spain", "Brazil", 0}};
    std::vector<std::string> problems;
    world::check_links(s, problems);
    for (const char* part : {"foreign_shares.csv:2: 'Spain' is listed twice", "nation 'Portugal' is not known",
                             "foreign_shares.csv:4: high 20", "foreign_players.csv:1: 'West Germany' cannot supply Spain",
                             "foreign_players.csv:2: 'Spain' cannot supply Spain",
                             "foreign_players.csv:3: 'Italy' has no line in foreign_shares.csv",
                             "source 'Brazil' is not known", "foreign_players.csv:4: weight 0"}) {
        EXPECT_TRUE(has_problem(problems, part)) << part << "\n" << joined(problems);
    }
}

}  // namespace

namespace {

TEST_F(SMALL_WORLD, wage_table_names_known_divisions_once_with_a_sound_wage) {
    s.wages = {{1, "Spanish First Division", 5000}, {2, "Spanish First Division", 4000}, {3, "Italian Serie B", 900},
               {4, "Spanish First Division", 40}};
    std::vector<std::string> problems;
    world::check_links(s, problems);
    for (const char* part : {"wages.csv:2: 'Spanish First Division' is listed twice",
                             "wages.csv:3: division 'Italian Serie B' is not known", "wages.csv:4: weekly_wage 40"}) {
        EXPECT_TRUE(has_problem(problems, part)) << part << "\n" << joined(problems);
    }
    EXPECT_FALSE(has_problem(problems, "wages.csv:1:")) << joined(problems);
}

}  // namespace
