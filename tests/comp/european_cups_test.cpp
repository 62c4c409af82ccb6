// The European club competitions in the national cups' test world: the European Cup's entry, draws, stages
// and moves into the UEFA Cup, the UEFA Cup's round table and transfer places, the Intertoto Cup's winners,
// the extra blocks of their state files, and the one-off finals.
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "base/random.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_rows.h"
#include "code/comp/cups/group_cup.h"
#include "code/comp/cups/table_cup.h"
#include "code/comp/host_country.h"
#include "code/comp/key_nation.h"
#include "code/comp/key_nation_scan.h"
#include "code/comp/eurocomp/asian_zone_cup.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/comp/league.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "tests/comp/national_cup_world.h"
#include "tests/comp/row_cup.h"
#include "tests/support/record_tables.h"
#include "tests/support/test_cup.h"

namespace cup_test {
namespace {

using eurocomp::EUROPEAN_CUP;
using eurocomp::INTERTOTO_CUP;

constexpr std::int32_t ec_id = 60, uefa_id = 61, intertoto_id = 62, super_id = 63, libertadores_id = 64,
                       concacaf_id = 65, asian_id = 66, asian_winners_id = 67, inter_american_id = 68,
                       asian_super_id = 69, world_club_id = 70, mercosur_id = 71;

class EUROPEAN_CUPS : public NATIONAL_CUP_WORLD {
protected:
    void SetUp() override
    {
        NATIONAL_CUP_WORLD::SetUp();
        EUROPEAN_CHAMPIONS_CUP = name_comp(ec_id, "UEFA European Champions League", -1);
        ::UEFA_CUP = name_comp(uefa_id, "UEFA Cup", -1);
        INTER_TOTO_CUP = name_comp(intertoto_id, "Inter-toto Cup", -1);
        EUROPEAN_SUPER_CUP = name_comp(super_id, "European Super Cup", -1);
        SOUTH_AMERICAN_COPA_LIBERTADORES = name_comp(libertadores_id, "South American Copa Libertadores", -1);
        SOUTH_AMERICAN_COPA_MERCOSUR = name_comp(mercosur_id, "South American Copa Mercosur", -1);
        CONCACAF_CHAMPIONS_CUP = name_comp(concacaf_id, "CONCACAF Champions Cup", -1);
        ASIAN_CHAMPIONS_CUP = name_comp(asian_id, "Asian Champions Cup", -1);
        ASIAN_CUP_WINNERS_CUP = name_comp(asian_winners_id, "Asian Cup Winners Cup", -1);
        INTER_AMERICAN_CUP = name_comp(inter_american_id, "inter-american cup", -1);
        ASIAN_SUPER_CUP = name_comp(asian_super_id, "Asian Super Cup", -1);
        WORLD_CLUB_CUP = name_comp(world_club_id, "World Club Cup", -1);
        for (std::int32_t c = 0; c < 400; ++c) {
            CLUB* club = database_tables().clubs.get(c);
            club->nation = c % 3;
            club->reputation = static_cast<std::int16_t>(9000 - 20 * c);
            club->continental_comp_id = -1;
            club->continental_place = 0;
        }
    }
    static std::int32_t nation_of(std::int32_t club) { return database_tables().clubs.get(club)->nation; }
    // A history row of the competition for 2001: its winner and runner-up.
    static void add_history(std::int32_t comp, std::int32_t winner, std::int32_t runner_up)
    {
        DATABASE_TABLES& t = database_tables();
        ASSERT_TRUE(t.add_comp_history_rows(1));
        CLUB_COMP_HISTORY& row = t.comp_history[t.comp_history.size() - 1];
        row.comp = comp;
        row.year = 2001;
        row.winners = winner;
        row.runners_up = runner_up;
    }
    // The playable-nations entries point into the nations and continents tables: a test that grows a table finds
    // their records again, by id, in the grown one.
    using KEY_ENTRY_IDS = std::vector<std::pair<std::int32_t, std::int32_t>>;
    static KEY_ENTRY_IDS key_entry_ids()
    {
        KEY_ENTRY_IDS ids;
        for (int i = 0; i < key_nation_total; ++i) {
            const KEY_NATION& entry = get_key_nation(i);
            ids.emplace_back(entry.nation ? std::int32_t{entry.nation->id} : -1,
                             entry.continent ? std::int32_t{entry.continent->id} : -1);
        }
        return ids;
    }
    static void repoint_key_entries(const KEY_ENTRY_IDS& ids)
    {
        DATABASE_TABLES& t = database_tables();
        for (int i = 0; i < key_nation_total; ++i) {
            KEY_NATION& entry = get_key_nation(i);
            const auto [nation, continent] = ids[static_cast<std::size_t>(i)];
            if (nation >= 0) entry.nation = t.nations.get(nation);
            if (continent >= 0) entry.continent = t.continents.get(continent);
        }
    }
    // The nations table grown to `total` records with ids, its first three kept as they were.
    static void grow_nations(std::int32_t total)
    {
        DATABASE_TABLES& t = database_tables();
        const KEY_ENTRY_IDS ids = key_entry_ids();
        std::vector<NATION> kept(t.nations.records.begin(), t.nations.records.begin() + 3);
        test_support::allocate_with_ids(t.nations, total);
        for (std::int32_t n = 0; n < total; ++n) {
            NATION& nation = t.nations.records[static_cast<std::size_t>(n)];
            if (n < 3) nation = kept[static_cast<std::size_t>(n)];
            nation.id = n;
        }
        repoint_key_entries(ids);
    }
    // Enters clubs from `first` on: the European Cup's blocks of entry kinds 1-4, the UEFA Cup's own clubs
    // and the Intertoto Cup's; the first club after them.
    static std::int32_t enter(std::int32_t first, std::int32_t comp, std::initializer_list<std::pair<int, int>> kinds)
    {
        std::int32_t c = first;
        for (const auto& [kind, count] : kinds)
            for (int k = 0; k < count; ++k, ++c) {
                CLUB* club = database_tables().clubs.get(c);
                club->continental_comp_id = comp;
                club->continental_place = static_cast<std::uint8_t>(kind);
            }
        return c;
    }
    static std::int32_t enter_all()
    {
        std::int32_t c = enter(0, ec_id, {{1, 16}, {2, 18}, {3, 19}, {4, 18}});
        c = enter(c, uefa_id, {{1, 40}, {2, 78}});
        return enter(c, intertoto_id, {{1, 60}});
    }
    template <class CLASS>
    static std::unique_ptr<CLASS> make(const char* stem, std::int32_t comp, std::int16_t year = 2001)
    {
        return std::make_unique<CLASS>(cup_row(stem), year, database_tables().comps.get(comp));
    }
    // Plays the competitions together, day by day, with random scores.
    static void play_together(std::initializer_list<COMP*> comps, const DATE& from, int days)
    {
        for (COMP* comp : comps) set_comp_object(comp->id(), comp);
        for (DATE day = from; day <= from.add_days(static_cast<std::int16_t>(days)); day = day.add_days(1)) {
            game_state().today = day;
            for (int part = 0; part < 3; ++part) {
                game_state().time_of_day = static_cast<std::uint8_t>(part);
                for (COMP* comp : comps) {
                    BLOB_LIST list;
                    fixture_manager->get_slot_fixtures(day.year, day.day, part, comp->id(), -1, -2, &list);
                    std::vector<FIXTURE> due;
                    for (BLOB_NODE* node = list.head; node; node = node->next) due.push_back(*static_cast<const FIXTURE*>(node->item()));
                    for (const FIXTURE& copy : due) {
                        if (!is_unplayed(copy)) continue;
                        FIXTURE* stored = fixture_manager->find_fixture(&copy);
                        if (!stored) continue;
                        const test_support::MATCH_SCORE s = test_support::random_score(*stored);
                        stored->home_goals = static_cast<std::uint8_t>(s.home);
                        stored->away_goals = static_cast<std::uint8_t>(s.away);
                        stored->home_goals_half = stored->away_goals_half = 0;
                        stored->home_goals_extra = static_cast<std::uint8_t>(s.home_extra);
                        stored->away_goals_extra = static_cast<std::uint8_t>(s.away_extra);
                        stored->home_shootout = static_cast<std::uint8_t>(s.home_pens);
                        stored->away_shootout = static_cast<std::uint8_t>(s.away_pens);
                        comp->process_fixture(*stored, nullptr);
                    }
                    comp->daily_update(day, 0);
                }
            }
            for (COMP* comp : comps) comp->daily_update(day, 1);
        }
    }
};

TEST_F(EUROPEAN_CUPS, entry_takes_exactly_71_clubs_and_refuses_70_or_72)
{
    enter(0, ec_id, {{1, 16}, {2, 18}, {3, 19}, {4, 18}});
    auto cup = make<EUROPEAN_CUP>("european_cup", ec_id);
    ASSERT_EQ(cup->entrants.size(), 55u);
    EXPECT_EQ(cup->team_value_count, 71);
    std::map<int, int> by_round;
    for (const CUP_ENTRANT& e : cup->entrants) ++by_round[e.seed];
    EXPECT_EQ(by_round, (std::map<int, int>{{0, 18}, {1, 19}, {2, 18}}));
    // The full list read backwards: the first-round clubs first.
    EXPECT_EQ(+cup->entrants[0].seed, 0);
    EXPECT_EQ(+cup->entrants[54].seed, 2);
    EXPECT_EQ(consistency(*cup), "");
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();

    for (const int change : {-1, +1}) {
        reports.clear();
        if (change < 0) database_tables().clubs.get(70)->continental_comp_id = -1;
        else enter(71, ec_id, {{4, 1}});
        auto refused = make<EUROPEAN_CUP>("european_cup", ec_id);
        EXPECT_TRUE(refused->entrants.empty()) << change;
        EXPECT_EQ(refused->team_value_count, 0) << change;
        EXPECT_GE(reports.error_count(), 1u) << change;
        if (change < 0) database_tables().clubs.get(70)->continental_comp_id = ec_id;
    }
}

// 32 clubs in seeding order for the draws: `nations` gives each club's nation.
std::vector<CLUB*> draw_clubs(const std::vector<std::int32_t>& nations)
{
    std::vector<CLUB*> out;
    for (std::size_t i = 0; i < nations.size(); ++i) {
        CLUB* club = database_tables().clubs.get(static_cast<std::int32_t>(100 + i));
        club->nation = nations[i];
        out.push_back(club);
    }
    return out;
}

TEST_F(EUROPEAN_CUPS, phase1_draw_keeps_pots_halves_and_nations_over_200_seeds)
{
    // Twelve nations: a nation's clubs spread over the pots, some sharing a pot.
    std::vector<std::int32_t> nations;
    for (int i = 0; i < 32; ++i) nations.push_back((i * 7) % 12);
    const std::vector<CLUB*> clubs = draw_clubs(nations);
    std::vector<const CLUB*> seeded(clubs.begin(), clubs.end());
    int split_pairs = 0, pairs = 0;
    for (int seed = 0; seed < 200; ++seed) {
        seed_random_numbers(seed);
        const auto groups = eurocomp::draw_phase1(seeded);
        std::set<std::int32_t> seen;
        std::map<std::int32_t, int> half_of;
        for (int g = 0; g < 8; ++g)
            for (int pot = 0; pot < 4; ++pot) {
                const std::int32_t id = groups[g][pot];
                ASSERT_GE(id, 100) << seed;
                const int index = id - 100;
                EXPECT_EQ(index / 8, pot) << "seed " << seed << ": every group takes one club of each pot";
                seen.insert(id);
                half_of[index] = g / 4;
            }
        EXPECT_EQ(seen.size(), 32u);
        // Partners (a nation's clubs pairing off in order) end in different halves unless both share a pot.
        std::vector<int> partner(32, -1);
        for (int i = 0; i < 32; ++i)
            for (int j = i + 1; j < 32 && partner[i] < 0; ++j)
                if (partner[j] < 0 && nations[i] == nations[j]) partner[i] = j, partner[j] = i;
        for (int i = 0; i < 32; ++i)
            if (partner[i] > i && partner[i] / 8 != i / 8) {
                ++pairs;
                split_pairs += half_of[i] != half_of[partner[i]] ? 1 : 0;
            }
    }
    // The partner rule yields only where a pot's half is full.
    EXPECT_GE(split_pairs * 100, pairs * 90) << split_pairs << " of " << pairs;
}

TEST_F(EUROPEAN_CUPS, phase1_draw_with_a_nation_filling_a_pot_still_fills_every_group)
{
    // Pot 1 holds six clubs of one nation whose partners sit in pot 2: the partner rule must yield.
    std::vector<std::int32_t> nations(32);
    for (int i = 0; i < 32; ++i) nations[i] = 3 + i;
    for (int i = 0; i < 6; ++i) nations[i] = nations[8 + i] = 1;
    const std::vector<CLUB*> clubs = draw_clubs(nations);
    std::vector<const CLUB*> seeded(clubs.begin(), clubs.end());
    for (int seed = 0; seed < 200; ++seed) {
        seed_random_numbers(seed);
        const auto groups = eurocomp::draw_phase1(seeded);
        std::set<std::int32_t> seen;
        for (const auto& group : groups)
            for (std::int32_t id : group) seen.insert(id);
        EXPECT_EQ(seen.size(), 32u) << seed;
        EXPECT_EQ(seen.count(-1), 0u) << seed;
    }
}

TEST_F(EUROPEAN_CUPS, phase2_draw_keeps_group_mates_and_nations_apart_over_200_seeds)
{
    // Winner and runner-up of each Phase 1 group; eight nations, two clubs each, never from one group.
    std::vector<std::int32_t> nations;
    for (int g = 0; g < 8; ++g) {
        nations.push_back(3 + g);
        nations.push_back(3 + (g + 3) % 8);
    }
    const std::vector<CLUB*> clubs = draw_clubs(nations);
    std::vector<const CLUB*> qualifiers(clubs.begin(), clubs.end());
    int restarted = 0;
    for (int seed = 0; seed < 200; ++seed) {
        seed_random_numbers(seed);
        int attempts = 0;
        const auto groups = eurocomp::draw_phase2(qualifiers, &attempts);
        restarted += attempts > 0 ? 1 : 0;
        std::set<std::int32_t> seen;
        for (const auto& group : groups) {
            std::set<int> origins, group_nations;
            for (int slot = 0; slot < 4; ++slot) {
                const int index = group[slot] - 100;
                ASSERT_GE(index, 0) << seed;
                seen.insert(group[slot]);
                if (attempts < 20) {
                    EXPECT_EQ(index % 2 == 0, slot < 2) << seed << ": winners take slots 1 and 2";
                    EXPECT_TRUE(origins.insert(index / 2).second) << seed;
                    EXPECT_TRUE(group_nations.insert(nations[index]).second) << seed;
                }
            }
        }
        EXPECT_EQ(seen.size(), 16u) << seed;
    }
    EXPECT_GT(restarted, 0);  // the rules do force restarts now and then
}

TEST_F(EUROPEAN_CUPS, uefa_round_table_for_145_and_147_entrants_and_the_first_share)
{
    struct CASE {
        int preliminary, rows, entrants, first_round_new;
    };
    for (const CASE& c : {CASE{0, 8, 145, 82}, CASE{4, 9, 147, 80}}) {
        const std::vector<CUP_ROUND> rows = eurocomp::uefa_cup_rounds(c.preliminary, 2001);
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        std::string fault;
        EXPECT_TRUE(round_rows_consistent(rows, c.entrants, 2001, false, &fault)) << fault;
        const CUP_ROUND first = rows[c.preliminary ? 1 : 0];
        EXPECT_EQ(+first.new_entrant_count, c.first_round_new);
        const CUP_ROUND second = rows[c.preliminary ? 2 : 1];
        EXPECT_EQ(+second.new_entrant_count, 55);
        EXPECT_EQ(+second.first_new_entrant, 82 + c.preliminary / 2);
        EXPECT_EQ(+rows[rows.size() - 5].new_entrant_count, 8);  // the Round of 32 takes the eight thirds
    }
    EXPECT_EQ(3000000 / 8 / 41, 9146);
}

TEST_F(EUROPEAN_CUPS, a_season_of_the_three_cups_moves_clubs_once_and_completes)
{
    enter_all();
    auto european = make<EUROPEAN_CUP>("european_cup", ec_id);
    auto uefa = make<eurocomp::UEFA_CUP>("uefa_cup", uefa_id);
    auto intertoto = make<INTERTOTO_CUP>("intertoto_cup", intertoto_id);
    ASSERT_EQ(uefa->entrants.size(), 145u);
    ASSERT_EQ(intertoto->entrants.size(), 60u);
    // The UEFA Cup's first payment: a ninth of... 3,000,000 / 8 rounds / 41 ties.
    EXPECT_EQ(uefa->prize_fund, 3000000);
    play_together({european.get(), uefa.get(), intertoto.get()}, DATE::DATE_from_dmy(20, 5, 2001), 380);

    EXPECT_EQ(intertoto->winners_moved, 1);
    const int n = uefa->own_count();
    std::set<std::int32_t> moved;
    for (int e = n; e < n + 27; ++e) {
        EXPECT_GE(+uefa->entrants[static_cast<std::size_t>(e)].team, 0) << e;
        moved.insert(+uefa->entrants[static_cast<std::size_t>(e)].team);
    }
    EXPECT_EQ(moved.size(), 27u);
    // The Intertoto winners, the qualifying losers and the Phase 1 thirds, group A's in the very last place.
    for (int e = n; e < n + 3; ++e) EXPECT_EQ(+intertoto->entrants[static_cast<std::size_t>(intertoto->entrant_of_club(+uefa->entrants[e].team))].place, entrant_winner);
    for (int e = n + 3; e < n + 19; ++e) EXPECT_EQ(+european->entrants[static_cast<std::size_t>(european->entrant_of_club(+uefa->entrants[e].team))].place, entrant_runner_up);
    auto* group_a = dynamic_cast<LEAGUE*>(european->stages[0].get());
    ASSERT_NE(group_a, nullptr);
    EXPECT_EQ(+uefa->entrants[static_cast<std::size_t>(n + 26)].team, +group_a->table[2].team);

    // Quarter-finals: a group winner at home against another group's runner-up.
    std::map<std::int32_t, std::pair<int, int>> phase2;  // club: group, row
    for (int g = 0; g < 4; ++g) {
        auto* group = dynamic_cast<LEAGUE*>(european->stages[static_cast<std::size_t>(8 + g)].get());
        ASSERT_NE(group, nullptr);
        for (int r = 0; r < 2; ++r) phase2[+group->table[static_cast<std::size_t>(r)].team] = {g, r};
    }
    for (int t = 0; t < 4; ++t) {
        const auto home = phase2.at(european->quarter_finalists[2 * t]);
        const auto away = phase2.at(european->quarter_finalists[2 * t + 1]);
        EXPECT_NE(home.first, away.first);
        EXPECT_NE(home.second, away.second);
        EXPECT_EQ(home.second, t % 2 == 0 ? 0 : 1);
    }
    EXPECT_TRUE(european->is_completed(1, 1));
    EXPECT_TRUE(uefa->is_completed(1, 1));
    EXPECT_EQ(european->last_stage, 12);
    std::map<int, int> places;
    for (const CUP_ENTRANT& e : dynamic_cast<CUP&>(*european->stages[12]).entrants) ++places[e.place];
    EXPECT_EQ(places[entrant_winner], 1);
    EXPECT_EQ(places[entrant_runner_up], 1);
    std::map<int, int> uefa_places;
    for (const CUP_ENTRANT& e : uefa->entrants) ++uefa_places[e.place];
    EXPECT_EQ(uefa_places[entrant_winner], 1);
    EXPECT_EQ(uefa_places[entrant_still_in], 0);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(EUROPEAN_CUPS, intertoto_takes_the_first_60_of_61_and_moves_its_winners_once_across_a_save)
{
    std::int32_t c = enter(0, uefa_id, {{1, 118}});
    enter(c, intertoto_id, {{1, 61}});
    auto uefa = make<eurocomp::UEFA_CUP>("uefa_cup", uefa_id);
    auto intertoto = make<INTERTOTO_CUP>("intertoto_cup", intertoto_id);
    ASSERT_EQ(intertoto->entrants.size(), 60u);
    EXPECT_LT(intertoto->entrant_of_club(c + 60), 0);
    EXPECT_EQ(+database_tables().clubs.get(c + 60)->continental_comp_id, intertoto_id);  // keeps its entry
    play_together({uefa.get(), intertoto.get()}, DATE::DATE_from_dmy(20, 5, 2001), 75);
    ASSERT_EQ(intertoto->winners_moved, 1);
    const std::vector<std::uint8_t> bytes = intertoto->write_state();
    auto copy = make<INTERTOTO_CUP>("intertoto_cup", intertoto_id);
    ASSERT_EQ(copy->read_state(bytes), 1);
    EXPECT_EQ(copy->winners_moved, 1);
    EXPECT_EQ(copy->write_state(), bytes);
    const int before = uefa->team_value_count;
    set_comp_object(uefa_id, uefa.get());
    copy->daily_update(DATE::DATE_from_dmy(1, 8, 2001), 1);
    EXPECT_EQ(uefa->team_value_count, before);  // moved once only
    set_comp_object(uefa_id, nullptr);
}

TEST_F(EUROPEAN_CUPS, extra_blocks_round_trip_and_damaged_ones_are_refused)
{
    enter(0, uefa_id, {{1, 118}});
    auto uefa = make<eurocomp::UEFA_CUP>("uefa_cup", uefa_id);
    uefa->preliminary = 4;
    std::vector<std::uint8_t> out;
    uefa->save_extra_to_disk(out);
    EXPECT_EQ(out, std::vector<std::uint8_t>{4});
    uefa->preliminary = 0;
    std::span<const std::uint8_t> rest(out);
    EXPECT_EQ(uefa->load_extra_from_disk(rest), 1);
    EXPECT_EQ(uefa->preliminary, 4);
    EXPECT_TRUE(rest.empty());
    const std::vector<std::uint8_t> odd{3};
    std::span<const std::uint8_t> bad(odd);
    EXPECT_LT(uefa->load_extra_from_disk(bad), 0);
    std::span<const std::uint8_t> none;
    EXPECT_LT(uefa->load_extra_from_disk(none), 0);
    // A save older than the byte loads with no preliminary round.
    uefa->loaded_save_version = 253955;
    EXPECT_EQ(uefa->load_extra_from_disk(none), 1);
    EXPECT_EQ(uefa->preliminary, 0);

    auto intertoto = std::make_unique<INTERTOTO_CUP>(cup_row("intertoto_cup"), 2001, database_tables().comps.get(intertoto_id));
    intertoto->winners_moved = 1;
    out.clear();
    intertoto->save_extra_to_disk(out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 0, 0, 0}));
    intertoto->winners_moved = 0;
    rest = out;
    EXPECT_EQ(intertoto->load_extra_from_disk(rest), 1);
    EXPECT_EQ(intertoto->winners_moved, 1);
    const std::vector<std::uint8_t> short_flag{1, 0};
    std::span<const std::uint8_t> cut(short_flag);
    EXPECT_LT(intertoto->load_extra_from_disk(cut), 0);
}

TEST_F(EUROPEAN_CUPS, a_european_cup_in_its_groups_round_trips_byte_exact)
{
    enter_all();
    auto european = make<EUROPEAN_CUP>("european_cup", ec_id);
    auto uefa = make<eurocomp::UEFA_CUP>("uefa_cup", uefa_id);
    play_together({european.get(), uefa.get()}, DATE::DATE_from_dmy(20, 5, 2001), 110);
    ASSERT_EQ(european->last_stage, 7);
    const std::vector<std::uint8_t> bytes = european->write_state();
    auto copy = make<EUROPEAN_CUP>("european_cup", ec_id);
    ASSERT_EQ(copy->read_state(bytes), 1);
    EXPECT_EQ(copy->last_stage, 7);
    EXPECT_EQ(copy->team_value_count, 71);
    EXPECT_EQ(copy->write_state(), bytes);
    std::vector<std::uint8_t> damaged(bytes.begin(), bytes.end() - 7);
    auto refused = make<EUROPEAN_CUP>("european_cup", ec_id);
    EXPECT_EQ(refused->read_state(damaged), 0);
}

TEST_F(EUROPEAN_CUPS, one_off_finals_pair_the_winners_and_the_double_winner_meets_the_runner_up)
{
    const auto past = [](std::int32_t comp, std::int32_t winner, std::int32_t runner_up) {
        test_support::TEST_CUP cup(comp, 2000, {winner, runner_up}, test_support::knockout_rows(2, day_of(1, 0, 2000), 2000, 1, 0, 3, 0, 0));
        add_comp_history_entry(cup, database_tables().clubs.get(winner), database_tables().clubs.get(runner_up), nullptr, nullptr);
    };
    past(ec_id, 1, 2);
    past(uefa_id, 3, 4);
    past(libertadores_id, 5, 6);
    past(concacaf_id, 7, 8);
    past(asian_id, 9, 10);
    past(asian_winners_id, 9, 11);
    struct CASE {
        const char* stem;
        std::int32_t comp;
        std::pair<std::int32_t, std::int32_t> clubs;
    };
    for (const CASE& c : {CASE{"eur_super_cup", super_id, {1, 3}}, CASE{"world_club_cup", world_club_id, {1, 5}},
                         CASE{"inter_amer_cup", inter_american_id, {7, 5}}, CASE{"asia_super_cup", asian_super_id, {10, 9}}}) {
        const std::int32_t comp = c.comp;
        const SUPER_CUP_ROW* row = nullptr;
        for (const SUPER_CUP_ROW& r : eurocomp::one_off_final_rows())
            if (std::string(r.stem) == c.stem) row = &r;
        ASSERT_NE(row, nullptr) << c.stem;
        auto final = make_super_cup(*row, 2001, database_tables().comps.get(comp));
        EXPECT_EQ((std::pair<std::int32_t, std::int32_t>{+final->entrants.at(0).team, +final->entrants.at(1).team}), c.clubs)
            << c.stem;
        EXPECT_EQ(consistency(*final), "") << c.stem;
    }
    // "30 February": 2 March, or 1 March in a leap year, before the move to a Sunday.
    EXPECT_EQ(eurocomp::inter_american_draw_day(2001).day, 2);
    EXPECT_EQ(eurocomp::inter_american_draw_day(2000).day, 1);
    EXPECT_EQ(eurocomp::inter_american_draw_day(2000).month, cup_dates::Mar);
}

// A CONCACAF season closed unplayed leaves no winner: the Inter-American final goes by a walkover, no error; the
// same cup still under way owes its winner, and the miss is reported.
TEST_F(EUROPEAN_CUPS, an_inter_american_final_without_a_concacaf_winner_reports_only_a_cup_still_owing_one)
{
    const std::int32_t winner = 5, runner_up = 6;
    test_support::TEST_CUP libertadores(libertadores_id, 2000, {winner, runner_up}, test_support::knockout_rows(2, day_of(1, 0, 2000), 2000, 1, 0, 3, 0, 0));
    add_comp_history_entry(libertadores, database_tables().clubs.get(winner), database_tables().clubs.get(runner_up), nullptr, nullptr);
    for (const bool closed : {true, false}) {
        reports.clear();
        test_support::TEST_CUP concacaf(concacaf_id, 2001, {}, test_support::knockout_rows(2, day_of(1, 0, 2001), 2001, 1, 0, 3, 0, 0));
        concacaf.season_closed = closed ? 1 : 0;
        set_comp_object(concacaf_id, &concacaf);
        const SUPER_CUP_ROW* row = nullptr;
        for (const SUPER_CUP_ROW& r : eurocomp::one_off_final_rows())
            if (std::string(r.stem) == "inter_amer_cup") row = &r;
        ASSERT_NE(row, nullptr);
        auto final = make_super_cup(*row, 2002, database_tables().comps.get(inter_american_id));
        EXPECT_EQ(reports.error_count(), closed ? 0u : 1u) << closed;
        set_comp_object(concacaf_id, nullptr);
    }
}

// ---- the Copa Libertadores ------------------------------------------------------------------------------

// The cup of the South American clubs marked for it, constructed as the game makes it.
std::unique_ptr<GROUP_CUP> make_group_cup(std::unique_ptr<COMP> made)
{
    auto* cup = dynamic_cast<GROUP_CUP*>(made.get());
    if (cup) made.release();
    return std::unique_ptr<GROUP_CUP>(cup);
}
std::unique_ptr<GROUP_CUP> make_libertadores(std::int16_t year = 2002)
{
    return make_group_cup(construct_conmebol_liber(year, database_tables().comps.get(libertadores_id)));
}

// The clubs of every group of four and of the knock-out stage: each club once in the groups; the knock-out
// takes `per_group` leading rows of each group, group 1's first, then the best of the next row; one winner.
void expect_a_sound_edition(GROUP_CUP& cup, int groups, int per_group, int best_next)
{
    std::set<std::int32_t> seen;
    std::vector<std::int32_t> through;
    std::vector<std::pair<int, std::int32_t>> next_row;  // points, club
    for (int g = 0; g < groups; ++g) {
        LEAGUE* group = cup.group(g);
        ASSERT_NE(group, nullptr) << g;
        ASSERT_EQ(group->table.size(), 4u) << g;
        for (std::size_t r = 0; r < 4; ++r) EXPECT_TRUE(seen.insert(+group->table[r].team).second) << g;
        for (int r = 0; r < per_group; ++r) through.push_back(+group->table[static_cast<std::size_t>(r)].team);
        next_row.emplace_back(+group->table[static_cast<std::size_t>(per_group)].overall.points,
                              +group->table[static_cast<std::size_t>(per_group)].team);
    }
    CUP* knockout = cup.knockout();
    ASSERT_NE(knockout, nullptr);
    ASSERT_EQ(knockout->entrants.size(), through.size() + static_cast<std::size_t>(best_next));
    std::vector<std::int32_t> entered;
    int winners = 0, runners_up = 0;
    for (const CUP_ENTRANT& e : knockout->entrants) {
        entered.push_back(+e.team);
        winners += e.place == entrant_winner ? 1 : 0;
        runners_up += e.place == entrant_runner_up ? 1 : 0;
    }
    std::multiset<std::int32_t> rest(entered.begin(), entered.end());
    for (std::int32_t club : through) {
        ASSERT_EQ(rest.count(club), 1u);
        rest.erase(club);
    }
    // The best of the next row: none left out has more points than one taken.
    for (const auto& [points, club] : next_row)
        if (!rest.count(club))
            for (const auto& [other_points, other] : next_row)
                if (rest.count(other)) {
                    EXPECT_GE(other_points, points);
                }
    EXPECT_EQ(rest.size(), static_cast<std::size_t>(best_next));
    // A runner-up taken as one of the best is marked qualified in his group.
    for (int g = 0; g < groups && best_next > 0; ++g) {
        const LEAGUE_TABLE_ROW row = cup.group(g)->table[static_cast<std::size_t>(per_group)];
        EXPECT_EQ(row.fate == fate_top_6, rest.count(+row.team) == 1) << g;
    }
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(runners_up, 1);
    EXPECT_TRUE(cup.is_completed(1, 1));
}

TEST_F(EUROPEAN_CUPS, libertadores_builds_on_its_entry_evening_and_plays_32_clubs_down_to_one_winner)
{
    enter(0, libertadores_id, {{1, 32}});
    auto cup = make_libertadores();
    ASSERT_NE(cup, nullptr);
    // Waiting: no table until the evening of 15 January.
    play_together({cup.get()}, DATE::DATE_from_dmy(10, cup_dates::Jan, 2002), 4);
    EXPECT_FALSE(cup->season_built);
    EXPECT_TRUE(cup->table.empty());
    play_together({cup.get()}, DATE::DATE_from_dmy(15, cup_dates::Jan, 2002), 0);
    ASSERT_TRUE(cup->season_built);
    EXPECT_EQ(cup->scope, comp_scope_international);
    EXPECT_EQ(cup->table.size(), 4u);
    // The knock-out table: round of 16 to a single-match final at its fixed venue that alone pays.
    const std::vector<CUP_ROUND> rows = eurocomp::libertadores_knockout_rows(2002);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(+rows[0].team_count, 16);
    EXPECT_EQ(+rows[3].tie_count, 1);
    EXPECT_EQ(+rows[3].venue, 4);

    // A save on the entry evening, in the groups and in the knock-out reads back byte for byte.
    const auto round_trip = [&](const char* when) {
        const std::vector<std::uint8_t> bytes = cup->write_state();
        auto copy = make_libertadores();
        ASSERT_EQ(copy->read_state(bytes), 1) << when;
        EXPECT_EQ(copy->write_state(), bytes) << when;
        EXPECT_EQ(copy->running, cup->running) << when;
    };
    round_trip("entry evening");
    play_together({cup.get()}, DATE::DATE_from_dmy(16, cup_dates::Jan, 2002), 60);
    round_trip("groups");
    play_together({cup.get()}, DATE::DATE_from_dmy(17, cup_dates::Mar, 2002), 45);
    ASSERT_NE(cup->knockout(), nullptr);
    round_trip("knock-out");
    play_together({cup.get()}, DATE::DATE_from_dmy(2, cup_dates::May, 2002), 60);
    expect_a_sound_edition(*cup, 8, 2, 0);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();

    // The next season waits again for its own entry evening.
    cup->start_new_season();
    EXPECT_EQ(+cup->season_year, 2003);
    EXPECT_FALSE(cup->season_built);
    EXPECT_TRUE(cup->team_pool.empty());
}

TEST_F(EUROPEAN_CUPS, libertadores_missed_or_short_edition_closes_unplayed_and_the_next_one_plays)
{
    struct CASE {
        const char* name;
        int marked;
        bool region;  // the clubs' nations lie in the seeding's region
        DATE first_day;
        bool plays;
    };
    // A game begun after the entry evening still builds before the first match day; one begun after it, or
    // with too few real clubs to enter, closes the edition once, unplayed. A short list takes the region's
    // best club not marked.
    const DATE entry = DATE::DATE_from_dmy(15, cup_dates::Jan, 2002);
    for (const CASE& c : {CASE{"late start, before the groups", 32, false, DATE::DATE_from_dmy(1, cup_dates::Feb, 2002), true},
                         CASE{"start after the first match day", 32, false, DATE::DATE_from_dmy(1, cup_dates::Jul, 2002), false},
                         CASE{"31 marked, the region fills", 31, true, entry, true},
                         CASE{"31 marked, none to fill", 31, false, entry, false}}) {
        for (std::int32_t k = 0; k < 400; ++k) database_tables().clubs.get(k)->continental_comp_id = -1;
        for (std::int32_t n = 0; n < 3; ++n) database_tables().nations.get(n)->continent = c.region ? SOUTH_AMERICA : -1;
        enter(0, libertadores_id, {{1, c.marked}});
        auto cup = make_libertadores();
        play_together({cup.get()}, c.first_day, 0);
        EXPECT_TRUE(cup->season_built) << c.name;
        EXPECT_EQ(cup->table.empty(), !c.plays) << c.name;
        EXPECT_EQ(cup->is_completed(1, 1), !c.plays) << c.name;
        if (c.plays) {
            std::set<std::int32_t> drawn;
            for (int g = 0; g < 8; ++g)
                for (int r = 0; r < 4; ++r) drawn.insert(cup->group_club(g, r));
            // Clubs 0-31: the marked ones, and for a short list club 31, the best of the region left.
            EXPECT_EQ(drawn.size(), 32u) << c.name;
            EXPECT_EQ(*drawn.begin(), 0) << c.name;
            EXPECT_EQ(*drawn.rbegin(), 31) << c.name;
            continue;
        }
        EXPECT_TRUE(cup->knockout() == nullptr) << c.name;
        // Closed and saved as such: a reload stays closed, and the roll-over restarts it.
        const std::vector<std::uint8_t> bytes = cup->write_state();
        auto copy = make_libertadores();
        ASSERT_EQ(copy->read_state(bytes), 1) << c.name;
        EXPECT_TRUE(copy->is_completed(1, 1)) << c.name;
        cup->start_new_season();
        EXPECT_FALSE(cup->season_built) << c.name;
        EXPECT_FALSE(cup->is_completed(1, 1)) << c.name;
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(EUROPEAN_CUPS, south_american_cups_played_1000_times_end_with_one_winner_and_no_club_twice)
{
    enter(0, libertadores_id, {{1, 32}});
    // The Mercosur's fixed list is not in this world: the region's best clubs stand in for it.
    for (std::int32_t n = 0; n < 3; ++n) database_tables().nations.get(n)->continent = SOUTH_AMERICA;
    struct CASE {
        std::unique_ptr<GROUP_CUP> cup;
        DATE entry;
        int groups, per_group, best_next;
    };
    CASE cases[] = {{make_libertadores(), DATE::DATE_from_dmy(15, cup_dates::Jan, 2002), 8, 2, 0},
                    {make_group_cup(construct_conmebol_merc(2002, database_tables().comps.get(mercosur_id))),
                     DATE::DATE_from_dmy(15, cup_dates::Jun, 2002), 5, 1, 3}};
    for (CASE& c : cases) {
        ASSERT_NE(c.cup, nullptr);
        for (int play = 0; play < 1000 && !HasFailure(); ++play) {
            const DATE entry = DATE::DATE_from_dmy(c.entry.get_day_of_month(), c.entry.get_month(),
                                                   static_cast<std::uint16_t>(c.cup->season_year));
            play_together({c.cup.get()}, entry, 200);
            expect_a_sound_edition(*c.cup, c.groups, c.per_group, c.best_next);
            c.cup->start_new_season();
        }
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(EUROPEAN_CUPS, mercosur_starts_its_own_season_on_1_june_and_pays_only_the_final_winner)
{
    auto cup = make_group_cup(construct_conmebol_merc(2002, database_tables().comps.get(mercosur_id)));
    // Created for the current year it keeps its season; a later year's 1 June starts the next.
    cup->daily_update(DATE::DATE_from_dmy(1, cup_dates::Jun, 2002), 0);
    EXPECT_EQ(+cup->season_year, 2002);
    cup->daily_update(DATE::DATE_from_dmy(1, cup_dates::Jun, 2003), 0);
    EXPECT_EQ(+cup->season_year, 2003);
    EXPECT_FALSE(cup->season_built);
    const std::vector<CUP_ROUND> rows = eurocomp::mercosur_knockout_rows(2003);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(+rows[0].team_count, 8);
    EXPECT_EQ(+rows[0].days_to_replay, 3);
    EXPECT_EQ(+rows[2].winner_prize, 2000000);
    EXPECT_EQ(+rows[2].loser_prize, 0);
    EXPECT_EQ(+rows[2].venue, 4);
}

// ---- the Oceania Club Championship ----------------------------------------------------------------------

constexpr std::int32_t oceania_id = 72;

// Oceania beside the test world's three nations: Australia (nation 3), New Zealand, Fiji, Tahiti, Papua New
// Guinea and the Solomon Islands (Melanesian), Tonga and Samoa (Polynesian); clubs 100-159 spread over them,
// reputation falling with the club number, the other clubs elsewhere.
class OCEANIA_CLUB_CHAMPIONSHIP_TEST : public EUROPEAN_CUPS {
protected:
    enum : std::int32_t { aus = 3, nzl, fij, tah, png, sol, ton, sam, nation_total };
    void SetUp() override
    {
        EUROPEAN_CUPS::SetUp();
        OCEANIA_CLUB_CHAMPIONSHIP = name_comp(oceania_id, "Oceania Club Championship", -1);
        DATABASE_TABLES& t = database_tables();
        grow_nations(nation_total);
        for (std::int32_t n = 0; n < nation_total; ++n) {
            NATION& nation = t.nations.records[static_cast<std::size_t>(n)];
            nation.continent = n < 3 ? 0 : oceania_continent;
        }
        OCEANIA = oceania_continent;
        AUSTRALIA = aus, NEW_ZEALAND = nzl, FIJI = fij, TAHITI = tah;
        PAPUA_NEW_GUINEA = png, SOLOMON_ISLANDS = sol, TONGA = ton, WESTERN_SAMOA = sam;
        for (std::int32_t c = 100; c < 160; ++c) nation_clubs(c, aus + c % (nation_total - aus));
    }
    static void nation_clubs(std::int32_t club, std::int32_t nation) { database_tables().clubs.get(club)->nation = nation; }
    static std::unique_ptr<GROUP_CUP> make_oceania(std::int16_t year)
    {
        return make_group_cup(construct_oceania_club_champ(year, database_tables().comps.get(oceania_id)));
    }
    static constexpr std::int32_t oceania_continent = 7;
};

TEST_F(OCEANIA_CLUB_CHAMPIONSHIP_TEST, the_draw_takes_one_club_of_each_island_and_two_nations_of_each_region)
{
    // Papua New Guinea holds the Melanesian and Tonga the Polynesian clubs of best reputation; one club each of
    // the Solomon Islands and Samoa, of the lowest reputation, must still be drawn beside them.
    for (std::int32_t c = 100; c < 160; ++c)
        if (nation_of(c) == sol || nation_of(c) == sam) nation_clubs(c, nation_of(c) == sol ? png : ton);
    nation_clubs(160, sol);
    nation_clubs(161, sam);
    std::set<std::int32_t> best_australian;
    for (std::int32_t c = 100; c < 160 && best_australian.size() < 3; ++c)
        if (nation_of(c) == aus) best_australian.insert(c);
    std::set<std::int32_t> australian_drawn;
    bool australian_in_group_a = false, australian_in_group_b = false;
    for (int seed = 1; seed <= 200 && !HasFailure(); ++seed) {
        seed_random_numbers(static_cast<std::uint32_t>(seed));
        const std::vector<std::int32_t> list = eurocomp::oceania_entrant_places();
        ASSERT_EQ(list.size(), 8u);
        std::map<std::int32_t, int> by_nation;
        for (std::size_t i = 0; i < list.size(); ++i) {
            ++by_nation[nation_of(list[i])];
            if (nation_of(list[i]) != aus) continue;
            // Without a past Australian champion one of its three best-reputed clubs enters.
            EXPECT_TRUE(best_australian.count(list[i])) << seed;
            australian_drawn.insert(list[i]);
            (i < 4 ? australian_in_group_a : australian_in_group_b) = true;
        }
        for (std::int32_t n = aus; n < nation_total; ++n) EXPECT_EQ(by_nation[n], 1) << "nation " << n << " seed " << seed;
        EXPECT_EQ(std::set<std::int32_t>(list.begin(), list.end()).size(), 8u) << seed;
    }
    // The groups are drawn: the ranking's shuffle puts a club in either group.
    EXPECT_GT(australian_drawn.size(), 1u);
    EXPECT_TRUE(australian_in_group_a && australian_in_group_b);

    // A nation without clubs leaves its place to Oceania's best-reputed club not drawn; with too few clubs in
    // all Oceania the edition cannot be filled.
    for (std::int32_t c = 100; c < 162; ++c)
        if (nation_of(c) == tah) nation_clubs(c, 0);
    const std::vector<std::int32_t> list = eurocomp::oceania_entrant_places();
    ASSERT_EQ(list.size(), 8u);
    std::map<std::int32_t, int> by_nation;
    for (std::int32_t club : list) ++by_nation[nation_of(club)];
    EXPECT_EQ(by_nation.count(0), 0u);
    EXPECT_EQ(by_nation.count(tah), 0u);
    EXPECT_EQ(std::set<std::int32_t>(list.begin(), list.end()).size(), 8u);
    for (std::int32_t c = 106; c < 162; ++c) nation_clubs(c, 0);
    EXPECT_EQ(eurocomp::oceania_entrant_places().size(), 6u);
}

TEST_F(OCEANIA_CLUB_CHAMPIONSHIP_TEST, an_edition_every_second_year_plays_eight_clubs_to_one_winner_with_its_third_place)
{
    // Created for 2000 it plays its first edition as 2001: drawn in August 2001, played in January 2002.
    auto cup = make_oceania(2000);
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(+cup->season_year, 2001);
    EXPECT_EQ(+make_oceania(2002)->season_year, 2002);
    EXPECT_EQ(cup->scope, comp_scope_international);

    // The knock-out: crossed semi-finals, then the final and the third-place match on one Sunday afternoon at
    // the host's national stadium and another venue; no round pays.
    const std::vector<CUP_ROUND> rows = eurocomp::oceania_knockout_rows(2001);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(+rows[0].round_code, round_semi_finals);
    EXPECT_NE(rows[0].first_match_rules & round_rule_fixed_pairing, 0);
    EXPECT_EQ(+rows[1].round_code, round_final);
    EXPECT_EQ(+rows[2].round_code, round_third_place);
    EXPECT_EQ(+rows[1].match_day, +rows[2].match_day);
    EXPECT_EQ(+rows[1].part_of_day, +rows[2].part_of_day);
    EXPECT_NE(+rows[1].venue, +rows[2].venue);
    EXPECT_EQ(DATE::DATE_from_day_of_year(rows[1].match_day, 2002).get_weekday(), cup_dates::Su);
    for (const CUP_ROUND& row : rows) {
        EXPECT_EQ(+row.winner_prize, 0);
        EXPECT_EQ(+row.loser_prize, 0);
    }

    const auto round_trip = [&](const char* when) {
        const std::vector<std::uint8_t> bytes = cup->write_state();
        auto copy = make_oceania(2001);
        ASSERT_EQ(copy->read_state(bytes), 1) << when;
        EXPECT_EQ(copy->write_state(), bytes) << when;
    };
    const DATE draw = DATE::DATE_from_dmy(20, cup_dates::Aug, 2001, cup_dates::Sa);
    play_together({cup.get()}, draw.add_days(-3), 2);
    EXPECT_FALSE(cup->season_built);
    play_together({cup.get()}, draw, 0);
    ASSERT_TRUE(cup->season_built);
    round_trip("draw evening");
    // Group A on Friday 11, Sunday 13 and Tuesday 15 January, group B the day after each: two matches a day,
    // in the afternoon and the evening but on the last days, both in the afternoon.
    std::map<int, std::multiset<int>> parts;
    for (int d = 1; d <= 31; ++d)
        for (const FIXTURE& f : fixtures_on(oceania_id, DATE::DATE_from_dmy(static_cast<std::int16_t>(d), cup_dates::Jan, 2002)))
            parts[d].insert(+f.part_of_day);
    const std::multiset<int> both = {cup_dates::afternoon, cup_dates::evening};
    const std::multiset<int> afternoons = {cup_dates::afternoon, cup_dates::afternoon};
    EXPECT_EQ(parts, (std::map<int, std::multiset<int>>{{11, both}, {12, both}, {13, both}, {14, both}, {15, afternoons},
                                                        {16, afternoons}}));
    // Plays the days from `from` to `to` (both included).
    const auto play_until = [&](DATE from, const DATE& to) {
        int days = 0;
        for (DATE d = from; d < to; d = d.add_days(1)) ++days;
        play_together({cup.get()}, from, days);
    };
    play_until(draw.add_days(1), DATE::DATE_from_dmy(11, cup_dates::Jan, 2002));
    EXPECT_EQ(cup->knockout(), nullptr);
    EXPECT_GT(cup->table[0].overall.played + cup->table[1].overall.played, 0);
    round_trip("groups");
    play_until(DATE::DATE_from_dmy(12, cup_dates::Jan, 2002), DATE::DATE_from_dmy(16, cup_dates::Jan, 2002));
    CUP* knockout = cup->knockout();
    ASSERT_NE(knockout, nullptr);
    // Group A's winner meets group B's runner-up, group A's runner-up group B's winner.
    ASSERT_EQ(knockout->entrants.size(), 4u);
    EXPECT_EQ(+knockout->entrants[0].team, cup->group_club(0, 0));
    EXPECT_EQ(+knockout->entrants[1].team, cup->group_club(1, 1));
    EXPECT_EQ(+knockout->entrants[2].team, cup->group_club(0, 1));
    EXPECT_EQ(+knockout->entrants[3].team, cup->group_club(1, 0));
    round_trip("knock-out");
    play_together({cup.get()}, DATE::DATE_from_dmy(17, cup_dates::Jan, 2002), 20);
    expect_a_sound_edition(*cup, 2, 2, 0);
    std::set<int> places;
    for (const CUP_ENTRANT& e : cup->knockout()->entrants) places.insert(e.place);
    EXPECT_EQ(places, (std::set<int>{entrant_winner, entrant_runner_up, entrant_third, entrant_fourth}));

    // Every second year, 1,000 times: one winner and no club twice.
    for (int play = 0; play < 1000 && !HasFailure(); ++play) {
        const std::int16_t year = cup->season_year;
        cup->start_new_season();
        ASSERT_EQ(+cup->season_year, year + 2);
        play_together({cup.get()}, DATE::DATE_from_dmy(15, cup_dates::Aug, static_cast<std::uint16_t>(year + 2)), 170);
        expect_a_sound_edition(*cup, 2, 2, 0);
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

// ---- the CONCACAF Merconorte Cup -------------------------------------------------------------------------

constexpr std::int32_t merconorte_id = 73, mls_id = 74, open_cup_id = 75;

// Mexico (nation 3), Colombia, Peru, Bolivia and the United States beside the test world's three nations;
// clubs 100-199 spread over them, reputation falling with the club number, the United States' clubs in its
// league; the other clubs elsewhere.
class MERCONORTE_TEST : public EUROPEAN_CUPS {
protected:
    enum : std::int32_t { mex = 3, col, per, bol, usa, nation_total };
    void SetUp() override
    {
        EUROPEAN_CUPS::SetUp();
        CONCACAF_MERCONORTE_CUP = name_comp(merconorte_id, "CONCACAF Merconorte Cup", -1);
        AMERICAN_MAJOR_LEAGUE = name_comp(mls_id, "American Major League", usa);
        US_OPEN_CUP = name_comp(open_cup_id, "US Open Cup", usa);
        DATABASE_TABLES& t = database_tables();
        grow_nations(nation_total);
        MEXICO = mex, COLOMBIA = col, PERU = per, BOLIVIA = bol, UNITED_STATES = usa;
        for (std::int32_t c = 100; c < 200; ++c) {
            CLUB* club = t.clubs.get(c);
            club->nation = mex + c % (nation_total - mex);
            club->division = club->nation == usa ? mls_id : 0;
        }
    }
    static std::unique_ptr<GROUP_CUP> make_merconorte(std::int16_t year)
    {
        return make_group_cup(construct_con_merc_cup(year, database_tables().comps.get(merconorte_id)));
    }
};

TEST_F(MERCONORTE_TEST, the_draw_takes_each_nations_clubs_and_the_united_states_league_and_cup_winners)
{
    // The best-reputed clubs of each nation: the first 3 x wanted of it (of the United States' six).
    std::map<std::int32_t, std::vector<std::int32_t>> clubs_of;
    for (std::int32_t c = 100; c < 200; ++c) clubs_of[nation_of(c)].push_back(c);
    const std::map<std::int32_t, int> wanted = {{mex, 4}, {col, 5}, {per, 3}, {bol, 2}, {usa, 2}};
    for (int seed = 1; seed <= 50 && !HasFailure(); ++seed) {
        seed_random_numbers(seed);
        const std::vector<std::int32_t> list = eurocomp::merconorte_entrant_places();
        ASSERT_EQ(list.size(), 16u);
        EXPECT_EQ(std::set<std::int32_t>(list.begin(), list.end()).size(), 16u);
        std::map<std::int32_t, int> by_nation;
        for (std::int32_t club : list) {
            const std::int32_t n = nation_of(club);
            ++by_nation[n];
            const std::vector<std::int32_t>& all = clubs_of[n];
            const auto rank = std::find(all.begin(), all.end(), club) - all.begin();
            EXPECT_LT(rank, 3 * wanted.at(n)) << "club " << club << " seed " << seed;
        }
        for (const auto& [n, count] : wanted) EXPECT_EQ(by_nation[n], count) << "nation " << n;
    }

    // With the open cup played: its winner and the league's champion; a double winner enters once, the
    // league's runner-up beside him.
    auto open_cup = make_group_cup(construct_con_merc_cup(2001, database_tables().comps.get(open_cup_id)));
    const ENTERED played(*open_cup);
    // Winners the history does not know: the league's best-reputed clubs stand in.
    std::vector<std::int32_t> list = eurocomp::merconorte_entrant_places();
    std::set<std::int32_t> american;
    for (std::int32_t club : list)
        if (nation_of(club) == usa) american.insert(club);
    EXPECT_EQ(american.size(), 2u);
    for (std::int32_t club : american) EXPECT_LT(std::find(clubs_of[usa].begin(), clubs_of[usa].end(), club) - clubs_of[usa].begin(), 6);
    const std::int32_t double_winner = clubs_of[usa][10], runner_up = clubs_of[usa][11];
    add_history(mls_id, double_winner, runner_up);
    add_history(open_cup_id, double_winner, clubs_of[usa][0]);
    list = eurocomp::merconorte_entrant_places();
    ASSERT_EQ(list.size(), 16u);
    american.clear();
    for (std::int32_t club : list)
        if (nation_of(club) == usa) american.insert(club);
    EXPECT_EQ(american, (std::set<std::int32_t>{double_winner, runner_up}));

    // A nation without clubs leaves its places to the region's best-reputed clubs not drawn.
    for (std::int32_t club : clubs_of[bol]) database_tables().clubs.get(club)->nation = 0;
    list = eurocomp::merconorte_entrant_places();
    ASSERT_EQ(list.size(), 16u);
    EXPECT_EQ(std::set<std::int32_t>(list.begin(), list.end()).size(), 16u);
    for (std::int32_t club : list) EXPECT_GE(nation_of(club), mex);
}

TEST_F(MERCONORTE_TEST, an_edition_plays_sixteen_clubs_to_one_winner_at_a_clubs_own_ground_without_prizes)
{
    const std::vector<CUP_ROUND> rows = eurocomp::merconorte_knockout_rows(2001);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(+rows[0].round_code, round_semi_finals);
    EXPECT_EQ(+rows[0].days_to_replay, 7);
    EXPECT_EQ(+rows[1].round_code, round_final);
    EXPECT_EQ(+rows[1].venue, 0);
    for (const CUP_ROUND& row : rows) {
        EXPECT_EQ(+row.winner_prize, 0);
        EXPECT_EQ(+row.loser_prize, 0);
    }

    auto cup = make_merconorte(2001);
    ASSERT_NE(cup, nullptr);
    const auto round_trip = [&](const char* when) {
        const std::vector<std::uint8_t> bytes = cup->write_state();
        auto copy = make_merconorte(2001);
        ASSERT_EQ(copy->read_state(bytes), 1) << when;
        EXPECT_EQ(copy->write_state(), bytes) << when;
    };
    play_together({cup.get()}, DATE::DATE_from_dmy(28, cup_dates::Jul, 2001), 3);
    EXPECT_FALSE(cup->season_built);
    play_together({cup.get()}, DATE::DATE_from_dmy(1, cup_dates::Aug, 2001), 0);
    ASSERT_TRUE(cup->season_built);
    round_trip("entry evening");
    play_together({cup.get()}, DATE::DATE_from_dmy(2, cup_dates::Aug, 2001), 80);
    EXPECT_EQ(cup->knockout(), nullptr);
    round_trip("groups");
    play_together({cup.get()}, DATE::DATE_from_dmy(22, cup_dates::Oct, 2001), 30);
    ASSERT_NE(cup->knockout(), nullptr);
    round_trip("knock-out");
    play_together({cup.get()}, DATE::DATE_from_dmy(22, cup_dates::Nov, 2001), 30);
    expect_a_sound_edition(*cup, 4, 1, 0);

    for (int play = 0; play < 1000 && !HasFailure(); ++play) {
        cup->start_new_season();
        play_together({cup.get()}, DATE::DATE_from_dmy(30, cup_dates::Jul, static_cast<std::uint16_t>(cup->season_year)), 140);
        expect_a_sound_edition(*cup, 4, 1, 0);
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

// ---- the CONCACAF Champions Cup --------------------------------------------------------------------------

TEST_F(MERCONORTE_TEST, the_concacaf_champions_cup_takes_its_eight_pays_the_whole_fund_in_round_shares_and_plays_1000_seasons)
{
    // Colombia and Peru in zone 7 (Central and North America), Bolivia in zone 6 (the Caribbean).
    database_tables().nations.get(col)->zone = 7;
    database_tables().nations.get(per)->zone = 7;
    database_tables().nations.get(bol)->zone = 6;
    std::map<std::int32_t, std::vector<std::int32_t>> clubs_of;
    for (std::int32_t c = 100; c < 200; ++c) clubs_of[nation_of(c)].push_back(c);
    const auto rank_in_nation = [&](std::int32_t club) {
        const std::vector<std::int32_t>& all = clubs_of[nation_of(club)];
        return std::find(all.begin(), all.end(), club) - all.begin();
    };
    for (int seed = 1; seed <= 50 && !HasFailure(); ++seed) {
        seed_random_numbers(seed);
        const std::vector<std::int32_t> list = eurocomp::concacaf_entrant_places();
        ASSERT_EQ(list.size(), 8u);
        EXPECT_EQ(std::set<std::int32_t>(list.begin(), list.end()).size(), 8u);
        std::map<std::int32_t, int> by_nation;
        for (std::int32_t club : list) ++by_nation[nation_of(club)];
        EXPECT_EQ(by_nation[mex], 2);
        EXPECT_EQ(by_nation[usa], 2);
        EXPECT_EQ(by_nation[col] + by_nation[per], 3);
        EXPECT_EQ(by_nation[bol], 1);
        // Without the open cup the United States' two come from the league's three best-reputed clubs.
        for (std::int32_t club : list) {
            if (nation_of(club) == usa) {
                EXPECT_LT(rank_in_nation(club), 3) << seed;
            }
        }
    }

    // A season: one winner, and the tie winners' shares pay the whole fund.
    const CUP_ROW* row = find_cup_row("con_champ");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->make, nullptr);
    std::unique_ptr<TABLE_CUP> cup = row->make(*row, 2001, database_tables().comps.get(concacaf_id));
    EXPECT_EQ(cup->scope, comp_scope_international);
    std::set<std::int32_t> drawn;
    for (const CUP_ENTRANT& e : cup->entrants) drawn.insert(+e.team);
    EXPECT_EQ(drawn.size(), 8u);
    EXPECT_EQ(drawn.count(-1), 0u);
    EXPECT_EQ(cup->prize_fund, 2000000);
    play_comp(*cup, DATE::DATE_from_dmy(1, cup_dates::Aug, 2001), 80);
    std::map<int, int> places;
    for (const CUP_ENTRANT& e : cup->entrants) ++places[e.place];
    EXPECT_EQ(places[entrant_winner], 1);
    EXPECT_EQ(places[entrant_runner_up], 1);
    EXPECT_EQ(places[-1], 6);
    EXPECT_LT(cup->prize_fund, 4);  // what the divisions leave

    // A save before the draw and on 28 September reads back byte for byte; 1,000 seasons with random
    // scores each end with one winner and no club twice.
    const auto round_trip = [&](const char* when) {
        const std::vector<std::uint8_t> bytes = cup->write_state();
        std::unique_ptr<TABLE_CUP> copy = row->make(*row, 2001, database_tables().comps.get(concacaf_id));
        ASSERT_EQ(copy->read_state(bytes), 1) << when;
        EXPECT_EQ(copy->write_state(), bytes) << when;
    };
    for (int play = 0; play < 1000 && !HasFailure(); ++play) {
        cup->start_new_season();
        const auto year = static_cast<std::uint16_t>(cup->season_year);
        std::set<std::int32_t> clubs;
        for (const CUP_ENTRANT& e : cup->entrants) clubs.insert(+e.team);
        ASSERT_EQ(clubs.size(), 8u);
        if (play == 0) round_trip("before the draw");
        play_comp(*cup, DATE::DATE_from_dmy(1, cup_dates::Aug, year), 58);
        if (play == 0) round_trip("on 28 September");
        play_comp(*cup, DATE::DATE_from_dmy(29, cup_dates::Sep, year), 20);
        std::map<int, int> placed;
        for (const CUP_ENTRANT& e : cup->entrants) ++placed[e.place];
        ASSERT_EQ(placed[entrant_winner], 1) << play;
        ASSERT_EQ(placed[-1], 6) << play;
    }

    // A region with six real clubs: the season is not played (no empty place plays as a club), it closes at
    // once without a winner, and the next season, the region whole again, is played.
    std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> moved;  // nation, division
    for (std::int32_t c = 106; c < 200; ++c) {
        CLUB* club = database_tables().clubs.get(c);
        moved[c] = {+club->nation, +club->division};
        club->nation = club->division = 0;
    }
    cup->start_new_season();
    EXPECT_TRUE(cup->is_completed(1, 1));
    const std::size_t rows_before = database_tables().comp_history.size();
    play_comp(*cup, DATE::DATE_from_dmy(1, cup_dates::Aug, static_cast<std::uint16_t>(cup->season_year)), 80);
    EXPECT_EQ(database_tables().comp_history.size(), rows_before);
    for (const auto& [club, was] : moved) {
        database_tables().clubs.get(club)->nation = was.first;
        database_tables().clubs.get(club)->division = was.second;
    }
    cup->start_new_season();
    EXPECT_FALSE(cup->is_completed(1, 1));
    play_comp(*cup, DATE::DATE_from_dmy(1, cup_dates::Aug, static_cast<std::uint16_t>(cup->season_year)), 80);
    std::map<int, int> placed;
    for (const CUP_ENTRANT& e : cup->entrants) ++placed[e.place];
    EXPECT_EQ(placed[entrant_winner], 1);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}


// ---- the Asian club cups -------------------------------------------------------------------------------

constexpr std::int32_t j_league_id = 76, k_league_id = 77, emperors_cup_id = 78, korean_cup_id = 79;

// Sixteen East nations (3-18, Japan 3 and South Korea 4) and sixteen West nations (19-34) in Asia beside the
// test world's three; clubs 100-227 four to a nation, reputation falling with the club number.
class ASIAN_CUPS_TEST : public EUROPEAN_CUPS {
protected:
    enum : std::int32_t { jpn = 3, kor = 4, first_west = 19, nation_total = 35 };
    static constexpr std::int32_t asia = 8;
    void SetUp() override
    {
        EUROPEAN_CUPS::SetUp();
        DATABASE_TABLES& t = database_tables();
        grow_nations(nation_total);
        for (std::int32_t n = 0; n < nation_total; ++n) {
            NATION& nation = t.nations.records[static_cast<std::size_t>(n)];
            nation.continent = n < 3 ? 0 : asia;
            nation.selection_flags = 0;
        }
        ASIA = asia;
        std::int32_t* const east[] = {&JAPAN, &SOUTH_KOREA, &CHINA, &HONG_KONG, &INDIA, &INDONESIA, &BANGLADESH,
                                      &BRUNEI_DARUSSALAM, &KAMPUCHEA, &LAOS, &MACAU, &MALAYSIA, &MALDIVES, &MYANMAR,
                                      &NEPAL, &NORTH_KOREA, &PAKISTAN, &SINGAPORE, &SRI_LANKA, &TAIWAN, &THAILAND,
                                      &THE_PHILIPPINES, &VIETNAM};
        std::int32_t* const west[] = {&IRAN, &SAUDI_ARABIA, &UZBEKISTAN, &QATAR, &AFGHANISTAN, &BAHRAIN, &IRAQ,
                                      &JORDAN, &KAZAKHSTAN, &KUWAIT, &KYRGYZSTAN, &LEBANON, &OMAN, &PALESTINE, &SYRIA,
                                      &TAJIKISTAN, &TURKMENISTAN, &UNITED_ARAB_EMIRATES, &YEMEN};
        for (std::size_t i = 0; i < std::size(east); ++i) *east[i] = i < 16 ? jpn + static_cast<std::int32_t>(i) : -1;
        for (std::size_t i = 0; i < std::size(west); ++i) *west[i] = i < 16 ? first_west + static_cast<std::int32_t>(i) : -1;
        for (std::int32_t c = 100; c < 228; ++c) t.clubs.get(c)->nation = jpn + (c - 100) % 32;
        JAPANESE_J_LEAGUE_1 = name_comp(j_league_id, "Japanese J-League 1", jpn);
        SOUTH_KOREA_LEAGUE = name_comp(k_league_id, "Korean League", kor);
        JAPANESE_EMPEROR_S_CUP = name_comp(emperors_cup_id, "Japanese Emperor's Cup", jpn);
        SOUTH_KOREA_FA_CUP = name_comp(korean_cup_id, "Korean FA Cup", kor);
    }
    void TearDown() override
    {
        set_comp_object(asian_id, nullptr);
        EUROPEAN_CUPS::TearDown();
    }
    static std::unique_ptr<TABLE_CUP> make_asian(const char* stem, std::int32_t comp, std::int16_t year = 2001)
    {
        const CUP_ROW* row = find_cup_row(stem);
        return row && row->make ? row->make(*row, year, database_tables().comps.get(comp)) : nullptr;
    }
    // The slots' clubs by nation; each zone's nations in its own half.
    static std::map<std::int32_t, int> by_nation(const std::vector<std::int32_t>& slots)
    {
        std::map<std::int32_t, int> out;
        for (std::size_t s = 0; s < slots.size(); ++s) {
            if (slots[s] < 0) continue;
            ++out[nation_of(slots[s])];
            EXPECT_EQ(nation_of(slots[s]) >= first_west, s >= 16) << s;
        }
        return out;
    }
};

TEST_F(ASIAN_CUPS_TEST, the_draws_take_one_club_a_nation_by_zone_with_the_pre_placed_winners_and_no_club_in_both_cups)
{
    // The holder is Japan's champion: Japan's league runner-up is entered in his place, and Japan sends two.
    const std::int32_t holder = 100, japan_second = 132, korea_champion = 101, iran_holder = 116;
    database_tables().nations.get(jpn)->selection_flags = 1;
    database_tables().nations.get(kor)->selection_flags = 1;
    add_history(asian_id, holder, 102);
    add_history(j_league_id, holder, japan_second);
    add_history(k_league_id, korea_champion, 133);
    // Korea's cup was won by its league champion, who plays the Championship: the cup's runner-up enters.
    add_history(emperors_cup_id, 164, 196);
    add_history(korean_cup_id, korea_champion, 165);
    add_history(asian_winners_id, iran_holder, 148);
    for (int seed = 1; seed <= 50 && !HasFailure(); ++seed) {
        seed_random_numbers(static_cast<std::uint32_t>(seed));
        const std::vector<std::int32_t> slots = eurocomp::asian_club_championship_slots(database_tables().comps.get(asian_id));
        ASSERT_EQ(slots.size(), 32u);
        EXPECT_EQ(slots[0], holder);
        EXPECT_NE(std::find(slots.begin(), slots.end(), japan_second), slots.end());
        EXPECT_NE(std::find(slots.begin(), slots.end(), korea_champion), slots.end());
        // Japan's second club leaves one East nation out.
        std::map<std::int32_t, int> nations = by_nation(slots);
        EXPECT_EQ(nations[jpn], 2);
        int east_nations = 0;
        for (std::int32_t n = kor; n < nation_total; ++n) {
            EXPECT_LE(nations[n], 1) << n;
            EXPECT_EQ(nations[n], n < first_west ? nations[n] : 1) << n;
            east_nations += n < first_west ? nations[n] : 0;
        }
        EXPECT_EQ(east_nations, 14);
        EXPECT_EQ(std::set<std::int32_t>(slots.begin(), slots.end()).size(), 32u);
    }

    // The Cup Winners' Cup beside the running Championship: none of its clubs, the holder in the West zone,
    // the cup winners (Korea's runner-up for a Championship club) pre-placed.
    auto championship = make_asian("asia_club_champ", asian_id);
    ASSERT_NE(championship, nullptr);
    set_comp_object(asian_id, championship.get());
    ASSERT_EQ(eurocomp::asian_club_championship_object(), championship.get());
    std::set<std::int32_t> in_championship;
    for (std::int32_t club : dynamic_cast<eurocomp::ASIAN_ZONE_CUP&>(*championship).slots) in_championship.insert(club);
    for (int seed = 1; seed <= 50 && !HasFailure(); ++seed) {
        seed_random_numbers(static_cast<std::uint32_t>(seed));
        const std::vector<std::int32_t> slots =
            eurocomp::asian_cup_winners_slots(database_tables().comps.get(asian_winners_id), championship.get());
        EXPECT_EQ(slots[16], iran_holder);
        EXPECT_NE(std::find(slots.begin(), slots.end(), 164), slots.end());
        EXPECT_NE(std::find(slots.begin(), slots.end(), 165), slots.end());
        std::map<std::int32_t, int> nations = by_nation(slots);
        for (std::int32_t club : slots) EXPECT_EQ(in_championship.count(club), 0u) << club;
        EXPECT_EQ(std::set<std::int32_t>(slots.begin(), slots.end()).size(), 32u);
    }
    // Too few East nations with clubs (Japan's two and twelve more) leave the zone's last slots empty.
    for (std::int32_t c = 100; c < 228; ++c)
        if (nation_of(c) >= 16 && nation_of(c) < first_west) database_tables().clubs.get(c)->nation = 0;
    const std::vector<std::int32_t> slots = eurocomp::asian_club_championship_slots(database_tables().comps.get(asian_id));
    EXPECT_EQ(slots[14], -1);
    EXPECT_EQ(slots[15], -1);
    EXPECT_EQ(std::count(slots.begin(), slots.end(), -1), 2);
}

TEST_F(ASIAN_CUPS_TEST, each_cup_plays_its_zones_groups_and_final_four_to_one_winner_1000_times_across_saves)
{
    for (const auto& [stem, comp, final_four] : {std::tuple{"asia_club_champ", asian_id, 3},
                                                 std::tuple{"asia_cup_winner", asian_winners_id, 1}}) {
        SCOPED_TRACE(stem);
        // The second cup plays after the first one's thousand seasons, with the same clubs: its own years.
        const std::uint16_t y = final_four == 3 ? 2001 : 3101;
        auto cup = make_asian(stem, comp, static_cast<std::int16_t>(y));
        ASSERT_NE(cup, nullptr);
        auto& zones = dynamic_cast<eurocomp::ASIAN_ZONE_CUP&>(*cup);
        EXPECT_EQ(cup->scope, comp_scope_international);
        EXPECT_EQ(cup->prize_fund, 4000000);
        ASSERT_EQ(cup->entrants.size(), 16u);
        ASSERT_NE(zones.zone_cup(eurocomp::asian_west), nullptr);
        const auto round_trip = [&](const char* when) {
            const std::vector<std::uint8_t> bytes = cup->write_state();
            auto copy = make_asian(stem, comp, static_cast<std::int16_t>(y));
            ASSERT_EQ(copy->read_state(bytes), 1) << when;
            EXPECT_EQ(copy->write_state(), bytes) << when;
            EXPECT_EQ(copy->last_stage, cup->last_stage) << when;
        };
        round_trip("entry");
        play_together({cup.get()}, DATE::DATE_from_dmy(1, cup_dates::Aug, y), 150);
        round_trip("zones");
        play_together({cup.get()}, DATE::DATE_from_dmy(29, cup_dates::Dec, y), 84);
        // 23 March: the Championship in its groups, the Cup Winners' Cup in its zones' last round.
        EXPECT_EQ(cup->last_stage, final_four == 3 ? 2 : 0);
        round_trip("groups");
        play_together({cup.get()}, DATE::DATE_from_dmy(24, cup_dates::Mar, static_cast<std::uint16_t>(y + 1)), 40);
        ASSERT_EQ(cup->last_stage, final_four);
        auto* four = dynamic_cast<CUP*>(cup->stages[static_cast<std::size_t>(final_four)].get());
        ASSERT_NE(four, nullptr);
        ASSERT_EQ(four->entrants.size(), 4u);
        // Each semi-final pairs the two zones: the Championship's group winner with the other group's
        // runner-up, the Cup Winners' Cup's East survivors with the West's.
        const auto east = [&](std::int32_t club) { return nation_of(club) < first_west; };
        EXPECT_TRUE(east(four->entrants[0].team) && !east(four->entrants[1].team));
        EXPECT_EQ(east(four->entrants[2].team), final_four == 1);
        EXPECT_EQ(east(four->entrants[3].team), final_four == 3);
        if (final_four == 3) {
            auto* east_group = dynamic_cast<LEAGUE*>(cup->stages[1].get());
            auto* west_group = dynamic_cast<LEAGUE*>(cup->stages[2].get());
            ASSERT_TRUE(east_group && west_group);
            EXPECT_EQ(+four->entrants[0].team, +east_group->table[0].team);
            EXPECT_EQ(+four->entrants[1].team, +west_group->table[1].team);
            EXPECT_EQ(+four->entrants[2].team, +west_group->table[0].team);
            EXPECT_EQ(+four->entrants[3].team, +east_group->table[1].team);
        }
        // The final and the third-place match on one Saturday, the evening and the afternoon.
        ASSERT_EQ(four->round_table.size(), 3u);
        EXPECT_EQ(+four->round_table[1].match_day, +four->round_table[2].match_day);
        EXPECT_EQ(+four->round_table[1].part_of_day, cup_dates::evening);
        EXPECT_EQ(+four->round_table[2].part_of_day, cup_dates::afternoon);
        round_trip("final four");
        play_together({cup.get()}, DATE::DATE_from_dmy(4, cup_dates::May, static_cast<std::uint16_t>(y + 1)), 30);
        std::set<int> places;
        for (const CUP_ENTRANT& e : four->entrants) places.insert(e.place);
        EXPECT_EQ(places, (std::set<int>{entrant_winner, entrant_runner_up, entrant_third, entrant_fourth}));
        EXPECT_TRUE(cup->is_completed(1, 1));

        // 1,000 seasons with random scores: each ends with one winner, its 32 clubs all different.
        for (int play = 0; play < 1000 && !HasFailure(); ++play) {
            cup->start_new_season();
            const auto year = static_cast<std::uint16_t>(cup->season_year);
            std::set<std::int32_t> clubs(zones.slots.begin(), zones.slots.end());
            ASSERT_EQ(clubs.size(), 32u) << play;
            play_together({cup.get()}, DATE::DATE_from_dmy(1, cup_dates::Aug, year), 310);
            ASSERT_EQ(cup->last_stage, final_four) << play;
            int winners = 0;
            for (const CUP_ENTRANT& e : dynamic_cast<CUP&>(*cup->stages[static_cast<std::size_t>(final_four)]).entrants)
                winners += e.place == entrant_winner ? 1 : 0;
            ASSERT_EQ(winners, 1) << play;
            ASSERT_TRUE(cup->is_completed(1, 1)) << play;
        }
        set_comp_object(comp, nullptr);
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}


// ---- the world club championship -----------------------------------------------------------------------

constexpr std::int32_t world_club_champ_id = 80;

// Six continents (Africa 1 to South America 6, Europe the strongest for clubs), two nations on each (3-14,
// the later nation better ranked); clubs 100-339 spread over them, reputation falling with the club number.
// The host is nation 13, in South America, not played.
class WORLD_CLUB_TEST : public EUROPEAN_CUPS {
protected:
    enum : std::int32_t { africa = 1, asia, europe, north_america, oceania, south_america, continent_total };
    static constexpr std::int32_t host = 13, nation_total = 15;
    void SetUp() override
    {
        EUROPEAN_CUPS::SetUp();
        FIFA_CLUB_WORLD_CHAMPIONSHIP = name_comp(world_club_champ_id, "FIFA Club World Championship", -1);
        DATABASE_TABLES& t = database_tables();
        {
            const KEY_ENTRY_IDS ids = key_entry_ids();
            test_support::allocate_with_ids(t.continents, continent_total);
            repoint_key_entries(ids);
        }
        static constexpr double strength[continent_total] = {0.0, 1.5, 1.2, 3.0, 1.0, 0.5, 2.5};
        for (std::int32_t c = 0; c < continent_total; ++c) t.continents.records[static_cast<std::size_t>(c)].club_strength = strength[c];
        AFRICA = africa, ASIA = asia, EUROPE = europe, NORTH_AMERICA = north_america, OCEANIA = oceania;
        SOUTH_AMERICA = south_america;
        grow_nations(nation_total);
        for (std::int32_t n = 0; n < nation_total; ++n) {
            NATION& nation = t.nations.records[static_cast<std::size_t>(n)];
            nation.continent = n < 3 ? 0 : 1 + (n - 3) / 2;
            nation.ranking_points = n;
            nation.selection_flags = 0;
            nation.standing = 20;  // strong enough to host
        }
        for (std::int32_t c = 100; c < 340; ++c) t.clubs.get(c)->nation = 3 + (c - 100) % 12;
        hosts.entries = {HOST_ENTRY{world_club_champ_id, 0, {{host, -1}, {-1, -1}, {-1, -1}}, host_chosen_fixed, 0, 0}};
        host_country = &hosts;
        // Europe's body runs the European Cup.
        KEY_NATION& body = key_nation_entries()[3];
        body.nation = nullptr;
        body.continent = t.continents.get(europe);
        body.comps.clear();
        body.comps.push_back(std::make_unique<test_support::TEST_CUP>(
            ec_id, 2000, std::vector<std::int32_t>{1, 2},
            test_support::knockout_rows(2, day_of(1, 0, 2000), 2000, 1, 0, 3, 0, 0)));
        reports.clear();
    }
    void TearDown() override
    {
        host_country = nullptr;
        reset_key_nations();
        EUROPEAN_CUPS::TearDown();
    }
    static std::int32_t continent_of(std::int32_t club)
    {
        return database_tables().nations.get(database_tables().clubs.get(club)->nation)->continent;
    }
    static std::unique_ptr<GROUP_CUP> make_world_club(std::int16_t year)
    {
        return make_group_cup(construct_world_club_champ(year, database_tables().comps.get(world_club_champ_id)));
    }
    HOST_COUNTRY hosts;
};

TEST_F(WORLD_CLUB_TEST, the_entry_takes_each_regions_winners_and_the_hosts_best_and_seeds_the_strongest_apart)
{
    // Europe's champion also won the UEFA Cup: its runner-up takes the second European place. North America's
    // champion and runner-up take its two places.
    add_history(ec_id, 104, 116);
    add_history(uefa_id, 104, 128);
    add_history(concacaf_id, 106, 107);
    std::vector<std::int32_t> host_best;
    for (std::int32_t c = 100; c < 340 && host_best.size() < 12; ++c)
        if (database_tables().clubs.get(c)->nation == host) host_best.push_back(c);
    static constexpr std::int32_t continent_of_place[12] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6, 6};
    for (int seed = 1; seed <= 50 && !HasFailure(); ++seed) {
        seed_random_numbers(static_cast<std::uint32_t>(seed));
        const std::vector<std::int32_t> list = eurocomp::world_club_entrant_places(2001, world_club_champ_id);
        ASSERT_EQ(list.size(), 12u);
        EXPECT_EQ(std::set<std::int32_t>(list.begin(), list.end()).size(), 12u);
        for (std::size_t p = 0; p < list.size(); ++p) EXPECT_EQ(continent_of(list[p]), continent_of_place[p]) << p;
        EXPECT_EQ(list[4], 104);
        EXPECT_EQ(list[5], 128);
        EXPECT_EQ(list[6], 106);
        EXPECT_EQ(list[7], 107);
        // The host, not played, sends one of its best-reputed clubs.
        EXPECT_EQ(+database_tables().clubs.get(list[11])->nation, host);
        EXPECT_NE(std::find(host_best.begin(), host_best.end(), list[11]), host_best.end());
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();

    // The seeding: the stronger continent, then the better-ranked nation, then the better reputation.
    const CLUB* european = database_tables().clubs.get(104);
    const CLUB* south_american = database_tables().clubs.get(112);
    const CLUB* later_nation = database_tables().clubs.get(113);
    EXPECT_LT(eurocomp::compare_world_club_seeding(european, south_american), 0);
    EXPECT_GT(eurocomp::compare_world_club_seeding(south_american, later_nation), 0);
    EXPECT_LT(eurocomp::compare_world_club_seeding(database_tables().clubs.get(104), database_tables().clubs.get(116)), 0);

    // The knock-out's prizes: the final's 6,000,000 and 5,000,000, the third-place match's 4,000,000 and 3,000,000.
    const std::vector<CUP_ROUND> rows = eurocomp::world_club_knockout_rows(2003);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(+rows[0].winner_prize, 0);
    EXPECT_EQ(+rows[1].winner_prize, 6000000);
    EXPECT_EQ(+rows[1].loser_prize, 5000000);
    EXPECT_EQ(+rows[2].winner_prize, 4000000);
    EXPECT_EQ(+rows[2].loser_prize, 3000000);
    EXPECT_EQ(+rows[1].match_day, +rows[2].match_day);
}

TEST_F(WORLD_CLUB_TEST, an_edition_seeds_three_groups_plays_the_best_runner_up_in_and_ends_with_one_winner_1000_times)
{
    // The edition of a game begun after its entry day closes once, unplayed; editions are in odd years.
    game_state().game_start_date = DATE::DATE_from_dmy(4, cup_dates::Jul, 2001);
    auto missed = make_world_club(2000);
    EXPECT_EQ(+missed->season_year, 2001);
    play_together({missed.get()}, DATE::DATE_from_dmy(4, cup_dates::Jul, 2001), 2);
    EXPECT_TRUE(missed->is_completed(1, 1));
    EXPECT_TRUE(missed->table.empty());
    set_comp_object(world_club_champ_id, nullptr);

    game_state().game_start_date = DATE::DATE_from_dmy(1, cup_dates::Jan, 2003);
    auto cup = make_world_club(2002);
    ASSERT_EQ(+cup->season_year, 2003);
    const auto round_trip = [&](const char* when) {
        const std::vector<std::uint8_t> bytes = cup->write_state();
        auto copy = make_world_club(2003);
        ASSERT_EQ(copy->read_state(bytes), 1) << when;
        EXPECT_EQ(copy->write_state(), bytes) << when;
    };
    // Entered on the Saturday nearest 5 February (8 February 2003).
    play_together({cup.get()}, DATE::DATE_from_dmy(1, cup_dates::Feb, 2003), 6);
    EXPECT_FALSE(cup->season_built);
    play_together({cup.get()}, DATE::DATE_from_dmy(8, cup_dates::Feb, 2003), 0);
    ASSERT_TRUE(cup->season_built);
    round_trip("entry evening");
    // Four pots of three in seeding order: each group one club of each pot, the three first seeded apart.
    std::vector<const CLUB*> seeded;
    for (int g = 0; g < 3; ++g)
        for (int r = 0; r < 4; ++r) seeded.push_back(database_tables().clubs.get(cup->group_club(g, r)));
    std::vector<const CLUB*> sorted = seeded;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CLUB* a, const CLUB* b) { return eurocomp::compare_world_club_seeding(a, b) < 0; });
    for (int g = 0; g < 3; ++g) {
        std::set<const CLUB*> group(seeded.begin() + 4 * g, seeded.begin() + 4 * g + 4);
        for (int pot = 0; pot < 4; ++pot) EXPECT_EQ(group.count(sorted[static_cast<std::size_t>(3 * pot + g)]), 1u) << g << pot;
    }
    play_together({cup.get()}, DATE::DATE_from_dmy(9, cup_dates::Feb, 2003), 175);
    EXPECT_EQ(cup->knockout(), nullptr);
    round_trip("groups");
    play_together({cup.get()}, DATE::DATE_from_dmy(3, cup_dates::Aug, 2003), 5);
    ASSERT_NE(cup->knockout(), nullptr);
    round_trip("knock-out");
    play_together({cup.get()}, DATE::DATE_from_dmy(9, cup_dates::Aug, 2003), 10);
    expect_a_sound_edition(*cup, 3, 1, 1);

    // Every second year, 1,000 times: one winner and no club twice.
    for (int play = 0; play < 1000 && !HasFailure(); ++play) {
        const std::int16_t year = cup->season_year;
        cup->start_new_season();
        ASSERT_EQ(+cup->season_year, year + 2);
        play_together({cup.get()}, DATE::DATE_from_dmy(1, cup_dates::Feb, static_cast<std::uint16_t>(year + 2)), 200);
        expect_a_sound_edition(*cup, 3, 1, 1);
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

}  // namespace
}  // namespace cup_test
