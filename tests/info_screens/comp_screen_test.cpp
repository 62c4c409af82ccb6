// The competition screen's rules that do not need a page: the first tab's label and the tabs offered, the
// record kinds of the history views, the rows and zone lines of a small table, and a results row's score;
// and on the headless page, the results view's day arrows at the first and the last day and the automatic
// draw's pace, and a "View Draw" naming a stage or round the competition lacks.
#include <gtest/gtest.h>

#include <cstdio>

#include "code/comp/comp_screen_answers.h"
#include "code/database/records/competition_records.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "base/display/graphics.h"
#include "base/fonts/outline_fonts.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/comp_screen.h"
#include "code/services/comp_screens.h"
#include "base/system_queries.h"
#include "code/database/game_state.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

TEST(COMP_SCREEN, FirstTabLabelAndTabOffers)
{
    struct LABEL {
        int leagues, cup_sum;
        const char* label;
    };
    const LABEL labels[] = {{1, 0, "Table"}, {3, 0, "Tables"}, {2, 1, "Stages"}, {0, 1, "Draw"}, {0, 0, "Draw"}, {0, 5, "Rounds"}};
    for (const LABEL& l : labels) EXPECT_STREQ(first_tab_label(l.leagues, l.cup_sum), l.label) << l.leagues << " " << l.cup_sum;

    COMP_VIEW_FACTS league;
    league.has_stats = true;
    league.club_league = true;
    EXPECT_EQ(offered_views(league, false), (std::vector<int>{1, 2, 3, 4, 7, 8, 10, 12}));
    COMP_VIEW_FACTS cup;
    cup.has_entrants = true;
    cup.lists_qualifiers = true;
    EXPECT_EQ(offered_views(cup, true), (std::vector<int>{1, 2, 3, 4, 5, 11, 12}));
    cup.lists_qualifiers = false;
    cup.has_points_averages = true;
    EXPECT_EQ(offered_views(cup, false), (std::vector<int>{1, 2, 3, 4, 6, 9, 12}));
    // Neither a friendly competition nor the Intertoto Cup has a history tab.
    COMP_VIEW_FACTS friendly;
    friendly.friendly = true;
    EXPECT_EQ(offered_views(friendly, false), (std::vector<int>{1, 2, 3, 4}));
    COMP_VIEW_FACTS intertoto;
    intertoto.intertoto = true;
    EXPECT_EQ(offered_views(intertoto, false), (std::vector<int>{1, 2, 3, 4}));
}

TEST(COMP_SCREEN, HistoryViewOfEveryRecordKind)
{
    struct CASE {
        int kind, view, variable;
    };
    const CASE cases[] = {{1, -1, -7}, {2, 6, 20}, {5, 6, 20}, {6, 3, 11}, {8, 3, 11}, {9, 4, 14}, {10, 4, 14},
                          {11, 5, 17}, {14, 5, 17}, {15, 7, 23}, {22, 7, 23}};
    for (const CASE& c : cases) {
        int variable = -7;
        EXPECT_EQ(get_history_view_of_kind(c.kind, &variable), c.view) << c.kind;
        EXPECT_EQ(variable, c.variable) << c.kind;
    }
    EXPECT_EQ(get_history_view_of_kind(6, nullptr), 3);
    test_support::RECORDING_REPORTS reports;
    for (int kind : {0, 23, -1}) {
        int variable = -7;
        EXPECT_EQ(get_history_view_of_kind(kind, &variable), 3);
        EXPECT_EQ(variable, -7);
    }
    EXPECT_EQ(reports.error_count(), 3u);
}

TEST(COMP_SCREEN, SmallTableRowsAndZoneLines)
{
    // A group of 4 with a champion mark, 2 play-off places and 1 relegation place: header, 4 teams and
    // three lines make 8 rows; the lines come before positions 1, 2 and 3.
    COMP_STAGE_FACTS group;
    group.teams = 4;
    group.champion_mark = true;
    group.playoff = 2;
    group.relegated = 1;
    EXPECT_EQ(small_table_rows(group), 8);
    const int lines[4] = {0, 1, 2, 1};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(zone_line_before(group, r), lines[r]) << r;
    // A league of 20 with 3 relegated and no champion mark: one line, before the 18th.
    COMP_STAGE_FACTS league;
    league.teams = 20;
    league.relegated = 3;
    int drawn = 0;
    for (int r = 0; r < 20; ++r) drawn += zone_line_before(league, r) ? 1 : 0;
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(zone_line_before(league, 17), 1);
    // Promotion places take the place of the champion's line; a relegation play-off draws the second colour.
    COMP_STAGE_FACTS division;
    division.teams = 24;
    division.champion_mark = true;
    division.promoted = 2;
    division.playoff = 4;
    division.relegation_playoff = 1;
    division.relegated = 3;
    EXPECT_EQ(zone_line_before(division, 1), 0);
    EXPECT_EQ(zone_line_before(division, 2), 1);
    EXPECT_EQ(zone_line_before(division, 6), 2);
    EXPECT_EQ(zone_line_before(division, 20), 2);
    EXPECT_EQ(zone_line_before(division, 21), 1);
}

