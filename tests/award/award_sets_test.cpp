// The award sets of every nation and body against the default world, their decision days, and the
// shortlists of voted awards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/random.h"
#include "base/state_stream.h"
#include "code/award/award_manager.h"
#include "code/award/award_shortlist.h"
#include "code/award/ratings.h"
#include "code/award/sets/table_awards.h"
#include "code/award/team_award.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/service_slot.h"
#include "tests/support/default_world.h"

namespace {

// Checks award sets, the manager that holds them and voted shortlists against a whole default
// world that is built afresh for each test. SetUp fills process-wide state (tables, index globals,
// key nations, game date, random seed), and TearDown empties it again, so tests stay independent
// of their order. A test first sets the nations' selection flags or removes awards, then builds a
// TABLE_AWARDS or AWARD_MANAGER, which reads that state. Dates drive the decisions, and the months
// given to DATE_from_dmy count from 0, so month 4 is May.
class AWARD_SETS_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        world::WORLD_SOURCES sources;
        ASSERT_TRUE(test_support::build_default_world(2001, sources));
        // The order matters: the index globals name records of the world just built, and the key
        // nations and their slots come after them.
        build_index_globals();
        ASSERT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
        // The process id in the name keeps test processes running side by side out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("award_sets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ::setenv("ZEV_TEMP", folder.c_str(), 1);
        // 1 July 2001, as months count from 0.
        game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
        // A fixed seed makes whatever draws on the random numbers repeat from run to run.
        seed_random_numbers(5);
    }
    void TearDown() override
    {
        // Tests register a manager that is a local of the test body. It is already destroyed when
        // TearDown runs, so the global pointer is cleared first.
        set_award_manager(nullptr);
        reset_services();
        reset_key_nations();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        // With an error code remove_all reports a failure instead of throwing, so a leftover
        // folder cannot fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        ::unsetenv("ZEV_TEMP");
    }
    // Every nation plays.
    static void play_every_nation()
    {
        DATABASE_TABLES& t = database_tables();
        // A flag of 1 marks a nation as played. A nation left at 0 gets no set of its own from the
        // manager.
        for (std::int32_t i = 0; i < t.nations.count; ++i) t.nations[i].selection_flags = 1;
    }
    // The database loses an award: its global no longer names a record.
    static void remove_award(const char* name)
    {
        // An entry may list several names, some of them null, and one match is enough. Only the
        // global is changed; the award's record stays in the table. Call this before building the
        // manager that should notice the loss.
        for (const INDEX_ENTRY& entry : index_entries(INDEX_FAMILY::award))
            for (const char* lookup : entry.names)
                if (lookup && index_names_match(name, lookup)) *entry.global = -1;
    }
    std::filesystem::path folder;
};

struct SET_CASE {
    // Must equal the name in the award set table, since table_named finds the table by it.
    const char* name;
    // The set's place in the manager. A current class and its old variant share one place, as both
    // Finnish classes do with 8.
    int set_index;
    int awards;
    // Also tells whether the set holds an award of the month kind: the test expects the two to go
    // together.
    bool month_ratings;
    // Award indexes within the set, in ascending order, because the test collects them while
    // walking the awards from 0.
    std::vector<int> weekly;
};

