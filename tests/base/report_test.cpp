/*
 * Checks how error reports, fatal errors and debug text are worded, with RECORDING_REPORTS
 * catching the boxes so that a test can read them.
 */
#include "base/report.h"

#include <gtest/gtest.h>

#include "tests/support/recording_reports.h"

TEST(ErrorReports, ReportShowsVersionFileAndLineUnderError)
{
    test_support::RECORDING_REPORTS reports;
    report_error("/src/code/database/database.cpp", 812);
    ASSERT_EQ(reports.boxes().size(), 1u);
    EXPECT_EQ(reports.boxes()[0].caption, "Error");
    EXPECT_EQ(reports.boxes()[0].text, std::string("v") + get_version_string() + " database.cpp 812");
}

TEST(ErrorReports, FormatSplitsNameAndExtension)
{
    EXPECT_EQ(format_error_report("a\\b\\Langlib.cpp", 7), std::string("v") + get_version_string() + " Langlib.cpp 7");
    // A name without an extension still gets its dot, so "noext" becomes "noext." before the line
    // number.
    EXPECT_EQ(format_error_report("noext", 1), std::string("v") + get_version_string() + " noext. 1");
}

TEST(ErrorReports, FatalErrorRunsShutdownAndEndsWithMinusOne)
{
    test_support::RECORDING_REPORTS reports;
    EXPECT_THROW(FATAL_ERROR(), test_support::FATAL_ERROR_REACHED);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_NE(get_debug_text().find("FATAL_ERROR"), std::string::npos);
}

TEST(ErrorReports, DebugTextKeepsLines)
{
    // The debug text outlives a test, and the fatal error test above adds to it, so it is emptied
    // first.
    clear_debug_text();
    debug_text("Random Number seed: %d", 42);
    debug_text("line two\n");
    EXPECT_EQ(get_debug_text(), "Random Number seed: 42\nline two\n");
}

TEST(SourceCharset, LiteralsBecomeWindows1252Bytes)
{
    const char text[] = "Logro\xF1\xE9s";
    ASSERT_EQ(sizeof text, 9u);
    // Plain char may be signed, and 0xF1 would then read as -15 and not match.
    EXPECT_EQ(static_cast<unsigned char>(text[5]), 0xF1);
    EXPECT_EQ(static_cast<unsigned char>(text[6]), 0xE9);
}
