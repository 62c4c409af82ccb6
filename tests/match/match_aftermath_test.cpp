// After the final whistle: the team ratings and who counts in them, the reactions passed on, the bounds of
// the players', managers' and clubs' new reputations, one referee mark a match, and the team sheet handed
// back when the engine goes.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "code/database/national_sides.h"
#include "code/matchday/matchday_services.h"
#include "code/matchday/officials_manager.h"
#include "code/services/managers.h"
#include "code/services/matchday.h"
#include "code/services/national_teams.h"
#include "code/tactics/preset_formations.h"
#include "code/tactics/tactics.h"
#include "tests/match/match_scene.h"

using namespace match_test;

namespace {

// Answers yes for whatever competition id it is asked about, so an ordinary competition record can
// stand in for a big tournament without the world needing a real one.
class EVERY_COMP_A_TOURNAMENT : public NATIONAL_TOURNAMENT_SERVICES {
public:
    bool is_international_tournament(std::int32_t) const override { return true; }
};

// The clubs named are run by a human manager.
class HUMAN_CLUB : public MANAGER_SERVICES {
public:
    explicit HUMAN_CLUB(std::int32_t club) : club_(club) {}
    // Only the club's id is compared. The other arguments are ignored, so the answer is the same
    // whatever they hold.
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override
    {
        return club.id == club_;
    }

private:
    std::int32_t club_;
};

// Counts the referee marks recorded.
class MARKS : public MATCH_DAY_SERVICES {
public:
    bool record_referee_mark(std::int32_t, int, int, int mark) const override
    {
        ++count;
        last = mark;
        return true;
    }
    // Mutable because the overridden method is const yet has to count. The tests compare the count
    // before and after further steps to catch a second mark for the same match.
    mutable int count = 0;
    mutable int last = 0;
};

}  // namespace

// Puts the scene's engine at the final whistle by hand instead of playing a match, so each test
// can set just the ratings, goals or reputations it needs and call the aftermath methods directly.
class MATCH_AFTERMATH : public MATCH_SCENE {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, as it provides the engine written to below.
        MATCH_SCENE::SetUp();
        // The clock runs 11 units a minute, so 990 is minute 90 and a starter's full match weighs
        // 90.
        engine->clock = 990;
        engine->quick_mode = 0;
        // One rating for everybody lets the expected team averages be worked out by hand. A test
        // then raises only the players it is about.
        for (MATCH_PLAYER& p : engine->players) p.rating_byte = 6;
    }
};

TEST_F(MATCH_AFTERMATH, an_unused_substitute_is_unchanged_and_a_starter_carried_off_counts_the_full_clock)
{
    MATCH_PLAYER& hurt = engine->player(0, 3);
    hurt.rating_byte = 10;
    hurt.set_formation_slot(slot_out_injured);
    hurt.injury_minute = 20;
    MATCH_PLAYER& unused = engine->player(0, 11);
    ASSERT_NE(unused.person, nullptr);
    unused.rating_byte = 10;
    unused.morale = 12;
    // A copy of the whole player, because the aftermath writes to the engine's own object and the
    // old values would otherwise be gone.
    const MATCH_PLAYER before = unused;
    MATCH_PLAYER& starter = engine->player(0, 5);
    starter.rating_byte = 10;
    const std::int16_t starter_before = starter.current_reputation;
    // Away: a substitute on at minute 60 counts 30 minutes at his rating 10.
    MATCH_PLAYER& on = engine->player(1, 12);
    // Nobody goes off for him, so the away weights add up to 11 x 90 + 30 = 1020 minutes, not 990.
    on.entry_minute = 60;
    on.rating_byte = 10;
    engine->apply_match_aftermath();

    // The unary plus turns the field into a plain int value, so the macro binds to a temporary
    // instead of the field itself and a failure prints a number.
    EXPECT_EQ(+unused.current_reputation, +before.current_reputation);
    EXPECT_EQ(+unused.home_reputation, +before.home_reputation);
    EXPECT_EQ(+unused.world_reputation, +before.world_reputation);
    EXPECT_EQ(+unused.morale, +before.morale);
    EXPECT_GT(+starter.current_reputation, +starter_before);
    // No stadium: both sides away from their own ground, +0.2.
    EXPECT_NEAR(engine->team_rating[0], (9.0 * 6 * 90 + 2 * 10 * 90) / 990 + 0.2, 1e-9);
    EXPECT_NEAR(engine->team_rating[1], (11.0 * 6 * 90 + 10 * 30) / 1020 + 0.2, 1e-9);
}

