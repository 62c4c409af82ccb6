/*
 * Turns CSV text into a header and rows that keep their line numbers, gathering error messages
 * rather than stopping at a bad line. read_csv_file loads the whole file and passes it to
 * parse_csv, which cuts it into lines and has split_line break each into fields. The first line
 * that is not blank, not a # comment and splits without error becomes the header; later rows must
 * match its field count.
 */
#include "tools/worldgen/world_csv.h"

#include <fstream>
#include <sstream>

namespace world {

// The match is exact and case-sensitive; with duplicate names the leftmost wins, and -1 means
// absent.
int CSV_TABLE::column(std::string_view name) const {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Splits one line into fields; false with a reason when the quoting is broken.
bool split_line(std::string_view line, std::vector<std::string>& fields, std::string& reason) {
    fields.clear();
    std::string field;
    std::size_t i = 0;
    // One pass per field. A trailing comma leads to one more pass that adds an empty field, so
    // "a,b," gives three.
    for (;;) {
        field.clear();
        if (i < line.size() && line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    reason = "unterminated quoted field";
                    return false;
                }
                if (line[i] == '"') {
                    // A doubled quote inside a quoted field stands for one literal quote and does
                    // not close it.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.push_back(line[i++]);
            }
            if (i < line.size() && line[i] != ',') {
                reason = "text after a closing quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ',') {
                if (line[i] == '"') {
                    reason = "quote inside an unquoted field";
                    return false;
                }
                field.push_back(line[i++]);
            }
        }
        fields.push_back(field);
        if (i >= line.size()) return true;
        ++i;  // the comma
    }
}

}  // namespace

bool parse_csv(std::string_view text, const std::string& source, CSV_TABLE& table,
               std::vector<std::string>& errors) {
    table = CSV_TABLE{};
    table.source = source;
    // The caller's list may already hold errors from other sources, so success means that it did
    // not grow here.
    const std::size_t errors_before = errors.size();
    // A UTF-8 byte order mark left in place would become part of the first column's name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    bool have_header = false;
    int line_number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Lines are cut before quotes are examined, so a quoted field cannot span lines.
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Skipped lines count too, keeping reported numbers equal to those in the file.
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        std::vector<std::string> fields;
        std::string reason;
        if (!split_line(line, fields, reason)) {
            errors.push_back(source + ":" + std::to_string(line_number) + ": " + reason);
            continue;
        }
        if (!have_header) {
            table.header = std::move(fields);
            have_header = true;
            continue;
        }
        if (fields.size() != table.header.size()) {
            errors.push_back(source + ":" + std::to_string(line_number) + ": " + std::to_string(fields.size()) +
                             " fields where the header has " + std::to_string(table.header.size()));
            continue;
        }
        table.rows.push_back(CSV_ROW{line_number, std::move(fields)});
    }
    if (!have_header) errors.push_back(source + ": no header line");
    return errors.size() == errors_before;
}

bool read_csv_file(const std::filesystem::path& path, CSV_TABLE& table, std::vector<std::string>& errors) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        errors.push_back(path.string() + ": cannot be read");
        table = CSV_TABLE{};
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse_csv(text.str(), path.filename().string(), table, errors);
}

}  // namespace world
