// Helpers of the league classes: clubs, neighbours, places, stages, rounds and the calendar notation.
#include "code/comp/leagues/league_tools.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "platform/little_endian.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup.h"
#include "code/comp/cup_stage.h"
#include "code/comp/league_stage.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_text.h"

// Gives the league classes their shared tools: calendars and knock-out rounds written in compact
// form, the opening of stages, club lists from the database and the small steps around tables,
// statistics, saved ids and news text. Calendar text goes through parse_calendar into rows and
// through write_calendar into match days, while round layouts go through make_round into a
// schedule's rounds. A league hands these out by its create_schedule: index -1 is its own
// calendar, which take_calendar moves into the league, and a stage index gives the rounds for
// open_knockout_stage. Stages sit in comp.stages, and last_stage marks the highest one that
// stage_at will return.
bool take_calendar(LEAGUE& league)
{
    COMP_SCHEDULE schedule;
    if (!league.create_schedule(-1, schedule)) return false;
    league.match_days = std::move(schedule.match_days);
    league.match_day_count = static_cast<std::int16_t>(league.match_days.size());
    league.round_code = schedule.round_code;
    return true;
}

// A slot above last_stage counts as not opened even when it exists, and a slot inside the range
// may still be empty; both give null.
COMP* stage_at(const COMP& comp, int index)
{
    if (index < 0 || index > comp.last_stage || static_cast<std::size_t>(index) >= comp.stages.size()) return nullptr;
    return comp.stages[static_cast<std::size_t>(index)].get();
}

// Destroys the present stages, so pointers taken from stage_at are dead afterwards. The planned
// slots come back empty, and with last_stage at -1 stage_at finds none until a stage is opened.
void reset_stages(COMP& comp, int planned)
{
    comp.stages.clear();
    comp.last_stage = -1;
    comp.stage_count = planned;
    comp.stages.resize(static_cast<std::size_t>(std::max(planned, 0)));
}

// A negative limit takes every match, a limit of 0 none. A negative division gives an empty list
// without a search.
std::vector<std::int32_t> clubs_in_division(std::int32_t division, int limit)
{
    std::vector<std::int32_t> out;
    if (division < 0) return out;
    DATABASE_TABLES& tables = database_tables();
    // National sides fill the last nation_club_count rows of the club table, so the search ends
    // before them: with 1000 rows and 200 national sides it covers rows 0 to 799.
    const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < clubs; ++c) {
        if (limit >= 0 && static_cast<int>(out.size()) >= limit) break;
        const CLUB* club = tables.clubs.get(c);
        if (club && club->division == division) out.push_back(std::int32_t{club->id});
    }
    return out;
}

LEAGUE* league_object(std::int32_t comp_id)
{
    if (comp_id < 0 || comp_id >= comp_object_count()) return nullptr;
    COMP* comp = get_comp_object(comp_id);
    // static_cast checks nothing at run time, so the kind must be tested first; a cup or other
    // competition gives null.
    return comp && comp->kind == comp_kind_league ? static_cast<LEAGUE*>(comp) : nullptr;
}

// Sorts clubs by the x position of the city of their ground, lowest first. Clubs with no ground or
// city go to the end in their given order: x values 5, none, -3 come out as -3, 5, none.
std::vector<std::int32_t> clubs_by_first_coordinate(std::span<const std::int32_t> clubs)
{
    struct KEYED {
        std::int32_t club;
        // Kept apart from x because 0.0 is also the filler for a club without a city.
        bool placed;
        double x;
    };
    DATABASE_TABLES& tables = database_tables();
    std::vector<KEYED> keyed;
    for (const std::int32_t c : clubs) {
        const CLUB* club = tables.clubs.get(c);
        const STADIUM* ground = club ? tables.stadiums.get(club->stadium) : nullptr;
        const CITY* city = ground ? tables.cities.get(ground->city) : nullptr;
        keyed.push_back({c, city != nullptr, city ? city->position_x : 0.0});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const KEYED& a, const KEYED& b) {
        // Two clubs without a city compare as equal, which keeps the ordering consistent and lets
        // the stable sort preserve their input order.
        if (a.placed != b.placed) return a.placed;
        return a.placed && a.x < b.x;
    });
    std::vector<std::int32_t> out;
    for (const KEYED& k : keyed) out.push_back(k.club);
    return out;
}

