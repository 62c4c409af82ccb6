// The Brazilian third national division: the draw of the groups, the phases after them, records, texts,
// prediction, outcome codes and the season rebuild.
#include "code/comp/leagues/brazil.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_stage.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/services/club_records.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

namespace {

constexpr std::int8_t bra_nat_third_league_Mo = 0, bra_nat_third_league_We = 2, bra_nat_third_league_Su = 6;
constexpr std::int8_t bra_nat_third_league_pm = 1, bra_nat_third_league_ev = 2;

// A single list without slots, handed to fill_calendar for both the group days and the Third Round
// days.
const std::span<const CALENDAR_SLOT> slot_lists[] = {{}};

// clang-format off
constexpr CALENDAR_ROW bra_nat_third_league_group_rows[] = {
    {5, 8, 0, bra_nat_third_league_Su, bra_nat_third_league_pm, 0}, {12, 8, 0, bra_nat_third_league_Su, bra_nat_third_league_pm, 0}, {15, 8, 0, bra_nat_third_league_We, bra_nat_third_league_ev, 0}, {19, 8, 0, bra_nat_third_league_Su, bra_nat_third_league_pm, 0}, {26, 8, 0, bra_nat_third_league_Su, bra_nat_third_league_pm, 0},
    {29, 8, 0, bra_nat_third_league_We, bra_nat_third_league_ev, 0}, {2, 9, 0, bra_nat_third_league_Su, bra_nat_third_league_pm, 0}, {5, 9, 0, bra_nat_third_league_We, bra_nat_third_league_ev, 0}, {9, 9, 0, bra_nat_third_league_Su, bra_nat_third_league_pm, 0}, {16, 9, 0, bra_nat_third_league_Su, bra_nat_third_league_pm, 0},
    {19, 9, 0, bra_nat_third_league_We, bra_nat_third_league_ev, 0}, {23, 9, 0, bra_nat_third_league_Su, bra_nat_third_league_pm, 0}, {30, 9, 0, bra_nat_third_league_Su, bra_nat_third_league_pm, 0}, {7, 10, 0, bra_nat_third_league_Su, bra_nat_third_league_pm, 0},
};
// Six days, exactly what four clubs meeting twice need (2 x 3 rounds); make_third_round builds its
// two groups with four clubs and two meetings, so a change to either number has to be matched
// here.
constexpr CALENDAR_ROW third_round_rows[] = {
    {28, 10, 0, bra_nat_third_league_Su, bra_nat_third_league_pm, 0}, {4, 11, 0, bra_nat_third_league_Su, bra_nat_third_league_pm, 0}, {11, 11, 0, bra_nat_third_league_Su, bra_nat_third_league_pm, 0}, {18, 11, 0, bra_nat_third_league_Su, bra_nat_third_league_pm, 0},
    {25, 11, 0, bra_nat_third_league_Su, bra_nat_third_league_pm, 0}, {2, 12, 0, bra_nat_third_league_Su, bra_nat_third_league_pm, 0},
};
// clang-format on

// The Second Round's list places (1-based) of the clubs in the order they are taken.
constexpr int seeded_places[16] = {1, 3, 5, 7, 9, 11, 13, 15, 16, 14, 12, 10, 8, 6, 4, 2};

CLUB* bra_nat_third_league_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

// Builds one knockout round through the two-legged helper. All the clubs count as new entrants,
// because none arrives from an earlier round of the same stage.
CUP_ROUND single_round(std::int16_t code, int teams, bool fixed, int draw_day, int draw_month, int day, int month,
                       std::int16_t season_year)
{
    std::vector<CUP_ROUND> rows;
    add_two_legged_round(rows,
                         {.code = code, .teams = teams, .new_entrants = teams, .fixed = fixed, .draw_day = draw_day,
                          .draw_month = draw_month, .draw_weekday = bra_nat_third_league_Mo, .day = day, .month = month, .weekday = bra_nat_third_league_Su,
                          .part_of_day = bra_nat_third_league_pm},
                         season_year);
    // Only the first row is kept; anything else the helper may have appended goes away with the
    // local vector.
    return rows[0];
}

}  // namespace

