/*
 * Builds, saves and loads the stages of a competition, and makes small tables out of fixtures
 * already played. A group stage takes its settings, teams and calendar in its constructor and then
 * creates its fixtures, or gets a single day when there is no calendar. In a saved game each stage
 * is a kind byte followed by its sizes and its record, because the loader must make an object of
 * the right size before it can fill it. The same describe functions serve reading and writing, so
 * the order of their calls is the file format. A loaded stage replaces the old one only after it
 * has been read completely, while a sub-league is filled from a fixture search or a given list and
 * then sorted.
 */
#include "code/comp/league_stage.h"

#include <algorithm>
#include <memory>

#include "base/blob_list.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "code/comp/fix_man.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup.h"
#include "code/comp/cup_stage.h"
#include "code/database/game_state.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

namespace {

// One match day dated today, its slots unset.
LEAGUE_MATCH_DAY day_of_today(std::int16_t season_year)
{
    const DATE today = game_state().today;
    LEAGUE_MATCH_DAY day{};
    day.day = today.day;
    // Years are stored relative to the season, so season_year must be set first: a date in 2005
    // with a season_year of 2004 gives 1.
    day.year_offset = static_cast<std::int16_t>(today.year - season_year);
    day.part_of_day = 0;
    for (MATCH_DAY_SLOT& slot : day.slots) slot = MATCH_DAY_SLOT{0, -1, -1, slot_kind_end};
    return day;
}

}  // namespace

LEAGUE_STAGE::LEAGUE_STAGE(const COMP& parent, const LEAGUE_STAGE_SETTINGS& s, std::span<const std::int32_t> teams,
                           std::span<const LEAGUE_MATCH_DAY> calendar)
{
    team_count = s.team_count;
    round_count = s.meetings;
    // The stage points at the shared competition record and does not copy it.
    record = const_cast<CLUB_COMP*>(s.record);
    match_day_count = static_cast<std::int16_t>(calendar.size());
    win_points = s.win_points;
    draw_points = s.draw_points;
    fixture_kind = s.fixture_kind;
    std::copy(s.tie_breaks, s.tie_breaks + 4, tie_breaks);
    // The counts array runs from the top of the table to the bottom: promoted, play-off,
    // relegation play-off, relegated.
    promoted_count = s.counts[0];
    playoff_count = s.counts[1];
    relegation_playoff_count = s.counts[2];
    relegated_count = s.counts[3];
    season_year = s.season_year;
    stage_index = s.stage_index;
    round_code = s.round_code;
    importance = s.importance;
    scope = s.scope;
    points_rules = s.points_rules;
    league_flags = s.league_flags;
    games_per_team = s.games_per_team;
    prize_fund = s.prize_fund;
    merit_mode = s.merit_mode;
    parent_id = -1;
    next_id = -1;
    stage_count = -1;
    last_stage = -1;
    kind = comp_kind_league;
    substitutes = parent.substitutes;
    substitutions = parent.substitutions;
    match_days.assign(calendar.begin(), calendar.end());
    // The table has team_count rows however many teams were passed. With a team_count of 4 and
    // three teams, the last row gets team -1; surplus teams are ignored.
    table.rows.resize(static_cast<std::size_t>(std::max<int>(team_count, 0)));
    for (int i = 0; i < team_count; ++i)
        init_table_row(i, static_cast<std::size_t>(i) < teams.size() ? teams[static_cast<std::size_t>(i)] : -1, 0);
    if (!calendar.empty()) {
        if (create_fixtures()) sort_table();
        else REPORT_ERROR();
    } else {
        // A stage without a calendar still holds one day, because save_stage refuses an empty
        // match_days. The count is set to match, as loading compares it with the size in the head.
        match_days.assign(1, day_of_today(season_year));
        match_day_count = 1;
        sort_table();
    }
}

// Sizes the table and calendar before the record is read into them. A negative n gives an empty
// table, and an m of 0 or less still leaves one day.
std::unique_ptr<LEAGUE_STAGE> LEAGUE_STAGE::make_for_load(int n, int m)
{
    std::unique_ptr<LEAGUE_STAGE> stage(new LEAGUE_STAGE());
    stage->table.rows.resize(static_cast<std::size_t>(std::max(n, 0)));
    if (m > 0) stage->match_days.resize(static_cast<std::size_t>(m));
    else stage->match_days.assign(1, day_of_today(stage->season_year));
    return stage;
}

