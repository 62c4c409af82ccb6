// Paper printing. These machines have no printer, so the paper is a PDF file: each print job becomes a
// file of its own in the print folder (folder key ZEV_PRINT), set in a fixed-pitch face sized so that the
// given number of characters fills a line, and the player is told its name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Prints count lines; a null line starts a new page (a trailing one starts none), the first page starts with
// the first line, and a line longer than characters_per_line is cut, never wrapped. No lines (or none at
// all) give one blank page. The file is written safely under a dated name that no earlier print has taken.
// 1 when the file was written; 0 after a clear error box, and the game goes on.
int print_text_pages(const char* const* lines, int count, int characters_per_line);

// The game knows of no local printer: 0, so the print target's default is "File".
int has_local_printer();

// A print job as a display receives it, line by line, before it is printed on this PC.
struct PRINT_JOB {
    static constexpr std::size_t most_lines = 32767;

    std::int16_t option = 0;  // characters per line
    std::vector<std::optional<std::string>> lines;  // none: a page break
    bool overflowed = false;

    // Lines past the last the job can count are dropped (reported once).
    void add(std::optional<std::string> line);
    int print() const;
};