TEST_F(MATCH_AFTERMATH, in_a_draw_a_kind_30_reaction_passes_only_against_a_much_weaker_club)
{
    // The reacting player's standing passes every test of his own, so the clubs' reputations decide.
    STAFF* person = engine->player(0, 2).person;
    record_of(person).current_reputation = 8000;
    struct CASE {
        int side, home_reputation, away_reputation;
        bool passed;
    };
    // Each pair of rows puts the weaker club just under and just over its limit: 0.7 x 7000 = 4900
    // for a reaction from the away side, 0.6 x 8000 = 4800 for one from the home side.
    const CASE cases[] = {
        {1, 4800, 7000, true},   // the home club below 0.7 of the away club's
        {1, 5000, 7000, false},  // not below 4,900
        {0, 8000, 4700, true},   // the away club below 0.6 of the home club's
        {0, 8000, 4900, false},  // not below 4,800
    };
    engine->keeps_after_match_list = 1;
    engine->team_stats[0].goals = engine->team_stats[1].goals = 1;
    for (const CASE& c : cases) {
        club(0)->reputation = static_cast<std::int16_t>(c.home_reputation);
        club(1)->reputation = static_cast<std::int16_t>(c.away_reputation);
        PLAYER_REACTION r{};
        r.person = person->id;
        r.club = c.side;
        r.side = static_cast<std::int8_t>(c.side);
        r.unused = -1;
        r.kind = 30;
        // Both lists start afresh for each case, so a reaction left from an earlier row cannot be
        // counted in this one.
        engine->reaction_list.assign(1, r);
        engine->after_match_reactions.clear();
        engine->apply_match_aftermath();
        int passed = 0;
        // Only kind 30 is counted, so a reaction of another kind in the list does not disturb the
        // result.
        for (const PLAYER_REACTION& out : engine->after_match_reactions) passed += out.kind == 30;
        EXPECT_EQ(passed, c.passed ? 1 : 0) << c.side << " " << c.home_reputation << " v " << c.away_reputation;
    }
    // Without the match day's list nothing is passed on.
    engine->keeps_after_match_list = 0;
    engine->after_match_reactions.clear();
    engine->apply_match_aftermath();
    EXPECT_TRUE(engine->after_match_reactions.empty());
}

