// The Turkish third division: five groups, the promotion and classification groups, and the play-off.
#include "code/comp/leagues/turkey.h"

#include <algorithm>
#include <string>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/cup_stage.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/group_level.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_text.h"
#include "code/services/club_records.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

namespace {

// Plays the third level in three phases: five groups, then a promotion group beside five
// classification groups, then a knockout play-off. Stages -1 to 3 are the groups, 4 the promotion
// group, 5 to 9 the classification groups and 10 the play-off. next_stage opens the later phases,
// choosing clubs by the fate in the tables of the phase before. Results of the later stages are
// written back as fates into the club's first-phase group row, where the season change looks for
// the relegated clubs.
constexpr int tur_second_b_league_promotion_stage = 4;
constexpr int first_classification_stage = 5;
constexpr int tur_second_b_league_playoff_stage = 10;
constexpr std::int16_t tur_second_b_league_promotion_code = 1112;
constexpr std::int16_t tur_second_b_league_playoff_code = 160;

// The first-phase rows; the rows marked midweek exist only in the 22-row calendar of stage 0.
struct GROUP_ROW {
    const char* date;
    bool midweek;
};
// Four of the 22 rows are midweek. The 18 left give ten clubs a home and an away match against
// each opponent, 2 x 9.
constexpr GROUP_ROW tur_second_b_league_group_rows[] = {
    {"13/8", false},       {"20/8", false},  {"27/8", false},  {"30/8 We ev", true}, {"3/9", false},
    {"6/9 We ev", true},   {"10/9", false},  {"17/9", false},  {"24/9", false},      {"1/10", false},
    {"8/10", false},       {"11/10 We ev", true}, {"15/10", false}, {"22/10", false}, {"29/10", false},
    {"1/11 We ev", true},  {"5/11", false},  {"12/11", false}, {"19/11", false},     {"26/11", false},
    {"3/12", false},       {"10/12", false},
};
// Eighteen rows, a double round for the ten clubs of the promotion group.
constexpr const char* tur_second_b_league_promotion_rows =
    "14/1+1, 21/1+1, 28/1+1, 4/2+1, 11/2+1, 18/2+1, 25/2+1, 4/3+1, 11/3+1, 25/3+1, 1/4+1, 8/4+1, 15/4+1, 22/4+1, "
    "29/4+1, 6/5+1, 13/5+1, 20/5+1";
// Fourteen rows, a double round for the eight clubs of a classification group.
constexpr const char* classification_rows =
    "11/2+1, 18/2+1, 25/2+1, 4/3+1, 11/3+1, 18/3+1, 25/3+1, 8/4+1, 15/4+1, 22/4+1, 29/4+1, 6/5+1, 13/5+1, 20/5+1";

// The first-phase calendar of a stage code (-1 to 3): 18 rows, 22 for stage 0; a Saturday pick on the rows
// whose code + row + 1 is a multiple of five (in the 22-row calendar not on rows 1, 5, 9 and 15).
std::string tur_second_b_league_group_calendar(int code)
{
    const bool long_calendar = code == 0;
    std::string rows;
    int i = 0;
    for (const GROUP_ROW& row : tur_second_b_league_group_rows) {
        // Skipped rows do not advance i, so the pick pattern counts the rows actually used and not
        // their place in the table.
        if (row.midweek && !long_calendar) continue;
        const bool excluded = long_calendar && (i == 1 || i == 5 || i == 9 || i == 15);
        // Code -1 picks rows 0, 5, 10 and 15, code 3 rows 1, 6, 11 and 16, so the 18-row groups
        // take their Saturday matches in different rounds. For code 0 the formula gives 4, 9, 14
        // and 19, and the exclusion removes 9.
        const bool pick = (code + i + 1) % 5 == 0 && !excluded;
        if (!rows.empty()) rows += ", ";
        rows += row.date;
        if (pick) rows += " [Sa pm 1]";
        ++i;
    }
    return rows;
}

// Keeps table order, which callers use when they cut a list or take its first club. With the last
// argument false it returns the clubs that do not have the fate. A null table gives an empty list,
// so a stage that was never built shows up as too few clubs.
std::vector<std::int32_t> tur_second_b_league_clubs_with_fate(const LEAGUE* table, std::uint8_t fate, bool with)
{
    std::vector<std::int32_t> out;
    if (table)
        for (const LEAGUE_TABLE_ROW& row : table->table.rows)
            if ((row.fate == fate) == with) out.push_back(+row.team);
    return out;
}

}  // namespace

