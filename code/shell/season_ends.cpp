/*
 * Runs the competitions' daily update and the change of season, which is spread over two days for
 * each calendar. On the day before the change the club, player, finance and staff records are
 * closed. On the day itself the calendar's years move on and each completed competition starts its
 * new season, after the clubs of a finished league have had their attendance figures adjusted from
 * their finishes. The work is counted beforehand so that the progress bar matches the steps taken.
 * The module's state holds the bar's switch and the day simulated statistics were last rebuilt.
 */
#include "code/shell/season_ends.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/random.h"
#include "code/comp/comp.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/finance/finance.h"
#include "code/services/competitions.h"
#include "code/services/season_ends.h"
#include "code/services/service_slot.h"
#include "code/shell/game_objects.h"

namespace {

struct SEASON_END_STATE {
    bool progress_enabled = false;
    bool simulated_stats_built = false;
    DATE last_simulated_stats_date;
};
SEASON_END_STATE season_state;

constexpr int club_league_kind = 2;

// Counts the steps done against a maximum set beforehand. The bar only ends full if
// process_season_ends calls step as often as season_end_work_count has counted.
struct PROGRESS {
    bool shown = false;
    int value = 0;
    int maximum = 0;
    void step()
    {
        ++value;
        show();
    }
    void show() const
    {
        if (!shown || !graphics_ready()) return;
        char text[64];
        format_message(text, "Updating game data");
        screen_manager().show_progress(text, value, maximum, -1);  // every player slot
    }
};

COMP* comp_at(std::int32_t id)
{
    // Null for a negative id, an id past the end or an empty place, so callers can follow parent
    // and next links without checking them first.
    std::vector<COMP*>& comps = comp_objects();
    return id >= 0 && static_cast<std::size_t>(id) < comps.size() ? comps[static_cast<std::size_t>(id)] : nullptr;
}

// Scales the attendance sums by nation: 0.1, 0.25 or 0.5 for the nations listed, 1.0 for the rest
// and for a league without a nation (-1).
double nation_factor(std::int32_t nation)
{
    if (nation < 0) return 1.0;
    for (std::int32_t n : {WALES, REPUBLIC_OF_IRELAND, NORTHERN_IRELAND, AUSTRALIA})
        if (n >= 0 && n == nation) return 0.1;
    for (std::int32_t n : {DENMARK, FINLAND, NORWAY, SWEDEN, UNITED_STATES})
        if (n >= 0 && n == nation) return 0.25;
    if (SCOTLAND >= 0 && nation == SCOTLAND) return 0.5;
    return 1.0;
}

int trunc_int(double value) { return static_cast<int>(std::trunc(value)); }

// The lowest figure for a level: 250 x level x h below level 5, else 750 x (level - 4) x h + 1,000.
int level_minimum(int level, double h)
{
    // With h at 1, level 4 gives 1,000 and level 5 gives 750 + 1,000 = 1,750.
    if (level < 5) return trunc_int(250.0 * level * h);
    return trunc_int(750.0 * (level - 4) * h + 1000.0);
}

struct FIGURES {
    std::int32_t figure;
    std::int32_t floor;
    std::int32_t ceiling;
};

void raise_to_minimum(FIGURES& f, int level, double h)
{
    const int minimum = level_minimum(level, h);
    if (f.figure < minimum) f.figure = minimum;
    // The ceiling rises with the figure; otherwise final_clamp would pull the figure back below
    // the minimum just given.
    if (f.figure > f.ceiling) f.ceiling = f.figure;
}

void cap(FIGURES& f, int limit)
{
    if (f.figure > limit) f.figure = limit;
    // The floor has to come down too, or final_clamp would lift the figure above the limit again.
    if (f.floor > limit) f.floor = limit;
}

void final_clamp(FIGURES& f)
{
    // The 500 is applied before the club's own bounds, so the ceiling has the last word: a figure
    // of 300 with bounds 200 and 400 becomes 500 and then 400.
    if (f.figure < 500) f.figure = 500;
    if (f.figure < f.floor) f.figure = f.floor;
    else if (f.figure > f.ceiling) f.figure = f.ceiling;
}

int league_level(std::int32_t comp)
{
    LEAGUE_PLACES places;
    service<LEAGUE_TABLE_SERVICES>().get_league_places(comp, places);
    return places.level;
}

// The season's blend of the figure with the average home attendance.
void blend_with_attendance(FIGURES& f, const LEAGUE_FINISH& finish, double h)
{
    if (finish.home_matches == 0) return;
    // One part real average to four parts figure: an average of 10,000 and a figure of 5,000 give
    // (10,000 + 20,000) x 0.2 = 6,000 at h = 1. A club without home matches is skipped above,
    // which avoids dividing by zero.
    f.figure = trunc_int((static_cast<double>(finish.home_attendance) / finish.home_matches + 4.0 * f.figure) * h * 0.2);
}

void adjust_club(const COMP& league, const LEAGUE_PLACES& places, const LEAGUE_FINISH& finish, CLUB& club, double h)
{
    const LEAGUE_SERVICES& leagues = service<LEAGUE_SERVICES>();
    const std::int32_t id = league.id();
    const int L = places.level;
    const int p = finish.position;
    const int o = finish.outcome;
    // Position against outcome: x is 1 when the two are equal and grows as the outcome is better
    // than the position. Position 3 with outcome 1 gives 3.
    const int x = static_cast<std::int16_t>(p - o + 1);
    const bool b = club.owns_stadium != 0;
    const int r = club.reputation;
    FIGURES f{club.average_attendance, club.lowest_attendance, club.highest_attendance};
    const bool promotes = leagues.has_promotion_places(id);

    // The branches are tried in order and only one applies. Winning a league without promotion
    // places at level 8 from position 1 adds (8 + 1) x 200 = 1,800 for a club owning its stadium,
    // or 900 otherwise, at h = 1.
    if (o == 1 && !promotes) {
        f.figure += trunc_int((L + std::max(x, 0)) * (b ? 200 : 100) * h);
    } else if (!promotes && o < 3) {
        f.figure += trunc_int((L + std::max(x, 0)) * (b ? 125 : 65) * h);
    } else if (promotes && o <= places.promotion) {
        if (comp_at(league.parent_id)) {
            const int above = league_level(league.parent_id);
            const int d = std::max(above - L, 1);
            // Reputation 5,000 and a rise of two levels give 1,000 at h = 1. The lower bounds of 1
            // level and 100 spectators keep promotion a gain even where the levels are equal. A
            // league without a parent changes nothing.
            const int u = std::max(trunc_int(r * d * h * 0.1), 100);
            f.figure += b ? u + random_number(u) : u;
            raise_to_minimum(f, above, h);
        }
    } else if (places.play_off != 0 && o <= places.play_off) {
        if (p - o > 0) {
            // At level 5, two places gained and h = 1 the step is 10: a stadium owner gets 750
            // plus a random part drawn from 750, another club 100 plus one drawn from 250.
            const double step = static_cast<double>(L) * (p - o) * h;
            f.figure += b ? random_number(trunc_int(step * 75)) + trunc_int(step * 75)
                          : random_number(trunc_int(step * 25)) + trunc_int(step * 10);
        } else {
            f.figure += random_number(trunc_int(L * (b ? 50 : 25) * h));
        }
        blend_with_attendance(f, finish, h);
    } else if (leagues.has_relegation_places(id) && o > league.team_count - places.relegation) {
        const COMP* below = comp_at(league.next_id);
        if (below) {
            const int lower = league_level(league.next_id);
            // Kept at -1 or lower, so relegation counts as a drop even between leagues of equal
            // level. Reputation 3,000 then gives w = -600 at h = 1, and a drop into the last
            // league of the chain more than doubles it.
            const int d = std::min(lower - L, -1);
            int w = std::min(trunc_int(r * d * h * 0.2), -100);
            if (!comp_at(below->next_id)) w = 2 * w - 250 - random_number(750);
            f.figure += w + random_number(w);
            cap(f, lower > 7 ? trunc_int(lower * 3000 * h) : trunc_int(lower * 2000 * h));
        }
    } else {
        if (x <= 0 && r <= 500 * L) f.figure += random_number(trunc_int(L * x * 5 * h));
        else f.figure += random_number(trunc_int(L * x * (b ? 10 : 5) * h));
        // The same blend of one part to four as in blend_with_attendance, but without the factor
        // h.
        if (finish.home_matches != 0)
            f.figure = trunc_int((static_cast<double>(finish.home_attendance) / finish.home_matches + 4.0 * f.figure) * 0.2);
        raise_to_minimum(f, L, h);
        // The limit jumps with the level: 14,000 at level 7, 24,000 at level 8 and 65,000 at level
        // 13.
        cap(f, L > 12 ? L * 5000 : L >= 8 ? L * 3000 : L * 2000);
    }
    final_clamp(f);
    club.average_attendance = f.figure;
    club.lowest_attendance = f.floor;
    club.highest_attendance = f.ceiling;
}

bool is_club_league(const COMP& comp) { return comp.kind == club_league_kind && comp.record; }

}  // namespace

