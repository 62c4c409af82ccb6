// Print jobs written as PDF files and read back with the system's PDF-to-text tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/display/display.h"
#include "base/display/printing.h"
#include "base/display/screen_manager.h"
#include "base/os.h"
#include "tests/display/headless_screen.h"
#include "tests/support/recording_reports.h"

namespace {

namespace fs = std::filesystem;

// std::system hands back the shell's exit status, so 0 means the tool was found and ran; a missing
// tool gives another value. Both fixtures ask before they set anything up.
bool have_pdftotext() { return std::system("pdftotext -v > /dev/null 2>&1") == 0; }

// The text of each page of a PDF file, a line a string (trailing blanks dropped).
std::vector<std::vector<std::string>> pages_of(const fs::path& pdf)
{
    // The text goes beside the PDF under the same stem. pdf_files looks at the extension, so these
    // extra files never count as print jobs.
    const fs::path text = fs::path(pdf).replace_extension(".txt");
    const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
    // An ASSERT needs a void function, so a failed conversion is only noted here and the reading
    // goes on; with no text file to read, the result is no pages.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(text, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::vector<std::string>> pages;
    std::size_t start = 0;
    // The tool closes each page with a form feed, so a page counts only once its feed is found.
    // "A\fB\f" gives "A" (0 to 1) and "B" (2 to 3), then the search from 4 finds nothing. Two
    // feeds in a row give an empty page.
    for (std::size_t end; (end = all.find('\f', start)) != std::string::npos; start = end + 1) {
        std::vector<std::string> lines;
        std::size_t line_start = 0;
        const std::string page = all.substr(start, end - start);
        for (std::size_t line_end; line_start < page.size(); line_start = line_end + 1) {
            line_end = page.find('\n', line_start);
            if (line_end == std::string::npos) line_end = page.size();
            std::string line = page.substr(line_start, line_end - line_start);
            // A line of blanks alone makes find_last_not_of return npos; adding 1 wraps to 0, so
            // the whole line is erased and then dropped below.
            line.erase(line.find_last_not_of(' ') + 1);
            if (!line.empty()) lines.push_back(line);
        }
        pages.push_back(lines);
    }
    return pages;
}

std::vector<fs::path> pdf_files(const fs::path& folder)
{
    std::vector<fs::path> found;
    // directory_iterator throws on a folder that does not exist, so a job that made no folder is
    // reported as no files.
    if (!fs::is_directory(folder)) return found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".pdf") found.push_back(entry.path());
    // Directory order is unspecified. The two-print test takes files[0] as the earlier job, so it
    // also relies on file names that sort in printing order.
    std::sort(found.begin(), found.end());
    return found;
}

using PAGES = std::vector<std::vector<std::string>>;

class PRINTING : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp and keeps the test body from running, but TearDown still
        // runs.
        if (!have_pdftotext()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        set_folder_override("ZEV_PRINT", print_folder().string().c_str());
    }
    void TearDown() override { set_folder_override("ZEV_PRINT", nullptr); }
    // The fixture never makes this folder: printing has to create it, and tests may delete it or
    // put a file in its place.
    fs::path print_folder() const { return folder.path() / "print"; }
    // Prints and reads the only file back.
    PAGES print(const std::vector<const char*>& lines, int characters_per_line = 140)
    {
        // A null entry among the lines is a page break and counts towards the size passed. An
        // empty job passes a count of 0 and must still succeed.
        EXPECT_EQ(print_text_pages(lines.data(), static_cast<int>(lines.size()), characters_per_line), 1);
        const std::vector<fs::path> files = pdf_files(print_folder());
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? PAGES{} : pages_of(files.back());
    }

    test_support::TEMP_FOLDER folder;
    test_support::RECORDING_REPORTS reports;
};

