// The competition base operations: stage access, where a team stands, the list of all dates and teams of a
// competition, captions and division texts, match rules and outcome codes.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/fix_man.h"
#include "code/comp/fixture_name.h"
#include "code/comp/league_table_row.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/calendar_calls.h"
#include "code/services/fa_hearings.h"
#include "code/services/service_slot.h"

namespace {

// The only round code that lets round_reached count a cup's current round as reached.
constexpr std::int16_t third_place_play_off = 140;
constexpr std::int16_t second_placed_teams = 1020;
// get_all_teams stops adding at this number without a report, which also keeps its count well
// inside 16 bits.
constexpr std::size_t all_teams_limit = 200;

bool is_friendly_comp(std::int32_t comp_id)
{
    return is_named(comp_id, FRIENDLY) || service<FRIENDLY_CALLS>().is_friendly(comp_id);
}

bool is_reserve_comp(std::int32_t comp_id)
{
    return is_named(comp_id, RESERVE) || is_named(comp_id, _B__INTERNATIONAL) ||
           is_named(comp_id, UNDER_21_INTERNATIONAL) || is_reserve_league_alias(comp_id);
}

// The index of the team's entrant in a cup, -1 when it has none.
int entrant_index(const COMP& stage, std::int32_t team)
{
    // A stage that is not a cup gives an empty span and so -1, which lets callers ask without
    // checking the kind first.
    const auto entrants = stage.cup_entrants();
    for (std::size_t i = 0; i < entrants.size(); ++i)
        if (entrants[i].team == team) return static_cast<int>(i);
    return -1;
}

// The index of the team's row in a league table, -1 when it has none.
int row_index(const COMP& stage, std::int32_t team)
{
    const auto rows = stage.table_rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].team == team) return static_cast<int>(i);
    return -1;
}

// The two slot types name this field differently; the overloads let one generic lambda in
// get_fixture_dates walk both.
std::int8_t slot_kind(const MATCH_DAY_SLOT& slot) { return slot.kind; }
std::int8_t slot_kind(const CUP_TV_SLOT& slot) { return slot.tv_code; }

DATE schedule_date(std::int32_t day, std::int32_t year)
{
    return DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), static_cast<std::uint16_t>(year));
}

}  // namespace

COMP* COMP::get_stage(int index)
{
    if (index == -1) return this;
    // last_stage and the size of stages are separate values, so both bound the index. A place
    // inside the bounds may still hold no object, so callers must test the result for null. The
    // pointer stays owned by stages.
    if (index < 0 || index > last_stage || static_cast<std::size_t>(index) >= stages.size()) {
        REPORT_ERROR();
        return nullptr;
    }
    return stages[static_cast<std::size_t>(index)].get();
}

int COMP::get_group_start(int index)
{
    COMP* stage = get_stage(index);
    if (!stage) return index;
    const int family = round_group_code(stage->round_code);
    if (family == -1) return index;
    // Steps back while the stage before has the same group code. If stages 1, 2 and 3 share a code
    // and stage 0 does not, asking for 3 gives 1. The loop ends at -1, the competition itself, so
    // get_stage is never asked for -2, which it would report.
    while (index > -1) {
        COMP* before = get_stage(index - 1);
        if (!before || round_group_code(before->round_code) != family) break;
        --index;
    }
    return index;
}

COMP* COMP::get_current_stage()
{
    // Begins at -1, so the competition's own rounds or table are considered before its stages.
    for (int index = -1; index <= last_stage; ++index) {
        COMP* stage = get_stage(index);
        if (!stage || stage->is_completed(0, 1)) continue;
        // Current round 0 means no fixtures of this cup stage have been made, so the stage before
        // it is shown. With stages 0 and 1 in one run of groups and completed, and cup stage 2 at
        // round 0, the result is stage 0. Index -1 has no stage before it and is left out.
        if (index >= 0 && stage->kind == comp_kind_cup && stage->current_cup_round() == 0)
            return get_stage(get_group_start(index - 1));
        return stage;
    }
    // Everything is completed: the last stage is shown, from the first group of its run. Without
    // stages last_stage is -1, which gives the competition itself.
    return get_stage(get_group_start(last_stage));
}

