// The Spanish cup rows.
#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/services/continental_places.h"
#include "code/services/service_slot.h"

using namespace cup_dates;

namespace {

// The Spanish national cup: 83 clubs chosen once the season's continental places are known (or, failing that,
// the evening before the first draw). Up to 7 clubs of the continental cups (not the Intertoto cup), 20 of last
// season's first division and 22 of its second enter in the second round; the lower places, filled from the
// last place backwards with the third level's best placed last, play the first round.
constexpr int cup_entry = 83;

// A missing competition has a negative id, and so may a club's last division, so the sign is
// tested first; otherwise two unknown values would match.
bool spain_cup_third_level(std::int32_t division)
{
    for (const std::int32_t comp : {SPANISH_SECOND_DIVISION_B, SPANISH_SECOND_DIVISION_B1, SPANISH_SECOND_DIVISION_B2,
                                    SPANISH_SECOND_DIVISION_B3, SPANISH_SECOND_DIVISION_B4})
        if (comp >= 0 && division == comp) return true;
    return false;
}

// An Intertoto club answers false here, so it is placed by its last division like a club with no
// continental place.
bool continental(const CLUB& club)
{
    const std::int32_t comp = club.continental_comp_id;
    return comp >= 0 && comp != INTER_TOTO_CUP;
}

// Gathers the upper groups first, because their sizes fix how many lower places remain, then fills
// the lower places from the back. Entrants end up in the order lower clubs, second division, first
// division, continental clubs.
int spa_cup_entry(TABLE_CUP& cup)
{
    const std::int32_t spain = cup.record ? cup.record->nation : -1;
    std::vector<CLUB*> e, f, s;
    for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
        CLUB* club = club_at(c);
        if (!club || spain < 0 || club->nation != spain || is_reserve_side(club)) continue;
        const std::int32_t last = club->last_division;
        if (continental(*club)) {
            // Once seven are taken, a further continental club is not dropped: it falls through to
            // the tests on its last division below.
            if (e.size() < 7) {
                e.push_back(club);
                continue;
            }
        }
        if (SPANISH_FIRST_DIVISION >= 0 && last == SPANISH_FIRST_DIVISION) {
            if (f.size() < 20) f.push_back(club);
        } else if (SPANISH_SECOND_DIVISION >= 0 && last == SPANISH_SECOND_DIVISION) {
            if (s.size() < 22) s.push_back(club);
        }
    }
    // With full groups of 7, 20 and 22, d is 83 - 49 = 34: lower clubs get places 0 to 33, and the
    // upper groups 34 to 82. Smaller groups leave more lower places.
    const int d = cup_entry - static_cast<int>(e.size() + f.size() + s.size());
    cup.clear_entrants(cup_entry);
    int next = d - 1;
    const auto place = [&](const CLUB* club) {
        // Only the lower places filled so far, next + 1 to d - 1, are searched for a duplicate.
        // The function does not test next itself, so callers must make sure it is not below zero.
        for (int k = next + 1; k < d; ++k)
            if (cup.entrants[static_cast<std::size_t>(k)].team == club->id) return;
        cup.entrants[static_cast<std::size_t>(next--)] = CUP_ENTRANT{club->id, 0, 0};
    };
    std::vector<CLUB*> lower = clubs_where(120, [&](CLUB& club) {
        return club.nation >= 0 && spain_cup_third_level(club.last_division) && !is_reserve_side(&club) && !continental(club);
    });
    const NATION* nation = database_tables().nations.get(spain);
    const bool third_played = nation && (nation->selection_flags & 4) != 0;
    // Last season's positions count only when the nation's flag is set. The best position comes
    // first in the list and so lands in the highest lower place; the stable sort keeps the list's
    // order between equal positions.
    if (third_played)
        std::stable_sort(lower.begin(), lower.end(), [](const CLUB* a, const CLUB* b) {
            const int pa = a->last_position, pb = b->last_position;
            return pa < pb;
        });
    for (const CLUB* club : lower)
        if (next >= 0) place(club);
    // If the third level did not fill the lower places, clubs from the lower divisions or with no
    // last division follow in club table order, until next drops below zero.
    for (std::int32_t c = 0; c < club_table_clubs() && next >= 0; ++c) {
        CLUB* club = club_at(c);
        if (!club || club->nation != spain || is_reserve_side(club) || continental(*club)) continue;
        const std::int32_t last = club->last_division;
        if (last < 0 || last == SPANISH_LOWER_DIVISION || last == A_LOWER_DIVISION) place(club);
    }
    // Places 0 to next are still empty at this point. If next is 4, five are empty and found is
    // 78; the upper groups are already counted, though they are written just below.
    const int found = cup_entry - (next + 1);
    int at = d;
    // The group sizes add up to 83 - d, so this run starts at d and ends exactly at the last
    // place.
    for (const auto* group : {&s, &f, &e})
        for (const CLUB* club : *group) cup.entrants[static_cast<std::size_t>(at++)] = CUP_ENTRANT{club->id, 0, 0};
    if (found < cup_entry) {
        // The empty lower places go to the nation's best clubs not yet in.
        std::vector<CLUB*> spare = nation_clubs_not_entered(spain, cup.entrants);
        std::size_t k = 0;
        for (CUP_ENTRANT& entrant : cup.entrants)
            if (entrant.team < 0 && k < spare.size()) entrant = CUP_ENTRANT{spare[k++]->id, 0, 0};
        cup.note_short_list(found, static_cast<int>(k));
    }
    return 1;
}

