#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "base/comp_text.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/database/jobs.h"
#include "code/services/transfers.h"
#include "code/people/injury.h"
#include "code/people/player_regen.h"
#include "code/people/player_stats.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/human_managers.h"
#include "code/services/matches.h"
#include "code/services/service_slot.h"
#include "tests/support/record_tables.h"
#include "tests/support/recording_reports.h"

using namespace test_support;

namespace {

constexpr std::int32_t staff_count = 24;  // the last 16 are the human managers' records
constexpr std::int32_t coaching_count = 12;

// 15 October 2001 (day 287). Person p holds PLAYER record p (persons 0..7), aged 25, without club; club 0
// plays in no league. The last ten coaching records are free.
void make_world()
{
    static const TEMP_FOLDER temp;
    ::setenv("ZEV_TEMP", temp.path().string().c_str(), 1);
    std::filesystem::remove(temp.file("injury_history.tmp"));
    reset_game_state();
    game_state().today = DATE::DATE_from_dmy(15, 9, 2001);
    DATABASE_TABLES& t = database_tables();
    t.reset();
    allocate_with_ids(t.staff, staff_count);
    allocate_with_ids(t.players, staff_count);
    allocate_with_ids(t.non_players, coaching_count);
    allocate_with_ids(t.clubs, 2);
    allocate_with_ids(t.nations, 2);
    for (NATION& n : t.nations.counted()) n.continent = -1;
    for (CLUB& c : t.clubs.counted()) {
        c.nation = -1;
        c.division = -1;
        c.manager = c.assistant_manager = c.chairman = -1;
        for (std::size_t at = 0; at < sizeof(c.squad) / sizeof(c.squad[0]); ++at) c.squad[at] = -1;
        for (std::size_t at = 0; at < sizeof(c.coaches) / sizeof(c.coaches[0]); ++at) c.coaches[at] = -1;
    }
    for (std::int32_t p = 0; p < staff_count; ++p) {
        STAFF& s = t.staff[p];
        s.player = p < 8 ? p : -1;
        s.non_player = -1;
        s.club = s.national_side = s.nation = s.second_nation = -1;
        s.first_name = s.second_name = s.common_name = -1;
        s.kind = p < 8 ? 2 : 0;
        s.age = 25;
        s.club_job = p < 8 ? 11 : 0;
        s.club_joined = DATE::DATE_from_dmy(1, 6, 2000);
        PLAYER& pl = t.players[p];
        pl.current_ability = pl.potential_ability = 100;
        pl.current_reputation = 3000;
        pl.goalkeeper_rating = pl.striker_rating = pl.attacking_midfielder_rating = 1;
        pl.stamina = 10;
    }
    game_state().staff_runtime.assign(staff_count, STAFF_RUNTIME_RECORD{});
    get_injury().new_game();
    get_player_stats().new_game();
    get_player_regen().reset();
}

STAFF& person(std::int32_t id) { return database_tables().staff[id]; }

RETIREMENT_ENTRY entry(std::int32_t person, DATE announcement, DATE retirement, std::uint8_t kind = retire_decided)
{
    RETIREMENT_ENTRY e{};
    e.person = person;
    e.club = -1;
    e.announcement = announcement;
    e.retirement = retirement;
    e.kind = kind;
    return e;
}

const DATE& today() { return game_state().today; }

// Clubs 0..3 are empty clubs of no nation, the rest the national sides of the nations (two nations: 4..7).
void make_clubs_and_national_sides(std::int32_t clubs = 8)
{
    DATABASE_TABLES& t = database_tables();
    allocate_with_ids(t.clubs, clubs);
    for (CLUB& c : t.clubs.counted()) {
        c.nation = c.division = -1;
        c.manager = c.assistant_manager = c.chairman = -1;
        for (std::size_t at = 0; at < sizeof(c.squad) / sizeof(c.squad[0]); ++at) c.squad[at] = -1;
        for (std::size_t at = 0; at < sizeof(c.coaches) / sizeof(c.coaches[0]); ++at) c.coaches[at] = -1;
    }
}

class PLAYER_REGEN_TEST : public ::testing::Test {
protected:
    void SetUp() override { make_world(); }
    PLAYER_REGEN& regen = get_player_regen();
};

// ---- retire.dat ------------------------------------------------------------------------------------------------

TEST_F(PLAYER_REGEN_TEST, RetireDatBytesRoundTripAndCapacity)
{
    // The empty member is four zero counts.
    EXPECT_EQ(regen.write_retire_dat(), std::vector<std::uint8_t>(16, 0));

    regen.add_retirement(entry(3, today().add_days(5), today().add_days(90)));
    regen.add_regen(4, today());  // frees his playing record 4
    std::vector<std::uint8_t> bytes = regen.write_retire_dat();
    ASSERT_EQ(bytes.size(), 4u + 26 + 4 + 12 + 4 + 4 + 16);
    // The retirement entry: person 3, club -1, announcement day 292 of 2001, kind 1, not announced.
    const std::uint8_t head[] = {1, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 292 & 0xFF, 292 >> 8, 2001 & 0xFF, 2001 >> 8};
    EXPECT_EQ(0, std::memcmp(bytes.data(), head, sizeof head));
    EXPECT_EQ(bytes[4 + 24], 1);
    EXPECT_EQ(bytes[4 + 25], 0);
    // The free playing record: record 4, nation -1 (he had none, and there are two nations: a random one),
    // holder 4.
    const std::size_t free_player = 4 + 26 + 4 + 12 + 4 + 4;
    EXPECT_EQ(bytes[free_player], 4);
    EXPECT_EQ(bytes[free_player + 12], 4);

    PLAYER_REGEN copy;
    ASSERT_TRUE(copy.read_retire_dat(bytes));
    EXPECT_EQ(copy.write_retire_dat(), bytes);
    EXPECT_EQ(copy.retirements().capacity(), 1 + 250);
    EXPECT_EQ(copy.free_players().capacity(), 1 + 250);
}

TEST_F(PLAYER_REGEN_TEST, ListsGrowBeforeTheLastSpareSlotIsTaken)
{
    for (int i = 0; i < 248; ++i) regen.add_free_non_player_record(i % coaching_count, -1, -1);
    EXPECT_EQ(regen.free_non_players().capacity(), 250);
    regen.add_free_non_player_record(0, -1, -1);  // the 249th: one slot stays spare
    EXPECT_EQ(regen.free_non_players().capacity(), 250);
    regen.add_free_non_player_record(0, -1, -1);  // the 250th grows the list first
    EXPECT_EQ(regen.free_non_players().capacity(), 500);
    EXPECT_EQ(regen.free_non_players().count(), 250);
}

TEST_F(PLAYER_REGEN_TEST, DamagedRetireDatIsRefusedAndChangesNothing)
{
    regen.add_retirement(entry(3, today().add_days(5), today().add_days(90)));
    const std::vector<std::uint8_t> good = regen.write_retire_dat();
    const std::vector<std::uint8_t> kept = good;
    struct CASE {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<CASE> cases;
    cases.push_back({"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)});
    cases.push_back({"a byte too many", good});
    cases.back().bytes.push_back(0);
    cases.push_back({"count beyond the bytes", good});
    cases.back().bytes[0] = 9;
    cases.push_back({"negative count", good});
    cases.back().bytes[3] = 0x80;
    cases.push_back({"person outside the table", good});
    cases.back().bytes[4] = staff_count;
    cases.push_back({"unknown kind", good});
    cases.back().bytes[4 + 24] = 3;
    {
        PLAYER_REGEN twice;
        twice.add_retirement(entry(3, today(), today()));
        twice.add_retirement(entry(3, today(), today()));
        cases.push_back({"two entries for one person", twice.write_retire_dat()});
    }
    for (const CASE& c : cases) {
        RECORDING_REPORTS reports;
        PLAYER_REGEN target;
        ASSERT_TRUE(target.read_retire_dat(kept));
        EXPECT_FALSE(target.read_retire_dat(c.bytes)) << c.name;
        EXPECT_EQ(reports.error_count(), 1u) << c.name;
        EXPECT_EQ(target.write_retire_dat(), kept) << c.name;
    }
}

// ---- order and queries -----------------------------------------------------------------------------------------

TEST_F(PLAYER_REGEN_TEST, OrderAndLookups)
{
    // Announced yesterday, retiring in 60 days: ordered by the retirement date, after an announcement in 10 days.
    const RETIREMENT_ENTRY past = entry(1, today().subtract_days(1), today().add_days(60));
    const RETIREMENT_ENTRY soon = entry(2, today().add_days(10), today().add_days(100));
    EXPECT_GT(compare_retirement_entries(&past, &soon), 0);
    EXPECT_LT(compare_retirement_entries(nullptr, &soon), 0);
    EXPECT_GT(compare_retirement_entries(&soon, nullptr), 0);

    RETIREMENT_ENTRY announced = entry(1, today(), today().add_days(9));
    announced.announced = 1;
    regen.add_retirement(announced);
    regen.add_retirement(entry(2, today(), today().add_days(9), retire_injury));
    EXPECT_EQ(regen.find_retirement(1, true), nullptr);   // kind 1 is no injury retirement
    EXPECT_NE(regen.find_retirement(1, false), nullptr);
    EXPECT_EQ(regen.find_retirement(2, false), nullptr);  // kind 8, not yet announced
    EXPECT_NE(regen.find_retirement(2, true), nullptr);
    EXPECT_TRUE(regen.is_retiring(&person(2)));
    EXPECT_FALSE(regen.is_retiring(nullptr));

    // Removal finds the entry by person, whatever the order of today.
    game_state().today = today().add_days(30);
    regen.remove_retirement(2);
    EXPECT_FALSE(regen.is_retiring(&person(2)));
    EXPECT_TRUE(regen.is_retiring(&person(1)));
}

// The list's order is the comparison's: entries whose announcement has passed go by their retirement date, the
// others by their announcement, ties by person; a person listed twice for one day keeps the comparison's own
// sort's order of the twins.
TEST_F(PLAYER_REGEN_TEST, RetirementsSortAsTheComparisonOrdersThem)
{
    seed_random_numbers(5);
    for (int round = 0; round < 40; ++round) {
        while (regen.retirements().count() > 0) regen.remove_retirement(regen.retirements()[0].person);
        std::vector<RETIREMENT_ENTRY> expected;
        const int n = 1 + random_number(60);
        for (int k = 0; k < n; ++k) {
            // Dates a year either side of today (across new year); in every fourth round four persons on three
            // days, so that twins (one person, one date) come up.
            const bool twins = round % 4 == 3;
            const DATE announcement = twins ? today().add_days(random_number(3))
                                            : today().add_days(random_number(730)).subtract_days(365);
            const DATE retirement = twins ? announcement : announcement.add_days(random_number(400));
            const RETIREMENT_ENTRY e = entry(random_number(twins ? 4 : round % 2 == 0 ? 1000 : 12), announcement, retirement,
                                             static_cast<std::uint8_t>(1 + random_number(30)));
            regen.add_retirement(e);
            expected.push_back(regen.retirements()[k]);
        }
        std::sort(expected.begin(), expected.end(),
                  [](const RETIREMENT_ENTRY& a, const RETIREMENT_ENTRY& b) { return compare_retirement_entries(&a, &b) < 0; });
        regen.sort_retirements();
        ASSERT_EQ(regen.retirements().count(), n);
        for (int k = 0; k < n; ++k)
            ASSERT_EQ(std::memcmp(&regen.retirements()[k], &expected[static_cast<std::size_t>(k)], sizeof(RETIREMENT_ENTRY)), 0)
                << "round " << round << " place " << k;
    }
}

// A list in order with entries added after it (the daily case), and with today moved on: the order is still
// the comparison's, whether an entry goes in before, among or after the ordered ones.
TEST_F(PLAYER_REGEN_TEST, RetirementsAddedToAnOrderedListSortIn)
{
    seed_random_numbers(11);
    for (int added = 0; added <= 6; ++added) {
        while (regen.retirements().count() > 0) regen.remove_retirement(regen.retirements()[0].person);
        std::int32_t person = 0;
        const auto add = [&](int from, int span) {
            const DATE announcement = today().add_days(from + random_number(span));
            regen.add_retirement(entry(person++, announcement, announcement.add_days(random_number(300))));
        };
        for (int k = 0; k < 30; ++k) add(-100, 300);
        regen.sort_retirements();
        for (int k = 0; k < added; ++k) add(k % 3 == 0 ? -200 : k % 3 == 1 ? 0 : 250, 100);
        if (added == 6) game_state().today = today().add_days(50);  // announcements passed: those go by retirement
        const auto listed = regen.retirements().items();
        std::vector<RETIREMENT_ENTRY> expected(listed.begin(), listed.end());
        std::sort(expected.begin(), expected.end(),
                  [](const RETIREMENT_ENTRY& a, const RETIREMENT_ENTRY& b) { return compare_retirement_entries(&a, &b) < 0; });
        regen.sort_retirements();
        ASSERT_EQ(regen.retirements().count(), static_cast<std::int32_t>(expected.size()));
        for (std::size_t k = 0; k < expected.size(); ++k)
            ASSERT_EQ(std::memcmp(&regen.retirements()[static_cast<std::int32_t>(k)], &expected[k], sizeof(RETIREMENT_ENTRY)), 0)
                << added << " added, place " << k;
    }
}

TEST_F(PLAYER_REGEN_TEST, InjuryRetirementReplacesTheEntry)
{
    regen.add_retirement(entry(5, today().add_days(40), today().add_days(200)));
    regen.add_injury_retirement(person(5), 100);
    ASSERT_EQ(regen.retirements().count(), 1);
    const RETIREMENT_ENTRY& e = regen.retirements()[0];
    EXPECT_EQ(e.kind, retire_injury);
    const DATE when = e.retirement;
    EXPECT_GE(when.days_since(today()), 1);
    EXPECT_LE(when.days_since(today()), 50);
}

// ---- decisions -------------------------------------------------------------------------------------------------

TEST_F(PLAYER_REGEN_TEST, DecisionsByAgeAndStanding)
{
    struct CASE {
        const char* name;
        int age;
        int striker;
        int reputation;
        bool retires;
    };
    // Without a club, without a nation: only the rules before the standing test decide.
    const CASE cases[] = {
        {"a striker of 31 at 6000 stands too high (X 5550)", 31, 20, 6000, false},
        {"a midfielder at his limit of 31", 31, 1, 100, false},
        {"above 45 always", 46, 1, 9000, true},
        {"unattached past 34, joined long ago", 35, 1, 9000, true},
    };
    for (const CASE& c : cases) {
        STAFF& s = person(1);
        s.age = static_cast<std::int16_t>(c.age);
        database_tables().players[1].striker_rating = static_cast<std::int8_t>(c.striker);
        database_tables().players[1].current_reputation = static_cast<std::int16_t>(c.reputation);
        RETIREMENT_ENTRY e{};
        EXPECT_EQ(regen.decide_retirement(s, e), c.retires) << c.name;
        if (c.retires) {
            EXPECT_EQ(e.kind, retire_decided) << c.name;
            EXPECT_EQ(+e.person, 1) << c.name;
        }
    }
    // A non-player with neither job is judged by the limit for others: 55 + r10 without club or side.
    STAFF& coach = person(9);
    coach.non_player = 0;
    coach.age = 54;
    RETIREMENT_ENTRY e{};
    EXPECT_FALSE(regen.decide_retirement(coach, e));
    coach.age = 65;
    EXPECT_TRUE(regen.decide_retirement(coach, e));
    EXPECT_EQ(e.kind, retire_staff);
}

// ---- the evening ----------------------------------------------------------------------------------------------

// A contract for every person at his club, not listed and without grievances.
class CONTRACTS : public CONTRACT_MANAGER_SERVICES {
public:
    const STAFF_CONTRACT* get_contract(const STAFF& s) const override { return s.club >= 0 ? &contract : nullptr; }
    const STAFF_CONTRACT* get_contract_with_club(const STAFF& s, const CLUB& c) const override
    {
        return s.club == c.id ? &contract : nullptr;
    }
    STAFF_CONTRACT contract;
};

TEST_F(PLAYER_REGEN_TEST, CarryingOutTable)
{
    const CONTRACTS contracts;
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> installed(&contracts);
    struct CASE {
        const char* name;
        int age;
        std::int32_t club_now;
        std::int32_t club_decided;
        int days_since_joined;
        bool retires;
    };
    const CASE cases[] = {
        {"29 with a club is dropped", 29, 0, 0, 400, false},
        {"29 without a club retires", 29, -1, -1, 400, true},
        {"a 36-year-old who moved 100 days ago stays", 36, 1, 0, 100, false},
        {"a 36-year-old who moved 300 days ago retires", 36, 1, 0, 300, true},
    };
    for (const CASE& c : cases) {
        make_world();
        STAFF& s = person(2);
        s.age = static_cast<std::int16_t>(c.age);
        s.club = c.club_now;
        if (c.club_now >= 0) database_tables().clubs[c.club_now].squad[0] = 2;
        s.club_joined = today().subtract_days(static_cast<std::int16_t>(c.days_since_joined));
        RETIREMENT_ENTRY e = entry(2, today().subtract_days(20), today().subtract_days(1));
        e.club = c.club_decided;
        regen.add_retirement(e);
        regen.process_retirements();
        EXPECT_EQ(regen.retirements().count(), 0) << c.name;
        EXPECT_EQ(regen.regens().count(), c.retires ? 1 : 0) << c.name;
        if (c.retires) {
            EXPECT_EQ(get_retirement_state(2), retirement_waiting) << c.name;
            EXPECT_EQ(+s.player, -1) << c.name;  // his playing record is free and unheld
            ASSERT_EQ(regen.free_players().count(), 1) << c.name;
            EXPECT_EQ(+regen.free_players()[0].record, 2) << c.name;
            EXPECT_EQ(+s.club, -1) << c.name;
            EXPECT_EQ(+database_tables().clubs[1].squad[0], -1) << c.name;
        } else {
            EXPECT_EQ(get_retirement_state(2), retirement_none) << c.name;
            EXPECT_EQ(+s.player, 2) << c.name;
        }
        std::string why;
        EXPECT_TRUE(regen.check(&why)) << c.name << ": " << why;
    }
}

TEST_F(PLAYER_REGEN_TEST, RetiringPlayerKeepsHisStaffJob)
{
    struct CASE {
        int job;
        int after;
    };
    for (const CASE& c : {CASE{12, 5}, CASE{13, 6}, CASE{15, 8}, CASE{11, 16}, CASE{5, 5}}) {
        make_world();
        STAFF& s = person(3);
        s.club = 0;
        s.club_job = static_cast<std::int8_t>(c.job);
        database_tables().clubs[0].squad[4] = 3;
        regen.retire_from_playing_staff(s);
        EXPECT_EQ(s.club_job, c.after) << c.job;
        EXPECT_EQ(+s.club, c.after == 16 ? -1 : 0) << c.job;
        EXPECT_EQ(+database_tables().clubs[0].squad[4], -1) << c.job;
    }
}

// One round hands a record of a nation to its experienced player while it has one, then to the best of any
// nation; someone who took a record in the round takes no second one, nobody of 30 or without a player record
// takes one.
TEST_F(PLAYER_REGEN_TEST, CoachingRecordsGoToTheNationFirstThenToAnyone)
{
    seed_random_numbers(3);
    for (std::int32_t id = 0; id < 8; ++id) person(id).nation = 1;
    person(1).nation = 0;
    person(1).age = 30;
    person(2).nation = 0;
    person(2).age = 45;
    person(6).age = 44;
    person(9).nation = 0;  // no player record
    person(9).age = 50;
    for (const std::int32_t record : {10, 11, 9, 8}) regen.add_free_non_player_record(record, 0, -1);
    regen.hand_out_coaching_records();
    EXPECT_EQ(regen.free_non_players().count(), 2);
    EXPECT_EQ(+person(2).non_player, 10);
    EXPECT_EQ(+person(6).non_player, 11);
    for (const std::int32_t id : {0, 1, 3, 4, 5, 7, 9}) EXPECT_EQ(+person(id).non_player, -1) << id;
}

TEST_F(PLAYER_REGEN_TEST, CoachingRecordsKeepTwoInTheList)
{
    for (std::int32_t id = 0; id < 8; ++id) person(id).age = 36;
    regen.add_free_non_player_record(10, -1, -1);
    regen.add_free_non_player_record(11, -1, -1);
    regen.hand_out_coaching_records();
    EXPECT_EQ(regen.free_non_players().count(), 2);
    regen.add_free_non_player_record(9, -1, -1);
    regen.hand_out_coaching_records();
    EXPECT_EQ(regen.free_non_players().count(), 2);
    int coaches = 0;
    for (std::int32_t id = 0; id < 8; ++id) coaches += person(id).non_player == 10;
    EXPECT_EQ(coaches, 1);
    std::string why;
    EXPECT_TRUE(regen.check(&why)) << why;
}

// A regen whose second nation is the Pays Basque joins only the clubs that field Basque players.
TEST_F(PLAYER_REGEN_TEST, ABasqueRegenJoinsOnlyTheBasqueClubs)
{
    DATABASE_TABLES& t = database_tables();
    make_clubs_and_national_sides();
    for (CLUB& c : t.clubs.counted()) c.reputation = 5000;
    const std::int32_t kept_nation = PAYS_BASQUE, kept_club = ATHLETIC_CLUB_DE_BILBAO;
    PAYS_BASQUE = 1;
    ATHLETIC_CLUB_DE_BILBAO = 2;
    STAFF& basque = person(0);
    basque.second_nation = 1;
    STAFF& other = person(1);
    std::vector<int> basque_clubs(8), other_clubs(8);
    for (int round = 0; round < 60; ++round) {
        const CLUB* club = regen.find_club_for_regen(basque);
        ASSERT_NE(club, nullptr);
        ++basque_clubs[static_cast<std::size_t>(club->id)];
        club = regen.find_club_for_regen(other);
        ASSERT_NE(club, nullptr);
        ++other_clubs[static_cast<std::size_t>(club->id)];
    }
    EXPECT_EQ(basque_clubs[2], 60) << "only Athletic Club de Bilbao of these clubs";
    EXPECT_LT(other_clubs[2], 60) << "anyone else goes anywhere";
    EXPECT_EQ(other_clubs[4] + other_clubs[5] + other_clubs[6] + other_clubs[7], 0) << "never a national side";
    PAYS_BASQUE = kept_nation;
    ATHLETIC_CLUB_DE_BILBAO = kept_club;
}

// A regen joins the first team; at a human manager's club with a reserve side he is moved to the reserves.
// With the clubs of each nation held (the evening's rebirths), a young player's club choice visits the clubs of the
// nations where he is no foreigner in the table's order: the same club and the same draws as the walk over every
// club, for one nation, a second nation, the British Isles' shared rule across three nations, and none at all.
TEST_F(PLAYER_REGEN_TEST, AClubChoiceFromTheHeldNationListsIsTheWalksChoice)
{
    DATABASE_TABLES& t = database_tables();
    // Four nations: clubs 0..3, then the eight national sides.
    allocate_with_ids(t.nations, 4);
    make_clubs_and_national_sides(12);
    const std::int32_t kept[] = {ENGLAND, SCOTLAND, WALES};
    ENGLAND = 0, SCOTLAND = 1, WALES = 2;
    const std::int32_t nation_of_club[] = {3, 2, 0, 1};
    for (std::int32_t id = 0; id < 4; ++id) {
        t.clubs[id].nation = nation_of_club[id];
        t.clubs[id].reputation = static_cast<std::int16_t>(4000 + 300 * id);
    }
    struct CASE {
        std::int32_t nation, second;
    };
    const CASE cases[] = {{3, -1}, {0, -1}, {2, 3}, {1, -1}, {-1, -1}, {3, 1}};
    seed_random_numbers(5);
    for (const CASE& c : cases)
        for (int round = 0; round < 20; ++round) {
            STAFF& young = person(0);
            young.nation = c.nation;
            young.second_nation = c.second;
            const RANDOM_STATE before = get_random_state();
            const CLUB* walked = regen.find_club_for_regen(young);
            const int next_walked = random_number(1 << 30);
            set_random_state(before);
            regen.hold_clubs_of_nations();
            const CLUB* held = regen.find_club_for_regen(young);
            const int next_held = random_number(1 << 30);
            regen.let_go_clubs_of_nations();
            ASSERT_EQ(walked, held) << "nation " << c.nation << ", second " << c.second << ", round " << round;
            ASSERT_EQ(next_walked, next_held) << "nation " << c.nation << ", second " << c.second;
            if (c.nation >= 0) {
                EXPECT_NE(walked, nullptr) << "nation " << c.nation << ", second " << c.second;
            }
        }
    ENGLAND = kept[0], SCOTLAND = kept[1], WALES = kept[2];
}

TEST_F(PLAYER_REGEN_TEST, ARegenJoinsTheFirstTeamOrAHumanClubsReservesAndNoFullSquad)
{
    DATABASE_TABLES& t = database_tables();
    make_clubs_and_national_sides();
    struct HUMAN_CLUB_1 : MANAGER_SERVICES {
        bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 1; }
    } humans;
    struct SQUAD_MOVES : CONTRACT_LOAN_CALLS {
        mutable std::vector<std::pair<std::int32_t, std::int32_t>> to_reserves;
        void switch_team_if_first(const CLUB& club, const STAFF& person) const override
        {
            to_reserves.emplace_back(+club.id, +person.id);
        }
    } moves;
    SCOPED_SERVICE<MANAGER_SERVICES> h(&humans);
    SCOPED_SERVICE<CONTRACT_LOAN_CALLS> m(&moves);
    ASSERT_TRUE(club_has_reserve_team(&t.clubs[1]));
    // A squad with no free place takes nobody and is left as it was.
    for (std::size_t at = 0; at < sizeof(t.clubs[2].squad) / sizeof(t.clubs[2].squad[0]); ++at) t.clubs[2].squad[at] = 7;
    EXPECT_FALSE(regen.join_club(person(0), t.clubs[2]));
    EXPECT_EQ(+person(0).club, -1);
    EXPECT_EQ(+t.clubs[2].squad[49], 7);
    ASSERT_TRUE(regen.join_club(person(0), t.clubs[0]));
    ASSERT_TRUE(regen.join_club(person(1), t.clubs[1]));
    EXPECT_EQ(person(0).flag_bits & 3, 1);
    EXPECT_EQ(person(1).flag_bits & 3, 1);
    EXPECT_EQ(moves.to_reserves, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 1}}));
}