// The classes as their tables give them: place, number of awards, month ratings and weekly teams.
const SET_CASE set_cases[] = {
    {"WORLD_CUP_AWARDS", 0, 2, false, {}},
    {"INTERNATIONAL_AWARDS", 1, 6, false, {}},
    {"OLD_INTERNATIONAL_AWARDS", 1, 5, false, {}},
    {"EUROPEAN_AWARDS", 2, 4, false, {}},
    {"ARGENTINA_AWARDS", 3, 2, false, {0, 1}},
    {"BELGIUM_AWARDS", 4, 11, false, {2, 6, 9}},
    {"BRAZIL_AWARDS", 5, 58, false, {0, 5, 10, 14, 18, 22, 26, 30, 34, 38, 42, 46, 50, 54}},
    {"DENMARK_AWARDS", 6, 10, false, {1, 4, 7}},
    {"FINLAND_AWARDS", 8, 14, true, {8, 13}},
    {"OLD_FINLAND_AWARDS", 8, 11, true, {7, 10}},
    {"FRANCE_AWARDS", 9, 21, false, {6, 11, 16}},
    {"OLD_FRANCE_AWARDS", 9, 14, false, {6, 10}},
    {"GERMANY_AWARDS", 10, 14, true, {6, 10}},
    {"HOLLAND_AWARDS", 11, 10, false, {3, 7}},
    {"IRELAND_AWARDS", 12, 18, true, {4, 11}},
    {"OLD_IRELAND_AWARDS", 12, 17, true, {3, 10}},
    {"ITALY_AWARDS", 13, 25, false, {0, 10, 15, 20}},
    {"JAPAN_AWARDS", 14, 8, false, {4, 6}},
    {"NORWAY_AWARDS", 15, 11, true, {5, 8}},
    {"PORTUGAL_AWARDS", 16, 12, false, {0, 6}},
    {"SCOTLAND_AWARDS", 17, 27, true, {3, 9, 15, 21}},
    {"SPAIN_AWARDS", 18, 8, false, {2, 5}},
    {"SWEDEN_AWARDS", 19, 10, false, {7, 9}},
    {"USA_AWARDS", 20, 7, true, {}},
    {"POLAND_AWARDS", 21, 10, true, {0, 5}},
    {"GREECE_AWARDS", 22, 10, false, {2, 6}},
    {"CROATIA_AWARDS", 23, 9, false, {0, 3, 6}},
    {"AUSTRALIA_AWARDS", 24, 9, true, {0}},
    {"NORTHERN_IRELAND_AWARDS", 25, 13, true, {1, 7}},
    {"TURKEY_AWARDS", 26, 6, false, {2, 4}},
    {"RUSSIA_AWARDS", 27, 7, true, {1, 4}},
    {"WALES_AWARDS", 28, 6, true, {0}},
    {"KOREA_AWARDS", 29, 7, true, {}},
};

// Looks through both variants of each place and skips a null one, as a place need not have an old
// variant. Names are compared by content, not by pointer. An unknown name gives null, and several
// callers dereference the result without a check, so a renamed class must be renamed in set_cases
// too.
const AWARD_SET_TABLE* table_named(const char* name)
{
    for (const AWARD_SET_PLACE& place : award_set_places())
        for (const AWARD_SET_TABLE* t : {place.current, place.old})
            if (t && std::string(t->name) == name) return t;
    return nullptr;
}

}  // namespace

TEST_F(AWARD_SETS_TEST, EveryClassIsBuiltWholeFromTheDefaultWorld)
{
    play_every_nation();
    for (const SET_CASE& c : set_cases) {
        SCOPED_TRACE(c.name);
        const AWARD_SET_TABLE* table = table_named(c.name);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->set_index, c.set_index);
        // Sets that belong to no nation, such as the world cup's, are built with -1. For the
        // others a failed name lookup would also give a negative number, hence the check below.
        const std::int32_t nation = table->nation ? nation_by_name(table->nation) : -1;
        if (table->nation) {
            EXPECT_GE(nation, 0);
        }
        TABLE_AWARDS set(*table, nation);
        ASSERT_EQ(set.count(), c.awards);
        EXPECT_EQ(set.month_ratings() != nullptr, c.month_ratings);
        bool has_month_award = false;
        std::vector<int> weekly;
        for (int i = 0; i < set.count(); ++i) {
            const AWARD* a = set.award(i);
            ASSERT_NE(a, nullptr) << "award " << i;  // every definition is in the default world
            EXPECT_EQ(a->award_index(), i);
            EXPECT_EQ(a->set_index(), c.set_index);
            // With no kept rows, award i is described by row i. Otherwise kept_rows maps award to
            // row: with kept rows {0, 2}, award 1 would be described by row 2.
            const AWARD_ROW& row = table->kept_rows.empty() ? table->rows[static_cast<std::size_t>(i)]
                                                            : table->rows[static_cast<std::size_t>(table->kept_rows[static_cast<std::size_t>(i)])];
            if (row.competition) EXPECT_GE(a->competition_id(), 0) << "award " << i;
            else EXPECT_EQ(a->competition_id(), -1);
            // Gathered over the whole set and compared after the loop, so a month award without
            // month ratings fails as surely as ratings without a month award.
            has_month_award |= a->kind() == AWARD_KIND::month;
            if (row.weekly) {
                EXPECT_EQ(a->kind(), AWARD_KIND::team);
                weekly.push_back(i);
            }
        }
        EXPECT_EQ(has_month_award, c.month_ratings);
        EXPECT_EQ(weekly, c.weekly);
    }
}

