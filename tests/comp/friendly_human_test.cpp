// What the human managers' club screens drive: single requests, tours, cancellations, tournament
// invitations and the texts that tell whether an offer still stands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "code/services/human_managers.h"
#include "tests/comp/friendly_world.h"

namespace friendly_test {
namespace {

// The human manager at the screen.
class SCREEN_MANAGER_AT : public HUMAN_MANAGER_SERVICES {
public:
    // Null stands for no human manager at the screen. Tests change it directly to switch the
    // manager.
    const STAFF* manager = nullptr;
    const STAFF* current_human_manager() const override { return manager; }
};

class FRIENDLY_HUMAN : public FRIENDLY_WORLD {
protected:
    // The base world has to be set up before the service is installed. The service is handed over
    // by address, so it is a member that lives as long as the test body.
    void SetUp() override
    {
        FRIENDLY_WORLD::SetUp();
        install_service<HUMAN_MANAGER_SERVICES>(&screen);
        set_today(1, 7, 2001);
    }
    SCREEN_MANAGER_AT screen;
};

TEST_F(FRIENDLY_HUMAN, an_unfinished_request_is_reused_and_found_for_the_screen)
{
    auto* f = create_friendly();
    screen.manager = human_at(0, 0);
    FRIENDLY_REQUEST* first = f->request_friendly(0, dmy(14, 7, 2001), -1, 1);
    ASSERT_NE(first, nullptr);
    // The flag marks the request as still being made up on the screen. With it set, the lookup
    // through the current manager finds the request.
    first->choosing = 1;
    EXPECT_EQ(f->find_human_friendly_request(), first);
    EXPECT_EQ(f->find_friendly_request(nullptr, 0), first);
    // No opponent is chosen yet (-1), so the second call moves the open request to 15 July and
    // does not add another.
    FRIENDLY_REQUEST* again = f->request_friendly(0, dmy(15, 7, 2001), -1, 1);
    EXPECT_EQ(again, first);
    EXPECT_EQ(f->requests.size(), 1u);
    EXPECT_EQ(again->date, dmy(15, 7, 2001));
    screen.manager = nullptr;
    EXPECT_EQ(f->find_human_friendly_request(), nullptr);
}

TEST_F(FRIENDLY_HUMAN, friendlies_are_played_in_the_afternoon_at_weekends_and_the_evening_otherwise)
{
    auto* f = create_friendly();
    struct CASE {
        DATE date;
        std::uint8_t part;
    };
    // 14 July 2001 is a Saturday.
    for (const CASE c : {CASE{dmy(14, 7, 2001), 1}, CASE{dmy(15, 7, 2001), 1}, CASE{dmy(17, 7, 2001), 2}}) {
        // The last argument puts the asking club at home, which is why the fixture below must use
        // the stadium of club 1.
        FRIENDLY_REQUEST* request = f->request_friendly(1, c.date, 2, 1);
        ASSERT_NE(request, nullptr);
        f->process_friendly_request(request, 1);
        const auto made = fixtures_of(1, c.date);
        ASSERT_EQ(made.size(), 1u);
        // The unary plus turns byte-sized fields into int, so a failure prints a number and not a
        // character.
        EXPECT_EQ(+made[0].part_of_day, c.part);
        EXPECT_EQ(+made[0].kind, 1);
        EXPECT_EQ(+made[0].comp_id, 8);
        EXPECT_EQ(+made[0].stadium_id, +club(1).stadium);
        EXPECT_EQ(+made[0].match_rules, 0x99);
    }
}

TEST_F(FRIENDLY_HUMAN, a_declined_tour_match_frees_its_entry_for_another_club)
{
    auto* f = create_friendly();
    screen.manager = human_at(0, 16);  // an Argentine club tours Scotland
    club(16).reputation = 3000;
    club(8).reputation = 9000;   // declines: far above
    club(9).reputation = 2000;   // accepts
    const DATE dates[2] = {dmy(20, 7, 2001), dmy(22, 7, 2001)};
    // Two dates give the tour two entries, which is why the third invitation below finds no place
    // and changes nothing.
    FRIENDLY_TOUR* tour = f->create_tour(16, 1, 2, dates);
    ASSERT_NE(tour, nullptr);
    tour->choosing = 1;
    EXPECT_EQ(f->find_human_tournament_request(), tour);
    f->add_tour_invitation(tour, 8);
    f->add_tour_invitation(tour, 9);
    f->add_tour_invitation(tour, 10);  // no place left
    for (int e = 0; e < 2; ++e) {
        auto& entry = tour->entries[static_cast<std::size_t>(e)];
        entry.state = friendly_asked_by_news;
        // The last argument is 0 here: the touring club plays away at the club named in the entry.
        f->send_friendly_request(f->request_friendly(16, entry.date, entry.home, 0));
    }
    // The daily update answers the requests sent above and writes the outcome back into the tour.
    // Club 8 at 9000 is far above the 3000 of club 16 and declines; club 9 at 2000 accepts and its
    // fixture is made.
    f->daily_update(game_state().today, 1);
    EXPECT_EQ(tour->entries[0].home, -1) << "declined: the entry is free again";
    EXPECT_EQ(tour->entries[0].state, 0);
    EXPECT_EQ(tour->entries[1].home, 9);
    EXPECT_EQ(tour->entries[1].state, friendly_accepted);
    EXPECT_EQ(fixtures_of(16, dates[1]).size(), 1u);
    // The invitation takes the entry that was freed, not a new one at the end.
    f->add_tour_invitation(tour, 10);
    EXPECT_EQ(tour->entries[0].home, 10);

    // Cancelling the tour removes its fixture (not one dated today) and its requests.
    f->send_friendly_request(f->request_friendly(16, dates[0], 10, 0));
    f->cancel_tour(tour);
    EXPECT_TRUE(f->tours.empty());
    EXPECT_TRUE(f->requests.empty());
    EXPECT_TRUE(f->pending_requests.empty());
    EXPECT_TRUE(fixtures_of(16, dates[1]).empty());
}

TEST_F(FRIENDLY_HUMAN, a_cancelled_friendly_tells_the_other_club_and_a_played_one_stays)
{
    auto* f = create_friendly();
    const STAFF* home_manager = human_at(0, 0);
    const STAFF* away_manager = human_at(1, 1);
    for (const DATE date : {dmy(14, 7, 2001), dmy(17, 7, 2001)}) {
        FRIENDLY_REQUEST* request = f->request_friendly(0, date, 1, 1);
        ASSERT_NE(request, nullptr);
        // Setting the state by hand skips the other club's answer, so both fixtures are made
        // whatever the reputations are.
        request->state = friendly_accepted;
        f->process_friendly_request(request, 0);
    }
    // The fixtures listed for a day are copies. The stored fixture has to be looked up, or the
    // goals would be set on a copy and the match would still count as unplayed.
    FIXTURE* played = fixture_manager->find_fixture(&fixtures_of(0, dmy(17, 7, 2001)).at(0));
    ASSERT_NE(played, nullptr);
    played->home_goals = 1;
    played->away_goals = 0;
    // Taken after both friendlies are made, so that news about arranging them does not count.
    const auto before_home = news_types(home_manager).size();
    f->cancel_friendly_fixture(fixtures_of(0, dmy(14, 7, 2001)).at(0), 0);
    f->cancel_friendly_fixture(fixtures_of(0, dmy(17, 7, 2001)).at(0), 0);
    EXPECT_TRUE(fixtures_of(0, dmy(14, 7, 2001)).empty());
    EXPECT_EQ(fixtures_of(0, dmy(17, 7, 2001)).size(), 1u) << "a played friendly stays";
    EXPECT_EQ(news_types(home_manager).size(), before_home) << "the acting club is not told";
    const auto away_types = news_types(away_manager);
    // One message per call: the away manager hears of the cancellation of the 17th too, although
    // that fixture stays.
    EXPECT_EQ(std::count(away_types.begin(), away_types.end(), friendly_news_cancelled), 2);
}

TEST_F(FRIENDLY_HUMAN, an_offer_tells_whether_it_still_stands)
{
    auto* f = create_friendly();
    char text[120] = {};
    // A buffer of 50 is too small for the texts. The call reports an error and answers 1, so the
    // offer is not turned down for that reason.
    EXPECT_EQ(f->check_friendly_still_valid(0, 1, 1, 0, 2001, nullptr, text, 50), 1) << "a short buffer";
    EXPECT_EQ(reports.error_count(), 1u);

    // Today is 1 July, so this match would be tomorrow, too soon for the offer to stand; 20 July
    // is far enough away.
    const DATE soon = dmy(2, 7, 2001);
    EXPECT_EQ(f->check_friendly_still_valid(0, 1, 1, soon.day, 2001, &soon, text, sizeof text), 0);
    EXPECT_STREQ(text, "This match has been cancelled.");
    const DATE later = dmy(20, 7, 2001);
    EXPECT_EQ(f->check_friendly_still_valid(0, 1, 1, later.day, 2001, &later, text, sizeof text), 1);
    // The league match is the one change between two equal calls. It takes club 1 on that day, and
    // the answer turns from 1 to 0.
    FIXTURE league = make_fixture(0, 1, 2, later.day, 2001);
    ASSERT_EQ(fixture_manager->insert_fixture(league), 1);
    EXPECT_EQ(f->check_friendly_still_valid(0, 1, 1, later.day, 2001, &later, text, sizeof text), 0);
    EXPECT_EQ(std::string(text), std::string(club(1).name) + " are unavailable for this match.");

    // The request is gone: the home club's first fixture of the day decides.
    FIXTURE arranged = make_fixture(8, 0, 3, dmy(25, 7, 2001).day, 2001, 1);
    ASSERT_EQ(fixture_manager->insert_fixture(arranged), 1);
    // With no request date the fixture of 0 against 3 is found and the answer is "arranged". It is
    // still 0, since nothing is left to accept. Club 4 is not the opponent in that fixture, so the
    // next call gets "cancelled".
    EXPECT_EQ(f->check_friendly_still_valid(0, 3, 3, dmy(25, 7, 2001).day, 2001, nullptr, text, sizeof text), 0);
    EXPECT_STREQ(text, "This match has been arranged.");
    EXPECT_EQ(f->check_friendly_still_valid(0, 4, 4, dmy(25, 7, 2001).day, 2001, nullptr, text, sizeof text), 0);
    EXPECT_STREQ(text, "This match has been cancelled.");
}

TEST_F(FRIENDLY_HUMAN, the_invitation_screen_invites_and_withdraws_through_its_open_slot)
{
    auto* f = create_friendly();
    screen.manager = human_at(0, 0);
    // The organising club holds the first place; the three places marked -1 are open to
    // invitations.
    const std::int32_t clubs[4] = {0, -1, -1, -1};
    FRIENDLY_TOURNAMENT* slot = f->create_tournament_slot(0, 1, dmy(28, 7, 2001), 0, 1, 2, 1, 4, clubs, "VX Cup");
    ASSERT_NE(slot, nullptr);
    // The second argument is 1 to invite and 0 to withdraw. The error counts in this test add up:
    // no open screen, a club invited twice and, at the end, a null slot.
    f->invite_to_human_tournament(1, 1);
    EXPECT_EQ(reports.error_count(), 1u) << "no invitation screen is open";
    slot->screen_open = 1;
    EXPECT_EQ(f->find_human_tournament_slot(), slot);
    f->invite_to_human_tournament(1, 1);
    f->invite_to_human_tournament(2, 1);
    f->invite_to_human_tournament(2, 1);
    EXPECT_EQ(reports.error_count(), 2u) << "a club already invited";
    // Invited clubs take the open places in order, behind the organiser.
    EXPECT_EQ(slot->teams[1], 1);
    EXPECT_EQ(slot->teams[2], 2);
    f->invite_to_human_tournament(1, 0);
    // Withdrawing puts -1 back into the club's place, while the tournament itself stays pending.
    EXPECT_EQ(slot->teams[1], -1);
    EXPECT_EQ(f->pending_tournaments.size(), 1u);

    char text[120] = {};
    EXPECT_EQ(f->check_tournament_still_valid(2, slot, text, sizeof text), 1);
    EXPECT_EQ(f->check_tournament_still_valid(2, nullptr, text, sizeof text), 0);
    EXPECT_STREQ(text, "This competition has been cancelled");
    // Ending the tournament also takes it out of the pending list, which holds pointers to slots
    // and would otherwise keep one to a freed slot.
    f->end_tournament(slot, 1);
    EXPECT_FALSE(slot->in_use());
    EXPECT_TRUE(f->pending_tournaments.empty());
    f->end_tournament(nullptr, 0);
    EXPECT_EQ(reports.error_count(), 3u);
}

}  // namespace
}  // namespace friendly_test
