/*
 * Loads a name file into memory in one go and cuts it into its eight blocks, so that later lookups
 * touch no disk. The reader takes the bytes, settles the byte order of the counts from the marker,
 * then walks the blocks in file order and copies the whole entries it finds. A short file is still
 * accepted, and NAME_FILE::entry then answers null past the entries that were present.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/os.h"
#include "code/database/names/name_files.h"

const std::uint8_t* NAME_FILE::entry(NAME_BLOCK block, std::int32_t i) const
{
    const auto k = static_cast<std::size_t>(block);
    if (i < 0 || i >= available[k]) return nullptr;
    return blocks[k].data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(name_entry_sizes[k]);
}

int read_name_file(const char* path, NAME_FILE& file, std::string& error)
{
    file = NAME_FILE{};
    std::FILE* stream = open_file(path, "rb");
    if (!stream) {
        error = std::string("cannot open ") + path;
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    bool read = std::fseek(stream, 0, SEEK_END) == 0;
    const long size = read ? std::ftell(stream) : -1;
    read = read && size >= 0 && std::fseek(stream, 0, SEEK_SET) == 0;
    if (read) {
        bytes.resize(static_cast<std::size_t>(size));
        read = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    }
    const std::uint32_t marker = read ? read_file_marker(stream) : FILE_MARKER_NONE;
    std::fclose(stream);
    if (!read || bytes.size() < static_cast<std::size_t>(name_file_header_size)) {
        error = std::string(path) + " has no complete header";
        return -1;
    }
    std::memcpy(file.counts.data(), bytes.data(), name_file_header_size);
    if (marker == FILE_MARKER_FOREIGN) swap_int_array(file.counts.data(), name_block_count);
    for (std::int32_t count : file.counts) {
        if (count < 0) {
            error = std::string(path) + " announces a negative count";
            return -1;
        }
    }
    // The entries run up to the marker, when the file has one.
    std::int64_t end = static_cast<std::int64_t>(bytes.size());
    // Marker bytes must not pass for entry data: 48 bytes left of a city entry and a 4-byte marker
    // would make 52, a whole entry.
    if (marker != FILE_MARKER_NONE) end -= 4;
    std::int64_t offset = name_file_header_size;
    file.complete = true;
    for (NAME_BLOCK block : name_file_order) {
        const auto k = static_cast<std::size_t>(block);
        const std::int64_t entry_size = name_entry_sizes[k];
        const std::int64_t wanted = file.counts[k];
        // Only whole entries count: with 100 bytes left and entries of 52, one is present.
        const std::int64_t present = offset >= end ? 0 : std::min(wanted, (end - offset) / entry_size);
        file.available[k] = static_cast<std::int32_t>(present);
        if (present < wanted) file.complete = false;
        if (present > 0) {
            const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
            file.blocks[k].assign(first, first + static_cast<std::ptrdiff_t>(present * entry_size));
        }
        // The step uses the announced size, so after a short block the offset lies past the end
        // and later blocks come out empty.
        offset += wanted * entry_size;
    }
    return 1;
}
