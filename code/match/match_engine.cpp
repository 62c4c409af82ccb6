/*
 * Runs a football match between two sides: it prepares the match from a fixture, plays it in steps
 * or simulates it whole, decides when a period or the match is over, and keeps its figures. Call
 * setup before step, because the methods here work on the score, clock, squads and formations that
 * setup resets. The clock, period_end and the fixture's rules drive period_completed, while the
 * goals in team_stats feed the period checks, the state of a two-legged tie and the closing
 * events. Events leave through post. The table of bearings between pitch cells is worked out at
 * compile time.
 */
#include "code/match/match_engine.h"
#include "code/match/match_event_ids.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "base/random.h"
#include "base/report.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/match/bearings.h"
#include "code/match/match_events.h"
#include "code/match/match_settings.h"
#include "code/services/calendar_calls.h"
#include "code/services/contracts.h"
#include "code/services/fixtures.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

namespace {

// r * r - v with the product taken without rounding (Dekker's split), to compare neighbouring roots.
constexpr double square_excess(double r, double v)
{
    // Multiplying by 2^27 + 1 and subtracting back leaves the upper half of r's 53 bits in high
    // and the rest in low. The partial products below are then exact, so error is precisely what
    // rounding r * r lost. The order of the operations matters: simplified as algebra, high would
    // just be r.
    constexpr double split = 134217729.0;  // 2^27 + 1
    const double t = split * r;
    const double high = t - (t - r);
    const double low = r - high;
    const double product = r * r;
    const double error = ((high * high - product) + 2 * high * low) + low * low;
    const double excess = (product - v) + error;
    // The magnitude is returned so that a candidate below the root can be compared with one above
    // it.
    return excess < 0 ? -excess : excess;
}

// The square root of a positive number, rounded to the nearest double as the library's rounds it, in a
// constant expression.
constexpr double constexpr_sqrt(double v)
{
    // The start must not lie below the root: v itself is above its root when v > 1, and 1 is at or
    // above the root otherwise. For v = 2 the steps run 2, 1.5, 1.41667 and so on downwards, so
    // the first step that fails to fall marks the end.
    double r = v > 1 ? v : 1;
    for (;;) {  // Newton's iteration from above until it stops falling: within a unit in the last place
        const double next = (r + v / r) / 2;
        if (next >= r) break;
        r = next;
    }
    // Finds the largest power of two not above r. The first loop overshoots when r is 1 or more,
    // and the second comes back down or handles r below 1. For r = 1.414 unit goes to 2 and back
    // to 1.
    double unit = 1;
    while (unit <= r) unit *= 2;
    while (unit > r) unit /= 2;
    unit /= 4503599627370496.0;  // 2^52: a unit in the last place of r
    double best = r;
    // Newton's result may be one unit off, so both neighbours are tried and the one whose square
    // lies nearest v wins. The second test compares with the best so far, not with r.
    if (square_excess(r - unit, v) < square_excess(best, v)) best = r - unit;
    if (square_excess(r + unit, v) < square_excess(best, v)) best = r + unit;
    return best;
}
// Stops the build if the last-place correction no longer gives these exact doubles.
static_assert(constexpr_sqrt(2) == 1.4142135623730951 && constexpr_sqrt(1.01) == 1.004987562112089);

// Expects x from 0 to 1; constexpr_atan brings larger ratios into that range.
constexpr double atan_series(double x)
{
    // atan on 0..1 by argument halving and a series; exact enough for whole degrees.
    const bool halve = x > 0.4;
    // Uses atan(x) = 2 * atan(x / (1 + sqrt(1 + x * x))). At x = 1 this shrinks the argument to
    // about 0.414, so the forty terms below fall far under a double's precision; at x = 1 itself
    // the series would converge very slowly.
    double y = halve ? x / (1 + constexpr_sqrt(1 + x * x)) : x;
    double term = y;
    double sum = 0;
    for (int n = 0; n < 40; ++n) {
        // term holds the odd power y^(2n + 1), without its sign or divisor, so that the next line
        // can carry it on by multiplying with y * y.
        sum += (n % 2 ? -term : term) / (2 * n + 1);
        term *= y * y;
    }
    return halve ? 2 * sum : sum;
}

// Takes a positive x. Above 1 it uses atan(x) = pi/2 - atan(1/x), which keeps the series within 0
// to 1.
constexpr double constexpr_atan(double x)
{
    constexpr double half_pi = 1.5707963267948966;
    return x <= 1 ? atan_series(x) : half_pi - atan_series(1 / x);
}

// Fills the table with whole degrees: 0 towards rising dy, 90 towards rising dx, 180 and 270
// opposite. Each quadrant takes the ratio that grows from its starting axis and adds that axis's
// angle. So (1, 2) gives atan(0.5) = 26.57, stored as 26, and (2, -1) gives 90 + 26.57, stored as
// 116. No offset at all, (0, 0), gives 0.
constexpr GRID_BEARINGS make_bearings()
{
    GRID_BEARINGS table{};
    // Slightly above 180/pi. The casts below truncate, so a true diagonal must not come out a hair
    // under 45: with this factor (1, 1) yields just over 45 and is stored as 45, not 44.
    constexpr double degrees = 57.29577951471995;
    for (int dx = -8; dx <= 8; ++dx) {
        for (int dy = -11; dy <= 11; ++dy) {
            int b = 0;
            const double ax = dx < 0 ? -dx : dx;
            const double ay = dy < 0 ? -dy : dy;
            if (dx == 0) {
                b = dy < 0 ? 180 : 0;
            } else if (dy == 0) {
                b = dx > 0 ? 90 : 270;
            } else if (dx > 0 && dy > 0) {
                b = static_cast<int>(constexpr_atan(ax / ay) * degrees);
            } else if (dx > 0) {
                b = static_cast<int>(constexpr_atan(ay / ax) * degrees + 90);
            } else if (dy < 0) {
                b = static_cast<int>(constexpr_atan(ax / ay) * degrees + 180);
            } else {
                b = static_cast<int>(constexpr_atan(ay / ax) * degrees + 270);
            }
            if (b > 359) b = 0;
            if (b < 0) b += 360;
            // The offsets 8 and 11 move the ranges -8..8 and -11..11 to indices from 0, so a
            // reader of the table must add the same ones.
            table.value[dx + 8][dy + 11] = static_cast<std::int16_t>(b);
        }
    }
    return table;
}

}  // namespace