// The slot for the index must already exist, for instance from reset_stages, as this function does
// not enlarge league.stages. Without a schedule it returns false and changes nothing.
bool open_knockout_stage(LEAGUE& league, int index, std::span<const std::int32_t> clubs, std::uint8_t importance,
                         int seed_by_index, const std::int8_t* seeds)
{
    COMP_SCHEDULE rounds;
    if (!league.create_schedule(index, rounds)) return false;
    auto stage = std::make_unique<CUP_STAGE>(league, clubs, league.record, rounds.rounds, league.season_year,
                                             static_cast<std::int8_t>(index), league.scope, 0, importance, 0,
                                             seed_by_index, 0, seeds);
    CUP_STAGE* raw = stage.get();
    league.stages[static_cast<std::size_t>(index)] = std::move(stage);
    // Set to the index itself, even when that is lower than before; stages above it are then out
    // of stage_at's reach.
    league.last_stage = index;
    // Runs last, when the stage is already in its slot and counted by last_stage.
    raw->schedule_round(0);
    return true;
}

std::vector<std::int32_t> table_clubs(const LEAGUE& league)
{
    std::vector<std::int32_t> out;
    for (const LEAGUE_TABLE_ROW& row : league.table.rows) out.push_back(std::int32_t{row.team});
    return out;
}

// Places count from 1, so place 1 is row 0; a place outside the table gives -1.
std::int32_t club_in_place(const LEAGUE& league, int place)
{
    if (place < 1 || static_cast<std::size_t>(place) > league.table.size()) return -1;
    return league.table[static_cast<std::size_t>(place - 1)].team;
}

CUP_ROUND make_round(const ROUND_LAYOUT& layout, int index, std::int16_t season_year)
{
    // The date setters work on a table and a row number, so the round is built as row 0 of a table
    // of one. Its real position in the competition is kept only in round_key.
    CUP_ROUND rounds[1] = {};
    CUP_ROUND& r = rounds[0];
    // Layouts write months as 1 to 12 but the setters count from 0, so May goes in as 4. The match
    // date below does the same.
    set_round_draw_date(rounds, 0, layout.draw_day, layout.draw_month - 1, layout.draw_offset, layout.draw_weekday, season_year);
    set_round_match_date(rounds, 0, layout.match_day, layout.match_month - 1, layout.match_offset, layout.match_weekday,
                         layout.part_of_day, season_year, layout.venue);
    r.round_code = layout.round_code;
    r.round_key = static_cast<std::int16_t>(index);
    r.draw_flags = 0;  // nation separation
    // The layout's draw_flags end up in the rules of the first match, not in the round's field of
    // the same name, which stays 0.
    r.first_match_rules = layout.draw_flags;
    r.second_match_rules = layout.rule_word;
    r.fixture_kind = 5;
    r.team_count = layout.teams;
    r.tie_count = layout.ties;
    r.new_entrant_count = layout.new_entrants;
    r.first_new_entrant = layout.first_new_entrant;
    r.replays_allowed = 0;
    r.legs = layout.legs;
    // Replays are switched off above, so for a two-legged round this is the gap between the legs.
    r.days_to_replay = static_cast<std::uint8_t>(layout.last_byte);
    for (CUP_TV_SLOT& slot : r.tv_slots) slot = CUP_TV_SLOT{0, -1, -1, -1};
    r.appearance_money = layout.appearance;
    r.winner_prize = layout.winner_prize;
    r.loser_prize = layout.loser_prize;
    return r;
}

