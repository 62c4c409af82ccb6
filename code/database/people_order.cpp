/*
 * Counts whole years between dates, decides which of a person's reputations a viewer sees, weighs
 * a club's standing for a person, and puts people and competition history rows in order. The scope
 * tests sit in one template fed by both get_reputation_scope and REPUTATION_VIEWPOINT, so the two
 * follow the same rules; the viewpoint reads its viewer's club once and can keep the at-home
 * answers. The scope then picks or mixes the home, current and world values of a PLAYER or
 * NON_PLAYER record. Contracts, competitions and player statistics are looked up as services, with
 * a fallback where one is absent.
 */
#include "code/database/people_order.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/date.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/database/jobs.h"
#include "code/database/names/names_seam.h"
#include "code/database/preferences.h"

// The values must fall from first place to last, because get_club_reputation_for_person turns them
// into a pull towards the division's level. Over a full season, 2.025 and above give the whole
// pull, 1.3 in twelfth place gives a trace of it, and 1.25 and below give none.
const std::array<double, 20> league_position_factors = {2.1,  2.025, 1.95, 1.85, 1.75, 1.65, 1.55, 1.45, 1.4, 1.35,
                                                          1.35, 1.3,   1.25, 1.2,  1.15, 1.1,  1.05, 1.0,  0.95, 0.9};

namespace {

DATABASE_TABLES& people_order_db() { return database_tables(); }

// The day is compared within the year, and a birthday not yet reached takes one year off: from day
// 200 of 1980 to day 100 of 2001 is 21 - 1 = 20 years.
int whole_years(const DATE& later, const DATE& earlier)
{
    return later.year - earlier.year - (later.day < earlier.day ? 1 : 0);
}

}  // namespace

std::uint8_t get_age_at_date(const STAFF* person, const DATE& date)
{
    if (!person) {
        REPORT_ERROR();
        return 255;
    }
    const DATE birth = person->date_of_birth;
    return static_cast<std::uint8_t>(whole_years(date, birth));
}

void set_ages_at_date(const DATE& date)
{
    // The whole table a few times a day: the count in line, each birth date read once by value.
    for (STAFF& person : people_order_db().staff.counted()) {
        const DATE birth = person.date_of_birth;
        person.age = static_cast<std::uint8_t>(whole_years(date, birth));
    }
}

int format_years_between_dates(const DATE* later, const DATE* earlier, char* buffer, int length)
{
    if (!buffer || length < 5) {
        REPORT_ERROR();
        return 0;
    }
    // Emptied before the dates are checked, so a call refused for a null date leaves an empty
    // string. A call refused for its buffer or length leaves the buffer untouched.
    buffer[0] = '\0';
    if (!later || !earlier) {
        REPORT_ERROR();
        return 0;
    }
    std::snprintf(buffer, static_cast<std::size_t>(length), "%d", static_cast<std::uint16_t>(whole_years(*later, *earlier)));
    return 1;
}

