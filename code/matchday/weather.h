// The weather of every match and the state of its pitch. WEATHER keeps a slowly drifting state for every city
// of the database, reads the regional climates from weather.cfg (data folder), and answers the weather of a
// fixture, its ground condition, whether a league match is postponed before it starts or abandoned during
// it, and how weather and pitch read as text. It also sends the news of postponed and abandoned matches.
//
// weather.cfg, read line by line (empty lines and lines beginning with '#' skipped): the region count, then
// five lines per region: "<id> <name>" (one word of at most 25 characters) and four period lines
// "<name> <start day>, W.., W.., W.., W.., W.., P.., P.., P.., P.., P.., H.., H.., H.., H.., H.., H.., H..".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "code/services/matchday.h"

class ZIP_ARCHIVE;

struct FIXTURE;
struct MATCH_FIXTURE;
struct NEWS_ITEM;

// Ground-condition codes.
inline constexpr int ground_normal = 0;
inline constexpr int ground_muddy = 1;
inline constexpr int ground_damp = 2;
inline constexpr int ground_dry = 4;
inline constexpr int ground_water_logged = 8;
inline constexpr int ground_frozen = 16;
inline constexpr int ground_snowy = 32;
inline constexpr int ground_hard = 64;

// check_fixture's bits.
inline constexpr int check_postponed = 1;
inline constexpr int check_abandoned = 2;
inline constexpr int check_weather = 4;
inline constexpr int check_water_logged = 8;
inline constexpr int check_floodlights = 16;

inline constexpr const char* weather_member = "weather.dat";

inline constexpr int news_type_postponed = 2;
inline constexpr int news_type_abandoned = 42;

struct WEATHER_PERIOD {
    std::int16_t start_day = 0;
    std::int8_t wind[5] = {};
    std::int8_t rain[5] = {};
    std::int8_t heat[7] = {};
};

struct WEATHER_REGION {
    std::int32_t id = 0;
    char name[26] = {};
    WEATHER_PERIOD periods[4];
};

// A city's drifting values 0..100 and its kind 0..2.
struct CITY_WEATHER {
    std::uint8_t values[3] = {};
    std::uint8_t kind = 0;
};

// What the weather reads of a fixture.
struct WEATHER_FIXTURE {
    std::int32_t comp_id = -1;
    std::int32_t stadium_id = -1;
    std::int32_t home_id = -1;
    std::int32_t away_id = -1;
    int day = 0;
    int year = 0;
    int part_of_day = 0;
};
WEATHER_FIXTURE weather_fixture(const FIXTURE& fixture);
WEATHER_FIXTURE weather_fixture(const MATCH_FIXTURE& fixture);

class WEATHER {
public:
    // Reads weather.cfg from the data folder (or the given path) and gives every city fresh values. A file
    // that is missing or damaged before its first region is reported and leaves no regions: fixtures then
    // keep the weather their caller set.
    // An empty path reads no file (a world without climates).
    explicit WEATHER(const char* path = nullptr);
    virtual ~WEATHER() = default;

    // Reads the climates from the text; the number of regions read, -1 after a report when the text is
    // unusable (no count, a bad count or a first region that does not read).
    int read_climates(const char* text);
    void daily_update();

    void get_fixture_weather(MATCH_WEATHER& out, const WEATHER_FIXTURE& fixture) const;
    virtual int get_match_conditions(const MATCH_WEATHER& weather, const WEATHER_FIXTURE& fixture) const;
    virtual int check_fixture(const WEATHER_FIXTURE& fixture);
    // The full value of the last check of the fixture that said "abandoned", or 0.
    int last_abandon_check(const WEATHER_FIXTURE& fixture) const;
    void note_abandon_check(const WEATHER_FIXTURE& fixture, int result);

    static void get_weather_text(char* text, int length, const MATCH_WEATHER& weather);
    static void get_pitch_text(char* text, int length, int ground);
    void send_postponed_news(const FIXTURE& fixture, int result) const;
    void send_abandoned_news(const FIXTURE& fixture, int result) const;
    static void get_postponed_news_text(const NEWS_ITEM& item, int body, char* text, int length);
    static void get_abandoned_news_text(const NEWS_ITEM& item, int body, char* text, int length);

    // The running state kept with a saved game ("weather.dat", weather_state.cpp): the cities' values and the
    // kept abandonment checks. read_state takes a member checked whole (false: damaged, nothing changed);
    // load_state: 1 read, 0 no member, -1 a damaged member (reported).
    std::vector<std::uint8_t> state_bytes() const;
    bool read_state(const std::vector<std::uint8_t>& bytes);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    int load_state(ZIP_ARCHIVE& archive);

    int region_count() const { return static_cast<int>(regions_.size()); }
    const WEATHER_REGION& region(int n) const { return regions_[static_cast<std::size_t>(n)]; }
    CITY_WEATHER* city(std::int32_t id);
    // The temperature of band 0..6 on a day, with the evening's cooling.
    static int band_temperature(int band, int day, int part_of_day);

private:
    std::vector<WEATHER_REGION> regions_;
    std::vector<CITY_WEATHER> cities_;
    std::map<std::tuple<std::int32_t, std::int32_t, int, int>, int> abandon_checks_;
};

WEATHER* get_weather();
WEATHER* create_weather(const char* path = nullptr);
// Makes the object the running game's weather (a test's own climate).
void install_weather(std::unique_ptr<WEATHER> weather);
void destroy_weather();

// The weather's answers to the match engine, through WEATHER_SERVICES.
class WEATHER_PROVIDER : public WEATHER_SERVICES {
public:
    MATCH_WEATHER get_fixture_weather(const MATCH_FIXTURE&) const override;
    int get_match_conditions(const MATCH_FIXTURE&) const override;
    int get_match_risk(const MATCH_FIXTURE&) const override;
    void weather_text(const MATCH_WEATHER& weather, char* text, int length) const override;
    void pitch_condition_text(int ground, char* text, int length) const override;
};
