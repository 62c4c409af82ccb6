// The match event table: what the commentary says about each of the 677 match events (ids 8000 to 8676,
// numbered 0 to 676) and how it treats them, read from the current language's events file in the data folder
// (events_<lang>.cfg). The table is shared by every match event handler, which reads it when it is made.
//
// The events file, one line at a time, by its first character:
//   "=<number>,<priority>,<hidden>,<follow-on>,<highlight>,<context>,<sound pan>,<tracked sound>,<sweep>"
//        starts an event (a line with fewer fields takes the missing ones from the next line);
//   "><rarity>,<display time>,<sound file>" adds a variant to it (a larger rarity makes the variant rarer);
//   "G<text>" and "R<text>" give the last variant its game (live) text and its report text;
//   any other line is a comment.
// Texts: "|" separates the parts shown one after the other; "<X...>" is a token (letter X, then a form
// character); a "{...}" or "[...]" group right before a token, or right after its ">", is a grammar tag of the
// token and is never printed; any other group is dropped.
//
// A damaged file never stops the game: every fault is reported (REPORT_ERROR, with a developer text) and the
// event it belongs to takes the default variant; a missing file falls back to events_eng.cfg and then to a
// table of default variants.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/langlib.h"

inline constexpr int match_event_count = 677;
// Greatest context (queued events copied into the log with an event).
inline constexpr int largest_event_context = 11;
// Rarities a variant may have: ten times the largest still fits a selection weight.
inline constexpr int largest_event_rarity = 3276;
// Longest game or report text and sound name a file line gives; longer ones are cut with a report.
inline constexpr std::size_t longest_event_text = 999;
inline constexpr std::size_t longest_event_sound = 259;

struct MATCH_EVENT_VARIANT {
    std::int16_t weight = 1;          // in the file a rarity; after reading, the selection weight
    std::int16_t display_time = 700;  // ticks of the game clock the live line stays, before the speed
    char sound[longest_event_sound + 1] = {};  // file in the sounds folder; empty for none
    std::optional<std::string> game_text;      // required
    std::optional<std::string> report_text;
};

struct MATCH_EVENT_DEF {
    std::int8_t priority = -1;  // 0 ordinary, 1 important, 2 key event; -1 never defined
    std::uint8_t hidden = 0;
    std::uint8_t follow_on = 0;
    std::uint8_t highlight = 0;
    std::uint8_t context = 0;  // 0..11
    std::uint8_t sound_pan = 0;
    std::uint8_t tracked_sound = 0;
    std::uint8_t sweep = 0;
    std::vector<MATCH_EVENT_VARIANT> variants;  // empty when the default variant stands in
    std::int16_t variant_count = 0;
    std::int32_t total_weight = 0;

    // Variant `index` (0 .. variant_count - 1): the event's own, or the default variant.
    const MATCH_EVENT_VARIANT& variant(int index) const;
};

// The variant that stands for an event the file does not define: weight 1, display time 700, no sound,
// empty texts.
const MATCH_EVENT_VARIANT& default_event_variant();

// The events file of a language: events_fra.cfg for French ... events_kor.cfg for Korean, events_eng.cfg for
// any other.
const char* events_file_name(LANGUAGE_ID language);

class MATCH_EVENT_TABLE {
public:
    // Makes the table hold the current language's file; nothing when it already does; another language's
    // table is freed first.
    void read_config();
    // Frees every variant and text and forgets the language.
    void free_config();

    bool loaded() const { return loaded_; }
    LANGUAGE_ID language() const { return language_; }
    // Event number 0..676 (event id minus 8000).
    const MATCH_EVENT_DEF& event(int number) const { return events_[static_cast<std::size_t>(number)]; }

private:
    void read_text(const std::string& text);

    std::array<MATCH_EVENT_DEF, match_event_count> events_{};
    bool loaded_ = false;
    LANGUAGE_ID language_ = LANGUAGE_NONE;
};

// The game's one event table, shared by every handler.
MATCH_EVENT_TABLE& match_event_table();

// The variant that a draw in 0 .. total weight - 1 chooses: the variants in order, each taking as many draws
// as its weight. An event of one variant is variant 0 whatever the draw.
int pick_event_variant(const MATCH_EVENT_DEF& event, std::int32_t draw);

// One token of an event text, with the contents of its grammar groups.
struct EVENT_TEXT_TOKEN {
    char letter = 0;  // the token letter as written
    char form = 0;    // the character after the letter (0 when none)
    char case_form = 0;  // the character after that (0 when none)
    std::string first_tag;
    std::string second_tag;
};

// The number of parts of a text ("|" separates them).
int count_event_text_parts(const std::string& text);
// Part `part` of a text with its groups left out and every token replaced by what `token_text` gives for it
// (so the caller renders names through the grammar with the token's tags). A part beyond the last gives "".
std::string render_event_text_part(const std::string& text, int part,
                                   const std::function<std::string(const EVENT_TEXT_TOKEN&)>& token_text);

// What the tokens of one line stand for. Names are null when there are none.
struct EVENT_TEXT_VALUES {
    const char* competition = nullptr;
    int competition_attribute = 100;  // grammar attributes: 100 when nothing is known
    const char* final_name = nullptr;  // the competition's final
    int final_attribute = 100;
    std::int32_t value = 0;
    const char* first_player = nullptr;
    const char* second_player = nullptr;
    const char* club = nullptr;  // the event side's
    int club_attribute = 100;
    const char* other_club = nullptr;
    int other_club_attribute = 100;
    const char* referee = nullptr;  // the referee's name as the line gives it; null: "The referee"
    bool report = false;            // a match report line, not a live one
};

// How a live line looks: the event side's kit, the other side's, red on black or yellow on black.
enum class EVENT_LINE_LOOK : std::uint8_t { own_kit, other_kit, red, yellow };

// The text of one token: names go through the grammar with the token's tags. O, Y and R without f print
// nothing and, in a live line, set the line's look. An unknown letter is reported and prints nothing.
std::string event_token_text(const EVENT_TEXT_TOKEN& token, const EVENT_TEXT_VALUES& values, EVENT_LINE_LOOK& look);
