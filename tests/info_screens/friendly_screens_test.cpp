// The rules behind the friendlies' screens: the date selection's choices and pages, the tournament rules of
// the configuration pop-up, the tour reach by reputation, the order of the club action button's rules and the
// squad selector's cut at 28 lines; over the friendlies' test world where the friendlies take part.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/display/screen_manager.h"
#include "code/database/records/club_squad.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/friendly_screens.h"
#include "code/scouting/scout_manager.h"
#include "code/services/comp_screens.h"
#include "code/services/human_managers.h"
#include "code/services/screen_shell.h"
#include "code/services/shell_screens.h"
#include "tests/comp/friendly_world.h"

namespace {

DATE june_day(int d) { return DATE::DATE_from_dmy(static_cast<std::int16_t>(d), 6, 2001); }

TEST(FRIENDLY_DATES, PagesStayBetweenOneAndTwenty)
{
    struct CASE {
        int action, page, expected;
    };
    const CASE cases[] = {{1, 5, 1}, {1, 15, 5}, {2, 1, 1}, {2, 7, 6}, {3, 20, 20}, {3, 19, 20}, {4, 15, 20}, {4, 3, 13}, {9, 4, 4}};
    for (const CASE& c : cases) EXPECT_EQ(friendly_dates_page_after(c.action, c.page), c.expected) << c.action << " " << c.page;
}

TEST(FRIENDLY_DATES, SelectionRulesOfEachMode)
{
    std::vector<DATE> selected;
    // A single friendly keeps only the last date clicked.
    for (int mode : {arrangement::home, arrangement::away}) {
        selected = {june_day(3), june_day(9)};
        select_friendly_date(selected, mode, june_day(12), 0);
        EXPECT_EQ(selected, std::vector<DATE>{june_day(12)});
        deselect_friendly_date(selected, mode, june_day(12));
        EXPECT_TRUE(selected.empty());
    }
    // A cup takes two days from the date, a league three.
    select_friendly_date(selected, arrangement::tournament, june_day(14), 1);
    EXPECT_EQ(selected, (std::vector<DATE>{june_day(14), june_day(15)}));
    select_friendly_date(selected, arrangement::tournament, june_day(20), 2);
    EXPECT_EQ(selected, (std::vector<DATE>{june_day(20), june_day(21), june_day(22)}));
    // A tour keeps up to ten dates in order; an eleventh is ignored; a removed date leaves the rest in order.
    selected.clear();
    for (int d : {25, 3, 11, 7, 19, 1, 15, 29, 21, 13}) select_friendly_date(selected, arrangement::tour, june_day(d), 0);
    ASSERT_EQ(selected.size(), 10u);
    EXPECT_TRUE(std::is_sorted(selected.begin(), selected.end()));
    select_friendly_date(selected, arrangement::tour, june_day(5), 0);
    EXPECT_EQ(selected.size(), 10u);
    EXPECT_EQ(std::count(selected.begin(), selected.end(), june_day(5)), 0);
    deselect_friendly_date(selected, arrangement::tour, june_day(1));
    EXPECT_EQ(selected.size(), 9u);
    EXPECT_TRUE(std::is_sorted(selected.begin(), selected.end()));
    EXPECT_EQ(selected.front(), june_day(3));
}

TEST(FRIENDLY_DATES, PackedDatesComeBackWhole)
{
    for (const DATE& d : {june_day(1), DATE::DATE_from_dmy(31, 11, 2004), DATE::DATE_from_dmy(1, 0, 2002)})
        EXPECT_EQ(unpack_date(pack_date(d)), d);
}

TEST(TOURNAMENT_CONFIG, CupForcesItsDeciderAndFourTeams)
{
    struct CASE {
        std::uint8_t kind;
        std::int16_t decider, teams, expected_decider, expected_teams;
    };
    const CASE cases[] = {{1, 0, 3, 1, 4}, {1, 1, 4, 1, 4}, {2, 0, 3, 0, 3}, {2, 1, 4, 1, 4}};
    for (const CASE& c : cases) {
        TOURNAMENT_CONFIG config;
        config.kind = c.kind;
        config.decider = c.decider;
        config.team_count = c.teams;
        config.apply_cup_rules();
        EXPECT_EQ(config.decider, c.expected_decider);
        EXPECT_EQ(config.team_count, c.expected_teams);
    }
}

TEST(TOURNAMENT_CONFIG, NameRulesAndTheWholeRecordHandedBack)
{
    const std::pair<const char*, const char*> names[] = {{"", "VX Cup"}, {"Summer Trophy", "Summer Trophy"},
                                                         {"A Very Long Tournament Name", "A Very Long Tou"}};
    for (const auto& [given, kept] : names) {
        TOURNAMENT_CONFIG config;
        config.name = given;
        config.settle_name();
        EXPECT_EQ(config.name, kept);
    }
    TOURNAMENT_CONFIG sent;
    sent.name = "Two Words";
    sent.kind = 1;
    sent.points_for_win = 2;
    sent.separator = 3;
    sent.extra_time = 128;
    sent.decider = 1;
    sent.team_count = 4;
    TOURNAMENT_CONFIG received;
    ASSERT_TRUE(received.decode(sent.encode()));
    EXPECT_EQ(received, sent);
    // Texts that are not a configuration leave the record alone.
    for (const char* damaged : {"", "1 2 3", "3 3 1 0 0 4 X", "2 3 1 64 0 4 X", "2 3 1 0 0 4 Sixteen chars long"}) {
        TOURNAMENT_CONFIG kept = sent;
        EXPECT_FALSE(kept.decode(damaged)) << damaged;
        EXPECT_EQ(kept, sent);
    }
}

TEST(FIXTURES_VIEW, CancelModeOffersOnlyWhatCanBeCancelled)
{
    const DATE today = june_day(10);
    struct MATCH_CASE {
        int days;
        std::int16_t home_goals;
        bool friendly, offered;
    };
    const MATCH_CASE matches[] = {{-3, 2, true, false}, {0, -1, true, false}, {1, -1, true, true}, {5, -1, false, false}};
    for (const MATCH_CASE& c : matches) {
        COMP_FIXTURE_LINE f;
        f.date = today.add_days(static_cast<std::int16_t>(c.days));
        f.home_goals = c.home_goals;
        EXPECT_EQ(offers_match_cancel(f, today, c.friendly), c.offered) << c.days;
    }
    struct DAY_CASE {
        int state;
        bool waiting, competition, own, cancel;
        std::int32_t action;
    };
    const DAY_CASE days[] = {
        {5, false, false, true, true, 22}, {5, true, false, true, true, 0}, {5, false, false, true, false, 0},
        {6, false, false, true, false, 23}, {6, true, false, true, true, 0}, {6, false, false, true, true, 23},
        {6, false, false, false, false, 0}, {3, false, false, true, false, 24}, {3, true, false, true, true, 0},
        {3, false, true, true, false, 0},
    };
    for (const DAY_CASE& c : days) {
        CLUB_ARRANGED_DAY arranged;
        arranged.state = c.state;
        arranged.waiting = c.waiting;
        arranged.has_competition = c.competition;
        arranged.other = 7;  // the tour's club
        EXPECT_EQ(arranged_day_action(arranged, 7, c.own, c.cancel), c.action) << c.state << c.waiting << c.own << c.cancel;
    }
}

class CURRENT_HUMAN : public HUMAN_MANAGER_SERVICES {
public:
    const STAFF* manager = nullptr;
    const STAFF* current_human_manager() const override { return manager; }
};

class FRIENDLY_SCREENS : public friendly_test::FRIENDLY_WORLD {
protected:
    void SetUp() override
    {
        FRIENDLY_WORLD::SetUp();
        install_service<HUMAN_MANAGER_SERVICES>(&current);
    }
    CURRENT_HUMAN current;
};

// England (0) and Scotland (1) are neighbours in Europe; Argentina (2) is far away. Every nation may be toured.
TEST_F(FRIENDLY_SCREENS, TourReachByReputation)
{
    DATABASE_TABLES& db = database_tables();
    for (NATION& nation : db.nations.records) nation.tour_weight = 10, nation.tour_rank = 0;
    db.nations.records[0].region = db.nations.records[1].region = 1;
    db.nations.records[2].region = 4;
    CLUB& club = friendly_test::FRIENDLY_WORLD::club(0);
    struct CASE {
        std::int16_t reputation;
        bool scotland, argentina;
    };
    const CASE cases[] = {{1500, true, false}, {5000, true, false}, {6000, true, false}, {8000, true, true}};
    for (const CASE& c : cases) {
        club.reputation = c.reputation;
        EXPECT_FALSE(tour_nation_offered(club, db.nations.records[0])) << "own nation";
        EXPECT_EQ(tour_nation_available(club, db.nations.records[1]), c.scotland) << c.reputation;
        EXPECT_EQ(tour_nation_available(club, db.nations.records[2]), c.argentina) << c.reputation;
        EXPECT_TRUE(tour_nation_offered(club, db.nations.records[2]));
    }
    // Reach 4 passes the region test but not the continent's: a European neighbour of another region is open.
    db.nations.records[1].region = 2;
    club.reputation = 1500;
    EXPECT_FALSE(tour_nation_available(club, db.nations.records[1]));
    club.reputation = 6000;
    EXPECT_TRUE(tour_nation_available(club, db.nations.records[1]));
    // A nation the tours never visit is not offered at all.
    db.nations.records[1].tour_weight = 0;
    EXPECT_FALSE(tour_nation_offered(club, db.nations.records[1]));
}

// The human manager runs club 0 (England); club 9 is Scottish; the last sides are national sides.
TEST_F(FRIENDLY_SCREENS, ClubActionFollowsTheArrangementInForce)
{
    auto* f = create_friendly();
    current.manager = human_at(0, 0);
    DATABASE_TABLES& db = database_tables();
    const CLUB& own = club(0);
    const CLUB& english = club(2);
    const CLUB& scottish = club(9);
    const CLUB& national = *db.clubs.get(db.clubs.count - 6 + 1);
    auto action = [](const CLUB& c) { return choose_club_action(c); };
    EXPECT_EQ(action(english), 0);

    // A request waiting for an opponent: "Invite Club" on clubs, never on the own club or a national side.
    FRIENDLY_REQUEST* request = f->request_friendly(0, game_state().today.add_days(14), -1, 1);
    ASSERT_NE(request, nullptr);
    request->choosing = 1;
    EXPECT_EQ(action(english), club_action::invite_request);
    EXPECT_EQ(action(scottish), club_action::invite_request);
    EXPECT_EQ(action(own), 0);
    EXPECT_EQ(action(national), 0);
    request->choosing = 0;

    // A tour of Scotland choosing its clubs: only Scottish clubs.
    const DATE dates[1] = {game_state().today.add_days(20)};
    FRIENDLY_TOUR* tour = f->create_tour(0, 1, 1, dates);
    ASSERT_NE(tour, nullptr);
    tour->choosing = 1;
    EXPECT_EQ(action(scottish), club_action::invite_tour);
    EXPECT_EQ(action(english), 0);
    tour->choosing = 0;

    // A tournament open for invitations: "Uninvite Club" for a club holding a place, "Invite Club" otherwise.
    const std::int32_t teams[4] = {0, 2, -1, -1};
    FRIENDLY_TOURNAMENT* slot = f->create_tournament_slot(0, 1, game_state().today.add_days(30), 3, 1, 0, 1, 4, teams, "VX Cup");
    ASSERT_NE(slot, nullptr);
    slot->screen_open = 1;
    EXPECT_EQ(action(english), club_action::uninvite);
    EXPECT_EQ(action(scottish), club_action::invite_tournament);
    EXPECT_EQ(action(national), 0);
    slot->screen_open = 0;
    EXPECT_EQ(action(scottish), 0);
}

TEST_F(FRIENDLY_SCREENS, ClubActionAnswerWithoutItsArrangementRecordsNothing)
{
    auto* f = create_friendly();
    current.manager = human_at(0, 0);
    FRIENDLY_REQUEST* request = f->request_friendly(0, game_state().today.add_days(14), -1, 1);
    ASSERT_NE(request, nullptr);
    request->choosing = 1;
    // The "Yes" to an invitation arrives after the request was cancelled elsewhere.
    f->remove_friendly_request(request, 0);
    screen_manager().reset();
    ASSERT_EQ(screen_manager().open_screen([] {}, [](std::int16_t) { return 0; }, 0), 1);
    screen_manager().set_var(0, 2);
    screen_manager().popup_return_state = 12;
    screen_manager().popup_result = 2;
    EXPECT_EQ(process_club_action(-1), event_result::rebuild);
    EXPECT_EQ(screen_manager().popup_return_state, 0);
    EXPECT_TRUE(f->requests.empty());
    screen_manager().reset();
}

struct RECORDED_MESSAGE : SCREEN_SHELL_SERVICES {
    mutable std::string caption, heading;
    int create_message_screen(const char* c, const char* h, const char*, std::int32_t, std::int16_t, std::int16_t,
                              std::int32_t) const override
    {
        caption = c, heading = h;
        return 1;
    }
};

// Inviting a club that cannot play on the request's date: the pop-up's heading carries a translator's note,
// whose slot must be given its empty argument (else the heading read "Unavailable(null)").
TEST_F(FRIENDLY_SCREENS, UnavailableClubHeadingShowsNoNote)
{
    auto* f = create_friendly();
    current.manager = human_at(0, 0);
    RECORDED_MESSAGE shell;
    SCOPED_SERVICE<SCREEN_SHELL_SERVICES> scoped{&shell};
    const DATE date = game_state().today.add_days(14);
    FRIENDLY_REQUEST* taken = f->request_friendly(2, date, 3, 1);  // club 2 already plays club 3 that day
    ASSERT_NE(taken, nullptr);
    taken->state = friendly_accepted;
    f->process_friendly_request(taken, 0);
    FRIENDLY_REQUEST* request = f->request_friendly(0, date, -1, 1);
    ASSERT_NE(request, nullptr);
    request->choosing = 1;
    screen_manager().reset();
    ASSERT_EQ(screen_manager().open_screen([] {}, [](std::int16_t) { return 0; }, 0), 1);
    screen_manager().set_var(0, club(2).id);
    const std::int16_t button = screen_manager().add_button(0, 0, 10, 10, 0, 0, 0, 1, 0, "Invite Club",
                                                            club_action::invite_request, 0);
    process_club_action(button);
    EXPECT_EQ(shell.caption, "Invite For Friendly");
    EXPECT_EQ(shell.heading, "Unavailable");
    screen_manager().reset();
}

// A division of 30 clubs, a national side and a written history: the list is cut to 28 lines, keeping the clubs
// of highest reputation in alphabetical order.
TEST_F(FRIENDLY_SCREENS, SquadSelectorIsCutAtTwentyEightLines)
{
    // Thirty English clubs in one division, then the three nations' national sides (twice).
    DATABASE_TABLES& db = database_tables();
    constexpr std::int32_t clubs = 30;
    test_support::allocate_with_ids(db.clubs, clubs + 6);
    for (std::int32_t c = 0; c < clubs + 6; ++c) {
        CLUB& each = club(c);
        const bool national = c >= clubs;
        const std::string name = (national ? "Side " : "Club ") + std::string(1, static_cast<char>('A' + c % 26)) + std::to_string(c);
        test_support::set_text(each.name, name.c_str());
        test_support::set_text(each.short_name, name.c_str());
        each.nation = national ? (c - clubs) % 3 : 0;
        each.division = national ? -1 : 0;
        each.manager = each.stadium = each.chairman = -1;
        for (int at = 0; at < squad_places; ++at) each.squad[at] = -1;
        each.reputation = static_cast<std::int16_t>(1000 + 10 * c);
    }
    SHELL_SCREEN_OPENERS openers;
    openers.club_history_file_exists = [](std::int32_t) { return 1; };
    SCOPED_SERVICE<SHELL_SCREEN_OPENERS> installed(&openers);
    const std::vector<SQUAD_SELECTOR_LINE> lines = squad_selector_lines(club(0), 1, 12, 0, 0, 0);
    // 24 clubs, a separator and the national side, a separator and the history.
    constexpr int kept = 24;
    ASSERT_EQ(static_cast<int>(lines.size()), squad_selector_limit);
    EXPECT_TRUE(lines[kept].separator);
    EXPECT_EQ(lines[kept + 1].side, clubs);  // England's national side
    EXPECT_TRUE(lines[kept + 2].separator);
    EXPECT_EQ(lines.back().action, 12);
    EXPECT_EQ(lines.back().text, "History");
    for (int k = 1; k < kept; ++k) EXPECT_LT(lines[static_cast<std::size_t>(k - 1)].text, lines[static_cast<std::size_t>(k)].text);
    // The six of lowest reputation are left out.
    for (int k = 0; k < kept; ++k) EXPECT_GE(lines[static_cast<std::size_t>(k)].side, clubs - kept) << lines[static_cast<std::size_t>(k)].text;
    // Without the history there is room for two more clubs.
    openers.club_history_file_exists = nullptr;
    EXPECT_EQ(squad_selector_lines(club(0), 1, 12, 0, 0, 0).size(), static_cast<std::size_t>(26 + 2));
}

// Dates less than seven days ahead are never offered, for a single friendly or the first date of a tour.
TEST_F(FRIENDLY_SCREENS, NoDateWithinTheComingWeekIsAvailable)
{
    auto* f = create_friendly();
    current.manager = human_at(0, 0);
    const std::int32_t own = 0;
    for (const std::uint8_t kind : {arrange_plain, arrange_tour}) {
        for (int ahead = 0; ahead <= 8; ++ahead) {
            const DATE date = game_state().today.add_days(static_cast<std::int16_t>(ahead));
            const int state = f->check_club_available(own, date, nullptr, nullptr, nullptr, {}, kind, 0);
            EXPECT_EQ(state == club_free, ahead >= 7) << "kind " << int{kind} << ", " << ahead << " days ahead";
        }
    }
}

// The search screen's "pick a club" comes first: while the scouts pick a club, even his own club offers
// "Scout Club" (a national side never does), before the own-club test that keeps the friendly actions off it.
TEST_F(FRIENDLY_SCREENS, ScoutIsOfferedBeforeTheOwnClubTest)
{
    create_friendly();
    current.manager = human_at(0, 0);
    struct PICKING : SEARCH_EDIT_LINK {
        PLAYER_SEARCH search;
        int current_slot() const override { return 3; }
        PLAYER_SEARCH* working_search(int s) override { return s == 3 ? &search : nullptr; }
        int update_scouts() override { return 0; }
        void search_changed(int) override {}
    } picking;
    picking.search.set_watched_club(-2);
    SCOUT_MANAGER* scouts = create_scout_manager(nullptr, 0);
    ASSERT_NE(scouts, nullptr);
    scouts->set_edit_session(&picking, nullptr);
    DATABASE_TABLES& db = database_tables();
    const CLUB& national = *db.clubs.get(db.clubs.count - 6 + 1);
    EXPECT_EQ(choose_club_action(club(0)), club_action::scout);
    EXPECT_EQ(choose_club_action(club(2)), club_action::scout);
    EXPECT_NE(choose_club_action(national), club_action::scout);
    // "Yes" to "Assign Scout ?" (state 65) picks the club for the search, its id read from the packed record.
    screen_manager().reset();
    ASSERT_EQ(screen_manager().open_screen([] {}, [](std::int16_t) { return 0; }, 0), 1);
    screen_manager().set_var(0, club(1).id);
    screen_manager().popup_return_state = 65;
    screen_manager().popup_result = 2;
    EXPECT_EQ(process_club_action(-1), event_result::rebuild);
    EXPECT_EQ(picking.search.watched_club, +club(1).id);
    screen_manager().reset();
    // Once the club is picked the own club offers nothing again.
    picking.search.set_watched_club(2);
    EXPECT_EQ(choose_club_action(club(0)), 0);
    scouts->set_edit_session(nullptr, nullptr);
    destroy_scout_manager();
}

}  // namespace
