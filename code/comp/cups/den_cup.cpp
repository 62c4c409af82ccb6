// The Danish national cup: 92 clubs. Up to 48 lower-division clubs and the second division play the first
// round; the first division joins in the second and third rounds (eight each), the premier division in the
// fourth and fifth (six each). Two-legged semi-finals in March, the final on 1 June.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// Builds the cup in its constructor: open either restores a saved state or builds a fresh season
// through set_teams and round_rows. The two methods are tied by position, because each round takes
// its new entrants from fixed places in the list set_teams fills. Places 0 to 63 play the first
// round, and the later rounds start their newcomers at 64, 72, 80 and 86, which ends at 92. A
// change to the order of the walks or to the table therefore needs the other checked too.
class DEN_CUP : public NATIONAL_CUP {
public:
    DEN_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        entrant_total = 92;
        pot = 800000;
        // The entrant total and pot must be set before this call, since the season is built inside
        // it; the substitute numbers follow it so that they stand whatever open leaves there.
        open(year, competition, 8, false);
        substitutes = 4;
        substitutions = 3;
    }

    int setup_rules() override
    {
        // The base rules run first and the cup's own bench numbers go on top; the base result is
        // passed on unchanged.
        const int result = NATIONAL_CUP::setup_rules();
        substitutes = 4;
        substitutions = 3;
        return result;
    }

    int set_teams() override
    {
        // Without a record the nation is -1: the lower-division walk then takes nobody, while
        // add_division reads -1 as any nation.
        const std::int32_t denmark = record ? record->nation : -1;
        ENTRY_LIST list(entrants, entrant_total);
        int lower = 0;
        // Only clubs really added count towards the 48. With 48 here and 16 from the second
        // division, the first division starts exactly at place 64; fewer would move the later
        // clubs forward into earlier rounds.
        for (std::int32_t c = 0; c < club_table_clubs() && lower < 48; ++c) {
            const CLUB* club = club_at(c);
            if (club && denmark >= 0 && club->nation == denmark && club_in_division(*club, DANISH_KVALIFIKATIONSRAKKEN))
                lower += list.add(club, 0) ? 1 : 0;
        }
        list.add_division(DANISH_SECOND_DIVISION, 0, denmark);
        list.add_division(DANISH_FIRST_DIVISION, 0);
        list.add_division(DANISH_PREMIER_DIVISION, 0);
        return close_list(list);
    }

    // The teams of a round are the previous round's ties plus its newcomers: 32 + 8 = 40, 20 + 8 =
    // 28, 14 + 6 = 20, 10 + 6 = 16, then 8, 4 and 2.
    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const KNOCKOUT_ROW data[] = {
            {.draw = {1, Aug, 0, Fr}, .match = {12, Aug, 0, We}, .code = 10, .draw_flags = 1, .first_rules = 3,
             .teams = 64, .ties = 32, .new_entrants = 64},
            {.draw = {14, Aug, 0, Fr}, .match = {19, Aug, 0, We}, .code = 20, .draw_flags = 1, .first_rules = 3,
             .teams = 40, .ties = 20, .new_entrants = 8, .first_new = 64},
            {.draw = {21, Aug, 0, Fr}, .match = {26, Aug, 0, We}, .code = 30, .draw_flags = 1, .first_rules = 3,
             .teams = 28, .ties = 14, .new_entrants = 8, .first_new = 72},
            {.draw = {28, Aug, 0, Fr}, .match = {5, Sep, 0, We}, .code = 40, .draw_flags = 1, .first_rules = 3,
             .teams = 20, .ties = 10, .new_entrants = 6, .first_new = 80},
            {.draw = {7, Sep, 0, Fr}, .match = {12, Sep, 0, We}, .code = 50, .draw_flags = 1, .first_rules = 3,
             .teams = 16, .ties = 8, .new_entrants = 6, .first_new = 86},
            {.draw = {14, Sep, 0, Fr}, .match = {19, Sep, 0, We}, .code = 120, .draw_flags = 1, .first_rules = 3,
             .kind = 6, .teams = 8, .ties = 4},
            {.draw = {21, Sep, 0, Fr}, .match = {20, Mar, 1, We}, .code = 130, .replay_rules = 3, .kind = 6, .teams = 4,
             .ties = 2, .legs = 2, .gap = 7},
            {.draw = {29, Mar, 1, Fr}, .match = {1, Jun, 1, Th}, .venue = 4, .code = 150, .first_rules = 3, .kind = 6,
             .teams = 2, .ties = 1},
        };
        // clang-format on
        return make_round_rows(data, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_den_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<DEN_CUP>(year, record);
}
