// The Norwegian cups.
#include <cstring>

#include "base/date.h"
#include "code/comp/cups/cup_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

using namespace cup_dates;

namespace {

// The Norwegian national cup: 128 clubs from April to late October. The premier and first divisions and the
// second division's eight groups, then the third level, then Norwegian clubs with no division; second teams
// (a "2" in the short name) never enter. The first two rounds are drawn seeded.
bool second_team(const CLUB& club)
{
    return std::memchr(club.short_name, '2', strnlen(club.short_name, sizeof club.short_name)) != nullptr;
}

int nor_cup_entry(TABLE_CUP& cup)
{
    const std::int32_t norway = cup.record ? cup.record->nation : -1;
    const std::int32_t own = cup.record ? cup.record->id : -1;
    DATABASE_TABLES& tables = database_tables();
    // A club given this cup as its division has it cleared (it is then taken with the clubs of none).
    for (std::int32_t c = 0; c < tables.clubs.count; ++c)
        if (CLUB* club = tables.clubs.get(c); club && own >= 0 && club->division == own) club->division = no_link;
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
        const CLUB* club = club_at(c);
        if (!club || club->nation < 0 || second_team(*club)) continue;
        if (club_in_any(*club, {NORWEGIAN_PREMIER_DIVISION, NORWEGIAN_FIRST_DIVISION, NORWEGIAN_SECOND_DIVISION_GROUP_1,
                                NORWEGIAN_SECOND_DIVISION_GROUP_2, NORWEGIAN_SECOND_DIVISION_GROUP_3,
                                NORWEGIAN_SECOND_DIVISION_GROUP_4, NORWEGIAN_SECOND_DIVISION_GROUP_5,
                                NORWEGIAN_SECOND_DIVISION_GROUP_6, NORWEGIAN_SECOND_DIVISION_GROUP_7,
                                NORWEGIAN_SECOND_DIVISION_GROUP_8}))
            list.add(club, club_in_division(*club, NORWEGIAN_PREMIER_DIVISION) ? 1 : 0);
    }
    for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
        const CLUB* club = club_at(c);
        if (club && club->nation >= 0 && !second_team(*club) && club_in_division(*club, NORWEGIAN_THIRD_DIVISION))
            list.add(club, 0);
    }
    for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
        const CLUB* club = club_at(c);
        const std::int32_t division = club ? club->division : 0;
        if (club && norway >= 0 && club->nation == norway && division < 0 && !second_team(*club) && !is_national_team(club))
            list.add(club, 0);
    }
    const int found = list.size();
    if (found < cup.entrant_total) {
        // The top-up leaves second teams out too.
        for (CLUB* club : nation_clubs_not_entered(norway, cup.entrants))
            if (!second_team(*club) && !plays_in_other_nations_league(club, norway)) list.add(club, 0);
        cup.note_short_list(found, list.size() - found);
    }
    cup.entrants.resize(static_cast<std::size_t>(cup.entrant_total), CUP_ENTRANT{-1, 0, 0});
    return found >= cup.entrant_total ? 1 : 0;
}

std::vector<CUP_ROUND> nor_cup_rounds(TABLE_CUP& cup)
{
    // The final: 31 October moved to the nearest Sunday, a week earlier when that Sunday is in November.
    const DATE november = DATE::DATE_from_dmy(1, Nov, static_cast<std::uint16_t>(cup.season_year));
    const DATE sunday = DATE::DATE_from_dmy(31, Oct, static_cast<std::uint16_t>(cup.season_year), Su);
    const std::int8_t final_day = november < sunday ? 24 : 31;
    // clang-format off
    const auto data = knockout_rounds({.first_rules = 3}, {
        {.draw = {7, Apr, 0, We}, .match = {5, May, 0, We}, .first_rules = 0x403, .teams = 128, .new_entrants = 128},
        {.draw = {6, May, 0, Th}, .match = {26, May, 0, We}, .first_rules = 0x403, .teams = 64},
        {.draw = {27, May, 0, Th}, .match = {2, Jun, 0, We}, .teams = 32},
        {.draw = {3, Jun, 0, Th}, .match = {30, Jun, 0, We}, .teams = 16},
        {.draw = {1, Jul, 0, Th}, .match = {4, Aug, 0, We}, .kind = 6, .teams = 8},
        {.draw = {5, Aug, 0, Th}, .match = {25, Sep, 0, Sa}, .part_of_day = afternoon, .kind = 6, .teams = 4,
         .gap = 3},
        {.draw = {29, Sep, 0, We}, .match = {final_day, Oct, 0, Su}, .part_of_day = afternoon, .venue = 4, .kind = 6,
         .teams = 2, .gap = 3},
    });
    // clang-format on
    return make_round_rows(data, cup.season_year);
}

const CUP_ROW norway_cup_rows_table[] = {
    {.stem = "nor_cup", .record = &NORWEGIAN_CUP, .ruling_body = 22, .entrants = 128, .pot = 800000, .substitutes = 7,
     .set_teams = nor_cup_entry, .round_rows = nor_cup_rounds},
};

}  // namespace

std::span<const CUP_ROW> norway_cup_rows() { return norway_cup_rows_table; }
