#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "base/random.h"
#include "code/database/names/index_global_names.h"
#include "code/people/player_stats.h"
#include "code/services/competitions.h"
#include "code/services/played_match.h"
#include "code/services/service_slot.h"
#include "tests/people/people_world.h"
#include "tests/support/recording_reports.h"

using namespace test_support;

namespace {

// Competition 10 a league, 11 a cup, 12 continental, 13 international.
class REGIONS : public STATS_SEASON_CALLS {
public:
    int get_comp_region(std::int32_t comp) const override
    {
        switch (comp) {
        case 10:
        case 11: return 1;
        case 12: return 2;
        case 13: return 4;
        default: return -1;
        }
    }
};

class LEAGUES : public COMP_KIND_CALLS {
public:
    bool is_club_league(std::int32_t comp) const override { return comp == 10 || comp == 20; }
};

PLAYED_MATCH match_of(std::int32_t comp, int home_goals, int away_goals)
{
    PLAYED_MATCH match;
    match.fixture_comp = comp;
    match.home = 0;
    match.away = 1;
    match.goals[0] = static_cast<std::uint8_t>(home_goals);
    match.goals[1] = static_cast<std::uint8_t>(away_goals);
    return match;
}

}  // namespace

class PLAYER_STATISTICS : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed_random_numbers(9);
        make_people_world();
        stats.new_game();
    }
    void TearDown() override
    {
        stats.reset();
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    double stat(std::int32_t p, int scope, int column, float fallback = 6.5f) const { return stats.get_stat(&player(p), scope, column, fallback); }

    PLAYER_STATS& stats = get_player_stats();
    REGIONS regions;
    LEAGUES leagues;
    SCOPED_SERVICE<STATS_SEASON_CALLS> regions_slot{&regions};
    SCOPED_SERVICE<COMP_KIND_CALLS> leagues_slot{&leagues};
};

