/*
 * Exercises the table of key nations: its entries for the world, the continents and single
 * nations, and what is derived from them. Each test starts from a small world in which the table
 * is set up first and its active entries then get slots, since lookups by slot depend on that
 * order. Clubs, stadiums and competitions are resolved to an entry or a slot, and the entry's
 * dates decide season years, captions and the day a season rolls over. Tables, today's date and
 * nation ids such as ARGENTINA are global, so tests edit them in place and the fixture clears them
 * afterwards. Faulty calls are checked through the count of recorded reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/comp/comp_objects.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "code/services/ruling_bodies.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_comp.h"
#include "tests/support/test_world.h"

namespace {

using test_support::TEST_COMP;

// Positions in the key nation table, not record numbers in the database: England's entry 14
// belongs to nation record 0, Scotland's 28 to record 1 and Argentina's 8 to record 2.
constexpr int england = 14, scotland = 28, argentina = 8;

class KEY_NATIONS : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        ASSERT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
    }
    // The order runs from users to owners. The competition registry holds raw pointers to objects
    // owned by the entries, and the entries point at database records, so the registry goes first,
    // then the entries, then the tables.
    void TearDown() override
    {
        reset_comp_objects();
        reset_key_nations();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
    }
    // Months count from zero: 20, 5 is 20 June.
    static void set_today(int day, int month, int year) { game_state().today = DATE::DATE_from_dmy(day, month, year); }
    static const CLUB* club(int id) { return &database_tables().clubs.records[static_cast<std::size_t>(id)]; }
    static const CLUB_COMP* comp(int id) { return &database_tables().comps.records[static_cast<std::size_t>(id)]; }

    test_support::RECORDING_REPORTS reports;
};

TEST_F(KEY_NATIONS, the_table_holds_the_nations_bodies_and_calendars)
{
    const KEY_NATION& entry = get_key_nation(england);
    EXPECT_EQ(entry.nation, &database_tables().nations.records[0]);
    EXPECT_EQ(entry.main_cup, comp(2));
    EXPECT_EQ(entry.league_cup, nullptr);  // no league cup record in this world
    // Days of the year count from zero too: January to May of a leap year have 152 days, and 19
    // more reach 20 June, day 171. In an ordinary year the same number falls on 21 June.
    EXPECT_EQ(entry.season_change_day, 171);  // 20 June of a leap year
    EXPECT_EQ(entry.spans_new_year, 1);
    EXPECT_EQ(entry.season_start, DATE::DATE_from_dmy(10, 7, 2001, 5));
    EXPECT_EQ(entry.season_end, DATE::DATE_from_dmy(31, 4, 2001));
    EXPECT_EQ(get_key_nation(3).continent, &database_tables().continents.records[0]);
    EXPECT_EQ(get_key_nation(3).main_cup, comp(8));
    // Entry 4 has no continent; it is also the answer for a nation that has no entry of its own.
    EXPECT_EQ(get_key_nation(4).continent, nullptr);
    EXPECT_EQ(get_key_nation(11).spans_new_year, 0);  // Brazil
    EXPECT_EQ(get_key_nation(11).nation, nullptr);    // not in this world

    // Without nation records the setup must refuse with a 0 and a single report.
    database_tables().nations.release();
    EXPECT_EQ(setup_key_nations(), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(KEY_NATIONS, active_entries_get_slots_in_table_order)
{
    // The eight world and continent entries keep their own index as slot. The selected nations
    // follow without gaps, so England gets 8, Scotland 9, and the count is 10 although their
    // entries lie at 14 and 28.
    for (int i = 0; i < first_nation_entry; ++i) EXPECT_EQ(get_key_nation(i).slot, i) << i;
    EXPECT_EQ(get_key_nation(england).slot, 8);
    EXPECT_EQ(get_key_nation(scotland).slot, 9);
    EXPECT_EQ(get_key_nation(argentina).slot, no_key_nation_slot);  // not selected
    EXPECT_EQ(get_key_nation(11).slot, no_key_nation_slot);         // not in the database
    EXPECT_EQ(key_nation_count(), 10);
    EXPECT_EQ(find_key_nation_by_slot(9), scotland);
    // An unknown slot is reported and falls back to entry 3, the European one.
    EXPECT_EQ(find_key_nation_by_slot(40), 3);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(KEY_NATIONS, lookups_of_nations_clubs_and_competitions)
{
    const DATABASE_TABLES& t = database_tables();
    EXPECT_EQ(find_key_nation(&t.nations.records[1]), scotland);
    EXPECT_EQ(get_club_key_nation(club(3)), england);
    EXPECT_EQ(get_club_key_nation(club(9)), scotland);
    EXPECT_EQ(get_club_key_nation(club(16)), 5);  // unselected Argentina: its continent's entry
    EXPECT_EQ(get_club_key_nation(club(25)), 1);  // a national side
    EXPECT_EQ(get_comp_key_nation(comp(0)), england);
    // Selection matters for clubs but not here: a competition of unselected Argentina still
    // answers Argentina's own entry, while its club above answered the continent's.
    EXPECT_EQ(get_comp_key_nation(comp(6)), argentina);
    EXPECT_EQ(get_comp_key_nation(comp(8)), 3);  // Europe's club cup
    EXPECT_EQ(get_comp_key_nation(comp(9)), 0);  // the world cup
    EXPECT_EQ(reports.error_count(), 0u);
    // Each of these three null calls adds one report and still returns a usable default.
    EXPECT_EQ(get_comp_key_nation(nullptr), 3);
    EXPECT_EQ(is_world_comp(nullptr), 0);
    EXPECT_EQ(is_other_international_comp(nullptr), 0);
    EXPECT_EQ(reports.error_count(), 3u);
    EXPECT_EQ(is_key_continent(&t.continents.records[0]), 1);
    EXPECT_EQ(is_key_continent(&t.continents.records[1]), 0);
    EXPECT_EQ(get_main_nation(), &t.nations.records[0]);
    EXPECT_EQ(get_main_continent(), &t.continents.records[0]);
    // main_nation is a record number in the nations table, so 1 picks Scotland.
    game_state().main_nation = 1;
    EXPECT_EQ(get_main_nation(), &t.nations.records[1]);
}

TEST_F(KEY_NATIONS, a_nation_outside_the_table_answers_4_and_its_clubs_their_continent)
{
    // With the global at -1 the repeated setup finds no nation for Argentina's entry, though
    // record 2 is still in the database. Its clubs then go by continent, entry 5, until the record
    // is marked as selected; a selected nation without an entry gives 0 and a report.
    ARGENTINA = -1;
    setup_key_nations();
    EXPECT_EQ(find_key_nation(&database_tables().nations.records[2]), 4);
    EXPECT_EQ(get_club_key_nation(club(20)), 5);
    database_tables().nations.records[2].selection_flags = 1;  // selected, yet without an entry
    EXPECT_EQ(get_club_key_nation(club(20)), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(KEY_NATIONS, calendar_slots_of_clubs_stadiums_and_competitions)
{
    const DATABASE_TABLES& t = database_tables();
    EXPECT_EQ(get_club_key_nation_slot(club(0)), 8);
    // The slot differs from the entry found by get_club_key_nation: club 16 belongs to entry 5
    // there, but its games go by slot 3 because Argentina is not selected.
    EXPECT_EQ(get_club_key_nation_slot(club(16)), 3);
    EXPECT_EQ(get_club_key_nation_slot(club(26)), 0);  // Argentina's side: no selected entry
    EXPECT_EQ(get_club_key_nation_slot(club(24)), 8);  // England's side
    EXPECT_EQ(get_venue_key_nation_slot(&t.stadiums.records[9]), 9);
    EXPECT_EQ(get_venue_key_nation_slot(&t.stadiums.records[17]), 3);
    EXPECT_EQ(get_venue_key_nation_slot(nullptr), 3);
    EXPECT_EQ(get_comp_key_nation_slot(comp(3)), 9);
    EXPECT_EQ(get_comp_key_nation_slot(comp(6)), 3);
    EXPECT_EQ(get_comp_key_nation_slot(comp(9)), 0);
    EXPECT_EQ(get_comp_key_nation_slot(comp(8)), 3);
    FRIENDLY = 10;  // the friendlies' own competition: a spare record here
    // For a friendly the two clubs decide. Clubs 0 and 1 are both English and share slot 8, clubs
    // 0 and 9 come from different nations and get 3, and a national side such as 24 moves the game
    // to slot 1.
    EXPECT_EQ(get_comp_key_nation_slot(comp(10), 10, 0, 1), 8);
    EXPECT_EQ(get_comp_key_nation_slot(comp(10), 10, 0, 9), 3);
    EXPECT_EQ(get_comp_key_nation_slot(comp(10), 10, 24, 9), 1);
    EXPECT_EQ(get_comp_key_nation_slot(comp(50), 10, 8, 9), 9);  // a friendly tournament slot
    EXPECT_EQ(get_comp_key_nation_slot(comp(10), 10, 16, 17), 3);
}

TEST_F(KEY_NATIONS, season_years_and_texts)
{
    struct CASE {
        int spans;
        int change_day, change_month;
        int day, month, year;
        int season_year;
        const char* text;
    };
    // Row one: 1 June 2001 lies before the change on 20 June, so the season is still that of 2000
    // and reads 2000/1. A season within one year shows a single year, and that can differ from the
    // season year: on 10 January, before a change on 20 January, the season year is 2000 but the
    // text says 2001.
    const CASE cases[] = {
        {1, 20, 5, 1, 5, 2001, 2000, "2000/1"},
        {1, 20, 5, 21, 5, 2001, 2001, "2001/2"},
        {0, 27, 11, 1, 5, 2001, 2001, "2001"},
        {0, 20, 0, 10, 0, 2001, 2000, "2001"},
        {0, 20, 0, 25, 0, 2001, 2001, "2001"},
        {1, 20, 5, 1, 5, 2009, 2008, "2008/9"},
    };
    for (const CASE& c : cases) {
        KEY_NATION& entry = get_key_nation(england);
        entry.spans_new_year = c.spans;
        // The day number is taken from 2000, a leap year, as in the table. 20 June thus becomes
        // 171, which is 21 June in 2001, so the second row tests the change day itself and expects
        // the new season.
        entry.season_change_day = DATE::DATE_from_dmy(static_cast<std::int16_t>(c.change_day), static_cast<std::int8_t>(c.change_month), 2000).day;
        set_today(c.day, c.month, c.year);
        EXPECT_EQ(get_club_season_year(club(2)), c.season_year) << c.text;
        char text[20];
        ASSERT_EQ(format_club_season(0, club(2), text, sizeof text), 1);
        EXPECT_STREQ(text, c.text);
        ASSERT_EQ(format_comp_season(0, comp(0), text, sizeof text), 1);
        EXPECT_STREQ(text, c.text);
    }
    char text[20];
    // A year other than zero is printed as given; zero stands for the season of today's date.
    ASSERT_EQ(format_club_season(1998, club(2), text, sizeof text), 1);
    EXPECT_STREQ(text, "1998/9");
    ASSERT_EQ(format_club_season(1998, club(24), text, sizeof text), 1);  // a national side: one year
    EXPECT_STREQ(text, "1998");
    ASSERT_EQ(format_comp_season(0, comp(9), text, sizeof text), 1);  // the world cup: one year
    // Today is still 1 June 2009 from the last row. England's season is that of 2008, but a
    // competition outside the nations shows the current year.
    EXPECT_STREQ(text, "2009");
    EXPECT_EQ(get_club_season_year(nullptr), 2009);
    // The texts here would fit, as 2008/9 needs 7 bytes with its terminator, but a length of 9 is
    // refused whatever the text.
    EXPECT_EQ(format_club_season(0, club(2), text, 9), 0);
    EXPECT_EQ(format_comp_season(0, comp(0), text, 9), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(KEY_NATIONS, season_dates_of_a_club)
{
    // The dates are built from the season's days of the year in the chosen years.
    struct CASE {
        int start_day, start_month, end_day, end_month;
        int day, month;
        int start_year, end_year;
        int result;
    };
    // In a season from 10 August to 31 May, 1 March 2001 lies inside 2000-2001 and gives 1. 15
    // June lies between two seasons: the result is 0, with the coming start and the past end, both
    // in 2001. For a season from 1 April to 30 October, a day after the end already gets the dates
    // of 2002 and a 1.
    const CASE cases[] = {
        {10, 7, 31, 4, 1, 2, 2000, 2001, 1},  {10, 7, 31, 4, 15, 5, 2001, 2001, 0},
        {10, 7, 31, 4, 20, 7, 2001, 2002, 1}, {1, 3, 30, 9, 1, 2, 2001, 2001, 0},
        {1, 3, 30, 9, 1, 6, 2001, 2001, 1},   {1, 3, 30, 9, 1, 11, 2002, 2002, 1},
    };
    for (const CASE& c : cases) {
        KEY_NATION& entry = get_key_nation(england);
        entry.season_start = DATE::DATE_from_dmy(static_cast<std::int16_t>(c.start_day), static_cast<std::int8_t>(c.start_month), 2001);
        entry.season_end = DATE::DATE_from_dmy(static_cast<std::int16_t>(c.end_day), static_cast<std::int8_t>(c.end_month), 2001);
        set_today(c.day, c.month, 2001);
        DATE start, end;
        EXPECT_EQ(get_club_season_dates(club(1), &start, &end), c.result) << c.day << "." << c.month;
        EXPECT_EQ(start, DATE::DATE_from_day_of_year(entry.season_start.day, static_cast<std::uint16_t>(c.start_year)));
        EXPECT_EQ(end, DATE::DATE_from_day_of_year(entry.season_end.day, static_cast<std::uint16_t>(c.end_year)));
        // Both outputs are optional, and leaving them out must not change the result.
        EXPECT_EQ(get_club_season_dates(club(1), nullptr, nullptr), c.result);
    }
    // A club without a nation takes the European entry's season.
    get_key_nation(3).season_start = DATE::DATE_from_dmy(23, 5, 2001);
    get_key_nation(3).season_end = DATE::DATE_from_dmy(20, 4, 2001);
    // 1 June falls in the gap between 20 May and 23 June of entry 3, hence 0. England's entry
    // still holds April to October from the last row and would give 1, so the result shows which
    // entry was used.
    set_today(1, 5, 2001);
    database_tables().clubs.records[1].nation = no_link;
    EXPECT_EQ(get_club_season_dates(club(1), nullptr, nullptr), 0);
}

TEST_F(KEY_NATIONS, creators_build_the_competitions_of_active_entries)
{
    // The creators are lambdas without captures, so they can reach this list only because it is
    // static. It is cleared since a static outlives a single run of the test.
    static std::vector<int> called;
    called.clear();
    KEY_NATION_CREATORS creators{};
    creators[england] = [](KEY_NATION* entry) {
        called.push_back(england);
        entry->comps.push_back(std::make_unique<TEST_COMP>(0));
        // An empty place in the list is allowed: it counts towards comp_count, and saving still
        // succeeds with it.
        entry->comps.push_back(nullptr);
        entry->start_rule.year = 2002;
        return 1;
    };
    // Argentina is not selected, so this creator must not run; the list of calls below leaves it
    // out.
    creators[argentina] = [](KEY_NATION*) {
        called.push_back(argentina);
        return 1;
    };
    // A creator that returns 0 makes the whole run return 0 and adds a report, but what England's
    // creator built before it stays.
    creators[scotland] = [](KEY_NATION*) {
        called.push_back(scotland);
        return 0;
    };
    setup_key_nations(&creators);
    assign_key_nation_slots();
    EXPECT_EQ(run_key_nation_creators(), 0);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(called, (std::vector<int>{england, scotland}));
    const KEY_NATION& entry = get_key_nation(england);
    EXPECT_EQ(entry.comp_count, 2);
    // The creator set the year of the start rule to 2002, and the season start shows it, so the
    // dates are worked out after the creator has run.
    EXPECT_EQ(entry.season_start.year, 2002);
    EXPECT_EQ(save_key_nation_comps(), 1);
    // The entries own their competitions: destroying them empties the list and sets the count back
    // to zero.
    destroy_key_nation_comps();
    EXPECT_EQ(entry.comp_count, 0);
    EXPECT_TRUE(entry.comps.empty());
}

// Records which ruling bodies are told of a new season. The list is mutable because new_season is
// const in the interface.
class RULING_BODIES : public RULING_BODY_SERVICES {
public:
    void new_season(std::uint8_t body) const override { started.push_back(body); }
    mutable std::vector<int> started;
};

TEST_F(KEY_NATIONS, seasons_roll_over_on_the_change_day_for_completed_chains)
{
    RULING_BODIES bodies;
    // Declared after bodies, so the service is uninstalled before the object it points to goes
    // away.
    SCOPED_SERVICE<RULING_BODY_SERVICES> installed(&bodies);
    KEY_NATION& entry = get_key_nation(england);
    entry.comps.push_back(std::make_unique<TEST_COMP>(0));
    entry.comps.push_back(std::make_unique<TEST_COMP>(1));
    entry.comps.push_back(std::make_unique<TEST_COMP>(2));
    auto& top = static_cast<TEST_COMP&>(*entry.comps[0]);
    auto& second = static_cast<TEST_COMP&>(*entry.comps[1]);
    auto& cup = static_cast<TEST_COMP&>(*entry.comps[2]);
    // The two divisions form a chain linked by ids in both directions, 0 down to 1 and 1 back up
    // to 0, while the cup stands alone. Because the links are ids, the objects are registered
    // under theirs below.
    top.next_id = 1;
    second.parent_id = 0;
    top.ruling_body = 7;
    top.completed = cup.completed = true;
    reset_comp_objects(database_tables().comps.count);
    for (auto& comp : entry.comps) set_comp_object(comp->id(), comp.get());

    const DATE change_day = DATE::DATE_from_day_of_year(entry.season_change_day, 2001);
    process_season_ends(change_day.subtract_days(1));
    EXPECT_EQ(top.new_seasons + second.new_seasons + cup.new_seasons, 0);
    process_season_ends(change_day);  // the second division is not done: that chain waits a year
    EXPECT_EQ(top.new_seasons, 0);
    EXPECT_EQ(cup.new_seasons, 1);
    EXPECT_TRUE(bodies.started.empty());

    second.completed = true;
    cup.deferred = 1;
    // The chain is complete by now, but the day after the change day does nothing: the date must
    // match exactly. Running the change day itself again then starts the season.
    process_season_ends(change_day.add_days(1));
    EXPECT_EQ(top.new_seasons, 0);
    process_season_ends(change_day);
    EXPECT_EQ(top.new_seasons, 1);
    EXPECT_EQ(second.new_seasons, 0);  // its chain is rolled over by the top division
    EXPECT_EQ(cup.new_seasons, 1);     // deferred
    // Body 7 is told once, when the top division starts its new season, and not while the chain
    // was waiting.
    EXPECT_EQ(bodies.started, std::vector<int>{7});
}

TEST_F(KEY_NATIONS, season_dates_move_on_at_the_change_day)
{
    KEY_NATION& entry = get_key_nation(england);
    entry.year_step = 1;
    const DATE change_day = DATE::DATE_from_day_of_year(entry.season_change_day, 2001);
    process_season_ends(change_day);  // the rules are of this year: they stay
    EXPECT_EQ(+entry.start_rule.year, 2001);
    // With the start rule a year behind, the change day adds year_step to both rules: 2000 becomes
    // 2001, and the end rule goes from 2001 to 2002 with it. The season end is then worked out
    // anew from its rule.
    entry.start_rule.year = 2000;
    entry.end_rule.year = 2001;
    process_season_ends(change_day);
    EXPECT_EQ(+entry.start_rule.year, 2001);
    EXPECT_EQ(+entry.end_rule.year, 2002);
    EXPECT_EQ(entry.season_end, DATE::DATE_from_dmy(31, 4, 2002));
}

TEST_F(KEY_NATIONS, extra_division_captions)
{
    const DATABASE_TABLES& t = database_tables();
    char text[40];
    EXPECT_EQ(get_extra_division_text(&t.nations.records[0], text, sizeof text), 1);
    EXPECT_STREQ(text, "Conference Division");
    // Without a buffer the call just answers whether the nation has such a caption.
    EXPECT_EQ(get_extra_division_text(&t.nations.records[0], nullptr, 0), 1);
    EXPECT_EQ(get_extra_division_text(&t.nations.records[1], text, sizeof text), 0);
    EXPECT_EQ(get_extra_division_text(nullptr, text, sizeof text), 0);
    EXPECT_EQ(reports.error_count(), 0u);
    // "Conference Division" has 19 characters and needs a twentieth byte for the terminator, so
    // this length is refused and reported.
    EXPECT_EQ(get_extra_division_text(&t.nations.records[0], text, 19), 0);
    EXPECT_EQ(reports.error_count(), 1u);
    const std::pair<std::int32_t*, const char*> captions[] = {
        {&GERMANY, "Regional Divisions"}, {&ITALY, "Serie C2 A, B, C"}, {&PORTUGAL, "Second Division B"},
        {&SPAIN, "Second Division B"}, {&SWEDEN, "Second Division"},
    };
    // Record 1 plays each nation in turn by having that nation's global point at it. The global
    // goes back to -1 afterwards so that the next pass does not match the previous nation.
    for (const auto& [global, caption] : captions) {
        *global = 1;
        EXPECT_EQ(get_extra_division_text(&t.nations.records[1], text, sizeof text), 1);
        EXPECT_STREQ(text, caption);
        *global = -1;
    }
}

// A world with the 27 table nations, the first `selected` of them (in table order) selected.
void make_table_nations(int selected)
{
    // The globals and the names below run in the same order, and position n becomes the record
    // number, so the two lists must be changed together.
    std::int32_t* globals[] = {&ARGENTINA, &AUSTRALIA, &BELGIUM, &BRAZIL, &CROATIA, &DENMARK, &ENGLAND,
                               &FINLAND, &FRANCE, &GERMANY, &GREECE, &HOLLAND, &REPUBLIC_OF_IRELAND, &ITALY,
                               &JAPAN, &NORTHERN_IRELAND, &NORWAY, &POLAND, &PORTUGAL, &RUSSIA, &SCOTLAND,
                               &SOUTH_KOREA, &SPAIN, &SWEDEN, &TURKEY, &UNITED_STATES, &WALES};
    const char* names[] = {"Argentina", "Australia", "Belgium", "Brazil", "Croatia", "Denmark", "England",
                           "Finland", "France", "Germany", "Greece", "Holland", "Ireland", "Italy", "Japan",
                           "Northern Ireland", "Norway", "Poland", "Portugal", "Russia", "Scotland",
                           "South Korea", "Spain", "Sweden", "Turkey", "United States", "Wales"};
    test_support::allocate_with_ids(database_tables().nations, 27);
    for (int n = 0; n < 27; ++n) {
        NATION& nation = database_tables().nations.records[static_cast<std::size_t>(n)];
        test_support::set_text(nation.name, names[n]);
        test_support::set_text(nation.short_name, names[n]);
        nation.continent = 0;
        // Flags of 3 put a nation in the main selection as well; a value of 1 means selected
        // without it.
        nation.selection_flags = n < selected ? 3 : 0;
        *globals[n] = n;
    }
    // The table has to be set up again because the nation records and the globals it was built
    // from have just been replaced.
    setup_key_nations();
}

TEST_F(KEY_NATIONS, seventeen_nations_take_two_pages_split_at_the_ninth)
{
    struct CASE {
        int selected;
        int pages;
        char split;
        const char* first;
        const char* second;
    };
    // Seventeen nations are the first number to need a second page. They run from Argentina to
    // Norway with France in the middle, so the split letter is F; of all 27 the middle one is
    // Italy, giving I. Captions for both halves are available even when one page is enough.
    const CASE cases[] = {
        {17, 2, 'F', "Nations A-F", "Nations G-Z"},
        {16, 1, 'F', "Nations A-F", "Nations G-Z"},
        {27, 2, 'I', "Nations A-I", "Nations J-Z"},
    };
    for (const CASE& c : cases) {
        make_table_nations(c.selected);
        const NATION_PAGES pages(0, sort_key_nations(0), 0);
        EXPECT_EQ(pages.counted(), c.selected);
        EXPECT_EQ(pages.page_count(), c.pages) << c.selected;
        EXPECT_EQ(pages.split_character(), c.split) << c.selected;
        char caption[30];
        ASSERT_EQ(pages.get_caption(caption, sizeof caption, 0), 1);
        EXPECT_STREQ(caption, c.first);
        ASSERT_EQ(pages.get_caption(caption, sizeof caption, 1), 1);
        EXPECT_STREQ(caption, c.second);
    }
    make_table_nations(17);
    const NATION_PAGES pages(0, sort_key_nations(0), 0);
    EXPECT_EQ(pages.page_of(&database_tables().nations.records[8]), 0);  // France
    EXPECT_EQ(pages.page_of(&database_tables().nations.records[9]), 1);  // Germany
    database_tables().nations.records[0].selection_flags = 1;  // selected, but not in the main selection
    // With 1 as first argument just the main selection counts, so Argentina drops out and 16 of
    // the 17 remain.
    EXPECT_EQ(NATION_PAGES(1, sort_key_nations(0), 0).counted(), 16);
    char caption[30];
    // "Nations A-F" would fit in 12 bytes, yet a length of 19 is refused and reported.
    EXPECT_EQ(pages.get_caption(caption, 19, 0), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(KEY_NATIONS, the_sorted_list_has_the_world_entries_then_continents_then_nations)
{
    make_table_nations(27);
    // Changing the short name alone makes the two sort orders differ: Brazil keeps its place by
    // full name and goes to the end by short name.
    database_tables().nations.records[3].short_name[0] = 'Z';  // Brazil by its short name comes last
    const std::uint8_t* full = sort_key_nations(0);
    // Copied at once, because the second sort writes into the same list.
    const std::vector<int> by_name(full, full + key_nation_total);
    EXPECT_EQ((std::vector<int>(by_name.begin(), by_name.begin() + 3)), (std::vector<int>{0, 1, 2}));
    for (int k = 3; k < 8; ++k) EXPECT_LT(by_name[static_cast<std::size_t>(k)], first_nation_entry);
    EXPECT_EQ(by_name[8], argentina);
    EXPECT_EQ(by_name[34], 34);  // Wales
    const std::uint8_t* short_names = sort_key_nations(1);
    EXPECT_EQ(short_names[34], 11);  // Brazil's entry
    EXPECT_EQ(full, short_names);    // one list, overwritten by the next call
}

}  // namespace
