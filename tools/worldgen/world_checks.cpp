/*
 * Tests the parsed world sources and gathers each problem as a line of text, so that one run can
 * report many mistakes at once. check_world_sources hands one vector to five passes, which append
 * to it and read the sources without changing them: text lengths and number ranges, links between
 * tables, lookup names, league sizes, name lists. A pass does not stop when an earlier one found
 * something, so one wrong name can show up in several messages. The passes share nothing but the
 * sources and that vector, and the table of league requirements drives the fourth.
 */
#include "tools/worldgen/world_checks.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "tools/worldgen/world_sources.h"
#include "tools/worldgen/world_text.h"

namespace world {

namespace {

using M = TEAM_COUNT_MODE;

std::string where(const char* file, int line) { return std::string(file) + ":" + std::to_string(line) + ": "; }

// A text of a record field of size bytes (its NUL included): required or optional.
void check_text(const char* file, int line, const char* field, const std::string& text, std::size_t size,
                bool required, std::vector<std::string>& problems) {
    // An empty text ends the test here whether or not it is required, so an optional field left
    // blank gives no message.
    if (text.empty()) {
        if (required) problems.push_back(where(file, line) + field + " is empty");
        return;
    }
    // The length is measured after conversion, because the record holds Windows-1252 bytes. An "é"
    // takes two bytes in UTF-8 but one here, so measuring the source text would refuse names that
    // fit.
    std::string bytes;
    if (!utf8_to_cp1252(text, bytes)) {
        problems.push_back(where(file, line) + field + " '" + text + "' has a character the game cannot show");
    } else if (bytes.size() + 1 > size) {
        // The size counts the closing NUL, so the longest text is one byte shorter: size 26 allows
        // 25 bytes, and a text of 26 gives 26 + 1 > 26 and is reported as longer than 25.
        problems.push_back(where(file, line) + field + " '" + text + "' is longer than " + std::to_string(size - 1));
    }
}

// Both bounds are inclusive. If low is above high no value passes, which matters to callers that
// take a bound from another field of the same row.
void check_range(const char* file, int line, const char* field, long long value, long long low, long long high,
                 std::vector<std::string>& problems) {
    if (value < low || value > high) {
        problems.push_back(where(file, line) + field + " " + std::to_string(value) + " is outside " +
                           std::to_string(low) + ".." + std::to_string(high));
    }
}

// Names of one table under the game's matching rule, for duplicate and presence tests.
template <typename T>
void check_unique(const char* file, const std::vector<T>& rows, std::vector<std::string>& problems) {
    // Maps the matching key of each name to the line where it was first seen, so two spellings
    // that the matching rule treats as equal count as a repeat even when their text differs.
    std::map<std::string, int> seen;
    for (const T& row : rows) {
        std::string bytes;
        // A name that cannot be converted has no key to compare. It is passed over without a
        // message because check_text has already reported it for the tables that are tested here.
        if (!utf8_to_cp1252(row.name, bytes)) continue;
        // emplace leaves an existing entry alone, so a third copy of a name is also reported
        // against the line of the first one, not the second.
        const auto [it, added] = seen.emplace(match_key(bytes), row.line);
        if (!added) {
            problems.push_back(where(file, row.line) + "'" + row.name + "' repeats the name of line " +
                               std::to_string(it->second));
        }
    }
}

// Collects names exactly as written in the source, without match_key. Links tested against this
// set must therefore repeat the spelling of the target row, capitals and accents included.
template <typename T>
std::set<std::string> names_of(const std::vector<T>& rows) {
    std::set<std::string> names;
    for (const T& row : rows) names.insert(row.name);
    return names;
}

// Clubs that play in a neighbour's league: Welsh clubs in the English leagues, a Northern Irish club in
// the Irish league, an English club in the Scottish league.
bool plays_across_border(const std::string& club_nation, const std::string& league_nation) {
    // The direction matters: a Welsh club may stand in an English league, but an English club in a
    // Welsh league is refused. The nation names are compared as exact text, so renaming one of
    // these nations in nations.csv means changing it here too.
    return (club_nation == "Wales" && league_nation == "England") ||
           (club_nation == "Northern Ireland" && league_nation == "Republic Of Ireland") ||
           (club_nation == "England" && league_nation == "Scotland");
}

// The one lower level of no nation and no continent that the leagues of several nations send clubs to.
bool is_shared_lower_level(const COMPETITION_SOURCE& comp) {
    // The level test keeps out club cups that also have neither nation nor continent, since a cup
    // has level 0 in these sources.
    return !comp.for_nations && comp.nation.empty() && comp.continent.empty() && comp.level > 0;
}

}  // namespace

// Each row holds the global of a league's lookup entry, a minimum, a maximum and the way its clubs
// are counted. A maximum of 0 means the league must play with exactly the minimum: {20, 0} accepts
// 20 teams alone, while {14, 16} accepts 14, 15 or 16. check_league_sizes finds the competition
// through the global, so each global here needs a competition entry in named_records.csv.
const std::vector<LEAGUE_REQUIREMENT>& league_requirements() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<LEAGUE_REQUIREMENT> requirements = {
        {"ARGENTINE_PREMIER_DIVISION", 20, 0, M::division},
        {"ARGENTINE_SECOND_DIVISION", 25, 0, M::division_with_group},
        {"AUSTRALIAN_NATIONAL_SOCCER_LEAGUE", 13, 0, M::division},
        {"BELGIAN_FIRST_DIVISION", 18, 0, M::division},
        {"BELGIAN_SECOND_DIVISION", 18, 0, M::division},
        {"BELGIAN_THIRD_DIVISION_A", 16, 16, M::division},
        {"BELGIAN_THIRD_DIVISION_B", 16, 16, M::division},
        {"BELGIAN_FOURTH_DIVISION_A", 4, 16, M::division},
        {"BELGIAN_FOURTH_DIVISION_B", 4, 16, M::division},
        {"BELGIAN_FOURTH_DIVISION_C", 4, 16, M::division},
        {"BELGIAN_FOURTH_DIVISION_D", 4, 16, M::division},
        {"BRAZILIAN_NATIONAL_FIRST_DIVISION", 28, 0, M::division},
        {"BRAZILIAN_NATIONAL_SECOND_DIVISION", 28, 0, M::division},
        {"BRAZILIAN_NATIONAL_THIRD_DIVISION", 56, 0, M::division},
        {"BRAZILIAN_BAHIA_STATE_CHAMPIONSHIP", 10, 0, M::group},
        {"BRAZILIAN_GAUCHO_STATE_CHAMPIONSHIP", 17, 0, M::group},
        {"BRAZILIAN_NORTH_STATE_CHAMPIONSHIP", 10, 0, M::group},
        {"BRAZILIAN_NORTHEAST_STATE_CHAMPIONSHIP", 16, 0, M::group},
        {"BRAZILIAN_PERNAMBUCO_STATE_CHAMPIONSHIP", 10, 0, M::group},
        {"BRAZILIAN_SANTA_CATARINA_STATE_CHAMPIONSHIP", 10, 0, M::group},
        {"BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP", 16, 0, M::group},
        {"BRAZILIAN_CENTRAL_STATE_CHAMPIONSHIP", 15, 0, M::group},
        {"BRAZILIAN_GOIAS_STATE_CHAMPIONSHIP", 14, 0, M::group},
        {"BRAZILIAN_MINAS_GERAIS_STATE_CHAMPIONSHIP", 12, 0, M::group},
        {"BRAZILIAN_PARANA_STATE_CHAMPIONSHIP", 12, 0, M::group},
        {"BRAZILIAN_RIO_DE_JANEIRO_STATE_CHAMPIONSHIP", 12, 0, M::group},
        {"CROATIAN_FIRST_DIVISION", 16, 0, M::division},
        {"CROATIAN_A2_A_DIVISION", 16, 0, M::division},
        {"CROATIAN_A2_B_DIVISION", 16, 0, M::division},
        {"DANISH_PREMIER_DIVISION", 12, 0, M::division},
        {"DANISH_FIRST_DIVISION", 16, 0, M::division},
        {"DANISH_SECOND_DIVISION", 16, 0, M::division},
        {"ENGLISH_PREMIER_DIVISION", 20, 0, M::division},
        {"ENGLISH_FIRST_DIVISION", 24, 0, M::division},
        {"ENGLISH_SECOND_DIVISION", 24, 0, M::division},
        {"ENGLISH_THIRD_DIVISION", 24, 0, M::division},
        {"ENGLISH_CONFERENCE", 22, 0, M::division},
        {"FINNISH_PREMIER_DIVISION", 12, 0, M::division},
        {"FINNISH_FIRST_DIVISION", 20, 0, M::division},
        {"FINNISH_FIRST_DIVISION_NORTH", 10, 0, M::group},
        {"FINNISH_FIRST_DIVISION_SOUTH", 10, 0, M::group},
        {"FRENCH_FIRST_DIVISION", 20, 0, M::division},
        {"FRENCH_SECOND_DIVISION", 20, 0, M::division},
        {"FRENCH_NATIONAL", 18, 0, M::division},
        {"GERMAN_FIRST_DIVISION", 18, 0, M::division},
        {"GERMAN_SECOND_DIVISION", 18, 0, M::division},
        {"GERMAN_REGIONAL_DIVISION_NORTH", 18, 0, M::group},
        {"GERMAN_REGIONAL_DIVISION_SOUTH", 18, 0, M::group},
        {"GREEK_PREMIER_DIVISION", 14, 14, M::division},
        {"GREEK_SECOND_DIVISION", 14, 14, M::division},
        {"DUTCH_PREMIER_DIVISION", 18, 0, M::division},
        {"DUTCH_TOTO_DIVISION", 18, 0, M::division},
        {"IRISH_PREMIER_DIVISION", 10, 12, M::division},
        {"IRISH_FIRST_DIVISION", 9, 12, M::division},
        {"ITALIAN_SERIE_A", 18, 0, M::division},
        {"ITALIAN_SERIE_B", 20, 0, M::division},
        {"ITALIAN_SERIE_C1_A", 18, 0, M::division},
        {"ITALIAN_SERIE_C1_B", 18, 0, M::division},
        {"ITALIAN_SERIE_C2_A", 18, 0, M::division},
        {"ITALIAN_SERIE_C2_B", 18, 0, M::division},
        {"ITALIAN_SERIE_C2_C", 18, 0, M::division},
        {"JAPANESE_J_LEAGUE_1", 16, 0, M::division},
        {"JAPANESE_J_LEAGUE_2", 12, 0, M::division},
        {"NORTHERN_IRELAND_PREMIER_DIVISION", 10, 0, M::division},
        {"NORTHERN_IRELAND_FIRST_DIVISION", 10, 0, M::division},
        {"NORWEGIAN_PREMIER_DIVISION", 14, 0, M::division},
        {"NORWEGIAN_FIRST_DIVISION", 14, 16, M::division},
        {"POLISH_FIRST_DIVISION", 16, 0, M::division},
        {"POLISH_SECOND_DIVISION", 20, 0, M::division},
        {"PORTUGUESE_PREMIER_DIVISION", 18, 0, M::division},
        {"PORTUGUESE_SECOND_DIVISION", 18, 0, M::division},
        {"PORTUGUESE_SECOND_DIVISION_B_NORTH", 20, 0, M::either},
        {"PORTUGUESE_SECOND_DIVISION_B_CENTRAL", 20, 0, M::either},
        {"PORTUGUESE_SECOND_DIVISION_B_SOUTH", 20, 0, M::either},
        {"RUSSIAN_PREMIER_DIVISION", 16, 0, M::division},
        {"RUSSIAN_FIRST_DIVISION", 18, 0, M::division},
        {"SCOTTISH_PREMIER_DIVISION", 12, 0, M::division},
        {"SCOTTISH_FIRST_DIVISION", 10, 0, M::division},
        {"SCOTTISH_SECOND_DIVISION", 10, 0, M::division},
        {"SCOTTISH_THIRD_DIVISION", 10, 0, M::division},
        {"SOUTH_KOREA_LEAGUE", 10, 0, M::division},
        {"SPANISH_FIRST_DIVISION", 20, 0, M::division},
        {"SPANISH_SECOND_DIVISION", 22, 0, M::division},
        {"SPANISH_SECOND_DIVISION_B1", 20, 20, M::either},
        {"SPANISH_SECOND_DIVISION_B2", 20, 20, M::either},
        {"SPANISH_SECOND_DIVISION_B3", 20, 20, M::either},
        {"SPANISH_SECOND_DIVISION_B4", 20, 20, M::either},
        {"SWEDISH_PREMIER_DIVISION", 14, 0, M::division},
        {"SWEDISH_FIRST_DIVISION", 16, 0, M::division},
        {"SWEDISH_SECOND_DIVISION_NORTH", 12, 12, M::group},
        {"SWEDISH_SECOND_DIVISION_EAST_SVEALAND", 12, 12, M::group},
        {"SWEDISH_SECOND_DIVISION_WEST_SVEALAND", 12, 12, M::group},
        {"SWEDISH_SECOND_DIVISION_EAST_GOTALAND", 12, 12, M::group},
        {"SWEDISH_SECOND_DIVISION_WEST_GOTALAND", 12, 12, M::group},
        {"SWEDISH_SECOND_DIVISION_SOUTH_GOTALAND", 12, 12, M::group},
        {"TURKISH_PREMIER_DIVISION", 18, 0, M::division},
        {"TURKISH_2__DIVISION_CATEGORY_A", 20, 0, M::division},
        {"TURKISH_2__DIVISION_CATEGORY_B_G1", 10, 10, M::either},
        {"TURKISH_2__DIVISION_CATEGORY_B_G2", 10, 10, M::either},
        {"TURKISH_2__DIVISION_CATEGORY_B_G3", 10, 10, M::either},
        {"TURKISH_2__DIVISION_CATEGORY_B_G4", 10, 10, M::either},
        {"TURKISH_2__DIVISION_CATEGORY_B_G5", 10, 10, M::either},
        {"AMERICAN_MAJOR_LEAGUE", 12, 0, M::division},
        {"WELSH_PREMIER_DIVISION", 18, 0, M::division},
    };
    return requirements;
}

