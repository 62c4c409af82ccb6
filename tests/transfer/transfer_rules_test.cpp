// The transfer rules: window tests, the deadline table, the deadline news and its texts, and the rules the
// nations add (quotas, loans, recalls, second-window counts).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "base/comp_text.h"
#include "code/database/names/index_global_names.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/transfer/rules/transfer_rules.h"
#include "tests/transfer/transfer_world.h"

namespace transfer_test {
namespace {

// Months count from zero, so the bare numbers in the dmy calls below run one behind the calendar:
// 8 is September, 10 is November and 3 is April.
constexpr std::uint8_t jan = 0, feb = 1, jun = 5, jul = 6, aug = 7, dec = 11;

// Rules with windows of a test's choosing.
class TEST_RULES : public TRANSFER_RULES {
public:
    TEST_RULES(std::int32_t nation, std::initializer_list<TRANSFER_WINDOW> windows) : TRANSFER_RULES(1, nation, -1)
    {
        // The list is assigned in the body because a constructor can't name a base class's member
        // in its initialiser list. It replaces whatever windows the base constructor left.
        windows_ = windows;
    }
};

// Builds an opening and a closing date. A weekday of -1 means the opening has no weekday rule, and
// the closing date is given none. The last value is the start mark, 1 for the opening and 0 for
// the closing.
TRANSFER_WINDOW window(std::uint8_t open_day, std::uint8_t open_month, std::uint8_t close_day, std::uint8_t close_month,
                       std::int8_t open_weekday = -1)
{
    return {{1, 0, open_weekday, open_day, open_month, 1}, {1, 0, -1, close_day, close_month, 0}};
}

// Takes plain ints and casts them, so that calls can mix the month constants with literals without
// narrowing errors.
DATE dmy(int day, int month, int year) { return DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month), static_cast<std::uint16_t>(year)); }

struct WINDOW_CASE {
    const char* name;
    TRANSFER_WINDOW window;
    DATE date;
    int open;
};

// The dates sit on and just beside the edges of each window. The winter window opens in month 11
// and closes in month 0, so a plain "open <= date <= close" comparison would never find it open.
TEST_F(TRANSFER_TEST, window_tests_take_both_ends_and_wrap_over_the_new_year)
{
    const TRANSFER_WINDOW winter = window(1, dec, 31, jan);
    const TRANSFER_WINDOW summer = window(1, jul, 31, aug);
    // 1 July 2001 is a Sunday: the Saturday rule moves the opening back to 30 June.
    const TRANSFER_WINDOW saturday = window(1, jul, 31, aug, 5);
    // The Saturday rows use the same two dates as the summer window. 30 June is shut for the plain
    // window and open under the weekday rule, while 29 June is a day too early for both.
    const WINDOW_CASE cases[] = {
        {"winter window in December", winter, dmy(15, dec, 2001), 1},
        {"winter window in January", winter, dmy(15, jan, 2002), 1},
        {"winter window's last day", winter, dmy(31, jan, 2002), 1},
        {"winter window closed in February", winter, dmy(1, feb, 2002), 0},
        {"winter window closed in November", winter, dmy(30, 10, 2001), 0},
        {"first day", summer, dmy(1, jul, 2001), 1},
        {"last day", summer, dmy(31, aug, 2001), 1},
        {"the day before", summer, dmy(30, jun, 2001), 0},
        {"the day after", summer, dmy(1, 8, 2001), 0},
        {"weekday rule: the Saturday before", saturday, dmy(30, jun, 2001), 1},
        {"weekday rule: the Friday before", saturday, dmy(29, jun, 2001), 0},
    };
    for (const WINDOW_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TRANSFER_RULES::is_window_open(c.date, c.window), c.open);
    }
}

