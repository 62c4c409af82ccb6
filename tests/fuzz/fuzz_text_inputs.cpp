// Texts the game reads from files it does not control: configuration lines, pics.cfg, headless event
// scripts and the unofficial web sites of fancluburls.txt.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/display/background_table.h"
#include "base/os.h"
#include "code/credits/web_site_list.h"
#include "platform/headless/headless.h"
#include "tests/support/recording_reports.h"

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    const char* seeds[] = {"[nations]\nEngland: a.rgn, {b.rgn}\n[clubs]\nX: c.rgn,{../a.rgn}\nY:\n[bad]\nZ: a.rgn\n","\n\n  # comment\n   first line  \nsecond", "key # note\n\tvalue\r\nlast\xFFhidden\n",
                           "0 move 10 20\n250 left_down 10 20 # press\n1000 key 0x1B\n1500 wheel -240\n2000 quit 3\n",
                           "Fans: http://example.org/a The fans\r\nHTTP://b\nhttp:// x http://y\n"};
    std::vector<std::vector<std::uint8_t>> out;
    for (const char* seed : seeds) out.emplace_back(seed, seed + std::strlen(seed));
    return out;
}

namespace {

// A pictures folder with a few pictures, made once for every run.
const std::string& pictures_folder()
{
    static const test_support::TEMP_FOLDER folder;
    static const bool made = [] {
        for (const char* name : {"a.rgn", "old/_b.rgn", "stadium/c.rgn"}) {
            const std::filesystem::path path = folder.path() / name;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << "picture";
        }
        return true;
    }();
    (void)made;
    static const std::string path = folder.path().string();
    return path;
}

// Every picture the table keeps lies inside the pictures folder, and no entry is empty.
void check_pics_cfg(std::FILE* file)
{
    std::rewind(file);
    BACKGROUND_TABLE table;
    table.read(file, pictures_folder(), true);
    for (int s = 0; s < background_section_count; ++s)
        for (const BACKGROUND_ENTRY& entry : table.section(s).entries) {
            if (entry.normal.empty() && entry.braced.empty()) std::abort();
            for (const auto* list : {&entry.normal, &entry.braced})
                for (const std::string& picture : *list)
                    if (picture.empty() || picture[0] == '/' || picture.find("..") != std::string::npos) std::abort();
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    test_support::RECORDING_REPORTS reports;
    std::FILE* file = std::tmpfile();
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    for (std::size_t line_size : {std::size_t{1}, std::size_t{8}, std::size_t{256}}) {
        std::rewind(file);
        std::vector<char> line(line_size + 16, '\x7F');
        while (read_text_line(file, line.data(), line_size) == 1) {
            if (std::strlen(line.data()) >= line_size) std::abort();
        }
        for (std::size_t i = line_size; i < line.size(); ++i)
            if (line[i] != '\x7F') std::abort();  // nothing written past the buffer
    }
    check_pics_cfg(file);
    std::fclose(file);

    // Every site's address and description within 255 characters, the address without blanks or control
    // characters, the description without control characters.
    for (const credits::WEB_SITE& site : credits::parse_unofficial_sites(std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (site.address.size() > credits::web_site_text_limit || site.description.size() > credits::web_site_text_limit) std::abort();
        for (const char c : site.address)
            if (static_cast<unsigned char>(c) <= 32) std::abort();
        for (const char c : site.description)
            if (static_cast<unsigned char>(c) < 32) std::abort();
    }

    std::vector<platform::SCRIPTED_EVENT> events;
    std::string error;
    if (!platform::parse_event_script(std::string(reinterpret_cast<const char*>(data), size), events, error) &&
        (error.empty() || !events.empty()))
        std::abort();
    return 0;
}
