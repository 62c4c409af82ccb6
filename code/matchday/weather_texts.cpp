// The texts of the weather and the pitch, and the news of postponed and abandoned matches.
#include <cstdio>
#include <cstring>

#include "base/langlib.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/weather.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"

namespace {

// Puts a match's weather and ground into words, and creates and later words the news of matches
// called off. The two send methods go through one helper that stores home club, away club,
// competition and check result in item fields 0 to 3. When a manager's item is shown, the two news
// text methods read those fields back, look the names up afresh and pick the sentence by the
// result's bits. The field order is therefore a contract between sender and reader. Text leaves
// through one bounded copy into the caller's buffer.
void copy_text(char* text, int length, const char* source)
{
    // A negative length would turn into a huge size in the cast below, so it is refused here along
    // with a missing buffer.
    if (!text || length <= 0) return;
    // Copying through "%s" keeps a percent sign inside a name from being read as a format. The
    // result is cut to fit and still terminated: a length of 8 keeps 7 characters.
    std::snprintf(text, static_cast<std::size_t>(length), "%s", source);
}

// The names point at text held elsewhere and are not copies, so a value of this type is meant for
// immediate use. An id that finds no record leaves its empty name and attribute 0, which can still
// be formatted.
struct NEWS_NAMES {
    const char* home = "";
    const char* away = "";
    const char* comp = "";
    int home_attribute = 0;
    int away_attribute = 0;
    int comp_attribute = 0;
};

// Resolves the ids in fields 0 to 2. The full flag chooses between long and short club names, each
// with its matching attribute; the competition has its full name either way.
NEWS_NAMES names_of(const NEWS_ITEM& item, bool full)
{
    DATABASE_TABLES& db = database_tables();
    NEWS_NAMES names;
    if (const CLUB* home = db.clubs.get(item.get_field(0))) {
        names.home = full ? home->name : home->short_name;
        names.home_attribute = full ? home->name_attribute : home->short_name_attribute;
    }
    if (const CLUB* away = db.clubs.get(item.get_field(1))) {
        names.away = full ? away->name : away->short_name;
        names.away_attribute = full ? away->name_attribute : away->short_name_attribute;
    }
    if (const CLUB_COMP* comp = db.comps.get(item.get_field(2))) {
        names.comp = comp->name;
        names.comp_attribute = comp->name_attribute;
    }
    return names;
}

// The format must name home, away, competition in that order. Each name stands between two {}
// marks, which is why each attribute is passed twice, and all six attributes come before the three
// names.
void headline(const NEWS_ITEM& item, const char* format, char* text, int length)
{
    const NEWS_NAMES n = names_of(item, false);
    char buffer[512];
    format_message(buffer, sizeof buffer, format, n.home_attribute, n.home_attribute, n.away_attribute, n.away_attribute,
                   n.comp_attribute, n.comp_attribute, n.home, n.away, n.comp);
    copy_text(text, length, buffer);
}

// Takes the competition first, then home and away, so a headline format cannot be passed here
// without mixing up the names.
void body(const NEWS_ITEM& item, const char* format, char* text, int length)
{
    const NEWS_NAMES n = names_of(item, true);
    char buffer[768];
    format_message(buffer, sizeof buffer, format, n.comp_attribute, n.comp_attribute, n.home_attribute, n.home_attribute,
                   n.away_attribute, n.away_attribute, n.comp, n.home, n.away);
    copy_text(text, length, buffer);
}

void send_weather_news(const FIXTURE& fixture, int type, int result)
{
    const GAME_STATE& state = game_state();
    // Days before the game's start date give a negative count and send nothing; the start date
    // itself gives 0 and passes.
    if (state.today.days_since(state.game_start_date) < 0) return;
    NEWS* news = get_news();
    if (!news) return;
    DATABASE_TABLES& db = database_tables();
    NEWS_ITEM item(type);
    item.set_field(0, fixture.home_id);
    item.set_field(1, fixture.away_id);
    item.set_field(2, fixture.comp_id);
    item.set_field(3, result);
    // Both clubs are sent the same item. A club id without a record is skipped, and the other club
    // is still told.
    if (const CLUB* home = db.clubs.get(fixture.home_id)) news->send_to_club_manager(&item, home);
    if (const CLUB* away = db.clubs.get(fixture.away_id)) news->send_to_club_manager(&item, away);
}

}  // namespace

void WEATHER::get_weather_text(char* text, int length, const MATCH_WEATHER& w)
{
    // Starts empty because calm weather writes nothing; the first character then serves as the
    // test for whether there is a wind to mention.
    char wind[64] = "";
    switch (w.wind) {
    case 0: break;
    case 1: format_message(wind, "Breezy"); break;
    case 2: format_message(wind, "Gusty"); break;
    case 3: format_message(wind, "Strong Wind"); break;
    case 4: format_message(wind, "Gale"); break;
    default: format_message(wind, "Invalid Wind: %d", static_cast<int>(w.wind)); break;
    }
    char rain[64] = "";
    switch (w.precipitation) {
    case 0:
        // Dry weather is mentioned only when there is no wind, so the text never lacks a first
        // part. Wind 2 with precipitation 0 gives "Gusty" and the temperature, while 0 with 0
        // gives "Dry" and the temperature.
        if (!wind[0]) format_message(rain, "Dry");
        break;
    case 1: format_message(rain, "Wet"); break;
    case 2: format_message(rain, "Drizzle"); break;
    case 3: format_message(rain, "Shower"); break;
    case 5: format_message(rain, "Downpour"); break;
    case 6: format_message(rain, "Sleet"); break;
    case 7: format_message(rain, "Hail"); break;
    case 8: format_message(rain, "Light Snow"); break;
    case 9: format_message(rain, "Heavy Snow"); break;
    default: format_message(rain, "Invalid WeatherSeasonPrecipitation: %d", static_cast<int>(w.precipitation)); break;
    }
    char temperature[64];
    // The literal is split because C is a hexadecimal digit and would otherwise be taken into the
    // \xB0 escape, the degree sign in Latin-1.
    format_message(temperature, "<%d - Temperature eg -2 >\xB0""C", static_cast<int>(w.temperature));
    char buffer[256];
    if (wind[0] && rain[0]) format_message(buffer, "%s, %s, %s", wind, rain, temperature);
    else format_message(buffer, "%s, %s", wind[0] ? wind : rain, temperature);
    copy_text(text, length, buffer);
}

