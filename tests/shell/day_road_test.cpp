// One day of the day road as a recording of its calls: the two daily calls, the evening list with its day
// conditions, the new morning; the weekly, monthly and regeneration days; computer transfers off; a loaded
// game's evening; the change of transfer system; reputation drift on a competition of one team.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/blob_list.h"
#include "base/file_llist.h"
#include "code/finance/discipline.h"
#include "code/people/injury.h"
#include "code/people/player_stats.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

#include "code/contract/contract_manager.h"
#include "code/manager/manager_manager.h"
#include "code/services/competitions.h"
#include "code/shell/game_members.h"
#include "code/services/news.h"
#include "code/shell/day_road.h"
#include "code/database/records/database_tables.h"
#include "code/database/names/nationality.h"
#include "code/shell/game_session.h"
#include "code/shell/main_loop.h"
#include "base/display/screen_manager.h"
#include "code/shell/screens/manager_screens.h"
#include "code/shell/start_menu.h"
#include "code/shell/saved_game.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

std::vector<std::string>& calls()
{
    static std::vector<std::string> list;
    return list;
}

class DAY_ROAD : public ENGLAND_GAME {
protected:
    DAY_ROAD() { set_day_road_recorder([](const char* call) { calls().emplace_back(call); }); }
    ~DAY_ROAD() override
    {
        set_day_road_recorder(nullptr);
        calls().clear();
    }
    // The three passes of a day without human turns, starting in its morning.
    static void run_day(const DATE& day)
    {
        calls().clear();
        game_state().today = day;
        game_state().time_of_day = 0;
        for (int part = 0; part < 3; ++part) run_day_pass(false);
    }
    static int count(const char* call) { return static_cast<int>(std::count(calls().begin(), calls().end(), call)); }
    static std::ptrdiff_t at(const char* call)
    {
        return std::find(calls().begin(), calls().end(), call) - calls().begin();
    }
};

TEST_F(DAY_ROAD, a_day_runs_both_daily_calls_the_evening_list_in_its_order_and_the_new_morning)
{
    start_new_game();
    // Tuesday 7 August 2001 is day 218 of the year: not divisible by 7 or 30, no regeneration day.
    run_day(DATE::DATE_from_dmy(7, 7, 2001));
    EXPECT_EQ(count("matches"), 3);
    EXPECT_EQ(count("COMP::daily_update"), 3);
    EXPECT_EQ(count("TRANSFER_MANAGER::process_time_of_day"), 3);
    EXPECT_EQ(count("CONTRACT_MANAGER::process_time_of_day"), 3);
    EXPECT_EQ(count("shortlist step"), 1);
    const std::vector<std::string> evening = {
        "notes", "reputation drift", "weather", "INJURY::daily_update", "DISCIPLINE::process_pending",
        "UEFA_SEEDING::update", "AWARD_MANAGER::daily_update", "process_comps_daily", "update_players_daily",
        "update_squad_moods", "HOST_COUNTRY::update", "process_season_ends", "update_nation_ratings",
        "national teams", "shortlist update", "FINANCE::process_day", "player regeneration", "training",
        "sort_club_id_list", "officials", "simulated statistics", "MANAGER_MANAGER::daily_update", "stadiums",
        "AWOL::daily_update", "DISPUTE::daily_update", "FINE::daily_update", "update_player_relationships",
        "check_players_going_awol", "change of transfer system"};
    const std::ptrdiff_t first = at("notes");
    ASSERT_LT(first, static_cast<std::ptrdiff_t>(calls().size()));
    const std::vector<std::string> got(calls().begin() + first, calls().begin() + first + std::ptrdiff_t(evening.size()));
    EXPECT_EQ(got, evening);
    // The evening list comes after the evening's contract call and before the record news.
    EXPECT_GT(first, at("CONTRACT_MANAGER::process_time_of_day"));
    EXPECT_EQ(calls()[static_cast<std::size_t>(first) + evening.size()], "CLUB_RECORDS::issue_record_news");
    EXPECT_GT(at("shortlist step"), first);
    EXPECT_EQ(game_state().today, DATE::DATE_from_dmy(8, 7, 2001));
}

