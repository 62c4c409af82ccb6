// The Irish league cup: 26 clubs in eight regional groups (six of three, two of four; single meetings in
// September), then the eight group winners in quarter-finals, semi-finals and a final, every tie one match
// with extra time and penalties.
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/group_cup.h"
#include "code/comp/cups/irish_cups.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The regional blocks of the pool: first slot and size.
struct BLOCK {
    int first, size;
};
// A region's number in fill_pool is also its index here, so both orders must agree. The sizes add
// up to the pool's 26 slots: the first three blocks hold two groups of three each (slots 0-17),
// the last two one group of four each (18-21 and 22-25).
constexpr BLOCK blocks[5] = {{0, 6}, {6, 6}, {12, 6}, {18, 4}, {22, 4}};

// Three days serve both group sizes: four clubs meeting once need three rounds of two matches,
// three clubs need three rounds of one match with one club resting.
const GROUP_DAY ire_lge_cup_days[] = {{20, Sep, 0, We, evening}, {24, Sep, 0, Su, afternoon}, {27, Sep, 0, We, evening}};

// clang-format off
constexpr auto ire_lge_cup_rounds = knockout_rounds({.first_rules = 3, .kind = 6}, {
    {.draw = {28, Sep, 0, Th}, .match = {8, Nov, 0, We}, .teams = 8, .new_entrants = 8},
    {.draw = {9, Nov, 0, Th}, .match = {29, Nov, 0, We}, .teams = 4},
    {.draw = {30, Nov, 0, Th}, .match = {24, Jan, 1, We}, .teams = 2, .gap = 21},
});
// clang-format on

constexpr std::uint8_t ire_lge_cup_upper_places[] = {0, 1, 9, 17, 25};
constexpr std::uint8_t ire_lge_cup_worst_places[] = {0, 5, 9, 17, 25};

// Takes the first empty slot of the block, a negative id meaning empty. When the block is full the
// pool stays unchanged, and fill_pool ignores the false, so that club is left out.
bool put_in_block(std::vector<std::int32_t>& pool, const BLOCK& block, std::int32_t club)
{
    for (int s = block.first; s < block.first + block.size; ++s)
        if (pool[static_cast<std::size_t>(s)] < 0) {
            pool[static_cast<std::size_t>(s)] = club;
            return true;
        }
    return false;
}

class IRE_LGE_CUP : public GROUP_CUP {
public:
    IRE_LGE_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        settings = {.pool_size = 26, .groups = 8, .group_size = 3,
                    .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_head_to_head},
                    .percent_steps = 3, .prize_pot = 100000, .ruling_body = irish_ruling_body_index, .days = ire_lge_cup_days,
                    .knockout = ire_lge_cup_rounds, .places = {{ire_lge_cup_upper_places}, {ire_lge_cup_upper_places}, {ire_lge_cup_worst_places}}};
        open(year, competition);
    }

    int group_size_of(int g) const override { return g >= 6 ? 4 : 3; }

    bool fill_pool(std::vector<std::int32_t>& pool) override
    {
        const std::int32_t ireland = record ? record->nation : -1;
        const std::int32_t regions[5] = {IRISH_GROUP_A, IRISH_GROUP_B, IRISH_GROUP_C, IRISH_GROUP_D, IRISH_GROUP_E};
        std::vector<CLUB*> candidates;
        for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
            CLUB* club = club_at(c);
            if (!club || club->nation != ireland) continue;
            const std::int32_t link = club->other_division;
            int region = -1;
            for (int r = 0; r < 5; ++r)
                if (regions[r] >= 0 && link == regions[r]) region = r;
            // Clubs linked to a region claim its slots first, in club-table order. A club linked
            // to some other competition is neither placed nor made a candidate.
            if (region >= 0) put_in_block(pool, blocks[region], c);
            else if (link == no_link && club->division != no_link && candidates.size() < 100) candidates.push_back(club);
        }
        shuffle_top(candidates, 20);
        const auto filled = [&pool] {
            int n = 0;
            for (std::int32_t id : pool) n += id >= 0 ? 1 : 0;
            return n;
        };
        for (const CLUB* club : candidates) {
            if (filled() >= 26) break;
            // The senior league stands in for the missing region link. Once Munster's four slots
            // are taken, a further Munster club is passed over even if other blocks have room, so
            // slots can stay negative.
            const BLOCK& block = club_in_division(*club, IRISH_LEINSTER_SENIOR_LEAGUE)    ? blocks[0]
                                 : club_in_division(*club, IRISH_CONNACHT_SENIOR_LEAGUE) ? blocks[2]
                                 : club_in_division(*club, IRISH_MUNSTER_SENIOR_LEAGUE)  ? blocks[3]
                                 : club_in_division(*club, IRISH_ULSTER_SENIOR_LEAGUE)   ? blocks[4]
                                                                                         : blocks[1];
            put_in_block(pool, block, club->id);
        }
        // Only the blocks of two groups need a draw, to decide which three clubs meet. Shuffling
        // six slots at a time, from 0, 6 and 12, keeps clubs in their region.
        for (int b = 0; b < 3; ++b) randomize_array(pool.data() + 6 * b, 6);
        return true;
    }

    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>&) override
    {
        // Row 0 holds the group winners: eight groups give the eight new entrants of the first
        // knock-out round.
        add_row(clubs, 0);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_ire_lge_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<IRE_LGE_CUP>(year, record);
}
