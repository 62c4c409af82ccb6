// The transfers list and the status, listing, release, trial, shortlist, withdrawal and regulations screens:
// their rules in tables (the period and page steps, the list's order and nation filter, the release
// compensation, the trial length, the exclusive transfer choices and the asking price's stops), and the
// screens drawn headless over the transfer tests' world with a human manager at club 0 (each kept as a PNG).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "base/date.h"
#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/person_names.h"
#include "code/services/human_managers.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "code/transfer/screens/transfer_list_screens.h"
#include "code/transfer/screens/transfer_screen_parts.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_records.h"
#include "platform/headless/headless.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/transfer/transfer_world.h"

namespace {

using transfer_test::player;

// Months count from zero here too, so dmy(10, 6, 2000) is 10 July 2000.
DATE dmy(int day, int month, int year) { return DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month), static_cast<std::uint16_t>(year)); }

// A step is held between the month or year of the game's start and that of today. The function
// reports whether it moved, and a refused step must leave the period unchanged.
TEST(TRANSFERS_LIST_RULES, period_steps_stop_at_the_start_and_today)
{
    const DATE start = dmy(10, 6, 2000), today = dmy(5, 1, 2002);  // July 2000 .. February 2002
    struct CASE {
        TRANSFER_PERIOD from;
        int direction;
        bool moved;
        TRANSFER_PERIOD to;
    };
    // In the year view only the year is compared and the month is carried along. April 2001 steps
    // to April 2002 although today is in February 2002, and the switch back to months has to
    // correct that.
    const CASE cases[] = {
        {{6, 2000, true}, -1, false, {6, 2000, true}},   // the first month of the game
        {{1, 2002, true}, 1, false, {1, 2002, true}},    // the current month
        {{11, 2000, true}, 1, true, {0, 2001, true}},    // December to January
        {{0, 2001, true}, -1, true, {11, 2000, true}},   // January to December
        {{3, 2000, false}, -1, false, {3, 2000, false}}, // the start year
        {{3, 2001, false}, 1, true, {3, 2002, false}},
        {{3, 2002, false}, 1, false, {3, 2002, false}},  // this year
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.month << "/" << c.from.year << " view " << c.from.month_view << " step " << c.direction);
        // The step changes the period in place, so each case works on a copy.
        TRANSFER_PERIOD p = c.from;
        EXPECT_EQ(step_transfer_period(p, c.direction, start, today), c.moved);
        EXPECT_EQ(p, c.to);
    }
    // The year view of this year switched to the month view shows today's month, not a later one; in the
    // start year not an earlier month than the start.
    EXPECT_EQ(switch_transfer_view({9, 2002, false}, true, start, today), (TRANSFER_PERIOD{1, 2002, true}));
    // March 2000 lies before the start in July 2000, so month 2 is raised to 6. The next check
    // goes the other way, to the year view, where the month is kept as it is.
    EXPECT_EQ(switch_transfer_view({2, 2000, false}, true, start, today), (TRANSFER_PERIOD{6, 2000, true}));
    EXPECT_EQ(switch_transfer_view({2, 2001, true}, false, start, today), (TRANSFER_PERIOD{2, 2001, false}));
}

