// The tactics screen's record: how it is built for each way of opening, the operations its menus and drags
// use (penalty order, formation files, presets, zone points, the expected opposition), in-match
// substitutions and captaincy, and the commit that writes the working squad back.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/discipline.h"
#include "code/services/fixtures.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/matches.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/tactics/screens/tactics_screen.h"
#include "code/tactics/tactics.h"

namespace {

// The record has 20 player slots, 0 to 19, which can hold starters, bench and players who have
// gone off. A place is one of the 11 positions of the formation, 0 to 10. The two ranges are
// checked separately because a slot number is not always a place once a match is under way.
bool bad_record_slot(int slot) { return slot < 0 || slot > 19; }
bool bad_place(int place) { return place < 0 || place > 10; }

// These share one byte with the places 0 to 10, so a test for "above 10" catches them all, and so
// does any new state added up here.
constexpr std::uint8_t no_player = 251, substituted_off = 252, injured_state = 254, bench_state = 255;

// An injured player who has not been replaced still counts as on the pitch, although his state is
// no longer a place number.
bool on_pitch(std::uint8_t state) { return state <= 10 || state == injured_state; }
// Gives a place just for a player who passes on_pitch. An injured man's state is 254, so his place
// comes from injured_slot; for a benched player the result would be 255, which is not a place.
std::uint8_t place_of(const MATCH_PLAYER_VIEW& player)
{
    return player.pitch_state == injured_state ? player.injured_slot : player.pitch_state;
}

// The preset names the game translates when a preset is applied; any other name is kept as it is.
constexpr const char* translated_presets[] = {"4-4-2 Defensive", "4-4-2 Attacking", "4-4-2 Diamond", "3-5-2 Defensive",
                                              "3-5-2 Attacking", "5-3-2 Defensive", "5-3-2 Attacking", "Sweeper"};

// The casts to unsigned char matter: tolower is undefined for a negative char, which accented
// letters can be.
bool same_text_any_case(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    // The loop stops at the end of the shorter text, so both must end there. "Sweeper" against
    // "Sweeper 2" compares the terminator with a space and fails.
    return *a == *b;
}

const STAFF* current_manager() { return service<HUMAN_TACTICS_SERVICES>().current_human_manager(); }

// Decides who may edit. With no human manager at the screen it is false, so the screen opens for
// viewing.
bool run_by_manager_at_screen(const CLUB& club)
{
    const STAFF* manager = current_manager();
    return manager && (club.manager == manager->id);
}

// The opponent's expected line-up when he has no formation: a 4-4-2, then the bench.
constexpr std::uint16_t default_opposition_codes[28] = {
    0x0001, 0x0084, 0x0104, 0x0404, 0x0804, 0x0090, 0x0110, 0x0410, 0x0810, 0x0140, 0x0440,
    0x0001, 0x0004, 0x0010, 0x0040, 0x0040, 0x0004, 0x0010, 0x0040, 0x0040,
    0x0004, 0x0010, 0x0040, 0x0040, 0x0004, 0x0010, 0x0040, 0x0040};

}  // namespace

