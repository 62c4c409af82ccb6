/*
 * Checks how a club's board judges one player's sale or release. Stub services and the world's
 * tables supply his value, contract, fitness and squad, then a rate_ or check_ method of
 * MANAGER_MANAGER returns its verdict as bits, which the tests compare with literal masks. The
 * react_ methods, and a check that blocks, also write to the per-club MANAGER_CONFIDENCE entries,
 * so loops that measure a change first put confidence back to 5000.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/random.h"
#include "code/database/jobs.h"
#include "code/manager/board_answers.h"
#include "code/manager/human_manager.h"
#include "code/manager/manager_manager.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/people.h"
#include "tests/contract/contract_world.h"

namespace manager_test {
namespace {

using contract_test::CONTRACT_WORLD;

// Every player is worth what the table says, at every club.
struct VALUES : CONTRACT_VALUE_SERVICES {
    // Keyed by person id. A person with no entry has no value: get_player_value returns false and
    // leaves *out as it was, which is the answer for the squad fillers 6 to 19.
    std::map<std::int32_t, std::int32_t> value;
    bool get_player_value(const STAFF& person, const CLUB&, std::int32_t* out) const override
    {
        const auto at = value.find(std::int32_t{person.id});
        if (at == value.end()) return false;
        *out = at->second;
        return true;
    }
};

// Person 5's contract with his club.
struct CONTRACTS : CONTRACT_MANAGER_SERVICES {
    STAFF_CONTRACT contract;
    const STAFF_CONTRACT* get_contract(const STAFF& person) const override { return person.id == 5 ? &contract : nullptr; }
    const STAFF_CONTRACT* get_contract_with_club(const STAFF& person, const CLUB& club) const override
    {
        return person.id == 5 && club.id == contract.club ? &contract : nullptr;
    }
};

struct INJURED : PLAYER_FITNESS_SERVICES {
    std::int16_t days = 0;
    bool get_current_injury(const STAFF&, INJURY_DAYS& injury) const override
    {
        injury.to_full_training = days;
        return days > 0;
    }
};

struct MONEY : FINANCE_SERVICES {
    std::int64_t get_available_balance(const CLUB&, const STAFF*) const override { return 100000000; }
};

// Person 5, a player worth 1,000,000, plays for club 1 (reputation 3000) and moves to club 0 (reputation
// 5000: threshold 1,000,000).
class DEAL_VERDICTS : public CONTRACT_WORLD {
protected:
    // The thresholds quoted in these tests fit reputation squared divided by 25: 5000 gives
    // 1,000,000, 3000 gives 360,000 and 1000 gives 40,000. Keep this in mind when changing a
    // reputation, since person 5's value of 1,000,000 sits exactly on club 0's threshold.
    DEAL_VERDICTS()
        : values_installed(&values), contracts_installed(&contracts), injury_installed(&injured),
          humans_installed(&humans), money_installed(&money)
    {
        t.clubs.count = static_cast<std::int32_t>(t.clubs.records.size());
        make_player(5, 3000);
        put_at_club(5, 1, job_player);
        club(0).reputation = 5000;
        values.value[5] = 1000000;
        contracts.contract.person = 5;
        contracts.contract.club = 1;
        contracts.contract.set_type(contract_fixed_term);
        m.clubs.assign(static_cast<std::size_t>(t.clubs.count), MANAGER_CONFIDENCE{});
        for (MANAGER_CONFIDENCE& c : m.clubs) c.confidence[0] = 5000;
    }
    // Fills club 1's squad with `count` players.
    void squad_of(int count)
    {
        // Places past the fourteenth repeat people: with count 15, place 14 holds person 6 again
        // (6 + 14 % 14). Places from count on are set to -1, so a second call can shrink the list.
        // Person 5 is not in it.
        for (int i = 0; i < 50; ++i) club(1).squad[i] = i < count ? 6 + i % 14 : -1;
        for (int i = 6; i < 20; ++i) put_at_club(i, 1, job_player);
    }
    void human_runs(std::int32_t club_id)
    {
        STAFF& human = person(contract_test::people);
        human.kind = 1;
        put_at_club(human.id, club_id, job_manager);
        club(club_id).manager = human.id;
    }
    // The stubs stand before their SCOPED_SERVICE members: members are built in this order and
    // destroyed in reverse, so each pointer stays valid while it is installed.
    VALUES values;
    CONTRACTS contracts;
    INJURED injured;
    HUMAN_MANAGER humans;
    MONEY money;
    SCOPED_SERVICE<CONTRACT_VALUE_SERVICES> values_installed;
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> contracts_installed;
    SCOPED_SERVICE<PLAYER_FITNESS_SERVICES> injury_installed;
    SCOPED_SERVICE<MANAGER_SERVICES> humans_installed;
    SCOPED_SERVICE<FINANCE_SERVICES> money_installed;
    MANAGER_MANAGER m;
};

TEST_F(DEAL_VERDICTS, the_buyers_verdict_at_its_threshold_and_at_three_times_the_value)
{
    struct CASE {
        std::int64_t fee;
        std::uint16_t buyer;
        int confidence_change, transfer_change;
    };
    // Against a value of 1,000,000 the fees are 1, 3, 0.3 and 7 times the value. A bargain is
    // judged like a fair price, 0x4 with no change, while three times costs 25 confidence (5000 to
    // 4975) and seven times costs 125.
    const CASE cases[] = {{1000000, 0x4, 0, 0}, {3000000, 0x2, -25, -250}, {300000, 0x4, 0, 0}, {7000000, 0x1, -125, -500}};
    for (const CASE& c : cases) {
        m.clubs[0] = MANAGER_CONFIDENCE{};
        m.clubs[0].confidence[0] = 5000;
        std::uint16_t bv = 0, sv = 0;
        m.rate_transfer(COMPLETED_DEAL{5, 0, c.fee, false}, &bv, &sv);
        EXPECT_EQ(bv, c.buyer) << c.fee;
        EXPECT_DOUBLE_EQ(m.clubs[0].transfer_balance, 1000000.0);  // the value is booked whatever the fee
        EXPECT_DOUBLE_EQ(m.clubs[1].transfer_balance, -1000000.0 * 1);
        // The seller's balance is cleared after each call, so that the next case reads -1,000,000
        // from its own deal alone.
        m.clubs[1].transfer_balance = 0;
        m.clubs[0] = MANAGER_CONFIDENCE{};
        m.clubs[0].confidence[0] = 5000;
        m.react_to_transfer(COMPLETED_DEAL{5, 0, c.fee, false});
        EXPECT_EQ(+m.clubs[0].confidence[0], 5000 + c.confidence_change) << c.fee;
        EXPECT_EQ(+m.clubs[0].scores[2], c.transfer_change) << c.fee;
        m.clubs[1].transfer_balance = 0;
    }
    // A loan is not judged.
    std::uint16_t bv = 9, sv = 9;
    // The outputs start at 9 so that the zeros below prove they were written, not merely left
    // alone.
    m.rate_transfer(COMPLETED_DEAL{5, 0, 9000000, true}, &bv, &sv);
    EXPECT_EQ(bv, 0);
    EXPECT_EQ(sv, 0);
}

TEST_F(DEAL_VERDICTS, the_sellers_verdict_and_the_favourite_bits)
{
    club(1).reputation = 1000;  // threshold 40,000
    club(1).favoured_staff[0] = 5;
    club(0).disliked_staff[0] = 5;
    std::uint16_t bv = 0, sv = 0;
    m.rate_transfer(COMPLETED_DEAL{5, 0, 5000000, false}, &bv, &sv);
    EXPECT_EQ(sv, 0x10 | 0x20);   // five times his value: an excellent price, but a favourite sold
    EXPECT_EQ(bv, 0x2 | 0x100);   // five times: paid too much, for a man the club dislikes
    m.rate_transfer(COMPLETED_DEAL{5, 0, 200000, false}, &bv, &sv);
    // The mask keeps the bits below 0x20 and so drops the one for a sold favourite, which he still
    // is.
    EXPECT_EQ(sv & 0x1F, 0x1);    // a fifth of his value: sold far too cheaply
}

TEST_F(DEAL_VERDICTS, a_release_from_a_squad_of_14_is_blocked_only_while_he_wants_to_play)
{
    human_runs(1);
    values.value[5] = 10000;  // not valuable: only the squad's size counts
    squad_of(14);
    contracts.contract.playing_time_satisfaction = 10;
    // A blocked request is not free: the check itself lowers the club's confidence and scores, as
    // the next three lines show (5000 - 1250 = 3750).
    EXPECT_NE(m.check_release_allowed(person(5), club(1)) & 0x200, 0);
    EXPECT_EQ(+m.clubs[1].confidence[0], 5000 - 1250);
    EXPECT_EQ(+m.clubs[1].scores[2], -1250);
    EXPECT_EQ(+m.clubs[1].scores[3], -750);
    contracts.contract.playing_time_satisfaction = 0;
    EXPECT_EQ(m.check_release_allowed(person(5), club(1)), 0);
    squad_of(15);
    contracts.contract.playing_time_satisfaction = 10;
    EXPECT_EQ(m.check_release_allowed(person(5), club(1)), 0);
    values.value[5] = 1000000;  // above club 1's threshold (360,000): too valuable to release
    EXPECT_EQ(m.check_release_allowed(person(5), club(1)), 0x800);
    contracts.contract.set_type(contract_rolling);
    EXPECT_EQ(m.check_release_allowed(person(5), club(1)), 0);
}

TEST_F(DEAL_VERDICTS, the_release_verdicts_and_the_boards_reaction)
{
    squad_of(20);
    struct CASE {
        std::int32_t value;
        std::int8_t satisfaction;
        int verdict;
        int confidence_change;
    };
    // Satisfaction decides as well as value: at 1,000,000 a 10 gives the blocking 0x800 with no
    // change of confidence, and a 0 gives verdict 1 at a cost of 50.
    const CASE cases[] = {{1000000, 10, 0x800, 0}, {1000000, 0, 1, -50}, {10000, 60, 1, -250}, {10000, 0, 2, -10}};  // the last a known player (home reputation above 0.8 x the club's)
    for (const CASE& c : cases) {
        values.value[5] = c.value;
        contracts.contract.playing_time_satisfaction = c.satisfaction;
        EXPECT_EQ(m.rate_release(person(5), club(1)), c.verdict) << c.value << " " << +c.satisfaction;
        m.clubs[1].confidence[0] = 5000;
        m.react_to_release(person(5), club(1));
        EXPECT_EQ(+m.clubs[1].confidence[0], 5000 + c.confidence_change) << c.value << " " << +c.satisfaction;
    }
}

TEST_F(DEAL_VERDICTS, a_small_human_managed_seller_refuses_and_a_costly_buy_displeases)
{
    human_runs(1);
    nation(0).selection_flags = 2;
    t.comps.records.resize(1);
    t.comps.count = 1;
    club(1).division = 0;
    squad_of(14);
    EXPECT_EQ(m.check_transfer_allowed(person(5), club(1), 2000000, 0), 0x200);
    EXPECT_EQ(+m.clubs[1].scores[2], -1250);
    squad_of(20);
    // The same deal passes with 20 in the squad, so the 0x200 above came from its size. The last
    // argument is 0 here, where the club asked is the seller, and 1 in the medical test, where it
    // is the buyer.
    EXPECT_EQ(m.check_transfer_allowed(person(5), club(1), 2000000, 0), 0);
    // The market asks through its own flags.
    const BOARD_ANSWERS answers([]() -> MANAGER_MANAGER* { return nullptr; });
    EXPECT_EQ(answers.judge_deal(person(5), &club(0), &club(1), 2000000, 0), 0);
}

TEST_F(DEAL_VERDICTS, no_medical_at_20_days_and_the_medical_leaves_the_games_generator_alone)
{
    make_non_player(7, 1000);
    put_at_club(7, 0, job_physio);
    club(0).physios[0] = 7;
    t.non_players.records[7].physiotherapy = 1;
    t.non_players.records[7].current_ability = 1;
    injured.days = 20;
    EXPECT_EQ(m.check_transfer_allowed(person(5), club(0), 100, 1), 0);
    // A long injury: the examination's draws are its own; the game's next draw is the one it would have been.
    injured.days = 300;
    // Draws the number the game would get next, then seeds again with 11 so the check runs from
    // the same state; a draw taken from the game's generator inside the check would shift the
    // later one and fail the comparison.
    seed_random_numbers(11);
    const std::int32_t expected = random_number(1000);
    seed_random_numbers(11);
    const int first = m.check_transfer_allowed(person(5), club(0), 100, 1);
    EXPECT_EQ(random_number(1000), expected);
    // The same player and physio always get the same verdict.
    EXPECT_EQ(m.check_transfer_allowed(person(5), club(0), 100, 1), first);
    EXPECT_EQ(first, 0x2000);  // a poor physio and 300 days out
}

}  // namespace
}  // namespace manager_test