int COMP::round_reached(int stage_index_asked, int round)
{
    // Tested before get_stage, so a stage that has not been set up yet is a plain 0 and not an
    // error report.
    if (stage_index_asked > last_stage) return 0;
    COMP* stage = get_stage(stage_index_asked);
    if (!stage) return 0;
    if (stage->kind == comp_kind_league) return 1;
    if (stage->kind != comp_kind_cup) return 0;
    const int current = stage->current_cup_round();
    // With current round 3, rounds 0 to 2 are reached. Round 3 itself counts only when it is the
    // last of round_count and its code is the third-place play-off.
    if (round < current) return 1;
    if (round == current)
        return current == stage->round_count - 1 && stage->cup_round_code(current) == third_place_play_off ? 1 : 0;
    return 0;
}

void COMP::find_team_progress(const CLUB* team, std::int16_t* stage_code, std::int16_t* round_code_out,
                              std::uint8_t* place)
{
    if (!team) return;
    const std::int32_t team_id = team->id;
    // Walks from the latest stage back to the competition itself, so the furthest stage that holds
    // the team is tried first. Stages of second-placed teams are passed over.
    for (int index = last_stage; index >= -1; --index) {
        COMP* stage = get_stage(index);
        if (!stage || stage->round_code == second_placed_teams) continue;
        if (stage->kind == comp_kind_league) {
            const int row = row_index(*stage, team_id);
            if (row < 0) continue;
            // A league stage has no tie to name, so round_code_out is left as the caller set it;
            // callers should give it a starting value.
            if (stage_code) *stage_code = stage->round_code;
            if (place) *place = stage->table_rows()[static_cast<std::size_t>(row)].fate;
            return;
        }
        const int entrant = entrant_index(*stage, team_id);
        if (entrant < 0) continue;
        if (stage_code) *stage_code = stage->round_code;
        if (place) *place = static_cast<std::uint8_t>(stage->cup_entrants()[static_cast<std::size_t>(entrant)].place);
        // Looks back from the last round already made for the entrant's latest tie. When no such
        // round has the entrant, the walk goes on to the stage before, and the stage code and
        // place found there replace the ones just written.
        for (int round = stage->current_cup_round() - 1; round >= 0; --round)
            if (stage->cup_round_has_entrant(round, entrant)) {
                if (round_code_out) *round_code_out = stage->cup_round_code(round);
                return;
            }
    }
}

