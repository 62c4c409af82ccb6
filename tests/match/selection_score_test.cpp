/*
 * Checks the figures that rate a player for a place on the pitch: the selection score, the
 * position rating and the ceiling on that rating. The tests build their people in a MATCH_WORLD
 * and, where condition, contract, injury or season matters, install a small service with fixed
 * answers. The earlier tests compare results with sums worked by hand from a position fit P and an
 * ability figure A. The later ones hold the quicker routes (many codes at once, a memo, a
 * place-free score) to the result of the plain call, and the ceiling to the ratings it has to
 * cover.
 */
#include "code/match/selection_score.h"

#include <array>
#include <climits>
#include <vector>

#include "code/match/match_services.h"
#include "code/services/contracts.h"
#include "code/services/kept_likes.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "tests/match/match_world.h"

using namespace match_test;

namespace {

// Gives everyone the same condition, so that the condition a test names is the one the score works
// with. The object has to be declared before the SCOPED_SERVICE that is handed its address: locals
// are destroyed in reverse order, so the service is taken down while the object still exists.
class FIXED_CONDITION : public PLAYER_FITNESS_SERVICES {
public:
    explicit FIXED_CONDITION(int condition) : condition_(condition) {}
    int get_condition(const STAFF&) const override { return condition_; }

private:
    int condition_;
};

// Hands the same contract to whoever is asked about. With a club named, it answers only if the
// contract's club has that club's id and otherwise returns null, so a test decides whose player he
// is by setting contract.club.
class ONE_CONTRACT : public CONTRACT_MANAGER_SERVICES {
public:
    STAFF_CONTRACT contract;
    const STAFF_CONTRACT* get_contract(const STAFF&) const override { return &contract; }
    const STAFF_CONTRACT* get_contract_with_club(const STAFF&, const CLUB& club) const override
    {
        return club.id == contract.club ? &contract : nullptr;
    }
};

// Shortens the plain call for tests that need no instructions, role or second code, which are
// passed as zero. The player record is found through the person, and a null person gives a null
// player instead of a dereference. The default minimum of -1 sets no bar.
std::int32_t score(const STAFF* person, std::uint16_t code, std::int32_t options, const CLUB* club = nullptr,
                   std::int32_t minimum = -1, const HOLIDAY_TEAM_ENTRY* holiday = nullptr)
{
    const PLAYER* player = person ? database_tables().players.get(person->player) : nullptr;
    return get_player_selection_score(person, player, nullptr, code, options, club, nullptr, nullptr, minimum, 0, 0, 0, 0,
                                      0, holiday);
}

// A code joins a bit for the line with a bit for the side. By the cases below, 0x4 is a defender
// and 0x40 a forward, while 0x200 is the centre, 0x80 the left and 0x800 the right; thus 0x204 is
// a centre back and 0x084 a left back.
constexpr std::uint16_t centre_back = 0x204;
constexpr std::uint16_t centre_forward = 0x240;

}  // namespace

class SELECTION_SCORE : public MATCH_WORLD {
protected:
    // A manager of club 0, and a defender, an old forward and a young midfielder.
    std::array<STAFF*, 3> add_manager_and_three_players()
    {
        // The manager belongs to club 0, the club whose scores the memo tests ask for. The braced
        // list below is evaluated from left to right, so the three players are added in the order
        // in which they are returned.
        add_manager(0, 14, 12);
        PLAYER old_forward = natural(&PLAYER::striker_rating);
        old_forward.current_reputation = 7000;
        return {add_player(natural(&PLAYER::defender_rating)), add_player(old_forward, 0, 35),
                add_player(natural(&PLAYER::midfielder_rating), 1, 19)};
    }
};

// With this option alone the score is the bare fit, the sum of a part for the line and a part for
// the side. A natural centre back gets 100 + 100 = 200 at his own place and -124 + 100 = -24 at
// centre forward. Later tests use these two figures as P.
TEST_F(SELECTION_SCORE, position_fit_alone_is_returned_under_ignore_condition_only)
{
    struct CASE {
        const char* what;
        PLAYER record;
        std::uint16_t code;
        std::uint16_t second;
        std::int32_t fit;
    };
    // His defending is as good as his goalkeeping, so the -200 at a defender's code can come only
    // from his being a natural keeper. The centre rating of 10 makes the side part (10 - 10) x 10
    // = 0, which leaves 100 + 0 in goal.
    PLAYER keeper = plain_player();
    keeper.goalkeeper_rating = 20;
    keeper.defender_rating = 20;
    keeper.centre_rating = 10;
    // A copy that differs in one point of goalkeeping, to show that 20 is a case of its own. At 19
    // the line part in goal is 19 x 19 - 300 = 61.
    PLAYER weak_keeper = keeper;
    weak_keeper.goalkeeper_rating = 19;
    PLAYER wide_back = natural(&PLAYER::defender_rating);
    wide_back.left_side_rating = 20;
    const CASE cases[] = {
        {"a natural keeper at a defender's code gets -200 whatever his defending", keeper, centre_back, 0, -200},
        {"a natural keeper in goal", keeper, 0x201, 0, 100 + 0},
        {"a natural centre back", natural(&PLAYER::defender_rating), centre_back, 0, 100 + 100},
        {"a natural centre back at forward", natural(&PLAYER::defender_rating), centre_forward, 0, -124 + 100},
        {"a keeper of 19 in goal", weak_keeper, 0x201, 0, 19 * 19 - 300 + 0},
        {"a second code weighs one third", natural(&PLAYER::defender_rating), centre_back, 0x240, (2 * 200 + (-124 + 100)) / 3},
        {"a left back at the left", wide_back, 0x084, 0, 100 + 100},
        {"a left back at the right", wide_back, 0x804, 0, 100 + (1 - 10) * 10},
    };
    // The table's expected values are in integer arithmetic, like the score. With a second code
    // the first counts twice: (2 x 200 - 24) / 3 = 376 / 3, which is cut to 125.
    for (const CASE& c : cases) {
        const STAFF* person = add_player(c.record);
        const PLAYER* player = database_tables().players.get(person->player);
        EXPECT_EQ(get_player_selection_score(person, player, nullptr, c.code, PICK_IGNORE_CONDITION, nullptr, nullptr,
                                             nullptr, -1, 0, 0, 0, 0, c.second, nullptr),
                  c.fit)
            << c.what;
    }
}

