// The record sets' none values, the match, run and name records, and the records history file.
#include <cstring>

#include "base/blob_list.h"
#include "base/file_llist.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/comp_records.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/database/records/club_record.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"

int COMP_RECORD_SET::clear()
{
    titles = -1;
    titles_club = -1;
    points = -1;
    goals = -1;
    conceded = -1;
    team_yellow = -1;
    highest_attendance = -1;
    lowest_attendance = -1;
    average_attendance = -1;
    MATCH_RECORD match = biggest_win;
    match.comp_id = -1;
    biggest_win = match;
    match = highest_scoring;
    match.comp_id = -1;
    highest_scoring = match;
    for (TEAM_RUN_RECORD& run : runs) {
        RUN_RECORD r = run.run;
        r.length = -1;
        run.run = r;
    }
    top_scorer.count = -1;
    match_goals.count = -1;
    assists.count = -1;
    rating = -1.0f;
    man_of_match.count = -1;
    player_yellow = -1;
    match = youngest.match;
    match.comp_id = -1;
    youngest.match = match;
    match = oldest.match;
    match.comp_id = -1;
    oldest.match = match;
    return 1;
}

// Sees the fixture from the given club's side. A club that isn't the home side is taken as the
// away side without a check, so the caller must pass one of the fixture's two clubs.
void create_match_record(const FIXTURE& fixture, const CLUB& club, MATCH_RECORD& out)
{
    MATCH_RECORD r{};
    r.date = fixture_date(fixture);
    r.comp_id = fixture.comp_id;
    r.stage_code = fixture.caption_code;
    r.round_code = fixture.round_code;
    r.venue = static_cast<std::int8_t>(get_fixture_venue(&club, fixture));
    const bool home = club.id == fixture.home_id;
    r.club_id = club.id;
    r.opponent_id = home ? fixture.away_id : fixture.home_id;
    // Extra-time goals, when set, replace the normal score and aren't added to it. With 1-1 in the
    // normal fields and 2-1 in the extra ones, the away club gets goals_for 1 and goals_against 2.
    const bool extra = fixture.home_goals_extra != unplayed_goals;
    const int h = extra ? fixture.home_goals_extra : fixture.home_goals;
    const int a = extra ? fixture.away_goals_extra : fixture.away_goals;
    r.goals_for = static_cast<std::int8_t>(home ? h : a);
    r.goals_against = static_cast<std::int8_t>(home ? a : h);
    r.stats_slot = fixture.spare_id;
    out = r;
}

// Codes the result so that only a defeat is negative: 3-1 gives 3, 1-3 gives -3, 2-2 gives 2 and
// 0-0 gives 1.
int get_match_record_result(const MATCH_RECORD& record)
{
    const int f = record.goals_for, a = record.goals_against;
    return f > a ? 3 : f < a ? -3 : f > 0 ? 2 : 1;
}

void create_staff_name_record(const STAFF& person, STAFF_NAME_RECORD& out)
{
    STAFF_NAME_RECORD r{};
    r.first_name = person.first_name;
    r.second_name = person.second_name;
    r.common_name = person.common_name;
    r.staff_id = person.id;
    const DATE born = person.date_of_birth;
    r.date_of_birth = born;
    out = r;
}

// Compares margins first and goals scored second, so 4-1 beats 3-0. Equal scores give false. The
// comp_id marker isn't looked at, so a caller must deal with cleared records itself.
bool is_bigger_win(const MATCH_RECORD& a, const MATCH_RECORD& b)
{
    const int margin_a = a.goals_for - a.goals_against, margin_b = b.goals_for - b.goals_against;
    // A draw or defeat in a is never a bigger win, even when b holds a heavier defeat.
    if (margin_a <= 0) return false;
    if (margin_a != margin_b) return margin_a > margin_b;
    return a.goals_for > b.goals_for;
}

// Mirrors is_bigger_win() from the loser's side: 1-4 beats 0-3, since both margins are 3 and 4
// conceded is more than 3.
bool is_bigger_defeat(const MATCH_RECORD& a, const MATCH_RECORD& b)
{
    const int margin_a = a.goals_against - a.goals_for, margin_b = b.goals_against - b.goals_for;
    if (margin_a <= 0) return false;
    if (margin_a != margin_b) return margin_a > margin_b;
    return a.goals_against > b.goals_against;
}