// The order fixes which group is which: the first id belongs to the division's own table, the
// others to stages 0 to 3. The constructor hands over the function itself, not a list made in
// advance.
std::vector<std::int32_t> turkish_third_level_groups()
{
    return {TURKISH_2__DIVISION_CATEGORY_B_G1, TURKISH_2__DIVISION_CATEGORY_B_G2, TURKISH_2__DIVISION_CATEGORY_B_G3,
            TURKISH_2__DIVISION_CATEGORY_B_G4, TURKISH_2__DIVISION_CATEGORY_B_G5};
}

TUR_SECOND_B::TUR_SECOND_B(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition)
    : GROUPED_LEVEL(row, turkish_third_level_groups, stage_total)
{
    open_groups(year, competition);
}

bool TUR_SECOND_B::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // The round codes run from 1000 for stage -1 to 1004 for stage 3, the same numbers
    // create_group gives the tables.
    if (stage >= -1 && stage <= 3)
        return notation_schedule(schedule, season_year, "Su pm []", tur_second_b_league_group_calendar(stage).c_str(), stage == 0 ? 22 : 18,
                                 static_cast<std::int16_t>(1001 + stage));
    if (stage == tur_second_b_league_promotion_stage)
        return notation_schedule(schedule, season_year, "Su pm [Sa pm 1]", tur_second_b_league_promotion_rows, 18, tur_second_b_league_promotion_code);
    // Stage 5 gives code 1141 and stage 9 gives 1145, which must agree with the codes
    // create_classification_groups computes from its own index.
    if (stage >= first_classification_stage && stage < tur_second_b_league_playoff_stage)
        return notation_schedule(schedule, season_year, "Su pm []", classification_rows, 14,
                                 static_cast<std::int16_t>(1136 + stage));
    if (stage == tur_second_b_league_playoff_stage) {
        // Three knockout rounds take eight clubs to four, two and one, which is why create_playoff
        // insists on exactly eight entrants.
        const ROUND_LAYOUT rounds[3] = {
            {21, 5, 1, 0, 26, 5, 1, 5, 1, 120, 8, 4, 8, 0, 1, 3, 0, 0, 40},
            {27, 5, 1, 6, 30, 5, 1, 2, 2, 130, 4, 2, 0, 0, 1, 3, 0, 0, 40},
            {31, 5, 1, 3, 2, 6, 1, 5, 2, 150, 2, 1, 0, 0, 1, 3, 0, 0, 40},
        };
        schedule.match_days_kind = false;
        schedule.round_code = tur_second_b_league_playoff_code;
        schedule.rounds.clear();
        for (int r = 0; r < 3; ++r) schedule.rounds.push_back(make_round(rounds[r], r, season_year));
        return true;
    }
    return false;
}

bool TUR_SECOND_B::create_group(int i)
{
    return build_group(i, static_cast<std::int16_t>(1001 + i)) != nullptr;
}

// For callers that expect every club to have a group: a missing one is reported, but the result is
// still null and has to be tested.
LEAGUE* TUR_SECOND_B::reported_group_of(const CLUB& club) const
{
    if (LEAGUE* group = group_of(club)) return group;
    debug_text("Turkish third division: club %d names no group", static_cast<int>(club.id));
    REPORT_ERROR();
    return nullptr;
}