std::vector<COMP_DATE_ENTRY> COMP::get_fixture_dates()
{
    // The list grows with the schedule: a competition may have more dates than any fixed room.
    std::vector<COMP_DATE_ENTRY> dates;
    const std::int32_t comp_id = id();
    // Runs to stage_count and not last_stage, so stages that are planned but not yet set up are
    // listed too. The schedule is asked of this object by index because get_stage would report
    // those stages.
    for (int index = -1; index < stage_count; ++index) {
        COMP_SCHEDULE schedule;
        if (!create_schedule(index, schedule)) continue;
        const auto add = [&](int row, const DATE& date, std::int16_t round) {
            dates.push_back(COMP_DATE_ENTRY{index, row, comp_id, date.day, static_cast<std::int16_t>(date.year),
                                            schedule.round_code, round});
        };
        // The dates of a row's further slots (up to the end mark) that fall on another day or part of the day.
        const auto add_slots = [&](int row, const DATE& date, std::uint8_t part, const auto& slots,
                                   std::int16_t round) {
            for (const auto& slot : slots) {
                const std::int8_t kind = slot_kind(slot);
                if (kind == -1) break;
                // Only quiet slots give extra dates; slots of other kinds are passed over without
                // ending the walk.
                if (kind != slot_kind_quiet) continue;
                DATE moved;
                date.move_to_weekday(slot.weekday, moved);
                // A slot that lands on the row's own day and part of the day adds nothing, since
                // the row is listed by itself as well. One that lands on another day, or on the
                // same day at another part, gets its own entry with the same row index.
                if (moved.day != date.day || moved.year != date.year || slot.part_of_day != part) add(row, moved, round);
            }
        };
        if (schedule.match_days_kind) {
            for (std::size_t r = 0; r < schedule.match_days.size(); ++r) {
                const LEAGUE_MATCH_DAY& day = schedule.match_days[r];
                // Rows keep a day of the year and a year offset: in season 2001, offset 1 puts the
                // match day in 2002.
                const DATE date = schedule_date(day.day, day.year_offset + season_year);
                add_slots(static_cast<int>(r), date, day.part_of_day, day.slots, 0);
                add(static_cast<int>(r), date, 0);
            }
        } else {
            for (std::size_t r = 0; r < schedule.rounds.size(); ++r) {
                const CUP_ROUND& round = schedule.rounds[r];
                const DATE date = schedule_date(round.match_day, round.match_year_offset + season_year);
                const std::int16_t code = round.round_code;
                if (round.first_match_rules & round_rule_tv_slots)
                    add_slots(static_cast<int>(r), date, round.part_of_day, round.tv_slots, code);
                // Two legs give two entries: a round with code 100 is listed as 103 on its match
                // day and as 104 days_to_replay later. A single match keeps the plain code, as do
                // the extra slot dates above.
                if (round.legs == 2) {
                    add(static_cast<int>(r), date, static_cast<std::int16_t>(code + 3));
                    add(static_cast<int>(r), date.add_days(round.days_to_replay), static_cast<std::int16_t>(code + 4));
                } else {
                    add(static_cast<int>(r), date, code);
                }
            }
        }
    }
    // std::sort does not keep the order of equal elements; compare_date_entries breaks ties down
    // to the row and codes, so the list comes out the same each time.
    std::sort(dates.begin(), dates.end(),
              [](const COMP_DATE_ENTRY& a, const COMP_DATE_ENTRY& b) { return compare_date_entries(a, b) < 0; });
    return dates;
}

bool COMP::find_team(const CLUB* team)
{
    if (!team) return false;
    DATABASE_TABLES& tables = database_tables();
    const CLUB_COMP* own = record;
    const std::int32_t team_id = team->id;
    const NATION* nation = tables.nations.get(team->nation);
    // A national youth team is tested by continent only, never by division. If the competition
    // belongs to a continent, a youth team whose nation is not found is refused, while another
    // team without a nation goes on to the search of the tables.
    if (is_national_youth_team(team)) {
        if (own && own->continent != no_link && (!nation || nation->continent != own->continent)) return false;
    } else if (nation && own) {
        // A club whose division is this competition belongs to it even when no table or entrant
        // list names it yet.
        if (own->nation == team->nation && team->division == own->id) return true;
        // A competition of one continent holds no team of another.
        if (own->continent != no_link && nation->continent != own->continent) return false;
    }
    for (int index = -1; index <= last_stage; ++index) {
        COMP* stage = get_stage(index);
        if (!stage) continue;
        if (row_index(*stage, team_id) >= 0 || entrant_index(*stage, team_id) >= 0) return true;
    }
    return false;
}

