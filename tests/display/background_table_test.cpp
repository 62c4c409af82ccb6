// pics.cfg read into the table of background pictures, and the random choice from it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/display/background_table.h"
#include "tests/support/recording_reports.h"

namespace {

namespace fs = std::filesystem;
using LIST = std::vector<std::string>;

// A pictures folder holding a few picture files (their contents do not matter to the table).
class PICTURES_FOLDER {
public:
    PICTURES_FOLDER()
    {
        // Ground, crest and flag each exist at one place, so a bare name such as "crest.rgn" can
        // be found by one route, here the underscored file under old. The first three names are
        // found as written.
        for (const char* name : {"one.rgn", "two.rgn", "three.rgn", "stadium/ground.rgn", "old/_crest.rgn", "_flag.rgn"}) {
            const fs::path path = folder.path() / name;
            // An ofstream does not create folders, so the parent must exist before the file is
            // opened. A folder that is already there is no failure.
            fs::create_directories(path.parent_path());
            std::ofstream(path) << "picture";
        }
    }
    void read(BACKGROUND_TABLE& table, const std::string& text, bool verify = false) const
    {
        std::FILE* file = std::tmpfile();
        std::fwrite(text.data(), 1, text.size(), file);
        // After the write the stream stands at its end; without the rewind the table would find
        // nothing to read.
        std::rewind(file);
        table.read(file, folder.path().string(), verify);
        std::fclose(file);
    }
    test_support::TEMP_FOLDER folder;
};

int section_of(BACKGROUND_KIND kind) { return static_cast<int>(kind); }

TEST(background_table, reads_the_entries_of_pics_cfg)
{
    struct CASE {
        const char* name;
        const char* text;
        BACKGROUND_KIND kind;
        const char* entry;  // null: the section stays empty
        LIST normal, braced;
    };
    const CASE cases[] = {
        {"braced and normal pictures", "[nations]\nEngland: one.rgn, {two.rgn, three.rgn}\n", BACKGROUND_KIND::nations,
         "England", {"one.rgn", "three.rgn"}, {"two.rgn"}},
        {"blanks, a comment and the letter case", "  # the clubs\n  [CLUBS]\n\t Arsenal :  one.rgn ,{ two.rgn }\n",
         BACKGROUND_KIND::clubs, "arsenal", {"one.rgn"}, {"two.rgn"}},
        {"found only as _name under old", "[clubs]\nArsenal: crest.rgn\n", BACKGROUND_KIND::clubs, "Arsenal",
         {"old/_crest.rgn"}, {}},
        {"found in the stadium folder", "[stadiums]\nHighbury: ground.rgn\n", BACKGROUND_KIND::stadiums, "Highbury",
         {"stadium/ground.rgn"}, {}},
        {"found as _name in the folder itself", "[kq]\nFlag: flag.rgn\n", BACKGROUND_KIND::kq, "Flag", {"_flag.rgn"}, {}},
        {"every picture missing", "[clubs]\nChelsea: missing.rgn, {gone.rgn}\n", BACKGROUND_KIND::clubs, nullptr, {}, {}},
        {"no colon", "[clubs]\nChelsea one.rgn\n", BACKGROUND_KIND::clubs, nullptr, {}, {}},
        {"an unknown section", "[teams]\nChelsea: one.rgn\n", BACKGROUND_KIND::clubs, nullptr, {}, {}},
        {"entries after an unknown section are dropped", "[nations]\n[teams]\nChelsea: one.rgn\n",
         BACKGROUND_KIND::nations, nullptr, {}, {}},
        {"an entry before any section", "Chelsea: one.rgn\n[clubs]\n", BACKGROUND_KIND::clubs, nullptr, {}, {}},
        {"names that leave the pictures folder", "[clubs]\nChelsea: ../one.rgn, /etc/passwd, old/../../one.rgn, c:one.rgn\n",
         BACKGROUND_KIND::clubs, nullptr, {}, {}},
        {"the last of two entries of a name", "[awards]\nGolden Boot: one.rgn\nGOLDEN BOOT: two.rgn\n",
         BACKGROUND_KIND::awards, "Golden Boot", {"two.rgn"}, {}},
    };
    PICTURES_FOLDER pictures;
    test_support::RECORDING_REPORTS reports;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case keeps the counts below free of entries from earlier cases.
        BACKGROUND_TABLE table;
        pictures.read(table, c.text);
        const BACKGROUND_SECTION& section = table.section(section_of(c.kind));
        // Where nothing may be stored, the count covers the whole table, so an entry filed under
        // some other section fails too. A pick without a name must then give null instead of a
        // picture.
        if (c.entry == nullptr) {
            EXPECT_EQ(table.entry_count(), 0);
            EXPECT_EQ(table.pick(section_of(c.kind), nullptr, false), nullptr);
            continue;
        }
        const BACKGROUND_ENTRY* entry = table.find(section_of(c.kind), c.entry);
        // The pointer is read just below, so a null has to stop the test here; the remaining cases
        // are then not run.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->normal, c.normal);
        EXPECT_EQ(entry->braced, c.braced);
        // The entry must also stand last in its section. For the two "Golden Boot" entries back()
        // therefore holds two.rgn, the same list that find() gives.
        EXPECT_EQ(section.entries.back().normal, c.normal);
    }
    EXPECT_EQ(reports.boxes().size(), 0u) << "nothing is reported without -verifypics";
}

