// Players leaving the pitch (sent off, carried off, substituted), players coming on, and each side's
// goalkeeper.
#include <algorithm>

#include "base/report.h"
#include "code/match/match_engine.h"
#include "code/services/fixtures.h"
#include "code/tactics/tactics.h"

// Takes a player out of the match and lets his side respond. With counted false it also records
// the card, the exit minute and the dismissal, and clears him from zones and marking; with counted
// true those steps are skipped.
void ZEV_MATCH_ENGINE::send_off(MATCH_PLAYER& p, bool counted)
{
    const int side = p.side & 1;
    if (!counted) {
        ++p.red_cards;
        p.exit_minute = static_cast<std::int8_t>(std::min(clock / ticks_per_minute, period_last_minute(period_end)));
        // This has to come before his slot is overwritten below, because remove_from_play hands
        // that slot to another player.
        remove_from_play(p, slot_sent_off);
    }
    const bool was_keeper = p.get_position_code() == 0x1;
    if (p.on_pitch()) {
        p.previous_slot = p.formation_slot();
        if (players_on_pitch[side] > 0) --players_on_pitch[side];
    }
    p.set_formation_slot(slot_sent_off);
    forget_offside_lines();
    MATCH_MANAGER& manager = managers[side];
    // A human who makes his own changes in a full match is left to respond himself, and no side
    // responds here while fouls are still queued.
    if (!(!quick_mode && human_makes_changes(side)) && queued_fouls == 0) {
        if (manager.substitutions_left > 0 && was_keeper) {
            manager.make_substitutions(true);
            // The stand-in who went in goal may have been moved or taken off.
            clear_goalkeeper(side);
            get_goalkeeper(side);
        } else if (!quick_mode) {
            manager.reorganise();
            manager.make_substitutions(false);
            // A new captain when the captain has gone.
            const MATCH_FIXTURE* match = fixture;
            const bool first_team = !match || (side == 0 ? match->home_first_team : match->away_first_team);
            TACTICS* store = get_tactics();
            const std::uint8_t captain_slot = store && manager.club ? store->get_captain_slot(manager.club, first_team ? 0 : 1, 1) : 255;
            // The fallback of 255 fails the squad_size test, so a missing store or club leaves the
            // captaincy alone.
            if (captain_slot < squad_size && &player(side, captain_slot) == &p) renew_captain(side);
            // get_goalkeeper keeps a remembered keeper as long as he is on the pitch, so he must
            // be forgotten first for the search to run again.
            clear_goalkeeper(side);
            get_goalkeeper(side);
        }
    }
    if (!quick_mode) substitution_review_clock[side] = clock;
    compute_team_value(side);
    apply_marking_instructions();
    if (!quick_mode && !counted) {
        // A side down to six, or with nobody left, forfeits the match as in the quick simulation.
        ++team_stats[side].dismissals;
        if (!finished && (team_stats[side].dismissals > 4 || count_players_on_pitch(side) == 0)) {
            award_match(side);
            // A negative half-time score means none was entered yet. It is filled after
            // award_match and before end_of_match, so the match ends with one.
            if (fixture && fixture->half_time[0] < 0) set_goals(fixture->half_time);
            restart_kind = 0;
            end_of_match();
        }
    }
}

// Stores the new captain both in the match figures and in the tactics store, under the first team
// or the reserves. When find_captain_on_pitch returns 255 both stay unchanged.
void ZEV_MATCH_ENGINE::renew_captain(int side)
{
    MATCH_MANAGER& manager = managers[side & 1];
    TACTICS* store = get_tactics();
    const std::uint8_t best = manager.find_captain_on_pitch();
    if (best == 255 || !store || !manager.club) return;
    const MATCH_FIXTURE* match = fixture;
    const bool first_team = !match || ((side & 1) == 0 ? match->home_first_team : match->away_first_team);
    team_stats[side & 1].captain_slot = best;
    store->set_captain(manager.club, best, first_team ? 0 : 1);
}

// Gives a side its response to a lost keeper apart from send_off: a substitution if one is left,
// otherwise a reshuffle with the captain and keeper chosen afresh.
void ZEV_MATCH_ENGINE::replace_dismissed_keeper(int side)
{
    MATCH_MANAGER& manager = managers[side & 1];
    if (manager.substitutions_left > 0) {
        manager.make_substitutions(true);
    } else {
        manager.reorganise();
        renew_captain(side);
        clear_goalkeeper(side);
        get_goalkeeper(side);
    }
    substitution_review_clock[side & 1] = clock;
    compute_team_value(side & 1);
    apply_marking_instructions();
}

