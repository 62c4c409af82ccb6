/*
 * Reads a text file of sections into lists of picture names and hands out a random picture for a
 * section and entry. read empties the table, follows the section headers and gives the lines under
 * a known one to read_entry, which keeps just the pictures found on disk. find and pick search
 * what was read, pick drawing through the shared generator random_. The pointers they return lead
 * into the table, so the next read or clear ends them.
 */
#include "base/display/background_table.h"

#include <cstring>
#include <new>

#include "base/os.h"
#include "base/report.h"

namespace {

// The position here is the section number that find and pick take, so reordering the names changes
// what callers get.
constexpr const char* section_names[background_section_count] = {
    "nations", "clubs", "stadiums", "comps", "awards", "staff", "training", "boardroom", "trophy", "transfer", "kq",
};

unsigned char lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

std::string trimmed(const char* begin, const char* end)
{
    while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r')) --end;
    return std::string(begin, end);
}

// A name that stays inside the pictures folder: not absolute, no drive, no "..".
bool stays_inside(const std::string& name)
{
    // Compares whole path parts, so "a..b" passes while "old/../x" is refused.
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find_first_of("/\\", start);
        if (name.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

// The picture's path relative to the folder where it is found, or "".
std::string locate_picture(const std::string& folder, const std::string& name)
{
    if (!stays_inside(name)) return {};
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    // The plain name is tried in all three folders before the one with "_" in front: "x" in "",
    // "stadium/" and "old/", then "_x" in the same order.
    std::vector<std::string> names{name};
    if (name[0] != '_') names.push_back("_" + name);
    for (const std::string& candidate : names)
        for (const char* sub : {"", "stadium/", "old/"}) {
            const std::string relative = sub + candidate;
            if (file_exists((prefix + relative).c_str())) return relative;
        }
    return {};
}

void verify_report(bool verify, const char* format, const char* name = "")
{
    if (!verify) return;
    char text[BACKGROUND_TABLE::line_size + 100];
    std::snprintf(text, sizeof text, format, name);
    show_message_box("Error", text);
}

}  // namespace

bool same_background_name(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        if (lower(static_cast<unsigned char>(*a)) != lower(static_cast<unsigned char>(*b))) return false;
        if (*a == '\0') return true;
    }
}

const char* background_section_name(int section)
{
    return section >= 0 && section < background_section_count ? section_names[section] : "";
}

BACKGROUND_TABLE::BACKGROUND_TABLE()
{
    for (int i = 0; i < background_section_count; ++i) sections_[static_cast<std::size_t>(i)].name = section_names[i];
}

// Swapping with an empty vector gives the memory back, which clear() on the vector need not do.
void BACKGROUND_TABLE::clear()
{
    for (BACKGROUND_SECTION& s : sections_) std::vector<BACKGROUND_ENTRY>().swap(s.entries);
}

int BACKGROUND_TABLE::entry_count() const
{
    int total = 0;
    for (const BACKGROUND_SECTION& s : sections_) total += static_cast<int>(s.entries.size());
    return total;
}

// A null file leaves the table empty, and running out of memory empties it again, so no half-read
// table remains. The file is not closed here.
void BACKGROUND_TABLE::read(std::FILE* file, const std::string& pictures_folder, bool verify)
{
    clear();
    if (file == nullptr) return;
    try {
        char line[line_size];
        BACKGROUND_SECTION* current = nullptr;
        while (!std::feof(file)) {
            // A line too long for the buffer is reported by the reader and skipped.
            if (!read_text_line(file, line)) continue;
            if (line[0] == '[') {
                char* close = std::strchr(line, ']');
                if (close) *close = '\0';
                // An unknown header leaves this null, so the lines after it are skipped until a
                // known section starts.
                current = nullptr;
                for (BACKGROUND_SECTION& s : sections_)
                    if (same_background_name(s.name, line + 1)) current = &s;
                if (!current) verify_report(verify, "setup_background_system() : Invalid section found");
                continue;
            }
            if (!current) {
                verify_report(verify, "setup_background_system() : Subsection found before section");
                continue;
            }
            read_entry(line, *current, pictures_folder, verify);
        }
    } catch (const std::bad_alloc&) {
        clear();
        debug_text("BACKGROUND_TABLE::read() : out of memory - no background pictures");
        REPORT_ERROR();
    }
}

// Just the name directly after "{" goes to the braced list: "x: a, b {c}, d" gives a, b and d as
// normal and c as braced. A full section or list drops further items silently.
void BACKGROUND_TABLE::read_entry(const char* line, BACKGROUND_SECTION& section, const std::string& folder, bool verify)
{
    if (section.entries.size() >= most_entries) return;
    const char* colon = std::strchr(line, ':');
    const char* end = line + std::strlen(line);
    BACKGROUND_ENTRY entry;
    entry.name = trimmed(line, colon ? colon : end);
    if (colon) {
        bool after_brace = false;
        const char* p = colon + 1;
        while (p < end) {
            const char* stop = p + std::strcspn(p, ",{}");
            const std::string name = trimmed(p, stop);
            if (!name.empty()) {
                const std::string found = locate_picture(folder, name);
                std::vector<std::string>& list = after_brace ? entry.braced : entry.normal;
                if (found.empty())
                    verify_report(verify, "setup_background_system() : Picture file \"%s\" not found", name.c_str());
                else if (list.size() < most_pictures)
                    list.push_back(found);
            }
            after_brace = *stop == '{';
            p = stop < end ? stop + 1 : end;
        }
    }
    // An entry without a found picture is not stored, so it cannot hide an earlier one of the same
    // name.
    if (!entry.normal.empty() || !entry.braced.empty()) section.entries.push_back(std::move(entry));
}

const BACKGROUND_ENTRY* BACKGROUND_TABLE::find(int section, const char* name) const
{
    if (section < 0 || section >= background_section_count || name == nullptr) return nullptr;
    const std::vector<BACKGROUND_ENTRY>& entries = sections_[static_cast<std::size_t>(section)].entries;
    // Searches from the back, so the last of several entries with the same name wins.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (same_background_name(it->name.c_str(), name)) return &*it;
    return nullptr;
}

// The count must be at least 1, since count - 1 would wrap round at 0.
int BACKGROUND_TABLE::draw(std::size_t count)
{
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, count - 1)(random_));
}

// A null name draws a random entry first. The result is null for an unknown section or name, and
// also when the chosen entry has no picture in the requested list, even if other entries have one.
const char* BACKGROUND_TABLE::pick(int section, const char* name, bool braced)
{
    if (section < 0 || section >= background_section_count) return nullptr;
    const std::vector<BACKGROUND_ENTRY>& entries = sections_[static_cast<std::size_t>(section)].entries;
    const BACKGROUND_ENTRY* entry = nullptr;
    if (name != nullptr)
        entry = find(section, name);
    else if (!entries.empty())
        entry = &entries[static_cast<std::size_t>(draw(entries.size()))];
    if (entry == nullptr) return nullptr;
    const std::vector<std::string>& list = braced ? entry->braced : entry->normal;
    return list.empty() ? nullptr : list[static_cast<std::size_t>(draw(list.size()))].c_str();
}
