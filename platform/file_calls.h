// The calls through which the game writes its saves: a write, a flush, a sync to the disk, a close and a
// rename. Each goes through here so that a test can make any one of them fail as a full or broken disk would,
// and see that the save says so and loses nothing.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace platform {

enum class FILE_CALL { write, flush, sync, close, rename, count };

// fwrite: the number of whole items written.
std::size_t write_file(const void* data, std::size_t size, std::size_t count, std::FILE* file);
// fflush: true when the buffered bytes reached the system.
bool flush_file(std::FILE* file);
// Forces the file's data onto the disk (flushed first with flush_file); false on failure.
bool sync_file(std::FILE* file);
// fclose: the file is closed either way; true when its last bytes were written.
bool close_file(std::FILE* file);
// rename (the target, when it exists, is replaced in one step); true on success.
bool rename_path(const std::string& from, const std::string& to);

// The name of a call in a report ("write", "flush", "sync", "close", "rename").
const char* file_call_name(FILE_CALL call);

// Test seam: the n-th call of the kind counted from now fails (0: none); the count of calls of each kind
// since the last arming.
void fail_file_call(FILE_CALL call, int n);
int file_calls_counted(FILE_CALL call);

}  // namespace platform
