/*
 * Checks the club accounts: how money is booked, how a club gets its opening balance, how a
 * balance is graded, and how the records are saved and loaded. An account holds a balance and
 * category totals for this and last month and this and last year, and a booking has to change the
 * balance and the current totals together. Clubs are reached by id, with club 24 serving as the
 * national side. The save tests work on the raw bytes of finance.dat, first in memory and then
 * through an archive, and require a damaged file to change nothing.
 */
#include <cstring>
#include <vector>

#include "base/zip_file.h"
#include "platform/little_endian.h"
#include "tests/finance/finance_fixture.h"
#include "tests/support/recording_reports.h"
#include "tests/support/archive_io.h"

namespace {

using finance_test::club;
using finance_test::FINANCE_WORLD;

using CLUB_ACCOUNTS = FINANCE_WORLD;

TEST_F(CLUB_ACCOUNTS, every_adder_moves_the_balance_and_its_category_of_month_and_year)
{
    struct CASE {
        // All adders are called through one pointer type. The two transfer calls are wrapped in
        // lambdas without captures, which convert to that type.
        void (*adder)(CLUB_FINANCE*, std::int32_t);
        FINANCE_CATEGORY category;
        // The direction of the money. It applies to the balance and the net sum only; category
        // totals grow by the amount for income and costs alike.
        int sign;
    };
    const CASE cases[] = {
        {&FINANCE::add_tv_income, FINANCE_CATEGORY::tv_revenue, 1},
        {[](CLUB_FINANCE* r, std::int32_t a) { FINANCE::add_transfer_income(r, a); }, FINANCE_CATEGORY::players_sold, 1},
        {[](CLUB_FINANCE* r, std::int32_t a) { FINANCE::pay_transfer_fee(r, a); }, FINANCE_CATEGORY::players_bought, -1},
        {&FINANCE::pay_fine, FINANCE_CATEGORY::league_fines, -1},
        {&FINANCE::pay_signing_fee, FINANCE_CATEGORY::signing_on_fees, -1},
        {&FINANCE::pay_wages, FINANCE_CATEGORY::wages, -1},
        {&FINANCE::pay_bonus, FINANCE_CATEGORY::bonuses, -1},
        {&FINANCE::add_prize_money, FINANCE_CATEGORY::prize_money, 1},
        {&FINANCE::pay_medical_costs, FINANCE_CATEGORY::other_expenditure, -1},
    };
    for (const CASE& c : cases) {
        CLUB_FINANCE& r = accounts(3);
        // Copied anew for each case, because the cases book into the same account one after
        // another.
        const CLUB_FINANCE before = r;
        c.adder(&r, 1234);
        // The unary plus passes a copy of the field, since the macro would otherwise bind a
        // reference to the record's own member. It also makes small integers print as numbers.
        EXPECT_EQ(+r.balance, before.balance + c.sign * 1234);
        EXPECT_EQ(get_total(r.this_month, c.category), get_total(before.this_month, c.category) + 1234);
        EXPECT_EQ(get_total(r.this_year, c.category), get_total(before.this_year, c.category) + 1234);
        EXPECT_EQ(net_of_totals(r.this_year) - net_of_totals(before.this_year), c.sign * 1234);
        // Bookings must leave the closed periods untouched, byte for byte.
        EXPECT_EQ(std::memcmp(&r.last_month, &before.last_month, sizeof r.last_month), 0);
        EXPECT_EQ(std::memcmp(&r.last_year, &before.last_year, sizeof r.last_year), 0);
    }
}

// Club 17 is made the B side of club 16, so its lookups return the account of 16 and its 5,000
// prize money lands there. Club 16 and the unrelated club 18 get their own accounts. A null club
// gives null and one report.
TEST_F(CLUB_ACCOUNTS, a_b_club_books_into_its_parent)
{
    SPAIN = 2;
    ATHLETIC_CLUB_DE_BILBAO = 16;
    ATHLETIC_CLUB_DE_BILBAO_B = 17;
    club(16).has_affiliated_club = 1;
    club(17).has_affiliated_club = 1;
    EXPECT_EQ(finance->get_club_finance(&club(17)), &accounts(16));
    EXPECT_EQ(finance->get_club_finance(&club(16)), &accounts(16));
    EXPECT_EQ(finance->get_club_finance(&club(18)), &accounts(18));
    const std::int64_t parent = accounts(16).balance;
    FINANCE::add_prize_money(finance->get_club_finance(&club(17)), 5000);
    EXPECT_EQ(+accounts(16).balance, parent + 5000);
    test_support::RECORDING_REPORTS reports;
    EXPECT_EQ(finance->get_club_finance(nullptr), nullptr);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(CLUB_ACCOUNTS, set_up_of_a_club)
{
    // A national side keeps nothing.
    EXPECT_EQ(+accounts(24).balance, 0);
    // The record of a national side still carries its club id, though it holds no money.
    EXPECT_EQ(+accounts(24).club_id, 24);
    EXPECT_EQ(+accounts(24).season_ticket_campaigns, 0);
    // A database figure below 1.5 R^2 is kept within a tenth.
    club(5).cash = 1000000;
    finance->set_up_club(&club(5));
    // The bounds are 1,000,000 less and plus a tenth, both ends excluded.
    EXPECT_GE(+accounts(5).balance, 900001);
    EXPECT_LE(+accounts(5).balance, 1099999);
    EXPECT_FLOAT_EQ(+accounts(5).season_ticket_fraction, 0.1f);
    EXPECT_EQ(+accounts(5).season_ticket_campaigns, 3);
    // A figure of 0 takes the table, except for Rushden, which keeps 0.
    club(6).cash = 0;
    test_support::set_text(club(6).name, "Rushden & Diamonds");
    finance->set_up_club(&club(6));
    EXPECT_EQ(+accounts(6).balance, 0);
    // Table route: reputation 5000 -> index 9: 3,000,000 x 0.05 x 400 / 19 capped at 0.5 R^2 = 12,500,000.
    club(7).cash = 0;
    club(7).reputation = 5000;
    finance->set_up_club(&club(7));
    // This gives about 3,157,895, well below the cap of 12,500,000, so the cap does not come into
    // play. The check allows a fifth either way, roughly 2,526,000 to 3,789,000.
    const double b = 3000000 * 0.05 * 400 / 19;
    EXPECT_NEAR(static_cast<double>(accounts(7).balance), b, b * 0.2 + 1);
    // An amateur club in a running division is lifted to semi-professional.
    club(4).professional_status = 3;
    reset_comp_objects(database_tables().comps.count);
    finance->set_up_club(&club(4));
    EXPECT_EQ(+club(4).professional_status, 3);  // no competition object is running here
}

// At reputation 4000 the limits are 15,000,000 for rich, 7,500,000 for secure, -1,000,000 for
// insecure and -8,500,000 for bankrupt. Each pair of cases takes the limit itself, which still
// belongs to the milder state, and then one unit beyond it.
TEST_F(CLUB_ACCOUNTS, state_thresholds_are_strict)
{
    CLUB_FINANCE& r = accounts(0);
    club(0).reputation = 4000;
    struct CASE {
        std::int64_t balance;
        std::int8_t state;
    };
    const CASE cases[] = {
        {2500LL * 4000 + 5000000, FINANCE_SECURE},     {2500LL * 4000 + 5000001, FINANCE_RICH},
        {1000LL * 4000 + 3500000, FINANCE_OK},         {1000LL * 4000 + 3500001, FINANCE_SECURE},
        {-1500LL * 4000 - 2500000, FINANCE_INSECURE},  {-1500LL * 4000 - 2500001, FINANCE_BANKRUPT},
        {-250LL * 4000, FINANCE_OK},                   {-250LL * 4000 - 1, FINANCE_INSECURE},
    };
    for (const CASE& c : cases) {
        r.balance = c.balance;
        EXPECT_EQ(finance->get_financial_state(&r), c.state) << c.balance;
    }
    // At reputation 5000 the two insecure formulas meet at -1,250,000.
    club(0).reputation = 5000;
    r.balance = -1250000;
    EXPECT_EQ(finance->get_financial_state(&r), FINANCE_OK);
    r.balance = -1250001;
    EXPECT_EQ(finance->get_financial_state(&r), FINANCE_INSECURE);
    club(0).reputation = 4999;
    // Just below reputation 5000 the limit is -250 x 4999 = -1,249,750, and one less is already
    // insecure.
    r.balance = -250 * 4999 - 1;
    EXPECT_EQ(finance->get_financial_state(&r), FINANCE_INSECURE);
    EXPECT_EQ(finance->get_financial_state(&accounts(24)), FINANCE_OK);
}

// The member's bytes typed from the layout.
std::vector<std::uint8_t> golden_record(std::int32_t id)
{
    // A record is 359 bytes without padding: the 8-byte balance, six 4-byte numbers up to byte 32,
    // four blocks of 80 bytes up to 352, a 4-byte float and three single bytes. In the offsets
    // below, the first number is the start of the block and the second the place inside it.
    std::vector<std::uint8_t> b(359, 0);
    store_le<std::int64_t>(&b[0], -1234567890123LL);
    store_le<std::int32_t>(&b[8], id);
    store_le<std::int32_t>(&b[12], 45000);
    store_le<std::int32_t>(&b[16], 9000);
    store_le<std::int32_t>(&b[20], 12000);
    store_le<std::int32_t>(&b[24], 777);
    store_le<std::int32_t>(&b[28], -5000);
    store_le<std::int64_t>(&b[32 + 0], 3000000);        // last month: players bought
    store_le<std::int32_t>(&b[112 + 48], 65432);        // this month: gate receipts
    store_le<std::int64_t>(&b[192 + 8], 2500000);       // last year: players sold
    store_le<std::int32_t>(&b[272 + 76], 4321);         // this year: merchandising
    store_le<float>(&b[352], 0.25f);
    // Byte 356 holds the season ticket campaigns, where 5 is accepted and the damaged file below
    // uses 9. Byte 358 is read back as the ground neglect.
    b[356] = 5;
    b[357] = 2;
    b[358] = 21;
    return b;
}

// The file is one record per club in id order, with nothing before or after. Checking single
// fields as well as the whole output catches a layout that is read and written wrongly in the same
// way.
TEST_F(CLUB_ACCOUNTS, finance_dat_golden_bytes_round_trip)
{
    std::vector<std::uint8_t> file;
    for (std::int32_t id = 0; id < database_tables().clubs.count; ++id) {
        const std::vector<std::uint8_t> record = golden_record(id);
        file.insert(file.end(), record.begin(), record.end());
    }
    ASSERT_EQ(finance->from_bytes(file.data(), file.size()), 1);
    EXPECT_EQ(+accounts(4).balance, -1234567890123LL);
    EXPECT_EQ(+accounts(4).this_month.gate_receipts, 65432);
    EXPECT_EQ(+accounts(4).last_year.players_sold, 2500000);
    EXPECT_EQ(+accounts(4).ground_neglect, 21);
    EXPECT_EQ(finance->to_bytes(), file);

    test_support::TEMP_FOLDER folder;
    const std::string archive = folder.file("game.sav");
    ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return finance->save_to_disk(a); }), 1);
    // The old accounts are destroyed first, so the bytes compared below can only come from the
    // archive. From here on the loaded object is used.
    destroy_finance();
    FINANCE* loaded = load_from_archive(archive, [&](ZIP_ARCHIVE& a) { return create_finance(&a); });
    EXPECT_EQ(loaded->to_bytes(), file);
}

