// The English league cup: entry by last season's positions, late entry of the continental clubs, and the
// round table that follows the number of late entrants.
#include "code/comp/cups/eng_cc_cup.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/english_levels.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/services/continental_places.h"
#include "code/services/service_slot.h"

using namespace cup_dates;

namespace {

// The new entrants of the first three rounds in round_rows must add up to this figure for every
// late count y: (56 + 2y) + (36 - 3y) + y = 92.
constexpr int cc_entry = 92;

}  // namespace

ENG_CC_CUP::ENG_CC_CUP(std::int16_t year, CLUB_COMP* competition)
{
    // The entry and the pot are the cup's own, not in its state file: a restored cup needs them as much.
    entrant_total = cc_entry;
    pot = 1000000;
    if (restore_late_entry_cup(year, competition, english_ruling_body_index)) return;
    // round_rows reads this count, so a cup that was not restored starts with the table for no
    // late entrants: 56, 64 and 32 teams in the first three rounds.
    cc_cup_late_entrants = 0;
    if (plan_unentered_season()) make_statistics();
}

// Builds the entrants weakest first, because round_rows hands out places by index: the front of
// the list plays the first round and the last cc_cup_late_entrants places wait for the third.
// Returns 1 for a full entry and 0 for a padded one.
int ENG_CC_CUP::set_teams()
{
    const ENGLISH_LEVELS lv = english_levels();
    entrant_total = cc_entry;
    cc_cup_late_entrants = 0;
    ENTRY_LIST list(entrants, entrant_total);
    struct KEYED {
        CLUB* club;
        int key;
    };
    std::vector<KEYED> keyed;
    auto walk = [&](int level, bool continental) {
        for (CLUB* club : collect_division(lv.level[level], 1000)) {
            // The limit is tested before anything is counted, so a continental club that finds the
            // list full does not raise the late count.
            if (static_cast<int>(keyed.size()) >= cc_entry) return;
            const bool has_place = club->continental_comp_id != -1;
            if (has_place != continental) continue;
            int key = 0;
            const int last_level = lv.level_of(club->last_division);
            const int position = club->last_position;
            if (continental) {
                // Puts continental clubs behind the rest: the highest key below, for first place
                // in the top division, is 120 - 1 = 119.
                key = 120;
                ++cc_cup_late_entrants;
            } else if (level == 1) {
                // A relegated club ranks above those that stayed: 18th in the top level gives 70 -
                // 18 = 52, third in the second level 40 - 3 = 37. Clubs now in the two lower
                // levels keep 0, so reputation alone orders them.
                key = last_level == 0 ? 70 - position : last_level == 1 ? 40 - position : 0;
            } else if (level == 0) {
                key = last_level == 0 ? 120 - position : last_level == 1 ? 100 - position : 0;
            }
            keyed.push_back({club, key});
        }
    };
    walk(3, false);
    walk(2, false);
    walk(1, false);
    walk(0, false);
    for (int level = 0; level < 4; ++level) walk(level, true);
    std::stable_sort(keyed.begin(), keyed.end(), [](const KEYED& a, const KEYED& b) {
        if (a.key != b.key) return a.key < b.key;
        return compare_clubs_by_reputation_ascending(a.club, b.club) < 0;
    });
    for (const KEYED& k : keyed) {
        const int level = lv.level_of(k.club->division);
        list.add(k.club, static_cast<std::int8_t>(level == 0 ? 1 : level == 1 ? 2 : 3));
    }
    // Twelve is the most the table can take: the second round's 36 - 3y new entrants reach 0 there
    // and would turn negative beyond. Surplus continental clubs keep their sorted place and start
    // in the first round.
    if (cc_cup_late_entrants > 12) cc_cup_late_entrants = 12;
    const int found = list.size();
    if (found < entrant_total) {
        // The extra clubs join with the weakest, in the first round.
        std::vector<CUP_ENTRANT> kept = entrants;
        std::vector<CUP_ENTRANT> extra;
        ENTRY_LIST more(extra, entrant_total - found);
        more.add_clubs(nation_clubs_not_entered(record ? record->nation : -1, kept), 3);
        note_short_list(found, more.size());
        entrants = extra;
        entrants.insert(entrants.end(), kept.begin(), kept.end());
    }
    // Must be read before the resize, which pads with club -1 and makes the size match in any
    // case.
    const bool full = static_cast<int>(entrants.size()) == entrant_total;
    entrants.resize(static_cast<std::size_t>(entrant_total), CUP_ENTRANT{-1, 3, 0});
    return full ? 1 : 0;
}

