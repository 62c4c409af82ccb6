/*
 * Turns regional climate thresholds and a drifting random state per city into the weather, pitch
 * condition and cancellation risk of a fixture. Construction reads the climate text and seeds the
 * cities, so the database tables must already be filled; the daily update then moves the cities'
 * state. Both fixture types are reduced to one small struct, from which the city, its region, the
 * period of the year and finally the threshold tables are looked up. Weather and ground involve no
 * random draw, so they repeat until the city state changes, whereas the risk check draws anew on
 * every call. The provider at the end passes the match engine's questions to the current weather
 * object and copes with there being none.
 */
#include "code/matchday/weather.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/os.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/services/finance.h"
#include "code/services/fixtures.h"
#include "code/services/service_slot.h"

namespace {

// Sole owner of the running weather. Creating, installing or destroying replaces or frees the
// object, so a pointer from get_weather() must not be held across those calls.
std::unique_ptr<WEATHER> weather_object;

// More regions than any climate file holds.
constexpr int largest_region_count = 1000;

// The next line that is not empty, without leading blanks, passing over lines that begin with '#'.
bool next_line(const char*& cursor, std::string& line)
{
    while (*cursor) {
        const char* end = std::strchr(cursor, '\n');
        const std::size_t length = end ? static_cast<std::size_t>(end - cursor) : std::strlen(cursor);
        line.assign(cursor, length);
        // The cursor moves past the line before the line is judged, so skipped lines are consumed
        // too and the loop ends. A last line without a newline stops on the terminator, not beyond
        // it.
        cursor += length + (end ? 1 : 0);
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        line.erase(0, first);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        return true;
    }
    return false;
}

bool read_region(const char*& cursor, WEATHER_REGION& region)
{
    std::string line;
    if (!next_line(cursor, line)) return false;
    long id = 0;
    // Filled with zeros because all 26 bytes are copied into the region; %25s leaves room for the
    // terminator and cuts a longer name.
    char name[26] = {};
    if (std::sscanf(line.c_str(), "%ld %25s", &id, name) != 2) return false;
    region.id = static_cast<std::int32_t>(id);
    std::memcpy(region.name, name, sizeof region.name);
    region.name[25] = 0;
    for (WEATHER_PERIOD& period : region.periods) {
        if (!next_line(cursor, line)) return false;
        char period_name[64];
        int v[18];
        // The name must be one word, and the commas and the letters W, P and H must stand exactly
        // where the format has them. "spring 60, W20, ..." gives v[0] = 60 and v[1] = 20. The
        // period's name is read but not kept.
        const int got = std::sscanf(line.c_str(),
                                    "%63s %d, W%d, W%d, W%d, W%d, W%d, P%d, P%d, P%d, P%d, P%d, H%d, H%d, H%d, H%d, H%d, H%d, H%d",
                                    period_name, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                                    &v[10], &v[11], &v[12], &v[13], &v[14], &v[15], &v[16], &v[17]);
        // One name plus 18 numbers makes 19 conversions; a line that breaks off early or has a
        // wrong letter yields fewer and fails the whole region.
        if (got != 19) return false;
        if (v[0] < 0 || v[0] > 365) return false;
        period.start_day = static_cast<std::int16_t>(v[0]);
        // v[0] is the start day, v[1..5] the wind, v[6..10] the rain and v[11..17] the heat
        // thresholds.
        for (int n = 0; n < 5; ++n) period.wind[n] = static_cast<std::int8_t>(v[1 + n]);
        for (int n = 0; n < 5; ++n) period.rain[n] = static_cast<std::int8_t>(v[6 + n]);
        for (int n = 0; n < 7; ++n) period.heat[n] = static_cast<std::int8_t>(v[11 + n]);
    }
    return true;
}

std::uint8_t fresh_value() { return static_cast<std::uint8_t>((random_sum(100, 100)) / 2); }

// The city of a fixture: its stadium's, else the home club's stadium's, else the home nation's capital.
const CITY* fixture_city(const WEATHER_FIXTURE& f)
{
    DATABASE_TABLES& db = database_tables();
    // A step counts only when both the stadium and its city are found; a stadium with an unknown
    // city falls through to the home club, and from there to the capital.
    if (const STADIUM* stadium = db.stadiums.get(f.stadium_id))
        if (const CITY* city = db.cities.get(stadium->city)) return city;
    const CLUB* home = db.clubs.get(f.home_id);
    if (!home) return nullptr;
    if (const STADIUM* stadium = db.stadiums.get(home->stadium))
        if (const CITY* city = db.cities.get(stadium->city)) return city;
    if (const NATION* nation = db.nations.get(home->nation)) return db.cities.get(nation->capital);
    return nullptr;
}

bool chance(int n) { return random_number(n) == 0; }

}  // namespace

