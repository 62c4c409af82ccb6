// The Finnish chain: settings, the two sections, direct promotion by half of the country, the play-offs (the
// final play-off waiting for fin_prm), staff records, the extra state, the re-split and two scripted seasons.
#include <algorithm>

#include "base/comp_text.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/finland.h"
#include "tests/comp/nation_world.h"

namespace nation_test {
namespace {

// Clubs: 0-11 the premier division (first coordinate 62), 12-21 the northern section's record (65), 22-31 the
// southern section's (60), then the second divisions: 32-35 North and 44-46 East (64, northern), 36-39 West
// and 40-43 South (60.5, southern).
class FINNISH_LEAGUES : public NATION_WORLD {
protected:
    void SetUp() override
    {
        // Clubs are numbered through in the order of these rows: 12 + 10 + 10 + 4 + 4 + 4 + 3 =
        // 47. The coordinates below and the club numbers in the tests depend on that order. The
        // First Division itself starts with no clubs; those of the two sections are filed into it
        // by build().
        make_nation(&FINLAND, {{"Finnish Premier Division", &FINNISH_PREMIER_DIVISION, 12},
                               {"Finnish First Division North", &FINNISH_FIRST_DIVISION_NORTH, 10},
                               {"Finnish First Division South", &FINNISH_FIRST_DIVISION_SOUTH, 10},
                               {"Finnish Second Division North", &FINNISH_SECOND_DIVISION_NORTH, 4},
                               {"Finnish Second Division West", &FINNISH_SECOND_DIVISION_WEST, 4},
                               {"Finnish Second Division South", &FINNISH_SECOND_DIVISION_SOUTH, 4},
                               {"Finnish Second Division East", &FINNISH_SECOND_DIVISION_EAST, 3},
                               {"Finnish First Division", &FINNISH_FIRST_DIVISION, 0}});
        for (std::int32_t c = 0; c < 47; ++c) {
            const double x = c < 12 ? 62.0 : c < 22 ? 65.0 : c < 32 ? 60.0 : (c < 36 || c >= 44) ? 64.0 : 60.5;
            place(c, x, 0.0);
        }
        game_state().today = on(1, 4, 2001);
    }
    // A test that moves clubs does so before this call, so that the leagues are set up from the
    // final coordinates.
    void build()
    {
        top = keep(std::make_unique<FIN_PRM>(*find_division_row("fin_prm"), 2001, comp_record(FINNISH_PREMIER_DIVISION)));
        first = static_cast<FIN_FIRST*>(keep(make_division("fin_first", 2001, comp_record(FINNISH_FIRST_DIVISION))));
    }
    // Marks second-division clubs as northern (first coordinate 64) or southern (60.5).
    static void make_northern(std::int32_t from, std::int32_t to, bool northern)
    {
        for (std::int32_t c = from; c <= to; ++c) place(c, northern ? 64.0 : 60.5, 0.0);
    }

