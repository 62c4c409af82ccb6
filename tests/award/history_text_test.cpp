// The written histories: the file format's quirks, the lookups, the browser's list, the check of
// "-verifyhist" and the line breaking of the pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/os.h"
#include "code/award/history/history_text.h"
#include "code/database/records/database_tables.h"
#include "tests/support/default_world.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

class HISTORY_TEXT_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_folder_override("ZEV_HISTORY", folder.path().string().c_str());
        test_support::make_test_world();
    }
    void TearDown() override { set_folder_override("ZEV_HISTORY", nullptr); }
    void write(const std::string& subject, const std::string& text)
    {
        std::ofstream((folder.path() / (subject + ".his")).string(), std::ios::binary) << text;
    }

    test_support::TEMP_FOLDER folder;
    test_support::RECORDING_REPORTS reports;
};

TEST_F(HISTORY_TEXT_TEST, keywords_take_their_text_by_their_own_rules)
{
    HISTORY_TEXT h;
    ASSERT_EQ(parse_history_text("{title:    The Club}{section: Early Days}{pic: old ground .pct}\nFirst words.\n", h), 1);
    EXPECT_EQ(h.title, "The Club");
    ASSERT_EQ(h.sections.size(), 1u);
    EXPECT_EQ(h.sections[0].heading, " Early Days");
    ASSERT_EQ(h.pictures.size(), 1u);
    EXPECT_EQ(h.pictures[0], "oldground.pct");
    ASSERT_EQ(h.sections[0].paragraphs.size(), 1u);
    EXPECT_EQ(h.sections[0].paragraphs[0].text, "First words.");
    EXPECT_EQ(h.sections[0].paragraphs[0].picture, 0);

    // A keyword glued to its text is skipped, so the file has no title; a later title replaces an earlier one
    // in the pop-up while the browser keeps the first.
    EXPECT_EQ(parse_history_text("{title:Glued}{section: A}\ntext", h), 0);
    EXPECT_TRUE(h.title.empty());
    EXPECT_EQ(parse_history_text("{title: One}{title: Two}", h), 1);
    EXPECT_EQ(h.title, "Two");
    EXPECT_EQ(h.first_title, "One");
    // A glued word that ran over its own brace loses the next command as well.
    EXPECT_EQ(parse_history_text("{cat:CLUB}{title: Lost}{title: Kept}", h), 1);
    EXPECT_EQ(h.title, "Kept");
    EXPECT_EQ(h.category, -1);
}

TEST_F(HISTORY_TEXT_TEST, paragraphs_join_lines_and_end_at_blank_lines)
{
    HISTORY_TEXT h;
    parse_history_text("Dropped before any section.\n{section: S}First line\n   second line\n  \t\nNext one\n{pic: x}\n\n{section: T}", h);
    ASSERT_EQ(h.sections.size(), 2u);
    ASSERT_EQ(h.sections[0].paragraphs.size(), 2u);
    EXPECT_EQ(h.sections[0].paragraphs[0].text, "First line second line");
    // A command on the line right after a paragraph is part of its text.
    EXPECT_EQ(h.sections[0].paragraphs[1].text, "Next one {pic: x}");
    EXPECT_TRUE(h.pictures.empty());
    EXPECT_TRUE(h.sections[1].paragraphs.empty());
}

TEST_F(HISTORY_TEXT_TEST, categories_by_word)
{
    struct CASE {
        const char* text;
        int category;
    };
    const CASE cases[] = {{"{cat: club}", 0},         {"{category: NATION}", 1}, {"{cat: Comp}", 2},
                          {"{cat: LEAGUE}", 3},       {"{cat: player}", 4},      {"{cat: CLUBS}", -1},
                          {"{cat: CLUB }", -1},       {"{title: none}", -1},     {"{cat: LEAGUE}{cat: CLUB}", 3}};
    for (const CASE& c : cases) {
        HISTORY_TEXT h;
        parse_history_text(c.text, h);
        EXPECT_EQ(h.category, c.category) << c.text;
    }
}

