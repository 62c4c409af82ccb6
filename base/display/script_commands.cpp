#include "base/display/script_commands.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/display/display.h"
#include "base/display_services.h"
#include "base/display/screen_manager.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/video.h"

namespace {

std::string shot_folder()
{
    const char* folder = std::getenv("TACTIVO_SHOT_DIR");
    return folder && *folder ? std::string(folder) + "/" : std::string();
}

// The text as the script names it: line breaks read as blanks, leading and trailing blanks dropped.
std::string trimmed(const char* text)
{
    std::string t(text);
    for (char& c : t)
        if (c == '\n' || c == '\r') c = ' ';
    const std::size_t first = t.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    t.erase(0, first);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// The objects a user can see on the page: those of no area, and the visible rows of shown areas (an open
// pop-up menu included).
std::vector<std::int16_t> objects_on_show(const DISPLAY& display)
{
    std::vector<std::int16_t> shown(display.top_objects.begin(), display.top_objects.end());
    for (std::int16_t a : display.area_order) {
        if (!display.valid_area(a)) continue;
        const AREA& area = display.area(a);
        const bool open_menu = area.is_menu() && display.open_menu_area == a;
        if (!open_menu && (!area.visible || area.is_menu())) continue;
        const int end = area.visible_end();
        for (int at = area.first_visible < 0 ? 0 : area.first_visible; at < end; ++at)
            if (at < static_cast<int>(area.object_list.size())) shown.push_back(area.object_list[static_cast<std::size_t>(at)]);
    }
    return shown;
}

// The page on show: the one this PC's first player's display holds (a joined PC shows the host's pages).
const DISPLAY& shown_display()
{
    const DISPLAY* display = screen_manager().player(0, 0).display;
    return display != nullptr ? *display : screen_manager().local_display();
}

void take_shot(const std::string& name)
{
    const std::string base = shot_folder() + name;
    if (!platform::save_frame_png(base + ".png")) std::fprintf(stderr, "[Script] shot %s: no frame to save\n", name.c_str());
    std::ofstream list(base + ".txt", std::ios::trunc);
    const DISPLAY& display = shown_display();
    for (int i = 0; i < display.object_count; ++i)
        if (display.object(i).text[0] != '\0') list << trimmed(display.object(i).text) << '\n';
    // The background the page was drawn on: ":" for a plain one, else the picture's file name.
    const std::string background = display.background_name;
    list << "Background: " << background.substr(background.find_last_of("/\\") + 1) << '\n';
    if (!list) std::fprintf(stderr, "[Script] shot %s: the object list could not be written\n", name.c_str());
}

// The words under a clickable region of a composite text (a linked word in a sentence, which has no text of
// its own): the part of the text line of its area and row whose pixels it covers; empty when none.
std::string region_words(const DISPLAY& display, const GUIO& region)
{
    if (region.text[0] != '\0' || region.area < 0) return {};
    for (int i = 0; i < display.object_count; ++i) {
        const GUIO& line = display.object(i);
        if (&line == &region || line.area != region.area || line.row != region.row || line.text[0] == '\0' ||
            (line.type & guio_type::clickable))
            continue;
        const std::string text = line.text;
        std::size_t first = std::string::npos, last = std::string::npos;
        for (std::size_t at = 0; at <= text.size(); ++at) {
            const int x = line.given_x1 + text_width(line.font, text.substr(0, at).c_str());
            if (first == std::string::npos && x >= region.given_x1) first = at;
            if (x <= region.given_x2 + 1) last = at;
        }
        if (first != std::string::npos && last != std::string::npos && last > first) return text.substr(first, last - first);
    }
    return {};
}

void click_text(const std::string& text)
{
    const DISPLAY& display = shown_display();
    std::string wanted = trimmed(text.c_str());
    // A text ending in '*' names every text that starts with what comes before it.
    const bool prefix = !wanted.empty() && wanted.back() == '*';
    if (prefix) wanted.pop_back();
    for (std::int16_t index : objects_on_show(display)) {
        const GUIO& o = display.object(index);
        if (!(o.type & guio_type::clickable) || o.x2 <= o.x1) continue;
        const std::string shown = o.text[0] != '\0' ? trimmed(o.text) : trimmed(region_words(display, o).c_str());
        if (prefix ? shown.compare(0, wanted.size(), wanted) != 0 : shown != wanted) continue;
        const int x = (o.x1 + o.x2) / 2, y = (o.y1 + o.y2) / 2;
        const std::uint64_t now = platform::clock_ticks();
        std::vector<platform::SCRIPTED_EVENT> events(3);
        events[0].event.kind = platform::EVENT_KIND::mouse_move;
        events[1].event.kind = platform::EVENT_KIND::left_down;
        events[2].event.kind = platform::EVENT_KIND::left_up;
        for (int i = 0; i < 3; ++i) {
            events[static_cast<std::size_t>(i)].at_tick = now + 40u * static_cast<std::uint64_t>(i + 1);
            events[static_cast<std::size_t>(i)].event.x = x;
            events[static_cast<std::size_t>(i)].event.y = y;
        }
        platform::script_events(events);
        return;
    }
    std::fprintf(stderr, "[Script] click_text %s: no such object on show\n", text.c_str());
}

void carry_out(const std::string& command, const std::string& argument)
{
    if (command == "shot") take_shot(argument);
    else if (command == "click_text") click_text(argument);
    else std::fprintf(stderr, "[Script] unknown page command %s\n", command.c_str());
}

}  // namespace

void install_page_script_commands() { platform::set_script_command_hook(carry_out); }