std::vector<CUP_ROUND> ENG_CC_CUP::round_rows()
{
    // With y = 7, 70 clubs play 35 ties; 35 winners and 15 new clubs from index 70 make 50; 25
    // winners and the 7 clubs from index 85 make 32.
    const auto y = static_cast<std::int16_t>(std::clamp<int>(cc_cup_late_entrants, 0, 12));
    const auto i16 = [](int v) { return static_cast<std::int16_t>(v); };
    // clang-format off
    const KNOCKOUT_ROW rows[] = {
        {.draw = {23, Jul, 0, Sa}, .match = {15, Aug, 0, Tu}, .code = 10, .first_rules = 0x401,
         .teams = i16(56 + 2 * y), .ties = i16(28 + y), .new_entrants = i16(56 + 2 * y)},
        {.draw = {16, Aug, 0, We}, .match = {30, Aug, 0, We}, .code = 20, .first_rules = 0x401,
         .teams = i16(64 - 2 * y), .ties = i16(32 - y), .new_entrants = i16(36 - 3 * y), .first_new = i16(56 + 2 * y)},
        {.draw = {31, Aug, 0, Th}, .match = {4, Oct, 0, We}, .code = 30, .first_rules = 1, .teams = 32, .ties = 16,
         .new_entrants = y, .first_new = i16(cc_entry - y)},
        {.draw = {5, Oct, 0, Th}, .match = {1, Nov, 0, We}, .code = 40, .first_rules = 0x201, .teams = 16, .ties = 8},
        {.draw = {2, Nov, 0, Th}, .match = {20, Dec, 0, We}, .code = 120, .first_rules = 0x201, .kind = 6, .teams = 8,
         .ties = 4},
        {.draw = {21, Dec, 0, Th}, .match = {10, Jan, 1, We}, .code = 130, .replay_rules = 5, .kind = 6, .teams = 4,
         .ties = 2, .legs = 2, .gap = 21},
        {.draw = {1, Feb, 1, Th}, .match = {1, Mar, 1, Su}, .part_of_day = afternoon, .venue = 4, .code = 150,
         .first_rules = 3, .kind = 6, .teams = 2, .ties = 1},
    };
    // clang-format on
    return make_round_rows(rows, season_year);
}

void ENG_CC_CUP::start_new_season()
{
    clear_season();
    running = 0;
    plan_unentered_season();
}

bool ENG_CC_CUP::daily_update(const DATE& today, int evening)
{
    // Entry has no fixed date: while running is 0, each evening call checks whether the
    // continental places of this season are computed, as set_teams sorts clubs by them. A failed
    // entry ends the day before the base class's update.
    if (running == 0 && evening != 0 && service<CONTINENTAL_PLACES_SERVICES>().last_computed_year() == season_year)
        if (!enter_late_clubs()) return false;
    return CUP::daily_update(today, evening);
}

// One byte is enough, since set_teams caps the count at 12. It has to be kept because the sizes of
// the first three rounds derive from it.
void ENG_CC_CUP::save_extra_to_disk(std::vector<std::uint8_t>& out) { out.push_back(static_cast<std::uint8_t>(cc_cup_late_entrants)); }

int ENG_CC_CUP::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    return load_late_entrants(rest, cc_cup_late_entrants, "ENG_CC_CUP");
}

std::unique_ptr<COMP> construct_eng_cc_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<ENG_CC_CUP>(year, record);
}
