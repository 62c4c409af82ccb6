// The tactics screen's squad slot queries over the team sheet, a match in play and a recorded match.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "base/display/graphics.h"
#include "code/services/competitions.h"
#include "code/services/matchday.h"
#include "code/database/names/person_names.h"
#include "code/tactics/preset_formations.h"
#include "code/tactics/screens/tactics_screen.h"
#include "code/tactics/tactics.h"
#include "tests/tactics/tactics_world.h"

namespace {

using tactics_test::human;

// Asks a TACTICS_SCREEN about its twenty squad slots without opening a page. The fixture
// default-constructs the screen and the tests set its fields by hand, which decides where the
// answers come from: the team sheet in the store, a match in play through engine, or a recorded
// match through recorded. The small service and match structs hold plain data that a test can
// change between calls. In the queries the side argument is 0 for the screen's own side and 1 for
// the opposition.
struct NUMBERS : SQUAD_NUMBER_SERVICES {
    // Only club 0 uses squad numbers, so switching screen.club to club 1 brings up the labels
    // counted from the slot.
    bool uses_squad_numbers(const CLUB& club) const override { return club.id == 0; }
    // Person 2's number is negative and the label drops the sign, giving 14; 0 means no number.
    int get_squad_number(const STAFF& person, const CLUB&) const override { return person.id == 2 ? -14 : 0; }
};

struct MATCH : MATCH_IN_PLAY {
    MATCH_PLAYER_VIEW players[2][20];
    int shoot_out = 0;
    std::int32_t star = -1;
    FORMATION formations[2];
    MATCH_PLAYER_VIEW get_player(int side, int slot) const override { return players[side][slot]; }
    int shoot_out_state() const override { return shoot_out; }
    std::int32_t man_of_the_match() const override { return star; }
    // Places face each other mirrored, 10 - slot: place 8 faces place 2. 255 means nobody.
    std::uint8_t get_facing_opponent(int, int slot) const override { return slot <= 10 ? static_cast<std::uint8_t>(10 - slot) : 255; }
    const FORMATION* get_formation(int side) const override { return &formations[side]; }
};

struct LINES : RECORDED_MATCH_LINES {
    PLAYER_LINE_VIEW lines[2][20];
    PLAYER_LINE_VIEW get_line(int side, int line) const override { return lines[side][line]; }
};

class SLOT_QUERIES : public tactics_test::TACTICS_WORLD {
protected:
    void SetUp() override
    {
        TACTICS_WORLD::SetUp();
        write_preset_files(presets.path().c_str());
        setenv("ZEV_TACTICS", presets.path().c_str(), 1);
        store = std::make_unique<TACTICS>();
        set_tactics(store.get());
        screen.club = &club(0);
    }
    void TearDown() override
    {
        set_tactics(nullptr);
        unsetenv("ZEV_TACTICS");
        TACTICS_WORLD::TearDown();
    }
    void start_match()
    {
        for (int slot = 0; slot < 20; ++slot)
            for (int side = 0; side < 2; ++side) {
                MATCH_PLAYER_VIEW& p = match.players[side][slot];
                // The first eleven stand on the pitch with their slot as the place; 255 is the
                // bench.
                p.pitch_state = slot <= 10 ? static_cast<std::uint8_t>(slot) : 255;
                p.person = &person(side * 10 + slot % 10);
                // get_slot_condition answers 87 for this: 8750 / 100 = 87.5, cut to a whole
                // number.
                p.condition = 8750.0f;
                p.match_rating = 7;
            }
        screen.engine = &match;
        // The screen works on its own copy of side 0, so a test may change working.players and
        // leave the match untouched; side 1 is read from the engine.
        std::memcpy(static_cast<void*>(screen.working.players), match.players[0], sizeof screen.working.players);
    }
    test_support::TEMP_FOLDER presets;
    std::unique_ptr<TACTICS> store;
    TACTICS_SCREEN screen;
    MATCH match;
    NUMBERS numbers;
    SCOPED_SERVICE<SQUAD_NUMBER_SERVICES> installed_numbers{&numbers};
};

TEST_F(SLOT_QUERIES, labels_before_a_match)
{
    store->set_team_sheet_player(&club(0), 4, &person(2), 0);
    struct CASE {
        int slot, plain;
        const char* label;
    };
    // An empty place shows its position and a bench slot SB with slot - 10 (13 gives SB3); with
    // plain set both are empty, while a squad number still shows.
    const CASE cases[] = {{13, 0, "SB3"}, {1, 0, "DR"}, {5, 0, "MC"}, {4, 0, "14"}, {13, 1, ""}, {1, 1, ""}, {4, 1, "14"}};
    for (const CASE& c : cases) {
        char text[10];
        ASSERT_EQ(screen.get_slot_label(c.slot, text, sizeof text, c.plain, 0), 1);
        EXPECT_STREQ(text, c.label) << c.slot << " " << c.plain;
    }
    char text[10];
    // The reserves go without squad numbers even at club 0, so slot 7 is labelled 7 + 1 = 8.
    screen.second_team = 1;
    screen.get_slot_label(7, text, sizeof text, 0, 0);
    EXPECT_STREQ(text, "8");
    screen.second_team = 0;
    screen.club = &club(1);
    screen.get_slot_label(7, text, sizeof text, 0, 0);
    EXPECT_STREQ(text, "8");
    // Slots end at 19, and a buffer of 9 is too short where 10 was accepted; each refusal adds a
    // report.
    EXPECT_EQ(screen.get_slot_label(20, text, sizeof text, 0, 0), 0);
    EXPECT_EQ(screen.get_slot_label(0, text, 9, 0, 0), 0);
    EXPECT_EQ(reports.error_count(), 2u);
    // Without an opponent the opposition answers empty.
    EXPECT_EQ(screen.get_slot_person(0, 1), nullptr);
    EXPECT_EQ(screen.get_slot_position(0, nullptr, 1), 0);
    EXPECT_EQ(screen.find_slot_at_position(3, std::make_unique<std::int32_t>(9).get(), 1), 255);
}

TEST_F(SLOT_QUERIES, line_up_outside_and_during_a_match)
{
    std::uint8_t place = 99;
    EXPECT_EQ(screen.get_slot_position(7, &place, 0), 1);
    EXPECT_EQ(place, 7);
    EXPECT_EQ(screen.get_slot_position(12, &place, 0), 0);
    std::int32_t injured = 5;
    EXPECT_EQ(screen.find_slot_at_position(6, &injured, 0), 6);
    EXPECT_EQ(injured, 0);
    EXPECT_EQ(screen.get_slot_match_rating(3, 0), 0);
    EXPECT_EQ(screen.is_slot_on_bench(15, 0), 0);

    start_match();
    screen.working.players[3].pitch_state = 254;
    // 254 takes him off the pitch injured, while injured_slot keeps the place he held.
    screen.working.players[3].injured_slot = 3;
    screen.working.players[14].pitch_state = 3;  // his replacement
    EXPECT_EQ(screen.get_slot_position(3, &place, 0), 1);
    EXPECT_EQ(place, 3);
    // Slot 3 and his replacement in slot 14 both claim place 3; the injured player is the one
    // answered, and the flag says so.
    EXPECT_EQ(screen.find_slot_at_position(3, &injured, 0), 3);
    EXPECT_EQ(injured, 1);
    match.shoot_out = 4;
    // During the shoot-out an injured player no longer holds his place.
    EXPECT_EQ(screen.get_slot_position(3, &place, 0), 0);
    EXPECT_EQ(screen.is_slot_on_bench(15, 0), 1);
    EXPECT_EQ(screen.get_slot_match_rating(15, 0), 0);
    EXPECT_EQ(screen.get_slot_match_rating(2, 0), 7);
    EXPECT_EQ(screen.get_slot_condition(2, 1), 87);
    match.star = 12;
    // star is a person id: 12 is slot 2 of side 1, while slot 2 of side 0 is person 2.
    EXPECT_EQ(screen.is_slot_man_of_the_match(2, 1), 1);
    EXPECT_EQ(screen.is_slot_man_of_the_match(2, 0), 0);
}

TEST_F(SLOT_QUERIES, event_texts_tell_the_first_thing_that_happened)
{
    start_match();
    struct CASE {
        std::int8_t came_on, substituted_off, sent_off, injured;
        const char* text;
        bool grey;
    };
    // Minutes are stored from 0 and shown from 1, so 60 reads "on 61"; -1 means it did not happen.
    // Going off hides coming on, and an injury hides the substitution that followed it: 69 and 70
    // give "inj 70".
    const CASE cases[] = {{-1, -1, -1, -1, "", false},   {60, -1, -1, -1, "on 61", false},
                          {60, -1, 79, -1, "off 80", true}, {-1, 70, -1, -1, "sub 71", true},
                          {-1, 70, -1, 69, "inj 70", true}};
    for (const CASE& c : cases) {
        screen.working.players[16].came_on = c.came_on;
        screen.working.players[16].substituted_off = c.substituted_off;
        screen.working.players[16].sent_off = c.sent_off;
        screen.working.players[16].injured = c.injured;
        char text[20];
        std::uint16_t colour = 1;
        ASSERT_EQ(screen.get_slot_event_text(16, text, sizeof text, &colour, 0), 1);
        EXPECT_STREQ(text, c.text);
        if (c.grey) {
            EXPECT_EQ(colour, rgb_to_pixel(192, 192, 192));
        }
    }
}

TEST_F(SLOT_QUERIES, a_recorded_line_names_its_person_only_while_he_is_the_same)
{
    LINES lines;
    // The date is filled in afterwards from the person himself, since the line names him only
    // while the two still agree.
    lines.lines[0][4] = {5, 5, 5, -1, DATE{}, 23, 4};
    RECORD_DATE born = person(5).date_of_birth;
    lines.lines[0][4].date_of_birth = born;
    // Slot and lines are set by hand, so no statistics store is needed.
    screen.statistics_slot = 77;
    screen.recorded = &lines;
    EXPECT_EQ(screen.get_slot_person(4, 0), &person(5));
    char text[10];
    screen.get_slot_label(4, text, sizeof text, 0, 0);
    EXPECT_STREQ(text, "23");
    screen.get_slot_label(5, text, sizeof text, 0, 0);
    EXPECT_STREQ(text, "6");
    char name[100];
    ASSERT_EQ(screen.get_slot_name(4, name, sizeof name, 0, 5, 0), 1);
    EXPECT_STREQ(name, "S5");
    person(5).second_name = 3;  // the record now holds somebody else
    EXPECT_EQ(screen.get_slot_person(4, 0), nullptr);
    EXPECT_EQ(screen.get_slot_condition(4, 0), 0);
}

// The screen shows the sheet the match plays: the first team's (selector 0) or the reserves' (selector 1).
TEST_F(SLOT_QUERIES, the_first_team_and_the_reserves_each_show_their_own_sheet)
{
    store->set_team_sheet_player(&club(0), 3, &person(1), 0);
    store->set_team_sheet_player(&club(0), 3, &person(4), 1);
    screen.second_team = 0;
    EXPECT_EQ(screen.get_slot_person(3, 0), &person(1));
    screen.second_team = 1;
    EXPECT_EQ(screen.get_slot_person(3, 0), &person(4));
}

TEST_F(SLOT_QUERIES, a_shared_second_name_is_written_with_the_initial)
{
    store->set_team_sheet_player(&club(0), 0, &person(1), 0);
    store->set_team_sheet_player(&club(0), 1, &person(3), 0);
    char name[100];
    char expected[128];
    ASSERT_EQ(screen.get_slot_name(0, name, sizeof name, 0, 5, 0), 1);
    EXPECT_STREQ(name, "S1");
    // Person 2 is not on the sheet; a shared name within the club is enough.
    person(2).second_name = 1;  // a team-mate with the same second name
    ASSERT_EQ(screen.get_slot_name(0, name, sizeof name, 0, 5, 0), 1);
    get_staff_name(&person(1), expected, sizeof expected, 2);
    EXPECT_STREQ(name, expected);
    EXPECT_STRNE(name, "S1");
    // An empty place in the line-up is named after its position, unless asked not to.
    ASSERT_EQ(screen.get_slot_name(5, name, sizeof name, 0, 5, 0), 1);
    EXPECT_STREQ(name, "Midfielder Centre Left");
    ASSERT_EQ(screen.get_slot_name(5, name, sizeof name, 1, 5, 0), 1);
    EXPECT_STREQ(name, "");
    ASSERT_EQ(screen.get_slot_title(1, name, sizeof name, 5, 0), 1);
    EXPECT_STREQ(name, "S3");  // squad numbers without a number: the plain label is empty
    screen.club = &club(1);
    // Club 1 has no squad numbers, so the title starts with slot 1 + 1 = 2.
    store->set_team_sheet_player(&club(1), 1, &person(13), 0);
    ASSERT_EQ(screen.get_slot_title(1, name, sizeof name, 5, 0), 1);
    EXPECT_STREQ(name, "2 S13");
}

TEST_F(SLOT_QUERIES, marking_relations_between_the_sides)
{
    start_match();
    match.formations[1].set_marking_type(2, 0x4);
    // 0x4 makes place 2 mark man to man, and 0x8 has it follow the person set next, not the facing
    // place.
    match.formations[1].set_marking_type(2, 0x8);
    match.formations[1].set_marking_target(2, &person(6));
    screen.working.formation.set_marking_type(8, 0x4);  // man to man on the opposite number (0x10)
    EXPECT_EQ(screen.get_marked_person(2, 1), &person(6));
    // The same relation asked from the other end: person 6 is marked by slot 2 of the opposition,
    // person 12.
    EXPECT_EQ(screen.get_marker_person(6, 0), &person(12));
    EXPECT_EQ(screen.get_marked_person(8, 0), &person(12));  // facing slot 10 - 8 = 2 of the opposition
    EXPECT_EQ(screen.get_marked_person(1, 0), nullptr);      // zonal
    EXPECT_EQ(screen.get_facing_opponent(8, 0), 2);
    screen.engine = nullptr;
    EXPECT_EQ(screen.get_facing_opponent(8, 0), 255);
}

}  // namespace
