// The human turn and the nation ratings over a small database built here.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/input_state.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/services/human_managers.h"
#include "code/services/news_store.h"
#include "code/services/screen_openers.h"
#include "code/services/service_slot.h"
#include "code/shell/game_session.h"
#include "code/shell/human_turn.h"
#include "code/shell/nation_ratings.h"

namespace {

// Ids 0 to 3 are ordinary people and ids 4 to 19 the human slots, counted from the back: slot 0 is
// id 19 and slot 2 is id 17.
constexpr std::int32_t people = 20;  // the last 16 are the human slots

// Every screen opened, as "<kind> <person id>".
struct RECORDING_OPENERS : TURN_SCREEN_OPENERS {
    // Mutable because the overrides that fill it are const. Strings are kept in call order, so a
    // test checks the order of the screens as well as their kind.
    mutable std::vector<std::string> opened;
    void open_news_screen(STAFF& m, int flag) const override { opened.push_back("news" + std::to_string(flag) + " " + std::to_string(m.id)); }
    void open_manager_club_screen(STAFF& m) const override { opened.push_back("club " + std::to_string(m.id)); }
    void open_job_information_screen() const override { opened.push_back("job information"); }
    void create_manager_status_screen() const override { opened.push_back("manager status"); }
};

// The two sets are independent: an id put only in stopping answers true for a nonzero flag and
// false for flag 0, so a case must fill the set for the question it means to test.
struct NEWS_STAND_IN : NEWS_STORE_SERVICES {
    std::set<std::int32_t> any, stopping;
    bool has_news(const STAFF& m, int flag) const override { return (flag ? stopping : any).count(std::int32_t(m.id)) > 0; }
};

struct HOLIDAYS : HUMAN_MANAGER_SERVICES {
    std::set<std::int32_t> away;
    bool is_on_holiday(const STAFF& m) const override { return away.count(std::int32_t(m.id)) > 0; }
};

// The probes capture nothing, so the values they read and count live at namespace scope and must
// be put back before each test and each case.
std::int32_t disk_mb = 1000;
int turns = 0;

// Builds twenty person records with the human slots free, then replaces the probes and services
// the turn code calls, so that a test decides the disk space, news and holidays and reads back
// which screens opened. Database, game state, session, probes and input are shared by the whole
// program, which is why both ends of a test reset them.
class HUMAN_TURN : public ::testing::Test {
public:
    HUMAN_TURN()
    {
        DATABASE_TABLES& t = database_tables();
        t.reset();
        t.staff.allocate(people, people);
        for (std::int32_t i = 0; i < people; ++i) {
            STAFF& s = t.staff.records[static_cast<std::size_t>(i)];
            s.id = i;
            s.club = s.national_side = no_link;
            // Ordinary people get kind 2 and human slots 0, which is free; human() later turns a
            // slot active with 1.
            s.kind = i < people - 16 ? 2 : 0;
        }
        reset_game_state();
        reset_game_session();
        // Months count from zero, so this is 1 July 2001.
        game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
        disk_mb = 1000;
        turns = 0;
        TURN_PROBES probes;
        probes.free_disk_mb = [] { return disk_mb; };
        probes.free_memory_mb = [] { return std::int32_t{1000}; };
        probes.run_screens = [] { return ++turns; };
        set_turn_probes(probes);
        input_state.left_button_clicked = 0;
    }
    ~HUMAN_TURN() override
    {
        // Without this the lambdas above would stay installed for whichever test runs next.
        set_turn_probes(TURN_PROBES{});
        database_tables().reset();
        reset_game_state();
        reset_game_session();
        input_state.left_button_clicked = 0;
    }
    // Human slot i (0 the last person record) made active, with a club or not.
    STAFF& human(int i, bool with_club)
    {
        STAFF& s = database_tables().staff.records[static_cast<std::size_t>(people - 1 - i)];
        s.kind = 1;
        // Club 3 is just a link other than no_link; this fixture allocates no club records, so it
        // leads nowhere.
        s.club = with_club ? 3 : no_link;
        return s;
    }

