// The Welsh national cup: up to 14 clubs of the Welsh lower division and the league's clubs, 32 in all, five
// single-match rounds decided on the day.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// Enters 32 clubs in a straight knock-out and lays out its five rounds. The constructor sets the
// size and the pot before it opens the cup, set_teams fills the entrant list from the lower
// division, the premier division and, if places are left, the rest of the nation, and round_rows
// supplies the dated rounds that bring 32 clubs down to one winner.
constexpr std::uint8_t welsh_ruling_body_index = 40;

class WEL_CUP : public NATIONAL_CUP {
public:
    WEL_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        entrant_total = 32;
        pot = 50000;
        open(year, competition, welsh_ruling_body_index, false);
    }

    int set_teams() override
    {
        const std::int32_t wales = record ? record->nation : -1;
        ENTRY_LIST list(entrants, entrant_total);
        int lower = 0;
        for (std::int32_t c = 0; c < club_table_clubs() && lower < 14; ++c) {
            const CLUB* club = club_at(c);
            // Only clubs that the list accepts count towards the 14, so a refused one doesn't use
            // up a lower-division place.
            if (club && club->nation == wales && club_in_division(*club, WELSH_LOWER_DIVISION)) lower += list.add(club, 0) ? 1 : 0;
        }
        list.add_division(WELSH_PREMIER_DIVISION, 0);
        const int found = list.size();
        if (found < entrant_total) note_short_list(found, list.top_up_from_nation(wales, 0));
        // Fullness is read before the resize below, which pads the entrants to 32 with team -1 and
        // would hide a shortage.
        const bool full = list.size() == entrant_total;
        entrants.resize(static_cast<std::size_t>(entrant_total), CUP_ENTRANT{-1, 0, 0});
        return full ? 1 : 0;
    }

    // Each round has half the teams of the one before, with ties at half of teams: 32 and 16, then
    // 16 and 8. From the second round on, the draw is the day after the previous match day, such
    // as 18 November and 19 November, so moving a match means moving the next draw. The third
    // number in a date is the year offset from season_year.
    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const KNOCKOUT_ROW rows[] = {
            {.draw = {19, Oct, 0, Su}, .match = {18, Nov, 0, Sa}, .part_of_day = afternoon, .code = 30,
             .first_rules = 3, .teams = 32, .ties = 16, .new_entrants = 32},
            {.draw = {19, Nov, 0, Su}, .match = {10, Feb, 1, Sa}, .part_of_day = afternoon, .code = 40,
             .first_rules = 3, .teams = 16, .ties = 8},
            {.draw = {11, Feb, 1, Su}, .match = {10, Mar, 1, Sa}, .part_of_day = afternoon, .code = 120,
             .first_rules = 3, .teams = 8, .ties = 4},
            {.draw = {11, Mar, 1, Su}, .match = {7, Apr, 1, Sa}, .part_of_day = afternoon, .code = 130,
             .first_rules = 3, .teams = 4, .ties = 2},
            {.draw = {8, Apr, 1, Su}, .match = {6, May, 1, Su}, .part_of_day = afternoon, .code = 150, .first_rules = 3,
             .kind = 6, .teams = 2, .ties = 1},
        };
        // clang-format on
        return make_round_rows(rows, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_wel_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<WEL_CUP>(year, record);
}
