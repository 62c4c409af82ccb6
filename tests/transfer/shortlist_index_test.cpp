// The shortlist manager's indexes: the (person, club) pairs kept in two orders with the per-person counter,
// the candidate index by position category with its price and loan keys, and the records' sort orders.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "tests/transfer/transfer_world.h"

namespace {

using namespace transfer_test;

SHORTLIST_MANAGER& shortlists() { return *get_transfer_manager()->shortlist_manager(); }

int shortlist_counter(std::int32_t person) { return game_state().staff_runtime[static_cast<std::size_t>(person)].flags & 0x0F; }

// Players 0 to count - 1 become left-sided defenders (category 2), and central ones too (category 4) if asked.
void make_left_defenders(int count, bool central)
{
    for (int p = 0; p < count; ++p) {
        PLAYER& record = database_tables().players[p];
        record.defender_rating = 16;
        record.left_side_rating = 15;
        if (central) record.centre_rating = 15;
    }
}

TEST_F(TRANSFER_TEST, pairs_are_kept_in_both_orders_and_sixteen_clubs_wrap_the_counter)
{
    game_state().staff_runtime[static_cast<std::size_t>(player(3))].flags = 0x30;
    for (const std::int32_t club : {5, 2, 9}) EXPECT_EQ(shortlists().add_to_index(player(3), club), 0);
    EXPECT_EQ(shortlists().add_to_index(player(1), 9), 0);
    EXPECT_NE(shortlists().add_to_index(player(3), 2), 0);
    const std::vector<SHORTLIST_PAIR> persons = shortlists().by_person();
    ASSERT_EQ(persons.size(), 4u);
    EXPECT_EQ(+persons[0].person, player(1));
    EXPECT_EQ(+persons[1].club, 2);
    EXPECT_EQ(+persons[3].club, 9);
    std::vector<SHORTLIST_PAIR> of_nine;
    shortlists().get_club_shortlist(9, of_nine);
    ASSERT_EQ(of_nine.size(), 2u);
    EXPECT_EQ(+of_nine[0].person, player(1));
    EXPECT_EQ(+of_nine[1].person, player(3));
    EXPECT_TRUE(shortlists().is_shortlisted(player(3), -1));
    EXPECT_FALSE(shortlists().is_shortlisted(player(3), 4));
    EXPECT_EQ(shortlist_counter(player(3)), 3);

    // A human club's shortlist does not count; sixteen computer clubs bring the counter back to 0, and the
    // regeneration bits stay.
    humans.clubs = {12};
    shortlists().add_to_index(player(3), 12);
    EXPECT_EQ(shortlist_counter(player(3)), 3);
    for (std::int32_t club = 13; club < 26; ++club) shortlists().add_to_index(player(3), club);
    EXPECT_EQ(shortlist_counter(player(3)), 0);
    EXPECT_EQ(game_state().staff_runtime[static_cast<std::size_t>(player(3))].flags & 0xF0, 0x30);

    shortlists().remove_from_index(player(3), 9);
    EXPECT_FALSE(shortlists().is_shortlisted(player(3), 9));
    EXPECT_EQ(shortlists().by_person().size(), shortlists().by_club().size());
    of_nine.clear();
    shortlists().get_club_shortlist(9, of_nine);
    EXPECT_EQ(of_nine.size(), 1u);
}

TEST_F(TRANSFER_TEST, candidates_fit_their_categories_and_sort_by_price_and_loan_keys)
{
    DATABASE_TABLES& t = database_tables();
    // Players 0-3 are left-sided defenders; player 2 is also a goalkeeper.
    make_left_defenders(4, false);
    t.players[2].goalkeeper_rating = 20;
    t.staff[player(1)].nation = -1;
    humans.clubs = {1, 2};
    STAFF_CONTRACT& listed = contracts.main[player(1)];
    listed.listing_flags = contract_listed;
    t.staff[player(1)].value = 1800000;
    t.staff[player(2)].value = 6000000;
    contracts.main[player(2)].listing_flags = contract_listed;
    contracts.main[player(3)].end_date = game_state().today.add_days(20);
    shortlists().rebuild_candidate_index();
    EXPECT_TRUE(shortlists().fits_category(player(2), 0));
    EXPECT_FALSE(shortlists().fits_category(player(0), 3));
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_FALSE(shortlists().fits_category(player(0), 16));
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(shortlists().price_order(2).size(), 4u);
    EXPECT_EQ(shortlists().price_order(0).size(), 1u);
    EXPECT_EQ(shortlists().category_capacity(), 26);
    // The man without a nation was given one and keeps it.
    const std::int32_t given = t.staff[player(1)].nation;
    EXPECT_GE(given, 0);
    EXPECT_LT(given, t.nations.size());

    shortlists().refresh_candidate_index();
    std::vector<std::int32_t> keys;
    for (const SHORTLIST_CANDIDATE& c : shortlists().price_order(2)) keys.push_back(c.key);
    // A contract in a short band prices at 0; the human clubs' listed players at a third and less 1.5 million.
    EXPECT_EQ(keys, (std::vector<std::int32_t>{0, 100000, 600000, 4500000}));
    EXPECT_EQ(+shortlists().price_order(2)[0].person, player(3));
    EXPECT_EQ(+shortlists().price_order(2)[1].person, player(0));
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(TRANSFER_TEST, a_player_in_several_categories_has_the_same_loan_key_in_each)
{
    DATABASE_TABLES& t = database_tables();
    // Players 0-4 are defenders both left-sided and central (categories 2 and 4), at clubs in a division with a
    // reputation high enough to lend.
    make_left_defenders(5, true);
    for (int p = 0; p < 5; ++p) {
        CLUB& club = t.clubs[t.staff[player(p)].club];
        club.division = 0;
        club.reputation = 7000;
    }
    contracts.main[player(0)].listing_flags = contract_listed_for_loan;
    contracts.main[player(1)].listing_flags = contract_listed;
    contracts.main[player(2)].listing_flags = contract_transfer_requested;
    contracts.main[player(3)].playing_time_satisfaction = 40;
    contracts.main[player(4)].playing_time_satisfaction = 70;
    shortlists().rebuild_candidate_index();
    // Changes after the index was built show at the next refresh. The key is his happiness, not his bond with
    // the club: a player whose place the club has taken from him comes first, however loyal.
    contracts.main[player(4)].listing_flags = contract_listed_for_loan;
    contracts.main[player(3)].playing_time_satisfaction = -55;
    contracts.main[player(3)].contentment = 90;
    shortlists().refresh_candidate_index();

    const std::map<std::int32_t, std::int32_t> expected{
        {player(0), -1000}, {player(1), 2000}, {player(2), 2000}, {player(3), -55}, {player(4), -1000}};
    for (const int category : {2, 4}) {
        SCOPED_TRACE(category);
        std::map<std::int32_t, std::int32_t> loan_keys;
        for (const SHORTLIST_CANDIDATE& c : shortlists().loan_order(category)) loan_keys[std::int32_t{c.person}] = c.key;
        EXPECT_EQ(loan_keys, expected);
        const std::vector<SHORTLIST_CANDIDATE>& loans = shortlists().loan_order(category);
        EXPECT_TRUE(std::is_sorted(loans.begin(), loans.end(), [](const SHORTLIST_CANDIDATE& a, const SHORTLIST_CANDIDATE& b) {
            return std::int32_t{a.key} < std::int32_t{b.key};
        }));
        std::map<std::int32_t, std::int32_t> price_keys;
        for (const SHORTLIST_CANDIDATE& c : shortlists().price_order(category)) price_keys[std::int32_t{c.person}] = c.key;
        EXPECT_EQ(price_keys.at(player(3)), 400000);
    }
}

TEST_F(TRANSFER_TEST, a_full_category_array_is_fatal_only_when_appended_to)
{
    // Every person fits the non-playing category: the capacity is its count, and the rebuild fills it.
    DATABASE_TABLES& t = database_tables();
    for (int p = 0; p < 3; ++p) t.players[p].goalkeeper_rating = 18;
    EXPECT_NO_THROW(shortlists().rebuild_candidate_index());
    EXPECT_EQ(static_cast<std::int32_t>(shortlists().price_order(15).size()), shortlists().category_capacity());
}

// The candidate sort must leave everyone where std::sort of the records by key and nation does, equal ones
// included (the walks follow their order): many equal keys and nations, keys at the ends of their range, nations
// up to what fits beside the persons, and orders that do not fit (sorted as records).
TEST(TRANSFER_RECORDS, candidates_sort_as_the_records_sort_equal_ones_included)
{
    struct CASE {
        const char* name;
        int count;
        std::int32_t first_person;
        std::int32_t person_step;
        int keys;        // distinct keys
        int nations;     // distinct nations
        std::int32_t nation_base;
        int changed = -1;  // sorted going in but for this many new keys (an evening's index); -1 shuffled
    };
    const CASE cases[] = {
        {"equal keys and nations", 3000, 0, 1, 3, 2, 0},
        {"one key, one nation", 500, 0, 1, 1, 1, 0},
        {"keys at both ends of their range", 2000, 0, 1, 7, 5, 0},
        {"the largest nation beside the persons", 2000, 0, 1, 50, 3, (1 << 21) - 3},  // persons under 2^11
        {"a nation too large to fit", 2000, 0, 1, 50, 3, (1 << 21)},
        {"a negative nation", 1000, 0, 1, 20, 3, -1},
        {"persons near the top of their range", 1000, 0x7FFFF000, 1, 20, 3, 0},
        {"a single candidate", 1, 5, 1, 1, 1, 4},
        {"none", 0, 0, 1, 1, 1, 0},
        {"a long order of few keys", 40000, 0, 1, 4, 2, 0},
        {"a long order of many keys", 30000, 0, 1, 5000, 40, 0},
        {"a long order sorted going in", 20000, 0, 1, 60, 3, 0, 0},
        {"a long order with a day's new keys", 20000, 0, 1, 300, 5, 0, 150},
        {"one key sorted going in", 5000, 0, 1, 1, 1, 0, 0},
        {"a block and a little more", 150, 0, 1, 3, 2, 0, 10},
    };
    const std::int32_t edge_keys[] = {INT32_MIN, -1000, -1, 0, 1, 2000, INT32_MAX};
    std::vector<std::uint64_t> words;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint32_t state = 12345;
        const auto next = [&state] { return state = state * 1103515245u + 12345u, state >> 8; };
        std::vector<SHORTLIST_CANDIDATE> order;
        for (int i = 0; i < c.count; ++i) {
            const int k = static_cast<int>(next() % static_cast<std::uint32_t>(c.keys));
            const std::int32_t key = c.keys == 7 ? edge_keys[k] : k * 1000;
            order.push_back({c.first_person + i * c.person_step, c.nation_base + static_cast<std::int32_t>(next() % static_cast<std::uint32_t>(c.nations)), key});
        }
        // Not sorted going in, or sorted as the last evening left it with some keys new since.
        if (c.changed < 0) {
            for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[next() % i]);
        } else {
            std::sort(order.begin(), order.end(), [](const SHORTLIST_CANDIDATE& a, const SHORTLIST_CANDIDATE& b) {
                const std::int32_t a_key = a.key, b_key = b.key;
                return a_key < b_key;
            });
            for (int i = 0; i < c.changed; ++i) order[next() % order.size()].key = static_cast<std::int32_t>(next() % static_cast<std::uint32_t>(c.keys)) * 1000;
        }
        std::vector<SHORTLIST_CANDIDATE> records = order;
        std::sort(records.begin(), records.end(), [](const SHORTLIST_CANDIDATE& a, const SHORTLIST_CANDIDATE& b) {
            const std::int32_t a_key = a.key, b_key = b.key, a_nation = a.nation, b_nation = b.nation;
            return a_key != b_key ? a_key < b_key : a_nation < b_nation;
        });
        sort_candidates_in_key_order(order, words);
        ASSERT_EQ(order.size(), records.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::int32_t person = order[i].person, nation = order[i].nation, key = order[i].key;
            const std::int32_t want_person = records[i].person, want_nation = records[i].nation, want_key = records[i].key;
            ASSERT_EQ(person, want_person) << "place " << i;
            ASSERT_EQ(nation, want_nation) << "place " << i;
            ASSERT_EQ(key, want_key) << "place " << i;
        }
    }
}

