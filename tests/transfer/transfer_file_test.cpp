// transfer.dat: golden bytes typed from the member's layout round-trip byte for byte, older layouts load as
// they were written, a saved market trims its arrays, and a damaged member is refused whole.
#include <cstring>

#include "platform/little_endian.h"
#include "tests/transfer/transfer_world.h"

namespace {

using namespace transfer_test;

constexpr std::int32_t current_version = -254023;

class BYTES {
public:
    template <class T>
    BYTES& put(T value)
    {
        append_le(bytes, value);
        return *this;
    }
    BYTES& zeros(std::size_t n)
    {
        bytes.insert(bytes.end(), n, 0);
        return *this;
    }
    BYTES& date(std::int16_t day, std::uint16_t year, std::int32_t leap) { return put(day).put(year).put(leap); }
    template <class T>
    BYTES& raw(const T& record)
    {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
        bytes.insert(bytes.end(), p, p + sizeof record);
        return *this;
    }
    std::vector<std::uint8_t> bytes;
};

struct OFFER_BYTES {
    std::int32_t club = 1;
    std::int32_t person = 24;
    std::uint8_t type = 0;
    std::int32_t index = 0;
    std::int32_t id = 0;
    std::int32_t negotiation = -1;
    std::uint8_t state = 0;
    std::vector<std::int32_t> group;
    std::vector<PART_EXCHANGE_ENTRY> part_exchange;
};

// One offer record: the 65-byte block, the group and the part-exchange entries.
void put_offer(BYTES& b, const OFFER_BYTES& o)
{
    b.put(std::uint32_t{0}).put(std::uint32_t{0}).put(o.club).put(o.person);
    b.put(std::uint8_t{2}).put(std::uint8_t{11}).date(200, 2001, 0).put(std::uint8_t{1});
    b.put(std::int32_t{750000}).put(o.type).put(o.index).put(o.id).put(o.negotiation);
    b.put(o.state).put(std::uint8_t{1}).put(std::uint8_t{0}).put(std::uint8_t{0}).put(std::uint8_t{3});
    b.put(std::uint32_t{2}).put(std::int32_t{50000}).put(std::uint8_t{30}).put(std::int32_t{0}).put(std::uint8_t{10});
    b.put(std::int8_t{15}).put(std::uint8_t{12});
    b.put(static_cast<std::int16_t>(o.group.size()));
    for (const std::int32_t member : o.group) b.put(member);
    b.put(static_cast<std::int16_t>(o.part_exchange.size()));
    for (const PART_EXCHANGE_ENTRY& entry : o.part_exchange) b.raw(entry);
}

struct LAYOUT {
    std::int32_t version = current_version;
    bool full = true;
    // The market's values at the end (a save from before them has none): computer bids and the freed slot.
    bool values = true;
    std::int32_t computer_bids = 1;
    std::int32_t freed_slot = -1;
};

// The bytes of the market's values at the end of the member.
constexpr std::size_t market_values_size = 2 + 4 + 4;
void put_market_values(BYTES& b, const LAYOUT& layout)
{
    if (layout.values) b.put(std::int16_t{2}).put(layout.computer_bids).put(layout.freed_slot);
}

// The shortlist block: one pair, one goalkeeper candidate and club 0's plan, in the layout of the version.
void put_shortlist(BYTES& b, const LAYOUT& layout)
{
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t v = layout.version < 0 ? -layout.version : layout.version;
    if (!layout.full) {
        b.put(std::int32_t{0});
        if (v < 253974) b.put(std::int32_t{0});
        b.zeros(4 * (v <= 253974 ? 15 : 16)).put(std::int32_t{0});
        for (std::int32_t club = 0; club < t.clubs.size(); ++club)
            b.put(std::uint32_t{0}).put(std::uint8_t{0}).put(std::int16_t{t.clubs[club].reputation}).put(std::uint8_t{0}).put(std::uint8_t{0});
        return;
    }
    b.put(std::int32_t{1}).put(std::int32_t{24}).put(std::int32_t{1});
    if (v < 253974) b.put(std::int32_t{2}).zeros(42);
    b.put(std::int32_t{1}).zeros(4 * (v <= 253974 ? 14 : 15)).put(std::int32_t{1});
    b.put(std::int32_t{24}).put(std::int32_t{0}).put(std::int32_t{100000});
    b.put(std::int32_t{24}).put(std::int32_t{0}).put(std::int32_t{50});
    for (std::int32_t club = 0; club < t.clubs.size(); ++club)
        b.put(std::uint32_t{club == 0 ? 1u : 0u}).put(static_cast<std::uint8_t>(club == 0 ? 1 : 0)).put(std::int16_t{t.clubs[club].reputation})
            .put(static_cast<std::uint8_t>(club == 0 ? 2 : 0)).put(static_cast<std::uint8_t>(club == 0 ? 5 : 0));
    if (v > 253974) {
        b.put(std::uint8_t{11}).put(std::int16_t{0x201}).put(std::int32_t{120}).put(std::int32_t{300000}).put(std::int32_t{9});
        b.put(std::int32_t{24}).put(std::int32_t{-1}).put(std::int32_t{0}).date(181, 2001, 0).put(std::uint8_t{0}).put(std::uint8_t{0x07});
        for (int place = 1; place < plan_places; ++place) b.raw(new_shortlist_entry());
    } else {
        b.put(std::int16_t{0x201}).put(std::int32_t{120}).put(std::int32_t{300000}).put(std::int32_t{9});
        b.put(std::int32_t{24}).put(std::int32_t{-1}).put(std::int32_t{0}).date(181, 2001, 0).put(std::uint8_t{0}).put(std::uint8_t{0x07});
        b.zeros(36 * (player_places - 1));
    }
}

// A member with every part of the market in use (or, not full, an empty market), in the version's layout.
std::vector<std::uint8_t> typed_member(const LAYOUT& layout = {})
{
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t v = layout.version < 0 ? -layout.version : layout.version;
    BYTES b;
    if (!layout.full) {
        b.put(std::int32_t{0}).put(std::int32_t{0}).put(std::int32_t{0}).put(std::int32_t{0});
        b.zeros(2 * decision_list_count).put(std::uint8_t{0}).date(0, 0, 0).put(std::uint8_t{0});
        put_shortlist(b, layout);
        b.put(std::int32_t{0}).put(std::int32_t{0}).put(std::int32_t{0}).zeros(8 * static_cast<std::size_t>(t.staff.size()));
        b.put(std::int16_t{0}).put(std::int32_t{0}).put(std::int32_t{0}).put(std::int32_t{0});
        b.zeros(16 * static_cast<std::size_t>(t.clubs.size())).put(std::int16_t{0}).put(std::int32_t{0}).put(std::int16_t{0});
        put_market_values(b, layout);
        return b.bytes;
    }
    // Offers: three clubs bid for person 24 (a group of three; the first has a counter-proposal, the second
    // a part-exchange player), and a loan for person 26.
    b.put(std::int32_t{4}).put(std::int32_t{4});
    const std::vector<std::int32_t> group{0, 1, 2};
    put_offer(b, {1, 24, 0, 0, 0, 0, 1, group, {}});
    put_offer(b, {2, 24, 0, 1, 1, -1, 0, group, {{25, 1, 2, 0}}});
    put_offer(b, {3, 24, 0, 2, 2, -1, 0, group, {}});
    put_offer(b, {5, 26, 1, 3, 3, -1, 0, {}, {}});
    b.put(std::int32_t{1}).put(std::int32_t{1});
    put_offer(b, {4, 24, 0, 0, 4, -1, 0, {}, {}});
    for (int list = 0; list < decision_list_count; ++list) {
        if (list == 0) b.put(std::int16_t{1}).put(std::int32_t{0});
        else if (list == 4) b.put(std::int16_t{2}).put(std::int32_t{1}).put(std::int32_t{2});
        else b.put(std::int16_t{0});
    }
    b.put(std::uint8_t{1}).date(181, 2001, 0).put(std::uint8_t{1});
    put_shortlist(b, layout);
    b.put(std::int32_t{5});
    b.put(std::int32_t{1}).put(std::int32_t{27}).put(std::int32_t{27}).put(std::int32_t{27}).put(std::int32_t{-1});
    b.put(std::int32_t{3}).put(std::int32_t{5}).put(std::int32_t{250000}).put(std::uint8_t{0}).date(150, 2001, 0);
    b.put(std::int32_t{1}).date(190, 2001, 0).put(std::int32_t{3});
    for (std::int32_t person = 0; person < t.staff.size(); ++person) {
        const std::uint8_t flags = person == 24 || person == 26 ? 1 : person == 30 ? 0x30 : 0;
        const std::uint8_t offers = person == 24 ? 3 : person == 26 ? 1 : 0;
        b.put(flags).put(offers).put(static_cast<std::uint8_t>(person == 25 ? 1 : 0)).put(static_cast<std::int16_t>(person == 30 ? 5 : 0))
            .put(static_cast<std::int16_t>(person == 30 ? 12 : 0)).put(static_cast<std::uint8_t>(person == 30 ? 4 : 0));
    }
    b.put(std::int16_t{1}).put(std::int32_t{40000}).put(std::int32_t{2}).put(std::int32_t{9}).put(std::uint8_t{5});
    b.put(std::int32_t{1}).put(std::uint8_t{20}).put(std::int32_t{2}).put(std::int32_t{9}).put(std::int32_t{30});
    b.put(std::int32_t{1}).put(std::int32_t{30}).put(std::int32_t{100000}).put(std::uint8_t{40}).put(std::int32_t{9});
    b.put(std::int32_t{1}).put(std::int32_t{30}).put(std::int32_t{60000}).put(std::uint8_t{10}).put(std::int32_t{9});
    for (std::int32_t club = 0; club < t.clubs.size(); ++club) b.put(static_cast<std::uint8_t>(club == 7 ? 2 : 0)).put(static_cast<std::uint8_t>(club == 7 ? 1 : 0)).zeros(14);
    if (v < first_version_with_pay_off) b.put(std::int16_t{1}).put(std::int32_t{31}).put(std::uint8_t{1});
    else b.put(std::int16_t{1}).put(std::int32_t{31}).put(std::uint8_t{1}).put(std::int32_t{250000});
    b.put(std::int32_t{1}).put(std::int32_t{30}).put(std::uint16_t{3}).put(std::uint16_t{1}).put(std::int16_t{2001}).put(std::int32_t{0});
    STAFF_CONTRACT loan;
    loan.person = 26;
    loan.club = 5;
    loan.wage = 700;
    loan.set_type(contract_loan);
    b.put(std::int16_t{1}).raw(loan);
    put_market_values(b, layout);
    return b.bytes;
}

class TRANSFER_FILE_TEST : public TRANSFER_TEST {};

TEST_F(TRANSFER_FILE_TEST, an_empty_market_round_trips_byte_for_byte)
{
    const std::vector<std::uint8_t> typed = typed_member({current_version, false});
    auto loaded = TRANSFER_MANAGER::read_member(typed, current_version);
    ASSERT_NE(loaded, nullptr) << get_debug_text();
    EXPECT_EQ(loaded->write_member(), typed);
    EXPECT_EQ(reports.boxes().size(), 0u);
}

TEST_F(TRANSFER_FILE_TEST, a_full_market_round_trips_byte_for_byte)
{
    const std::vector<std::uint8_t> typed = typed_member();
    // A club whose reputation rose since the save keeps the plan's saved reputation, so the loaded game goes on
    // as the one that never stopped.
    database_tables().clubs[0].reputation = static_cast<std::int16_t>(database_tables().clubs[0].reputation + 500);
    auto loaded = TRANSFER_MANAGER::read_member(typed, current_version);
    ASSERT_NE(loaded, nullptr) << get_debug_text();
    EXPECT_EQ(loaded->write_member(), typed);
    EXPECT_EQ(reports.boxes().size(), 0u);

    // The lower slot made the group; the later members share it.
    const TRANSFER_OFFER* first = loaded->get_offer_slot(0);
    ASSERT_NE(first->player_offers, nullptr);
    EXPECT_EQ(loaded->get_offer_slot(2)->player_offers, first->player_offers);
    EXPECT_EQ(*first->player_offers, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(+loaded->get_negotiation_slot(0)->index, 0);
    EXPECT_EQ(+loaded->get_offer_slot(1)->part_exchange->at(0).person, 25);
    EXPECT_EQ(+loaded->find_loan_contract(26, 5)->wage, 700);
    EXPECT_EQ(+loaded->free_transfer_staff().at(0).pay_off, 250000);
    EXPECT_TRUE(loaded->shortlist_manager()->is_shortlisted(24, 1));
    EXPECT_EQ(+loaded->shortlist_manager()->plans()[0].places[0].budget, 300000);
    EXPECT_EQ(loaded->decision_list(4), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(TRANSFER_FILE_TEST, older_layouts_load_as_they_were_written)
{
    // Before 253,955: free-transfer records of 5 bytes, without a pay-off.
    auto loaded = TRANSFER_MANAGER::read_member(typed_member({-253954, true}), -253954);
    ASSERT_NE(loaded, nullptr) << get_debug_text();
    EXPECT_EQ(+loaded->free_transfer_staff().at(0).pay_off, -1);
    EXPECT_EQ(+loaded->shortlist_manager()->plans()[0].places[0].kind, 11);

    // 253,974: no obsolete section, 15 category counts, no non-playing candidates and 25 player places of
    // 36 bytes; the candidate index is rebuilt. 253,973 adds the obsolete section.
    for (const std::int32_t version : {-253974, 253973}) {
        SCOPED_TRACE(version);
        loaded = TRANSFER_MANAGER::read_member(typed_member({version, true}), version);
        ASSERT_NE(loaded, nullptr) << get_debug_text();
        SHORTLIST_MANAGER& shortlists = *loaded->shortlist_manager();
        const SHORTLIST_ENTRY place = shortlists.plans()[0].places[0];
        EXPECT_EQ(+place.kind, 11);
        EXPECT_EQ(+place.budget, 300000);
        EXPECT_EQ(+place.flags, 0x07);
        EXPECT_EQ(+shortlists.plans()[0].places[30].target, -1);
        EXPECT_EQ(+shortlists.plans()[0].places[30].slot, 0xFF);
        // Rebuilt from the world: the clubs' managers and scouts are the non-playing candidates.
        EXPECT_EQ(shortlists.price_order(15).size(), 26u);
        EXPECT_TRUE(shortlists.price_order(0).empty());
    }
    EXPECT_EQ(reports.boxes().size(), 0u);
}

TEST_F(TRANSFER_FILE_TEST, a_damaged_member_is_refused_whole_and_a_good_one_then_loads)
{
    const std::vector<std::uint8_t> good = typed_member();
    // Every shorter member is refused, but for the one that ends where a save from before the market's values
    // ended.
    for (std::size_t length = 0; length < good.size(); length += 7) {
        if (length == good.size() - market_values_size) continue;
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        ASSERT_EQ(TRANSFER_MANAGER::read_member(cut, current_version), nullptr) << length;
    }
    struct DAMAGE {
        const char* name;
        std::size_t at;
        std::vector<std::uint8_t> bytes;
    };
    const std::size_t first_offer = 8;
    const std::size_t second_offer = first_offer + 65 + 2 + 12 + 2;
    const DAMAGE damages[] = {
        {"offer capacity beyond reason", 0, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"more offers than slots", 4, {5, 0, 0, 0}},
        {"an offer's slot outside the array", first_offer + 32, {9, 0, 0, 0}},
        {"a person outside the table", first_offer + 12, {0xFF, 0xFF, 0, 0}},
        {"a club outside the table", first_offer + 8, {0x7F, 0, 0, 0}},
        {"a state above 20", first_offer + 44, {21}},
        {"two offers in one slot", second_offer + 32, {0, 0, 0, 0}},
        {"a group naming a slot outside the array", first_offer + 67, {7, 0, 0, 0}},
    };
    for (const DAMAGE& d : damages) {
        SCOPED_TRACE(d.name);
        std::vector<std::uint8_t> bad = good;
        std::memcpy(bad.data() + d.at, d.bytes.data(), d.bytes.size());
        reports.clear();
        EXPECT_EQ(TRANSFER_MANAGER::read_member(bad, current_version), nullptr);
        ASSERT_EQ(reports.boxes().size(), 1u);
        EXPECT_EQ(reports.boxes()[0].caption, "Load Game Error");
    }
    // A trailing byte is damage too.
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_EQ(TRANSFER_MANAGER::read_member(longer, current_version), nullptr);
    reports.clear();
    EXPECT_NE(TRANSFER_MANAGER::read_member(good, current_version), nullptr);
    EXPECT_EQ(reports.boxes().size(), 0u);
}

TEST_F(TRANSFER_FILE_TEST, saving_writes_the_arrays_up_to_their_last_used_slot_and_leaves_them_as_they_were)
{
    for (int p = 0; p < 5; ++p) bid(player(p), 12);
    TRANSFER_OFFER* stored = manager->get_offer_slot(1);
    manager->add_counter_proposal(*stored, *stored, 0);
    manager->remove_offer(3);
    manager->remove_offer(4);
    const std::int32_t capacity_before = manager->offer_capacity();
    std::vector<std::uint8_t> bytes = manager->write_member();
    EXPECT_EQ(load_le<std::int32_t>(bytes.data()), 3);
    EXPECT_EQ(load_le<std::int32_t>(bytes.data() + 4), 3);
    // The save leaves the live array as it was: a game saved plays on as the same game not saved.
    EXPECT_EQ(manager->offer_capacity(), capacity_before);
    auto loaded = TRANSFER_MANAGER::read_member(bytes, current_version);
    ASSERT_NE(loaded, nullptr) << get_debug_text();
    // Slot 3, freed last, lies beyond the slots written: the loaded array reaches it, so that the next offer goes
    // where it would have gone in the game never saved.
    EXPECT_EQ(loaded->offer_capacity(), 4);
    EXPECT_EQ(loaded->write_member(), bytes);

    // With no offer left nothing is saved, as in a new game's file, however large the array once grew.
    for (int slot = 0; slot < 3; ++slot) manager->remove_offer(slot);
    bytes = manager->write_member();
    EXPECT_EQ(load_le<std::int32_t>(bytes.data()), 0);
    EXPECT_EQ(load_le<std::int32_t>(bytes.data() + 4), 0);
    EXPECT_EQ(manager->offer_capacity(), capacity_before);
    loaded = TRANSFER_MANAGER::read_member(bytes, current_version);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->offer_capacity(), 1);
    EXPECT_EQ(loaded->negotiation_count(), 0);
}

TEST_F(TRANSFER_FILE_TEST, the_market_keeps_its_computer_bids_switch_and_its_freed_slot_and_older_saves_play_as_before)
{
    // Bids off and a freed slot round-trip byte for byte.
    const std::vector<std::uint8_t> off = typed_member({current_version, true, true, 0, 2});
    auto loaded = TRANSFER_MANAGER::read_member(off, current_version);
    ASSERT_NE(loaded, nullptr) << get_debug_text();
    EXPECT_FALSE(loaded->computer_bids_enabled());
    EXPECT_EQ(loaded->free_slot_hint(), 2);
    EXPECT_EQ(loaded->write_member(), off);

    // A save from before the values: computer bids on, no freed slot; saved again it carries them.
    const std::vector<std::uint8_t> before = typed_member({current_version, true, false});
    loaded = TRANSFER_MANAGER::read_member(before, current_version);
    ASSERT_NE(loaded, nullptr) << get_debug_text();
    EXPECT_TRUE(loaded->computer_bids_enabled());
    EXPECT_EQ(loaded->free_slot_hint(), -1);
    EXPECT_EQ(loaded->write_member(), typed_member());

    // Values a later game adds are read and dropped; values out of range are damage.
    std::vector<std::uint8_t> later = typed_member();
    later[later.size() - market_values_size] = 3;
    for (int byte = 0; byte < 4; ++byte) later.push_back(0x7F);
    EXPECT_NE(TRANSFER_MANAGER::read_member(later, current_version), nullptr) << get_debug_text();
    const struct {
        std::int32_t bids;
        std::int32_t freed;
    } damaged[] = {{2, -1}, {-1, -1}, {1, -2}, {1, 1 << 20}};
    for (const auto& d : damaged) {
        reports.clear();
        EXPECT_EQ(TRANSFER_MANAGER::read_member(typed_member({current_version, true, true, d.bids, d.freed}), current_version), nullptr)
            << d.bids << " " << d.freed;
        EXPECT_EQ(reports.boxes().size(), 1u);
    }
}

}  // namespace
