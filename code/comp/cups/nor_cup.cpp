// The Norwegian national cup: 128 clubs from April to late October. The premier and first divisions and the
// second division's eight groups, then the third level, then Norwegian clubs with no division; second teams
// (a "2" in the short name) never enter. The first two rounds are drawn seeded.
#include <cstring>

#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "base/date.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

using namespace cup_dates;

namespace {

// Builds the field and the calendar of a 128-club knockout. The constructor sets the limits and
// then calls open; set_teams fills the shared entrants list in passes over the club table, from
// the higher divisions down, and round_rows turns seven rows into dated rounds. The second-team
// test below guards the three passes and the top-up alike. Besides the entrants, set_teams changes
// division links in the club table itself, so that effect outlasts the draw.
bool second_team(const CLUB& club)
{
    // strnlen stops at the terminator, or at the end of the array when there is none, so bytes
    // left behind the name are not searched. A 2 at any position counts.
    return std::memchr(club.short_name, '2', strnlen(club.short_name, sizeof club.short_name)) != nullptr;
}

class NOR_CUP : public NATIONAL_CUP {
public:
    NOR_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 7;
        substitutions = 3;
        // Must equal the teams and new entrants of the first row in round_rows; seven rounds then
        // halve it: 128, 64, 32, 16, 8, 4, 2.
        entrant_total = 128;
        pot = 800000;
        open(year, competition, 22, false);
    }

    int set_teams() override
    {
        // Without a record both ids are -1. The tests for own >= 0 and norway >= 0 further down
        // keep that -1 from matching clubs whose own link is negative.
        const std::int32_t norway = record ? record->nation : -1;
        const std::int32_t own = record ? record->id : -1;
        DATABASE_TABLES& tables = database_tables();
        // A club given this cup as its division has it cleared (it is then taken with the clubs of none).
        for (std::int32_t c = 0; c < tables.clubs.count; ++c)
            if (CLUB* club = tables.clubs.get(c); club && own >= 0 && club->division == own) club->division = no_link;
        ENTRY_LIST list(entrants, entrant_total);
        // Clubs enter in club table order, not division by division. The first pass asks only for
        // a valid nation, not for Norway, since membership of a listed division decides; premier
        // division clubs carry seed 1, the others 0.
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
        // Runs after the division links were cleared above, as it takes only clubs with a negative
        // division. Here the nation must match, because no division ties the club to Norway.
        for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
            const CLUB* club = club_at(c);
            const std::int32_t division = club ? club->division : 0;
            if (club && norway >= 0 && club->nation == norway && division < 0 && !second_team(*club) && !is_national_team(club))
                list.add(club, 0);
        }
        // Counted before the top-up, because the return value reports whether the regular passes
        // filled the cup. With 120 found and 8 topped up, note_short_list gets 120 and 8 and the
        // method still returns 0.
        const int found = list.size();
        if (found < entrant_total) {
            // The top-up leaves second teams out too.
            for (CLUB* club : nation_clubs_not_entered(norway, entrants))
                if (!second_team(*club) && !plays_in_other_nations_league(club, norway)) list.add(club, 0);
            note_short_list(found, list.size() - found);
        }
        // Places still open get team -1, so the list has its full length whatever was found.
        entrants.resize(static_cast<std::size_t>(entrant_total), CUP_ENTRANT{-1, 0, 0});
        return found >= entrant_total ? 1 : 0;
    }

    std::vector<CUP_ROUND> round_rows() override
    {
        // The final: 31 October moved to the nearest Sunday, a week earlier when that Sunday is in November.
        const DATE november = DATE::DATE_from_dmy(1, Nov, static_cast<std::uint16_t>(season_year));
        const DATE sunday = DATE::DATE_from_dmy(31, Oct, static_cast<std::uint16_t>(season_year), Su);
        // If 31 October is a Friday, the nearest Sunday is 2 November, later than the 1st, so the
        // row gets the 24th, which its own Su moves to 26 October. If the 31st is a Tuesday, the
        // Sunday is the 29th and the 31st stays in the row.
        const std::int8_t final_day = november < sunday ? 24 : 31;
        // clang-format off
        const KNOCKOUT_ROW data[] = {
            {.draw = {7, Apr, 0, We}, .match = {5, May, 0, We}, .code = 10, .first_rules = 0x403, .teams = 128,
             .ties = 64, .new_entrants = 128},
            {.draw = {6, May, 0, Th}, .match = {26, May, 0, We}, .code = 20, .first_rules = 0x403, .teams = 64,
             .ties = 32},
            {.draw = {27, May, 0, Th}, .match = {2, Jun, 0, We}, .code = 30, .first_rules = 3, .teams = 32, .ties = 16},
            {.draw = {3, Jun, 0, Th}, .match = {30, Jun, 0, We}, .code = 40, .first_rules = 3, .teams = 16, .ties = 8},
            {.draw = {1, Jul, 0, Th}, .match = {4, Aug, 0, We}, .code = 120, .first_rules = 3, .kind = 6, .teams = 8,
             .ties = 4},
            {.draw = {5, Aug, 0, Th}, .match = {25, Sep, 0, Sa}, .part_of_day = afternoon, .code = 130,
             .first_rules = 3, .kind = 6, .teams = 4, .ties = 2, .gap = 3},
            {.draw = {29, Sep, 0, We}, .match = {final_day, Oct, 0, Su}, .part_of_day = afternoon, .venue = 4,
             .code = 150, .first_rules = 3, .kind = 6, .teams = 2, .ties = 1, .gap = 3},
        };
        // clang-format on
        return make_round_rows(data, season_year);
    }
};

}  // namespace

// The class is local to this file, so other files can build the cup only through this function;
// the caller owns the result.
std::unique_ptr<COMP> construct_nor_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<NOR_CUP>(year, record);
}
