// The Manager Stats and Job Information screens on the headless page (kept as a PNG on failure): the posts
// listed and their order and words, the international view, the reputation words, the statistics' order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "code/award/records/staff_records.h"
#include "code/manager/screens/manager_screens.h"
#include "code/services/competitions.h"
#include "code/services/manager_decisions.h"
#include "code/services/managers.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/people/people_world.h"
#include "tests/support/headless_frame.h"
#include "tests/support/recording_reports.h"

namespace {

using test_support::person;

struct FRAME : PAGE_FRAME_CALLS {};

struct BOARDS : MANAGER_DECISION_CALLS {
    std::map<std::int32_t, int> confidence;
    bool get_board_confidence(const CLUB& club, int& out) const override
    {
        const auto found = confidence.find(+club.id);
        if (found == confidence.end()) return false;
        out = found->second;
        return true;
    }
};

struct COMPS : COMPETITION_SERVICES {
    bool comp_exists(std::int32_t id) const override { return id == 0; }
};

// Clubs 0-3 of one league of Norland (played in full), then its senior and youth national sides (4, 5).
// Club 0 has no manager; persons 0, 1, 2 manage clubs 1, 2, 3 and person 0 also the national side.
class MANAGER_SCREENS : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_people_world();
        DATABASE_TABLES& t = database_tables();
        test_support::allocate_with_ids(t.clubs, 6);
        test_support::allocate_with_ids(t.nations, 1);
        test_support::allocate_with_ids(t.continents, 1);
        test_support::allocate_with_ids(t.comps, 1);
        test_support::allocate_with_ids(t.non_players, 3);
        std::strcpy(t.continents[0].name, "Europe");
        NATION& norland = t.nations[0];
        std::strcpy(norland.name, "Norland");
        std::strcpy(norland.short_name, "Norland");
        norland.continent = 0;
        norland.selection_flags = 2;
        norland.player_count = 500;
        std::memcpy(t.comps[0].abbreviation, "NPL", 3);
        const char* names[6] = {"Kirkton", "Aldmouth", "Brayfield", "Cottenham", "Norland", "Norland U21"};
        for (CLUB& side : t.clubs.records) {
            std::strcpy(side.name, names[side.id]);
            std::strcpy(side.short_name, names[side.id]);
            side.nation = 0;
            side.division = side.id < 4 ? 0 : -1;
            side.manager = side.chairman = side.assistant_manager = -1;
        }
        t.first_names.allocate(1, 1);
        std::strcpy(t.first_names.records[0].text, "Alex");
        t.second_names.allocate(3, 3);
        const char* second[3] = {"Ferris", "Dunn", "Abbot"};
        for (int p = 0; p < 3; ++p) {
            std::strcpy(t.second_names.records[static_cast<std::size_t>(p)].text, second[p]);
            STAFF& m = person(p);
            m.first_name = 0, m.second_name = p, m.common_name = -1;
            m.kind = 1;
            m.non_player = p;
            m.club = p + 1;
            m.club_job = 5;
            m.national_side = -1;
            m.age = 50;
            t.clubs[p + 1].manager = p;
        }
        person(0).national_side = 4;
        person(0).national_job = 5;
        t.clubs[4].manager = 0;
        boards.confidence = {{1, 4049}, {2, 4050}, {3, 3000}, {4, 3200}};
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
        screen_manager().add_manager(0, &person(1));
        screen_manager().set_current_slot(0);
    }
    void TearDown() override
    {
        if (HasFailure()) platform::save_frame_png((test_support::artefact_folder() / "manager_screens_failed.png").string());
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    static void draw_current()
    {
        page().clear(1);
        if (screen_manager().player().current) screen_manager().player().current->draw();
        page().draw();
    }
    // The index of the first object whose text holds the words, -1 none.
    static int shown_at(const char* words)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text).find(words) != std::string::npos) return i;
        return -1;
    }
    static std::int16_t object_with(std::int32_t action, std::int32_t parameter)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action && page().object(i).parameter == parameter) return static_cast<std::int16_t>(i);
        return -1;
    }
    BOARDS boards;
    COMPS comps;
    FRAME frame;
    SCOPED_SERVICE<PAGE_FRAME_CALLS> frame_installed{&frame};
    SCOPED_SERVICE<MANAGER_DECISION_CALLS> boards_installed{&boards};
    SCOPED_SERVICE<COMPETITION_SERVICES> comps_installed{&comps};
};