// The year and the record are set before anything is built, since the schedule reads season_year.
// A season found on disk is taken as loaded and nothing is drawn again; otherwise the league
// becomes stage -1, the number under which it plays as the first of the eight groups.
BRA_NAT_THIRD::BRA_NAT_THIRD(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    season_year = year;
    record = competition;
    if (load_from_disk(1) != 0) {
        loaded = true;
        return;
    }
    stage_index = -1;
    build_season(false);
}

// Builds the whole group phase, for the first time or as a restart. The order matters: set_teams
// fills working_list with every club of the division, the fixtures need the table it makes, and
// make_groups and rank_teams read the list afterwards. Any failed step returns false.
bool BRA_NAT_THIRD::build_season(bool restart)
{
    last_stage = -1;
    stage_count = planned_stages;
    stages.clear();
    // The slots exist as empty pointers from the start, because make_groups and make_third_round
    // store their stages by index rather than appending.
    stages.resize(planned_stages);
    if (setup_rules() == 0) {
        REPORT_ERROR();
        return false;
    }
    if (set_teams() == 0) {
        debug_text("bra_nat_third: fewer than %d clubs in the division: the season is not played", team_total);
        REPORT_ERROR();
        working_list.clear();
        return false;
    }
    if (create_fixtures() == 0 || sort_table() == 0) {
        REPORT_ERROR();
        working_list.clear();
        return false;
    }
    if (restart) {
        // Every group's teams: the table holds the first group's only.
        review_team_managers(working_list);
        if (record) service<MATCH_DAY_CALLS>().replace_retired_officials(*record);
    } else {
        // Only a first build creates the statistics object: own_stats owns it and stats is the
        // plain pointer the other methods use. It has to exist before rank_teams writes positions
        // through it.
        own_stats = std::make_unique<COMP_STATS>(this);
        stats = own_stats.get();
    }
    const bool made = make_groups();
    if (made) rank_teams();
    // The list is only scratch space for the build; from here on the clubs are held by the
    // league's table and the group stages.
    working_list.clear();
    return made;
}

// Gives the dates of one stage: match days for the group stages (-1 to 6, 8 and 9), a single
// knockout round for 7 and 10. Any other stage returns false, and make_groups and make_third_round
// stop building on that.
bool brazilian_third_division_schedule(TABLE_LEAGUE& league, int stage, COMP_SCHEDULE& schedule)
{
    const std::int16_t season_year = league.season_year;
    schedule.round_code = 0;
    if (stage >= -1 && stage <= 6) {
        schedule.match_days_kind = true;
        // Each group gets its own code although all eight share the same dates: stage -1 gives
        // 1055 and stage 6 gives 1062.
        schedule.round_code = static_cast<std::int16_t>(1056 + stage);
        schedule.match_days.assign(std::size(bra_nat_third_league_group_rows), LEAGUE_MATCH_DAY{});
        fill_calendar(schedule.match_days, bra_nat_third_league_group_rows, slot_lists, season_year);
        return true;
    }
    if (stage == 8 || stage == 9) {
        schedule.match_days_kind = true;
        schedule.round_code = static_cast<std::int16_t>(1142 + stage);
        schedule.match_days.assign(std::size(third_round_rows), LEAGUE_MATCH_DAY{});
        fill_calendar(schedule.match_days, third_round_rows, slot_lists, season_year);
        return true;
    }
    schedule.match_days_kind = false;
    // Sixteen clubs play the Second Round and two play the final. Only the Second Round is marked
    // fixed; its entrants come already arranged by second_round_entrants.
    if (stage == 7) schedule.rounds = {single_round(20, 16, true, 8, 10, 14, 10, season_year)};
    else if (stage == 10) schedule.rounds = {single_round(150, 2, false, 3, 12, 9, 12, season_year)};
    else return false;
    return true;
}