// Checks the list's helpers without a screen: the page steps, the sort, the nation filter and the
// words shown in place of a fee.
TEST(TRANSFERS_LIST_RULES, pages_order_filter_and_fee_words)
{
    struct PAGE_CASE {
        int page, action, pages, expected;
    };
    // Actions 5 and 8 move ten pages back and on, 6 and 7 one page, and the result is held between
    // 1 and the number of pages. Page 11 goes back to 1, page 10 would reach 0 and is held at 1,
    // and page 25 would reach 35 and is held at 30.
    for (const PAGE_CASE& c : {PAGE_CASE{10, 5, 30, 1}, {11, 5, 30, 1}, {25, 5, 30, 15}, {1, 6, 30, 1}, {30, 7, 30, 30}, {25, 8, 30, 30},
                               {3, 8, 30, 13}, {4, 6, 30, 3}})
        EXPECT_EQ(step_transfer_page(c.page, c.action, c.pages), c.expected) << c.page << " action " << c.action;

    // The empty braces zero the fields that a case doesn't set, so the records differ only in what
    // is being tested.
    auto record = [](std::int32_t person, std::int32_t from, std::int32_t to, std::int32_t fee, std::uint8_t kind) {
        PAST_TRANSFER t{};
        t.person = person, t.from_club = from, t.to_club = to, t.fee = fee, t.kind = kind;
        return t;
    };
    // A loan after a transfer of the same fee, dearest first.
    std::vector<PAST_TRANSFER> list = {record(1, 1, 2, 500000, 2), record(2, 1, 2, 500000, 0), record(3, 1, 2, 2000000, 0), record(4, -1, 2, 0, 3)};
    // Persons 1 and 2 share a fee of 500,000, but 1 is a loan (kind 2) and stands first in the
    // input, so the sort has to swap them. Person 4, with no fee, comes last.
    sort_transfers_by_fee(list);
    std::vector<std::int32_t> order;
    for (const PAST_TRANSFER& t : list) order.push_back(+t.person);
    EXPECT_EQ(order, (std::vector<std::int32_t>{3, 2, 1, 4}));

    // Clubs 1 and 2 English, 3 Scottish: with Scotland chosen only the moves touching club 3 stay.
    const std::map<std::int32_t, std::int32_t> nation_of = {{1, 10}, {2, 10}, {3, 20}};
    // A club that isn't in the map, such as the -1 of a move with no club on one side, gets nation
    // -1 and so never matches the chosen one.
    auto nation = [&](std::int32_t club) { return nation_of.count(club) ? nation_of.at(club) : -1; };
    std::vector<PAST_TRANSFER> moves = {record(1, 1, 2, 100, 0), record(2, 1, 3, 100, 0), record(3, -1, 3, 0, 3), record(4, 3, -1, 0, 3),
                                        record(5, 2, 1, 100, 0)};
    // Nation 20 keeps persons 2 and 3, who join club 3, and person 4, who leaves it. Persons 1 and
    // 5 move between clubs of nation 10 and are dropped.
    keep_nation_transfers(moves, 20, nation);
    order.clear();
    for (const PAST_TRANSFER& t : moves) order.push_back(+t.person);
    // Sorted first, so that the check is on who is kept and not on the order the filter leaves
    // them in.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 3, 4}));

    // The word depends on the kind of the transfer, using the same numbers as the records above: 2
    // is a loan and 3 a free move.
    EXPECT_STREQ(free_fee_word(1), "Exch");
    EXPECT_STREQ(free_fee_word(2), "Loan");
    EXPECT_STREQ(free_fee_word(4), "Bos");
    EXPECT_STREQ(free_fee_word(3), "Free");
    EXPECT_EQ(transfer_rows_per_page(17), 20);
}

