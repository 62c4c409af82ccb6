/*
 * Follows an edit session from opening to its end. Opening copies the manager's ten stored
 * searches into a working set and registers the session with the scout manager; ending it with
 * true writes the ten copies and the current slot back, with false it writes nothing, and both
 * ways unregister it. In between, the tests change the working copies directly or change the
 * stored side behind the session's back, then check which of the two shows. While a session is
 * registered, the scout manager also passes scout changes and short-list changes on to it.
 */
#include <gtest/gtest.h>

#include "code/scouting/search_edit_session.h"
#include "tests/scouting/scouting_fixture.h"

using namespace scouting_test;

namespace {

class SearchEdit : public SCOUTING_GAME_TEST {
protected:
    // A change made on the search screen to a working search: a person added, the slot's flags set.
    static void change(SEARCH_EDIT_SESSION& session, int slot, std::int32_t person)
    {
        // Goes straight to the working copy, past the session's own operations, so the two flags
        // they would raise are set here by hand and results_valid stays as it was.
        session.working.searches[static_cast<std::size_t>(slot)].add_person(&staff(person));
        session.working.changed[static_cast<std::size_t>(slot)] = 1;
        session.working.any_changed = 1;
    }
    // A reference into the scout manager's own store, so adding to it changes what the next copy
    // or reset sees. A null who means the manager at the screen.
    PLAYER_SEARCH& stored(int slot, const STAFF* who = nullptr) { return *manager->get_search(slot, who); }
};

TEST_F(SearchEdit, PresetsAndTheSelectedSlot)
{
    struct CASE {
        int selected;  // the manager's selected slot before the session (-1: a new game's)
        std::int8_t preset;
        int current;
    };
    // A preset from 0 to 9 wins; outside that range the manager's selected slot is taken. With
    // slot 6 selected, preset 10 gives 6 and preset 2 gives 2.
    const CASE cases[] = {
        {-1, -1, 1}, {-1, -5, 1}, {-1, 10, 1}, {-1, 0, 0}, {-1, 9, 9}, {6, -1, 6}, {6, 10, 6}, {6, 2, 2},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message() << "selected " << c.selected << ", preset " << int{c.preset});
        manager->set_selected_slot(c.selected < 0 ? 1 : c.selected, nullptr);
        auto session = open_search_edit_session(c.preset, nullptr);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->current_slot(), c.current);
        EXPECT_EQ(manager->get_edit_session(nullptr), session.get());
        EXPECT_EQ(session->working.any_changed, 0);
        EXPECT_EQ(session->results_valid, 0);
        for (int slot = 0; slot < 10; ++slot) {
            EXPECT_EQ(session->working.changed[static_cast<std::size_t>(slot)], 0);
            EXPECT_EQ(session->working.searches[static_cast<std::size_t>(slot)].kind(), stored(slot).kind());
            EXPECT_STREQ(session->working.searches[static_cast<std::size_t>(slot)].header.name, stored(slot).header.name);
            EXPECT_EQ(session->undo.searches[static_cast<std::size_t>(slot)].owner, -1) << "the undo state starts empty";
        }
        end_search_edit_session(std::move(session), false);
        EXPECT_EQ(manager->get_edit_session(nullptr), nullptr);
    }
    // Presets such as -5 and 10 are a normal way to ask for the selected slot, so they report
    // nothing.
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SearchEdit, OkCommitsAllTenAndCancelWritesNothing)
{
    // The stored short list is changed behind an open session: a commit writes the session's copy back over it
    // although no flag is set.
    auto session = open_search_edit_session(6, nullptr);
    stored(0).add_person(&staff(first_player + 1));
    end_search_edit_session(std::move(session), true);
    EXPECT_EQ(stored(0).contains_person(&staff(first_player + 1)), 0);
    // The preset became the current slot, and the commit stores it as the selected one.
    EXPECT_EQ(manager->get_selected_slot(nullptr), 6);

    session = open_search_edit_session(-1, nullptr);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->current_slot(), 6) << "the slot of the last commit";
    change(*session, 1, first_player + 2);
    change(*session, 7, first_player + 3);
    // The session sat on slot 6, so moving it to 3 would make a wrongly written slot visible.
    session->working.current_slot = 3;
    end_search_edit_session(std::move(session), false);
    EXPECT_EQ(manager->get_selected_slot(nullptr), 6) << "Cancel writes no slot";
    EXPECT_EQ(stored(1).results_count(), 0) << "Cancel writes no search";
    EXPECT_EQ(stored(7).results_count(), 0);

    session = open_search_edit_session(4, nullptr);
    change(*session, 1, first_player + 2);
    end_search_edit_session(std::move(session), true);
    EXPECT_EQ(stored(1).contains_person(&staff(first_player + 2)), 1);
    EXPECT_EQ(manager->get_selected_slot(nullptr), 4);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SearchEdit, ResetKeepsTheOtherSlotsChanges)
{
    auto session = open_search_edit_session(2, nullptr);
    change(*session, 2, first_player + 1);
    change(*session, 5, first_player + 2);
    session->results_valid = 1;
    // The current slot 2 is reset and slot 5 isn't, so any_changed has to follow the flags that
    // remain rather than simply be cleared.
    EXPECT_EQ(session->reset_current_search(), 1);
    EXPECT_EQ(session->working.changed[2], 0);
    EXPECT_EQ(session->working.changed[5], 1);
    EXPECT_EQ(session->working.any_changed, 1);
    EXPECT_EQ(session->working.searches[2].results_count(), 0) << "a fresh copy of the stored search";
    EXPECT_EQ(session->working.searches[5].results_count(), 1);
    EXPECT_EQ(session->results_valid, 0);

    session->working.current_slot = 5;
    session->reset_current_search();
    EXPECT_EQ(session->working.any_changed, 0) << "the only changed slot reset";

    // A slot without changes is copied afresh all the same: what the stored search gained meanwhile shows.
    stored(5).add_person(&staff(first_player + 3));
    // Raised by hand to show that a reset drops the cached results even when no flag was set.
    session->results_valid = 1;
    session->reset_current_search();
    EXPECT_EQ(session->working.searches[5].contains_person(&staff(first_player + 3)), 1);
    EXPECT_EQ(session->results_valid, 0);
    EXPECT_EQ(session->current_slot(), 5);
    end_search_edit_session(std::move(session), false);
}

