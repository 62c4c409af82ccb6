// The generated default world: it loads cleanly, finds every named record, is the same for the same seed,
// saves and loads back unchanged, and its strong clubs are stronger than its small ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/langlib.h"
#include "base/random.h"
#include "base/zip_file.h"
#include "base/report.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_save.h"
#include "code/database/records/club_squad.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/db_files.h"
#include "code/services/service_slot.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/names/name_files.h"
#include "code/database/names/names_seam.h"
#include "code/database/names/nationality.h"
#include "code/database/names/index_global_names.h"
#include "code/database/new_game/player_initialisation.h"
#include "code/database/new_game/reduction.h"
#include "code/database/records/table_kinds.h"
#include "tests/support/recording_reports.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_output.h"
#include "tools/worldgen/world_sources.h"

namespace {

using test_support::RECORDING_REPORTS;
using test_support::TEMP_FOLDER;

constexpr std::uint64_t test_seed = 77;

// The nations whose leagues a game can play; other nations have a top division for the continental
// competitions only.
const std::set<std::string> playable_nations = {
    "Argentina", "Australia", "Belgium", "Brazil", "Croatia", "Denmark", "England", "Finland", "France",
    "Germany", "Greece", "Holland", "Italy", "Japan", "Northern Ireland", "Norway", "Poland", "Portugal",
    "Republic Of Ireland", "Russia", "Scotland", "South Korea", "Spain", "Sweden", "Turkey", "United States",
    "Wales"};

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

// Kept until the process ends, so every suite of the binary uses the same generated folder.
std::unique_ptr<GENERATED_WORLD> generated;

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
        reset_services();
        reset_names_seam();
        game_state().game_start_date = game_state().today = DATE::DATE_from_dmy(1, 6, 2001, -1);
        seed_random_numbers(4321);
    }
    ~GAME_ENVIRONMENT()
    {
        database_tables().reset();
        reset_index_globals();
        reset_game_state();
        reset_services();
        reset_names_seam();
        reset_random_numbers();
        ::unsetenv("ZEV_TEMP");
    }

private:
    TEMP_FOLDER temp_;
};

class WORLDGEN_TEST : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (generated) return;
        generated = std::make_unique<GENERATED_WORLD>();
        std::vector<std::string> errors;
        const std::filesystem::path data = TACTIVO_DATA_DIR;
        ASSERT_TRUE(world::load_world_sources(data, generated->sources, errors)) << errors.front();
        std::ifstream weather(data / "world" / "weather.cfg", std::ios::binary);
        generated->weather.assign(std::istreambuf_iterator<char>(weather), std::istreambuf_iterator<char>());
        ASSERT_TRUE(generate(generated->sources, generated->weather, test_seed, folder(), generated->written));
    }
    static std::string folder() { return generated->folder.path().string(); }

    // Saves the running database into a saved game, loads it back and saves it again: every member of the
    // two saved games is the same.
    static void expect_saved_game_round_trip()
    {
        TEMP_FOLDER saves;
        const std::string first = saves.file("first.sav"), second = saves.file("second.sav");
        ASSERT_EQ(save_database_to_saved_game(first.c_str(), zip_kind_saved_game, zip_format_coded), 1);
        ASSERT_EQ(load_database_from_saved_game(first.c_str()), 1) << get_debug_text();
        ASSERT_EQ(save_database_to_saved_game(second.c_str(), zip_kind_saved_game, zip_format_coded), 1);
        std::set<std::string> members = {"index.dat"};
        for (const DATABASE_INDEX& entry : database_tables().index)
            if (entry.type != static_cast<std::int32_t>(TABLE_KIND::none) && entry.count > 0)
                members.insert(index_entry_file_name(entry));
        EXPECT_GE(members.size(), 20u);
        for (const std::string& member : members) {
            std::vector<std::uint8_t> a, b;
            ASSERT_TRUE(read_archive_member_bytes(first, member, a)) << member;
            ASSERT_TRUE(read_archive_member_bytes(second, member, b)) << member;
            EXPECT_TRUE(a == b) << member;
        }
    }

    RECORDING_REPORTS reports;
    GAME_ENVIRONMENT environment;
};

