// The club records after a played fixture: each side's team records, runs and player records, the news of
// new modern-day records, and the liking a fine performance earns a player at his club.
#include <algorithm>
#include <cmath>

#include "base/date.h"
#include "base/random.h"
#include "base/report.h"
#include "code/award/records/club_records.h"
#include "code/comp/comp_util.h"
#include "code/comp/crucial_match.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/reserves.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/services/calendar_calls.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/match_stats_block.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

namespace {

// The difference of two dates serves as an age in years and days, which younger() compares.
DATE age_on(const DATE& day, const DATE& born) { return day.subtract_date(born); }
// Years count first and days break the tie: 17 years 300 days is younger than 18 years 2 days.
bool younger(const DATE& a, const DATE& b) { return a.year < b.year || (a.year == b.year && a.day < b.day); }

// A player's season figures in the scope the club's records read (senior club, or international).
struct SEASON_FIGURES {
    int goals = 0, assists = 0, yellow = 0, red = 0, man_of_match = 0;
};

// Columns 2 goals, 5 assists, 10 and 11 cards, 12 man-of-the-match awards; a player without statistics reads 0.
SEASON_FIGURES season_figures(const PLAYER* player, int scope)
{
    SEASON_FIGURES f;
    const PLAYER_STATS_SERVICES* stats = find_service<PLAYER_STATS_SERVICES>();
    // Without a player or a statistics service the figures stay 0, so callers need no check.
    if (!player || !stats) return f;
    const auto column = [&](int c) { return static_cast<int>(stats->get_stat(*player, scope, c, 6.5)); };
    f.goals = column(2);
    f.assists = column(5);
    f.yellow = column(10);
    f.red = column(11);
    f.man_of_match = column(12);
    return f;
}

int power(int base, int exponent)
{
    int result = 1;
    for (int i = 0; i < exponent; ++i) result *= base;
    return result;
}

}  // namespace

int club_record_impression(int rating, int goals, int assists, bool man_of_match)
{
    // Ratings up to 7 add nothing; above that the score climbs steeply, 8 giving 16 and 10 giving
    // 256. A rating of 9 with two goals, one assist and the match award scores 81 + 81 + 8 + 30 =
    // 200.
    int score = rating > 7 ? power(rating - 6, 4) : 0;
    if (goals > 0) score += power(goals + 1, 4);
    if (assists > 0) score += power(assists + 1, 3);
    if (man_of_match) score += 30;
    return score;
}

int CLUB_RECORDS::process_fixture(const FIXTURE* fixture, const MATCH_STATS_BLOCK* block)
{
    if (!fixture || !block) {
        REPORT_ERROR();
        return 0;
    }
    const CLUB_COMP* comp = database_tables().comps.get(fixture->comp_id);
    // Reserve competitions leave the records untouched. A fixture whose competition is not found
    // is still processed.
    if (comp && is_reserve_comp(comp)) return 0;
    process_side(*fixture, *block, 0);
    process_side(*fixture, *block, 1);
    return 1;
}

