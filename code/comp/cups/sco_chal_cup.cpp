// The Scottish challenge cup of the three lower league divisions: 30 clubs, the last two in club-table order
// entering in the second round.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/scottish_levels.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// Fills thirty places with clubs from below the top Scottish level and lays out the five rounds
// that reduce them to two finalists. The two overrides are tied by position: set_teams settles
// each club's index in entrants, and round_rows brings clubs in by index, so the order of the list
// decides the round in which a club starts. The divisions that count come from scottish_levels.
class SCO_CHAL_CUP : public NATIONAL_CUP {
public:
    SCO_CHAL_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        entrant_total = 30;
        pot = 200000;
        open(year, competition, scottish_ruling_body_index, false);
    }

    int set_teams() override
    {
        const SCOTTISH_LEVELS lv = scottish_levels();
        ENTRY_LIST list(entrants, entrant_total);
        for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
            const CLUB* club = club_at(c);
            // Level 0 is the premier division and a negative level is no league division, so 1 or
            // more keeps just the three lower ones.
            if (club && lv.level_of(club->division) >= 1) list.add(club, 0);
        }
        const int found = list.size();
        if (found < entrant_total) note_short_list(found, list.top_up_from_nation(record ? record->nation : -1, 0));
        const bool full = list.size() == entrant_total;
        // Pads the free places with club -1 after full is taken, so a short list still has 30
        // entries but returns 0.
        entrants.resize(static_cast<std::size_t>(entrant_total), CUP_ENTRANT{-1, 0, 0});
        return full ? 1 : 0;
    }

    // Indexes 0 to 27 play round one; its 14 winners and the 2 clubs from index 28 make the 16 of
    // round two.
    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const KNOCKOUT_ROW rows[] = {
            {.draw = {28, Jun, 0, Su}, .match = {10, Aug, 0, Tu}, .code = 10, .first_rules = 3, .teams = 28, .ties = 14,
             .new_entrants = 28},
            {.draw = {12, Aug, 0, Th}, .match = {17, Aug, 0, Tu}, .code = 20, .first_rules = 3, .teams = 16, .ties = 8,
             .new_entrants = 2, .first_new = 28},
            {.draw = {19, Aug, 0, Th}, .match = {24, Aug, 0, Tu}, .part_of_day = afternoon, .code = 120,
             .first_rules = 3, .kind = 6, .teams = 8, .ties = 4},
            {.draw = {26, Aug, 0, Th}, .match = {31, Aug, 0, Tu}, .code = 130, .first_rules = 3, .kind = 6, .teams = 4,
             .ties = 2},
            {.draw = {2, Sep, 0, Th}, .match = {14, Oct, 0, Su}, .part_of_day = afternoon, .venue = 40, .code = 150,
             .first_rules = 3, .kind = 6, .teams = 2, .ties = 1},
        };
        // clang-format on
        return make_round_rows(rows, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_sco_chal_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<SCO_CHAL_CUP>(year, record);
}
