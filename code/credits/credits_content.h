// What the "Game Credits" and "Web Sites" screens show: the credits sections in the order they are laid out,
// each with its page, its leading blank row, its place in the View list, its heading and its lines, and the
// project's own web addresses. Fixed content of the program; the screens only lay it out.
#pragma once

#include <cstdint>
#include <span>

#include "base/langlib.h"

namespace credits {

// How a section's lines are laid out.
enum class LINE_KIND : std::uint8_t {
    name_role,  // a name (left) and a second text (right) through format_message
    name_pair,  // names only, two to a row, left then right
};

struct LINE {
    const char* name = nullptr;
    const char* second = nullptr;      // role, nation or language; unused in a name-pair list
    bool english_only = false;         // only when the language is English (UK); second shown as stored
    bool format_name = false;          // the name passes through format_message as well
    // A name chosen by the language: the French, Italian, Spanish, Danish, Portuguese and Swedish texts (null:
    // the name); `name` is the text for every other language.
    const char* name_by_language[6] = {};
};

struct SECTION {
    int page = 0;
    bool blank_first = false;
    bool in_view_list = false;
    const char* heading = nullptr;
    bool format_heading = false;  // the heading passes through format_message
    LINE_KIND kind = LINE_KIND::name_role;
    std::span<const LINE> lines;
};

// The eleven sections, in layout order.
std::span<const SECTION> sections();

// The name a line shows in the language.
const char* line_name(const LINE& line, LANGUAGE_ID language);
// Whether the line is laid out in the language (an English-only line only in English (UK)).
bool line_shown(const LINE& line, LANGUAGE_ID language);

// The rows a section takes on its page in the language: its blank row, heading and underline, and its lines.
int section_rows(const SECTION& section, LANGUAGE_ID language);

// The project's own web sites: the developers' site, their message board, the publishers' site. An empty
// address means the project has none; the screen then leaves that part out.
struct OWN_SITES {
    const char* developer_name;
    const char* developer_site;
    const char* message_board;
    const char* publisher_name;
    const char* publisher_site;
};
const OWN_SITES& own_sites();

}  // namespace credits