int COMP::team_still_competing(const CLUB* team)
{
    if (!team) return 0;
    // Without a registry no game is running.
    if (comp_object_count() == 0) return 0;
    const std::int32_t comp_id = id();
    if (is_reserve_comp(comp_id) || is_friendly_comp(comp_id)) return 0;
    // Asked of a stage, the answer is 1 without a search; only the top-level competition looks at
    // outcome codes and tables.
    if (stage_index >= 0) return 1;
    std::uint8_t codes[3] = {};
    // Best and worst outcome being equal means the team's result is settled. Code 0 does not count
    // as a result, so two zeros lead on to the search of the stages.
    if (get_team_outcome_codes(team, codes) && codes[1] == codes[2] && codes[1] != 0) return 0;
    const std::int32_t team_id = team->id;
    // The latest stage that holds the team decides, and earlier ones are not looked at.
    for (int index = last_stage; index >= -1; --index) {
        COMP* stage = get_stage(index);
        if (!stage) continue;
        if (stage->kind == comp_kind_cup) {
            // Being an entrant is enough here: a side already knocked out of this cup gets 0 only
            // through the outcome codes tested above.
            if (entrant_index(*stage, team_id) >= 0) return 1;
            continue;
        }
        const int row = row_index(*stage, team_id);
        if (row < 0) continue;
        const LEAGUE_TABLE_ROW& found = stage->table_rows()[static_cast<std::size_t>(row)];
        const std::uint8_t fate = found.fate;
        // These fates end the matter even when the best and worst positions still differ.
        if (fate == fate_champion || fate == fate_top_6 || fate == fate_top_7 || fate == fate_safe) return 0;
        // Best 3 and worst 5 means the place is still open and gives 1; best 3 and worst 3 gives
        // 0.
        return found.best_position != found.worst_position ? 1 : 0;
    }
    // A team that no stage holds counts as still competing.
    return 1;
}

DATE& COMP::get_start_date(DATE& date)
{
    // Set first, so a missing or empty schedule leaves the default date and not the caller's old
    // value.
    date = DATE();
    COMP_SCHEDULE schedule;
    if (!create_schedule(-1, schedule)) return date;
    if (schedule.match_days_kind) {
        if (!schedule.match_days.empty()) {
            // The front row is taken without a search, so the schedule must list its earliest date
            // first.
            const LEAGUE_MATCH_DAY& first = schedule.match_days.front();
            date = schedule_date(first.day, first.year_offset + season_year);
        }
    } else if (!schedule.rounds.empty()) {
        const CUP_ROUND& first = schedule.rounds.front();
        date = schedule_date(first.match_day, first.match_year_offset + season_year);
    }
    return date;
}

std::uint8_t COMP::get_fixture_importance(const FIXTURE& fixture, int side, std::uint8_t* out)
{
    // A fixture with stage index -1 is judged by the competition itself; an index that names no
    // stage is reported by get_stage and gives importance 0.
    COMP* stage = get_stage(fixture.stage_index);
    return stage ? stage->get_match_importance(fixture, side, out) : 0;
}

void COMP::get_stage_caption(char* buffer, int length, std::int16_t stage_round_code, std::int16_t round,
                             int caption_kind, const CLUB* team)
{
    // The 30 bytes leave room for each fixed caption below; the longest, "Qualified From Groups",
    // takes 21 characters and a terminator.
    if (!buffer || length < 30) {
        REPORT_ERROR();
        return;
    }
    const auto size = static_cast<std::size_t>(length);
    // Group codes are tested before the caption kind, so kind 1 in a group stage gives "Group
    // Stage" and not "Winners".
    if (round_group_code(stage_round_code) != -1) {
        if (caption_kind == 0 || (caption_kind >= 6 && caption_kind <= 8)) {
            const int gender = team ? team->name_attribute : 100;
            format_message(buffer, size, "Qualified {}<%s - Ignore>From Groups", gender, "");
        } else {
            format_message(buffer, size, "Group Stage");
        }
        return;
    }
    if (caption_kind == 1) {
        format_message(buffer, size, "Winners");
        return;
    }
    // Kinds 2 and 3 have fixed words only when both the stage and round codes are 0; otherwise
    // they fall through to the stage-and-round name.
    if (stage_round_code == 0 && round == 0 && caption_kind == 2) {
        format_message(buffer, size, "Runners Up");
        return;
    }
    if (stage_round_code == 0 && round == 0 && caption_kind == 3) {
        format_message(buffer, size, "Third Placed");
        return;
    }
    // The stage-and-round name wants room for 200 bytes: it is made there and cut to the caller's buffer.
    char name[200] = {};
    get_stage_round_name(stage_round_code, round, name, sizeof name, round_name_full);
    std::snprintf(buffer, size, "%s", name);
}

