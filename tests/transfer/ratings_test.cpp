// The shortlists' ratings of players and staff for a club, the club standing they compare, and the seller's
// long think over a bid for a keen young talent.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "base/random.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/services/matches.h"
#include "code/services/people.h"
#include "code/services/rating_inputs.h"
#include "code/transfer/club_standing.h"
#include "tests/transfer/transfer_world.h"

namespace {

using namespace transfer_test;

// Every language spoken at the level a test sets.
struct LANGUAGES : PLAYER_PROFILE_SERVICES {
    int level = 10;
    int get_language_level(const STAFF&, const CLUB&, int) const override { return level; }
};

// Every demand is the wage a test sets.
struct DEMANDS : SHORTLIST_RATING_INPUTS {
    double wage = 1000;
    double estimate_wage_demand(const STAFF&, const CLUB&, int, int) const override { return wage; }
    std::int32_t get_wage_limit(const CLUB&, int) const override { return 1000000; }
};

class RATING_TEST : public TRANSFER_TEST {
protected:
    void SetUp() override
    {
        TRANSFER_TEST::SetUp();
        DATABASE_TABLES& t = database_tables();
        for (std::int32_t c = 0; c < 24; ++c) t.clubs[c].reputation = static_cast<std::int16_t>(4000 + 100 * c);
        for (std::int32_t c = 0; c < 10; ++c) t.comps[c].reputation = 10;
        for (STAFF& person : t.staff.counted()) {
            person.adaptability = 10;
            person.personal_87 = 10;  // ambition
            person.determination = 10;
            for (int i = 0; i < 5; ++i) person.personal_89[i] = 10;  // loyalty, pressure, professionalism, ...
            person.club_joined = DATE::DATE_from_dmy(1, 0, 1995);
        }
        for (PLAYER& record : t.players.counted()) {
            record.current_ability = 100;
            record.potential_ability = 110;
            record.home_reputation = record.current_reputation = record.world_reputation = 3000;
            record.morale = 10;
        }
        game_state().game_start_date = DATE::DATE_from_dmy(1, 0, 1999);
    }
    void TearDown() override
    {
        GLASGOW_CELTIC = GLASGOW_RANGERS = -1;
        TRANSFER_TEST::TearDown();
    }

    const SHORTLIST_MANAGER& shortlists() const { return *manager->shortlist_manager(); }
    // The centre forward the clubs look at: club 7's, rated 20 as a striker and as a centre forward.
    std::int32_t club_seven_forward()
    {
        PLAYER& record = database_tables().players[7];
        record.striker_rating = 20;
        record.centre_rating = 20;
        return player(7);
    }
    // A live plan whose one open place, the fourth, wants a centre forward of standard 10,000 for the budget.
    void open_forward_place(CLUB_PLAN& plan, std::int32_t budget)
    {
        SHORTLIST_MANAGER& shortlists = *manager->shortlist_manager();
        plan.state = 1;
        SHORTLIST_MANAGER::edit_places(plan).assign(plan_places, new_shortlist_entry());
        shortlists.set_plan_template(plan);
        for (SHORTLIST_ENTRY& e : SHORTLIST_MANAGER::edit_places(plan)) e.position = 0x0001;
        SHORTLIST_ENTRY& open = SHORTLIST_MANAGER::edit_places(plan)[3];
        open.position = 0x0240;
        open.flags = static_cast<std::uint8_t>(2 << 1);
        open.standard = 10000;
        open.budget = budget;
    }
    // The same forward, with budgets that pay any price for him.
    std::int32_t club_seven_forward_at_any_price()
    {
        budgets.budget = 100000000;
        return club_seven_forward();
    }
    double rate(std::int32_t person, std::int32_t club, int status = 2, int wage_check = 0, std::int32_t* reasons = nullptr) const
    {
        const DATABASE_TABLES& t = database_tables();
        return shortlists().rate_player_for_club(t.staff[person], t.clubs[club], wage_check, 0, status, reasons);
    }
    double rate_staff(std::int32_t person, std::int32_t club, int job) const
    {
        const DATABASE_TABLES& t = database_tables();
        return shortlists().rate_staff_for_club(t.staff[person], t.clubs[club], 0, job, nullptr);
    }
    // Takes away his contract and his club, as if he had left it `days` ago.
    void make_free_agent(std::int32_t person, int days)
    {
        contracts.main.erase(person);
        STAFF& s = database_tables().staff[person];
        s.club = no_link;
        s.club_joined = game_state().today.subtract_days(static_cast<std::int16_t>(days));
    }
    STAFF_CONTRACT& contract_of(std::int32_t person) { return contracts.main[person]; }

