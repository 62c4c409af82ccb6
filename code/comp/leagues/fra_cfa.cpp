// The French amateur level's groups: four groups of 18 from the second teams of the two professional
// divisions and up to 34 marked amateur clubs. Shared with FRA_LOWER: the settings and the group build.
#include "code/comp/leagues/france.h"

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/fix_man.h"
#include "code/comp/leagues/league_tools.h"
#include "code/comp/comp_util.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

// Builds groups of 18 clubs for an amateur level, with the group code in a base class and the
// choice of clubs in FRA_CFA. The constructor does all the work: level_entries collects clubs with
// a reserve flag, and make_groups loads the rules, shuffles the entries and cuts them into groups.
// One table is reused, being filled, turned into fixtures and freed for each group in turn. No
// standings are therefore kept in this object.
constexpr int fra_cfa_league_group_size = 18;

constexpr const char* fra_cfa_league_defaults = "Sa ev [Su pm 1, Su ev 1]";
// Eighteen clubs meeting 17 opponents home and away need 2 x 17 = 34 dates, which is the length of
// this list. The dates marked +1 fall in the following calendar year.
constexpr const char* fra_cfa_league_calendar =
    "31/7, 6/8 Fr [], 14/8 [Fr pm 1, Fr ev 1], 20/8 Fr [], 28/8, 10/9 Fr [], 18/9, 25/9 Fr [], 2/10 [Fr pm 1, Fr ev 1], "
    "12/10 Tu [], 15/10 Fr [], 23/10 [Fr pm 1, Fr ev 1], 30/10, 6/11, 10/11 We [Tu ev 1, Tu ev 1], 19/11 Fr [], "
    "27/11 [Fr pm 1, Fr ev 1], 3/12 Fr [], 11/12, 15/12 We [Tu ev 1, Tu ev 1], 18/12, 15/1+1 [Fr ev 1, Fr ev 1], "
    "26/1+1 We [Tu ev 1, Tu ev 1], 2/2+1 We [Tu ev 1, Tu ev 1], 5/2+1, 16/2+1 We [Tu ev 1, Tu ev 1], 27/2+1 Fr [], "
    "11/3+1, 25/3+1 [Fr pm 1, Fr ev 1], 8/4+1 [Fr pm 1, Fr ev 1], 15/4+1, 29/4+1 [Su ev 1, Su ev 1], 13/5+1, "
    "20/5+1 [Fr ev 1, Fr pm 1]";

}  // namespace

// The last parameter hides the file's constant of the same name, so calendar_ takes whatever the
// derived class passes. A stage_index of -1 marks the league itself, the one stage create_schedule
// accepts.
FRENCH_AMATEUR_GROUPS::FRENCH_AMATEUR_GROUPS(std::int16_t season, std::int32_t level, const char* calendar_defaults,
                                             const char* fra_cfa_league_calendar)
    : calendar_defaults_(calendar_defaults), calendar_(fra_cfa_league_calendar)
{
    season_year = season;
    record = database_tables().comps.get(level);
    ruling_body = no_ruling_body;
    stage_index = -1;
    last_stage = -1;
    stage_count = 0;
}

// These three answers keep the object passive: it does not report an end, does nothing by the day
// and declares no fixture playable.
bool FRENCH_AMATEUR_GROUPS::is_completed(int, int) { return false; }
bool FRENCH_AMATEUR_GROUPS::daily_update(const DATE&, int) { return false; }
int FRENCH_AMATEUR_GROUPS::is_playable(const FIXTURE&) { return 0; }

int FRENCH_AMATEUR_GROUPS::setup_rules()
{
    set_round_robin_points(*this);
    tie_breaks[0] = tie_break_head_to_head;
    tie_breaks[1] = tie_break_goal_difference;
    tie_breaks[2] = tie_break_goals_for;
    tie_breaks[3] = 0;
    // All the counts are zero, so no place in a group leads to promotion, relegation or a
    // play-off.
    promoted_count = playoff_count = relegation_playoff_count = relegated_count = 0;
    options = 0;
    substitutes = 5;
    substitutions = 3;
    league_flags = static_cast<std::int16_t>(league_consecutive_rounds | 3);
    COMP_SCHEDULE schedule;
    // An empty calendar counts as a failure too, so make_groups stops with a report before it
    // tries to build fixtures.
    if (!create_schedule(-1, schedule) || schedule.match_days.empty()) return 0;
    match_days = std::move(schedule.match_days);
    // Counted from the member, since the local schedule's list has just been moved from.
    match_day_count = static_cast<std::int16_t>(match_days.size());
    return 1;
}