TEST_F(PLAYER_STATISTICS, each_side_of_a_match_gets_its_scope)
{
    struct CASE {
        std::int32_t comp;
        bool friendly;
        bool national_home;
        std::uint8_t away_side;
        int home_scope;
        int away_scope;
    };
    const CASE cases[] = {{10, false, false, 1, 2, 2}, {11, false, false, 1, 3, 3}, {12, false, false, 1, 4, 4},
                          {13, false, false, 1, 5, 5}, {10, false, false, 0, 2, 1}, {-1, true, false, 1, 1, 1},
                          {-1, true, true, 1, 5, 5}};
    for (const CASE& c : cases) {
        PLAYED_MATCH match = match_of(c.comp, 0, 0);
        match.friendly = c.friendly;
        match.away_side = c.away_side;
        allocate_with_ids(database_tables().nations, c.national_home ? 1 : 0);  // the two clubs are its sides
        EXPECT_EQ(stats.match_scope(match, 0, 1), c.home_scope) << c.comp;
        EXPECT_EQ(stats.match_scope(match, 1, 1), c.away_scope) << c.comp;
    }
    allocate_with_ids(database_tables().nations, 0);
    RESERVE = 20;
    EXPECT_EQ(stats.match_scope(match_of(20, 0, 0), 0, 1), 1);
    RESERVE = -1;
    EXPECT_EQ(stats.match_scope(match_of(-2, 0, 0), 0, 3), 2);
    EXPECT_EQ(stats.match_scope(match_of(-2, 0, 0), 0, 0), 3);
    RECORDING_REPORTS reports;
    EXPECT_EQ(stats.match_scope(match_of(55, 0, 0), 0, 1), 2);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(PLAYER_STATISTICS, a_match_adds_to_the_scope_the_senior_record_and_the_form)
{
    PLAYED_MATCH match = match_of(10, 2, 1);
    match.man_of_the_match = 0;
    PLAYED_MATCH_LINE& starter = match.lines[0][0];
    starter.person = 0;
    starter.goals = 2;
    starter.rating = 9;
    starter.passes = 40;
    starter.passes_completed = 30;
    starter.minute_off = 70;
    PLAYED_MATCH_LINE& sub = match.lines[0][11];
    sub.person = 1;
    sub.minute_on = 70;
    sub.rating = 6;
    match.lines[0][12].person = 2;  // never came on
    match.lines[0][12].rating = 8;
    ASSERT_EQ(stats.add_match_stats(match), 1);

    EXPECT_EQ(stat(0, 2, 1), 1);
    EXPECT_EQ(stat(0, 6, 2), 2);
    EXPECT_EQ(stat(0, 2, 8), 1);
    EXPECT_EQ(stat(0, 2, 12), 1);
    EXPECT_EQ(stat(0, 2, 22), 70);
    EXPECT_DOUBLE_EQ(stat(0, 2, 13), 75.0);
    EXPECT_EQ(stat(1, 2, 22), 20);
    EXPECT_EQ(stats.get_scope_stats(&player(1), 2)->substitute_appearances, 1);
    EXPECT_EQ(stats.get_scope_stats(&player(2), 2), nullptr);
    EXPECT_EQ(stats.get_form(&player(2)), 33);  // not even a form slot
    EXPECT_EQ(stats.get_club_total(&player(0), 1), 1);
    EXPECT_EQ(stats.get_club_total(&player(0), 2), 2);

    // Form: one 9 gives 36 and the text "9".
    EXPECT_EQ(stats.get_form(&player(0)), 36);
    char text[64];
    stats.get_form_text(&player(0), text, sizeof text);
    EXPECT_STREQ(text, "9");
    for (int rating : {6, 7, 8, 7, 9}) {
        starter.rating = static_cast<std::uint8_t>(rating);
        match.fixture_comp = 13;  // internationals count for the form too
        stats.add_match_stats(match);
    }
    stats.get_form_text(&player(0), text, sizeof text);
    EXPECT_STREQ(text, "6-7-8-7-9");
    EXPECT_EQ(stats.get_last_rating(&player(0)), 9.0);  // the newest of the five
    EXPECT_EQ(stats.get_last_rating(&player(2)), 6.5);  // none kept
    EXPECT_EQ(stats.get_scope_stats(&player(0), 6)->appearances, 1);  // scope 6 never takes internationals
    EXPECT_EQ(stats.get_scope_stats(&player(0), 5)->appearances, 5);
}

// A new season record takes the lowest record marked free (a released player's, or one whose rating sum wrapped
// round to the mark), else a new one at the end.
TEST_F(PLAYER_STATISTICS, a_new_record_takes_the_lowest_free_one)
{
    enum KIND { create, release, play };
    struct STEP {
        KIND kind;
        std::int32_t player;
        int scope_or_matches;
        int expected;  // the record a new one takes
    };
    const STEP steps[] = {
        {create, 0, 1, 0}, {create, 0, 2, 1}, {create, 1, 1, 2}, {create, 1, 2, 3}, {create, 2, 1, 4}, {create, 2, 2, 5},
        {release, 1, 0, 0}, {release, 0, 0, 0},  // frees 2 and 3, then 0 and 1
        {create, 2, 3, 0}, {create, 1, 5, 1}, {create, 1, 6, 2}, {create, 0, 6, 3}, {create, 0, 5, 6},
        {release, 2, 0, 0},  // frees 4, 5 and 0, the last below the last one taken
        {create, 0, 4, 0}, {create, 1, 4, 4}, {create, 1, 3, 5}, {create, 0, 3, 7},
        // A league match of player 2 at 255 opens his league record (8) and senior record (9).
        {play, 2, 1, 0}, {create, 1, 1, 10}, {create, 1, 2, 11},
        {release, 1, 0, 0},  // frees 1, 2, 4, 5, 10 and 11
        {create, 0, 1, 1}, {create, 0, 2, 2}, {create, 2, 3, 4}, {create, 2, 4, 5}, {create, 2, 5, 10},
        // 257 x 255 = 65535 wraps his league sum round to the free mark: record 8 comes before 11.
        {play, 2, 256, 0}, {create, 1, 6, 8},
    };
    PLAYED_MATCH match = match_of(10, 0, 0);
    match.lines[0][0].person = 2;
    match.lines[0][0].rating = 255;
    for (const STEP& step : steps) {
        if (step.kind == release) {
            stats.reset_player_stats(&database_tables().staff[step.player]);
        } else if (step.kind == play) {
            for (int n = 0; n < step.scope_or_matches; ++n) stats.add_match_stats(match);
        } else {
            ASSERT_NE(stats.create_stats(&player(step.player), step.scope_or_matches), nullptr);
            EXPECT_EQ(+stats.get_entry(step.player)->scopes[step.scope_or_matches - 1], step.expected)
                << "player " << step.player << " scope " << step.scope_or_matches;
        }
    }
    EXPECT_EQ(stats.free_record_count(), 0);
}

TEST_F(PLAYER_STATISTICS, values_without_records_and_weighted_ratings)
{
    EXPECT_EQ(stat(0, 2, 18, 6.5f), 6.5);
    EXPECT_EQ(stat(0, 2, 20, 1.5f), 1.5);
    EXPECT_EQ(stat(0, 2, 17), 0.0);
    EXPECT_EQ(stat(0, 11, 1), 0.0);
    EXPECT_NEAR(stat(0, 100, 1), 3.9, 1e-9);
    EXPECT_NEAR(stat(0, 101, 1), (2 * 5.0 + 5 * 3.0 + 3 * 1.0) / 10, 1e-9);
    EXPECT_EQ(stats.get_form(&player(0)), 33);
    char text[64];
    stats.get_form_text(&player(0), text, sizeof text);
    EXPECT_STREQ(text, "-");
    EXPECT_EQ(stats.format_stat(&player(0), 2, 17, text, sizeof text, false, false, false), 0);
    EXPECT_STREQ(text, "----");
    RECORDING_REPORTS reports;
    EXPECT_EQ(stat(0, 2, 23), 0.0);
    EXPECT_EQ(stats.format_stat(&player(0), 2, 1, text, 50, false, false, false), 0);  // 50 characters is too short
    EXPECT_EQ(reports.error_count(), 2u);
}

// The figures a rating's ceiling and a selection score read at once answer, for the season rating and the points a
// game, to the bit as get_stat does: no record of the scope (the fallback, as a float), none yet played, a few games
// (the fallback weighed in), twenty and more; a scope not asked is not read; and a player without statistics.
TEST_F(PLAYER_STATISTICS, the_season_figures_answer_as_the_statistics)
{
    struct CASE {
        int appearances;  // -1 no record
        int won, lost, rating_sum;
    };
    const CASE cases[] = {{-1, 0, 0, 0}, {0, 0, 0, 0}, {7, 4, 2, 49}, {19, 10, 3, 140}, {20, 9, 9, 131}, {33, 20, 5, 247}, {12, 0, 12, -3}};
    const double fallbacks[] = {6.8, 7.05, 7.3, 0.9 * 6.7, 1.425, 0.0};
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const CASE& league : cases)
        for (const CASE& senior : cases) {
            stats.reset();
            stats.new_game();
            for (const auto& [scope, c] : {std::pair{1, league}, std::pair{stat_scope_senior_club, senior}}) {
                if (c.appearances < 0) continue;
                PLAYER_SEASON_STATS* record = stats.create_stats(&player(0), scope);
                ASSERT_NE(record, nullptr);
                record->appearances = static_cast<std::uint8_t>(c.appearances);
                record->won = static_cast<std::uint8_t>(c.won);
                record->lost = static_cast<std::uint8_t>(c.lost);
                record->rating_sum = static_cast<std::int16_t>(c.rating_sum);
            }
            const SEASON_RATING_FIGURES figures = stats.get_season_rating_figures(
                player(0), season_figures_league | season_figures_senior);
            EXPECT_EQ(figures.kind, 2);
            // A scope not asked is not read: the senior figures alone leave scope 1 as without a record.
            const SEASON_RATING_FIGURES senior_only = stats.get_season_rating_figures(player(0), season_figures_senior);
            EXPECT_FALSE(senior_only.league.kept);
            EXPECT_EQ(senior_only.senior.kept, senior.appearances >= 0);
            for (const int scope : {1, stat_scope_senior_club})
                for (const double fallback : fallbacks) {
                    const PLAYER_STATS_SERVICES& asked = stats;
                    EXPECT_PRED2(same, season_rating(figures, scope, fallback), asked.get_stat(player(0), scope, 18, fallback))
                        << league.appearances << " / " << senior.appearances << ", scope " << scope << ", fallback " << fallback;
                    EXPECT_PRED2(same, points_per_game(figures, scope, fallback), asked.get_stat(player(0), scope, 20, fallback))
                        << league.appearances << " / " << senior.appearances << ", scope " << scope << ", fallback " << fallback;
                }
        }
    PLAYER ghost = player(0);
    ghost.id = -1;
    const SEASON_RATING_FIGURES none = stats.get_season_rating_figures(ghost, season_figures_senior);
    EXPECT_EQ(none.kind, 1);
    EXPECT_EQ(season_rating(none, 6, 6.8), stats.get_stat(&ghost, 6, 18, 6.8f));
    EXPECT_EQ(points_per_game(none, 6, 1.425), stats.get_stat(&ghost, 6, 20, 1.425f));
}

