// The Spanish third level: four regional groups, four promotion groups and the relegation play-off.
#include "code/comp/leagues/spain.h"

#include <algorithm>
#include <iterator>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/cup_stage.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/group_level.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_text.h"
#include "code/services/club_records.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

namespace {

// The 38 rows serve a group of 20 (2 x 19 rounds) and also one of 19, where a club rests in each
// round and a single round-robin still takes 19 rounds.
constexpr const char* spa_second_b_league_group_rows =
    "22/8, 29/8, 5/9, 12/9, 19/9, 26/9, 3/10, 10/10, 17/10, 24/10, 31/10, 7/11, 14/11, 21/11, 28/11, 5/12, 12/12, "
    "19/12, 7/1+1, 16/1+1, 23/1+1, 30/1+1, 6/2+1, 13/2+1, 20/2+1, 27/2+1, 5/3+1, 12/3+1, 19/3+1, 26/3+1, 2/4+1, "
    "5/4+1 We ev, 9/4+1, 16/4+1, 23/4+1, 30/4+1, 7/5+1, 14/5+1";
// Four clubs meeting twice need six rounds, one row each.
constexpr const char* spa_second_b_league_promotion_rows = "21/5+1, 24/5+1 We ev, 28/5+1, 31/5+1 We ev, 4/6+1, 11/6+1";
constexpr std::int16_t spa_second_b_league_first_group_code = 1000;
constexpr std::int16_t promotion_group_code = 1101;
constexpr std::int16_t spa_second_b_league_playoff_code = 280;
constexpr std::int16_t spa_second_b_league_final_code = 290;
// Stages -1 to 2 are the four regional groups, 3 to 6 the promotion groups, 7 the first relegation
// round and 8 its final. The comparisons throughout this class rely on that order.
constexpr int first_promotion_stage = 3;
constexpr int spa_second_b_league_playoff_stage = 7;
constexpr int spa_second_b_league_final_stage = 8;

// For each layout, promotion group and place, the group (1-4) the club comes from.
constexpr int promotion_sources[3][4][4] = {
    {{2, 1, 4, 3}, {4, 3, 2, 1}, {1, 2, 3, 4}, {3, 4, 1, 2}},
    {{3, 2, 1, 4}, {2, 3, 4, 1}, {4, 1, 3, 2}, {1, 4, 2, 3}},
    {{4, 3, 1, 2}, {1, 2, 4, 3}, {2, 4, 3, 1}, {3, 1, 2, 4}},
};

// The clubs of a group's table that hold a fate, in table order.
std::vector<std::int32_t> spa_second_b_league_clubs_with_fate(const LEAGUE* group, std::uint8_t fate)
{
    // A missing group gives an empty list, which both callers treat as a failure. Places count
    // only clubs holding the fate: if a club in between holds another fate, the next one moves up
    // in the list.
    std::vector<std::int32_t> out;
    if (group)
        for (const LEAGUE_TABLE_ROW& row : group->table.rows)
            if (row.fate == fate) out.push_back(+row.team);
    return out;
}

}  // namespace

// The order matters: index 0 is group 1, and promotion_sources refers to the groups by these
// numbers. An id can be negative when its competition is absent, so callers comparing divisions
// have to rule out negative values.
std::vector<std::int32_t> spanish_third_level_groups()
{
    return {SPANISH_SECOND_DIVISION_B1, SPANISH_SECOND_DIVISION_B2, SPANISH_SECOND_DIVISION_B3,
            SPANISH_SECOND_DIVISION_B4};
}

// In every layout each promotion group gets one club from each regional group and one of each
// place, and no club is used twice; an edited table has to keep this. Layout 0, promotion group 0
// takes the first of group 2, second of group 1, third of group 4 and fourth of group 3. Indexes
// out of range give 0, which is no group number, so a caller that subtracts 1 must pass valid
// ones.
int spanish_promotion_source(int layout, int promotion_group, int place)
{
    if (layout < 0 || layout > 2 || promotion_group < 0 || promotion_group > 3 || place < 0 || place > 3) return 0;
    return promotion_sources[layout][promotion_group][place];
}

