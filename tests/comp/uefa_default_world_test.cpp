// The yearly continental entry on the default world, as a new game of 2001 makes it: the first season's
// qualifiers from euro.cfg, every competition within its capacities, and the qualifiers news.
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "base/comp_text.h"
#include "code/comp/conmebol_seeding.h"
#include "code/comp/uefa_seeding.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/people_records.h"
#include "code/database/records/table_kinds.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "tests/comp/default_world_fixture.h"
#include "tools/worldgen/world_output.h"

namespace {

// Adds to the default world what the yearly entry needs: a euro.cfg in a temporary folder that
// ZEV_DATA points to, a date in 2001, the first season, and runtime records for the clubs.
class CONTINENTAL_ENTRY : public league_test::DEFAULT_WORLD_FIXTURE {
protected:
    void SetUp() override
    {
        // The base class has to build the world first, because the runtime records below are sized
        // from its club table.
        DEFAULT_WORLD_FIXTURE::SetUp();
        std::string error;
        // A fatal failure here makes gtest skip the test body, so no test runs without the file;
        // TearDown still runs.
        ASSERT_TRUE(world::write_euro_config(TACTIVO_DATA_DIR, data.path().string(), error)) << error;
        ::setenv("ZEV_DATA", data.path().c_str(), 1);
        game_state().today = DATE::DATE_from_dmy(1, 0, 2001);
        game_state().club_runtime.assign(static_cast<std::size_t>(database_tables().clubs.count), CLUB_RUNTIME{});
    }
    void TearDown() override
    {
        ::unsetenv("ZEV_DATA");
        DEFAULT_WORLD_FIXTURE::TearDown();
    }
    // Returns the id of the first club with exactly this name, or -1. The comparison stops at the
    // size of the name field, so a name that fills it without a terminator is not read past its
    // end.
    static std::int32_t club_named(const char* name)
    {
        for (const CLUB& club : database_tables().clubs.counted())
            if (std::strncmp(club.name, name, sizeof club.name) == 0) return club.id;
        return -1;
    }
    test_support::TEMP_FOLDER data;
};

TEST_F(CONTINENTAL_ENTRY, the_first_season_fills_each_competition_within_its_capacity)
{
    // Makes England the one played nation by giving it the only non-zero flags.
    for (NATION& nation : database_tables().nations.counted()) nation.selection_flags = nation.id == ENGLAND ? 2 : 0;
    UEFA_SEEDING seeding;
    EXPECT_LE(seeding.entry_count, 60);
    seeding.update(0);
    std::map<std::int32_t, std::map<int, int>> levels;
    for (const CLUB& club : database_tables().clubs.counted()) {
        const std::int32_t comp = club.continental_comp_id;
        // A competition id of -1 marks a club that is not entered anywhere.
        if (comp != -1) ++levels[comp][club.continental_place];
    }
    // Indexed by entry level, so element 0 is only padding. Levels 1 to 4 add up to 71 clubs.
    const int capacity[5] = {0, 16, 18, 19, 18};
    int league = 0;
    for (const auto& [level, count] : levels[EUROPEAN_CHAMPIONS_CUP]) {
        ASSERT_TRUE(level >= 1 && level <= 4) << level;
        EXPECT_LE(count, capacity[level]) << level;
        league += count;
    }
    // The lower bounds in this test matter as much as the capacities: with no club entered the
    // loops would have nothing to check and the upper limits would hold.
    EXPECT_GT(league, 40);
    int uefa = 0, pairs = 0;
    for (const auto& [level, count] : levels[UEFA_CUP]) {
        uefa += count;
        // Levels from 10 up mark two clubs that share one place, so half of them are taken off
        // again. With 119 clubs, four of them in two pairs, 119 - 2 gives 117 places.
        if (level >= 10) pairs += count / 2;
    }
    EXPECT_LE(uefa - pairs, 118);
    EXPECT_GT(uefa, 40);
    int intertoto = 0;
    for (const auto& [level, count] : levels[INTER_TOTO_CUP]) intertoto += count;
    EXPECT_LE(intertoto, 61);
    EXPECT_GT(intertoto, 30);

    // The named clubs head their nations: the holder Bayern at level 1, then England's three by the file.
    const auto place = [](std::int32_t id) {
        const CLUB* club = database_tables().clubs.get(id);
        // The -2 for a missing club keeps it apart from the -1 of a club that exists but is not
        // entered.
        return club ? std::pair<std::int32_t, int>{+club->continental_comp_id, +club->continental_place} : std::pair<std::int32_t, int>{-2, -2};
    };
    // The name holds the single byte FC for the u umlaut. The escape ends by itself because the n
    // after it is not a hexadecimal digit.
    EXPECT_EQ(place(club_named("FC Bayern M\xFCnchen")), (std::pair<std::int32_t, int>{EUROPEAN_CHAMPIONS_CUP, 1}));
    for (const char* name : {"Manchester United", "Arsenal", "Liverpool", "Real Madrid C.F.", "AS Roma", "Glasgow Celtic"})
        EXPECT_EQ(place(club_named(name)).first, EUROPEAN_CHAMPIONS_CUP) << name;
    // England's cup runners-up and league clubs below them follow in the UEFA Cup.
    EXPECT_EQ(place(club_named("Leeds United")).first, UEFA_CUP);
}

TEST_F(CONTINENTAL_ENTRY, the_qualifiers_news_lists_each_competitions_clubs)
{
    // The item is filled by hand, so the text is tested without a seeding run. Fields 0, 10 and 20
    // start the runs of the three competitions, each ended by -1; field 30 is the year and 31 the
    // nation. The -1 in field 20 is an empty run.
    NEWS_ITEM item(47, 0);
    item.set_field(30, 2001);
    item.set_field(31, ENGLAND);
    item.set_field(0, club_named("Manchester United"));
    item.set_field(1, club_named("Arsenal"));
    item.set_field(2, -1);
    item.set_field(10, club_named("Leeds United"));
    item.set_field(11, -1);
    item.set_field(20, -1);
    COMP_TEXT title, body;
    ASSERT_EQ(UEFA_SEEDING::write_qualifiers_news_text(item, 0, title), 1);
    EXPECT_STREQ(title.text(), "2001/02 European qualifiers decided");
    ASSERT_EQ(UEFA_SEEDING::write_qualifiers_news_text(item, 1, body), 1);
    const std::string text = body.text();
    EXPECT_NE(text.find("The following teams have qualified for European competitions next season."), std::string::npos);
    // The body uses short club names, separated by commas, with a full stop and a line break after
    // the last.
    EXPECT_NE(text.find("Man Utd, Arsenal.\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Leeds.\n"), std::string::npos) << text;
}

TEST_F(CONTINENTAL_ENTRY, the_qualifiers_news_reaches_the_human_managers_of_each_played_nation)
{
    DATABASE_TABLES& t = database_tables();
    for (NATION& nation : t.nations.counted()) nation.selection_flags = nation.id == ENGLAND || nation.id == SPAIN ? 2 : 0;
    // Four human managers: two in England, one in Spain, one in Germany (not played).
    const char* clubs[] = {"Manchester United", "Ipswich Town", "Real Madrid C.F.", "FC Bayern M\xFCnchen"};
    std::vector<const STAFF*> humans;
    for (int slot = 0; slot < 4; ++slot) {
        // The human managers occupy the last human_slot_total records of the staff table, so slot
        // 0 is the first of that block.
        STAFF& person = t.staff[t.staff.count - human_slot_total + slot];
        person.kind = 1;
        person.club = club_named(clubs[slot]);
        ASSERT_NE(+person.club, -1) << clubs[slot];
        humans.push_back(&person);
    }
    UEFA_SEEDING seeding;
    seeding.update(0);
    const auto qualifiers = [](const STAFF* person) {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : get_news()->get_items(person, 0))
            if (item.type_id == 47) found.push_back(item);
        return found;
    };
    // Each field run lists exactly the nation's clubs of that competition, by entry level, then ends.
    const auto check = [&](const NEWS_ITEM& item, std::int32_t nation) {
        EXPECT_EQ(item.get_field(30), 2001);
        EXPECT_EQ(item.get_field(31), nation);
        const std::int32_t comps[3] = {EUROPEAN_CHAMPIONS_CUP, UEFA_CUP, INTER_TOTO_CUP};
        for (int k = 0; k < 3; ++k) {
            std::set<std::int32_t> listed;
            int last_level = 0, f = 10 * k;
            // A run ends at the first -1 or after ten fields, so a full run needs no end mark. For
            // the UEFA Cup, k = 1, the fields are 10 to 19.
            for (; f < 10 * k + 10 && item.get_field(f) != -1; ++f) {
                const CLUB* club = database_tables().clubs.get(item.get_field(f));
                ASSERT_NE(club, nullptr);
                EXPECT_EQ(+club->continental_comp_id, comps[k]);
                // Levels may repeat but not fall; a pair at level 23 therefore comes after the
                // clubs at level 2.
                EXPECT_GE(+club->continental_place, last_level);
                last_level = club->continental_place;
                listed.insert(+club->id);
            }
            std::set<std::int32_t> expected;
            // National sides are records in the club table too and have to be left out of the
            // expected clubs.
            for (const CLUB& club : database_tables().clubs.counted())
                if (club.nation == nation && club.continental_comp_id == comps[k] && !is_national_team(&club)) expected.insert(+club.id);
            EXPECT_EQ(listed, expected) << k;
            if (k == 0) { EXPECT_FALSE(expected.empty()); }
        }
    };
    // Both English managers get the item with the whole nation's clubs, whichever club they
    // manage.
    for (int slot = 0; slot < 2; ++slot) {
        const auto items = qualifiers(humans[static_cast<std::size_t>(slot)]);
        ASSERT_EQ(items.size(), 1u) << slot;
        check(items[0], ENGLAND);
        EXPECT_NE(items[0].get_field(0), -1);
    }
    const auto spanish = qualifiers(humans[2]);
    ASSERT_EQ(spanish.size(), 1u);
    check(spanish[0], SPAIN);
    // Bayern is entered as the holder, but Germany is not played, so its manager gets no item.
    EXPECT_TRUE(qualifiers(humans[3]).empty());
}

TEST_F(CONTINENTAL_ENTRY, the_libertadores_takes_at_most_32_clubs)
{
    CONMEBOL_SEEDING seeding;
    seeding.update(0);
    int entered = 0;
    for (const CLUB& club : database_tables().clubs.counted()) entered += club.continental_comp_id == SOUTH_AMERICAN_COPA_LIBERTADORES;
    EXPECT_LE(entered, 32);
    // The lower bound keeps the test from passing on a run that enters hardly anyone.
    EXPECT_GT(entered, 20);
    EXPECT_EQ(+database_tables().clubs[club_named("Boca Juniors")].continental_comp_id, SOUTH_AMERICAN_COPA_LIBERTADORES);
}

}  // namespace
