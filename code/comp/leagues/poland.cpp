// The Polish first division: its row, the seeded groups, the second phase with carried points and the chain's
// season change.
#include "code/comp/leagues/league_tools.h"
#include "code/comp/leagues/poland.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/division_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/club_records.h"
#include "code/services/service_slot.h"

namespace {

// Runs the Polish first division as two seeded groups of eight, then as one table of sixteen, and
// heads the season change for the levels below. The league's own table is group A, stage 0 is
// group B and stage 1 the second phase. set_teams must fill team_pool before create_group_b reads
// its upper half. create_second_phase marks the championship clubs through other_division, which
// the table order then reads. Once that phase exists, winners and final positions come from it and
// not from the league's own table.
constexpr std::uint8_t polish_ruling_body = 31;

// Fourteen dates, enough for a group of eight to meet twice: seven opponents, two games each.
constexpr const char* second_phase =
    "17/11, 24/11, 2/3+1, 9/3+1, 16/3+1 We ev, 23/3+1, 30/3+1, 6/4+1, 13/4+1, 20/4+1, 27/4+1, 4/5+1, 11/5+1, 18/5+1";
// Group B's caption is this number plus one, so the two must stay next to each other.
constexpr std::int16_t group_a_code = 1055;
// The second division's play-off with the first division's 13th and 14th.
constexpr ROUND_LAYOUT polish_second_playoff_round = {28, 5, 1, 6, 3, 6, 1, 5, 1, 160, 4, 2, 4, 0, 2, round_rule_fixed_pairing,
                                               3, 4};
// Stage 0 here is counted in the second division, which owns the play-off; it is not group B.
constexpr KNOCKOUT_STAGE polish_second_playoff[] = {{.stage = 0, .rounds = {&polish_second_playoff_round, 1}}};
// The seed each seeding slot takes: slots 0-7 form group A, 8-15 group B.
constexpr int slot_seeds[16] = {1, 4, 5, 8, 9, 12, 13, 16, 2, 3, 6, 7, 10, 11, 14, 15};

LEAGUE_STAGE_SETTINGS group_settings(const LEAGUE& parent, int teams, std::int8_t stage, std::int16_t round_code)
{
    return parent_stage_settings(parent, teams, 2, stage, round_code);
}

// Copies results and goals but leaves points to the caller, which halves them. The played count is
// not touched either.
void carry(TABLE_TOTALS& to, const TABLE_TOTALS& from)
{
    to.won = from.won;
    to.drawn = from.drawn;
    to.lost = from.lost;
    to.goals_for = from.goals_for;
    to.goals_against = from.goals_against;
}

// The championship group's places (the first phase) and the second phase's champion and relegated clubs.
int poland_league_first_division_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE*,
                                 MATCH_STATS_BLOCK*)
{
    if (!team) return 0;
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    // Group A is stage -1 and group B stage 0, so one branch serves both. A place among the first
    // four is recorded as a qualification; other group fates return -1.
    if (stage <= 0) {
        if (fate != fate_play_off) return -1;
        records.add_qualification(*team, league.record, 1099, 0, 40);
        return 0;
    }
    if (stage == 1) {
        if (fate == fate_champion) records.add_league_champions(*team, league.record);
        else if (fate == fate_relegated) records.add_relegation(*team, league.record);
        else return -1;
    }
    return 0;
}

FATE_TEXT poland_league_first_division_fate_text(const TABLE_LEAGUE&, const FATE_ASK& ask)
{
    // A group place has a text only when it leads to the championship group. Other group fates
    // give none, and the second phase uses the standard texts.
    if (ask.stage <= 0 && ask.fate == fate_play_off) return championship_group_text(ask.full_text);
    return ask.stage == 1 ? FATE_TEXT::standard() : FATE_TEXT::none();
}

constexpr FATE_RULES poland_league_first_division_fates = {.staff_records = poland_league_first_division_staff_records,
                                             .text = poland_league_first_division_fate_text};

// Group B (stage 0) plays group A's calendar under its own caption; the second phase (stage 1) its own.
bool polish_first_stage_schedule(TABLE_LEAGUE& league, int stage, COMP_SCHEDULE& schedule)
{
    const DIVISION_ROW& row = league.row();
    if (stage == 0)
        return notation_schedule(schedule, league.season_year, row.calendar_defaults, row.calendar, row.match_days(),
                                 static_cast<std::int16_t>(group_a_code + 1));
    if (stage == 1)
        return notation_schedule(schedule, league.season_year, row.calendar_defaults, second_phase, row.match_days());
    return false;
}

