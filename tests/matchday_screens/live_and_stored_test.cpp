// Two matches of one league watched live, minute by minute, on the match screen's panels, then opened again
// from their results on the match details screen: what the live panels show must be what the stored match
// shows. Each minute every panel that the match screen rewrites in place equals the same panel drawn afresh,
// and the live league table's goals equal the latest scores'; at full time every panel of the match screen
// reads figure for figure as the details screen's.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/display/screen_manager.h"
#include "base/os.h"
#include "code/comp/league.h"
#include "code/match/match_engine.h"
#include "code/matchday/match_event_config.h"
#include "code/matchday/matchday_services.h"
#include "code/matchday/screens/match_screens.h"
#include "code/services/managers.h"
#include "code/services/match_watchers.h"
#include "platform/events.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/matchday/matchday_world.h"

using namespace matchday_test;

namespace {

// Clubs 0 and 2 are run by the two human managers at this PC.
class TWO_HUMAN_CLUBS : public MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override
    {
        const std::int32_t id = club.id;
        return id == 0 || id == 2;
    }
};

// The league of clubs 0-3 as the live table reads it; its results are the competition's business, not
// this test's.
class FOUR_CLUB_LEAGUE : public LEAGUE {
public:
    int process_fixture(FIXTURE&, MATCH_STATS_BLOCK*) override { return 1; }
};

// The match screen's tabs and the details screen's tab that shows the same panel, with the period of the
// action zones (first half, second half, overall).
namespace live_tab {
inline constexpr int overview = 1, stats = 2, zones = 3, report = 4, home_stats = 6, ratings = 7, scores = 8, away_stats = 9,
                     table = 10;
}
struct SAME_PANEL {
    int live, stored, zone_period;
};
constexpr SAME_PANEL same_panels[] = {{live_tab::overview, 1, 3}, {live_tab::stats, 2, 3},      {live_tab::zones, 3, 0},
                                      {live_tab::zones, 3, 1},    {live_tab::zones, 3, 3},      {live_tab::report, 4, 3},
                                      {live_tab::home_stats, 5, 3}, {live_tab::ratings, 6, 3}, {live_tab::away_stats, 7, 3}};
// The tabs whose panels the match screen rewrites in place as a minute goes by.
constexpr int minute_tabs[] = {live_tab::stats,   live_tab::zones,      live_tab::overview,
                               live_tab::ratings, live_tab::home_stats, live_tab::away_stats};

class LIVE_AND_STORED : public HEADLESS_PAGE<MATCHDAY_WORLD> {
protected:
    LIVE_AND_STORED() : HEADLESS_PAGE("live_and_stored_failed.png") {}
    void SetUp() override
    {
        HEADLESS_PAGE::SetUp();
        // The game's commentary, whose log the match report lists live and loads again for the details.
        set_folder_override("ZEV_DATA", TACTIVO_GAME_DATA);
        match_event_table().free_config();
        DATABASE_TABLES& db = database_tables();
        table_league.record = db.comps.get(0);
        table_league.season_year = 2001;
        table_league.kind = comp_kind_league;
        table_league.stage_index = -1;
        table_league.team_count = 4;
        table_league.win_points = 3;
        table_league.draw_points = 1;
        table_league.match_day_count = 6;
        const std::int32_t clubs[4] = {0, 1, 2, 3};
        table_league.make_table(clubs);
        set_comp_object(0, &table_league);
        for (std::int32_t s : {first_human, first_human + 1}) {
            STAFF& human = db.staff[s];
            human.kind = 1;
            human.club = s == first_human ? 0 : 2;
        }
        humans.emplace(&two_human_clubs);
        commentary.emplace(&commentary_provider);
        game_state().today = day_date(day);
        add(league_fixture(0, 1));
        add(league_fixture(2, 3));
        self = this;
        match_day_settings().watch_screens = true;
        match_day_settings().run_watched_phase = [](MATCH_DAY& match_day) { self->watch(match_day); };
    }
    void TearDown() override
    {
        self = nullptr;
        commentary.reset();
        humans.reset();
        match_event_table().free_config();
        set_folder_override("ZEV_DATA", nullptr);
        HEADLESS_PAGE::TearDown();
    }
    static FIXTURE league_fixture(std::int32_t home, std::int32_t away) { return league(0, home, away, day); }

