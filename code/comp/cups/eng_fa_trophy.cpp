// The English non-league trophy: 32 clubs from below the league, five rounds with replays in the first three
// and two-legged semi-finals.
#include "base/report.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/english_levels.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// set_teams pads the list to exactly 32 entries, the number round_rows expects as teams and new
// entrants in its first row. The three numbers (entrant_total, teams, new_entrants) have to change
// together, and each later row has half the teams of the one before: 32, 16, 8, 4, 2.
class ENG_FA_TROPHY : public NATIONAL_CUP {
public:
    ENG_FA_TROPHY(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 5;
        substitutions = 3;
        entrant_total = 32;
        pot = 300000;
        open(year, competition, english_ruling_body_index, false);
    }

    int set_teams() override
    {
        const ENGLISH_LEVELS lv = english_levels();
        const std::int32_t nation = record ? record->nation : -1;
        ENTRY_LIST list(entrants, entrant_total);
        std::vector<CLUB*> lower;
        // The walk follows the club table and stops at 100 candidates, so clubs further down the
        // table are not considered once that many have been found.
        for (std::int32_t c = 0; c < club_table_clubs() && lower.size() < 100; ++c) {
            CLUB* club = club_at(c);
            if (!club || club->nation != nation || club->division < 0) continue;
            if (plays_in_other_nations_league(club, nation)) continue;
            // The fifth level is left out here because it is entered as a whole division below. A
            // placeholder of -1 excludes nothing, since negative divisions were skipped already.
            if (lv.is_league_or_fifth(club->division) || club->division == lv.placeholder) continue;
            lower.push_back(club);
        }
        shuffle_top(lower, 10);
        // At most ten of the lower clubs enter, ahead of the fifth level; the order after
        // shuffle_top decides which.
        list.add_clubs(lower, 0, 10);
        list.add_division(lv.level[4], 0);
        // Counted before the top-up, so that the report gives the number found by the normal
        // rules.
        const int found = list.size();
        if (found < entrant_total) note_short_list(found, list.top_up_from_nation(nation, 0));
        // Must be read before the resize, which brings the list to 32 with empty entries (team -1)
        // and would make every list look full. A list completed by the top-up still answers 1.
        const bool full = list.size() == entrant_total;
        entrants.resize(static_cast<std::size_t>(entrant_total), CUP_ENTRANT{-1, 0, 0});
        return full ? 1 : 0;
    }

    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const KNOCKOUT_ROW rows[] = {
            {.draw = {17, Nov, 0, Su}, .match = {13, Jan, 1, Sa}, .part_of_day = afternoon, .code = 20,
             .replay_rules = 3, .second_replay_rules = 3, .teams = 32, .ties = 16, .new_entrants = 32, .replays = 1,
             .gap = 3, .winner_prize = 1750},
            {.draw = {14, Jan, 1, Su}, .match = {10, Feb, 1, Sa}, .part_of_day = afternoon, .code = 30,
             .replay_rules = 3, .second_replay_rules = 3, .teams = 16, .ties = 8, .replays = 1, .gap = 3,
             .winner_prize = 2000},
            {.draw = {12, Feb, 1, Mo}, .match = {3, Mar, 1, Sa}, .part_of_day = afternoon, .code = 40,
             .replay_rules = 3, .second_replay_rules = 3, .teams = 8, .ties = 4, .replays = 1, .gap = 3,
             .winner_prize = 2500},
            {.draw = {4, Mar, 1, Su}, .match = {21, Apr, 1, Sa}, .part_of_day = afternoon, .code = 130,
             .replay_rules = 7, .kind = 6, .teams = 4, .ties = 2, .legs = 2, .gap = 7, .winner_prize = 5000},
            {.draw = {30, Apr, 1, Mo}, .match = {20, May, 1, Su}, .part_of_day = afternoon, .venue = 0x4000,
             .code = 150, .first_rules = 3, .kind = 6, .teams = 2, .ties = 1, .winner_prize = 15000,
             .loser_prize = 7500},
        };
        // clang-format on
        return make_round_rows(rows, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_eng_fa_trophy(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<ENG_FA_TROPHY>(year, record);
}
