// The phases of the Argentine second division after its first phase: three groups, the Second Promotion,
// the Third and Fourth Promotion against the first division, and what their outcomes do to the clubs.
#include <algorithm>
#include <memory>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/cup_stage.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/argentina.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/services/club_records.h"
#include "code/services/service_slot.h"

namespace {

// Group team lists as first-phase positions (1-based).
constexpr int group_positions[3][8] = {
    {2, 11, 12, 13, 14, 15, 16, 25},
    {3, 8, 9, 10, 17, 18, 19, 24},
    {4, 5, 6, 7, 20, 21, 22, 23},
};

CLUB* arg_second_phases_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

LEAGUE* first_division()
{
    // The kind is checked before the cast because the registry hands out plain COMP pointers;
    // callers have to handle a null result.
    COMP* comp = get_comp_object(ARGENTINE_PREMIER_DIVISION);
    return comp && comp->kind == comp_kind_league ? static_cast<LEAGUE*>(comp) : nullptr;
}

// The rows of a club in the first division's three tables.
std::vector<LEAGUE_TABLE_ROW*> first_division_rows(std::int32_t team)
{
    // The pointers lead into the live tables, so a fate written through them changes the league
    // itself; they must not be kept across a rebuild of those tables. An empty result also serves
    // as the sign that the club does not play in the first division.
    std::vector<LEAGUE_TABLE_ROW*> rows;
    LEAGUE* first = first_division();
    if (!first) return rows;
    for (LEAGUE* t : {first, first->league_stage(0), first->league_stage(1)})
        if (t)
            if (LEAGUE_TABLE_ROW* row = t->find_table_row(team)) rows.push_back(row);
    return rows;
}

}  // namespace

std::uint8_t ARG_SECOND::first_phase_fate(std::int32_t team)
{
    const LEAGUE_TABLE_ROW* row = find_table_row(team);
    // A club outside the first-phase table counts as open, so the callers' tests for relegation
    // let it pass.
    return row ? row->fate : fate_open;
}

void ARG_SECOND::give_up_phases()
{
    debug_text("arg_second: a phase could not be built; the season ends after stage %d", static_cast<int>(last_stage));
    REPORT_ERROR();
    // Cutting the count to the stages already made lets next_stage refuse further calls. If the
    // Second Promotion cannot be built, last_stage is 2 and the count becomes 3, so the groups
    // still stand.
    stage_count = last_stage + 1;
}

void ARG_SECOND::next_stage()
{
    // last_stage holds the index of the newest stage, so both limits are compared less one. The
    // second limit is the one give_up_phases lowers.
    if (last_stage >= planned_stages - 1 || last_stage >= stage_count - 1) {
        debug_text("arg_second: asked for a stage after its last");
        REPORT_ERROR();
        return;
    }
    if (last_stage == 3) {
        LEAGUE* first = first_division();
        LEAGUE* closing = first ? first->league_stage(0) : nullptr;
        // The play-offs need the first division's final averages, so nothing is built while its
        // Closing Stage is still running. Returning without a change leaves last_stage at 3, and a
        // later call tries again.
        if (closing && !closing->is_completed(0, 1)) return;
    }
    bool made = false;
    // Phases are built in blocks, and each builder moves last_stage itself: from -1 to 2 for the
    // groups, to 3 for the Second Promotion, to 5 for the two play-offs made together.
    switch (last_stage) {
    case -1: made = make_groups(); break;
    case 2: made = make_second_promotion(); break;
    case 3: made = make_promotion_playoffs(); break;
    default: ++last_stage; return;
    }
    if (!made) give_up_phases();
}