// The bearing table, computed when the program is built.
constexpr GRID_BEARINGS grid_bearings = make_bearings();

std::int16_t get_bearing(int dx, int dy) { return grid_bearing(dx, dy); }

// Both squads share one array: side 0 has the first squad_size entries and side 1 the next. The
// managers hold pointers into this object, so these are good only while the engine stays at its
// address.
ZEV_MATCH_ENGINE::ZEV_MATCH_ENGINE()
{
    for (int side = 0; side < 2; ++side) {
        managers[side].side = static_cast<std::int8_t>(side);
        managers[side].engine = this;
        managers[side].players = &players[side * squad_size];
        managers[side].formation = &formations[side];
    }
}

// The team sheets go back first, while the handler and the players' links to the engine are still
// in place. handler is cleared before own_handler_ is reset because it may point to the very
// object that the reset destroys.
ZEV_MATCH_ENGINE::~ZEV_MATCH_ENGINE()
{
    for (MATCH_MANAGER& manager : managers) manager.hand_back_team_sheet();
    handler = nullptr;
    own_handler_.reset();
    owns_handler = 0;
    for (MATCH_PLAYER& p : players) p.engine = nullptr;
}

void ZEV_MATCH_ENGINE::post(int id, std::int32_t value, int side, std::int32_t second, std::int32_t small, std::int32_t last)
{
    // Without a handler (none could be made) the events are dropped.
    if (handler) handler->post_event(id, *this, value, side, second, small, last);
}

// A squad slot outside 0 to squad_size - 1 is reported as a fatal error, whereas a null person is
// a quiet false that leaves the slot as it was. side and formation_slot are passed on unchecked.
bool ZEV_MATCH_ENGINE::place_player_in_team(int side, int squad_slot, STAFF* person, int formation_slot)
{
    if (squad_slot < 0 || squad_slot >= squad_size) {
        debug_text("ZEV_MATCH_ENGINE::place_player_in_team()\nInvalid squad_no - %d", squad_slot);
        FATAL_ERROR();
        return false;
    }
    if (!person) return false;
    player(side, squad_slot).setup(*this, person, side, squad_slot, formation_slot);
    return true;
}

// The home club wears kit 1. The away club tries its kits 1 to 3 in order against the other club's
// kit 1, comparing the second colour alone. If that colour is 5 and the away kits have 5, 5 and 8,
// kit 3 is chosen; if all three clash, the answer is 2. A missing club is reported and gives 0.
std::uint8_t ZEV_MATCH_ENGINE::choose_kit(const CLUB* club, const CLUB* other, int home) const
{
    if (!club || !other) {
        REPORT_ERROR();
        return 0;
    }
    if (home) return 1;
    std::uint16_t theirs[2] = {};
    get_club_kit_colours(other, 1, &theirs[0], &theirs[1]);
    for (int k = 1; k <= 3; ++k) {
        std::uint16_t ours[2] = {};
        get_club_kit_colours(club, k, &ours[0], &ours[1]);
        if (ours[1] != theirs[1]) return static_cast<std::uint8_t>(k);
    }
    return 2;
}

