// The Italian cup: 32 clubs of the second level and below drawn from four pots into eight groups of four (single
// meetings on August Sundays), then the eight group winners and last season's first sixteen of the first
// division in a seeded knock-out phase of 24 clubs.
//
// The group candidates are the clubs that played last season in the second division or play in it now
// (promoted, relegated or staying), then third-level clubs by last season's place from fifth down; the
// knock-out clubs are last season's first-division places 9 to 16, then 1 to 8, each club once. The
// semi-finals and the final are two legs, a level first leg standing and the second leg going to extra time
// and penalties.
#include <algorithm>

#include "base/random.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/group_cup.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

constexpr std::uint8_t ita_cup_italian_cup_ruling_body_index = 18;
// The lowest third-level place the second pass walks down to before the nation's clubs fill the rest.
constexpr int last_third_level_place = 40;

bool ita_cup_in(std::int32_t division, std::int32_t comp) { return comp >= 0 && division == comp; }

// The club's pot value: 4 strongest of the group candidates, 1 weakest.
int pot_value(const CLUB& club)
{
    const std::int32_t last = club.last_division, now = club.division;
    const int place = club.last_position;
    if (ita_cup_in(last, ITALIAN_SERIE_B) && place >= 3 && place <= 6) return 4;
    if (ita_cup_in(last, ITALIAN_SERIE_A) && ita_cup_in(now, ITALIAN_SERIE_B)) return 4;
    if (ita_cup_in(last, ITALIAN_SERIE_B) && place >= 7 && place <= 14) return 3;
    if (ita_cup_in(last, ITALIAN_SERIE_B) && place >= 15 && place <= 18) return 2;
    if (ita_cup_in(now, ITALIAN_SERIE_B) && !ita_cup_in(last, ITALIAN_SERIE_A)) return 2;
    return 1;
}

const GROUP_DAY ita_cup_days[] = {{6, Aug, 0, Su, afternoon}, {13, Aug, 0, Su, afternoon}, {20, Aug, 0, Su, afternoon}};

// clang-format off
constexpr auto ita_cup_rounds = knockout_rounds({.kind = 6}, {
    {.draw = {24, Aug, 0, Th}, .match = {29, Nov, 0, We}, .code = 100, .first_rules = 0x403, .kind = 4, .teams = 16,
     .new_entrants = 16, .gap = 35},
    {.draw = {30, Nov, 0, Th}, .match = {17, Jan, 1, We}, .first_rules = 0x403, .kind = 4, .teams = 16,
     .new_entrants = 8, .gap = 17},
    {.draw = {18, Jan, 1, Th}, .match = {31, Jan, 1, We}, .first_rules = 3, .teams = 8, .gap = 28},
    {.draw = {1, Feb, 1, Th}, .match = {7, Feb, 1, We}, .replay_rules = 3, .teams = 4, .legs = 2, .gap = 14},
    {.draw = {1, Mar, 1, Th}, .match = {16, May, 1, We}, .replay_rules = 3, .teams = 2, .legs = 2, .gap = 7},
});
// clang-format on

constexpr std::uint8_t ita_cup_upper_places[] = {0, 1, 25, 33, 41};
constexpr std::uint8_t ita_cup_worst_places[] = {0, 17, 25, 33, 41};

class ITA_CUP : public GROUP_CUP {
public:
    ITA_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        settings = {.pool_size = 48, .groups = 8, .qualification_code = 10, .prize_pot = 800000,
                    .ruling_body = ita_cup_italian_cup_ruling_body_index, .substitutes = 7, .knockout_entrants = 24,
                    .days = ita_cup_days, .knockout = ita_cup_rounds, .places = {{ita_cup_upper_places}, {ita_cup_upper_places}, {ita_cup_worst_places}}};
        open(year, competition);
    }

    bool fill_pool(std::vector<std::int32_t>& pool) override
    {
        const std::int32_t italy = record ? record->nation : -1;
        std::vector<CUP_ENTRANT> candidates;
        ENTRY_LIST list(candidates, 32);
        const auto italian = [italy](std::int32_t c) -> CLUB* {
            CLUB* club = club_at(c);
            return club && club->nation == italy ? club : nullptr;
        };
        for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c)
            if (const CLUB* club = italian(c); club && (ita_cup_in(club->division, ITALIAN_SERIE_B) || ita_cup_in(club->last_division, ITALIAN_SERIE_B)))
                list.add(club, 0);
        for (int place = 5; place <= last_third_level_place && !list.full(); ++place)
            for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
                const CLUB* club = italian(c);
                if (!club || club->division == no_link || ita_cup_in(club->division, ITALIAN_SERIE_B)) continue;
                const std::int32_t last = club->last_division;
                if ((ita_cup_in(last, ITALIAN_SERIE_C1_A) || ita_cup_in(last, ITALIAN_SERIE_C1_B)) && club->last_position == place)
                    list.add(club, 0);
            }
        std::vector<const CLUB*> pots;
        for (const CUP_ENTRANT& e : candidates) pots.push_back(club_at(e.team));
        pots.resize(32, nullptr);
        std::stable_sort(pots.begin(), pots.end(), [](const CLUB* a, const CLUB* b) {
            if (!a || !b) return a && !b;
            return pot_value(*a) < pot_value(*b);
        });
        // The group draw: each group takes one club of each pot, the first pot's first.
        std::size_t slot = 0;
        for (int g = 0; g < 8; ++g)
            for (int pot = 0; pot < 4; ++pot, ++slot) {
                const int start = random_number(8);
                for (int k = 0; k < 8; ++k) {
                    const CLUB*& pick = pots[static_cast<std::size_t>(8 * pot + (start + k) % 8)];
                    if (!pick) continue;
                    pool[slot] = pick->id;
                    pick = nullptr;
                    break;
                }
            }
        // The knock-out clubs: last season's first-division places 9 to 16, then 1 to 8.
        slot = 32;
        for (const auto& [low, high] : {std::pair{9, 16}, std::pair{1, 8}})
            for (std::int32_t c = 0; c < club_table_clubs() && slot < pool.size(); ++c) {
                const CLUB* club = italian(c);
                if (!club || !ita_cup_in(club->last_division, ITALIAN_SERIE_A) || club->last_position < low ||
                    club->last_position > high || std::find(pool.begin(), pool.end(), c) != pool.end())
                    continue;
                pool[slot++] = c;
            }
        return true;
    }

    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>& seeds) override
    {
        add_row(clubs, 0);
        for (int k = 0; k < 16; ++k) clubs.push_back(take_pool_club());
        seeds.assign(8, 3);
        seeds.insert(seeds.end(), 8, 2);
        seeds.insert(seeds.end(), 8, 1);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_ita_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<ITA_CUP>(year, record);
}