bool ARG_SECOND::make_groups()
{
    // The groups are picked by table position, so the order must be current. Position 1 is in none
    // of the lists: the champion plays no group.
    sort_table();
    LEAGUE_STAGE_SETTINGS s = parent_stage_settings(*this, 8, 2, 0, 0);
    s.counts[0] = 1;
    s.importance = importance;
    s.league_flags = 8;
    // The groups are collected here and moved into stages only when all three exist. A failure at
    // the third thus leaves stages and last_stage as they were, and give_up_phases ends the season
    // after the first phase.
    std::vector<std::unique_ptr<COMP>> made;
    for (int g = 0; g < 3; ++g) {
        std::vector<std::int32_t> clubs;
        for (int position : group_positions[g])
            if (static_cast<std::size_t>(position - 1) < table.size()) clubs.push_back(+table[static_cast<std::size_t>(position - 1)].team);
        COMP_SCHEDULE calendar;
        // The position lists name eight clubs each, so a table too short for one of them ends the
        // build instead of giving a smaller group.
        if (clubs.size() != 8 || !create_schedule(g, calendar)) return false;
        s.stage_index = static_cast<std::int8_t>(g);
        s.round_code = calendar.round_code;
        made.push_back(std::make_unique<LEAGUE_STAGE>(*this, s, clubs, calendar.match_days));
    }
    for (int g = 0; g < 3; ++g) stages[static_cast<std::size_t>(g)] = std::move(made[static_cast<std::size_t>(g)]);
    last_stage = 2;
    return true;
}

void ARG_SECOND::update_points_average(int season_end)
{
    take_season_figures(points_averages, table, false);
    // Every group played so far counts; a cup stage has no table.
    for (int s = 0; s <= last_stage; ++s)
        if (const LEAGUE* group = league_stage(s)) take_season_figures(points_averages, group->table, true);
    finish_points_averages(points_averages, season_end != 0);
    // A call during the season, such as the one from make_second_promotion, passes 0 and keeps
    // each entry; entries of leaving clubs are cleared only when the season closes.
    if (season_end) clear_leaving_entries(points_averages, *this, true);
}

void ARG_SECOND::relegate_by_average()
{
    int relegated = 0;
    const int walk = std::min<int>(static_cast<int>(points_averages.size()), team_count);
    // The averages are ordered best first, so the walk starts at the end: with 25 entries, k = 0
    // reads index 24. Clubs that are unknown or already relegated are passed over without
    // counting, and the next worst goes down instead. For the same reason a second call in one
    // season would relegate two more clubs.
    for (int k = 0; k < walk && relegated < 2; ++k) {
        const std::int32_t team = points_averages[points_averages.size() - 1 - static_cast<std::size_t>(k)].team;
        LEAGUE_TABLE_ROW* row = find_table_row(team);
        CLUB* club = arg_second_phases_club_at(team);
        if (!row || !club || row->fate == fate_relegated) continue;
        row->fate = fate_relegated;
        record_team_outcome(club, -2, 30, 30, 30);
        report_team_fate(club, fate_relegated, -1, nullptr, nullptr);
        ++relegated;
    }
}

std::vector<std::int32_t> ARG_SECOND::second_promotion_entrants()
{
    // A place of -1 is still free, and one left at the end tells make_second_promotion that clubs
    // are lacking. The order of the places matters, because the first round is made with fixed
    // pairings.
    std::vector<std::int32_t> places(8, -1);
    const std::int32_t champion = table.empty() ? -1 : table[0].team;
    // A club relegated by average plays on but cannot take a place: the next club takes it.
    const auto open = [&](std::int32_t team) {
        // The champion is left out because it goes up without the play-offs, and the search of the
        // places keeps a club from entering twice.
        return team >= 0 && team != champion && first_phase_fate(team) != fate_relegated &&
               std::find(places.begin(), places.end(), team) == places.end();
    };
    for (int g = 0; g < 3; ++g) {
        const LEAGUE* group = league_stage(g);
        if (!group) continue;
        for (const LEAGUE_TABLE_ROW& row : group->table.rows)
            if (open(row.team)) {
                // Group leaders take places 0, 2 and 4. When a leader is barred, the best open
                // club of the same group takes its place.
                places[static_cast<std::size_t>(2 * g)] = row.team;
                break;
            }
    }
    sort_by_season_points(points_averages);
    for (const POINTS_AVERAGE& entry : points_averages) {
        // The remaining places are filled from the front by points over the season: with all three
        // leaders set, the best other club gets place 1, then 3, 5, 6 and 7 follow. A place left
        // free by a missing group is filled the same way.
        const auto empty = std::find(places.begin(), places.end(), -1);
        if (empty == places.end()) break;
        if (open(entry.team)) *empty = entry.team;
    }
    // The order by average is put back because relegate_by_average picks its clubs by their place
    // in this list.
    sort_points_averages(points_averages);
    return places;
}

