#include "code/match/judged_ability.h"

#include "code/database/attributes.h"
#include "code/match/match_engine.h"
#include "code/services/matches.h"
#include "tests/match/match_world.h"

using namespace match_test;

class JUDGED_ABILITY : public MATCH_WORLD {};

TEST_F(JUDGED_ABILITY, the_same_judge_sees_the_same_figure_until_another_game)
{
    const STAFF* judge = add_manager(0, 12, 12, 120);
    std::vector<const STAFF*> players;
    for (int n = 0; n < 10; ++n) players.push_back(add_player(plain_player()));
    game_state().unique_game_id = 1234;
    std::vector<int> first;
    for (const STAFF* p : players) {
        first.push_back(get_judged_ability(judge, p, club(0), 1, 5000));
        EXPECT_EQ(get_judged_ability(judge, p, club(0), 1, 5000), first.back());
    }
    game_state().unique_game_id = 98765;
    int differ = 0;
    for (std::size_t n = 0; n < players.size(); ++n)
        if (get_judged_ability(judge, players[n], club(0), 1, 5000) != first[n]) ++differ;
    EXPECT_GT(differ, 0);
}

TEST_F(JUDGED_ABILITY, judgement_weights_and_noise)
{
    const STAFF* judge = add_manager(0, 20, 20);  // scaled to 20 at ability 200
    const STAFF* person = add_player(plain_player());
    const int truth = record_of(person).potential_ability;
    // s mod 101 = 100 and s mod 10 = 9: g = 20, noise -1 or 0, the true value weighs all.
    const std::uint32_t s = 100 + 101 * 9;  // 1009
    game_state().unique_game_id = static_cast<std::int32_t>(s - person->id - judge->id);
    const int seen = get_judged_ability(judge, person, club(0), 1, 5000);
    EXPECT_EQ(seen, truth + 20 + static_cast<int>(s % 2) - 21);

    // Without a judge g = 1: half the weight on reputation / 50 (less 3 x 3 for his 26 years), noise
    // 1 + s mod 40 - 21.
    for (std::int32_t seed : {0, 7, 39, 1000}) {
        game_state().unique_game_id = seed;
        const std::uint32_t t = static_cast<std::uint32_t>(seed + person->id);
        const int e = 1 + static_cast<int>(t % 40) - 21;
        EXPECT_EQ(get_judged_ability(nullptr, person, club(0), 1, 5000), (10 * (truth + e) + 10 * 91) / 20) << seed;
    }
}

TEST_F(JUDGED_ABILITY, a_thirty_year_old_loses_the_square_of_his_years_over_23)
{
    const STAFF* person = add_player(plain_player(), 0, 30);
    game_state().unique_game_id = 0;
    const std::uint32_t t = static_cast<std::uint32_t>(person->id);
    const int e = 1 + static_cast<int>(t % 40) - 21;
    const int c = 6000 / 50 - 49;  // 71
    EXPECT_EQ(get_judged_ability(nullptr, person, club(0), 1, 6000), (10 * (120 + e) + 10 * c) / 20);
}

TEST_F(JUDGED_ABILITY, a_huge_seed_wraps_without_a_negative_remainder)
{
    const STAFF* judge = add_manager(0, 10, 10);
    const STAFF* person = add_player(plain_player());
    game_state().unique_game_id = INT32_MAX;
    const int seen = get_judged_ability(judge, person, club(0), 1, 5000);
    EXPECT_GE(seen, 0);
    EXPECT_LE(seen, 200);
}

// The potential judged from the judge's figures given apart is the one judged from his records: with and
// without a judge or his non-player record, the seeds whose judge's accuracy is drawn by a tenth, players past
// their peak (a keeper's later), every reputation.
TEST_F(JUDGED_ABILITY, a_potential_judged_from_the_judges_figures_is_the_one_judged_from_his_records)
{
    STAFF* expert = add_manager(0, 4, 19, 180);
    STAFF* novice = add_manager(1, 17, 3, 40);
    STAFF* no_record = add_manager(2, 10, 10);
    no_record->non_player = -1;
    PLAYER keeper = plain_player();
    keeper.goalkeeper_rating = 20;
    const STAFF* players[] = {add_player(plain_player(), 0, 19), add_player(plain_player(), 0, 31), add_player(keeper, 0, 31)};
    const STAFF* judges[] = {nullptr, expert, novice, no_record};
    const auto figures = [](const STAFF* judge) {
        JUDGE_OF_POTENTIAL given;
        if (!judge) return given;
        given.id = static_cast<std::uint32_t>(judge->id);
        if (const NON_PLAYER* record = database_tables().non_players.get(judge->non_player)) {
            given.has_record = true;
            given.judging = scale_non_player_attribute(*record, record->judging_potential);
        }
        return given;
    };
    int cases = 0;
    for (std::int32_t game = 0; game < 40; ++game) {
        game_state().unique_game_id = game;
        for (const STAFF* judge : judges)
            for (const STAFF* person : players)
                for (std::int16_t reputation : {0, 49, 2500, 9999}) {
                    EXPECT_EQ(get_judged_potential(figures(judge), *person, reputation),
                              get_judged_ability(judge, person, club(0), 1, reputation))
                        << "game " << game << " judge " << (judge ? judge->id : -1) << " age " << int{person->age};
                    ++cases;
                }
    }
    EXPECT_EQ(cases, 40 * 4 * 3 * 4);
}