// Resets the state of an earlier match, then draws up crowd, squads, handler and team values in
// that order. match must not be null, though either of its clubs may be. A quick match returns
// before the kick-off is arranged, as its simulation is started from step without one.
bool ZEV_MATCH_ENGINE::setup(MATCH_FIXTURE* match, int mode, MATCH_EVENT_SINK* given_handler, int watch)
{
    fixture = match;
    shootout_state = 0;
    for (auto& seen : event_seen) seen.fill(0);
    setup_done = 0;
    finished = 0;
    CLUB* home = match->home;
    CLUB* away = match->away;
    club_reputation[0] = home ? home->reputation : 0;
    club_reputation[1] = away ? away->reputation : 0;
    // At most 9 substitutes named and 9 substitutions.
    const int named = std::min(match->substitutes_named(), 9);
    const int allowed = std::min(match->substitutions_allowed(), 9);
    // The low byte of squad packs two four-bit counts, substitutions allowed above substitutes
    // named, and the high byte is kept. With 7 named and 5 allowed it becomes 0x57. The cap of 9
    // keeps a count from spilling into its neighbour.
    match->squad = static_cast<std::uint16_t>((match->squad & 0xFF00) | (allowed << 4) | named);
    const WEATHER_SERVICES& weather_service = service<WEATHER_SERVICES>();
    weather = weather_service.get_fixture_weather(*match);
    ground_condition = static_cast<std::int8_t>(weather_service.get_match_conditions(*match));
    // Bits 12 and 13 hold the risk, 0 to 3. The old bits are masked out first so that setting up
    // the same fixture again does not mix two values.
    match->squad = static_cast<std::uint16_t>((match->squad & ~0x3000) | ((weather_service.get_match_risk(*match) & 3) << 12));
    abandon_minute = 255;
    // This bit is set for risk 2 or 3, and only then is a minute drawn. Ground conditions 0, 2 and
    // 4 cancel it again. Afterwards either the risk bits stand together with a minute, or both are
    // clear and abandon_minute is 255, which step reads as no abandonment.
    if (match->squad & 0x2000) {
        abandon_minute = static_cast<std::uint8_t>(random_number(2) == 1 ? 15 + random_number(25) : 50 + random_number(30));
        if (ground_condition == 0 || ground_condition == 2 || ground_condition == 4) {
            match->squad &= static_cast<std::uint16_t>(~0x3000);
            abandon_minute = 255;
        }
    } else {
        match->squad &= static_cast<std::uint16_t>(~0x3000);
    }
    clock = 0;
    tick_fraction = 0;
    // period_end is both the clock value a period runs to and the key by which period_completed
    // knows which period it is in.
    period_end = first_half_end;
    stoppage_ticks = 0;
    golden_goal_scored = 0;
    players_on_pitch[0] = players_on_pitch[1] = 11;
    // Clears the captain's slot along with the figures, which is why that slot is filled in
    // further down, once the managers have been set up.
    team_stats[0] = team_stats[1] = TEAM_STATS{};
    match_marks[0] = match_marks[1] = 6.0f;
    match_marks[2] = 5.0f;
    man_of_the_match = -1;
    for (auto& column : zone_table)
        for (auto& cell : column)
            for (ZONE_LIST& list : cell) list = ZONE_LIST{};
    std::memset(zone_counts, 0, sizeof zone_counts);
    std::memset(zone_occupied, 0, sizeof zone_occupied);
    ball_holder = flight_passer = flight_receiver = previous_holder = last_passer = pass_receiver = nullptr;
    side_keeper[0] = side_keeper[1] = nullptr;
    substitution_review_clock[0] = substitution_review_clock[1] = 0;
    queued_fouls = 0;
    counter_attack[0] = counter_attack[1] = 0;
    ball_heading = 180;
    ball_flight = 0;
    ball_state = 0;
    ball_height = 0;
    last_touch_side = 255;
    build_up_value = move_value = 0;
    possession_count[0] = possession_count[1] = 0;
    has_had_ball[0] = has_had_ball[1] = 0;
    moved = beaten_his_man = rebound_pending = restart_placement = 0;
    territory = TERRITORY{};
    review_state = injury_pending = hurry = 0;
    offside_row[0] = 7;
    offside_row[1] = 4;
    forget_offside_lines();
    turn_count = 0;
    restart_player = challenger = stopping_player = delayed_actor = penalty_winner = nullptr;
    pending_foul = PENDING_FOUL{};
    for (QUEUED_FOUL& entry : foul_queue) entry = QUEUED_FOUL{};
    keeper_dismissed[0] = keeper_dismissed[1] = 0;
    knock_count = 0;
    nearest_defender[0] = nearest_defender[1] = last_defender[0] = last_defender[1] = nullptr;
    foremost_attacker[0] = foremost_attacker[1] = nullptr;
    area_keeper_choice[0] = area_keeper_choice[1] = 0;
    delayed_action = 0;
    received_control = 0;
    last_pass_kind = 0;
    pass_origin_x = pass_origin_y = -1;
    quick_move = 0;
    dominance_told[0] = dominance_told[1] = 0;
    situation[0] = situation[1] = -1;
    last_situation_call[0] = last_situation_call[1] = 10000;
    added_time_shown[0] = added_time_shown[1] = 0;
    neighbours_cell[0] = neighbours_cell[1] = -1;
    debugged_tables[0] = debugged_tables[1] = 0;
    // The mode asked for is not final: a disabled match engine, too few real players or a very
    // short side can still turn quick_mode on below.
    quick_mode = static_cast<std::int8_t>(mode);
    setup_aborted = 0;
    // With the match engine switched off in the configuration every match is simulated whole.
    if (!match_engine_enabled()) quick_mode = 1;
    watched = static_cast<std::uint8_t>(watch);
    if (home && away) {
        kit[0] = choose_kit(home, away, 1);
        kit[1] = choose_kit(away, home, 0);
    }
    DATABASE_TABLES& db = database_tables();
    // The official is looked up only for a real competition and a referee id of 0 or more;
    // otherwise referee.setup is given null.
    const OFFICIAL* appointed = match->comp_id != comp_simulated_stats && match->referee >= 0 ? db.officials.get(match->referee) : nullptr;
    referee.setup(this, appointed);
    // The crowd.
    if (match->comp_id == comp_simulated_stats) {
        attendance = crowd[0] = crowd[1] = crowd[2] = 0;
    } else {
        const MATCH_ATTENDANCE figures = service<STADIUM_SERVICES>().get_match_attendance(*match);
        crowd[0] = figures.total;
        crowd[1] = figures.home;
        crowd[2] = figures.away;
        // A crowd of nought or less is replaced by a token 100, split 90 to 10, so that the share
        // worked out below has something to divide by.
        if (crowd[0] <= 0) {
            crowd[0] = 100;
            crowd[1] = 90;
            crowd[2] = 10;
        }
        attendance = crowd[0];
    }
    crowd_pressure[0] = crowd_pressure[1] = 0;
    if (match->comp_id != comp_simulated_stats && crowd[0] > 0) {
        // H is the home share of the crowd in per cent. With 30000 present, 27000 of them home, H
        // is 90: the home figure is 5 + 0.3 - 30, clamped to 0, and the away figure is 5 + 2.7 -
        // 3.33 = 4.37, stored as 4.
        const double H = 100.0 * crowd[1] / crowd[0];
        crowd_pressure[0] = static_cast<std::uint8_t>(std::clamp(5 + 0.0001 * crowd[2] - H / 3, 0.0, 10.0));
        // Gives the away side's pressure a floor of 1 when both clubs have the same stadium or the
        // match is at the home club's own.
        const int G = home && away && (home->stadium == away->stadium || (match->stadium && home->stadium == match->stadium->id)) ? 1 : 0;
        crowd_pressure[1] = static_cast<std::uint8_t>(std::max<double>(G, std::min(5 + 0.0001 * crowd[1] - (100 - H) / 3, 10.0)));
    }
    // The sides.
    int real[2] = {};
    // A manager's setup returns how many players his side fields and also fills in real, which the
    // quick-mode test below uses. A missing club counts as 0 players.
    const int home_count = home ? managers[0].setup(*this, db.staff.get(home->manager), 0, home, away, match, real[0]) : 0;
    const int away_count = away ? managers[1].setup(*this, db.staff.get(away->manager), 1, away, home, match, real[1]) : 0;
    // A short side is reported here but not refused; the match still goes on to one of the modes
    // chosen below.
    if (home_count < 11 || away_count < 11) {
        const char* comp_name = match->comp_id == comp_simulated_stats ? "Simulated Stats"
                                : match->comp ? match->comp->name
                                              : "Comp id -1";
        char date[200] = {};
        match->date.format_short_numeric(date, sizeof date, 0);
        if (home_count < 11)
            debug_text("Only %d home players ** %s v %s, %s on %s", home_count, home ? home->name : "", away ? away->name : "", comp_name, date);
        if (away_count < 11)
            debug_text("Only %d away players %s v %s **, %s on %s", away_count, home ? home->name : "", away ? away->name : "", comp_name, date);
    }
    // Squads of generated players alone are not worth playing out unless somebody watches.
    if (real[0] + real[1] < 5 && !watched) quick_mode = 1;
    // Nor is a side of fewer than seven, which would forfeit at once in play (a background club that fields
    // only its keeper in a friendly, say): nobody could take its restarts.
    constexpr int min_side_players = 7;
    if ((home_count < min_side_players || away_count < min_side_players) && !watched && !quick_mode) {
        setup_aborted = 1;
        quick_mode = 1;
    }
    // Taken after both managers' setup, so the copies hold the formations as the sides start with
    // them.
    formation_copies[0] = formations[0];
    formation_copies[1] = formations[1];
    // A starting figure for both, since the values of side 0 are worked out while those of side 1
    // are still to come.
    team_value[0] = team_value[1] = 110;
    // A handler passed in stays the caller's property and must outlive its use here. One made
    // below belongs to own_handler_, and owns_handler records the difference.
    handler = given_handler;
    owns_handler = 0;
    if (!handler) {
        // The commentary's handler (commentary mode 1); without one installed, a recorder of the engine's own.
        own_handler_ = service<MATCH_EVENT_SERVICES>().make_handler(false);
        if (!own_handler_) own_handler_ = std::make_unique<MATCH_EVENT_RECORDER>();
        handler = own_handler_.get();
        owns_handler = 1;
    }
    compute_team_value(0);
    compute_team_value(1);
    apply_marking_instructions();
    setup_done = 1;
    // 255 stands for no captain found in the squad. The search needs the managers' setup to have
    // been done, since it compares persons with the captain each manager holds.
    for (int side = 0; side < 2; ++side) {
        team_stats[side].captain_slot = 255;
        for (int n = 0; n < squad_size; ++n)
            if (managers[side].captain && player(side, n).person == managers[side].captain)
                team_stats[side].captain_slot = static_cast<std::uint8_t>(n);
    }
    // The players' feelings about a competitive first-team match that is played out.
    reaction_list.clear();
    if (home && !is_national_team(home)) {
        if (quick_mode) return true;
        if (match->home_first_team && match->comp_id >= 0 && !service<FRIENDLY_CALLS>().is_friendly(match->comp_id)) queue_pre_match_reactions();
    }
    if (quick_mode) return true;
    // The toss: possession_side kicks off now and next_kick_off_side has the following period.
    // period_completed swaps the second one at each new period, so the two must start out as
    // opposites.
    if (random_number(2) == 0) {
        possession_side = 1;
        next_kick_off_side = 0;
    } else {
        possession_side = 0;
        next_kick_off_side = 1;
    }
    // Kind 8 is the kick-off. It goes together with clearing kick_off_announced here and at each
    // change of period.
    restart_kind = 8;
    kick_off_announced = 0;
    // Everybody on the pitch stands in his cell for the kick-off.
    for (MATCH_PLAYER& p : players) {
        if (!p.on_pitch()) continue;
        int column = 0;
        int row = 0;
        read_position_table(p.side & 1, p.formation_slot(), 1, 4, (p.side & 1) == 0 ? 2 : 10, column, row);
        p.set_zone(column, row);
    }
    get_goalkeeper(0);
    return true;
}