// Checks the dialogs' arithmetic directly, so that the screen tests below need only show that the
// results reach the page.
TEST(STATUS_DIALOG_RULES, compensation_trial_choices_and_price_stops)
{
    // 70 days of a 7,000-a-week fixed-term contract: 70,000; unsettled a quarter; rolling or run out nothing.
    EXPECT_EQ(release_compensation(2, 70, 7000, false), 70000);
    // The same 70,000 as above, quartered for an unsettled player: 17,500.
    EXPECT_EQ(release_compensation(2, 70, 7000, true), 17500);
    EXPECT_EQ(release_compensation(1, 70, 7000, false), 0);
    EXPECT_EQ(release_compensation(2, 0, 7000, false), 0);

    // The second argument is the direction, 0 for down and 1 for up. The length is held between 1
    // and 4 weeks, so a step past either end returns the same number.
    EXPECT_EQ(step_trial_weeks(1, 0), 1);
    EXPECT_EQ(step_trial_weeks(2, 0), 1);
    EXPECT_EQ(step_trial_weeks(2, 1), 3);
    EXPECT_EQ(step_trial_weeks(4, 1), 4);

    using C = TRANSFER_CHOICES;
    // Each action turns on one choice and clears the other two: 9 the first, 8 the second and 10
    // the third.
    EXPECT_EQ(toggle_transfer_choice(C{true, false, true}, 8), (C{false, true, false}));
    EXPECT_EQ(toggle_transfer_choice(C{false, true, false}, 9), (C{true, false, false}));
    EXPECT_EQ(toggle_transfer_choice(C{true, true, false}, 10), (C{false, false, true}));
    // Pressing the choice that is already on turns it off, which leaves none chosen.
    EXPECT_EQ(toggle_transfer_choice(C{true, false, false}, 9), (C{false, false, false}));

    struct PRICE_CASE {
        std::int32_t price;
        bool expired_or_rolling, crisis;
        std::int32_t value;
        bool raise;
    };
    // There are three separate stops. The price may not go on from 30,000,000; an expired or
    // rolling contract allows no raise at all; and a club in crisis may ask no more than the
    // player's value, so 500,000 against 500,000 is refused while 400,000 is allowed.
    for (const PRICE_CASE& c : {PRICE_CASE{29999999, false, false, 0, true}, {30000000, false, false, 0, false},
                                {1000, true, false, 0, false}, {500000, false, true, 500000, false}, {400000, false, true, 500000, true}})
        EXPECT_EQ(can_raise_asking_price(c.price, c.expired_or_rolling, c.crisis, c.value), c.raise) << c.price;

    EXPECT_EQ(set_listing_flags(0x02, true, false), 0x08);
    // 0x0B is 0x08 + 0x02 + 0x01. The 0x08 goes, 0x04 is added and the two low bits stay, which
    // gives 0x07.
    EXPECT_EQ(set_listing_flags(0x0B, false, true), 0x07);
    // The three results fit 37 less the argument divided by 300 in whole numbers: 9000 gives 37 -
    // 30 = 7, 3000 gives 37 - 10 = 27, and 299 divides to 0 and leaves 37.
    EXPECT_EQ(shortlist_rumour_odds(9000), 7);
    EXPECT_EQ(shortlist_rumour_odds(299), 37);
    EXPECT_EQ(shortlist_rumour_odds(3000), 27);
}

// The human manager at club 0 (staff 0, its manager).
struct HUMAN_AT_CLUB_0 : HUMAN_MANAGER_SERVICES {
    // Mutable because get_offer_list is const yet hands out a pointer that the caller may write
    // through.
    mutable std::shared_ptr<TRANSFER_OFFER> slots[2];
    // The person is ignored, so every manager shares the same two slots. The index must be 0 or 1.
    std::shared_ptr<TRANSFER_OFFER>* get_offer_list(const STAFF&, int which) const override { return &slots[which]; }
};

// Puts the headless page on top of the transfer tests' fixture, so the screens draw the same
// clubs, contracts and transfer manager that the rule tests use.
class STATUS_SCREENS : public HEADLESS_PAGE<transfer_test::TRANSFER_TEST> {
protected:
    STATUS_SCREENS() : HEADLESS_PAGE<transfer_test::TRANSFER_TEST>("status_screens_failed.png") {}
    void SetUp() override
    {
        // Has to come first, because the lines below change the staff and club tables and read the
        // day that it sets.
        HEADLESS_PAGE<transfer_test::TRANSFER_TEST>::SetUp();
        // Club 0 becomes human in three places that have to agree: the service that answers
        // whether a club is human managed, the screen manager's player, and the club's own manager
        // field.
        humans.clubs.insert(0);
        screen_manager().add_manager(0, &database_tables().staff[0]);
        database_tables().clubs[0].manager = 0;
        // With the game starting today, the first month and the current month are the same, so the
        // transfers list can step neither back nor on.
        game_state().game_start_date = game_state().today;
    }
    // Saves the frame as it stands, so it has to be called after the page is drawn.
    static void keep(const char* name)
    {
        platform::save_frame_png((test_support::artefact_folder() / (std::string("transfer_") + name + ".png")).string());
    }
    // A page is known by its draw function. With no current page a null is passed on instead.
    static STATUS_SCREEN shown() { return status_screen_of(screen_manager().player().current ? screen_manager().player().current->draw : nullptr); }
    // Presses a button by its action number and returns the page's answer. A missing button fails
    // the test and returns 0 without sending an event. It uses EXPECT because gtest's ASSERT
    // macros can't be used in a function that returns a value.
    static std::int32_t press(std::int32_t action)
    {
        const std::int16_t object = object_with_action(action);
        EXPECT_GE(object, 0) << "no object with action " << action;
        return object < 0 ? 0 : screen_manager().player().current->event(object);
    }
    // The reference leads into the map that the contract services read, so a change made through
    // it is seen by the dialogs at once. A person without a contract would be given an empty one.
    STAFF_CONTRACT& contract_of(std::int32_t who) { return contracts.main[who]; }
    // Each service object is declared before the slot that holds its address. Members are
    // destroyed in reverse order, so the slot goes first and never points at a dead object.
    HUMAN_AT_CLUB_0 human;
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> s6{&human};
    PAGE_FRAME_CALLS frame;
    SCOPED_SERVICE<PAGE_FRAME_CALLS> s7{&frame};
};