// Looks at each row by itself, then at repeats within a table. The sizes passed to check_text
// include the closing NUL, so 51 stands for at most 50 characters of Windows-1252 and 4 for a
// three-letter abbreviation.
void check_texts_and_ranges(const WORLD_SOURCES& s, std::vector<std::string>& p) {
    for (const auto& c : s.colours) {
        check_text("colours.csv", c.line, "name", c.name, 51, true, p);
        for (int v : {c.red, c.green, c.blue}) check_range("colours.csv", c.line, "component", v, 0, 255, p);
    }
    for (const auto& c : s.continents) {
        check_text("continents.csv", c.line, "name", c.name, 26, true, p);
        check_text("continents.csv", c.line, "abbreviation", c.abbreviation, 4, true, p);
        check_text("continents.csv", c.line, "adjective", c.adjective, 26, true, p);
        // Continents may leave both alternative names blank, but a name that is given still has to
        // fit its field.
        check_text("continents.csv", c.line, "alternative_name", c.alternative_name, 102, false, p);
        check_text("continents.csv", c.line, "second_alternative_name", c.second_alternative_name, 27, false, p);
    }
    for (const auto& n : s.nations) {
        const char* f = "nations.csv";
        check_text(f, n.line, "name", n.name, 51, true, p);
        check_text(f, n.line, "short_name", n.short_name, 26, true, p);
        check_text(f, n.line, "abbreviation", n.abbreviation, 4, true, p);
        check_text(f, n.line, "nationality", n.nationality, 26, true, p);
        check_range(f, n.line, "zone", n.zone, 1, 127, p);
        check_range(f, n.line, "region", n.region, 1, 14, p);
        check_range(f, n.line, "name_group", n.name_group, 0, 32, p);
        check_range(f, n.line, "first_language", n.first_language, 1, 64, p);
        // The second language may be 0 where the first must be at least 1, so a nation can do
        // without a second one but not without a first.
        check_range(f, n.line, "second_language", n.second_language, 0, 64, p);
        check_range(f, n.line, "economy_class", n.economy_class, 1, 3, p);
        check_range(f, n.line, "eu_status", n.eu_status, 0, 2, p);
        check_range(f, n.line, "tour_rank", n.tour_rank, 0, 127, p);
        check_range(f, n.line, "standing", n.standing, 1, 20, p);
        check_range(f, n.line, "tour_weight", n.tour_weight, 0, 32767, p);
        check_range(f, n.line, "reputation", n.reputation, 1, 20, p);
    }
    for (const auto& c : s.cities) {
        check_text("cities.csv", c.line, "name", c.name, 26, true, p);
        // Coordinates are tested just for a city that has a position, so a city without one passes
        // whatever its latitude and longitude hold.
        if (c.has_position && (c.latitude < -90 || c.latitude > 90 || c.longitude < -180 || c.longitude > 180)) {
            p.push_back(where("cities.csv", c.line) + "position " + std::to_string(c.latitude) + ", " +
                        std::to_string(c.longitude) + " is not on the globe");
        }
        check_range("cities.csv", c.line, "attraction", c.attraction, 0, 127, p);
    }
    for (const auto& st : s.stadiums) {
        check_text("stadiums.csv", st.line, "name", st.name, 51, true, p);
        check_range("stadiums.csv", st.line, "capacity", st.capacity, 1, 250000, p);
        // The upper bound is the row's own capacity: with a capacity of 20000, a seated capacity
        // of 25000 is reported as outside 0..20000. A wrong capacity can therefore bring a second
        // message for the seats.
        check_range("stadiums.csv", st.line, "seated_capacity", st.seated_capacity, 0, st.capacity, p);
        check_range("stadiums.csv", st.line, "expansion_capacity", st.expansion_capacity, 0, 250000, p);
    }
    for (const auto& c : s.competitions) {
        check_text("competitions.csv", c.line, "name", c.name, 51, true, p);
        check_text("competitions.csv", c.line, "short_name", c.short_name, 26, true, p);
        check_text("competitions.csv", c.line, "abbreviation", c.abbreviation, 4, true, p);
        check_range("competitions.csv", c.line, "reputation", c.reputation, 1, 20, p);
        // Level 0 is allowed because it marks a competition that is no step of a league ladder.
        // check_links relies on it: a club's division needs a level of 1 or more, while a cup in
        // last_season_cups.csv needs 0.
        check_range("competitions.csv", c.line, "level", c.level, 0, 9, p);
        check_range("competitions.csv", c.line, "teams", c.teams, 0, 200, p);
    }
    for (const auto& c : s.clubs) {
        check_text("clubs.csv", c.line, "name", c.name, 51, true, p);
        check_text("clubs.csv", c.line, "short_name", c.short_name, 26, true, p);
        check_range("clubs.csv", c.line, "professional_status", c.professional_status, 1, 3, p);
        check_range("clubs.csv", c.line, "reputation", c.reputation, 1, 10000, p);
        // Cash may be negative, for a club in debt. Both limits stay inside a signed 32-bit
        // number, which ends near 2,147 million.
        check_range("clubs.csv", c.line, "cash", c.cash, -2000000000LL, 2000000000LL, p);
    }
    for (const auto& a : s.awards) {
        check_text("awards.csv", a.line, "name", a.name, 51, true, p);
        check_text("awards.csv", a.line, "short_name", a.short_name, 26, true, p);
    }
    check_unique("colours.csv", s.colours, p);
    check_unique("continents.csv", s.continents, p);
    check_unique("nations.csv", s.nations, p);
    check_unique("stadiums.csv", s.stadiums, p);
    check_unique("competitions.csv", s.competitions, p);
    check_unique("clubs.csv", s.clubs, p);
    check_unique("awards.csv", s.awards, p);
    // Cities are left out of check_unique because two nations may each have a city of the same
    // name. The pair of name and nation is what must be unique, and other tables refer to a city
    // by that pair.
    std::set<std::pair<std::string, std::string>> cities;
    for (const auto& c : s.cities) {
        if (!cities.emplace(c.name, c.nation).second) {
            p.push_back(where("cities.csv", c.line) + "'" + c.name + "' of " + c.nation + " is listed twice");
        }
    }
}

