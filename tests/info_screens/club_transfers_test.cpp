// The Transfers view's season, its choice and order of past moves, which future moves it shows and their
// total, and the fee texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/date.h"
#include "code/info/screens/club_transfers.h"
#include "code/services/transfers.h"

namespace {

// Checks the club screen at two levels. The first tests call the Transfers view's free functions
// directly, with hand-built dates, past moves and future rows, and compare the returned values.
// The later ones draw club 0's page, and in one case a national side's, over a test world: they
// install fake services for the length of a scope, open the screen, set its variables, draw, and
// look for texts among the page's objects. A changed variable or fake answer shows only after
// another draw, so each check follows the draw it depends on.
DATE transfers_day(int day_of_year, int year) { return DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day_of_year), static_cast<std::uint16_t>(year)); }

// The destination club comes before the source club in the arguments, so a call reads person, to,
// from. The day and year are narrowed to the record's field widths, and a move without a fee
// argument costs 0.
PAST_MOVE transfers_move(std::int32_t person, std::int32_t to, std::int32_t from, std::uint8_t kind, int day_of_year, int year, std::int32_t fee = 0)
{
    PAST_MOVE m;
    m.person = person;
    m.to_club = to;
    m.from_club = from;
    m.kind = kind;
    m.day = static_cast<std::int16_t>(day_of_year);
    m.year = static_cast<std::uint16_t>(year);
    m.fee = fee;
    return m;
}

TEST(CLUB_TRANSFERS_VIEW, season_across_the_new_year_before_and_after_the_change_day)
{
    // A season from day 200: before it today's season is last year's, and the latest offered too.
    const TRANSFERS_SEASON before = transfers_view_season(transfers_day(100, 2004), transfers_day(200, 2004), 2004);
    EXPECT_EQ(before.effective, 2003);
    EXPECT_EQ(before.latest, 2003);
    const TRANSFERS_SEASON after = transfers_view_season(transfers_day(250, 2004), transfers_day(200, 2004), 2004);
    EXPECT_EQ(after.effective, 2004);
    EXPECT_EQ(after.latest, 2004);
    // Within the calendar year (season from day 0) nothing moves.
    const TRANSFERS_SEASON calendar = transfers_view_season(transfers_day(0, 2004), transfers_day(0, 2004), 2002);
    // The season asked for, 2002, is kept, while the latest one on offer follows today's year,
    // 2004.
    EXPECT_EQ(calendar.effective, 2002);
    EXPECT_EQ(calendar.latest, 2004);
}

TEST(CLUB_TRANSFERS_VIEW, the_first_season_of_the_game_starts_early_in_its_year)
{
    // The game started in 2001: its 2001 season (from day 200) holds the year's moves from day 1; later seasons
    // start on their own day.
    EXPECT_EQ(transfers_season_first_day(transfers_day(200, 2001), 2001, 2001), transfers_day(1, 2001));
    EXPECT_EQ(transfers_season_first_day(transfers_day(200, 2002), 2002, 2001), transfers_day(200, 2002));
    // Day 50 lies before the usual start on day 200, so a first day of 200 would leave one move.
    // Two are found only because the first season reaches back to day 1.
    const std::vector<PAST_MOVE> moves = {transfers_move(3, 0, 7, 0, 50, 2001), transfers_move(4, 0, 7, 0, 210, 2001)};
    EXPECT_EQ(select_past_moves(moves, 0, transfers_bit::players_in, transfers_season_first_day(transfers_day(200, 2001), 2001, 2001),
                                transfers_day(200, 2002)).size(),
              2u);
}

