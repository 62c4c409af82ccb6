/*
 * Writes and verifies a list of the archive's other members with their decoded lengths and CRCs.
 * The list is made either from sums taken during the save or by reading a finished archive back,
 * and both ways build the same bytes through check_bytes. Verifying works inwards: the list must
 * be there (or the save be old enough to lack it), agree with the archive in count and size, and
 * match its own CRC before its entries are compared with the members. With `unpacked_later` only
 * the lengths are compared at once, and the CRCs wait until the members are decoded.
 */
#include "code/shell/save_check.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "base/crc32.h"
#include "base/report.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/shell/general_data.h"

namespace {

// A member is never larger than the archive's 32-bit lengths allow.
constexpr std::size_t member_limit = std::size_t(1) << 31;

std::string entry_name(const ZIP_DIR_ENTRY& entry)
{
    // One byte longer than the field and zeroed, so a name that fills the whole field still ends
    // in a zero.
    char name[sizeof entry.name + 1] = {};
    std::memcpy(name, entry.name, sizeof entry.name);
    return name;
}

// The member's decoded length and CRC, taken a slice at a time so that no member is held whole.
bool sum_member(ZIP_ARCHIVE& archive, const char* name, std::size_t limit, std::size_t& length, std::uint32_t& crc)
{
    // The usual CRC-32 convention: start from all ones and invert at the end. The slices must be
    // added in order. Length and CRC count only when the result is true, since a failed read
    // leaves them covering part of the member.
    std::uint32_t running = 0xFFFFFFFFu;
    length = 0;
    const bool read = archive.read_member_slices(name, limit, [&](std::span<const std::uint8_t> slice) {
        running = crc32_update(running, slice.data(), slice.size());
        length += slice.size();
        return true;
    });
    crc = ~running;
    return read;
}

// The check member's bytes over the entries.
std::vector<std::uint8_t> check_bytes(const std::vector<SAVE_CHECK_ENTRY>& entries)
{
    // The CRC covers the entries alone, not the head, and verify_save_check sums the same range.
    // The structures are packed, so their bytes in memory are the layout in the file.
    const SAVE_CHECK_HEAD head{1, static_cast<std::int32_t>(entries.size()),
                               crc32_of(entries.data(), entries.size() * sizeof(SAVE_CHECK_ENTRY))};
    std::vector<std::uint8_t> out(sizeof head + entries.size() * sizeof(SAVE_CHECK_ENTRY));
    std::memcpy(out.data(), &head, sizeof head);
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!entries.empty()) std::memcpy(out.data() + sizeof head, entries.data(), entries.size() * sizeof(SAVE_CHECK_ENTRY));
    return out;
}

SAVE_CHECK_ENTRY check_entry(const std::string& name, std::size_t length, std::uint32_t crc)
{
    // Zeroed first, and at most 259 characters are copied, so the name keeps the closing zero that
    // verify_save_check insists on. The bytes after the name are zero as well, which makes the
    // entries' CRC repeatable.
    SAVE_CHECK_ENTRY entry{};
    std::memcpy(entry.name, name.data(), std::min(name.size(), sizeof entry.name - 1));
    entry.length = static_cast<std::int32_t>(length);
    entry.crc = crc;
    return entry;
}

}  // namespace

bool write_save_check(ZIP_ARCHIVE& archive)
{
    // Every member came through this archive and was summed as it was coded.
    const std::vector<MEMBER_SUM>& sums = archive.written_sums();
    // A directory entry without a sum would be left off the list, so the two counts must agree.
    // Call this after the last ordinary member and before anything else is added: a member written
    // later would make the archive's count differ from the list's.
    if (!archive.writing() || static_cast<int>(sums.size()) != archive.directory().count) {
        debug_text("write_save_check(): %s holds members this save did not write", archive.path().c_str());
        REPORT_ERROR();
        return false;
    }
    std::vector<SAVE_CHECK_ENTRY> entries;
    for (const MEMBER_SUM& sum : sums) entries.push_back(check_entry(sum.name, static_cast<std::size_t>(sum.length), sum.crc));
    const std::vector<std::uint8_t> out = check_bytes(entries);
    return write_saved_game_member(archive, save_check_member, out.data(), out.size(), "write_save_check") == 1;
}