    FIN_PRM* top = nullptr;
    FIN_FIRST* first = nullptr;
};

TEST_F(FINNISH_LEAGUES, settings_and_the_two_sections)
{
    build();
    EXPECT_EQ(top->team_count, 12);
    EXPECT_EQ(top->round_count, 3);
    // Three rounds against eleven opponents: 3 x 11 = 33. The sections have ten clubs, hence 3 x 9
    // = 27 below.
    EXPECT_EQ(top->match_day_count, 33);
    EXPECT_EQ(top->prize_fund, 35000 * 78);
    EXPECT_EQ(+top->relegation_playoff_count, 1);
    EXPECT_EQ(+top->relegated_count, 1);
    EXPECT_EQ(first->team_count, 10);
    EXPECT_EQ(first->match_day_count, 27);
    EXPECT_EQ(first->round_code, fin_north_code);
    EXPECT_EQ(first->league_flags, 8);
    EXPECT_EQ(first->stage_count, 4);
    EXPECT_EQ(+first->ruling_body, 10);
    // The sections' clubs were filed into the First Division with their section kept.
    EXPECT_EQ(+club(12).division, FINNISH_FIRST_DIVISION);
    EXPECT_EQ(+club(12).other_division, FINNISH_FIRST_DIVISION_NORTH);
    const LEAGUE* south = first->south();
    ASSERT_NE(south, nullptr);
    EXPECT_EQ(south->team_count, 10);
    EXPECT_EQ(south->round_code, fin_south_code);
    // FIN_FIRST is itself the table of the northern section and gives access to the southern one
    // as a separate LEAGUE. A southern club is therefore not found in `first`, where -1 means no
    // row.
    EXPECT_EQ(first->find_row_index(22), -1);
    EXPECT_GE(south->find_row_index(22), 0);
    // Predicted positions 1, 3, ..., 19 in each section.
    EXPECT_EQ(+first->stats->find_team_stats(12)->position, 1);
    EXPECT_EQ(+first->stats->find_team_stats(31)->position, 19);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(FINNISH_LEAGUES, direct_promotion_takes_two_clubs_of_each_half)
{
    struct CASE {
        const char* what;
        bool north_west_south_east[4];
        int northern_direct;
    };
    // Two northern clubs when there are any, else the southern ones fill up to four; with only northern
    // candidates the relegation play-off's southern place goes to a northern club.
    const CASE cases[] = {
        {"both halves", {true, false, false, true}, 2},
        {"only northern", {true, true, true, true}, 4},
        {"only southern", {false, false, false, false}, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework runs SetUp once per test, so the loop rebuilds the world by hand for each
        // case; the last TearDown is left to the framework.
        TearDown();
        SetUp();
        make_northern(32, 35, c.north_west_south_east[0]);
        make_northern(36, 39, c.north_west_south_east[1]);
        make_northern(40, 43, c.north_west_south_east[2]);
        make_northern(44, 46, c.north_west_south_east[3]);
        build();
        // One call takes the league to stage 2: direct_promotion is filled by then and the
        // relegation play-off stands in stages[2].
        first->next_stage();
        ASSERT_EQ(first->last_stage, 2);
        int northern = 0;
        for (std::int32_t id : first->direct_promotion) {
            // An empty place holds -1, so this ends the test before club() is given an id that is
            // no club.
            ASSERT_GE(id, 32);
            northern += is_northern_club(club(id));
        }
        EXPECT_EQ(northern, c.northern_direct);
        const COMP* relegation = first->stages[2].get();
        ASSERT_NE(relegation, nullptr);
        const auto entrants = relegation->cup_entrants();
        ASSERT_EQ(entrants.size(), 4u);
        EXPECT_GE(+entrants[1].team, 32);
        EXPECT_GE(+entrants[3].team, 32);
        // True for the first case alone, the one with both halves: there entrant 1 is the northern
        // second-division club and entrant 3 the southern one. With one half missing, both places
        // go to the other.
        if (c.north_west_south_east[0] != c.north_west_south_east[1]) {
            EXPECT_TRUE(is_northern_club(club(entrants[1].team)));
            EXPECT_FALSE(is_northern_club(club(entrants[3].team)));
        }
        for (std::int32_t id : first->direct_promotion) {
            EXPECT_NE(id, +entrants[1].team);
            EXPECT_NE(id, +entrants[3].team);
        }
    }
}

TEST_F(FINNISH_LEAGUES, the_final_playoff_waits_for_the_premier_division)
{
    build();
    first->next_stage();
    ASSERT_EQ(first->last_stage, 2);
    // Waiting is not an error: the stage stays at 2 and nothing is reported, so the step can be
    // tried again. The season test below sees stage 3 once fin_prm is complete.
    first->next_stage();  // fin_prm has not played: nothing happens
    EXPECT_EQ(first->last_stage, 2);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(FINNISH_LEAGUES, staff_records_by_stage)
{
    build();
    struct CASE {
        std::int32_t club;
        int fate, stage, answer;
    };
    // The stage tells how to read the fate: -1 lies outside the play-offs, and from stage 1 on, 1
    // stands for winning and 2 for losing. Club 12 comes twice, and its later row must leave it
    // champion. Club 35 has no row in either section and is still answered with 0.
    const CASE cases[] = {
        {12, fate_top_6, -1, 0}, {20, fate_relegated, -1, -1}, {21, fate_relegation_play_off, 0, -1},
        {12, 1, 1, 0},           {19, 2, 2, 0},                {35, 2, 2, 0},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(first->update_staff_records(&club(c.club), c.fate, c.stage, nullptr, nullptr, nullptr), c.answer) << c.club;
    EXPECT_EQ(+first->find_table_row(12)->fate, fate_champion);
    EXPECT_EQ(+first->find_table_row(19)->fate, fate_relegated);
    // The final play-off: the answer names the division of the club.
    EXPECT_EQ(first->update_staff_records(&club(13), 1, 3, nullptr, nullptr, nullptr), FINNISH_FIRST_DIVISION);
    EXPECT_EQ(+first->find_table_row(13)->fate, fate_promoted);
    EXPECT_EQ(first->update_staff_records(&club(10), 2, 3, nullptr, nullptr, nullptr), FINNISH_PREMIER_DIVISION);
    // The loser of the final play-off is a premier division club, so `first` has to mark its fate
    // in the table of `top`.
    EXPECT_EQ(+top->find_table_row(10)->fate, fate_relegated);
}

TEST_F(FINNISH_LEAGUES, extra_state_is_four_club_ids)
{
    build();
    // Four 32-bit ids, lowest byte first; four bytes of 0xff are -1, an empty place. The 15 bytes
    // further down are one short of this and are refused.
    const std::vector<std::uint8_t> bytes = {32, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 41, 0, 0, 0, 46, 0, 0, 0};
    std::span<const std::uint8_t> rest = bytes;
    ASSERT_EQ(first->load_extra_from_disk(rest), 1);
    EXPECT_EQ(first->direct_promotion[0], 32);
    EXPECT_EQ(first->direct_promotion[1], -1);
    std::vector<std::uint8_t> out;
    first->save_extra_to_disk(out);
    EXPECT_EQ(out, bytes);
    const std::vector<std::uint8_t> short_bytes(15, 0);
    rest = short_bytes;
    EXPECT_EQ(first->load_extra_from_disk(rest), 0);
    EXPECT_EQ(reports.error_count(), 1u);
    reports.clear();
    first->save_to_disk(1);
    // Constructing the division for a year that has been saved also loads it; no separate call is
    // needed, and `loaded` tells that it happened.
    FIN_FIRST again(*find_division_row("fin_first"), 2001, comp_record(FINNISH_FIRST_DIVISION));
    EXPECT_TRUE(again.loaded);
    EXPECT_NE(again.south(), nullptr);
    // 46 comes from the first load above, so this also shows that the refused short bytes left the
    // earlier ids in place.
    EXPECT_EQ(again.direct_promotion[3], 46);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(FINNISH_LEAGUES, two_scripted_seasons_move_the_right_clubs)
{
    build();
    play_until(on(3, 11, 2001));
    EXPECT_EQ(first->last_stage, 2);  // promotion and relegation play-offs
    play_until(on(18, 11, 2001));
    EXPECT_EQ(first->last_stage, 3);  // the final play-off, once fin_prm was complete
    // Copied now, because the season change sets the four places back to -1, as checked below.
    std::vector<std::int32_t> direct(std::begin(first->direct_promotion), std::end(first->direct_promotion));
    play_until(on(2, 12, 2001), 1, 12);
    ASSERT_EQ(season_changes, 1);
    // 11 down for the promotion play-off's winner 12; 13 lost the final play-off to 10, who stays.
    EXPECT_EQ(+club(12).division, FINNISH_PREMIER_DIVISION);
    EXPECT_EQ(+club(11).division, FINNISH_FIRST_DIVISION);
    EXPECT_EQ(+club(10).division, FINNISH_PREMIER_DIVISION);
    EXPECT_EQ(+club(13).division, FINNISH_FIRST_DIVISION);
    // The sections' last two went down; the 8th clubs won their play-offs; four came up directly.
    for (std::int32_t c : {20, 21, 30, 31}) EXPECT_EQ(+club(c).division, FINNISH_SECOND_DIVISION_NORTH) << c;
    for (std::int32_t c : {19, 29}) EXPECT_EQ(+club(c).division, FINNISH_FIRST_DIVISION) << c;
    for (std::int32_t c : direct) EXPECT_EQ(+club(c).division, FINNISH_FIRST_DIVISION) << c;
    for (std::int32_t id : first->direct_promotion) EXPECT_EQ(id, -1);
    // The re-split: the ten of smallest first coordinate form the Southern Section.
    const LEAGUE* south = first->south();
    ASSERT_NE(south, nullptr);
    // The moves cancel out: of 20 clubs one went up and one came down from above, four went down
    // and four came up, leaving two sections of ten.
    EXPECT_EQ(first->team_count, 10);
    EXPECT_EQ(south->team_count, 10);
    for (std::int32_t c : table_clubs(*south)) EXPECT_FALSE(is_northern_club(club(c))) << c;
    // Clubs 22-29 stay in the south at 60 and two southern clubs join at 60.5, which fills that
    // section. Club 11, at 62, is therefore placed in the north, the table that `first` itself
    // holds.
    EXPECT_GE(first->find_row_index(11), 0);
    play_until(on(2, 12, 2002), 1, 12);
    ASSERT_EQ(season_changes, 2);
    // Sizes alone are checked after the second season: a club lost or filed twice by a season
    // change would show here.
    EXPECT_EQ(top->team_count, 12);
    EXPECT_EQ(first->team_count, 10);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(FINNISH_LEAGUES, play_off_fates_have_their_own_texts)
{
    build();
    const std::string first_short = first->record->short_name;
    struct CASE {
        int fate, stage;
        std::int32_t value;
        int full;
        std::string expected;  // empty: no text
    };
    // In stage 3 the value is a division, as update_staff_records answers it for the final
    // play-off. It decides the winner's text: a premier division club avoids relegation, a First
    // Division club wins promotion. The first two rows differ in stage and in `full`, which goes
    // with the long sentence instead of the short one.
    const CASE cases[] = {
        {fate_top_6, -1, 0, 0, "Club 15 qualify for playoffs"},
        {fate_top_6, 0, 0, 1, "Club 15 have qualified for the promotion playoffs of the " + first_short + "."},
        {fate_relegated, 0, 0, 0, ""},
        {entrant_winner, 2, 0, 0, "Club 15 avoid relegation"},
        {entrant_knocked_out, 2, 0, 0, "Club 15 relegated"},
        {entrant_winner, 3, FINNISH_PREMIER_DIVISION, 0, "Club 15 avoid relegation"},
        {entrant_winner, 3, FINNISH_FIRST_DIVISION, 0, "Club 15 win promotion"},
        {entrant_runner_up, 3, FINNISH_FIRST_DIVISION, 0, ""},
        {entrant_winner, 4, 0, 0, ""},
    };
    for (const CASE& c : cases) {
        COMP_TEXT text;
        first->describe_team_fate(15, c.fate, c.stage, 0, nullptr, 0, c.value, 0, c.full, text);
        // text() can be null when nothing was written, and a std::string must not be built from
        // null, so that case is turned into an empty string.
        EXPECT_EQ(text.text() ? std::string(text.text()) : std::string(), c.expected) << c.stage << " " << c.fate;
    }
}

}  // namespace
}  // namespace nation_test
