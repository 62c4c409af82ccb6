// Creating a new game: the competition creators' places and calendars, the refusals for disk and memory,
// the start date, the Greek league counts, the club figures, the pre-game days and one day of the day road
// in its order.
#include <algorithm>

#include "code/comp/comp.h"
#include "code/comp/key_nation.h"
#include "code/shell/comp_creators.h"
#include "code/shell/day_road.h"
#include "code/comp/fix_man.h"
#include "code/comp/stadium.h"
#include "code/finance/finance.h"
#include "code/news/news_store.h"
#include "code/people/injury.h"
#include "code/shell/game.h"
#include "code/shell/game_config.h"
#include "code/shell/game_members.h"
#include "code/shell/main_loop.h"
#include "code/shell/new_game.h"
#include "code/shell/pre_game_days.h"
#include "code/shell/start_menu.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

// The calls noted by the day road's recorder. The list is static so that a lambda without captures
// can reach it, and it therefore has to be emptied by the test that fills it.
std::vector<std::string>& recorded()
{
    static std::vector<std::string> calls;
    return calls;
}

// A competition of no class, for the creators' places.
class COMP_PROBE : public COMP {
public:
    int has_team(const CLUB*) override { return 0; }
    int predict_team_outcome(const CLUB*) override { return 0; }
};

// Finds a nation's place in the key nation table by its id, passing over entries without a nation.
// The result is -1 when the nation is not there, and the callers use it as an index, so the nation
// must have been chosen first.
int entry_of(std::int32_t nation)
{
    for (int i = 0; i < key_nation_total; ++i)
        if (get_key_nation(i).nation && get_key_nation(i).nation->id == nation) return i;
    return -1;
}

// The stems keep the order of the creator's places, which the tests rely on when they check a stem
// by its index.
std::vector<std::string> stems(int entry)
{
    std::vector<std::string> names;
    for (const CREATOR_PLACE& place : creator_places(entry)) names.emplace_back(place.stem);
    return names;
}

class NEW_GAME : public ENGLAND_GAME {
protected:
    // The default world loaded with the nations' flags as given, ready for the creators.
    void choose(std::initializer_list<std::pair<std::int32_t*, std::uint8_t>> nations)
    {
        // The objects of the previous game go before the tables are loaded again, so a test may
        // call choose more than once.
        clean_up_game(0);
        ASSERT_EQ(load_database_from_folder(TACTIVO_GAME_DATA), 1);
        // Every nation is cleared first, so only those in the list are selected.
        for (NATION& nation : database_tables().nations.counted()) nation.selection_flags = 0;
        // The list holds the addresses of the id variables, so each id is read here, after the
        // load, and not when the list was written.
        for (const auto& [nation, flags] : nations) database_tables().nations.get(*nation)->selection_flags = flags;
        game_state().today = database_start_date();
        // The date and the flags are in place before the key nations are set up from them. A
        // failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_EQ(setup_key_nations(&key_nation_creators()), 1);
    }
};

TEST_F(NEW_GAME, the_creators_places_follow_the_extra_divisions_and_the_played_continents)
{
    choose({{&ENGLAND, 2}, {&SCOTLAND, 1}, {&SPAIN, 2}});
    const int england = entry_of(ENGLAND), spain = entry_of(SPAIN);
    ASSERT_GE(england, first_nation_entry);
    std::vector<std::string> places = stems(england);
    // Four divisions come first, so the first cup is at index 4 and the last of the eight places
    // at index 7.
    ASSERT_EQ(places.size(), 8u);
    EXPECT_EQ(places[4], "eng_fa_cup");
    EXPECT_EQ(places[7], "eng_charity");
    places = stems(spain);
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[2], "spa_cup");
    EXPECT_EQ(places[3], "spa_super");
    // Europe builds its club competitions; the other continents build none.
    EXPECT_EQ(stems(3).size(), 4u);
    for (int body : {4, 5, 6, 7}) EXPECT_TRUE(stems(body).empty()) << body;
    EXPECT_EQ(stems(0).size(), 7u);

    // Adding 4 to a nation's flags brings in its extra division. The entry numbers found above are
    // used again, so both nations must keep their places in the table.
    choose({{&ENGLAND, 2 + 4}, {&SPAIN, 1 + 4}});
    places = stems(england);
    // Two more than before: the extra division goes in at index 4, ahead of the cups, and its
    // trophy at the end, at index 9.
    ASSERT_EQ(places.size(), 10u);
    EXPECT_EQ(places[4], "eng_conf");
    EXPECT_EQ(places[9], "eng_fa_trophy");
    EXPECT_EQ(stems(spain)[2], "spa_second_b");

    // The optional records shorten their lists.
    const std::int32_t confed = CONFEDERATIONS_CUP, inter = INTER_AMERICAN_CUP;
    // An id of -1 stands for a record the database does not have. The lists are made afresh on
    // each call, so the change takes effect at once.
    CONFEDERATIONS_CUP = -1;
    INTER_AMERICAN_CUP = -1;
    EXPECT_EQ(stems(1).size(), 7u);
    EXPECT_EQ(stems(2).size(), 2u);
    // These ids are global and would stay at -1 for later tests. The checks in between are
    // EXPECTs, which do not leave the test early, so the ids are put back even if one fails.
    CONFEDERATIONS_CUP = confed;
    INTER_AMERICAN_CUP = inter;
}

