/*
 * Checks how officials are pooled by nation, banded by league, appointed to fixtures, marked,
 * retired and saved. Each fixture test starts from the same table of 78 officials in three nations
 * and three registered leagues; constructing an OFFICIALS_MANAGER then trims or extends that table
 * and lays the bands over it. Expected indexes are therefore read from the manager's nation
 * records after construction, not from the table as SetUp made it. The marking test goes further
 * and runs a match engine, whose mark reaches the season records through the installed match-day
 * service.
 */
#include "code/matchday/officials_manager.h"

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "base/random.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/database/names/index_global_names.h"
#include "code/match/match_engine.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/matchday_services.h"
#include "code/services/calendar_calls.h"
#include "code/services/fixtures.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_comp.h"
#include "tests/support/test_world.h"
#include "tests/support/archive_io.h"

namespace {

// Officials made here differ only in what the caller passes. Attributes 1 to 7 are first set to 10
// and attribute 2 is then overwritten with the strictness, so that order matters.
OFFICIAL make_official(std::int32_t nation, int quality, int strictness = 10, int birth_year = 1960, int birth_day = 10)
{
    OFFICIAL o;
    std::memset(&o, 0, sizeof o);
    o.nation = nation;
    o.first_name = o.second_name = -1;
    o.city = -1;
    o.date_of_birth = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(birth_day), static_cast<std::uint16_t>(birth_year));
    set_official_current_ability(o, 100);
    set_official_potential_ability(o, 120);
    set_official_reputation(o, quality);
    for (int n = 1; n <= 7; ++n) set_official_attribute(o, n, 10);
    set_official_attribute(o, 2, strictness);
    return o;
}

}  // namespace

class OFFICIALS : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        DATABASE_TABLES& db = database_tables();
        db.nations[2].reputation = 4;  // Argentina's factor
        std::vector<OFFICIAL> table;
        // Reputations rise with the index, 1 to 70 for England, so no two officials of a nation
        // tie when the best are picked.
        for (int n = 0; n < 70; ++n) table.push_back(make_official(0, 1 + n));
        for (int n = 0; n < 5; ++n) table.push_back(make_official(1, 1 + n));
        for (int n = 0; n < 3; ++n) table.push_back(make_official(2, 1 + n));
        db.officials.records = table;
        db.officials.count = static_cast<std::int32_t>(table.size());
        // An official's id is his place in the table, so ids are given once the order is fixed.
        for (std::int32_t i = 0; i < db.officials.count; ++i) db.officials[i].id = i;
        // The clubs in the lists are all 0; the numbers expected below follow from the lengths 20,
        // 20 and 18.
        leagues.push_back(std::make_unique<test_support::TEST_COMP>(0, 2001, std::vector<std::int32_t>(20, 0)));
        leagues.push_back(std::make_unique<test_support::TEST_COMP>(1, 2001, std::vector<std::int32_t>(20, 0)));
        leagues.push_back(std::make_unique<test_support::TEST_COMP>(3, 2001, std::vector<std::int32_t>(18, 0)));
        reset_comp_objects(db.comps.count);
        for (auto& league : leagues) set_comp_object(league->id(), league.get());
        // The two English leagues need different reputations, because the order of their bands
        // depends on it: competition 1 with 10 comes before competition 0 with 20.
        db.comps[0].reputation = 20;
        db.comps[1].reputation = 10;
        seed_random_numbers(5);
    }
    void TearDown() override
    {
        reset_comp_objects();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        reset_services();
    }
    // Counts in the live table, so the answer changes once a manager has been constructed. It can
    // differ from the pool's own figure: Argentina has 7 here and 4 in its record.
    static int officials_of(std::int32_t nation)
    {
        int n = 0;
        for (const OFFICIAL& o : database_tables().officials.counted()) n += o.nation == nation;
        return n;
    }

    test_support::RECORDING_REPORTS reports;
    std::vector<std::unique_ptr<test_support::TEST_COMP>> leagues;
};