// Tests that each name used as a reference exists in the table it points to, and that the two rows
// fit together, such as a club and its stadium sharing a nation. References are compared as exact
// text.
void check_links(const WORLD_SOURCES& s, std::vector<std::string>& p) {
    const auto colours = names_of(s.colours);
    const auto continents = names_of(s.continents);
    const auto nations = names_of(s.nations);
    std::set<std::pair<std::string, std::string>> cities;  // (name, nation)
    for (const auto& c : s.cities) cities.emplace(c.name, c.nation);
    // The maps hold pointers into the source vectors, which stay put because the sources are const
    // here. When a name occurs twice the first row is kept, and the repeat itself is reported by
    // check_unique.
    std::map<std::string, const STADIUM_SOURCE*> stadiums;
    for (const auto& st : s.stadiums) stadiums.emplace(st.name, &st);
    std::map<std::string, const COMPETITION_SOURCE*> competitions;
    for (const auto& c : s.competitions) competitions.emplace(c.name, &c);
    std::set<std::string> regions;
    for (const auto& r : s.weather_regions) regions.insert(r.name);

    // An empty value is a problem just when the field is required; any other value must be in the
    // set. A wrong entry in an optional field is thus still reported.
    auto need = [&](const char* file, int line, const char* field, const std::string& value,
                    const std::set<std::string>& in, bool required) {
        if (value.empty() ? required : !in.count(value)) {
            p.push_back(where(file, line) + field + " '" + value + "' is not known");
        }
    };
    auto need_kit = [&](const char* file, int line, const KIT_COLOURS& kit) {
        // The first two of the six kit colours must be given. The other four may be blank, but a
        // colour that is named has to exist.
        for (int i = 0; i < 6; ++i) need(file, line, "kit colour", kit[i], colours, i < 2);
    };
    // Looks for the city together with its nation, so a city that exists under another nation
    // counts as unknown.
    auto need_city = [&](const char* file, int line, const std::string& city, const std::string& nation) {
        if (!cities.count({city, nation})) {
            p.push_back(where(file, line) + "city '" + city + "' of " + nation + " is not known");
        }
    };

    for (const auto& n : s.nations) {
        // A nation needs a continent unless is_nation_of_no_continent names it, and for such a
        // nation the next test turns the rule round and refuses any continent at all.
        need("nations.csv", n.line, "continent", n.continent, continents, !is_nation_of_no_continent(n.name));
        if (is_nation_of_no_continent(n.name) && !n.continent.empty())
            p.push_back(where("nations.csv", n.line) + n.name + " lies on no continent");
        need_city("nations.csv", n.line, n.capital, n.name);
        // A nation may have no national stadium. One that is named has to exist, but it is not
        // required to lie in that nation, unlike a club's stadium below.
        if (!n.national_stadium.empty() && !stadiums.count(n.national_stadium)) {
            p.push_back(where("nations.csv", n.line) + "national_stadium '" + n.national_stadium + "' is not known");
        }
        need_kit("nations.csv", n.line, n.colours);
    }
    for (const auto& c : s.cities) {
        need("cities.csv", c.line, "nation", c.nation, nations, true);
        need("cities.csv", c.line, "weather_region", c.weather_region, regions, true);
    }
    for (const auto& st : s.stadiums) {
        need("stadiums.csv", st.line, "nation", st.nation, nations, true);
        need_city("stadiums.csv", st.line, st.city, st.nation);
    }
    for (const auto& c : s.competitions) {
        need("competitions.csv", c.line, "continent", c.continent, continents, false);
        need("competitions.csv", c.line, "nation", c.nation, nations, false);
        need("competitions.csv", c.line, "colour_1", c.colour_1, colours, true);
        need("competitions.csv", c.line, "colour_2", c.colour_2, colours, true);
    }
    for (const auto& c : s.clubs) {
        need("clubs.csv", c.line, "nation", c.nation, nations, true);
        need_city("clubs.csv", c.line, c.city, c.nation);
        // Each club needs a known stadium, so an empty name is reported as unknown as well.
        // Several clubs may name the same stadium, since nothing here counts its users.
        const auto st = stadiums.find(c.stadium);
        if (st == stadiums.end()) {
            p.push_back(where("clubs.csv", c.line) + "stadium '" + c.stadium + "' is not known");
        } else if (st->second->nation != c.nation) {
            p.push_back(where("clubs.csv", c.line) + "stadium '" + c.stadium + "' lies in another nation");
        }
        // Division and group go through the same tests and either may be empty. A competition
        // passes when it is for clubs and belongs to the club's nation, to a neighbour accepted by
        // plays_across_border, or to the shared lower level.
        for (const std::string* league : {&c.division, &c.group}) {
            if (league->empty()) continue;
            const auto comp = competitions.find(*league);
            if (comp == competitions.end()) {
                p.push_back(where("clubs.csv", c.line) + "competition '" + *league + "' is not known");
            } else if (league == &c.division && comp->second->level == 0) {
                p.push_back(where("clubs.csv", c.line) + "division '" + *league + "' has no level");
            } else if (comp->second->for_nations ||
                       (comp->second->nation != c.nation && !plays_across_border(c.nation, comp->second->nation) &&
                        !is_shared_lower_level(*comp->second))) {
                p.push_back(where("clubs.csv", c.line) + "competition '" + *league + "' is not one of " + c.nation);
            }
        }
        need_kit("clubs.csv", c.line, c.colours);
    }
    // A club has three rival slots; a pair fills one on each side.
    const auto clubs = names_of(s.clubs);
    // Counts the rivals of each club over both columns, because a line "A,B" fills a slot at A and
    // a slot at B.
    std::map<std::string, int> rival_count;
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto& v : s.rivalries) {
        need("rivals.csv", v.line, "club", v.club, clubs, true);
        need("rivals.csv", v.line, "rival", v.rival, clubs, true);
        // The two names are put in order before they are stored, so "A,B" and "B,A" give the same
        // pair and the second is refused. The skip that follows keeps a refused line from being
        // counted as another rival.
        if (v.club == v.rival || !pairs.insert(v.club < v.rival ? std::make_pair(v.club, v.rival) : std::make_pair(v.rival, v.club)).second) {
            p.push_back(where("rivals.csv", v.line) + "'" + v.club + "' and '" + v.rival + "' are not a new pair");
            continue;
        }
        for (const std::string* side : {&v.club, &v.rival}) {
            // Testing for exactly 4 gives one message per club, at the line that goes over the
            // limit. A test for more than 3 would repeat it at the fifth and sixth rival.
            if (++rival_count[*side] == 4) {
                p.push_back(where("rivals.csv", v.line) + "'" + *side + "' has more than three rivals");
            }
        }
    }
    // Last season: a known club of the division's nation, listed once, each place of a division once.
    std::map<std::string, const CLUB_SOURCE*> club_by_name;
    // Needed beside the set of names because the tests below also read the club's nation.
    for (const auto& c : s.clubs) club_by_name.emplace(c.name, &c);
    std::set<std::string> listed;
    std::set<std::pair<std::string, int>> places;
    for (const auto& v : s.last_season) {
        const auto club = club_by_name.find(v.club);
        const auto comp = competitions.find(v.last_division);
        // The division is judged after the club is found, since the test needs the club's nation.
        // An unknown division, one of level 0 and one of a foreign nation share the same message.
        if (club == club_by_name.end()) {
            p.push_back(where("last_season.csv", v.line) + "club '" + v.club + "' is not known");
        } else if (comp == competitions.end() || comp->second->level < 1 ||
                   (comp->second->nation != club->second->nation &&
                    !plays_across_border(club->second->nation, comp->second->nation))) {
            p.push_back(where("last_season.csv", v.line) + "'" + v.last_division + "' is not a division of " +
                        club->second->nation);
        }
        if (!listed.insert(v.club).second) {
            p.push_back(where("last_season.csv", v.line) + "'" + v.club + "' is listed twice");
        }
        check_range("last_season.csv", v.line, "last_position", v.last_position, 1, 50, p);
        // A place is taken per division, so two divisions can each have a first place, but two
        // clubs cannot both be third in one.
        if (!places.emplace(v.last_division, v.last_position).second) {
            p.push_back(where("last_season.csv", v.line) + "place " + std::to_string(v.last_position) + " of '" +
                        v.last_division + "' is taken twice");
        }
    }
    // Last season's cup finals: a cup of the clubs' nation (or a continental or worldwide club cup, whose clubs
    // may come from anywhere), each once, between two known clubs, in a year before the game's first season ends.
    std::set<std::string> finals;
    for (const auto& v : s.last_cups) {
        const auto comp = competitions.find(v.cup);
        // A cup without a nation lets its finalists come from anywhere. The flag stays false for
        // an unknown cup, so the nation test below asks again whether the cup was found before it
        // reads the record.
        const bool of_no_nation = comp != competitions.end() && comp->second->nation.empty();
        if (comp == competitions.end() || comp->second->for_nations || comp->second->level != 0) {
            p.push_back(where("last_season_cups.csv", v.line) + "'" + v.cup + "' is not a club cup");
        } else if (!finals.insert(v.cup).second) {
            // The set receives a cup only after it has passed as a club cup, so a competition of
            // the wrong kind gets the first message on each of its lines and not this one.
            p.push_back(where("last_season_cups.csv", v.line) + "'" + v.cup + "' is listed twice");
        }
        check_range("last_season_cups.csv", v.line, "year", v.year, 1900, 2001, p);
        // Both finalists are looked up even when the cup is unknown, so a misspelt club is found
        // in the same run as a misspelt cup.
        for (const std::string* name : {&v.winner, &v.runner_up}) {
            const auto club = club_by_name.find(*name);
            if (club == club_by_name.end()) {
                p.push_back(where("last_season_cups.csv", v.line) + "club '" + *name + "' is not known");
            } else if (comp != competitions.end() && !of_no_nation && comp->second->nation != club->second->nation &&
                       !plays_across_border(club->second->nation, comp->second->nation)) {
                p.push_back(where("last_season_cups.csv", v.line) + "'" + *name + "' is not a club of " +
                            comp->second->nation);
            }
        }
        if (v.winner == v.runner_up)
            p.push_back(where("last_season_cups.csv", v.line) + "'" + v.winner + "' cannot beat itself");
    }
    // Foreign players: shares of known nations, each once; sources of a nation with a share, never the
    // nation itself and never a nation of the past.
    std::set<std::string> with_share;
    // This loop has to come before the one over foreign_players.csv, which looks up its nations in
    // with_share.
    for (const auto& f : s.foreign_shares) {
        need("foreign_shares.csv", f.line, "nation", f.nation, nations, true);
        if (!with_share.insert(f.nation).second) {
            p.push_back(where("foreign_shares.csv", f.line) + "'" + f.nation + "' is listed twice");
        }
        check_range("foreign_shares.csv", f.line, "low", f.low, 0, 100, p);
        // The lower bound is the row's own low share, which keeps the pair in order: low 30 with
        // high 20 is reported as outside 30..100. Equal values pass and give a fixed share.
        check_range("foreign_shares.csv", f.line, "high", f.high, f.low, 100, p);
    }
    // Wages: known leagues, each once, a weekly wage of 50 to 100,000.
    std::set<std::string> with_wage;
    for (const auto& w : s.wages) {
        // The name only has to be a known competition. Its level is not tested, and a division
        // without a wage line is not reported.
        if (!competitions.count(w.division))
            p.push_back(where("wages.csv", w.line) + "division '" + w.division + "' is not known");
        if (!with_wage.insert(w.division).second)
            p.push_back(where("wages.csv", w.line) + "'" + w.division + "' is listed twice");
        check_range("wages.csv", w.line, "weekly_wage", w.weekly_wage, 50, 100000, p);
    }
    // European coefficients: known nations, each once, averages from 0 to 50.
    std::set<std::string> with_coefficient;
    for (const auto& c : s.coefficients) {
        need("coefficients.csv", c.line, "nation", c.nation, nations, true);
        if (!with_coefficient.insert(c.nation).second)
            p.push_back(where("coefficients.csv", c.line) + "'" + c.nation + "' is listed twice");
        // Written as the negation of the valid range so that a value that is not a number is
        // refused too: each comparison with NaN is false, so "v < 0 or v > 50" would let it
        // through.
        for (const double v : c.seasons)
            if (!(v >= 0.0 && v <= 50.0)) p.push_back(where("coefficients.csv", c.line) + "an average outside 0-50");
    }
    std::set<std::pair<std::string, std::string>> sources;
    for (const auto& f : s.foreign_players) {
        need("foreign_players.csv", f.line, "source", f.source, nations, true);
        // The nation is looked up among the lines of foreign_shares.csv rather than in
        // nations.csv. A nation that exists but has no share line is therefore reported here.
        if (!with_share.count(f.nation)) {
            p.push_back(where("foreign_players.csv", f.line) + "'" + f.nation + "' has no line in foreign_shares.csv");
        }
        // Insertion comes last, so a pair is stored once the source is known to differ from the
        // nation and not to be a former one. The same source may supply several nations, since the
        // key holds both names.
        if (f.source == f.nation || is_former_nation(f.source) || !sources.emplace(f.nation, f.source).second) {
            p.push_back(where("foreign_players.csv", f.line) + "'" + f.source + "' cannot supply " + f.nation);
        }
        check_range("foreign_players.csv", f.line, "weight", f.weight, 1, 1000, p);
    }
    for (const auto& a : s.awards) {
        need("awards.csv", a.line, "continent", a.continent, continents, false);
        need("awards.csv", a.line, "nation", a.nation, nations, false);
        need("awards.csv", a.line, "colour_1", a.colour_1, colours, true);
        need("awards.csv", a.line, "colour_2", a.colour_2, colours, true);
    }
}