namespace {

// One bit for each position a slot can take: the position (goalkeeper outwards) with its side (left to right;
// the goalkeeper counts as centre). 0 for a code without a position.
std::uint64_t one_position_bit(std::uint16_t code)
{
    // Bits 0 to 6 of the code are the position and bits 7 to 11 the side. When several bits are
    // set, the lowest one decides. Code 0x102 has position bit 1 and side bit 1, so it gives bit 1
    // * 5 + 1 = 6; a goalkeeper, code 1, gives bit 2. The highest result is bit 34, hence the
    // 64-bit word.
    const unsigned position = code & 0x7Fu;
    if (position == 0) return 0;
    const int row = std::countr_zero(position);
    const unsigned sides = (code >> 7) & 0x1Fu;
    const int column = row == 0 || sides == 0 ? 2 : std::countr_zero(sides);
    return std::uint64_t{1} << (row * 5 + column);
}

}  // namespace

// Works in two passes. The first adds up the captaincy scores of the players on the pitch, less
// the costs of overlapping positions and grievances, and stores the total. The second has each of
// those players recalculate his own values, which is why team_value must be final before it
// starts.
void ZEV_MATCH_ENGINE::compute_team_value(int side)
{
    MATCH_MANAGER& manager = managers[side];
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    team_value[side] = 0;
    attacking_runners[side] = 0;
    // The side's players on the pitch in the order of their formation slots (squad order within a slot), with
    // each one's contract with his club: neither pass below changes a slot, a person or a contract.
    static_assert(squad_size <= 32);
    // One word for each formation slot, with bit n standing for squad number n. Taking the lowest
    // bit first gives squad order without a sort: squad numbers 4 and 12 in slot 3 come out as 4,
    // then 12.
    std::uint32_t in_slot[11] = {};
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& p = player(side, n);
        if (p.formation_slot() >= 0 && p.formation_slot() <= 10 && p.person) in_slot[p.formation_slot()] |= std::uint32_t{1} << n;
    }
    int order[squad_size];
    int count = 0;
    for (std::uint32_t squad : in_slot)
        for (; squad != 0; squad &= squad - 1) order[count++] = std::countr_zero(squad);
    CLUB_CONTRACT own[squad_size];
    int value = 0;
    std::uint64_t seen_bits = 0;
    for (int k = 0; k < count; ++k) {
        MATCH_PLAYER& p = player(side, order[k]);
        // Two players in one position (the same position and the same side of the pitch) cost the side.
        const std::uint64_t bits = one_position_bit(static_cast<std::uint16_t>(p.position_code));
        // Each player after the first in a position costs 500, so three in one place cost 1000. A
        // code without a position gives 0 and matches nothing.
        if (bits & seen_bits) value -= 500;
        seen_bits |= bits;
        const bool is_captain = p.person == manager.captain;
        // Kept by place in the order, not by squad number; the second pass uses the same k to
        // avoid another lookup.
        own[k] = p.get_club_contract();
        const int score = p.get_captaincy_score(&own[k]);
        // An influential player with a grievance against his club can turn the dressing room.
        const STAFF_CONTRACT* main = contracts.get_contract(*p.person);
        const CLUB* contract_club = main ? database_tables().clubs.get(main->club) : nullptr;
        // Null without a main contract that names a known club. When that club is the one he plays
        // for, the contract already fetched is used again; otherwise his contract with that club
        // is looked up.
        const STAFF_CONTRACT* contract = !contract_club       ? nullptr
                                         : contract_club == p.club ? own[k].contract
                                                                   : contracts.get_contract_with_club(*p.person, *contract_club);
        if (contract && p.player) {
            const int influence = p.player->influence;
            const int p6 = p.person->personal_89[2];
            const int club_reputation = p.club ? p.club->reputation : 0;
            const std::int32_t flags = contract->grievances;
            // The tests run from left to right and stop at the first that fails, so their order
            // settles how many random numbers are drawn. Moving one would change the later course
            // of the match.
            if (random_number(20) < influence && random_number(7000) < p.current_reputation && p6 < random_number(6) &&
                p.current_reputation > club_reputation - 750 && (flags & 0x17a0b)) {
                // The score taken off here meets the one added below for players other than the
                // captain. With a score of 40, a factor of -1 leaves such a player at 0 and -2
                // leaves him at -40. The captain's own score is not added, so -3 costs the full
                // 120.
                const int k_score = is_captain ? -3 : random_number(p6) != 0 ? -1 : -2;
                value += k_score * score;
            }
        }
        if (!is_captain) value += score;
    }
    // The sum is kept in an int and clamped only here, because the stored figure has 16 bits and
    // would otherwise wrap.
    team_value[side] = static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
    // Then every player on the pitch has his values worked out against the side's new figure. The terms every
    // player of a side and club reads alike (his captain's, his manager's, the formations' wide men) depend on
    // him only through his side and club, and nothing the pass works out changes the captain's record,
    // reputation, contract or position code, a manager, a team sheet or a formation: they are made once for
    // each side and club met.
    SIDE_TERMS terms{};
    const MATCH_PLAYER* made_for = nullptr;
    for (int k = 0; k < count; ++k) {
        MATCH_PLAYER& p = player(side, order[k]);
        // Terms are made for the first player and again whenever side, club or engine differs from
        // the player they were last made for.
        if (!made_for || made_for->side != p.side || made_for->club != p.club || made_for->engine != p.engine) {
            terms = p.get_side_terms();
            made_for = &p;
        }
        p.calculate_match_values(true, &terms, &own[k]);
    }
}