// The ground values are single bits but are compared whole, so a combination such as 3 (1 and 2
// together) reads as normal, just as 0 does.
void WEATHER::get_pitch_text(char* text, int length, int ground)
{
    char buffer[128];
    switch (ground) {
    case 1: format_message(buffer, "Muddy"); break;
    case 2: format_message(buffer, "Damp"); break;
    case 4: format_message(buffer, "Dry"); break;
    case 8: format_message(buffer, "Water-logged"); break;
    case 16: format_message(buffer, "Frozen"); break;
    case 32: format_message(buffer, "Snowy"); break;
    case 64: format_message(buffer, "Hard<%s - COMMENT - pitch condition>", ""); break;
    default: format_message(buffer, "Normal<%s - COMMENT - pitch condition>", ""); break;
    }
    copy_text(text, length, buffer);
}

void WEATHER::send_postponed_news(const FIXTURE& fixture, int result) const
{
    send_weather_news(fixture, news_type_postponed, result);
}

void WEATHER::send_abandoned_news(const FIXTURE& fixture, int result) const
{
    // The engine keeps only the postponed and abandoned bits; the full value of the check tells why.
    const int full = last_abandon_check(weather_fixture(fixture));
    // A kept value of 0 gives no reason, so the caller's result is stored instead.
    send_weather_news(fixture, news_type_abandoned, full ? full : result);
}

void WEATHER::get_postponed_news_text(const NEWS_ITEM& item, int body_flag, char* text, int length)
{
    // The headline returns before field 3 is read, so it is the same whatever the cause.
    if (!body_flag) {
        headline(item,
                 "{}<%s - Home Club Name(e.g.Man City)>{} vs {}<%s - Away Club Name(e.g.Man City)>{} {}<%s - League Name (eg. Premier League)>{} match postponed",
                 text, length);
        return;
    }
    const int result = item.get_field(3);
    // The order decides when several bits are set: weather outranks a water-logged pitch.
    // Floodlight failure is the remaining case, so a result with neither bit is also told that
    // way.
    if (result & check_weather)
        body(item, "The {}<%s - League Name (eg. Premier League)>{} match between {}<%s - Home Club Name(e.g.Man City)>{} and {}<%s - Away Club Name(e.g.Man City)>{} has been postponed due to bad weather.", text, length);
    else if (result & check_water_logged)
        body(item, "The {}<%s - League Name (eg. Premier League)>{} match between {}<%s - Home Club Name(e.g.Man City)>{} and {}<%s - Away Club Name(e.g.Man City)>{} has been postponed due to a water-logged pitch.", text, length);
    else
        body(item, "The {}<%s - League Name (eg. Premier League)>{} match between {}<%s - Home Club Name(e.g.Man City)>{} and {}<%s - Away Club Name(e.g.Man City)>{} has been postponed due to flood-light failure.", text, length);
}

void WEATHER::get_abandoned_news_text(const NEWS_ITEM& item, int body_flag, char* text, int length)
{
    if (!body_flag) {
        headline(item,
                 "{}<%s - Home Club Name(e.g.Man City)>{} vs {}<%s - Away Club Name(e.g.Man City)>{} {}<%s - League Name (eg. Premier League)>{} match abandoned",
                 text, length);
        return;
    }
    const int result = item.get_field(3);
    // Floodlights come first here, unlike in the postponed text: a result with both the floodlight
    // and weather bits is told as floodlight failure here but as bad weather there. With none of
    // the three bits, the text gives no cause and only announces a replay.
    if (result & check_floodlights)
        body(item, "The {}<%s - League Name (eg. Premier League)>{} match between {}<%s - Home Club Name(e.g.Man City)>{} and {}<%s - Away Club Name(e.g.Man City)>{} has been abandoned due to floodlight failure during the match.", text, length);
    else if (result & check_weather)
        body(item, "The {}<%s - League Name (eg. Premier League)>{} match between {}<%s - Home Club Name(e.g.Man City)>{} and {}<%s - Away Club Name(e.g.Man City)>{} was abandoned due to excessive snowfall making play untenable.", text, length);
    else if (result & check_water_logged)
        body(item, "The {}<%s - League Name (eg. Premier League)>{} match between {}<%s - Home Club Name(e.g.Man City)>{} and {}<%s - Away Club Name(e.g.Man City)>{} has been abandoned due to a water-logged condition of the pitch.", text, length);
    else
        body(item, "The {}<%s - League Name (eg. Premier League)>{} match between {}<%s - Home Club Name(e.g.Man City)>{} and {}<%s - Away Club Name(e.g.Man City)>{} was abandoned and will be replayed at a later date.", text, length);
}
