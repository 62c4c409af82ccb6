// The transfer manager in a running game: made with a new game, driven by the day road, kept in the save and
// restored by the load, and gone with the game.
#include "code/services/player_stories.h"
#include "code/services/transfers.h"
#include "code/shell/day_road.h"
#include "code/shell/saved_game.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;
using TRANSFER_GAME = ENGLAND_GAME;

TEST_F(TRANSFER_GAME, the_transfer_manager_lives_with_the_game_and_its_member_round_trips)
{
    start_new_game();
    TRANSFER_MANAGER* market = get_transfer_manager();
    ASSERT_NE(market, nullptr);
    EXPECT_TRUE(service<TRANSFER_MARKET_SERVICES>().is_market_running());
    EXPECT_FALSE(market->shortlist_manager()->price_order(15).empty());

    // The day road's call drives the calendar, which starts on the game's date.
    const DATE today = game_state().today;
    const std::uint8_t time_of_day = game_state().time_of_day;
    service<TRANSFER_DAY_CALLS>().process_time_of_day(today, time_of_day);
    EXPECT_EQ(market->current_date(), time_of_day == 2 ? today.add_days(1) : today);

    DATABASE_TABLES& tables = database_tables();
    std::int32_t player = -1;
    for (const STAFF& person : tables.staff)
        if (tables.players.get(person.player) && tables.clubs.get(person.club)) {
            player = person.id;
            break;
        }
    ASSERT_GE(player, 0);
    const std::int32_t buyer = tables.staff[player].club == 0 ? 1 : 0;
    TRANSFER_OFFER bid;
    bid.init_transfer_offer(&tables.staff[player], &tables.clubs[buyer], 250000);
    market->add_transfer_offer(bid, nullptr);
    market->shortlist_manager()->add_to_index(player, buyer);
    EXPECT_EQ(service<TRANSFER_OFFER_SERVICES>().get_player_offer_count(tables.staff[player]), 1);
    const std::vector<std::uint8_t> saved_bytes = market->write_member();

    const std::string path = saves.file("transfers.sav");
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1) << get_debug_text();
    clean_up_game(0);
    EXPECT_EQ(get_transfer_manager(), nullptr);
    ASSERT_EQ(load_game_data(path.c_str()), 1) << get_debug_text();
    market = get_transfer_manager();
    ASSERT_NE(market, nullptr);
    EXPECT_EQ(market->write_member(), saved_bytes);
    EXPECT_TRUE(market->shortlist_manager()->is_shortlisted(player, buyer));
    EXPECT_EQ(reports.boxes().size(), 0u) << get_debug_text();
}

TEST_F(TRANSFER_GAME, a_game_made_without_computer_bids_is_loaded_without_them)
{
    // The set-up file's "ENABLE_COMPUTER_BIDS = NO", read before the game is made.
    day_road_state().computer_transfers_enabled = 0;
    start_new_game();
    ASSERT_NE(get_transfer_manager(), nullptr);
    EXPECT_FALSE(get_transfer_manager()->computer_bids_enabled());
    const std::string path = saves.file("no bids.sav");
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1) << get_debug_text();
    clean_up_game(0);
    // A later process starts with bids on; the loaded game keeps its own choice.
    reset_day_road_state();
    ASSERT_EQ(day_road_state().computer_transfers_enabled, 1);
    ASSERT_EQ(load_game_data(path.c_str()), 1) << get_debug_text();
    EXPECT_EQ(day_road_state().computer_transfers_enabled, 0);
    EXPECT_FALSE(get_transfer_manager()->computer_bids_enabled());
    // Switched on again in the game, the next save keeps that.
    day_road_state().computer_transfers_enabled = 1;
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1) << get_debug_text();
    clean_up_game(0);
    day_road_state().computer_transfers_enabled = 0;
    ASSERT_EQ(load_game_data(path.c_str()), 1) << get_debug_text();
    EXPECT_EQ(day_road_state().computer_transfers_enabled, 1);
    reset_day_road_state();
}

}  // namespace
