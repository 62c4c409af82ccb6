// Filling a statistics block from a match engine, and recording a finished match.
#include <algorithm>
#include <cstring>

#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_events.h"
#include "code/matchday/match_events.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/matchday_common.h"
#include "code/services/competitions.h"
#include "code/services/fixtures.h"
#include "code/services/match_results.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

namespace {

// Clamps instead of wrapping, so 300 is stored as 255 and not as 44, and a negative value becomes
// 0.
std::uint8_t byte_of(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// Packs a player's place into one byte: formation slots 0 to 10 stay as they are, and the four
// named places count down from 255 to 252. A slot that matches no case also gives 251, so a row
// with a person can carry it; person -1 is the sure sign of an empty row.
std::uint8_t pitch_state_of(const MATCH_PLAYER& p)
{
    if (!p.person) return line_without_player;
    if (p.formation_slot() >= 0 && p.formation_slot() <= 10) return static_cast<std::uint8_t>(p.formation_slot());
    switch (p.formation_slot()) {
    case slot_bench: return 255;
    case slot_out_injured: return 254;
    case slot_sent_off: return 253;
    case slot_substituted: return 252;
    default: return line_without_player;
    }
}

// Fills one row from the engine's flat player array, where side 1 starts squad_size places after
// side 0. A missing person or club is handled, but the fixture must exist, which fill_stats_block
// checks before this runs.
void fill_line(const ZEV_MATCH_ENGINE& engine, int side, int row, MATCH_PLAYER_LINE& line)
{
    const MATCH_PLAYER& p = engine.players[side * squad_size + row];
    const MATCH_FIXTURE* f = engine.fixture;
    const CLUB* club = side == 0 ? f->home : f->away;
    const bool first_team = (side == 0 ? f->home_first_team : f->away_first_team) != 0;
    // Clearing first means an empty row ends as zeros apart from person and pitch_state. That
    // includes player and the minute fields, where a filled row uses -1 for none, so test person
    // before reading them.
    std::memset(&line, 0, sizeof line);
    line.person = p.person ? p.person->id : -1;
    line.pitch_state = pitch_state_of(p);
    if (!p.person) {
        line.person = -1;
        return;
    }
    const STAFF& person = *p.person;
    line.player = person.player;
    line.first_name = person.first_name;
    line.second_name = person.second_name;
    line.common_name = person.common_name;
    line.date_of_birth = person.date_of_birth;
    const SQUAD_NUMBER_SERVICES& numbers = service<SQUAD_NUMBER_SERVICES>();
    // Squad numbers apply only to a first team whose club uses them; other sides are numbered by
    // row, so row 0 wears 1 and row 19 wears 20. The sign of a squad number is dropped, -7 giving
    // 7, and a person without a player record gets 0.
    if (first_team && club && numbers.uses_squad_numbers(*club))
        line.shirt_number = person.player >= 0 ? byte_of(std::abs(numbers.get_squad_number(person, *club))) : 0;
    else
        line.shirt_number = static_cast<std::uint8_t>(row + 1);
    // The engine counts condition in hundredths of a percent; the fraction is cut off, so 8,750 is
    // stored as 87.
    line.condition = byte_of(static_cast<int>(p.condition * 0.01f));
    line.goals = p.stats[stat_goals];
    // The goals he let in while in goal: the competitions' statistics rank keepers by them.
    line.figures_34[0] = p.stats[stat_goals_conceded];
    line.shots = p.stats[stat_shots];
    line.shots_on_target = p.stats[stat_shots_on_target];
    line.assists = p.stats[stat_assists];
    line.runs = p.stats[stat_opponents_beaten];
    line.fouls = p.stats[stat_fouls];
    line.fouled = p.stats[stat_fouled];
    line.offsides = p.stats[stat_offsides];
    line.booked = p.yellow_cards;
    line.sent_off = p.red_cards;
    line.minute_off = p.substitution_minute;
    line.morale = byte_of(std::clamp<int>(p.morale, 1, 20));
    line.minute_on = p.entry_minute;
    line.minute_injured = p.injury_minute;
    // exit_minute is taken only with a red card, so leaving the pitch without one is not recorded
    // as a sending-off.
    line.minute_sent_off = p.red_cards ? p.exit_minute : -1;
    line.rating = byte_of(std::clamp<int>(p.rating_byte, 1, 10));
    line.figure_54 = p.match_ability;
    line.current_reputation = p.current_reputation;
    line.home_reputation = p.home_reputation;
    line.world_reputation = p.world_reputation;
    line.passes = p.stats[stat_passes];
    line.passes_completed = p.stats[stat_passes_completed];
    line.key_passes = p.stats[stat_chances_created];
    line.tackles = p.stats[stat_challenges];
    line.tackles_won = p.stats[stat_challenges_won];
    line.key_tackles = p.stats[stat_decisive_challenges];
    line.headers = p.stats[stat_headers];
    line.headers_won = p.stats[stat_headers_won];
    line.key_headers = p.stats[stat_threatening_headers];
}

void fill_team(const ZEV_MATCH_ENGINE& engine, int side, TEAM_STATS_BLOCK& team)
{
    const TEAM_STATS& t = engine.team_stats[side];
    const MATCH_MANAGER& manager = engine.managers[side];
    const MATCH_FIXTURE* f = engine.fixture;
    const CLUB* club = side == 0 ? f->home : f->away;
    // Clears only the bytes before the rows, since fill_line clears each row itself. This also
    // zeroes the possession shares by third, so fill_territory has to run after this method or its
    // shares would be lost.
    std::memset(&team, 0, offsetof(TEAM_STATS_BLOCK, lines));
    // The abandoned mark takes the place of the goal count, so a reader must test for it before
    // using goals as a number.
    team.goals = f->play_state == play_state_abandoned ? play_state_abandoned : byte_of(t.goals);
    team.shootout_goals = byte_of(t.shootout_goals);
    team.shots = byte_of(t.shots);
    team.shots_on_target = byte_of(t.shots_on_target);
    // A played match counts its corners and throw-ins as it restarts, and the tackles its players win; the
    // quick path counts its set pieces and won tackles on the side.
    const bool played = !engine.quick_mode;
    team.corners = byte_of(played ? t.corners : t.set_pieces);
    team.throw_ins = byte_of(t.throw_ins);
    team.free_kicks = byte_of(t.free_kicks);
    team.fouls = byte_of(t.fouls);
    team.offsides = byte_of(t.offsides);
    team.yellow_cards = byte_of(t.bookings);
    team.red_cards = byte_of(t.dismissals);
    team.passes = t.passes;
    team.passes_completed = t.passes_completed;
    team.tackles = t.player_totals[stat_challenges];
    team.tackles_won = played ? t.player_totals[stat_challenges_won] : t.tackles_won;
    team.headers = t.player_totals[stat_headers];
    team.headers_won = t.player_totals[stat_headers_won];
    team.figure_29 = t.attacks;
    std::copy(t.possession, t.possession + 5, team.possession);
    team.kit = engine.kit[side];
    team.captain_row = t.captain_slot;
    for (int slot = 0; slot < 11; ++slot) {
        team.positions[slot] = static_cast<std::int16_t>(engine.formations[side].get_position(slot, 0));
        team.extra_positions[slot] = static_cast<std::int16_t>(engine.formations[side].get_position(slot, 1));
    }
    team.team_instructions = static_cast<std::int32_t>(engine.formations[side].get_team_instructions());
    // Without a manager the id and the three reputations are all -1, which keeps a missing
    // reputation apart from a real 0.
    team.manager = manager.manager ? manager.manager->id : -1;
    team.manager_current_reputation = manager.manager ? manager.current_reputation : -1;
    team.manager_home_reputation = manager.manager ? manager.home_reputation : -1;
    team.manager_world_reputation = manager.manager ? manager.world_reputation : -1;
    // The engine's reputation of the club: its new value once the match is over.
    team.club_reputation = club ? engine.club_reputation[side] : 0;
    // Empty rows are written too. block_lines must not exceed squad_size, or the home rows would
    // read the away side's players.
    for (int row = 0; row < block_lines; ++row) fill_line(engine, side, row, team.lines[row]);
}

// The match's events for its block: the commentary's log, or every event of the engine's own recorder.
std::vector<MATCH_EVENT> logged_events(const ZEV_MATCH_ENGINE& engine)
{
    if (const MATCH_EVENT_HANDLER* commentary = commentary_of(engine))
        return {commentary->log.begin(), commentary->log.begin() + commentary->log_length};
    std::vector<MATCH_EVENT> events;
    // The recorded order is kept because build_block_events falls back on log order for goals or
    // shoot-out kicks with the same minute byte.
    for (const POSTED_EVENT& posted : recorded_events(engine)) {
        MATCH_EVENT event{};
        event.id = posted.id;
        event.minute = static_cast<std::uint8_t>(std::clamp<int>(posted.minute, 0, 255));
        // The recorder's general values get their meaning here: value is the first player,
        // second_value the second player and small_value the second side. The signed casts keep a
        // -1 as -1.
        event.first_player = static_cast<std::int8_t>(posted.value);
        event.side = static_cast<std::uint8_t>(posted.side & 1);
        event.second_player = static_cast<std::int8_t>(posted.second_value);
        event.second_side = static_cast<std::int8_t>(posted.small_value);
        event.value = posted.long_value;
        event.part = event_part_unshown;
        events.push_back(event);
    }
    return events;
}

// Where the ball was, from the engine's territory counts: per period (first half, second half, extra time,
// the whole match, the last 55 ticks of a watched match) the ticks in each third of the pitch and in play,
// and each side's share of the possession in each third (0 for both when nobody had the ball there).
void fill_territory(const ZEV_MATCH_ENGINE& engine, MATCH_STATS_BLOCK& block)
{
    const ZEV_MATCH_ENGINE::TERRITORY& t = engine.territory;
    // These tables let one loop fill the separately named arrays. Their order of first, middle and
    // last third must match the third index of the engine's counts.
    std::int16_t* const times[3] = {block.first_third_time, block.middle_third_time, block.last_third_time};
    std::uint8_t* const shares[2][3] = {
        {block.teams[0].possession_first_third, block.teams[0].possession_middle_third, block.teams[0].possession_last_third},
        {block.teams[1].possession_first_third, block.teams[1].possession_middle_third, block.teams[1].possession_last_third}};
    for (int period = 0; period < 5; ++period) {
        int in_play = 0;
        for (int third = 0; third < 3; ++third) {
            // Periods 0 to 2 have their own counters, period 3 reads the whole-match totals and
            // period 4 the recent ones. The side ticks below are chosen the same way, and the two
            // choices must stay in step.
            const int ticks = period < 3 ? t.third_ticks[third][period] : period == 3 ? t.third_total[third] : t.third_recent[third];
            times[third][period] = static_cast<std::int16_t>(ticks);
            in_play += ticks;
            // 64 bits leave room for the multiplication by 100 that comes before the division.
            std::int64_t side_ticks[2];
            for (int side = 0; side < 2; ++side)
                side_ticks[side] = period < 3    ? t.side_ticks[side][third][period]
                                   : period == 3 ? t.side_total[side][third]
                                                 : t.side_recent[side][third];
            const std::int64_t all = side_ticks[0] + side_ticks[1];
            // With 30 home and 60 away ticks, home gets 100 * 30 / 90 = 33, rounded down, and away
            // gets the remaining 67, so the two shares add up to 100.
            const int home = all > 0 ? static_cast<int>(100 * side_ticks[0] / all) : 0;
            shares[0][third][period] = static_cast<std::uint8_t>(home);
            shares[1][third][period] = static_cast<std::uint8_t>(all > 0 ? 100 - home : 0);
        }
        // The sum of the thirds is used only for period 4; the other periods take the engine's own
        // tick counts.
        block.in_play_time[period] = static_cast<std::int16_t>(period < 3 ? t.ticks[period] : period == 3 ? t.total : in_play);
    }
}

// Recognises the competition by its exact name, so it depends on the text in the database. An id
// without a record counts as not reserve.
bool is_reserve_comp_id(std::int32_t comp_id)
{
    const CLUB_COMP* comp = database_tables().comps.get(comp_id);
    return comp && std::strcmp(comp->name, "Reserve") == 0;
}

}  // namespace

int MATCH_STATS::fill_block(const ZEV_MATCH_ENGINE* engine, MATCH_STATS_BLOCK* block, int live) const
{
    return fill_stats_block(engine, block, live);
}

// Returns 0 and leaves the block untouched when the engine, block or fixture is missing, otherwise
// 1. event_log is not written here and keeps what the caller's block held.
int fill_stats_block(const ZEV_MATCH_ENGINE* engine, MATCH_STATS_BLOCK* block, int live)
{
    if (!engine || !block || !engine->fixture) {
        REPORT_ERROR();
        return 0;
    }
    const MATCH_FIXTURE& f = *engine->fixture;
    block->home_id = f.home ? f.home->id : -1;
    block->away_id = f.away ? f.away->id : -1;
    block->day = f.date.day;
    block->year = static_cast<std::int16_t>(f.date.year);
    block->attendance = engine->attendance;
    block->gate_receipts = 0;
    block->player_of_the_match = -1;
    // man_of_the_match is looked up as a STAFF id, while the block stores that person's PLAYER id.
    // If no person is found, the -1 set above stays.
    if (const STAFF* best = database_tables().staff.get(engine->man_of_the_match)) block->player_of_the_match = best->player;
    block->referee = f.referee >= 0 ? f.referee : -1;
    std::memset(block->unused_68, 0, sizeof block->unused_68);
    block->quick_play = static_cast<std::uint8_t>(engine->quick_mode ? 1 : 0);
    block->minute = static_cast<std::int16_t>(engine->minute());
    block->period_end = engine->period_end;
    block->sub_tick = engine->tick_fraction;
    const MATCH_WEATHER weather = service<WEATHER_SERVICES>().get_fixture_weather(f);
    std::memcpy(block->weather, &weather, sizeof block->weather);
    // A live snapshot keeps the 0 set above; receipts are asked for only when the match is
    // recorded as finished.
    if (!live) block->gate_receipts = service<MATCH_RESULT_SERVICES>().get_gate_receipts(f, block->attendance);
    // The event vector is a temporary that lives only until this statement ends, so
    // build_block_events must not keep the span it is given.
    const bool logged_shootout = build_block_events(*block, logged_events(*engine));
    // The || tests are evaluated before the ?:, so either engine state or a logged kick is enough
    // to give 1.
    block->shootout = engine->shootout_state == 1 || engine->shootout_state == 4 || logged_shootout ? 1 : 0;
    for (int side = 0; side < 2; ++side) fill_team(*engine, side, block->teams[side]);
    fill_territory(*engine, *block);
    return 1;
}

// Fills the block as a finished match and then stores it. The result is 0 for missing arguments or
// a failed fill, and otherwise whatever store_match returns, except for the case skipped below.
int MATCH_STATS::record_match(const ZEV_MATCH_ENGINE* engine, MATCH_STATS_BLOCK* block, FIXTURE* fixture)
{
    if (!engine || !block || !fixture) {
        REPORT_ERROR();
        return 0;
    }
    if (!fill_block(engine, block, 0)) return 0;
    // A reserve match played in quick mode is not stored, yet it counts as a success, and the
    // caller still gets the filled block.
    if (engine->quick_mode && is_reserve_comp_id(fixture->comp_id)) return 1;
    return store_match(fixture, block, commentary_of(*engine));
}