// The base class receives the function itself, not a finished list, so the group ids can be read
// when they are needed.
SPA_SECOND_B::SPA_SECOND_B(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition)
    : GROUPED_LEVEL(row, spanish_third_level_groups, stage_total)
{
    open_groups(year, competition);
}

// The round code follows the stage: -1 to 2 give 1000 to 1003 and 3 to 6 give 1101 to 1104, so
// stage 5 plays under 1103. A stage outside -1 to 8 gives false and leaves the schedule untouched.
bool SPA_SECOND_B::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage >= -1 && stage <= 2)
        return notation_schedule(schedule, season_year, "Su pm []", spa_second_b_league_group_rows, 38,
                                 static_cast<std::int16_t>(stage == -1 ? spa_second_b_league_first_group_code : spa_second_b_league_first_group_code + stage + 1));
    if (stage >= first_promotion_stage && stage < spa_second_b_league_playoff_stage)
        return notation_schedule(schedule, season_year, "Su pm []", spa_second_b_league_promotion_rows, 6,
                                 static_cast<std::int16_t>(promotion_group_code + stage - first_promotion_stage));
    if (stage == spa_second_b_league_playoff_stage || stage == spa_second_b_league_final_stage) {
        const bool final_round = stage == spa_second_b_league_final_stage;
        const ROUND_LAYOUT layout = final_round ? ROUND_LAYOUT{29, 5, 1, 0, 4, 6, 1, 6, 1, 0, 2, 1, 2, 0, 2, 0, 3, 7}
                                                : ROUND_LAYOUT{15, 5, 1, 0, 21, 5, 1, 6, 1, 0, 4, 2, 4, 0, 2, 0, 3, 7};
        return one_round_schedule(schedule, layout, final_round ? spa_second_b_league_final_code : spa_second_b_league_playoff_code, season_year);
    }
    return false;
}

int SPA_SECOND_B::set_teams()
{
    // Clubs the database (or a division above) lists under a group competition join the level in that group.
    const std::vector<std::int32_t> divisions = spanish_third_level_groups();
    for (CLUB* club : clubs_where([&](const CLUB& c) {
             return c.division >= 0 && std::find(divisions.begin(), divisions.end(), +c.division) != divisions.end();
         })) {
        // Both copies are taken before division is overwritten with the level's own id. From then
        // on other_division alone tells which group the club belongs to. The clubs were collected
        // before the loop, so changing their division does not disturb the walk.
        club->last_division = club->division;
        club->other_division = club->division;
        club->division = id();
    }
    return GROUPED_LEVEL::set_teams();
}

bool SPA_SECOND_B::create_group(int g)
{
    // A group of nineteen plays with one promotion play-off place fewer.
    const std::uint8_t nineteen[4] = {0, 4, 1, 3};
    // The code matches the one create_schedule gives stage g: for g = 1 both arrive at 1002.
    return build_group(g, static_cast<std::int16_t>(spa_second_b_league_first_group_code + 1 + g), nineteen) != nullptr;
}

bool SPA_SECOND_B::daily_update(const DATE& today, int evening)
{
    // The final is made as soon as the first round is over, while the promotion groups may still play.
    if (last_stage == spa_second_b_league_playoff_stage && stages[spa_second_b_league_playoff_stage] && stages[spa_second_b_league_playoff_stage]->is_completed(0, 1)) next_stage();
    return LEAGUE::daily_update(today, evening);
}