void set_season_progress_enabled(bool enabled) { season_state.progress_enabled = enabled; }

// A calendar counts 4 on the eve of its change and 2 on the day, so two calendars on their eve (8)
// show no bar and three (12) do.
bool shows_season_progress(int work_count) { return work_count >= 10 && season_state.progress_enabled; }

void reset_season_ends() { season_state = SEASON_END_STATE{}; }

void forget_game_season_ends()
{
    // Clears only what belongs to one game; the progress switch is kept, unlike in
    // reset_season_ends.
    season_state.simulated_stats_built = false;
    season_state.last_simulated_stats_date = DATE{};
}

void process_comps_daily(int flag)
{
    // By index: a competition that enters an object during its call does not upset the walk.
    const DATE today = game_state().today;
    std::vector<COMP*>& comps = comp_objects();
    // The size is read again on every pass, so a competition added at the end during the walk gets
    // its update the same day.
    for (std::size_t id = 0; id < comps.size(); ++id)
        if (COMP* comp = comps[id]) comp->daily_update(today, flag);
    if (flag && fixture_manager) fixture_manager->daily_update();
}

int season_end_work_count(const DATE& today)
{
    const std::int16_t tomorrow = today.add_days(1).day;
    int work = 0;
    for (int i = 0; i < key_nation_total; ++i) {
        const std::int16_t change = get_key_nation(i).season_change_day;
        // These weights equal the number of step calls process_season_ends makes for such a
        // calendar; a step added there must be added here.
        if (change == today.day) work += 2;
        else if (change == tomorrow) work += 4;
    }
    return work;
}

