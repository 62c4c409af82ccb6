// The computer's pick for a human manager's reserve side run by his assistant (the team sheet kept where it
// is still valid), the bench keeper's draw, and the fixtures' finer rules: the Intertoto tie weighed as a
// UEFA cup tie, the champions cup's top stage as a big match, national duty two days on for the reserve
// competition, and players lent out by an affiliated club.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <span>

#include "base/random.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/names_seam.h"
#include "code/match/match_engine.h"
#include "code/services/comp_team_stats.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/fixtures.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/tactics/preset_formations.h"
#include "code/tactics/tactics.h"
#include "tests/match/match_world.h"
#include "tests/support/recording_reports.h"

using namespace match_test;

namespace {

// Club 0 is run by the human manager.
class HUMAN_CLUB_ZERO : public MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 0; }
};

class INJURED_LIST : public INJURY_SERVICES {
public:
    std::set<std::int32_t> injured;
    int get_injury_status(const STAFF& person) const override { return injured.count(+person.id) ? 2 : 0; }
};

// A cup tie two days on against a famous side.
class TIE_AHEAD : public FIXTURE_LIST_SERVICES {
public:
    MATCH_FIXTURE next;
    const MATCH_FIXTURE* get_next_fixture(const CLUB&, const DATE&, const DATE&) const override { return &next; }
};

// One player away with his national side today, another two days from now.
class DUTY_DATES : public NATIONAL_DUTY_ON_DATE_SERVICES {
public:
    std::int32_t today_player = -1;
    std::int32_t later_player = -1;
    std::int32_t get_duty_team(const STAFF& person, const DATE& date) const override
    {
        const DATE today = game_state().today;
        if (person.id == today_player && date == today) return 6;
        if (person.id == later_player && date == today.add_days(2)) return 6;
        return -1;
    }
};

class RESERVE_COMP_ZERO : public COMP_KIND_CALLS {
public:
    bool is_reserve_comp(std::int32_t comp) const override { return comp == 0; }
};

// Players on loan at club 0, each with his main contract at the club given.
class LOANS : public CONTRACT_MANAGER_SERVICES {
public:
    std::int32_t lenders[person_room];
    LOANS() { std::fill(std::begin(lenders), std::end(lenders), -1); }
    bool has_loan_contract(const STAFF& person) const override { return lenders[person.id] >= 0; }
    const STAFF_CONTRACT* get_contract(const STAFF& person) const override
    {
        contract.club = lenders[person.id];
        return &contract;
    }
    mutable STAFF_CONTRACT contract{};
};

}  // namespace

class ASSISTANT_PICK : public MATCH_WORLD {
protected:
    void SetUp() override
    {
        MATCH_WORLD::SetUp();
        ASSERT_EQ(write_preset_files(presets.path().c_str()), preset_file_count);
        ::setenv("ZEV_TACTICS", presets.path().c_str(), 1);
        // The human manager holds one of the last persons' places.
        STAFF& human = database_tables().staff.records[person_room - 1];
        std::memset(&human, 0, sizeof human);
        human.id = person_room - 1;
        human.kind = 1;
        human.player = human.non_player = human.preferences = -1;
        human.club = 0;
        club(0)->manager = human.id;
        store = std::make_unique<TACTICS>();
        set_tactics(store.get());
        reset_index_globals();
    }
    void TearDown() override
    {
        set_tactics(nullptr);
        store.reset();
        ::unsetenv("ZEV_TACTICS");
        reset_index_globals();
        reset_names_seam();
        MATCH_WORLD::TearDown();
    }
    // Keepers, then defenders, midfielders and forwards in turn.
    std::vector<STAFF*> fill_squad(std::int32_t club_id, int players, int keepers = 2)
    {
        std::vector<STAFF*> squad;
        PLAYER keeper = plain_player();
        keeper.goalkeeper_rating = 20;
        static std::int8_t PLAYER::*const ratings[3] = {&PLAYER::defender_rating, &PLAYER::midfielder_rating, &PLAYER::striker_rating};
        for (int n = 0; n < players; ++n) squad.push_back(add_player(n < keepers ? keeper : natural(ratings[n % 3]), club_id));
        return squad;
    }
    // The home side as the engine's set-up leaves it for the computer's pick, run by nobody in particular.
    MATCH_MANAGER& bind(ZEV_MATCH_ENGINE& engine, MATCH_FIXTURE& fixture)
    {
        engine.fixture = &fixture;
        MATCH_MANAGER& side = engine.managers[0];
        side.club = fixture.home;
        side.opponent = fixture.away;
        side.fixture = &fixture;
        side.second_team = fixture.home_first_team ? 0 : 1;
        side.rotation = side.second_team ? 0 : 3;
        side.manager = nullptr;
        side.manager_staff = nullptr;
        return side;
    }
    MATCH_FIXTURE fixture_between(int home, int away, std::uint16_t squad = 0x35)
    {
        MATCH_FIXTURE fixture;
        fixture.home = club(home);
        fixture.away = club(away);
        fixture.comp_id = 0;
        fixture.comp = &database_tables().comps.records[0];
        fixture.squad = squad;
        return fixture;
    }
    // The persons the side fields, by squad slot.
    static std::vector<const STAFF*> fielded(ZEV_MATCH_ENGINE& engine)
    {
        std::vector<const STAFF*> persons;
        for (int n = 0; n < squad_size; ++n) persons.push_back(engine.player(0, n).person);
        return persons;
    }

