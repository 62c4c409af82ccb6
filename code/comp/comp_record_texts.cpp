// The competition records: captions, which kinds a competition shows, the season's worked-out records, most
// titles, the end of a competition, the record news and the texts of records and record news.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/fixture_name.h"
#include "code/comp/key_nation.h"
#include "code/comp/record_words.h"
#include "code/database/names/person_names.h"
#include "code/database/people_order.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/calendar_calls.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

using news_text::NAME;

namespace {

// Works out, updates and announces the records of a competition. Sorting the season's teams and
// players yields the current best average attendance and rating. At the end of the competition
// these are compared with the all-time set, titles are recounted from the history, and records
// worth reporting are marked in broken and any_broken. send_record_news turns the marks into news
// items and clears them, so it must run after end_of_competition to report what that found.
constexpr const char* record_captions[23] = {"",
                                             "Most Times Winner",
                                             "Most Team Points",
                                             "Most Team Goals",
                                             "Most Team Conceded",
                                             "Worst Team Discipline",
                                             "Highest Attendance",
                                             "Lowest Attendance",
                                             "Highest Average Attendance",
                                             "Biggest Win",
                                             "Highest Scoring Game",
                                             "Most Games Won in Row",
                                             "Most Games Lost in Row",
                                             "Most Games Without Losing",
                                             "Most Games Without Winning",
                                             "Top Goalscorer",
                                             "Most Goals in Match",
                                             "Most Assists",
                                             "Highest Average Rating",
                                             "Most Man of Match",
                                             "Worst Discipline",
                                             "Youngest Player",
                                             "Oldest Player"};

int fail()
{
    REPORT_ERROR();
    return 0;
}

bool comp_record_texts_is_friendly_comp(const COMP* owner) { return owner && service<FRIENDLY_CALLS>().is_friendly(owner->id()); }

}  // namespace

int COMP_STATS::get_record_caption(int kind, char* buffer, int length)
{
    if (!buffer || length < 50 || kind < 1 || kind > record_kind_count) return fail();
    // The empty entry at index 0 lets kind be used as the index without a shift: kind 18 gives
    // "Highest Average Rating".
    format_message(buffer, static_cast<std::size_t>(length), record_captions[kind]);
    return 1;
}

int COMP_STATS::get_record_set_caption(int set, char* buffer, int length)
{
    if (!buffer || length < 50 || (set != record_set_all_time && set != record_set_current)) return fail();
    format_message(buffer, static_cast<std::size_t>(length), set == record_set_all_time ? "All Time" : "Current");
    return 1;
}

// Friendlies show no records at all. Without a competition, kind 2 is hidden but kind 8 is shown,
// because owner is needed there only to rule out national teams.
int COMP_STATS::shows_stat_type(int kind)
{
    if (comp_record_texts_is_friendly_comp(owner)) return 0;
    if (kind == 2) return owner && is_club_league(owner->id()) ? 1 : 0;
    if (kind == 8) return owner && owner->scope == comp_scope_national_teams ? 0 : 1;
    return 1;
}

void COMP_STATS::update_season_best_attendance()
{
    // -1 means not worked out yet. Once the average is filled in, this method leaves it alone
    // until it is -1 again, even if more matches are played meanwhile.
    if (current_records.average_attendance != -1 || teams.empty()) return;
    sort_teams(2);
    const double value = get_team_stat_value(&teams[0], 2);
    // The cast drops the fraction: 12345.9 becomes 12345.
    current_records.average_attendance = static_cast<std::int32_t>(value);
    current_records.average_attendance_club = teams[0].club_id;
    // 0 marks a this-season record; end_of_competition puts in the competition's year when it
    // copies the value to the all-time set.
    current_records.average_attendance_season = 0;
}

// Overwrites the current rating whenever there are players, so callers test for -1.0 first to
// avoid repeated work. Without players it returns 0 and changes nothing.
int COMP_STATS::update_season_best_rating()
{
    if (players.empty()) return 0;
    sort_players(17);
    const COMP_PLAYER_STATS best = players[0];
    current_records.rating = static_cast<float>(get_player_stat_value(&best, 17));
    current_records.rating_appearances = best.appearances;
    current_records.rating_club = best.club_id;
    current_records.rating_season = 0;
    // Starts zeroed, so that a staff id not found in the database leaves a blank record instead of
    // the previous holder's name.
    STAFF_NAME_RECORD name{};
    if (const STAFF* person = database_tables().staff.get(best.staff_id)) create_staff_name_record(*person, name);
    current_records.rating_name = name;
    return 1;
}