TEST_F(PLAYER_STATISTICS, cells_of_a_season_and_of_career_totals)
{
    PLAYER_SEASON_STATS season{};
    season.appearances = 10;
    season.substitute_appearances = 3;
    season.goals = 4;
    season.penalties_taken = 2;
    season.penalties_scored = 1;
    season.rating_sum = 71;
    season.tackles = 25;
    season.shots = 20;
    season.shots_on_target = 9;
    struct CASE {
        int column;
        bool breakdown;
        bool games;
        const char* text;
    };
    const CASE cases[] = {{1, true, false, "7 (3)"}, {1, false, false, "10"}, {2, false, true, "4 / 10"}, {4, true, false, "2 (1)"},
                          {4, true, true, "2 (1) / 10"}, {4, false, true, "2 / 10"}, {14, false, false, "2.5"}, {16, false, false, "45%"},
                          {17, false, false, "7.10"}, {17, false, true, "7.10 / 10"}};
    for (const CASE& c : cases) {
        char text[64] = "";
        PLAYER_STATS::format_season_stat(season, c.column, text, sizeof text, c.breakdown, c.games, false);
        EXPECT_STREQ(text, c.text) << c.column;
    }
    // Career totals hold passes and the like in 32 bits.
    PLAYER_STATS_TOTALS totals;
    PLAYER_SEASON_STATS busy{};
    busy.appearances = 40;
    busy.passes = 30000;
    busy.passes_completed = 24000;
    busy.minutes = 3600;
    busy.tackles = 80;
    for (int i = 0; i < 3; ++i) totals.add(busy);
    EXPECT_EQ(+totals.passes, 90000);
    char text[64] = "";
    PLAYER_STATS::format_totals_stat(totals, 13, text, sizeof text, false, false, false);
    EXPECT_STREQ(text, "80%");
    PLAYER_STATS::format_totals_stat(totals, 14, text, sizeof text, false, false, false);
    EXPECT_STREQ(text, "2.0");
}

