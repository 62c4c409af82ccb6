// The human managers' records and the tests of who runs a club.
#include "code/manager/human_manager.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/os.h"
#include "base/report.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/password_hash.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"

namespace {

STAFF* person_at(std::int32_t id) { return database_tables().staff.get(id); }

// Copies at most size - 1 characters and zeroes the rest, so the result is terminated and no old
// text stays behind; size must be at least 1. A null source gives an empty text, and memmove lets
// source and target overlap.
void copy_text(char* to, const char* from, std::size_t size)
{
    const std::size_t length = from ? strnlen(from, size - 1) : 0;
    if (length) std::memmove(to, from, length);
    std::memset(to + length, 0, size - length);
}

// The setters that change who is active or which teams he controls call this afterwards, so that
// the human matches are marked by the new state.
void refresh_match_day() { service<MATCH_DAY_SERVICES>().mark_human_matches(); }

// Compares up to n characters and ends early when both texts end. The unsigned char casts are
// needed because tolower is undefined for most negative values.
bool same_text_no_case(const char* a, const char* b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const char x = static_cast<char>(std::tolower(static_cast<unsigned char>(a[i])));
        const char y = static_cast<char>(std::tolower(static_cast<unsigned char>(b[i])));
        if (x != y) return false;
        if (x == '\0') return true;
    }
    return true;
}

}  // namespace

void init_squad_view_prefs(std::uint8_t* view)
{
    // The values go in through memcpy because a byte pointer promises no alignment. The view must
    // have room for 15 bytes.
    const std::int32_t a = 65, b = 8, c = 0x154A21;
    std::memcpy(view, &a, 4);
    std::memcpy(view + 4, &b, 4);
    std::memcpy(view + 8, &c, 4);
    view[12] = 6;
    view[13] = 255;
    view[14] = 255;
}

HUMAN_MANAGER::HUMAN_MANAGER() { build_fresh(); }

// Needs the staff table loaded, since the human slots are its last ids.
void HUMAN_MANAGER::build_fresh()
{
    records_.assign(human_manager_count, HUMAN_MANAGER_DATA{});
    not_playing_count_ = on_holiday_count_ = 0;
    const std::int32_t n = database_tables().staff.count;
    for (int i = 0; i < human_manager_count; ++i) {
        HUMAN_MANAGER_DATA& r = records_[static_cast<std::size_t>(i)];
        // The places are set to -1 before the reset, because reset_manager carries holiday_team
        // over from the old record.
        for (HOLIDAY_PLACE& place : r.holiday_team) place = {-1, -1};
        // The person's own slot is reset, not record i: i = 0 is the last staff id and so the last
        // record.
        if (const STAFF* person = person_at(n - 1 - i); person && slot_of(person, true) >= 0) reset_manager(person);
    }
    for (int i = 0; i < human_manager_count; ++i) {  // a world without human slots still gets usable records
        HUMAN_MANAGER_DATA& r = records_[static_cast<std::size_t>(i)];
        if (r.commentary_speed == 0) r.commentary_speed = 125;
    }
    not_playing_count_ = on_holiday_count_ = 0;
}

// Record index k of a person of the human slots: N - 16 <= id < N.
int HUMAN_MANAGER::slot_of(const STAFF* person, bool quiet) const
{
    // A null person stands for the current manager, here and in the methods that pass their person
    // on to this one.
    const std::int32_t id = person ? person->id : current_manager_;
    const std::int32_t n = database_tables().staff.count;
    // With 1000 staff and 16 slots, id 984 gives 0 and 999 gives 15, while 983 gives -1 and is
    // refused. The quiet flag serves callers that only ask whether someone is human.
    const std::int32_t k = id - (n - human_manager_count);
    if (id < 0 || id >= n || k < 0 || k >= count()) {
        if (!quiet) REPORT_ERROR();
        return -1;
    }
    return k;
}

// Reports an error and returns null for anyone outside the human slots, so callers must check the
// result. The pointer leads into records_ and must not be kept across build_fresh.
HUMAN_MANAGER_DATA* HUMAN_MANAGER::get_record(const STAFF* person)
{
    const int k = slot_of(person, false);
    return k < 0 ? nullptr : &records_[static_cast<std::size_t>(k)];
}

