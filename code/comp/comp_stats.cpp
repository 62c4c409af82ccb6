/*
 * Keeps one competition's figures: a line per club and per player, match totals, records, and the
 * runs carried over between seasons. Each match adds to the lines of both clubs and their players,
 * which are made on first use; the season's end empties them but saves the runs for a club's next
 * line. Lookups by id and sorted lists share the same vectors, re-sort them as needed and note the
 * order in a sort key, so a pointer to a line holds only until the next add or sort.
 */
#include "code/comp/comp_stats.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "base/random.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "code/comp/comp.h"
#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/database/records/place_records.h"
#include "code/services/finance.h"
#include "code/services/manager_jobs.h"
#include "code/services/match_stats_block.h"
#include "code/services/service_slot.h"
#include "code/services/stories.h"

namespace {

// The form arrays hold these codes, form_sum adds them up and form_letters turns them into
// letters, so a change here must be made there too. 0 is left free for a slot with no game.
constexpr std::int8_t result_win = 3;
constexpr std::int8_t result_score_draw = 2;
constexpr std::int8_t result_goalless_draw = 1;
constexpr std::int8_t result_defeat = -3;
constexpr std::int32_t team_growth = 2;
constexpr std::int32_t player_growth = 22;
constexpr std::int32_t stats_capacity_limit = 32767;

void push_form(std::int8_t (&form)[5], std::int8_t code)
{
    // Source and target overlap, hence memmove. Four codes move one slot back and the oldest drops
    // out: {3, 1, -3, 0, 0} with a new 2 becomes {2, 3, 1, -3, 0}.
    std::memmove(form + 1, form, 4);
    form[0] = code;
}

// A run one game longer, from today when it starts now (runs are packed fields: taken and given back by value).
RUN_RECORD extended(RUN_RECORD run, const DATE& today)
{
    run.length = run.length + 1;
    // Length 1 means the run stood at 0 before, so the start date still belongs to an earlier run
    // and is replaced.
    if (run.length == 1) run.start = today;
    run.end = today;
    return run;
}

RUN_RECORD ended(RUN_RECORD run)
{
    run.length = 0;
    return run;
}

// The staff record of the man of the match, when he plays for the club (or, with `other`, for another club).
const STAFF* man_of_the_match(std::int32_t player, const CLUB& club, bool other)
{
    if (player < 0) return nullptr;
    const RECORD_TABLE<STAFF>& staff = database_tables().staff;
    // The first staff record linked to the player decides: if its club does not fit, the answer is
    // null and the search stops.
    for (std::int32_t s = 0; s < staff.count; ++s) {
        const STAFF* person = staff.get(s);
        if (!person || person->player != player) continue;
        const bool own = person->club == club.id;
        return own != other ? person : nullptr;
    }
    return nullptr;
}

constexpr std::int32_t current_form = INT32_MAX;  // a save writes the newest layout

// The statistics as they lie in a competition's state: team capacity and teams, player capacity and players
// (29-byte lines before the passing figures), the match totals (not in the oldest games), both record sets,
// the history span, the completed seasons, the broken-record flags, then the saved runs with the count of
// those left to hand back.
void describe(STATE_STREAM& s, COMP_STATS& c)
{
    // One function serves both directions, so the order of these calls is the saved format itself:
    // moving, adding or dropping one makes existing saves unreadable unless a version test guards
    // it.
    s.value(c.team_capacity);
    s.counted<std::int32_t>(c.teams, static_cast<std::size_t>(stats_capacity_limit), "teams");
    s.value(c.player_capacity);
    std::size_t players = c.players.size();
    const bool full_lines = s.version() >= player_stats_full_version;
    if (s.count<std::int32_t>(players, static_cast<std::size_t>(stats_capacity_limit), "players",
                              full_lines ? sizeof(COMP_PLAYER_STATS) : old_player_stats_size)) {
        if (full_lines) {
            s.records(c.players, players, "players");
        } else {
            // Old lines fill only the front of each struct and the later fields keep their initial
            // values, so the fields in that front part must not be moved.
            c.players.assign(players, COMP_PLAYER_STATS{});
            for (COMP_PLAYER_STATS& line : c.players) s.raw(static_cast<void*>(&line), old_player_stats_size);
        }
    }
    if (s.version() > match_totals_version) s.value(c.match_totals);
    s.value(c.all_time_records);
    s.value(c.current_records);
    s.value(c.history_first);
    s.value(c.history_last);
    s.value(c.completed_seasons);
    s.value(c.broken);
    s.value(c.any_broken);
    std::size_t runs = c.saved_runs.size();
    if (!s.count<std::int32_t>(runs, static_cast<std::size_t>(stats_capacity_limit), "saved runs", sizeof(SAVED_TEAM_RUNS))) return;
    s.value(c.saved_runs_left);
    s.records(c.saved_runs, runs, "saved runs");
}

// Rows that were looked up by id since they were last put in another order: how many may have been added
// at the end since (a new team or player of the competition) for each to be put in its place alone.
constexpr std::ptrdiff_t few_added_rows = 8;

// Puts rows in order of `id_of`, stably. Most often they are in that order already but for the few rows
// added at the end since: each of these goes in after the equal ids before it, which is where a stable sort
// of the whole puts it (its output is the one order of the ids with ties kept as they stood).
template <typename ROW, typename ID_OF>
void sort_by_id(std::vector<ROW>& rows, ID_OF id_of)
{
    const auto less = [&](const ROW& a, const ROW& b) { return id_of(a) < id_of(b); };
    const auto sorted_end = std::is_sorted_until(rows.begin(), rows.end(), less);
    if (rows.end() - sorted_end > few_added_rows) {
        std::stable_sort(rows.begin(), rows.end(), less);
        return;
    }
    for (auto next = sorted_end; next != rows.end(); ++next) {
        const std::int32_t id = id_of(*next);
        // upper_bound lands behind equal ids, which keeps ties as they stood. With ids 10, 20, 40,
        // 30, 20 the tail starts at 30: it goes before 40, then the last 20 goes behind the first,
        // giving 10, 20, 20, 30, 40.
        const auto place = std::upper_bound(rows.begin(), next, id, [&](std::int32_t key, const ROW& b) { return key < id_of(b); });
        std::rotate(place, next, next + 1);
    }
}

// The row of an id (by `id_of`) in rows kept sorted by it: sorted first, stably, when another order was
// last used; null when the id has no row.
template <typename ROW, typename ID_OF>
ROW* find_by_id(std::vector<ROW>& rows, std::uint8_t& sort_key, std::int32_t id, ID_OF id_of)
{
    if (sort_key != stats_by_id) {
        sort_by_id(rows, id_of);
        sort_key = stats_by_id;
    }
    const auto it =
        std::lower_bound(rows.begin(), rows.end(), id, [&](const ROW& a, std::int32_t key) { return id_of(a) < key; });
    return it != rows.end() && id_of(*it) == id ? &*it : nullptr;
}

}  // namespace