// Unlinks a player from his zone and from marking. A code of -1 stops there; otherwise the gap
// left by a dismissed player or a keeper may be filled by a team-mate. The caller still has to
// change the slot of the leaving player.
void ZEV_MATCH_ENGINE::remove_from_play(MATCH_PLAYER& p, int code)
{
    if (p.formation_slot() < 0) return;
    const int side = p.side & 1;
    // Out of his zone's list: the last of his side there takes his place.
    if (p.zone_index >= 0 && p.zone_x >= 0 && p.zone_x < pitch_columns && p.zone_y >= 0 && p.zone_y < pitch_rows) {
        // Removal swaps instead of shifting. From a list of 4 with him at index 1, the player at 3
        // moves to 1 and takes that zone_index, entry 3 becomes null and the count 3.
        ZONE_LIST& list = zone_table[p.zone_x][p.zone_y][side];
        if (p.zone_index < list.count && list.players[p.zone_index] == &p) {
            MATCH_PLAYER* last = list.players[list.count - 1];
            list.players[p.zone_index] = last;
            last->zone_index = p.zone_index;
            list.players[--list.count] = nullptr;
            --zone_counts[side][p.zone_x][p.zone_y];
            note_zone_count(side, p.zone_x, p.zone_y);
        } else {
            REPORT_ERROR();
        }
    }
    // Set after the swap, because when he is himself the last in the list the swap writes his old
    // index back.
    p.zone_index = -1;
    // Nobody marks him and he marks nobody.
    if (p.marking_target) {
        p.marking_target->remove_marker(&p);
        p.marking_target = nullptr;
    }
    for (int k = 0; k < std::min<int>(p.marker_count, 3); ++k) {
        if (p.markers[k] && p.markers[k]->marking_target == &p) p.markers[k]->marking_target = nullptr;
        p.markers[k] = nullptr;
    }
    p.marker_count = 0;
    if (code == -1) return;
    const bool keeper = side_keeper[0] == &p || side_keeper[1] == &p;
    if (code != slot_sent_off && !keeper) return;
    const int role = p.get_position_code() & 0x7F;
    // No one is pulled back to replace a player whose own position has the 0x60 bits, and human
    // sides are not rearranged here.
    if ((role & 0x60) || managers[side].is_human_side()) return;
    // The side fills the gap he leaves from the front: the most attacking player takes his slot.
    MATCH_PLAYER* chosen = nullptr;
    int best = 0;
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& other = player(side, n);
        if (&other == &p || !other.on_pitch()) continue;
        const int code_of = other.get_position_code();
        const bool back = (code_of & 0x07) != 0;
        // The first player found is taken whatever his position, so there is a fallback. After
        // him, those with any of the low three bits are passed over, and a later one needs a
        // strictly higher score.
        if (chosen && back) continue;
        int score = (code_of & 0x40) ? 70000 : (code_of & 0x20) ? 50000 : (code_of & 0x10) ? 15000 : -5000;
        if (code_of & 0x880) score += 5000;
        if (!chosen || score > best) {
            chosen = &other;
            best = score;
        }
    }
    if (!chosen) {
        // A side with nobody else on the pitch has no gap to fill.
        debug_text("ZEV_MATCH_ENGINE::remove_from_play() - nobody left to take slot %d", p.formation_slot());
        return;
    }
    chosen->previous_slot = chosen->formation_slot();
    chosen->set_formation_slot(p.formation_slot());
    forget_offside_lines();
    // The position code belongs to the slot, so it is read again from the formation after the
    // move.
    chosen->position_code = static_cast<std::int16_t>(formations[side].get_position(chosen->formation_slot(), 0));
    if (keeper) side_keeper[side] = chosen;
}

// Enters a player in the zone at column 8, row 6. He must not still be listed in another zone,
// since his old coordinates are overwritten. Slot and players_on_pitch are not touched here; a
// full list returns false and leaves him unchanged.
bool ZEV_MATCH_ENGINE::bring_on_player(MATCH_PLAYER& p)
{
    ZONE_LIST& list = zone_table[8][6][p.side & 1];
    if (list.count >= 11) {
        REPORT_ERROR();
        return false;
    }
    forget_offside_lines();
    p.zone_x = 8;
    p.zone_y = 6;
    p.zone_index = static_cast<std::int8_t>(list.count);
    list.players[list.count++] = &p;
    ++zone_counts[p.side & 1][8][6];
    note_zone_count(p.side & 1, 8, 6);
    return true;
}

void ZEV_MATCH_ENGINE::clear_goalkeeper(int side)
{
    if (side == 0 || side == 1) side_keeper[side] = nullptr;
}

// Brings both sides' remembered keepers up to date on each call, then returns the one asked for; a
// side other than 1 gives side 0. The result is null when the side has nobody on the pitch.
MATCH_PLAYER* ZEV_MATCH_ENGINE::get_goalkeeper(int side)
{
    for (int s = 0; s < 2; ++s) {
        if (side_keeper[s] && !side_keeper[s]->on_pitch()) side_keeper[s] = nullptr;
        if (side_keeper[s]) continue;
        const FORMATION& formation = formations[s];
        MATCH_PLAYER* waiting = nullptr;
        for (int n = 0; n < squad_size; ++n) {
            MATCH_PLAYER& p = player(s, n);
            if (p.on_pitch() && formation.get_position(p.formation_slot(), 0) == 0x1) {
                side_keeper[s] = &p;
                break;
            }
            if (p.formation_slot() == slot_out_injured && p.substitution_minute < 0 && p.previous_slot >= 0 && p.previous_slot <= 10 &&
                formation.get_position(p.previous_slot, 0) == 0x1)
                waiting = &p;
        }
        if (side_keeper[s]) continue;
        // Nobody in goal: the first player on the pitch goes there.
        for (int n = 0; n < squad_size && !side_keeper[s]; ++n) {
            MATCH_PLAYER& p = player(s, n);
            if (!p.on_pitch()) continue;
            side_keeper[s] = &p;
            if (waiting) {
                const int old_slot = p.formation_slot();
                if (formation.get_position(waiting->previous_slot, 0) == 0x1) p.set_formation_slot(waiting->previous_slot);
                waiting->previous_slot = static_cast<std::int8_t>(old_slot);
            } else if (formation.get_position(0, 0) == 0x1) {
                p.set_formation_slot(0);
            }
            forget_offside_lines();
            p.position_code = static_cast<std::int16_t>(formation.get_position(p.formation_slot(), 0));
        }
    }
    return side == 1 ? side_keeper[1] : side_keeper[0];
}
