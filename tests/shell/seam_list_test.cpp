// The seam list against the interfaces of code/services/ and against a running game: every interface has one
// line, none has two, an installed seam names a file that exists; a new, a loaded and an every-nation game
// install exactly the seams the list marks installed.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "code/comp/comp_services.h"
#include "code/services/awards.h"
#include "code/services/backgrounds.h"
#include "code/services/calendar_calls.h"
#include "code/services/club_history_queries.h"
#include "code/services/club_records.h"
#include "code/services/comp_team_stats.h"
#include "code/services/comp_screens.h"
#include "code/services/competitions.h"
#include "code/services/continental_places.h"
#include "code/services/contract_clauses.h"
#include "code/services/contract_lookups.h"
#include "code/services/contract_screens.h"
#include "code/services/person_screens.h"
#include "code/services/contracts.h"
#include "code/services/match_screens.h"
#include "code/services/discipline.h"
#include "code/services/discipline_calls.h"
#include "code/services/fa_hearings.h"
#include "code/services/dressing_room.h"
#include "code/services/finance.h"
#include "code/services/finance_calls.h"
#include "code/services/fixtures.h"
#include "code/services/friendly_news.h"
#include "code/services/game_options.h"
#include "code/services/hall_of_fame.h"
#include "code/services/human_managers.h"
#include "code/services/manager_decisions.h"
#include "code/services/manager_jobs.h"
#include "code/services/manager_pressure.h"
#include "code/services/manager_tenure.h"
#include "code/services/managers.h"
#include "code/services/match_events.h"
#include "code/services/match_results.h"
#include "code/services/match_stats_block.h"
#include "code/services/match_watchers.h"
#include "code/services/matchday.h"
#include "code/services/matches.h"
#include "code/services/media.h"
#include "code/services/menubar_calls.h"
#include "code/services/menubar_queries.h"
#include "code/services/national_teams.h"
#include "code/services/network.h"
#include "code/services/news.h"
#include "code/services/news_decisions.h"
#include "code/services/news_responses.h"
#include "code/services/news_store.h"
#include "code/services/page_frame.h"
#include "code/services/people.h"
#include "code/services/player_reactions.h"
#include "code/services/player_stories.h"
#include "code/services/press_board.h"
#include "code/services/press_rumours.h"
#include "code/services/progress_line.h"
#include "code/services/rating_inputs.h"
#include "code/services/records_history.h"
#include "code/services/regen_world.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"
#include "code/services/ruling_bodies.h"
#include "code/services/saved_game.h"
#include "code/services/scouting.h"
#include "code/services/screen_openers.h"
#include "code/services/seam_list.h"
#include "code/services/season_ends.h"
#include "code/services/seeding.h"
#include "code/services/shell_screens.h"
#include "code/services/squad_contracts.h"
#include "code/services/squad_status.h"
#include "code/services/stories.h"
#include "code/services/tactics.h"
#include "code/services/transfers.h"
#include "code/services/training_screens.h"
#include "code/services/transfer_screens.h"
#include "code/services/transfer_status_screens.h"
#include "code/database/names/index_global_names.h"
#include "code/shell/game_config.h"
#include "code/shell/saved_game.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

struct SEAM_LINE {
    std::string name;
    std::string header;
    std::string state;
    std::string who;
};

#define SEAM_TEXT(name, header, state, who) SEAM_LINE{#name, #header, #state, who},
const std::vector<SEAM_LINE> seam_lines = {TACTIVO_SEAMS(SEAM_TEXT)};
#undef SEAM_TEXT

// Whether each seam's slot holds an object now.
std::map<std::string, bool> installed_now()
{
    std::map<std::string, bool> found;
#define SEAM_FOUND(name, header, state, who) found[#name] = find_service<name>() != nullptr;
    TACTIVO_SEAMS(SEAM_FOUND)
#undef SEAM_FOUND
    return found;
}

// The interfaces a header declares: each class or struct with a virtual function or a member of a
// function-pointer type (a table of calls).
std::vector<std::string> interfaces_of(const std::string& text)
{
    std::set<std::string> pointer_types;
    const std::regex alias(R"(using\s+([A-Z_0-9]+)\s*=[^;]*\(\s*\*\s*\))");
    for (std::sregex_iterator i(text.begin(), text.end(), alias), end; i != end; ++i) pointer_types.insert((*i)[1]);
    std::vector<std::string> names;
    // The type's head by a pattern, its body (up to the first "\n};") by a plain search: a lazy pattern over
    // a whole header recurses once a character and runs out of stack in an instrumented build.
    const std::regex head(R"((?:^|\n)(?:class|struct)\s+([A-Z_0-9]+)\s*(?:final\s*)?\{)");
    for (auto from = text.cbegin();;) {
        std::smatch found;
        const auto flags = from == text.cbegin() ? std::regex_constants::match_default : std::regex_constants::match_prev_avail;
        if (!std::regex_search(from, text.cend(), found, head, flags)) break;
        const std::size_t open = static_cast<std::size_t>(found[0].second - text.cbegin());
        const std::size_t close = text.find("\n};", open);
        if (close == std::string::npos) break;
        const std::string body = text.substr(open, close - open);
        bool calls = body.find("virtual") != std::string::npos || body.find("(*") != std::string::npos;
        for (const std::string& alias_name : pointer_types)
            calls = calls || std::regex_search(body, std::regex("\\n\\s*" + alias_name + "\\s+\\w+"));
        if (calls) names.push_back(found[1]);
        from = text.cbegin() + static_cast<std::ptrdiff_t>(close + 3);
    }
    return names;
}