// Adds the goals of both sides, so 3-3 with 6 beats 5-0 with 5. Equal totals give false.
bool is_higher_scoring_match(const MATCH_RECORD& a, const MATCH_RECORD& b)
{
    return a.goals_for + a.goals_against > b.goals_for + b.goals_against;
}

void get_venue_text(int venue, char* buffer, int length)
{
    if (!buffer || length < 1) return;
    const char* letter = venue == 1 ? "H" : venue == 2 ? "A" : "N";
    format_message(buffer, static_cast<std::size_t>(length), letter);
}

// Returns 0 only for a null buffer or one under 12 characters. Zero or negative days give an empty
// text and still return 1, so that result doesn't promise any words.
int get_duration_text(int days, char* buffer, int length, int approximate)
{
    if (!buffer || length < 12) {
        REPORT_ERROR();
        return 0;
    }
    const auto size = static_cast<std::size_t>(length);
    buffer[0] = '\0';
    if (days <= 0) return 1;
    // The tests run from short to long and the first that fits wins, so a new band must go in at
    // its place in the order. 20 days gets as far as the test for 28 and gives 20 / 7 = 2 weeks.
    if (approximate) {
        if (days == 1) format_message(buffer, size, "one day");
        else if (days < 6) format_message(buffer, size, "a few days");
        else if (days < 9) format_message(buffer, size, "about a week");
        else if (days < 14) format_message(buffer, size, "about ten days");
        else if (days < 28) format_message(buffer, size, "about <%d - number> weeks", days / 7);
        else if (days < 40) format_message(buffer, size, "about a month");
        else if (days < 365) format_message(buffer, size, "about <%d - number> months", days / 30 + 1);
        else if (days < 450) format_message(buffer, size, "about a year");
        else if (days < 630) format_message(buffer, size, "about 18 months");
        else if (days < 910) format_message(buffer, size, "about 2 years");
        else format_message(buffer, size, "about <%d - number> years", days / 365);
        return 1;
    }
    if (days < 14) {
        if (days == 1) format_message(buffer, size, "1 day");
        else format_message(buffer, size, "<%d - number> days", days);
    } else if (days < 43) {
        // Days reach 14 before this branch is used, so the number is at least 2 and no singular is
        // needed.
        format_message(buffer, size, "<%d - number> weeks", days / 7);
    } else {
        // Rounds to the nearest 30 days: 74 gives 59 / 30 + 1 = 2 months and 75 gives 60 / 30 + 1
        // = 3.
        const int months = (days - 15) / 30 + 1;
        if (months == 1) format_message(buffer, size, "1 month");
        else format_message(buffer, size, "<%d - number> months", months);
    }
    return 1;
}

namespace {

// Writes the values into the item's next fields, in order.
template <typename... VALUES>
void put(NEWS_ITEM& item, int& field, VALUES... values)
{
    (item.set_field(field++, static_cast<std::int32_t>(values)), ...);
}

// Moves the caller's index on by one, so values must be taken in the order in which put() wrote
// them.
std::int32_t take(const NEWS_ITEM& item, int& field) { return item.get_field(field++); }

}  // namespace

// Fills eleven fields, the date taking two as day of the year and year.
// get_match_record_from_news() reads by position, so a change to the order or number here must be
// made there too.
void add_match_record_to_news(NEWS_ITEM& item, int& field, const MATCH_RECORD& r)
{
    const DATE date = r.date;
    put(item, field, date.day, date.year, r.comp_id, r.stage_code, r.round_code, r.venue, r.club_id, r.opponent_id,
        r.goals_for, r.goals_against, r.stats_slot);
}

void add_run_record_to_news(NEWS_ITEM& item, int& field, const RUN_RECORD& r)
{
    const DATE start = r.start, end = r.end;
    put(item, field, r.length, start.day, start.year, end.day, end.year);
}

void add_staff_name_record_to_news(NEWS_ITEM& item, int& field, const STAFF_NAME_RECORD& r)
{
    const DATE born = r.date_of_birth;
    put(item, field, r.first_name, r.second_name, r.common_name, r.staff_id, born.day, born.year);
}

