// The computer manager's changes during a match: who comes off for whom, and the side re-formed after a
// change.
#include <algorithm>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "code/database/jobs.h"
#include "code/database/records/database_tables.h"
#include "code/match/judged_ability.h"
#include "code/match/match_engine.h"
#include "code/match/match_event_ids.h"
#include "code/match/match_manager.h"
#include "code/match/pick_options.h"
#include "code/match/team_picker.h"
#include "code/services/fixtures.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "code/tactics/tactics.h"

namespace {

// Which of two players goes first before their values are compared: a player without a PLAYER record last,
// a player out of the match first, then a goalkeeper who is no natural one. 0 when that does not decide.
int substitution_rank(const MATCH_PLAYER& a, const MATCH_PLAYER& b)
{
    // A record needs both pointers. The later tests rely on this when they read goalkeeper_rating
    // through player.
    const bool a_record = a.person && a.player;
    const bool b_record = b.person && b.player;
    if (a_record != b_record) return a_record ? -1 : 1;
    // Neither has a record here, so nothing further can be read and they tie.
    if (!a_record) return 0;
    const bool a_out = a.formation_slot() == slot_out_injured;
    const bool b_out = b.formation_slot() == slot_out_injured;
    if (a_out != b_out) return a_out ? -1 : 1;
    const bool a_poor_keeper = a.position_code == 1 && a.player->goalkeeper_rating < 20;
    const bool b_poor_keeper = b.position_code == 1 && b.player->goalkeeper_rating < 20;
    if (a_poor_keeper != b_poor_keeper) return a_poor_keeper ? -1 : 1;
    return 0;
}

int plain_value(const MATCH_PLAYER& p) { return static_cast<int>(p.match_rating + p.condition); }

// A higher value puts a player later in the order, so the factors protect bits 0x2 and 0x4 most:
// 7000 becomes about 9450 there, 8400 with 0x8, 7700 with 0x10 and stays 7000 otherwise. The first
// match wins.
int weighted_value(const MATCH_PLAYER& p)
{
    const int value = plain_value(p);
    const int code = p.position_code;
    if (code & 0x6) return static_cast<int>(value * 1.35);
    if (code & 0x8) return static_cast<int>(value * 1.2);
    if (code & 0x10) return static_cast<int>(value * 1.1);
    return value;
}

// A club whose human manager is on holiday and has left his holiday team to play.
bool human_on_holiday(const CLUB* club)
{
    const STAFF* manager = club ? database_tables().staff.get(club->manager) : nullptr;
    // A missing club or manager, a slot that is not a human's, or kind 0 settles the answer before
    // the service is asked.
    if (!manager || !is_human_manager_slot(manager->id) || manager->kind == 0) return false;
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    return humans.is_on_holiday(*manager) && humans.get_holiday_setting(3, *manager) != 0;
}


}  // namespace

// The order used while fewer than eleven are listed. Two players without records compare false
// both ways, as a strict ordering requires, and the stable sort then keeps their squad order.
bool compare_substitution_order(const MATCH_PLAYER& a, const MATCH_PLAYER& b)
{
    const int rank = substitution_rank(a, b);
    if (rank != 0) return rank < 0;
    if (!a.person || !a.player) return false;
    return weighted_value(a) < weighted_value(b);
}

// The order used with eleven or more listed; it takes no account of position once the ranks are
// equal.
bool compare_substitution_order_full(const MATCH_PLAYER& a, const MATCH_PLAYER& b)
{
    const int rank = substitution_rank(a, b);
    if (rank != 0) return rank < 0;
    if (!a.person || !a.player) return false;
    return plain_value(a) < plain_value(b);
}

