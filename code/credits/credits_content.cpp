/*
 * Holds the fixed tables of credits lines and groups them into sections for the screens to lay
 * out. A section views its lines through a span over constant data, so nothing is built or freed
 * at run time. Two lookups depend on the language, the name shown and whether a line appears, and
 * the row count of a section uses the second, so its height can differ between languages.
 */
#include "code/credits/credits_content.h"

namespace credits {

namespace {

constexpr const char* team = "The Tactivo team";

constexpr LINE makers[] = {
    {team, "Design & Programming"},
    {team, "Research Co-ordination"},
    {team, "Sound Effects"},
    {team, "Manual & Written History"},
};

constexpr LINE platform[] = {
    {"The Debian project", "Debian GNU/Linux"},
};

constexpr LINE research[] = {
    {team, "All nations"},
};

constexpr LINE testing[] = {
    {team},
};

// The free libraries the game links with, and the notices their licences ask for.
constexpr LINE libraries[] = {
    {"SDL2", "zlib licence"},
    {"libpng", "PNG Reference Library licence"},
    {"zlib", "zlib licence"},
    {"libsodium", "ISC licence"},
    {"libHaru", "zlib/libpng licence"},
    {"With thanks to", "all who share free software", true},
};

// The game's fonts are made from the DejaVu fonts by its own font tools.
constexpr LINE fonts[] = {
    {"Bitstream Vera Fonts", "Copyright (c) 2003 Bitstream, Inc."},
    {"", "All Rights Reserved."},
    {"DejaVu changes", "Public domain"},
};

constexpr LINE translation[] = {
    {team, "English"},
};

constexpr LINE special_thanks[] = {
    {"The Debian project", "Free fonts and libraries"},
    // A name chosen by the language; no language has a text of its own yet.
    {"Everyone who plays", "For all your support"},
};

// Sections of one page must stay together, because the layout restarts its page row whenever the
// page number changes. The first section of a page has no blank row, so its heading stands at row
// 0. A section with empty lines still shows its heading and underline.
constexpr SECTION table[] = {
    {0, false, true, "Tactivo", false, LINE_KIND::name_role, makers},
    {0, true, true, "Debian", true, LINE_KIND::name_role, platform},
    {0, true, true, "Research", true, LINE_KIND::name_role, research},
    {0, true, true, "Testing", true, LINE_KIND::name_pair, testing},
    {0, true, true, "Free Software", false, LINE_KIND::name_role, libraries},
    {0, true, true, "DejaVu Fonts", false, LINE_KIND::name_role, fonts},
    {0, true, true, "Translation and Proof-Reading", true, LINE_KIND::name_role, translation},
    {1, false, true, "Additional Research", true, LINE_KIND::name_pair, {}},
    {1, true, true, "Additional Testing", true, LINE_KIND::name_pair, {}},
    {1, true, true, "Special Thanks", true, LINE_KIND::name_role, special_thanks},
    {1, true, false, "Best Wishes To", true, LINE_KIND::name_role, {}},
};

// No web address of the project's own exists yet: the screen leaves the fixed block out.
constexpr OWN_SITES sites{"Tactivo", "", "", "Free Software", ""};

}  // namespace

std::span<const SECTION> sections() { return table; }

const char* line_name(const LINE& line, LANGUAGE_ID language)
{
    int index = -1;
    switch (language) {
    case LANGUAGE_FRENCH: index = 0; break;
    case LANGUAGE_ITALIAN: index = 1; break;
    case LANGUAGE_SPANISH: index = 2; break;
    case LANGUAGE_DANISH: index = 3; break;
    case LANGUAGE_PORTUGUESE: index = 4; break;
    case LANGUAGE_SWEDISH: index = 5; break;
    default: break;
    }
    // A language without an index, or one whose own text is null, falls back to the common name; a
    // null name becomes an empty string, so callers can use the result unchecked.
    if (index >= 0 && line.name_by_language[index]) return line.name_by_language[index];
    return line.name ? line.name : "";
}

bool line_shown(const LINE& line, LANGUAGE_ID language) { return !line.english_only || language == LANGUAGE_ENGLISH; }

int section_rows(const SECTION& section, LANGUAGE_ID language)
{
    int rows = (section.blank_first ? 1 : 0) + 2;
    // Names share rows in twos, rounded up: the single name of "Testing" gives 1 + 2 + (1 + 1) / 2
    // = 4 rows. Every name counts here, whatever the language.
    if (section.kind == LINE_KIND::name_pair) return rows + static_cast<int>((section.lines.size() + 1) / 2);
    for (const LINE& line : section.lines)
        if (line_shown(line, language)) ++rows;
    return rows;
}

const OWN_SITES& own_sites() { return sites; }

}  // namespace credits
