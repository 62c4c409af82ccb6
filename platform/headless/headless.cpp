// The headless back-end: an in-memory screen, a virtual clock moved on by the event pump, scripted input,
// a null audio device and recorded system message boxes.
#include "platform/headless/headless.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/video.h"

namespace platform {
namespace {

// An event travels from script to pending when its tick comes, and from pending to the caller of
// poll_event. Commands wait in a list of their own and go to the hook.
struct HEADLESS_STATE {
    std::uint64_t now = 0;
    std::uint64_t step = 4;
    std::vector<SCRIPTED_EVENT> script;  // kept in order of their ticks
    std::vector<SCRIPTED_COMMAND> commands;  // in order of their ticks
    SCRIPT_COMMAND_HOOK command_hook = nullptr;
    std::deque<EVENT> pending;
    std::vector<RECORDED_SYSTEM_BOX> boxes;
    std::vector<std::uint16_t> last_frame;
    // Describes last_frame and points into its storage, so the two must be changed together. Null
    // pixels mean there is no frame to save.
    FRAME_BUFFER last_frame_view;
    bool idle_sleeps = false;
};

HEADLESS_STATE state;

// Relies on the script being sorted: everything before the first future event is due. With ticks
// 4, 8 and 12 and the clock at 8, the first two move to pending in that order and the third stays.
void release_due_events()
{
    auto due = std::find_if(state.script.begin(), state.script.end(),
                            [](const SCRIPTED_EVENT& e) { return e.at_tick > state.now; });
    for (auto it = state.script.begin(); it != due; ++it) state.pending.push_back(it->event);
    state.script.erase(state.script.begin(), due);
}

bool headless_open_video(const VIDEO_MODE&, const FRAME_BUFFER& frame)
{
    // The copy is packed without padding, so its pitch is the width even when the caller's frame
    // has a larger one.
    state.last_frame.assign(static_cast<std::size_t>(frame.width) * frame.height, 0);
    state.last_frame_view = frame;
    state.last_frame_view.pixels = state.last_frame.data();
    state.last_frame_view.pitch = frame.width;
    return true;
}

// A headless run started with TACTIVO_FRAME_PNG=<file> leaves its last frame there when its screen closes.
void headless_close_video()
{
    const char* path = std::getenv("TACTIVO_FRAME_PNG");
    if (path && *path && state.last_frame_view.pixels) write_png(state.last_frame_view, path);
}

void headless_present(const FRAME_BUFFER& frame, int x1, int y1, int x2, int y2)
{
    // Row offsets into last_frame are worked out from frame.width, so a frame of another size
    // would be copied to the wrong places or past the end. The rectangle includes x2 and y2 and
    // must lie inside the frame: x1 = 2 and x2 = 5 copy four pixels a row.
    if (state.last_frame_view.width != frame.width || state.last_frame_view.height != frame.height) return;
    for (int y = y1; y <= y2; ++y)
        std::memcpy(&state.last_frame[static_cast<std::size_t>(y) * frame.width + x1],
                    frame.pixels + static_cast<std::size_t>(y) * frame.pitch + x1,
                    static_cast<std::size_t>(x2 - x1 + 1) * sizeof(std::uint16_t));
}

void headless_set_cursor(CURSOR) {}
void headless_show_pointer(bool) {}

// A page command runs once every input scripted before it has been taken.
void run_due_command()
{
    // Callers release due events first, so an event with the same tick as the command is already
    // pending and holds the command back until it has been polled.
    if (state.commands.empty() || state.commands.front().at_tick > state.now || !state.pending.empty()) return;
    if (!state.script.empty() && state.script.front().at_tick <= state.commands.front().at_tick) return;
    // Copied and removed before the hook is called, so the hook may poll, load or clear scripts
    // without running this command again or losing its strings. At most one command runs per call.
    const SCRIPTED_COMMAND command = state.commands.front();
    state.commands.erase(state.commands.begin());
    if (state.command_hook) state.command_hook(command.command, command.argument);
    else std::fprintf(stderr, "[Script] %s %s: nothing carries out page commands\n", command.command.c_str(),
                      command.argument.c_str());
}

bool headless_poll_event(EVENT& event)
{
    // The clock moves even when an event is returned. Ten events due at the same tick therefore
    // take ten polls and, at the default step, 40 ticks. Moving it before the release lets an
    // event that falls due in this step be returned by this very call.
    state.now += state.step;
    release_due_events();
    run_due_command();
    if (state.pending.empty()) return false;
    event = state.pending.front();
    state.pending.pop_front();
    return true;
}

void headless_wait_for_events(int milliseconds)
{
    // Widened before the multiplication so that a long wait cannot overflow an int. At 4,000 ticks
    // a second, 10 ms gives 10 * 4000 / 1000 = 40 ticks.
    if (milliseconds > 0) state.now += static_cast<std::uint64_t>(milliseconds) * ticks_per_second / 1000;
    release_due_events();
    run_due_command();
    // The real sleep is skipped when input is pending, so released events are not held up.
    if (state.idle_sleeps && milliseconds > 0 && state.pending.empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::uint64_t headless_clock_ticks() { return state.now; }

bool headless_open_audio(int& samples_per_second)
{
    // Opening succeeds with a rate of 0, since nothing here plays samples.
    samples_per_second = 0;
    return true;
}

void headless_close_audio() {}

void headless_message_box(const char* caption, const char* text)
{
    // Null becomes an empty string, because a std::string must not be built from a null pointer.
    state.boxes.push_back({caption ? caption : "", text ? text : ""});
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
}

bool parse_number(std::istringstream& words, long& value)
{
    std::string word;
    if (!(words >> word)) return false;
    char* end = nullptr;
    errno = 0;
    // Base 0 reads "0x0D" as 13 and "13" as 13, but also takes a leading zero as octal, so "010"
    // is 8. The test of end refuses trailing letters as in "12px", and the range keeps the later
    // casts to int exact.
    value = std::strtol(word.c_str(), &end, 0);
    return errno == 0 && end && *end == '\0' && value >= -1000000 && value <= 1000000;
}

}  // namespace

namespace detail {
const BACKEND_OPS& headless_backend()
{
    // Filled by position: the entries must stay in the order of the members of BACKEND_OPS.
    static const BACKEND_OPS ops{headless_open_video,  headless_close_video,     headless_present,
                                 headless_set_cursor,  headless_show_pointer,    headless_poll_event,
                                 headless_wait_for_events, headless_clock_ticks, headless_open_audio,
                                 headless_close_audio, true,                     headless_message_box};
    return ops;
}
}  // namespace detail

void script_events(const std::vector<SCRIPTED_EVENT>& events)
{
    for (const auto& event : events) {
        // upper_bound finds the place behind events of the same tick, so events with equal times
        // are released in the order they were added, also across several calls.
        auto at = std::upper_bound(state.script.begin(), state.script.end(), event.at_tick,
                                   [](std::uint64_t tick, const SCRIPTED_EVENT& e) { return tick < e.at_tick; });
        state.script.insert(at, event);
    }
}

// Page commands count too, so a loop that polls until this is false also gets the last one carried
// out.
bool scripted_input_remaining() { return !state.script.empty() || !state.pending.empty() || !state.commands.empty(); }

// Leaves the clock, the step, the hook and the last frame as they are; reset_headless puts those
// back as well.
void clear_scripted_events()
{
    state.script.clear();
    state.pending.clear();
    state.commands.clear();
}

void set_script_command_hook(SCRIPT_COMMAND_HOOK hook) { state.command_hook = hook; }

// Only the time changes here; events that have become due are released by the next poll or wait.
void advance_virtual_clock(std::uint64_t ticks) { state.now += ticks; }
void set_virtual_clock_step(std::uint64_t ticks) { state.step = ticks; }

bool save_frame_png(const std::string& path)
{
    if (current_backend() != BACKEND::headless || !state.last_frame_view.pixels) return false;
    return write_png(state.last_frame_view, path);
}

const std::vector<RECORDED_SYSTEM_BOX>& recorded_system_boxes() { return state.boxes; }
void clear_recorded_system_boxes() { state.boxes.clear(); }

void reset_headless()
{
    state.script.clear();
    state.commands.clear();
    state.command_hook = nullptr;
    state.pending.clear();
    state.boxes.clear();
    state.now = 0;
    state.step = 4;
    state.last_frame.clear();
    // Clearing last_frame alone would leave this view pointing at pixels that no longer count as
    // the frame.
    state.last_frame_view = FRAME_BUFFER{};
    state.idle_sleeps = false;
}

void set_headless_idle_sleeps(bool sleeps) { state.idle_sleeps = sleeps; }

bool parse_event_script(const std::string& text, std::vector<SCRIPTED_EVENT>& events, std::string& error,
                        std::vector<SCRIPTED_COMMAND>* commands)
{
    struct KIND_NAME {
        const char* name;
        EVENT_KIND kind;
        // How many values the line must give, no fewer and no more; at most two, the size of the
        // values array below.
        int numbers;
    };
    static const KIND_NAME kinds[] = {
        {"key", EVENT_KIND::key_down, 1},     {"shift_key", EVENT_KIND::key_down, 1},
        {"char", EVENT_KIND::character, 1},
        {"move", EVENT_KIND::mouse_move, 2},  {"left_down", EVENT_KIND::left_down, 2},
        {"left_up", EVENT_KIND::left_up, 2},  {"right_down", EVENT_KIND::right_down, 2},
        {"right_up", EVENT_KIND::right_up, 2}, {"wheel", EVENT_KIND::wheel, 1},
        {"activate", EVENT_KIND::activate, 1}, {"paint", EVENT_KIND::paint, 0},
        {"close", EVENT_KIND::close, 0},      {"quit", EVENT_KIND::quit, 1},
    };
    // Results gather in local lists and reach the caller's only after the last line has parsed, so
    // an early return from fail leaves those untouched.
    std::vector<SCRIPTED_EVENT> parsed;
    std::vector<SCRIPTED_COMMAND> parsed_commands;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a '#', find gives npos and the whole line stays. The cut comes before any
        // parsing, so a click_text text cannot contain a '#'.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        auto fail = [&](const char* why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        char* end = nullptr;
        errno = 0;
        unsigned long long milliseconds = std::strtoull(first.c_str(), &end, 10);
        // strtoull accepts a minus sign and wraps the value round, so the sign is refused by hand.
        // The limit is 365 days, 31,536,000,000 ms, which keeps the multiplication by
        // ticks_per_second far from overflow. A time of 1500 becomes tick 6000.
        if (errno != 0 || *end != '\0' || first[0] == '-' || milliseconds > 1000ull * 86400 * 365)
            return fail("the time must be milliseconds");
        std::string name;
        words >> name;
        if (name == "shot" || name == "click_text") {
            std::string argument;
            // Takes the rest of the line, since a text may hold blanks; trailing blanks and the
            // '\r' of a Windows line ending are trimmed below.
            std::getline(words >> std::ws, argument);
            while (!argument.empty() && (argument.back() == ' ' || argument.back() == '\r')) argument.pop_back();
            if (argument.empty()) return fail(name == "shot" ? "a shot needs a name" : "click_text needs a text");
            if (name == "shot" && argument.find_first_of("/\\ ") != std::string::npos)
                return fail("a shot's name is one word without folders");
            // A caller without a command list gets an error rather than a script that silently
            // lost its commands.
            if (!commands) return fail("page commands are not taken here");
            parsed_commands.push_back({milliseconds * ticks_per_second / 1000, name, argument});
            continue;
        }
        const KIND_NAME* kind = nullptr;
        for (const auto& candidate : kinds)
            if (name == candidate.name) kind = &candidate;
        if (!kind) return fail("unknown event");
        long values[2] = {0, 0};
        for (int i = 0; i < kind->numbers; ++i)
            if (!parse_number(words, values[i])) return fail("missing or bad number");
        std::string rest;
        if (words >> rest) return fail("too many values");

        SCRIPTED_EVENT scripted;
        scripted.at_tick = milliseconds * ticks_per_second / 1000;
        EVENT& event = scripted.event;
        event.kind = kind->kind;
        switch (kind->kind) {
        case EVENT_KIND::key_down:
            event.key = static_cast<int>(values[0]);
            // Both key names map to the same kind, so only the name tells whether Shift was held.
            event.shift = name == "shift_key" ? 1 : 0;
            break;
        case EVENT_KIND::character:
            if (values[0] < 0 || values[0] > 255) return fail("a character is one byte");
            event.character = static_cast<std::uint8_t>(values[0]);
            break;
        case EVENT_KIND::wheel: event.delta = static_cast<int>(values[0]); break;
        case EVENT_KIND::activate: event.active = values[0] != 0; break;
        case EVENT_KIND::quit: event.code = static_cast<int>(values[0]); break;
        // The mouse moves and buttons. Paint and close also end up here, with both values still 0.
        default:
            event.x = static_cast<int>(values[0]);
            event.y = static_cast<int>(values[1]);
            break;
        }
        parsed.push_back(scripted);
    }
    events.insert(events.end(), parsed.begin(), parsed.end());
    if (commands) commands->insert(commands->end(), parsed_commands.begin(), parsed_commands.end());
    return true;
}

bool load_event_script(const std::string& path, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::vector<SCRIPTED_EVENT> events;
    std::vector<SCRIPTED_COMMAND> commands;
    if (!parse_event_script(text.str(), events, error, &commands)) {
        error = path + ", " + error;
        return false;
    }
    // Script times count from the moment of loading: a line at 500 ms is tick 2000, and loaded at
    // tick 1000 it falls due at 3000.
    for (auto& event : events) event.at_tick += state.now;
    script_events(events);
    for (auto& command : commands) {
        command.at_tick += state.now;
        // Same rule as in script_events: behind commands of equal tick, so a later script does not
        // overtake an earlier one.
        auto at = std::upper_bound(state.commands.begin(), state.commands.end(), command.at_tick,
                                   [](std::uint64_t tick, const SCRIPTED_COMMAND& c) { return tick < c.at_tick; });
        state.commands.insert(at, command);
    }
    return true;
}

}  // namespace platform