// At a Scottish club a Scottish regen scores 1,000 above his countryman's bonus, an English or Welsh one draws
// from 750 less; at Cardiff a Welsh regen gains 1,000 and an English one loses 750.
TEST_F(PLAYER_REGEN_TEST, ScottishAndWelshClubsFavourTheirOwn)
{
    seed_random_numbers(91);
    DATABASE_TABLES& t = database_tables();
    allocate_with_ids(t.nations, 3);
    for (NATION& n : t.nations.counted()) n.continent = -1;
    const std::int32_t kept[] = {ENGLAND, SCOTLAND, WALES, CARDIFF_CITY};
    ENGLAND = 0, SCOTLAND = 1, WALES = 2, CARDIFF_CITY = 1;
    CLUB& scottish = t.clubs[0];
    scottish.nation = SCOTLAND;
    CLUB& cardiff = t.clubs[1];
    cardiff.nation = WALES;
    for (CLUB* c : {&scottish, &cardiff}) c->reputation = 5000;
    const auto mean_score = [&](std::int32_t nation, const CLUB& club) {
        person(0).nation = nation;
        double sum = 0;
        for (int i = 0; i < 2000; ++i) sum += regen.rate_club_for_regen(person(0), club, 20);
        return sum / 2000;
    };
    // l = 8000 for this player at either club (reputation 3000, abilities 100, club reputation 5000).
    const double scot = mean_score(SCOTLAND, scottish), english = mean_score(ENGLAND, scottish),
                 welsh = mean_score(WALES, scottish);
    EXPECT_NEAR(scot, 5000, 200) << "random(8000 + 1000 + 1000)";
    EXPECT_NEAR(english, 3625, 200) << "random(8000 - 750)";
    EXPECT_NEAR(welsh, 3625, 200);
    EXPECT_NEAR(mean_score(WALES, cardiff), 5000, 200) << "random(8000 + 1000 + 1000)";
    EXPECT_NEAR(mean_score(ENGLAND, cardiff), 3625, 200) << "random(8000 - 750)";
    ENGLAND = kept[0], SCOTLAND = kept[1], WALES = kept[2], CARDIFF_CITY = kept[3];
}

