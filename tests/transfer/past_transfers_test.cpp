// Past and future transfers: the year files of 1 January, queries over ranges of months, a failed write,
// a torn record, agreed moves and a club's list of pending moves.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/os.h"
#include "tests/transfer/transfer_world.h"

namespace transfer_test {
namespace {

class PAST_TRANSFER_TEST : public TRANSFER_TEST {
protected:
    void SetUp() override
    {
        TRANSFER_TEST::SetUp();
        set_folder_override("ZEV_TEMP", folder.path().string().c_str());
    }
    void TearDown() override
    {
        set_folder_override("ZEV_TEMP", nullptr);
        TRANSFER_TEST::TearDown();
    }

    // A move of player p on the day.
    void moved(int p, DATE when)
    {
        game_state().today = when;
        manager->add_past_transfer(database_tables().staff[player(p)], 1, 2, 1000 * p, past_transfer_plain);
    }
    std::uintmax_t file_size(int year) const
    {
        return std::filesystem::file_size(folder.path() / ("transfers_" + std::to_string(year) + ".tmp"));
    }
    std::vector<std::int32_t> persons(int from_month, int from_year, int to_month, int to_year) const
    {
        std::vector<PAST_TRANSFER> found;
        manager->get_past_transfers(from_month, from_year, to_month, to_year, found);
        std::vector<std::int32_t> ids;
        for (const PAST_TRANSFER& record : found) ids.push_back(std::int32_t{record.person});
        return ids;
    }

