#include "code/match/team_picker.h"

#include <algorithm>

#include "code/match/pick_options.h"
#include "code/services/transfers.h"
#include "tests/match/match_world.h"

using namespace match_test;

namespace {

constexpr std::uint16_t keeper_code = 0x201;
constexpr std::uint16_t centre_back = 0x204;
constexpr std::uint16_t centre_mid = 0x210;
constexpr std::uint16_t centre_forward = 0x240;

PLAYER rated(int defender, int midfielder, int forward = 1)
{
    PLAYER p = plain_player();
    p.defender_rating = static_cast<std::int8_t>(defender);
    p.midfielder_rating = static_cast<std::int8_t>(midfielder);
    p.striker_rating = static_cast<std::int8_t>(forward);
    p.centre_rating = 20;
    return p;
}

}  // namespace

class TEAM_PICKER : public MATCH_WORLD {
protected:
    int pick(std::vector<STAFF*> candidates, std::vector<std::uint16_t> codes, int bench, std::vector<STAFF*>& output,
             std::int32_t options = PICK_IGNORE_CONDITION)
    {
        output.assign(codes.size(), reinterpret_cast<STAFF*>(1));
        const int positions = static_cast<int>(codes.size()) - bench;
        return pick_players_for_positions(candidates.data(), static_cast<int>(candidates.size()), codes.data(), positions,
                                          bench, output.data(), options, club(0), nullptr, nullptr, 0, nullptr, nullptr,
                                          0, nullptr);
    }
};

TEST_F(TEAM_PICKER, no_candidates_leave_the_output_empty)
{
    std::vector<STAFF*> output;
    EXPECT_EQ(pick({}, {keeper_code, centre_back}, 0, output), 0);
    EXPECT_EQ(output, (std::vector<STAFF*>{nullptr, nullptr}));
}

TEST_F(TEAM_PICKER, a_person_claimed_twice_keeps_the_place_he_would_lose_most_by_leaving)
{
    // X is best at both; Y nearly as good as him at the back, Z far worse in midfield: X stays in midfield.
    STAFF* x = add_player(rated(20, 20));
    STAFF* y = add_player(rated(19, 1));
    STAFF* z = add_player(rated(1, 12));
    std::vector<STAFF*> output;
    ASSERT_EQ(pick({x, y, z}, {centre_back, centre_mid}, 0, output), 1);
    EXPECT_EQ(output, (std::vector<STAFF*>{y, x}));
    // The other way round: Z nearly as good in midfield, Y far worse at the back.
    record_of(y).defender_rating = 12;
    record_of(z).midfielder_rating = 19;
    ASSERT_EQ(pick({x, y, z}, {centre_back, centre_mid}, 0, output), 1);
    EXPECT_EQ(output, (std::vector<STAFF*>{x, z}));
}

TEST_F(TEAM_PICKER, nobody_is_placed_twice_and_the_bench_takes_those_left)
{
    std::vector<STAFF*> squad;
    for (int n = 0; n < 6; ++n) squad.push_back(add_player(rated(20 - n, 10, 5 + n)));
    squad.push_back(add_player(rated(1, 1)));
    std::vector<STAFF*> output;
    ASSERT_EQ(pick(squad, {centre_back, centre_back, centre_forward, centre_forward, centre_back, centre_forward}, 2, output), 1);
    std::vector<STAFF*> sorted = output;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(std::count(output.begin(), output.end(), nullptr), 0);
    // The two best defenders at the back, the two best forwards up front, the weakest man left out.
    EXPECT_TRUE((output[0] == squad[0] && output[1] == squad[1]) || (output[0] == squad[1] && output[1] == squad[0]));
    EXPECT_TRUE((output[2] == squad[5] && output[3] == squad[4]) || (output[2] == squad[4] && output[3] == squad[5]));
    EXPECT_EQ(std::find(output.begin(), output.end(), squad[6]), output.end());
}

TEST_F(TEAM_PICKER, with_too_few_candidates_a_natural_keeper_never_plays_outfield)
{
    PLAYER keeper = plain_player();
    keeper.goalkeeper_rating = 20;
    keeper.defender_rating = 15;
    STAFF* k = add_player(keeper);
    STAFF* d = add_player(rated(20, 1));
    std::vector<STAFF*> output;
    ASSERT_EQ(pick({k, d}, {centre_back, centre_forward, centre_mid}, 0, output), 1);
    EXPECT_EQ(std::find(output.begin(), output.end(), k), output.end());
    EXPECT_EQ(std::count(output.begin(), output.end(), d), 1);
    // With a place in goal he takes it; an outfielder with GK below 10 is never left in goal.
    ASSERT_EQ(pick({d, k}, {centre_back, keeper_code, centre_mid}, 0, output), 1);
    EXPECT_EQ(output[1], k);
    ASSERT_EQ(pick({d}, {keeper_code, centre_mid, centre_forward}, 0, output), 1);
    EXPECT_EQ(output[0], nullptr);
}

