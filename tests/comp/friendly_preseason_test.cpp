// A pre-season of the default world: the computer's planning on 24 June and the evenings up to the end of
// August, with one club run by a human.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "base/random.h"
#include "code/news/news_store.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "tests/comp/friendly_world.h"
#include "tests/support/friendly_default_world.h"
#include "tests/support/recording_reports.h"

namespace friendly_test {
namespace {

// Drives the friendlies object through evenings in the default world and compares what it leaves
// behind with rules recomputed here. SetUp builds the divisions, the news and a managers' service
// backed by a set of human clubs. One test steps day by day, copying the request list before each
// update so that answered requests can be matched with new fixtures; the other runs a single
// planning evening a year later and inspects the tournament slots. Both set the game dates before
// creating the friendlies, and since the world is global, TearDown resets it.
class FRIENDLY_PRESEASON : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        ASSERT_TRUE(friendly_support::build_friendly_default_world(TACTIVO_DATA_DIR, divisions));
        create_news(nullptr);
        install_service<MANAGER_SERVICES>(&humans);
        seed_random_numbers(5);
    }
    void TearDown() override
    {
        destroy_friendly();
        destroy_news();
        // Released here, while the tables still hold their records; left to the member's
        // destructor, the divisions would die only after database_tables().reset().
        divisions.clear();
        reset_comp_objects();
        reset_fixture_calendar();
        reset_services();
        reset_key_nations();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        reset_random_numbers();
        ::unsetenv("ZEV_TEMP");
    }

    std::vector<std::unique_ptr<COMP>> divisions;
    // The service looks a club up in this set at the moment it is asked, so a club inserted in
    // mid-test counts as human-run from then on.
    HUMAN_CLUBS humans;
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
};

using PAIR = std::pair<std::int32_t, std::int32_t>;


// The club friendlies of the calendar (national sides' friendlies apart), by (home, away).
std::map<PAIR, int> friendly_fixtures(std::int32_t comp_id)
{
    // Counts matches for a pair instead of noting that one exists, so a request turned into two
    // fixtures shows up as 2.
    std::map<PAIR, int> out;
    for (int day = 0; day < 365; ++day)
        for (int part = 0; part < fixture_parts; ++part)
            for (int group = 0; group < 64; ++group) {
                // Slots of the calendar without a list come back null and are passed over.
                const BLOB_LIST* list = fixture_manager->get_day_list(2001, day, part, group);
                if (!list) continue;
                for (BLOB_NODE* node = list->head; node; node = node->next) {
                    const auto* f = static_cast<const FIXTURE*>(node->item());
                    if (f->comp_id == comp_id && f->kind == 1) ++out[PAIR{+f->home_id, +f->away_id}];
                }
            }
    return out;
}