    test_support::TEMP_FOLDER folder;
};

TEST_F(PAST_TRANSFER_TEST, on_the_first_of_january_moves_older_than_52_weeks_go_to_their_year_files)
{
    moved(0, DATE::DATE_from_dmy(10, 1, 2000));
    moved(1, DATE::DATE_from_dmy(20, 11, 2000));
    moved(2, DATE::DATE_from_dmy(1, 0, 2001));
    moved(3, DATE::DATE_from_dmy(5, 0, 2001));
    game_state().today = DATE::DATE_from_dmy(1, 0, 2002);
    EXPECT_EQ(manager->clear_old_past_transfers(), 3);
    EXPECT_EQ(file_size(2000), 2 * sizeof(PAST_TRANSFER));
    EXPECT_EQ(file_size(2001), sizeof(PAST_TRANSFER));
    ASSERT_EQ(manager->past_transfers().size(), 1u);
    EXPECT_EQ(+manager->past_transfers()[0].person, player(3));

    // Two years back, January to March: that year's file alone. Everything: memory first, then the files.
    EXPECT_EQ(persons(0, 2000, 2, 2000), std::vector<std::int32_t>{player(0)});
    EXPECT_EQ(persons(0, 2000, 11, 2001), (std::vector<std::int32_t>{player(3), player(0), player(1), player(2)}));
    EXPECT_EQ(persons(5, 2001, 11, 2001), std::vector<std::int32_t>{});

    // An array that already reaches beyond both ends of the range is kept.
    std::vector<PAST_TRANSFER> kept;
    manager->get_past_transfers(0, 2000, 11, 2000, kept);
    ASSERT_EQ(kept.size(), 2u);
    PAST_TRANSFER marked = kept[0];
    marked.fee = -7;
    kept[0] = marked;
    manager->get_past_transfers(2, 2000, 10, 2000, kept);
    EXPECT_EQ(kept.size(), 2u);
    EXPECT_EQ(+kept[0].fee, -7);
    manager->get_past_transfers(1, 2000, 10, 2000, kept);  // its first record is not before 1 February
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(PAST_TRANSFER_TEST, a_failed_write_keeps_the_rest_in_memory_and_a_torn_record_is_never_read)
{
    moved(0, DATE::DATE_from_dmy(10, 1, 2000));
    moved(1, DATE::DATE_from_dmy(1, 5, 2001));
    moved(2, DATE::DATE_from_dmy(2, 5, 2001));
    game_state().today = DATE::DATE_from_dmy(1, 0, 2003);
    // The 2001 file cannot be opened: the 2000 record is written, the 2001 ones stay.
    std::filesystem::create_directory(folder.path() / "transfers_2001.tmp");
    EXPECT_EQ(manager->clear_old_past_transfers(), 1);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(manager->past_transfers().size(), 2u);
    std::filesystem::remove(folder.path() / "transfers_2001.tmp");

    // A torn record at the end of the 2000 file: reading skips it, appending cuts it off first.
    { std::ofstream(folder.path() / "transfers_2000.tmp", std::ios::binary | std::ios::app) << "torn"; }
    EXPECT_EQ(persons(0, 2000, 11, 2000), std::vector<std::int32_t>{player(0)});
    moved(3, DATE::DATE_from_dmy(3, 3, 2000));
    game_state().today = DATE::DATE_from_dmy(1, 0, 2003);
    // Out of date order in memory the records still go out in memory order, each once.
    EXPECT_EQ(manager->clear_old_past_transfers(), 3);
    EXPECT_EQ(file_size(2000), 2 * sizeof(PAST_TRANSFER));
    EXPECT_EQ(file_size(2001), 2 * sizeof(PAST_TRANSFER));
    EXPECT_EQ(persons(0, 2000, 11, 2001), (std::vector<std::int32_t>{player(0), player(3), player(1), player(2)}));
}

// A year file is read once: the answer (none while the file is not there) is kept until the manager's own
// write to a year file or a change of the temporary folder from outside drops it.
TEST_F(PAST_TRANSFER_TEST, a_year_files_kept_records_go_with_a_write_and_with_a_forget)
{
    moved(0, DATE::DATE_from_dmy(10, 1, 2000));
    EXPECT_EQ(persons(0, 2000, 11, 2000), std::vector<std::int32_t>{player(0)});  // memory; no file yet
    game_state().today = DATE::DATE_from_dmy(1, 0, 2002);
    ASSERT_EQ(manager->clear_old_past_transfers(), 1);
    EXPECT_EQ(persons(0, 2000, 11, 2000), std::vector<std::int32_t>{player(0)});  // now from the file

    // Written beside the manager (as a load unpacks a file): the kept records answer until they are forgotten.
    PAST_TRANSFER outside{};
    outside.person = player(4);
    outside.date = DATE::DATE_from_dmy(3, 4, 2000);
    {
        unsigned char bytes[sizeof(PAST_TRANSFER)];
        std::memcpy(bytes, &outside, sizeof bytes);
        std::ofstream(folder.path() / "transfers_2000.tmp", std::ios::binary | std::ios::app)
            .write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    EXPECT_EQ(persons(0, 2000, 11, 2000), std::vector<std::int32_t>{player(0)});
    manager->forget_kept_year_files();
    EXPECT_EQ(persons(0, 2000, 11, 2000), (std::vector<std::int32_t>{player(0), player(4)}));

    // A file that does not open for another reason than not being there is asked again.
    std::filesystem::create_directory(folder.path() / "transfers_1999.tmp");
    EXPECT_EQ(persons(0, 1999, 11, 1999), std::vector<std::int32_t>{});
    std::filesystem::remove(folder.path() / "transfers_1999.tmp");
    outside.person = player(6);
    outside.date = DATE::DATE_from_dmy(3, 4, 1999);
    {
        unsigned char bytes[sizeof(PAST_TRANSFER)];
        std::memcpy(bytes, &outside, sizeof bytes);
        std::ofstream(folder.path() / "transfers_1999.tmp", std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    EXPECT_EQ(persons(0, 1999, 11, 1999), std::vector<std::int32_t>{player(6)});
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(TRANSFER_TEST, an_agreed_move_is_arranged_until_it_is_removed)
{
    TRANSFER_OFFER template_offer = bid(player(1), 5, 800000);
    TRANSFER_OFFER* offer = manager->get_offer_slot(template_offer.index);
    manager->add_future_transfer(*offer, DATE::DATE_from_dmy(1, 6, 2001));
    EXPECT_EQ(+offer->state, 19);
    EXPECT_EQ(+offer->made_public, 1);
    FUTURE_TRANSFER found{};
    EXPECT_TRUE(manager->is_transfer_arranged(player(1), &found));
    EXPECT_EQ(+found.offer, offer->index);
    EXPECT_FALSE(manager->is_transfer_arranged(player(2), nullptr));
    manager->remove_future_transfer(*offer);
    EXPECT_TRUE(manager->future_transfers().empty());
    EXPECT_FALSE(manager->is_transfer_arranged(player(1), nullptr));
}

TEST_F(TRANSFER_TEST, a_clubs_future_list_shows_both_directions_in_order_of_stage_date_and_name)
{
    // Club 5 buys player 1 (of club 1) with player 5 (its own) in part exchange; club 7 bids for player 29
    // (of club 5).
    TRANSFER_OFFER with_exchange;
    with_exchange.init_transfer_offer(&database_tables().staff[player(1)], &database_tables().clubs[5], 700000);
    with_exchange.part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>(1, PART_EXCHANGE_ENTRY{player(5), 0, 0, 0});
    manager->add_transfer_offer(with_exchange, nullptr);
    const TRANSFER_OFFER bid_for_ours = bid(player(29), 7, 300000);
    manager->add_future_transfer(*manager->get_offer_slot(bid_for_ours.index), DATE::DATE_from_dmy(1, 7, 2001));
    manager->get_offer_slot(with_exchange.index)->state = 1;

    const std::vector<FUTURE_TRANSFER_ROW> rows = manager->get_club_future_transfer_list(5);
    ASSERT_EQ(rows.size(), 3u);
    const std::int32_t expected_person[] = {player(1), player(5), player(29)};
    const std::int32_t expected_direction[] = {0, 1, 1};
    const std::int32_t expected_other[] = {1, 1, 7};
    const std::int32_t expected_fee[] = {700000, 0, 300000};
    const int expected_kind[] = {1, 1, 0};
    const int expected_stage[] = {1, 1, 6};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(+rows[i].person, expected_person[i]);
        EXPECT_EQ(+rows[i].direction, expected_direction[i]);
        EXPECT_EQ(+rows[i].other_club, expected_other[i]);
        EXPECT_EQ(+rows[i].fee, expected_fee[i]);
        EXPECT_EQ(+rows[i].kind, expected_kind[i]);
        EXPECT_EQ(+rows[i].stage, expected_stage[i]);
    }
    EXPECT_EQ(manager->get_offers_for_club_players(5, nullptr), 1);
}

}  // namespace
}  // namespace transfer_test
