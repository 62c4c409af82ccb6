// The saved game's own check: one member listing every other member with its length and CRC-32, written last
// when a game is saved and compared before a load replaces anything (the state files as they are unpacked, so
// that each is decoded once). Members hold values no reader can judge (a person's ratings, a city's place), so
// damage inside them is found only this way. Saves made before the
// check existed have no such member and load as before; a save of a version that has the check must carry it,
// so that neither a renamed check member nor a lowered member count switches it off. The version itself is
// in general.dat, whose bytes the check covers, and the member count must match the check's entries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/zip_file.h"

inline constexpr const char* save_check_member = "save_check.dat";

#pragma pack(push, 1)
struct SAVE_CHECK_HEAD {
    std::int32_t version;  // 1
    std::int32_t count;    // entries that follow
    std::uint32_t crc;     // CRC-32 of the entries
};
struct SAVE_CHECK_ENTRY {
    char name[260];        // the member's name, zero-terminated
    std::int32_t length;   // its bytes once decoded
    std::uint32_t crc;     // CRC-32 of those bytes
};
#pragma pack(pop)
static_assert(sizeof(SAVE_CHECK_HEAD) == 12);
static_assert(sizeof(SAVE_CHECK_ENTRY) == 268);

// Reads every member of the archive back and adds the check member. False (reported) when a member cannot be
// read back or the check cannot be written.
bool write_save_check(const char* archive_path);
// Adds the check member to a saved game being written, from the sums the archive took of every member as it
// wrote them: nothing is read back. False (reported) when the archive holds a member it did not write.
bool write_save_check(ZIP_ARCHIVE& archive);

// The first saved-game version that carries the check.
inline constexpr std::int32_t first_checked_save_version = 254023;

// True when the archive has no check member and a version from before the check, or every member it lists reads back with its length and CRC and
// no member is missing from it; otherwise false with the reason in `failure`.
// With `unpacked_later`, the members of an archive with the check are only found listed at their lengths here,
// so that each is decoded once: the sums of those matching *.tmp are handed over (the optional set) for
// unzip_files to compare as it unpacks them, and the archive compares every other one as it is read
// (ZIP_ARCHIVE::expect_sums; the load checks any left unread at its end). An archive without the check leaves
// the set unset.
bool verify_save_check(const char* archive_path, std::string& failure,
                       std::optional<std::vector<MEMBER_SUM>>* unpacked_later = nullptr);
// The same on a saved game open for reading.
bool verify_save_check(ZIP_ARCHIVE& archive, std::string& failure, std::optional<std::vector<MEMBER_SUM>>* unpacked_later = nullptr);
