// The people of the default world as a reader of the time would know them: names that sound like their
// nation and are drawn as often as they were given, squads of the right ages, foreigners from the nations
// that supplied each league, and nobody born to a nation of the past.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/date.h"
#include "code/database/records/database_tables.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_sources.h"
#include "tools/worldgen/world_text.h"

namespace {

constexpr int season_year = 2001;

struct BUILT_WORLD {
    world::WORLD_SOURCES sources;
    DATABASE_TABLES tables;
};

// The sources and a world built from them, once for the whole suite.
const BUILT_WORLD& built()
{
    static const std::unique_ptr<BUILT_WORLD> world = [] {
        auto w = std::make_unique<BUILT_WORLD>();
        std::vector<std::string> errors;
        EXPECT_TRUE(world::load_world_sources(TACTIVO_DATA_DIR, w->sources, errors));
        EXPECT_TRUE(world::build_world_tables(w->sources, 77, w->tables, errors));
        for (const std::string& e : errors) ADD_FAILURE() << e;
        return w;
    }();
    return *world;
}

// The names of a list in the game's bytes (as the literals of this file), most often drawn first.
std::vector<std::string> most_common(const std::vector<world::PERSON_NAME_SOURCE>& names, std::size_t count)
{
    std::vector<world::PERSON_NAME_SOURCE> sorted = names;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.weight > b.weight; });
    std::vector<std::string> out;
    for (std::size_t i = 0; i < sorted.size() && i < count; ++i) {
        std::string bytes;
        EXPECT_TRUE(world::utf8_to_cp1252(sorted[i].text, bytes)) << sorted[i].text;
        out.push_back(bytes);
    }
    return out;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

struct NAME_CASE {
    const char* list;
    std::vector<const char*> first;   // each among the list's 20 most common first names
    std::vector<const char*> second;  // each among its 20 most common second names
};