    RECORDING_OPENERS openers;
    NEWS_STAND_IN news;
    HOLIDAYS holidays;
    SCOPED_SERVICE<TURN_SCREEN_OPENERS> install_openers{&openers};
    SCOPED_SERVICE<NEWS_STORE_SERVICES> install_news{&news};
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> install_holidays{&holidays};
};

TEST_F(HUMAN_TURN, without_news_the_game_stops_every_seven_days_at_the_same_part_of_day)
{
    human(0, true);
    // Starting at today makes the very first pass stop; stop_for_news takes the date by reference
    // and moves it on.
    DATE next = game_state().today;
    std::vector<int> stop_days;
    const DATE first = game_state().today;
    // A pass is numbered day * 3 + part, and the date moves only after the third part, so a stop
    // at 21 is day 7, part 0.
    for (int day = 0; day < 30; ++day)
        for (int part = 0; part < 3; ++part) {
            while (stop_for_news(next)) stop_days.push_back(day * 3 + part);
            if (part == 2) game_state().today = game_state().today.add_days(1);
        }
    EXPECT_EQ(stop_days, (std::vector<int>{0, 21, 42, 63, 84}));
    EXPECT_EQ(openers.opened.front(), "club 19");
    // Five stops, each moving the date seven days, give 35.
    EXPECT_EQ(next, first.add_days(35));
}

TEST_F(HUMAN_TURN, each_stop_gives_each_manager_the_screen_his_case_asks_for)
{
    struct CASE {
        const char* name;
        std::function<void(HUMAN_TURN&)> arrange;
        bool stops;
        std::vector<std::string> opened;
    };
    const std::vector<CASE> cases = {
        {"stopping news for a manager on holiday does not stop the game",
         [](HUMAN_TURN& f) { f.news.stopping = {19}; f.holidays.away = {19}; f.human(0, true); }, false, {}},
        {"another manager's stopping news stops it, and the holiday-maker gets his club",
         [](HUMAN_TURN& f) {
             f.human(0, true);
             f.human(1, true);
             f.news.stopping = {19, 18};
             f.holidays.away = {19};
         },
         true, {"news1 18", "club 19"}},
        {"a manager without club or national side gets his news",
         [](HUMAN_TURN& f) { f.human(0, true); f.human(1, false); f.news.stopping = {19}; }, true, {"news1 19", "news0 18"}},
        {"with 24 MB of disk every pass stops for every manager",
         [](HUMAN_TURN& f) { f.human(0, true); f.human(2, false); f.news.any = {19}; disk_mb = 24; }, true,
         {"news0 19", "news0 17"}},
        {"a window closed with unsaved changes stops the next pass",
         [](HUMAN_TURN& f) { f.human(0, true); game_session().leave_stop_pending = 1; }, true, {"club 19"}},
        {"with no manager left a click opens the job information",
         [](HUMAN_TURN&) { input_state.left_button_clicked = 1; }, true, {"job information"}},
    };
    // The cases share one fixture, so whatever an earlier one arranged is cleared by hand first.
    // Freeing the slots is enough for the staff, since human() sets the club again each time.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HUMAN_TURN* fresh = this;
        for (std::int32_t i = people - 16; i < people; ++i) database_tables().staff.records[std::size_t(i)].kind = 0;
        news.any.clear();
        news.stopping.clear();
        holidays.away.clear();
        openers.opened.clear();
        disk_mb = 1000;
        turns = 0;
        input_state.left_button_clicked = 0;
        c.arrange(*fresh);
        // The regular stop is put three days ahead, so a stop now can come only from what the case
        // arranged.
        DATE next = game_state().today.add_days(3);
        EXPECT_EQ(stop_for_news(next), c.stops);
        EXPECT_EQ(openers.opened, c.opened);
        EXPECT_EQ(turns, c.stops ? 1 : 0);
        if (disk_mb == 24) {
            EXPECT_TRUE(stop_for_news(next));  // and again at the next pass
        }
    }
}

TEST_F(HUMAN_TURN, the_first_close_with_unsaved_changes_asks_to_leave_and_the_second_ends)
{
    GAME_SESSION& session = game_session();
    EXPECT_TRUE(window_close_ends_game());  // no game
    session.game_in_progress = 1;
    EXPECT_TRUE(window_close_ends_game());  // nothing unsaved
    session.changed_since_save = 1;
    EXPECT_FALSE(window_close_ends_game());
    EXPECT_EQ(session.leave_stop_pending, 1);
    // The changes are still unsaved; what differs from the refused close is that
    // leave_stop_pending is already set.
    EXPECT_TRUE(window_close_ends_game());
}