// Leaving stage 3 builds the promotion group and all five classification groups at once, which
// moves last_stage on to 9. The next call therefore starts from 9 and builds the play-off. From
// other stages only last_stage advances.
void TUR_SECOND_B::next_stage()
{
    if (!stage_left_to_open()) return;
    const int old = last_stage++;
    bool built = true;
    if (old == 3) built = create_promotion_group() && create_classification_groups();
    else if (old == tur_second_b_league_playoff_stage - 1) built = create_playoff();
    if (!built) {
        // The season closes with the stages that exist (reported once); nothing else is read.
        debug_text("Turkish third division: stage %d cannot be built; the season closes on its tables", old + 1);
        REPORT_ERROR();
        // Cutting the count ends the season after last_stage. If the third classification group
        // fails, stages 5 and 6 exist, last_stage is 6 and the count becomes 7.
        stage_count = last_stage + 1;
    }
}

// Collects the play-off places group by group, two from each of five groups making ten. Surplus
// clubs are reported and left out, while a shortage stops the stage, because the calendar is laid
// out for ten.
bool TUR_SECOND_B::create_promotion_group()
{
    std::vector<std::int32_t> ids;
    for (const LEAGUE* group : groups())
        for (const std::int32_t club : tur_second_b_league_clubs_with_fate(group, fate_play_off, true)) {
            if (ids.size() < 10) ids.push_back(club);
            else REPORT_ERROR();
        }
    if (ids.size() < 10) {
        debug_text("Turkish third division: %d clubs for the promotion group", static_cast<int>(ids.size()));
        return false;
    }
    COMP_SCHEDULE schedule;
    if (!create_schedule(tur_second_b_league_promotion_stage, schedule)) return false;
    // Two clubs go up directly and three go on to the play-off.
    const std::uint8_t counts[4] = {2, 3, 0, 0};
    auto stage = make_group_stage(*this, tur_second_b_league_promotion_stage, tur_second_b_league_promotion_code, ids, schedule.match_days, counts);
    // The flags are set before the move below, which leaves this pointer empty.
    static_cast<LEAGUE*>(stage.get())->league_flags = 3;
    stages[tur_second_b_league_promotion_stage] = std::move(stage);
    last_stage = tur_second_b_league_promotion_stage;
    return true;
}

// Must run while the first-phase rows still hold the fates of that phase, since whoever lacks a
// play-off place there is taken. In a group of ten, two go to the promotion group and eight stay.
bool TUR_SECOND_B::create_classification_groups()
{
    const std::vector<LEAGUE*> tables = groups();
    for (int k = 0; k < 5; ++k) {
        // May be null; the list of clubs is then empty and the size check below returns before the
        // pointer is used.
        const LEAGUE* first_phase = tables[static_cast<std::size_t>(k)];
        std::vector<std::int32_t> ids = tur_second_b_league_clubs_with_fate(first_phase, fate_play_off, false);
        if (ids.size() > 8) {
            REPORT_ERROR();
            ids.resize(8);
        }
        if (ids.size() < 8) {
            debug_text("Turkish third division: %d clubs for classification group %d", static_cast<int>(ids.size()),
                       k + 1);
            return false;
        }
        const int index = first_classification_stage + k;
        COMP_SCHEDULE schedule;
        if (!create_schedule(index, schedule)) return false;
        // One club goes on to the play-off and two go down, so the five groups send down ten in
        // all, as many as the exchange with the lower level can take.
        const std::uint8_t counts[4] = {0, 1, 0, 2};
        stages[static_cast<std::size_t>(index)] =
            make_group_stage(*this, index, static_cast<std::int16_t>(1140 + k + 1), ids, schedule.match_days, counts);
        // Advanced group by group, so that after a failure next_stage knows the last one that was
        // really built.
        last_stage = index;
        // The clubs play on with their first-phase record, no match played yet.
        LEAGUE* group = league_stage(index);
        for (LEAGUE_TABLE_ROW& row : group->table.rows) {
            const int from = first_phase->find_row_index(row.team);
            // A club not found in the first-phase table keeps the fresh row it was given.
            if (from < 0) continue;
            const LEAGUE_TABLE_ROW& old = first_phase->table[static_cast<std::size_t>(from)];
            row.overall = old.overall;
            row.home = old.home;
            row.away = old.away;
            // Only the match counts restart; the rest of the copied records stays and counts
            // towards the new table.
            row.overall.played = row.home.played = row.away.played = 0;
        }
        // The carried records change the order, so the table is sorted before a match is played.
        group->sort_table();
    }
    return true;
}