TEST_F(NEW_GAME, a_creator_writes_its_count_and_calendar_and_builds_the_classes_it_is_given)
{
    choose({{&ENGLAND, 2}});
    // Only the stem "eng_prm" gets a constructor; for the others the override answers null, and
    // the creator must cope with a competition it cannot build.
    set_comp_class_override([](const char* stem) -> COMP_CONSTRUCTOR {
        return std::strcmp(stem, "eng_prm") == 0 ? COMP_CONSTRUCTOR{[](std::int16_t, CLUB_COMP* record) {
            auto comp = std::make_unique<COMP_PROBE>();
            // The probe needs its record, as its id is read through it further down.
            comp->record = record;
            return std::unique_ptr<COMP>(std::move(comp));
        }}
                                                  : nullptr;
    });
    KEY_NATION& entry = get_key_nation(entry_of(ENGLAND));
    ASSERT_EQ(create_english_comps(&entry), 1);
    // The override is global, so it is removed before the checks that may end the test.
    set_comp_class_override(nullptr);
    ASSERT_EQ(entry.comp_count, 8);
    ASSERT_NE(entry.comps[0], nullptr);
    EXPECT_EQ(entry.comps[0]->id(), ENGLISH_PREMIER_DIVISION);
    // A place whose class is not built still counts and stays null: eight places, one competition,
    // seven nulls.
    EXPECT_EQ(std::count(entry.comps.begin(), entry.comps.end(), nullptr), 7);
    // The count starts from 0: January to May have 151 days, and 19 more lead to 20 June.
    EXPECT_EQ(entry.season_change_day, 170);  // 20 June, counted as in a year that is not a leap year
    // Months count from 0, so 7 is August and the season starts on 10 August 2001. Its end falls
    // in the following year.
    EXPECT_EQ(entry.start_rule.make_date(), DATE::DATE_from_dmy(10, 7, 2001, 5));
    EXPECT_EQ(std::int32_t(entry.end_rule.year), 2002);
    EXPECT_EQ(entry.super_cup, database_tables().comps.get(ENGLISH_CHARITY_SHIELD));
    EXPECT_EQ(create_english_comps(nullptr), 0);
}

TEST_F(NEW_GAME, the_england_game_starts_on_4_july_with_its_objects_and_runtime_tables)
{
    start_new_game();
    const GAME_STATE& state = game_state();
    // Month 6 is July, counted from 0.
    EXPECT_EQ(state.today, DATE::DATE_from_dmy(4, 6, 2001));
    EXPECT_EQ(state.game_start_date, state.today);
    // The day before the start counts as done, so the first day still to be processed is the start
    // date itself.
    EXPECT_EQ(game_session().last_processed_date, state.today.subtract_days(1));
    // The runtime tables run alongside the database tables, with one row for each record.
    EXPECT_EQ(state.staff_runtime.size(), std::size_t(database_tables().staff.count));
    EXPECT_EQ(state.club_runtime.size(), std::size_t(database_tables().clubs.count));
    for (const char* object : {"TACTICS", "HUMAN_MANAGER", "NEWS", "HOST_COUNTRY", "INJURY", "STADIUM_MANAGER",
                               "FIXTURE_MANAGER", "FINANCE", "CONTRACT_MANAGER", "MANAGER_MANAGER", "TRAINING_MANAGER",
                               "RANDOM_NUMBERS"})
        EXPECT_NE(game_object(object), nullptr) << object;
    // Step 44 is the last one, so the whole road of creation was walked.
    EXPECT_EQ(last_new_game_step(), 44);
    // Club figures: every club has its four figures (the database's own are kept).
    for (const CLUB& club : database_tables().clubs.counted()) {
        ASSERT_GE(std::int32_t(club.reputation), 1);
        ASSERT_GT(std::int32_t(club.average_attendance), 0);
        ASSERT_GT(std::int32_t(club.lowest_attendance), 0);
        ASSERT_GT(std::int32_t(club.highest_attendance), 0);
        ASSERT_GE(std::int32_t(club.training_facilities), 1);
        ASSERT_LE(std::int32_t(club.training_facilities), 20);
    }
    EXPECT_EQ(reports.boxes().size(), 0u) << get_debug_text();
}