// Wraps the one layout in a span of length 1. The result is true in every case, so a caller can
// return it as its own answer.
bool one_round_schedule(COMP_SCHEDULE& schedule, const ROUND_LAYOUT& layout, std::int16_t round_code,
                        std::int16_t season_year)
{
    knockout_schedule(schedule, std::span<const ROUND_LAYOUT>(&layout, 1), round_code, season_year);
    return true;
}

namespace {

// A cursor over zero-terminated calendar text. Each reader moves p past what it accepted, and
// failed stays set once raised, so callers may read several items and test it afterwards.
struct NOTATION_READER {
    const char* p;
    bool failed = false;

    void skip_spaces()
    {
        while (*p == ' ') ++p;
    }
    // Accepts w only as a whole token and moves the cursor only on success. "Sa" matches in "Sa
    // pm" and "Sa]", but not in "Sat" or "Sa2".
    bool word(const char* w)
    {
        const std::size_t n = std::strlen(w);
        if (std::strncmp(p, w, n) != 0) return false;
        const char next = p[n];
        if (std::isalnum(static_cast<unsigned char>(next))) return false;
        p += n;
        return true;
    }
    int number()
    {
        // The cast is needed because isdigit is undefined for negative char values. A sign is not
        // a digit, so negative numbers fail.
        if (!std::isdigit(static_cast<unsigned char>(*p))) {
            failed = true;
            return 0;
        }
        int v = 0;
        while (std::isdigit(static_cast<unsigned char>(*p))) v = v * 10 + (*p++ - '0');
        return v;
    }
    // A weekday or ex: true when one was read.
    bool weekday(std::int8_t& out)
    {
        // The position in this list is the weekday number, Monday 0 to Sunday 6, the same as the
        // day_ constants; reordering it would shift every calendar.
        static const char* const names[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
        for (int d = 0; d < 7; ++d)
            if (word(names[d])) {
                out = static_cast<std::int8_t>(d);
                return true;
            }
        // -1 keeps the exact date, with no move to a weekday.
        if (word("ex")) {
            out = -1;
            return true;
        }
        return false;
    }
    // When no word matches, out keeps its value, so a default part of the day survives.
    bool part(std::int8_t& out)
    {
        if (word("am")) out = 0;
        else if (word("pm")) out = 1;
        else if (word("ev")) out = 2;
        else return false;
        return true;
    }
    // Reads a bracketed list in which weekday, part and coverage are required in that order and
    // "v" with a number is optional. "[Sa ev 3 v2, Su pm 1]" gives two slots: weekday 5, part 2,
    // coverage 3, value 2, then weekday 6, part 1, coverage 1.
    std::vector<NOTATION_ROW::SLOT> slot_list()
    {
        std::vector<NOTATION_ROW::SLOT> out;
        ++p;  // '['
        skip_spaces();
        // The end of the text also stops the loop, and the test for the closing bracket below then
        // reports the unclosed list as a failure.
        while (*p && *p != ']' && !failed) {
            NOTATION_ROW::SLOT s{-1, -1, -1, 0};
            if (!weekday(s.weekday)) failed = true;
            skip_spaces();
            if (!part(s.part_of_day)) failed = true;
            skip_spaces();
            s.coverage = static_cast<std::int8_t>(number());
            skip_spaces();
            if (*p == 'v') {
                ++p;
                s.value = number();
            }
            out.push_back(s);
            skip_spaces();
            if (*p == ',') ++p;
            skip_spaces();
        }
        if (*p == ']') ++p;
        else failed = true;
        return out;
    }
    // The modifiers after a date (or the defaults): what they set is written into the row.
    void modifiers(NOTATION_ROW& row)
    {
        // A comma ends the row here, but commas between slots do not, since slot_list consumes
        // them along with its brackets. Modifiers may come in any order, and a later one replaces
        // an earlier one of its kind.
        for (;;) {
            skip_spaces();
            if (!*p || *p == ',') return;
            // The list replaces the slots taken from the defaults instead of adding to them, so an
            // empty "[]" clears them for this row.
            if (*p == '[') row.slots = slot_list();
            else if (*p == '*') {
                ++p;
                row.marked = true;
            } else if (*p == 'v' && std::isdigit(static_cast<unsigned char>(p[1]))) {
                ++p;
                row.venue = number();
            } else if (!weekday(row.weekday) && !part(row.part_of_day)) failed = true;
            // An unknown word does not move the cursor, so without this return the loop would
            // never end.
            if (failed) return;
        }
    }
};

}  // namespace

// Each row starts as a copy of the defaults and changes only what it names. With defaults "Sa pm",
// the rows "15/8, 22/8 ev, 2/1+1" give 15 August on Saturday afternoon, 22 August on Saturday
// evening, and 2 January a year on, again Saturday afternoon. Null texts count as empty. Bad
// defaults give no rows; a bad row ends the parse and the rows before it are returned.
std::vector<NOTATION_ROW> parse_calendar(const char* defaults, const char* rows)
{
    NOTATION_ROW base;
    NOTATION_READER d{defaults ? defaults : ""};
    d.modifiers(base);
    std::vector<NOTATION_ROW> out;
    if (d.failed) {
        debug_text("parse_calendar: bad defaults '%s'", defaults);
        REPORT_ERROR();
        return out;
    }
    NOTATION_READER in{rows ? rows : ""};
    in.skip_spaces();
    while (*in.p) {
        NOTATION_ROW row = base;
        // The mark belongs to single rows, so a "*" in the defaults has no effect.
        row.marked = false;
        row.day_of_month = static_cast<std::int8_t>(in.number());
        if (*in.p == '/') ++in.p;
        else in.failed = true;
        row.month = static_cast<std::int8_t>(in.number());
        // The "+1" must follow the month without a space; after a space it would be read as a
        // modifier and fail.
        if (std::strncmp(in.p, "+1", 2) == 0) {
            in.p += 2;
            row.year_offset = 1;
        }
        in.modifiers(row);
        if (in.failed || row.month < 1 || row.month > 12 || row.day_of_month < 1 || row.day_of_month > 31) {
            debug_text("parse_calendar: bad row %d near '%.20s'", static_cast<int>(out.size()), in.p);
            REPORT_ERROR();
            return out;
        }
        out.push_back(std::move(row));
        if (*in.p == ',') ++in.p;
        in.skip_spaces();
    }
    return out;
}

// Row r goes to match day first + r: with first 10, the third row fills day 12. Writing stops at
// the first index outside the days, so surplus rows are dropped and a negative first writes
// nothing.
void write_calendar(std::span<LEAGUE_MATCH_DAY> days, std::span<const NOTATION_ROW> rows, std::int16_t season_year,
                    int first)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int index = first + static_cast<int>(r);
        if (index < 0 || static_cast<std::size_t>(index) >= days.size()) return;
        const NOTATION_ROW& row = rows[r];
        // Parsed months run from 1 to 12, while set_match_day counts them from 0.
        set_match_day(days, index, row.day_of_month, row.month - 1, row.year_offset, row.weekday, row.part_of_day,
                      season_year, row.venue);
        int slot = 0;
        for (const NOTATION_ROW::SLOT& s : row.slots) {
            // The list may fill all slots but the last, so the loop below writes at least one
            // empty slot on each day. Further entries of the row are ignored.
            if (slot >= match_day_slot_count - 1) break;
            set_match_day_slot(days, index, slot++, s.weekday, s.part_of_day, s.coverage, s.value);
        }
        // Emptied explicitly, so a day that is written again keeps no slots from its earlier use.
        for (; slot < match_day_slot_count; ++slot) set_match_day_slot(days, index, slot, -1, -1, -1, 0);
    }
}