// The entries are taken by value because they are shuffled here. Each start is an index into the
// shuffled list, and the second value of an entry is 1 for a professional club's reserves and 0
// for an amateur club.
void FRENCH_AMATEUR_GROUPS::make_groups(std::vector<std::pair<std::int32_t, std::uint8_t>> entries,
                                        const std::vector<int>& group_starts)
{
    if (setup_rules() == 0) {
        debug_text("French amateur level %d: no settings, no groups", static_cast<int>(id()));
        REPORT_ERROR();
        return;
    }
    // The calendar refuses the fixtures of a level whose registered competition is not playable (the
    // placeholders of the first division): none are made then.
    if (COMP* registered = comp_object_count() > id() ? get_comp_object(id()) : nullptr) {
        // A sample fixture is enough to ask the registered competition. If none is registered
        // under this id, the check is skipped and the groups are made.
        FIXTURE probe = make_fixture(id(), -1, -1, 0, static_cast<std::uint16_t>(season_year), static_cast<std::int8_t>(fixture_kind));
        if (registered->is_playable(probe) == 0) return;
    }
    // Shuffling before the cut mixes reserve and amateur sides across the groups, which would
    // otherwise follow database order.
    randomize_array(entries.data(), static_cast<std::int16_t>(entries.size()));
    for (const int start : group_starts) {
        // With 60 entries the starts 0, 18 and 36 fit, as 36 + 18 = 54, but 54 + 18 = 72 does not;
        // the last six clubs then get no group.
        if (start + fra_cfa_league_group_size > static_cast<int>(entries.size())) {
            // Too few clubs for this group: it is left out.
            debug_text("French amateur level %d: %d clubs, group from %d left out", static_cast<int>(id()),
                       static_cast<int>(entries.size()), start);
            continue;
        }
        std::vector<std::int32_t> clubs;
        for (int i = start; i < start + fra_cfa_league_group_size; ++i) clubs.push_back(entries[static_cast<std::size_t>(i)].first);
        make_table(clubs);
        // Row i is matched to entry start + i, which relies on the table keeping the order of the
        // clubs list. The flags are set before create_fixtures runs.
        for (int i = 0; i < fra_cfa_league_group_size; ++i)
            table[static_cast<std::size_t>(i)].reserve_side = static_cast<std::int8_t>(entries[static_cast<std::size_t>(start + i)].second);
        const int made = create_fixtures();
        free_table();
        // A group without fixtures ends the whole build, but groups made earlier remain and stay
        // counted in groups_made.
        if (made == 0) {
            debug_text("French amateur level %d: group from %d has no fixtures", static_cast<int>(id()), start);
            REPORT_ERROR();
            return;
        }
        ++groups_made;
    }
}

// Scans once in database order and stops at most entries in total. Only amateur clubs have a limit
// of their own, so with 72 and 34 a surplus of professional clubs can use up the places of
// amateurs later in the database.
std::vector<std::pair<std::int32_t, std::uint8_t>> FRENCH_AMATEUR_GROUPS::level_entries(
    std::size_t most, bool (*professional)(std::int32_t), bool (*amateur)(const CLUB&), int amateurs)
{
    DATABASE_TABLES& tables = database_tables();
    // A negative holding division means there is nowhere to take amateurs from, and only
    // professional clubs are then collected.
    const std::int32_t holding = holding_division();
    std::vector<std::pair<std::int32_t, std::uint8_t>> entries;
    int taken = 0;
    const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < clubs && entries.size() < most; ++c) {
        const CLUB* club = tables.clubs.get(c);
        if (!club) continue;
        const std::int32_t division = club->division;
        if (division != no_link && professional(division)) {
            entries.push_back({std::int32_t{club->id}, 1});
        } else if (holding >= 0 && division == holding && amateur(*club) && taken < amateurs) {
            entries.push_back({std::int32_t{club->id}, 0});
            ++taken;
        }
    }
    return entries;
}

bool FRENCH_AMATEUR_GROUPS::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    notation_schedule(schedule, calendar_defaults_, calendar_, 0, season_year);
    return true;
}

FRA_CFA::FRA_CFA(std::int16_t season) : FRENCH_AMATEUR_GROUPS(season, FRENCH_CFA, fra_cfa_league_defaults, fra_cfa_league_calendar)
{
    // The lambdas capture nothing, which lets them convert to the plain function pointers
    // level_entries takes.
    const auto professional = [](std::int32_t division) {
        return division == FRENCH_FIRST_DIVISION || division == FRENCH_SECOND_DIVISION;
    };
    // The amateur clubs marked for the level.
    const auto marked = [](const CLUB& club) { return FRENCH_CFA >= 0 && club.other_division == FRENCH_CFA; };
    // The limit of 72 is exactly four groups of 18. With 34 amateurs, 38 professional clubs are
    // needed to fill them all.
    make_groups(level_entries(72, professional, marked, 34), {0, 18, 36, 54});
}
