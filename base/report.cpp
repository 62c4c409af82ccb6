/*
 * Turns a source position into a one-line error text, records it in an in-memory log and shows it
 * in a message box. Both report functions take the same path of format, log, show and clear the
 * left button; the fatal one then goes on to shut down and exit. The hooks start out null and are
 * tested before each call, so reports work before any are installed.
 */
#include "base/report.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/process.h"

namespace {

constexpr std::size_t debug_text_limit = 256 * 1024;

ERROR_REPORT_HOOKS hooks;
std::string debug_log;

}  // namespace

const char* get_version_string() { return "3.9.68"; }

std::string format_error_report(const char* source_path, int line)
{
    const char* path = source_path ? source_path : "";
    const char* slash = std::strrchr(path, '/');
    const char* backslash = std::strrchr(path, '\\');
    const char* name = path;
    if (slash && slash + 1 > name) name = slash + 1;
    if (backslash && backslash + 1 > name) name = backslash + 1;
    std::string base(name);
    std::string extension;
    if (auto dot = base.rfind('.'); dot != std::string::npos) {
        extension = base.substr(dot + 1);
        base.erase(dot);
    }
    char text[512];
    std::snprintf(text, sizeof text, "v%s %s.%s %d", get_version_string(), base.c_str(), extension.c_str(), line);
    return text;
}

void set_error_report_hooks(const ERROR_REPORT_HOOKS& new_hooks) { hooks = new_hooks; }
const ERROR_REPORT_HOOKS& get_error_report_hooks() { return hooks; }

void show_message_box(const char* caption, const char* text)
{
    if (hooks.message_box)
        hooks.message_box(caption, text);
    else
        platform::system_message_box(caption, text);
}

void report_error(const char* source_path, int line)
{
    std::string text = format_error_report(source_path, line);
    debug_text("REPORT_ERROR %s", text.c_str());
    show_message_box("Error", text.c_str());
    if (hooks.clear_left_button) hooks.clear_left_button();
}

void fatal_error(const char* source_path, int line)
{
    std::string text = format_error_report(source_path, line);
    debug_text("FATAL_ERROR %s", text.c_str());
    show_message_box("Error", text.c_str());
    if (hooks.clear_left_button) hooks.clear_left_button();
    if (hooks.shutdown_game) hooks.shutdown_game();
    if (hooks.exit_process) hooks.exit_process(-1);
    // Reached when no exit hook is installed or the hook returns, so [[noreturn]] does not rest on
    // the hook alone.
    platform::exit_process(-1);
}

void debug_text(const char* format, ...)
{
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    debug_log += text;
    if (debug_log.empty() || debug_log.back() != '\n') debug_log += '\n';
    if (debug_log.size() > debug_text_limit) {
        // Cutting to the first line start within the last 128 KB, not just below the limit, keeps
        // the erase from running on every later call.
        auto cut = debug_log.find('\n', debug_log.size() - debug_text_limit / 2);
        debug_log.erase(0, cut == std::string::npos ? debug_log.size() : cut + 1);
    }
}

const std::string& get_debug_text() { return debug_log; }
void clear_debug_text() { debug_log.clear(); }
