// Transfer requests and their news (3007, 3008, 3050), and the after-match contract update, on the small
// contract world.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "code/contract/contract_manager.h"
#include "code/database/jobs.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/fixtures.h"
#include "code/services/managers.h"
#include "code/services/match_stats_block.h"
#include "code/services/people.h"
#include "code/services/player_stories.h"
#include "code/services/service_slot.h"
#include "tests/contract/contract_world.h"

namespace contract_test {
namespace {

// The fixture for the tests on transfer requests, assurances and contract ends. It puts a real
// CONTRACT_MANAGER over the small world and gives it a finance service that only records payments.
// Tests go one of two ways: they build a NEWS_ITEM by hand and check the text it renders to, or
// they sign a player with signed_player, call the manager and read the contract afterwards.
// AFTER_MATCH derives from this class and adds a match to play.
class CONTRACT_REQUESTS : public CONTRACT_WORLD {
protected:
    CONTRACT_REQUESTS()
    {
        // The base constructor has already run reset_services, so these installs must come after
        // it. They hand over addresses of members of this fixture, which are fully built by the
        // time the constructor body runs.
        install_service<CONTRACT_MANAGER_SERVICES>(&contracts);
        install_service<FINANCE_SERVICES>(&finance);
    }
    // Builds a player with a running contract in the order the steps depend on: player data, his
    // own club and job fields, the club's side of the job, then the signing. Callers keep the
    // returned reference while they sign further players, so they rely on a contract staying at
    // its address when others are added.
    STAFF_CONTRACT& signed_player(std::int32_t id, std::int32_t club_id = 0, std::int16_t reputation = 3000)
    {
        make_player(id, reputation);
        put_at_club(id, club_id, 11);
        add_staff_to_club_job(&club(club_id), &person(id), 11, nullptr, 1, 0);
        STAFF_CONTRACT c;
        c.person = id;
        c.club = club_id;
        c.wage = 1000;
        c.start_date = today();
        // dmy takes calendar months, so this is 30 June 2003, the same day the world writes into
        // each person's contract_end and two years after its today.
        c.end_date = dmy(30, 6, 2003);
        c.set_type(contract_fixed_term);
        // Status 2 keeps him off status 1, the key player whose request is always refused. Tests
        // that want a refusal set 1 themselves.
        c.set_squad_status(2);
        // -1 stands for no bonus agreed. A test then sets just the bonuses it wants, and the
        // recorded payments can come from nothing else.
        for (int i = 0; i < bonus_count; ++i) c.bonuses[i] = -1;
        // This is an EXPECT because ASSERT macros return without a value, and this function has to
        // return a reference.
        EXPECT_EQ(contracts.sign_staff_contract(c, 11), 1);
        return *contracts.get_contract(id);
    }

    // Books every bonus paid.
    struct BONUSES : FINANCE_SERVICES {
        // pay_bonus is const in the interface, so the list must be mutable to be written from it.
        // Payments are kept in the order they were made.
        mutable std::vector<std::int32_t> paid;
        void pay_bonus(const CLUB&, std::int32_t amount) const override { paid.push_back(amount); }
    };

