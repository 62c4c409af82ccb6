// The terms of a player's match ability from outside his attributes: captain, supporters, a big match,
// grievances and relations.
#include <cmath>
#include <memory>

#include "base/random.h"
#include "code/match/match_engine.h"
#include "code/services/contracts.h"
#include "code/services/fixtures.h"
#include "tests/match/match_world.h"

using namespace match_test;

namespace {

// Stands in for the contract service: the one person whose id is in holder gets the same contract
// whichever club is asked about, and everyone else gets null. The grievance test edits that
// contract in place between calculations, so each new calculation meets the changed terms.
class ONE_CONTRACT : public CONTRACT_MANAGER_SERVICES {
public:
    const STAFF_CONTRACT* get_contract_with_club(const STAFF& person, const CLUB&) const override
    {
        return person.id == holder ? &contract : nullptr;
    }
    // At -1 nobody holds the contract until a test names a player.
    std::int32_t holder = -1;
    STAFF_CONTRACT contract;
};

}  // namespace

// A home side of a captain (squad slot 0) and a team-mate (slot 1), both aged 26 with every attribute 10,
// influence 20 for the captain: his captaincy score is 20 + 1.5.
class ABILITY_TERMS : public MATCH_WORLD {
protected:
    // The base set-up comes first because the clubs, the date and the players are taken from its
    // world. The seed is set last, so draws made while building the world can't shift the sequence
    // a test starts from.
    void SetUp() override
    {
        MATCH_WORLD::SetUp();
        fixture.home = club(0);
        fixture.away = club(1);
        fixture.comp_id = 0;
        fixture.date = game_state().today;
        PLAYER leader = plain_player();
        leader.influence = 20;
        captain_person = add_player(leader, 0);
        mate_person = add_player(plain_player(), 0);
        engine = std::make_unique<ZEV_MATCH_ENGINE>();
        engine->fixture = &fixture;
        engine->managers[0].club = club(0);
        engine->managers[1].club = club(1);
        seed_random_numbers(3);
    }
    // Places both and names the captain (or nobody).
    void place(bool with_captain = true)
    {
        engine->place_player_in_team(0, 0, captain_person, 1);
        engine->place_player_in_team(0, 1, mate_person, 2);
        engine->managers[0].captain = with_captain ? captain_person : nullptr;
    }
    MATCH_PLAYER& captain() { return engine->player(0, 0); }
    MATCH_PLAYER& mate() { return engine->player(0, 1); }

    // The engine keeps a pointer to this fixture. Members are destroyed in reverse order, so the
    // engine, declared below it, goes first; keep that order.
    MATCH_FIXTURE fixture;
    STAFF* captain_person = nullptr;
    STAFF* mate_person = nullptr;
    std::unique_ptr<ZEV_MATCH_ENGINE> engine;
};

TEST_F(ABILITY_TERMS, the_captain_terms_follow_his_score_age_keeping_and_standing)
{
    // Against the prime row, age 17 halves u and takes v and w to 0.75 of their value; 19 gives
    // 0.75 and 0.85, 22 gives 0.9 throughout, and 33 raises u alone by a twentieth. A recent
    // arrival loses a tenth of u, a short temper a twentieth.
    struct CASE {
        const char* name;
        int age;
        bool in_goal;
        int joined_days_ago, byte_91;
        double u, v, w;
    };
    // D = 21, I = (10 x 2 + 100) x 0.1 = 12: u = 6 x 0.60606, v = (21 x 10 x 0.05 - 15) x 0.5, w = 21 x 12 x 0.005.
    const CASE cases[] = {
        {"in his prime", 26, false, 1000, 10, 3.636364, -2.25, 1.26},
        {"aged 17", 17, false, 1000, 10, 1.818182, -1.6875, 0.945},
        {"aged 19", 19, false, 1000, 10, 2.727273, -1.9125, 1.071},
        {"aged 22", 22, false, 1000, 10, 3.272727, -2.025, 1.134},
        {"aged 33", 33, false, 1000, 10, 3.818182, -2.25, 1.26},
        {"in goal", 26, true, 1000, 10, 3.636364, 0.5, 1.26},
        {"new at the club", 26, false, 100, 10, 3.272727, -2.25, 1.26},
        {"short-tempered", 26, false, 1000, 5, 3.454545, -2.25, 1.26},
    };
    for (const CASE& c : cases) {
        captain_person->age = static_cast<std::int16_t>(c.age);
        captain_person->club_joined = game_state().today.subtract_days(c.joined_days_ago);
        captain_person->personal_89[2] = static_cast<std::int8_t>(c.byte_91);
        place();
        // Keeping goal changes v alone, from -2.25 to 0.5.
        if (c.in_goal) captain().position_code = 1;
        // The score, 21.5 before it becomes a whole number, must be the same in every row.
        // Otherwise a difference in the terms could come from the score and not from the condition
        // under test.
        ASSERT_EQ(captain().get_captaincy_score(), 21) << c.name;
        // The terms are asked of the team-mate, who gets them from the captain named for his side.
        const CAPTAIN_TERMS t = mate().get_captain_terms();
        EXPECT_NEAR(t.u, c.u, 1e-5) << c.name;
        EXPECT_NEAR(t.v, c.v, 1e-5) << c.name;
        EXPECT_NEAR(t.w, c.w, 1e-5) << c.name;
    }
}