// Puts a manager back to starting values. Control of all national teams, the holiday settings and
// the holiday team survive; the rest, the password included, comes from the fresh record.
int HUMAN_MANAGER::reset_manager(const STAFF* person)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    if (!r) return 0;
    // The counts give up this manager while his old flags can still be read.
    if (r->not_playing) --not_playing_count_;
    if (r->on_holiday) --on_holiday_count_;
    HUMAN_MANAGER_DATA fresh;
    fresh.controls_all_national_teams = r->controls_all_national_teams;
    std::memcpy(fresh.holiday_settings, r->holiday_settings, sizeof fresh.holiday_settings);
    std::memcpy(fresh.holiday_team, r->holiday_team, sizeof fresh.holiday_team);
    const FORMATION_SERVICES& tactics = service<FORMATION_SERVICES>();
    char tactics_folder[path_buffer_size] = "";
    get_user_folder("tactics", tactics_folder);
    for (HUMAN_TACTIC_SLOT& slot : fresh.tactic_slots) {
        // The clearing must come first, as the formation, views, folder and selection are then
        // written over it.
        std::memset(&slot, 0, sizeof slot);
        tactics.copy_first_preset_formation(slot.formation);
        slot.view = slot.previous_view = 1;
        copy_text(slot.folder, tactics_folder, file_name_size);
        for (int i = 0; i < 50; ++i) slot.selection[i] = -1;
    }
    char folder[path_buffer_size] = "";
    // A folder that can't be found leaves the fresh record's own value in place.
    if (get_user_folder("search", folder)) copy_text(fresh.search_folder, folder, file_name_size);
    if (get_user_folder("training", folder)) copy_text(fresh.training_folder, folder, file_name_size);
    if (get_user_folder("print", folder)) copy_text(fresh.print_folder, folder, file_name_size);
    init_squad_view_prefs(fresh.squad_view);
    *r = std::move(fresh);
    return 1;
}

// Swaps a stored folder that doesn't exist for the user's own folder of that kind. An empty entry
// is left alone, and the old path stays when no own folder is found.
void HUMAN_MANAGER::take_missing_folders()
{
    const auto take = [](char* folder, const char* kind) {
        char own[path_buffer_size] = "";
        if (*folder && !folder_exists(folder) && get_user_folder(kind, own)) copy_text(folder, own, file_name_size);
    };
    for (HUMAN_MANAGER_DATA& r : records_) {
        for (HUMAN_TACTIC_SLOT& slot : r.tactic_slots) take(slot.folder, "tactics");
        take(r.search_folder, "search");
        take(r.training_folder, "training");
        take(r.print_folder, "print");
    }
}

bool HUMAN_MANAGER::is_human_managed_club(const CLUB& club, int include_inactive, int first_team, const STAFF* person,
                                          int any_team) const
{
    // The cast is there for the signature: the other overload reads the records without changing
    // them.
    return const_cast<HUMAN_MANAGER*>(this)->is_human_managed_club(&club, include_inactive, first_team, person, any_team) != 0;
}

// Tells whether person, or the club's own manager when person is null, is a human running this
// club. A national youth side that fails the first round is tried again through its nation's
// senior side. include_inactive lets managers on holiday or not playing count, and any_team drops
// the question of which team is meant.
int HUMAN_MANAGER::is_human_managed_club(const CLUB* club, int include_inactive, int first_team, const STAFF* person,
                                         int any_team)
{
    if (!club) {
        REPORT_ERROR();
        return 0;
    }
    for (int round = 0; round < 2; ++round) {
        const STAFF* manager = person_at(club->manager);
        // The person is filled in once and kept for the second round. If the youth side has a
        // manager of its own, the senior side must have the same one to count.
        if (!person) person = manager;
        const int k = slot_of(person, true);
        // The test for a null manager is needed because slot_of takes a null person for the
        // current manager.
        if (manager && manager == person && k >= 0) {
            const HUMAN_MANAGER_DATA& r = records_[static_cast<std::size_t>(k)];
            if (include_inactive || (!r.not_playing && !r.on_holiday)) {
                if (is_national_team(club)) {
                    if (any_team || first_team || controls_all_national_teams(person, nullptr)) return 1;
                } else if (any_team || first_team || r.controls_reserve_team) {
                    return 1;
                }
            }
        }
        if (round == 1 || !is_national_youth_team(club)) return 0;
        const NATION* nation = database_tables().nations.get(club->nation);
        club = get_national_team(nation);
        if (!club) {
            REPORT_ERROR();
            return 0;
        }
        // Cleared so that the senior side's manager has the youth side only if he controls all
        // national teams or any_team is set.
        first_team = 0;
    }
    return 0;
}

