/*
 * Checks how the player setup file is read and what its lines do to the game. The first tests call
 * the name, token and person lookups directly. The later ones write a small player_setup.cfg into
 * a temporary folder, run read_player_setup_config with a mask of sections and a verify switch,
 * then look at retirements, bans, report boxes, flags or injuries. All of them work on global
 * tables, which the fixture rebuilds before each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/people/injury.h"
#include "code/people/player_regen.h"
#include "code/people/player_setup.h"
#include "code/services/discipline_calls.h"
#include "code/services/service_slot.h"
#include "tests/support/record_tables.h"
#include "tests/support/recording_reports.h"

using namespace test_support;

namespace {

// Two persons named "Alan Smith" (0, at "Ashford Town") and "Bert Jones" (1, without club); today 15 October 2001.
class PLAYER_SETUP_TEST : public ::testing::Test {
protected:
    // The game state, tables and services are global and outlive a test, so everything a test
    // reads is put back here. The environment variables come first and lead to this fixture's own
    // folder, where write() puts the file.
    void SetUp() override
    {
        ::setenv("ZEV_DATA", folder.path().string().c_str(), 1);
        ::setenv("ZEV_TEMP", folder.path().string().c_str(), 1);
        reset_game_state();
        reset_player_setup_flags();
        // Months count from 0 here, so 9 is October. Dates in the setup file count from 1, where
        // October is 10.
        game_state().today = DATE::DATE_from_dmy(15, 9, 2001);
        DATABASE_TABLES& t = database_tables();
        t.reset();
        allocate_with_ids(t.staff, 2);
        allocate_with_ids(t.players, 2);
        allocate_with_ids(t.clubs, 1);
        allocate_with_ids(t.first_names, 2);
        allocate_with_ids(t.second_names, 2);
        std::strcpy(t.first_names[0].text, "Alan");
        std::strcpy(t.first_names[1].text, "Bert");
        std::strcpy(t.second_names[0].text, "Smith");
        std::strcpy(t.second_names[1].text, "Jones");
        CLUB& club = t.clubs[0];
        std::strcpy(club.name, "Ashford Town");
        club.manager = -1;
        // 0 is a valid person id, so empty places must hold -1; zeroed places would all mean
        // person 0.
        for (std::size_t at = 0; at < sizeof(club.squad) / sizeof(club.squad[0]); ++at) club.squad[at] = -1;
        // Agrees with the club field of person 0 set below, so squad and person tell the same
        // story.
        club.squad[3] = 0;
        for (std::int32_t p = 0; p < 2; ++p) {
            STAFF& s = t.staff[p];
            s.first_name = p;
            s.second_name = p;
            s.common_name = -1;
            s.player = p;
            s.non_player = -1;
            s.club = p == 0 ? 0 : -1;
            s.nation = -1;
        }
        // One runtime record for each of the two persons.
        game_state().staff_runtime.assign(2, STAFF_RUNTIME_RECORD{});
        get_injury().new_game();
        get_player_regen().reset();
    }
    // Replaces the whole file at each call. The stream is a temporary that closes at the end of
    // the statement, so the text is on disk before the reader runs.
    void write(const std::string& text) { std::ofstream(folder.file("player_setup.cfg"), std::ios::trunc) << text; }

    TEMP_FOLDER folder;
};

TEST_F(PLAYER_SETUP_TEST, InjuryNamesByWholeNameThenPrefix)
{
    struct CASE {
        const char* name;
        int type;
    };
    // BROKEN_JAW gives 74 while its shortened form BROKEN_J gives 69, so an exact name has to win
    // before prefixes are tried.
    const CASE cases[] = {
        {"BROKEN_JAW", 74}, {"GASHED_HEAD", 66}, {"BROKEN_J", 69}, {"TORN_KNEE_LIG", 26},
        {"HIP_INJURY_LEFT", 37}, {"CHEMOTHERAPY", 80}, {"SPLINTER", 75}, {"", 75},
    };
    for (const CASE& c : cases) EXPECT_EQ(get_setup_injury_type(c.name), c.type) << c.name;
    EXPECT_EQ(get_player_setup_kind("NANDROLONE"), 256);
    EXPECT_EQ(get_player_setup_kind("DRUGS"), 256);
    // Section names get no such leeway: one extra letter after INJURY gives kind 0.
    EXPECT_EQ(get_player_setup_kind("INJURYX"), 0);
}

TEST_F(PLAYER_SETUP_TEST, TokensAreBoundedAndUnclosedOnesRefused)
{
    // Room for seven characters and the terminator, which is why the long name below is cut to "a
    // very ".
    char token[8];
    const char* rest = read_quoted_token("\"AB C\" \"D\"", token, sizeof token);
    EXPECT_STREQ(token, "AB C");
    ASSERT_NE(rest, nullptr);
    EXPECT_STREQ(rest, "\"D\"");
    // A token that is cut short is still consumed up to its closing quote, so nothing of it is
    // left to be taken for the next token.
    rest = read_quoted_token("\"a very long name\"", token, sizeof token);
    EXPECT_STREQ(token, "a very ");
    EXPECT_STREQ(rest, "");
    EXPECT_EQ(read_quoted_token("\"never closed", token, sizeof token), nullptr);
    EXPECT_EQ(read_quoted_token("no quote", token, sizeof token), nullptr);
    EXPECT_EQ(read_quoted_token(nullptr, token, sizeof token), nullptr);
}

TEST_F(PLAYER_SETUP_TEST, FindingPersons)
{
    EXPECT_EQ(find_setup_person("", "", "", "", 1), &database_tables().staff[0]);  // empty tokens: the first person
    EXPECT_EQ(find_setup_person("Bert", "", "Jones", "", 1), &database_tables().staff[1]);
    EXPECT_EQ(find_setup_person("Alan", "", "", "Ashford Town", 1), &database_tables().staff[0]);
    // Bert exists but has no club, so naming one rules him out.
    EXPECT_EQ(find_setup_person("Bert", "", "", "Ashford Town", 1), nullptr);
    EXPECT_EQ(find_setup_person("Alan", "", "", "Nowhere", 1), nullptr);
}

TEST_F(PLAYER_SETUP_TEST, RetirementOfAnEarlierYearIsCarriedOutOnTheFirstEvening)
{
    write("# real retirements\n\"RETIREMENT\" \"Bert\" \"\" \"Jones\" \"\" 1 6 1985\n");
    EXPECT_EQ(read_player_setup_config(setup_retirement, 0), 1);
    PLAYER_REGEN& regen = get_player_regen();
    ASSERT_EQ(regen.retirements().count(), 1);
    EXPECT_EQ(get_retirement_state(1), retirement_announced);
    EXPECT_EQ(regen.retirements()[0].kind, retire_staff);
    // Moves the entry on: the retirement list empties, one regen is queued, and the person's state
    // goes from announced to waiting.
    regen.process_retirements();
    EXPECT_EQ(regen.retirements().count(), 0);
    EXPECT_EQ(regen.regens().count(), 1);
    EXPECT_EQ(get_retirement_state(1), retirement_waiting);
}

// Records the bans the file adds.
class BANS : public DISCIPLINE_CALLS {
public:
    // The method is const, so the fields it fills must be mutable. The ban is copied to be checked
    // after the reader has returned.
    std::int16_t add_ban(std::int32_t person, const BODY_BAN_RECORD& ban) const override
    {
        last_person = person;
        last = ban;
        ++count;
        return 0;
    }
    mutable int count = 0;
    mutable std::int32_t last_person = -1;
    mutable BODY_BAN_RECORD last{};
};

TEST_F(PLAYER_SETUP_TEST, BanDatesMustBeRealAndAfterToday)
{
    const BANS bans;
    // Declared after bans, so it is destroyed first and the service never outlives the object it
    // points to.
    SCOPED_SERVICE<DISCIPLINE_CALLS> installed(&bans);
    struct CASE {
        const char* date;
        bool valid;
    };
    // The row for 20 October must stay the last valid one, because the checks after the loop look
    // at the last ban recorded.
    const CASE cases[] = {
        {"1 1 2000", false},   // an earlier year
        {"1 1 30", false},     // 1930
        {"1 1 29", false},     // 1929
        {"1 1 2029", true},
        {"1 3 2002", true},    // two-digit years below 10 are 2000s: "1 3 2" would be 2002 too
        {"1 3 2", true},
        {"31 2 2002", false},  // no such day
        {"10 10 2001", false}, // today or before
        {"20 10 2001", true},
        {"1 1", false},        // too few numbers
    };
    for (const CASE& c : cases) {
        write(std::string("\"MISCONDUCT\" \"Alan\" \"\" \"Smith\" \"Ashford Town\" ") + c.date + "\n");
        // The count runs on over all rows, so each row is judged by its increase.
        const int before = bans.count;
        read_player_setup_config(setup_misconduct, 0);
        EXPECT_EQ(bans.count - before, c.valid ? 1 : 0) << c.date;
    }
    EXPECT_EQ(bans.last_person, 0);
    EXPECT_EQ(bans.last.reason, 3);
    EXPECT_EQ(bans.last.matches, 255);
    EXPECT_EQ(+bans.last.days, 5);  // 20 October from 15 October
    EXPECT_EQ(bans.last.flags, 0x06);
}

TEST_F(PLAYER_SETUP_TEST, MaskSkipsSectionsAndVerifyReportsTheRest)
{
    // Sections 4, 64, 128, 256, 512, 1024, 2048 and 4096 lie outside 8251: skipped without a report.
    write("\"INT_RETIREMENT\" \"Nobody\" \"\" \"\" \"\"\n"
          "\"AWOL\" \"Nobody\" \"\" \"\" \"\"\n"
          "\"GERMAN\" \"\" \"\" \"\" \"\"\n"
          "\"NANDROLONE\" \"Nobody\" \"\" \"\" \"\" 1 1 1\n"
          "\"RETIREMENT\" \"Nobody\" \"\" \"\" \"\" 1 1 1\n"
          "\"COLOURBLIND\" \"\" \"\" \"\" \"\"\n"
          "\"FALSE_PASSPORT\" \"Nobody\" \"\" \"\" \"\" 1 1 1\n"
          "\"MISCONDUCT\" \"Nobody\" \"\" \"\" \"\" 1 1 1\n"
          "\"PRESET_TACTICS\" \"\" \"\" \"\" \"\"\n");
    {
        RECORDING_REPORTS reports;
        // 8251 is 8192 + 32 + 16 + 8 + 2 + 1. Verify mode is on, so a line for "Nobody" that got
        // past the mask would show up as a box.
        read_player_setup_config(8251, 1);
        EXPECT_EQ(reports.boxes().size(), 0u);
        EXPECT_EQ(setup_flag_german, 0);
        EXPECT_EQ(setup_flag_preset_tactics, 1);
    }
    // In verify mode each line that cannot be applied is reported; a line longer than the buffer is skipped.
    write("\"INJURY\" \"Bert\" \"\" \"Jones\" \"Ashford Town\" \"FLU\"\n"
          "\"LOAN\" \"Alan\" \"\" \"Smith\" \"Ashford Town\" \"Nowhere\" 1 1 2002 1 6 2002\n"
          "\"BOGUS\" \"\" \"\" \"\" \"\"\n"
          "\"INJURY\" \"" + std::string(1500, 'x') + "\"\n"
          "\"INJURY\" \"Alan\n"
          "\"COLOURBLIND\" \"\" \"\" \"\" \"\"\n");
    RECORDING_REPORTS reports;
    // The added bit lets the final COLOURBLIND line take effect, which proves that reading reached
    // the end of the file.
    read_player_setup_config(8251 | setup_colourblind, 1);
    // Guards the indexing below. Only a minimum is asked for, so the damaged lines may add boxes
    // of their own.
    ASSERT_GE(reports.boxes().size(), 3u);
    // Bert is found by name, but the line claims a club he does not have, so the box names his
    // real one, 'None'.
    EXPECT_EQ(reports.boxes()[0].text, "Player config (CFG_INJURY) - 'Bert' 'Jones' '' found at club 'None'");
    // Alan and his club match here; the club he is to be lent to is the one missing.
    EXPECT_EQ(reports.boxes()[1].text, "Player config (CFG_LOAN) 'Nowhere' not found");
    EXPECT_EQ(reports.boxes()[2].text, "Player config - unknown type");
    EXPECT_EQ(setup_flag_colourblind, 1);  // read on past the damaged lines
}

TEST_F(PLAYER_SETUP_TEST, PermanentInjuries)
{
    write("\"INJURY\" \"Alan\" \"\" \"\" \"\" \"PERMANENT_TORN_KNEE_LIG\" 3\n"
          "\"INJURY\" \"Bert\" \"\" \"\" \"\" \"FUTURE_PERMANENT_TORN_HAMSTRING\" 2\n");
    read_player_setup_config(setup_injury, 0);
    // The same 26 that TORN_KNEE_LIG gives without the PERMANENT_ prefix.
    EXPECT_EQ(get_injury().get_recurring_injury_type(&database_tables().staff[0]), 26);
    EXPECT_EQ(get_injury().get_recurring_injury_type(&database_tables().staff[1]), 31);
    // The level is the number at the end of Bert's line.
    EXPECT_EQ(get_injury().get_recurring_injury_level(&database_tables().staff[1]), 2);
}

}  // namespace
