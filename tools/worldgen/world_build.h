// Builds the default world's database tables from the committed sources: the records of the sources in
// file order, the national sides, the name tables and every person, invented from a seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/worldgen/world_sources.h"  // is_former_nation, present_nation_of

class DATABASE_TABLES;

namespace world {

// Fills `tables` (reset first) with the counted records of a data folder: no spare, virtual or
// human-manager records, which a load adds. The same sources and seed give the same tables. False with
// messages when a source names a record that is not there (the source checks catch that first).
bool build_world_tables(const WORLD_SOURCES& sources, std::uint64_t seed, DATABASE_TABLES& tables,
                        std::vector<std::string>& errors);

// The world's playing strength of a club: the mean current ability its first eleven is drawn around.
int first_eleven_target_ability(int club_reputation, int division_level);

// A nation's world ranking points at the start of the game: 40 for each step of its reputation (1-20), so the
// strongest nations start near 800 and the smallest at 40, the range a season of results keeps them in.
double nation_ranking_points(int reputation);

}  // namespace world