TEST_F(SearchEdit, ScoutsTakenOverWithoutFlags)
{
    manager->update_opposition_searches(nullptr);
    ASSERT_EQ(stored(3).get_scout(), &staff(first_scout));
    auto session = open_search_edit_session(-1, nullptr);
    ASSERT_EQ(session->working.searches[3].get_scout(), &staff(first_scout));
    // Slots 3 and 4 have scouts and slot 5 has none, which gives the three outcomes below: scout
    // lost, scout kept, no scout before or after.
    for (const int slot : {3, 4, 5}) session->working.searches[static_cast<std::size_t>(slot)].target_nation = 2;
    session->results_valid = 1;

    // The first scout leaves the club: the scout manager takes him off the stored assignment and passes that on.
    database_tables().clubs[0].scouts[0] = no_link;
    staff(first_scout).club = 1;
    manager->update_opposition_searches(nullptr);
    EXPECT_EQ(stored(3).get_scout(), nullptr);
    EXPECT_EQ(session->working.searches[3].get_scout(), nullptr);
    EXPECT_EQ(session->working.searches[3].target_nation, -1) << "a new scout clears the task";
    // Slots follow the club's scout places, so the second scout stays in slot 4 and doesn't move
    // up into the gap.
    EXPECT_EQ(session->working.searches[4].get_scout(), &staff(first_scout + 1));
    EXPECT_EQ(session->working.searches[4].target_nation, 2) << "the same scout keeps his task";
    EXPECT_EQ(session->working.searches[5].target_nation, 2) << "still no scout: the task stays";
    // Scout changes aren't edits made on the screen, so they raise no flag, and with slot 1
    // current the cached results stay valid.
    EXPECT_EQ(session->working.any_changed, 0);
    EXPECT_EQ(session->working.changed[3], 0);
    EXPECT_EQ(session->results_valid, 1);
    end_search_edit_session(std::move(session), true);
    EXPECT_EQ(stored(3).get_scout(), nullptr);
    EXPECT_EQ(stored(4).target_nation, 2) << "the copy is written back";
}

