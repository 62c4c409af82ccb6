// Passwords are kept only as a salted hash written as text: "$a2$" followed by the base64 of a 16-byte
// salt and a 16-byte memory-hard hash (46 characters), so it fits a 50-byte field with its terminator.
// An empty text stands for "no password". The game options' master password is kept the same way; there an
// empty field means the master password is switched off (password_matches never accepts it).
#pragma once

#include <cstddef>

inline constexpr std::size_t password_field_size = 50;

// Hashes the typed text with a fresh salt into `stored` (password_field_size bytes); an empty text gives
// the empty field. False, with the field emptied, when the hash cannot be made.
bool hash_password(const char* typed, char* stored);
// Whether the typed text matches the stored hash, compared in constant time. False for an empty or
// malformed stored field.
bool password_matches(const char* stored, const char* typed);
// Whether the field holds a hash made by hash_password.
bool is_password_hash(const char* stored);
// Overwrites a buffer of typed text with zeros in a way the compiler keeps.
void clear_password_text(char* buffer, std::size_t size);
