// The shared steps of the national leagues from Germany to Northern Ireland.
#include "code/comp/leagues/league_family.h"

#include "code/comp/leagues/league_tools.h"
#include "code/comp/leagues/table_league.h"

#include <algorithm>
#include <iterator>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/cup_stage.h"
#include "code/comp/fix_man.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/league_playoff.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

// Gives the national leagues their common tools: spreading match days that share a date, finding a
// division's clubs, swapping clubs with a level that is not played, and steering a league through
// its stages. A TABLE_LEAGUE takes its calendar and clubs first, plans its stage slots, and then
// opens stages one by one, with last_stage as the latest opened and stage_count as the limit.
// Stages are either knockouts with their own fixtures or results tables fed from the parent's
// matches. Most failures are reported and the season carries on with what it has.
int separate_match_days(std::span<LEAGUE_MATCH_DAY> days, std::int16_t season_year)
{
    int moved = 0;
    for (std::size_t r = 1; r < days.size(); ++r) {
        const DATE date = match_day_date(days[r], season_year);
        bool shared = false;
        // Only rows above are compared, so of two rows on one date the upper stays and the lower
        // moves. Dates are read afresh each time, so earlier moves count.
        for (std::size_t e = 0; e < r && !shared; ++e) shared = match_day_date(days[e], season_year) == date;
        if (!shared) continue;
        const DATE previous = match_day_date(days[r - 1], season_year);
        const bool has_next = r + 1 < days.size();
        const DATE next = has_next ? match_day_date(days[r + 1], season_year) : date;
        bool placed = false;
        // A free day that keeps the rows in date order; failing that (a weekday move has already put this row
        // before the one above it) any free day near it.
        for (int pass = 0; pass < 2 && !placed; ++pass)
            for (int step = 1; step <= 3 && !placed; ++step) {
                for (const int offset : {step, -step}) {
                    const DATE candidate = date.add_days(static_cast<std::int16_t>(offset));
                    // The first pass wants a day strictly between the neighbours. With rows on the
                    // 5th, 5th and 9th, the second row tries the 6th, which lies between 5 and 9
                    // and is taken. The second pass drops this condition.
                    if (pass == 0 && (!(previous < candidate) || (has_next && !(candidate < next)))) continue;
                    bool taken = false;
                    for (std::size_t o = 0; o < days.size() && !taken; ++o)
                        taken = o != r && match_day_date(days[o], season_year) == candidate;
                    if (taken) continue;
                    days[r].day = candidate.day;
                    // Worked out again because a step can cross the new year: 31 December moved
                    // one day on belongs to the next year.
                    days[r].year_offset = static_cast<std::int16_t>(candidate.year - season_year);
                    days[r].part_of_day = 2;
                    placed = true;
                    ++moved;
                    break;
                }
            }
        // The row keeps its shared date and is not counted in the result.
        if (!placed) {
            debug_text("separate_match_days: row %d of season %d shares its day and has no free day near it",
                       static_cast<int>(r), static_cast<int>(season_year));
            REPORT_ERROR();
        }
    }
    return moved;
}

std::vector<CLUB*> division_clubs(std::int32_t division, int limit, const std::function<bool(const CLUB&)>& filter)
{
    std::vector<CLUB*> found;
    // Clubs without a division may carry a negative value; without this check they would be
    // returned as if they formed one.
    if (division < 0) return found;
    for (CLUB& club : database_tables().clubs) {
        // A negative limit means no limit. Only accepted clubs count towards it, so national teams
        // and filtered clubs use up no places.
        if (limit >= 0 && static_cast<int>(found.size()) >= limit) break;
        if (club.division != division || is_national_team(&club)) continue;
        if (filter && !filter(club)) continue;
        found.push_back(&club);
    }
    return found;
}

bool is_reserve_side(CLUB& club)
{
    int is_parent = 0;
    const CLUB* partner = get_affiliated_club(&club, &is_parent, 0);
    // Having an affiliated club is not enough, since the parent has one too; the reserve side is
    // the partner that is not the parent.
    return partner && !is_parent;
}