TEST_F(AWARD_SETS_TEST, ExtendedItalyAndLeagueFilters)
{
    play_every_nation();
    const std::int32_t italy = nation_by_name("Italy");
    // Set before the set is built, because the flag decides its size: 4 gives Italy 40 awards
    // instead of 25, the additional ones at indexes 25 to 39.
    database_tables().nations[italy].selection_flags = 4;
    TABLE_AWARDS extended(*table_named("ITALY_AWARDS"), italy);
    EXPECT_EQ(extended.count(), 40);
    EXPECT_NE(extended.team_award(25), nullptr);
    // The same object is asked again without being rebuilt, so team_award must look at the
    // nation's flag on each call. Award 20 is among the first 25 and stays available.
    database_tables().nations[italy].selection_flags = 1;  // no longer played: the Serie C2 awards rest
    EXPECT_EQ(extended.team_award(25), nullptr);
    EXPECT_NE(extended.team_award(20), nullptr);
    // Of the 34 classes twenty take only league fixtures (England's among them), fourteen every fixture of
    // their nation.
    int filtered = 1;
    // England's class has no row in set_cases, so both counters start at 1 for it. The 33 rows
    // then bring the classes to 34.
    int classes = 1;
    for (const SET_CASE& c : set_cases) {
        ++classes;
        filtered += table_named(c.name)->league_filter ? 1 : 0;
    }
    EXPECT_EQ(classes, 34);
    EXPECT_EQ(filtered, 20);
}

TEST_F(AWARD_SETS_TEST, OldVariantsWhenTheirAwardIsMissing)
{
    play_every_nation();
    {
        // Its own block ends this manager's life before the index globals are changed below.
        AWARD_MANAGER manager;
        EXPECT_EQ(manager.set(1)->count(), 6);
        EXPECT_EQ(manager.set(8)->count(), 14);
        EXPECT_EQ(manager.set(9)->count(), 21);
        EXPECT_EQ(manager.set(12)->count(), 18);
        EXPECT_NE(manager.set(2), nullptr);
        for (int i = 0; i < award_set_count; ++i) EXPECT_NE(manager.set(i), nullptr) << i;
    }
    // Three lost awards are expected to bring the old variant to four places: 1, 8, 9 and 12. The
    // counts below are those of the OLD_ rows in set_cases.
    remove_award("irish player of the month");
    remove_award("finnish first division player of the month");
    remove_award("french first division team of the year");
    AWARD_MANAGER old;
    EXPECT_EQ(old.set(1)->count(), 5);
    EXPECT_EQ(old.set(8)->count(), 11);
    EXPECT_EQ(old.set(9)->count(), 14);
    EXPECT_EQ(old.set(12)->count(), 17);
    // The old sets keep the current awards' definitions in their own order.
    EXPECT_EQ(old.get_award(12, 3)->definition_id(), award_definition_by_name("Irish Premier Division Team Of The Week"));
}

TEST_F(AWARD_SETS_TEST, NoEuropeanSetWithoutAEuropeanNation)
{
    DATABASE_TABLES& t = database_tables();
    for (std::int32_t i = 0; i < t.nations.count; ++i)
        t.nations[i].selection_flags = t.nations[i].continent == EUROPE ? 0 : 1;
    AWARD_MANAGER manager;
    // With Europe unplayed both the European set and Scotland's (17) are absent, while the world
    // cup, international and Brazilian (5) sets remain. Callers of set() must therefore expect
    // null.
    EXPECT_EQ(manager.set(2), nullptr);
    EXPECT_NE(manager.set(0), nullptr);
    EXPECT_NE(manager.set(1), nullptr);
    EXPECT_EQ(manager.set(17), nullptr);
    EXPECT_NE(manager.set(5), nullptr);
}