WEATHER_FIXTURE weather_fixture(const FIXTURE& f)
{
    return {f.comp_id, f.stadium_id, f.home_id, f.away_id, f.day, f.year, f.part_of_day};
}

WEATHER_FIXTURE weather_fixture(const MATCH_FIXTURE& f)
{
    // A missing stadium or club becomes -1, the same "none" value that WEATHER_FIXTURE starts
    // with.
    WEATHER_FIXTURE w;
    w.comp_id = f.comp_id;
    w.stadium_id = f.stadium ? f.stadium->id : -1;
    w.home_id = f.home ? f.home->id : -1;
    w.away_id = f.away ? f.away->id : -1;
    w.day = f.date.day;
    w.year = f.date.year;
    w.part_of_day = f.part_of_day;
    return w;
}

WEATHER* get_weather() { return weather_object.get(); }
WEATHER* create_weather(const char* path)
{
    // The new object is fully built before the old one is released, so during construction
    // get_weather() still returns the old one.
    weather_object = std::make_unique<WEATHER>(path);
    return weather_object.get();
}
void destroy_weather() { weather_object.reset(); }
void install_weather(std::unique_ptr<WEATHER> weather) { weather_object = std::move(weather); }

WEATHER::WEATHER(const char* path)
{
    const std::string file_path = path ? path : get_data_path("ZEV_DATA", "weather.cfg");
    std::FILE* file = file_path.empty() ? nullptr : open_file(file_path.c_str(), "rb");
    if (file_path.empty()) {
    } else if (!file) {
        // A world without a climate file plays every match in its caller's weather.
        debug_text("WEATHER::WEATHER: %s cannot be opened; no climates", file_path.c_str());
    } else {
        // Read in chunks until the file ends or the text has reached 4 MiB; the rest of a larger
        // file is ignored.
        std::string text;
        char chunk[4096];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && text.size() < (4u << 20)) text.append(chunk, got);
        std::fclose(file);
        read_climates(text.c_str());
    }
    // One entry per city record, indexed by city id. A negative table count is treated as zero.
    cities_.assign(static_cast<std::size_t>(std::max(database_tables().cities.count, 0)), CITY_WEATHER{});
    for (CITY_WEATHER& c : cities_) {
        for (std::uint8_t& v : c.values) v = fresh_value();
        c.kind = static_cast<std::uint8_t>(random_number(3));
    }
}

int WEATHER::read_climates(const char* text)
{
    // Cleared first, so a failed read leaves no regions instead of those of an earlier text.
    regions_.clear();
    const char* cursor = text ? text : "";
    std::string line;
    int count = 0;
    char extra = 0;
    // The %c catches anything after the number: "12" converts one item and passes, "12 regions"
    // converts two and is refused.
    if (!next_line(cursor, line) || std::sscanf(line.c_str(), "%d %c", &count, &extra) != 1 || count < 1 ||
        count > largest_region_count) {
        debug_text("WEATHER: weather.cfg has no usable region count");
        REPORT_ERROR();
        return -1;
    }
    for (int n = 0; n < count; ++n) {
        WEATHER_REGION region;
        if (!read_region(cursor, region)) {
            // A bad first region makes the text unusable, but a later one merely ends the reading:
            // with a count of 10 and a damaged fourth region, three are kept and 3 is returned.
            if (n == 0) {
                debug_text("WEATHER: the first region of weather.cfg does not read");
                REPORT_ERROR();
                regions_.clear();
                return -1;
            }
            break;
        }
        regions_.push_back(region);
    }
    return region_count();
}

