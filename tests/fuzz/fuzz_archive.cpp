// Feeds damaged archives to the archive reader: opening, reading, seeking, listing, unpacking and adding a
// member must refuse or succeed cleanly, never read past the file or crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/zip_file.h"
#include "tests/support/recording_reports.h"

namespace {

// The first three are the members sample_archive writes; "new" is absent from the seeds, so
// reading it there looks up a missing name.
const char* const member_names[] = {"a.dat", "b.tmp", "c", "new"};

// A scratch folder in memory when the system offers one: every run writes a whole archive.
class SCRATCH {
public:
    SCRATCH()
    {
        std::error_code error;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        // The random suffix keeps fuzzers running side by side out of each other's folder.
        path_ = base / ("tactivo-fuzz-archive-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path_);
    }
    ~SCRATCH()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

SCRATCH& folder()
{
    // Built on first use and removed at normal exit. std::abort skips that destructor, so a failed
    // check leaves input.sav on disk.
    static SCRATCH scratch;
    return scratch;
}

void write_bytes(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    // An empty input still creates an empty file; only the write is skipped.
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

std::vector<std::uint8_t> read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void read_whole(const std::string& path, const char* name)
{
    ZIP_FILE* z = zopen(path.c_str(), name, zip_mode_read, 21, 4);
    if (!z) return;
    std::uint8_t block[4096];
    long total = 0;
    // Items of 3 bytes do not divide the block evenly: each call asks for 1365 items, 4095 bytes.
    while (std::size_t got = zread(block, 3, sizeof block / 3, z)) {
        total += static_cast<long>(got);
        if (total > (1L << 20)) break;  // a claimed length far beyond the input is not worth decoding whole
    }
    // Results are ignored because a short or damaged member may refuse any of these moves; the
    // reads after them must still stay in bounds.
    zseek(z, 0, 0);
    zseek(z, -1, 2);
    zread(block, 1, 1, z);
    zseek(z, 7, 0);
    zread(block, 1, 5, z);
    zclose(&z);
}

std::vector<std::uint8_t> sample_archive(int format)
{
    const std::string path = folder().file("seed");
    // Both formats use this path, and each write open below adds a member to what is there, so the
    // previous archive has to go first.
    std::remove(path.c_str());
    const std::string text = "a member of some length, with runs: aaaaaaaaaaaaaaaaaaaa and bytes \xF0\x81\x80";
    for (const char* name : {"a.dat", "b.tmp", "c"}) {
        ZIP_FILE* z = zopen(path.c_str(), name, zip_mode_write, zip_kind_saved_game, format);
        if (!z) std::abort();
        zwrite(text.data(), 1, text.size(), z);
        zclose(&z);
    }
    return read_bytes(path);
}

}  // namespace

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    std::vector<std::vector<std::uint8_t>> seeds = {sample_archive(zip_format_plain), sample_archive(zip_format_coded)};
    // The older layout: its header is the first 67,012 bytes of the new one's.
    std::vector<std::uint8_t> old(seeds[1].begin(), seeds[1].begin() + zip_old_header_size);
    old[0] = 2;
    // The member data follows a shorter header, so every stored offset drops by the difference in
    // header size.
    const std::int32_t shift = zip_header_size - zip_old_header_size;
    // One pass per member of sample_archive. The offsets sit at bytes 12, 280 and 548, and memcpy
    // avoids relying on their alignment.
    for (int i = 0; i < 3; ++i) {
        std::int32_t offset;
        std::memcpy(&offset, &old[12 + 268 * i], 4);
        offset -= shift;
        std::memcpy(&old[12 + 268 * i], &offset, 4);
    }
    old.insert(old.end(), seeds[1].begin() + zip_header_size, seeds[1].end());
    seeds.push_back(old);
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One recorder serves all runs, and is cleared so that reports do not pile up from input to
    // input.
    static test_support::RECORDING_REPORTS reports;
    reports.clear();
    const std::string path = folder().file("input.sav");
    write_bytes(path, data, size);

    get_zip_kind(path.c_str());
    get_zip_files_size(path.c_str(), "*.dat");
    // Reading comes before the add below, which changes the archive.
    for (const char* name : member_names) read_whole(path, name);

    // Adding a member either is refused or reads back exactly.
    const char added[] = "\x81\x81\x81 added 000000";
    if (ZIP_FILE* z = zopen(path.c_str(), "new", zip_mode_write, zip_kind_saved_game, zip_format_coded)) {
        // sizeof counts the closing zero too, so it is written and compared with the rest.
        zwrite(added, 1, sizeof added, z);
        // Closing comes before the reopen, so that the read-back sees the finished member. Once
        // the add was accepted, a failed open, a short read or a differing byte aborts, which is
        // how the fuzzer learns of it.
        zclose(&z);
        ZIP_FILE* back = zopen(path.c_str(), "new", zip_mode_read, 21, 4);
        char read_back[sizeof added] = {};
        if (!back || zread(read_back, 1, sizeof read_back, back) != sizeof added ||
            std::memcmp(read_back, added, sizeof added) != 0)
            std::abort();
        zclose(&back);
    }

    const std::string out = folder().file("out");
    // An existing folder is no error here, so later runs reuse it along with whatever earlier ones
    // unpacked.
    std::filesystem::create_directory(out);
    if (size < 300000) unzip_files(path.c_str(), out.c_str(), "*.tmp");
    return 0;
}