// Opens whatever follows last_stage. After the last regional group (stage 2) it builds the four
// promotion groups and the first relegation round in one call; after stage 7 it builds the final.
// Both this method and daily_update rely on last_stage standing at 7 once the first relegation
// round has been made.
void SPA_SECOND_B::next_stage()
{
    if (!stage_left_to_open()) return;
    // The counter moves on even when nothing is built, so a group that stayed empty is stepped
    // over instead of being tried again.
    const int old = last_stage++;
    if (old < 2) return;  // a group that could not be built: its place stays empty
    if (old == 2) {
        const bool promotion = create_promotion_groups();
        const bool relegation = promotion && create_relegation_playoff();
        if (!relegation) {
            // The season closes on the stages that exist; nothing else is read.
            debug_text("Spanish third level: the play-offs cannot be built; the group tables stand");
            REPORT_ERROR();
            // Clubs waiting for a play-off would otherwise keep a fate that no later stage
            // settles. Fates already final, promoted or relegated, are left alone.
            for (LEAGUE* group : groups())
                if (group)
                    for (LEAGUE_TABLE_ROW& row : group->table.rows)
                        if (row.fate == fate_play_off || row.fate == fate_relegation_play_off) row.fate = fate_safe;
            // The stages after last_stage are cut off. If only the relegation round failed,
            // last_stage is 6 and the count becomes 7, so the promotion groups are still played
            // and their winners still go up.
            stage_count = last_stage + 1;
        }
        return;
    }
    // Without a final the count becomes 8, making the first relegation round the last stage.
    if (old == spa_second_b_league_playoff_stage && !create_relegation_final()) stage_count = spa_second_b_league_playoff_stage + 1;
}

// Draws one of three layouts and spreads the sixteen play-off clubs over four groups of four. All
// four tables are checked before the draw, so a wrong number of clubs fails before any promotion
// stage is made.
bool SPA_SECOND_B::create_promotion_groups()
{
    std::array<std::vector<std::int32_t>, 4> top_four;
    const std::vector<LEAGUE*> tables = groups();
    for (std::size_t g = 0; g < 4; ++g) {
        top_four[g] = spa_second_b_league_clubs_with_fate(tables[g], fate_play_off);
        // Exactly four are needed: fewer would leave a place without a club, and a fifth would be
        // left out of all the groups.
        if (top_four[g].size() != 4) {
            debug_text("Spanish third level: group %d has %d clubs for the promotion groups", static_cast<int>(g + 1),
                       static_cast<int>(top_four[g].size()));
            REPORT_ERROR();
            return false;
        }
    }
    // The draw is made once and kept in the member, so the same layout is used for all four
    // groups.
    promotion_layout = random_number(3);
    for (int j = 0; j < 4; ++j) {
        const int stage = first_promotion_stage + j;
        COMP_SCHEDULE schedule;
        if (!create_schedule(stage, schedule)) return false;
        std::vector<std::int32_t> ids;
        // k is both the place within the regional group and the column of the layout. Sources are
        // numbered 1 to 4, hence the 1 taken off to index top_four.
        for (int k = 0; k < 4; ++k)
            ids.push_back(top_four[static_cast<std::size_t>(spanish_promotion_source(promotion_layout, j, k) - 1)]
                                  [static_cast<std::size_t>(k)]);
        LEAGUE_STAGE_SETTINGS s =
            group_stage_settings(*this, 4, 2, stage, static_cast<std::int16_t>(promotion_group_code + j), 2);
        s.counts[0] = 1;
        s.league_flags = 0x22;
        stages[static_cast<std::size_t>(stage)] = std::make_unique<LEAGUE_STAGE>(*this, s, ids, schedule.match_days);
        // last_stage follows each group as it is stored and ends at 6, the stage before the first
        // relegation round.
        last_stage = stage;
    }
    return true;
}

// Brings together one club from each regional group, in group order. A group that is missing or
// has no such club fails the whole round.
bool SPA_SECOND_B::create_relegation_playoff()
{
    std::vector<std::int32_t> entrants;
    for (LEAGUE* group : groups()) {
        const std::vector<std::int32_t> sixteenth = spa_second_b_league_clubs_with_fate(group, fate_relegation_play_off);
        if (sixteenth.empty()) {
            debug_text("Spanish third level: a group has no club for the relegation play-off");
            REPORT_ERROR();
            return false;
        }
        entrants.push_back(sixteenth.front());
    }
    schedule_knockout_stage(spa_second_b_league_playoff_stage, entrants, spa_second_b_league_playoff_code);
    return true;
}

