// Whatever a translator writes (markers, tags, percent signs, argument orders), formatting it stays
// inside its buffers and never takes the caller's values by the file's word.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/grammar.h"
#include "base/langlib.h"
#include "tests/support/recording_reports.h"
#include "tools/langtool/ldb_writer.h"

namespace {

constexpr int U = GRAMMAR_UNKNOWN;
// Both calls below pass five numbers, one for each brace or bracket marker, then the values for
// %s, %s, %d and %s. Changing the format means changing both calls.
const char* const message_format = "{}<%s - club name>{} beat {}<%s - club name>[] <%d - goals> {an}<%s - nation>";

}  // namespace

// Input: the first ten bytes are the argument orders (signed), the rest is the translated text.
std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    const std::string text = "{la}\b{a} battu {de la}\b/\b %%%% {en}\b.";
    // The orders start 1, 0, 2, 3, which swaps the two clubs and leaves the goals and the nation
    // in place.
    std::vector<std::uint8_t> seed = {1, 0, 2, 3, 0, 0, 0, 0, 0, 0};
    seed.insert(seed.end(), text.begin(), text.end());
    return {seed};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static test_support::RECORDING_REPORTS reports;
    static test_support::TEMP_FOLDER folder;
    static const std::string path = folder.file("language.ldb");
    if (size < MAX_MESSAGE_ARGUMENTS) return 0;

    langtool::LDB_CONTENT content;
    content.version = 1;
    content.languages = {LANGUAGE_ENGLISH, LANGUAGE_FRENCH};
    langtool::LDB_TRANSLATION translation;
    for (int k = 0; k < MAX_MESSAGE_ARGUMENTS; ++k) translation.argument_order[std::size_t(k)] = static_cast<std::int8_t>(data[k]);
    // The length is given, so zero bytes inside the input stay part of the text.
    translation.text.assign(reinterpret_cast<const char*>(data) + MAX_MESSAGE_ARGUMENTS, size - MAX_MESSAGE_ARGUMENTS);
    content.entries.push_back({message_format, "%n~%n~%n~%n", {translation}});
    const std::vector<std::uint8_t> bytes = langtool::build_language_file(content);
    {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        // Opening for both reading and writing fails when the file does not exist yet, so the
        // first run creates it here.
        if (!file) file.open(path, std::ios::binary | std::ios::out);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Writing does not shorten an existing file: 200 bytes over an earlier 300 would leave 100 old
    // ones at the end. The stream is closed by now, so the cut comes after its last write.
    std::filesystem::resize_file(path, bytes.size());

    free_language();
    setup_language(path.c_str());
    load_language(LANGUAGE_FRENCH, 0);
    // Even the plain words "Havre beat Juventus 3 Italie" take 28 characters, so this buffer
    // forces the text to be cut.
    char small[16];
    char large[4096];
    format_message(small, message_format, 2, U, 1, 3, U, "Havre", "Juventus", 3, "Italie");
    // The club name "%s%n" must be copied as plain text; read as a format, it would ask for
    // arguments that nobody passed.
    format_message(large, message_format, 4, 100, -1, 0, 2, "Ajax~Inter", "%s%n", -7, "Portugal");
    free_language();
    return 0;
}