TEST_F(PRINTING, page_breaks_start_pages_as_the_job_says)
{
    struct CASE {
        const char* name;
        std::vector<const char*> lines;
        PAGES pages;
    };
    const std::vector<CASE> cases = {
        {"one page", {"Arsenal", "Chelsea"}, {{"Arsenal", "Chelsea"}}},
        {"a break", {"Arsenal", nullptr, "Chelsea"}, {{"Arsenal"}, {"Chelsea"}}},
        {"two breaks give an empty page", {"Arsenal", nullptr, nullptr, "Chelsea"}, {{"Arsenal"}, {}, {"Chelsea"}}},
        {"a trailing break gives none", {"Arsenal", nullptr}, {{"Arsenal"}}},
        {"a leading break gives none", {nullptr, "Arsenal"}, {{"Arsenal"}}},
        {"an empty job is one blank page", {}, {{}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // print() expects exactly one PDF in the folder, so the previous case's file has to go
        // first.
        fs::remove_all(print_folder());
        EXPECT_EQ(print(c.lines), c.pages);
    }
}

TEST_F(PRINTING, long_lines_are_cut_and_full_pages_go_on_to_the_next)
{
    const std::string long_line(140, 'x');
    // The first 140 characters differ from the other 60, so any "b" read back would show that the
    // rest had been wrapped or the cut made too late.
    const std::string too_long = std::string(140, 'a') + std::string(60, 'b');
    PAGES pages = print({long_line.c_str(), too_long.c_str()});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], (std::vector<std::string>{long_line, std::string(140, 'a')}));

    fs::remove_all(print_folder());
    std::vector<std::string> texts;
    // 150 lines must need two pages but not three. The checks leave open where the break falls:
    // the first line, the last line and the total together show that none was lost or repeated
    // there.
    for (int i = 0; i < 150; ++i) texts.push_back("line " + std::to_string(i));
    std::vector<const char*> lines;
    // The pointers refer to strings inside texts, so they are taken only after it has stopped
    // growing; a reallocation would leave earlier ones dangling.
    for (const std::string& t : texts) lines.push_back(t.c_str());
    pages = print(lines);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].front(), "line 0");
    EXPECT_EQ(pages[1].back(), "line 149");
    EXPECT_EQ(pages[0].size() + pages[1].size(), 150u);
}

TEST_F(PRINTING, a_second_print_never_overwrites_the_first_and_the_player_is_told)
{
    const char* first[] = {"first"};
    const char* second[] = {"second"};
    ASSERT_EQ(print_text_pages(first, 1, 140), 1);
    ASSERT_EQ(print_text_pages(second, 1, 140), 1);
    const std::vector<fs::path> files = pdf_files(print_folder());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(pages_of(files[0]), (PAGES{{"first"}}));
    EXPECT_EQ(pages_of(files[1]), (PAGES{{"second"}}));
    // Each successful print puts up one box that is not an error, and the second box must name the
    // second file.
    ASSERT_EQ(reports.boxes().size(), 2u);
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_NE(reports.boxes()[1].text.find(files[1].filename().string()), std::string::npos);
}

TEST_F(PRINTING, an_unwritable_print_folder_is_a_clear_error)
{
    // A file where the folder should be: neither the folder nor a file inside it can be made.
    std::ofstream(print_folder()) << "in the way";
    const char* lines[] = {"Arsenal"};
    // Failure shows in two ways: the return value 0 and a single error box. The obstructing file
    // must also survive, so printing may not clear the path for itself.
    EXPECT_EQ(print_text_pages(lines, 1, 140), 0);
    ASSERT_EQ(reports.error_count(), 1u);
    EXPECT_NE(reports.boxes()[0].text.find("could not be written"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(print_folder()));
}

TEST(local_printer, the_game_knows_of_none) { EXPECT_EQ(has_local_printer(), 0); }

// Only the address matters, as the identity of a manager. No STAFF object lives here, so nothing
// these tests reach may read through the pointer.
char manager_storage;

class PRINT_MESSAGES : public HEADLESS_SCREEN {
protected:
    void SetUp() override
    {
        if (!have_pdftotext()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        HEADLESS_SCREEN::SetUp();
        ASSERT_TRUE(open_screen());
        screen_manager().reset();
        // Without a connection argument the manager belongs to this PC, which is what makes the
        // job below print here. The reset comes first because the screen manager is shared between
        // tests.
        screen_manager().add_manager(0, reinterpret_cast<STAFF*>(&manager_storage));
        set_folder_override("ZEV_PRINT", (folder.path() / "print").string().c_str());
    }
    void TearDown() override
    {
        set_folder_override("ZEV_PRINT", nullptr);
        screen_manager().reset();
        HEADLESS_SCREEN::TearDown();
    }
    test_support::TEMP_FOLDER folder;
    test_support::RECORDING_REPORTS reports;
};

TEST_F(PRINT_MESSAGES, a_job_sent_to_this_pc_prints_here)
{
    SCREEN_MANAGER& sm = screen_manager();
    // The job is opened with its line width, filled line by line, written by print_job and
    // released by end_print_job, after which the display's job pointer is null.
    sm.begin_print_job(140);
    sm.print_line("Premier League");
    sm.print_page_break();
    sm.print_line("Division One");
    sm.print_job();
    sm.end_print_job();
    EXPECT_EQ(sm.local_display().print_job, nullptr);
    sm.print_job();  // no job pending: nothing more is printed

    const std::vector<fs::path> files = pdf_files(folder.path() / "print");
    // One file after two calls of print_job shows that the call without a job wrote nothing.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(pages_of(files[0]), (PAGES{{"Premier League"}, {"Division One"}}));
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