TEST_F(AWARD_SETS_TEST, DecisionDaysMovedToTheirWeekday)
{
    // 7 January 2001 was a Sunday and the 8th a Monday. Taking the numbers from real dates avoids
    // assuming how weekdays are numbered.
    const std::int16_t sunday = DATE::DATE_from_dmy(7, 0, 2001).get_weekday();
    const std::int16_t monday = DATE::DATE_from_dmy(8, 0, 2001).get_weekday();
    struct DAY {
        int day, month, year, weekday;
        int expected_day, expected_month;
    };
    // The nearest matching weekday wins, before or after. From Wednesday 23 May 2001 the Sunday
    // before is three days off and the next one four, so the 20th is expected. A weekday of -1
    // leaves the date unmoved.
    const DAY days[] = {
        {23, 4, 2001, sunday, 20, 4},  // a Wednesday: the Sunday before
        {23, 4, 2002, sunday, 26, 4},  // a Thursday: the Sunday after
        {13, 6, 2002, monday, 15, 6},  // the world cup's Saturday: the Monday after
        {6, 5, 2002, -1, 6, 5},
    };
    for (const DAY& d : days) {
        const DATE expected = DATE::DATE_from_dmy(static_cast<std::int16_t>(d.expected_day), static_cast<std::int8_t>(d.expected_month),
                                                  static_cast<std::uint16_t>(d.year));
        EXPECT_TRUE(is_award_day(expected, d.day, d.month, d.weekday)) << d.day << "." << d.month << "." << d.year;
        // The neighbouring days must fail too, otherwise an award could be decided twice.
        EXPECT_FALSE(is_award_day(expected.add_days(1), d.day, d.month, d.weekday));
        EXPECT_FALSE(is_award_day(expected.subtract_days(1), d.day, d.month, d.weekday));
    }
}

TEST_F(AWARD_SETS_TEST, WorldAndInternationalYears)
{
    play_every_nation();
    AWARD_MANAGER manager;
    set_award_manager(&manager);
    // Nothing of the world cup is decided in 2001 or 2003, whatever the day.
    auto golden_boot_year = [&](int year) {
        // Runs 10 to 17 July, wide enough for a day moved to its weekday: the Monday nearest 13
        // July is the 16th in 2001 and the 14th in 2003.
        for (int day = 10; day <= 17; ++day) {
            game_state().today = DATE::DATE_from_dmy(static_cast<std::int16_t>(day), 6, static_cast<std::uint16_t>(year));
            manager.daily_update(game_state().today);
        }
        // The cast is unchecked and relies on award 0 of set 0 being a yearly award. A last
        // history entry of -1 means no winner was recorded.
        return static_cast<YEAR_AWARD*>(manager.get_award(0, 0))->history_last();
    };
    EXPECT_EQ(golden_boot_year(2001), -1);
    EXPECT_EQ(golden_boot_year(2003), -1);
    // The world player's shortlist is never filled in 2001 (the international set rests that year).
    game_state().today = DATE::DATE_from_dmy(6, 4, 2001);
    manager.daily_update(game_state().today);
    const YEAR_AWARD* world_player = static_cast<YEAR_AWARD*>(manager.get_award(1, 0));
    ASSERT_NE(world_player->shortlist(), nullptr);
    EXPECT_TRUE(world_player->shortlist()->nominees().empty());
    // The size is how many nominees the list calls for, not how many it has, so it is 10 even
    // while the list is empty.
    EXPECT_EQ(world_player->shortlist()->size(), 10);
}

// A voted award names its nominees only when its whole shortlist qualifies, the last pass (5 games) included:
// one short, no shortlist is filled or registered (so no vote is asked for); with the last one's fifth game it is.
TEST_F(AWARD_SETS_TEST, AShortlistOneShortOfQualifiedPlayersDecidesNothing)
{
    play_every_nation();
    // A probe for the registry: add_shortlist returns the index given, which shows how many lists
    // came before. Declared ahead of the manager, it is destroyed after it, so the manager does
    // not outlive a list it was handed.
    AWARD_SHORTLIST counter(AWARD_SCOPE{1, -1, -1, -1, 3});
    AWARD_MANAGER manager;
    set_award_manager(&manager);
    game_state().today = DATE::DATE_from_dmy(6, 4, 2002);
    auto* world_player = static_cast<YEAR_AWARD*>(manager.get_award(1, 0));
    ASSERT_NE(world_player, nullptr);
    ASSERT_NE(world_player->shortlist(), nullptr);
    const int size = world_player->shortlist()->size();
    NATION_AWARDS* set = manager.set(1);
    ASSERT_NE(set, nullptr);

    YEAR_RATINGS ratings(season_ratings_reset_day);
    FIXTURE fixture{};
    fixture.comp_id = -1;
    const DATABASE_TABLES& t = database_tables();
    std::vector<std::int32_t> players;
    // Not all staff are players, so those without a player record are passed over. The assertion
    // after the loop makes sure enough were found.
    for (std::int32_t i = 0; i < t.staff.count && static_cast<int>(players.size()) < size; ++i)
        if (t.players.get(t.staff[i].player)) players.push_back(i);
    ASSERT_EQ(static_cast<int>(players.size()), size);
    auto play = [&](std::int32_t person, int games) {
        MATCH_PLAYER_LINE line{};
        line.person = person;
        line.rating = 7;
        // Every game earns the same rating of 7, so only the number of games sets the players
        // apart.
        for (int g = 0; g < games; ++g) ratings.add_rating(line, fixture, -1);
    };
    // Stops one short of the end: with a size of 10, nine players get 25 games and the tenth gets
    // 4, one below the five of the last pass.
    for (int k = 0; k + 1 < size; ++k) play(players[static_cast<std::size_t>(k)], 25);
    play(players.back(), 4);

    set->decide_year_award(game_state().today, world_player, &ratings, -1, -1, -1, -1, -1, 0, -1);
    EXPECT_TRUE(world_player->shortlist()->nominees().empty());
    // Index 0 shows the registry was empty, but the probe itself now occupies that place.
    EXPECT_EQ(manager.add_shortlist(&counter), 0) << "no shortlist registered";

    // Ratings add up over calls, so this is the fifth game, and the same decision can be asked for
    // again.
    play(players.back(), 1);
    set->decide_year_award(game_state().today, world_player, &ratings, -1, -1, -1, -1, -1, 0, -1);
    EXPECT_EQ(static_cast<int>(world_player->shortlist()->nominees().size()), size);
    // The probe took 0 and the decided shortlist 1, so the next index is 2.
    EXPECT_EQ(manager.add_shortlist(&counter), 2);
}