// Either record may be missing: the first call has neither person nor player, the second a real
// person with a null player. Both must give score_refused, whether the condition is ignored or
// not.
TEST_F(SELECTION_SCORE, missing_records_are_refused)
{
    EXPECT_EQ(score(nullptr, centre_back, PICK_IGNORE_CONDITION), score_refused);
    const STAFF* person = add_player(plain_player());
    EXPECT_EQ(get_player_selection_score(person, nullptr, nullptr, centre_back, 0, nullptr, nullptr, nullptr, -1, 0, 0, 0,
                                         0, 0, nullptr),
              score_refused);
}

// Below 5750 the result is made of the condition, 100 P and a fixed deduction. The options ask for
// reputation, morale and profile as well, so if one of those terms were added before the return,
// the exact sums would no longer hold.
TEST_F(SELECTION_SCORE, poor_condition_returns_before_any_other_term)
{
    const STAFF* person = add_player(natural(&PLAYER::defender_rating));
    struct CASE {
        int condition;
        std::int32_t expected;
    };
    // P is the natural centre back's fit. The two rows then come to 3499 + 20000 - 525000 =
    // -501501 and 5749 + 20000 - 25000 = 749, so a very tired man falls far behind one who is
    // nearly fit enough.
    const std::int32_t P = 200;
    const CASE cases[] = {
        {3499, 3499 + 100 * P - 525000},
        {5749, 5749 + 100 * P - 25000},
    };
    for (const CASE& c : cases) {
        const FIXED_CONDITION fitness(c.condition);
        SCOPED_SERVICE<PLAYER_FITNESS_SERVICES> installed(&fitness);
        EXPECT_EQ(score(person, centre_back, PICK_CURRENT_REPUTATION | PICK_MORALE | PICK_PROFILE), c.expected) << c.condition;
    }
    // From 5750 up the condition is an ability term, 3 x 5750 / 100 - 280; A below 1 is added to P.
    const FIXED_CONDITION fitness(5750);
    // At 5750 the integer division gives 17250 / 100 = 172, so A = 100 + 172 - 280 = -8. Being
    // below 1 it is added to the fit and not multiplied with it: -8 + 200 = 192.
    SCOPED_SERVICE<PLAYER_FITNESS_SERVICES> installed(&fitness);
    EXPECT_EQ(score(person, centre_back, PICK_CURRENT_REPUTATION), (100 + 3 * 5750 / 100 - 280) + P);
    // Installed while the service above is still in scope, so this later one must be the one that
    // answers. At 9500 the condition takes (9500 - 10000) / 100 = -5 from an ability of 100, and
    // the score is 95 x 200 = 19000.
    const FIXED_CONDITION fresh(9500);
    SCOPED_SERVICE<PLAYER_FITNESS_SERVICES> reinstalled(&fresh);
    EXPECT_EQ(score(person, centre_back, PICK_CURRENT_REPUTATION), (100 + (9500 - 10000) / 100) * P);
}

TEST_F(SELECTION_SCORE, ability_terms_average_and_combine_with_the_fit)
{
    // A reputation counts as one fiftieth of its value, and the terms asked for are averaged: (120
    // + 60) / 2 = 90, times the fit of 200, makes 18000. The condition is ignored so that it adds
    // no term of its own to the average.
    PLAYER record = natural(&PLAYER::defender_rating);
    record.current_reputation = 6000;  // 120
    record.world_reputation = 3000;    // 60
    const STAFF* person = add_player(record, -1);
    const std::int32_t options = PICK_CURRENT_REPUTATION | PICK_WORLD_REPUTATION | PICK_IGNORE_CONDITION;
    EXPECT_EQ(score(person, centre_back, options), 200 * 90);
    // Above 150 the average is stretched by half.
    record_of(person).current_reputation = 10000;
    // Both terms are now 200, and so is their average. The part above 150 counts one and a half
    // times: 50 x 3 / 2 + 150 = 225, and 225 x 200 = 45000.
    record_of(person).world_reputation = 10000;
    EXPECT_EQ(score(person, centre_back, options), 200 * (50 * 3 / 2 + 150));
    // A negative fit multiplies 500 - A.
    EXPECT_EQ(score(person, centre_forward, options), (500 - 225) * (-124 + 100));
}

// Contract factors replace the ability of a 19-year-old with more than 10 caps by a flat 5. The
// lift for his own club is then the larger of adding 5 and adding 5 per cent, max(10, 5.25) = 10,
// which gives 2000.
TEST_F(SELECTION_SCORE, a_young_international_under_contract_factors_is_rated_five)
{
    ONE_CONTRACT contracts;
    contracts.contract.club = 0;
    contracts.contract.playing_time_satisfaction = 50;
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> installed(&contracts);
    STAFF* person = add_player(natural(&PLAYER::defender_rating), 0, 19);
    person->international_caps = 11;
    const std::int32_t options = PICK_CURRENT_REPUTATION | PICK_CONTRACT_FACTORS | PICK_IGNORE_CONDITION;
    // A = 5, then his own club lifts it to max(5 + 5, 1.05 x 5).
    EXPECT_EQ(score(person, centre_back, options, club(0)), 200 * 10);
    // One cap fewer and he keeps his ability of 100. Adding 5 and multiplying by 1.05 now agree at
    // 105, so the score is 21000. The pair of calls fixes the limit between 10 and 11 caps.
    person->international_caps = 10;
    EXPECT_EQ(score(person, centre_back, options, club(0)), 200 * 105);
}

