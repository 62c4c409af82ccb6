// Damaged language files must be refused or loaded without a fault, and whatever a loaded translation
// holds (markers, tags, argument orders) must format safely.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/grammar.h"
#include "base/langlib.h"
#include "tests/support/recording_reports.h"
#include "tools/langtool/ldb_writer.h"

namespace {

constexpr int U = GRAMMAR_UNKNOWN;
const char* const beat_format = "{}<%s - club name>{} beat {}<%s - club name>{} <%d - goals>";
const char* const qualified_format = "[]<%s - club name>[] qualified at {}<%s - stadium>{}";

langtool::LDB_ENTRY entry(const char* key, const char* text, std::array<std::int32_t, 10> order)
{
    return {key, langtool::argument_format_of(key), {{text, order}}};
}

}  // namespace

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    langtool::LDB_CONTENT content;
    content.version = 1;
    content.languages = {LANGUAGE_ENGLISH, LANGUAGE_FRENCH};
    content.entries = {
        entry(beat_format, "{la}\b{a} battu {de la}\b/\b %%", {1, 0, 2}),
        entry(qualified_format, "{La} \b{est qualifi\xE9} {STAD}\b.", {0, 1}),
    };
    std::vector<std::vector<std::uint8_t>> seeds = {langtool::build_language_file(content)};
    content.version = 2;
    seeds.push_back(langtool::build_language_file(content, langtool::LDB_BYTE_ORDER::FOREIGN));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static test_support::RECORDING_REPORTS reports;
    static test_support::TEMP_FOLDER folder;
    static const std::string path = folder.file("language.ldb");
    {
        // Rewritten in place, then cut to size: emptying a file before rewriting it makes some file
        // systems write it out at once, which would make every run wait for the disk.
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        if (!file) file.open(path, std::ios::binary | std::ios::out);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::filesystem::resize_file(path, size);
    reports.clear();
    free_language();
    setup_language(path.c_str());
    load_language(LANGUAGE_FRENCH, 0);
    char small[64];
    char large[4096];
    format_message(small, beat_format, 2, U, 1, U, "Havre", "Juventus", 3);
    format_message(large, beat_format, 3, 3, 100, -1, "Bleus", "Le Mans~Nice", -7);
    format_message(large, qualified_format, 1, 4, 0, U, "Lens", "les Abattoirs");
    free_language();
    return 0;
}
