// Reading euro.cfg and checking it against the database.
#include "code/comp/euro_config.h"

#include <cstring>

#include "base/os.h"
#include "base/report.h"
#include "code/comp/uefa_seeding.h"
#include "code/database/names/english_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

// Opens the file given, or euro.cfg in the data directory when the path is null, and hands out its
// cleaned lines one by one through next until the end. verify_euro_config drives the reader and
// tests each line with the two name matchers, nations for lines starting with an asterisk and
// clubs for the others. A failed open leaves file_ null, so next returns false at once and the
// check reports nothing.
EURO_CONFIG_READER::EURO_CONFIG_READER(const char* path)
{
    const std::string where = path ? std::string(path) : std::string(get_data_path("ZEV_DATA", "euro.cfg"));
    file_ = open_file(where.c_str(), "r");
}

EURO_CONFIG_READER::~EURO_CONFIG_READER()
{
    if (file_) std::fclose(file_);
}

bool EURO_CONFIG_READER::next(std::string& line)
{
    if (!file_) return false;
    for (;;) {
        line.clear();
        bool cut = false;
        int ch = 0;
        // Characters past the limit are still read and dropped, so the tail of a long line isn't
        // taken for the next line.
        while ((ch = std::fgetc(file_)) != EOF && ch != '\n') {
            if (static_cast<int>(line.size()) < euro_config_line_length) line.push_back(static_cast<char>(ch));
            else cut = true;
        }
        if (cut) REPORT_ERROR();
        if (line.empty() && ch == EOF) return false;
        const std::size_t comment = line.find('#');
        // The comment goes before the trimming, so blanks in front of the mark are removed too and
        // a line holding just a comment becomes empty.
        if (comment != std::string::npos) line.erase(comment);
        std::size_t start = 0;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t' || line[start] == '\r')) ++start;
        line.erase(0, start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (!line.empty()) return true;
        // An empty last line without a newline ends the reading here; a last line with text was
        // returned above, and the following call finds the end.
        if (ch == EOF) return false;
    }
}

bool euro_config_names_nation(const std::string& line, const NATION& nation)
{
    const char* name = get_nation_english_name(&nation);
    // An empty name would be found in every line, so it is refused first.
    return name && name[0] && line.find(name) != std::string::npos;
}

bool euro_config_names_club(const std::string& line, const CLUB& club)
{
    const char* block = get_club_english_name_block(&club);
    if (!block) return false;
    // The block starts with the full name.
    const std::string name(block, strnlen(block, sizeof club.name));
    return !name.empty() && line.find(name) != std::string::npos;
}

// Returns one message for each line that matches no record. An empty result also comes from a file
// that could not be opened.
std::vector<std::string> verify_euro_config(const char* path)
{
    std::vector<std::string> failures;
    EURO_CONFIG_READER reader(path);
    if (!reader.is_open()) return failures;
    const DATABASE_TABLES& t = database_tables();
    std::string line;
    while (reader.next(line)) {
        bool found = false;
        // next returns true only with a non-empty line, so the first character can be read without
        // a test.
        if (line[0] == '*') {
            for (const NATION& nation : t.nations.counted())
                if (euro_config_names_nation(line, nation)) found = true;
            if (!found) failures.push_back("Euro config, nation " + line + " not found");
        } else {
            for (const CLUB& club : t.clubs.counted())
                if (!found && euro_config_names_club(line, club)) found = true;
            if (!found) failures.push_back("Euro config, club " + line + " not found");
        }
    }
    return failures;
}