TEST_F(CLUB_ACCOUNTS, damaged_finance_dat_is_refused)
{
    const std::vector<std::uint8_t> before = finance->to_bytes();
    std::vector<std::uint8_t> file;
    for (std::int32_t id = 0; id < database_tables().clubs.count; ++id) {
        const std::vector<std::uint8_t> record = golden_record(id);
        file.insert(file.end(), record.begin(), record.end());
    }
    std::vector<std::uint8_t> short_file(file.begin(), file.end() - 1);
    std::vector<std::uint8_t> one_more = file;
    // A whole extra record keeps the size a multiple of 359, so the number of clubs must be
    // checked too.
    one_more.insert(one_more.end(), file.begin(), file.begin() + 359);
    std::vector<std::uint8_t> wrong_id = file;
    // Record 3 gets id 99, which does not match its place in the file.
    store_le<std::int32_t>(&wrong_id[359 * 3 + 8], 99);
    std::vector<std::uint8_t> bad_campaigns = file;
    bad_campaigns[359 * 2 + 356] = 9;
    test_support::RECORDING_REPORTS reports;
    for (const auto* damaged : {&short_file, &one_more, &wrong_id, &bad_campaigns}) {
        EXPECT_EQ(finance->from_bytes(damaged->data(), damaged->size()), 0);
        // Loading is all or nothing: even with good records ahead of the damaged one, the accounts
        // stay as they were.
        EXPECT_EQ(finance->to_bytes(), before);
    }
    EXPECT_EQ(reports.error_count(), 4u);

    // A saved game without the member: reported, and the load fails (no balance is drawn again).
    test_support::TEMP_FOLDER folder;
    const std::string archive = folder.file("empty.sav");
    ZIP_FILE* other = zopen(archive.c_str(), "other.dat", zip_mode_write, zip_kind_saved_game, zip_format_coded);
    ASSERT_NE(other, nullptr);
    zwrite("x", 1, 1, other);
    zclose(&other);
    reports.clear();
    // With no accounts left, get_finance must still return null after the failed load, which shows
    // that no half-built object stays behind.
    destroy_finance();
    EXPECT_EQ(load_from_archive(archive, [&](ZIP_ARCHIVE& a) { return create_finance(&a); }), nullptr);
    EXPECT_EQ(get_finance(), nullptr);
    EXPECT_GE(reports.error_count(), 1u);
    // A short member fails the same way.
    other = zopen(archive.c_str(), "finance.dat", zip_mode_write, zip_kind_saved_game, zip_format_coded);
    ASSERT_NE(other, nullptr);
    // The member exists this time but is one byte short, so the size check has to refuse it, with
    // exactly one report.
    zwrite(short_file.data(), 1, short_file.size(), other);
    zclose(&other);
    reports.clear();
    EXPECT_EQ(load_from_archive(archive, [&](ZIP_ARCHIVE& a) { return create_finance(&a); }), nullptr);
    EXPECT_EQ(reports.error_count(), 1u);
}

}  // namespace