// Brings candidates up and sends relegated clubs down to a level without a table. With 3
// relegated, wanted -1 and 2 candidates, 2 come up; an extra_down of 1 then lets all 3 go down.
// The result counts the clubs that came up, not those that went down.
int refill_from_unplayed_level(std::span<LEAGUE* const> tables, const CLUB_COMP* upper, const CLUB_COMP* lower,
                               std::vector<CLUB*> candidates, int wanted, const std::function<void(CLUB&)>& on_down,
                               int extra_down)
{
    int relegated = 0;
    LEAGUE* mover = nullptr;
    for (LEAGUE* league : tables) {
        if (!league) continue;
        if (!mover) mover = league;
        for (const LEAGUE_TABLE_ROW& row : league->table.rows) relegated += row.fate == fate_relegated ? 1 : 0;
    }
    // A negative or too large request becomes the number of relegated clubs, so no more come up
    // than there are relegated rows.
    if (wanted < 0 || wanted > relegated) wanted = relegated;
    const int moving = std::min<int>(wanted, static_cast<int>(candidates.size()));
    if (!mover) return 0;
    if (moving > 0) {
        shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(candidates.size()),
                            static_cast<std::int16_t>(moving));
        for (int i = 0; i < moving; ++i) mover->move_club_to_league(candidates[static_cast<std::size_t>(i)], upper, 1);
    }
    int down = 0;
    // extra_down applies only if somebody came up; with no candidates nobody goes down either.
    const int going = moving + (moving > 0 ? extra_down : 0);
    for (LEAGUE* league : tables) {
        if (!league) continue;
        for (LEAGUE_TABLE_ROW& row : league->table.rows) {
            // Earlier tables give up their relegated clubs first when fewer go down than are
            // marked.
            if (down >= going) break;
            if (row.fate != fate_relegated) continue;
            CLUB* club = database_tables().clubs.get(row.team);
            LEAGUE::move_club_to_other_level(club, lower);
            if (club && on_down) on_down(*club);
            ++down;
        }
    }
    return moving;
}

LEAGUE* played_league(std::int32_t comp_id)
{
    if (comp_id < 0 || comp_id >= comp_object_count()) return nullptr;
    COMP* comp = get_comp_object(comp_id);
    // The kind is checked before the cast because the object may be a cup; the caller then gets
    // null.
    return comp && comp->kind == comp_kind_league ? static_cast<LEAGUE*>(comp) : nullptr;
}

void TABLE_LEAGUE::set_common_rules()
{
    set_round_robin_points(*this);
    options = 2;
    substitutions = 3;
}

void TABLE_LEAGUE::plan_stages(int count)
{
    stage_count = count;
    // Grows the list but never shrinks it, so stages already made keep their slots.
    if (stages.size() < static_cast<std::size_t>(count)) stages.resize(static_cast<std::size_t>(count));
}

bool TABLE_LEAGUE::stage_left_to_open() const
{
    // With three stages planned, last_stage 1 passes (1 < 2) and last_stage 2 is refused.
    if (last_stage < stage_count - 1) return true;
    debug_text("%s: no stage left to open", row().stem);
    REPORT_ERROR();
    return false;
}

void TABLE_LEAGUE::answer_tie_question(bool level)
{
    if (!level) {
        close_tie_question();
        return;
    }
    stage_count = 1;
    // Cleared before resizing so that no earlier stage survives in slot 0, where the decider goes.
    stages.clear();
    stages.resize(1);
    next_stage();
}

void TABLE_LEAGUE::close_tie_question()
{
    completed = 0;
    tie_playoff_pending = 0;
    settle_positions();
}

// Returns -1 on every path; its work is the placing of the winner. Several deciders may be open,
// and only the last to finish closes the question.
int TABLE_LEAGUE::record_decider_winner(const CLUB* team, int fate, int stage, const FIXTURE* fixture)
{
    if (stage != 0 || fate != entrant_winner || !team) return -1;
    if (!place_decider_winner(*this, team->id, fixture)) return -1;
    if (!deciders_open(*this)) {
        close_tie_question();
        // Set after close_tie_question, which resets it to 0.
        completed = 1;
        pay_merit_money();  // held back while the deciders were open
    }
    return -1;
}

bool TABLE_LEAGUE::upper_division_settled(std::int32_t upper_id, LEAGUE*& upper)
{
    upper = nullptr;
    if (!stage_left_to_open()) return false;
    upper = played_league(upper_id);
    // Here `upper` is already set although the answer is false, so callers must go by the return
    // value and not the pointer.
    if (upper && !upper->is_completed(0, 1)) return false;  // asked again another day
    // Settled before the caller reads places from the upper table. A null `upper` with a true
    // answer means no league is played above.
    if (upper) upper->settle_positions();
    return true;
}

void TABLE_LEAGUE::close_without_upper_playoff(LEAGUE* upper, const char* name)
{
    debug_text("%s: no play-off this season; the tables stand", name);
    REPORT_ERROR();
    // With these values stage_left_to_open refuses (-1 < -1 is false), so no play-off can start
    // later.
    stage_count = 0;
    last_stage = -1;
    for (LEAGUE* league : {static_cast<LEAGUE*>(this), upper})
        if (league)
            for (LEAGUE_TABLE_ROW& row : league->table.rows)
                if (row.fate == fate_play_off || row.fate == fate_relegation_play_off) row.fate = fate_safe;
}

void TABLE_LEAGUE::start_knockout_stage(int index, std::span<const std::int32_t> clubs,
                                        std::span<const CUP_ROUND> rounds, std::int16_t round_code,
                                        const std::int8_t* seeds, int own_tree)
{
    auto stage = std::make_unique<CUP_STAGE>(*this, clubs, record, rounds, season_year, static_cast<std::int8_t>(index),
                                             comp_scope_domestic, round_code, std::uint8_t{20}, own_tree, 0, 0, seeds);
    // Kept because `stage` is empty once it has been moved into the slot. The slot must already
    // exist, as plan_stages provides.
    CUP_STAGE* raw = stage.get();
    stages[static_cast<std::size_t>(index)] = std::move(stage);
    last_stage = index;
    // Comes last, so the stage is in its slot and counted in last_stage when its first round is
    // scheduled.
    raw->schedule_round(0);
}

