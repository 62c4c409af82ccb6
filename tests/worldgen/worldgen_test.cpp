// The generated default world: it loads cleanly, finds every named record, is the same for the same seed,
// saves and loads back unchanged, and its strong clubs are stronger than its small ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "base/langlib.h"
#include "base/report.h"
#include "code/database/database_load.h"
#include "code/database/database_save.h"
#include "code/database/database_tables.h"
#include "code/database/db_files.h"
#include "code/database/game_services.h"
#include "code/database/game_state.h"
#include "code/database/index_globals.h"
#include "code/database/jobs.h"
#include "code/database/name_files.h"
#include "code/database/names_seam.h"
#include "code/database/table_kinds.h"
#include "tests/support/recording_reports.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_output.h"
#include "tools/worldgen/world_sources.h"

namespace {

using test_support::RECORDING_REPORTS;
using test_support::TEMP_FOLDER;

constexpr std::uint64_t test_seed = 77;

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sources, read once for the whole test binary, and a world generated from them.
struct GENERATED_WORLD {
    world::WORLD_SOURCES sources;
    std::string weather;
    TEMP_FOLDER folder;
    std::vector<world::WRITTEN_TABLE> written;
};

GENERATED_WORLD* generated = nullptr;

bool generate(const world::WORLD_SOURCES& sources, const std::string& weather, std::uint64_t seed,
              const std::string& folder, std::vector<world::WRITTEN_TABLE>& written)
{
    DATABASE_TABLES tables;
    std::vector<std::string> errors;
    std::string error;
    return world::build_world_tables(sources, seed, tables, errors) &&
           world::write_world_folder(tables, weather, folder, written, error);
}

// ZEV_TEMP in a scratch folder and clean game values while alive; the index globals are built for real.
class GAME_ENVIRONMENT {
public:
    GAME_ENVIRONMENT()
    {
        ::setenv("ZEV_TEMP", temp_.path().string().c_str(), 1);
        reset_game_state();
        reset_game_services();
        reset_names_seam();
        game_state().game_start_date = DATE::DATE_from_dmy(1, 6, 2001, -1);
    }
    ~GAME_ENVIRONMENT()
    {
        database_tables().reset();
        reset_index_globals();
        reset_game_state();
        reset_game_services();
        reset_names_seam();
        ::unsetenv("ZEV_TEMP");
    }

private:
    TEMP_FOLDER temp_;
};

class WORLDGEN_TEST : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        generated = new GENERATED_WORLD;
        std::vector<std::string> errors;
        const std::filesystem::path data = TACTIVO_DATA_DIR;
        ASSERT_TRUE(world::load_world_sources(data, generated->sources, errors)) << errors.front();
        std::ifstream weather(data / "world" / "weather.cfg", std::ios::binary);
        generated->weather.assign(std::istreambuf_iterator<char>(weather), std::istreambuf_iterator<char>());
        ASSERT_TRUE(generate(generated->sources, generated->weather, test_seed, folder(), generated->written));
    }
    static void TearDownTestSuite()
    {
        delete generated;
        generated = nullptr;
    }
    static std::string folder() { return generated->folder.path().string(); }

    RECORDING_REPORTS reports;
    GAME_ENVIRONMENT environment;
};

