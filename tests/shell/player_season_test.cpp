// The daily player update over the England game: a season's invariants, and a game saved and loaded that
// develops its players exactly as the uninterrupted one.
#include <algorithm>
#include <memory>

#include "code/contract/contract_manager.h"
#include "code/shell/game_config.h"
#include "code/shell/game_members.h"
#include "code/shell/general_data.h"
#include "code/shell/player_update.h"
#include "code/shell/saved_game.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

std::vector<std::uint8_t> member(const std::string& archive, const std::string& name)
{
    std::vector<std::uint8_t> bytes;
    read_member_bytes(archive.c_str(), name.c_str(), 1u << 30, bytes);
    return bytes;
}

// The names come in directory order, and the reload test compares the two lists directly, so the
// order of members counts as well as their presence. An archive whose directory can't be read
// gives an empty list.
std::vector<std::string> member_names(const std::string& archive)
{
    std::vector<std::string> names;
    const std::unique_ptr<ZIP_HEADER> header = read_zip_directory(archive.c_str());
    if (!header) return names;
    for (int i = 0; i < header->count; ++i) names.emplace_back(header->directory[i].name);
    return names;
}

// Each evening is updated under its own date and only then does the date move on, so after n
// evenings the game stands n days later with that last day not yet updated.
void run_evenings(int days)
{
    for (int d = 0; d < days; ++d) {
        update_players_daily();
        game_state().today = game_state().today.add_days(1);
    }
}

using PLAYER_SEASON = ENGLAND_GAME;

// The sorted abilities taken before the first evening are the yardstick for the whole run. The 53
// weeks make 371 evenings, more than a full year, and the checks come after every seventh one, so
// a broken bound is reported with its week.
TEST_F(PLAYER_SEASON, a_season_keeps_mood_ability_and_the_spread_of_abilities_in_bounds)
{
    start_new_game();
    const std::vector<std::int16_t> kept = game_ability_distribution().sorted();
    DATABASE_TABLES& t = database_tables();
    std::vector<std::int16_t> first;
    for (const PLAYER& player : t.players.counted()) first.push_back(static_cast<std::int16_t>(player.current_ability));
    CONTRACT_MANAGER& contracts = *running_contract_manager();
    for (int week = 0; week < 53; ++week) {
        run_evenings(7);
        std::vector<std::int16_t> now;
        for (const PLAYER& player : t.players.counted()) {
            const std::int16_t ability = player.current_ability, potential = player.potential_ability;
            // Only a potential above 0 is a ceiling; a player with 0 or a negative figure there is
            // left out of this check.
            if (potential > 0) { ASSERT_LE(ability, potential) << "week " << week; }
            now.push_back(ability);
        }
        std::sort(now.begin(), now.end());
        // The comparison below goes rank by rank, so both lists must hold the same number of
        // players before kept[i] may be read.
        ASSERT_EQ(now.size(), kept.size());
        // Redistribution gives the kept values back; only a cap at potential can lower one.
        for (std::size_t i = 0; i < now.size(); ++i) ASSERT_LE(now[i], kept[i]) << "week " << week << " rank " << i;
        for (std::int32_t i = 0; i < contracts.table_count(); ++i) {
            const STAFF_CONTRACT* k = contracts.slot(i);
            // The table can have empty slots and contracts with no person; neither has a mood to
            // check.
            if (!k || k->person < 0) continue;
            const int mood = k->contentment;
            ASSERT_GE(mood, -100);
            ASSERT_LE(mood, 100);
        }
    }
    std::size_t moved = 0;
    for (std::size_t i = 0; i < first.size(); ++i) moved += t.players.records[i].current_ability != first[i] ? 1 : 0;
    EXPECT_GT(moved, first.size() / 4) << "the players develop and are reordered";
    EXPECT_EQ(reports.boxes().size(), 0u) << get_debug_text();
}

TEST_F(PLAYER_SEASON, a_game_saved_before_a_development_day_and_loaded_develops_as_the_uninterrupted_one)
{
    start_new_game();
    GAME_CONFIG config(GAME_CONFIG::DEFAULTS_ONLY{});
    set_game_config(&config);
    run_evenings(20);  // the kept distribution exists from the first development day
    const std::string saved = saves.file("evening.sav"), straight = saves.file("straight.sav"), resumed = saves.file("resumed.sav");
    ASSERT_EQ(save_game_data(saved.c_str(), 22), 1) << get_debug_text();
    run_evenings(7);
    ASSERT_EQ(save_game_data(straight.c_str(), 22), 1);

    // The running game is torn down before the load, so the second week starts from what the
    // archive holds and not from the week just played.
    clean_up_game(0);
    ASSERT_EQ(load_game_data(saved.c_str()), 1) << get_debug_text();
    run_evenings(7);
    ASSERT_EQ(save_game_data(resumed.c_str(), 22), 1);
    const std::vector<std::string> names = member_names(straight);
    ASSERT_EQ(member_names(resumed), names);
    EXPECT_NE(std::find(names.begin(), names.end(), ability_distribution_member), names.end());
    for (const std::string& name : names) EXPECT_EQ(member(straight, name), member(resumed, name)) << name;
    // Guards against an empty success: two saves would also match if the seven evenings changed
    // nobody.
    EXPECT_NE(member(saved, "player.dat"), member(straight, "player.dat")) << "the week developed players";
    EXPECT_EQ(reports.boxes().size(), 0u) << get_debug_text();
    set_game_config(nullptr);
}

}  // namespace
