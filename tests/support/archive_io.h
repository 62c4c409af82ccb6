// One object's members saved into, or loaded from, a saved game opened for the purpose, as a save or a load of
// the whole game opens the archive once for all of them.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "base/zip_archive.h"

// Hands `save` the archive at `path` (made with the kind and format when missing) and closes it: the save's
// answer, or 0 when the archive cannot be opened or finished.
template <class SAVE>
int save_into_archive(const std::string& path, SAVE&& save, int kind = zip_kind_saved_game, int format = zip_format_coded)
{
    const std::unique_ptr<ZIP_ARCHIVE> archive = ZIP_ARCHIVE::open_for_writing(path.c_str(), kind, format);
    if (!archive) return 0;
    const int result = save(*archive);
    return archive->close() ? result : 0;
}

// Hands `load` the archive at `path` opened for reading: its answer, or a value-initialised one (0, null) when
// the archive cannot be opened.
template <class LOAD>
auto load_from_archive(const std::string& path, LOAD&& load) -> decltype(load(std::declval<ZIP_ARCHIVE&>()))
{
    const std::unique_ptr<ZIP_ARCHIVE> archive = ZIP_ARCHIVE::open_for_reading(path.c_str());
    if (!archive) return {};
    return load(*archive);
}

// A saved game of no members at `path`, open for reading: a load from it finds none of its members.
inline std::unique_ptr<ZIP_ARCHIVE> empty_archive(const std::string& path)
{
    std::unique_ptr<ZIP_ARCHIVE> made = ZIP_ARCHIVE::open_for_writing(path.c_str(), zip_kind_saved_game, zip_format_coded);
    if (!made || !made->close()) return nullptr;
    return ZIP_ARCHIVE::open_for_reading(path.c_str());
}