// A higher strictness gives a lower band number. The values 6 and 5 sit on either side of the edge
// between bands 3 and 4, so a shift of that edge by one shows up.
TEST(OFFICIAL_HARSHNESS, strictness_gives_the_four_harshness_bands)
{
    EXPECT_EQ(harshness_of(19), 1);
    EXPECT_EQ(harshness_of(13), 2);
    EXPECT_EQ(harshness_of(6), 3);
    EXPECT_EQ(harshness_of(5), 4);
}

TEST_F(OFFICIALS, pools_keep_each_nations_best_and_add_the_officials_its_leagues_need)
{
    OFFICIALS_MANAGER manager;
    // England: two leagues of 20 need (20 / 2 + 10) x 2 = 40; 61 of its 70 are kept, none added.
    EXPECT_EQ(officials_of(0), 61);
    const NATION_OFFICIALS* england = manager.nation_record(0);
    ASSERT_NE(england, nullptr);
    // This is the figure for one league, 20 / 2 + 10 = 20, not the 40 of both leagues together.
    EXPECT_EQ(+england->needed, 20);
    EXPECT_EQ(+england->leagues, 2);
    EXPECT_EQ(+england->officials, 61);
    // The lower-rated league comes first; each band holds 30.
    EXPECT_EQ(+england->entries[0].comp_id, 1);
    EXPECT_EQ(+england->entries[0].count, 30);
    EXPECT_EQ(+england->entries[1].count, 30);
    // The bands follow each other without a gap: two of 30 cover the first 60 places of the pool
    // of 61.
    EXPECT_EQ(+england->entries[1].first, +england->first + 30);
    // Scotland: one league of 18 needs 19; 5 officials get 14 more.
    EXPECT_EQ(officials_of(1), 19);
    EXPECT_EQ(+manager.nation_record(1)->officials, 19);
    // Argentina: no league, 3 officials and factor 4: 4 are added and its pool counts 4, not 7.
    EXPECT_EQ(officials_of(2), 7);
    EXPECT_EQ(+manager.nation_record(2)->officials, 4);
    // Every official is numbered by its place and has a season record.
    const DATABASE_TABLES& db = database_tables();
    for (std::int32_t i = 0; i < db.officials.count; ++i) EXPECT_EQ(+db.officials[i].id, i);
    EXPECT_EQ(manager.records().size(), static_cast<std::size_t>(db.officials.count));
    // 255 stands for no rating yet; get_last_rating answers 7 for such an official.
    EXPECT_EQ(manager.records()[0].last_rating, 255);
    EXPECT_EQ(manager.records()[0].harshness, 3);
}

TEST_F(OFFICIALS, referees_come_from_the_league_band_the_home_pool_or_a_neutral_nation)
{
    OFFICIALS_MANAGER manager;
    const NATION_OFFICIALS england = *manager.nation_record(0);
    // The choice is drawn at random, so each kind of fixture is tried forty times and checked
    // against a range of places rather than one official.
    for (int n = 0; n < 40; ++n) {
        FIXTURE league = make_fixture(0, 0, 1, 100, 2001);
        ASSERT_TRUE(manager.appoint_referee(league));
        // Competition 0 is the higher-rated league, so its band is entries[1]. The friendly below
        // may draw from the whole English pool instead.
        EXPECT_GE(+league.referee, +england.entries[1].first);
        EXPECT_LT(+league.referee, +england.entries[1].first + england.entries[1].count);
        FIXTURE friendly = make_fixture(0, 0, 1, 100, 2001, 1);
        ASSERT_TRUE(manager.appoint_referee(friendly));
        EXPECT_GE(+friendly.referee, +england.first);
        EXPECT_LT(+friendly.referee, +england.first + england.officials);
        // England v Scotland in the world cup: Argentina is of another continent, so no European nation is
        // neutral and the draw falls back to a nation with officials; never a side's nation when another exists.
        FIXTURE international = make_fixture(9, 24, 26, 100, 2001);
        manager.appoint_referee(international);
        // The appointment's return value is not checked here; what counts is that the fixture ends
        // up with a number that finds an official in the table.
        const OFFICIAL* referee = database_tables().officials.get(international.referee);
        ASSERT_NE(referee, nullptr);
    }
    FIXTURE simulated = make_fixture(-2, 0, 1, 100, 2001);
    // A preset number shows that a refused appointment leaves the fixture's referee as it was, and
    // does not clear it.
    simulated.referee = 77;
    EXPECT_FALSE(manager.appoint_referee(simulated));
    EXPECT_EQ(+simulated.referee, 77);
}