// Three ways of opening are told apart in order: a statistics slot of 0 or more shows a played
// match, otherwise a match handle shows the match in progress, otherwise the side is prepared for
// its next fixture. The default constructor runs first, so a null club leaves a record with its
// default values.
TACTICS_SCREEN::TACTICS_SCREEN(CLUB* side_club, MATCH_IN_PLAY* match, int second, int substitutions, int slot,
                               int penalty_takers)
    : TACTICS_SCREEN()
{
    if (!side_club) {
        REPORT_ERROR();
        return;
    }
    club = side_club;
    engine = match;
    second_team = second;
    substitutions_allowed = substitutions;
    statistics_slot = slot;
    penalty_takers_mode = penalty_takers;
    TACTICS* store = get_tactics();
    // Worked out before the branches because a played match rules out editing, and the fixture
    // branch needs the answer to choose which formation it opens.
    const bool editable = statistics_slot < 0 && run_by_manager_at_screen(*club);
    if (statistics_slot >= 0) {
        // A played match is shown as it stands in its statistics; nothing of it is edited.
        engine = nullptr;
        build_played_match();
    } else if (engine) {
        if (const MATCH_FIXTURE* fixture = engine->fixture()) {
            side = fixture->home == club ? 0 : 1;
            opposition = side == 0 ? fixture->away : fixture->home;
        }
        // The working squad is a copy of the match's formation and players. Edits stay in it, and
        // the match learns of them in commit.
        if (const FORMATION* played = engine->get_formation(side)) working.formation = *played;
        for (int s = 0; s < 20; ++s) working.players[s] = engine->get_player(side, s);
    } else {
        const DATE today = game_state().today;
        // National sides play much less often than clubs, so their next fixture is searched for
        // over 24 weeks instead of 8.
        const DATE until = today.add_weeks(is_national_team(club) ? 24 : 8);
        if (const MATCH_FIXTURE* next = service<FIXTURE_LIST_SERVICES>().get_next_fixture(*club, today, until)) {
            // A copy is kept, together with a flag saying it is filled, because
            // pick_opposition_team needs its competition, date and bench size.
            expected_fixture = *next;
            fixture_known = 1;
            opposition = next->home == club ? next->away : next->home;
        }
        // The manager's own current formation comes first, and the club's stored one is the
        // fallback. The pointer is kept in target since commit writes the working formation back
        // through it; in a match it is not set here.
        if (editable) target = service<HUMAN_TACTICS_SERVICES>().select_current_formation(*club, second_team);
        if (!target && store) target = store->get_club_formation(club, second_team);
        if (target) working.formation = *target;
        if (opposition && store)
            if (const FORMATION* theirs = store->get_club_formation(opposition, 0)) opposition_formation = *theirs;
        // Comes after the opponent and the fixture have been found, as it depends on both.
        pick_opposition_team();
    }
    view_only = editable ? 0 : 1;
    // An editable screen opens as its manager last left the view of this side.
    TACTICS_VIEW_SETTINGS kept;
    if (editable && service<HUMAN_TACTICS_SERVICES>().get_tactics_view(*club, second_team, kept)) {
        working.pitch_view = kept.pitch_view;
        working.previous_pitch_view = kept.previous_pitch_view;
        working.zone_row = kept.zone_row;
        working.zone_depth = kept.zone_depth;
        working.previous_row = kept.previous_row;
        working.previous_depth = kept.previous_depth;
        working.show_runs = kept.show_runs;
    }
    if (statistics_slot < 0 && store) {
        working.captain = store->get_captain(club, second_team);
        for (int kind = 0; kind < 5; ++kind)
            for (int choice = 0; choice < 2; ++choice) {
                // Takers lie in one flat array, two per kind: kind 3, choice 1 lands at index 7.
                // People are kept as ids, with -1 for nobody.
                const STAFF* taker = store->get_set_piece_taker(club, kind, choice, second_team);
                working.set_piece_takers[kind * 2 + choice] = taker ? taker->id : -1;
            }
        // The rebuild writes its order into the store, so it has to run before the next loop reads
        // the store. For a viewer the stored order is shown untouched. These entries are record
        // slots, not person ids.
        if (editable) rebuild_penalty_order();
        for (int kick = 0; kick < 11; ++kick) working.penalty_order[kick] = store->get_penalty_taker(club, kick, second_team);
        for (int choice = 0; choice < 2; ++choice) {
            const STAFF* maker = store->get_playmaker(club, choice, second_team);
            working.playmakers[choice] = maker ? maker->id : -1;
        }
    }
    // Cleared before the snapshots are taken, so that initial and undo both start out as
    // unmodified.
    working.modified = 0;
    initial = working;
    undo = working;
}

// Call this after the checks have passed and before the first change. There is one level of undo:
// a second call replaces the earlier snapshot.
void TACTICS_SCREEN::save_undo()
{
    undo = working;
    undo_available = 1;
}

// The modified flag is part of the working squad, so undoing the first change also puts it back to
// 0. The step is used up, and there is no redo.
int TACTICS_SCREEN::take_undo()
{
    if (!undo_available) return 0;
    working = undo;
    undo_available = 0;
    return 1;
}

std::int32_t TACTICS_SCREEN::zone() const { return make_ball_zone(working.zone_row, working.zone_depth); }

// False when there is no match at all, so callers that need one must test engine as well.
bool TACTICS_SCREEN::match_gone() const { return engine && !engine->in_play(); }

// ---- title and penalty order -------------------------------------------------------------------------------

int TACTICS_SCREEN::get_title(char* text, int capacity, std::uint16_t* fill, std::uint16_t* ink) const
{
    // The title is formatted into the caller's buffer, and anything under 100 characters is
    // refused before a byte is written.
    if (!text || capacity < 100 || !fill || !ink || !club) {
        REPORT_ERROR();
        return 0;
    }
    *fill = 0;
    *ink = 0xFFFF;
    // The two colours already hold fallback values here, so the caller gets defined ones even
    // where the lookup leaves them alone.
    get_club_kit_colours(club, 1, fill, ink);
    const std::size_t size = static_cast<std::size_t>(capacity);
    char name[120] = "";
    std::snprintf(name, sizeof name, "%s", club->name);
    if (penalty_takers_mode)
        format_message(text, size, "{}<%s - club name>{} Penalty Takers", club->name_attribute, club->name_attribute, name);
    else if (second_team && !is_national_team(club))
        format_message(text, size, "{}<%s - club name>{} Reserve Tactics", club->name_attribute, club->name_attribute, name);
    else
        format_message(text, size, "{}<%s - club name>{} Tactics", club->name_attribute, club->name_attribute, name);
    return 1;
}

// Keeps the order free of duplicates by exchanging. With slots 3, 7, 9 at the front, putting 9
// first gives 9, 7, 3. If the new slot was not in the order, the displaced one simply drops out.
int TACTICS_SCREEN::set_penalty_taker(int position, int slot)
{
    if (bad_place(position) || bad_record_slot(slot)) {
        REPORT_ERROR();
        return 0;
    }
    if (view_only) return 0;
    // Succeeds without calling save_undo, so a choice that changes nothing does not cost the user
    // his undo step.
    if (working.penalty_order[position] == slot) return 1;
    save_undo();
    const std::int32_t displaced = working.penalty_order[position];
    // Must run before the new slot is stored. Afterwards the loop would find it at its new
    // position too and overwrite it with the displaced one.
    for (std::int32_t& taker : working.penalty_order)
        if (taker == slot) taker = displaced;
    working.penalty_order[position] = slot;
    working.modified = 1;
    return 1;
}