TEST(TRANSFER_RECORDS, sort_orders)
{
    std::vector<WORK_PERMIT> permits{{7, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}, {3, 0, 0, 0, 0}};
    std::qsort(permits.data(), permits.size(), sizeof(WORK_PERMIT), compare_work_permits);
    EXPECT_EQ(+permits[0].person, 3);
    EXPECT_EQ(+permits[1].person, 7);
    EXPECT_EQ(+permits[2].person, -1);
    const WORK_PERMIT empty{-1, 0, 0, 0, 0};
    EXPECT_EQ(compare_work_permits(&empty, &empty), 0);

    PAST_TRANSFER loan{};
    loan.fee = 500;
    loan.kind = past_transfer_loan;
    PAST_TRANSFER sale = loan;
    sale.kind = past_transfer_plain;
    PAST_TRANSFER dearer = sale;
    dearer.fee = 900;
    EXPECT_GT(compare_past_transfers_by_fee(&loan, &sale), 0);
    EXPECT_LT(compare_past_transfers_by_fee(&sale, &loan), 0);
    EXPECT_EQ(compare_past_transfers_by_fee(&loan, &loan), 0);
    EXPECT_LT(compare_past_transfers_by_fee(&dearer, &sale), 0);

    sale.date = DATE::DATE_from_dmy(3, 1, 2001);
    loan.date = DATE::DATE_from_dmy(4, 1, 2001);
    const PAST_TRANSFER* first = &sale;
    const PAST_TRANSFER* second = &loan;
    EXPECT_EQ(compare_past_transfers_by_date(&first, &second), -1);
    EXPECT_EQ(compare_past_transfers_by_date(&second, &first), 1);
    EXPECT_EQ(compare_past_transfers_by_date(&first, &first), 0);

    const TRANSFER_WINDOW_DATE january{1, 0, -1, 31, 0, 0};
    const TRANSFER_WINDOW_DATE february{2, 1, -1, 1, 1, 1};
    const TRANSFER_WINDOW_DATE january_1st{3, 0, -1, 1, 0, 1};
    const TRANSFER_WINDOW_DATE* jan = &january;
    const TRANSFER_WINDOW_DATE* feb = &february;
    const TRANSFER_WINDOW_DATE* jan1 = &january_1st;
    EXPECT_LT(compare_window_dates(&jan, &feb), 0);
    EXPECT_GT(compare_window_dates(&jan, &jan1), 0);

    const NEXT_SALE_PERCENTAGE a{10, 5, 1, 30};
    const NEXT_SALE_PERCENTAGE b{20, 2, 1, 30};
    const NEXT_SALE_PERCENTAGE c{20, 1, 1, 31};
    EXPECT_GT(compare_next_sale_records(&a, &b), 0);
    EXPECT_LT(compare_next_sale_records(&a, &c), 0);
}

TEST_F(TRANSFER_TEST, future_rows_sort_by_stage_date_and_the_persons_names)
{
    FUTURE_TRANSFER_ROW early{};
    early.date = DATE::DATE_from_dmy(1, 6, 2001);
    early.stage = 2;
    FUTURE_TRANSFER_ROW later = early;
    later.date = DATE::DATE_from_dmy(2, 6, 2001);
    FUTURE_TRANSFER_ROW higher = early;
    higher.stage = 3;
    EXPECT_LT(compare_future_transfer_rows(&later, &higher), 0);
    EXPECT_LT(compare_future_transfer_rows(&early, &later), 0);
    // Same stage and date: "First24 Second24" before "First25 Second25".
    early.person = player(0);
    FUTURE_TRANSFER_ROW other = early;
    other.person = player(1);
    EXPECT_LT(compare_future_transfer_rows(&early, &other), 0);
    EXPECT_GT(compare_future_transfer_rows(&other, &early), 0);
    other.person = -1;
    EXPECT_GT(compare_future_transfer_rows(&early, &other), 0);
}

}  // namespace