CITY_WEATHER* WEATHER::city(std::int32_t id)
{
    // The sign is tested before the cast, since a negative id would turn into a huge index. The
    // pointer leads into the live state, so changes through it affect later weather.
    return id >= 0 && static_cast<std::size_t>(id) < cities_.size() ? &cities_[static_cast<std::size_t>(id)] : nullptr;
}

void WEATHER::daily_update()
{
    for (CITY_WEATHER& c : cities_) {
        // Averaging with a new draw keeps half of yesterday's value, so weather changes gradually:
        // 80 with a draw of 20 becomes 50.
        for (std::uint8_t& v : c.values) v = static_cast<std::uint8_t>(std::clamp((v + random_number(100)) / 2, 0, 100));
        if (random_number(10) == 0) c.kind = static_cast<std::uint8_t>(random_number(3));
    }
}

int WEATHER::band_temperature(int band, int day, int part_of_day)
{
    // The day is scaled by the band so that the remainder varies the temperature within the band's
    // range, repeatably for the same day. Band 3 on day 100: x = 300, 300 % 8 = 4, so 18 degrees.
    const int x = std::max(day, 0) * band;
    int t = 0;
    switch (band) {
    case 0: t = x % 6 + 1; break;
    case 1: t = x % 6 - 5; break;
    case 2: t = x % 7 + 7; break;
    case 3: t = x % 8 + 14; break;
    case 4: t = x % 7 + 22; break;
    case 5: t = x % 6 + 29; break;
    default: t = x % 6 + 35; break;
    }
    // Part of day 2 is the evening. Below 10 degrees it takes off 2, otherwise a fifth: 18 becomes
    // 14, and 1 becomes -1, which is enough to turn rain into the codes for frost.
    if (part_of_day == 2) t = t < 10 ? t - 2 : static_cast<int>(0.8 * t);
    return t;
}