// Works on positions in the order, not record slots, so both arguments run from 0 to 10.
int TACTICS_SCREEN::swap_penalty_takers(int a, int b)
{
    if (bad_place(a) || bad_place(b)) {
        REPORT_ERROR();
        return 0;
    }
    if (view_only) return 0;
    if (a == b) return 1;
    save_undo();
    std::swap(working.penalty_order[a], working.penalty_order[b]);
    working.modified = 1;
    return 1;
}

// Fills the 11 kicks one at a time, giving each to the best player not yet chosen. A lower rank in
// the manager's selection wins, then a higher tie value, then the lower slot, because the
// comparisons are strict. The result goes to the store and not to the working squad, so the caller
// has to read it back.
int TACTICS_SCREEN::rebuild_penalty_order()
{
    TACTICS* store = get_tactics();
    if (!store || !club) return 1;
    const STAFF* manager = current_manager();
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    bool chosen[20] = {};
    for (int kick = 0; kick < 11; ++kick) {
        int winner = -1, best_rank = 0, best_tie = 0;
        for (int slot = 0; slot < 20; ++slot) {
            const STAFF* person = chosen[slot] ? nullptr : get_slot_person(slot, 0);
            const PLAYER* player = person ? database_tables().players.get(person->player) : nullptr;
            // People without a player record and slots with no position in the line-up are passed
            // over.
            if (!player || !get_slot_position(slot, nullptr, 0)) continue;
            int rank = manager ? humans.find_selected_person(*person) : -1;
            // Selection ranks run from 0 to 49. Anyone not found gets 51, which places him behind
            // all who are ranked but still lets him fill a remaining kick.
            if (rank < 0 || rank > 49) rank = 51;
            const int tie = player->hidden_56;
            if (winner < 0 || rank < best_rank || (rank == best_rank && tie > best_tie)) {
                winner = slot;
                best_rank = rank;
                best_tie = tie;
            }
        }
        // When fewer than 11 players qualify, winner is still -1 and the later kicks are stored
        // with that, replacing whatever was there.
        store->set_penalty_taker(club, kick, winner, second_team);
        if (winner >= 0) chosen[winner] = true;
    }
    return 1;
}

// ---- formation files and presets ---------------------------------------------------------------------------

int TACTICS_SCREEN::load_formation_file(const char* path, int preset)
{
    if (!path) {
        REPORT_ERROR();
        return 0;
    }
    if (view_only) return 0;
    // Taken before the read because loading works directly on the working formation, and this
    // snapshot is what a failed read is rolled back to.
    save_undo();
    if (!working.formation.load_from_disk(path, 1, preset)) {
        // A file that cannot be read leaves the tactics as they were.
        working = undo;
        // After the rollback the snapshot equals the working squad, so there is nothing left to
        // undo.
        undo_available = 0;
        return 0;
    }
    working.modified = 1;
    // Presets are loaded through the same path but are kept out of the manager's list of recent
    // files.
    if (!preset)
        if (const STAFF* at_screen = current_manager()) service<HUMAN_MANAGER_SERVICES>().add_recent_file(path, *at_screen, 1);
    return 1;
}

int TACTICS_SCREEN::save_formation_file(const char* path, const STAFF* manager)
{
    if (!path) {
        REPORT_ERROR();
        return 0;
    }
    FORMATION& formation = working.formation;
    // The creator's name is written into the working formation itself, so it stays there after the
    // save and whether or not the save succeeds.
    if (const STAFF* at_screen = current_manager())
        get_staff_name(at_screen, formation.creator, sizeof formation.creator, 1);
    int saved = 0;
    if (manager) {
        char own[50];
        // The file is to carry the given manager's password, but the working formation must keep
        // its own. It is set aside here and put back after the save, on success or failure alike.
        std::memcpy(own, formation.password, sizeof own);
        service<HUMAN_TACTICS_SERVICES>().get_password(manager, formation.password);
        saved = formation.save_to_disk(path, 1, 0);
        std::memcpy(formation.password, own, sizeof own);
    } else {
        saved = formation.save_to_disk(path, 1, 0);
        // In a match, commit hands the formation to the match and not to the manager's stored one.
        // Saving is therefore where the stored formation is brought up to date, provided it has
        // the same name as the one saved.
        if (saved && engine && club && run_by_manager_at_screen(*club))
            if (FORMATION* current = service<HUMAN_TACTICS_SERVICES>().select_current_formation(*club, second_team);
                current && std::strncmp(current->name, formation.name, sizeof formation.name) == 0)
                *current = formation;
    }
    if (!saved) return 0;
    // A successful save closes the undo step; a failed one returns earlier and leaves it
    // available.
    undo_available = 0;
    if (const STAFF* at_screen = current_manager()) service<HUMAN_MANAGER_SERVICES>().add_recent_file(path, *at_screen, 1);
    return 1;
}