COMP_STATS::COMP_STATS(COMP* owning) : owner(owning)
{
    all_time_records.clear();
    current_records.clear();
}

COMP_TEAM_STATS* COMP_STATS::find_team_stats(std::int32_t club_id)
{
    // While get_team_outcome has this set, every club id gets the same scratch line, and the
    // stored lines are neither searched nor sorted.
    if (override_team) return override_team;
    return find_by_id(teams, team_sort_key, club_id, [](const COMP_TEAM_STATS& t) { return t.club_id; });
}

COMP_PLAYER_STATS* COMP_STATS::find_player_stats(std::int32_t player_id)
{
    return find_by_id(players, player_sort_key, player_id, [](const COMP_PLAYER_STATS& p) { return p.player_id; });
}

// Does not check for an existing line, so callers look the club up first. Growing the vector can
// move it, which ends earlier pointers into teams.
COMP_TEAM_STATS* COMP_STATS::add_team_stats(std::int32_t club_id)
{
    if (static_cast<std::int32_t>(teams.size()) >= team_capacity) team_capacity += team_growth;
    COMP_TEAM_STATS team{};
    team.club_id = club_id;
    teams.push_back(team);
    // The new line stands at the end whatever its id, so the order is marked as lost and the next
    // lookup restores it.
    team_sort_key = stats_unsorted;
    // If the club had a line when the last season ended, its four runs go on from there.
    restore_team_runs(teams.back());
    return &teams.back();
}

