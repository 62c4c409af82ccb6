// The squad numbers and European squad registration screen of a human manager's club: a pop-up over the
// squad table, opened from the squad-number and registration news items and, before a match, when a player
// on the team sheet has no submitted number. The editing rules work on the numbers and states of the
// screen's list so that they can be checked without a screen.
#pragma once

#include <cstdint>
#include <vector>

struct FIXTURE;
struct STAFF;
class PREMATCH_SCREEN_OPENERS;

// Opens the screen before the fixture when a team-sheet player has no submitted number; 1 when it opened.
int open_match_squad_numbers_screen(STAFF& manager, const FIXTURE& fixture);
// The response screens of news types 24 and 25; 1 when opened, 0 (after a report) when the item is missing.
int open_squad_numbers_screen(const STAFF& manager, std::int32_t item_id);
int open_european_squad_screen(const STAFF& manager, std::int32_t item_id);
void draw_squad_numbers_screen();
std::int32_t squad_numbers_screen_event(std::int16_t object);
void leave_squad_numbers_screen();
// The match day's opener before a human's match.
const PREMATCH_SCREEN_OPENERS& squad_number_prematch_openers();

// The numbers of the screen's list (0 none, 1..50 provisional, -50..-1 submitted), one per listed player.
using SQUAD_NUMBERS = std::vector<std::int8_t>;
// The first player holding number n (either sign), -1 when it is free.
int squad_number_holder(const SQUAD_NUMBERS& numbers, int n);
// Gives the player the lowest number nobody holds; false when all fifty are held.
bool give_lowest_free_number(SQUAD_NUMBERS& numbers, int player);
// Number a dropped on number b: the same number frees it (a provisional one), another swaps the holders.
void drop_number_on_number(SQUAD_NUMBERS& numbers, int a, int b);
// Number a dropped on a player: he takes it and its holder loses it, unless either number is submitted.
void drop_number_on_player(SQUAD_NUMBERS& numbers, int a, int player);
// Every provisional number is cleared; submitted numbers stay.
void clear_provisional_numbers(SQUAD_NUMBERS& numbers);

// A registration toggle (states 0 none, 1 added, 2 registered, 4 to leave) with the In and Out counters.
void toggle_registration(std::int8_t& state, std::int32_t& added, std::int32_t& removed);
// The message that stops a European submission ("" when it may go on): `rows` eligible players, `selected`
// chosen, in `phase` (1 qualifying), `registered` already registered before.
const char* european_submit_message(int rows, int selected, int phase, int registered);