TEST_F(MATCH_AFTERMATH, reputations_stay_in_their_bounds_and_above_their_floors)
{
    MATCH_FIXTURE& match = fixture;
    STAFF* person = engine->player(0, 4).person;
    PLAYER& record = record_of(person);
    MATCH_MANAGER& side = engine->managers[0];
    STAFF* boss = add_manager(0, 10, 10);
    side.manager = boss;
    // The manager is swapped after the engine was set up, so his non-player record has to be
    // swapped with him. Otherwise the side would pair one man with another's record.
    side.manager_staff = database_tables().non_players.get(boss->non_player);
    for (int rating : {1, 10}) {
        // The two ends and the values one step inside them. A start of 0 lies below the lower
        // bound, so the update has to bring it up to at least 1 even after a rating of 1.
        for (int reputation : {0, 1, 9999, 10000}) {
            // Set again for every pair of rating and reputation, because the update writes its
            // result into the same record and the next case would start from there.
            record.current_reputation = record.home_reputation = record.world_reputation =
                static_cast<std::int16_t>(reputation);
            ZEV_MATCH_ENGINE::update_player_after_match(nullptr, *person, club(0), club(1), match, rating, false, true);
            for (const int value :
                 {int{record.current_reputation}, int{record.home_reputation}, int{record.world_reputation}}) {
                EXPECT_GE(value, 1) << rating << " " << reputation;
                EXPECT_LE(value, 10000) << rating << " " << reputation;
            }
            side.current_reputation = side.home_reputation = side.world_reputation =
                static_cast<std::int16_t>(reputation);
            ZEV_MATCH_ENGINE::update_manager_after_match(side, club(0), club(1), match, rating, false, true);
            for (const int value :
                 {int{side.current_reputation}, int{side.home_reputation}, int{side.world_reputation}}) {
                EXPECT_GE(value, 1) << rating << " " << reputation;
                EXPECT_LE(value, 10000) << rating << " " << reputation;
            }
            // The club's figure is kept in the engine by side, so this update is called on the
            // engine, while the player and manager updates are static and get the clubs and the
            // match passed in.
            engine->club_reputation[0] = static_cast<std::int16_t>(reputation);
            engine->update_club_after_match(0, rating, false, true);
            EXPECT_GE(engine->club_reputation[0], 1) << rating << " " << reputation;
            EXPECT_LE(engine->club_reputation[0], 10000) << rating << " " << reputation;
        }
    }

    // A national side's fine match in a big tournament round against a strong side keeps its floor: round 20,
    // opponent 9000, rating 10: min((9000 - 4500) x 3.5, 7500) for all three.
    EVERY_COMP_A_TOURNAMENT tournaments;
    // Declared after the object it points to, so it is destroyed first and never outlives it.
    SCOPED_SERVICE<NATIONAL_TOURNAMENT_SERVICES> scoped(&tournaments);
    DATABASE_TABLES& db = database_tables();
    CLUB_COMP& comp = db.comps.records[0];
    comp.reputation = 18;
    CLUB* national = db.clubs.get(4);
    CLUB* opponent = db.clubs.get(5);
    ASSERT_TRUE(is_national_team(national));
    opponent->reputation = 9000;
    // Changed in a copy, so the scene's own fixture keeps its clubs, kind and round.
    MATCH_FIXTURE big = match;
    big.comp = &comp;
    big.home = national;
    big.away = opponent;
    big.kind = 10;
    big.round = 20;
    // Far below the floor, so landing on exactly 7500 shows the floor at work: (9000 - 4500) x 3.5
    // = 15750, cut to 7500.
    record.current_reputation = record.home_reputation = record.world_reputation = 2000;
    ZEV_MATCH_ENGINE::update_player_after_match(nullptr, *person, national, opponent, big, 10, false, true);
    EXPECT_EQ(+record.current_reputation, 7500);
    EXPECT_EQ(+record.home_reputation, 7500);
    EXPECT_EQ(+record.world_reputation, 7500);
}

TEST_F(MATCH_AFTERMATH, a_season_of_below_average_showings_lifts_no_low_reputation)
{
    // A lower-division league match: importance 11 against a 2,000 club weighs (4 + 11) / 2 = 7, whose floor for
    // a rating of 6 against the average 6.8 is about 1,360. A season of such showings must not draw a player, a
    // manager or a club standing at 1,000 up towards it.
    MATCH_FIXTURE match = fixture;
    CLUB_COMP& comp = database_tables().comps.records[0];
    comp.reputation = 11;
    match.comp = &comp;
    match.home_first_team = 1;
    club(1)->reputation = 2000;
    STAFF* person = engine->player(0, 4).person;
    PLAYER& record = record_of(person);
    record.current_ability = 40;  // a standing of 1,000 sits inside his ability's band
    record.current_reputation = record.home_reputation = record.world_reputation = 1000;
    MATCH_MANAGER& side = engine->managers[0];
    STAFF* boss = add_manager(0, 10, 10);
    side.manager = boss;
    side.manager_staff = database_tables().non_players.get(boss->non_player);
    side.current_reputation = side.home_reputation = side.world_reputation = 1000;
    // The club update takes no fixture argument, so the engine must point at the altered match.
    // The two static updates receive it directly.
    engine->fixture = &match;
    engine->club_reputation[0] = 1000;
    // Each match starts from the result of the one before, so even a drift of one point a match
    // would show as 40 at the end. Exact equality rules out a fall as well as a rise.
    for (int game = 0; game < 40; ++game) {
        ZEV_MATCH_ENGINE::update_player_after_match(nullptr, *person, club(0), club(1), match, 6, false, true);
        ZEV_MATCH_ENGINE::update_manager_after_match(side, club(0), club(1), match, 6, false, true);
        engine->update_club_after_match(0, 6, false, true);
    }
    for (const int value : {int{record.current_reputation}, int{record.home_reputation}, int{record.world_reputation},
                            int{side.current_reputation}, int{side.home_reputation}, int{side.world_reputation},
                            int{engine->club_reputation[0]}})
        EXPECT_EQ(value, 1000);
}