TEST(COMP_SCREEN, TeamsLeftToDraw)
{
    // A round of 8 ties: nothing shown, one home side shown, one tie complete.
    EXPECT_EQ(teams_to_draw(8, -1, false), 16);
    EXPECT_EQ(teams_to_draw(8, 0, true), 15);
    EXPECT_EQ(teams_to_draw(8, 0, false), 14);
    EXPECT_EQ(teams_to_draw(8, 7, false), 0);
}

TEST(COMP_SCREEN, ScoreTextsOfResultRows)
{
    struct CASE {
        int home, away, home_extra, away_extra;
        const char *left, *right;
    };
    const CASE cases[] = {
        {2, 1, -1, -1, "2    ", "    1"},
        {1, 1, 2, 1, "2    ", "    1"},  // the score after extra time
        {-2, -2, -1, -1, "P    ", "    P"},
        {-3, -3, -1, -1, "A    ", "    A"},
        {-1, -1, -1, -1, "", ""},
    };
    for (const CASE& c : cases) {
        COMP_FIXTURE_LINE line;
        line.home_goals = c.home, line.away_goals = c.away, line.home_extra = c.home_extra, line.away_extra = c.away_extra;
        char left[60], right[60];
        fixture_score_texts(line, left, right, sizeof left);
        EXPECT_STREQ(left, c.left) << c.home;
        EXPECT_STREQ(right, c.right) << c.home;
    }
}

