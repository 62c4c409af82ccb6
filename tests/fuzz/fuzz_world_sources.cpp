// The readers of the world sources take any bytes: a CSV table, a weather.cfg text and UTF-8 texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/worldgen/world_csv.h"
#include "tools/worldgen/world_sources.h"
#include "tools/worldgen/world_text.h"

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs() {
    // There is one sample for each reader, though the test entry gives every input to all three.
    // The table has a quoted comma, doubled quotes, a comment line and an empty last field.
    const std::string samples[] = {
        "name,city\n\"Brighton, and Hove\",\"a \"\"quoted\"\" word\"\r\n# note\nplain,\n",
        "2\n0 Maritime\nSpring 59, W1, W2, W3, W4, W5, P1, P2, P3, P4, P5, H1, H2, H3, H4, H5, H6, H7\n"
        "Summer 151, W1, W2, W3, W4, W5, P1, P2, P3, P4, P5, H1, H2, H3, H4, H5, H6, H7\n"
        "Autumn 243, W1, W2, W3, W4, W5, P1, P2, P3, P4, P5, H1, H2, H3, H4, H5, H6, H7\n"
        "Winter 334, W1, W2, W3, W4, W5, P1, P2, P3, P4, P5, H1, H2, H3, H4, H5, H6, H7\n1 Nordic\n",
        "C.D. Logro\xC3\xB1\xC3\xA9s,\xE2\x82\xAC\n",
    };
    std::vector<std::vector<std::uint8_t>> seeds;
    for (const std::string& s : samples) seeds.emplace_back(s.begin(), s.end());
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    world::CSV_TABLE table;
    if (world::parse_csv(text, "fuzz.csv", table, errors)) {
        for (const world::CSV_ROW& row : table.rows) {
            // Code that walks a row by the header's columns relies on this: an accepted table has
            // no short or long rows.
            if (row.fields.size() != table.header.size()) __builtin_trap();
        }
    }
    std::vector<world::WEATHER_REGION_SOURCE> regions;
    // The result is not looked at, since refusing the text is as good as taking it; the call only
    // has to return normally.
    world::parse_weather_regions(text, "fuzz.cfg", regions, errors);
    std::string bytes;
    // A cp1252 character takes one byte and a UTF-8 one at least one, so the text can shrink but
    // not grow: the euro sign goes from three bytes to one.
    if (world::utf8_to_cp1252(text, bytes) && bytes.size() > text.size()) __builtin_trap();
    return 0;
}
