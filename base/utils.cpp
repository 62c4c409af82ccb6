/*
 * Compares, recases, splits, trims and copies zero-terminated 8-bit texts. A 256-entry table built
 * at compile time gives each byte a sort key and both cases; comparison and case changes read it,
 * while the other functions work on the bytes directly. Splitting and trimming change the caller's
 * text in place and never lengthen it.
 */
#include "base/utils.h"

#include <array>
#include <cstring>

#include "base/report.h"

namespace {

constexpr int swedish = 10;

struct ACCENTED_PAIR {
    std::uint8_t capital;
    std::uint8_t small;
    char base;  // the plain capital the pair sorts with
};

// The accented case pairs of the character set and the letter each sorts with.
constexpr ACCENTED_PAIR accented_pairs[] = {
    {0xC0, 0xE0, 'A'}, {0xC1, 0xE1, 'A'}, {0xC2, 0xE2, 'A'}, {0xC3, 0xE3, 'A'}, {0xC4, 0xE4, 'A'},
    {0xC5, 0xE5, 'A'}, {0xC6, 0xE6, 'A'}, {0xC7, 0xE7, 'C'}, {0xC8, 0xE8, 'E'}, {0xC9, 0xE9, 'E'},
    {0xCA, 0xEA, 'E'}, {0xCB, 0xEB, 'E'}, {0xCC, 0xEC, 'I'}, {0xCD, 0xED, 'I'}, {0xCE, 0xEE, 'I'},
    {0xCF, 0xEF, 'I'}, {0xD0, 0xF0, 'D'}, {0xD1, 0xF1, 'N'}, {0xD2, 0xF2, 'O'}, {0xD3, 0xF3, 'O'},
    {0xD4, 0xF4, 'O'}, {0xD5, 0xF5, 'O'}, {0xD6, 0xF6, 'O'}, {0xD8, 0xF8, 'O'}, {0xD9, 0xF9, 'U'},
    {0xDA, 0xFA, 'U'}, {0xDB, 0xFB, 'U'}, {0xDC, 0xFC, 'U'}, {0xDD, 0xFD, 'Y'}, {0x8A, 0x9A, 'S'},
    {0x8C, 0x9C, 'O'}, {0x9F, 0xFF, 'Y'},
};

// Starts with every byte mapped to itself, then overwrites the exceptions, so a byte without a
// case pair, such as a digit, keeps its own value in all three fields.
constexpr std::array<CHARACTER_ENTRY, 256> build_character_table()
{
    std::array<CHARACTER_ENTRY, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<std::uint8_t>(c);
        table[c] = {byte, byte, byte};
    }
    // Control bytes take the values of a blank, which is why the case functions must pass them
    // through themselves: a line break looked up here would come back as a blank.
    for (int c = 0; c < 32; ++c) table[c] = {32, 32, 32};
    for (int c = 'A'; c <= 'Z'; ++c) {
        const auto capital = static_cast<std::uint8_t>(c);
        const auto small = static_cast<std::uint8_t>(c - 'A' + 'a');
        table[capital] = {capital, capital, small};
        table[small] = {small, capital, small};
    }
    for (const auto& pair : accented_pairs) {
        const auto base = static_cast<std::uint8_t>(pair.base);
        table[pair.capital] = {base, pair.capital, pair.small};
        // The small letter gets the small base letter as its key: 0xE9 has key 'e', upper case
        // 0xC9 and lower case 0xE9.
        table[pair.small] = {static_cast<std::uint8_t>(base - 'A' + 'a'), pair.capital, pair.small};
    }
    table[0xDF] = {'s', 0xDF, 0xDF};  // sharp s
    table[0xA2] = {'c', 0xA2, 0xA2};  // cent sign
    return table;
}

constexpr std::array<CHARACTER_ENTRY, 256> character_table = build_character_table();

}  // namespace

const CHARACTER_ENTRY& character_entry(unsigned char c) { return character_table[c]; }

// Walks both texts byte by byte and decides at the first difference. A null text sorts before any
// other, even an empty one, and a text that is the start of the other sorts first. A result of 0
// does not mean identical bytes: outside Swedish, 0xC9 and 'e' are equal when case is ignored.
int compare_localised_text_in(int language, const char* a, const char* b, int case_sensitive, int maximum_length)
{
    if (!a) return b ? -1 : 0;
    if (!b) return 1;
    for (int i = 0;; ++i) {
        if (maximum_length > 0 && i >= maximum_length) return 0;
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        // The end must be tested on the raw bytes, because the table maps byte 0 to 32 and a
        // terminator would then pass for a blank.
        if (ca == 0 || cb == 0) {
            if (ca == cb) return 0;
            return ca ? 1 : -1;
        }
        if (language != swedish) {
            ca = character_table[ca].sort_key;
            cb = character_table[cb].sort_key;
        }
        // Comes after the sort key, so an accented capital has already become a plain capital and
        // is lowered to the plain small letter.
        if (!case_sensitive) {
            ca = character_table[ca].lower;
            cb = character_table[cb].lower;
        }
        if (ca != cb) return ca < cb ? -1 : 1;
    }
}

char to_upper_char(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 ? c : static_cast<char>(character_table[byte].upper);
}

char to_lower_char(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 32 ? c : static_cast<char>(character_table[byte].lower);
}

// Both searches start at length / 2 and move outwards, the left one down to index 1 and the right
// one up to the last character. In "ab cd ef" the middle is 4, and step 1 finds no blank at 3 but
// one at 5, which becomes the line break.
int split_line_at_middle(char* text, int search_left, int search_right)
{
    if (!text || !*text) return 0;
    const int length = static_cast<int>(std::strlen(text));
    const int middle = length / 2;
    for (int step = 0;; ++step) {
        const int left = middle - step;
        const int right = middle + step;
        const bool left_alive = search_left && left >= 1;
        const bool right_alive = search_right && right <= length - 1;
        if (!left_alive && !right_alive) return 0;
        if (left_alive && text[left] == ' ') {
            text[left] = '\n';
            return 1;
        }
        if (right_alive && text[right] == ' ') {
            text[right] = '\n';
            return 1;
        }
    }
}

void trim_control_characters(char* text)
{
    if (!text) {
        REPORT_ERROR();
        return;
    }
    std::size_t start = 0;
    while (text[start] && static_cast<unsigned char>(text[start]) < 32) ++start;
    std::size_t length = std::strlen(text + start);
    // The ranges overlap, so this needs memmove; the extra byte carries the terminator along.
    std::memmove(text, text + start, length + 1);
    while (length > 0 && static_cast<unsigned char>(text[length - 1]) < 32) text[--length] = '\0';
}

int copy_text_bounded(char* buffer, int capacity, const char* text)
{
    if (!buffer || capacity < 1) return 0;
    const std::size_t length = text ? std::strlen(text) : 0;
    // One byte is kept for the terminator: capacity 5 cuts "Hello!" to "Hell" and returns 4. The
    // subtraction cannot go below zero because capacities under 1 were turned away above.
    const std::size_t n = length < static_cast<std::size_t>(capacity - 1) ? length : static_cast<std::size_t>(capacity - 1);
    // A null text has length 0 and is never handed to memcpy; the buffer just becomes empty.
    if (n) std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}
