// The Spanish placeholder third level: its two calendars with the Christmas row, the choice of its 22 clubs,
// and a league that is never played.
#include <algorithm>
#include <set>

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/spain.h"
#include "code/database/names/names_seam.h"
#include "code/database/national_sides.h"
#include "tests/comp/nation_world.h"

namespace nation_test {
namespace {

std::vector<LEAGUE_MATCH_DAY> spanish_placeholder_calendar_of(LEAGUE& league, std::int16_t season)
{
    const std::int16_t kept = league.season_year;
    league.season_year = season;
    COMP_SCHEDULE schedule;
    EXPECT_TRUE(league.create_schedule(-1, schedule));
    EXPECT_FALSE(league.create_schedule(0, schedule));
    league.season_year = kept;
    return schedule.match_days;
}

int pick_count(const LEAGUE_MATCH_DAY& day)
{
    int n = 0;
    while (n < match_day_slot_count && day.slots[n].kind != -1) ++n;
    return n;
}

AFFILIATED_PAIR placeholder_pairs[5];

// Clubs: 0-19 first division, 20-41 second, 42-61 the four groups (five each), 62-71 the fourth level.
// B clubs: 42 (of 0) in a group, 65 (of 1) in the fourth level, 43 (of second-division 20) in a group, 21 (of
// 2) in the second division, 45 of the group club 44.
class SPANISH_PLACEHOLDER : public NATION_WORLD {
protected:
    void SetUp() override
    {
        make_nation(&SPAIN, {{"Spanish First Division", &SPANISH_FIRST_DIVISION, 20},
                             {"Spanish Second Division", &SPANISH_SECOND_DIVISION, 22},
                             {"Spanish Second Division B1", &SPANISH_SECOND_DIVISION_B1, 5},
                             {"Spanish Second Division B2", &SPANISH_SECOND_DIVISION_B2, 5},
                             {"Spanish Second Division B3", &SPANISH_SECOND_DIVISION_B3, 5},
                             {"Spanish Second Division B4", &SPANISH_SECOND_DIVISION_B4, 5},
                             {"Spanish Second Division B", &SPANISH_SECOND_DIVISION_B, 0},
                             {"Spanish Lower Division", &SPANISH_LOWER_DIVISION, 10}});
        names_seam().named_record = [](NAMED_RECORD r) { return r == NAMED_RECORD::spain ? 0 : -1; };
        names_seam().affiliated_pairs = [] { return std::span<const AFFILIATED_PAIR>(placeholder_pairs); };
        placeholder_pairs[0] = AFFILIATED_PAIR{0, 42};
        placeholder_pairs[1] = AFFILIATED_PAIR{1, 65};
        placeholder_pairs[2] = AFFILIATED_PAIR{20, 43};
        placeholder_pairs[3] = AFFILIATED_PAIR{2, 21};
        placeholder_pairs[4] = AFFILIATED_PAIR{44, 45};
    }
    std::vector<std::int32_t> rows() const
    {
        std::vector<std::int32_t> out;
        for (const LEAGUE_TABLE_ROW& row : lower->table.rows) out.push_back(+row.team);
        return out;
    }
    SPA_LOWER* lower = nullptr;
};

TEST_F(SPANISH_PLACEHOLDER, set_teams_takes_the_reserve_clubs_first_then_a_draw_of_non_reserve_clubs)
{
    lower = keep(std::make_unique<SPA_LOWER>(2001));
    EXPECT_EQ(lower->id(), SPANISH_SECOND_DIVISION_B);
    EXPECT_EQ(+lower->ruling_body, 255);
    ASSERT_EQ(rows().size(), 22u);
    club(70).division = SPANISH_SECOND_DIVISION_B;        // left in the placeholder's own division
    club(30).other_division = SPANISH_SECOND_DIVISION_B;  // a stale mark on a club passed over
    ASSERT_EQ(lower->set_teams(), 1);
    const std::vector<std::int32_t> taken = rows();
    ASSERT_EQ(taken.size(), 22u);
    // The B clubs of first-division clubs in database order, then those of second-division clubs; a B club
    // playing in the second division is not taken.
    EXPECT_EQ(taken[0], 42);
    EXPECT_EQ(taken[1], 65);
    EXPECT_EQ(taken[2], 43);
    const std::set<std::int32_t> unique(taken.begin(), taken.end());
    EXPECT_EQ(unique.size(), 22u);
    for (std::size_t i = 3; i < taken.size(); ++i) {
        const std::int32_t c = taken[i];
        EXPECT_TRUE((c >= 44 && c < 62) || (c >= 62 && c < 72)) << c;
        EXPECT_NE(c, 45) << "a B club never comes from the draw";
    }
    for (std::int32_t c : taken) EXPECT_EQ(+club(c).other_division, SPANISH_SECOND_DIVISION_B) << c;
    for (std::int32_t c = 0; c < 72; ++c) {
        if (unique.count(c)) continue;
        EXPECT_NE(+club(c).other_division, SPANISH_SECOND_DIVISION_B) << c;
    }
    EXPECT_EQ(+club(70).division, SPANISH_LOWER_DIVISION);
    EXPECT_EQ(+club(42).division, SPANISH_SECOND_DIVISION_B1);  // taken clubs keep their division
}

TEST_F(SPANISH_PLACEHOLDER, too_few_clubs_fill_fewer_rows_and_are_reported_as_a_failure)
{
    lower = keep(std::make_unique<SPA_LOWER>(2001));
    ASSERT_EQ(rows().size(), 22u);
    for (std::int32_t c = 62; c < 72; ++c) club(c).division = no_link;  // the fourth level empties
    EXPECT_EQ(lower->set_teams(), 0);
    // 42, 65 (its first team's B club wherever it plays) and 43, then the 17 non-reserve group clubs.
    EXPECT_EQ(rows().size(), 20u);
}

TEST_F(SPANISH_PLACEHOLDER, it_is_never_played_and_never_completes)
{
    lower = keep(std::make_unique<SPA_LOWER>(2001));
    EXPECT_EQ(lower->match_days.size(), 42u);
    EXPECT_EQ(lower->stats, nullptr);
    EXPECT_FALSE(lower->is_completed(1, 1));
    EXPECT_FALSE(lower->daily_update(on(1, 6, 2002), 1));
    FIXTURE fixture{};
    EXPECT_EQ(lower->is_playable(fixture), 0);
    EXPECT_EQ(lower->next_id, -1);
    EXPECT_EQ(+lower->promoted_count, 2);
    EXPECT_EQ(+lower->relegated_count, 4);
    lower->start_new_season();
    EXPECT_EQ(lower->season_year, 2002);
    EXPECT_EQ(rows().size(), 22u);
    EXPECT_EQ(lower->match_days.size(), 42u);
    EXPECT_FALSE(lower->is_completed(1, 1));
}

// Set up without its third level, the first division owns the placeholder; entered under the third level's
// id it joins no chain, so the chain completes and changes its season; the second division's relegated clubs
// go to the first group and the placeholder's first rows come up in table order (not a B club whose first
// team plays in the second division); then the placeholder starts its next season.
TEST_F(SPANISH_PLACEHOLDER, the_first_division_owns_it_and_its_first_rows_come_up_at_the_season_change)
{
    auto* top = static_cast<SPA_FIRST*>(keep(make_division("spa_first", 2001, comp_record(SPANISH_FIRST_DIVISION))));
    static_cast<TABLE_LEAGUE*>(keep(make_division("spa_second", 2001, comp_record(SPANISH_SECOND_DIVISION))));
    ASSERT_NE(top->lower_league, nullptr);
    lower = top->lower_league.get();
    EXPECT_EQ(lower->id(), SPANISH_SECOND_DIVISION_B);
    set_comp_object(SPANISH_SECOND_DIVISION_B, lower);  // as the game's set-up enters it
    play_until(on(30, 6, 2002), 1, 7);
    ASSERT_EQ(season_changes, 0);
    const auto* second = static_cast<const LEAGUE*>(get_comp_object(SPANISH_SECOND_DIVISION));
    EXPECT_EQ(second->next_id, -1);
    std::vector<std::int32_t> down;
    for (const LEAGUE_TABLE_ROW& row : second->table.rows)
        if (row.fate == fate_relegated) down.push_back(+row.team);
    ASSERT_FALSE(down.empty());
    std::vector<std::int32_t> expected_up;
    for (std::int32_t c : rows())
        if (c != 43 && expected_up.size() < down.size()) expected_up.push_back(c);  // 43: B club of club 20
    play_until(on(2, 7, 2002), 1, 7);
    ASSERT_EQ(season_changes, 1);
    for (std::int32_t c : down) EXPECT_EQ(+club(c).division, SPANISH_SECOND_DIVISION_B1) << c;
    for (std::int32_t c : expected_up) EXPECT_EQ(+club(c).division, SPANISH_SECOND_DIVISION) << c;
    EXPECT_EQ(members(SPANISH_SECOND_DIVISION).size(), 22u);
    EXPECT_EQ(lower->season_year, 2002);
    EXPECT_EQ(rows().size(), 22u);
    for (std::int32_t c : rows()) {
        EXPECT_NE(+club(c).division, SPANISH_FIRST_DIVISION) << c;
        EXPECT_NE(+club(c).division, SPANISH_SECOND_DIVISION) << c;
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SPANISH_PLACEHOLDER, with_its_third_level_played_the_first_division_owns_none)
{
    database_tables().nations.records[0].selection_flags = 2 + 4;
    auto* top = static_cast<SPA_FIRST*>(keep(make_division("spa_first", 2001, comp_record(SPANISH_FIRST_DIVISION))));
    EXPECT_EQ(top->lower_league, nullptr);
}

// The Christmas row follows from the day of December on which the 20 December round fell.
struct CHRISTMAS_CASE {
    int december_day;
    int day;
    int part_of_day;
    bool picks;
};
constexpr CHRISTMAS_CASE christmas_cases[] = {
    {17, 26, 2, true}, {18, 26, 2, true}, {19, 26, 1, false}, {20, 27, 1, true},
    {21, 28, 1, true}, {22, 29, 1, true}, {23, 30, 1, true},
};

TEST_F(SPANISH_PLACEHOLDER, both_calendars_have_42_rows_and_the_christmas_row_follows_the_december_round)
{
    lower = keep(std::make_unique<SPA_LOWER>(2001));
    std::set<int> seen;
    for (std::int16_t season = 1998; season <= 2030; ++season) {
        const std::vector<LEAGUE_MATCH_DAY> days = spanish_placeholder_calendar_of(*lower, season);
        ASSERT_EQ(days.size(), 42u) << season;
        const bool even = season % 2 == 0;
        const int picks = even ? 3 : 1;
        const int december_row = even ? 16 : 19;
        const DATE december = match_day_date(days[static_cast<std::size_t>(december_row)], season);
        ASSERT_EQ(december.get_month(), 11) << season;
        const int s = december.get_day_of_month();
        const auto found = std::find_if(std::begin(christmas_cases), std::end(christmas_cases),
                                        [s](const CHRISTMAS_CASE& c) { return c.december_day == s; });
        ASSERT_NE(found, std::end(christmas_cases)) << season << " " << s;
        seen.insert(s);
        const LEAGUE_MATCH_DAY& christmas = days[static_cast<std::size_t>(december_row + 1)];
        const DATE date = match_day_date(christmas, season);
        EXPECT_EQ(date.get_day_of_month(), found->day) << season;
        EXPECT_EQ(date.get_month(), 11) << season;
        EXPECT_EQ(+christmas.part_of_day, found->part_of_day) << season;
        EXPECT_EQ(pick_count(christmas), found->picks ? picks : 0) << season;
        // The first round's Saturday picks: 1, 3, 3 in even years, 1 in odd ones.
        EXPECT_EQ(pick_count(days[0]), picks) << season;
        EXPECT_EQ(+days[0].slots[0].kind, 1);
        if (even) {
            EXPECT_EQ(+days[0].slots[2].kind, 3);
        }
        // The April midweek round: Wednesday evening with Tuesday evening picks.
        const LEAGUE_MATCH_DAY& midweek = days[static_cast<std::size_t>(even ? 32 : 36)];
        EXPECT_EQ(+midweek.part_of_day, 2) << season;
        EXPECT_EQ(pick_count(midweek), picks) << season;
        EXPECT_EQ(+midweek.slots[0].weekday, 1) << season;
        // The last round has no picks in even years.
        if (even) {
            EXPECT_EQ(pick_count(days[41]), 0) << season;
        }
        for (std::size_t i = 1; i < days.size(); ++i)
            EXPECT_NE(match_day_date(days[i], season).days_since(match_day_date(days[i - 1], season)), 0)
                << season << " row " << i;
    }
    EXPECT_GE(seen.size(), 6u);
}

}  // namespace
}  // namespace nation_test
