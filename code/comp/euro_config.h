// euro.cfg, the first season's European qualifiers: "*<nation>" headers and one club name a line, in order of
// preference. Names are found as substrings of the line, case-sensitive, in English.
#pragma once

#include <cstdio>
#include <string>

struct CLUB;
struct NATION;

// Reads the lines of euro.cfg (ZEV_DATA, or the file given): blanks, tabs and carriage returns before the
// first character are skipped, '#' starts a comment, empty lines are skipped. A line holds at most 199
// characters: a longer one is cut there, with a report.
class EURO_CONFIG_READER {
public:
    explicit EURO_CONFIG_READER(const char* path = nullptr);
    ~EURO_CONFIG_READER();
    EURO_CONFIG_READER(const EURO_CONFIG_READER&) = delete;
    EURO_CONFIG_READER& operator=(const EURO_CONFIG_READER&) = delete;
    bool is_open() const { return file_ != nullptr; }
    // The next line; false at the end of the file.
    bool next(std::string& line);

private:
    std::FILE* file_ = nullptr;
};

inline constexpr int euro_config_line_length = 199;

bool euro_config_names_nation(const std::string& line, const NATION& nation);
bool euro_config_names_club(const std::string& line, const CLUB& club);
