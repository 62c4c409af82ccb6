// The wave reader on arbitrary bytes: it must never read past them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/display/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WAV_SOUND sound;
    // The test for a positive block_align must come before the remainder, which would otherwise
    // divide by zero.
    if (parse_wav(data, size, sound) && sound.block_align > 0 && sound.samples.size() % sound.block_align != 0)
        __builtin_trap();
    return 0;
}

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    // A two-byte LIST chunk stands before the data chunk, so the reader has to step over it to
    // find the samples.
    std::vector<std::uint8_t> wave = {'R', 'I', 'F', 'F', 52, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                      1,   0,   1,   0,   64, 31, 0, 0, 64,  31,  0,   0,   1,   0,   8,   0,   'L', 'I',
                                      'S', 'T', 2,   0,   0,  0,  1, 2, 'd', 'a', 't', 'a', 4,   0,   0,   0,   9,   8,   7, 6};
    // The second seed stops at 30 bytes, 10 into the 16-byte body of the fmt chunk.
    return {wave, std::vector<std::uint8_t>(wave.begin(), wave.begin() + 30)};
}