char* COMP::get_team_division_text(char* destination, const CLUB* team, int stage)
{
    if (!destination) return destination;
    // Emptied before the other checks, so each early return leaves a valid empty text.
    destination[0] = '\0';
    if (!team) return destination;
    COMP* asked = this;
    if (!is_friendly_comp(id())) {
        // This object may itself be a stage, and stage indexes count from the top-level
        // competition, so the registered one is used where there is one. A friendly competition
        // skips this and answers for itself, whatever stage was passed.
        COMP* top = get_comp_object(id());
        if (!top) top = this;
        if (stage < -1 || stage > top->last_stage) {
            REPORT_ERROR();
            return destination;
        }
        asked = top->get_stage(stage);
        if (!asked) return destination;
    }
    if (asked->kind == comp_kind_league) {
        const int row = row_index(*asked, team->id);
        const auto rows = asked->table_rows();
        // Row 4 gives the fifth position. A team without a row is given the last position, so 20th
        // in a table of 20.
        const auto position = static_cast<std::uint32_t>(row >= 0 ? row + 1 : static_cast<int>(rows.size()));
        // An empty table has no position to write.
        if (position > 0) std::strcpy(destination, get_ordinal_text(position, 3));
        return destination;
    }
    DATABASE_TABLES& tables = database_tables();
    const char* abbreviation = nullptr;
    std::size_t abbreviation_size = 0;
    // Outside a league the text is an abbreviation: the team's division for a domestic
    // competition, its nation for an international one. Other scopes, or a link that finds no
    // record, leave the text empty.
    if (scope == comp_scope_domestic) {
        if (const CLUB_COMP* division = tables.comps.get(team->division)) {
            abbreviation = division->abbreviation;
            abbreviation_size = sizeof division->abbreviation;
        }
    } else if (scope == comp_scope_international) {
        if (const NATION* nation = tables.nations.get(team->nation)) {
            abbreviation = nation->abbreviation;
            abbreviation_size = sizeof nation->abbreviation;
        }
    }
    if (abbreviation) {
        // The abbreviation may fill its field without a terminator, so its length is bounded by
        // the field. The destination needs room for the whole field and one byte more.
        const std::size_t length = strnlen(abbreviation, abbreviation_size);
        std::memcpy(destination, abbreviation, length);
        destination[length] = '\0';
    }
    return destination;
}

std::int16_t COMP::get_all_teams(std::vector<CLUB*>& teams, int)
{
    teams.clear();
    DATABASE_TABLES& tables = database_tables();
    const auto take = [&](std::int32_t id) {
        // An id without a club record is skipped, so the list never holds null. The search before
        // adding keeps a team once even when it appears in several stages.
        CLUB* club = tables.clubs.get(id);
        if (!club || teams.size() >= all_teams_limit) return;
        if (std::find(teams.begin(), teams.end(), club) == teams.end()) teams.push_back(club);
    };
    for (int index = -1; index <= last_stage; ++index) {
        COMP* stage = get_stage(index);
        if (!stage) continue;
        // Both lists can be walked for any stage, because a competition gives an empty span for
        // the kind it does not hold.
        for (const LEAGUE_TABLE_ROW& row : stage->table_rows()) take(row.team);
        for (const CUP_ENTRANT& entrant : stage->cup_entrants()) take(entrant.team);
    }
    return static_cast<std::int16_t>(teams.size());
}

void COMP::assess_national_managers()
{
    // Friendlies are no competition a national manager is judged by.
    if (stage_index >= 0 || is_friendly_comp(id())) return;
    std::vector<CLUB*> teams;
    get_all_teams(teams, 0);
    const FA_HEARING_SERVICES& associations = service<FA_HEARING_SERVICES>();
    for (CLUB* side : teams)
        if (is_national_team(side)) associations.assess_national_manager(id(), *side, get_qualifier_band(side));
}

bool COMP::is_original_fixture(const FIXTURE& fixture, int) { return split_round_index(fixture.round_code) == 0; }