bool ARG_SECOND::make_second_promotion()
{
    last_stage = 3;  // the update and the relegation count all three groups
    update_points_average(0);
    // Back to the groups as the newest stage, so that a failure below makes give_up_phases keep
    // three stages and not four.
    last_stage = 2;
    // Relegation comes before the choice of entrants, which passes over clubs whose fate is
    // already relegated.
    relegate_by_average();
    std::vector<std::int32_t> entrants = second_promotion_entrants();
    if (std::find(entrants.begin(), entrants.end(), -1) != entrants.end()) {
        debug_text("arg_second: fewer than eight clubs for the Second Promotion");
        return false;
    }
    COMP_SCHEDULE rounds;
    if (!create_schedule(3, rounds)) return false;
    auto stage = std::make_unique<CUP_STAGE>(*this, entrants, record, rounds.rounds, season_year, 3, scope,
                                             rounds.round_code, importance, 0, 1, 0, nullptr);
    // Moving the unique_ptr leaves the stage object where it is, so this pointer stays good after
    // the stage is handed to stages.
    CUP_STAGE* raw = stage.get();
    stages[3] = std::move(stage);
    last_stage = 3;
    raw->schedule_round(0);
    return true;
}

bool ARG_SECOND::make_promotion_playoffs()
{
    LEAGUE* first = first_division();
    const CUP* second_promotion = dynamic_cast<const CUP*>(stages[3].get());
    if (!first || !second_promotion) return false;
    // Brings the upper averages up to date with the season's results without closing the season,
    // as the two clubs below are chosen by their place in that list.
    first->update_points_average(0);
    const std::vector<POINTS_AVERAGE>& upper = first->points_averages;
    // Index 17 is read below, so at least 18 entries are needed.
    if (upper.size() < 18) return false;
    // Both stay at -1 until the final has settled the places; a missing runner-up stops the build
    // further down.
    std::int32_t winner = -1, runner_up = -1;
    for (const CUP_ENTRANT& e : second_promotion->entrants) {
        if (e.place == entrant_winner) winner = e.team;
        if (e.place == entrant_runner_up) runner_up = e.team;
    }
    // The Fourth Promotion's club: the most points this season among the other Second Promotion clubs.
    std::int32_t fourth_pick = -1;
    sort_by_season_points(points_averages);
    for (const POINTS_AVERAGE& entry : points_averages) {
        const std::int32_t team = entry.team;
        if (team < 0 || team == winner || team == runner_up || first_phase_fate(team) == fate_relegated) continue;
        // The averages cover the whole division, so a club with many points may not have played in
        // the Second Promotion; only its entrants qualify.
        const bool entered = std::any_of(second_promotion->entrants.begin(), second_promotion->entrants.end(),
                                         [team](const CUP_ENTRANT& e) { return e.team == team; });
        if (entered) {
            fourth_pick = team;
            break;
        }
    }
    sort_points_averages(points_averages);
    // With the best average first, index 17 is the 18th club and index 16 the 17th. The worse of
    // the two meets the beaten finalist in the Third Promotion, the other meets the fourth pick.
    const std::int32_t third_first = upper[17].team;
    const std::int32_t fourth_first = upper[16].team;
    if (third_first < 0 || fourth_first < 0 || runner_up < 0 || fourth_pick < 0) {
        debug_text("arg_second: the promotion play-offs lack a club");
        return false;
    }
    // One calendar serves both play-offs, as stages 4 and 5 have the same dates. Its round code
    // would be 1115 for both, so the codes are passed by hand.
    COMP_SCHEDULE rounds;
    if (!create_schedule(4, rounds)) return false;
    const std::int32_t third_pair[2] = {third_first, runner_up};
    auto third = std::make_unique<CUP_STAGE>(*this, third_pair, record, rounds.rounds, season_year, 4, scope, 1115,
                                             importance, 0, 1, 0, nullptr);
    const std::int32_t fourth_pair[2] = {fourth_first, fourth_pick};
    auto fourth = std::make_unique<CUP_STAGE>(*this, fourth_pair, record, rounds.rounds, season_year, 5, scope, 1116,
                                              importance, 0, 1, 0, nullptr);
    CUP_STAGE* a = third.get();
    CUP_STAGE* b = fourth.get();
    // Both stages are built before either is put in place, and last_stage covers both before their
    // first rounds are scheduled.
    stages[4] = std::move(third);
    stages[5] = std::move(fourth);
    last_stage = 5;
    a->schedule_round(0);
    b->schedule_round(0);
    return true;
}

