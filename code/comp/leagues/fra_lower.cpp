// The lower French amateur level's groups: entries 1-18 and 21-38 of the shuffled list.
#include "code/comp/leagues/france.h"

#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

constexpr const char* fra_lower_league_defaults = "Sa ev []";
// Rows with no slots of their own, such as 7/8, fall back on the defaults, which are empty here.
constexpr const char* fra_lower_league_calendar =
    "31/7 [Sa pm 1], 7/8, 13/8 Fr, 18/8 Tu, 21/8 [Sa pm 1], 27/8 Fr, 3/9 Fr, 7/9 Tu, 11/9 [Sa pm 1], 18/9 [Sa pm 1], "
    "25/9 [Sa pm 1], 1/10 Fr, 8/10 Fr, 16/10 [Sa pm 1], 23/10 [Sa pm 1], 30/10 [Sa pm 1], 6/11 [Sa pm 1], 9/11 Tu, "
    "12/11 Fr, 20/11 [Sa pm 1], 4/12 [Sa pm 1], 11/12 [Sa pm 1], 15/1+1 [Sa pm 1], 26/1+1 We, 2/2+1 We, "
    "5/2+1 [Sa pm 1], 16/2+1 We, 26/2+1 [Sa pm 1], 11/3+1 [Sa pm 1], 24/3+1 Fr, 28/3+1 Tu, 8/4+1 [Sa pm 1], "
    "15/4+1 [Sa pm 1], 21/4+1 Fr, 28/4+1 Fr, 5/5+1 Fr, 13/5+1 [Sa pm 1], 20/5+1 [Sa pm 1]";

}  // namespace

// All the work happens during construction, so the caller can discard the object at once.
FRA_LOWER::FRA_LOWER(std::int16_t season)
    : FRENCH_AMATEUR_GROUPS(season, FRENCH_LOWER_DIVISION, fra_lower_league_defaults, fra_lower_league_calendar)
{
    const auto national = [](std::int32_t division) { return division == FRENCH_NATIONAL; };
    // The unmarked French amateur clubs.
    const auto unmarked = [](const CLUB& club) {
        // file_amateur_clubs leaves this level's clubs without a mark, which is what is looked for
        // here. If the database has no France, no club matches.
        return club.other_division == no_link && FRANCE >= 0 && club.nation == FRANCE;
    };
    // The groups take list positions 0-17 and 20-37. With a full list of 40, positions 18, 19, 38
    // and 39 are left out, and the shuffle decides which clubs those are.
    make_groups(level_entries(40, national, unmarked, 20), {0, 20});
}
