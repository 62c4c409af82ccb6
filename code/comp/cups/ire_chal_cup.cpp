// The Irish challenge cup: five clubs drawn from each of the four provincial senior leagues in the first
// round, the clubs of the two national divisions joining in the second.
#include <algorithm>
#include <cstring>

#include "base/random.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/irish_cups.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

using namespace cup_dates;

// Builds a 42-place entry list for a knock-out whose later entrants join at a fixed slot.
// set_teams splits the club table into provincial candidates and national-division clubs, draws
// from each league, fills a short provincial block by reputation and writes the provincial clubs
// ahead of the national ones. Padding keeps the second block from sliding forward, because
// round_rows starts the second round's newcomers at slot 20. The two helpers ahead of the class
// also serve the Leinster cup; the regional one judges a club by its stadium's city and answers
// false when the stadium or city is missing.
bool is_leinster_club(const CLUB* club)
{
    if (!club) return false;
    const STADIUM* stadium = database_tables().stadiums.get(club->stadium);
    const CITY* city = stadium ? database_tables().cities.get(stadium->city) : nullptr;
    if (!city) return false;
    // The extra zeroed byte ends the string even when the name fills its whole field, which the
    // string comparisons below depend on.
    char name[sizeof city->name + 1] = {};
    std::memcpy(name, city->name, sizeof city->name);
    // Only four characters are compared here, so any city name beginning with them counts; the
    // towns below must match in full.
    if (std::strncmp(name, "Dubl", 4) == 0) return true;
    for (const char* town : {"Bray", "Longford", "Dundalk", "Drogheda", "Athlone", "Kilkenny"})
        if (std::strcmp(name, town) == 0) return true;
    return false;
}

bool plays_in_irish_national_division(const CLUB& club)
{
    return club_in_division(club, IRISH_PREMIER_DIVISION) || club_in_division(club, IRISH_FIRST_DIVISION);
}

namespace {

class IRE_CHAL_CUP : public NATIONAL_CUP {
public:
    IRE_CHAL_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        entrant_total = 42;
        pot = 100000;
        open(year, competition, irish_ruling_body_index, false);
    }

