/*
 * Drives an open edit session through its own operations and checks what they leave behind:
 * working copies, change flags, the backup, cached results and files on disk. The session works on
 * copies of the manager's stored searches, so a test that ends it with false can ask the scout
 * manager afterwards and find the stored side untouched. A change to the short list first backs up
 * the old state, then raises the slot's flag and drops the cached results. The last test hands its
 * sessions to the scout manager instead of ending them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "code/scouting/search_edit_session.h"
#include "tests/scouting/scouting_fixture.h"
#include "tests/support/recording_reports.h"

using namespace scouting_test;

namespace {

// The manager at the screen with his recent files recorded.
struct FILE_KEEPER : scouting_test::SCREEN_MANAGER {
    mutable std::string recent;
    int add_recent_file(const char* path, const STAFF&, int kind) const override
    {
        // Other kinds are turned away without touching recent, so a test that finds its path there
        // also knows the session passed kind 2.
        if (kind != 2) return 0;
        recent = path;
        return 1;
    }
};

class SearchEditOperations : public SCOUTING_GAME_TEST {
protected:
    void SetUp() override
    {
        SCOUTING_GAME_TEST::SetUp();
        keeper.at_screen = &human();
        // Installed after the base set-up has run, so the keeper answers for passwords and recent
        // files from here on.
        install_service<HUMAN_MANAGER_SERVICES>(&keeper);
    }
    // Each test has a folder of its own: the tests of this file run side by side.
    std::string path(const char* name) const { return folder.file(name); }

    FILE_KEEPER keeper;
    test_support::TEMP_FOLDER folder;
};

TEST_F(SearchEditOperations, ShortListAndPersonChangesMarkTheirSlotAndDropTheResults)
{
    auto session = open_search_edit_session(1, nullptr);
    ASSERT_NE(session, nullptr);
    // Raised by hand, since no results were read yet; the add must lower it although the current
    // slot is 1 and the short list is slot 0.
    session->results_valid = 1;
    EXPECT_EQ(session->add_to_short_list(&staff(first_player + 1)), 1);
    EXPECT_EQ(session->working.changed[0], 1) << "the short list's slot, not the current one";
    EXPECT_EQ(session->working.changed[1], 0);
    EXPECT_EQ(session->working.any_changed, 1);
    EXPECT_EQ(session->results_valid, 0);
    EXPECT_EQ(session->backup_valid, 1);
    EXPECT_EQ(session->undo.searches[0].contains_person(&staff(first_player + 1)), 0) << "the state before the change";
    EXPECT_EQ(session->short_list_contains(&staff(first_player + 1)), 1);

    ASSERT_EQ(session->set_current_slot(0), 1);
    EXPECT_EQ(session->remove_person(&staff(first_player + 1)), 1);
    EXPECT_EQ(session->short_list_contains(&staff(first_player + 1)), 0);
    // Slots run from 0 to 9. Slot 10 returns 0, leaves the current slot at 0 and accounts for the
    // one reported error.
    EXPECT_EQ(session->set_current_slot(10), 0) << "a bad slot is refused";
    EXPECT_EQ(session->current_slot(), 0);
    EXPECT_EQ(reports.error_count(), 1u);
    // -1 asks about the current slot, which is 0 by now, hence the short list; a slot past 9
    // answers -1.
    EXPECT_EQ(session->get_search_kind(-1), search_kind_short_list);
    EXPECT_EQ(session->get_search_kind(2), search_kind_staff);
    EXPECT_EQ(session->get_search_kind(10), -1);
    end_search_edit_session(std::move(session), false);
    EXPECT_EQ(manager->get_search(0, nullptr)->contains_person(&staff(first_player + 1)), 0) << "Cancel keeps nothing";
}

TEST_F(SearchEditOperations, LockingTakesTheBackupOnlyWhenItActs)
{
    std::memset(keeper.password, 0, sizeof keeper.password);
    std::memcpy(keeper.password, "\x01hash", 5);
    auto session = open_search_edit_session(1, nullptr);
    // Unlocking an unlocked search counts as success, so the return value can't tell whether
    // something happened; the backup and the flags can.
    EXPECT_EQ(session->unlock_current(), 1);
    EXPECT_EQ(session->backup_valid, 0) << "not locked: no backup, no change";
    EXPECT_EQ(session->working.any_changed, 0);
    EXPECT_EQ(session->lock_current(), 1);
    EXPECT_EQ(std::memcmp(session->current().header.lock_password, keeper.password, 5), 0);
    EXPECT_EQ(session->working.changed[1], 1);
    // The marks of the first lock are cleared so that a backup taken by the second one would show.
    session->working.changed[1] = 0;
    session->backup_valid = 0;
    EXPECT_EQ(session->lock_current(), 1);
    EXPECT_EQ(session->backup_valid, 0) << "already locked";
    EXPECT_EQ(session->unlock_current(), 1);
    EXPECT_EQ(session->current().header.lock_password[0], 0);
    end_search_edit_session(std::move(session), false);
}

TEST_F(SearchEditOperations, FilesSavedLoadedAndRefused)
{
    auto session = open_search_edit_session(0, nullptr);
    session->add_to_short_list(&staff(first_player + 3));
    const std::string saved = path("mine.pls");
    ASSERT_EQ(session->save_file(saved.c_str(), nullptr), 1);
    EXPECT_EQ(session->backup_valid, 0) << "a save leaves no usable backup";
    EXPECT_EQ(keeper.recent, saved);
    // Saving renames the working search after the file, without folder or extension: mine.pls
    // gives mine.
    EXPECT_STREQ(session->current().header.name, "mine");
    EXPECT_EQ(session->save_file(path("no/such/folder/x.pls").c_str(), nullptr), 0);

    // A file of another kind (a staff search) is refused: slot, copies and flags as before, no backup.
    ASSERT_EQ(session->set_current_slot(2), 1);
    ASSERT_EQ(session->save_file(path("staff.pls").c_str(), nullptr), 1);
    ASSERT_EQ(session->set_current_slot(0), 1);
    // Takes the person out again and leaves a backup behind, which gives the refused load
    // something to spoil: the person must stay out and the backup must be gone.
    session->remove_person(&staff(first_player + 3));
    const auto changed_before = session->working.changed;
    // Emptied to show that a refused load records no file. The results flag is raised next because
    // even a refused load drops the cached results.
    keeper.recent.clear();
    session->results_valid = 1;
    EXPECT_EQ(session->load_file(path("staff.pls").c_str()), 0);
    EXPECT_EQ(session->current_slot(), 0);
    EXPECT_EQ(session->working.changed, changed_before);
    EXPECT_EQ(session->short_list_contains(&staff(first_player + 3)), 0);
    EXPECT_EQ(session->backup_valid, 0);
    EXPECT_EQ(session->results_valid, 0);
    EXPECT_TRUE(keeper.recent.empty());

    // A damaged file likewise; the good one brings the person back and becomes the newest recent file.
    const std::string damaged = path("damaged.pls");
    std::FILE* file = std::fopen(damaged.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a search", file);
    std::fclose(file);
    EXPECT_EQ(session->load_file(damaged.c_str()), 0);
    EXPECT_EQ(session->load_file(saved.c_str()), 1);
    EXPECT_EQ(session->short_list_contains(&staff(first_player + 3)), 1);
    EXPECT_EQ(keeper.recent, saved);
    EXPECT_EQ(session->working.changed[0], 1);

    // Cancel after the load leaves the stored searches as they were.
    end_search_edit_session(std::move(session), false);
    EXPECT_EQ(manager->get_search(0, nullptr)->contains_person(&staff(first_player + 3)), 0);
}

TEST_F(SearchEditOperations, SavingForAnotherManagerLocksTheFileForHim)
{
    // Both managers' passwords are the same opaque bytes here; what matters is which one the file and the
    // working search carry afterwards.
    std::memcpy(keeper.password, "\x02hash", 5);
    auto session = open_search_edit_session(0, nullptr);
    const std::string target = path("for_him.pls");
    ASSERT_EQ(session->save_file(target.c_str(), &staff(first_human + 1)), 1);
    SEARCH_FILE_HEADER header;
    // Read back from disk with the kind of slot 0, so the lock is checked in the file itself and
    // then, separately, in the working search.
    ASSERT_EQ(read_search_file_header(target.c_str(), &header, search_kind_short_list), 1);
    EXPECT_EQ(std::memcmp(header.lock_password, "\x02hash", 5), 0);
    EXPECT_EQ(std::memcmp(session->current().header.lock_password, keeper.password, 5), 0);
    end_search_edit_session(std::move(session), false);
}

TEST_F(SearchEditOperations, ResultsReadOnceUntilSomethingChanges)
{
    auto session = open_search_edit_session(0, nullptr);
    session->add_to_short_list(&staff(first_player + 1));
    session->add_to_short_list(&staff(first_player + 2));
    const std::vector<SEARCH_RESULT>* list = nullptr;
    std::int32_t found = 0;
    EXPECT_EQ(session->get_results(&list, &found, nullptr, nullptr), 2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 2u);
    // found is no count: two entries come back and it is 1.
    EXPECT_EQ(found, 1);
    // Behind the session's back: a cached list does not see it.
    session->current().add_person(&staff(first_player + 4));
    // The list holds three people by now, but the direct add_person left the cache valid, so the
    // answer is still 2.
    EXPECT_EQ(session->get_results(&list, &found, nullptr, nullptr), 2);
    // Going through the session drops the cache. Of first_player + 1, + 2 and + 4 the first goes,
    // which leaves two.
    session->remove_person(&staff(first_player + 1));
    EXPECT_EQ(session->get_results(&list, &found, nullptr, nullptr), 2) << "read again: one removed, one added";

    SEARCH_FILTERS filters = session->current().filters;
    filters.select_option(0x100);  // aged 0-21: everyone here is 21
    session->set_filters(filters);
    EXPECT_EQ(session->current().is_saved, 0);
    EXPECT_EQ(session->get_results(&list, &found, nullptr, nullptr), 2);
    EXPECT_EQ(list->size(), 2u);
    end_search_edit_session(std::move(session), false);
}

TEST_F(SearchEditOperations, ScoutAssignmentsNameTheirTarget)
{
    // Gives the stored scout slots their scouts. It has to run before the session opens, because
    // the session copies the stored searches at that moment.
    manager->update_opposition_searches(nullptr);
    auto session = open_search_edit_session(3, nullptr);
    ASSERT_NE(session->current().get_scout(), nullptr);
    // The first argument is the nation; the last two are the youth and next-opposition flags, as
    // the names set further down show.
    EXPECT_EQ(session->set_assignment(1, -1, -1, 0, 0), 1);
    EXPECT_EQ(session->current().target_nation, 1);
    EXPECT_EQ(session->working.changed[3], 1);
    std::int32_t club = 0, nation = 0, competition = 0, youth = 0, next = 0;
    std::uint8_t region = 0;
    EXPECT_EQ(session->current().get_assignment(&club, &nation, &region, &competition, &youth, &next), 1);
    EXPECT_EQ(nation, 1);
    EXPECT_EQ(session->clear_assignment(), 1);
    EXPECT_EQ(session->current().get_assignment(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    session->set_assignment(-1, -1, -1, 0, 1);
    EXPECT_STREQ(session->current().header.name, "Next Opposition");
    EXPECT_EQ(session->current().reports_made, 1);
    session->clear_assignment();
    session->set_assignment(-1, -1, -1, 1, 0);
    EXPECT_STREQ(session->current().header.name, "Youth search");
    EXPECT_EQ(session->current().reports_made, 0);
    // A scout slot without a scout has nothing to assign.
    ASSERT_EQ(session->set_current_slot(9), 1);
    EXPECT_EQ(session->current().get_scout(), nullptr);
    // Called on the search itself: without a scout it returns 0 and reports no error.
    EXPECT_EQ(session->current().set_assignment(1, -1, -1, 0, 0), 0);
    EXPECT_EQ(reports.error_count(), 0u);
    end_search_edit_session(std::move(session), false);
}

TEST_F(SearchEditOperations, TheScoutManagerKeepsOneScreenSessionAndDropsItWithTheClub)
{
    auto first = open_search_edit_session(1, nullptr);
    // The address is noted before the move empties first, and serves for comparison while the
    // scout manager holds the session.
    SEARCH_EDIT_SESSION* kept = first.get();
    ASSERT_EQ(manager->keep_edit_session(std::move(first), nullptr), 1);
    auto second = open_search_edit_session(2, nullptr);
    EXPECT_EQ(manager->keep_edit_session(std::move(second), nullptr), 0) << "one open screen session a manager";
    EXPECT_EQ(manager->get_edit_session(nullptr), kept);
    // Clearing the manager's searches drops his kept session too, so kept must not be used from
    // here on.
    manager->clear_human_searches(nullptr);
    EXPECT_EQ(manager->get_edit_session(nullptr), nullptr);
    EXPECT_EQ(manager->take_edit_session(nullptr), nullptr);
    // Kept when the game goes: the scout manager frees it.
    ASSERT_EQ(manager->keep_edit_session(open_search_edit_session(1, nullptr), nullptr), 1);
}

}  // namespace