// Collects the division's clubs in database order, stopping at team_total, then draws them. With
// too few clubs the league gets an empty table and 0 is returned, which makes build_season give up
// the season.
int BRA_NAT_THIRD::set_teams()
{
    working_list.clear();
    const std::int32_t own = id();
    for (const CLUB& club : database_tables().clubs) {
        if (static_cast<int>(working_list.size()) == team_total) break;
        // Without the test for -1, a competition lacking an id would gather clubs whose division
        // link is -1.
        if (own != -1 && club.division == own) working_list.push_back(+club.id);
    }
    if (static_cast<int>(working_list.size()) < team_total) {
        make_table({});
        return 0;
    }
    // This shuffle is the draw itself: the list is afterwards cut into consecutive slices of
    // group_size, the first for this league's own table and the next seven for make_groups.
    randomize_array(working_list.data(), static_cast<std::int16_t>(working_list.size()));
    make_table(std::span<const std::int32_t>(working_list.data(), group_size));
    return 1;
}

// Creates the seven groups beside the league's own table, with the same numbers of clubs going up
// and down as that table. Must run while working_list still holds the order shuffled by set_teams.
bool BRA_NAT_THIRD::make_groups()
{
    if (static_cast<int>(working_list.size()) < team_total) return false;
    LEAGUE_STAGE_SETTINGS s = parent_stage_settings(*this, group_size, 2, 0, 0);
    s.counts[0] = promoted_count;
    s.counts[3] = relegated_count;
    s.importance = importance;
    s.league_flags = league_flags;
    for (int i = 0; i < 7; ++i) {
        COMP_SCHEDULE calendar;
        if (!create_schedule(i, calendar)) return false;
        s.stage_index = static_cast<std::int8_t>(i);
        s.round_code = calendar.round_code;
        // Slice 0 already belongs to the league's table, so stage 0 starts at group_size and stage
        // 6 takes the eighth slice.
        const std::span<const std::int32_t> clubs(working_list.data() + group_size * (i + 1), group_size);
        stages[static_cast<std::size_t>(i)] = std::make_unique<LEAGUE_STAGE>(*this, s, clubs, calendar.match_days);
        last_stage = i;
    }
    return true;
}

// Cuts the season short at the last stage that exists. If the Second Round fails while last_stage
// is 6, stage_count becomes 7, and the check at the top of next_stage then refuses any further
// stage.
void BRA_NAT_THIRD::give_up_stages()
{
    debug_text("bra_nat_third: a stage could not be built; the season ends after stage %d", static_cast<int>(last_stage));
    REPORT_ERROR();
    stage_count = last_stage + 1;
}

// Opens what follows the stage last reached: 6 ends the groups, 7 is the Second Round, and 9 is
// the second of the two Third Round groups. Value 8 has no case because make_third_round creates
// both groups at once and moves last_stage straight to 9.
void BRA_NAT_THIRD::next_stage()
{
    if (last_stage >= stage_count - 1) {
        debug_text("bra_nat_third: asked for a stage after its last");
        REPORT_ERROR();
        return;
    }
    bool made = true;
    switch (last_stage) {
    case 6: made = make_second_round(); break;
    case 7: made = make_third_round(); break;
    case 9: made = make_final(); break;
    default: ++last_stage; break;
    }
    if (!made) give_up_stages();
}

// Takes the top two of each group, ranks them by points alone and spreads them over the sixteen
// list places. Places that cannot be filled stay -1, which make_second_round checks for.
std::vector<std::int32_t> BRA_NAT_THIRD::second_round_entrants()
{
    struct QUALIFIER {
        std::int32_t team;
        int points;
    };
    std::vector<QUALIFIER> qualifiers;
    for (int g = -1; g <= 6; ++g) {
        LEAGUE* group = g == -1 ? this : league_stage(g);
        if (!group) continue;
        // The order is refreshed first, since the first two rows are taken by position.
        group->sort_table();
        for (std::size_t k = 0; k < 2 && k < group->table.size(); ++k)
            qualifiers.push_back({group->table[k].team, group->table[k].overall.points});
    }
    std::vector<std::int32_t> places(16, -1);
    for (int taken = 0; taken < 16; ++taken) {
        auto best = qualifiers.end();
        // The comparison is strict, so on equal points the earlier entry wins: lower stage number
        // first, and a group's leader before its runner-up. A runner-up with more points still
        // goes ahead of another group's leader.
        for (auto q = qualifiers.begin(); q != qualifiers.end(); ++q)
            if (q->team >= 0 && (best == qualifiers.end() || q->points > best->points)) best = q;
        if (best == qualifiers.end()) {
            debug_text("bra_nat_third: no group qualifier left for the Second Round");
            REPORT_ERROR();
            break;
        }
        // The best club gets place 1, the second place 3, the eighth place 15, the ninth place 16
        // and the last place 2. Neighbouring places thus hold the 1st and 16th, or the 8th and
        // 9th.
        places[static_cast<std::size_t>(seeded_places[taken] - 1)] = best->team;
        // Marks the club as taken, so the next pass skips it.
        best->team = -1;
    }
    return places;
}

