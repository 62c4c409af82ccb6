// general.dat's reader and the game configuration's reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/little_endian.h"
#include "code/shell/game_config.h"
#include "code/shell/general_data.h"

// Hands the same bytes to two readers in turn and traps when a result breaks its rules. The
// general data is parsed from memory against two staff counts, while the configuration goes
// through a temporary file because its reader takes a path. Refusing the general data is an
// accepted outcome, provided a failure text comes with it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    // A database of 3 people and 4 clubs, and one as large as the bytes could ask for.
    for (std::int32_t staff : {3, 40}) {
        GENERAL_DATA general;
        std::string failure;
        if (parse_general_data(bytes, staff, 4, general, failure)) {
            if (general.staff.size() != std::size_t(staff)) __builtin_trap();
            for (std::int32_t club : general.club_rep_table)
                if (club < 0 || club >= 4) __builtin_trap();
        } else if (failure.empty()) {
            __builtin_trap();
        }
    }
    static const std::string path = (std::filesystem::temp_directory_path() / "tactivo_fuzz_game.cfg").string();
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        GAME_CONFIG config(GAME_CONFIG::DEFAULTS_ONLY{});
        config.read_game_cfg(path.c_str());
        // Each group is a mask of exclusive options: after reading, exactly one of its bits must
        // be set, so zero bits trap just as two do.
        for (std::uint32_t group : option_groups)
            if (__builtin_popcount(config.option_flags & group) != 1) __builtin_trap();
        if (config.auto_save_days < 7 || config.auto_save_days > 365 || config.currency < 0 || config.currency > 25) __builtin_trap();
        std::remove(path.c_str());
    }
    return 0;
}

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    std::vector<std::uint8_t> general(general_data_size(saved_game_version::current, 3, 4), 0);
    store_le<std::int32_t>(general.data(), -saved_game_version::current);
    general[4 + 3956 + 4] = 1;
    store_le<std::int32_t>(general.data() + 4003 - 4, -1);
    store_le<std::int32_t>(general.data() + 4003, 3);
    // Counts back from the end, so the last four values read 3, 2, 1, 0 in file order, each below
    // the club count of 4 the image is sized for.
    for (std::size_t i = 0; i < 4; ++i) store_le<std::int32_t>(general.data() + general.size() - 4 * (i + 1), std::int32_t(i));
    GAME_CONFIG config(GAME_CONFIG::DEFAULTS_ONLY{});
    const auto cfg = config.game_cfg_bytes();
    return {general, std::vector<std::uint8_t>(cfg.begin(), cfg.end())};
}
