// The records texts of the competition screens: one line per record kind.
#include <cstdio>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/comp_records.h"
#include "code/comp/comp_stats.h"
#include "code/comp/fixture_name.h"
#include "code/comp/record_words.h"
#include "code/comp/key_nation.h"
#include "code/database/names/person_names.h"
#include "code/database/people_order.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"

using news_text::NAME;

namespace {

// Builds the text of one competition record as a line with clickable words. A request picks the
// all-time or the current set, first works out the season's average attendance or rating if that
// is the record asked for, and then switches on the record kind. Each branch fills a LINE, formats
// it into the text and hands the same words to add_hot_words, so that the links match what was
// printed. An empty record leaves "-" in the text and still returns 1; 0 is returned for bad
// arguments.
struct LINE : RECORD_WORDS {
    char season[40] = {};
    char date[60] = {};
    char venue[8] = {};
    char age[20] = {};
};

// Leaves l.season empty for season 0 or without a competition; the callers test l.season[0] to
// pick a format without the season part. The average attendance and rating worked out for the
// current season carry season 0, so they print none.
void season_of(const COMP* owner, std::int16_t season, LINE& l)
{
    if (season != 0 && owner) format_comp_season(season, owner->record, l.season, sizeof l.season);
}

// Fills the words that come from a match: both clubs, stage, date and venue. The caller must have
// ruled out an empty record first, because nothing here checks the ids.
void match_of(const MATCH_RECORD& m, LINE& l)
{
    l.team = news_text::club_long(news_text::club(m.club_id));
    l.opponent = news_text::club_long(news_text::club(m.opponent_id));
    // A failed lookup blanks the stage, which makes the callers choose the format without it and
    // keeps add_record_hot_words from linking it.
    if (get_stage_round_name(m.stage_code, m.round_code, l.stage, sizeof l.stage, 1) != 1) l.stage[0] = 0;
    l.stage_comp = m.comp_id;
    const DATE date = m.date;
    date.format_short_numeric(l.date, sizeof l.date, 255);
    get_venue_text(m.venue, l.venue, sizeof l.venue);
}

}  // namespace

// Any set other than record_set_all_time is treated as the current one, and the range of kind is
// left to compose_records_text to check.
int COMP_STATS::get_records_text(int set, int kind, COMP_TEXT* text)
{
    if (!text) {
        REPORT_ERROR();
        return 0;
    }
    if (set != record_set_all_time) {
        if (kind == 8) update_season_best_attendance();
        // The attendance update returns at once when its value is already known, but the rating
        // update has no such test. Without this one the players would be sorted again for every
        // request.
        if (kind == 18 && current_records.rating == -1.0f) update_season_best_rating();
    }
    return compose_records_text(set == record_set_all_time ? &all_time_records : &current_records, kind, text);
}