    test_support::TEMP_FOLDER presets;
    test_support::RECORDING_REPORTS reports;
    std::unique_ptr<TACTICS> store;
    HUMAN_CLUB_ZERO humans;
};

TEST_F(ASSISTANT_PICK, the_assistant_keeps_the_valid_team_sheet_and_fills_its_gaps)
{
    SCOPED_SERVICE<MANAGER_SERVICES> human(&humans);
    INJURED_LIST injuries;
    SCOPED_SERVICE<INJURY_SERVICES> injured(&injuries);
    const std::vector<STAFF*> squad = fill_squad(0, 24);
    fill_squad(1, 16);
    // The manager named ten: one of them is now injured, one is a player he keeps for the reserves only
    // when he names him himself; two others so marked are not on his sheet.
    for (int slot = 0; slot < 10; ++slot) store->set_team_sheet_player(club(0), slot, squad[static_cast<std::size_t>(slot)], 1);
    injuries.injured.insert(+squad[4]->id);
    squad[7]->flag_bits = 1;
    squad[20]->flag_bits = 1;
    squad[21]->flag_bits = 1;
    MATCH_FIXTURE fixture = fixture_between(0, 1);
    fixture.home_first_team = 0;
    auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
    MATCH_MANAGER& side = bind(*engine, fixture);

    EXPECT_EQ(side.pick_side(club(1), 1), 16);

    const std::vector<const STAFF*> persons = fielded(*engine);
    for (int slot = 0; slot < 10; ++slot) {
        if (slot == 4) continue;
        EXPECT_EQ(persons[static_cast<std::size_t>(slot)], squad[static_cast<std::size_t>(slot)]) << slot;
    }
    ASSERT_NE(persons[4], nullptr);
    EXPECT_EQ(std::count(persons.begin(), persons.end(), squad[4]), 0) << "injured";
    EXPECT_EQ(std::count(persons.begin(), persons.end(), squad[20]), 0) << "kept out of the reserves";
    EXPECT_EQ(std::count(persons.begin(), persons.end(), squad[21]), 0) << "kept out of the reserves";
    std::set<const STAFF*> seen;
    for (int slot = 0; slot < 16; ++slot) {
        ASSERT_NE(persons[static_cast<std::size_t>(slot)], nullptr) << slot;
        EXPECT_TRUE(seen.insert(persons[static_cast<std::size_t>(slot)]).second) << slot;
        EXPECT_EQ(store->get_team_sheet_player(club(0), slot, 1), persons[static_cast<std::size_t>(slot)]) << slot;
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(ASSISTANT_PICK, a_sheet_with_nobody_able_to_play_is_picked_afresh)
{
    SCOPED_SERVICE<MANAGER_SERVICES> human(&humans);
    INJURED_LIST injuries;
    SCOPED_SERVICE<INJURY_SERVICES> injured(&injuries);
    const std::vector<STAFF*> squad = fill_squad(0, 24);
    fill_squad(1, 16);
    for (int slot = 0; slot < 3; ++slot) {
        store->set_team_sheet_player(club(0), slot, squad[static_cast<std::size_t>(slot + 5)], 1);
        injuries.injured.insert(+squad[static_cast<std::size_t>(slot + 5)]->id);
    }
    MATCH_FIXTURE fixture = fixture_between(0, 1);
    fixture.home_first_team = 0;
    auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
    MATCH_MANAGER& side = bind(*engine, fixture);

    EXPECT_EQ(side.pick_side(club(1), 1), 16);

    const std::vector<const STAFF*> persons = fielded(*engine);
    const PLAYER* keeper = database_tables().players.get(persons[0]->player);
    EXPECT_EQ(keeper->goalkeeper_rating, 20);
    for (int slot = 0; slot < 16; ++slot) {
        ASSERT_NE(persons[static_cast<std::size_t>(slot)], nullptr);
        EXPECT_EQ(injuries.injured.count(+persons[static_cast<std::size_t>(slot)]->id), 0u);
        EXPECT_EQ(store->get_team_sheet_player(club(0), slot, 1), persons[static_cast<std::size_t>(slot)]);
    }
}

TEST_F(ASSISTANT_PICK, slot_twelve_draws_a_bench_keeper_by_mode_and_bench_size)
{
    SCOPED_SERVICE<MANAGER_SERVICES> human(&humans);
    const std::vector<STAFF*> squad = fill_squad(0, 24, 3);
    fill_squad(1, 16);
    struct CASE {
        int mode;
        std::uint16_t squad;
        int sheet_keeper_slot;  // where the sheet holds the second keeper, -1 nowhere
        int at_least;
        int at_most;  // of 1000 picks with a keeper at slot 12
    };
    // n = 14: one draw in ten for the computer, one in twenty for the assistant; n = 18: always, unless
    // the sheet already holds a keeper on the bench.
    const CASE cases[] = {{2, 0x33, -1, 70, 130}, {1, 0x33, -1, 30, 72}, {2, 0x37, -1, 1000, 1000}, {1, 0x37, 15, 0, 0}};
    for (const CASE& c : cases) {
        int keepers = 0;
        for (std::int32_t seed = 1; seed <= 1000; ++seed) {
            seed_random_numbers(seed);
            store->clear_team_sheet(club(0), 1, 0, 0);
            store->set_team_sheet_player(club(0), 0, squad[0], 1);
            if (c.sheet_keeper_slot >= 0) store->set_team_sheet_player(club(0), c.sheet_keeper_slot, squad[1], 1);
            MATCH_FIXTURE fixture = fixture_between(0, 1, c.squad);
            fixture.home_first_team = 0;
            auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
            bind(*engine, fixture).pick_side(club(1), c.mode);
            const STAFF* bench = engine->player(0, 12).person;
            ASSERT_NE(bench, nullptr);
            if (database_tables().players.get(bench->player)->goalkeeper_rating == 20) ++keepers;
        }
        EXPECT_GE(keepers, c.at_least) << "mode " << c.mode << " squad " << c.squad;
        EXPECT_LE(keepers, c.at_most) << "mode " << c.mode << " squad " << c.squad;
    }
}

TEST_F(ASSISTANT_PICK, an_intertoto_tie_weighs_as_much_as_a_uefa_cup_tie)
{
    TIE_AHEAD ahead;
    SCOPED_SERVICE<FIXTURE_LIST_SERVICES> installed(&ahead);
    fill_squad(0, 38);
    fill_squad(1, 16);
    club(0)->reputation = 6500;
    club(2)->reputation = 9000;
    database_tables().comps.records[1].reputation = 30;
    ahead.next.home = club(0);
    ahead.next.away = club(2);
    ahead.next.comp_id = 1;
    ahead.next.comp = &database_tables().comps.records[1];
    ahead.next.date = game_state().today.add_days(2);
    // Against a UEFA cup tie two days later, an ordinary match rests seven; an Intertoto tie (which takes
    // the UEFA cup's level) rests nobody.
    struct CASE {
        bool intertoto;
        int rotation;
    };
    for (const CASE c : {CASE{false, 1}, CASE{true, 3}}) {
        UEFA_CUP = 1;
        INTER_TOTO_CUP = c.intertoto ? 0 : -1;
        MATCH_FIXTURE fixture = fixture_between(0, 1);
        auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
        MATCH_MANAGER& side = bind(*engine, fixture);
        side.pick_side(club(1), 2);
        EXPECT_EQ(side.rotation, c.rotation) << c.intertoto;
    }
}

TEST_F(ASSISTANT_PICK, the_champions_cup_counts_as_a_big_match_at_its_top_stage_only)
{
    TIE_AHEAD ahead;
    SCOPED_SERVICE<FIXTURE_LIST_SERVICES> installed(&ahead);
    fill_squad(0, 32);
    fill_squad(1, 16);
    club(0)->reputation = 6500;
    ahead.next.home = club(0);
    ahead.next.away = club(2);
    ahead.next.comp_id = 1;
    ahead.next.date = game_state().today.add_days(3);
    struct CASE {
        std::int32_t champions_cup;
        std::int8_t stage;
        int big;
    };
    for (const CASE c : {CASE{0, -1, 1}, CASE{0, 2, 0}, CASE{-1, -1, 0}}) {
        EUROPEAN_CHAMPIONS_CUP = c.champions_cup;
        MATCH_FIXTURE fixture = fixture_between(0, 1);
        fixture.stage_index = c.stage;
        auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
        MATCH_MANAGER& side = bind(*engine, fixture);
        side.pick_side(club(1), 2);
        EXPECT_EQ(side.big_match, c.big) << c.champions_cup << " stage " << +c.stage;
    }
}

TEST_F(ASSISTANT_PICK, national_duty_is_read_two_days_on_for_the_reserve_competition)
{
    DUTY_DATES duty;
    SCOPED_SERVICE<NATIONAL_DUTY_ON_DATE_SERVICES> on_duty(&duty);
    RESERVE_COMP_ZERO reserve;
    const std::vector<STAFF*> squad = fill_squad(0, 16);
    fill_squad(1, 16);
    duty.today_player = squad[5]->id;
    duty.later_player = squad[9]->id;
    // Sixteen players for sixteen places: everyone who may play is named.
    for (const bool reserve_match : {false, true}) {
        std::unique_ptr<SCOPED_SERVICE<COMP_KIND_CALLS>> kind;
        if (reserve_match) kind = std::make_unique<SCOPED_SERVICE<COMP_KIND_CALLS>>(&reserve);
        MATCH_FIXTURE fixture = fixture_between(0, 1);
        auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
        bind(*engine, fixture).pick_side(club(1), 2);
        const std::vector<const STAFF*> persons = fielded(*engine);
        EXPECT_EQ(std::count(persons.begin(), persons.end(), squad[5]), reserve_match ? 1 : 0) << reserve_match;
        EXPECT_EQ(std::count(persons.begin(), persons.end(), squad[9]), reserve_match ? 0 : 1) << reserve_match;
    }
}

TEST_F(ASSISTANT_PICK, players_lent_out_by_the_club_or_its_affiliated_club_do_not_play)
{
    names_seam().named_record = [](NAMED_RECORD record) { return record == NAMED_RECORD::spain ? std::int32_t{0} : -1; };
    names_seam().affiliated_pairs = [] {
        static const AFFILIATED_PAIR pairs[] = {{0, 3}};
        return std::span<const AFFILIATED_PAIR>(pairs);
    };
    club(0)->has_affiliated_club = 1;
    LOANS loans;
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> contracts(&loans);
    const std::vector<STAFF*> squad = fill_squad(0, 16);
    fill_squad(1, 16);
    loans.lenders[squad[5]->id] = 0;  // a loan contract with his own club's contract behind it
    loans.lenders[squad[6]->id] = 3;  // lent by the B club
    loans.lenders[squad[7]->id] = 2;  // lent by another club: he plays
    MATCH_FIXTURE fixture = fixture_between(0, 1);
    auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
    bind(*engine, fixture).pick_side(club(1), 2);
    const std::vector<const STAFF*> persons = fielded(*engine);
    EXPECT_EQ(std::count(persons.begin(), persons.end(), squad[5]), 0);
    EXPECT_EQ(std::count(persons.begin(), persons.end(), squad[6]), 0);
    EXPECT_EQ(std::count(persons.begin(), persons.end(), squad[7]), 1);
}

TEST_F(ASSISTANT_PICK, a_side_reorganised_into_a_new_shape_posts_the_change_once)
{
    fill_squad(0, 18);
    fill_squad(1, 18);
    MATCH_FIXTURE fixture = fixture_between(0, 1);
    auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
    ASSERT_TRUE(engine->setup(&fixture, 1, nullptr, 0));
    engine->quick_mode = 0;  // the formation is chosen on the players' merits, not drawn
    MATCH_MANAGER& side = engine->managers[0];
    std::int32_t& seen = engine->event_seen[0][199];
    // Ten outfield forwards: no preset looks like that.
    for (int slot = 1; slot < 11; ++slot) side.formation->set_position(slot, 0x240, 0);

    EXPECT_EQ(side.reorganise(), 11);
    EXPECT_EQ(seen, 1) << "a new shape";
    seen = 0;
    EXPECT_EQ(side.reorganise(), 11);
    EXPECT_EQ(seen, 0) << "the same shape again";

    // With ten on the pitch the formation is kept, so no change is told whatever it looks like.
    for (int slot = 1; slot < 11; ++slot) side.formation->set_position(slot, 0x240, 0);
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& p = engine->player(0, n);
        if (!p.on_pitch() || (p.position_code & 1)) continue;
        p.previous_slot = p.formation_slot();
        p.set_formation_slot(slot_out_injured);
        break;
    }
    EXPECT_EQ(side.reorganise(), 10);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(engine->event_seen[1][199], 0);
}

namespace {

class RESERVE_CONTROL : public HUMAN_MANAGER_SERVICES {
public:
    bool controls = false;
    bool controls_reserve_team(const STAFF&) const override { return controls; }
};

}  // namespace

TEST_F(ASSISTANT_PICK, the_reserve_side_he_leaves_to_his_staff_is_picked_by_the_assistant_from_his_sheet)
{
    SCOPED_SERVICE<MANAGER_SERVICES> human(&humans);
    RESERVE_CONTROL control;
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> reserve_control(&control);
    const std::vector<STAFF*> squad = fill_squad(0, 22);
    fill_squad(1, 16);
    STAFF* assistant = add_manager(0, 15, 15);
    club(0)->manager = person_room - 1;
    club(0)->assistant_manager = assistant->id;
    struct CASE {
        bool second_team;
        bool controls;
        bool handed;
    };
    for (const CASE c : {CASE{true, false, true}, CASE{true, true, false}, CASE{false, false, false}}) {
        control.controls = c.controls;
        MATCH_FIXTURE fixture = fixture_between(0, 1);
        fixture.home_first_team = c.second_team ? 0 : 1;
        auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
        EXPECT_EQ(bind(*engine, fixture).handed_to_assistant(), c.handed) << c.second_team << c.controls;
    }

    // His reserve sheet names eleven in an order of his own: the assistant's side keeps them there.
    const int order[11] = {1, 8, 3, 12, 5, 14, 7, 2, 9, 16, 11};
    for (int slot = 0; slot < 11; ++slot) store->set_team_sheet_player(club(0), slot, squad[static_cast<std::size_t>(order[slot])], 1);
    control.controls = false;
    MATCH_FIXTURE fixture = fixture_between(0, 1);
    fixture.home_first_team = 0;
    auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
    ASSERT_TRUE(engine->setup(&fixture, 0, nullptr, 0));
    EXPECT_EQ(engine->managers[0].manager, assistant);
    for (int slot = 0; slot < 11; ++slot)
        EXPECT_EQ(engine->player(0, slot).person, squad[static_cast<std::size_t>(order[slot])]) << slot;
    for (int slot = 11; slot < 16; ++slot) EXPECT_NE(engine->player(0, slot).person, nullptr) << slot;
}

namespace {

// Competition 0 is a league with statistics, and the club stands at the place given.
class LEAGUE_PLACE : public COMPETITION_SERVICES, public COMP_KIND_CALLS {
public:
    int place = -1;  // -1 no row
    mutable COMP_TEAM_STATS row{};
    bool comp_exists(std::int32_t comp) const override { return comp == 0; }
    const COMP_TEAM_STATS* find_team_stats(std::int32_t comp, std::int32_t) const override
    {
        if (comp != 0 || place < 0) return nullptr;
        row.position = static_cast<std::uint8_t>(place);
        return &row;
    }
    bool is_club_league(std::int32_t comp) const override { return comp == 0; }
};

}  // namespace

TEST_F(ASSISTANT_PICK, a_cup_tie_after_a_league_match_weighs_by_the_league_place)
{
    LEAGUE_PLACE league;
    SCOPED_SERVICE<COMPETITION_SERVICES> comps(&league);
    SCOPED_SERVICE<COMP_KIND_CALLS> kinds(&league);
    database_tables().comps.records[0].reputation = 6;
    database_tables().comps.records[1].reputation = 20;
    // U = 5000 / 3 + 333 x 6 = 3664 for this league match; the cup tie four days on against a club of 9000
    // weighs V = 3000 + 333 x 20 = 9660 before the league place.
    struct CASE {
        std::uint8_t next_kind;
        int place;
        int rotation;
    };
    const CASE cases[] = {
        {8, 3, 0},   // high in the table: V stays, above 2U
        {8, 8, 1},   // V x 6 / 8 = 7245, above 1.4U
        {8, 12, 2},  // V x 6 / 12 = 4830, above 1.1U only
        {8, 0, 2},   // no place yet: V / 2
        {8, -1, 2},  // no row: V / 2
        {7, 12, 2},
        {2, 12, 0},  // a league match ahead is not weighed by the place
    };
    for (const CASE& c : cases) {
        league.place = c.place;
        MATCH_FIXTURE next = fixture_between(0, 2);
        next.comp_id = 1;
        next.comp = &database_tables().comps.records[1];
        next.kind = c.next_kind;
        club(2)->reputation = 9000;
        MATCH_FIXTURE fixture = fixture_between(0, 1);
        auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
        EXPECT_EQ(bind(*engine, fixture).importance_rotation(&next, 4, 45), c.rotation) << +c.next_kind << " place " << c.place;
    }
}