// Entries taken out anywhere, mostly from the front as the evening carries the lists out, with appends and a
// reload between: the list reads as a plain array would, in order, and grows as before.
TEST(RegenList, TakingEntriesOutAnywhereKeepsTheRestInOrder)
{
    struct STEP {
        int appends;
        int erase_at;  // -1 the last entry; -2 a load of what the list holds
        int times;
    };
    const STEP steps[] = {
        {600, 0, 1}, {0, 0, 200}, {0, 3, 40},  {5, 1, 100},   {0, -1, 10}, {0, 100, 20}, {0, 0, 250}, {30, 0, 150},
        {0, -2, 1},  {0, 2, 50},  {30, 0, 30}, {0, 5, 3000},  {0, 1, 60},  {0, 0, 100},  {1, 0, 1},
    };
    REGEN_LIST<std::int32_t> list;
    std::vector<std::int32_t> model;
    std::int32_t capacity = REGEN_LIST<std::int32_t>::step;
    std::int32_t next = 0;
    for (const STEP& step : steps) {
        for (int t = 0; t < step.times; ++t) {
            for (int a = 0; a < step.appends; ++a) {
                if (static_cast<std::int32_t>(model.size()) + 1 >= capacity) capacity += REGEN_LIST<std::int32_t>::step;
                list.append(next);
                model.push_back(next++);
            }
            if (step.erase_at == -2) {
                list.assign(model);
                capacity = static_cast<std::int32_t>(model.size()) + REGEN_LIST<std::int32_t>::step;
                continue;
            }
            if (model.empty()) break;
            const std::size_t at = step.erase_at == -1 ? model.size() - 1 : static_cast<std::size_t>(step.erase_at);
            if (at >= model.size()) continue;
            list.erase_at(static_cast<std::int32_t>(at));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        }
        ASSERT_EQ(list.count(), static_cast<std::int32_t>(model.size()));
        ASSERT_EQ(list.empty(), model.empty());
        ASSERT_EQ(list.capacity(), capacity);
        const auto items = list.items();
        ASSERT_TRUE(std::equal(items.begin(), items.end(), model.begin(), model.end()));
        for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(list[static_cast<std::int32_t>(i)], model[i]) << i;
    }
    EXPECT_FALSE(model.empty());
}

