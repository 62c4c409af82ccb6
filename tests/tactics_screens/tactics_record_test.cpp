// The tactics screen's record: its penalty order, presets, zone points, formation files, the expected
// opposition, in-match substitutions with their confirmation and captaincy, and the commit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "code/services/discipline.h"
#include "code/services/fixtures.h"
#include "code/services/people.h"
#include "code/tactics/preset_formations.h"
#include "code/tactics/screens/tactics_screen.h"
#include "code/tactics/tactics.h"
#include "tests/tactics/tactics_world.h"

namespace {

// Holds the first four arguments of MATCH::post_event in the order they are passed, so the brace
// list there fills the fields by position; the last two arguments are dropped.
struct EVENT {
    int id, first, side, second;
};

// A match in play that records what the commit asks of it.
struct MATCH : MATCH_IN_PLAY {
    // The setters below write into these arrays and the getters read them back, so a commit
    // changes what the next in_match() starts from. A test that commits repeatedly must put the
    // pitch states back itself.
    MATCH_PLAYER_VIEW players[2][20];
    FORMATION formations[2];
    MATCH_FIXTURE match_fixture;
    bool playing = true;
    // A minute is eleven clock units in the cases tested below: 300 / 11 gives minute 27, and the
    // end at 495 is minute 45.
    std::int32_t clock = 300, end = 495;
    std::int16_t ratings[20] = {};
    std::vector<EVENT> events;
    std::vector<std::string> calls;

