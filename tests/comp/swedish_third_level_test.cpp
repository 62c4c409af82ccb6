// The Swedish third level: six regional groups, the promotion and relegation play-offs, the premier division's
// season change with the third level, and the saved numbers of the clubs drawn to come up.
#include <algorithm>
#include <set>

#include "base/comp_text.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/cup_stage.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/sweden.h"
#include "tests/comp/nation_world.h"

namespace nation_test {
namespace {

// Home of each group (latitude, longitude), in the order of swedish_regional_groups().
constexpr double homes[6][2] = {{65, 15}, {53, 13}, {58, 15.5}, {58.2, 12}, {58, 18}, {59.5, 15.5}};

// Clubs: 0-13 premier, 14-29 first, then twelve in each regional division (30-41 North, 42-53 East Svealand,
// 54-65 West Svealand, 66-77 East Gotaland, 78-89 West Gotaland, 90-101 South Gotaland), 102-131 the lower
// division. Every club lives at the home of a group, so the regrouping keeps the groups as they are.
class SWEDISH_THIRD_LEVEL : public NATION_WORLD {
protected:
    void SetUp() override { make(30); }
    void make(int lower_clubs)
    {
        make_nation(&SWEDEN, {{"Swedish Premier Division", &SWEDISH_PREMIER_DIVISION, 14},
                              {"Swedish First Division", &SWEDISH_FIRST_DIVISION, 16},
                              {"Swedish Second Division North", &SWEDISH_SECOND_DIVISION_NORTH, 12},
                              {"East Svealand", &SWEDISH_SECOND_DIVISION_EAST_SVEALAND, 12},
                              {"West Svealand", &SWEDISH_SECOND_DIVISION_WEST_SVEALAND, 12},
                              {"East Gotaland", &SWEDISH_SECOND_DIVISION_EAST_GOTALAND, 12},
                              {"West Gotaland", &SWEDISH_SECOND_DIVISION_WEST_GOTALAND, 12},
                              {"South Gotaland", &SWEDISH_SECOND_DIVISION_SOUTH_GOTALAND, 12},
                              {"Swedish Lower Division", &SWEDISH_LOWER_DIVISION, lower_clubs}});
        SWEDISH_SECOND_DIVISION = SWEDISH_SECOND_DIVISION_NORTH;
        database_tables().nations.records[0].selection_flags = 7;
        game_state().today = on(1, 3, 2001);
        const std::vector<std::int32_t> order = swedish_regional_groups();
        const std::vector<std::int32_t> groups = swedish_third_level_groups();
        for (std::int32_t c = 0; c < 102 + lower_clubs; ++c) {
            // Regional clubs at their own group's home; the rest spread over the groups.
            std::int32_t group = groups[static_cast<std::size_t>(c % 6)];
            if (c >= 30 && c < 102) group = groups[static_cast<std::size_t>((c - 30) / 12)];
            const auto at = std::find(order.begin(), order.end(), group) - order.begin();
            place(c, homes[at][1], homes[at][0]);
        }
    }
    void build()
    {
        top = keep(std::make_unique<SWE_PRM>(*find_division_row("swe_prm"), 2001, comp_record(SWEDISH_PREMIER_DIVISION)));
        first = keep(std::make_unique<SWE_FIRST>(*find_division_row("swe_first"), 2001, comp_record(SWEDISH_FIRST_DIVISION)));
        third = static_cast<SWE_SECOND*>(keep(make_division("swe_second", 2001, comp_record(SWEDISH_SECOND_DIVISION))));
    }
    // Lower ids win; in the relegation play-off's second round the lower-division clubs win when asked.
    void script_relegation_playoff(bool lower_division_wins)
    {
        script = [lower_division_wins](FIXTURE& f) {
            lower_id_wins(f);
            if (!lower_division_wins || f.stage_index != 6) return;
            const bool home_lower = club(f.home_id).division == SWEDISH_LOWER_DIVISION;
            const bool away_lower = club(f.away_id).division == SWEDISH_LOWER_DIVISION;
            if (home_lower == away_lower) return;
            f.home_goals = home_lower ? 2 : 0;
            f.away_goals = home_lower ? 0 : 2;
        };
    }
    static std::set<std::int32_t> set_of(const std::vector<std::int32_t>& v) { return {v.begin(), v.end()}; }