// What a native would expect to meet most often in a squad of the time.
const std::vector<NAME_CASE>& name_cases()
{
    static const std::vector<NAME_CASE> cases = {
        {"english", {"David", "Paul", "Mark", "Andrew", "Michael", "Gary"}, {"Smith", "Jones", "Williams", "Taylor", "Brown"}},
        {"scottish", {"John", "David", "James", "Paul"}, {"Smith", "Brown", "Wilson", "Campbell", "Stewart", "MacDonald"}},
        {"irish", {"John", "Michael", "Patrick", "Sean", "Declan"}, {"Murphy", "Kelly", "O'Sullivan", "Walsh", "O'Brien"}},
        {"welsh", {"David", "Gareth", "Mark", "Rhys"}, {"Jones", "Williams", "Davies", "Evans", "Thomas"}},
        {"german", {"Thomas", "Michael", "Andreas", "Stefan", "J\xFCrgen"}, {"M\xFCller", "Schmidt", "Schneider", "Fischer", "Weber"}},
        {"french", {"St\xE9phane", "Christophe", "Laurent", "Fr\xE9" "d\xE9ric", "S\xE9" "bastien"}, {"Martin", "Bernard", "Dubois", "Petit", "Durand"}},
        {"italian", {"Marco", "Andrea", "Alessandro", "Luca", "Massimo"}, {"Rossi", "Russo", "Ferrari", "Esposito", "Bianchi"}},
        {"spanish", {"Jos\xE9", "Antonio", "Juan", "Manuel", "Francisco"}, {"Garc\xED" "a", "Fern\xE1ndez", "Gonz\xE1lez", "Rodr\xEDguez", "L\xF3pez"}},
        {"latin", {"Juan", "Carlos", "Diego", "Gustavo", "Marcelo"}, {"Gonz\xE1lez", "Rodr\xEDguez", "G\xF3mez", "Fern\xE1ndez", "Sosa"}},
        {"portuguese", {"Jo\xE3o", "Jos\xE9", "Paulo", "Rui", "Nuno"}, {"Silva", "Santos", "Ferreira", "Pereira", "Oliveira"}},
        {"brazilian", {"Jos\xE9", "Jo\xE3o", "Carlos", "Paulo", "Marcos"}, {"Silva", "Santos", "Oliveira", "Souza", "Lima"}},
        {"dutch", {"Peter", "Marco", "Jeroen", "Patrick", "Dennis"}, {"de Jong", "Jansen", "de Vries", "van den Berg", "Bakker"}},
        {"danish", {"Jens", "Peter", "Lars", "Henrik", "S\xF8ren"}, {"Jensen", "Nielsen", "Hansen", "Pedersen", "Andersen"}},
        {"swedish", {"Anders", "Johan", "Mikael", "Magnus", "Fredrik"}, {"Johansson", "Andersson", "Karlsson", "Nilsson", "Eriksson"}},
        {"norwegian", {"Jan", "Per", "Bj\xF8rn", "Ole", "Lars"}, {"Hansen", "Johansen", "Olsen", "Larsen", "Andersen"}},
        {"finnish", {"Mika", "Timo", "Jari", "Juha", "Kari"}, {"Korhonen", "Virtanen", "M\xE4kinen", "Nieminen", "M\xE4kel\xE4"}},
        {"polish", {"Piotr", "Tomasz", "Krzysztof", "Marcin", "Andrzej"}, {"Nowak", "Kowalski", "Wisniewski", "W\xF3jcik", "Kowalczyk"}},
        {"russian", {"Sergei", "Aleksandr", "Andrei", "Dmitri", "Igor"}, {"Ivanov", "Smirnov", "Kuznetsov", "Popov", "Petrov"}},
        {"ukrainian", {"Oleksandr", "Serhiy", "Andriy", "Volodymyr", "Viktor"}, {"Melnyk", "Shevchenko", "Kovalenko", "Bondarenko", "Boyko"}},
        {"turkish", {"Mehmet", "Mustafa", "Ahmet", "Ali", "Murat"}, {"Yilmaz", "Kaya", "Demir", "Sahin", "\xC7" "elik"}},
        {"croatian", {"Ivan", "Marko", "Josip", "Mario", "Tomislav"}, {"Horvat", "Kovacevic", "Babic", "Maric", "Juric"}},
        {"serbian", {"Dragan", "Zoran", "Milan", "Nenad", "Goran"}, {"Jovanovic", "Petrovic", "Nikolic", "Markovic", "Djordjevic"}},
        {"greek", {"Giorgos", "Dimitris", "Konstantinos", "Nikos", "Giannis"}, {"Papadopoulos", "Papadakis", "Georgiou", "Oikonomou", "Papageorgiou"}},
        {"czech", {"Jan", "Petr", "Pavel", "Martin", "Tom\xE1\x9A"}, {"Nov\xE1k", "Svoboda", "Novotn\xFD", "Dvor\xE1k", "Proch\xE1zka"}},
        {"romanian", {"Ion", "Gheorghe", "Adrian", "Florin", "Marius"}, {"Popescu", "Ionescu", "Popa", "Pop", "Radu"}},
        {"hungarian", {"Zolt\xE1n", "L\xE1szl\xF3", "Istv\xE1n", "Attila", "G\xE1" "bor"}, {"Nagy", "Kov\xE1" "cs", "T\xF3th", "Szab\xF3", "Horv\xE1th"}},
        {"albanian", {"Arben", "Altin", "Ardian", "Besnik"}, {"Hoxha", "Shehu", "Gjoka", "Leka"}},
        {"icelandic", {"J\xF3n", "Sigur\xF0ur", "Gu\xF0mundur", "Gunnar"}, {"J\xF3nsson", "Sigur\xF0sson", "Gu\xF0mundsson", "Gunnarsson"}},
        {"nigerian", {"Emmanuel", "Samuel", "John", "Sunday"}, {"Okafor", "Okonkwo", "Eze", "Adeyemi"}},
        {"ghanaian", {"Kwame", "Kofi", "Kwabena", "Yaw"}, {"Mensah", "Owusu", "Boateng", "Asante"}},
        {"west_african", {"Mamadou", "Moussa", "Ibrahima", "Abdoulaye"}, {"Diallo", "Traor\xE9", "Diop", "Ndiaye"}},
        {"south_african", {"Sipho", "Thabo", "Themba"}, {"Dlamini", "Nkosi", "Ndlovu", "Khumalo"}},
        {"japanese", {"Hiroshi", "Takashi", "Makoto", "Kenji", "Daisuke"}, {"Sato", "Suzuki", "Takahashi", "Tanaka", "Watanabe"}},
        {"korean", {}, {"Kim", "Lee", "Park", "Choi", "Jung"}},
    };
    return cases;
}