// clang-format off
const DIVISION_ROW poland_league_rows[] = {
    // Group A is the division's own table and group B its stage 0; the first four of each go on to the
    // championship group. The relegation is the second phase's.
    {.stem = "pol_first", .record = &POLISH_FIRST_DIVISION, .below = &POLISH_SECOND_DIVISION,
     .ruling_body = polish_ruling_body, .clubs = POL_FIRST::group_size, .groups = 2, .up = 4,
     .tie_breaks = {tie_break_head_to_head, tie_break_goal_difference, tie_break_goals_for, 0}, .substitutes = 7,
     .tv_money = 500000, .league_flags = league_top_fate_6, .planned_stages = 2, .calendar_defaults = "Sa pm []",
     .calendar_caption = group_a_code,
     .calendar = "22/7, 29/7, 5/8, 12/8, 19/8, 26/8, 9/9, 16/9, 23/9, 30/9, 14/10, 21/10, 28/10, 4/11",
     .stage_schedule = polish_first_stage_schedule, .make = make_league<POL_FIRST>, .down_outside_table = 4, .down_playoff_outside_table = 2,
     .fates = &poland_league_first_division_fates},
    // Its 3rd and 4th meet the first division's 13th and 14th in a play-off (its stage 0).
    {.stem = "pol_second", .record = &POLISH_SECOND_DIVISION, .above = &POLISH_FIRST_DIVISION,
     .ruling_body = polish_ruling_body, .clubs = 18, .up = 2, .up_playoff = 2, .down = 4,
     .tie_breaks = {tie_break_head_to_head, tie_break_goal_difference, tie_break_goals_for, 0}, .substitutes = 7,
     .merit_per_place = 20000, .shortage = CLUB_SHORTAGE::drops_surplus, .surplus_level = &POLISH_LOWER_DIVISION,
     .planned_stages = 1, .calendar_defaults = "Sa pm []",
     .calendar = "29/7, 5/8, 12/8, 19/8, 26/8, 2/9, 9/9, 16/9, {20/9 We ev, }30/9, {4/10 We ev, }14/10, "
                 "{18/10 We ev, }21/10, 28/10, 4/11, 11/11, 18/11, 25/11, 19/2+1, {23/2+1 We ev, }26/2+1, "
                 "1/3+1 We ev, 4/3+1, 11/3+1, 15/3+1 We ev, 18/3+1, 25/3+1, 1/4+1, 8/4+1, 15/4+1, 22/4+1, 29/4+1, "
                 "6/5+1, 13/5+1, 20/5+1, 24/5+1 We ev, 27/5+1",
     .knockout_stages = polish_second_playoff, .make = make_league<POL_SECOND>, .other_season = 2001, .other_season_clubs = 20, .other_season_down = 6,
     .fates = &polish_second_division_fates},
};
// clang-format on

}  // namespace

std::span<const DIVISION_ROW> polish_divisions() { return poland_league_rows; }

POL_FIRST::POL_FIRST(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    team_pool.fill(-1);
    if (restore_season(year, competition)) {
        // create_second_phase does not run for a restored season, so the order hook is attached
        // again here. Without it a later sort could mix the championship and relegation groups.
        if (LEAGUE* second_phase_table = last_stage > 0 ? league_stage(1) : nullptr)
            second_phase_table->table_order_hook = championship_group_first;
        return;
    }
    // Group B takes its clubs from team_pool, so it is made only once the league itself has been
    // built.
    if (build_new()) create_group_b();
}

int POL_FIRST::seed_of(const CLUB& club, std::int32_t first_division)
{
    const int last = club.last_position;
    if (club.last_division == first_division) return last;
    // Seeds 13 and 16 belong to group A's slots and 14 and 15 to group B's, so four clubs coming
    // up are split two and two.
    switch (last) {
    case 1: return 15;
    case 2: return 16;
    case 3: return 14;
    case 4: return 13;
    // Another place from below keeps its number and may clash with a first-division club's seed;
    // set_teams then finds a different slot for one of them.
    default: return last;
    }
}

int POL_FIRST::set_teams()
{
    // A slot counts as taken when it holds an id, so last season's clubs must be removed first.
    team_pool.fill(-1);
    const std::int32_t own = id();
    const std::vector<CLUB*> clubs = division_clubs(own);
    for (CLUB* club : clubs) {
        // A link to the club's own division is last season's championship-group mark, and it is
        // dropped before the new groups play.
        if (club->other_division == own) club->other_division = no_link;
        const int seed = seed_of(*club, own);
        int slot = -1;
        // Seed 5 finds slot 2 in group A and seed 6 finds slot 10 in group B. When the slot is
        // already taken, or no slot has that seed, the next loop gives the first empty one. The
        // order of the clubs therefore decides who keeps a disputed seed, and a club beyond the
        // sixteenth finds no slot at all.
        for (int j = 0; j < 16 && slot < 0; ++j)
            if (slot_seeds[j] == seed && team_pool[static_cast<std::size_t>(j)] < 0) slot = j;
        for (int j = 0; j < 16 && slot < 0; ++j)
            if (team_pool[static_cast<std::size_t>(j)] < 0) slot = j;
        if (slot >= 0) team_pool[static_cast<std::size_t>(slot)] = club->id;
    }
    if (clubs.size() < 16) {
        // Two groups of eight need sixteen clubs.
        debug_text("Polish first division: %d clubs for its 16 places", static_cast<int>(clubs.size()));
        team_count = 0;
        free_table();
        return 0;
    }
    // Only the lower eight slots enter the league's own table; the upper eight stay in the pool
    // for create_group_b.
    const std::vector<std::int32_t> group_a(team_pool.begin(), team_pool.begin() + group_size);
    return take_clubs(group_a, group_size, 0, row().tv_money);
}