// Covers both sources of the 365-day answer: rules with no windows at all, and rules whose window
// is shut on the day asked about.
TEST_F(TRANSFER_TEST, a_nation_without_windows_is_always_open_and_a_deadline_is_a_year_away)
{
    TEST_RULES none(0, {});
    const TRANSFER_WINDOW unused = window(1, jul, 31, aug);
    // Starts as a real pointer, so the null expected below can only come from the call writing it.
    // The -1 in code further down does the same job.
    const TRANSFER_WINDOW* found = &unused;
    EXPECT_EQ(none.find_open_window(dmy(3, 3, 2002), &found), 1);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(none.days_to_next_deadline(), 365);
    std::int16_t code = -1;
    EXPECT_EQ(none.can_sign(database_tables().clubs[1], &database_tables().staff[player(1)], nullptr, dmy(3, 3, 2002), &code), 1);
    EXPECT_EQ(code, 0);

    // Today is 1 July 2001: open until 31 August (61 days); a window over the new year counts into the next.
    TEST_RULES summer(0, {window(1, jul, 31, aug)});
    // 30 days are left in July after the 1st, and 31 more in August, which makes 61.
    EXPECT_EQ(summer.days_to_next_deadline(), 61);
    // days_to_next_deadline takes no date, so the test moves the game's own day. From 20 December
    // there are 11 days to the year's end and 31 in January, hence 42.
    game_state().today = dmy(20, dec, 2001);
    TEST_RULES winter(0, {window(1, dec, 31, jan)});
    EXPECT_EQ(winter.days_to_next_deadline(), 42);
    // The summer window is shut on 20 December. The expected answer is the flat 365, not the 254
    // days to the next 31 August.
    EXPECT_EQ(summer.days_to_next_deadline(), 365);
    // No player is passed here, so the refusal and its code 9 have to come from the date alone.
    EXPECT_EQ(summer.can_sign(database_tables().clubs[1], nullptr, nullptr, game_state().today, &code), 0);
    EXPECT_EQ(code, 9);
}

TEST_F(TRANSFER_TEST, the_deadline_table_holds_every_window_date_sorted_by_month_and_day)
{
    // The test world has England, Scotland, Argentina and the continent.
    int windows = 0;
    // A nation without rules has a null slot, which the count has to skip.
    for (int i = 0; i < rules_object_count; ++i)
        if (const TRANSFER_RULES* rules = manager->get_rules(i)) windows += rules->window_count();
    EXPECT_NE(manager->get_rules(euro_rules), nullptr);
    EXPECT_NE(manager->get_rules(england_rules), nullptr);
    EXPECT_NE(manager->get_rules(scotland_rules), nullptr);
    EXPECT_NE(manager->get_rules(argentina_rules), nullptr);
    EXPECT_EQ(manager->get_rules(spain_rules), nullptr);
    EXPECT_EQ(manager->get_rules(euro_rules)->window_count(), 0);
    EXPECT_EQ(manager->get_rules(euro_rules)->kind(), rules_continent);
    EXPECT_EQ(manager->get_rules(england_rules)->kind(), rules_nation);
    const std::vector<const TRANSFER_WINDOW_DATE*>& dates = manager->deadline_dates();
    // Each window puts two entries in the table, its opening and its closing date, so 6 windows
    // give 12.
    ASSERT_EQ(static_cast<int>(dates.size()), 2 * windows);
    EXPECT_EQ(windows, 6);
    for (std::size_t i = 1; i < dates.size(); ++i) {
        // A day is at most 31, so multiplying the month by 32 keeps the order right across month
        // ends: 31 August is 7 * 32 + 31 = 255 and 1 September is 8 * 32 + 1 = 257. Equal dates
        // are allowed, as two nations may share one.
        const int before = dates[i - 1]->month * 32 + dates[i - 1]->day;
        const int after = dates[i]->month * 32 + dates[i]->day;
        EXPECT_LE(before, after);
    }
    // Each window's dates name their owner and number, opening first.
    for (int i : {england_rules, scotland_rules, argentina_rules}) {
        const TRANSFER_RULES& rules = *manager->get_rules(i);
        for (std::size_t k = 0; k < rules.windows().size(); ++k) {
            const TRANSFER_WINDOW& w = rules.windows()[k];
            // The unary + hands gtest a plain number instead of the stored field itself.
            EXPECT_EQ(+w.start.owner, i);
            EXPECT_EQ(+w.end.owner, i);
            // Window numbers count from 0 and match the window's place in its nation's list.
            EXPECT_EQ(+w.start.window_number, k);
            EXPECT_EQ(+w.start.is_start, 1);
            EXPECT_EQ(+w.end.is_start, 0);
        }
    }
}