void update_club_season_figures(const COMP& league)
{
    const std::int32_t nation = league.record ? league.record->nation : -1;
    const double h = nation_factor(nation);
    LEAGUE_PLACES places;
    const LEAGUE_TABLE_SERVICES& tables = service<LEAGUE_TABLE_SERVICES>();
    tables.get_league_places(league.id(), places);
    std::vector<LEAGUE_FINISH> finishes;
    tables.get_top_teams(league.id(), 1000, finishes);
    if (finishes.size() > 1000) finishes.resize(1000);
    DATABASE_TABLES& db = database_tables();
    for (const LEAGUE_FINISH& finish : finishes)
        if (CLUB* club = db.clubs.get(finish.club)) adjust_club(league, places, finish, *club, h);
}

void process_season_ends()
{
    const DATE today = game_state().today;
    const std::int16_t tomorrow = today.add_days(1).day;
    PROGRESS progress;
    // Counted before the loop, because rebuilding a calendar's dates below may move the change day
    // being counted.
    progress.maximum = season_end_work_count(today);
    progress.shown = shows_season_progress(progress.maximum);
    progress.show();
    const SEASON_CLOSE_SERVICES& closes = service<SEASON_CLOSE_SERVICES>();
    DATABASE_TABLES& db = database_tables();

    for (int i = 0; i < key_nation_total; ++i) {
        KEY_NATION& calendar = get_key_nation(i);
        if (calendar.season_change_day == today.day) {
            // A calendar whose start rule already stands in the current year is left alone, so its
            // years do not move on twice. Both rules move by the same step before the dates are
            // rebuilt from them.
            if (calendar.is_active() && calendar.start_rule.year != static_cast<std::int16_t>(today.year)) {
                calendar.start_rule.year = static_cast<std::int16_t>(calendar.start_rule.year + calendar.year_step);
                calendar.end_rule.year = static_cast<std::int16_t>(calendar.end_rule.year + calendar.year_step);
                calendar.rebuild_season_dates();
            }
            if (i == 3)
                for (STAFF& person : db.staff.counted()) person.european_squad_status = 0;
            progress.step();
            for (std::unique_ptr<COMP>& owned : calendar.comps) {
                COMP* comp = owned.get();
                // A competition whose chain is unfinished, or that defers its new season, is
                // passed over and keeps its present season.
                if (!comp || !comp->chain_completed() || comp->defer_new_season() != 0) continue;
                if (is_club_league(*comp)) {
                    update_club_season_figures(*comp);
                    // The figures of the leagues below are updated from the top of the chain,
                    // following next_id. The guard stops after 64 leagues, so links that form a
                    // ring cannot hang the game.
                    int guard = 0;
                    for (COMP* below = comp_at(comp->next_id); below && guard < 64; below = comp_at(below->next_id), ++guard)
                        update_club_season_figures(*below);
                }
                // Comes after the figures above, which are worked out from the finished season's
                // table.
                comp->start_new_season();
                closes.reset_discipline_season(comp->id());
                // Several competitions can start on one day; the flag and date make the first one
                // rebuild the statistics and the others skip it.
                if (!season_state.simulated_stats_built || !(season_state.last_simulated_stats_date == today)) {
                    closes.rebuild_simulated_stats();
                    season_state.simulated_stats_built = true;
                    season_state.last_simulated_stats_date = today;
                }
            }
            progress.step();
        } else if (calendar.season_change_day == tomorrow) {
            closes.close_club_records(calendar);
            progress.step();
            closes.roll_over_player_stats(i);
            progress.step();
            // The step below is taken even without a finance object, so the bar still reaches its
            // maximum.
            if (FINANCE* finance = get_finance()) finance->season_end(&calendar);
            progress.step();
            closes.close_staff_records(calendar);
            progress.step();
        }
    }
}
