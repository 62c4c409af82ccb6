/*
 * Reads a text file into a list of web site entries. The parser gathers characters until they end
 * with the marker, then takes the address and the rest of the line as one entry and starts
 * gathering afresh. Reading a file clears the caller's list first, so a failure leaves it empty.
 */
#include "code/credits/web_site_list.h"

#include <cctype>
#include <fstream>

namespace credits {

namespace {

constexpr std::string_view marker = "http://";

bool ends_with_marker(const std::string& scan)
{
    if (scan.size() < marker.size()) return false;
    const std::size_t from = scan.size() - marker.size();
    // Only the scanned text is lowered, so the marker itself must be in lower case. The cast
    // matters because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < marker.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(scan[from + i])) != marker[i]) return false;
    return true;
}

}  // namespace

std::vector<WEB_SITE> parse_unofficial_sites(std::string_view text)
{
    std::vector<WEB_SITE> sites;
    std::string scan;
    std::size_t at = 0;
    while (at < text.size()) {
        // Once 255 characters are held the tail stops changing, so a marker further on cannot
        // match.
        if (scan.size() < web_site_text_limit) scan.push_back(text[at]);
        ++at;
        if (!ends_with_marker(scan)) continue;
        WEB_SITE site;
        bool line_ended = true;
        while (at < text.size()) {
            const auto c = static_cast<unsigned char>(text[at++]);
            if (c <= 32) {
                // Only a newline means there is no description. With "a.b Fan page" the space ends
                // the address "a.b" and "Fan page" follows; with a carriage return and newline the
                // second loop meets the newline at once and the description stays empty.
                line_ended = c == '\n';
                break;
            }
            if (site.address.size() < web_site_text_limit) site.address.push_back(static_cast<char>(c));
        }
        if (!line_ended) {
            while (at < text.size()) {
                const auto c = static_cast<unsigned char>(text[at++]);
                if (c == '\n') break;
                if (c < 32) continue;
                // Characters past the limit are consumed but dropped, so the next scan still
                // starts on the following line.
                if (site.description.size() < web_site_text_limit) site.description.push_back(static_cast<char>(c));
            }
        }
        sites.push_back(std::move(site));
        scan.clear();
    }
    return sites;
}

bool read_unofficial_sites(const char* path, std::vector<WEB_SITE>& sites)
{
    sites.clear();
    if (!path) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    // A list far longer than any screen can show is read only as far as this.
    constexpr std::size_t most = 1 << 22;
    std::string text(most, '\0');
    file.read(text.data(), static_cast<std::streamsize>(most));
    // A file shorter than the buffer sets the end and fail flags, which is the normal case, so
    // only bad() counts as failure; gcount then gives the true length.
    if (file.bad()) return false;
    text.resize(static_cast<std::size_t>(file.gcount()));
    sites = parse_unofficial_sites(text);
    return true;
}

}  // namespace credits
