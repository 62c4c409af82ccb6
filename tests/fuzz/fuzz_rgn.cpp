// The picture reader on arbitrary bytes, and drawing whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/display/graphics.h"
#include "base/display/picture.h"
#include "tests/support/headless_frame.h"
#include "platform/little_endian.h"

namespace {

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) { append_le(out, value); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static test_support::HEADLESS_FRAME scratch(64, 48);
    // An empty result means the bytes were refused, which is a correct outcome, so only an
    // accepted picture is checked and drawn.
    if (auto picture = decode_picture(data, size, "fuzz")) {
        if (picture->pixels.size() != static_cast<std::size_t>(picture->width) * picture->height) __builtin_trap();
        put_picture(0, 0, picture.get());
        // At (60, 40) a 64 by 48 frame has 4 columns and 8 rows left, so a larger picture runs
        // over the edge.
        put_picture(60, 40, picture.get());
    }
    return 0;
}

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    std::vector<std::uint8_t> picture;
    for (std::uint32_t field : {4u, 3u, 24u, 0u, 32u, 0x40u, 0u, 16u, 0x7C00u, 0x03E0u, 0x001Fu, 0u}) put_u32(picture, field);
    // Two bytes for each of the 4 by 3 pixels make 24; the last is 23 * 11 = 253, still within a
    // byte.
    for (int i = 0; i < 24; ++i) picture.push_back(static_cast<std::uint8_t>(i * 11));
    return {picture};
}
