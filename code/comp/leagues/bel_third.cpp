// The third Belgian division: its two groups, period tables, title final, promotion and relegation
// play-offs, staff records, outcome codes, initial positions, extra state and season start.
#include "code/comp/leagues/belgium.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/cup_stage.h"
#include "code/comp/fix_man.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/national_league.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/club_records.h"
#include "code/services/matchday.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

namespace {

// Both groups must have exactly this many clubs; two of them make the 32 that
// split_belgian_third_division hands out.
constexpr int group_size = 16;
// Stage numbers in this class: -1 is the league itself, which is Group A, 0 is Group B, 1 to 6 are
// the period tables, 7 the title final, 8 the promotion play-off and 9 the relegation play-off.
constexpr int planned_stages = bel_third_stages;


CLUB* bel_third_league_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

// Gives 1117 to 1119 for Group A's periods and 1120 to 1122 for Group B's. The codes rise by group
// and then by period, and find_period_table relies on that to sort its tables.
std::int16_t period_code(int group, int period) { return static_cast<std::int16_t>(1117 + 3 * group + period - 1); }

}  // namespace

// Three periods, with 10 match days in each of the first two: 9 is still period 1, 10 is period 2
// and 20 is period 3. Whatever lies beyond also counts as period 3.
int BEL_THIRD::period_of(int match_day) { return match_day < 10 ? 1 : match_day < 20 ? 2 : 3; }

BEL_THIRD::BEL_THIRD(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    if (restore_season(year, competition)) return;
    reset_stages(*this, planned_stages);
    // The steps run left to right and stop at the first failure, since the table needs the clubs
    // and the clubs need the settings.
    if (setup_rules() == 0 || set_teams() == 0 || sort_table() == 0) {
        debug_text("bel_third: the new season stops before its fixtures");
        REPORT_ERROR();
        return;
    }
    // The statistics must exist before rank_teams below, which passes them on.
    make_own_statistics();
    if (create_fixtures() == 0) {
        REPORT_ERROR();
        return;
    }
    // Ranking spans both groups, so it is left out when Group B could not be built.
    if (build_group_b()) rank_teams();
}

namespace {

// The clubs of the division (`own`) filed in a group, in database order; a club beyond the group's 16 is
// reported (the text takes its index) and leaves the division, and with `stop_at_surplus` the look ends there.
std::vector<std::int32_t> belgian_group_clubs(std::int32_t own, std::int32_t group_id, bool stop_at_surplus,
                                              const char* surplus_text)
{
    DATABASE_TABLES& tables = database_tables();
    std::vector<std::int32_t> group;
    if (own < 0) return group;
    // The last nation_club_count entries of the club table are left out of the search.
    const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < clubs; ++c) {
        CLUB* club = tables.clubs.get(c);
        if (!club || club->division != own || club->other_division != group_id) continue;
        // Checked before the club is added, so the 17th match is the first surplus one and the
        // list never grows past 16.
        if (static_cast<int>(group.size()) == group_size) {
            debug_text(surplus_text, static_cast<int>(c));
            REPORT_ERROR();
            // This look changes the database: the surplus club loses its division and will not be
            // found by a later search.
            club->division = no_link;
            if (stop_at_surplus) break;
            continue;
        }
        group.push_back(c);
    }
    return group;
}

}  // namespace

// Group A's calendar (stage -1) is Group B's (stage 0), under each group's caption.
int BEL_THIRD::set_teams()
{
    // In the opening season the clubs must first be filed under the division itself, because the
    // search below asks for both the division and the group.
    if (season_year == belgian_opening_season)
        file_groups_into_division(id(), BELGIAN_THIRD_DIVISION_A, BELGIAN_THIRD_DIVISION_B);
    const std::vector<std::int32_t> group = belgian_group_clubs(
        id(), BELGIAN_THIRD_DIVISION_A, true, "bel_third: a 17th club in Group A (%d) leaves the division");
    make_table(group);
    // The table is made even from too few clubs, but the answer 0 then stops the constructor or
    // the season start before any fixtures.
    return static_cast<int>(group.size()) == group_size ? 1 : 0;
}