TEST_F(MANAGER_SCREENS, job_information_lists_vacancies_first_then_the_least_secure_and_leaves_out_the_secure)
{
    ASSERT_EQ(open_job_information_screen(), 1);
    draw_current();
    EXPECT_GE(shown_at("Job Information"), 0);
    const int vacant = shown_at("No Manager"), very = shown_at("Very Insecure"), slightly = shown_at("Slightly Insecure");
    ASSERT_GE(vacant, 0);
    ASSERT_GE(very, 0);
    ASSERT_GE(slightly, 0);
    EXPECT_LT(vacant, very);
    EXPECT_LT(very, slightly);
    EXPECT_GE(shown_at("Available"), 0);
    EXPECT_EQ(shown_at("Brayfield"), -1) << "a manager at 4,050 is secure";
    EXPECT_EQ(shown_at("Norland U21"), -1);
    EXPECT_GE(shown_at("NPL"), 0);

    // The international view: only the senior national side, with its continent and no division.
    const std::int16_t international = object_with(job_information_action::nation, -1);
    ASSERT_GE(international, 0);
    EXPECT_EQ(job_information_screen_event(international), event_result::rebuild);
    draw_current();
    EXPECT_GE(shown_at("Europe"), 0);
    EXPECT_GE(shown_at("Insecure"), 0);
    EXPECT_EQ(shown_at("Kirkton"), -1);
    EXPECT_EQ(shown_at("NPL"), -1);
    screen_manager().close_all_screens();
}

namespace {

// One club of the world is run by a human manager.
struct ONE_HUMAN_CLUB : MANAGER_SERVICES {
    std::int32_t club = -1;
    bool is_human_managed_club(const CLUB& side, int, int, const STAFF*, int) const override { return side.id == club; }
};

// Norland's league grown to `clubs` clubs without a manager (each an open post), its national sides behind them.
void grow_league(int clubs)
{
    DATABASE_TABLES& t = database_tables();
    test_support::allocate_with_ids(t.clubs, clubs + 2);
    for (CLUB& side : t.clubs.records) {
        std::snprintf(side.name, sizeof side.name, "Club %d", static_cast<int>(side.id));
        std::snprintf(side.short_name, sizeof side.short_name, "Club %d", static_cast<int>(side.id));
        side.nation = 0;
        side.division = side.id < clubs ? 0 : -1;
        side.manager = side.chairman = side.assistant_manager = -1;
    }
    for (int p = 0; p < 3; ++p) person(p).club = -1;
    person(0).national_side = -1;
}

}  // namespace

// Up to 100 posts are one scrolling list; from 101 the list is paged, opening on the page of the human's club,
// and a nation chosen again starts on page 1.
TEST_F(MANAGER_SCREENS, job_information_pages_lists_above_100_and_a_new_nation_starts_on_page_1)
{
    ONE_HUMAN_CLUB human;
    SCOPED_SERVICE<MANAGER_SERVICES> installed(&human);
    person(1).club = 0;  // the manager at the screen, for the nation the screen opens on
    for (int clubs : {100, 101}) {
        grow_league(clubs);
        person(1).club = 0;
        ASSERT_EQ(open_job_information_screen(), 1);
        draw_current();
        const bool paged = clubs > 100;
        EXPECT_EQ(shown_at(">") >= 0, paged) << clubs;
        EXPECT_EQ(screen_manager().get_var(4) > 1, paged) << clubs;
        EXPECT_EQ(shown_at("Club 99") >= 0, !paged) << clubs;  // one list holds every row
        screen_manager().close_all_screens();
    }
    // 101 posts, the human's club the 91st: the first draw turns to its page, which shows it.
    human.club = 90;
    ASSERT_EQ(open_job_information_screen(), 1);
    draw_current();
    EXPECT_GT(screen_manager().get_var(4), 1);
    EXPECT_GT(screen_manager().get_var(3), 1);
    EXPECT_GE(shown_at("Club 90"), 0);
    EXPECT_EQ(shown_at("Club 0"), -1);
    // Another view chosen (the international one; Norland is no key nation of this world, so its row is not
    // offered): page 1, not the human's page.
    const std::int16_t international = object_with(job_information_action::nation, -1);
    ASSERT_GE(international, 0);
    EXPECT_EQ(job_information_screen_event(international), event_result::rebuild);
    draw_current();
    EXPECT_EQ(screen_manager().get_var(3), 1);
    screen_manager().close_all_screens();
}