// Two human managers: each session reads and writes its own manager's searches whoever is at the screen.
TEST_F(SearchEdit, TheSessionKeepsItsManager)
{
    const STAFF& second = staff(first_human + 1);
    manager->update_opposition_searches(nullptr);
    auto first_session = open_search_edit_session(4, nullptr);
    // From here on a null manager means the second one, so the calls about the first name him
    // explicitly.
    screen.at_screen = &second;
    auto second_session = open_search_edit_session(-1, nullptr);
    ASSERT_NE(second_session, nullptr);
    EXPECT_EQ(&second_session->manager(), &second);
    EXPECT_EQ(second_session->working.searches[3].get_scout(), nullptr) << "he has no club and no scouts";
    EXPECT_EQ(manager->get_edit_session(&human()), first_session.get());

    // With the second manager at the screen, the first one's scout leaves.
    database_tables().clubs[0].scouts[0] = no_link;
    staff(first_scout).club = 1;
    manager->update_opposition_searches(&human());
    EXPECT_EQ(first_session->working.searches[3].get_scout(), nullptr);
    EXPECT_EQ(first_session->working.searches[4].get_scout(), &staff(first_scout + 1));

    change(*first_session, 1, first_player + 5);
    // If the reset read from the manager at the screen, slot 4 would come back without a scout,
    // since the second manager has none.
    first_session->reset_current_search();  // slot 4
    EXPECT_EQ(first_session->working.searches[4].get_scout(), &staff(first_scout + 1)) << "his own stored search";
    end_search_edit_session(std::move(first_session), true);
    EXPECT_EQ(stored(1, &human()).contains_person(&staff(first_player + 5)), 1);
    EXPECT_EQ(stored(1, &second).contains_person(&staff(first_player + 5)), 0);
    EXPECT_EQ(manager->get_selected_slot(&human()), 4);
    EXPECT_EQ(manager->get_selected_slot(&second), 1);
    // Sessions are registered per manager: ending the first must leave the second one's in place.
    EXPECT_EQ(manager->get_edit_session(&second), second_session.get());
    end_search_edit_session(std::move(second_session), false);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SearchEdit, NoSessionForSomeoneWhoIsNotAHumanManager)
{
    screen.at_screen = &staff(3);
    // The three refusals are a non-manager at the screen, a player named outright and an empty
    // screen; each returns null and reports one error.
    EXPECT_EQ(open_search_edit_session(-1, nullptr), nullptr);
    EXPECT_EQ(open_search_edit_session(-1, &staff(first_player)), nullptr);
    screen.at_screen = nullptr;
    EXPECT_EQ(open_search_edit_session(2, nullptr), nullptr);
    EXPECT_EQ(reports.error_count(), 3u);
    screen.at_screen = &human();
    EXPECT_EQ(manager->get_edit_session(nullptr), nullptr);
}

// The scout manager's short-list changes go to the working short list and count as changes of its slot.
TEST_F(SearchEdit, ShortListChangesMarkTheirSlot)
{
    auto session = open_search_edit_session(1, nullptr);
    session->results_valid = 1;
    // Slot 0 holds nobody yet, so the removal returns 0 and must leave the flags alone.
    EXPECT_EQ(manager->remove_from_short_list(&staff(first_player + 1), nullptr), 0);
    EXPECT_EQ(session->working.any_changed, 0) << "nothing removed, nothing changed";
    EXPECT_EQ(manager->add_to_short_list(&staff(first_player + 1), nullptr), 1);
    EXPECT_EQ(session->working.changed[0], 1);
    EXPECT_EQ(session->working.any_changed, 1);
    EXPECT_EQ(session->results_valid, 1) << "the current search (slot 1) finds the same";
    EXPECT_EQ(stored(0).contains_person(&staff(first_player + 1)), 0);

    session->working.current_slot = 0;
    // Takes the added person and the flag out again, so the second add starts from an unchanged
    // slot 0 that is now current.
    session->reset_current_search();
    EXPECT_EQ(session->working.any_changed, 0);
    session->results_valid = 1;
    EXPECT_EQ(manager->add_to_short_list(&staff(first_player + 2), nullptr), 1);
    EXPECT_EQ(session->results_valid, 0) << "the current search changed";
    end_search_edit_session(std::move(session), false);
    EXPECT_EQ(stored(0).results_count(), 0);
}

// A session still registered when it goes leaves the scout manager no reference to it.
TEST_F(SearchEdit, DestroyedSessionIsUnregistered)
{
    auto session = open_search_edit_session(0, nullptr);
    session->working.searches[0].add_person(&staff(first_player + 1));
    // Destroyed without end_search_edit_session: the session has to unregister itself, or the
    // scout manager would keep a dangling pointer.
    session.reset();
    EXPECT_EQ(manager->get_edit_session(nullptr), nullptr);
    // With no session registered the add goes to the stored short list directly.
    EXPECT_EQ(manager->add_to_short_list(&staff(first_player + 2), nullptr), 1);
    EXPECT_EQ(stored(0).contains_person(&staff(first_player + 2)), 1);
}

}  // namespace
