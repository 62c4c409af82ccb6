/*
 * Checks how names of people and officials are put together, refused, replaced by a manager's
 * chosen name, drawn at random for a nation and matched by index. Each test fills the running
 * game's name tables with a few rows and then calls the naming functions, which read those same
 * tables. Tests that draw names must rebuild the nation ranges after filling the tables, and those
 * that depend on a country being recognised must name the nation before building the index
 * globals. The random draws use fixed seeds, so their counts repeat.
 */
#include <cstdio>
#include <map>
#include <string>

#include "base/random.h"
#include "tests/database/names_fixture.h"

namespace database_test {
namespace {

// Name tables whose entries are given as (text, nation, weight).
struct NAME_ROW {
    const char* text;
    std::int32_t nation;
    std::int8_t weight;
};

// Replaces the table's contents, giving each entry its row position as id. Row order therefore
// decides both the indexes the tests use and the run each nation gets; an empty list leaves a
// table with no entries.
void fill_names(RECORD_TABLE<PERSON_NAME>& table, const std::vector<NAME_ROW>& rows)
{
    table.allocate(std::int32_t(rows.size()), std::int32_t(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PERSON_NAME& name = table.records[i];
        set_text(name.text, rows[i].text);
        name.id = std::int32_t(i);
        name.nation_id = rows[i].nation;
        name.weight = rows[i].weight;
    }
}

class PERSON_NAMES_TEST : public NAMES_TEST {
protected:
    void TearDown() override
    {
        // The chosen-name hook is global, so it is put back to an empty set before the base
        // fixture cleans up; otherwise later tests could get "The Boss".
        set_chosen_name_services(CHOSEN_NAME_SERVICES{});
        NAMES_TEST::TearDown();
    }
    // Names Xa, Yb, Zc at index 0 of each table, and a person using them (-1 leaves a link unset).
    STAFF& person_with(bool first, bool second, bool common)
    {
        // Refills the tables and reuses staff record 0 on each call, so a reference from an
        // earlier call sees the new links.
        DATABASE_TABLES& tables = database_tables();
        fill_names(tables.first_names, {{"Xa", 0, 1}});
        fill_names(tables.second_names, {{"Yb", 0, 1}});
        fill_names(tables.common_names, {{"Zc", 0, 1}, {"", 0, 1}});
        STAFF& staff = tables.staff.records[0];
        staff.first_name = first ? 0 : -1;
        staff.second_name = second ? 0 : -1;
        staff.common_name = common ? 0 : -1;
        // A person with neither a player nor a non-player record is refused by the name matching,
        // as the last test shows, so he gets one here.
        staff.player = 0;
        return staff;
    }
};

TEST_F(PERSON_NAMES_TEST, SevenFormatsWithAndWithoutACommonName)
{
    // Two expected texts are needed because the functions differ: format 6 gives "XY" for a person
    // but "X Y" from strings, and format 7 without a first name gives "Yb" against "Zc". A common
    // name replaces the others in formats 1, 4, 5 and 6, while format 7 keeps the full name.
    const struct {
        bool first, second, common;
        std::uint8_t format;
        const char* staff_name;
        const char* string_name;
    } cases[] = {
        {true, true, false, 1, "Xa Yb", "Xa Yb"},   {true, true, false, 2, "X.Yb", "X.Yb"},
        {true, true, false, 3, "Yb, Xa", "Yb, Xa"}, {true, true, false, 4, "Yb, X", "Yb, X"},
        {true, true, false, 5, "Yb", "Yb"},         {true, true, false, 6, "XY", "X Y"},
        {true, true, false, 7, "Xa Yb", "Xa Yb"},   {true, true, true, 1, "Zc", "Zc"},
        {true, true, true, 4, "Zc", "Zc"},          {true, true, true, 5, "Zc", "Zc"},
        {true, true, true, 6, "Z", "Z"},            {true, true, true, 7, "Xa Yb", "Xa Yb"},
        {false, false, true, 7, "Zc", "Zc"},        {true, false, false, 2, "Xa", "Xa"},
        {false, true, true, 7, "Yb", "Zc"},         {true, false, false, 6, "X", "X"},
        {false, false, false, 1, "", ""},
    };
    for (const auto& c : cases) {
        const STAFF& staff = person_with(c.first, c.second, c.common);
        // Starts as junk in each round, so the row with no names proves that an empty string is
        // really written.
        char buffer[105] = "junk";
        EXPECT_EQ(get_staff_name(&staff, buffer, 105, c.format), 1);
        EXPECT_STREQ(buffer, c.staff_name) << int(c.format) << c.first << c.second << c.common;
        // A missing first or common name is passed as null and a missing second name as an empty
        // string, so both ways of leaving one out are covered.
        EXPECT_EQ(format_name_from_strings(c.first ? "Xa" : nullptr, c.second ? "Yb" : "", c.common ? "Zc" : nullptr, buffer,
                                           105, c.format),
                  1);
        EXPECT_STREQ(buffer, c.string_name) << int(c.format) << c.first << c.second << c.common;
    }
}

TEST_F(PERSON_NAMES_TEST, RefusedCallsAndChosenNames)
{
    const STAFF& staff = person_with(true, true, false);
    char buffer[200] = "junk";
    test_support::RECORDING_REPORTS reports;
    // One short of the 105 accepted elsewhere. The refused call still empties the buffer, so the
    // caller is not left with old text.
    EXPECT_EQ(get_staff_name(&staff, buffer, 104, 1), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(get_staff_name(nullptr, buffer, 200, 1), 0);
    // The formats end at 7.
    EXPECT_EQ(get_staff_name(&staff, buffer, 200, 8), 0);
    EXPECT_EQ(format_name_from_strings("a", "b", nullptr, nullptr, 200, 1), 0);
    // One report for each of the four refused calls above.
    EXPECT_EQ(reports.error_count(), 4u);

    CHOSEN_NAME_SERVICES managers;
    // Writes only for person 0 and leaves the text alone for others, which makes the caller fall
    // back on the ordinary name.
    managers.chosen_name = [](const STAFF& person, char* text, int length) {
        if (person.id == 0) std::snprintf(text, static_cast<std::size_t>(length), "%s", "The Boss");
    };
    set_chosen_name_services(managers);
    EXPECT_EQ(get_staff_name(&staff, buffer, 200, 1), 1);
    EXPECT_STREQ(buffer, "The Boss");
    // The last argument is the person's id. Format 5 would give "Yb", but the indexes are those of
    // person 0, so his chosen name wins whatever the format.
    EXPECT_EQ(format_name_from_indexes(0, 0, -1, buffer, 200, 5, 0), 1);
    EXPECT_STREQ(buffer, "The Boss");
    EXPECT_EQ(format_name_from_indexes(0, 0, -1, buffer, 200, 5, 1), 1) << "a person without a chosen name";
    EXPECT_STREQ(buffer, "Yb");
    // Index 5 differs from the person's first name, so the chosen name is not used; it also lies
    // beyond the one-row table, which leaves the second name alone.
    EXPECT_EQ(format_name_from_indexes(5, 0, -1, buffer, 200, 1, 0), 1) << "other names than the person's";
    EXPECT_STREQ(buffer, "Yb");
}

TEST_F(PERSON_NAMES_TEST, OfficialsAndSpanishOfficials)
{
    DATABASE_TABLES& tables = database_tables();
    // Has to come before build_index_globals(), which must see the name to recognise nation 1 as
    // Spain.
    set_text(tables.nations.records[1].name, "Spain");
    {
        test_support::RECORDING_REPORTS quiet;
        build_index_globals();
    }
    fill_names(tables.first_names, {{"Pedro", 1, 1}});
    fill_names(tables.second_names, {{"Garcia", 1, 1}});
    OFFICIAL official{};
    official.first_name = 0;
    official.second_name = 0;
    official.nation = 0;
    // Format 6 puts a space between an official's initials, unlike the "XY" a staff member gets.
    const std::pair<std::uint8_t, const char*> cases[] = {{1, "Pedro Garcia"}, {2, "P.Garcia"}, {5, "Garcia"}, {6, "P G"}};
    char buffer[105];
    for (auto [format, expected] : cases) {
        EXPECT_EQ(get_official_name(&official, buffer, 105, format), 1);
        EXPECT_STREQ(buffer, expected);
    }
    // Format 1 shortens to the second name once the official's own nation is Spain; the nation of
    // the name entries was 1 all along and made no difference.
    official.nation = 1;
    EXPECT_EQ(get_official_name(&official, buffer, 105, 1), 1);
    EXPECT_STREQ(buffer, "Garcia");
    official.nation = 0;
    // With no second name, format 6 gives the single initial without a trailing space.
    official.second_name = -1;
    EXPECT_EQ(get_official_name(&official, buffer, 105, 6), 1);
    EXPECT_STREQ(buffer, "P");
}

TEST_F(PERSON_NAMES_TEST, NameRangesFollowTheRunsOfEachNation)
{
    DATABASE_TABLES& tables = database_tables();
    // With three nations, the rows for -1 and 7 belong to no range but still take up indexes.
    // Nation 0 thus starts at 1 with two names and a weight of 2 - 3 = -1, and nation 2 starts at
    // 4.
    fill_names(tables.first_names, {{"a", -1, 5}, {"b", 0, 2}, {"c", 0, -3}, {"d", 7, 1}, {"e", 2, 4}});
    fill_names(tables.second_names, {{"a", 1, 1}, {"b", 1, 1}, {"c", 1, 1}});
    fill_names(tables.common_names, {});
    const auto ranges = make_nation_name_ranges(tables);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].first_names_start, 1);
    EXPECT_EQ(ranges[0].first_names_count, 2);
    EXPECT_EQ(ranges[0].first_names_weight, -1);
    EXPECT_EQ(ranges[2].first_names_start, 4) << "the last group is closed too";
    // A nation without names in a table has start -1, even when it has a run in another table.
    EXPECT_EQ(ranges[1].first_names_start, -1);
    EXPECT_EQ(ranges[1].second_names_start, 0);
    EXPECT_EQ(ranges[1].second_names_count, 3);
    EXPECT_EQ(ranges[0].common_names_count, 0);
    EXPECT_EQ(ranges[0].common_names_start, -1);
}

TEST_F(PERSON_NAMES_TEST, DrawsPreferHeavyNamesAndSkipInitials)
{
    DATABASE_TABLES& tables = database_tables();
    // Nation 0: 101 first names, one heavy, one heavier but an initial; nation 1: 3 names of group 0.
    std::vector<NAME_ROW> rows;
    // "J." has the highest weight, 20 against 9 for "Heavy", so it would win whenever drawn if
    // initials were not skipped.
    for (int i = 0; i < 101; ++i) rows.push_back({i == 50 ? "Heavy" : i == 51 ? "J." : "Plain", 0, std::int8_t(i == 50 ? 9 : i == 51 ? 20 : 1)});
    rows.push_back({"Other", 1, 1});
    fill_names(tables.first_names, rows);
    fill_names(tables.second_names, {{"Smith", 0, 1}});
    // The ranges from before the refill no longer fit the tables, so they are rebuilt before any
    // draw.
    build_nation_name_ranges();
    seed_run_time_random(7);
    std::map<std::string, int> drawn;
    for (int k = 0; k < 300; ++k) drawn[random_first_name_for_nation(&tables.nations.records[0])->text]++;
    EXPECT_EQ(drawn.count("J."), 0u);
    EXPECT_EQ(drawn.count("Other"), 0u);
    // Twenty draws from 101 names hit a given one with a chance of about 18 percent, or some 54
    // times in 300 calls, which leaves a wide margin above 30.
    EXPECT_GT(drawn["Heavy"], 30) << "twenty draws a call find the heavy name about a fifth of the time";

    // Group 0 draws from the whole table; a null nation too.
    tables.nations.records[1].name_group = 0;
    int own = 0;
    for (int k = 0; k < 200; ++k) own += std::string(random_first_name_for_nation(&tables.nations.records[1])->text) == "Other";
    // Drawing from nation 1's own run would give "Other" all 200 times; over the whole table it is
    // one light name among 102.
    EXPECT_LT(own, 20);
    EXPECT_NE(random_first_name_for_nation(nullptr), nullptr);
    EXPECT_STREQ(random_second_name_for_official(&tables.nations.records[0])->text, "Smith");
}

TEST_F(PERSON_NAMES_TEST, SmallNationsBorrowTheNamesOfTheirGroup)
{
    DATABASE_TABLES& tables = database_tables();
    set_text(tables.nations.records[1].name, "France");
    {
        test_support::RECORDING_REPORTS quiet;
        build_index_globals();
    }
    // Nation 0 has two names of its own and the French group; France has 40; nation 2 has 8 and searches.
    std::vector<NAME_ROW> rows = {{"Own", 0, 1}, {"Own", 0, 1}};
    for (int i = 0; i < 40; ++i) rows.push_back({"Pierre", 1, 1});
    for (int i = 0; i < 8; ++i) rows.push_back({"Searched", 2, 1});
    // The same rows serve both tables, so the first-name and second-name draws below can expect
    // the same texts.
    fill_names(tables.first_names, rows);
    fill_names(tables.second_names, rows);
    build_nation_name_ranges();
    tables.nations.records[0].name_group = 10;
    tables.nations.records[2].name_group = 26;
    seed_run_time_random(3);
    // Repeated so that a draw that sometimes fell on nation 0's own two names would show up.
    for (int k = 0; k < 50; ++k) {
        EXPECT_STREQ(random_first_name_for_nation(&tables.nations.records[0])->text, "Pierre");
        EXPECT_STREQ(random_second_name_for_nation(&tables.nations.records[0])->text, "Pierre");
        EXPECT_STREQ(random_first_name_for_nation(&tables.nations.records[2])->text, "Searched")
            << "the search finds a nation of the same group, here itself";
    }
}

TEST_F(PERSON_NAMES_TEST, BlankCommonNameIsFoundOnce)
{
    person_with(true, true, true);
    const PERSON_NAME* blank = get_blank_common_name();
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(+blank->id, 1);
    // No blank entry is left after this, so a second search could not find index 1; only a
    // remembered index gives it.
    set_text(database_tables().common_names.records[1].text, "Changed");
    EXPECT_EQ(+get_blank_common_name()->id, 1) << "the index is kept once found";
}

TEST_F(PERSON_NAMES_TEST, MatchingNameIndexesAndBirthDates)
{
    STAFF& staff = person_with(true, true, false);
    staff.date_of_birth = RECORD_DATE{100, 1975, 0};
    const RECORD_DATE same{100, 1975, 0}, other{101, 1975, 0};
    // The person's common name link is unset, so 42 is accepted, and a null date skips the birth
    // date check.
    EXPECT_EQ(staff_matches_name_indexes(&staff, 0, 0, 42, nullptr), 1) << "an unset link matches any id";
    // Here the link is set to 0, so a different second name index is enough to refuse him.
    EXPECT_EQ(staff_matches_name_indexes(&staff, 0, 1, -1, nullptr), 0);
    EXPECT_EQ(staff_matches_name_indexes(&staff, 0, 0, -1, &same), 1);
    EXPECT_EQ(staff_matches_name_indexes(&staff, 0, 0, -1, &other), 0);
    // The names still agree; losing both records is what makes the match fail.
    staff.player = -1;
    staff.non_player = -1;
    EXPECT_EQ(staff_matches_name_indexes(&staff, 0, 0, -1, nullptr), 0);
}

}  // namespace
}  // namespace database_test
