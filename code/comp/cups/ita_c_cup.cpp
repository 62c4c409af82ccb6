// The Italian third- and fourth-level cup: 80 clubs in sixteen groups of five neighbours on the map (single
// meetings in August), then the sixteen group winners, the six best runners-up and the ten clubs relegated
// from the second level or placed third to fifth at the third level in a knock-out of 32, with two-legged
// semi-finals and final.
#include <algorithm>

#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/group_cup.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

constexpr std::uint8_t ita_c_cup_italian_cup_ruling_body_index = 18;

bool ita_c_cup_in(std::int32_t division, std::int32_t comp) { return comp >= 0 && division == comp; }

const GROUP_DAY ita_c_cup_days[] = {{12, Aug, 0, Su, afternoon}, {19, Aug, 0, Su, afternoon}, {22, Aug, 0, We, evening},
                          {26, Aug, 0, Su, afternoon}, {29, Aug, 0, We, evening}};

// clang-format off
constexpr auto ita_c_cup_rounds = knockout_rounds({.first_rules = 3, .kind = 6, .gap = 14}, {
    {.draw = {30, Aug, 0, Th}, .match = {11, Oct, 0, We}, .code = 20, .kind = 4, .teams = 32, .new_entrants = 32},
    {.draw = {12, Oct, 0, Th}, .match = {1, Nov, 0, We}, .kind = 4, .teams = 16, .gap = 7},
    {.draw = {2, Nov, 0, Th}, .match = {15, Nov, 0, We}, .teams = 8},
    {.draw = {16, Nov, 0, Th}, .match = {11, Apr, 1, We}, .first_rules = 0, .replay_rules = 3, .teams = 4, .legs = 2},
    {.draw = {26, Apr, 1, Th}, .match = {9, May, 1, We}, .first_rules = 0, .replay_rules = 3, .teams = 2, .legs = 2,
     .gap = 7},
});
// clang-format on

constexpr std::uint8_t ita_c_cup_upper_places[] = {0, 1, 33, 59, 75};
constexpr std::uint8_t ita_c_cup_worst_places[] = {0, 17, 33, 59, 71};

class ITA_C_CUP : public GROUP_CUP {
public:
    ITA_C_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        settings = {.pool_size = 90, .groups = 16, .group_size = 5, .first_group_code = 1055, .ranking_block = 16,
                    .qualification_code = 20, .prize_pot = 300000, .ruling_body = ita_c_cup_italian_cup_ruling_body_index,
                    .substitutes = 7, .knockout_entrants = 32, .days = ita_c_cup_days, .knockout = ita_c_cup_rounds,
                    .places = {{ita_c_cup_upper_places}, {ita_c_cup_upper_places}, {ita_c_cup_worst_places}}};
        open(year, competition);
    }

    bool fill_pool(std::vector<std::int32_t>& pool) override
    {
        const std::int32_t italy = record ? record->nation : -1;
        const std::int32_t levels[5] = {ITALIAN_SERIE_C1_A, ITALIAN_SERIE_C1_B, ITALIAN_SERIE_C2_A, ITALIAN_SERIE_C2_B,
                                        ITALIAN_SERIE_C2_C};
        std::size_t filled = 0;
        for (std::int32_t c = 0; c < club_table_clubs() && filled < pool.size(); ++c) {
            const CLUB* club = club_at(c);
            if (!club || club->nation != italy) continue;
            for (std::int32_t level : levels)
                if (ita_c_cup_in(club->division, level)) {
                    pool[filled++] = c;
                    break;
                }
        }
        // The direct knock-out entrants change places with the tail (slots 80-89).
        std::size_t tail = 80;
        for (std::size_t i = 0; i < 80 && tail < pool.size(); ++i) {
            const CLUB* club = pool[i] >= 0 ? club_at(pool[i]) : nullptr;
            if (!club) continue;
            const std::int32_t last = club->last_division;
            const bool direct = ita_c_cup_in(last, ITALIAN_SERIE_B) ||
                                ((ita_c_cup_in(last, ITALIAN_SERIE_C1_A) || ita_c_cup_in(last, ITALIAN_SERIE_C1_B)) && club->last_position >= 3 &&
                                 club->last_position <= 5);
            if (direct) std::swap(pool[i], pool[tail++]);
        }
        // Groups of neighbours: shuffled, ordered on the map, then each block of two groups drawn at random.
        randomize_array(pool.data(), 80);
        std::stable_sort(pool.begin(), pool.begin() + 80, [](std::int32_t a, std::int32_t b) {
            if ((a < 0) != (b < 0)) return b < 0;
            return ground_second_coordinate(club_at(a)) < ground_second_coordinate(club_at(b));
        });
        for (int block = 0; block < 8; ++block) randomize_array(pool.data() + 10 * block, 10);
        return true;
    }

    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>&) override
    {
        add_row(clubs, 0);
        add_best_of_row(clubs, 1, 6);
        for (int k = 0; k < 10; ++k) clubs.push_back(take_pool_club());
    }
};

}  // namespace

std::unique_ptr<COMP> construct_ita_c_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<ITA_C_CUP>(year, record);
}
