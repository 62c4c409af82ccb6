// Team sheet places, undo, captain, playmakers, set-piece and penalty takers.
#include <cstring>

#include "base/report.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/tactics/tactics.h"

namespace {

// Margin above the staff count within which get_set_piece_taker still looks an id up; beyond it
// the id is emptied without a lookup.
constexpr std::int32_t spare_person_records = 1325;

bool bad_place(int place) { return place < 0 || place >= team_sheet_places; }

STAFF* tactics_sheets_person_of(std::int32_t id) { return database_tables().staff.get(id); }

// A person counts as a player when his player link finds a record; a null person gives false, so
// callers may pass a lookup result straight in.
bool has_player_data(const STAFF* person) { return person && database_tables().players.get(person->player) != nullptr; }

// Human managers occupy the last records of the staff table, and slots count back from its end:
// with 5000 records, id 4999 is slot 0 and 4998 is slot 1. Other persons give -1.
int human_slot_of(const STAFF* person)
{
    if (!person) return -1;
    const int slot = database_tables().staff.count - person->id - 1;
    return slot >= 0 && slot < human_slot_count ? slot : -1;
}

// Whether the person may stand on a national side's sheet: his national side is of the side's nation.
bool belongs_to_national_side(const STAFF& person, const CLUB& side)
{
    const CLUB* his_side = database_tables().clubs.get(person.national_side);
    return his_side && his_side->nation == side.nation;
}

bool is_representative_side(const CLUB& side) { return is_national_team(&side) != 0; }

// The person a place of the club's sheet names, or null when he may no longer stand there: he has no player
// data any more, or a national side's player is no longer of its nation's side.
STAFF* standing_person(const CLUB* club, std::int32_t id)
{
    STAFF* person = tactics_sheets_person_of(id);
    // The player check comes first because it also catches a null person, who is dereferenced in
    // the second half.
    if (!has_player_data(person) || (is_national_team(club) && !belongs_to_national_side(*person, *club))) return nullptr;
    return person;
}

}  // namespace

// Reading can change the sheet: a place whose person may no longer stand there is emptied on the
// way. Use read_team_sheet_player where the sheet must stay as it is.
STAFF* TACTICS::get_team_sheet_player(const CLUB* club, int place, int own_sheet)
{
    if (bad_place(place)) {
        REPORT_ERROR();
        return nullptr;
    }
    TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return nullptr;
    const std::int32_t id = sheet->places[place];
    if (id < 0) return nullptr;
    STAFF* person = standing_person(club, id);
    // Undo copies are kept here, since this is tidying up and not an edit of the sheet.
    if (!person) sheet->places[place] = -1;
    return person;
}

STAFF* TACTICS::read_team_sheet_player(const CLUB* club, int place, int own_sheet) const
{
    if (bad_place(place)) {
        REPORT_ERROR();
        return nullptr;
    }
    const TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return nullptr;
    const std::int32_t id = sheet->places[place];
    return id < 0 ? nullptr : standing_person(club, id);
}

