// A computer club's offer terms (budgets, instalments, release clauses, an earlier rejected bid) and its daily
// bids from the plan.
#include <map>
#include <set>

#include "base/random.h"
#include "code/database/names/index_global_names.h"
#include "code/services/competitions.h"
#include "code/services/matches.h"
#include "tests/transfer/transfer_world.h"

namespace {

using namespace transfer_test;

// Every player rated highly, so a club's price for a target is what its place allows.
struct RATED : MATCH_SERVICES {
    int get_player_position_rating(const STAFF&, std::uint16_t, int, int, int, int) const override { return 30000; }
    std::int16_t get_judged_ability(const STAFF*, const STAFF&, const CLUB*, int, std::int16_t) const override { return 200; }
};

struct PRICES : CONTRACT_PRICE_CALLS {
    std::map<std::int32_t, std::int32_t> price;
    std::int32_t get_club_valuation(const CLUB*, const CLUB*, const STAFF& person, std::uint16_t* reason, int, int) const override
    {
        if (reason) *reason = 0;
        const auto at = price.find(std::int32_t{person.id});
        return at == price.end() ? 0 : at->second;
    }
};

struct RICH : BUDGETS {
    std::int64_t get_available_balance(const CLUB&, const STAFF*) const override { return 100000000; }
};

class TERMS_TEST : public TRANSFER_TEST {
protected:
    void SetUp() override
    {
        TRANSFER_TEST::SetUp();
        saved_nations = {ENGLAND, SCOTLAND};
        ENGLAND = 101;  // no test club plays in England or Scotland
        SCOTLAND = 102;
        database_tables().clubs[buyer].reputation = 6000;
        database_tables().players[7].world_reputation = 9500;
        place = new_shortlist_entry();
        place.position = 0x40;
        place.flags = static_cast<std::uint8_t>(2 << 1);
        place.need = 20000;
        place.budget = 100000000;
    }
    void TearDown() override
    {
        ENGLAND = saved_nations.first;
        SCOTLAND = saved_nations.second;
        TRANSFER_TEST::TearDown();
    }
    static constexpr std::int32_t buyer = 5;
    static std::int32_t wanted() { return player(7); }
    int build(TRANSFER_OFFER& offer, std::int32_t budget)
    {
        return offer.build(&database_tables().staff[wanted()], &database_tables().clubs[buyer], &place, budget, 0, nullptr);
    }
    SHORTLIST_ENTRY place{};
    std::pair<std::int32_t, std::int32_t> saved_nations;
    RATED rated;
    PRICES prices;
    RICH rich;
    SCOPED_SERVICE<MATCH_SERVICES> s6{&rated};
    SCOPED_SERVICE<CONTRACT_PRICE_CALLS> s7{&prices};
    SCOPED_SERVICE<FINANCE_SERVICES> s8{&rich};
};

TEST_F(TERMS_TEST, a_fee_of_a_million_or_more_is_paid_in_instalments_and_scales_the_budget_too)
{
    prices.price[wanted()] = 2000000;
    TRANSFER_OFFER offer;
    ASSERT_EQ(build(offer, -1), 1);
    // Factor 2.0 x 0.8 (buyer sound) x 0.8 (seller sound) = 1.28: six months, everything by 10/9.
    EXPECT_EQ(offer.instalment_months, 6);
    EXPECT_EQ(+offer.fee, 2222222);
    EXPECT_EQ(+offer.buying_club, buyer);
    EXPECT_EQ(offer.job, 11);
    EXPECT_EQ(offer.contract_only, 0);

    // A budget of -1 stays -1 once scaled: nothing cuts the fee. A budget below it is scaled as well, and the
    // fee goes to the scaled budget, paid over the same six months; the budget limit holds the fee to the
    // scaled budget, not to the one given.
    TRANSFER_OFFER within;
    ASSERT_EQ(build(within, 1500000), 1);
    EXPECT_EQ(within.instalment_months, 6);
    EXPECT_EQ(+within.fee, 1666666);
    // A budget the price fits but the scaled fee passes: the scaled budget takes the scaled fee.
    TRANSFER_OFFER above;
    ASSERT_EQ(build(above, 2100000), 1);
    EXPECT_EQ(+above.fee, 2222222);
    // The largest budget stays the largest once scaled, where the product passes the money's range.
    TRANSFER_OFFER widest;
    ASSERT_EQ(build(widest, 2147483647), 1);
    EXPECT_EQ(+widest.fee, 2222222);

    // Buyer and seller in trouble (state -2): 2.0 x 2.5 x 0.1 = 0.5, no instalments.
    rich.state = -2;
    TRANSFER_OFFER plain;
    ASSERT_EQ(build(plain, -1), 1);
    EXPECT_EQ(plain.instalment_months, 0);
    EXPECT_EQ(+plain.fee, 2000000);
}

TEST_F(TERMS_TEST, a_release_clause_sets_the_fee_without_conditional_money)
{
    prices.price[wanted()] = 2000000;
    STAFF_CONTRACT& contract = contracts.main[wanted()];
    contract.release_clauses[clause_minimum_fee] = clause_held;
    contract.minimum_release_fee = 1500000;
    rich.state = -2;  // no instalments
    TRANSFER_OFFER offer;
    ASSERT_EQ(build(offer, -1), 1);
    EXPECT_EQ(+offer.fee, 1500000);
    EXPECT_EQ(offer.fee_basis & 0x0F, 1u);
    EXPECT_EQ(+offer.first_team_appearance_fee, 0);
    EXPECT_EQ(+offer.international_appearance_fee, 0);
    EXPECT_EQ(offer.sell_on_percentage, 0);
}

TEST_F(TERMS_TEST, after_a_rejected_bid_the_next_offers_a_fifth_more_even_above_a_budget_under_5000)
{
    prices.price[wanted()] = 4500;
    rich.state = -2;
    place.budget = 10000;
    TRANSFER_OFFER rejected = bid(wanted(), buyer, 4000);
    manager->get_offer_slot(rejected.index)->state = 2;
    TRANSFER_OFFER offer;
    ASSERT_EQ(build(offer, 4000), 1);
    EXPECT_EQ(+offer.fee, 4800);  // 1.2 x 4,000: above the budget of 4,000 but within the 5,000 every club may bid

    manager->get_offer_slot(rejected.index)->fee = 4500;  // 1.2 x 4,500 = 5,400: too much
    TRANSFER_OFFER dearer;
    EXPECT_EQ(build(dearer, 4000), 0);
}

// The daily bids of club 5 for player 7 at its first place.
class BIDS_TEST : public TERMS_TEST {
protected:
    void SetUp() override
    {
        TERMS_TEST::SetUp();
        seed_random_numbers(7);
        prices.price[wanted()] = 2000000;
        rich.state = -2;
        CLUB_PLAN& plan = shortlists().plans()[buyer];
        plan.state = 1;
        plan.days_since_assessment = 0;
        SHORTLIST_MANAGER::edit_places(plan).assign(40, new_shortlist_entry());
        for (int i = 0; i < 40; ++i) SHORTLIST_MANAGER::edit_places(plan)[static_cast<std::size_t>(i)].kind = i < 25 ? 11 : 8;
        first() = place;
        first().target = wanted();
        first().need = 0;
        shortlists().add_to_index(wanted(), buyer);
    }
    static SHORTLIST_MANAGER& shortlists() { return *get_transfer_manager()->shortlist_manager(); }
    static SHORTLIST_ENTRY& first() { return shortlists().edit_places(buyer)[0]; }
    // Mornings of bidding until the club bids (at most `days`); whether it did.
    bool bids_within(int days)
    {
        for (int day = 0; day < days; ++day) {
            shortlists().make_daily_bids(buyer);
            if (first().offer != -1) return true;
        }
        return false;
    }
};

TEST_F(BIDS_TEST, a_club_bids_by_need_and_a_rival_bid_makes_a_place_urgent)
{
    EXPECT_FALSE(bids_within(30));  // no need, no bid
    first().flags = static_cast<std::uint8_t>(first().flags | place_rival_bid);
    ASSERT_TRUE(bids_within(30));  // a rival's bid counts as a need of 20,000
    EXPECT_FALSE(first().flags & place_rival_bid);
    const TRANSFER_OFFER* offer = manager->get_offer_slot(first().offer);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(+offer->player, wanted());
    EXPECT_EQ(+offer->buying_club, buyer);
    EXPECT_EQ(+offer->fee, 2000000);

    // An open offer keeps the place from bidding again.
    const std::int32_t open = first().offer;
    shortlists().make_daily_bids(buyer);
    EXPECT_EQ(manager->offer_count(), 1);
    EXPECT_EQ(+first().offer, open);
}

// Places whose targets are under their main contract with the club (whether they play here or are out on loan)
// bid for nobody, whatever their need; a target of another club's among them, at the last player place, is bid for.
TEST_F(BIDS_TEST, targets_under_contract_here_make_no_bids_and_another_clubs_player_among_them_is_bid_for)
{
    std::vector<SHORTLIST_ENTRY>& places = shortlists().edit_places(buyer);
    const std::int32_t own[] = {player(11), player(12), player(13), player(14)};
    for (std::size_t at = 0; at < std::size(own); ++at) {
        places[at] = place;
        places[at].target = places[at].holder = own[at];
        places[at].need = 1000000000;
        contracts.main[own[at]].club = buyer;
        database_tables().staff[own[at]].club = at == 3 ? 9 : buyer;  // the last of them plays elsewhere on loan
    }
    // Player 7, under contract with his own club, waits at the last player place, with no need yet.
    SHORTLIST_ENTRY& last = places[24];
    last = place;
    last.target = wanted();
    last.need = 0;
    for (int day = 0; day < 30; ++day) shortlists().make_daily_bids(buyer);
    EXPECT_EQ(manager->offer_count(), 0);  // player 7's place has no need yet, the others are the club's

    last.need = 1000000000;
    for (int day = 0; day < 30 && last.offer == -1; ++day) shortlists().make_daily_bids(buyer);
    ASSERT_NE(+last.offer, -1);
    EXPECT_EQ(+manager->get_offer_slot(last.offer)->player, wanted());
    EXPECT_EQ(manager->offer_count(), 1);
    for (std::size_t at = 0; at < std::size(own); ++at) EXPECT_EQ(+places[at].offer, -1);
}

TEST_F(BIDS_TEST, a_full_squad_makes_no_player_bids_and_a_filled_staff_job_none)
{
    first().need = 1000000000;
    CLUB& club = database_tables().clubs[buyer];
    for (int i = 0; i < 50; ++i) club.squad[i] = player(i % scouting_players);
    EXPECT_FALSE(bids_within(5));

    for (int i = 0; i < 50; ++i) club.squad[i] = no_link;
    EXPECT_TRUE(bids_within(5));

    // A coach place while all five coach slots are filled.
    SHORTLIST_ENTRY& coach = shortlists().edit_places(buyer)[30];
    coach.target = scouting_test::first_scout;
    coach.need = 1000000000;
    for (int i = 0; i < 5; ++i) club.coaches[i] = i;
    shortlists().make_daily_bids(buyer);
    EXPECT_EQ(+coach.offer, -1);
    EXPECT_EQ(manager->offer_count(), 1);
}

TEST_F(BIDS_TEST, a_loan_place_asks_to_borrow_its_target_and_a_norwegian_club_makes_no_loan_offer_in_winter)
{
    first().flags = static_cast<std::uint8_t>(first().flags | 1);
    first().need = 1000000000;
    ASSERT_TRUE(bids_within(30));
    const TRANSFER_OFFER* offer = manager->get_offer_slot(first().offer);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->type, 1);
    EXPECT_EQ(+offer->player, wanted());
    EXPECT_EQ(+offer->buying_club, buyer);