TEST_F(DAY_ROAD, the_day_conditions_of_the_evening_list)
{
    start_new_game();
    struct CASE {
        DATE day;
        int weekly;
        int monthly;
        int regen;
        int tuesday;
    };
    const CASE cases[] = {
        {DATE::DATE_from_day_of_year(0, 2002), 1, 1, 1, 1},     // 1 January 2002: a Tuesday
        {DATE::DATE_from_day_of_year(80, 2001), 0, 0, 1, 0},
        {DATE::DATE_from_day_of_year(173, 2001), 0, 0, 1, 0},
        {DATE::DATE_from_day_of_year(210, 2001), 1, 1, 0, 0},
        {DATE::DATE_from_day_of_year(250, 2001), 0, 0, 1, 0},
        {DATE::DATE_from_day_of_year(251, 2001), 0, 0, 0, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.day.day);
        run_day(c.day);
        EXPECT_EQ(count("weekly squad unrest"), c.weekly);
        EXPECT_EQ(count("shortlist rebuild"), c.monthly);
        EXPECT_EQ(count("player regeneration season"), c.regen);
        EXPECT_EQ(count("reputation drift"), c.tuesday);
        EXPECT_EQ(count("fog of war"), 0);
    }
    EXPECT_TRUE(is_regen_day(0) && is_regen_day(80) && is_regen_day(173) && is_regen_day(250));
    EXPECT_FALSE(is_regen_day(1) || is_regen_day(365));
}

TEST_F(DAY_ROAD, computer_transfers_off_stops_the_morning_steps_only)
{
    start_new_game();
    day_road_state().computer_transfers_enabled = 0;
    run_day(DATE::DATE_from_day_of_year(210, 2001));
    EXPECT_EQ(count("shortlist step"), 0);
    EXPECT_EQ(count("MEDIA::process_transfer_rumours"), 0);
    EXPECT_EQ(count("shortlist update"), 1);
    EXPECT_EQ(count("shortlist rebuild"), 1);
}

TEST_F(DAY_ROAD, a_game_loaded_in_its_evening_does_not_run_the_evening_again)
{
    start_new_game();
    const DATE day = DATE::DATE_from_dmy(9, 7, 2001);
    game_state().today = day;
    game_state().time_of_day = 2;
    game_session().last_processed_date = day;
    game_session().last_processed_time_of_day = 2;
    calls().clear();
    run_day_pass(false);
    EXPECT_EQ(count("matches"), 1);
    EXPECT_EQ(count("notes"), 0);
    EXPECT_EQ(game_state().today, day.add_days(1));
}

int advance_notices = 0, changes = 0;
class NEWS_PROBE : public NEWS_DAY_CALLS {
public:
    void create_transfer_system_change_news(int flag) const override { (flag ? changes : advance_notices) += 1; }
};

