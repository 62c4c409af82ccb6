// The Scottish chain (Christmas rows, the split after 33 rounds, two scripted seasons), the Welsh league's
// Christmas pair and the Norwegian premier division's two calendars and regional exchange.
#include <algorithm>

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/table_league.h"
#include "code/comp/leagues/scotland.h"
#include "code/comp/leagues/division_rows.h"
#include "tests/comp/nation_world.h"

namespace nation_test {
namespace {

// The printed year comes from the resolved date, not from the season, so a row of season 2009 can
// read "2/1/2010 pm". Months count from zero in DATE, hence the added one. A part_of_day other
// than 1 or 2 prints as "am".
std::string dmy_part(const LEAGUE_MATCH_DAY& row, std::int16_t season)
{
    const DATE d = match_day_date(row, season);
    char text[40];
    std::snprintf(text, sizeof text, "%d/%d/%d %s", d.get_day_of_month(), d.get_month() + 1, d.year,
                  row.part_of_day == 2   ? "ev"
                  : row.part_of_day == 1 ? "pm"
                                         : "am");
    return text;
}

// create_schedule takes its season from the league itself, so season_year is swapped for the call
// and put back afterwards; a running league is left in its own season. The check inside is an
// EXPECT, which does not return on failure, so the old year is restored even when the schedule is
// refused. Stage -1 asks for the league's main calendar.
std::vector<LEAGUE_MATCH_DAY> sco_wel_nor_leagues_calendar_of(LEAGUE& league, std::int16_t season, int stage = -1)
{
    const std::int16_t kept = league.season_year;
    league.season_year = season;
    COMP_SCHEDULE schedule;
    EXPECT_TRUE(league.create_schedule(stage, schedule));
    league.season_year = kept;
    return schedule.match_days;
}

// Compares the resolved dates of each pair of rows, because rows that are written differently can
// still land on one date. The part of the day is ignored: an afternoon and an evening round on the
// same date count as a clash. An empty calendar has no pairs and gives false.
bool sco_wel_nor_leagues_shares_a_day(const std::vector<LEAGUE_MATCH_DAY>& days, std::int16_t season)
{
    for (std::size_t a = 0; a < days.size(); ++a)
        for (std::size_t b = a + 1; b < days.size(); ++b)
            if (match_day_date(days[a], season) == match_day_date(days[b], season)) return true;
    return false;
}

// Clubs: 0-11 premier division, 12-21 first, 22-31 second, 32-41 third.
class SCOTTISH_LEAGUES : public NATION_WORLD {
protected:
    void SetUp() override { make(12); }
    // `outside` more clubs after the third division's, in a division of no league.
    void make(int top_clubs, int outside = 0)
    {
        // Club ids run on from division to division in this order, so the size of the top division
        // shifts the ids below it. With 12 premier clubs the first division starts at club 12;
        // with 10 it starts at club 10.
        make_nation(&SCOTLAND, {{"Scottish Premier Division", &SCOTTISH_PREMIER_DIVISION, top_clubs},
                                {"Scottish First Division", &SCOTTISH_FIRST_DIVISION, 10},
                                {"Scottish Second Division", &SCOTTISH_SECOND_DIVISION, 10},
                                {"Scottish Third Division", &SCOTTISH_THIRD_DIVISION, 10},
                                {"Highland League", nullptr, outside}});
    }
    // Kept apart from make so that a test can change the clubs, the date or the script before the
    // leagues exist.
    void build(std::int16_t season = 2001)
    {
        // The leagues are made from the top down. A surplus club that the premier division drops
        // is then already in the first division when that league gathers its own clubs. The
        // static_cast is unchecked and holds only while this stem yields an SCO_PRM.
        top = static_cast<SCO_PRM*>(keep(make_division("sco_prm", season, comp_record(SCOTTISH_PREMIER_DIVISION))));
        first = static_cast<SCO_FIRST*>(keep(make_division("sco_first", season, comp_record(SCOTTISH_FIRST_DIVISION))));
        second = keep(make_division("sco_second", season, comp_record(SCOTTISH_SECOND_DIVISION)));
        third = keep(make_division("sco_third", season, comp_record(SCOTTISH_THIRD_DIVISION)));
    }
    SCO_PRM* top = nullptr;
    SCO_FIRST* first = nullptr;
    TABLE_LEAGUE* second = nullptr;
    TABLE_LEAGUE* third = nullptr;
};

TEST_F(SCOTTISH_LEAGUES, settings_of_the_four_divisions)
{
    build();
    struct ROW {
        LEAGUE* league;
        int teams, meetings, days, promoted, relegated, substitutes, options;
        std::int32_t pot;
    };
    // The match days follow from the first two numbers: 11 opponents met 3 times give 33 rounds,
    // and 9 opponents met 4 times give 36.
    const ROW rows[] = {
        {top, 12, 3, 33, 0, 1, 7, 2, 50000 * 78},
        {first, 10, 4, 36, 1, 2, 5, 0, 25000 * 55},
        {second, 10, 4, 36, 2, 2, 5, 2, 0},
        {third, 10, 4, 36, 2, 0, 7, 2, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.league->id());
        EXPECT_EQ(r.league->team_count, r.teams);
        EXPECT_EQ(r.league->round_count, r.meetings);
        EXPECT_EQ(r.league->match_day_count, r.days);
        // The unary plus promotes a narrow integer to int, so that a failure prints a number and
        // not a character.
        EXPECT_EQ(+r.league->promoted_count, r.promoted);
        EXPECT_EQ(+r.league->relegated_count, r.relegated);
        EXPECT_EQ(+r.league->substitutes, r.substitutes);
        EXPECT_EQ(+r.league->options, r.options);
        EXPECT_EQ(r.league->prize_fund, r.pot);
        EXPECT_EQ(+r.league->ruling_body, 24);
    }
    // 33 rounds before the split and 5 after it. match_day_count above stays at 33 because the
    // split groups have a calendar of their own.
    EXPECT_EQ(top->games_per_team, 38);
    EXPECT_EQ(top->required_capacity, 10000);
    EXPECT_EQ(top->next_id, SCOTTISH_FIRST_DIVISION);
    EXPECT_EQ(third->parent_id, SCOTTISH_SECOND_DIVISION);
    // The split groups' calendars: five Saturdays from mid April.
    const std::vector<LEAGUE_MATCH_DAY> group = sco_wel_nor_leagues_calendar_of(*top, 2001, 1);
    ASSERT_EQ(group.size(), 5u);
    EXPECT_EQ(dmy_part(group[0], 2001), "13/4/2002 pm");
    COMP_SCHEDULE none;
    // Stage 1 has a calendar, as just shown; a stage number beyond it must be refused with false.
    EXPECT_FALSE(top->create_schedule(2, none));
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SCOTTISH_LEAGUES, boxing_day_follows_the_saturday_before_it)
{
    build();
    struct CASE {
        std::int16_t season;
        const char* boxing_day;
    };
    // 18 December a Saturday (2004): the afternoon of the 26th; 21 December (2002): the evening of the 28th.
    const CASE cases[] = {
        {2004, "26/12/2004 pm"}, {2002, "28/12/2002 ev"}, {2009, "26/12/2009 pm"}, {2005, "26/12/2005 ev"}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.season);
        // Row 18 is the one that moves with the weekday of Christmas. In 2009 the 19th and the
        // 26th are Saturdays, so the round falls on the 26th itself; in 2005 the 26th is a Monday
        // and the round is played in the evening.
        EXPECT_EQ(dmy_part(sco_wel_nor_leagues_calendar_of(*second, c.season)[18], c.season), c.boxing_day);
        EXPECT_EQ(dmy_part(sco_wel_nor_leagues_calendar_of(*third, c.season)[18], c.season), c.boxing_day);
    }
    // The premier division: 16 December a Saturday (2000) gives 23 and 26 December, both afternoons.
    const std::vector<LEAGUE_MATCH_DAY> prm = sco_wel_nor_leagues_calendar_of(*top, 2000);
    EXPECT_EQ(dmy_part(prm[21], 2000), "23/12/2000 pm");
    EXPECT_EQ(dmy_part(prm[22], 2000), "26/12/2000 pm");
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SCOTTISH_LEAGUES, no_calendar_shares_a_day_in_any_season)
{
    build();
    // Weekdays and leap years repeat every 28 years in this span, so 32 seasons in a row take in
    // each way the dates can fall. The casts give the braced list one common element type.
    for (std::int16_t season = 1999; season <= 2030; ++season)
        for (LEAGUE* league : {static_cast<LEAGUE*>(top), static_cast<LEAGUE*>(first), static_cast<LEAGUE*>(second)})
            EXPECT_FALSE(sco_wel_nor_leagues_shares_a_day(sco_wel_nor_leagues_calendar_of(*league, season), season)) << league->id() << " " << season;
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SCOTTISH_LEAGUES, the_split_waits_for_every_33rd_match_and_keeps_the_groups_apart)
{
    build();
    // The 33rd round is on Saturday 6 April 2002.
    play_until(on(5, 4, 2002));
    // An ASSERT, since the rest of the test means nothing if the split has already happened:
    // round_count goes from 3 to 4 at the split and so shows which phase the league is in.
    ASSERT_EQ(top->round_count, 3);
    for (const LEAGUE_TABLE_ROW& row : top->table.rows) ASSERT_EQ(+row.overall.played, 32);
    EXPECT_FALSE(top->ready_to_split());
    play_until(on(6, 4, 2002));
    // Split on the evening after the last 33rd match.
    EXPECT_EQ(top->round_count, 4);
    // From here on the table is sorted by this comparison, which keeps the upper six and the lower
    // six apart whatever their points.
    EXPECT_TRUE(top->table_order_hook == &SCO_PRM::compare_split_groups);
    // A postponed 33rd match would have held it back.
    top->table[4].overall.played = 32;
    EXPECT_FALSE(top->ready_to_split());
    // The true count has to be back before play goes on, or this club would end on 37 matches and
    // fail the check for 38 below.
    top->table[4].overall.played = 33;
    EXPECT_TRUE(top->ready_to_split());
    play_until(on(20, 5, 2002));
    ASSERT_TRUE(top->is_completed(1, 0));
    // Club 6 won all five relegation-group matches (60 points) and club 5 lost all five (54): 6 still ranks 7th.
    EXPECT_EQ(+top->table[5].team, 5);
    EXPECT_EQ(+top->table[6].team, 6);
    // The lower id wins, so before the split club 5 beats clubs 6 to 11 three times each for 54
    // points, and club 6 beats clubs 7 to 11 for 45. Five wins after it lift club 6 to 60 while
    // club 5 stays at 54. On points alone the two would change places.
    EXPECT_GT(+top->table[6].overall.points, +top->table[5].overall.points);
    EXPECT_EQ(+top->table[11].team, 11);
    for (const LEAGUE_TABLE_ROW& row : top->table.rows) EXPECT_EQ(+row.overall.played, 38);
    // A league read back after the split keeps the split order.
    top->save_to_disk(1);
    // A second object for the same division, made after the save so that it finds the stored
    // state. The order hook is a pointer and could not be carried over from another run as a
    // stored value, so it has to be set again when the league is read. The object is not handed to
    // keep and goes away at the end of the test.
    const auto reloaded = make_division("sco_prm", 2001, comp_record(SCOTTISH_PREMIER_DIVISION));
    EXPECT_TRUE(reloaded->loaded);
    EXPECT_EQ(reloaded->round_count, 4);
    EXPECT_TRUE(reloaded->table_order_hook == &SCO_PRM::compare_split_groups);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SCOTTISH_LEAGUES, two_scripted_seasons_move_the_right_clubs)
{
    build();
    play_until(on(2, 7, 2002), 1, 7);
    // Stops here if the season has not changed, because the divisions checked below are those of
    // the new season.
    ASSERT_EQ(season_changes, 1);
    const auto in = [](std::int32_t comp_id, std::vector<std::int32_t> clubs) {
        for (std::int32_t c : clubs) EXPECT_EQ(+club(c).division, comp_id) << "club " << c;
    };
    // The tables end in id order, so the moves can be read off the ids: 11 changes places with 12,
    // 20 and 21 with 22 and 23, and 30 and 31 with 32 and 33. The other clubs listed sit next to
    // those borders and must stay where they were.
    in(SCOTTISH_PREMIER_DIVISION, {0, 10, 12});
    in(SCOTTISH_FIRST_DIVISION, {11, 13, 19, 22, 23});
    in(SCOTTISH_SECOND_DIVISION, {20, 21, 24, 29, 32, 33});
    in(SCOTTISH_THIRD_DIVISION, {30, 31, 34});
    // The pointers taken in build are still used after the change: the season moves on inside the
    // same league objects.
    for (LEAGUE* league : {static_cast<LEAGUE*>(top), static_cast<LEAGUE*>(first), static_cast<LEAGUE*>(second),
                           static_cast<LEAGUE*>(third)}) {
        EXPECT_EQ(league->season_year, 2002);
        EXPECT_EQ(league->team_count, league == top ? 12 : 10);
    }
    // The split must not outlive its season. With the old hook still set, the new table would be
    // sorted in two halves from the first round.
    EXPECT_EQ(top->round_count, 3);
    EXPECT_EQ(top->table_order_hook, nullptr);
    play_until(on(2, 7, 2003), 1, 7);
    ASSERT_EQ(season_changes, 2);
    EXPECT_EQ(members(SCOTTISH_PREMIER_DIVISION).size(), 12u);
    EXPECT_EQ(members(SCOTTISH_THIRD_DIVISION).size(), 10u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SCOTTISH_LEAGUES, a_short_division_plays_with_its_clubs_and_a_surplus_drops_a_level)
{
    // SetUp has already built a world with 12 premier clubs, which must be taken down before
    // another is made. The framework calls TearDown once more at the end, for the second world.
    TearDown();
    make(13);
    build();
    // Club 12 (the thirteenth premier club) drops to the first division, whose eleventh club drops again.
    EXPECT_EQ(top->team_count, 12);
    EXPECT_EQ(top->surplus_dropped, 1);
    EXPECT_EQ(+club(12).division, SCOTTISH_FIRST_DIVISION);
    EXPECT_EQ(first->team_count, 10);
    // A surplus is put right but also reported, so this test expects errors where its neighbours
    // demand none.
    EXPECT_GT(reports.error_count(), 0u);
}

// 1999: ten premier clubs; the first division's second and third meet the premier division's last in a
// group of three whose top two play in the premier division of twelve the next season.
class SCOTTISH_PLAYOFF_1999 : public SCOTTISH_LEAGUES, public ::testing::WithParamInterface<bool> {};

TEST_P(SCOTTISH_PLAYOFF_1999, the_group_of_three_decides_who_plays_at_the_top)
{
    const bool premier_club_wins = GetParam();
    TearDown();
    // Ids in this world: 0-9 premier, 10-19 first, 20-29 second, 30-39 third, and 40 and 41 in the
    // Highland League.
    make(10, 2);
    // The two clubs that join the bottom level after the 1999 season.
    ELGIN_CITY = 40;
    PETERHEAD = 41;
    // Set before build, so that the 1999 leagues are made with a date at the start of their
    // season.
    game_state().today = on(1, 7, 1999);
    build(1999);
    ASSERT_EQ(first->stage_count, 1);
    // Lower ids win, so the premier division's last (club 9) beats clubs 11 and 12 unless it is made to lose.
    script = [premier_club_wins](FIXTURE& f) {
        lower_id_wins(f);
        // Matches outside stage 0 keep the lower id as winner, so club 9 finishes last in the
        // premier division in both runs and the group holds the same three clubs: 9, 11 and 12.
        if (premier_club_wins || f.stage_index != 0) return;
        const bool home_premier = f.home_id == 9;
        const bool away_premier = f.away_id == 9;
        if (!home_premier && !away_premier) return;
        // Club 9 loses by two goals on either side: 0-2 at home, 2-0 to the host when it is away.
        f.home_goals = home_premier ? 0 : 2;
        f.away_goals = home_premier ? 2 : 0;
    };
    // The group is looked at before the season change, because afterwards the first division has
    // no stage left.
    play_until(on(10, 6, 2000));
    ASSERT_EQ(first->last_stage, 0);
    const LEAGUE* group = first->league_stage(0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->table.size(), 3u);
    EXPECT_EQ(+group->round_code, 160);
    play_until(on(1, 7, 2000), 1, 7);
    ASSERT_EQ(season_changes, 1);
    EXPECT_EQ(members(SCOTTISH_PREMIER_DIVISION).size(), 12u);
    const auto in = [](std::int32_t comp_id, std::vector<std::int32_t> clubs) {
        for (std::int32_t c : clubs) EXPECT_EQ(+club(c).division, comp_id) << "club " << c;
    };
    in(SCOTTISH_PREMIER_DIVISION, {10, 11});
    // Twelve clubs result either way. If club 9 wins, 0 to 9 stay and are joined by 10 as champion
    // and 11 from the group. If it loses, 0 to 8 stay and 10, 11 and 12 come up.
    if (premier_club_wins) {
        in(SCOTTISH_PREMIER_DIVISION, {9});
        in(SCOTTISH_FIRST_DIVISION, {12});
    } else {
        in(SCOTTISH_PREMIER_DIVISION, {12});
        in(SCOTTISH_FIRST_DIVISION, {9});
    }
    // The premier division grows by two while the three below keep ten each: 42 clubs in all,
    // which works out because the two outside clubs enter at the bottom.
    for (const std::int32_t comp : {SCOTTISH_FIRST_DIVISION, SCOTTISH_SECOND_DIVISION, SCOTTISH_THIRD_DIVISION})
        EXPECT_EQ(members(comp).size(), 10u) << comp;
    EXPECT_EQ(first->stage_count, 0);
    EXPECT_EQ(reports.error_count(), 0u);
}

// The empty first argument leaves the suite name without a prefix. The runs are numbered in the
// order of the values: /0 is the premier club winning, /1 losing.
INSTANTIATE_TEST_SUITE_P(, SCOTTISH_PLAYOFF_1999, ::testing::Values(true, false));

// Clubs: 0-17 the Welsh league.
class WELSH_LEAGUE : public NATION_WORLD {
protected:
    void SetUp() override
    {
        make_nation(&WALES, {{"Welsh Premier Division", &WELSH_PREMIER_DIVISION, 18},
                             {"Welsh Lower Division", &WELSH_LOWER_DIVISION, 2}});
        // The lower division has clubs and an id but no league object, so this is the one
        // competition that plays in this world.
        league = keep(make_division("wel_first", 2001, comp_record(WELSH_PREMIER_DIVISION)));
    }
    TABLE_LEAGUE* league = nullptr;
};

TEST_F(WELSH_LEAGUE, christmas_rounds_follow_the_saturday_before_christmas)
{
    EXPECT_EQ(league->team_count, 18);
    // 17 opponents, met home and away.
    EXPECT_EQ(league->match_day_count, 34);
    EXPECT_EQ(league->prize_fund, 10000 * 171);
    EXPECT_EQ(+league->ruling_body, 40);
    struct CASE {
        std::int16_t season;
        const char *row16, *row17;
    };
    // Row 15 on the 16th (2000): 26 and 30 December; on the 19th (2009): 28 December evening, 2 January.
    const CASE cases[] = {{2000, "26/12/2000 pm", "30/12/2000 pm"},
                          {2009, "28/12/2009 ev", "2/1/2010 pm"},
                          {2001, "26/12/2001 pm", "29/12/2001 pm"}};
    for (const CASE& c : cases) {
        const std::vector<LEAGUE_MATCH_DAY> days = sco_wel_nor_leagues_calendar_of(*league, c.season);
        // Must stop the test on a short calendar, since rows 16 and 17 are read by index next.
        ASSERT_EQ(days.size(), 34u);
        EXPECT_EQ(dmy_part(days[16], c.season), c.row16) << c.season;
        EXPECT_EQ(dmy_part(days[17], c.season), c.row17) << c.season;
    }
    // The Christmas rows move with the weekday while others keep their own pattern, so a moved row
    // could land on a neighbour's date in some year.
    for (std::int16_t season = 1999; season <= 2030; ++season)
        EXPECT_FALSE(sco_wel_nor_leagues_shares_a_day(sco_wel_nor_leagues_calendar_of(*league, season), season)) << season;
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(WELSH_LEAGUE, two_scripted_seasons_record_final_places_first)
{
    play_until(on(2, 7, 2002), 1, 7);
    ASSERT_EQ(season_changes, 1);
    EXPECT_EQ(league->season_year, 2002);
    EXPECT_EQ(league->team_count, 18);
    // With the lower id winning, the final place is the id plus one: club 0 is first and club 17
    // eighteenth. The places must be noted on the clubs before the new season clears the table.
    EXPECT_EQ(+club(17).last_position, 18);
    EXPECT_EQ(+club(0).last_position, 1);
    EXPECT_EQ(+club(0).last_division, WELSH_PREMIER_DIVISION);
    play_until(on(2, 7, 2003), 1, 7);
    EXPECT_EQ(season_changes, 2);
    EXPECT_EQ(members(WELSH_PREMIER_DIVISION).size(), 18u);
    EXPECT_EQ(reports.error_count(), 0u);
}

// The second level below the Norwegian premier division (a plain league here): 16 clubs, two up, two down.
const DIVISION_ROW norwegian_first_row = {.stem = "nor_first"};

// A stand-alone league for the level that the premier division exchanges clubs with. It supplies
// its own rules, calendar and clubs through the three overrides and leaves the rest to
// TABLE_LEAGUE.
class NORWEGIAN_FIRST : public TABLE_LEAGUE {
public:
    NORWEGIAN_FIRST(std::int16_t year, CLUB_COMP* record) : TABLE_LEAGUE(norwegian_first_row)
    {
        // Called in this constructor and not left to the base: while a base constructor runs, C++
        // does not dispatch virtual calls to the overrides of the derived class.
        open_season(year, record);
    }
    int setup_rules() override
    {
        set_national_rules(2, 2, 1, 0, 2, NORWEGIAN_PREMIER_DIVISION, -1, 7);
        return take_calendar();
    }
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override
    {
        if (stage != -1) return false;
        std::string rows;
        // Builds 30 rows, 15 opponents met twice, as "day/month" text with five rows a month from
        // April to September. The first five are 1/4, 7/4, 13/4, 19/4 and 25/4; row 5 is 3/5, as
        // 30 % 28 is 2. The days stay between 1 and 27, so they exist in any month, and no date
        // comes twice.
        for (int i = 0; i < 30; ++i)
            rows += (i ? ", " : "") + std::to_string(1 + (i * 6) % 28) + "/" + std::to_string(4 + i / 5);
        return notation_schedule(schedule, season_year, "ex pm []", rows.c_str(), 30);
    }
    int set_teams() override { return take_division(16); }
};

// Clubs: 0-13 premier, 14-29 first, 30-45 regional (two per group, spread over latitudes).
class NORWEGIAN_LEAGUES : public NATION_WORLD {
protected:
    void SetUp() override
    {
        std::vector<DIVISION> divisions = {{"Norwegian Premier Division", &NORWEGIAN_PREMIER_DIVISION, 14},
                                           {"Norwegian First Division", &NORWEGIAN_FIRST_DIVISION, 16}};
        std::int32_t* groups[] = {&NORWEGIAN_SECOND_DIVISION_GROUP_1, &NORWEGIAN_SECOND_DIVISION_GROUP_2,
                                  &NORWEGIAN_SECOND_DIVISION_GROUP_3, &NORWEGIAN_SECOND_DIVISION_GROUP_4,
                                  &NORWEGIAN_SECOND_DIVISION_GROUP_5, &NORWEGIAN_SECOND_DIVISION_GROUP_6,
                                  &NORWEGIAN_SECOND_DIVISION_GROUP_7, &NORWEGIAN_SECOND_DIVISION_GROUP_8};
        // Eight groups of two give the 16 regional clubs, ids 30 to 45, in group order.
        for (std::int32_t* g : groups) divisions.push_back({"Norwegian Second Division Group", g, 2});
        make_nation(&NORWAY, divisions);
        // Latitudes run from 40 for club 30 down to 25 for club 45. No two are equal, so the
        // regrouping has one possible order among them. The other clubs are not placed and stay at
        // 0.
        for (std::int32_t c = 30; c < 46; ++c) place(c, 0.0, 70.0 - c);
        game_state().today = on(1, 3, 2000);
        top = keep(make_division("nor_prm", 2000, comp_record(NORWEGIAN_PREMIER_DIVISION)));
        // Made directly, as the class belongs to this test; the premier division above comes from
        // make_division by its stem.
        first = keep(std::make_unique<NORWEGIAN_FIRST>(2000, comp_record(NORWEGIAN_FIRST_DIVISION)));
    }
    TABLE_LEAGUE* top = nullptr;
    NORWEGIAN_FIRST* first = nullptr;
};

TEST_F(NORWEGIAN_LEAGUES, rules_a_and_b_for_an_even_and_an_odd_season)
{
    EXPECT_EQ(top->team_count, 14);
    EXPECT_EQ(top->prize_fund, 5250000);
    EXPECT_EQ(+top->relegation_playoff_count, 1);
    const std::vector<LEAGUE_MATCH_DAY> even = sco_wel_nor_leagues_calendar_of(*top, 2000);
    // 13 opponents, met home and away.
    ASSERT_EQ(even.size(), 26u);
    EXPECT_EQ(dmy_part(even[0], 2000), "2/4/2000 pm");
    EXPECT_EQ(dmy_part(even[5], 2000), "23/4/2000 pm");
    EXPECT_EQ(dmy_part(even[6], 2000), "30/4/2000 ev");
    EXPECT_EQ(dmy_part(even[9], 2000), "10/5/2000 ev");
    // Both calendars have a round on the afternoon of 16 May, but it is row 10 in an even year and
    // row 6 in an odd one. The evening of 30 April is likewise row 6 against row 2. The rows
    // therefore cannot be compared by index between the two.
    EXPECT_EQ(dmy_part(even[10], 2000), "16/5/2000 pm");
    EXPECT_EQ(+even[25].slots[0].kind, 1);
    const std::vector<LEAGUE_MATCH_DAY> odd = sco_wel_nor_leagues_calendar_of(*top, 2001);
    EXPECT_EQ(dmy_part(odd[2], 2001), "30/4/2001 ev");
    EXPECT_EQ(dmy_part(odd[3], 2001), "6/5/2001 pm");
    EXPECT_EQ(dmy_part(odd[6], 2001), "16/5/2001 pm");
    EXPECT_EQ(dmy_part(odd[7], 2001), "23/5/2001 ev");
    EXPECT_EQ(+odd[25].slots[0].kind, -1);
    // Half of these 32 seasons are even and half odd, so both calendars are tried on 16 years
    // each.
    for (std::int16_t season = 1999; season <= 2030; ++season)
        EXPECT_FALSE(sco_wel_nor_leagues_shares_a_day(sco_wel_nor_leagues_calendar_of(*top, season), season)) << season;
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NORWEGIAN_LEAGUES, two_seasons_exchange_with_the_regions_and_regroup_them_by_latitude)
{
    play_until(on(2, 12, 2000), 1, 12);
    ASSERT_EQ(season_changes, 1);
    EXPECT_EQ(members(NORWEGIAN_PREMIER_DIVISION).size(), 14u);
    EXPECT_EQ(members(NORWEGIAN_FIRST_DIVISION).size(), 16u);
    // Two clubs go down and two come up, which keeps the divisions at 14 and 16.
    for (std::int32_t c : {12, 13}) EXPECT_EQ(+club(c).division, NORWEGIAN_FIRST_DIVISION) << c;
    for (std::int32_t c : {14, 15}) EXPECT_EQ(+club(c).division, NORWEGIAN_PREMIER_DIVISION) << c;
    // The two relegated first-division clubs (28, 29) lie at latitude 0, the smallest: the first group.
    EXPECT_EQ(+club(28).division, NORWEGIAN_SECOND_DIVISION_GROUP_1);
    // Counts by id range, which relies on the eight group ids lying in one unbroken run. 46 clubs
    // less 14 and 16 leave 16: two came down to the regions and two went up.
    int regional = 0;
    for (std::int32_t c = 0; c < 46; ++c)
        if (club(c).division >= NORWEGIAN_SECOND_DIVISION_GROUP_1 &&
            club(c).division <= NORWEGIAN_SECOND_DIVISION_GROUP_8)
            ++regional;
    EXPECT_EQ(regional, 16);
    EXPECT_EQ(top->season_year, 2001);
    EXPECT_EQ(first->season_year, 2001);
    // The second season is an odd year and so runs on the other premier calendar, starting from
    // the regrouped regions.
    play_until(on(2, 12, 2001), 1, 12);
    EXPECT_EQ(season_changes, 2);
    EXPECT_EQ(members(NORWEGIAN_PREMIER_DIVISION).size(), 14u);
    EXPECT_EQ(members(NORWEGIAN_FIRST_DIVISION).size(), 16u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NORWEGIAN_LEAGUES, outcome_twelve_is_stored_as_eleven_and_fourteen)
{
    // The same code goes in for all three values, so any difference on reading comes from how each
    // place stores it: the first keeps 12, the second turns it into 11 and the third into 14.
    top->record_team_outcome(&club(3), -1, 12, 12, 12);
    std::uint8_t codes[3] = {};
    ASSERT_TRUE(top->get_team_outcome_codes(&club(3), codes));
    EXPECT_EQ(+codes[0], 12);
    EXPECT_EQ(+codes[1], 11);
    EXPECT_EQ(+codes[2], 14);
}

}  // namespace
}  // namespace nation_test
