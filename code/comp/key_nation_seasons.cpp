// Season years, dates and texts of the playable-nations entries, their sort order, the nation pages of the
// new-game screen and the captions of the extra division levels.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

namespace {

// Works out which season a club or competition is in, writes it as text, and orders and pages the
// nations for display. Season functions find a table entry first and then compare today's day of
// the year with that entry's change, start or end day. National sides and records without a usable
// entry mostly go by the plain calendar year. For the pages, sort_key_nations must run first, as
// NATION_PAGES takes its order and should be given the same by_short_name choice.
bool key_nation_seasons_is_national_side(const CLUB& club)
{
    const DATABASE_TABLES& tables = database_tables();
    return club.id >= tables.clubs.count - tables.nation_club_count && club.id < tables.clubs.count;
}

// The entry of a nation id whether selected or not; `fallback` when it has none.
int entry_of_nation_or(std::int32_t nation_id, int fallback)
{
    for (int i = first_nation_entry; i < key_nation_total; ++i) {
        const NATION* nation = get_key_nation(i).nation;
        // A negative id matches nothing, so it ends in the fallback like an unknown one.
        if (nation && nation_id >= 0 && nation->id == nation_id) return i;
    }
    return fallback;
}

// The season text of an entry (-1: none) for a year (0: the present season).
int write_season(int entry, int year, char* buffer, int length)
{
    const DATE today = game_state().today;
    if (entry >= 0 && get_key_nation(entry).spans_new_year) {
        // Before the change day the season still bears last year's number: with a change day of
        // 180, day 100 of 2001 belongs to the season of 2000.
        if (year == 0) year = today.year - (today.day < get_key_nation(entry).season_change_day ? 1 : 0);
        // Only the last digit of the second year is written: 2000 gives "2000/1" and 1999 gives
        // "1999/0".
        std::snprintf(buffer, static_cast<std::size_t>(length), "%d/%d", year, (year + 1) % 10);
    } else {
        std::snprintf(buffer, static_cast<std::size_t>(length), "%d", year != 0 ? year : static_cast<int>(today.year));
    }
    return 1;
}

const char* nation_name(const NATION& nation, int by_short_name) { return by_short_name ? nation.short_name : nation.name; }

}  // namespace

std::int16_t get_club_season_year(const CLUB* club)
{
    const DATE today = game_state().today;
    const std::int16_t year = static_cast<std::int16_t>(today.year);
    if (!club || key_nation_seasons_is_national_side(*club)) return year;
    // find_key_nation gives 4 for a null nation or one without an entry, so there is an entry to
    // read in every case.
    const KEY_NATION& entry = get_key_nation(find_key_nation(database_tables().nations.get(club->nation)));
    // A season inside one year is also set back if it changes before day 60. With a change day of
    // 40, day 10 of 2001 gives 2000; with a change day of 100 and no new year spanned, it gives
    // 2001.
    const bool late_change = entry.spans_new_year || entry.season_change_day < 60;
    return late_change && today.day < entry.season_change_day ? static_cast<std::int16_t>(year - 1) : year;
}

// Takes only the day numbers from the entry and picks the years around today. Returns 1 when the
// dates are those of a current or coming season as chosen below, otherwise 0; the dates are
// written in both cases. Either pointer may be null.
int get_club_season_dates(const CLUB* club, DATE* start, DATE* end)
{
    const int index = club ? entry_of_nation_or(club->nation, 3) : 3;
    const KEY_NATION& entry = get_key_nation(index);
    const int s = entry.season_start.day;
    const int e = entry.season_end.day;
    const DATE today = game_state().today;
    const int t = today.day;
    const int y = today.year;
    int start_year = y, end_year = y, result = 1;
    // With start 200 and end 150, day 250 gives this year to next and day 100 gives last year to
    // this. Day 170 lies between two seasons: the result is 0 and both dates keep the present
    // year.
    if (s > e) {  // across the new year
        if (t > s) {
            end_year = y + 1;
        } else if (t < e) {
            start_year = y - 1;
        } else {
            result = 0;
        }
    } else {  // inside one year
        // With start 60 and end 300, day 30 gives this year's dates and 0, day 200 gives them and
        // 1, and day 320 moves both to next year with 1.
        if (t < s) {
            result = 0;
        } else if (t > e) {
            start_year = end_year = y + 1;
        }
    }
    if (start) *start = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(s), static_cast<std::uint16_t>(start_year));
    if (end) *end = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(e), static_cast<std::uint16_t>(end_year));
    return result;
}

int format_club_season(int year, const CLUB* club, char* buffer, int length)
{
    if (!buffer || length <= 9) {
        REPORT_ERROR();
        return 0;
    }
    // Entry -1 makes write_season print a single year, which is what national sides and a null
    // club get.
    const int entry = club && !key_nation_seasons_is_national_side(*club) ? get_club_key_nation(club) : -1;
    return write_season(entry, year, buffer, length);
}

int format_comp_season(int year, const CLUB_COMP* record, char* buffer, int length)
{
    if (!buffer || length <= 9) {
        REPORT_ERROR();
        return 0;
    }
    int entry = record ? get_comp_key_nation(record) : -1;
    // Entries 0 and 1 are what get_comp_key_nation gives for world and other international
    // competitions; they are printed with a single year.
    if (entry == 0 || entry == 1) entry = -1;
    return write_season(entry, year, buffer, length);
}

