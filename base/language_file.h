// The language file (language.ldb), as the loader reads it and the language tool writes it. A 12-byte header
// (int32 version, int32 entry count, int32 language count), the language ids (int32 each), then for every entry
// its English key and argument format, each followed by one block per language after the first: the
// translated text and the argument order (int32 each). A closing marker names the byte order of the numbers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/langlib.h"
#include "base/os.h"

namespace language_file {

inline constexpr std::uint32_t marker_native = FILE_MARKER_NATIVE;    // numbers little-endian
inline constexpr std::uint32_t marker_foreign = FILE_MARKER_FOREIGN;  // numbers byte-swapped
inline constexpr std::size_t header_size = 12;
inline constexpr std::size_t key_field_size = 2048;
inline constexpr std::size_t format_field_size = 30;
inline constexpr std::size_t text_field_size = 2048;
inline constexpr std::size_t entry_head_size = key_field_size + format_field_size;      // 2,078
inline constexpr std::size_t block_size = text_field_size + 4 * MAX_MESSAGE_ARGUMENTS;  // 2,088
static_assert(entry_head_size == 2078 && block_size == 2088);

}  // namespace language_file
