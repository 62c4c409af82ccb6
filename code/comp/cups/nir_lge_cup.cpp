// The Northern Irish league cup: four regional groups of five (single meetings on Wednesday evenings), then the
// winner and runner-up of each group meet in the quarter-finals (no draw), semi-finals and a final.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/group_cup.h"
#include "code/comp/cups/northern_irish_cups.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

const GROUP_DAY nir_lge_cup_days[] = {{29, Aug, 0, We, evening}, {12, Sep, 0, We, evening}, {26, Sep, 0, We, evening},
                          {10, Oct, 0, We, evening}, {24, Oct, 0, We, evening}};

// clang-format off
constexpr auto nir_lge_cup_rounds = knockout_rounds({.first_rules = 3, .kind = 6}, {
    {.draw = {25, Oct, 0, Th}, .match = {31, Oct, 0, We}, .first_rules = 0x203, .teams = 8, .new_entrants = 8},
    {.draw = {1, Nov, 0, Th}, .match = {21, Nov, 0, We}, .teams = 4, .gap = 7},
    {.draw = {22, Nov, 0, Th}, .match = {28, Nov, 0, We}, .venue = 4, .teams = 2},
});
// clang-format on

constexpr std::uint8_t nir_lge_cup_expected_places[] = {0, 1, 5, 9, 13, 17};
constexpr std::uint8_t nir_lge_cup_best_places[] = {0, 1, 1, 9, 13, 17};
constexpr std::uint8_t nir_lge_cup_worst_places[] = {0, 5, 5, 9, 13, 17};

class NIR_LGE_CUP : public GROUP_CUP {
public:
    NIR_LGE_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        settings = {.pool_size = 20, .groups = 4, .group_size = 5,
                    .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_head_to_head},
                    .qualifiers = 2, .ranking_block = 4, .percent_steps = 3, .prize_pot = 100000,
                    .ruling_body = northern_irish_ruling_body_index, .days = nir_lge_cup_days, .knockout = nir_lge_cup_rounds,
                    .places = {{nir_lge_cup_expected_places}, {nir_lge_cup_best_places}, {nir_lge_cup_worst_places}}};
        open(year, competition);
    }

    // The regional groups' clubs into their blocks of five; clubs of no regional group fill what is left.
    bool fill_pool(std::vector<std::int32_t>& pool) override
    {
        const std::int32_t nation = record ? record->nation : -1;
        const std::int32_t regions[4] = {NORTHERN_IRISH_GROUP_A, NORTHERN_IRISH_GROUP_B, NORTHERN_IRISH_GROUP_C,
                                         NORTHERN_IRISH_GROUP_D};
        for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
            const CLUB* club = club_at(c);
            if (!club || club->nation != nation) continue;
            const std::int32_t group = club->other_division;
            for (int r = 0; r < 4; ++r) {
                if (regions[r] < 0 || group != regions[r]) continue;
                for (int s = 5 * r; s < 5 * r + 5; ++s)
                    if (pool[static_cast<std::size_t>(s)] < 0) {
                        pool[static_cast<std::size_t>(s)] = c;
                        break;
                    }
            }
        }
        for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
            const CLUB* club = club_at(c);
            const std::int32_t group = club ? static_cast<std::int32_t>(club->other_division) : 0;
            if (!club || club->nation != nation || group != no_link) continue;
            for (std::int32_t& slot : pool)
                if (slot < 0) {
                    slot = c;
                    break;
                }
        }
        return true;
    }

    // Each group's winner and runner-up in group order: the quarter-finals pair them as they stand.
    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>&) override
    {
        for (int g = 0; g < 4; ++g) {
            clubs.push_back(group_club(g, 0));
            clubs.push_back(group_club(g, 1));
        }
    }
};

}  // namespace

std::unique_ptr<COMP> construct_nir_lge_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<NIR_LGE_CUP>(year, record);
}
