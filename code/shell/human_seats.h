// Who plays at which PC: the queries on the 16 human staff slots (the last 16 person records, scanned from
// the last one backwards; their human-manager byte 0 free, 5 being set up, 1 active), seating a manager at
// the current PC, seating the managers of a restored game, and the hooks the screen manager runs when a PC
// or a manager joins or leaves.
#pragma once

#include <cstdint>

struct STAFF;

// The human-manager byte of a human staff slot.
namespace human_byte {
inline constexpr std::int8_t free = 0;
inline constexpr std::int8_t active = 1;
inline constexpr std::int8_t being_set_up = 5;
}  // namespace human_byte

// Human staff slot i (0 the last person record ... 15), or null when the table has fewer than 16 people.
STAFF* human_staff_slot(int i);
// Whether the person is one of the human staff slots.
bool is_human_staff_slot(const STAFF* person);

// The number of active human managers; with a non-zero flag only those whose turn is finished or who sit
// at no PC. No staff table: a report and 0.
int count_human_managers(int flag);
// The first free human staff slot, or null (no staff table: a report and null).
STAFF* find_free_human_slot();
// 1 when the current player slot's first manager exists and is still being set up.
int is_current_manager_new();
// The current player slot's first manager, or null.
STAFF* current_pc_manager();

// Seats the manager at the current PC: its first manager when it has none (the join and leave hooks
// become human_manager_joined and human_manager_left), else a further manager of that PC.
void seat_manager_here(STAFF* manager);
// Seats the managers of a restored or hosted game: those without a password (in a game that is not
// hosted) at this PC, the others left not playing (or on holiday) until resumed. 1 when somebody must
// still be resumed, 0 when every active manager is seated and playing.
int place_human_managers();

// The screen manager's hooks.
void human_manager_joined(std::int16_t connection);
void human_manager_left(std::int16_t connection);
