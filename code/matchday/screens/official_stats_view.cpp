// The "Official Stats" view of a league's competition screen: the referees of the league's band with their
// season's games, cards, harshness and average rating, sortable by any column (a second click on the same
// column reverses it). The view takes one copy of the records at its first draw and only re-sorts it.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/utils.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/officials_manager.h"
#include "code/matchday/screens/match_panels.h"
#include "code/matchday/screens/match_screens.h"

namespace {

// Shows a league's referees as a ranked table that can be re-sorted from its column headings. The
// first draw that finds records copies them to a heap vector and leaves its pointer in a screen
// variable; later draws and heading clicks work on that same vector. A click goes through
// official_stats_event, which saves the scroll position, re-sorts the vector in place and asks for
// a rebuild, and the next draw reads the new order. The pointer is a plain owning one, so
// free_official_stats has to run when the view is done with.
std::int16_t official_stats_view_ink(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }

namespace official_var {
// Screen variable numbers. Slot 46 holds the pointer to the vector, the others plain integers that
// have to outlive a rebuild.
inline constexpr int top_row = 44, sort = 45, records = 46, count = 47, area = 48, reversed = 49;
}
// Also the length of the buffer given to get_competition_records. That call is passed no length,
// so this must not drop below the hundred records the manager may write.
inline constexpr int most_officials = 100;

// The result points into the table's record or to a literal, so the caller must not free it or
// keep it beyond the table. A broken link gives an empty name.
const char* name_part(const RECORD_TABLE<PERSON_NAME>& table, std::int32_t link)
{
    const PERSON_NAME* name = table.get(link);
    return name ? name->text : "";
}

// Returns a copy, so the sort can hold the names by itself. A missing official and a missing name
// both give an empty string.
std::string second_name_of(std::int32_t official)
{
    const OFFICIAL* o = database_tables().officials.get(official);
    return o ? name_part(database_tables().second_names, o->second_name) : "";
}

// Null means that nothing has been stored yet and the draw should load; an empty vector means that
// a load was done and gave nothing.
std::vector<OFFICIAL_SEASON_RECORD>* held_records()
{
    return static_cast<std::vector<OFFICIAL_SEASON_RECORD>*>(screen_manager().get_var_pointer(official_var::records));
}

}  // namespace

// A one-letter first name is shortened to an initial: "J" and "Brown" give "  J.Brown", "John" and
// "Brown" give "  John Brown", and no first name gives "  Brown". Null is accepted for both parts.
std::string official_name_text(const char* first, const char* second)
{
    char text[200];
    // Has to come first, since strlen in the next test must not be given null.
    if (!first || !*first) std::snprintf(text, sizeof text, "  %s", second ? second : "");
    else if (std::strlen(first) == 1) std::snprintf(text, sizeof text, "  %c.%s", first[0], second ? second : "");
    else std::snprintf(text, sizeof text, "  %s %s", first, second ? second : "");
    return text;
}

// 1, 2 and 4 have words of their own; 3 and any unlisted value read as Fair.
std::string official_harshness_text(int harshness)
{
    char text[60];
    format_message(text, harshness == 1 ? "  Harsh" : harshness == 2 ? "  Strict" : harshness == 4 ? "  Lenient" : "  Fair");
    return text;
}

// An average of exactly zero stands for no rating and prints as dashes; 6.847 prints as "  6.85".
std::string official_rating_text(float average)
{
    char text[40];
    if (average == 0.0f) std::snprintf(text, sizeof text, "  ----");
    else std::snprintf(text, sizeof text, "  %1.2f", static_cast<double>(average));
    return text;
}