// Plays up to n ticks and returns step_played when they are used up, or an earlier result that
// ends the step. In quick mode n is ignored and the whole match is finished in one call. Once the
// match is over, further calls change nothing and just report step_over or step_abandoned.
int ZEV_MATCH_ENGINE::step(int n)
{
    if (finished) return abandon_minute != 255 && fixture && fixture->play_state == play_state_abandoned ? step_abandoned : step_over;
    if (quick_mode) {
        simulate_quick_match();
        // Chosen after the simulation, which supplies the ratings, and before the result is
        // recorded and the match closed.
        choose_man_of_the_match();
        if (fixture && fixture->comp_id != comp_simulated_stats) record_result();
        return close_match(false);
    }
    begin_played_step();
    // The injury services stay the installed ones for the step (put back as they were when it ends: a step
    // may run inside another).
    struct STEP_SERVICES {
        // Saves the engine's current service pointers on entry and puts them back in its
        // destructor, so they are restored on whichever return the loop below takes. Copying is
        // forbidden because a second copy would restore them twice.
        ZEV_MATCH_ENGINE& e;
        const INJURY_SERVICES* injuries;
        const PLAYER_FITNESS_SERVICES* fitness;
        explicit STEP_SERVICES(ZEV_MATCH_ENGINE& engine) : e(engine), injuries(engine.step_injuries), fitness(engine.step_fitness)
        {
            e.step_injuries = &service<INJURY_SERVICES>();
            e.step_fitness = &service<PLAYER_FITNESS_SERVICES>();
            // Clears what the players remember from an earlier step, so that nothing asked of
            // another service is carried over.
            for (MATCH_PLAYER& p : e.players) p.injury_asked_for = nullptr;
        }
        ~STEP_SERVICES()
        {
            e.step_injuries = injuries;
            e.step_fitness = fitness;
        }
        STEP_SERVICES(const STEP_SERVICES&) = delete;
        STEP_SERVICES& operator=(const STEP_SERVICES&) = delete;
    } const services(*this);
    while (n > 0) {
        const int result = run_tick_pass(n);
        if (result != 0) return result;
        if (finished) return step_over;  // awarded against a side left too few
        // A tick may turn quick_mode on. Calling step again then takes the quick branch above and
        // finishes the match.
        if (quick_mode) return step(n);
    }
    return step_played;
}