bool write_save_check(const char* archive_path)
{
    std::unique_ptr<ZIP_ARCHIVE> archive = ZIP_ARCHIVE::open_for_reading(archive_path);
    if (!archive) {
        REPORT_ERROR();
        return false;
    }
    const ZIP_HEADER* header = &archive->directory();
    std::vector<SAVE_CHECK_ENTRY> entries;
    for (int i = 0; i < header->count && i < zip_directory_size; ++i) {
        const std::string name = entry_name(header->directory[i]);
        // The list does not include itself; verify_save_check leaves it out of its count in the
        // same way.
        if (name == save_check_member) continue;
        std::size_t length = 0;
        std::uint32_t crc = 0;
        if (!sum_member(*archive, name.c_str(), member_limit, length, crc)) {
            REPORT_ERROR();
            return false;
        }
        entries.push_back(check_entry(name, length, crc));
    }
    const std::vector<std::uint8_t> out = check_bytes(entries);
    // All reading must be finished here: the assignment destroys the reader, whose directory
    // `header` refers to.
    archive = ZIP_ARCHIVE::open_for_writing(archive_path, zip_kind_saved_game, zip_format_coded);
    // Closing is part of the result, so a close that fails makes the whole call fail.
    return archive && write_saved_game_member(*archive, save_check_member, out.data(), out.size(), "write_save_check") == 1 &&
           archive->close();
}

bool verify_save_check(const char* archive_path, std::string& failure,
                       std::optional<std::vector<MEMBER_SUM>>* unpacked_later)
{
    // Cleared before the open can fail, so that no sums of an earlier archive are left with the
    // caller.
    if (unpacked_later) unpacked_later->reset();
    const std::unique_ptr<ZIP_ARCHIVE> archive = ZIP_ARCHIVE::open_for_reading(archive_path);
    if (!archive) {
        failure = "the archive's directory is damaged";
        return false;
    }
    return verify_save_check(*archive, failure, unpacked_later);
}