// Recounts the titles from the history and returns 1 only if the record ends up with another club.
// A holder who adds a title raises the count but gives 0.
int COMP_STATS::count_most_titles()
{
    const std::int32_t comp_id = owner ? owner->id() : -1;
    const std::int32_t before = all_time_records.titles_club;
    std::vector<CLUB_COMP_HISTORY> seasons;
    for (const CLUB_COMP_HISTORY& row : database_tables().comp_history.counted())
        if (row.comp == comp_id) seasons.push_back(row);
    // Newest first matters for ties, because a count must be beaten. Starting from an empty
    // record, with wins by B in 2004, A in 2003, B in 2002 and A in 2001, B reaches 2 first and
    // stays the holder.
    std::stable_sort(seasons.begin(), seasons.end(),
                     [](const CLUB_COMP_HISTORY& a, const CLUB_COMP_HISTORY& b) { return a.year > b.year; });
    std::map<std::int32_t, int> titles;
    for (const CLUB_COMP_HISTORY& row : seasons) {
        const std::int32_t winner = row.winners;
        if (winner < 0) continue;
        const int count = ++titles[winner];
        // The stored record isn't reset before the count, so a club that only equals another
        // holder's 5 titles takes nothing; it needs a sixth.
        if (all_time_records.titles == -1 || count > all_time_records.titles) {
            // titles is a signed byte, so the count is capped at 127.
            all_time_records.titles = static_cast<std::int8_t>(std::min(count, 127));
            all_time_records.titles_club = winner;
        }
    }
    return all_time_records.titles_club != before ? 1 : 0;
}

namespace {

// broken is indexed by the kind itself; any_broken spares send_record_news the scan when nothing
// was marked.
void raise(COMP_STATS& stats, int kind)
{
    stats.broken[static_cast<std::size_t>(kind)] = 1;
    stats.any_broken = 1;
}

}  // namespace

int COMP_STATS::end_of_competition()
{
    const bool friendly = comp_record_texts_is_friendly_comp(owner);
    const bool club_league = owner && is_club_league(owner->id());
    const std::int16_t year = owner ? owner->season_year : 0;
    // The friendly test comes first, so titles aren't even counted for friendlies. News needs a
    // new holder with at least 5 titles.
    if (!friendly && count_most_titles() && all_time_records.titles > 4) raise(*this, 1);
    if (!friendly && (!owner || owner->scope != comp_scope_national_teams)) {
        update_season_best_attendance();
        const std::int32_t value = current_records.average_attendance;
        if (value >= 0 && (all_time_records.average_attendance == -1 || value > all_time_records.average_attendance)) {
            all_time_records.average_attendance = value;
            all_time_records.average_attendance_club = current_records.average_attendance_club;
            all_time_records.average_attendance_season = year;
            // The record itself is updated whatever the number of seasons; only the news waits.
            // completed_seasons goes up at the end of this method, so a count of 3 means that the
            // fourth season is ending.
            if (completed_seasons >= 3 && club_league) raise(*this, 8);
        }
    }
    if (!friendly) {
        if (current_records.rating == -1.0f) update_season_best_rating();
        const float rating = current_records.rating;
        if (rating > -1.0f && (all_time_records.rating == -1.0f || rating > all_time_records.rating)) {
            all_time_records.rating = rating;
            all_time_records.rating_name = current_records.rating_name;
            all_time_records.rating_appearances = current_records.rating_appearances;
            all_time_records.rating_club = current_records.rating_club;
            all_time_records.rating_season = year;
            // A rating from 3 or fewer appearances can become the all-time record but makes no
            // news.
            if (completed_seasons >= 3 && club_league && current_records.rating_appearances > 3) raise(*this, 18);
        }
    }
    completed_seasons = static_cast<std::int16_t>(completed_seasons + 1);
    return 1;
}

int COMP_STATS::send_record_news()
{
    if (any_broken == 0) return 0;
    NEWS* news = get_news();
    for (int kind = 1; kind <= record_kind_count; ++kind) {
        if (broken[static_cast<std::size_t>(kind)] == 0) continue;
        NEWS_ITEM item(1001);
        // Values are read from the all-time set at sending time, so a record broken twice since
        // the last call gives one item with the latest figures.
        fill_record_news(owner ? owner->id() : -1, &all_time_records, kind, &item);
        if (news && owner) news->send_to_comp_managers(&item, owner->record);
        // Cleared even if there was no news store or competition to send with, so such an item
        // isn't tried again.
        broken[static_cast<std::size_t>(kind)] = 0;
    }
    any_broken = 0;
    return 1;
}