TEST_F(MATCH_AFTERMATH, a_quick_match_is_marked_once_and_the_engine_marks_no_friendly)
{
    MARKS marks;
    SCOPED_SERVICE<MATCH_DAY_SERVICES> scoped(&marks);
    fixture.referee = 3;
    fixture.comp = &database_tables().comps.records[0];
    // A new engine, because the fixture's set-up has switched the scene's engine out of quick
    // mode.
    auto quick = std::make_unique<ZEV_MATCH_ENGINE>();
    quick->setup(&fixture, 1, nullptr, 0);
    ASSERT_EQ(quick->step(255), step_over);
    // The first call already played the match to its end. Stepping a finished match must report
    // the end again without recording a second mark.
    ASSERT_EQ(quick->step(255), step_over);
    EXPECT_EQ(marks.count, 1);
    EXPECT_GE(marks.last, 1);
    EXPECT_LE(marks.last, 10);
    // A fixture without a competition is the friendly here: the match runs to its end and the
    // count stays at 1.
    fixture.comp = nullptr;
    auto without = std::make_unique<ZEV_MATCH_ENGINE>();
    without->setup(&fixture, 1, nullptr, 0);
    ASSERT_EQ(without->step(255), step_over);
    EXPECT_EQ(marks.count, 1);
}

TEST_F(MATCH_AFTERMATH, the_sheet_goes_back_when_the_engine_goes_but_not_a_human_reserve_side_his_assistant_ran)
{
    test_support::TEMP_FOLDER presets;
    ASSERT_EQ(write_preset_files(presets.path().c_str()), preset_file_count);
    ::setenv("ZEV_TACTICS", presets.path().c_str(), 1);
    // Built while the environment variable names the temporary folder. The variable is cleared
    // once the store is installed, so it does not reach later tests.
    TACTICS store;
    set_tactics(&store);
    ::unsetenv("ZEV_TACTICS");
    STAFF* boss = add_manager(1, 10, 10);
    ASSERT_NE(boss, nullptr);
    HUMAN_CLUB human(1);
    SCOPED_SERVICE<MANAGER_SERVICES> scoped(&human);
    for (const int second_team : {0, 1}) {
        MATCH_MANAGER manager;
        manager.club = club(1);
        manager.second_team = static_cast<std::uint8_t>(second_team);
        TEAM_SHEET kept = new_team_sheet();
        ASSERT_EQ(store.get_team_sheet(club(1), &kept, second_team), 1);
        std::memcpy(manager.team_sheet, &kept, sizeof manager.team_sheet);
        manager.team_sheet_copied = 1;
        // Makes the stored sheet differ from the kept one. Without this change the comparison
        // below would succeed whether or not anything was handed back.
        ASSERT_EQ(store.set_team_sheet_player(club(1), 0, engine->player(0, 0).person, second_team), 1);
        ASSERT_NE(store.get_team_sheet_player(club(1), 0, second_team), nullptr);
        manager.hand_back_team_sheet();
        TEAM_SHEET now = new_team_sheet();
        ASSERT_EQ(store.get_team_sheet(club(1), &now, second_team), 1);
        const bool handed_back = std::memcmp(&now, &kept, sizeof now) == 0;
        // The first team's sheet returns to the kept copy, while the human club's reserve sheet
        // keeps the change made after the copy was taken.
        EXPECT_EQ(handed_back, second_team == 0) << second_team;
    }
    // At the end of the match the human club's reserve sheet is cleared; his first team's is not.
    STAFF* named = engine->player(1, 0).person;
    fixture.away_first_team = 1;
    ASSERT_EQ(store.set_team_sheet_player(club(1), 0, named, 0), 1);
    engine->clear_human_reserve_sheets();
    EXPECT_EQ(store.get_team_sheet_player(club(1), 0, 0), named);
    fixture.away_first_team = 0;
    engine->clear_human_reserve_sheets();
    // The last round of the loop left a player in this place of the reserve sheet, so finding it
    // empty shows that the sheet was cleared.
    EXPECT_EQ(store.get_team_sheet_player(club(1), 0, 1), nullptr);
    // The store is a local object, so it has to be uninstalled before it goes out of scope.
    set_tactics(nullptr);
}

