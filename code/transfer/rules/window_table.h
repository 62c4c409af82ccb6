// The transfer windows of every nation, written once: each row one window of one rules object, in window
// order. Days 1..31, months 0 (January) .. 11, weekday -1 for none or 0 (Monday) .. 6 for the nearest such day.
#pragma once

#include <cstdint>
#include <span>

struct WINDOW_ROW {
    std::uint8_t owner;
    std::uint8_t open_day;
    std::uint8_t open_month;
    std::int8_t open_weekday;
    std::uint8_t close_day;
    std::uint8_t close_month;
    std::int8_t close_weekday;
};

std::span<const WINDOW_ROW> window_rows();