COMP_PLAYER_STATS* COMP_STATS::add_player_stats(std::int32_t player_id, std::int32_t staff_id)
{
    if (static_cast<std::int32_t>(players.size()) >= player_capacity) player_capacity += player_growth;
    COMP_PLAYER_STATS player{};
    player.player_id = player_id;
    player.staff_id = staff_id;
    player.last_round_key = 255;
    players.push_back(player);
    player_sort_key = stats_unsorted;
    return &players.back();
}

COMP_TEAM_STATS* COMP_STATS::set_team_position(const CLUB* club, std::uint8_t position)
{
    if (!club) {
        REPORT_ERROR();
        return nullptr;
    }
    COMP_TEAM_STATS* team = find_team_stats(club->id);
    if (!team) team = add_team_stats(club->id);
    team->position = position;
    return team;
}

void COMP_STATS::save_team_runs()
{
    // Runs that no club claimed since the last time are dropped, as the list is built anew from
    // this season's teams.
    saved_runs.clear();
    saved_runs_left = 0;
    for (const COMP_TEAM_STATS& team : teams) {
        SAVED_TEAM_RUNS saved{};
        saved.club_id = team.club_id;
        // restore_team_runs takes the four back by index, so the order here and there must agree.
        // The end date is not kept; restoring sets it to the current day.
        const RUN_RECORD runs[4] = {team.winning_run, team.losing_run, team.unbeaten_run, team.winless_run};
        for (int r = 0; r < 4; ++r) {
            saved.runs[r].length = static_cast<std::int16_t>(runs[r].length);
            saved.runs[r].start_day = runs[r].start.day;
            saved.runs[r].start_year = static_cast<std::int16_t>(runs[r].start.year);
        }
        saved_runs.push_back(saved);
    }
    // restore_team_runs finds a club by binary search, and load refuses a list that is out of
    // order.
    std::stable_sort(saved_runs.begin(), saved_runs.end(),
                     [](const SAVED_TEAM_RUNS& a, const SAVED_TEAM_RUNS& b) { return a.club_id < b.club_id; });
    saved_runs_left = static_cast<std::int32_t>(saved_runs.size());
}

void COMP_STATS::restore_team_runs(COMP_TEAM_STATS& team)
{
    if (saved_runs.empty()) return;
    const std::int32_t club = team.club_id;
    const auto it = std::lower_bound(saved_runs.begin(), saved_runs.end(), club,
                                     [](const SAVED_TEAM_RUNS& a, std::int32_t id) { return a.club_id < id; });
    if (it == saved_runs.end() || it->club_id != club) return;
    const DATE today = game_state().today;
    RUN_RECORD runs[4];
    for (int r = 0; r < 4; ++r) {
        runs[r].length = it->runs[r].length;
        runs[r].start = DATE::DATE_from_day_of_year(it->runs[r].start_day, static_cast<std::uint16_t>(it->runs[r].start_year));
        runs[r].end = today;
    }
    team.winning_run = runs[0];
    team.losing_run = runs[1];
    team.unbeaten_run = runs[2];
    team.winless_run = runs[3];
    // Counts claims and removes no single entry: once as many clubs have come back as were saved,
    // the whole list goes. If 3 of 20 do not return, it stays until save_team_runs replaces it.
    if (--saved_runs_left <= 0) {
        saved_runs.clear();
        saved_runs_left = 0;
    }
}

int COMP_STATS::end_season(int archive)
{
    // The order matters: archiving comes before the season's records are cleared, and the runs
    // must be copied while the team lines still exist. This function does not clear match_totals.
    if (archive) archive_records();
    current_records.clear();
    save_team_runs();
    teams.clear();
    team_capacity = 0;
    team_sort_key = stats_unsorted;
    players.clear();
    player_capacity = 0;
    player_sort_key = stats_unsorted;
    return 1;
}

int COMP_STATS::record_match(const FIXTURE* fixture, const MATCH_STATS_BLOCK* block, std::int16_t home_points,
                             std::int16_t away_points)
{
    if (!fixture || !block) {
        REPORT_ERROR();
        return 0;
    }
    record_side(*fixture, *block, 0, home_points);
    record_side(*fixture, *block, 1, away_points);
    check_match_records(*fixture, *block, 0, home_points);
    check_match_records(*fixture, *block, 1, away_points);
    // One more match puts these held figures out of date, so both go to -1 instead of keeping the
    // old value.
    current_records.average_attendance = -1;
    current_records.rating = -1.0f;
    if (MATCH_STATS_VIEW(*block).totals_marker() != 0) add_match_totals(block);
    return 1;
}

