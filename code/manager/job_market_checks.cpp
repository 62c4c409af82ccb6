/*
 * Compares the boards' records with the club tables and describes each mismatch in a line of text.
 * Queued departures come first, then each club's board, then the vacancies; these run on any day.
 * The search for clubs with neither manager nor vacancy runs only at a month's end. Lines are
 * added to the caller's list, which is not cleared first.
 */
#include "code/manager/job_market_checks.h"

#include <cstdio>
#include <cstring>
#include <set>

#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/manager/manager_manager.h"

namespace {

std::string line_of(const char* format, int club)
{
    // The format must take exactly one int; a longer line is cut to 159 characters.
    char text[160];
    std::snprintf(text, sizeof text, format, club);
    return text;
}

}  // namespace

void check_job_market(const MANAGER_MANAGER& boards, std::vector<std::string>& found)
{
    DATABASE_TABLES& tables = database_tables();
    const DATE today = game_state().today;
    // insert fails for a club already seen, so a club queued three times gives two lines.
    std::set<std::int32_t> queued;
    for (const PENDING_DEPARTURE& d : boards.departures)
        if (!queued.insert(std::int32_t{d.club}).second)
            found.push_back(line_of("the departure of club %d's manager is queued twice", d.club));
    for (std::size_t id = 0; id < boards.clubs.size(); ++id) {
        const MANAGER_CONFIDENCE& c = boards.clubs[id];
        const CLUB* club = tables.clubs.get(static_cast<std::int32_t>(id));
        if (!club || club->manager < 0) continue;  // a record without a manager is not kept up
        // Nor is a national side of a nation of no continent (a nation of the past): its board is never set up.
        const NATION* nation = tables.nations.get(club->nation);
        if (is_national_team(club) && (!nation || nation->continent < 0)) continue;
        // The first two values may be 0 and the last two start at 1: a 0 passes at place 1 and is
        // reported at place 2. The line does not name the place, so one club can give the same
        // line up to four times.
        for (int i = 0; i < 4; ++i) {
            // The weekly evaluation clamps the board's confidence and its target to 0..10000.
            const int value = c.confidence[i], low = i < 2 ? 0 : 1;
            if (value < low || value > 10000)
                found.push_back(line_of("club %d has a board confidence value outside its range", static_cast<int>(id)));
        }
        // Every season's start (and every appointment) sets the target of a managed club of a played league.
        if (!is_national_team(club) && club->division >= 0 && c.target_position < 1 &&
            club_is_in_playable_league(tables.clubs.get(club->id))) {
            const CLUB_COMP* division = tables.comps.get(club->division);
            found.push_back(line_of("club %d of a played league has a manager and no target position", static_cast<int>(id)) +
                            " (division " + std::to_string(club->division) + " " +
                            (division ? std::string(division->name, strnlen(division->name, sizeof division->name)) : "") + ")");
        }
    }
    for (const JOB_VACANCY& v : boards.vacancies) {
        const CLUB* club = tables.clubs.get(v.club);
        // One day of grace is left: a vacancy dated the 10th passes on the 11th and is reported on
        // the 12th.
        if (club && club->manager >= 0 && today.days_since(DATE(v.appointment_date)) > 1)
            found.push_back(line_of("club %d has a manager and still a vacancy past its appointment date", v.club));
    }
    // Only on a month's last day does tomorrow fall in another month: 29 April returns here, 30
    // April goes on.
    if (today.add_days(1).get_month() == today.get_month()) return;
    for (std::int32_t id = 0; id < tables.clubs.count; ++id) {
        CLUB& club = tables.clubs.records[static_cast<std::size_t>(id)];
        if (is_national_team(&club) || !club_is_in_playable_league(&club)) continue;
        int is_parent = 0;
        // An affiliated club that is not the parent in the pair is left out.
        if (get_affiliated_club(&club, &is_parent, 0) && !is_parent) continue;
        int open = 0;
        for (const JOB_VACANCY& v : boards.vacancies) open += v.club == id ? 1 : 0;
        // Two vacancies are wrong even for a club with a manager, while having none is wrong only
        // without one.
        if (open > 1) found.push_back(line_of("club %d has more than one open vacancy", id));
        else if (open == 0 && club.manager < 0) found.push_back(line_of("club %d of a played league has no manager and no vacancy", id));
    }
}