TEST(RetirementDates, AnAnnouncementUnder45DaysAheadIsMadeOnTheDay)
{
    const DATE a = DATE::DATE_from_dmy(1, 2, 2002);
    const struct {
        int retirement_after;  // days after the announcement
        int announcement_after, retirement_after_settled;
    } cases[] = {{-10, 0, 0}, {0, 0, 0}, {44, 44, 44}, {45, 0, 45}, {200, 0, 200}};
    for (const auto& c : cases) {
        DATE announcement = a, retirement = a.add_days(static_cast<std::int16_t>(c.retirement_after));
        settle_retirement_dates(announcement, retirement);
        EXPECT_EQ(announcement.days_since(a), c.announcement_after) << c.retirement_after;
        EXPECT_EQ(retirement.days_since(a), c.retirement_after_settled) << c.retirement_after;
    }
}

TEST_F(PLAYER_REGEN_TEST, RebirthsTakeFreeRecords)
{
    // Person 6 retired (state 2) with his record freed.
    regen.add_regen(6, today().subtract_days(3));
    set_retirement_state(6, retirement_waiting);
    {
        RECORDING_REPORTS reports;
        regen.add_regen(staff_count + 5, today());  // refused, reported, nothing added
        EXPECT_EQ(reports.error_count(), 1u);
        EXPECT_EQ(regen.regens().count(), 1);
    }
    // A person whose state was cleared meanwhile is left as he is.
    regen.add_regen(7, today().subtract_days(2));
    set_retirement_state(7, retirement_none);
    regen.process_regens();
    EXPECT_EQ(regen.regens().count(), 0);
    EXPECT_EQ(+person(6).player, 6);  // reborn on the first free record, which was his own
    EXPECT_EQ(person(6).kind, 2);
    EXPECT_EQ(get_retirement_state(6), retirement_none);
    EXPECT_GE(+person(6).age, 14);
    EXPECT_LE(+person(6).age, 27);
    EXPECT_EQ(+person(7).player, 7);  // staying a player, he takes a free record back
    EXPECT_EQ(regen.free_players().count(), 0);
    std::string why;
    EXPECT_TRUE(regen.check(&why)) << why;
}