    // The texts of the current panel: what lies between the tabs and the commentary line, right of the
    // match screen's control strip and the details screen's menu bar, without the tabs themselves and
    // without the overview's live parts (the last five minutes' possession bar and the large commentary
    // box), which only the match screen has.
    std::vector<std::string> panel_texts(std::int32_t tab_action) const
    {
        SCREEN_MANAGER& screens = screen_manager();
        const bool live_overview = screens.get_var_pointer(match_var::stored_block) == nullptr && screens.get_var(match_var::tab) == 1;
        const int bar = live_overview ? screens.get_var(match_var::bar_first) : -1;
        const int box = live_overview ? screens.get_var(match_var::commentary_box) : -1;
        std::vector<std::string> texts;
        for (int i = 0; i < page().object_count; ++i) {
            const GUIO& o = page().object(i);
            if (o.x1 < 95 || o.y1 < 75 || o.y2 > 552 || o.action == tab_action) continue;
            if ((bar >= 0 && i >= bar && i < bar + 6) || i == box) continue;
            // Its text, its left and right edges (a bar's split) and colour: the live overview's list of
            // incidents is shorter, so its rows lie a little closer together.
            texts.push_back(std::string(o.text) + " @" + std::to_string(o.x1) + "-" + std::to_string(o.x2) + " c" +
                            std::to_string(o.text_colour));
        }
        return texts;
    }
    // The page drawn afresh and laid out (a table's cells take their places when the page is drawn).
    void draw_page()
    {
        page().clear(1);
        screen_manager().player().current->draw();
        page().draw();
    }
    // The match screen of the match at the tab, drawn afresh as it is while the match plays.
    void show(MATCH_DAY& match_day, int index, int tab, int phase = 4, int zone_period = 3)
    {
        SCREEN_MANAGER& screens = screen_manager();
        screens.set_current_slot(0);
        screens.set_var(match_var::match, index);
        screens.set_var(match_var::phase, phase);
        screens.set_var(match_var::tab, tab);
        screens.set_var(match_var::group, match_day.matches()[static_cast<std::size_t>(index)].comp);
        screens.set_var(match_var::zone_period, zone_period);
        screens.set_var(match_var::stats_view, 1);
        screens.set_var(match_var::stats_side, tab == live_tab::away_stats ? 1 : 0);
        draw_page();
    }
    // The panel of the tab rewritten in place for the minute that has just gone by.
    void update_in_place(int tab)
    {
        LIVE_MARKS marks;
        switch (tab) {
        case live_tab::stats: update_match_stats_panel(); break;
        case live_tab::zones: update_action_zones_panel(); break;
        case live_tab::overview: update_match_overview_panel(); break;
        case live_tab::ratings: update_player_ratings_panel(); break;
        default: process_team_stats_panel_event(-1, true, marks); break;
        }
    }
    // Plays the match on until its minute moves on or it ends (a break is re-started at once, as its
    // watcher's "Re-start Match" does); the flags of that stop.
    static std::uint8_t play_a_minute(MATCH_DAY& match_day, int index)
    {
        MATCH_DAY_MATCH& m = match_day.matches()[static_cast<std::size_t>(index)];
        std::uint8_t seen = 0;
        for (int tries = 0; tries < 100000; ++tries) {
            if (!match_day.advance_watched_match(index)) {
                platform::advance_virtual_clock(400);
                continue;
            }
            seen |= m.watch->stop_flags;
            if (m.watch->stop_flags & 0x20) m.last_step = 1;
            if (m.watch->stop_flags & 0x44) return seen;
        }
        ADD_FAILURE() << "the match stood still";
        return 0x40;
    }
    // Each club's goals for and against as the League Table or the Latest Scores tab of the match's screen
    // shows them: a table row's club name is followed by its Pld, Won, Drn, Lst, For, Ag and Pts cells; a
    // score row is the home name, its goals, ":", the away goals and the away name.
    std::map<std::int32_t, std::pair<int, int>> shown_goals(MATCH_DAY& match_day, int index, int tab)
    {
        show(match_day, index, tab);
        std::map<std::int32_t, std::pair<int, int>> goals;
        const auto text = [](int i) { return i < page().object_count ? page().object(i).text : ""; };
        const auto value = [](int i) { return i < page().object_count ? static_cast<std::int32_t>(page().object(i).parameter) : -1; };
        for (int i = 0; i < page().object_count; ++i) {
            const GUIO& o = page().object(i);
            if (tab == live_tab::table && o.action == 2005) {
                goals[value(i)] = {std::atoi(text(i + 5)), std::atoi(text(i + 6))};
            } else if (tab == live_tab::scores && (o.action == 2005 || o.action == 2006) && std::string(text(i + 2)) == ":") {
                const int home = std::atoi(text(i + 1)), away = std::atoi(text(i + 3));
                goals[value(i)] = {home, away};
                goals[value(i + 4)] = {away, home};
            }
        }
        return goals;
    }
    // The live league table's goals are the latest scores' at the match's minute, the other match counted up
    // to it.
    void expect_table_goals_as_latest_scores(MATCH_DAY& match_day, int index)
    {
        const std::map<std::int32_t, std::pair<int, int>> scores = shown_goals(match_day, index, live_tab::scores);
        ASSERT_EQ(scores.size(), 4u);
        EXPECT_EQ(shown_goals(match_day, index, live_tab::table), scores)
            << "match " << index << " at minute " << +match_day.matches()[static_cast<std::size_t>(index)].block->minute;
        for (const auto& [club, figures] : scores) goals_counted += figures.first;
    }
    // The watched phase: both matches kicked off and played a minute at a time in turn, each minute's panels
    // checked on the screen; at full time each panel of its screen is kept.
    void watch(MATCH_DAY& match_day)
    {
        std::vector<int> watched;
        for (std::size_t i = 0; i < match_day.matches().size(); ++i) {
            MATCH_DAY_MATCH& m = match_day.matches()[i];
            if (!m.watch) continue;
            m.watch->commentary_speed = commentary_very_fast;
            ASSERT_EQ(match_day.start_watched_match(static_cast<int>(i)), 1);
            watched.push_back(static_cast<int>(i));
        }
        ASSERT_EQ(watched.size(), 2u);
        ASSERT_TRUE(screen_manager().open_screen(draw_match_screen, match_screen_event, 1));
        std::array<bool, 2> over = {false, false};
        while (!over[0] || !over[1]) {
            for (int k = 0; k < 2; ++k) {
                if (over[static_cast<std::size_t>(k)]) continue;
                const int index = watched[static_cast<std::size_t>(k)];
                MATCH_STATS_BLOCK& block = *match_day.matches()[static_cast<std::size_t>(index)].block;
                const MATCH_STATS_BLOCK before = block;
                const std::uint8_t flags = play_a_minute(match_day, index);
                if (flags & 0x40) {
                    over[static_cast<std::size_t>(k)] = true;
                    for (const SAME_PANEL& panel : same_panels) {
                        show(match_day, index, panel.live, 5, panel.zone_period);
                        live_panels[index].push_back(panel_texts(3));
                    }
                    expect_table_goals_as_latest_scores(match_day, index);
                    continue;
                }
                // A goal or a break rebuilds the screen, and a line of the first importance the overview; in any
                // other minute each tab's panel, shown as it was a minute before, is written in place.
                if (!(flags & 0x23)) {
                    const MATCH_STATS_BLOCK now = block;
                    for (const int tab : minute_tabs) {
                        if (tab == live_tab::overview && (flags & 0x10)) continue;
                        block = before;
                        show(match_day, index, tab);
                        block = now;
                        update_in_place(tab);
                        const std::vector<std::string> written = panel_texts(3);
                        draw_page();
                        EXPECT_EQ(written, panel_texts(3)) << "tab " << tab << " of match " << index << " at minute " << +block.minute;
                    }
                    ++minutes_in_place;
                }
                expect_table_goals_as_latest_scores(match_day, index);
            }
        }
        screen_manager().close_all_screens();
    }