// A negative reputation passes when no minimum is set. Handing over a holiday team is enough to
// refuse the same player, because it raises the minimum from -1 to 0; no entry is filled in for
// him here.
TEST_F(SELECTION_SCORE, a_broken_minimum_is_refused_and_a_holiday_team_sets_it_to_zero)
{
    PLAYER record = natural(&PLAYER::defender_rating);
    record.current_reputation = -100;
    const STAFF* person = add_player(record, -1);
    HOLIDAY_TEAM_ENTRY holiday[holiday_team_size];
    EXPECT_NE(score(person, centre_back, PICK_CURRENT_REPUTATION | PICK_IGNORE_CONDITION), score_refused);
    EXPECT_EQ(score(person, centre_back, PICK_CURRENT_REPUTATION | PICK_IGNORE_CONDITION, nullptr, -1, holiday), score_refused);
    // A reputation of 2000 is an ability of 40 and a score of 200 x 40 = 8000. A minimum of 8001
    // refuses it and one of 8000 lets it through, so the minimum itself is still good enough.
    record_of(person).current_reputation = 2000;
    EXPECT_EQ(score(person, centre_back, PICK_CURRENT_REPUTATION | PICK_IGNORE_CONDITION, nullptr, 8001), score_refused);
    EXPECT_EQ(score(person, centre_back, PICK_CURRENT_REPUTATION | PICK_IGNORE_CONDITION, nullptr, 8000), 200 * 40);
}

TEST_F(SELECTION_SCORE, a_holiday_team_member_in_the_eleven_gets_the_large_bonus)
{
    const STAFF* person = add_player(natural(&PLAYER::defender_rating), -1);
    HOLIDAY_TEAM_ENTRY holiday[holiday_team_size];
    // An entry is matched by the person's id, and index 3 lies within the eleven. The base score
    // is 200 x 100 = 20000 and the bonus max(40000, 10000) + 40000 = 80000, 100000 in all. The
    // condition is read in this test, since the bonus depends on it.
    holiday[3] = {person->id, centre_back};
    const std::int32_t options = PICK_CURRENT_REPUTATION;
    // Fresh (h = 10000): bonus = (2 - 1) x (max(200 P, 10000) + 40000).
    EXPECT_EQ(score(person, centre_back, options, nullptr, -1, holiday), 200 * 100 + 200 * 200 + 40000);
    // An id of -1 matches nobody. The rest of the entry stays as it was, so the drop back to 20000
    // shows that the bonus hangs on the person and not on the code kept beside him.
    holiday[3].person = -1;
    EXPECT_EQ(score(person, centre_back, options, nullptr, -1, holiday), 200 * 100);
}

TEST_F(SELECTION_SCORE, profile_rules_out_the_very_old_and_retiring)
{
    // Reports everyone as about to retire. The override is private, but the scoring code calls it
    // through the base class, and access is checked against the type used for the call, so it is
    // still reached.
    class RETIRING : public PLAYER_PROFILE_SERVICES {
        int get_retirement_status(const STAFF&) const override { return 1; }
    };
    const STAFF* old = add_player(natural(&PLAYER::defender_rating), -1, 43);
    EXPECT_EQ(score(old, centre_back, PICK_PROFILE | PICK_IGNORE_CONDITION), score_unavailable);
    // At 41 he may still be scored, while at 43 the profile rules a player out. The same man is
    // asked about again once the retiring service is installed, so the change to score_unavailable
    // is due to that answer and not to his age.
    const STAFF* veteran = add_player(natural(&PLAYER::defender_rating), -1, 41);
    EXPECT_NE(score(veteran, centre_back, PICK_PROFILE | PICK_IGNORE_CONDITION), score_unavailable);
    const RETIRING retiring;
    SCOPED_SERVICE<PLAYER_PROFILE_SERVICES> installed(&retiring);
    EXPECT_EQ(score(veteran, centre_back, PICK_PROFILE | PICK_IGNORE_CONDITION), score_unavailable);
}

class POSITION_RATING : public MATCH_WORLD {};

// The figures follow from k = 10: one year over the limit leaves 90 of 100, two years 80 and six
// years 40. The A - 5 side of the minimum does not bite in these rows; it would once k passed 20,
// as with k = 30, where one year would leave 96 by the first side and 95 by the second.
TEST_F(POSITION_RATING, an_old_forward_declines_by_age_over_his_limit)
{
    club(1)->reputation = 6500;
    const std::int32_t options = PICK_CURRENT_REPUTATION | PICK_PROFILE | PICK_IGNORE_CONDITION;
    struct CASE {
        int age;
        int A;
    };
    // k = max((7000 - 6500) / 100, 10) = 10, limit 34 for a natural forward: A = min((1 - (age - 34) / 10) A, A - 5).
    const CASE cases[] = {{34, 100}, {35, 90}, {36, 80}, {40, 40}};
    for (const CASE& c : cases) {
        const STAFF* person = add_player(natural(&PLAYER::striker_rating), 0, c.age);
        EXPECT_EQ(get_player_position_rating(person, centre_forward, options, club(1), -1, nullptr), 200 * c.A) << c.age;
    }
}

// The position rating has a lower limit for poor condition than the selection score: 4999 is poor
// here and 5000 is not, while the score still treats 5749 as poor. At 4999 the result is 4999 +
// 20000 - 200000 = -175001.
TEST_F(POSITION_RATING, poor_condition_and_missing_records)
{
    const STAFF* person = add_player(natural(&PLAYER::defender_rating));
    const FIXED_CONDITION tired(4999);
    SCOPED_SERVICE<PLAYER_FITNESS_SERVICES> installed(&tired);
    EXPECT_EQ(get_player_position_rating(person, centre_back, PICK_CURRENT_REPUTATION, nullptr, -1, nullptr),
              4999 + 100 * 200 - 200000);
    const FIXED_CONDITION fit(5000);
    SCOPED_SERVICE<PLAYER_FITNESS_SERVICES> reinstalled(&fit);
    EXPECT_GT(get_player_position_rating(person, centre_back, PICK_CURRENT_REPUTATION, nullptr, -1, nullptr), 0);
    EXPECT_EQ(get_player_position_rating(nullptr, centre_back, 0, nullptr, -1, nullptr), score_refused);
}

