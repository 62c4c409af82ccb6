/*
 * Words the captions and texts for failed loads and saves and hands them, with the caller's
 * source, line and developer text, through show_shell_error to the debug information box.
 */
#include "code/shell/shell_reports.h"

#include "base/debug_info_box.h"
#include "base/report.h"

void show_shell_error(const char* caption, const char* text, const char* source, int line, const char* developer)
{
    show_debug_info_box(caption, text, source, line, developer);
}

void show_load_error(const char* source, int line, const char* developer)
{
    // The text goes on with its placeholder still unfilled; source, line and developer travel
    // beside it as separate arguments.
    show_shell_error("Load Game Error",
                     "The save game is corrupted and cannot be loaded.\nDebug Info: <%s - File debug info>\nThis is "
                     "usually caused either by errors during saving or bad sectors on the hard-disk.",
                     source, line, developer);
}

void show_save_error(const char* source, int line, const char* developer, bool opening)
{
    // The two texts differ in caption and in reason (2): only a failed opening adds that the file
    // may be in use or read only.
    if (opening)
        show_shell_error("Error Opening Data file",
                         "Unable to write data to disk.\nDebug Info: <%s - File debug info>\nTactivo has been unable to "
                         "write data to disk, reasons for this could be (1) lack of disk-space, (2) file locked by "
                         "system (either in use or read only), (3) bad sectors on disk being written to.",
                         source, line, developer);
    else
        show_shell_error("Disk Space Error",
                         "Unable to write data to disk.\nDebug Info: <%s - File debug info>\nTactivo has been unable to "
                         "write data to disk, reasons for this could be (1) lack of disk-space, (2) file locked by "
                         "system, (3) bad sectors on disk being written to.",
                         source, line, developer);
}
