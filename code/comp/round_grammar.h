// The grammar tables of the round names (comp_util.h reads them).
#pragma once

#include <cstdint>
#include <span>

struct ROUND_GRAMMAR_TABLE {
    std::int32_t language;
    int plural;          // 1: the table of the plural names
    const char* bytes;   // "byte:code,code-code,...;byte:..."
};

std::span<const ROUND_GRAMMAR_TABLE> round_grammar_tables();

// The byte of a code in one table; false when the table does not hold the code.
bool find_round_grammar_byte(const ROUND_GRAMMAR_TABLE& table, std::int32_t code, std::int8_t& byte);
