// The match's commentary: MATCH_EVENT_HANDLER turns the events the match engine posts into live lines and an
// event log. It keeps the last 12 events in a ring queue, merges an event with the one before it by the
// combination rules (match_event_rules.cpp), swaps in weather and ground variants, picks a text variant by
// weight, decides which events are worth a live line (by the commentary mode, the event's priority and
// follow-on sequences), keeps a log of up to 700 events for the match report and appends that log to the
// event log files of the temporary folder (match_event_log.cpp). Lines are rendered by match_event_lines.cpp.
//
// Nothing the commentary draws touches the game's random stream: it has two generators of its own, seeded
// from the match (its clubs and date), one for posting and one for rendering.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "code/match/pitch_snapshot.h"
#include "code/services/match_events.h"

struct MATCH_STATS_BLOCK;

inline constexpr int event_queue_size = 12;
inline constexpr int event_log_capacity = 700;
inline constexpr int event_player_slots = 16;
inline constexpr std::uint8_t event_channel_none = 255;
inline constexpr std::uint8_t event_channel_reserved = 254;
// Longest rendered line.
inline constexpr std::size_t longest_event_line = 2000;

// Where a match's event log lies in the event log files, kept in its statistics block.
#pragma pack(push, 1)
struct EVENT_LOG_REF {
    std::int32_t offset;       // byte offset of the log in its file
    std::int32_t count;        // events in the log
    std::int32_t file_serial;  // serial of the file it was written to
    std::uint8_t human;        // 1: the human events files; 0: the computer events files
};
#pragma pack(pop)
static_assert(sizeof(EVENT_LOG_REF) == 13);

// A small generator of the commentary's own (splitmix64).
struct COMMENTARY_RANDOM {
    std::uint64_t state = 0;
    void seed(std::uint64_t value) { state = value; }
    // 0 .. limit - 1; 0 for a limit below 2.
    std::int32_t number(std::int32_t limit);
};

// A live line as the match screens show it: they copy it into their text object.
struct MATCH_LINE_TEXT {
    std::string text;
    std::uint16_t text_colour = 0;
    std::uint16_t background_colour = 0;
    int font = 0;
    std::uint32_t flags = 0;  // 0x30
    std::uint32_t type = 0;   // 1, or 0x1001 for a highlighted event
    bool set = false;         // false: the event gave no text (a hidden one)
};

class MATCH_EVENT_HANDLER final : public MATCH_EVENT_SINK {
public:
    // Empty queue and log, every channel free; reads the event table; with `play_crowd`, starts the crowd
    // loop on the current player slot's crowd channel.
    explicit MATCH_EVENT_HANDLER(bool play_crowd = false);
    ~MATCH_EVENT_HANDLER() override;
    MATCH_EVENT_HANDLER(const MATCH_EVENT_HANDLER&) = delete;
    MATCH_EVENT_HANDLER& operator=(const MATCH_EVENT_HANDLER&) = delete;

    void post_event(int id, ZEV_MATCH_ENGINE& engine, int first_player, int side, int second_player, int second_side,
                    std::int32_t value) override;

    // The priority of an event id (its display mark ignored); 0 outside 8000..8676.
    static int get_event_priority(int id);
    // The queued event to comment next (its current part chosen), or null; hands out its slot's pitch
    // snapshot when asked.
    const MATCH_EVENT* next_line(PITCH_SNAPSHOT* snapshot = nullptr);
    // True when, for every player slot whose flag is set, the line's time is over and its event sound ended.
    bool is_line_finished(const std::int32_t (&watching)[event_player_slots]);
    // Renders the current part of a queued event into `line`: colours, text fitted to `width`, its sound and
    // its display time.
    void show_line(const MATCH_EVENT* event, const MATCH_STATS_BLOCK* block, std::int32_t competition,
                   MATCH_LINE_TEXT* line, int width, bool two_lines, int font);
    // Part `part` of a logged event's report text; false when it has none (or no such part).
    bool get_report_text(const MATCH_EVENT& event, const MATCH_STATS_BLOCK* block, std::int32_t competition, int part,
                         std::string& text);
    // Appends the log to the event files and fills `ref`; true when at least one record was written.
    bool save_event_log(EVENT_LOG_REF* ref, int human);
    // Reads a log back; true when at least one record was read.
    bool load_event_log(const EVENT_LOG_REF& ref);

    // The fields other parts read or set.
    std::uint8_t follow_on_side = 255;
    std::uint8_t wrapped = 0;
    std::uint8_t snapshots_wanted = 0;
    std::uint8_t sequence_ended = 0;
    std::uint8_t pending = 0;
    std::int16_t log_length = 0;
    std::int16_t write_position = 0;
    std::int16_t pending_end = -1;
    std::int16_t read_position = 0;
    std::int16_t log_position = 0;
    std::uint8_t event_channel[event_player_slots];
    std::uint8_t crowd_channel[event_player_slots];
    std::array<MATCH_EVENT, event_queue_size> queue{};
    std::array<PITCH_SNAPSHOT, event_queue_size> snapshots{};
    std::array<MATCH_EVENT, event_log_capacity> log{};
    std::int32_t period_end_seen = -1;
    std::uint32_t shown_at[event_player_slots] = {};
    std::int32_t display_time = 0;
    std::uint8_t commentary_speed = 125;

    // The commentary's own generators (seeded from the match at its first event, or by a caller).
    COMMENTARY_RANDOM post_random;
    COMMENTARY_RANDOM line_random;
    void seed_from_match(std::int32_t home_id, std::int32_t away_id, int day, int year);
    void seed_lines(const MATCH_STATS_BLOCK& block);

private:
    void post_from(MATCH_EVENT event, ZEV_MATCH_ENGINE& engine, int depth);
    int combine(MATCH_EVENT& previous, MATCH_EVENT& next, const ZEV_MATCH_ENGINE& engine);
    int apply_conditions(int id, const ZEV_MATCH_ENGINE& engine);
    void reset_queue();
    void step_read_position();
    void start_crowd();

    bool log_slot_copied_ = false;  // the log position's slot is in the log already
    bool seeded_ = false;
    bool line_seeded_ = false;
    int shared_channel_ = -1;  // the untracked sounds' channel
};

// The player slot of the screen manager whose sounds and timing a call concerns (0..15).
int current_event_slot();

// The engine's handler when it is the commentary (null for the engine's own recorder).
MATCH_EVENT_HANDLER* commentary_of(const ZEV_MATCH_ENGINE& engine);

// The name under which commentary names a player of the block (player line 0..19 of the side): the short
// form, the full form once in five on a short line, and `namesake_form` where another person of either
// squad has the same short form. Empty for no player.
std::string get_match_player_name(const MATCH_STATS_BLOCK* block, int line, int side, bool short_line,
                                  int namesake_form, COMMENTARY_RANDOM* random);