bool BEL_THIRD::build_group_b()
{
    const std::vector<std::int32_t> group = belgian_group_clubs(
        id(), BELGIAN_THIRD_DIVISION_B, false, "bel_third: a club beyond 16 in Group B (%d) leaves the division");
    // Surplus clubs have already been turned away, so too few is the only wrong size left to
    // check.
    if (static_cast<int>(group.size()) < group_size) {
        debug_text("bel_third: %d clubs in Group B: it is not built", static_cast<int>(group.size()));
        REPORT_ERROR();
        return false;
    }
    COMP_SCHEDULE schedule;
    if (!create_schedule(0, schedule)) return false;
    open_group_stage(*this, group, schedule, 2, bel_group_b_code, planned_stages);
    return true;
}

// Null until stage 0 is open, so callers have to allow for a missing Group B.
LEAGUE* BEL_THIRD::group_b() const { return last_stage >= 0 ? league_stage(0) : nullptr; }

// Any club not filed in Group A is taken as a Group B club, and the answer can be null.
LEAGUE* BEL_THIRD::group_of(const CLUB& club) { return club.other_division == BELGIAN_THIRD_DIVISION_A ? this : group_b(); }

// Runs the constructor's steps again on emptied stages, each one only if the one before succeeded.
// The first failure is named in the report and ends the start, leaving out the ranking, the
// managers' review and the officials.
void BEL_THIRD::start_new_season()
{
    clear_season();
    reset_stages(*this, planned_stages);
    const char* failed = nullptr;
    if (setup_rules() == 0) failed = "settings";
    else if (set_teams() == 0) failed = "clubs";
    else if (sort_table() == 0) failed = "table";
    else if (create_fixtures() == 0) failed = "fixtures";
    else if (!build_group_b()) failed = "Group B";
    if (failed) {
        debug_text("bel_third: the season start stops at its %s", failed);
        REPORT_ERROR();
        return;
    }
    rank_teams();
    // The boards of every group set their season's aims.
    review_team_managers();
    if (record) service<MATCH_DAY_CALLS>().replace_retired_officials(*record);
}

// Finds a table by its caption code, as its stage number can change whenever another table is
// added. With create it also makes a missing one, and the number returned is valid only until the
// next creation.
std::uint8_t BEL_THIRD::find_period_table(int group, int period, bool create)
{
    const std::int16_t code = period_code(group, period);
    for (int s = 1; s <= last_stage; ++s)
        if (const COMP* stage = stage_at(*this, s); stage && stage->round_code == code) return static_cast<std::uint8_t>(s);
    // Stage 6 is the last slot for period tables; 7 and up belong to the finals and play-offs.
    if (!create || last_stage >= 6) return no_period_table;
    const LEAGUE* group_table = group == 0 ? static_cast<const LEAGUE*>(this) : group_b();
    if (!group_table) return no_period_table;
    // The new table first goes to the end. If stage 1 holds 1117 and stage 2 holds 1120, a new
    // 1118 starts at 3, is sorted to 2 and pushes 1120 to 3.
    const int index = last_stage + 1;
    stages[static_cast<std::size_t>(index)] = make_period_table(*this, table_clubs(*group_table), index, code, 10);
    last_stage = index;
    // The period tables in the order of their groups and periods, each numbered by its place.
    std::stable_sort(stages.begin() + 1, stages.begin() + last_stage + 1, [](const auto& a, const auto& b) {
        // An empty slot gets a code above all the real ones and so sorts to the end.
        const int ka = a ? a->round_code : 0x7fff;
        const int kb = b ? b->round_code : 0x7fff;
        return ka < kb;
    });
    // Each table's own number must follow its new slot, because fixtures are directed by stage
    // number.
    for (int s = 1; s <= last_stage; ++s)
        if (COMP* stage = stages[static_cast<std::size_t>(s)].get()) stage->stage_index = static_cast<std::int8_t>(s);
    // Searched again because the sort may have moved the new table away from index. Without create
    // this second call can't go any deeper.
    return find_period_table(group, period, false);
}