TEST_F(OFFICIALS, a_neutral_referee_comes_from_another_nation_of_the_continent)
{
    OFFICIALS_MANAGER manager;
    // Scotland v Argentina, a European competition for national sides: England is the neutral nation.
    database_tables().comps[9].continent = 0;
    test_support::TEST_COMP world_cup(9);
    set_comp_object(9, &world_cup);
    const NATION_OFFICIALS england = *manager.nation_record(0);
    for (int n = 0; n < 30; ++n) {
        FIXTURE f = make_fixture(9, 25, 26, 100, 2001);
        ASSERT_TRUE(manager.appoint_referee(f));
        EXPECT_EQ(+database_tables().officials[f.referee].nation, 0);
        // The draw is limited to the top end of the pool: 0.75 * 61 = 45.75 is cut to 45, leaving
        // the last 16 of the 61 places.
        EXPECT_GE(+f.referee, england.first + static_cast<int>(0.75 * england.officials));
    }
}

TEST_F(OFFICIALS, a_season_of_matches_gives_averages_and_last_ratings)
{
    OFFICIALS_MANAGER manager;
    EXPECT_EQ(manager.get_last_rating(3), 7);
    // The arguments are the official, red cards, yellow cards and the rating. The two matches give
    // (6 + 8) / 2 = 7.0, with 4 + 2 = 6 yellow cards.
    manager.record_match(3, 1, 4, 6);
    manager.record_match(3, 0, 2, 8);
    manager.record_match(100000, 1, 1, 1);  // outside the table: ignored
    EXPECT_DOUBLE_EQ(manager.get_average_rating(3), 7.0);
    EXPECT_EQ(manager.get_last_rating(3), 8);
    EXPECT_EQ(+manager.records()[3].yellow_cards, 6);
    EXPECT_EQ(manager.records()[3].red_cards, 1);
    // An invalid official gets 6 from both getters, unlike a valid one without a match, whose last
    // rating reads as 7.
    EXPECT_EQ(manager.get_last_rating(-1), 6);
    EXPECT_DOUBLE_EQ(manager.get_average_rating(-1), 6.0);
    // The reset clears the season's games but keeps the last rating, so 8 is still there
    // afterwards.
    manager.reset_official_record(3);
    EXPECT_EQ(+manager.records()[3].games, 0);
    EXPECT_EQ(manager.records()[3].last_rating, 8);
}

TEST_F(OFFICIALS, officials_retire_at_46_and_only_by_chance_from_41)
{
    OFFICIALS_MANAGER manager;
    DATABASE_TABLES& db = database_tables();
    game_state().today = DATE::DATE_from_day_of_year(200, 2001);
    const NATION_OFFICIALS scotland = *manager.nation_record(1);
    const NATION_LEAGUE_OFFICIALS band = scotland.entries[0];
    ASSERT_EQ(+band.count, 19);
    // Half of the band was born 46 years ago on a day already passed, half 45 years ago with the birthday
    // still to come (44 today).
    for (std::int32_t i = band.first; i < band.first + band.count; ++i) {
        // Even offsets are the old ones: in a band of 19 that makes 10 officials aged 46 and 9
        // aged 44.
        const bool old = (i - band.first) % 2 == 0;
        db.officials[i].date_of_birth = DATE::DATE_from_day_of_year(old ? 100 : 300, old ? 1955 : 1956);
    }
    // Gives the first official, one of the old ones, a match, so that the zero games checked at
    // the end prove his replacement starts with a fresh record.
    manager.record_match(band.first, 0, 1, 7);
    int young_replaced = 0;
    manager.replace_retired_officials(&db.comps[3]);
    for (std::int32_t i = band.first; i < band.first + band.count; ++i) {
        const bool old = (i - band.first) % 2 == 0;
        const DATE born = db.officials[i].date_of_birth;
        // Each old official must have been replaced by someone born in 1974 or later.
        if (old) EXPECT_GE(+born.year, 2001 - 27) << i;
        else young_replaced += born.year != 1956;
    }
    // Chance may replace some of the nine younger officials, but not all of them.
    EXPECT_LT(young_replaced, 9);
    EXPECT_EQ(+manager.records()[static_cast<std::size_t>(band.first)].games, 0);
}

