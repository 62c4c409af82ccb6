// The Russian cup rows.
#include "base/date.h"
#include "code/comp/cups/cup_rows.h"
#include "code/comp/cups/self_rolling.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The Russian national cup: 48 clubs from June to May. The first division's clubs and fourteen third-level
// clubs (drawn among the best-reputed) fill places 31 down to 0 and play the fourth round; the premier division
// joins in the round of 32, away to the lower club. The cup starts its next season itself from 1 June.
constexpr int russia_cup_lower_places = 32;
constexpr int pool_places = 14;

int rus_cup_entry(TABLE_CUP& cup)
{
    const CLUB* holder = cup.record ? past_team(cup.record->id, 0) : nullptr;
    std::vector<CLUB*> pool = clubs_where(100, [](const CLUB& club) {
        return club_in_any(club, {RUSSIAN_SECOND_DIVISION_WEST, RUSSIAN_SECOND_DIVISION_CENTRAL,
                                  RUSSIAN_SECOND_DIVISION_SOUTH, RUSSIAN_SECOND_DIVISION_VOLGA,
                                  RUSSIAN_SECOND_DIVISION_URAL, RUSSIAN_SECOND_DIVISION_EAST});
    });
    shuffle_top(pool, pool_places);
    // Places 31 down to 0: the first division, then the pool; never below place 0.
    cup.clear_entrants(cup.entrant_total);
    int next = russia_cup_lower_places - 1;
    for (std::int32_t c = 0; c < club_table_clubs() && next >= 0; ++c) {
        const CLUB* club = club_at(c);
        if (club && club_in_division(*club, RUSSIAN_FIRST_DIVISION))
            cup.entrants[static_cast<std::size_t>(next--)] =
                CUP_ENTRANT{club->id, static_cast<std::int8_t>(club == holder ? 1 : 2), 0};
    }
    for (std::size_t k = 0; k < pool.size() && k < static_cast<std::size_t>(pool_places) && next >= 0; ++k)
        cup.entrants[static_cast<std::size_t>(next--)] = CUP_ENTRANT{pool[k]->id, 2, 0};
    int top = russia_cup_lower_places;
    for (std::int32_t c = 0; c < club_table_clubs() && top < cup.entrant_total; ++c) {
        const CLUB* club = club_at(c);
        if (club && club_in_division(*club, RUSSIAN_PREMIER_DIVISION))
            cup.entrants[static_cast<std::size_t>(top++)] = CUP_ENTRANT{club->id, 1, 0};
    }
    return cup.fill_empty_places((russia_cup_lower_places - 1 - next) + (top - russia_cup_lower_places), 2);
}

// clang-format off
constexpr auto rus_cup_rounds = knockout_rounds({.first_rules = 0x403}, {
    {.draw = {23, Jun, 0, We}, .match = {30, Jun, 0, We}, .code = 40, .first_rules = 3, .teams = 32,
     .new_entrants = 32},
    {.draw = {10, Jul, 0, Sa}, .match = {12, Oct, 0, Tu}, .code = 100, .draw_flags = 8, .teams = 32,
     .new_entrants = 16},
    {.draw = {13, Oct, 0, We}, .match = {13, Nov, 0, Sa}, .part_of_day = afternoon, .teams = 16},
    {.draw = {14, Nov, 0, Su}, .match = {4, Apr, 1, Tu}, .kind = 6, .teams = 8},
    {.draw = {5, Apr, 1, We}, .match = {3, May, 1, We}, .kind = 6, .teams = 4},
    {.draw = {4, May, 1, Th}, .match = {21, May, 1, Tu}, .venue = 4, .first_rules = 3, .kind = 6, .teams = 2},
});
// clang-format on

class RUS_CUP : public TABLE_CUP {
public:
    RUS_CUP(const CUP_ROW& row, std::int16_t year, CLUB_COMP* record) : TABLE_CUP(row) { open_row(year, record); }

    // The cup starts its next season itself from 1 June.
    bool daily_update(const DATE& today, int evening) override
    {
        if (restart_due(*this, today, evening, 1, Jun)) start_new_season();
        return NATIONAL_CUP::daily_update(today, evening);
    }
    int defer_new_season() override { return 1; }
};

// clang-format off
const CUP_ROW russia_cup_rows_table[] = {
    {.stem = "rus_cup", .record = &RUSSIAN_CUP, .ruling_body = 39, .entrants = 48, .pot = 800000, .substitutes = 7,
     .rounds = rus_cup_rounds, .set_teams = rus_cup_entry, .make = make_cup_class<RUS_CUP>},
};
// clang-format on

}  // namespace

std::span<const CUP_ROW> russia_cup_rows() { return russia_cup_rows_table; }
