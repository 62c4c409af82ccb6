// The Welsh league cup: the league's 18 clubs in six groups of three (one of the six best-reputed, one of the
// middle six and one of the last six each), home and away on Wednesday evenings, then the six group winners
// and the two best runners-up in a knock-out of eight.
#include <algorithm>

#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/group_cup.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

constexpr std::uint8_t wel_lge_cup_welsh_ruling_body_index = 40;

const GROUP_DAY wel_lge_cup_days[] = {{23, Aug, 0, We, evening}, {30, Aug, 0, We, evening}, {6, Sep, 0, We, evening},
                          {13, Sep, 0, We, evening}, {20, Sep, 0, We, evening}, {27, Sep, 0, We, evening}};

// clang-format off
constexpr auto wel_lge_cup_rounds = knockout_rounds({.first_rules = 3}, {
    {.draw = {28, Sep, 0, Th}, .match = {11, Oct, 0, We}, .teams = 8, .new_entrants = 8},
    {.draw = {12, Oct, 0, Th}, .match = {25, Oct, 0, We}, .teams = 4},
    {.draw = {9, Nov, 0, Th}, .match = {10, Jan, 1, We}, .kind = 6, .teams = 2},
});
// clang-format on

constexpr std::uint8_t winners_places[] = {0, 1, 1, 9};
constexpr std::uint8_t wel_lge_cup_worst_places[] = {0, 5, 13, 13};

class WEL_LGE_CUP : public GROUP_CUP {
public:
    WEL_LGE_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        settings = {.pool_size = 18, .groups = 6, .group_size = 3, .meetings = 2, .league_flags = 0x08,
                    .ranking_block = 6, .prize_pot = 100000, .ruling_body = wel_lge_cup_welsh_ruling_body_index, .days = wel_lge_cup_days,
                    .knockout = wel_lge_cup_rounds, .places = {{winners_places}, {winners_places}, {wel_lge_cup_worst_places}},
                    .group_stride = 6};  // group g takes slots g, g + 6 and g + 12
        open(year, competition);
    }

    bool fill_pool(std::vector<std::int32_t>& pool) override
    {
        std::vector<CLUB*> clubs = collect_division(WELSH_PREMIER_DIVISION, 18);
        sort_clubs_by_reputation(clubs);
        for (std::size_t block = 0; block + 3 <= clubs.size(); block += 3) randomize_array(clubs.data() + block, 3);
        for (std::size_t i = 0; i < clubs.size(); ++i) pool[i] = clubs[i]->id;
        return true;
    }

    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>&) override
    {
        add_row(clubs, 0);
        add_best_of_row(clubs, 1, 2);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_wel_lge_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<WEL_LGE_CUP>(year, record);
}