class CAPTAIN_RATING : public MATCH_WORLD {};

TEST_F(CAPTAIN_RATING, age_bands_scale_the_rating)
{
    PLAYER record = plain_player();
    record.influence = 18;
    EXPECT_EQ(get_captain_rating(nullptr, nullptr, club(0)), -10000);
    const int base = get_captain_rating(add_player(record, 0, 24), nullptr, club(0));
    EXPECT_GT(base, 0);
    struct CASE {
        int age;
        double factor;
    };
    for (const CASE c : {CASE{17, 0.5}, CASE{19, 0.75}, CASE{22, 0.9}, CASE{25, 1.0}, CASE{30, 1.05}}) {
        EXPECT_EQ(get_captain_rating(add_player(record, 0, c.age), nullptr, club(0)), static_cast<int>(base * c.factor)) << c.age;
    }
}

TEST_F(CAPTAIN_RATING, choose_captain_takes_the_best_and_none_from_an_empty_list)
{
    ZEV_MATCH_ENGINE engine;
    MATCH_MANAGER& side = engine.managers[0];
    side.club = club(0);
    EXPECT_EQ(side.choose_captain(nullptr, 0), nullptr);
    PLAYER quiet = plain_player();
    quiet.influence = 5;
    PLAYER leader = plain_player();
    leader.influence = 19;
    STAFF* list[] = {add_player(quiet), add_player(leader), add_player(quiet)};
    EXPECT_EQ(side.choose_captain(list, 3), list[1]);
    // On the pitch: the best of those with a formation slot.
    for (int n = 0; n < 3; ++n) {
        side.players[n].person = list[n];
        side.players[n].set_formation_slot(n);
    }
    side.players[1].set_formation_slot(slot_bench);
    EXPECT_EQ(side.find_captain_on_pitch(), 0);
    side.players[1].set_formation_slot(4);
    EXPECT_EQ(side.find_captain_on_pitch(), 1);
}

// A pick chooses its captain among the candidates, then again among the chosen eleven, reading the ratings
// the first choice kept: by person, whatever the second list's order, and a person the first did not see
// rated as he stands.
TEST_F(CAPTAIN_RATING, a_second_choice_reads_the_kept_ratings_by_person)
{
    ZEV_MATCH_ENGINE engine;
    MATCH_MANAGER& side = engine.managers[0];
    side.club = club(0);
    PLAYER quiet = plain_player();
    quiet.influence = 5;
    PLAYER steady = plain_player();
    steady.influence = 12;
    PLAYER leader = plain_player();
    leader.influence = 19;
    STAFF* candidates[] = {add_player(quiet), add_player(steady), add_player(leader)};
    MATCH_MANAGER::CAPTAIN_RATINGS kept;
    EXPECT_EQ(side.choose_captain(candidates, 3, &kept), candidates[2]);
    ASSERT_EQ(kept.rated.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(kept.rated[static_cast<std::size_t>(n)].first, candidates[n]);
        EXPECT_EQ(kept.rated[static_cast<std::size_t>(n)].second, get_captain_rating(candidates[n], nullptr, side.club));
    }
    // The chosen in another order, with an empty place and a newcomer the first choice never rated.
    PLAYER newcomer = plain_player();
    newcomer.influence = 16;
    STAFF* chosen[] = {candidates[1], nullptr, add_player(newcomer), candidates[0]};
    EXPECT_EQ(side.choose_captain(chosen, 4, &kept), chosen[2]);
    EXPECT_EQ(side.choose_captain(chosen, 4), chosen[2]);
    EXPECT_EQ(kept.rated.size(), 3u);
    // A kept rating is what the second choice reads.
    kept.rated[0].second = 30000;
    EXPECT_EQ(side.choose_captain(chosen, 4, &kept), candidates[0]);
}