TEST_F(PLAYER_REGEN_TEST, NewGameFreesTheLastTenCoachingRecordsNobodyHolds)
{
    person(9).non_player = coaching_count - 1;
    regen.new_game();
    EXPECT_EQ(regen.free_non_players().count(), 9);
    for (const FREE_NON_PLAYER_ENTRY& e : regen.free_non_players().items()) {
        EXPECT_EQ(+e.nation, -1);
        EXPECT_NE(+e.record, coaching_count - 1);
    }
}

}  // namespace

// Item 3022: the assistant manager judges first, then the coaches; the first with any verdict speaks. With
// reputation 5,000 a verdict of 2 needs above 175, of 1 above 100. No language is loaded, so the club's
// possessive tag prints nothing, and the unnamed persons print empty.
TEST_F(PLAYER_REGEN_TEST, AYouthPromotionIsJudgedByTheFirstStaffWithAVerdict)
{
    DATABASE_TABLES& t = database_tables();
    make_clubs_and_national_sides();
    struct JUDGES : MATCH_SERVICES {
        std::vector<std::pair<std::int16_t, std::int16_t>> by_judge;  // present, promise; by person id - 8
        std::int16_t get_judged_ability(const STAFF* judge, const STAFF&, const CLUB*, int mode, std::int16_t) const override
        {
            const auto& seen = by_judge[static_cast<std::size_t>(judge->id - 8)];
            return mode == 2 ? seen.first : seen.second;
        }
    } judges;
    SCOPED_SERVICE<MATCH_SERVICES> j(&judges);
    CLUB& club = t.clubs[0];
    std::strcpy(club.name, "Everton");
    club.reputation = 5000;
    club.assistant_manager = 8;
    club.coaches[0] = 9;
    club.coaches[1] = 10;
    struct CASE {
        int standing;
        std::vector<std::pair<std::int16_t, std::int16_t>> seen;  // assistant, coach 1, coach 2
        std::vector<std::int32_t> fields_6_to_13;
        const char* headline;
        const char* body;
    };
    const CASE cases[] = {
        {16, {{176, 0}, {200, 200}, {200, 200}}, {1, 1, 8, 0, 0, 0, 2, 0}, " promoted from youth academy",
         " has been promoted from Everton youth academy to the reserve squad for your assessment.\n\nYour assistant manager  believes the player is a great prospect for the future who could make an immediate impact on the team."},
        {15, {{100, 100}, {101, 176}, {0, 0}}, {0, 0, 9, 0, 0, 0, 1, 2}, " promoted to reserve squad",
         " has been promoted from Everton youth setup to the reserve squad for your assessment.\n\nCoach  believes the player is a great prospect for the future who could make an impact on the team before too long."},
        {10, {{100, 100}, {100, 100}, {101, 0}}, {0, 0, 10, 0, 0, 0, 1, 0}, " promoted to reserve squad",
         " has been promoted from Everton youth setup to the reserve squad for your assessment.\n\nCoach  believes the player is a good prospect for the future who could soon be pushing for a first team place."},
        {10, {{0, 101}, {0, 0}, {0, 0}}, {0, 1, 8, 0, 0, 0, 0, 1}, " promoted to reserve squad",
         " has been promoted from Everton youth setup to the reserve squad for your assessment.\n\nYour assistant manager  believes the player to be a good prospect for the future."},
        {10, {{100, 100}, {0, 0}, {50, 50}}, {0, -1, -1, -1, -1, -1, -1, -1}, " promoted to reserve squad",
         " has been promoted from Everton youth setup to the reserve squad for your assessment."},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.body);
        club.training_facilities = static_cast<std::int8_t>(c.standing);
        judges.by_judge = c.seen;
        person(0).age = 17;
        const NEWS_ITEM item = PLAYER_REGEN::make_youth_promotion_news(person(0), club);
        EXPECT_EQ(item.get_field(0), 0);
        EXPECT_EQ(item.get_field(4), 0);
        EXPECT_EQ(item.get_field(5), 17);
        std::vector<std::int32_t> fields;
        for (int f = 6; f <= 13; ++f) fields.push_back(item.get_field(f));
        EXPECT_EQ(fields, c.fields_6_to_13);
        COMP_TEXT headline, body;
        PLAYER_REGEN::write_youth_promotion_text(item, 0, headline);
        PLAYER_REGEN::write_youth_promotion_text(item, 1, body);
        EXPECT_STREQ(headline.text(), c.headline);
        EXPECT_STREQ(body.text(), c.body);
    }
}

