// The unofficial sites of fancluburls.txt: where an entry begins, what its address and description hold, and
// the limits of the scan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/credits/credits_content.h"
#include "code/credits/web_site_list.h"
#include "tests/support/recording_reports.h"

namespace {

using credits::WEB_SITE;

// One scan case: the whole text of a file and the entries it must yield, in file order. An empty
// list of sites means that nothing may be found.
struct CASE {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> sites;  // address, description
};

TEST(UNOFFICIAL_SITES, entries_addresses_and_descriptions)
{
    // 300 characters pass the limit of 255 for both fields. The 45 left over from the address must
    // be skipped, or the description would start with them instead of with the second word.
    const std::string long_word(300, 'a');
    const CASE cases[] = {
        {"empty file", "", {}},
        {"words, marker, address, description", "Our club: http://example.org/fans The best fans\nnext line\n",
         {{"example.org/fans", "The best fans"}}},
        {"marker in capitals", "HTTP://A.B x\n", {{"A.B", "x"}}},
        {"address ends the line: empty description, next line scanned",
         "http://one\nhttp://two second\n", {{"one", ""}, {"two", "second"}}},
        {"marker followed by a space", "http:// lonely words\n", {{"", "lonely words"}}},
        {"spaces after the address and a second marker belong to the description",
         "http://a  b http://c d\n", {{"a", " b http://c d"}}},
        {"carriage return and tab never in a description", "http://a b\tc\r\n", {{"a", "bc"}}},
        {"carriage return ends an address", "http://a\r\nhttp://b\n", {{"a", ""}, {"b", ""}}},
        {"address at the end of the file", "see http://last", {{"last", ""}}},
        {"address and description cut to 255", "http://" + long_word + " " + long_word + "\n",
         {{std::string(255, 'a'), std::string(255, 'a')}}},
        {"no marker in the first 255 characters", std::string(255, '-') + "http://late x\n", {}},
        {"the scan window starts again after an entry", "http://a\n" + std::string(200, '-') + "http://b\n", {{"a", ""}, {"b", ""}}},
    };
    for (const CASE& c : cases) {
        const std::vector<WEB_SITE> found = credits::parse_unofficial_sites(c.text);
        // The sizes must match before the loop below indexes c.sites by the position in found; a
        // mismatch ends the test here, so later cases do not run.
        ASSERT_EQ(found.size(), c.sites.size()) << c.name;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].address, c.sites[i].first) << c.name;
            EXPECT_EQ(found[i].description, c.sites[i].second) << c.name;
        }
    }
}

TEST(UNOFFICIAL_SITES, a_missing_file_gives_no_list)
{
    // The list starts with an entry so that the empty check below shows that a failed read clears
    // what the caller passed in.
    std::vector<WEB_SITE> sites{{"x", "y"}};
    EXPECT_FALSE(credits::read_unofficial_sites("/nonexistent/fancluburls.txt", sites));
    EXPECT_TRUE(sites.empty());
    // A null path is reported as a failure, just like a file that cannot be opened.
    EXPECT_FALSE(credits::read_unofficial_sites(nullptr, sites));
    test_support::TEMP_FOLDER folder;
    const std::string path = folder.file("fancluburls.txt");
    // Binary mode keeps the carriage return and line feed exactly as written on every platform.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("Fans: http://example.net/club Club fans\r\n", f);
    // Closing flushes the buffered text to disk, which has to happen before the file is read back.
    std::fclose(f);
    ASSERT_TRUE(credits::read_unofficial_sites(path.c_str(), sites));
    ASSERT_EQ(sites.size(), 1u);
    EXPECT_EQ(sites[0].address, "example.net/club");
    EXPECT_EQ(sites[0].description, "Club fans");
}

TEST(CREDITS_CONTENT, sections_keep_their_pages_view_entries_and_english_only_lines)
{
    const auto sections = credits::sections();
    // Stops the test on any other count, since sections[10] is read below.
    ASSERT_EQ(sections.size(), 11u);
    int view_entries = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i].page, i < 7 ? 0 : 1) << i;
        // The sections that open a page, 0 and 7, have no blank row above their heading.
        EXPECT_EQ(sections[i].blank_first, i != 0 && i != 7) << i;
        view_entries += sections[i].in_view_list ? 1 : 0;
        EXPECT_NE(sections[i].heading, nullptr);
    }
    // Ten entries from eleven sections, so the last one, checked next, is the only one left out.
    EXPECT_EQ(view_entries, 10);
    EXPECT_FALSE(sections[10].in_view_list);
    // English-only lines count in English (UK) alone; every other row counts in every language.
    for (const credits::SECTION& s : sections) {
        int english_only = 0;
        for (const credits::LINE& line : s.lines) english_only += line.english_only ? 1 : 0;
        // The difference cancels the rows common to both languages; a section without such lines
        // must give 0.
        EXPECT_EQ(credits::section_rows(s, LANGUAGE_ENGLISH) - credits::section_rows(s, LANGUAGE_FRENCH), english_only);
        EXPECT_EQ(credits::section_rows(s, LANGUAGE_ENGLISH_US), credits::section_rows(s, LANGUAGE_FRENCH));
    }
}

}  // namespace
