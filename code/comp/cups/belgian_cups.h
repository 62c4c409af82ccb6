// What the Belgian cups share.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t belgian_ruling_body_index = 5;