// A new game starts with a few players carrying a recurring injury and a few injured, so a physio has something
// to find from the first day (with none, a carrier appeared only in play and took the place of another).
TEST_F(NEW_GAME, a_new_game_has_recurring_injury_carriers_and_players_injured_before_the_start)
{
    start_new_game();
    const INJURY& injury = get_injury();
    int players = 0, carriers = 0, injured = 0;
    for (const STAFF& person : database_tables().staff.counted()) {
        // Staff who are not players have no player record and must not enter the shares worked out
        // below.
        if (!database_tables().players.get(person.player)) continue;
        ++players;
        // Types count from 0 and a negative answer means none, so a type of 0 is a carrier too.
        carriers += injury.get_recurring_injury_type(&person) >= 0;
        if (const INJURY_RECORD* current = injury.get_current_injury(&person)) {
            ++injured;
            EXPECT_LT(DATE(current->start), game_state().today);
        }
    }
    // The limits below are whole-number shares, which mean little for a handful of players. With
    // 2,000 players there must be 21 to 199 carriers and 1 to 79 injured.
    ASSERT_GT(players, 1000);
    EXPECT_GT(carriers, players / 100) << carriers << " carriers of " << players;
    EXPECT_LT(carriers, players / 10) << carriers << " carriers of " << players;
    EXPECT_GT(injured, 0);
    EXPECT_LT(injured, players / 25);
}

// The running game owns every object of a game: the clean-up leaves no row holding one (and the subsystems'
// views of them empty), and the next game makes its own.
TEST_F(NEW_GAME, a_game_cleaned_up_leaves_the_running_game_empty_and_the_next_starts_from_nothing)
{
    start_new_game();
    const CONTRACT_MANAGER* first_contracts = running_contract_manager();
    ASSERT_NE(first_contracts, nullptr);
    ASSERT_NE(get_finance(), nullptr);
    clean_up_game(0);
    GAME& game = running_game();
    // Walks the game's own table of steps, so an object added there later is covered without
    // changing this test.
    for (const GAME_OBJECT_STEP& row : game.steps()) EXPECT_EQ(game.object(row.object), nullptr) << row.object;
    EXPECT_EQ(game.contract_manager(), nullptr);
    EXPECT_EQ(game.human_manager(), nullptr);
    EXPECT_EQ(game.manager_manager(), nullptr);
    EXPECT_EQ(get_finance(), nullptr);
    EXPECT_EQ(get_news(), nullptr);
    // The global pointers are views of objects the game owned; they must be cleared with it or
    // they would point at freed objects.
    EXPECT_EQ(fixture_manager, nullptr);
    EXPECT_EQ(stadium_manager, nullptr);

    reset_everything();
    // The services are installed again after the reset, before the new game is started.
    install_game_services();
    start_new_game();
    EXPECT_NE(running_contract_manager(), nullptr);
    EXPECT_NE(running_human_manager(), nullptr);
    EXPECT_NE(get_finance(), nullptr);
    EXPECT_EQ(reports.boxes().size(), 0u) << get_debug_text();
}