    CONTRACT_MANAGER contracts;
    BONUSES finance;
};

// Runs one of the manager's static text writers into a fresh buffer and returns what it wrote.
// Mode 0 gives the headline and mode 1 the body. A null text comes back as an empty string, so the
// substring checks can run on it.
std::string render(int (*write)(const NEWS_ITEM&, int, COMP_TEXT&), const NEWS_ITEM& item, int mode)
{
    COMP_TEXT text;
    write(item, mode, text);
    return text.text() ? text.text() : "";
}

// Builds a 3007 item by hand, so the text can be tested without a player or contract behind it.
// Field 0 is the club, 2 the person, 6 the grievance bits and 9 the agent. Fields 7 and 8, which
// carry the answer, are left alone here for the tests that need them.
NEWS_ITEM request_item(std::int32_t person, std::uint32_t grievances, std::int32_t agent = 0)
{
    NEWS_ITEM item(3007, 0);
    item.set_field(0, 0);
    item.set_field(2, person);
    for (int i = 3; i <= 5; ++i) item.set_field(i, -1);
    item.set_field(6, static_cast<std::int32_t>(grievances));
    item.set_field(9, agent);
    item.set_field(10, -1);
    return item;
}

std::string request_body(const NEWS_ITEM& item)
{
    return render(&CONTRACT_MANAGER::get_transfer_request_news_text, item, 1);
}

// A plain, case-sensitive substring test. An empty part is found in every text, so a check with
// one would prove nothing.
bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// ---- 3007: the reasons of a transfer request ----

TEST_F(CONTRACT_REQUESTS, a_transfer_request_names_its_reasons_in_order_and_at_most_five)
{
    // Each case gives the person as well as the bits, because his id steers the wording. Person 4
    // has the limit (4 mod 3) + 2 = 3, so his four reasons pass it and two are quoted. Person 1
    // has the same limit, so his two reasons in the second case stay below it and are both named
    // in a plain sentence.
    struct CASE {
        std::int32_t person;
        std::uint32_t grievances;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    // Person 1: c > (1 mod 3) + 2 means more than 3 reasons; person 0 more than 2.
    const CASE cases[] = {
        // The media reason needs bit 0x1 clear: one reason only.
        {1, 0x1 | 0x40000, {"He wants to move to a bigger club."}, {"media spotlight", " and "}},
        // Team-mate and assistant manager, joined as two.
        {1, 0x800 | 0x1000, {"He dislikes one of his teammates and dislikes the assistant manager."}, {}},
        // Four reasons: person 1 (odd) quotes his second and fourth; "A furious" as 4 > 3.
        {1, 0x1 | 0x4 | 0x100 | 0x8,
         {"A furious", "said that amongst other things, he feels he has been unfairly left out of the team and wants to work for a different manager"},
         {"bigger club"}},
        // The same four for person 4, an even id: his first and third.
        {4, 0x1 | 0x4 | 0x100 | 0x8,
         {"amongst other things, he wants to move to a bigger club and feels he needs a new challenge in his career"}, {}},
        // Six reasons: five held, the fixed sentence.
        {1, 0x1 | 0x4 | 0x100 | 0x8 | 0x10 | 0x40,
         {"claimed that he would do anything to get away from his current nightmare at the club"}, {"personal reasons"}},
        {1, 0, {"is unhappy at", "has requested a transfer."}, {}},
    };
    // The body is added to each failure message, since the cases have no names of their own.
    for (const CASE& c : cases) {
        const std::string body = request_body(request_item(c.person, c.grievances));
        for (const char* part : c.present) EXPECT_TRUE(has(body, part)) << body;
        for (const char* part : c.absent) EXPECT_FALSE(has(body, part)) << body;
    }
}

TEST_F(CONTRACT_REQUESTS, an_answered_request_says_how_it_was_answered)
{
    // One item is taken through all its states in turn. Field 7 says that an answer was given and
    // field 8 which one: 1 granted, 0 turned down. Field 7 stays at 1 for the lapsed case, so
    // there field 8 alone must suppress the sentence.
    NEWS_ITEM item = request_item(1, 0x1);
    EXPECT_FALSE(has(request_body(item), "The request has"));
    item.set_field(7, 1);
    item.set_field(8, 1);
    EXPECT_TRUE(has(request_body(item), "\n\nThe request has been granted."));
    item.set_field(8, 0);
    EXPECT_TRUE(has(request_body(item), "\n\nThe request has been turned down."));
    item.set_field(8, transfer_request_lapsed);
    EXPECT_FALSE(has(request_body(item), "The request has")) << "closed because he left: neither answer";
}

TEST_F(CONTRACT_REQUESTS, a_grievance_word_with_its_top_bit_set_renders_without_overflow)
{
    // g - p wraps: 0x80000000 - 1 would overflow a signed word.
    const std::string body = request_body(request_item(1, 0x80000000u | 0x1, 1));
    // The wrapped value must not disturb the other reasons: bit 0x1 is still read as the bigger
    // club.
    EXPECT_TRUE(has(body, "bigger club")) << body;
}

// ---- 3050 and 3008 ----

TEST_F(CONTRACT_REQUESTS, a_listing_of_person_zero_is_always_on_the_move)
{
    // Six combinations of the random pick and the grievances, one of them negative, must all give
    // the same headline, so neither field may steer the wording for person 0.
    for (const std::int32_t random_pick : {0, 1}) {
        for (const std::int32_t grievances : {0, 0x15, -5}) {
            NEWS_ITEM item(3050, 0);
            item.set_field(1, 0);
            for (int i = 2; i <= 8; ++i) item.set_field(i, -1);
            item.set_field(9, grievances);
            item.set_field(12, random_pick);
            item.set_field(13, 1000000);
            item.set_field(14, 0);
            item.set_field(15, 0);
            EXPECT_TRUE(has(render(&CONTRACT_MANAGER::get_transfer_listed_news_text, item, 0), "on the move"));
        }
    }
}

TEST_F(CONTRACT_REQUESTS, a_withdrawn_request_thanks_the_run_in_the_team_only_after_playing)
{
    NEWS_ITEM item(3008, 0);
    item.set_field(2, 1);
    for (int i = 3; i <= 5; ++i) item.set_field(i, -1);
    // Grievance 0x4 stays set for the first two checks while field 7 goes from 1 to 0, so the
    // change from thanks for a run in the team to the general sentence comes from field 7 alone.
    item.set_field(6, 0x4);
    item.set_field(7, 1);
    EXPECT_TRUE(has(render(&CONTRACT_MANAGER::get_request_withdrawn_news_text, item, 1), "given a run in the first team"));
    item.set_field(7, 0);
    EXPECT_TRUE(has(render(&CONTRACT_MANAGER::get_request_withdrawn_news_text, item, 1), "He is now happy to stay"));
    // With 0x1 added and field 7 still 0, the bigger club reason is named, where 0x4 alone gave
    // the general sentence.
    item.set_field(6, 0x1 | 0x4);
    EXPECT_TRUE(has(render(&CONTRACT_MANAGER::get_request_withdrawn_news_text, item, 1), "bigger club"));
}

// ---- A computer club's answer ----

TEST_F(CONTRACT_REQUESTS, a_computer_club_refuses_a_key_player_and_his_contentment_falls)
{
    // Loyalty 14 and 15 lie on either side of what a signed byte can hold: 126 fits below 127 and
    // 131 does not, yet both must lower the contentment. The third case would reach 0 - 126 = -126
    // and is held at -100. The last is a small fall: 1 x 5 + 56 = 61, and 50 - 61 = -11.
    struct CASE {
        int loyalty;
        int contentment;
        int expected;
    };
    // The fall is loyalty x 5 + 56, never a gain: 126 at loyalty 14, 131 at 15.
    const CASE cases[] = {{14, 100, -26}, {15, 100, -31}, {14, 0, -100}, {1, 50, -11}};
    for (const CASE& c : cases) {
        // The same person is signed afresh for each case, so no listing flag or contentment
        // carries over from the one before. The two removals at the end of the loop body make that
        // possible.
        STAFF_CONTRACT& k = signed_player(1);
        k.set_squad_status(1);  // Key: always refused
        k.contentment = static_cast<std::int8_t>(c.contentment);
        person(1).personal_89[0] = static_cast<std::int8_t>(c.loyalty);
        contracts.request_transfer(&k);
        EXPECT_EQ(int{k.contentment}, c.expected) << c.loyalty;
        EXPECT_EQ(k.listing_flags & contract_transfer_requested, 0);
        // The contract and the club job are separate records, and signed_player creates both, so
        // both have to be undone before he can be signed again.
        contracts.remove_contract(person(1));
        remove_staff_from_club_job(&club(0), &person(1), nullptr, 1, 0);
    }
    contracts.request_transfer(nullptr);
    // A null contract is reported as an error and nothing else happens. The exact count of 1 also
    // shows that the refusals above reported none.
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(CONTRACT_REQUESTS, a_computer_club_grants_a_request_when_his_value_outweighs_its_valuation)
{
    // The player gets a reputation of 5000 instead of the default 3000, to make him worth selling.
    // He keeps squad status 2, so the key player rule does not decide the answer.
    STAFF_CONTRACT& k = signed_player(1, 0, 5000);
    k.listing_flags = contract_listed_for_loan;
    // The test asks for both figures itself, before the request, so that it can check the
    // condition of the grant and not only its result.
    const double valuation = contracts.get_club_valuation(&club(0), nullptr, person(1), nullptr, 1, 1);
    const double value = contracts.get_player_value(person(1), &club(0), 0, -1, 0);
    const int before = k.contentment;
    // A precondition, not the behaviour under test. If changed world figures broke it, the test
    // would stop here and not blame request_transfer.
    ASSERT_GT(value * 1.5, valuation) << "the world's player is worth selling";
    contracts.request_transfer(&k);
    // Equality on the whole flag word, not a bit test: a granted request sets the requested flag
    // and also takes him off the loan list.
    EXPECT_EQ(int{k.listing_flags}, contract_transfer_requested);
    EXPECT_EQ(int{k.contentment}, before);
    // A Key player of the same worth is refused.
    k.listing_flags = contract_listed_for_loan;
    // Only the status changes, while his worth stays the same, so the refusal comes from the
    // status. The loan listing survives it and the contentment falls.
    k.set_squad_status(1);
    contracts.request_transfer(&k);
    EXPECT_EQ(int{k.listing_flags}, contract_listed_for_loan);
    EXPECT_LT(int{k.contentment}, before);
}

TEST_F(CONTRACT_REQUESTS, the_managers_answer_to_a_request)
{
    STAFF_CONTRACT& k = signed_player(1);
    // "No" to contentment -60, loyalty 5, professionalism 9: the grievance every time.
    person(1).personal_89[0] = 5;
    // personal_89 is set by index: entry 0 is the loyalty used in the fall of contentment and
    // entry 2 the professionalism.
    person(1).personal_89[2] = 9;
    k.contentment = -60;
    contracts.answer_transfer_request(k, 0);
    EXPECT_NE(static_cast<std::uint32_t>(std::int32_t{k.grievances}) & 0x10000u, 0u);
    // The sum is -60 - 81 = -141, which is held at the lower limit of -100.
    EXPECT_EQ(int{k.contentment}, -100);  // -60 - (5 x 5 + 56)
    // "Yes" to a player listed for loan: listed at his own request, no longer for loan.
    k.listing_flags = contract_listed_for_loan;
    contracts.answer_transfer_request(k, 1);
    // The whole word is compared, so a loan flag left standing beside the request would fail the
    // test.
    EXPECT_EQ(int{k.listing_flags}, contract_transfer_requested);
}

// ---- 3009: a player seeks assurances ----

NEWS_ITEM assurances_item(std::int32_t told, std::int32_t before, std::int32_t after, std::int32_t reaction)
{
    // Builds a 3009 item that has been answered, which is what field 6 at 1 means. Field 7 is the
    // squad status he was told, 8 and 9 the listing flags before and after the answer, and 10
    // whether he reacts.
    NEWS_ITEM item(3009, 0);
    item.set_field(0, 0);
    item.set_field(2, 1);
    for (int i = 3; i <= 5; ++i) item.set_field(i, -1);
    item.set_field(6, 1);
    item.set_field(7, told);
    item.set_field(8, before);
    item.set_field(9, after);
    item.set_field(10, reaction);
    return item;
}

std::string assurances_body(const NEWS_ITEM& item)
{
    return render(&CONTRACT_MANAGER::get_assurances_news_text, item, 1);
}

TEST_F(CONTRACT_REQUESTS, an_answered_request_for_assurances_tells_the_status_the_listing_and_his_reaction)
{
    make_player(1, 3000);
    // In the flags, 0x1 is the transfer list and 0x2 the loan list. A bit set after the answer
    // gives a "but" phrase, and a bit set only before gives a "removed" phrase. The after value of
    // -1 has both bits set, so it must be recognised as a mark of its own before any bit is
    // tested, or the text would claim a loan listing.
    struct CASE {
        std::int32_t told, before, after, reaction;
        const char* sentence;  // after the opening sentence; null: none
    };
    const CASE cases[] = {
        {1, 0, 0, 0, "\n\nHe has been told he is a key player."},
        // Loan wins over the transfer list when both are set after.
        {2, 0, 0x3, 0, "\n\nHe has been told he is considered part of the first team but made available for loan."},
        {5, 0, 0x1, 0, "\n\nHe has been told he is considered an excellent prospect for the future but placed on the transfer list."},
        {7, 0x1, 0, 0, "\n\nHe has been told he is not needed by the club but removed from the transfer list !"},
        {4, 0x2, 0, 0, "\n\nHe has been told he is considered a squad player and removed from the loan list."},
        // A change in other bits only reads as unchanged.
        {3, 0x4, 0x8, 0, "\n\nHe has been told he is considered part of the first team squad."},
        // Reactions: listed after (whatever the status), pleased, hoping for more, disappointed.
        {1, 0, 0x1, 1, "\n\nHe has been told he is a key player but put on the transfer list.\n\nHe has been left quite confused by this and will be considering his future."},
        {1, 0, 0, 1, "\n\nHe has been told he is a key player.\n\nHe was pleased by this development."},
        {3, 0, 0, 1, "more important role at the club.\n\nHe will be considering his future in the next few weeks."},
        {6, 0, 0, 1, "decent prospect for the future.\n\nHe has been left quite disappointed by this and will be considering his future."},
        // A status outside 1..7 adds no sentence; an answer that kept no flags (-1) adds nothing at all.
        {8, 0, 0, 0, nullptr},
        {1, 0, -1, 1, nullptr},
    };
    const char* opening = " is seeking immediate assurances regarding his future.";
    for (const CASE& c : cases) {
        const std::string body = assurances_body(assurances_item(c.told, c.before, c.after, c.reaction));
        // This has to stop the test: without the opening sentence, find returns npos and the
        // offset computed from it below would be meaningless.
        ASSERT_TRUE(has(body, opening)) << body;
        const std::string rest = body.substr(body.find(opening) + std::string(opening).size());
        if (c.sentence) {
            EXPECT_TRUE(has(rest, c.sentence)) << c.told << ": " << rest;
        } else {
            // An exact comparison with the empty string, so a stray line break or a half sentence
            // also fails.
            EXPECT_EQ(rest, "") << c.told;
        }
    }
    NEWS_ITEM open = assurances_item(1, 0, 0, 1);
    // The status told and the reaction are still filled in, so field 6 alone must hold back the
    // two later paragraphs.
    open.set_field(6, 0);
    EXPECT_EQ(assurances_body(open).find("\n\n"), std::string::npos) << "unanswered: the opening sentence alone";
    EXPECT_TRUE(has(render(&CONTRACT_MANAGER::get_assurances_news_text, open, 0), " seeks assurances"));
}

TEST_F(CONTRACT_REQUESTS, a_request_for_assurances_reaches_his_clubs_human_manager_unless_he_is_on_trial)
{
    ASSERT_NE(create_news(nullptr), nullptr);
    // Person 21, one of the human slots behind the ordinary people. He is linked from both sides:
    // his own club and job, and the club's manager field.
    const std::int32_t human = people + 1;
    person(human).kind = 1;
    put_at_club(human, 0, job_manager);
    club(0).manager = human;
    STAFF_CONTRACT& k = signed_player(1);
    k.listing_flags = contract_listed_for_loan;
    person(1).age = 23;
    contracts.add_assurances_news(&k);
    // A local list of the items, so the reference taken from it below stays valid when the
    // manager's news is asked for again after the second call.
    std::vector<NEWS_ITEM> items = get_news()->get_items(&person(human), 0);
    ASSERT_EQ(items.size(), 1u);
    const NEWS_ITEM& item = items[0];
    EXPECT_EQ(+item.type_id, 3009);
    EXPECT_EQ(+item.fields[0], 0);
    EXPECT_EQ(+item.fields[2], 1);
    EXPECT_EQ(+item.fields[6], 0);
    // Nobody has answered yet, so the before and after flags both hold his present listing, and
    // field 6 is 0.
    EXPECT_EQ(+item.fields[8], contract_listed_for_loan);
    EXPECT_EQ(+item.fields[9], contract_listed_for_loan);
    EXPECT_EQ(+item.fields[11], 23);
    k.set_type(contract_trial);
    contracts.add_assurances_news(&k);
    EXPECT_EQ(get_news()->get_items(&person(human), 0).size(), 1u) << "no request while on trial";
    // The news store was created by this test, and neither the fixture nor its base class calls
    // destroy_news.
    destroy_news();
}

// ---- 3001: a contract, trial or loan ends; what the reader sees ----

struct READER : HUMAN_MANAGER_SERVICES {
    // The person the text is written for. The test points it at a staff record it does not own and
    // changes it for each case.
    const STAFF* at_screen = nullptr;
    const STAFF* current_human_manager() const override { return at_screen; }
};

TEST_F(CONTRACT_REQUESTS, a_contract_end_reads_by_kind_and_a_bosman_departure_by_who_reads_it)
{
    make_player(1, 3000);
    make_non_player(2, 1000);
    make_non_player(3, 1000);
    put_at_club(2, 0, job_manager);
    put_at_club(3, 1, job_manager);
    // Declared before the scoped service that refers to it, because locals are destroyed in
    // reverse order and the reader has to outlive its registration.
    READER reader;
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> readers{&reader};
    // The name must not be empty. The last check of the loop searches the headline for it, and an
    // empty name would be found in every headline.
    std::snprintf(club(0).short_name, sizeof club(0).short_name, "Falkirk");
    const std::string club0 = club(0).short_name;
    // Reader 2 manages the player's old club and reader 3 another one. The first headline part, "
    // leaves ", would also match " leaves club", so it is the club name check at the end of the
    // loop that tells the two Bosman headlines apart.
    struct CASE {
        std::int32_t kind, bosman, reader;
        const char* headline;  // after the player's name
        const char* body;      // a part of the body
    };
    const CASE cases[] = {
        {2, 1, 3, " leaves ", "has left the club under the Bosman ruling."},
        {2, 1, 2, " leaves club", " is now out of contract and has left the club under the Bosman ruling."},
        {5, 0, 2, "trial finishes", " has completed his trial period and leaves the club."},
        {6, 0, 3, "loan finishes", " has completed his loan period and returns to "},
        {1, 0, 3, " leaves club", " has been out of contract for some time and has decided to leave"},
        {2, 0, 3, "contract expires", " is now out of contract.\n\nHe is now free to discuss terms with any other club."},
    };
    for (const CASE& c : cases) {
        reader.at_screen = &person(c.reader);
        NEWS_ITEM item(3001, 0);
        item.set_field(0, 0);
        item.set_field(2, 1);
        for (int i = 3; i <= 5; ++i) item.set_field(i, -1);
        item.set_field(6, c.kind);
        // Only a finished loan has a club to return to, here club 0. The other kinds carry -1.
        item.set_field(7, c.kind == 6 ? 0 : -1);
        item.set_field(8, c.bosman);
        const std::string headline = render(&CONTRACT_MANAGER::get_contract_end_news_text, item, 0);
        const std::string body = render(&CONTRACT_MANAGER::get_contract_end_news_text, item, 1);
        EXPECT_TRUE(has(headline, c.headline)) << c.kind << "/" << c.bosman << ": " << headline;
        EXPECT_TRUE(has(body, c.body)) << c.kind << "/" << c.bosman << ": " << body;
        // The club is named in the headline only for the readers of other clubs who see him leave.
        EXPECT_EQ(has(headline, club0.c_str()), c.bosman != 0 && c.reader != 2) << headline;
    }
}

// ---- After the match ----

class AFTER_MATCH : public CONTRACT_REQUESTS {
protected:
    AFTER_MATCH()
    {
        // Zeroing alone would not give an empty match, because 0 is a real person here. Each line
        // on both sides is therefore given the id -1 as well.
        std::memset(&block, 0, sizeof block);
        for (int side = 0; side < 2; ++side)
            for (int row = 0; row < match_player_lines; ++row) set_line(side, row, -1);
        fixture.comp_id = 5;
        fixture.home = &club(0);
        fixture.away = &club(1);
        fixture.full_time[0] = 1;
        fixture.full_time[1] = 1;
    }
    std::uint8_t* line(int side, int row)
    {
        // Returns a pointer into the block itself, so tests can change single bytes of a line that
        // set_line has already filled.
        return reinterpret_cast<std::uint8_t*>(block) + match_stats_bytes::player_line(side, row);
    }
    // Fills a line for a man who played from start to finish. The id is stored twice, at bytes 0
    // and 4, and both copies must agree. Tests then change only what differs from this.
    void set_line(int side, int row, std::int32_t id)
    {
        std::uint8_t* l = line(side, row);
        store_le<std::int32_t>(l, id);
        store_le<std::int32_t>(l + 4, id);
        l[32] = 100;                             // condition
        l[48] = static_cast<std::uint8_t>(-1);   // played the whole match
        l[50] = static_cast<std::uint8_t>(-1);   // did not come on
    }
    void set_marker(int side, int row, std::int16_t value)
    {
        // The markers lie in the team's part of the block, not in the player's line, two bytes to
        // a row: row 0 at 53, row 1 at 55.
        store_le<std::int16_t>(reinterpret_cast<std::uint8_t*>(block) + match_stats_bytes::team_block(side) + 53 + 2 * row, value);
    }
    // The update gets the block as const, so a test can call play several times and each call
    // counts as one more match with the same lines.
    void play() { contracts.update_after_match(fixture, *reinterpret_cast<const MATCH_STATS_BLOCK*>(block)); }

    // Raw bytes, because tests fill them by offset. The alignment is needed for the cast to
    // MATCH_STATS_BLOCK in play.
    alignas(8) unsigned char block[match_stats_block_bytes];
    MATCH_FIXTURE fixture;
};

TEST_F(AFTER_MATCH, playing_time_lifts_satisfaction_only_to_fifty_and_an_unused_substitute_gains_nothing)
{
    STAFF_CONTRACT& starter = signed_player(1);
    STAFF_CONTRACT& high = signed_player(2);
    STAFF_CONTRACT& bench = signed_player(3);
    starter.playing_time_satisfaction = 45;
    high.playing_time_satisfaction = 60;
    bench.playing_time_satisfaction = 45;
    set_line(0, 0, 1);
    set_line(0, 1, 2);
    // Row 11 is the first after the eleven starters at rows 0 to 10. Byte 50 says that he did not
    // come on, so he is an unused substitute despite having a line.
    set_line(0, 11, 3);
    play();
    EXPECT_EQ(int{starter.playing_time_satisfaction}, 50);  // +10, held at 50
    // He starts above 50, so the same gain counts in full, 60 + 10 = 70. The stop at 50 held the
    // starter because he crossed it from below.
    EXPECT_EQ(int{high.playing_time_satisfaction}, 70);
    EXPECT_EQ(int{starter.played_match_run}, 1);
    // The unused substitute: no gain, and almost always counted as having missed the match.
    EXPECT_LE(int{bench.playing_time_satisfaction}, 45);
    // The sum holds whichever way he is counted, so the test does not depend on a random draw.
    EXPECT_EQ(bench.played_match_run + bench.missed_match_run, 1);
}

TEST_F(AFTER_MATCH, a_keepers_clean_sheet_is_paid_once)
{
    STAFF_CONTRACT& keeper = signed_player(1);
    keeper.bonuses[bonus_clean_sheet] = 500;
    // The assist bonus has a different amount on purpose. If byte 34 of a keeper's line were also
    // paid as an assist, 300 would appear in the list beside the 500.
    keeper.bonuses[bonus_assist] = 300;
    set_line(0, 0, 1);
    set_marker(0, 0, 1);
    line(0, 0)[34] = 1;  // clean sheet, no assists
    play();
    EXPECT_EQ(finance.paid, std::vector<std::int32_t>{500});
}

TEST_F(AFTER_MATCH, eight_missed_matches_send_a_computer_clubs_player_to_the_reserves_and_five_played_bring_him_back)
{
    STAFF_CONTRACT& k = signed_player(1);
    set_staff_flag_bits(&person(1), 1);
    // The flag value and the assignment are not on the same scale: setting the bits to 1 reads
    // here as assignment 2. The eight missed matches then bring it down to 1.
    ASSERT_EQ(contracts.get_team_assignment(person(1), club(0)), 2);
    for (int match = 0; match < 8; ++match) play();  // left out: second pass
    EXPECT_EQ(int{k.missed_match_run}, 8);
    EXPECT_EQ(contracts.get_team_assignment(person(1), club(0)), 1);
    // The same match is now played with him in row 0. The first appearance ends the run of missed
    // matches, and five in a row bring him back.
    set_line(0, 0, 1);
    for (int match = 0; match < 5; ++match) play();
    EXPECT_EQ(int{k.played_match_run}, 5);
    EXPECT_EQ(int{k.missed_match_run}, 0);
    EXPECT_EQ(person(1).flag_bits & 3, 1);
}

TEST_F(AFTER_MATCH, a_friendly_against_a_weaker_side_changes_nothing)
{
    STAFF_CONTRACT& k = signed_player(1);
    // The second player has no line in the match, so the test covers the pass over those left out
    // as well as the one over those who played.
    STAFF_CONTRACT& left_out = signed_player(2);
    k.bonuses[bonus_goal] = 100;
    set_line(0, 0, 1);
    line(0, 0)[33] = 2;
    fixture.kind = 1;  // club 0 (6000) against club 1 (3000): 7500 is above 3000
    // Comparing whole records catches a change in any field, not only in satisfaction or the match
    // runs.
    const std::string before = bytes_of(k) + bytes_of(left_out);
    play();
    EXPECT_EQ(bytes_of(k) + bytes_of(left_out), before);
    EXPECT_TRUE(finance.paid.empty());
    fixture.home_first_team = 0;  // a second team: nothing either
    // Set back from the friendly, so that the second team is the only reason left for nothing to
    // change.
    fixture.kind = 0;
    play();
    EXPECT_EQ(bytes_of(k) + bytes_of(left_out), before);
}

}  // namespace
}  // namespace contract_test
