// Spain set up without its third level: the new-game set-up enters the first division's placeholder under
// the third level's id, the game plays on with it, and a saved game brings it back (its own state file,
// entered again) so that the loaded game saves the same bytes; set up with its third level, the id belongs
// to the played third level.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "code/comp/comp_objects.h"
#include "code/comp/leagues/spain.h"
#include "code/database/names/index_global_names.h"
#include "code/shell/general_data.h"
#include "code/shell/invariants.h"
#include "code/shell/main_loop.h"
#include "code/shell/saved_game.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

std::vector<std::string> member_names(const std::string& archive)
{
    std::vector<std::string> names;
    const std::unique_ptr<ZIP_HEADER> header = read_zip_directory(archive.c_str());
    if (!header) return names;
    for (int i = 0; i < header->count; ++i) names.emplace_back(header->directory[i].name);
    return names;
}

std::vector<std::uint8_t> member(const std::string& archive, const std::string& name)
{
    std::vector<std::uint8_t> bytes;
    read_member_bytes(archive.c_str(), name.c_str(), 1u << 30, bytes);
    return bytes;
}

class SPANISH_GAME : public ENGLAND_GAME {
protected:
    // The game of the default world with Spain alone in the foreground, with the given selection flags.
    void start_spain(std::uint8_t flags)
    {
        ::setenv("ZEV_TACTICS", TACTIVO_GAME_DATA, 1);
        ASSERT_EQ(load_database_from_folder(TACTIVO_GAME_DATA), 1) << get_debug_text();
        GAME_SESSION& session = game_session();
        session.leagues_selected = session.foreground_leagues_selected = 1;
        for (NATION& nation : database_tables().nations.counted())
            nation.selection_flags = nation.id == SPAIN ? flags : 0;
        session.default_nation = SPAIN;
        game_state().today = database_start_date();
        seed_random_numbers(4321);
        ASSERT_EQ(initialise_game_data(), 1) << get_debug_text();
    }
    void TearDown() override { ::unsetenv("ZEV_TACTICS"); }

    static SPA_FIRST* spain() { return dynamic_cast<SPA_FIRST*>(get_comp_object(SPANISH_FIRST_DIVISION)); }
    static std::vector<std::pair<std::int32_t, int>> placeholder_rows()
    {
        std::vector<std::pair<std::int32_t, int>> rows;
        if (const auto* lower = dynamic_cast<const SPA_LOWER*>(get_comp_object(SPANISH_SECOND_DIVISION_B)))
            for (const LEAGUE_TABLE_ROW& row : lower->table.rows) rows.emplace_back(+row.team, +row.overall.played);
        return rows;
    }
};

TEST_F(SPANISH_GAME, without_its_third_level_the_placeholder_is_entered_played_saved_and_loaded)
{
    start_spain(2);
    ASSERT_NE(spain(), nullptr);
    ASSERT_NE(spain()->lower_league, nullptr);
    EXPECT_EQ(get_comp_object(SPANISH_SECOND_DIVISION_B), spain()->lower_league.get());
    EXPECT_EQ(comp_objects()[static_cast<std::size_t>(SPANISH_SECOND_DIVISION_B)], spain()->lower_league.get());
    // Into its season: its rounds are played, and the game keeps every rule.
    day_road_state().next_stop_date = game_state().today;
    int played = 0;
    {
        // The checker watches this game's finances: it goes before the load replaces them.
        INVARIANT_CHECKER checker;
        for (int day = 0; day < 150 && played == 0; ++day) {
            run_game_days(1);
            const std::vector<std::string> found = checker.check();
            ASSERT_TRUE(found.empty()) << found.front();
            for (const auto& [team, games] : placeholder_rows()) played += games;
        }
    }
    ASSERT_GT(played, 0);
    const std::vector<std::pair<std::int32_t, int>> rows = placeholder_rows();
    ASSERT_EQ(rows.size(), 22u);

    const std::string first = saves.file("first.sav"), second = saves.file("second.sav");
    ASSERT_EQ(save_game_data(first.c_str(), 22), 1) << get_debug_text();
    clean_up_game(0);
    ASSERT_EQ(load_game_data(first.c_str()), 1) << get_debug_text();
    ASSERT_NE(spain(), nullptr);
    ASSERT_NE(spain()->lower_league, nullptr);
    EXPECT_EQ(get_comp_object(SPANISH_SECOND_DIVISION_B), spain()->lower_league.get());
    EXPECT_EQ(placeholder_rows(), rows);
    ASSERT_EQ(save_game_data(second.c_str(), 22), 1) << get_debug_text();
    const std::vector<std::string> names = member_names(first);
    ASSERT_EQ(member_names(second), names);
    for (const std::string& name : names) EXPECT_EQ(member(first, name), member(second, name)) << name;
    EXPECT_EQ(reports.boxes().size(), 0u) << get_debug_text();
}

TEST_F(SPANISH_GAME, with_its_third_level_the_id_belongs_to_the_played_third_level)
{
    start_spain(2 + 4);
    ASSERT_NE(spain(), nullptr);
    EXPECT_EQ(spain()->lower_league, nullptr);
    EXPECT_NE(dynamic_cast<SPA_SECOND_B*>(get_comp_object(SPANISH_SECOND_DIVISION_B)), nullptr);
    EXPECT_EQ(reports.boxes().size(), 0u) << get_debug_text();
}

}  // namespace
