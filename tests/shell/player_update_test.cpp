// The daily player update over a small world built here with a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "base/random.h"
#include "base/zip_file.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/preferences.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"
#include "code/shell/game_members.h"
#include "code/shell/game_objects.h"
#include "code/shell/player_grievances.h"
#include "code/shell/player_update.h"
#include "code/shell/player_visit.h"
#include "code/shell/subsystem_members.h"
#include "code/shell/squad_moods.h"
#include "code/services/dressing_room.h"
#include "code/services/managers.h"
#include "code/services/matches.h"
#include "code/services/people.h"
#include "code/services/player_stories.h"
#include "tests/support/recording_reports.h"
#include "tests/support/archive_io.h"
#include "tests/support/test_comp.h"

namespace {

constexpr std::int32_t people = 60;  // the first 50 players, then 9 staff, then the last (never visited)
constexpr std::int32_t player_count = 50;

class PLAYER_UPDATE : public ::testing::Test {
protected:
    // Builds the world in order of need: tables first, then the game state sized to them, then the
    // contract manager, which is given the staff records. The random numbers are seeded last, so
    // each test starts at the same point of the sequence whatever the set-up may have drawn.
    PLAYER_UPDATE()
    {
        reset_index_globals();
        DATABASE_TABLES& t = database_tables();
        t.reset();
        t.nations.allocate(2, 2);
        for (std::int32_t i = 0; i < 2; ++i) {
            t.nations.records[std::size_t(i)].id = i;
            t.nations.records[std::size_t(i)].selection_flags = 6;
        }
        t.clubs.allocate(2, 2);
        for (std::int32_t i = 0; i < 2; ++i) {
            CLUB& c = t.clubs.records[std::size_t(i)];
            // Zeroing comes first, then each link to another record is set to -1. A link left at 0
            // would point at the record with id 0, which exists in these tables.
            std::memset(static_cast<void*>(&c), 0, sizeof c);
            c.id = i;
            c.nation = 0;
            c.division = c.last_division = c.other_division = -1;
            c.stadium = c.second_stadium = -1;
            c.chairman = c.manager = c.assistant_manager = -1;
            for (std::size_t i = 0; i < sizeof(c.squad) / sizeof(c.squad[0]); ++i) c.squad[i] = -1;
            for (std::size_t i = 0; i < sizeof(c.coaches) / sizeof(c.coaches[0]); ++i) c.coaches[i] = -1;
            for (std::size_t i = 0; i < sizeof(c.scouts) / sizeof(c.scouts[0]); ++i) c.scouts[i] = -1;
            for (std::size_t i = 0; i < sizeof(c.physios) / sizeof(c.physios[0]); ++i) c.physios[i] = -1;
            for (std::size_t i = 0; i < sizeof(c.favoured_staff) / sizeof(c.favoured_staff[0]); ++i) c.favoured_staff[i] = -1;
            for (std::size_t i = 0; i < sizeof(c.disliked_staff) / sizeof(c.disliked_staff[0]); ++i) c.disliked_staff[i] = -1;
            for (std::size_t i = 0; i < sizeof(c.directors) / sizeof(c.directors[0]); ++i) c.directors[i] = -1;
            for (std::size_t i = 0; i < sizeof(c.rivals) / sizeof(c.rivals[0]); ++i) c.rivals[i] = -1;
            for (std::size_t i = 0; i < sizeof(c.selected_team) / sizeof(c.selected_team[0]); ++i) c.selected_team[i] = -1;
            c.reputation = 5000;
        }
        t.staff.allocate(people, people);
        t.players.allocate(player_count, player_count);
        t.non_players.allocate(people - player_count, people - player_count);
        for (std::int32_t i = 0; i < people; ++i) {
            STAFF& s = t.staff.records[std::size_t(i)];
            std::memset(static_cast<void*>(&s), 0, sizeof s);
            s.id = i;
            s.first_name = s.second_name = s.common_name = -1;
            s.nation = 0;
            s.second_nation = -1;
            s.national_side = -1;
            // Even ids belong to club 0 and odd ids to club 1. Tests rely on this when they step
            // through one club's players with id += 2 or tell the clubs apart by id % 2.
            s.club = i % 2;
            s.club_job = i < player_count ? 11 : 7;
            // Ages run from 18 to 37 and repeat every 20 ids: player 0 is 18, player 4 is 22 and
            // player 25 is 23. Tests that need another age set it themselves.
            s.age = static_cast<std::int16_t>(18 + i % 20);
            s.adaptability = s.personal_87 = s.determination = 10;
            for (std::int8_t& p : s.personal_89) p = 10;
            s.kind = i < player_count ? 2 : 1;
            s.player = i < player_count ? i : -1;
            s.non_player = i < player_count ? -1 : i - player_count;
            s.preferences = -1;
            s.club_joined = DATE::DATE_from_dmy(1, 6, 1999);
            if (i < player_count) {
                PLAYER& p = t.players.records[std::size_t(i)];
                std::memset(static_cast<void*>(&p), 0, sizeof p);
                p.id = i;
                // 37 and 100 have no common factor, so the 50 abilities are all different. They
                // lie between 60 (player 0) and 159 (player 27, as 27 x 37 = 999 leaves 99), which
                // are the ends of the kept spread in the redistribution tests.
                p.current_ability = static_cast<std::int16_t>(60 + (i * 37) % 100);
                // One player in three is already at his potential, the others have 20 or 40 points
                // to grow: player 2 has ability 134 and potential 174.
                p.potential_ability = static_cast<std::int16_t>(p.current_ability + (i % 3) * 20);
                p.current_reputation = p.home_reputation = p.world_reputation = static_cast<std::int16_t>(1000 + 50 * i);
                p.morale = 10;
                p.stamina = 10;
                p.hidden_52[1] = 10;
                p.midfielder_rating = 20;
            } else {
                NON_PLAYER& n = t.non_players.records[std::size_t(i - player_count)];
                std::memset(static_cast<void*>(&n), 0, sizeof n);
                n.id = i - player_count;
                n.current_ability = n.potential_ability = 100;
                n.current_reputation = 3000;
                for (std::size_t i = 0; i < sizeof(n.linked_staff) / sizeof(n.linked_staff[0]); ++i) n.linked_staff[i] = -1;
            }
        }
        reset_game_state();
        GAME_STATE& state = game_state();
        state.today = DATE::DATE_from_dmy(1, 6, 2002);
        // One runtime record a person and one a club, in id order, because the helpers below index
        // these arrays directly by id.
        state.staff_runtime.assign(std::size_t(people), STAFF_RUNTIME_RECORD{});
        state.club_runtime.assign(2, CLUB_RUNTIME{});
        install_game_object("CONTRACT_MANAGER", create_contract_member());
        // The loop stops one short, so the last person gets no contract. Some tests make him club
        // 0's manager.
        for (std::int32_t i = 0; i < people - 1; ++i) running_contract_manager()->add_staff_contract(t.staff.records[std::size_t(i)], 1000);
        seed_random_numbers(99);
    }
    // The tables, game state, services and random numbers are global, so they are put back here;
    // otherwise one test's world would leak into the next. The game objects go first, while the
    // tables they were built over still exist.
    ~PLAYER_UPDATE() override
    {
        destroy_game_objects();
        database_tables().reset();
        reset_game_state();
        reset_services();
        reset_random_numbers();
    }

