// The world builder's own random numbers: a fixed generator (splitmix64), so a seed gives the same world
// on every machine and build, whatever the game's generator does.
#pragma once

#include <cstdint>

namespace world {

class WORLD_RANDOM {
public:
    explicit WORLD_RANDOM(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1; 0 for n below 1.
    int below(int n) { return n < 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // A bell-shaped integer around 0 with roughly the given spread (sum of four uniform draws).
    int normal(int spread)
    {
        int sum = 0;
        for (int i = 0; i < 4; ++i) sum += below(2 * spread + 1) - spread;
        return sum / 2;
    }

private:
    std::uint64_t state_;
};

}  // namespace world