// Field 0 is the competition and field 1 the kind; the rest depends on the kind and starts at
// field 2. Code that reads the item must follow the same order, and an added field shifts those
// after it.
int COMP_STATS::fill_record_news(std::int32_t comp_id, const COMP_RECORD_SET* set, int kind, NEWS_ITEM* item)
{
    if (!set || !item || kind < 1 || kind > record_kind_count) return fail();
    const COMP_RECORD_SET& r = *set;
    int f = 0;
    const auto put = [&](std::int32_t v) { item->set_field(f++, v); };
    put(comp_id);
    put(kind);
    switch (kind) {
    case 1: put(r.titles); put(r.titles_club); break;
    case 2: put(r.points); put(r.points_club); put(r.points_season); break;
    case 3: put(r.goals); put(r.goals_club); put(r.goals_season); break;
    case 4: put(r.conceded); put(r.conceded_club); put(r.conceded_season); break;
    case 5: put(r.team_yellow); put(r.team_red); put(r.discipline_club); put(r.discipline_season); break;
    case 6: put(r.highest_attendance); add_match_record_to_news(*item, f, r.highest_attendance_match); break;
    case 7: put(r.lowest_attendance); add_match_record_to_news(*item, f, r.lowest_attendance_match); break;
    case 8: put(r.average_attendance); put(r.average_attendance_club); put(r.average_attendance_season); break;
    case 9: add_match_record_to_news(*item, f, r.biggest_win); break;
    case 10: add_match_record_to_news(*item, f, r.highest_scoring); break;
    case 11: case 12: case 13: case 14: {
        const TEAM_RUN_RECORD run = r.runs[kind - 11];
        add_run_record_to_news(*item, f, run.run);
        put(run.club_id);
        break;
    }
    case 15: case 17: case 19: {
        const PLAYER_COUNT_RECORD p = kind == 15 ? r.top_scorer : kind == 17 ? r.assists : r.man_of_match;
        put(p.count);
        add_staff_name_record_to_news(*item, f, p.name);
        put(p.club_id);
        put(p.season);
        break;
    }
    // The count goes in field 2, the name in 3 to 8 and the match in 9 to 19.
    case 16: {
        const PLAYER_MATCH_RECORD p = r.match_goals;
        put(p.count);
        add_staff_name_record_to_news(*item, f, p.name);
        add_match_record_to_news(*item, f, p.match);
        break;
    }
    case 18:
        // Hundredths, rounded: a rating of 7.83 is kept as 783.
        put(static_cast<std::int32_t>(std::lround(static_cast<double>(r.rating) * 100.0)));
        add_staff_name_record_to_news(*item, f, r.rating_name);
        put(r.rating_appearances);
        put(r.rating_club);
        put(r.rating_season);
        break;
    case 20:
        put(r.player_yellow);
        put(r.player_red);
        add_staff_name_record_to_news(*item, f, r.discipline_name);
        put(r.player_discipline_club);
        put(r.player_discipline_season);
        break;
    // Just kinds 21 and 22 remain. The date of birth takes two fields, day and year, ahead of the
    // name and the match.
    default: {
        const PLAYER_AGE_RECORD p = kind == 21 ? r.youngest : r.oldest;
        const DATE born = p.date_of_birth;
        put(born.day);
        put(born.year);
        add_staff_name_record_to_news(*item, f, p.name);
        add_match_record_to_news(*item, f, p.match);
        break;
    }
    }
    return 1;
}

namespace {

// Finding a person under the stored id isn't enough: his name ids and date of birth must match
// too, or the link could open someone else.
bool still_names_person(const STAFF_NAME_RECORD& r)
{
    const STAFF* person = database_tables().staff.get(r.staff_id);
    RECORD_DATE born{};
    born = DATE(r.date_of_birth);
    return person && staff_matches_name_indexes(person, r.first_name, r.second_name, r.common_name, &born) != 0;
}

// A negative slot gives no link. For others the clubs and the date are compared, because a slot
// number alone doesn't show that it still holds this match.
bool stats_slot_holds(const MATCH_RECORD& m)
{
    const DATE date = m.date;
    return m.stats_slot >= 0 &&
           service<MATCH_DAY_SERVICES>().stats_slot_matches(m.stats_slot, m.club_id, m.opponent_id, date.day, date.year);
}

}  // namespace

// The words are read directly and must not be null; person and scored may be null and then give no
// link.
void add_record_hot_words(COMP_TEXT& text, const char* team, std::int32_t team_id, const char* opponent,
                          std::int32_t opponent_id, const char* stage, std::int32_t stage_comp, const char* player,
                          const STAFF_NAME_RECORD* person, const char* score, const MATCH_RECORD* scored)
{
    if (team_id >= 0 && team[0]) text.add_hot_word(team, link_club, team_id);
    if (opponent_id >= 0 && opponent[0]) text.add_hot_word(opponent, link_club, opponent_id);
    if (stage[0]) text.add_hot_word(stage, link_competition, stage_comp);
    if (person && player[0] && still_names_person(*person)) text.add_hot_word(player, link_person, person->staff_id);
    if (scored && score[0] && stats_slot_holds(*scored)) text.add_hot_word(score, link_match_stats, scored->stats_slot);
}

void RECORD_WORDS::name_person(const STAFF_NAME_RECORD& person, int format)
{
    format_name_from_indexes(person.first_name, person.second_name, person.common_name, player, sizeof player,
                             static_cast<std::uint8_t>(format), person.staff_id);
}

void RECORD_WORDS::add_hot_words(COMP_TEXT& text, std::int32_t team_id, std::int32_t opponent_id,
                                 const STAFF_NAME_RECORD* person, const MATCH_RECORD* scored) const
{
    add_record_hot_words(text, team.text, team_id, opponent.text, opponent_id, stage, stage_comp, player, person, score,
                         scored);
}
