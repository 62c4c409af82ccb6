/*
 * Wraps a paragraph into lines by measured width and turns it into display objects: text for the
 * lines, then clickable regions over the hot words. The layout keeps the character count, so the
 * lines put end to end are as long as the text; draw() relies on this to turn an index in the text
 * into a line and a column. Text and hot words are held apart: set_text() leaves the word list
 * alone, and the words are searched for anew at each draw.
 */
#include "base/comp_text.h"

#include <cstring>

#include "base/blob_list.h"
#include "base/display_services.h"
#include "base/report.h"

namespace {

constexpr int text_object = 1;
constexpr int region_object = 2;

int width_of(int font, const std::string& text) { return text_width(font, text.c_str()); }

// Blanks directly before a '?' become '|' so the mark stays with its word.
void bind_question_marks(std::string& text)
{
    // Each '?' is walked back over the blanks before it, so "Ready  ?" becomes "Ready||?";
    // replacing one for one keeps all indexes valid.
    for (std::size_t i = text.find('?'); i != std::string::npos; i = text.find('?', i + 1))
        for (std::size_t j = i; j > 0 && text[j - 1] == ' '; --j) text[j - 1] = '|';
}

// Ends an over-wide line at its last break point (a blank, or the end of an escape); what follows the break
// starts the next line. An escape that was just added and caused the overflow moves whole.
std::string break_line(std::string& line, bool escape_just_added)
{
    // Position 0 is no break point, so the part that stays is never empty. The line must hold a
    // character, or size() - 1 would wrap round.
    for (std::size_t p = line.size() - 1; p >= 1; --p) {
        if (line[p] == '#' && p > 5 && line[p - 5] == '#') {
            // p is the closing '#' and p - 5 the opening one. If a new escape overflows at the end
            // of a 10-character line, p is 9 and the cut is at 4, before it; an earlier escape
            // stays and the cut falls after it.
            const std::size_t cut = escape_just_added && p == line.size() - 1 ? p - 5 : p + 1;
            std::string rest = line.substr(cut);
            line.erase(cut);
            return rest;
        }
        if (line[p] == ' ') {
            std::string rest = line.substr(p + 1);
            // The blank stays on the line it ends, so no character is lost.
            line.erase(p + 1);
            return rest;
        }
    }
    // With no break point the line keeps even the piece that overflowed, and the next line starts
    // empty.
    return {};
}

struct PLACED_LINE {
    int left;
    int right;
    std::size_t start;  // index of its first character in the text
};

}  // namespace

