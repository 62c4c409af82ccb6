#include <gtest/gtest.h>

#include <string>

#include "base/comp_text.h"
#include "code/database/jobs.h"
#include "code/manager/job_market_news.h"
#include "code/news/news_item.h"
#include "tests/contract/contract_world.h"
#include "tests/support/test_world.h"

namespace manager_test {
namespace {

using contract_test::CONTRACT_WORLD;

// Club 0 is "Everton", club 1 "Brighton"; person 5 is "Colin Brodwell".
class JOB_MARKET_NEWS : public CONTRACT_WORLD {
protected:
    JOB_MARKET_NEWS()
    {
        test_support::set_text(club(0).name, "Everton");
        test_support::set_text(club(1).name, "Brighton");
        test_support::allocate_with_ids(t.first_names, 2);
        test_support::allocate_with_ids(t.second_names, 2);
        test_support::set_text(t.first_names.records[1].text, "Colin");
        test_support::set_text(t.second_names.records[1].text, "Brodwell");
    }
    // An item naming person 5 by his name indexes in fields 1-3 (0 the person).
    static NEWS_ITEM item_of(int type)
    {
        NEWS_ITEM item(type, 0);
        item.set_field(0, 5);
        item.set_field(1, 1);
        item.set_field(2, 1);
        item.set_field(3, -1);
        return item;
    }
    static test_support::RECORDING_REPORTS& reports_seen() { return current->reports; }
    void SetUp() override { current = this; }
    static inline JOB_MARKET_NEWS* current = nullptr;
    static std::string render(int (*function)(const NEWS_ITEM&, int, COMP_TEXT&), const NEWS_ITEM& item, int mode)
    {
        COMP_TEXT text;
        EXPECT_EQ(function(item, mode, text), 1);
        EXPECT_EQ(reports_seen().error_count(), 0u) << (text.text() ? text.text() : "");
        return text.text() ? text.text() : "";
    }
};

TEST_F(JOB_MARKET_NEWS, a_departure_reads_its_type_kind_reason_and_chairman_from_the_item)
{
    struct CASE {
        int type, kind, reason;
        bool chairman;
        const char* headline;
        const char* body_start;
    };
    const CASE cases[] = {
        {1, 3, 2, false, "Everton manager Colin Brodwell sacked", "Following a run of poor results Colin Brodwell has been sacked by the Everton Board"},
        {1, 3, 13, false, "Everton manager Colin Brodwell sacked", "Colin Brodwell has been sacked by the Everton Board of Directors."},
        {1, 3, 99, false, "Everton manager Colin Brodwell sacked", "Colin Brodwell has been sacked by the Everton Board of Directors.\n\nThey feel"},
        {1, 2, 7, false, "Colin Brodwell is sacked as player-manager", "Colin Brodwell has been sacked by the Everton Board of Directors."},
        {2, 3, 0, false, "Colin Brodwell resigns as manager of Everton", "Colin Brodwell resigns from his position as manager at Everton."},
        {4, 3, 0, false, "Colin Brodwell resigns as manager of Everton", "Colin Brodwell retires from his position as Everton manager."},
        {1, 3, 8, true, "Everton manager Colin Brodwell sacked", "Everton chairman Colin Brodwell has sacked Colin Brodwell,"},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM item = item_of(6000);
        item.set_field(4, c.type);
        item.set_field(5, 0);
        item.set_field(7, c.kind);
        for (int i = 8; i <= 10; ++i) item.set_field(i, c.chairman ? (i == 10 ? -1 : 1) : -1);
        item.set_field(11, c.reason);
        // (The possessive after a club's name is the language engine's; only the words are checked.)
        EXPECT_NE(render(&render_manager_departure, item, 0).find(c.headline), std::string::npos) << c.reason;
        EXPECT_EQ(render(&render_manager_departure, item, 1).rfind(c.body_start, 0), 0u)
            << render(&render_manager_departure, item, 1);
    }
}

TEST_F(JOB_MARKET_NEWS, the_release_wordings_follow_the_first_matching_verdict)
{
    struct CASE {
        int verdict;
        const char* headline;
        const char* body_end;
    };
    const CASE cases[] = {
        {0xA00, "Board block Colin Brodwell departure", "too small to allow anyone to be released from contract."},
        {0x800, "Board block Colin Brodwell departure", "too valuable a player to release."},
        {0x400, "Board shocked by release of Colin Brodwell", "further stretched by his departure."},
        {0x1, "Board upset by release of Colin Brodwell", "very disappointed by your decision to release Colin Brodwell from his contract."},
        {50, "Board surprised at Colin Brodwell departure", "were surprised by your decision to release Colin Brodwell from his contract."},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM item = item_of(6008);
        item.set_field(4, 0);
        item.set_field(5, c.verdict);
        EXPECT_EQ(render(&render_release_reaction, item, 0), c.headline);
        const std::string body = render(&render_release_reaction, item, 1);
        EXPECT_EQ(body.substr(body.size() - std::string(c.body_end).size()), c.body_end) << body;
    }
}

TEST_F(JOB_MARKET_NEWS, the_ultimatum_the_memo_and_the_application_answers)
{
    NEWS_ITEM ultimatum = item_of(6029);
    ultimatum.set_field(4, 0);
    ultimatum.set_field(5, 1);
    ultimatum.set_field(6, -1);
    EXPECT_EQ(render(&render_board_ultimatum, ultimatum, 0), "Everton manager given ultimatum by board");
    EXPECT_NE(render(&render_board_ultimatum, ultimatum, 1).find("a bad result against Brighton in the forthcoming"),
              std::string::npos);

    NEWS_ITEM memo = item_of(5008);
    memo.set_field(1, 0);
    memo.set_field(2, 1);  // (5 + 1) mod 3 = 0
    EXPECT_EQ(render(&render_board_memo, memo, 0), "Memo from board received");
    EXPECT_NE(render(&render_board_memo, memo, 1).find("more committed to Everton."), std::string::npos);

    NEWS_ITEM answer(6003, 0);
    answer.set_field(0, 1);
    answer.set_field(1, 1);
    EXPECT_EQ(render(&render_application_answer, answer, 0), "Brighton dismiss your job application");
    answer.set_field(1, 0);
    EXPECT_EQ(render(&render_application_answer, answer, 1),
              "Brighton acknowledge your job application.\n\nThey will announce their choice of manager shortly.");
}

TEST_F(JOB_MARKET_NEWS, an_appointment_reads_the_previous_post_the_kind_and_the_job_there)
{
    put_at_club(5, 0, job_manager);
    person(5).first_name = person(5).second_name = 1;
    struct CASE {
        int previous, kind, job;
        const char* body;
    };
    const CASE cases[] = {
        {-1, 2, 255, "Everton have appointed Colin Brodwell as manager."},
        {1, 3, job_manager, "Everton have appointed Colin Brodwell as their new manager.\n\nBrighton are now looking for a new manager."},
        {0, 2, 0, "Everton have promoted Colin Brodwell to the position of manager."},
        {0, 2, job_player, "Everton have appointed their veteran player Colin Brodwell as their new manager."},
        {1, 1, job_player, "Everton have appointed veteran Brighton player Colin Brodwell as their new manager."},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM item = appointment_item(person(5), c.previous >= 0 ? &club(c.previous) : nullptr, club(0), c.kind, c.job);
        EXPECT_EQ(item.get_field(7), c.job);
        EXPECT_EQ(render(&render_appointment, item, 0), "Everton appoint Colin Brodwell as manager");
        EXPECT_EQ(render(&render_appointment, item, 1), c.body);
    }
    // A human manager: his previous job stays in field 7, his names are kept as strings from field 9 on.
    STAFF& human = person(contract_test::people);
    human.first_name = 1;
    human.second_name = 1;
    put_at_club(human.id, 1, job_player);
    NEWS_ITEM item = appointment_item(human, &club(1), club(0), 1, job_player);
    EXPECT_EQ(item.get_field(7), job_player);
    EXPECT_GT(item.get_field(8), 9);
    human.first_name = human.second_name = -1;  // renamed since: the item keeps the names it was made with
    EXPECT_EQ(render(&render_appointment, item, 1), "Everton have appointed veteran Brighton player Colin Brodwell as their new manager.");
}

}  // namespace
}  // namespace manager_test