// Asks the same for the current manager alone. Here a national side counts without first_team, so
// running the senior side is enough for its youth side, without the setting for all national
// teams.
int HUMAN_MANAGER::is_current_human_club(const CLUB* club, int include_inactive, int first_team)
{
    if (!club) {
        REPORT_ERROR();
        return 0;
    }
    const STAFF* current = person_at(current_manager_);
    const int k = slot_of(current, true);
    for (int round = 0; round < 2; ++round) {
        const STAFF* manager = person_at(club->manager);
        if (manager && current && manager == current) {
            const HUMAN_MANAGER_DATA* r = k >= 0 ? &records_[static_cast<std::size_t>(k)] : nullptr;
            // A current manager outside the human slots has no record and counts as active, but
            // can't claim a reserve team.
            const bool active = include_inactive || !r || (!r->not_playing && !r->on_holiday);
            if (active && (first_team || is_national_team(club) || (r && r->controls_reserve_team))) return 1;
        }
        if (round == 1 || !is_national_youth_team(club)) return 0;
        club = get_national_team(database_tables().nations.get(club->nation));
        if (!club) {
            REPORT_ERROR();
            return 0;
        }
    }
    return 0;
}

// The named assistant goes first; without one, the coach with the highest current_reputation
// stands in. Starting from -1 lets a reputation of 0 win, and on a tie the earlier coach stays.
// The result is null when nobody is found.
STAFF* HUMAN_MANAGER::find_club_assistant(const CLUB* club)
{
    if (!club) return nullptr;
    if (STAFF* assistant = person_at(club->assistant_manager)) return assistant;
    STAFF* best = nullptr;
    int best_reputation = -1;
    for (int i = 0; i < 5; ++i) {
        STAFF* coach = person_at(club->coaches[i]);
        const NON_PLAYER* data = coach ? database_tables().non_players.get(coach->non_player) : nullptr;
        if (!data) continue;
        if (data->current_reputation > best_reputation) {
            best = coach;
            best_reputation = data->current_reputation;
        }
    }
    return best;
}

// The stored setting is overruled when the person's national side belongs to a nation with fewer
// than 400 players: 399 gives 0 and raises out_flag, 400 returns the setting. The flag lets a
// caller tell this case from a setting that is off.
int HUMAN_MANAGER::controls_all_national_teams(const STAFF* person, int* out_flag)
{
    if (out_flag) *out_flag = 0;
    HUMAN_MANAGER_DATA* r = get_record(person);
    if (!r) return 0;
    const STAFF* who = person ? person : person_at(current_manager_);
    if (const CLUB* side = who ? database_tables().clubs.get(who->national_side) : nullptr) {
        const NATION* nation = database_tables().nations.get(side->nation);
        if (nation && nation->player_count < 400) {
            if (out_flag) *out_flag = 1;
            return 0;
        }
    }
    return r->controls_all_national_teams;
}

// Anyone outside the human slots is simply not on holiday. An error is reported only if no person
// is given and there is no current manager.
int HUMAN_MANAGER::is_on_holiday(const STAFF* person)
{
    if (!person && current_manager_ < 0) {
        REPORT_ERROR();
        return 0;
    }
    const int k = slot_of(person, true);
    return k < 0 ? 0 : records_[static_cast<std::size_t>(k)].on_holiday;
}

void HUMAN_MANAGER::set_on_holiday(int flag, const STAFF* person)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    if (!r) return;
    // The count moves only when the flag changes, so setting the same state twice doesn't count a
    // manager double. The old flag must be read before the new one is stored.
    if (!r->on_holiday && flag) ++on_holiday_count_;
    if (r->on_holiday && !flag) --on_holiday_count_;
    r->on_holiday = flag;
    refresh_match_day();
}

int HUMAN_MANAGER::controls_reserve_team(const STAFF* person)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    return r ? r->controls_reserve_team : 0;
}