bool POL_FIRST::create_group_b()
{
    COMP_SCHEDULE schedule;
    if (!create_schedule(0, schedule)) return false;
    LEAGUE_STAGE_SETTINGS settings = group_settings(*this, group_size, 0, schedule.round_code);
    // Four places and the same flag as in group A's row, so that both groups send their first four
    // on alike.
    settings.counts[0] = 4;
    settings.league_flags = league_top_fate_6;
    const std::vector<std::int32_t> group(team_pool.begin() + group_size, team_pool.end());
    // This makes room for the second phase as well, because create_second_phase assigns stages[1]
    // without resizing.
    if (stages.size() < 2) stages.resize(2);
    stages[0] = std::make_unique<LEAGUE_STAGE>(*this, settings, group, schedule.match_days);
    last_stage = 0;
    return true;
}

void POL_FIRST::next_stage()
{
    if (!stage_left_to_open()) return;
    if (last_stage == 0 && !create_second_phase()) {
        // The season ends on the group tables (reported once).
        debug_text("Polish first division: no second phase this season");
        REPORT_ERROR();
        // With last_stage at 0 the count becomes 1. The second division waits for the phase only
        // while this count is above 1, so lowering it also lets that league go on.
        stage_count = last_stage + 1;
    }
}

int POL_FIRST::championship_group_first(const LEAGUE& league, const LEAGUE_TABLE_ROW& a, const LEAGUE_TABLE_ROW& b)
{
    // The championship group counts 0 and the other 1, so a negative difference puts a first. A
    // championship club with 18 points therefore stays above a relegation-group club with 25, and
    // two clubs of the same group compare equal here. A missing club or record counts as the
    // relegation group.
    const auto relegation_group = [&](const LEAGUE_TABLE_ROW& row) {
        const CLUB* club = database_tables().clubs.get(row.team);
        return club && league.record && club->other_division == league.record->id ? 0 : 1;
    };
    return relegation_group(a) - relegation_group(b);
}

bool POL_FIRST::create_second_phase()
{
    LEAGUE* group_b = league_stage(0);
    if (!group_b || table.size() < group_size || group_b->table.size() < group_size) return false;
    std::vector<std::int32_t> list;
    const std::int32_t own = id();
    // The rows are taken in turn, A1, B1, A2, B2 and so on, so the first eight entries of the list
    // are the top four of both groups. The fixture loop at the end relies on this when it cuts the
    // list in half. The other_division mark has to be written here, before the phase is sorted by
    // it.
    for (std::size_t r = 0; r < group_size; ++r)
        for (const LEAGUE* group : {static_cast<const LEAGUE*>(this), static_cast<const LEAGUE*>(group_b)}) {
            const std::int32_t team = group->table[r].team;
            list.push_back(team);
            if (CLUB* club = database_tables().clubs.get(team)) club->other_division = r < 4 ? own : no_link;
        }
    LEAGUE_STAGE_SETTINGS settings = group_settings(*this, 2 * group_size, 1, 0);
    settings.counts[2] = 2;
    settings.counts[3] = 2;
    // Sixteen clubs meeting twice would play 30 games, but each meets only the seven others of its
    // half: 7 x 2 = 14.
    settings.games_per_team = 14;
    settings.merit_mode = 1;
    // The shared table gets no match days of its own; the fixtures are made in two halves below.
    auto phase = std::make_unique<LEAGUE_STAGE>(*this, settings, list, std::span<const LEAGUE_MATCH_DAY>{});
    phase->prize_fund = phase->total_merit_money(70000);
    for (LEAGUE_TABLE_ROW& row : phase->table.rows) {
        // A club is in just one of the two group tables, so group B is searched when group A does
        // not have it.
        const LEAGUE_TABLE_ROW* first = find_table_row(row.team);
        if (!first) first = group_b->find_table_row(row.team);
        if (!first) continue;
        carry(row.overall, first->overall);
        carry(row.home, first->home);
        carry(row.away, first->away);
        row.overall.points = carried_points(first->overall.points);
        row.home.points = carried_points(first->home.points);
        // The away points are what remains, so that home and away still add up to the total. With
        // 15 at home and 9 away, 24 becomes 12 and 15 becomes 7, leaving 5; halving 9 by itself
        // would give 4 and lose a point.
        row.away.points = static_cast<std::int16_t>(row.overall.points - row.home.points);
    }
    // The hook must be in place before the sort, or the first order would ignore the groups.
    phase->table_order_hook = championship_group_first;
    phase->sort_table();
    stages[1] = std::move(phase);
    last_stage = 1;
    // Each group's fixtures, made by a group that only makes them: they count in the 16-club table.
    for (int half = 0; half < 2; ++half) {
        COMP_SCHEDULE schedule;
        // A half whose calendar fails is skipped, and the phase still stands.
        if (!create_schedule(1, schedule)) continue;
        LEAGUE_STAGE_SETTINGS group = group_settings(*this, group_size, 1, 0);
        // Half 0 takes list entries 0-7, the championship group, and half 1 takes 8-15.
        const std::span<const std::int32_t> clubs(list.data() + half * group_size, group_size);
        LEAGUE_STAGE maker(*this, group, clubs, schedule.match_days);
    }
    return true;
}


