/*
 * Answers questions about competitions, fixtures, clubs and records by reading the live game
 * objects and copying the results into plain fact and line structures. Questions about one stage
 * go through comp_screen_answers_stage_of and then cast to a league or a cup, while questions
 * about matches run a fixture search into a BLOB_LIST and turn its nodes into lines with line_of.
 * Sorting a table, updating points averages and composing current records would alter live state,
 * so those answers work on a copy or put the old state back before returning. An unknown
 * competition or a stage of the wrong kind gives an empty list, false, null or a neutral number.
 */
#include "code/comp/comp_screen_answers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/blob_list.h"
#include "code/comp/club_strength.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup.h"
#include "code/comp/fix_man.h"
#include "code/comp/fixture_name.h"
#include "code/comp/friendly.h"
#include "code/comp/key_nation.h"
#include "code/comp/league.h"
#include "code/comp/reserves.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/calendar_calls.h"
#include "code/services/fixtures.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

namespace {

// Three stored values are markers and come out negative: -1 unplayed, -2 postponed, -3 abandoned.
// A result of 0 or more is therefore a real goal count, and a test for less than -1 picks out
// postponed and abandoned matches.
int comp_screen_answers_goals(std::uint8_t value)
{
    return value == unplayed_goals ? -1 : value == postponed_goals ? -2 : value == abandoned_goals ? -3 : value;
}
// 0xFF is the stored form of "no value"; it becomes -1 so that it stays distinct from a real 0.
int optional(std::uint8_t value) { return value == 0xFF ? -1 : value; }

// Copies one fixture into a line of plain values, turning the stored markers into negative numbers
// on the way. Both fixture services, for the statistics slot and for the fixture id, are asked
// here, so each line costs those look-ups.
COMP_FIXTURE_LINE line_of(const FIXTURE& f)
{
    COMP_FIXTURE_LINE line;
    line.comp_id = f.comp_id;
    line.home = f.home_id;
    line.away = f.away_id;
    line.stadium = f.stadium_id;
    line.stats_slot = f.spare_id;
    // A slot number alone does not prove that the statistics belong to this match, so the service
    // also compares the clubs and the date. A negative slot ends the test before the service is
    // asked.
    line.stats_kept = f.spare_id >= 0 &&
                      service<MATCH_DAY_SERVICES>().stats_slot_matches(f.spare_id, f.home_id, f.away_id, f.day, f.year);
    line.date = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(f.day), f.year);
    line.stage_code = f.caption_code;
    line.round_code = f.round_code;
    line.round_key = f.round_key;
    line.stage_index = f.stage_index;
    line.venue_flag = f.venue_flag;
    line.home_side = f.home_level;
    line.away_side = f.away_level;
    line.home_goals = comp_screen_answers_goals(f.home_goals);
    // A postponed or abandoned home marker is copied to the away side, so both agree whatever the
    // away byte holds: home -2 gives away -2. Unplayed is -1, which is not below -1, so there the
    // away byte is decoded on its own.
    line.away_goals = line.home_goals < -1 ? line.home_goals : comp_screen_answers_goals(f.away_goals);
    line.home_extra = optional(f.home_goals_extra);
    line.away_extra = optional(f.away_goals_extra);
    line.home_penalties = optional(f.home_shootout);
    line.away_penalties = optional(f.away_shootout);
    line.home_outcome = f.home_outcome;
    line.away_outcome = f.away_outcome;
    std::uint8_t record[fixture_record_size];
    // The id look-ups below take the fixture in its encoded form, so it must be encoded before
    // either of them is called.
    encode_fixture(f, record);
    // An unplayed match is given an id now, so that its row can offer to follow it; a played one keeps the id
    // it was given, if any.
    const FIXTURE_SERVICES& ids = service<FIXTURE_SERVICES>();
    // Only -1 takes the first branch; postponed (-2) and abandoned (-3) matches are looked up in
    // the same way as played ones.
    line.fixture_id = line.home_goals == -1 ? ids.find_fixture(record) : ids.known_fixture_id(record);
    // The name is composed only for a competition with a database record; otherwise the line keeps
    // the name it was created with.
    if (database_tables().comps.get(f.comp_id)) get_fixture_record_name(&f, 3, line.name, sizeof line.name);
    line.rules = static_cast<std::uint16_t>(f.result_rules);
    line.substitutes = f.match_rules;
    line.replay_if_level = (f.fixture_flags & fixture_replay_follows) != 0;
    line.home_aggregate = optional(f.home_first_leg);
    // Without a home aggregate the away one is dropped too, so a line does not show an away
    // aggregate alone.
    line.away_aggregate = line.home_aggregate < 0 ? -1 : optional(f.away_first_leg);
    line.referee = f.referee;
    line.part_of_day = f.part_of_day;
    return line;
}

// Sorts the caller's list in place and then copies it, so the lines come out in the order set by
// sort_fixture_list.
std::vector<COMP_FIXTURE_LINE> lines_of(BLOB_LIST& list)
{
    sort_fixture_list(&list);
    std::vector<COMP_FIXTURE_LINE> lines;
    for (BLOB_NODE* node = list.head; node; node = node->next) lines.push_back(line_of(*static_cast<const FIXTURE*>(node->item())));
    return lines;
}

// Stage -1 is accepted as well as 0 to last_stage; anything else, or an unknown competition, gives
// null. Callers cast the result straight away, which works because dynamic_cast of a null pointer
// is null again.
COMP* comp_screen_answers_stage_of(std::int32_t comp, int stage)
{
    COMP* object = get_comp_object(comp);
    if (!object || stage < -1 || stage > object->last_stage) return nullptr;
    return object->get_stage(stage);
}