// Up to as many places as there are substitutions left are thrown open to their present holders
// and the bench together. A holder who is picked again stays on, so fewer changes may follow, or
// none. After the moves the changes are posted, a captain is found and the side is re-formed.
// Returns the count from reorganise, or 0 when nobody came on. With goalkeeper set, the first
// listed player's place is taken to be the goal.
int MATCH_MANAGER::make_substitutions(bool goalkeeper)
{
    if (substitutions_left <= 0 || !engine || !players || !formation) return 0;
    ZEV_MATCH_ENGINE& e = *engine;

    // The players who might come off, the first to replace first.
    std::vector<MATCH_PLAYER*> listed;
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& p = players[n];
        if (p.person && (p.on_pitch() || p.formation_slot() == slot_out_injured)) listed.push_back(&p);
    }
    // Players out injured are still listed, so an injury by itself does not make the side
    // short-handed.
    const bool short_handed = listed.size() < 11;
    std::stable_sort(listed.begin(), listed.end(), [short_handed](const MATCH_PLAYER* a, const MATCH_PLAYER* b) {
        return short_handed ? compare_substitution_order(*a, *b) : compare_substitution_order_full(*a, *b);
    });
    const int k = std::min<int>(substitutions_left, static_cast<int>(listed.size()));
    if (k <= 0) return 0;

    // Their places.
    std::uint16_t codes[squad_size] = {};
    std::uint16_t seconds[squad_size] = {};
    std::uint64_t instructions[squad_size] = {};
    std::uint8_t roles[squad_size] = {};
    int places[squad_size] = {};
    for (int i = 0; i < k; ++i) {
        const MATCH_PLAYER& p = *listed[static_cast<std::size_t>(i)];
        const bool out = p.formation_slot() == slot_out_injured;
        // An injured player has already left his slot; previous_slot still names the place to
        // fill.
        int place = out ? p.previous_slot : p.formation_slot();
        if (goalkeeper && i == 0) place = 0;
        // Keeps the index within the eleven places of the formation before it is used to read
        // positions and instructions.
        place = std::clamp(place, 0, 10);
        places[i] = place;
        codes[i] = formation->get_position(place, 0);
        seconds[i] = out ? 0 : formation->get_position(place, 1);
        instructions[i] = formation->get_player_instructions(place);
        roles[i] = static_cast<std::uint8_t>(formation->get_marking_type(place) & 0x7);
    }

    // The candidates: those listed, then the bench.
    std::vector<STAFF*> candidates;
    // Holders go in before the bench. The loop that applies the choice walks the same order, so
    // those leaving are taken off before anyone comes on.
    for (int i = 0; i < k; ++i) candidates.push_back(listed[static_cast<std::size_t>(i)]->person);
    // With 7 substitutes named the bench is players 11 to 17; without a fixture the range is
    // empty.
    const int last_named = std::min(10 + (fixture ? fixture->substitutes_named() : 0), squad_size - 1);
    for (int n = 11; n <= last_named; ++n)
        if (players[n].person && players[n].formation_slot() == slot_bench) candidates.push_back(players[n].person);

    STAFF* chosen[squad_size] = {};
    // chosen[i] answers codes[i], which is why an index found in chosen can be used in places.
    pick_players_for_positions(candidates.data(), static_cast<int>(candidates.size()), codes, k, 0, chosen, pick_options(true),
                               club, this, manager, 0, instructions, roles, static_cast<std::int32_t>(formation->get_team_instructions()),
                               seconds);

    // Bring on, move and take off.
    const int minute_now = std::min(e.clock / ticks_per_minute, period_last_minute(e.period_end));
    std::vector<MATCH_PLAYER*> came_on;
    std::vector<MATCH_PLAYER*> went_off;
    for (STAFF* person : candidates) {
        MATCH_PLAYER* p = find_match_player(person);
        if (!p) {
            REPORT_ERROR();
            continue;
        }
        // Comes out as k when the person was not chosen, since std::find then returns the end of
        // the range.
        const int at = static_cast<int>(std::find(chosen, chosen + k, person) - chosen);
        const bool was_on_bench = p->formation_slot() == slot_bench;
        if (at < k) {
            if (was_on_bench) {
                --substitutions_left;
                p->set_formation_slot(places[at]);
                e.forget_offside_lines();
                // minute_now is capped at the last minute of the period, so a change made in added
                // time is recorded under that minute.
                p->entry_minute = static_cast<std::int8_t>(minute_now);
                ++e.players_on_pitch[side];
                // Played tick by tick he comes on at the halfway touchline.
                if (!e.quick_mode) e.bring_on_player(*p);
                came_on.push_back(p);
            } else if (p->formation_slot() != slot_out_injured) {
                p->set_formation_slot(places[at]);
            }
            if (p->on_pitch()) p->position_code = static_cast<std::int16_t>(formation->get_position(p->formation_slot(), 0));
        } else if (!was_on_bench) {
            // An injured player is already off the pitch, so he is neither removed nor taken from
            // the count a second time.
            if (p->on_pitch()) {
                e.remove_from_play(*p, -1);
                if (e.players_on_pitch[side] > 0) --e.players_on_pitch[side];
            }
            // Must be saved before the next line overwrites the slot.
            p->previous_slot = p->formation_slot();
            p->set_formation_slot(slot_substituted);
            e.forget_offside_lines();
            p->substitution_minute = static_cast<std::int8_t>(minute_now);
            went_off.push_back(p);
        }
    }

    const int g = static_cast<int>(came_on.size());
    // Holders may have exchanged places by now, but without a newcomer no message, captain check
    // or re-forming follows.
    if (g == 0) return 0;
    e.post(g == 1 ? match_event::substitution_26 : g == 2 ? 8028 : 8025, -1, side, -1, -1);
    for (int i = 0; i < g; ++i) {
        const MATCH_PLAYER& on = *came_on[static_cast<std::size_t>(i)];
        // Pairs follow the order of the two lists and not the positions, so the man named as going
        // off need not have held the newcomer's place.
        const MATCH_PLAYER* off = i < static_cast<int>(went_off.size()) ? went_off[static_cast<std::size_t>(i)] : nullptr;
        if (!off) break;
        if (e.watched) {
            // The regard must be well below zero for a draw to fall under -10. The message goes to
            // the other side, and a pair draws at most one.
            if (random_number(off->away_fans_regard) < -10) {
                e.post(match_event::crowd_jeers, -1, 1 - off->side);
            } else if (random_number(on.away_fans_regard) < -10) {
                e.post(match_event::crowd_jeers, -1, 1 - on.side);
            }
            // A rating of 7200 and a regard of 10 give a bound of 240 + 10 - 233 = 17, set against
            // a draw from 30. The newcomer is tried when this fails.
            if (random_number(30) < random_number(off->match_rating / 30 + off->home_fans_regard - 233)) {
                e.post(match_event::substitution_478, -1, off->side);
            } else if (random_number(30) < random_number(on.home_fans_regard)) {
                e.post(match_event::substitution_478, -1, on.side);
            }
        }
        e.post(off->injury_minute < 0 ? 8027 : 8407, on.starting_slot, on.side, off->starting_slot, off->side);
    }

    // The new captain among those on the pitch.
    const std::uint8_t best = find_captain_on_pitch();
    // 255 means that no captain was found; the old one then stays in both places.
    if (best != 255) {
        e.team_stats[side].captain_slot = best;
        if (TACTICS* store = get_tactics()) store->set_captain_person(club, players[best].person, second_team);
    }
    return reorganise();
}

