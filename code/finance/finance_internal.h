// Helpers shared by the finance sources.
#pragma once

#include <cstdint>
#include <cstring>

#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/records.h"

namespace finance_detail {

// The tables live at one address for the whole run (a reset clears them in place), so the reference is
// taken once: the daily pass reads them for every squad place of every club.
inline DATABASE_TABLES& db()
{
    static DATABASE_TABLES& tables = database_tables();
    return tables;
}

inline NATION* nation_of(const CLUB* club) { return club ? db().nations.get(club->nation) : nullptr; }
inline bool is_of(const CLUB* club, std::int32_t nation) { return club && nation >= 0 && club->nation == nation; }
inline bool is_named(const CLUB* club, std::int32_t index) { return club && index >= 0 && club->id == index; }
// The economy level clamped to 1..3 (0 counts as 1, 7 as 3); 3 without a nation.
inline int economy_level(const CLUB* club)
{
    const NATION* nation = nation_of(club);
    if (!nation) return 3;
    const int e = nation->economy_class;
    return e < 1 ? 1 : (e > 3 ? 3 : e);
}
inline int football_strength(const CLUB* club)
{
    const NATION* nation = nation_of(club);
    return nation ? nation->standing : 0;
}
inline std::int64_t trunc_of(double value) { return static_cast<std::int64_t>(value); }
inline std::int32_t trunc32(double value) { return static_cast<std::int32_t>(value); }

// A chairman's board values, kept in hidden attribute bytes of his staff data.
struct CHAIRMAN {
    const STAFF* person = nullptr;
    NON_PLAYER* data = nullptr;
    int thrift() const { return data ? static_cast<std::uint8_t>(data->hidden_14[0]) : 0; }
    int takeover_resistance() const { return data ? static_cast<std::uint8_t>(data->hidden_14[1]) : 0; }
    int investment_reach() const { return data ? static_cast<std::uint8_t>(data->hidden_18[0]) : 0; }
    int ambition() const { return person ? person->personal_87 : 0; }
    int loyalty() const { return person ? person->personal_89[0] : 0; }
};
inline CHAIRMAN chairman_of(const CLUB* club)
{
    CHAIRMAN result;
    if (!club) return result;
    const STAFF* person = db().staff.get(club->chairman);
    if (!person) return result;
    result.person = person;
    result.data = db().non_players.get(person->non_player);
    return result;
}

}  // namespace finance_detail
