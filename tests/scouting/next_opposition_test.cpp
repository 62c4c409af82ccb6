/*
 * Tests the report on the next opponent, from match data to finished text. The first fixture plays
 * matches for a watched club 1 and checks how each one is folded into per-player entries that keep
 * the last ten lines. A short test then checks which fixtures count as watched. The second fixture
 * feeds chosen key players, a team profile and a team class to the text writer and looks for the
 * expected sentences. Plain tests at the end cover missing arguments and the sorting and picking
 * of key players. Watched clubs are a shared list, so the first fixture empties it before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/comp/fix_man.h"
#include "code/matchday/match_stats_block.h"
#include "code/database/records/database_tables.h"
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
        // The watch comes after the list is cleared and before any call to report(), which
        // dereferences the report of this search. Club 1 is at home, so its players are in team
        // part 0.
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
    // Writes one player's row in part 0. A minute of -1 means it did not happen and is stored as
    // 255, which reads back as -1 in a signed byte. Starters pass 0 as the minute they came on.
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
    // Minutes run from coming on to leaving, or to minute 90 if he stayed: 46 to 80 gives 34, and
    // a sending-off in minute 75 after coming on in minute 50 gives 25. The kind is 1 for a
    // starter and 2 for a substitute, with 4 more if he was taken off. A sending-off shortens the
    // minutes but leaves the kind alone.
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
        // He has to belong to club 1 before the update, which drops the entries of players who are
        // no longer at the watched club.
        staff(person).club = 1;
        line(c.row, person, c.on, c.off, c.sent, 0, 7);
    }
    // A substitute who never came on is not recorded.
    line(14, first_player + 6, -1, -1, -1, 0, 0);
    staff(first_player + 6).club = 1;
    update_next_opposition_report(report(), fixture, block, nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The last argument decides what happens to an unknown id: 0 only looks and answers null,
        // 1 makes a new entry.
        const std::uint8_t* entry = find_report_entry(report(), first_player + static_cast<std::int32_t>(i), 0);
        ASSERT_NE(entry, nullptr) << cases[i].what;
        const std::uint8_t* l = get_report_line(entry, 0);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(static_cast<std::int8_t>(l[15]), cases[i].minutes) << cases[i].what;
        EXPECT_EQ(l[40], cases[i].kind) << cases[i].what;
        // The line holds the match from club 1's side: the opponent's id 5, then the two team
        // bytes with club 1's own 2 before the opponent's 1.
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
    // The match count keeps growing past ten, although only ten lines are kept.
    EXPECT_EQ(load_le<std::int16_t>(entry + 4), 12);
    EXPECT_EQ(entry[416], 2);
    EXPECT_EQ(entry[417], 10);
    EXPECT_EQ(load_le<std::int16_t>(get_report_line(entry, 0)), 42);
    EXPECT_EQ(load_le<std::int16_t>(get_report_line(entry, 9)), 51);
    EXPECT_EQ(get_report_line(entry, 10), nullptr);
    // Matches 2..11: goals 2,0,1,2,0,1,2,0,1,2 and ratings 7,8,5,6,7,8,5,6,7,8.
    EXPECT_EQ(sum_report_goals(entry), 11);
    // The ten ratings add up to 67. The two dropped matches would show: with them the average
    // would be 6.5 and the goals 12.
    EXPECT_DOUBLE_EQ(get_report_average_rating(entry), 6.7);
    // He leaves: the next fixture clears his entry.
    staff(other).club = 3;
    // His row is emptied too, so that the update has no line from which to add him again.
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
    // The player who finds no room is left out and reported once; entries already there are not
    // pushed out for him.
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
    // This object is never handed the search that watches club 1; it is asked about the fixture
    // alone. A fixture without a competition is not watched even when club 1 plays in it.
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

namespace {

// The end report's text: England club 0 (ours) reads about England club 5, whose players are staff 29 and 53.
class ReportText : public ::testing::Test {
protected:
    void SetUp() override
    {
        make_scouting_world();
        database_tables().clubs[0].reputation = 5000;
        database_tables().clubs[5].reputation = 6000;
    }
    static KEY_PLAYER key(std::int32_t person, std::int32_t flags, std::int16_t ability = 130)
    {
        KEY_PLAYER k{};
        // A lower staff id gets a higher estimate, so of the two players used here 29 ranks above
        // 53.
        k.estimate = 20000 - person;
        k.staff_id = person;
        k.first_name = staff(person).first_name;
        k.second_name = staff(person).second_name;
        k.common_name = -1;
        k.flags = flags;
        k.current_ability = ability;
        return k;
    }
    std::string text(int team_class, std::vector<KEY_PLAYER> keys, std::vector<std::int32_t>* named_out = nullptr)
    {
        char out[3000];
        // The writer names at most two people, and the caller supplies the room for both. The
        // count starts at -1 so that a writer that failed to set it would be noticed.
        std::int32_t named[2] = {-1, -1};
        int count = -1;
        get_next_opposition_report_text(out, sizeof out, &database_tables().clubs[0], &database_tables().clubs[5], team_class,
                                        profile, static_cast<int>(keys.size()), keys.data(), named, &count);
        if (named_out) named_out->assign(named, named + count);
        return out;
    }
    static std::size_t paragraphs(const std::string& text)
    {
        std::size_t n = 1;
        // Counts the blank lines between paragraphs and adds one. The search moves on by two
        // characters so that a separator is not counted twice.
        for (std::size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", at + 2)) ++n;
        return n;
    }

    // Zero in every trait at the start of each test. Within a test the values stay set, so later
    // texts are written with the earlier traits still in place.
    std::int8_t profile[team_profile_size] = {};
};

TEST_F(ReportText, TheFormationComesFromTheManagersRecord)
{
    using namespace key_trait;
    const struct {
        const char* what;
        bool manager, record;
        int formation, attacking, directness;
        const char* expected;
    } cases[] = {
        {"no manager", false, false, 0, 0, 0, "England club 5 are expected to play a 4-4-2 formation."},
        {"a manager without his record", true, false, 0, 0, 0, "England club 5 are expected to play a 4-4-2 formation."},
        {"attacking and direct", true, true, 4, 16, 16, "First5 Second5 normally prefers England club 5 to play an attacking 4-3-3 formation."},
        {"neither way", true, true, 1, 10, 10, "First5 Second5 normally prefers England club 5 to play a 5-3-2 Sweeper formation."},
        {"patient", true, true, 3, 10, 3, "First5 Second5 normally prefers England club 5 to play a patient 4-4-2 formation."},
    };
    // Each pass sets both links again, so a missing manager or record from one case does not carry
    // over. Without either, the text falls back to 4-4-2 and names no manager. When both attacking
    // and directness are 16, only attacking is mentioned.
    for (const auto& c : cases) {
        CLUB& their = database_tables().clubs[5];
        their.manager = c.manager ? 5 : no_link;
        staff(5).non_player = c.record ? 5 : no_link;
        NON_PLAYER& record = database_tables().non_players[5];
        record.preferred_formation = static_cast<std::int8_t>(c.formation);
        record.hidden_14[0] = static_cast<std::int8_t>(c.attacking);
        record.hidden_18[1] = static_cast<std::int8_t>(c.directness);
        const std::string report = text(2, {key(29, striker)});
        EXPECT_EQ(report.substr(0, report.find("\n\n")), c.expected) << c.what;
    }
}

TEST_F(ReportText, ClassWeaknessAndKeyPlayerParagraphs)
{
    using namespace key_trait;
    // A class-1 side low in the league: the poor-position sentence whatever else it is.
    profile[profile_byte::league_position] = -5;
    // Hard working is set as well, to show that the league sentence wins over it. At -3 that
    // sentence gives way to the mediocre one.
    profile[profile_byte::hard_working] = 1;
    // (Without a language loaded the possessive tags of these tests' texts stay unresolved.)
    EXPECT_NE(text(1, {}).find("poor position in the league is not unexpected"), std::string::npos) << text(1, {});
    profile[profile_byte::league_position] = -3;
    EXPECT_NE(text(1, {}).find("England club 5 have a mediocre team."), std::string::npos);
    // Class 0 weak against crosses: ours is the weaker club, but they work hard.
    profile[profile_byte::weak_against_crosses] = 1;
    EXPECT_NE(text(0, {}).find("They should pose little trouble to England club 0. Their defence is especially weak"),
              std::string::npos);

    // The best key player injured: he alone is named.
    std::vector<std::int32_t> named;
    std::string report = text(3, {key(29, striker | injured), key(53, midfielder | creative)}, &named);
    EXPECT_NE(report.find("We are fortunate that key striker First29 Second29 is currently injured."), std::string::npos) << report;
    // The second player is fit and creative, but the injury sentence about the best one takes the
    // whole key player paragraph.
    EXPECT_EQ(report.find("First53"), std::string::npos);
    EXPECT_EQ(named, std::vector<std::int32_t>{29});
    // Formation, class and key player each take one paragraph.
    EXPECT_EQ(paragraphs(report), 3u);
    // Two fit strikers.
    report = text(4, {key(29, striker), key(53, striker)}, &named);
    EXPECT_NE(report.find("Their strike force of First29 Second29 and First53 Second53"), std::string::npos) << report;
    EXPECT_EQ(named, (std::vector<std::int32_t>{29, 53}));
    // A creative midfielder feeding a fast striker: both named, then their surnames.
    report = text(5, {key(29, striker | fast), key(53, midfielder | creative)}, &named);
    EXPECT_NE(report.find("Fast paced striker First29 Second29 feeds off First53 Second53"), std::string::npos) << report;
    EXPECT_NE(report.find("through balls. If England club 0 can close Second53 down then Second29 will be left"),
              std::string::npos)
        << report;
    // A world-class striker by himself.
    report = text(6, {key(29, striker | fast, 170)}, &named);
    // The ability of 170 instead of the usual 130 is what earns him this sentence without a
    // partner.
    EXPECT_NE(report.find("is a world class striker with great pace. The England club 0 defence"), std::string::npos) << report;
    // Nobody to name: the profile sentence takes the class paragraph's place.
    profile[profile_byte::strong_defence] = 1;
    report = text(3, {}, &named);
    EXPECT_TRUE(named.empty());
    // One paragraph for the formation and one for the profile sentence.
    EXPECT_EQ(paragraphs(report), 2u);
    EXPECT_NE(report.find("have a solid defensive backbone but appear to lack creativity going forward."), std::string::npos) << report;
}

TEST_F(ReportText, WithoutClubsTheScoutExcusesHimself)
{
    char out[600];
    std::int32_t named[2];
    // Starts at 7 so that the 0 below proves the count was written.
    int count = 7;
    std::int8_t profile[team_profile_size] = {};
    get_next_opposition_report_text(out, sizeof out, nullptr, &database_tables().clubs[5], 3, profile, 0, nullptr, named, &count);
    EXPECT_EQ(std::string(out).rfind("Unfortunately I couldn't find their training ground due to my wifes inability", 0), 0u);
    EXPECT_EQ(count, 0);
    // Created after the first call, so the single error counted belongs to the call without an
    // output buffer.
    test_support::RECORDING_REPORTS reports;
    get_next_opposition_report_text(nullptr, 0, nullptr, nullptr, 3, profile, 0, nullptr, named, &count);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST(KeyPlayers, OrderAndSelection)
{
    make_scouting_world();
    using namespace key_trait;
    KEY_PLAYER a{}, b{}, c{};
    a.estimate = 100, a.staff_id = 30, a.flags = defender;
    b.estimate = 100, b.staff_id = 31, b.flags = defender | injured;
    c.estimate = 200, c.staff_id = 999999, c.flags = defender;
    // A negative result puts the first argument earlier, so 200 comes before 100. A null entry
    // sorts behind a real one whichever side it is on.
    EXPECT_LT(compare_key_players(&c, &a), 0);
    EXPECT_GT(compare_key_players(&a, &b), 0) << "ties: the higher id first";
    EXPECT_EQ(compare_key_players(nullptr, &a), 1);
    EXPECT_EQ(compare_key_players(&a, nullptr), -1);
    // Already in sorted order: the highest estimate, then id 31 before id 30 on the tie. All three
    // are defenders, yet only the last can be picked.
    const KEY_PLAYER all[] = {c, b, a};
    KEY_PLAYER out[3]{};
    EXPECT_EQ(select_key_defenders(3, all, nullptr, out), 1) << "not the injured one, nor an id beyond the staff";
    EXPECT_EQ(+out[0].staff_id, 30);
    EXPECT_EQ(select_key_strikers(3, all, nullptr, out), 0);
    EXPECT_EQ(select_key_midfielders(0, all, nullptr, out), 0);
    EXPECT_EQ(select_key_defenders(3, nullptr, nullptr, out), 0);
}

}  // namespace
