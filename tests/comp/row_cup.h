// A cup or super-cup row's constructor in the shape of a cup class's, for the tests' tables of cups: construct_row_cup<"stem">,
// construct_super_cup<"stem">; and the row a cup's own class is built on, cup_row("stem").
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

#include "code/comp/cups/cup_rows.h"
#include "code/comp/cups/super_cups.h"

namespace cup_test {

template <std::size_t N>
struct ROW_STEM {
    char text[N];
    constexpr ROW_STEM(const char (&stem)[N]) { std::copy_n(stem, N, text); }
};

template <ROW_STEM stem>
std::unique_ptr<COMP> construct_row_cup(std::int16_t year, CLUB_COMP* record)
{
    const CUP_ROW* row = find_cup_row(stem.text);
    return row ? make_cup(*row, year, record) : nullptr;
}

// The row of a stem that the tests know is there (a cup's own class is built on it).
inline const CUP_ROW& cup_row(const char* stem) { return *find_cup_row(stem); }

template <ROW_STEM stem>
std::unique_ptr<COMP> construct_super_cup(std::int16_t year, CLUB_COMP* record)
{
    const SUPER_CUP_ROW* row = find_super_cup_row(stem.text);
    return row ? make_super_cup(*row, year, record) : nullptr;
}

}  // namespace cup_test