void POL_FIRST::record_winners()
{
    // Group A's table could name only a group winner, so the winners come from the sixteen-club
    // table, and none are recorded without it.
    if (LEAGUE* phase = league_stage(1)) phase->LEAGUE::record_winners();
}

void POL_FIRST::rank_teams()
{
    if (!stats) {
        REPORT_ERROR();
        return;
    }
    // The pool is ranked because the league's own table holds only group A.
    std::vector<std::int32_t> pool(team_pool.begin(), team_pool.end());
    const auto reputation = [](std::int32_t id) {
        const CLUB* club = database_tables().clubs.get(id);
        return club ? static_cast<int>(club->reputation) : -1;
    };
    // Clubs of equal reputation keep their slot order, and empty or unknown ids, valued -1, come
    // last. Positions start at 0 for the highest reputation.
    std::stable_sort(pool.begin(), pool.end(),
                     [&](std::int32_t a, std::int32_t b) { return reputation(a) > reputation(b); });
    for (std::size_t p = 0; p < pool.size(); ++p)
        if (const CLUB* club = database_tables().clubs.get(pool[p]))
            stats->set_team_position(club, static_cast<std::uint8_t>(p));
}

void POL_FIRST::promote_and_relegate(int)
{
    LEAGUE* second = played_league(POLISH_SECOND_DIVISION);
    LEAGUE* phase = league_stage(1);
    // Both divisions record their final positions before any club changes place. Without a second
    // phase the league's own table is recorded and no exchange follows.
    if (phase)
        phase->record_final_positions();
    else
        record_final_positions();
    if (second) second->record_final_positions();
    if (phase && second) LEAGUE::exchange_teams(*phase, *second, 1, 1, -1, -1);
}

int POL_FIRST::exchange_with_third_level()
{
    LEAGUE* second = played_league(POLISH_SECOND_DIVISION);
    const CLUB_COMP* lower = database_tables().comps.get(POLISH_LOWER_DIVISION);
    if (!second || !lower) return 0;
    std::vector<CLUB*> candidates = clubs_where([](const CLUB& club) {
        return club.division == POLISH_LOWER_DIVISION && POLAND >= 0 && club.nation == POLAND;
    });
    for (CLUB* club : candidates) club->last_division = POLISH_LOWER_DIVISION;
    // Four clubs are always brought up, so with fewer than four candidates nobody moves in either
    // direction.
    if (candidates.size() <= 3) return 0;
    shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(candidates.size()), 4);
    // The list is complete before the first move, since a move changes the division that this test
    // reads. Clubs that have already left the second division are passed over.
    std::vector<CLUB*> down;
    for (const LEAGUE_TABLE_ROW& row : second->table.rows)
        if (CLUB* club = database_tables().clubs.get(row.team);
            club && row.fate == fate_relegated && club->division == POLISH_SECOND_DIVISION)
            down.push_back(club);
    for (CLUB* club : down) LEAGUE::move_club_to_other_level(club, lower);
    // Four come up however many went down. In the season with 20 clubs and six relegated this
    // gives 20 - 6 + 4 = 18, the usual size; later 18 - 4 + 4 keeps it.
    for (int i = 0; i < 4; ++i) second->move_club_to_league(candidates[static_cast<std::size_t>(i)], second->record, 1);
    return 4;
}

void POL_FIRST::start_new_season()
{
    head_season_change(
        1, [&] { exchange_with_third_level(); },
        [&] {
            // The group reads slots 8-15 of team_pool, so set_teams must have run for the new
            // season by now.
            create_group_b();
            start_lower_divisions();
        });
}