void notation_schedule(COMP_SCHEDULE& schedule, const char* defaults, const char* rows, std::int16_t caption_code,
                       std::int16_t season_year)
{
    const std::vector<NOTATION_ROW> parsed = parse_calendar(defaults, rows);
    schedule.match_days_kind = true;
    schedule.round_code = caption_code;
    // Sized to the parsed rows before writing, because write_calendar never enlarges its target.
    // If the text breaks off at a bad row, the calendar holds only the days before it.
    schedule.match_days.assign(parsed.size(), LEAGUE_MATCH_DAY{});
    write_calendar(schedule.match_days, parsed, season_year);
}

// Replaces the schedule's rounds. Each layout's position in the list becomes its round key, so the
// layouts must be listed in playing order.
void knockout_schedule(COMP_SCHEDULE& schedule, std::span<const ROUND_LAYOUT> layouts, std::int16_t caption_code,
                       std::int16_t season_year)
{
    schedule.match_days_kind = false;
    schedule.round_code = caption_code;
    schedule.rounds.clear();
    for (std::size_t r = 0; r < layouts.size(); ++r)
        schedule.rounds.push_back(make_round(layouts[r], static_cast<int>(r), season_year));
}

// The first entry listed for the stage wins. If there is none, the schedule is left untouched and
// the result is false.
bool stage_knockout_schedule(COMP_SCHEDULE& schedule, std::span<const KNOCKOUT_STAGE> stages, int stage,
                             std::int16_t season_year)
{
    for (const KNOCKOUT_STAGE& listed : stages)
        if (listed.stage == stage) {
            knockout_schedule(schedule, listed.rounds, listed.caption_code, season_year);
            return true;
        }
    return false;
}

