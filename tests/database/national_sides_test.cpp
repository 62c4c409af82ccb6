// National sides, B clubs, names, kits and colour families.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "base/display_services.h"
#include "code/database/admired_figures.h"
#include "code/database/names/index_globals.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "tests/database/world_fixture.h"

namespace {

std::map<NAMED_RECORD, std::int32_t> named;
std::vector<AFFILIATED_PAIR> pairs;

class NATIONAL_SIDES_TEST : public database_test::WORLD_TEST {
protected:
    NATIONAL_SIDES_TEST()
    {
        named.clear();
        pairs.clear();
        named[NAMED_RECORD::spain] = 0;
        names_seam().named_record = [](NAMED_RECORD record) {
            auto found = named.find(record);
            return found == named.end() ? std::int32_t{-1} : found->second;
        };
        names_seam().affiliated_pairs = [] { return std::span<const AFFILIATED_PAIR>(pairs); };
    }
};

// Every club index global gets a number of its own, from 5,000 up; the first number no global has comes back.
std::int32_t number_club_index_globals()
{
    std::int32_t value = 5000;
    for (const INDEX_ENTRY& entry : index_entries(INDEX_FAMILY::club)) {
        if (entry.global) *entry.global = value++;
        if (entry.second_global) *entry.second_global = value++;
    }
    return value;
}

TEST(AFFILIATED_PAIRS, every_pair_finds_the_index_globals_of_both_clubs)
{
    reset_names_seam();
    number_club_index_globals();
    const std::span<const AFFILIATED_PAIR> found = seam_affiliated_pairs();
    EXPECT_EQ(found.size(), 82u);
    for (const AFFILIATED_PAIR& pair : found) {
        EXPECT_GE(pair.parent, 5000);
        EXPECT_GE(pair.b_club, 5000);
        EXPECT_NE(pair.parent, pair.b_club);
    }
    reset_index_globals();
}

// Either club of a pair finds the pair through the index globals; a club of no pair, and any club while the pairs'
// globals are unset (-1), finds none.
TEST(AFFILIATED_PAIRS, either_club_of_a_pair_finds_it_and_an_unset_global_matches_no_club)
{
    reset_names_seam();
    const std::int32_t value = number_club_index_globals();
    const std::vector<AFFILIATED_PAIR> pairs(seam_affiliated_pairs().begin(), seam_affiliated_pairs().end());
    ASSERT_FALSE(pairs.empty());
    for (const AFFILIATED_PAIR& pair : pairs)
        for (const std::int32_t club : {std::int32_t{pair.parent}, std::int32_t{pair.b_club}}) {
            SCOPED_TRACE(club);
            // The first pair that holds the club, on either side.
            const auto first = std::find_if(pairs.begin(), pairs.end(), [&](const AFFILIATED_PAIR& p) { return p.parent == club || p.b_club == club; });
            AFFILIATED_PAIR found{-7, -7};
            ASSERT_TRUE(seam_affiliated_pair_of(club, found));
            EXPECT_EQ(found.parent, first->parent);
            EXPECT_EQ(found.b_club, first->b_club);
        }
    AFFILIATED_PAIR none{-7, -7};
    EXPECT_FALSE(seam_affiliated_pair_of(4999, none));
    EXPECT_FALSE(seam_affiliated_pair_of(value, none));
    reset_index_globals();
    for (const std::int32_t club : {-1, 0, 1, 5000}) EXPECT_FALSE(seam_affiliated_pair_of(club, none)) << club;
    EXPECT_EQ(none.parent, -7);
}

TEST_F(NATIONAL_SIDES_TEST, national_sides_follow_the_clubs_in_nation_order)
{
    t.clubs.allocate(100, 100);
    for (std::int32_t i = 0; i < 100; ++i) t.clubs[i].id = i;
    t.nations.allocate(10, 10);
    for (std::int32_t i = 0; i < 10; ++i) t.nations[i].id = i;
    EXPECT_EQ(+get_national_under_21_team(&t.nations.records[3])->id, 93);
    EXPECT_EQ(+get_national_team(&t.nations.records[3])->id, 83);
    EXPECT_EQ(is_national_youth_team(&club(90)), 1);
    EXPECT_EQ(is_national_youth_team(&club(89)), 0);
    EXPECT_EQ(is_national_team(&club(80)), 1);
    EXPECT_EQ(is_national_team(&club(79)), 0);
    EXPECT_EQ(get_national_team(nullptr), nullptr);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(NATIONAL_SIDES_TEST, b_clubs_find_their_parents_and_lose_a_missing_one)
{
    pairs = {{0, 3}};  // club 0 and its B club 3, both of nation 0 (Spain)
    int is_parent = 9;
    EXPECT_EQ(get_affiliated_club(&club(3), &is_parent, 0), &club(0));
    EXPECT_EQ(is_parent, 0);
    EXPECT_EQ(get_affiliated_club(&club(0), &is_parent, 0), &club(3));
    EXPECT_EQ(is_parent, 1);
    EXPECT_EQ(get_affiliated_club(&club(0), &is_parent, 1), nullptr);  // not yet marked present
    EXPECT_EQ(get_affiliated_club(&club(1), nullptr, 0), nullptr);     // another nation

    pairs = {{-1, 3}};  // the parent is not in the database
    club(3).has_affiliated_club = 1;
    EXPECT_EQ(get_affiliated_club(&club(3), nullptr, 1), nullptr);
    EXPECT_EQ(+club(3).has_affiliated_club, 0);
    EXPECT_EQ(club_has_reserve_team(&club(3)), 0);  // a Spanish club
    EXPECT_EQ(club_has_reserve_team(&club(1)), 1);
    EXPECT_EQ(club_has_reserve_team(&club(7)), 0);  // a second national side
}

TEST_F(NATIONAL_SIDES_TEST, the_admired_search_keeps_a_settled_affiliation_for_its_pass_alone)
{
    ADMIRED_FIGURES known;
    pairs = {{0, 3}};  // both clubs in the database: settled
    club(0).has_affiliated_club = club(3).has_affiliated_club = 1;
    known.begin_pass();
    EXPECT_TRUE(known.affiliation_settled(club(3)));
    pairs = {{0, -1}, {-1, 3}};  // (no pass relinks clubs; here it shows what is read again)
    EXPECT_TRUE(known.affiliation_settled(club(3)));   // kept for the pass
    EXPECT_FALSE(known.affiliation_settled(club(0)));  // another club's answer is its own
    known.begin_pass();
    EXPECT_FALSE(known.affiliation_settled(club(3)));  // the next pass asks again
    // An unsettled answer is asked again: the B club's lost partner forgotten within the pass settles it.
    EXPECT_EQ(get_affiliated_club(&club(3), nullptr, 1), nullptr);
    EXPECT_TRUE(known.affiliation_settled(club(3)));
    EXPECT_EQ(known.affiliation_settled(club(3)), affiliation_settled(club(3)));
}

TEST_F(NATIONAL_SIDES_TEST, a_joint_squad_above_fifty_loses_its_weakest_outfield_players)
{
    t.staff.allocate(60 + virtual_person_count, 60);
    t.players.allocate(60 + virtual_person_count, 60);
    for (std::int32_t k = 0; k < 60; ++k) {
        STAFF& p = person(k);
        p.id = k;
        p.player = k;
        p.preferences = p.non_player = p.national_side = no_link;
        p.club = k < 30 ? 0 : 3;
        p.club_job = job_player;
        PLAYER& record = player(k);
        record.id = k;
        record.current_reputation = static_cast<std::int16_t>(100 + k);
        record.goalkeeper_rating = k < 2 ? 20 : 1;  // the two weakest are goalkeepers
    }
    for (int i = 0; i < 50; ++i) club(0).squad[i] = club(3).squad[i] = no_link;
    for (int i = 0; i < 30; ++i) club(0).squad[i] = i;
    for (int i = 0; i < 22; ++i) club(3).squad[i] = 30 + i;
    pairs = {{0, 3}};
    link_affiliated_clubs();
    EXPECT_EQ(+club(0).has_affiliated_club, 1);
    EXPECT_EQ(+club(3).has_affiliated_club, 1);
    EXPECT_EQ(+person(2).club, no_link);
    EXPECT_EQ(+person(3).club, no_link);
    EXPECT_EQ(+person(0).club, 0);
    EXPECT_EQ(+person(1).club, 0);
    EXPECT_EQ(+person(4).club, 0);
    STAFF* joint[100];
    get_club_squad_list(&club(0), joint, 1);
    int members = 0;
    for (STAFF* p : joint) members += p != nullptr;
    EXPECT_EQ(members, 50);
    EXPECT_EQ(count_club_squad_players(&club(3), 1, 0), 22);  // a B club's first team is its own squad
    EXPECT_EQ(count_club_squad_players(&club(0), 0, 0), 50);
}

TEST_F(NATIONAL_SIDES_TEST, b_club_staff_moves_to_the_parent_while_it_has_room)
{
    t.staff.allocate(20 + virtual_person_count, 20);
    t.non_players.allocate(20, 20);
    for (std::int32_t k = 0; k < 20; ++k) {
        STAFF& p = person(k);
        p = STAFF{};
        p.id = k;
        p.player = p.preferences = p.national_side = no_link;
        p.non_player = k;
        p.club = k < 10 ? 0 : 3;
        p.club_job = job_coach;
        t.non_players[k].id = k;
    }
    for (CLUB* side : {&club(0), &club(3)}) {
        for (int i = 0; i < 5; ++i) side->coaches[i] = no_link;
        for (int i = 0; i < 50; ++i) side->squad[i] = no_link;
        side->assistant_manager = no_link;
    }
    for (int i = 0; i < 4; ++i) club(0).coaches[i] = i;       // the parent has room for one coach
    for (int i = 0; i < 3; ++i) club(3).coaches[i] = 10 + i;  // the B club has three
    club(0).manager = 4;
    person(4).club_job = job_manager;
    club(3).manager = 14;
    person(14).club_job = job_manager;
    club(0).has_affiliated_club = club(3).has_affiliated_club = 1;
    pairs = {{0, 3}};
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001, -1);
    merge_affiliated_club_staff();
    EXPECT_EQ(+club(0).coaches[4], 10);
    EXPECT_EQ(+person(10).club, 0);
    EXPECT_TRUE(DATE(person(10).club_joined) == game_state().today);
    EXPECT_EQ(+person(11).club, no_link);
    EXPECT_EQ(+club(3).coaches[1], no_link);
    EXPECT_EQ(+club(3).manager, no_link);  // both had a manager: the B club's leaves
    EXPECT_EQ(+club(0).manager, 4);
}

TEST_F(NATIONAL_SIDES_TEST, names_kits_and_colour_clashes)
{
    CLUB& second = club(7);  // nation 0's second side
    std::strcpy(second.short_name, "Spain");
    std::strcpy(second.name, "Kingdom of Spain");
    national_teams.under_23_nation = 0;
    char name[80];
    ASSERT_EQ(get_club_name(&second, 0, name, sizeof name, 1, 0), 1);
    EXPECT_STREQ(name, "Spain U23");
    national_teams.under_23_nation = -1;
    get_club_name(&second, 0, name, sizeof name, 3, 0);
    EXPECT_STREQ(name, "Kingdom of Spain Under 21's");
    std::strcpy(club(1).short_name, "Rovers");
    get_club_name(&club(1), 1, name, sizeof name, 1, 0);
    EXPECT_STREQ(name, "Rovers Reserves");
    EXPECT_EQ(get_club_name(&club(1), 0, name, 70, 1, 0), 0);

    for (std::int32_t i = 0; i < 4; ++i) {
        COLOUR& colour = t.colours[i];
        colour.red = static_cast<std::uint8_t>(40 * i);
        colour.green = 8;
        colour.blue = 200;
    }
    std::uint16_t first = 0;
    std::uint16_t second_colour = 0;
    // Club 0: home 2 and 3, no away kit: the away kit is the home kit swapped.
    ASSERT_EQ(get_club_kit_colours(&club(0), 2, &first, &second_colour), 1);
    EXPECT_EQ(first, standard_rgb_to_pixel(120, 8, 200));
    EXPECT_EQ(second_colour, standard_rgb_to_pixel(80, 8, 200));
    get_club_kit_colours(&club(0), 7, &first, &second_colour);
    EXPECT_EQ(first, standard_rgb_to_pixel(0, 0, 255));

    named[NAMED_RECORD::colour_blue_2] = 0;
    named[NAMED_RECORD::colour_purple_3] = 1;
    named[NAMED_RECORD::colour_purple_1] = 2;
    named[NAMED_RECORD::colour_black] = 3;
    named[NAMED_RECORD::colour_blue_5] = 2;  // stands in for a fifth colour below
    const COLOUR& blue_2 = t.colours.records[0];
    const COLOUR& purple_3 = t.colours.records[1];
    const COLOUR& black = t.colours.records[3];
    EXPECT_EQ(colours_clash(&blue_2, &purple_3), 0);
    named[NAMED_RECORD::colour_blue_5] = -1;
    const COLOUR& purple_1 = t.colours.records[2];
    EXPECT_EQ(colours_clash(&blue_2, &purple_1), 1);
    named[NAMED_RECORD::colour_purple_1] = -1;
    named[NAMED_RECORD::colour_blue_5] = 2;
    EXPECT_EQ(colours_clash(&purple_1, &black), 1);  // blue 5 is of the black family
    EXPECT_EQ(get_colour_family(&purple_3), 7);
}

TEST_F(NATIONAL_SIDES_TEST, the_club_list_by_reputation)
{
    for (std::int32_t i = 0; i < t.clubs.count; ++i) club(i).reputation = static_cast<std::int16_t>(100 * ((i * 7) % 10));
    sort_club_id_list(1);
    const std::vector<std::int32_t>& list = game_state().clubs_by_reputation;
    ASSERT_EQ(list.size(), 10u);
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_GE(+club(list[i - 1]).reputation, +club(list[i]).reputation);
}

}  // namespace