TEST_F(MATCH_AFTERMATH, a_generated_filler_leaves_the_handed_back_sheet_even_while_still_in_the_squad)
{
    // The fillers leave the squad only after the hand-back; their numbers then go to other sides' fillers,
    // whom a sheet that kept them would name. A real player stays.
    test_support::TEMP_FOLDER presets;
    ASSERT_EQ(write_preset_files(presets.path().c_str()), preset_file_count);
    ::setenv("ZEV_TACTICS", presets.path().c_str(), 1);
    TACTICS store;
    set_tactics(&store);
    ::unsetenv("ZEV_TACTICS");
    const std::int32_t persons = database_tables().staff.count;
    const std::int32_t real = engine->player(0, 0).person->id;
    // Numbers from the staff count upwards belong to no person in the table, which is what marks a
    // filler. One is placed in the squad below and the other is not, and both must go.
    const std::int32_t in_squad = persons + 3, left = persons + 4;
    club(0)->squad[49] = in_squad;
    struct CASE {
        std::int32_t id, after;
    };
    const CASE cases[] = {{real, real}, {in_squad, -1}, {left, -1}};
    // No human manager service is installed here, so the reserve sheet is handed back too and both
    // rounds expect the same result.
    for (const int second_team : {0, 1}) {
        MATCH_MANAGER manager;
        manager.club = club(0);
        manager.second_team = static_cast<std::uint8_t>(second_team);
        TEAM_SHEET sheet = new_team_sheet();
        ASSERT_EQ(store.get_team_sheet(club(0), &sheet, second_team), 1);
        for (int i = 0; i < 20; ++i) sheet.places[i] = i < 3 ? cases[i].id : -1;
        std::memcpy(manager.team_sheet, &sheet, sizeof manager.team_sheet);
        manager.team_sheet_copied = 1;
        manager.hand_back_team_sheet();
        TEAM_SHEET now = new_team_sheet();
        ASSERT_EQ(store.get_team_sheet(club(0), &now, second_team), 1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(std::int32_t{now.places[i]}, cases[i].after) << second_team << " " << i;
    }
    set_tactics(nullptr);
}

TEST_F(MATCH_AFTERMATH, after_a_played_out_shootout_the_aggregate_counts_once_and_the_referee_is_marked_once)
{
    MARKS marks;
    SCOPED_SERVICE<MATCH_DAY_SERVICES> scoped(&marks);
    fixture.referee = 3;
    fixture.comp = &database_tables().comps.records[0];
    // One goal each from the earlier legs and one each today should make 2 each. Adding today's
    // goals twice would give 3.
    fixture.earlier_legs[0] = fixture.earlier_legs[1] = 1;
    fixture.full_time[0] = fixture.full_time[1] = 1;
    engine->team_stats[0].goals = engine->team_stats[1].goals = 1;
    engine->period_end = 0;
    engine->shootout_state = 1;
    // The match is level, so the whistle leads to the shootout and not to the end. The referee
    // must not be marked yet.
    ASSERT_EQ(engine->end_of_match(), step_interval);
    EXPECT_EQ(marks.count, 0);
    int result = step_played;
    // The limit of 200 steps keeps a shootout that never finishes from hanging the test. The check
    // after the loop then fails.
    for (int n = 0; n < 200 && result == step_played; ++n) result = engine->step(1);
    ASSERT_EQ(result, step_over);
    // Both stay at 2, so the shootout's own kicks are not added to the aggregate either.
    EXPECT_EQ(fixture.earlier_legs[0], 2);
    EXPECT_EQ(fixture.earlier_legs[1], 2);
    EXPECT_EQ(marks.count, 1);
    EXPECT_EQ(engine->step(1), step_over);
    EXPECT_EQ(marks.count, 1);
}