namespace {

// What the scope's tests read of the person seen: his nation, his club (`in_club` it is a record) and its nation.
struct SCOPE_SEEN {
    std::int32_t nation = no_link;
    bool in_club = false;
    std::int32_t club = no_link, club_nation = no_link;
};

// The scope's tests in their order, over what they read of the viewer (his nation, his club's id, nation and
// reputation where `viewer_in_club`) and the person; the later reads are asked only where the tests reach them:
// whether the viewer is at home in a nation, whether he is a human manager, and the person's player record's home
// reputation (`player_home` answers false without the record, else stores it).
template <class AT_HOME, class HUMAN, class PLAYER_HOME>
std::int8_t scope_by_tests(const SCOPE_SEEN& seen, std::int32_t viewer_nation, bool viewer_in_club, std::int32_t viewer_club,
                           std::int32_t viewer_club_nation, std::int32_t viewer_club_reputation, AT_HOME&& at_home, HUMAN&& human,
                           PLAYER_HOME&& player_home)
{
    // Both must have a club record. The no_link test keeps two clubs without a nation from
    // counting as clubs of one nation.
    if (seen.in_club && viewer_in_club &&
        (seen.club == viewer_club || (seen.club_nation != no_link && seen.club_nation == viewer_club_nation)))
        return scope_current;
    if ((seen.nation != no_link && seen.nation == viewer_nation) || at_home(seen.nation)) return scope_home;
    // The person is foreign to the viewer but plays where the viewer is at home, so the view is a
    // mix of home and world reputation.
    if (seen.in_club && at_home(seen.club_nation)) return scope_home_world;
    // A human manager stops here, so the reputation sum below widens the view of other viewers
    // only.
    if (human()) return scope_world;
    std::int32_t home = 0;
    // The player's home reputation and the viewer's club reputation must reach 14000 together:
    // 7500 with a club of 6500 just passes. The order of the conditions matters, since player_home
    // fills home before the sum reads it.
    if (viewer_in_club && player_home(home) && home + viewer_club_reputation >= 14000) return scope_home_world;
    return scope_world;
}

// What the scope's tests read of the person's own record and his club's.
SCOPE_SEEN seen_of(const STAFF& person)
{
    const CLUB* club = people_order_db().clubs.get(person.club);
    SCOPE_SEEN seen{person.nation, club != nullptr, no_link, no_link};
    if (club) {
        seen.club = club->id;
        seen.club_nation = club->nation;
    }
    return seen;
}

// The person's player record's home reputation, read only where the scope's tests reach it.
struct PLAYER_HOME_OF {
    const STAFF& person;
    bool operator()(std::int32_t& home) const
    {
        const PLAYER* player = people_order_db().players.get(person.player);
        if (player) home = player->home_reputation;
        return player != nullptr;
    }
};

}  // namespace

std::int8_t get_reputation_scope(const STAFF* person, const STAFF* viewer)
{
    // World is the answer when either side is unknown, the same one the tests below fall back to.
    if (!viewer || !person) return scope_world;
    const SCOPE_SEEN seen = seen_of(*person);
    const CLUB* viewer_club = people_order_db().clubs.get(viewer->club);
    const auto at_home = [&](std::int32_t nation) { return seam_is_foreigner_for_nation(*viewer, nation, 1) == 0; };
    const auto human = [&] { return is_human_manager_slot(viewer->id); };
    const PLAYER_HOME_OF player_home{*person};
    return scope_by_tests(seen, viewer->nation, viewer_club != nullptr, viewer_club ? std::int32_t{viewer_club->id} : no_link,
                          viewer_club ? std::int32_t{viewer_club->nation} : no_link, viewer_club ? viewer_club->reputation : 0, at_home,
                          human, player_home);
}

std::int16_t reputation_for_scope(std::int8_t scope, std::int16_t home, std::int16_t current, std::int16_t world)
{
    switch (scope) {
    case scope_current: return current;
    case scope_home: return home;
    // Each half is cut to a whole number before the addition: world 7001 and home 5001 give 3500 +
    // 2500 = 6000. The sum of two halves also stays within 16 bits.
    case scope_home_world: return static_cast<std::int16_t>(world / 2 + home / 2);
    case scope_world: return world;
    // Scope 1 and other values without a case of their own take half current plus half home.
    default: return static_cast<std::int16_t>(current / 2 + home / 2);
    }
}

// The viewer's club and human-manager state are copied here while the viewer's nation is read
// through the pointer later, so the viewer must outlive this object, and a change of club needs a
// new viewpoint. A null viewer is allowed: the scope methods test for it before they use the
// pointer.
REPUTATION_VIEWPOINT::REPUTATION_VIEWPOINT(const STAFF* viewer, bool keep_answers) : viewer_(viewer), keep_answers_(keep_answers)
{
    if (!viewer) return;
    if (const CLUB* club = people_order_db().clubs.get(viewer->club)) {
        viewer_club_ = true;
        viewer_club_id_ = club->id;
        viewer_club_nation_ = club->nation;
        viewer_club_reputation_ = club->reputation;
    }
    human_ = is_human_manager_slot(viewer->id);
}