// Goes through the service object instead of the free function, with -1 for the three arguments
// that do not matter here. The bare fits come back unchanged, 200 at the natural place and -24 at
// centre forward, so the person and the code arrive as given.
TEST_F(POSITION_RATING, the_database_reaches_it_through_the_match_services)
{
    const STAFF* person = add_player(natural(&PLAYER::defender_rating));
    const MATCH_POSITION_RATER rater;
    EXPECT_EQ(rater.get_player_position_rating(*person, centre_back, PICK_IGNORE_CONDITION, -1, -1, -1), 200);
    EXPECT_EQ(rater.get_player_position_rating(*person, centre_forward, PICK_IGNORE_CONDITION, -1, -1, -1), -24);
}

TEST_F(SELECTION_SCORE, scores_and_ratings_at_many_codes_at_once_are_those_code_by_code)
{
    FIXED_CONDITION fit(9200);
    SCOPED_SERVICE<PLAYER_FITNESS_SERVICES> condition(&fit);
    const std::array<STAFF*, 3> persons = add_manager_and_three_players();
    const std::uint16_t codes[] = {0x1, centre_back, 0x84, 0x210, 0x820, centre_forward, 0x1040, 0x90};
    // The club sides' options, a national side's (contract factors), a rest pick's, two that read the code
    // beyond the fit (profile, manager's fit) and the squad assessment's first-team ratings.
    const std::int32_t option_sets[] = {0xCA0CA, 0xCA0CA | PICK_SQUAD_STATUS | PICK_JUDGED_POTENTIAL, 0x208A09C, 0xA520C2,
                                        PICK_JUDGED_ABILITY | PICK_CURRENT_REPUTATION | PICK_PROFILE | PICK_MANAGER_FIT,
                                        PICK_IGNORE_CONDITION, 0x18C2};
    // Seven sets of options, two minimums, three people and eight codes make 336 comparisons for
    // the scores and as many for the ratings. The minimum of 20000 is what a fit of 200 and an
    // ability of 100 would just reach, so the handling of a bar is compared as well as the sums.
    for (const std::int32_t options : option_sets) {
        for (const std::int32_t minimum : {-1, 20000}) {
            // One memo serves the three people in turn under the same options and minimum. Terms
            // left over from the person before would show up as a difference from the plain score.
            SCORE_MEMO memo;
            for (STAFF* person : persons) {
                const PLAYER* player = database_tables().players.get(person->player);
                // Sized from the list of codes, as the results come back in the same order: entry
                // n belongs to codes[n]. A code added to the list therefore needs no other change
                // here.
                std::int32_t at_once[std::size(codes)];
                get_player_selection_scores(person, player, codes, static_cast<int>(std::size(codes)), options, club(0), nullptr,
                                            nullptr, minimum, memo, at_once);
                std::int32_t rated[std::size(codes)];
                get_player_position_ratings(person, codes, static_cast<int>(std::size(codes)), options, club(0), minimum, nullptr,
                                            rated);
                for (std::size_t n = 0; n < std::size(codes); ++n) {
                    const std::int32_t plain = get_player_selection_score(person, player, nullptr, codes[n], options, club(0), nullptr,
                                                                          nullptr, minimum, 0, 0, 0, 0, 0, nullptr);
                    // The unary plus on the id yields a plain value, so the message is given a
                    // number and not a reference to the record's field.
                    EXPECT_EQ(at_once[n], plain) << +person->id << " at " << codes[n] << " options " << options;
                    EXPECT_EQ(rated[n], get_player_position_rating(person, codes[n], options, club(0), minimum, nullptr))
                        << +person->id << " at " << codes[n] << " options " << options;
                }
            }
        }
    }
}

TEST_F(SELECTION_SCORE, a_memo_of_the_shared_terms_gives_the_same_scores_at_every_place)
{
    FIXED_CONDITION fit(9200);
    SCOPED_SERVICE<PLAYER_FITNESS_SERVICES> condition(&fit);
    const std::array<STAFF*, 3> persons = add_manager_and_three_players();
    const std::uint16_t codes[] = {0x1, centre_back, 0x84, 0x210, 0x820, centre_forward, 0x1040};
    const std::int32_t option_sets[] = {PICK_JUDGED_ABILITY | PICK_CURRENT_REPUTATION | PICK_PROFILE | PICK_MANAGER_FIT,
                                        0xCA0CA | PICK_SUBSTITUTES, 0xA520C2, PICK_WORLD_REPUTATION | PICK_JUDGED_POTENTIAL,
                                        0xCA0CA | PICK_PROFILE | PICK_CONTRACT_FACTORS};
    for (const std::int32_t options : option_sets) {
        for (const std::int32_t minimum : {-1, 20000}) {
            SCORE_MEMO memo;
            // A caller's kept input, whose person's and place's fields change from score to score, with a memo of
            // its own.
            SCORE_INPUT kept{nullptr, nullptr, nullptr, 0, options, club(0), nullptr, nullptr, minimum, 0, 0, 0x102, 0, nullptr, false};
            // Kept apart from the first memo so that the two ways of calling cannot help each
            // other: a term stored by the call with separate arguments must not hide one that the
            // kept input failed to work out.
            SCORE_MEMO kept_memo;
            for (STAFF* person : persons) {
                for (const std::uint16_t code : codes) {
                    const PLAYER* player = database_tables().players.get(person->player);
                    // Slots of other instructions and roles in turn, as a formation has them.
                    const std::uint32_t instructions = (code & 0x40) ? 0x2800000u : (code & 0x10) ? 0x8004u : 0x1u;
                    // Along the list of codes the slots sometimes repeat and sometimes change.
                    // 0x204 and 0x84 follow each other with instructions 0x1 and role 4 in both;
                    // 0x210 then brings 0x8004 and role 2, and 0x820 goes back to 0x1. The memo
                    // has to notice each change and may reuse its terms where there is none.
                    const std::uint8_t role = (code & 0x4) ? 4 : 2;
                    const std::int32_t plain = get_player_selection_score(person, player, nullptr, code, options, club(0), nullptr,
                                                                          nullptr, minimum, instructions, 0, role, 0x102, 0, nullptr);
                    // The one memo passes from person to person: each new person is worked out afresh.
                    const std::int32_t memoised = get_player_selection_score(person, player, nullptr, code, options, club(0),
                                                                             nullptr, nullptr, minimum, instructions, 0, role, 0x102, 0,
                                                                             nullptr, &memo);
                    EXPECT_EQ(memoised, plain) << +person->id << " at " << code << " options " << options;
                    // These five fields are all that is changed between scores; options, club and
                    // minimum stay as they were set for the memo's whole life. A field left over
                    // from the place before would give that place's score.
                    kept.person = person;
                    kept.player = player;
                    kept.code = code;
                    kept.instructions = instructions;
                    kept.role = role;
                    EXPECT_EQ(get_player_selection_score(kept, &kept_memo), plain)
                        << "kept input: " << +person->id << " at " << code << " options " << options;
                }
            }
        }
    }
}

