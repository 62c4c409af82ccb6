// The commentary's seams. The match engine posts its events to a MATCH_EVENT_SINK that MATCH_EVENT_SERVICES
// makes for it (match day's commentary handler); the commentary plays its event sounds and crowd loop through
// MATCH_SOUND_CALLS (the shell, on the game's sound player). Both installed by the shell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class ZEV_MATCH_ENGINE;

inline constexpr int first_match_event = 8000;
inline constexpr int last_match_event = 8676;

// One event as the commentary queues and logs it, and as the event log files hold it.
#pragma pack(push, 1)
struct MATCH_EVENT {
    std::int16_t id;             // 8000..8676; 0 an empty slot; bit 15 the display mark (a multi-part text shown)
    std::int16_t variant;        // the text variant chosen
    std::uint8_t minute;         // the minute shown
    std::int8_t first_player;    // player line 0..19 of the side in the statistics block; -1 none
    std::uint8_t side;           // 0 home, 1 away: the event's side and the first player's
    std::int8_t second_player;   // player line 0..19; -1 none
    std::int8_t second_side;     // -1 none
    std::int32_t value;          // the number the event carries
    std::uint8_t part;           // 255 before display; else the text part being shown
};
#pragma pack(pop)
static_assert(sizeof(MATCH_EVENT) == 14);
static_assert(offsetof(MATCH_EVENT, minute) == 4 && offsetof(MATCH_EVENT, second_side) == 8);
static_assert(offsetof(MATCH_EVENT, value) == 9 && offsetof(MATCH_EVENT, part) == 13);

inline constexpr std::int16_t event_display_mark = static_cast<std::int16_t>(0x8000);
inline constexpr std::uint8_t event_part_unshown = 255;

// The id of an event without its display mark.
inline int event_id_of(const MATCH_EVENT& event) { return static_cast<std::uint16_t>(event.id) & 0x7FFF; }

// What the engine posts its events to. The commentary mode is 0 (every event commented), 1 (key events
// only: the start) or 3 (important and key events); the engine sets 0 through a penalty shoot-out and puts
// the previous mode back after it.
class MATCH_EVENT_SINK {
public:
    virtual ~MATCH_EVENT_SINK() = default;

    std::uint8_t commentary_mode = 1;

    // An event of the match: first player and second player are player lines (-1 or 255 none), second side
    // -1 (or 255) none. An id outside 8000..8676 or a bad side is ignored.
    virtual void post_event(int id, ZEV_MATCH_ENGINE& engine, int first_player, int side, int second_player,
                            int second_side, std::int32_t value) = 0;
};

// Default: no handler is made, and the engine keeps its events in a recorder of its own that says nothing
// (no commentary, no event log).
class MATCH_EVENT_SERVICES {
public:
    virtual ~MATCH_EVENT_SERVICES() = default;
    // A new handler for one match (commentary mode 1); with `play_crowd` it starts the crowd loop at once.
    virtual std::unique_ptr<MATCH_EVENT_SINK> make_handler(bool /*play_crowd*/) const { return nullptr; }
};

// Default: no sound device, so nothing plays and nothing is ever playing.
class MATCH_SOUND_CALLS {
public:
    virtual ~MATCH_SOUND_CALLS() = default;
    // Plays a file of the sounds folder (pan 0 left, 1 right, 2 centre), once or looping; the channel, or
    // -1 when it cannot play.
    virtual int play_sound(int /*pan*/, const char* /*file*/, bool /*loop*/) const { return -1; }
    virtual bool is_playing(int /*channel*/) const { return false; }
    virtual void stop_sound(int /*channel*/) const {}
};