class NATION_RATINGS_TEST : public ::testing::Test {
protected:
    NATION_RATINGS_TEST() { make_world(); }
    static void make_world()
    {
        DATABASE_TABLES& t = database_tables();
        t.reset();
        t.nations.allocate(3, 3);
        // Nations 0, 1 and 2 get bases 10, 20 and 30, points 7, 8 and 9, and 12, 0 and 11 matches.
        // Their histories are equal, so differences in the results come from points and matches.
        for (std::int32_t i = 0; i < 3; ++i) {
            NATION& n = t.nations.records[std::size_t(i)];
            n.id = i;
            NATION_RATING_FIELDS f;
            f.base = 10.0 * (i + 1);
            f.history = {1, 2, 3, 4, 5};
            f.points = 7 + i;
            f.top_up = 100;
            f.matches = static_cast<std::uint8_t>(i == 0 ? 12 : i == 1 ? 0 : 11);
            write_nation_rating_fields(n, f);
        }
        reset_game_state();
        // Empties the order too, so a size of 0 after an update shows that no rating was made.
        reset_nation_ratings();
    }
    ~NATION_RATINGS_TEST() override
    {
        database_tables().reset();
        reset_game_state();
        reset_nation_ratings();
    }
    static NATION_RATING_FIELDS fields(int i) { return read_nation_rating_fields(database_tables().nations.records[std::size_t(i)]); }
};

TEST_F(NATION_RATINGS_TEST, the_year_closes_on_day_353_with_the_top_up_for_missing_matches)
{
    struct CASE {
        int day_of_month, month, year;
        bool closes, rates;
    };
    // The day of the year counts from zero: 19 December 2004 is the 354th day, hence 353, and
    // without a leap day that falls on the 20th.
    const CASE cases[] = {
        {19, 11, 2004, true, true},    // day 353 of a leap year
        {20, 11, 2003, true, true},    // day 353 of another year
        {19, 11, 2003, false, false},  // day 352
        {20, 0, 2003, false, true},    // January's rating day: rated, not closed
        {21, 0, 2003, false, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.day_of_month) + "/" + std::to_string(c.month + 1) + "/" + std::to_string(c.year));
        make_world();
        game_state().today = DATE::DATE_from_dmy(std::int16_t(c.day_of_month), std::int8_t(c.month), std::uint16_t(c.year));
        update_nation_ratings();
        EXPECT_EQ(nation_ratings().order.size(), c.rates ? 3u : 0u);
        if (c.closes) {
            // Closing drops the oldest year, moves the others down and puts the year's points
            // last, so the 1 goes and the 7 comes in.
            EXPECT_EQ(fields(0).history, (std::array<double, 5>{2, 3, 4, 5, 7}));    // 12 matches: no top-up
            EXPECT_EQ(fields(1).history[4], 8 + 1.8 * 100);                          // none: 1.8 times the top-up
            // Each match short of twelve adds 0.15 of the top-up: one gives 9 + 15 = 24, and
            // twelve give the 1.8 of the line above.
            EXPECT_DOUBLE_EQ(fields(2).history[4], 9 + 0.15 * 100);                  // one missing
            EXPECT_EQ(fields(1).points, 0);
            EXPECT_EQ(fields(1).matches, 0);
            // Highest rating first, taken after the close: on the old, equal histories the points
            // 7, 8 and 9 would have put nation 2 in front.
            EXPECT_EQ(nation_ratings().order, (std::vector<std::int32_t>{1, 2, 0}));
        } else {
            EXPECT_EQ(fields(0).history, (std::array<double, 5>{1, 2, 3, 4, 5}));
        }
        if (c.rates && !c.closes) {
            // The five years weigh 0.2, 0.4, 0.6, 0.8 and 1 from oldest to newest, and the current
            // 9 points count in full, 20 in all.
            EXPECT_DOUBLE_EQ(nation_ratings().rating[2], 0.2 + 0.8 + 1.8 + 3.2 + 5 + 9);
        }
    }
}

TEST_F(NATION_RATINGS_TEST, a_new_game_seeds_the_history_from_the_base_value)
{
    seed_nation_ratings();
    // Nation 2 has base 30, which replaces all five years written by make_world, while its current
    // points stay untouched.
    EXPECT_EQ(fields(2).history, (std::array<double, 5>{30, 30, 30, 30, 30}));
    EXPECT_EQ(fields(2).points, 9);
}

}  // namespace