void WEATHER::get_fixture_weather(MATCH_WEATHER& out, const WEATHER_FIXTURE& f) const
{
    // Returns without touching out, which is how the caller's own weather survives when there are
    // no climates.
    if (regions_.empty()) return;
    const CITY* city = fixture_city(f);
    // Without a city there is no state or climate to consult, so the match gets no wind or rain
    // and the temperature of band 2, 7 to 13 degrees before the evening's cooling.
    if (!city) {
        out.wind = 0;
        out.precipitation = 0;
        out.kind = 0;
        out.temperature = static_cast<std::int8_t>(band_temperature(2, f.day, f.part_of_day));
        return;
    }
    DATABASE_TABLES& db = database_tables();
    // A copy, with all zeros for a city whose id lies outside the state table.
    const CITY_WEATHER state = city->id >= 0 && static_cast<std::size_t>(city->id) < cities_.size()
                                   ? cities_[static_cast<std::size_t>(city->id)]
                                   : CITY_WEATHER{};
    // weather_region is a position in the order of the climate file, not the id written there.
    // When it is out of range, the capital's region is used, and region 0 if that is out of range
    // as well.
    int region = city->weather_region;
    if (region < 0 || region >= region_count()) {
        region = 0;
        if (const NATION* nation = db.nations.get(city->nation))
            if (const CITY* capital = db.cities.get(nation->capital)) {
                const std::int32_t r = capital->weather_region;
                if (r >= 0 && r < region_count()) region = r;
            }
    }
    const WEATHER_REGION& climate = regions_[static_cast<std::size_t>(region)];
    // Start days must ascend. A day before the first start belongs to period 3, which runs on over
    // the new year. With starts 60, 150, 240 and 330, day 20 gives period 3 and day 200 gives
    // period 1.
    int period = 3;
    if (f.day >= climate.periods[0].start_day) {
        period = 0;
        while (period < 3 && f.day >= climate.periods[period + 1].start_day) ++period;
    }
    const WEATHER_PERIOD& p = climate.periods[period];
    const int v0 = state.values[0], v1 = state.values[1], v2 = state.values[2];
    int wind = 0;
    // The thresholds are cumulative, and the first one above the city's value decides. With 20,
    // 50, 75, 90, 100 a value of 60 gives wind 2; a value that no threshold exceeds leaves 0. Rain
    // and heat are looked up the same way.
    for (int n = 0; n < 5; ++n)
        if (v0 < p.wind[n]) {
            wind = n;
            break;
        }
    // Maps the threshold's position to the precipitation code; the last position gives 5, not 4.
    static constexpr int rain_values[5] = {0, 1, 2, 3, 5};
    int rain = 0;
    for (int n = 0; n < 5; ++n)
        if (v1 < p.rain[n]) {
            rain = rain_values[n];
            break;
        }
    // The first two entries are swapped because band 1 (-5 to 0 degrees) is colder than band 0, so
    // rising heat values give rising temperatures.
    static constexpr int heat_bands[7] = {1, 0, 2, 3, 4, 5, 6};
    int band = 3;
    for (int n = 0; n < 7; ++n)
        if (v2 < p.heat[n]) {
            band = heat_bands[n];
            break;
        }
    const int t = band_temperature(band, f.day, f.part_of_day);
    const int kind = state.kind;
    // Below zero, precipitation changes to codes 6 to 9, with the city's kind choosing among them:
    // rain 5 becomes 8, 7 or 9 for kind 0, 1 or 2. At exactly 0 degrees the code stays as it was.
    if (t < 0) {
        switch (rain) {
        case 1: rain = 6; break;
        case 2:
        case 3: rain = kind == 0 ? 6 : kind == 1 ? 7 : 8; break;
        case 5: rain = kind == 0 ? 8 : kind == 1 ? 7 : 9; break;
        default: break;
        }
    }
    out.wind = static_cast<std::uint8_t>(wind);
    out.precipitation = static_cast<std::uint8_t>(rain);
    out.temperature = static_cast<std::int8_t>(t);
    out.kind = static_cast<std::uint8_t>(kind);
}

int WEATHER::get_match_conditions(const MATCH_WEATHER& w, const WEATHER_FIXTURE& f) const
{
    const STADIUM* stadium = database_tables().stadiums.get(f.stadium_id);
    // An unknown stadium or one with a retractable roof is not affected by the weather.
    if (!stadium || stadium->retractable_roof) return ground_normal;
    const int P = w.precipitation;
    const int T = w.temperature;
    const int cap = stadium->capacity;
    const bool heat = stadium->undersoil_heating != 0;
    const int r = static_cast<int>(((static_cast<std::int64_t>(f.away_id) + f.day + f.home_id + f.comp_id) % 20 + 20) % 20);
    const bool mild = T >= 1 && T <= 28;
    // The numbers returned from here on are the ground_ codes of the header. Larger capacity and
    // undersoil heating generally lead to a better pitch: in this case an unheated ground of up to
    // 17500 is water-logged (8), a larger one muddy (1), and a heated one above 27500 just damp
    // (2).
    if (P == 5 && mild) return heat ? (cap > 27500 ? 2 : 1) : (cap <= 17500 ? 8 : 1);
    if (P == 1 && mild) return heat ? (cap > 27500 ? (r < 4 ? 2 : 0) : (r < 6 ? 2 : 0)) : 2;
    if ((P == 2 || P == 3) && mild) return heat ? (cap > 27500 ? (r == 0 ? 2 : 0) : (r < 4 ? 2 : 0)) : (r < 3 ? 2 : 0);
    if (P == 4 && mild) return heat ? (cap > 27500 ? (r < 3 ? 2 : 0) : 2) : (cap > 17500 ? 2 : 1);
    if ((P == 1 || P == 8) && T <= 0) return heat ? 2 : (cap > 45000 ? 2 : cap <= 12500 ? 16 : 1);
    if (P == 9) return heat ? (cap > 30000 ? 2 : 1) : (cap <= 20000 ? 32 : 1);
    if (P == 0 && T >= 29) return cap <= 35000 ? 64 : 4;
    return ground_normal;
}