// Proves that each lookup entry leads to exactly one record of its family, comparing by match_key.
// None would leave the entry without a record and two would leave the choice open.
void check_named_records(const WORLD_SOURCES& s, std::vector<std::string>& p) {
    // Every family's record names in the game's bytes; the club table holds the national sides too,
    // which take their nations' names.
    std::map<NAMED_FAMILY, std::vector<std::string>> tables;
    // Names that cannot be converted are left out without a message, as check_text has reported
    // them. An entry that looks for such a record will then find 0 matches.
    auto add = [&](NAMED_FAMILY family, const std::string& name) {
        std::string bytes;
        if (utf8_to_cp1252(name, bytes)) tables[family].push_back(bytes);
    };
    for (const auto& r : s.colours) add(NAMED_FAMILY::colour, r.name);
    for (const auto& r : s.continents) add(NAMED_FAMILY::continent, r.name);
    for (const auto& r : s.nations) add(NAMED_FAMILY::nation, r.name);
    for (const auto& r : s.competitions) add(NAMED_FAMILY::competition, r.name);
    for (const auto& r : s.awards) add(NAMED_FAMILY::award, r.name);
    for (const auto& r : s.clubs) add(NAMED_FAMILY::club, r.name);
    // Because nations join the club family, a club that has the same name as a nation makes two
    // records, and a club entry looking for that name fails with a count of 2.
    for (const auto& r : s.nations) add(NAMED_FAMILY::club, r.name);

    // A global may be set by two entries; each entry must still find its own record.
    for (const auto& e : s.named_records) {
        std::vector<std::string> keys;
        for (const std::string& name : e.lookup_names) {
            std::string bytes;
            if (!utf8_to_cp1252(name, bytes)) {
                // The unusable name is dropped and the entry goes on with its other names. If none
                // remain, the count below ends at 0 and gives a second message.
                p.push_back(where("named_records.csv", e.line) + "lookup name '" + name + "' is not Windows-1252");
                continue;
            }
            keys.push_back(match_key(bytes));
        }
        int found = 0;
        // Indexing the map creates an empty list for a family without records, so the count stays
        // 0 and the entry is reported.
        for (const std::string& record : tables[e.family]) {
            const std::string key = match_key(record);
            for (const std::string& k : keys) {
                if (k == key) {
                    ++found;
                    // Leaving at the first hit counts a record once even if several lookup names
                    // of the entry match it. Without the break, two alternative names for one
                    // record would give 2 and a false problem.
                    break;
                }
            }
        }
        if (found != 1) {
            p.push_back(where("named_records.csv", e.line) + e.global + ": " + std::to_string(found) +
                        " records match where exactly one must");
        }
    }
}

