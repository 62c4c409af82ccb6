// The pieces the menu bar's drawing and its events share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct STAFF;
struct HUMAN_SLOT_RECORD;
class COMP;

// A pop-up menu area opened by the object.
std::int16_t menubar_popup_area(std::int16_t opener);
// A pop-up item; a disabled one is an engraved text without action.
std::int16_t menubar_menu_item(std::int16_t area, const char* text, std::int32_t action, std::int32_t parameter,
                               bool enabled);
// Shows a pop-up item as the selected one.
void menubar_select_item(std::int16_t item);
// An object that is never drawn, for a left click anywhere to choose.
std::int16_t menubar_invisible_object(std::int32_t action);

std::string menubar_full_name(const STAFF& person);
std::string menubar_comp_name(COMP& comp);
// The human managers in use (kind byte 1), human slot 0 first.
std::vector<STAFF*> menubar_active_managers();
bool menubar_is_new_manager(const STAFF& manager);
bool menubar_free_human_slot();
bool menubar_someone_not_playing();
// The playable-nation entries: 0-2 first, then the others by the short name of their nation.
std::vector<int> menubar_sorted_entries();
// Whether the screen behind a bar action exists (its opener is filled in).
bool menubar_action_available(std::int32_t action);

std::string menubar_date_line(const HUMAN_SLOT_RECORD& record);
// The continue button of layout 2 (state kept in the record); its object.
std::int16_t menubar_continue_button(std::int16_t bar, int row, STAFF& manager, HUMAN_SLOT_RECORD& record);
// The indicator of a layout with a record; its object.
std::int16_t menubar_indicator(STAFF* manager, HUMAN_SLOT_RECORD& record, int layout);
// The indicator's state, text and action as they are now.
struct INDICATOR {
    std::uint8_t state = 0;
    std::int32_t waiting = 0, total = 0;
    std::string text;
    std::int32_t action = 0;
};
INDICATOR menubar_indicator_now(STAFF* manager, int layout);

void menubar_note_draw();
// Forgets that the window's leave request had its offer.
void reset_menubar_answers();
// Seconds of the bar's clock at the last draw or click.
std::int64_t menubar_last_draw();
void menubar_touch_holiday(STAFF& manager);
void menubar_open_settings(std::int32_t on_client);
