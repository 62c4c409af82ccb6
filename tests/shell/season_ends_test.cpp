// Season ends and the clubs' attendance figures over a small world of leagues built here.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "base/random.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/season_ends.h"
#include "code/services/service_slot.h"
#include "code/shell/game_objects.h"
#include "code/shell/season_ends.h"

namespace {

// A competition whose answers the test sets and whose calls it records. It plays no matches and
// holds no teams; completed decides what is_completed answers, new_seasons counts the restarts,
// and evenings keeps the flag of each daily update, so a single {1} proves exactly one call, made
// with 1.
class TEST_LEAGUE : public COMP {
public:
    TEST_LEAGUE() { kind = 2; }
    bool is_completed(int, int) override { return completed; }
    void start_new_season() override { ++new_seasons; }
    bool daily_update(const DATE&, int evening) override
    {
        evenings.push_back(evening);
        return true;
    }
    int has_team(const CLUB*) override { return 0; }
    int predict_team_outcome(const CLUB*) override { return 0; }

    bool completed = true;
    int new_seasons = 0;
    std::vector<int> evenings;
};

// League places and final tables keyed by competition id, filled by hand in each test. A
// competition without an entry is a valid case: its places are refused and its list of finishes
// comes back empty.
struct TABLES : LEAGUE_TABLE_SERVICES {
    std::map<std::int32_t, LEAGUE_PLACES> places;
    std::map<std::int32_t, std::vector<LEAGUE_FINISH>> finishes;
    bool get_league_places(std::int32_t comp, LEAGUE_PLACES& out) const override
    {
        const auto it = places.find(comp);
        // A refusal leaves out as the caller had it, so the caller has to look at the result
        // before reading the places.
        if (it == places.end()) return false;
        out = it->second;
        return true;
    }
    void get_top_teams(std::int32_t comp, int, std::vector<LEAGUE_FINISH>& out) const override
    {
        const auto it = finishes.find(comp);
        // Assigning replaces whatever the caller's vector held, also when the competition is
        // unknown. The number of teams asked for is ignored: the whole prepared list is handed
        // over.
        out = it == finishes.end() ? std::vector<LEAGUE_FINISH>{} : it->second;
    }
};

struct PLACES : LEAGUE_SERVICES {
    std::map<std::int32_t, bool> promotes, relegates;
    // The count comes first because at() throws for a missing key; a competition never mentioned
    // therefore answers false.
    bool has_promotion_places(std::int32_t comp) const override { return promotes.count(comp) && promotes.at(comp); }
    bool has_relegation_places(std::int32_t comp) const override { return relegates.count(comp) && relegates.at(comp); }
};

// Counts the closing work instead of doing it. The interface's calls are const, so the counters
// are mutable; discipline keeps the competition ids in the order they arrive.
struct CLOSES : SEASON_CLOSE_SERVICES {
    mutable int simulated = 0, club_records = 0, player_stats = 0, staff_records = 0;
    mutable std::vector<std::int32_t> discipline;
    void close_club_records(const KEY_NATION&) const override { ++club_records; }
    void roll_over_player_stats(int) const override { ++player_stats; }
    void close_staff_records(const KEY_NATION&) const override { ++staff_records; }
    void reset_discipline_season(std::int32_t comp) const override { discipline.push_back(comp); }
    void rebuild_simulated_stats() const override { ++simulated; }
};

// Ids run from 0 to 5 for competitions and from 0 to 3 for clubs, and each id is also the index of
// its record, which league() and club() rely on.
constexpr std::int32_t comp_total = 6;
constexpr std::int32_t club_total = 4;

class SEASON_ENDS : public ::testing::Test {
protected:
    SEASON_ENDS()
    {
        DATABASE_TABLES& t = database_tables();
        t.reset();
        t.clubs.allocate(club_total, club_total);
        for (std::int32_t i = 0; i < club_total; ++i) t.clubs.records[std::size_t(i)].id = i;
        t.comps.allocate(comp_total, comp_total);
        reset_index_globals();
        // Both differ from nation 0, which all the competition records get below, so a league
        // counts as Scottish only when a test sets its record's nation to 1.
        SCOTLAND = 1;
        WALES = 2;
        reset_key_nations();
        reset_season_ends();
        reset_game_state();
        game_state().today = DATE::DATE_from_dmy(10, 5, 2002);
        comp_objects().assign(comp_total, nullptr);
        reset_comp_objects(comp_total);
        for (std::int32_t id = 0; id < comp_total; ++id) {
            CLUB_COMP& record = t.comps.records[std::size_t(id)];
            record.id = id;
            record.nation = 0;
            leagues[std::size_t(id)] = std::make_unique<TEST_LEAGUE>();
            // The record ties the object to its table row, and the row's id is the key under which
            // the tests enter places, finishes and expected calls.
            leagues[std::size_t(id)]->record = &record;
            // The registries get plain pointers; ownership stays with leagues until give_calendar
            // hands it to a calendar. A league must leave the registries before it is destroyed.
            comp_objects()[std::size_t(id)] = leagues[std::size_t(id)].get();
            set_comp_object(id, leagues[std::size_t(id)].get());
        }
    }
    ~SEASON_ENDS() override
    {
        // The registries are emptied before the calendars are reset, since a calendar may own
        // leagues they point to. The leagues still held by the fixture go later, with the members.
        comp_objects().clear();
        reset_comp_objects(0);
        reset_key_nations();
        reset_index_globals();
        reset_season_ends();
        database_tables().reset();
        reset_game_state();
    }