// Items 3002 and 3003 by who they reach: never for a club without a human manager, never for a playing coach
// or manager; a retired non-player's club hears of him, a player's interested clubs do. The evening pass sends
// the announcement when its date has passed and the retirement news when he is carried out.
TEST_F(PLAYER_REGEN_TEST, RetirementNewsReachesTheClubsTheRulesName)
{
    DATABASE_TABLES& t = database_tables();
    make_clubs_and_national_sides();
    struct HUMAN_CLUB_0 : MANAGER_SERVICES {
        bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 0; }
    } humans;
    struct CLUB_1_INTERESTED : INJURY_MARKET_CALLS {
        int get_interested_clubs(const STAFF&, int, std::int32_t* clubs, int) const override
        {
            clubs[0] = 1;
            return 1;
        }
    } interested;
    SCOPED_SERVICE<MANAGER_SERVICES> h(&humans);
    SCOPED_SERVICE<INJURY_MARKET_CALLS> i(&interested);
    t.clubs[0].manager = 16;
    t.clubs[1].manager = 17;
    person(16).kind = person(17).kind = 1;
    NEWS* store = create_news(nullptr);
    ASSERT_NE(store, nullptr);
    const auto items = [&](std::int32_t manager, std::int32_t type) {
        int n = 0;
        for (const NEWS_ITEM& item : store->get_items(&person(manager), 0)) n += item.type_id == type;
        return n;
    };
    STAFF& p = person(0);
    p.club = 0;
    p.age = 35;
    struct CASE {
        std::int32_t club;
        int job;
        bool player, coaching;
        int to_own, to_interested;
    };
    const CASE cases[] = {
        {0, job_player, true, false, 0, 1},   // a player: the clubs that would want him
        {1, job_player, true, false, 0, 0},   // no human manager at his club: nobody
        {0, job_coach, true, true, 0, 0},     // a playing coach: nobody
        {0, job_manager, true, true, 0, 0},   // a playing manager: nobody
        {0, job_coach, false, true, 1, 0},    // a coach without playing data: his club
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.job);
        p.club = c.club;
        p.club_job = static_cast<std::int8_t>(c.job);
        p.player = c.player ? 0 : -1;
        p.non_player = c.coaching ? 0 : -1;
        const int own = items(16, PLAYER_REGEN::retirement_news), other = items(17, PLAYER_REGEN::retirement_news);
        PLAYER_REGEN::send_retirement_news(p, retire_decided, 1);
        EXPECT_EQ(items(16, PLAYER_REGEN::retirement_news) - own, c.to_own);
        EXPECT_EQ(items(17, PLAYER_REGEN::retirement_news) - other, c.to_interested);
    }
    p.club_job = job_player;
    p.player = 0;
    p.non_player = -1;
    p.club = 1;
    PLAYER_REGEN::send_retirement_announcement(p, retire_decided);
    EXPECT_EQ(items(17, PLAYER_REGEN::announcement_news), 1);
    p.club_job = job_manager;
    PLAYER_REGEN::send_retirement_announcement(p, retire_decided);
    EXPECT_EQ(items(17, PLAYER_REGEN::announcement_news), 1);

    // The evening: announced once its date has passed, carried out (and told) once his date has.
    p.club_job = job_player;
    p.club = 0;
    regen.add_retirement(entry(0, today().add_days(-2), today().add_days(30)));
    regen.process_retirements();
    EXPECT_EQ(items(17, PLAYER_REGEN::announcement_news), 2);
    EXPECT_EQ(items(17, PLAYER_REGEN::retirement_news), 1);
    regen.reset();
    regen.add_retirement(entry(0, today().add_days(-5), today().add_days(-1)));
    regen.process_retirements();
    EXPECT_EQ(items(17, PLAYER_REGEN::retirement_news), 2);
    destroy_news();
}

