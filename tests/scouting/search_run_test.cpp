/*
 * Runs whole searches against a small scouting world and checks what they list, when they run
 * again, and how text is matched. The fixture installs the screen and contract services before it
 * creates the scout manager; the search tests get a search from that manager, make players famous
 * enough to be found, and read the results into a list. get_results answers a count and also
 * writes a separate found flag. The last two tests leave these searches aside and try text
 * matching, name matching and the find engine directly.
 */
#include <gtest/gtest.h>

#include "base/blob_list.h"
#include "code/scouting/player_search.h"
#include "code/scouting/scout_manager.h"
#include "code/scouting/search_eng.h"
#include "code/services/contracts.h"
#include "tests/scouting/scouting_world.h"
#include "tests/support/recording_reports.h"

using namespace scouting_test;

namespace {

// Everybody's contract is with his club.
struct CLUB_CONTRACTS : CONTRACT_MANAGER_SERVICES {
    mutable std::vector<STAFF_CONTRACT> contracts;
    const STAFF_CONTRACT* get_contract(const STAFF& person) const override
    {
        if (person.club < 0) return nullptr;
        // The vector is sized to the staff table on first use, and resizing to the same length
        // later moves nothing, so contracts already handed out stay valid. If the table grew in
        // mid-test, earlier pointers would dangle.
        contracts.resize(database_tables().staff.records.size());
        STAFF_CONTRACT& contract = contracts[static_cast<std::size_t>(person.id)];
        contract.person = person.id;
        contract.club = person.club;
        return &contract;
    }
};

class SearchRuns : public ::testing::Test {
protected:
    void SetUp() override
    {
        make_scouting_world();
        DATABASE_TABLES& tables = database_tables();
        tables.nations[0].region = 14;
        tables.nations[1].region = 14;
        tables.nations[2].region = 3;
        screen.at_screen = &human();
        install_service<HUMAN_MANAGER_SERVICES>(&screen);
        install_service<CONTRACT_MANAGER_SERVICES>(&contracts);
        manager = create_scout_manager(nullptr, 0);
    }
    void TearDown() override
    {
        install_service<HUMAN_MANAGER_SERVICES>(nullptr);
        install_service<CONTRACT_MANAGER_SERVICES>(nullptr);
        destroy_scout_manager();
    }

    static void make_famous(std::int32_t id)
    {
        PLAYER& player = database_tables().players[staff(id).player];
        player.home_reputation = player.current_reputation = player.world_reputation = 6000;
    }

    static std::vector<std::int32_t> listed(BLOB_LIST& list)
    {
        std::vector<std::int32_t> ids;
        for (BLOB_NODE* node = list.head; node; node = node->next)
            ids.push_back(+static_cast<const SEARCH_RESULT*>(node->item())->name.staff_id);
        return ids;
    }

