// The background pictures of the screens: the table read from pics.cfg in the pictures folder (ZEV_PICTURES)
// and the random choice of a picture from it. Which database object a screen is about, and so which entry
// to look up, the game shell decides; this table only knows names.
//
// pics.cfg is read line by line (blanks before a line and '#' comments skipped). "[name]" selects one of
// the eleven sections; any other line is an entry "name: picture, picture {picture, picture}": a picture
// that directly follows '{' is braced, every other one normal. Each picture is looked for in the pictures
// folder, then in its "stadium" and "old" sub-folders, then the same three with '_' before the name; the
// first found is kept as its path relative to the pictures folder. Missing pictures, and names that would
// leave the folder, are left out; an entry left with no picture is dropped.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

enum class BACKGROUND_KIND : int {
    nations,
    clubs,
    stadiums,
    comps,
    awards,
    staff,
    training,
    boardroom,
    trophy,
    transfer,
    kq,
};
constexpr int background_section_count = 11;

struct BACKGROUND_ENTRY {
    std::string name;
    std::vector<std::string> normal;
    std::vector<std::string> braced;
};

struct BACKGROUND_SECTION {
    const char* name = "";
    std::vector<BACKGROUND_ENTRY> entries;
};

// Names of entries and sections compare without regard to case.
bool same_background_name(const char* a, const char* b);

// The section names of pics.cfg, in table order.
const char* background_section_name(int section);

class BACKGROUND_TABLE {
public:
    // Limits that keep a damaged file from growing the table without end.
    static constexpr std::size_t line_size = 1024;
    static constexpr std::size_t most_entries = 32767;   // a section
    static constexpr std::size_t most_pictures = 32767;  // a list of an entry

    BACKGROUND_TABLE();

    // Reads pics.cfg from the file, finding the pictures in pictures_folder. verify (the "-verifypics"
    // switch) reports unknown sections, entries before any section and missing pictures in "Error" boxes.
    // Running out of memory is reported once and leaves the table empty (no pictures). The table is
    // emptied first.
    void read(std::FILE* file, const std::string& pictures_folder, bool verify);
    void clear();

    const BACKGROUND_SECTION& section(int index) const { return sections_[static_cast<std::size_t>(index)]; }
    // The last entry of the section with this name (case ignored), or null.
    const BACKGROUND_ENTRY* find(int section, const char* name) const;
    // Entries in every section.
    int entry_count() const;

    // A picture (relative to the pictures folder) of the named entry, or of a random entry when name is
    // null: a random one of its braced list when braced, else of its normal list. Null when the section,
    // the entry or the list is empty.
    const char* pick(int section, const char* name, bool braced);

    // Background choices draw from the table's own generator, never the game's, so the screens a player
    // looks at cannot change a game's results.
    void seed(std::uint32_t value) { random_.seed(value); }
    // 0 to limit - 1 from the same generator (0 for a limit below 1).
    int random_below(int limit) { return limit > 0 ? draw(static_cast<std::size_t>(limit)) : 0; }

private:
    int draw(std::size_t count);
    void read_entry(const char* line, BACKGROUND_SECTION& section, const std::string& folder, bool verify);

    std::array<BACKGROUND_SECTION, background_section_count> sections_;
    std::minstd_rand random_;
};
