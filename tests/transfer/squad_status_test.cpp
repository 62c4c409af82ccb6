// A human manager's squad status and asking price for a player: the happiness a new or lower status costs,
// the price kept when the club must sell, and the automatic price flag.
#include "tests/transfer/transfer_world.h"

namespace transfer_test {
namespace {

struct HAPPINESS_CASE {
    int old_status;
    int status;
    int flags;
    int happiness;  // before
    int expected;
    int changed;
};

TEST_F(TRANSFER_TEST, a_squad_status_moves_happiness_by_the_table)
{
    const HAPPINESS_CASE cases[] = {
        // A first status: warned (flags bits 0-1 clear) or not.
        {0, 1, 0, 0, 100, 0},     {0, 1, 1, 0, -100, 1},   {0, 2, 0, 0, 50, 0},      {0, 2, 2, 0, -100, 1},
        {0, 3, 0, -10, 15, 0},    {0, 3, 3, 0, -100, 1},   {0, 4, 0, 20, 20, 0},     {0, 4, 2, 20, -80, 1},
        {0, 5, 0, 20, 20, 0},     {0, 5, 1, 20, -30, 1},   {0, 5, 2, 20, 20, 0},     {0, 6, 0, 20, 0, 0},
        {0, 7, 0, 80, -100, 0},   {0, 1, 0, 50, 100, 0},
        // Demotions: 25 a step, rotation to backup 50; not needed costs 100 more.
        {1, 4, 0, 30, -45, 0},    {3, 4, 0, 30, -20, 0},   {2, 3, 0, 30, 5, 0},      {1, 2, 0, -90, -100, 0},
        {2, 7, 0, 50, -100, 0},   {6, 7, 0, 100, -25, 0},
        // Promotions, the same status and -1 leave him as he was.
        {4, 1, 0, 30, 30, 0},     {3, 3, 0, 30, 30, 0},    {4, -1, 0, 30, 30, 0},    {7, 7, 0, 30, 30, 0},
    };
    game_state().game_start_date = game_state().today;  // too early in the game for a player to react
    const std::int32_t person = player(5);
    STAFF_CONTRACT& contract = contracts.main[person];
    const std::int32_t club = contract.club;
    for (const HAPPINESS_CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.old_status << " -> " << c.status << " flags " << c.flags);
        contract.set_squad_status(c.old_status);
        contract.playing_time_satisfaction = static_cast<std::int8_t>(c.happiness);
        contract.contentment = 60;  // his bond with the club is another matter
        int changed = 0;
        manager->set_squad_status(person, club, 750000, &changed, c.status, c.flags, 0);
        EXPECT_EQ(+contract.playing_time_satisfaction, c.expected);
        EXPECT_EQ(+contract.contentment, 60);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(contract.get_squad_status(), c.status == -1 ? c.old_status : c.status);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(TRANSFER_TEST, the_asking_price_is_kept_above_his_value_when_the_club_must_sell)
{
    const std::int32_t person = player(5);
    STAFF& staff = database_tables().staff[person];
    STAFF_CONTRACT& contract = contracts.main[person];
    contract.listing_flags = contract_automatic_price;
    staff.value = 600000;
    manager->set_squad_status(person, contract.club, 400000, nullptr, -1, 0, 1);
    EXPECT_EQ(+staff.value, 400000);
    EXPECT_EQ(+contract.listing_flags, 0);

    budgets.state = 1;  // the club must sell: no price below his value, and the automatic price stays
    contract.listing_flags = contract_automatic_price;
    manager->set_squad_status(person, contract.club, 300000, nullptr, -1, 0, 1);
    EXPECT_EQ(+staff.value, 400000);
    manager->set_squad_status(person, contract.club, 900000, nullptr, -1, 0, 1);
    EXPECT_EQ(+staff.value, 900000);
    EXPECT_EQ(+contract.listing_flags, contract_automatic_price);

    budgets.state = 0;  // a rolling contract keeps its price
    contract.set_type(contract_rolling);
    manager->set_squad_status(person, contract.club, 100000, nullptr, -1, 0, 0);
    EXPECT_EQ(+staff.value, 900000);
    EXPECT_EQ(reports.error_count(), 0u);

    // No contract with the club: reported, nothing changes.
    manager->set_squad_status(person, contract.club == 0 ? 1 : 0, 100000, nullptr, 3, 0, 1);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(+staff.value, 900000);
}

}  // namespace
}  // namespace transfer_test
