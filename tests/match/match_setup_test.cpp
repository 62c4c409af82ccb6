// Match set-up: how a match is to be played, the human manager's team sheet and the referee.
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "base/random.h"
#include "code/match/match_engine.h"
#include "code/match/match_settings.h"
#include "code/matchday/matchday_common.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/fixtures.h"
#include "code/services/managers.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/tactics/preset_formations.h"
#include "code/tactics/tactics.h"
#include "tests/match/match_world.h"
#include "tests/support/recording_reports.h"

using namespace match_test;

namespace {

// Club 0 is the home side that SetUp puts in the fixture, so the away side is always the
// computer's. The other arguments are ignored: the answer is the same for first team and reserves,
// and whether the human runs the reserves is left to HUMAN_DESK.
class HUMAN_CLUB : public MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 0; }
};

// Both answers are read from public fields at the time of the call, so a test can change them
// between two engine set-ups while the service stays registered.
class HUMAN_DESK : public HUMAN_MANAGER_SERVICES {
public:
    FORMATION* select_current_formation(const CLUB&, int) const override { return formation; }
    bool controls_reserve_team(const STAFF&) const override { return runs_reserves; }
    // Null stands for a manager without a tactic slot. The desk does not own the formation;
    // human_home_side points it into the tactics store, which must outlive its use.
    FORMATION* formation = nullptr;
    bool runs_reserves = false;
};

// Person 3 is injured, 7 banned in competition 0, 12 away with another side and 13 with the home side.
class UNAVAILABLE : public INJURY_SERVICES, public DISCIPLINE_SERVICES, public NATIONAL_DUTY_ON_DATE_SERVICES {
public:
    int get_injury_status(const STAFF& person) const override { return person.id == 3 ? 2 : 0; }
    // The ban holds in competition 0 alone, which is the competition SetUp gives the fixture; with
    // another comp_id person 7 would be free to play.
    bool is_banned(const STAFF& person, std::int32_t comp) const override { return person.id == 7 && comp == 0; }
    std::int32_t get_duty_team(const STAFF& person, const DATE&) const override
    {
        // -1 means no duty. Team 6 is neither club of the fixture, so person 12 is missing, while
        // person 13's duty team 0 is the home club itself and must not rule him out.
        return person.id == 12 ? 6 : person.id == 13 ? 0 : -1;
    }
};

}  // namespace

class MATCH_SETUP : public MATCH_WORLD {
protected:
    void SetUp() override
    {
        MATCH_WORLD::SetUp();
        add_two_squads_of_sixteen();
        fixture.home = club(0);
        fixture.away = club(1);
        fixture.comp_id = 0;
        // A fixed seed makes the computer's picks and the referee's draws the same on every run.
        seed_random_numbers(7);
    }
    void TearDown() override
    {
        // The global tactics pointer is cleared here because the store it points to is a member of
        // the fixture, destroyed soon after TearDown returns.
        set_tactics(nullptr);
        reset_match_day_settings();
        MATCH_WORLD::TearDown();
    }

    // A tactics store read from freshly written presets, with the home club's sheet naming persons
    // 0..15 in places 0..15 and the captain in place 5; the human desk plays the first preset.
    void human_home_side()
    {
        // A failed ASSERT_EQ returns from this helper alone, not from the test that called it, and
        // it requires the helper to return void.
        ASSERT_EQ(write_preset_files(presets.path().c_str()), preset_file_count);
        // The variable has to be set before the TACTICS constructor runs, since that is when the
        // presets are read, and it is removed right after so that later code in the process does
        // not pick up this temporary folder.
        setenv("ZEV_TACTICS", presets.path().c_str(), 1);
        store = std::make_unique<TACTICS>();
        unsetenv("ZEV_TACTICS");
        set_tactics(store.get());
        // Place and person id are made equal on purpose: later checks can compare a player's id
        // with his place directly.
        for (int place = 0; place < 16; ++place) store->set_team_sheet_player(club(0), place, &database_tables().staff.records[place], 0);
        store->set_captain(club(0), 5, 0);
        desk.formation = store->get_formation(3, 1);
        add_manager(0, 10, 10);
    }

    MATCH_FIXTURE fixture;
    test_support::TEMP_FOLDER presets;
    // Declared after the folder, so it is destroyed before the folder is removed.
    std::unique_ptr<TACTICS> store;
    HUMAN_CLUB humans;
    HUMAN_DESK desk;
};

