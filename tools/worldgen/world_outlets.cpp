/*
 * Turns the rows of outlets.csv and the world sources into one text and writes it under each
 * language's file name. write_pundit_files runs the steps in order: read the rows, build the text
 * in UTF-8, convert it to the code page, then write the same bytes to each file. playable_nations
 * decides which nations and cities get outlets. Sources are joined by their exact names, while
 * place_key stands for how the game tells places apart.
 */
#include "tools/worldgen/world_outlets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tools/worldgen/world_csv.h"
#include "tools/worldgen/world_text.h"

namespace world {

namespace {

// The game compares place names on their first 26 bytes (code page).
std::string place_key(const std::string& utf8)
{
    std::string bytes;
    // The cut must follow the conversion: 25 plain letters and an "é" are 27 bytes in UTF-8 but 26
    // in the code page, so they fit whole. A name that cannot be converted is cut on its UTF-8
    // bytes instead.
    if (!utf8_to_cp1252(utf8, bytes)) bytes = utf8;
    return bytes.substr(0, 26);
}

// The search goes on behind the inserted value, so a value that holds the key itself is not filled
// again and the loop ends. The key must not be empty, as an empty one is found everywhere.
std::string fill(std::string pattern, const std::string& key, const std::string& value)
{
    for (std::size_t at = pattern.find(key); at != std::string::npos; at = pattern.find(key, at + value.size()))
        pattern.replace(at, key.size(), value);
    return pattern;
}

// Nothing is escaped, so the text must hold no double quote; read_outlet_sources refuses one in an
// outlet's name.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The order here is the order of the types within a nation's part of the text. A row whose type is
// in neither list is read but written nowhere.
const char* const national_types[] = {"WEBSITE", "NATIONAL_DAILY", "RADIO", "MAGAZINE", "NATIONAL_SUNDAY"};
const char* const local_types[] = {"LOCAL_DAILY", "LOCAL_RADIO"};

}  // namespace

// A nation with a top division but no club city found is still returned, with an empty list, and
// so still gets its national outlets.
std::vector<PLAYABLE_NATION> playable_nations(const WORLD_SOURCES& sources)
{
    std::map<std::string, int> division_level;  // club competitions of levels 1 and 2 by name
    std::set<std::string> with_top_division;
    for (const COMPETITION_SOURCE& c : sources.competitions) {
        if (c.for_nations || c.level < 1 || c.level > 2) continue;
        division_level[c.name] = c.level;
        if (c.level == 1) with_top_division.insert(c.nation);
    }
    std::map<std::string, std::string> stadium_city;
    // emplace keeps the first stadium of a name; a later one of the same name is ignored.
    for (const STADIUM_SOURCE& s : sources.stadiums) stadium_city.emplace(s.name, s.city);
    std::vector<PLAYABLE_NATION> out;
    for (const NATION_SOURCE& n : sources.nations) {
        if (!with_top_division.count(n.name)) continue;
        PLAYABLE_NATION nation{n.name, n.nationality, {}};
        for (const CLUB_SOURCE& club : sources.clubs) {
            // The division may belong to another nation: a club counts for its own nation as long
            // as it plays in some club competition of level 1 or 2.
            if (club.nation != n.name || !division_level.count(club.division)) continue;
            const auto ground = stadium_city.find(club.stadium);
            const std::string city = ground != stadium_city.end() && !ground->second.empty() ? ground->second : club.city;
            if (city.empty()) continue;
            // A search in the vector, not a set, keeps the cities in the order of their clubs,
            // which becomes their order in the text.
            if (std::find(nation.cities.begin(), nation.cities.end(), city) == nation.cities.end()) nation.cities.push_back(city);
        }
        out.push_back(std::move(nation));
    }
    return out;
}

// Rows are added to `out` and reading stops at the first fault, so after a false return `out` may
// hold the rows before it.
bool read_outlet_sources(const std::filesystem::path& data_folder, std::vector<OUTLET_SOURCE>& out, std::vector<std::string>& errors)
{
    CSV_TABLE table;
    if (!read_csv_file(data_folder / "world" / "outlets.csv", table, errors)) return false;
    const int nation = table.column("nation"), type = table.column("type"), gender = table.column("gender"), name = table.column("name");
    // This must come before the casts below, which would turn -1 into a huge index.
    if (nation < 0 || type < 0 || gender < 0 || name < 0) {
        errors.push_back("outlets.csv: the header needs nation,type,gender,name");
        return false;
    }
    for (const CSV_ROW& row : table.rows) {
        OUTLET_SOURCE o;
        o.line = row.line;
        o.nation = row.fields[static_cast<std::size_t>(nation)];
        o.type = row.fields[static_cast<std::size_t>(type)];
        o.gender = std::atoi(row.fields[static_cast<std::size_t>(gender)].c_str());
        o.name = row.fields[static_cast<std::size_t>(name)];
        // A quote would end the quoted field early, and '#' starts a comment in the text built
        // below.
        if (o.name.find_first_of("\"#") != std::string::npos) {
            errors.push_back("outlets.csv:" + std::to_string(row.line) + ": a name may hold neither '\"' nor '#'");
            return false;
        }
        out.push_back(o);
    }
    return true;
}

std::string build_pundit_text(const WORLD_SOURCES& sources, const std::vector<OUTLET_SOURCE>& outlets)
{
    // Which nation's city the game finds first under a name, and the clubs it would find by name.
    std::map<std::string, std::string> first_city_nation;
    // The first city of a name wins, so the order of sources.cities decides which nation owns it.
    for (const CITY_SOURCE& c : sources.cities) first_city_nation.emplace(place_key(c.name), c.nation);
    std::map<std::string, int> club_keys;
    for (const CLUB_SOURCE& c : sources.clubs) {
        ++club_keys[place_key(c.name)];
        // A short name with the same key as the full name is not counted again; otherwise such a
        // club would reach 2 and never pass as the only one.
        if (place_key(c.short_name) != place_key(c.name)) ++club_keys[place_key(c.short_name)];
    }
    std::map<std::string, std::string> stadium_city;
    for (const STADIUM_SOURCE& s : sources.stadiums) stadium_city.emplace(s.name, s.city);
    // A club of the nation in the city whose name leads the game to it alone.
    auto club_in = [&](const std::string& nation, const std::string& city) -> std::string {
        for (const CLUB_SOURCE& c : sources.clubs) {
            const auto ground = stadium_city.find(c.stadium);
            const std::string at = ground != stadium_city.end() && !ground->second.empty() ? ground->second : c.city;
            const std::string key = place_key(c.name);
            // The name must also differ from each city's key, or it could mean that city. With no
            // such club the result is empty and the caller leaves the city out.
            if (c.nation == nation && at == city && club_keys[key] == 1 && !first_city_nation.count(key)) return c.name;
        }
        return {};
    };

    std::ostringstream text;
    text << "# Media outlets: \"gender\" \"name\" \"type\" [\"city\" for a local outlet] \"nation\". Written by worldgen\n"
            "# from data/world/outlets.csv.\n";
    for (const PLAYABLE_NATION& n : playable_nations(sources)) {
        text << "\n# " << n.name << "\n";
        for (const char* type : national_types) {
            bool own = false;
            // Decided for each type apart: a nation with a RADIO row but no MAGAZINE row takes its
            // own radio rows and the "*" magazine rows.
            for (const OUTLET_SOURCE& o : outlets) own = own || (o.nation == n.name && o.type == type);
            for (const OUTLET_SOURCE& o : outlets) {
                if (o.type != type || o.nation != (own ? n.name : std::string("*"))) continue;
                // The closing brace is part of the key, so filling {nation} leaves {nationality}
                // alone for the second pass.
                const std::string name = fill(fill(o.name, "{nation}", n.name), "{nationality}", n.nationality);
                text << quoted(std::to_string(o.gender)) << " " << quoted(name) << " " << quoted(type) << " " << quoted(n.name) << "\n";
            }
        }
        for (const std::string& city : n.cities) {
            std::string place = city;
            const auto first = first_city_nation.find(place_key(city));
            // A city that is not in the sources at all keeps its plain name, as no other nation
            // can claim it.
            if (first != first_city_nation.end() && first->second != n.name) place = club_in(n.name, city);
            if (place.empty()) continue;
            for (const char* type : local_types)
                for (const OUTLET_SOURCE& o : outlets) {
                    // Unlike the national types, "*" rows and the nation's own rows are both used
                    // here.
                    if (o.type != type || (o.nation != "*" && o.nation != n.name)) continue;
                    // The outlet's name shows the real city even where the city field holds a
                    // club's name.
                    text << quoted(std::to_string(o.gender)) << " " << quoted(fill(o.name, "{city}", city)) << " " << quoted(type) << " "
                         << quoted(place) << " " << quoted(n.name) << "\n";
                }
        }
    }
    return text.str();
}

const std::vector<std::string>& pundit_file_names()
{
    static const std::vector<std::string> names = {"pundit.eng", "pundit.cfg", "pundit.fra", "pundit.ger", "pundit.ita", "pundit.esp",
                                                   "pundit.dan", "pundit.hol", "pundit.nor", "pundit.por", "pundit.swe"};
    return names;
}

bool write_pundit_files(const std::filesystem::path& data_folder, const WORLD_SOURCES& sources, const std::string& folder,
                        std::string& error)
{
    std::vector<OUTLET_SOURCE> outlets;
    std::vector<std::string> errors;
    if (!read_outlet_sources(data_folder, outlets, errors)) {
        error = errors.empty() ? "cannot read world/outlets.csv" : errors.front();
        return false;
    }
    std::string bytes;
    // Converting before a file is opened means that a character outside the code page leaves the
    // existing files as they were.
    if (!utf8_to_cp1252(build_pundit_text(sources, outlets), bytes)) {
        error = "world/outlets.csv holds a character the code page cannot show";
        return false;
    }
    for (const std::string& name : pundit_file_names()) {
        std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary);
        out << bytes;
        // A failed open also leaves the stream in a failed state, so this check covers it. Files
        // written before the failure stay.
        if (!out) {
            error = "cannot write " + name;
            return false;
        }
    }
    return true;
}

}  // namespace world
