// Writes language.ldb: the English keys, each with its argument format and one translation block for
// every other language the file lists.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/langlib.h"

namespace langtool {

struct LDB_TRANSLATION {
    std::string text;  // with argument markers (byte 8) and grammar tags
    std::array<std::int32_t, MAX_MESSAGE_ARGUMENTS> argument_order{};
};

struct LDB_ENTRY {
    std::string key;              // the English format as the program's source writes it
    std::string argument_format;  // the conversions of its arguments joined by '~' (29 characters at most)
    std::vector<LDB_TRANSLATION> translations;  // one for each language after the first, in file order
};

struct LDB_CONTENT {
    std::int32_t version = 2;          // 1 offers every language listed; 2 leaves out both Englishes
    std::vector<LANGUAGE_ID> languages;  // in file order; the first is the keys' own language, English
    std::vector<LDB_ENTRY> entries;
};

enum class LDB_BYTE_ORDER { NATIVE, FOREIGN };

// The file's bytes: header, language list, entries, then the byte-order marker. Texts longer than
// their fields are cut (the field keeps its terminator); missing translations are written empty.
std::vector<std::uint8_t> build_language_file(const LDB_CONTENT& content, LDB_BYTE_ORDER order = LDB_BYTE_ORDER::NATIVE);

// Writes the file safely (a temporary name beside it, then a rename). False with `error` set on failure.
bool write_language_file(const std::string& path, const LDB_CONTENT& content, std::string& error,
                         LDB_BYTE_ORDER order = LDB_BYTE_ORDER::NATIVE);

// The conversions of an English format in order, joined by '~' ("%s~%d" for "<%s - club> won <%d - goals>").
std::string argument_format_of(const std::string& english_format);

// Reads the tool's text source: lines "version N", "languages 0 2 3", then per entry a line "key <format>",
// an optional "format <conversions>" (taken from the key when absent) and, for each language after the
// first, "text <translation>" and an optional "order 1 0". In texts "\b" stands for an argument marker.
// Every line is checked: a source the game could not use (a version other than 1 or 2, no languages or more
// than the file may list, a number that is no number, more texts than languages, a text longer than its
// field) is refused with "line N: " and the reason in `error`, and `content` must then not be written.
bool parse_language_source(const std::string& source, LDB_CONTENT& content, std::string& error);

}  // namespace langtool