TEST_F(WORLDGEN_TEST, the_world_loads_without_a_report_and_finds_every_named_record)
{
    ASSERT_EQ(load_database_from_folder(folder().c_str()), 1) << get_debug_text();
    EXPECT_EQ(reports.error_count(), 0u);
    const DATABASE_TABLES& t = database_tables();
    EXPECT_EQ(t.nations.count, 209);
    EXPECT_EQ(t.nation_club_count, 2 * t.nations.count);
    for (INDEX_FAMILY family : {INDEX_FAMILY::colour, INDEX_FAMILY::continent, INDEX_FAMILY::nation, INDEX_FAMILY::comp,
                                INDEX_FAMILY::award, INDEX_FAMILY::club})
        for (const INDEX_ENTRY& entry : index_entries(family))
            if (entry.global && entry.names[0]) {
                EXPECT_GE(*entry.global, 0) << entry.report_name;
            }

    // The national sides follow the clubs: nation k's senior side and second side carry its name.
    const std::int32_t clubs = t.clubs.count - t.nation_club_count;
    for (std::int32_t k = 0; k < t.nations.count; ++k) {
        const NATION& nation = t.nations.records[static_cast<std::size_t>(k)];
        for (std::int32_t side : {clubs + k, clubs + t.nations.count + k}) {
            const CLUB& record = t.clubs.records[static_cast<std::size_t>(side)];
            EXPECT_EQ(+record.nation, k);
            EXPECT_STREQ(record.name, nation.name);
        }
        // Every nation of the present world has its manager; the stronger ones enough players to take part.
        if (nation.player_count == 0) continue;
        const STAFF* manager = t.staff.get(t.clubs.records[static_cast<std::size_t>(clubs + k)].manager);
        ASSERT_NE(manager, nullptr) << nation.name;
        EXPECT_EQ(+manager->national_job, job_manager);
        if (nation.reputation >= 6) {
            EXPECT_GT(nation.player_count, 150) << nation.name;
        }
    }

    // The name file and the language file are the ones the game reads.
    NAME_FILE names;
    std::string error;
    ASSERT_EQ(read_name_file((generated->folder.path() / "eng.lng").string().c_str(), names, error), 1) << error;
    EXPECT_TRUE(names.complete);
    EXPECT_EQ(names.counts[static_cast<std::size_t>(NAME_BLOCK::clubs)], t.clubs.count);
    EXPECT_EQ(names.counts[static_cast<std::size_t>(NAME_BLOCK::cities)], t.cities.count);
    ASSERT_EQ(setup_language((generated->folder.path() / "language.ldb").string().c_str()), 1) << get_language_error();
    EXPECT_EQ(is_language_available(LANGUAGE_ENGLISH), 1);
    free_language();
    EXPECT_EQ(file_bytes(generated->folder.path() / "game.cfg").size(), 535u);
}

TEST_F(WORLDGEN_TEST, every_club_has_a_squad_and_staff_and_every_person_a_nation_and_preferences)
{
    ASSERT_EQ(load_database_from_folder(folder().c_str()), 1) << get_debug_text();
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t clubs = t.clubs.count - t.nation_club_count;
    for (std::int32_t c = 0; c < clubs; ++c) {
        const CLUB& club = t.clubs.records[static_cast<std::size_t>(c)];
        int players = 0;
        for (RECORD_LINK id : club.squad)
            if (const STAFF* person = t.staff.get(id)) {
                ++players;
                EXPECT_EQ(+person->club, c);
                EXPECT_NE(t.players.get(person->player), nullptr);
            }
        EXPECT_GE(players, 20) << club.name;
        EXPECT_LE(players, 35) << club.name;
        EXPECT_NE(t.staff.get(club.manager), nullptr) << club.name;
        EXPECT_NE(t.staff.get(club.chairman), nullptr) << club.name;
        EXPECT_NE(t.staff.get(club.physios[0]), nullptr) << club.name;
        EXPECT_NE(t.staff.get(club.scouts[0]), nullptr) << club.name;
        EXPECT_NE(t.staff.get(club.coaches[0]), nullptr) << club.name;
    }
    const DATE season_start = DATE::DATE_from_dmy(1, 6, 2001, -1);
    for (std::int32_t i = 0; i < t.staff.count - human_slot_total - fresh_person_count; ++i) {
        const STAFF& person = t.staff.records[static_cast<std::size_t>(i)];
        ASSERT_NE(t.nations.get(person.nation), nullptr) << i;
        ASSERT_NE(t.preferences.get(person.preferences), nullptr) << i;
        ASSERT_GE(person.first_name, 0) << i;
        ASSERT_GE(person.second_name, 0) << i;
        if (person.club != no_link) {
            EXPECT_TRUE(season_start < DATE(person.contract_end)) << i;
            EXPECT_GE(DATE(person.contract_end).year, 2002) << i;
            EXPECT_LE(DATE(person.club_joined).year, 2001) << i;
        }
    }
    std::set<std::int32_t> refereeing;
    for (const OFFICIAL& official : t.officials.counted()) refereeing.insert(official.nation);
    EXPECT_EQ(static_cast<std::int32_t>(refereeing.size()), t.nations.count);
}

