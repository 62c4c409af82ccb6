// The two set-up files of the working folder: auto_setup.cfg describes one new game that starts at once
// with one human manager at a random club; quick_start.cfg lists set-up files whose games are stored as
// quick start files.
#pragma once

#include "base/langlib.h"

struct CLUB;

// 1 when the game was created and stored (with a name) or started (without), 0 when the file cannot be used
// or the game cannot be made (after a report; the half-made game is then cleaned up).
int read_auto_setup_file(const char* path, const char* quick_start_name);
// Builds the quick start files that quick_start.cfg names and that do not exist yet.
void process_quick_start_file();

// The language a "LANGUAGE=" value names: the first, in code order, whose whole code the value holds and
// that is usable (null: every one); -1 for none. "POR_BRA" names Brazilian Portuguese, not Portuguese.
LANGUAGE_ID language_for_setup_value(const char* value, bool (*usable)(LANGUAGE_ID language));

// The quick start folder (ZEV_QSTART), created when missing; "" when it cannot be.
const char* quick_start_folder();
// Seats the first free human manager at a random club of a foreground nation in a playable league; the
// human-manager record reset, on holiday as asked. 1, or 0 when no slot or club can be had.
int seat_automatic_manager(int on_holiday);
// Seats the first free human manager at the club given, which must be of a foreground nation and in a playable
// league, as seat_automatic_manager does at the club it draws. 1, or 0 when no slot is free or the club is not one.
int seat_human_manager(CLUB& club, int on_holiday);