// The two losers of the first round meet here, and the loser of this match goes down: four clubs
// enter the play-off, three survive and one is relegated.
bool SPA_SECOND_B::create_relegation_final()
{
    const COMP* first_round = stages[spa_second_b_league_playoff_stage].get();
    std::vector<std::int32_t> losers;
    if (first_round)
        for (const CUP_ENTRANT& entrant : first_round->cup_entrants())
            if (entrant.place == entrant_runner_up) losers.push_back(+entrant.team);
    // Two ties have to give two losers; any other number means the first round is missing or not
    // properly decided.
    if (losers.size() != 2) {
        debug_text("Spanish third level: %d losers for the relegation final", static_cast<int>(losers.size()));
        REPORT_ERROR();
        return false;
    }
    schedule_knockout_stage(spa_second_b_league_final_stage, losers, spa_second_b_league_final_code);
    return true;
}

// Results of the later stages are written back to the club's row in its regional table, so those
// tables hold the final fates once the play-offs end. In the regional stages the row is left alone
// and only a qualification is recorded.
int SPA_SECOND_B::update_staff_records(CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE*,
                                       MATCH_STATS_BLOCK*)
{
    if (!team) return 0;
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    if (stage <= 2) {
        if (fate == fate_play_off) records.add_qualification(*team, record, 1080, 1052, 40);
        return 0;
    }
    // The club is looked up in its regional group, not in the stage just played. Without a row
    // there is nothing to update.
    LEAGUE* group = group_of(*team);
    LEAGUE_TABLE_ROW* row = group ? group->find_table_row(team->id) : nullptr;
    if (!row) return 0;
    if (stage < spa_second_b_league_playoff_stage) {
        if (fate == fate_promoted) {
            // A promotion group's winner goes from play-off to promoted, and the other three
            // become safe.
            row->fate = fate_promoted;
            records.add_promotion(*team, record, 100);
        } else {
            row->fate = fate_safe;
        }
        return 0;
    }
    if (stage == spa_second_b_league_playoff_stage) {
        // A loser keeps the relegation play-off fate on purpose: the final still decides it, and
        // the test there depends on finding it.
        if (fate == entrant_winner) row->fate = fate_safe;
        return 0;
    }
    if (stage == spa_second_b_league_final_stage) {
        if (fate == entrant_winner) {
            row->fate = fate_safe;
        } else {
            // Read before the row is overwritten. If the same loser is reported again, the row
            // already says relegated and the relegation is not recorded twice.
            const bool from_playoff = row->fate == fate_relegation_play_off;
            row->fate = fate_relegated;
            if (from_playoff) records.add_relegation(*team, record);
        }
    }
    return 0;
}