TEST(WORLD_NAMES, the_most_common_names_of_each_list_are_those_a_native_would_expect)
{
    const auto& lists = built().sources.name_lists;
    std::ostringstream table;
    for (const NAME_CASE& c : name_cases()) {
        const auto found = lists.find(c.list);
        ASSERT_NE(found, lists.end()) << c.list;
        const std::vector<std::string> first = most_common(found->second.first_names, 20);
        const std::vector<std::string> second = most_common(found->second.second_names, 20);
        // The twenty shown are names of a known frequency, not the rare names of weight 1 in list order.
        for (const auto* names : {&found->second.first_names, &found->second.second_names}) {
            if (names == &found->second.first_names && c.first.empty()) continue;
            const auto ranked = std::count_if(names->begin(), names->end(), [](const auto& n) { return n.weight > 1; });
            EXPECT_GE(ranked, 20) << c.list;
        }
        for (const char* name : c.first)
            EXPECT_NE(std::find(first.begin(), first.end(), name), first.end()) << c.list << ": " << name;
        for (const char* name : c.second)
            EXPECT_NE(std::find(second.begin(), second.end(), name), second.end()) << c.list << ": " << name;
        table << c.list << "\n  first:  " << joined(first) << "\n  second: " << joined(second) << "\n";
    }
    std::cout << table.str();
}

TEST(WORLD_NAMES, a_common_name_is_drawn_far_more_often_than_a_rare_one)
{
    for (const NAME_CASE& c : name_cases()) {
        const world::NAME_LIST_SOURCE& list = built().sources.name_lists.at(c.list);
        for (const auto* names : {&list.first_names, &list.second_names}) {
            if (names == &list.first_names && c.first.empty()) continue;  // Korean given names are not ranked
            int highest = 0, lowest = 127;
            for (const auto& n : *names) {
                highest = std::max(highest, n.weight);
                lowest = std::min(lowest, n.weight);
            }
            EXPECT_GE(highest, 10 * lowest) << c.list;
        }
    }
}

TEST(WORLD_NAMES, no_fragments_and_no_second_name_spread_over_many_lists)
{
    // Lists of one language family or region count once: a name shared by Spain and Argentina is one family's.
    const std::map<std::string, std::string> family = {
        {"spanish", "iberian"}, {"latin", "iberian"},      {"portuguese", "iberian"}, {"brazilian", "iberian"},
        {"danish", "nordic"},   {"norwegian", "nordic"},   {"swedish", "nordic"},     {"czech", "czechoslovak"},
        {"slovak", "czechoslovak"}, {"croatian", "yugoslav"}, {"serbian", "yugoslav"}, {"macedonian", "yugoslav"},
        {"russian", "east_slavic"}, {"ukrainian", "east_slavic"}, {"indian", "south_asian"}, {"nepali", "south_asian"},
        {"english", "british"}, {"scottish", "british"}, {"irish", "british"}, {"welsh", "british"}};
    // Short names that are whole names; the lists written in syllables keep theirs.
    const std::set<std::string> short_names = {"Bo", "Oz", "Ba"};
    const std::set<std::string> syllable_lists = {"chinese", "korean", "vietnamese"};
    // Names that really are common across Central Europe and beyond.
    const std::set<std::string> widespread = {"Klein", "David"};

    std::map<std::string, std::set<std::string>> families_of;
    for (const auto& [stem, list] : built().sources.name_lists) {
        for (const auto* names : {&list.first_names, &list.second_names})
            for (const auto& n : *names)
                if (n.text.size() < 3 && !syllable_lists.count(stem)) {
                    EXPECT_TRUE(short_names.count(n.text)) << stem << ": '" << n.text << "'";
                }
        for (const auto& n : list.second_names)
            families_of[n.text].insert(family.count(stem) ? family.at(stem) : stem);
    }
    for (const auto& [name, families] : families_of) {
        if (!widespread.count(name)) {
            EXPECT_LE(families.size(), 4u) << name;
        }
    }
}