TEST_F(DAY_ROAD, the_change_of_transfer_system_is_announced_25_days_ahead_and_takes_effect_after_its_date)
{
    const NEWS_PROBE probe;
    SCOPED_SERVICE<NEWS_DAY_CALLS> installed(&probe);
    GAME_SESSION& session = game_session();
    session.transfer_system_change_date = DATE::DATE_from_dmy(1, 7, 2001);  // 1 August
    advance_notices = changes = 0;
    for (DATE d = DATE::DATE_from_dmy(1, 5, 2001); d < DATE::DATE_from_dmy(1, 8, 2001); d = d.add_days(1)) {
        change_of_transfer_system(d);
        if (d == DATE::DATE_from_dmy(6, 6, 2001)) {
            EXPECT_EQ(advance_notices, 0);
        }
        if (d == DATE::DATE_from_dmy(7, 6, 2001)) {  // 7 July, 25 days ahead
            EXPECT_EQ(advance_notices, 1);
        }
        if (d == DATE::DATE_from_dmy(1, 7, 2001)) {
            EXPECT_EQ(session.transfer_system_changed, 0);
        }
        if (d == DATE::DATE_from_dmy(2, 7, 2001)) {
            EXPECT_EQ(session.transfer_system_changed, 1);
        }
    }
    EXPECT_EQ(advance_notices, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(session.transfer_rules_code, 5);
}

// A part of the day's matches that add two records to one history file (an injury a status ask ends, a ban a
// result serves), noting the file's size on disk after each.
class HISTORY_PROBE : public MATCH_DAY_CALLS {
public:
    explicit HISTORY_PROBE(FILE_LLIST& file) : file_(file) {}
    void play_matches(const DATE&, std::uint8_t, int) const override
    {
        const std::vector<unsigned char> record(static_cast<std::size_t>(file_.record_size()), 0x5A);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(file_.add_node(&first, &last, record.data()), 1);
            sizes.push_back(std::filesystem::file_size(file_.path()));
        }
    }
    FILE_LLIST& file_;
    mutable std::int32_t first = -1;
    mutable std::int32_t last = -1;
    mutable std::vector<std::uintmax_t> sizes;
};

TEST_F(DAY_ROAD, the_history_files_a_part_of_the_day_nobody_watches_adds_to_are_written_once_at_its_end)
{
    start_new_game();
    struct CASE {
        const char* file;
        FILE_LLIST& (*history)();
    };
    // A new game has an injury history file and no ban history yet: the first ban makes it.
    const CASE cases[] = {
        {"injuries", []() -> FILE_LLIST& { return get_injury().history(); }},
        {"bans", []() -> FILE_LLIST& { return get_discipline().history(); }},
    };
    for (const CASE& c : cases) {
        for (const int screens : {0, 1, 0}) {
            FILE_LLIST& file = c.history();
            const bool there = std::filesystem::exists(file.path());
            SCOPED_TRACE(std::string(c.file) + (screens ? ", watched" : ", nobody watching") + (there ? "" : ", no file yet"));
            const std::uintmax_t before = there ? std::filesystem::file_size(file.path()) : 0;
            const HISTORY_PROBE probe(file);
            SCOPED_SERVICE<MATCH_DAY_CALLS> installed(&probe);
            play_part_of_day(screens);
            const std::uintmax_t slot = static_cast<std::uintmax_t>(file.record_size()) + 4;
            ASSERT_EQ(probe.sizes.size(), 2u);
            // Unwatched, the additions wait in one batch to the end (with no file yet, the first makes it);
            // watched (a screen may save the game, which copies the file), each is written as it is made.
            const bool held = screens == 0;
            EXPECT_EQ(probe.sizes[0], held && there ? before : before + slot);
            EXPECT_EQ(probe.sizes[1], held ? probe.sizes[0] : before + 2 * slot);
            EXPECT_EQ(std::filesystem::file_size(file.path()), before + 2 * slot);
            const std::unique_ptr<BLOB_LIST> chain = file.get_nodes(probe.first, probe.last);
            ASSERT_NE(chain, nullptr);
            EXPECT_EQ(std::int32_t{chain->count}, 2);
        }
    }
}

// A market that adds two records to a history file in the step under test (its part of the day, or the morning
// shortlist step's end), noting the file's size on disk after each.
class MARKET_HISTORY_PROBE : public TRANSFER_DAY_CALLS {
public:
    MARKET_HISTORY_PROBE(FILE_LLIST& file, bool in_morning_step) : file_(file), morning_(in_morning_step) {}
    void process_time_of_day(const DATE&, std::uint8_t) const override
    {
        if (!morning_) add_two();
    }
    void end_shortlist_renewals() const override
    {
        if (morning_) add_two();
    }
    void add_two() const
    {
        const std::vector<unsigned char> record(static_cast<std::size_t>(file_.record_size()), 0x3C);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(file_.add_node(&first, &last, record.data()), 1);
            sizes.push_back(std::filesystem::file_size(file_.path()));
        }
        // A chain read in the middle sees both.
        const std::unique_ptr<BLOB_LIST> chain = file_.get_nodes(first, last);
        read_back = chain ? std::int32_t{chain->count} : -1;
    }
    FILE_LLIST& file_;
    bool morning_;
    mutable std::int32_t first = -1;
    mutable std::int32_t last = -1;
    mutable std::int32_t read_back = 0;
    mutable std::vector<std::uintmax_t> sizes;
};

