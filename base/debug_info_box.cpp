/*
 * Builds one line from the source position and the developer text, null counting as empty, and
 * sends it to the debug text before putting it into the translated message.
 */
#include <string>

#include "base/langlib.h"
#include "base/debug_info_box.h"
#include "base/report.h"

void show_debug_info_box(const char* caption, const char* text, const char* source_path, int line, const char* developer)
{
    const std::string debug_info = format_error_report(source_path, line) + " (" + (developer ? developer : "") + ")";
    debug_text("%s", debug_info.c_str());
    char translated_caption[256];
    char translated_text[2048];
    format_message(translated_caption, caption);
    format_message(translated_text, text, debug_info.c_str());
    show_message_box(translated_caption, translated_text);
}
