/*
 * Exercises the scout manager on a small made-up database: its ten search slots per human, the
 * result lists inside a search, the reports a search owns, saving and loading, and the player
 * standard of a club. The shared fixture supplies the manager, the person at the screen and a
 * recorder of error reports, and a null human argument falls back on that person at the screen. An
 * open edit session diverts short list and club picking calls from the stored searches to working
 * copies. Sessions and services are handed over by address, so the tests detach them again before
 * the local objects end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/blob_list.h"
#include "code/scouting/player_search.h"
#include "code/scouting/player_standard.h"
#include "code/scouting/scout_manager.h"
#include "code/services/competitions.h"
#include "code/services/finance.h"
#include "code/services/people.h"
#include "tests/scouting/scouting_fixture.h"
#include "tests/scouting/scouting_world.h"
#include "tests/support/recording_reports.h"
#include "tests/support/archive_io.h"

using namespace scouting_test;

namespace {

using Scouting = SCOUTING_GAME_TEST;

// The search screens' working copies, as far as the scout manager sees them.
struct WORKING_COPIES : SEARCH_EDIT_LINK {
    // The searches live inside the session object, so a pointer from working_search is good for as
    // long as the session is; the tests call set_edit_session with null before it leaves scope.
    std::array<PLAYER_SEARCH, 10> searches;
    int slot = 0;
    // Counts the calls of update_scouts, so a test can tell that the manager passed a change of
    // scouts on to the session.
    int scouts_updated = 0;
    int current_slot() const override { return slot; }
    // The range is checked before the cast: -1 turned into size_t would be a huge index, while
    // here it gives null, as 10 does.
    PLAYER_SEARCH* working_search(int s) override { return s >= 0 && s < 10 ? &searches[static_cast<std::size_t>(s)] : nullptr; }
    int update_scouts() override { return ++scouts_updated; }
    void search_changed(int) override {}
};

// A null human means whoever is at the screen, here the first human, who owns all ten slots. The
// slot numbers decide both name and kind, so the order of the names is part of what is checked.
TEST_F(Scouting, NewRecordsAndANewGamesSlots)
{
    const PLAYER_SEARCH fresh;
    EXPECT_EQ(fresh.kind(), search_kind_scout);
    EXPECT_EQ(fresh.slot, 255);
    EXPECT_EQ(fresh.is_saved, 1);
    EXPECT_TRUE(fresh.next_watch_date < game_state().today);
    const char* names[10] = {"Short List", "Player Search", "Staff Search", "Scout #1", "Scout #2",
                             "Scout #3", "Scout #4", "Scout #5", "Scout #6", "Scout #7"};
    for (int slot = 0; slot < 10; ++slot) {
        const PLAYER_SEARCH* search = manager->get_search(slot, nullptr);
        ASSERT_NE(search, nullptr);
        EXPECT_STREQ(search->header.name, names[slot]);
        EXPECT_EQ(search->owner, first_human);
        // Slots 0, 1 and 2 have the kinds 1, 2 and 3, and the seven scout slots 3 to 9 share kind
        // 4.
        EXPECT_EQ(search->kind(), slot == 0 ? 1 : slot == 1 ? 2 : slot == 2 ? 3 : 4);
    }
    // The total covers the whole manager and so goes far beyond the ten slots one human can reach;
    // slot 10 below is already out of range and gives null.
    EXPECT_EQ(manager->search_count(), 160);
    EXPECT_EQ(manager->get_last_search_slot(nullptr), 1);
    EXPECT_EQ(manager->get_search(10, nullptr), nullptr);
    // From here a null human resolves to somebody without searches. The lookup gives null and the
    // last slot reads 255. Together with the lookup of slot 10 that makes three refused calls,
    // which the error count at the end matches.
    screen.at_screen = &staff(3);
    EXPECT_EQ(manager->get_search(0, nullptr), nullptr);
    EXPECT_EQ(manager->get_last_search_slot(nullptr), 255);
    EXPECT_EQ(reports.error_count(), 3u);
}

TEST_F(Scouting, ResultsStaySortedAndSingle)
{
    PLAYER_SEARCH& list = *manager->get_search(0, nullptr);
    // The higher id goes in first, so the next add has to insert in front of it; adding in
    // ascending order would pass even without any sorting.
    EXPECT_EQ(list.add_person(&staff(first_player + 9)), 1);
    EXPECT_EQ(list.add_person(&staff(first_player + 2)), 1);
    SEARCH_RESULT again = make_search_result(staff(first_player + 9), first_human);
    again.current_grade = 4;
    // Adding a person who is already listed also returns 1, but the count stays at 2 because the
    // new entry replaces the old one in place.
    EXPECT_EQ(list.add_result(&again), 1);
    ASSERT_EQ(list.results_count(), 2);
    EXPECT_EQ(std::int32_t{list.results[0].name.staff_id}, first_player + 2);
    EXPECT_EQ(list.results[1].current_grade, 4) << "the second add overwrites";
    // This overwrites all flags of the entry. A pending entry is hidden from contains_person yet
    // still takes part in the list: remove_person below finds it and returns 1.
    list.results[0].flags = result_pending;
    EXPECT_EQ(list.contains_person(&staff(first_player + 2)), 0) << "a pending candidate is not contained";
    EXPECT_EQ(list.remove_person(&staff(first_player + 30)), 0);
    EXPECT_EQ(list.remove_person(&staff(first_player + 2)), 1);
    EXPECT_EQ(list.remove_person(&staff(first_player + 9)), 1);
    EXPECT_EQ(list.results_capacity, 0) << "the only entry gone frees the array";
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(Scouting, CopiesOwnTheirReports)
{
    // The list of watched clubs is shared by all searches, so it is emptied first; the exact
    // comparisons below would otherwise see entries left by others.
    watched_clubs().clear();
    {
        PLAYER_SEARCH a;
        // Watching a club creates the report and enters the club in the shared list, one entry for
        // each report. Unfilled places of the report hold -1, as place 49 shows.
        a.set_watched_club(4);
        ASSERT_NE(a.opposition_report(), nullptr);
        EXPECT_EQ(a.opposition_report()->club(), 4);
        EXPECT_EQ(a.opposition_report()->person(49), -1);
        PLAYER_SEARCH b;
        // The assignment must give b a report of its own. Sharing one would leave a single 4 in
        // the list, and changing b below would change a too.
        b = a;
        EXPECT_NE(b.opposition_report(), a.opposition_report());
        EXPECT_EQ(std::count(watched_clubs().begin(), watched_clubs().end(), 4), 2);
        // Only b's entry is replaced: {4, 4} becomes {4, 6} while a keeps its club.
        b.set_watched_club(6);
        EXPECT_EQ(watched_clubs(), (std::vector<std::int32_t>{4, 6}));
        // Clearing with 1 gives up the watched club along with the results, so b's 6 leaves the
        // list as well.
        b.clear_results(1);
        EXPECT_EQ(b.watched_club, -1);
        EXPECT_EQ(watched_clubs(), (std::vector<std::int32_t>{4}));
    }
    // Here a has gone out of scope still watching club 4, so its destructor is what removed the
    // last entry.
    EXPECT_TRUE(watched_clubs().empty());
}

TEST_F(Scouting, ShortListGoesThroughAnOpenSession)
{
    const STAFF& player = staff(first_player + 4);
    EXPECT_EQ(manager->add_to_short_list(&player, nullptr), 1);
    EXPECT_EQ(manager->is_on_short_list(&player, nullptr), 1);
    WORKING_COPIES session;
    // The session starts as a copy of the stored list, so the first player is on both. That is why
    // his removal below can take him off the copy while the stored list still has him.
    session.searches[0] = *manager->get_search(0, nullptr);
    manager->set_edit_session(&session, nullptr);
    const STAFF& other = staff(first_player + 5);
    EXPECT_EQ(manager->add_to_short_list(&other, nullptr), 1);
    EXPECT_EQ(session.searches[0].contains_person(&other), 1);
    EXPECT_EQ(manager->get_search(0, nullptr)->contains_person(&other), 0) << "the stored list is untouched";
    EXPECT_EQ(manager->remove_from_short_list(&player, nullptr), 1);
    EXPECT_EQ(manager->get_search(0, nullptr)->contains_person(&player), 1);
    // The manager keeps the address of the session, so it is detached while the session still
    // exists; after this the calls reach the stored list again.
    manager->set_edit_session(nullptr, nullptr);
    EXPECT_EQ(manager->is_on_short_list(nullptr, nullptr), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(Scouting, ScoutSlotsFollowTheClubsScouts)
{
    WORKING_COPIES session;
    manager->set_edit_session(&session, nullptr);
    manager->update_opposition_searches(nullptr);
    EXPECT_EQ(manager->get_search(3, nullptr)->get_scout(), &staff(first_scout));
    EXPECT_EQ(manager->get_search(4, nullptr)->get_scout(), &staff(first_scout + 1));
    // The club has two scouts, which fill slots 3 and 4; the next scout slot stays without one.
    EXPECT_EQ(manager->get_search(5, nullptr)->get_scout(), nullptr);
    EXPECT_EQ(session.scouts_updated, 1);
    // The first scout becomes a coach; a scout of another club joins.
    staff(first_scout).club_job = 8;
    // The job and the club's own list both change. Slot 3 is emptied, but the second scout stays
    // in slot 4: slots do not close up when one falls free.
    database_tables().clubs[0].scouts[0] = no_link;
    manager->update_opposition_searches(nullptr);
    EXPECT_EQ(manager->get_search(3, nullptr)->get_scout(), nullptr);
    EXPECT_EQ(manager->get_search(4, nullptr)->get_scout(), &staff(first_scout + 1));
    staff(first_scout).club_job = 9;
    // The same man returns as a scout in the third place of the club's list. He still lands in
    // slot 3, so a newcomer's slot follows from which one is free and not from his place in that
    // list.
    database_tables().clubs[0].scouts[2] = first_scout;
    manager->update_opposition_searches(nullptr);
    EXPECT_EQ(manager->get_search(3, nullptr)->get_scout(), &staff(first_scout)) << "the lowest free slot";
    manager->set_edit_session(nullptr, nullptr);
}

TEST_F(Scouting, ComparePairSwapsAndPicking)
{
    const STAFF* p = &staff(first_player);
    const STAFF* q = &staff(first_player + 1);
    manager->set_compare_player(p, nullptr, 1);
    manager->set_compare_player(q, nullptr, 2);
    // The second player already stands on side 2, so putting him on side 1 exchanges the two;
    // otherwise he would be compared with himself.
    manager->set_compare_player(q, nullptr, 1);
    EXPECT_EQ(manager->get_human_list(1), q);
    EXPECT_EQ(manager->get_human_list(2), p);

    WORKING_COPIES session;
    session.slot = 5;
    manager->set_edit_session(&session, nullptr);
    EXPECT_EQ(manager->is_picking_club(), 0);
    // A watched club of -2 in the session's current slot means that a club is being picked.
    // Setting the picked club replaces the -2 with 9, which also ends the picking.
    session.searches[5].set_watched_club(-2);
    EXPECT_EQ(manager->is_picking_club(), 1);
    const std::int32_t club = 9;
    EXPECT_EQ(manager->set_picked_club(&club), 1);
    EXPECT_EQ(session.searches[5].watched_club, 9);
    EXPECT_EQ(manager->is_club_watched(9), 1);
    EXPECT_EQ(manager->is_picking_club(), 0);
    manager->set_edit_session(nullptr, nullptr);
}

TEST_F(Scouting, MemberRoundTripsAndRefusesDamage)
{
    manager->add_to_short_list(&staff(first_player + 4), nullptr);
    manager->set_last_search_slot(6, nullptr);
    manager->get_search(3, nullptr)->set_watched_club(2);
    // Put into the list directly, for club 0 and with one report made. The lookup after reading
    // asks with club -1 and still finds it.
    manager->requests().push_back({0, first_player + 3, {}, 1});
    const std::vector<std::uint8_t> bytes = manager->write_member();

    SCOUT_MANAGER read;
    ASSERT_TRUE(read.read_member(bytes, scout_save_version_current));
    // Writing the loaded manager again must give the same bytes, which also covers fields that no
    // check below looks at.
    EXPECT_EQ(read.write_member(), bytes);
    EXPECT_EQ(read.get_last_search_slot(nullptr), 6);
    EXPECT_EQ(read.is_on_short_list(&staff(first_player + 4), nullptr), 1);
    EXPECT_EQ(read.has_scout_report(first_player + 3, -1, 0), 1);

    struct CASE {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    // Counted from the end, so the length of the searches in front does not matter. A four-byte
    // count starts here, lowest byte first; 0x80 in its fourth byte sets the sign and makes it
    // negative.
    const std::size_t tail = bytes.size() - 16 - 17 - 4;
    const CASE cases[] = {
        {"N other than 160", 0, 161},
        {"R below 0", tail + 3, 0x80},
        {"a short member", bytes.size(), 0},
    };
    // The two managers alive here hold reports of their own, so a refused member is measured
    // against this number and not against zero.
    const std::size_t before = watched_clubs().size();
    for (const CASE& c : cases) {
        std::vector<std::uint8_t> damaged = bytes;
        // An offset equal to the size stands for no byte to change; the last byte is dropped
        // instead.
        if (c.at < damaged.size()) damaged[c.at] = c.value;
        else damaged.pop_back();
        SCOUT_MANAGER target;
        reports.clear();
        EXPECT_FALSE(target.read_member(damaged, scout_save_version_current)) << c.what;
        EXPECT_EQ(reports.error_count(), 1u) << c.what;
        // The target still exists at this point, so it is the refusal itself that has to release
        // the reports and not the destructor.
        EXPECT_EQ(watched_clubs().size(), before) << c.what << ": no report of a refused member stays";
    }
}

TEST_F(Scouting, AnOldSaveGetsFreshSearches)
{
    test_support::TEMP_FOLDER folder;
    const std::string archive = folder.file("old.sav");
    ASSERT_NE(empty_archive(archive), nullptr);  // a saved game without the member
    // The version decides what a missing member means: 253988 gets fresh searches, while 254023
    // below fails. The limit lies above the first and no higher than the second.
    SCOUT_MANAGER* fresh = load_from_archive(archive, [&](ZIP_ARCHIVE& a) { return create_scout_manager(&a, 253988); });
    ASSERT_NE(fresh, nullptr) << "no member is read";
    EXPECT_EQ(fresh->search_count(), 160);
    EXPECT_EQ(fresh->get_last_search_slot(nullptr), 1);
    EXPECT_TRUE(fresh->requests().empty());
    EXPECT_EQ(load_from_archive(archive, [&](ZIP_ARCHIVE& a) { return create_scout_manager(&a, 254023); }), nullptr) << "a newer save without the member fails";
}

// Gives the same financial state for whatever club is asked about; the third argument is left
// unwritten.
struct STANDARD_WORLD : FINANCE_SERVICES {
    int state = 0;
    bool get_financial_state(const CLUB&, int* out, int*) const override
    {
        *out = state;
        return true;
    }
};

struct RUNNING_COMPS : COMPETITION_SERVICES {
    bool comp_exists(std::int32_t) const override { return true; }
};

TEST_F(Scouting, ClubPlayerStandard)
{
    CLUB& club = database_tables().clubs[0];
    club.reputation = 10000;
    club.lowest_attendance = 30000;
    database_tables().comps[0].reputation = 20;
    club.division = 0;
    struct CASE {
        const char* what;
        int status;           // professional status
        int players;          // squad players (0: as the world has them)
        bool running;         // the division is played
        int money;            // financial state (9: no accounts)
        // When set, this replaces the club's reputation as the starting value, which is why raw
        // then equals it: 0 or -5000.
        const std::int16_t* base;
        std::int32_t expected;
        std::int32_t raw;
    };
    const std::int16_t zero = 0, low = -5000;
    // Short squads halve the standard, 37500 to 18750, while raw stays 10000: the deduction
    // touches only the result. At 15 players this happens without debts, at 18 only with the state
    // -2. Semi-professional status already halves raw, 10000 to 5000.
    const CASE cases[] = {
        {"professional, no league, no accounts", 1, 0, false, 9, nullptr, 37500, 10000},
        {"semi-professional", 2, 0, false, 9, nullptr, 20000, 5000},
        {"a base of 0", 1, 0, true, -2, &zero, 5000, 0},
        {"15 players in a running league", 1, 15, true, 0, nullptr, 18750, 10000},
        {"18 players and debts", 1, 18, true, -2, nullptr, 18750, 10000},
        {"18 players, no debts", 1, 18, true, 0, nullptr, 37500, 10000},
        {"the floor", 1, 0, false, 9, &low, 500, -5000},
    };
    for (const CASE& c : cases) {
        club.professional_status = static_cast<std::int8_t>(c.status);
        // All 50 places are emptied, since the case before may have filled more of them than this
        // one does.
        for (int i = 0; i < 50; ++i) club.squad[i] = no_link;
        const int players = c.players ? c.players : 2;
        for (int i = 0; i < players; ++i) club.squad[i] = first_player + i;
        for (int i = 0; i < players; ++i) staff(first_player + i).club = 0;
        STANDARD_WORLD money;
        money.state = c.money;
        RUNNING_COMPS comps;
        if (c.money != 9) install_service<FINANCE_SERVICES>(&money);
        if (c.running) install_service<COMPETITION_SERVICES>(&comps);
        std::int32_t raw = 0;
        EXPECT_EQ(get_club_player_standard(club, &raw, c.base), c.expected) << c.what;
        EXPECT_EQ(raw, c.raw) << c.what;
        // Both services are locals of the loop body and were installed by address, so they are
        // taken out before the body ends.
        install_service<FINANCE_SERVICES>(nullptr);
        install_service<COMPETITION_SERVICES>(nullptr);
    }
}

// A squad short of 1.35 x the division's reputation + 20 players loses 5 % of the standard for each missing player,
// at most half; every member of the squad places counts, the reserves and a player out on loan included.
TEST_F(Scouting, ClubPlayerStandardSquadRule)
{
    CLUB& club = database_tables().clubs[0];
    club.reputation = 10000;
    club.lowest_attendance = 30000;
    club.professional_status = 1;
    club.division = 0;
    database_tables().comps[0].reputation = 15;  // a squad of 40 expected
    struct CASE {
        const char* what;
        int players, reserves, out_on_loan;
        std::int32_t expected;
    };
    // The expected squad is 1.35 x 15 + 20 = 40.25, taken as 40. Five missing cost 25 %, 37500 x
    // 0.75 = 28125; twenty missing would cost everything, but the limit of one half leaves 18750.
    const CASE cases[] = {
        {"the squad expected", 40, 0, 0, 37500},
        {"five short", 35, 0, 0, 28125},
        {"five short, a third of them reserves, one out on loan", 35, 12, 1, 28125},
        {"twenty short: at most half off", 20, 0, 0, 18750},
    };
    STANDARD_WORLD money;
    RUNNING_COMPS comps;
    install_service<FINANCE_SERVICES>(&money);
    install_service<COMPETITION_SERVICES>(&comps);
    for (const CASE& c : cases) {
        for (int i = 0; i < 50; ++i) club.squad[i] = no_link;
        for (int i = 0; i < c.players; ++i) {
            STAFF& person = staff(first_player + i);
            club.squad[i] = person.id;
            // Players out on loan carry another club's number but keep their place in this squad,
            // so a count by the club field would come out one short.
            person.club = i < c.out_on_loan ? 1 : 0;
            // Replaces the two lowest bits and keeps the rest. The last players of the squad are
            // the reserves: with 35 players and 12 reserves, places 23 to 34 get 2 and the others
            // 1.
            person.flag_bits = static_cast<std::uint8_t>((person.flag_bits & ~0x03) | (i >= c.players - c.reserves ? 2 : 1));
        }
        EXPECT_EQ(get_club_player_standard(club, nullptr, nullptr), c.expected) << c.what;
    }
    install_service<FINANCE_SERVICES>(nullptr);
    install_service<COMPETITION_SERVICES>(nullptr);
}

}  // namespace