TEST(SEAM_LIST, names_every_interface_of_the_services_once_with_its_header_and_a_known_state)
{
    const std::filesystem::path root(TACTIVO_SOURCE_DIR);
    std::map<std::string, std::vector<std::string>> declared;  // interface -> headers
    for (const auto& entry : std::filesystem::directory_iterator(root / "code/services")) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        for (const std::string& name : interfaces_of(text.str()))
            declared[name].push_back(entry.path().stem().string());
    }
    ASSERT_GT(declared.size(), 100u);
    for (const auto& [name, headers] : declared)
        EXPECT_EQ(headers.size(), 1u) << name << " is declared in more than one header";

    std::set<std::string> listed;
    for (const SEAM_LINE& line : seam_lines) {
        EXPECT_TRUE(listed.insert(line.name).second) << line.name << " is listed twice";
        const auto found = declared.find(line.name);
        if (found == declared.end()) {
            ADD_FAILURE() << line.name << " is listed but no header of code/services declares it";
            continue;
        }
        EXPECT_EQ(line.header, found->second.front()) << line.name;
        EXPECT_TRUE(line.state == "installed" || line.state == "pending" || line.state == "passed") << line.name;
        EXPECT_FALSE(line.who.empty()) << line.name;
        if (line.state == "installed") {
            EXPECT_TRUE(std::filesystem::is_regular_file(root / line.who)) << line.name << ": " << line.who;
        }
    }
    for (const auto& [name, headers] : declared)
        EXPECT_TRUE(listed.count(name)) << name << " (" << headers.front() << ".h) has no line in the seam list";
}

// A started game holds an object in every slot the list marks installed and none in a pending one.
void expect_installed_as_listed(const char* game)
{
    SCOPED_TRACE(game);
    const std::map<std::string, bool> found = installed_now();
    for (const SEAM_LINE& line : seam_lines) {
        if (line.state == "installed") {
            EXPECT_TRUE(found.at(line.name)) << line.name << " is not installed (" << line.who << ")";
        } else if (line.state == "pending") {
            EXPECT_FALSE(found.at(line.name)) << line.name << " is installed but listed pending";
        }
    }
}

using SEAMS_IN_A_GAME = ENGLAND_GAME;

TEST_F(SEAMS_IN_A_GAME, a_new_and_a_loaded_england_game_install_the_listed_seams)
{
    start_new_game();
    expect_installed_as_listed("new England game");
    GAME_CONFIG config(GAME_CONFIG::DEFAULTS_ONLY{});
    set_game_config(&config);
    const std::string path = saves.file("seams.sav");
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1) << get_debug_text();
    clean_up_game(0);
    ASSERT_EQ(load_game_data(path.c_str()), 1) << get_debug_text();
    expect_installed_as_listed("loaded England game");
    set_game_config(nullptr);
}