// Offers a full eleven a new formation, then shares the outfield players out over the slots they
// hold between them, and last refreshes their codes and ability values. Nobody comes on or goes
// off here. Returns the number on the pitch, or 0 when the players or the formation are missing.
int MATCH_MANAGER::reorganise()
{
    if (!players || !formation) return 0;
    std::vector<MATCH_PLAYER*> on;
    for (int n = 0; n < squad_size; ++n)
        if (players[n].person && players[n].on_pitch()) on.push_back(&players[n]);
    // With fewer than eleven the formation is left alone and the sharing out below is all that
    // happens.
    if (on.size() == 11) {
        STAFF* persons[11];
        for (int i = 0; i < 11; ++i) persons[i] = on[static_cast<std::size_t>(i)]->person;
        // Copied before choose_formation, because the positions are read from the same formation
        // object afterwards and compared with these.
        std::uint16_t before[11][2];
        for (int slot = 0; slot < 11; ++slot) {
            before[slot][0] = formation->get_position(slot, 0);
            before[slot][1] = formation->get_position(slot, 1);
        }
        choose_formation(persons, 11, 0x8C1, 2);
        // The side takes up a new shape: the commentary tells of it.
        for (int slot = 0; slot < 11; ++slot) {
            if (formation->get_position(slot, 0) != before[slot][0] || formation->get_position(slot, 1) != before[slot][1]) {
                if (engine) engine->post(match_event::substitution_made, -1, side, -1, -1);
                // One message is enough, however many slots differ.
                break;
            }
        }
    }

    // The outfield players over their own slots.
    std::vector<MATCH_PLAYER*> outfield;
    // Positions are read after any change of formation, so a slot is judged by its new code. The
    // holder of a 0x1 slot keeps it.
    for (MATCH_PLAYER* p : on)
        if (formation->get_position(p->formation_slot(), 0) != 0x1) outfield.push_back(p);
    const int count = static_cast<int>(outfield.size());
    if (count > 0) {
        STAFF* persons[squad_size];
        std::uint16_t codes[squad_size];
        std::uint16_t seconds[squad_size];
        std::uint64_t instructions[squad_size];
        std::uint8_t roles[squad_size];
        // Remembers which slot codes[i] describes, so that the person in placed[i] is given
        // exactly that slot.
        int slots[squad_size];
        for (int i = 0; i < count; ++i) {
            const int slot = outfield[static_cast<std::size_t>(i)]->formation_slot();
            persons[i] = outfield[static_cast<std::size_t>(i)]->person;
            slots[i] = slot;
            codes[i] = formation->get_position(slot, 0);
            seconds[i] = formation->get_position(slot, 1);
            instructions[i] = formation->get_player_instructions(slot);
            roles[i] = static_cast<std::uint8_t>(formation->get_marking_type(slot) & 0x7);
        }
        // There are as many persons as places, so the pick settles who stands where and not who
        // plays.
        std::int32_t options = PICK_IGNORE_CONDITION | PICK_INSTRUCTIONS;
        // The holiday option is kept from the second team, even when the club's human manager is
        // away.
        if (!second_team && human_on_holiday(club)) options |= PICK_HOLIDAY_TEAM;
        STAFF* placed[squad_size] = {};
        pick_players_for_positions(persons, count, codes, count, 0, placed, options, club, this, manager, 0, instructions, roles,
                                   static_cast<std::int32_t>(formation->get_team_instructions()), seconds);
        for (int i = 0; i < count; ++i) {
            MATCH_PLAYER* p = find_match_player(placed[i]);
            if (!p) continue;
            p->set_formation_slot(slots[i]);
            if (engine) engine->forget_offside_lines();
        }
    }
    int on_pitch = 0;
    for (MATCH_PLAYER* p : on) {
        if (!p->on_pitch()) continue;
        ++on_pitch;
        // Done in a last pass because the sharing out may have moved anyone; the code is set
        // first, so the ability values are worked out with slot and code already final.
        p->position_code = static_cast<std::int16_t>(formation->get_position(p->formation_slot(), 0));
        p->calculate_ability_values();
    }
    return on_pitch;
}
