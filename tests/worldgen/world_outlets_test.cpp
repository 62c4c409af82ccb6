// The outlets that worldgen writes into the pundit files: each playable nation's national kinds and a
// local paper and radio for every city of its top two divisions.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "tools/worldgen/world_outlets.h"

namespace {

TEST(WORLD_OUTLETS, every_playable_nation_has_each_national_kind_and_every_top_two_city_its_local_outlets)
{
    world::WORLD_SOURCES sources;
    std::vector<std::string> errors;
    ASSERT_TRUE(world::load_world_sources(TACTIVO_DATA_DIR, sources, errors));
    std::vector<world::OUTLET_SOURCE> outlets;
    ASSERT_TRUE(world::read_outlet_sources(TACTIVO_DATA_DIR, outlets, errors)) << errors.front();
    const std::string text = world::build_pundit_text(sources, outlets);
    // (nation, kind) and (nation, city, kind) as the lines give them; the city is the name in the outlet.
    std::set<std::pair<std::string, std::string>> national;
    std::set<std::string> local;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '"') continue;
        std::vector<std::string> fields;
        for (std::size_t at = line.find('"'); at != std::string::npos; at = line.find('"', line.find('"', at + 1) + 1))
            fields.push_back(line.substr(at + 1, line.find('"', at + 1) - at - 1));
        ASSERT_GE(fields.size(), 4u) << line;
        EXPECT_LE(fields[1].size(), 98u) << line;
        if (fields[2] == "LOCAL_DAILY" || fields[2] == "LOCAL_RADIO") {
            ASSERT_EQ(fields.size(), 5u) << line;
            local.insert(fields[4] + "|" + fields[1] + "|" + fields[2]);
        } else {
            national.insert({fields[3], fields[2]});
        }
    }
    const auto nations = world::playable_nations(sources);
    EXPECT_GE(nations.size(), 35u);
    for (const world::PLAYABLE_NATION& n : nations) {
        for (const char* kind : {"WEBSITE", "NATIONAL_DAILY", "RADIO", "MAGAZINE", "NATIONAL_SUNDAY"})
            EXPECT_TRUE(national.count({n.name, kind})) << n.name << " " << kind;
        EXPECT_FALSE(n.cities.empty()) << n.name;
        for (const std::string& city : n.cities) {
            EXPECT_TRUE(local.count(n.name + "|" + city + " Evening Lamplighter|LOCAL_DAILY")) << n.name << " " << city;
            EXPECT_TRUE(local.count(n.name + "|" + city + " Crowd Noise FM|LOCAL_RADIO")) << n.name << " " << city;
        }
    }
}

}  // namespace
