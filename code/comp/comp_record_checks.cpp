// The record checks of a played match: the current season's records first, then the all-time records, with
// the broken-record flags that turn into news.
#include "base/date.h"
#include "code/comp/comp.h"
#include "code/comp/comp_records.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/services/calendar_calls.h"
#include "code/services/match_stats_block.h"
#include "code/services/service_slot.h"

namespace {

// The facts that the news conditions share. The statistics are held by reference, so a flag lands
// in the object at once, while the records themselves are changed in copies and stored at the end.
struct CONTEXT {
    COMP_STATS& stats;
    bool club_league;
    int seasons;
    std::int16_t year;
    // Flags are set here and not cleared, so a kind raised for one side stays raised when the
    // other side is checked. The kind number is used directly as the index into broken.
    void raise(int kind, bool condition)
    {
        if (!condition) return;
        stats.broken[static_cast<std::size_t>(kind)] = 1;
        stats.any_broken = 1;
    }
};

// Whole years and days from the birth to the day.
DATE age_on(const DATE& day, const DATE& born) { return day.subtract_date(born); }
// Years decide first and days only break a tie: 17 years 300 days is younger than 18 years 2 days.
// Equal ages are not younger, so a tie leaves the holder in place.
bool younger(const DATE& a, const DATE& b) { return a.year < b.year || (a.year == b.year && a.day < b.day); }

}  // namespace