TEST_F(FRIENDLY_PRESEASON, requests_become_fixtures_a_week_ahead_and_none_outlives_its_date)
{
    game_state().game_start_date = DATE::DATE_from_dmy(11, 7, 2001);  // 11 August 2001: the English start
    // Months are counted from 0 in DATE_from_dmy, so 5 is June and 7 is August.
    game_state().today = DATE::DATE_from_dmy(24, 5, 2001);             // 24 June, arrangement day A
    // Days of the year count from 0: January to May make 151 days, and 23 more reach 24 June,
    // giving 174.
    ASSERT_EQ(game_state().today.day, 174);
    auto* f = create_friendly();
    f->register_comp_objects();
    const std::int32_t own = f->id();
    ASSERT_GE(own, 0);

    // A human took over the best English club before the planning.
    std::int32_t human_club = -1;
    // Takes the highest reputation among English clubs, leaving national teams out; on a tie the
    // club met first stays.
    for (const CLUB& club : database_tables().clubs.counted()) {
        const std::int32_t nation = club.nation;
        if (nation == ENGLAND && !is_national_team(&club) &&
            (human_club < 0 || club.reputation > database_tables().clubs.records[static_cast<std::size_t>(human_club)].reputation))
            human_club = club.id;
    }
    ASSERT_GE(human_club, 0);
    humans.clubs.insert(human_club);

    std::map<PAIR, int> accepted;
    std::map<PAIR, int> after_planning;
    std::vector<PLANNED_FRIENDLY> planned;
    // Month 8 is September, so the last evening played is 31 August.
    for (DATE day = game_state().today; day < DATE::DATE_from_dmy(1, 8, 2001); day = day.add_days(1)) {
        game_state().today = day;
        // The planned requests of the evening are made first here, so that they can be seen before their
        // answers (the evening's own call then finds nothing more to request).
        const std::vector<FRIENDLY_REQUEST> earlier(f->requests.begin(), f->requests.end());
        // Nothing is planned yet on day 174, as the planning happens in that evening's own update
        // below.
        if (day.day != 174) f->process_planned_friendlies();
        // A copy by value, because the update removes answered requests from the list and they are
        // examined afterwards.
        std::vector<FRIENDLY_REQUEST> before(f->requests.begin(), f->requests.end());
        for (const FRIENDLY_REQUEST& request : before) {
            const bool new_tonight = std::none_of(earlier.begin(), earlier.end(), [&](const FRIENDLY_REQUEST& r) {
                return r.date == request.date && r.requester == request.requester;
            });
            if (new_tonight) {
                EXPECT_EQ(request.date.days_since(day), 7) << "planned friendlies are asked a week ahead";
            }
        }
        f->daily_update(day, 1);
        fixture_manager->daily_update();
        if (day.day == 174) {
            // The baseline: fixtures made on the planning evening itself come from no request seen
            // here, so they are subtracted at the end.
            after_planning = friendly_fixtures(own);
            planned = f->planned;
            EXPECT_GT(planned.size(), 100u);
            for (const auto& slot : f->slots) EXPECT_FALSE(slot.in_use()) << "no computer tournament in the first year";
            for (const PLANNED_FRIENDLY& entry : planned) {
                EXPECT_NE(entry.requester, human_club);
                EXPECT_TRUE(day < entry.date);
            }
        }
        // Requests answered tonight: an accepted one is a fixture now.
        for (const FRIENDLY_REQUEST& request : before) {
            // A request still on the list has had no answer yet and is looked at again on a later
            // evening; counting it now would count it twice.
            const bool still = std::any_of(f->requests.begin(), f->requests.end(), [&](const FRIENDLY_REQUEST& r) {
                return r.date == request.date && r.requester == request.requester && r.home == request.home && r.away == request.away;
            });
            if (still || request.requester < 0 || request.home < 0 || request.away < 0 || request.date < day) continue;
            const CLUB& home = database_tables().clubs.records[static_cast<std::size_t>(request.home)];
            const CLUB& away = database_tables().clubs.records[static_cast<std::size_t>(request.away)];
            // The requester may be either side. If the away club asked, the home club is the one
            // invited and its reputation decides.
            const bool invited_home = request.requester == request.away;
            const CLUB& invited = invited_home ? home : away;
            const CLUB& asking = invited_home ? away : home;
            // The reputation rule below predicts a computer club's answer, so requests to
            // human-run clubs are left out of the expected fixtures.
            if (humans.clubs.count(+invited.id)) continue;
            // Repeats the decision from the same two functions the rules test checks with worked
            // numbers, so this count needs no table of its own.
            const double factor = FRIENDLY::request_factor(invited, asking, invited_home);
            if (reputation_test_passes(factor, invited.reputation, asking.reputation)) ++accepted[PAIR{+home.id, +away.id}];
        }
        for (const FRIENDLY_REQUEST& request : f->requests) {
            EXPECT_FALSE(request.date < day) << "a request outlived its date";
            EXPECT_NE(request.requester, human_club);
        }
    }
    EXPECT_GT(accepted.size(), 50u);
    std::map<PAIR, int> added = friendly_fixtures(own);
    // Leaves just the difference from the planning evening. A pair with 1 match then and 2 now
    // keeps 1, a pair with equal counts is erased, and a pair whose match has vanished goes to -1,
    // stays in the map and fails the comparison.
    for (const auto& [pair, count] : after_planning)
        if ((added[pair] -= count) == 0) added.erase(pair);
    EXPECT_EQ(added, accepted) << "every request accepted after the planning evening is exactly one fixture";
    EXPECT_FALSE(after_planning.empty()) << "tour matches were arranged on the planning evening";
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
}  // namespace friendly_test

namespace friendly_test {
namespace {

TEST_F(FRIENDLY_PRESEASON, after_the_first_year_each_nation_between_seasons_may_host_one_tournament)
{
    game_state().game_start_date = DATE::DATE_from_dmy(11, 7, 2001);
    game_state().today = DATE::DATE_from_dmy(24, 5, 2002);
    // The key nations' season rules are moved to 2002 and their dates rebuilt before the
    // friendlies are created, so that 24 June 2002 is judged against that year's seasons.
    for (int e = 0; e < key_nation_total; ++e) {
        KEY_NATION& entry = get_key_nation(e);
        entry.start_rule.year = entry.end_rule.year = 2002;
        entry.rebuild_season_dates();
    }
    auto* f = create_friendly();
    f->register_comp_objects();
    f->daily_update(game_state().today, 1);
    std::set<std::int32_t> host_nations;
    int tournaments = 0;
    for (const auto& slot : f->slots) {
        if (!slot.in_use()) continue;
        ++tournaments;
        const CLUB& organiser = database_tables().clubs.records[static_cast<std::size_t>(slot.organiser)];
        // insert reports false in second when the nation is already in the set, which is how a
        // second tournament of one nation is caught.
        EXPECT_TRUE(host_nations.insert(+organiser.nation).second) << "one tournament per nation";
        EXPECT_EQ(slot.team_count, 4);
        EXPECT_TRUE(slot.kind == 1 || slot.kind == 2);
        EXPECT_TRUE(game_state().today < slot.start);
        std::set<std::int32_t> teams;
        // A negative entry is a place not yet filled, so a tournament may hold fewer than four
        // clubs at this point.
        for (int p = 0; p < 4; ++p)
            if (slot.teams[static_cast<std::size_t>(p)] >= 0) teams.insert(slot.teams[static_cast<std::size_t>(p)]);
        EXPECT_EQ(teams.count(slot.organiser), 1u);
        for (std::int32_t team : teams) EXPECT_FALSE(humans.clubs.count(team));
    }
    EXPECT_GT(tournaments, 5);
    EXPECT_EQ(reports.error_count(), 0u);

}

}  // namespace
}  // namespace friendly_test