TEST_F(PLAYER_STATISTICS, language_levels)
{
    auto& tables = database_tables();
    allocate_with_ids(tables.nations, 2);
    tables.nations.records[0].first_language = 22;  // Sweden
    tables.nations.records[1].first_language = 5;
    SWEDEN = 0;
    person(0).nation = 0;
    person(0).second_nation = -1;
    EXPECT_EQ(stats.get_language_level(&person(0), nullptr, 22, false), 10);
    EXPECT_EQ(PLAYER_STATS::get_native_language_weight(&person(0), 32), 500);
    EXPECT_EQ(stats.get_language_level(&person(0), nullptr, 5, false), 0);
    stats.add_learned_language(0, 5, 4, true);
    stats.raise_learned_language(0, 5, 9, true);
    EXPECT_EQ(stats.get_language_level(&person(0), nullptr, 5, false), 10);
    stats.remove_learned_language(0, 5);
    EXPECT_EQ(stats.get_learned_level(0, 5), 0);
    SWEDEN = -1;
}

// Forgetting a person's languages takes every entry of each language he knows (level above 0) and nothing of
// his neighbours', of a language he knows at level 0 or of one outside 1..64.
TEST_F(PLAYER_STATISTICS, forgetting_languages_takes_only_his_known_ones)
{
    const struct {
        std::int32_t person;
        int language, level;
        bool kept;
    } table[] = {
        {3, 9, 4, true}, {3, 3, 2, true}, {4, 3, 5, false}, {4, 7, 0, true}, {4, 9, 2, false},
        {4, 64, 1, false}, {4, 0, 3, true}, {4, 1, 10, false}, {5, 3, 6, true}, {5, 1, 1, true},
    };
    for (const auto& row : table) stats.add_learned_language(row.person, row.language, row.level, &row == &table[9]);
    stats.forget_learned_languages(4);
    std::vector<std::tuple<int, int, int>> left, expected;
    for (const LEARNED_LANGUAGE& e : stats.languages()) {
        const int person = e.person, language = e.language, level = e.level;
        left.emplace_back(person, language, level);
    }
    for (const auto& row : table)
        if (row.kept) expected.emplace_back(row.person, row.language, row.level);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    stats.forget_learned_languages(4);  // nothing known left: nothing changes
    stats.forget_learned_languages(9);  // no entries at all
    EXPECT_EQ(stats.languages().size(), expected.size());
}

