// The message boxes of the save and the load: a caption and a translated text whose placeholder receives
// the developer line "v<version> <file>.<ext> <line> (<developer text>)".
#pragma once

void show_shell_error(const char* caption, const char* text, const char* source, int line, const char* developer);
// "Load Game Error": the saved game is corrupted.
void show_load_error(const char* source, int line, const char* developer);
// "Disk Space Error" (or "Error Opening Data file" when `opening`): the data could not be written.
void show_save_error(const char* source, int line, const char* developer, bool opening = false);