TEST(WORLD_PEOPLE, squads_are_aged_as_real_squads)
{
    const DATABASE_TABLES& t = built().tables;
    int players = 0, veterans = 0;
    long long total_age = 0;
    // Ages on the first day of the season, counted as the game counts them: a year less while the day of the
    // year of a person's birth is still to come. Before the mend a random extra year and birth date made
    // players of 15 and 41.
    const DATE first_day = DATE::DATE_from_dmy(1, 6, season_year);
    for (const STAFF& person : t.staff.counted()) {
        if (person.player == no_link || person.club == no_link) continue;
        const DATE born = person.date_of_birth;
        // Before the game's player initialisation the age field holds the year of birth.
        EXPECT_EQ(person.age, born.year);
        const int age = first_day.year - born.year - (born.day > first_day.day ? 1 : 0);
        EXPECT_GE(age, 16);
        EXPECT_LE(age, 40);
        ++players;
        total_age += age;
        veterans += age >= 35;
    }
    ASSERT_GT(players, 0);
    const double mean = static_cast<double>(total_age) / players;
    // The whole professional staff: the first-team group about 26, its reserves and young professionals
    // under 21, so about 24-25 together.
    EXPECT_GE(mean, 23.5);
    EXPECT_LE(mean, 27.0);
    EXPECT_GE(veterans * 100, players) << veterans << " of " << players;
    std::cout << "mean age " << mean << ", aged 35 or more " << veterans << " of " << players << "\n";
}

// Fame abroad as the time knew it (reputations on the database's 1-200 scale): each of the world's biggest
// clubs has a star known everywhere (155 or more: his ability is drawn, so the best of a big club falls a few
// points either side of 160), and nobody at a small club is known much beyond his own league.
TEST(WORLD_PEOPLE, the_big_clubs_have_world_stars_and_small_clubs_players_known_at_home)
{
    const DATABASE_TABLES& t = built().tables;
    int big_clubs = 0;
    for (const CLUB& club : t.clubs.counted()) {
        const bool big = club.reputation >= 9000, small = club.reputation < 3500;
        if (!big && !small) continue;
        int best_world = 0, players = 0;
        for (const STAFF& person : t.staff.counted()) {
            if (person.player == no_link || person.club != club.id) continue;
            ++players;
            const PLAYER& player = t.players[person.player];
            best_world = std::max<int>(best_world, player.world_reputation);
            if (small) {
                EXPECT_LE(+player.world_reputation, 60) << club.name << " " << person.id;
                EXPECT_LE(+player.world_reputation, +player.current_reputation) << club.name << " " << person.id;
            }
        }
        if (big && players > 0) {  // a national side holds no contracts
            ++big_clubs;
            EXPECT_GE(best_world, 155) << club.name;
        }
    }
    EXPECT_GE(big_clubs, 5);
}

