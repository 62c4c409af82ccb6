// format_message on a representative mix of messages: plain captions, club names with grammar slots,
// numbers, articles; in English and through a French table of 5,000 entries.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/langlib.h"
#include "tools/langtool/ldb_writer.h"

namespace {

// Both benchmarks time the same five calls and differ only in the language loaded beforehand. load
// writes a small language file on its first call, hands it to setup_language, and then loads the
// language asked for on each call. entry shapes the records of that file. The loaded language is
// state outside format_mix, so load has to run before the timed loop.
constexpr int U = GRAMMAR_UNKNOWN;

// Positions that order doesn't cover keep their own index: {1, 0, 2} becomes 1, 0, 2, 3 and so on
// to the end of the array, and an empty order leaves the arguments as the key has them.
langtool::LDB_ENTRY entry(const std::string& key, const std::string& text, std::vector<std::int32_t> order = {})
{
    langtool::LDB_ENTRY result{key, langtool::argument_format_of(key), {}};
    langtool::LDB_TRANSLATION translation;
    for (std::size_t k = 0; k < translation.argument_order.size(); ++k) {
        translation.argument_order[k] = k < order.size() ? order[k] : std::int32_t(k);
    }
    translation.text = text;
    result.translations.push_back(translation);
    return result;
}

void load(LANGUAGE_ID language)
{
    // The static's initialiser runs once per process, so the second benchmark reuses the file and
    // pays only for load_language.
    static const std::string path = [] {
        langtool::LDB_CONTENT content;
        content.version = 1;
        content.languages = {LANGUAGE_ENGLISH, LANGUAGE_FRENCH};
        content.entries = {
            entry("Players", "Joueurs"),
            entry("{}<%s - club name>{s} <%ld - games without winning> games without winning from {}<%s - start date> is a new record.",
                  "La s\xE9rie de \b matchs sans victoire {de la}\b depuis le \b est un record.", {1, 0, 2}),
            entry("{}<%s - club name>{} beat {}<%s - club name>{} <%d - goals> - <%d - goals>",
                  "{la}\b{a} battu {la}\b \b \xE0 \b", {0, 1, 2, 3}),
            entry("<%d - goals> goals, <%.1f - average> a game", "\b buts, \b par match"),
        };
        for (int i = 0; i < 5000; ++i) {
            content.entries.push_back(entry("Filler message number " + std::to_string(i), "Message de remplissage"));
        }
        const std::string file = (std::filesystem::temp_directory_path() / "tactivo_bench_language.ldb").string();
        std::string error;
        langtool::write_language_file(file, content, error);
        setup_language(file.c_str());
        return file;
    }();
    (void)path;
    load_language(language, 0);
}

void format_mix(benchmark::State& state)
{
    char buffer[1000];
    for (auto _ : state) {
        benchmark::DoNotOptimize(format_message(buffer, "Players"));
        // One grammar value for each brace slot comes first (2, U, U for {}, {s}, {}), then the
        // printf values in key order; %ld needs the 12L.
        benchmark::DoNotOptimize(format_message(
            buffer,
            "{}<%s - club name>{s} <%ld - games without winning> games without winning from {}<%s - start date> is a new record.",
            2, U, U, "Rovers", 12L, "1 May"));
        benchmark::DoNotOptimize(format_message(buffer, "{}<%s - club name>{} beat {}<%s - club name>{} <%d - goals> - <%d - goals>",
                                                1, 2, 2, U, "Juventus", "Havre", 3, 1));
        benchmark::DoNotOptimize(format_message(buffer, "<%d - goals> goals, <%.1f - average> a game", 31, 1.4));
        // load writes no entry with this key, so the French table holds no translation for it.
        benchmark::DoNotOptimize(format_message(buffer, "{An}<%s - Media type (eg Italian newspaper)>{} claimed that", U, U,
                                                "Italian newspaper"));
    }
    // Five messages per iteration; the factor must follow the number of calls in the loop.
    state.SetItemsProcessed(state.iterations() * 5);
}

void english_messages(benchmark::State& state)
{
    load(LANGUAGE_ENGLISH);
    format_mix(state);
}

void french_messages(benchmark::State& state)
{
    load(LANGUAGE_FRENCH);
    format_mix(state);
}

}  // namespace

BENCHMARK(english_messages);
BENCHMARK(french_messages);
