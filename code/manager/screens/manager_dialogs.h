// The human manager's career decisions as pop-ups that ask "Please Confirm" (applying for a job, resigning,
// accepting an offered position, retiring from football, going on holiday with the settings that run his
// club while he is away), and the full screen of the board's (or association's) confidence in him.
// Each acts for the manager of the screen manager's current player slot.
#pragma once

#include <cstdint>

struct CLUB;
struct STAFF;

// The pop-ups' buttons and the holiday settings' options (their parameter is the option 0..6).
inline constexpr std::int32_t manager_dialog_no = 1;
inline constexpr std::int32_t manager_dialog_yes = 2;
inline constexpr std::int32_t holiday_dialog_option = 3;
// The confidence screen's requests: the board meeting and the association meeting.
inline constexpr std::int32_t confidence_board_request = 1;
inline constexpr std::int32_t confidence_fa_request = 325;

// 1 when opened; a null club, manager or missing item is reported and nothing opens (0).
int open_apply_for_job_dialog(const CLUB* club);
void draw_apply_for_job_dialog();
std::int32_t apply_for_job_dialog_event(std::int16_t object);

int open_resign_dialog(const CLUB* club);
void draw_resign_dialog();
std::int32_t resign_dialog_event(std::int16_t object);

// The board meeting pop-up over the confidence screen: the five requests (one chosen), "Cancel" and "Confirm".
namespace board_meeting_action {
inline constexpr std::int32_t cancel = 8, confirm = 9, request = 100;
}
int open_board_meeting_screen(const CLUB* club);
void draw_board_meeting_screen();
std::int32_t board_meeting_screen_event(std::int16_t object);
// The association's meeting: a referee complaint or a postponement (a line's action is the board's), "Cancel"
// and "Confirm".
namespace fa_meeting_action {
inline constexpr std::int32_t cancel = 4, confirm = 5;
}
int open_fa_meeting_screen(const CLUB* club);
void draw_fa_meeting_screen();
std::int32_t fa_meeting_screen_event(std::int16_t object);

int open_confidence_screen(const CLUB* club);
void draw_confidence_screen();
std::int32_t confidence_screen_event(std::int16_t object);

int open_accept_position_dialog(const STAFF* manager, std::int32_t item_id);
void draw_accept_position_dialog();
std::int32_t accept_position_dialog_event(std::int16_t object);

// The manager's ultimatum to his board, answering the request of news item `item_id` (its field 1 the kind):
// "No" closes; "Yes" issues it and marks the item answered. A missing item is reported and nothing opens.
inline constexpr std::int32_t ultimatum_dialog_no = 2;
inline constexpr std::int32_t ultimatum_dialog_yes = 3;
int open_ultimatum_dialog(const STAFF* manager, std::int32_t item_id);
void draw_ultimatum_dialog();
std::int32_t ultimatum_dialog_event(std::int16_t object);

int open_retire_dialog();
void draw_retire_dialog();
std::int32_t retire_dialog_event(std::int16_t object);

int open_holiday_dialog();
void draw_holiday_dialog();
std::int32_t holiday_dialog_event(std::int16_t object);

// The holiday option 0..6 clicked: the setting it changes and its new value (the two offer options, and the
// two buying options, exclude each other; the other three switch on and off).
struct HOLIDAY_CHANGE {
    int setting = 0;
    int value = 0;
};
HOLIDAY_CHANGE holiday_option_change(int option, const int settings[5]);

// The retirement of the manager: his jobs end and open their vacancies, his inbox, offers, contract and
// career records go, and his person slot is freed for a new human.
void retire_manager(STAFF& manager);