// Three clubs from the promotion group come first, then the play-off club of each classification
// group in group order: 3 + 5 = 8. A missing stage or an empty place leaves fewer, and the
// play-off is not built.
bool TUR_SECOND_B::create_playoff()
{
    std::vector<std::int32_t> entrants = tur_second_b_league_clubs_with_fate(league_stage(tur_second_b_league_promotion_stage), fate_play_off, true);
    if (entrants.size() > 3) entrants.resize(3);
    for (int k = 0; k < 5; ++k) {
        const std::vector<std::int32_t> winner =
            tur_second_b_league_clubs_with_fate(league_stage(first_classification_stage + k), fate_play_off, true);
        if (!winner.empty()) entrants.push_back(winner.front());
    }
    if (entrants.size() != 8) {
        debug_text("Turkish third division: %d clubs for the play-off", static_cast<int>(entrants.size()));
        return false;
    }
    schedule_knockout_stage(tur_second_b_league_playoff_stage, entrants, tur_second_b_league_playoff_code);
    return true;
}

// The level's winners come from the promotion group, not from the play-off; without that group
// nothing is recorded.
void TUR_SECOND_B::record_winners()
{
    if (LEAGUE* promotion = league_stage(tur_second_b_league_promotion_stage)) promotion->record_winners();
}


// Positions are shared between groups: five clubs finish 1st, five 2nd, and so on. The order
// inside the promotion group and the play-off results play no part.
void TUR_SECOND_B::record_final_positions()
{
    if (!record) return;
    const auto place = [&](std::int32_t team, int position) {
        CLUB* club = database_tables().clubs.get(team);
        // A club that has already left the level is skipped, so this has to run before clubs are
        // moved.
        if (!club || club->division != record->id) return;
        club->last_division = record->id;
        club->last_position = static_cast<std::int8_t>(position);
    };
    // The first two of each group are the level's first two; the classification groups' rows follow from 3.
    for (const LEAGUE* group : groups())
        if (group)
            for (std::size_t r = 0; r < 2 && r < group->table.size(); ++r) place(group->table[r].team, static_cast<int>(r) + 1);
    // Row 0 becomes position 3 and row 7 becomes 10, continuing after the two places taken from
    // the first phase.
    for (int k = 0; k < 5; ++k)
        if (const LEAGUE* group = league_stage(first_classification_stage + k))
            for (std::size_t r = 0; r < group->table.size(); ++r) place(group->table[r].team, static_cast<int>(r) + 3);
}