int TACTICS_SCREEN::apply_preset(int index)
{
    TACTICS* store = get_tactics();
    // The range is tested before the store is asked, so a bad index and a missing store end in the
    // same reported failure.
    const FORMATION* preset = store && index >= 0 && index < named_preset_count ? store->get_formation(index, 1) : nullptr;
    if (!preset) {
        REPORT_ERROR();
        return 0;
    }
    if (view_only) return 0;
    save_undo();
    // Copied by value, so later edits and the renaming below do not touch the stored preset.
    working.formation = *preset;
    for (const char* name : translated_presets)
        if (same_text_any_case(working.formation.name, name)) {
            // The constant from the table is the template and the name field is the output, so the
            // text is not read from the buffer being written. The loop then stops, as the name may
            // no longer match the table.
            format_message(working.formation.name, name);
            break;
        }
    working.modified = 1;
    return 1;
}

// ---- zone points -------------------------------------------------------------------------------------------

int TACTICS_SCREEN::paste_points()
{
    // Refused in pitch view 1, like the other point edits, and while the clipboard is empty, which
    // is kind 0.
    if (view_only || working.pitch_view == 1 || clipboard_kind == 0) return 0;
    save_undo();
    // Kind 2 holds the points of all zones and replaces the whole current phase. Otherwise one
    // zone's points go into the zone now shown, which may differ from the zone they were copied
    // from.
    if (clipboard_kind == 2) working.formation.set_all_actual_positions(phase(), all_zones_clipboard);
    else working.formation.set_zone_positions(phase(), zone(), zone_clipboard);
    working.modified = 1;
    return 1;
}

int TACTICS_SCREEN::swap_zone_points(int a, int b)
{
    if (bad_place(a) || bad_place(b)) {
        REPORT_ERROR();
        return 0;
    }
    if (view_only || working.pitch_view == 1) return 0;
    save_undo();
    // Exchanges the two places in the phase and zone on display; the rest of the formation keeps
    // its points.
    working.formation.swap_actual_positions(a, b, phase(), zone());
    working.modified = 1;
    return 1;
}

int TACTICS_SCREEN::set_zone_point(int place, std::int32_t point)
{
    if (bad_place(place)) {
        REPORT_ERROR();
        return 0;
    }
    if (view_only || working.pitch_view == 1) return 0;
    save_undo();
    working.formation.set_actual_position(place, phase(), zone(), point);
    working.modified = 1;
    return 1;
}

// Matches what the view shows: view 1 asks whether the slot itself was edited, other views ask
// about the point in the current phase and zone.
int TACTICS_SCREEN::is_point_changed(int place) const
{
    if (bad_place(place)) {
        REPORT_ERROR();
        return 0;
    }
    if (working.pitch_view == 1) return working.formation.is_slot_edited(place);
    return working.formation.is_position_edited(place, phase(), zone());
}

// ---- the expected opposition -------------------------------------------------------------------------------

int TACTICS_SCREEN::pick_opposition_team()
{
    // Cleared before the first exit, so every early return leaves 20 empty places and no line-up
    // from a previous call.
    for (std::int32_t& id : opposition_places) id = -1;
    if (!opposition || !fixture_known) return 0;
    DATABASE_TABLES& t = database_tables();
    STAFF* candidates[50];
    int count = 0;
    // There is room for 50 candidates and count is not checked against it, so the club's squad
    // array must not grow beyond that size.
    for (std::size_t at = 0; at < sizeof(opposition->squad) / sizeof(opposition->squad[0]); ++at) {
        std::int32_t id = opposition->squad[at];
        STAFF* person = t.staff.get(id);
        if (!person || !t.players.get(person->player)) continue;
        // Just status 2 rules a player out; other injury states leave him in the running.
        if (service<INJURY_SERVICES>().get_injury_status(*person) == 2) continue;
        // Bans are looked up for the fixture's competition, so a man suspended elsewhere can still
        // be picked.
        if (service<DISCIPLINE_SERVICES>().is_banned(*person, expected_fixture.comp_id)) continue;
        if (service<NATIONAL_DUTY_ON_DATE_SERVICES>().get_duty_team(*person, expected_fixture.date) >= 0) continue;
        candidates[count++] = person;
    }
    if (count == 0) return 0;
    std::uint16_t codes[28];
    std::memcpy(codes, default_opposition_codes, sizeof codes);
    // Overwrites the first 11 codes with the opponent's own formation if he has one. The bench
    // codes from index 11 on keep their defaults.
    if (TACTICS* store = get_tactics())
        if (const FORMATION* theirs = store->get_club_formation(opposition, 0))
            for (int place = 0; place < 11; ++place) codes[place] = theirs->get_position(place, 0);
    STAFF* picked[20] = {};
    // The cap of 9 keeps the request within the 20 entries of picked: 11 starters and 9
    // substitutes.
    const int bench = std::min(expected_fixture.substitutes_named(), 9);
    service<MATCH_SERVICES>().pick_players_for_positions(candidates, count, codes, 11 + bench, picked,
                                                         is_national_team(opposition) ? 0x2014 : 0x2042, opposition,
                                                         nullptr);
    // Slots beyond the number asked for stay at -1. With 5 substitutes named, 16 are requested and
    // slots 16 to 19 are empty.
    for (int slot = 0; slot < 20; ++slot) opposition_places[slot] = picked[slot] ? picked[slot]->id : -1;
    return 1;
}