// Regional stages, promotions and the full relegation texts use the general wording. Written here
// are the texts for clubs that miss promotion and the short texts of the two relegation rounds.
void SPA_SECOND_B::describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round,
                                      const FIXTURE* fixture, std::int16_t next_round, std::int32_t value,
                                      int performance, int full_text, COMP_TEXT& text)
{
    if (stage <= 2) {
        COMP::describe_team_fate(team, fate, stage, round, fixture, next_round, value, performance, full_text, text);
        return;
    }
    if (stage < spa_second_b_league_playoff_stage) {
        if (fate == fate_promoted) {
            COMP::describe_team_fate(team, fate, stage, round, fixture, next_round, value, performance, full_text, text);
            return;
        }
        // Any other fate leaves the text as the caller passed it.
        if (fate != fate_safe && fate != -2) return;
        const LEAGUE* group = league_stage(stage);
        char group_name[64] = {};
        if (group) get_stage_caption(group_name, sizeof group_name, group->round_code, 0, 0, nullptr);
        if (full_text) {
            const CLUB* club = database_tables().clubs.get(team);
            const int club_attribute = club ? club->short_name_attribute : 100;
            const int comp_attribute = record ? record->name_attribute : 100;
            const char* club_name = club ? club->short_name : "";
            const char* comp_name = record ? record->name : "";
            char buffer[512];
            // The six numbers fill the {} marks in pairs around the club, group and competition
            // names, and the three names then fill the %s marks in the same order. A change to the
            // sentence has to keep both sequences in step.
            format_message(buffer, sizeof buffer,
                           "{}<%s - Team Name(e.g.Falkirk)>{} have failed to win promotion from {}<%s - Group "
                           "Name(e.g.Group A)>{} in the {}<%s - Competition Name(e.g.Spanish Second Division B)>{}.",
                           club_attribute, club_attribute, 0, 0, comp_attribute, comp_attribute, club_name, group_name,
                           comp_name);
            text.set_text(buffer);
            // Links need an id, so a name is linked only when its record was found.
            if (club) text.add_hot_word(club_name, link_club, club->id);
            if (record) text.add_hot_word(comp_name, link_competition, record->id);
        } else {
            write_club_text(text, "{}<%s - Team Name (e.g. Falkirk)>{} fail to win promotion", team, nullptr);
        }
        return;
    }
    if (stage > spa_second_b_league_final_stage) return;
    if (full_text) {
        COMP::describe_team_fate(team, fate, stage, round, fixture, next_round, value, performance, full_text, text);
        return;
    }
    // Losing the first round only brings a club nearer to relegation, while losing the final sends
    // it down, so the stage picks the wording.
    if (fate == entrant_winner)
        write_club_text(text, "{}<%s - Team Name(e.g.Brighton)>{} avoid relegation", team, nullptr);
    else if (fate == entrant_runner_up)
        write_club_text(text,
                        stage == spa_second_b_league_playoff_stage ? "{}<%s - Team Name(e.g.Brighton)>{} slip nearer relegation"
                                               : "{}<%s - Team Name(e.g.Brighton)>{} relegated",
                        team, nullptr);
}

void SPA_SECOND_B::record_team_outcome(CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                                       std::uint8_t worst)
{
    // The four clubs finishing in the same place of the four groups share one code, the first of
    // their four overall positions: place 1 gives 1, place 5 gives 17 and place 20 gives 77.
    const auto place = [](std::uint8_t c) { return static_cast<std::uint8_t>(4 * c - 3); };
    if (stage <= 2) {
        // A top-four place leads to a promotion group, so the range is widened to what can happen
        // there. A best place within the top four counts as 1, and a worst place within it as 13,
        // the code for last in a promotion group.
        set_team_outcome_codes(team, place(position), best <= 4 ? 1 : place(best), worst <= 4 ? 13 : place(worst));
        return;
    }
    if (stage < spa_second_b_league_playoff_stage) {
        // Same scale as in the regional stages: places 1 to 4 become 1, 5, 9 and 13, and any other
        // value passes unchanged.
        const auto map = [](std::uint8_t c) {
            return static_cast<std::uint8_t>(c == 1 ? 1 : c == 2 ? 5 : c == 3 ? 9 : c == 4 ? 13 : c);
        };
        set_team_outcome_codes(team, map(position), map(best), map(worst));
        return;
    }
    if (stage <= spa_second_b_league_final_stage) {
        // The loser's place is 3 in the first round and 2 in the final; both are stored as 63, and
        // a winner as 59.
        const std::uint8_t other = stage == spa_second_b_league_playoff_stage ? 3 : 2;
        const auto map = [other](std::uint8_t c) {
            return static_cast<std::uint8_t>(c == 1 ? 59 : c == other ? 63 : c);
        };
        // A decided position takes precedence, then a decided worst place, and only then the best.
        // In the first round, best 1 and worst 3 with no decided position first gives 59 and is
        // then replaced by 63. Only the middle value is translated; position and worst are passed
        // on as they came.
        std::uint8_t stored = map(best);
        if (position == 1 || position == other) stored = map(position);
        else if (worst == 1 || worst == other) stored = map(worst);
        set_team_outcome_codes(team, position, stored, worst);
        return;
    }
    set_team_outcome_codes(team, position, best, worst);
}

void SPA_SECOND_B::start_new_season()
{
    // With -1 spanish_promotion_source gives no group, so last season's draw cannot be mistaken
    // for the new one. The next draw comes in create_promotion_groups.
    promotion_layout = -1;
    GROUPED_LEVEL::start_new_season();
}
