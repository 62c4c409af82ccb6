// The unofficial web sites a player lists in fancluburls.txt of the data folder: every "http://" (in any case)
// begins an entry whose address runs to the first space or control character and whose description is the
// rest of that line. Text outside entries is ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace credits {

struct WEB_SITE {
    std::string address;      // without the marker
    std::string description;  // control characters left out
};

// The longest address, description and marker scan kept.
inline constexpr std::size_t web_site_text_limit = 255;

// The entries of the file's text. The scan for a marker keeps at most 255 characters, from the start and again
// after each entry: once those hold no marker, no further entry is recognised.
std::vector<WEB_SITE> parse_unofficial_sites(std::string_view text);

// The entries of the file at the path; false (and none) when it cannot be read.
bool read_unofficial_sites(const char* path, std::vector<WEB_SITE>& sites);

}  // namespace credits