TEST_F(SELECTION_SCORE, a_memo_of_a_place_is_not_taken_for_a_place_of_another_kind)
{
    // Runs of places with the same instructions, where the memo's stage serves, broken by a goalkeeper's or a
    // forward's place (which the profile's age terms tell apart) and by other instructions or options.
    FIXED_CONDITION fit(9200);
    SCOPED_SERVICE<PLAYER_FITNESS_SERVICES> condition(&fit);
    const std::array<STAFF*, 3> three = add_manager_and_three_players();
    // The fourth player is a forward of 33 beside the one of 35, so that under the profile the age
    // terms are tried on forwards of different ages.
    const std::array<STAFF*, 4> persons = {three[0], three[1], three[2], add_player(natural(&PLAYER::striker_rating), 0, 33)};
    struct PLACE {
        std::uint16_t code;
        std::uint32_t instructions;
        std::uint8_t role;
    };
    // The first five places have the same instructions and role, so only the code tells the
    // goalkeeper's place and the two forwards' places from the defenders'. The two places at 0x210
    // are the reverse: code and instructions agree and only the role differs, 4 and then 1.
    const PLACE places[] = {{centre_back, 0x1, 4}, {0x84, 0x1, 4},      {0x1, 0x1, 4},          {centre_forward, 0x1, 4},
                            {0x1040, 0x1, 4},      {0x210, 0x8004, 4}, {0x210, 0x8004, 1},     {0x820, 0x2800000, 2}};
    // The first set asks for the profile, whose age terms depend on the kind of place. The second
    // is the same without it, and the third adds the substitutes option instead.
    for (const std::int32_t options : {0xCA0CA | PICK_PROFILE, 0xCA0CA, 0xCA0CA | PICK_SUBSTITUTES}) {
        SCORE_MEMO memo;
        for (STAFF* person : persons) {
            const PLAYER* player = database_tables().players.get(person->player);
            for (const PLACE& place : places) {
                const std::int32_t plain = get_player_selection_score(person, player, nullptr, place.code, options, club(0), nullptr,
                                                                      nullptr, -1, place.instructions, 0, place.role, 0x102, 0, nullptr);
                const std::int32_t memoised = get_player_selection_score(person, player, nullptr, place.code, options, club(0), nullptr,
                                                                         nullptr, -1, place.instructions, 0, place.role, 0x102, 0,
                                                                         nullptr, &memo);
                EXPECT_EQ(memoised, plain) << +person->id << " at " << place.code << " options " << options;
            }
        }
    }
}

// The ceiling of the position rating, by which a club's search passes by candidates whose rating cannot reach its
// bar: never below the rating, for any minimum and whichever of the club's judges rates.
class POSITION_RATING_CEILING : public MATCH_WORLD {};

namespace {

// Answers for an injury record in one of three states: 1 is a current injury, 0 none, and -1 a
// record not yet brought up to date. The plain question can only say yes or no and so reports -1
// as no injury; current_injury_as_kept passes the state on. The day counts are written only for
// state 1.
class KEPT_INJURY : public PLAYER_FITNESS_SERVICES {
public:
    KEPT_INJURY(int kept, int second_duration) : kept_(kept) { days_.second_duration = static_cast<std::int16_t>(second_duration); }
    bool get_current_injury(const STAFF&, INJURY_DAYS& days) const override
    {
        if (kept_ == 1) days = days_;
        return kept_ == 1;
    }
    int current_injury_as_kept(const STAFF&, INJURY_DAYS& days) const override
    {
        if (kept_ == 1) days = days_;
        return kept_;
    }

private:
    int kept_;
    INJURY_DAYS days_;
};

// Season averages (scope 6) and league averages (scope 1) and the won-lost figure; negative: the fallback.
class SEASON_FIGURES : public PLAYER_STATS_SERVICES {
public:
    SEASON_FIGURES(double season, double league, double results) : season_(season), league_(league), results_(results) {}
    double get_stat(const PLAYER&, int scope, int column, double fallback) const override
    {
        // Column 20 is tested first, so the won-lost figure is given whatever the scope. For the
        // other columns scope 1 gives the league figure and any other scope the season's. Zero is
        // a real figure: 0 is returned as 0, and only a negative one such as -1 yields to the
        // caller's fallback.
        const double figure = column == 20 ? results_ : scope == 1 ? league_ : season_;
        return figure < 0 ? fallback : figure;
    }

private:
    double season_, league_, results_;
};

class NO_LANGUAGE : public PLAYER_PROFILE_SERVICES {
public:
    int get_language_level(const STAFF&, const CLUB&, int) const override { return 0; }
};

}  // namespace