// Checks one side of the match. Each value is tried against the season's record first and against
// the all-time one only if it beat that. Team and player totals are read, not updated, so the
// match must already be in them to count. Nothing changes without an owner, for a friendly
// competition, or for a club that is unknown or has no statistics.
void COMP_STATS::check_match_records(const FIXTURE& fixture, const MATCH_STATS_BLOCK& match_stats, int side, int side_points)
{
    const MATCH_STATS_VIEW block(match_stats);
    if (!owner || service<FRIENDLY_CALLS>().is_friendly(owner->id())) return;
    DATABASE_TABLES& tables = database_tables();
    const std::int32_t club_id = side == 0 ? fixture.home_id : fixture.away_id;
    const CLUB* club = tables.clubs.get(club_id);
    const COMP_TEAM_STATS* found = find_team_stats(club_id);
    if (!club || !found) return;
    const COMP_TEAM_STATS team = *found;
    CONTEXT c{*this, is_club_league(owner->id()), completed_seasons, owner->season_year};
    // All changes go into these two copies, so the stored records stay as they were until the last
    // two lines of the method.
    COMP_RECORD_SET cur = current_records;
    COMP_RECORD_SET all = all_time_records;
    MATCH_RECORD match{};
    create_match_record(fixture, *club, match);
    const int goals_for = match.goals_for, goals_against = match.goals_against;

    // Kinds 2-4: team totals with a club and a season.
    const auto team_total = [&](int kind, int value, std::int16_t& cur_value, std::int32_t& cur_club, std::int16_t& cur_season,
                                std::int16_t& all_value, std::int32_t& all_club, std::int16_t& all_season) {
        // A value of -1 means that no record is held yet. Equal values do not replace one: with 70
        // held, another 70 is ignored and 71 goes in.
        if (cur_value != -1 && value <= cur_value) return;
        cur_value = static_cast<std::int16_t>(value);
        cur_club = club_id;
        // The season's own records carry 0 as their season; the real year is stored only with an
        // all-time record.
        cur_season = 0;
        if (all_value != -1 && value <= all_value) return;
        // News needs three completed seasons and a club league. A club that improves its own
        // record again in the same season is not announced again. The test must come before the
        // three assignments below, which overwrite the old holder it compares with.
        c.raise(kind, c.seasons >= 3 && c.club_league && (c.year != all_season || club_id != all_club));
        all_value = cur_value;
        all_club = club_id;
        all_season = c.year;
    };
    {
        // team_total changes these locals, not the record sets, so each one has to be copied back
        // after the call or the new record is lost.
        std::int16_t cv = cur.points, as = all.points_season, av = all.points, cs = cur.points_season;
        std::int32_t cc = cur.points_club, ac = all.points_club;
        // The points are the side's total in the league after this match.
        const int points = c.club_league ? side_points : 0;
        // A side with no points yet is passed over, so a total of 0 never fills an empty record.
        if (c.club_league && points > 0) team_total(2, points, cv, cc, cs, av, ac, as);
        cur.points = cv, cur.points_club = cc, cur.points_season = cs, all.points = av, all.points_club = ac, all.points_season = as;
    }
    if (goals_for > 0) {
        std::int16_t cv = cur.goals, cs = cur.goals_season, av = all.goals, as = all.goals_season;
        std::int32_t cc = cur.goals_club, ac = all.goals_club;
        // The season's total is compared, not the goals of this match. The match's goals only
        // decide whether to look, since a total cannot have grown without one.
        team_total(3, team.goals, cv, cc, cs, av, ac, as);
        cur.goals = cv, cur.goals_club = cc, cur.goals_season = cs, all.goals = av, all.goals_club = ac, all.goals_season = as;
    }
    if (goals_against > 0) {
        std::int16_t cv = cur.conceded, cs = cur.conceded_season, av = all.conceded, as = all.conceded_season;
        std::int32_t cc = cur.conceded_club, ac = all.conceded_club;
        team_total(4, team.conceded, cv, cc, cs, av, ac, as);
        cur.conceded = cv, cur.conceded_club = cc, cur.conceded_season = cs, all.conceded = av, all.conceded_club = ac,
        all.conceded_season = as;
    }
    // Kind 5: team discipline.
    if (block.team_byte(side, 15) || block.team_byte(side, 16)) {
        // A red card weighs as much as three yellows: five yellows and one red make 8 points and
        // beat seven yellows with no red. Only the cards are stored, so the held score is worked
        // out again for each comparison.
        const int points = team.yellow_cards + 3 * team.red_cards;
        if (cur.team_yellow == -1 || points > cur.team_yellow + 3 * cur.team_red) {
            cur.team_yellow = static_cast<std::int8_t>(team.yellow_cards);
            cur.team_red = static_cast<std::int8_t>(team.red_cards);
            cur.discipline_club = club_id;
            cur.discipline_season = 0;
            if (all.team_yellow == -1 || points > all.team_yellow + 3 * all.team_red) {
                // The record is replaced whenever the points are higher, but it is news only with
                // at least two yellow and two red cards.
                c.raise(5, c.seasons >= 3 && c.club_league && team.yellow_cards >= 2 && team.red_cards >= 2 &&
                               (c.year != all.discipline_season || club_id != all.discipline_club));
                all.team_yellow = cur.team_yellow;
                all.team_red = cur.team_red;
                all.discipline_club = club_id;
                all.discipline_season = c.year;
            }
        }
    }
    // Kinds 6 and 7: attendances.
    const std::int32_t attendance = block.attendance();
    // Zero or less is not taken as an attendance. The highest value needs no test for an empty
    // record, because a positive number beats -1 anyway.
    if (attendance > 0 && attendance > cur.highest_attendance) {
        cur.highest_attendance = attendance;
        cur.highest_attendance_match = match;
        if (attendance > all.highest_attendance) {
            c.raise(6, c.seasons >= 3 && c.club_league);
            all.highest_attendance = attendance;
            all.highest_attendance_match = match;
        }
    }
    // Here the -1 has to be tested, as no attendance is below it and the first match would
    // otherwise never enter.
    if (attendance > 0 && (cur.lowest_attendance == -1 || attendance < cur.lowest_attendance)) {
        cur.lowest_attendance = attendance;
        cur.lowest_attendance_match = match;
        if (all.lowest_attendance == -1 || attendance < all.lowest_attendance) {
            c.raise(7, c.seasons >= 3 && c.club_league);
            all.lowest_attendance = attendance;
            all.lowest_attendance_match = match;
        }
    }
    // Kind 9: the biggest win; kind 10: the highest scoring game (once a match).
    if (goals_for > goals_against) {
        // A match record with competition id -1 is empty, so the first win goes in without a
        // comparison.
        const MATCH_RECORD current = cur.biggest_win;
        if (current.comp_id == -1 || is_bigger_win(match, current)) {
            cur.biggest_win = match;
            const MATCH_RECORD best = all.biggest_win;
            if (best.comp_id == -1 || is_bigger_win(match, best)) {
                // The size of the win alone makes the news, with no demand on seasons or league:
                // 8-0 raises the flag, 9-2 with its margin of seven does not.
                c.raise(9, goals_for - goals_against >= 8);
                all.biggest_win = match;
            }
        }
    }
    // Both sides share the same total, so only the call for the home side looks at it. Both teams
    // must have scored: a 4-3 is tried, a 7-0 is not.
    if (side == 0 && goals_for > 0 && goals_against > 0) {
        const MATCH_RECORD current = cur.highest_scoring;
        if (current.comp_id == -1 || is_higher_scoring_match(match, current)) {
            cur.highest_scoring = match;
            const MATCH_RECORD best = all.highest_scoring;
            if (best.comp_id == -1 || is_higher_scoring_match(match, best)) {
                c.raise(10, goals_for + goals_against >= 10);
                all.highest_scoring = match;
            }
        }
    }
    // Kinds 11-14: the runs.
    const RUN_RECORD runs[4] = {team.winning_run, team.losing_run, team.unbeaten_run, team.winless_run};
    for (int r = 0; r < 4; ++r) {
        const RUN_RECORD run = runs[r];
        const TEAM_RUN_RECORD held = cur.runs[r];
        const RUN_RECORD held_run = held.run;
        if (run.length <= held_run.length) continue;
        cur.runs[r] = TEAM_RUN_RECORD{run, club_id};
        const TEAM_RUN_RECORD record = all.runs[r];
        const RUN_RECORD record_run = record.run;
        if (run.length <= record_run.length) continue;
        const DATE start = run.start, record_start = record_run.start;
        // A run with the same start and club as the record is that same run grown longer. If
        // another club holds the winning record at 14, the fifteenth win in a row raises the flag
        // and the sixteenth only lengthens the entry.
        const bool other_run = !(start == record_start) || record.club_id != club_id;
        // The first two kinds of run need 12 matches to be news, the unbeaten and winless runs 24.
        c.raise(11 + r, run.length >= (r < 2 ? 12 : 24) && other_run);
        all.runs[r] = TEAM_RUN_RECORD{run, club_id};
    }

    // Kinds 15-22: the players of the side.
    const DATE today = game_state().today;
    for (int j = 0; j < match_player_lines; ++j) {
        const std::int32_t staff_id = block.line_staff(side, j), player_id = block.line_player(side, j);
        if (staff_id == -1 || player_id == -1) continue;
        // The first eleven lines are taken whatever this byte holds; from index 11 on, a line with
        // 255 here is skipped.
        if (j >= 11 && block.line_byte(side, j, 50) == 255) continue;
        const STAFF* person = tables.staff.get(staff_id);
        const COMP_PLAYER_STATS* line = find_player_stats(player_id);
        if (!person || !line) continue;
        const COMP_PLAYER_STATS p = *line;
        STAFF_NAME_RECORD name{};
        create_staff_name_record(*person, name);
        // Works as team_total does, but replaces the whole entry with its name and club. The same
        // person raising the record again in the same season is not announced.
        const auto counted = [&](int kind, int value, PLAYER_COUNT_RECORD& now, PLAYER_COUNT_RECORD& ever) {
            if (now.count != -1 && value <= now.count) return;
            now = PLAYER_COUNT_RECORD{static_cast<std::int8_t>(value), name, club_id, 0};
            if (ever.count != -1 && value <= ever.count) return;
            c.raise(kind, c.seasons >= 3 && c.club_league && (ever.name.staff_id != staff_id || ever.season != c.year));
            ever = PLAYER_COUNT_RECORD{static_cast<std::int8_t>(value), name, club_id, c.year};
        };
        // The goals of this match open two checks: the player's season total for kind 15 and the
        // match figure itself for kind 16.
        const int goals_now = block.line_byte(side, j, 33);
        if (goals_now > 0) {
            PLAYER_COUNT_RECORD now = cur.top_scorer, ever = all.top_scorer;
            counted(15, p.goals, now, ever);
            cur.top_scorer = now;
            all.top_scorer = ever;
            const PLAYER_MATCH_RECORD held = cur.match_goals;
            if (held.count == -1 || goals_now > held.count) {
                cur.match_goals = PLAYER_MATCH_RECORD{static_cast<std::int8_t>(goals_now), name, match};
                const PLAYER_MATCH_RECORD record = all.match_goals;
                if (record.count == -1 || goals_now > record.count) {
                    // Five goals in one match are news in any competition checked here, however
                    // few seasons it has completed.
                    c.raise(16, goals_now >= 5);
                    all.match_goals = cur.match_goals;
                }
            }
        }
        if (block.line_byte(side, j, 39) > 0) {
            PLAYER_COUNT_RECORD now = cur.assists, ever = all.assists;
            counted(17, p.assists, now, ever);
            cur.assists = now;
            all.assists = ever;
        }
        if (player_id == block.man_of_the_match()) {
            PLAYER_COUNT_RECORD now = cur.man_of_match, ever = all.man_of_match;
            counted(19, p.man_of_the_match, now, ever);
            cur.man_of_match = now;
            all.man_of_match = ever;
        }
        if (block.line_byte(side, j, 44) || block.line_byte(side, j, 45)) {
            const int points = p.yellow_cards + 3 * p.red_cards;
            if (cur.player_yellow == -1 || points > cur.player_yellow + 3 * cur.player_red) {
                cur.player_yellow = static_cast<std::int8_t>(p.yellow_cards);
                cur.player_red = static_cast<std::int8_t>(p.red_cards);
                cur.discipline_name = name;
                cur.player_discipline_club = club_id;
                cur.player_discipline_season = 0;
                if (all.player_yellow == -1 || points > all.player_yellow + 3 * all.player_red) {
                    // The old holder is copied before the fields below are overwritten, because
                    // the news depends on whether the person or the season is new.
                    const STAFF_NAME_RECORD held = all.discipline_name;
                    c.raise(20, c.seasons >= 3 && c.club_league && p.yellow_cards >= 2 && p.red_cards >= 2 &&
                                    (held.staff_id != staff_id || all.player_discipline_season != c.year));
                    all.player_yellow = cur.player_yellow;
                    all.player_red = cur.player_red;
                    all.discipline_name = name;
                    all.player_discipline_club = club_id;
                    all.player_discipline_season = c.year;
                }
            }
        }
        const DATE born = name.date_of_birth;
        const DATE age = age_on(today, born);
        // Youngest and oldest share one body. For the oldest the arguments of younger are swapped,
        // so the test asks whether the holder was younger than this player.
        for (int kind : {21, 22}) {
            const PLAYER_AGE_RECORD held = kind == 21 ? cur.youngest : cur.oldest;
            const MATCH_RECORD held_match = held.match;
            // The holder's age is taken on the day of the record match, not today, so it does not
            // grow as time passes. For an empty record the result is ignored, since the
            // competition id is tested first.
            const DATE held_age = age_on(held_match.date, held.date_of_birth);
            const bool beats = held_match.comp_id == -1 || (kind == 21 ? younger(age, held_age) : younger(held_age, age));
            if (!beats) continue;
            const PLAYER_AGE_RECORD entry{name.date_of_birth, name, match};
            (kind == 21 ? cur.youngest : cur.oldest) = entry;
            const PLAYER_AGE_RECORD record = kind == 21 ? all.youngest : all.oldest;
            const MATCH_RECORD record_match = record.match;
            const DATE record_age = age_on(record_match.date, record.date_of_birth);
            if (record_match.comp_id != -1 && !(kind == 21 ? younger(age, record_age) : younger(record_age, age))) continue;
            const STAFF_NAME_RECORD record_name = record.name;
            // At 19 years and 364 days a player still counts as news for the youngest, and the
            // oldest must have turned 36. A holder who beats their own record is stored without
            // news.
            c.raise(kind, c.seasons >= 3 && (kind == 21 ? age.year < 20 : age.year > 35) && record_name.staff_id != staff_id);
            (kind == 21 ? all.youngest : all.oldest) = entry;
        }
    }
    // Both sets are stored together once all kinds are done, so an early return added above would
    // drop the records already found.
    current_records = cur;
    all_time_records = all;
}