void COMP_STATS::record_side(const FIXTURE& fixture, const MATCH_STATS_BLOCK& match_stats, int side, std::int16_t)
{
    const MATCH_STATS_VIEW block(match_stats);
    DATABASE_TABLES& tables = database_tables();
    const std::int32_t club_id = side == 0 ? fixture.home_id : fixture.away_id;
    const CLUB* club = tables.clubs.get(club_id);
    if (!club) return;
    // The extra-time score replaces the normal one and is not added to it: 1-1 with 2-1 in the
    // extra fields counts as 2 goals for and 1 against for the home side.
    const bool extra = fixture.home_goals_extra != unplayed_goals;
    const int home_goals = extra ? fixture.home_goals_extra : fixture.home_goals;
    const int away_goals = extra ? fixture.away_goals_extra : fixture.away_goals;
    const int goals_for = side == 0 ? home_goals : away_goals;
    const int goals_against = side == 0 ? away_goals : home_goals;
    const int venue = get_fixture_venue(club, fixture);
    const DATE today = game_state().today;

    COMP_TEAM_STATS* found = find_team_stats(club_id);
    COMP_TEAM_STATS& team = found ? *found : *add_team_stats(club_id);
    team.games = static_cast<std::uint8_t>(team.games + 1);
    const std::int8_t code = goals_for > goals_against   ? result_win
                             : goals_for < goals_against ? result_defeat
                             : goals_for > 0             ? result_score_draw
                                                         : result_goalless_draw;
    // The venue decides here, not the side: a value other than 1 or 2 adds to the overall form
    // only.
    if (venue == 1) {
        team.home_games = static_cast<std::uint8_t>(team.home_games + 1);
        team.home_attendance = team.home_attendance + block.attendance();
        push_form(team.home_form, code);
    } else if (venue == 2) {
        push_form(team.away_form, code);
    }
    push_form(team.form, code);

    const bool story_club = club->division == fixture.comp_id && club->manager != no_link &&
                            [&] {
                                const NATION* nation = tables.nations.get(club->nation);
                                return nation && nation->selection_flags != 0;
                            }();
    const auto run_story = [&](std::int32_t run, char kind, bool other) {
        if (!story_club) return;
        const int threshold = 10 + random_number(10);
        // The limit is 10 plus a random part. The second test keeps out runs longer than this
        // season's games, since restored runs may reach back into the last season: a run of 14
        // after 9 games gives no story.
        if (run <= threshold || team.games < run) return;
        if (random_number(10000) >= club->reputation) return;
        if (random_number(3) != 0) return;
        service<STORY_CALLS>().create_club_story(*club, kind, man_of_the_match(block.man_of_the_match(), *club, other),
                                                 &fixture, run);
    };
    if (code == result_win) {
        team.winning_run = extended(team.winning_run, today);
        // The broken run must be read before ended sets it to 0. A win that ends a winless run
        // names the club's own man of the match; a defeat that ends an unbeaten run names one from
        // another club.
        run_story(team.winless_run.length, 'Q', false);
        team.losing_run = ended(team.losing_run);
        team.winless_run = ended(team.winless_run);
    } else if (code == result_defeat) {
        team.losing_run = extended(team.losing_run, today);
        run_story(team.unbeaten_run.length, 'P', true);
        team.winning_run = ended(team.winning_run);
        team.unbeaten_run = ended(team.unbeaten_run);
    }
    // A draw passes through both blocks: it lengthens the unbeaten and the winless run and ends
    // the other two. From zero, win, win, draw leaves winning 0, losing 0, unbeaten 3 and winless
    // 1.
    if (code != result_defeat) {
        team.unbeaten_run = extended(team.unbeaten_run, today);
        team.losing_run = ended(team.losing_run);
    }
    if (code != result_win) {
        team.winless_run = extended(team.winless_run, today);
        team.winning_run = ended(team.winning_run);
    }
    if (goals_for > 0) team.goals = static_cast<std::uint8_t>(team.goals + goals_for);
    if (goals_against > 0) team.conceded = static_cast<std::uint8_t>(team.conceded + goals_against);
    team.penalties = static_cast<std::uint8_t>(team.penalties + block.team_byte(side, 3));
    team.penalties_second = static_cast<std::uint8_t>(team.penalties_second + block.team_byte(side, 4));
    team.corner_goals = static_cast<std::uint8_t>(team.corner_goals + block.team_byte(side, 5));
    team.indirect_free_kick_goals = static_cast<std::uint8_t>(team.indirect_free_kick_goals + block.team_byte(side, 6));
    team.direct_free_kick_goals = static_cast<std::uint8_t>(team.direct_free_kick_goals + block.team_byte(side, 7));
    const std::uint8_t yellow = block.team_byte(side, 15);
    const std::uint8_t red = block.team_byte(side, 16);
    // Only new cards can lift the points over a limit, so a match without any skips the fine.
    if (yellow || red) {
        team.yellow_cards = static_cast<std::uint8_t>(team.yellow_cards + yellow);
        team.red_cards = static_cast<std::uint8_t>(team.red_cards + red);
        apply_association_fine(*club, team);
    }

    const std::int32_t real_staff = tables.staff.count;
    for (int j = 0; j < match_player_lines; ++j) {
        const std::int32_t staff = block.line_staff(side, j);
        const std::int32_t player = block.line_player(side, j);
        const bool substitute = j >= 11;
        if (staff == -1 || player == -1) continue;
        // Lines from 11 on are substitutes. 255 marks one who did not come on and so gets no
        // appearance; for the others the minute at this offset is the start of their playing time
        // below.
        if (substitute && block.line_byte(side, j, 50) == 255) continue;
        if (staff < 0 || staff >= real_staff) continue;
        COMP_PLAYER_STATS* line = find_player_stats(player);
        if (!line) line = add_player_stats(player, staff);
        line->club_id = club_id;
        line->last_round_key = static_cast<std::uint8_t>(fixture.round_key);
        line->appearances = static_cast<std::uint8_t>(line->appearances + 1);
        if (substitute) line->substitute_appearances = static_cast<std::uint8_t>(line->substitute_appearances + 1);
        line->goals = static_cast<std::uint8_t>(line->goals + block.line_byte(side, j, 33));
        line->conceded = static_cast<std::uint8_t>(line->conceded + block.line_byte(side, j, 34));
        line->penalties = static_cast<std::uint8_t>(line->penalties + block.line_byte(side, j, 35));
        line->penalties_second = static_cast<std::uint8_t>(line->penalties_second + block.line_byte(side, j, 36));
        line->assists = static_cast<std::uint8_t>(line->assists + block.line_byte(side, j, 39));
        line->team_goals = static_cast<std::uint8_t>(line->team_goals + goals_for);
        line->team_conceded = static_cast<std::uint8_t>(line->team_conceded + goals_against);
        if (code == result_win) line->games_won = static_cast<std::uint8_t>(line->games_won + 1);
        if (code == result_defeat) line->games_lost = static_cast<std::uint8_t>(line->games_lost + 1);
        line->yellow_cards = static_cast<std::uint8_t>(line->yellow_cards + block.line_byte(side, j, 44));
        line->red_cards = static_cast<std::uint8_t>(line->red_cards + block.line_byte(side, j, 45));
        if (player == block.man_of_the_match()) line->man_of_the_match = static_cast<std::uint8_t>(line->man_of_the_match + 1);
        line->rating_total = static_cast<std::int16_t>(line->rating_total + block.line_byte(side, j, 53));
        // A match with the flag set still counts in appearances, goals and cards, but adds nothing
        // to passes, shots or minutes, so it does not help a player reach the minutes rule.
        if (block.detail_flag() == 0) {
            line->passes = static_cast<std::int16_t>(line->passes + block.line_byte(side, j, 62));
            line->passes_completed = static_cast<std::int16_t>(line->passes_completed + block.line_byte(side, j, 63));
            line->tackles = static_cast<std::int16_t>(line->tackles + block.line_byte(side, j, 66));
            line->dribbles = static_cast<std::int16_t>(line->dribbles + block.line_byte(side, j, 40));
            line->shots = static_cast<std::int16_t>(line->shots + block.line_byte(side, j, 37));
            line->shots_on_target = static_cast<std::int16_t>(line->shots_on_target + block.line_byte(side, j, 38));
            const int off = block.line_minute(side, j, 52);
            const int sent_off = block.line_minute(side, j, 48);
            // A minute below 0 means it did not happen. Going off is looked at first, then a
            // sending-off, then the match length: on at 60 with a length of 90 gives 30 minutes,
            // and a starter sent off at 35 gets 35.
            const int end = off >= 0 ? off : sent_off >= 0 ? sent_off : block.match_length();
            const int start = substitute ? block.line_minute(side, j, 50) : 0;
            line->minutes = line->minutes + (end - start);
        }
    }
}