TEST_F(AWARD_SETS_TEST, RussiaNamesNoPlayerOfJuneAndMovesItsMonthsOn)
{
    play_every_nation();
    const std::int32_t russia = nation_by_name("Russia");
    TABLE_AWARDS set(*table_named("RUSSIA_AWARDS"), russia);
    MONTH_AWARD* premier = set.month_award(3);
    ASSERT_NE(premier, nullptr);
    // The unary plus gives the macro a promoted value instead of a reference to the field itself.
    EXPECT_EQ(+premier->months()[0].year, 2001);
    const std::int8_t key = find_key_nation(database_tables().nations.get(russia));
    // Confirms that the lookup found Russia's own slot before its season change day is used.
    ASSERT_EQ(get_key_nation(key).nation, database_tables().nations.get(russia));
    const DATE change = DATE::DATE_from_day_of_year(get_key_nation(key).season_change_day, 2001);
    // The update on the season change day moves the first month's year from 2001 to 2002; its
    // month number is still expected to be 3.
    set.daily_update(change);
    EXPECT_EQ(+premier->months()[0].year, 2002);
    EXPECT_EQ(premier->months()[0].month, 3);
}

// ---- Shortlists ----

namespace {

class SHORTLIST_TEST : public AWARD_SETS_TEST {
protected:
    // A human manager in the last slot, managing the first club of the nation.
    STAFF& human(std::int32_t club)
    {
        DATABASE_TABLES& t = database_tables();
        // Every call reuses this one slot, so a second call moves the earlier human to another
        // club instead of adding a person.
        STAFF& person = t.staff[t.staff.count - 1];
        person.kind = 1;
        person.club = club;
        return person;
    }
    std::int32_t first_club_of(std::int32_t nation)
    {
        DATABASE_TABLES& t = database_tables();
        for (std::int32_t i = 0; i < t.clubs.count; ++i)
            if (t.clubs[i].nation == nation) return i;
        // A nation without clubs gives -1.
        return -1;
    }
    // Three players with scores 3, 2, 1.
    void fill(AWARD_SHORTLIST& list)
    {
        DATABASE_TABLES& t = database_tables();
        int added = 0;
        // The score falls as players are added: with a size of 3 the first gets 3 - 0 = 3, then 2,
        // then 1. The first nominee is thus the best.
        for (std::int32_t i = 0; i < t.staff.count && added < list.size(); ++i)
            if (t.players.get(t.staff[i].player)) list.add_nominee(&t.staff[i], nullptr, static_cast<float>(list.size() - added++));
    }
};

}  // namespace