void HUMAN_MANAGER::set_controls_reserve_team(int flag, const STAFF* person)
{
    if (HUMAN_MANAGER_DATA* r = get_record(person)) {
        r->controls_reserve_team = flag ? 1 : 0;
        refresh_match_day();
    }
}

void HUMAN_MANAGER::set_controls_all_national_teams(int flag, const STAFF* person)
{
    if (HUMAN_MANAGER_DATA* r = get_record(person)) {
        r->controls_all_national_teams = flag ? 1 : 0;
        refresh_match_day();
    }
}

int HUMAN_MANAGER::is_not_playing(const STAFF* person)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    return r ? r->not_playing : 0;
}

void HUMAN_MANAGER::set_not_playing(int flag, const STAFF* person)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    if (!r) return;
    // The count follows changes of the flag, as in set_on_holiday, and reset_manager relies on it
    // when it takes a manager off again.
    if (!r->not_playing && flag) ++not_playing_count_;
    if (r->not_playing && !flag) --not_playing_count_;
    r->not_playing = flag;
    refresh_match_day();
}

int HUMAN_MANAGER::get_holiday_setting(int index, const STAFF* person)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    if (!r) return 0;
    if (index < 0 || index > 4) {
        REPORT_ERROR();
        return 0;
    }
    return r->holiday_settings[index];
}

// Switching on setting 3 also records the club's present team sheet as holiday_team. Other
// settings, a value of 0 or a person without a club leave the recorded team as it was.
int HUMAN_MANAGER::set_holiday_setting(int index, std::uint8_t value, const STAFF* person)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    if (!r) return 0;
    if (index < 0 || index > 4) {
        REPORT_ERROR();
        return 0;
    }
    r->holiday_settings[index] = value;
    const STAFF* who = person ? person : person_at(current_manager_);
    const CLUB* club = who ? database_tables().clubs.get(who->club) : nullptr;
    if (index == 3 && value && club) {
        const TACTICS_SERVICES& tactics = service<TACTICS_SERVICES>();
        for (int place = 0; place < 16; ++place) {
            const STAFF* chosen = tactics.get_team_sheet_player(*club, place, 0);
            const bool someone = chosen != nullptr;
            r->holiday_team[place].person = someone ? std::int32_t{chosen->id} : -1;
            // Places 0 to 10 have a position in the formation; 11 to 15 and empty places get -1.
            r->holiday_team[place].position =
                someone && place <= 10 ? tactics.get_formation_position(*club, 0, place, 0) : -1;
        }
    }
    return 1;
}

std::int16_t HUMAN_MANAGER::get_commentary_speed(const STAFF* person)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    return r ? r->commentary_speed : 0;
}

void HUMAN_MANAGER::set_commentary_speed(std::int16_t speed, const STAFF* person)
{
    if (HUMAN_MANAGER_DATA* r = get_record(person)) r->commentary_speed = speed;
}

// Kind 1 depends on the slot last chosen by select_tactic_slot, and a kind not listed gives the
// print folder.
const char* HUMAN_MANAGER::get_folder(int kind, const STAFF* person)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    if (!r) return nullptr;
    switch (kind) {
    // The clamp keeps a stored slot number outside 0 to 4 from reading past the slots.
    case 1: return r->tactic_slots[std::clamp<int>(r->current_tactic_slot, 0, 4)].folder;
    case 2: return r->search_folder;
    case 3: return r->training_folder;
    default: return r->print_folder;
    }
}

// Sets the slot that get_folder and the recent-file methods work on for tactics, so it must run
// before them when the team changes. Without a club, the person's own is used.
void HUMAN_MANAGER::select_tactic_slot(int second_team, const CLUB* club, const STAFF* person)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    if (!r) return;
    const STAFF* who = person ? person : person_at(current_manager_);
    if (!club && who) club = database_tables().clubs.get(who->club);
    std::int8_t slot = 0;
    // The order matters: a national second team would also pass the plain national test, so it is
    // asked about first. Slots 0 and 1 are left for club sides.
    if (club && is_national_youth_team(club)) slot = 4;
    else if (club && second_team && is_national_team(club)) slot = 3;
    else if (club && is_national_team(club)) slot = 2;
    else if (second_team) slot = 1;
    r->current_tactic_slot = slot;
}

