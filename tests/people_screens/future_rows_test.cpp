// The transfer panel's Future rows over a table of persons and contracts: no contract, a retired player, a
// player with nothing to say, the texts that keep a trailing space, the rows only language 0 shows, the
// clickable team-mate and club rows, the Bosman date, and the rows drawn on the profile's Transfer tab.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "code/database/game_state.h"
#include "code/people/player_regen.h"
#include "code/people/screens/future_rows.h"
#include "code/services/contracts.h"
#include "code/services/manager_pressure.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "tests/people/people_world.h"

namespace {

using test_support::person;
using test_support::player;

// Contracts keyed by person id. The pointer handed out leads into the map itself, so a change a
// test makes through contract() is seen at the next lookup, and a person without an entry gets
// null.
struct CONTRACTS : CONTRACT_MANAGER_SERVICES {
    std::map<std::int32_t, STAFF_CONTRACT> main;
    const STAFF_CONTRACT* get_contract(const STAFF& p) const override
    {
        auto found = main.find(std::int32_t{p.id});
        return found == main.end() ? nullptr : &found->second;
    }
    const STAFF_CONTRACT* get_contract_with_club(const STAFF& p, const CLUB& c) const override
    {
        const STAFF_CONTRACT* k = get_contract(p);
        // A contract held with another club counts as no contract at all.
        return k && k->club == c.id ? k : nullptr;
    }
};

// Holds for person 0, the one whose rows these tests read.
struct RETIRED_ABROAD : NATIONAL_DUTY_SERVICES {
    bool has_retired_from_internationals(const STAFF& p) const override { return p.id == 0; }
};

// Answers yes for everybody, so a test installs it just for the stretch where a move must count as
// arranged.
struct ARRANGED : TRANSFER_SERVICES {
    bool is_transfer_arranged(const STAFF&) const override { return true; }
};

class FUTURE_ROWS : public ::testing::Test {
protected:
    // Leaves person 0 as a plain case: at club 0 for 400 days, middling in character, with no
    // preferences and a contract that is far from its end. Each test then changes just what its
    // row depends on.
    void SetUp() override
    {
        test_support::make_people_world();
        DATABASE_TABLES& t = database_tables();
        test_support::allocate_with_ids(t.nations, 2);
        std::strcpy(t.nations.records[0].name, "Scotland");
        std::strcpy(t.nations.records[1].name, "Norway");
        test_support::allocate_with_ids(t.preferences, 1);
        // The empty entries must be -1, because 0 is a real id here: a zeroed list would name club
        // 0 or person 0 as a favourite or a dislike.
        for (int i = 0; i < 3; ++i) t.preferences.records[0].favourite_clubs[i] = -1;
        for (int i = 0; i < 3; ++i) t.preferences.records[0].disliked_clubs[i] = -1;
        for (int i = 0; i < 3; ++i) t.preferences.records[0].favourite_staff[i] = -1;
        for (int i = 0; i < 3; ++i) t.preferences.records[0].disliked_staff[i] = -1;
        std::strcpy(t.clubs.records[0].short_name, "Falkirk");
        t.clubs.records[0].manager = -1;
        t.clubs.records[0].assistant_manager = -1;
        t.clubs.records[0].nation = 0;
        t.clubs.records[0].division = -1;
        for (int p = 0; p < test_support::people_world_count; ++p) {
            person(p).club = 0;
            person(p).club_job = 11;
            person(p).nation = 0;
            person(p).non_player = -1;
            // With preferences at -1 the record prepared above is not attached to anybody; a test
            // that wants it sets the index to 0.
            person(p).preferences = -1;
            person(p).first_name = person(p).second_name = person(p).common_name = -1;
            person(p).club_joined = game_state().today.subtract_days(400);
            person(p).personal_89[0] = 10;  // loyalty
            person(p).personal_89[1] = 10;  // pressure
            person(p).personal_87 = 10;     // ambition
            person(p).personal_89[4] = 10;  // temperament
        }
        game_state().staff_runtime.resize(test_support::people_world_count);
        STAFF_CONTRACT k;
        k.person = 0;
        k.club = 0;
        k.set_type(contract_fixed_term);
        k.start_date = game_state().today.subtract_days(400);
        // 700 days is far outside the window for extending a contract, which at pressure 10 is 10
        // + 30 = 40 days, so that row stays away until a test moves the date.
        k.end_date = game_state().today.add_days(700);
        k.set_squad_status(2);
        contracts.main[0] = k;
    }
    // The tables and the game state are global, so they are put back for whichever test runs next.
    void TearDown() override
    {
        database_tables().reset();
        reset_game_state();
    }
    // Indexing the map creates a default contract if person 0 has none, so a test of the missing
    // contract must not call this after clearing the map.
    STAFF_CONTRACT& contract() { return contracts.main[0]; }
    static std::vector<std::string> texts(const std::vector<FUTURE_ROW>& rows)
    {
        std::vector<std::string> out;
        for (const FUTURE_ROW& r : rows) out.push_back(r.text);
        return out;
    }
    static std::vector<std::string> rows_of(int language = 0) { return texts(get_future_rows(person(0), nullptr, 0, language)); }
    CONTRACTS contracts;
    // Declared after contracts, so it is built after the object it points to and destroyed before
    // it.
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> installed{&contracts};
};

using ROWS = std::vector<std::string>;

TEST_F(FUTURE_ROWS, the_persons_and_contracts_table)
{
    // One person and contract per row. An empty expected list stands for the past-his-peak text,
    // which the loop fills in.
    struct CASE {
        const char* what;
        std::uint32_t grievances;
        int age;
        int mood;
        int language;
        ROWS expected;
    };
    // The grievances are single bits, and the other columns pick the text for a bit. Bit 17 gives
    // homesick at 25 but a career end at home at 33; bit 20 gives "Jaded" in language 0 and
    // "Unknown" in language 3. In the second row a mood of -50 lies below minus the loyalty of 10.
    const CASE cases[] = {
        {"nothing to say, content", 0, 25, 0, 0, {"  Happy to stay at the club"}},
        {"nothing to say, mood below minus loyalty", 0, 25, -50, 0, {"  Unknown"}},
        {"homesick under 33 keeps its trailing space", 1u << 17, 25, 0, 0, {"  Is homesick "}},
        {"homesick at 33 wants to end his career at home", 1u << 17, 33, 0, 0, {"  Wants to end career in Scotland"}},
        {"wants to be listed keeps its trailing space", 1u << 16, 25, 0, 0, {"  Wants to be transfer listed "}},
        {"jaded in language 0", 1u << 20, 25, 0, 0, {"  Jaded"}},
        {"no jaded row in another language", 1u << 20, 25, 0, 3, {"  Unknown"}},
        {"past his peak", 1u << 20, 31, 0, 3, {}},
    };
    // The cases share one fixture. Grievances, mood and age are written afresh each time, but the
    // lowered pressure below is not restored, so the past-his-peak case has to stay last.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        contract().grievances = static_cast<std::int32_t>(c.grievances);
        contract().contentment = static_cast<std::int8_t>(c.mood);
        person(0).age = static_cast<std::int16_t>(c.age);
        if (std::string(c.what) == "past his peak") person(0).personal_89[1] = 5;
        ROWS expected = c.expected;
        if (expected.empty()) expected = {"  Believes that he is past his peak"};
        EXPECT_EQ(rows_of(c.language), expected);
    }
}