TEST_F(POSITION_RATING_CEILING, no_candidate_at_the_edges_is_rated_above_it)
{
    // The rating club 1 of nation 0 with its manager and a scout of strong tastes; club 2 at home, club 3 abroad.
    club(3)->nation = 1;
    STAFF* manager = add_manager(1, 18, 6);
    STAFF* scout = add_manager(-1, 6, 19);
    club(1)->manager = manager->id;
    club(1)->scouts[0] = scout->id;
    // The two judges are set far apart, 20 against 1 and 20 against -20. A ceiling worked out from
    // one of them alone could fall short of the other's rating.
    for (STAFF* judge : {manager, scout}) {
        NON_PLAYER& n = database_tables().non_players.records[static_cast<std::size_t>(judge->non_player)];
        n.working_with_youngsters = judge == manager ? 20 : 1;
        n.discipline = judge == manager ? 20 : 1;
        n.hidden_14[0] = judge == manager ? 20 : -20;
        n.hidden_18[1] = 20;
        n.hidden_26 = judge == manager ? 20 : 1;
        n.hidden_31[0] = 20;
    }
    // This record and the next take the ability to its two ends: reputations of 10000 are worth
    // 200 each, past the 150 where stretching begins, and reputations of 0 bring A below 1, where
    // the sum takes another form. A bound that is right for one form need not be right for the
    // other.
    PLAYER famous = natural(&PLAYER::striker_rating);
    famous.current_reputation = famous.home_reputation = famous.world_reputation = 10000;
    famous.current_ability = famous.potential_ability = 200;
    famous.flair = famous.finishing = famous.creativity = famous.pace = famous.jumping = famous.technique = 20;
    PLAYER unknown = natural(&PLAYER::midfielder_rating);
    unknown.current_reputation = unknown.home_reputation = unknown.world_reputation = 0;
    unknown.current_ability = unknown.potential_ability = 1;
    unknown.pace = unknown.acceleration = 1;
    unknown.influence = 1;
    PLAYER keeper = plain_player();
    keeper.goalkeeper_rating = 20;
    PLAYER utility = natural(&PLAYER::defender_rating);
    utility.midfielder_rating = utility.defensive_midfielder_rating = utility.wing_back_rating = 20;
    utility.left_side_rating = utility.right_side_rating = 20;
    struct CASE {
        const char* what;
        PLAYER record;
        int age;
        std::int32_t club;
        std::uint16_t code;
        int injury;  // -1 none, else the further day count of a current injury
        double season, league, results;  // negative: the fallback
        bool poor_language;
        bool fond = false;  // his likes: club 1 a favourite club, its manager a favourite person
    };
    const CASE cases[] = {
        {"a plain centre back at home", natural(&PLAYER::defender_rating), 26, 2, 0x204, -1, -1, -1, -1, false},
        {"a keeper at a defender's code: the fit is negative", keeper, 26, 2, 0x204, -1, -1, -1, -1, false},
        {"a keeper in goal", keeper, 30, 3, 0x201, -1, -1, -1, -1, false},
        {"a famous forward: A past 150 is stretched", famous, 25, 3, 0x240, -1, 8.5, 8.5, 3, false},
        {"a famous young forward at home with a fine season", famous, 21, 2, 0x240, -1, 9.5, 9.9, 3, false},
        {"an unknown youngster: A below 1", unknown, 17, 2, 0x210, -1, -1, -1, -1, false},
        {"an unknown youngster abroad speaking poorly: A below 0 scaled up", unknown, 18, 3, 0x210, -1, -1, -1, -1, true},
        {"an unknown youngster at home without any season record", unknown, 19, 2, 0x210, -1, 0, 0, 0, false},
        {"back in light training: a negative day count raises A", natural(&PLAYER::defender_rating), 26, 2, 0x204, -40, -1, -1, -1, false},
        {"injured for a month", natural(&PLAYER::defender_rating), 26, 2, 0x204, 30, -1, -1, -1, false},
        {"a veteran past his age limit", natural(&PLAYER::defender_rating), 37, 3, 0x204, -1, 6.0, 6.0, 1, false},
        {"a versatile player on the left", utility, 24, 2, 0x084, -1, 7.2, 6.0, 2, false},
        {"a free agent", famous, 29, -1, 0x240, -1, -1, -1, -1, true},
        {"a youngster fond of the club and its manager", natural(&PLAYER::defender_rating), 22, 3, 0x204, -1, 7.5, 7.0, 2, false, true},
    };
    // Six scopes, each with and without 0x100, give twelve sets of options. The one added after
    // the loop has 0x100 but lacks the 0x80 that the others share, making thirteen.
    const std::int32_t scopes[] = {0, 0x40, 0x50, 0x10, 0x30, 0x20};
    std::vector<std::int32_t> options;
    for (const std::int32_t scope : scopes) {
        options.push_back(0x5882 | scope);
        options.push_back(0x5982 | scope);
    }
    options.push_back(0x5902);
    const STAFF* const judges[] = {manager, scout};
    // The two judges' spread, for the ceiling at any club.
    JUDGE_SPREAD spread;
    // Index 0 holds the least and index 1 the greatest value among the judges, matching what was
    // set on them above. If a judge's setting is changed there, these bounds have to follow, or
    // the ceiling for any club may drop below the one for a given club.
    spread.youngsters[0] = spread.discipline[0] = spread.hidden_26[0] = 1;
    spread.youngsters[1] = spread.discipline[1] = spread.hidden_26[1] = 20;
    spread.hidden_14[0] = -20;
    spread.hidden_14[1] = spread.hidden_19[0] = spread.hidden_19[1] = spread.hidden_31[0] = spread.hidden_31[1] = 20;
    // This value was not set by the test, so it is read from the judges. The range is only ever
    // widened, which makes it take in both of them whatever it started from.
    for (const STAFF* judge : judges) {
        const int own = judge->personal_89[0];
        spread.personal_89[0] = std::min(spread.personal_89[0], own);
        spread.personal_89[1] = std::max(spread.personal_89[1], own);
    }
    const NO_LANGUAGE poor;
    for (const CASE& c : cases) {
        const STAFF* person = add_player(c.record, c.club, c.age);
        // Club 3 was moved to nation 1, so its player is given that nation too. The cast is
        // allowed by the language because add_player returns a pointer to a modifiable record.
        if (c.club == 3) const_cast<STAFF*>(person)->nation = 1;
        if (c.fond) {
            std::vector<STAFF_PREFERENCES>& likes = database_tables().preferences.records;
            STAFF_PREFERENCES fondness{};
            // The id is the index the record is about to get, so it has to be read before the
            // push. The first three places of each list are then set to -1, because the zeros left
            // by the initialiser would be read as club 0 and person 0.
            fondness.id = static_cast<std::int32_t>(likes.size());
            for (int n = 0; n < 3; ++n)
                fondness.favourite_clubs[n] = fondness.disliked_clubs[n] = fondness.favourite_staff[n] = fondness.disliked_staff[n] = -1;
            fondness.favourite_clubs[0] = 1;
            fondness.favourite_staff[0] = manager->id;
            likes.push_back(fondness);
            const_cast<STAFF*>(person)->preferences = fondness.id;
        }
        // In the table -1 means no injury, so it cannot also be used as a day count. Other
        // negative numbers are real counts, as in the row with -40.
        const KEPT_INJURY injury(c.injury == -1 ? 0 : 1, c.injury == -1 ? 0 : c.injury);
        SCOPED_SERVICE<PLAYER_FITNESS_SERVICES> injuries(&injury);
        const SEASON_FIGURES figures(c.season, c.league, c.results);
        SCOPED_SERVICE<PLAYER_STATS_SERVICES> stats(&figures);
        const PLAYER_PROFILE_SERVICES plain;
        SCOPED_SERVICE<PLAYER_PROFILE_SERVICES> profile(c.poor_language ? static_cast<const PLAYER_PROFILE_SERVICES*>(&poor) : &plain);
        // What the ceilings read of his injury, season and likes kept from the first on: the same ceilings, with
        // his likes lists kept apart (a second person's lists ahead of his) or read again each time.
        RATING_CEILING_INPUTS held, unkept;
        KEPT_LIKES kept;
        // With another list already at the front, his own would land at index 1. Code that took
        // the first list without looking would read someone with no likes, and the ceiling for the
        // fond youngster would differ.
        kept.lists.push_back({});
        kept.lists.back().fill(-1);
        for (const std::int32_t o : options) {
            const std::int32_t ceiling = position_rating_ceiling(person, c.code, o, club(1), judges, 2);
            // INT32_MAX is the answer when no ceiling is known. It would satisfy all the
            // comparisons below without testing anything, so the test stops here if it turns up.
            ASSERT_NE(ceiling, INT32_MAX) << c.what;
            EXPECT_EQ(position_rating_ceiling(person, c.code, o, club(1), judges, 2, &held, &kept), ceiling)
                << c.what << ", options " << std::hex << o << std::dec << ", kept reads";
            EXPECT_EQ(position_rating_ceiling(person, c.code, o, club(1), judges, 2, &unkept), ceiling)
                << c.what << ", options " << std::hex << o << std::dec << ", likes not kept";
            // At any club but his own, at home or abroad, by these judges: never below the club's ceiling.
            const std::int32_t anywhere = position_rating_ceiling_anywhere(person, c.code, o, spread);
            EXPECT_EQ(position_rating_ceiling_anywhere(person, c.code, o, spread, &held, &kept), anywhere) << c.what << ", kept reads";
            for (const std::int32_t at : {1, 2, 3}) {
                // At his own club the ceiling is INT32_MAX, which no other ceiling could match, so
                // that club is left out. The free agent has no club and is compared at all three.
                if (at == c.club) continue;
                EXPECT_GE(anywhere, position_rating_ceiling(person, c.code, o, club(at), judges, 2))
                    << c.what << " at club " << at << ", options " << std::hex << o << std::dec;
            }
            // Whoever rates him, the manager, the scout or no judge named, the one ceiling must
            // hold. With three minimums that is nine ratings for each set of options, 117 for each
            // candidate.
            for (const STAFF* judge : {static_cast<const STAFF*>(manager), static_cast<const STAFF*>(scout), static_cast<const STAFF*>(nullptr)})
                for (const std::int32_t minimum : {-1, 0, 2500})
                    EXPECT_GE(ceiling, get_player_position_rating(person, c.code, o, club(1), minimum, judge))
                        << c.what << ", options " << std::hex << o << std::dec << ", judge " << (judge ? judge->id : -1);
        }
        // Only a person whose lists hold a link takes a place among the kept lists, once.
        EXPECT_EQ(held.likes == RATING_CEILING_INPUTS::likes_held, c.fond) << c.what;
        // One list was there from the start, so 2 means that his were added once, although
        // thirteen sets of options each asked twice with the same kept lists.
        EXPECT_EQ(kept.lists.size(), c.fond ? 2u : 1u) << c.what;
        if (c.fond) {
            EXPECT_EQ(unkept.likes, RATING_CEILING_INPUTS::likes_unread) << c.what;
        }
    }
}

