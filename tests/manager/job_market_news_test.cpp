/*
 * Checks the wording of job-market news: items are filled field by field, passed to a renderer and
 * compared with the expected English. The fixture supplies two club names and one person's name,
 * and its render helper turns an item into a headline (mode 0) or a body (mode 1) while checking
 * that the call succeeded and reported no errors. The tests are mostly tables whose rows vary the
 * fields that select a wording. Field layouts differ between item types, so a number that is a
 * club in one item may be a name index or a job in another.
 */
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
    // Two name records are allocated in each table so that index 1 exists. The text goes into
    // record 1 of both, which is why a first or second name index of 1 in the tests below prints
    // as Colin or Brodwell.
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
        // With -1 in the third name field the texts fall back on first and second name, giving
        // "Colin Brodwell".
        item.set_field(3, -1);
        return item;
    }
    // The render helper is static and has no fixture object of its own, so it reaches the running
    // test's error reports through the current pointer.
    static test_support::RECORDING_REPORTS& reports_seen() { return current->reports; }
    // The pointer must be set before the test body runs, because render dereferences it.
    // GoogleTest builds a new fixture object for every test, so it has to be set again each time.
    void SetUp() override { current = this; }
    static inline JOB_MARKET_NEWS* current = nullptr;
    // Runs one renderer in the given mode and returns its text. A result other than 1 or a
    // reported error fails the test without stopping it, and a null text comes back as an empty
    // string, so the caller's comparison still runs and shows what was produced.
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
    // Type picks between sacking (1), resignation (2) and retirement (4); types 2 and 4 share a
    // headline and differ in the body. For a sacking, reason 2 puts the poor results first, while
    // 13 and 99 both open with the plain Board of Directors sentence. Kind 2 instead of 3 turns
    // the headline into the player-manager form.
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
        // A fresh item per row keeps fields set for one case from leaking into the next.
        NEWS_ITEM item = item_of(6000);
        item.set_field(4, c.type);
        item.set_field(5, 0);
        item.set_field(7, c.kind);
        // Fields 8 to 10 are the chairman's name indexes: 1, 1, -1 when there is one, otherwise -1
        // throughout. They point into the same two name tables as the manager's, so the chairman
        // row expects Colin Brodwell to be sacked by Colin Brodwell.
        for (int i = 8; i <= 10; ++i) item.set_field(i, c.chairman ? (i == 10 ? -1 : 1) : -1);
        item.set_field(11, c.reason);
        // (The possessive after a club's name is the language engine's; only the words are checked.)
        EXPECT_NE(render(&render_manager_departure, item, 0).find(c.headline), std::string::npos) << c.reason;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; the rest of the body is left open.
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
    // The order of the tests on the verdict matters. 0xA00 is 0x800 plus 0x200, yet it must give
    // the "too small" text and not the "too valuable" one of 0x800 alone, so 0x200 has to win. The
    // value 50 is 0x32, which contains none of 0x1, 0x200, 0x400 or 0x800, and gets the
    // "surprised" wording.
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
        // Compares the tail of the body. The body must be at least as long as the expected ending,
        // since the start position is an unsigned difference.
        EXPECT_EQ(body.substr(body.size() - std::string(c.body_end).size()), c.body_end) << body;
    }
}

