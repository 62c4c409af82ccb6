// The Polish national cup: 52 clubs by last season's division. The second division's clubs placed 13th to
// 20th play the preliminary round; the rest of it and sixteen third-level clubs (those that changed division
// first, then the best-reputed of those that stayed, drawn at random) the first round; last season's first
// division joins in the round of 32, away to the lower club. Two-legged ties from the round of 16.
#include <algorithm>

#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// Fills 52 places in the order the rounds use them, so a club's place in the list decides the
// round in which it enters. With full groups, set_teams writes places 0-7 for the preliminary
// round, 8-35 for the first round and 36-51 for the round of 32; round_rows picks up the same
// blocks through first_new and new_entrants. The constant is the start of the last block, 8 + 28,
// and must change together with those rows.
constexpr int before_top_division = 36;

class POL_CUP : public NATIONAL_CUP {
public:
    POL_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 7;
        substitutions = 3;
        entrant_total = 52;
        pot = 600000;
        open(year, competition, 31, false);
    }

    int set_teams() override
    {
        std::vector<CLUB*> changed, stayed;
        for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
            CLUB* club = club_at(c);
            // A negative division index would otherwise match clubs whose last division is
            // negative too.
            if (!club || POLISH_LOWER_DIVISION < 0) continue;
            const std::int32_t last = club->last_division, now = club->division;
            if (last != POLISH_LOWER_DIVISION) continue;
            // Both lists hold clubs that were in the lower division last season. A club that now
            // has no division goes into neither.
            if (now >= 0 && now != last) {
                if (changed.size() < 70) changed.push_back(club);
            } else if (now == last && changed.size() + stayed.size() < 70) {
                stayed.push_back(club);
            }
        }
        // With 4 changed clubs the draw covers the top 32 of those that stayed. If the second
        // division has filled 20 places, the first 12 of the shuffled clubs get in. The lower
        // bound of 1 keeps the count positive when 36 or more changed.
        shuffle_top(stayed, std::max(1, before_top_division - static_cast<int>(changed.size())));
        ENTRY_LIST list(entrants, entrant_total);
        // Goes by last season's division and place, and adds clubs in table order, not by place.
        const auto last_season = [&](std::int32_t division, int from, int to, std::int8_t seed) {
            for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
                const CLUB* club = club_at(c);
                if (!club || division < 0 || club->last_division != division) continue;
                const int place = club->last_position;
                if (place >= from && place <= to) list.add(club, seed);
            }
        };
        // These clubs must come first, as the preliminary round takes the first eight places. The
        // next call takes places up to 12; a place beyond 20 is in neither range.
        last_season(POLISH_SECOND_DIVISION, 13, 20, 2);
        last_season(POLISH_SECOND_DIVISION, -128, 12, 2);
        for (CLUB* club : changed)
            if (list.size() < before_top_division) list.add(club, 3);
        // Changed clubs were added before these, so they have priority. Stopping at 36 keeps 16
        // places for the first division.
        for (CLUB* club : stayed)
            if (list.size() < before_top_division) list.add(club, 3);
        last_season(POLISH_FIRST_DIVISION, -128, 127, 1);
        return close_list(list, 1);
    }

    // Each round's teams are the winners so far plus the new entrants: 8 clubs give 4 winners, 4 +
    // 28 = 32 give 16, and 16 + 16 = 32 give the 16 that start the two-legged rounds.
    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const KNOCKOUT_ROW data[] = {
            {.draw = {6, Aug, 0, Fr}, .match = {9, Aug, 0, We}, .code = 230, .first_rules = 0x403, .teams = 8,
             .ties = 4, .new_entrants = 8, .winner_prize = 0},
            {.draw = {11, Aug, 0, Fr}, .match = {13, Sep, 0, We}, .code = 10, .first_rules = 3, .teams = 32, .ties = 16,
             .new_entrants = 28, .first_new = 8, .winner_prize = 0},
            {.draw = {15, Sep, 0, Fr}, .match = {23, Sep, 0, Sa}, .part_of_day = afternoon, .code = 100,
             .draw_flags = 8, .first_rules = 0x403, .teams = 32, .ties = 16, .new_entrants = 16, .first_new = 36,
             .winner_prize = 0},
            {.draw = {29, Sep, 0, Fr}, .match = {8, Nov, 0, We}, .code = 110, .second_replay_rules = 3, .teams = 16,
             .ties = 8, .legs = 2, .gap = 14, .winner_prize = 0},
            {.draw = {3, Mar, 1, Fr}, .match = {14, Mar, 1, We}, .code = 120, .replay_rules = 3, .teams = 8, .ties = 4,
             .legs = 2, .gap = 7, .winner_prize = 0},
            {.draw = {1, Apr, 1, Fr}, .match = {11, Apr, 1, We}, .code = 130, .replay_rules = 3, .kind = 6, .teams = 4,
             .ties = 2, .legs = 2, .gap = 7, .winner_prize = 0},
            {.draw = {19, Apr, 1, Th}, .match = {3, May, 1, Tu}, .venue = 4, .code = 150, .replay_rules = 3, .kind = 6,
             .teams = 2, .ties = 1, .legs = 2, .gap = 7, .winner_prize = 500000},
        };
        // clang-format on
        return make_round_rows(data, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_pol_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<POL_CUP>(year, record);
}
