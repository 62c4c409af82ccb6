/*
 * Pins down how a search's filter record is laid out, changed through its option and setter calls,
 * and applied to one person at a time. The fixture builds a scouting world with a human manager on
 * screen; tests then change a SEARCH_FILTERS record or leave it at its defaults, and read back its
 * fields or hand matches() an entry for a person. select_option and the setters answer 1 for a
 * change and 0 for none. The recording reports count errors as well, which tells a quiet refusal
 * from a reported one.
 */
#include <gtest/gtest.h>

#include "code/scouting/player_search.h"
#include "code/scouting/search_filters.h"
#include "code/database/attributes.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "tests/scouting/scouting_world.h"
#include "tests/support/recording_reports.h"

using namespace scouting_test;
using namespace search_option;

namespace {

class SearchFilters : public ::testing::Test {
protected:
    void SetUp() override
    {
        make_scouting_world();
        screen.at_screen = &human();
        install_service<HUMAN_MANAGER_SERVICES>(&screen);
    }
    void TearDown() override { install_service<HUMAN_MANAGER_SERVICES>(nullptr); }

    // Only the name record is filled in and the rest stays value-initialised, so matches() has to
    // reach age, club, value and job through the person the name record stands for.
    static SEARCH_RESULT entry_of(std::int32_t id)
    {
        SEARCH_RESULT entry{};
        create_staff_name_record(staff(id), entry.name);
        return entry;
    }

