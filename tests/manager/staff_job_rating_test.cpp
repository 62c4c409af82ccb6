#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "code/database/jobs.h"
#include "code/manager/job_rating_view.h"
#include "code/manager/manager_manager.h"
#include "tests/contract/contract_world.h"

namespace manager_test {
namespace {

using contract_test::CONTRACT_WORLD;

// Person 5 works at club 0 (same nation as club 1, the club that rates him); every staff attribute byte is 0
// and every personal one 10, so only the rules under test move the rating. He is seen at his current
// reputation (a club of the same nation); world reputation 4250 keeps the age rule out.
class STAFF_JOB_RATING : public CONTRACT_WORLD {
protected:
    STAFF_JOB_RATING()
    {
        NON_PLAYER& n = make_non_player(5, 4250);
        n.current_reputation = 4000;
        put_at_club(5, 0, job_manager);
    }
    int rate(int job = job_manager) { return m.rate_staff_for_job(&person(5), &club(1), nullptr, job); }
    NON_PLAYER& data() { return t.non_players.records[5]; }
    MANAGER_MANAGER m;
};

TEST_F(STAFF_JOB_RATING, a_scout_is_unsuitable_for_a_manager_job_above_3250_and_keeps_a_fifth_below)
{
    club(1).reputation = 3250;
    const int as_manager = rate();
    EXPECT_EQ(as_manager, 4000);
    person(5).club_job = job_scout;
    EXPECT_EQ(rate(), 800);
    club(1).reputation = 3251;
    EXPECT_EQ(rate(), -10000);
}

TEST_F(STAFF_JOB_RATING, the_age_rule_keeps_fifty_five_percent_at_thirty_below_world_reputation_4250)
{
    person(5).date_of_birth = DATE::DATE_from_dmy(1, 0, 1971);
    const int full = rate();
    data().world_reputation = 4000;
    EXPECT_EQ(rate(), static_cast<int>((30 * 0.05 - 0.95) * full));
    EXPECT_EQ(rate(), 2200);
}

TEST_F(STAFF_JOB_RATING, the_clubs_favourite_gains_at_least_2000_and_a_disliked_man_keeps_a_quarter)
{
    data().current_reputation = 10000;
    club(1).favoured_staff[0] = 5;
    EXPECT_EQ(rate(), 12000);
    club(1).favoured_staff[0] = -1;
    club(1).disliked_staff[0] = 5;
    EXPECT_EQ(rate(), 2500);
}

TEST_F(STAFF_JOB_RATING, the_manager_job_by_the_persons_current_job)
{
    struct CASE {
        int job;
        int reputation;
        int expected;
    };
    const CASE cases[] = {
        {job_assistant_manager, 5750, 2400}, {job_assistant_manager, 5751, -10000}, {job_reserve_team_manager, 5250, 1200},
        {job_coach, 5250, 1900},             {job_coach, 5251, -10000},             {job_player, 3000, 3000},
        {job_player_manager, 9000, 3800},    {job_physio, 5750, 4},                 {job_physio, 5751, -10000},
    };
    data().world_reputation = 9999;  // no age rule; club 1 has no division, so no big-club rule
    for (const CASE& c : cases) {
        person(5).club_job = static_cast<std::int8_t>(c.job);
        club(1).reputation = static_cast<std::int16_t>(c.reputation);
        EXPECT_EQ(rate(), c.expected) << "job " << c.job << " at " << c.reputation;
    }
}

TEST_F(STAFF_JOB_RATING, the_clubs_own_man_gains_his_loyalty_squared_and_jobs_outside_the_staff_rate_unsuitable)
{
    person(5).club = 1;
    person(5).personal_89[0] = 12;
    // Loyalty 12 also weighs in the personality factors: x (1 + 2 x 0.005).
    EXPECT_EQ(rate(), static_cast<int>((4000 + 144) * (1 + 2 * 0.005)));
    EXPECT_EQ(rate(job_player), -10000);
    EXPECT_EQ(rate(4), -10000);
    EXPECT_EQ(rate(16), -10000);
}

TEST_F(STAFF_JOB_RATING, a_person_without_staff_data_is_unsuitable)
{
    person(6).club_job = job_manager;
    EXPECT_EQ(m.rate_staff_for_job(&person(6), &club(1), nullptr, job_manager), -10000);
}

TEST_F(STAFF_JOB_RATING, attribute_and_personality_factors_follow_the_column)
{
    data().physiotherapy = 20;
    data().tactical_knowledge = 10;
    person(5).club_job = job_physio;
    // A physio at a physio's job: only physiotherapy counts (x 1.2), personality at 10 changes nothing.
    EXPECT_EQ(rate(job_physio), static_cast<int>(4000 * 1.2));
    // A manager at a manager's job at a club of reputation 3000: tactical knowledge 10 x 0.002.
    person(5).club_job = job_manager;
    EXPECT_EQ(rate(job_manager), static_cast<int>(4000 * 1.02));
}

// The ceilings of a person's rating for a job stand at or above what any club but his own rates him at, with or
// without a viewer, for each job's column and the club's reputation band; a man a club or a viewer lists as a
// favourite keeps that lift in his ceiling (the physio's column has no viewer match to hide it).
TEST_F(STAFF_JOB_RATING, no_club_or_viewer_rates_a_man_above_the_ceiling_of_the_job)
{
    test_support::allocate_with_ids(t.preferences, contract_test::people);
    for (STAFF_PREFERENCES& p : t.preferences.records)
        for (auto& link : p.favourite_staff) link = -1;
    NON_PLAYER& viewer = make_non_player(7, 3000);
    put_at_club(7, 1, job_manager);
    person(7).preferences = 7;
    const auto bytes = [](NON_PLAYER& n) { return reinterpret_cast<std::int8_t*>(&n); };
    for (const int offset : {14, 18, 19, 20, 21, 26, 28, 31, 34}) bytes(viewer)[offset] = 15;
    for (const int offset : {16, 17, 23, 24, 25, 27, 30, 33}) bytes(data())[offset] = 12;
    person(5).club_job = job_coach;
    person(5).personal_89[1] = 16;
    struct CASE {
        const char* what;
        int reputation;
        bool club_favourite;
        bool viewer_favourite;
        int world;
    };
    const CASE cases[] = {
        {"plain", 3000, false, false, 4250},
        {"his club's favourite", 3000, true, false, 4250},
        {"the viewer's favourite", 3000, false, true, 4250},
        {"both, at a big club, famous", 8000, true, true, 9000},
    };
    const struct {
        int job;
        std::size_t column;
    } jobs[] = {{job_assistant_manager, 0}, {job_reserve_team_manager, 0}, {job_coach, 1}, {job_scout, 2}, {job_physio, 3}};
    for (const CASE& c : cases) {
        club(1).favoured_staff[0] = c.club_favourite ? 5 : -1;
        t.preferences.records[7].favourite_staff[0] = c.viewer_favourite ? 5 : -1;
        club(1).reputation = static_cast<std::int16_t>(c.reputation);
        data().world_reputation = static_cast<std::int16_t>(c.world);
        std::vector<STAFF_JOB_CEILINGS> ceilings;
        const std::int32_t who[] = {5};
        m.rate_staff_for_job_ceilings(who, ceilings);
        ASSERT_EQ(ceilings.size(), 1u);
        for (const auto& j : jobs)
            for (const STAFF* judge : {static_cast<const STAFF*>(nullptr), static_cast<const STAFF*>(&person(7))}) {
                const std::int32_t ceiling = ceilings[0][2 * j.column + (c.reputation > 7250 ? 1 : 0)];
                EXPECT_LT(ceiling, INT32_MAX) << c.what << ", job " << j.job;
                EXPECT_LE(m.rate_staff_for_job(&person(5), &club(1), judge, j.job), ceiling) << c.what << ", job " << j.job;
            }
    }
}

// A search rates many men with one view of the club, its chairman's eye and its nation's foreigner test held; each
// man is rated as a rating of him alone rates him. The men come in an order that a test kept by a man's own nation
// alone would get wrong (a foreigner of nation 1, then a man of nation 1 whose second nation is the club's), and the
// chairman's lists and his scopes (at home in nation 1) move the figures.
TEST_F(STAFF_JOB_RATING, a_held_view_rates_each_man_as_his_rating_alone_does)
{
    test_support::allocate_with_ids(t.preferences, contract_test::people);
    for (STAFF_PREFERENCES& p : t.preferences.records)
        for (int i = 0; i < 3; ++i) p.favourite_staff[i] = p.disliked_staff[i] = -1;
    club(0).reputation = 6000;
    make_non_player(7, 3000);
    put_at_club(7, 0, job_chairman);
    person(7).nation = 1;
    person(7).preferences = 7;
    club(0).chairman = 7;
    t.preferences.records[7].favourite_staff[0] = 11;
    t.preferences.records[7].disliked_staff[1] = 12;
    club(0).favoured_staff[2] = 13;
    struct MAN {
        std::int32_t id, nation, second_nation, club;
    };
    const MAN men[] = {{8, 1, -1, -1}, {9, 1, 0, -1}, {10, 0, -1, -1}, {11, 1, -1, 1}, {12, 1, -1, -1}, {13, 0, 1, 2}, {14, 1, -1, 2}};
    for (const MAN& man : men) {
        NON_PLAYER& n = make_non_player(man.id, 4500);
        n.home_reputation = 5000;
        n.current_reputation = 3500;
        put_at_club(man.id, man.club, job_manager);
        person(man.id).nation = man.nation;
        person(man.id).second_nation = man.second_nation;
    }
    for (const int job : {job_manager, job_coach, job_scout}) {
        std::vector<int> alone;
        for (const MAN& man : men) alone.push_back(m.rate_staff_for_job(&person(man.id), &club(0), nullptr, job));
        JOB_RATING_VIEW view(club(0), nullptr, job);
        // The search's rater holds its view the same way; a man without staff data is unsuitable to it too.
        MANAGER_JOB_CALLS unused;
        const std::unique_ptr<STAFF_JOB_RATER> rater = m.staff_job_rater(unused, club(0), nullptr, job);
        for (std::size_t i = 0; i < std::size(men); ++i) {
            EXPECT_EQ(m.rate_staff_for_job(person(men[i].id), view), alone[i]) << "person " << men[i].id << ", job " << job;
            EXPECT_EQ(rater->rate(person(men[i].id)), alone[i]) << "person " << men[i].id << ", job " << job;
        }
        EXPECT_EQ(rater->rate(person(6)), -10000) << "job " << job;
        EXPECT_EQ(m.rate_staff_for_job(&person(6), &club(0), nullptr, job), -10000) << "job " << job;
        if (job != job_scout) {
            EXPECT_NE(alone[0], alone[1]) << "job " << job;  // the foreigner and the man of two nations
        }
    }
}

// The ceiling of the manager's job stands at or above the rating of every man the searches meet: at a small club, a
// famous one and a national side, without a viewer and through a chairman whose bytes differ from the men's; for
// the club's own man, the club's and the chairman's favourites and a disliked man, a young man below world
// reputation 4250, a foreigner and a man of the side's nation, a player-manager and an assistant. A man of the
// plain case rates his ceiling less 1, so a ceiling that left out a lift or the loyalty falls below his rating. A
// man unsuitable by his present job has that as his ceiling; a human manager's slot, another job and a factor below
// 0 (a byte too far from the chairman's) leave the ceiling unknown.
TEST_F(STAFF_JOB_RATING, the_manager_jobs_ceiling_stands_at_or_above_every_rating)
{
    test_support::allocate_with_ids(t.preferences, contract_test::people);
    for (STAFF_PREFERENCES& p : t.preferences.records)
        for (int i = 0; i < 3; ++i) p.favourite_staff[i] = p.disliked_staff[i] = -1;
    const auto bytes = [](NON_PLAYER& n) { return reinterpret_cast<std::int8_t*>(&n); };
    NON_PLAYER& chairman = make_non_player(7, 3000);
    for (const int offset : {14, 18, 19, 20, 21, 26, 28, 31, 34}) bytes(chairman)[offset] = 14;
    bytes(chairman)[22] = 8;  // his interference
    person(7).preferences = 7;
    t.preferences.records[7].favourite_staff[0] = 10;
    t.preferences.records[7].disliked_staff[0] = 11;
    struct MAN {
        std::int32_t id, nation, club;
        int job, home, current, world;
        int birth_year;
    };
    const MAN men[] = {
        {5, 0, 0, job_manager, 4250, 4250, 4250, 1975},           // the plain case (of club 0)
        {8, 0, 1, job_manager, 5200, 3100, 4600, 1960},           // club 1's own man
        {9, 0, -1, job_manager, 2500, 6000, 3900, 1984},          // young and below 4250
        {10, 0, 2, job_player_manager, 4400, 4400, 7000, 1970},   // the chairman's favourite
        {11, 0, 2, job_manager, 6000, 6000, 6000, 1970},          // the chairman's dislike
        {12, 1, 2, job_manager, 3000, 5000, 8000, 1968},          // a foreigner
        {13, 0, 0, job_assistant_manager, 4800, 4800, 4800, 1972}, // the club's favourite
        {14, 0, -1, job_player, 7000, 6500, 5000, 1979},
        {15, 0, 0, job_scout, 5000, 5000, 5000, 1970},             // unsuitable above 3250
    };
    for (const MAN& man : men) {
        NON_PLAYER& n = make_non_player(man.id, 0);
        n.home_reputation = static_cast<std::int16_t>(man.home);
        n.current_reputation = static_cast<std::int16_t>(man.current);
        n.world_reputation = static_cast<std::int16_t>(man.world);
        put_at_club(man.id, man.club, man.job);
        person(man.id).nation = man.nation;
        person(man.id).date_of_birth = DATE::DATE_from_dmy(1, 0, man.birth_year);
        if (man.id == 5) continue;  // every byte 0 and every personal one 10: no factor moves him
        for (const int offset : {14, 18, 19, 20, 21, 26, 28, 31, 34}) bytes(n)[offset] = static_cast<std::int8_t>(10 + man.id % 7);
        for (const int offset : {16, 17, 23, 24, 25, 27, 33}) bytes(n)[offset] = static_cast<std::int8_t>(6 + man.id % 11);
        person(man.id).personal_89[0] = static_cast<std::int8_t>(5 + man.id);
        person(man.id).determination = 17;
    }
    club(1).favoured_staff[1] = 13;
    const int none = -10000;
    struct SIDE {
        std::int32_t club;
        int reputation;
        bool chairman;
    };
    const SIDE sides[] = {{1, 3000, false}, {1, 3000, true}, {0, 9500, false}, {0, 9500, true}, {3, 7000, false}, {3, 7000, true}};
    for (const SIDE& side : sides) {
        club(side.club).reputation = static_cast<std::int16_t>(side.reputation);
        club(side.club).chairman = side.chairman ? 7 : -1;
        put_at_club(7, side.club, job_chairman);
        JOB_RATING_VIEW view(club(side.club), nullptr, job_manager);
        for (const MAN& man : men) {
            const int rating = m.rate_staff_for_job(&person(man.id), &club(side.club), nullptr, job_manager);
            const int ceiling = m.manager_rating_ceiling(person(man.id), view);
            EXPECT_LT(ceiling, INT_MAX) << "person " << man.id << " at club " << side.club;
            EXPECT_LE(rating, ceiling) << "person " << man.id << " at club " << side.club;
            if (rating == none && man.job == job_scout) {
                EXPECT_EQ(ceiling, none) << "at club " << side.club;
            }
        }
        if (side.club == 1 && !side.chairman) {
            EXPECT_EQ(m.manager_rating_ceiling(person(5), view), m.rate_staff_for_job(person(5), view) + 1);
        }
    }
    EXPECT_EQ(m.manager_rating_ceiling(person(6), JOB_RATING_VIEW(club(1), nullptr, job_manager)), none);  // no staff data

    club(1).chairman = 7;
    put_at_club(7, 1, job_chairman);
    const JOB_RATING_VIEW coach(club(1), nullptr, job_coach);
    EXPECT_EQ(m.manager_rating_ceiling(person(5), coach), INT_MAX);
    person(contract_test::people).non_player = 5;  // a human manager's slot
    person(contract_test::people).kind = 1;
    EXPECT_EQ(m.manager_rating_ceiling(person(contract_test::people), JOB_RATING_VIEW(club(1), nullptr, job_manager)), INT_MAX);
    bytes(data())[14] = -110;  // 124 from the chairman's byte, past its divisor of 105: his factor falls below 0
    EXPECT_EQ(m.manager_rating_ceiling(person(5), JOB_RATING_VIEW(club(1), nullptr, job_manager)), INT_MAX);
}

}  // namespace
}  // namespace manager_test