// Draws the list twice, first empty and then with four moves, and finally switches it to the year
// view.
TEST_F(STATUS_SCREENS, the_transfers_list_shows_the_month_dearest_first_and_steps_its_period)
{
    ASSERT_EQ(open_transfers_screen(game_state().today.get_month(), game_state().today.year), 1);
    draw_current();
    EXPECT_EQ(shown(), STATUS_SCREEN::transfers);
    EXPECT_GE(object_with_text("No transfers have taken place."), 0);
    EXPECT_LT(object_with_action(7), 0) << "no page controls for an empty month";
    keep("transfers_empty");
    // A free signing, a release and two moves of one fee, the loan second.
    const DATABASE_TABLES& t = database_tables();
    // The loan is added before the transfer of the same fee, so the order found on the page has to
    // come from the sort and not from the order of entry.
    manager->add_past_transfer(t.staff[player(1)], 0, 1, 750000, 2);
    manager->add_past_transfer(t.staff[player(2)], 0, 2, 750000, 0);
    // Both of the moves without a fee are of kind 3. The side that holds -1 tells them apart: no
    // buying club reads "Released", no selling club "Free Transfer".
    manager->add_past_transfer(t.staff[player(3)], 3, -1, 0, 3);
    manager->add_past_transfer(t.staff[player(4)], -1, 4, 0, 3);
    screen_manager().player().current->event(-1);
    ASSERT_EQ(press(2), 0) << "the first month of the game: nothing to go back to";
    EXPECT_EQ(press(3), 0) << "the current month: nothing to go forward to";
    ASSERT_EQ(open_transfers_screen(game_state().today.get_month(), game_state().today.year), 1);
    draw_current();
    EXPECT_LT(object_with_text("No transfers have taken place."), 0);
    EXPECT_GE(object_with_text("Free Transfer"), 0);
    EXPECT_GE(object_with_text("Released"), 0);
    // The names are made by the game's own function, so that they match the text on the page
    // exactly.
    char bought[128] = "", loaned[128] = "";
    get_staff_name(&t.staff[player(2)], bought, sizeof bought, 1);
    get_staff_name(&t.staff[player(1)], loaned, sizeof loaned, 1);
    // Objects are numbered in the order they are added to the page, so a lower number means an
    // earlier row.
    const std::int16_t first = object_with_text(bought), loan = object_with_text(loaned);
    ASSERT_GE(first, 0);
    EXPECT_LT(first, loan) << "the transfer comes before the loan of the same fee";
    keep("transfers_month");
    // The year view, then back a month: April is before the game's start.
    EXPECT_EQ(press(1), event_result::rebuild);
    // Variable 3 holds the view, and 0 is the year view.
    EXPECT_EQ(screen_manager().get_var(3), 0);
    draw_current();
    EXPECT_GE(object_with_text("2001"), 0);
    // No report box was raised along the way.
    EXPECT_TRUE(reports.boxes().empty());
}