int TACTICS::set_team_sheet_player(const CLUB* club, int place, const STAFF* person, int own_sheet)
{
    if (bad_place(place) || !person) {
        REPORT_ERROR();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return 0;
    // Other places are not searched, so a person already on the sheet keeps his old place too
    // until it is cleared.
    sheet->places[place] = person->id;
    // An undo copy predates this edit, and restoring it later would wipe the edit out.
    drop_undo(club, own_sheet);
    return 1;
}

int TACTICS::clear_team_sheet_slot(const CLUB* club, int place, int own_sheet)
{
    if (bad_place(place)) {
        REPORT_ERROR();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return 0;
    sheet->places[place] = -1;
    drop_undo(club, own_sheet);
    return 1;
}

int TACTICS::swap_team_sheet_slots(const CLUB* club, int place_a, int place_b, int own_sheet)
{
    if (bad_place(place_a) || bad_place(place_b)) {
        REPORT_ERROR();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return 0;
    // The ids are exchanged without looking at the persons, so swapping with an empty place moves
    // the -1 across and works as a plain move.
    const std::int32_t id = sheet->places[place_a];
    sheet->places[place_a] = sheet->places[place_b];
    sheet->places[place_b] = id;
    drop_undo(club, own_sheet);
    return 1;
}

// Gives the lowest place that names the person, or 0xFF when he is not on the sheet. A null person
// or a missing sheet gives 0, which is also the number of the first place.
std::uint8_t TACTICS::get_team_sheet_slot(const CLUB* club, const STAFF* person, int own_sheet) const
{
    if (!person) {
        REPORT_ERROR();
        return 0;
    }
    const TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return 0;
    for (int place = 0; place < team_sheet_places; ++place)
        if (sheet->places[place] == person->id) return static_cast<std::uint8_t>(place);
    return 0xFF;
}

// Empties all places that name the person and, with roles set, his playmaker and set-piece roles.
// The result is 1 when he held a place or a set-piece role; a playmaker role alone does not count.
int TACTICS::remove_player(const CLUB* club, const STAFF* person, int own_sheet, int roles)
{
    if (!person) {
        REPORT_ERROR();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return 0;
    int found = 0;
    for (int place = 0; place < team_sheet_places; ++place)
        if (sheet->places[place] == person->id) {
            sheet->places[place] = -1;
            found = 1;
        }
    if (roles) {
        // The second choice goes first because clearing the first one moves the second up. With
        // the same person in both, {7, 7} becomes {7, -1} and then {-1, -1}; in the other order he
        // would move up and stay.
        for (int choice = 1; choice >= 0; --choice)
            if (sheet->playmaker[choice] == person->id) set_playmaker(club, choice, nullptr, own_sheet);
        for (int kind = 0; kind < 5; ++kind)
            for (int choice = 1; choice >= 0; --choice)
                if (sheet->set_piece_takers[kind][choice] == person->id) {
                    set_set_piece_taker(club, kind, choice, nullptr, own_sheet);
                    found = 1;
                }
    }
    drop_undo(club, own_sheet);
    return found;
}

// Hands out the record as stored, without the checks of get_team_sheet_player, so its ids may name
// persons who can no longer stand.
int TACTICS::get_team_sheet(const CLUB* club, TEAM_SHEET* out, int own_sheet) const
{
    if (!out) {
        REPORT_ERROR();
        return 0;
    }
    const TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return 0;
    std::memcpy(static_cast<void*>(out), sheet, sizeof *out);
    return 1;
}

// Replaces the whole record, so the formation index, captain and takers change along with the
// places. The ids are taken over unchecked.
int TACTICS::set_team_sheet(const CLUB* club, const TEAM_SHEET* in, int own_sheet)
{
    if (!in) {
        REPORT_ERROR();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return 0;
    std::memcpy(static_cast<void*>(sheet), in, sizeof *sheet);
    return 1;
}

// Each human slot has one undo copy, and the current manager's slot picks it. The result is null
// when he is not one of the human managers, so callers must test it.
TEAM_SHEET_UNDO* TACTICS::current_undo()
{
    const int slot = human_slot_of(service<HUMAN_TACTICS_SERVICES>().current_human_manager());
    return slot < 0 ? nullptr : &undo_[slot];
}

const TEAM_SHEET_UNDO* TACTICS::current_undo() const { return const_cast<TACTICS*>(this)->current_undo(); }

// Goes through the copies of all human slots, since another manager may hold one for the same
// sheet. Just the active flag is taken back, with undo_count_ kept equal to the number of active
// copies.
void TACTICS::drop_undo(const CLUB* club, int own_sheet)
{
    for (TEAM_SHEET_UNDO& undo : undo_)
        if (undo.active && undo.club == club->id && undo.own_sheet == (own_sheet != 0)) {
            undo.active = 0;
            if (undo_count_ > 0) --undo_count_;
        }
}

// Mode 0 empties the places, first saving them if keep is set. Another mode ends an undo: with
// keep it restores the saved places, without it the copies for this sheet are dropped. The result
// is 1 even when there was nothing to restore, so can_undo_team_sheet has to be asked beforehand.
int TACTICS::clear_team_sheet(const CLUB* club, int own_sheet, int keep, int mode)
{
    TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return 0;
    TEAM_SHEET_UNDO* undo = current_undo();
    if (mode == 0) {
        if (keep && undo) {
            // A manager has a single copy, so a second clear overwrites the first, even one from
            // another club, and is counted once.
            if (!undo->active) ++undo_count_;
            undo->club = club->id;
            undo->own_sheet = own_sheet != 0;
            undo->active = 1;
            // The places are the one part that clearing touches, so captain, playmakers and takers
            // need no copy.
            for (int place = 0; place < team_sheet_places; ++place) undo->places[place] = sheet->places[place];
        }
        for (int place = 0; place < team_sheet_places; ++place) sheet->places[place] = -1;
    } else if (keep) {
        if (undo && undo->active) {
            // A copy taken from another club or from the other sheet is not applied, but it is
            // used up all the same.
            if (undo->club == club->id && undo->own_sheet == (own_sheet != 0))
                for (int place = 0; place < team_sheet_places; ++place) sheet->places[place] = undo->places[place];
            undo->active = 0;
            if (undo_count_ > 0) --undo_count_;
        }
    } else {
        drop_undo(club, own_sheet);
    }
    return 1;
}

int TACTICS::can_undo_team_sheet(const CLUB* club, int own_sheet) const
{
    if (!club) {
        REPORT_ERROR();
        return 0;
    }
    const TEAM_SHEET_UNDO* undo = current_undo();
    return undo && undo->active && undo->club == club->id && undo->own_sheet == (own_sheet != 0) ? 1 : 0;
}

// The captain is kept as a person id and looked up among the places on each call. If he is unset
// or not on the sheet, none_flag decides between 0xFF and place 0.
std::uint8_t TACTICS::get_captain_slot(const CLUB* club, int own_sheet, int none_flag) const
{
    const TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return 0;
    if (sheet->captain >= 0)
        for (int place = 0; place < team_sheet_places; ++place)
            if (sheet->places[place] == sheet->captain) return static_cast<std::uint8_t>(place);
    return none_flag ? 0xFF : 0;
}

std::int32_t TACTICS::get_captain(const CLUB* club, int own_sheet) const
{
    const TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    return sheet ? sheet->captain : 0;
}

int TACTICS::set_captain(const CLUB* club, int place, int own_sheet)
{
    if (bad_place(place)) {
        REPORT_ERROR();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    // An empty place is refused, or -1 would be stored and the captain lost.
    if (!sheet || sheet->places[place] < 0) return 0;
    // Storing the id rather than the place lets him stay captain when he is moved on the sheet.
    sheet->captain = sheet->places[place];
    return 1;
}

int TACTICS::set_captain_person(const CLUB* club, const STAFF* person, int own_sheet)
{
    if (!person) {
        REPORT_ERROR();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return 0;
    // He need not be on the sheet; until he is, get_captain_slot finds no place for him.
    sheet->captain = person->id;
    return 1;
}

STAFF* TACTICS::get_playmaker(const CLUB* club, int choice, int own_sheet) const
{
    if (choice < 0 || choice > 1) {
        REPORT_ERROR();
        return nullptr;
    }
    const TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    return sheet ? tactics_sheets_person_of(sheet->playmaker[choice]) : nullptr;
}

int TACTICS::set_playmaker(const CLUB* club, int choice, const STAFF* person, int own_sheet)
{
    if (choice < 0 || choice > 1) {
        REPORT_ERROR();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return 0;
    sheet->playmaker[choice] = person ? person->id : -1;
    // Clearing the first choice promotes the second, so no gap is left in front: {12, 34} becomes
    // {34, -1}.
    if (!person && choice == 0 && sheet->playmaker[1] >= 0) {
        sheet->playmaker[0] = sheet->playmaker[1];
        sheet->playmaker[1] = -1;
    }
    return 1;
}

// Checks the stored id each time it is asked for and empties the entry when it no longer fits: far
// past the staff table, without player data, or at another club. The getter can therefore change
// the sheet, and a taker who has left drops out on the next call.
STAFF* TACTICS::get_set_piece_taker(const CLUB* club, int kind, int choice, int own_sheet)
{
    if (kind < 0 || kind > 4 || choice < 0 || choice > 1) {
        REPORT_ERROR();
        return nullptr;
    }
    TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return nullptr;
    const std::int32_t id = sheet->set_piece_takers[kind][choice];
    if (id > database_tables().staff.count + spare_person_records) {
        sheet->set_piece_takers[kind][choice] = -1;
        return nullptr;
    }
    if (id < 0) return nullptr;
    STAFF* person = tactics_sheets_person_of(id);
    if (!has_player_data(person)) {
        sheet->set_piece_takers[kind][choice] = -1;
        return nullptr;
    }
    // Players of a representative side have their own clubs, so the club comparison would wrongly
    // drop them there.
    if (person->club == club->id || is_representative_side(*club)) return person;
    sheet->set_piece_takers[kind][choice] = -1;
    return nullptr;
}

int TACTICS::set_set_piece_taker(const CLUB* club, int kind, int choice, const STAFF* person, int own_sheet)
{
    if (kind < 0 || kind > 4 || choice < 0 || choice > 1) {
        REPORT_ERROR();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return 0;
    sheet->set_piece_takers[kind][choice] = person ? person->id : -1;
    // As with the playmakers, the second choice moves up when the first is cleared; remove_player
    // relies on this and works from the second choice down.
    if (!person && choice == 0 && sheet->set_piece_takers[kind][1] >= 0) {
        sheet->set_piece_takers[kind][0] = sheet->set_piece_takers[kind][1];
        sheet->set_piece_takers[kind][1] = -1;
    }
    return 1;
}

// The result is a place on the sheet, not a person id, so whoever stands at that place takes the
// kick. -1 means none is set.
std::int32_t TACTICS::get_penalty_taker(const CLUB* club, int kick, int own_sheet) const
{
    if (kick < 0 || kick > 10) {
        REPORT_ERROR();
        return 0;
    }
    const TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    return sheet ? sheet->penalty_order[kick] : 0;
}

int TACTICS::set_penalty_taker(const CLUB* club, int kick, int place, int own_sheet)
{
    if (kick < 0 || kick > 10 || place < -1 || place > 19) {
        REPORT_ERROR();
        return 0;
    }
    TEAM_SHEET* sheet = sheet_of(club, own_sheet);
    if (!sheet) return 0;
    // The range check above leaves -1 to 19, which fits the 8-bit entry; -1 clears the kick.
    sheet->penalty_order[kick] = static_cast<std::int8_t>(place);
    return 1;
}