void COMP_STATS::apply_association_fine(const CLUB& club, const COMP_TEAM_STATS& team)
{
    const BOARD_RELATION_CALLS& board = service<BOARD_RELATION_CALLS>();
    const FINANCE_SERVICES& finances = service<FINANCE_SERVICES>();
    std::uint8_t bits = 0;
    if (!finances.finances_running() || !board.get_fine_bits(club, &bits)) return;
    // The low three bits are read as a signed number from -4 to 3: 2 stays 2, 5 becomes -3. No
    // negative level matches a limit below.
    const int level = (bits & 4) ? static_cast<int>(bits & 7) - 8 : static_cast<int>(bits & 7);
    const int points = team.yellow_cards + 4 * team.red_cards;
    const int reputation = club.reputation;
    std::int32_t fine = 0;
    // A red weighs as much as four yellows: 50 yellow and 4 red make 66 points, over the first
    // limit, and with a reputation of 5000 the fine is 17500. The limits 65, 90, 115 and 140
    // belong to levels 0 to 3, and the last also needs a random draw of 0.
    if (level == 0 && points > 65) fine = reputation * 3 + 2500;
    else if (level == 1 && points > 90) fine = reputation * 5 + 10000;
    else if (level == 2 && points > 115) fine = reputation * 10 + 25000;
    else if (level == 3 && points > 140 && random_number(10) == 0) fine = reputation * 10 + 25000;
    if (fine == 0) return;
    service<STORY_CALLS>().create_fa_fine_news(club, level, fine);
    // Moving the level on stops the same total from being fined again after the next card. After
    // level 3 the stored value is 4, which reads back as -4 and matches no limit. The other bits
    // are kept.
    board.set_fine_bits(club, static_cast<std::uint8_t>((bits & ~7) | ((level + 1) & 7)));
    finances.pay_fine(club, fine);
}