TEST_F(WORLDGEN_TEST, the_world_loads_without_a_report_and_finds_every_named_record)
{
    ASSERT_EQ(load_database_from_folder(folder().c_str()), 1) << get_debug_text();
    EXPECT_EQ(reports.error_count(), 0u);
    const DATABASE_TABLES& t = database_tables();
    EXPECT_EQ(t.nations.count, 210);
    EXPECT_EQ(t.nation_club_count, 2 * t.nations.count);
    for (INDEX_FAMILY family : {INDEX_FAMILY::colour, INDEX_FAMILY::continent, INDEX_FAMILY::nation, INDEX_FAMILY::comp,
                                INDEX_FAMILY::award, INDEX_FAMILY::club})
        for (const INDEX_ENTRY& entry : index_entries(family))
            // The Scandinavian League is the one named record a world may lack.
            if (entry.global && entry.names[0] && entry.global != &SCANDINAVIAN_LEAGUE) {
                EXPECT_GE(*entry.global, 0) << entry.report_name;
            }

    // The national sides follow the clubs: nation k's senior side and second side carry its name.
    const std::int32_t clubs = t.clubs.count - t.nation_club_count;
    for (std::int32_t k = 0; k < t.nations.count; ++k) {
        const NATION& nation = t.nations[k];
        for (std::int32_t side : {clubs + k, clubs + t.nations.count + k}) {
            const CLUB& record = t.clubs[side];
            EXPECT_EQ(+record.nation, k);
            EXPECT_STREQ(record.name, nation.name);
        }
        // Both sides have their managers; the stronger nations enough players to take part.
        for (std::int32_t side : {clubs + k, clubs + t.nations.count + k}) {
            const STAFF* manager = t.staff.get(t.clubs[side].manager);
            ASSERT_NE(manager, nullptr) << nation.name;
            EXPECT_EQ(+manager->national_job, job_manager);
            EXPECT_EQ(+manager->national_side, side);
        }
        if (world::is_former_nation(nation.name)) {
            EXPECT_EQ(+nation.player_count, 0) << nation.name;
        } else if (nation.reputation >= 6) {
            EXPECT_GT(+nation.player_count, 150) << nation.name;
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

TEST_F(WORLDGEN_TEST, every_nation_starts_with_ranking_points_by_its_reputation)
{
    ASSERT_EQ(load_database_from_folder(folder().c_str()), 1) << get_debug_text();
    const DATABASE_TABLES& t = database_tables();
    for (const NATION& nation : t.nations.counted()) {
        const double points = nation.ranking_points;
        EXPECT_EQ(points, 40.0 * nation.reputation) << nation.name;
        EXPECT_GT(points, 0.0) << nation.name;
    }
}

TEST_F(WORLDGEN_TEST, every_club_has_a_squad_and_staff_and_every_person_a_nation_and_preferences)
{
    ASSERT_EQ(load_database_from_folder(folder().c_str()), 1) << get_debug_text();
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t clubs = t.clubs.count - t.nation_club_count;
    for (std::int32_t c = 0; c < clubs; ++c) {
        const CLUB& club = t.clubs[c];
        int players = 0;
        for (std::size_t slot = 0; slot < sizeof club.squad / sizeof club.squad[0]; ++slot)
            if (const STAFF* person = t.staff.get(club.squad[slot])) {
                ++players;
                EXPECT_EQ(+person->club, c);
                EXPECT_NE(t.players.get(person->player), nullptr);
            }
        EXPECT_GE(players, 20) << club.name;
        EXPECT_LE(players, club.division >= 0 ? 36 : 48) << club.name;
        EXPECT_NE(t.staff.get(club.manager), nullptr) << club.name;
        EXPECT_NE(t.staff.get(club.chairman), nullptr) << club.name;
        EXPECT_NE(t.staff.get(club.physios[0]), nullptr) << club.name;
        EXPECT_NE(t.staff.get(club.scouts[0]), nullptr) << club.name;
        EXPECT_NE(t.staff.get(club.coaches[0]), nullptr) << club.name;
    }
    const DATE season_start = DATE::DATE_from_dmy(1, 6, 2001, -1);
    for (std::int32_t i = 0; i < t.staff.count - human_slot_total - fresh_person_count; ++i) {
        const STAFF& person = t.staff[i];
        ASSERT_NE(t.nations.get(person.nation), nullptr) << i;
        ASSERT_NE(t.preferences.get(person.preferences), nullptr) << i;
        ASSERT_GE(+person.first_name, 0) << i;
        ASSERT_GE(+person.second_name, 0) << i;
        if (person.club != no_link) {
            // A contract runs to the end of one of the next seasons: 30 June from 2002 on, or 31 December from
            // 2001 on where the leagues play within the calendar year.
            const DATE end = person.contract_end;
            const NATION* nation = t.nations.get(t.clubs[person.club].nation);
            const bool calendar = nation && world::plays_calendar_year_seasons(nation->name);
            EXPECT_TRUE(season_start < end) << i;
            EXPECT_EQ(end.get_month(), calendar ? 11 : 5) << i;
            EXPECT_EQ(end.get_day_of_month(), calendar ? 31 : 30) << i;
            EXPECT_GE(end.year, calendar ? 2001 : 2002) << i;
            EXPECT_LE(DATE(person.club_joined).year, 2001) << i;
        }
    }
    // Every nation of the present world has referees.
    std::set<std::int32_t> refereeing;
    for (const OFFICIAL& official : t.officials.counted()) refereeing.insert(+official.nation);
    for (const NATION& nation : t.nations.counted())
        EXPECT_EQ(refereeing.count(+nation.id), world::is_former_nation(nation.name) ? 0u : 1u) << nation.name;
}

// The players and staff of a division that wages.csv lists start on wages about the division's middling wage,
// the better players paid more; the divisions it leaves out keep no wage of their own (the game reckons theirs).
TEST_F(WORLDGEN_TEST, the_players_of_a_listed_division_start_on_its_wage_scale)
{
    ASSERT_EQ(load_database_from_folder(folder().c_str()), 1) << get_debug_text();
    const DATABASE_TABLES& t = database_tables();
    std::map<std::string, int> listed;
    for (const world::WAGE_SOURCE& w : generated->sources.wages) listed.emplace(w.division, w.weekly_wage);
    ASSERT_TRUE(listed.count("English Third Division"));
    ASSERT_FALSE(listed.count("English Premier Division"));
    std::map<std::string, std::vector<int>> wages;
    for (const CLUB& club : t.clubs.counted()) {
        const CLUB_COMP* division = t.comps.get(club.division);
        if (!division || is_national_team(&club)) continue;
        for (const std::int32_t id : squad_links(club))
            if (const STAFF* person = t.staff.get(id)) wages[division->name].push_back(std::int32_t{person->unnamed_78});
        // The manager is paid above the players' middling wage, within two and a half times it.
        const auto wage = listed.find(division->name);
        if (const STAFF* manager = t.staff.get(club.manager); manager && wage != listed.end()) {
            const std::int32_t paid = manager->unnamed_78;
            EXPECT_GT(paid, 0) << club.name;
            EXPECT_LE(paid, wage->second * 5 / 2) << club.name;
        }
    }
    for (const char* name : {"English Third Division", "Italian Serie C2/A", "Spanish Second Division B1"}) {
        std::vector<int>& w = wages[name];
        ASSERT_GE(w.size(), 400u) << name;
        const int wage = listed.at(name);
        std::sort(w.begin(), w.end());
        EXPECT_GE(w.front(), 50) << name;
        EXPECT_LE(w.back(), 3 * wage) << name;
        EXPECT_GE(w[w.size() / 2], wage * 7 / 10) << name;
        EXPECT_LE(w[w.size() / 2], wage * 13 / 10) << name;
        EXPECT_GT(w[w.size() * 9 / 10], w[w.size() / 10]) << name;
    }
    for (const int w : wages["English Premier Division"]) EXPECT_EQ(w, 0);
}

// The squad rule counts a parent club and its B club together within 50 places: every pair starts below it
// with room to sign (before the mend each kept its first-team group, 51-60 together for the Spanish and
// German leading clubs), the B club with a squad of its own.
TEST_F(WORLDGEN_TEST, an_affiliated_pair_starts_with_room_in_its_fifty_shared_places)
{
    ASSERT_EQ(load_database_from_folder(folder().c_str()), 1) << get_debug_text();
    const DATABASE_TABLES& t = database_tables();
    const auto players_of = [&](std::int32_t id) {
        const CLUB& club = t.clubs[id];
        int players = 0;
        for (std::size_t slot = 0; slot < sizeof club.squad / sizeof club.squad[0]; ++slot)
            players += t.staff.get(club.squad[slot]) != nullptr;
        return players;
    };
    int pairs = 0;
    for (const AFFILIATED_PAIR& pair : seam_affiliated_pairs()) {
        if (!t.clubs.get(pair.parent) || !t.clubs.get(pair.b_club)) continue;
        ++pairs;
        const int parent = players_of(pair.parent), b_club = players_of(pair.b_club);
        EXPECT_LE(parent + b_club, 47) << t.clubs[pair.parent].name << " " << parent << " + " << b_club;
        EXPECT_GE(b_club, 20) << t.clubs[pair.b_club].name;
        EXPECT_GE(parent, 20) << t.clubs[pair.parent].name;
    }
    EXPECT_GE(pairs, 50);
}

// Spain's first and second divisions allowed four and three non-EU players a squad, and the clubs of
// 2001/02 held them within it: each club starts a place below the limit, so it can sign one (before
// the mend the league's foreign share, drawn mostly from South America, gave most of them four to eleven).
TEST_F(WORLDGEN_TEST, spanish_clubs_start_below_their_divisions_non_eu_limit)
{
    ASSERT_EQ(load_database_from_folder(folder().c_str()), 1) << get_debug_text();
    const DATABASE_TABLES& t = database_tables();
    const NATION* spain = t.nations.get(SPAIN);
    ASSERT_NE(spain, nullptr);
    const std::int32_t first = SPANISH_FIRST_DIVISION, second = SPANISH_SECOND_DIVISION;
    int clubs = 0, foreigners = 0;
    for (const CLUB& club : t.clubs.counted()) {
        const std::int32_t division = club.division;
        if (club.nation != SPAIN || (division != first && division != second)) continue;
        ++clubs;
        int non_eu = 0;
        for (std::size_t slot = 0; slot < sizeof club.squad / sizeof club.squad[0]; ++slot)
            if (const STAFF* person = t.staff.get(club.squad[slot]); person && person->nation != SPAIN) {
                ++foreigners;
                non_eu += !has_eu_status_for_nation(person, spain);
            }
        EXPECT_LE(non_eu, division == first ? 3 : 2) << club.name;
    }
    EXPECT_EQ(clubs, 42);
    EXPECT_GT(foreigners, 100);  // the foreigners stay: those above the limit come from EU nations
}

// Portugal's clubs could hold six non-EU players in the first division, five in the second and four below,
// and its clubs of 2001/02 stayed within that, many of their Brazilians holding Portuguese papers: each club
// starts a place below its limit, a Brazilian beyond it naturalised (Portugal his second nationality, at the
// club more than the 700 days after which the game naturalises a Brazilian), a B club with none of its own.
// Before the mend the clubs of the first two divisions started with up to 18 non-EU players as the game
// counts them (medians 16 and 8) and could sign none.
TEST_F(WORLDGEN_TEST, portuguese_clubs_start_below_their_divisions_non_eu_limit_with_brazilians_naturalised)
{
    ASSERT_EQ(load_database_from_folder(folder().c_str()), 1) << get_debug_text();
    const DATABASE_TABLES& t = database_tables();
    const NATION* portugal = t.nations.get(PORTUGAL);
    ASSERT_NE(portugal, nullptr);
    const DATE naturalised_by = DATE::DATE_from_dmy(1, 6, 1999);
    int leading = 0, born_abroad = 0, naturalised = 0;
    for (const CLUB& club : t.clubs.counted()) {
        const std::int32_t division = club.division;
        if (club.nation != PORTUGAL || !t.comps.get(division)) continue;
        leading += division == PORTUGUESE_PREMIER_DIVISION || division == PORTUGUESE_SECOND_DIVISION;
        const int limit = division == PORTUGUESE_PREMIER_DIVISION ? 6 : division == PORTUGUESE_SECOND_DIVISION ? 5 : 4;
        int non_eu = 0;
        for (std::size_t slot = 0; slot < sizeof club.squad / sizeof club.squad[0]; ++slot) {
            const STAFF* person = t.staff.get(club.squad[slot]);
            if (!person || person->nation == PORTUGAL) continue;
            ++born_abroad;
            const std::int32_t second = person->second_nation;
            if (second == PORTUGAL) {
                ++naturalised;
                const std::int32_t born_in = person->nation;
                EXPECT_EQ(born_in, BRAZIL) << club.name;
                EXPECT_TRUE(DATE(person->club_joined) < naturalised_by) << club.name;
                continue;
            }
            non_eu += !has_eu_status_for_nation(person, portugal);
        }
        // A B club keeps none: the game moves its players up to the parent, whose places they take.
        EXPECT_LE(non_eu, is_affiliated_reserve_name(club.name) ? 0 : limit - 1) << club.name;
    }
    EXPECT_EQ(leading, 36);
    // The Brazilians stay: those beyond the limit are naturalised (about 75 of the league clubs' 850 players
    // born abroad), not drawn again.
    EXPECT_GT(naturalised, 50);
    EXPECT_GT(born_abroad, 700);
}

// The people of last season's career lines, with the club of the line.
std::map<std::int32_t, std::int32_t> last_season_clubs(const DATABASE_TABLES& t)
{
    std::map<std::int32_t, std::int32_t> clubs;
    for (std::int32_t i = 0; i < t.staff_history.count; ++i) {
        const STAFF_HISTORY line = t.staff_history[i];
        clubs[std::int32_t{line.person}] = line.club;
    }
    return clubs;
}

// The players a nation of some standing gets beyond its clubs' squads join its clubs while they have room (the
// national squads pick only players with a club): a nation keeps players without a club only when every club of
// it is full, 36 players in a league and 48 outside one, or when it has no club at all. (The players released
// in the summer, whose last season was at a club, are without one too.)
TEST_F(WORLDGEN_TEST, a_nations_players_without_a_club_are_those_its_clubs_have_no_room_for)
{
    ASSERT_EQ(load_database_from_folder(folder().c_str()), 1) << get_debug_text();
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t clubs = t.clubs.count - t.nation_club_count;
    const std::map<std::int32_t, std::int32_t> last_season = last_season_clubs(t);
    std::vector<int> without_club(static_cast<std::size_t>(t.nations.count), 0);
    std::vector<int> clubs_with_room(without_club.size(), 0), clubs_of(without_club.size(), 0);
    for (std::int32_t i = 0; i < t.staff.count - human_slot_total - fresh_person_count; ++i) {
        const STAFF& person = t.staff[i];
        const std::int32_t club = person.club, nation = person.nation;
        if (t.players.get(person.player) && club == no_link && nation >= 0 && nation < t.nations.count && !last_season.count(std::int32_t{person.id}))
            ++without_club[static_cast<std::size_t>(nation)];
    }
    int full_outside_a_league = 0;
    for (std::int32_t c = 0; c < clubs; ++c) {
        const CLUB& club = t.clubs[c];
        const std::int32_t nation = club.nation;
        if (nation < 0 || nation >= t.nations.count) continue;
        int players = 0;
        for (std::size_t slot = 0; slot < sizeof club.squad / sizeof club.squad[0]; ++slot)
            if (t.staff.get(club.squad[slot])) ++players;
        const int room = club.division >= 0 ? 36 : 48;
        EXPECT_LE(players, room) << club.name;
        ++clubs_of[static_cast<std::size_t>(nation)];
        if (players < room) ++clubs_with_room[static_cast<std::size_t>(nation)];
        if (club.division < 0 && players == 48) ++full_outside_a_league;
    }
    for (const NATION& nation : t.nations.counted()) {
        const std::size_t k = static_cast<std::size_t>(nation.id);
        if (clubs_of[k] == 0 || without_club[k] == 0) continue;
        EXPECT_EQ(clubs_with_room[k], 0) << nation.name << ": " << without_club[k] << " players without a club";
    }
    // Clubs of nations whose leagues are not played took such players (Honduras, Jamaica, Trinidad and more).
    EXPECT_GT(full_outside_a_league, 0);
}

// Every nation with league clubs starts with the professionals its clubs released in June: one and a half for
// each league club (rounded up), of the nation, aged 22 to 32, without a club or a contract, their last season's
// line at a league club of the nation, and about as good as that club's players beyond its first eleven.
TEST_F(WORLDGEN_TEST, every_league_nation_starts_with_the_players_its_clubs_released_in_the_summer)
{
    ASSERT_EQ(load_database_from_folder(folder().c_str()), 1) << get_debug_text();
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t clubs = t.clubs.count - t.nation_club_count;
    const std::map<std::int32_t, std::int32_t> last_season = last_season_clubs(t);
    std::map<std::int32_t, int> league_clubs, released;
    for (std::int32_t c = 0; c < clubs; ++c)
        if (t.clubs[c].division >= 0 && t.nations.get(t.clubs[c].nation)) ++league_clubs[std::int32_t{t.clubs[c].nation}];
    // The median ability of each club's squad.
    const auto squad_median = [&](const CLUB& club) {
        std::vector<int> abilities;
        for (std::size_t slot = 0; slot < sizeof club.squad / sizeof club.squad[0]; ++slot)
            if (const STAFF* person = t.staff.get(club.squad[slot])) abilities.push_back(t.players[person->player].current_ability);
        std::sort(abilities.begin(), abilities.end());
        return abilities.empty() ? 0 : abilities[abilities.size() / 2];
    };
    double gap = 0;
    const DATE born_after = DATE::DATE_from_dmy(1, 6, 2001 - 33, -1), born_before = DATE::DATE_from_dmy(2, 6, 2001 - 22, -1);
    for (std::int32_t i = 0; i < t.staff.count - human_slot_total - fresh_person_count; ++i) {
        const STAFF& person = t.staff[i];
        const auto line = last_season.find(std::int32_t{person.id});
        if (!t.players.get(person.player) || person.club != no_link || line == last_season.end()) continue;
        const CLUB* former = t.clubs.get(line->second);
        ASSERT_NE(former, nullptr) << i;
        EXPECT_GE(+former->division, 0) << i;
        EXPECT_EQ(+former->nation, +person.nation) << i;
        EXPECT_TRUE(born_after < DATE(person.date_of_birth) && DATE(person.date_of_birth) < born_before) << i;
        const DATE joined = person.club_joined;
        EXPECT_EQ(joined.year, 2001) << i;
        EXPECT_EQ(joined.get_month(), 5) << i;
        EXPECT_LT(DATE(person.contract_end).year, 1901) << i;
        ++released[std::int32_t{person.nation}];
        gap += t.players[person.player].current_ability - squad_median(*former);
    }
    int all = 0;
    for (const auto& [nation, count] : league_clubs) {
        EXPECT_EQ(released[nation], (3 * count + 1) / 2) << t.nations[nation].name;
        all += released[nation];
    }
    EXPECT_EQ(released.size(), league_clubs.size());
    ASSERT_GT(all, 1000);
    // The squads' medians lie among the players beyond the first eleven: a released player is about as good.
    EXPECT_LT(std::abs(gap / all), 10.0);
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
    ASSERT_EQ(load_database_from_folder(folder().c_str()), 1) << get_debug_text();
    expect_saved_game_round_trip();
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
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
    // Levels of the nation's own divisions, by competition name (a club may play in a neighbour's league).
    std::map<std::string, std::pair<std::string, int>> levels;
    std::set<std::string> league_nations;
    for (const world::COMPETITION_SOURCE& comp : generated->sources.competitions) {
        levels[comp.name] = {comp.nation, comp.level};
        if (comp.level == 1) league_nations.insert(comp.nation);
    }
    for (const std::string& nation : playable_nations) EXPECT_TRUE(league_nations.count(nation)) << nation;
    for (const std::string& nation : league_nations) {
        const CLUB* best_top = nullptr;
        const CLUB* best_bottom = nullptr;
        int bottom_level = 1;
        for (std::int32_t c = 0; c < t.clubs.count - t.nation_club_count; ++c) {
            const world::CLUB_SOURCE& source = generated->sources.clubs[static_cast<std::size_t>(c)];
            if (source.nation != nation || source.division.empty() || levels[source.division].first != nation) continue;
            const CLUB& club = t.clubs[c];
            const int level = levels[source.division].second;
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

// A new game with one played nation, or with all of them: the reduction to the played nations and the
// initialisation of the people go through without a report.
class NEW_GAME_TEST : public WORLDGEN_TEST, public ::testing::WithParamInterface<const char*> {
protected:
    // Loads the world, plays the named nation (every nation with leagues for "all") with its extra
    // divisions, reduces the database and initialises the people.
    void start_new_game(const std::string& played)
    {
        ASSERT_EQ(load_database_from_folder(folder().c_str()), 1) << get_debug_text();
        DATABASE_TABLES& t = database_tables();
        const std::set<std::string>& league_nations = playable_nations;
        int chosen = 0;
        for (std::size_t k = 0; k < generated->sources.nations.size(); ++k) {
            const std::string& name = generated->sources.nations[k].name;
            const bool plays = played == "all" ? league_nations.count(name) > 0 : name == played;
            t.nations.records[k].selection_flags = plays ? 2 + 4 : 0;
            chosen += plays ? 1 : 0;
        }
        ASSERT_EQ(chosen, played == "all" ? 27 : 1);
        shrink_database_staff(1);
        shrink_database_clubs(1);
        game_state().staff_runtime.assign(static_cast<std::size_t>(t.staff.allocated()), STAFF_RUNTIME_INFO{});
        initialise_players(game_state().today);
    }
};

TEST_P(NEW_GAME_TEST, the_played_nations_reduce_and_their_people_initialise_without_a_report)
{
    start_new_game(GetParam());
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
    const DATABASE_TABLES& t = database_tables();
    EXPECT_GT(t.clubs.count, t.nation_club_count);
    for (const STAFF& person : t.staff.counted())
        if (const PLAYER* player = t.players.get(person.player)) {
            ASSERT_GE(+player->current_ability, 1);
            ASSERT_LE(+player->current_ability, 200);
        }
}

INSTANTIATE_TEST_SUITE_P(EVERY_PLAYED_NATION, NEW_GAME_TEST,
                         ::testing::Values("Argentina", "Australia", "Belgium", "Brazil", "Croatia", "Denmark",
                                           "England", "Finland", "France", "Germany", "Greece", "Holland", "Italy",
                                           "Japan", "Northern Ireland", "Norway", "Poland", "Portugal",
                                           "Republic Of Ireland", "Russia", "Scotland", "South Korea", "Spain",
                                           "Sweden", "Turkey", "United States", "Wales", "all"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

class REDUCED_WORLD_TEST : public NEW_GAME_TEST {};

// The Welsh clubs of the English divisions keep their squads in a game of England alone, like the English
// clubs beside them (their people's nation and club nation are not played; their league is).
TEST_F(REDUCED_WORLD_TEST, clubs_of_a_played_league_from_another_nation_keep_their_squads)
{
    start_new_game("England");
    const DATABASE_TABLES& t = database_tables();
    std::map<std::int32_t, int> squad;
    for (const STAFF& person : t.staff.counted())
        if (person.player >= 0 && person.club >= 0) ++squad[+person.club];
    int welsh = 0;
    for (const CLUB& club : t.clubs.counted()) {
        const CLUB_COMP* league = t.comps.get(club.division);
        const NATION* played = league ? t.nations.get(league->nation) : nullptr;
        if (!played || league->nation == club.nation ||
            std::strncmp(played->short_name, "England", sizeof played->short_name) != 0)
            continue;
        ++welsh;
        EXPECT_GE(squad[+club.id], 18) << club.name;
    }
    EXPECT_GE(welsh, 3);
}

TEST_F(REDUCED_WORLD_TEST, the_reduced_world_saves_and_loads_back_unchanged)
{
    start_new_game("all");
    ASSERT_TRUE(database_tables().club_id_map.has_value());
    expect_saved_game_round_trip();
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

}  // namespace
