// The lower French amateur level's groups: entries 1-18 and 21-38 of the shuffled list.
#include "code/comp/leagues/france.h"

#include "code/comp/comp_schedule.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

constexpr const char* defaults = "Sa ev []";
constexpr const char* calendar =
    "31/7 [Sa pm 1], 7/8, 13/8 Fr, 18/8 Tu, 21/8 [Sa pm 1], 27/8 Fr, 3/9 Fr, 7/9 Tu, 11/9 [Sa pm 1], 18/9 [Sa pm 1], "
    "25/9 [Sa pm 1], 1/10 Fr, 8/10 Fr, 16/10 [Sa pm 1], 23/10 [Sa pm 1], 30/10 [Sa pm 1], 6/11 [Sa pm 1], 9/11 Tu, "
    "12/11 Fr, 20/11 [Sa pm 1], 4/12 [Sa pm 1], 11/12 [Sa pm 1], 15/1+1 [Sa pm 1], 26/1+1 We, 2/2+1 We, "
    "5/2+1 [Sa pm 1], 16/2+1 We, 26/2+1 [Sa pm 1], 11/3+1 [Sa pm 1], 24/3+1 Fr, 28/3+1 Tu, 8/4+1 [Sa pm 1], "
    "15/4+1 [Sa pm 1], 21/4+1 Fr, 28/4+1 Fr, 5/5+1 Fr, 13/5+1 [Sa pm 1], 20/5+1 [Sa pm 1]";

}  // namespace

FRA_LOWER::FRA_LOWER(std::int16_t season) : FRENCH_AMATEUR_GROUPS(season, FRENCH_LOWER_DIVISION)
{
    DATABASE_TABLES& tables = database_tables();
    const std::int32_t holding = holding_division();
    std::vector<std::pair<std::int32_t, std::uint8_t>> entries;
    int amateurs = 0;
    const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < clubs && entries.size() < 40; ++c) {
        const CLUB* club = tables.clubs.get(c);
        if (!club) continue;
        const std::int32_t division = club->division;
        if (division != no_link && division == FRENCH_NATIONAL) {
            entries.push_back({std::int32_t{club->id}, 1});
        } else if (holding >= 0 && division == holding && club->other_division == no_link && FRANCE >= 0 &&
                   club->nation == FRANCE && amateurs < 20) {
            entries.push_back({std::int32_t{club->id}, 0});
            ++amateurs;
        }
    }
    make_groups(std::move(entries), {0, 20});
}

bool FRA_LOWER::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    notation_schedule(schedule, defaults, calendar, 0, season_year);
    return true;
}
