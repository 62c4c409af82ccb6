// The game's box for a failure with its debug information (a damaged or unwritable file, memory).
#pragma once

// Shows the translated caption and the translated text, whose one "%s" receives "v<version> <file>.<ext>
// <line> (<developer text>)"; that line also goes to the debug text.
void show_debug_info_box(const char* caption, const char* text, const char* source_path, int line, const char* developer);
