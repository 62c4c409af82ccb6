// The parts of the text utilities that depend on the current language.
#include <cstdio>

#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"

// Reads the language on every call, so an order sorted under one language may not hold after a
// switch to or from Swedish, which compares without the accent keys.
int compare_localised_text(const char* a, const char* b, int case_sensitive, int maximum_length)
{
    return compare_localised_text_in(get_language(), a, b, case_sensitive, maximum_length);
}

// French and the plain-number cases return early; everything else falls through to the English
// endings. Zero has no ordinal: it is reported and gives an empty text.
const char* get_ordinal_text(std::uint32_t number, std::uint8_t type)
{
    static char ordinal[64];
    ordinal[0] = '\0';
    if (number == 0) {
        REPORT_ERROR();
        return ordinal;
    }
    const int value = static_cast<int>(number);
    const LANGUAGE_ID language = get_language();
    if (language == LANGUAGE_FRENCH) {
        // Only 1 depends on gender in French. Above it, days stay plain digits and other types add
        // 0xE8 and "me"; 0xE8 is the e with a grave accent in Windows-1252.
        if (value == 1)
            std::snprintf(ordinal, sizeof ordinal, type == 2 ? "1\xE8re" : "1er");
        else
            std::snprintf(ordinal, sizeof ordinal, type == 1 ? "%d" : "%d\xE8me", value);
        return ordinal;
    }
    const bool plain_day = type == 1 && (language == LANGUAGE_ITALIAN || language == LANGUAGE_DUTCH ||
                                         language == LANGUAGE_PORTUGUESE || language == LANGUAGE_JAPANESE);
    const bool plain_position = type == 3 && (language == LANGUAGE_SWEDISH || language == LANGUAGE_JAPANESE);
    if (plain_day || plain_position) {
        std::snprintf(ordinal, sizeof ordinal, "%d", value);
        return ordinal;
    }
    const std::uint32_t last_two = number % 100;
    // Must come before the last-digit tests, because 11, 12 and 13 end in 1, 2 and 3 yet take
    // "th": 112 leaves 12 and gives "th", while 121 leaves 21 and goes on to "st".
    if (last_two >= 10 && last_two <= 20)
        format_message(ordinal, "<%d - number>th", value);
    else if (number % 10 == 1)
        format_message(ordinal, "<%d - number>st", value);
    else if (number % 10 == 2)
        format_message(ordinal, "<%d - number>nd", value);
    else if (number % 10 == 3)
        format_message(ordinal, "<%d - number>rd", value);
    else
        format_message(ordinal, "<%d - number>th", value);
    return ordinal;
}

int number_to_words(std::uint32_t number, char* buffer, std::int16_t capacity, int lower_case)
{
    static const char* const lower_words[] = {
        "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
        "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty",
    };
    static const char* const capital_words[] = {
        "Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
        "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", "Twenty",
    };
    // Rejected before anything is written, so on a 0 result the buffer still holds its old
    // content.
    if (!buffer || capacity < 50) {
        REPORT_ERROR();
        return 0;
    }
    const auto size = static_cast<std::size_t>(capacity);
    // The bound must match the last index of both word tables, since the number indexes them
    // directly: 20 gives "twenty", 21 is written as digits.
    if (number <= 20)
        format_message(buffer, size, lower_case ? lower_words[number] : capital_words[number]);
    else
        std::snprintf(buffer, size, "%u", number);
    return 1;
}
