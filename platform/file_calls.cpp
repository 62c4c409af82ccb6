#include "platform/file_calls.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

struct FILE_FAULT {
    FILE_CALL call = FILE_CALL::count;
    int fail_at = 0;
    std::array<int, static_cast<std::size_t>(FILE_CALL::count)> counted{};
};
FILE_FAULT fault;

// Counts the call; true when it is the one armed to fail (errno then tells a full disk or a broken one).
bool fails(FILE_CALL call)
{
    const int n = ++fault.counted[static_cast<std::size_t>(call)];
    if (fault.call != call || n != fault.fail_at) return false;
    errno = call == FILE_CALL::write || call == FILE_CALL::flush ? ENOSPC : EIO;
    return true;
}

}  // namespace

std::size_t write_file(const void* data, std::size_t size, std::size_t count, std::FILE* file)
{
    if (fails(FILE_CALL::write)) return 0;
    return std::fwrite(data, size, count, file);
}

bool flush_file(std::FILE* file)
{
    if (fails(FILE_CALL::flush)) return false;
    return file && std::fflush(file) == 0;
}

bool sync_file(std::FILE* file)
{
    // The callers flush first (a call of its own); what a flush here finds is left over from that.
    if (!file || std::fflush(file) != 0) return false;
    if (fails(FILE_CALL::sync)) return false;
    return ::fsync(::fileno(file)) == 0;
}

bool close_file(std::FILE* file)
{
    if (!file) return false;
    const bool failed = fails(FILE_CALL::close);
    return std::fclose(file) == 0 && !failed;
}

bool rename_path(const std::string& from, const std::string& to)
{
    if (fails(FILE_CALL::rename)) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

const char* file_call_name(FILE_CALL call)
{
    switch (call) {
    case FILE_CALL::write: return "write";
    case FILE_CALL::flush: return "flush";
    case FILE_CALL::sync: return "sync";
    case FILE_CALL::close: return "close";
    case FILE_CALL::rename: return "rename";
    case FILE_CALL::count: break;
    }
    return "?";
}

void fail_file_call(FILE_CALL call, int n)
{
    fault = FILE_FAULT{};
    fault.call = call;
    fault.fail_at = n;
}

int file_calls_counted(FILE_CALL call) { return fault.counted[static_cast<std::size_t>(call)]; }

}  // namespace platform
