// Feeds damaged injury.dat, discipline.dat and "player stats.dat" members to their readers (the first byte
// picks the member): a member must be refused with the manager left as it was and one report, or taken
// whole and written back byte for byte.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "code/finance/discipline.h"
#include "code/people/injury.h"
#include "code/people/player_stats.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

constexpr std::int32_t current_version = 254023;

void make_world_once()
{
    static const bool made = [] {
        test_support::make_test_world();
        get_injury().new_game();
        get_discipline().new_game();
        get_player_stats().new_game();
        return true;
    }();
    (void)made;
}

std::vector<std::uint8_t> tagged(std::uint8_t tag, std::vector<std::uint8_t> bytes)
{
    bytes.insert(bytes.begin(), tag);
    return bytes;
}

template <class MANAGER, class WRITE, class READ>
void check(MANAGER& manager, WRITE write, READ read, const std::vector<std::uint8_t>& input, bool absent_tail = false)
{
    static test_support::RECORDING_REPORTS reports;
    reports.clear();
    const std::vector<std::uint8_t> before = (manager.*write)();
    if (!(manager.*read)(input, current_version)) {
        if ((manager.*write)() != before || reports.error_count() != 1) std::abort();
        return;
    }
    // A discipline.dat without its closing set-aside count is read as having none, and written with it.
    std::vector<std::uint8_t> expected = input;
    if (absent_tail && (manager.*write)().size() == input.size() + 2) expected.insert(expected.end(), {0, 0});
    if ((manager.*write)() != expected) std::abort();
}

}  // namespace

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    make_world_once();
    INJURY& injury = get_injury();
    injury.place_injury(0, 21, DATE::DATE_from_dmy(1, 3, 2001), 120, 80);
    DISCIPLINE& discipline = get_discipline();
    BAN_RECORD ban{};
    ban.matches = 2;
    ban.days = -1;
    for (int i = 0; i < 4; ++i) ban.bodies[i] = -1;
    ban.bodies[0] = 1;
    discipline.add_ban(1, ban);
    PLAYER_STATS& stats = get_player_stats();
    stats.add_learned_language(0, 5, 4, true);
    return {tagged(0, injury.write_injury_dat()), tagged(1, discipline.write_discipline_dat()),
            tagged(2, stats.write_player_stats_dat())};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    make_world_once();
    if (size == 0) return 0;
    const std::vector<std::uint8_t> input(data + 1, data + size);
    switch (data[0] % 3) {
    case 0: check(get_injury(), &INJURY::write_injury_dat, &INJURY::read_injury_dat, input); break;
    case 1: check(get_discipline(), &DISCIPLINE::write_discipline_dat, &DISCIPLINE::read_discipline_dat, input, true); break;
    default: check(get_player_stats(), &PLAYER_STATS::write_player_stats_dat, &PLAYER_STATS::read_player_stats_dat, input); break;
    }
    return 0;
}