    int set_teams() override
    {
        const std::int32_t leagues[4] = {IRISH_MUNSTER_SENIOR_LEAGUE, IRISH_LEINSTER_SENIOR_LEAGUE, IRISH_ULSTER_SENIOR_LEAGUE,
                                         IRISH_CONNACHT_SENIOR_LEAGUE};
        std::vector<CLUB*> candidates, national;
        for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
            CLUB* club = club_at(c);
            if (!club) continue;
            if (plays_in_irish_national_division(*club)) {
                if (national.size() < 22) national.push_back(club);  // at most the 22 places 20-41
                // Skips the league test even when the national list is already full, so a
                // twenty-third national club is dropped and does not become a provincial
                // candidate.
                continue;
            }
            for (std::int32_t league : leagues)
                if (club_in_division(*club, league) && candidates.size() < 200) candidates.push_back(club);
        }
        // Five drawn from each league, or all it has when it has fewer: the draw always ends.
        std::vector<CLUB*> provincial;
        // Leagues are drawn in array order: with five from each, provincial holds Munster at 0-4,
        // Leinster at 5-9, Ulster at 10-14 and Connacht at 15-19.
        for (std::int32_t league : leagues) {
            std::vector<CLUB*> own;
            for (CLUB* club : candidates)
                if (club_in_division(*club, league)) own.push_back(club);
            // Each pick is erased from own, so one league's draw cannot take the same entry twice,
            // and the empty test keeps random_number from being asked for a range of zero. A
            // league with three clubs gives three.
            for (int k = 0; k < 5 && !own.empty(); ++k) {
                const auto pick = static_cast<std::size_t>(random_number(static_cast<std::int32_t>(own.size())));
                provincial.push_back(own[pick]);
                own.erase(own.begin() + static_cast<std::ptrdiff_t>(pick));
            }
        }
        // A short provincial block takes the best Irish clubs of neither national division.
        const std::int32_t ireland = record ? record->nation : -1;
        // If one league gave only three clubs and the others five, provincial holds 18 and the two
        // best of the others complete it. Clubs already drawn are excluded, so none is entered
        // twice by this step.
        if (provincial.size() < 20) {
            std::vector<CLUB*> others;
            for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
                CLUB* club = club_at(c);
                if (club && club->nation == ireland && !plays_in_irish_national_division(*club) &&
                    std::find(provincial.begin(), provincial.end(), club) == provincial.end())
                    others.push_back(club);
            }
            // The stable sort leaves clubs of equal reputation in club-table order.
            std::stable_sort(others.begin(), others.end(),
                             [](const CLUB* a, const CLUB* b) { return compare_clubs_by_reputation(a, b) < 0; });
            for (std::size_t k = 0; k < others.size() && provincial.size() < 20; ++k) provincial.push_back(others[k]);
        }
        ENTRY_LIST list(entrants, entrant_total);
        list.add_clubs(provincial, 0, 20);
        // Read before the padding, so it counts the clubs entered and not the blank places; the
        // result below depends on that difference.
        const int first_block = list.size();
        entrants.resize(20, CUP_ENTRANT{-1, 0, 0});
        // The block is copied out before a second list is opened on the same vector, then put back
        // in order. Blanks are pushed straight into the vector, since they have no club to add:
        // with 18 provincial clubs, two -1 entries still stand between them and the national
        // clubs.
        std::vector<CUP_ENTRANT> head(entrants.begin(), entrants.end());
        ENTRY_LIST rest(entrants, entrant_total);
        for (const CUP_ENTRANT& e : head) {
            if (e.team >= 0) rest.add(club_at(e.team), 0);
            else entrants.push_back(e);
        }
        rest.add_clubs(national, 0);
        // Counts clubs rather than places: 18 provincial and 22 national clubs make 40, although
        // the padded blocks cover 42 places.
        const int found = first_block + static_cast<int>(national.size());
        if (rest.size() < entrant_total) note_short_list(found, rest.top_up_from_nation(ireland, 0));
        // A provincial block that needed blanks gives 0 even if the nation's top-up completes the
        // rest of the list.
        const bool full = rest.size() == entrant_total && first_block == 20;
        entrants.resize(static_cast<std::size_t>(entrant_total), CUP_ENTRANT{-1, 0, 0});
        return full ? 1 : 0;
    }

    // Each round's teams must equal the previous round's ties plus its new entrants: 10 winners
    // and 22 newcomers make 32, then 16, 8, 4 and 2 follow. The newcomers occupy slots 20-41, so
    // first_new has to change with the size of the provincial block in set_teams.
    std::vector<CUP_ROUND> round_rows() override
    {
        // The first two rounds are named Preliminary Round (230) and First Round (10).
        // clang-format off
        const KNOCKOUT_ROW rows[] = {
            {.draw = {1, Nov, 0, Mo}, .match = {28, Nov, 0, Su}, .part_of_day = afternoon, .code = 230,
             .first_rules = 3, .teams = 20, .ties = 10, .new_entrants = 20},
            {.draw = {6, Dec, 0, Mo}, .match = {9, Jan, 1, Su}, .part_of_day = afternoon, .code = 10, .first_rules = 3,
             .teams = 32, .ties = 16, .new_entrants = 22, .first_new = 20},
            {.draw = {17, Jan, 1, Mo}, .match = {6, Feb, 1, Su}, .part_of_day = afternoon, .code = 20, .first_rules = 3,
             .teams = 16, .ties = 8},
            {.draw = {14, Feb, 1, Mo}, .match = {4, Mar, 1, Sa}, .part_of_day = afternoon, .code = 120,
             .replay_rules = 3, .teams = 8, .ties = 4, .replays = 1},
            {.draw = {13, Mar, 1, Mo}, .match = {2, Apr, 1, Su}, .part_of_day = afternoon, .code = 130,
             .replay_rules = 3, .teams = 4, .ties = 2, .replays = 1},
            {.draw = {3, Apr, 1, Mo}, .match = {30, Apr, 1, Su}, .part_of_day = afternoon, .venue = 4, .code = 150,
             .first_rules = 3, .kind = 6, .teams = 2, .ties = 1},
        };
        // clang-format on
        return make_round_rows(rows, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_ire_chal_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<IRE_CHAL_CUP>(year, record);
}