namespace {

// Norland's league grown to `managers` clubs, each managed by one of the persons before the 16 human slots; the
// last slot is the human at the screen, manager of the last club, ranked `human_rank` (from 0) by reputation. Each
// manager has a non-player record (reputations 9000, 8990, ... for the others), so each has a career.
void grow_managers(int managers, int human_rank)
{
    DATABASE_TABLES& t = database_tables();
    const int computers = managers - 1;
    test_support::allocate_with_ids(t.clubs, managers);
    test_support::allocate_with_ids(t.staff, computers + human_slot_count);
    test_support::allocate_with_ids(t.non_players, managers);
    t.human_slot_count = human_slot_count;
    t.second_names.allocate(2, 2);
    std::strcpy(t.second_names.records[0].text, "Ferris");
    std::strcpy(t.second_names.records[1].text, "Zeller");
    for (CLUB& side : t.clubs.records) {
        std::snprintf(side.name, sizeof side.name, "Club %d", static_cast<int>(side.id));
        std::snprintf(side.short_name, sizeof side.short_name, "Club %d", static_cast<int>(side.id));
        side.nation = 0;
        side.division = 0;
        side.chairman = side.assistant_manager = -1;
        side.manager = side.id < computers ? side.id : t.staff.count - 1;
    }
    for (STAFF& p : t.staff.records) {
        p.first_name = 0, p.second_name = 0, p.common_name = -1;
        p.kind = 0;
        p.club = p.national_side = -1;
        p.non_player = -1;
        p.club_job = 0;
        p.age = 50;
    }
    const auto manage = [&](STAFF& p, std::int32_t club, std::int32_t record, std::int16_t reputation) {
        p.kind = 1;
        p.club = club;
        p.club_job = 5;
        p.non_player = record;
        NON_PLAYER& np = t.non_players.records[static_cast<std::size_t>(record)];
        np.current_reputation = np.world_reputation = np.home_reputation = reputation;
    };
    for (int k = 0; k < computers; ++k) manage(t.staff.records[static_cast<std::size_t>(k)], k, k, static_cast<std::int16_t>(9000 - 10 * k));
    STAFF& human = t.staff.records[static_cast<std::size_t>(t.staff.count - 1)];
    manage(human, computers, computers, static_cast<std::int16_t>(9005 - 10 * human_rank));
    human.second_name = 1;
}

}  // namespace

// Manager Stats: up to 100 managers are one scrolling list, from 101 it is paged; the first draw opens on the page of
// the first human manager with his row in the middle of the list.
TEST_F(MANAGER_SCREENS, manager_stats_pages_lists_above_100_and_centres_the_first_human)
{
    test_support::TEMP_FOLDER temp;
    ::setenv("ZEV_TEMP", temp.path().string().c_str(), 1);
    struct CASE {
        int managers, human_rank;
    };
    for (const CASE c : {CASE{100, 99}, CASE{101, 100}, CASE{100, 55}, CASE{101, 55}}) {
        const int managers = c.managers;
        SCOPED_TRACE(std::to_string(managers) + " managers, the human ranked " + std::to_string(c.human_rank));
        grow_managers(managers, c.human_rank);
        STAFF_RECORDS records;
        set_staff_records(&records);
        DATABASE_TABLES& t = database_tables();
        screen_manager().reset();
        screen_manager().add_manager(0, &t.staff.records[static_cast<std::size_t>(t.staff.count - 1)]);
        screen_manager().set_current_slot(0);
        ASSERT_EQ(open_manager_stats_screen(), 1);
        draw_current();
        ASSERT_EQ(screen_manager().get_var(2), managers) << "every manager has his career listed";
        const bool paged = managers > 100;
        const std::int16_t area = static_cast<std::int16_t>(screen_manager().get_var(6));
        ASSERT_GE(area, 0);
        const int rows = page().area(area).visible_rows;
        ASSERT_GT(rows, 1);
        ASSERT_LT(rows, 100);
        EXPECT_EQ(screen_manager().get_var(4), paged ? (managers + rows - 1) / rows : 1);
        EXPECT_EQ(shown_at(">") >= 0, paged);
        // The first draw turns to his page and scrolls his row to the middle of the view.
        const int human_row = c.human_rank;
        const int first = paged ? human_row / rows * rows : 0;
        EXPECT_EQ(screen_manager().get_var(3), paged ? human_row / rows + 1 : 1);
        EXPECT_GE(shown_at("Zeller"), 0);
        EXPECT_EQ(shown_at("Club 0") >= 0, first == 0);  // one list holds every row
        EXPECT_EQ(screen_manager().get_var(5), std::max(0, human_row - first - rows / 2));
        // The list cannot scroll past its last row: the view shows his row, as near the middle as the list allows.
        const int shown_rows = paged ? std::min(rows, managers - first) : managers;
        const int top = screen_manager().get_area_top_row(area);
        EXPECT_EQ(top, std::min<int>(screen_manager().get_var(5), std::max(0, shown_rows - rows)));
        EXPECT_LE(top, human_row - first);
        EXPECT_LT(human_row - first, top + rows);
        if (top == screen_manager().get_var(5) && human_row - first >= rows / 2) {
            EXPECT_EQ(human_row - first - top, rows / 2);
        }
        screen_manager().close_all_screens();
        set_staff_records(nullptr);
    }
    ::unsetenv("ZEV_TEMP");
}

