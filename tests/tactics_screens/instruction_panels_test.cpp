// The instruction panels over the tactics screen drawn on the headless screen (a PNG on failure): Team
// Instructions on its copy (highlights, takers and playmakers, view-only look, Ok and Cancel), a player's
// instructions in place (defaults, marking, the target list, the chooser, Cancel), and the record's
// instruction, taker and marking operations beneath them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "code/tactics/screens/tactics_screen.h"
#include "code/tactics/tactics.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/headless_frame.h"
#include "tests/tactics/tactics_world.h"

namespace {

// A match in play: persons 0..9 and 10..19 on the pitch in slots 0..9, player 3 faces the opponent of slot 5,
// three substitutes each on the bench, nobody beyond.
struct MATCH : MATCH_IN_PLAY {
    MATCH_FIXTURE match_fixture;
    FORMATION formations[2];
    // Slots 0 to 9 carry their own number as pitch state, 10 to 13 get 251 and later ones 255. The
    // person repeats every ten slots: side 1, slot 12 gives record 10 + 2 = 12, the same one as
    // slot 2.
    MATCH_PLAYER_VIEW get_player(int side, int slot) const override
    {
        MATCH_PLAYER_VIEW p;
        p.pitch_state = slot < 10 ? static_cast<std::uint8_t>(slot) : slot < 14 ? 251 : 255;
        p.person = &database_tables().staff.records[static_cast<std::size_t>(side * 10 + slot % 10)];
        return p;
    }
    const FORMATION* get_formation(int side) const override { return &formations[side]; }
    // 255 stands for nobody. The 5 is a slot of the other side, which get_player turns into person
    // 15.
    std::uint8_t get_facing_opponent(int side, int slot) const override { return side == 0 && slot == 3 ? 5 : 255; }
    bool in_play() const override { return true; }
    const MATCH_FIXTURE* fixture() const override { return &match_fixture; }
};

class INSTRUCTION_PANELS : public tactics_test::TACTICS_WORLD {
protected:
    void SetUp() override
    {
        TACTICS_WORLD::SetUp();
        store = std::make_unique<TACTICS>();
        set_tactics(store.get());
        // Eleven places share ten people, so person 0 fills both place 0 and place 10. Counts of
        // listed players below depend on this.
        for (int place = 0; place < 11; ++place) store->set_team_sheet_player(&club(0), place, &person(place % 10), 0);
        // The headless backend has to be chosen before set_graphics_mode opens the screen, or the
        // tests would ask for a real one.
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
    }
    void TearDown() override
    {
        // The frame is saved first, while the graphics are still open; after close_graphics there
        // would be nothing to save.
        if (HasFailure()) platform::save_frame_png((test_support::artefact_folder() / "instruction_panel_failed.png").string());
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        // The store is a member and is destroyed only after TearDown, so the global pointer to it
        // is cleared here before it can dangle.
        set_tactics(nullptr);
        TACTICS_WORLD::TearDown();
    }
    // Builds a record outside any match. Club 0 gives one that can be edited, club 1 one that
    // comes out view-only.
    std::unique_ptr<TACTICS_SCREEN> record(int club_id = 0)
    {
        return std::make_unique<TACTICS_SCREEN>(&club(club_id), nullptr, 0, 0, -1, 0);
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    // Rebuilds the page from the current screen. An event changes data but not the objects already
    // on the page, so a test has to draw again before it looks for new texts or buttons.
    static void draw_current()
    {
        SCREEN_MANAGER& screens = screen_manager();
        screens.set_current_slot(0);
        page().clear(1);
        if (screens.player().current) screens.player().current->draw();
        page().draw();
    }
    // The default -2 means any parameter. It cannot be -1, because that is a real value: the item
    // that clears a choice carries it.
    static int count_with(std::int32_t action, std::int64_t parameter = -2)
    {
        int count = 0;
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action && (parameter == -2 || page().object(i).parameter == parameter)) ++count;
        return count;
    }
    // Gives the index of the first match, which holds until the next draw, or -1 if there is none.
    // Events take that index and not the action.
    static std::int16_t object_with(std::int32_t action, std::int64_t parameter = -2)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action && (parameter == -2 || page().object(i).parameter == parameter))
                return static_cast<std::int16_t>(i);
        return -1;
    }
    // The highlighted (framed) option texts of one row of a table area, in column order.
    static std::string highlighted(int row, int area_columns)
    {
        std::string texts;
        for (int i = 0; i < page().object_count; ++i) {
            const GUIO& o = page().object(i);
            // A chosen option is a framed text with no action, while the others remain buttons.
            // Joining with a bar makes a row with two highlights fail the comparison, where taking
            // the first would hide the second.
            if (o.area < 0 || o.row != row || o.box_flags != 0x220 || o.action != 0) continue;
            if (page().area(o.area).columns != area_columns) continue;
            texts += std::string(texts.empty() ? "" : "|") + o.text;
        }
        return texts;
    }
    std::unique_ptr<TACTICS> store;
};