bool BRA_NAT_THIRD::make_second_round()
{
    const std::vector<std::int32_t> clubs = second_round_entrants();
    // A Second Round short of clubs is not played: the season ends with the groups.
    if (std::find(clubs.begin(), clubs.end(), -1) != clubs.end()) return false;
    return open_knockout_stage(*this, 7, clubs, importance, 1, nullptr);
}

// Draws the eight Second Round winners into two groups of four, stages 8 and 9. It returns false
// without touching the stages if stage 7 is not a cup or does not have exactly eight winners.
bool BRA_NAT_THIRD::make_third_round()
{
    const CUP* second_round = dynamic_cast<const CUP*>(stages[7].get());
    if (!second_round) return false;
    std::vector<std::int32_t> winners;
    for (const CUP_ENTRANT& e : second_round->entrants)
        if (e.place == entrant_winner) winners.push_back(+e.team);
    if (winners.size() != 8) return false;
    randomize_array(winners.data(), static_cast<std::int16_t>(winners.size()));
    const std::uint8_t final_ties[4] = {1, 2, 4, 0};
    LEAGUE_STAGE_SETTINGS s = group_stage_settings(*this, 4, 2, 0, 0, 5, final_ties);
    // Two clubs go up from each group, four in all; the final that follows does not decide
    // promotion.
    s.counts[0] = 2;
    s.league_flags = 2;
    // Both groups are finished here before either is stored, so a schedule failure on the second
    // leaves no lone group in stages.
    std::unique_ptr<COMP> made[2];
    for (int g = 0; g < 2; ++g) {
        COMP_SCHEDULE calendar;
        if (!create_schedule(8 + g, calendar)) return false;
        s.stage_index = static_cast<std::int8_t>(8 + g);
        s.round_code = calendar.round_code;
        made[g] = std::make_unique<LEAGUE_STAGE>(*this, s, std::span<const std::int32_t>(winners.data() + 4 * g, 4),
                                                 calendar.match_days);
    }
    stages[8] = std::move(made[0]);
    stages[9] = std::move(made[1]);
    last_stage = 9;
    return true;
}

// The leaders of the two Third Round groups meet in the final; if they cannot be determined,
// next_stage ends the season after stage 9.
bool BRA_NAT_THIRD::make_final()
{
    std::int32_t clubs[2];
    if (!stage_leaders(*this, 8, 9, clubs)) return false;
    return open_knockout_stage(*this, 10, clubs, importance, 1, nullptr);
}

// Sets each club's predicted position from its reputation across the whole division, not group by
// group. Needs working_list, so build_season calls it before clearing the list.
void BRA_NAT_THIRD::rank_teams()
{
    if (!can_rank_clubs(*this, "bra_nat_third")) return;
    std::vector<CLUB*> clubs;
    for (std::int32_t id : working_list) clubs.push_back(bra_nat_third_league_club_at(id));
    std::stable_sort(clubs.begin(), clubs.end(), [](const CLUB* a, const CLUB* b) {
        // Missing clubs sort to the end, which keeps the ordering valid and leaves the real clubs
        // the leading positions.
        if (!a || !b) return a != nullptr && b == nullptr;
        return a->reputation > b->reputation;
    });
    static constexpr std::uint8_t first_eight[8] = {1, 2, 3, 3, 5, 5, 7, 7};
    static constexpr std::uint8_t bands[6] = {9, 16, 24, 32, 40, 48};
    for (std::size_t i = 0; i < clubs.size(); ++i) {
        // The first eight get 1, 2, 3, 3, 5, 5, 7, 7; after that each block of eight shares a
        // value. Index 8 gives 9, index 20 gives bands[1] = 16, and everything from index 48 on
        // stays at 48.
        const std::uint8_t position = i < 8 ? first_eight[i] : bands[std::min<std::size_t>((i - 8) / 8, 5)];
        if (clubs[i]) stats->set_team_position(clubs[i], position);
    }
}