TEST(JOB_ENTRIES, status_words_and_order_by_confidence)
{
    STAFF manager{};
    struct CASE {
        bool vacant;
        std::int16_t confidence;
        const char* words;
    };
    const CASE cases[] = {{true, 0, "Available"},      {false, 4049, "Slightly Insecure"}, {false, 3501, "Slightly Insecure"},
                          {false, 3500, "Insecure<"},  {false, 3001, "Insecure<"},         {false, 3000, "Very Insecure"}};
    for (const CASE& c : cases) {
        const JOB_ENTRY entry{nullptr, c.vacant ? nullptr : &manager, c.confidence};
        EXPECT_EQ(std::string(job_status_words(entry)).rfind(c.words, 0), 0u) << c.confidence;
    }
    const JOB_ENTRY vacancy{nullptr, nullptr, 0}, low{nullptr, &manager, 1200}, high{nullptr, &manager, 4000};
    EXPECT_LT(compare_job_entries(vacancy, low), 0);
    EXPECT_LT(compare_job_entries(low, high), 0);
    EXPECT_GT(compare_job_entries(high, vacancy), 0);
}

TEST_F(MANAGER_SCREENS, reputation_words_hide_the_unproven)
{
    // Persons 0-2 are computer managers; the last of a table with human slots is a human one.
    struct CASE {
        bool human;
        int age, games, reputation;
        const char* words;
    };
    const CASE cases[] = {{true, 40, 40, 3000, "Unknown<"},  {true, 40, 40, 3750, "Average<"}, {true, 40, 50, 3000, "Poor<"},
                          {false, 34, 0, 3000, "Unknown<"},  {false, 35, 0, 3000, "Poor<"},    {false, 50, 0, 9500, "World Class<"},
                          {false, 50, 0, 1249, "Very Poor<"}};
    for (const CASE& c : cases) {
        DATABASE_TABLES& t = database_tables();
        t.human_slot_count = c.human ? 1 : 0;
        STAFF& p = person(2);
        p.age = static_cast<std::int16_t>(c.age);
        const REPUTATION_WORDS words = reputation_words(p, c.reputation, c.games);
        EXPECT_EQ(std::string(words.label).rfind(c.words, 0), 0u) << c.reputation << " human " << c.human;
        EXPECT_EQ(words.sort_value, std::string(c.words) == "Unknown<" ? -1 : c.reputation);
    }
    database_tables().human_slot_count = 0;
}

TEST_F(MANAGER_SCREENS, statistics_order_the_shortest_period_ascending_with_none_first_and_ties_by_name)
{
    MANAGER_CAREER none{}, short_job{}, long_job{};
    for (MANAGER_CAREER* c : {&none, &short_job, &long_job}) c->clear();
    none.person = 0, short_job.person = 1, long_job.person = 2;
    const RECORD_DATE start{10, 2000, 1};
    const auto span = [&](int days) {
        JOB_SPAN s{};
        s.club = 1;
        s.start = start;
        s.end = DATE(start).add_days(static_cast<std::int16_t>(days));
        return s;
    };
    short_job.shortest_job = span(30);
    long_job.shortest_job = span(400);
    EXPECT_LT(compare_manager_stats(none, short_job, 6, -1), 0);
    EXPECT_LT(compare_manager_stats(short_job, long_job, 6, -1), 0);
    EXPECT_GT(compare_manager_stats(long_job, none, 6, -1), 0);
    // The longest period runs the other way; equal cup counts fall back on the names (Abbot before Dunn).
    short_job.longest_job = span(30);
    long_job.longest_job = span(400);
    EXPECT_LT(compare_manager_stats(long_job, short_job, 5, -1), 0);
    EXPECT_LT(compare_manager_stats(long_job, short_job, 7, -1), 0);
    EXPECT_GT(compare_manager_stats(short_job, long_job, 7, -1), 0);
    // A career whose person has no non-player record goes last.
    person(0).non_player = -1;
    EXPECT_GT(compare_manager_stats(none, long_job, 7, -1), 0);
}

TEST_F(MANAGER_SCREENS, manager_stats_without_careers_says_so_and_opens_on_his_nation)
{
    ASSERT_EQ(open_manager_stats_screen(), 1);
    EXPECT_EQ(screen_manager().get_var(0), 0) << "the nation of his club";
    draw_current();
    EXPECT_GE(shown_at("Manager Stats"), 0);
    EXPECT_GE(shown_at("Reputation in"), 0);
    EXPECT_GE(shown_at("There are no manager stats available."), 0);
    const std::int16_t all = object_with(manager_stats_action::nation, -1);
    ASSERT_GE(all, 0);
    EXPECT_EQ(manager_stats_screen_event(all), event_result::rebuild);
    draw_current();
    EXPECT_GE(shown_at("World Reputation"), 0);
    screen_manager().close_all_screens();
}

}  // namespace
