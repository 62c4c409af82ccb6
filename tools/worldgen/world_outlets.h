// The media outlets of the default world: data/world/outlets.csv turned into the pundit files of every
// language (one outlet a line of double-quoted fields: gender, name, type, city for a local outlet, nation).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/worldgen/world_sources.h"

namespace world {

struct OUTLET_SOURCE {
    int line = 0;
    std::string nation;  // "*" for every playable nation without a line of its own of the type
    std::string type;    // a keyword of the pundit file
    int gender = 0;
    std::string name;    // may hold {nation}, {nationality} and {city}
};

// The nations that have a top division, and the cities of the clubs of their top two divisions (the
// club's ground's city, else its own), by nation in nations.csv order.
struct PLAYABLE_NATION {
    std::string name, nationality;
    std::vector<std::string> cities;
};
std::vector<PLAYABLE_NATION> playable_nations(const WORLD_SOURCES& sources);

bool read_outlet_sources(const std::filesystem::path& data_folder, std::vector<OUTLET_SOURCE>& out, std::vector<std::string>& errors);

// The pundit file's text (UTF-8): every playable nation's national outlets of each type and a local daily
// and radio for each of its cities. A city whose name another nation's city had first is named by a club
// of the city, so that the game places it there.
std::string build_pundit_text(const WORLD_SOURCES& sources, const std::vector<OUTLET_SOURCE>& outlets);

// The pundit file names written: pundit.eng, pundit.cfg and the nine other languages.
const std::vector<std::string>& pundit_file_names();

// Writes every pundit file into the folder, in the game's code page.
bool write_pundit_files(const std::filesystem::path& data_folder, const WORLD_SOURCES& sources, const std::string& folder,
                        std::string& error);

}  // namespace world