// Copies the current score into the pair given, one of the fixture's score fields. The engine's
// own goals are not changed.
void ZEV_MATCH_ENGINE::set_goals(std::int8_t (&pair)[2])
{
    pair[0] = team_stats[0].goals;
    pair[1] = team_stats[1].goals;
}

// Returns 0 while the period goes on, 1 at half-time, 2 when extra time starts, 3 at its interval
// and 4 when play is over. Besides deciding, it prepares the next period: clock, stoppage,
// kick-off side and restart.
int ZEV_MATCH_ENGINE::period_completed()
{
    // A restart of kind 5 still to be taken holds up the end of the period, however far the clock
    // has run.
    if (restart_kind == 5) return 0;
    const std::uint16_t rules = fixture ? fixture->rules : 0;
    const int H = team_stats[0].goals;
    const int A = team_stats[1].goals;
    // Goals of the earlier leg by this match's home and away side; -1 marks a tie of one match.
    const int h0 = fixture && fixture->two_legs() ? fixture->earlier_legs[0] : -1;
    const int a0 = fixture && fixture->two_legs() ? fixture->earlier_legs[1] : -1;
    // end is 0 after normal time and 1 after extra time. It becomes period_end, so later calls go
    // straight to the cases that return 4.
    auto end_match = [&](int end, bool events) {
        if (events) {
            // Must come before period_end is overwritten: get_score_state compares period_end with
            // second_half_end to tell whether away goals count yet.
            post_result_events(0);
            post_result_events(1);
        }
        restart_kind = 8;
        kick_off_announced = 0;
        settle_all_conditions(1);
        period_end = static_cast<std::int16_t>(end);
        update_team_statistics(end);
        return 4;
    };
    auto start_extra_time = [&] {
        // Posted before the clock is set back, so the handler, which is given the engine, still
        // sees the time at which play stopped.
        post(match_event::full_time, -1, 0);
        clock = second_half_end;
        stoppage_ticks = 0;
        period_end = extra_first_half_end;
        if (ball_holder) ball_holder->release_possession();
        // 990 is neither 0 nor 1, so the statistics are refreshed without drawing the match marks
        // that belong to the end.
        update_team_statistics(990);
        restart_kind = 8;
        kick_off_announced = 0;
        possession_side = next_kick_off_side;
        next_kick_off_side = static_cast<std::int8_t>(1 - next_kick_off_side);
        return 2;
    };
    switch (period_end) {
    case first_half_end:
        // The clock has to pass the period's end and its stoppage: with 30 stoppage ticks the half
        // still runs at end + 30 and is over beyond that.
        if (clock <= first_half_end + stoppage_ticks) return 0;
        if (fixture) set_goals(fixture->half_time);
        post(match_event::half_time, -1, 0);
        // Back to the nominal end, so that stoppage played in this half does not shorten the next.
        clock = first_half_end;
        stoppage_ticks = 0;
        // Called before period_end moves on, because the period shares are filed by it and belong
        // to the first half here.
        update_team_statistics(990);
        settle_all_conditions(0);
        period_end = second_half_end;
        restart_kind = 8;
        kick_off_announced = 0;
        if (ball_holder) ball_holder->release_possession();
        possession_side = next_kick_off_side;
        next_kick_off_side = static_cast<std::int8_t>(1 - next_kick_off_side);
        return 1;
    case second_half_end: {
        if (clock <= second_half_end + stoppage_ticks) return 0;
        if (fixture) set_goals(fixture->full_time);
        const bool two_legs = h0 != -1;
        const bool level = two_legs ? H + h0 == A + a0 : H == A;
        // With the aggregate level, the home side's goals in the earlier leg, h0, are set against
        // the visitors' goals here, A. After an earlier leg with h0 = 1 and a0 = 0, a 1-2 result
        // now makes it 2-2, and 1 against 2 decides the tie.
        const bool away_goals_decide = two_legs && !(rules & fixture_no_away_goals) && h0 != A;
        if (!(rules & fixture_extra_time)) {
            // State 4 asks for a shoot-out settled by a draw of numbers and state 1 for one that
            // is played; the quick one wins if both rules are set. The result events are held back
            // while a shoot-out is due.
            if (level && !away_goals_decide && (rules & fixture_quick_shootout)) {
                shootout_state = 4;
            } else if (level && !away_goals_decide && (rules & fixture_played_shootout)) {
                shootout_state = 1;
            }
            return end_match(0, shootout_state == 0);
        }
        if (!two_legs) return level ? start_extra_time() : end_match(0, true);
        if (!level) return end_match(0, true);
        // Away goals settle the tie now unless the rules make them count in extra time, in which
        // case extra time is played first.
        if (away_goals_decide && !(rules & (fixture_no_away_goals | fixture_away_goals_in_extra_time))) return end_match(0, true);
        return start_extra_time();
    }
    case extra_first_half_end:
        // A golden goal ends the match at once, without waiting for the clock.
        if (golden_goal_scored) {
            if (fixture) set_goals(fixture->extra_time);
            return end_match(1, true);
        }
        if (clock <= extra_first_half_end + stoppage_ticks) return 0;
        post(match_event::extra_time_half_time, -1, 0);
        clock = extra_first_half_end;
        stoppage_ticks = 0;
        period_end = extra_second_half_end;
        restart_kind = 8;
        kick_off_announced = 0;
        if (ball_holder) ball_holder->release_possession();
        possession_side = next_kick_off_side;
        next_kick_off_side = static_cast<std::int8_t>(1 - next_kick_off_side);
        return 3;
    case extra_second_half_end: {
        if (!golden_goal_scored && clock <= extra_second_half_end + stoppage_ticks) return 0;
        // The score stored at the end of normal time. It is needed because fixture->extra_time
        // receives the running total, not the goals of extra time alone.
        const int full_home = fixture ? fixture->full_time[0] : H;
        const int full_away = fixture ? fixture->full_time[1] : A;
        if (fixture) set_goals(fixture->extra_time);
        bool allowed = (rules & (fixture_quick_shootout | fixture_played_shootout)) != 0;
        if (h0 != -1) {
            const bool level = H + h0 == A + a0;
            // Where away goals count in extra time, a level aggregate needs a shoot-out only if
            // those are equal as well.
            allowed = allowed && level && (!(rules & fixture_away_goals_in_extra_time) || h0 == A);
        }
        // Extra time begins from a level score or aggregate, so equal goals within it mean that
        // the tie is still level.
        const bool extra_level = H - full_home == A - full_away;
        if ((rules & fixture_quick_shootout) && extra_level && allowed) {
            shootout_state = 4;
        } else if ((rules & fixture_played_shootout) && extra_level && allowed) {
            shootout_state = 1;
        }
        return end_match(1, shootout_state == 0);
    }
    // The values end_match leaves in period_end: a match already over answers 4 again without
    // repeating its closing steps.
    case 0:
    case 1:
        return 4;
    default:
        debug_text("ZEV_MATCH_ENGINE::period_completed() - Invalid 'period: %d'", period_end);
        return 0;
    }
}

