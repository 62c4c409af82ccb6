// The Greek national cup: 44 clubs in eleven groups of four, one from each pot of eleven (the sixteen
// lower-division clubs drawn among the best-reputed, then the second and the first division), single meetings
// in August and September; the first two of each group go on to a knock-out of 22: the runners-up and one
// group winner in the first round, the other winners from the second. Two-legged ties from the second round,
// the final at the national stadium. Every match names seven substitutes, three allowed.
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/group_cup.h"
#include "code/comp/fix_man.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

constexpr int gre_cup_pool_total = 44;
constexpr int group_count = 11;
constexpr int gre_cup_lower_places = 16;

const GROUP_DAY gre_cup_days[] = {{11, Aug, 0, We, evening}, {18, Aug, 0, We, evening}, {22, Aug, 0, Su, afternoon},
                          {25, Aug, 0, We, evening}, {29, Aug, 0, Su, afternoon}, {8, Sep, 0, We, evening}};

// The second round is two legs a week apart (the third round is drawn the day after the second leg).
// clang-format off
constexpr auto gre_cup_rounds = knockout_rounds({.replay_rules = 3, .legs = 2}, {
    {.draw = {16, Sep, 0, Th}, .match = {15, Dec, 0, We}, .code = 100, .first_rules = 3, .replay_rules = 0,
     .teams = 12, .new_entrants = 12, .legs = 1},
    {.draw = {16, Dec, 0, Th}, .match = {13, Jan, 1, We}, .teams = 16, .new_entrants = 10, .gap = 7},
    {.draw = {21, Jan, 1, Th}, .match = {24, Feb, 1, We}, .teams = 8, .gap = 14},
    {.draw = {8, Mar, 1, Th}, .match = {11, Apr, 1, We}, .kind = 6, .teams = 4, .gap = 14},
    {.draw = {26, Apr, 1, Th}, .match = {6, May, 1, Sa}, .venue = 4, .first_rules = 3, .replay_rules = 0, .kind = 6,
     .teams = 2, .legs = 1},
});
// clang-format on

constexpr std::uint8_t outer_places[] = {0, 17, 17, 21, 30};
constexpr std::uint8_t middle_places[] = {0, 1, 1, 21, 30};

class GRE_CUP : public GROUP_CUP {
public:
    GRE_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        settings = {.pool_size = gre_cup_pool_total, .groups = group_count, .qualifiers = 2, .ranking_block = 11,
                    .qualification_code = 20, .prize_pot = 600000, .ruling_body = 32, .substitutes = 9,
                    .substitutions = 5, .knockout_entrants = 22, .days = gre_cup_days, .knockout = gre_cup_rounds,
                    .places = {{outer_places}, {middle_places}, {outer_places}},
                    .group_stride = group_count};  // one club of each pot: slots g, g + 11, g + 22 and g + 33
        open(year, competition);
    }

    const char* qualified_headline(int) const override
    {
        return "{}<%s - Team Name(e.g.Ajax)>{} through to second round";
    }

    void apply_match_rules(FIXTURE& fixture) override { fixture.match_rules = static_cast<std::uint8_t>(7 | (3 << 4)); }

    bool fill_pool(std::vector<std::int32_t>& pool) override
    {
        std::vector<CLUB*> lower = collect_division(GREEK_LOWER_DIVISION, 100);
        shuffle_top(lower, gre_cup_lower_places);
        std::size_t next = 0;
        for (std::size_t k = 0; k < lower.size() && k < static_cast<std::size_t>(gre_cup_lower_places); ++k) pool[next++] = lower[k]->id;
        // Missing lower clubs leave their slots empty; the shape fills them from the nation's best clubs.
        next = gre_cup_lower_places;
        for (const std::int32_t division : {GREEK_SECOND_DIVISION, GREEK_PREMIER_DIVISION})
            for (CLUB* club : collect_division(division, gre_cup_pool_total))
                if (next < pool.size()) pool[next++] = club->id;
        return true;
    }

    // The runners-up in group order, then the winners in a drawn order.
    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>&) override
    {
        add_row(clubs, 1);
        std::vector<std::int32_t> winners;
        add_row(winners, 0);
        randomize_array(winners.data(), static_cast<std::int16_t>(winners.size()));
        clubs.insert(clubs.end(), winners.begin(), winners.end());
    }
};

}  // namespace

std::unique_ptr<COMP> construct_gre_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<GRE_CUP>(year, record);
}
