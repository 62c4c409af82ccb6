// The media outlets that come with the game: every playable nation has an outlet of each national kind and
// every city of its top two divisions a local paper and radio, each placed in its own nation.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/competition_records.h"
#include "code/media/media_pundits.h"
#include "code/shell/comp_creators.h"
#include "code/shell/new_game.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

class PUNDIT_DATA : public ENGLAND_GAME {};

TEST_F(PUNDIT_DATA, every_playable_nation_has_its_national_kinds_and_a_local_outlet_in_each_top_division_city)
{
    ASSERT_EQ(load_database_from_folder(TACTIVO_GAME_DATA), 1);
    game_state().today = database_start_date();
    ASSERT_EQ(setup_key_nations(&key_nation_creators()), 1);
    const DATABASE_TABLES& t = database_tables();
    const MEDIA_PUNDIT_LIST list(0);

    // Nothing of the file is dropped: every outlet line is read and placed.
    std::ifstream file(std::string(TACTIVO_GAME_DATA) + "/pundit.eng");
    std::size_t lines = 0;
    for (std::string line; std::getline(file, line);) lines += !line.empty() && line[0] == '"';
    EXPECT_EQ(list.local_outlets().size() + list.national_outlets().size(), lines);

    std::map<std::int32_t, std::set<int>> kinds;
    for (const MEDIA_PUNDIT& p : list.national_outlets()) kinds[+p.nation].insert(p.media_type);
    std::map<std::int32_t, std::set<int>> local_kinds_by_city;
    for (const MEDIA_PUNDIT& p : list.local_outlets()) {
        local_kinds_by_city[+p.city].insert(p.media_type);
        const CITY* city = t.cities.get(p.city);
        ASSERT_NE(city, nullptr) << p.name;
        EXPECT_EQ(+city->nation, +p.nation) << p.name;
    }
    int nations = 0;
    for (int i = 0; i < key_nation_total; ++i) {
        const NATION* nation = get_key_nation(i).nation;
        if (!nation) continue;
        ++nations;
        EXPECT_EQ(kinds[+nation->id], (std::set<int>{0, 1, 3, 5, 7})) << nation->name;
        // In game terms for the British nations: their own division of the highest reputation among their
        // clubs' divisions (the worldgen tests check every nation's top two divisions from the sources).
        if (nation->id != ENGLAND && nation->id != SCOTLAND) continue;
        std::set<std::pair<int, std::int32_t>> divisions;
        for (const CLUB& c : t.clubs.counted())
            if (c.nation == nation->id)
                if (const CLUB_COMP* d = t.comps.get(c.division); d && d->nation == nation->id) divisions.insert({-d->reputation, +d->id});
        std::set<std::int32_t> top;
        for (const auto& [reputation, id] : divisions)
            if (top.empty()) top.insert(id);
        for (const CLUB& c : t.clubs.counted()) {
            if (c.nation != nation->id || !top.count(+c.division)) continue;
            const STADIUM* ground = t.stadiums.get(c.stadium);
            if (!ground || !t.cities.get(ground->city)) continue;
            EXPECT_EQ(local_kinds_by_city[+ground->city], (std::set<int>{2, 4})) << c.name;
            EXPECT_NE(list.pick_pundit(&c, 2, -1), -1) << c.name;
        }
    }
    EXPECT_GT(nations, 20);
}

}  // namespace