    static STAFF& staff(std::int32_t id) { return database_tables().staff.records[std::size_t(id)]; }
    static PLAYER& player(std::int32_t id) { return database_tables().players.records[std::size_t(id)]; }
    static STAFF_RUNTIME_RECORD& runtime(std::int32_t id) { return game_state().staff_runtime[std::size_t(id)]; }
    // Dereferences the manager's answer directly, so it may only be asked for a person who was
    // given a contract, that is ids 0 to 58.
    static STAFF_CONTRACT& contract(std::int32_t id) { return *running_contract_manager()->get_contract(id); }
    // The daily pass's visit of person id at the club on the given day of the year.
    static PERSON_VISIT visit_of(std::int32_t id, CLUB& club, int day_of_year)
    {
        // The visit's clubs member is left as it is by default, so a visit made here doesn't share
        // a pass's kept answers about human managers.
        PERSON_VISIT v;
        v.person = &staff(id);
        v.player = &player(id);
        v.runtime = &runtime(id);
        v.club = &club;
        v.contract = &contract(id);
        v.today = game_state().today;
        v.day_of_year = day_of_year;
        return v;
    }
    // Updates under the current date and then moves it on. A test that needs the day of an update
    // must therefore read game_state().today before calling this.
    static void run_days(int days)
    {
        for (int d = 0; d < days; ++d) {
            update_players_daily();
            game_state().today = game_state().today.add_days(1);
        }
    }

    test_support::RECORDING_REPORTS reports;
};

// The windows start on days 0, 37 and so on up to 333, so the longest one, 14 days, ends on day
// 346 and none runs over the end of the year. A count of exactly one in each window means that
// nobody is skipped and nobody is visited twice.
TEST(PLAYER_UPDATE_GATES, over_any_n_consecutive_days_every_person_passes_the_n_day_gate_once)
{
    for (int every : {7, 10, 14}) {
        for (int first = 0; first < 366; first += 37) {
            for (std::int32_t id = 0; id < 2000; id += 13) {
                int passes = 0;
                for (int day = first; day < first + every; ++day) passes += passes_day_gate(id, day, every) ? 1 : 0;
                ASSERT_EQ(passes, 1) << "every " << every << " from day " << first << " id " << id;
            }
        }
    }
}

// One of the three days is the id modulo 365: id 364 has day 364, id 365 starts again at day 0,
// and 25000 has day 180. The other two are only counted here.
TEST(PLAYER_UPDATE_GATES, each_person_has_three_days_a_year_spread_by_his_id)
{
    for (std::int32_t id : {0, 1, 124, 364, 365, 25000}) {
        std::vector<int> days;
        for (int day = 0; day < 365; ++day)
            if (is_person_day(id, day)) days.push_back(day);
        ASSERT_EQ(days.size(), 3u) << id;
        EXPECT_NE(std::find(days.begin(), days.end(), int(id % 365)), days.end()) << id;
    }
}

// Discontent is an unsigned byte and mood a signed one, so both sums must be limited before they
// are stored. 255 + 8 would otherwise wrap to 7, and 100 - 250 = -150 would wrap to 106 instead of
// stopping at -100. A negative addition to discontent is ignored: 10 with -5 stays 10.
TEST(PLAYER_UPDATE_GATES, discontent_saturates_and_mood_stays_within_its_range)
{
    struct CASE {
        int start, add, expected;
    } discontent[] = {{0, 5, 5}, {250, 5, 255}, {255, 8, 255}, {200, 0, 200}, {10, -5, 10}};
    for (const CASE& c : discontent) {
        STAFF_RUNTIME_RECORD record;
        record.discontent = static_cast<std::uint8_t>(c.start);
        add_discontent(record, c.add);
        EXPECT_EQ(+record.discontent, +c.expected) << c.start << " + " << c.add;
    }
    struct MOOD {
        int start, change, expected;
    } moods[] = {{0, 50, 50}, {90, 50, 100}, {-90, -50, -100}, {-100, 15, -85}, {100, -250, -100}};
    for (const MOOD& m : moods) {
        STAFF_CONTRACT k;
        k.contentment = static_cast<std::int8_t>(m.start);
        change_mood(k, m.change);
        EXPECT_EQ(+k.contentment, +m.expected) << m.start << " + " << m.change;
    }
}

// The first four rows move ambition towards both ends, where 20 gives the mildest penalty (-2) and
// 1 the harshest (-8). The last four hold ambition at 10 and let the sixth attribute decide: 1
// gives -4, 11 gives -5, 16 gives -6 and 20 gives -7.
TEST(PLAYER_UPDATE_GATES, the_attitude_penalty_follows_ambition_then_the_sixth_attribute)
{
    struct CASE {
        int ambition, p6, q;
    } cases[] = {{20, 1, -2}, {17, 10, -3}, {1, 1, -8}, {3, 1, -5}, {10, 1, -4}, {10, 20, -7}, {10, 16, -6}, {10, 11, -5}};
    for (const CASE& c : cases) EXPECT_EQ(attitude_penalty(c.ambition, c.p6), c.q) << c.ambition << " " << c.p6;
}

// Both persons are given grievances, a bad mood, low morale and some discontent, so a visit would
// have plenty to change. The 400 days are more than a year, so each of their person days and
// weekly days comes round at least once.
TEST_F(PLAYER_UPDATE, retired_and_nationless_persons_are_never_touched)
{
    staff(3).nation = -1;
    // The retirement state is kept in the upper four bits of the flags byte, hence the shift. The
    // whole byte is compared again at the end.
    runtime(4).flags = static_cast<std::uint8_t>(retirement_retired << 4);
    for (std::int32_t id : {3, 4}) {
        contract(id).grievances = grievance::bit_800000 | grievance::homesick;
        contract(id).contentment = -90;
        runtime(id).discontent = 30;
        player(id).morale = 3;
    }
    // These are copies of the records, taken after the set-up above and before the first evening,
    // so the byte comparisons below see each later change.
    const STAFF before_staff[2] = {staff(3), staff(4)};
    const PLAYER before_player[2] = {player(3), player(4)};
    const STAFF_CONTRACT before_contract[2] = {contract(3), contract(4)};
    const std::uint8_t flags = runtime(4).flags;
    run_days(400);
    for (int i = 0; i < 2; ++i) {
        const std::int32_t id = 3 + i;
        EXPECT_EQ(std::memcmp(&staff(id), &before_staff[i], sizeof(STAFF)), 0) << id;
        // The close of a pass gives every player his place in the kept spread of abilities; nothing else of
        // theirs changes.
        PLAYER after = player(id);
        // The ability is put back in a copy, not in the table, so the byte comparison covers every
        // other field of the player while the game's own record stays as the run left it.
        after.current_ability = before_player[i].current_ability;
        EXPECT_EQ(std::memcmp(&after, &before_player[i], sizeof(PLAYER)), 0) << id;
        EXPECT_EQ(std::memcmp(&contract(id), &before_contract[i], sizeof(STAFF_CONTRACT)), 0) << id;
        EXPECT_EQ(+runtime(id).discontent, 30) << id;
    }
    EXPECT_EQ(+runtime(4).flags, flags);
}

// Starting exactly at 50 tests the edge: the grievances and morale of 1 press for more discontent,
// yet the figure may only stay or fall. Since a value that has decayed below 50 could build up
// again, the daily check also shows that it doesn't pass 50.
TEST_F(PLAYER_UPDATE, discontent_of_50_or_more_never_builds_up_but_still_decays)
{
    for (std::int32_t id = 0; id < player_count; ++id) {
        runtime(id).discontent = 50;
        contract(id).grievances = grievance::manager_style | grievance::different_manager;
        player(id).morale = 1;
    }
    int decayed = 0;
    for (int day = 0; day < 60; ++day) {
        run_days(1);
        for (std::int32_t id = 0; id < player_count; ++id) {
            ASSERT_LE(+runtime(id).discontent, 50) << id;
            // Counts player-days below 50, not players: one player who stays at 49 for ten days
            // adds ten.
            decayed += runtime(id).discontent < 50 ? 1 : 0;
        }
    }
    EXPECT_GT(decayed, 0);
}

// Moods start at 99 and -99, one point from either end, so a change that isn't limited would show
// at once. Morale of 1 lets the pressure of the grievances through, and over 120 days more than
// half of the players must end with some discontent.
TEST_F(PLAYER_UPDATE, grievance_pressure_builds_discontent_and_mood_stays_in_range)
{
    for (std::int32_t id = 0; id < player_count; ++id) {
        contract(id).grievances = 0x2000 | 0x8 | 0x20 | 0x40 | 0x200;
        contract(id).contentment = static_cast<std::int8_t>(id % 2 ? -99 : 99);
        player(id).morale = 1;
    }
    run_days(120);
    int built = 0;
    for (std::int32_t id = 0; id < player_count; ++id) {
        built += runtime(id).discontent > 0 ? 1 : 0;
        EXPECT_GE(+contract(id).contentment, -100);
        EXPECT_LE(+contract(id).contentment, 100);
    }
    EXPECT_GT(built, player_count / 2);
}

// The age is set directly, so the test doesn't depend on birthdays. All three reputations start at
// 1350 for player 7 (1000 + 50 x 7), well away from the 1 they must drop to.
TEST_F(PLAYER_UPDATE, a_46_year_olds_reputations_become_1_on_his_person_day)
{
    staff(7).age = 46;
    const int day = game_state().today.day;
    // His next person day, with no other development of him before it.
    int wait = 0;
    while (!is_person_day(7, (day + wait) % 365)) ++wait;
    // One pass more than the wait, because run_days updates before it moves the date: with a wait
    // of 5 the sixth pass is the one that falls on his person day.
    run_days(wait + 1);
    EXPECT_EQ(+player(7).current_reputation, 1);
    EXPECT_EQ(+player(7).home_reputation, 1);
    EXPECT_EQ(+player(7).world_reputation, 1);
}

// The change is random, so the test measures a rate: 20 seeds, 20 days and 9 staff make 3600
// visits. Age, ability and potential are set again for each seed, so earlier changes don't pile
// up, and ability 100 against potential 200 leaves room to move both ways.
TEST_F(PLAYER_UPDATE, staff_over_40_change_ability_on_about_one_day_in_20)
{
    int changes = 0, visits = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        seed_random_numbers(seed);
        for (std::int32_t id = player_count; id < people - 1; ++id) {
            staff(id).age = 45;
            database_tables().non_players.records[std::size_t(id - player_count)].current_ability = 100;
            database_tables().non_players.records[std::size_t(id - player_count)].potential_ability = 200;
        }
        for (int day = 0; day < 20; ++day) {
            // The abilities are copied just before each single day, so a change is seen on the day
            // it happens. Comparing only at the end of the 20 days would miss repeated changes and
            // those that cancel out.
            std::vector<std::int16_t> before;
            for (std::int32_t id = player_count; id < people - 1; ++id)
                before.push_back(+database_tables().non_players.records[std::size_t(id - player_count)].current_ability);
            run_days(1);
            for (std::int32_t id = player_count; id < people - 1; ++id, ++visits)
                changes += database_tables().non_players.records[std::size_t(id - player_count)].current_ability !=
                           before[std::size_t(id - player_count)];
        }
    }
    // A change draw happens one day in 20 and gives no change when both draws match (1 in 6).
    const double rate = double(changes) / visits;
    // The expected rate is 1/20 x 5/6, about 0.042, or some 150 changes in 3600 visits. The bounds
    // lie at roughly half and twice that, wide enough for chance but not for a draw made every day
    // or hardly ever.
    EXPECT_GT(rate, 0.02);
    EXPECT_LT(rate, 0.08);
}