TEST_F(OFFICIALS, off_dat_round_trips_and_reads_the_older_sixteen_byte_records)
{
    OFFICIALS_MANAGER manager;
    manager.record_match(2, 1, 3, 9);
    manager.daily_flags()[5] = 1;
    const std::vector<std::uint8_t> bytes = manager.member_bytes();
    const std::int32_t n = database_tables().officials.count;
    // The member is a count, n records of 17 bytes, a nation count, three nation records of 258
    // bytes and n daily flags. For n = 87 that is 4 + 1479 + 4 + 774 + 87 = 2348 bytes.
    ASSERT_EQ(bytes.size(), 4 + 17u * n + 4 + 258u * 3 + n);
    EXPECT_EQ(load_le<std::int32_t>(bytes.data()), n);
    const std::uint8_t* record = bytes.data() + 4 + 17 * 2;
    EXPECT_EQ(load_le<std::int32_t>(record), 2);
    EXPECT_EQ(load_le<float>(record + 4), 9.0f);
    EXPECT_EQ(load_le<std::int16_t>(record + 8), 3);
    EXPECT_EQ(load_le<std::int16_t>(record + 10), 9);
    EXPECT_EQ(load_le<std::int16_t>(record + 12), 1);
    EXPECT_EQ(record[15], 1);
    EXPECT_EQ(record[16], 9);
    const std::uint8_t* england = bytes.data() + 4 + 17 * n + 4;
    EXPECT_EQ(load_le<std::int32_t>(england), 0);
    EXPECT_EQ(load_le<std::int32_t>(england + 4), 61);
    EXPECT_EQ(load_le<std::int16_t>(england + 16), 2);
    // The flags are the last n bytes, so official 5's flag is found by counting back from the end.
    EXPECT_EQ(bytes[bytes.size() - n + 5], 1);
    test_support::TEMP_FOLDER folder;
    const auto without = empty_archive(folder.file("none.sav"));
    ASSERT_NE(without, nullptr);
    OFFICIALS_MANAGER copy(without.get());  // the bands over the same table
    ASSERT_EQ(copy.read_member(bytes, off_dat_last_rating_version), 1);
    // Writing the loaded copy out again must give the same bytes, which covers the fields not
    // checked one by one above.
    EXPECT_EQ(copy.member_bytes(), bytes);
    // The older layout: 16-byte records, the last rating loads as none.
    std::vector<std::uint8_t> old;
    old.insert(old.end(), bytes.begin(), bytes.begin() + 4);
    // Leaves out byte 16 of each record, the last rating; the bytes before it stay where they
    // were.
    for (std::int32_t i = 0; i < n; ++i) old.insert(old.end(), bytes.begin() + 4 + 17 * i, bytes.begin() + 4 + 17 * i + 16);
    old.insert(old.end(), bytes.begin() + 4 + 17 * n, bytes.end());
    ASSERT_EQ(copy.read_member(old, 254018), 1);
    EXPECT_EQ(copy.get_last_rating(2), 7);
    // The average survives the older layout, because it does not depend on the byte left out.
    EXPECT_DOUBLE_EQ(copy.get_average_rating(2), 9.0);
}