// The market's and the contracts' part of the day (moves, loans and contracts' ends archive the players'
// statistics) and the morning shortlist step (its squad assessments end the day's injuries) show no screen:
// their history additions wait in one batch to the step's end, with or without a human at the screen.
TEST_F(DAY_ROAD, the_market_and_the_morning_steps_write_their_history_files_once_at_the_steps_end)
{
    start_new_game();
    struct CASE {
        const char* step;
        FILE_LLIST& (*history)();
        bool morning;
    };
    const CASE cases[] = {
        {"the market's part of the day, player statistics", []() -> FILE_LLIST& { return get_player_stats().history(); }, false},
        {"the morning shortlist step, injuries", []() -> FILE_LLIST& { return get_injury().history(); }, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.step);
        FILE_LLIST& file = c.history();
        ASSERT_TRUE(std::filesystem::exists(file.path()));
        const std::uintmax_t before = std::filesystem::file_size(file.path());
        const MARKET_HISTORY_PROBE probe(file, c.morning);
        SCOPED_SERVICE<TRANSFER_DAY_CALLS> installed(&probe);
        GAME_STATE& state = game_state();
        state.time_of_day = 0;
        if (c.morning) {
            day_road_state().computer_transfers_enabled = 1;
            new_morning();
        } else {
            game_session().last_processed_date = state.today.subtract_days(1);
            run_once_only_updates();
        }
        const std::uintmax_t slot = static_cast<std::uintmax_t>(file.record_size()) + 4;
        ASSERT_EQ(probe.sizes.size(), 2u);
        EXPECT_EQ(probe.sizes[0], before);
        EXPECT_EQ(probe.sizes[1], before);
        EXPECT_EQ(probe.read_back, 2);
        EXPECT_EQ(std::filesystem::file_size(c.history().path()), before + 2 * slot);
        const std::unique_ptr<BLOB_LIST> chain = c.history().get_nodes(probe.first, probe.last);
        ASSERT_NE(chain, nullptr);
        EXPECT_EQ(std::int32_t{chain->count}, 2);
    }
}

