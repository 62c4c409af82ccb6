// The screens of the human managers: adding one ("Enter Name", "Select Nationality", "Select Team" and the
// take-control pop-up), the "Manager Status" screen with its password and resume pop-ups, and the
// "Disk Full" and "No Memory" screens.
#pragma once

#include <cstdint>

struct CLUB;
struct STAFF;

// Action codes of these screens.
namespace manager_action {
inline constexpr std::int32_t resume_row = 24, finish = 25, password = 26, cancel = 27, all_nations = 28,
                              major_nations = 29, nationality = 30, team_nation = 31, no = 32, yes = 33,
                              password_entry = 34, password_cancel = 35, password_ok = 36, resume_no = 37,
                              resume_yes = 38, disk_full_ok = 51, no_memory_ok = 52, first_name = 77,
                              second_name = 78, competition_link = 2000, club_link = 2005;
}

// The pop-up answer that an "Already Controlled" message leaves for the pop-up below it.
inline constexpr std::int32_t already_controlled_state = 59;

// Adding a manager: reserves the first free human staff slot for the current PC when its first entry has
// none or a manager already playing (the new one then joins the PC's entries in front of him), then opens
// "Enter Name" (a pop-up).
void add_human_manager();
void draw_enter_name();
std::int32_t enter_name_event(std::int16_t object);
void draw_select_nationality();
std::int32_t select_nationality_event(std::int16_t object);
void draw_select_team();
std::int32_t select_team_event(std::int16_t object);
// The take-control pop-up for the PC's first manager (the club screen's "Take Control" while he is set up).
void open_take_control_screen(CLUB* club);
void draw_take_control();
std::int32_t take_control_event(std::int16_t object);

// The Manager Status screen (not a pop-up) with its five variables 0.
void create_manager_status_screen();
void draw_manager_status();
std::int32_t manager_status_event(std::int16_t object);
void draw_enter_password();
std::int32_t enter_password_event(std::int16_t object);
void draw_resume_control();
std::int32_t resume_control_event(std::int16_t object);
// Whether the typed text resumes the manager: his password or the master password of game.cfg. The typed
// text is cleared either way.
bool password_resumes(STAFF* manager, char* typed, int size);
// Takes the manager back from not playing or on holiday and seats him at the current PC.
void resume_manager(STAFF* manager);

// The Manager Status screen's five figures: active managers, idle player slots, managers not playing,
// active managers whose turn is finished, managers on holiday.
struct MANAGER_STATUS_FIGURES {
    std::int32_t values[5] = {};
    bool operator==(const MANAGER_STATUS_FIGURES&) const = default;
};
MANAGER_STATUS_FIGURES manager_status_figures();

// The refusals of short disk space or memory; reason 0 create, 1 restore, 2 save, 3 continue (any other
// value reads as 3). A pop-up exactly while a game runs.
void show_disk_full_screen(std::int32_t reason);
void show_no_memory_screen(std::int32_t reason);
void draw_disk_full();
std::int32_t disk_full_event(std::int16_t object);
void draw_no_memory();
std::int32_t no_memory_event(std::int16_t object);
// The texts of the two screens (drive: the folder the game saves to, for "Disk Full").
void disk_full_text(std::int32_t reason, const char* drive, char* out, int size);
void no_memory_text(std::int32_t reason, char* out, int size);