TEST_F(HISTORY_TEXT_TEST, files_are_found_by_subject_and_listed_by_title)
{
    write("Beta", "{cat: NATION}{title: Zebra history}");
    write("Alpha", "{cat: NATION}{title: Apple history}");
    write("Gamma", "{cat: CLUB}{title: A club}");
    write("Delta", "{cat: NATION}");
    EXPECT_EQ(history_file_exists("Alpha"), 1);
    EXPECT_EQ(history_file_exists("Omega"), 0);
    EXPECT_EQ(get_history_category("Gamma"), 0);
    EXPECT_EQ(get_history_category("Omega"), -1);
    EXPECT_EQ(get_history_title("Beta"), "Zebra history");
    std::vector<HISTORY_BROWSER_ENTRY> list;
    ASSERT_TRUE(list_history_files(history_category::nation, list));
    ASSERT_EQ(list.size(), 2u);  // Delta has no title
    EXPECT_EQ(list[0].subject, "Alpha");
    EXPECT_EQ(list[1].subject, "Beta");
    HISTORY_TEXT h;
    EXPECT_EQ(load_history_text("Omega", h), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(HISTORY_TEXT_TEST, a_category_of_100_files_is_listed_and_one_of_101_is_refused)
{
    char name[32];
    for (int i = 0; i < 100; ++i) {
        std::snprintf(name, sizeof name, "N%03d", i);
        write(name, "{cat: PLAYER}{title: t}");
    }
    std::vector<HISTORY_BROWSER_ENTRY> list;
    EXPECT_TRUE(list_history_files(history_category::player, list));
    EXPECT_EQ(list.size(), 100u);
    write("N100", "{cat: PLAYER}{title: t}");
    EXPECT_FALSE(list_history_files(history_category::player, list));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(HISTORY_TEXT_TEST, the_check_reports_bad_categories_and_unknown_subjects)
{
    const DATABASE_TABLES& t = database_tables();
    write(club_history_subject(t.clubs[3]), "{cat: CLUB}{title: fine}");
    write(comp_history_subject(t.comps[0]), "{cat: LEAGUE}{title: fine}");
    write("Nowhere FC", "{cat: CLUB}");
    write("Nobody", "{cat: PLAYER}");
    write("Odd", "{cat: CLUBS}");
    int calls = 0;
    const std::vector<std::string> messages = verify_history_files([&](int n, int total) {
        ++calls;
        EXPECT_EQ(total, 5);
        EXPECT_EQ(n, calls);
    });
    EXPECT_EQ(calls, 5);
    const std::vector<std::string> expected = {"verify_history_files() : file Nobody.his has no matching staff",
                                               "verify_history_files() : file Nowhere FC.his has no matching nation or club",
                                               "verify_history_files() : file Odd.his has an invalid category"};
    EXPECT_EQ(messages, expected);
    // Each message is shown as an error box (the test world has no English names file: one more box).
    std::vector<std::string> shown;
    for (const test_support::RECORDED_BOX& box : reports.boxes())
        if (box.caption == "Error" && box.text.rfind("verify_history_files()", 0) == 0) shown.push_back(box.text);
    EXPECT_EQ(shown, expected);
}

TEST_F(HISTORY_TEXT_TEST, a_person_is_named_by_names_and_birth_date)
{
    STAFF person = database_tables().staff[0];
    person.first_name = person.second_name = no_link;
    person.date_of_birth = DATE::DATE_from_dmy(5, 2, 1970);
    EXPECT_EQ(person_history_subject(person), "* * 5.3.1970");
}

TEST_F(HISTORY_TEXT_TEST, lines_break_at_blanks_and_inside_a_word_wider_than_the_column)
{
    const auto measure = [](std::string_view s) { return static_cast<int>(s.size()) * 10; };  // 10 pixels a letter
    EXPECT_EQ(break_history_lines("one two three", 75, measure), (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(break_history_lines("abcdefghijkl x", 45, measure), (std::vector<std::string>{"abcd", "efgh", "ijkl", "x"}));
    EXPECT_EQ(break_history_lines("abc", 5, measure), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace

// The histories the game ships: each names a subject of the default world in its own category, has a title
// and at least one section, and every nation with a league and its top division (one with clubs) have one.
TEST(SHIPPED_HISTORIES, match_the_default_world)
{
    world::WORLD_SOURCES sources;
    ASSERT_TRUE(test_support::build_default_world(2001, sources));
    test_support::RECORDING_REPORTS reports;
    const std::string folder = std::string(TACTIVO_DATA_DIR) + "/history";
    set_folder_override("ZEV_HISTORY", folder.c_str());
    EXPECT_EQ(verify_history_files(), std::vector<std::string>{});
    int counts[5] = {};
    for (int category = 0; category < 5; ++category) {
        std::vector<HISTORY_BROWSER_ENTRY> entries;
        ASSERT_TRUE(list_history_files(category, entries)) << category;
        counts[category] = static_cast<int>(entries.size());
        for (const HISTORY_BROWSER_ENTRY& entry : entries) {
            HISTORY_TEXT text;
            EXPECT_EQ(load_history_text(entry.subject.c_str(), text), 1) << entry.subject;
            EXPECT_FALSE(text.sections.empty()) << entry.subject;
        }
    }
    EXPECT_GE(counts[history_category::club], 12);
    EXPECT_GE(counts[history_category::comp], 8);
    // The sources are UTF-8 and the files the game's code page: the plain names are looked up here.
    const auto plain = [](const std::string& name) {
        return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
    };
    for (const world::COMPETITION_SOURCE& comp : sources.competitions) {
        if (comp.level != 1 || comp.teams == 0 || comp.for_nations || !plain(comp.nation) || !plain(comp.name)) continue;
        EXPECT_EQ(get_history_category(comp.name.c_str()), history_category::league) << comp.name;
        EXPECT_EQ(get_history_category(comp.nation.c_str()), history_category::nation) << comp.nation;
    }
    set_folder_override("ZEV_HISTORY", nullptr);
}