// Uses the third and sixth draws; the other four still move the random sequence on, so dropping
// them would change the numbers drawn afterwards. A level score gets one more goal on a random
// side, 3-3 becoming 3-4 or 4-3. The result goes to both the fixture, which must exist, and
// team_stats.
void ZEV_MATCH_ENGINE::draw_quick_shootout_score()
{
    random_number(5);
    random_number(5);
    int home = random_number(5);
    random_number(5);
    random_number(5);
    int away = random_number(5);
    if (home == away) {
        if (random_number(2) == 0) {
            ++away;
        } else {
            ++home;
        }
    }
    fixture->shootout[0] = static_cast<std::int8_t>(home);
    fixture->shootout[1] = static_cast<std::int8_t>(away);
    team_stats[0].shootout_goals = static_cast<std::int8_t>(home);
    team_stats[1].shootout_goals = static_cast<std::int8_t>(away);
}

// Positive when side is ahead, negative when behind, with the earlier leg added in a two-legged
// tie. A lead on away goals alone returns 1 and sets away_goals. The side trailing on away goals
// gets 0, the same as in a dead-level tie, so a caller that must tell the two apart has to ask for
// the other side too.
int ZEV_MATCH_ENGINE::get_score_state(int side, bool* away_goals) const
{
    if (away_goals) *away_goals = false;
    int own = team_stats[side].goals;
    int opposing = team_stats[1 - side].goals;
    if (fixture && fixture->two_legs()) {
        own += fixture->earlier_legs[side];
        opposing += fixture->earlier_legs[1 - side];
        // Where away goals count only in extra time, they are ignored until period_end has moved
        // past the second half.
        const bool counts = !(fixture->rules & fixture_no_away_goals) &&
                            (!(fixture->rules & fixture_away_goals_in_extra_time) || period_end > second_half_end);
        if (own == opposing && counts) {
            const int first_leg_home = fixture->earlier_legs[0];
            // Sets the visitors' goals here against the home side's goals in the earlier leg. With
            // 2 against 1 the away side leads, and with 0 against 1 the home side does.
            const bool leads = side == 0 ? team_stats[1].goals < first_leg_home : team_stats[1].goals > first_leg_home;
            if (leads) {
                if (away_goals) *away_goals = true;
                return 1;
            }
        }
    }
    return own - opposing;
}

// A side that is behind is losing. In a two-legged tie a state of 0 counts as losing as well,
// since a lead on away goals would have come back as 1; rounds whose number leaves 3 when divided
// by 10 are excepted.
bool ZEV_MATCH_ENGINE::is_losing_tie(int side) const
{
    bool away_goals = false;
    const int state = get_score_state(side, &away_goals);
    if (state < 0) return true;
    return state == 0 && fixture && fixture->two_legs() && !away_goals && (fixture->round % 10) != 3;
}

// Looks at the eleven starters and the named substitutes, counting those on the pitch and those
// taken off. The choice is the person's id, or -1 if nobody qualifies.
void ZEV_MATCH_ENGINE::choose_man_of_the_match()
{
    const int last_slot = 10 + (fixture ? fixture->substitutes_named() : 0);
    const MATCH_PLAYER* best = nullptr;
    std::int32_t best_score = 0;
    int best_q = 0;
    for (int side = 0; side < 2; ++side) {
        for (int n = 0; n <= last_slot && n < squad_size; ++n) {
            const MATCH_PLAYER& p = players[side * squad_size + n];
            if (!p.person || !(p.on_pitch() || p.formation_slot() == slot_substituted)) continue;
            const std::int32_t score = p.match_rating + 250 * p.stats[stat_goals] + 125 * p.stats[stat_assists] +
                                       50 * p.stats[stat_chances_created] + 35 * p.stats[stat_decisive_challenges];
            const int q = static_cast<int>(p.match_rating * 0.001);
            // A later player must have a strictly higher score and at least the same whole rating
            // mark, so ties stay with the earlier one, home side first. Someone rated 6800 with
            // five goals scores 8050 but does not displace a plain 7900, because 6 is below 7.
            if (!best || (score > best_score && q >= best_q)) {
                best = &p;
                best_score = score;
                best_q = q;
            }
        }
    }
    man_of_the_match = best ? best->person->id : -1;
}