// Adds a news store and a human manager to the transfer world, so that a test can run the days and
// then read what that manager was told.
class DEADLINE_NEWS_TEST : public TRANSFER_TEST {
protected:
    void SetUp() override
    {
        // The base has to run first: it builds the staff table that human points into.
        TRANSFER_TEST::SetUp();
        create_news(nullptr);
        human = &database_tables().staff[scouting_test::first_human];
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the news goes while the transfer world still
        // stands.
        destroy_news();
        TRANSFER_TEST::TearDown();
    }
    std::vector<NEWS_ITEM> deadline_news() const
    {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : get_news()->get_items(human, 0))
            if (item.type_id == 4018) found.push_back(item);
        return found;
    }
    // Runs the market's three parts of each day from `from` to `to`.
    void run_days(DATE from, DATE to)
    {
        // Both ends are included. The game's day and time are set before each call, so code that
        // reads the game state sees the same moment as the arguments.
        for (DATE d = from; !d.is_after(to); d = d.add_days(1))
            for (std::uint8_t tod = 0; tod < 3; ++tod) {
                game_state().today = d;
                game_state().time_of_day = tod;
                manager->process_time_of_day(d, tod);
            }
    }
    STAFF* human = nullptr;
};

TEST_F(DEADLINE_NEWS_TEST, an_english_manager_hears_of_the_english_deadlines_only)
{
    // England's summer window closes on 31 August: next week on the 24th, today on the 31st, passed on
    // 1 September, lifted again the same day as the second window opens.
    run_days(dmy(1, jul, 2001), dmy(2, 8, 2001));
    // A set ignores the order of arrival but also hides repeats, which is why the number of items
    // is checked separately at the end.
    std::set<std::tuple<int, int, int>> seen;  // kind, day of the year, window number
    for (const NEWS_ITEM& item : deadline_news()) {
        EXPECT_EQ(item.get_field(0), england_rules);
        EXPECT_EQ(item.get_field(4), 2001);
        EXPECT_EQ(item.get_field(5), ENGLAND);
        seen.emplace(item.get_field(1), item.get_field(3), item.get_field(2));
    }
    const int closing = dmy(31, aug, 2001).day;
    // The first three items all carry the closing day and window 0, even the one sent a week
    // ahead. The lifted item carries the opening day of window 1.
    const std::set<std::tuple<int, int, int>> expected = {
        {2, closing, 0}, {1, closing, 0}, {0, closing, 0}, {3, dmy(1, 8, 2001).day, 1}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(deadline_news().size(), 4u);
}

struct NEWS_TEXT_CASE {
    int kind;
    const char* headline;
    const char* body_end;
};

TEST_F(DEADLINE_NEWS_TEST, the_deadline_texts_follow_the_kind)
{
    const NEWS_TEXT_CASE cases[] = {
        {0, "Transfer deadline", " clubs has passed."},
        {1, "Transfer deadline today", " clubs is today."},
        {2, "Transfer deadline in one week", " clubs is next week."},
        {3, "Transfer deadline lifted", " clubs are now allowed to buy players again."},
    };
    for (const NEWS_TEXT_CASE& c : cases) {
        SCOPED_TRACE(c.kind);
        // Only the rules, the kind and the nation are filled in, which is enough for the text.
        NEWS_ITEM item(4018);
        item.set_field(0, england_rules);
        item.set_field(1, c.kind);
        item.set_field(5, ENGLAND);
        COMP_TEXT headline;
        // Part 0 asks for the headline and part 1 for the body.
        ASSERT_EQ(get_transfer_deadline_news_text(item, 0, headline), 1);
        EXPECT_STREQ(headline.text(), c.headline);
        COMP_TEXT body;
        ASSERT_EQ(get_transfer_deadline_news_text(item, 1, body), 1);
        const std::string text = body.text();
        // Stops the case if the body is too short. Otherwise the subtraction below would wrap
        // round and substr would throw.
        ASSERT_GE(text.size(), std::string(c.body_end).size());
        EXPECT_EQ(text.substr(text.size() - std::string(c.body_end).size()), c.body_end);
    }
    // 7 is not one of the four kinds: the call must return 0 and leave the caller's text as it
    // was, which the "kept" seed makes visible.
    NEWS_ITEM unknown(4018);
    unknown.set_field(0, england_rules);
    unknown.set_field(1, 7);
    COMP_TEXT untouched("kept");
    EXPECT_EQ(get_transfer_deadline_news_text(unknown, 0, untouched), 0);
    EXPECT_STREQ(untouched.text(), "kept");
}

}  // namespace
}  // namespace transfer_test
