// The training screen (ten schedule tabs with their players, viewed, filtered and sorted, players dragged
// between schedules, the schedules' files) and its two pop-ups, the schedule editor and the coaches
// dialog. All of them edit a TRAINING_EDIT_SESSION, which reaches the training manager on "Ok".
#pragma once

#include <cstdint>
#include <vector>

#include "code/tactics/training_schedule.h"

struct CLUB;
struct STAFF;
class TRAINING_EDIT_SESSION;
class CLUB_TRAINING_SCREENS;

void open_training_screen(CLUB* club);
void draw_training_screen();
std::int32_t training_screen_event(std::int16_t object);
void close_training_screen();

void open_schedule_editor(TRAINING_EDIT_SESSION* session);
void draw_schedule_editor();
std::int32_t schedule_editor_event(std::int16_t object);
void open_coaches_dialog(TRAINING_EDIT_SESSION* session);
void draw_coaches_dialog();
std::int32_t coaches_dialog_event(std::int16_t object);

// The list's order for a sort bit of the view (the bit 0x40000 sorts by `attribute`): empty entries last,
// ties by name. Does nothing for a bit without a comparison.
void sort_training_list(std::vector<PLAYER_LIST_ENTRY>& list, std::uint32_t sort_bit, int attribute, const CLUB* club);
// Whether a player passes the view's position and side filter.
bool passes_training_filter(const STAFF* person, std::uint32_t filter);
// The view flags after a click on a view bit (action 3), and after a click on an attribute heading (action 8).
void apply_training_view_bit(TRAINING_VIEW& view, std::uint32_t bit);
void apply_training_attribute_sort(TRAINING_VIEW& view, int attribute);
void apply_training_filter_bit(TRAINING_VIEW& view, std::uint32_t bit);
// The attribute ids of a group bit (0x10..0x100), in the order of their short names; empty for others.
std::vector<int> training_attribute_group(std::uint32_t group_bit);
// Whether a schedule name may serve as a file's base name: not empty, no folder separators, not "." or
// "..", no leading "." and no control characters.
bool is_plain_schedule_name(const char* name);

const CLUB_TRAINING_SCREENS& club_training_screens();