// Redistribution hands the kept values back by rank: the weakest player gets the smallest, the
// strongest the largest, each limited by his potential. The kept list is read before the abilities
// are altered, as it is what the result is measured against.
TEST_F(PLAYER_UPDATE, redistribution_keeps_the_sorted_abilities_except_values_capped_at_potential)
{
    const std::vector<std::int16_t> kept = game_ability_distribution().sorted();
    ASSERT_EQ(kept.size(), std::size_t(player_count));
    ASSERT_TRUE(std::is_sorted(kept.begin(), kept.end()));
    // Development reorders the players.
    for (std::int32_t id = 0; id < player_count; ++id) {
        // Subtracting from 200 turns the ranking round: player 0 goes from the lowest ability, 60,
        // to the highest, 140, and player 27 from 159 to 41. The potential of 200 keeps the other
        // players clear of any cap.
        player(id).current_ability = static_cast<std::int16_t>(200 - player(id).current_ability);
        player(id).potential_ability = 200;
    }
    // Player 0 now ranks first, so he is due the largest kept value, 159, and gets 10 instead. No
    // kept value is below 60, so the 10 found later can only be his.
    player(0).potential_ability = 10;  // capped
    redistribute_abilities();
    std::vector<std::int16_t> after;
    for (std::int32_t id = 0; id < player_count; ++id) {
        after.push_back(static_cast<std::int16_t>(player(id).current_ability));
        // A potential of 0 or less sets no ceiling; 32767, the largest 16-bit value, then stands
        // for no limit.
        EXPECT_LE(+player(id).current_ability, std::max<int>(+player(id).potential_ability, 0) > 0 ? player(id).potential_ability : 32767);
    }
    EXPECT_EQ(+player(0).current_ability, 10);
    std::sort(after.begin(), after.end());
    std::vector<std::int16_t> expected = kept;
    // The capped player's value is the one taken out.
    std::vector<std::int16_t> without = after;
    without.erase(std::find(without.begin(), without.end(), std::int16_t{10}));
    std::vector<std::int16_t> difference;
    // Both lists are sorted, as set_difference requires, and erasing one value keeps the order.
    // The 50 kept values less the 49 left after the capped 10 is removed leave one over: the value
    // the capped player couldn't take. More than one would mean that another player lost his.
    std::set_difference(expected.begin(), expected.end(), without.begin(), without.end(), std::back_inserter(difference));
    EXPECT_EQ(difference.size(), 1u);
}

// Three abilities and four potentials shared among 50 players give many ties, so the rule for
// breaking them decides most places. The second case gives one player a potential of 30000, far
// from the others, and the ranking must stay the same in kind.
TEST_F(PLAYER_UPDATE, redistribution_ranks_ties_by_potential_then_table_order)
{
    const std::vector<std::int16_t> kept = game_ability_distribution().sorted();
    ASSERT_EQ(kept.size(), std::size_t(player_count));
    struct CASE {
        const char* name;
        int wide_potential;  // one player's potential far off the others' (0 none)
    };
    // Abilities and potentials within a small range, and a potential spread too wide to be counted.
    for (const CASE& c : {CASE{"narrow", 0}, CASE{"wide", 30000}}) {
        for (std::int32_t id = 0; id < player_count; ++id) {
            player(id).current_ability = static_cast<std::int16_t>(100 + (id * 7) % 3);
            player(id).potential_ability = static_cast<std::int16_t>(150 + (id * 5) % 4);
        }
        if (c.wide_potential) player(3).potential_ability = static_cast<std::int16_t>(c.wide_potential);
        std::vector<std::int32_t> rank(static_cast<std::size_t>(player_count));
        for (std::int32_t id = 0; id < player_count; ++id) rank[std::size_t(id)] = id;
        // The list starts in id order and a stable sort keeps equal elements in place, so players
        // equal in ability and potential stay in table order. The ranking must be worked out
        // before the redistribution, which overwrites the abilities compared here.
        std::stable_sort(rank.begin(), rank.end(), [&](std::int32_t a, std::int32_t b) {
            const int ability_a = player(a).current_ability, ability_b = player(b).current_ability;
            return ability_a != ability_b ? ability_a < ability_b : player(a).potential_ability < player(b).potential_ability;
        });
        redistribute_abilities();
        for (std::size_t i = 0; i < rank.size(); ++i)
            EXPECT_EQ(+player(rank[i]).current_ability, std::min<int>(kept[i], +player(rank[i]).potential_ability)) << c.name << " rank " << i;
    }
}