bool REPUTATION_VIEWPOINT::at_home_in(std::int32_t nation)
{
    if (!keep_answers_) return seam_is_foreigner_for_nation(*viewer_, nation, 1) == 0;
    // Sized at the first question, so a viewpoint whose people are all settled by the club test or
    // by sharing the viewer's nation allocates nothing.
    if (at_home_.empty()) at_home_.assign(static_cast<std::size_t>(std::max(people_order_db().nations.size(), 0)), -1);
    // A nation outside the kept table, such as no_link, is asked afresh each time and not stored.
    if (nation < 0 || static_cast<std::size_t>(nation) >= at_home_.size()) return seam_is_foreigner_for_nation(*viewer_, nation, 1) == 0;
    std::int8_t& known = at_home_[static_cast<std::size_t>(nation)];
    if (known < 0) known = seam_is_foreigner_for_nation(*viewer_, nation, 1) == 0 ? 1 : 0;
    return known != 0;
}

std::int8_t REPUTATION_VIEWPOINT::scope(std::int32_t nation, bool in_club, std::int32_t club, std::int32_t club_nation, bool player,
                                        std::int16_t player_home)
{
    if (!viewer_) return scope_world;
    const SCOPE_SEEN seen{nation, in_club, club, club_nation};
    const auto at_home = [&](std::int32_t in) { return at_home_in(in); };
    const auto human = [&] { return human_; };
    // The value is stored even when there is no player record; the tests read it only after a true
    // answer.
    const auto held_home = [&](std::int32_t& home) {
        home = player_home;
        return player;
    };
    return scope_by_tests(seen, viewer_->nation, viewer_club_, viewer_club_id_, viewer_club_nation_, viewer_club_reputation_, at_home,
                          human, held_home);
}

std::int8_t REPUTATION_VIEWPOINT::scope_of(const STAFF& person)
{
    if (!viewer_) return scope_world;
    const auto at_home = [&](std::int32_t in) { return at_home_in(in); };
    const auto human = [&] { return human_; };
    return scope_by_tests(seen_of(person), viewer_->nation, viewer_club_, viewer_club_id_, viewer_club_nation_, viewer_club_reputation_,
                          at_home, human, PLAYER_HOME_OF{person});
}

namespace {

// The person's reputation at a scope, from his non-player record or his player record (0 without it).
std::int16_t reputation_at_scope(const STAFF& person, std::int8_t scope, int non_player)
{
    if (non_player) {
        const NON_PLAYER* record = people_order_db().non_players.get(person.non_player);
        return record ? reputation_for_scope(scope, record->home_reputation, record->current_reputation, record->world_reputation) : 0;
    }
    const PLAYER* record = people_order_db().players.get(person.player);
    return record ? reputation_for_scope(scope, record->home_reputation, record->current_reputation, record->world_reputation) : 0;
}

}  // namespace

std::int16_t REPUTATION_VIEWPOINT::reputation_of(const STAFF& person, int non_player)
{
    return reputation_at_scope(person, scope_of(person), non_player);
}

std::int16_t get_staff_reputation_for_viewer(const STAFF* person, const STAFF* viewer, int non_player)
{
    if (!person) return 0;
    return reputation_at_scope(*person, get_reputation_scope(person, viewer), non_player);
}

