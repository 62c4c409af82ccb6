// The Scottish national cup: 50 clubs from below the league up to the premier division, replays up to the
// quarter-finals.
#include "base/random.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/scottish_levels.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

// Supplies the league levels, highest first, that the Scottish cups pick clubs by, and runs the
// national cup built on them. In that cup set_teams orders the entrants from the weakest group to
// the premier division, and round_rows admits them in blocks by index, so a club's place in the
// list decides how late it starts. The random draws therefore have to stay inside their own
// groups.
SCOTTISH_LEVELS scottish_levels()
{
    return SCOTTISH_LEVELS{{SCOTTISH_PREMIER_DIVISION, SCOTTISH_FIRST_DIVISION, SCOTTISH_SECOND_DIVISION, SCOTTISH_THIRD_DIVISION}};
}

namespace {

class SCO_FA_CUP : public NATIONAL_CUP {
public:
    SCO_FA_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        entrant_total = 50;
        pot = 1000000;
        open(year, competition, scottish_ruling_body_index, false);
    }

    int set_teams() override
    {
        const SCOTTISH_LEVELS lv = scottish_levels();
        const std::int32_t scotland = record ? record->nation : -1;
        ENTRY_LIST list(entrants, entrant_total);
        // Up to 8 clubs from below the league, then the third and second divisions up to 30 lower clubs in all.
        // With fewer than 8 clubs below the league, more league clubs take their places.
        std::vector<CLUB*> lower;
        // Gathers up to 30 candidates although at most 8 get in, so that the draw below has a
        // wider choice. A club with no division is refused here, because a negative level alone
        // does not tell it from one playing below the league.
        for (std::int32_t c = 0; c < club_table_clubs() && lower.size() < 30; ++c) {
            CLUB* club = club_at(c);
            if (club && club->nation == scotland && club->division >= 0 && lv.level_of(club->division) < 0) lower.push_back(club);
        }
        shuffle_top(lower, 8);
        // Only ever shortens the list: resizing a list of fewer than 8 would append null clubs.
        if (lower.size() > 8) lower.resize(8);
        // Fills up to the same limit of 30, so 8 outside clubs leave 22 places and 3 leave 27.
        for (std::int32_t c = 0; c < club_table_clubs() && lower.size() < 30; ++c) {
            CLUB* club = club_at(c);
            if (club && (club_in_division(*club, lv.level[3]) || club_in_division(*club, lv.level[2]))) lower.push_back(club);
        }
        // Mixes outside and league clubs, since the first 16 places start in round one and the
        // next 12 in round two.
        randomize_array(lower.data(), static_cast<std::int16_t>(lower.size()));
        list.add_clubs(lower, 0);
        list.add_division(lv.level[1], 0);
        const int placed = list.size();
        // Shuffles only the last ten clubs placed so far; the check keeps placed - 10 from going
        // below zero. With 28 lower clubs and ten from the first division, placed is 38 and the
        // swaps stay within indexes 28 to 37, which all start in round three.
        if (placed >= 10)
            for (int k = 0; k < 20; ++k)
                std::swap(entrants[static_cast<std::size_t>(placed - 10 + random_number(10))],
                          entrants[static_cast<std::size_t>(placed - 10 + random_number(10))]);
        list.add_division(lv.level[0], 0);
        const int found = list.size();
        if (found < entrant_total) note_short_list(found, list.top_up_from_nation(scotland, 0));
        const bool full = list.size() == entrant_total;
        entrants.resize(static_cast<std::size_t>(entrant_total), CUP_ENTRANT{-1, 0, 0});
        return full ? 1 : 0;
    }

    // The new entrants, 16, 12 and 22, add up to the 50 places, and each first_new is the sum of
    // the blocks before it: 16, then 28. Round two has 8 winners and 12 new clubs, round three 10
    // winners and 22 new clubs, giving 32. A change to one block must be carried through the later
    // rows and entrant_total.
    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const KNOCKOUT_ROW rows[] = {
            {.draw = {8, Nov, 0, Su}, .match = {5, Dec, 0, Sa}, .part_of_day = afternoon, .code = 20, .replay_rules = 3,
             .teams = 16, .ties = 8, .new_entrants = 16, .replays = 1, .winner_prize = 3000},
            {.draw = {6, Dec, 0, Su}, .match = {2, Jan, 1, Sa}, .part_of_day = afternoon, .code = 30, .replay_rules = 3,
             .teams = 20, .ties = 10, .new_entrants = 12, .first_new = 16, .replays = 1},
            {.draw = {3, Jan, 1, Su}, .match = {29, Jan, 1, Sa}, .part_of_day = afternoon, .code = 40,
             .replay_rules = 3, .teams = 32, .ties = 16, .new_entrants = 22, .first_new = 28, .replays = 1,
             .winner_prize = 6000},
            {.draw = {30, Jan, 1, Su}, .match = {19, Feb, 1, Sa}, .part_of_day = afternoon, .code = 50,
             .replay_rules = 3, .teams = 16, .ties = 8, .replays = 1, .winner_prize = 10000},
            {.draw = {20, Feb, 1, Su}, .match = {11, Mar, 1, Sa}, .part_of_day = afternoon, .code = 120,
             .replay_rules = 3, .kind = 6, .teams = 8, .ties = 4, .replays = 1, .winner_prize = 20000},
            {.draw = {12, Mar, 1, Su}, .match = {8, Apr, 1, Sa}, .part_of_day = afternoon, .venue = 4, .code = 130,
             .first_rules = 3, .kind = 6, .teams = 4, .ties = 2, .winner_prize = 70000},
            {.draw = {9, Apr, 1, Su}, .match = {27, May, 1, Sa}, .part_of_day = afternoon, .venue = 4, .code = 150,
             .first_rules = 3, .kind = 6, .teams = 2, .ties = 1, .winner_prize = 150000},
        };
        // clang-format on
        return make_round_rows(rows, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_sco_fa_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<SCO_FA_CUP>(year, record);
}
