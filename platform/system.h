// Machine resources: memory, disk and processor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Total physical memory in bytes; nullopt when the system cannot tell.
std::optional<std::uint64_t> physical_memory_bytes();
// Memory available to the program now (available physical memory plus free swap), in bytes.
std::optional<std::uint64_t> available_memory_bytes();
// Free bytes available to the program on the file system holding the folder.
std::optional<std::uint64_t> free_disk_bytes(const char* folder);
// The mount point of the file system holding the folder (what a drive letter names elsewhere); nullopt
// when the folder cannot be found.
std::optional<std::string> mount_point(const char* folder);
// The processor's speed in MHz when the system reports one.
std::optional<int> processor_mhz();

}  // namespace platform