// The marks are drawn only for moment 0 or 1, the end of the match; other values just bring the
// totals up to date.
void ZEV_MATCH_ENGINE::update_team_statistics(int moment)
{
    if (moment == 0 || moment == 1) {
        match_marks[0] = static_cast<float>(3 + random_number(7));
        match_marks[1] = static_cast<float>(3 + random_number(7));
        const int goals = team_stats[0].goals + team_stats[1].goals;
        const int t = random_number(5) + goals;
        // The third mark is at most 10.
        match_marks[2] = static_cast<float>(std::min(t > 9 ? random_number(5) + goals : 10, 10));
    }
    for (int side = 0; side < 2; ++side) {
        TEAM_STATS& stats = team_stats[side];
        // Totals are rebuilt from nought on each call, so updating at half-time and again later
        // does not count anything twice.
        std::fill(std::begin(stats.player_totals), std::end(stats.player_totals), 0);
        int cautions = 0;
        for (int n = 0; n < squad_size; ++n) {
            MATCH_PLAYER& p = player(side, n);
            if (!p.person) continue;
            // Ratings are held in thousandths and rounded to a mark from 1 to 10: 7499 gives 7 and
            // 7500 gives 8.
            p.rating_byte = static_cast<std::uint8_t>(std::clamp((p.match_rating + 500) / 1000, 1, 10));
            for (int k = 0; k < match_stat_count; ++k) stats.player_totals[k] = static_cast<std::int16_t>(stats.player_totals[k] + p.stats[k]);
            cautions += p.yellow_cards;
        }
        // The side's own figures that are its players' sums: a played match counts them only on the players.
        stats.passes = stats.player_totals[stat_passes];
        stats.passes_completed = stats.player_totals[stat_passes_completed];
        stats.shots = stats.player_totals[stat_shots];
        stats.shots_on_target = stats.player_totals[stat_shots_on_target];
        stats.bookings = static_cast<std::int16_t>(cautions);
    }
    update_period_shares(period_end == first_half_end ? 0 : period_end == second_half_end ? 1 : 2);
}

// end_match calls this for side 0 and then side 1. In rounds 150 and 130 a side ahead without the
// help of away goals gets that round's own event and nothing more.
void ZEV_MATCH_ENGINE::post_result_events(int side)
{
    bool away_goals = false;
    const int state = get_score_state(side, &away_goals);
    const int round = fixture ? fixture->round : 0;
    if (round == 150 && state > 0 && !away_goals) {
        post(match_event::extra_time_golden_goal, -1, side);
        return;
    }
    if (round == 130 && state > 0 && !away_goals) {
        post(match_event::extra_time, -1, side);
        return;
    }
    if (watched && (state > 0 || (state == 0 && away_goals))) post(match_event::winning_on_aggregate, -1, side);
    // Posted during the second call only, so it comes once and after the home side's events. A
    // golden goal, or a home lead in round 130, rules it out.
    if (side == 1 && !golden_goal_scored && !(round == 130 && get_score_state(0, nullptr) > 0)) {
        bool home_away_goals = false;
        const int home_state = get_score_state(0, &home_away_goals);
        if (round != 150 || home_state <= 0 || home_away_goals) post(match_event::through_on_aggregate, -1, 0);
    }
}

void ZEV_MATCH_ENGINE::apply_injury(MATCH_PLAYER& p, int kind, int severity)
{
    // The injury itself is recorded after the match by the injury model; the match keeps that he was hurt.
    p.knocked = static_cast<std::uint8_t>(kind);
    p.condition_change -= static_cast<float>(severity);
    // A severity of 50 or more takes him out of the match, while 49 merely costs him condition.
    // The flag is only set here, so a later lighter knock does not clear it.
    if (severity >= 50) p.cannot_continue = 1;
}

// Counts one tick of the ball's position by third of the pitch, by period and by the side given. A
// side other than 0 or 1 means nobody is credited.
void ZEV_MATCH_ENGINE::record_territory(int side, int watch)
{
    TERRITORY& t = territory;
    const int period = period_end == first_half_end ? 0 : period_end == second_half_end ? 1 : 2;
    ++t.ticks[period];
    ++t.total;
    // Four rows make a third, so row 7 falls in third 1. The clamp keeps a ball beyond either end
    // within the table.
    const int third = std::clamp<int>(ball_cell_y, 0, pitch_rows - 1) / 4;
    const bool counted = side == 0 || side == 1;
    if (watch) {
        // A ring of the last 55 watched ticks. The entry about to be overwritten is first taken
        // out of the recent counts, so they cover just the ticks still in the ring. ring_filled
        // prevents this on the first round, when there is nothing to take out.
        const int k = t.ring_position;
        if (t.ring_filled[k]) {
            --t.third_recent[t.ring_third[k]];
            // 255 marks a tick credited to no side; the test keeps it from being used as an index.
            if (t.ring_side[k] <= 1) --t.side_recent[t.ring_side[k]][t.ring_third[k]];
        }
        t.ring_third[k] = static_cast<std::uint8_t>(third);
        t.ring_side[k] = static_cast<std::uint8_t>(counted ? side : 255);
        t.ring_filled[k] = 1;
        t.ring_position = static_cast<std::uint8_t>(k == 54 ? 0 : k + 1);
        ++t.third_recent[third];
        if (counted) ++t.side_recent[side][third];
    }
    // An unwatched tick without a side adds to the overall ticks alone. A watched one also counts
    // for its third, so the sums over the thirds can fall short of the total.
    if (!watch && !counted) return;
    ++t.third_ticks[third][period];
    ++t.third_total[third];
    if (!counted) return;
    ++t.side_ticks[side][third][period];
    ++t.side_total[side][third];
}