// ---- substitutions and captaincy ---------------------------------------------------------------------------

int TACTICS_SCREEN::match_minute() const
{
    if (!engine) return 0;
    const std::int32_t clock = engine->match_clock();
    // The clock runs at 11 units a minute, so the period ends 495, 990, 1155 and 1320 are minutes
    // 45, 90, 105 and 120.
    int minute = clock / 11;
    const std::int32_t end = engine->period_end();
    // Added time is shown as the last minute of its period. A clock of 517 is minute 47, but
    // counts as 45 while the period end is 495; in the second half, with the end at 990, it stays
    // 47.
    for (std::int32_t period_end : {495, 990, 1155, 1320})
        if (end == period_end && minute > period_end / 11) minute = period_end / 11;
    return minute;
}

// Records a substitution in the working squad while the match itself is left alone until commit.
// It checks ranges and the list size, but not whether the two players may be exchanged; swap_slots
// does that first.
int TACTICS_SCREEN::add_substitution(int on, int off)
{
    if (bad_record_slot(on) || bad_record_slot(off)) {
        REPORT_ERROR();
        return 0;
    }
    if (!engine) return 0;
    int index = -1;
    for (int i = 0; i < working.substitution_count; ++i)
        if (working.players_on[i] == off) index = i;
    // The limit applies to new entries. Replacing a man from a pending entry reuses his place in
    // the list and is still possible when it is full.
    if (index < 0 && working.substitution_count >= 9) return 0;  // the lists hold nine
    save_undo();
    const int minute = match_minute();
    if (index >= 0) {
        // He came on in a substitution not yet made: that one is undone and the new player replaces the first.
        const int first_on = working.players_on[index], first_off = working.players_off[index];
        // Both players of the pending entry are read afresh from the match, which wipes the marks
        // made for it. If 14 was to replace 6 and now 16 is to replace 14, then 14 returns to the
        // bench and the entry becomes 16 for 6.
        working.players[first_on] = engine->get_player(side, first_on);
        working.players[first_off] = engine->get_player(side, first_off);
        working.players_on[index] = static_cast<std::int8_t>(on);
        // From here on the man going off is the one from the old entry, since he is the one still
        // playing in the match.
        off = first_off;
    } else {
        working.players_on[working.substitution_count] = static_cast<std::int8_t>(on);
        working.players_off[working.substitution_count] = static_cast<std::int8_t>(off);
        ++working.substitution_count;
    }
    MATCH_PLAYER_VIEW& coming = working.players[on];
    MATCH_PLAYER_VIEW& going = working.players[off];
    coming.came_on = static_cast<std::int8_t>(minute - 1);
    // The place has to be read before the next assignment overwrites the outgoing player's state.
    // For an injured man this hands on the place he held when hurt.
    coming.pitch_state = place_of(going);
    going.pitch_state = substituted_off;
    going.substituted_off = static_cast<std::int8_t>(minute - 1);
    working.modified = 1;
    return 1;
}

// One drag can mean two things in a match: bench with pitch becomes a substitution, and two
// players on the pitch exchange places. Other combinations, such as two benched men or one already
// taken off, are refused.
int TACTICS_SCREEN::swap_slots(int a, int b, int opposition_flag)
{
    if (bad_record_slot(a) || bad_record_slot(b)) {
        REPORT_ERROR();
        return 0;
    }
    if (opposition_flag && !opponent_known()) return 0;
    if (engine) {
        const MATCH_PLAYER_VIEW pa = match_player(a, opposition_flag), pb = match_player(b, opposition_flag);
        if (opposition_flag) return 0;  // the other side's players are only looked at
        // A substitute comes on while substitutions are allowed and left, or in place of one not yet made.
        auto may_bring_on = [&](int off) {
            for (int i = 0; i < working.substitution_count; ++i)
                if (working.players_on[i] == off) return true;
            // Pending substitutions are not yet known to the match, so they are weighed against
            // what it says is left. With 3 left, a third may be added while 2 are pending, but a
            // fourth may not while 3 are.
            return substitutions_allowed && engine->substitutions_left(side) > working.substitution_count;
        };
        // The drag works in either direction; the next test passes the same pair the other way
        // round.
        if (pa.pitch_state == bench_state && on_pitch(pb.pitch_state)) return may_bring_on(b) ? add_substitution(a, b) : 0;
        if (on_pitch(pa.pitch_state) && pb.pitch_state == bench_state) return may_bring_on(a) ? add_substitution(b, a) : 0;
        if (!on_pitch(pa.pitch_state) || !on_pitch(pb.pitch_state)) return 0;
        save_undo();
        // The formation is indexed by place, not by record slot. After substitutions slot 14 may
        // be playing in place 6, so both are translated first.
        working.formation.swap_slots(place_of(pa), place_of(pb));
    } else {
        // Before a match the first 11 slots are the places themselves, so no translation is
        // needed.
        if (a > 10 || b > 10) return 0;
        save_undo();
        working.formation.swap_slots(a, b);
    }
    working.modified = 1;
    return 1;
}

