// Feeds damaged saved blocks to a ruling body's reader: a block must be refused with the body left empty, or
// taken whole and written back byte for byte; a body that took one then answers for every record's person.
#include <cstdint>
#include <cstring>
#include <vector>

#include "code/comp/ruling_body/card_rules.h"
#include "platform/little_endian.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

void make_world_once()
{
    static const bool made = [] {
        test_support::make_test_world();
        return true;
    }();
    (void)made;
}

}  // namespace

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    make_world_once();
    std::vector<std::uint8_t> block;
    append_le(block, std::int32_t{2});
    DISCIPLINE_RECORD records[2] = {{5, 3, 1, -1, 7, {1, 2, 3}, 0}, {-1, 0, 0, -1, 0, {0, 0, 0}, 0}};
    for (const DISCIPLINE_RECORD& r : records) {
        std::uint8_t bytes[sizeof r];
        std::memcpy(bytes, &r, sizeof r);
        block.insert(block.end(), bytes, bytes + sizeof bytes);
    }
    append_le(block, std::int16_t{1});
    std::uint8_t pending[sizeof(PENDING_BAN)] = {};
    pending[0] = 2;
    store_le(pending + 28, std::int32_t{6});
    encode_fixture(make_fixture(0, 0, 1, 252, 2001), pending + 32);
    block.insert(block.end(), pending, pending + sizeof pending);
    return {block, {0, 0, 0, 0, 0, 0}};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    make_world_once();
    test_support::RECORDING_REPORTS reports;
    std::unique_ptr<RULING_BODY> body = create_ruling_body(40);
    std::size_t pos = 0;
    if (!body->load(data, size, pos)) {
        if (body->count() != 0 || !body->pending().empty()) __builtin_trap();
        return 0;
    }
    std::vector<std::uint8_t> again;
    body->save(again);
    // The fixture copies' four link slots are rebuilt on load, so they come back as 0.
    std::vector<std::uint8_t> expected(data, data + pos);
    const std::size_t pending_at = 4 + sizeof(DISCIPLINE_RECORD) * static_cast<std::size_t>(body->count()) + 2;
    for (std::size_t i = 0; i < body->pending().size(); ++i) {
        const std::size_t links = pending_at + i * sizeof(PENDING_BAN) + offsetof(PENDING_BAN, fixture) + 20;
        std::memset(expected.data() + links, 0, 16);
    }
    if (again != expected) __builtin_trap();
    for (const DISCIPLINE_RECORD& record : body->records()) {
        const std::int32_t person = record.person;
        if (person != -1 && database_tables().staff.get(person) == nullptr) __builtin_trap();
    }
    return 0;
}