    static constexpr int day = 150;
    static LIVE_AND_STORED* self;
    FOUR_CLUB_LEAGUE table_league;
    TWO_HUMAN_CLUBS two_human_clubs;
    std::optional<SCOPED_SERVICE<MANAGER_SERVICES>> humans;
    MATCH_EVENT_PROVIDER commentary_provider;
    std::optional<SCOPED_SERVICE<MATCH_EVENT_SERVICES>> commentary;
    std::map<int, std::vector<std::vector<std::string>>> live_panels;  // match: the texts of each of the same panels
    int minutes_in_place = 0;
    int goals_counted = 0;
};

LIVE_AND_STORED* LIVE_AND_STORED::self = nullptr;

TEST_F(LIVE_AND_STORED, two_watched_matches_read_the_same_live_and_from_their_results)
{
    MATCH_DAY match_day(day_date(day), 1);
    set_current_match_day(&match_day);
    ASSERT_EQ(match_day.matches().size(), 2u);
    ASSERT_EQ(match_day.play(), 1);
    EXPECT_GT(minutes_in_place, 2 * 80);
    EXPECT_GT(goals_counted, 0);
    ASSERT_EQ(live_panels.size(), 2u);
    for (std::size_t i = 0; i < match_day.matches().size(); ++i) {
        const MATCH_DAY_MATCH& m = match_day.matches()[i];
        const FIXTURE* played = fixture_manager->find_fixture(&m.copy);
        ASSERT_NE(played, nullptr);
        const std::int32_t slot = played->spare_id;
        ASSERT_TRUE(match_stats_slot_exists(slot));
        ASSERT_EQ(open_match_details_screen(slot), 1);
        for (std::size_t p = 0; p < std::size(same_panels); ++p) {
            screen_manager().set_var(match_var::tab, same_panels[p].stored);
            screen_manager().set_var(match_var::zone_period, same_panels[p].zone_period);
            draw_page();
            ASSERT_LT(p, live_panels[static_cast<int>(i)].size());
            EXPECT_EQ(live_panels[static_cast<int>(i)][p], panel_texts(1)) << "tab " << same_panels[p].stored << " of match " << i;
        }
        screen_manager().close_all_screens();
    }
    set_current_match_day(nullptr);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
