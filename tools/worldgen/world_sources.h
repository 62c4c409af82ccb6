// The typed tables of the world sources (data/world/*.csv, data/world/weather.cfg, data/names/*.csv).
// Texts are kept as UTF-8, as written in the files; links are kept as the names they give, and the
// checks (world_checks.h) resolve them. Number fields that are left empty read as 0.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace world {

struct COLOUR_SOURCE {
    int line = 0;
    std::string name;
    int red = 0, green = 0, blue = 0;
};

struct CONTINENT_SOURCE {
    int line = 0;
    std::string name, abbreviation, adjective, alternative_name, second_alternative_name;
    double club_strength = 0;
};

// The six kit colours of a nation or club, in record order: home 1 and 2, away 1 and 2, third 1 and 2.
using KIT_COLOURS = std::string[6];

struct NATION_SOURCE {
    int line = 0;
    std::string name, short_name, abbreviation, nationality, continent;
    int zone = 0, region = 0, name_group = 0;
    std::string name_list;  // stem of the data/names file of this nation's own names; empty for none
    int first_language = 0, second_language = 0;
    std::string capital;  // a city of this nation
    int economy_class = 0, eu_status = 0;
    std::string national_stadium;
    int tour_rank = 0, standing = 0, tour_weight = 0, reputation = 0;
    KIT_COLOURS colours;
};

struct CITY_SOURCE {
    int line = 0;
    std::string name, nation;
    bool has_position = false;  // false when the file leaves the coordinates empty
    double latitude = 0, longitude = 0;
    int attraction = 0;
    std::string weather_region;  // a region name of weather.cfg
};

struct STADIUM_SOURCE {
    int line = 0;
    std::string name, city, nation;
    int capacity = 0, seated_capacity = 0, expansion_capacity = 0;
    bool retractable_roof = false, undersoil_heating = false;
};

struct COMPETITION_SOURCE {
    int line = 0;
    std::string name, short_name, abbreviation;
    bool for_nations = false;  // kind "nation": a competition of national sides
    std::string continent, nation, colour_1, colour_2;
    int reputation = 0;
    int level = 0;  // 1 for a nation's top division, 2 the one below ...; 0 for a cup or an international
    int teams = 0;  // clubs the league or group plays with; 0 when not counted by itself
};

struct CLUB_SOURCE {
    int line = 0;
    std::string name, short_name, nation, city, stadium;
    std::string division;  // the league the club plays in, empty for none
    std::string group;     // the group, zone or regional competition the club belongs to, empty for none
    int professional_status = 0, reputation = 0;
    long long cash = 0;
    KIT_COLOURS colours;
};

// A club's division and final place in the season before the game starts.
struct LAST_SEASON_SOURCE {
    int line = 0;
    std::string club, last_division;
    int last_position = 0;
};

// A club cup's last final before the game starts: the year its history row carries, its winner and runner-up.
struct LAST_CUP_SOURCE {
    int line = 0;
    std::string cup;
    int year = 0;
    std::string winner, runner_up;
};

// Two clubs that are each other's rivals: their matches are derbies.
struct RIVALRY_SOURCE {
    int line = 0;
    std::string club, rival;
};

// The share of foreign players in a nation's top division (percent, the real range of the time).
struct FOREIGN_SHARE_SOURCE {
    int line = 0;
    std::string nation;
    int low = 0, high = 0;
};

// The weekly wage of a middling player of a division's clubs in 2001/02 (base money), from which a new game's
// contracts at those clubs start; a division not listed leaves its contracts to the game's own reckoning.
struct WAGE_SOURCE {
    int line = 0;
    std::string division;
    int weekly_wage = 0;
};

// A nation's European season averages of the six seasons before the game, oldest first.
struct COEFFICIENT_SOURCE {
    int line = 0;
    std::string nation;
    double seasons[6] = {};
};

// A nation whose players a league's clubs sign, and how many of its foreigners come from there.
struct FOREIGN_SOURCE {
    int line = 0;
    std::string nation, source;
    int weight = 0;
};

struct AWARD_SOURCE {
    int line = 0;
    std::string name, short_name, continent, nation, colour_1, colour_2;
};

enum class NAMED_FAMILY { colour, continent, nation, competition, award, club };

// One entry of the lookup lists of records the game finds by name.
struct NAMED_RECORD_ENTRY {
    int line = 0;
    NAMED_FAMILY family = NAMED_FAMILY::colour;
    std::string global;                     // the index global it sets
    std::vector<std::string> lookup_names;  // any of them matches
    bool reported = true;                   // reported when missing
    std::string fatal_nation;               // global of the nation whose selection makes a miss fatal
    std::string also_sets;                  // a second global set by the same entry
};

struct WEATHER_REGION_SOURCE {
    int id = 0;
    std::string name;
};

struct PERSON_NAME_SOURCE {
    int line = 0;
    std::string text;
    int weight = 0;
};

struct NAME_LIST_SOURCE {
    std::string stem;
    std::vector<PERSON_NAME_SOURCE> first_names, second_names, common_names;
};

struct WORLD_SOURCES {
    std::vector<COLOUR_SOURCE> colours;
    std::vector<CONTINENT_SOURCE> continents;
    std::vector<NATION_SOURCE> nations;
    std::vector<CITY_SOURCE> cities;
    std::vector<STADIUM_SOURCE> stadiums;
    std::vector<COMPETITION_SOURCE> competitions;
    std::vector<CLUB_SOURCE> clubs;
    std::vector<AWARD_SOURCE> awards;
    std::vector<RIVALRY_SOURCE> rivalries;
    std::vector<LAST_SEASON_SOURCE> last_season;
    std::vector<LAST_CUP_SOURCE> last_cups;
    std::vector<FOREIGN_SHARE_SOURCE> foreign_shares;
    std::vector<WAGE_SOURCE> wages;
    std::vector<COEFFICIENT_SOURCE> coefficients;
    std::vector<FOREIGN_SOURCE> foreign_players;
    std::vector<NAMED_RECORD_ENTRY> named_records;
    std::vector<WEATHER_REGION_SOURCE> weather_regions;
    std::map<std::string, NAME_LIST_SOURCE> name_lists;  // by stem
};

// Nations of the past, kept for their history: nobody of the present world is born to them.
bool is_former_nation(const std::string& name);
// A nation whose leagues play within the calendar year (spring to autumn), whose contracts end with its year.
bool plays_calendar_year_seasons(const std::string& name);
// The nations that lie on no continent: those of the past and the Basque side, which play in no continental or
// world competition.
bool is_nation_of_no_continent(const std::string& name);

// The nation of the present world that follows a nation of the past (Germany for West Germany); the
// name itself for any other nation.
std::string present_nation_of(const std::string& name);

// Reads every source below data_folder (its world/ and names/ folders). Returns false with messages
// when a file is missing or a line cannot be read (a bad header, a wrong field count, a number that
// is not one); what could be read is kept in out.
bool load_world_sources(const std::filesystem::path& data_folder, WORLD_SOURCES& out,
                        std::vector<std::string>& errors);

// Reads the region lines of a weather.cfg text (the count, then five lines a region).
bool parse_weather_regions(const std::string& text, const std::string& source,
                           std::vector<WEATHER_REGION_SOURCE>& regions, std::vector<std::string>& errors);

}  // namespace world
