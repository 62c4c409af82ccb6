/*
 * Flushes paths to disk and swaps folders through Linux system calls, flushing the parent folder
 * after each successful rename.
 */
#include "platform/durable_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace platform {

bool sync_path(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool replace_folder(const std::string& from, const std::string& to)
{
    std::error_code error;
    const std::filesystem::path target(to);
    // A bare name has no parent part, so the current folder is flushed instead.
    const std::filesystem::path parent = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(target, error)) {
        if (std::rename(from.c_str(), to.c_str()) != 0) return false;
        sync_path(parent.string());
        return true;
    }
    // The exchange needs both names to exist, hence the plain rename above when there is no target
    // folder.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) != 0) return false;
    sync_path(parent.string());
    return true;
}

}  // namespace platform
