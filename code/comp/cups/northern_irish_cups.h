// What the Northern Irish cups share.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t northern_irish_ruling_body_index = 36;