    LANGUAGES languages;
    DEMANDS demands;
    SCOPED_SERVICE<PLAYER_PROFILE_SERVICES> s6{&languages};
    SCOPED_SERVICE<SHORTLIST_RATING_INPUTS> s7{&demands};
};

TEST_F(RATING_TEST, a_free_agent_gains_the_square_of_his_days_without_a_club_up_to_twelve)
{
    // Squad status 4: the gap between the standings does not depend on the rating itself.
    const std::int32_t p = player(1);
    const auto after = [&](int days) {
        make_free_agent(p, days);
        return rate(p, 2, 4);
    };
    const double at_60 = after(60);
    const double at_104 = after(104);
    ASSERT_GT(at_60, 0.0);
    EXPECT_NEAR(at_104 / at_60, (2.75 + 12) / (2.75 + 60.0 * 60 / 900), 1e-9);
    EXPECT_DOUBLE_EQ(after(103) / at_60, (2.75 + 103.0 * 103 / 900) / (2.75 + 60.0 * 60 / 900));
    EXPECT_DOUBLE_EQ(after(400), at_104);
}

TEST_F(RATING_TEST, his_own_club_and_a_club_without_a_nation_rate_him_three_and_a_half)
{
    const std::int32_t p = player(1);  // at club 1, id 25
    const DATE soon = game_state().today.add_days(10);
    struct CASE {
        const char* what;
        std::function<void()> set_up;
        std::int32_t club;
        double expected;
    };
    const std::vector<CASE> cases = {
        {"little time left, nobody shortlisting, a modest reputation: he extends", [&] { contract_of(p).end_date = soon; }, 1, 3.5},
        {"years left and no complaint", [] {}, 1, 3.5},
        {"years left, not needed (status 7)", [&] { contract_of(p).set_squad_status(7); }, 1, 0.035},
        {"a grievance (0x8) rules his own club out", [&] { contract_of(p).end_date = soon; contract_of(p).grievances = 0x8; }, 1, 0.0},
        {"his club has no nation: every club gets 3.5", [] { database_tables().clubs[1].nation = no_link; }, 5, 3.5},
        {"his club has no nation: a club abroad too", [] { database_tables().clubs[1].nation = no_link; }, 17, 3.5},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const STAFF_CONTRACT kept = contract_of(p);
        const std::int32_t nation = database_tables().clubs[1].nation;
        c.set_up();
        EXPECT_NEAR(rate(p, c.club), c.expected, 1e-12);
        contract_of(p) = kept;
        database_tables().clubs[1].nation = nation;
    }
}

TEST_F(RATING_TEST, a_young_foreigner_the_language_and_a_short_stay_rule_a_move_out)
{
    DATABASE_TABLES& t = database_tables();
    const std::int32_t english = player(1);     // club 1, England
    const std::int32_t argentine = player(16);  // club 16, Argentina (another continent)
    struct CASE {
        const char* what;
        std::int32_t person;
        int age;
        int language;
        int days_at_club;
        bool zero;
    };
    const std::vector<CASE> cases = {
        {"a foreigner of 15", argentine, 15, 10, 4000, true},
        {"a native of 15", english, 15, 10, 4000, false},
        {"17, language level 4, another continent", argentine, 17, 4, 4000, true},
        {"17, language level 5", argentine, 17, 5, 4000, false},
        {"18, language level 4", argentine, 18, 4, 4000, false},
        {"200 days at his club, loyalty 10 (needs 270)", english, 21, 10, 200, true},
        {"300 days at his club", english, 21, 10, 300, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        STAFF& s = t.staff[c.person];
        s.age = static_cast<std::int16_t>(c.age);
        s.club_joined = game_state().today.subtract_days(static_cast<std::int16_t>(c.days_at_club));
        languages.level = c.language;
        const double r = rate(c.person, 2);
        if (c.zero) EXPECT_EQ(r, 0.0);
        else EXPECT_GT(r, 0.0);
    }
}

TEST_F(RATING_TEST, a_move_between_the_glasgow_clubs_always_carries_reason_0x20)
{
    GLASGOW_CELTIC = 8;
    GLASGOW_RANGERS = 9;
    for (const auto& [from, to, glasgow] : std::vector<std::tuple<int, int, bool>>{{8, 9, true}, {9, 8, true}, {8, 10, false}}) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        std::int32_t reasons = 0;
        rate(player(from), to, 2, 0, &reasons);
        EXPECT_EQ((reasons & 0x20) != 0, glasgow);
    }
}

TEST_F(RATING_TEST, the_wage_check_gives_nothing_below_65_percent_of_the_demand_and_a_tenth_below_70)
{
    const std::int32_t p = player(1);
    make_free_agent(p, 104);
    const double without = rate(p, 2);
    ASSERT_GE(without, 1.75);
    const double demand = demands.wage * std::max(3.5 / without, 0.9);
    for (const auto& [share, expected] : std::vector<std::pair<double, double>>{{0.6, 0.0}, {0.68, 0.1}, {2.0, without}}) {
        SCOPED_TRACE(share);
        budgets.budget = static_cast<std::int64_t>(share * demand);
        EXPECT_NEAR(rate(p, 2, 2, 1), expected, 1e-9);
    }
    // Without a contract there is no present wage to weigh; with one, the step in wage counts: the demand
    // (1,000 x 0.9 for a keen player) over his present wage, at most 10, and below 1 halfway to his keenness.
    const std::int32_t q = player(2);
    budgets.budget = 1000000000;
    const double keen = rate(q, 3);
    ASSERT_GE(keen, 3.5 / 0.9);
    for (const auto& [wage, factor] : std::vector<std::pair<std::int32_t, double>>{{50, 10.0}, {300, 3.0}, {2000, 0.5}}) {
        SCOPED_TRACE(wage);
        contract_of(q).wage = wage;
        EXPECT_NEAR(rate(q, 3, 2, 1), keen * factor, 1e-9 * keen);
    }
}

TEST_F(RATING_TEST, the_club_standing_takes_its_division_term_status_and_language)
{
    DATABASE_TABLES& t = database_tables();
    const STAFF& person = t.staff[player(1)];
    CLUB& club = t.clubs[2];
    STANDING_ASK money_only;  // weights 0, manager 0: the standing is the money term, the club's reputation
    money_only.manager_weight = 0.0f;

    club.reputation = 3000;
    club.average_attendance = 20000;
    EXPECT_EQ(club_standing(shortlists(), club, person, money_only).division_term, 5000);  // max(1,500 + 2,500, 5,000)
    club.reputation = 8000;
    club.average_attendance = 40000;
    EXPECT_EQ(club_standing(shortlists(), club, person, money_only).division_term, 8000);
    club.division = no_link;
    EXPECT_EQ(club_standing(shortlists(), club, person, money_only).division_term, 8000);

    club.reputation = 6000;
    struct CASE {
        int status;
        std::int32_t grievances;
        int standing;  // f x 1.5 - 5,000
    };
    for (const CASE& c : {CASE{1, 0, 4000}, CASE{2, 0, -500}, CASE{3, 0, -3500}, CASE{3, 0x10, 4000}}) {
        SCOPED_TRACE(c.status);
        club.professional_status = static_cast<std::int8_t>(c.status);
        STANDING_ASK ask = money_only;
        ask.grievances = c.grievances;
        EXPECT_EQ(club_standing(shortlists(), club, person, ask).standing, c.standing);
    }

    for (int level : {0, 5, 10}) EXPECT_DOUBLE_EQ(language_factor(-5000, level), 0.1 * level + 0.2);
    EXPECT_DOUBLE_EQ(language_factor(4000, 0), 9000.0 * 9000 / 15000 / 12000 + 0.2);
}

// A search works out the buying club's terms of a standing once, for the player side or the staff side; a buying
// side's standing from its own side's terms is the one worked out in full, whatever the person's weights, and any
// other side's (the present sides, or the other buying side, whose money term differs) ignores them.
TEST_F(RATING_TEST, the_buying_clubs_terms_worked_out_once_give_the_buying_standing_and_no_other)
{
    DATABASE_TABLES& t = database_tables();
    CLUB& buyer = t.clubs[2];
    CLUB& other = t.clubs[3];
    buyer.reputation = 7000;
    buyer.average_attendance = 40000;
    other.reputation = 2000;
    other.average_attendance = 3000;
    const BUYING_CLUB_TERMS held = buying_club_terms(shortlists(), buyer);
    const BUYING_CLUB_TERMS held_staff = buying_club_terms(shortlists(), buyer, STANDING_SIDE::staff_buying);
    const BUYING_CLUB_TERMS elsewhere = buying_club_terms(shortlists(), other);
    ASSERT_NE(held.stadium, elsewhere.stadium);
    ASSERT_NE(held.money, held_staff.money);

    struct CASE {
        STANDING_SIDE side;
        float continental, division, stadium;
        std::int32_t grievances;
        bool loan;
        const BUYING_CLUB_TERMS* given;
    };
    const CASE cases[] = {
        {STANDING_SIDE::player_buying, 0, 0, 0, 0, false, &held},
        {STANDING_SIDE::player_buying, 1.5f, 0.5f, 2, 0x10, false, &held},
        {STANDING_SIDE::player_buying, 0.25f, 3, 1, 0, true, &held},
        {STANDING_SIDE::player_buying, 1, 1, 1, 0, false, &held_staff},  // the staff side's: not used
        {STANDING_SIDE::player_present, 1, 1, 1, 0, false, &elsewhere},  // given the other club's terms: not used
        {STANDING_SIDE::staff_buying, 1, 2, 0.5f, 0, false, &held_staff},
        {STANDING_SIDE::staff_buying, 0, 0, 0, 0, false, &held_staff},
        {STANDING_SIDE::staff_buying, 1, 2, 0.5f, 0, false, &held},      // the player side's: not used
        {STANDING_SIDE::staff_present, 2, 0, 1, 0, false, &held_staff},  // not used
    };
    for (const std::int32_t id : {player(1), player(2)})
        for (const CASE& c : cases) {
            SCOPED_TRACE(testing::Message() << id << " side " << static_cast<int>(c.side) << " " << c.continental << " given "
                                            << static_cast<int>(c.given->side));
            const STAFF& person = t.staff[id];
            STANDING_ASK ask;
            ask.side = c.side;
            ask.continental_weight = c.continental;
            ask.division_weight = c.division;
            ask.stadium_weight = c.stadium;
            ask.grievances = c.grievances;
            ask.loan = c.loan;
            const CLUB_STANDING_FIGURES full = club_standing(shortlists(), buyer, person, ask);
            const CLUB_STANDING_FIGURES kept = club_standing(shortlists(), buyer, person, ask, c.given);
            EXPECT_EQ(kept.standing, full.standing);
            EXPECT_EQ(kept.division_term, full.division_term);
            EXPECT_EQ(kept.nation_class, full.nation_class);
            EXPECT_EQ(kept.continental_found, full.continental_found);
            EXPECT_EQ(kept.in_debt, full.in_debt);
        }
}

// A staff search rates its candidates with the club's staff terms held: the wish is the one worked out alone.
TEST_F(RATING_TEST, a_staff_wish_from_the_clubs_held_terms_is_the_wish_worked_out_alone)
{
    DATABASE_TABLES& t = database_tables();
    CLUB& buyer = t.clubs[2];
    buyer.reputation = 6500;
    const BUYING_CLUB_TERMS held = buying_club_terms(shortlists(), buyer, STANDING_SIDE::staff_buying);
    int compared = 0;
    for (const int job : {job_coach, job_scout, job_assistant_manager, job_manager})
        for (std::int32_t id = 0; id < t.staff.size(); ++id) {
            if (!t.non_players.get(t.staff[id].non_player) || t.staff[id].club == buyer.id) continue;
            SCOPED_TRACE(testing::Message() << "person " << id << " job " << job);
            const double alone = shortlists().rate_staff_for_club(t.staff[id], buyer, 1, job, nullptr);
            EXPECT_EQ(shortlists().rate_staff_for_club(t.staff[id], buyer, 1, job, nullptr, &held), alone);
            if (alone > 0) ++compared;
        }
    EXPECT_GT(compared, 0);
}

TEST_F(RATING_TEST, staff_guards_rule_out_human_slots_physios_and_national_managers)
{
    DATABASE_TABLES& t = database_tables();
    const std::int32_t unemployed = scouting_test::first_scout;
    t.staff[unemployed].club = no_link;
    t.staff[unemployed].club_job = job_unemployed;
    const std::int32_t physio = scouting_test::first_scout + 1;
    t.staff[physio].club_job = job_physio;
    const std::int32_t idle_human = scouting_test::first_human + 1;
    t.staff[idle_human].kind = 1;
    const std::int32_t coach = 3;
    t.staff[coach].club_job = job_coach;
    const std::int32_t national_manager = 1;
    t.staff[national_manager].national_side = 24;
    t.staff[national_manager].national_job = job_manager;
    struct CASE {
        const char* what;
        std::int32_t person;
        int job;
        bool zero;
    };
    const std::vector<CASE> cases = {
        {"a human slot as a coach", idle_human, job_coach, true},
        {"a human slot as manager", idle_human, job_manager, false},
        {"a physio as a coach", physio, job_coach, true},
        {"a physio as physio", physio, job_physio, false},
        {"a coach as physio", coach, job_physio, true},
        {"the unemployed as physio", unemployed, job_physio, false},
        {"the unemployed as a coach", unemployed, job_coach, false},
        {"a national manager as manager", national_manager, job_manager, true},
        {"a national manager as a coach", national_manager, job_coach, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const double r = rate_staff(c.person, 5, c.job);
        if (c.zero) EXPECT_EQ(r, 0.0);
        else EXPECT_GT(r, 0.0);
    }
}

TEST_F(RATING_TEST, an_unemployed_persons_base_grows_with_the_square_of_his_days_for_500_days)
{
    DATABASE_TABLES& t = database_tables();
    const std::int32_t person = scouting_test::first_scout;
    STAFF& s = t.staff[person];
    s.club = no_link;
    s.club_job = job_unemployed;
    NON_PLAYER& record = t.non_players[s.non_player];
    // Days are counted in 365-day years: no 29 February in the 520 days before today.
    game_state().today = DATE::DATE_from_dmy(1, 5, 2003);
    game_state().game_start_date = DATE::DATE_from_dmy(1, 0, 2001);
    const auto after = [&](int days, int reputation) {
        record.current_reputation = static_cast<std::int16_t>(reputation);
        s.club_joined = game_state().today.subtract_days(static_cast<std::int16_t>(days));
        return rate_staff(person, 5, job_coach);
    };
    // A coach's job: the standings' gap does not depend on the rating itself. Reputation 25,000: the days
    // stop counting at 500 before the bonus reaches 12.
    const double at_250 = after(250, 25000);
    ASSERT_GT(at_250, 0.0);
    EXPECT_NEAR(after(500, 25000) / at_250, (1.5 + 500.0 * 500 / 25900) / (1.5 + 250.0 * 250 / 25900), 1e-9);
    EXPECT_DOUBLE_EQ(after(520, 25000), after(500, 25000));
    // Reputation 100: the bonus reaches 12 after 110 days; the game's start bounds the days counted.
    EXPECT_DOUBLE_EQ(after(150, 100), after(400, 100));
    game_state().game_start_date = game_state().today.subtract_days(60);
    EXPECT_DOUBLE_EQ(after(400, 25000), after(60, 25000));
}

TEST_F(RATING_TEST, the_seller_thinks_long_about_a_bid_for_a_keen_young_talent)
{
    DATABASE_TABLES& t = database_tables();
    const std::int32_t p = player(1);
    contract_of(p).playing_time_satisfaction = 50;
    // Club 2 is his favourite: he is keen on it.
    test_support::allocate_with_ids(t.preferences, 1);
    STAFF_PREFERENCES& likes = t.preferences[0];
    for (int i = 0; i < 3; ++i) likes.favourite_clubs[i] = likes.disliked_clubs[i] = likes.favourite_staff[i] = likes.disliked_staff[i] = no_link;
    likes.favourite_clubs[0] = 2;
    t.staff[p].preferences = 0;
    ASSERT_GT(rate(p, 2, 1), 3.15);
    const TRANSFER_OFFER offer = bid(p, 2);
    const auto thinking = [&] {
        int days = 0;
        int extra = 0;
        manager->get_first_decision_delay(offer, &days, &extra);
        return days * 3 + extra;
    };
    t.players[t.staff[p].player].potential_ability = 150;
    const int talent = thinking();
    EXPECT_GE(talent, 27);  // 2.5 x at least 11 days to the deadline, at most 30
    EXPECT_LE(talent, 30);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(thinking(), talent);
    t.players[t.staff[p].player].potential_ability = 120;
    for (int i = 0; i < 20; ++i) EXPECT_LE(thinking(), 16);  // a random thought of at most 50 / 10 + 12 - 1 parts
}

// Every player rated 30,000 at every place and judged well above the price cut.
struct RATED_WELL : MATCH_SERVICES {
    int get_player_position_rating(const STAFF&, std::uint16_t, int, int, int, int) const override { return 30000; }
    std::int16_t get_judged_ability(const STAFF*, const STAFF&, const CLUB*, int, std::int16_t) const override { return 200; }
};

// A club asked to take a player in part exchange: club 5's live plan with one open place for a centre forward.
TEST_F(RATING_TEST, a_part_exchange_player_is_taken_where_he_fits_and_is_worth_the_price)
{
    RATED_WELL rated;
    SCOPED_SERVICE<MATCH_SERVICES> engine{&rated};
    DATABASE_TABLES& t = database_tables();
    SHORTLIST_MANAGER& shortlists = *manager->shortlist_manager();
    budgets.budget = 100000000;  // his wages are within the club's means
    const auto place = [&](std::int32_t club, int i) -> SHORTLIST_ENTRY& { return shortlists.edit_places(club)[static_cast<std::size_t>(i)]; };
    const std::int32_t p = player(7);
    PLAYER& data = t.players[7];
    data.striker_rating = 20;
    data.centre_rating = 20;
    CLUB_PLAN& live = shortlists.plans()[5];
    live.state = 1;
    shortlists.set_plan_template(live);
    for (SHORTLIST_ENTRY& e : SHORTLIST_MANAGER::edit_places(live)) e.position = 0x0001;  // goalkeepers: no place for him
    SHORTLIST_ENTRY& open = place(5, 3);
    open.position = 0x0240;
    open.flags = static_cast<std::uint8_t>(2 << 1);  // squad status 2
    open.standard = 10000;
    struct CASE {
        const char* what;
        std::int16_t reputation;
        std::int32_t price;
        std::uint8_t state;
        std::int16_t position;
        int taken;
    };
    const CASE cases[] = {
        {"for nothing", 5000, 0, 1, 0x0240, 1},
        {"a plan waiting for its reassessment", 5000, 0, 2, 0x0240, 0},
        {"a place he does not play", 5000, 0, 1, 0x0220, 0},
        {"far above his worth", 5000, 2000000000, 1, 0x0240, 0},
        // A club of reputation 2: its scale is held at 1, the price still weighs.
        {"a tiny club, for nothing", 2, 0, 1, 0x0240, 1},
        {"a tiny club, above his worth", 2, 2000000000, 1, 0x0240, 0},
    };
    for (const CASE& c : cases) {
        t.clubs[5].reputation = c.reputation;
        live.state = c.state;
        open.position = c.position;
        EXPECT_EQ(shortlists.would_take_player(p, 5, c.price, 0), c.taken) << c.what;
        EXPECT_EQ(+open.target, -1) << c.what;
        EXPECT_FALSE(shortlists.is_shortlisted(p, 5)) << c.what;
    }
    // Committed, he becomes the place's target and the club's shortlisted player; asked again, already wanted.
    t.clubs[5].reputation = 5000;
    live.state = 1;
    open.position = 0x0240;
    EXPECT_EQ(shortlists.would_take_player(p, 5, 0, 1), 1);
    EXPECT_EQ(+open.target, p);
    EXPECT_TRUE(shortlists.is_shortlisted(p, 5));
    EXPECT_EQ(shortlists.would_take_player(p, 5, 2000000000, 0), 1);
}


// A player offered around: eight clubs (15 down to 8 in the club list) each with a live plan and one open place
// for a centre forward; the first five in the list's order shortlist him and the rest are not asked.
TEST_F(RATING_TEST, clubs_look_at_a_player_offered_around_until_five_shortlist_him)
{
    RATED_WELL rated;
    SCOPED_SERVICE<MATCH_SERVICES> engine{&rated};
    DATABASE_TABLES& t = database_tables();
    SHORTLIST_MANAGER& shortlists = *manager->shortlist_manager();
    const std::int32_t p = club_seven_forward_at_any_price();
    const std::vector<std::int32_t> asked = {15, 14, 13, 12, 11, 10, 9, 8};
    game_state().clubs_by_reputation = asked;
    for (const std::int32_t c : asked) {
        CLUB_PLAN& plan = shortlists.plans()[static_cast<std::size_t>(c)];
        open_forward_place(plan, 10000000);
    }
    std::uint8_t& counter = game_state().staff_runtime[static_cast<std::size_t>(p)].flags;
    const auto shortlisting = [&] {
        std::vector<std::int32_t> clubs;
        for (const std::int32_t c : asked)
            if (shortlists.is_shortlisted(p, c)) clubs.push_back(c);
        return clubs;
    };
    const std::vector<std::int32_t> first_five = {15, 14, 13, 12, 11};
    struct CASE {
        const char* what;
        std::function<void()> set_up;
        int any_player;
        std::vector<std::int32_t> shortlisting;
        int counter;
    };
    const std::vector<CASE> cases = {
        {"offered around", [] {}, 1, first_five, 5},
        {"wanted by five already", [&] { counter = 5; }, 1, {}, 5},
        {"wanted by three: two more", [&] { counter = 3; }, 1, {15, 14}, 5},
        {"a modest reputation when only the famous go", [] {}, 0, {}, 0},
        {"famous enough", [&] { t.players[7].current_reputation = 5500; }, 0, first_five, 5},
        {"a contented newcomer of 150 days", [&] { t.staff[p].club_joined = game_state().today.subtract_days(150); }, 1, {}, 0},
        {"a newcomer of 150 days his club does not need and lists",
         [&] {
             t.staff[p].club_joined = game_state().today.subtract_days(150);
             contract_of(p).set_squad_status(7);
             contract_of(p).listing_flags = contract_listed;
         },
         1, first_five, 5},
        {"a plan that waits for its reassessment", [&] { shortlists.plans()[15].state = 2; }, 1, {14, 13, 12, 11, 10}, 5},
        {"his wages beyond every club's budget", [&] { budgets.budget = 0; }, 1, {}, 0},
    };
    for (const CASE& c : cases) {
        for (const std::int32_t club : asked) {
            shortlists.remove_from_index(p, club);
            shortlists.edit_places(club)[3].target = -1;
            shortlists.plans()[static_cast<std::size_t>(club)].state = 1;
        }
        counter = 0;
        budgets.budget = 100000000;
        t.players[7].current_reputation = 3000;
        t.staff[p].club_joined = DATE::DATE_from_dmy(1, 0, 1995);
        contract_of(p).set_squad_status(2);
        contract_of(p).listing_flags = 0;
        c.set_up();
        shortlists.count_interested_clubs(p, c.any_player);
        EXPECT_EQ(shortlisting(), c.shortlisting) << c.what;
        EXPECT_EQ(counter & 0x0F, c.counter) << c.what;
        for (const std::int32_t club : c.shortlisting)
            EXPECT_EQ(std::int32_t{shortlists.plans()[static_cast<std::size_t>(club)].places[3].target}, p) << c.what;
    }
}

// The count passes over the clubs that would say no to him without asking anything more of the market: it must
// answer as a look at every club of the list in its order would, with the same pairs, targets and draws. The
// clubs' shapes, in list order: N no place open to him, O an open place, P an open place for a prospect (a
// foreign club: a draw), S no place open to him but already shortlisting him, H a human manager's club with an
// open place, W a plan waiting for its reassessment with an open place; and open places that turn him away
// before anything is drawn or weighed: D one whose budget he is too dear for, Y one not yet due, K one whose
// target holds it; R the dear place at a club of 7,000 or more, which weighs him whatever the budget.
TEST_F(RATING_TEST, the_count_answers_as_a_look_at_every_club_of_the_list)
{
    RATED_WELL rated;
    SCOPED_SERVICE<MATCH_SERVICES> engine{&rated};
    DATABASE_TABLES& t = database_tables();
    SHORTLIST_MANAGER& shortlists = *manager->shortlist_manager();
    const std::int32_t p = club_seven_forward();
    t.staff[p].age = 20;
    const std::vector<std::int32_t> order = {23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8};
    game_state().clubs_by_reputation = order;
    std::uint8_t& counter = game_state().staff_runtime[static_cast<std::size_t>(p)].flags;
    t.staff[p].value = 2000000;
    const auto set_up = [&](const std::string& shapes) {
        humans.clubs.clear();
        for (std::size_t at = 0; at < order.size(); ++at) {
            const std::int32_t c = order[at];
            const char shape = at < shapes.size() ? shapes[at] : 'N';
            shortlists.remove_from_index(p, c);
            CLUB_PLAN& plan = shortlists.plans()[static_cast<std::size_t>(c)];
            plan.state = shape == 'W' ? 2 : 1;
            SHORTLIST_MANAGER::edit_places(plan).assign(plan_places, new_shortlist_entry());
            shortlists.set_plan_template(plan);
            for (SHORTLIST_ENTRY& e : SHORTLIST_MANAGER::edit_places(plan)) e.position = 0x0001;
            SHORTLIST_ENTRY& open = SHORTLIST_MANAGER::edit_places(plan)[3];
            open.flags = static_cast<std::uint8_t>((shape == 'P' ? 5 : 2) << 1);
            open.standard = 10000;
            open.budget = 10000000;
            if (shape != 'N' && shape != 'S') open.position = 0x0240;
            if (shape == 'D' || shape == 'R') open.budget = 1000000;
            if (shape == 'Y') open.date = game_state().today;
            if (shape == 'K') open.target = open.holder = player(8);
            t.clubs[c].reputation = shape == 'R' ? 7500 : 5000;
            t.clubs[c].nation = shape == 'P' ? t.clubs[7].nation + 1 : t.clubs[7].nation;
            if (shape == 'S') shortlists.add_to_index(p, c);
            if (shape == 'H') humans.clubs.insert(c);
        }
        counter = 0;
        seed_random_numbers(5);
    };
    struct OUTCOME {
        std::vector<std::int32_t> targets;  // each club's open place's target, in list order
        std::vector<std::int32_t> shortlisting;
        int counter;
        int cursor;
        std::int32_t offset;
    };
    const auto outcome = [&] {
        OUTCOME o{{}, {}, counter & 0x0F, get_random_state().cursor, get_random_state().offset};
        for (const std::int32_t c : order) {
            o.targets.push_back(+shortlists.plans()[static_cast<std::size_t>(c)].places[3].target);
            if (shortlists.is_shortlisted(p, c)) o.shortlisting.push_back(c);
        }
        return o;
    };
    // The look at every club: in list order, a live plan other than his own club's, until five want him.
    const auto look_at_every_club = [&] {
        int count = counter & 0x0F;
        for (std::size_t at = 0; at < order.size() && count <= 4; ++at) {
            const std::int32_t c = order[at];
            if (shortlists.plans()[static_cast<std::size_t>(c)].state != 1 || c == t.staff[p].club) continue;
            if (shortlists.consider_player_for_club(p, c, widened_positions(t.players[7]))) ++count;
        }
    };
    struct CASE {
        const char* what;
        std::string shapes;
        bool affordable;
    };
    const CASE cases[] = {
        {"nobody has a place", "NNNNNNNNNNNNNNNN", true},
        {"the shortlisting clubs without a place still count", "NSNNSNNSNNNNNNNN", true},
        {"open places after the passed-over clubs", "NNNONNNNONNNONNN", true},
        {"prospects draw where the look would", "NPNNPSNHNWNPOOOO", true},
        {"five reached among shortlisting clubs", "SSNSSNSOOO", true},
        {"the places are all beyond his wages", "NONPNSNONNPNNOSN", false},
        {"human clubs and waiting plans say no", "HWHWHWONS", true},
        {"too dear, not yet due or held: passed over, as the look would say no", "DYKDNYKDO", true},
        {"a club of 7,000 weighs a place of any budget", "DRDYRKDRO", true},
    };
    for (const CASE& c : cases) {
        budgets.budget = c.affordable ? 100000000 : 0;
        set_up(c.shapes);
        look_at_every_club();
        const OUTCOME every = outcome();
        set_up(c.shapes);
        shortlists.count_interested_clubs(p, 1);
        const OUTCOME counted = outcome();
        EXPECT_EQ(counted.targets, every.targets) << c.what;
        EXPECT_EQ(counted.shortlisting, every.shortlisting) << c.what;
        EXPECT_EQ(counted.counter, every.counter) << c.what;
        EXPECT_EQ(counted.cursor, every.cursor) << c.what;
        EXPECT_EQ(counted.offset, every.offset) << c.what;
    }
}


// A club whose open places all turn him away at once (held, not yet due, too dear for the budget) is passed over
// from what the count keeps of its places for the day; a place written since, a place falling due the next day and
// his own value lowered are each seen at the next count.
TEST_F(RATING_TEST, a_count_sees_the_places_as_they_stand_after_a_write_or_on_a_new_day)
{
    RATED_WELL rated;
    SCOPED_SERVICE<MATCH_SERVICES> engine{&rated};
    DATABASE_TABLES& t = database_tables();
    SHORTLIST_MANAGER& shortlists = *manager->shortlist_manager();
    const std::int32_t p = club_seven_forward_at_any_price();
    // Club 16 has no place for him and only asks whether he may be approached; club 15 has the place.
    game_state().clubs_by_reputation = {16, 15};
    const DATE today = game_state().today;
    struct CASE {
        const char* what;
        std::function<void(SHORTLIST_ENTRY&)> first;  // the place as the first count finds it
        std::function<void()> then;                    // what changes before the second count
    };
    const std::vector<CASE> cases = {
        {"its budget raised", [](SHORTLIST_ENTRY& e) { e.budget = 1000000; },
         [&] { shortlists.edit_places(15)[3].budget = 10000000; }},
        {"its target who held it dropped", [&](SHORTLIST_ENTRY& e) { e.target = e.holder = player(8); },
         [&] { shortlists.edit_places(15)[3].target = -1; }},
        {"falling due the next day", [&](SHORTLIST_ENTRY& e) { e.date = today; },
         [&] { game_state().today = today.add_days(1); }},
        {"his value lowered within the budget", [](SHORTLIST_ENTRY& e) { e.budget = 1000000; },
         [&] { t.staff[p].value = 1000000; }},
    };
    for (const CASE& c : cases) {
        game_state().today = today;
        t.staff[p].value = 2000000;
        for (const std::int32_t club : {16, 15}) {
            shortlists.remove_from_index(p, club);
            open_forward_place(shortlists.plans()[static_cast<std::size_t>(club)], 10000000);
            t.clubs[club].reputation = 5000;
        }
        for (SHORTLIST_ENTRY& e : shortlists.edit_places(16)) e.position = 0x0001;
        c.first(shortlists.edit_places(15)[3]);
        game_state().staff_runtime[static_cast<std::size_t>(p)].flags = 0;
        shortlists.count_interested_clubs(p, 1);
        EXPECT_FALSE(shortlists.is_shortlisted(p, 15)) << c.what;
        c.then();
        shortlists.count_interested_clubs(p, 1);
        EXPECT_TRUE(shortlists.is_shortlisted(p, 15)) << c.what;
    }
    game_state().today = today;
}


// A computer club's price for its player: his asking figure.
struct ASKING_FIGURE : CONTRACT_PRICE_CALLS {
    std::int32_t figure = 0;
    std::int32_t get_club_valuation(const CLUB*, const CLUB*, const STAFF&, std::uint16_t* reason, int, int) const override
    {
        if (reason) *reason = 0;
        return figure;
    }
};

// His club (a computer club holding his contract) refuses any price below his asking figure / 1.4, and a place
// pays at most its budget: a place whose budget lies below that ends at the refusal. What the ratings of the
// target and of him would have left behind is still there: the buying club's manager, who has no non-player
// record, gets one drawn, so the random numbers go on as they would where the ratings are made.
TEST_F(RATING_TEST, a_place_paying_below_what_his_club_would_take_ends_at_the_refusal_with_the_ratings_draw_made)
{
    RATED_WELL rated;
    SCOPED_SERVICE<MATCH_SERVICES> engine{&rated};
    ASKING_FIGURE asking;
    SCOPED_SERVICE<CONTRACT_PRICE_CALLS> prices{&asking};
    DATABASE_TABLES& t = database_tables();
    SHORTLIST_MANAGER& shortlists = *manager->shortlist_manager();
    const std::int32_t p = club_seven_forward_at_any_price();
    t.staff[p].value = 1000000;
    game_state().clubs_by_reputation = {15};
    CLUB_PLAN& plan = shortlists.plans()[15];
    STAFF& boss = t.staff[t.clubs[15].manager];
    struct CASE {
        const char* what;
        std::int32_t figure;
        std::int32_t budget;
        bool shortlisted;
    };
    const CASE cases[] = {
        {"no asking figure: he is weighed and taken", 0, 10000000, true},
        {"a budget below his figure / 1.4", 14000000, 9000000, false},
        {"a budget above his figure / 1.4, and a price under it", 139000000, 100000000, false},
    };
    std::vector<int> cursors;
    for (const CASE& c : cases) {
        shortlists.remove_from_index(p, 15);
        open_forward_place(plan, c.budget);
        asking.figure = c.figure;
        game_state().staff_runtime[static_cast<std::size_t>(p)].flags = 0;
        boss.non_player = -1;
        seed_random_numbers(5);
        shortlists.count_interested_clubs(p, 1);
        EXPECT_EQ(shortlists.is_shortlisted(p, 15), c.shortlisted) << c.what;
        EXPECT_NE(t.non_players.get(boss.non_player), nullptr) << c.what;
        cursors.push_back(get_random_state().cursor);
    }
    // Refused before the ratings or at the price after them: the same draws.
    EXPECT_EQ(cursors[1], cursors[2]);
}

}  // namespace
