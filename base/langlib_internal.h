// What the message formatter needs of the language table (not for other callers).
#pragma once

#include <cstdint>

struct LANGUAGE_TEXT;

// The key form of an English format: no blanks or braces; a backslash and n become a newline, a
// backslash and a double quote a double quote. The destination holds MESSAGE_SCRATCH_SIZE bytes.
void normalise_language_key(char* destination, const char* format);
// The current table's entry for an English format, or null. The entry stays valid until the table changes.
const LANGUAGE_TEXT* lookup_translation(const char* english_format, std::int32_t* entry_index = nullptr);
