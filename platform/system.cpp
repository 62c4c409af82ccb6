/*
 * Reads memory and processor figures from Linux's /proc and disk figures from the file system
 * calls. Nothing is cached, so each call gives the state of the moment, and a figure that cannot
 * be had is nullopt, not zero. The two folder functions take an empty name as the current folder
 * and answer nullopt for null.
 */
#include "platform/system.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <climits>
#include <cstdlib>

#include <fstream>
#include <sstream>
#include <string>

namespace platform {
namespace {

// The text of /proc/meminfo, read whole once for all the lines a caller wants.
std::string meminfo_text()
{
    std::ifstream file("/proc/meminfo");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A "Name:   value kB" line of the text, in bytes.
std::optional<std::uint64_t> meminfo_bytes(const std::string& text, const char* name)
{
    std::istringstream lines(text);
    std::string line;
    std::string wanted = std::string(name) + ":";
    while (std::getline(lines, line)) {
        if (line.compare(0, wanted.size(), wanted) != 0) continue;
        std::istringstream words(line);
        std::string key;
        std::uint64_t kilobytes = 0;
        if (words >> key >> kilobytes && key == wanted) return kilobytes * 1024;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> physical_memory_bytes() { return meminfo_bytes(meminfo_text(), "MemTotal"); }

std::optional<std::uint64_t> available_memory_bytes()
{
    // One reading serves all the look-ups, so that the figures added together come from the same
    // moment.
    const std::string text = meminfo_text();
    auto available = meminfo_bytes(text, "MemAvailable");
    if (!available) available = meminfo_bytes(text, "MemFree");
    if (!available) return std::nullopt;
    return *available + meminfo_bytes(text, "SwapFree").value_or(0);
}

std::optional<std::uint64_t> free_disk_bytes(const char* folder)
{
    struct statvfs figures {};
    if (!folder || ::statvfs(*folder ? folder : ".", &figures) != 0) return std::nullopt;
    // f_bavail leaves out the blocks reserved for the superuser, and it counts in units of
    // f_frsize, not f_bsize.
    return static_cast<std::uint64_t>(figures.f_bavail) * figures.f_frsize;
}

std::optional<std::string> mount_point(const char* folder)
{
    char resolved[PATH_MAX];
    if (!folder || !::realpath(*folder ? folder : ".", resolved)) return std::nullopt;
    std::string path = resolved;
    struct stat here {};
    if (::stat(path.c_str(), &here) != 0) return std::nullopt;
    // Climb while the parent lies on the same file system.
    while (path != "/") {
        // From /mnt/disk/saves the climb tries /mnt/disk, then /mnt; where /mnt has another device
        // number it stops with /mnt/disk. A slash at position 0 means the parent is the root,
        // which substr would give as an empty string.
        const std::size_t slash = path.find_last_of('/');
        const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
        struct stat above {};
        if (::stat(parent.c_str(), &above) != 0 || above.st_dev != here.st_dev) break;
        path = parent;
    }
    return path;
}

std::optional<int> processor_mhz()
{
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        try {
            double mhz = std::stod(line.substr(colon + 1));
            // The first usable line decides; the limits keep the cast within int, and adding 0.5
            // rounds, so 2893.6 gives 2894.
            if (mhz > 0 && mhz < 1e6) return static_cast<int>(mhz + 0.5);
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

}  // namespace platform
