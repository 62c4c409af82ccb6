// Checks of the world sources: every text fits its record field in Windows-1252, every link resolves,
// every record the game looks up by name is there exactly once, and every league of a playable nation
// has the clubs it needs.
#pragma once

#include <string>
#include <vector>

namespace world {

struct WORLD_SOURCES;

// How a league's clubs are counted: by their division, by their group link, by either, or by their
// division among the clubs that also have a group link.
enum class TEAM_COUNT_MODE { division, group, either, division_with_group };

struct LEAGUE_REQUIREMENT {
    const char* global;  // index global of the competition record
    int minimum;
    int maximum;  // 0: no upper bound
    TEAM_COUNT_MODE mode;
};

// The leagues and groups that the playable nations' competitions fill from the clubs of the world.
const std::vector<LEAGUE_REQUIREMENT>& league_requirements();

// Every problem found, one message each (file, line, what); empty when the sources are sound.
std::vector<std::string> check_world_sources(const WORLD_SOURCES& sources);

// The parts of check_world_sources, for tests that look at one kind of fault.
void check_texts_and_ranges(const WORLD_SOURCES& sources, std::vector<std::string>& problems);
void check_links(const WORLD_SOURCES& sources, std::vector<std::string>& problems);
void check_named_records(const WORLD_SOURCES& sources, std::vector<std::string>& problems);
void check_league_sizes(const WORLD_SOURCES& sources, std::vector<std::string>& problems);
void check_name_lists(const WORLD_SOURCES& sources, std::vector<std::string>& problems);

// Lowest number of first names a name list must hold for the weighted draws.
constexpr int minimum_first_names = 101;

}  // namespace world