TEST_F(NEW_GAME, short_disk_or_memory_refuses_the_game_before_the_step_that_needs_it)
{
    struct CASE {
        std::int32_t disk;
        std::int32_t memory;
        std::uint32_t matches;
        int disk_flag;
        int memory_flag;
        int last_step;
    };
    // The columns are disk, memory, matches to store, the two expected flags and the last step
    // reached. The last two rows differ only in the matches stored: the same 60 on disk is too
    // little for 20,000 but enough for 10,000.
    const CASE cases[] = {
        {24, 4000, option::matches_stored_10000, 1, 0, 0},   // refused at once
        {4000, 49, option::matches_stored_10000, 0, 1, 0},
        {60, 4000, option::matches_stored_20000, 1, 0, 10},  // 20,000 matches need 65 MB before step 11
        {60, 4000, option::matches_stored_10000, 0, 0, 44},
    };
    // Static, so that the probes, which are lambdas without captures, can read the values of the
    // current case.
    static std::int32_t disk = 0, memory = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.last_step);
        clean_up_game(0);
        reset_game_session();
        disk = c.disk;
        memory = c.memory;
        set_new_game_probes({[] { return disk; }, [] { return memory; }});
        GAME_CONFIG config(GAME_CONFIG::DEFAULTS_ONLY{});
        config.set_option(c.matches);
        set_game_config(&config);
        ASSERT_EQ(load_database_from_folder(TACTIVO_GAME_DATA), 1);
        database_tables().nations.get(ENGLAND)->selection_flags = 2;
        game_session().default_nation = ENGLAND;
        game_state().today = database_start_date();
        // Creation succeeds only when it gets to step 44. A refusal returns 0 and leaves the last
        // step at the one finished before it.
        EXPECT_EQ(initialise_game_data(), c.last_step == 44 ? 1 : 0);
        EXPECT_EQ(game_session().disk_space_low_flag, c.disk_flag);
        EXPECT_EQ(game_session().memory_low_flag, c.memory_flag);
        EXPECT_EQ(last_new_game_step(), c.last_step);
        // The configuration is a local of this loop, so the pointer to it is withdrawn before it
        // goes out of scope.
        set_game_config(nullptr);
        set_new_game_probes({});
    }
}

TEST_F(NEW_GAME, the_start_date_and_the_default_nation)
{
    choose({{&ENGLAND, 2}, {&JAPAN, 2}});
    game_session().default_nation = ENGLAND;
    ASSERT_EQ(set_game_start_date(), 1);
    EXPECT_EQ(game_state().game_start_date, DATE::DATE_from_dmy(1, 7, 2001));  // a European season after 1 August
    game_session().default_nation = JAPAN;
    ASSERT_EQ(set_game_start_date(), 1);
    // Japan takes the start of its own season from its key nation entry, where England was given 1
    // August.
    EXPECT_EQ(game_state().game_start_date, get_key_nation(entry_of(JAPAN)).season_start);
    choose({});
    game_session().default_nation = -1;
    // Taken after choose, which cleans up the game, so that it shows whether the refused call
    // below changes the date.
    const DATE before = game_state().game_start_date;
    EXPECT_EQ(set_game_start_date(), 0);
    // Without a default nation the call returns 0 and leaves the start date as it was.
    EXPECT_EQ(game_state().game_start_date, before);

    // The interface language's home nation.
    EXPECT_EQ(select_default_nation(), 1);
    EXPECT_EQ(game_session().default_nation, ENGLAND);
    EXPECT_EQ(std::int32_t(database_tables().nations.get(ENGLAND)->selection_flags), 2);
    EXPECT_EQ(game_session().leagues_selected, 1);
}