std::vector<std::string> lay_out_comp_text(std::string& text, int font, int box_width)
{
    std::vector<std::string> lines;
    // A text that fits on one line is left as it is, blanks before a '?' included. An empty text
    // gives no lines.
    if (text.find('\n') == std::string::npos && width_of(font, text) <= box_width) {
        if (!text.empty()) lines.push_back(text);
        return lines;
    }
    bind_question_marks(text);
    std::string line;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            // The blank takes the place of the '\n' and is not measured: "ab\ncd" gives "ab " and
            // "cd", still 5 characters.
            line += ' ';
            lines.push_back(std::move(line));
            line.clear();
            ++i;
            continue;
        }
        const bool escape = text[i] == '#' && i + 5 < text.size() && text[i + 5] == '#';
        const std::size_t piece = escape ? 6 : 1;
        line.append(text, i, piece);
        i += piece;
        if (width_of(font, line) > box_width) {
            std::string rest = break_line(line, escape);
            lines.push_back(std::move(line));
            line = std::move(rest);
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

COMP_TEXT::COMP_TEXT(const char* text)
{
    if (text) set_text(text);
}

// Defined here because the header only declares BLOB_LIST, and unique_ptr needs the complete type
// to delete it.
COMP_TEXT::~COMP_TEXT() = default;

std::unique_ptr<COMP_TEXT> COMP_TEXT::copy(const COMP_TEXT* other)
{
    auto result = std::make_unique<COMP_TEXT>();
    if (!other) return result;
    result->text_ = other->text_;
    if (other->hot_words_)
        for (const BLOB_NODE* node = other->hot_words_->head; node; node = node->next) {
            const auto* hot = static_cast<const HOT_WORD*>(node->item());
            // Going through add_hot_word() gives the new object a list of its own.
            result->add_hot_word(hot->word, hot->link, hot->object);
        }
    return result;
}

int COMP_TEXT::clear()
{
    text_.reset();
    hot_words_.reset();
    return 1;
}

int COMP_TEXT::set_text(const char* text)
{
    text_.reset();
    if (!text) {
        REPORT_ERROR();
        return 0;
    }
    text_ = text;
    return 1;
}

int COMP_TEXT::add_text(const char* text)
{
    if (!text) {
        REPORT_ERROR();
        return 0;
    }
    if (!text_) return set_text(text);
    *text_ += text;
    return 1;
}

int COMP_TEXT::add_hot_word(const char* word, std::int32_t link, std::int32_t object)
{
    // The terminator needs a place too, so the longest word has 199 characters.
    if (!word || std::strlen(word) >= static_cast<std::size_t>(hot_word_size)) {
        REPORT_ERROR();
        return 0;
    }
    if (!hot_words_) hot_words_ = std::make_unique<BLOB_LIST>();
    for (const BLOB_NODE* node = hot_words_->head; node; node = node->next) {
        const auto* listed = static_cast<const HOT_WORD*>(node->item());
        // A word keeps the action it was first listed with; a different one is refused without a
        // report.
        if (std::strcmp(listed->word, word) == 0) return listed->link == link && listed->object == object ? 1 : 0;
    }
    // Zeroed first, which supplies the terminator that the memcpy leaves out.
    HOT_WORD hot{};
    std::memcpy(hot.word, word, std::strlen(word));
    hot.link = link;
    hot.object = object;
    if (!hot_words_->add(&hot, sizeof hot)) {
        REPORT_ERROR();
        return 0;
    }
    return 1;
}

int COMP_TEXT::draw(std::int16_t area, int left_x, int right_x, int& row, std::int16_t font, std::int16_t colour,
                    std::uint16_t flags, std::uint8_t maximum_lines)
{
    if (!text_) return 0;
    std::vector<std::string> lines = lay_out_comp_text(*text_, font, right_x - left_x + 1);
    // Both edges belong to the box: 10 to 109 is 100 wide, and 78 after the narrowing. This is
    // done once, so the text may still take more lines than the maximum.
    if (maximum_lines > 0 && lines.size() > maximum_lines) {
        right_x -= comp_text_narrowing;
        lines = lay_out_comp_text(*text_, font, right_x - left_x + 1);
    }
    if (lines.empty()) return 1;

    const bool centre = flags & comp_text_centre;
    const bool first_line_only = flags & comp_text_first_line_only;
    const int box_width = right_x - left_x + 1;
    std::vector<PLACED_LINE> placed;
    std::size_t start = 0;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        PLACED_LINE p{left_x, right_x, start};
        if (centre) {
            const int w = width_of(font, lines[j]);
            p.left = left_x + (box_width - w) / 2;
            p.right = p.left + w - 1;
        }
        placed.push_back(p);
        start += lines[j].size();
        // Lines that are not shown are placed all the same, because the hot word search needs
        // their starts.
        if (first_line_only && j > 0) continue;
        DISPLAY_OBJECT_REQUEST request;
        request.type = text_object;
        request.left_x = p.left;
        request.right_x = p.right;
        request.row = row + static_cast<int>(j);
        request.font = font;
        request.colour = static_cast<std::uint16_t>(colour);
        request.text = lines[j].c_str();
        request.area = area;
        add_display_object(request);
    }

    auto line_of = [&](std::size_t index) -> int {
        for (std::size_t j = 0; j < lines.size(); ++j)
            if (index >= placed[j].start && index < placed[j].start + lines[j].size()) return static_cast<int>(j);
        return -1;
    };
    auto add_region = [&](const HOT_WORD& hot, int line, int left, int right) {
        if (first_line_only && line > 0) return;
        DISPLAY_OBJECT_REQUEST request;
        request.type = region_object;
        request.left_x = left;
        request.right_x = right;
        request.row = row + line;
        request.font = font;
        request.action = hot.link;
        request.parameter = hot.object;
        request.area = area;
        add_display_object(request);
    };

    if (hot_words_) {
        const std::string& text = *text_;
        for (const BLOB_NODE* node = hot_words_->head; node; node = node->next) {
            const auto& hot = *static_cast<const HOT_WORD*>(node->item());
            const std::size_t length = std::strlen(hot.word);
            // find() would match an empty word at every index, and at + length - 1 would fall
            // before the match.
            if (length == 0) continue;
            for (std::size_t at = text.find(hot.word); at != std::string::npos; at = text.find(hot.word, at + 1)) {
                const int first = line_of(at);
                const int last = line_of(at + length - 1);
                if (first < 0 || last < 0) {
                    REPORT_ERROR();
                    break;
                }
                const std::string& first_line = lines[static_cast<std::size_t>(first)];
                const std::string& last_line = lines[static_cast<std::size_t>(last)];
                const std::size_t first_column = at - placed[static_cast<std::size_t>(first)].start;
                const std::size_t last_column = at + length - 1 - placed[static_cast<std::size_t>(last)].start;
                // The edges come from measuring the line up to the word's first character, then up
                // to and including its last.
                const int left = placed[static_cast<std::size_t>(first)].left + width_of(font, first_line.substr(0, first_column));
                const int right = placed[static_cast<std::size_t>(last)].left + width_of(font, last_line.substr(0, last_column + 1));
                if (first == last) {
                    add_region(hot, first, left, right);
                    continue;
                }
                // A wrapped word covers the rest of its first line, the full width of lines in
                // between and the beginning of its last line.
                add_region(hot, first, left, placed[static_cast<std::size_t>(first)].right);
                for (int j = first + 1; j < last; ++j)
                    add_region(hot, j, placed[static_cast<std::size_t>(j)].left, placed[static_cast<std::size_t>(j)].right);
                add_region(hot, last, placed[static_cast<std::size_t>(last)].left, right);
            }
        }
    }
    // Three lines from row 5 leave the caller's row at 7; with only the first line shown it stays
    // at 5.
    if (!first_line_only) row += static_cast<int>(lines.size()) - 1;
    return 1;
}