    TEST_LEAGUE& league(std::int32_t id) { return *leagues[std::size_t(id)]; }
    CLUB& club(std::int32_t id) { return database_tables().clubs.records[std::size_t(id)]; }
    // Sets the attendance inputs of one club: figure is the average, floor and ceiling its lowest
    // and highest, and flag whether it owns its stadium. An update overwrites the average, so each
    // case has to call this again.
    void set_club(std::int32_t id, std::int32_t figure, std::int32_t floor, std::int32_t ceiling, int reputation, bool flag)
    {
        CLUB& c = club(id);
        c.average_attendance = figure;
        c.lowest_attendance = floor;
        c.highest_attendance = ceiling;
        c.reputation = static_cast<std::int16_t>(reputation);
        c.owns_stadium = flag ? 1 : 0;
    }
    // The calendar's competitions are the given leagues (moved into it).
    void give_calendar(int entry, std::initializer_list<std::int32_t> ids)
    {
        // The object stays at its address, so registry pointers remain good, but the fixture's own
        // pointer is now null. After this league(id) must not be used for these ids: set the
        // league up first and read it back through the calendar's comps.
        for (std::int32_t id : ids) get_key_nation(entry).comps.push_back(std::move(leagues[std::size_t(id)]));
    }

    std::unique_ptr<TEST_LEAGUE> leagues[comp_total];
    TABLES tables;
    PLACES places;
    CLOSES closes;
    // Declared after the three objects they install, so they are destroyed before them and no
    // service slot outlasts the object it points to.
    SCOPED_SERVICE<LEAGUE_TABLE_SERVICES> install_tables{&tables};
    SCOPED_SERVICE<LEAGUE_SERVICES> install_places{&places};
    SCOPED_SERVICE<SEASON_CLOSE_SERVICES> install_closes{&closes};
};

TEST_F(SEASON_ENDS, the_work_count_weighs_todays_calendars_two_and_tomorrows_four)
{
    struct CASE {
        int today, tomorrow, expected;
    } cases[] = {{0, 0, 0}, {2, 0, 4}, {5, 0, 10}, {0, 3, 12}, {1, 1, 6}};
    const DATE today = game_state().today;
    for (const CASE& c : cases) {
        reset_key_nations();
        int entry = 0;
        for (int i = 0; i < c.today; ++i) get_key_nation(entry++).season_change_day = today.day;
        for (int i = 0; i < c.tomorrow; ++i) get_key_nation(entry++).season_change_day = today.add_days(1).day;
        // The calendars left over are put on a day that is neither today nor tomorrow, so they add
        // nothing. With one today and one tomorrow the count is 1 x 2 + 1 x 4 = 6.
        for (; entry < key_nation_total; ++entry) get_key_nation(entry).season_change_day = static_cast<std::int16_t>(today.day + 30);
        EXPECT_EQ(season_end_work_count(today), +c.expected) << c.today << " today, " << c.tomorrow << " tomorrow";
    }
    // Two calendars ending today (w = 4) show no progress bar; five (w = 10) show one, once it is enabled.
    set_season_progress_enabled(true);
    EXPECT_FALSE(shows_season_progress(4));
    EXPECT_TRUE(shows_season_progress(10));
    set_season_progress_enabled(false);
    EXPECT_FALSE(shows_season_progress(10));
}

TEST_F(SEASON_ENDS, calendars_move_their_seasons_on_by_their_year_step_and_simulated_stats_are_rebuilt_once_a_day)
{
    const DATE today = game_state().today;
    for (int i = 0; i < key_nation_total; ++i) get_key_nation(i).season_change_day = static_cast<std::int16_t>(today.day + 40);
    // Entry 9 is a year-step-0 calendar (as Finland's), entry 10 a normal one; both end today.
    for (int entry : {9, 10}) {
        KEY_NATION& k = get_key_nation(entry);
        k.season_change_day = today.day;
        k.start_rule = {1, 6, 2001, -1};
        k.end_rule = {31, 4, 2002, -1};
    }
    // With a step of 0 the rule's year stays at 2001 although the season changes; entry 10 keeps
    // the step it has after the reset and goes from 2001 to 2002.
    get_key_nation(9).year_step = 0;
    // Set before the leagues are handed over. An unfinished league neither starts a new season nor
    // has its discipline reset, which is why id 2 is missing from the expected {0, 1}.
    league(2).completed = false;
    give_calendar(9, {0});
    give_calendar(10, {1, 2});

    process_season_ends();
    EXPECT_EQ(+get_key_nation(9).start_rule.year, 2001);
    EXPECT_EQ(+get_key_nation(10).start_rule.year, 2002);
    EXPECT_EQ(+get_key_nation(10).end_rule.year, 2003);
    EXPECT_EQ(DATE(get_key_nation(10).season_start), DATE::DATE_from_dmy(1, 6, 2002));
    // Read through the calendars, because give_calendar has emptied the fixture's pointers.
    auto* first = static_cast<TEST_LEAGUE*>(get_key_nation(9).comps[0].get());
    auto* second = static_cast<TEST_LEAGUE*>(get_key_nation(10).comps[0].get());
    auto* unfinished = static_cast<TEST_LEAGUE*>(get_key_nation(10).comps[1].get());
    EXPECT_EQ(+first->new_seasons, 1);
    EXPECT_EQ(+second->new_seasons, 1);
    EXPECT_EQ(+unfinished->new_seasons, 0);
    EXPECT_EQ(closes.discipline, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(+closes.simulated, 1) << "two calendars on one day rebuild the simulated statistics once";

    // A second pass on the same day does not rebuild them again; the next day's season end does.
    process_season_ends();
    EXPECT_EQ(+closes.simulated, 1);
    EXPECT_EQ(+get_key_nation(10).start_rule.year, 2002) << "the rule has reached this year";
    game_state().today = today.add_days(1);
    // Only entry 9 ends on the new day. The count going from 1 to 2 shows that the once-a-day
    // limit is tied to the date and not to the first season end ever processed.
    get_key_nation(9).season_change_day = game_state().today.day;
    process_season_ends();
    EXPECT_EQ(+closes.simulated, 2);
}

TEST_F(SEASON_ENDS, the_day_before_a_season_change_closes_records_statistics_and_finances)
{
    const DATE today = game_state().today;
    for (int i = 0; i < key_nation_total; ++i) get_key_nation(i).season_change_day = static_cast<std::int16_t>(today.day + 40);
    // Two calendars change tomorrow and each closes its own records, so the counts are 2; unlike
    // the rebuild of simulated statistics, this work is not limited to once a day. No calendar
    // ends today, so that rebuild stays at 0.
    get_key_nation(12).season_change_day = today.add_days(1).day;
    get_key_nation(13).season_change_day = today.add_days(1).day;
    process_season_ends();
    EXPECT_EQ(+closes.club_records, 2);
    EXPECT_EQ(+closes.player_stats, 2);
    EXPECT_EQ(+closes.staff_records, 2);
    EXPECT_EQ(+closes.simulated, 0);
}

TEST_F(SEASON_ENDS, the_evening_calls_every_competition_in_id_order_with_the_flag)
{
    // An empty slot in the middle has to be passed over without stopping the round: 4 and 5 are
    // still reached.
    comp_objects()[3] = nullptr;
    process_comps_daily(1);
    for (std::int32_t id : {0, 1, 2, 4, 5}) EXPECT_EQ(league(id).evenings, std::vector<int>{1}) << id;
    EXPECT_TRUE(league(3).evenings.empty());
}

TEST_F(SEASON_ENDS, the_evening_reaches_the_competitions_the_registry_holds_when_tournaments_end_and_begin)
{
    // A tournament that ends takes itself out of the registry before its object goes, and one that begins
    // enters itself: the evening's call reaches what the registry holds then, and nothing freed.
    set_comp_object(3, nullptr);
    // Freed only after its slot is empty; the other way round the registry would hold a dangling
    // pointer. From here league(3) would dereference null, so the last loop leaves 3 out.
    leagues[3].reset();
    TEST_LEAGUE begun;
    begun.record = &database_tables().comps.records[2];
    // Takes over slot 2 while the fixture's league 2 is still alive. That league's empty list then
    // shows that the call goes by the registry and not by which objects exist.
    set_comp_object(2, &begun);
    process_comps_daily(1);
    EXPECT_EQ(begun.evenings, std::vector<int>{1});
    EXPECT_TRUE(league(2).evenings.empty());
    for (std::int32_t id : {0, 1, 4, 5}) EXPECT_EQ(league(id).evenings, std::vector<int>{1}) << id;
}

// The attendance cases, each computed by hand from the rules.
TEST_F(SEASON_ENDS, attendance_figures_follow_each_kind_of_finish)
{
    // League 0: level 10, top flight without promotion; Scotland's league 1 the same.
    tables.places[0] = {10, 0, 0, 0};
    tables.places[1] = {10, 0, 0, 0};
    database_tables().comps.records[1].nation = SCOTLAND;
    struct CASE {
        const char* what;
        std::int32_t comp;
        LEAGUE_FINISH finish;
        std::int32_t figure, floor, ceiling;
        int reputation;
        bool flag;
        std::int32_t expected;
    } cases[] = {
        // Champions: (L + x) x 200 x h with x = p - o + 1 = 1.
        {"Italian champions", 0, {0, 1, 1, 0, 0}, 10000, 0, 60000, 5000, true, 10000 + 11 * 200},
        {"Scottish champions gain half", 1, {0, 1, 1, 0, 0}, 10000, 0, 60000, 5000, true, 10000 + 11 * 100},
        // Runners-up without the flag: (L + x) x 65.
        {"runners-up", 0, {0, 2, 2, 0, 0}, 10000, 0, 60000, 5000, false, 10000 + 11 * 65},
        // A figure below the ceiling's 400: the ceiling decides.
        {"ceiling below 500", 0, {0, 1, 1, 0, 0}, 300, 0, 400, 5000, true, 400},
        // Every other finish with x = 0: no random part; no home matches, so no blend; level 10 minimum
        // 750 x 6 + 1,000 = 5,500.
        {"no home matches", 0, {0, 4, 5, 0, 0}, 8000, 0, 60000, 9000, true, 8000},
        {"with home matches", 0, {0, 4, 5, 10, 200000}, 8000, 0, 60000, 9000, true, (20000 + 32000) / 5},
        {"raised to the level's minimum", 0, {0, 4, 5, 0, 0}, 3000, 0, 4000, 9000, true, 5500},
    };
    // All cases reuse club 0, so its inputs and the league's single finish are replaced each time.
    // In the blend, 200,000 over 10 home matches averages 20,000, and (20,000 + 4 x 8,000) / 5 =
    // 10,400. In the last case the level's minimum of 5,500 wins over the ceiling of 4,000 that
    // was passed in.
    for (const CASE& c : cases) {
        set_club(0, c.figure, c.floor, c.ceiling, c.reputation, c.flag);
        LEAGUE_FINISH finish = c.finish;
        finish.club = 0;
        tables.finishes[c.comp] = {finish};
        update_club_season_figures(league(c.comp));
        EXPECT_EQ(+club(0).average_attendance, +c.expected) << c.what;
        // The lower bound is 500, or the club's ceiling where that is smaller: with a ceiling of
        // 400 the bound is 400, and the figure meets it exactly.
        EXPECT_GE(+club(0).average_attendance, std::min(500, +club(0).highest_attendance)) << c.what;
    }
}

TEST_F(SEASON_ENDS, promoted_clubs_without_a_league_above_keep_their_figure_but_the_clamp_applies)
{
    // No league names league 0 as its next_id, so there is nothing above to be promoted into. Club
    // 0 rises from 400 to 500 by the clamp alone; club 1 at 7,000 is inside the limits and stays
    // put.
    tables.places[0] = {5, 3, 0, 3};
    places.promotes[0] = true;
    set_club(0, 400, 0, 60000, 3000, true);
    set_club(1, 7000, 0, 60000, 3000, true);
    tables.finishes[0] = {{0, 1, 1, 0, 0}, {1, 2, 2, 0, 0}};
    update_club_season_figures(league(0));
    EXPECT_EQ(+club(0).average_attendance, 500);
    EXPECT_EQ(+club(1).average_attendance, 7000);
}

TEST_F(SEASON_ENDS, relegation_into_the_bottom_division_costs_at_least_250_more)
{
    // League 0 (level 5) relegates into league 1 (level 4, with league 2 below); league 3 (level 5)
    // into league 4 (level 4, the bottom).
    for (std::int32_t top : {0, 3}) {
        tables.places[top] = {5, 0, 0, 3};
        places.relegates[top] = true;
        league(top).team_count = 20;
        // next_id leads to the league below, so 0 relegates into 1 and 3 into 4. The finish of 20
        // out of a team_count of 20 puts the club in the last of the three relegation places.
        league(top).next_id = top + 1;
        tables.places[top + 1] = {4, 0, 0, 3};
    }
    // This link is the only difference between the two pairs: league 1 has a division below it,
    // league 4 has none and counts as the bottom.
    league(1).next_id = 2;
    for (int seed = 1; seed <= 20; ++seed) {
        std::int32_t loss[2];
        for (int i = 0; i < 2; ++i) {
            set_club(0, 7000, 0, 60000, 2000, false);
            tables.finishes[i ? 3 : 0] = {{0, 20, 20, 0, 0}};
            // Both runs start from the same seed and the same 7,000, so the gap between the two
            // losses comes from the division entered and not from luck or from the run before.
            seed_random_numbers(seed);
            update_club_season_figures(league(i ? 3 : 0));
            loss[i] = 7000 - club(0).average_attendance;
        }
        // w = max(trunc(2,000 x -1 x 0.2), ...) = -400 at most -100; the bottom's w is 2w - 250 - draw(750).
        EXPECT_GE(loss[0], 400) << seed;
        EXPECT_LE(loss[0], 799) << seed;
        // The smallest loss is 2 x 400 + 250 = 1,050, reached when the draw gives 0. Twenty seeds
        // check the bounds over different draws.
        EXPECT_GE(loss[1], 1050) << seed;
        EXPECT_GE(+club(0).average_attendance, 500);
    }
}

}  // namespace
