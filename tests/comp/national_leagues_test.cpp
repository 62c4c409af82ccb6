// The Spanish, Portuguese, Turkish, Russian, Swedish and Polish chains: settings, calendars, the reserve-club
// rules, the exchanges with the unplayed levels, the title and promotion play-offs, the Swedish regrouping,
// and two scripted seasons of each.
#include <algorithm>
#include <set>

#include "code/comp/comp_schedule.h"
#include "code/comp/cup.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/decider_league.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/poland.h"
#include "code/comp/leagues/portugal.h"
#include "code/comp/leagues/russia.h"
#include "code/comp/leagues/spain.h"
#include "code/comp/leagues/sweden.h"
#include "code/comp/leagues/turkey.h"
#include "code/database/names/names_seam.h"
#include "code/database/national_sides.h"
#include "tests/comp/nation_world.h"

namespace nation_test {
namespace {

// Gives the rows the league would play in another season. The schedule is built from the league's
// own season_year, so the year is swapped in for the call and put back before returning; otherwise
// a later play_until would run on a wrong season. A stage of -1 means the league's own matches, 0
// and up one of its stages.
std::vector<LEAGUE_MATCH_DAY> calendar_of(LEAGUE& league, std::int16_t season, int stage = -1)
{
    const std::int16_t kept = league.season_year;
    league.season_year = season;
    COMP_SCHEDULE schedule;
    // EXPECT rather than ASSERT: a fatal googletest assertion needs a function returning void, and
    // carrying on also lets the next line restore the year.
    EXPECT_TRUE(league.create_schedule(stage, schedule));
    league.season_year = kept;
    return schedule.match_days;
}

// Compares every pair of rows by real date, 703 pairs for 38 rows, so a clash shows up even
// between rows that are not neighbours in the list. An empty or one-row calendar passes, which is
// why the callers check the length as well.
bool shares_a_day(const std::vector<LEAGUE_MATCH_DAY>& days, std::int16_t season)
{
    for (std::size_t a = 0; a < days.size(); ++a)
        for (std::size_t b = a + 1; b < days.size(); ++b)
            if (match_day_date(days[a], season) == match_day_date(days[b], season)) return true;
    return false;
}

// Every calendar of the leagues keeps its length and never puts two rows on one day over 1999-2030.
void expect_clean_calendars(std::initializer_list<std::pair<LEAGUE*, std::size_t>> leagues)
{
    for (std::int16_t season = 1999; season <= 2030; ++season)
        for (const auto& [league, rows] : leagues) {
            // The calendar is rebuilt for each year because the weekday of a given date shifts
            // from year to year, so a clash may show in some seasons only. The league id and year
            // are printed to tell which one failed.
            const std::vector<LEAGUE_MATCH_DAY> days = calendar_of(*league, season);
            EXPECT_EQ(days.size(), rows) << league->id() << " " << season;
            EXPECT_FALSE(shares_a_day(days, season)) << league->id() << " " << season;
        }
}

void expect_in(std::int32_t comp_id, std::initializer_list<std::int32_t> clubs)
{
    // The unary plus hands the macro a promoted copy instead of a reference to the field, and
    // small integer types then print as numbers. The loop does not stop at the first misplaced
    // club, so one run lists them all.
    for (std::int32_t c : clubs) EXPECT_EQ(+club(c).division, comp_id) << "club " << c;
}

// Held at namespace scope because the seam's lambda captures nothing and returns a span over this
// array; the storage must outlive every call through the seam.
AFFILIATED_PAIR spanish_pairs[1];

// Clubs: 0-19 first division, 20-41 second, 42-47 group B1, 48-53 groups B2-B4 (two each).
class SPANISH_LEAGUES : public NATION_WORLD {
protected:
    // Sets up only the world and the name seams. The leagues wait for build(), since each test
    // chooses its own pair of parent and B club.
    void SetUp() override
    {
        make_nation(&SPAIN, {{"Spanish First Division", &SPANISH_FIRST_DIVISION, 20},
                             {"Spanish Second Division", &SPANISH_SECOND_DIVISION, 22},
                             {"Spanish Second Division B1", &SPANISH_SECOND_DIVISION_B1, 6},
                             {"Spanish Second Division B2", &SPANISH_SECOND_DIVISION_B2, 2},
                             {"Spanish Second Division B3", &SPANISH_SECOND_DIVISION_B3, 2},
                             {"Spanish Second Division B4", &SPANISH_SECOND_DIVISION_B4, 2}});
        // Spain is found at index 0; any other named record answers -1, as not present.
        names_seam().named_record = [](NAMED_RECORD r) { return r == NAMED_RECORD::spain ? 0 : -1; };
        names_seam().affiliated_pairs = [] { return std::span<const AFFILIATED_PAIR>(spanish_pairs); };
    }
    // Fills in the pair first and makes the divisions afterwards, because the second division
    // already carries the B club's barred mark when build returns. The casts are unchecked, so
    // each row name must create the class it is cast to.
    void build(std::int32_t parent, std::int32_t b_club)
    {
        spanish_pairs[0] = AFFILIATED_PAIR{parent, b_club};
        top = static_cast<SPA_FIRST*>(keep(make_division("spa_first", 2001, comp_record(SPANISH_FIRST_DIVISION))));
        second =
            static_cast<TABLE_LEAGUE*>(keep(make_division("spa_second", 2001, comp_record(SPANISH_SECOND_DIVISION))));
    }
    SPA_FIRST* top = nullptr;
    TABLE_LEAGUE* second = nullptr;
};

// Club 0 is the parent in the first division and club 21 its B club, second in the club order of
// the second division. The expected moves fit tables that finish in club order, so 21 ends in a
// promotion place it may not use.
TEST_F(SPANISH_LEAGUES, a_b_club_in_a_promotion_place_stays_and_the_next_club_goes_up)
{
    build(0, 21);
    EXPECT_EQ(top->team_count, 20);
    EXPECT_EQ(second->team_count, 22);
    EXPECT_EQ(top->prize_fund, 250000 * 210);
    EXPECT_EQ(+top->league_flags, 0x43);
    EXPECT_EQ(+second->find_table_row(21)->fate, fate_barred);
    // Home and away against every other club: 2 x 19 = 38 rounds for 20 clubs and 2 x 21 = 42 for
    // 22.
    expect_clean_calendars({{top, 38}, {second, 42}});
    // The trailing 1, 7 is the day and month of the season change, so a stop on 2 July leaves
    // exactly one change behind. The count is asserted because the division checks below mean
    // nothing before it.
    play_until(on(2, 7, 2002), 1, 7);
    ASSERT_EQ(season_changes, 1);
    // Club 16, in 17th place, is the last to stay up. The three places go to 20, 22 and 23: 21 is
    // passed over and 23 gains from it.
    expect_in(SPANISH_FIRST_DIVISION, {0, 16, 20, 22, 23});
    // 17, 18 and 19 come down, 21 stays put, 24 just misses promotion and 37 is the last to
    // survive. Three out and three in at the top, four out and four in at the bottom, keep the
    // division at 22.
    expect_in(SPANISH_SECOND_DIVISION, {17, 18, 19, 21, 24, 37, 42, 43, 44, 45});
    expect_in(SPANISH_SECOND_DIVISION_B1, {38, 39, 40, 41, 46});
    EXPECT_EQ(members(SPANISH_FIRST_DIVISION).size(), 20u);
    EXPECT_EQ(members(SPANISH_SECOND_DIVISION).size(), 22u);
    // In the second season only sizes and reported errors are checked; that is enough to show that
    // the exchange, run on already changed divisions, neither loses nor doubles a club.
    play_until(on(2, 7, 2003), 1, 7);
    EXPECT_EQ(season_changes, 2);
    EXPECT_EQ(members(SPANISH_FIRST_DIVISION).size(), 20u);
    EXPECT_EQ(members(SPANISH_SECOND_DIVISION).size(), 22u);
    EXPECT_EQ(reports.error_count(), 0u);
}

// The parent, 19, finishes last of the first division while its B club, 25, is safely placed in
// the second. Both may not share a division, so the parent's fall pushes 25 down as well.
TEST_F(SPANISH_LEAGUES, a_relegated_first_team_drags_its_b_club_down)
{
    build(19, 25);
    play_until(on(2, 7, 2002), 1, 7);
    ASSERT_EQ(season_changes, 1);
    // Five clubs rise here instead of four. Out go 20, 21 and 22 upwards and 25, 38, 39, 40 and 41
    // downwards, eight in all; in come 17, 18 and 19 from above and 42 to 46 from below, again
    // eight.
    expect_in(SPANISH_SECOND_DIVISION, {19, 42, 43, 44, 45, 46});
    expect_in(SPANISH_SECOND_DIVISION_B1, {25, 38, 39, 40, 41});
    EXPECT_EQ(members(SPANISH_SECOND_DIVISION).size(), 22u);
    EXPECT_EQ(reports.error_count(), 0u);
}

// Club 19 of the second division is the B club of club 0 in the premier division. The pair is
// fixed, so unlike the Spanish one it needs no filling in before the leagues are made.
AFFILIATED_PAIR portuguese_pairs[1] = {{0, 19}};

// Clubs: 0-17 premier, 18-35 second, 36-39 north, 40-41 central, 42-43 south.
class PORTUGUESE_LEAGUES : public NATION_WORLD {
protected:
    void SetUp() override
    {
        make_nation(&PORTUGAL, {{"Portuguese Premier Division", &PORTUGUESE_PREMIER_DIVISION, 18},
                                {"Portuguese Second Division", &PORTUGUESE_SECOND_DIVISION, 18},
                                {"Portuguese Second Division B North", &PORTUGUESE_SECOND_DIVISION_B_NORTH, 4},
                                {"Portuguese Second Division B Central", &PORTUGUESE_SECOND_DIVISION_B_CENTRAL, 2},
                                {"Portuguese Second Division B South", &PORTUGUESE_SECOND_DIVISION_B_SOUTH, 2}});
        names_seam().named_record = [](NAMED_RECORD r) { return r == NAMED_RECORD::portugal ? 0 : -1; };
        // Both seams must be in place before the divisions are made below, since the barred mark
        // on club 19 is expected as soon as the set-up ends.
        names_seam().affiliated_pairs = [] { return std::span<const AFFILIATED_PAIR>(portuguese_pairs); };
        top = static_cast<POR_PRM*>(keep(make_division("por_prm", 2001, comp_record(PORTUGUESE_PREMIER_DIVISION))));
        second =
            static_cast<TABLE_LEAGUE*>(keep(make_division("por_second", 2001, comp_record(PORTUGUESE_SECOND_DIVISION))));
    }
    POR_PRM* top = nullptr;
    TABLE_LEAGUE* second = nullptr;
};

// Club 19 sits in a promotion place but is barred, so the third place passes to 21. The lower end
// of the second division exchanges three clubs with the regional groups.
TEST_F(PORTUGUESE_LEAGUES, b_club_barred_and_regional_exchange_over_two_seasons)
{
    EXPECT_EQ(top->prize_fund, 17100000);
    EXPECT_EQ(second->prize_fund, 8550000);
    EXPECT_EQ(+second->find_table_row(19)->fate, fate_barred);
    expect_clean_calendars({{top, 34}, {second, 34}});
    play_until(on(2, 7, 2002), 1, 7);
    ASSERT_EQ(season_changes, 1);
    expect_in(PORTUGUESE_PREMIER_DIVISION, {18, 20, 21});
    expect_in(PORTUGUESE_SECOND_DIVISION, {15, 16, 17, 19});
    // The three relegated clubs all go to the north group, whose number of clubs is not checked;
    // only the two played divisions must keep their size.
    expect_in(PORTUGUESE_SECOND_DIVISION_B_NORTH, {33, 34, 35});
    // Clubs 36 to 43 are the three regional groups together. The test counts how many of them rose
    // without naming them, so the choice between the groups stays open while the second division
    // gets back the three clubs it sent down.
    int risen = 0;
    for (std::int32_t c = 36; c < 44; ++c) risen += club(c).division == PORTUGUESE_SECOND_DIVISION ? 1 : 0;
    EXPECT_EQ(risen, 3);
    play_until(on(2, 7, 2003), 1, 7);
    EXPECT_EQ(season_changes, 2);
    EXPECT_EQ(members(PORTUGUESE_PREMIER_DIVISION).size(), 18u);
    EXPECT_EQ(members(PORTUGUESE_SECOND_DIVISION).size(), 18u);
    EXPECT_EQ(reports.error_count(), 0u);
}

// Clubs: 0-17 first, 18-37 second, 38-47 the third level under its five group records.
class TURKISH_LEAGUES : public NATION_WORLD {
protected:
    // Category B itself starts with no clubs and its five groups with two each. The clubs are
    // meant to end under Category B with their group kept in other_division, which the test checks
    // first.
    void SetUp() override
    {
        make_nation(&TURKEY, {{"Turkish Premier Division", &TURKISH_PREMIER_DIVISION, 18},
                              {"Turkish 2. Division Category A", &TURKISH_2__DIVISION_CATEGORY_A, 20},
                              {"Turkish 2. Division Category B", &TURKISH_2__DIVISION_CATEGORY_B, 0},
                              {"G1", &TURKISH_2__DIVISION_CATEGORY_B_G1, 2},
                              {"G2", &TURKISH_2__DIVISION_CATEGORY_B_G2, 2},
                              {"G3", &TURKISH_2__DIVISION_CATEGORY_B_G3, 2},
                              {"G4", &TURKISH_2__DIVISION_CATEGORY_B_G4, 2},
                              {"G5", &TURKISH_2__DIVISION_CATEGORY_B_G5, 2}});
        top = keep(make_division("tur_first", 2001, comp_record(TURKISH_PREMIER_DIVISION)));
        second = keep(make_division("tur_second", 2001, comp_record(TURKISH_2__DIVISION_CATEGORY_A)));
    }
    TABLE_LEAGUE* top = nullptr;
    TABLE_LEAGUE* second = nullptr;
};

TEST_F(TURKISH_LEAGUES, the_third_level_folds_into_its_groups_and_two_seasons_exchange_with_it)
{
    // The database's group records become the groups of one level.
    for (std::int32_t c = 38; c < 48; ++c) {
        EXPECT_EQ(+club(c).division, TURKISH_2__DIVISION_CATEGORY_B) << c;
        // Only a lower bound is checked: a club must point at G1 or a later record, and which
        // group it landed in is left open.
        EXPECT_GE(+club(c).other_division, TURKISH_2__DIVISION_CATEGORY_B_G1) << c;
    }
    const std::vector<LEAGUE_MATCH_DAY> days = calendar_of(*top, 2001);
    ASSERT_EQ(days.size(), 34u);
    EXPECT_EQ(+days[10].slots[0].weekday, 3);  // Thursday evening picks for the Wednesday round
    EXPECT_EQ(+days[32].slots[0].kind, -1);
    EXPECT_EQ(+days[33].slots[0].kind, -1);
    // 2 x 17 = 34 rounds for 18 clubs and 2 x 19 = 38 for 20.
    expect_clean_calendars({{top, 34}, {second, 38}});
    play_until(on(2, 7, 2002), 1, 7);
    ASSERT_EQ(season_changes, 1);
    // Three clubs cross each border: 18 to 20 go up for 15 to 17, and 35 to 37 drop to Category B.
    // Its size stays at 10, so three of its clubs must have risen in return.
    expect_in(TURKISH_PREMIER_DIVISION, {18, 19, 20});
    expect_in(TURKISH_2__DIVISION_CATEGORY_A, {15, 16, 17});
    expect_in(TURKISH_2__DIVISION_CATEGORY_B, {35, 36, 37});
    EXPECT_EQ(members(TURKISH_2__DIVISION_CATEGORY_A).size(), 20u);
    EXPECT_EQ(members(TURKISH_2__DIVISION_CATEGORY_B).size(), 10u);
    play_until(on(2, 7, 2003), 1, 7);
    EXPECT_EQ(season_changes, 2);
    EXPECT_EQ(members(TURKISH_PREMIER_DIVISION).size(), 18u);
    EXPECT_EQ(members(TURKISH_2__DIVISION_CATEGORY_A).size(), 20u);
    EXPECT_EQ(reports.error_count(), 0u);
}

// Clubs: 0-15 premier, 16-33 first, 34-45 the six zones (two each).
class RUSSIAN_LEAGUES : public NATION_WORLD {
protected:
    // The Russian season lies within one calendar year, so the clock is put at 1 February 2001,
    // ahead of the first match day. The leagues are left to build(), because some tests change the
    // world before they are made.
    void SetUp() override
    {
        make_nation(&RUSSIA, {{"Russian Premier Division", &RUSSIAN_PREMIER_DIVISION, 16},
                              {"Russian First Division", &RUSSIAN_FIRST_DIVISION, 18},
                              {"West", &RUSSIAN_SECOND_DIVISION_WEST, 2},
                              {"Central", &RUSSIAN_SECOND_DIVISION_CENTRAL, 2},
                              {"South", &RUSSIAN_SECOND_DIVISION_SOUTH, 2},
                              {"Volga", &RUSSIAN_SECOND_DIVISION_VOLGA, 2},
                              {"Ural", &RUSSIAN_SECOND_DIVISION_URAL, 2},
                              {"East", &RUSSIAN_SECOND_DIVISION_EAST, 2}});
        game_state().today = on(1, 2, 2001);
    }
    void build()
    {
        top = static_cast<DECIDER_LEAGUE*>(keep(make_division("rus_prm", 2001, comp_record(RUSSIAN_PREMIER_DIVISION))));
        first = keep(make_division("rus_first", 2001, comp_record(RUSSIAN_FIRST_DIVISION)));
    }
    // Clubs 0 and 1 draw both league meetings and win every other match (level on 86 points); club 1 wins
    // the title play-off.
    static void leaders_level_and_club_1_wins_the_play_off(FIXTURE& f)
    {
        // Runs first so that every fixture has a result; the lines below then overwrite only the
        // meetings of the two leaders.
        lower_id_wins(f);
        const bool leaders = (f.home_id == 0 && f.away_id == 1) || (f.home_id == 1 && f.away_id == 0);
        if (leaders && f.stage_index == -1) f.home_goals = f.away_goals = 1;
        if (leaders && f.stage_index == 0) {
            // The score is worked out from each side's id, so club 1 wins 2-0 or 0-2 whichever of
            // the two plays at home.
            f.home_goals = f.home_id == 1 ? 2 : 0;
            f.away_goals = f.away_id == 1 ? 2 : 0;
        }
    }
    DECIDER_LEAGUE* top = nullptr;
    TABLE_LEAGUE* first = nullptr;
};

// Checks the calendar with Russia at the finals and again without. The finals are a bare stage
// with Russia's side as its only entrant, which is all that russia_at_finals needs to answer true.
TEST_F(RUSSIAN_LEAGUES, a_finals_summer_leaves_june_and_july_free)
{
    // Russia's national side at a World Cup finals held as competition 5.
    FIFA_WORLD_CUP = 5;
    const CLUB* side = get_national_team(database_tables().nations.get(0));
    // Asserted because the side's id is read below to enter it in the finals.
    ASSERT_NE(side, nullptr);
    LEAGUE_STAGE_SETTINGS settings;
    settings.team_count = 1;
    settings.record = comp_record(FIFA_WORLD_CUP);
    const std::int32_t entrants[] = {side->id};
    build();
    // The stage needs an owning league, so build() has to come before it. It gets an empty span of
    // match days, since nobody plays in it; only its list of entrants matters.
    auto finals = std::make_unique<LEAGUE_STAGE>(*top, settings, entrants, std::span<const LEAGUE_MATCH_DAY>{});
    // Registers a plain pointer while the unique_ptr keeps ownership, so the entry has to be
    // cleared again before the stage is destroyed at the end of the test.
    set_comp_object(FIFA_WORLD_CUP, finals.get());
    ASSERT_TRUE(russia_at_finals());
    const std::vector<LEAGUE_MATCH_DAY> days = calendar_of(*top, 2002);
    ASSERT_EQ(days.size(), 30u);
    // Indexes 13 and 14 are the 14th and 15th of the 30 rounds. The break between them runs from
    // 29 May to 20 July, 52 days.
    const DATE gap_start = match_day_date(days[13], 2002);
    const DATE gap_end = match_day_date(days[14], 2002);
    EXPECT_EQ(gap_start, on(29, 5, 2002));
    EXPECT_EQ(gap_end, on(20, 7, 2002));
    for (const LEAGUE_MATCH_DAY& row : days) {
        const DATE d = match_day_date(row, 2002);
        // Both comparisons are strict, so the two rounds that bound the break pass. The loop
        // covers all rows to catch one placed inside the break out of list order.
        EXPECT_FALSE(gap_start < d && d < gap_end);
    }
    // Ends the finals for the league as well as releasing the pointer: the calendars checked next,
    // 2 x 15 = 30 and 2 x 17 = 36 rounds, are those without the break.
    set_comp_object(FIFA_WORLD_CUP, nullptr);
    EXPECT_FALSE(russia_at_finals());
    expect_clean_calendars({{top, 30}, {first, 36}});
    EXPECT_EQ(reports.error_count(), 0u);
}

// Stops between the last league match and the play-off, saves, reads the league back and lets the
// reloaded one finish. If the tie or the play-off stage were lost in the save, club 1 could not
// end as champion.
TEST_F(RUSSIAN_LEAGUES, level_leaders_play_for_the_title_across_a_save)
{
    build();
    // Clubs 0 and 1 draw both meetings and win every other match: level on 86 points.
    bool one_wins_playoff = true;
    script = [&](FIXTURE& f) {
        lower_id_wins(f);
        const bool leaders = (f.home_id == 0 && f.away_id == 1) || (f.home_id == 1 && f.away_id == 0);
        if (leaders && f.stage_index == -1) f.home_goals = f.away_goals = 1;
        if (leaders && f.stage_index == 0 && one_wins_playoff) {
            f.home_goals = f.home_id == 1 ? 2 : 0;
            f.away_goals = f.away_id == 1 ? 2 : 0;
        }
    };
    // By this day the table is complete and the play-off stage has been created, but not played.
    // Both leaders are still marked as level, with decider_ties at 1.
    play_until(on(14, 11, 2001));
    ASSERT_EQ(+top->table[0].overall.points, 86);
    ASSERT_EQ(+top->table[1].overall.points, 86);
    ASSERT_EQ(top->last_stage, 0);
    EXPECT_EQ(+top->decider_ties, 1);
    EXPECT_EQ(+top->table[0].fate, fate_play_off);
    // Saved and read back between the table's end and the play-off.
    top->save_to_disk(1);
    // Making the division again for the same season picks up the save; the loaded flag tells this
    // apart from a fresh league, which would also be a valid object.
    std::unique_ptr<TABLE_LEAGUE> reloaded = make_division("rus_prm", 2001, comp_record(RUSSIAN_PREMIER_DIVISION));
    ASSERT_TRUE(reloaded->loaded);
    EXPECT_EQ(+static_cast<DECIDER_LEAGUE&>(*reloaded).decider_ties, 1);
    ASSERT_NE(stage_at(*reloaded, 0), nullptr);
    // From here on the checks look at the reloaded league, so the result below shows that it can
    // still settle the title.
    top = static_cast<DECIDER_LEAGUE*>(keep(std::move(reloaded)));
    play_until(on(30, 11, 2001));
    EXPECT_EQ(+top->table[0].team, 1);
    EXPECT_EQ(+top->table[1].team, 0);
    EXPECT_TRUE(top->is_completed(1, 0));
    EXPECT_EQ(top->tie_playoff_pending, 0);
    // The extra byte is checked when it is read.
    std::vector<std::uint8_t> bad = {2};
    std::span<const std::uint8_t> rest(bad);
    // A value of 2 is refused with a negative result and one reported error. That is why the error
    // count ends at 1 here; it also shows that nothing was reported earlier in the test.
    EXPECT_LT(top->load_extra_from_disk(rest), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

// The last match day put back past the play-off's own Saturday (snow in November): the title is still played
// for, a week after the table is complete, and the season closes with its champion.
TEST_F(RUSSIAN_LEAGUES, a_late_postponement_puts_the_title_play_off_back_not_out)
{
    build();
    script = leaders_level_and_club_1_wins_the_play_off;
    const DATE last_day = match_day_date(top->match_days.back(), 2001);
    // Stops the day before, while the last round is still unplayed and its fixtures can be moved.
    play_until(last_day.add_days(-1));
    // Every fixture of the last match day goes to the Sunday after the play-off's computed Saturday.
    const DATE put_back = last_day.add_days(14);
    BLOB_LIST list;
    // The three parts of the day are gathered into one list, so the round is found whatever time
    // its matches start.
    for (int part = 0; part < 3; ++part)
        fixture_manager->get_slot_fixtures(last_day.year, last_day.day, part, RUSSIAN_PREMIER_DIVISION, -1, -2, &list);
    // The fixtures are copied out before any is touched, because the loop below adds to the
    // fixture manager that the list was taken from.
    std::vector<FIXTURE> due;
    for (BLOB_NODE* node = list.head; node; node = node->next) due.push_back(*static_cast<const FIXTURE*>(node->item()));
    // Sixteen clubs make eight matches; fewer would mean that part of the round stays on its old
    // day and the table completes too early.
    ASSERT_EQ(due.size(), 8u);
    for (FIXTURE f : due) {
        // The lookup uses the copy while it still describes the fixture on its old date, so it
        // must come before the date is changed.
        FIXTURE* stored = fixture_manager->find_fixture(&f);
        ASSERT_NE(stored, nullptr);
        // The stored fixture stays where it is and is marked as postponed. The copy was taken
        // earlier and does not carry that mark, so it can be added as a match still to be played.
        stored->home_goals = postponed_goals;
        f.spare_id = -1;
        set_fixture_date(f, put_back);
        fixture_manager->add_fixture(f, 1);
    }
    play_until(put_back);
    ASSERT_EQ(+top->table[0].overall.points, 86);
    ASSERT_EQ(+top->table[1].overall.points, 86);
    EXPECT_EQ(+top->decider_ties, 1);
    // Three weeks leave room for the play-off after the delayed round. By then the pending mark
    // must be gone and club 1 on top, despite equal points.
    play_until(put_back.add_days(21));
    EXPECT_EQ(+top->table[0].team, 1);
    EXPECT_EQ(top->tie_playoff_pending, 0);
    EXPECT_TRUE(top->is_completed(1, 0));
    EXPECT_EQ(reports.error_count(), 0u);
}

// Plays three seasons on the same league object, to show that the tie and the play-off of one year
// leave nothing behind that would decide or block the next.
TEST_F(RUSSIAN_LEAGUES, each_season_plays_its_own_title_play_off)
{
    build();
    script = leaders_level_and_club_1_wins_the_play_off;
    for (int year = 2001; year <= 2003; ++year) {
        // The season changes on 27 November. Stopping on the 26th reads the finished table before
        // the change, and the second call then crosses it, once a year, for three changes in all.
        play_until(on(26, 11, static_cast<std::int16_t>(year)), 27, 11);
        SCOPED_TRACE(year);
        EXPECT_EQ(+top->table[0].team, 1);
        EXPECT_EQ(top->tie_playoff_pending, 0);
        EXPECT_TRUE(top->is_completed(1, 0));
        play_until(on(28, 11, static_cast<std::int16_t>(year)), 27, 11);
    }
    EXPECT_EQ(season_changes, 3);
    EXPECT_EQ(reports.error_count(), 0u);
}

// The play-off itself put back on its day (a frozen pitch): the league waits for it.
TEST_F(RUSSIAN_LEAGUES, a_postponed_title_play_off_keeps_the_season_open)
{
    build();
    script = leaders_level_and_club_1_wins_the_play_off;
    const DATE last_day = match_day_date(top->match_days.back(), 2001);
    play_until(last_day.add_days(1));
    ASSERT_EQ(+top->decider_ties, 1);
    // Find the play-off's fixture and put it back as the match day does.
    FIXTURE playoff{};
    bool found = false;
    // The play-off's date is not assumed: two weeks from the last league day are searched, and
    // stage_index 0 tells its fixture from the league's own. The loop ends at the first hit.
    for (DATE d = last_day; d <= last_day.add_days(14) && !found; d = d.add_days(1)) {
        BLOB_LIST list;
        for (int part = 0; part < 3; ++part)
            fixture_manager->get_slot_fixtures(d.year, d.day, part, RUSSIAN_PREMIER_DIVISION, -1, -2, &list);
        for (BLOB_NODE* node = list.head; node && !found; node = node->next) {
            const FIXTURE f = *static_cast<const FIXTURE*>(node->item());
            if (f.stage_index == 0) playoff = f, found = true;
        }
    }
    ASSERT_TRUE(found);
    // One match, decided on the day: extra time, then penalties.
    EXPECT_EQ(playoff.result_rules & (cup_rule_extra_time | cup_rule_penalties), cup_rule_extra_time | cup_rule_penalties);
    const DATE day = fixture_date(playoff);
    play_until(day.add_days(-1));
    // The match is put back on its own day, so the clock is moved there by hand before the fixture
    // is rearranged.
    game_state().today = day;
    FIXTURE* stored = fixture_manager->find_fixture(&playoff);
    ASSERT_NE(stored, nullptr);
    stored->home_goals = postponed_goals;
    FIXTURE moved = playoff;
    moved.spare_id = -1;
    // Gives the copy its new date, which must be later than the old one, as checked below. The
    // copy is then added as a separate fixture, while the stored one keeps its day and the
    // postponed mark.
    fixture_manager->rearrange_fixture(&moved);
    fixture_manager->add_fixture(moved, 1);
    EXPECT_LT(day, fixture_date(moved));
    // The clock goes back to where play_until had left it, so that the next call still runs
    // through the original match day and meets the postponed fixture there.
    game_state().today = day.add_days(-1);
    play_until(day.add_days(1));
    // The old day has passed without a result, so the play-off must still count as pending and
    // nothing may be reported as an error.
    EXPECT_EQ(top->tie_playoff_pending, 1);
    EXPECT_EQ(reports.error_count(), 0u);
    play_until(day.add_days(21));
    EXPECT_EQ(+top->table[0].team, 1);
    EXPECT_EQ(top->tie_playoff_pending, 0);
    EXPECT_TRUE(top->is_completed(1, 0));
    EXPECT_EQ(reports.error_count(), 0u);
}

// Two clubs are exchanged at the top and three at the bottom. The relegated 33, 32 and 31 are
// spread over the Central, South and Ural zones, one for each pair of zones.
TEST_F(RUSSIAN_LEAGUES, two_seasons_exchange_one_club_per_zone_pair)
{
    build();
    play_until(on(1, 12, 2001), 27, 11);
    ASSERT_EQ(season_changes, 1);
    expect_in(RUSSIAN_PREMIER_DIVISION, {16, 17});
    expect_in(RUSSIAN_FIRST_DIVISION, {14, 15});
    expect_in(RUSSIAN_SECOND_DIVISION_CENTRAL, {33});
    expect_in(RUSSIAN_SECOND_DIVISION_SOUTH, {32});
    expect_in(RUSSIAN_SECOND_DIVISION_URAL, {31});
    std::set<int> pairs;
    // Each zone holds two clubs, so blocks of four ids form the pairs: 34 to 37 give 0 (West and
    // Central), 38 to 41 give 1 (South and Volga), 42 to 45 give 2 (Ural and East). Club 39, for
    // example, gives 5 / 4 = 1.
    for (std::int32_t c = 34; c < 46; ++c)
        if (club(c).division == RUSSIAN_FIRST_DIVISION) pairs.insert((c - 34) / 4);
    // Three different pairs mean at least one riser from each. The size of 18 checked next allows
    // no more than three, so it is exactly one per pair.
    EXPECT_EQ(pairs.size(), 3u);
    EXPECT_EQ(members(RUSSIAN_FIRST_DIVISION).size(), 18u);
    play_until(on(1, 12, 2002), 27, 11);
    EXPECT_EQ(season_changes, 2);
    EXPECT_EQ(members(RUSSIAN_PREMIER_DIVISION).size(), 16u);
    EXPECT_EQ(members(RUSSIAN_FIRST_DIVISION).size(), 18u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(RUSSIAN_LEAGUES, an_empty_zone_pair_leaves_its_place_to_another_zone)
{
    // Only the west and central zones hold clubs: three of them come up all the same.
    for (std::int32_t c = 38; c < 46; ++c) club(c).division = RUSSIAN_SECOND_DIVISION_CENTRAL;
    // The clubs were moved before the leagues are made, so the season starts with two of the three
    // zone pairs empty.
    build();
    play_until(on(1, 12, 2001), 27, 11);
    ASSERT_EQ(season_changes, 1);
    EXPECT_EQ(members(RUSSIAN_FIRST_DIVISION).size(), 18u);
    EXPECT_EQ(reports.error_count(), 0u);
}

// Clubs: 0-13 premier, 14-29 first, 30-35 the regional North division.
class SWEDISH_LEAGUES : public NATION_WORLD {
protected:
    void SetUp() override
    {
        make_nation(&SWEDEN, {{"Swedish Premier Division", &SWEDISH_PREMIER_DIVISION, 14},
                              {"Swedish First Division", &SWEDISH_FIRST_DIVISION, 16},
                              {"Swedish Second Division North", &SWEDISH_SECOND_DIVISION_NORTH, 6},
                              {"South Gotaland", &SWEDISH_SECOND_DIVISION_SOUTH_GOTALAND, 0},
                              {"East Gotaland", &SWEDISH_SECOND_DIVISION_EAST_GOTALAND, 0},
                              {"West Gotaland", &SWEDISH_SECOND_DIVISION_WEST_GOTALAND, 0},
                              {"East Svealand", &SWEDISH_SECOND_DIVISION_EAST_SVEALAND, 0},
                              {"West Svealand", &SWEDISH_SECOND_DIVISION_WEST_SVEALAND, 0},
                              {"Swedish Lower Division", &SWEDISH_LOWER_DIVISION, 0}});
        // The third level as a whole and its North group share one record, so a club of this level
        // has the North id as its division, whatever regional group it belongs to.
        SWEDISH_SECOND_DIVISION = SWEDISH_SECOND_DIVISION_NORTH;
        database_tables().nations.records[0].selection_flags = 3;
        game_state().today = on(1, 3, 2001);
    }
    // Makes both classes directly, which gives typed pointers without a cast. The row lookups are
    // dereferenced at once, so both names must exist in the table of divisions.
    void build()
    {
        top = keep(std::make_unique<SWE_PRM>(*find_division_row("swe_prm"), 2001, comp_record(SWEDISH_PREMIER_DIVISION)));
        first = keep(std::make_unique<SWE_FIRST>(*find_division_row("swe_first"), 2001, comp_record(SWEDISH_FIRST_DIVISION)));
    }
    // The play-off (in the first season the first division's third, club 16, against the premier division's
    // twelfth, club 11): the first division's club wins both legs, or loses both.
    void script_playoff(bool first_division_wins)
    {
        // The flag is captured by value because the script is called long after this function has
        // returned.
        script = [first_division_wins](FIXTURE& f) {
            lower_id_wins(f);
            if (f.stage_index != 0) return;
            // The side is told by its current division, not by a fixed id, so the same script also
            // serves the second season, when other clubs meet.
            const bool home_is_first = club(f.home_id).division == SWEDISH_FIRST_DIVISION;
            // The home side wins when it is the club meant to win. With first_division_wins true
            // and a premier club at home, false == true gives a 0-2 home defeat, so the first
            // division's club wins that leg away.
            const bool home_wins = home_is_first == first_division_wins;
            f.home_goals = home_wins ? 2 : 0;
            f.away_goals = home_wins ? 0 : 2;
        };
    }
    SWE_PRM* top = nullptr;
    SWE_FIRST* first = nullptr;
};

TEST_F(SWEDISH_LEAGUES, the_play_off_won_by_the_first_division_club_swaps_the_two)
{
    build();
    EXPECT_EQ(top->prize_fund, 5250000);
    EXPECT_EQ(+first->stage_count, 1);
    // 2 x 13 = 26 rounds for 14 clubs and 2 x 15 = 30 for 16.
    expect_clean_calendars({{top, 26}, {first, 30}});
    script_playoff(true);
    play_until(on(1, 12, 2001), 27, 11);
    ASSERT_EQ(season_changes, 1);
    // 14 and 15 go up directly and 16 through the play-off; 12 and 13 go down directly and 11 by
    // losing it. The first division loses six clubs, counting 27 to 29, and gains six.
    expect_in(SWEDISH_PREMIER_DIVISION, {14, 15, 16});
    expect_in(SWEDISH_FIRST_DIVISION, {11, 12, 13});
    expect_in(SWEDISH_SECOND_DIVISION_NORTH, {27, 28, 29});
    EXPECT_EQ(members(SWEDISH_FIRST_DIVISION).size(), 16u);
    // Replaces the script for the second season, so that one world goes through both outcomes of
    // the play-off in turn.
    script_playoff(false);
    play_until(on(1, 12, 2002), 27, 11);
    EXPECT_EQ(season_changes, 2);
    EXPECT_EQ(members(SWEDISH_PREMIER_DIVISION).size(), 14u);
    EXPECT_EQ(members(SWEDISH_FIRST_DIVISION).size(), 16u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SWEDISH_LEAGUES, the_play_off_won_by_the_premier_club_keeps_both)
{
    build();
    script_playoff(false);
    play_until(on(1, 12, 2001), 27, 11);
    ASSERT_EQ(season_changes, 1);
    // Only the two direct places change hands: 11 stays up and 16 stays down, although 16 took
    // part in the play-off.
    expect_in(SWEDISH_PREMIER_DIVISION, {11, 14, 15});
    expect_in(SWEDISH_FIRST_DIVISION, {12, 13, 16});
    EXPECT_EQ(members(SWEDISH_PREMIER_DIVISION).size(), 14u);
    EXPECT_EQ(reports.error_count(), 0u);
}

// The regrouping on a third level of 72 (or 71) clubs, twelve at each group's home.
class SWEDISH_REGROUPING : public NATION_WORLD {
protected:
    // Creates the third level plus two lower-division clubs and places each club at the home of
    // the group it is entered in, so nobody has a reason to move until a test disturbs the order.
    void make(int third_level)
    {
        make_nation(&SWEDEN, {{"Swedish Second Division North", &SWEDISH_SECOND_DIVISION_NORTH, third_level},
                              {"South Gotaland", &SWEDISH_SECOND_DIVISION_SOUTH_GOTALAND, 0},
                              {"East Gotaland", &SWEDISH_SECOND_DIVISION_EAST_GOTALAND, 0},
                              {"West Gotaland", &SWEDISH_SECOND_DIVISION_WEST_GOTALAND, 0},
                              {"East Svealand", &SWEDISH_SECOND_DIVISION_EAST_SVEALAND, 0},
                              {"West Svealand", &SWEDISH_SECOND_DIVISION_WEST_SVEALAND, 0},
                              {"Swedish Lower Division", &SWEDISH_LOWER_DIVISION, 2}});
        SWEDISH_SECOND_DIVISION = SWEDISH_SECOND_DIVISION_NORTH;
        groups = swedish_regional_groups();
        // Home of each group (latitude, longitude), in the regrouping's order of groups.
        const double homes[6][2] = {{65, 15}, {53, 13}, {58, 15.5}, {58.2, 12}, {58, 18}, {59.5, 15.5}};
        for (std::int32_t c = 0; c < third_level + 2; ++c) {
            // Twelve ids to a group: club 71 gives group 5, while 72 and 73 would give 6 and fall
            // back to group 1.
            const int g = c / 12 < 6 ? c / 12 : 1;
            // Longitude is passed first and latitude second, the reverse of their order in the
            // table above.
            place(c, homes[g][1], homes[g][0]);
            club(c).other_division = groups[static_cast<std::size_t>(g)];
        }
    }
    std::vector<std::int32_t> groups;
};

TEST_F(SWEDISH_REGROUPING, clubs_go_home_and_swaps_and_rings_undo_themselves)
{
    make(72);
    // Clubs 0 and 12 live in each other's old groups; 24, 36 and 48 form a ring.
    std::swap(club(0).other_division, club(12).other_division);
    // Kept aside because the next line overwrites it. Afterwards 24 is in the group of 36, 36 in
    // that of 48 and 48 in that of 24, so the ring closes and every group still has twelve clubs.
    const std::int32_t g24 = club(24).other_division;
    club(24).other_division = club(36).other_division;
    club(36).other_division = club(48).other_division;
    club(48).other_division = g24;
    // Read after the shuffling, so these are the groups away from home. The test expects the five
    // clubs to be in them still after the regrouping: an exchange that closes on itself is undone.
    const std::int32_t before[5] = {club(0).other_division, club(12).other_division, club(24).other_division,
                                    club(36).other_division, club(48).other_division};
    ASSERT_TRUE(SWE_PRM::regroup_third_level());
    const std::int32_t ids[5] = {0, 12, 24, 36, 48};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(+club(ids[i]).other_division, before[i]) << ids[i];
    // Everyone else is at home, twelve to a group.
    EXPECT_EQ(+club(1).other_division, groups[0]);
    EXPECT_EQ(+club(70).other_division, groups[5]);
    // Counts every group, because the comparisons above cover only a few clubs and would miss a
    // group that grew at the cost of another.
    for (const std::int32_t g : groups) {
        int size = 0;
        for (std::int32_t c = 0; c < 72; ++c) size += club(c).other_division == g ? 1 : 0;
        EXPECT_EQ(size, 12) << g;
    }
    // Club 0 is still entered in the second group at this point, yet has the full 100 for the
    // first: the value follows from where the club lies, not from its present group.
    EXPECT_EQ(SWE_PRM::group_affinity(club(0), groups[0]), 100);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SWEDISH_REGROUPING, seventy_one_clubs_pull_one_up_from_the_lower_division)
{
    make(71);
    ASSERT_TRUE(SWE_PRM::regroup_third_level());
    // With 71 clubs the sixth group has only eleven. Club 71 lies at that group's home and club 72
    // at the home of the second, which is full, so 71 is the one to rise.
    EXPECT_EQ(+club(71).division, SWEDISH_SECOND_DIVISION);
    EXPECT_EQ(+club(71).last_division, SWEDISH_LOWER_DIVISION);
    EXPECT_EQ(+club(72).division, SWEDISH_LOWER_DIVISION);
    EXPECT_EQ(members(SWEDISH_SECOND_DIVISION).size(), 72u);
    // Seventy is too few: reported, nothing changes.
    TearDown();
    make(70);
    // Leaves club 70 as the only one in the lower division. Even with it the level would reach
    // just 71 of the 72 clubs needed, so the regrouping has to refuse.
    club(71).division = -1;
    EXPECT_FALSE(SWE_PRM::regroup_third_level());
    EXPECT_EQ(reports.error_count(), 1u);
}

// Clubs: 0-15 first, 16-35 second, 36-41 the unplayed level.
class POLISH_LEAGUES : public NATION_WORLD {
protected:
    void SetUp() override
    {
        make_nation(&POLAND, {{"Polish First Division", &POLISH_FIRST_DIVISION, 16},
                              {"Polish Second Division", &POLISH_SECOND_DIVISION, 20},
                              {"Polish Lower Division", &POLISH_LOWER_DIVISION, 6}});
        // Last season: 0-11 first-division places 1-12, 12-15 the second division's top four.
        for (std::int32_t c = 0; c < 16; ++c) {
            // Written before the leagues are made, because the first division deals its clubs into
            // groups from last season's places as it is created.
            club(c).last_division = c < 12 ? POLISH_FIRST_DIVISION : POLISH_SECOND_DIVISION;
            // Club 11 gets 11 + 1 = 12th place, club 12 gets 12 - 11 = 1st of the second division
            // and club 15 its 4th.
            club(c).last_position = static_cast<std::int8_t>(c < 12 ? c + 1 : c - 11);
        }
        top = keep(std::make_unique<POL_FIRST>(*find_division_row("pol_first"), 2001, comp_record(POLISH_FIRST_DIVISION)));
        second = static_cast<POL_SECOND*>(keep(make_division("pol_second", 2001, comp_record(POLISH_SECOND_DIVISION))));
    }
    POL_FIRST* top = nullptr;
    POL_SECOND* second = nullptr;
};

TEST_F(POLISH_LEAGUES, promoted_clubs_take_seeds_15_16_14_13)
{
    // The pool of 16 falls into two halves of eight, one for each first-phase group. The promoted
    // clubs fill the last two places of each half, while last season's first and second, clubs 0
    // and 1, open one half each.
    EXPECT_EQ(top->team_pool[15], 12);
    EXPECT_EQ(top->team_pool[7], 13);
    EXPECT_EQ(top->team_pool[14], 14);
    EXPECT_EQ(top->team_pool[6], 15);
    EXPECT_EQ(top->team_pool[0], 0);
    EXPECT_EQ(top->team_pool[8], 1);
    EXPECT_EQ(top->team_count, 8);
    ASSERT_NE(top->league_stage(0), nullptr);
    EXPECT_EQ(top->league_stage(0)->team_count, 8);
    EXPECT_EQ(top->round_code, 1055);
    EXPECT_EQ(top->league_stage(0)->round_code, 1056);
    EXPECT_EQ(carried_points(24), 12);
    // An odd total loses its half point: 25 carries 12, the same as 24.
    EXPECT_EQ(carried_points(25), 12);
    EXPECT_EQ(carried_points(14) + (carried_points(24) - carried_points(14)), 12);
    // Each group of eight plays 2 x 7 = 14 rounds in the first phase.
    expect_clean_calendars({{top, 14}});
    // The second division starts with 20 clubs, 2 x 19 = 38 rounds, and goes on with 18 from the
    // next season, 2 x 17 = 34. Its length depends on the year, so it cannot go through
    // expect_clean_calendars and gets its own loop below.
    EXPECT_EQ(calendar_of(*second, 2001).size(), 38u);
    EXPECT_EQ(calendar_of(*second, 2002).size(), 34u);
    for (std::int16_t season = 1999; season <= 2030; ++season) {
        EXPECT_FALSE(shares_a_day(calendar_of(*second, season), season)) << season;
        // Stage 1 is the second phase, whose calendar is built separately from the first phase's
        // and so needs its own check.
        EXPECT_FALSE(shares_a_day(calendar_of(*top, season, 1), season)) << season;
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(POLISH_LEAGUES, two_seasons_with_the_second_phase_and_the_play_off)
{
    // The second phase has been drawn up but not yet played on this day, so its rows hold nothing
    // but the carried points.
    play_until(on(16, 11, 2001));
    LEAGUE* phase = top->league_stage(1);
    ASSERT_NE(phase, nullptr);
    // Half the first-phase points, the home share halved too; the championship group stays above.
    for (const LEAGUE_TABLE_ROW& row : phase->table.rows) {
        const LEAGUE_TABLE_ROW* a = top->find_table_row(row.team);
        const LEAGUE_TABLE_ROW* b = top->league_stage(0)->find_table_row(row.team);
        // A club played the first phase in one of two tables, the league's own or that of stage 0.
        // If the first lookup finds nothing, the second must, as it is dereferenced without a
        // further check.
        const LEAGUE_TABLE_ROW& was = a ? *a : *b;
        EXPECT_EQ(+row.overall.points, carried_points(was.overall.points));
        EXPECT_EQ(+row.home.points, carried_points(was.home.points));
        // The away share is what remains, not a half of its own, so that both shares add up to the
        // total. With 13 home and 11 away points the total carries 12 and home 6; halving 11 would
        // give 5 and lose a point, the remainder gives 6.
        EXPECT_EQ(+row.away.points, row.overall.points - row.home.points);
    }
    // A game saved in the second phase keeps the championship group above the relegation group.
    top->save_to_disk(1);
    POL_FIRST reloaded(*find_division_row("pol_first"), 2001, comp_record(POLISH_FIRST_DIVISION));
    ASSERT_TRUE(reloaded.loaded);
    ASSERT_NE(reloaded.league_stage(1), nullptr);
    // The hook is a function pointer, so it has to be set again when the league is loaded; without
    // it the reloaded table would lose the order of the two groups.
    EXPECT_TRUE(reloaded.league_stage(1)->table_order_hook == &POL_FIRST::championship_group_first);
    play_until(on(18, 6, 2002), 17, 6);
    ASSERT_EQ(season_changes, 1);
    // The second division shrinks from 20 to 18 at this change, and the played league must agree
    // with the club records counted below.
    EXPECT_EQ(second->team_count, 18);
    EXPECT_EQ(members(POLISH_FIRST_DIVISION).size(), 16u);
    EXPECT_EQ(members(POLISH_SECOND_DIVISION).size(), 18u);
    expect_in(POLISH_FIRST_DIVISION, {16, 17});
    // The second season starts from the reduced division, so the sizes must now stay at 16 and 18
    // instead of shrinking again.
    play_until(on(18, 6, 2003), 17, 6);
    EXPECT_EQ(season_changes, 2);
    EXPECT_EQ(members(POLISH_FIRST_DIVISION).size(), 16u);
    EXPECT_EQ(members(POLISH_SECOND_DIVISION).size(), 18u);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
}  // namespace nation_test
