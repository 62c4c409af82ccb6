// The computer clubs' plans as the game asks them: squad statuses and price limits, interested clubs, taking
// a player off the plans, open bids, the seller's stance, and the human managers who hear of a player.
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/random.h"
#include "code/database/attributes.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/manager_jobs.h"
#include "code/services/matches.h"
#include "code/services/people.h"
#include "code/services/scouting.h"
#include "code/transfer/shortlist_fee.h"
#include "tests/transfer/transfer_world.h"

namespace {

using namespace transfer_test;
using scouting_test::first_human;
using scouting_test::staff;

SHORTLIST_MANAGER& shortlists() { return *get_transfer_manager()->shortlist_manager(); }
CLUB_PLAN& plan(std::int32_t club) { return shortlists().plans()[static_cast<std::size_t>(club)]; }
SHORTLIST_ENTRY& place(std::int32_t club, int i) { return shortlists().edit_places(club)[static_cast<std::size_t>(i)]; }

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
        if (c.date_shift) {
            EXPECT_EQ(DATE(e.date).days_since(today), c.date_shift) << c.mode;
        }
        // Mode 4 for a club that is not his own keeps the pair (only his own club's call clears every club).
        EXPECT_EQ(shortlists().is_shortlisted(p, 9), c.paired) << c.mode;
        if (c.mode == 2 || c.mode == 5) {
            EXPECT_EQ(+e.need, 0);
            EXPECT_EQ(+e.budget, 0);
            EXPECT_EQ(contracts.main[p].get_squad_status(), 3);
            EXPECT_EQ(plan(9).days_since_assessment, 100);
        }
        if (c.mode == 1) {
            EXPECT_EQ(e.flags & 1, 0);
        }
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

// A release takes the man off every plan (his own club's place for him is freed); an agreed future move makes the
// clubs that still want him, or his part-exchange player, assess again, and leaves their offers standing.
TEST_F(TRANSFER_TEST, a_release_clears_the_plans_and_an_agreed_move_has_the_interested_clubs_think_again)
{
    TRANSFER_MANAGER& market = *get_transfer_manager();
    const std::int32_t released = player(2);  // at club 2
    for (const std::int32_t club : {4, 11}) target(club, 1, released, 900000);
    place(2, 6).holder = released;
    market.free_transfer_staff(released, 2, 1, 0, 0);
    for (const std::int32_t club : {4, 11}) EXPECT_EQ(+place(club, 1).target, -1) << club;
    EXPECT_EQ(+place(2, 6).holder, -1);
    EXPECT_FALSE(shortlists().is_shortlisted(released, -1));

    const std::int32_t wanted = player(1);     // value 200,000, at club 1
    const std::int32_t swapped = player(25);
    target(7, 0, wanted, 900000);
    place(7, 0).offer = 5;
    target(9, 2, swapped, 5000000);  // above his value of 2,600,000
    plan(7).days_since_assessment = plan(9).days_since_assessment = 0;
    TRANSFER_OFFER offer = bid(wanted, 3, 400000);
    TRANSFER_OFFER& stored = *market.get_offer_slot(offer.index);
    stored.part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>();
    stored.part_exchange->push_back(PART_EXCHANGE_ENTRY{swapped, 0, 0, 0});
    market.add_future_transfer(stored, game_state().today.add_days(30));
    EXPECT_EQ(plan(7).days_since_assessment, 100);
    EXPECT_EQ(plan(9).days_since_assessment, 100);
    EXPECT_EQ(+place(7, 0).offer, 5);
    EXPECT_EQ(+place(7, 0).target, wanted);
    EXPECT_EQ(reports.error_count(), 0u);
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

TEST(SHORTLIST_TABLES, formation_templates_staff_places_and_categories)
{
    CLUB_PLAN plan;
    plan.formation = 3;
    SHORTLIST_MANAGER::EMPTY empty;
    const SHORTLIST_MANAGER shortlists(empty);
    shortlists.set_plan_template(plan);
    ASSERT_EQ(plan.places.size(), 40u);
    EXPECT_EQ(+plan.places[4].position, 0x104);
    EXPECT_EQ(+plan.places[12].position, 4);
    EXPECT_EQ(+plan.places[15].position, 0x220);
    EXPECT_EQ(+plan.places[24].position, 1);
    EXPECT_EQ(plan.places[25].kind, 6);
    EXPECT_EQ(plan.places[26].kind, 7);
    EXPECT_EQ(plan.places[31].kind, 8);
    EXPECT_EQ(plan.places[32].kind, 10);
    EXPECT_EQ(plan.places[39].kind, 9);
    EXPECT_EQ(place_status(plan.places[30]), 1);
    plan.formation = 12;  // outside 1..9: column 0
    shortlists.set_plan_template(plan);
    EXPECT_EQ(+plan.places[4].position, 0x104);
    EXPECT_EQ(+plan.places[12].position, 8);
    EXPECT_EQ(+plan.places[16].position, 0x40);

    const std::pair<int, int> categories[] = {{1, 0},     {2, 1},     {0x84, 2},  {0x404, 4}, {0x208, 6}, {0x90, 8},
                                              {0x410, 9}, {0xA0, 11}, {0x820, 13}, {4, 17},    {8, 19},    {0x10, 18},
                                              {0x20, 21}, {0x40, 20}, {0x140, 14}};
    for (const auto& [code, category] : categories) EXPECT_EQ(get_position_category(static_cast<std::int16_t>(code)), category) << code;
}

TEST(SHORTLIST_TABLES, a_foreign_players_starting_wage_is_damped_by_the_club_nation)
{
    const std::int32_t saved[] = {SWEDEN, SOUTH_KOREA, BELGIUM, ENGLAND};
    // Ids that no other index global of the test world holds.
    SWEDEN = 101;
    SOUTH_KOREA = 102;
    BELGIUM = 103;
    ENGLAND = 104;
    CLUB club{};
    struct CASE {
        std::int32_t nation;
        int professional;
        int reputation;
        std::int32_t wage, damped;
    };
    const CASE cases[] = {
        {101, 2, 3000, 450, 300},     {102, 1, 3000, 5000, 2750},  {103, 1, 4999, 200, 500},
        {104, 1, 3000, 90000, 90000}, {109, 1, 3000, 45000, 30000}, {109, 1, 3000, 20000, 20000},
    };
    for (const CASE& c : cases) {
        club.nation = c.nation;
        club.professional_status = static_cast<std::int8_t>(c.professional);
        club.reputation = static_cast<std::int16_t>(c.reputation);
        EXPECT_EQ(damp_starting_wage(c.wage, club), c.damped) << c.nation << " " << c.wage;
    }
    SWEDEN = saved[0];
    SOUTH_KOREA = saved[1];
    BELGIUM = saved[2];
    ENGLAND = saved[3];
}

// Every player rated 30,000 and judged well above the price cut.
struct RATED : MATCH_SERVICES {
    int get_player_position_rating(const STAFF&, std::uint16_t, int, int, int, int) const override { return 30000; }
    std::int16_t get_judged_ability(const STAFF*, const STAFF&, const CLUB*, int, std::int16_t) const override { return 200; }
};

// The fee factor a computer club's search weighs a rating by: an asking figure equal to the price leaves it as it
// is, a place with no budget too; beside that budget and scale weigh the difference, kept within 0.01-3.
TEST(SHORTLIST_TABLES, the_fee_factor_of_an_asking_figure_against_the_price)
{
    struct CASE {
        double asking, price, budget, scale, factor;
    };
    const CASE cases[] = {
        {0, 0, 0, 1, 1.0},                      // no fee, no price, no budget: nothing to weigh
        {250000, 250000, 0, 1.5, 1.0},          // the fee is the price
        {0, 0, 1000000, 2, 1.0},
        {1500000, 1000000, 1000000, 1, 0.5},    // half the budget above the price
        {500000, 1000000, 1000000, 1, 1.5 / 3 + 0.67},
        {5000000, 0, 1000000, 1, 0.01},         // far above: the floor
        {0, 9000000, 1000000, 1, 3.0},          // far below: a third plus 0.67 past the ceiling
        {1, 0, 0, 1, 0.01},                     // any fee above the price at no budget
        {0, 1, 0, 1, 3.0},                      // any price above the fee at no budget
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asking << " " << c.price << " " << c.budget << " " << c.scale);
        EXPECT_DOUBLE_EQ(shortlist_fee_factor(c.asking, c.price, c.budget, c.scale), c.factor);
    }
}

// The pre-game pass keeps a seller's valuation by the buyer's key and the shortlisting count it was worked out at,
// and the regulated fee's terms by contract and buyer's nation: each is worked out again whenever what it was
// worked out for changes, a count of 0 and a nation of none included.
TEST(SHORTLIST_TABLES, the_pass_keeps_a_valuation_by_key_and_count_and_terms_by_contract_and_nation)
{
    using KEPT_VALUATION = SHORTLIST_MANAGER::KEPT_VALUATION;
    struct ASK {
        std::size_t key;
        std::int8_t count;
        bool worked;  // worked out afresh, not taken from what is kept
    };
    const ASK asks[] = {
        {0, 0, true},   // first asked at a count of 0: nothing kept yet
        {0, 0, false},
        {1, 0, true},   // the other key is kept apart
        {0, 1, true},   // shortlisted once more since: the count differs
        {1, 0, false},
        {1, 1, true},
        {0, 0, true},   // the count back where it was: what was kept for 1 does not serve
        {0, 0, false},
    };
    KEPT_VALUATION kept;
    int works = 0;
    for (const ASK& ask : asks) {
        SCOPED_TRACE(testing::Message() << ask.key << " " << int{ask.count});
        const int before = works;
        const std::int32_t figure = 1000 * static_cast<std::int32_t>(ask.key) + ask.count;
        EXPECT_EQ(kept.at(ask.key, ask.count, [&] { ++works; return figure; }), figure);
        EXPECT_EQ(works - before, ask.worked ? 1 : 0);
    }

    using KEPT_TERMS = SHORTLIST_MANAGER::KEPT_TERMS;
    const STAFF_CONTRACT contracts[2]{};
    struct TERMS_ASK {
        int contract;
        std::int32_t nation;
        bool worked;
    };
    const TERMS_ASK terms_asks[] = {
        {0, 0, true},   // a buyer without a nation, first
        {0, 0, false},
        {0, 5, true},   // the next nation's clubs
        {0, 5, false},
        {1, 5, true},   // another contract at the same nation
        {0, 5, true},
    };
    KEPT_TERMS terms;
    works = 0;
    for (const TERMS_ASK& ask : terms_asks) {
        SCOPED_TRACE(testing::Message() << ask.contract << " " << ask.nation);
        const int before = works;
        const std::int32_t fee = 100 * ask.contract + ask.nation;
        const auto& got = terms.at(&contracts[ask.contract], ask.nation, [&] {
            ++works;
            return SHORTLIST_MANAGER::REGULATION_TERMS{fee, 0.5};
        });
        EXPECT_EQ(got.fee, fee);
        EXPECT_EQ(works - before, ask.worked ? 1 : 0);
    }
}

TEST_F(TRANSFER_TEST, a_world_class_forward_is_priced_at_the_top_and_capped_by_age)
{
    RATED rated;
    SCOPED_SERVICE<MATCH_SERVICES> engine{&rated};
    CLUB& club = database_tables().clubs[5];
    club.division = -1;
    club.reputation = 6000;
    SHORTLIST_ENTRY place = new_shortlist_entry();
    place.position = 0x40;
    place.flags = static_cast<std::uint8_t>(2 << 1);
    place.need = 20000;
    const std::int32_t p = player(7);
    database_tables().players[7].world_reputation = 9500;
    staff(p).age = 25;
    std::int32_t rating = 0;
    EXPECT_EQ(shortlists().rate_candidate(5, p, place, &rating, 0, 0), 100000000);
    EXPECT_GT(rating, 0);
    staff(p).age = 33;
    EXPECT_EQ(shortlists().rate_candidate(5, p, place, &rating, 0, 0), 6250000);
    place.budget = 4000000;
    EXPECT_EQ(shortlists().rate_candidate(5, p, place, &rating, 0, 1), 4000000);
    // Below the reference by more than 10,000: no price.
    EXPECT_EQ(shortlists().rate_candidate(5, p, place, &rating, 45000, 0), 0);
}

// Rated as RATED, with the judge of each rating noted.
struct JUDGES_NOTED : RATED {
    mutable std::int32_t judge = -2;
    int get_player_position_rating(const STAFF& person, std::uint16_t position, int flags, int club, int limit, int by) const override
    {
        judge = by;
        return RATED::get_player_position_rating(person, position, flags, club, limit, by);
    }
};

// A computer club's rating of a candidate is judged by the best judge among its manager and its scouts: at a
// first-team place the manager's judging of ability counts 5 more, a scout's must pass it; at a backup place the
// judging of potential counts alike for both. Everyone sees the candidate at his club's nation, so no judge loses
// for how far he sees.
TEST_F(TRANSFER_TEST, a_candidates_rating_is_judged_by_the_scout_who_judges_better_than_the_manager)
{
    JUDGES_NOTED rated;
    SCOPED_SERVICE<MATCH_SERVICES> engine{&rated};
    DATABASE_TABLES& t = database_tables();
    CLUB& club = t.clubs[5];
    club.division = -1;
    club.reputation = 6000;
    const std::int32_t scouts[] = {scouting_test::first_scout, scouting_test::first_scout + 1};
    for (std::size_t at = 0; at < std::size(scouts); ++at) {
        club.scouts[at] = scouts[at];
        staff(scouts[at]).club = 5;
    }
    // The stored judging that scales to `wanted` at no current ability.
    const auto stored_for = [](int wanted) {
        NON_PLAYER probe{};
        for (int stored = -128; stored < 128; ++stored)
            if (scale_non_player_attribute(probe, static_cast<std::int8_t>(stored)) == wanted) return static_cast<std::int8_t>(stored);
        ADD_FAILURE() << "no stored value scales to " << wanted;
        return std::int8_t{0};
    };
    const auto judging = [&](std::int32_t who, int ability, int potential) {
        NON_PLAYER& np = t.non_players[staff(who).non_player];
        np.current_ability = 0;
        np.judging_ability = stored_for(ability);
        np.judging_potential = stored_for(potential);
    };
    struct CASE {
        int status, manager, first, second;  // the judging (ability at a first-team place, else potential), scaled
        std::int32_t judge;                  // -1 the manager, else the scout of that place
    };
    const CASE cases[] = {
        {2, 7, 12, 11, -1},  // the manager's 12 against his scouts' 12 and 11: his
        {2, 7, 13, 11, 0},   // one more for the first scout
        {2, 7, 12, 13, 1},   // the second passes the first, who only ties the manager
        {2, 7, 13, 13, 0},   // two alike: the first keeps it
        {3, 7, 12, 12, -1},  // a rotation place as a first-team one
        {4, 9, 9, 8, -1},    // a backup place: no lead for the manager, a tie keeps him
        {4, 9, 8, 10, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.manager << " " << c.first << " " << c.second);
        judging(5, c.manager, c.manager);
        judging(scouts[0], c.first, c.first);
        judging(scouts[1], c.second, c.second);
        SHORTLIST_ENTRY place = new_shortlist_entry();
        place.position = 0x40;
        place.flags = static_cast<std::uint8_t>(c.status << 1);
        place.need = 20000;
        std::int32_t rating = 0;
        rated.judge = -2;
        shortlists().rate_candidate(5, player(7), place, &rating, 0, 0);
        EXPECT_EQ(rated.judge, c.judge < 0 ? std::int32_t{club.manager} : scouts[static_cast<std::size_t>(c.judge)]);
    }
}

struct RETIRING : PLAYER_PROFILE_SERVICES {
    std::set<std::int32_t> who;
    int get_retirement_status(const STAFF& person) const override { return who.count(std::int32_t{person.id}) ? 1 : 0; }
};

// A club's search for a centre forward turns the same candidates away, and draws the same, whether it reads the
// candidates' copied first facts or their records: the facts copied after each change to the records (a move
// abroad, a birthday past the prospects' bar, caps, a national side's job, a foreigner's standing, a club of a
// nation that asks for work permits, recent signings, retirements, the club's own loanees, players turned coaches),
// or copied before it and brought up to date person by person.
// Rated as RATED, with the reputation scope bits of each ceiling asked at the club noted by person (no ceiling known).
struct SCOPES_NOTED : RATED {
    mutable std::vector<std::pair<std::int32_t, int>> asked;
    int get_player_position_rating_ceiling(const STAFF& person, std::uint16_t, int flags, int, const std::int32_t*, int,
                                           RATING_CEILING_INPUTS*, KEPT_LIKES*) const override
    {
        asked.emplace_back(std::int32_t{person.id}, flags & 0x70);
        return INT32_MAX;
    }
};

TEST_F(TRANSFER_TEST, a_search_with_the_copied_facts_walks_as_one_that_reads_the_records)
{
    SCOPES_NOTED rated;
    SCOPED_SERVICE<MATCH_SERVICES> engine{&rated};
    std::set<int> scopes_asked;
    budgets.budget = 100000000;
    DATABASE_TABLES& t = database_tables();
    t.nations[0].region = 1;
    t.nations[1].region = 1;
    t.nations[2].region = 2;
    for (PLAYER& data : t.players) data.striker_rating = 20;
    const auto people = t.staff.records;
    const auto players = t.players.records;
    const auto clubs = t.clubs.records;
    const auto nations = t.nations.records;
    // The Argentine clubs' players (clubs 16-23, nation 2) are changed by each case.
    const auto argentines = [&](auto&& change) {
        for (int p = 0; p < scouting_players; ++p)
            if (STAFF& person = staff(player(p)); person.club >= 16) change(person, t.players[person.player]);
    };
    using EACH = std::function<void(const std::function<void(STAFF&, PLAYER&)>&)>;
    struct CASE {
        const char* what;
        int status;
        std::int16_t reputation;  // club 5's
        std::function<void(DATABASE_TABLES&, const EACH&)> change;
        bool loan = false;  // the place a loan's
    };
    // Argentines of 23 known abroad (world reputation 2,000) with a home reputation, as club 5's manager sees them
    // (English, or made Argentine).
    const auto known_abroad = [](std::int16_t home, bool argentine_manager) {
        return [=](DATABASE_TABLES& t, const EACH& each) {
            if (argentine_manager) t.staff[5].nation = 2;
            each([=](STAFF& s, PLAYER& p) {
                s.age = 23;
                p.world_reputation = 2000;
                p.home_reputation = home;
            });
        };
    };
    // At a club that asks for work permits: Argentines of a world reputation, a third English too, a third in a
    // national side (of another world reputation), some both.
    const auto permit_club = [](std::int16_t world, std::int16_t in_side) {
        return [=](DATABASE_TABLES& t, const EACH& each) {
            t.nations[0].region = 14;
            each([=](STAFF& s, PLAYER& p) {
                p.world_reputation = world;
                if (s.id % 3 == 0 || s.id % 5 == 0) s.second_nation = 0;
                if (s.id % 3 == 1 || s.id % 5 == 0) {
                    s.national_side = 1;
                    p.world_reputation = in_side;
                }
            });
        };
    };
    RETIRING retiring;
    SCOPED_SERVICE<PLAYER_PROFILE_SERVICES> profiles{&retiring};
    const auto held = contracts.main;
    const DATE today = game_state().today;
    const CASE cases[] = {
        {"as made", 2, 5000, [](DATABASE_TABLES&, const EACH&) {}},
        {"Argentines of standing seen by a big club", 2, 5000,
         [](DATABASE_TABLES&, const EACH& each) { each([](STAFF&, PLAYER& p) { p.world_reputation = 6000; }); }},
        {"Argentines of standing, some famous enough at home to be seen by their home reputation too", 2, 5000,
         [](DATABASE_TABLES&, const EACH& each) {
             each([](STAFF& s, PLAYER& p) {
                 p.world_reputation = 6000;
                 p.home_reputation = s.id % 2 == 0 ? 9500 : 8000;
             });
         }},
        {"Argentines of standing, a small club", 2, 2000,
         [](DATABASE_TABLES&, const EACH& each) { each([](STAFF&, PLAYER& p) { p.world_reputation = 6000; }); }},
        {"Argentines of standing at Scottish clubs, a middling club", 2, 3500,
         [](DATABASE_TABLES&, const EACH& each) {
             each([](STAFF& s, PLAYER& p) {
                 s.club = s.club - 8;
                 p.world_reputation = 6000;
             });
         }},
        {"a prospect's place, Argentines known abroad whom the sighting draw always turns away", 5, 5000, known_abroad(6000, false)},
        {"the same, seen at home by an Argentine manager", 5, 5000, known_abroad(6000, true)},
        {"the same, the draw deciding whom an Argentine manager sees", 5, 5000, known_abroad(3400, true)},
        {"Argentines of little standing", 2, 5000,
         [](DATABASE_TABLES&, const EACH& each) { each([](STAFF&, PLAYER& p) { p.world_reputation = 1000; }); }},
        {"capped Argentines", 2, 2000, [](DATABASE_TABLES&, const EACH& each) { each([](STAFF& s, PLAYER&) { s.international_caps = 3; }); }},
        {"Argentine youngsters at English clubs", 6, 2000,
         [](DATABASE_TABLES&, const EACH& each) {
             each([](STAFF& s, PLAYER& p) {
                 s.club = s.club - 16;
                 s.age = 18;
                 p.home_reputation = 1000;
             });
         }},
        {"Argentine youngsters known abroad, some English or Scottish too, a foreigner out of sight", 2, 5000,
         [](DATABASE_TABLES&, const EACH& each) {
             each([](STAFF& s, PLAYER& p) {
                 s.age = 22;
                 s.second_nation = s.id % 3 == 0 ? 0 : s.id % 3 == 1 ? 1 : -1;
                 p.world_reputation = 3000;
                 p.home_reputation = 1000;
             });
         }},
        {"Scottish youngsters of little standing", 5, 5000,
         [](DATABASE_TABLES& t, const EACH&) {
             for (STAFF& s : t.staff)
                 if (s.nation == 1 && s.club_job == 11) {
                     s.age = 19;
                     t.players[s.player].world_reputation = 3000;
                 }
         }},
        {"a prospect's place, players of 23 and 24", 5, 5000,
         [](DATABASE_TABLES& t, const EACH&) {
             for (STAFF& s : t.staff)
                 if (s.club_job == 11) s.age = static_cast<std::int16_t>(s.id % 2 == 0 ? 24 : 23);
         }},
        {"national sides' managers", 2, 5000,
         [](DATABASE_TABLES& t, const EACH&) {
             for (STAFF& s : t.staff)
                 if (s.club_job == 11 && s.id % 3 == 0) s.national_job = 5;
         }},
        {"a club that asks for work permits, Argentines in a national side", 2, 2000,
         [](DATABASE_TABLES& t, const EACH& each) {
             t.nations[0].region = 14;
             each([](STAFF& s, PLAYER& p) {
                 s.national_side = 1;
                 p.world_reputation = 1000;
             });
         }},
        {"a club that asks for work permits, Argentines known abroad, some English too, some in a national side", 2, 5000,
         permit_club(6000, 9000)},
        {"the same at a backup's place, where the English need a permit", 4, 5000, permit_club(6000, 9000)},
        {"the same, Argentines of little standing abroad, out of sight unless in a national side", 2, 5000, permit_club(1000, 2000)},
        {"Argentines of standing: recent signings, content, listed or aggrieved", 2, 5000,
         [&](DATABASE_TABLES&, const EACH& each) {
             each([&](STAFF& s, PLAYER& p) {
                 p.world_reputation = 6000;
                 s.club_joined = today.subtract_days(s.id % 2 == 0 ? 30 : 199);
                 STAFF_CONTRACT& k = contracts.main[std::int32_t{s.id}];
                 if (s.id % 3 == 1) k.listing_flags = static_cast<std::uint8_t>(k.listing_flags | contract_listed);
                 if (s.id % 5 == 2) k.grievances = 1;
             });
         }},
        {"Argentines of standing, some retiring", 2, 5000,
         [&](DATABASE_TABLES&, const EACH& each) {
             each([&](STAFF& s, PLAYER& p) {
                 p.world_reputation = 6000;
                 if (s.id % 2 == 1) retiring.who.insert(std::int32_t{s.id});
             });
         }},
        {"Argentines of standing: the club's own players out on loan, players turned coaches", 2, 5000,
         [&](DATABASE_TABLES&, const EACH& each) {
             each([&](STAFF& s, PLAYER& p) {
                 p.world_reputation = 6000;
                 if (s.id % 3 == 0) contracts.main[std::int32_t{s.id}].club = 5;
                 else if (s.id % 3 == 1) s.club_job = job_player_coach;
             });
         }},
        {"a loan place: Argentines without a club, some listed for loan by the clubs that hold their contracts", 2, 5000,
         [&](DATABASE_TABLES&, const EACH& each) {
             each([&](STAFF& s, PLAYER& p) {
                 p.world_reputation = 6000;
                 s.club = -1;
                 STAFF_CONTRACT& k = contracts.main[std::int32_t{s.id}];
                 if (s.id % 2 == 0) k.listing_flags = static_cast<std::uint8_t>(k.listing_flags | contract_listed_for_loan);
             });
         },
         true},
    };
    const auto as_made = [&](const CASE& c) {
        contracts.main = held;
        retiring.who.clear();
        t.staff.records = people;
        t.players.records = players;
        t.clubs.records = clubs;
        t.nations.records = nations;
        t.clubs[5].reputation = c.reputation;
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        as_made(c);
        c.change(t, argentines);
        shortlists().rebuild_candidate_index();
        shortlists().refresh_candidate_index();
        SHORTLIST_ENTRY wanted = new_shortlist_entry();
        wanted.position = 0x40;
        set_status(wanted, c.status);
        wanted.standard = 1000;
        wanted.need = 20000;
        wanted.budget = 100000000;
        if (c.loan) wanted.flags = static_cast<std::uint8_t>(wanted.flags | 1);
        enum FACTS { none, noted, held_already };
        // The target, the draws and the scope each rating's ceiling was asked at (the facts' from the manager's
        // viewpoint, the records' from the records).
        const auto search = [&](FACTS facts) {
            if (facts == noted) shortlists().note_candidate_facts();
            SHORTLIST_ENTRY e = wanted;
            seed_random_numbers(11);
            rated.asked.clear();
            shortlists().find_target_for_slot(e, 5, -1, 0);
            shortlists().drop_candidate_facts();
            if (e.target >= 0) shortlists().remove_from_index(e.target, 5);
            for (const auto& [person, scope] : rated.asked) scopes_asked.insert(scope);
            return std::tuple{std::int32_t{e.target}, get_random_state().cursor, rated.asked};
        };
        const auto by_records = search(none);
        EXPECT_EQ(search(noted), by_records);
        // A sampled search (a morning's renewal) walks as one that reads the records with the morning's sighting
        // copy held: made now, or made before the change and each person's brought up to date after it. Each starts
        // from the same shortlisting counts (a target found counts him once more).
        const auto counts = game_state().staff_runtime;
        const auto sampled = [&](bool copy) {
            game_state().staff_runtime = counts;
            SHORTLIST_ENTRY e = wanted;
            seed_random_numbers(11);
            rated.asked.clear();
            if (!copy) shortlists().drop_sighting_facts();
            shortlists().find_target_for_slot(e, 5, -1, 1);
            shortlists().drop_sighting_facts();
            if (e.target >= 0) shortlists().remove_from_index(e.target, 5);
            return std::tuple{std::int32_t{e.target}, get_random_state().cursor, rated.asked};
        };
        const auto sampled_by_records = sampled(false);
        shortlists().note_sighting_facts();
        EXPECT_EQ(sampled(true), sampled_by_records);
        const auto changed = std::tuple{t.staff.records, t.players.records, t.clubs.records, t.nations.records, contracts.main, retiring.who};
        as_made(c);
        shortlists().note_sighting_facts();
        std::tie(t.staff.records, t.players.records, t.clubs.records, t.nations.records, contracts.main, retiring.who) = changed;
        for (std::int32_t id = 0; id < t.staff.size(); ++id) shortlists().renote_sighting(id);
        EXPECT_EQ(sampled(true), sampled_by_records);
        game_state().staff_runtime = counts;

        // The facts noted before the change (as a morning holds them from its first renewal), each person's brought
        // up to date after it, walk as the records: the same index for both.
        as_made(c);
        shortlists().rebuild_candidate_index();
        shortlists().refresh_candidate_index();
        shortlists().note_candidate_facts();
        c.change(t, argentines);
        for (std::int32_t id = 0; id < t.staff.size(); ++id) shortlists().renote_candidate(id);
        const auto renoted = search(held_already);
        EXPECT_EQ(renoted, search(none));
    }
    EXPECT_GE(scopes_asked.size(), 3u) << "the ceilings were asked at one scope or two only";

    // A reputation the facts do not hold, changed while they are held after a walk has read it (a young Argentine's
    // home reputation, as an Argentine manager sees him, from below a prospect's sighting draw to within it): once
    // brought up to date the walk reads the new one.
    as_made(cases[0]);
    known_abroad(1000, true)(t, argentines);
    shortlists().rebuild_candidate_index();
    shortlists().refresh_candidate_index();
    SHORTLIST_ENTRY prospect = new_shortlist_entry();
    prospect.position = 0x40;
    set_status(prospect, 5);
    prospect.standard = 1000;
    prospect.need = 20000;
    prospect.budget = 100000000;
    const auto search = [&] {
        SHORTLIST_ENTRY e = prospect;
        seed_random_numbers(11);
        shortlists().find_target_for_slot(e, 5, -1, 0);
        if (e.target >= 0) shortlists().remove_from_index(e.target, 5);
        return std::pair{std::int32_t{e.target}, get_random_state().cursor};
    };
    shortlists().note_candidate_facts();
    search();
    argentines([](STAFF&, PLAYER& p) { p.home_reputation = 3200; });
    for (std::int32_t id = 0; id < t.staff.size(); ++id) shortlists().renote_candidate(id);
    const auto renoted = search();
    shortlists().drop_candidate_facts();
    EXPECT_EQ(renoted, search());
}

// A staff place turns away a candidate whose fixed-term wages still to pay reach its budget or pass ten times the
// club's reputation and 5,000: with the facts held he is passed by unvisited, and the walk is the records' walk.
TEST_F(TRANSFER_TEST, a_staff_search_with_the_copied_facts_passes_by_the_wages_that_do_not_fit_as_the_records_do)
{
    DATABASE_TABLES& t = database_tables();
    ASSERT_GT(t.non_players.size(), 0);
    const DATE today = game_state().today;
    // Wages of 7,000 a week: 1,000 for each day still to run, 20,000 to 34,000, a third at the club's bound (a
    // seventh on no fixed term).
    for (int p = 0; p < scouting_players; ++p) {
        STAFF& person = t.staff[player(p)];
        person.non_player = 0;
        STAFF_CONTRACT& k = contracts.main[std::int32_t{person.id}];
        k.wage = 7000;
        k.end_date = today.add_days(static_cast<std::int16_t>(p % 3 == 0 ? 25 : 20 + p % 15));
        if (p % 7 == 3) k.set_type(contract_rolling);
    }
    t.clubs[5].reputation = 2000;  // the club's bound: 25,000
    struct CASE {
        const char* what;
        std::int32_t budget;
    };
    const CASE cases[] = {
        {"the club's bound below the budget (25,000 fits, 25,001 does not)", 30000},
        {"the budget below the club's bound (21,000 fits, 22,000 does not)", 22000},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        shortlists().rebuild_candidate_index();
        shortlists().refresh_candidate_index();
        SHORTLIST_ENTRY wanted = new_shortlist_entry();
        wanted.kind = job_coach;
        wanted.standard = 0;
        wanted.need = 20000;
        wanted.budget = c.budget;
        const auto search = [&](bool facts) {
            if (facts) shortlists().note_candidate_facts();
            SHORTLIST_ENTRY e = wanted;
            seed_random_numbers(11);
            shortlists().find_target_for_slot(e, 5, -1, 0);
            shortlists().drop_candidate_facts();
            if (e.target >= 0) shortlists().remove_from_index(e.target, 5);
            return std::pair{std::int32_t{e.target}, get_random_state().cursor};
        };
        seed_random_numbers(11);
        const int seeded = get_random_state().cursor;
        const auto by_records = search(false);
        EXPECT_EQ(search(true), by_records);
        EXPECT_NE(by_records.second, seeded) << "no candidate was rated";
    }
}

// A staff candidate's rating for the job, and the sellers' valuations, counted.
struct JOB_RATINGS : MANAGER_JOB_CALLS {
    mutable int rated = 0;
    int rate_staff_for_job(const STAFF& person, const CLUB&, const STAFF*, int) const override
    {
        ++rated;
        return 10000 + 1000 * (std::int32_t{person.id} % 7);
    }
};
struct VALUATIONS : CONTRACT_PRICE_CALLS {
    std::int32_t asking = 0;
    mutable int priced = 0;
    std::int32_t get_club_valuation(const CLUB*, const CLUB*, const STAFF&, std::uint16_t*, int, int) const override
    {
        ++priced;
        return asking;
    }
};

// At a bought staff place every candidate rated past the bar takes the draw that rates his price, whether he
// wants the club or not, unless the place's price limit turns his seller's figure away first.
TEST_F(TRANSFER_TEST, a_staff_candidate_rated_takes_the_draw_of_his_price_unless_the_price_limit_turns_him_away)
{
    DATABASE_TABLES& t = database_tables();
    ASSERT_GT(t.non_players.size(), 0);
    JOB_RATINGS jobs;
    VALUATIONS prices;
    SCOPED_SERVICE<MANAGER_JOB_CALLS> job_calls{&jobs};
    SCOPED_SERVICE<CONTRACT_PRICE_CALLS> price_calls{&prices};
    // Every player a coach too, on a long fixed-term contract with his club for nothing a week (his wages fit, no
    // regulated fee stands for his price), none under 28 (a backup's place prices no premium then).
    for (int p = 0; p < scouting_players; ++p) {
        STAFF& person = t.staff[player(p)];
        person.non_player = 0;
        person.age = static_cast<std::int16_t>(std::max<int>(person.age, 28));
        STAFF_CONTRACT& k = contracts.main[std::int32_t{person.id}];
        k.club = person.club;
        k.set_type(contract_fixed_term);
        k.wage = 0;
        k.end_date = game_state().today.add_days(1000);
    }
    constexpr std::int32_t buyer = 5;
    constexpr int status_backup_place = 4;
    t.clubs[buyer].reputation = 5000;  // a backup's price limit of 330 x 5,000 or more
    // A coach's job no player of another club wants; a player-coach's job they all want.
    struct CASE {
        const char* what;
        int job;
        bool unwilling;
    };
    const CASE cases[] = {{"a coach", job_coach, true}, {"a player-coach", job_player_coach, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        int unwilling = 0;
        for (int p = 0; p < scouting_players; ++p)
            if (std::int32_t{t.staff[player(p)].club} != buyer &&
                shortlists().rate_staff_for_club(t.staff[player(p)], t.clubs[buyer], 1, c.job, nullptr) < 3.15)
                ++unwilling;
        EXPECT_EQ(unwilling > 0, c.unwilling);
        // The search at a staff place of the status, each seller asking `asking`: its target, the draws it made,
        // how many it rated and priced.
        const auto search = [&](int status, std::int32_t asking) {
            shortlists().rebuild_candidate_index();
            shortlists().refresh_candidate_index();
            SHORTLIST_ENTRY e = new_shortlist_entry();
            e.kind = static_cast<std::uint8_t>(c.job);
            set_status(e, status);
            e.standard = 0;
            e.need = 20000;
            e.budget = 5000000;
            prices.asking = asking;
            jobs.rated = prices.priced = 0;
            seed_random_numbers(11);
            const int seeded = get_random_state().cursor;
            shortlists().find_target_for_slot(e, buyer, -1, 0);
            if (e.target >= 0) shortlists().remove_from_index(e.target, buyer);
            return std::tuple{std::int32_t{e.target}, get_random_state().cursor - seeded, jobs.rated, prices.priced};
        };
        // No price limit (status 1) against a backup's limit that no asking figure reaches: the same draws and
        // target.
        const auto [target, draws, rated, unused] = search(1, 1000);
        const auto [limited_target, limited_draws, limited_rated, limited_priced] = search(status_backup_place, 1000);
        EXPECT_GT(rated, 0);
        EXPECT_EQ(target >= 0, !c.unwilling);
        EXPECT_EQ(draws, rated) << "a candidate rated takes one draw, whether he wants the club or not";
        EXPECT_EQ(std::tuple(limited_target, limited_draws, limited_rated), std::tuple(target, draws, rated));
        // A limit below every seller's figure (the scouts, under no contract, ask nothing): only those who ask
        // nothing reach the draw, whether they want the club or not.
        const auto [dear_target, dear_draws, dear_rated, dear_priced] = search(status_backup_place, 100000000);
        EXPECT_EQ(dear_rated, rated);
        EXPECT_LT(dear_draws, dear_rated) << "the limit turns away those under contract";
        EXPECT_EQ(dear_priced, limited_priced);
        EXPECT_EQ(dear_draws, dear_rated - dear_priced);
    }
}

struct STANDARD : SCOUTING_SERVICES {
    std::int32_t standard = 40000;
    std::int32_t get_club_player_standard(const CLUB&, std::int32_t*, const std::int16_t*) const override { return standard; }
};

TEST_F(TRANSFER_TEST, an_assessment_lays_out_places_standards_and_needs)
{
    STANDARD standard;
    SCOPED_SERVICE<SCOUTING_SERVICES> scouts{&standard};
    DATABASE_TABLES& t = database_tables();
    t.nations[0].selection_flags = 2;
    CLUB& club = t.clubs[5];
    club.reputation = 5000;
    staff(5).non_player = no_link;  // a manager without a non-player record: formation 3
    shortlists().assess_squad(plan(5), 5, 0, 1);
    ASSERT_EQ(plan(5).state, 1);
    EXPECT_EQ(plan(5).formation, 3);
    EXPECT_EQ(plan(5).days_since_assessment, 0);
    const int r = plan(5).reputation;
    EXPECT_GE(r, 5000);
    // Nobody is picked without the engine: place 0, the goalkeeper of status 2, stands empty at three
    // quarters of the capped standard, with treble need.
    EXPECT_EQ(+place(5, 0).standard, 27000);
    EXPECT_EQ(+place(5, 0).need, (27000 * 2 + r) * 3);
    EXPECT_EQ(place_status(place(5, 0)), 2);
    EXPECT_EQ(+place(5, 4).standard, 36000);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(place(5, i).slot, i);

    // An amateur club and a B club make no plan.
    t.clubs[6].professional_status = 3;
    plan(6).state = 1;
    shortlists().assess_squad(plan(6), 6, 0, 1);
    EXPECT_EQ(plan(6).state, 0);
}

// Scout A rates 1,000 for his job, scout B 9,000; the club's contract offers (none unless `offered`).
struct SCOUT_RATINGS : MANAGER_JOB_CALLS {
    std::int32_t weak = -1;
    bool exists() const override { return true; }
    int rate_staff_for_job(const STAFF& person, const CLUB&, const STAFF*, int) const override { return person.id == weak ? 1000 : 9000; }
};
struct OFFERED : CONTRACT_OFFER_CALLS {
    std::int32_t offered = -1;
    bool find_contract_offer(std::int32_t person, std::int32_t, STAFF_CONTRACT*, int*) const override { return person == offered; }
};

TEST_F(TRANSFER_TEST, a_new_regime_lets_a_staff_member_short_of_the_standard_go_unless_it_offered_him_terms)
{
    STANDARD standard;  // a staff standard of 5,000
    SCOUT_RATINGS jobs;
    OFFERED offers;
    SCOPED_SERVICE<SCOUTING_SERVICES> scouts{&standard};
    SCOPED_SERVICE<MANAGER_JOB_CALLS> job_calls{&jobs};
    SCOPED_SERVICE<CONTRACT_OFFER_CALLS> offer_calls{&offers};
    DATABASE_TABLES& t = database_tables();
    t.nations[0].selection_flags = 2;
    t.clubs[5].reputation = 5000;
    const std::int32_t weak = scouting_test::first_scout, able = scouting_test::first_scout + 1;
    jobs.weak = weak;
    struct CASE {
        const char* what;
        int state;  // 2: a new manager's reassessment
        bool offered;
        bool released;
    };
    const CASE cases[] = {{"a new regime", 2, false, true},
                          {"a new regime that offered him terms", 2, true, false},
                          {"the same manager", 1, false, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Both scouts work for club 5.
        for (const std::int32_t id : {weak, able}) {
            if (CLUB* at = t.clubs.get(staff(id).club)) remove_staff_from_club_job(at, &staff(id), nullptr, 1, 0);
            ASSERT_TRUE(add_staff_to_club_job(&t.clubs[5], &staff(id), job_scout, nullptr, 1, 0));
        }
        manager->past_transfers().clear();
        offers.offered = c.offered ? weak : -1;
        plan(5).state = static_cast<std::uint8_t>(c.state);
        shortlists().assess_squad(plan(5), 5, 0, 1);
        ASSERT_EQ(plan(5).state, 1);
        const SHORTLIST_ENTRY* kept = shortlists().find_entry(5, able, 1, 1);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(+kept->target, able);
        EXPECT_EQ(shortlists().find_entry(5, weak, 1, 1) != nullptr, !c.released);
        EXPECT_EQ(+staff(weak).club, c.released ? -1 : 5);
        EXPECT_EQ(+staff(able).club, 5);
        ASSERT_EQ(manager->past_transfers().size(), c.released ? 1u : 0u);
        if (c.released) {
            EXPECT_EQ(+manager->past_transfers()[0].person, weak);
            EXPECT_EQ(+manager->past_transfers()[0].from_club, 5);
            EXPECT_EQ(+manager->past_transfers()[0].kind, past_transfer_staff_move);
        }
    }

    // A morning's renewal whose assessment lets him go brings the morning's sighting copy up to date for him, as for
    // everyone its club's two teams name before the assessment or after it: the next renewal's sampled searches see
    // him as his records say.
    for (const std::int32_t id : {weak, able}) {
        if (CLUB* at = t.clubs.get(staff(id).club)) remove_staff_from_club_job(at, &staff(id), nullptr, 1, 0);
        ASSERT_TRUE(add_staff_to_club_job(&t.clubs[5], &staff(id), job_scout, nullptr, 1, 0));
    }
    offers.offered = -1;
    plan(5).state = 2;
    shortlists().note_sighting_facts();
    const SIGHTING_FACTS before = shortlists().sighting_facts()[static_cast<std::size_t>(weak)];
    shortlists().update_club(5);
    ASSERT_EQ(+staff(weak).club, -1);
    EXPECT_NE(shortlists().current_sighting_facts(weak), before);
    const std::vector<SIGHTING_FACTS>& copy = shortlists().sighting_facts();
    ASSERT_EQ(copy.size(), static_cast<std::size_t>(t.staff.size()));
    for (std::int32_t id = 0; id < t.staff.size(); ++id) EXPECT_EQ(copy[static_cast<std::size_t>(id)], shortlists().current_sighting_facts(id)) << id;
    shortlists().end_renewals();
    EXPECT_TRUE(shortlists().sighting_facts().empty());
}

// The moves an assessment asks of the contracts, in order: "up" lifts a player to the club's first team (from
// its reserves or its B club), "down" drops him to the reserves.
struct SQUAD_MOVES : CONTRACT_LOAN_CALLS {
    mutable std::vector<std::pair<std::int32_t, std::string>> moves;
    void switch_team_if_reserve(const CLUB&, const STAFF& person) const override { moves.push_back({+person.id, "up"}); }
    void switch_team_if_first(const CLUB&, const STAFF& person) const override { moves.push_back({+person.id, "down"}); }
};

TEST_F(TRANSFER_TEST, an_assessment_lifts_its_squad_to_the_first_team_before_it_drops_the_surplus)
{
    STANDARD standard;
    SQUAD_MOVES loans;
    SCOPED_SERVICE<SCOUTING_SERVICES> scouts{&standard};
    SCOPED_SERVICE<CONTRACT_LOAN_CALLS> moves{&loans};
    DATABASE_TABLES& t = database_tables();
    t.nations[0].selection_flags = 2;
    t.clubs[5].reputation = 5000;
    shortlists().assess_squad(plan(5), 5, 0, 1);
    ASSERT_EQ(plan(5).state, 1);
    // Every squad member is first lifted (a parent club keeps its players instead of handing them all to its B
    // club); nobody is picked without the engine, so each is then dropped as surplus.
    std::map<std::int32_t, std::vector<std::string>> by_player;
    for (const auto& [person, move] : loans.moves) by_player[person].push_back(move);
    ASSERT_FALSE(by_player.empty());
    for (const auto& [person, list] : by_player) {
        EXPECT_EQ(+t.staff[person].club, 5);
        EXPECT_EQ(list, (std::vector<std::string>{"up", "down"})) << "player " << person;
    }
}

// The money of every club: 10,000,000 to spend.
struct MONEY : BUDGETS {
    std::int64_t get_available_balance(const CLUB&, const STAFF*) const override { return 10000000; }
};

TEST_F(TRANSFER_TEST, the_purchase_plan_shares_the_money_among_the_open_places)
{
    MONEY money;
    SCOPED_SERVICE<FINANCE_SERVICES> finance{&money};
    CLUB_PLAN& p = plan(5);
    p.state = 1;
    shortlists().set_plan_template(p);
    for (int i = 0; i < 40; ++i) {
        place(5, i).target = player(0);
        place(5, i).slot = static_cast<std::uint8_t>(i);
    }
    SHORTLIST_ENTRY& first = place(5, 3);
    first.target = -1;
    first.need = 1500;
    set_status(first, 2);
    SHORTLIST_ENTRY& scout = place(5, 33);
    scout.target = -1;
    scout.need = 500;
    shortlists().plan_purchases(5);
    // Shares of 2,500,000 and 250,000 (T 2,750,000, 7,250,000 left), then half of what is left by the shares
    // and the top-ups by need (the scout's need is then all that is left).
    const auto budget_of = [&](std::uint8_t slot) {
        for (const SHORTLIST_ENTRY& e : p.places)
            if (e.slot == slot) return std::int32_t{e.budget};
        return -1;
    };
    EXPECT_EQ(budget_of(3), 2500000 + 3295454 + 5437500);
    EXPECT_EQ(budget_of(33), 250000 + 329545 + 7250000);
    EXPECT_EQ(p.places[0].slot == 3 || p.places[0].slot == 33, true);
}

}  // namespace
