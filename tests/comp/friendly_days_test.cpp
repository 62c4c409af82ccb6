// The friendlies' evenings: what a day changes and what it leaves, requests that lose their club, and
// tournaments that never start or have long been played.
#include <gtest/gtest.h>

#include "code/comp/cup.h"
#include "tests/comp/friendly_world.h"

namespace friendly_test {
namespace {

// Adds a shortcut for putting a request into the waiting state, from which the tests run evenings
// and look at what is left in the lists, the news and the fixtures.
class FRIENDLY_DAYS : public FRIENDLY_WORLD {
protected:
    // A computer club's request for a friendly on the date, waiting for the other club's answer.
    FRIENDLY_REQUEST* asked(class FRIENDLY& f, std::int32_t requester, std::int32_t other, const DATE& date)
    {
        // Creating and sending are separate steps. If no request could be created, null is
        // returned and nothing is sent.
        FRIENDLY_REQUEST* request = f.request_friendly(requester, date, other, 1);
        if (request) f.send_friendly_request(request);
        return request;
    }
};

TEST_F(FRIENDLY_DAYS, the_day_call_without_the_evening_flag_changes_nothing)
{
    auto* f = create_friendly();
    set_today(1, 7, 2001);
    asked(*f, 3, 5, dmy(20, 7, 2001));
    asked(*f, 4, 6, dmy(20, 6, 2001));  // already past: the evening would sweep it
    const std::int32_t clubs[4] = {0, 1, 2, 3};
    ASSERT_NE(f->create_tournament_slot(0, 2, dmy(2, 7, 2001), 3, 1, 0, 0, 4, clubs, "Cup"), nullptr);
    // Comparing the whole encoded state catches a change to a request or a tournament without
    // naming the fields.
    const auto before = f->encode_state();
    EXPECT_TRUE(f->daily_update(game_state().today, 0));
    EXPECT_EQ(f->encode_state(), before);
    EXPECT_TRUE(fixtures_of(5, dmy(20, 7, 2001)).empty());
}

TEST_F(FRIENDLY_DAYS, an_arrangement_day_long_before_the_games_start_processes_nothing)
{
    auto* f = create_friendly();
    set_today(24, 6, 2001);
    // Days are counted from 0: 24 June is the 175th day of 2001, so its number is 174.
    ASSERT_EQ(game_state().today.day, 174);
    // From 24 June to 1 September is 69 days, more than the eight weeks at which the evening
    // starts to run.
    game_state().game_start_date = dmy(1, 9, 2001);
    asked(*f, 3, 5, dmy(20, 7, 2001));
    asked(*f, 4, 6, dmy(20, 6, 2001));
    const std::int32_t clubs[4] = {0, 1, 2, 3};
    ASSERT_NE(f->create_tournament_slot(0, 2, dmy(25, 6, 2001), 3, 1, 0, 0, 4, clubs, "Cup"), nullptr);
    const auto before = f->encode_state();
    EXPECT_TRUE(f->daily_update(game_state().today, 1));
    EXPECT_EQ(f->encode_state(), before) << "no replies, no sweep, no planning";

    // Eight weeks ahead exactly, the evening runs.
    game_state().game_start_date = dmy(19, 8, 2001);
    // From 24 June to 19 August is 6 + 31 + 19 = 56 days. The limit itself counts as near enough,
    // and the same date that did nothing before now empties the pending list.
    f->daily_update(game_state().today, 1);
    EXPECT_NE(f->encode_state(), before);
    EXPECT_TRUE(f->pending_requests.empty());
}

TEST_F(FRIENDLY_DAYS, a_human_taking_over_a_club_with_a_pending_request_leaves_nothing_behind)
{
    auto* f = create_friendly();
    set_today(10, 7, 2001);
    asked(*f, 3, 5, dmy(10, 7, 2001));
    // A plan is added by hand next to the real request, so that forgetting the club has to deal
    // with both lists.
    f->planned.push_back(PLANNED_FRIENDLY{dmy(20, 7, 2001), 3, 3, 6});
    f->planned_capacity = 100;
    ASSERT_EQ(f->pending_requests.size(), 1u);

    human_at(0, 3);
    f->forget_club_plans(3);
    EXPECT_TRUE(f->pending_requests.empty());
    // The request leaves the pending list at once, but its entry and the plan stay in their
    // vectors with the requester set to -1. The request's entry is gone after the evenings below.
    EXPECT_EQ(f->requests.front().requester, -1);
    EXPECT_EQ(f->planned.front().requester, -1);

    f->daily_update(game_state().today, 1);
    // The request is dated 10 July, so 11 July is the first day on which it lies in the past.
    set_today(11, 7, 2001);
    f->daily_update(game_state().today, 1);
    EXPECT_TRUE(f->requests.empty());
    EXPECT_TRUE(f->pending_requests.empty());
    EXPECT_TRUE(fixtures_of(3, dmy(10, 7, 2001)).empty()) << "a request without its club is never answered";
    // Saving and creating the object anew shows that the dropped request doesn't come back from
    // disk.
    f->save_to_disk(1);
    destroy_friendly();
    f = create_friendly();
    EXPECT_TRUE(f->requests.empty());
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(FRIENDLY_DAYS, the_evening_sweep_takes_a_past_request_off_the_pending_list_too)
{
    auto* f = create_friendly();
    set_today(10, 7, 2001);
    const STAFF* manager = human_at(0, 5);
    asked(*f, 3, 5, dmy(12, 7, 2001));  // a human is asked through the news and never answers
    ASSERT_EQ(f->requests.front().state, friendly_asked_by_news);
    EXPECT_EQ(news_types(manager), (std::vector<std::int32_t>{friendly_news_invitation}));
    // The loop runs one day beyond the request's date of 12 July, since only on the 13th is it
    // past. Both lists must lose it, as the pending list refers to requests kept in the other one.
    for (int day = 10; day <= 13; ++day) {
        set_today(day, 7, 2001);
        f->daily_update(game_state().today, 1);
    }
    EXPECT_TRUE(f->requests.empty());
    EXPECT_TRUE(f->pending_requests.empty());
}

TEST_F(FRIENDLY_DAYS, a_tournament_not_accepted_by_the_evening_before_its_start_ends_with_news)
{
    auto* f = create_friendly();
    set_today(10, 7, 2001);
    const STAFF* organiser = human_at(0, 0);
    const STAFF* invited = human_at(1, 8);
    // Three teams take part, so the fourth place is -1. Replies follow this order, which is why
    // club 1's answer is read at index 2.
    const std::int32_t clubs[4] = {0, 8, 1, -1};
    FRIENDLY_TOURNAMENT* slot = f->create_tournament_slot(0, 2, dmy(13, 7, 2001), 3, 1, 0, 0, 3, clubs, "VX Cup");
    ASSERT_NE(slot, nullptr);
    f->send_tournament_invitations(slot);
    EXPECT_EQ(news_types(invited), (std::vector<std::int32_t>{tournament_news_invitation}));

    f->daily_update(game_state().today, 1);  // club 1 (computer) answers; club 8 (human) does not
    EXPECT_TRUE(slot->in_use());
    EXPECT_EQ(slot->replies[2], friendly_accepted);
    set_today(11, 7, 2001);
    f->daily_update(game_state().today, 1);
    EXPECT_TRUE(slot->in_use()) << "13 July - 2 days is not before 11 July";
    // 13 July less 2 days is 11 July, which is before the 12th, so this evening ends the
    // tournament, as club 8 still hasn't answered.
    set_today(12, 7, 2001);
    f->daily_update(game_state().today, 1);
    EXPECT_FALSE(slot->in_use());
    EXPECT_TRUE(f->pending_tournaments.empty());
    const auto types = news_types(organiser);
    EXPECT_EQ(std::count(types.begin(), types.end(), tournament_news_ended), 1);
    // One answer only: club 1 replied and club 8 never did.
    EXPECT_EQ(std::count(types.begin(), types.end(), tournament_news_answer), 1);
    const auto invited_types = news_types(invited);
    EXPECT_EQ(std::count(invited_types.begin(), invited_types.end(), tournament_news_ended), 1)
        << "asked through the news, the human is told";
}

TEST_F(FRIENDLY_DAYS, accepted_tournaments_get_their_competition_and_fixtures)
{
    auto* f = create_friendly();
    set_today(10, 7, 2001);
    struct CASE {
        std::uint8_t kind;
        std::int16_t teams;
        std::size_t start_day_matches;
    };
    int first = 0;
    // Four teams give two matches on the start day in either kind; three teams give one, as one
    // club has to sit out.
    for (const CASE c : {CASE{1, 4, 2}, CASE{2, 4, 2}, CASE{2, 3, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + c.teams);
        const std::int32_t clubs[4] = {first, first + 1, first + 2, c.teams == 4 ? first + 3 : -1};
        const DATE start = dmy(21, 7, 2001);
        FRIENDLY_TOURNAMENT* slot = f->create_tournament_slot(first, c.kind, start, c.kind == 1 ? 0 : 3, 1, 0,
                                                              c.kind == 1 ? 1 : 0, c.teams, clubs, c.kind == 1 ? "Friendly Cup" : "Friendly League");
        ASSERT_NE(slot, nullptr);
        f->send_tournament_invitations(slot);
        // No human manages a club here, so a single evening is enough for the answers, the
        // competition and its fixtures.
        f->daily_update(game_state().today, 1);
        ASSERT_TRUE(slot->competition);
        const std::int32_t id = spare_id(slot->slot_index);
        EXPECT_EQ(get_comp_object(id), slot->competition.get());
        EXPECT_STREQ(database_tables().comps.records[static_cast<std::size_t>(id)].name, slot->name);
        const std::int32_t nation = database_tables().comps.records[static_cast<std::size_t>(id)].nation;
        // The first club is 0, 4 and then 8, so the expected nations are 0, 0 and 1.
        EXPECT_EQ(nation, first / 8) << "clubs of one nation";
        BLOB_LIST list;
        fixture_manager->get_fixtures(start.day, start.year, start.day, start.year, -1, &list, id);
        EXPECT_EQ(static_cast<std::size_t>(list.count), c.start_day_matches);
        // Moving on by four gives the next tournament clubs of its own, though all three start on
        // the same date.
        first += 4;
    }
    EXPECT_TRUE(f->pending_tournaments.empty());
}

TEST_F(FRIENDLY_DAYS, a_tournament_played_a_year_ago_ends_and_leaves_its_played_games_as_friendlies)
{
    auto* f = create_friendly();
    set_today(10, 7, 2001);
    const DATE start = dmy(21, 7, 2001);
    const std::int32_t clubs[4] = {0, 1, 2, 3};
    FRIENDLY_TOURNAMENT* slot = f->create_tournament_slot(0, 1, start, 0, 1, 0, 1, 4, clubs, "Friendly Cup");
    ASSERT_NE(slot, nullptr);
    f->send_tournament_invitations(slot);
    f->daily_update(game_state().today, 1);
    ASSERT_TRUE(slot->competition);
    const std::int32_t id = spare_id(slot->slot_index);
    BLOB_LIST list;
    fixture_manager->get_fixtures(start.day, start.year, start.day, start.year, -1, &list, id);
    ASSERT_EQ(list.count, 2);
    // Both fixtures are copied by value, because their clubs are still needed after the tournament
    // has ended and its fixtures have changed.
    FIXTURE played = *static_cast<const FIXTURE*>(list.head->item());
    const FIXTURE unplayed = *static_cast<const FIXTURE*>(list.head->next->item());
    FIXTURE* stored = fixture_manager->find_fixture(&played);
    ASSERT_NE(stored, nullptr);
    // The score goes into the record found in the fixture manager, which makes this match the
    // played one; the local copy is then refreshed from it.
    stored->home_goals = 2;
    stored->away_goals = 1;
    played = *stored;

    // The arrangement days of 2002 come less than 52 weeks after the start; 3 January 2003 is the first after.
    game_state().game_start_date = dmy(1, 7, 2001);
    // 52 weeks after 21 July 2001 is 20 July 2002, so both of these days are too early to end the
    // tournament.
    for (const DATE day : {dmy(3, 1, 2002), dmy(24, 6, 2002)}) {
        game_state().today = day;
        f->daily_update(day, 1);
        EXPECT_TRUE(slot->in_use());
    }
    set_today(3, 1, 2003);
    f->daily_update(game_state().today, 1);
    EXPECT_FALSE(slot->in_use());
    EXPECT_EQ(get_comp_object(id), nullptr);
    const auto kept = fixtures_of(played.home_id, start);
    ASSERT_EQ(kept.size(), 1u);
    // The played match outlives its tournament: it moves to competition 8 with stage index -1 and
    // keeps its score, while the unplayed one is removed.
    EXPECT_EQ(+kept[0].comp_id, 8);
    EXPECT_EQ(+kept[0].stage_index, -1);
    EXPECT_EQ(+kept[0].home_goals, 2);
    EXPECT_TRUE(fixtures_of(unplayed.home_id, start).empty());
}

}  // namespace
}  // namespace friendly_test