// Pairs each record with its second name first, so that names are looked up once per record and
// not in each comparison. Figures sort highest first and names from A; reversed turns this round,
// but ties on a figure stay in name order both ways. With Clark 12, Brown 9 and Adams 12 games the
// order is Adams, Clark, Brown, and reversed it is Brown, Adams, Clark.
void sort_official_records(std::vector<OFFICIAL_SEASON_RECORD>& records, int sort, bool reversed)
{
    // The counts and the rating share one type here so that one comparison serves them all. An
    // unknown sort gives 0 for each record, which leaves the name to decide.
    const auto key = [sort](const OFFICIAL_SEASON_RECORD& r) -> double {
        switch (sort) {
        case 6: return r.games;
        case 3: return r.red_cards;
        case 2: return r.yellow_cards;
        case 4: return r.average_rating;
        case 1: return r.harshness;
        default: return 0;
        }
    };
    std::vector<std::pair<OFFICIAL_SEASON_RECORD, std::string>> named;
    named.reserve(records.size());
    for (const OFFICIAL_SEASON_RECORD& r : records) named.emplace_back(r, second_name_of(r.official));
    std::stable_sort(named.begin(), named.end(), [&](const auto& a, const auto& b) {
        const int names = compare_localised_text(a.second.c_str(), b.second.c_str(), 1);
        // The reversal tests the opposite sign and does not negate the result: a negated test
        // would be true for equal names and break the strict ordering std::stable_sort requires.
        if (sort == 5) return reversed ? names > 0 : names < 0;
        const double ka = key(a.first), kb = key(b.first);
        if (ka != kb) return reversed ? ka < kb : ka > kb;
        return names < 0;
    });
    for (std::size_t i = 0; i < records.size(); ++i) records[i] = named[i].first;
}

// These results must agree with the cases in sort_official_records. 0 means that the action is not
// a column heading.
int official_sort_of_action(std::int32_t action)
{
    switch (action) {
    case 5001: return 5;
    case 5002: return 6;
    case 5003: return 3;
    case 5004: return 2;
    case 5005: return 4;
    case 5006: return 1;
    default: return 0;
    }
}

