/*
 * Checks what happens when a club's money fails: the receivers come in, asking prices are cut, the
 * ground decays, and the board may inject cash or be taken over. Tests push club 3 far into debt,
 * call the event routine or a single board decision, then look at the account, the stadium, the
 * chairman's record and the news of the human manager. The crisis level carries state from one
 * call to the next and decides whether a bankrupt day counts as the first. The last tests cover
 * the news wording and run a whole year against the ledger.
 */
#include <memory>
#include <string>

#include "base/comp_text.h"
#include "code/comp/key_nation.h"
#include "code/database/names/person_names.h"
#include "code/finance/finance_ledger.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "tests/finance/finance_fixture.h"
#include "tests/support/record_tables.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_comp.h"

namespace {

using finance_test::club;
using finance_test::FINANCE_WORLD;
using finance_test::stadium;

class BOARD_EVENTS : public FINANCE_WORLD {
protected:
    void SetUp() override
    {
        // The base world comes first because the competition count and the club, staff and stadium
        // records used below live in its tables.
        FINANCE_WORLD::SetUp();
        create_news(nullptr);
        reset_comp_objects(database_tables().comps.count);
        for (std::int32_t c = 0; c < 8; ++c) {
            comps.push_back(std::make_unique<test_support::TEST_COMP>(c));
            // The registry is handed a raw pointer while the fixture's vector keeps ownership, so
            // the vector must outlive the registration.
            set_comp_object(c, comps.back().get());
        }
        manager = &test_support::make_human_manager(0, 3);
        // Club 3: a chairman with staff data.
        test_support::allocate_with_ids(database_tables().non_players, 2);
        STAFF& chairman = *database_tables().staff.get(20);
        // Links staff record 20 to non-player record 0, the one chairman_data returns. Board
        // decisions reach the chairman's values through club, staff and non-player record in turn.
        chairman.non_player = 0;
        club(3).chairman = 20;
        chairman_data().hidden_14[0] = 10;  // thrift
        chairman_data().hidden_14[1] = 20;  // takeover resistance
        chairman_data().hidden_18[0] = 10;  // investment reach
    }
    void TearDown() override
    {
        // Unregisters the competitions while their objects still exist; the vector frees them
        // later, when the fixture itself is destroyed.
        reset_comp_objects();
        destroy_news();
        FINANCE_WORLD::TearDown();
    }
    NON_PLAYER& chairman_data() { return *database_tables().non_players.get(0); }
    // Counts the items of one type in the human manager's news; the comparison adds 1 for a match
    // and 0 otherwise.
    int count_news(std::int32_t type)
    {
        int n = 0;
        for (const NEWS_ITEM& item : get_news()->get_items(manager, 0)) n += item.type_id == type;
        return n;
    }
    // Depends on the club's reputation at the moment of the call, so a test that changes the
    // reputation has to do so first. At 6,000 the balance becomes -11,500,001, at 1,000 it becomes
    // -4,000,001.
    void go_bankrupt(std::int32_t id) { accounts(id).balance = -1500LL * club(id).reputation - 2500001; }