TEST_F(PLAYER_UPDATE, successive_redistributions_rank_as_a_fresh_sort_of_the_figures_of_that_evening)
{
    // Each redistribution keeps the order it left for the next; the figures changed between evenings (a few
    // players, many, none, a potential alone, the table reset wholesale) must rank as a sort from scratch.
    const std::vector<std::int16_t> kept = game_ability_distribution().sorted();
    ASSERT_EQ(kept.size(), std::size_t(player_count));
    // One round of changes before a redistribution. Ability is added to what the player has, while
    // potential replaces his figure.
    struct EVENING {
        const char* name;
        int every;       // players id % every == 0 change (0: none)
        int ability;     // added to their ability
        int potential;   // their potential becomes this (0: left)
    };
    // The evenings build on each other. After "potentials capped", the 17 players with ids
    // divisible by 3 stand at 20. When their potentials are freed to 200 they tie for the lowest
    // places, so table order decides: ids 0, 3, 6 and so on take the 17 smallest kept values,
    // starting with 60 for player 0.
    const EVENING evenings[] = {
        {"first, whole table", 1, 0, 0},   {"a few rise", 7, 40, 0},         {"nothing changed", 0, 0, 0},
        {"a few fall", 5, -60, 0},         {"potentials capped", 3, 0, 20},  {"potentials freed", 3, 0, 200},
        {"many rise", 2, 25, 0},           {"a potential marker", 11, 0, -1}, {"nothing changed again", 0, 0, 0},
    };
    for (std::int32_t id = 0; id < player_count; ++id) {
        player(id).current_ability = static_cast<std::int16_t>(60 + (id * 37) % 90);
        player(id).potential_ability = static_cast<std::int16_t>(120 + (id * 13) % 70);
    }
    for (const EVENING& e : evenings) {
        // The test of e.every stops the loop for the evenings without changes; a step of 0 would
        // never leave player 0.
        for (std::int32_t id = 0; e.every && id < player_count; id += e.every) {
            player(id).current_ability = static_cast<std::int16_t>(player(id).current_ability + e.ability);
            if (e.potential) player(id).potential_ability = static_cast<std::int16_t>(e.potential);
        }
        std::vector<std::int32_t> rank(static_cast<std::size_t>(player_count));
        // The expected ranking and caps are taken from the figures as they stand before the
        // redistribution, which is about to replace the abilities.
        std::vector<int> potential(static_cast<std::size_t>(player_count));
        for (std::int32_t id = 0; id < player_count; ++id) {
            rank[std::size_t(id)] = id;
            potential[std::size_t(id)] = player(id).potential_ability;
        }
        std::stable_sort(rank.begin(), rank.end(), [&](std::int32_t a, std::int32_t b) {
            const int ability_a = player(a).current_ability, ability_b = player(b).current_ability;
            return ability_a != ability_b ? ability_a < ability_b : potential[std::size_t(a)] < potential[std::size_t(b)];
        });
        redistribute_abilities();
        for (std::size_t i = 0; i < rank.size(); ++i) {
            const int cap = potential[std::size_t(rank[i])];
            // A positive potential limits the kept value, as 20 does to the capped players. With
            // the marker -1 there is no limit and the player receives kept[i] whole.
            const int expected = cap > 0 ? std::min<int>(kept[i], cap) : kept[i];
            EXPECT_EQ(+player(rank[i]).current_ability, expected) << e.name << " rank " << i;
        }
    }
}

// The spread is written to an archive and read back to equal values. Lowering the player count by
// one then makes the 50 saved values a misfit for 49 players: the load must return null and put up
// a report, not hand back a list of the wrong length.
TEST_F(PLAYER_UPDATE, the_kept_abilities_round_trip_through_the_saved_game_and_a_misfit_is_refused)
{
    test_support::TEMP_FOLDER folder;
    const std::string archive = folder.file("game.sav");
    const auto kept = create_ability_distribution();
    ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return kept->save_to_disk(a, zip_kind_saved_game, zip_format_coded); }), 1);
    const auto back = load_from_archive(archive, [&](ZIP_ARCHIVE& a) { return load_ability_distribution(a); });
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<const ABILITY_DISTRIBUTION&>(*back).sorted(), static_cast<const ABILITY_DISTRIBUTION&>(*kept).sorted());
    database_tables().players.count = player_count - 1;
    EXPECT_EQ(load_from_archive(archive, [&](ZIP_ARCHIVE& a) { return load_ability_distribution(a); }), nullptr);
    EXPECT_FALSE(reports.boxes().empty());
}

}  // namespace

namespace {

struct RECORDING_NEWS : DRESSING_ROOM_NEWS_SERVICES {
    // Mutable because the service's method is const, as in the other recorders here; each entry is
    // a player's id and the kind of news.
    mutable std::vector<std::pair<std::int32_t, int>> unrest;
    void create_dressing_room_unrest_news(const STAFF& player, const STAFF&, int kind) const override
    {
        unrest.emplace_back(+player.id, kind);
    }
};

// The world above with squads and with every player disliking the next player of his club.
class DRESSING_ROOM : public PLAYER_UPDATE {
protected:
    DRESSING_ROOM()
    {
        DATABASE_TABLES& t = database_tables();
        t.preferences.allocate(people, people);
        // The next free squad place of each club. The 50 players fill places 0 to 24 of both
        // squads, and the places after them keep the -1 of the base set-up.
        int slots[2] = {0, 0};
        for (std::int32_t id = 0; id < player_count; ++id) {
            STAFF_PREFERENCES& p = t.preferences.records[std::size_t(id)];
            p.id = id;
            for (int i = 0; i < 3; ++i) p.favourite_clubs[i] = p.disliked_clubs[i] = p.favourite_staff[i] = p.disliked_staff[i] = -1;
            // Ids of one club are two apart, so the next player of the same club is id + 2. The
            // remainder closes the ring: player 48 dislikes player 0 and player 49 dislikes player
            // 1.
            p.disliked_staff[0] = (id + 2) % player_count;
            staff(id).preferences = id;
            // P4 to P8 of 1 and a grievance: every draw of the unrest score comes out.
            for (std::int8_t& value : staff(id).personal_89) value = 1;
            contract(id).grievances = grievance::personal_reasons;
            CLUB& c = t.clubs.records[std::size_t(id % 2)];
            c.squad[slots[id % 2]++] = id;
        }
    }
    RECORDING_NEWS news;
    // Declared after the recorder it points to. Members are destroyed in reverse order, so the
    // service is taken out before the recorder goes.
    SCOPED_SERVICE<DRESSING_ROOM_NEWS_SERVICES> install_news{&news};
};

// The rows fit a simple sum: p6 plus 100 below 30 days at the club, plus 50 below 90, plus 25
// below 180 and nothing more from there on. For example, p6 of 7 gives 57 at 89 days and 32 at 90.
// The days are chosen on both sides of each step.
TEST(SQUAD_MOODS, the_quiet_players_absence_chance_follows_his_days_at_the_club)
{
    struct CASE {
        int p6, days, chance;
    } cases[] = {{5, 10, 105}, {5, 29, 105}, {5, 30, 55}, {7, 89, 57}, {7, 90, 32}, {1, 179, 26}, {1, 180, 1}};
    for (const CASE& c : cases) EXPECT_EQ(awol_chance(c.p6, c.days), c.chance) << c.p6 << " " << c.days;
}

// 25000 persons make a sample of 25000 / 250 = 100. The highest start allowed is 24899, so the
// sample ends at 24998 at the latest and stays inside the table. With 100 persons the division
// gives 0 and the sample is empty.
TEST(SQUAD_MOODS, the_absence_check_looks_at_one_person_in_250_from_anywhere_but_the_end)
{
    seed_random_numbers(5);
    std::int32_t highest = 0;
    for (int draw = 0; draw < 5000; ++draw) {
        const AWOL_SAMPLE sample = draw_awol_sample(25000);
        ASSERT_EQ(+sample.length, 100);
        ASSERT_GE(+sample.first, 0);
        ASSERT_LE(+sample.first, 25000 - 101 - 1 + 1);
        highest = std::max(highest, sample.first);
    }
    // 5000 draws should come close to the top of the range; a start that stayed in the lower part
    // of the table would pass the checks above but fail here.
    EXPECT_GT(highest, 24000);
    EXPECT_EQ(+draw_awol_sample(100).length, 0);
    reset_random_numbers();
}

// Fourteen days in a row with exactly one pass for each id. Two tests below depend on it: a run of
// 28 days gives each player two unrest days, and a single club check reaches only the players
// whose day it is.
TEST(SQUAD_MOODS, the_unrest_gate_lets_each_player_through_once_a_fortnight)
{
    for (std::int32_t id = 0; id < 500; ++id) {
        int passes = 0;
        for (int day = 100; day < 114; ++day) passes += passes_unrest_gate(id, day) ? 1 : 0;
        ASSERT_EQ(passes, 1) << id;
    }
}

// Twenty rounds on day 50 show that the silence isn't the luck of one draw. The following 28 days
// are two full fortnights, so each player passes the gate twice, and every news entry must come
// with the grievance on the player's contract.
TEST_F(DRESSING_ROOM, on_day_50_only_the_club_sample_is_checked_and_on_other_days_each_player_is)
{
    game_state().today = DATE::DATE_from_day_of_year(50, 2002);
    for (int round = 0; round < 20; ++round) update_player_relationships();
    EXPECT_TRUE(news.unrest.empty()) << "two clubs make no club in a hundred";
    for (int day = 51; day < 51 + 28; ++day) {
        game_state().today = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), 2002);
        update_player_relationships();
    }
    ASSERT_FALSE(news.unrest.empty());
    for (const auto& [id, kind] : news.unrest) {
        EXPECT_EQ(kind, 2);
        EXPECT_NE(contract(id).grievances & grievance::dislikes_team_mate, 0) << id;
    }
}

