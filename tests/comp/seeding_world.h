// A world for the continental seedings: 50 European nations (0-49, best coefficient first) and 11 American ones
// (50 Brazil, 51 Argentina, 52 Venezuela, 53 Mexico, 54-60 the other South American nations), 12 clubs each
// (club 12n + k, strongest first), then the senior and second national sides. Comps: 0 Champions League,
// 1 UEFA Cup, 2 Intertoto Cup, 3 Libertadores, 4 Brazilian cup, 5 Brazilian first division, 6 an English cup,
// 7-15 spare domestic cups that belong to no nation until a test gives them one.
// No nation is played (selection 0) unless a test says so.
#pragma once

#include <cstring>
#include <string>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "tests/support/record_tables.h"

namespace seeding_world {

inline constexpr std::int32_t european_nations = 50;
inline constexpr std::int32_t nation_total = 61;
inline constexpr std::int32_t clubs_per_nation = 12;
inline constexpr std::int32_t club_total = nation_total * clubs_per_nation;
inline constexpr std::int32_t comp_total = 16;
inline constexpr std::int32_t first_spare_cup = 7;

inline std::int32_t club_of(std::int32_t nation, std::int32_t k) { return nation * clubs_per_nation + k; }

template <std::size_t N>
void put(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}

inline void make(int year)
{
    DATABASE_TABLES& t = database_tables();
    t.reset();
    t.database_language = 0;  // the records hold English names
    reset_index_globals();
    using test_support::allocate_with_ids;
    allocate_with_ids(t.continents, 2);
    EUROPE = 0;
    SOUTH_AMERICA = 1;
    allocate_with_ids(t.nations, nation_total);
    for (std::int32_t n = 0; n < nation_total; ++n) {
        NATION& nation = t.nations[n];
        put(nation.name, "Nation " + std::to_string(n) + "x");
        put(nation.short_name, "N" + std::to_string(n));
        nation.continent = n < european_nations ? 0 : 1;
        nation.selection_flags = 0;
        for (int k = 0; k < 6; ++k) nation.coefficient_history[k] = n < european_nations ? 100.0 - n : 0.0;
    }
    // Mexico lies outside South America.
    t.nations[53].continent = -1;
    ENGLAND = 0, SCOTLAND = 1, FRANCE = 2, GERMANY = 3, ITALY = 4, SPAIN = 5, PORTUGAL = 6, NORWAY = 7, RUSSIA = 8;
    BELGIUM = 9, FINLAND = 30, SLOVAKIA = 31, BELARUS = 32, MOLDOVA = 45, SAN_MARINO = 49, ANDORRA = 48;
    BOSNIA_HERZEGOVINA = 47, LIECHTENSTEIN = 46;
    BRAZIL = 50, ARGENTINA = 51, VENEZUELA = 52, MEXICO = 53;
    allocate_with_ids(t.clubs, club_total + 2 * nation_total);
    for (std::int32_t id = 0; id < t.clubs.count; ++id) {
        CLUB& club = t.clubs[id];
        const bool side = id >= club_total;
        const std::int32_t nation = side ? (id - club_total) % nation_total : id / clubs_per_nation;
        club.nation = nation;
        club.division = club.last_division = club.other_division = -1;
        club.last_position = 0;
        club.continental_comp_id = -1;
        club.reputation = static_cast<std::int16_t>(side ? 5000 : 9000 - 500 * (id % clubs_per_nation));
        put(club.name, side ? "Side " + std::to_string(id) : "Club " + std::to_string(id) + "x");
        put(club.short_name, "C" + std::to_string(id));
    }
    allocate_with_ids(t.comps, comp_total);
    for (std::int32_t c = 0; c < comp_total; ++c) {
        t.comps[c].continent = c < 3 ? 0 : -1;
        t.comps[c].nation = c >= 4 && c <= 5 ? 50 : c == 6 ? 0 : -1;
        t.comps[c].reputation = static_cast<std::int16_t>(20 - c);
        put(t.comps[c].short_name, "Comp " + std::to_string(c));
    }
    EUROPEAN_CHAMPIONS_CUP = 0, UEFA_CUP = 1, INTER_TOTO_CUP = 2, SOUTH_AMERICAN_COPA_LIBERTADORES = 3;
    BRAZILIAN_CUP = 4, BRAZILIAN_NATIONAL_FIRST_DIVISION = 5;
    game_state().club_runtime.assign(static_cast<std::size_t>(t.clubs.count), CLUB_RUNTIME{});
    game_state().today = DATE::DATE_from_dmy(1, 6, static_cast<std::uint16_t>(year));
}

// Past editions: a row per (comp, year, winner, runner-up).
inline void add_history(std::initializer_list<std::array<std::int32_t, 4>> rows)
{
    DATABASE_TABLES& t = database_tables();
    test_support::allocate_with_ids(t.comp_history, static_cast<std::int32_t>(rows.size()));
    std::int32_t i = 0;
    for (const auto& r : rows) {
        CLUB_COMP_HISTORY& h = t.comp_history[i++];
        h.comp = r[0];
        h.year = static_cast<std::int16_t>(r[1]);
        h.winners = r[2];
        h.runners_up = r[3];
        h.third_place = h.hosts = -1;
    }
}

}  // namespace seeding_world
