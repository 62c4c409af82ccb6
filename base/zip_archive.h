// A saved-game archive opened once for a whole save or load: the directory is read once, every member is read
// or written whole through it, and a written archive's directory goes to the disk once, when it is closed.
// The bytes on disk are those that zopen/zwrite make (see zip_file.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/zip_file.h"

class ZIP_ARCHIVE {
public:
    ~ZIP_ARCHIVE();
    ZIP_ARCHIVE(const ZIP_ARCHIVE&) = delete;
    ZIP_ARCHIVE& operator=(const ZIP_ARCHIVE&) = delete;

    // An archive to read; null when the file is missing or no archive, or (reported) damaged.
    static std::unique_ptr<ZIP_ARCHIVE> open_for_reading(const char* path);
    // An archive to add members to, created with the kind and format when missing; null (reported) when it
    // cannot be opened, is damaged or has the older layout.
    static std::unique_ptr<ZIP_ARCHIVE> open_for_writing(const char* path, int kind, int format);

    const std::string& path() const { return path_; }
    int kind() const { return header_->kind; }
    int format() const { return header_->format; }
    bool writing() const { return writing_; }
    const ZIP_HEADER& directory() const { return *header_; }
    bool has_member(const char* name) const { return find(name) >= 0; }
    // The member's length once decoded; -1 when it is missing.
    std::int64_t member_length(const char* name) const
    {
        const int at = find(name);
        return at < 0 ? -1 : header_->directory[at].length;
    }

    // The whole member, decoded. False when it is missing, longer than `limit` or its stored data ends early;
    // reported (with `owner` in the developer text) unless `owner` is null and the member is merely missing.
    bool read_member(const char* name, std::size_t limit, std::vector<std::uint8_t>& bytes, const char* owner = nullptr);
    // The same member handed to `take` a slice at a time, in order, never held whole: for a reader that only
    // passes the bytes on (a check sum, a file). False as read_member would be, or as soon as `take` is false.
    using SLICE_TAKER = std::function<bool(std::span<const std::uint8_t>)>;
    bool read_member_slices(const char* name, std::size_t limit, const SLICE_TAKER& take, const char* owner = nullptr);
    // Adds a whole member (an empty one is not recorded). False (reported) when the name is taken or too long,
    // the directory is full or a write failed; after a failed write every later one fails too.
    bool write_member(const char* name, std::span<const std::uint8_t> bytes, const char* owner = nullptr);
    bool write_member(const char* name, const void* bytes, std::size_t size, const char* owner = nullptr)
    {
        return write_member(name, {static_cast<const std::uint8_t*>(bytes), size}, owner);
    }
    // Adds the whole of an open file as a member, read a slice at a time from its start.
    bool write_member(const char* name, std::FILE* source, const char* owner = nullptr);
    // Reading: the lengths and CRC-32s a check lists for members. From now on a member with such an entry reads
    // only when its bytes match it (else it is damaged, and reported), so a check costs no read of its own.
    void expect_sums(std::vector<MEMBER_SUM> sums) { expected_ = std::move(sums); }
    // Reading: the members with an expected sum that no whole read has matched yet.
    std::vector<std::string> unchecked_members() const;
    // Reading: the first member whose bytes did not match their expected sum, as "the member NAME (at offset N)
    // does not match the check"; empty while none has failed. A reader that gives up on such a member says only
    // that it could not read; this says why.
    const std::string& check_mismatch() const { return mismatch_; }
    // Writing: the decoded length and CRC-32 of every member this archive wrote, in the order written (summed
    // as each was coded, so a check of the archive needs no read-back).
    const std::vector<MEMBER_SUM>& written_sums() const { return written_; }
    // Writing: the members' data, then the directory, reach the disk; false (reported) when anything failed.
    // Closing again, or closing a reading archive, answers whether all went well.
    bool close();

private:
    ZIP_ARCHIVE() = default;
    // The bytes of a member from `at`, `n` of them (null when they cannot be had).
    using PIECE_SOURCE = std::function<const std::uint8_t*(std::size_t at, std::size_t n)>;

    int find(const char* name) const;
    bool fail(const char* name, const char* what, int error);
    // Finds the member and seeks to its data: null, or what is wrong ("missing" when it is not there).
    const char* seek_member(const char* name, std::size_t limit, const char* owner, std::size_t& length);
    // Reports a damaged member (not a missing one); false.
    bool damaged(const char* name, const char* owner, const char* damage);
    bool write_pieces(const char* name, std::size_t size, const char* owner, const PIECE_SOURCE& piece);
    // After a whole read of the member: null when it has no expected sum or matches it (then noted), else the
    // damage.
    const char* match_expected(const char* name, std::size_t length, std::uint32_t crc);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::unique_ptr<ZIP_HEADER> header_;
    bool writing_ = false;
    bool failed_ = false;
    bool closed_ = false;
    std::int64_t end_of_file_ = 0;
    std::vector<std::uint8_t> buffer_;  // the coded bytes
    std::vector<std::uint8_t> slice_;   // a slice of a member's bytes
    std::vector<MEMBER_SUM> written_;
    std::vector<MEMBER_SUM> expected_;
    std::vector<std::string> matched_;  // members read whole against their expected sums
    std::string mismatch_;
};