    // The same place of a Norwegian club in the winter makes no offer.
    const std::int32_t saved = NORWAY;
    NORWAY = database_tables().clubs[buyer].nation;
    manager->remove_offer(first().offer);
    first().offer = -1;
    game_state().today = DATE::DATE_from_dmy(1, 11, 2001);
    EXPECT_EQ(shortlists().offer_loan_for_target(wanted(), buyer), -1);
    NORWAY = saved;
}

// The contract offers filed, with the offers his clubs have open to a person; a computer club's offer to keep a
// player is counted.
struct KEEPING_OFFERS : CONTRACT_OFFERS {
    std::set<std::pair<std::int32_t, std::int32_t>> open;
    mutable int keep_offers = 0;
    int offer_ai_contract(const STAFF&, const CLUB*, STAFF_CONTRACT*, std::int32_t, double, int kind) const override
    {
        keep_offers += kind == 2;
        return 1;
    }
    bool find_contract_offer(std::int32_t person, std::int32_t club, STAFF_CONTRACT*, int*) const override
    {
        return open.count({person, club}) != 0;
    }
};

TEST_F(BIDS_TEST, a_bid_has_his_club_offer_to_keep_him_only_while_it_has_no_offer_of_its_own_open_to_him)
{
    KEEPING_OFFERS keeping;
    SCOPED_SERVICE<CONTRACT_OFFER_CALLS> offers{&keeping};
    const std::int32_t seller = database_tables().staff[wanted()].club;
    ASSERT_NE(seller, buyer);
    // His club still wants him: he is on its own plan, a first-team player there.
    CLUB_PLAN& own = shortlists().plans()[static_cast<std::size_t>(seller)];
    own.state = 1;
    SHORTLIST_MANAGER::edit_places(own).assign(40, new_shortlist_entry());
    SHORTLIST_MANAGER::edit_places(own)[0].kind = 11;
    SHORTLIST_MANAGER::edit_places(own)[0].target = wanted();
    contracts.main[wanted()].set_squad_status(2);
    first().need = 1000000000;
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "his club's offer open" : "no offer open");
        keeping.open.clear();
        if (open) keeping.open.insert({wanted(), seller});
        keeping.keep_offers = 0;
        ASSERT_TRUE(bids_within(30));
        EXPECT_EQ(keeping.keep_offers, open ? 0 : 1);
        manager->remove_offer(first().offer);
        first().offer = -1;
    }
}