// Carries out one pending entry on the real match. The minute is worked out again here, so it is
// the time of the commit and not of the drag.
int TACTICS_SCREEN::apply_substitution(int on, int off)
{
    if (bad_record_slot(on) || bad_record_slot(off)) {
        REPORT_ERROR();
        return 0;
    }
    if (!engine || match_gone()) return 0;
    const int minute = match_minute();
    // Read from the match and not from the working squad, where he is already marked as off and
    // has no place left. It is also taken before any change, because both his place and his injury
    // are needed afterwards.
    const MATCH_PLAYER_VIEW going = engine->get_player(side, off);
    engine->bring_on_player(side, on, place_of(going), minute - 1);
    engine->remove_from_play(side, off, minute - 1);
    // The event differs according to whether the man going off was injured.
    engine->post_event(going.injured >= 0 ? 8407 : 8027, on, side, off, side, 0);
    return 1;
}

// Depends on ratings from the match, so it does nothing outside one. If the best man is already
// captain it succeeds without using the undo step.
int TACTICS_SCREEN::pick_best_captain()
{
    if (view_only || !engine) return 0;
    const int best = best_captain_slot();
    if (best < 0) return 0;
    const STAFF* person = working.players[best].person;
    if (!person) {
        REPORT_ERROR();
        return 0;
    }
    if (person->id == working.captain) return 1;
    save_undo();
    working.captain = person->id;
    working.modified = 1;
    return 1;
}

// Builds the question put to the manager before play goes on: the changes made, a missing captain,
// and set-piece takers who have gone. It returns 0 with an empty text when there is nothing to
// report or substitutions are not allowed.
int TACTICS_SCREEN::describe_substitutions(char* text, int capacity) const
{
    if (!text || capacity < 1) {
        REPORT_ERROR();
        return 0;
    }
    text[0] = 0;
    if (!engine) return 0;
    const std::size_t size = static_cast<std::size_t>(capacity);
    std::string out;
    char line[600];
    // Separates paragraphs with a blank line, but puts none before the first.
    auto paragraph = [&](const char* p) {
        if (!out.empty()) out += "\n\n";
        out += p;
    };
    auto name_of = [](const STAFF* person, char* name, int length) {
        name[0] = 0;
        if (person) get_staff_name(person, name, static_cast<std::int16_t>(length), 1);
    };
    const SQUAD_NUMBER_SERVICES& numbers = service<SQUAD_NUMBER_SERVICES>();
    auto shirt = [&](int slot) {
        const STAFF* person = working.players[slot].person;
        // Falls back to the slot number plus one for second teams, clubs without squad numbers and
        // empty slots, so slot 0 shows as 1.
        if (second_team || !club || !numbers.uses_squad_numbers(*club) || !person) return slot + 1;
        const int number = numbers.get_squad_number(*person, *club);
        // Squad numbers can come back negative; the shirt shows the number without its sign.
        return number < 0 ? -number : number;
    };
    const int count = working.substitution_count;
    // From four substitutions on, a single sentence with the count in words replaces the list of
    // names, which keeps the message short.
    if (count >= 4) {
        char words[100];
        number_to_words(static_cast<std::uint32_t>(count), words, sizeof words, 1);
        format_message(line, "You have made <%s - number> substitutions.", words);
        paragraph(line);
    } else {
        for (int i = 0; i < count; ++i) {
            char first[128], second[128];
            name_of(working.players[working.players_on[i]].person, first, sizeof first);
            name_of(working.players[working.players_off[i]].person, second, sizeof second);
            format_message(line, "<%d - shirt1> <%s - player1> has been brought on to replace <%d - shirt2> <%s - player2>.",
                           shirt(working.players_on[i]), first, shirt(working.players_off[i]), second);
            paragraph(line);
        }
    }
    // The captain left the pitch: the best-rated player left is named.
    if (!captain_in_line_up()) {
        if (const int best = best_captain_slot(); best >= 0) {
            char name[128];
            name_of(working.players[best].person, name, sizeof name);
            format_message(line, "You have not selected a captain. <%s - player> will be selected as captain.", name);
            paragraph(line);
        }
    }
    // Set-piece takers who are neither on the pitch nor on the bench.
    const MATCH_FIXTURE* fixture = engine->fixture();
    // Slots past the named bench are not looked at. With 7 substitutes allowed that means slots 0
    // to 17; without a fixture all 20 are searched.
    const int slots = fixture ? std::min(20, 11 + fixture->substitutes_named()) : 20;
    std::vector<std::string> names;
    for (int slot = 0; slot < slots; ++slot) {
        const STAFF* person = working.players[slot].person;
        if (!person || get_slot_position(slot, nullptr, 0) || is_slot_on_bench(slot, 0)) continue;
        bool taker = false;
        // A man named for several kinds of set piece is still listed once, because the loop goes
        // over slots and not over the taker entries.
        for (std::int32_t id : working.set_piece_takers) taker = taker || id == person->id;
        if (!taker) continue;
        char name[128];
        name_of(person, name, sizeof name);
        names.emplace_back(name);
    }
    const std::size_t taker_count = names.size();
    std::string takers = taker_count ? names[0] : std::string();
    if (taker_count == 2) {
        format_message(line, "<%s - player 1> and <%s - player 2>", takers.c_str(), names[1].c_str());
        takers = line;
    } else if (taker_count > 2) {
        // Adds the middle names and leaves the last for the closing "and". Three names give "A, B,
        // and C", built up by feeding the list so far back in as the first argument.
        for (std::size_t i = 1; i + 1 < taker_count; ++i) {
            format_message(line, "<%s - players list>, <%s - player>", takers.c_str(), names[i].c_str());
            takers = line;
        }
        format_message(line, "<%s - players list>, and <%s - player>", takers.c_str(), names.back().c_str());
        takers = line;
    }
    if (taker_count == 1) {
        format_message(line, "<%s - player> has been specified as a set piece taker, but is no longer on the pitch.",
                       takers.c_str());
        paragraph(line);
    } else if (taker_count > 1) {
        format_message(line, "<%s - players list> have been specified as set piece takers, but are no longer on the pitch.",
                       takers.c_str());
        paragraph(line);
    }
    // The closing question is added after this test, so it cannot make an otherwise empty message
    // look filled.
    if (out.empty() || !substitutions_allowed) return 0;
    format_message(line, "Return to the match ?");
    paragraph(line);
    std::snprintf(text, size, "%s", out.c_str());
    return 1;
}

