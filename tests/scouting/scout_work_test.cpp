// Scouts at work: grades, the candidate pool of an assignment, and its evening steps with their news.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "base/langlib.h"
#include "base/random.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "base/comp_text.h"
#include "code/scouting/scout_characteristics.h"
#include "code/scouting/scout_watch.h"
#include "code/scouting/scout_work.h"
#include "code/database/game_state.h"
#include "code/database/attributes.h"
#include "code/services/managers.h"
#include "code/comp/fix_man.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/press_rumours.h"
#include "code/services/match_stats_block.h"
#include "code/services/fixtures.h"
#include "code/services/matches.h"
#include "code/services/transfers.h"
#include "tests/scouting/scouting_fixture.h"
#include "tools/langtool/ldb_writer.h"

namespace scouting_test {
namespace {

// Every player scores the same, his worth to come a little more; the players of club 9 score far more.
struct FLAT_SCORES : MATCH_SERVICES {
    std::int32_t get_selection_score(const STAFF& person, int options, const STAFF*) const override
    {
        // Club 9's players reach 34000 now and 36000 to come against 14000 and 16000 for the rest,
        // far enough apart that the random part of an estimate cannot mix the two groups.
        const std::int32_t lift = person.club == 9 ? 20000 : 0;
        return (options == estimate_option_future ? 16000 : 14000) + lift;
    }
};

struct EVERYONE_WANTS_TO_COME : SHORTLIST_RATING_CALLS {
    double rate_player_for_club(const STAFF&, const CLUB&, int, int, int, std::int32_t* reasons) const override
    {
        // The reasons are optional, so null is accepted. A rating of 3.5 counts as willing to
        // come; the youth test lowers it to 3.0 to make players lose interest.
        if (reasons) *reasons = 0;
        return 3.5;
    }
};

// Each player's contract is with the club he plays for.
struct CLUB_CONTRACTS : CONTRACT_MANAGER_SERVICES {
    // Filled on demand from a const call, hence mutable. A map keeps its entries in place when
    // others are added, so the pointers handed out stay valid.
    mutable std::map<std::int32_t, STAFF_CONTRACT> contracts;
    const STAFF_CONTRACT* get_contract(const STAFF& person) const override
    {
        if (person.club < 0) return nullptr;
        // Creates the entry on the first call. Later calls rewrite only person and club, so a
        // status or satisfaction that a test has set beforehand survives.
        STAFF_CONTRACT& contract = contracts[+person.id];
        contract.person = person.id;
        contract.club = person.club;
        return &contract;
    }
};

struct NEXT_MATCH : FIXTURE_LIST_SERVICES {
    MATCH_FIXTURE fixture;
    bool playing = true;  // whether the clubs have a fixture coming
    // Answers with the same fixture for all clubs and dates; the tests steer it through the teams
    // and play_state of that one record.
    const MATCH_FIXTURE* get_next_fixture(const CLUB&, const DATE&, const DATE&) const override
    {
        return playing ? &fixture : nullptr;
    }
};

struct HUMAN_CLUB_ZERO : MANAGER_SERVICES {
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 0; }
};

// A copy of one news item with the day it appeared, which the item list as read here does not need
// to be kept for.
struct NEWS_SEEN {
    std::int32_t type;
    DATE date;
    std::vector<std::int32_t> fields;
};

class ScoutWork : public SCOUTING_GAME_TEST {
protected:
    void SetUp() override
    {
        SCOUTING_GAME_TEST::SetUp();
        // A fixed seed makes the random gaps between steps and the spread of the estimates the
        // same on every run.
        seed_random_numbers(94);
        game_state().today = DATE::DATE_from_dmy(1, 7, 2001);
        game_state().time_of_day = 2;
        DATABASE_TABLES& tables = database_tables();
        // With all nations in one region, a target of region 3 covers the whole world of the test.
        for (NATION& nation : tables.nations) nation.region = 3;
        tables.clubs[0].reputation = 5000;
        for (std::int32_t p = first_player; p < first_scout; ++p) {
            PLAYER& player = tables.players[staff(p).player];
            player.jumping = player.stamina = player.strength = player.teamwork = player.work_rate = 12;
            player.pace = player.acceleration = 15;
        }
        // The services are members of this fixture object and are installed by address, so
        // TearDown has to take them out again before the object is gone.
        install_service<MATCH_SERVICES>(&scores);
        install_service<SHORTLIST_RATING_CALLS>(&ratings);
        install_service<CONTRACT_MANAGER_SERVICES>(&contracts);
        install_service<FIXTURE_LIST_SERVICES>(&next_match);
        store = create_news(nullptr);
        // This is what gives slot 3 its scout; without it the search would have nobody to send and
        // the assertion below would stop the test.
        manager->update_opposition_searches(nullptr);
        search = manager->get_search(3, nullptr);
        ASSERT_NE(search->get_scout(), nullptr);
    }
    void TearDown() override
    {
        // The news store goes first, while the services and the base fixture's database are still
        // in place.
        destroy_news();
        install_service<MATCH_SERVICES>(nullptr);
        install_service<SHORTLIST_RATING_CALLS>(nullptr);
        install_service<CONTRACT_MANAGER_SERVICES>(nullptr);
        install_service<FIXTURE_LIST_SERVICES>(nullptr);
        SCOUTING_GAME_TEST::TearDown();
    }

    // Evenings until the assignment has no target left or the days run out; every news item on the way.
    std::vector<NEWS_SEEN> run_evenings(int days)
    {
        std::vector<NEWS_SEEN> seen;
        for (int d = 0; d < days; ++d) {
            // The day moves on before it is processed, so the evening on which an assignment was
            // made is not played itself. All the days asked for are played, also after the
            // assignment has ended.
            game_state().today = game_state().today.add_days(1);
            const std::size_t before = store->get_items(&human(), 0).size();
            manager->process_day();
            const std::vector<NEWS_ITEM> items = store->get_items(&human(), 0);
            // The store lists the newest item first, so the new ones stand at the front and are
            // walked backwards to keep seen in order of time. With 3 items before and 5 now, index
            // 1 is taken, then 0. This relies on an evening not shrinking the list.
            for (std::size_t i = items.size() - before; i-- > 0;) {
                NEWS_SEEN one{items[i].type_id, game_state().today, {}};
                for (int f = 0; f < 50; ++f) one.fields.push_back(items[i].get_field(f));
                seen.push_back(one);
            }
        }
        return seen;
    }
    std::int32_t pending() const
    {
        std::int32_t n = 0;
        // Adds up the flag itself, which equals a count because the bit has the value 1: sixteen
        // pending entries give 16.
        for (const SEARCH_RESULT& entry : search->results) n += entry.flags & result_pending;
        return n;
    }