void get_match_record_from_news(const NEWS_ITEM& item, int& field, MATCH_RECORD& out)
{
    MATCH_RECORD r{};
    // Taken into locals because C++ doesn't fix the order in which call arguments are evaluated,
    // while the parts of one declaration run left to right.
    const std::int32_t day = take(item, field), year = take(item, field);
    r.date = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), static_cast<std::uint16_t>(year));
    r.comp_id = take(item, field);
    r.stage_code = static_cast<std::int16_t>(take(item, field));
    r.round_code = static_cast<std::int16_t>(take(item, field));
    r.venue = static_cast<std::int8_t>(take(item, field));
    r.club_id = take(item, field);
    r.opponent_id = take(item, field);
    r.goals_for = static_cast<std::int8_t>(take(item, field));
    r.goals_against = static_cast<std::int8_t>(take(item, field));
    r.stats_slot = take(item, field);
    out = r;
}

void get_run_record_from_news(const NEWS_ITEM& item, int& field, RUN_RECORD& out)
{
    RUN_RECORD r{};
    r.length = take(item, field);
    const std::int32_t sd = take(item, field), sy = take(item, field), ed = take(item, field), ey = take(item, field);
    r.start = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(sd), static_cast<std::uint16_t>(sy));
    r.end = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(ed), static_cast<std::uint16_t>(ey));
    out = r;
}

// Leaves the index just past the record's six fields, so the caller can read on from there.
void get_staff_name_record_from_news(const NEWS_ITEM& item, int& field, STAFF_NAME_RECORD& out)
{
    STAFF_NAME_RECORD r{};
    r.first_name = take(item, field);
    r.second_name = take(item, field);
    r.common_name = take(item, field);
    r.staff_id = take(item, field);
    const std::int32_t day = take(item, field), year = take(item, field);
    r.date_of_birth = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), static_cast<std::uint16_t>(year));
    out = r;
}

namespace {

// The path is the same for every competition, so the lists share one file and are told apart by
// history_first and history_last. The node size comes from the entry struct, so changing the
// struct changes the file's layout.
FILE_LLIST history_file() { return FILE_LLIST(get_data_path("ZEV_TEMP", records_history_file), sizeof(COMP_RECORD_HISTORY_ENTRY)); }

}  // namespace

int COMP_STATS::archive_records()
{
    COMP_RECORD_HISTORY_ENTRY entry{};
    entry.season = owner ? owner->season_year : 0;
    entry.records = current_records;
    // The ends are worked on as copies and stored only after add_node() succeeds, so a failure
    // leaves the members as they were.
    std::int32_t first = history_first, last = history_last;
    FILE_LLIST file = history_file();
    if (!file.add_node(&first, &last, &entry)) return 0;
    history_first = first;
    history_last = last;
    return 1;
}

// Returns the all-time set with season 0, then the current set, then archived sets from the tail
// of the list backwards. It can change current_records on the way.
std::vector<COMP_RECORD_HISTORY_ENTRY> COMP_STATS::load_history()
{
    std::vector<COMP_RECORD_HISTORY_ENTRY> list;
    list.reserve(history_list_limit);
    COMP_RECORD_HISTORY_ENTRY entry{};
    entry.season = 0;
    entry.records = all_time_records;
    list.push_back(entry);
    // Both updates come before current_records is copied below, so what they change reaches the
    // list. The rating is updated only while it has the none value from clear().
    update_season_best_attendance();
    if (current_records.rating == -1.0f) update_season_best_rating();
    entry.season = owner ? owner->season_year : 0;
    entry.records = current_records;
    list.push_back(entry);
    // A negative end means nothing has been archived; the first two entries are still returned.
    if (history_first < 0 || history_last < 0) return list;
    const FILE_LLIST file = history_file();
    const std::unique_ptr<BLOB_LIST> nodes = file.get_nodes(history_first, history_last);
    if (!nodes) return list;
    nodes->cursor = nodes->tail;
    // The limit counts the two entries already in the list, so the archive gets two places fewer.
    while (list.size() < static_cast<std::size_t>(history_list_limit)) {
        const void* node = nodes->get_previous();
        if (!node) break;
        std::memcpy(&entry, node, sizeof entry);
        list.push_back(entry);
    }
    return list;
}