TEST_F(NEW_GAME, the_greek_leagues_are_made_to_hold_fourteen_clubs)
{
    choose({{&GREECE, 2}});
    DATABASE_TABLES& t = database_tables();
    const auto count_in = [&](std::int32_t comp) {
        return std::count_if(t.clubs.counted().begin(), t.clubs.counted().end(),
                             [&](const CLUB& club) { return club.division == comp; });
    };
    // One club too many: the last in club order leaves; one too few: the first lower Greek club comes up.
    std::int32_t last = -1, moved = -1;
    // Keeps the first club of the second division; once moved is set, later matches do not replace
    // it.
    for (CLUB& club : t.clubs.counted())
        if (club.division == GREEK_SECOND_DIVISION) moved = moved < 0 ? club.id : moved;
    ASSERT_GE(moved, 0);
    t.clubs.get(moved)->division = GREEK_PREMIER_DIVISION;
    // Each match overwrites the one before, so last ends as the final club in table order. This
    // runs after the move, because the moved club may itself be that one.
    for (const CLUB& club : t.clubs.counted())
        if (club.division == GREEK_PREMIER_DIVISION) last = club.id;
    const auto before = count_in(GREEK_PREMIER_DIVISION);
    // The league now holds before clubs and is asked to hold one fewer. With 15 after the move,
    // the wanted number is 14 and one club has to leave.
    check_database_team_count(GREEK_PREMIER_DIVISION, static_cast<std::int16_t>(before - 1));
    EXPECT_EQ(count_in(GREEK_PREMIER_DIVISION), before - 1);
    EXPECT_EQ(std::int32_t(t.clubs.get(last)->division), A_LOWER_DIVISION);
    EXPECT_NE(std::string(get_debug_text()).find("DB_ERROR: Found 1 more team in db for"), std::string::npos);
    // The same league is now one short of the number asked for, so a club has to come up.
    check_database_team_count(GREEK_PREMIER_DIVISION, static_cast<std::int16_t>(before));
    EXPECT_EQ(count_in(GREEK_PREMIER_DIVISION), before);
    EXPECT_NE(std::string(get_debug_text()).find("DB_ERROR: Not enough teams in database for"), std::string::npos);
}

TEST_F(NEW_GAME, club_figures_fill_what_is_missing_and_keep_what_is_set)
{
    choose({{&ENGLAND, 2}});
    CLUB& empty = database_tables().clubs.records[0];
    // Zero stands for a missing figure, in the reputation, the attendances and the facilities
    // alike.
    empty.reputation = 0;
    empty.average_attendance = empty.lowest_attendance = empty.highest_attendance = 0;
    empty.training_facilities = 0;
    CLUB& set = database_tables().clubs.records[1];
    set.average_attendance = 777;
    set_club_figures();
    EXPECT_GE(std::int32_t(empty.reputation), 1);
    // The limit of 4000 also keeps the square below at 16,000,000 or less, well within 32 bits.
    EXPECT_LE(std::int32_t(empty.reputation), 4000);
    const std::int32_t r = empty.reputation;
    const std::int32_t r2 = r * r;
    // The attendances grow with the square of the reputation, above a floor. A reputation of 2000
    // gives 4,000,000 / 2000 = 2000 on average and 400 at the lowest; one of 500 would give 125
    // and 25, so the floors 250 and 75 apply.
    EXPECT_EQ(std::int32_t(empty.average_attendance), std::max(r2 / 2000, 250));
    EXPECT_EQ(std::int32_t(empty.lowest_attendance), std::max(r2 / 10000, 75));
    EXPECT_GE(std::int32_t(empty.highest_attendance), std::max(r2 / 1000, 12500));
    // One step for each 500 of reputation, so 2000 gives 4. Below 500 the division gives 0, which
    // is raised to 1.
    EXPECT_EQ(std::int32_t(empty.training_facilities), std::clamp(empty.reputation / 500, 1, 20));
    // A figure already set is kept, even though the club's other figures may be filled in.
    EXPECT_EQ(std::int32_t(set.average_attendance), 777);
}

TEST_F(NEW_GAME, pre_game_days_that_are_already_reached_run_no_day_but_set_the_evening_before)
{
    std::vector<std::string>& calls = recorded();
    set_day_road_recorder([](const char* call) { recorded().emplace_back(call); });
    // With today already at the start date there is no day left to run.
    game_state().today = game_state().game_start_date = DATE::DATE_from_dmy(4, 6, 2001);
    run_pre_game_days();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(game_session().last_processed_date, DATE::DATE_from_dmy(3, 6, 2001));
    // The parts of a day count from 0, so 2 is the evening, the last of three.
    EXPECT_EQ(game_session().last_processed_time_of_day, 2);
    // Two days: six parts of the day, the shortened evening twice.
    game_state().today = DATE::DATE_from_dmy(2, 6, 2001);
    run_pre_game_days();
    // 2 and 3 July are run with three parts each, giving six rounds of matches, while the finances
    // are done once a day.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "matches"), 6);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "FINANCE::process_day"), 2);
    EXPECT_EQ(calls.front(), "FIXTURE_MANAGER::set_year");
    // The run stops on the start date without processing it.
    EXPECT_EQ(game_state().today, DATE::DATE_from_dmy(4, 6, 2001));
    // The recorder and its list outlast the test, so both are cleared for the next one.
    set_day_road_recorder(nullptr);
    calls.clear();
}

}  // namespace