TEST_F(JOB_MARKET_NEWS, the_ultimatum_the_memo_and_the_application_answers)
{
    // Field 4 is the club giving the ultimatum and field 5 the opponent in the deciding match,
    // hence Everton in the headline and Brighton in the body.
    NEWS_ITEM ultimatum = item_of(6029);
    ultimatum.set_field(4, 0);
    ultimatum.set_field(5, 1);
    ultimatum.set_field(6, -1);
    EXPECT_EQ(render(&render_board_ultimatum, ultimatum, 0), "Everton manager given ultimatum by board");
    EXPECT_NE(render(&render_board_ultimatum, ultimatum, 1).find("a bad result against Brighton in the forthcoming"),
              std::string::npos);

    NEWS_ITEM memo = item_of(5008);
    // This item type reads field 1 as the club, so the first name index left there by item_of has
    // to be overwritten; the person's id in field 0 still counts towards the choice of wording.
    memo.set_field(1, 0);
    memo.set_field(2, 1);  // (5 + 1) mod 3 = 0
    EXPECT_EQ(render(&render_board_memo, memo, 0), "Memo from board received");
    EXPECT_NE(render(&render_board_memo, memo, 1).find("more committed to Everton."), std::string::npos);

    // Built without item_of because the answer names no person: field 0 is the club, here
    // Brighton, and field 1 chooses between dismissal (1) and acknowledgement (0).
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
    // appointment_item builds the item from the staff record, not from fields set by hand, so the
    // name indexes must be in the record before it is called.
    person(5).first_name = person(5).second_name = 1;
    struct CASE {
        int previous, kind, job;
        const char* body;
    };
    // The previous club decides first: none gives the plain sentence, the appointing club itself
    // gives a promotion, and another club is named in the text. A previous job of job_player
    // overrides the promotion wording with the veteran player one, as the fourth row shows against
    // the third. Kind 3 with a manager's job adds the paragraph about Brighton's own search.
    const CASE cases[] = {
        {-1, 2, 255, "Everton have appointed Colin Brodwell as manager."},
        {1, 3, job_manager, "Everton have appointed Colin Brodwell as their new manager.\n\nBrighton are now looking for a new manager."},
        {0, 2, 0, "Everton have promoted Colin Brodwell to the position of manager."},
        {0, 2, job_player, "Everton have appointed their veteran player Colin Brodwell as their new manager."},
        {1, 1, job_player, "Everton have appointed veteran Brighton player Colin Brodwell as their new manager."},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM item = appointment_item(person(5), c.previous >= 0 ? &club(c.previous) : nullptr, club(0), c.kind, c.job);
        // The job has to come back unchanged, including 255, which must not turn into -1 on the
        // way through the item.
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

TEST_F(JOB_MARKET_NEWS, a_job_offer_names_a_veteran_player_by_his_club)
{
    struct CASE {
        int job;
        const char* body_start;
    };
    // The coach row stops at "Brighton" because a possessive follows there; the common ending
    // checked in the loop covers the rest of its sentence.
    const CASE cases[] = {
        {job_player, "Everton have offered veteran Brighton player Colin Brodwell the position of manager.\n\nHe will make"},
        {job_player_coach, "Everton have offered veteran Brighton player Colin Brodwell the position of manager."},
        {job_coach, "Everton have offered Brighton"},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM item = item_of(6005);
        // Field 4 is the man's present club and field 5 the club making the offer. The rumour item
        // below orders things differently, with his job in 4, his club in 5 and the club with the
        // post in 6.
        item.set_field(4, 1);
        item.set_field(5, 0);
        item.set_field(6, c.job);
        EXPECT_EQ(render(&render_job_offer, item, 0), "Everton offer Colin Brodwell the position of manager");
        const std::string body = render(&render_job_offer, item, 1);
        EXPECT_EQ(body.rfind(c.body_start, 0), 0u) << body;
        EXPECT_NE(body.find("Colin Brodwell the position of manager.\n\nHe will make a decision concerning this job offer in the near future."), std::string::npos) << body;
    }
}

TEST_F(JOB_MARKET_NEWS, a_rumour_takes_its_wording_from_the_item_and_its_short_form_for_a_man_without_a_job)
{
    struct CASE {
        int wording, job, his_club;
        const char* body;
    };
    // Job 0 drops the club and post from the sentence even though his club is still filled in.
    // Under wording 0 a coach already at Everton is offered promotion, whereas Brighton's manager
    // is approached; the comparison of fields 5 and 6 makes that difference.
    const CASE cases[] = {
        {0, 0, 1, "Colin Brodwell is rumoured to have been approached by Everton."},
        {0, job_coach, 0, "Everton coach Colin Brodwell is rumoured have been offered promotion to the position of manager."},
        {0, job_manager, 1, "Brighton manager Colin Brodwell is rumoured to have been approached by Everton."},
        {1, job_manager, 1, "Brighton manager Colin Brodwell is rumoured to be considering taking over the Everton manager's position."},
        {1, 0, 1, "Colin Brodwell is rumoured to be considering taking over the Everton manager's position."},
        {2, job_coach, 1, "Brighton coach Colin Brodwell has been linked with the Everton manager's job."},
        {2, 0, 1, "Colin Brodwell has been linked with the Everton manager's job."},
        {3, job_manager, 1, "Brighton manager Colin Brodwell is rumoured to be interested in taking the Everton manager's position."},
        {3, 0, 1, "Colin Brodwell is rumoured to be interested in taking the Everton manager's position."},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM item = item_of(6006);
        item.set_field(4, c.job);
        item.set_field(5, c.his_club);
        item.set_field(6, 0);
        item.set_field(7, c.wording);
        EXPECT_EQ(render(&render_job_rumour, item, 0), "Colin Brodwell linked with Everton job");
        EXPECT_EQ(render(&render_job_rumour, item, 1), c.body) << c.wording << " " << c.job;
    }
}

TEST_F(JOB_MARKET_NEWS, a_position_review_and_a_vote_of_confidence_read_kind_issue_chairman_and_motivation)
{
    const int national = contract_test::club_count;  // England's national side
    test_support::set_text(club(national).name, "England");
    struct CASE {
        int club, kind, issue, motivation;
        bool chairman;
        const char* headline;  // the words that must be there (a possessive is the language engine's)
        const char* body;      // the body's start
    };
    // Kind 1 is the review and kind 2 the vote of confidence. In a club's review motivation 1
    // demands results, 4 gives the shortlisting rumour and 0 a meeting, but the national side gets
    // the shortlisting text with motivation 1. In a vote, issues 2, 3 and 4 each insert their own
    // "despite" clause and 0 inserts none.
    const CASE cases[] = {
        {0, 1, 0, 1, false, "Everton board consider Colin Brodwell", "The Everton board have made it clear that it expects boss Colin Brodwell to start producing some positive results shortly."},
        {0, 1, 0, 4, true, "Everton board consider Colin Brodwell", "It is rumoured that Everton are shortlisting managers as possible replacements for Colin Brodwell."},
        {0, 1, 0, 0, true, "Everton board consider Colin Brodwell", "The Everton board have held a meeting with Colin Brodwell during which"},
        {national, 1, 0, 1, false, "FA consider Colin Brodwell", "It is rumoured that the "},
        // The public warning: no issue, a chairman and motivation 0.
        {0, 2, 0, 0, true, "Everton manager Colin Brodwell told to stop the rot", "Colin Brodwell has been publicly warned by Everton chairman Colin Brodwell that he expects results to improve dramatically"},
        {0, 2, 0, 3, true, "Everton board give Colin Brodwell vote of confidence", "Everton chairman Colin Brodwell has announced that Colin Brodwell"},
        {0, 2, 0, 0, false, "Everton board give Colin Brodwell vote of confidence", "The Everton Board have announced that Colin Brodwell"},
        {0, 2, 2, 0, false, "Everton board give Colin Brodwell vote of confidence", "The Everton Board have announced that despite increasing supporter unrest, Colin Brodwell"},
        {0, 2, 3, 5, true, "Everton board give Colin Brodwell vote of confidence", "Everton chairman Colin Brodwell has announced that despite rumours of disharmony among the backroom staff, Colin Brodwell"},
        {national, 2, 4, 0, false, "FA give Colin Brodwell vote of confidence", "The "},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM item = item_of(6007);
        item.set_field(4, c.club);
        // The chairman's name indexes again, now in fields 5 to 7: 1, 1, -1 with a chairman and -1
        // in all three without.
        for (int i = 5; i <= 7; ++i) item.set_field(i, c.chairman && i < 7 ? 1 : -1);
        item.set_field(8, c.issue);
        item.set_field(9, c.kind);
        item.set_field(10, c.chairman ? 6 : -1);
        item.set_field(11, c.motivation);
        const std::string headline = render(&render_position_review, item, 0);
        const std::string body = render(&render_position_review, item, 1);
        EXPECT_NE(headline.find(c.headline), std::string::npos) << headline;
        EXPECT_EQ(body.rfind(c.body, 0), 0u) << body;
        // The national rows match just the opening words in the table, so their distinctive text
        // is looked for separately, further into the body. The second phrase includes the clause
        // for issue 4, the value set in that row.
        if (c.club != national) continue;
        const char* words = c.kind == 1 ? "FA are shortlisting managers for replacing Colin Brodwell."
                                        : "Football Association have announced that despite increasing problems with player motivation, Colin Brodwell";
        EXPECT_NE(body.find(words), std::string::npos) << body;
    }
}

}  // namespace
}  // namespace manager_test