TEST_F(MATCH_SETUP, how_the_match_is_played_follows_the_switch_the_mode_and_the_real_persons)
{
    struct CASE {
        const char* name;
        bool engine_on;
        int mode, watched, real_persons;
        bool played;
    };
    // The rows separate the three conditions. The switch wins over watching: switched off, even a
    // watched match is quick. Watching does win over the count of real persons, whose limit lies
    // between 4 (quick) and 5 (played).
    const CASE cases[] = {
        {"played", true, 0, 0, person_room, true},
        {"asked quick", true, 1, 0, person_room, false},
        {"switch off", false, 0, 1, person_room, false},
        {"generated squads", true, 0, 0, 4, false},
        {"generated squads watched", true, 0, 1, 4, true},
        {"five real persons", true, 0, 0, 5, true},
    };
    for (const CASE& c : cases) {
        match_engine_settings().engine_on = c.engine_on;
        // Lowering the table's count is enough to make the rest of the squads count as generated;
        // the records themselves stay. Each row sets the count anew, so no row depends on the one
        // before.
        database_tables().staff.count = c.real_persons;
        ZEV_MATCH_ENGINE engine;
        ASSERT_TRUE(engine.setup(&fixture, c.mode, nullptr, c.watched));
        EXPECT_EQ(engine.quick_mode, c.played ? 0 : 1) << c.name;
        // A played match takes a tick a step; a quick one is over at the first.
        EXPECT_EQ(engine.step(1), c.played ? step_played : step_over) << c.name;
    }
}

TEST_F(MATCH_SETUP, a_side_of_fewer_than_seven_is_simulated_unless_watched)
{
    struct CASE {
        int away_players, watched;
        bool played;
    };
    // The limit is tried from both sides: 7 players still give a played match, 6 do not. A single
    // player is enough when the match is watched.
    const CASE cases[] = {{16, 0, true}, {7, 0, true}, {6, 0, false}, {1, 0, false}, {1, 1, true}};
    std::int32_t squad[50];
    // The full squad is saved first because each case overwrites the club's list; without the
    // copy, a case with more players than the one before could not be filled again.
    for (int k = 0; k < 50; ++k) squad[k] = club(1)->squad[k];
    for (const CASE& c : cases) {
        for (int k = 0; k < 50; ++k) club(1)->squad[k] = k < c.away_players ? squad[k] : -1;
        ZEV_MATCH_ENGINE engine;
        ASSERT_TRUE(engine.setup(&fixture, 0, nullptr, c.watched));
        EXPECT_EQ(engine.quick_mode, c.played ? 0 : 1) << c.away_players << " players, watched " << c.watched;
        // A short side is not a failed set-up: setup still returns true, and setup_aborted only
        // records that the match was turned into a quick one.
        EXPECT_EQ(engine.setup_aborted, c.played ? 0 : 1) << c.away_players << " players, watched " << c.watched;
    }
}

// Watched, the sheet is played as he left it, the unavailable's places left empty for him to fill.
TEST_F(MATCH_SETUP, a_human_side_takes_the_field_from_its_team_sheet_without_the_unavailable)
{
    human_home_side();
    const UNAVAILABLE unavailable;
    SCOPED_SERVICE<MANAGER_SERVICES> managed(&humans);
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> at_desk(&desk);
    // One object answers for injuries, bans and national duty. It is declared before the scoped
    // services, so it is still alive when they are withdrawn in reverse order at the end of the
    // test.
    SCOPED_SERVICE<INJURY_SERVICES> injuries(&unavailable);
    SCOPED_SERVICE<DISCIPLINE_SERVICES> bans(&unavailable);
    SCOPED_SERVICE<NATIONAL_DUTY_ON_DATE_SERVICES> duty(&unavailable);
    ZEV_MATCH_ENGINE engine;
    engine.setup(&fixture, 0, nullptr, 1);
    const MATCH_MANAGER& home = engine.managers[0];
    EXPECT_EQ(home.team_sheet_side, 1);
    EXPECT_EQ(engine.managers[1].team_sheet_side, 0);
    // The engine holds its own formation, equal byte for byte to the one the desk handed over,
    // rather than the store's object.
    EXPECT_EQ(std::memcmp(&engine.formations[0], desk.formation, sizeof(FORMATION)), 0);
    for (int place = 0; place < 16; ++place) {
        const MATCH_PLAYER& p = engine.player(0, place);
        // Person 13 is not in this list although he has a duty team: it is the home side, so he
        // keeps his place.
        if (place == 3 || place == 7 || place == 12) {
            EXPECT_EQ(p.person, nullptr) << place;
            continue;
        }
        ASSERT_NE(p.person, nullptr) << place;
        EXPECT_EQ(+p.person->id, place);
        // Places 0 to 10 are the starters and keep their number as formation slot; those named in
        // 11 to 15 are in the match but have no slot, shown as -1.
        EXPECT_EQ(p.formation_slot(), place <= 10 ? place : -1) << place;
    }
    // 13 of the 16 named: 10 on the pitch, 3 substitutes, so 2 substitutions.
    EXPECT_EQ(home.substitutions_left, 2);
    EXPECT_EQ(home.captain, &database_tables().staff.records[5]);
    // The captain is kept both as a person and as a slot. Place 5 is not among the emptied ones,
    // so he keeps the armband.
    EXPECT_EQ(engine.team_stats[0].captain_slot, 5);
    EXPECT_EQ(engine.quick_mode, 0);
}