// Follows the dialog from opening to "Set": the choices live in the screen's variables, and the
// player and his contract are checked after the last press.
TEST_F(STATUS_SCREENS, the_status_dialog_sets_price_status_and_listing)
{
    const std::int32_t who = player(0);  // at club 0
    ASSERT_EQ(open_set_staff_transfer_status_screen(who, nullptr, -1, 0), 1);
    draw_current();
    EXPECT_EQ(shown(), STATUS_SCREEN::status);
    // 2 and 3 lower and raise the price, 9 and 8 are the transfer and loan listings, and 6 is
    // "Set".
    for (const int action : {2, 3, 5, 4, 6, 9, 8}) EXPECT_GE(object_with_action(action), 0) << action;
    keep("status_dialog");
    // Variable 1 holds the asking price. Only the direction of the step is checked, not its size.
    const std::int32_t before = screen_manager().get_var(1);
    EXPECT_EQ(press(3), event_result::handled);
    EXPECT_GT(screen_manager().get_var(1), before);
    // The page isn't drawn again before this search, so finding the new amount shows that the
    // press itself rewrote the text.
    EXPECT_GE(object_with_text(transfer_screens::money(screen_manager().get_var(1), 5).c_str()), 0) << "the amount rewritten in place";
    EXPECT_EQ(press(2), event_result::handled);
    EXPECT_GE(object_with_text(transfer_screens::money(screen_manager().get_var(1), 5).c_str()), 0);
    draw_current();
    // Available for loan clears transfer listed, and the other way round.
    EXPECT_EQ(press(9), event_result::rebuild);
    // 9 was turned on just before, so this press has to clear it as well as set its own choice:
    // variable 4 ends at 0 and variable 5 at 1.
    EXPECT_EQ(press(8), event_result::rebuild);
    EXPECT_EQ(screen_manager().get_var(4), 0);
    EXPECT_EQ(screen_manager().get_var(5), 1);
    draw_current();
    // Read before "Set", because that press closes the popup.
    const std::int32_t price = screen_manager().get_var(1);
    EXPECT_EQ(press(6), event_result::close_popup);
    // The asking price is stored as the player's value, and the listing goes into his contract's
    // flags.
    EXPECT_EQ(+database_tables().staff[who].value, price);
    EXPECT_NE(contract_of(who).listing_flags & contract_listed_for_loan, 0);
    EXPECT_EQ(contract_of(who).listing_flags & contract_listed, 0);
}

// The price buttons depend on the contract type and on the price, and both are tried on one dialog
// without opening it again.
TEST_F(STATUS_SCREENS, the_status_dialog_shows_an_out_of_contract_price_as_0_and_stops_at_30_million)
{
    const std::int32_t who = player(0);
    contract_of(who).set_type(contract_expired);
    ASSERT_EQ(open_set_staff_transfer_status_screen(who, nullptr, -1, 0), 1);
    draw_current();
    EXPECT_LT(object_with_action(2), 0);
    EXPECT_LT(object_with_action(3), 0);
    // The type is changed back while the dialog is open. The next drawing shows the "-" again, so
    // the type is read at each drawing and not only on opening.
    contract_of(who).set_type(contract_fixed_term);
    screen_manager().set_var(1, 30000000);
    draw_current();
    EXPECT_LT(object_with_action(3), 0) << "no + at 30,000,000";
    EXPECT_GE(object_with_action(2), 0);
    // A step down brings "+" back in place; a step up to the stop takes it away again.
    EXPECT_EQ(press(2), event_result::handled);
    EXPECT_GE(object_with_action(3), 0);
    EXPECT_EQ(press(3), event_result::handled);
    // A step down and a step up need not land on 30,000,000 again. The check therefore compares
    // two truths: "+" is missing exactly when the price is above 29,999,999.
    EXPECT_EQ(object_with_action(3) < 0, screen_manager().get_var(1) > 29999999);
    // Asked for a transfer and aggrieved: the transfer statuses are locked.
    screen_manager().set_var(6, 1);
    // Variables 6 and 14 are set together by hand, which stands in for a player with both
    // conditions.
    screen_manager().set_var(14, 1);
    draw_current();
    EXPECT_LT(object_with_action(9), 0);
    EXPECT_LT(object_with_action(8), 0);
}