void draw_official_stats(std::int32_t comp, std::int32_t top, std::int32_t bottom)
{
    char text[200];
    format_message(text, "Official Stats");
    screen_manager().add_text(110, top, 780, top + 35, 0, 0, text_centred, 3, official_stats_view_ink(colour_yellow),
                              text);
    std::vector<OFFICIAL_SEASON_RECORD>* records = held_records();
    if (!records) {
        const OFFICIALS_MANAGER* officials = get_officials_manager();
        const CLUB_COMP* record = database_tables().comps.get(comp);
        // A missing manager or competition counts as no officials, which leads to the message
        // below.
        const int count = officials && record ? std::min(officials->count_competition_officials(record), most_officials) : 0;
        if (count > 0) {
            // The manager gives at most the band's first hundred.
            std::vector<OFFICIAL_SEASON_RECORD> all(static_cast<std::size_t>(most_officials));
            const int read = officials->get_competition_records(record, all.data());
            // Clamped before the cast, because a negative count turned into size_t would ask for
            // an enormous vector.
            all.resize(static_cast<std::size_t>(std::clamp(read, 0, count)));
            records = new std::vector<OFFICIAL_SEASON_RECORD>(std::move(all));
            sort_official_records(*records, 6, false);
            // From here the screen variable owns the vector; the local pointer is just a view of
            // it.
            screen_manager().set_var_pointer(official_var::records, records);
            screen_manager().set_var(official_var::count, static_cast<std::int32_t>(records->size()));
        }
    }
    // When no vector was stored the next draw tries the load again; a stored empty one is not
    // reloaded.
    if (!records || records->empty()) {
        format_message(text, "There are no official stats available.");
        screen_manager().add_text(110, top + 40, 780, bottom, 0, 0, 0x100, 3,
                                  official_stats_view_ink(colour_light_grey), text);
        return;
    }
    static const std::uint8_t weights[7] = {3, 10, 4, 4, 4, 5, 3};
    AREA_REQUEST table;
    table.x1 = 110, table.y1 = static_cast<std::int16_t>(top + 40), table.x2 = 780, table.y2 = static_cast<std::int16_t>(bottom);
    table.columns = 7;
    table.column_weights = weights;
    // The 56 covers the 40 by which the table starts below top and 16 more. A height of 556 with
    // text 20 high gives 500 / 20 = 25 rows. The limits guard against division by zero and
    // overflow of the eight-bit field.
    table.rows = static_cast<std::uint8_t>(std::clamp((bottom - top - 56) / std::max(1, text_height(3)), 1, 255));
    const std::int16_t area = screen_manager().add_area(table);
    static const char* const headers[6] = {"  Name", "  Games", "  Red", "  Yellow", "  Harshness", "  Rating"};
    // In column order, not number order: Harshness carries 5006 and Rating 5005.
    static const std::int32_t actions[6] = {5001, 5002, 5003, 5004, 5006, 5005};
    for (int c = 0; c < 6; ++c) {
        format_message(text, headers[c]);
        screen_manager().add_cell_button(area, c + 1, 0, box_opaque_raised, official_stats_view_ink(colour_grey), 0, 1,
                                         official_stats_view_ink(colour_light_grey), text, actions[c], 0);
    }
    const DATABASE_TABLES& db = database_tables();
    // Row 0 holds the headings, so the row number is also the position shown. Officials level on a
    // figure still get different positions.
    int row = 1;
    for (const OFFICIAL_SEASON_RECORD& r : *records) {
        screen_manager().add_cell_text(area, 0, row, 0, 0, text_centred, 3, official_stats_view_ink(colour_light_grey),
                                       get_ordinal_text(static_cast<std::uint32_t>(row), 3));
        // A record whose official is missing keeps its row with a blank name, so the positions run
        // on unbroken.
        const OFFICIAL* o = db.officials.get(r.official);
        const std::string name = o ? official_name_text(name_part(db.first_names, o->first_name), name_part(db.second_names, o->second_name))
                                   : official_name_text("", "");
        screen_manager().add_cell_text(area, 1, row, 0, 0, 0, 3, official_stats_view_ink(colour_white), name.c_str());
        const int figures[3] = {r.games, r.red_cards, r.yellow_cards};
        for (int c = 0; c < 3; ++c) {
            std::snprintf(text, sizeof text, "  %d", figures[c]);
            screen_manager().add_cell_text(area, 2 + c, row, 0, 0, 0, 3, official_stats_view_ink(colour_light_grey),
                                           text);
        }
        screen_manager().add_cell_text(area, 5, row, 0, 0, 0, 3, official_stats_view_ink(colour_light_grey),
                                       official_harshness_text(r.harshness).c_str());
        screen_manager().add_cell_text(area, 6, row, 0, 0, 0, 3, official_stats_view_ink(colour_light_cyan),
                                       official_rating_text(r.average_rating).c_str());
        ++row;
    }
    // Puts back the scroll position that official_stats_event saved before the rebuild made a new
    // area.
    screen_manager().set_area_top_row(area, screen_manager().get_var(official_var::top_row));
    screen_manager().set_var(official_var::area, area);
}

std::int32_t official_stats_event(std::int16_t object)
{
    std::vector<OFFICIAL_SEASON_RECORD>* records = held_records();
    if (!records || records->empty()) return 0;
    // Done before the action is looked at, so the position is saved even for events that do not
    // sort.
    if (screen_manager().get_var(official_var::area) > 0)
        screen_manager().set_var(
            official_var::top_row,
            screen_manager().get_area_top_row(static_cast<std::int16_t>(screen_manager().get_var(official_var::area))));
    const int sort = official_sort_of_action(screen_manager().get_object_action(object));
    if (!sort) return 0;
    // Worked out before the variables are overwritten below. A first click on Red stores sort 3
    // with reversed 0, a second finds 3 and 0 and reverses, a third finds 1 and turns it back.
    const bool reversed =
        screen_manager().get_var(official_var::sort) == sort && !screen_manager().get_var(official_var::reversed);
    sort_official_records(*records, sort, reversed);
    screen_manager().set_var(official_var::sort, sort);
    screen_manager().set_var(official_var::reversed, reversed ? 1 : 0);
    return event_result::rebuild;
}

// Deleting null does nothing, so this may run with no list held. Clearing the pointer keeps a
// later draw off the freed vector and makes it load a new one.
void free_official_stats()
{
    delete held_records();
    screen_manager().set_var_pointer(official_var::records, nullptr);
    screen_manager().set_var(official_var::count, 0);
}
