// index.dat: the list of table files, with the saved-game block behind it in a saved game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#pragma pack(push, 1)

// One entry of index.dat: where a table's records lie and in which layout.
struct DATABASE_INDEX {
    char file_name[51];     // NUL-terminated: a file of the data folder or a member of the saved game
    std::int32_t type;      // TABLE_KIND code
    std::int32_t count;     // records
    std::int32_t offset;    // byte offset of the first record within the file
    std::int32_t version;   // record layout, 1 or 2
};
static_assert(sizeof(DATABASE_INDEX) == 67);

#pragma pack(pop)

inline constexpr std::size_t index_entry_count = 22;
inline constexpr std::size_t index_reserved_size = 460;
inline constexpr std::size_t index_base_size = 8 + index_entry_count * sizeof(DATABASE_INDEX) + 1;  // 1,483

// The whole content of one index.dat.
struct INDEX_FILE {
    std::int32_t runtime_comp_count = 0;
    std::int32_t human_slot_count = 0;
    std::array<DATABASE_INDEX, index_entry_count> entries{};
    std::uint8_t saved_game_flag = 0;  // 0 for a data folder, non-zero in a saved game
    // Only in a saved game:
    std::array<std::uint8_t, index_reserved_size> reserved{};  // no meaning; kept as read
    std::optional<std::vector<std::int32_t>> club_id_map;      // none is written as length -1
    std::int32_t database_language = 0;                        // 0 (English) when the flag is 0

    bool is_saved_game() const { return saved_game_flag != 0; }
};

// Reads index.dat from its bytes. Refuses, with REPORT_ERROR and a developer text naming the fault, a
// short file, a runtime comp count outside 0..127, a human slot count outside 0..16, an entry whose file
// name is not terminated, whose kind is unknown or repeated, whose count or offset is negative or whose
// version its kind does not read, and a club id map longer than the file. On refusal `index` is unchanged.
bool read_index_file(std::span<const std::uint8_t> bytes, const std::string& source_name, INDEX_FILE& index);

// The bytes of index.dat: the 1,483-byte base, then the saved-game block when the flag is non-zero.
std::vector<std::uint8_t> write_index_file(const INDEX_FILE& index);

// Whether the entry's records fit in a file of `file_size` bytes: a kind that stores tables, a version the
// kind reads, and offset + count x record size within the file. Writes a developer text when not.
bool index_entry_fits_file(const DATABASE_INDEX& entry, std::uint64_t file_size);

// The entry's file name (up to its NUL).
std::string index_entry_file_name(const DATABASE_INDEX& entry);
// Sets the file name; false (entry unchanged) when the name does not fit with its NUL.
bool set_index_entry_file_name(DATABASE_INDEX& entry, const std::string& name);
