#include <gtest/gtest.h>

#include "code/database/admired_figures.h"
#include "code/database/records/database_tables.h"
#include "code/database/squad_checks.h"
#include "tests/database/new_game_world.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

namespace database_test {
namespace {

class INJURED : public INJURY_SERVICES {
public:
    int get_jadedness(const STAFF&) const override { return 0; }
    int get_injury_status(const STAFF& person) const override { return person.id == injured ? 2 : 0; }
    std::int32_t injured = -1;
};

class SQUAD_TEST : public NEW_GAME_TEST {
protected:
    // Club 0's squad emptied, then filled with the given people (players 0 to 35).
    CLUB& squad(std::initializer_list<std::int32_t> people, std::int16_t reputation)
    {
        CLUB& c = club(0);
        FILL(c.squad, no_link);
        int i = 0;
        for (std::int32_t id : people) c.squad[i++] = id;
        c.reputation = reputation;
        return c;
    }
    PLAYER& natural(std::int32_t id, std::size_t offset, int ability)
    {
        PLAYER& p = player_of(person(id));
        auto* bytes = reinterpret_cast<std::uint8_t*>(&p);
        for (std::size_t o = 15; o <= 26; ++o) bytes[o] = 1;
        bytes[offset] = 20;
        p.current_ability = static_cast<std::int16_t>(ability);
        return p;
    }
};

TEST_F(SQUAD_TEST, thresholds_follow_the_club_reputation)
{
    for (std::int32_t id : {1, 2, 3}) natural(id, 17, 146);
    const CLUB& top = squad({1, 2, 3}, 10000);
    EXPECT_TRUE(club_has_strong_defenders(&top));
    natural(3, 17, 145);
    EXPECT_FALSE(club_has_strong_defenders(&top));
    // At reputation 0 every threshold is at its floor: 40 for abilities, 5 for attributes.
    const CLUB& small = squad({1, 2, 3}, 0);
    EXPECT_TRUE(club_has_strong_defenders(&small));
    for (std::int32_t id : {1, 2}) player_of(person(id)).pace = 6;
    EXPECT_FALSE(club_lacks_fast_defenders(&small));
    player_of(person(2)).pace = 5;
    EXPECT_TRUE(club_lacks_fast_defenders(&small));
    EXPECT_FALSE(club_has_fit_goalkeeper(&small));
    EXPECT_FALSE(club_has_strong_defenders(nullptr));
}

TEST_F(SQUAD_TEST, an_injured_only_goalkeeper_is_not_fit)
{
    natural(4, 15, 100);
    const CLUB& c = squad({4}, 5000);
    EXPECT_TRUE(club_has_fit_goalkeeper(&c));
    INJURED injuries;
    injuries.injured = 4;
    install_service<INJURY_SERVICES>(&injuries);
    EXPECT_FALSE(club_has_fit_goalkeeper(&c));
}

TEST_F(SQUAD_TEST, league_goals_overrule_the_squad)
{
    class TABLE : public COMPETITION_SERVICES {
    public:
        bool comp_exists(std::int32_t) const override { return true; }
        std::int16_t team_count(std::int32_t) const override { return 20; }
        const COMP_TEAM_STATS* find_team_stats(std::int32_t, std::int32_t) const override { return &line; }
        COMP_TEAM_STATS line{};
    } table;
    for (std::int32_t id : {1, 2, 3}) natural(id, 17, 180);
    const CLUB& c = squad({1, 2, 3}, 5000);
    install_service<COMPETITION_SERVICES>(&table);
    table.line.games = 10;
    table.line.conceded = 19;  // 1 a game in whole numbers
    EXPECT_TRUE(club_has_strong_defenders(&c));
    table.line.conceded = 20;
    EXPECT_FALSE(club_has_strong_defenders(&c));
}

TEST_F(SQUAD_TEST, squad_rating_bands)
{
    natural(1, 17, 170);
    natural(2, 17, 30);
    const CLUB& one = squad({1}, 6000);
    EXPECT_EQ(rate_club_squad(&one, nullptr), 5);  // by reputation
    const CLUB& two = squad({1, 2}, 6000);
    EXPECT_EQ(rate_club_squad(&two, nullptr), 6);  // by the better player alone
    CLUB& opponent = club(1);
    opponent.reputation = 8000;
    opponent.division = 5;
    EXPECT_EQ(rate_club_squad(&two, &opponent), 5);
    EXPECT_EQ(rate_club_squad(nullptr, nullptr), 3);
}

TEST_F(SQUAD_TEST, linked_person_slots)
{
    game_state().staff_runtime.assign(std::size_t(tables().staff.count), STAFF_RUNTIME_INFO{});
    const STAFF* a = &person(1);
    set_staff_linked_person(a, &person(2), 0x10000);
    set_staff_linked_person(a, &person(3), 0x20000000);
    set_staff_linked_person(a, &person(4), 0x40000000);  // replaces slot B
    EXPECT_EQ(get_staff_linked_person(a, 0x10000), &person(2));
    EXPECT_EQ(get_staff_linked_person(a, 0x20000000), nullptr);
    EXPECT_EQ(get_staff_linked_person(a, 0x40000000), &person(4));
    clear_staff_linked_person_slot(a, 0x10000);
    EXPECT_EQ(get_staff_linked_person(a, 0x40000000), &person(4));
    clear_staff_linked_person_slots(a);
    EXPECT_EQ(get_staff_linked_person(a, 0x40000000), nullptr);
    // A virtual person is never touched.
    STAFF& virtual_person = tables().staff[tables().staff.count];
    set_staff_linked_person(a, &virtual_person, 5);
    EXPECT_EQ(get_staff_linked_person(a, 5), nullptr);
}

TEST_F(SQUAD_TEST, club_and_nation_tests)
{
    ARGENTINA = 1;
    FRANCE = 2;
    EXPECT_EQ(club_is_not_argentine(&club(0)), 1);
    EXPECT_EQ(club_is_not_argentine(&club(6)), 0);
    EXPECT_EQ(club_is_not_argentine(&club(11)), 0);  // no nation
    EXPECT_EQ(club_is_not_argentine_french_or_croatian(&club(9)), 0);
    EXPECT_EQ(is_major_league_club(&club(0)), 1);  // ENGLAND
    EXPECT_EQ(is_major_league_club(&club(11)), 0);
    EXPECT_EQ(is_major_league_nation(&tables().nations.records[2]), 1);
    EXPECT_EQ(check_club_season_dates(&club(0)), 1);
    EXPECT_EQ(check_club_season_dates(nullptr), 0);
}

class STATS_OF_ALL : public PLAYER_STATS_SERVICES {
public:
    double get_stat(const PLAYER&, int, int, double) const override { return 0.0; }
};

class CONTRACTS : public CONTRACT_MANAGER_SERVICES {
public:
    const STAFF_CONTRACT* get_contract(const STAFF&) const override { return &contract; }
    const STAFF_CONTRACT* get_contract_with_club(const STAFF&, const CLUB&) const override { return &contract; }
    bool has_loan_contract(const STAFF&) const override { return false; }
    STAFF_CONTRACT contract;
};

TEST_F(SQUAD_TEST, admired_team_mates)
{
    STATS_OF_ALL stats;
    CONTRACTS contracts;
    install_service<PLAYER_STATS_SERVICES>(&stats);
    install_service<CONTRACT_MANAGER_SERVICES>(&contracts);
    STAFF& s = person(12);  // id 12: k6 = 0
    s.personal_89[0] = 6;
    s.personal_87 = 15;
    s.club_joined = game_state().today.subtract_days(26);  // 12 mod 28 + 14 days
    for (std::int32_t id : {13, 14, 16}) {
        PLAYER& p = natural(id, 19, 150);
        p.current_reputation = 6000;
        person(id).personal_89[1] = 15;
    }
    player_of(person(14)).current_reputation = 9000;
    player_of(person(16)).current_reputation = 4250;  // never admired
    const CLUB& c = squad({12, 13, 14, 15, 16}, 5000);
    EXPECT_EQ(choose_admired_team_mate(&s, &c), &person(14));
    EXPECT_EQ(is_admired_team_mate(&s, &c, &person(14)), 1);
    EXPECT_EQ(is_admired_team_mate(&s, &c, &person(13)), 0);
    EXPECT_EQ(is_admired_team_mate(&s, &c, &person(15)), 0);  // 12 + 15 is a multiple of 3
    EXPECT_EQ(is_admired_team_mate(&s, &c, &person(16)), 0);
    s.club_joined = game_state().today.subtract_days(25);
    EXPECT_EQ(choose_admired_team_mate(&s, &c), nullptr);
    s.club_joined = game_state().today.subtract_days(26);
    s.personal_89[0] = 5;
    EXPECT_EQ(choose_admired_team_mate(&s, &c), nullptr);
    s.personal_89[0] = 6;
    install_service<PLAYER_STATS_SERVICES>(nullptr);
    EXPECT_EQ(choose_admired_team_mate(&s, &c), nullptr);
}

// The places a pass keeps give the plain search's answer for every team-mate who asks, at the club's
// reputation edge too; a team-mate whose figures rise is seen once the rise is told, and a squad or club
// reputation change is seen at once.
TEST_F(SQUAD_TEST, admired_team_mates_with_kept_figures)
{
    STATS_OF_ALL stats;
    CONTRACTS contracts;
    install_service<PLAYER_STATS_SERVICES>(&stats);
    install_service<CONTRACT_MANAGER_SERVICES>(&contracts);
    const std::int32_t askers[] = {12, 13};  // 12 + 15 and 13 + 14 are multiples of 3
    for (std::int32_t id : askers) {
        STAFF& s = person(id);
        s.personal_89[0] = 6 + id % 6;
        s.personal_87 = static_cast<std::int8_t>(15 - id % 6);
        s.club_joined = game_state().today.subtract_days(60);
    }
    for (std::int32_t id : {14, 15, 16, 17}) {
        natural(id, 19, 150);
        person(id).personal_89[1] = 15;
    }
    player_of(person(14)).current_reputation = 6000;
    player_of(person(15)).current_reputation = 7000;
    player_of(person(16)).current_reputation = 5750;  // at the edge: passes only above 5750 = 6500 - 750
    player_of(person(17)).current_reputation = 9000;
    player_of(person(17)).current_ability = 100;  // never admired
    CLUB& c = squad({12, 13, 14, 15, 16, 17}, 6500);
    for (const std::int16_t reputation : {6500, 6499, 5000}) {
        c.reputation = reputation;
        ADMIRED_FIGURES known;
        for (std::int32_t id : askers)
            EXPECT_EQ(choose_admired_team_mate(&person(id), &c, known), choose_admired_team_mate(&person(id), &c))
                << "asker " << id << ", club reputation " << reputation;
    }
    c.reputation = 6500;
    // A rise told alone, and one among more rises of others than the kept places look up one by one.
    for (const int others : {0, 40}) {
        player_of(person(16)).current_reputation = 5750;
        ADMIRED_FIGURES known;
        EXPECT_EQ(choose_admired_team_mate(&person(12), &c, known), &person(14));
        player_of(person(16)).current_reputation = 9500;
        EXPECT_EQ(choose_admired_team_mate(&person(12), &c, known), &person(14));  // 16 still kept too low
        for (int other = 0; other < others; ++other) known.figures_rose(100 + other);
        known.figures_rose(16);
        EXPECT_EQ(choose_admired_team_mate(&person(12), &c, known), &person(16)) << others << " other rises";
    }
    EXPECT_EQ(choose_admired_team_mate(&person(12), &c), &person(16));
    ADMIRED_FIGURES known;
    c.reputation = 10300;  // 9500 is now too low for the club
    EXPECT_EQ(choose_admired_team_mate(&person(12), &c, known), nullptr);
    c.reputation = 6500;
    c.squad[2] = no_link;  // 14 and 16 leave, then 14 comes back in another place
    c.squad[4] = no_link;
    EXPECT_EQ(choose_admired_team_mate(&person(12), &c, known), nullptr);
    c.squad[10] = 14;
    EXPECT_EQ(choose_admired_team_mate(&person(12), &c, known), &person(14));
}

// The places kept from one pass to the next: at a club's first ask of a pass its places are tested again
// where the person's player record was marked since, where the person moved to another record (the old one
// marked), and where the club's reputation has changed; a rise left unmarked stays unseen; a mark is seen
// however many passes go by without an ask.
TEST_F(SQUAD_TEST, admired_places_kept_from_one_pass_to_the_next)
{
    STATS_OF_ALL stats;
    CONTRACTS contracts;
    install_service<PLAYER_STATS_SERVICES>(&stats);
    install_service<CONTRACT_MANAGER_SERVICES>(&contracts);
    STAFF& s = person(12);
    s.personal_89[0] = 6;
    s.personal_87 = 15;
    s.club_joined = game_state().today.subtract_days(60);
    for (std::int32_t id : {14, 16, 17}) {
        natural(id, 19, 150);
        person(id).personal_89[1] = 15;
    }
    player_of(person(14)).current_reputation = 6000;
    player_of(person(16)).current_reputation = 5000;
    player_of(person(17)).current_reputation = 4000;
    CLUB& c = squad({12, 14, 16, 17}, 6500);
    DATABASE_TABLES& db = database_tables();
    ADMIRED_FIGURES known;
    const auto next_pass = [&] {
        known.begin_pass();
        return choose_admired_team_mate(&s, &c, known);
    };
    EXPECT_EQ(next_pass(), &person(14));
    player_of(person(16)).current_reputation = 9000;
    EXPECT_EQ(next_pass(), &person(14)) << "an unmarked rise";
    db.note_player_figures(&player_of(person(16)));
    EXPECT_EQ(choose_admired_team_mate(&s, &c, known), &person(14)) << "a mark within the pass waits for the next";
    EXPECT_EQ(next_pass(), &person(16));
    EXPECT_EQ(next_pass(), &person(16));
    // 17 takes 16's strong record over and 16 falls back to 17's: the records of the moved links are marked.
    const std::int32_t strong = person(16).player, weak = person(17).player;
    db.note_player_figures(db.players.get(strong));
    db.note_player_figures(db.players.get(weak));
    person(16).player = weak;
    person(17).player = strong;
    EXPECT_EQ(next_pass(), &person(17));
    // A club reputation that changes has the places worked out afresh, without any mark.
    c.reputation = 9500;
    EXPECT_EQ(next_pass(), &person(17));
    player_of(person(14)).current_reputation = 8500;  // still too low for 9500
    player_of(person(17)).current_reputation = 8400;  // a fall needs no mark: the candidate test reads it
    EXPECT_EQ(next_pass(), nullptr);
    c.reputation = 9000;
    EXPECT_EQ(next_pass(), &person(14));
    EXPECT_EQ(choose_admired_team_mate(&s, &c), &person(14));
    // A rise marked after the club's ask is seen at its next ask, with no pass between them or with one or two
    // in which the club is not asked.
    for (const int quiet : {0, 1, 2}) {
        player_of(person(16)).current_reputation = 5000;
        db.note_player_figures(&player_of(person(16)));
        EXPECT_EQ(next_pass(), &person(14));
        player_of(person(16)).current_reputation = 9900;
        db.note_player_figures(&player_of(person(16)));
        for (int pass = 0; pass < quiet; ++pass) known.begin_pass();
        EXPECT_EQ(next_pass(), &person(16)) << quiet << " passes without an ask";
    }
}

}  // namespace
}  // namespace database_test
