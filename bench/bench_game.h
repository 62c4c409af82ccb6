// A new game of the default world for the benchmarks: the nations that `plays` picks in the foreground, a
// scratch folder of the benchmark's own for the game's temporary files, and a fixed seed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/random.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_tables.h"
#include "code/shell/comp_creators.h"
#include "code/shell/day_road.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/human_turn.h"
#include "code/shell/new_game.h"
#include "code/shell/service_wiring.h"
#include "code/services/fixtures.h"

namespace bench {

// Every nation with a league of its own (a playable-nation entry) for which `plays` answers true.
template <typename PLAYS>
bool new_game(const std::string& scratch_name, std::int32_t seed, PLAYS plays)
{
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / scratch_name;
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    ::setenv("ZEV_TEMP", scratch.string().c_str(), 1);
    ::setenv("ZEV_TACTICS", TACTIVO_GAME_DATA, 1);
    clean_up_game(0);
    reset_day_road_state();
    install_game_services();
    set_turn_probes({nullptr, nullptr, [] { return 0; }});
    if (!load_database_from_folder(TACTIVO_GAME_DATA)) return false;
    GAME_SESSION& session = game_session();
    session.leagues_selected = session.foreground_leagues_selected = 0;
    if (!setup_key_nations(&key_nation_creators())) return false;
    for (NATION& nation : database_tables().nations.counted()) {
        const bool chosen = find_key_nation(&nation) >= first_nation_entry && plays(nation);
        nation.selection_flags = chosen ? 2 + 4 : 0;
        if (chosen) ++session.leagues_selected, ++session.foreground_leagues_selected;
    }
    session.default_nation = ENGLAND;
    game_state().today = database_start_date();
    seed_random_numbers(seed);
    return initialise_game_data() == 1;
}

// Two clubs of one division, home and away.
struct PAIRING {
    CLUB* home;
    CLUB* away;
};

// Every ordered pair of clubs of one division with 16 players or more, in the game made now.
inline std::vector<PAIRING> division_pairings()
{
    std::vector<PAIRING> result;
    DATABASE_TABLES& db = database_tables();
    std::vector<std::vector<CLUB*>> divisions(static_cast<std::size_t>(std::max(db.comps.allocated(), 1)));
    for (CLUB& club : db.clubs.counted()) {
        int players = 0;
        for (int k = 0; k < 50; ++k)
            if (const STAFF* person = db.staff.get(club.squad[k]); person && db.players.get(person->player)) ++players;
        if (players >= 16 && club.division >= 0 && club.division < db.comps.allocated())
            divisions[static_cast<std::size_t>(club.division)].push_back(&club);
    }
    for (const auto& division : divisions)
        for (std::size_t i = 0; i < division.size(); ++i)
            for (std::size_t j = 0; j < division.size(); ++j)
                if (i != j) result.push_back({division[i], division[j]});
    return result;
}

// The league match of the pair.
inline MATCH_FIXTURE pairing_fixture(const PAIRING& pair)
{
    MATCH_FIXTURE fixture;
    fixture.home = pair.home;
    fixture.away = pair.away;
    fixture.comp_id = pair.home->division;
    fixture.squad = 0x35;
    return fixture;
}

}  // namespace bench