// In a match nobody watches, a sheet whose starters cannot all play is completed by his assistant: eleven take
// the field, none of them unavailable.
TEST_F(MATCH_SETUP, an_unwatched_human_side_whose_sheet_lacks_a_starter_is_completed_by_his_assistant)
{
    human_home_side();
    // Persons 11..15 left off the sheet: the squad's men he did not name.
    for (int person = 11; person < 16; ++person) store->remove_player(club(0), &database_tables().staff.records[person], 0, 1);
    const UNAVAILABLE unavailable;
    SCOPED_SERVICE<MANAGER_SERVICES> managed(&humans);
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> at_desk(&desk);
    SCOPED_SERVICE<INJURY_SERVICES> injuries(&unavailable);
    SCOPED_SERVICE<DISCIPLINE_SERVICES> bans(&unavailable);
    SCOPED_SERVICE<NATIONAL_DUTY_ON_DATE_SERVICES> duty(&unavailable);
    ZEV_MATCH_ENGINE engine;
    engine.setup(&fixture, 0, nullptr, 0);
    EXPECT_EQ(engine.managers[0].team_sheet_side, 0);
    int starters = 0;
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& p = engine.player(0, n);
        // Starters are told by their slot, 0 to 10, not by their index in the engine's list; empty
        // entries and substitutes are passed over.
        if (!p.person || p.formation_slot() < 0 || p.formation_slot() > 10) continue;
        ++starters;
        EXPECT_TRUE(p.person->id != 3 && p.person->id != 7 && p.person->id != 12) << +p.person->id;
    }
    EXPECT_EQ(starters, 11);
}

TEST_F(MATCH_SETUP, a_human_side_is_picked_by_the_computer_when_quick_or_not_his_to_run)
{
    struct CASE {
        const char* name;
        int mode;
        bool engine_on;
        int first_team;
        bool runs_reserves;
        bool by_sheet;
    };
    // The sheet is used when two things hold together: the match is played out, and the human runs
    // the team in question. The second and third rows break the first condition, the fourth breaks
    // the second.
    const CASE cases[] = {
        {"first team", 0, true, 1, false, true},
        {"quick", 1, true, 1, false, false},
        {"switch off", 0, false, 1, false, false},
        {"reserves run by the assistant", 0, true, 0, false, false},
        {"reserves he runs", 0, true, 0, true, true},
    };
    human_home_side();
    // Created without a club and then tied to club 0 by id, so that he does not replace the
    // manager human_home_side has just added.
    STAFF* assistant = add_manager(-1, 10, 10);
    club(0)->assistant_manager = assistant->id;
    const STAFF* boss = database_tables().staff.get(club(0)->manager);
    SCOPED_SERVICE<MANAGER_SERVICES> managed(&humans);
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> at_desk(&desk);
    for (const CASE& c : cases) {
        match_engine_settings().engine_on = c.engine_on;
        desk.runs_reserves = c.runs_reserves;
        fixture.home_first_team = static_cast<std::uint8_t>(c.first_team);
        ZEV_MATCH_ENGINE engine;
        engine.setup(&fixture, c.mode, nullptr, 0);
        const MATCH_MANAGER& home = engine.managers[0];
        EXPECT_EQ(home.team_sheet_side, c.by_sheet ? 1 : 0) << c.name;
        // Who is in charge does not depend on how the match is played: a quick first-team match
        // still has the boss, though the computer picks his side. The assistant takes over just
        // for reserves the boss does not run.
        if (c.first_team == 0 && !c.runs_reserves) {
            EXPECT_EQ(home.manager, assistant) << c.name;
        } else {
            EXPECT_EQ(home.manager, boss) << c.name;
        }
        int on_pitch = 0;
        for (int n = 0; n < squad_size; ++n) on_pitch += engine.player(0, n).on_pitch() ? 1 : 0;
        // No injury, ban or duty service is registered in this test, so a full eleven is expected
        // whichever way the side is picked.
        EXPECT_EQ(on_pitch, 11) << c.name;
    }
}