TEST(CLUB_FIXTURES, ResultsFromTheListedClubsSide)
{
    struct CASE {
        int home_goals, away_goals, home_extra, away_extra;
        std::int32_t club;
        const char* text;
        int result;
    };
    const CASE cases[] = {
        {2, 1, -1, -1, 10, "2:1", 1},
        {2, 1, -1, -1, 20, "1:2", 1},  // a 2:1 home win read by the away side
        {1, 1, 1, 2, 10, "1:2", 1},    // the score after extra time
        {-2, -2, -1, -1, 20, "P:P", 1},
        {-3, -3, -1, -1, 10, "A:A", 1},
        {-3, -3, -1, -1, 20, "A:A", 1},
        {-1, -1, -1, -1, 10, "---", 0},
    };
    for (const CASE& c : cases) {
        COMP_FIXTURE_LINE line;
        line.home = 10, line.away = 20;
        line.home_goals = c.home_goals, line.away_goals = c.away_goals, line.home_extra = c.home_extra, line.away_extra = c.away_extra;
        char text[40];
        EXPECT_EQ(club_score_text(line, c.club, text, sizeof text), c.result);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(CLUB_FIXTURES, MatchRulesLines)
{
    struct CASE {
        std::int16_t round_code;
        std::uint16_t rules;
        bool replay;
        std::vector<std::string> lines;
    };
    const std::string none = "No player restrictions", subs = "5 subs named, maximum 3 used";
    const CASE cases[] = {
        // A second leg without extra time: away goals, then penalties after ninety minutes.
        {104, 0x0001, false, {none, "Away goals used if scores are level after ninety minutes",
                              "Penalty shoot-out if scores are level after ninety minutes", subs}},
        // With extra time the penalties come when the scores are still level.
        {104, 0x0003, false, {none, "Away goals used if scores are level after ninety minutes",
                              "Extra time played if scores are level after ninety minutes",
                              "Penalty shoot-out if scores are still level", subs}},
        // Away goals counted after extra time: no ninety-minute line.
        {104, 0x4003, false, {none, "Extra time played if scores are level after ninety minutes",
                              "Away goals used if scores are level after extra time", "Penalty shoot-out if scores are still level", subs}},
        {100, 0x0082, false, {none, "Golden goal extra time played if scores are level after ninety minutes", subs}},
        // A tie with extra time, penalties and a replay.
        {100, 0x0003, true, {none, "Extra time played if scores are level after ninety minutes",
                             "Penalty shoot-out if scores are still level", "Match replayed if scores are still level", subs}},
        {100, 0x0000, true, {none, "Match replayed if scores are level after ninety minutes", subs}},
        {100, 0x0800, false, {none, "Leeds win if scores are level after ninety minutes, due to higher seeding", subs}},
    };
    for (const CASE& c : cases) {
        COMP_FIXTURE_LINE line;
        line.round_code = c.round_code, line.rules = c.rules, line.replay_if_level = c.replay;
        EXPECT_EQ(match_rules_lines(line, "Leeds", "Hull"), c.lines) << c.round_code << " " << c.rules;
    }
}

TEST(CLUB_FIXTURES, RecordKindsGroups)
{
    struct CASE {
        int kind, view, variable;
    };
    const CASE cases[] = {{1, 4, 7}, {2, 4, 7}, {3, 5, 10}, {11, 6, 13}, {12, 7, 16}, {27, 8, 19}, {32, 8, 19}, {28, 9, 22}, {31, 9, 22}};
    for (const CASE& c : cases) {
        int variable = -1;
        EXPECT_EQ(get_club_record_group(c.kind, &variable), c.view) << c.kind;
        EXPECT_EQ(variable, c.variable) << c.kind;
    }
    test_support::RECORDING_REPORTS reports;
    int variable = -1;
    EXPECT_EQ(get_club_record_group(33, &variable), 4);
    EXPECT_EQ(get_club_record_group(0, &variable), 4);
    EXPECT_EQ(variable, -1);
    EXPECT_EQ(reports.error_count(), 2u);
}

// Competition 0, a league whose matches were played on three days a week apart.
class FAKE_LEAGUE : public COMP_SCREEN_SERVICES {
public:
    std::vector<DATE> days;
    bool get_comp_facts(std::int32_t comp, COMP_VIEW_FACTS& facts) const override
    {
        if (comp != 0) return false;
        facts.comp_id = 0;
        facts.club_league = true;
        facts.scheduled = true;
        facts.league_stages = 1;
        return true;
    }
    std::vector<COMP_FIXTURE_LINE> find_match_day(std::int32_t, const DATE& from, bool forward, bool played) const override
    {
        if (!played) return {};
        const DATE* found = nullptr;
        for (const DATE& day : days)
            if (forward ? !(day < from) && (!found || day < *found) : !(from < day) && (!found || *found < day)) found = &day;
        if (!found) return {};
        COMP_FIXTURE_LINE line;
        line.comp_id = 0;
        line.home = 0;
        line.away = 1;
        line.date = *found;
        line.home_goals = 2;
        line.away_goals = 1;
        return {line};
    }
};

class COMP_PAGE : public HEADLESS_PAGE<::testing::Test> {
protected:
    COMP_PAGE() : HEADLESS_PAGE("comp_page_failed.png") {}
    void SetUp() override
    {
        test_support::make_test_world();
        HEADLESS_PAGE::SetUp();
    }
    test_support::RECORDING_REPORTS reports;
};

TEST_F(COMP_PAGE, DayArrowsAreDimmedAtTheFirstAndTheLastDay)
{
    FAKE_LEAGUE league;
    const DATE today = game_state().today;
    league.days = {today.subtract_days(21), today.subtract_days(14), today.subtract_days(7)};
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> installed(&league);
    struct CASE {
        int day;
        bool back, forward;
    };
    for (const CASE& c : {CASE{0, false, true}, CASE{1, true, true}, CASE{2, true, false}}) {
        const DATE shown = league.days[static_cast<std::size_t>(c.day)];
        open_comp_screen_at_date(0, shown.day, shown.year, 1);
        draw_current();
        EXPECT_EQ(object_with_action(comp_action::results_previous) >= 0, c.back) << c.day;
        EXPECT_EQ(object_with_action(comp_action::results_next) >= 0, c.forward) << c.day;
        EXPECT_GE(object_with_text("2"), 0);
    }
}

// A result's score is drawn as three texts in one narrow column: the home goals, the colon and the away goals
// must stand apart, left to right, on the screen (not one on top of the other), with the bitmap fonts and
// with the outline faces the game starts with.
TEST_F(COMP_PAGE, ResultScoreDigitsAndColonStandApartOnTheScreen)
{
    FAKE_LEAGUE league;
    league.days = {game_state().today.subtract_days(7)};
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> installed(&league);
    outline_fonts().reset();
    outline_fonts().set_folders(TACTIVO_GAME_DATA, TACTIVO_GAME_DATA);
    for (int fonts : {font_choice_bitmap, font_choice_built_in}) {
        ASSERT_EQ(load_fonts(fonts), 1);
        open_comp_screen_at_date(0, league.days[0].day, league.days[0].year, 1);
        draw_current();
        std::int16_t colon = -1;
        for (int i = 0; i < page().object_count; ++i)
            if (std::strcmp(page().object(i).text, ":") == 0) colon = static_cast<std::int16_t>(i);
        ASSERT_GE(colon, 0);
        const GUIO& cell = page().object(colon);
        platform::FRAME_BUFFER& frame = *drawing_surface();
        const std::uint16_t background = surface_pixel(frame, cell.x1, cell.y1);
        // The inked runs of pixel columns across the cell: "2", ":" and "1", each with a gap after it.
        int runs = 0;
        bool inked_before = false;
        for (int x = cell.x1; x <= cell.x2; ++x) {
            bool inked = false;
            for (int y = cell.y1; y <= cell.y2 && !inked; ++y) inked = surface_pixel(frame, x, y) != background;
            if (inked && !inked_before) ++runs;
            inked_before = inked;
        }
        EXPECT_EQ(runs, 3) << "font choice " << fonts;
    }
    outline_fonts().reset();
    ASSERT_EQ(load_fonts(font_choice_bitmap), 1);
}

// Competition 0, a cup of one round of four ties drawn but not yet shown; each reveal is counted.
class FAKE_DRAW : public COMP_SCREEN_SERVICES {
public:
    mutable int reveals = 0;
    bool get_comp_facts(std::int32_t comp, COMP_VIEW_FACTS& facts) const override
    {
        if (comp != 0) return false;
        facts.comp_id = 0;
        facts.scheduled = true;
        facts.cup_round_sum = 1;
        return true;
    }
    bool get_stage_facts(std::int32_t comp, int stage, COMP_STAGE_FACTS& facts) const override
    {
        if (comp != 0 || stage != -1) return false;
        facts.kind = 1;
        facts.scheduled = true;
        facts.current_round = 0;
        facts.drawn_rounds = 1;
        facts.round_count = 1;
        return true;
    }
    bool get_cup_round(std::int32_t comp, int stage, int round, COMP_CUP_ROUND& out) const override
    {
        if (comp != 0 || stage != -1 || round != 0) return false;
        out.code = 10;
        out.ties.assign(4, COMP_CUP_TIE{});
        for (std::size_t t = 0; t < out.ties.size(); ++t) {
            out.ties[t].state = 1;
            out.ties[t].home = {static_cast<std::int32_t>(2 * t)};
            out.ties[t].away = {static_cast<std::int32_t>(2 * t + 1)};
        }
        return true;
    }
    int reveal_draw_step(std::int32_t, int, int) const override { return ++reveals, 1; }
};

TEST_F(COMP_PAGE, AutomaticDrawRevealsOneTeamOncePerIntervalWhileIdle)
{
    FAKE_DRAW cup;
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> installed(&cup);
    open_comp_screen(0, -2, -2, 0);
    draw_current();
    const std::int16_t automatic = object_with_action(comp_action::automatic_draw);
    ASSERT_GE(automatic, 0);
    SCREEN_MANAGER& screens = screen_manager();
    comp_screen_event(automatic);  // pressed: on, the interval starts now
    EXPECT_NE(screens.get_var(comp_var::automatic_draw), 0);
    draw_current();
    // An idle moment a whole interval after the last step reveals one team; the next one at once does not.
    const auto started = static_cast<std::uint32_t>(get_clock_ticks());
    screens.set_var(comp_var::automatic_draw_time, static_cast<std::int32_t>(started - automatic_draw_ticks - 1));
    comp_screen_event(-1);
    EXPECT_EQ(cup.reveals, 1);
    comp_screen_event(-1);
    if (static_cast<std::uint32_t>(get_clock_ticks()) - started < automatic_draw_ticks) {
        EXPECT_EQ(cup.reveals, 1);
    }
    // The buttons never wait: Draw Next Team reveals at once.
    draw_current();
    comp_screen_event(object_with_action(comp_action::draw_next));
    EXPECT_GE(cup.reveals, 2);
}

TEST_F(COMP_PAGE, ViewDrawOutsideTheCompetitionOpensTheCurrentStageAndRound)
{
    FAKE_DRAW cup;
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> installed(&cup);
    struct CASE {
        std::int32_t stage, round, shown_stage, shown_round;
    };
    // The cup has stage -1 alone, with one round (0).
    for (const CASE& c : {CASE{-1, 0, -1, 0}, CASE{4, 0, -2, -2}, CASE{-3, 0, -2, -2}, CASE{-1, 1, -1, -2}, CASE{-1, -5, -1, -2}}) {
        EXPECT_EQ(open_comp_screen_from_news(0, c.stage, c.round), 1);
        EXPECT_EQ(screen_manager().get_var(comp_var::stage), c.shown_stage) << c.stage << " " << c.round;
        EXPECT_EQ(screen_manager().get_var(comp_var::round), c.shown_round) << c.stage << " " << c.round;
        draw_current();  // and the page draws
    }
    // A competition id out of the database's range is not found: nothing opens, nothing is reported.
    screen_manager().reset();
    for (const std::int32_t comp : {std::int32_t{-1}, database_tables().comps.allocated(), std::int32_t{1} << 30})
        EXPECT_EQ(open_comp_screen_from_news(comp, -1, 0), 0) << comp;
    EXPECT_EQ(screen_manager().player(0).current, nullptr);
    EXPECT_EQ(reports.error_count(), 0u);
}

// Competition 0, a league with statistics: its rankings name teams 0-2 and persons 0-2 (each at the team of his
// number); every fetch is counted.
class FAKE_STATS : public COMP_SCREEN_SERVICES {
public:
    bool get_comp_facts(std::int32_t comp, COMP_VIEW_FACTS& facts) const override
    {
        if (comp != 0) return false;
        facts.comp_id = 0;
        facts.club_league = true;
        facts.has_stats = true;
        facts.league_stages = 1;
        return true;
    }
    std::vector<COMP_STAT_LINE> top_team_lines(std::int32_t, int type, int most) const override
    {
        ++fetches;
        EXPECT_EQ(most, 75);
        std::vector<COMP_STAT_LINE> lines(3);
        for (int i = 0; i < 3; ++i) {
            lines[static_cast<std::size_t>(i)].team = i;
            std::snprintf(lines[static_cast<std::size_t>(i)].value, sizeof lines[0].value, "%d", 10 * type - i);
        }
        return lines;
    }
    std::vector<COMP_STAT_LINE> top_player_lines(std::int32_t, int type, int, int mask) const override
    {
        ++fetches;
        last_mask = mask;
        std::vector<COMP_STAT_LINE> lines(3);
        for (int i = 0; i < 3; ++i) {
            lines[static_cast<std::size_t>(i)].person = i == 1 ? second_person : i;
            lines[static_cast<std::size_t>(i)].team = i == 2 ? -1 : i;  // the third has no club
            std::snprintf(lines[static_cast<std::size_t>(i)].value, sizeof lines[0].value, "%d.5", type);
        }
        return lines;
    }
    void team_stat_caption(int type, char* text, int length) const override { std::snprintf(text, static_cast<std::size_t>(length), "Team type %d", type); }
    void player_stat_caption(int type, char* text, int length) const override
    {
        std::snprintf(text, static_cast<std::size_t>(length), type == 16 ? "Yellow Cards" : "Player type %d", type);
    }
    mutable int fetches = 0;
    mutable int last_mask = 0;
    std::int32_t second_person = 1;
};

TEST_F(COMP_PAGE, StatisticsRankingsAreFetchedOncePerTypeAndFilter)
{
    FAKE_STATS stats;
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> installed(&stats);
    open_comp_screen(0, -2, -2, 0);
    screen_manager().set_var(comp_var::view, 7);
    draw_current();
    EXPECT_GE(object_with_text("Team type 3"), 0);  // the type the screen starts on
    EXPECT_GE(object_with_text("30"), 0);
    draw_current();
    EXPECT_EQ(stats.fetches, 1) << "a redraw keeps the ranking";
    // The same type again neither refetches nor redraws; another type does both.
    const auto type_item = [&](int type) {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == comp_action::team_stat_type && page().object(i).parameter == type) return static_cast<std::int16_t>(i);
        return std::int16_t{-1};
    };
    EXPECT_EQ(comp_screen_event(type_item(3)), 0);
    EXPECT_EQ(comp_screen_event(type_item(10)), event_result::rebuild);
    draw_current();
    EXPECT_EQ(stats.fetches, 2);
    EXPECT_GE(object_with_text("100"), 0);

    // Players: yellow cards of the defenders; the player without a club keeps his rank.
    screen_manager().set_var(comp_var::view, 8);
    screen_manager().set_var(comp_var::player_stat, 16);
    screen_manager().set_var(comp_var::position_filter, 4);
    draw_current();
    EXPECT_EQ(stats.last_mask, 4);
    EXPECT_GE(object_with_text("Yellow Cards (Defenders)"), 0);
    EXPECT_GE(object_with_text("3rd"), 0);
    const int before = stats.fetches;
    std::int16_t all_players = -1;
    for (int i = 0; i < page().object_count; ++i)
        if (page().object(i).action == comp_action::player_filter && page().object(i).parameter == -1) all_players = static_cast<std::int16_t>(i);
    ASSERT_GE(all_players, 0);
    EXPECT_EQ(comp_screen_event(all_players), event_result::rebuild);
    draw_current();
    EXPECT_EQ(stats.fetches, before + 1);
    EXPECT_EQ(stats.last_mask, -1);
    EXPECT_LT(object_with_text("(Defenders)"), 0);
    EXPECT_EQ(reports.error_count(), 0u);
}

// A ranking line whose person id the database does not hold is a blank row without a link; the rows after it
// keep their ranks.
TEST_F(COMP_PAGE, RankingPersonsOutOfRangeLeaveABlankRow)
{
    FAKE_STATS stats;
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> installed(&stats);
    for (const std::int32_t person : {std::int32_t{-7}, database_tables().staff.allocated(), std::int32_t{1} << 30}) {
        stats.second_person = person;
        screen_manager().reset();
        open_comp_screen(0, -2, -2, 0);
        screen_manager().set_var(comp_var::view, 8);
        draw_current();
        EXPECT_GE(object_with_text("1st"), 0) << person;
        EXPECT_LT(object_with_text("2nd"), 0) << person;
        EXPECT_GE(object_with_text("3rd"), 0) << person;
        for (int i = 0; i < page().object_count; ++i) {
            if (page().object(i).action == 2007) {
                EXPECT_NE(page().object(i).parameter, person) << "no link to a person that does not exist";
            }
        }
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST(COMP_SCREEN, EntrantRowsPerColumnPair)
{
    struct CASE {
        int listed, visible, rows;
    };
    // 40 qualifiers with room for 15 rows use 20 rows a pair and scroll; a short list keeps the visible rows.
    const CASE cases[] = {{40, 15, 20}, {30, 15, 15}, {31, 15, 16}, {3, 15, 15}, {0, 15, 15}, {5, 0, 3}};
    for (const CASE& c : cases) EXPECT_EQ(entrant_rows_per_pair(c.listed, c.visible), c.rows) << c.listed << "/" << c.visible;
}

// Competition 0, a cup: 32 entrants of which three carry a seeding note; a league stage keeps two seasons of
// points averages.
class FAKE_ENTRANTS : public COMP_SCREEN_SERVICES {
public:
    bool get_comp_facts(std::int32_t comp, COMP_VIEW_FACTS& facts) const override
    {
        if (comp != 0) return false;
        facts.comp_id = 0;
        facts.has_entrants = true;
        facts.has_points_averages = true;
        return true;
    }
    std::vector<COMP_ENTRANT_LINE> entrant_lines(std::int32_t) const override
    {
        std::vector<COMP_ENTRANT_LINE> lines(32);
        for (int i = 0; i < 32; ++i) lines[static_cast<std::size_t>(i)] = {i % 24, i == 4 ? 3 : i == 9 ? 7 : i == 20 ? 10 : 0};
        return lines;
    }
    std::vector<int> points_average_stages(std::int32_t) const override { return {-1}; }
    bool points_average_lines(std::int32_t, int stage, std::vector<COMP_AVERAGE_LINE>& lines, int& newest, int& seasons) const override
    {
        if (stage != -1) return false;
        lines.assign(2, {});
        lines[0].team = 1, lines[0].average = 2.25f, lines[0].points[0] = 60, lines[0].games[0] = 30, lines[0].points[1] = 9, lines[0].games[1] = 4;
        lines[1].team = 2, lines[1].average = 1.5f;
        if (kept_seasons == 3) lines[0].points[2] = 5, lines[0].games[2] = 2;
        newest = 2001;
        seasons = kept_seasons;
        return true;
    }
    int kept_seasons = 2;
};

TEST_F(COMP_PAGE, SeedingsListOnlyNotedEntrantsAndTwoSeasonAveragesShowSevenColumns)
{
    FAKE_ENTRANTS cup;
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> installed(&cup);
    open_comp_screen(0, -2, -2, 0);
    screen_manager().set_var(comp_var::view, 6);
    draw_current();
    EXPECT_GE(object_with_text("Seeded"), 0);
    EXPECT_GE(object_with_text("First seeds"), 0);
    EXPECT_GE(object_with_text("Pool 1"), 0);
    int team_links = 0;
    for (int i = 0; i < page().object_count; ++i) team_links += page().object(i).action == 2005 ? 1 : 0;
    EXPECT_EQ(team_links, 3) << "only the three entrants with a note are listed";

    screen_manager().set_var(comp_var::view, 9);
    draw_current();
    EXPECT_GE(object_with_text("2000/1"), 0);
    EXPECT_GE(object_with_text("2001/2"), 0);
    EXPECT_LT(object_with_text("1999/0"), 0);
    EXPECT_GE(object_with_text("Average"), 0);
    EXPECT_GE(object_with_text("2.250"), 0);
    EXPECT_GE(object_with_text("69"), 0);  // 60 + 9 points
    EXPECT_GE(object_with_text("34"), 0);  // 30 + 4 games
    const std::int16_t average = object_with_text("2.250");
    EXPECT_EQ(page().area(page().object(average).area).columns, 7);
    EXPECT_EQ(reports.error_count(), 0u);
}

// Points averages over two and over three seasons: a column per season (oldest first) before the totals.
TEST_F(COMP_PAGE, PointsAveragesOfTwoAndThreeSeasons)
{
    FAKE_ENTRANTS league;
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> installed(&league);
    struct CASE {
        int seasons;
        const char* oldest;
        const char* total;
        const char* played;
        int columns;
    };
    const CASE cases[] = {{2, "2000/1", "69", "34", 7}, {3, "1999/0", "74", "36", 8}};
    for (const CASE& c : cases) {
        league.kept_seasons = c.seasons;
        screen_manager().reset();
        open_comp_screen(0, -2, -2, 0);
        screen_manager().set_var(comp_var::view, 9);
        draw_current();
        const std::int16_t oldest = object_with_text(c.oldest);
        ASSERT_GE(oldest, 0) << c.seasons;
        EXPECT_EQ(page().object(oldest).column, 2) << c.seasons;
        EXPECT_EQ(page().object(object_with_text("2001/2")).column, 1 + c.seasons) << "the newest season last";
        EXPECT_EQ(page().object(object_with_text(c.total)).column, 2 + c.seasons) << c.seasons;
        EXPECT_EQ(page().object(object_with_text(c.played)).column, 3 + c.seasons) << c.seasons;
        const std::int16_t average = object_with_text("2.250");
        ASSERT_GE(average, 0);
        EXPECT_EQ(page().object(average).column, 4 + c.seasons);
        EXPECT_EQ(page().area(page().object(average).area).columns, c.columns);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

// The Winners view's columns by the places the history keeps and whether the competition has hosts.
class FAKE_WINNERS : public COMP_SCREEN_SERVICES {
public:
    int places = 2;
    bool hosts = false;
    bool get_comp_facts(std::int32_t comp, COMP_VIEW_FACTS& facts) const override
    {
        if (comp != 0) return false;
        facts.comp_id = 0;
        facts.history_places = static_cast<std::uint8_t>(places);
        facts.has_hosts = hosts;
        return true;
    }
    std::vector<COMP_WINNERS_LINE> past_winners(std::int32_t) const override { return {{2001, 1, 2, 3, 4}}; }
};

TEST_F(COMP_PAGE, WinnersColumnsByPlacesAndHosts)
{
    FAKE_WINNERS comp;
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> installed(&comp);
    struct CASE {
        int places;
        bool hosts;
        int columns, third_column, hosts_column, format;
    };
    const CASE cases[] = {{2, true, 4, -1, 3, 3}, {2, false, 3, -1, -1, 3}, {3, true, 5, 3, 4, 2}, {3, false, 4, 3, -1, 3}};
    for (const CASE& c : cases) {
        comp.places = c.places;
        comp.hosts = c.hosts;
        screen_manager().reset();
        ASSERT_EQ(open_comp_history_screen(0, 0), 1);
        draw_current();
        const std::int16_t winners = object_with_text("Winners");
        const std::int16_t runners_up = object_with_text("Runners-up");
        ASSERT_GE(runners_up, 0) << c.places << c.hosts;
        const GUIO& header = page().object(runners_up);
        EXPECT_EQ(page().area(header.area).columns, c.columns) << c.places << c.hosts;
        EXPECT_EQ(header.text_format, c.format) << c.places << c.hosts;
        EXPECT_EQ(header.column, 2);
        EXPECT_EQ(page().object(object_with_text("2001")).row, 1);
        const std::int16_t third = object_with_text("Third Place");
        EXPECT_EQ(third >= 0 ? page().object(third).column : -1, c.third_column) << c.places << c.hosts;
        const std::int16_t hosts = object_with_text("Hosts");
        EXPECT_EQ(hosts >= 0 ? page().object(hosts).column : -1, c.hosts_column) << c.places << c.hosts;
        EXPECT_GE(winners, 0);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

// A competition keeping records of every kind but 8, named "<kind>#", with an all-time entry and three seasons
// of history; the history is counted as it is read.
class FAKE_RECORDS : public COMP_SCREEN_SERVICES {
public:
    class HISTORY : public COMP_RECORD_HISTORY {
    public:
        int size() const override { return 4; }
        int season(int entry) const override { return entry == 0 ? 0 : 2003 - entry; }
        bool record_text(int entry, int kind, COMP_TEXT& text) const override
        {
            char line[60];
            std::snprintf(line, sizeof line, "record %d of %d", kind, season(entry));
            text.set_text(line);
            return true;
        }
    };
    mutable int loads = 0;
    bool get_comp_facts(std::int32_t comp, COMP_VIEW_FACTS& facts) const override
    {
        if (comp != 0) return false;
        facts.comp_id = 0;
        facts.history_places = 2;
        return true;
    }
    bool comp_record_applies(std::int32_t comp, int kind) const override { return comp == 0 && kind != 8; }
    void comp_record_caption(int kind, char* text, int length) const override
    {
        std::snprintf(text, static_cast<std::size_t>(length), kind == 9 ? "Biggest Win" : "%d#", kind);
    }
    void comp_records_scope_name(int scope, char* text, int length) const override
    {
        std::snprintf(text, static_cast<std::size_t>(length), "%s", scope == 2 ? "Current" : "All Time");
    }
    bool comp_records_text(std::int32_t, int scope, int kind, COMP_TEXT& text) const override
    {
        char line[60];
        std::snprintf(line, sizeof line, "%s holder %d", scope == 2 ? "season" : "ever", kind);
        text.set_text(line);
        return true;
    }
    std::unique_ptr<COMP_RECORD_HISTORY> load_comp_record_history(std::int32_t) const override
    {
        ++loads;
        return std::make_unique<HISTORY>();
    }
};

std::int16_t object_with(std::int32_t action, std::int32_t parameter)
{
    const DISPLAY& shown = screen_manager().local_display();
    for (int i = 0; i < shown.object_count; ++i)
        if (shown.object(i).action == action && shown.object(i).parameter == parameter) return static_cast<std::int16_t>(i);
    return -1;
}

TEST_F(COMP_PAGE, RecordsViewListsTheKindsThatApplyAndOpensTheirHistory)
{
    FAKE_RECORDS comp;
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> installed(&comp);
    ASSERT_EQ(open_comp_history_screen(0, 0), 1);
    draw_current();
    ASSERT_EQ(comp_history_screen_event(object_with(2, 2)), event_result::rebuild) << "the Records tab";
    draw_current();
    EXPECT_GE(object_with_text("ever holder 22"), 0);
    EXPECT_LT(object_with_text("  8#"), 0) << "a kind that does not apply is left out";
    EXPECT_LT(object_with_text("ever holder 8"), 0);
    // The scope: this season's records.
    ASSERT_EQ(comp_history_screen_event(object_with(3, 2)), event_result::rebuild);
    draw_current();
    EXPECT_GE(object_with_text("season holder 3"), 0);
    EXPECT_LT(object_with_text("ever holder 3"), 0);
    // "Most Times Winner" has no history view; "Biggest Win" opens the Results view on its kind.
    EXPECT_EQ(comp_history_screen_event(object_with(4, 1)), 0);
    ASSERT_EQ(comp_history_screen_event(object_with(4, 9)), event_result::rebuild);
    EXPECT_EQ(screen_manager().get_var(1), 4);
    EXPECT_EQ(screen_manager().get_var(14), 9);
    draw_current();
    EXPECT_GE(object_with_text("record 9 of 2002"), 0);
    EXPECT_GE(object_with_text("record 9 of 2000"), 0);
    EXPECT_LT(object_with_text("record 9 of 0"), 0) << "the all-time entry is no season";
    // Another kind from the view's menu; the history was read once for both.
    ASSERT_EQ(comp_history_screen_event(object_with(6, 10)), event_result::rebuild);
    draw_current();
    EXPECT_GE(object_with_text("record 10 of 2001"), 0);
    EXPECT_EQ(comp.loads, 1);
    // The Attendances view: kind 8 does not apply, so its menu item is dimmed and has no action.
    ASSERT_EQ(comp_history_screen_event(object_with(2, 3)), event_result::rebuild);
    draw_current();
    const std::int16_t dimmed = object_with_text(" 8#");
    ASSERT_GE(dimmed, 0);
    EXPECT_EQ(page().object(dimmed).action, 0);
    EXPECT_GE(object_with_text("record 6 of 2002"), 0) << "the view starts on its first kind";
    EXPECT_EQ(comp.loads, 1);
    leave_comp_history_screen();
    EXPECT_EQ(screen_manager().get_var_pointer(9), nullptr);
    EXPECT_EQ(screen_manager().get_var(10), 0);
    EXPECT_EQ(reports.error_count(), 0u);
}

// The past seasons come latest first and the database's table keeps its own order (a look at the history changes
// nothing that is saved); the Winners view lists them under its headers.
TEST_F(COMP_PAGE, PastWinnersLatestFirstWithoutReorderingTheTable)
{
    DATABASE_TABLES& t = database_tables();
    test_support::allocate_with_ids(t.comp_history, 4);
    const int years[4] = {1999, 2001, 1998, 2000};
    for (int i = 0; i < 4; ++i) {
        CLUB_COMP_HISTORY& row = t.comp_history.records[static_cast<std::size_t>(i)];
        row.comp = i == 2 ? 1 : 0;  // one row of another competition
        row.year = static_cast<std::int16_t>(years[i]);
        row.winners = i, row.runners_up = i + 4, row.third_place = -1, row.hosts = -1;
    }
    const COMP_SCREEN_ANSWERS answers;
    const std::vector<COMP_WINNERS_LINE> lines = answers.past_winners(0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].year, 2001);
    EXPECT_EQ(lines[0].winners, 1);
    EXPECT_EQ(lines[2].year, 1999);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(+t.comp_history.records[static_cast<std::size_t>(i)].year, years[i]) << "the table is not reordered";
}

}  // namespace

// The competition menu ends with the written history when the competition has one; choosing it opens the
// history of the competition shown.
TEST_F(COMP_PAGE, TheCompetitionMenuOffersItsWrittenHistory)
{
    FAKE_LEAGUE league;
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> installed(&league);
    static std::int32_t opened = -1;
    SHELL_SCREEN_OPENERS openers;
    SCOPED_SERVICE<SHELL_SCREEN_OPENERS> installed_openers(&openers);
    open_comp_screen(0, -2, -2, 0);
    draw_current();
    EXPECT_LT(object_with_action(comp_action::written_history), 0) << "no history, no line";
    openers.comp_history_file_exists = [](std::int32_t comp) { return comp == 0 ? 1 : 0; };
    openers.comp_written_history = [](std::int32_t comp) {
        opened = comp;
        return 1;
    };
    draw_current();
    const std::int16_t line = object_with_action(comp_action::written_history);
    ASSERT_GE(line, 0);
    const std::string text = page().object(line).text;
    EXPECT_EQ(text.substr(text.find_first_not_of(' ')), "History");  // a menu item, indented
    EXPECT_EQ(comp_screen_event(line), event_result::new_screen);
    EXPECT_EQ(opened, 0);
}