int COMP_STATS::add_match_totals(const MATCH_STATS_BLOCK* match_stats)
{
    if (!match_stats) {
        REPORT_ERROR();
        return 0;
    }
    const MATCH_STATS_VIEW view(*match_stats);
    if (view.detail_flag() != 0) return 0;
    for (int side = 0; side < 2; ++side) {
        for (int j = 0; j < match_player_lines; ++j) {
            if (view.line_staff(side, j) == -1 || view.line_player(side, j) == -1) continue;
            if (j >= 11 && view.line_byte(side, j, 50) == 255) continue;
            const auto at = [&](std::size_t offset) { return static_cast<std::int32_t>(view.line_byte(side, j, offset)); };
            // In the totals, 0 to 5 come from bytes 62 to 67, 6 to 8 hold three figures for both
            // sides together, 9 to 11 repeat them for side 0 and 12 to 14 for side 1, 15 to 23
            // take the nine offsets below, and 24 counts matches. Byte 33 of side 1, for instance,
            // goes into 8 and 14.
            for (int k = 0; k < 6; ++k) match_totals[static_cast<std::size_t>(k)] += at(62 + static_cast<std::size_t>(k));
            const std::size_t base = side == 0 ? 9 : 12;
            for (std::size_t k = 0; k < 3; ++k) {
                const std::int32_t value = at(k == 0 ? 37 : k == 1 ? 38 : 33);
                match_totals[6 + k] += value;
                match_totals[base + k] += value;
            }
            const std::size_t others[9] = {39, 40, 71, 43, 41, 42, 53, 44, 45};
            for (std::size_t k = 0; k < 9; ++k) match_totals[15 + k] += at(others[k]);
        }
    }
    match_totals[24] += 1;
    return 1;
}