// Counts a group match in the main tables first and then in the table of its group and period.
// Matches of the final and the play-offs return early.
int BEL_THIRD::process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats)
{
    const int answer = LEAGUE::process_fixture(fixture, match_stats);
    const std::int8_t own_stage = fixture.stage_index;
    if (own_stage != -1 && own_stage != 0) return answer;
    // The group is read from the fixture's caption, which is bel_group_a_code for Group A; every
    // other caption counts as Group B.
    const int group = fixture.caption_code == bel_group_a_code ? 0 : 1;
    const std::uint8_t index = find_period_table(group, period_of(fixture.round_key), true);
    if (index == no_period_table) return answer;
    if (COMP* period_table = stage_at(*this, index)) {
        // The fixture carries the period table's number for this one call. It gets its own stage
        // back below, -1 or 0, or it would no longer belong to its group. The statistics are not
        // passed a second time.
        fixture.stage_index = static_cast<std::int8_t>(index);
        period_table->process_fixture(fixture, nullptr);
    }
    fixture.stage_index = own_stage;
    return answer;
}

// Deals with the two groups separately and settles at most one period in each per call. A break
// ends the look at one group, so an undecided period in Group A does not hold up Group B.
void BEL_THIRD::settle_positions()
{
    LEAGUE::settle_positions();
    for (int group = 0; group < 2; ++group) {
        LEAGUE* group_table = group == 0 ? static_cast<LEAGUE*>(this) : group_b();
        if (!group_table) continue;
        for (int period = 1; period <= 3; ++period) {
            // Flags lie by period and then by group: period 1 uses 0 for A and 1 for B, and period
            // 3 of Group B uses 5. The saved state keeps this order.
            std::uint8_t& flag = period_flags[2 * (period - 1) + group];
            if (flag) continue;
            const std::uint8_t index = find_period_table(group, period, false);
            if (index == no_period_table) break;
            const LEAGUE* period_table = league_stage(index);
            if (!period_table || period_table->table.empty() || period_table->table[0].fate != fate_play_off) break;
            const std::int32_t winner = period_table->table[0].team;
            // The place is marked in the winner's own group table. A club that already has a fate
            // is left alone, and build_promotion_playoff later fills the free place by position.
            if (LEAGUE_TABLE_ROW* row = group_table->find_table_row(winner); row && row->fate == fate_open) {
                row->fate = fate_play_off;
                send_period_winner_news(*this, winner, period);
                record_team_outcome(bel_third_league_club_at(winner), -1, 2, 2, 7);
            }
            // The period is done even if its winner already had a place; otherwise the same one
            // would come up at each call.
            flag = 1;
            break;
        }
    }
}

// Moves the stage count on and, on reaching 7, builds the final and both play-offs in a single
// call. Each builder sets last_stage itself, so the count goes from 6 to 9 at once.
void BEL_THIRD::next_stage()
{
    if (last_stage >= planned_stages - 1) {
        debug_text("BEL_THIRD::next_stage: no stage left to open");
        REPORT_ERROR();
        return;
    }
    COMP* second = league_object(BELGIAN_SECOND_DIVISION);
    // The promotion play-off takes a club from the second division's final table, so nothing opens
    // until that league is complete. The count is not raised either, and a later call can try
    // again.
    if (second && !second->is_completed(0, 0)) return;
    ++last_stage;
    if (last_stage != 7) return;
    build_title_final();
    build_promotion_playoff();
    build_relegation_playoff();
}

void BEL_THIRD::build_title_final()
{
    // Set before the checks, so the numbering of the stages holds even when this one is not built.
    last_stage = 7;
    const LEAGUE* b = group_b();
    COMP_SCHEDULE schedule;
    if (!b || table.empty() || b->table.empty() || !create_schedule(7, schedule)) {
        debug_text("bel_third: no title final");
        REPORT_ERROR();
        return;
    }
    // The leaders of the two group tables meet for the title.
    const std::int32_t finalists[2] = {table[0].team, b->table[0].team};
    start_knockout_stage(7, finalists, schedule.rounds, schedule.round_code, nullptr, 1);
}