int WEATHER::check_fixture(const WEATHER_FIXTURE& f)
{
    DATABASE_TABLES& db = database_tables();
    const STADIUM* stadium = db.stadiums.get(f.stadium_id);
    // Nothing is called off where the stadium or its city is unknown, the capacity is zero or the
    // roof can close.
    if (!stadium || !db.cities.get(stadium->city) || stadium->capacity == 0 || stadium->retractable_roof) return 0;
    const CLUB_COMP* comp = db.comps.get(f.comp_id);
    const CLUB* home = db.clubs.get(f.home_id);
    // Restricts the check to matches in the home club's own division; cups and friendlies return
    // 0.
    if (!comp || !home || home->division < 0 || home->division != f.comp_id) return 0;
    // The last weeks of the home nation's season are always played.
    const DATE today = game_state().today;
    for (int entry = 0; entry < key_nation_total; ++entry) {
        const KEY_NATION& key = get_key_nation(entry);
        if (!key.nation || key.nation->id != home->nation) continue;
        const DATE end = key.season_end;
        // Compares today's date, not the fixture's. With a season ending on day 150, nothing is
        // called off from day 91 of that year onwards. An end on day 60 or earlier opens no such
        // window.
        if (end.year == today.year && end.day > 60 && today.day > end.day - 60) return 0;
        break;
    }
    if (f.part_of_day == 2) {
        // Floodlight failure is drawn before the weather is considered. The odds of one in 5000
        // shorten to 2500 for an insecure club with hardship above 15 and to 1000 for a bankrupt
        // one; if the financial state cannot be obtained, 5000 stands.
        int odds = 5000;
        int state = 0;
        int hardship = 0;
        if (service<FINANCE_SERVICES>().get_financial_state(*home, &state, &hardship)) {
            if (state == financial_state_bankrupt) odds = 1000;
            else if (state == financial_state_insecure && hardship > 15) odds = 2500;
        }
        if (chance(odds)) return check_abandoned | check_floodlights;
    }
    MATCH_WEATHER w;
    get_fixture_weather(w, f);
    const int wind = w.wind, P = w.precipitation, T = w.temperature;
    const int cap = stadium->capacity;
    const bool heat = stadium->undersoil_heating != 0;
    const bool better_off = home->professional_status == 1;
    constexpr int postponed = check_postponed | check_weather;     // 5
    constexpr int abandoned = check_abandoned | check_weather;     // 6
    constexpr int water_logged = check_postponed | check_water_logged;  // 9
    if (P == 5 && T >= 1 && T <= 13 && !heat && cap <= 20000) {
        // The smaller and poorer the ground, the likelier the postponement: a capacity of 4000
        // gives one in 50 for a better-off club and one in 10 otherwise, while above 12500 it is
        // one in 250 for both.
        const int odds = cap > 12500 ? 250 : cap > 5000 && better_off ? 150 : cap > 5000 ? 30 : better_off ? 50 : 10;
        return chance(odds) ? water_logged : 0;
    }
    if (P == 8 && !heat && cap <= 15000) {
        // The order of the draws shapes the odds, as the second is made only when the first fails.
        // With even draws, 3 in 4 matches here are postponed, a quarter of the rest (1 in 16) are
        // abandoned, and 3 in 16 are played.
        if (cap > 7500 && better_off) {
            if (random_number(4) < 3) return postponed;
            return chance(4) ? abandoned : 0;
        }
        if (cap > 7500 || better_off) {
            if (chance(30)) return abandoned;
            return random_number(15) < 14 ? postponed : 0;
        }
        if (random_number(25) < 24) return postponed;
        return random_number(3) < 2 ? abandoned : 0;
    }
    // Must precede the general test for 9 below, which would otherwise also take the matches with
    // the strongest wind.
    if (P == 9 && wind == 4) {
        // Undersoil heating usually saves the match, here in 9 of 10 draws; when it does not, the
        // match faces the same odds as on an unheated pitch.
        if (heat && random_number(10) < 9) return 0;
        if (cap > 10000) {
            if (random_number(20) < 19) return postponed;
            return chance(10) ? abandoned : 0;
        }
        if (chance(50)) return abandoned;
        return random_number(8) < 7 ? postponed : 0;
    }
    if (P == 9) {
        if (heat && random_number(20) < 19) return 0;
        if (cap > 10000) {
            if (random_number(10) < 9) return postponed;
            return chance(4) ? abandoned : 0;
        }
        if (chance(50)) return abandoned;
        return random_number(4) < 3 ? postponed : 0;
    }
    return 0;
}