// One player goes through the listing and release dialogs in turn, with his contract reset between
// the parts, and a second player through the trial dialog.
TEST_F(STATUS_SCREENS, listing_release_and_trial_dialogs)
{
    const std::int32_t who = player(0);
    // Safe to hold for the whole test: a std::map doesn't move its entries when others are added.
    STAFF_CONTRACT& k = contract_of(who);
    // On the transfer list: "Yes" takes him off.
    k.listing_flags = contract_listed;
    k.grievances = 0x01;  // unsettled
    database_tables().staff[who].personal_89[0] = 10;
    ASSERT_EQ(open_listing_dialog(who, 0), 1);
    draw_current();
    EXPECT_EQ(shown(), STATUS_SCREEN::listing);
    EXPECT_GE(object_with_text("From List?"), 0);
    keep("listing_dialog");
    // Action 2 is "Yes" in the listing, release, shortlist and withdrawal dialogs alike.
    EXPECT_EQ(press(2), event_result::close_popups);
    EXPECT_EQ(k.listing_flags & contract_listed, 0);
    // An unsettled player (a grievance, every other trait at 1) taken off the list: loyalty 10 loses 50 once,
    // a second unlisting nothing more; loyalty 15 loses nothing.
    STAFF& listed_player = database_tables().staff[who];
    // The other traits are kept equal, so that loyalty is the only thing that differs between the
    // two runs.
    listed_player.personal_87 = listed_player.personal_89[1] = listed_player.personal_89[2] = listed_player.personal_89[4] = 1;
    for (const int loyalty : {10, 15}) {
        SCOPED_TRACE(loyalty);
        listed_player.personal_89[0] = static_cast<std::int8_t>(loyalty);
        k.grievances = 0x20;
        // Set once for each loyalty, outside the loop over the rounds, so the second round starts
        // from what the first one left.
        k.contentment = 20;
        for (int round = 0; round < 2; ++round) {
            // He is listed again by writing the flag directly, which gives the second round
            // something to take off without going through the dialog.
            k.listing_flags = contract_listed;
            screen_manager().close_all_screens();
            ASSERT_EQ(open_listing_dialog(who, 0), 1);
            draw_current();
            EXPECT_EQ(press(2), event_result::close_popups);
            EXPECT_EQ(k.listing_flags & contract_listed, 0);
        }
        // With loyalty 10 the first round gives 20 - 50 = -30. A second loss would give -80, so
        // -30 shows that it is taken once.
        EXPECT_EQ(+k.contentment, loyalty == 10 ? -30 : 20);
        // Bit 0x10000 is set in the run that loses contentment and stays clear in the other.
        EXPECT_EQ((k.grievances & 0x10000) != 0, loyalty == 10);
    }
    // Listed at his own request only counts as not listed: the dialog offers to list him.
    screen_manager().close_all_screens();
    k.listing_flags = 0x08;
    ASSERT_EQ(open_listing_dialog(who, 0), 1);
    draw_current();
    EXPECT_LT(object_with_text("From List?"), 0);

    // Release: the compensation worked out on the drawing, queued on "Yes".
    k.end_date = game_state().today.add_days(70);
    // 70 days are 10 weeks, and at 7,000 a week that makes the 70,000 expected below.
    k.wage = 7000;
    // The grievances left by the listing part have to go: an unsettled player would get only a
    // quarter, 17,500.
    k.grievances = 0;
    screen_manager().close_all_screens();
    ASSERT_EQ(open_release_dialog(who), 1);
    draw_current();
    EXPECT_EQ(shown(), STATUS_SCREEN::release);
    // Read after draw_current, since the amount isn't there until the dialog has been drawn.
    EXPECT_EQ(screen_manager().get_var(1), 70000);
    keep("release_dialog");
    EXPECT_EQ(press(2), event_result::close_popups);
    EXPECT_TRUE(manager->is_free_transfer_staff(who));

    // Trial: 2 weeks to begin with, 1 to 4.
    screen_manager().close_all_screens();
    // Player 5 belongs to club 5, so this is a trial for another club's player.
    ASSERT_EQ(open_trial_dialog(player(5)), 1);
    draw_current();
    EXPECT_EQ(shown(), STATUS_SCREEN::trial);
    EXPECT_GE(object_with_text("2 weeks"), 0);
    keep("trial_dialog");
    // "-" and "+" change the page in place: no rebuild between the presses.
    EXPECT_EQ(press(1), event_result::handled);
    EXPECT_GE(object_with_text("1 week"), 0);
    EXPECT_LT(object_with_action(1), 0) << "no - at one week";
    EXPECT_EQ(press(2), event_result::handled);
    EXPECT_GE(object_with_action(1), 0) << "- is back at two weeks";
    // The "+" before this brought the length back to 2, so two more presses go through 3 to the
    // limit of 4.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(press(2), event_result::handled);
    EXPECT_GE(object_with_text("4 weeks"), 0);
    EXPECT_LT(object_with_action(2), 0) << "no + at four weeks";
    // Drawing builds the page afresh, so the four weeks must be kept outside the page's own text.
    draw_current();
    EXPECT_GE(object_with_text("4 weeks"), 0) << "the length survives a rebuild";
    EXPECT_LT(object_with_action(2), 0);
    EXPECT_EQ(press(4), event_result::new_screen) << "Offer hands the four weeks to the trial's confirmation";
}

