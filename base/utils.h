// Text utilities for the game's 8-bit (Windows-1252) texts: the character table, comparing names the way the
// game's languages sort them, case changes, ordinals, small numbers in words, splitting and trimming.
#pragma once

#include <cstdint>

// One entry of the character table: the byte's sort key, its upper case and its lower case.
struct CHARACTER_ENTRY {
    std::uint8_t sort_key;
    std::uint8_t upper;
    std::uint8_t lower;
};

// The table entry of a byte.
const CHARACTER_ENTRY& character_entry(unsigned char c);

// -1 when a sorts before b, 0 when equal, 1 when after. Accents sort with their base letter (raw bytes in
// Swedish); with case_sensitive 0 case is ignored; a maximum_length above 0 compares only that many characters.
int compare_localised_text(const char* a, const char* b, int case_sensitive, int maximum_length = 0);
// The same for a given language (compare_localised_text passes the current one).
int compare_localised_text_in(int language, const char* a, const char* b, int case_sensitive, int maximum_length);

// Upper and lower case from the table; bytes below 32 are returned unchanged.
char to_upper_char(char c);
char to_lower_char(char c);

// The ordinal text of a number ("1st", "2nd", "1er"): type 1 a day of the month, 2 a feminine noun, 3 a position
// in a table, anything else (255) a general position. Returns a static buffer that the next call overwrites.
const char* get_ordinal_text(std::uint32_t number, std::uint8_t type);

// Numbers 0 to 20 as words ("seven", or "Seven" when lower_case is 0), anything else as digits. The buffer
// must hold at least 50 bytes; the text is cut to the capacity. 1, or 0 after an error report.
int number_to_words(std::uint32_t number, char* buffer, std::int16_t capacity, int lower_case);

// Replaces the blank nearest the middle (searching left first, then right, step by step) with a line break.
// 1 when a blank was replaced, else 0.
int split_line_at_middle(char* text, int search_left, int search_right);

// Removes leading and trailing bytes below 32 (bytes of 128 and above are printable).
void trim_control_characters(char* text);

// Copies a text into a buffer of the given capacity, cut to fit and always terminated; nothing for a capacity
// below 1. Returns the number of characters written.
int copy_text_bounded(char* buffer, int capacity, const char* text);
