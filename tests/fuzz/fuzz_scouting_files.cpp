// Feeds damaged scout_manager.dat members and search files (".pls") to their readers (the first byte picks
// which): a member must be refused with the scout manager as it was and one report, or taken so that writing
// it and reading that back gives the same bytes; a search file must be refused with the search as it was, or
// taken. No next-opposition report outlives its search.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "code/scouting/player_search.h"
#include "code/scouting/scout_manager.h"
#include "tests/scouting/scouting_world.h"
#include "tests/support/recording_reports.h"

namespace {

using namespace scouting_test;

// One temporary folder serves the whole process. It is made on the first call, and the checks
// overwrite their files in it instead of adding new ones.
const test_support::TEMP_FOLDER& folder()
{
    static const test_support::TEMP_FOLDER temp(true);
    return temp;
}

// The static's initialiser runs on the first call only. Both the seeds and the test entry call
// this before touching any staff or manager, because either may be the first to run.
void make_world_once()
{
    static const bool made = [] {
        make_scouting_world();
        game_state().unique_game_id = 77;
        return true;
    }();
    (void)made;
}

std::vector<std::uint8_t> tagged(std::uint8_t tag, std::vector<std::uint8_t> bytes)
{
    bytes.insert(bytes.begin(), tag);
    return bytes;
}

// Binary mode keeps the bytes as they were saved. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<std::uint8_t> file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The search starts with exactly one result, first_player + 3. check_file looks for that person
// after a refused load, so the two must change together.
PLAYER_SEARCH make_search(int kind)
{
    PLAYER_SEARCH search;
    search.set_owner(&human());
    search.set_kind(kind);
    search.add_person(&staff(first_player + 3));
    return search;
}

void check_member(const std::vector<std::uint8_t>& input)
{
    static test_support::RECORDING_REPORTS reports;
    // The recorder outlives a run, so it is emptied first; otherwise errors of earlier inputs
    // would break the count of exactly one below.
    reports.clear();
    {
        SCOUT_MANAGER manager;
        // The written form stands in for the manager's state: a refused read must leave a manager
        // that still writes these same bytes.
        const std::vector<std::uint8_t> before = manager.write_member();
        if (!manager.read_member(input, scout_save_version_current)) {
            if (manager.write_member() != before || reports.error_count() != 1) std::abort();
        } else {
            // The comparison is between two writings, not with the input, so an accepted member
            // may differ from its rewritten form, but that form must then stay stable.
            const std::vector<std::uint8_t> written = manager.write_member();
            SCOUT_MANAGER again;
            if (!again.read_member(written, scout_save_version_current) || again.write_member() != written) std::abort();
        }
    }
    // This has to come after the block above, whose end destroys both managers; while they live
    // they may still be watching clubs.
    if (!watched_clubs().empty()) std::abort();
}

void check_file(int kind, const std::vector<std::uint8_t>& input)
{
    const std::string path = folder().file("fuzz.pls");
    {
        // The block closes the stream, so the bytes are flushed to disk before the search opens
        // the same path.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    }
    {
        PLAYER_SEARCH search = make_search(kind);
        if (!search.load_from_file(path.c_str(), 1)) {
            // Refusal must leave the search from make_search: its one person still there and no
            // file attached. An accepted file has no such check, since its results depend on the
            // input.
            if (search.results_count() != 1 || search.results[0].name.staff_id != first_player + 3 || search.has_file) std::abort();
        }
    }
    if (!watched_clubs().empty()) std::abort();
}

}  // namespace

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    make_world_once();
    std::vector<std::uint8_t> member;
    {
        // The member is copied out before the block ends the manager, so the manager and its
        // watched club are gone when the searches below are made.
        SCOUT_MANAGER manager;
        manager.get_search(0, &human())->add_person(&staff(first_player + 5));
        manager.get_search(4, &human())->set_watched_club(3);
        manager.requests().push_back({0, first_player + 3, {}, 1});
        member = manager.write_member();
    }
    std::vector<std::vector<std::uint8_t>> seeds = {tagged(0, member)};
    for (const int kind : {1, 2, 4}) {
        PLAYER_SEARCH search = make_search(kind);
        if (kind == 2) search.filters.set_nationality_nation(1);
        if (kind == 4) search.set_watched_club(2);
        // Each pass overwrites the same file, so its bytes are read back before the next search is
        // saved.
        const std::string path = folder().file("seed.pls");
        search.save_to_file(path.c_str(), 1);
        seeds.push_back(tagged(static_cast<std::uint8_t>(kind), file_bytes(path)));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    make_world_once();
    // An empty input has no first byte to choose a check by, and data + 1 would lie past its end.
    if (size == 0) return 0;
    const std::vector<std::uint8_t> input(data + 1, data + size);
    switch (data[0] % 4) {
    case 0: check_member(input); break;
    case 1: check_file(1, input); break;
    case 2: check_file(2, input); break;
    default: check_file(4, input); break;
    }
    return 0;
}