// The set-up makes the unrest draws come out, so the gate alone decides who gets the grievance.
// Only even ids are looked at because only club 0 was checked.
TEST_F(DRESSING_ROOM, a_club_check_raises_each_players_grievance_on_his_unrest_day)
{
    const int day = game_state().today.day;
    check_club_unrest(database_tables().clubs.records[0]);
    for (std::int32_t id = 0; id < player_count; id += 2) {
        const bool gate = passes_unrest_gate(id, day);
        EXPECT_EQ((contract(id).grievances & grievance::dislikes_team_mate) != 0, gate) << id;
    }
}

// The two clubs are pushed in opposite directions by moods of 100 and -100 from influential
// players, for 200 updates, so morale that could leave 1 to 20 would have time to do so. The last
// check shows that the moods do move it, and in the right direction.
TEST_F(DRESSING_ROOM, squad_moods_keep_morale_within_its_range)
{
    for (std::int32_t id = 0; id < player_count; ++id) {
        contract(id).contentment = static_cast<std::int8_t>(id % 2 ? 100 : -100);
        player(id).influence = 20;
    }
    for (int day = 0; day < 200; ++day) update_squad_moods();
    for (std::int32_t id = 0; id < player_count; ++id) {
        EXPECT_GE(+player(id).morale, 1) << id;
        EXPECT_LE(+player(id).morale, 20) << id;
    }
    EXPECT_GT(+player(1).morale, +player(0).morale) << "the happy club's players gain, the unhappy club's lose";
}

}  // namespace

namespace {

// Everything that could hold a mood back is set in the players' favour: top attributes, rising
// clubs and a reputation that gets them visited every day. From 0 the evening's two gains must
// reach 10. Nobody may end lower, and at least 45 of the 50 must stand at exactly 10, which leaves
// room for a few other changes.
TEST_F(PLAYER_UPDATE, a_contented_professional_gains_mood_twice_an_evening_at_a_rising_club_with_a_settled_squad)
{
    game_state().club_runtime[0].league_shift = 3;
    game_state().club_runtime[1].league_shift = 3;
    for (std::int32_t id = 0; id < player_count; ++id) {
        STAFF& s = staff(id);
        s.adaptability = s.personal_87 = s.determination = 20;
        for (std::int8_t& p : s.personal_89) p = 20;
        player(id).current_reputation = 5000;  // through the daily gate
        contract(id).contentment = 0;
    }
    run_days(1);
    int plus_ten = 0;
    for (std::int32_t id = 0; id < player_count; ++id) {
        plus_ten += contract(id).contentment == 10 ? 1 : 0;
        EXPECT_GE(+contract(id).contentment, 10) << id;
    }
    EXPECT_GE(plus_ten, player_count * 9 / 10);
}

// Squad status 7 marks the unwanted player of the test's name. The reputation of 5000 gets him
// visited each day, so 60 evenings give plenty of chances, and more than half of the 50 must have
// asked by then.
TEST_F(PLAYER_UPDATE, a_player_the_club_does_not_need_asks_for_regular_football)
{
    for (std::int32_t id = 0; id < player_count; ++id) {
        contract(id).set_squad_status(7);
        staff(id).age = 26;
        player(id).current_reputation = 5000;
    }
    run_days(60);
    int asked = 0;
    for (std::int32_t id = 0; id < player_count; ++id) asked += (contract(id).grievances & grievance::regular_football) ? 1 : 0;
    EXPECT_GT(asked, player_count / 2);
}

}  // namespace

namespace {

TEST_F(PLAYER_UPDATE, a_player_at_his_peak_age_keeps_his_reputations_on_his_development_day)
{
    // A natural midfielder peaks at 29; one at 46 loses everything, one at 29 nothing.
    staff(8).age = 29;
    // The three reputations start equal, so a loss in any one of them shows in the checks below.
    player(8).current_reputation = player(8).home_reputation = player(8).world_reputation = 3000;
    const int day = game_state().today.day;
    int wait = 0;
    while (!is_person_day(8, (day + wait) % 365)) ++wait;
    run_days(wait + 1);
    EXPECT_EQ(+player(8).current_reputation, 3000);
    EXPECT_EQ(+player(8).home_reputation, 3000);
    EXPECT_EQ(+player(8).world_reputation, 3000);
}

}  // namespace

namespace {

// Keeps the id and kind of each form story; the club isn't kept, so the test tells the clubs apart
// by whether the id is even or odd.
struct RECORDING_PRESS : PRESS_STORY_SERVICES {
    mutable std::vector<std::pair<std::int32_t, int>> form;
    void generate_player_form_story(const STAFF& person, const CLUB*, int kind) const override { form.emplace_back(+person.id, kind); }
};

// The same figures for every player, whatever the scope: 25 appearances in column 1 and an average
// rating of 5.0 in column 17, a poor season for a regular. Columns not named here give the
// caller's own fallback.
struct SEASON_STATS : PLAYER_STATS_SERVICES {
    double get_stat(const PLAYER&, int, int column, double fallback) const override
    {
        return column == 1 ? 25.0 : column == 17 ? 5.0 : column == 2 || column == 5 ? 1.0 : fallback;
    }
};

// Only club 0 gets a manager and a falling league position, and only its players, the even ids,
// are set up as struggling regulars. Thirty evenings let the form days come round several times. A
// story about an odd id would mean that the club's state wasn't taken into account.
TEST_F(PLAYER_UPDATE, a_struggling_first_team_player_at_a_falling_club_gets_poor_form_stories_on_his_days)
{
    RECORDING_PRESS press;
    SEASON_STATS stats;
    SCOPED_SERVICE<PRESS_STORY_SERVICES> install_press{&press};
    SCOPED_SERVICE<PLAYER_STATS_SERVICES> install_stats{&stats};
    database_tables().clubs.records[0].manager = people - 1;
    game_state().club_runtime[0].league_shift = -2;
    for (std::int32_t id = 0; id < player_count; id += 2) {
        contract(id).playing_time_satisfaction = 60;
        contract(id).played_match_run = 3;
        player(id).current_reputation = 5000;
        staff(id).personal_89[2] = 1;  // P6 of 1: the story's draw always passes
    }
    run_days(30);
    ASSERT_FALSE(press.form.empty());
    for (const auto& [id, kind] : press.form) {
        EXPECT_EQ(id % 2, 0) << "only the falling club's players";
        EXPECT_TRUE(kind == 0 || kind == 2 || kind == 13) << kind;
    }
}

}  // namespace