TEST_F(INSTRUCTION_PANELS, the_team_panel_highlights_the_chosen_options_and_edits_its_copy)
{
    auto t = record();
    // One bit for each of the seven rows: 0x20000 + 0x2000 + 0x800 + 0x200 + 0x80 + 0x10 + 0x1 =
    // 0x22A91. These are the bits that must have no button further down.
    ASSERT_EQ(t->working.formation.get_team_instructions(), 0x22A91u);
    open_team_instructions_panel(*t);
    draw_current();
    const char* chosen[7] = {"Normal", "Mixed", "Normal", "No", "No", "No", "No"};
    for (int row = 0; row < 7; ++row) EXPECT_EQ(highlighted(row, 5), chosen[row]) << row;
    // The chosen options are texts, every other one a button with its bit.
    for (std::uint32_t bit : {0x20000u, 0x1u, 0x10u, 0x80u, 0x200u, 0x800u, 0x2000u}) EXPECT_EQ(count_with(3, bit), 0) << bit;
    for (std::uint32_t bit : {0x8000u, 0x10000u, 0x8u, 0x40u, 0x100u, 0x400u, 0x1000u, 0x4000u}) EXPECT_EQ(count_with(3, bit), 1) << bit;
    // The panel: 490 pixels high from y 55, Cancel and Ok.
    EXPECT_EQ(count_with(1, 0), 1);
    EXPECT_EQ(count_with(2, 0), 1);
    EXPECT_EQ(team_instructions_event(object_with(3, 0x10000)), event_result::rebuild);
    draw_current();
    EXPECT_EQ(highlighted(0, 5), "Attacking");
    // The mask 0x38000 covers the three options of the first row: 0x8000, 0x10000 and 0x20000.
    EXPECT_EQ(t->working.formation.get_team_instructions() & 0x38000u, 0x20000u);  // only the copy changed
    // Ok writes the panel's copy back: the first row turns from 0x20000 to 0x10000 and the record
    // counts as modified.
    EXPECT_EQ(team_instructions_event(object_with(2, 0)), event_result::close_popup);
    EXPECT_EQ(t->working.formation.get_team_instructions() & 0x38000u, 0x10000u);
    EXPECT_EQ(t->working.modified, 1);
    EXPECT_EQ(t->undo_available, 0);  // the tactics screen's Undo does not reach into the panel
}