namespace {

// A group stage: its sizes, then its record. One that cannot save writes a complete empty record, so the
// file stays readable.
void describe_group_stage(STATE_STREAM& s, LEAGUE_STAGE* stage, std::unique_ptr<COMP>& read)
{
    std::int16_t teams = 0;
    std::int16_t days = 0;
    std::vector<std::uint8_t> record;
    if (s.writing()) {
        if (stage->save_stage(record)) {
            teams = stage->team_count;
            days = stage->match_day_count;
        } else {
            record.clear();
            LEAGUE_STAGE::save_empty_stage(record);
        }
    }
    // The ranges are checked before make_for_load uses the sizes, so a damaged head cannot ask for
    // a huge table or calendar.
    s.ranged(teams, std::int16_t{0}, std::int16_t{255}, "a group stage's team count");
    s.ranged(days, std::int16_t{0}, std::int16_t{366}, "a group stage's match day count");
    if (!s.ok()) return;
    if (s.writing()) return s.raw(static_cast<const void*>(record.data()), record.size());
    std::unique_ptr<LEAGUE_STAGE> group = LEAGUE_STAGE::make_for_load(teams, days);
    group->describe_stage(s);
    if (!s.ok()) return;
    // The sizes are stored twice, in the head and inside the record, and describe_stage overwrites
    // the counts with the record's. A head of 4 teams with a record of 6 would leave team_count
    // larger than the table it was sized for, so any difference is refused.
    if (group->team_count != teams || group->match_day_count != days)
        return s.fail("a group stage's sizes that differ from its head", group->team_count);
    read = std::move(group);
}

// A knock-out stage: its sizes and the tie count of each row (none when it cannot save), then its record.
void describe_cup_stage(STATE_STREAM& s, CUP_STAGE* stage, std::unique_ptr<COMP>& read, int entrant_limit)
{
    // False when reading too, so stage, which is null then, is not touched; the zero sizes below
    // are filled in from the stream.
    const bool whole = s.writing() && stage->can_save();
    auto teams = static_cast<std::int16_t>(whole ? stage->entrants.size() : 0);
    auto rows = static_cast<std::int16_t>(whole ? stage->round_table.size() : 0);
    std::vector<std::int16_t> tie_counts;
    if (whole)
        for (const auto& row : stage->tie_table) tie_counts.push_back(static_cast<std::int16_t>(row.size()));
    s.ranged(teams, std::int16_t{0}, static_cast<std::int16_t>(entrant_limit), "a stage's entrant count");
    s.ranged(rows, std::int16_t{0}, std::int16_t{127}, "a stage's row count");
    s.records(tie_counts, static_cast<std::size_t>(std::max<int>(rows, 0)), "a stage's tie counts");
    if (!s.ok()) return;
    // The counts are checked before make_for_load builds the rows from them.
    for (const std::int16_t count : tie_counts)
        if (count < 0 || count > cup_max_ties) return s.fail("a stage's tie count", count);
    std::vector<std::uint8_t> record;
    if (s.writing()) stage->save_stage(record);
    // Null while writing, so the loader passed to part below may run only when reading.
    std::unique_ptr<CUP_STAGE> knockout = s.reading() ? CUP_STAGE::make_for_load(teams, rows, tie_counts) : nullptr;
    s.part(record, "a damaged stage record",
           [&](std::span<const std::uint8_t>& rest) { return knockout->load_stage(rest) != 0; });
    if (s.reading() && s.ok()) read = std::move(knockout);
}

}  // namespace

