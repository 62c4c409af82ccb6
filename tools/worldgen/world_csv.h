// A small reader for the CSV files of the world sources: a header line, then one record per line.
// Fields are separated by commas; a field in double quotes may hold commas and doubled quotes ("").
// A field may not run over a line end. Blank lines and lines starting with '#' are skipped.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace world {

struct CSV_ROW {
    int line = 0;  // line number in the file, from 1
    std::vector<std::string> fields;
};

class CSV_TABLE {
public:
    std::string source;  // file name, for messages
    std::vector<std::string> header;
    std::vector<CSV_ROW> rows;

    // Index of a header column, or -1.
    int column(std::string_view name) const;
};

// Parses CSV text. On failure returns false with one message per fault (file name and line).
bool parse_csv(std::string_view text, const std::string& source, CSV_TABLE& table,
               std::vector<std::string>& errors);

// Reads and parses a file; a file that cannot be read is one error.
bool read_csv_file(const std::filesystem::path& path, CSV_TABLE& table, std::vector<std::string>& errors);

}  // namespace world