bool verify_save_check(ZIP_ARCHIVE& opened, std::string& failure, std::optional<std::vector<MEMBER_SUM>>* unpacked_later)
{
    if (unpacked_later) unpacked_later->reset();
    ZIP_ARCHIVE* const archive = &opened;
    const ZIP_HEADER* header = &archive->directory();
    int others = 0;
    bool listed = false;
    for (int i = 0; i < header->count && i < zip_directory_size; ++i) {
        if (entry_name(header->directory[i]) == save_check_member) listed = true;
        else ++others;
    }
    if (!listed) {
        // Only a save from before the check may lack it: its version is the first thing in general.dat.
        std::int32_t version = 0;
        std::vector<std::uint8_t> general;
        if (archive->read_member(general_data_member, SIZE_MAX, general) && general.size() >= 4)
            version = general_data_version({general.begin(), general.begin() + 4});
        // A save of version 254022 passes without a list; one of 254023 is refused.
        if (version >= first_checked_save_version) {
            failure = "the member " + std::string(save_check_member) + " is missing (the archive lists " +
                      std::to_string(header->count) + " members; a save of version " + std::to_string(version) +
                      " carries the check)";
            return false;
        }
        return true;
    }
    std::vector<std::uint8_t> check;
    // Room for the head and one entry for each directory slot, the most a list can need.
    const std::size_t limit = sizeof(SAVE_CHECK_HEAD) + zip_directory_size * sizeof(SAVE_CHECK_ENTRY);
    if (!archive->read_member(save_check_member, limit, check) || check.size() < sizeof(SAVE_CHECK_HEAD)) {
        failure = "the check member cannot be read";
        return false;
    }
    SAVE_CHECK_HEAD head;
    std::memcpy(&head, check.data(), sizeof head);
    const std::int32_t count = head.count;
    // The count is compared with the archive's own number first, so a negative one is refused
    // before it is cast to an unsigned size. With 5 other members the list must be exactly 12 + 5
    // * 268 = 1352 bytes.
    if (head.version != 1 || count != others ||
        check.size() != sizeof head + static_cast<std::size_t>(count) * sizeof(SAVE_CHECK_ENTRY)) {
        failure = "the check member does not match the archive (it lists " + std::to_string(count) +
                  " members, the archive has " + std::to_string(others) + " besides it)";
        return false;
    }
    const std::uint32_t entries_crc = head.crc;
    if (crc32_of(check.data() + sizeof head, check.size() - sizeof head) != entries_crc) {
        failure = "the check member is damaged";
        return false;
    }
    // Set only once the list itself has passed. An empty set therefore means a checked archive
    // without *.tmp members, and an unset one an archive without the check. A later failure leaves
    // it partly filled, so the return value decides.
    if (unpacked_later) unpacked_later->emplace();
    std::vector<MEMBER_SUM> read_later;
    for (std::int32_t i = 0; i < count; ++i) {
        SAVE_CHECK_ENTRY entry;
        std::memcpy(&entry, check.data() + sizeof head + static_cast<std::size_t>(i) * sizeof entry, sizeof entry);
        // Without a zero inside the field, building the string below would read past its end.
        if (std::memchr(entry.name, 0, sizeof entry.name) == nullptr) {
            failure = "the check member is damaged";
            return false;
        }
        const std::string name = entry.name;
        const std::int32_t length = entry.length;
        const std::uint32_t crc = entry.crc;
        // Only for the failure texts; it stays "?" when the directory has no such name.
        std::string offset = "?";
        for (int k = 0; k < header->count && k < zip_directory_size; ++k)
            if (entry_name(header->directory[k]) == name) offset = std::to_string(header->directory[k].offset);
        const std::string where = "the member " + name + " (at offset " + offset + ")";
        if (unpacked_later && match_zip_name("*.tmp", name.c_str())) {
            // A negative length is refused first, so it cannot pass by equalling a negative answer
            // from member_length.
            if (length < 0 || archive->member_length(name.c_str()) != length) {
                failure = where + " is missing or does not hold the " + std::to_string(length) + " bytes the check lists";
                return false;
            }
            (*unpacked_later)->push_back({name, length, crc});
            continue;
        }
        if (unpacked_later) {
            // Checked as the load reads it: each member is decoded once.
            if (length < 0 || archive->member_length(name.c_str()) != length) {
                failure = where + " is missing or does not hold the " + std::to_string(length) + " bytes the check lists";
                return false;
            }
            // Collected here and handed to the archive only after every entry has passed.
            read_later.push_back({name, length, crc});
            continue;
        }
        std::size_t read = 0;
        std::uint32_t read_crc = 0;
        // The listed length is also the read limit. With 100 listed, a member of 101 bytes fails
        // here, while one of 99 reads through and is caught by the length test that follows.
        if (length < 0 || !sum_member(*archive, name.c_str(), static_cast<std::size_t>(length), read, read_crc)) {
            failure = where + " is missing or longer than the " + std::to_string(length) + " bytes the check lists";
            return false;
        }
        if (read != static_cast<std::size_t>(length)) {
            failure = where + " holds " + std::to_string(read) + " bytes where the check lists " + std::to_string(length);
            return false;
        }
        if (read_crc != crc) {
            failure = where + " is damaged: its bytes do not match their CRC";
            return false;
        }
    }
    // Without `unpacked_later` the loop has already decoded and compared every member, so nothing
    // is left to expect.
    if (unpacked_later) archive->expect_sums(std::move(read_later));
    return true;
}