// For each required league, follows its global to the lookup entry and from there to the
// competition, then compares the team count and the clubs assigned with the requirement. A second
// loop covers top divisions of nations that have no second level.
void check_league_sizes(const WORLD_SOURCES& s, std::vector<std::string>& p) {
    for (const LEAGUE_REQUIREMENT& req : league_requirements()) {
        const NAMED_RECORD_ENTRY* entry = nullptr;
        for (const auto& e : s.named_records) {
            // A global may have several entries and the search does not stop at the first, so the
            // last competition entry decides.
            if (e.global == req.global && e.family == NAMED_FAMILY::competition) entry = &e;
        }
        if (!entry) {
            p.push_back(std::string("league ") + req.global + " has no lookup entry");
            continue;
        }
        // The competition record that the entry finds.
        const COMPETITION_SOURCE* comp = nullptr;
        for (const auto& c : s.competitions) {
            std::string bytes;
            if (!utf8_to_cp1252(c.name, bytes)) continue;
            for (const std::string& name : entry->lookup_names) {
                std::string look;
                if (utf8_to_cp1252(name, look) && names_match(look, bytes)) comp = &c;
            }
        }
        if (!comp) {
            p.push_back(std::string("league ") + req.global + " has no competition record");
            continue;
        }
        // Tests the number in competitions.csv, before any club is counted. With {14, 16} a value
        // of 15 passes, and with {20, 0} anything but 20 is reported.
        if (req.maximum > 0 ? (comp->teams < req.minimum || comp->teams > req.maximum) : comp->teams != req.minimum) {
            p.push_back("league '" + comp->name + "' plays with " + std::to_string(req.minimum) +
                        (req.maximum > 0 ? ".." + std::to_string(req.maximum) : std::string()) +
                        " clubs, competitions.csv says " + std::to_string(comp->teams));
        }
        // The comparisons give 0 or 1, which are added up. A club that names the league as both
        // division and group counts once under either, and under division_with_group a club of the
        // division counts only if it has some group as well.
        int count = 0;
        for (const auto& club : s.clubs) {
            const bool by_division = club.division == comp->name;
            const bool by_group = club.group == comp->name;
            switch (req.mode) {
                case M::division: count += by_division; break;
                case M::group: count += by_group; break;
                case M::either: count += by_division || by_group; break;
                case M::division_with_group: count += by_division && !club.group.empty(); break;
            }
        }
        // Without a maximum, too many clubs are left to the next test. For {20, 0} with 20 teams,
        // 19 clubs fail here as needing 20+, while 21 pass here and are reported below as 1 too
        // many. For {4, 16} with 16 teams, 10 clubs pass both tests, so a league with a range may
        // have fewer clubs than teams.
        if (count < req.minimum || (req.maximum > 0 && count > req.maximum)) {
            p.push_back("league '" + comp->name + "' has " + std::to_string(count) + " clubs, needs " +
                        std::to_string(req.minimum) + (req.maximum > 0 ? ".." + std::to_string(req.maximum) : "+"));
        } else if (count > comp->teams) {
            // The league takes its clubs in table order; the ones past its count would never play.
            p.push_back("league '" + comp->name + "' has " + std::to_string(count - comp->teams) +
                        " clubs more than it plays with");
        }
    }
    // The top divisions of the other nations (for the continental competitions) hold their clubs exactly.
    for (const auto& comp : s.competitions) {
        // Leaves first-level club competitions with a team count above 0; a count of 0 means there
        // is nothing to compare with.
        if (comp.for_nations || comp.level != 1 || comp.teams <= 0) continue;
        bool required = false;
        for (const auto& c : s.competitions)
            if (&c != &comp && c.nation == comp.nation && c.level == 2) required = true;
        // A second level in the same nation is the sign of a playable chain. A required league
        // whose nation has no second level is not skipped, so it must meet this exact count as
        // well.
        if (required) continue;  // a playable nation's chain: its leagues are checked above
        int count = 0;
        for (const auto& club : s.clubs) count += club.division == comp.name;
        // Here too few and too many are both wrong, with no range: a division of 12 teams needs 12
        // clubs that name it as their division.
        if (count != comp.teams) {
            p.push_back("league '" + comp.name + "' has " + std::to_string(count) + " clubs, plays with " +
                        std::to_string(comp.teams));
        }
    }
}