TEST_F(OFFICIALS, a_damaged_off_dat_is_refused_and_the_bands_are_rebuilt_over_the_table)
{
    OFFICIALS_MANAGER manager;
    const std::vector<std::uint8_t> good = manager.member_bytes();
    const std::int32_t n = database_tables().officials.count;
    const std::size_t nations_at = 4 + 17u * n + 4;
    struct DAMAGE {
        std::size_t at;
        std::int32_t value;
    };
    // In turn: no officials, one too many, a negative official number in the first record, 7
    // nations where there are 3, a negative field in England's record, and 16 leagues for England.
    const DAMAGE damages[] = {{0, 0}, {0, n + 1}, {4, -5}, {4 + 17u * n, 7}, {nations_at + 8, -3}, {nations_at + 16, 16}};
    for (const DAMAGE& d : damages) {
        // Starts from the good bytes each time, so exactly one field is wrong in each attempt.
        std::vector<std::uint8_t> bad = good;
        // The league count is a 16-bit field; a four-byte store would spill into the field after
        // it.
        if (d.at == nations_at + 16) store_le(bad.data() + d.at, static_cast<std::int16_t>(d.value));
        else store_le(bad.data() + d.at, d.value);
        EXPECT_EQ(manager.read_member(bad, off_dat_last_rating_version), 0) << d.at;
    }
    EXPECT_EQ(manager.read_member(std::vector<std::uint8_t>(good.begin(), good.end() - 1), off_dat_last_rating_version), 0);
    // After seven refused loads, the last one a byte short, the manager still writes its first
    // bytes: a refused member changes nothing in it.
    EXPECT_EQ(manager.member_bytes(), good);
    // A load that fails keeps the officials table and rebuilds only the bands and the records.
    std::vector<OFFICIAL> table(database_tables().officials.counted().begin(), database_tables().officials.counted().end());
    test_support::TEMP_FOLDER folder;
    const auto without = empty_archive(folder.file("none.sav"));
    ASSERT_NE(without, nullptr);
    OFFICIALS_MANAGER loaded(without.get());
    ASSERT_EQ(database_tables().officials.count, n);
    EXPECT_EQ(std::memcmp(database_tables().officials.records.data(), table.data(), sizeof(OFFICIAL) * table.size()), 0);
    const std::vector<std::uint8_t> rebuilt = loaded.member_bytes();
    ASSERT_EQ(rebuilt.size(), good.size());
    // Compares the count, the season records and the nation count. No match was recorded, so
    // rebuilt records must equal fresh ones.
    EXPECT_TRUE(std::equal(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(nations_at), rebuilt.begin()));
    EXPECT_EQ(+loaded.nation_record(0)->entries[0].count, 30);
}

namespace {

class FRIENDLY_COMP_ONE : public FRIENDLY_CALLS {
public:
    bool is_friendly(std::int32_t comp) const override { return comp == 1; }
};

// The engine's mark for a match of the fixture with the referee's performance and the cards of both sides.
int mark_match(const FIXTURE& f, int performance, int home_reds, int away_reds, int home_yellows, int away_yellows)
{
    MATCH_FIXTURE match = to_match_fixture(f);
    ZEV_MATCH_ENGINE engine;
    // The engine holds a pointer to this local fixture, which has to live until the mark has been
    // given.
    engine.fixture = &match;
    engine.referee.performance = performance;
    engine.team_stats[0].dismissals = static_cast<std::int16_t>(home_reds);
    engine.team_stats[1].dismissals = static_cast<std::int16_t>(away_reds);
    engine.team_stats[0].bookings = static_cast<std::int16_t>(home_yellows);
    engine.team_stats[1].bookings = static_cast<std::int16_t>(away_yellows);
    return engine.mark_referee();
}

}  // namespace

