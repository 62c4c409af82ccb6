// The tactics store: presets, team sheets, undo, roles, preset results.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <filesystem>

#include "code/tactics/preset_formations.h"
#include "code/tactics/tactics_services.h"
#include "code/tactics/training_manager.h"
#include "code/tactics/tactics.h"
#include "tests/tactics/tactics_world.h"

namespace {

using tactics_test::human;

// ZEV_TACTICS has to be set before a test builds its store. If the presets could not all be
// written, the ASSERT makes the framework skip the test body, while TearDown still runs.
class TACTICS_STORE : public tactics_test::TACTICS_WORLD {
protected:
    void SetUp() override
    {
        TACTICS_WORLD::SetUp();
        ASSERT_EQ(write_preset_files(presets.path().c_str()), preset_file_count);
        setenv("ZEV_TACTICS", presets.path().c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("ZEV_TACTICS");
        TACTICS_WORLD::TearDown();
    }
    test_support::TEMP_FOLDER presets;
};

TEST_F(TACTICS_STORE, a_new_game_reads_every_preset_and_gives_computer_clubs_the_first)
{
    TACTICS store;
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(store.named_count(), 17);
    EXPECT_EQ(store.variant_count(), 28);
    EXPECT_EQ(store.team_sheet_count(), 6 + 32);
    EXPECT_STREQ(store.get_formation(0, 1)->name, "4-4-2");
    EXPECT_STREQ(store.get_formation(16, 1)->name, "4-1-3-2");
    EXPECT_STREQ(store.get_formation(17, 0)->name, "352_v1");
    EXPECT_STREQ(store.get_formation(44, 0)->name, "451_norway");
    // With 1 as second argument only the 17 named formations, 0 to 16, can be asked for; with 0
    // the whole range 0 to 44. Each refusal is reported.
    EXPECT_EQ(store.get_formation(17, 1), nullptr);
    EXPECT_EQ(store.get_formation(45, 0), nullptr);
    EXPECT_EQ(store.get_formation(-1, 0), nullptr);
    EXPECT_EQ(reports.error_count(), 3u);
    // The same pointer, not an equal copy: a computer club refers to the store's formation by
    // index, and clubs with one index share it.
    EXPECT_EQ(store.get_club_formation(&club(1), 0), store.get_formation(0, 0));
    EXPECT_EQ(+store.get_club_formation(&club(1), 0)->shape, 0x281B06C1u);
    // The named presets hold the reference shapes they are named for.
    EXPECT_EQ(+store.get_formation(11, 1)->shape, store.get_reference_shape(8));
    EXPECT_EQ(+store.get_formation(15, 1)->shape, store.get_reference_shape(1));
    EXPECT_EQ(+store.get_formation(3, 1)->shape, store.get_reference_shape(7));
    // Index 19 is the third variant, 19 - 17 = 2.
    ASSERT_EQ(store.set_club_formation(&club(1), 19, 0), 1);
    EXPECT_STREQ(store.get_club_formation(&club(1), 0)->name, "532_v1");
}

TEST_F(TACTICS_STORE, a_missing_preset_moves_the_later_ones_up)
{
    // One name fewer moves 4-5-1 from 11 to 10 and leaves index 16 free, which then holds a
    // default formation, so the index can still be asked for.
    std::filesystem::remove(presets.path() / "433_default.pct");
    TACTICS store;
    EXPECT_EQ(reports.error_count(), 2u);  // the file, and fewer than 17 named presets
    EXPECT_STREQ(store.get_formation(10, 1)->name, "4-5-1");
    EXPECT_STREQ(store.get_formation(16, 1)->name, "Uninitialised");
    EXPECT_EQ(+store.get_formation(16, 1)->shape, 0x281B06C1u);
}

TEST_F(TACTICS_STORE, sheets_of_human_clubs_lie_behind_the_clubs)
{
    TACTICS store;
    // Asking for the human sheet of a club run by the computer gives the club's own sheet, 1. Club
    // 0 has a human manager and is sent behind the six clubs.
    EXPECT_EQ(store.get_team_sheet_index(&club(1), 1), 1);
    EXPECT_EQ(store.get_team_sheet_index(&club(0), 0), 0);
    EXPECT_EQ(store.get_team_sheet_index(&club(0), 1), 6 + 0);
    club(4).manager = tactics_test::second_human;
    // 6 + 16 + 1 = 23, inside the 32 human sheets that run from 6 to 37.
    EXPECT_EQ(store.get_team_sheet_index(&club(4), 1), 6 + 16 + 1);
    club(5).manager = human;
    reports.clear();
    // -1 means that the club has no such sheet. The calls below take that as an ordinary case:
    // they answer null or 0 and report nothing.
    EXPECT_EQ(store.get_team_sheet_index(&club(5), 1), -1);
    EXPECT_EQ(store.get_team_sheet_player(&club(5), 0, 1), nullptr);
    EXPECT_EQ(store.set_team_sheet_player(&club(5), 0, &person(1), 1), 0);
    EXPECT_EQ(store.get_team_sheet_slot(&club(5), &person(1), 1), 0);
    EXPECT_EQ(store.get_captain(&club(5), 1), 0);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(TACTICS_STORE, places_hold_players_and_lose_stale_ones)
{
    TACTICS store;
    ASSERT_EQ(store.set_team_sheet_player(&club(1), 3, &person(12), 0), 1);
    // Setting a place does not take the player off another one, and the lookup gives the lowest
    // place he holds.
    ASSERT_EQ(store.set_team_sheet_player(&club(1), 14, &person(12), 0), 1);
    EXPECT_EQ(store.get_team_sheet_slot(&club(1), &person(12), 0), 3);
    EXPECT_EQ(store.get_team_sheet_slot(&club(1), &person(13), 0), 0xFF);
    ASSERT_EQ(store.swap_team_sheet_slots(&club(1), 3, 5, 0), 1);
    EXPECT_EQ(store.get_team_sheet_player(&club(1), 5, 0), &person(12));
    person(12).player = -1;  // retired from playing
    EXPECT_EQ(store.get_team_sheet_player(&club(1), 5, 0), nullptr);
    person(12).player = 12;
    EXPECT_EQ(store.get_team_sheet_player(&club(1), 5, 0), nullptr);  // emptied on the way
    // Place 14 was not read while he had no playing record, so it was not emptied.
    EXPECT_EQ(store.get_team_sheet_player(&club(1), 14, 0), &person(12));

    // A national side keeps only players of its nation's side.
    ASSERT_EQ(store.set_team_sheet_player(&club(4), 0, &person(2), 0), 1);
    EXPECT_EQ(store.get_team_sheet_player(&club(4), 0, 0), nullptr);
    person(2).national_side = 4;
    ASSERT_EQ(store.set_team_sheet_player(&club(4), 0, &person(2), 0), 1);
    EXPECT_EQ(store.get_team_sheet_player(&club(4), 0, 0), &person(2));

    // Places run from 0 to 19; a place outside, or no club, is refused with a report.
    EXPECT_EQ(store.set_team_sheet_player(&club(1), 20, &person(2), 0), 0);
    EXPECT_EQ(store.set_team_sheet_player(nullptr, 0, &person(2), 0), 0);
    EXPECT_EQ(store.get_team_sheet_player(&club(1), -1, 0), nullptr);
    EXPECT_EQ(reports.error_count(), 3u);
}

// A look at a sheet changes nothing: a place whose player may no longer stand there answers null and keeps
// his id (he is back once he may stand there again), where the game's own reading empties it for good.
TEST_F(TACTICS_STORE, a_look_at_a_stale_place_leaves_it_where_the_game_reading_empties_it)
{
    struct STALE {
        const char* what;
        std::int32_t club;
        std::int32_t person;
        std::int32_t neighbour;  // a valid player on the next place
        void (*leave)(STAFF&);
        void (*come_back)(STAFF&);
    };
    const STALE cases[] = {
        {"retired from playing", 1, 12, 13, [](STAFF& p) { p.player = -1; }, [](STAFF& p) { p.player = p.id; }},
        {"out of the national side", 4, 2, 3, [](STAFF& p) { p.national_side = -1; }, [](STAFF& p) { p.national_side = 4; }},
    };
    const TACTICS_PROVIDER provider;
    for (const STALE& c : cases) {
        SCOPED_TRACE(c.what);
        TACTICS store;
        EXPECT_EQ(provider.read_team_sheet_player(club(c.club), 5, 0), nullptr);  // no store: nobody
        // The provider finds the store through this global pointer, which has to be reset before
        // the store dies at the end of the round.
        set_tactics(&store);
        // The player must be entitled to his place at the start, or the checks would prove nothing
        // about leaving.
        c.come_back(person(c.person));
        ASSERT_EQ(store.set_team_sheet_player(&club(c.club), 5, &person(c.person), 0), 1);
        ASSERT_EQ(store.set_team_sheet_player(&club(c.club), 6, &person(c.neighbour), 0), 1);
        // Copies the raw sheet and so shows the stored id without the check for stale players that
        // a normal reading makes.
        const auto place = [&](int at) {
            TEAM_SHEET sheet{};
            store.get_team_sheet(&club(c.club), &sheet, 0);
            return std::int32_t{sheet.places[at]};
        };
        c.come_back(person(c.neighbour));
        c.leave(person(c.person));
        // Two looks, since the second would show what the first had changed.
        for (int look = 0; look < 2; ++look) {
            EXPECT_EQ(provider.read_team_sheet_player(club(c.club), 5, 0), nullptr);
            EXPECT_EQ(static_cast<const TACTICS&>(store).read_team_sheet_player(&club(c.club), 5, 0), nullptr);
            EXPECT_EQ(provider.read_team_sheet_player(club(c.club), 6, 0), &person(c.neighbour));
            EXPECT_EQ(place(5), c.person);
        }
        c.come_back(person(c.person));
        EXPECT_EQ(provider.read_team_sheet_player(club(c.club), 5, 0), &person(c.person));

        // The same absence again, now read the game's way: the id is replaced by -1, and his
        // return no longer brings him back.
        c.leave(person(c.person));
        EXPECT_EQ(provider.get_team_sheet_player(club(c.club), 5, 0), nullptr);
        EXPECT_EQ(place(5), -1);
        c.come_back(person(c.person));
        EXPECT_EQ(provider.read_team_sheet_player(club(c.club), 5, 0), nullptr);
        set_tactics(nullptr);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(TACTICS_STORE, removing_a_player_moves_second_choices_up)
{
    TACTICS store;
    store.set_team_sheet_player(&club(1), 2, &person(11), 0);
    store.set_playmaker(&club(1), 0, &person(11), 0);
    store.set_playmaker(&club(1), 1, &person(13), 0);
    store.set_set_piece_taker(&club(1), 2, 0, &person(11), 0);
    store.set_set_piece_taker(&club(1), 2, 1, &person(14), 0);
    // The captain is chosen by place but kept as a person: place 2 gives id 11, and that id
    // outlives his removal from the place. A penalty taker is kept as a place number.
    store.set_captain(&club(1), 2, 0);
    store.set_penalty_taker(&club(1), 0, 2, 0);
    // Takes him off his place, as playmaker and as set-piece taker; in both pairs the second
    // choice moves to the front and leaves its own entry empty.
    EXPECT_EQ(store.remove_player(&club(1), &person(11), 0, 1), 1);
    EXPECT_EQ(store.get_playmaker(&club(1), 0, 0), &person(13));
    EXPECT_EQ(store.get_playmaker(&club(1), 1, 0), nullptr);
    EXPECT_EQ(store.get_set_piece_taker(&club(1), 2, 0, 0), &person(14));
    EXPECT_EQ(store.get_set_piece_taker(&club(1), 2, 1, 0), nullptr);
    EXPECT_EQ(store.get_captain(&club(1), 0), 11);  // captain and penalties are left alone
    EXPECT_EQ(store.get_penalty_taker(&club(1), 0, 0), 2);
    // The captain stands on no place now. The last argument picks the answer for that: 0xFF with
    // 1, place 0 with 0.
    EXPECT_EQ(store.get_captain_slot(&club(1), 0, 1), 0xFF);
    EXPECT_EQ(store.get_captain_slot(&club(1), 0, 0), 0);
    EXPECT_EQ(store.remove_player(&club(1), &person(11), 0, 1), 0);

    // A set-piece taker who left the club is dropped when asked for.
    store.set_set_piece_taker(&club(1), 0, 0, &person(3), 0);
    EXPECT_EQ(store.get_set_piece_taker(&club(1), 0, 0, 0), nullptr);
    store.set_set_piece_taker(&club(4), 0, 0, &person(3), 0);
    EXPECT_EQ(store.get_set_piece_taker(&club(4), 0, 0, 0), &person(3));
    // The penalty order has 11 entries, 0 to 10, and each must name a place from 0 to 19.
    EXPECT_EQ(store.set_penalty_taker(&club(1), 11, 0, 0), 0);
    EXPECT_EQ(store.set_penalty_taker(&club(1), 0, 20, 0), 0);
    EXPECT_EQ(store.set_captain(&club(1), 7, 0), 0);  // an empty place
}

TEST_F(TACTICS_STORE, a_cleared_sheet_can_be_undone_once_by_its_manager)
{
    TACTICS store;
    store.set_team_sheet_player(&club(0), 0, &person(0), 1);
    store.set_team_sheet_player(&club(0), 1, &person(1), 1);
    // The last two arguments steer the undo: 1, 0 clears and keeps a copy, 1, 1 puts the copy
    // back, and 0, 1 leaves no copy behind.
    ASSERT_EQ(store.clear_team_sheet(&club(0), 1, 1, 0), 1);
    EXPECT_EQ(store.get_team_sheet_player(&club(0), 0, 1), nullptr);
    EXPECT_EQ(store.can_undo_team_sheet(&club(0), 1), 1);
    EXPECT_EQ(store.can_undo_team_sheet(&club(0), 0), 0);
    // The copy belongs to the manager who cleared the sheet, so another one at the screen is not
    // offered it.
    at_screen.at_screen = tactics_test::second_human;
    EXPECT_EQ(store.can_undo_team_sheet(&club(0), 1), 0);
    at_screen.at_screen = human;
    ASSERT_EQ(store.clear_team_sheet(&club(0), 1, 1, 1), 1);
    EXPECT_EQ(store.get_team_sheet_player(&club(0), 1, 1), &person(1));
    EXPECT_EQ(store.can_undo_team_sheet(&club(0), 1), 0);

    // Changing one place drops the undo copy.
    store.clear_team_sheet(&club(0), 1, 1, 0);
    store.set_team_sheet_player(&club(0), 4, &person(4), 1);
    EXPECT_EQ(store.can_undo_team_sheet(&club(0), 1), 0);
    store.clear_team_sheet(&club(0), 1, 1, 0);
    store.clear_team_sheet(&club(0), 1, 0, 1);
    EXPECT_EQ(store.can_undo_team_sheet(&club(0), 1), 0);
}

TEST_F(TACTICS_STORE, preset_results_rate_points_goals_and_defence)
{
    TACTICS store;
    store.set_club_formation(&club(2), 5, 0);
    store.set_club_formation(&club(3), 6, 0);
    ASSERT_EQ(store.record_formation_result(&club(2), &club(3), 2, 1), 1);
    const FORMATION_RESULTS winner = *store.get_formation_results(5);
    EXPECT_DOUBLE_EQ(+winner.rating_a, 36.0);
    EXPECT_DOUBLE_EQ(+winner.rating_b, 54.0);
    EXPECT_DOUBLE_EQ(+winner.rating_c, 18.0);
    EXPECT_EQ(+winner.points, 3);
    const FORMATION_RESULTS loser = *store.get_formation_results(6);
    EXPECT_EQ(+loser.lost, 1);
    EXPECT_EQ(+loser.goals_against, 2);

    // Fresh indices, so that the ratings of the 2-1 match do not mix in.
    store.set_club_formation(&club(2), 7, 0);
    store.set_club_formation(&club(3), 8, 0);
    ASSERT_EQ(store.record_formation_result(&club(2), &club(3), 0, 0), 1);
    for (int index : {7, 8}) {
        const FORMATION_RESULTS draw = *store.get_formation_results(index);
        EXPECT_DOUBLE_EQ(+draw.rating_a, 1.0);
        EXPECT_DOUBLE_EQ(+draw.rating_b, 1.0);
        EXPECT_DOUBLE_EQ(+draw.rating_c, 1.0);
        EXPECT_EQ(+draw.drawn, 1);
    }
    // The match is refused as a whole: club 3 plays formation 8, whose count stays at 1.
    EXPECT_EQ(store.record_formation_result(&club(0), &club(3), 1, 0), 0);  // a human side
    EXPECT_EQ(+store.get_formation_results(8)->played, 1);
}

TEST_F(TACTICS_STORE, counters_are_halved_rather_than_wrapped)
{
    TACTICS store;
    // Scores of 3 to 7 goals against 0 or 1 add up to 200000 goals for the first club alone, far
    // over the 32767 that a 16-bit counter can hold. Both clubs play formation 0, so both sides
    // share one record.
    for (int match = 0; match < 40000; ++match) store.record_formation_result(&club(1), &club(2), 3 + match % 5, match % 2);
    for (int index : {0}) {
        const FORMATION_RESULTS r = *store.get_formation_results(index);
        const std::int16_t counters[] = {r.played, r.won, r.drawn, r.lost, r.goals_for, r.goals_against, r.points};
        for (std::int16_t counter : counters) EXPECT_GE(counter, 0);
        EXPECT_GT(+r.played, 1000);
        // Halving played 6, won 3 and lost 3 gives 3, 1 and 1, so the sum may drift from the
        // matches by a little each time.
        EXPECT_NEAR(+r.played, +r.won + r.drawn + r.lost, 8);  // halving rounds each counter down
        EXPECT_GT(+r.rating_a, 0.0);
    }
}

TEST_F(TACTICS_STORE, the_providers_answer_from_the_store_and_the_training_manager)
{
    const TACTICS_PROVIDER tactics;
    const TRAINING_PROVIDER training;
    EXPECT_EQ(tactics.get_team_sheet_slot(club(1), person(12), 0), 0xFF);  // no store yet: the absent answer
    EXPECT_EQ(tactics.get_formation_position(club(1), 0, 1, 0), 0);
    TACTICS store;
    set_tactics(&store);
    store.set_team_sheet_player(&club(1), 6, &person(12), 0);
    store.set_club_formation(&club(1), 4, 0);  // 3-4-3
    EXPECT_EQ(tactics.get_team_sheet_slot(club(1), person(12), 0), 6);
    EXPECT_EQ(tactics.get_formation_position(club(1), 0, 1, 0), 0x0104);
    set_tactics(nullptr);

    TRAINING_MANAGER manager;
    set_training_manager(&manager);
    const int changes[5] = {3, 0, 0, 0, 0};
    manager.apply_training_progress(&person(12), changes);
    const std::int8_t trained = player(12).pace;
    // 0 takes the trained effects off the player and 1 puts them back, so the two calls have to be
    // paired. The progress of 3 applied above is worth one point of pace here.
    training.swap_training_effects(person(12), 0);
    EXPECT_EQ(+player(12).pace, trained - 1);
    training.swap_training_effects(person(12), 1);
    EXPECT_EQ(+player(12).pace, trained);
    set_training_manager(nullptr);
}

TEST_F(TACTICS_STORE, a_recorded_match_gives_the_formation_named_after_the_opponent)
{
    // The full name is used, not the short one, and cut to fit: the 13 characters of the prefix
    // leave room for 37 of the name, 50 in all.
    std::snprintf(club(2).name, sizeof club(2).name, "%s", std::string(50, 'W').c_str());
    std::snprintf(club(2).short_name, sizeof club(2).short_name, "%s", "Wanderers");
    RECORDED_MATCH_TACTICS block;
    block.home_club = 1;
    block.away_club = 2;
    const FORMATION preset = make_preset_formation(preset_files[3]);  // 4-4-2 diamond
    for (int slot = 0; slot < 11; ++slot) {
        block.side[0].general_position[slot] = preset.general_position[slot];
        block.side[0].extra_position[slot] = preset.general_position[slot];
    }
    // Only the extra position differs from the preset, and the shape checked below still equals
    // the preset's, as it is built from the general positions.
    block.side[0].extra_position[2] = 0x0220;
    block.side[0].team_instructions = 0x1A91 | 0x20000;
    FORMATION formation;
    ASSERT_EQ(formation.init_from_match(&block, 0), 1);
    EXPECT_EQ(std::string(formation.name).size(), 50u);
    EXPECT_EQ(std::string(formation.name).rfind("Formation vs ", 0), 0u);
    EXPECT_EQ(+formation.shape, +preset.shape);
    EXPECT_EQ(formation.get_position(2, 1), 0x0220);
    EXPECT_EQ(+formation.team_instructions, 0x21A91u);
    // A formation taken from a match starts as saved, whereas set_position clears the flag.
    EXPECT_EQ(+formation.saved_flag, 1);
    EXPECT_EQ(+formation.marking_target[4], -1);
    EXPECT_EQ(formation.init_from_match(nullptr, 0), 0);
    // 0x0003 has two position bits and no side, so the whole record is refused; with the null
    // block this makes two reports.
    block.side[1].general_position[0] = 0x0003;
    EXPECT_EQ(formation.init_from_match(&block, 1), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

}  // namespace