    std::vector<std::unique_ptr<test_support::TEST_COMP>> comps;
    const STAFF* manager = nullptr;
};

TEST_F(BOARD_EVENTS, first_bankruptcy_brings_only_the_crisis_news)
{
    club(3).finance_class = 1;
    go_bankrupt(3);
    // Neglect this high costs a stand when the crisis level is already 1, as the closure test
    // shows. Here the level starts lower, so the first bankrupt day must leave the ground alone.
    accounts(3).ground_neglect = 60;
    const std::int64_t balance = accounts(3).balance;
    finance->process_financial_events(&club(3), 1);
    EXPECT_EQ(+accounts(3).crisis_level, 1);
    EXPECT_EQ(+club(3).finance_class, 0);
    EXPECT_EQ(+accounts(3).balance, balance);
    EXPECT_EQ(+accounts(3).ground_neglect, 60);
    EXPECT_EQ(+stadium(3).capacity, 30000);
    EXPECT_EQ(count_news(6011), 1);
    // Back to a sound state: the receivers leave, with their news.
    accounts(3).balance = 0;
    // A balance of 0 is enough to end the crisis, and the level returning to 0 is what lets a
    // later bankruptcy count as a new one.
    finance->process_financial_events(&club(3), 0);
    EXPECT_EQ(+accounts(3).crisis_level, 0);
    EXPECT_EQ(count_news(6019), 1);
    test_support::RECORDING_REPORTS reports;
    finance->process_financial_events(nullptr, 1);
    EXPECT_EQ(reports.error_count(), 1u);
}

// Persons 3-5 are players of club 3, each valued at 300,000; person 5's main contract is with club 4.
struct RECEIVERS_VALUATION : CONTRACT_MANAGER_SERVICES, CONTRACT_VALUE_SERVICES, MANAGER_SERVICES {
    // Mutable because the service methods are const. There is one contract object for all persons,
    // so a returned pointer shows the person asked about last and is overwritten by the next call.
    mutable STAFF_CONTRACT contract;
    mutable std::vector<std::int32_t> marked;
    const STAFF_CONTRACT* get_contract(const STAFF& person) const override
    {
        contract.club = person.id == 5 ? 4 : 3;
        return &contract;
    }
    const STAFF_CONTRACT* get_contract_with_club(const STAFF& person, const CLUB&) const override
    {
        return get_contract(person);
    }
    bool get_player_value(const STAFF&, const CLUB&, std::int32_t* value) const override
    {
        *value = 300000;
        return true;
    }
    // Records who was repriced instead of changing anything, so the test can compare the exact
    // list of persons and spot a repeated call.
    void set_automatic_asking_price(const STAFF& person, const CLUB&) const override { marked.push_back(+person.id); }
    bool is_human_managed_club(const CLUB& at, int, int, const STAFF*, int) const override { return at.id == 3; }
};

TEST_F(BOARD_EVENTS, receivers_at_a_human_club_cut_asking_prices_to_values)
{
    RECEIVERS_VALUATION services;
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> contracts(&services);
    SCOPED_SERVICE<CONTRACT_VALUE_SERVICES> values(&services);
    SCOPED_SERVICE<MANAGER_SERVICES> managers(&services);
    test_support::allocate_with_ids(database_tables().players, 3);
    // One price above the value of 300,000, one below it, and one above it for the person whose
    // main contract is elsewhere. Just the first should be cut; the second shows that a price is
    // never raised to the value.
    const std::int32_t asking[] = {500000, 100000, 900000};
    for (int i = 0; i < 3; ++i) {
        STAFF& person = *database_tables().staff.get(3 + i);
        person.player = i;
        person.value = asking[i];
        club(3).squad[i] = person.id;
    }
    // Person 6 is in the squad without a player record, so the price of 800,000 must survive
    // although it is above the value the service would give.
    club(3).squad[3] = 6;  // no playing data
    database_tables().staff.get(6)->value = 800000;
    go_bankrupt(3);
    finance->process_financial_events(&club(3), 1);
    EXPECT_EQ(+database_tables().staff.get(3)->value, 300000);
    EXPECT_EQ(+database_tables().staff.get(4)->value, 100000);
    EXPECT_EQ(+database_tables().staff.get(5)->value, 900000);
    EXPECT_EQ(+database_tables().staff.get(6)->value, 800000);
    EXPECT_EQ(services.marked, std::vector<std::int32_t>{3});
    // Only when the receivers come in: a second bankrupt day leaves the prices alone.
    database_tables().staff.get(4)->value = 400000;
    finance->process_financial_events(&club(3), 0);
    EXPECT_EQ(+database_tables().staff.get(4)->value, 400000);
}

TEST_F(BOARD_EVENTS, neglected_ground_loses_its_heating_before_a_stand)
{
    club(3).reputation = 4000;
    go_bankrupt(3);
    // Marks the crisis as already running, so this call does the damage that the first bankrupt
    // day leaves out.
    accounts(3).crisis_level = 1;
    accounts(3).ground_neglect = 48;
    stadium(3).undersoil_heating = 1;
    club(3).training_facilities = 20;
    finance->process_financial_events(&club(3), 1);
    EXPECT_EQ(+stadium(3).undersoil_heating, 0);
    EXPECT_EQ(+stadium(3).capacity, 30000);
    // The call adds 3 to the neglect and does not pull it back, unlike a stand closure, which
    // leaves it at 20.
    EXPECT_EQ(+accounts(3).ground_neglect, 51);
    // The training ground loses between one and four levels in the same call, by chance, hence a
    // range.
    EXPECT_GE(+club(3).training_facilities, 16);
    EXPECT_LE(+club(3).training_facilities, 19);
    EXPECT_EQ(count_news(6013), 1);
}

TEST_F(BOARD_EVENTS, stand_closures_take_seats_or_terraces)
{
    struct CASE {
        std::int32_t seats;
        std::int32_t seats_after;
        std::int32_t flag;
    };
    // The closure takes 3,000 places. With 20,000 seats they come out of the seating and the flag
    // is 1; 2,500 seats cannot cover 3,000, so the terraces lose them, the seats stay and the flag
    // is 0.
    const CASE cases[] = {{20000, 17000, 1}, {2500, 2500, 0}};
    for (const CASE& c : cases) {
        club(3).reputation = 3000;  // random_number(3000) < 30000 always
        go_bankrupt(3);
        accounts(3).crisis_level = 1;
        accounts(3).ground_neglect = 60;
        stadium(3).capacity = 30000;
        stadium(3).seated_capacity = c.seats;
        stadium(3).expansion_capacity = 40000;
        // Removes the news of the previous case, so the front item read below belongs to this
        // closure.
        get_news()->clear_manager_news(manager);
        finance->process_financial_events(&club(3), 1);
        EXPECT_EQ(+stadium(3).capacity, 27000);
        EXPECT_EQ(+stadium(3).seated_capacity, c.seats_after);
        // The places lost are added to the room for expansion: 40,000 + 3,000.
        EXPECT_EQ(+stadium(3).expansion_capacity, 43000);
        EXPECT_EQ(+accounts(3).ground_neglect, 20);
        const std::vector<NEWS_ITEM> items = get_news()->get_items(manager, 0);
        ASSERT_FALSE(items.empty());
        const NEWS_ITEM& item = items.front();
        EXPECT_EQ(item.type_id, 6010);
        EXPECT_EQ(item.get_field(2), 3000);
        EXPECT_EQ(item.get_field(3), c.flag);
    }
}

TEST_F(BOARD_EVENTS, draws_with_bounds_of_0_and_1)
{
    club(3).reputation = 1000;
    accounts(3).balance = -2000000;  // insecure at 1,000 with x = 2
    // Neither reach leaves a draw that can succeed, so all 200 tries for each must return 0,
    // although the balance is low enough for an injection to be considered.
    for (const int reach : {0, 1}) {
        chairman_data().hidden_18[0] = static_cast<std::int8_t>(reach);
        for (int i = 0; i < 200; ++i) EXPECT_EQ(finance->try_board_injection(&club(3), &accounts(3)), 0);
    }
    // A resistance of 0 or 1 lets the takeover through its first test; the factor test alone decides.
    go_bankrupt(3);
    club(3).reputation = 6000;
    go_bankrupt(3);
    int taken = 0;
    for (const int resistance : {0, 1}) {
        for (int i = 0; i < 100; ++i) {
            chairman_data().hidden_14[1] = static_cast<std::int8_t>(resistance);  // a takeover redraws it
            // A successful takeover also puts the balance right, so the club has to be made
            // bankrupt again before the next try.
            go_bankrupt(3);
            taken += finance->try_takeover(&club(3), &accounts(3));
        }
    }
    // The chance is 0.192 per try, so about 38 of the 200 tries should succeed.
    EXPECT_GT(taken, 15);  // rate 0.4, k = 1.2: 7,200 in 37,500 per try
    EXPECT_LT(taken, 80);
}

TEST_F(BOARD_EVENTS, takeover_with_a_division_of_no_reputation_uses_half)
{
    club(3).reputation = 6000;
    // With no reputation in the division the factor falls back to 0.5, against 1.2 for the same
    // club reputation in the test above, so takeovers become rarer but still happen.
    database_tables().comps.get(club(3).division)->reputation = 0;
    int taken = 0;
    for (int i = 0; i < 400; ++i) {
        chairman_data().hidden_14[1] = 1;
        go_bankrupt(3);
        if (finance->try_takeover(&club(3), &accounts(3))) {
            ++taken;
            // The new owners set the balance to a fixed sum rather than adding to the debt:
            // 6,000,000 + 1,000,000 = 7,000,000, whatever was owed before.
            EXPECT_EQ(+accounts(3).balance, 1000 * 6000 + 1000000);
            EXPECT_EQ(+accounts(3).crisis_level, 0);
        }
    }
    // k = 0.5: 3,000 in 15,000 / 0.4 = 37,500, about 32 of 400; never every time.
    EXPECT_GT(taken, 5);
    EXPECT_LT(taken, 100);
}

// Name tables for the takeover: 120 English first and second names (a run long enough to be drawn from
// directly), then a few Scottish ones; common names "Jock" (Scottish) and the blank one.
void fill_takeover_names()
{
    DATABASE_TABLES& t = database_tables();
    // Both tables get the same layout: records 0 to 119 belong to nation 0 and 120 to 129 to
    // nation 1. A nation's names must stand together for its range to be found.
    for (RECORD_TABLE<PERSON_NAME>* table : {&t.first_names, &t.second_names}) {
        table->allocate(130, 130);
        for (std::int32_t i = 0; i < 130; ++i) {
            PERSON_NAME& name = table->records[static_cast<std::size_t>(i)];
            test_support::set_text(name.text, (i < 120 ? "English" + std::to_string(i) : "Scottish" + std::to_string(i)).c_str());
            name.id = i;
            name.nation_id = i < 120 ? 0 : 1;
            name.weight = 1;
        }
    }
    t.common_names.allocate(2, 2);
    test_support::set_text(t.common_names.records[0].text, "Jock");
    t.common_names.records[0].id = 0;
    t.common_names.records[0].nation_id = 1;
    test_support::set_text(t.common_names.records[1].text, "");
    t.common_names.records[1].id = 1;
    t.common_names.records[1].nation_id = 0;
    // Has to come last, since the ranges are worked out from the nation ids filled in above.
    build_nation_name_ranges();
}

TEST_F(BOARD_EVENTS, takeover_gives_the_chairman_a_new_nation_names_and_values)
{
    struct CASE {
        std::int32_t club_nation;
        bool names;  // false: empty name tables, the old names stay
    };
    // A club with a nation passes it on to the new chairman. With nation -1 there is none to pass
    // on, so any valid nation will do. The last case empties the tables filled by the earlier
    // ones.
    for (const CASE c : {CASE{0, true}, CASE{-1, true}, CASE{0, false}}) {
        SCOPED_TRACE(testing::Message() << c.club_nation << " " << c.names);
        if (c.names) {
            fill_takeover_names();
        } else {
            database_tables().first_names.release();
            database_tables().second_names.release();
            database_tables().common_names.release();
            reset_person_names();
        }
        club(3).nation = c.club_nation;
        club(3).reputation = 6000;
        STAFF& person = *database_tables().staff.get(20);
        person.nation = 1;
        // The starting names lie in the nation 1 run and the common name is "Jock", so a change to
        // English names cannot be mistaken for names left alone.
        person.first_name = 125;
        person.second_name = 126;
        person.common_name = 0;
        // Zero lies outside the 1 to 20 expected after the takeover, so a value that was not
        // redrawn would fail the check at the end.
        chairman_data().hidden_28[1] = 0;
        chairman_data().hidden_14[0] = 0;
        chairman_data().hidden_18[0] = 0;
        int tries = 0;
        // A takeover is a matter of chance, so it is tried until one happens. Resistance is held
        // at 1 to pass the first test, and the limit of 2,000 turns an endless loop into a failed
        // assertion. A success ends the loop before the counter is raised.
        do {
            chairman_data().hidden_14[1] = 1;
            go_bankrupt(3);
        } while (!finance->try_takeover(&club(3), &accounts(3)) && ++tries < 2000);
        ASSERT_LT(tries, 2000);
        const std::int32_t nation = person.nation;
        if (c.club_nation >= 0) { EXPECT_EQ(nation, c.club_nation); }
        EXPECT_GE(nation, 0);
        EXPECT_LT(nation, database_tables().nations.count);
        const std::int32_t first = person.first_name, second = person.second_name, common = person.common_name;
        if (c.names) {
            // Both names come from the new nation's run; the common name is the blank one.
            ASSERT_GE(first, 0);
            ASSERT_GE(second, 0);
            // Nation 0 is the one whose run is checked exactly; for a nation drawn at random the
            // test just asks for valid indices.
            if (nation == 0) {
                EXPECT_LT(first, 120);
                EXPECT_LT(second, 120);
            }
            EXPECT_EQ(common, 1);
        } else {
            EXPECT_EQ(first, 125);
            EXPECT_EQ(second, 126);
            EXPECT_EQ(common, 0);
        }
        for (const int value : {+chairman_data().hidden_28[1], +chairman_data().hidden_14[0], +chairman_data().hidden_14[1],
                                +chairman_data().hidden_18[0]}) {
            EXPECT_GE(value, 1);
            EXPECT_LE(value, 20);
        }
    }
    reset_person_names();
}

// Builds a news item from its fields in order and returns its wording: flag 0 gives the headline,
// flag 1 the body.
std::string text_of(std::int32_t type, std::initializer_list<std::int32_t> fields, int flag)
{
    NEWS_ITEM item(type);
    int i = 0;
    for (std::int32_t f : fields) item.set_field(i++, f);
    COMP_TEXT text;
    get_finance_news_text(item, flag, text);
    // Text that was never written can be a null pointer, which must not be used to build a
    // std::string, so it becomes an empty string.
    return text.text() ? text.text() : "";
}

TEST_F(BOARD_EVENTS, news_texts)
{
    set_currency(0);
    test_support::set_text(club(3).short_name, "Everton");
    struct CASE {
        std::int32_t type;
        std::initializer_list<std::int32_t> fields;
        int flag;
        const char* text;
    };
    // Field 0 is the club, and a later field picks the wording: for type 6009 the fourth is 4 for
    // an injection, 7 for a PLC and 2 for a new board. The pound sign is a literal of its own
    // because a hex escape would swallow the digit after it. The closure text takes its capacity
    // of 30000 from the stadium, not from a field.
    const CASE cases[] = {
        {6009, {3, 2000000, 0, 4}, 0, "\xA3" "2M Cash Injection"},
        {6009, {3, 2000000, 0, 4}, 1, "The board has injected \xA3" "2M to help with the club's running costs."},
        {6009, {3, 2000000, 0, 7}, 0, "Everton become a PLC"},
        {6009, {3, 30000, 0, 2}, 1,
         "A new board of directors has assumed control of Everton.\n\nThey have agreed a financial package with the creditors to keep the club from falling into receivership."},
        {6011, {3, 1}, 0, "Receivers called in"},
        {6012, {3, 4000000, 0}, 1, "The board have announced dividends totalling \xA3" "4M will be paid to shareholders."},
        {6013, {3, 5000, 1}, 1, "The board have announced plans to enlarge the stadium by 5000 seats."},
        {6013, {3, 0, 7}, 0, "Stadium Facilities reduced"},
        {6010, {3, 3, 3000, 0}, 1,
         "The Health and Safety Inspector has closed the part of the east terrace, reducing the stadium capacity to 30000."},
        {6019, {3}, 0, "Receivers appeased"},
        {6024, {3, 8, 1}, 0, "Training ground improvements cancelled"},
        {6024, {3, 2, 2}, 0, "Local council blocks planning permission"},
        {6016, {3, 0, 5}, 1, ""},
    };
    for (const CASE& c : cases) EXPECT_EQ(text_of(c.type, c.fields, c.flag), c.text) << c.type;
}

TEST_F(BOARD_EVENTS, a_scripted_year_keeps_the_ledger_and_sends_each_crisis_news_once)
{
    ASSERT_EQ(setup_key_nations(), 1);
    assign_key_nation_slots();
    game_state().game_start_date = game_state().today;
    KEY_NATION& england = get_key_nation(find_key_nation(database_tables().nations.get(0)));
    england.start_rule.month = 7;
    england.season_start = DATE::DATE_from_dmy(18, 7, 2001);
    // The debts are set before the ledger is created, because the ledger would report a balance
    // changed by hand after that point.
    go_bankrupt(3);
    accounts(5).balance = -3000000;
    FINANCE_LEDGER ledger(*finance);
    int entries = 0;
    int previous = accounts(3).crisis_level;
    DATE day = game_state().today;
    for (int d = 0; d < 366; ++d, day = day.add_days(1)) {
        game_state().today = day;
        if (day.get_weekday() == 5) {
            for (std::int32_t home = 0; home < 8; home += 2) {
                FINANCE_MATCH m;
                // The parity of the week picks the even or the odd clubs. In an even week 0 meets
                // 2, 2 meets 4, 4 meets 6 and 6 meets 0; in an odd week 1 meets 3 and so on, so
                // the four clubs each play once at home and once away.
                m.home = home + (d / 7) % 2;
                m.away = (home + 2 + (d / 7) % 2) % 8;
                m.competition = club(m.home).division;
                m.stadium = club(m.home).stadium;
                m.attendance = 15000;
                m.gate_receipts = finance->get_gate_receipts(&m, m.attendance);
                finance->process_match(&m);
            }
        }
        if (day.get_month() == 4 && day.get_day_of_month() == 20) {
            FINANCE::add_prize_money(finance->get_club_finance(&club(0)), 2000000);
            FINANCE::pay_fine(finance->get_club_finance(&club(1)), 50000);
        }
        finance->process_day(day);
        // Closing the season follows the daily run for the same date, so that day's bookings are
        // in the accounts before they are closed.
        if (day == england.season_end.subtract_days(1)) finance->season_end(&england);
        // Counts changes into level 1, not days spent there. A club that recovers and fails again
        // adds a second entry, and the news count must match, so a long crisis may not repeat its
        // news.
        if (accounts(3).crisis_level == 1 && previous != 1) ++entries;
        previous = accounts(3).crisis_level;
    }
    EXPECT_TRUE(ledger.check().empty());
    EXPECT_GE(entries, 1);
    EXPECT_EQ(count_news(6011), entries);
    // Non-zero totals show that the year really exercised these categories; an idle year would
    // satisfy the ledger too.
    EXPECT_NE(ledger.total_booked(FINANCE_CATEGORY::wages), 0);
    EXPECT_NE(ledger.total_booked(FINANCE_CATEGORY::interest_paid), 0);
    EXPECT_NE(ledger.total_booked(FINANCE_CATEGORY::gate_receipts), 0);
    reset_key_nations();
}

TEST_F(BOARD_EVENTS, ledger_sees_money_moved_outside_the_categories)
{
    FINANCE_LEDGER ledger(*finance);
    // Paying wages moves the balance and the category together, so the ledger finds nothing to
    // report.
    FINANCE::pay_wages(&accounts(2), 100);
    EXPECT_TRUE(ledger.check().empty());
    // Club 2 gets money with no category behind it, and club 6 a booked amount with no change in
    // balance. Both kinds of mismatch must be reported, in order of club id.
    accounts(2).balance = accounts(2).balance + 1;
    accounts(6).this_year.wages = accounts(6).this_year.wages + 5;
    EXPECT_EQ(ledger.check(), (std::vector<std::int32_t>{2, 6}));
}

}  // namespace