int WEATHER::last_abandon_check(const WEATHER_FIXTURE& f) const
{
    // Uses find because indexing the map would insert an entry, which a const method cannot do.
    const auto found = abandon_checks_.find({f.home_id, f.away_id, f.day, f.year});
    return found == abandon_checks_.end() ? 0 : found->second;
}

void WEATHER::note_abandon_check(const WEATHER_FIXTURE& f, int result)
{
    // Kept only for the matches still to be played; a day's worth is all that is ever needed.
    if (abandon_checks_.size() > 4096) abandon_checks_.clear();
    // Stored after any clearing, so the newest result is always kept. A second check of the same
    // clubs on the same day overwrites the first.
    abandon_checks_[{f.home_id, f.away_id, f.day, f.year}] = result;
}

MATCH_WEATHER WEATHER_PROVIDER::get_fixture_weather(const MATCH_FIXTURE& fixture) const
{
    // With no weather object or no climates, the caller receives MATCH_WEATHER's own defaults.
    MATCH_WEATHER w;
    if (const WEATHER* weather = get_weather()) weather->get_fixture_weather(w, weather_fixture(fixture));
    return w;
}

int WEATHER_PROVIDER::get_match_conditions(const MATCH_FIXTURE& fixture) const
{
    const WEATHER* weather = get_weather();
    if (!weather) return ground_normal;
    const WEATHER_FIXTURE f = weather_fixture(fixture);
    MATCH_WEATHER w;
    // The weather is worked out again here instead of being passed in; it matches what
    // get_fixture_weather returned as long as the city state has not moved in between.
    weather->get_fixture_weather(w, f);
    return weather->get_match_conditions(w, f);
}

int WEATHER_PROVIDER::get_match_risk(const MATCH_FIXTURE& fixture) const
{
    WEATHER* weather = get_weather();
    if (!weather) return 0;
    // Ask once per match: another call draws again and may answer differently.
    const int result = weather->check_fixture(weather_fixture(fixture));
    // The full value is kept because the return value drops the reason. A floodlight failure is 2
    // + 16 = 18: the engine receives 2, while last_abandon_check can still return 18.
    if (result & check_abandoned) weather->note_abandon_check(weather_fixture(fixture), result);
    return result & 3;
}

void WEATHER_PROVIDER::weather_text(const MATCH_WEATHER& weather, char* text, int length) const
{
    WEATHER::get_weather_text(text, length, weather);
}

void WEATHER_PROVIDER::pitch_condition_text(int ground, char* text, int length) const
{
    WEATHER::get_pitch_text(text, length, ground);
}