std::int16_t get_club_reputation_for_person(const CLUB* club, const STAFF* person)
{
    // A null club counts as 0, and a club without a division record returns its own reputation
    // with no bonus or penalty for the person.
    if (!club) return 0;
    const CLUB_COMP* division = people_order_db().comps.get(club->division);
    if (!division) return club->reputation;

    // The person's part: only for a player under main contract with this club.
    bool contracted = false;
    const PLAYER* player = person ? people_order_db().players.get(person->player) : nullptr;
    if (player) {
        const CONTRACT_MANAGER_SERVICES* contracts = find_service<CONTRACT_MANAGER_SERVICES>();
        const STAFF_CONTRACT* main = contracts ? contracts->get_contract(*person) : nullptr;
        contracted = main && main->club == club->id;
    }
    int bonus = 0;
    if (contracted) {
        if (is_favourite_club_of(person, club)) bonus = 500;
        else if (is_disliked_club_of(person, club)) bonus = -500;
    }

    const COMPETITION_SERVICES* comps = find_service<COMPETITION_SERVICES>();
    const std::int32_t division_id = division->id;
    // The league table only matters to a club below its division's level, the division's
    // reputation times 500. A division of 14 stands for 7000, so a club of 7000 or more keeps its
    // own reputation plus the bonus.
    if (!comps || !comps->comp_exists(division_id) || club->reputation >= division->reputation * 500)
        return static_cast<std::int16_t>(club->reputation + bonus);
    const COMP_TEAM_STATS* row = comps->find_team_stats(division_id, club->id);
    if (!row) return 0;

    const int teams = comps->team_count(division_id);
    int p = row->position - 1;
    // Positions are scaled to a 20-team table: 13th of 24 gives 12 * 20 / 24 = 10, factor 1.35.
    // Zero teams skips the division, and the clamp keeps a position of 0 or one past the table
    // inside the array.
    if (teams != 0 && teams != 20) p = p * 20 / teams;
    p = std::clamp(p, 0, 19);
    double factor = league_position_factors[static_cast<std::size_t>(p)];
    const int games = row->games;
    if (games < 20) {
        // The starting value for last season, kept when the club played in another division then,
        // or when its last place in a 20-team table is not 1 to 20.
        double last = 1.3;
        if (club->last_division == club->division) {
            const int last_position = club->last_position;
            if (teams != 0 && teams != 20) {
                // The same scaling as for the current place, with the 1 taken off after
                // multiplying: 13th of 24 gives (260 - 20) / 24 = 10.
                const int q = std::clamp((last_position * 20 - 20) / teams, 0, 19);
                last = league_position_factors[static_cast<std::size_t>(q)];
            } else if (last_position >= 1 && last_position <= 20) {
                last = league_position_factors[static_cast<std::size_t>(last_position - 1)];
            }
        }
        // Last season fades out over 20 games. With 5 played, last 1.3 and factor 2.1, this is
        // (1.3 * 15 + 2.1 * 5) / 20 = 1.5.
        factor = (last * (20 - games) + factor * games) * 0.05;
    }
    double effective = factor;
    if (contracted) {
        const PLAYER_STATS_SERVICES* stats = find_service<PLAYER_STATS_SERVICES>();
        // The contracted flag is set only with a player record, so the pointer is valid here.
        // Without the statistics service the factor is averaged with itself and stays as it was.
        const double points = stats ? stats->get_stat(*player, stat_scope_senior_club, stat_points_per_game, factor) : factor;
        effective = (points + factor) * 0.5;
    }
    // A factor of about 1.286 or less gives 0 and one of 2.0 or more gives 10; 1.5 gives 3.
    const double h = std::clamp(effective * 14 - 18, 0.0, 10.0);
    // h is the division's share in tenths. A club of 5000 in a division of 14 with h 3 gets (7 *
    // 5000 + 3 * 7000) / 10 = 5600, and 6100 for a contracted player who favours it. Since the
    // club is below the division's level here, the blend does not go under its own reputation
    // before the bonus.
    const double blended = ((10 - h) * club->reputation + h * division->reputation * 500) * 0.1;
    return static_cast<std::int16_t>(bonus + static_cast<int>(std::trunc(blended)));
}

namespace {

constexpr int name_buffer_size = 2000;

// The arguments point at array elements that are themselves STAFF pointers, hence the double step.
// A null person compares as an empty name. The two buffers are static and shared by every call, so
// sorts by name must not run on several threads at once.
int compare_names(const void* a, const void* b, int format)
{
    static char first[name_buffer_size];
    static char second[name_buffer_size];
    first[0] = second[0] = '\0';
    const STAFF* x = *static_cast<const STAFF* const*>(a);
    const STAFF* y = *static_cast<const STAFF* const*>(b);
    if (x) seam_get_staff_name(x, format, first, name_buffer_size);
    if (y) seam_get_staff_name(y, format, second, name_buffer_size);
    return compare_localised_text(first, second, 1);
}

}  // namespace

