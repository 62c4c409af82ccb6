// Feeds damaged saved-game members of the contract manager (contract.dat), the human managers
// (human_manager.dat) and the manager manager (man_conf.dat) to their loaders: each must load or refuse
// cleanly, never read past the member or crash. The first input byte picks the member and its version.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/zip_file.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/manager/human_manager.h"
#include "code/manager/manager_manager.h"
#include "tests/support/record_tables.h"
#include "tests/support/recording_reports.h"
#include "tests/support/archive_io.h"

namespace {

// Turns each input into a saved game with one member and loads it through the matching manager.
// The first byte selects member and version; the rest becomes the member's content, written with
// the zip writer and read back from the same path. The small database is built once, before the
// first load, and the three managers live across runs, so a load starts from whatever earlier
// accepted inputs left behind.
test_support::TEMP_FOLDER& folder()
{
    static test_support::TEMP_FOLDER scratch(true);
    return scratch;
}

void small_world()
{
    static bool made = false;
    if (made) return;
    made = true;
    DATABASE_TABLES& t = database_tables();
    test_support::allocate_with_ids(t.nations, 2);
    test_support::allocate_with_ids(t.clubs, 7);
    t.nation_club_count = 4;
    for (CLUB& c : t.clubs.records) {
        c.nation = 0;
        // Zero would be a usable record index, so the links are set to -1 instead.
        c.manager = c.assistant_manager = -1;
        for (int i = 0; i < 50; ++i) c.squad[i] = -1;
    }
    test_support::allocate_with_ids(t.staff, 40);
    t.human_slot_count = 16;
    for (STAFF& s : t.staff.records) s.club = s.player = s.non_player = s.second_name = -1;
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
}

// Indexed by the same number that load() tests: 0, 1 and 2 must keep meaning the same member in
// both places.
const char* const names[] = {"contract.dat", "human_manager.dat", "man_conf.dat"};
const std::int32_t versions[] = {254023, 254016, 254004, 254003, 253984, 253952, 253900};

void load(int which, std::int32_t version, const std::string& path)
{
    // One object of each, kept across runs: a refused load leaves it as it was, an accepted one replaces it.
    static CONTRACT_MANAGER contracts;
    static HUMAN_MANAGER humans;
    static MANAGER_MANAGER boards;
    // The loaders receive the version negated, so 254023 arrives as -254023.
    if (which == 0) load_from_archive(path, [&](ZIP_ARCHIVE& a) { return contracts.load_from_disk(a, -version); });
    else if (which == 1) load_from_archive(path, [&](ZIP_ARCHIVE& a) { return humans.load_from_disk(a, -version); });
    else load_from_archive(path, [&](ZIP_ARCHIVE& a) { return boards.load_from_disk(a, -version); });
}

template <class T>
void put(std::vector<std::uint8_t>& out, T value)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

}  // namespace

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    std::vector<std::vector<std::uint8_t>> seeds;
    std::vector<std::uint8_t> contracts = {0};
    put<std::int32_t>(contracts, 0);
    put<std::int32_t>(contracts, 1);
    STAFF_CONTRACT c;
    c.person = 3;
    contracts.insert(contracts.end(), reinterpret_cast<std::uint8_t*>(&c), reinterpret_cast<std::uint8_t*>(&c) + 80);
    put<std::int32_t>(contracts, 0);
    put<std::int32_t>(contracts, 0);
    put<std::int16_t>(contracts, 0);
    put<std::int16_t>(contracts, 0);
    contracts.push_back(1);
    seeds.push_back(contracts);
    // Leading byte 2 gives 2 % 3 = 2, man_conf.dat, and 2 / 3 = 0, version 254023. The count 7
    // that follows equals the clubs in small_world().
    std::vector<std::uint8_t> conf = {2};
    put<std::int32_t>(conf, 7);
    conf.resize(conf.size() + 7 * 73, 0);
    for (int list = 0; list < 5; ++list) put<std::int32_t>(conf, 0);
    seeds.push_back(conf);
    std::vector<std::uint8_t> humans = {1};
    put<std::int32_t>(humans, 16);
    humans.resize(humans.size() + 19072, 0);
    seeds.push_back(humans);
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    static test_support::RECORDING_REPORTS reports;
    small_world();
    const int which = data[0] % 3;
    // Byte 10, for instance, picks 10 % 3 = 1, human_manager.dat, and 10 / 3 = 3, version 254003.
    const std::int32_t version = versions[(data[0] / 3) % 7];
    static int run = 0;
    // Four file names are used in rotation, and the old file is removed before the new archive is
    // opened for writing.
    const std::string path = folder().file("game" + std::to_string(run++ % 4) + ".sav");
    std::remove(path.c_str());
    ZIP_FILE* file = zopen(path.c_str(), names[which], zip_mode_write, zip_kind_saved_game, zip_format_coded);
    if (!file) return 0;
    // A one-byte input skips this write, so the member gets no content.
    if (size > 1) zwrite(data + 1, size - 1, 1, file);
    zclose(&file);
    load(which, version, path);
    reports.clear();
    return 0;
}
