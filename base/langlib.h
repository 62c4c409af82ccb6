// The language engine: the translation table of the current language (read from language.ldb), the
// start-up language and the message formatter through which every user-visible text passes.
//
// The program's own texts are English (UK); every other language's texts live in language.ldb. One
// language is current at a time; its table is read whole at load time and looked up by binary search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using LANGUAGE_ID = std::int32_t;

enum : LANGUAGE_ID {
    LANGUAGE_NONE = -1,  // not set up, or the start-up load failed
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_ENGLISH_US = 1,
    LANGUAGE_FRENCH = 2,
    LANGUAGE_GERMAN = 3,
    LANGUAGE_ITALIAN = 4,
    LANGUAGE_SPANISH = 5,
    LANGUAGE_DANISH = 6,
    LANGUAGE_DUTCH = 7,
    LANGUAGE_NORWEGIAN = 8,
    LANGUAGE_PORTUGUESE = 9,
    LANGUAGE_SWEDISH = 10,
    LANGUAGE_JAPANESE = 11,
    LANGUAGE_KOREAN = 12,
    LANGUAGE_POLISH = 13,
    LANGUAGE_RUSSIAN = 14,
    LANGUAGE_PORTUGUESE_BRAZIL = 17,
    LANGUAGE_SPANISH_MEXICO = 18,
};

// Most languages one language file may list (its first, English, included).
inline constexpr int MAX_FILE_LANGUAGES = 19;
// Arguments (translator comments) of one message, and argument markers of one translated text.
inline constexpr int MAX_MESSAGE_ARGUMENTS = 10;
// The byte that stands for an argument in a translated text.
inline constexpr char ARGUMENT_MARKER = '\x08';
// Longest normalised key, argument list and grammar text (a terminator follows).
inline constexpr std::size_t MESSAGE_SCRATCH_SIZE = 2048;
// English results this long or longer keep their grammar tags unresolved.
inline constexpr std::size_t TAG_RESOLVE_LIMIT = 1000;
// The grammar attribute a caller passes when it knows nothing of the word.
inline constexpr int GRAMMAR_UNKNOWN = 100;

// One entry of a translation table.
struct LANGUAGE_TEXT {
    std::string key;              // the English format, normalised (no blanks or braces, real newlines)
    std::string argument_format;  // one printf conversion per argument, joined by '~' (informative only)
    std::string text;             // the translation, with argument markers and grammar tags
    std::int32_t argument_order[MAX_MESSAGE_ARGUMENTS] = {};  // English argument number of each marker
};

// -1, 0 or 1 by the unsigned byte order of the two keys.
int compare_language_keys(const LANGUAGE_TEXT& first, const LANGUAGE_TEXT& second);

// The start-up language for a locale name such as "fr_FR.UTF-8", "en_US" or "pt_BR" (null or unknown: 0).
LANGUAGE_ID language_from_locale(const char* locale);
// The start-up language from the environment: LC_ALL, then LC_MESSAGES, then LANG.
LANGUAGE_ID choose_startup_language();

// Records the language file's path, makes the start-up language current and loads it without progress.
// 1 loaded, 0 failed (the engine is then set up with no language current).
int setup_language(const char* path);
// 1 when the language file offers the language; 0 otherwise (and an error before set-up).
int is_language_available(LANGUAGE_ID language);
// Makes a language current and reads its table; a language the file does not offer falls back to the
// first one it offers. 1 on success; 0 on failure, which leaves the previous language and table in place.
int load_language(LANGUAGE_ID language, int show_progress_bar);
// The current language (-1 before set-up).
LANGUAGE_ID get_language();
// Releases the table and returns the engine to its state before set-up.
void free_language();
// The text of the engine's last failure ("" when none).
const char* get_language_error();
// The languages the file offers, in file order (valid after a load).
const std::vector<LANGUAGE_ID>& get_offered_languages();
// Entries of the current table.
std::size_t get_language_entry_count();

// Looks an English format up in the current table. 1 when found: the destination receives copies of the
// entry and, when entry_index is given, the entry's index in the sorted table. 0 when not found.
int find_translation(LANGUAGE_TEXT& destination, const char* english_format, std::int32_t* entry_index = nullptr);

// Writes a message into `output` (at most output_size bytes, terminator included): the leading blanks of
// the English format, then the text in the current language. After the format come one int for every
// '{' and '[' of the format (its grammar attribute; GRAMMAR_UNKNOWN when none is known), then the
// printf values. Returns a pointer into the output just past the leading blanks.
char* format_message(char* output, std::size_t output_size, const char* english_format, ...);

// The same for an array buffer, whose size is taken from its type.
template <std::size_t N, typename... ARGUMENTS>
char* format_message(char (&output)[N], const char* english_format, ARGUMENTS... arguments)
{
    return format_message(static_cast<char*>(output), N, english_format, arguments...);
}

// The number of grammar slots ('{' and '[') of an English format.
inline int count_grammar_slots(const char* english_format)
{
    int count = 0;
    for (const char* p = english_format; *p; ++p)
        if (*p == '{' || *p == '[') ++count;
    return count;
}

inline constexpr int most_unknown_grammar_slots = 9;

// format_message with GRAMMAR_UNKNOWN for every grammar slot of the format in front of the values, for texts
// that name things whose grammar attributes nobody tracks. A format of more than nine slots writes an empty
// text (its values would be read out of place).
template <typename... ARGUMENTS>
char* format_message_unknown_grammar(char* output, std::size_t output_size, const char* english_format,
                                     ARGUMENTS... arguments)
{
    constexpr int u = GRAMMAR_UNKNOWN;
    const char* f = english_format;
    switch (count_grammar_slots(f)) {
    case 0: return format_message(output, output_size, f, arguments...);
    case 1: return format_message(output, output_size, f, u, arguments...);
    case 2: return format_message(output, output_size, f, u, u, arguments...);
    case 3: return format_message(output, output_size, f, u, u, u, arguments...);
    case 4: return format_message(output, output_size, f, u, u, u, u, arguments...);
    case 5: return format_message(output, output_size, f, u, u, u, u, u, arguments...);
    case 6: return format_message(output, output_size, f, u, u, u, u, u, u, arguments...);
    case 7: return format_message(output, output_size, f, u, u, u, u, u, u, u, arguments...);
    case 8: return format_message(output, output_size, f, u, u, u, u, u, u, u, u, arguments...);
    case 9: return format_message(output, output_size, f, u, u, u, u, u, u, u, u, u, arguments...);
    default:
        if (output && output_size) output[0] = '\0';
        return output;
    }
}
