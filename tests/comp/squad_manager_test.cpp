/*
 * Exercises the giving, reading and storing of squad numbers, the registration of a European squad
 * and the manager's saved bytes. The tests run on a small in-memory database rebuilt before each
 * one. Numbers live in the fixture's contract map, which is installed as the contract service, so
 * a number set by a test is what the manager finds, and what the manager stores is read back from
 * the same map. Numbers given by the manager are negative in these tests, so comparisons either
 * use the sign or negate first. Squad registration instead leaves its result in each person's
 * European squad status.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "code/comp/comp.h"
#include "code/comp/squad_manager.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/names_seam.h"
#include "code/database/records/database_tables.h"
#include "code/services/service_slot.h"
#include "code/services/squad_contracts.h"
#include "tests/support/record_tables.h"
#include "tests/support/recording_reports.h"

namespace {

// Each person's one contract, kept by the test.
class CONTRACTS : public SQUAD_CONTRACT_CALLS {
public:
    // A loan lookup fails for everybody, so the code under test sees only ordinary contracts. The
    // view may be null when the caller just asks whether a contract exists.
    bool view_contract(std::int32_t person, bool loan, SQUAD_CONTRACT_VIEW* view) const override
    {
        const auto at = table.find(person);
        if (loan || at == table.end()) return false;
        if (view) *view = at->second;
        return true;
    }
    // Stores whatever it is given without a range check, so a number refused in a test was refused
    // before reaching this call.
    bool set_contract_number(std::int32_t person, bool loan, std::int8_t number) const override
    {
        auto at = table.find(person);
        if (loan || at == table.end()) return false;
        at->second.number = number;
        return true;
    }
    // Mutable because the interface makes the setter const, although it changes the stored
    // contract.
    mutable std::map<std::int32_t, SQUAD_CONTRACT_VIEW> table;
};

// A competition of the clubs given.
class CLUBS_COMP : public COMP {
public:
    explicit CLUBS_COMP(std::vector<std::int32_t> ids) : ids_(std::move(ids)) {}
    std::int16_t get_all_teams(std::vector<CLUB*>& teams, int) override
    {
        teams.clear();
        for (std::int32_t id : ids_) teams.push_back(database_tables().clubs.get(id));
        return static_cast<std::int16_t>(teams.size());
    }
    int has_team(const CLUB* team) override
    {
        if (!team) return 0;
        const std::int32_t id = team->id;
        return std::find(ids_.begin(), ids_.end(), id) != ids_.end() ? 1 : 0;
    }
    // Membership stands in for a prediction: 1 for an entered club, 0 for another or for null.
    int predict_team_outcome(const CLUB* team) override { return has_team(team); }

private:
    std::vector<std::int32_t> ids_;
};

// The first team comes first, then its B team.
constexpr AFFILIATED_PAIR squad_manager_pairs[] = {{0, 1}};

// One nation (Germany, where B teams exist); club 0 the parent of B team 1, club 2 another club; persons
// 0-29 at club 0, 30-34 at club 1, 35-64 at club 2; the national sides 3 and 4.
class SQUAD_NUMBERS : public ::testing::Test {
protected:
    void SetUp() override
    {
        DATABASE_TABLES& t = database_tables();
        t.reset();
        reset_index_globals();
        using test_support::allocate_with_ids;
        allocate_with_ids(t.nations, 1);
        allocate_with_ids(t.clubs, 5);
        allocate_with_ids(t.staff, 65);
        allocate_with_ids(t.players, 65);
        for (CLUB& club : t.clubs.counted()) {
            club.nation = 0;
            club.division = club.last_division = -1;
            // -1 marks an empty squad place.
            for (int slot = 0; slot < 50; ++slot) club.squad[slot] = -1;
        }
        // Only Germany resolves, to nation 0, which is the nation of all five clubs.
        names_seam().named_record = [](NAMED_RECORD r) { return r == NAMED_RECORD::germany ? 0 : -1; };
        names_seam().affiliated_pairs = [] { return std::span<const AFFILIATED_PAIR>(squad_manager_pairs); };
        // Next free squad place of each club. The players fill places from 0 without gaps: 30 in
        // club 0, 5 in club 1 and 30 in club 2, while clubs 3 and 4 stay empty.
        int filled[5] = {};
        for (std::int32_t p = 0; p < 65; ++p) {
            const std::int32_t club = p < 30 ? 0 : p < 35 ? 1 : 2;
            STAFF& person = t.staff[p];
            person.club = club;
            person.club_job = job_player;
            person.player = p;
            person.national_side = -1;
            // Months count from 0, so these are 1 January birthdays, with years running from 1970
            // to 1984 and repeating every 15 persons.
            person.date_of_birth = DATE::DATE_from_dmy(1, 0, static_cast<std::uint16_t>(1970 + p % 15));
            t.clubs[club].squad[filled[club]++] = p;
            PLAYER& player = t.players[p];
            // Abilities all differ and rise with the id, from 135 to 164 in club 2, so no two
            // players tie on ability.
            player.current_ability = static_cast<std::int16_t>(100 + p);
            player.midfielder_rating = 12;
            contracts.table[p] = SQUAD_CONTRACT_VIEW{club, 0, 2, 3};
        }
    }
    // The tables, the name callbacks and the index globals outlive the fixture, so they are put
    // back for the tests that follow.
    void TearDown() override
    {
        database_tables().reset();
        reset_names_seam();
        reset_index_globals();
    }
    static std::int8_t number_of(std::int32_t person, std::int32_t club)
    {
        return SQUAD_MANAGER::get_squad_number(database_tables().staff.get(person), database_tables().clubs.get(club));
    }
    // Writes straight into the contract map, past the manager's checks, so a test can set up
    // clashes and negative numbers.
    void set_number(std::int32_t person, int number) { contracts.table[person].number = static_cast<std::int8_t>(number); }

    test_support::RECORDING_REPORTS reports;
    CONTRACTS contracts;
    // Declared after the contracts it points to, so it is destroyed before them.
    SCOPED_SERVICE<SQUAD_CONTRACT_CALLS> installed{&contracts};
};

TEST_F(SQUAD_NUMBERS, a_new_player_gets_the_first_free_number_of_his_position)
{
    struct CASE {
        const char* what;
        int goalkeeper, defender, midfielder, striker, right, left;
        std::vector<int> taken;
        int expected;  // negative: a computer club's number
    };
    // The goalkeeper's own number is 1; once that is taken he goes on to 12, not to 2. The
    // midfielder likewise skips the free 9 to 11. In the last case 2 to 10 are free, and 10 is
    // expected rather than 2.
    const CASE cases[] = {
        {"goalkeeper", 18, 1, 1, 1, 1, 1, {}, -1},
        {"goalkeeper with 1 taken", 18, 1, 1, 1, 1, 1, {1}, -12},
        {"right back", 1, 16, 1, 1, 16, 1, {}, -2},
        {"left back", 1, 16, 1, 1, 5, 17, {}, -3},
        {"centre back", 1, 16, 1, 1, 5, 5, {4}, -5},
        {"midfielder finds 6-8 taken", 1, 1, 15, 1, 1, 1, {6, 7, 8}, -12},
        {"striker", 1, 1, 1, 19, 1, 1, {8, 9}, -10},
        {"nobody's position", 1, 1, 1, 1, 1, 1, {12, 13}, -14},
        {"12 to 50 taken", 18, 1, 1, 1, 1, 1, {1, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                                 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
                                                 49, 50}, -10},
    };
    DATABASE_TABLES& t = database_tables();
    // Player 35 is the new player in each case. All numbers of the club go back to 0 first, since
    // a player who already has one would keep it.
    for (const CASE& c : cases) {
        for (std::int32_t p = 35; p < 65; ++p) set_number(p, 0);
        // The numbers taken are held by the club's other players (up to 30 of them) and, beyond those, by
        // the new player's team mates of a second list: the club's squad holds 30 of the 50 places.
        for (std::int32_t p = 65 - 30; p < 65; ++p) t.clubs[2].squad[p - 35] = p;
        std::vector<int> taken = c.taken;
        // More numbers than players: give the extra ones to players moved into the empty squad places.
        ASSERT_LE(taken.size(), 49u);
        // The first 29 numbers go to players 36 to 64. From k = 29 on, persons 0, 1 and so on are
        // borrowed from club 0 into places 30 onwards. The last case has 41 numbers, so it borrows
        // persons 0 to 11 into places 30 to 41.
        for (std::size_t k = 0; k < taken.size(); ++k) {
            const std::int32_t p = k < 29 ? 36 + static_cast<std::int32_t>(k) : static_cast<std::int32_t>(k - 29);
            if (k >= 29) t.clubs[2].squad[30 + (k - 29)] = p, contracts.table[p].club = 2;
            set_number(p, -taken[k]);
        }
        PLAYER& player = t.players[35];
        player.goalkeeper_rating = static_cast<std::int8_t>(c.goalkeeper);
        player.defender_rating = static_cast<std::int8_t>(c.defender);
        player.midfielder_rating = static_cast<std::int8_t>(c.midfielder);
        player.striker_rating = static_cast<std::int8_t>(c.striker);
        player.right_side_rating = static_cast<std::int8_t>(c.right);
        player.left_side_rating = static_cast<std::int8_t>(c.left);
        EXPECT_EQ(SQUAD_MANAGER::assign_squad_number(t.clubs.get(2), t.staff.get(35)), c.expected) << c.what;
        EXPECT_EQ(number_of(35, 2), c.expected) << c.what;
        // Undoes the borrowing. Twenty persons cover the largest case allowed, as 49 numbers less
        // 29 leave 20, and these also fill the 50 squad places.
        for (std::int32_t p = 0; p < 20; ++p) {
            contracts.table[p].club = 0;
            t.clubs[2].squad[30 + p] = -1;
            set_number(p, 0);
        }
    }
    // A player who has a number keeps it.
    set_number(35, 33);
    EXPECT_EQ(SQUAD_MANAGER::assign_squad_number(t.clubs.get(2), t.staff.get(35)), 33);
}

TEST_F(SQUAD_NUMBERS, numbers_are_read_through_the_club_or_its_b_team_and_stored_within_bounds)
{
    set_number(3, -9);
    EXPECT_EQ(number_of(3, 0), -9);
    EXPECT_EQ(number_of(3, 1), -9);  // the parent's player read at the B team
    EXPECT_EQ(number_of(3, 2), 0);
    // Storing through the B team reaches the same contract, so the parent reads 14. The 51 that
    // follows is over the limit: it is reported once and the 14 stays.
    SQUAD_MANAGER::set_squad_number(database_tables().staff.get(3), database_tables().clubs.get(1), 14);
    EXPECT_EQ(number_of(3, 0), 14);
    SQUAD_MANAGER::set_squad_number(database_tables().staff.get(3), database_tables().clubs.get(0), 51);
    EXPECT_EQ(number_of(3, 0), 14);
    EXPECT_EQ(reports.error_count(), 1u);
    // A person beyond the staff table carries his database number.
    database_tables().players[4].squad_number = 23;
    // With the count cut to 4, ids 0 to 3 are in the table and person 4 is the first one beyond
    // it.
    database_tables().staff.count = 4;
    EXPECT_EQ(number_of(4, 0), 23);
    database_tables().staff.count = 65;
    EXPECT_EQ(number_of(3, -1), 0);
}

TEST_F(SQUAD_NUMBERS, renumbering_without_force_gives_the_first_eleven_their_place_numbers)
{
    // Club 2's 30 players wear 21-50: without force the first eleven lose theirs; with force all keep them.
    for (std::int32_t p = 35; p < 65; ++p) set_number(p, -(p - 14));
    SQUAD_MANAGER manager;
    // Passing 1 forces the existing numbers to be kept. They run from 21 for player 35 to 50 for
    // player 64, with no clash to settle.
    manager.assign_club_squad_numbers(database_tables().clubs.get(2), 1);
    for (std::int32_t p = 35; p < 65; ++p) EXPECT_EQ(number_of(p, 2), -(p - 14)) << p;

    manager.assign_club_squad_numbers(database_tables().clubs.get(2), 0);
    std::set<int> numbers;
    int low = 0;
    for (std::int32_t p = 35; p < 65; ++p) {
        const int n = -number_of(p, 2);
        EXPECT_GT(n, 0) << p;
        numbers.insert(n);
        low += n <= 11;
    }
    EXPECT_EQ(numbers.size(), 30u);
    // Thirty different positive numbers with eleven of them at most 11 means that each of 1 to 11
    // was given exactly once.
    EXPECT_EQ(low, 11);
}

TEST_F(SQUAD_NUMBERS, two_players_with_one_number_leave_it_to_the_earlier)
{
    // Players 35 to 64 wear 1 to 30, so player 41 has 7. Giving 7 to player 64 as well makes the
    // only clash, and leaves 30 free.
    for (std::int32_t p = 35; p < 65; ++p) set_number(p, -(p - 34));
    set_number(64, -7);
    SQUAD_MANAGER manager;
    manager.assign_club_squad_numbers(database_tables().clubs.get(2), 1);
    std::set<int> numbers;
    for (std::int32_t p = 35; p < 65; ++p) numbers.insert(number_of(p, 2));
    EXPECT_EQ(numbers.size(), 30u);
    EXPECT_TRUE(numbers.count(-7));
    // Youngsters beyond the first 21 places lose their numbers.
    for (std::int32_t p = 35; p < 65; ++p) contracts.table[p].status = 6;
    manager.assign_club_squad_numbers(database_tables().clubs.get(2), 1);
    int numbered = 0;
    for (std::int32_t p = 35; p < 65; ++p) numbered += number_of(p, 2) != 0;
    EXPECT_EQ(numbered, 21);
}

TEST_F(SQUAD_NUMBERS, a_b_team_shares_its_parents_numbers)
{
    for (std::int32_t p = 30; p < 35; ++p) set_number(p, -(p + 10));
    // Both clubs are entered, so the B team comes up in its own right as well as through its
    // parent.
    CLUBS_COMP comp({0, 1});
    SQUAD_MANAGER manager;
    manager.assign_comp_squad_numbers(comp, 1, 0);
    // The B team's players are numbered with the parent's squad, never by themselves: all 35 numbers differ.
    std::set<int> numbers;
    for (std::int32_t p = 0; p < 35; ++p) numbers.insert(number_of(p, 0));
    EXPECT_EQ(numbers.size(), 35u);
    EXPECT_EQ(numbers.count(0), 0u);
    for (std::int32_t p = 30; p < 35; ++p) EXPECT_EQ(number_of(p, 1), number_of(p, 0));
}

// Three of the club's 30 players are ruled out below, which leaves 27. That is more than either
// limit, so the limit and not a shortage decides the count.
TEST_F(SQUAD_NUMBERS, registration_takes_twenty_or_twenty_five_players)
{
    DATABASE_TABLES& t = database_tables();
    CLUB* club = t.clubs.get(2);
    contracts.table[35].type = 5;               // on trial
    t.staff[36].european_squad_status = 0x08;  // barred
    t.staff[37].european_squad_status = 0x10;  // blocked
    const auto count = [&](int value) {
        int n = 0;
        for (std::int32_t p = 35; p < 65; ++p) n += t.staff[p].european_squad_status == value;
        return n;
    };
    EXPECT_EQ(register_european_squad(club, 1, 0), 20);
    EXPECT_EQ(count(2), 20);
    EXPECT_EQ(t.staff[35].european_squad_status, 0);
    EXPECT_EQ(t.staff[36].european_squad_status, 0x08);
    EXPECT_EQ(t.staff[37].european_squad_status, 0x10);

    // Clears only the registered players, so the marks on persons 36 and 37 stay in force for the
    // next call.
    for (std::int32_t p = 35; p < 65; ++p)
        if (t.staff[p].european_squad_status == 2) t.staff[p].european_squad_status = 0;
    // With a last argument of 1 the players are marked 1, as proposals, instead of 2, and the
    // limit is 25 instead of 20.
    EXPECT_EQ(register_european_squad(club, 1, 1), 25);
    EXPECT_EQ(count(1), 25);

    // Phase 2 clears the proposals and fills up to 25; phase 3 swaps at most two.
    EXPECT_EQ(register_european_squad(club, 2, 0), 25);
    EXPECT_EQ(count(2), 25);
    EXPECT_EQ(count(1), 0);
    std::vector<int> before;
    for (std::int32_t p = 35; p < 65; ++p) before.push_back(t.staff[p].european_squad_status);
    // Three players still have status 0: the two eligible ones left over and the one on trial.
    // Making them far stronger than the registered players gives phase 3 a reason to swap.
    for (std::int32_t p = 35; p < 65; ++p)
        if (t.staff[p].european_squad_status == 0) t.players[p].current_ability = 5000;
    EXPECT_EQ(register_european_squad(club, 3, 0), 25);
    int changed = 0;
    for (std::int32_t p = 35; p < 65; ++p) changed += t.staff[p].european_squad_status != before[static_cast<std::size_t>(p - 35)];
    // A swap changes two statuses, one player out and one in, so two swaps change at most four.
    EXPECT_LE(changed, 4);
    EXPECT_EQ(count(2), 25);
}

TEST_F(SQUAD_NUMBERS, the_manager_file_is_the_registration_year)
{
    SQUAD_MANAGER manager;
    manager.registration_year = 2002;
    // The year is stored in four bytes, lowest first: 2002 is 0x07D2, hence D2 07 00 00.
    EXPECT_EQ(manager.to_bytes(), (std::vector<std::uint8_t>{0xD2, 0x07, 0, 0}));
    SQUAD_MANAGER read;
    ASSERT_EQ(read.from_bytes(manager.to_bytes()), 1);
    EXPECT_EQ(read.registration_year, 2002);
    // One byte too few, one too many, and a right length holding 0x3039, or 12345, which is
    // refused as a year. Each failure must report once and leave the year read earlier untouched.
    for (const std::vector<std::uint8_t>& bad :
         {std::vector<std::uint8_t>{0xD2, 0x07, 0}, std::vector<std::uint8_t>{0xD2, 0x07, 0, 0, 0},
          std::vector<std::uint8_t>{0x39, 0x30, 0, 0}}) {
        reports.clear();
        EXPECT_EQ(read.from_bytes(bad), 0);
        EXPECT_EQ(read.registration_year, 2002);
        EXPECT_EQ(reports.error_count(), 1u);
    }
}

}  // namespace
