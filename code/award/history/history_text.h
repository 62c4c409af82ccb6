// The written histories: hand-written ".his" files of the history folder, one per club, national side,
// competition, league or player. A file is read into its title, sections and paragraphs with the pictures
// they show; the browser lists the files of a category by title, and "-verifyhist" checks every file's
// category and subject against the database.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct CLUB;
struct CLUB_COMP;
struct STAFF;

namespace history_category {
inline constexpr int club = 0, nation = 1, comp = 2, league = 3, player = 4;
}
inline constexpr const char* default_history_picture = "wcup.hsr";
inline constexpr int history_browser_capacity = 100;

struct HISTORY_PARAGRAPH {
    std::string text;
    std::int32_t picture = -1;  // index into the pictures, -1 none
};

struct HISTORY_SECTION {
    std::vector<HISTORY_PARAGRAPH> paragraphs;
    std::string heading;  // at most 99 characters
};

struct HISTORY_TEXT {
    bool has_title = false;
    std::string title;  // the last title command (at most 299 characters)
    std::string first_title;
    int category = -1;
    std::vector<HISTORY_SECTION> sections;
    std::vector<std::string> pictures;  // at most 31 characters each
};

struct HISTORY_BROWSER_ENTRY {
    std::string subject;  // the file name without ".his"
    std::string title;
};

// Parses a history file's text; 1 when it had a title.
int parse_history_text(std::string_view source, HISTORY_TEXT& out);
// Reads the subject's file ("<subject>.his" in the history folder); 1 when it had a title, 0 when it has none
// or could not be read (reported).
int load_history_text(const char* subject, HISTORY_TEXT& out);
// The category 0..4 of the subject's file, -1 for none, another word, or a file that cannot be read.
int get_history_category(const char* subject);
// The first title of the subject's file; empty when it has none or cannot be read.
std::string get_history_title(const char* subject);
// 1 when the subject's file can be opened in the history folder; 0 in a language other than English.
int history_file_exists(const char* subject);

// The subject names the files use: a club's or national side's English full name, a competition's English
// name, a person's "first second day.month.year" ("*" for a missing name).
std::string club_history_subject(const CLUB& club);
std::string comp_history_subject(const CLUB_COMP& comp);
std::string person_history_subject(const STAFF& person);

// The files of a category, sorted by title; false (reported, no list) when more than 100 qualify.
bool list_history_files(int category, std::vector<HISTORY_BROWSER_ENTRY>& out);

// The check of "-verifyhist": one message a file with a bad category or no matching subject, each shown
// (as the game shows errors) and returned; `progress` sees (position from 1, total) before each file.
std::vector<std::string> verify_history_files(const std::function<void(int, int)>& progress = {});

// A paragraph broken into lines narrower than `width` by `measure`; a word wider than the column is broken
// inside, so every line takes at least one character.
std::vector<std::string> break_history_lines(std::string_view text, int width,
                                             const std::function<int(std::string_view)>& measure);