void ARG_SECOND::record_winners()
{
    if (LEAGUE* group = league_stage(0)) group->record_winners();
}

namespace {

int arg_second_phases_second_division_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage,
                                                    std::uint8_t* addressee_kind, const FIXTURE* fixture,
                                                    MATCH_STATS_BLOCK* match_stats)
{
    // The first phase (-1) and the groups follow the ordinary league rules; the qualified call
    // picks the base class's version without virtual dispatch.
    if (stage <= 2) {
        league.LEAGUE::update_staff_records(team, fate, stage, addressee_kind, fixture, match_stats);
        return 0;
    }
    if (!team) return stage <= 5 ? -1 : 0;
    CLUB_COMP* record = league.record;
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    // In the cup stages the fate is a result, 1 for the winner and 2 for the loser of the final
    // tie, and not a table code, where 1 and 2 stand for play-off places.
    const bool won = fate != 2;
    if (stage == 3) {
        if (fate == 1) {
            // The fate is written to the first-phase row because the season change reads that
            // table to decide who moves up.
            if (LEAGUE_TABLE_ROW* row = league.find_table_row(team->id)) row->fate = fate_promoted;
            records.add_promotion(*team, record, 50);
        } else if (fate == 2) {
            records.add_qualification(*team, record, 1115, 130, 40);
        }
        return -1;
    }
    if (stage == 4 || stage == 5) {
        // A play-off pairs clubs of two divisions, and the rows found here tell which side this
        // one is from. An upper club's result goes into each of its tables, so a loser is marked
        // relegated in the main table that promote_and_relegate walks.
        std::vector<LEAGUE_TABLE_ROW*> upper = first_division_rows(team->id);
        if (!upper.empty()) {
            for (LEAGUE_TABLE_ROW* row : upper) row->fate = won ? fate_safe : fate_relegated;
            if (!won) records.add_relegation(*team, database_tables().comps.get(team->division));
            return ARGENTINE_PREMIER_DIVISION;
        }
        if (LEAGUE_TABLE_ROW* row = league.find_table_row(team->id)) {
            // A club from below has nothing to lose: a defeat leaves it safe in its division,
            // while a win marks it for the move up.
            row->fate = won ? fate_promoted : fate_safe;
            if (won) records.add_promotion(*team, record, 40);
        }
        return ARGENTINE_SECOND_DIVISION;
    }
    return 0;
}

