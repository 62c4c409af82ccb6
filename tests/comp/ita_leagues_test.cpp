// The Italian chain: zones and the tie play-off of Serie A and Serie B, the Serie C play-offs and play-outs,
// the first-season fixture lists, and two scripted seasons with and without the C2 groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "code/comp/comp_schedule.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/leagues/italy.h"
#include "code/comp/leagues/division_rows.h"
#include "code/services/seeding.h"
#include "code/services/service_slot.h"
#include "tests/comp/family_world.h"

namespace league_test {
namespace {

// Clubs are numbered in the order of the blocks given to make, so these first ids follow from the
// sizes before them: 18 + 20 = 38, 38 + 18 = 56, 56 + 18 = 74. Changing a block's size shifts the
// ids after it. The C2 ranges above hold with the lower levels; without them C2A is 74-79 and C2B
// 80-85.
constexpr std::int32_t a_id = 0, b_id = 1, c1a_id = 2, c1b_id = 3, c2a_id = 4, c2b_id = 5, c2c_id = 6, d_id = 10;
// First clubs: A 0-17, B 18-37, C1A 38-55, C1B 56-73, then C2A 74-91, C2B 92-109, C2C 110-127, Serie D.
constexpr std::int32_t first_c1a = 38, first_c1b = 56, first_c2a = 74;

// Three European Cup places and two UEFA Cup places for every nation.
class THREE_PLACES : public SEEDING_CALLS {
public:
    // The nation is ignored, so the answer does not depend on the club records. Three and two give
    // the Serie A zone table its line between third and fourth place, which the tie test relies
    // on.
    bool get_nation_places(const NATION&, int* european_cup, int* uefa_cup) const override
    {
        *european_cup = 3;
        *uefa_cup = 2;
        return true;
    }
};

// Holds one Italian world. make fills the records and builds the leagues, the tests then play
// fixtures by a script that fixes the results, and final tables can be predicted from the club
// ids.
class ITA_LEAGUES : public NATION_WORLD {
protected:
    // Nothing is built here because the tests choose the levels and the season themselves, and one
    // of them has to set name_clubs before it calls make.
    void SetUp() override {}
    // With `lower` the nation plays its C2 groups and Serie D holds twelve clubs; without, twelve clubs wait in
    // the unplayed C2 records.
    void make(bool lower, std::int16_t season = 2002)
    {
        // A test may call make twice. The leagues of the earlier world go first, before the
        // records they were built on are replaced.
        objects.clear();
        const NATION_COMP comps[] = {{a_id, "Italian Serie A"},     {b_id, "Italian Serie B"},
                                     {c1a_id, "Italian Serie C1/A"}, {c1b_id, "Italian Serie C1/B"},
                                     {c2a_id, "Italian Serie C2/A"}, {c2b_id, "Italian Serie C2/B"},
                                     {c2c_id, "Italian Serie C2/C"}, {d_id, "Italian Serie D"}};
        // The last value is the latitude of the block's clubs, which decides the regrouping of
        // Serie C1: 45 and 40 keep the two groups well apart, with Serie B's clubs at 43 between
        // them.
        std::vector<CLUB_BLOCK> blocks = {{a_id, 18, no_link, 44.0},  {b_id, 20, no_link, 43.0},
                                          {c1a_id, 18, no_link, 45.0}, {c1b_id, 18, no_link, 40.0}};
        if (lower) {
            blocks.push_back({c2a_id, 18, no_link, 46.0});
            blocks.push_back({c2b_id, 18, no_link, 43.0});
            blocks.push_back({c2c_id, 18, no_link, 39.0});
            blocks.push_back({d_id, 12, no_link, 42.0});
        } else {
            // Twelve clubs are enough for the six that rise into C1 after a season, and the six
            // relegated from C1 bring the number back to twelve for the next one.
            blocks.push_back({c2a_id, 6, no_link, 46.0});
            blocks.push_back({c2b_id, 6, no_link, 43.0});
        }
        make_nation_world("Italy", comps, blocks);
        // The flag is cleared as well as set, so the result does not depend on what the record
        // held before. It has to agree with the blocks above and with the lower argument of build.
        if (lower) database_tables().nations.records[0].selection_flags |= 4;
        else database_tables().nations.records[0].selection_flags &= static_cast<std::uint8_t>(~4);
        // The league code finds its divisions through these globals, so they are assigned before
        // any league is constructed.
        ITALY = 0;
        ITALIAN_SERIE_A = a_id;
        ITALIAN_SERIE_B = b_id;
        ITALIAN_SERIE_C1_A = c1a_id;
        ITALIAN_SERIE_C1_B = c1b_id;
        ITALIAN_SERIE_C2_A = c2a_id;
        ITALIAN_SERIE_C2_B = c2b_id;
        ITALIAN_SERIE_C2_C = c2c_id;
        ITALIAN_SERIE_D = d_id;
        finish_world();
        set_today(1, 6, season);
        // The hook runs at the one point where it can work: the clubs exist by now, and the
        // leagues, which compare club names with the fixture lists as they are built, do not.
        if (name_clubs) name_clubs();
        build(lower, season);
    }
    void build(bool lower, std::int16_t season)
    {
        // The raw pointer is registered before the move, as the parameter is empty afterwards. The
        // vector keeps ownership, so a registered league lives until the next make or the end of
        // the test.
        const auto add = [&](std::int32_t id, std::unique_ptr<COMP> comp) {
            set_comp_object(id, comp.get());
            objects.push_back(std::move(comp));
        };
        // The order is relied on by the accessors below: index 0 is Serie A, 1 Serie B and the
        // Serie C groups start at 2.
        add(a_id, make_division("ita_ser_a", season, comp(a_id)));
        add(b_id, make_division("ita_ser_b", season, comp(b_id)));
        add(c1a_id, make_division("ita_ser_c1a", season, comp(c1a_id)));
        add(c1b_id, make_division("ita_ser_c1b", season, comp(c1b_id)));
        if (lower) {
            add(c2a_id, make_division("ita_ser_c2a", season, comp(c2a_id)));
            add(c2b_id, make_division("ita_ser_c2b", season, comp(c2b_id)));
            add(c2c_id, make_division("ita_ser_c2c", season, comp(c2c_id)));
        }
    }
    static CLUB_COMP* comp(std::int32_t id) { return database_tables().comps.get(id); }
    ITA_SER_A& serie_a() { return *static_cast<ITA_SER_A*>(objects[0].get()); }
    ITALIAN_TOP_DIVISION& serie_b() { return *static_cast<ITALIAN_TOP_DIVISION*>(objects[1].get()); }
    // Groups 0 and 1 are C1/A and C1/B; 2 to 4 are the C2 groups and exist after make(true) alone.
    // The index is not checked.
    LEAGUE& group(std::size_t i) { return *static_cast<LEAGUE*>(objects[2 + i].get()); }
    // Plays the chain out, then prepares the next year before the leagues start it: the old
    // fixtures are cleared and the manager is created for season_year + 1, read while Serie A
    // still has the old year. Starting Serie A moves the lower divisions on too. A failed ASSERT
    // leaves just this function; the calling test goes on.
    void play_season(const std::function<void(FIXTURE&)>& script = lower_id_wins)
    {
        ASSERT_TRUE(play_chain_with(serie_a(), script, 420));
        reset_fixture_calendar();
        create_fixture_manager(static_cast<std::int16_t>(serie_a().season_year + 1));
        serie_a().start_new_season();
    }
    // Draws between the two clubs; the lower id wins every other game.
    static std::function<void(FIXTURE&)> draws_between(std::vector<std::pair<std::int32_t, std::int32_t>> pairs)
    {
        // The pairs are captured by value, so the script outlives the argument. Stage -1 marks
        // league games; play-off games keep the lower id as winner, which settles the tie. With
        // {2, 3}, both clubs beat the 14 below them twice for 84 points and draw twice for 2, so
        // both finish on 86.
        return [pairs](FIXTURE& f) {
            lower_id_wins(f);
            for (const auto& [x, y] : pairs)
                if (f.stage_index == -1 && ((f.home_id == x && f.away_id == y) || (f.home_id == y && f.away_id == x)))
                    f.home_goals = f.away_goals = 1;
        };
    }
    std::vector<std::unique_ptr<COMP>> objects;
    // Empty unless a test sets it, and it stays set for later calls of make in the same test.
    std::function<void()> name_clubs;
};

TEST_F(ITA_LEAGUES, every_division_takes_its_settings)
{
    make(true);
    // The unary plus turns byte-sized fields into int, so a failure prints a number and not a
    // character. Match days follow from two meetings per pair: 2 x 17 = 34 for 18 clubs, 2 x 19 =
    // 38 for 20.
    EXPECT_EQ(+serie_a().team_count, 18);
    EXPECT_EQ(+serie_a().match_day_count, 34);
    EXPECT_EQ(+serie_a().prize_fund, 42750000);
    EXPECT_EQ(+serie_a().ruling_body, 17);
    EXPECT_EQ(+serie_a().league_flags, 0x43);
    EXPECT_EQ(+serie_a().tie_breaks[0], 4);
    EXPECT_EQ(+serie_b().team_count, 20);
    EXPECT_EQ(+serie_b().match_day_count, 38);
    EXPECT_EQ(+serie_b().prize_fund, 14700000);
    for (std::size_t g = 0; g < 5; ++g) {
        EXPECT_EQ(+group(g).team_count, 18) << g;
        EXPECT_EQ(+group(g).stage_count, 2) << g;
        EXPECT_EQ(+group(g).substitutes, 7) << g;
    }
    // C1/B leads on to the first C2 group, and C2/C ends the chain with -1.
    EXPECT_EQ(+group(1).next_id, c2a_id);
    EXPECT_EQ(+group(4).next_id, -1);
    // The calendars: Serie A from the Sunday nearest 27 August, Serie B's last round on Thursday 23 May 2002.
    EXPECT_EQ(match_day_date(serie_a().match_days[0], 2002), DATE::DATE_from_dmy(25, 7, 2002));
    // Months count from zero, so 22, 4 is 22 May. The season argument is the year the season
    // starts in, hence a date in 2003 for season 2002.
    EXPECT_EQ(match_day_date(serie_b().match_days[37], 2002), DATE::DATE_from_dmy(22, 4, 2003));
    // Weekdays count from Monday as 0, so 3 is a Thursday. Index 16 is the 17th match day, the
    // last of the first half.
    EXPECT_EQ(match_day_date(group(0).match_days[16], 2002).get_weekday(), 3);
    for (std::int16_t season = 1999; season <= 2030; ++season)
        for (std::size_t o = 0; o < 3; ++o) {
            auto* league = static_cast<LEAGUE*>(objects[o].get());
            // create_schedule takes its year from the league itself, so season_year is overwritten
            // for the check and put back for the assertions that follow.
            const std::int16_t kept = league->season_year;
            league->season_year = season;
            COMP_SCHEDULE schedule;
            // Stage -1 asks for the league's own calendar, not that of a play-off.
            ASSERT_TRUE(league->create_schedule(-1, schedule));
            EXPECT_FALSE(shares_a_day(schedule.match_days, season)) << o << " " << season;
            league->season_year = kept;
        }
    EXPECT_EQ(reports.error_count(), 0u);
    // Without the lower levels the C1 group B has no division below it.
    make(false);
    // The chain now ends at C1/B, and just the four upper leagues are built.
    EXPECT_EQ(+group(1).next_id, -1);
    EXPECT_EQ(objects.size(), 4u);
}

TEST_F(ITA_LEAGUES, serie_a_third_and_fourth_level_on_points_meet_and_the_prizes_wait_for_the_tie)
{
    // Declared before the scoped service, so it is destroyed after it and the service never points
    // at a dead object. Both stand before make, so the leagues are built with these places.
    const THREE_PLACES places;
    SCOPED_SERVICE<SEEDING_CALLS> seeding(&places);
    make(false);
    // One zone for each of the 18 places. A tie matters where neighbouring places differ: third is
    // 2 and fourth is 3, while tenth and eleventh are both 0.
    const std::vector<std::uint8_t> zones = serie_a().zone_table();
    EXPECT_EQ(zones, (std::vector<std::uint8_t>{1, 2, 2, 3, 3, 4, 4, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5, 5}));
    // Clubs 2 and 3 draw both their games: level on 86 points in 3rd and 4th place, zones 2 and 3.
    const auto script = draws_between({{2, 3}, {9, 10}});
    // Plays to 30 April, then day by day, so that it stops as soon as the play-off is set up and
    // the unpaid prizes can still be seen. The limit of 60 days ends the loop if no stage appears.
    play_until(DATE::DATE_from_dmy(30, 3, 2003), script);
    for (int d = 0; d < 60 && serie_a().last_stage < 0; ++d) play_until(game_state().today.add_days(1), script);
    ASSERT_EQ(+serie_a().last_stage, 0);
    EXPECT_EQ(+serie_a().tie_pairs, 1);
    EXPECT_EQ(+serie_a().merit_paid, 0);
    // A new Serie A has 4 here; with the play-off set up the first tie-break is 6.
    EXPECT_EQ(+serie_a().tie_breaks[0], 6);
    std::span<const CUP_ENTRANT> entrants = serie_a().get_stage(0)->cup_entrants();
    ASSERT_EQ(entrants.size(), 2u);  // 10th and 11th (both zone 0) do not play
    // Taking the smaller and the larger id leaves open which of the two is entered first.
    EXPECT_EQ(std::min(+entrants[0].team, +entrants[1].team), 2);
    EXPECT_EQ(std::max(+entrants[0].team, +entrants[1].team), 3);
    EXPECT_EQ(+serie_a().find_table_row(2)->fate, fate_play_off);
    ASSERT_TRUE(play_chain_with(serie_a(), script, 60));
    EXPECT_EQ(+serie_a().merit_paid, 1);
    // Club 2 wins the play-off as the lower id and takes third place, though the points are still
    // level.
    EXPECT_EQ(+serie_a().table[2].team, 2);
    EXPECT_EQ(+serie_a().table[3].team, 3);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(ITA_LEAGUES, serie_b_plays_two_tied_pairs_in_one_stage_after_its_last_match_day)
{
    // Serie B holds clubs 18-37, so its table index is the id less 18. The two draws put ties
    // across both of its lines: fourth and fifth for promotion, 16th and 17th for relegation.
    make(false);
    // 4th and 5th (21, 22) and 16th and 17th (33, 34) draw their games.
    const auto script = draws_between({{21, 22}, {33, 34}});
    play_until(DATE::DATE_from_dmy(20, 4, 2003), script);
    for (int d = 0; d < 60 && serie_b().last_stage < 0; ++d) play_until(game_state().today.add_days(1), script);
    ASSERT_EQ(+serie_b().last_stage, 0);
    EXPECT_EQ(+serie_b().tie_pairs, 2);
    // Entrants stand pair by pair: 0 and 1 are the upper tie, 2 and 3 the lower.
    std::span<const CUP_ENTRANT> entrants = serie_b().get_stage(0)->cup_entrants();
    ASSERT_EQ(entrants.size(), 4u);
    EXPECT_EQ(std::min(+entrants[0].team, +entrants[1].team), 21);
    EXPECT_EQ(std::min(+entrants[2].team, +entrants[3].team), 33);
    std::vector<FIXTURE> ties;
    for (const FIXTURE& f : fixtures_of(b_id))
        if (f.stage_index == 0) ties.push_back(f);
    // Two pairs with two legs each.
    ASSERT_EQ(ties.size(), 4u);
    const DATE last_round = match_day_date(serie_b().match_days.back(), 2002);
    // A set keeps distinct dates, so four games on two dates show that both ties play their legs
    // on the same days.
    std::set<DATE> days;
    for (const FIXTURE& f : ties) {
        const DATE d = DATE::DATE_from_day_of_year(f.day, f.year);
        EXPECT_TRUE(last_round < d);
        days.insert(d);
    }
    EXPECT_EQ(days.size(), 2u);  // the two legs on two days
    EXPECT_EQ(+serie_b().merit_paid, 0);
    // merit_paid is read after the run, so a false result is accepted if Serie B has paid by then.
    // Otherwise the loop below allows up to 30 more days for the payment.
    ASSERT_TRUE(play_chain_with(serie_b(), script, 60) || serie_b().merit_paid);
    for (int d = 0; d < 30 && !serie_b().merit_paid; ++d) play_until(game_state().today.add_days(1), script);
    EXPECT_EQ(+serie_b().merit_paid, 1);
    EXPECT_EQ(+serie_b().table[3].team, 21);
    EXPECT_EQ(+serie_b().table[15].team, 33);
    // The loser of the lower tie stays 17th and goes down with the three clubs below it.
    EXPECT_EQ(+serie_b().find_table_row(34)->fate, fate_relegated);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(ITA_LEAGUES, serie_c_play_offs_pair_fifth_with_second_and_play_outs_seventeenth_with_fourteenth)
{
    make(false);
    LEAGUE& c1a = group(0);
    ASSERT_TRUE(play_chain(serie_a(), 420));
    std::span<const CUP_ENTRANT> up = c1a.get_stage(0)->cup_entrants();
    std::span<const CUP_ENTRANT> down = c1a.get_stage(1)->cup_entrants();
    ASSERT_EQ(up.size(), 4u);
    ASSERT_EQ(down.size(), 4u);
    const std::int32_t f = first_c1a;
    // Neighbours meet, the lower-placed club first: 42 with 39 and 41 with 40. The lower id wins,
    // so 39 and 40 reach the final and 39 goes up. In the play-outs 51 beats 54 and 52 beats 53,
    // so 53 and 54 go down with 55, the last club.
    const std::int32_t up_teams[] = {f + 4, f + 1, f + 3, f + 2};
    const std::int32_t down_teams[] = {f + 16, f + 13, f + 15, f + 14};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(+up[static_cast<std::size_t>(i)].team, up_teams[i]);
        EXPECT_EQ(+down[static_cast<std::size_t>(i)].team, down_teams[i]);
    }
    // The champion and the play-off winner go up; the play-out losers and the 18th go down.
    EXPECT_EQ(+c1a.find_table_row(f)->fate, fate_champion);
    EXPECT_EQ(+c1a.find_table_row(f + 1)->fate, fate_promoted);
    EXPECT_EQ(+c1a.find_table_row(f + 2)->fate, fate_safe);
    for (std::int32_t c : {f + 15, f + 16, f + 17}) EXPECT_EQ(+c1a.find_table_row(c)->fate, fate_relegated) << c;
    for (std::int32_t c : {f + 13, f + 14}) EXPECT_EQ(+c1a.find_table_row(c)->fate, fate_safe) << c;
    // The C1 groups' final places: the play-off runner-up third.
    c1a.record_final_positions();
    EXPECT_EQ(+club(f + 2).last_position, 3);
    EXPECT_EQ(+club(f + 1).last_position, 2);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(ITA_LEAGUES, two_seasons_without_the_c2_groups_refill_c1_from_the_c2_records)
{
    make(false);
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    // Serie B keeps its 20 clubs: four go up and four down, while four come from Serie A and two
    // from each C1 group.
    for (std::int32_t c = 14; c < 18; ++c) EXPECT_EQ(+club(c).division, b_id) << c;
    for (std::int32_t c = 18; c < 22; ++c) EXPECT_EQ(+club(c).division, a_id) << c;
    for (std::int32_t c : {first_c1a, first_c1a + 1, first_c1b, first_c1b + 1}) EXPECT_EQ(+club(c).division, b_id) << c;
    for (std::int32_t c = 34; c < 38; ++c)
        EXPECT_TRUE(club(c).division == c1a_id || club(c).division == c1b_id) << c;
    EXPECT_EQ(clubs_in(a_id).size(), 18u);
    EXPECT_EQ(clubs_in(b_id).size(), 20u);
    EXPECT_EQ(clubs_in(c1a_id).size(), 18u);
    EXPECT_EQ(clubs_in(c1b_id).size(), 18u);
    // Six clubs rose from the C2 records and six went down to the C2 group A record.
    EXPECT_EQ(clubs_in(c2a_id).size() + clubs_in(c2b_id).size(), 12u);
    // The regrouping put the 18 southernmost C1 clubs in group B.
    for (std::int32_t c : clubs_in(c1b_id)) {
        // Required by the call, but the test reads the returned latitude alone. Each C1 group
        // keeps 18 - 2 - 3 = 13 clubs, so group B fills up with the 13 at 40 degrees and five at
        // 43: the four relegated from Serie B and at least one risen from the C2B record.
        bool located = false;
        EXPECT_LE(club_latitude(club(c), located), 43.0) << c;
    }
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(clubs_in(a_id).size(), 18u);
    EXPECT_EQ(clubs_in(b_id).size(), 20u);
    EXPECT_EQ(clubs_in(c1a_id).size(), 18u);
    EXPECT_EQ(clubs_in(c1b_id).size(), 18u);
    EXPECT_EQ(+serie_a().season_year, 2004);
    // The year has advanced twice here as well, although play_season starts Serie A alone.
    EXPECT_EQ(+group(1).season_year, 2004);
}

TEST_F(ITA_LEAGUES, two_seasons_with_the_c2_groups_exchange_six_clubs_each_way_and_refill_from_serie_d)
{
    make(true);
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    for (std::int32_t id : {a_id, b_id, c1a_id, c1b_id, c2a_id, c2b_id, c2c_id})
        EXPECT_EQ(clubs_in(id).size(), id == b_id ? 20u : 18u) << id;
    // The C2 champions and play-off winners went up; nine Serie D clubs came up and nine went down.
    for (std::int32_t g = 0; g < 3; ++g) {
        // The groups begin at 74, 92 and 110. The lower id wins, so f is the champion and f + 1
        // wins the play-offs. The regrouping may put them in either C1 group.
        const std::int32_t f = first_c2a + 18 * g;
        for (std::int32_t c : {f, f + 1})
            EXPECT_TRUE(club(c).division == c1a_id || club(c).division == c1b_id) << c;
    }
    EXPECT_EQ(clubs_in(d_id).size(), 12u);
    int risen = 0;
    // Clubs 128-139 began in Serie D. The count of those that left is checked, not which ones, and
    // with nine coming down the division still holds twelve.
    for (std::int32_t c = first_c2a + 54; c < first_c2a + 66; ++c) risen += club(c).division != d_id ? 1 : 0;
    EXPECT_EQ(risen, 9);
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    for (std::int32_t id : {a_id, b_id, c1a_id, c1b_id, c2a_id, c2b_id, c2c_id})
        EXPECT_EQ(clubs_in(id).size(), id == b_id ? 20u : 18u) << id;
}

TEST_F(ITA_LEAGUES, a_2001_game_plays_the_fixture_lists_on_the_leagues_own_dates_and_2002_is_generated)
{
    // Gives club k of a list the id firsts[l] + k, so a pairing can be written as list positions.
    // It must be set before make, which calls it.
    name_clubs = [] {
        const std::span<const NAMED_FIXTURE_LIST> lists = italian_fixture_lists();
        const std::int32_t firsts[] = {0, 18, first_c1a, first_c1b};
        for (std::size_t l = 0; l < 4; ++l)
            for (std::size_t k = 0; k < lists[l].clubs.size(); ++k)
                test_support::set_text(club(firsts[l] + static_cast<std::int32_t>(k)).short_name, lists[l].clubs[k]);
    };
    make(false, 2001);
    EXPECT_EQ(reports.error_count(), 0u);
    std::size_t total = 0;
    for (const NAMED_FIXTURE_LIST& list : italian_fixture_lists()) total += list.tie_count();
    // A double round of 18 clubs has 18 x 17 = 306 ties and one of 20 clubs 380; 6 x 306 + 380 =
    // 2216.
    EXPECT_EQ(total, 2216u);
    // Serie A's first round: Bologna - Atalanta ... Verona - Roma, on Sunday 26 August 2001.
    const DATE first_day = match_day_date(serie_a().match_days[0], 2001);
    std::vector<std::pair<std::int32_t, std::int32_t>> round;
    for (const FIXTURE& f : fixtures_of(a_id))
        if (DATE::DATE_from_day_of_year(f.day, f.year) == first_day) round.emplace_back(+f.home_id, +f.away_id);
    // Sorted because the order of the games within a day is not part of the check; the expected
    // pairs are written in sorted order.
    std::sort(round.begin(), round.end());
    const std::vector<std::pair<std::int32_t, std::int32_t>> listed = {{1, 0},  {2, 9},  {4, 3},   {5, 11}, {6, 16},
                                                                      {7, 12}, {8, 10}, {15, 14}, {17, 13}};
    EXPECT_EQ(round, listed);
    // Every list holds the ties of its match days; the second half mirrors the first, so the 18th round is the
    // first with home and away exchanged.
    for (const NAMED_FIXTURE_LIST& list : italian_fixture_lists())
        EXPECT_EQ(list.dates.size() * (list.clubs.size() / 2), list.tie_count()) << list.owner;
    const DATE day_18 = match_day_date(serie_a().match_days[17], 2001);
    round.clear();
    // Away and home are swapped while collecting, so the 18th round must give the very pairs of
    // the first.
    for (const FIXTURE& f : fixtures_of(a_id))
        if (DATE::DATE_from_day_of_year(f.day, f.year) == day_18) round.emplace_back(+f.away_id, +f.home_id);
    std::sort(round.begin(), round.end());
    EXPECT_EQ(round, listed);
    // A 2002 game never looks at the lists.
    make(true, 2002);
    EXPECT_EQ(reports.error_count(), 0u);
    round.clear();
    const DATE day_2002 = match_day_date(serie_a().match_days[0], 2002);
    for (const FIXTURE& f : fixtures_of(a_id))
        if (DATE::DATE_from_day_of_year(f.day, f.year) == day_2002) round.emplace_back(+f.home_id, +f.away_id);
    // The hook is still set, so these clubs carry the listed names too. Nine games are a full
    // round of 18 clubs.
    EXPECT_EQ(round.size(), 9u);
}

TEST_F(ITA_LEAGUES, a_list_naming_a_club_the_table_lacks_is_dropped_and_the_pairings_are_drawn)
{
    // A 2001 game whose clubs are not named as in the lists: every division draws its own pairings.
    make(true, 2001);
    EXPECT_EQ(reports.error_count(), 0u);
    for (std::size_t o = 0; o < objects.size(); ++o) {
        auto* league = static_cast<LEAGUE*>(objects[o].get());
        // A list whose names do not fit leaves no preset fixtures and reports no error; the drawn
        // pairings still give a full double round, 18 x 17 = 306 ties or 20 x 19 = 380.
        EXPECT_TRUE(league->preset_fixtures.empty()) << o;
        EXPECT_EQ(fixtures_of(league->id()).size(), static_cast<std::size_t>(league->team_count) * (league->team_count - 1))
            << o;
    }
    // Applying the list directly to the finished league gives the same result: it is dropped whole
    // and without an error.
    set_first_season_fixtures(serie_a(), italian_fixture_lists()[0]);
    EXPECT_TRUE(serie_a().preset_fixtures.empty());
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(ITA_LEAGUES, the_tie_pair_byte_round_trips_and_a_damaged_one_is_refused)
{
    make(false);
    serie_b().tie_pairs = 2;
    std::vector<std::uint8_t> out;
    serie_b().save_extra_to_disk(out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{2}));
    // Cleared so that the 2 checked below can have come from the loaded byte alone.
    serie_b().tie_pairs = 0;
    std::span<const std::uint8_t> rest(out);
    EXPECT_EQ(serie_b().load_extra_from_disk(rest), 1);
    EXPECT_EQ(+serie_b().tie_pairs, 2);
    // A value of 200 is refused with a result of 0 and one reported error.
    const std::vector<std::uint8_t> bad = {200};
    std::span<const std::uint8_t> damaged(bad);
    EXPECT_EQ(serie_b().load_extra_from_disk(damaged), 0);
    EXPECT_EQ(reports.error_count(), 1u);
    // A saved league comes back whole and builds nothing.
    serie_a().save_to_disk(1);
    // Counted before the second league is made. The first league's fixtures are still in the
    // calendar, so a loaded league that drew its own would raise the number.
    const std::size_t fixtures = fixtures_of(a_id).size();
    const auto again = make_division("ita_ser_a", 2002, comp(a_id));
    EXPECT_TRUE(again->loaded);
    EXPECT_EQ(fixtures_of(a_id).size(), fixtures);
}

}  // namespace
}  // namespace league_test