// The common base of the stage settings. It copies the parent's values as they stand now, so the
// league's points, tie-breaks and season must be set first. Place counts, importance and league
// flags are not filled here; league_stage_settings adds those.
LEAGUE_STAGE_SETTINGS parent_stage_settings(const LEAGUE& parent, int team_count, int meetings, int stage_index,
                                            std::int16_t round_code)
{
    LEAGUE_STAGE_SETTINGS s;
    s.team_count = static_cast<std::int16_t>(team_count);
    s.meetings = static_cast<std::int16_t>(meetings);
    s.record = parent.record;
    s.win_points = parent.win_points;
    s.draw_points = parent.draw_points;
    s.fixture_kind = parent.fixture_kind;
    for (int i = 0; i < 4; ++i) s.tie_breaks[i] = parent.tie_breaks[i];
    s.season_year = parent.season_year;
    s.stage_index = static_cast<std::int8_t>(stage_index);
    s.round_code = round_code;
    return s;
}

LEAGUE_STAGE_SETTINGS group_stage_settings(const LEAGUE& parent, int team_count, int meetings, int stage_index,
                                           std::int16_t round_code, std::uint8_t fixture_kind,
                                           const std::uint8_t* tie_breaks)
{
    LEAGUE_STAGE_SETTINGS s = parent_stage_settings(parent, team_count, meetings, stage_index, round_code);
    // These overrides must follow the base call, which has just copied the parent's own points and
    // fixture kind.
    s.win_points = 3;
    s.draw_points = 1;
    s.fixture_kind = fixture_kind;
    // A null pointer keeps the parent's tie-breaks; otherwise it must point to at least four
    // values.
    if (tie_breaks) std::copy(tie_breaks, tie_breaks + 4, s.tie_breaks);
    return s;
}

LEAGUE_STAGE_SETTINGS league_stage_settings(const LEAGUE& league, int team_count, int meetings, int stage_index,
                                            std::int16_t round_code)
{
    LEAGUE_STAGE_SETTINGS s = parent_stage_settings(league, team_count, meetings, stage_index, round_code);
    // The order is fixed from top to bottom of the table: promoted, promotion play-off, relegation
    // play-off, relegated.
    s.counts[0] = league.promoted_count;
    s.counts[1] = league.playoff_count;
    s.counts[2] = league.relegation_playoff_count;
    s.counts[3] = league.relegated_count;
    s.importance = league.importance;
    s.league_flags = league.league_flags;
    return s;
}