TEST_F(POSITION_RATING_CEILING, none_is_known_where_the_rating_would_change_the_game_or_reads_more)
{
    const STAFF* manager = add_manager(1, 10, 10);
    const STAFF* const judges[] = {manager};
    const STAFF* outsider = add_player(natural(&PLAYER::defender_rating), 2);
    const STAFF* own = add_player(natural(&PLAYER::defender_rating), 1);
    // The case that does have a ceiling. The calls after it change the player, the options, the
    // club or the injury service and must lose it, so the reason is the thing changed and not the
    // setup.
    EXPECT_NE(position_rating_ceiling(outsider, 0x204, 0x5882, club(1), judges, 1), INT32_MAX);
    EXPECT_EQ(position_rating_ceiling(own, 0x204, 0x5882, club(1), judges, 1), INT32_MAX) << "his own club's player";
    EXPECT_EQ(position_rating_ceiling(outsider, 0x204, 0x5882 & ~PICK_IGNORE_CONDITION, club(1), judges, 1), INT32_MAX)
        << "his condition read";
    EXPECT_EQ(position_rating_ceiling(outsider, 0x204, 0x815882, club(1), judges, 1), INT32_MAX) << "his squad status read";
    EXPECT_EQ(position_rating_ceiling(outsider, 0x204, 0x5882, nullptr, judges, 1), INT32_MAX) << "no club";
    // His injury record not yet brought to today: the rating would bring it up to date.
    const KEPT_INJURY stale(-1, 0);
    // From here to the end of the test his injury record is out of date, so the outsider who had a
    // ceiling above has none. With inputs to keep, the unknown state must not be stored as known,
    // or a later call would go on using it after the record had been updated.
    SCOPED_SERVICE<PLAYER_FITNESS_SERVICES> injuries(&stale);
    EXPECT_EQ(position_rating_ceiling(outsider, 0x204, 0x5882, club(1), judges, 1), INT32_MAX) << "a stale injury record";
    RATING_CEILING_INPUTS held;
    EXPECT_EQ(position_rating_ceiling(outsider, 0x204, 0x5882, club(1), judges, 1, &held), INT32_MAX) << "a stale injury record";
    EXPECT_FALSE(held.injury_known) << "asked again next time";
    // A missing person is told apart from an unknown ceiling: the answer is score_refused and not
    // INT32_MAX, even with the stale injury service still installed.
    EXPECT_EQ(position_rating_ceiling(nullptr, 0x204, 0x5882, club(1), judges, 1), score_refused);
}