    MATCH_PLAYER_VIEW get_player(int side, int slot) const override { return players[side][slot]; }
    const FORMATION* get_formation(int side) const override { return &formations[side]; }
    bool in_play() const override { return playing; }
    // Nothing here lowers this number when a player comes on, so the record has to set its own
    // pending substitutions against it.
    int left = 3;
    int substitutions_left(int) const override { return left; }
    const MATCH_FIXTURE* fixture() const override { return &match_fixture; }
    std::int32_t match_clock() const override { return clock; }
    std::int32_t period_end() const override { return end; }
    std::int16_t captain_rating(int, int slot) const override { return ratings[slot]; }
    void bring_on_player(int side, int slot, std::uint8_t place, int) override
    {
        // A pitch_state of 0 to 10 is the place held in the formation, 252 marks a player taken
        // off and 255 one on the bench. Only the slot coming on is changed here; the player
        // leaving needs his own remove_from_play call.
        players[side][slot].pitch_state = place;
        calls.push_back("on " + std::to_string(slot));
    }
    void remove_from_play(int side, int slot, int) override
    {
        players[side][slot].pitch_state = 252;
        calls.push_back("off " + std::to_string(slot));
    }
    void set_formation(int side, const FORMATION& formation) override
    {
        formations[side] = formation;
        calls.emplace_back("formation");
    }
    void refresh_side(int) override { calls.emplace_back("refresh"); }
    void post_event(int id, int first, int side, int second, int, int) override { events.push_back({id, first, side, second}); }
};

struct NEXT_MATCH : FIXTURE_LIST_SERVICES {
    // The record receives a pointer to this member, whatever club or dates it asks about, so the
    // stub must outlive any record built from it.
    MATCH_FIXTURE next;
    const MATCH_FIXTURE* get_next_fixture(const CLUB&, const DATE&, const DATE&) const override { return &next; }
};

// Players 12 and 13 are injured, 14 banned.
struct UNAVAILABLE : INJURY_SERVICES, DISCIPLINE_SERVICES {
    // The two services are answered by one object, which a test installs twice, once under each
    // interface.
    int get_injury_status(const STAFF& person) const override { return person.id == 12 || person.id == 13 ? 2 : 0; }
    bool is_banned(const STAFF& person, std::int32_t) const override { return person.id == 14; }
};

// The picker hands out the candidates in order and remembers the codes it was given.
struct PICKER : MATCH_SERVICES {
    // The interface method is const, so what it records has to be mutable.
    mutable std::vector<std::uint16_t> codes;
    mutable std::vector<std::int32_t> offered;
    int pick_players_for_positions(STAFF* const* candidates, int count, const std::uint16_t* wanted, int positions,
                                   STAFF** output, int, const CLUB*, const STAFF*) const override
    {
        codes.assign(wanted, wanted + positions);
        offered.clear();
        for (int i = 0; i < count; ++i) offered.push_back(+candidates[i]->id);
        // Places beyond the candidates become null instead of being left unset. With seven
        // candidates for sixteen positions, output 0 to 6 hold people and 7 to 15 are null.
        for (int i = 0; i < positions; ++i) output[i] = i < count ? candidates[i] : nullptr;
        return 1;
    }
};

class TACTICS_RECORD : public tactics_test::TACTICS_WORLD {
protected:
    void SetUp() override
    {
        // The base world comes first because the clubs and people used below belong to it. The
        // preset files are then written and ZEV_TACTICS set before TACTICS is built, so whatever
        // it reads through that variable is already there.
        TACTICS_WORLD::SetUp();
        write_preset_files(presets.path().c_str());
        setenv("ZEV_TACTICS", presets.path().c_str(), 1);
        store = std::make_unique<TACTICS>();
        set_tactics(store.get());
        // Only persons 0 to 9 are used for club 0, so place 10 repeats person 0.
        for (int place = 0; place < 11; ++place) store->set_team_sheet_player(&club(0), place, &person(place % 10), 0);
        match.match_fixture.home = &club(0);
        match.match_fixture.away = &club(1);
        for (int slot = 0; slot < 20; ++slot)
            for (int side = 0; side < 2; ++side) {
                MATCH_PLAYER_VIEW& p = match.players[side][slot];
                // Slots 0 to 10 start on the pitch at the place of the same number, and 11 to 19
                // on the bench.
                p.pitch_state = slot <= 10 ? static_cast<std::uint8_t>(slot) : 255;
                // Side 0 uses persons 0 to 9 and side 1 persons 10 to 19. Each side has twenty
                // slots for ten people, so a substitute shares his person with a starter: slot 12
                // of side 0 is person 2, as slot 2 is. Tests that care who is still on the pitch
                // must give the substitute another person.
                p.person = &person(side * 10 + slot % 10);
            }
    }
    void TearDown() override
    {
        // The store is a member and is destroyed only after TearDown, so the global pointer is
        // cleared first and does not outlive it. The variable is removed too, because the
        // environment is shared by later tests in the same process.
        set_tactics(nullptr);
        unsetenv("ZEV_TACTICS");
        TACTICS_WORLD::TearDown();
    }
    // The editable record of the human's club in its match.
    std::unique_ptr<TACTICS_SCREEN> in_match(int substitutions = 1)
    {
        // The fourth argument says whether substitutions are allowed. The fifth is -1 for the live
        // match; another value, such as the 4 used in the first test, asks for a match already
        // played.
        return std::make_unique<TACTICS_SCREEN>(&club(0), &match, 0, substitutions, -1, 0);
    }
    std::unique_ptr<TACTICS_SCREEN> before_match(int club_id = 0)
    {
        return std::make_unique<TACTICS_SCREEN>(&club(club_id), nullptr, 0, 0, -1, 0);
    }
    test_support::TEMP_FOLDER presets;
    std::unique_ptr<TACTICS> store;
    // Records keep a pointer to this match. Changes to its clock or its substitutions left reach
    // an open record at once, while the players are copied into the working squad when the record
    // is built.
    MATCH match;
};

TEST_F(TACTICS_RECORD, the_three_kinds_and_who_may_edit)
{
    EXPECT_EQ(before_match(0)->view_only, 0);
    EXPECT_EQ(before_match(1)->view_only, 1);  // a computer club's tactics are only shown
    // An engine is passed here as well, but the played-match slot wins: the record drops the
    // engine and turns view-only.
    auto played = std::make_unique<TACTICS_SCREEN>(&club(0), &match, 0, 0, 4, 0);
    EXPECT_EQ(played->view_only, 1);
    EXPECT_EQ(played->engine, nullptr);
    auto t = in_match();
    EXPECT_EQ(t->view_only, 0);
    EXPECT_EQ(+t->side, 0);
    EXPECT_EQ(t->opposition, &club(1));
    EXPECT_EQ(t->working.players[14].pitch_state, 255);
    // A view-only record commits nothing.
    auto other = before_match(1);
    EXPECT_EQ(other->commit(), 0);
    TACTICS_SCREEN empty(nullptr, nullptr, 0, 0, -1, 0);
    // Both reported: the played match of slot 4, whose statistics no store holds, and the record without a club.
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(TACTICS_RECORD, penalty_order_set_and_swap)
{
    auto t = before_match();
    for (int k = 0; k < 11; ++k) t->working.penalty_order[k] = k;
    // Slot 14 takes kick 7, slot 3 kick 2 and slot 15 kick 3, so no slot appears twice before the
    // move. Afterwards 14 and 3 have changed places and the order is still free of duplicates.
    t->working.penalty_order[7] = 14;
    t->working.penalty_order[2] = 3;
    t->working.penalty_order[3] = 15;
    // Slot 14 moved to kick 2 swaps places with slot 3 there.
    ASSERT_EQ(t->set_penalty_taker(2, 14), 1);
    EXPECT_EQ(t->working.penalty_order[2], 14);
    EXPECT_EQ(t->working.penalty_order[7], 3);
    EXPECT_EQ(t->working.modified, 1);
    // The slot it already holds: 1, and the undo squad is left alone.
    t->undo.penalty_order[0] = 99;
    t->undo_available = 0;
    EXPECT_EQ(t->set_penalty_taker(2, 14), 1);
    EXPECT_EQ(t->undo.penalty_order[0], 99);
    EXPECT_EQ(t->swap_penalty_takers(4, 4), 1);
    // This swap must save the squad before changing it: otherwise the undo below would bring back
    // the marker 99 instead of slot 0.
    EXPECT_EQ(t->swap_penalty_takers(0, 10), 1);
    EXPECT_EQ(t->working.penalty_order[0], 10);
    EXPECT_EQ(t->working.penalty_order[10], 0);
    EXPECT_EQ(t->take_undo(), 1);
    EXPECT_EQ(t->working.penalty_order[0], 0);
    EXPECT_EQ(t->take_undo(), 0);  // one level only
    // Kicks run from 0 to 10 and slots from 0 to 19. Each of these three refusals is reported,
    // whereas the failed undo above is not, which gives the count of three.
    EXPECT_EQ(t->set_penalty_taker(11, 0), 0);
    EXPECT_EQ(t->set_penalty_taker(0, 20), 0);
    EXPECT_EQ(t->swap_penalty_takers(-1, 0), 0);
    EXPECT_EQ(reports.error_count(), 3u);
    auto shown = before_match(1);
    EXPECT_EQ(shown->set_penalty_taker(0, 5), 0);
}

TEST_F(TACTICS_RECORD, presets_translated_or_kept)
{
    auto t = before_match();
    // The stored name has a small "a" and the applied one a capital, which shows that apply_preset
    // looks the name up instead of copying it. Writing to the store directly keeps the test
    // independent of the names in the preset files.
    std::snprintf(store->get_formation(14, 1)->name, 51, "%s", "5-3-2 attacking");
    ASSERT_EQ(t->apply_preset(14), 1);
    EXPECT_STREQ(t->working.formation.name, "5-3-2 Attacking");
    ASSERT_EQ(t->apply_preset(0), 1);
    EXPECT_STREQ(t->working.formation.name, "4-4-2");
    EXPECT_EQ(t->undo_available, 1);
    EXPECT_EQ(t->apply_preset(17), 0);
    EXPECT_EQ(t->apply_preset(-1), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(TACTICS_RECORD, zone_points_refused_in_the_overview_and_undone)
{
    auto t = before_match();
    const std::int32_t point = make_pitch_point(13, 20);
    EXPECT_EQ(t->set_zone_point(4, point), 0);
    // With something on the clipboard, the paste can only be refused because of the view. The view
    // is then changed and the clipboard emptied to test the other reason alone. None of these
    // refusals is reported.
    t->clipboard_kind = 1;
    EXPECT_EQ(t->paste_points(), 0);
    EXPECT_EQ(t->working.modified, 0);
    t->working.pitch_view = 2;
    t->clipboard_kind = 0;
    EXPECT_EQ(t->paste_points(), 0);  // an empty clipboard
    // Taking the baseline after the view is changed leaves the new point as the only difference
    // between working and initial.
    t->initial = t->working;
    ASSERT_EQ(t->set_zone_point(4, point), 1);
    std::int32_t read = 0;
    t->working.formation.get_actual_position(4, 1, make_ball_zone(0, 0), &read);
    EXPECT_EQ(read, point);
    EXPECT_EQ(t->is_point_changed(4), 1);
    EXPECT_EQ(t->working.modified, 1);
    ASSERT_EQ(t->take_undo(), 1);
    EXPECT_EQ(t->working.modified, 0);  // the flag comes back with the squad
    // Places run from 0 to 10. Unlike the refusals in the overview, an out-of-range place is
    // reported, and it is the single error counted below.
    EXPECT_EQ(t->set_zone_point(11, point), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(TACTICS_RECORD, formation_files_round_trip_and_damaged_file_loses_nothing)
{
    auto t = before_match();
    t->apply_preset(10);
    const std::string good = (presets.path() / "mine.tct").string();
    ASSERT_EQ(t->save_formation_file(good.c_str(), nullptr), 1);
    EXPECT_EQ(t->undo_available, 0);  // undo does not reach back past a save
    const std::string damaged = (presets.path() / "damaged.tct").string();
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the load reads them.
    std::ofstream(damaged, std::ios::binary) << "not a formation at all";
    t->apply_preset(0);
    // The whole formation is copied and compared byte by byte, so a load that overwrote part of it
    // before noticing the damage would be caught. Preset 0 is applied first so that the working
    // formation differs from the one saved in the good file.
    const FORMATION before = t->working.formation;
    EXPECT_EQ(t->load_formation_file(damaged.c_str(), 0), 0);
    EXPECT_EQ(std::memcmp(&before, &t->working.formation, sizeof before), 0);
    EXPECT_EQ(t->undo_available, 0);
    ASSERT_EQ(t->load_formation_file(good.c_str(), 0), 1);
    EXPECT_STREQ(t->working.formation.name, "mine");  // a loaded formation takes its file's name
    for (int place = 0; place < 11; ++place)
        EXPECT_EQ(t->working.formation.get_position(place, 0), store->get_formation(10, 1)->get_position(place, 0));
    EXPECT_EQ(t->working.modified, 1);
    // A null path is reported as an error; the damaged file above was refused without one, hence a
    // count of one.
    EXPECT_EQ(t->load_formation_file(nullptr, 0), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(TACTICS_RECORD, a_save_name_is_a_plain_base_name)
{
    // A dot inside a name is accepted, a leading one is not. Both kinds of slash are refused, so a
    // name cannot lead out of the folder it is saved in, and so are control characters.
    for (const char* name : {"4-4-2", "My Tactics", "x.y"}) EXPECT_TRUE(is_plain_formation_name(name)) << name;
    for (const char* name : {"", ".", "..", "../evil", "a/b", "a\\b", ".hidden", "tab\tname", "bell\x07"})
        EXPECT_FALSE(is_plain_formation_name(name)) << name;
}

TEST_F(TACTICS_RECORD, expected_opposition_leaves_out_injured_and_banned)
{
    NEXT_MATCH fixtures;
    fixtures.next.home = &club(1);
    fixtures.next.away = &club(0);
    fixtures.next.squad = 0x35;
    UNAVAILABLE unavailable;
    PICKER picker;
    // The services must be installed before the record is built, since its constructor asks them
    // for the opposition. Being declared after the stubs, the scopes also end before the stubs are
    // destroyed.
    SCOPED_SERVICE<FIXTURE_LIST_SERVICES> f{&fixtures};
    SCOPED_SERVICE<INJURY_SERVICES> i{&unavailable};
    SCOPED_SERVICE<DISCIPLINE_SERVICES> d{&unavailable};
    SCOPED_SERVICE<MATCH_SERVICES> m{&picker};
    auto t = before_match();
    ASSERT_EQ(t->opposition, &club(1));
    // Club 1 has persons 10 to 19; without 12, 13 and 14 seven are left. The picker places them in
    // order, so place 2 gets person 15, and place 7, the first without a candidate, becomes -1.
    EXPECT_EQ(picker.offered, (std::vector<std::int32_t>{10, 11, 15, 16, 17, 18, 19}));
    ASSERT_EQ(picker.codes.size(), 16u);  // eleven and the five substitutes the fixture names
    EXPECT_EQ(t->opposition_places[0], 10);
    EXPECT_EQ(t->opposition_places[7], -1);
    EXPECT_EQ(t->get_slot_person(2, 1), &person(15));
}

TEST_F(TACTICS_RECORD, pending_substitutions_replaced_refused_and_capped)
{
    auto t = in_match();
    ASSERT_EQ(t->add_substitution(14, 3), 1);
    EXPECT_EQ(t->working.players[14].pitch_state, 3);
    EXPECT_EQ(t->working.players[3].pitch_state, 252);
    EXPECT_EQ(t->working.players[14].came_on, 26);  // minute 27 (clock 300)
    // The substitute is replaced before the commit: still one substitution, of 3 by 15.
    ASSERT_EQ(t->swap_slots(15, 14, 0), 1);
    EXPECT_EQ(t->working.substitution_count, 1);
    EXPECT_EQ(t->working.players_on[0], 15);
    EXPECT_EQ(t->working.players_off[0], 3);
    EXPECT_EQ(t->working.players[14].pitch_state, 255);
    EXPECT_EQ(t->working.players[15].pitch_state, 3);
    // Onto a player already substituted or sent off: nothing.
    t->working.players[5].pitch_state = 253;
    EXPECT_EQ(t->swap_slots(16, 5, 0), 0);
    EXPECT_EQ(t->swap_slots(16, 3, 0), 0);
    // None left beyond those pending: a further substitute stays on the bench.
    match.left = 1;
    EXPECT_EQ(t->swap_slots(16, 6, 0), 0);
    EXPECT_EQ(t->swap_slots(16, 15, 0), 1);  // but may replace the one pending
    EXPECT_EQ(t->working.substitution_count, 1);
    match.left = 3;
    // Two on the pitch exchange places in the formation.
    const std::uint16_t a = t->working.formation.get_position(1, 0), b = t->working.formation.get_position(9, 0);
    ASSERT_EQ(t->swap_slots(1, 9, 0), 1);
    EXPECT_EQ(t->working.formation.get_position(1, 0), b);
    EXPECT_EQ(t->working.formation.get_position(9, 0), a);
    // At most nine pending.
    for (int slot = 11; slot < 20; ++slot) match.players[0][slot].pitch_state = 255;
    auto full = in_match();
    // Nine are accepted with only three left in the match, so add_substitution does not check that
    // limit itself; swap_slots does. Nine is also the whole bench, slots 11 to 19, so the tenth
    // call has to name slot 19 again.
    for (int k = 0; k < 9; ++k) ASSERT_EQ(full->add_substitution(11 + k, k), 1) << k;
    EXPECT_EQ(full->add_substitution(19, 9), 0);
    EXPECT_EQ(full->working.substitution_count, 9);
    // Without an engine nothing is substituted.
    EXPECT_EQ(before_match()->add_substitution(14, 3), 0);
}

TEST_F(TACTICS_RECORD, minutes_held_at_the_end_of_a_period)
{
    struct CASE {
        std::int32_t clock, end;
        int minute;
    };
    // The clock is held at the period's end and then divided by eleven, rounding down. 540 is held
    // at 495 and gives 45; 1050 is held at 990 and gives 90; 600 lies before its end of 990, and
    // 600 / 11 gives 54.
    const CASE cases[] = {{300, 495, 27}, {540, 495, 45}, {1050, 990, 90}, {1200, 1155, 105}, {1400, 1320, 120}, {600, 990, 54}};
    auto t = in_match();
    for (const CASE& c : cases) {
        match.clock = c.clock;
        match.end = c.end;
        EXPECT_EQ(t->match_minute(), c.minute) << c.clock;
    }
}

TEST_F(TACTICS_RECORD, confirmation_texts)
{
    char text[2000];
    auto none = in_match();
    none->working.captain = 0;
    EXPECT_EQ(none->describe_substitutions(text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    auto three = in_match();
    // Slot 0 stays on the pitch, so no sentence about a missing captain gets into the expected
    // text.
    three->working.captain = 0;
    for (int k = 0; k < 3; ++k) three->add_substitution(11 + k, 1 + k);
    ASSERT_EQ(three->describe_substitutions(text, sizeof text), 1);
    // Shirt numbers are the slot plus one: slot 11 for slot 1 reads 12 for 2. The names repeat
    // because both slots hold the same person in this fixture.
    EXPECT_STREQ(text, "12 F1 S1 has been brought on to replace 2 F1 S1.\n\n13 F2 S2 has been brought on to replace 3 F2 S2.\n\n"
                       "14 F3 S3 has been brought on to replace 4 F3 S3.\n\nReturn to the match ?");
    auto four = in_match();
    four->working.captain = 0;
    // Up to three substitutions are listed one by one; the fourth turns the list into a bare
    // count.
    for (int k = 0; k < 4; ++k) four->add_substitution(11 + k, 1 + k);
    ASSERT_EQ(four->describe_substitutions(text, sizeof text), 1);
    EXPECT_STREQ(text, "You have made four substitutions.\n\nReturn to the match ?");
    // Opened without substitutions allowed: no confirmation.
    auto closed = in_match(0);
    closed->add_substitution(11, 1);
    EXPECT_EQ(closed->describe_substitutions(text, sizeof text), 0);
}

TEST_F(TACTICS_RECORD, captain_substituted_and_takers_off_the_pitch)
{
    char text[2000];
    // The other ratings are zero, so slot 6 is the best choice for captain once slot 2 has gone
    // off.
    match.ratings[6] = 40;
    auto t = in_match();
    t->working.captain = 2;
    ASSERT_EQ(t->add_substitution(12, 2), 1);
    // Slot 12 starts as the same person as the captain in slot 2, who would then still seem to be
    // on the pitch. The person is changed in the working squad and in the match so that the two
    // agree.
    t->working.players[12].person = &person(7);  // a person of his own coming on
    match.players[0][12].person = &person(7);
    ASSERT_EQ(t->describe_substitutions(text, sizeof text), 1);
    EXPECT_NE(std::strstr(text, "You have not selected a captain. F6 S6 will be selected as captain."), nullptr);
    ASSERT_EQ(t->pick_best_captain(), 1);
    EXPECT_EQ(+t->working.captain, 6);
    // Set-piece takers off the pitch, two joined with "and", three with commas.
    auto takers = in_match();
    takers->working.captain = 0;
    takers->working.set_piece_takers[0] = 1;
    takers->working.set_piece_takers[3] = 3;
    // Slot 4 is a taker too, but he is still on the pitch for the first text, which therefore
    // names only two players.
    takers->working.set_piece_takers[8] = 4;
    takers->add_substitution(11, 1);
    takers->working.players[11].person = &person(8);
    takers->add_substitution(13, 3);
    takers->working.players[13].person = &person(5);
    ASSERT_EQ(takers->describe_substitutions(text, sizeof text), 1);
    EXPECT_NE(std::strstr(text, "F1 S1 and F3 S3 have been specified as set piece takers, but are no longer on the pitch."), nullptr)
        << text;
    takers->add_substitution(14, 4);
    takers->working.players[14].person = &person(9);
    ASSERT_EQ(takers->describe_substitutions(text, sizeof text), 1);
    EXPECT_NE(std::strstr(text, "F1 S1, F3 S3, and F4 S4 have been specified"), nullptr) << text;
}

TEST_F(TACTICS_RECORD, commit_in_a_match_posts_and_refreshes)
{
    struct CASE {
        int substitutions, first_event;
    };
    for (const CASE c : {CASE{0, 0}, CASE{1, 8026}, CASE{2, 8028}, CASE{3, 8025}}) {
        match.events.clear();
        match.calls.clear();
        // An injury minute on slot 2 affects only the second substitution, 12 for 2, so rounds
        // with two or more see a different event for it.
        match.players[0][2].injured = 30;
        auto t = in_match();
        for (int k = 0; k < c.substitutions; ++k) t->add_substitution(11 + k, 1 + k);
        ASSERT_EQ(t->commit(), 1);
        // One event announces the substitutions, its id depending on how many there are, and one
        // more follows for each player replaced. With none, nothing is posted, though the
        // formation is still set and the side refreshed.
        ASSERT_EQ(match.events.size(), c.substitutions ? static_cast<std::size_t>(c.substitutions) + 1 : 0u);
        EXPECT_EQ(match.calls.back(), "refresh");
        EXPECT_EQ(match.calls.front(), "formation");
        if (!c.substitutions) continue;
        EXPECT_EQ(+match.events[0].id, c.first_event);
        EXPECT_EQ(+match.events[1].id, 8027);
        if (c.substitutions > 1) {
            EXPECT_EQ(+match.events[2].id, 8407);  // slot 2 had his injury minute
        }
        EXPECT_EQ(match.players[0][11].pitch_state, 1);
        EXPECT_EQ(match.players[0][1].pitch_state, 252);
        // The commit has written its changes into the match, so the starting line-up is restored
        // before the next round opens a record on it.
        for (int slot = 0; slot < 20; ++slot) match.players[0][slot].pitch_state = slot <= 10 ? static_cast<std::uint8_t>(slot) : 255;
    }
    // Once the match is over nothing reaches it; the club's own records still take the captain.
    match.events.clear();
    match.calls.clear();
    match.playing = false;
    auto late = in_match();
    late->add_substitution(11, 1);
    late->working.captain = 4;
    ASSERT_EQ(late->commit(), 1);
    EXPECT_TRUE(match.events.empty());
    EXPECT_TRUE(match.calls.empty());
    EXPECT_EQ(store->get_captain(&club(0), 0), 4);
}

}  // namespace

namespace {

// A tactic slot that keeps the view settings of club 0's side.
struct KEPT_VIEW : tactics_test::HUMAN_AT_SCREEN {
    mutable TACTICS_VIEW_SETTINGS kept;
    mutable int writes = 0;
    bool get_tactics_view(const CLUB& side, int, TACTICS_VIEW_SETTINGS& view) const override
    {
        // Returning false leaves the view untouched, so records of other clubs keep their own
        // defaults.
        if (side.id != 0) return false;
        view = kept;
        return true;
    }
    void set_tactics_view(const CLUB&, int, const TACTICS_VIEW_SETTINGS& view) const override
    {
        // Any club's view is accepted here, so a wrong write for another club would raise the
        // count.
        kept = view;
        ++writes;
    }
};

}  // namespace

TEST_F(TACTICS_RECORD, an_editable_screen_starts_from_the_kept_view_and_its_commit_keeps_it)
{
    KEPT_VIEW slot;
    slot.kept.pitch_view = 3;
    slot.kept.previous_pitch_view = 2;
    slot.kept.zone_row = 2;
    slot.kept.zone_depth = 1;
    slot.kept.show_runs = 1;
    // Installed before the record is built, because the constructor reads the kept view.
    SCOPED_SERVICE<HUMAN_TACTICS_SERVICES> installed(&slot);
    auto t = before_match();
    EXPECT_EQ(t->working.pitch_view, 3);
    EXPECT_EQ(t->working.previous_pitch_view, 2);
    EXPECT_EQ(t->working.zone_row, 2);
    EXPECT_EQ(t->working.zone_depth, 1);
    EXPECT_EQ(t->working.show_runs, 1);
    EXPECT_EQ(t->working.modified, 0);
    // Written directly, without a method that sets the modified flag, yet the commit still stores
    // the view.
    t->working.zone_depth = 3;
    ASSERT_EQ(t->commit(), 1);
    EXPECT_EQ(slot.writes, 1);
    EXPECT_EQ(slot.kept.zone_depth, 3);
    EXPECT_EQ(slot.kept.pitch_view, 3);
    // Another club's tactics are shown from the Overview and write nothing back.
    auto other = before_match(1);
    EXPECT_EQ(other->working.pitch_view, 1);
    EXPECT_EQ(other->commit(), 0);
    EXPECT_EQ(slot.writes, 1);
}

namespace {

// The manager's current formation of his club's tactic slot.
struct CURRENT_FORMATION : tactics_test::HUMAN_AT_SCREEN {
    mutable FORMATION current;
    // Other clubs get null, so a save there has no current formation to update.
    FORMATION* select_current_formation(const CLUB& side, int) const override { return side.id == 0 ? &current : nullptr; }
};

}  // namespace

// Saving in a match writes the file, and the manager's current formation takes the saved one only when it
// bears the same name.
TEST_F(TACTICS_RECORD, a_save_in_a_match_updates_the_current_formation_only_under_its_name)
{
    CURRENT_FORMATION slot;
    std::snprintf(slot.current.name, sizeof slot.current.name, "Home Plan");
    SCOPED_SERVICE<HUMAN_TACTICS_SERVICES> installed(&slot);
    test_support::TEMP_FOLDER folder;
    // The current formation's creator serves as the marker: a save under the same name copies it
    // across, and one under another name must leave it alone.
    auto t = in_match();
    ASSERT_EQ(t->view_only, 0);
    std::snprintf(t->working.formation.name, sizeof t->working.formation.name, "Away Plan");
    ASSERT_EQ(t->save_formation_file(folder.file("Away Plan.tct").c_str(), nullptr), 1);
    EXPECT_STREQ(slot.current.creator, "");  // another name: untouched
    std::snprintf(t->working.formation.name, sizeof t->working.formation.name, "Home Plan");
    ASSERT_EQ(t->save_formation_file(folder.file("Home Plan.tct").c_str(), nullptr), 1);
    // Checked first, so the comparison below cannot pass merely because neither creator was filled
    // in.
    ASSERT_STRNE(t->working.formation.creator, "");  // the saving manager's name
    EXPECT_STREQ(slot.current.creator, t->working.formation.creator);
}
