#include "platform/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace platform {

bool sync_folder_of(const std::string& path)
{
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    // A file system that cannot sync a folder (EINVAL) keeps its entries by other means.
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    return ::close(descriptor) == 0 && synced;
}

std::string temporary_write_path(const std::string& path)
{
    const std::filesystem::path target(path);
    // The process id keeps two games writing the same file at once (two unattended runs sharing a settings
    // folder) out of each other's temporary file: each renames its own, and the last one in stays.
    return (target.parent_path() / ("~" + target.filename().string() + "." + std::to_string(::getpid()) + ".part"))
        .string();
}

SAFE_FILE::SAFE_FILE(std::string path, bool durable)
    : path_(std::move(path)), temporary_(temporary_write_path(path_)), durable_(durable)
{
    if (!path_.empty()) file_ = std::fopen(temporary_.c_str(), "wb");
}

SAFE_FILE::~SAFE_FILE() { abandon(); }

bool SAFE_FILE::skip(std::size_t size)
{
    if (!file_) return false;
    if (size == 0 || failed_) return !failed_;
    if (size > static_cast<std::size_t>(LONG_MAX) || std::fseek(file_, static_cast<long>(size), SEEK_CUR) != 0)
        failed_ = true;
    else
        ends_in_hole_ = true;
    return !failed_;
}

bool SAFE_FILE::write(const void* data, std::size_t size)
{
    if (!file_ || (size && !data)) return false;
    if (size && write_file(data, 1, size, file_) != size) failed_ = true;
    if (size) ends_in_hole_ = false;
    return !failed_;
}

bool SAFE_FILE::commit()
{
    if (!file_) return false;
    bool ok = !failed_ && flush_file(file_);
    // Skipped bytes at the end make no length of their own: the file is cut (grown) to where it stands.
    if (ok && ends_in_hole_) {
        const long length = std::ftell(file_);
        ok = length >= 0 && ::ftruncate(::fileno(file_), static_cast<off_t>(length)) == 0;
    }
    ok = ok && (!durable_ || sync_file(file_));
    ok = close_file(file_) && ok;
    file_ = nullptr;
    if (ok) ok = rename_path(temporary_, path_);
    if (!ok) {
        std::remove(temporary_.c_str());
        return false;
    }
    // The rename is only lasting once the folder's entry is on the disk too.
    return !durable_ || sync_folder_of(path_);
}

void SAFE_FILE::abandon()
{
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    std::remove(temporary_.c_str());
}

bool write_file_safely(const std::string& path, std::span<const std::uint8_t> bytes, bool durable)
{
    SAFE_FILE file(path, durable);
    return file.write(bytes.data(), bytes.size()) && file.commit();
}

}  // namespace platform
