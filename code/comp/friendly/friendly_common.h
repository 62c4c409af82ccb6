// What the friendlies' sources share: the records behind ids, today, the human-manager test and the news.
#pragma once

#include <cstdint>

#include "base/date.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"

namespace friendly_detail {

inline const CLUB* club_at(std::int32_t id) { return id >= 0 && id < database_tables().clubs.size() ? &database_tables().clubs.records[static_cast<std::size_t>(id)] : nullptr; }
inline const NATION* nation_at(std::int32_t id) { return id >= 0 && id < database_tables().nations.size() ? &database_tables().nations.records[static_cast<std::size_t>(id)] : nullptr; }
inline const STADIUM* stadium_at(std::int32_t id) { return database_tables().stadiums.get(id); }
inline const CITY* city_at(std::int32_t id) { return database_tables().cities.get(id); }
inline const DATE& today() { return game_state().today; }
inline bool valid_club(std::int32_t id) { return club_at(id) != nullptr; }
inline bool club_or_none(std::int32_t id) { return id == -1 || valid_club(id); }
inline bool nation_or_none(std::int32_t id) { return id == -1 || nation_at(id) != nullptr; }
inline std::int32_t comp_count() { return database_tables().comps.size(); }
// The nation of a club, or -1.
inline std::int32_t club_nation(const CLUB& club) { const std::int32_t n = club.nation; return nation_at(n) ? n : -1; }
// A date n days away (either direction), across years.
inline DATE shift(const DATE& date, int days)
{
    return days >= 0 ? date.add_days(static_cast<std::int16_t>(days)) : date.subtract_days(static_cast<std::int16_t>(-days));
}

// Whether a human manager runs the club (include_inactive: also one on holiday), through the managers.
bool is_human(std::int32_t club, int include_inactive);
// 1 when a human manager runs the club's team, as the news delivery decides.
bool club_has_human_manager(std::int32_t club);
// Sends a news item of the type with the fields (index, value) to the club's manager.
void send_club_news(std::int32_t type, std::int32_t club, std::initializer_list<std::pair<int, std::int32_t>> fields);
// The record id of "Friendly" (-1 when the database has none).
std::int32_t friendly_record();
// Whether the club is a national side, senior or under-21.
bool is_national_side(std::int32_t club);
// The senior national side of a nation, -1 when none.
std::int32_t national_side(std::int32_t nation);
// The under-21 side of a nation, -1 when none.
std::int32_t national_under_21_side(std::int32_t nation);
// Straight distance between the cities of two clubs' grounds; false when either has none.
bool ground_distance(const CLUB& a, const CLUB& b, double& distance);

}  // namespace friendly_detail