// Three independent dialogs, with all screens closed between them so that none is opened on top of
// the last.
TEST_F(STATUS_SCREENS, shortlist_withdrawal_and_regulations)
{
    ASSERT_EQ(open_shortlist_dialog(player(3), 1), 1);
    draw_current();
    EXPECT_EQ(shown(), STATUS_SCREEN::shortlist);
    EXPECT_GE(object_with_text("Add Player To Shortlist"), 0);
    keep("shortlist_dialog");
    EXPECT_EQ(press(2), event_result::close_popup);

    screen_manager().close_all_screens();
    // Player 1 belongs to club 1, so this is a bid from the human club to another. Its index
    // identifies it to both the dialog and the manager.
    const TRANSFER_OFFER sent = bid(player(1), 0);  // club 0 bids
    ASSERT_EQ(open_withdraw_bid_dialog(sent.index), 1);
    draw_current();
    EXPECT_EQ(shown(), STATUS_SCREEN::withdraw);
    keep("withdraw_dialog");
    EXPECT_EQ(press(2), event_result::close_popups);
    // A withdrawn bid may have left its slot or may remain there in another state. Either counts,
    // as long as it no longer stands with state 0.
    EXPECT_TRUE(manager->get_offer_slot(sent.index) == nullptr || manager->get_offer_slot(sent.index)->state != 0);

    screen_manager().close_all_screens();
    // From the contract screens (no news item): the proposed regulations; switching tabs keeps that.
    ASSERT_EQ(open_transfer_regulations_screen(nullptr, -1), 1);
    draw_current();
    EXPECT_EQ(shown(), STATUS_SCREEN::regulations);
    EXPECT_GE(object_with_text("Proposed Transfer Regulations"), 0);
    keep("regulations");
    const std::int16_t windows = object_with_text("Transfer Windows");
    ASSERT_GE(windows, 0);
    // The tab is pressed through its text, as the object number found by the search is what the
    // page's event takes.
    EXPECT_EQ(screen_manager().player().current->event(windows), event_result::rebuild);
    // Variable 0 holds the chosen tab. Variable 1 must still be 0 after the switch, and it goes
    // with the "Proposed" title that is looked for again below.
    EXPECT_EQ(screen_manager().get_var(0), 2);
    EXPECT_EQ(screen_manager().get_var(1), 0);
    draw_current();
    EXPECT_GE(object_with_text("Proposed Transfer Regulations"), 0);
    EXPECT_TRUE(reports.boxes().empty());
}

}  // namespace

// The type is changed to a loan while the contract's club stays club 0, so the dialog sees a
// borrowed player at the human's own club.
TEST_F(STATUS_SCREENS, a_loanee_at_his_club_gets_squad_statuses_only)
{
    const std::int32_t who = player(0);  // at club 0, here on loan
    STAFF_CONTRACT& k = contract_of(who);
    k.set_type(contract_loan);
    k.listing_flags = 0;
    ASSERT_EQ(open_set_staff_transfer_status_screen(who, nullptr, -1, 0), 1);
    draw_current();
    EXPECT_EQ(shown(), STATUS_SCREEN::status);
    // These are the price steps, action 5 and the two listings, which the dialog does offer for a
    // player of the club's own.
    for (const int action : {2, 3, 5, 9, 8}) EXPECT_LT(object_with_action(action), 0) << "no price or transfer status: " << action;
    EXPECT_LT(object_with_text("is currently valued at"), 0);
    EXPECT_GE(object_with_action(7), 0) << "the squad statuses";
    keep("status_dialog_loanee");
    EXPECT_EQ(press(6), event_result::close_popup);
    // "Set" still works with those buttons gone, and it must not write a listing into the loan
    // contract.
    EXPECT_EQ(k.listing_flags, 0) << "Set lists him nowhere";
}
