// The deadline news of a day around the window dates, across the turn of the year.
#include <gtest/gtest.h>

#include "code/transfer/transfer_deadlines.h"

namespace {

// Checks which deadline news a given day brings for one window date. Each table row pairs a date
// rule with a day and the single expected item, or none; a separate test checks how a weekday rule
// shifts the date itself.
struct DEADLINE_CASE {
    const char* name;
    TRANSFER_WINDOW_DATE entry;
    DATE today;
    // 0 the day after a closing, 1 the closing day, 2 exactly seven days before, 3 the opening
    // day.
    int kind;  // -1 no news
    // The window date's year, not today's: 25 December 2001 plus seven days gives 2002.
    int year;
    bool close_window;
};

TEST(TRANSFER_DEADLINES, news_of_the_day)
{
    // Months count from 0, so 31, 7 is 31 August; the -1 sets no weekday rule.
    const TRANSFER_WINDOW_DATE august_close{3, 0, -1, 31, 7, 0};
    const TRANSFER_WINDOW_DATE july_open{3, 0, -1, 1, 6, 1};
    const TRANSFER_WINDOW_DATE new_year_close{5, 1, -1, 1, 0, 0};
    const TRANSFER_WINDOW_DATE year_end_close{0, 1, -1, 31, 11, 0};
    const DEADLINE_CASE cases[] = {
        {"deadline today", august_close, DATE::DATE_from_dmy(31, 7, 2001), 1, 2001, false},
        {"deadline passed: the nation's window closes", august_close, DATE::DATE_from_dmy(1, 8, 2001), 0, 2001, true},
        {"deadline next week", august_close, DATE::DATE_from_dmy(24, 7, 2001), 2, 2001, false},
        {"six days before", august_close, DATE::DATE_from_dmy(25, 7, 2001), -1, 0, false},
        {"the window opens", july_open, DATE::DATE_from_dmy(1, 6, 2001), 3, 2001, false},
        {"an opening yesterday says nothing", july_open, DATE::DATE_from_dmy(2, 6, 2001), -1, 0, false},
        {"next week is next year", new_year_close, DATE::DATE_from_dmy(25, 11, 2001), 2, 2002, false},
        {"yesterday was last year, for the continent", year_end_close, DATE::DATE_from_dmy(1, 0, 2002), 0, 2001, false},
    };
    for (const DEADLINE_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const TRANSFER_WINDOW_DATE* entries[] = {&c.entry};
        const std::vector<DEADLINE_NEWS> news = find_deadline_news(c.today, entries);
        if (c.kind == -1) {
            EXPECT_TRUE(news.empty());
            continue;
        }
        // ASSERT stops here on a wrong count, since news[0] below needs an element.
        ASSERT_EQ(news.size(), 1u);
        EXPECT_EQ(+news[0].kind, c.kind);
        EXPECT_EQ(+news[0].year, c.year);
        EXPECT_EQ(+news[0].close_window, c.close_window);
    }
}

TEST(TRANSFER_DEADLINES, a_weekday_rule_moves_the_date)
{
    // 31 August 2001 was a Friday; a Monday rule moves it to 3 September.
    const TRANSFER_WINDOW_DATE monday_close{2, 0, 0, 31, 7, 0};
    // Weekday 0 is Monday, and the move may cross into the next month.
    EXPECT_EQ(get_window_date(monday_close, 2001), DATE::DATE_from_dmy(3, 8, 2001));
}

}  // namespace