// The result points to a static array that the next call fills again, so an order needed for
// longer must be copied.
const std::uint8_t* sort_key_nations(int by_short_name)
{
    static std::uint8_t sorted[key_nation_total];
    for (int i = 0; i < key_nation_total; ++i) sorted[i] = static_cast<std::uint8_t>(i);
    // Three blocks that never mix: the first three entries in table order, then the continents by
    // name, then the nations by name.
    const auto group = [](int i) { return i < 3 ? 0 : i < first_nation_entry ? 1 : 2; };
    // Being stable, the sort leaves entries with equal names in index order. Entries without a
    // record compare as an empty name.
    std::stable_sort(sorted, sorted + key_nation_total, [&](std::uint8_t a, std::uint8_t b) {
        if (group(a) != group(b)) return group(a) < group(b);
        if (group(a) == 0) return a < b;
        const KEY_NATION& x = get_key_nation(a);
        const KEY_NATION& y = get_key_nation(b);
        const char* name_a = group(a) == 1 ? (x.continent ? x.continent->name : "")
                                           : (x.nation ? nation_name(*x.nation, by_short_name) : "");
        const char* name_b = group(b) == 1 ? (y.continent ? y.continent->name : "")
                                           : (y.nation ? nation_name(*y.nation, by_short_name) : "");
        return compare_localised_text(name_a, name_b, 0) < 0;
    });
    return sorted;
}

// Returns 1 if the nation has a caption. A null buffer only asks that question and writes nothing;
// a buffer under 20 characters is reported and gives 0.
int get_extra_division_text(const NATION* nation, char* buffer, int length)
{
    if (!nation) return 0;
    struct CAPTION {
        const std::int32_t* nation;
        const char* text;
        bool has_argument;
    };
    const CAPTION captions[] = {
        {&ENGLAND, "Conference Division<%s - COMMENT - English Conference>", true},
        {&GERMANY, "Regional Divisions", false},
        {&ITALY, "Serie C2 A, B, C", false},
        {&PORTUGAL, "Second Division B", false},
        {&SPAIN, "Second Division B", false},
        {&SWEDEN, "Second Division", false},
    };
    for (const CAPTION& caption : captions) {
        // A global id below zero is passed over, so it cannot match a nation.
        if (*caption.nation < 0 || *caption.nation != nation->id) continue;
        if (!buffer) return 1;
        if (length < 20) {
            REPORT_ERROR();
            return 0;
        }
        if (caption.has_argument)
            format_message(buffer, static_cast<std::size_t>(length), caption.text, "");
        else
            format_message(buffer, static_cast<std::size_t>(length), caption.text);
        return 1;
    }
    return 0;
}

NATION_PAGES::NATION_PAGES(int selected_only, const std::uint8_t* sorted, int by_short_name)
    : selected_only_(selected_only), sorted_(sorted), by_short_name_(by_short_name)
{
    // Any selected nation counts, but with selected_only set just those with bit 2.
    const auto counts = [this](const KEY_NATION& entry) {
        if (!entry.nation || entry.nation->selection_flags == 0) return false;
        return !selected_only_ || (entry.nation->selection_flags & 2) != 0;
    };
    if (!sorted_) return;
    for (int k = 0; k < key_nation_total; ++k)
        if (sorted_[k] >= first_nation_entry && counts(get_key_nation(sorted_[k]))) ++count_;
    // The middle nation is rounded up: the 10th of 20, the 11th of 21. With none counted it is 0
    // and the second loop does not run.
    const int middle = (count_ + 1) / 2;
    int seen = 0;
    for (int k = 0; k < key_nation_total && middle > 0; ++k) {
        const KEY_NATION& entry = get_key_nation(sorted_[k]);
        if (sorted_[k] < first_nation_entry || !counts(entry)) continue;
        if (++seen == middle) {
            // The first letter of the middle nation ends the first page, so nations sharing that
            // letter stay together.
            split_ = nation_name(*entry.nation, by_short_name_)[0];
            break;
        }
    }
}

// Up to 16 nations fit on one page; the 17th brings the second.
int NATION_PAGES::page_count() const { return count_ > 16 ? 2 : 1; }

int NATION_PAGES::get_caption(char* buffer, int length, int page) const
{
    if (!buffer || length < 20) {
        REPORT_ERROR();
        return 0;
    }
    if (page == 0)
        format_message(buffer, static_cast<std::size_t>(length), "Nations A-<%c - Character>", split_);
    else
        format_message(buffer, static_cast<std::size_t>(length), "Nations <%c - Character>-Z", split_ + 1);
    return 1;
}

int NATION_PAGES::page_of(const NATION* nation) const
{
    if (!nation) return 0;
    // Compared as unsigned, so that a first byte above 127 falls after the plain letters and not
    // before them.
    const auto first = static_cast<unsigned char>(nation_name(*nation, by_short_name_)[0]);
    return first > static_cast<unsigned char>(split_) ? 1 : 0;
}