void TABLE_LEAGUE::schedule_knockout_stage(int index, std::span<const std::int32_t> clubs,
                                           std::int16_t round_code, const std::int8_t* seeds)
{
    COMP_SCHEDULE schedule;
    create_schedule(index, schedule);
    // A negative round_code means the one that create_schedule supplied.
    start_knockout_stage(index, clubs, schedule.rounds, round_code < 0 ? schedule.round_code : round_code, seeds);
}

int TABLE_LEAGUE::take_calendar()
{
    COMP_SCHEDULE schedule;
    // On failure the league's old match days stay as they were, and 0 tells the caller that the
    // step failed.
    if (!create_schedule(-1, schedule) || schedule.match_days.empty()) return 0;
    match_days = std::move(schedule.match_days);
    match_day_count = static_cast<std::int16_t>(match_days.size());
    round_code = schedule.round_code;
    return 1;
}

int TABLE_LEAGUE::take_clubs(std::span<const std::int32_t> clubs, int wanted, std::int32_t prize_per_place,
                              std::int32_t tv_money)
{
    // Noted before the early return, because is_completed relies on it for a division that could
    // not be filled.
    short_of_clubs = static_cast<int>(clubs.size()) < wanted;
    if (clubs.size() < 2) {
        // The caller reports the failed step; the division plays nobody this season.
        free_table();
        team_count = 0;
        return 0;
    }
    if (short_of_clubs) {
        debug_text("competition %d: %d clubs for %d places; it plays with those", static_cast<int>(id()),
                   static_cast<int>(clubs.size()), wanted);
        REPORT_ERROR();
    }
    make_table(clubs);
    if (prize_per_place > 0) pay_season_money(prize_per_place, tv_money);
    else if (tv_money > 0) pay_tv_money(tv_money, nullptr);
    return 1;
}

int TABLE_LEAGUE::fill_table(int wanted, std::int32_t prize_per_place, std::int32_t tv_money)
{
    std::vector<std::int32_t> ids;
    // The limit merely leaves surplus clubs out of the table; their division is not changed.
    for (const CLUB* club : division_clubs(id(), wanted)) ids.push_back(+club->id);
    return take_clubs(ids, wanted, prize_per_place, tv_money);
}

bool TABLE_LEAGUE::is_completed(int include_stages, int process)
{
    // A division with too few clubs plays nothing and could never finish its matches, so it counts
    // as complete and does not hold up a league waiting for it.
    if (table.empty() && short_of_clubs && running) return true;
    return LEAGUE::is_completed(include_stages, process);
}

LEAGUE_STAGE_SETTINGS results_stage_settings(const LEAGUE& parent, int index, std::int16_t round_code,
                                             std::int16_t league_flags, std::int16_t games_per_team)
{
    LEAGUE_STAGE_SETTINGS s =
        parent_stage_settings(parent, static_cast<int>(parent.table.size()), 1, index, round_code);
    // Written over the settings derived from the parent, so the parent's importance is not carried
    // into the stage.
    s.importance = 0;
    s.league_flags = league_flags;
    s.games_per_team = games_per_team;
    return s;
}

std::unique_ptr<COMP> make_results_stage(const LEAGUE& parent, const LEAGUE_STAGE_SETTINGS& settings)
{
    std::vector<std::int32_t> clubs;
    for (const LEAGUE_TABLE_ROW& row : parent.table.rows) clubs.push_back(+row.team);
    // The empty span means the stage has no match days of its own; its results arrive through
    // pass_result_to_stage.
    return std::make_unique<LEAGUE_STAGE>(parent, settings, clubs, std::span<const LEAGUE_MATCH_DAY>());
}

void pass_result_to_stage(LEAGUE& parent, COMP& stage, FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats, int index)
{
    COMP_STATS* kept = parent.stats;
    // The parent has already processed the match, so its statistics are detached to keep the stage
    // from adding to them again.
    parent.stats = nullptr;
    fixture.stage_index = static_cast<std::int8_t>(index);
    stage.process_fixture(fixture, match_stats);
    // Put back to -1 and not to a remembered value, so the fixture must come in as a plain league
    // match.
    fixture.stage_index = -1;
    parent.stats = kept;
}

double club_latitude(const CLUB& club, bool& located)
{
    const STADIUM* ground = database_tables().stadiums.get(club.stadium);
    const CITY* city = ground ? database_tables().cities.get(ground->city) : nullptr;
    // Tells a missing stadium or city apart from a real position of 0.0.
    located = city != nullptr;
    return city ? city->position_y : 0.0;
}