// Sorts the table's clubs by compare_clubs_by_reputation and writes spaced positions into the
// statistics: stride 1 gives 1, 2, 3 and stride 2 gives 1, 3, 5. Clubs that compare equal keep
// their table order.
void rank_table_by_reputation(COMP_STATS& stats, const LEAGUE& table, int stride)
{
    std::vector<CLUB*> clubs;
    for (const LEAGUE_TABLE_ROW& row : table.table.rows) clubs.push_back(database_tables().clubs.get(row.team));
    std::stable_sort(clubs.begin(), clubs.end(),
                     [](const CLUB* x, const CLUB* y) { return compare_clubs_by_reputation(x, y) < 0; });
    for (std::size_t i = 0; i < clubs.size(); ++i)
        if (clubs[i]) stats.set_team_position(clubs[i], static_cast<std::uint8_t>(stride * static_cast<int>(i) + 1));
}

void rank_tables_by_reputation(COMP_STATS* stats, std::initializer_list<const LEAGUE*> tables, int stride,
                               const char* name)
{
    if (!stats) {
        debug_text("%s::rank_teams: no statistics", name);
        REPORT_ERROR();
        return;
    }
    // The count starts again at 1 for each table, so the leading clubs of two tables both get
    // position 1. Null tables are skipped.
    for (const LEAGUE* table : tables)
        if (table) rank_table_by_reputation(*stats, *table, stride);
}

// Stage settings copy the points and the fixture kind from the league, so this must run before
// they are built; a later call does not reach stages already made.
void set_round_robin_points(LEAGUE& league)
{
    league.round_count = 2;
    league.win_points = 3;
    league.draw_points = 1;
    league.fixture_kind = 2;
    league.points_rules = 0;
}

// Moves the clubs of both groups into the one division and remembers each club's group in
// other_division. A second run finds no club still filed under a group, provided the division is
// not itself one of the two, so the remembered groups survive.
void file_groups_into_division(std::int32_t division, std::int32_t group_a, std::int32_t group_b)
{
    DATABASE_TABLES& tables = database_tables();
    const std::int32_t count = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < count; ++c) {
        CLUB* club = tables.clubs.get(c);
        // Clubs without a division are passed over first, so a group id equal to no_link cannot
        // draw them in.
        if (!club || club->division == no_link) continue;
        const std::int32_t group = club->division;
        if (group == group_a || group == group_b) {
            club->other_division = group;
            club->division = division;
        }
    }
}

// Opens stage 0 as a league stage with the league's own place counts, importance and flags, which
// must therefore be set beforehand. Unlike open_knockout_stage, it takes a finished schedule from
// the caller and schedules nothing itself.
void open_group_stage(LEAGUE& league, std::span<const std::int32_t> clubs, const COMP_SCHEDULE& schedule,
                      int meetings, std::int16_t caption_code, std::size_t planned)
{
    const LEAGUE_STAGE_SETTINGS s =
        league_stage_settings(league, static_cast<int>(clubs.size()), meetings, 0, caption_code);
    // Slots are only added, never removed. Slot 0 must exist after this, so planned has to be at
    // least 1 when the league has no slots yet.
    if (league.stages.size() < planned) league.stages.resize(planned);
    league.stages[0] = std::make_unique<LEAGUE_STAGE>(league, s, clubs, schedule.match_days);
    league.last_stage = 0;
}

// Only tests the length; on success the span is not advanced and the caller still has to consume
// the bytes. On failure the span is emptied, so nothing after this point reads a partial state.
bool extra_state_holds(std::span<const std::uint8_t>& rest, std::size_t size, const char* name)
{
    if (rest.size() >= size) return true;
    debug_text("%s: short extra state", name);
    REPORT_ERROR();
    rest = {};
    return false;
}

bool can_rank_clubs(const LEAGUE& league, const char* name)
{
    if (league.stats) return true;
    debug_text("%s: no statistics to rank the clubs in", name);
    REPORT_ERROR();
    return false;
}