TEST_F(DAY_ROAD, the_worlds_regulations_never_come_and_a_date_set_for_the_process_brings_them)
{
    const NEWS_PROBE probe;
    SCOPED_SERVICE<NEWS_DAY_CALLS> installed(&probe);
    const DATE worlds = new_fifa_rules_date();
    reset_game_session();
    GAME_SESSION& session = game_session();
    EXPECT_EQ(session.transfer_system_change_enabled, 1);
    EXPECT_EQ(session.transfer_system_change_date, worlds);
    advance_notices = changes = 0;
    for (DATE d = DATE::DATE_from_dmy(1, 6, 2001); d < DATE::DATE_from_dmy(1, 6, 2002); d = d.add_days(1))
        change_of_transfer_system(d);
    EXPECT_EQ(advance_notices + changes, 0);
    EXPECT_EQ(session.transfer_system_changed, 0);

    struct CASE {
        const char* text;
        bool taken;
    };
    for (const CASE& c : {CASE{"31.12.2001", true}, CASE{"1.9.2001", true}, CASE{"29.2.2004", true}, CASE{"", false},
                          CASE{"31.9.2001", false}, CASE{"29.2.2001", false}, CASE{"1.13.2001", false},
                          CASE{"0.1.2001", false}, CASE{"1.9.2001x", false}, CASE{"1/9/2001", false},
                          CASE{"1.9.1899", false}}) {
        std::string error;
        EXPECT_EQ(set_transfer_system_change_date(c.text, error), c.taken) << c.text;
        EXPECT_EQ(error.empty(), c.taken) << c.text;
    }
    // The last date taken holds for the shell, the contracts' date and a session reset alike.
    std::string error;
    ASSERT_TRUE(set_transfer_system_change_date("1.9.2001", error));
    const DATE first_september = DATE::DATE_from_dmy(1, 8, 2001);
    EXPECT_EQ(new_fifa_rules_date(), first_september);
    reset_game_session();
    EXPECT_EQ(game_session().transfer_system_change_date, first_september);
    for (DATE d = DATE::DATE_from_dmy(1, 7, 2001); d < DATE::DATE_from_dmy(1, 9, 2001); d = d.add_days(1))
        change_of_transfer_system(d);
    EXPECT_EQ(advance_notices, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(new_fifa_rules_flag, 1);

    set_new_fifa_rules_date(worlds);
    reset_game_session();
}

// Standings of a competition of the given size, every club two places below its expectation.
std::int16_t standing_teams = 1;
class ONE_TEAM_STANDINGS : public STANDING_SERVICES, public COMPETITION_SERVICES {
public:
    bool get_club_standing(std::int32_t, std::int32_t, CLUB_STANDING* out) const override
    {
        *out = CLUB_STANDING{};
        out->games_played = 10;
        out->position = 3;
        out->outcome[0] = 1;
        out->outcome[1] = 1;
        out->outcome[2] = 2;
        out->team_count = standing_teams;
        return true;
    }
    bool comp_exists(std::int32_t) const override { return true; }
};

TEST_F(DAY_ROAD, reputation_drift_skips_competitions_of_fewer_than_two_teams)
{
    start_new_game();
    const ONE_TEAM_STANDINGS standings;
    SCOPED_SERVICE<STANDING_SERVICES> a(&standings);
    SCOPED_SERVICE<COMPETITION_SERVICES> b(&standings);
    CLUB* club = nullptr;
    for (CLUB& c : database_tables().clubs.counted())
        if (c.division >= 0 && c.nation == ENGLAND) {
            club = &c;
            break;
        }
    ASSERT_NE(club, nullptr);
    club->reputation = 5000;
    standing_teams = 1;
    reputation_drift();
    EXPECT_EQ(std::int32_t(club->reputation), 5000);
    // 20 teams, 10 games: c = 400 - 3000 / 38 = 322; 5000 x (1 + 2 / 6440) = 5001.55.
    standing_teams = 20;
    reputation_drift();
    EXPECT_EQ(std::int32_t(club->reputation), 5001);
}

TEST_F(DAY_ROAD, the_command_line_switches)
{
    std::int32_t seed = 0;
    EXPECT_TRUE(seed_switch_value("-seed 1234", seed));
    EXPECT_EQ(seed, 1234);
    EXPECT_FALSE(seed_switch_value("-seed -days 3", seed));
    EXPECT_EQ(load_switch_path("-load \"My Saves/Game One.sav\" -nonetwork"), "My Saves/Game One.sav");
    EXPECT_EQ(load_switch_path("-LOAD Saves/Cup.QST"), "Saves/Cup.QST");
    EXPECT_EQ(load_switch_path("-load notes.txt"), "");
    EXPECT_EQ(load_switch_path("-nonetwork"), "");
    EXPECT_EQ(days_switch_value("-seed 1 -days 400"), 400);
    EXPECT_EQ(days_switch_value("-days"), 0);
    // The unattended run's own switches.
    // Each "-saveday" its day and path, in the order given.
    const UNATTENDED_RUN run = unattended_run_switches(
        "-seed 1 -days 60 -check -saveday 23 \"a b/day.sav\" -finalsave end.sav -saveday 5 early.sav");
    EXPECT_EQ(run.days, 60);
    EXPECT_TRUE(run.check);
    ASSERT_EQ(run.day_saves.size(), 2u);
    EXPECT_EQ(run.day_saves[0].day, 23);
    EXPECT_EQ(run.day_saves[0].path, "a b/day.sav");
    EXPECT_EQ(run.day_saves[1].day, 5);
    EXPECT_EQ(run.day_saves[1].path, "early.sav");
    EXPECT_EQ(run.final_save_path, "end.sav");
    const UNATTENDED_RUN plain = unattended_run_switches("-days 5 -saveday 3");
    EXPECT_FALSE(plain.check);
    EXPECT_TRUE(plain.day_saves.empty());  // a save day without a path saves nothing
    EXPECT_EQ(plain.final_save_path, "");
}

TEST_F(DAY_ROAD, switches_an_unattended_run_cannot_carry_out_are_refused_before_anything_is_loaded)
{
    const std::string save = saves.file("good.sav"), other = saves.file("good.bak"), folder = saves.file("folder.sav");
    write_file(save, {1});
    write_file(other, {1});
    std::filesystem::create_directories(folder);
    struct CASE {
        std::string line;
        const char* refusal;  // a word of the refusal; null: accepted
    };
    const CASE cases[] = {
        {"-seed 3", nullptr},  // no unattended run: nothing to check
        {"-load " + other, nullptr},
        {"-days 0", nullptr},
        {"-days 30000 -saveday 30000 a.sav -finalsave b.sav -load " + save, nullptr},
        {"-days -1", "-days"},
        {"-days abc", "-days"},
        {"-days 1000000", "30000"},
        {"-days 30001", "30000"},
        {"-days", "-days"},
        {"-days 1 -load " + other, ".sav"},
        {"-days 1 -load /dev/null", ".sav"},
        {"-days 1 -load " + folder, "not a file"},
        {"-days 1 -load " + saves.file("missing.sav"), "no such file"},
        {"-days 2 -saveday 5 a.sav", "from 1 to the run's 2 days"},
        {"-days 2 -saveday 0 a.sav", "-saveday"},
        {"-days 2 -saveday 1", "needs a path"},
        {"-days 9 -saveday 2 a.sav -saveday 8 b.sav", nullptr},
        {"-days 9 -saveday 2 a.sav -saveday 12 b.sav", "from 1 to the run's 9 days, not \"12\""},
        {"-days 9 -saveday 2 a.sav -saveday 3", "-saveday 3 needs a path"},
        {"-days 2 -finalsave", "-finalsave needs a path"},
    };
    for (const CASE& c : cases) {
        const std::string problem = unattended_switch_problem(c.line.c_str());
        if (!c.refusal) EXPECT_EQ(problem, "") << c.line;
        else EXPECT_NE(problem.find(c.refusal), std::string::npos) << c.line << ": " << problem;
    }
    EXPECT_TRUE(unattended_switch_given("-seed 2 -days 0"));
    EXPECT_FALSE(unattended_switch_given("-seed 2"));
    EXPECT_FALSE(unattended_switch_given("-days abc"));
}

TEST_F(DAY_ROAD, a_quoted_load_path_with_blanks_is_loaded_once)
{
    start_new_game();
    std::filesystem::create_directories(saves.path() / "My Saves");
    const std::string path = (saves.path() / "My Saves" / "Game One.sav").string();
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1);
    const DATE saved_on = game_state().today;
    clean_up_game(0);
    set_start_menu_command_line(("-load \"" + path + "\"").c_str());
    // The game has no human manager yet: the Manager Status screen opens with "Enter Name" over it.
    EXPECT_EQ(start_menu_event(-1), -4);
    EXPECT_EQ(game_state().today, saved_on);
    EXPECT_EQ(setup_state().game_restored, 1);
    EXPECT_EQ(screen_manager().player(0).current->draw, draw_enter_name);
    EXPECT_EQ(start_menu_event(-1), 0);  // "-load" acts once
    set_start_menu_command_line(nullptr);
    screen_manager().reset();
}

}  // namespace