// Stores what hash_password makes of the typed text; a failure there is reported and returns 0.
int HUMAN_MANAGER::set_password(const char* typed, const STAFF* person)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    if (!r) return 0;
    if (!hash_password(typed, r->password)) {
        REPORT_ERROR();
        return 0;
    }
    return 1;
}

int HUMAN_MANAGER::check_password(const char* typed, const STAFF* person)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    if (!r) return 0;
    // With no password stored, any text passes.
    if (r->password[0] == '\0') return 1;
    return password_matches(r->password, typed) ? 1 : 0;
}

int HUMAN_MANAGER::check_password_entry(const STAFF* person)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    if (!r) return 0;
    // The buffer is filled through the pointer from get_password_entry, so its last byte is set to
    // zero before it is read as text. The entry is cleared after the check, whether or not it
    // matched.
    r->password_entry[sizeof r->password_entry - 1] = '\0';
    const int result = check_password(r->password_entry, person);
    clear_password_text(r->password_entry, sizeof r->password_entry);
    return result;
}

// Gives out the record's own buffer to write in, which check_password_entry then reads and clears.
char* HUMAN_MANAGER::get_password_entry(const STAFF* person)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    return r ? r->password_entry : nullptr;
}

char* HUMAN_MANAGER::get_new_password_entry(const STAFF* person)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    return r ? r->new_password : nullptr;
}

int HUMAN_MANAGER::has_password(const STAFF* person)
{
    const HUMAN_MANAGER_DATA* r = get_record(person);
    return r && r->password[0] != '\0' ? 1 : 0;
}

int HUMAN_MANAGER::get_recent_file(int index, char* buffer, int length, int relative, const STAFF* person, int kind)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    if (!r) return 0;
    // The buffer must hold a full file_name_size, as copy_text fills that many bytes however short
    // the name.
    if (index < 0 || index > 3 || !buffer || length < static_cast<int>(file_name_size) || kind == 4) {
        REPORT_ERROR();
        return 0;
    }
    HUMAN_TACTIC_SLOT& slot = r->tactic_slots[std::clamp<int>(r->current_tactic_slot, 0, 4)];
    const char* name = kind == 1 ? slot.recent_files[index] : kind == 3 ? r->recent_training_files[index] : r->recent_search_files[index];
    const char* folder = kind == 1 ? slot.folder : kind == 3 ? r->training_folder : r->search_folder;
    copy_text(buffer, name, file_name_size);
    if (relative) {
        std::string prefix(folder, strnlen(folder, file_name_size));
        // The closing backslash keeps the folder C:\tac from matching a file in C:\tactics. With
        // the folder C:\data, the file c:\DATA\a.tac comes out as a.tac.
        if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
        const std::string full(buffer);
        if (full.size() >= prefix.size() && same_text_no_case(full.c_str(), prefix.c_str(), prefix.size()))
            copy_text(buffer, full.c_str() + prefix.size(), file_name_size);
    }
    return 1;
}

// Moves the name to the front of a list of four. From A, B, C, D, adding C gives C, A, B, D, and
// adding E gives E, A, B, C. Case is ignored.
int HUMAN_MANAGER::add_recent_file(const char* name, const STAFF* person, int kind)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    if (!r) return 0;
    if (!name || kind == 4) {
        REPORT_ERROR();
        return 0;
    }
    HUMAN_TACTIC_SLOT& slot = r->tactic_slots[std::clamp<int>(r->current_tactic_slot, 0, 4)];
    char(*list)[file_name_size] = kind == 1 ? slot.recent_files : kind == 3 ? r->recent_training_files : r->recent_search_files;
    int found = 3;
    for (int i = 0; i < 4; ++i) {
        // Stored names are cut to file_name_size - 1 characters, so comparing that many lets an
        // overlong name find its own entry.
        if (same_text_no_case(list[i], name, file_name_size - 1)) {
            found = i;
            break;
        }
    }
    // The shift runs from the back so that each entry is copied before it is overwritten. The name
    // must not point into this list, or the shift could change it before it is copied to the
    // front.
    for (int i = found; i > 0; --i) std::memcpy(list[i], list[i - 1], file_name_size);
    copy_text(list[0], name, file_name_size);
    return 1;
}