    FLAT_SCORES scores;
    EVERYONE_WANTS_TO_COME ratings;
    CLUB_CONTRACTS contracts;
    NEXT_MATCH next_match;
    NEWS* store = nullptr;
    // Points into the manager's own slot 3, so a change made through it is a change to the stored
    // search.
    PLAYER_SEARCH* search = nullptr;
};

TEST(ScoutGrades, EstimatesAgainstTheStandardAndTheClubsReputation)
{
    struct CASE {
        std::int32_t current, future, standard, reputation;
        int current_grade, future_grade;
    };
    // A grade has to be passed, not just reached: 6001 gets 1 where 0.6 of the standard is 6000,
    // and 6000 gets 0. Reputation raises the fixed bound for a 5 by two points each, from 12750 to
    // 14750 at 1000, so 14000 is left with a 4.
    const CASE cases[] = {
        {13000, 0, 10000, 0, 5, 0},       // above 1.2 S and 12,750
        {12500, 10600, 10000, 0, 4, 4},   // above S, not 12,750; the future's grade 4 needs only 10,500
        {10700, 10700, 10000, 0, 3, 4},   // above S but not 10,750 now
        {14000, 0, 10000, 1000, 4, 0},    // a bigger club asks 14,750 for a 5
        {8001, 7001, 10000, 0, 3, 2},
        {6001, 6000, 10000, 0, 1, 0},
    };
    for (const CASE& c : cases) {
        // The grades start at 9, which no case expects, so grade_estimate has to write both of
        // them, zeros included.
        SCOUT_ESTIMATE e{c.current, c.future, 9, 9};
        grade_estimate(e, c.standard, c.reputation);
        EXPECT_EQ(e.current_grade, c.current_grade) << c.current;
        EXPECT_EQ(e.future_grade, c.future_grade) << c.future;
    }
}

TEST(ScoutGrades, EstimatesWeighPhysiqueSpeedAndAge)
{
    seed_random_numbers(7);
    PLAYER quick{};
    quick.jumping = quick.stamina = quick.strength = quick.teamwork = quick.work_rate = 16;  // K 80
    quick.pace = quick.acceleration = 16;                                                   // L 32
    PLAYER slow{};
    slow.jumping = slow.stamina = slow.strength = slow.teamwork = slow.work_rate = 4;       // K 20
    slow.pace = slow.acceleration = 7;                                                      // L 14
    // The best physique and speed together raise the score by a fifth: 20000 x 1.2 = 24000. The
    // margin of 1200 leaves room for the random part.
    const SCOUT_ESTIMATE fast = estimate_from_scores(quick, 21, 20000, 20000, 0, -1);
    EXPECT_NEAR(fast.current, 24000, 1200);
    EXPECT_GT(fast.future, 0);
    const SCOUT_ESTIMATE heavy = estimate_from_scores(slow, 21, 20000, 20000, 0, -1);
    // Weak physique and low speed each take their share: 20000 x 0.75 x 0.85 = 12750.
    EXPECT_NEAR(heavy.current, 20000 * 0.75 * 0.85, 1000);
    const SCOUT_ESTIMATE veteran = estimate_from_scores(quick, 35, 20000, 20000, 0, -1);
    // The same player at 35 loses 15 % of his 24000, which makes 20400, and has no future estimate
    // left.
    EXPECT_NEAR(veteran.current, 24000 * 0.85, 1200);
    EXPECT_EQ(veteran.future, 0) << "no future worth at 25 or over";
}

TEST_F(ScoutWork, ANationAssignmentReportsOverTheWeeks)
{
    // The arguments are nation, region, a third target unused here, the youth switch and the next
    // opposition switch; -1 means no target of that kind.
    ASSERT_EQ(search->set_assignment(SCOTLAND, 0, -1, 0, 0), 1);
    // Scotland's clubs 8..15 hold players 32..39 and 56..63, each club two; nobody of the scout's own club.
    EXPECT_EQ(search->results_count(), 16);
    EXPECT_EQ(pending(), 16);
    const std::vector<NEWS_SEEN> seen = run_evenings(120);
    // With all six outputs null the call only tells whether an assignment is still running.
    EXPECT_FALSE(search->get_assignment(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)) << "the assignment ended";
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().type, scout_started_news);
    EXPECT_EQ(seen.front().fields[7], SCOTLAND);
    EXPECT_EQ(seen.front().fields[8], -1) << "no region";
    std::vector<NEWS_SEEN> progress;
    int recommendations = 0;
    for (const NEWS_SEEN& one : seen) {
        if (one.type == scout_progress_news) progress.push_back(one);
        if (one.type != scout_recommended_news) continue;
        ++recommendations;
        EXPECT_EQ(one.fields[15], 9) << "only club 9's players are good enough to recommend";
        EXPECT_GE(one.fields[16], 4);
    }
    EXPECT_EQ(recommendations, 2);
    // Two reports are due from one assignment, told apart by field 8: 0 at half-way and 1 at the
    // end.
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0].fields[8], 0) << "half-way";
    EXPECT_EQ(progress[1].fields[8], 1) << "end";
    EXPECT_EQ(progress[1].fields[7], 16) << "every candidate revealed by the end";
    EXPECT_EQ(pending(), 0);
    // Start, then eight steps 2 to 8 days apart: the half-way report at the fourth.
    const int to_half = progress[0].date.days_since(seen.front().date);
    const int to_end = progress[1].date.days_since(progress[0].date);
    EXPECT_GE(to_half, 8);
    EXPECT_LE(to_half, 32);
    EXPECT_GE(to_end, 8);
    EXPECT_LE(to_end, 32);
    // A club's candidates are revealed together.
    std::map<std::int32_t, DATE> revealed;
    // The first entry of a club sets the day and any further one has to match it, so the order of
    // the results does not matter.
    for (const SEARCH_RESULT& entry : search->results) {
        const std::int32_t club = staff(entry.name.staff_id).club;
        const DATE found = entry.found;
        if (revealed.count(club)) {
            EXPECT_EQ(revealed[club], found) << "club " << club;
        }
        revealed[club] = found;
    }
}