// A league is judged by its calendar and a cup by its round table. A competition that is neither
// counts as scheduled once it has at least one numbered stage, that is, last_stage of 0 or more.
bool scheduled(const COMP& comp)
{
    if (const auto* league = dynamic_cast<const LEAGUE*>(&comp)) return !league->match_days.empty();
    if (const auto* cup = dynamic_cast<const CUP*>(&comp)) return !cup->round_table.empty();
    return comp.last_stage >= 0;
}

}  // namespace

// The facts are cleared only after the competition and its record are found, so on false the
// caller's structure is left as it was.
bool COMP_SCREEN_ANSWERS::get_comp_facts(std::int32_t comp, COMP_VIEW_FACTS& facts) const
{
    COMP* object = get_comp_object(comp);
    if (!object || !object->record) return false;
    facts = {};
    facts.comp_id = comp;
    facts.last_stage = object->last_stage;
    const COMP* current = object->get_current_stage();
    facts.current_stage = current ? current->stage_index : -1;
    // The current stage becomes -1 when its index lies outside the known stages, and also when the
    // competition is its own current stage, whatever index it carries.
    if (facts.current_stage < -1 || facts.current_stage > object->last_stage || current == object) facts.current_stage = -1;
    facts.team_scope = object->scope;
    facts.scheduled = scheduled(*object);
    facts.has_stats = object->stats != nullptr;
    facts.has_entrants = object->team_value_count > 0;
    facts.has_points_averages = !object->points_averages.empty();
    facts.club_league = is_club_league(comp);
    facts.friendly = service<FRIENDLY_CALLS>().is_friendly(comp);
    facts.intertoto = comp == INTER_TOTO_CUP;
    facts.american_league = comp == AMERICAN_MAJOR_LEAGUE;
    facts.polish_first = comp == POLISH_FIRST_DIVISION;
    facts.reserve = is_reserve_comp(object->record) != 0;
    facts.season_year = object->season_year;
    facts.history_places = object->history_places();
    facts.has_hosts = object->has_host_nation() != 0;
    // Counting starts at -1, so the stage at that index is included beside the numbered ones, and
    // gaps are skipped. A cup stage adds its current round but at least 1: two cup stages at
    // rounds 0 and 3 add 1 + 3 = 4.
    for (int index = -1; index <= object->last_stage; ++index) {
        COMP* stage = object->get_stage(index);
        if (!stage) continue;
        if (stage->kind == comp_kind_league) ++facts.league_stages;
        else if (stage->kind == comp_kind_cup) facts.cup_round_sum += std::max(1, stage->current_cup_round());
    }
    return true;
}

// Only the fields of the stage's own kind are filled in; a league leaves the cup fields at their
// defaults and a cup leaves the league fields.
bool COMP_SCREEN_ANSWERS::get_stage_facts(std::int32_t comp, int stage, COMP_STAGE_FACTS& facts) const
{
    COMP* object = comp_screen_answers_stage_of(comp, stage);
    if (!object) return false;
    facts = {};
    facts.kind = object->kind;
    facts.stage_code = object->round_code;
    facts.scheduled = scheduled(*object);
    if (const auto* league = dynamic_cast<const LEAGUE*>(object)) {
        // The smaller of the stated team count and the actual rows, so the number reported does
        // not exceed the rows that exist.
        facts.teams = std::min<int>(league->team_count, static_cast<int>(league->table.size()));
        facts.games_per_team = std::max<int>(league->games_per_team, 0);
        // Games per team divided by the number of opponents: 20 teams with 38 games give 38 / 19 =
        // 2 meetings. With 36 teams and 8 games the division gives 0, which is raised to 1. No
        // calendar or fewer than two teams gives 0, and this test also keeps the divisor from
        // being zero.
        facts.meetings = league->match_days.empty() || facts.teams < 2 ? 0 : std::max(1, facts.games_per_team / (facts.teams - 1));
        facts.points_rules = league->points_rules;
        facts.promoted = league->promoted_count;
        facts.playoff = league->playoff_count;
        facts.relegation_playoff = league->relegation_playoff_count;
        facts.relegated = league->relegated_count;
        facts.champion_mark = (league->league_flags & league_has_champion) != 0;
    } else if (const auto* cup = dynamic_cast<const CUP*>(object)) {
        facts.current_round = cup->current_round;
        facts.round_count = static_cast<int>(cup->round_table.size());
        int drawn = 0;
        // Counts up to the highest round before the final in which at least one tie has left the
        // undrawn state. It records a position, not a tally: if rounds 0 and 2 have drawn ties and
        // round 1 has none, the answer is 3. The final ends the scan and is not counted.
        for (std::size_t r = 0; r < cup->tie_table.size() && r < cup->round_table.size(); ++r) {
            if (cup->round_table[r].round_code == round_final) break;
            bool any = false;
            for (const CUP_TIE& tie : cup->tie_table[r]) any = any || tie.state != tie_not_drawn;
            if (any) drawn = static_cast<int>(r) + 1;
        }
        facts.drawn_rounds = drawn;
        if (!cup->round_table.empty()) {
            facts.has_draw_date = true;
            // This is the draw date of the first round, whatever round the cup has reached; the
            // check for an empty table must come first because round 0 has to exist.
            facts.draw_date = cup->round_draw_date(0);
        }
    }
    return true;
}

