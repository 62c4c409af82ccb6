// A paragraph with clickable words: the text and a list of hot words, each with the action it triggers. Drawing
// lays the text out with word wrap in a box of the current screen, one text object per line in consecutive rows
// of an area, with clickable objects over every occurrence of each hot word (split where a word wraps).
//
// Inside the text '\n' ends a line, "#xxxx#" is one 16-bit character that is never split, and '|' is drawn as a
// blank that never breaks a line (the layout puts it in place of blanks before a '?').
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BLOB_LIST;

constexpr int hot_word_size = 200;

struct HOT_WORD {
    char word[hot_word_size];  // matched exactly
    std::int32_t link;         // the action code given to the clickable objects
    std::int32_t object;       // the record the action opens
};
static_assert(sizeof(HOT_WORD) == 208);

// Drawing flags.
constexpr std::uint16_t comp_text_centre = 1;
constexpr std::uint16_t comp_text_first_line_only = 2;
// How far the right edge moves in when a text laid out with a maximum needs more lines than it allows.
constexpr int comp_text_narrowing = 22;

class COMP_TEXT {
public:
    explicit COMP_TEXT(const char* text = nullptr);
    ~COMP_TEXT();
    COMP_TEXT(const COMP_TEXT&) = delete;
    COMP_TEXT& operator=(const COMP_TEXT&) = delete;

    // A new composite text with the other's text and hot words (an empty one for null).
    static std::unique_ptr<COMP_TEXT> copy(const COMP_TEXT* other);

    // Drops the text and the hot words; 1.
    int clear();
    // Replaces the text; 0 after an error report for a null text (the old text is gone then).
    int set_text(const char* text);
    // Appends to the text; 0 after an error report for a null text.
    int add_text(const char* text);
    // 1 when the word is listed with this action (now or already); 0 for a null word, one of 200 characters or
    // more, or a word already listed with another action.
    int add_hot_word(const char* word, std::int32_t link, std::int32_t object);

    // Lays the text out between left_x and right_x in the font and adds its objects to the area from `row` on
    // (flags: comp_text_centre, comp_text_first_line_only; maximum_lines 0 for no maximum). `row` ends on the
    // last row used. 0 when there is no text.
    int draw(std::int16_t area, int left_x, int right_x, int& row, std::int16_t font, std::int16_t colour,
             std::uint16_t flags, std::uint8_t maximum_lines);

    const char* text() const { return text_ ? text_->c_str() : nullptr; }
    const BLOB_LIST* hot_words() const { return hot_words_.get(); }

private:
    std::optional<std::string> text_;
    std::unique_ptr<BLOB_LIST> hot_words_;
};

// The lines of a text wrapped to a box width in a font, as the drawing lays them out; marks blanks before a '?'
// in the text when it has to wrap. Every character of the text is kept one for one ('\n' becomes a blank).
std::vector<std::string> lay_out_comp_text(std::string& text, int font, int box_width);