TEST(background_table, verifying_reports_each_fault_in_the_file)
{
    PICTURES_FOLDER pictures;
    test_support::RECORDING_REPORTS reports;
    BACKGROUND_TABLE table;
    // The first Chelsea stands before any section and is dropped. The second is kept with one.rgn
    // although its other picture is missing, which gives the count of 1 below.
    pictures.read(table, "Chelsea: one.rgn\n[teams]\n[clubs]\nChelsea: one.rgn, missing.rgn\n", true);
    std::vector<std::string> texts;
    // Caption and text are joined so that one comparison checks both, along with the order of the
    // reports, which follows the order of the lines in the file.
    for (const test_support::RECORDED_BOX& box : reports.boxes()) texts.push_back(box.caption + ": " + box.text);
    EXPECT_EQ(texts, (LIST{"Error: setup_background_system() : Subsection found before section",
                           "Error: setup_background_system() : Invalid section found",
                           "Error: setup_background_system() : Picture file \"missing.rgn\" not found"}));
    EXPECT_EQ(table.entry_count(), 1);
}

TEST(background_table, picks_from_the_entry_or_at_random_and_reads_again_from_empty)
{
    PICTURES_FOLDER pictures;
    BACKGROUND_TABLE table;
    // Arsenal has pictures of both sorts and Chelsea a braced one alone, so a pick that mixes up
    // the two lists shows at once.
    pictures.read(table, "[clubs]\nArsenal: one.rgn, two.rgn, {three.rgn}\nChelsea: {one.rgn}\n");
    std::set<std::string> normal, any_entry;
    // If both normal pictures are equally likely, 200 draws miss one of them with a chance of 2 x
    // (1/2)^200, so the test does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        normal.insert(table.pick(section_of(BACKGROUND_KIND::clubs), "ARSENAL", false));
        EXPECT_STREQ(table.pick(section_of(BACKGROUND_KIND::clubs), "Arsenal", true), "three.rgn");
        // With no name the pick may come from either club. The null check is needed because a
        // std::string cannot be built from a null pointer.
        if (const char* p = table.pick(section_of(BACKGROUND_KIND::clubs), nullptr, true)) any_entry.insert(p);
    }
    EXPECT_EQ(normal, (std::set<std::string>{"one.rgn", "two.rgn"}));
    EXPECT_EQ(any_entry, (std::set<std::string>{"one.rgn", "three.rgn"}));
    EXPECT_EQ(table.pick(section_of(BACKGROUND_KIND::clubs), "Chelsea", false), nullptr) << "no normal picture";
    EXPECT_EQ(table.pick(section_of(BACKGROUND_KIND::clubs), "Everton", false), nullptr);

    // The same table is read again on purpose: if Arsenal and Chelsea were still there, the count
    // would be 3 instead of 1.
    pictures.read(table, "[nations]\nEngland: one.rgn\n");
    EXPECT_EQ(table.entry_count(), 1) << "a second read starts from an empty table";
}

TEST(background_table, a_line_too_long_is_skipped_and_the_rest_is_read)
{
    PICTURES_FOLDER pictures;
    test_support::RECORDING_REPORTS reports;
    BACKGROUND_TABLE table;
    // The Arsenal line has 9 + 5000 characters. Its tail must not be taken for a line of its own,
    // and the [clubs] section must still hold for Chelsea after it.
    pictures.read(table, "[clubs]\nArsenal: " + std::string(5000, 'x') + "\nChelsea: one.rgn\n");
    EXPECT_EQ(table.entry_count(), 1);
    EXPECT_NE(table.find(section_of(BACKGROUND_KIND::clubs), "Chelsea"), nullptr);
    // The long line is reported even though this read does not ask for verifying.
    EXPECT_EQ(reports.error_count(), 1u);
}

}  // namespace