// The borrower's season ends on the given day.
struct SEASON_END : LEAGUE_SERVICES {
    DATE end;
    bool get_club_season_end(const CLUB&, DATE* out) const override
    {
        *out = end;
        return true;
    }
};

TEST_F(BIDS_TEST, a_loan_needs_his_contract_to_run_to_four_weeks_before_the_borrowers_season_ends)
{
    SEASON_END season;
    SCOPED_SERVICE<LEAGUE_SERVICES> leagues{&season};
    struct CASE {
        DATE season_end;
        DATE contract_end;
        bool offered;
    };
    // Today is 1.7.2001; the rules let the spell run a month, to 1.8.2001.
    for (const CASE c : {CASE{DATE::DATE_from_dmy(15, 4, 2002), DATE::DATE_from_dmy(30, 5, 2004), true},
                         CASE{DATE::DATE_from_dmy(15, 4, 2002), DATE::DATE_from_dmy(18, 3, 2002), true},
                         CASE{DATE::DATE_from_dmy(15, 4, 2002), DATE::DATE_from_dmy(16, 3, 2002), false},
                         // Between seasons: the season that ended in May is over, the coming one counts.
                         CASE{DATE::DATE_from_dmy(15, 4, 2001), DATE::DATE_from_dmy(30, 5, 2004), true},
                         CASE{DATE::DATE_from_dmy(15, 4, 2001), DATE::DATE_from_dmy(1, 11, 2001), false}}) {
        SCOPED_TRACE(testing::Message() << c.season_end.year << " " << c.contract_end.day);
        season.end = c.season_end;
        contracts.main[wanted()].end_date = c.contract_end;
        contract_offers.filed.clear();
        const std::int32_t slot = shortlists().offer_loan_for_target(wanted(), buyer);
        ASSERT_EQ(slot >= 0, c.offered);
        if (!c.offered) continue;
        ASSERT_EQ(contract_offers.filed.size(), 1u);
        EXPECT_EQ(DATE(contract_offers.filed[0].first.end_date), DATE::DATE_from_dmy(1, 7, 2001));
        manager->remove_offer(slot);
    }
}

}  // namespace