namespace {

// A club whose position code is nine below its expected outcome code after ten games, with the given stat type 6 counter.
std::int32_t unrest_stat6 = 0;
class SLIDING_STANDINGS : public STANDING_SERVICES, public COMPETITION_SERVICES {
public:
    bool get_club_standing(std::int32_t, std::int32_t, CLUB_STANDING* out) const override
    {
        *out = CLUB_STANDING{};
        out->games_played = 10;
        out->position = 1;
        out->outcome[0] = 10;
        out->outcome[1] = 1;
        out->outcome[2] = 2;
        out->team_count = 20;
        out->stat6 = unrest_stat6;
        out->stat7 = 3;
        return true;
    }
    bool comp_exists(std::int32_t) const override { return true; }
};

TEST_F(DAY_ROAD, weekly_unrest_gives_a_sliding_club_its_shift_and_the_ambitious_player_his_grievance)
{
    start_new_game();
    const SLIDING_STANDINGS standings;
    SCOPED_SERVICE<STANDING_SERVICES> a(&standings);
    SCOPED_SERVICE<COMPETITION_SERVICES> b(&standings);
    DATABASE_TABLES& t = database_tables();
    const DATE today = game_state().today;
    CLUB* club = nullptr;
    STAFF* player = nullptr;
    STAFF_CONTRACT* contract = nullptr;
    for (CLUB& c : t.clubs.counted()) {
        if (c.nation != ENGLAND || c.division < 0 || !t.staff.get(c.manager)) continue;
        for (int slot = 0; slot < 50 && !player; ++slot) {
            STAFF* person = t.staff.get(c.squad[slot]);
            STAFF_CONTRACT* held = person && t.players.get(person->player) ? running_contract_manager()->get_contract(person->id) : nullptr;
            if (held && held->club == c.id && t.staff.get(c.manager) != person) {
                player = person;
                contract = held;
            }
        }
        if (player) {
            club = &c;
            break;
        }
    }
    ASSERT_NE(club, nullptr);
    // Only this club takes part: every other one loses its nation for the pass.
    for (CLUB& c : t.clubs.counted())
        if (&c != club) c.nation = -1;
    t.staff.get(club->manager)->club_joined = today.subtract_days(200);
    player->club_joined = today.subtract_days(60);
    player->personal_89[0] = 5;  // P4
    player->personal_87 = 15;    // P2
    contract->grievances = 0;
    contract->upset_flags = 0;
    contract->set_squad_status(2);
    MANAGER_CONFIDENCE* confidence = running_manager_manager()->get_confidence(club);
    ASSERT_NE(confidence, nullptr);
    confidence->confidence[0] = 3;

    unrest_stat6 = 0;
    weekly_squad_unrest();
    EXPECT_NE(contract->grievances & 0x10000000, 0);
    EXPECT_EQ(std::int32_t(confidence->confidence[0]), 1);  // 3 - 5 kept at 1
    const CLUB_RUNTIME runtime = game_state().club_runtime[static_cast<std::size_t>(club->id)];
    EXPECT_EQ(std::int32_t(runtime.league_shift), -9);  // trunc(22 / 20 x (1 - 10))
    const std::int32_t unsettled_before = runtime.unsettled_count;  // he was counted before his grievance came

    unrest_stat6 = 3;  // a stat type 6 counter above 2 takes the grievance away again
    weekly_squad_unrest();
    EXPECT_EQ(contract->grievances & 0x10000000, 0);
    // He (and every team mate the slide upset) had the grievance when the squad was counted.
    EXPECT_GT(std::int32_t(game_state().club_runtime[static_cast<std::size_t>(club->id)].unsettled_count),
              unsettled_before);
}

}  // namespace
