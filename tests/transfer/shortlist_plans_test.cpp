// The computer clubs' plans as the game asks them: squad statuses and price limits, interested clubs, taking
// a player off the plans, open bids, the seller's stance, and the human managers who hear of a player.
#include <cstring>

#include "code/database/names/index_global_names.h"
#include "code/services/scouting.h"
#include "tests/transfer/transfer_world.h"

namespace {

using namespace transfer_test;
using scouting_test::first_human;
using scouting_test::staff;

SHORTLIST_MANAGER& shortlists() { return *get_transfer_manager()->shortlist_manager(); }
CLUB_PLAN& plan(std::int32_t club) { return shortlists().plans()[static_cast<std::size_t>(club)]; }
SHORTLIST_ENTRY& place(std::int32_t club, int i) { return plan(club).places[static_cast<std::size_t>(i)]; }

void set_status(SHORTLIST_ENTRY& e, int status) { e.flags = static_cast<std::uint8_t>((e.flags & ~0x1E) | (status << 1)); }

// Club `club` targets `person` at place i with a budget; the pair goes into the index.
void target(std::int32_t club, int i, std::int32_t person, std::int32_t budget = 0)
{
    place(club, i).target = person;
    place(club, i).budget = budget;
    shortlists().add_to_index(person, club);
}

int counter(std::int32_t person) { return game_state().staff_runtime[static_cast<std::size_t>(person)].flags & 0x0F; }

TEST_F(TRANSFER_TEST, squad_status_texts_and_price_limits)
{
    char text[64];
    get_squad_status_description(2, text, sizeof text);
    EXPECT_STREQ(text, "This player is an important first team player");
    get_squad_status_description(15, text, sizeof text);
    EXPECT_STREQ(text, "Uncertain");
    std::strcpy(text, "kept");
    get_squad_status_description(1, text, 29);
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(reports.error_count(), 1u);

    const std::int32_t saved = ITALY;
    ITALY = 1;
    database_tables().clubs[8].reputation = 6000;  // nation 1
    database_tables().clubs[16].reputation = 6000;  // nation 2
    EXPECT_EQ(shortlists().get_status_price_limit(8, 4), 3300000);
    EXPECT_EQ(shortlists().get_status_price_limit(16, 4), 1980000);
    EXPECT_EQ(shortlists().get_status_price_limit(16, 5), 3300000);
    EXPECT_EQ(shortlists().get_status_price_limit(16, 6), 660000);
    for (const int status : {1, 2, 3, 7, 8}) EXPECT_EQ(shortlists().get_status_price_limit(8, status), -1);
    EXPECT_EQ(shortlists().get_status_price_limit_for_person(8, 0, 4), -1);  // a manager: no player data
    ITALY = saved;
}

TEST_F(TRANSFER_TEST, squad_status_comes_from_the_plan_then_the_contract)
{
    const std::int32_t p = player(5);  // at club 5
    EXPECT_EQ(shortlists().get_squad_status(p, -1, nullptr), 7);
    contracts.main[p].set_squad_status(3);
    EXPECT_EQ(shortlists().get_squad_status(p, 5, nullptr), 3);
    EXPECT_EQ(shortlists().get_squad_status(p, 6, nullptr), 7);  // another computer club without a place

    // Target of one place and holder of another: found as target unless holders count.
    set_status(place(6, 2), 4);
    place(6, 2).holder = p;
    set_status(place(6, 7), 2);
    place(6, 7).target = p;
    EXPECT_EQ(shortlists().find_entry(6, p, 0, 0), &place(6, 7));
    place(6, 7).target = -1;
    EXPECT_EQ(shortlists().find_entry(6, p, 0, 0), nullptr);
    EXPECT_EQ(shortlists().find_entry(6, p, 0, 1), &place(6, 2));
    EXPECT_EQ(shortlists().find_entry(6, p, 1, 1), nullptr);
    place(6, 7).target = p;
    std::uint8_t kind = 0;
    EXPECT_EQ(shortlists().get_squad_status(p, 6, &kind), 2);
    EXPECT_EQ(kind, 11);

    EXPECT_EQ(shortlists().is_squad_status_allowed(p, 5), 1);
    staff(p).age = 24;
    EXPECT_EQ(shortlists().is_squad_status_allowed(p, 6), 0);
    EXPECT_EQ(shortlists().is_squad_status_allowed(p, 4), 1);
    EXPECT_EQ(shortlists().is_squad_status_allowed(0, 4), 0);  // a manager
    EXPECT_EQ(reports.error_count(), 1u);
}

// All three of the player's reputations are set alike, so the manager sees that one.
TEST_F(TRANSFER_TEST, a_human_club_estimates_the_status_by_reputation_ratio_and_age)
{
    humans.clubs = {3};
    CLUB& club = database_tables().clubs[3];
    club.reputation = 4000;
    struct CASE {
        int reputation;
        int age;
        int expected;
    };
    const CASE cases[] = {
        {6000, 30, 2},  // exactly 1.5 times the club's: not indispensable
        {6001, 30, 1}, {3000, 30, 4}, {2440, 22, 5}, {2000, 23, 6}, {2000, 24, 4},
    };
    const std::int32_t p = player(10);  // at club 10, not under contract with club 3
    for (const CASE& c : cases) {
        database_tables().players[10].current_reputation = static_cast<std::int16_t>(c.reputation);
        database_tables().players[10].home_reputation = static_cast<std::int16_t>(c.reputation);
        database_tables().players[10].world_reputation = static_cast<std::int16_t>(c.reputation);
        staff(p).age = static_cast<std::int16_t>(c.age);
        EXPECT_EQ(shortlists().get_squad_status(p, 3, nullptr), c.expected) << c.reputation << " aged " << c.age;
    }
}

TEST_F(TRANSFER_TEST, interested_clubs_need_a_budget_above_the_value_and_leave_humans_out_in_mode_3)
{
    const std::int32_t p = player(1);  // value 200,000, at club 1
    target(4, 3, p, 200000);
    target(7, 0, p, 200001);
    target(1, 5, p, 900000);  // his own club
    std::vector<SHORTLIST_PAIR> list;
    shortlists().get_interested_clubs(p, &list, 0, 0, 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(+list[0].club, 7);
    plan(7).days_since_assessment = 100;
    shortlists().get_interested_clubs(p, &list, 0, 0, 0);
    EXPECT_TRUE(list.empty());
    shortlists().get_interested_clubs(p, &list, 1, 0, 0);
    EXPECT_EQ(list.size(), 1u);

    struct ON_LIST : SCOUTING_SERVICES {
        int is_on_short_list(const STAFF&, const STAFF*) const override { return 1; }
    } on_list;
    SCOPED_SERVICE<SCOUTING_SERVICES> scouts{&on_list};
    shortlists().get_interested_clubs(p, &list, 1, 0, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(+list[0].club, 0);  // the human manager's club first
    shortlists().get_interested_clubs(p, &list, 1, 3, 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(+list[0].club, 7);
}

TEST_F(TRANSFER_TEST, remove_player_follows_each_mode)
{
    const std::int32_t p = player(2);  // at club 2
    const DATE today = game_state().today;
    struct CASE {
        int mode;
        std::int32_t target, holder, offer;
        int date_shift;
        bool paired;
    };
    // The place starts with target p, holder p, offer 9, budget 100, need 50.
    const CASE cases[] = {
        {1, -1, -1, -1, 0, false},  {2, p, p, -1, 120, false}, {3, -1, -1, -1, -120, false},
        {4, -1, -1, -1, -120, true}, {5, p, p, -1, 14, false},
    };
    for (const CASE& c : cases) {
        SHORTLIST_ENTRY& e = place(9, 4);
        e = new_shortlist_entry();
        set_status(e, 3);
        e.flags |= 1;
        e.holder = p;
        e.offer = 9;
        e.need = 50;
        target(9, 4, p, 100);
        plan(9).days_since_assessment = 0;
        contracts.main[p].club = 9;
        contracts.main[p].set_squad_status(7);
        shortlists().remove_player(p, 9, c.mode, 0);
        EXPECT_EQ(+e.target, c.target) << c.mode;
        EXPECT_EQ(+e.holder, c.holder) << c.mode;
        EXPECT_EQ(+e.offer, c.offer) << c.mode;
        if (c.date_shift) EXPECT_EQ(DATE(e.date).days_since(today), c.date_shift) << c.mode;
        // Mode 4 for a club that is not his own keeps the pair (only his own club's call clears every club).
        EXPECT_EQ(shortlists().is_shortlisted(p, 9), c.paired) << c.mode;
        if (c.mode == 2 || c.mode == 5) {
            EXPECT_EQ(+e.need, 0);
            EXPECT_EQ(+e.budget, 0);
            EXPECT_EQ(contracts.main[p].get_squad_status(), 3);
            EXPECT_EQ(plan(9).days_since_assessment, 100);
        }
        if (c.mode == 1) EXPECT_EQ(e.flags & 1, 0);
        shortlists().remove_from_index(p, 9);
    }
}

TEST_F(TRANSFER_TEST, a_retiring_player_leaves_every_computer_plan)
{
    const std::int32_t p = player(2);
    for (const std::int32_t club : {4, 11, 13}) target(club, 1, p, 900000);
    place(13, 6).holder = p;
    EXPECT_EQ(counter(p), 3);
    shortlists().remove_player(p, 2, 4, 2);
    for (const std::int32_t club : {4, 11, 13}) {
        EXPECT_EQ(+place(club, 1).target, -1);
        EXPECT_FALSE(shortlists().is_shortlisted(p, club));
    }
    EXPECT_EQ(counter(p), 0);
    EXPECT_TRUE(shortlists().by_person().empty());
    EXPECT_TRUE(shortlists().by_club().empty());
}

TEST_F(TRANSFER_TEST, open_bids_and_departed_targets)
{
    EXPECT_EQ(shortlists().count_open_bids(3, -1), 0);
    target(3, 0, player(6));
    place(3, 0).offer = 4;
    target(3, 26, player(7));
    place(3, 26).kind = 8;
    place(3, 26).offer = 5;
    target(3, 1, player(8));  // no offer
    EXPECT_EQ(shortlists().count_open_bids(3, -1), 2);
    EXPECT_EQ(shortlists().count_open_bids(3, 11), 1);

    // A plan waiting for a new human manager's reassessment forgets the bids that are no longer live.
    humans.clubs = {3};
    plan(3).state = 2;
    staff(3).club_joined = game_state().today.subtract_days(30);
    EXPECT_EQ(shortlists().count_open_bids(3, -1), 0);
    EXPECT_EQ(+place(3, 0).target, -1);
    humans.clubs.clear();

    // Player 8 plays at club 8 and has no offer: dropped. Player 3 is at club 3: kept. A target with an offer
    // stays wherever he is.
    target(3, 2, player(3));
    target(3, 5, player(9));
    place(3, 5).offer = 7;
    shortlists().drop_departed_targets(3);
    EXPECT_EQ(+place(3, 1).target, -1);
    EXPECT_FALSE(shortlists().is_shortlisted(player(8), 3));
    EXPECT_EQ(+place(3, 2).target, player(3));
    EXPECT_EQ(+place(3, 5).target, player(9));
}

TEST_F(TRANSFER_TEST, a_rival_bid_marks_the_interested_clubs_until_one_has_no_place)
{
    const std::int32_t p = player(1);
    target(4, 3, p, 900000);
    target(5, 2, p, 900000);
    target(6, 2, p, 900000);
    place(5, 2).target = -1;  // the pair stays, the place is gone: the walk ends there
    place(5, 0).budget = 900000;
    shortlists().alert_interested_clubs(p, 9, nullptr);
    EXPECT_TRUE(place(4, 3).flags & place_rival_bid);
    EXPECT_FALSE(place(6, 2).flags & place_rival_bid);

    // The club's own offer is not alerted, and a closed offer frees the place.
    plan(4).state = 1;
    place(4, 3).offer = 3;
    shortlists().clear_offer(4, p);
    EXPECT_EQ(+place(4, 3).offer, -1);
}

TEST_F(TRANSFER_TEST, the_seller_stance_bands)
{
    const std::int32_t p = player(4);  // at club 4, fixed-term contract
    struct CASE {
        std::int64_t amount;
        int stance;
    };
    const CASE cases[] = {{1400000, 0}, {1399999, 1}, {1000001, 1}, {999999, 2}};
    for (const CASE& c : cases) EXPECT_EQ(shortlists().get_seller_stance(4, p, c.amount, 9, 1400000, 0), c.stance) << c.amount;
    EXPECT_EQ(shortlists().get_seller_stance(4, 4, 1, 9, 1400000, 0), 2);  // the club's manager

    contracts.main[p].set_type(contract_rolling);
    EXPECT_EQ(shortlists().get_seller_stance(4, p, 0, 9, 1400000, 0), 0);
    EXPECT_EQ(shortlists().get_seller_stance(4, p, 0, 9, 1400000, 1), 2);
    contracts.main.erase(p);
    EXPECT_EQ(shortlists().get_seller_stance(4, p, 0, 9, 1400000, 0), 0);
    EXPECT_EQ(shortlists().get_seller_stance(4, p, 0, 9, 1400000, 1), 2);

    std::int32_t fee = 77;
    EXPECT_EQ(shortlists().get_regulation_fee(&place(9, 0), nullptr, 9, &fee), 1);
    EXPECT_EQ(fee, 0);
}

TEST_F(TRANSFER_TEST, stories_reach_managers_by_fame_and_nation)
{
    DATABASE_TABLES& t = database_tables();
    // Two more human managers: slot 1 at club 9 (nation 1), slot 2 at club 17 (nation 2); nations 0 and 1 on
    // one continent.
    for (const auto& [slot, club] : {std::pair{1, 9}, std::pair{2, 17}}) {
        STAFF& h = staff(first_human + slot);
        h.kind = 1;
        h.club = club;
        h.nation = t.clubs[club].nation;
        t.clubs[club].manager = h.id;
    }
    humans.clubs = {0, 9, 17};
    t.nations[0].continent = 0;
    t.nations[1].continent = 0;
    t.nations[2].continent = 1;
    const std::int32_t p = player(1);  // at club 1, nation 0
    PLAYER& record = t.players[1];
    record.world_reputation = 9300;
    std::int32_t clubs[8];
    EXPECT_EQ(get_transfer_manager()->get_interested_clubs(p, 0x10, clubs, 8), 3);
    ASSERT_EQ(get_transfer_manager()->get_interested_clubs(p, 0x210, clubs, 8), 2);
    EXPECT_EQ(clubs[0], 0);
    EXPECT_EQ(clubs[1], 9);

    // A Scottish player reaches English managers in the nation mode; a club both his own and shortlisting
    // comes once.
    const std::int32_t england = ENGLAND, scotland = SCOTLAND;
    ENGLAND = 0;
    SCOTLAND = 2;
    const std::int32_t q = player(16);  // at club 16, nation 2
    t.players[16].world_reputation = 5000;
    t.players[16].home_reputation = 8000;
    ASSERT_EQ(get_transfer_manager()->get_interested_clubs(q, 0x10, clubs, 8), 2);
    EXPECT_EQ(clubs[0], 0);
    EXPECT_EQ(clubs[1], 17);
    ENGLAND = england;
    SCOTLAND = scotland;

    humans.clubs = {1, 0, 9, 17};
    struct ON_LIST : SCOUTING_SERVICES {
        int is_on_short_list(const STAFF&, const STAFF* human) const override { return human && human->club == 1 ? 1 : 0; }
    } on_list;
    SCOPED_SERVICE<SCOUTING_SERVICES> scouts{&on_list};
    staff(first_human + 3).kind = 1;
    staff(first_human + 3).club = 1;
    EXPECT_EQ(get_transfer_manager()->get_interested_clubs(p, 0x0A, clubs, 8), 1);
    EXPECT_EQ(clubs[0], 1);
}

}  // namespace