// Brings each group up to three play-off clubs and adds the 16th club of the second division,
// seven entrants in all. If either group is short, or that club or the calendar is missing, the
// stage stays empty.
void BEL_THIRD::build_promotion_playoff()
{
    last_stage = 8;
    LEAGUE* groups[2] = {this, group_b()};
    std::vector<std::int32_t> chosen[2];
    for (int g = 0; g < 2; ++g) {
        if (!groups[g]) continue;
        int marked = 0;
        // Period winners are already marked. If one club won all three periods, marked is 1 and
        // the two best-placed open clubs are added.
        for (const LEAGUE_TABLE_ROW& row : groups[g]->table.rows) marked += row.fate == fate_play_off;
        for (LEAGUE_TABLE_ROW& row : groups[g]->table.rows) {
            if (marked >= 3) break;
            if (row.fate != fate_open) continue;
            row.fate = fate_play_off;
            ++marked;
            report_team_fate(bel_third_league_club_at(row.team), fate_play_off, g == 0 ? -1 : 0, nullptr, nullptr);
            record_team_outcome(bel_third_league_club_at(row.team), g == 0 ? -1 : 0, 2, 2, 7);
        }
        // Picked in table order, so index 0 is the best-placed of the three, not the winner of the
        // first period.
        for (const LEAGUE_TABLE_ROW& row : groups[g]->table.rows)
            if (row.fate == fate_play_off && chosen[g].size() < 3) chosen[g].push_back(std::int32_t{row.team});
    }
    const LEAGUE* second = league_object(BELGIAN_SECOND_DIVISION);
    const std::int32_t sixteenth = second ? club_in_place(*second, 16) : -1;
    COMP_SCHEDULE schedule;
    if (chosen[0].size() < 3 || chosen[1].size() < 3 || sixteenth < 0 || !create_schedule(8, schedule)) {
        debug_text("bel_third: no promotion play-off");
        REPORT_ERROR();
        return;
    }
    // The order sets each club beside one of the other group: first of A with third of B, second
    // with second, third of A with first of B. The second-division club comes last as the odd one
    // out.
    const std::int32_t entrants[7] = {chosen[0][0], chosen[1][2], chosen[0][1], chosen[1][1],
                                      chosen[0][2], chosen[1][0], sixteenth};
    start_knockout_stage(8, entrants, schedule.rounds, schedule.round_code, nullptr, 1);
}

// Draws 16 fourth-level clubs: four go up directly and twelve enter the play-off with one club
// from each third-division group, 14 entrants in all.
void BEL_THIRD::build_relegation_playoff()
{
    last_stage = 9;
    std::vector<CLUB*> fourth = clubs_in_divisions(
        {BELGIAN_FOURTH_DIVISION_A, BELGIAN_FOURTH_DIVISION_B, BELGIAN_FOURTH_DIVISION_C, BELGIAN_FOURTH_DIVISION_D},
        100);
    // Gives the first row with the relegation play-off fate, or -1 when the group or such a row is
    // missing.
    const auto fate_two = [](const LEAGUE* group) -> std::int32_t {
        if (!group) return -1;
        for (const LEAGUE_TABLE_ROW& row : group->table.rows)
            if (row.fate == fate_relegation_play_off) return row.team;
        return -1;
    };
    const std::int32_t from_a = fate_two(this);
    const std::int32_t from_b = fate_two(group_b());
    COMP_SCHEDULE schedule;
    // All 16 drawn places must be filled, four direct and twelve in the play-off, so 15 clubs are
    // too few.
    if (fourth.size() <= 15 || from_a < 0 || from_b < 0 || !create_schedule(9, schedule)) {
        debug_text("bel_third: no relegation play-off (%d fourth-level clubs)", static_cast<int>(fourth.size()));
        REPORT_ERROR();
        return;
    }
    shuffle_top_entries(fourth.data(), static_cast<std::int16_t>(fourth.size()), 16);
    // Only noted here. The clubs change division in bel_first::exchange_with_fourth_level at the
    // season change, which then empties the slots, and until then the ids are kept in the saved
    // state.
    for (int i = 0; i < 4; ++i) direct_promotion[i] = fourth[static_cast<std::size_t>(i)]->id;
    std::vector<std::int32_t> entrants;
    std::vector<std::int8_t> seeds;
    // Seeds match entrants by position, so both lists must grow together: twelve fourth-level
    // clubs with 2, then the two third-division clubs with 1.
    for (int i = 4; i < 16; ++i) {
        entrants.push_back(std::int32_t{fourth[static_cast<std::size_t>(i)]->id});
        seeds.push_back(2);
    }
    entrants.push_back(from_a);
    entrants.push_back(from_b);
    seeds.push_back(1);
    seeds.push_back(1);
    start_knockout_stage(9, entrants, schedule.rounds, schedule.round_code, seeds.data());
}