TEST(CLUB_TRANSFERS_VIEW, past_moves_chosen_by_selection_and_season_oldest_first)
{
    const std::int32_t club = 7;
    // The list is deliberately out of date order: person 5 (day 205) stands after person 1 (day
    // 210). Selection has to sort as well as filter.
    const std::vector<PAST_MOVE> moves = {
        transfers_move(1, club, 3, 0, 210, 2004, 500), transfers_move(2, club, 3, 2, 220, 2004), transfers_move(3, club, -1, 5, 230, 2004),
        transfers_move(4, 3, club, 0, 240, 2004), transfers_move(5, club, 3, 4, 205, 2004), transfers_move(6, club, 3, 1, 199, 2004),  // day before
        transfers_move(7, club, 3, 0, 200, 2005),                                                                  // the end day
        transfers_move(8, club, 3, 0, 10, 2005),
    };
    // The end is excluded. Person 7 moves on day 200 of 2005, which belongs to the next season,
    // and so is missing from the players in.
    const DATE first = transfers_day(200, 2004), end = transfers_day(200, 2005);
    // Keeps the order select_past_moves returns, so one comparison checks both the choice and the
    // sorting.
    auto persons = [&](std::int32_t selection) {
        std::vector<std::int32_t> out;
        for (const PAST_MOVE& m : select_past_moves(moves, club, selection, first, end)) out.push_back(m.person);
        return out;
    };
    // Day 205, day 210, then day 10 of 2005: the year counts before the day, or person 8 would
    // come first. Person 6, on day 199, is too early.
    EXPECT_EQ(persons(transfers_bit::players_in), (std::vector<std::int32_t>{5, 1, 8}));
    EXPECT_EQ(persons(transfers_bit::players_out), (std::vector<std::int32_t>{4}));
    // Person 2 has kind 2, which puts the move under loans and keeps it out of the players in
    // above.
    EXPECT_EQ(persons(transfers_bit::loans_in), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(persons(transfers_bit::loans_out), (std::vector<std::int32_t>{}));
    // Kind 5 counts as staff, and the move is listed although its source club is -1.
    EXPECT_EQ(persons(transfers_bit::staff_in), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(persons(transfers_bit::staff_out), (std::vector<std::int32_t>{}));
}

TEST(CLUB_TRANSFERS_VIEW, future_moves_shown_and_totalled)
{
    // Direction 1 adds the fee to the total and direction 0 subtracts it, as the sums below show.
    auto row = [](std::int32_t person, std::int32_t other, std::int32_t direction, std::int32_t fee, std::uint8_t stage, std::uint8_t open) {
        FUTURE_MOVE_ROW r;
        r.person = person;
        r.other_club = other;
        r.direction = direction;
        r.fee = fee;
        r.stage = stage;
        r.made_public = open;
        return r;
    };
    // A computer club's secret offer is shown only to the manager of the club or of its other party.
    const FUTURE_MOVE_ROW secret = row(1, 9, 1, 100, 1, 0);
    // The second argument is the club whose view is drawn, the third the viewing manager's club,
    // with -1 for none.
    EXPECT_FALSE(future_row_shown(secret, 7, -1));
    EXPECT_FALSE(future_row_shown(secret, 7, 4));
    EXPECT_TRUE(future_row_shown(secret, 7, 7));
    EXPECT_TRUE(future_row_shown(secret, 7, 9));
    // Either the public mark or, in the next check, stage 6 is enough to show the row to a viewer
    // with no club.
    EXPECT_TRUE(future_row_shown(row(1, 9, 1, 100, 1, 1), 7, -1));
    EXPECT_TRUE(future_row_shown(row(1, 9, 1, 100, 6, 0), 7, -1));
    // A player sold twice counts once; two purchases of one player both subtract.
    EXPECT_EQ(future_rows_total({row(1, 9, 1, 100, 0, 1), row(1, 8, 1, 100, 1, 1)}), 100);
    // Both purchases count although the person is the same: -40 - 40 = -80.
    EXPECT_EQ(future_rows_total({row(2, 9, 0, 40, 0, 1), row(2, 8, 0, 40, 1, 1)}), -80);
    EXPECT_EQ(future_rows_total({}), 0);
}

TEST(CLUB_TRANSFERS_VIEW, fee_texts)
{
    struct CASE {
        std::int32_t fee;
        int kind;
        bool past;
        const char* text;
    };
    // With a fee of 0 the kind picks the word, and kind 2 reads differently for past and future
    // moves. With a fee the amount is written, and kind 1 adds a suffix. The pound sign's literal
    // is split from the digits because a hex escape would otherwise swallow them.
    const CASE cases[] = {{0, 1, true, "Exch"}, {0, 2, true, "Loan"}, {0, 2, false, "Free"}, {0, 4, true, "Bos"},
                          {0, 0, true, "Free"}, {0, 5, true, "Free"}, {1500, 0, true, "\xA3" "1500"},
                          {1500, 1, true, "\xA3" "1500 p/x"}};
    for (const CASE& c : cases) {
        char text[100];
        transfer_fee_text(c.fee, c.kind, c.past, text, sizeof text);
        // The std::string makes this a comparison of contents; two char pointers would be compared
        // by address.
        EXPECT_EQ(std::string(text), c.text) << c.fee << " " << c.kind;
    }
}

}  // namespace

// The view drawn on club 0's screen over the test world, with the market's answers faked.
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/club_info.h"
#include "code/info/screens/club_screen.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/support/test_world.h"

namespace {

// Stands in for the market and counts how often it is asked, which shows whether the view keeps
// its list between draws.
class FAKE_MARKET : public TRANSFER_RELEASE_SERVICES, public TRANSFER_MARKET_SERVICES {
public:
    std::vector<PAST_MOVE> moves;
    // Mutable because the counting happens inside a const override.
    mutable int asked = 0;
    // Ignores the four numbers it is given and hands out the whole list, so leaving out moves of
    // other seasons is up to the caller.
    void get_past_moves(int, int, int, int, std::vector<PAST_MOVE>& out) const override
    {
        ++asked;
        out = moves;
    }
};

// One object answers for both the club's money and the current human manager, so a test installs
// it in two service slots.
class FAKE_ACCOUNTS : public FINANCE_SERVICES, public HUMAN_MANAGER_SERVICES {
public:
    // Null means no human manager, which makes the info tab fall back to General Info.
    const STAFF* manager = nullptr;
    CLUB_MONEY_TOTALS totals[4];
    const STAFF* current_human_manager() const override { return manager; }
    // Gives the same totals for whichever club is asked about and writes four entries, so the
    // caller's array must hold at least four.
    bool get_money_totals(const CLUB&, CLUB_MONEY_TOTALS* four) const override
    {
        for (int i = 0; i < 4; ++i) four[i] = totals[i];
        return true;
    }
};

class CLUB_PAGE : public HEADLESS_PAGE<::testing::Test> {
protected:
    CLUB_PAGE() : HEADLESS_PAGE("club_page_failed.png") {}
    // This override replaces the base fixture's SetUp, so the base version has to be called
    // explicitly once the world is built.
    void SetUp() override
    {
        test_support::make_test_world();
        HEADLESS_PAGE::SetUp();
    }
    // The view is chosen after the screen is opened and before the draw, so the first draw already
    // shows it.
    void show(int view)
    {
        open_club_screen(database_tables().clubs.get(0), 0, 0, 0, 0);
        screen_manager().set_current_slot(0);
        screen_manager().set_var(club_var::view, view);
        draw_current();
    }
    // Index 0 is a valid object; only a negative result means the text is not on the page.
    bool shows(const char* text) { return object_with_text(text) >= 0; }
    // Club 0's Finances & Info tab drawn on one of its pages (a fresh screen).
    void show_info_page(std::int32_t page_bit)
    {
        // Clears what an earlier call left behind, so a test can show several pages in turn.
        screen_manager().reset();
        open_club_screen(database_tables().clubs.get(0), 0, 0, 0, 0);
        screen_manager().set_current_slot(0);
        screen_manager().set_var(club_var::view, 5);
        screen_manager().set_var(club_var::info_page, page_bit);
        draw_current();
    }
    test_support::RECORDING_REPORTS reports;
};

TEST_F(CLUB_PAGE, transfers_view_lists_the_seasons_moves_and_their_total)
{
    FAKE_MARKET market;
    // Declared after the fake, so it is destroyed first and the slot does not outlive the object
    // it points to.
    SCOPED_SERVICE<TRANSFER_RELEASE_SERVICES> released(&market);
    // Taken from the world's own date, so the moves fall in the current season whatever year the
    // world starts in.
    const int year = game_state().today.year;
    market.moves = {transfers_move(1, 0, 3, 0, 10, year, 700), transfers_move(2, 0, -1, 4, 20, year), transfers_move(3, 0, 4, 0, 30, year + 1, 999)};
    show(2);
    EXPECT_TRUE(shows("Players In - Season")) << "heading";
    EXPECT_TRUE(shows("Free Transfer"));
    EXPECT_TRUE(shows("Bos"));
    EXPECT_TRUE(shows("\xA3" "700"));
    EXPECT_FALSE(shows("\xA3" "999")) << "a move of the next season";
    EXPECT_EQ(market.asked, 1);
    // Nothing has changed since the first draw, so the count must stay at 1.
    draw_current();
    EXPECT_EQ(market.asked, 1) << "the season's list is kept between draws";
    leave_club_screen();
}

TEST_F(CLUB_PAGE, income_total_is_the_sum_of_its_rows_and_a_loss_is_bracketed)
{
    FAKE_ACCOUNTS accounts;
    accounts.manager = &test_support::make_human_manager(0, 0);
    // Each field gets a different amount, so a row that reads a neighbouring field shows up in the
    // sum.
    for (int i = 0; i < 18; ++i) accounts.totals[0].amount[i] = 100 + i;
    accounts.totals[0].amount[0] = 5000;  // players bought: a loss this month
    SCOPED_SERVICE<FINANCE_SERVICES> finance(&accounts);
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> humans(&accounts);
    show_info_page(info_view_bit::income);
    // Income fields 1 and 10 to 17: 101 + 110 + ... + 117.
    std::int64_t sum = 101;
    // Adds 110 to 117, which is 908, to the 101 above: 1009 in all.
    for (int i = 10; i < 18; ++i) sum += 100 + i;
    EXPECT_TRUE(shows(("\xA3" + std::to_string(sum)).c_str())) << sum;
    screen_manager().set_var(club_var::info_page, info_view_bit::finances);
    draw_current();
    std::int64_t out = 5000;
    // Adds 102 to 109, which is 844, to the 5000: 5844 spent. Less the income of 1009, the loss is
    // 4835, shown in brackets.
    for (int i = 2; i < 10; ++i) out += 100 + i;
    EXPECT_TRUE(shows(("(\xA3" + std::to_string(out - sum) + ")").c_str())) << out - sum;
    // The View menu's items switch the page.
    screen_manager().set_var(club_var::info_page, info_view_bit::general);
    draw_current();
    std::int16_t item = -1;
    for (int i = 0; i < page().object_count; ++i)
        if (page().object(i).action == 32 && page().object(i).parameter == info_view_bit::expenditure) item = static_cast<std::int16_t>(i);
    // Stops the test here if the menu item is missing, because -1 would otherwise be passed on as
    // an object index.
    ASSERT_GE(item, 0);
    EXPECT_EQ(club_screen_event(item), event_result::rebuild);
    draw_current();
    EXPECT_TRUE(shows("Signing On Fees"));
    // Some C libraries print a null string argument as this text, so finding it would mean a row
    // has no caption.
    EXPECT_FALSE(shows("(null)"));
    // Another club sees General Info whatever the page variable says.
    accounts.manager = nullptr;
    draw_current();
    EXPECT_TRUE(shows("Training Ground"));
    EXPECT_TRUE(shows("(Rented Stadium), ")) << "a ground the club does not own, with its city";
    EXPECT_FALSE(shows("Profit"));
}

// Money values are written in text format 1 after a leading currency symbol, and in format 0x40 for a
// currency written with a trailing one.
TEST_F(CLUB_PAGE, money_values_take_the_format_of_the_currency_symbol)
{
    // Lets one fake play both kinds of currency: a prefix of 1 writes the symbol first, 0 writes
    // it after the amount.
    struct TRAILING : FAKE_ACCOUNTS {
        int prefix = 1;
        int currency_prefix_length() const override { return prefix; }
        void format_money(char* text, int length, std::int64_t amount, int) const override
        {
            std::snprintf(text, static_cast<std::size_t>(length), prefix ? "$%lld" : "%lld Kr", static_cast<long long>(amount));
        }
    } accounts;
    accounts.manager = &test_support::make_human_manager(0, 0);
    accounts.totals[0].amount[10] = 4321;  // gate receipts this month
    SCOPED_SERVICE<FINANCE_SERVICES> finance(&accounts);
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> humans(&accounts);
    for (const int prefix : {1, 0}) {
        // Set before the page is drawn, since both the text and its format are settled during the
        // draw.
        accounts.prefix = prefix;
        show_info_page(info_view_bit::income);
        const std::int16_t value = object_with_text(prefix ? "$4321" : "4321 Kr");
        ASSERT_GE(value, 0) << prefix;
        EXPECT_EQ(page().object(value).text_format, prefix ? 1 : 0x40) << prefix;
    }
    // A report raised while drawing fails the test, with its caption and text in the message.
    for (const auto& box : reports.boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(CLUB_PAGE, stats_view_shows_caps_for_a_national_side_and_wages_for_a_club)
{
    struct CASE {
        std::int32_t club;
        bool national;
    };
    for (const CASE c : {CASE{0, false}, CASE{24, true}}) {
        screen_manager().reset();
        open_club_screen(database_tables().clubs.get(c.club), 0, 0, 0, 0);
        screen_manager().set_current_slot(0);
        screen_manager().set_var(club_var::view, 5);
        screen_manager().set_var(club_var::info_page, info_view_bit::stats);
        draw_current();
        EXPECT_TRUE(shows("Number Of Players")) << c.club;
        // Comparing with the flag checks presence for the national side and absence for the club
        // in one line.
        EXPECT_EQ(shows("Total Number Of Caps"), c.national) << c.club;
        EXPECT_EQ(shows("Total Wage Bill - Squad (p/w)"), !c.national) << c.club;
        EXPECT_EQ(shows("Highest Valued Player"), !c.national) << c.club;
        leave_club_screen();
    }
}

}  // namespace