TEST(WORLD_PEOPLE, top_divisions_hold_the_foreigners_of_the_time)
{
    const BUILT_WORLD& w = built();
    const DATABASE_TABLES& t = w.tables;
    std::ostringstream table;
    for (const world::FOREIGN_SHARE_SOURCE& share : w.sources.foreign_shares) {
        std::int32_t nation = no_link, top = no_link;
        for (const NATION& n : t.nations.counted())
            if (share.nation == n.name) nation = n.id;
        for (std::size_t i = 0; i < w.sources.competitions.size() && top == no_link; ++i) {
            const world::COMPETITION_SOURCE& c = w.sources.competitions[i];
            if (c.nation == share.nation && c.level == 1 && !c.for_nations)
                for (const CLUB_COMP& comp : t.comps.counted())
                    if (c.name == comp.name) top = comp.id;
        }
        ASSERT_NE(nation, no_link) << share.nation;
        if (top == no_link) continue;  // a nation without its leagues in the world yet
        int players = 0, foreigners = 0;
        for (const STAFF& person : t.staff.counted()) {
            const CLUB* club = t.clubs.get(person.club);
            if (person.player == no_link || !club || club->division != top || club->nation != nation) continue;
            ++players;
            foreigners += person.nation != nation;
        }
        ASSERT_GT(players, 0) << share.nation;
        const double percent = 100.0 * foreigners / players;
        EXPECT_GE(percent, share.low) << share.nation;
        EXPECT_LE(percent, share.high) << share.nation;
        table << share.nation << ": " << foreigners << " of " << players << " (" << static_cast<int>(percent + 0.5)
              << " %, real " << share.low << "-" << share.high << " %)\n";
    }
    std::cout << table.str();
}

TEST(WORLD_PEOPLE, foreigners_come_from_the_nations_that_supplied_the_league)
{
    // England's clubs sign from the British Isles, France and Scandinavia, Portugal's from Brazil and Africa.
    const BUILT_WORLD& w = built();
    const DATABASE_TABLES& t = w.tables;
    std::map<std::string, std::int32_t> ids;
    for (const NATION& n : t.nations.counted()) ids[n.name] = n.id;
    for (const char* league : {"England", "Portugal"}) {
        std::set<std::string> suppliers;
        for (const world::FOREIGN_SOURCE& f : w.sources.foreign_players)
            if (f.nation == league) suppliers.insert(f.source);
        int foreigners = 0, from_suppliers = 0;
        for (const STAFF& person : t.staff.counted()) {
            const CLUB* club = t.clubs.get(person.club);
            if (person.player == no_link || !club || club->nation != ids[league] || person.nation == ids[league]) continue;
            ++foreigners;
            from_suppliers += suppliers.count(t.nations[person.nation].name) > 0;
        }
        ASSERT_GT(foreigners, 0) << league;
        EXPECT_GE(from_suppliers * 10, foreigners * 9) << league;
    }
}

TEST(WORLD_PEOPLE, brazilian_players_are_often_known_by_a_single_football_name)
{
    const DATABASE_TABLES& t = built().tables;
    int brazilians = 0, single_names = 0;
    for (const STAFF& person : t.staff.counted()) {
        const bool brazilian = std::string(t.nations[person.nation].name) == "Brazil";
        if (!brazilian || person.player == no_link) {
            EXPECT_EQ(+person.common_name, 0) << person.id;  // everybody else goes by his full name
            continue;
        }
        ++brazilians;
        if (person.common_name != 0) {
            ++single_names;
            ASSERT_NE(t.common_names.get(person.common_name), nullptr);
            EXPECT_EQ(+t.common_names[person.common_name].nation_id, +person.nation);
        }
    }
    ASSERT_GT(brazilians, 0);
    EXPECT_GE(single_names * 100, brazilians * 30);
    EXPECT_LE(single_names * 100, brazilians * 50);
}

TEST(WORLD_PEOPLE, nobody_is_born_to_a_nation_of_the_past)
{
    const DATABASE_TABLES& t = built().tables;
    for (const STAFF& person : t.staff.counted())
        EXPECT_FALSE(world::is_former_nation(t.nations[person.nation].name)) << person.id;
    for (const OFFICIAL& official : t.officials.counted())
        EXPECT_FALSE(world::is_former_nation(t.nations[official.nation].name)) << official.id;
    EXPECT_EQ(world::present_nation_of("Zaire"), "Democratic Republic of Congo");
    EXPECT_EQ(world::present_nation_of("West Germany"), "Germany");
    EXPECT_EQ(world::present_nation_of("Spain"), "Spain");
}

}  // namespace