// Appends a record with zero teams and zero days. These must equal the zero sizes
// describe_group_stage puts in the head, or the comparison on loading would reject the file.
void LEAGUE_STAGE::save_empty_stage(std::vector<std::uint8_t>& out)
{
    LEAGUE_STAGE empty;
    empty.stage_count = -1;
    empty.last_stage = -1;
    empty.team_count = 0;
    empty.match_day_count = 0;
    empty.match_days.clear();
    STATE_STREAM s;
    empty.describe_stage(s);
    const std::vector<std::uint8_t> bytes = s.take();
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Adding, removing or moving a field here changes the layout for saving and loading alike, so
// records saved before such a change would no longer line up.
void LEAGUE_STAGE::describe_stage(STATE_STREAM& s)
{
    s.value(merit_mode);
    s.value(prize_fund);
    s.value(completed);
    s.value(games_per_team);
    s.value(importance);
    s.value(substitutes);
    s.value(substitutions);
    s.value(round_count);
    s.value(team_count);
    s.value(season_year);
    s.value(kind);
    s.value(scope);
    s.value(round_code);
    if (s.writing() && !record) {
        debug_text("LEAGUE_STAGE::save_stage: stage %d has no competition record", stage_index);
        REPORT_ERROR();
    }
    // The record is saved as its id, since a pointer means nothing in a later session; -1 stands
    // for no record. A missing record is reported above but still written this way.
    auto comp_id = static_cast<std::int32_t>(record ? record->id : -1);
    s.ranged(comp_id, -1, database_tables().comps.count - 1, "a stage's competition id");
    s.value(match_day_count);
    s.value(win_points);
    s.value(draw_points);
    s.value(fixture_kind);
    s.value(tie_breaks);
    s.value(promoted_count);
    s.value(playoff_count);
    s.value(relegation_playoff_count);
    s.value(relegated_count);
    s.value(league_flags);
    s.value(fixture_tag);
    s.value(points_rules);
    s.value(parent_id);
    s.value(next_id);
    s.value(stage_index);
    // The checks wait until the fields have been read without error, so comp_id is known to be in
    // range before it is turned back into a pointer.
    if (s.reading() && s.ok()) {
        if (kind != comp_kind_league) return s.fail("a stage's kind", kind);
        if (games_per_team < -1) return s.fail("a stage's game count", games_per_team);
        record = comp_id == -1 ? nullptr : database_tables().comps.get(comp_id);
    }
    describe_calendar_and_table(s);
}

bool LEAGUE_STAGE::save_stage(std::vector<std::uint8_t>& out) const
{
    // An empty table is accepted only for a stage with no teams. The refusal comes before out is
    // touched, so the caller can write an empty record in its place.
    if (match_days.empty() || (table.empty() && team_count > 0)) {
        debug_text("LEAGUE_STAGE::save_stage: stage %d has no calendar or no table", stage_index);
        REPORT_ERROR();
        return false;
    }
    STATE_STREAM s;
    // Writing leaves the stage as it is.
    const_cast<LEAGUE_STAGE*>(this)->describe_stage(s);
    const std::vector<std::uint8_t> bytes = s.take();
    out.insert(out.end(), bytes.begin(), bytes.end());
    return true;
}

int LEAGUE_STAGE::load_stage(std::span<const std::uint8_t>& rest)
{
    STATE_STREAM s(rest, "a stage record");
    describe_stage(s);
    if (!s.ok()) {
        debug_text("LEAGUE_STAGE::load_stage: %s", s.error().c_str());
        REPORT_ERROR();
        return 0;
    }
    // The caller's span moves past the record only on success. After a failure it stays where it
    // was, but fields read before the error have already changed the stage.
    rest = rest.subspan(s.position());
    return 1;
}

void describe_state_head(STATE_STREAM& s, COMP& comp, COMP_STATE_HEAD& head, std::int32_t version,
                         const char* extra_what)
{
    s.value(head.name);
    s.value(head.has_stats);
    // A competition without statistics announces none.
    if (head.has_stats != 0) {
        std::vector<std::uint8_t> written;
        // When has_stats is nonzero on writing, comp.stats must exist. On reading, the statistics
        // go into a new object held by the head, so comp.stats is not replaced here.
        if (s.writing()) comp.stats->save(written);
        else head.statistics = std::make_unique<COMP_STATS>(&comp);
        s.part(written, "damaged statistics", [&](std::span<const std::uint8_t>& rest) {
            // Remembers that the statistics' own load failed, which tells that case apart from an
            // error in the stream around it.
            head.statistics_reported = !head.statistics->load(rest, version);
            return !head.statistics_reported;
        });
    }
    std::vector<std::uint8_t> extra;
    // Loading the extra data changes the competition in place, so its present state is first saved
    // into the head, from where restore_state_extra can put it back.
    if (s.writing()) comp.save_extra_to_disk(extra);
    else if (s.ok()) comp.save_extra_to_disk(head.extra_before);
    s.part(extra, extra_what, [&](std::span<const std::uint8_t>& rest) {
        // Set before the load starts, so that a load failing halfway is undone as well.
        head.extra_read = true;
        return comp.load_extra_from_disk(rest) >= 0;
    });
}

void restore_state_extra(COMP& comp, COMP_STATE_HEAD& head)
{
    // Nothing to restore if the load was never started. The flag is cleared at once, so a second
    // call has no effect.
    if (!head.extra_read) return;
    head.extra_read = false;
    std::span<const std::uint8_t> before(head.extra_before);
    comp.load_extra_from_disk(before);
}

void describe_stage_blocks(STATE_STREAM& s, std::vector<std::unique_ptr<COMP>>& stages, int last_stage,
                           int entrant_limit, const LEAGUE* reporting)
{
    // last_stage is an index, not a count: 2 handles three blocks and -1 handles none. On reading,
    // stages must already have last_stage + 1 entries, because a loaded stage is assigned by index
    // without growing the vector.
    for (int i = 0; i <= last_stage && s.ok(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        COMP* stage = s.writing() && at < stages.size() ? stages[at].get() : nullptr;
        auto* group = dynamic_cast<LEAGUE_STAGE*>(stage);
        auto* knockout = dynamic_cast<CUP_STAGE*>(stage);
        // A gap is reported only if the league did not plan that stage as empty; with no reporting
        // league, gaps pass silently.
        if (s.writing() && !group && !knockout && reporting && !reporting->stage_planned_empty(i)) {
            debug_text("describe_stage_blocks: stage %d cannot be saved", i);
            REPORT_ERROR();
        }
        // A missing stage ends its block at once.
        auto kind = static_cast<std::uint8_t>(group ? comp_kind_league : knockout ? comp_kind_cup : 0);
        s.value(kind);
        if (!s.ok()) return;
        std::unique_ptr<COMP> read;
        if (kind == comp_kind_league) describe_group_stage(s, group, read);
        else if (kind == comp_kind_cup) describe_cup_stage(s, knockout, read, entrant_limit);
        if (read) stages[at] = std::move(read);
    }
}

SUB_LEAGUE::SUB_LEAGUE(std::span<const std::int32_t> clubs, std::int16_t first_round, std::int16_t last_round,
                       const DATE& from, const DATE* to, std::int32_t comp_index, std::uint8_t win,
                       std::uint8_t draw, const std::uint8_t codes[4], int search_key, BLOB_LIST* list)
{
    win_points = win;
    draw_points = draw;
    // Without codes the tie breaks keep their default values.
    if (codes) std::copy(codes, codes + 4, tie_breaks);
    stage_count = 0;
    last_stage = -1;
    stage_index = -2;
    round_count = 0;
    completed = 1;
    // Marked as paid from the start, so pay_merit_money would return at once for this table.
    merit_paid = 1;
    record = comp_index >= 0 && comp_index < database_tables().comps.count ? database_tables().comps.get(comp_index) : nullptr;
    team_count = static_cast<std::int16_t>(clubs.size());
    // The rows must exist before the fixtures are added, because a fixture counts only when both
    // its teams are found in the table. Sorting comes last, once the results are in.
    table.rows.resize(clubs.size());
    for (std::size_t i = 0; i < clubs.size(); ++i) init_table_row(static_cast<int>(i), clubs[i], 0);
    add_played_fixtures(first_round, last_round, from, to, comp_index, search_key, list);
    sort_table();
}

int SUB_LEAGUE::add_played_fixtures(std::int16_t first_round, std::int16_t last_round, const DATE& from, const DATE* to,
                                    std::int32_t comp_index, int search_key, BLOB_LIST* list)
{
    BLOB_LIST own;
    // A list passed in is used as it stands: the round, start date, competition and search key
    // apply only to the search made here. Without a fixture manager the table stays without
    // results.
    if (!list) {
        list = &own;
        if (fixture_manager) {
            int year = from.year;
            int day = from.day;
            int part = 0;
            // A first_round of -1 sets no round limit, so the last round is passed as -1 too,
            // whatever the caller gave.
            fixture_manager->search_fixtures(year, day, part, 1, comp_index, first_round, first_round == -1 ? -1 : last_round,
                                             -1, -1, 0, list, 1, search_key);
        }
    }
    for (BLOB_NODE* node = list->head; node; node = node->next) {
        // Works on a copy, so process_fixture cannot change the fixture held in the list.
        FIXTURE fixture = *static_cast<const FIXTURE*>(node->item());
        // The end date is inclusive: a match played on that very day still counts. A null end date
        // sets no limit.
        if (to && fixture_date(fixture) > *to) continue;
        if (fixture.home_goals == unplayed_goals) continue;
        // Only matches among the listed clubs count. In a table of A, B and C, A against B is
        // added while A against D is left out.
        if (find_row_index(fixture.home_id) >= 0 && find_row_index(fixture.away_id) >= 0) process_fixture(fixture, nullptr);
    }
    return 1;
}