    SCREEN_MANAGER screen;
    test_support::RECORDING_REPORTS reports;
};

TEST_F(SearchFilters, DefaultsAreTheRecordsBytes)
{
    const SEARCH_FILTERS filters;
    // Reading through a byte pointer checks position as well as value: moving or resizing a field
    // fails here even if its default is unchanged.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&filters);
    // The option word, low half first, then the two memories.
    const std::uint8_t head[] = {0x81, 0x00, 0x14, 0x14, 0x84, 0xA8, 0xAA, 0x44, 0x10, 0, 0, 0, 0, 0, 0, 0,
                                 0x00, 0x00, 0x80, 0x00, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 255, 1, 0xFF, 0xFF,
                                 0xFF, 0xFF, 255, 0, 5, 1};
    for (std::size_t i = 0; i < sizeof head; ++i) EXPECT_EQ(bytes[i], head[i]) << "byte " << i;
    EXPECT_EQ(bytes[68], 20);
    EXPECT_EQ(bytes[99], 0);
    EXPECT_EQ(bytes[101], 1);
    EXPECT_EQ(bytes[113], 20);
    EXPECT_EQ(bytes[127], 0);
}

TEST_F(SearchFilters, DefaultPassesAllWithoutAManager)
{
    screen.at_screen = nullptr;
    const SEARCH_FILTERS filters;
    const SEARCH_RESULT entry = entry_of(first_player);
    EXPECT_EQ(filters.matches(&entry), 1);
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(filters.matches(nullptr), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(SearchFilters, SelectingOptions)
{
    struct CASE {
        const char* what;
        std::uint64_t first;         // selected first (0: none)
        std::uint64_t option;        // then this one
        int changed;                 // its answer
        std::uint64_t set_after;     // an option set afterwards
        std::int32_t nation_after;   // nationality_nation afterwards
    };
    const CASE cases[] = {
        {"chosen nation fills the club's nation", 0, nation_nationality, 1, nation_nationality, 0},
        {"0x40 on a fresh record brings the chosen nation", 0, restore_nationality, 1, nation_nationality, 0},
        {"0x40 after EU brings EU back", eu_nationality, restore_nationality, 1, eu_nationality, -1},
        {"an option already set answers 0", 0, any_nationality, 0, any_nationality, -1},
        {"the clearing command without a contract option", 0, clear_contract, 0, any_nationality, -1},
        {"a value that is no option", 0, 0x3, 0, any_nationality, -1},
    };
    for (const CASE& c : cases) {
        SEARCH_FILTERS filters;
        // Selecting an option and then any_nationality leaves the first one remembered but not in
        // force, which is the state 0x40 restores from. For eu_nationality the path is EU, any,
        // 0x40, EU again, with the nation still -1 throughout.
        if (c.first) {
            filters.select_option(c.first);
            filters.select_option(any_nationality);
        }
        EXPECT_EQ(filters.select_option(c.option), c.changed) << c.what;
        EXPECT_TRUE(filters.has_option(c.set_after)) << c.what;
        EXPECT_EQ(std::int32_t{filters.nationality_nation}, c.nation_after) << c.what;
    }
    SEARCH_FILTERS filters;
    // The club's nation is filled in only while the field is unset at -1. Here selecting gives 0,
    // the setter makes it 2, and leaving and reselecting the option keeps 2.
    filters.select_option(nation_nationality);
    ASSERT_EQ(filters.set_nationality_nation(2), 1);
    filters.select_option(any_nationality);
    filters.select_option(nation_nationality);
    EXPECT_EQ(std::int32_t{filters.nationality_nation}, 2) << "a set parameter is left alone";
    filters.select_option(expired_contract);
    EXPECT_EQ(filters.select_option(unprotected_contract), 1);
    EXPECT_FALSE(filters.has_option(expired_contract));
    EXPECT_EQ(filters.select_option(clear_contract), 1);
    EXPECT_EQ(filters.options & (clear_contract), 0u);
    EXPECT_EQ(filters.set_job(10), 0);
    EXPECT_EQ(filters.set_value_band(-2), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(SearchFilters, AttributeMinimumsKeepTheirCounts)
{
    SEARCH_FILTERS filters;
    // The last argument picks the list: 0 for players, 1 for staff. A minimum of 1 restricts
    // nothing, so going from 10 back to 1 takes the attribute out of the counts and flips the
    // option to off.
    EXPECT_EQ(filters.set_attribute_minimum(3, 10, 0), 1);
    EXPECT_TRUE(filters.has_option(player_attributes_on));
    EXPECT_EQ(filters.attributes_set, 1);
    EXPECT_EQ(filters.attributes_needed, 1);
    EXPECT_EQ(filters.set_attribute_minimum(3, 10, 0), 0) << "unchanged";
    EXPECT_EQ(filters.set_attribute_minimum(3, 1, 0), 1);
    EXPECT_TRUE(filters.has_option(player_attributes_off));
    EXPECT_EQ(filters.attributes_set, 0);
    EXPECT_EQ(filters.attributes_needed, 0);
    // Three calls out of range, one report each: player attribute 32, a minimum of 21 and staff
    // attribute 13. The getter still answers 1, the minimum that restricts nothing.
    EXPECT_EQ(filters.set_attribute_minimum(32, 5, 0), 0);
    EXPECT_EQ(filters.set_attribute_minimum(12, 21, 1), 0);
    EXPECT_EQ(filters.get_attribute_minimum(13, 1), 1);
    EXPECT_EQ(reports.error_count(), 3u);
    filters.set_attribute_minimum(1, 5, 1);
    filters.set_attribute_minimum(2, 5, 1);
    EXPECT_EQ(filters.staff_attributes_needed, 2);
    // The number needed stays between 1 and the number set. With two set it starts at 2, so
    // raising fails, lowering gives 1, lowering again fails and raising returns to 2.
    EXPECT_EQ(filters.raise_attributes_needed(1), 0);
    EXPECT_EQ(filters.lower_attributes_needed(1), 1);
    EXPECT_EQ(filters.lower_attributes_needed(1), 0);
    EXPECT_EQ(filters.raise_attributes_needed(1), 1);
    filters.reset_attributes();
    EXPECT_EQ(filters.staff_attributes_set, 0);
    EXPECT_TRUE(filters.has_option(staff_attributes_off));
}

TEST_F(SearchFilters, ResetGeneralLeavesScoutedOnlyAndAttributes)
{
    SEARCH_FILTERS filters;
    filters.select_option(eu_nationality);
    filters.select_option(expiring_contract);
    filters.select_option(scouted_only);
    filters.set_attribute_minimum(4, 12, 0);
    std::strcpy(filters.text, "abc");
    filters.reset_general();
    EXPECT_TRUE(filters.has_option(any_nationality));
    EXPECT_FALSE(filters.has_option(expiring_contract));
    EXPECT_TRUE(filters.has_option(scouted_only));
    EXPECT_TRUE(filters.has_option(player_attributes_on));
    EXPECT_EQ(filters.text[0], '\0');
    // The remembered option goes back to its default too, so the EU option selected earlier is
    // forgotten and not kept for 0x40 to restore.
    EXPECT_EQ(std::uint64_t{filters.remembered_nationality}, nation_nationality);
}

TEST_F(SearchFilters, MatchingPeople)
{
    DATABASE_TABLES& tables = database_tables();
    const std::int32_t scot = first_player + 8;     // plays for club 8 (Scotland)
    const std::int32_t english = first_player + 1;  // club 1 (England)
    // England and Scotland share region 14 while the third nation lies in 3, so the Scot can pass
    // by region and still fail by home nationality.
    tables.nations[0].region = 14;
    tables.nations[1].region = 14;
    tables.nations[2].region = 3;
    staff(scot).age = 35;
    struct CASE {
        const char* what;
        std::uint64_t option;
        std::int32_t person;
        int expected;
    };
    const CASE cases[] = {
        {"home nationality passes an Englishman", home_nationality, english, 1},
        {"home nationality fails a Scot", home_nationality, scot, 0},
        {"region 14 passes a Scot", region_nationality, scot, 1},
        {"at most 21 fails a 35-year-old", 0x100, scot, 0},
        {"30 to 40 passes him", 0x4000, scot, 1},
        {"based abroad passes the Scot", 0x400000, scot, 1},
        {"based abroad fails the Englishman", 0x400000, english, 0},
        {"expired passes a person without a contract", expired_contract, english, 1},
        {"expiring fails him", expiring_contract, english, 0},
        {"a goalkeeper option fails a non-player quietly", high(0x8), 3, 0},
        {"a side option fails a non-player quietly", high(0x100), 3, 0},
        {"job: manager passes a club manager", high(0x1000), 3, 1},
        {"job: manager fails a player", high(0x1000), english, 0},
    };
    for (const CASE& c : cases) {
        SEARCH_FILTERS filters;
        filters.select_option(c.option);
        if (c.option == high(0x1000)) filters.set_job(3);
        const SEARCH_RESULT entry = entry_of(c.person);
        EXPECT_EQ(filters.matches(&entry), c.expected) << c.what;
    }
    EXPECT_EQ(reports.error_count(), 0u) << "no error box per person";
}

TEST_F(SearchFilters, ValueBandsAtTheTopPreset)
{
    const std::int32_t rich = first_player + 2;
    // 10,000,000 sits on the edge of bands 6 and 7 and belongs to both; one more puts him above
    // band 6, whose upper limit is therefore inclusive.
    staff(rich).value = 10000000;
    for (const int band : {6, 7}) {
        SEARCH_FILTERS filters;
        filters.select_option(value_in_band);
        filters.set_value_band(band);
        const SEARCH_RESULT entry = entry_of(rich);
        EXPECT_EQ(filters.matches(&entry), 1) << "band " << band;
    }
    staff(rich).value = 10000001;
    SEARCH_FILTERS filters;
    filters.select_option(value_in_band);
    filters.set_value_band(6);
    const SEARCH_RESULT entry = entry_of(rich);
    EXPECT_EQ(filters.matches(&entry), 0);
}

// Covers everyone in fog and lets a test set what the viewer knows: level 0 hides the attributes
// used here, level 3 shows them.
struct HIDING_FOG : FOG_OF_WAR_SERVICES {
    int level = 0;
    bool has_fog_of_war(const STAFF&) const override { return true; }
    int get_knowledge_level(const STAFF&, const STAFF&) const override { return level; }
};

TEST_F(SearchFilters, AttributeCountsAndTheFogOfWar)
{
    const std::int32_t p = first_player + 3;
    PLAYER& record = database_tables().players[p - first_player];
    // Every byte after the first four becomes 10, so his attributes derive from a known record.
    // The asserts then make sure that attribute 2 meets a minimum of 2.
    std::memset(reinterpret_cast<std::uint8_t*>(&record) + 4, 10, sizeof record - 4);
    const int value = get_player_attribute(&staff(p), 2);
    ASSERT_GE(value, 2);
    ASSERT_LT(value, 20);
    // Three restricting ranges, the third out of his reach, two needed.
    SEARCH_FILTERS filters;
    filters.set_attribute_minimum(2, 2, 0);
    filters.set_attribute_minimum(3, 2, 0);
    // Looks for an attribute below 20, because the minimum is set one above his value and 21 would
    // be refused. The search goes no further than 31, since 32 is refused as an index.
    int third = 4;
    while (third < 31 && get_player_attribute(&staff(p), third) >= 20) ++third;
    filters.set_attribute_minimum(third, get_player_attribute(&staff(p), third) + 1, 0);
    filters.lower_attributes_needed(0);
    ASSERT_EQ(filters.attributes_needed, 2);
    const SEARCH_RESULT entry = entry_of(p);
    // Attribute 2 is met and the third is not, so with two needed the answer hangs on attribute 3
    // alone, and with three needed it is 0 whatever that one holds.
    const int met_two = get_player_attribute(&staff(p), 3) >= 2;
    EXPECT_EQ(filters.matches(&entry), met_two);
    filters.raise_attributes_needed(0);
    EXPECT_EQ(filters.matches(&entry), 0) << "all three needed";
    filters.lower_attributes_needed(0);

    HIDING_FOG fog;
    // fog is a local and the option lives in the shared game state, so both must be undone below.
    // Checks from here on use EXPECT, not ASSERT, because a failed ASSERT would leave the test
    // before the clean-up.
    install_service<FOG_OF_WAR_SERVICES>(&fog);
    game_state().fog_of_war_option = 1;
    EXPECT_EQ(filters.matches(&entry), 0) << "the first restricting attribute is hidden";
    fog.level = 3;
    EXPECT_EQ(filters.matches(&entry), met_two);
    install_service<FOG_OF_WAR_SERVICES>(nullptr);
    game_state().fog_of_war_option = 0;
}

}  // namespace
