// The game's one way of writing a whole file: under a temporary name beside it, flushed and synced to the disk,
// then renamed over the target and the folder synced, so that a kill or a power cut leaves either the old file
// or the new one, never a part of one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "platform/file_calls.h"

namespace platform {

// The name a file is written under until it is complete: in the same folder, starting with '~' and ending in
// ".part", so that no pattern the game looks for (its "*.tmp" state files, "*.lng", "*.sav", ...) finds it. It
// holds the process id, so two processes writing one file never share a temporary file.
std::string temporary_write_path(const std::string& path);

// A file being written. The temporary file is opened at once; commit() puts it in place. A writer dropped
// without a successful commit removes its temporary file and leaves the target as it was. A writer that is not
// `durable` still replaces the file whole but does not force it onto the disk: for working files that a crash
// makes worthless anyway.
class SAFE_FILE {
public:
    explicit SAFE_FILE(std::string path, bool durable = true);
    ~SAFE_FILE();
    SAFE_FILE(const SAFE_FILE&) = delete;
    SAFE_FILE& operator=(const SAFE_FILE&) = delete;

    // Null when the temporary file could not be created.
    std::FILE* file() const { return file_; }
    // False when the file is not open or a byte could not be written (the writer then refuses to commit).
    bool write(const void* data, std::size_t size);
    // Moves on by `size` zero bytes without writing them (the file keeps a hole there, which reads as zeros):
    // for long stretches of zeros in a large file. False as write is.
    bool skip(std::size_t size);
    // Flushes, syncs, closes and renames over the target, then syncs the folder. False (the target as it
    // was, the temporary file gone) when any step failed or a write went wrong before.
    bool commit();

private:
    void abandon();

    std::string path_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    bool durable_ = true;
    bool ends_in_hole_ = false;  // the last bytes were skipped: the length is set at the commit
};

// The whole file in one call.
bool write_file_safely(const std::string& path, std::span<const std::uint8_t> bytes, bool durable = true);

// Forces the folder entry of `path` (a file just renamed into place) onto the disk; false on failure.
bool sync_folder_of(const std::string& path);

}  // namespace platform
