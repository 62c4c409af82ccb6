/*
 * Copies the generator's live state into four little-endian 32-bit fields and back. Loading checks
 * every field's range before handing the state over, and the returned object holds no data: each
 * save reads the generator afresh.
 */
#include "code/shell/random_member.h"

#include <cstdint>

#include "base/random.h"
#include "base/report.h"
#include "base/zip_archive.h"
#include "platform/little_endian.h"

namespace {

// Four fields of four bytes; saving and loading must agree on their offsets.
constexpr std::size_t member_size = 16;

}  // namespace

// Ignores kind and format; returns 1 when the member was written, otherwise 0.
int RANDOM_NUMBERS_MEMBER::save_to_disk(ZIP_ARCHIVE& archive, int, int) const
{
    const RANDOM_STATE& state = get_random_state();
    std::uint8_t bytes[member_size];
    store_le<std::int32_t>(bytes, state.cursor);
    store_le<std::int32_t>(bytes + 4, state.last_entry);
    store_le<std::int32_t>(bytes + 8, state.offset);
    store_le<std::uint32_t>(bytes + 12, state.run_time_state);
    return archive.write_member(random_member_name, bytes, member_size, "RANDOM_NUMBERS_MEMBER::save_to_disk") ? 1 : 0;
}

std::unique_ptr<SAVED_GAME_OBJECT> load_random_member(ZIP_ARCHIVE& archive)
{
    std::vector<std::uint8_t> bytes;
    if (!archive.read_member(random_member_name, member_size, bytes) || bytes.size() != member_size) return nullptr;
    RANDOM_STATE state;
    state.cursor = load_le<std::int32_t>(bytes.data());
    state.last_entry = load_le<std::int32_t>(bytes.data() + 4);
    state.offset = load_le<std::int32_t>(bytes.data() + 8);
    state.run_time_state = load_le<std::uint32_t>(bytes.data() + 12);
    // last_entry has two legal values: the table's last index when seeded, or -1 when not. The
    // cursor may be -1 or any table index, and the offset must fit in 16 bits.
    const bool seeded = state.last_entry == random_table_size - 1;
    if ((!seeded && state.last_entry != -1) || state.cursor < -1 || state.cursor >= random_table_size ||
        state.offset < 0 || state.offset > 0xFFFF) {
        debug_text("load_random_member() : the generator's state is out of range");
        return nullptr;
    }
    set_random_state(state);
    return std::make_unique<RANDOM_NUMBERS_MEMBER>();
}