// The texts of items 3002 and 3003 by the Part's rows. Persons are unnamed here and no language is loaded, so
// names print empty and the possessive tag prints nothing.
TEST_F(PLAYER_REGEN_TEST, RetirementTextsFollowKindAnnouncementCapsAndJobs)
{
    DATABASE_TABLES& t = database_tables();
    make_clubs_and_national_sides();
    std::strcpy(t.clubs[0].name, "Everton");
    std::strcpy(t.nations[0].name, "England");
    struct READER_AT_CLUB_0 : HUMAN_MANAGER_SERVICES {
        const STAFF* current_human_manager() const override { return &database_tables().staff[16]; }
    } reader;
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> r(&reader);
    person(16).club = 0;
    STAFF& p = person(0);
    p.nation = 0;
    struct CASE {
        int kind, announced, club, job, caps, age, now_job;
        bool player, coaching;
        const char* headline;
        const char* body;
    };
    const CASE retirements[] = {
        {retire_injury, 0, 0, job_player, 0, 33, job_player, true, false, " retires due to injury",
         "Everton player  has been advised by his doctor to retire from playing professional football due to a recurring injury.\n\n"},
        {retire_decided, 1, 0, job_player, 0, 35, job_player, true, false, " retires", " retires from playing professional football."},
        {retire_decided, 1, 0, job_player, 12, 35, job_player, true, false, " retires",
         "Everton and England International  retires from playing professional football."},
        {retire_decided, 1, 0, job_player_coach, 0, 35, job_coach, true, true, " retires",
         " retires from playing professional football.\n\nHe will continue in his position as club Coach."},
        {retire_quit, 0, 0, job_player, 0, 27, job_player, true, false, "Shock retirement of ",
         " cannot support his family playing professional football.\n\nHe regretfully announces his decision to retire immediately."},
        {retire_quit, 0, 0, job_player, 0, 26, job_player, true, false, "Shock retirement of ",
         " cannot support himself playing professional football.\n\nHe regretfully announces his decision to retire immediately."},
        {retire_staff, 0, 0, 9, 0, 60, 9, false, true, "Shock retirement of ",
         " has announced his immediate retirement from professional football.\n\nEverton will need to search for a new Scout in the near future."},
        {retire_staff, 0, 0, job_player_manager, 3, 36, job_player_manager, true, true, "Shock retirement of ",
         "England International  has announced his immediate retirement from playing professional football.\n\nHe will continue in his position as Everton Manager."},
        {retire_staff, 0, -1, job_player_manager, 3, 36, job_player_coach, true, true, "Shock retirement of ",
         "Former International  has announced his immediate retirement from playing professional football.\n\nHe will be looking for employment as a coach."},
    };
    for (const CASE& c : retirements) {
        SCOPED_TRACE(c.body);
        p.club = c.club;
        p.club_job = static_cast<std::int8_t>(c.job);
        p.international_caps = static_cast<std::uint8_t>(c.caps);
        p.age = static_cast<std::int16_t>(c.age);
        p.player = c.player ? 0 : -1;
        p.non_player = c.coaching ? 0 : -1;
        const NEWS_ITEM item = PLAYER_REGEN::make_retirement_news(p, c.kind, c.announced);
        p.club_job = static_cast<std::int8_t>(c.now_job);
        COMP_TEXT headline, body;
        PLAYER_REGEN::write_retirement_text(item, 0, headline);
        PLAYER_REGEN::write_retirement_text(item, 1, body);
        EXPECT_STREQ(headline.text(), c.headline);
        EXPECT_STREQ(body.text(), c.body);
    }
    // 3003: the reader at the club of his contract reads the own-club text, others begin with the club.
    struct CONTRACT_AT_CLUB : CONTRACT_MANAGER_SERVICES {
        STAFF_CONTRACT contract{};
        const STAFF_CONTRACT* get_contract(const STAFF&) const override { return &contract; }
    } contracts;
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> k(&contracts);
    const struct {
        int contract_club, kind, reader_club;
        const char* body;
    } announcements[] = {
        {0, retire_last_season, 0, " has decided that this will be his last season playing professional football."},
        {0, retire_last_season, 1, "Everton  has decided that this will be his last season playing professional football."},
        {-1, retire_staff, 1, " has decided he no longer wants to work within the game.\n\nHe officially announces his decision to retire at the end of the season."},
    };
    p.club_job = job_player;
    p.player = 0;
    p.non_player = -1;
    for (const auto& a : announcements) {
        SCOPED_TRACE(a.body);
        contracts.contract.club = a.contract_club;
        person(16).club = a.reader_club;
        const NEWS_ITEM item = PLAYER_REGEN::make_announcement_news(p, a.kind);
        EXPECT_EQ(item.get_field(5), a.contract_club);
        COMP_TEXT headline, body;
        PLAYER_REGEN::write_announcement_text(item, 0, headline);
        PLAYER_REGEN::write_announcement_text(item, 1, body);
        EXPECT_STREQ(headline.text(), " announces decision to retire");
        EXPECT_STREQ(body.text(), a.body);
    }
}