TEST_F(ABILITY_TERMS, without_a_captain_the_terms_are_zero_and_a_good_one_lifts_the_side)
{
    place(false);
    const CAPTAIN_TERMS none = mate().get_captain_terms();
    EXPECT_EQ(none.u, 0.0);
    EXPECT_EQ(none.v, 0.0);
    EXPECT_EQ(none.w, 0.0);
    engine->team_value[0] = 100;  // the side's figure leaves u as it is
    mate().calculate_ability_values();
    // Each calculation overwrites the player's values, so the figures without a captain are copied
    // before one is named.
    const int alone = mate().match_ability;
    const float work_alone = mate().ability[ability_work_rate];
    engine->managers[0].captain = captain_person;
    mate().calculate_ability_values();
    // u x 1.75 = 6.36 ability points, halved: 3 more; work rate + v / 2.
    EXPECT_EQ(mate().match_ability - alone, 3);
    // The same captain who raises the ability lowers the work rate, because v is negative at his
    // score: -2.25 / 2 = -1.125.
    EXPECT_NEAR(mate().ability[ability_work_rate] - work_alone, -1.125, 1e-4);
}

TEST_F(ABILITY_TERMS, the_supporters_term_weighs_the_regard_against_his_temperament)
{
    // The limits depend on the position: an outfield player's term stays within -10 to 10, a
    // goalkeeper's within -5 to 15. A sum of -15 therefore counts as -10 outfield but only -5 in
    // goal.
    struct CASE {
        int home_regard, away_regard, determination, byte_90, byte_91;
        bool in_goal;
        int term;
    };
    const CASE cases[] = {
        {20, 0, 10, 10, 10, false, 5},
        {0, 0, 15, 10, 10, false, 5},
        {0, -20, 15, 10, 10, false, 10},   // 5 + 10 capped
        {0, -20, 15, 10, 10, true, 15},    // a goalkeeper goes to 15
        {0, -20, 5, 5, 10, false, -10},    // -5 - 10 capped
        {0, -20, 5, 5, 10, true, -5},
        {0, 30, 10, 10, 20, false, 10},    // the away fans add at most 10
        {0, 5, 10, 10, 14, false, 2},
    };
    place();
    for (const CASE& c : cases) {
        MATCH_PLAYER& p = mate();
        p.home_fans_regard = static_cast<std::int16_t>(c.home_regard);
        p.away_fans_regard = static_cast<std::int16_t>(c.away_regard);
        // The temperament goes into the person's own record after he was placed, and he is not
        // placed again: the term has to read it afresh at each call.
        mate_person->determination = static_cast<std::int8_t>(c.determination);
        mate_person->personal_89[1] = static_cast<std::int8_t>(c.byte_90);
        mate_person->personal_89[2] = static_cast<std::int8_t>(c.byte_91);
        p.position_code = c.in_goal ? 1 : 0x210;
        EXPECT_EQ(p.get_supporters_term(), c.term) << c.home_regard << " " << c.away_regard << " " << c.in_goal;
    }
}