// Until he has a tactic slot and has named anybody, his assistant picks the side, without a report; what
// the assistant picks is written to the sheet, which from then on is his.
TEST_F(MATCH_SETUP, a_human_side_with_no_formation_or_no_one_named_is_picked_by_his_assistant_without_a_report)
{
    struct CASE {
        const char* name;
        bool formation;
        bool sheet;
    };
    const CASE cases[] = {{"no tactic slot", false, true}, {"nobody named", true, false}};
    SCOPED_SERVICE<MANAGER_SERVICES> managed(&humans);
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> at_desk(&desk);
    human_home_side();
    for (const CASE& c : cases) {
        desk.formation = c.formation ? store->get_formation(3, 1) : nullptr;
        // The emptied sheet lives in the store and would carry over to later rows, which is why
        // this row comes last.
        if (!c.sheet) store->clear_team_sheet(club(0), 0, 0, 0);
        // Created inside the loop, so the error count starts from zero for each case.
        test_support::RECORDING_REPORTS reports;
        ZEV_MATCH_ENGINE engine;
        engine.setup(&fixture, 0, nullptr, 0);
        EXPECT_EQ(reports.error_count(), 0u) << c.name;
        EXPECT_EQ(engine.managers[0].team_sheet_side, 0) << c.name;
        int on_pitch = 0;
        for (int n = 0; n < squad_size; ++n) on_pitch += engine.player(0, n).on_pitch() ? 1 : 0;
        EXPECT_EQ(on_pitch, 11) << c.name;
        int named = 0;
        // Read from the store, not the engine. In the second case the sheet was emptied above, so
        // eleven names here can only have been written back from the assistant's pick.
        for (int place = 0; place < 11; ++place) named += store->get_team_sheet_player(club(0), place, 0) ? 1 : 0;
        EXPECT_EQ(named, 11) << c.name;
    }
}

TEST_F(MATCH_SETUP, a_short_side_is_written_to_the_debug_text_with_the_competition_and_date)
{
    for (int k = 3; k < 50; ++k) club(1)->squad[k] = -1;  // three players left
    test_support::RECORDING_REPORTS reports;
    fixture.comp_id = comp_simulated_stats;
    ZEV_MATCH_ENGINE engine;
    engine.setup(&fixture, 1, nullptr, 0);
    const std::string& text = get_debug_text();
    EXPECT_NE(text.find("Only 3 away players"), std::string::npos) << text;
    // The search stops just before the date, so the test does not depend on which date the fixture
    // holds.
    EXPECT_NE(text.find("Simulated Stats on "), std::string::npos) << text;
    // The home side still has its sixteen, so it must not be reported as short.
    EXPECT_EQ(text.find("home players"), std::string::npos) << text;
}