// The quarter-final is one match decided on the day: the semi-final is drawn the day after it.
// clang-format off
constexpr auto spa_cup_rounds = knockout_rounds({.draw_flags = 3, .first_rules = 3}, {
    {.draw = {18, Nov, 0, Fr}, .match = {20, Dec, 0, We}, .teams = 38, .new_entrants = 38, .gap = 7},
    {.draw = {21, Dec, 0, Th}, .match = {13, Jan, 1, Su}, .part_of_day = afternoon, .teams = 64, .new_entrants = 45},
    {.draw = {14, Jan, 1, Mo}, .match = {24, Jan, 1, We}, .code = 100, .teams = 32},
    {.draw = {25, Jan, 1, Th}, .match = {31, Jan, 1, We}, .teams = 16, .gap = 7},
    {.draw = {1, Feb, 1, Th}, .match = {7, Feb, 1, We}, .kind = 6, .teams = 8},
    {.draw = {8, Feb, 1, Th}, .match = {28, Feb, 1, We}, .first_rules = 0, .replay_rules = 3, .kind = 6, .teams = 4,
     .legs = 2, .gap = 21},
    {.draw = {22, Mar, 1, Th}, .match = {21, Apr, 1, Sa}, .part_of_day = afternoon, .venue = 4, .draw_flags = 0,
     .kind = 6, .teams = 2},
});
// clang-format on

class SPA_CUP : public TABLE_CUP {
public:
    // The season's places stand empty until the clubs are chosen; a restored season keeps its entrants.
    SPA_CUP(const CUP_ROW& row, std::int16_t year, CLUB_COMP* record) : TABLE_CUP(row)
    {
        walkover_empty_places = 0;
        // A restored season already has its plan and entrants, so planning it again here must be
        // avoided.
        if (restore_late_entry_cup(year, record, row.ruling_body)) return;
        if (plan_unentered_season()) make_statistics();
    }

    // Only the rounds are planned here. With running at 0, daily_update() looks each evening for
    // the moment to choose the clubs.
    void start_new_season() override
    {
        clear_season();
        running = 0;
        plan_unentered_season();
    }

    // While the clubs are not chosen, each evening call tests whether the continental places are
    // computed for this very season or the first draw is near. The base update runs in either
    // case, unless entering the clubs fails.
    bool daily_update(const DATE& today, int evening) override
    {
        if (running == 0 && evening != 0) {
            const bool known = service<CONTINENTAL_PLACES_SERVICES>().last_computed_year() == season_year;
            bool due = false;
            if (!round_table.empty()) {
                const CUP_ROUND first = round_table[0];
                const DATE draw = DATE::DATE_from_day_of_year(
                    first.draw_day, static_cast<std::uint16_t>(season_year + first.draw_year_offset));
                // True from the day before the draw onwards: for a draw on 18 November, first on
                // the 17th. Testing for "not before" rather than for one exact day still catches a
                // date that was passed over.
                due = !(today.add_days(1) < draw);
            }
            if (known || due) {
                if (!known)
                    debug_text("%s %d: the continental places are not known, the clubs are chosen as they stand",
                               record ? record->name : "?", season_year);
                // On failure the base update is skipped for this call, so the rounds are not run
                // without their clubs.
                if (!enter_late_clubs()) return false;
            }
        }
        return CUP::daily_update(today, evening);
    }
};

// clang-format off
const CUP_ROW spain_cup_rows_table[] = {
    {.stem = "spa_cup", .record = &SPANISH_CUP, .ruling_body = 27, .entrants = cup_entry, .pot = 1000000,
     .substitutes = 7, .rounds = spa_cup_rounds, .set_teams = spa_cup_entry, .make = make_cup_class<SPA_CUP>},
};
// clang-format on

}  // namespace

std::span<const CUP_ROW> spain_cup_rows() { return spain_cup_rows_table; }