// Called by the first division's season change after the exchanges, so set_teams already finds the
// new division links. The old season is cleared before the rebuild.
void BRA_NAT_THIRD::start_new_season()
{
    clear_season();
    running = 1;
    build_season(true);
}

namespace {

// Writes the club's history when its fate in a stage is settled. A group club that does not
// qualify returns 0, whereas one failing in a later stage returns -1. In the knockout stages fate
// 1 stands for winning.
int bra_nat_third_league_third_division_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE*,
                                 MATCH_STATS_BLOCK*)
{
    if (!team) return 0;
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    if (stage >= -1 && stage <= 6) {
        if (fate == fate_top_6) records.add_qualification(*team, league.record, 20, 0, 40);
        return 0;
    }
    if (stage == 7) {
        if (fate != 1) return -1;
        records.add_qualification(*team, league.record, 0, 30, 40);
        return 0;
    }
    if (stage == 8 || stage == 9) {
        if (fate != fate_promoted) return -1;
        records.add_promotion(*team, league.record, 50);
        records.add_qualification(*team, league.record, 0, 150, 40);
        // Promotion is won in stage 8 or 9, but the club also has a row in its original group;
        // that row is marked promoted too, so the group tables show it. A club belongs to one
        // group, hence the stop at the first match.
        for (int g = -1; g <= 6; ++g) {
            LEAGUE* group = g == -1 ? &league : league.league_stage(g);
            if (LEAGUE_TABLE_ROW* row = group ? group->find_table_row(team->id) : nullptr) {
                row->fate = fate_promoted;
                break;
            }
        }
        return 0;
    }
    if (stage == 10) {
        if (fate != 1) return -1;
        records.add_league_champions(*team, league.record);
    }
    return 0;
}

// Only group qualification and the short text for winning the final have their own wording; the
// final's full text and everything else up to stage 10 use the standard one.
FATE_TEXT bra_nat_third_league_third_division_fate_text(const TABLE_LEAGUE&, const FATE_ASK& ask)
{
    if (ask.stage >= -1 && ask.stage <= 6 && ask.fate == fate_top_6)
        return ask.full_text ? FATE_TEXT::club_and_name("{}<%s Team Name>{} have qualified for the second round of "
                                                        "the {}<%s - Premier Division>{}.")
                             : FATE_TEXT::club("{}<%s Team Name>{} qualify for second round");
    if (ask.stage == 10 && ask.fate == 1 && !ask.full_text)
        return FATE_TEXT::club_and_name("{}<%s - Team Name(e.g.Brighton)>{} win {}<%s - Competition>{}");
    return ask.stage <= 10 ? FATE_TEXT::standard() : FATE_TEXT::none();
}

// Turns a position within a group into one within the division before passing it on; later stages
// go through unchanged.
void bra_nat_third_league_third_division_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                            std::uint8_t worst)
{
    if (stage <= 6) {
        // With eight groups, the third-placed clubs fill positions 17 to 24, so 3 becomes 17 and 4
        // becomes 25. The top two both qualify: their expected and best positions become 1, while
        // their worst becomes 9, just below the eight clubs that survive the Second Round.
        static constexpr std::uint8_t mapped[3][8] = {
            {0, 1, 1, 17, 25, 33, 41, 49}, {0, 1, 1, 17, 25, 33, 41, 49}, {0, 9, 9, 17, 25, 33, 41, 49}};
        const auto map = [](int which, std::uint8_t v) { return v >= 1 && v <= 7 ? mapped[which][v] : v; };
        expected = map(0, expected);
        best = map(1, best);
        worst = map(2, worst);
    }
    league.row_team_outcome(team, stage, expected, best, worst);
}

}  // namespace

const FATE_RULES brazilian_third_division_fates = {.staff_records = bra_nat_third_league_third_division_staff_records,
                                                   .text = bra_nat_third_league_third_division_fate_text,
                                                   .outcome = bra_nat_third_league_third_division_outcome};