    SWE_PRM* top = nullptr;
    SWE_FIRST* first = nullptr;
    SWE_SECOND* third = nullptr;
};

TEST_F(SWEDISH_THIRD_LEVEL, the_groups_are_built_from_the_regional_divisions)
{
    build();
    EXPECT_EQ(+first->next_id, SWEDISH_SECOND_DIVISION);
    EXPECT_EQ(third->options, 0) << "the first season plays without squad numbers";
    ASSERT_EQ(third->last_stage, 4);
    std::vector<std::int32_t> teams;
    third->get_team_list(teams);
    ASSERT_EQ(teams.size(), 72u);
    EXPECT_EQ(set_of(teams).size(), 72u);
    for (std::size_t i = 0; i < 72; ++i) EXPECT_EQ(teams[i], static_cast<std::int32_t>(30 + i)) << i;
    EXPECT_EQ(+third->league_stage(0)->round_code, 1133);
    EXPECT_EQ(+third->league_stage(4)->round_code, 1137);
    EXPECT_EQ(third->league_stage(2)->match_day_count, 22);
    // Every Swedish club below the played levels plays in the lower division.
    EXPECT_EQ(+club(102).division, SWEDISH_LOWER_DIVISION);
    EXPECT_EQ(+club(42).division, SWEDISH_SECOND_DIVISION);
    EXPECT_EQ(+club(42).other_division, SWEDISH_SECOND_DIVISION_EAST_SVEALAND);
    EXPECT_EQ(reports.error_count(), 0u);
}

// Two seasons (the season changes on 27 December): the six group winners play for three promotions, the tenth-placed clubs meet lower-division
// clubs (winning, or losing, the second round), and twelve drawn clubs come up directly.
class SWEDISH_THIRD_LEVEL_SEASONS : public SWEDISH_THIRD_LEVEL, public ::testing::WithParamInterface<bool> {};

TEST_P(SWEDISH_THIRD_LEVEL_SEASONS, two_seasons_keep_every_level_full)
{
    const bool lower_wins = GetParam();
    build();
    script_relegation_playoff(lower_wins);
    play_until(on(20, 11, 2001));
    ASSERT_EQ(third->last_stage, 6);
    const std::array<std::int32_t, 12> drawn = third->promoted_club_numbers;
    for (const std::int32_t number : drawn) EXPECT_EQ(+club(number).division, SWEDISH_LOWER_DIVISION);
    const CUP* playoff = static_cast<const CUP*>(third->stages[6].get());
    ASSERT_EQ(playoff->entrants.size(), 18u);
    for (std::size_t e = 0; e < 12; ++e) EXPECT_EQ(+club(playoff->entrants[e].team).division, SWEDISH_LOWER_DIVISION);
    // The tenth-placed clubs: 39, 51, 63, 75, 87, 99; the winners 30, 42, ... in the promotion play-off.
    for (std::size_t e = 12; e < 18; ++e) EXPECT_EQ(+playoff->entrants[e].team, 30 + 12 * static_cast<int>(e - 12) + 9);
    const CUP* promotion = static_cast<const CUP*>(third->stages[5].get());
    ASSERT_EQ(promotion->entrants.size(), 6u);
    for (std::size_t e = 0; e < 6; ++e) EXPECT_EQ(+promotion->entrants[e].team, 30 + 12 * static_cast<int>(e));

    play_until(on(31, 12, 2001), 27, 12);
    ASSERT_EQ(season_changes, 1);
    EXPECT_EQ(members(SWEDISH_PREMIER_DIVISION).size(), 14u);
    EXPECT_EQ(members(SWEDISH_FIRST_DIVISION).size(), 16u);
    EXPECT_EQ(members(SWEDISH_SECOND_DIVISION).size(), 72u);
    // Three of the six group winners went up; the first division's last three came down.
    int up = 0;
    for (std::int32_t g = 0; g < 6; ++g) up += club(30 + 12 * g).division == SWEDISH_FIRST_DIVISION ? 1 : 0;
    EXPECT_EQ(up, 3);
    for (const std::int32_t c : {27, 28, 29}) EXPECT_EQ(+club(c).division, SWEDISH_SECOND_DIVISION) << c;
    // The last two of every group went down, and the tenth only when it lost its tie.
    for (std::int32_t g = 0; g < 6; ++g) {
        EXPECT_EQ(+club(30 + 12 * g + 10).division, SWEDISH_LOWER_DIVISION);
        EXPECT_EQ(+club(30 + 12 * g + 11).division, SWEDISH_LOWER_DIVISION);
        EXPECT_EQ(+club(30 + 12 * g + 9).division, lower_wins ? SWEDISH_LOWER_DIVISION : SWEDISH_SECOND_DIVISION);
    }
    for (const std::int32_t number : drawn) EXPECT_EQ(+club(number).division, SWEDISH_SECOND_DIVISION) << number;
    for (const std::int32_t number : third->promoted_club_numbers) EXPECT_EQ(number, -1);
    // Next season's six groups of twelve, from the second season on with squad numbers.
    EXPECT_EQ(third->options, 2);
    std::vector<std::int32_t> teams;
    third->get_team_list(teams);
    EXPECT_EQ(set_of(teams).size(), 72u);
    EXPECT_EQ(set_of(teams), set_of(members(SWEDISH_SECOND_DIVISION)));

    play_until(on(31, 12, 2002), 27, 12);
    EXPECT_EQ(season_changes, 2);
    EXPECT_EQ(members(SWEDISH_PREMIER_DIVISION).size(), 14u);
    EXPECT_EQ(members(SWEDISH_FIRST_DIVISION).size(), 16u);
    EXPECT_EQ(members(SWEDISH_SECOND_DIVISION).size(), 72u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SWEDISH_THIRD_LEVEL, play_off_fates_have_their_own_short_texts)
{
    build();
    struct CASE {
        LEAGUE* league;
        int fate, stage;
        std::int32_t value;
        const char* expected;
    };
    const CASE cases[] = {
        {third, entrant_winner, 5, 0, "Club 30 win promotion"},
        {third, entrant_runner_up, 5, 0, "Club 30 miss out on promotion"},
        {third, entrant_winner, 6, 0, "Club 30 avoid relegation"},
        {third, entrant_runner_up, 6, 0, "Club 30 relegated"},
        {first, entrant_winner, 0, SWEDISH_PREMIER_DIVISION, "Club 30 avoid relegation"},
        {first, entrant_winner, 0, SWEDISH_FIRST_DIVISION, "Club 30 win promotion"},
        {first, entrant_runner_up, 0, SWEDISH_PREMIER_DIVISION, "Club 30 relegated"},
    };
    for (const CASE& c : cases) {
        COMP_TEXT text;
        c.league->describe_team_fate(30, c.fate, c.stage, 0, nullptr, 0, c.value, 0, 0, text);
        ASSERT_NE(text.text(), nullptr) << c.expected;
        EXPECT_STREQ(text.text(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(, SWEDISH_THIRD_LEVEL_SEASONS, ::testing::Values(false, true));

TEST_F(SWEDISH_THIRD_LEVEL, too_few_lower_clubs_close_the_season_without_the_relegation_play_off)
{
    TearDown();
    make(20);
    build();
    play_until(on(31, 12, 2001), 27, 12);
    ASSERT_EQ(season_changes, 1);
    // Reported once; the promotion play-off was played, nobody was drawn, and the twelve relegated were
    // replaced by twelve lower-division clubs at the season change.
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(members(SWEDISH_SECOND_DIVISION).size(), 72u);
    EXPECT_EQ(members(SWEDISH_FIRST_DIVISION).size(), 16u);
    EXPECT_EQ(members(SWEDISH_LOWER_DIVISION).size(), 20u);
}

// The twelve numbers as they lie in the league's file: 102 .. 112 and one empty place.
const std::uint8_t golden_numbers[48] = {
    0x66, 0, 0, 0, 0x67, 0, 0, 0, 0x68, 0, 0, 0, 0x69, 0, 0, 0, 0x6A, 0, 0, 0, 0x6B, 0, 0, 0,
    0x6C, 0, 0, 0, 0x6D, 0, 0, 0, 0x6E, 0, 0, 0, 0x6F, 0, 0, 0, 0x70, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
};

TEST_F(SWEDISH_THIRD_LEVEL, the_drawn_numbers_round_trip_as_forty_eight_bytes)
{
    build();
    for (int i = 0; i < 11; ++i) third->promoted_club_numbers[static_cast<std::size_t>(i)] = 102 + i;
    third->promoted_club_numbers[11] = -1;
    std::vector<std::uint8_t> extra;
    third->save_extra_to_disk(extra);
    ASSERT_EQ(extra, std::vector<std::uint8_t>(std::begin(golden_numbers), std::end(golden_numbers)));

    // Through the league's file and back.
    third->save_to_disk(1);
    auto reloaded = std::make_unique<SWE_SECOND>(*find_division_row("swe_second"), 2001, comp_record(SWEDISH_SECOND_DIVISION));
    ASSERT_TRUE(reloaded->loaded);
    EXPECT_EQ(reloaded->promoted_club_numbers, third->promoted_club_numbers);
    EXPECT_EQ(reloaded->last_stage, 4);
    EXPECT_EQ(reloaded->write_state(1), third->write_state(1));
    EXPECT_EQ(reports.error_count(), 0u);

    // Damaged: a number beyond the clubs, or too few bytes.
    for (const auto& [offset, value] : {std::pair{0, 0x7F}, std::pair{44, 0xFE}}) {
        std::vector<std::uint8_t> bad(std::begin(golden_numbers), std::end(golden_numbers));
        bad[static_cast<std::size_t>(offset) + 3] = static_cast<std::uint8_t>(value);
        std::span<const std::uint8_t> rest(bad);
        EXPECT_LT(third->load_extra_from_disk(rest), 0);
    }
    std::span<const std::uint8_t> short_rest(golden_numbers, 47);
    EXPECT_LT(third->load_extra_from_disk(short_rest), 0);
    EXPECT_EQ(third->promoted_club_numbers[0], 102);
    EXPECT_EQ(reports.error_count(), 3u);

    // A file whose numbers are damaged is refused: a new season is built.
    std::vector<std::uint8_t> image = third->write_state(1);
    const auto at = std::search(image.begin(), image.end(), std::begin(golden_numbers), std::end(golden_numbers));
    ASSERT_NE(at, image.end());
    at[1] = 0x40;  // club 16486
    ASSERT_TRUE(third->write_state_file(1, image));
    auto rebuilt = std::make_unique<SWE_SECOND>(*find_division_row("swe_second"), 2001, comp_record(SWEDISH_SECOND_DIVISION));
    EXPECT_FALSE(rebuilt->loaded);
    EXPECT_EQ(rebuilt->table.size(), 12u);
    EXPECT_EQ(rebuilt->last_stage, 4);
    EXPECT_EQ(rebuilt->promoted_club_numbers[0], -1);
    EXPECT_GT(reports.error_count(), 3u);
}

}  // namespace
}  // namespace nation_test