// What the competitions answer through the newly installed seams at the start of an England game (June, between
// two seasons): a club's season break, its league's places and level.
TEST_F(SEAMS_IN_A_GAME, the_season_break_and_the_league_places_of_an_english_club_in_june)
{
    start_new_game();
    DATABASE_TABLES& t = database_tables();
    const CLUB* top = nullptr;
    for (const CLUB& club : t.clubs.counted())
        if (club.nation == ENGLAND && (!top || club.reputation > top->reputation)) top = &club;
    ASSERT_NE(top, nullptr);
    std::uint16_t since_end = 0, until_start = 0;
    ASSERT_TRUE(service<SEASON_BREAK_SERVICES>().get_season_break(*top, &since_end, &until_start));
    EXPECT_GT(since_end, 0);
    EXPECT_GT(until_start, 0);
    EXPECT_LT(since_end + until_start, 120);
    LEAGUE_PLACES places;
    ASSERT_TRUE(service<LEAGUE_TABLE_SERVICES>().get_league_places(top->division, places));
    EXPECT_GT(places.level, 0);
    EXPECT_GT(places.relegation, 0);
    EXPECT_TRUE(service<LEAGUE_SERVICES>().has_relegation_places(top->division));
    EXPECT_FALSE(service<LEAGUE_SERVICES>().has_promotion_places(top->division));
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

// The season breaks held for a stretch of the day answer every club as the game's answer does, by his club's
// nation: nations on a break and nations in season, asked again from what is held, with or without the days
// wanted. Held for one nation alone (or for the first club asked), a later nation's club gets the wrong answer.
TEST_F(SEAMS_IN_A_GAME, held_season_breaks_answer_each_nation_as_the_game_does)
{
    start_new_game();
    const auto* game = dynamic_cast<const SEASON_BREAK_ANSWERS*>(find_service<SEASON_BREAK_SERVICES>());
    ASSERT_NE(game, nullptr);
    const HELD_SEASON_BREAKS held(*game);
    DATABASE_TABLES& t = database_tables();
    std::set<std::int32_t> nations_seen;
    int on_break = 0, in_season = 0;
    for (int round = 0; round < 2; ++round) {
        for (const CLUB& club : t.clubs.counted()) {
            std::uint16_t since = 0, until = 0, held_since = 1, held_until = 1;
            const bool asked = game->get_season_break(club, &since, &until);
            ASSERT_EQ(held.get_season_break(club, &held_since, &held_until), asked) << "club " << club.id;
            if (asked) {
                EXPECT_EQ(held_since, since) << "club " << club.id;
                EXPECT_EQ(held_until, until) << "club " << club.id;
            } else {
                EXPECT_EQ(held_since, 1);
                EXPECT_EQ(held_until, 1);
            }
            EXPECT_EQ(held.get_season_break(club, nullptr, nullptr), asked);
            if (round == 0 && nations_seen.insert(std::int32_t{club.nation}).second) ++(asked ? on_break : in_season);
        }
    }
    EXPECT_GT(on_break, 0);
    EXPECT_GT(in_season, 0);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

// The seams filled last answer from the running game: the wage unit from the live configuration, the fines'
// board record as the set-up file's confidence leaves it, and the shortlists' wanted query of the retirements.
TEST_F(SEAMS_IN_A_GAME, the_last_filled_seams_answer_from_the_running_game)
{
    start_new_game();
    const GAME_OPTION_SERVICES& options = service<GAME_OPTION_SERVICES>();
    EXPECT_EQ(options.wage_display_unit(), wage_display_weekly);
    GAME_CONFIG config(GAME_CONFIG::DEFAULTS_ONLY{});
    set_game_config(&config);
    EXPECT_EQ(options.wage_display_unit(), wage_display_weekly);
    config.set_option(option::wages_monthly);
    EXPECT_EQ(options.wage_display_unit(), wage_display_monthly);
    config.set_option(option::wages_yearly);
    EXPECT_EQ(options.wage_display_unit(), wage_display_annual);
    set_game_config(nullptr);

    DATABASE_TABLES& t = database_tables();
    const CLUB* top = nullptr;
    for (const CLUB& club : t.clubs.counted())
        if (club.nation == ENGLAND && (!top || club.reputation > top->reputation)) top = &club;
    ASSERT_NE(top, nullptr);
    const REGEN_WORLD_CALLS& world = service<REGEN_WORLD_CALLS>();
    world.set_manager_confidence(*top, 1234);
    int board = 0;
    ASSERT_TRUE(service<FINE_BOARD_CALLS>().get_board_confidence(*top, board));
    EXPECT_EQ(board, 1234);

    const SHORTLIST_MANAGER* shortlists = get_transfer_manager()->shortlist_manager();
    ASSERT_NE(shortlists, nullptr);
    ASSERT_FALSE(shortlists->by_person().empty());
    const std::int32_t wanted = shortlists->by_person().front().person;
    const STAFF& person = *t.staff.get(wanted);
    EXPECT_TRUE(world.is_shortlisted(person));
    // At his retirement the computer clubs interested in him let him go and reassess.
    std::vector<SHORTLIST_PAIR> interested;
    shortlists->get_interested_clubs(wanted, &interested, 0, 3, 0);
    ASSERT_FALSE(interested.empty());
    world.remove_from_shortlists(person);
    for (const SHORTLIST_PAIR& pair : interested) {
        EXPECT_FALSE(shortlists->is_shortlisted(wanted, pair.club)) << +pair.club;
        const CLUB_PLAN& plan = shortlists->plans()[static_cast<std::size_t>(std::int32_t{pair.club})];
        EXPECT_EQ(plan.days_since_assessment, 100) << +pair.club;
        for (const SHORTLIST_ENTRY& place : plan.places) EXPECT_NE(+place.target, wanted) << +pair.club;
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(EVERY_NATION_GAME, a_game_of_every_nation_installs_the_listed_seams)
{
    expect_installed_as_listed("every nation");
}

}  // namespace