TEST_F(TEAM_PICKER, places_of_one_code_with_other_second_codes_are_scored_apart)
{
    // Two places at the back: the first also asks for midfield work (its second code), the second is a
    // plain back place. The all-round defender suits the first, the pure defender the second; were the two
    // places scored alike, the pure defender would take the first place and the all-rounder the second.
    STAFF* pure = add_player(rated(20, 1));
    STAFF* all_round = add_player(rated(19, 20));
    const std::vector<STAFF*> candidates = {pure, all_round};
    const std::uint16_t codes[2] = {centre_back, centre_back};
    const std::uint16_t seconds[2] = {centre_mid, centre_back};
    STAFF* output[2] = {};
    ASSERT_EQ(pick_players_for_positions(candidates.data(), 2, codes, 2, 0, output, PICK_IGNORE_CONDITION, club(0), nullptr,
                                         nullptr, 0, nullptr, nullptr, 0, seconds),
              1);
    EXPECT_EQ(output[0], all_round);
    EXPECT_EQ(output[1], pure);
}

TEST_F(TEAM_PICKER, a_squad_rule_replaces_the_cheapest_restricted_starter)
{
    // Three foreigners among the starters, two allowed: the one whose replacement costs least goes.
    std::vector<STAFF*> side;
    for (int strength : {20, 18, 15}) {
        STAFF* foreigner = add_player(rated(strength, 1));
        foreigner->nation = 1;
        side.push_back(foreigner);
    }
    side.push_back(add_player(rated(20, 1)));
    STAFF* substitute_foreigner = add_player(rated(20, 1));
    substitute_foreigner->nation = 1;
    side.push_back(substitute_foreigner);
    STAFF* local = add_player(rated(14, 1));
    STAFF* poor_local = add_player(rated(5, 1));
    std::vector<STAFF*> remaining = {poor_local, local};
    int remaining_count = 2;
    const std::uint16_t codes[] = {centre_back, centre_back, centre_back, centre_back, centre_back};
    SQUAD_RULE rule;
    rule.kind = 2;
    rule.starters = 3;
    rule.substitutes = 1;
    rule.total = 4;
    rule.allowed = 2;
    STAFF* foreigner_15 = side[2];
    const int owed = enforce_squad_selection_rule(club(0), nullptr, rule, PICK_IGNORE_CONDITION, 4, 1, remaining.data(),
                                                  remaining_count, side.data(), codes, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(owed, 0);
    EXPECT_EQ(side[2], local);
    EXPECT_NE(std::find(side.begin(), side.end(), side[0]), side.end());
    EXPECT_EQ(std::find(side.begin(), side.end(), foreigner_15), side.end());
    // The foreign substitute is over the allowance too: the last local takes his place.
    EXPECT_EQ(side[4], poor_local);
    EXPECT_EQ(remaining_count, 0);
    int foreigners = 0;
    for (STAFF* person : side)
        if (person && person->nation == 1) ++foreigners;
    EXPECT_EQ(foreigners, 2);
}

TEST_F(TEAM_PICKER, a_kept_rule_changes_nothing)
{
    STAFF* a = add_player(rated(20, 1));
    std::vector<STAFF*> side = {a};
    std::vector<STAFF*> remaining;
    int remaining_count = 0;
    const std::uint16_t codes[] = {centre_back};
    SQUAD_RULE rule;
    rule.kind = 3;
    rule.total = 1;
    rule.allowed = 1;
    EXPECT_EQ(enforce_squad_selection_rule(club(0), nullptr, rule, 0, 1, 0, remaining.data(), remaining_count, side.data(),
                                           codes, nullptr, nullptr, nullptr, nullptr),
              0);
    EXPECT_EQ(side[0], a);
}

TEST_F(TEAM_PICKER, with_no_unrestricted_player_left_the_side_plays_short_rather_than_break_the_rule)
{
    // Three non-EU starters and a non-EU substitute where two are allowed, and only one local to bring in: the
    // local takes the cheaper place, the other restricted starter's place stays empty and the substitute goes.
    std::vector<STAFF*> side;
    for (int strength : {20, 16, 12}) {
        STAFF* foreigner = add_player(rated(strength, 1));
        foreigner->nation = 1;
        side.push_back(foreigner);
    }
    STAFF* local_starter = add_player(rated(20, 1));
    side.push_back(local_starter);
    STAFF* foreign_substitute = add_player(rated(20, 1));
    foreign_substitute->nation = 1;
    side.push_back(foreign_substitute);
    STAFF* spare_foreigner = add_player(rated(20, 1));
    spare_foreigner->nation = 1;
    STAFF* local = add_player(rated(11, 1));
    std::vector<STAFF*> remaining = {spare_foreigner, local, nullptr, nullptr};
    int remaining_count = 2;
    const std::uint16_t codes[] = {centre_back, centre_back, centre_back, centre_back, centre_back};
    SQUAD_RULE rule;
    rule.kind = 2;
    rule.starters = 3;
    rule.substitutes = 1;
    rule.total = 4;
    rule.allowed = 1;
    const int owed = enforce_squad_selection_rule(club(0), nullptr, rule, PICK_IGNORE_CONDITION, 4, 1, remaining.data(),
                                                  remaining_count, side.data(), codes, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(owed, 0);
    const std::vector<STAFF*> expected = {side[0], nullptr, local, local_starter, nullptr};
    EXPECT_EQ(+side[0]->nation, 1);
    EXPECT_EQ(side, expected);
    EXPECT_EQ(remaining_count, 0);
}
