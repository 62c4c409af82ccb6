// The default world against what the league and cup classes of the class-stem table ask of it: a new game of
// every playable nation builds each class's place, and no league, group or cup notes a short division, a short
// entry list or a named club it cannot find. Each test prints what it finds (division by division, club by
// club), so a run of this file is the list of what the world data still lacks.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/leagues/italy.h"
#include "code/comp/national/national_teams.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_squad.h"
#include "code/shell/comp_creators.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

std::string text_of(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// Debug-text lines by which a league or cup says that the world lacks something.
constexpr const char* shortage_marks[] = {
    "clubs for",                  // a division short of its places
    "entrants found",             // a cup's entry list short of its named or drawn clubs
    "of 4 clubs found",           // the Irish super cup
    "fixture list is not in",     // an Italian list naming a club its division lacks
    "entry list is short",        // a cup playing with walkovers
    "clubs beyond its",           // a division over its places
    "fewer than",                 // a level too small to be played
    "no club in the unplayed level",
};

// Shortages this world is known to keep, each with its reason (none today): a line noted by a new game that
// names one of these is listed, not failed. Every other line fails the test.
constexpr const char* known_shortages[] = {""};

// Levels no class plays that a league's exchange or a cup draws from, with the clubs their rules need.
struct FEEDER {
    const std::int32_t* level;  // null: the record named `name`
    const char* name;
    int needed;
};
const FEEDER feeders[] = {
    {&DANISH_KVALIFIKATIONSRAKKEN, "Danish fourth level", 12},
    {&A_LOWER_DIVISION, "shared lower level (German fourth level)", 26},
    {nullptr, "English Northern Premier League", 10},
    {nullptr, "English Southern League", 10},
    {nullptr, "English Isthmian League", 10},
    {&FINNISH_SECOND_DIVISION_NORTH, "Finnish second division North", 4},
    {&FINNISH_SECOND_DIVISION_WEST, "Finnish second division West", 4},
    {&FINNISH_SECOND_DIVISION_SOUTH, "Finnish second division South", 4},
    {&FINNISH_SECOND_DIVISION_EAST, "Finnish second division East", 4},
    {&ITALIAN_SERIE_D, "Serie D", 18},
    {&WELSH_LOWER_DIVISION, "Welsh lower division", 14},
    {&NORTHERN_IRELAND_LOWER_DIVISION, "Northern Irish lower division", 12},
    {&SWEDISH_LOWER_DIVISION, "Swedish lower division", 36},
    {&PORTUGUESE_THIRD_DIVISION, "Portuguese fourth level", 24},
    {&TURKISH_LOWER_DIVISION, "Turkish lower division", 20},
    {&GREEK_LOWER_DIVISION, "Greek third level", 18},
    {&POLISH_LOWER_DIVISION, "Polish lower division", 8},
    // Seventeen clubs go down from the third level's groups each season (one more comes up after a group of
    // 19), and as many come up; its B clubs may not while their first teams play at the third level.
    {&SPANISH_LOWER_DIVISION, "Spanish fourth level", 30},
    {&RUSSIAN_SECOND_DIVISION_WEST, "Russian zone West", 3},
    {&RUSSIAN_SECOND_DIVISION_CENTRAL, "Russian zone Central", 3},
    {&RUSSIAN_SECOND_DIVISION_SOUTH, "Russian zone South", 3},
    {&RUSSIAN_SECOND_DIVISION_VOLGA, "Russian zone Volga", 3},
    {&RUSSIAN_SECOND_DIVISION_URAL, "Russian zone Ural", 3},
    {&RUSSIAN_SECOND_DIVISION_EAST, "Russian zone East", 3},
    {&BELGIAN_FOURTH_DIVISION_A, "Belgian fourth division A", 11},
    {&BELGIAN_FOURTH_DIVISION_B, "Belgian fourth division B", 11},
    {&BELGIAN_FOURTH_DIVISION_C, "Belgian fourth division C", 11},
    {&BELGIAN_FOURTH_DIVISION_D, "Belgian fourth division D", 11},
    // The eight regional groups the first division exchanges four clubs with, regrouped by twelves.
    {&NORWEGIAN_SECOND_DIVISION_GROUP_1, "Norwegian second division group 1", 12},
    {&NORWEGIAN_SECOND_DIVISION_GROUP_2, "Norwegian second division group 2", 12},
    {&NORWEGIAN_SECOND_DIVISION_GROUP_3, "Norwegian second division group 3", 12},
    {&NORWEGIAN_SECOND_DIVISION_GROUP_4, "Norwegian second division group 4", 12},
    {&NORWEGIAN_SECOND_DIVISION_GROUP_5, "Norwegian second division group 5", 12},
    {&NORWEGIAN_SECOND_DIVISION_GROUP_6, "Norwegian second division group 6", 12},
    {&NORWEGIAN_SECOND_DIVISION_GROUP_7, "Norwegian second division group 7", 12},
    {&NORWEGIAN_SECOND_DIVISION_GROUP_8, "Norwegian second division group 8", 12},
    // The state championships' second levels: as many clubs as each championship sends down.
    {&BRAZILIAN_BAHIA_LOWER_DIVISION, "Bahia second level", 1},
    {&BRAZILIAN_CENTRAL_LOWER_DIVISION, "Central second level", 3},
    {&BRAZILIAN_GAUCHO_LOWER_DIVISION, "Gaucho second level", 2},
    {&BRAZILIAN_GOIAS_LOWER_DIVISION, "Goias second level", 4},
    {&BRAZILIAN_MINAS_GERAIS_LOWER_DIVISION, "Minas Gerais second level", 2},
    {&BRAZILIAN_NORTH_LOWER_DIVISION, "North second level", 2},
    {&BRAZILIAN_NORTHEAST_LOWER_DIVISION, "Northeast second level", 2},
    {&BRAZILIAN_PARANA_LOWER_DIVISION, "Parana second level", 4},
    {&BRAZILIAN_PERNAMBUCO_LOWER_DIVISION, "Pernambuco second level", 2},
    {&BRAZILIAN_RIO_DE_JANEIRO_LOWER_DIVISION, "Rio de Janeiro second level", 2},
    {&BRAZILIAN_SANTA_CATARINA_LOWER_DIVISION, "Santa Catarina second level", 1},
    {&BRAZILIAN_SAO_PAULO_LOWER_DIVISION, "Sao Paulo second level", 2},
    {&IRISH_MUNSTER_SENIOR_LEAGUE, "Munster senior league", 16},
    {&IRISH_LEINSTER_SENIOR_LEAGUE, "Leinster senior league", 5},
    {&IRISH_ULSTER_SENIOR_LEAGUE, "Ulster senior league", 5},
    {&IRISH_CONNACHT_SENIOR_LEAGUE, "Connacht senior league", 5},
};

// Feeder levels still short in this world (by the name above), each with its reason; none today.
constexpr const char* known_short_feeders[] = {""};

class WORLD_COVERAGE : public ENGLAND_GAME {};

TEST_F(EVERY_NATION_GAME, every_feeder_level_holds_the_clubs_its_exchange_draws_from)
{
    std::vector<std::string> short_levels;
    for (const FEEDER& feeder : feeders) {
        std::int32_t level = feeder.level ? *feeder.level : no_link;
        for (const CLUB_COMP& comp : database_tables().comps.counted())
            if (!feeder.level && text_of(comp.name, sizeof comp.name) == feeder.name) level = comp.id;
        ASSERT_GE(level, 0) << feeder.name;
        int clubs = 0;
        for (const CLUB& club : database_tables().clubs.counted())
            clubs += club.division == level || club.other_division == level;
        const bool known = std::any_of(std::begin(known_short_feeders), std::end(known_short_feeders),
                                       [&](const char* name) { return std::strcmp(name, feeder.name) == 0; });
        std::printf("%-42s %3d clubs of %3d%s\n", feeder.name, clubs, feeder.needed,
                    clubs >= feeder.needed ? "" : known ? "  (known shortage)" : "  SHORT");
        if (clubs < feeder.needed && !known) short_levels.push_back(feeder.name);
    }
    EXPECT_TRUE(short_levels.empty()) << short_levels.size() << " short, the first: "
                                      << (short_levels.empty() ? "" : short_levels.front());
}

TEST_F(WORLD_COVERAGE, every_club_of_the_italian_first_season_lists_stands_in_its_division)
{
    start_new_game("Italy");
    const std::int32_t divisions[] = {ITALIAN_SERIE_A,    ITALIAN_SERIE_B,    ITALIAN_SERIE_C1_A, ITALIAN_SERIE_C1_B,
                                      ITALIAN_SERIE_C2_A, ITALIAN_SERIE_C2_B, ITALIAN_SERIE_C2_C};
    const auto lists = italian_fixture_lists();
    ASSERT_EQ(lists.size(), std::size(divisions));
    std::vector<std::string> missing;
    for (std::size_t l = 0; l < lists.size(); ++l)
        for (const char* name : lists[l].clubs) {
            bool found = false;
            for (const CLUB& club : database_tables().clubs.counted())
                found = found || (club.division == divisions[l] && text_of(club.short_name, sizeof club.short_name) == name);
            if (!found) missing.push_back(std::string(lists[l].owner) + ": " + name);
        }
    for (const std::string& line : missing) std::printf("missing list club  %s\n", line.c_str());
    EXPECT_TRUE(missing.empty()) << missing.size() << " list clubs are not in their divisions";
}

TEST_F(EVERY_NATION_GAME, a_game_of_every_nation_builds_each_class_and_notes_no_shortage_of_clubs)
{
    // Each class's place: its object, and a league's clubs against the places it plays with.
    int built = 0;
    for (int entry = 0; entry < key_nation_total; ++entry)
        for (const CREATOR_PLACE& place : creator_places(entry)) {
            if (!find_comp_class(place.stem) || place.record < 0) continue;
            COMP* comp = get_comp_object(place.record);
            EXPECT_NE(comp, nullptr) << place.stem << " is in the class table but was not built";
            if (!comp) continue;
            ++built;
            if (comp->kind == comp_kind_cup) {
                // A cup that draws at its creation holds its entrants now; the others draw later.
                int found = 0;
                for (const CUP_ENTRANT& e : comp->cup_entrants()) found += e.team >= 0;
                std::printf("%-28s %-16s entrants %3d of %3zu\n", creator_name(entry), place.stem, found,
                            comp->cup_entrants().size());
                // The super cups of a new game take last season's champion and cup holder from the histories.
                for (const char* trophy : {"bel_super", "eng_charity", "hol_super", "ita_super", "nir_charity"})
                    if (std::strcmp(place.stem, trophy) == 0) {
                        EXPECT_EQ(found, 2) << trophy;
                    }
                continue;
            }
            int clubs = 0;
            for (const CLUB& club : database_tables().clubs.counted())
                clubs += club.division == place.record || club.other_division == place.record;
            std::printf("%-28s %-16s places %3d, clubs linked %3d\n", creator_name(entry), place.stem,
                        static_cast<int>(comp->team_count), clubs);
        }
    EXPECT_GT(built, 100);

    std::vector<std::string> failed;
    std::istringstream text(new_game_notes);
    for (std::string line; std::getline(text, line);) {
        const bool shortage = std::any_of(std::begin(shortage_marks), std::end(shortage_marks),
                                          [&](const char* mark) { return line.find(mark) != std::string::npos; });
        if (!shortage) continue;
        const bool known = std::any_of(std::begin(known_shortages), std::end(known_shortages),
                                       [&](const char* name) { return *name && line.find(name) != std::string::npos; });
        std::printf("%s  %s\n", known ? "known shortage" : "SHORTAGE      ", line.c_str());
        if (!known) failed.push_back(line);
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " shortages, the first: " << (failed.empty() ? "" : failed.front());
    EXPECT_EQ(error_count(), 0u);
}

// The continental club cups' entry at a new game of every nation (4 July 2001), by their entrant rules: the
// European Cup marks its 71 clubs, 55 of them in its qualifying cup's own list (the others enter its groups);
// the UEFA Cup lists its own clubs, 118 or one fewer when its preliminary round would be odd (the 27 moved in
// from the other cups come later); the Intertoto Cup lists its 60; the Copa Libertadores' 32 are marked by the
// South American seeding (the cup draws them on 15 January; Mexico's clubs among them). Each club once, a
// European cup's clubs each of Europe.
// (The Copa Mercosur builds its 20 on the first evening past its entry day, after the new game.)
TEST_F(EVERY_NATION_GAME, every_continental_cup_enters_the_clubs_its_rules_take_from_the_world)
{
    DATABASE_TABLES& t = database_tables();
    const struct {
        const char* name;
        std::int32_t comp;
        int fewest_listed, most_listed, marked;  // -1: not checked
        bool own_continent;
    } cups[] = {{"European Cup", EUROPEAN_CHAMPIONS_CUP, 55, 55, 71, true},
                {"UEFA Cup", UEFA_CUP, 117, 118, -1, true},
                {"Intertoto Cup", INTER_TOTO_CUP, 60, 60, -1, true},
                {"Copa Libertadores", SOUTH_AMERICAN_COPA_LIBERTADORES, 0, 0, 32, false}};
    for (const auto& cup : cups) {
        const COMP* comp = cup.comp >= 0 ? get_comp_object(cup.comp) : nullptr;
        ASSERT_NE(comp, nullptr) << cup.name;
        const std::int32_t continent = t.comps[cup.comp].continent;
        int marked = 0, listed = 0;
        std::set<std::int32_t> clubs;
        for (const CLUB& club : t.clubs.counted())
            if (club.continental_comp_id == cup.comp) {
                ++marked;
                const NATION* nation = t.nations.get(club.nation);
                EXPECT_TRUE(!cup.own_continent || (nation && nation->continent == continent))
                    << cup.name << ": " << text_of(club.short_name, sizeof club.short_name);
            }
        for (const CUP_ENTRANT& e : comp->cup_entrants())
            if (e.team >= 0) {
                ++listed;
                clubs.insert(+e.team);
                const CLUB* club = t.clubs.get(e.team);
                const NATION* nation = club ? t.nations.get(club->nation) : nullptr;
                EXPECT_TRUE(!cup.own_continent || (nation && nation->continent == continent)) << cup.name << ": club " << +e.team;
            }
        std::printf("%-18s listed %3d (%zu clubs), marked %3d\n", cup.name, listed, clubs.size(), marked);
        EXPECT_EQ(clubs.size(), static_cast<std::size_t>(listed)) << cup.name << ": a club listed twice";
        EXPECT_GE(listed, cup.fewest_listed) << cup.name;
        EXPECT_LE(listed, cup.most_listed) << cup.name;
        if (cup.marked >= 0) {
            EXPECT_EQ(marked, cup.marked) << cup.name;
        }
    }
    // The world's zone bytes: 7 Central and North America, 6 the Caribbean. The CONCACAF Champions Cup takes
    // three clubs of the first (the United States and Mexico apart) and one of the second.
    const std::map<std::string, int> zones = {{"United States", 7}, {"Costa Rica", 7}, {"Honduras", 7},
                                              {"Jamaica", 6}, {"Trinidad & Tobago", 6}, {"Haiti", 6}};
    for (const NATION& nation : t.nations.counted())
        if (const auto it = zones.find(text_of(nation.name, sizeof nation.name)); it != zones.end()) {
            EXPECT_EQ(nation.zone, it->second) << it->first;
        }
    const COMP* concacaf = get_comp_object(CONCACAF_CHAMPIONS_CUP);
    ASSERT_NE(concacaf, nullptr);
    std::map<int, int> by_zone;
    for (const CUP_ENTRANT& e : concacaf->cup_entrants()) {
        const CLUB* club = t.clubs.get(e.team);
        const NATION* nation = club ? t.nations.get(club->nation) : nullptr;
        ASSERT_NE(nation, nullptr);
        if (!is_named(nation->id, MEXICO) && !is_named(nation->id, UNITED_STATES)) ++by_zone[nation->zone];
    }
    EXPECT_EQ(by_zone, (std::map<int, int>{{6, 1}, {7, 3}}));
    EXPECT_EQ(error_count(), 0u);
}

// Every nation with a national side and a continent: the players of its first nationality at clubs (whom the
// squad selection may pick), and the senior and under-21 pools the national squads keep of them in a game of
// every nation; a senior pool short of an eleven fails. The nations of the past and the Basque side lie on no
// continent, so they have no pool to check.
TEST_F(EVERY_NATION_GAME, every_nation_has_a_senior_squad_pool_of_its_players_at_clubs)
{
    ASSERT_NE(national_teams, nullptr);
    DATABASE_TABLES& t = database_tables();
    std::vector<int> at_clubs(static_cast<std::size_t>(t.nations.count), 0);
    for (const STAFF& p : t.staff.counted()) {
        const CLUB* club = t.clubs.get(p.club);
        if (p.nation >= 0 && p.nation < t.nations.count && t.players.get(p.player) && club && !is_national_team(club))
            ++at_clubs[static_cast<std::size_t>(p.nation)];
    }
    std::vector<std::string> short_pools;
    int nations = 0;
    for (const NATION& nation : t.nations.counted()) {
        if (!get_national_team(&nation) || nation.continent < 0) continue;
        const NATIONAL_TEAM_ENTRY* e = national_teams->get_entry(nation.id);
        ASSERT_NE(e, nullptr);
        ++nations;
        const std::string name = text_of(nation.name, sizeof nation.name);
        int senior = 0, youth = 0;
        for (int g = 0; g < 4; ++g) senior += e->senior_groups[g].count, youth += e->youth_groups[g].count;
        const bool short_pool = senior < 11;
        // The senior squad the new game picked from the pool: its size and mean age.
        const CLUB* side = get_national_team(&nation);
        int members = 0, ages = 0;
        for (const RECORD_LINK link : squad_links(*side))
            if (const STAFF* p = t.staff.get(link); p && p->national_side == side->id && (p->flag_bits & squad_bit_senior))
                ++members, ages += p->age;
        std::printf("%-24s players at clubs %5d, senior pool %3d, under-21 pool %3d, squad %2d (mean age %4.1f)%s\n", name.c_str(),
                    at_clubs[static_cast<std::size_t>(nation.id)], senior, youth, members, members ? double(ages) / members : 0.0,
                    short_pool ? "  SHORT" : "");
        if (short_pool) short_pools.push_back(name);
    }
    EXPECT_GT(nations, 150);
    // The nations of the past and the Basque side lie on no continent.
    for (const NATION& nation : t.nations.counted())
        for (const char* past : {"Commonwealth of Soviet States", "Czechoslovakia", "East Germany", "Soviet Union",
                                 "West Germany", "Zaire", "Pays Basque"})
            if (text_of(nation.name, sizeof nation.name) == past) {
                EXPECT_LT(+nation.continent, 0) << past;
            }
    EXPECT_TRUE(short_pools.empty()) << short_pools.size() << " nations short of an eleven, the first: "
                                     << (short_pools.empty() ? "" : short_pools.front());
}

// National cups whose lists are still drawn in part from the nation's other clubs (the walk is topped up),
// each with its reason; none today. A line of another cup fails the test.
constexpr const char* known_short_cups[] = {""};

TEST_F(EVERY_NATION_GAME, every_national_cup_draws_its_whole_list_from_the_clubs_its_rules_name)
{
    std::vector<std::string> failed;
    int cups = 0;
    for (int entry = 0; entry < key_nation_total; ++entry)
        for (const CREATOR_PLACE& place : creator_places(entry)) {
            if (!find_comp_class(place.stem) || place.record < 0) continue;
            auto* cup = dynamic_cast<NATIONAL_CUP*>(get_comp_object(place.record));
            if (!cup) continue;
            // The continental cups take the clubs their seeding entered, whom the season's results then move
            // on or out: a second draw in the season cannot find them again.
            if (cup->scope != comp_scope_domestic) continue;
            ++cups;
            // A second draw of this season's list: the walk alone must fill it (1), with nothing noted.
            clear_debug_text();
            const int whole = cup->set_teams();
            int found = 0;
            for (const CUP_ENTRANT& e : cup->cup_entrants()) found += e.team >= 0;
            const std::string noted = get_debug_text();
            // A cup that draws more clubs than its first stage holds notes its own short list.
            const bool short_list = whole != 1 || noted.find("entrants found") != std::string::npos;
            const bool known = std::any_of(std::begin(known_short_cups), std::end(known_short_cups),
                                           [&](const char* stem) { return std::strcmp(stem, place.stem) == 0; });
            std::printf("%-16s %3d of %3d%s %s", place.stem, found, static_cast<int>(cup->entrant_total),
                        !short_list ? "" : known ? "  (known shortage)" : "  SHORT", noted.c_str());
            if (noted.empty() || noted.back() != '\n') std::printf("\n");
            if (short_list && !known) failed.push_back(std::string(place.stem) + ": " + noted);
        }
    EXPECT_GT(cups, 30);
    EXPECT_TRUE(failed.empty()) << failed.size() << " short lists, the first: " << (failed.empty() ? "" : failed.front());
}

}  // namespace