TEST_F(WORLDGEN_TEST, the_same_seed_gives_the_same_files_and_another_seed_other_people)
{
    TEMP_FOLDER again, other;
    std::vector<world::WRITTEN_TABLE> written;
    ASSERT_TRUE(generate(generated->sources, generated->weather, test_seed, again.path().string(), written));
    ASSERT_TRUE(generate(generated->sources, generated->weather, test_seed + 1, other.path().string(), written));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(generated->folder.path())) {
        const auto name = entry.path().filename();
        EXPECT_EQ(file_bytes(entry.path()), file_bytes(again.path() / name)) << name;
        ++files;
    }
    EXPECT_EQ(files, 22 + 6);
    EXPECT_NE(file_bytes(generated->folder.path() / "player.dat"), file_bytes(other.path() / "player.dat"));
    EXPECT_EQ(file_bytes(generated->folder.path() / "club.dat").size(), file_bytes(other.path() / "club.dat").size());
}

TEST_F(WORLDGEN_TEST, the_loaded_world_saves_and_loads_back_unchanged)
{
    TEMP_FOLDER first, second;
    ASSERT_EQ(load_database_from_folder(folder().c_str()), 1) << get_debug_text();
    ASSERT_EQ(save_database(first.path().string().c_str(), 0, 0, 3), 1);
    ASSERT_EQ(load_database_from_folder(first.path().string().c_str()), 1);
    ASSERT_EQ(save_database(second.path().string().c_str(), 0, 0, 3), 1);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(first.path())) {
        EXPECT_EQ(file_bytes(entry.path()), file_bytes(second.path() / entry.path().filename())) << entry.path().filename();
        ++files;
    }
    EXPECT_GE(files, 15);
    EXPECT_EQ(reports.error_count(), 0u);
}

// The mean current ability of a club's first eleven (the first eleven squad slots).
double first_eleven_ability(const DATABASE_TABLES& t, const CLUB& club)
{
    int total = 0, count = 0;
    for (int k = 0; k < 11; ++k)
        if (const STAFF* person = t.staff.get(club.squad[k]))
            if (const PLAYER* player = t.players.get(person->player)) {
                total += player->current_ability;
                ++count;
            }
    return count ? static_cast<double>(total) / count : 0;
}

TEST_F(WORLDGEN_TEST, the_best_top_division_club_of_every_league_nation_outplays_its_bottom_division)
{
    ASSERT_EQ(load_database_from_folder(folder().c_str()), 1) << get_debug_text();
    const DATABASE_TABLES& t = database_tables();
    // Levels of the divisions, by competition name.
    std::map<std::string, int> levels;
    std::set<std::string> league_nations;
    for (const world::COMPETITION_SOURCE& comp : generated->sources.competitions) {
        levels[comp.name] = comp.level;
        if (comp.level == 1) league_nations.insert(comp.nation);
    }
    ASSERT_EQ(league_nations.size(), 27u);
    for (const std::string& nation : league_nations) {
        const CLUB* best_top = nullptr;
        const CLUB* best_bottom = nullptr;
        int bottom_level = 1;
        for (std::int32_t c = 0; c < t.clubs.count - t.nation_club_count; ++c) {
            const world::CLUB_SOURCE& source = generated->sources.clubs[static_cast<std::size_t>(c)];
            if (source.nation != nation || source.division.empty()) continue;
            const CLUB& club = t.clubs.records[static_cast<std::size_t>(c)];
            const int level = levels[source.division];
            if (level == 1 && (!best_top || club.reputation > best_top->reputation)) best_top = &club;
            if (level > bottom_level || (level == bottom_level && level > 1 && club.reputation > best_bottom->reputation)) {
                bottom_level = level;
                best_bottom = &club;
            }
        }
        ASSERT_NE(best_top, nullptr) << nation;
        if (!best_bottom) continue;  // a nation of one division
        EXPECT_GT(first_eleven_ability(t, *best_top), first_eleven_ability(t, *best_bottom) + 10)
            << nation << ": " << best_top->name << " against " << best_bottom->name;
    }
}

}  // namespace
