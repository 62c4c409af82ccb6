// The group cups that choose their clubs after they are made: the Dutch cup (on the evening the continental
// places are known) and the Brazilian champions cup (once the state championships are complete). Both wait with
// no table, start, play to one winner, and wait again in a new season.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>

#include "base/comp_text.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_stage.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/group_cup.h"
#include "code/database/records/club_record.h"
#include "code/services/continental_places.h"
#include "tests/comp/national_cup_world.h"
#include "tests/comp/row_cup.h"

namespace cup_test {
namespace {

constexpr std::int32_t cups_later_home_nation = 2;

class CUPS_LATER_PLACES_KNOWN : public CONTINENTAL_PLACES_SERVICES {
public:
    explicit CUPS_LATER_PLACES_KNOWN(int year) : year_(year) {}
    int last_computed_year() const override { return year_; }

private:
    int year_;
};

GROUP_CUP& as_group(std::unique_ptr<COMP>& comp) { return dynamic_cast<GROUP_CUP&>(*comp); }

// Plays the cup for at most `days` days from `from`; true when its knock-out stage ended with one winner and
// one runner-up, nobody still in, and the season closed.
bool cups_later_played_to_one_winner(GROUP_CUP& cup, const DATE& from, int days = 400)
{
    play_comp(cup, from, days);
    const COMP* knockout = cup.knockout();
    if (!cup.season_closed || !knockout) return false;
    std::map<int, int> places;
    for (const CUP_ENTRANT& e : knockout->cup_entrants()) ++places[e.place];
    return places[entrant_winner] == 1 && places[entrant_runner_up] == 1 && places[entrant_still_in] == 0;
}

// The Netherlands and Brazil as one nation's divisions and championships in spare record slots.
class LATER_CUP_WORLD : public NATIONAL_CUP_WORLD {
protected:
    void SetUp() override
    {
        NATIONAL_CUP_WORLD::SetUp();
        DUTCH_PREMIER_DIVISION = name_comp(30, "Dutch Premier Division", cups_later_home_nation);
        DUTCH_EERSTE_DIVISIE = name_comp(31, "Dutch Eerste Divisie", cups_later_home_nation);
        A_LOWER_DIVISION = name_comp(32, "A Lower Division", -1);
        DUTCH_KNVB_CUP = name_comp(33, "Dutch KNVB Cup", cups_later_home_nation);
        INTER_TOTO_CUP = name_comp(34, "Inter-toto Cup", -1);
        UEFA_CUP = name_comp(35, "UEFA Cup", -1);
        EUROPEAN_CHAMPIONS_CUP = name_comp(36, "UEFA European Champions League", -1);
        regions = {&BRAZILIAN_CENTRAL_STATE_CHAMPIONSHIP,   &BRAZILIAN_NORTH_STATE_CHAMPIONSHIP,
                   &BRAZILIAN_NORTHEAST_STATE_CHAMPIONSHIP, &BRAZILIAN_GOIAS_STATE_CHAMPIONSHIP,
                   &BRAZILIAN_SANTA_CATARINA_STATE_CHAMPIONSHIP, &BRAZILIAN_PERNAMBUCO_STATE_CHAMPIONSHIP,
                   &BRAZILIAN_RIO_DE_JANEIRO_STATE_CHAMPIONSHIP, &BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP,
                   &BRAZILIAN_MINAS_GERAIS_STATE_CHAMPIONSHIP, &BRAZILIAN_GAUCHO_STATE_CHAMPIONSHIP,
                   &BRAZILIAN_PARANA_STATE_CHAMPIONSHIP,    &BRAZILIAN_BAHIA_STATE_CHAMPIONSHIP};
        for (int r = 0; r < 12; ++r)
            *regions[static_cast<std::size_t>(r)] = name_comp(80 + r, "Brazilian State Championship", cups_later_home_nation);
        BRAZILIAN_NATIONAL_FIRST_DIVISION = name_comp(92, "Brazilian National First Division", cups_later_home_nation);
        BRAZILIAN_CHAMPIONS_CUP = name_comp(93, "Brazilian Champions Cup", cups_later_home_nation);
        BRAZILIAN_CUP = name_comp(94, "Brazilian Cup", cups_later_home_nation);
    }
    // The top division, the second division and `amateurs` Dutch clubs of the catch-all division; the top
    // division's first `continental` clubs play in the continental cups (Intertoto, UEFA and the champions'
    // cup in turn), listed in the club table before the rest of the top division.
    void holland(int premier, int second, int amateurs, int continental)
    {
        std::int32_t end = fill_divisions(0, cups_later_home_nation, {{DUTCH_PREMIER_DIVISION, premier}, {DUTCH_EERSTE_DIVISIE, second},
                                                           {A_LOWER_DIVISION, amateurs}});
        clear_clubs(end, 400);
        for (std::int32_t c = 0; c < 400; ++c) database_tables().clubs.get(c)->other_division = no_link;
        const std::int32_t cups[8] = {UEFA_CUP, EUROPEAN_CHAMPIONS_CUP, INTER_TOTO_CUP, UEFA_CUP,
                                      EUROPEAN_CHAMPIONS_CUP, INTER_TOTO_CUP, UEFA_CUP, EUROPEAN_CHAMPIONS_CUP};
        for (int k = 0; k < continental && k < premier && k < 8; ++k) database_tables().clubs.get(k)->continental_comp_id = cups[k];
    }
    // No divisions; the first `count` clubs from 100 on (best first) in the state championships, the region
    // turning with each club, the first `first_division` of them also in the national first division.
    void brazil(int count, int first_division = 0)
    {
        clear_clubs(0, 400);
        for (std::int32_t c = 0; c < 400; ++c) {
            CLUB* club = database_tables().clubs.get(c);
            club->other_division = no_link;
            club->reputation = static_cast<std::int16_t>(1000 - c);
            test_support::set_text(club->name, "Clube");
        }
        for (int k = 0; k < 120; ++k) {
            CLUB* club = database_tables().clubs.get(100 + k);
            club->other_division = k < count ? *regions[static_cast<std::size_t>(k % 12)] : no_link;
            club->division = k < first_division ? BRAZILIAN_NATIONAL_FIRST_DIVISION : no_link;
        }
    }
    std::array<std::int32_t*, 12> regions{};
};

class DUTCH_CUP : public LATER_CUP_WORLD {
protected:
    void SetUp() override
    {
        LATER_CUP_WORLD::SetUp();
        holland(18, 18, 60, 7);
    }
    static CLUB_COMP* cup_record() { return database_tables().comps.get(DUTCH_KNVB_CUP); }
};

class BRAZIL_CHAMPIONS : public LATER_CUP_WORLD {
protected:
    void SetUp() override
    {
        LATER_CUP_WORLD::SetUp();
        brazil(120);
    }
    static CLUB_COMP* cup_record() { return database_tables().comps.get(BRAZILIAN_CHAMPIONS_CUP); }
    static void name(std::int32_t club, const char* text) { test_support::set_text(database_tables().clubs.get(club)->name, text); }
};

TEST_F(DUTCH_CUP, waits_for_the_continental_places_then_fills_eighty_six_places_and_starts)
{
    set_today(day_of(1, 6, 2001), 0);
    std::unique_ptr<COMP> made = construct_hol_cup(2001, cup_record());
    GROUP_CUP& cup = as_group(made);
    EXPECT_EQ(cup.running, 0);
    EXPECT_TRUE(cup.table.empty());
    EXPECT_TRUE(cup.team_pool.empty());
    const ENTERED entered(cup);
    cup.daily_update(day_of(2, 6, 2001), 1);
    EXPECT_TRUE(cup.table.empty()) << "the places of 2001 are not known yet";

    CUPS_LATER_PLACES_KNOWN places(2001);
    SCOPED_SERVICE<CONTINENTAL_PLACES_SERVICES> installed(&places);
    cup.daily_update(day_of(3, 6, 2001), 0);
    EXPECT_TRUE(cup.table.empty()) << "the choice is made on the evening call";
    cup.daily_update(day_of(3, 6, 2001), 1);
    ASSERT_EQ(cup.running, 1);
    EXPECT_EQ(cup.table.size(), 4u);
    EXPECT_EQ(cup.last_stage, 18);
    std::set<std::int32_t> clubs;
    for (int g = 0; g < 20; ++g) {
        const LEAGUE* group = cup.group(g);
        ASSERT_NE(group, nullptr) << g;
        EXPECT_EQ(group->table.size(), g == 19 ? 3u : 4u) << g;
        for (const LEAGUE_TABLE_ROW& row : group->table.rows) EXPECT_TRUE(clubs.insert(+row.team).second);
    }
    // The seven continental clubs wait in the last slots: Intertoto, then UEFA, then the champions' cup.
    const std::vector<std::int32_t> late(cup.team_pool.begin() + 79, cup.team_pool.end());
    EXPECT_EQ(late, (std::vector<std::int32_t>{2, 5, 0, 3, 6, 1, 4}));
    for (std::int32_t id : late) EXPECT_TRUE(clubs.insert(id).second);
    EXPECT_EQ(clubs.size(), 86u);
    // Every club of the second division and the eleven top-level clubs outside the continental cups play in
    // the groups; the amateurs make up the fifty other places.
    for (std::int32_t c = 7; c < 36; ++c) EXPECT_TRUE(clubs.count(c)) << c;
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
    std::string fault;
    EXPECT_TRUE(round_rows_consistent(cup.knockout_rows(), 46, 2001, false, &fault)) << fault;
}

TEST_F(DUTCH_CUP, an_eighth_continental_club_plays_the_groups_in_place_of_an_amateur)
{
    // Three clubs in the champions' cup, three in the UEFA Cup and two in the Intertoto Cup.
    holland(18, 18, 60, 8);
    CUPS_LATER_PLACES_KNOWN places(2001);
    SCOPED_SERVICE<CONTINENTAL_PLACES_SERVICES> installed(&places);
    set_today(day_of(1, 6, 2001), 0);
    std::unique_ptr<COMP> made = construct_hol_cup(2001, cup_record());
    GROUP_CUP& cup = as_group(made);
    cup.daily_update(day_of(1, 6, 2001), 1);
    ASSERT_EQ(cup.running, 1);
    ASSERT_EQ(cup.team_pool.size(), 86u);
    std::set<std::int32_t> grouped, pool;
    for (int g = 0; g < 20; ++g)
        for (const LEAGUE_TABLE_ROW& row : cup.group(g)->table.rows) {
            EXPECT_TRUE(pool.insert(+row.team).second);
            grouped.insert(+row.team);
        }
    for (std::size_t k = 79; k < 86; ++k) EXPECT_TRUE(pool.insert(cup.team_pool[k]).second);
    EXPECT_EQ(pool.size(), 86u);
    // Every club of both divisions plays; the amateurs fill the 50 places left.
    for (std::int32_t c = 0; c < 36; ++c) EXPECT_TRUE(pool.count(c)) << c;
    EXPECT_EQ(std::count_if(pool.begin(), pool.end(), [](std::int32_t c) { return c >= 36; }), 50);
    // The second Intertoto club, the UEFA clubs and the champions' cup clubs wait for the knock-out; the
    // first Intertoto club plays the groups.
    const std::vector<std::int32_t> late(cup.team_pool.begin() + 79, cup.team_pool.end());
    EXPECT_EQ(late, (std::vector<std::int32_t>{5, 0, 3, 6, 1, 4, 7}));
    EXPECT_TRUE(grouped.count(2));
    EXPECT_EQ(get_debug_text().find("continental places"), std::string::npos) << get_debug_text();
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(DUTCH_CUP, the_first_continental_club_displaces_a_group_winner_and_every_first_tie_crosses_the_sides)
{
    CUPS_LATER_PLACES_KNOWN places(2001);
    SCOPED_SERVICE<CONTINENTAL_PLACES_SERVICES> installed(&places);
    for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE(trial);
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(static_cast<std::uint32_t>(700 + trial));
        set_today(day_of(1, 6, 2001), 0);
        std::unique_ptr<COMP> made = construct_hol_cup(2001, cup_record());
        GROUP_CUP& cup = as_group(made);
        const std::int32_t first_continental = 2;
        play_comp(cup, day_of(1, 6, 2001), 0);  // the clubs are chosen on the first evening
        ASSERT_EQ(cup.team_pool.size(), 86u);
        const std::vector<std::int32_t> third_round(cup.team_pool.begin() + 80, cup.team_pool.end());
        play_comp(cup, day_of(2, 6, 2001), 70);  // the groups end on 18 August
        const COMP* knockout = cup.knockout();
        ASSERT_NE(knockout, nullptr);
        const std::span<const CUP_ENTRANT> e = knockout->cup_entrants();
        ASSERT_EQ(e.size(), 46u);
        std::set<std::int32_t> winners, runners_up;
        for (int g = 0; g < 20; ++g) winners.insert(cup.group_club(g, 0));
        for (int g = 0; g < 19; ++g) runners_up.insert(cup.group_club(g, 1));
        EXPECT_EQ(cup.group(19)->table.size(), 3u);
        // The three-club group sends only its winner on.
        const std::int32_t third_group_second = cup.group_club(19, 1);
        int displaced = 0, continental_seen = 0;
        for (std::size_t t = 0; t < 20; ++t) {
            const std::int32_t a = e[2 * t].team, b = e[2 * t + 1].team;
            EXPECT_NE(a, third_group_second);
            EXPECT_NE(b, third_group_second);
            // One club of each side: a runner-up (or the displaced winner) against a winner (or the
            // continental club that took its place).
            const auto winner_side = [&](std::int32_t x) { return winners.count(x) > 0 || x == first_continental; };
            const bool a_win = winner_side(a), b_win = winner_side(b);
            continental_seen += (a == first_continental) + (b == first_continental);
            if (a_win && b_win) ++displaced;
            else EXPECT_TRUE(runners_up.count(a_win ? b : a)) << t;
        }
        EXPECT_EQ(continental_seen, 1);
        EXPECT_LE(displaced, 1);
        std::vector<std::int32_t> late;
        for (std::size_t k = 40; k < 46; ++k) late.push_back(+e[k].team);
        EXPECT_EQ(late, third_round);
        EXPECT_TRUE(cups_later_played_to_one_winner(cup, day_of(10, 8, 2001))) << get_debug_text();
        EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
    }
}

TEST_F(DUTCH_CUP, completes_with_one_winner_from_many_entry_lists)
{
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE(trial);
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(static_cast<std::uint32_t>(300 + trial));
        // Short and long leagues, few or no amateurs, few continental clubs; every third list without the
        // continental places, chosen the evening before the first group day.
        holland(trial % 4 == 0 ? 4 + trial : 18, trial % 3 == 0 ? 30 : 18, trial % 5 == 0 ? trial : 60, trial % 7);
        set_today(day_of(1, 6, 2001), 0);
        CUPS_LATER_PLACES_KNOWN places(trial % 3 == 2 ? -1 : 2001);
        SCOPED_SERVICE<CONTINENTAL_PLACES_SERVICES> installed(&places);
        std::unique_ptr<COMP> made = construct_hol_cup(2001, cup_record());
        GROUP_CUP& cup = as_group(made);
        EXPECT_TRUE(cups_later_played_to_one_winner(cup, day_of(1, 6, 2001))) << get_debug_text();
        std::set<std::int32_t> seen;
        for (const CUP_ENTRANT& e : cup.knockout()->cup_entrants())
            if (e.team >= 0) { EXPECT_TRUE(seen.insert(+e.team).second); }
        EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
        reports.clear();
    }
}

TEST_F(DUTCH_CUP, the_waiting_and_the_started_states_round_trip_and_a_new_season_waits_again)
{
    set_today(day_of(1, 6, 2001), 0);
    std::unique_ptr<COMP> made = construct_hol_cup(2001, cup_record());
    GROUP_CUP& cup = as_group(made);
    const std::vector<std::uint8_t> waiting = cup.write_state(1);
    cup.save_to_disk(1);
    {
        std::unique_ptr<COMP> again = construct_hol_cup(2001, cup_record());
        EXPECT_TRUE(as_group(again).loaded);
        EXPECT_EQ(as_group(again).running, 0);
        EXPECT_EQ(as_group(again).write_state(1), waiting);
    }
    CUPS_LATER_PLACES_KNOWN places(2001);
    SCOPED_SERVICE<CONTINENTAL_PLACES_SERVICES> installed(&places);
    ASSERT_TRUE(cups_later_played_to_one_winner(cup, day_of(1, 6, 2001))) << get_debug_text();
    const std::vector<std::uint8_t> closed = cup.write_state(1);
    cup.save_to_disk(1);
    {
        std::unique_ptr<COMP> again = construct_hol_cup(2001, cup_record());
        EXPECT_EQ(as_group(again).team_pool, cup.team_pool);
        EXPECT_EQ(as_group(again).write_state(1), closed);
    }
    ASSERT_NE(get_comp_history_team(cup_record(), 0), nullptr);
    ASSERT_NE(get_comp_history_team(cup_record(), 1), nullptr);
    cup.start_new_season();
    EXPECT_EQ(cup.season_year, 2002);
    EXPECT_EQ(cup.running, 0);
    EXPECT_TRUE(cup.table.empty());
    EXPECT_TRUE(cup.team_pool.empty());
    EXPECT_EQ(cup.knockout(), nullptr);
    CUPS_LATER_PLACES_KNOWN next(2002);
    SCOPED_SERVICE<CONTINENTAL_PLACES_SERVICES> known(&next);
    EXPECT_TRUE(cups_later_played_to_one_winner(cup, day_of(1, 6, 2002))) << get_debug_text();
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

// The pool block typed as it stands in a state file: int32 size, then the club ids, -1 for an empty slot.
std::vector<std::uint8_t> typed_pool(std::int32_t size, const std::map<int, std::int32_t>& filled)
{
    std::vector<std::uint8_t> out;
    const auto put = [&out](std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(u >> (8 * b)));
    };
    put(size);
    for (int s = 0; s < size; ++s) put(filled.count(s) ? filled.at(s) : -1);
    return out;
}

TEST_F(DUTCH_CUP, a_typed_pool_with_empty_slots_reads_back_byte_for_byte_and_damage_is_refused)
{
    CUPS_LATER_PLACES_KNOWN places(2001);
    SCOPED_SERVICE<CONTINENTAL_PLACES_SERVICES> installed(&places);
    set_today(day_of(1, 6, 2001), 0);
    std::unique_ptr<COMP> made = construct_hol_cup(2001, cup_record());
    GROUP_CUP& cup = as_group(made);
    play_comp(cup, day_of(1, 6, 2001), 0);
    ASSERT_EQ(cup.team_pool.size(), 86u);
    // The groups have taken slots 0-78: the pool holds the seven continental clubs and 79 empty slots.
    const std::vector<std::uint8_t> pool = typed_pool(86, {{79, 2}, {80, 5}, {81, 0}, {82, 3}, {83, 6}, {84, 1}, {85, 4}});
    ASSERT_EQ(pool.size(), 348u);
    EXPECT_EQ(std::vector<std::uint8_t>(pool.begin(), pool.begin() + 8),
              (std::vector<std::uint8_t>{0x56, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
    const std::vector<std::uint8_t> written = cup.write_state(1);
    const auto at = std::search(written.begin(), written.end(), pool.begin(), pool.end());
    ASSERT_NE(at, written.end()) << "the pool block stands in the state file as typed";
    const std::size_t offset = static_cast<std::size_t>(at - written.begin());

    // A different typed pool in its place: read back and written out byte for byte.
    const std::vector<std::uint8_t> other = typed_pool(86, {{79, 40}, {81, 41}, {85, 42}});
    std::vector<std::uint8_t> typed = written;
    std::copy(other.begin(), other.end(), typed.begin() + static_cast<std::ptrdiff_t>(offset));
    std::unique_ptr<COMP> again = construct_hol_cup(2001, cup_record());
    GROUP_CUP& read = as_group(again);
    ASSERT_EQ(read.read_state(typed), 1);
    EXPECT_EQ(read.team_pool[79], 40);
    EXPECT_EQ(read.team_pool[80], -1);
    EXPECT_EQ(read.team_pool[85], 42);
    EXPECT_EQ(read.write_state(1), typed);

    // A club outside the table, a pool of the wrong size and a cut block are refused; the state stays.
    for (const std::vector<std::uint8_t>& bad : {typed_pool(86, {{79, 400}}), typed_pool(86, {{80, -2}})}) {
        std::vector<std::uint8_t> damaged = written;
        std::copy(bad.begin(), bad.end(), damaged.begin() + static_cast<std::ptrdiff_t>(offset));
        EXPECT_EQ(read.read_state(damaged), 0);
        EXPECT_EQ(read.write_state(1), typed);
    }
    std::vector<std::uint8_t> resized = written;
    resized[offset] = 0x55;
    EXPECT_EQ(read.read_state(resized), 0);
    const std::vector<std::uint8_t> cut(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(offset + 100));
    EXPECT_EQ(read.read_state(cut), 0);
    EXPECT_EQ(read.write_state(1), typed);
    EXPECT_GT(reports.error_count(), 0u);
    reports.clear();

    // The damaged file on disk gives way to a new season, waiting for its clubs.
    std::vector<std::uint8_t> damaged = written;
    damaged[offset] = 0x55;
    ASSERT_TRUE(cup.write_state_file(1, damaged));
    std::unique_ptr<COMP> fresh = construct_hol_cup(2001, cup_record());
    EXPECT_FALSE(as_group(fresh).loaded);
    EXPECT_EQ(as_group(fresh).running, 0);
    EXPECT_TRUE(as_group(fresh).team_pool.empty());
    std::remove(cup.state_file_path());
    reports.clear();
}

TEST_F(BRAZIL_CHAMPIONS, named_clubs_take_their_entries_and_an_empty_one_the_best_of_its_region)
{
    // Every entry named but entry 3 (Rio): club 106 is the best of Rio's championship.
    const char* names[9] = {"Vila Nova Futebol Clube", "Clube N\xE1utico Capibaribe", "S\xE3o Raimundo Esporte Clube (AM)",
                            nullptr, "Gr\xEAmio Foot-Ball Porto-Alegrense", "Clube de Regatas do Flamengo",
                            "Clube Atl\xE9tico Paranaense", "Sport Club Corinthians Paulista", "Esporte Clube Bahia"};
    for (int k = 0; k < 9; ++k)
        if (names[k]) name(300 + k, names[k]);
    set_today(day_of(1, 4, 2001), 0);
    std::unique_ptr<COMP> made = construct_bra_champ_cup(2001, cup_record());
    GROUP_CUP& cup = as_group(made);
    EXPECT_EQ(cup.running, 0);
    EXPECT_TRUE(cup.table.empty());
    EXPECT_EQ(cup.team_pool, (std::vector<std::int32_t>{300, 301, 302, 106, 304, 305, 306, 307, 308}));
    // The byte of the literal's accented letter is the game's own.
    EXPECT_EQ(static_cast<unsigned char>(database_tables().clubs.get(301)->name[7]), 0xE1u);
}

// A state championship's finished table: its clubs in order with their points and games.
class STATE_TABLE : public LEAGUE {
public:
    struct ROW {
        std::int32_t club;
        int points, played;
    };
    STATE_TABLE(std::int32_t comp, const std::vector<ROW>& rows, bool closed)
    {
        record = database_tables().comps.get(comp);
        std::vector<std::int32_t> ids;
        for (const ROW& r : rows) ids.push_back(r.club);
        make_table(ids);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            table.rows[i].overall.points = static_cast<std::int16_t>(rows[i].points);
            table.rows[i].overall.played = static_cast<std::uint8_t>(rows[i].played);
        }
        season_closed = closed ? 1 : 0;
        set_comp_object(comp, this);
    }
    ~STATE_TABLE() override { set_comp_object(id(), nullptr); }
};

TEST_F(BRAZIL_CHAMPIONS, the_state_champions_enter_once_every_championship_is_complete)
{
    // Champions 300-311 in the order of the regions; the north-west regions share entry 0 (the best points
    // a game wins: 301), Goiás and Santa Catarina entry 1 (303).
    const int points[12][2] = {{20, 10}, {25, 10}, {18, 10}, {10, 5}, {12, 8}, {10, 10},
                               {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}};
    std::vector<std::unique_ptr<STATE_TABLE>> states;
    for (int r = 0; r < 12; ++r)
        states.push_back(std::make_unique<STATE_TABLE>(
            *regions[static_cast<std::size_t>(r)],
            std::vector<STATE_TABLE::ROW>{{300 + r, points[r][0], points[r][1]}, {320 + r, 1, points[r][1]}}, r != 7));
    set_today(day_of(1, 4, 2001), 0);
    std::unique_ptr<COMP> made = construct_bra_champ_cup(2001, cup_record());
    GROUP_CUP& cup = as_group(made);
    const ENTERED entered(cup);
    cup.daily_update(day_of(1, 4, 2001), 1);
    EXPECT_EQ(cup.running, 0) << "S\xE3o Paulo's championship is not complete";
    states[7]->season_closed = 1;
    cup.daily_update(day_of(2, 4, 2001), 1);
    ASSERT_EQ(cup.running, 1);
    std::set<std::int32_t> first;
    for (const LEAGUE_TABLE_ROW& row : cup.table.rows) first.insert(+row.team);
    EXPECT_EQ(first, (std::set<std::int32_t>{301, 303, 305}));
    EXPECT_EQ(std::vector<std::int32_t>(cup.team_pool.begin() + 3, cup.team_pool.end()),
              (std::vector<std::int32_t>{306, 307, 308, 309, 310, 311}));
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(BRAZIL_CHAMPIONS, the_leaders_enter_the_evening_before_the_first_group_day_when_a_championship_runs_late)
{
    std::vector<std::unique_ptr<STATE_TABLE>> states;
    for (int r = 0; r < 12; ++r)
        states.push_back(std::make_unique<STATE_TABLE>(*regions[static_cast<std::size_t>(r)],
                                                       std::vector<STATE_TABLE::ROW>{{300 + r, 9, 3}}, r != 0));
    set_today(day_of(1, 4, 2001), 0);
    std::unique_ptr<COMP> made = construct_bra_champ_cup(2001, cup_record());
    GROUP_CUP& cup = as_group(made);
    const ENTERED entered(cup);
    cup.daily_update(day_of(17, 5, 2001), 1);
    EXPECT_EQ(cup.running, 0);
    cup.daily_update(day_of(18, 5, 2001), 1);  // the evening before 19 June
    ASSERT_EQ(cup.running, 1);
    EXPECT_EQ(cup.table.size(), 3u);
    EXPECT_TRUE(cups_later_played_to_one_winner(cup, day_of(19, 5, 2001), 60)) << get_debug_text();
}

TEST_F(BRAZIL_CHAMPIONS, plays_a_preliminary_group_two_groups_and_crosswise_semi_finals_each_season)
{
    set_today(day_of(1, 4, 2001), 0);
    std::unique_ptr<COMP> made = construct_bra_champ_cup(2001, cup_record());
    GROUP_CUP& cup = as_group(made);
    for (int season = 0; season < 2; ++season) {
        SCOPED_TRACE(season);
        const auto year = static_cast<std::uint16_t>(2001 + season);
        // Without state championship objects every championship counts as complete: the first evening starts.
        play_comp(cup, day_of(1, 4, year), 20);  // to 21 May
        ASSERT_EQ(cup.running, 1);
        EXPECT_EQ(cup.table.size(), 3u);
        EXPECT_EQ(cup.last_stage, -1);
        play_comp(cup, day_of(22, 4, year), 45);  // to 6 July: the preliminary group is over
        ASSERT_EQ(cup.last_stage, 1);
        // Group 1 takes the preliminary winner, group 2 its runner-up.
        for (int g = 1; g <= 2; ++g) {
            const std::int32_t from_first = cup.group_club(0, g - 1);
            ASSERT_NE(cup.group(g), nullptr);
            EXPECT_EQ(cup.group(g)->table.size(), 4u);
            bool in = false;
            for (const LEAGUE_TABLE_ROW& row : cup.group(g)->table.rows) in = in || row.team == from_first;
            EXPECT_TRUE(in) << g;
        }
        play_comp(cup, day_of(7, 6, year), 15);  // to 22 July: the groups are over, the semi-finals made
        const COMP* knockout = cup.knockout();
        ASSERT_NE(knockout, nullptr);
        const std::span<const CUP_ENTRANT> e = knockout->cup_entrants();
        ASSERT_EQ(e.size(), 4u);
        EXPECT_EQ(+e[0].team, cup.group_club(1, 0));
        EXPECT_EQ(+e[1].team, cup.group_club(2, 1));
        EXPECT_EQ(+e[2].team, cup.group_club(1, 1));
        EXPECT_EQ(+e[3].team, cup.group_club(2, 0));
        EXPECT_TRUE(cups_later_played_to_one_winner(cup, day_of(23, 6, year), 30)) << get_debug_text();
        const CLUB* winner = get_comp_history_team(cup_record(), 0);
        ASSERT_NE(winner, nullptr);
        ASSERT_NE(get_comp_history_team(cup_record(), 1), nullptr);
        cup.start_new_season();
        EXPECT_EQ(cup.running, 0);
        EXPECT_TRUE(cup.table.empty());
        EXPECT_EQ(cup.team_pool.size(), 9u);
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(BRAZIL_CHAMPIONS, completes_with_one_winner_from_many_entry_lists_and_round_trips_its_state)
{
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE(trial);
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(static_cast<std::uint32_t>(900 + trial));
        // Fewer regional clubs: some entries are filled from the nation's best clubs when the phase starts.
        brazil(trial % 4 == 0 ? 5 : 12 * (trial % 4));
        set_today(day_of(1, 4, 2001), 0);
        std::unique_ptr<COMP> made = construct_bra_champ_cup(2001, cup_record());
        GROUP_CUP& cup = as_group(made);
        const std::vector<std::uint8_t> waiting = cup.write_state(1);
        cup.save_to_disk(1);
        std::unique_ptr<COMP> again = construct_bra_champ_cup(2001, cup_record());
        EXPECT_EQ(as_group(again).write_state(1), waiting);
        EXPECT_TRUE(cups_later_played_to_one_winner(as_group(again), day_of(1, 4, 2001), 150)) << get_debug_text();
        EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
        reports.clear();
    }
}

class LATER_CUPS : public LATER_CUP_WORLD {};

TEST_F(LATER_CUPS, a_club_through_from_a_group_has_the_cups_own_headline_and_the_shared_body)
{
    test_support::set_text(database_tables().clubs.get(5)->short_name, "Volendam");
    holland(18, 18, 60, 7);
    std::unique_ptr<COMP> dutch = construct_hol_cup(2001, database_tables().comps.get(DUTCH_KNVB_CUP));
    brazil(120);
    std::unique_ptr<COMP> champions = construct_bra_champ_cup(2001, database_tables().comps.get(BRAZILIAN_CHAMPIONS_CUP));
    struct CASE {
        COMP* cup;
        int stage, full;
        const char* expected;
    };
    const CASE cases[] = {
        {dutch.get(), -1, 0, "Volendam through to second round"},
        {dutch.get(), 7, 0, "Volendam through to second round"},
        {champions.get(), -1, 0, "Volendam through to group phase"},
        {champions.get(), 1, 0, "Volendam through to semi final"},
        {champions.get(), 0, 1, "Volendam have qualified from"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.expected);
        COMP_TEXT text;
        c.cup->describe_team_fate(5, 6, c.stage, 1000, nullptr, 0, 0, 0, c.full, text);
        ASSERT_NE(text.text(), nullptr);
        EXPECT_EQ(std::string(text.text()).rfind(c.expected, 0), 0u) << text.text();
    }
}

TEST_F(LATER_CUPS, the_dutch_cup_and_both_brazilian_cups_complete_a_thousand_times_with_short_lists)
{
    for (int i = 0; i < 1000; ++i) {
        const int kind = i % 3;
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(static_cast<std::uint32_t>(i + 5));
        std::unique_ptr<COMP> made;
        if (kind == 0) {
            holland(i % 4 == 0 ? 1 + i % 13 : 18, i % 6 == 0 ? i % 40 : 18, i % 5 == 0 ? i % 30 : 60, i % 8);
            CUPS_LATER_PLACES_KNOWN places(i % 7 == 0 ? -1 : 2001);
            SCOPED_SERVICE<CONTINENTAL_PLACES_SERVICES> installed(&places);
            set_today(day_of(1, 6, 2001), 0);
            made = construct_hol_cup(2001, database_tables().comps.get(DUTCH_KNVB_CUP));
            ASSERT_TRUE(cups_later_played_to_one_winner(as_group(made), day_of(1, 6, 2001))) << i << "\n" << get_debug_text();
        } else if (kind == 1) {
            brazil(i % 4 == 0 ? i % 15 : 120);
            set_today(day_of(1, 4, 2001), 0);
            made = construct_bra_champ_cup(2001, database_tables().comps.get(BRAZILIAN_CHAMPIONS_CUP));
            ASSERT_TRUE(cups_later_played_to_one_winner(as_group(made), day_of(1, 4, 2001), 150)) << i << "\n" << get_debug_text();
        } else {
            brazil(i % 4 == 2 ? i % 50 : 120, i % 5 == 0 ? 0 : 20);
            set_today(day_of(1, 0, 2001), 0);
            made = construct_row_cup<"bra_cup">(2001, database_tables().comps.get(BRAZILIAN_CUP));
            auto& cup = dynamic_cast<CUP&>(*made);
            ASSERT_EQ(cup.entrants.size(), 71u);
            ASSERT_TRUE(play_to_end(cup, day_of(1, 0, 2001))) << i << "\n" << get_debug_text();
        }
        ASSERT_EQ(reports.error_count(), 0u) << i << "\n" << get_debug_text();
    }
}

}  // namespace
}  // namespace cup_test
