/*
 * Looks after what belongs to the running process: the lock that keeps a second copy out, the
 * command line, the configured install folder, the environment and the restart. The locks are
 * flock locks on open descriptors, so they last until released or until the process ends. One
 * shared PROCESS_STATE holds the lock descriptor and the arguments. set_command_line has to run
 * before the command line is read or restart_self is called, as both use the stored arguments.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/backend.h"
#include "platform/safe_file.h"

extern char** environ;

namespace platform {
namespace {

struct PROCESS_STATE {
    // -1 while no lock is held. The instance lock and the folder lock share this slot, so once one
    // is taken, asking for the other reports ACQUIRED without locking anything more.
    int lock_fd = -1;
    std::vector<std::string> arguments;  // as received, program name first
    std::string without_program;
    std::string full;
};

PROCESS_STATE process;

constexpr std::size_t location_limit = 260;  // an install folder must fit the game's 260-byte path buffers

// Joins arguments into one command line; an argument holding a blank or nothing is quoted.
std::string join_arguments(std::vector<std::string>::const_iterator from, std::vector<std::string>::const_iterator to)
{
    std::string line;
    for (auto it = from; it != to; ++it) {
        if (!line.empty()) line += ' ';
        bool quote = it->empty() || it->find_first_of(" \t") != std::string::npos;
        line += quote ? "\"" + *it + "\"" : *it;
    }
    return line;
}

// A descriptor for a folder the lock file may lie in: XDG_RUNTIME_DIR when it names a folder, else a folder
// of the user's own in the shared temporary folder, where another user could otherwise take the lock's
// name first. That folder is made with mode 0700 and trusted only when it is no symbolic link, belongs to
// the user and is closed to others. -1 with `problem` set when there is no such folder.
int open_lock_folder(std::string& folder, std::string& problem)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    if (runtime && *runtime && std::filesystem::is_directory(runtime, error)) {
        folder = runtime;
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) problem = folder + ": " + std::strerror(errno);
        return fd;
    }
    const char* temporary = std::getenv("TMPDIR");
    folder = std::string(temporary && *temporary ? temporary : "/tmp") + "/tactivo-" + std::to_string(getuid());
    // EEXIST is the usual case after the first run; the checks further down decide whether the
    // existing folder will do.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        problem = folder + ": " + std::strerror(errno);
        return -1;
    }
    // O_NOFOLLOW makes the open fail when the last component is a link. The owner and mode are
    // then read from this descriptor, and the lock file is opened relative to it, so all of them
    // concern the same folder even if its name is changed meanwhile.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        problem = folder + ": " + (errno == ELOOP || errno == ENOTDIR ? "not a folder but a link or a file" : std::strerror(errno));
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        problem = folder + ": " + std::strerror(errno);
    } else if (status.st_uid != geteuid()) {
        // The caller gets the reason through problem, and the descriptor is closed on the way out.
        problem = folder + ": owned by another user";
    } else if ((status.st_mode & 077) != 0) {
        // The mask 077 picks the group and other bits: 0700 leaves 0 and passes, 0755 leaves 055
        // and is refused with "755" in the message.
        char mode[8];
        std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(status.st_mode & 0777));
        problem = folder + ": open to other users (mode " + mode + ")";
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

// XDG_CONFIG_HOME comes first, then .config under HOME, then .config under the current folder. A
// variable that is set but empty counts as missing.
std::filesystem::path config_file()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder;
    if (config && *config) {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::filesystem::path(home && *home ? home : ".") / ".config";
    }
    return folder / "tactivo" / "tactivo.cfg";
}

}  // namespace

INSTANCE_LOCK_RESULT acquire_instance_lock(const char* name)
{
    INSTANCE_LOCK_RESULT result;
    // flock treats a second open of the same file as another holder, even within one process, so
    // asking again would report this very process as the other copy.
    if (process.lock_fd >= 0) {
        result.outcome = INSTANCE_LOCK_RESULT::ACQUIRED;
        return result;
    }
    std::string file_name = "tactivo-" + std::to_string(getuid()) + "-";
    // Anything but letters and digits becomes '_', so a '/' cannot lead out of the folder. For
    // user 1000, "My Game" gives "tactivo-1000-My_Game.lock"; names that differ only in such
    // characters share a lock.
    for (const char* p = name ? name : ""; *p; ++p)
        file_name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    file_name += ".lock";
    std::string folder;
    const int folder_fd = open_lock_folder(folder, result.problem);
    if (folder_fd < 0) return result;
    const std::string path = folder + "/" + file_name;
    // The descriptor is closed on exec, so a restarted copy takes the lock afresh; the system drops the
    // lock when the process ends, however it ends.
    const int fd = ::openat(folder_fd, file_name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Saved because the close that follows may overwrite errno.
    const int open_error = errno;
    ::close(folder_fd);
    if (fd < 0) {
        result.problem = path + ": " + std::strerror(open_error);
        return result;
    }
    // LOCK_NB returns at once instead of waiting; EWOULDBLOCK then means that somebody else holds
    // the lock, and other errors are reported as problems.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            result.outcome = INSTANCE_LOCK_RESULT::HELD_BY_ANOTHER_COPY;
        } else {
            result.problem = path + ": " + std::strerror(errno);
        }
        ::close(fd);
        return result;
    }
    process.lock_fd = fd;
    result.outcome = INSTANCE_LOCK_RESULT::ACQUIRED;
    return result;
}

// Writes fd only on success; the caller then owns it and hands it to release_file_lock. On failure
// the old value stays, which keeps process.lock_fd at -1.
INSTANCE_LOCK_RESULT acquire_file_lock(const std::string& path, int& fd)
{
    INSTANCE_LOCK_RESULT result;
    const int opened = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (opened < 0) {
        result.problem = path + ": " + std::strerror(errno);
        return result;
    }
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) result.outcome = INSTANCE_LOCK_RESULT::HELD_BY_ANOTHER_COPY;
        else result.problem = path + ": " + std::strerror(errno);
        ::close(opened);
        return result;
    }
    fd = opened;
    result.outcome = INSTANCE_LOCK_RESULT::ACQUIRED;
    return result;
}

// The file itself stays on disk: its presence means nothing, only the lock on it counts. Setting
// fd to -1 makes a second release harmless.
void release_file_lock(int& fd)
{
    if (fd < 0) return;
    ::flock(fd, LOCK_UN);
    ::close(fd);
    fd = -1;
}

INSTANCE_LOCK_RESULT acquire_folder_lock(const std::string& folder)
{
    if (process.lock_fd >= 0) {
        INSTANCE_LOCK_RESULT result;
        result.outcome = INSTANCE_LOCK_RESULT::ACQUIRED;
        return result;
    }
    // The descriptor goes straight into the shared slot, so release_instance_lock frees this lock
    // too.
    return acquire_file_lock((folder.empty() ? std::string(".") : folder) + "/tactivo_run.lock", process.lock_fd);
}

int process_id() { return static_cast<int>(::getpid()); }

// Signal 0 sends nothing and only checks the target. EPERM means the process exists but may not be
// signalled. Ids of 0 and below are refused because kill takes them for groups of processes.
bool process_is_running(int id) { return id > 0 && (::kill(id, 0) == 0 || errno == EPERM); }

void release_instance_lock() { release_file_lock(process.lock_fd); }

void set_command_line(int argc, const char* const* argv)
{
    process.arguments.clear();
    for (int i = 0; i < argc && argv && argv[i]; ++i) process.arguments.emplace_back(argv[i]);
    const auto& a = process.arguments;
    // Guarded because begin() + 1 is not valid on an empty list.
    process.without_program = a.empty() ? std::string() : join_arguments(a.begin() + 1, a.end());
    process.full = join_arguments(a.begin(), a.end());
}

const std::string& command_line_without_program() { return process.without_program; }
const std::string& full_command_line() { return process.full; }

std::string configured_install_folder()
{
    std::ifstream file(config_file());
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The first line starting with "Location=" decides, and later ones are not read. The
        // prefix is nine characters long, hence the substr(9).
        if (line.rfind("Location=", 0) != 0) continue;
        std::string folder = line.substr(9);
        // A folder that is too long gives the same empty string as no entry at all.
        return folder.size() < location_limit ? folder : std::string();
    }
    return {};
}

bool set_install_folder(const std::string& folder)
{
    // At most 259 bytes, leaving room for the closing zero in a 260-byte buffer. A line break
    // would end the value early when it is read back.
    if (folder.size() >= location_limit || folder.find('\n') != std::string::npos) return false;
    std::error_code error;
    auto path = config_file();
    std::filesystem::create_directories(path.parent_path(), error);
    const std::string text = "Location=" + folder + "\n";
    return write_file_safely(path.string(),
                             std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string executable_folder()
{
    std::error_code error;
    // On Linux this link names the running program, whatever the current folder or argv[0] is.
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

bool change_directory(const std::string& folder) { return !folder.empty() && ::chdir(folder.c_str()) == 0; }

std::string current_directory()
{
    std::error_code error;
    auto folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

void restart_self()
{
    release_instance_lock();
    // execv replaces the process without flushing, so text still in stream buffers would be lost.
    std::fflush(nullptr);
    std::vector<char*> argv;
    // These pointers borrow the stored strings, which must not change before execv.
    for (auto& argument : process.arguments) argv.push_back(argument.data());
    std::string program = "/proc/self/exe";
    // A program expects a name in argv[0], so one is supplied when no command line was stored.
    if (argv.empty()) argv.push_back(program.data());
    argv.push_back(nullptr);
    ::execv("/proc/self/exe", argv.data());
    // The new copy could not be started: end as the restart would have.
    exit_process(0);
}

void exit_process(int code)
{
    std::fflush(nullptr);
    std::exit(code);
}

std::optional<std::string> environment_value(const char* name)
{
    if (!name || !*name) return std::nullopt;
    // The exact spelling wins over one in another case. A variable that is set but empty gives an
    // empty string, not nullopt.
    if (const char* exact = std::getenv(name)) return std::string(exact);
    std::size_t length = std::strlen(name);
    // Asked for "PATH", the entry "Path=/bin" fits: four letters agree and '=' follows, so the
    // value starts at index 5. The test for '=' keeps "PATHEXT=" from matching.
    for (char** entry = environ; entry && *entry; ++entry)
        if (::strncasecmp(*entry, name, length) == 0 && (*entry)[length] == '=') return std::string(*entry + length + 1);
    return std::nullopt;
}

void system_message_box(const char* caption, const char* text) { detail::backend().message_box(caption, text); }

}  // namespace platform