int compare_staff_by_second_name(const void* a, const void* b) { return compare_names(a, b, 4); }
int compare_staff_by_full_name(const void* a, const void* b) { return compare_names(a, b, 1); }

// Oldest first, with people born on the same day put in order of second name.
int compare_staff_by_birth_date(const void* a, const void* b)
{
    const STAFF* x = *static_cast<const STAFF* const*>(a);
    const STAFF* y = *static_cast<const STAFF* const*>(b);
    const DATE dx = x ? DATE(x->date_of_birth) : DATE();
    const DATE dy = y ? DATE(y->date_of_birth) : DATE();
    if (dx.year != dy.year) return dx.year < dy.year ? -1 : 1;
    if (dx.day != dy.day) return dx.day < dy.day ? -1 : 1;
    return compare_staff_by_second_name(a, b);
}

int compare_staff_by_player_reputation(const void* a, const void* b)
{
    const STAFF* x = *static_cast<const STAFF* const*>(a);
    const STAFF* y = *static_cast<const STAFF* const*>(b);
    // Null entries go behind people: a null x gives 1, a null y gives -1 and two nulls give 0.
    if (!x || !y) return (x ? -1 : 0) + (y ? 1 : 0);
    auto reputation = [](const STAFF* person) {
        const PLAYER* player = people_order_db().players.get(person->player);
        return player ? static_cast<int>(player->current_reputation) : 0;
    };
    // Highest reputation first. The values are widened to int, so the subtraction cannot overflow,
    // and a person without a player record counts as 0.
    return reputation(y) - reputation(x);
}

int compare_comp_history_rows(const void* a, const void* b)
{
    const auto* x = static_cast<const CLUB_COMP_HISTORY*>(a);
    const auto* y = static_cast<const CLUB_COMP_HISTORY*>(b);
    const std::int32_t cx = x->comp;
    const std::int32_t cy = y->comp;
    // Rows without a competition go to the end, and two such rows count as equal.
    if (cx == no_link || cy == no_link) return (cx == no_link ? 1 : 0) - (cy == no_link ? 1 : 0);
    if (cx != cy) return cx < cy ? -1 : 1;
    const int yx = x->year;
    const int yy = y->year;
    if (yx == -1 || yy == -1) return 0;
    return yy - yx;
}

void tidy_comp_history()
{
    DATABASE_TABLES& tables = people_order_db();
    // The nation rows are the tail of the table: with 100 rows, 30 of them nation rows, they start
    // at row 70. This must be read before the counts change.
    const std::int32_t first_nation_row = tables.comp_history.count - tables.nation_comp_history_count;
    std::vector<CLUB_COMP_HISTORY> kept;
    std::int32_t nation_rows = 0;
    for (std::int32_t i = 0; i < tables.comp_history.count; ++i) {
        const CLUB_COMP_HISTORY& row = tables.comp_history[i];
        const CLUB_COMP* comp = tables.comps.get(row.comp);
        if (!comp) continue;
        const NATION* nation = tables.nations.get(comp->nation);
        // Only a nation that is found and has no selection flags drops the row; a competition
        // without a nation record keeps its history.
        if (nation && nation->selection_flags == 0) continue;
        kept.push_back(row);
        if (i >= first_nation_row) ++nation_rows;
    }
    // Nation rows keep their place behind the club rows, so the sort works on each part alone and the
    // nation part stays the last rows with its recounted size.
    const auto nation_start = kept.end() - nation_rows;
    auto less = [](const CLUB_COMP_HISTORY& a, const CLUB_COMP_HISTORY& b) { return compare_comp_history_rows(&a, &b) < 0; };
    std::stable_sort(kept.begin(), nation_start, less);
    std::stable_sort(nation_start, kept.end(), less);
    tables.comp_history.records = std::move(kept);
    tables.comp_history.records.shrink_to_fit();
    tables.comp_history.count = static_cast<std::int32_t>(tables.comp_history.records.size());
    // Rows have been dropped and moved, so the ids are numbered again to match the positions.
    for (std::int32_t i = 0; i < tables.comp_history.count; ++i) tables.comp_history[i].id = i;
    tables.nation_comp_history_count = nation_rows;
}