namespace {

struct DISPUTES : DISPUTE_SERVICES {
    // Player id to the id of the club he is in dispute with. A player who isn't listed has no
    // dispute, which get_dispute reports as -1.
    std::map<std::int32_t, std::int32_t> against;
    mutable std::vector<std::pair<std::int32_t, bool>> cleared;
    std::int32_t get_dispute(const STAFF& s) const override
    {
        const auto it = against.find(+s.id);
        return it == against.end() ? -1 : it->second;
    }
    // Only records the call and leaves the dispute in the map, so a second clearing of the same
    // player would show as an extra entry.
    void clear_dispute(const STAFF& s, bool announce) const override { cleared.emplace_back(+s.id, announce); }
};

// Player 0's dispute is with club 1, which isn't his own, and ends unannounced. Players 2 and 4
// are in dispute with their own club at the same mood; 2 has no grievance, so his ends with an
// announcement, while 4 keeps his because he has one. The expected list also fixes the order of
// the calls, by id.
TEST_F(PLAYER_UPDATE, a_dispute_with_another_club_or_without_grounds_ends)
{
    DISPUTES disputes;
    SCOPED_SERVICE<DISPUTE_SERVICES> install{&disputes};
    disputes.against = {{0, 1}, {2, 0}, {4, 0}};  // 0 against the other club; 2 and 4 against their own
    for (std::int32_t id : {0, 2, 4}) player(id).current_reputation = 5000;
    contract(2).contentment = 10;
    contract(4).contentment = 10;
    contract(4).grievances = grievance::manager_style;
    run_days(1);
    EXPECT_EQ(disputes.cleared, (std::vector<std::pair<std::int32_t, bool>>{{0, false}, {2, true}}));
}

}  // namespace