void second_division_describe(TABLE_LEAGUE& league, std::int32_t team, int fate, int stage, std::int16_t round,
                              const FIXTURE* fixture, std::int16_t next_round, std::int32_t value, int performance,
                              int full_text, COMP_TEXT& text)
{
    CLUB_COMP* record = league.record;
    const CLUB_COMP* first = database_tables().comps.get(ARGENTINE_PREMIER_DIVISION);
    if (stage >= 0 && stage <= 2 && fate == fate_top_6) {
        if (full_text)
            write_club_text(
                text,
                "{}<%s - Club Name(e.g.Boca Juniors)>{} have qualified for the Second Promotion quarter finals of "
                "the {}<%s - Competition Name(e.g.Argentine Second Division)>{}.",
                team, record);
        else
            write_club_text(text, "{}<%s - Club Name(e.g.Boca Juniors)>{} qualify for Second Promotion", team, nullptr);
        return;
    }
    if (stage >= -1 && stage <= 2 && fate == fate_relegated) {
        if (!full_text)
            write_club_text(text, "{}<%s - Club Name(e.g.Boca Juniors)>{} relegated", team, nullptr);
        else if (value == 1)
            describe_average_relegation(league, team, text);
        else
            write_club_text(text,
                            "{}<%s - Club Name(e.g.Boca Juniors)>{} have been relegated from the {}<%s - Competition "
                            "Name(e.g.Argentine Premier Division)>{} .",
                            team, record);
        return;
    }
    if (stage == 3 && (fate == 1 || fate == 2)) {
        if (fate == 1 && full_text)
            write_club_text(text,
                            "{}<%s - Club Name(e.g.Grampus Eight)>{} have won promotion to the {}<%s - Competition "
                            "Name(e.g.Argentine Premier Division)>{}.",
                            team, first);
        else if (fate == 1)
            write_club_text(text, "{}<%s - Club Name(e.g.Boca Juniors)>{} win promotion", team, nullptr);
        else if (full_text)
            write_club_text(text,
                            "{}<%s - Club Name(e.g.Grampus Eight)>{} have lost in the Second Promotion final of the "
                            "{}<%s - Competition Name(e.g.Argentine Premier Division)>{} but will enter the Third "
                            "Promotion playoff.",
                            team, record);
        else
            write_club_text(text, "{}<%s - Club Name(e.g.Boca Juniors)>{} qualify for Third Promotion", team, nullptr);
        return;
    }
    // Only the short text is special here, worded by the side the club comes from: a win means
    // staying up for an upper club and promotion for a lower one. Full texts fall through to the
    // general description.
    if (stage >= 4 && !full_text) {
        const bool upper = value == ARGENTINE_PREMIER_DIVISION;
        const char* format = upper ? (fate == 1 ? "{}<%s - Team Name(e.g.Brighton)>{} avoid relegation"
                                                : "{}<%s - Team Name(e.g.Brighton)>{} relegated")
                                   : (fate == 1 ? "{}<%s - Club Name(e.g.Boca Juniors)>{} win promotion"
                                                : "{}<%s - Team Name(e.g.Brighton)>{} miss out on promotion");
        write_club_text(text, format, team, nullptr);
        return;
    }
    league.COMP::describe_team_fate(team, fate, stage, round, fixture, next_round, value, performance, full_text, text);
}

void second_division_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst)
{
    // Converts places of the Second Promotion: 3 becomes 5 and 4 becomes 8, while 1 and 2 stay as
    // they are.
    const auto scaled = [](std::uint8_t v) {
        switch (v) {
        case 3: return std::uint8_t{5};
        case 4: return std::uint8_t{8};
        default: return v;
        }
    };
    if (stage >= 0 && stage <= 2) {
        // Three groups run side by side, so a group place is tripled to give a place among all 24
        // clubs: second in a group counts as 6, eighth as 24.
        expected = static_cast<std::uint8_t>(expected * 3);
        best = static_cast<std::uint8_t>(best * 3);
        worst = static_cast<std::uint8_t>(worst * 3);
    } else if (stage == 3) {
        expected = scaled(expected);
        best = 1;
        worst = scaled(worst);
    }
    league.row_team_outcome(team, stage, expected, best, worst);
}

}  // namespace

// The phases' fates: the Second Promotion's qualifiers, the relegation by average, the promotions and the Third
// and Fourth Promotion against the first division's clubs.
const FATE_RULES argentine_second_division_fates = {.staff_records = arg_second_phases_second_division_staff_records,
                                                    .outcome = second_division_outcome,
                                                    .describe = second_division_describe};