// Looks at the working squad, so a man about to come on counts and one about to go off does not.
// Gives -1 without a match or with nobody in a place.
int TACTICS_SCREEN::best_captain_slot() const
{
    int best = -1;
    std::int16_t best_rating = 0;
    for (int slot = 0; slot < 20 && engine; ++slot) {
        // Stricter than on_pitch: an injured player has state 254 and is passed over here, though
        // he still occupies a place.
        if (working.players[slot].pitch_state > 10) continue;
        const std::int16_t rating = engine->captain_rating(side, slot);
        // The first candidate is taken whatever his rating, so ratings of zero or below still
        // yield a captain. On equal ratings the lower slot stays.
        if (best < 0 || rating > best_rating) {
            best = slot;
            best_rating = rating;
        }
    }
    return best;
}

// Answers false when no captain is set, when he is not in the record, and when he is there without
// a position in the line-up.
bool TACTICS_SCREEN::captain_in_line_up() const
{
    for (int slot = 0; slot < 20 && working.captain >= 0; ++slot)
        if (const STAFF* person = get_slot_person(slot, 0); person && person->id == working.captain)
            return get_slot_position(slot, nullptr, 0) != 0;
    return false;
}

// ---- commit ------------------------------------------------------------------------------------------------

int TACTICS_SCREEN::commit()
{
    if (view_only) return 0;
    // Done before the formation is passed on, so that the match and the stored formation receive
    // grids that agree with the edited points.
    working.formation.build_zone_grids();
    if (engine && match_gone()) {
        // The match is over: only the club's own records take the changes.
        debug_text("TACTICS_SCREEN::commit: the match is over, nothing goes to it");
    } else if (engine) {
        engine->set_formation(side, working.formation);
        const int count = working.substitution_count;
        // One summary event goes out ahead of the individual substitutions, its code depending on
        // whether there are one, two or more.
        if (count > 0) engine->post_event(count == 1 ? 8026 : count == 2 ? 8028 : 8025, -1, side, -1, side, 0);
        // Sent in the order they were made, after the new formation is in place and before the
        // side is refreshed, so the refresh sees the final line-up.
        for (int i = 0; i < count; ++i) apply_substitution(working.players_on[i], working.players_off[i]);
        engine->refresh_side(side);
    } else if (target) {
        *target = working.formation;
    }
    // Saved even when nothing else was edited and also after the match has ended; the constructor
    // reads these settings the next time the manager opens this side.
    if (club) {
        TACTICS_VIEW_SETTINGS view;
        view.pitch_view = working.pitch_view;
        view.previous_pitch_view = working.previous_pitch_view;
        view.zone_row = working.zone_row;
        view.zone_depth = working.zone_depth;
        view.previous_row = working.previous_row;
        view.previous_depth = working.previous_depth;
        view.show_runs = working.show_runs;
        service<HUMAN_TACTICS_SERVICES>().set_tactics_view(*club, second_team, view);
    }
    TACTICS* store = get_tactics();
    if (!store || !club) return 1;
    DATABASE_TABLES& t = database_tables();
    // Having no captain leaves the stored one in place. The takers and playmakers below are
    // different: their empty entries are written too.
    if (working.captain != -1)
        if (const STAFF* captain = t.staff.get(working.captain)) store->set_captain_person(club, captain, second_team);
    for (int kind = 0; kind < 5; ++kind)
        for (int choice = 0; choice < 2; ++choice)
            store->set_set_piece_taker(club, kind, choice, t.staff.get(working.set_piece_takers[kind * 2 + choice]),
                                       second_team);
    for (int kick = 0; kick < 11; ++kick) store->set_penalty_taker(club, kick, working.penalty_order[kick], second_team);
    for (int choice = 0; choice < 2; ++choice)
        store->set_playmaker(club, choice, t.staff.get(working.playmakers[choice]), second_team);
    return 1;
}