TEST_F(INSTRUCTION_PANELS, takers_lists_promotion_and_a_taker_out_of_the_line_up)
{
    auto t = record();
    open_team_instructions_panel(*t);
    draw_current();
    // No second choice without a first; the first lists the eleven (persons 0..9, person 0 twice) and a clearing item.
    EXPECT_EQ(count_with(5), 0);
    EXPECT_EQ(count_with(4), 12);
    EXPECT_EQ(count_with(4, -1), 1);
    // Action 4 picks a first choice and action 5 a second; the parameter is the person's number.
    team_instructions_event(object_with(4, 3));
    draw_current();
    EXPECT_EQ(count_with(2007, 3), 1);  // "  F3 S3" links to him
    EXPECT_EQ(count_with(5, 3), 0);     // the second list leaves out the first choice
    EXPECT_GT(count_with(5, 4), 0);
    team_instructions_event(object_with(5, 4));
    // The page has not been redrawn since the second choice was made, so this index still comes
    // from the draw before it.
    team_instructions_event(object_with(4, -1));  // clearing the first promotes the second
    // Screen variable 0 points to the copy the panel edits. The changes have to be checked there,
    // since the caller's record stays as it was until Ok.
    auto* copy = static_cast<TACTICS_SCREEN*>(screen_manager().get_var_pointer(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->working.set_piece_takers[0], 4);
    EXPECT_EQ(copy->working.set_piece_takers[1], -1);
    // A playmaker and a corner taker who is not in the line-up: shown, dimmed.
    team_instructions_event(object_with(14, 2));
    // Written straight into the copy, because the panel's lists offer the line-up alone and person
    // 15 is not in it. Takers are stored in pairs, first then second choice, so entry 4 is the
    // first choice of the third kind.
    copy->working.set_piece_takers[4] = 15;
    draw_current();
    EXPECT_EQ(copy->working.playmakers[0], 2);
    const std::int16_t out = object_with(2007, 15);
    // Stops the test if the link is not there, as -1 must not be used as an object index in the
    // next line.
    ASSERT_GE(out, 0);
    EXPECT_EQ(page().object(out).text_colour, static_cast<std::int16_t>(colour_grey));
    EXPECT_NE(page().object(object_with(2007, 4)).text_colour, static_cast<std::int16_t>(colour_grey));
}

TEST_F(INSTRUCTION_PANELS, cancel_leaves_the_tactics_screen_and_its_undo_as_they_were)
{
    auto t = record();
    t->save_undo();
    // Makes the undo copy differ from the working squad, so the check below would notice if the
    // panel overwrote it with a fresh copy.
    t->undo.captain = 7;
    const TACTICS_SQUAD working = t->working, undo = t->undo;
    open_team_instructions_panel(*t);
    draw_current();
    team_instructions_event(object_with(3, 0x8000));
    team_instructions_event(object_with(4, 5));
    team_instructions_event(object_with(14, 6));
    EXPECT_EQ(team_instructions_event(object_with(1, 0)), event_result::close_popup);
    EXPECT_EQ(std::memcmp(&t->working.formation, &working.formation, sizeof(FORMATION)), 0);
    EXPECT_EQ(t->working.set_piece_takers[0], working.set_piece_takers[0]);
    EXPECT_EQ(t->working.playmakers[0], working.playmakers[0]);
    EXPECT_EQ(t->undo.captain, undo.captain);
    EXPECT_EQ(t->undo_available, 1);
    EXPECT_EQ(t->working.modified, 0);
}

TEST_F(INSTRUCTION_PANELS, a_view_only_panel_is_smaller_plain_and_has_one_ok)
{
    auto t = record(1);
    ASSERT_EQ(t->view_only, 1);
    const FORMATION before = t->working.formation;
    open_team_instructions_panel(*t);
    draw_current();
    // The panel (0, 56, 0) from y 137 to 461: 325 pixels.
    bool panel = false;
    // The panel is found by its horizontal extent, 170 to 719, and then checked for height: 137 +
    // 325 - 1 = 461.
    for (int a = 0; a < page().area_count; ++a) {
        const AREA& area = page().area(a);
        if (area.x1 == 170 && area.x2 == 719) {
            EXPECT_EQ(area.y1, 137);
            EXPECT_EQ(area.y2 - area.y1 + 1, 325);
            panel = true;
            break;
        }
    }
    EXPECT_TRUE(panel);
    int seven_rows = 0;
    for (int a = 0; a < page().area_count; ++a)
        if (page().area(a).columns == 5) {
            EXPECT_EQ(page().area(a).visible_rows, 7);
            ++seven_rows;
        }
    EXPECT_EQ(seven_rows, 1);  // no taker table
    // No option buttons and no Cancel remain, just the Ok. The chosen options are still
    // highlighted, as the check of the second row shows.
    EXPECT_EQ(count_with(3), 0);
    EXPECT_EQ(count_with(1), 0);
    EXPECT_EQ(count_with(2, 0), 1);
    EXPECT_EQ(highlighted(1, 5), "Mixed");
    EXPECT_EQ(team_instructions_event(object_with(2, 0)), event_result::close_popup);
    EXPECT_EQ(std::memcmp(&t->working.formation, &before, sizeof before), 0);
}

TEST_F(INSTRUCTION_PANELS, a_new_place_shows_its_defaults_and_man_marking_adds_the_target)
{
    auto t = record();
    t->opposition = &club(1);
    // Slots 0 to 9 hold persons 10 to 19, and slots 10 to 19 hold persons 20 to 29.
    for (int slot = 0; slot < 20; ++slot) t->opposition_places[slot] = slot < 10 ? 10 + slot : 20 + slot - 10;
    t->fixture_known = 1;
    t->expected_fixture.squad = 3;  // three substitutes named
    // One bit for each of the panel's 13 rows: eleven in the first word and two, 0x2 and 0x8, in
    // the second.
    EXPECT_EQ(+t->working.formation.player_instructions[4][0], 0x15552221u);
    EXPECT_EQ(+t->working.formation.player_instructions[4][1], 0xAu);
    // The low bits give the kind of marking, 2 for zonal and 4 for man marking. 0x10 goes with
    // having no named target; naming one swaps it for 0x8, so 0x14 becomes 0x0C below.
    EXPECT_EQ(+t->working.formation.get_marking_type(4), 0x12);
    open_player_instructions_panel(*t, 4);
    draw_current();
    const char* chosen[13] = {"Team", "Team", "Team", "R/L/C", "Normal", "Normal", "No", "No", "No", "No", "No", "No", "No"};
    for (int row = 0; row < 13; ++row) EXPECT_EQ(highlighted(row, 6), chosen[row]) << row;
    EXPECT_EQ(count_with(5, 2), 0);  // Zonal chosen
    EXPECT_EQ(count_with(6), 0);     // no target list without man marking
    // The chooser lists the ten others of the line-up.
    EXPECT_EQ(count_with(1), 10);
    EXPECT_EQ(player_instructions_event(object_with(5, 4)), event_result::rebuild);
    draw_current();
    EXPECT_EQ(+t->working.formation.get_marking_type(4), 0x14);
    // The list stops at 11 + 3 opposition slots, then the opposite number.
    EXPECT_EQ(count_with(6), 15);
    EXPECT_EQ(count_with(6, -1), 1);
    bool opposite = false;
    for (int i = 0; i < page().object_count; ++i) opposite = opposite || std::string(page().object(i).text) == "  Opposition";
    EXPECT_TRUE(opposite);
    // The parameter is a person, not a slot: 12 is the one in opposition slot 2. Choosing him sets
    // the target and the marking type together.
    player_instructions_event(object_with(6, 12));
    EXPECT_EQ(+t->working.formation.get_marking_type(4), 0x0C);
    EXPECT_EQ(+t->working.formation.marking_target[4], 12);
    draw_current();
    EXPECT_EQ(count_with(2007, 12), 1);
    // Going back to the opposite number has to undo both parts: the type returns to 0x14 and the
    // target to -1.
    player_instructions_event(object_with(6, -1));
    EXPECT_EQ(+t->working.formation.get_marking_type(4), 0x14);
    EXPECT_EQ(+t->working.formation.marking_target[4], -1);
    // The actions differ from the team panel: here 1 is the chooser, 2 is Cancel and 3 is Ok.
    EXPECT_EQ(player_instructions_event(object_with(3, 0)), event_result::close_popup);
    EXPECT_EQ(t->working.modified, 1);
    EXPECT_EQ(t->undo_available, 0);
}

TEST_F(INSTRUCTION_PANELS, in_a_match_the_targets_are_the_opponents_on_the_pitch_and_the_facing_one_is_named)
{
    MATCH match;
    match.match_fixture.home = &club(0);
    match.match_fixture.away = &club(1);
    match.match_fixture.squad = 5;
    TACTICS_SCREEN t(&club(0), &match, 0, 1, -1, 0);
    ASSERT_EQ(t.view_only, 0);
    // Man marking is set before the panel opens, since the target list is not drawn without it.
    ASSERT_EQ(t.set_marking_type(3, 4), 1);
    open_player_instructions_panel(t, 3);
    draw_current();
    EXPECT_EQ(count_with(6), 11);  // the ten on the pitch, then the opposite number
    // Slot 3 faces the opponent of slot 5, who is person 10 + 5 = 15.
    EXPECT_EQ(count_with(6, 15), 1);
    bool named = false;
    // Searching backwards from position 0 tests for a prefix; the opponent's name follows the
    // bracket.
    for (int i = 0; i < page().object_count; ++i)
        named = named || std::string(page().object(i).text).rfind("  Opp (", 0) == 0;
    EXPECT_TRUE(named);
    EXPECT_EQ(player_instructions_event(object_with(3, 0)), event_result::close_popup);
}

TEST_F(INSTRUCTION_PANELS, the_chooser_keeps_changes_and_cancel_undoes_them_all)
{
    auto t = record();
    const FORMATION before = t->working.formation;
    open_player_instructions_panel(*t, 2);
    draw_current();
    player_instructions_event(object_with(4, 0x10));          // long passing
    player_instructions_event(object_with(7, 0x1));           // through balls
    EXPECT_EQ(player_instructions_event(object_with(1, 7)), event_result::rebuild);
    // Screen variable 1 holds the slot being edited, and the choice of a player merely changes it.
    // The page must then be redrawn so that the next option applies to slot 7.
    EXPECT_EQ(screen_manager().get_var(1), 7);
    draw_current();
    player_instructions_event(object_with(4, 0x800000));     // forward runs, for slot 7
    // The mask 0x1F isolates the first row's group, where 0x10 has replaced the default 0x1. In
    // the second word 0x2 gave way to 0x1, so 0xA became 0x9.
    EXPECT_EQ(+t->working.formation.player_instructions[2][0] & 0x1Fu, 0x10u);
    EXPECT_EQ(+t->working.formation.player_instructions[2][1], 0x9u);
    EXPECT_EQ(+t->working.formation.player_instructions[7][0] & 0xC00000u, 0x800000u);
    EXPECT_EQ(t->undo_available, 1);
    EXPECT_EQ(player_instructions_event(object_with(2, 0)), event_result::close_popup);
    // This panel edits the record in place, so Cancel depends on the undo copy. That copy must
    // date from before the first change, or slot 2 would keep its edits while slot 7 lost its own.
    EXPECT_EQ(std::memcmp(&t->working.formation, &before, sizeof before), 0);
    EXPECT_EQ(t->undo_available, 0);
    EXPECT_EQ(t->working.modified, 0);
}

TEST_F(INSTRUCTION_PANELS, a_view_only_record_refuses_every_option)
{
    auto t = record(1);
    const FORMATION before = t->working.formation;
    open_player_instructions_panel(*t, 3);
    draw_current();
    ASSERT_GE(object_with(4, 0x10), 0);  // offered, but refused
    // object_with answers -1 for a button that is not on the page, and the event receives that as
    // it is; it must change nothing either.
    for (auto [action, bit] : {std::pair{4, 0x10}, {7, 0x1}, {5, 4}, {6, -1}}) player_instructions_event(object_with(action, bit));
    EXPECT_EQ(std::memcmp(&t->working.formation, &before, sizeof before), 0);
    // The arguments are valid, so the 0 comes from the record being view-only.
    EXPECT_EQ(t->set_set_piece_taker(0, 0, &person(3)), 0);
    EXPECT_EQ(t->set_playmaker(1, nullptr), 0);
    EXPECT_EQ(t->working.modified, 0);
}

TEST_F(INSTRUCTION_PANELS, record_operations_check_their_arguments)
{
    auto t = record();
    // Differences are counted, so reports made while setting up do not disturb the result.
    const std::size_t reported = reports.error_count();
    // Each of the five calls has one index out of range: kinds run from 0 to 4, choices from 0 to
    // 1 and slots from 0 to 10.
    EXPECT_EQ(t->set_set_piece_taker(5, 0, nullptr), 0);
    EXPECT_EQ(t->set_set_piece_taker(0, 2, nullptr), 0);
    EXPECT_EQ(t->set_playmaker(-1, nullptr), 0);
    EXPECT_EQ(t->set_marking_type(11, 4), 0);
    EXPECT_EQ(t->set_marking_target(-1, nullptr), 0);
    EXPECT_EQ(reports.error_count() - reported, 5u);
    // Kind 4 has no row on the panel but is kept all the same.
    EXPECT_EQ(t->set_set_piece_taker(4, 1, &person(6)), 1);
    // Kind 4, choice 1 is stored at 4 * 2 + 1 = 9.
    EXPECT_EQ(t->working.set_piece_takers[9], 6);
    // A rejected instruction puts the working squad back and clears the undo flag.
    const FORMATION before = t->working.formation;
    // 0x3 sets two options of the same row at once, which the formation does not accept.
    EXPECT_EQ(t->set_player_instruction(3, 0x3, 0), 0);
    EXPECT_EQ(std::memcmp(&t->working.formation, &before, sizeof before), 0);
    EXPECT_EQ(t->undo_available, 0);
    // The marking type answers 1 whatever the formation said; the target makes no undo copy of its own.
    EXPECT_EQ(t->set_marking_type(3, 4), 1);
    // Cleared by hand, so that a flag left by the call above cannot be mistaken for one set by the
    // target.
    t->undo_available = 0;
    EXPECT_EQ(t->set_marking_target(3, &person(12)), 1);
    EXPECT_EQ(t->undo_available, 0);
}

TEST(OPTION_INDEX, single_bits_both_ways)
{
    struct CASE {
        std::uint32_t low, high;
        std::uint8_t index;
    };
    // The two words form one 64-bit value of which 48 bits are used. High 0x8 is bit 3 of the
    // upper word, so 32 + 3 = 35; high 0x10000 would be 48 and gives 255, as do no bit and more
    // than one bit.
    const CASE cases[] = {{0x20, 0, 5},    {0, 0x8, 35},     {0x3, 0, 255},       {0, 0, 255},
                          {0x1, 0, 0},     {0x80000000, 0, 31}, {0, 0x8000, 47}, {0, 0x10000, 255},
                          {0x1, 0x1, 255}};
    for (const CASE& c : cases) EXPECT_EQ(+option_bit_to_index(c.low, c.high), +c.index) << c.low << " " << c.high;
    EXPECT_EQ(option_index_to_bit(47), 0x800000000000ull);
    EXPECT_EQ(option_index_to_bit(5), 0x20ull);
    EXPECT_EQ(option_index_to_bit(48), 0ull);
    EXPECT_EQ(option_index_to_bit(255), 0ull);
    // Each index must survive the way to a bit and back, including the step from 31 to 32, where
    // the bit moves into the high word.
    for (std::uint8_t index = 0; index < 48; ++index) {
        const std::uint64_t bit = option_index_to_bit(index);
        EXPECT_EQ(+option_bit_to_index(static_cast<std::uint32_t>(bit), static_cast<std::uint32_t>(bit >> 32)), +index);
    }
}

}  // namespace