TEST_F(OFFICIALS, a_finished_match_gives_its_referee_a_mark_from_his_performance_and_the_cards)
{
    // The engine is given no manager, so the shared one is created here and the checks below read
    // the marks back from it. The fixture's TearDown does not destroy it, hence the call at the
    // end of the test.
    OFFICIALS_MANAGER* manager = create_officials_manager();
    ASSERT_NE(manager, nullptr);
    MATCH_DAY_PROVIDER match_day;
    SCOPED_SERVICE<MATCH_DAY_SERVICES> provided(&match_day);
    FIXTURE f = make_fixture(0, 0, 1, 100, 2001);
    struct CASE {
        const char* name;
        int performance, home_reds, away_reds, home_yellows, away_yellows, mark;
    };
    const CASE cases[] = {
        {"no cards and no dismissals: two points on the base mark", 5000, 0, 0, 0, 0, 7},
        {"two cautions", 5000, 0, 0, 1, 1, 7},
        {"one dismissal, three cautions", 5000, 1, 0, 2, 1, 5},
        {"two dismissals, five cautions", 5500, 1, 1, 3, 2, 4},
        {"three dismissals lift to the floor of 4", 5000, 2, 1, 4, 3, 4},
        {"a fine referee is held at 8", 8900, 0, 0, 0, 0, 8},
        {"six cautions", 6000, 0, 1, 3, 3, 5},
    };
    std::int32_t referee = 0;
    for (const CASE& c : cases) {
        // Reseeded for each case, so a mark does not depend on how many numbers earlier cases
        // drew.
        seed_random_numbers(3);
        // Each case has a referee of his own, 0 to 6, so his record holds exactly one game and
        // only that case's cards.
        f.referee = static_cast<std::int16_t>(referee);
        EXPECT_EQ(mark_match(f, c.performance, c.home_reds, c.away_reds, c.home_yellows, c.away_yellows), c.mark)
            << c.name;
        const OFFICIAL_SEASON_RECORD r = manager->records()[static_cast<std::size_t>(referee)];
        EXPECT_EQ(+r.games, 1) << c.name;
        EXPECT_EQ(+r.last_rating, c.mark) << c.name;
        EXPECT_EQ(+r.red_cards, c.home_reds + c.away_reds) << c.name;
        EXPECT_EQ(+r.yellow_cards, c.home_yellows + c.away_yellows) << c.name;
        ++referee;
    }
    // Marks outside 4..8 are kept only rarely: three dismissals and six cautions would mark 2.
    int kept = 0;
    seed_random_numbers(8);
    // A mark of 2 has to turn up between 1 and 14 times in 2000, which is less than one in a
    // hundred.
    for (int n = 0; n < 2000; ++n) kept += mark_match(f, referee_base_performance, 2, 1, 3, 3) == 2;
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 15);

    // No referee, no competition, or a friendly: nothing is marked.
    FRIENDLY_COMP_ONE friendlies;
    SCOPED_SERVICE<FRIENDLY_CALLS> scoped(&friendlies);
    FIXTURE no_referee = f;
    no_referee.referee = -1;
    FIXTURE no_comp = f;
    no_comp.comp_id = -2;
    FIXTURE friendly = f;
    friendly.comp_id = 1;
    // Official 40 has had no match in this test, so his zero games show that the friendly recorded
    // nothing.
    friendly.referee = 40;
    for (const FIXTURE& unmarked : {no_referee, no_comp, friendly})
        EXPECT_EQ(mark_match(unmarked, 5000, 0, 0, 0, 0), 0);
    EXPECT_EQ(+manager->records()[40].games, 0);
    destroy_officials_manager();
}

// England's only league has 240 clubs: it needs 130 officials, all in its band, and the league's statistics
// give the band's first hundred.
TEST_F(OFFICIALS, a_league_band_of_130_officials_gives_its_first_100)
{
    leagues[0] = std::make_unique<test_support::TEST_COMP>(0, 2001, std::vector<std::int32_t>(240, 0));
    // The assignment above destroyed the old league object, so the registry must get the new
    // pointer before a manager is built. The need is then 240 / 2 + 10 = 130.
    set_comp_object(0, leagues[0].get());
    set_comp_object(1, nullptr);
    OFFICIALS_MANAGER manager;
    const NATION_OFFICIALS& england = *manager.nation_record(0);
    ASSERT_EQ(+england.leagues, 1);
    EXPECT_EQ(+england.entries[0].count, 130);
    const CLUB_COMP& league = database_tables().comps[0];
    EXPECT_EQ(manager.count_competition_officials(&league), 100);
    // Room for the whole band of 130, although only the first 100 entries are to be filled.
    std::vector<OFFICIAL_SEASON_RECORD> records(130);
    ASSERT_EQ(manager.get_competition_records(&league, records.data()), 100);
    for (int n = 0; n < 100; ++n) EXPECT_EQ(+records[static_cast<std::size_t>(n)].official, england.entries[0].first + n) << n;
    EXPECT_EQ(reports.error_count(), 0u);
}