// A small nation's regen of 27 with potential 150 draws CA 90..119; a CA of 90..96 is raised to 97
// (0.65 x 150) three times in four, so 97 comes about a fifth of the time and each of 90..96 about 1 in 120.
TEST_F(PLAYER_REGEN_TEST, ASmallNationsRegenOf27IsRaisedToTwoThirdsOfHisPotential)
{
    DATABASE_TABLES& t = database_tables();
    t.nations[0].player_count = 50;
    t.nations[0].selection_flags = 0;
    std::map<int, int> by_ability;
    int samples = 0;
    for (std::int32_t seed = 1; seed <= 4000; ++seed) {
        seed_random_numbers(seed);
        regen.reset();
        STAFF& p = person(6);
        p.player = 6;
        p.non_player = -1;
        p.club = -1;
        p.nation = 0;
        regen.add_free_player_record(6, 0, -1);
        p.player = -1;
        set_retirement_state(6, retirement_waiting);
        t.players[6].potential_ability = 150;
        t.players[6].current_ability = 100;
        ASSERT_TRUE(regen.create_regen(p));
        ASSERT_EQ(+p.nation, 0);
        if (p.age != 27) continue;
        ++samples;
        ++by_ability[+t.players[6].current_ability];
    }
    ASSERT_GT(samples, 400);
    int raised = 0, below = 0;
    for (const auto& [ability, n] : by_ability) {
        EXPECT_GE(ability, 90);
        EXPECT_LE(ability, 119);
        if (ability == 97) raised = n;
        if (ability < 97) below += n;
    }
    EXPECT_NEAR(static_cast<double>(raised) / samples, 1.0 / 30 + 7.0 / 30 * 0.75, 0.05);
    EXPECT_NEAR(static_cast<double>(below) / samples, 7.0 / 120, 0.03);
}
