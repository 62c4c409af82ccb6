// The fixed table of stored random values, spread evenly over 0 to 65,334. Each entry is
// ((first draw << 15) | second draw) mod 65,335 of the run-time generator seeded with 1 (state x 214,013 +
// 2,531,011, bits 16 to 30), all but the first two and the last two, which hold values of their own. Built
// by the compiler; a test pins a checksum of every value.
#include "base/random.h"

namespace {

constexpr std::array<std::int32_t, random_table_size> make_random_table()
{
    std::array<std::int32_t, random_table_size> table{};
    std::uint32_t state = 1;
    auto draw = [&state] {
        state = state * 214013u + 2531011u;
        return static_cast<std::int32_t>((state >> 16) & 0x7FFF);
    };
    for (std::int32_t& value : table) {
        const std::int32_t first = draw();
        value = ((first << 15) | draw()) % 65335;
    }
    table[0] = 25136;
    table[1] = 18392;
    table[random_table_size - 2] = 26515;
    table[random_table_size - 1] = 31634;
    return table;
}

}  // namespace

constinit const std::array<std::int32_t, random_table_size> random_table = make_random_table();
