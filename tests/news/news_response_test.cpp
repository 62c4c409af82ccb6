/*
 * Checks how news items offer an answer to a manager and how they are answered for him. Test
 * doubles take the place of the transfer, contract, job, friendly, competition, national and
 * holiday services and note decisions as strings in one shared list. A typical test stores an
 * item, asks get_response() for result, caption and opener, lets auto_respond() decide, and reads
 * the mark back from the store. Marks have to be read there by item id, because a copy fetched
 * earlier need not show them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "code/comp/comp_objects.h"
#include "code/comp/cup.h"
#include "code/comp/news_answers.h"
#include "code/comp/squad_manager.h"
#include "code/database/game_state.h"
#include "code/news/news_responses.h"
#include "code/news/news_store.h"
#include "code/services/human_managers.h"
#include "code/services/news_decisions.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

using test_support::make_human_manager;

// One list for all the doubles, so that the order of calls across services can be compared. It
// outlives the tests, and SetUp clears it.
std::vector<std::string>& calls()
{
    static std::vector<std::string> list;
    return list;
}

void record(const std::string& call) { calls().push_back(call); }

int open_screen(const STAFF&, std::int32_t) { return 1; }

// Every response screen exists.
NEWS_RESPONSE_SCREENS all_screens()
{
    NEWS_RESPONSE_SCREENS s;
    // Going through pointers to the members lets one loop fill them. A screen left out of this
    // list would keep its default value.
    for (NEWS_RESPONSE_OPENER* p :
         {&s.job_offer, &s.ultimatum, &s.friendly_offer, &s.tournament_invitation, &s.cup_application, &s.squad_numbers,
          &s.squad_registration, &s.award_vote, &s.national_squad_request, &s.national_replacement, &s.cup_draw,
          &s.cup_bye, &s.contract_negotiation, &s.transfer_request, &s.assurance, &s.contract_offer, &s.media,
          &s.ban_appeal, &s.bid, &s.counter_offer, &s.transfer_contract_offer, &s.deal_confirmation,
          &s.transfer_reply, &s.renegotiation, &s.loan, &s.loan_counter, &s.transfer_rules, &s.reply_message})
        *p = &open_screen;
    return s;
}

// A transfer market of one offer in slot 7; every decision is recorded.
class TRANSFERS : public TRANSFER_RESPONSE_CALLS {
public:
    bool get_offer(std::int32_t slot, NEWS_OFFER_VIEW* out) const override
    {
        // Slot 7 is the one filled slot, so an item that names slot 8 finds no offer.
        if (slot != 7) return false;
        *out = offer;
        return true;
    }
    // With the default keeper of 99 the clubs used in these tests do not want to keep the player.
    bool wants_to_keep_player(std::int32_t club, std::int32_t, std::int32_t) const override { return club == keeper; }
    void accept_offer(std::int32_t slot) const override { record("accept " + std::to_string(slot)); }
    void reject_offer(std::int32_t slot) const override { record("reject " + std::to_string(slot)); }
    void decide_offer_as_seller(std::int32_t slot) const override { record("seller " + std::to_string(slot)); }
    void decide_offer_as_buyer(std::int32_t slot) const override { record("buyer " + std::to_string(slot)); }
    void decide_loan_as_buyer(std::int32_t slot) const override { record("loan buyer " + std::to_string(slot)); }
    // As the market does: the contract put to the player moves the offer on (state 7); one that cannot be made
    // ends the bid.
    bool player_decides_contract(std::int32_t club, std::int32_t person, std::int32_t slot) const override
    {
        record("player decides " + std::to_string(club) + " " + std::to_string(person) + " " + std::to_string(slot));
        // The failing path closes the offer, which by itself stops a later walk from asking again;
        // no mark on the item is needed for that.
        if (!offers_contract) {
            offer.closed = 1;
            return false;
        }
        // The state changes at once, as if the player were now thinking it over, so later
        // questions about the slot see the new state.
        offer.state = 7;
        return true;
    }
    void set_round_counter(std::int32_t slot, int rounds) const override
    {
        record("rounds " + std::to_string(slot) + " " + std::to_string(rounds));
    }
    // Club 3 is the club that the manager runs in most of these tests.
    bool can_confirm_deal(std::int32_t, std::int32_t club) const override { return club == 3; }
    void confirm_deal(std::int32_t slot, std::int32_t) const override { record("confirm " + std::to_string(slot)); }
    void decline_confirmation(std::int32_t slot, std::int32_t) const override { record("decline " + std::to_string(slot)); }
    void withdraw_offer(std::int32_t slot, int reason) const override
    {
        record("withdraw " + std::to_string(slot) + " " + std::to_string(reason));
    }
    void refuse_offer(std::int32_t slot, int reason) const override
    {
        record("refuse " + std::to_string(slot) + " " + std::to_string(reason));
    }
    // Mutable because the interface methods are const, yet putting a contract to the player has to
    // move the offer on.
    mutable NEWS_OFFER_VIEW offer;
    std::int32_t keeper = 99;
    bool offers_contract = true;
};

// Answers questions from the plain members below, which a test sets beforehand, and records what
// it is told to do. Setting a mood is recorded but does not change the member.
class CONTRACTS : public CONTRACT_RESPONSE_CALLS {
public:
    int contract_offer_state(std::int32_t, std::int32_t) const override { return offer_state; }
    bool has_contract(const STAFF&) const override { return true; }
    std::int32_t get_club_valuation(const STAFF&) const override { return valuation; }
    std::int32_t get_player_value(const STAFF&) const override { return value; }
    void list_for_transfer(const STAFF& p) const override { record("listed " + std::to_string(p.id)); }
    int get_mood(const STAFF&) const override { return mood; }
    void set_mood(const STAFF&, int m) const override { record("mood " + std::to_string(m)); }
    void add_grievances(const STAFF&, std::int32_t bits) const override { record("grievance " + std::to_string(bits)); }
    void adjust_player_morale(const STAFF&, int change) const override { record("morale " + std::to_string(change)); }
    void count_interested_clubs(const STAFF&, int) const override { record("interest"); }
    void add_transfer_request_news(const STAFF&, const CLUB*) const override { record("request news"); }
    void set_squad_status(const STAFF&, int status) const override { record("status " + std::to_string(status)); }
    void assign_squad_number(std::int32_t club) const override { record("number " + std::to_string(club)); }
    // The amount is left out of the record, so the tests check the person and the kind but not the
    // figure.
    void offer_ai_contract(std::int32_t person, double, int kind) const override
    {
        record("ai contract " + std::to_string(person) + " " + std::to_string(kind));
    }
    int offer_state = 3;
    // Together with the value of 100 this sits exactly on the limit of one and a half times that
    // the transfer request test probes.
    std::int32_t valuation = 150;
    std::int32_t value = 100;
    int mood = 0;
};

// One object implements four interfaces, so the fixture installs it in four service slots.
class OTHERS : public JOB_RESPONSE_CALLS,
               public FRIENDLY_RESPONSE_CALLS,
               public COMP_RESPONSE_CALLS,
               public NATIONAL_RESPONSE_CALLS {
public:
    void appoint_manager(std::int32_t club, const STAFF& m) const override
    {
        record("appoint " + std::to_string(club) + " " + std::to_string(m.id));
    }
    bool friendly_request_valid(std::int32_t, std::int32_t, std::int32_t) const override { return true; }
    void answer_friendly_request(std::int32_t proposer, std::int32_t, std::int32_t) const override
    {
        record("friendly " + std::to_string(proposer));
    }
    bool tournament_invitation_valid(std::int32_t, std::int32_t, std::int32_t, std::int32_t) const override { return true; }
    std::int32_t answer_tournament_invitation(std::int32_t slot, std::int32_t, std::int32_t, std::int32_t invited) const override
    {
        record("tournament " + std::to_string(slot) + " " + std::to_string(invited));
        return 2;
    }
    // Matches the year 2001 in field 2 of the type 22 items; the same item with 2000 offers
    // nothing.
    std::int32_t last_seeding_year() const override { return 2001; }
    int cup_bye_offer_flag() const override { return 1; }
    void assign_division_squad_numbers(std::int32_t club) const override { record("division numbers " + std::to_string(club)); }
    void register_european_squad(std::int32_t club, std::int32_t phase) const override
    {
        record("register " + std::to_string(club) + " " + std::to_string(phase));
    }
    int cup_draw_state(std::int32_t comp, std::int32_t round_code, std::int32_t stage, std::int32_t round) const override
    {
        // The leading colons call the real function; without them the method would call itself.
        // The draw test therefore runs against an actual CUP object.
        return ::cup_draw_state(comp, round_code, stage, round);
    }
    // Also the real code, so squad news is marked by the function that the game uses and not by a
    // double.
    void answer_squad_news(NEWS_ITEM& item) const override { run_squad_news_side_effect(item); }
    bool can_call_up(std::int32_t, int) const override { return true; }
    void call_up_replacement(std::int32_t nation, int kind, std::int32_t slot, std::int32_t person) const override
    {
        record("replace " + std::to_string(nation) + " " + std::to_string(kind) + " " + std::to_string(slot) + " " +
               std::to_string(person));
    }
    bool find_side_match(std::int32_t, std::int32_t, std::int32_t, std::uint8_t* flags) const override
    {
        *flags = 0;
        // The flags are written even when there is no match, so the caller does not read an unset
        // byte.
        return has_match;
    }
    int get_squad_kind(std::int32_t, std::int32_t kind) const override { return kind; }
    void pick_squad(std::int32_t nation, int kind, std::int32_t) const override
    {
        record("pick " + std::to_string(nation) + " " + std::to_string(kind));
    }
    bool has_match = true;
};

// Knows one absent person by staff id, with -1 for nobody, and gives the chosen setting for index
// 1 alone.
class HOLIDAYS : public HUMAN_MANAGER_SERVICES {
public:
    bool is_on_holiday(const STAFF& p) const override { return p.id == on_holiday; }
    int get_holiday_setting(int index, const STAFF&) const override { return index == 1 ? setting : 0; }
    std::int32_t on_holiday = -1;
    int setting = 0;
};

// Owns the doubles and keeps them installed for the length of a test. The helpers store an item,
// ask for its response and read a field of the stored copy, so the tests can compare what an
// answer left behind.
class NEWS_RESPONSE : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        calls().clear();
        create_news(nullptr);
        // Items that refer to an offer carry this number beside the slot. A different one, such as
        // 54 or 56 in the table, means that the slot has been reused.
        transfers.offer.check = 55;
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the services are still installed
        // while the store goes.
        destroy_news();
        reset_comp_objects(0);
        database_tables().reset();
        reset_game_state();
    }

    // Stores the item for the manager and answers the stored copy.
    NEWS_ITEM stored(const STAFF& manager, NEWS_ITEM item)
    {
        // The parameter is a copy whose id is filled in by storing; the caller's item keeps id 0.
        // EXPECT is used because ASSERT cannot leave a function that returns a value.
        EXPECT_EQ(get_news()->store_item(&item, &manager), 1);
        NEWS_ITEM copy;
        EXPECT_EQ(get_news()->find_item(&manager, item.item_id, &copy), 1);
        return copy;
    }
    int response(const STAFF& manager, const NEWS_ITEM& item, std::string* caption = nullptr)
    {
        char text[news_caption_size];
        NEWS_RESPONSE_OPENER opener = nullptr;
        const int result = item.get_response(&manager, text, sizeof text, &opener);
        // Checked on each call: a result other than 0 comes with an opener, and a result of 0
        // comes without one.
        EXPECT_EQ(result != 0, opener != nullptr);
        // The text is read even after a result of 0, so get_response() has to leave an ended
        // string, which is empty for items with nothing to offer.
        if (caption) *caption = text;
        return result;
    }
    std::int32_t stored_field(const STAFF& manager, const NEWS_ITEM& item, int field)
    {
        NEWS_ITEM copy;
        // Looks the item up again by id, because a mark is written to the stored copy and the
        // caller's item may be older.
        EXPECT_EQ(get_news()->find_item(&manager, item.item_id, &copy), 1);
        return copy.fields[field];
    }

    test_support::RECORDING_REPORTS reports;
    NEWS_RESPONSE_SCREENS screens = all_screens();
    TRANSFERS transfers;
    CONTRACTS contracts;
    OTHERS others;
    HOLIDAYS holidays;
    NEWS_RESPONSES responses;
    // The guards are declared after the doubles they point to. Members are destroyed in reverse
    // order, so the slots are released while the doubles still exist.
    SCOPED_SERVICE<NEWS_RESPONSE_SCREENS> s1{&screens};
    SCOPED_SERVICE<TRANSFER_RESPONSE_CALLS> s2{&transfers};
    SCOPED_SERVICE<CONTRACT_RESPONSE_CALLS> s3{&contracts};
    SCOPED_SERVICE<JOB_RESPONSE_CALLS> s4{&others};
    SCOPED_SERVICE<FRIENDLY_RESPONSE_CALLS> s5{&others};
    SCOPED_SERVICE<COMP_RESPONSE_CALLS> s6{&others};
    SCOPED_SERVICE<NATIONAL_RESPONSE_CALLS> s7{&others};
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> s8{&holidays};
    SCOPED_SERVICE<NEWS_RESPONSE_SERVICES> s9{&responses};
};

struct FIELD {
    int index;
    std::int32_t value;
};

// Sets the named fields alone and leaves the others 0, which suits types whose deciding fields lie
// far apart.
NEWS_ITEM make_item(std::int32_t type, std::initializer_list<FIELD> fields)
{
    NEWS_ITEM item(type);
    for (const FIELD& f : fields) item.set_field(f.index, f.value);
    return item;
}

// The manager of these tests runs club 3 and the national side 26.
TEST_F(NEWS_RESPONSE, the_response_table_by_type)
{
    const STAFF& manager = make_human_manager(0, 3, 26);
    transfers.offer.state = 0;
    struct CASE {
        NEWS_ITEM item;
        int result;
        const char* caption;
    };
    // Neighbouring rows differ in the field that closes the item. The type 4000 item with slot 7
    // and number 55 is open, and becomes closed with 17 in field 9, with number 56, or with slot
    // 8. In type 3000 a slot of -1 refers to no offer, so no number is compared. A result of 0
    // goes with an empty caption.
    const CASE cases[] = {
        {make_item(6004, {}), 2, "Respond"},
        {make_item(6004, {{1, 1}}), 0, ""},
        {make_item(6022, {{2, 1}}), 1, "Ultimatum"},
        {make_item(6022, {{2, 6}}), 0, ""},
        {make_item(6022, {{1, 5}, {2, 1}}), 0, ""},
        {make_item(6, {{0, 3}, {1, 9}, {2, 9}}), 2, "Respond"},
        {make_item(6, {{0, 3}, {1, 9}, {2, 3}}), 0, ""},  // he proposed it himself
        {make_item(6, {{0, 26}, {1, 9}, {2, 9}, {5, 4}}), 0, ""},
        {make_item(22, {{1, 3}, {2, 2001}}), 2, "Respond"},
        {make_item(22, {{1, 3}, {2, 2000}}), 0, ""},
        {make_item(24, {{0, 3}}), 2, "Respond"},
        {make_item(24, {{0, 4}}), 0, ""},
        {make_item(25, {{0, 3}, {3, 1}}), 0, ""},
        {make_item(28, {}), 0, ""},  // no nominations
        {make_item(30, {}), 2, "Respond"},
        {make_item(40, {{0, 1}}), 2, "Respond"},
        {make_item(3007, {{0, 3}}), 2, "Respond"},
        {make_item(3007, {{0, 3}, {7, 1}}), 0, ""},
        {make_item(3010, {{0, 3}}), 1, "Offer Contract"},
        {make_item(3039, {{4, 3}, {9, 80}}), 0, ""},
        {make_item(3039, {{4, 26}, {9, 1}}), 2, "Respond"},
        {make_item(3048, {{8, 3}, {15, 1}}), 0, ""},
        {make_item(3000, {{4, 3}, {8, -1}}), 2, "Negotiate"},
        {make_item(3000, {{4, 3}, {8, -1}, {10, 5}}), 0, ""},
        {make_item(3000, {{4, 3}, {8, 7}, {9, 54}}), 0, ""},  // the slot holds another offer
        {make_item(4000, {{5, 3}, {6, 7}, {7, 55}}), 2, "Respond"},
        {make_item(4000, {{5, 3}, {6, 7}, {7, 55}, {9, 17}}), 0, ""},
        {make_item(4000, {{5, 3}, {6, 7}, {7, 56}}), 0, ""},
        {make_item(4000, {{5, 3}, {6, 8}, {7, 55}}), 0, ""},
        {make_item(4011, {{1, 3}}), 2, "Respond"},
        {make_item(4033, {}), 1, "Details"},
        {make_item(4008, {}), 0, ""},
        {make_item(4022, {}), 0, ""},
        {make_item(5000, {}), 1, "Reply"},
        {make_item(12, {}), 0, ""},
    };
    // These items are not stored, so the response has to come from their own fields and the
    // services.
    for (const CASE& c : cases) {
        std::string caption;
        EXPECT_EQ(response(manager, c.item, &caption), c.result) << +c.item.type_id;
        EXPECT_EQ(caption, c.caption) << +c.item.type_id;
    }
}

// A ban item offers "Appeal" on the day it was made (its day and year fields; the field after them names the
// player) or while the ban is still to start, never for a yellow-card ban.
TEST_F(NEWS_RESPONSE, a_ban_offers_its_appeal_on_the_day_of_the_news_or_before_the_ban_starts)
{
    // Allows the appeal in all cases, so that the item's own fields decide the result.
    struct RECORDS_ALLOW : BAN_RESPONSE_CALLS {
        bool ban_records_allow_appeal(const STAFF&, const NEWS_ITEM&) const override { return true; }
    } allow;
    SCOPED_SERVICE<BAN_RESPONSE_CALLS> installed{&allow};
    const STAFF& manager = make_human_manager(0, 3, 26);
    const DATE today = game_state().today;
    const DATE yesterday = today.add_days(-1), tomorrow = today.add_days(1);
    const std::int32_t player = 5;
    struct CASE {
        const char* name;
        NEWS_ITEM item;
        int result;
    };
    // Where fields 4 and 5 are left out they are 0, and the ban counts as begun. The third case is
    // open because its start is tomorrow although the news is from yesterday. The fourth is closed
    // by 1 in field 10, where the others have 2, even though it was made today.
    const CASE cases[] = {
        {"made today, ban begun", make_item(2002, {{10, 2}, {15, today.day}, {16, today.year}, {17, player}}), 1},
        {"made yesterday, ban begun", make_item(2002, {{10, 2}, {15, yesterday.day}, {16, yesterday.year}, {17, player}}), 0},
        {"made yesterday, ban to come",
         make_item(2002, {{4, tomorrow.day}, {5, tomorrow.year}, {10, 2}, {15, yesterday.day}, {16, yesterday.year}, {17, player}}), 1},
        {"yellow cards, made today", make_item(2002, {{10, 1}, {15, today.day}, {16, today.year}, {17, player}}), 0},
        {"appealed already", make_item(2002, {{0, 1}, {10, 2}, {15, today.day}, {16, today.year}, {17, player}}), 0},
    };
    for (const CASE& c : cases) {
        std::string caption;
        EXPECT_EQ(response(manager, c.item, &caption), c.result) << c.name;
        EXPECT_EQ(caption, c.result ? "Appeal" : "") << c.name;
    }
}

TEST_F(NEWS_RESPONSE, a_type_whose_screen_does_not_exist_offers_nothing)
{
    const STAFF& manager = make_human_manager(0, 3);
    // The service slot points at this object, so the change takes effect at once.
    screens.job_offer = nullptr;
    NEWS_ITEM offer = stored(manager, make_item(6004, {}));
    EXPECT_EQ(response(manager, offer), 0);
    // An item that cannot be answered does not count here, so the manager is not held up by it.
    EXPECT_EQ(get_news()->has_unread_news(&manager, 1), 0);
    offer.auto_respond(&manager, nullptr);
    // Field 1 would hold 1 or 2 after a decision; 0 shows that the offer was left alone.
    EXPECT_EQ(stored_field(manager, offer, 1), 0);
}

TEST_F(NEWS_RESPONSE, bad_arguments_are_refused)
{
    const STAFF& manager = make_human_manager(0, 3);
    const NEWS_ITEM item = make_item(5000, {});
    char caption[news_caption_size] = "x";
    NEWS_RESPONSE_OPENER opener = nullptr;
    // The buffer itself is large enough, but a size of 50 is not the caption size and is refused.
    EXPECT_EQ(item.get_response(&manager, caption, 50, &opener), 0);
    EXPECT_EQ(item.get_response(nullptr, caption, sizeof caption, &opener), 0);
    EXPECT_EQ(item.get_response(&manager, caption, sizeof caption, nullptr), 0);
    EXPECT_EQ(static_cast<int>(reports.error_count()), 3);
    // The same call with good arguments succeeds, so the refusals above came from the arguments
    // and not from the item.
    EXPECT_EQ(item.get_response(&manager, caption, sizeof caption, &opener), 1);
}

TEST_F(NEWS_RESPONSE, job_offers_on_holiday)
{
    // The offering club 5 has reputation 50.
    database_tables().clubs.get(5)->reputation = 50;
    // Set around the 50 of club 5: the offer is a step up for the manager of club 3 and a step
    // down for that of club 4.
    database_tables().clubs.get(3)->reputation = 40;
    database_tables().clubs.get(4)->reputation = 60;
    struct CASE {
        std::int32_t club;
        int setting;
        bool on_holiday;
        std::int32_t answer;
        bool appointed;
    };
    // The setting matters for a manager who has a club. Club 3 with the setting on compares 50
    // with 40 and accepts; club 4 compares 50 with 60 and declines. The answer is 1 for accepted
    // and 2 for declined.
    const CASE cases[] = {
        {3, 0, true, 2, false},       // setting off with a club: declined
        {-1, 0, true, 1, true},       // no club: accepted and appointed
        {3, 1, true, 1, true},        // a better club with the setting on
        {4, 1, true, 2, false},       // his club stands higher
        {-1, 1, false, 2, false},     // not on holiday: declined when decided
    };
    for (const CASE& c : cases) {
        calls().clear();
        const STAFF& manager = make_human_manager(0, c.club);
        holidays.on_holiday = c.on_holiday ? manager.id : -1;
        holidays.setting = c.setting;
        // The cases share human slot 0, so the previous offer is removed first.
        get_news()->clear_manager_news(&manager);
        NEWS_ITEM item = make_item(6004, {{0, 5}});
        ASSERT_EQ(get_news()->store_item(&item, &manager), 1);
        // For a manager on holiday the offer is answered while it is stored, so he needs no
        // further call.
        if (!c.on_holiday) item.auto_respond(&manager, nullptr);
        EXPECT_EQ(stored_field(manager, item, 1), c.answer) << c.club << c.setting;
        EXPECT_EQ(calls().size(), c.appointed ? 1u : 0u);
        if (c.appointed) {
            EXPECT_EQ(calls()[0], "appoint 5 " + std::to_string(manager.id));
        }
    }
}

TEST_F(NEWS_RESPONSE, a_replacement_request_closes_after_its_day)
{
    const STAFF& manager = make_human_manager(0, 3, 26);
    // A new item carries the current day, which makes this a request of today.
    const NEWS_ITEM item = stored(manager, make_item(34, {{4, 26}}));
    EXPECT_EQ(response(manager, item), 2);
    game_state().today = game_state().today.add_days(1);
    EXPECT_EQ(response(manager, item), 0);
    // Asking for the response is itself what closes the item: field 7 of the stored copy is now 1.
    EXPECT_EQ(stored_field(manager, item, 7), 1);
    // Going back a day makes the date fit again, so what keeps the item closed is the stored mark.
    // It has to be fetched anew to carry that mark.
    game_state().today = game_state().today.subtract_days(1);
    NEWS_ITEM again;
    ASSERT_EQ(get_news()->find_item(&manager, item.item_id, &again), 1);
    EXPECT_EQ(response(manager, again), 0);  // never reopened
}

TEST_F(NEWS_RESPONSE, a_draw_item_closes_when_its_round_is_decided)
{
    const STAFF& manager = make_human_manager(0, 3);
    CUP cup;
    // Two rounds of two ties. The first round is decided, with state 3 in both ties, and the
    // second is still open, so round 1 is the one to draw.
    cup.round_code = 0;
    cup.current_round = 1;
    cup.tie_table.assign(2, std::vector<CUP_TIE>(2));
    for (CUP_TIE& tie : cup.tie_table[0]) tie.state = 3;
    // Makes room for 12 competitions before the cup is entered as number 2.
    reset_comp_objects(12);
    set_comp_object(2, &cup);
    // Field 0 names the competition, field 4 the stage and field 5 the round; they have to agree
    // with the cup for the draw to be offered.
    const NEWS_ITEM item = stored(manager, make_item(39, {{0, 2}, {4, -1}, {5, 1}}));
    std::string caption;
    EXPECT_EQ(response(manager, item, &caption), 1);
    EXPECT_EQ(caption, "View Draw");
    const NEWS_ITEM wrong_stage = make_item(39, {{0, 2}, {4, 0}, {5, 1}});
    EXPECT_EQ(response(manager, wrong_stage), 0);
    cup.tie_table[1][0].state = 3;
    // One of the two ties is decided, which is not enough to close the item.
    EXPECT_EQ(response(manager, item), 1);
    cup.tie_table[1][1].state = 3;
    EXPECT_EQ(response(manager, item), 0);
    // The response that found the round decided also marked the stored item.
    EXPECT_EQ(stored_field(manager, item, 6), 1);
    // A later round waits for the last tie of the round before it.
    cup.current_round = 0;
    cup.tie_table[0][1].state = 0;
    // The second round is reopened as well, so the refusal below comes from the undecided tie of
    // the first round and not from a finished second one.
    cup.tie_table[1][1].state = 0;
    const NEWS_ITEM early = make_item(39, {{0, 2}, {4, -1}, {5, 1}});
    EXPECT_EQ(response(manager, early), 0);
}

TEST_F(NEWS_RESPONSE, a_rejection_whose_offer_moved_on_forgets_its_offer)
{
    const STAFF& manager = make_human_manager(0, 3);
    transfers.offer.state = 7;
    // In this type the slot is in field 7 and its number in field 8, one place further on than in
    // type 4000.
    const NEWS_ITEM open = stored(manager, make_item(4004, {{5, 3}, {6, 3}, {7, 7}, {8, 55}}));
    EXPECT_EQ(response(manager, open), 2);
    transfers.offer.state = 9;
    EXPECT_EQ(response(manager, open), 0);
    // The slot is replaced by -1 in the stored copy, so the item can no longer pick up a later
    // offer in slot 7.
    EXPECT_EQ(stored_field(manager, open, 7), -1);
    transfers.offer.state = 15;
    transfers.offer.round_counter = 2;
    // With 4 in field 6, state 15 and two rounds behind it, the item still has a response, but
    // with result 1 instead of 2.
    const NEWS_ITEM talks = make_item(4004, {{5, 3}, {6, 4}, {7, 7}, {8, 55}});
    EXPECT_EQ(response(manager, talks), 1);
}

TEST_F(NEWS_RESPONSE, a_transfer_request_is_granted_only_above_one_and_a_half_times)
{
    const STAFF& manager = make_human_manager(0, 3);
    STAFF& player = database_tables().staff.records[5];
    player.player = 0;
    // One and a half times 100 is 150, which is not above the valuation of 150, so the request is
    // refused. With 101 it is 151.5 and the player is listed.
    for (const std::int32_t value : {100, 101}) {
        calls().clear();
        contracts.value = value;
        NEWS_ITEM item = stored(manager, make_item(3007, {{0, 3}, {2, 5}}));
        item.auto_respond(&manager, database_tables().clubs.get(3));
        // Field 7 says that the request was answered and field 8 how, so a refusal can be told
        // from an open request.
        EXPECT_EQ(stored_field(manager, item, 7), 1);
        EXPECT_EQ(stored_field(manager, item, 8), value == 101 ? 1 : 0);
        ASSERT_FALSE(calls().empty());
        EXPECT_EQ(calls()[0], value == 101 ? "listed 5" : "mood -56");  // a refusal lowers the mood
        EXPECT_EQ(response(manager, item), 0);
    }
}

TEST_F(NEWS_RESPONSE, a_refusal_with_the_lowest_mood_and_attributes_draws_no_grievance)
{
    // mood -100 and attributes of -128: the draw bound would be negative and is held at 0.
    const STAFF& manager = make_human_manager(0, 3);
    // The manager's and the player's attribute are both put at the bottom of a signed byte, to
    // push the sum behind the draw as low as it goes.
    database_tables().staff.records[static_cast<std::size_t>(manager.id)].personal_89[0] = -128;
    STAFF& player = database_tables().staff.records[5];
    player.player = 0;
    player.personal_89[0] = -128;
    contracts.mood = -100;
    NEWS_ITEM item = stored(manager, make_item(3007, {{0, 3}, {2, 5}}));
    item.auto_respond(&manager, database_tables().clubs.get(3));
    // The mood is already at -100 and stays there, so lowering it has a floor.
    EXPECT_EQ(calls()[0], "mood -100");
    // A random draw with a negative bound would be reported, so a count of 0 shows that the bound
    // was held.
    EXPECT_EQ(static_cast<int>(reports.error_count()), 0);
    EXPECT_EQ(stored_field(manager, item, 7), 1);
}

TEST_F(NEWS_RESPONSE, each_automatic_decision_reaches_its_interface)
{
    const STAFF& manager = make_human_manager(0, 3, 26);
    const CLUB* club = database_tables().clubs.get(3);
    const CLUB* side = database_tables().clubs.get(26);
    struct CASE {
        NEWS_ITEM item;
        std::int32_t offer_state;
        std::int32_t offer_type;
        bool national;
        std::vector<std::string> expected;
        // The field to read back afterwards and the value it has to hold. Where the value is the
        // one the item started with, the decision leaves that field alone.
        FIELD marker;
    };
    // The offer's type and state select the call. Type 4000 is decided as seller for offer type 0
    // and accepted at once for type 1; type 4011 withdraws in state 17 and refuses in state 2. In
    // the type 34 case, "replace 2 1 4 5" is the nation of side 26, then field 10, field 9 and the
    // person in field 0.
    const CASE cases[] = {
        {make_item(6, {{0, 3}, {1, 9}, {2, 9}}), 0, 0, false, {"friendly 9"}, {5, 0}},
        {make_item(22, {{1, 3}, {2, 2001}}), 0, 0, false, {}, {0, 1}},
        {make_item(40, {{0, 1}}), 0, 0, false, {}, {0, 3}},
        {make_item(3000, {{0, 5}, {4, 3}, {8, -1}}), 0, 0, false, {"ai contract 5 2"}, {11, 0}},
        {make_item(3009, {{0, 3}, {2, 5}}), 0, 0, false, {"status 3"}, {9, -1}},
        {make_item(4000, {{5, 3}, {6, 7}, {7, 55}}), 0, 0, false, {"seller 7"}, {0, 0}},
        {make_item(4000, {{5, 3}, {6, 7}, {7, 55}}), 0, 1, false, {"accept 7"}, {0, 0}},
        {make_item(4021, {{5, 3}, {6, 7}, {7, 55}}), 0, 1, false, {"accept 7"}, {0, 0}},
        {make_item(4002, {{6, 7}, {7, 55}, {9, 1}}), 1, 0, false, {"buyer 7"}, {0, 0}},
        {make_item(4032, {{6, 7}, {7, 55}, {9, 1}}), 1, 0, false, {"loan buyer 7"}, {0, 0}},
        {make_item(4004, {{5, 3}, {6, 3}, {7, 7}, {8, 55}}), 7, 0, false, {"rounds 7 3"}, {0, 0}},
        {make_item(4011, {{0, 3}, {9, 7}}), 17, 0, false, {"withdraw 7 6"}, {7, 1}},
        {make_item(4011, {{0, 3}, {9, 7}}), 2, 0, false, {"refuse 7 6"}, {8, 0}},
        {make_item(30, {{0, 26}, {1, 1}}), 0, 0, true, {"pick 2 0", "pick 2 1"}, {2, 1}},
        {make_item(34, {{0, 5}, {4, 26}, {9, 4}, {10, 1}, {11, 2}}), 0, 0, true, {"replace 2 1 4 5"}, {7, 1}},
        // A national-side question is not decided for the club, nor a club question for the side.
        {make_item(34, {{0, 5}, {4, 26}}), 0, 0, false, {}, {7, 0}},
        // The press questions stay open.
        {make_item(3024, {{4, 3}}), 0, 0, false, {}, {10, 0}},
    };
    // The squad-number and registration requests are answered as they are stored: nothing is left to decide.
    for (const auto& [item, answered] : {std::pair{make_item(24, {{0, 3}}), 1}, std::pair{make_item(25, {{0, 3}, {2, 2}}), 3}}) {
        // auto_respond() is not called here, so the mark read below was made during storing.
        const NEWS_ITEM kept = stored(manager, item);
        EXPECT_EQ(stored_field(manager, kept, answered), 1) << +item.type_id;
        EXPECT_EQ(response(manager, kept), 0) << +item.type_id;
    }
    for (const CASE& c : cases) {
        // Cleared after storing the squad items and between cases, so that a list holds the calls
        // of one decision.
        calls().clear();
        transfers.offer.state = c.offer_state;
        transfers.offer.type = c.offer_type;
        // Equals field 9 of the type 4002 and 4032 items, which are decided as buyer.
        transfers.offer.negotiation_check = 1;
        NEWS_ITEM item = stored(manager, c.item);
        // Shows that the item is open before the decision, so an empty list of calls means that it
        // was passed over and not that it was closed.
        ASSERT_EQ(response(manager, item), 2) << +c.item.type_id;
        // The club passed in tells which of his two jobs is being handled: side 26 for national
        // questions, club 3 for the others.
        item.auto_respond(&manager, c.national ? side : club);
        EXPECT_EQ(calls(), c.expected) << +c.item.type_id;
        EXPECT_EQ(stored_field(manager, item, c.marker.index), c.marker.value) << +c.item.type_id;
    }
}

// The permission to talk terms is answered once: the contract put to the player marks the item, and a later
// walk of the ring (his next holiday, a change of job) finds nothing to offer again, while the player has not
// yet answered. A contract that cannot be made leaves the mark to the bid's end.
TEST_F(NEWS_RESPONSE, a_contract_permission_walked_twice_offers_one_contract)
{
    const STAFF& manager = make_human_manager(0, 3, 26);
    const CLUB* club = database_tables().clubs.get(3);
    for (const bool made : {true, false}) {
        SCOPED_TRACE(made);
        calls().clear();
        // The first pass has moved the offer to state 7, so the second starts from a fresh one.
        // The first item is still in the ring and its slot and number fit again; its mark alone
        // keeps it from being answered a second time.
        transfers.offer = NEWS_OFFER_VIEW{};
        transfers.offer.check = 55;
        transfers.offer.state = 5;
        transfers.offer.bidding_club = 3;
        transfers.offer.player = 5;
        transfers.offers_contract = made;
        // Field 0 is the player, field 5 the bidding club, field 7 the slot and field 8 the number
        // of the offer.
        const NEWS_ITEM item = stored(manager, make_item(4012, {{0, 5}, {4, 9}, {5, 3}, {7, 7}, {8, 55}}));
        ASSERT_EQ(response(manager, item), 2);
        EXPECT_EQ(get_news()->apply_club_effects(&manager, club), 1);
        // The second walk has to succeed as well while adding no call to the list.
        EXPECT_EQ(get_news()->apply_club_effects(&manager, club), 1);
        // In the first pass the mark prevents a repeat, in the second the closed offer does.
        EXPECT_EQ(calls(), std::vector<std::string>{"player decides 3 5 7"});
        // A contract that could not be made leaves field 9 at 0.
        EXPECT_EQ(stored_field(manager, item, 9), made ? 1 : 0);
        // A fresh copy is needed, since the earlier one does not show what the walks wrote.
        NEWS_ITEM now;
        ASSERT_EQ(get_news()->find_item(&manager, item.item_id, &now), 1);
        EXPECT_EQ(response(manager, now), 0);
    }
}

TEST_F(NEWS_RESPONSE, a_squad_request_without_a_coming_match_stays_open)
{
    const STAFF& manager = make_human_manager(0, 3, 26);
    // With no match to pick a squad for, the decision is reported as an error and abandoned.
    others.has_match = false;
    NEWS_ITEM item = stored(manager, make_item(30, {{0, 26}}));
    item.auto_respond(&manager, database_tables().clubs.get(26));
    EXPECT_EQ(static_cast<int>(reports.error_count()), 1);
    // The table of automatic decisions expects 1 here once a squad is picked; 0 keeps the request
    // open for the manager himself.
    EXPECT_EQ(stored_field(manager, item, 2), 0);
    EXPECT_EQ(response(manager, item), 2);
}

}  // namespace