TEST_F(ScoutWork, EachStepRevealsAShareOfThePool)
{
    // Region 3 holds every nation: 38 candidates (club 0's two players are the scout's own).
    ASSERT_EQ(search->set_assignment(-1, 3, -1, 0, 0), 1);
    ASSERT_EQ(search->results_count(), 38);
    std::int32_t last = pending();
    int steps = 0;
    for (int d = 0; d < 120 && search->get_assignment(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); ++d) {
        // Taken before the evening, as it tells which step the evening carried out: 0 is the start
        // and 8 the last.
        const std::uint8_t step = search->reports_made;
        run_evenings(1);
        // An evening between two steps leaves the counter alone and is skipped. The last step is
        // also recognised by the assignment being gone, whatever the counter reads by then.
        if (search->reports_made == step && search->get_assignment(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
            continue;
        const std::int32_t shown = last - pending();
        last = pending();
        // The share at its lowest is 75 x 38 / 800 = 3 and at its highest 124 x 38 / 800 = 5, both
        // rounded down. Clubs are not split, so a pair can carry it to 6.
        if (step == 0) EXPECT_EQ(shown, 0) << "the start reveals nothing";
        // (75..124) x 38 / 800, whole clubs at a time: 3 to 5, one more when a club's pair spills over.
        else if (step < 8) EXPECT_TRUE(shown >= 3 && shown <= 6) << "step " << int(step) << ": " << shown;
        else EXPECT_EQ(last, 0) << "the last step reveals what remains";
        ++steps;
    }
    // The start, seven steps that each reveal a share, and the last one that clears the rest.
    EXPECT_EQ(steps, 9);
}

TEST_F(ScoutWork, AYouthScoutRevealsTheYoungstersAtClubsWhoStillWantToCome)
{
    // The players of clubs 5 and 6 are 17; after the pool is made, club 6's no longer want to come.
    struct CLUB_SIX_GOES_COLD : SHORTLIST_RATING_CALLS {
        double rate_player_for_club(const STAFF& person, const CLUB&, int, int, int, std::int32_t* reasons) const override
        {
            if (reasons) *reasons = 0;
            // Between the pool and the reveal, 3.0 is too low to keep a player while 3.5 is
            // enough.
            return person.club == 6 ? 3.0 : 3.5;
        }
    } cold;
    std::vector<std::int32_t> young;
    for (std::int32_t p = first_player; p < first_scout; ++p)
        if (staff(p).club == 5 || staff(p).club == 6) {
            // Month 0 is January, so they are 17 in August 2001, young enough for a youth
            // assignment; the other players of the world are left as they were.
            staff(p).date_of_birth = DATE::DATE_from_dmy(1, 0, 1984);
            young.push_back(p);
        }
    ASSERT_EQ(young.size(), 4u);
    // Neither nation nor region is set; the youth switch alone limits the pool, which is why just
    // these four are found.
    ASSERT_EQ(search->set_assignment(-1, -1, -1, 1, 0), 1);
    ASSERT_EQ(search->results_count(), 4) << "the four youngsters, at their clubs";
    // Swapped in after the pool is made, so club 6's players are candidates at first and have to
    // be thrown out again when their turn comes.
    install_service<SHORTLIST_RATING_CALLS>(&cold);
    run_evenings(90);
    // The replacement is a local object, so the fixture's own ratings go back in before the
    // assertions that could leave the test early.
    install_service<SHORTLIST_RATING_CALLS>(&ratings);
    ASSERT_EQ(search->results_count(), 2);
    for (const SEARCH_RESULT& entry : search->results) {
        EXPECT_EQ(+staff(entry.name.staff_id).club, 5);
        EXPECT_EQ(entry.flags & result_pending, 0) << "revealed";
    }
}

TEST_F(ScoutWork, TheNextOppositionPoolIsTheOpponentsSquad)
{
    next_match.fixture.home = &database_tables().clubs[0];
    next_match.fixture.away = &database_tables().clubs[5];
    // 255 marks a match still to be played. With 1, further down, the same fixture no longer
    // yields an opponent.
    next_match.fixture.play_state = 255;
    database_tables().clubs[5].reputation = 0;
    ASSERT_EQ(search->set_assignment(-1, 0, -1, 0, 1), 1);
    EXPECT_EQ(search->opponent, 5);
    ASSERT_EQ(search->results_count(), 2) << "club 5's two players, whatever their estimates";
    for (const SEARCH_RESULT& entry : search->results) EXPECT_EQ(+staff(entry.name.staff_id).club, 5);
    // No coming fixture: no opponent and an empty pool.
    next_match.fixture.play_state = 1;
    // Building again has to throw out the old pool as well: the two players of club 5 must not
    // stay behind once there is no opponent.
    EXPECT_EQ(search->build_candidates(), 0);
    EXPECT_EQ(search->results_count(), 0);
}

TEST_F(ScoutWork, TheNextOppositionEndReportNamesItsKeyPlayers)
{
    news_text_registry().register_function(scout_progress_news, &get_scout_progress_news_text);
    // Club 9's players (33 and 57) score far above the standard: both are key players, 33 the happier.
    next_match.fixture.home = &database_tables().clubs[0];
    next_match.fixture.away = &database_tables().clubs[9];
    next_match.fixture.play_state = 255;
    for (std::int32_t p : {33, 57}) {
        // Asking for the contract first fills in person and club; the next line then changes only
        // the satisfaction in the same entry.
        contracts.get_contract(staff(p));
        contracts.contracts[p].playing_time_satisfaction = static_cast<std::int8_t>(p == 33 ? 50 : 10);
    }
    ASSERT_EQ(search->set_assignment(-1, 0, -1, 0, 1), 1);
    ASSERT_EQ(search->opponent, 9);
    std::vector<NEWS_SEEN> reports;
    // Goes one evening at a time and stops at the first report, so the state checked at the end is
    // the one right after that step.
    for (int d = 0; d < 12 && reports.empty(); ++d)
        for (const NEWS_SEEN& one : run_evenings(1))
            if (one.type == scout_progress_news) reports.push_back(one);
    ASSERT_EQ(reports.size(), 1u) << "the first step is the end report";
    const std::vector<std::int32_t>& f = reports[0].fields;
    EXPECT_EQ(f[8], 1) << "completed";
    EXPECT_EQ(f[14], 9) << "the opponent";
    ASSERT_EQ(f[15], 2) << "two key players";
    EXPECT_EQ(f[17], 33) << "the best estimate first (57 is unhappy: his estimate reads 0)";
    EXPECT_EQ(f[24], 57);
    // A key player takes seven fields, his estimate ahead of his name: the second one's starts at
    // 23 with the name at 24, so this 0 is the estimate of player 57.
    EXPECT_EQ(f[23], 0);
    EXPECT_EQ(f[30 + 11], 0) << "the receiving club";
    EXPECT_GE(f[30 + 13], 0);
    EXPECT_LE(f[30 + 13], 6) << "the team class";
    // Only the fields were copied, so a new item is filled from them; the text is made from the
    // type and the fields alone.
    NEWS_ITEM item(scout_progress_news);
    for (int i = 0; i < 50; ++i) item.set_field(i, f[static_cast<std::size_t>(i)]);
    COMP_TEXT headline, body;
    ASSERT_EQ(item.get_text(&human(), &headline, 0), 1);
    ASSERT_EQ(item.get_text(&human(), &body, 1), 1);
    EXPECT_STREQ(headline.text(), "Scotland club 9 scouting completed");
    EXPECT_NE(std::string(body.text()).find("prefers Scotland club 9 to play"), std::string::npos) << body.text();
    // The scout moves on to the following opponent.
    EXPECT_EQ(search->next_opposition, 1);
    EXPECT_EQ(search->reports_made, 1);
    // The fixture service still answers with the same match, so the following opponent is club 9
    // again although the scout has moved on.
    EXPECT_EQ(search->opponent, 9);
}

TEST_F(ScoutWork, AFamousCompatriotNeverEntersTheNationsPool)
{
    // Player 25 plays for club 1 in England, the scout's own nation; player 26 for club 2.
    database_tables().players[staff(25).player].current_reputation = 9000;
    database_tables().players[staff(25).player].home_reputation = 9000;
    database_tables().players[staff(25).player].world_reputation = 9000;
    ASSERT_EQ(search->set_assignment(ENGLAND, 0, -1, 0, 0), 1);
    EXPECT_EQ(search->find_result(25), nullptr);
    EXPECT_NE(search->find_result(26), nullptr);
}

TEST_F(ScoutWork, ACompetitionsScoutWatchesItsFixtures)
{
    // Set directly and not through set_assignment, so no pool of candidates is built and the
    // entries found later can only come from watching.
    search->target_competition = 0;
    FIXTURE fixture{};
    fixture.comp_id = 0;
    fixture.home_id = 9;
    fixture.away_id = 11;
    MATCH_STATS_BLOCK block = make_stats_block();
    block.minute = 90;
    MATCH_STATS_EDITOR edit(block);
    struct LINE {
        std::int32_t person;
        int row, on;
        bool assessed;
    };
    // Player 33 (club 9) starts; 35 and 59 (club 11) come on for the last 14 and 15 minutes.
    const LINE lines[] = {{33, 0, 0, true}, {35, 11, 76, false}, {59, 12, 75, true}};
    for (const LINE& line : lines) {
        const int side = line.person == 33 ? 0 : 1;
        edit.set_line(side, line.row, line.person, staff(line.person).player);
        // Byte 50 holds the minute a substitute came on; starters get 0, which counts as the whole
        // match.
        edit.set_line_byte(side, line.row, 50, static_cast<std::uint8_t>(line.row < 11 ? 0 : line.on));
        edit.set_line_byte(side, line.row, 48, 0xFF);
        edit.set_line_byte(side, line.row, 52, 0xFF);
        edit.set_line_byte(side, line.row, 53, 8);
    }
    const auto recommendations = [&] {
        int n = 0;
        for (const NEWS_ITEM& item : store->get_items(&human(), 0)) n += item.type_id == scout_recommended_news;
        return n;
    };
    manager->process_fixture(fixture, block);
    for (const LINE& line : lines) {
        const SEARCH_RESULT* entry = search->find_result(line.person);
        EXPECT_EQ(entry != nullptr, line.assessed) << line.person;
        if (entry) {
            EXPECT_FALSE(entry->flags & result_pending) << "a watched player is shown at once";
        }
    }
    ASSERT_NE(search->find_result(33), nullptr);
    // With the far higher score player 33 gets a 5 and is recommended. Player 59 is entered in the
    // results too, but without news, hence one recommendation.
    EXPECT_EQ(search->find_result(33)->current_grade, 5);
    EXPECT_EQ(recommendations(), 1);
    // One fixture a day; another day he sees player 33 again, whose 5 is known already.
    manager->process_fixture(fixture, block);
    game_state().today = game_state().today.add_days(1);
    manager->process_fixture(fixture, block);
    EXPECT_EQ(recommendations(), 1);
    // Another competition's fixture is not his to watch.
    search->remove_person(&staff(59));
    // A new day, so the limit of one fixture a day cannot be what keeps the scout away.
    game_state().today = game_state().today.add_days(1);
    fixture.comp_id = 1;
    manager->process_fixture(fixture, block);
    EXPECT_EQ(search->find_result(59), nullptr);
}

// The press hears of a scout's interest in a famous player: the price is none when his contract lets him go
// for a regulated fee (weighed for a made-up interest), and the club must find three quarters of it from what it
// may spend or else from its balance.
TEST_F(ScoutWork, ThePressHearsOfTheScoutsInterestAtAPriceTheClubCouldFind)
{
    struct MONEY : FINANCE_SERVICES {
        // Kept apart because the price may be found from either: first from what the club may
        // spend, then from its balance.
        std::int64_t available = 0, balance = 0;
        bool has_club_finance(const CLUB&) const override { return true; }
        std::int64_t get_available_balance(const CLUB&, const STAFF*) const override { return available; }
        bool get_balance(const CLUB&, std::int64_t* out) const override
        {
            *out = balance;
            return true;
        }
    };
    struct PRICES : CONTRACT_PRICE_CALLS {
        std::int32_t get_club_valuation(const CLUB*, const CLUB*, const STAFF&, std::uint16_t*, int, int) const override
        {
            return 2000000;
        }
    };
    // Keeps the willing rating of its base and records what it is asked, so the made-up interest
    // can be checked after the run.
    struct REGULATED : EVERYONE_WANTS_TO_COME {
        bool regulated = false;
        mutable int asked = 0;
        mutable std::int32_t need = 0, standard = 0;
        int moves_at_regulated_fee(const STAFF_CONTRACT* contract, const CLUB&, std::int32_t n, std::int32_t s) const override
        {
            ++asked;
            need = n;
            standard = s;
            // A person without a contract has no regulated fee, whatever the case says.
            return contract && regulated ? 1 : 0;
        }
    };
    struct HEARD : PRESS_RUMOUR_CALLS {
        mutable std::vector<std::int32_t> valuations;
        void add_transfer_rumour(const STAFF&, const CLUB&, std::int32_t valuation, double) const override
        {
            valuations.push_back(valuation);
        }
    };
    struct CASE {
        bool regulated;
        std::int64_t available, balance;
        bool heard;
        std::int32_t valuation;
    };
    // Three quarters of the valuation of 2000000 is 1500000. A balance of 1600000 covers it
    // although nothing may be spent; 1000000 in both places does not, so the press hears nothing.
    const CASE cases[] = {
        {false, 5000000, 5000000, true, 2000000},
        {true, 0, 0, true, 0},                    // a regulated move costs nothing to find
        {false, 0, 1600000, true, 2000000},       // nothing to spend, but the balance holds three quarters
        {false, 1000000, 1000000, false, 0},      // neither holds 1.5m
    };
    // Player 33 of club 9 is graded 5 and famous: one assessment in four reaches the press.
    database_tables().players[staff(33).player].current_reputation = 9900;
    for (const CASE& c : cases) {
        MONEY money;
        money.available = c.available;
        money.balance = c.balance;
        PRICES prices;
        REGULATED rules;
        rules.regulated = c.regulated;
        HEARD press;
        install_service<FINANCE_SERVICES>(&money);
        install_service<CONTRACT_PRICE_CALLS>(&prices);
        install_service<SHORTLIST_RATING_CALLS>(&rules);
        install_service<PRESS_RUMOUR_CALLS>(&press);
        // One assessment in four is enough to be heard, so 200 tries all but rule out a miss by
        // chance. The case that must stay silent goes through all of them.
        for (int i = 0; i < 200 && press.valuations.empty(); ++i) search->assess_person(staff(33), nullptr, 0, assess_requested, nullptr, nullptr, 0);
        // These services end with the loop body. Three go back to none, while the ratings return
        // to those of the fixture, which the next case replaces again.
        install_service<FINANCE_SERVICES>(nullptr);
        install_service<CONTRACT_PRICE_CALLS>(nullptr);
        install_service<SHORTLIST_RATING_CALLS>(&ratings);
        install_service<PRESS_RUMOUR_CALLS>(nullptr);
        EXPECT_EQ(!press.valuations.empty(), c.heard) << c.regulated << " " << c.available << " " << c.balance;
        // An expectation that fails does not stop the test, so front is only read when there is an
        // entry.
        if (c.heard && !press.valuations.empty()) {
            EXPECT_EQ(press.valuations.front(), c.valuation) << c.regulated;
        }
        // The made-up interest the regulated fee is weighed for.
        EXPECT_GT(rules.asked, 0);
        // The need of -10000 is used when either amount is zero or less: in the second and third
        // case, but not in the first and last.
        EXPECT_EQ(rules.need == -10000, c.available <= 0 || c.balance <= 0) << c.available << " " << c.balance;
        EXPECT_GE(rules.standard, 0);
        EXPECT_LT(rules.standard, 40000);
    }
}

TEST_F(ScoutWork, NewsTextsNameTheTarget)
{
    NEWS_TEXT_REGISTRY& registry = news_text_registry();
    // The text functions are looked up by news type, so they are registered before any text is
    // asked for.
    registry.register_function(scout_started_news, &get_scout_started_news_text);
    registry.register_function(scout_progress_news, &get_scout_progress_news_text);
    registry.register_function(scout_recommended_news, &get_recommended_player_news_text);
    ASSERT_EQ(search->set_assignment(SCOTLAND, 0, -1, 0, 0), 1);
    run_evenings(120);
    std::vector<NEWS_ITEM> items = store->get_items(&human(), 0);
    ASSERT_FALSE(items.empty());
    std::map<std::int32_t, std::string> bodies;
    for (const NEWS_ITEM& item : items) {
        COMP_TEXT headline, body;
        EXPECT_EQ(item.get_text(&human(), &headline, 0), 1) << +item.type_id;
        EXPECT_EQ(item.get_text(&human(), &body, 1), 1) << +item.type_id;
        // One text is kept for each type and a later one replaces it. The items run from new to
        // old, so the oldest of each type remains, for progress the half-way report.
        bodies[+item.type_id] = std::string(headline.text()) + " | " + body.text();
    }
    EXPECT_NE(bodies[scout_started_news].find("search started"), std::string::npos) << bodies[scout_started_news];
    EXPECT_NE(bodies[scout_started_news].find("has started his"), std::string::npos);
    EXPECT_NE(bodies[scout_progress_news].find("search"), std::string::npos) << bodies[scout_progress_news];
    EXPECT_NE(bodies[scout_recommended_news].find("Recommended player in"), std::string::npos) << bodies[scout_recommended_news];
    // These words belong to a current grade of 5, which only club 9's players reach here.
    EXPECT_NE(bodies[scout_recommended_news].find("as an excellent signing"), std::string::npos) << bodies[scout_recommended_news];
}


// Scouts sent after requested persons and watching fixtures, and their watch news.
class ScoutWatch : public ScoutWork {
protected:
    void SetUp() override
    {
        // The base goes first: it creates the news store and gives the slots their scouts.
        ScoutWork::SetUp();
        install_service<MANAGER_SERVICES>(&humans);
        news_text_registry().register_function(scout_watch_news, &SCOUT_MANAGER::get_watch_news_text);
        news_text_registry().register_function(scout_recommended_news, &get_recommended_player_news_text);
    }
    void TearDown() override
    {
        // Taken out before the base TearDown, in reverse of the order in SetUp.
        install_service<MANAGER_SERVICES>(nullptr);
        ScoutWork::TearDown();
    }
    std::vector<NEWS_ITEM> watch_news() const
    {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : store->get_items(&human(), 0))
            if (item.type_id == scout_watch_news) found.push_back(item);
        return found;
    }
    static std::string text_of(const NEWS_ITEM& item, int mode)
    {
        COMP_TEXT text;
        // Mode 0 gives the headline and mode 1 the body, for this news as for the others.
        EXPECT_EQ(item.get_text(&human(), &text, mode), 1);
        return text.text();
    }
    void request(std::int32_t person, int days_old)
    {
        ASSERT_EQ(manager->add_scout_report_request(&staff(person), nullptr), 1);
        // A new request carries today's date and is moved back here. The list is ordered by person
        // and club, so changing dates cannot upset it.
        for (SCOUT_REPORT_REQUEST& r : manager->requests())
            if (r.person == person) r.date = game_state().today.subtract_days(static_cast<std::int16_t>(days_old));
    }

    HUMAN_CLUB_ZERO humans;
};

TEST_F(ScoutWatch, ARequestWaitsAMonthThenAtMostThreeScoutsAnswer)
{
    // Five of the human's searches carry a scout without a target: each covers every nation of region 3.
    for (int slot = 3; slot < 8; ++slot) manager->get_search(slot, nullptr)->set_scout(&staff(first_scout));
    // With months counted from 0 this is 1 March 2002: thirty evenings lead to 31 March, the next
    // one to 1 April.
    game_state().today = DATE::DATE_from_dmy(1, 2, 2002);
    const std::int32_t idle = first_player + 9, busy = first_player + 10, unwanted = first_player + 11;
    contracts.contracts[busy].status_language = 0x10;      // a first-team player
    contracts.contracts[unwanted].status_language = 0x70;  // Not Needed
    // The idle player has the same first-team status as the busy one, so his club's lack of a
    // fixture is the one thing that can get him answered.
    contracts.contracts[idle].status_language = 0x10;
    request(idle, 0);
    request(busy, 0);
    request(unwanted, 0);
    // Whose club plays: only the idle player's club has no fixture coming.
    struct PLAYS : FIXTURE_LIST_SERVICES {
        MATCH_FIXTURE fixture;
        std::int32_t idle_club;
        const MATCH_FIXTURE* get_next_fixture(const CLUB& club, const DATE&, const DATE&) const override
        {
            return club.id == idle_club ? nullptr : &fixture;
        }
    } plays;
    plays.idle_club = staff(idle).club;
    install_service<FIXTURE_LIST_SERVICES>(&plays);
    // A month of evenings: nothing is assessed before the 31st day (1 April).
    for (int d = 1; d <= 30; ++d) {
        game_state().today = game_state().today.add_days(1);
        manager->process_day();
    }
    // After thirty days the month has not yet passed, so nobody has been answered and no request
    // has gone.
    EXPECT_EQ(manager->requests().size(), 3u);
    EXPECT_TRUE(watch_news().empty());
    game_state().today = game_state().today.add_days(1);
    manager->process_day();
    // The idle player and the one his club does not count on are answered; the busy one waits for a match.
    ASSERT_EQ(manager->requests().size(), 1u);
    EXPECT_EQ(+manager->requests()[0].person, busy);
    const std::vector<NEWS_ITEM> items = watch_news();
    ASSERT_EQ(items.size(), 2u);
    for (const NEWS_ITEM& item : items) {
        EXPECT_EQ(item.get_field(0), 3) << "five searches cover him, three assess and are named";
        EXPECT_EQ(item.get_field(1), assess_requested);
        EXPECT_EQ(item.get_field(22), 0) << "not watched in a fixture";
        EXPECT_NE(text_of(item, 0).find("Scouts watch"), std::string::npos) << text_of(item, 0);
        EXPECT_NE(text_of(item, 1).find("Three of your scouts have been watching"), std::string::npos) << text_of(item, 1);
    }
    // The fixture service above is a local object, so the shared one goes back in before the test
    // ends.
    install_service<FIXTURE_LIST_SERVICES>(&next_match);
}

TEST_F(ScoutWatch, AWatchingScoutReportsTheRequestedAndThePlayersWhoImpressHim)
{
    // Slot 3's scout has no target: he watches a fixture when a requested person of his club plays in it.
    // (Slot 4's scout is another's search: only one scout reports here.)
    manager->get_search(4, nullptr)->set_scout(nullptr);
    FIXTURE fixture{};
    fixture.comp_id = 1;
    fixture.stadium_id = -1;
    fixture.home_id = 9;
    fixture.away_id = 11;
    fixture.home_level = fixture.away_level = 1;
    fixture.home_goals = 2;
    fixture.away_goals = 1;
    // With 255 the extra goals count as not played, so the result reads plainly as 2-1.
    fixture.home_goals_extra = fixture.away_goals_extra = 255;
    MATCH_STATS_BLOCK block = make_stats_block();
    block.minute = 90;
    MATCH_STATS_EDITOR edit(block);
    struct LINE {
        std::int32_t person;
        int side, row, rating;
        bool reported;
    };
    // 33 (club 9, far better than the rest) impresses with an 8; 35 is requested and rated 7; 59, rated 7 and
    // not asked about, is not looked at.
    const LINE lines[] = {{33, 0, 0, 8, true}, {35, 1, 0, 7, true}, {59, 1, 1, 7, false}};
    for (const LINE& line : lines) {
        edit.set_line(line.side, line.row, line.person, staff(line.person).player);
        edit.set_line_byte(line.side, line.row, 48, 0xFF);
        edit.set_line_byte(line.side, line.row, 52, 0xFF);
        edit.set_line_byte(line.side, line.row, 53, static_cast<std::uint8_t>(line.rating));
    }
    // Nobody asked: the fixture concerns none of the scouts.
    EXPECT_EQ(manager->is_fixture_watched(fixture), 0);
    // With no request the fixture brings nothing, not even for player 33, whose 8 is there
    // already: the scout has to be at the match to be impressed.
    manager->process_fixture(fixture, block);
    EXPECT_TRUE(watch_news().empty());
    // One day old, because a request is due only once its date lies before today.
    request(35, 1);
    EXPECT_EQ(manager->is_fixture_watched(fixture), 1) << "a requested person may play: the match is played in full";
    manager->process_fixture(fixture, block);
    std::map<std::int32_t, NEWS_ITEM> by_person;
    for (const NEWS_ITEM& item : watch_news()) {
        // The person's name starts at field 2, after the number of scouts and the kind of
        // assessment; the reader moves the index on.
        int field = 2;
        STAFF_NAME_RECORD person{};
        get_staff_name_record_from_news(item, field, person);
        by_person.emplace(+person.staff_id, item);
    }
    for (const LINE& line : lines) EXPECT_EQ(by_person.count(line.person) == 1, line.reported) << line.person;
    ASSERT_EQ(by_person.count(33), 1u);
    ASSERT_EQ(by_person.count(35), 1u);
    const NEWS_ITEM& spotted = by_person.at(33);
    const NEWS_ITEM& watched = by_person.at(35);
    EXPECT_EQ(spotted.get_field(1), assess_spotted);
    EXPECT_EQ(watched.get_field(1), assess_requested);
    EXPECT_EQ(watched.get_field(22), 1) << "watched in a fixture";
    EXPECT_NE(text_of(spotted, 0).find("impresses scout"), std::string::npos) << text_of(spotted, 0);
    EXPECT_NE(text_of(spotted, 1).find("was spotted by scout"), std::string::npos) << text_of(spotted, 1);
    EXPECT_NE(text_of(spotted, 1).find(" 2-1 win against "), std::string::npos) << "the plain form: " << text_of(spotted, 1);
    EXPECT_NE(text_of(watched, 1).find("was watched by scout"), std::string::npos) << text_of(watched, 1);
    // The higher number stands first also in a defeat: club 11 lost 1-2 and the text says 2-1.
    EXPECT_NE(text_of(watched, 1).find(" 2-1 defeat at the hands of "), std::string::npos) << text_of(watched, 1);
    EXPECT_EQ(manager->requests()[0].progress, 1) << "the scout's report advances the request";
    // One fixture a day for a scout.
    manager->process_fixture(fixture, block);
    // The request is still open after one report of three, so it is the limit of one fixture a day
    // that keeps the second call silent.
    EXPECT_EQ(watch_news().size(), 2u);
}

TEST_F(ScoutWatch, SeveralScoutsGetAParagraphPerVerdictAndAReserveMatchTheStageForm)
{
    SCOUT_WATCH_REPORT reports[2]{};
    // Both reports share person, match and kind; the scout and the grades set below are where they
    // differ. Grades left out stay 0.
    for (SCOUT_WATCH_REPORT& r : reports) {
        r.kind = assess_requested;
        r.club = 0;
        r.age = 21;
        create_staff_name_record(staff(35), r.person);
        r.watched = 1;
        r.reserve = 1;
        r.match.club_id = 11;
        r.match.opponent_id = 9;
        r.match.goals_for = 1;
        r.match.goals_against = 1;
    }
    create_staff_name_record(staff(first_scout), reports[0].scout);
    create_staff_name_record(staff(first_scout + 1), reports[1].scout);
    reports[0].current_grade = 5;
    // A current 2 is too low to recommend him for now, so the future 4 decides and he becomes a
    // good prospect.
    reports[1].current_grade = 2;
    reports[1].future_grade = 4;
    // Reports passed together make one item with a paragraph for each scout, where two calls would
    // give two items.
    SCOUT_MANAGER::add_watch_news_item(reports, 2);
    const std::vector<NEWS_ITEM> items = watch_news();
    ASSERT_EQ(items.size(), 1u);
    const std::string body = text_of(items[0], 1);
    EXPECT_NE(body.find("Two of your scouts watched"), std::string::npos) << body;
    EXPECT_NE(body.find(" 1-1 reserve draw with "), std::string::npos) << body;
    // The test world names a person First and Second followed by his id, so the sentence can be
    // tied to the right scout.
    const std::string first = "First" + std::to_string(first_scout) + " Second" + std::to_string(first_scout);
    const std::string second = "First" + std::to_string(first_scout + 1) + " Second" + std::to_string(first_scout + 1);
    EXPECT_NE(body.find(first + " recommends him as an excellent signing."), std::string::npos) << body;
    EXPECT_NE(body.find(second + " recommends him as a good prospect for the future."), std::string::npos) << body;
}

TEST_F(ScoutWatch, AWatchedRecommendationReadsItsMatchAndAnotherItsCharacter)
{
    // Grades 3 now and 5 to come: the good-signing row when watched in a win, the excellent prospect when not.
    const auto item_for = [&](bool watched, std::int32_t positive) {
        NEWS_ITEM item(scout_recommended_news);
        int field = 0;
        item.set_field(field++, 3);
        STAFF_NAME_RECORD scout{}, player{};
        create_staff_name_record(staff(first_scout), scout);
        create_staff_name_record(staff(35), player);
        add_staff_name_record_to_news(item, field, scout);
        item.set_field(field++, 21);
        item.set_field(field++, 0);
        add_staff_name_record_to_news(item, field, player);
        // The club, 11, comes right after the player's name, then the grades 3 and 5. These are
        // fields 15 and 16 onwards, which the nation test reads as club and grade.
        for (const std::int32_t value : {11, 3, 5, SCOTLAND, -1, -1, 0, watched ? 1 : 0, 0, 0, 0, 0}) item.set_field(field++, value);
        item.set_field(field++, positive);
        item.set_field(field++, 0);
        // The match takes up fields only when there was one, so the marker after it stands further
        // back in a watched item.
        if (watched) {
            MATCH_RECORD record{};
            record.club_id = 11;
            record.opponent_id = 9;
            record.goals_for = 3;
            record.goals_against = 0;
            add_match_record_to_news(item, field, record);
        }
        item.set_field(field++, scout_news_marker);
        item.set_field(field++, 0);
        COMP_TEXT text;
        EXPECT_EQ(get_recommended_player_news_text(item, 1, text), 1);
        return std::string(text.text());
    };
    // The traits are given to the unwatched item alone: loyalty brings the sentence about his
    // character and corners the one about his corners.
    const std::string seen = item_for(true, 0), heard = item_for(false, trait_loyalty | trait_corners);
    EXPECT_NE(seen.find("as a good signing, after watching him in"), std::string::npos) << seen;
    EXPECT_NE(seen.find(" 3-0 win against "), std::string::npos) << seen;
    EXPECT_NE(heard.find("as an excellent prospect for the future."), std::string::npos) << heard;
    EXPECT_NE(heard.find("reflects favourably on Second35"), std::string::npos) << "the character sentence: " << heard;
    EXPECT_NE(heard.find("is an excellent corner taker"), std::string::npos) << heard;
}

TEST(ScoutReportText, AmbitionReadsByAgeAndClub)
{
    struct CASE {
        std::int32_t reputation;
        int age;
        const char* words;
    };
    // Age and reputation change the words for the same trait. At 19 a higher reputation turns
    // ambitious into very ambitious; at 3000, 24 reads as hungry for success and 26 as loyal to
    // the best payer.
    const CASE cases[] = {
        {3000, 19, "ambitious and may want to move to a bigger club at some point in his career"},
        {5000, 19, "very ambitious and will probably want to move"},
        {3000, 26, "loyal only to the highest paying club"},
        {3000, 24, "hungry for success"},
    };
    for (const CASE& c : cases) {
        char out[1000];
        // The second argument holds the weaknesses, so loyalty there means a lack of it and reads
        // as ambition. The first name is the scout's, who speaks in the sentence.
        get_scout_report_text(0, trait_loyalty, c.reputation, c.age, out, sizeof out, "Ashdon", "Merridew");
        EXPECT_NE(std::string(out).find(c.words), std::string::npos) << c.age << ": " << out;
    }
    char out[1000];
    get_scout_report_text(0, 0, 3000, 20, out, sizeof out, "Ashdon", "Merridew");
    EXPECT_STREQ(out, "") << "nothing to say";
    // Two weaknesses are joined into one sentence, the second introduced by "and also".
    get_scout_report_text(0, trait_work_rate | trait_determination, 3000, 20, out, sizeof out, "Ashdon", "Merridew");
    EXPECT_STREQ(out, "Ashdon warns that the player is considered to be lazy and also lacks determination.");
}

TEST_F(ScoutWatch, WeaknessesNeedTheFlagAndKeepersTakeNoSetPieces)
{
    std::vector<STAFF_RUNTIME_RECORD>& runtime = game_state().staff_runtime;
    // One record for each person, since the flag is looked up by the person's id as index; cleared
    // records carry no weakness flag.
    runtime.assign(static_cast<std::size_t>(database_tables().staff.size()), STAFF_RUNTIME_RECORD{});
    const STAFF& scout = staff(first_scout);
    // A man manager of the first rank: low values are the hardest to notice.
    NON_PLAYER& judge = database_tables().non_players[scout.non_player];
    judge.current_ability = 200;
    judge.man_management = 127;
    // Checks that the ability and the raw value really add up to a top judge; a lesser one might
    // notice too little for the counts at the end.
    ASSERT_GE(get_staff_attribute(&scout, 8), 19);
    int weak_seen = 0, set_pieces_seen = 0;
    for (std::int32_t p = first_player; p < first_scout; ++p) {
        STAFF& person = staff(p);
        PLAYER& player = database_tables().players[person.player];
        person.personal_89[0] = person.personal_89[1] = person.personal_89[2] = person.personal_89[4] = 1;
        person.determination = 1;
        player.work_rate = player.bravery = 1;
        player.hidden_33[1] = player.set_pieces = player.hidden_44[0] = 20;
        // Players with odd ids become goalkeepers, the even ones outfield players, with the same
        // set piece values of 20, so the position alone makes the difference.
        player.goalkeeper_rating = p % 2 ? 20 : 1;
        std::int16_t positive = 0, negative = 0;
        ASSERT_EQ(get_scout_characteristics(person, scout, positive, negative), 1);
        EXPECT_EQ(negative, 0) << "without the weakness flag nothing bad is seen";
        if (p % 2) EXPECT_EQ(positive & (trait_corners | trait_free_kicks | trait_penalties), 0) << "a keeper";
        else set_pieces_seen += (positive & (trait_corners | trait_free_kicks | trait_penalties)) != 0;
        // The same player is judged again with the flag as the one change, so any weakness now
        // seen is due to it.
        runtime[static_cast<std::size_t>(p)].flags |= runtime_weakness_flag;
        get_scout_characteristics(person, scout, positive, negative);
        weak_seen += negative != 0;
    }
    // Not every strength or weakness has to be noticed, so the sums over all players are checked
    // and not the single player.
    EXPECT_GT(set_pieces_seen, 0);
    EXPECT_GT(weak_seen, 0);
    // The game state outlives this test, so the flags are removed for those that follow.
    runtime.clear();
}

// Scouts working in Italian or Spanish notice nothing of a player's character (the game's language decides).
TEST_F(ScoutWatch, ItalianAndSpanishScoutsNoticeNothing)
{
    // The judge and the players get values high enough to be noticed easily, so that silence in a
    // language cannot come from the numbers.
    const STAFF& scout = staff(first_scout);
    NON_PLAYER& judge = database_tables().non_players[scout.non_player];
    judge.current_ability = 200;
    judge.man_management = 127;
    for (std::int32_t p = first_player; p < first_scout; ++p) {
        PLAYER& player = database_tables().players[staff(p).player];
        player.influence = player.work_rate = player.bravery = 20;
        player.hidden_33[1] = player.set_pieces = player.hidden_44[0] = 20;
    }
    const auto noticed = [&] {
        int seen = 0;
        for (std::int32_t p = first_player; p < first_scout; ++p) {
            // Starting at -1 makes a result that was never written count as noticed; the silent
            // languages have to set both to 0 and still return 1.
            std::int16_t positive = -1, negative = -1;
            EXPECT_EQ(get_scout_characteristics(staff(p), scout, positive, negative), 1);
            seen += positive != 0 || negative != 0;
        }
        return seen;
    };
    EXPECT_GT(noticed(), 0) << "in English";
    // French is the counterpart: it goes through the same loading, so the silence belongs to the
    // two languages and not to a loaded language file.
    for (const LANGUAGE_ID language : {LANGUAGE_ITALIAN, LANGUAGE_SPANISH, LANGUAGE_FRENCH}) {
        test_support::TEMP_FOLDER folder;
        // The file holds a version and two languages but no texts, which is enough for the
        // language to be switched.
        langtool::LDB_CONTENT content;
        content.version = 1;
        content.languages = {LANGUAGE_ENGLISH, language};
        std::string error;
        const std::string path = folder.file("language.ldb");
        ASSERT_TRUE(langtool::write_language_file(path, content, error)) << error;
        setup_language(path.c_str());
        ASSERT_EQ(load_language(language, 0), 1);
        if (language == LANGUAGE_FRENCH) EXPECT_GT(noticed(), 0) << "in French";
        else EXPECT_EQ(noticed(), 0) << language;
        // Freed in each round, so the next language starts afresh and no later test runs in the
        // last one.
        free_language();
    }
}

}  // namespace
}  // namespace scouting_test