namespace {

// Handles a club's fate at the end of a stage. The first phase only records a qualification; later
// stages also change the fate in the club's own group row, replacing the one it earned there. By
// then the next groups have been drawn from the old fates, so the overwriting does not disturb
// them.
int second_b_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE*,
                           MATCH_STATS_BLOCK*)
{
    if (!team) return 0;
    // The cast is unchecked, so these rules may only be attached to a division made as
    // TUR_SECOND_B.
    const TUR_SECOND_B& level = static_cast<const TUR_SECOND_B&>(league);
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    if (stage <= 3) {
        if (fate == fate_play_off) records.add_qualification(*team, league.record, 1112, 0, 40);
        return 0;
    }
    if (stage > tur_second_b_league_playoff_stage) return 0;
    LEAGUE* group = level.reported_group_of(*team);
    LEAGUE_TABLE_ROW* row = group ? group->find_table_row(team->id) : nullptr;
    if (!row) return -1;
    if (stage == tur_second_b_league_promotion_stage) {
        // Clubs that did not go up directly get -1 and keep their group row as it was; those sent
        // to the play-off may still be promoted by the branch for its winner.
        if (fate != fate_promoted && fate != fate_champion) return -1;
        row->fate = static_cast<std::uint8_t>(fate);
        records.add_promotion(*team, league.record, 100);
    } else if (stage < tur_second_b_league_playoff_stage) {
        if (fate == fate_relegated) {
            row->fate = fate_relegated;
            records.add_relegation(*team, league.record);
        }
    } else if (fate == entrant_winner) {
        row->fate = fate_promoted;
        records.add_promotion(*team, league.record, 100);
    }
    return 0;
}

FATE_TEXT second_b_fate_text(const TABLE_LEAGUE&, const FATE_ASK& ask)
{
    if (ask.stage == tur_second_b_league_promotion_stage) {
        if (ask.full_text) return FATE_TEXT::standard();
        if (ask.fate == fate_promoted || ask.fate == fate_champion)
            return FATE_TEXT::club(playoff_winner_headline(false));
        return FATE_TEXT::none();
    }
    // The promotion group has already returned, so this leaves the standard text to the first
    // phase, the play-off and relegation, and only the other classification fates go on.
    if (ask.stage < first_classification_stage || ask.stage >= tur_second_b_league_playoff_stage || ask.fate == fate_relegated)
        return FATE_TEXT::standard();
    if (ask.fate != fate_play_off) return FATE_TEXT::none();
    return ask.full_text ? FATE_TEXT::club_and_short_name(
                               "{}<%s Team Name>{} have qualified for the playoff of the {}<%s - First Division>{}.")
                         : FATE_TEXT::club("{}<%s Team Name>{} qualify for playoff");
}

void second_b_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t a, std::uint8_t b, std::uint8_t c)
{
    // Spaces the codes five apart: 1 becomes 6, 2 becomes 11. The result is cut to eight bits, so
    // the input may not exceed 50.
    const auto five = [](int v) { return static_cast<std::uint8_t>(5 * v + 1); };
    if (stage <= 3) {
        // First places 1 to 10 give 6, 31 and so on up to 231 in steps of 25; an eleventh would
        // give 256 and wrap to 0. The last code is 36 when c is below 3 and 231 otherwise.
        league.set_team_outcome_codes(team, five(5 * a - 4), 1, five(c < 3 ? 7 : 46));
    } else if (stage == tur_second_b_league_promotion_stage) {
        // Values are merged into bands before coding: a of 1 or 2 gives 6 and 3 gives 16, while c
        // up to 2 gives 6, 3 to 5 give 26 and 6 gives 31.
        league.set_team_outcome_codes(team, five(a < 3 ? 1 : a), 1, five(c <= 2 ? 1 : c <= 5 ? 5 : c));
    } else if (stage < tur_second_b_league_playoff_stage) {
        league.set_team_outcome_codes(team, five(a), 1, five(c));
    } else if (stage == tur_second_b_league_playoff_stage) {
        const auto code = [](std::uint8_t v) { return static_cast<std::uint8_t>(v == 1 ? 1 : 11); };
        league.set_team_outcome_codes(team, code(a), code(b), code(c));
    } else {
        league.set_team_outcome_codes(team, a, b, c);
    }
}

}  // namespace

// The play-off places of the first phase, the promotion group's, the classification groups' and the play-off's.
const FATE_RULES turkish_second_b_fates = {.staff_records = second_b_staff_records,
                                           .text = second_b_fate_text,
                                           .outcome = second_b_outcome};