TEST_F(MATCH_SETUP, the_referee_starts_from_his_standing)
{
    DATABASE_TABLES& db = database_tables();
    // With a single official, index 0 is the only valid one; index 4 in the cases below lies past
    // the table and must be treated like -1.
    test_support::allocate_with_ids(db.officials, 1);
    struct CASE {
        const char* name;
        std::int32_t comp;
        std::int16_t referee, standing, performance;
        bool official;
    };
    // Standing 0 gives the lowest mark, 5250, and 351 the highest, 7750, whatever is drawn.
    // Without an official the mark is 5000, which no appointed referee can get. Simulated
    // statistics ignore the referee even though index 0 is valid.
    const CASE cases[] = {
        {"standing 0", 0, 0, 0, 5250, true},
        {"above every draw", 0, 0, 351, 7750, true},
        {"none appointed", 0, -1, 351, 5000, false},
        {"an index past the officials", 0, 4, 351, 5000, false},
        {"simulated statistics", comp_simulated_stats, 0, 351, 5000, false},
    };
    for (const CASE& c : cases) {
        db.officials[0].rating = c.standing;
        fixture.comp_id = c.comp;
        fixture.referee = c.referee;
        ZEV_MATCH_ENGINE engine;
        engine.setup(&fixture, 1, nullptr, 0);
        EXPECT_EQ(engine.referee.performance, c.performance) << c.name;
        EXPECT_EQ(engine.referee.official != nullptr, c.official) << c.name;
        // The link back to the engine is set even when no official was found.
        EXPECT_EQ(engine.referee.engine, &engine) << c.name;
    }
    // Standings between the bounds land on the marks between.
    int seen_high = 0, seen_low = 0;
    db.officials[0].rating = 200;
    fixture.comp_id = 0;
    fixture.referee = 0;
    for (int n = 0; n < 200; ++n) {
        MATCH_OFFICIAL referee;
        referee.setup(nullptr, &db.officials[0]);
        const int p = referee.performance;
        EXPECT_TRUE(p == 7750 || p == 7250 || p == 6750 || p == 6250 || p == 5750 || p == 5250) << p;
        // The six marks are split into an upper and a lower three, so each of the 200 draws is
        // counted exactly once. A standing of 200 should favour the upper half, hence more than
        // 100 there, yet still leave some draws in the lower.
        seen_high += p >= 6750;
        seen_low += p <= 6250;
    }
    EXPECT_GT(seen_high, 100);
    EXPECT_GT(seen_low, 0);
}

TEST_F(MATCH_SETUP, the_referee_reads_his_traits_at_their_offsets)
{
    OFFICIAL record{};
    std::memset(&record, 0, sizeof record);
    // The bytes are written by offset, not through named fields, because the layout of the record
    // is what is tested. Each trait gets a different value, so two offsets mixed up would show.
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    bytes[30] = 44;
    bytes[36] = 3;
    bytes[37] = 20;
    bytes[39] = 7;
    bytes[40] = 11;
    bytes[41] = 13;
    MATCH_OFFICIAL referee;
    referee.setup(nullptr, &record);
    const MATCH_OFFICIAL::TRAITS t = referee.traits();
    EXPECT_EQ(t.standing, 44);
    EXPECT_EQ(t.leniency, 3);
    EXPECT_EQ(t.harshness, 20);
    EXPECT_EQ(t.tolerance, 7);
    EXPECT_EQ(t.foul_alertness, 11);
    EXPECT_EQ(t.offside_alertness, 13);
    // An official that was never set up has no record to read and must give zeros.
    const MATCH_OFFICIAL::TRAITS none = MATCH_OFFICIAL().traits();
    EXPECT_EQ(none.harshness, 0);
}

namespace {

// Every player of the two clubs is under contract; person 2 (a defender) is upset at his position and
// person 4, a veteran, has played 10 games this season with a mean rating of 5.0.
class SQUAD_FEELINGS : public CONTRACT_MANAGER_SERVICES, public PLAYER_STATS_SERVICES {
public:
    // Rebuilds the person's contract from scratch on each call, so anything set-up writes into it
    // is gone at the next request. The pointer stays valid as long as this object lives, but a
    // second call for the same person refills the same entry. Other clubs' players and persons who
    // are not players get null. Ids must stay below person_room.
    const STAFF_CONTRACT* get_contract_with_club(const STAFF& person, const CLUB& club) const override
    {
        if (person.club != club.id || person.kind != 2) return nullptr;
        STAFF_CONTRACT& c = contracts[static_cast<std::size_t>(person.id)];
        c = STAFF_CONTRACT();
        c.person = person.id;
        c.club = club.id;
        if (person.id == 2) c.upset_flags = 0x40;
        if (person.id == 4) c.grievances = 0x100000;
        return &c;
    }
    double get_stat(const PLAYER& player, int scope, int column, double fallback) const override
    {
        // Everything but the two figures for player 4 falls back to the caller's default, so no
        // other player gains a reason to react.
        if (player.id != 4 || scope != 6) return fallback;
        return column == 1 ? 10.0 : column == 17 ? 5.0 : fallback;
    }
    // Mutable because the service's method is const yet has to fill the entry it returns.
    mutable std::array<STAFF_CONTRACT, person_room> contracts{};
};

}  // namespace

