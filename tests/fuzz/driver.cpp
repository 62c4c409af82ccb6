// A small bounded fuzz driver: feeds the target seeded random inputs and byte-level mutations of the
// target's own seed inputs. Deterministic for a given --seed, bounded by --runs, so it fits in ctest.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// A target may give seed inputs (valid files of its format) for the mutations.
__attribute__((weak)) std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs();

int main(int argc, char** argv)
{
    long runs = 10000;
    unsigned seed = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::atol(argv[i] + 7);
        if (std::strncmp(argv[i], "--seed=", 7) == 0) seed = static_cast<unsigned>(std::atol(argv[i] + 7));
    }
    std::vector<std::vector<std::uint8_t>> seeds;
    if (tactivo_fuzz_seed_inputs) seeds = tactivo_fuzz_seed_inputs();
    for (const auto& input : seeds) LLVMFuzzerTestOneInput(input.data(), input.size());

    std::mt19937 generator(seed);
    auto draw = [&](std::uint32_t bound) { return bound ? generator() % bound : 0u; };
    std::vector<std::uint8_t> input;
    for (long run = 0; run < runs; ++run) {
        if (!seeds.empty() && draw(4) != 0) {
            input = seeds[draw(static_cast<std::uint32_t>(seeds.size()))];
            const std::uint32_t edits = 1 + draw(8);
            for (std::uint32_t e = 0; e < edits && !input.empty(); ++e) {
                const std::size_t at = draw(static_cast<std::uint32_t>(input.size()));
                switch (draw(5)) {
                case 0: input[at] = static_cast<std::uint8_t>(generator()); break;
                case 1: input[at] ^= static_cast<std::uint8_t>(1u << draw(8)); break;
                case 2: input.resize(at); break;
                case 3: input.insert(input.begin() + static_cast<long>(at), static_cast<std::uint8_t>(generator())); break;
                default: input[at] = draw(2) ? 0xFF : 0x00; break;
                }
            }
        } else {
            input.resize(draw(4096));
            for (auto& byte : input) byte = static_cast<std::uint8_t>(generator());
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld runs, no crash\n", runs);
    return 0;
}