TEST_F(PLAYER_STATISTICS, archived_seasons_make_the_history_table)
{
    auto& tables = database_tables();
    person(0).club = 0;
    PLAYED_MATCH match = match_of(10, 1, 0);
    match.lines[0][0].person = 0;
    match.lines[0][0].rating = 7;
    stats.add_match_stats(match);
    ASSERT_EQ(stats.archive_player_stats(&person(0), -1, false, false, -1, false), 1);
    EXPECT_EQ(stats.get_scope_stats(&player(0), 2)->appearances, 0);  // zeroed, still his

    // A season's end without a senior match writes nothing; a loan writes an empty senior record.
    ASSERT_EQ(stats.archive_player_stats(&person(1), -1, false, false, -1, false), 1);
    EXPECT_TRUE(stats.get_history_table(&person(1)).size() == 6u);
    person(1).club = 1;
    stats.archive_player_stats(&person(1), -1, false, true, 0, false);
    const std::vector<PLAYER_HISTORY_RECORD> loaned = stats.get_history_table(&person(1));
    ASSERT_EQ(loaned.size(), 6u);  // the empty spell at club 1 of this year merges into nothing newer

    const std::vector<PLAYER_HISTORY_RECORD> table = stats.get_history_table(&person(0));
    ASSERT_EQ(table.size(), 6u);  // the current season and the archived one at the same club, merged
    EXPECT_EQ(+PLAYER_SEASON_STATS(table[1].stats).appearances, 1);
    EXPECT_EQ(stats.count_history_at_club(&person(0), 0), 1);
    EXPECT_EQ(stats.get_years_since_at_club(&person(0), 0), 0);
    (void)tables;
}

TEST_F(PLAYER_STATISTICS, a_new_game_seeds_the_history_from_the_career_lines)
{
    auto& tables = database_tables();
    allocate_with_ids(tables.staff_history, 4);
    struct LINE {
        std::int32_t person;
        std::int16_t year;
        std::int32_t club;
        std::uint8_t loan;
        std::uint8_t appearances;
        std::uint8_t goals;
    };
    // Person 0: 1998 and 1999 at club 1, then 2000 on loan at club 0 (his present club); one line of
    // person 1 whose goals come without appearances.
    const LINE lines[] = {{0, 1998, 1, 0, 30, 5}, {0, 1999, 1, 0, 28, 7}, {0, 2000, 0, 1, 12, 2}, {1, 1999, 1, 0, 0, 3}};
    for (int i = 0; i < 4; ++i) {
        STAFF_HISTORY& h = tables.staff_history.records[static_cast<std::size_t>(i)];
        h.person = lines[i].person;
        h.year = lines[i].year;
        h.club = lines[i].club;
        h.unnamed_14 = lines[i].loan;
        h.appearances = lines[i].appearances;
        h.goals = lines[i].goals;
    }
    person(0).club = 0;
    stats.new_game();
    EXPECT_EQ(tables.staff_history.count, 0);  // released
    EXPECT_EQ(stats.get_club_total(&player(0), 1), 12);
    EXPECT_EQ(stats.get_club_total(&player(0), 2), 2);
    EXPECT_EQ(stats.count_history_goals(&person(0)), 14);
    EXPECT_EQ(stats.count_history_at_club(&person(0), 1), 58);
    EXPECT_EQ(stats.count_history_goals(&person(1)), 0);
    const std::vector<PLAYER_HISTORY_RECORD> table = stats.get_history_table(&person(0));
    ASSERT_GE(table.size(), 12u);
    // Imported records keep no ratings.
    EXPECT_EQ(+PLAYER_SEASON_STATS(table.back().stats).rating_sum, -1);
}

TEST_F(PLAYER_STATISTICS, two_spells_at_one_club_in_a_season_merge_around_a_loan)
{
    const auto play = [&](std::int32_t club) {
        PLAYED_MATCH match = match_of(10, 1, 1);
        match.home = club;
        match.lines[0][0].person = 0;
        match.lines[0][0].rating = 7;
        stats.add_match_stats(match);
    };
    person(0).club = 0;
    play(0);
    stats.archive_player_stats(&person(0), -1, false, true, 1, false);  // loaned to club 1
    person(0).club = 1;
    play(1);
    stats.archive_player_stats(&person(0), -1, false, false, 0, false);  // back at club 0
    person(0).club = 0;
    play(0);

    const std::vector<PLAYER_HISTORY_RECORD> table = stats.get_history_table(&person(0));
    ASSERT_EQ(table.size(), 12u);
    // Newest first: the loan spell at club 1 (shown as a loan), then club 0 with both of its spells.
    EXPECT_EQ(+table[5].club, 1);
    EXPECT_EQ(table[5].kind(), 1);
    EXPECT_EQ(+table[11].club, 0);
    EXPECT_EQ(+PLAYER_SEASON_STATS(table[11].stats).appearances, 2);
    EXPECT_EQ(+PLAYER_SEASON_STATS(table[11].stats).rating_sum, 14);
    EXPECT_EQ(stats.count_history_at_club(&person(0), 0), 2);
    EXPECT_EQ(stats.count_history_at_club(&person(0), 1), 1);
    EXPECT_EQ(stats.get_years_since_at_club(&person(0), 1), 0);  // this season
    EXPECT_EQ(stats.get_years_since_at_club(&person(0), 7), -1);
}