int COMP_STATS::compose_records_text(const COMP_RECORD_SET* set, int kind, COMP_TEXT* text)
{
    if (!text || !set || kind < 1 || kind > record_kind_count) {
        REPORT_ERROR();
        return 0;
    }
    COMP_TEXT& t = *text;
    t.clear();
    // The text an empty record ends up with, since the early returns below leave it in place.
    t.set_text("-");
    const COMP_RECORD_SET r = *set;
    LINE l;
    const auto team_line = [&](std::int32_t club) { l.team = news_text::club_long(news_text::club(club)); };
    switch (kind) {
    case 1:
        if (r.titles < 0) return 1;
        team_line(r.titles_club);
        news_text::set(t, "<%s - team> - <%d - wins>", l.team.text, static_cast<int>(r.titles));
        l.add_hot_words(t, r.titles_club, -1, nullptr, nullptr);
        return 1;
    case 2: case 3: case 4: {
        // Three team totals share one layout. Kinds 3 and 4 even use the same goals format, so the
        // text alone doesn't tell goals scored from goals conceded; the caption does.
        const int value = kind == 2 ? r.points : kind == 3 ? r.goals : r.conceded;
        const std::int32_t club = kind == 2 ? r.points_club : kind == 3 ? r.goals_club : r.conceded_club;
        const std::int16_t season = kind == 2 ? r.points_season : kind == 3 ? r.goals_season : r.conceded_season;
        // A negative value marks an empty record, while 0 is a real value and is printed, such as
        // a team that conceded no goals.
        if (value < 0) return 1;
        team_line(club);
        season_of(owner, season, l);
        const int g = l.team.grammar;
        // The arguments for the brace marks come first, in order, then those for the percent
        // marks: g and g go around the team name, then value, team and season follow. Both formats
        // depend on that order.
        if (l.season[0])
            news_text::set(t, kind == 2 ? "<%d - points> - {}<%s - team>{} <%s - season e.g. 1998/99>" : "<%d - goals> - {}<%s - team>{} <%s - season e.g. 1998/99>",
                           g, g, value, l.team.text, l.season);
        else
            news_text::set(t, kind == 2 ? "<%d - points> - {}<%s - team>{}" : "<%d - goals> - {}<%s - team>{}", g, g, value, l.team.text);
        l.add_hot_words(t, club, -1, nullptr, nullptr);
        return 1;
    }
    case 5: {
        // The yellow count alone decides whether the record is empty; the red count stored with it
        // isn't tested.
        if (r.team_yellow < 0) return 1;
        team_line(r.discipline_club);
        season_of(owner, r.discipline_season, l);
        const int g = l.team.grammar, y = r.team_yellow, red = r.team_red;
        if (l.season[0])
            news_text::set(t, "{}<%s - team>{} - <%d - yellow cards> yellow cards / <%d - red cards> red cards <%s - season e.g. 1998/99>",
                           g, g, l.team.text, y, red, l.season);
        else
            news_text::set(t, "{}<%s - team>{} - <%d - yellow cards> yellow cards / <%d - red cards> red cards", g, g, l.team.text, y, red);
        l.add_hot_words(t, r.discipline_club, -1, nullptr, nullptr);
        return 1;
    }
    case 6: case 7: {
        const long attendance = kind == 6 ? r.highest_attendance : r.lowest_attendance;
        const MATCH_RECORD m = kind == 6 ? r.highest_attendance_match : r.lowest_attendance_match;
        // The attendance decides emptiness before match_of touches the match. A crowd of 0 counts
        // as a record here, unlike the average in kind 8.
        if (attendance < 0) return 1;
        match_of(m, l);
        const int g = l.team.grammar, o = l.opponent.grammar;
        // The five brace marks take g, g, o, o and 100: two around each club and the last in front
        // of the date. Leaving out the stage doesn't change them.
        if (l.stage[0])
            news_text::set(t, "<%ld - attendance> - {}<%s - team>{} v {}<%s - opposition team>{} <%s - stage and round name> {}<%s - date>",
                           g, g, o, o, 100, attendance, l.team.text, l.opponent.text, l.stage, l.date);
        else
            news_text::set(t, "<%ld - attendance> - {}<%s - team>{} v {}<%s - opposition team>{} {}<%s - date>", g, g, o, o, 100,
                           attendance, l.team.text, l.opponent.text, l.date);
        l.add_hot_words(t, m.club_id, m.opponent_id, nullptr, nullptr);
        return 1;
    }
    case 8: {
        // Both -1 and 0 show as empty. A season's average of 0.8 is cut to 0 when it is stored and
        // so ends up here too.
        if (r.average_attendance < 1) return 1;
        team_line(r.average_attendance_club);
        season_of(owner, r.average_attendance_season, l);
        const int g = l.team.grammar;
        const long value = r.average_attendance;
        if (l.season[0])
            news_text::set(t, "<%ld - average attendance> - {}<%s - team>{} <%s - season year e.g. 1998/99>", g, g, value, l.team.text, l.season);
        else
            news_text::set(t, "<%ld - average attendance> - {}<%s - team>{}", g, g, value, l.team.text);
        l.add_hot_words(t, r.average_attendance_club, -1, nullptr, nullptr);
        return 1;
    }
    case 9: case 10: {
        const MATCH_RECORD m = kind == 9 ? r.biggest_win : r.highest_scoring;
        // These records hold no count, so a negative competition id in the match marks them as
        // empty.
        if (m.comp_id < 0) return 1;
        match_of(m, l);
        std::snprintf(l.score, sizeof l.score, "%d-%d", static_cast<int>(m.goals_for), static_cast<int>(m.goals_against));
        std::int32_t home = m.club_id, away = m.opponent_id;
        if (m.venue == 2) {
            std::swap(home, away);
            std::swap(l.team, l.opponent);
        }
        const int g = l.team.grammar, o = l.opponent.grammar;
        if (l.stage[0])
            news_text::set(t, "<%s - score> - {}<%s - home team>{} v {}<%s - away team>{} <%s - stage and round name> {}<%s - date>",
                           g, g, o, o, 100, l.score, l.team.text, l.opponent.text, l.stage, l.date);
        else
            news_text::set(t, "<%s - score> - {}<%s - home team>{} v {}<%s - away team>{} {}<%s - date>", g, g, o, o, 100, l.score,
                           l.team.text, l.opponent.text, l.date);
        // home belongs to l.team and away to l.opponent. Passing m as well lets the score link to
        // the match statistics as long as their slot still holds this match.
        l.add_hot_words(t, home, away, nullptr, &m);
        return 1;
    }
    case 11: case 12: case 13: case 14: {
        // The four runs lie in kind order: kind 13 reads runs[2], the unbeaten run.
        const TEAM_RUN_RECORD run = r.runs[kind - 11];
        const RUN_RECORD span = run.run;
        const long length = span.length;
        if (length < 0) return 1;
        team_line(run.club_id);
        const int g = l.team.grammar;
        static const char* const short_forms[4] = {"<%ld - games won in row> - {}<%s - team>{}", "<%ld - games lost in row> - {}<%s - team>{}",
                                                   "<%ld - games without losing> - {}<%s - team>{}",
                                                   "<%ld - games without winning> - {}<%s - team>{}"};
        if (length < 2) {
            news_text::set(t, short_forms[kind - 11], g, g, length, l.team.text);
        } else {
            char start[60] = {}, end[60] = {};
            const DATE s = span.start, e = span.end;
            s.format_short_numeric(start, sizeof start, 255);
            e.format_short_numeric(end, sizeof end, 255);
            // Only the unbeaten and winless runs are checked for still going on; runs of wins or
            // defeats print the stored end date.
            if (kind >= 13) {
                // A run that still goes on has no end yet.
                const COMP_TEAM_STATS* holder = find_team_stats(run.club_id);
                if (holder) {
                    const RUN_RECORD current = kind == 13 ? holder->unbeaten_run : holder->winless_run;
                    const DATE current_start = current.start;
                    // Same start and same length mean that the record is the club's present run.
                    // With a record of 12 games, a present run of 12 from the same day gives "?",
                    // while a run of 3 that began later leaves the stored end date.
                    if (current.length == span.length && current_start == s) std::snprintf(end, sizeof end, "?");
                }
            }
            // The formats of kinds 11 and 12 have a third brace mark in front of the start date,
            // which takes the 100. Those of 13 and 14 have two, so their argument lists must go
            // without it.
            switch (kind) {
            case 11: news_text::set(t, "<%ld - games won in row> - {}<%s - team>{} {}<%s - start date> to <%s - end date>", g, g, 100, length, l.team.text, start, end); break;
            case 12: news_text::set(t, "<%ld - games lost in row> - {}<%s - team>{} {}<%s - start date> to <%s - end date>", g, g, 100, length, l.team.text, start, end); break;
            case 13: news_text::set(t, "<%ld - games without losing> - {}<%s - team>{} <%s - start date> to <%s - end date>", g, g, length, l.team.text, start, end); break;
            default: news_text::set(t, "<%ld - games without winning> - {}<%s - team>{} <%s - start date> to <%s - end date>", g, g, length, l.team.text, start, end); break;
            }
        }
        l.add_hot_words(t, run.club_id, -1, nullptr, nullptr);
        return 1;
    }
    case 15: case 17: case 19: {
        const PLAYER_COUNT_RECORD p = kind == 15 ? r.top_scorer : kind == 17 ? r.assists : r.man_of_match;
        if (p.count < 0) return 1;
        team_line(p.club_id);
        season_of(owner, p.season, l);
        const STAFF_NAME_RECORD name = p.name;
        l.name_person(name, 1);
        const int c = p.count;
        const bool s = l.season[0] != 0;
        // The top scorer's line starts with the player and the other two with the count, so the
        // argument order changes with the format.
        if (kind == 15) {
            if (s) news_text::set(t, "<%s - player name> (<%s - team>) - <%d - goals> <%s - season e.g. 1998/99>", l.player, l.team.text, c, l.season);
            else news_text::set(t, "<%s - player name> (<%s - team>) - <%d - goals>", l.player, l.team.text, c);
        } else if (kind == 17) {
            if (s) news_text::set(t, "<%d - assists> - <%s - player name> (<%s - team>) <%s - season e.g. 1998/99>", c, l.player, l.team.text, l.season);
            else news_text::set(t, "<%d - assists> - <%s - player name> (<%s - team>)", c, l.player, l.team.text);
        } else {
            if (s) news_text::set(t, "<%d - man of match> - <%s - player name> (<%s - team>) <%s - season e.g. 1998/99>", c, l.player, l.team.text, l.season);
            else news_text::set(t, "<%d - man of match> - <%s - player name> (<%s - team>)", c, l.player, l.team.text);
        }
        l.add_hot_words(t, p.club_id, -1, &name, nullptr);
        return 1;
    }
    case 16: case 21: case 22: {
        const MATCH_RECORD m = kind == 16 ? r.match_goals.match : kind == 21 ? r.youngest.match : r.oldest.match;
        const STAFF_NAME_RECORD name = kind == 16 ? r.match_goals.name : kind == 21 ? r.youngest.name : r.oldest.name;
        // The goal record is empty when its count is negative. The age records have no count, so
        // the match's competition id decides.
        if (kind == 16 ? r.match_goals.count < 0 : m.comp_id < 0) return 1;
        match_of(m, l);
        l.name_person(name, 2);
        const int o = l.opponent.grammar;
        if (kind == 16) {
            const int goals = r.match_goals.count;
            if (l.stage[0])
                news_text::set(t, "<%d - goals> - <%s - player name> (<%s - team>) v {}<%s - opposition team>{} (<%s - venue e.g. H>) <%s - stage and round name> {}<%s - date>",
                               o, o, 100, goals, l.player, l.team.text, l.opponent.text, l.venue, l.stage, l.date);
            else
                news_text::set(t, "<%d - goals> - <%s - player name> (<%s - team>) v {}<%s - opposition team>{} (<%s - venue e.g. H>) {}<%s - date>",
                               o, o, 100, goals, l.player, l.team.text, l.opponent.text, l.venue, l.date);
        } else {
            const DATE played = m.date;
            const DATE born = kind == 21 ? DATE(r.youngest.date_of_birth) : DATE(r.oldest.date_of_birth);
            // The age is the one on the day of the match, worked out from the dates kept in the
            // record, so it doesn't change as time goes on.
            format_years_between_dates(&played, &born, l.age, sizeof l.age);
            if (l.stage[0])
                news_text::set(t, "<%s - player name> (<%s - team>) - <%s - age> v {}<%s - opposition team>{} (<%s - venue e.g. H>) <%s - stage and round name> {}<%s - date>",
                               o, o, 100, l.player, l.team.text, l.age, l.opponent.text, l.venue, l.stage, l.date);
            else
                news_text::set(t, "<%s - player name> (<%s - team>) - <%s - age> v {}<%s - opposition team>{} (<%s - venue e.g. H>) {}<%s - date>",
                               o, o, 100, l.player, l.team.text, l.age, l.opponent.text, l.venue, l.date);
        }
        l.add_hot_words(t, m.club_id, m.opponent_id, &name, nullptr);
        return 1;
    }
    case 18: {
        // Written as a negated comparison, so that a value that is not a number counts as empty
        // along with -1.0.
        if (!(r.rating > -1.0f)) return 1;
        team_line(r.rating_club);
        season_of(owner, r.rating_season, l);
        const STAFF_NAME_RECORD name = r.rating_name;
        l.name_person(name, 1);
        // Printed with two decimals, so 7.826 appears as 7.83.
        const double rating = r.rating;
        const int apps = r.rating_appearances;
        if (l.season[0])
            news_text::set(t, "<%4.2f - average rating> - <%s - player name> (<%s - team>) (<%d - appearances> apps) <%s - season e.g. 1998/99>",
                           rating, l.player, l.team.text, apps, l.season);
        else
            news_text::set(t, "<%4.2f - average rating> - <%s - player name> (<%s - team>) (<%d - appearances> apps)", rating, l.player,
                           l.team.text, apps);
        l.add_hot_words(t, r.rating_club, -1, &name, nullptr);
        return 1;
    }
    // Only kind 20, the worst player discipline, gets here: the range check and the other cases
    // account for 1 to 19, 21 and 22.
    default: {
        if (r.player_yellow < 0) return 1;
        team_line(r.player_discipline_club);
        season_of(owner, r.player_discipline_season, l);
        const STAFF_NAME_RECORD name = r.discipline_name;
        l.name_person(name, 1);
        const int y = r.player_yellow, red = r.player_red;
        if (l.season[0])
            news_text::set(t, "<%s - player name> (<%s - team>) - <%d - yellow cards> yellow cards / <%d - red cards> red cards <%s - season e.g. 1998/99>",
                           l.player, l.team.text, y, red, l.season);
        else
            news_text::set(t, "<%s - player name> (<%s - team>) - <%d - yellow cards> yellow cards / <%d - red cards> red cards", l.player,
                           l.team.text, y, red);
        l.add_hot_words(t, r.player_discipline_club, -1, &name, nullptr);
        return 1;
    }
    }
}
