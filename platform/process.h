// The process: single-instance lock, install folder, command line, restart and exit, the system message box.
#pragma once

#include <optional>
#include <string>

namespace platform {

// What became of a try at the single-instance lock; true when it was taken.
struct INSTANCE_LOCK_RESULT {
    enum OUTCOME { ACQUIRED, HELD_BY_ANOTHER_COPY, FAILED };
    OUTCOME outcome = FAILED;
    std::string problem;  // FAILED: the file or folder, and the reason the system gave
    explicit operator bool() const { return outcome == ACQUIRED; }
};

// Takes the single-instance lock of the given name: a lock file, which the system releases when the process
// dies, in XDG_RUNTIME_DIR or, without it, in a folder of the user's own (mode 0700) in the temporary
// folder (TMPDIR or /tmp). Tells apart another running copy holding the lock from a lock that cannot be
// taken at all (a folder or file that cannot be made, opened or trusted).
INSTANCE_LOCK_RESULT acquire_instance_lock(const char* name);
// The lock of a run without a screen: the lock file "tactivo_run.lock" in the game's folder, so that such runs
// of different folders go side by side while two of one folder do not. Released as the instance lock is.
INSTANCE_LOCK_RESULT acquire_folder_lock(const std::string& folder);
void release_instance_lock();
// A lock file of the caller's own (created when missing): on ACQUIRED its descriptor is in `fd`, closed on
// exec and released when the process ends or release_file_lock closes it (fd becomes -1).
INSTANCE_LOCK_RESULT acquire_file_lock(const std::string& path, int& fd);
void release_file_lock(int& fd);

// This process's id, and whether a process of the given id still runs.
int process_id();
bool process_is_running(int id);

// Keeps the program's arguments: the raw line (program name included, for a restart) and the line without
// the program name (what the game lower-cases and searches for switches).
void set_command_line(int argc, const char* const* argv);
const std::string& command_line_without_program();
const std::string& full_command_line();

// The install folder kept in the user's configuration ("Location", in place of the registry value);
// empty when none is configured. set_install_folder writes it.
std::string configured_install_folder();
bool set_install_folder(const std::string& folder);
// The folder holding the running executable.
std::string executable_folder();

bool change_directory(const std::string& folder);
std::string current_directory();

// Starts the program again with its own arguments and ends this process with code 0.
[[noreturn]] void restart_self();
[[noreturn]] void exit_process(int code);

// An environment variable looked up without regard to the case of its name (an exact match wins);
// nullopt when it is not set. A variable that is set but empty gives an empty text.
std::optional<std::string> environment_value(const char* name);

// A blocking system message box with an OK button, for errors before the game's own screen exists.
// The headless back-end records it and returns at once.
void system_message_box(const char* caption, const char* text);

}  // namespace platform