// ---- the copy the instruction panels work on ---------------------------------------------------------------

void TACTICS_SCREEN::copy_construct(const TACTICS_SCREEN* source)
{
    if (!source) {
        REPORT_ERROR();
        return;
    }
    club = source->club;
    second_team = source->second_team;
    opposition = source->opposition;
    std::copy(std::begin(source->opposition_places), std::end(source->opposition_places), std::begin(opposition_places));
    engine = source->engine;  // the source keeps the match handle it owns
    side = source->side;
    substitutions_allowed = source->substitutions_allowed;
    penalty_takers_mode = source->penalty_takers_mode;
    statistics_slot = source->statistics_slot;
    recorded = source->recorded;
    played_lines = source->played_lines;
    expected_fixture = source->expected_fixture;
    fixture_known = source->fixture_known;
    target = source->target;
    opposition_formation = source->opposition_formation;
    view_only = source->view_only;
    working = source->working;
    undo = source->undo;
    initial = source->initial;
    std::copy(std::begin(source->zone_clipboard), std::end(source->zone_clipboard), std::begin(zone_clipboard));
    std::copy(std::begin(source->all_zones_clipboard), std::end(source->all_zones_clipboard),
              std::begin(all_zones_clipboard));
    clipboard_kind = source->clipboard_kind;
    undo_available = source->undo_available;
    std::memcpy(folder, source->folder, sizeof folder);
}

// ---- instructions, takers and marking ----------------------------------------------------------------------

namespace {

// Stores a choice of a first/second pair; clearing the first promotes the second.
void set_choice(std::int32_t* pair, int choice, const STAFF* person)
{
    pair[choice] = person ? person->id : -1;
    if (!person && choice == 0) {
        pair[0] = pair[1];
        pair[1] = -1;
    }
}

}  // namespace

int TACTICS_SCREEN::set_set_piece_taker(int kind, int choice, STAFF* person)
{
    if (kind < 0 || kind > 4 || choice < 0 || choice > 1) {
        REPORT_ERROR();
        return 0;
    }
    if (view_only) return 0;
    save_undo();
    // Passes the start of this kind's two entries: kind 2 uses indexes 4 and 5. That is the layout
    // the constructor fills and commit reads.
    set_choice(&working.set_piece_takers[kind * 2], choice, person);
    working.modified = 1;
    return 1;
}

int TACTICS_SCREEN::set_playmaker(int choice, STAFF* person)
{
    if (choice < 0 || choice > 1) {
        REPORT_ERROR();
        return 0;
    }
    if (view_only) return 0;
    save_undo();
    set_choice(working.playmakers, choice, person);
    working.modified = 1;
    return 1;
}

// The place is not checked here; the formation may refuse the request, and the snapshot then
// restores the squad and is given up, as with a failed file load.
int TACTICS_SCREEN::set_player_instruction(int place, std::uint32_t low, std::uint32_t high)
{
    if (view_only) return 0;
    save_undo();
    if (!working.formation.set_player_instruction(place, low, high)) {
        working = undo;
        undo_available = 0;
        return 0;
    }
    working.modified = 1;
    return 1;
}

int TACTICS_SCREEN::set_marking_type(int place, std::uint8_t value)
{
    if (place < 0 || place > 10) {
        REPORT_ERROR();
        return 0;
    }
    if (view_only) return 0;
    save_undo();
    working.formation.set_marking_type(place, value);
    working.modified = 1;
    return 1;
}

int TACTICS_SCREEN::set_marking_target(int place, const STAFF* person)
{
    if (place < 0 || place > 10) {
        REPORT_ERROR();
        return 0;
    }
    if (view_only) return 0;
    working.formation.set_marking_target(place, person);
    return 1;
}

// Options are single bits over two words, 32 in low and 16 in high. A low of 8 gives index 3, and
// a high of 4 with low 0 gives 34. No bit, several bits, or a bit above 15 in high gives 255.
std::uint8_t option_bit_to_index(std::uint32_t low, std::uint32_t high)
{
    for (int k = 0; k < 32; ++k)
        if (low == (1u << k) && high == 0) return static_cast<std::uint8_t>(k);
    for (int k = 0; k < 16; ++k)
        if (low == 0 && high == (1u << k)) return static_cast<std::uint8_t>(32 + k);
    return 255;
}

// The reverse, with high in the upper half of the result: 34 gives bit 34. Index 255 and others
// from 48 up give 0. The one being shifted must be 64 bits wide, as a plain int cannot be shifted
// that far.
std::uint64_t option_index_to_bit(std::uint8_t index) { return index < 48 ? std::uint64_t{1} << index : 0; }