void COMP::record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst)
{
    if (stage_index >= 0) {
        // A stage passes the codes to its top-level competition, which keeps them in its statistics.
        COMP* top = get_comp_object(id());
        // The test against this stops the call from going round for ever if the registry gives
        // back the same object. A stage without a registered top-level competition drops the
        // codes.
        if (top && top != this) top->record_team_outcome(team, stage, expected, best, worst);
        return;
    }
    set_team_outcome_codes(team, expected, best, worst);
}

void COMP::apply_match_rules(FIXTURE& fixture)
{
    if (stage_index >= 0) {
        COMP* top = get_comp_object(id());
        // Stages play by the rules of their top-level competition. Only when none is registered
        // does a stage fall through and use its own two numbers.
        if (top && top != this) {
            top->apply_match_rules(fixture);
            return;
        }
    }
    // Both numbers share one byte, substitutes in the low four bits and substitutions in the high
    // four: 5 and 3 give 0x35. A number above 15 would lose its upper bits.
    fixture.match_rules = static_cast<std::uint8_t>((substitutes & 0x0F) | ((substitutions & 0x0F) << 4));
}

int compare_date_entries(const COMP_DATE_ENTRY& a, const COMP_DATE_ENTRY& b)
{
    if (a.year != b.year) return a.year - b.year;
    if (a.day != b.day) return a.day - b.day;
    const CLUB_COMP* comp_a = database_tables().comps.get(a.comp_id);
    const CLUB_COMP* comp_b = database_tables().comps.get(b.comp_id);
    // A competition without a record counts as reputation 0 and so comes after the reputed ones on
    // the same day.
    const int reputation_a = comp_a ? comp_a->reputation : 0;
    const int reputation_b = comp_b ? comp_b->reputation : 0;
    if (reputation_a != reputation_b) return reputation_b - reputation_a;
    // Names are built only when the codes differ, as equal codes would give equal names and this
    // runs for many pairs in a sort.
    if (a.stage_code != b.stage_code || a.round_code != b.round_code) {
        char name_a[1000] = {};
        char name_b[1000] = {};
        get_fixture_name(nullptr, a.stage_code, a.round_code, fixture_name_full, name_a, sizeof name_a);
        get_fixture_name(nullptr, b.stage_code, b.round_code, fixture_name_full, name_b, sizeof name_b);
        if (int d = std::strcmp(name_a, name_b)) return d;  // strcmp compares as unsigned characters
    }
    if (a.comp_id != b.comp_id) return a.comp_id < b.comp_id ? -1 : 1;
    if (a.stage != b.stage) return a.stage < b.stage ? -1 : 1;
    if (a.row != b.row) return a.row < b.row ? -1 : 1;
    // Different codes can still produce the same name, so the codes themselves are the last
    // tie-break. The 16-bit values are widened to int before subtracting, so the difference cannot
    // overflow.
    if (a.stage_code != b.stage_code) return a.stage_code - b.stage_code;
    return a.round_code - b.round_code;
}

int compare_points_averages(const POINTS_AVERAGE& a, const POINTS_AVERAGE& b)
{
    const float average_a = a.average;
    const float average_b = b.average;
    // Compared and not subtracted: averages of 1.5 and 1.2 differ by 0.3, which would become 0 as
    // an int and read as a tie.
    if (average_a != average_b) return average_a > average_b ? -1 : 1;
    if (a.team != b.team) return a.team < b.team ? -1 : 1;
    return 0;
}

int compare_season_points(const POINTS_AVERAGE& a, const POINTS_AVERAGE& b, int season_slot)
{
    const auto points = [season_slot](const POINTS_AVERAGE& entry) -> int {
        switch (season_slot) {
        case 0: return entry.points_two_seasons_ago;
        case 1: return entry.points_last_season;
        case 2: return entry.points_this_season;
        // An unknown slot gives both teams 0 points, which leaves the order to the team ids.
        default: return 0;
        }
    };
    // Subtracts a from b so that more points come first: 50 against 44 gives -6, which puts a
    // ahead.
    if (int d = points(b) - points(a)) return d;
    if (a.team != b.team) return a.team < b.team ? -1 : 1;
    return 0;
}
