// Files and folders that survive a kill or a power cut part-way: data flushed to the disk before it takes
// its name, and a folder replaced by another in one step.
#pragma once

#include <string>

namespace platform {

// Flushes a file's data, or a folder's entries (the names created, renamed or removed in it), to the disk.
// False when the path cannot be opened or the flush fails.
bool sync_path(const std::string& path);

// Puts the folder `from` in the place of the folder `to` in one step: when `to` exists the two are swapped,
// so that `to` names either the old folder or the new one at every moment and `from` then holds the old
// one; otherwise `from` is renamed. The parent folder is flushed. False, with nothing changed, on failure.
bool replace_folder(const std::string& from, const std::string& to);

}  // namespace platform