int COMP_STATS::get_team_outcome(const CLUB* club, std::uint8_t* best, std::uint8_t* expected, std::uint8_t* worst)
{
    if (!club || !owner) return 0;
    // Latest stage first, then -1 for the owner itself: with last_stage 2 the order is 2, 1, 0,
    // -1. The first one that has the club is the only one asked for a prediction.
    for (int s = owner->last_stage; s >= -1; --s) {
        COMP* stage = s == -1 ? owner
                      : static_cast<std::size_t>(s) < owner->stages.size() ? owner->stages[static_cast<std::size_t>(s)].get()
                                                                          : nullptr;
        if (!stage || !stage->has_team(club)) continue;
        COMP_TEAM_STATS scratch{};
        // Lookups during the prediction get a scratch line, so they do not reach the stored
        // outcome. It must be taken back before the lookup at the end, which would otherwise
        // return the scratch line after its lifetime.
        override_team = &scratch;
        const int predicted = stage->predict_team_outcome(club);
        override_team = nullptr;
        if (predicted) {
            if (best) *best = scratch.outcome[1];
            if (expected) *expected = scratch.outcome[0];
            if (worst) *worst = scratch.outcome[2];
            return 1;
        }
        break;
    }
    // Without a prediction the stored outcome fills the outputs, yet the result stays 0: 1 is kept
    // for a fresh prediction. With no line either, the outputs are left untouched.
    if (const COMP_TEAM_STATS* line = find_team_stats(club->id)) {
        if (best) *best = line->outcome[1];
        if (expected) *expected = line->outcome[0];
        if (worst) *worst = line->outcome[2];
    }
    return 0;
}

void COMP_STATS::save(std::vector<std::uint8_t>& out)
{
    // load refuses a list that has entries but none left to claim.
    if (saved_runs_left <= 0) {
        saved_runs.clear();
        saved_runs_left = 0;
    }
    STATE_STREAM stream;
    stream.set_version(current_form);
    describe(stream, *this);
    out.insert(out.end(), stream.bytes().begin(), stream.bytes().end());
}

int COMP_STATS::load(std::span<const std::uint8_t>& rest, std::int32_t game_version)
{
    STATE_STREAM in(rest, "competition statistics");
    in.set_version(game_version < 0 ? -game_version : game_version);
    // Read into a second object, so that a state refused by one of the checks below leaves this
    // one and `rest` as they were.
    COMP_STATS read(owner);
    describe(in, read);
    if (!in.ok()) {
        debug_text("COMP_STATS::load() : %s", in.error().c_str());
        return REPORT_ERROR(), 0;
    }
    const auto counted = [](std::int32_t capacity, std::size_t count) {
        return capacity >= 0 && capacity <= stats_capacity_limit && count <= static_cast<std::size_t>(capacity);
    };
    if (!counted(read.team_capacity, read.teams.size()) || !counted(read.player_capacity, read.players.size()))
        return REPORT_ERROR(), 0;
    // Saved runs are kept only while some are left to hand back (the writer drops them at 0).
    const std::size_t run_count = read.saved_runs.size();
    if (read.saved_runs_left < 0 || static_cast<std::size_t>(read.saved_runs_left) > run_count ||
        (run_count > 0 && read.saved_runs_left == 0))
        return REPORT_ERROR(), 0;
    for (std::size_t i = 1; i < run_count; ++i)
        if (read.saved_runs[i - 1].club_id > read.saved_runs[i].club_id) return REPORT_ERROR(), 0;

    team_capacity = read.team_capacity;
    teams.swap(read.teams);
    // The lines may have been saved in any order, so the first lookup has to sort them.
    team_sort_key = stats_unsorted;
    player_capacity = read.player_capacity;
    players.swap(read.players);
    player_sort_key = stats_unsorted;
    match_totals = read.match_totals;
    all_time_records = read.all_time_records;
    current_records = read.current_records;
    history_first = read.history_first;
    history_last = read.history_last;
    completed_seasons = read.completed_seasons;
    broken = read.broken;
    any_broken = read.any_broken;
    saved_runs.swap(read.saved_runs);
    saved_runs_left = read.saved_runs_left;
    rest = rest.subspan(in.position());
    return 1;
}