TEST_F(ABILITY_TERMS, a_young_player_without_a_name_feels_a_big_competition)
{
    // The fixture only points at this local competition, so it must stay alive for every penalty
    // call below.
    CLUB_COMP comp{};
    fixture.comp = &comp;
    // With g = 20, M = 10000 - 2250 = 7750, so a reputation of 5000 falls 2750 short. The penalty
    // moves in steps of 2.5, and a goalkeeper's is one step lower. The last four rows have
    // reputation 0, so only the importance, age or fixture kind can be what spares him.
    struct CASE {
        const char* name;
        int importance, kind, age, world_reputation;
        bool in_goal;
        float penalty;
    };
    // Byte 90 is 10: L = 1500 + 750 past 21, so M = 500 g - 2250.
    const CASE cases[] = {
        {"shortfall 2750", 20, 0, 22, 5000, false, 7.5f},
        {"shortfall 2750 in goal", 20, 0, 22, 5000, true, 5.0f},
        {"shortfall 1750", 20, 0, 22, 6000, false, 5.0f},
        {"shortfall 1750 in goal", 20, 0, 22, 6000, true, 2.5f},
        {"shortfall 750", 20, 0, 22, 7000, false, 2.5f},
        {"no shortfall", 20, 0, 22, 8000, false, 0.0f},
        {"not big enough", 13, 0, 22, 0, false, 0.0f},
        {"aged 24", 20, 0, 24, 0, false, 0.0f},
        {"fixture kind 6", 20, 6, 22, 0, false, 0.0f},
        {"no importance", 0, 0, 22, 0, false, 0.0f},
    };
    place();
    for (const CASE& c : cases) {
        comp.reputation = static_cast<decltype(comp.reputation)>(c.importance);
        fixture.kind = static_cast<std::uint8_t>(c.kind);
        mate_person->age = static_cast<std::int16_t>(c.age);
        mate().world_reputation = static_cast<std::int16_t>(c.world_reputation);
        mate().position_code = c.in_goal ? 1 : 0x210;
        // Exact comparison works here because multiples of 2.5 have no rounding error in a float.
        EXPECT_EQ(mate().get_big_match_penalty(), c.penalty) << c.name;
    }
}

