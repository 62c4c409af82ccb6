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

constexpr std::uint8_t welsh_ruling_body_index = 40;

class WEL_LGE_CUP : public GROUP_CUP {
public:
    WEL_LGE_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        settings = {.pool_size = 18, .groups = 6, .group_size = 3, .meetings = 2, .league_flags = 0x08,
                    .ranking_block = 6, .prize_pot = 100000, .ruling_body = welsh_ruling_body_index};
        open(year, competition);
    }

    bool fill_pool(std::vector<std::int32_t>& pool) override
    {
        std::vector<CLUB*> clubs = collect_division(WELSH_PREMIER_DIVISION, 18);
        std::stable_sort(clubs.begin(), clubs.end(),
                         [](const CLUB* a, const CLUB* b) { return compare_clubs_by_reputation(a, b) < 0; });
        for (std::size_t block = 0; block + 3 <= clubs.size(); block += 3) randomize_array(clubs.data() + block, 3);
        for (std::size_t i = 0; i < clubs.size(); ++i) pool[i] = clubs[i]->id;
        return true;
    }

    // Group g takes slots g, g + 6 and g + 12.
    std::vector<std::int32_t> take_group_clubs(int g) override
    {
        std::vector<std::int32_t> out;
        for (int k = 0; k < 3; ++k) {
            const std::size_t slot = static_cast<std::size_t>(g + 6 * k);
            if (slot >= team_pool.size() || team_pool[slot] < 0) continue;
            out.push_back(team_pool[slot]);
            team_pool[slot] = -1;
        }
        return out;
    }

    std::vector<LEAGUE_MATCH_DAY> group_days() override
    {
        const GROUP_DAY days[] = {{23, Aug, 0, We, evening}, {30, Aug, 0, We, evening}, {6, Sep, 0, We, evening},
                                  {13, Sep, 0, We, evening}, {20, Sep, 0, We, evening}, {27, Sep, 0, We, evening}};
        return group_calendar(days, season_year);
    }

    std::vector<CUP_ROUND> knockout_rows() override
    {
        // clang-format off
        const KNOCKOUT_ROW rows[] = {
            {.draw = {28, Sep, 0, Th}, .match = {11, Oct, 0, We}, .code = 120, .first_rules = 3, .teams = 8, .ties = 4,
             .new_entrants = 8},
            {.draw = {12, Oct, 0, Th}, .match = {25, Oct, 0, We}, .code = 130, .first_rules = 3, .teams = 4, .ties = 2},
            {.draw = {9, Nov, 0, Th}, .match = {10, Jan, 1, We}, .code = 150, .first_rules = 3, .kind = 6, .teams = 2,
             .ties = 1},
        };
        // clang-format on
        return make_round_rows(rows, season_year);
    }

    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>&) override
    {
        for (int g = 0; g < 6; ++g) clubs.push_back(group_club(g, 0));
        std::vector<std::int32_t> best = best_of_row(1, 2);
        best.resize(2, -1);
        clubs.insert(clubs.end(), best.begin(), best.end());
    }

    std::uint8_t group_outcome_place(int value_index, int place) override
    {
        if (value_index < 2) return place == 1 || place == 2 ? 1 : place == 3 ? 9 : 0;
        return place == 1 ? 5 : place == 2 || place == 3 ? 13 : 0;
    }
};

}  // namespace

std::unique_ptr<COMP> construct_wel_lge_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<WEL_LGE_CUP>(year, record);
}