namespace {

// The values stand around the steps, such as 150 and 151, or 135 and 136 for a player who wants
// away. The arithmetic is in whole numbers: 43 x 5 / 2 is 107, not 107.5, and the two sets of rows
// come to 107, 76, 38 and 107, 76, 28.
TEST(PLAYER_UPDATE_GATES, the_build_up_threshold_by_ability_margin_and_position)
{
    struct CASE {
        int value;
        bool wants_away;
        int expected;
    } cases[] = {
        // P3 = P4 = P5 = P6 = 10, id 3: id mod 20 = id mod 15 = 3.
        {89, false, (30 + 3 + 10) * 5 / 2}, {150, false, (30 + 3 + 5) * 2}, {151, false, 30 + 3 + 5},
        {89, true, (20 + 10 + 3 + 10) * 5 / 2}, {135, true, (20 + 10 + 3 + 5) * 2}, {136, true, 10 + 10 + 3 + 5},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(discontent_threshold(c.value, 10, 10, 10, 10, 3, c.wants_away), c.expected) << c.value << " " << c.wants_away;
    for (int t : {1, 38, 107}) {
        EXPECT_GT(position_threshold(t, 15, 0), 2 * position_threshold(t, 10, 10)) << "a goalkeeper's is more than twice";
        // The cast drops the fraction after the 5 is added: 38 gives 47.5 + 5 = 52.5, so 52, and
        // 107 gives 138.75, so 138. Ratings of 14, one short of 15, leave the threshold unchanged.
        EXPECT_EQ(position_threshold(t, 0, 15), int(t * 1.25 + 5));
        EXPECT_EQ(position_threshold(t, 14, 14), t);
    }
}

}  // namespace

namespace {

// The season figures of every player: n appearances at an average rating of r.
class SEASON_FIGURES : public PLAYER_STATS_SERVICES {
public:
    double get_stat(const PLAYER&, int scope, int column, double fallback) const override
    {
        // Only the senior club figures are supplied. Code that asks for another scope gets its own
        // fallback, as if nothing were recorded there.
        if (scope != stat_scope_senior_club) return fallback;
        return column == 1 ? appearances : column == 17 ? rating : fallback;
    }
    double appearances = 0;
    double rating = 6.5;
};

}  // namespace

TEST_F(PLAYER_UPDATE, an_impatient_interfering_chairman_takes_against_a_regular_who_plays_poorly)
{
    // Staff 50 chairs club 0 and keeps a preferences record; player 4 plays for club 0.
    DATABASE_TABLES& t = database_tables();
    t.preferences.allocate(1, 1);
    STAFF_PREFERENCES& likes = t.preferences.records[0];
    // Filling with 0xFF sets each signed link to -1, so the chairman starts with no likes or
    // dislikes; only the id is then given its real value.
    std::memset(static_cast<void*>(&likes), 0xFF, sizeof likes);
    likes.id = 0;
    staff(50).preferences = 0;
    t.clubs.records[0].chairman = 50;
    NON_PLAYER& board = t.non_players.records[0];
    SEASON_FIGURES figures;
    SCOPED_SERVICE<PLAYER_STATS_SERVICES> scoped(&figures);
    // The first row is the only one where everything goes against the player; each other row
    // changes what should save him. In the third, patience 20 asks for more than 20 + 10 = 30
    // games and he has exactly 30, so the edge itself doesn't count.
    struct CASE {
        const char* what;
        int patience, interference, appearances;
        double rating;
        bool ever;
    } cases[] = {
        {"impatient and meddling, poor regular", 1, 20, 60, 6.2, true},
        {"a rating of 6.65 is good enough", 1, 20, 60, 6.65, false},
        {"too few games for his patience", 20, 20, 30, 6.2, false},
        {"a player who never played", 1, 20, 0, 5.0, false},
    };
    for (const CASE& c : cases) {
        board.hidden_28[1] = static_cast<std::int8_t>(c.patience);
        board.hidden_21[1] = static_cast<std::int8_t>(c.interference);
        // Confirms that the two array elements just written are the ones the chairman's patience
        // and interference are read from; otherwise the cases would test other attributes without
        // notice.
        EXPECT_EQ(chairman_patience(board), c.patience);
        EXPECT_EQ(chairman_interference(board), c.interference);
        figures.appearances = c.appearances;
        figures.rating = c.rating;
        int disliked = 0;
        for (int seed = 1; seed <= 200; ++seed) {
            // Takes the dislike away again, so each seed is a trial of its own. The order of
            // arguments differs: here the one who dislikes comes first, in is_disliked_staff_of
            // below he comes second.
            remove_disliked_staff(&staff(50), &staff(4));
            seed_random_numbers(static_cast<std::uint32_t>(seed));
            PERSON_VISIT v = visit_of(4, t.clubs.records[0], game_state().today.day);
            run_chairman_and_coach_reactions(v);
            disliked += is_disliked_staff_of(&staff(4), &staff(50));
        }
        // With patience 1 and interference 20 the last draw is 1 in 6 once his games pass patience + 10.
        if (c.ever) EXPECT_TRUE(disliked > 15 && disliked < 60) << c.what << ": " << disliked;
        else EXPECT_EQ(disliked, 0) << c.what;
    }
    // Without a chairman nothing happens.
    t.clubs.records[0].chairman = -1;
    // Sixty games rated 5.0 are worse than the first case, and the chairman's attributes are still
    // 1 and 20, so only the missing chairman can account for the player being left alone. The last
    // seed left no dislike behind.
    figures.appearances = 60;
    figures.rating = 5.0;
    PERSON_VISIT v;
    v.person = &staff(4);
    v.player = &player(4);
    v.runtime = &runtime(4);
    v.club = &t.clubs.records[0];
    run_chairman_and_coach_reactions(v);
    EXPECT_EQ(is_disliked_staff_of(&staff(4), &staff(50)), 0);
}

TEST_F(PLAYER_UPDATE, with_every_grievance_clear_low_morale_brings_no_grievance_pressure)
{
    // The same evenings twice from one seed: with grievances the pressure of each one adds discontent
    // whenever the morale draw comes out (always, at morale 1); without any, only the other sources do.
    int totals[2] = {0, 0};
    // The second round must start like the first, so mood, morale, discontent, date and seed are
    // set again; without that the discontent left by the first round would be counted in the
    // second.
    for (int with_grievances = 0; with_grievances < 2; ++with_grievances) {
        for (std::int32_t id = 0; id < player_count; ++id) {
            contract(id).grievances = with_grievances ? 0x2000 | 0x8 | 0x20 | 0x40 | 0x200 : 0;
            contract(id).contentment = 0;
            player(id).morale = 1;
            runtime(id).discontent = 0;
        }
        game_state().today = DATE::DATE_from_dmy(1, 6, 2002);
        seed_random_numbers(7);
        run_days(60);
        for (std::int32_t id = 0; id < player_count; ++id) totals[with_grievances] += runtime(id).discontent;
    }
    // The total with grievances must be more than four times the other, so the pressure has to be
    // the main source and not a small addition.
    EXPECT_LT(totals[0] * 4, totals[1]) << totals[0] << " without, " << totals[1] << " with grievances";
}

TEST_F(PLAYER_UPDATE, a_squad_of_fewer_than_16_counts_each_missing_player_as_ten_influence)
{
    // Club 0's squad is one content player without influence: only the missing fifteen make the sum
    // non-zero, so his contentment lifts his morale; a squad sum of 0 would leave him alone.
    CLUB& club = database_tables().clubs.records[0];
    // The base set-up leaves all squad places at -1, so this fills the only one. Fifteen short of
    // 16 at ten each makes 150 of influence, although the player himself brings none.
    club.squad[0] = 0;
    player(0).influence = 0;
    player(0).morale = 5;
    contract(0).contentment = 100;
    // Two hundred updates, since one alone might not move his morale.
    for (int day = 0; day < 200; ++day) update_squad_moods();
    EXPECT_GT(+player(0).morale, 5);
}

namespace {

struct PRAISE_PRESS : PRESS_STORY_SERVICES {
    mutable std::vector<std::pair<std::int32_t, char>> praise;
    void generate_player_praise_story(const STAFF& person, const CLUB*, char kind) const override { praise.emplace_back(+person.id, kind); }
};

// A young regular in fine form (five 9s) with a good season: only his newest match rating is left to decide.
struct YOUNG_REGULAR : PLAYER_STATS_SERVICES, PLAYER_PROFILE_SERVICES {
    // The rating of his last match, which each case sets; the other figures stay the same.
    double newest = 6.5;
    int club_matches = 20;
    double get_stat(const PLAYER&, int, int column, double fallback) const override
    {
        return column == 1 ? 20.0 : column == 17 ? 8.5 : fallback;
    }
    // Answers only total number 1, which the tests use as his matches for the club; other totals
    // are 0.
    int get_club_total(const PLAYER&, int which) const override { return which == 1 ? club_matches : 0; }
    double get_form(const PLAYER&) const override { return 45.0; }
    double get_last_rating(const PLAYER&) const override { return newest; }
};

// Everything but the newest rating and the club matches already speaks for the player, so these
// two decide alone and the 20 seeds must agree: 20 stories or none. The rows sit on the limits,
// 7.0 being enough, and 99 club matches still young where 100 is not.
TEST_F(PLAYER_UPDATE, a_young_players_praise_needs_a_newest_match_rating_of_7_or_more)
{
    PRAISE_PRESS press;
    YOUNG_REGULAR figures;
    // One figures object serves two interfaces, so it is installed twice, once for the statistics
    // and once for the profile.
    SCOPED_SERVICE<PRESS_STORY_SERVICES> install_press{&press};
    SCOPED_SERVICE<PLAYER_STATS_SERVICES> install_stats{&figures};
    SCOPED_SERVICE<PLAYER_PROFILE_SERVICES> install_profile{&figures};
    CLUB& club = database_tables().clubs.records[0];
    club.manager = people - 1;
    club.reputation = 9000;  // above every draw of the big-club test
    contract(0).playing_time_satisfaction = 60;
    ASSERT_LT(+staff(0).age, 22);
    struct CASE {
        double newest;
        int club_matches;
        bool praised;
    } const cases[] = {
        {6.5, 20, false},  // no rating kept yet
        {6.0, 20, false},
        {7.0, 20, true},
        {8.0, 20, true},
        {15.0, 20, true},
        {8.0, 99, true},
        {8.0, 100, false},  // an old hand of the club is no young discovery
    };
    for (const CASE& c : cases) {
        figures.newest = c.newest;
        figures.club_matches = c.club_matches;
        press.praise.clear();
        for (int seed = 1; seed <= 20; ++seed) {
            seed_random_numbers(static_cast<std::uint32_t>(seed));
            PERSON_VISIT v = visit_of(0, club, 4);  // (4 + id 0 + 5) mod 14 is 9: his praise day
            run_form_stories(v);
        }
        EXPECT_EQ(press.praise.size(), c.praised ? 20u : 0u) << c.newest << " " << c.club_matches;
        for (const auto& [id, kind] : press.praise) EXPECT_TRUE(id == 0 && kind == '+');
    }
}

// The club's manager as the judge of a player's promise: he sees what he is told to, and keeps what he was asked.
struct JUDGING_MANAGER : MATCH_SERVICES {
    // The ability the manager is made to see. It is compared with a random draw, so each case sets
    // how often the praise comes out.
    std::int16_t seen = 0;
    mutable const STAFF* judge = nullptr;
    mutable int mode = -1;
    mutable int base = 0;
    std::int16_t get_judged_ability(const STAFF* j, const STAFF&, const CLUB*, int m, std::int16_t b) const override
    {
        judge = j;
        mode = m;
        base = b;
        return seen;
    }
};

// At a small club the big-club test fails, so the praise hangs on the manager's judgement alone.
// The judged ability must be above a draw of 130 to 149: 130 beats none of the twenty values, 150
// beats them all, and 140 beats only 130 to 139, about half.
TEST_F(PLAYER_UPDATE, a_young_player_of_a_small_club_is_praised_when_his_manager_judges_him_promising)
{
    PRAISE_PRESS press;
    YOUNG_REGULAR figures;
    figures.newest = 8.0;
    JUDGING_MANAGER manager;
    SCOPED_SERVICE<PRESS_STORY_SERVICES> install_press{&press};
    SCOPED_SERVICE<PLAYER_STATS_SERVICES> install_stats{&figures};
    SCOPED_SERVICE<PLAYER_PROFILE_SERVICES> install_profile{&figures};
    SCOPED_SERVICE<MATCH_SERVICES> install_judge{&manager};
    CLUB& club = database_tables().clubs.records[0];
    club.manager = people - 1;
    club.reputation = 1000;  // far below the big-club test's 6000
    contract(0).playing_time_satisfaction = 60;
    player(0).potential_ability = 160;
    // An odd number on purpose of the sum below: 3001 / 2 is 1500 in whole numbers, so the hint is
    // 160 x 25 + 1500 = 5500.
    player(0).current_reputation = 3001;
    ASSERT_LT(+staff(0).age, 22);
    // The draw is 130..149: above it always, at 130 never, in between on some days.
    struct CASE {
        std::int16_t seen;
        int low, high;
    } const cases[] = {{0, 0, 0}, {130, 0, 0}, {140, 1, 19}, {150, 20, 20}, {200, 20, 20}};
    for (const CASE& c : cases) {
        manager.seen = c.seen;
        // Cleared for each case, so the check at the end can't be met by a call from the case
        // before.
        manager.judge = nullptr;
        press.praise.clear();
        for (int seed = 1; seed <= 20; ++seed) {
            seed_random_numbers(static_cast<std::uint32_t>(seed));
            PERSON_VISIT v = visit_of(0, club, 4);  // his praise day
            run_form_stories(v);
        }
        EXPECT_GE(static_cast<int>(press.praise.size()), c.low) << c.seen;
        EXPECT_LE(static_cast<int>(press.praise.size()), c.high) << c.seen;
        for (const auto& [id, kind] : press.praise) EXPECT_TRUE(id == 0 && kind == '+');
        // The club's manager judges his potential (mode 1), hinted by potential x 25 + current reputation / 2.
        EXPECT_EQ(manager.judge, &staff(people - 1));
        EXPECT_EQ(manager.mode, 1);
        EXPECT_EQ(manager.base, 160 * 25 + 3001 / 2);
    }
}

// The young players' praise is closed to a player of 22, so the stories counted here come from his
// form. Ratings of 6.5 and 6.0 must give none at all, although the season and the form are as good
// as in the other two rounds.
TEST_F(PLAYER_UPDATE, a_first_team_player_in_good_form_is_praised_only_after_a_match_rated_7_or_more)
{
    PRAISE_PRESS press;
    YOUNG_REGULAR figures;  // a season rated 8.5 in 20 matches, five 9s of form
    SCOPED_SERVICE<PRESS_STORY_SERVICES> install_press{&press};
    SCOPED_SERVICE<PLAYER_STATS_SERVICES> install_stats{&figures};
    SCOPED_SERVICE<PLAYER_PROFILE_SERVICES> install_profile{&figures};
    CLUB& club = database_tables().clubs.records[0];
    club.manager = people - 1;
    contract(4).playing_time_satisfaction = 60;
    contract(4).played_match_run = 3;
    staff(4).personal_89[2] = 1;  // P6 of 1: the story's draw always passes
    ASSERT_GE(+staff(4).age, 22);   // past the young players' praise
    for (const double newest : {6.5, 6.0, 7.0, 9.0}) {
        figures.newest = newest;
        press.praise.clear();
        // Forty visits with one in ten going to the word of thanks leave about 36 stories. The
        // lower bound of 28 allows for chance, and fewer than 40 means that at least one visit
        // took the other way.
        for (int seed = 1; seed <= 40; ++seed) {
            seed_random_numbers(static_cast<std::uint32_t>(seed));
            PERSON_VISIT v = visit_of(4, club, 4);  // (4 + id 4) mod 5 is 3: his form day
            run_form_stories(v);
        }
        if (newest >= 7) {
            // One visit in ten is the manager's word of thanks instead (no story: he is no favourite of the player).
            EXPECT_GE(press.praise.size(), 28u) << newest;
            EXPECT_LT(press.praise.size(), 40u) << newest;
        } else {
            EXPECT_TRUE(press.praise.empty()) << newest;
        }
        for (const auto& [id, kind] : press.praise) EXPECT_TRUE(id == 4 && kind == '+');
    }
}

// A pass asks whether a human manages a club once for that club and keeps each club's own answer; a visit
// outside a pass asks every time.
TEST_F(PLAYER_UPDATE, a_pass_asks_once_a_club_whether_a_human_manages_it)
{
    class HUMAN_AT_CLUB_1 : public MANAGER_SERVICES {
    public:
        bool is_human_managed_club(const CLUB& club, int inactive, int first_team, const STAFF*, int any_team) const override
        {
            // Only the question with these three arguments at 0 is counted; other code may ask
            // about the same club in another form during the evening and must not disturb the
            // count.
            if (inactive == 0 && first_team == 0 && any_team == 0) ++asked[+club.id];  // the visit's question
            return club.id == 1;
        }
        mutable std::map<std::int32_t, int> asked;
    } managers;
    install_service<MANAGER_SERVICES>(&managers);
    CLUB& zero = database_tables().clubs.records[0];
    CLUB& one = database_tables().clubs.records[1];
    // Holds the answers of one pass. Only the visit that points to it shares them; the plain visit
    // has none to look in.
    PASS_CLUBS pass;
    PERSON_VISIT kept;
    kept.clubs = &pass;
    PERSON_VISIT plain;
    for (int round = 0; round < 3; ++round) {
        EXPECT_FALSE(is_human_club(kept, zero));
        EXPECT_TRUE(is_human_club(kept, one));
        EXPECT_TRUE(is_human_club(plain, one));
    }
    // Club 0 is asked about only through the pass, so three rounds make one question. Club 1 has
    // one question through the pass and three from the plain visit, four in all. The different
    // answers also show that the pass doesn't mix up its clubs.
    EXPECT_EQ(managers.asked[0], 1);
    EXPECT_EQ(managers.asked[1], 4);
    // The whole evening asks once a club, however many of its players are visited.
    managers.asked.clear();
    update_players_daily();
    EXPECT_EQ(managers.asked[0], 1);
    EXPECT_EQ(managers.asked[1], 1);
}

}  // namespace

// On a day that is neither his person day nor his weekly day, a player of no great reputation is visited
// only if his club's division has a competition running; with no competition at all nobody is.
TEST_F(PLAYER_UPDATE, a_quiet_day_visits_only_the_players_of_a_club_whose_division_runs)
{
    // Club 0's players are visited on a quiet day only when both hold: a competition is running
    // and it is the club's own division. The second and third cases take away one of the two each.
    struct CASE {
        bool league_runs;
        std::int32_t division_of_club_0;
    };
    for (const CASE& c : {CASE{true, 0}, CASE{false, 0}, CASE{true, -1}}) {
        SCOPED_TRACE(testing::Message() << "league runs " << c.league_runs << ", division " << c.division_of_club_0);
        test_support::TEST_COMP league(0);
        comp_objects().clear();
        if (c.league_runs) comp_objects().assign(1, &league);
        // Only club 0 is given a division; club 1 keeps -1, so its players serve as a comparison
        // in each case.
        database_tables().clubs.records[0].division = c.division_of_club_0;
        game_state().club_runtime[0].league_shift = game_state().club_runtime[1].league_shift = 3;
        for (std::int32_t id = 0; id < player_count; ++id) {
            STAFF& s = staff(id);
            s.adaptability = s.personal_87 = s.determination = 20;
            for (std::int8_t& p : s.personal_89) p = 20;
            // Below the 5000 with which other tests get a player visited every day, so reputation
            // doesn't open the gate here.
            player(id).current_reputation = 4749;
            contract(id).contentment = 0;
        }
        // Read before the run, because run_days leaves the date on the next day and the gates
        // below must be asked about the day just played.
        const int day = game_state().today.day;
        run_days(1);
        // The list points at a league that lives only for this round of the loop, so it is emptied
        // before the league is gone.
        comp_objects().clear();
        for (std::int32_t id = 0; id < player_count; ++id) {
            const bool quiet = !is_person_day(id, day) && !passes_day_gate(id, day, 7);
            const bool running = c.league_runs && c.division_of_club_0 == 0 && staff(id).club == 0;
            const int mood = contract(id).contentment;
            // Mood serves as the sign of a visit: with this set-up a visited player gains at least
            // 10, as in the rising club's test, and one who wasn't visited still has 0.
            if (quiet && !running) EXPECT_EQ(mood, 0) << id;
            else EXPECT_GE(mood, 10) << id;
        }
    }
}

// The evening's redistribution takes every change of figures since the last one: of a player the walk
// visits (changed between evenings) and of a player record no visited person links to.
TEST_F(PLAYER_UPDATE, an_evenings_redistribution_ranks_players_changed_outside_the_walk_and_unlinked_ones)
{
    const std::vector<std::int16_t> kept = game_ability_distribution().sorted();
    ASSERT_EQ(kept.size(), std::size_t(player_count));
    redistribute_abilities();  // the ranking kept from here on
    // Player 7 loses the link from his person, so the daily walk can't reach him; player 12 keeps
    // his. Both records are changed directly, after the ranking was kept, and the next
    // redistribution must notice both.
    constexpr std::int32_t unlinked = 7, visited = 12;
    staff(unlinked).player = -1;
    // 250 is above the largest kept value, 159, so he must rank first, and his equal potential
    // doesn't hold him back. As no kept value is 250, the figure can only stay until the first
    // redistribution, which is what the loop below waits for.
    player(unlinked).current_ability = player(unlinked).potential_ability = 250;
    player(visited).current_ability = 1;
    // Ability 1 puts him last, and a potential of 0 is no ceiling, so he receives the smallest
    // kept value, 60, in full.
    player(visited).potential_ability = 0;
    int day = 0;
    while (player(unlinked).current_ability == 250 && day < 200) {
        run_days(1);
        ++day;
    }
    ASSERT_LT(day, 200) << "no evening redistributed the abilities";
    EXPECT_EQ(+player(unlinked).current_ability, +kept.back());
    EXPECT_EQ(+player(visited).current_ability, +kept.front());
}
