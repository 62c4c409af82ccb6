// The byte form of a cup's tables in its state file (shared by the cup and the cup stage): the round rows,
// the entrants and the ties, exactly as they lie in memory, and their checked reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "code/comp/cup.h"
#include "platform/little_endian.h"

// Reads little-endian values from a byte span; once a read runs past the end every later read gives 0 and
// `ok` stays false.
struct BYTE_READER {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
    bool ok = true;

    explicit BYTE_READER(std::span<const std::uint8_t> b) : bytes(b) {}
    bool take(void* out, std::size_t n)
    {
        if (!ok || n > bytes.size() - pos) {
            ok = false;
            std::memset(out, 0, n);
            return false;
        }
        std::memcpy(out, bytes.data() + pos, n);
        pos += n;
        return true;
    }
    template <class T>
    T get()
    {
        unsigned char raw[sizeof(T)];
        take(raw, sizeof raw);
        return load_le<T>(raw);
    }
    std::size_t left() const { return bytes.size() - pos; }
};

void append_cup_tables(std::vector<std::uint8_t>& out, const std::vector<CUP_ROUND>& rows,
                       const std::vector<CUP_ENTRANT>& entrants, const std::vector<std::vector<CUP_TIE>>& ties);

// Reads `rows` round rows, `teams` entrants and the ties of each row. The ties of a row number its
// tie_count, which must equal `tie_counts`[row] when those are given (else lie between `min_ties` and 127).
// Every club id must be -1 or a club, every entrant, tie and round index inside the tables. False when the
// bytes are short or damaged (the outputs are then not to be used).
bool read_cup_tables(BYTE_READER& in, int rows, int teams, const std::vector<std::int16_t>& tie_counts,
                     std::vector<CUP_ROUND>& out_rows, std::vector<CUP_ENTRANT>& out_entrants,
                     std::vector<std::vector<CUP_TIE>>& out_ties, int min_ties = 0);
