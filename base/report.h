// Error reports and the developer debug text.
//
// REPORT_ERROR shows "v<version> <file>.<ext> <line>" under the caption "Error" and lets the caller carry on
// with its own failure result; FATAL_ERROR shows the same box, then shuts the game down and ends the process
// with -1. Developer texts naming the method and the reason go to the debug text and are never shown.
//
// The box itself belongs to the display; until the display installs its message box the platform's system
// box is used. Tests install a recording sink (tests/support/recording_reports.h) so nothing blocks.
#pragma once

#include <string>

// The program's version text, printed first in every error report.
const char* get_version_string();

void report_error(const char* source_path, int line);
[[noreturn]] void fatal_error(const char* source_path, int line);

#define REPORT_ERROR() ::report_error(__FILE__, __LINE__)
#define FATAL_ERROR() ::fatal_error(__FILE__, __LINE__)

// Formats the text of a report: "v%s %s.%s %d" with the version, the file name without its folder, its
// extension and the line.
std::string format_error_report(const char* source_path, int line);

// Appends one developer text (printf form) to the debug text; a newline is added when missing.
void debug_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The debug text of this run (the most recent 256 KB).
const std::string& get_debug_text();
void clear_debug_text();

// The services a report needs from the layers above base/. Every hook may be null.
struct ERROR_REPORT_HOOKS {
    void (*message_box)(const char* caption, const char* text) = nullptr;  // the game's own modal box
    void (*clear_left_button)() = nullptr;  // so the click that closed the box is not seen again
    void (*shutdown_game)() = nullptr;      // the second step of FATAL_ERROR
    void (*exit_process)(int code) = nullptr;  // must not return; default: the platform's exit
};
void set_error_report_hooks(const ERROR_REPORT_HOOKS& hooks);
const ERROR_REPORT_HOOKS& get_error_report_hooks();
// Shows a box through the installed hook, or the system box when none is installed.
void show_message_box(const char* caption, const char* text);