TEST_F(ABILITY_TERMS, grievances_and_relations_move_the_work_rate)
{
    ONE_CONTRACT contracts;
    contracts.holder = mate_person->id;
    contracts.contract.club = 0;
    // Declared after the contracts it points to, so the service is uninstalled before they are
    // destroyed.
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> installed(&contracts);
    record_of(mate_person).world_reputation = 6000;  // a name: nothing holds him back but his temper
    place(false);
    mate().calculate_ability_values();
    // These three figures are the baseline for the relations and bonus checks at the end; the
    // table below measures its own baseline row by row.
    const float work = mate().ability[ability_work_rate];
    const float aggression = mate().ability[ability_aggression];
    const float teamwork = mate().ability[ability_teamwork];
    // Being unsettled costs work rate only, and less the calmer he is. Grievances over his
    // standing cost decisions as well, and two of them multiply: 0.8 x 0.8 = 0.64.
    struct CASE {
        const char* name;
        std::int32_t grievances;
        int byte_90, byte_91, byte_93;
        float work_factor, decisions_factor;
    };
    const CASE cases[] = {
        {"unsettled, very short-tempered", 0x38DA00, 10, 1, 10, 0.8f, 1.0f},
        {"unsettled, short-tempered", 0x38DA00, 10, 5, 10, 0.95f, 1.0f},
        {"unsettled, calm", 0x38DA00, 10, 10, 10, 1.0f, 1.0f},
        {"his standing, nothing to hold him", 0x20000, 2, 3, 5, 0.8f, 0.8f},
        {"both standing grievances, nothing to hold him", 0x20040, 2, 3, 5, 0.64f, 0.64f},
        {"no grievance", 0, 2, 3, 5, 1.0f, 1.0f},
    };
    for (const CASE& c : cases) {
        contracts.contract.grievances = c.grievances;
        mate_person->personal_89[1] = static_cast<std::int8_t>(c.byte_90);
        mate_person->personal_89[2] = static_cast<std::int8_t>(c.byte_91);
        mate_person->personal_89[4] = static_cast<std::int8_t>(c.byte_93);
        mate().calculate_ability_values();
        // The values read byte 91 too: compare against the same player without the grievance.
        const std::int32_t kept = contracts.contract.grievances;
        contracts.contract.grievances = 0;
        mate().calculate_ability_values();
        const float plain_work = mate().ability[ability_work_rate];
        const float decisions = mate().ability[ability_decisions];
        // The grievance has to be back before the last calculation, since the checks read the
        // values that one leaves behind.
        contracts.contract.grievances = kept;
        mate().calculate_ability_values();
        EXPECT_NEAR(mate().ability[ability_work_rate], plain_work * c.work_factor, 1e-3) << c.name;
        EXPECT_NEAR(mate().ability[ability_decisions], decisions * c.decisions_factor, 1e-3) << c.name;
    }
    // Relations: he dislikes the opponent (+5 work rate, aggression + 0.2 h with h = 25 - 10).
    contracts.contract.grievances = 0;
    // Back to the temperament the baseline was taken with; the last row's bytes would shift the
    // work rate and aggression by themselves.
    mate_person->personal_89[1] = mate_person->personal_89[2] = mate_person->personal_89[4] = 10;
    test_support::allocate_with_ids(database_tables().preferences, 1);
    STAFF_PREFERENCES& likes = database_tables().preferences[0];
    // Every entry must be -1 for nobody: 0 is a real id, that of his own club.
    for (int n = 0; n < 3; ++n) likes.favourite_clubs[n] = likes.disliked_clubs[n] = likes.favourite_staff[n] = likes.disliked_staff[n] = -1;
    likes.disliked_clubs[0] = 1;
    mate_person->preferences = 0;
    mate().calculate_ability_values();
    EXPECT_NEAR(mate().ability[ability_work_rate], work + 5, 1e-3);
    // With h = 15 the dislike adds 0.2 x 15 = 3.
    EXPECT_NEAR(mate().ability[ability_aggression], aggression + 3, 1e-3);
    // Not for a home reserve side's match.
    fixture.home_first_team = 0;
    mate().calculate_ability_values();
    EXPECT_NEAR(mate().ability[ability_work_rate], work, 1e-3);
    fixture.home_first_team = 1;
    // A goal bonus above the wage's fortieth part turns him selfish: teamwork - (bonus x 40 / wage) x h x 0.1333.
    likes.disliked_clubs[0] = -1;
    // A fortieth of 4000 is 100, so the bonus of 200 is above it. It gives 200 x 40 / 4000 = 2,
    // and 2 x 15 x 0.1333 takes 4 points off his teamwork.
    contracts.contract.wage = 4000;
    contracts.contract.bonuses[bonus_goal] = 200;
    contracts.contract.bonuses[bonus_clean_sheet] = -1;
    mate().calculate_ability_values();
    EXPECT_NEAR(mate().ability[ability_teamwork], teamwork - 2.0f * 15 * 0.13333334f, 1e-3);
}

TEST_F(ABILITY_TERMS, a_signing_not_yet_settled_plays_below_himself_whatever_clubs_want_him)
{
    place(false);
    // The table is indexed by person id, so it needs id + 1 entries. The reference below is taken
    // only after the resize, which may move the entries.
    game_state().staff_runtime.resize(static_cast<std::size_t>(mate_person->id) + 1);
    STAFF_RUNTIME_INFO& runtime = game_state().staff_runtime[static_cast<std::size_t>(mate_person->id)];
    runtime.flags = 0x0F;  // fifteen computer clubs have him on their shortlists: no weight on his play
    mate().calculate_ability_values();
    const int settled = mate().match_ability;
    // Cleared before the discontent is set, so that the drop checked at the end comes from the
    // discontent alone.
    runtime.flags = 0;
    mate().calculate_ability_values();
    EXPECT_EQ(mate().match_ability, settled);
    runtime.discontent = 20;  // his settling in still to come takes 20 off his ability, half of it off the match's
    mate().calculate_ability_values();
    EXPECT_EQ(mate().match_ability, settled - 10);
}