// Tests that name lists exist and are large enough, and that each name group in use can be served
// by a nation with a list of its own.
void check_name_lists(const WORLD_SOURCES& s, std::vector<std::string>& p) {
    // The nation whose names serve each name group (group 17 may also take North Korea's; 26 has none).
    static const char* const group_nations[33] = {
        "",        "Albania", "Saudi Arabia", "Russia",  "China",          "Croatia", "Czech Republic",
        "Holland", "England", "Finland",      "France",  "Germany",        "Greece",  "Israel",
        "Hungary", "Italy",   "Japan",        "South Korea", "Poland",     "Portugal", "Romania",
        "Russia",  "Norway",  "Croatia",      "Spain",   "Turkey",         "",        "Malaysia",
        "Peru",    "Slovakia", "Sweden",      "Iceland", "Denmark"};
    // Finds a serving nation by its exact name, so the spellings in the array above must agree
    // with nations.csv.
    std::map<std::string, const NATION_SOURCE*> nations;
    for (const auto& n : s.nations) nations.emplace(n.name, &n);
    for (const auto& n : s.nations) {
        if (!n.name_list.empty() && !s.name_lists.count(n.name_list)) {
            p.push_back(where("nations.csv", n.line) + "name list '" + n.name_list + "' has no file in names/");
        }
        // The two range tests must come before the array is read, since a name_group outside 0..32
        // would index past its ends. Such a value is already reported by check_texts_and_ranges,
        // so it is skipped here without a message.
        if (n.name_group < 1 || n.name_group > 32 || group_nations[n.name_group][0] == 0) continue;
        // A nation of name group 17 needs South Korea in nations.csv with a name list filled in.
        // If that list is missing, each nation of the group gets its own message. Whether the
        // named file exists is tested above, on the serving nation's own row.
        const auto serving = nations.find(group_nations[n.name_group]);
        if (serving == nations.end() || serving->second->name_list.empty()) {
            p.push_back(where("nations.csv", n.line) + "name group " + std::to_string(n.name_group) + " needs " +
                        group_nations[n.name_group] + " with a name list");
        }
    }
    // Goes through the lists that were loaded, not through the nations, so a list that no nation
    // refers to has to meet the same demands.
    for (const auto& [stem, list] : s.name_lists) {
        const std::string file = "names/" + stem + ".csv";
        if (static_cast<int>(list.first_names.size()) < minimum_first_names) {
            p.push_back(file + ": " + std::to_string(list.first_names.size()) + " first names, needs " +
                        std::to_string(minimum_first_names));
        }
        // First and second names have a minimum number, but common names have none and that list
        // may be empty.
        if (list.second_names.size() < 20) {
            p.push_back(file + ": " + std::to_string(list.second_names.size()) + " second names, needs 20");
        }
        for (const auto* names : {&list.first_names, &list.second_names, &list.common_names}) {
            // A fresh set for each of the three lists, so a name may be both a first and a second
            // name but must not occur twice in one list. The comparison is by exact text, so a
            // different capital makes another name.
            std::set<std::string> seen;
            for (const PERSON_NAME_SOURCE& name : *names) {
                check_text(file.c_str(), name.line, "name", name.text, 51, true, p);
                check_range(file.c_str(), name.line, "weight", name.weight, 1, 127, p);
                if (!seen.insert(name.text).second) {
                    p.push_back(where(file.c_str(), name.line) + "'" + name.text + "' is listed twice");
                }
            }
        }
    }
}

// Runs the five passes in a fixed order, which is also the order of the messages. An empty result
// means that no pass found a problem; it is up to the caller to stop when there are any.
std::vector<std::string> check_world_sources(const WORLD_SOURCES& sources) {
    std::vector<std::string> problems;
    check_texts_and_ranges(sources, problems);
    check_links(sources, problems);
    check_named_records(sources, problems);
    check_league_sizes(sources, problems);
    check_name_lists(sources, problems);
    return problems;
}

}  // namespace world
