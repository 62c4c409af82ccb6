// Seeds for clang's coverage-guided engine: with -tactivo_seeds=FOLDER on the command line the target writes its
// seed inputs (valid files of its format) into FOLDER as seed-0, seed-1, ... before the engine starts, so that
// FOLDER given as a corpus folder too starts the run from them. The option is taken out of the engine's flags.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A target may give seed inputs; the engine then starts from them.
__attribute__((weak)) std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs();

namespace {

constexpr const char* seeds_flag = "-tactivo_seeds=";

void write_seeds(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot make the seed folder %s: %s\n", folder.c_str(), error.message().c_str());
        return;
    }
    if (!tactivo_fuzz_seed_inputs) return;
    const std::vector<std::vector<std::uint8_t>> seeds = tactivo_fuzz_seed_inputs();
    for (std::size_t k = 0; k < seeds.size(); ++k) {
        const std::filesystem::path path = folder / ("seed-" + std::to_string(k));
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(seeds[k].data()), static_cast<std::streamsize>(seeds[k].size()));
        if (!file) std::fprintf(stderr, "cannot write the seed %s\n", path.c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    int kept = 0;
    for (int i = 0; i < *argc; ++i) {
        const char* argument = (*argv)[i];
        if (i > 0 && std::strncmp(argument, seeds_flag, std::strlen(seeds_flag)) == 0) {
            write_seeds(argument + std::strlen(seeds_flag));
            continue;
        }
        (*argv)[kept++] = (*argv)[i];
    }
    *argc = kept;
    (*argv)[kept] = nullptr;
    return 0;
}