    SCREEN_MANAGER screen;
    CLUB_CONTRACTS contracts;
    test_support::RECORDING_REPORTS reports;
    SCOUT_MANAGER* manager = nullptr;
};

TEST_F(SearchRuns, APlayerSearchRunsOnceADayAndFindsTheFamous)
{
    const std::int32_t argentine = first_player + 17;  // club 17
    make_famous(argentine);
    PLAYER_SEARCH& search = *manager->get_search(1, nullptr);
    BLOB_LIST list;
    // Starts at -1 so that the check for 1 proves the flag was written.
    std::int32_t has_found = -1;
    EXPECT_EQ(search.get_results(&list, &has_found, nullptr), 1);
    EXPECT_EQ(listed(list), (std::vector<std::int32_t>{argentine}));
    EXPECT_EQ(has_found, 1);

    const std::int32_t later = first_player + 20;
    make_famous(later);
    search.get_results(&list, &has_found, nullptr);
    EXPECT_EQ(listed(list), (std::vector<std::int32_t>{argentine})) << "read twice a day, run once";
    // A new day is what lets the search run again: the player made famous after the first reading
    // appears only now. The list object is reused, yet the earlier player is listed once.
    game_state().today = game_state().today.add_days(1);
    search.get_results(&list, &has_found, nullptr);
    EXPECT_EQ(listed(list), (std::vector<std::int32_t>{argentine, later}));
}

TEST_F(SearchRuns, OwnSquadShortListAndFilters)
{
    const std::int32_t own = first_player;  // club 0, the human's club
    make_famous(own);
    const std::int32_t quiet = first_player + 10;
    manager->add_to_short_list(&staff(quiet), nullptr);
    PLAYER_SEARCH& search = *manager->get_search(1, nullptr);
    BLOB_LIST list;
    std::int32_t has_found = -1;
    EXPECT_EQ(search.get_results(&list, &has_found, nullptr), 1);
    EXPECT_EQ(listed(list), (std::vector<std::int32_t>{quiet})) << "merged from the short list, own player not found";

    // Player first_player + 24 belongs to the human's club too. The squad joins for this reading
    // only, so three are counted now and just the short-listed one remains in the search.
    search.filters.select_option(search_option::own_squad_all);
    EXPECT_EQ(search.get_results(&list, &has_found, nullptr), 3);
    EXPECT_EQ(listed(list), (std::vector<std::int32_t>{own, quiet, first_player + 24}));
    EXPECT_EQ(search.results_count(), 1) << "the own squad is gone after the reading";

    search.filters.select_option(0x20000);  // at least 60
    // The answer is not the length of the list: three people are counted, then the age limit
    // removes them all.
    EXPECT_EQ(search.get_results(&list, &has_found, nullptr), 3) << "counted before the filters";
    EXPECT_TRUE(listed(list).empty());

    PLAYER_SEARCH& scout = *manager->get_search(3, nullptr);
    SEARCH_RESULT pending = make_search_result(staff(first_player + 11), first_human);
    pending.flags = result_pending;
    scout.add_result(&pending);
    EXPECT_EQ(scout.get_results(&list, &has_found, nullptr), 0) << "pending candidates are neither counted nor listed";
    EXPECT_EQ(has_found, 0);
    EXPECT_EQ(search.get_results(nullptr, &has_found, nullptr), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(SearchRuns, TextMatching)
{
    struct CASE {
        const char* haystack;
        const char* needle;
        int expected;
    };
    const CASE cases[] = {
        {"Scotland", "scot", 1}, {"Scotland", "LAND", 1}, {"Scotland", "", 1},
        {"Scot", "Scotland", 0}, {"", "", 1}, {"Scotland", "lta", 0},
    };
    for (const CASE& c : cases) EXPECT_EQ(text_contains(c.haystack, c.needle), c.expected) << c.haystack << "/" << c.needle;
    EXPECT_EQ(text_contains(nullptr, "a"), 0);
    EXPECT_EQ(reports.error_count(), 1u);

    // The seven name forms of "First45 Second45".
    const struct {
        const char* text;
        int expected;
    } names[] = {
        {"st45 sec", 1},       // form 1
        {"F.Second45", 1},     // form 2 only
        {"d45, F", 1},         // forms 3 and 4 only
        {"FS", 1},             // form 6 only
        {"cond45", 1},         // a whole name
        {"Second45 First", 0}, // no form
        {"cond46", 0},
    };
    // Matching ignores case but needs an unbroken run of characters. The run may cross from one
    // name into the next, as "st45 sec" does. With the second name in front a comma is needed, so
    // "Second45 First" fails where "d45, F" passes.
    for (const auto& n : names) EXPECT_EQ(person_name_matches_text(&staff(45), n.text), n.expected) << n.text;
}

TEST_F(SearchRuns, TheFindEngine)
{
    SEARCH_ENGINE engine;
    engine.search_people("Second45", 0);
    ASSERT_EQ(engine.count(), 1);
    EXPECT_EQ(std::int32_t{static_cast<const STAFF*>(engine.result(0))->id}, 45);
    // The second argument narrows people to non-players. Each search replaces the results of the
    // one before, so the count falls from 1 to 0.
    engine.search_people("Second45", 1);
    EXPECT_EQ(engine.count(), 0) << "a player is not a non-player";

    staff(first_player + 5).club = no_link;
    engine.search_people("No Club", 0);
    ASSERT_EQ(engine.count(), 1);
    EXPECT_EQ(std::int32_t{static_cast<const STAFF*>(engine.result(0))->id}, first_player + 5);
    engine.search_people("no club", 0);
    EXPECT_EQ(engine.count(), 0) << "keywords are exact";

    // Clubs are found by the name of their nation or continent as well: eight in Scotland, and
    // together with England's eight sixteen in Europe.
    engine.search_clubs("Scotland", 0);
    EXPECT_EQ(engine.count(), 8);
    engine.search_clubs("", 1);
    EXPECT_EQ(engine.count(), 3) << "the senior national sides, not the second ones";
    engine.search_clubs("Europe", 0);
    EXPECT_EQ(engine.count(), 16) << "by continent";
}

}  // namespace