TEST_F(SHORTLIST_TEST, ComputerVotesFavourTheBestAndHumansVoteOnce)
{
    const std::int32_t england = nation_by_name("England");
    AWARD_SHORTLIST list(AWARD_SCOPE{1, -1, england, -1, 3});
    fill(list);
    ASSERT_EQ(list.nominees().size(), 3u);
    const std::int32_t best = list.nominees()[0].staff_id, third = list.nominees()[2].staff_id;

    STAFF& manager = human(first_club_of(england));
    // -1 means the manager may vote but has not yet; -2, further down, means the scope gives him
    // no vote.
    EXPECT_EQ(list.get_vote(manager), -1);
    // The human backs the weakest nominee, so his vote can be told apart from the computer votes,
    // which favour the best.
    const STAFF* nominee = database_tables().staff.get(third);
    EXPECT_TRUE(list.add_vote(manager, *nominee));
    EXPECT_FALSE(list.add_vote(manager, *nominee));  // a second vote is refused
    EXPECT_EQ(list.nominees()[2].votes, 1);

    // Outside the scope: no vote.
    STAFF& outsider = human(first_club_of(nation_by_name("Spain")));
    // The outsider is the same staff record as the manager above, now at a Spanish club. A new
    // list is used because the first one already holds his vote.
    AWARD_SHORTLIST other(AWARD_SCOPE{1, -1, england, -1, 3});
    fill(other);
    EXPECT_EQ(other.get_vote(outsider), -2);
    // Puts the shared record back at an English club, inside the list's scope again, before the
    // votes are counted.
    outsider.club = first_club_of(england);

    std::vector<const STAFF*> out;
    EXPECT_EQ(list.count_votes(out, 3), 3);
    // The human's vote is the third nominee's only one; the best by score has most.
    for (const AWARD_NOMINEE& n : list.nominees()) {
        // Found by staff id, not by position, so the check holds even if counting reorders the
        // nominees.
        if (n.staff_id == third) {
            EXPECT_EQ(n.votes, 1);
        }
    }
    EXPECT_EQ(out[0]->id, best);
}

TEST_F(SHORTLIST_TEST, SavedBlockKeepsNomineesVotesAndDateAndRefusesTooMany)
{
    const std::int32_t england = nation_by_name("England");
    const AWARD_SCOPE scope{1, -1, england, -1, 3};
    AWARD_SHORTLIST list(scope);
    fill(list);
    STAFF& manager = human(first_club_of(england));
    ASSERT_TRUE(list.add_vote(manager, *database_tables().staff.get(list.nominees()[1].staff_id)));
    list.decide(DATE::DATE_from_dmy(6, 4, 2002), 1, 0);  // no award manager: not registered

    STATE_STREAM out;
    // The same describe call writes to an empty stream and reads from one made with bytes, so
    // saving and loading follow one layout.
    list.describe(out);
    const std::vector<std::uint8_t> bytes = out.take();
    // Built with the same scope, whose size limits how many nominees a block may bring.
    AWARD_SHORTLIST loaded(scope);
    STATE_STREAM in(bytes, "shortlist");
    loaded.describe(in);
    ASSERT_TRUE(in.ok()) << in.error();
    EXPECT_EQ(loaded.nominees().size(), 3u);
    EXPECT_EQ(loaded.get_vote(manager), list.get_vote(manager));
    EXPECT_EQ(loaded.decided().day, list.decided().day);
    EXPECT_EQ(loaded.registry_index(), -1);

    // A block claiming more nominees than the scope holds is refused.
    std::vector<std::uint8_t> damaged = bytes;
    // The block starts with the number of nominees, so this turns 3 into 4 while the scope holds
    // 3.
    damaged[0] = 4;
    AWARD_SHORTLIST refused(scope);
    STATE_STREAM bad(damaged, "shortlist");
    refused.describe(bad);
    EXPECT_FALSE(bad.ok());
}

TEST_F(SHORTLIST_TEST, VoteInvitationHoldsThePickedNomineeOnly)
{
    play_every_nation();
    AWARD_MANAGER manager;
    const std::int32_t england = nation_by_name("England");
    STAFF& voter = human(first_club_of(england));
    // The voter sits in the last staff slot, so the first two records serve as two other people.
    const STAFF& picked = database_tables().staff[0];
    const STAFF& other = database_tables().staff[1];
    manager.set_vote_invitation(voter, &picked, 1, 0);
    // The invitation leads back to the award at set 1, index 0, the pair it was stored with.
    EXPECT_EQ(manager.get_vote_invitation(&voter, picked), manager.get_award(1, 0));
    EXPECT_EQ(manager.get_vote_invitation(&voter, other), nullptr);
    // A null pick replaces the earlier one, so the nominee accepted above no longer matches. A
    // null voter is answered with null as well.
    manager.set_vote_invitation(voter, nullptr, 1, 0);  // "Back": nobody picked
    EXPECT_EQ(manager.get_vote_invitation(&voter, picked), nullptr);
    EXPECT_EQ(manager.get_vote_invitation(nullptr, picked), nullptr);
}