// Updates one side in order: attendances, match records, runs, then players. Nearly all records
// pass through two tests, first against the season's and then against the modern day's. The
// block's counters and current runs are changed in place, while the record sets are worked on as
// copies.
void CLUB_RECORDS::process_side(const FIXTURE& fixture, const MATCH_STATS_BLOCK& stats, int side)
{
    DATABASE_TABLES& t = database_tables();
    CLUB* club = t.clubs.get(side == 0 ? fixture.home_id : fixture.away_id);
    const CLUB* opponent = t.clubs.get(side == 0 ? fixture.away_id : fixture.home_id);
    if (!club || !opponent) return;
    const bool national = is_national_team(club) != 0;
    const bool friendly = service<FRIENDLY_CALLS>().is_friendly(fixture.comp_id);
    // Club friendlies count for nothing. A national team's friendly updates its team records and
    // runs, but of the player records just the caps.
    if (friendly && !national) return;
    if (!get_season_records(club, 1) || !get_modern_day_records(club, 1)) return;
    CLUB_RECORD_INDEX* block = get_index(club);

    // Working copies, written back at the end (packed members are never bound to references).
    CLUB_RECORD_SET cur = *get_season_records(club, 0);
    // Both copies replace the stored sets at the end, so a change made directly to those sets in
    // between would be lost.
    CLUB_RECORD_SET all = *get_modern_day_records(club, 0);
    const auto applies = [&](int kind) { return record_applies(kind, club, club_rec::modern_day); };
    const std::int16_t year = get_club_season_year(club);
    block->matches = static_cast<std::int8_t>(block->matches + 1);
    MATCH_RECORD match{};
    // Builds the match from this club's point of view, so goals_for are its own goals whether it
    // was at home or away.
    create_match_record(fixture, *club, match);
    const int goals_for = match.goals_for, goals_against = match.goals_against;
    const bool win = goals_for > goals_against, defeat = goals_for < goals_against;
    const bool league = is_club_league(fixture.comp_id);
    const MATCH_STATS_VIEW view(stats);

    // Attendances, at home only.
    if (match.venue == 1) {
        block->home_matches = static_cast<std::int8_t>(block->home_matches + 1);
        block->home_matches_ever = static_cast<std::int16_t>(block->home_matches_ever + 1);
        block->home_attendance += view.attendance();
        // Whole-number division: 30,000 and 25,001 spectators average 27,500. The counter was
        // raised above, and the test guards the division.
        if (block->home_matches > 0) cur.average_attendance = SEASON_VALUE_RECORD{block->home_attendance / block->home_matches, 0};
        const std::int32_t receipts = stats.gate_receipts;
        const auto gate = [&](int kind, std::int32_t value, ATTENDANCE_RECORD& now, ATTENDANCE_RECORD& ever, bool lowest) {
            // An attendance or receipt of 0 is ignored; otherwise it would become a lowest record
            // that nothing could beat.
            if (value <= 0) return;
            const auto beats = [&](std::int32_t held) { return held == -1 || (lowest ? held > value : held < value); };
            // A value that does not beat the season's record is not tried against the modern
            // day's.
            if (!beats(now.value)) return;
            now = ATTENDANCE_RECORD{value, match};
            if (!beats(ever.value)) return;
            // The total already includes this match, so the fiftieth home match is the first that
            // can make news. Earlier records are kept silently.
            if (block->home_matches_ever >= 50) queue_once(club->id, kind);
            ever = now;
        };
        ATTENDANCE_RECORD now = cur.highest_attendance, ever = all.highest_attendance;
        gate(3, view.attendance(), now, ever, false);
        cur.highest_attendance = now, all.highest_attendance = ever;
        now = cur.highest_receipts, ever = all.highest_receipts;
        gate(4, receipts, now, ever, false);
        cur.highest_receipts = now, all.highest_receipts = ever;
        now = cur.lowest_attendance, ever = all.lowest_attendance;
        gate(5, view.attendance(), now, ever, true);
        cur.lowest_attendance = now, all.lowest_attendance = ever;
    }

    // Match records: the season's first, then the modern day's under the same test.
    const auto match_kind = [&](int kind, MATCH_RECORD& now, MATCH_RECORD& ever, bool (*better)(const MATCH_RECORD&, const MATCH_RECORD&),
                                bool news, int related) {
        if (!applies(kind)) return;
        const MATCH_RECORD held = now;
        // A comp_id of -1 marks an empty record, which any match fills.
        if (held.comp_id != -1 && !better(match, held)) return;
        now = match;
        const MATCH_RECORD record = ever;
        if (record.comp_id != -1 && !better(match, record)) return;
        // The related kind holds back a second report of the same match: a biggest league win
        // stays silent when the biggest win is already queued. The general kind therefore has to
        // be handled before the league kind.
        if (news && !(related && news_queued(club->id, related))) queue_once(club->id, kind);
        ever = match;
    };
    {
        MATCH_RECORD now, ever;
        if (win) {
            now = cur.biggest_win, ever = all.biggest_win;
            // The margin decides the news, not the record: 7-1 may be reported, while 6-1 can be a
            // record but is entered without news.
            match_kind(7, now, ever, is_bigger_win, goals_for - goals_against >= 6, 0);
            cur.biggest_win = now, all.biggest_win = ever;
            if (league) {
                now = cur.biggest_league_win, ever = all.biggest_league_win;
                match_kind(8, now, ever, is_bigger_win, goals_for - goals_against >= 6, 7);
                cur.biggest_league_win = now, all.biggest_league_win = ever;
            }
        }
        if (defeat) {
            now = cur.biggest_defeat, ever = all.biggest_defeat;
            match_kind(9, now, ever, is_bigger_defeat, goals_against - goals_for >= 6, 0);
            cur.biggest_defeat = now, all.biggest_defeat = ever;
        }
        // A goalless match is kept out, as it would otherwise fill an empty highest-scoring
        // record.
        if (goals_for + goals_against > 0) {
            now = cur.highest_scoring, ever = all.highest_scoring;
            match_kind(10, now, ever, is_higher_scoring_match, goals_for + goals_against >= 8, 0);
            cur.highest_scoring = now, all.highest_scoring = ever;
            if (league) {
                now = cur.highest_scoring_league, ever = all.highest_scoring_league;
                match_kind(11, now, ever, is_higher_scoring_match, goals_for + goals_against >= 8, 10);
                cur.highest_scoring_league = now, all.highest_scoring_league = ever;
            }
        }
    }

    // Runs: 0 won, 1 lost, 2 without losing, 3 without winning.
    const DATE today = match.date;
    const auto extend = [&](int r) {
        RUN_RECORD run = block->runs[r];
        // After a stop the length is 0, so the next match that fits starts a new run dated today.
        if (run.length <= 0) {
            run.length = 0;
            run.start = today;
        }
        run.length += 1;
        run.end = today;
        block->runs[r] = run;
        const RUN_RECORD held = cur.runs[r];
        // A run replaces a record only when it is longer; equalling it changes nothing.
        if (held.length != -1 && held.length >= run.length) return;
        cur.runs[r] = run;
        const RUN_RECORD record = all.runs[r];
        if (record.length != -1 && record.length >= run.length) return;
        const DATE record_start = record.start, start = run.start;
        // Won and lost runs need 6 matches for news, the other two 12. The start date tells
        // whether the record belongs to this same run: passing a record of 8 with a ninth win is
        // news, but the tenth win just extends it.
        if (run.length >= (r < 2 ? 6 : 12) && (record.length == -1 || !(record_start == start))) queue_once(club->id, 12 + r);
        all.runs[r] = run;
    };
    const auto stop = [&](int r) {
        RUN_RECORD run = block->runs[r];
        // Ends the current run alone; the records it set stay in both sets.
        run.length = 0;
        block->runs[r] = run;
    };
    if (win) {
        extend(0);
        stop(1);
        stop(3);
    }
    if (defeat) {
        extend(1);
        stop(0);
        stop(2);
    }
    // A draw comes through here and through the next test: it extends runs 2 and 3 and ends runs 0
    // and 1.
    if (!defeat) {
        extend(2);
        stop(1);
    }
    if (!win) {
        extend(3);
        stop(0);
    }

    // Players.
    const std::int32_t importance = [&] {
        const CLUB_COMP* comp = t.comps.get(fixture.comp_id);
        if (!comp) return 1;
        int value = comp->reputation;
        // The product is cut to a whole number, so a reputation of 15 becomes 22.
        if (fixture.stage_index == 0 && fixture.round_code == 150) value = static_cast<int>(value * 1.5);
        // At least 1, also for an unknown competition. Below 5 the liking step at the end of the
        // player loop is skipped.
        return value < 1 ? 1 : value;
    }();
    bool rival = false;
    for (int i = 0; i < 3; ++i)
        if (club->rivals[i] == opponent->id) rival = true;
    const bool crucial = is_crucial_league_match(club, opponent) > 0;
    const bool senior_side = national && !is_national_youth_team(club);
    const int seasons = block->seasons_completed;
    const std::int32_t man_of_match = view.man_of_the_match();
    for (int j = 0; j < match_player_lines; ++j) {
        const std::int32_t staff_id = view.line_staff(side, j), player_id = view.line_player(side, j);
        // The first 11 lines are the starters; a later line without a minute belongs to a
        // substitute who did not come on.
        if (j >= 11 && view.line_minute(side, j, 50) == -1) continue;
        if (staff_id == -1 || player_id == -1) continue;
        STAFF* person = t.staff.get(staff_id);
        // A staff id at or beyond the table's count is passed over even when the lookup returns
        // somebody.
        if (!person || staff_id >= t.staff.count) continue;
        STAFF_NAME_RECORD name{};
        create_staff_name_record(*person, name);
        if (senior_side && fixture.home_level != 0) {
            const PLAYER_TOTAL_RECORD held = all.caps;
            // Caps are a modern-day record alone, with no season test. A holder raising his own
            // mark is updated without news; another player taking over is reported.
            if (held.count == -1 || held.count < person->international_caps) {
                const STAFF_NAME_RECORD holder = held.person;
                if (held.count != -1 && holder.staff_id != staff_id) queue_once(club->id, 27);
                all.caps = PLAYER_TOTAL_RECORD{static_cast<std::int16_t>(person->international_caps), name};
            }
        }
        if (friendly) continue;
        const PLAYER* player = t.players.get(player_id);
        const SEASON_FIGURES season = season_figures(player, national ? 5 : stat_scope_senior_club);
        const int goals = view.line_byte(side, j, 33);
        const int assists = view.line_byte(side, j, 39);
        // Starts from the match itself; the record news below adds to it, and the sum feeds the
        // liking step. The records must therefore be handled first.
        int score = club_record_impression(view.line_byte(side, j, 53), goals, assists, player_id == man_of_match);

        // A season tally (kinds 16, 17, 19, 21): the bonus when the news is (or already was) queued.
        const auto tally = [&](int kind, int value, PLAYER_TALLY_RECORD& now, PLAYER_TALLY_RECORD& ever, bool threshold, int bonus,
                               int blocked_by) {
            if (!applies(kind)) return;
            // The tally must exceed the season's best before the modern day's is looked at, so an
            // equal tally leaves the earlier player as holder.
            if (now.count != -1 && value <= now.count) return;
            now = PLAYER_TALLY_RECORD{static_cast<std::int8_t>(value), name, 0};
            if (ever.count != -1 && value <= ever.count) return;
            const STAFF_NAME_RECORD holder = ever.person;
            // News needs three completed seasons and a new holder or a new season. A scorer who
            // raises his own record from 21 to 22 within the season is updated silently and earns
            // no bonus.
            if (seasons >= 3 && threshold && (holder.staff_id != staff_id || ever.season != year) &&
                !(blocked_by && news_queued(club->id, blocked_by))) {
                queue_once(club->id, kind);
                score += bonus;
            }
            ever = PLAYER_TALLY_RECORD{static_cast<std::int8_t>(value), name, year};
        };
        if (goals > 0) {
            PLAYER_TALLY_RECORD now = cur.top_scorer, ever = all.top_scorer;
            // The tally is narrowed to the stored 8-bit type before the comparison, so that it is
            // tested as it will be kept. News starts at 4 goals.
            tally(16, static_cast<std::int8_t>(season.goals), now, ever, static_cast<std::int8_t>(season.goals) > 3, 100, 0);
            cur.top_scorer = now, all.top_scorer = ever;
            if (league && player) {
                const int league_goals = static_cast<int>(service<PLAYER_STATS_SERVICES>().get_stat(*player, 2, 2, 0.0));
                now = cur.top_league_scorer, ever = all.top_league_scorer;
                // Kind 16 blocks this one, so it must be tallied first; a player who breaks both
                // records gets one report and one bonus.
                tally(17, static_cast<std::int8_t>(league_goals), now, ever, true, 100, 16);
                cur.top_league_scorer = now, all.top_league_scorer = ever;
            }
            if (applies(18)) {
                const PLAYER_MATCH_RECORD held = cur.match_goals;
                // More goals are needed than the record holds, so a second hat-trick does not
                // displace the first.
                if (held.count == -1 || goals > held.count) {
                    cur.match_goals = PLAYER_MATCH_RECORD{static_cast<std::int8_t>(goals), name, match};
                    const PLAYER_MATCH_RECORD record = all.match_goals;
                    if (record.count == -1 || goals > record.count) {
                        // Three goals or fewer can set the record but bring neither news nor
                        // bonus.
                        if (goals >= 4) {
                            queue_once(club->id, 18);
                            score += 50;
                        }
                        all.match_goals = cur.match_goals;
                    }
                }
            }
        }
        if (assists > 0) {
            PLAYER_TALLY_RECORD now = cur.assists, ever = all.assists;
            tally(19, static_cast<std::int8_t>(season.assists), now, ever, true, 50, 0);
            cur.assists = now, all.assists = ever;
        }
        // Compares player ids, not staff ids, as the match award is held by player.
        if (player_id == man_of_match) {
            PLAYER_TALLY_RECORD now = cur.man_of_match, ever = all.man_of_match;
            tally(21, static_cast<std::int8_t>(season.man_of_match), now, ever, static_cast<std::int8_t>(season.man_of_match) > 3, 50, 0);
            cur.man_of_match = now, all.man_of_match = ever;
        }
        if ((view.line_byte(side, j, 44) || view.line_byte(side, j, 45)) && applies(22)) {
            // A red card weighs as much as three yellows: 5 yellow and 1 red make 8 points and
            // pass a record of 7 yellows. The two counts are stored, and the held points are
            // worked out again from them.
            const int points = season.yellow + 3 * season.red;
            const DISCIPLINE_RECORD held = cur.discipline;
            if (held.yellow == -1 || points > held.yellow + 3 * held.red) {
                cur.discipline = DISCIPLINE_RECORD{static_cast<std::int8_t>(season.yellow), static_cast<std::int8_t>(season.red), name, 0};
                const DISCIPLINE_RECORD record = all.discipline;
                if (record.yellow == -1 || points > record.yellow + 3 * record.red) {
                    const STAFF_NAME_RECORD holder = record.person;
                    // News asks for at least two yellows and two reds, so a record built on yellow
                    // cards alone is kept silently.
                    if (seasons >= 3 && season.yellow >= 2 && season.red >= 2 && (holder.staff_id != staff_id || record.season != year))
                        queue_once(club->id, 22);
                    all.discipline = DISCIPLINE_RECORD{static_cast<std::int8_t>(season.yellow), static_cast<std::int8_t>(season.red), name, year};
                }
            }
        }
        if (league && player) {
            const PLAYER_STATS_SERVICES& stats = service<PLAYER_STATS_SERVICES>();
            // Works like tally for totals over a career: no season is stored, so news depends on a
            // change of holder after three completed seasons.
            const auto career = [&](int kind, int value, PLAYER_TOTAL_RECORD& now, PLAYER_TOTAL_RECORD& ever) {
                if (!applies(kind)) return;
                if (now.count != -1 && value <= now.count) return;
                now = PLAYER_TOTAL_RECORD{static_cast<std::int16_t>(value), name};
                if (ever.count != -1 && value <= ever.count) return;
                const STAFF_NAME_RECORD holder = ever.person;
                if (seasons >= 3 && holder.staff_id != staff_id) {
                    queue_once(club->id, kind);
                    score += 100;
                }
                ever = now;
            };
            PLAYER_TOTAL_RECORD now = cur.league_apps, ever = all.league_apps;
            career(23, stats.get_club_total(*player, 1), now, ever);
            cur.league_apps = now, all.league_apps = ever;
            // Career goals can only have changed when he scored, so the total is asked for just
            // then.
            if (goals > 0) {
                now = cur.league_goals, ever = all.league_goals;
                career(24, stats.get_club_total(*player, 2), now, ever);
                cur.league_goals = now, all.league_goals = ever;
            }
        }
        // Ages: the youngest and the oldest player to appear.
        const DATE born = name.date_of_birth;
        const DATE age = age_on(today, born);
        for (int kind : {25, 26}) {
            const bool young = kind == 25;
            const auto beats = [&](const PLAYER_AGE_RECORD& held) {
                const MATCH_RECORD held_match = held.match;
                if (held_match.comp_id == -1) return true;
                // The held player's age is taken on the day of his own match. Ages at appearance
                // are compared, not birth dates, so someone born later can still have been the
                // older one when he played.
                const DATE held_age = age_on(held_match.date, held.date_of_birth);
                return young ? younger(age, held_age) : younger(held_age, age);
            };
            const PLAYER_AGE_RECORD held = young ? cur.youngest : cur.oldest;
            // Here too the season's record has to fall before the modern day's is tried.
            if (!beats(held)) continue;
            const PLAYER_AGE_RECORD entry{name.date_of_birth, name, match};
            (young ? cur.youngest : cur.oldest) = entry;
            const PLAYER_AGE_RECORD record = young ? all.youngest : all.oldest;
            if (!beats(record)) continue;
            const STAFF_NAME_RECORD holder = record.name;
            const MATCH_RECORD record_match = record.match;
            // News is limited to players under 20 or at least 36. A holder who improves his own
            // record, as the oldest can do with each match, is not reported again.
            if (seasons >= 3 && (young ? age.year < 20 : age.year > 35) && (record_match.comp_id == -1 || holder.staff_id != staff_id)) {
                queue_once(club->id, kind);
                // Only the oldest player gains, and by a share of what he has so far: 200 becomes
                // 250.
                if (!young) score = static_cast<int>(score * 1.25);
            }
            (young ? all.youngest : all.oldest) = entry;
        }

        // Liking for a fine performance.
        if (score < 40 || importance < 5 || service<TRANSFER_SERVICES>().is_transfer_arranged(*person)) continue;
        // With importance 20 the factor is 2.6, so a score of 100 becomes 260 against a rival, and
        // 676 when the match is crucial as well.
        const double factor = 1.0 + 0.08 * importance;
        if (rival) score = static_cast<int>(score * factor);
        if (crucial) score = static_cast<int>(score * factor);
        // Applies to ordinary matches in a competition that is small for the club: with reputation
        // 6000 the importance must be below 12.
        if (!rival && !crucial && club->reputation > 0 && importance < club->reputation / 500) {
            const double cut = std::clamp(static_cast<double>((importance * 500) / club->reputation), 0.2, 1.0);
            score = static_cast<int>(score * cut);
        }
        // Chairman, manager and club have separate draws, so a performance may win over one and
        // not the others.
        if (score > random_number(4000) + 250) add_favourite_staff(t.staff.get(club->chairman), person, 1);
        if (score > random_number(4000) + 250) add_favourite_staff(t.staff.get(club->manager), person, 1);
        if (score > random_number(4000) + 250) add_club_favourite_staff(club, person, 1);
        for (int slot = 0; slot < 50; ++slot) {
            const STAFF* mate = t.staff.get(club->squad[slot]);
            // Passes over empty squad slots, the player himself and staff without a player record.
            if (!mate || mate->id == person->id || mate->player < 0) continue;
            // The wider draw makes a team-mate harder to impress than the chairman or the manager.
            if (score > random_number(7000) + 250) add_favourite_staff(mate, person, 1);
        }
    }
    // Set on the copy just before it is stored; written straight to the stored set earlier, it
    // would be overwritten.
    if (!friendly) cur.rating.rating = -1.0f;
    *get_season_records(club, 0) = cur;
    *get_modern_day_records(club, 0) = all;
}
