// Writing and reading a 50 MB saved-game archive (50 members of 1 MB) plain and run-length coded. The data
// mixes runs of equal bytes with varied bytes, as records of a game in progress do.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/zip_file.h"

namespace {

// Times writing a whole archive and reading it back, once per storage format. Both benchmarks
// build it with write_archive, which gives every member the same generated bytes. The read
// benchmark writes its archive before the timed loop, and each benchmark removes its file at the
// end.
constexpr int member_count = 50;
constexpr std::size_t member_size = 1 << 20;
constexpr std::size_t block_size = 64 * 1024;

// Built on the first call and then shared; the fixed seed gives both formats the same bytes, so
// their results can be compared.
const std::vector<std::uint8_t>& member_data()
{
    static const std::vector<std::uint8_t> data = [] {
        std::mt19937 generator(5);
        std::vector<std::uint8_t> bytes(member_size);
        // The inner loops advance i, by at least one byte a pass, and stop at the end of the
        // buffer, cutting the last stretch short.
        for (std::size_t i = 0; i < bytes.size();) {
            if (generator() % 3 == 0) {
                const auto value = static_cast<std::uint8_t>(generator() % 4 == 0 ? 0xFF : 0);
                // A run is 2 to 61 bytes long.
                for (std::size_t run = 2 + generator() % 60; run > 0 && i < bytes.size(); --run) bytes[i++] = value;
            } else {
                for (std::size_t n = 1 + generator() % 24; n > 0 && i < bytes.size(); --n)
                    bytes[i++] = static_cast<std::uint8_t>(generator());
            }
        }
        return bytes;
    }();
    return data;
}

std::string archive_path(int format)
{
    return (std::filesystem::temp_directory_path() / ("tactivo-bench-" + std::to_string(format) + ".sav")).string();
}

void write_archive(const std::string& path, int format)
{
    // Starts from no file, as the members are then added to one path by separate opens; a missing
    // file is no error here.
    std::filesystem::remove(path);
    const auto& data = member_data();
    for (int m = 0; m < member_count; ++m) {
        ZIP_FILE* z = zopen(path.c_str(), ("member" + std::to_string(m) + ".dat").c_str(), zip_mode_write,
                            zip_kind_saved_game, format);
        // member_size must stay a multiple of block_size (now 16 blocks), since a full block is
        // passed each time.
        for (std::size_t at = 0; at < data.size(); at += block_size) zwrite(&data[at], 1, block_size, z);
        zclose(&z);
    }
}

void BM_write_archive(benchmark::State& state)
{
    const int format = static_cast<int>(state.range(0));
    const std::string path = archive_path(format);
    for (auto _ : state) write_archive(path, format);
    // Counts bytes before coding, 52,428,800 an iteration, so both formats' rates share one basis.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * member_count * member_size);
    // Reads the size of the last iteration's archive, so it must come before the removal.
    state.counters["stored_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
    std::filesystem::remove(path);
}

void BM_read_archive(benchmark::State& state)
{
    const int format = static_cast<int>(state.range(0));
    const std::string path = archive_path(format);
    write_archive(path, format);
    std::vector<std::uint8_t> block(block_size);
    for (auto _ : state) {
        for (int m = 0; m < member_count; ++m) {
            ZIP_FILE* z = zopen(path.c_str(), ("member" + std::to_string(m) + ".dat").c_str(), zip_mode_read, 21, 4);
            while (zread(block.data(), 1, block.size(), z) > 0) benchmark::DoNotOptimize(block.data());
            zclose(&z);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * member_count * member_size);
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_write_archive)->Arg(zip_format_plain)->Arg(zip_format_coded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_read_archive)->Arg(zip_format_plain)->Arg(zip_format_coded)->Unit(benchmark::kMillisecond);
