// The Welsh premier cup: the holder of the Welsh cup and last season's best-placed league clubs in two groups
// of four (home and away, Tuesday evenings), the two best of each group then at home to four named clubs in a
// fixed bracket, two-legged semi-finals and a final.
#include <cstring>

#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/group_cup.h"
#include "code/database/names/english_names.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

constexpr const char* named_clubs[] = {"Cardiff City", "Swansea City", "Wrexham", "Merthyr Tydfil"};

const GROUP_DAY wel_prm_cup_days[] = {{5, Sep, 0, Tu, evening},  {3, Oct, 0, Tu, evening},  {10, Oct, 0, Tu, evening},
                          {14, Nov, 0, Tu, evening}, {12, Dec, 0, Tu, evening}, {9, Jan, 1, Tu, evening}};

// clang-format off
constexpr auto wel_prm_cup_rounds = knockout_rounds({.winner_prize = 0}, {
    {.draw = {10, Jan, 1, We}, .match = {13, Feb, 1, Tu}, .draw_flags = 8, .first_rules = 0x203, .teams = 8,
     .new_entrants = 8, .match_money = 15000},
    {.draw = {14, Feb, 1, We}, .match = {10, Apr, 1, Tu}, .replay_rules = 3, .teams = 4, .legs = 2, .gap = 7,
     .match_money = 10000},
    {.draw = {18, Apr, 1, We}, .match = {13, May, 1, Su}, .part_of_day = afternoon, .first_rules = 3, .kind = 6,
     .teams = 2, .winner_prize = 100000, .loser_prize = 50000},
});
// clang-format on

// The first three places of a group, then the rest.
constexpr std::uint8_t wel_prm_cup_upper_places[] = {9, 1, 1, 1};
constexpr std::uint8_t wel_prm_cup_worst_places[] = {13, 5, 5, 9};

// The first club of the table whose English name is the name; -1 none.
std::int32_t club_named(const char* name)
{
    for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
        const CLUB* club = club_at(c);
        const char* block = club ? get_club_english_name_block(club) : nullptr;
        if (block && std::strcmp(block, name) == 0) return c;
    }
    return -1;
}

class WEL_PRM_CUP : public GROUP_CUP {
public:
    WEL_PRM_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        settings = {.pool_size = 12, .groups = 2, .meetings = 2,
                    .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_head_to_head},
                    .qualifiers = 2, .league_flags = 0x08, .first_group_code = 1055, .ranking_block = 2,
                    .percent_steps = 3, .prize_pot = 100000, .days = wel_prm_cup_days, .knockout = wel_prm_cup_rounds,
                    .places = {{wel_prm_cup_upper_places, 9}, {wel_prm_cup_upper_places, 9}, {wel_prm_cup_worst_places, 13}},
                    .group_stride = 2};  // group A takes slots 0, 2, 4, 6; group B 1, 3, 5, 7
        open(year, competition);
    }

    bool fill_pool(std::vector<std::int32_t>& pool) override
    {
        const CLUB_COMP* cup = comp_record(WELSH_CUP);
        const CLUB* holder = cup ? get_comp_history_team(cup, 0) : nullptr;
        const int limit = holder && holder->last_position < 9 ? 8 : 7;
        std::vector<CUP_ENTRANT> entries;
        ENTRY_LIST list(entries, 8);
        if (holder) list.add(holder, 0);
        // The walks skip clubs already taken, so no club stands twice in the pool.
        for (int walk = 0; walk < 3 && !list.full(); ++walk)
            for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
                const CLUB* club = club_at(c);
                if (!club) continue;
                const std::int32_t last = club->last_division;
                const bool last_league = WELSH_PREMIER_DIVISION >= 0 && last == WELSH_PREMIER_DIVISION;
                const bool take = walk == 0   ? last_league && club->last_position <= limit
                                  : walk == 1 ? last_league && club->last_position > limit
                                              : club_in_division(*club, WELSH_PREMIER_DIVISION);
                if (take) list.add(club, 0);
            }
        randomize_array(entries.data(), static_cast<std::int16_t>(entries.size()));
        for (std::size_t i = 0; i < entries.size(); ++i) pool[i] = entries[i].team;
        for (int k = 0; k < 4; ++k) {
            const std::int32_t id = club_named(named_clubs[k]);
            bool taken = false;
            for (std::int32_t p : pool) taken = taken || (id >= 0 && p == id);
            pool[static_cast<std::size_t>(8 + k)] = taken ? -1 : id;
        }
        randomize_array(pool.data() + 8, 4);
        return true;
    }

    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>& seeds) override
    {
        const auto named = [this](std::size_t slot) { return slot < team_pool.size() ? team_pool[slot] : -1; };
        clubs = {group_club(0, 0), named(8), group_club(1, 0), named(9),
                 group_club(1, 1), named(10), group_club(0, 1), named(11)};
        seeds = {2, 1, 2, 1, 2, 1, 2, 1};
    }
};

}  // namespace

std::unique_ptr<COMP> construct_wel_prm_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<WEL_PRM_CUP>(year, record);
}