// A pick scores a candidate once in full and takes his scores at its other places from what that score left in his
// memo: each must be the score asked in full there, with the options it was worked out with and with them switching
// PICK_SUBSTITUTES (a bench's pick and its swaps take the side's pick's place-free scores).
TEST_F(SELECTION_SCORE, a_place_free_score_gives_each_place_the_score_asked_in_full)
{
    const std::array<STAFF*, 3> three = add_manager_and_three_players();
    // Two of the first club's and one of another club's, whose club lift they lack.
    const std::array<STAFF*, 4> persons = {three[0], three[1], three[2], add_player(natural(&PLAYER::midfielder_rating), 1, 24)};
    struct PLACE {
        std::uint16_t code;
        std::uint16_t second_code;
        std::uint32_t instructions;
        std::uint8_t role;
    };
    // Instructions that add terms, that tire (by the slot, or by the slot with the team's pressing), roles.
    const PLACE places[] = {{centre_back, 0, 0x1, 4},         {0x1, 0, 0, 0},          {0x210, 0x220, 0x8004, 1},
                            {0x820, 0, 0x2800000, 2},          {centre_forward, 0, 0x2000, 0}, {0x84, 0x88, 0x20020100, 4}};
    struct CASE {
        std::int32_t options;
        int condition;
        PLACE_FREE_SCORE::KIND kind;
    };
    // The kind tells how much can be reused. At a condition of 5000 the score ends early with the
    // condition, 100 P and a deduction, so only the fit changes from place to place. With the
    // profile nothing is reusable, as its age terms differ between a goalkeeper's, a forward's and
    // other places.
    const CASE cases[] = {
        {0xCA0CA, 9200, PLACE_FREE_SCORE::from_the_place},
        {0xCA0CA | PICK_SQUAD_STATUS | PICK_NATIONALITY, 6400, PLACE_FREE_SCORE::from_the_place},
        {0xCA0CA | PICK_IGNORE_CONDITION, 9200, PLACE_FREE_SCORE::from_the_place},
        {0xCA0CA | PICK_SUBSTITUTES, 9900, PLACE_FREE_SCORE::from_the_place},
        {0xA520C2, 9950, PLACE_FREE_SCORE::from_the_place},
        {0xCA0CA, 5000, PLACE_FREE_SCORE::from_the_fit},
        {0xCA0CA | PICK_PROFILE, 9200, PLACE_FREE_SCORE::none},
        {0x208A09C, 9200, PLACE_FREE_SCORE::none},
        {0xCA0CA | PICK_MANAGER_FIT, 9200, PLACE_FREE_SCORE::from_the_place},
        {PICK_MANAGER_FIT | PICK_IGNORE_CONDITION | PICK_JUDGED_ABILITY | PICK_CURRENT_REPUTATION | PICK_SEASON_RATINGS, 9200,
         PLACE_FREE_SCORE::from_the_place},
    };
    for (const CASE& c : cases) {
        FIXED_CONDITION fit(c.condition);
        SCOPED_SERVICE<PLAYER_FITNESS_SERVICES> condition(&fit);
        for (STAFF* person : persons) {
            const PLAYER* player = database_tables().players.get(person->player);
            for (const PLACE& first : places) {
                SCORE_INPUT in{person, player, nullptr, first.code, c.options, club(0), nullptr, nullptr, -1, first.instructions,
                               first.role, 0x102, first.second_code, nullptr, false};
                SCORE_MEMO memo;
                PLACE_FREE_SCORE free;
                // The inner call is an argument and so is finished before
                // work_out_place_free_score begins: by then the memo holds the terms of the first
                // place. Splitting the two the other way round would leave it reading an empty
                // memo.
                work_out_place_free_score(in, memo, get_player_selection_score(in, &memo), free);
                ASSERT_EQ(free.kind, c.kind) << "options " << c.options;
                if (free.kind == PLACE_FREE_SCORE::none) continue;
                // The exclusive or turns PICK_SUBSTITUTES on where it was off and off where it was
                // on, so the change is tried in both directions. Memo and place-free score are not
                // worked out again for the second round.
                for (const std::int32_t options : {c.options, c.options ^ PICK_SUBSTITUTES}) {
                    in.options = options;
                    // The places include the one the score was worked out at, so going back to it
                    // is checked too. Without the two cases of kind none, eight cases, four
                    // people, six first places, two sets of options and six places make 2304
                    // comparisons.
                    for (const PLACE& place : places) {
                        in.code = place.code;
                        in.second_code = place.second_code;
                        in.instructions = place.instructions;
                        in.role = place.role;
                        // Asked without the memo, so the reference owes nothing to the terms under
                        // test.
                        const std::int32_t full = get_player_selection_score(person, player, nullptr, place.code, options,
                                                                             club(0), nullptr, nullptr, -1, place.instructions,
                                                                             0, place.role, 0x102, place.second_code, nullptr);
                        EXPECT_EQ(score_from_place_free(in, memo, free, place_terms_of(in, free)), full)
                            << +person->id << " at " << place.code << " from " << first.code << " options " << options
                            << " worked out with " << c.options << " condition " << c.condition;
                    }
                }
            }
        }
    }
}