void BEL_THIRD::rank_teams()
{
    // The constructor and start_new_season get here only after Group B was built, so both tables
    // take part.
    rank_tables_by_reputation(stats, {this, group_b()}, 3, "BEL_THIRD");
}

// Replaces whatever the caller's list held: Group A's clubs in table order, then Group B's if that
// group exists.
void BEL_THIRD::get_team_list(std::vector<std::int32_t>& teams)
{
    teams = table_clubs(*this);
    if (const LEAGUE* b = group_b()) {
        const std::vector<std::int32_t> more = table_clubs(*b);
        teams.insert(teams.end(), more.begin(), more.end());
    }
}

int BEL_THIRD::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    // 22 bytes: six period flags, then four club ids of 4 bytes each.
    if (!extra_state_holds(rest, 22, "bel_third")) return 0;
    for (int i = 0; i < 6; ++i) period_flags[i] = rest[static_cast<std::size_t>(i)] ? 1 : 0;
    read_club_ids(rest.subspan(6, 16), direct_promotion);
    rest = rest.subspan(22);
    return 1;
}

// Keeps the order in which load_extra_from_disk reads: the flags first, then the ids.
void BEL_THIRD::save_extra_to_disk(std::vector<std::uint8_t>& out)
{
    for (std::uint8_t flag : period_flags) out.push_back(flag);
    append_club_ids(out, direct_promotion);
}

namespace {

// Turns the result of a stage into club records and, for the final and play-offs, writes the
// outcome back into the club's row in its league table. The season change reads those rows, so the
// fates set here decide who moves.
int third_division_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE*,
                                 MATCH_STATS_BLOCK*)
{
    if (!team) return 0;
    BEL_THIRD& third = static_cast<BEL_THIRD&>(league);
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
    const bool winner = fate == entrant_winner;
    // A club beaten before the last round is as much a loser as the beaten finalist.
    const bool loser = fate == entrant_runner_up || fate == entrant_knocked_out || fate == 255;
    // Tells the two sides of a play-off apart: it is the club's present division, still unchanged
    // because moves wait for the season change.
    const std::int32_t division = team->division;
    switch (stage) {
    case -1:
    case 0:
        if (fate == fate_promoted) records.add_promotion(*team, third.record, 100);
        else if (fate == fate_play_off) staff.add_qualification(*team, third.id(), 0, bel_promotion_playoff_code, 45);
        else if (fate == fate_relegated) records.add_relegation(*team, third.record);
        return 0;
    case 7: {
        LEAGUE* group = third.group_of(*team);
        LEAGUE_TABLE_ROW* row = group ? group->find_table_row(team->id) : nullptr;
        // The beaten finalist keeps the fate it had in its group.
        if (!winner || !row) return -1;
        row->fate = fate_champion;
        records.add_league_champions(*team, third.record);
        return 0;
    }
    case 8: {
        const bool third_club = division == third.id();
        // The 16th club of the second division has its row in that league's table, the others in
        // their own group's.
        LEAGUE* table_of = third_club ? third.group_of(*team) : league_object(BELGIAN_SECOND_DIVISION);
        LEAGUE_TABLE_ROW* row = table_of ? table_of->find_table_row(team->id) : nullptr;
        if (!row) return -1;
        if (winner) {
            // The same win means different things: a third-division club goes up, while the
            // second-division club merely keeps its place. Defeat mirrors this below, safe for the
            // one and relegated for the other.
            row->fate = third_club ? fate_promoted : fate_safe;
            if (third_club) records.add_promotion(*team, third.record, 100);
        } else if (loser) {
            row->fate = third_club ? fate_safe : fate_relegated;
            if (!third_club) records.add_relegation(*team, table_of->record);
        }
        // The answer is the club's division id, the kind of value by which
        // third_division_fate_text tells the two sides apart.
        return division;
    }
    case 9: {
        // Fourth-level clubs have no row in these tables; the winners among them are moved up by
        // bel_first::exchange_with_fourth_level.
        if (division != third.id()) return -1;
        LEAGUE* group = third.group_of(*team);
        LEAGUE_TABLE_ROW* row = group ? group->find_table_row(team->id) : nullptr;
        if (row && winner) row->fate = fate_safe;
        if (row && loser) {
            // This fate is what later sends the club down to the fourth level.
            row->fate = fate_relegated;
            records.add_relegation(*team, third.record);
        }
        return 0;
    }
    // Period tables answer -1, as in the second division; any other stage answers 0.
    default: return stage >= 1 && stage <= 6 ? -1 : 0;
    }
}

