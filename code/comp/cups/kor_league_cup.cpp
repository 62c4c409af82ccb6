// The Korean league cup of the league's ten clubs: two groups of five playing home and away in March and April
// (last season's 10th, 8th, ... 2nd in group A, 9th, 7th, ... 1st in group B; a level match of group B goes to
// extra time), then semi-finals crossing the groups and a two-legged final.
#include <algorithm>

#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/group_cup.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

constexpr int kor_league_cup_pool_total = 10;

const GROUP_DAY kor_league_cup_days[] = {{25, Mar, 0, Su, afternoon}, {28, Mar, 0, We, evening}, {31, Mar, 0, Sa, afternoon},
                          {4, Apr, 0, We, evening},    {7, Apr, 0, Sa, afternoon}, {11, Apr, 0, We, evening},
                          {14, Apr, 0, Sa, afternoon}, {18, Apr, 0, We, evening}, {21, Apr, 0, Sa, afternoon},
                          {28, Apr, 0, Sa, afternoon}};

// clang-format off
constexpr auto kor_league_cup_rounds = knockout_rounds({.kind = 6}, {
    {.draw = {29, Apr, 0, Su}, .match = {5, May, 0, Sa}, .part_of_day = afternoon, .first_rules = 0x203, .teams = 4,
     .new_entrants = 4},
    {.draw = {6, May, 0, Su}, .match = {9, May, 0, We}, .replay_rules = 3, .teams = 2, .legs = 2, .gap = 4},
});
// clang-format on

constexpr std::uint8_t kor_league_cup_upper_places[] = {0, 1, 1, 5, 7, 9};
constexpr std::uint8_t kor_league_cup_worst_places[] = {0, 3, 3, 5, 7, 9};

class KOR_LEAGUE_CUP : public GROUP_CUP {
public:
    KOR_LEAGUE_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        // Two groups, group A (the cup) and group B; the knock-out stage follows.
        settings = {.pool_size = kor_league_cup_pool_total, .groups = 2, .group_size = 5, .meetings = 2,
                    .tie_breaks = {tie_break_goal_difference, tie_break_goals_for}, .qualifiers = 2, .league_flags = 8,
                    .first_group_code = 1055, .ranking_block = 2, .qualification_code = 130, .percent_steps = 2,
                    .prize_pot = 100000, .ruling_body = 42, .knockout_entrants = 4, .days = kor_league_cup_days, .knockout = kor_league_cup_rounds,
                    .places = {{kor_league_cup_upper_places}, {kor_league_cup_upper_places}, {kor_league_cup_worst_places}},
                    .group_stride = 2};  // group A takes every second slot from the first, group B from the second
        open(year, competition);
    }

    const char* qualified_headline(int) const override
    {
        return "{}<%s - Team Name(e.g.Ajax)>{} through to semi finals";
    }

    // Group B plays extra time after a draw; its winner then takes the win's points, a draw after extra time
    // one point each.
    std::int16_t group_points_rules(int group) const override { return group == 1 ? 0x82 : 0; }

    // The league's clubs, last season's lowest placed first; the pool holds at most its ten places.
    bool fill_pool(std::vector<std::int32_t>& pool) override
    {
        std::vector<CLUB*> clubs = collect_division(SOUTH_KOREA_LEAGUE, kor_league_cup_pool_total);
        std::stable_sort(clubs.begin(), clubs.end(), [](const CLUB* a, const CLUB* b) {
            const int pa = a->last_position, pb = b->last_position;
            return pa > pb;
        });
        for (std::size_t k = 0; k < clubs.size() && k < pool.size(); ++k) pool[k] = clubs[k]->id;
        return true;
    }

    // Group A's winner against group B's runner-up, group A's runner-up against group B's winner.
    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>&) override
    {
        clubs = {group_club(0, 0), group_club(1, 1), group_club(0, 1), group_club(1, 0)};
    }
};

}  // namespace

std::unique_ptr<COMP> construct_kor_league_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<KOR_LEAGUE_CUP>(year, record);
}