// Stage -1 is the league season itself, where finishing in places 2 to last leads to the play-off
// and any of those places may still result. With last 5, best 3 and worst 4 widen to 2 and 5,
// while best 1 and worst 8 stay. For other stages the codes pass through unchanged.
void playoff_places_outcome(LEAGUE& league, const CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                            std::uint8_t worst, std::uint8_t last)
{
    if (stage == -1) {
        const LEAGUE_TABLE_ROW* row = team ? league.find_table_row(team->id) : nullptr;
        // The club's decider is still to be played, so its outcome codes are left as they are.
        if (row && row->fate == fate_play_off) return;
        if (best >= 2 && best <= last) best = 2;
        if (worst >= 2 && worst <= last) worst = last;
    }
    league.set_team_outcome_codes(team, expected, best, worst);
}

// The result follows database order, not the order of the divisions given. Clubs without a nation
// are left out too, which clubs_in_division does not do.
std::vector<CLUB*> clubs_in_divisions(std::initializer_list<std::int32_t> divisions, std::size_t limit)
{
    DATABASE_TABLES& tables = database_tables();
    std::vector<CLUB*> found;
    const std::int32_t count = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < count && found.size() < limit; ++c) {
        CLUB* club = tables.clubs.get(c);
        if (!club || club->nation == no_link || club->division == no_link) continue;
        const std::int32_t division = club->division;
        if (std::find(divisions.begin(), divisions.end(), division) != divisions.end()) found.push_back(club);
    }
    return found;
}

// Takes winner and runner-up from the places of the stage's entrants, but files the history entry
// under the competition itself. If the stage is not open nothing is recorded; if one of the two
// places is not found, null is passed for it.
void record_stage_winners(const COMP& comp, int stage)
{
    const COMP* knock_out = stage_at(comp, stage);
    if (!knock_out) return;
    CLUB* winner = nullptr;
    CLUB* runner_up = nullptr;
    for (const CUP_ENTRANT& e : knock_out->cup_entrants()) {
        if (e.place == entrant_winner) winner = database_tables().clubs.get(e.team);
        if (e.place == entrant_runner_up) runner_up = database_tables().clubs.get(e.team);
    }
    add_comp_history_entry(comp, winner, runner_up, nullptr, nullptr);
}

// Writes four bytes per id, lowest byte first, with no count in front; read_club_ids relies on
// this layout and on the caller knowing how many ids to expect.
void append_club_ids(std::vector<std::uint8_t>& out, std::span<const std::int32_t> ids)
{
    for (const std::int32_t id : ids) append_le(out, id);
}

void read_club_ids(std::span<const std::uint8_t> bytes, std::span<std::int32_t> ids)
{
    // Stops when either side runs out, and ids that are not reached keep their values: 10 bytes
    // fill two ids and leave a third alone.
    for (std::size_t k = 0; k < ids.size() && 4 * k + 4 <= bytes.size(); ++k) {
        const std::int32_t id = load_le<std::int32_t>(bytes.data() + 4 * k);
        // An id outside the present club table becomes -1, so later lookups do not use a row that
        // does not exist.
        ids[k] = id >= 0 && id < database_tables().clubs.count ? id : -1;
    }
}

// The format must suit the call, since with a competition it receives two more attributes and a
// second name. A missing club is written with an empty name and attribute 100.
void write_club_text(COMP_TEXT& text, const char* format, std::int32_t team, const CLUB_COMP* comp)
{
    const CLUB* club = database_tables().clubs.get(team);
    const int club_attribute = club ? club->short_name_attribute : 100;
    const char* club_name = club ? club->short_name : "";
    char buffer[512];
    if (comp) {
        const int comp_attribute = comp->name_attribute;
        format_message(buffer, sizeof buffer, format, club_attribute, club_attribute, comp_attribute, comp_attribute,
                       club_name, comp->name);
    } else {
        format_message(buffer, sizeof buffer, format, club_attribute, club_attribute, club_name);
    }
    text.set_text(buffer);
    // The link uses the very name that was put into the text. A missing club gets none, as it has
    // neither name nor id to link to.
    if (club) text.add_hot_word(club_name, link_club, club->id);
    if (comp) text.add_hot_word(comp->name, link_competition, comp->id);
}