void third_division_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t a, std::uint8_t b, std::uint8_t c)
{
    // Places are spread out by threes: 1, 2, 3 become 1, 4, 7. They must lie between 1 and 85 to
    // fit the byte, as 0 would wrap to 254.
    if (stage >= -1 && stage <= 1)
        league.set_team_outcome_codes(team, static_cast<std::uint8_t>(3 * a - 2), static_cast<std::uint8_t>(3 * b - 2),
                                      static_cast<std::uint8_t>(3 * c - 2));
    else
        league.set_team_outcome_codes(team, a, b, c);
}

FATE_TEXT third_division_fate_text(const TABLE_LEAGUE&, const FATE_ASK& ask)
{
    if (ask.stage < 7) return FATE_TEXT::standard();
    if (ask.stage > 9) return FATE_TEXT::none();
    // The deciding match's full text.
    if (ask.full_text) return ask.fixture ? FATE_TEXT::standard() : FATE_TEXT::none();
    // The title final uses this one headline without looking at the fate.
    if (ask.stage == 7)
        return FATE_TEXT::club_and_short_name(
            "{}<%s - Team Name (e.g. Falkirk)>{} win {}<%s - Competition Name(e.g.First Division)>{}");
    const bool winner = ask.fate == entrant_winner;
    // A club knocked out before the last round is not counted here, unlike in
    // third_division_staff_records, so it falls through to the last line.
    const bool loser = ask.fate == entrant_runner_up || ask.fate == 255;
    // The division recorded with the news tells the second-division club from the third-division one.
    const bool second_division_club = ask.value == BELGIAN_SECOND_DIVISION;
    if (ask.stage == 8 && winner) return FATE_TEXT::club(playoff_winner_headline(second_division_club));
    if (ask.stage == 8 && loser) return FATE_TEXT::club(playoff_loser_headline(second_division_club));
    // The same headline that a second-division club gets for keeping its place in stage 8.
    if (ask.stage == 9 && winner) return FATE_TEXT::club(playoff_winner_headline(true));
    if (ask.stage == 9 && loser) return FATE_TEXT::club("{}<%s - Team Name(e.g.Brighton)>{} relegated");
    // The deciding match's headline.
    return ask.fixture ? FATE_TEXT::standard() : FATE_TEXT::none();
}

}  // namespace

// The groups' places, the title final, the play-off against the second division and the relegation play-off.
const FATE_RULES belgian_third_division_fates = {.staff_records = third_division_staff_records,
                                                 .text = third_division_fate_text,
                                                 .outcome = third_division_outcome};