TEST_F(MATCH_SETUP, pre_match_reactions_are_noted_for_a_competitive_first_team_match_played_out)
{
    SQUAD_FEELINGS feelings;
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> contracts(&feelings);
    SCOPED_SERVICE<PLAYER_STATS_SERVICES> stats(&feelings);
    DATABASE_TABLES& db = database_tables();
    db.staff.records[4].age = 34;
    db.players.records[4].stamina = 10;  // a natural defender of 34: he feels 33
    struct CASE {
        const char* name;
        int mode, first_team;
        std::int32_t comp;
        bool noted;
    };
    // The last three rows each change one condition of the first, which shows that all three are
    // needed: played out, first team, and a real competition.
    const CASE cases[] = {
        {"league match played out", 0, 1, 0, true},
        {"quick", 1, 1, 0, false},
        {"reserves", 0, 0, 0, false},
        {"no competition", 0, 1, comp_none, false},
    };
    for (const CASE& c : cases) {
        fixture.home_first_team = static_cast<std::uint8_t>(c.first_team);
        fixture.comp_id = c.comp;
        ZEV_MATCH_ENGINE engine;
        engine.setup(&fixture, c.mode, nullptr, 0);
        if (!c.noted) {
            EXPECT_TRUE(engine.reaction_list.empty()) << c.name;
            continue;
        }
        bool out_of_position = false, losing_place = false;
        for (const PLAYER_REACTION& r : engine.reaction_list) {
            // The fields are copied into plain ints, which the macros can then take by reference
            // and print as numbers.
            const int person = r.person, kind = r.kind, value = r.value, side = r.side, club_id = r.club, unused = r.unused;
            EXPECT_EQ(unused, -1);
            EXPECT_EQ(club_id, side) << c.name;  // club 0 plays at home
            if (person == 2 && kind == 19) out_of_position = value == 0;
            // The reaction carries the grievance bit set in the contract, whereas the one for
            // playing out of position carries 0.
            if (person == 4 && kind == 4) losing_place = value == 0x100000;
            EXPECT_TRUE((person == 2 && kind == 19) || (person == 4 && kind == 4)) << person << " " << kind;
        }
        // Person 2 is picked (five defenders for four or five places) whenever he plays.
        const bool two_plays = engine.managers[0].find_match_player(&db.staff.records[2]) &&
                               engine.managers[0].find_match_player(&db.staff.records[2])->on_pitch();
        const bool four_plays = engine.managers[0].find_match_player(&db.staff.records[4]) &&
                                engine.managers[0].find_match_player(&db.staff.records[4])->on_pitch();
        // Compared both ways: a player on the pitch must have reacted, and one left out must not
        // have.
        EXPECT_EQ(out_of_position, two_plays) << c.name;
        EXPECT_EQ(losing_place, four_plays) << c.name;
        // Without this, a pick that left out both men would satisfy the two checks above with an
        // empty list.
        EXPECT_TRUE(two_plays || four_plays) << c.name;
    }
}

TEST_F(MATCH_SETUP, the_age_a_player_feels_follows_his_position_and_stamina)
{
    struct CASE {
        // A pointer to member lets each row name the rating that makes the player a natural in his
        // position.
        std::int8_t PLAYER::*natural;
        int stamina, age, feels;
    };
    // All are 30, so the difference from 30 is the whole effect. For a defender, stamina 8, 13 and
    // 18 give 29, 28 and 27. For a midfielder the rows 5 and 6 sit on either side of a limit: 31
    // below it, 30 from it on.
    const CASE cases[] = {
        {&PLAYER::goalkeeper_rating, 18, 30, 27},  // two younger in goal, one more for a keeper's stamina
        {&PLAYER::goalkeeper_rating, 8, 30, 28},
        {&PLAYER::defender_rating, 18, 30, 27},    // stamina of 16 or more: two younger
        {&PLAYER::defender_rating, 13, 30, 28},
        {&PLAYER::defender_rating, 8, 30, 29},
        {&PLAYER::striker_rating, 4, 30, 32},      // a forward with little stamina feels older
        {&PLAYER::midfielder_rating, 5, 30, 31},
        {&PLAYER::midfielder_rating, 6, 30, 30},
    };
    for (const CASE& c : cases) {
        PLAYER p = natural(c.natural);
        // Set after natural has built the record, so that the row's stamina is the one that
        // counts.
        p.stamina = static_cast<std::int8_t>(c.stamina);
        EXPECT_EQ(effective_reaction_age(c.age, p), c.feels) << c.stamina;
    }
}