// The rows come from a sorted copy, while the position history is read from the live table. A
// stage that is not a league gives no lines.
std::vector<COMP_TABLE_LINE> COMP_SCREEN_ANSWERS::get_table_lines(std::int32_t comp, int stage, int table_type) const
{
    auto* league = dynamic_cast<LEAGUE*>(comp_screen_answers_stage_of(comp, stage));
    if (!league) return {};
    // The copy is sorted in the order asked for; the league's own sort view is put back at once, so nothing
    // the season does later ever sorts the live table by home or away totals.
    LEAGUE_TABLE copy = league->copy_table();
    const std::int32_t saved_view = league->table_view;
    // sort_table takes its order from the league's table_view and not from an argument, so the
    // view has to be set for the duration of the call. A type outside 0 to 2 is treated as 0, the
    // overall table.
    league->table_view = table_type >= 0 && table_type <= 2 ? table_type : 0;
    league->sort_table(&copy);
    league->table_view = saved_view;
    std::vector<COMP_TABLE_LINE> lines;
    // A negative team count is raised to 0 before the cast; as an unsigned number it would become
    // huge and the limit would no longer limit anything.
    const std::size_t n = std::min<std::size_t>(copy.size(), static_cast<std::size_t>(std::max<int>(league->team_count, 0)));
    for (std::size_t k = 0; k < n; ++k) {
        const LEAGUE_TABLE_ROW& row = copy[k];
        // Type 1 reads the home totals and type 2 the away totals; every other value reads the
        // overall ones, in step with the view used for sorting.
        const TABLE_TOTALS totals = table_type == 1 ? row.home : table_type == 2 ? row.away : row.overall;
        COMP_TABLE_LINE line;
        line.team = row.team;
        // Positions count from 0, so the leader has position 0.
        line.position = static_cast<int>(k);
        line.fate = row.fate;
        line.played = totals.played, line.won = totals.won, line.drawn = totals.drawn, line.lost = totals.lost;
        line.goals_for = totals.goals_for, line.goals_against = totals.goals_against, line.points = totals.points;
        // The history is the live row's: positions in the overall table after each game.
        if (const LEAGUE_TABLE_ROW* live = league->find_table_row(row.team))
            if (const auto* history = league->table.history_of(*live)) {
                // The history may hold more entries than games played, so it is cut to the overall
                // number played: 38 entries after 10 games give the first 10. This uses the
                // overall count even when the home or away table was asked for.
                const std::size_t played = std::min<std::size_t>(history->size(), live->overall.played);
                line.history.assign(history->begin(), history->begin() + static_cast<std::ptrdiff_t>(played));
            }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Gives the fixtures found by searching forward or backward from a date, sorted by lines_of, or
// nothing when the search reports 0 or less.
std::vector<COMP_FIXTURE_LINE> COMP_SCREEN_ANSWERS::find_match_day(std::int32_t comp, const DATE& from, bool forward,
                                                                   bool played) const
{
    if (!fixture_manager || !database_tables().comps.get(comp)) return {};
    // A forward search starts at the first part of the day and a backward one at the last, so the
    // starting day itself is covered in both directions.
    int year = from.year, day = from.day, part = forward ? 0 : fixture_parts - 1;
    BLOB_LIST list;
    if (fixture_manager->search_fixtures(year, day, part, forward ? 1 : 0, comp, -1, -1, -1, -1, -2, &list, played ? 1 : 0) <= 0)
        return {};
    return lines_of(list);
}

// Finds a league stage's fixtures by date window, since the match days hold dates and not
// fixtures. A stage without a calendar has no window and gives an empty list.
std::vector<COMP_FIXTURE_LINE> COMP_SCREEN_ANSWERS::get_stage_fixtures(std::int32_t comp, int stage) const
{
    const auto* league = dynamic_cast<const LEAGUE*>(comp_screen_answers_stage_of(comp, stage));
    if (!league || !fixture_manager || league->match_days.empty()) return {};
    DATE first = match_day_date(league->match_days.front(), league->season_year);
    DATE last = first;
    // The earliest and latest dates are found by looking at every match day, so the calendar need
    // not be stored in date order.
    for (const LEAGUE_MATCH_DAY& day : league->match_days) {
        const DATE date = match_day_date(day, league->season_year);
        if (date < first) first = date;
        if (date > last) last = date;
    }
    // The window is widened by a week before and three weeks after, to take in matches played away
    // from their calendar date. Match days from 10 August to 10 May are searched from 3 August to
    // 31 May.
    first = first.subtract_days(7);
    last = last.add_days(21);
    BLOB_LIST list;
    // The -1 stands where get_club_fixtures passes its club, so this search names no club and is
    // narrowed by competition and stage instead.
    fixture_manager->get_fixtures(first.day, first.year, last.day, last.year, -1, &list, comp, static_cast<std::int8_t>(stage));
    return lines_of(list);
}

// Gives the row index in the live table, counted from 0. A team that is missing, or that sits in a
// row past team_count, gives -1, so the same rows count here as in get_table_lines.
int COMP_SCREEN_ANSWERS::team_place(std::int32_t comp, int stage, std::int32_t team) const
{
    const auto* league = dynamic_cast<const LEAGUE*>(comp_screen_answers_stage_of(comp, stage));
    if (!league) return -1;
    const int index = league->find_row_index(team);
    return index >= 0 && index < league->team_count ? index : -1;
}

// Gives one line for each entry of get_fixture_dates, in the order received; nothing is sorted or
// merged here.
std::vector<COMP_SCHEDULE_LINE> COMP_SCREEN_ANSWERS::get_schedule(std::int32_t comp) const
{
    COMP* object = get_comp_object(comp);
    if (!object) return {};
    std::vector<COMP_SCHEDULE_LINE> lines;
    for (const COMP_DATE_ENTRY& entry : object->get_fixture_dates()) {
        COMP_SCHEDULE_LINE line;
        line.stage = entry.stage;
        line.round = entry.row;
        line.date = DATE::DATE_from_day_of_year(entry.day, static_cast<std::uint16_t>(entry.year));
        line.stage_code = entry.stage_code;
        line.round_code = entry.round_code;
        lines.push_back(line);
    }
    return lines;
}

// Stage and round are handed on without a range check here; an unknown competition reads as a
// round not reached.
bool COMP_SCREEN_ANSWERS::round_reached(std::int32_t comp, int stage, int round) const
{
    COMP* object = get_comp_object(comp);
    return object && object->round_reached(stage, round) != 0;
}

// When the competition is unknown or the stage out of range, the stage given is handed back
// unchanged, so the result is not a sign of success.
int COMP_SCREEN_ANSWERS::family_first_stage(std::int32_t comp, int stage) const
{
    COMP* object = get_comp_object(comp);
    return object && stage >= -1 && stage <= object->last_stage ? object->get_group_start(stage) : stage;
}

void COMP_SCREEN_ANSWERS::stage_round_name(int stage_code, int round_code, char* text, int length) const
{
    // The text is emptied before the length is looked at, so the buffer must hold at least one
    // character even when no name is written.
    text[0] = 0;
    // One code may be 0, but not both. A buffer shorter than 200 characters gets an empty text,
    // not a shortened name.
    if ((stage_code != 0 || round_code != 0) && length >= 200) get_stage_round_name(stage_code, round_code, text, length, round_name_full);
}

void COMP_SCREEN_ANSWERS::round_name(int code, char* text, int length) const
{
    text[0] = 0;
    // As with the stage name, a buffer that is too short, here under 30 characters, leaves the
    // text empty. Code 0 has no name.
    if (code != 0 && length >= 30) get_round_name(text, length, static_cast<std::int16_t>(code), round_name_full);
}

// The leading :: picks the free function; without it the name would find this method and the call
// would recurse without end.
int COMP_SCREEN_ANSWERS::round_group_code(int code) const { return ::round_group_code(code); }

// Goes from the competition's record to its key nation entry and lists the competitions held
// there, which may include the one asked about.
std::vector<std::int32_t> COMP_SCREEN_ANSWERS::key_nation_comps(std::int32_t comp) const
{
    const CLUB_COMP* record = database_tables().comps.get(comp);
    if (!record) return {};
    const std::int8_t entry = get_comp_key_nation(record);
    // The entry is used as an index into the key nations, so a competition without one, or with
    // one out of range, must stop here.
    if (entry < 0 || entry >= key_nation_total) return {};
    std::vector<std::int32_t> ids;
    // Empty places and competitions without a database record are passed over, so the list can be
    // shorter than the nation's own.
    for (const auto& object : get_key_nation(entry).comps)
        if (object && object->record) ids.push_back(object->id());
    return ids;
}

// Builds the picture of one cup round in three steps: the clubs that are or could be in each tie,
// the latest score, and finally the entrants who appear in no tie. The last step relies on the
// marks collected during the first.
bool COMP_SCREEN_ANSWERS::get_cup_round(std::int32_t comp, int stage, int round, COMP_CUP_ROUND& out) const
{
    auto* cup = dynamic_cast<CUP*>(comp_screen_answers_stage_of(comp, stage));
    // The tie table is checked apart from the round table, because it is indexed by the same round
    // and may have fewer rows.
    if (!cup || !cup->round_valid(round) || static_cast<std::size_t>(round) >= cup->tie_table.size()) return false;
    out = {};
    const std::size_t r = static_cast<std::size_t>(round);
    out.code = cup->round_table[r].round_code;
    out.drawable = out.code != round_final && out.code != round_third_place;
    out.current_round = cup->current_round;
    // Only the last tie of the previous round is looked at, so a round counts as complete once
    // that tie has its fixtures. The first round, or a previous round without ties, also counts as
    // complete. Testing round 0 first keeps r - 1 from wrapping round.
    out.previous_complete = round == 0 || cup->tie_table[r - 1].empty() || cup->tie_table[r - 1].back().state == tie_fixtures_made;
    const MATCH_DAY_SERVICES& match_day = service<MATCH_DAY_SERVICES>();
    // One mark per entrant, set for everyone named in a tie or able to reach it; the byes at the
    // end are read from what stays unmarked.
    std::vector<bool> candidate(cup->entrants.size(), false);
    std::vector<std::int16_t> entrants;
    for (std::size_t j = 0; j < cup->tie_table[r].size(); ++j) {
        const CUP_TIE t = cup->tie_table[r][j];
        COMP_CUP_TIE tie;
        tie.state = t.state;
        // Home is done first, then away, with the same steps for both.
        for (int home = 1; home >= 0; --home) {
            std::vector<std::int32_t>& side = home ? tie.home : tie.away;
            const std::int16_t own = home ? t.home_entrant : t.away_entrant;
            entrants.clear();
            // A known entrant gives one club. Otherwise a side fed by an earlier tie lists every
            // club that could still come through it, so a side can hold several clubs. With
            // neither, it stays empty.
            if (own >= 0) entrants.push_back(own);
            else if (tie_feeder_tie(t, home) >= 0) cup->get_tie_candidates(round, static_cast<int>(j), home, entrants);
            for (std::int16_t e : entrants) {
                side.push_back(cup->entrant_club_id(e));
                // The club is listed in any case, but the mark is set only for an index inside the
                // entrant list, which keeps the write within bounds.
                if (e >= 0 && static_cast<std::size_t>(e) < candidate.size()) candidate[static_cast<std::size_t>(e)] = true;
            }
        }
        const CUP_MATCH_RESULT first = t.results[0];
        // 0xFF in the first match's home goals means that no match of the tie has a result yet, so
        // the tie keeps its defaults and has no score.
        if (first.home_goals != 0xFF) {
            tie.has_score = true;
            tie.home_outcome = t.home_outcome;
            tie.away_outcome = t.away_outcome;
            const CUP_MATCH_RESULT second = t.results[1], third = t.results[2];
            // The latest match played; the second is played at the other ground, so its sides turn round.
            const bool use_third = third.home_goals != 0xFF, use_second = !use_third && second.home_goals != 0xFF;
            const CUP_MATCH_RESULT m = use_third ? third : use_second ? second : first;
            // A score after extra time replaces the normal one: 1-1 with 2-1 stored for extra time
            // is shown as 2-1.
            const int home_goals = m.home_extra != 0xFF ? m.home_extra : m.home_goals;
            const int away_goals = m.away_extra != 0xFF ? m.away_extra : m.away_goals;
            // The tie's home side is the visitor in the second match, so a second match stored as
            // 2-1 gives the tie home 1, away 2. First and third matches keep their sides.
            tie.home_score = use_second ? away_goals : home_goals;
            tie.away_score = use_second ? home_goals : away_goals;
            // The shootout is read from the second match and turned round in the same way: 4-3
            // stored there gives the tie home 3, away 4.
            if (second.home_penalties != 0xFF) {
                tie.home_penalties = second.away_penalties;
                tie.away_penalties = second.home_penalties;
            }
            // The statistics offered are those of the fixture that the cup finds for this tie, and
            // they pass the same slot check as in line_of.
            if (const FIXTURE* f = cup->find_tie_fixture(round, static_cast<int>(j)))
                if (f->spare_id >= 0 && match_day.stats_slot_matches(f->spare_id, f->home_id, f->away_id, f->day, f->year)) {
                    tie.stats_kept = true;
                    tie.stats_slot = f->spare_id;
                }
        }
        out.ties.push_back(std::move(tie));
    }
    // Judged by the last tie only, like previous_complete above; a round without ties is not
    // complete.
    const bool complete = !out.ties.empty() && out.ties.back().state == tie_fixtures_made;
    const bool next_exists = r + 1 < cup->round_table.size() && cup->round_table[r + 1].round_code != round_final &&
                             cup->round_table[r + 1].round_code != round_third_place;
    // Byes are listed only when the round is behind the current one or its ties are all made,
    // since before that an entrant without a tie may still get one. The next round must exist and
    // be neither the final nor the third-place match.
    if ((round < cup->current_round || complete) && next_exists) {
        // Only the first counted_entrants(round) entries are considered, and of these only
        // unmarked ones whose place is 0. With 10 counted entrants, 6 of them in ties and all at
        // place 0, the other 4 are byes.
        const int joined = cup->counted_entrants(round);
        for (int e = 0; e < joined && static_cast<std::size_t>(e) < cup->entrants.size(); ++e)
            if (!candidate[static_cast<std::size_t>(e)] && cup->entrants[static_cast<std::size_t>(e)].place == 0)
                out.byes.push_back(cup->entrant_club_id(e));
    }
    return true;
}

// Unlike the answers that save and restore what they touch, this one hands the step to the cup and
// undoes nothing, although the method is const. A stage that is not a cup gives 0.
int COMP_SCREEN_ANSWERS::reveal_draw_step(std::int32_t comp, int stage, int round) const
{
    auto* cup = dynamic_cast<CUP*>(comp_screen_answers_stage_of(comp, stage));
    return cup ? cup->reveal_draw_step(round, -1, 1) : 0;
}

bool COMP_SCREEN_ANSWERS::get_club_season(std::int32_t club_id, int year, CLUB_SEASON_SPAN& span) const
{
    const CLUB* club = database_tables().clubs.get(club_id);
    if (!club) return false;
    const std::int8_t entry = get_club_key_nation(club);
    // The season crosses the new year only for a club of a key nation marked that way; national
    // teams are left out even if their nation is marked. The range tests must come first, since
    // the entry is used as an index.
    const bool crossing = entry >= 0 && entry < key_nation_total && get_key_nation(entry).spans_new_year != 0 &&
                          !is_national_team(club);
    // Other clubs have a season that starts on day 0 of the year given.
    const std::int16_t start = crossing ? get_key_nation(entry).season_change_day : 0;
    span.first = DATE::DATE_from_day_of_year(start, static_cast<std::uint16_t>(year));
    // The end is the same day one year later, so it is also the first day of the next season and
    // belongs to that one.
    span.end = DATE::DATE_from_day_of_year(start, static_cast<std::uint16_t>(year + 1));
    format_club_season(year, club, span.name, sizeof span.name);
    return true;
}

int COMP_SCREEN_ANSWERS::club_first_fixture_year(std::int32_t club) const
{
    return FIXTURE_MANAGER::get_club_first_fixture_year(club);
}

int COMP_SCREEN_ANSWERS::club_last_fixture_year(std::int32_t club) const
{
    return FIXTURE_MANAGER::get_club_last_fixture_year(club);
}

// The end date is exclusive, so a span from get_club_season can be passed in as it is.
std::vector<COMP_FIXTURE_LINE> COMP_SCREEN_ANSWERS::get_club_fixtures(std::int32_t club, const DATE& from, const DATE& end,
                                                                      bool first_team) const
{
    if (!fixture_manager || !database_tables().clubs.get(club)) return {};
    // get_fixtures takes the last day to include, so the exclusive end is moved back by one day.
    const DATE last = end.subtract_days(1);
    BLOB_LIST list;
    fixture_manager->get_fixtures(from.day, from.year, last.day, last.year, club, &list, -1, -2, first_team ? 1 : 0);
    std::vector<COMP_FIXTURE_LINE> lines;
    for (BLOB_NODE* node = list.head; node; node = node->next) lines.push_back(line_of(*static_cast<const FIXTURE*>(node->item())));
    // Sorted by date alone; being stable, the sort keeps matches on the same day in the order in
    // which the search gave them.
    std::stable_sort(lines.begin(), lines.end(), [](const COMP_FIXTURE_LINE& a, const COMP_FIXTURE_LINE& b) { return a.date < b.date; });
    return lines;
}

// Asks day by day what the club has arranged and keeps only the days with a request, a tour or an
// open tournament. An arrangement lasting several days gives a line for each of them.
std::vector<CLUB_ARRANGED_DAY> COMP_SCREEN_ANSWERS::get_arranged_days(std::int32_t club, const DATE& from, const DATE& end) const
{
    auto* friendly = get_friendly();
    if (!friendly) return {};
    // Only a club named by a request, a tour or a tournament slot has anything arranged.
    const bool named = std::any_of(friendly->requests.begin(), friendly->requests.end(),
                                   [club](const FRIENDLY_REQUEST& r) { return r.home == club || r.away == club; }) ||
                       std::any_of(friendly->tours.begin(), friendly->tours.end(), [club](const FRIENDLY_TOUR& t) { return t.organiser == club; }) ||
                       std::any_of(friendly->slots.begin(), friendly->slots.end(), [club](const FRIENDLY_TOURNAMENT& t) {
                           return t.in_use() && std::find(t.teams.begin(), t.teams.end(), club) != t.teams.end();
                       });
    std::vector<CLUB_ARRANGED_DAY> days;
    // If the club is named nowhere, the loop does not start, which saves an availability check for
    // every day of the span.
    for (DATE day = from; named && day < end; day = day.add_days(1)) {
        // Declared inside the loop so that the pointers are null again for each day and one day's
        // find cannot be taken for the next day's.
        FRIENDLY_TOURNAMENT* slot = nullptr;
        FRIENDLY_REQUEST* request = nullptr;
        FRIENDLY_TOUR* tour = nullptr;
        CLUB_ARRANGED_DAY arranged;
        arranged.date = day;
        // The check returns a state and fills in the pointers; each branch below tests its own
        // pointer together with the state before using it.
        arranged.state = friendly->check_club_available(club, day, &slot, &request, &tour, {}, arrange_away, 1);
        if (arranged.state == club_has_request && request) {
            arranged.home = request->home == club;
            // The opponent is whichever side of the request is not this club.
            arranged.other = arranged.home ? request->away : request->home;
            arranged.waiting = request->choosing != 0;
        } else if (arranged.state == club_touring && tour) {
            arranged.nation = tour->nation;
            arranged.waiting = tour->choosing != 0;
            arranged.other = tour->organiser;
        } else if (arranged.state == club_in_open_tournament && slot) {
            arranged.home = slot->organiser == club;
            arranged.waiting = slot->screen_open != 0;
            arranged.slot = slot->slot_index;
            arranged.has_competition = slot->competition != nullptr;
            std::snprintf(arranged.name, sizeof arranged.name, "%s", slot->name);
        } else {
            // Any other state, or a state whose pointer was not filled in, leaves the day out.
            continue;
        }
        days.push_back(arranged);
    }
    return days;
}

// Looks back from today for the latest match between two clubs. The output line is written only
// when a match is found.
bool COMP_SCREEN_ANSWERS::find_last_meeting(std::int32_t club, std::int32_t opponent, bool first_team,
                                            COMP_FIXTURE_LINE& meeting) const
{
    if (!fixture_manager) return false;
    const DATE today = game_state().today;
    // Starting from the last part of today makes a match already played today count as well.
    int year = today.year, day = today.day, part = fixture_parts - 1;
    BLOB_LIST list;
    if (fixture_manager->search_fixtures(year, day, part, 0, -1, -1, -1, club, opponent, 1, &list, 1, -2, first_team ? 1 : 0) <= 0)
        return false;
    for (BLOB_NODE* node = list.head; node; node = node->next) {
        const auto* f = static_cast<const FIXTURE*>(node->item());
        // The search can return postponed matches, which are no meeting and are passed over;
        // abandoned ones are accepted.
        if (f->home_goals == postponed_goals) continue;
        meeting = line_of(*f);
        return true;
    }
    return false;
}

// Lines keep the ranking order of get_top_teams. A type outside 1 to 17, or a competition without
// statistics, gives an empty list.
std::vector<COMP_STAT_LINE> COMP_SCREEN_ANSWERS::top_team_lines(std::int32_t comp, int type, int most) const
{
    std::vector<COMP_STAT_LINE> lines;
    COMP* object = get_comp_object(comp);
    if (!object || !object->stats || type < 1 || type > 17) return lines;
    for (const COMP_TEAM_STATS& team : object->stats->get_top_teams(type, most)) {
        COMP_STAT_LINE line;
        line.team = team.club_id;
        COMP_STATS::format_team_stat(&team, type, line.value, sizeof line.value, 0);
        lines.push_back(line);
    }
    return lines;
}

// Works like top_team_lines for players, with the mask handed on unchanged to get_top_players;
// each line carries both the player and his club.
std::vector<COMP_STAT_LINE> COMP_SCREEN_ANSWERS::top_player_lines(std::int32_t comp, int type, int most, int mask) const
{
    std::vector<COMP_STAT_LINE> lines;
    COMP* object = get_comp_object(comp);
    if (!object || !object->stats || type < 1 || type > 17) return lines;
    for (const COMP_PLAYER_STATS& player : object->stats->get_top_players(type, most, mask)) {
        COMP_STAT_LINE line;
        line.person = player.staff_id;
        line.team = player.club_id;
        object->stats->format_player_stat(&player, type, line.value, sizeof line.value, 1);
        lines.push_back(line);
    }
    return lines;
}

void COMP_SCREEN_ANSWERS::team_stat_caption(int type, char* text, int length) const
{
    text[0] = 0;
    // The buffer must be longer than 50 characters; one of exactly 50 gets an empty text.
    if (type >= 1 && type <= 17 && length > 50) COMP_STATS::get_team_stat_caption(type, text, length);
}

void COMP_SCREEN_ANSWERS::player_stat_caption(int type, char* text, int length) const
{
    text[0] = 0;
    if (type >= 1 && type <= 17 && length > 50) COMP_STATS::get_player_stat_caption(type, text, length);
}

std::vector<COMP_ENTRANT_LINE> COMP_SCREEN_ANSWERS::entrant_lines(std::int32_t comp) const
{
    std::vector<COMP_ENTRANT_LINE> lines;
    const COMP* object = get_comp_object(comp);
    if (!object) return lines;
    // The stated count may differ from the number of stored values, so the smaller one is used,
    // and a negative count is treated as 0.
    const std::size_t count = std::min(object->team_values.size(), static_cast<std::size_t>(std::max<int>(object->team_value_count, 0)));
    for (std::size_t i = 0; i < count; ++i) lines.push_back({object->team_values[i].team, object->team_values[i].value});
    return lines;
}

// Lists the stage indexes, from -1 upwards, that hold points averages; each can be passed to
// points_average_lines.
std::vector<int> COMP_SCREEN_ANSWERS::points_average_stages(std::int32_t comp) const
{
    std::vector<int> stages;
    COMP* object = get_comp_object(comp);
    if (!object) return stages;
    for (int index = -1; index <= object->last_stage; ++index)
        if (COMP* stage = object->get_stage(index); stage && !stage->points_averages.empty()) stages.push_back(index);
    return stages;
}

// On false the list is empty, but the year and the number of seasons are left as the caller had
// them.
bool COMP_SCREEN_ANSWERS::points_average_lines(std::int32_t comp, int stage, std::vector<COMP_AVERAGE_LINE>& lines,
                                               int& newest_year, int& seasons) const
{
    lines.clear();
    COMP* object = get_comp_object(comp);
    COMP* owner = object ? object->get_stage(stage) : nullptr;
    if (!owner || owner->points_averages.empty()) return false;
    // The averages are brought up to today on a copy: a look at the screen changes nothing the game keeps.
    const std::vector<POINTS_AVERAGE> kept = owner->points_averages;
    // The update writes into the stage's own averages, so they are copied before it and put back
    // after the result has been taken.
    owner->update_points_average(0);
    const std::vector<POINTS_AVERAGE> today = owner->points_averages;
    owner->points_averages = kept;
    // The first entry decides for the whole table: -1 games two seasons ago means that only two
    // seasons are counted.
    seasons = today.front().games_two_seasons_ago != -1 ? 3 : 2;
    newest_year = object->season_year;
    for (const POINTS_AVERAGE& entry : today) {
        // A negative team marks an entry without a club, which gets no line.
        if (entry.team < 0) continue;
        COMP_AVERAGE_LINE line;
        line.team = entry.team;
        line.average = entry.average;
        line.points[0] = entry.points_two_seasons_ago;
        line.games[0] = entry.games_two_seasons_ago;
        line.points[1] = entry.points_last_season;
        line.games[1] = entry.games_last_season;
        line.points[2] = entry.points_this_season;
        line.games[2] = entry.games_this_season;
        // With two seasons the columns move down by one so that the oldest is still first: 40
        // points last season and 25 in this one become 40, 25, 0.
        if (seasons == 2) {
            line.points[0] = line.points[1], line.games[0] = line.games[1];
            line.points[1] = line.points[2], line.games[1] = line.games[2];
            line.points[2] = 0, line.games[2] = 0;
        }
        lines.push_back(line);
    }
    return true;
}

// Goes through the whole history table for rows of this competition. Rows of the same year keep
// their table order in the final sort.
std::vector<COMP_WINNERS_LINE> COMP_SCREEN_ANSWERS::past_winners(std::int32_t comp) const
{
    std::vector<COMP_WINNERS_LINE> lines;
    for (const CLUB_COMP_HISTORY& row : database_tables().comp_history.counted()) {
        const std::int32_t owner = row.comp;
        if (owner != comp) continue;
        lines.push_back({.year = row.year, .winners = row.winners, .runners_up = row.runners_up, .third = row.third_place,
                         .hosts = row.hosts});
    }
    // Latest season first; the order of the table itself is left as it is.
    std::stable_sort(lines.begin(), lines.end(), [](const COMP_WINNERS_LINE& a, const COMP_WINNERS_LINE& b) { return a.year > b.year; });
    return lines;
}

// Gathers the honours of the two clubs in one list, in the order in which collect_club_honours
// delivers the rows.
std::vector<COMP_HONOUR_LINE> COMP_SCREEN_ANSWERS::club_honours(std::int32_t club, std::int32_t second) const
{
    const DATABASE_TABLES& t = database_tables();
    std::vector<COMP_HISTORY_ENTRY> rows;
    collect_club_honours(t.clubs.get(club), t.clubs.get(second), rows);
    std::vector<COMP_HONOUR_LINE> lines;
    lines.reserve(rows.size());
    for (const COMP_HISTORY_ENTRY& row : rows) {
        lines.push_back({.comp_id = row.comp, .year = row.year, .winners = row.winners, .runners_up = row.runners_up,
                         .third = row.third_place});
    }
    return lines;
}

namespace {

// The history a competition's statistics read from its history file, kept for the history screen.
class RECORD_HISTORY : public COMP_RECORD_HISTORY {
public:
    // Takes over the entries but holds only a reference to the statistics, which record_text still
    // needs. The history must therefore not be used after the competition's statistics are gone.
    RECORD_HISTORY(COMP_STATS& stats, std::vector<COMP_RECORD_HISTORY_ENTRY> entries) : stats_(stats), entries_(std::move(entries)) {}
    int size() const override { return static_cast<int>(entries_.size()); }
    int season(int entry) const override { return entry >= 0 && entry < size() ? entries_[static_cast<std::size_t>(entry)].season : 0; }
    bool record_text(int entry, int kind, COMP_TEXT& text) const override
    {
        // Entries count from 0 but kinds from 1, so kind 0 is refused and record_kind_count itself
        // is allowed.
        if (entry < 0 || entry >= size() || kind < 1 || kind > record_kind_count) return false;
        const COMP_RECORD_SET records = entries_[static_cast<std::size_t>(entry)].records;
        return stats_.compose_records_text(&records, kind, &text) == 1;
    }

private:
    COMP_STATS& stats_;
    std::vector<COMP_RECORD_HISTORY_ENTRY> entries_;
};

// This season's best average attendance and rating are worked out by sorting the statistics and kept in the
// running records. A look at the records must leave the saved game as it was: the guard puts the running
// records, and the teams or players with their sort order, back as they were.
class KEPT_STATISTICS {
public:
    // The running records and both sort keys are copied every time; the teams and players, which
    // are whole lists, only on request.
    KEPT_STATISTICS(COMP_STATS& stats, bool teams, bool players)
        : stats_(stats), records_(stats.current_records), team_key_(stats.team_sort_key), player_key_(stats.player_sort_key),
          keep_teams_(teams), keep_players_(players)
    {
        if (teams) teams_ = stats.teams;
        if (players) players_ = stats.players;
    }
    // Restoring in the destructor covers every way out of the scope, including a return whose
    // value is computed while the guard is alive.
    ~KEPT_STATISTICS()
    {
        stats_.current_records = records_;
        // The sort key goes back together with its list, because the key describes the order the
        // list is in; one without the other would disagree.
        if (keep_teams_) stats_.teams = std::move(teams_), stats_.team_sort_key = team_key_;
        if (keep_players_) stats_.players = std::move(players_), stats_.player_sort_key = player_key_;
    }
    // A copy would restore the same statistics a second time, so copying is ruled out.
    KEPT_STATISTICS(const KEPT_STATISTICS&) = delete;
    KEPT_STATISTICS& operator=(const KEPT_STATISTICS&) = delete;

private:
    COMP_STATS& stats_;
    COMP_RECORD_SET records_;
    std::uint8_t team_key_, player_key_;
    bool keep_teams_, keep_players_;
    std::vector<COMP_TEAM_STATS> teams_;
    std::vector<COMP_PLAYER_STATS> players_;
};

COMP_STATS* stats_of(std::int32_t comp)
{
    COMP* object = get_comp_object(comp);
    return object ? object->stats : nullptr;
}

}  // namespace

bool COMP_SCREEN_ANSWERS::comp_record_applies(std::int32_t comp, int kind) const
{
    COMP_STATS* stats = stats_of(comp);
    // The kind is checked against its range before it reaches shows_stat_type; without statistics
    // no record applies.
    return stats && kind >= 1 && kind <= record_kind_count && stats->shows_stat_type(kind) == 1;
}

void COMP_SCREEN_ANSWERS::comp_record_caption(int kind, char* text, int length) const
{
    char caption[200] = {};
    text[0] = 0;
    // The caption is composed in a local buffer and then cut to the caller's length, so a short
    // buffer gets a shortened caption where round_name would give none.
    if (COMP_STATS::get_record_caption(kind, caption, sizeof caption)) std::snprintf(text, static_cast<std::size_t>(length), "%s", caption);
}

void COMP_SCREEN_ANSWERS::comp_records_scope_name(int scope, char* text, int length) const
{
    char name[200] = {};
    text[0] = 0;
    // Scope 2 means the current records; every other value means the all-time ones, as in
    // comp_records_text.
    if (COMP_STATS::get_record_set_caption(scope == 2 ? record_set_current : record_set_all_time, name, sizeof name))
        std::snprintf(text, static_cast<std::size_t>(length), "%s", name);
}

bool COMP_SCREEN_ANSWERS::comp_records_text(std::int32_t comp, int scope, int kind, COMP_TEXT& text) const
{
    COMP_STATS* stats = stats_of(comp);
    if (!stats || kind < 1 || kind > record_kind_count) return false;
    // The all-time records are read without the guard; only the current ones below are composed
    // under it.
    if (scope != 2) return stats->get_records_text(record_set_all_time, kind, &text) == 1;
    // Kind 8 also has the teams put back and kind 18 the players; for other kinds the running
    // records are enough. The guard needs a name, since an unnamed one would be destroyed before
    // the next line runs.
    const KEPT_STATISTICS kept(*stats, kind == 8, kind == 18);
    return stats->get_records_text(record_set_current, kind, &text) == 1;
}

// The caller owns the history returned; null means that the competition has no statistics, while
// an empty history is still an object.
std::unique_ptr<COMP_RECORD_HISTORY> COMP_SCREEN_ANSWERS::load_comp_record_history(std::int32_t comp) const
{
    COMP_STATS* stats = stats_of(comp);
    if (!stats) return nullptr;
    std::vector<COMP_RECORD_HISTORY_ENTRY> entries;
    {
        // Loading runs with everything guarded, teams and players included. The inner block ends
        // the guard, so the live statistics are back in place before the history object is made.
        const KEPT_STATISTICS kept(*stats, true, true);
        entries = stats->load_history();
    }
    return std::make_unique<RECORD_HISTORY>(*stats, std::move(entries));
}