TEST_F(FUTURE_ROWS, no_contract_gives_a_dash_and_a_retired_player_says_only_that)
{
    // An empty map makes the lookup return null, which is what gives the dash. The default
    // contract put in afterwards lets the rows go past that case.
    contracts.main.clear();
    EXPECT_EQ(rows_of(), (ROWS{"  -"}));
    contracts.main[0] = STAFF_CONTRACT();
    game_state().staff_runtime[0].flags = 2 << 4;  // retired
    RETIRED_ABROAD national;
    SCOPED_SERVICE<NATIONAL_DUTY_SERVICES> with{&national};
    EXPECT_EQ(rows_of(), (ROWS{"  Retired from international football", "  Retired from professional football"}));
    // The state sits from bit 4 upwards: 2 there gave the retired text, 1 gives the milder belief.
    // The international row comes first in both, since the service is still installed.
    game_state().staff_runtime[0].flags = 1 << 4;  // retiring, under 30
    EXPECT_EQ(rows_of(), (ROWS{"  Retired from international football", "  Believes he has no future in professional football"}));
}

TEST_F(FUTURE_ROWS, disliked_team_mates_and_the_favourite_club_open_what_they_name)
{
    DATABASE_TABLES& t = database_tables();
    // Attaches the preferences record that SetUp left loose, so its lists now belong to person 0.
    person(0).preferences = 0;
    t.preferences.records[0].disliked_staff[0] = 1;
    contract().grievances = 1 << 11;
    std::vector<FUTURE_ROW> rows = get_future_rows(person(0), nullptr, 0, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].action, 2011);
    // The parameter is the id of the disliked team-mate, person 1, taken from the list entry set
    // above.
    EXPECT_EQ(rows[0].parameter, 1);
    // The world's persons have no name ids, so the exact wording is not pinned, just that there is
    // some.
    EXPECT_FALSE(rows[0].text.empty());
    // An empty list: "Unsettled".
    t.preferences.records[0].disliked_staff[0] = -1;
    EXPECT_EQ(rows_of(), (ROWS{"  Unsettled"}));
    // Loyal and at his favourite club with nothing on his mind.
    contract().grievances = 0;
    person(0).personal_89[0] = 16;
    t.preferences.records[0].favourite_clubs[0] = 0;
    rows = get_future_rows(person(0), nullptr, 0, 0);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].text, "  Proud to be at Falkirk");
    // A club row carries a different action from a person row, and its parameter is the club's id,
    // here 0 for Falkirk.
    EXPECT_EQ(rows[0].action, 2005);
    EXPECT_EQ(rows[0].parameter, 0);
}

TEST_F(FUTURE_ROWS, closing_rows_of_a_move_on_a_free_and_of_an_arranged_move)
{
    contract().leaving_agreed = 1;
    const ROWS rows = rows_of();
    // An assertion that stops the test, because rows[0] is read next.
    ASSERT_EQ(rows.size(), 1u);
    // Only the text before the date is compared, so the test does not depend on how a date is
    // written.
    EXPECT_EQ(rows[0].rfind("  Leaving the club under the Bosman ruling on ", 0), 0u) << rows[0];
    contract().leaving_agreed = 0;
    ARRANGED arranged;
    SCOPED_SERVICE<TRANSFER_SERVICES> with{&arranged};
    // There is no grievance and the mood is unchanged, yet the arranged move turns the row into
    // "Unknown".
    EXPECT_EQ(rows_of(), (ROWS{"  Unknown"}));
    person(0).personal_89[1] = 9;
    // Pressure 9 makes the window 39 days, and 20 falls inside it. The move still counts as
    // arranged, so the contract row takes the place of "Unknown".
    contract().end_date = game_state().today.add_days(20);  // ends within pressure + 30 days
    EXPECT_EQ(rows_of(), (ROWS{"  Would like to extend his contract"}));
}

}  // namespace
