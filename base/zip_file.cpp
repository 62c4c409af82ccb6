/*
 * Reads and writes archives made of a 12-byte head, a fixed-size directory and the members' bytes,
 * stored plain or run-length coded. A handle stands for one member (zopen to zclose), while
 * ZIP_ARCHIVE keeps the file open over many; both go through read_header, encode_header and
 * code_slice. New data is appended at the end of the file while its directory entry waits in
 * memory, and close rewrites the directory once the data is synced. A write that fails before then
 * leaves the old directory in place. Both ways in share the last failure text and the counter for
 * forced write faults.
 */
#include "base/zip_file.h"
#include "base/zip_archive.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/crc32.h"
#include "base/os.h"
#include "base/report.h"
#include "platform/file_calls.h"
#include "platform/little_endian.h"
#include "platform/safe_file.h"

namespace {

// Size of a handle's stored-byte buffers. code_bytes derives its slice length from it, so that one
// slice coded at its worst still fits an empty buffer.
constexpr std::size_t buffer_size = 200000;
// Three little-endian 32-bit numbers: format, kind and count. The directory follows directly.
constexpr std::int32_t head_size = 12;
// A run token is one byte from 129 to 255, so the longest run it can name is 255 - 128 = 127.
constexpr int maximum_run = 127;

// not_archive means the head is too short, unreadable or names no known format; damaged means the
// head passed but the directory behind it does not hold together. Callers use the difference to
// decide what to report.
enum class HEADER_STATUS { ok, not_archive, damaged };

// unique_ptr does not call its deleter for a null pointer, so fclose gets an open stream here.
// zclose releases the pointer first, because it needs the result of the close.
struct FILE_CLOSER {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FILE_PTR = std::unique_ptr<std::FILE, FILE_CLOSER>;

// Leaves the stream at its end. Readers must seek afterwards, while zopen relies on that position
// to append.
std::int64_t file_size(std::FILE* f)
{
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(f);
    return size < 0 ? -1 : static_cast<std::int64_t>(size);
}

// Reads and checks the head and directory. Every entry in use must be a terminated name whose data lies within
// the file (for a coded member: starts inside it and could decode to its length). `directory_entries` receives
// 250 or 1,000; the format of the older layout becomes 3 or 4.
HEADER_STATUS read_header(std::FILE* f, ZIP_HEADER& header, int& directory_entries)
{
    const std::int64_t size = file_size(f);
    // The seek undoes the move to the end made by file_size; without it the head would be read
    // from behind the last byte.
    if (size < head_size || std::fseek(f, 0, SEEK_SET) != 0) return HEADER_STATUS::not_archive;
    unsigned char head[head_size];
    if (std::fread(head, 1, head_size, f) != head_size) return HEADER_STATUS::not_archive;
    int format = load_le<std::int32_t>(head);
    if (format < 1 || format > 4) return HEADER_STATUS::not_archive;
    // The directory size has to be taken before the format is shifted: once 1 and 2 have become 3
    // and 4, the two layouts can no longer be told apart by the format.
    directory_entries = format <= 2 ? zip_old_directory_size : zip_directory_size;
    if (format <= 2) format += 2;
    // The directory takes its full size on disk however few entries are in use, so this is also
    // the lowest offset a member can have.
    const std::int32_t header_bytes = head_size + directory_entries * static_cast<std::int32_t>(sizeof(ZIP_DIR_ENTRY));
    if (size < header_bytes) return HEADER_STATUS::damaged;
    header.format = format;
    header.kind = load_le<std::int32_t>(head + 4);
    header.count = load_le<std::int32_t>(head + 8);
    // The count is held to both the slots this layout has on disk and the program's own limit,
    // before it sizes the read below or indexes the directory.
    const int maximum = std::min(directory_entries, zip_maximum_members);
    if (header.count < 0 || header.count > maximum) return HEADER_STATUS::damaged;

    // Just the entries in use are read. The stream is left behind them, not at the first member,
    // so callers seek to a member's offset themselves.
    std::vector<unsigned char> raw(static_cast<std::size_t>(header.count) * sizeof(ZIP_DIR_ENTRY));
    if (!raw.empty() && std::fread(raw.data(), 1, raw.size(), f) != raw.size()) return HEADER_STATUS::damaged;
    std::memset(header.directory, 0, sizeof header.directory);
    for (int i = 0; i < header.count; ++i) {
        const unsigned char* p = raw.data() + static_cast<std::size_t>(i) * sizeof(ZIP_DIR_ENTRY);
        ZIP_DIR_ENTRY& entry = header.directory[i];
        entry.offset = load_le<std::int32_t>(p);
        entry.length = load_le<std::int32_t>(p + 4);
        // With a zero byte found inside the field, the strncpy below is sure to leave a terminated
        // name, which the later strcmp calls depend on.
        if (!std::memchr(p + 8, 0, zip_name_size)) return HEADER_STATUS::damaged;
        std::strncpy(entry.name, reinterpret_cast<const char*>(p + 8), zip_name_size);
        // An offset equal to the file size passes here for an empty member at the very end; a
        // longer one is caught below, as its stored room is 0.
        if (entry.length < 0 || entry.offset < header_bytes || entry.offset > size) return HEADER_STATUS::damaged;
        const std::int64_t stored_room = size - entry.offset;
        if (format == zip_format_plain && entry.length > stored_room) return HEADER_STATUS::damaged;
        // A loose ceiling: two stored bytes give at most 127, so 127 for each stored byte can't
        // refuse a good member. With 10 bytes of room, a length up to 1270 passes. The product is
        // taken in 64 bits, so it does not overflow.
        if (format == zip_format_coded && entry.length > stored_room * maximum_run) return HEADER_STATUS::damaged;
    }
    return HEADER_STATUS::ok;
}

// The full 1,000-entry header as it goes to disk; unused entries are zero.
std::vector<unsigned char> encode_header(const ZIP_HEADER& header)
{
    // Starting from zeros gives unused entries and the tails of short names a fixed value on disk.
    std::vector<unsigned char> raw(zip_header_size, 0);
    store_le<std::int32_t>(raw.data(), header.format);
    store_le<std::int32_t>(raw.data() + 4, header.kind);
    store_le<std::int32_t>(raw.data() + 8, header.count);
    for (int i = 0; i < header.count; ++i) {
        unsigned char* p = raw.data() + head_size + static_cast<std::size_t>(i) * sizeof(ZIP_DIR_ENTRY);
        store_le<std::int32_t>(p, header.directory[i].offset);
        store_le<std::int32_t>(p + 4, header.directory[i].length);
        // Copying at most one byte less than the field keeps its last byte zero, so read_header
        // will find the terminator it demands.
        std::memcpy(p + 8, header.directory[i].name, strnlen(header.directory[i].name, zip_name_size - 1));
    }
    return raw;
}


}  // namespace

// One open member of one archive, made by zopen and freed by zclose. Reading a coded member uses
// the run fields and read_buffer; writing one uses run_length, run_byte and write_buffer. A plain
// member bypasses both buffers, which then stay empty.
struct ZIP_FILE {
    FILE_PTR file;
    int mode = zip_mode_read;
    // Counted in the member's own bytes, not in stored ones, so for a coded member it says nothing
    // about the place in the file.
    std::int32_t position = 0;
    int member = 0;
    // Used in reading: how many bytes of the current run have been handed out. The run is spent
    // when this reaches run_length.
    std::int32_t run_used = 0;
    // In reading, the length of the run last met, 1 to 127. In writing, the pending run that the
    // next bytes may extend, 0 to 126, since whole runs of 127 go out at once.
    std::int32_t run_length = 0;
    std::uint8_t run_byte = 0;
    // For a writer this already contains the new entry and the raised count, while the file keeps
    // its old directory until zclose.
    ZIP_HEADER header;
    std::vector<std::uint8_t> read_buffer;
    std::vector<std::uint8_t> write_buffer;
    // The bytes from read_used up to read_fill are read from the file but not yet decoded. Equal
    // values mean the buffer must be refilled.
    std::size_t read_used = 0;
    std::size_t write_fill = 0;
    std::size_t read_fill = 0;
    std::int64_t end_of_file = 0;  // writing: where the next stored byte goes
    bool failed = false;           // writing: a write went wrong, so the member is not recorded
    std::string path;              // the archive, for reports

    // Valid once zopen has set `member`. The write path calls it again after each change, so it
    // returns a reference and not a copy.
    ZIP_DIR_ENTRY& entry() { return header.directory[member]; }
};

namespace {

// Keeps the latest failure text for both the handles and ZIP_ARCHIVE until it is overwritten or
// cleared. A damaged directory is reported but not noted here.
std::string last_failure;

// Keeps and reports what failed while writing a member: the archive, the member, the call and the reason.
void note_write_failure(ZIP_FILE& z, const char* call, int error)
{
    // Needs z.member to be set, because the entry's name goes into the text. An error of 0 leaves
    // the reason out.
    last_failure = z.path + ", member " + z.entry().name + ": the " + call + " failed";
    if (error) last_failure += std::string(" (") + std::strerror(error) + ")";
    debug_text("zip: %s", last_failure.c_str());
    REPORT_ERROR();
}

void note_damaged(const char* archive, const char* what)
{
    debug_text("zopen(): %s is damaged (%s)", archive, what);
    REPORT_ERROR();
}

// Notes the first failure alone: later ones are usually its consequences and would overwrite the
// real reason. The flag is not cleared again, so zwrite refuses further bytes and zclose leaves
// the directory as it was. Returns false so that a caller can pass it straight on.
bool write_failed(ZIP_FILE& z, int error = 0)
{
    if (!z.failed) note_write_failure(z, "write", error);
    z.failed = true;
    return false;
}

// Empties the write buffer into the file. The buffer counts as empty even when the write fails, so
// callers have room to go on; the lost bytes don't matter, because the failed member is not
// recorded.
bool flush_write_buffer(ZIP_FILE& z)
{
    if (z.write_fill == 0) return true;
    // Cleared so that a short write that sets no error is not reported with the reason of some
    // earlier call.
    errno = 0;
    const std::size_t written = platform::write_file(z.write_buffer.data(), 1, z.write_fill, z.file.get());
    // Advances by what was really written, even if that is less than asked.
    z.end_of_file += static_cast<std::int64_t>(written);
    const bool ok = written == z.write_fill;
    z.write_fill = 0;
    return ok || write_failed(z, errno);
}

// A failed flush is not looked at here: it stays in z.failed, which zclose checks.
void store_coded(ZIP_FILE& z, std::uint8_t byte)
{
    if (z.write_fill == buffer_size) flush_write_buffer(z);
    z.write_buffer[z.write_fill++] = byte;
}

// Codes the pending run when the member is closed. Five bytes of 65 become 133, 65; a single 200
// becomes 129, 200; a single 65 stays as it is; a length of 0 stores nothing.
void emit_run(ZIP_FILE& z)
{
    if (z.run_length >= 2) {
        store_coded(z, static_cast<std::uint8_t>(128 + z.run_length));
        store_coded(z, z.run_byte);
    } else if (z.run_length == 1) {
        if (z.run_byte > 128) store_coded(z, 129);
        store_coded(z, z.run_byte);
    }
    z.run_length = 0;
}

// The run code works a word at a time: bytes 0-128 stand for themselves, a token 129-255 repeats the byte after
// it (token - 128) times. A byte above 128 is stored as a run of one; equal neighbours always form a run.
constexpr std::uint64_t byte_ones = 0x0101010101010101u;
// Marks are the top bits of their bytes. In zero_bytes a zero byte borrows from the byte above it,
// so a 0x01 directly above a zero byte is marked as well. That is why its result is used through
// first_marked or compared with 0, and not counted.
constexpr std::uint64_t byte_highs = 0x8080808080808080u;
// Adding 0x7F to the low seven bits of a byte sets its top bit exactly when those bits are not all
// zero, and can't carry into the next byte. So in escaped_bytes 128 gives 0x7F and stays unmarked,
// while 129 gives 0x80 and is marked.
constexpr std::uint64_t byte_lows = 0x7F7F7F7F7F7F7F7Fu;

// Marks the zero bytes of a word; the lowest mark is always exact.
inline std::uint64_t zero_bytes(std::uint64_t x) { return (x - byte_ones) & ~x & byte_highs; }
// Marks the bytes above 128, which cannot stand for themselves.
inline std::uint64_t escaped_bytes(std::uint64_t x) { return x & byte_highs & ((x & byte_lows) + byte_lows); }
// Words are loaded little-endian, so the lowest mark belongs to the earliest byte in memory. A
// lowest mark at bit 23 gives 23 / 8 = 2: two bytes come before it.
inline std::size_t first_marked(std::uint64_t marks) { return static_cast<std::size_t>(std::countr_zero(marks)) / 8; }
// Copies the word at `from` to `to` whole; how many of its bytes come before the first mark (8 when none).
inline std::size_t copy_to_first_mark(const std::uint8_t* from, std::uint8_t* to, std::uint64_t marks)
{
    // Copies eight bytes whatever the marks say, so both sides need room for eight. The bytes from
    // the mark on are leftovers that the caller's next store must cover.
    std::memcpy(to, from, 8);
    return marks ? first_marked(marks) : 8;
}

// The 64 bytes from p on as two masks, bit i for byte i: `ends`, the bytes that differ from the byte after them
// (p[64] is read), and `high`, the bytes above 128.
inline void block_marks(const std::uint8_t* p, std::uint64_t& ends, std::uint64_t& high)
{
#if defined(__SSE2__)
    // SSE2 has no unsigned byte comparison, so "above 128" is tested as max(byte, 129) == byte:
    // 129 and 200 stay themselves, while 128 turns into 129 and fails.
    const __m128i above = _mm_set1_epi8(static_cast<char>(129));
    std::uint64_t same = 0;
    for (int i = 0; i < 64; i += 16) {
        const __m128i word = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // The same 16 bytes moved on by one. In the last round this reaches p[64], so the caller
        // must have 65 readable bytes.
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
        // Widened to 64 bits before the shift, which goes up to 48 and would not fit a 32-bit
        // value.
        same |= std::uint64_t(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(word, next)))) << i;
        high |= std::uint64_t(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(word, above), word))))
                << i;
    }
    // Here `ends` is assigned, but `high` is or-ed into, and the word version ors into both.
    // Callers must therefore pass both masks as zero.
    ends = ~same;
#else
    // A word at a time: the top bit of each marked byte, gathered into eight bits.
    const auto gather = [](std::uint64_t marks) { return ((marks >> 7) * 0x0102040810204080u) >> 56; };
    // The multiplication in `gather` moves the mark of byte 0 to bit 56 and that of byte 7 to bit
    // 63, so the shift by 56 leaves bit i for byte i.
    for (int i = 0; i < 64; i += 8) {
        const std::uint64_t word = load_le<std::uint64_t>(p + i);
        const std::uint64_t differ = word ^ load_le<std::uint64_t>(p + i + 1);
        // The same trick as in escaped_bytes, with `differ` or-ed in to catch its top bit too: the
        // result has a mark for exactly the bytes that are not zero.
        ends |= gather((((differ & byte_lows) + byte_lows) | differ) & byte_highs) << i;
        high |= gather(escaped_bytes(word)) << i;
    }
#endif
}

// How many bytes from p on equal `byte`.
std::size_t equal_run(const std::uint8_t* p, const std::uint8_t* end, std::uint8_t byte)
{
    const std::uint8_t* start = p;
    // Multiplying by byte_ones repeats the byte in all eight places: 7 becomes 0x0707070707070707.
    const std::uint64_t pattern = byte_ones * byte;
    while (end - p >= 8) {
        const std::uint64_t differ = load_le<std::uint64_t>(p) ^ pattern;
        // The lowest set bit lies in the first byte that differs. For 7 7 7 9 sought with 7, the
        // fourth byte gives 9 ^ 7 = 14, the lowest bit is 25, and 25 / 8 = 3 equal bytes.
        if (differ) return static_cast<std::size_t>(p - start) + static_cast<std::size_t>(std::countr_zero(differ)) / 8;
        p += 8;
    }
    while (p < end && *p == byte) ++p;
    return static_cast<std::size_t>(p - start);
}

// Codes a run of `length` equal bytes into out (at most 2 bytes for every 127 and 2 more); the new end.
std::uint8_t* put_run(std::uint8_t* out, std::size_t length, std::uint8_t byte)
{
    // A run longer than one token can name is cut up: 300 equal bytes give 255, b twice and then
    // 128 + 46 = 174, b. A length of 0 falls through and writes nothing.
    for (; length >= maximum_run; length -= maximum_run) {
        *out++ = static_cast<std::uint8_t>(128 + maximum_run);
        *out++ = byte;
    }
    if (length >= 2) {
        *out++ = static_cast<std::uint8_t>(128 + length);
        *out++ = byte;
    } else if (length == 1) {
        // Alone, a byte above 128 would be read back as a token, so it needs the run of one in
        // front. 128 itself needs none, as the decoders take it for a literal.
        if (byte > 128) *out++ = 129;
        *out++ = byte;
    }
    return out;
}

// Codes a slice of bytes into out, which has room for twice the slice and 4 bytes more. The last run of the
// slice stays pending in (run, byte), since the next bytes may continue it; whole runs of 127 go out at once.
std::uint8_t* code_slice(const std::uint8_t* p, const std::uint8_t* end, std::uint8_t* out, std::int32_t& run,
                         std::uint8_t& byte)
{
    // A run left pending by the previous slice is settled first, since the equal bytes at the
    // start of this one belong to it.
    if (run > 0) {
        const std::size_t more = equal_run(p, end, byte);
        p += more;
        std::size_t length = static_cast<std::size_t>(run) + more;
        run = 0;
        // The whole slice continued the run, so it stays pending. With 100 pending and 50 more,
        // 150 - 150 % 127 = 127 go out as one token and 23 remain.
        if (p == end) {
            out = put_run(out, length - length % maximum_run, byte);
            run = static_cast<std::int32_t>(length % maximum_run);
            return out;
        }
        // A different byte follows, so the run is finished and its remainder goes out as well. The
        // code below can then count on p being the start of a run.
        out = put_run(out, length, byte);
    }
    while (p < end) {
        // Far from the end of the slice, 64 bytes at a time: the ends of the block's runs are found at once, then
        // each stretch of literals and each run that ends in the block goes out in one step (a run as its token,
        // 128 + length, and its byte; a lone byte above 128 is a run of one). A run reaching the block's end is
        // left to the next block, and a block of 64 equal bytes to the steps below. (A step's copies read at most
        // 112 bytes on, and write at most 64 bytes past its output, inside the room for twice the slice.)
        while (end - p >= 128) {
            // Both masks must start at zero, because block_marks ors into them.
            std::uint64_t ends = 0;
            std::uint64_t high = 0;
            block_marks(p, ends, high);
            // No byte of the block differs from its successor. Breaking out lets equal_run measure
            // the run to its real end, which can lie far beyond the block.
            if (ends == 0) break;
            // A run starts right after the end of another. Bit 0 is set by hand because p is at
            // the start of a run whenever a block begins.
            const std::uint64_t starts = (ends << 1) | 1;
            // A byte that both starts and ends a run stands alone; if it is also no higher than
            // 128 it can be copied as it is.
            const std::uint64_t literal = ends & starts & ~high;
            const int last = 63 - std::countl_zero(ends);
            // Where each step starts (the first at 0), up to the byte after the last whole run.
            std::uint64_t steps = (starts & ~literal) | (literal & ~(literal << 1));
            // Keeps the bits up to last + 1, where the unfinished run starts; that bit marks the
            // end of the final step. With last = 62 the shift pushes the bit out, and 0 - 1 keeps
            // the whole mask, as it should. With last = 63 there is no such bit, and countr_zero
            // of an empty mask gives the 64 needed.
            if (last < 63) steps &= (std::uint64_t(2) << (last + 1)) - 1;
            // Drops the start at 0, which `at` already holds, so that the lowest bit left is where
            // the first step ends.
            steps &= steps - 1;
            // For A B C C C 200 and then D beyond the block's end, taking the letters as bytes
            // below 128, `ends` has bits 0, 1, 4, 5 and `last` is 5. The steps start at 0, 2, 5
            // and end at 6. They store A B, then 131 C, then 129 200, and the block advances by 6,
            // to the first D.
            for (int at = 0; at <= last;) {
                const int next = std::countr_zero(steps);
                steps &= steps - 1;
                const std::uint8_t* from = p + at;
                const auto length = static_cast<std::uint64_t>(next - at);
                const std::uint64_t run = 0 - ((~literal >> at) & 1);  // all ones for a run, none for literals
                // Chosen without a branch: which of the two a step is follows no pattern.
                std::memcpy(out, from, 16);
                // The first 16 bytes are copied for every step; just a longer stretch of literals,
                // which can be up to 64 bytes, needs the rest.
                if (length > 16 && !run) std::memcpy(out + 16, from + 16, 48);
                const std::uint64_t two = load_le<std::uint16_t>(from);
                // The token as a little-endian pair, count first and byte second. A run inside a
                // block has at most 64 bytes, so 128 + length is at most 192 and fits one byte
                // without being cut up.
                const std::uint64_t token = 128 + length + (std::uint64_t(from[0]) << 8);
                // Picks by mask: with `run` zero the two literals already copied are written back
                // unchanged, with all ones the token replaces them.
                store_le(out, static_cast<std::uint16_t>(two ^ ((two ^ token) & run)));
                out += (length & ~run) + (2 & run);
                at = next;
            }
            // Moves on to the run that was cut by the block's end, so the next block sees it from
            // its start.
            p += last + 1;
        }
        // Literals: bytes up to 128 whose next byte differs.
        while (end - p >= 9) {
            // Nine bytes are needed for one word, because it is compared with the word one byte
            // further on.
            const std::uint64_t word = load_le<std::uint64_t>(p);
            // Stops at the first byte that can't be copied as a literal: one above 128, or one
            // equal to its successor. In 3 4 9 9 the mark is on the first 9, so two bytes go out.
            const std::uint64_t marks = escaped_bytes(word) | zero_bytes(word ^ load_le<std::uint64_t>(p + 1));
            if (marks == 0) {
                std::memcpy(out, p, 8);
                out += 8;
                p += 8;
                continue;
            }
            const std::size_t k = first_marked(marks);
            std::memcpy(out, p, 8);
            out += k;
            p += k;
            break;
        }
        while (end - p >= 2 && *p <= 128 && p[0] != p[1]) *out++ = *p++;
        if (p == end) break;
        const std::uint8_t value = *p;
        // Three cases come here: a run of equal bytes, a lone byte above 128, and the last byte of
        // the slice, which the literal loops leave alone because its successor is not known yet.
        const std::size_t length = equal_run(p, end, value);
        p += length;
        // The run touches the end of the slice, so its remainder stays pending, as above. The
        // caller has to code that remainder after the final slice.
        if (p == end) {
            out = put_run(out, length - length % maximum_run, value);
            run = static_cast<std::int32_t>(length % maximum_run);
            byte = value;
            break;
        }
        out = put_run(out, length, value);
    }
    return out;
}

// Feeds bytes to the run coder in slices that always fit the buffer.
void code_bytes(ZIP_FILE& z, const std::uint8_t* p, std::size_t n)
{
    // 200000 / 2 - 16 = 99984 bytes. At worst they code to twice as many, and 2 * 99984 + 8 =
    // 199976 still fits the buffer once it is empty.
    constexpr std::size_t slice = buffer_size / 2 - 16;
    while (n > 0) {
        const std::size_t take = std::min(n, slice);
        // The worst case is tested before coding, because code_slice itself does not check for
        // room. After the flush any slice fits.
        if (z.write_fill + 2 * take + 8 > buffer_size) flush_write_buffer(z);
        std::uint8_t* start = z.write_buffer.data() + z.write_fill;
        std::uint8_t* end = code_slice(p, p + take, start, z.run_length, z.run_byte);
        z.write_fill += static_cast<std::size_t>(end - start);
        p += take;
        n -= take;
    }
}

// The next stored byte of a coded member, or -1 at the end of the file.
int next_coded_byte(ZIP_FILE& z)
{
    // The directory keeps no stored length, so a refill may read on into the members that follow.
    // It is the decoded length that tells the callers where to stop.
    if (z.read_used == z.read_fill) {
        z.read_fill = std::fread(z.read_buffer.data(), 1, buffer_size, z.file.get());
        z.read_used = 0;
        if (z.read_fill == 0) return -1;
    }
    return z.read_buffer[z.read_used++];
}

// Decodes n bytes into out (or throws them away when out is null); the number decoded, less than n only when
// the stored data ends early.
std::size_t decode(ZIP_FILE& z, std::uint8_t* out, std::size_t n)
{
    std::size_t done = 0;
    while (done < n) {
        // A run cut short by the end of an earlier call is finished first; its token has already
        // been consumed and can't be read again.
        if (z.run_used < z.run_length) {
            const std::size_t k = std::min(static_cast<std::size_t>(z.run_length - z.run_used), n - done);
            if (out) std::memset(out + done, z.run_byte, k);
            done += k;
            z.run_used += static_cast<std::int32_t>(k);
            continue;
        }
        // Literals straight from the buffer.
        const std::uint8_t* in = z.read_buffer.data();
        std::size_t used = z.read_used;
        // Bounded by the buffer and also by the bytes still wanted, so the eight-byte copies below
        // stay inside `out` as well as inside the buffer.
        const std::size_t limit = std::min(z.read_fill, used + (n - done));
        if (out) {
            while (limit - used >= 8) {
                const std::uint64_t word = load_le<std::uint64_t>(in + used);
                const std::uint64_t marks = escaped_bytes(word);
                const std::size_t k = marks ? first_marked(marks) : 8;
                // Copies the whole word but counts k bytes of it; what was written past the mark
                // is replaced by the next step.
                std::memcpy(out + done, in + used, 8);
                done += k;
                used += k;
                if (k < 8) break;
            }
            while (used < limit && in[used] <= 128) out[done++] = in[used++];
        }
        else
            while (used < limit && in[used] <= 128) ++done, ++used;
        z.read_used = used;
        if (done == n) break;
        // Either a token stopped the literals or the buffer ran out. In the second case this
        // refills it, and the byte that comes back may be an ordinary literal.
        const int token = next_coded_byte(z);
        if (token < 0) break;
        if (token <= 128) {
            if (out) out[done] = static_cast<std::uint8_t>(token);
            ++done;
            continue;
        }
        const int byte = next_coded_byte(z);
        // The file ends between a token and its byte. The run fields are not touched, so no run
        // without a byte is left behind.
        if (byte < 0) break;
        z.run_length = token - 128;
        z.run_used = 0;
        z.run_byte = static_cast<std::uint8_t>(byte);
    }
    return done;
}

// Forgets the buffered bytes and the current run, but does not move the file. The caller must have
// sought to the member's offset, or decoding would start in the middle of the data.
void restart_member(ZIP_FILE& z)
{
    z.run_used = z.run_length = 0;
    z.read_used = z.read_fill = 0;
    z.position = 0;
}

// Reports without marking the handle: the reader gets the shorter count and may go on using it.
void note_short_read(ZIP_FILE& z)
{
    debug_text("zread(): member %s is damaged: its data ends early", z.entry().name);
    REPORT_ERROR();
}

}  // namespace

// Opens one member for reading, or adds a new one to an archive that is made if needed. `kind` and
// `format` go into a new archive; an existing one keeps its own, and they are not compared.
// Failure gives null, and a handle that is returned must go to zclose.
ZIP_FILE* zopen(const char* archive_path, const char* member_name, int mode, int kind, int format)
{
    if (kind == zip_kind_none || !archive_path || !member_name) return nullptr;
    if (mode != zip_mode_read && mode != zip_mode_write) return nullptr;
    // The name needs a zero byte within its field, so its longest length is one less than the
    // field.
    if (std::strlen(member_name) >= static_cast<std::size_t>(zip_name_size)) return nullptr;

    std::unique_ptr<ZIP_FILE> z(new (std::nothrow) ZIP_FILE);
    if (!z) {
        REPORT_ERROR();
        return nullptr;
    }
    z->mode = mode;
    z->path = archive_path;
    int directory_entries = zip_directory_size;
    if (mode == zip_mode_write) {
        // An existing archive is opened in place and keeps its members. "w+b" empties a file, so
        // it is tried just after this open has failed.
        z->file.reset(open_file(archive_path, "r+b"));
        if (!z->file) {
            if (format != zip_format_plain && format != zip_format_coded) return nullptr;
            z->file.reset(open_file(archive_path, "w+b"));
            if (!z->file) return nullptr;
            std::memset(&z->header, 0, sizeof z->header);
            z->header.format = format;
            z->header.kind = kind;
            z->header.count = 0;
            // A new archive gets its full, empty directory at once, which puts the first member
            // behind it and lets read_header accept the file below.
            const auto raw = encode_header(z->header);
            const bool written = platform::write_file(raw.data(), 1, raw.size(), z->file.get()) == raw.size();
            if (!written || !platform::flush_file(z->file.get())) {
                last_failure = std::string(archive_path) + ": the " + (written ? "flush" : "write") +
                               " of the new archive's directory failed (" + std::strerror(errno) + ")";
                debug_text("zopen(): %s", last_failure.c_str());
                REPORT_ERROR();
                return nullptr;
            }
        }
    } else {
        z->file.reset(open_file(archive_path, "rb"));
        if (!z->file) return nullptr;
    }

    // A new archive takes the same check as an existing one, so the code after this point has a
    // single case to handle.
    switch (read_header(z->file.get(), z->header, directory_entries)) {
    case HEADER_STATUS::not_archive: return nullptr;
    case HEADER_STATUS::damaged: note_damaged(archive_path, "directory"); return nullptr;
    case HEADER_STATUS::ok: break;
    }

    int found = -1;
    for (int i = 0; i < z->header.count && found < 0; ++i)
        if (std::strcmp(z->header.directory[i].name, member_name) == 0) found = i;

    if (mode == zip_mode_read) {
        if (found < 0) {
            debug_text("zopen(): File %s not found", member_name);
            return nullptr;
        }
        z->member = found;
        // read_header leaves the stream inside or behind the directory, so the first zread depends
        // on this seek.
        if (std::fseek(z->file.get(), z->entry().offset, SEEK_SET) != 0) return nullptr;
        if (z->header.format == zip_format_coded) z->read_buffer.resize(buffer_size);
        return z.release();
    }

    if (directory_entries != zip_directory_size) {
        // Rewriting the longer header would run over the first member of the older layout.
        debug_text("zopen(): %s has the older layout and cannot be written", archive_path);
        return nullptr;
    }
    // Names are unique in what is written here. The lookup takes the first match, so a second
    // member of the same name could not be reached.
    if (found >= 0) {
        debug_text("zopen(): File %s already in zip", member_name);
        return nullptr;
    }
    if (z->header.count >= zip_maximum_members) return nullptr;
    // This also leaves the stream at the end of the file, which is where zwrite appends without
    // seeking. Nothing may move the stream between here and zclose.
    z->end_of_file = file_size(z->file.get());
    if (z->end_of_file < 0 || z->end_of_file > INT32_MAX) return nullptr;
    // The count is raised in memory alone. Until zclose rewrites the directory, the file still
    // describes the archive without this member.
    z->member = z->header.count++;
    ZIP_DIR_ENTRY& entry = z->entry();
    std::memset(&entry, 0, sizeof entry);
    std::memcpy(entry.name, member_name, std::strlen(member_name));
    entry.offset = static_cast<std::int32_t>(z->end_of_file);
    entry.length = 0;
    if (z->header.format == zip_format_coded) z->write_buffer.resize(buffer_size);
    return z.release();
}

// Finishes a member and frees the handle, which is set to null for the caller. Returns 1 on
// success and 0 for a null handle or a member that could not be written.
int zclose(ZIP_FILE** handle)
{
    if (!handle || !*handle) return 0;
    std::unique_ptr<ZIP_FILE> z(*handle);
    *handle = nullptr;
    if (z->mode != zip_mode_write) return 1;
    // The pending run has to be coded before the flush; afterwards it would stay in the buffer and
    // the member would lose its last bytes.
    if (z->header.format == zip_format_coded) emit_run(*z);
    flush_write_buffer(*z);
    bool ok = !z->failed;
    // A member that got no bytes is not recorded: the directory stays as it was, and the close
    // still succeeds.
    if (ok && z->entry().length > 0) {
        // The member's bytes reach the disk before the directory that names them, and the directory before the
        // archive counts as written.
        const auto raw = encode_header(z->header);
        // The chain below stops at the first step that fails, so this names the step and errno
        // still belongs to it.
        const char* step = nullptr;
        errno = 0;
        if (!platform::flush_file(z->file.get())) step = "flush of the member's data";
        else if (!platform::sync_file(z->file.get())) step = "sync of the member's data";
        else if (std::fseek(z->file.get(), 0, SEEK_SET) != 0) step = "seek to the directory";
        else if (platform::write_file(raw.data(), 1, raw.size(), z->file.get()) != raw.size()) step = "write of the directory";
        else if (!platform::flush_file(z->file.get())) step = "flush of the directory";
        else if (!platform::sync_file(z->file.get())) step = "sync of the directory";
        if (step) {
            note_write_failure(*z, step, errno);
            ok = false;
        }
    }
    errno = 0;
    // Released from the FILE_PTR so that it is not closed a second time. A failed close counts as
    // a failed write, since it may be the first to report lost data.
    if (!platform::close_file(z->file.release()) && ok) {
        note_write_failure(*z, "close", errno);
        ok = false;
    }
    return ok ? 1 : 0;
}

// Reads up to `count` items of `size` bytes and returns the number of whole items, like fread. The
// directory's length is the limit, so the bytes of the next member are not reached. A shortfall
// inside that limit is reported as damage.
std::size_t zread(void* buffer, std::size_t size, std::size_t count, ZIP_FILE* z)
{
    if (!z || z->mode != zip_mode_read || !buffer || size == 0) return 0;
    const std::int64_t left = static_cast<std::int64_t>(z->entry().length) - z->position;
    if (left <= 0) return 0;
    const auto available = static_cast<std::size_t>(left);
    // Compares by division because size * count could overflow. With size 4, count 10 and 18 bytes
    // left, 10 is more than 18 / 4 = 4, so n becomes 18.
    const std::size_t n = count > available / size ? available : size * count;
    if (z->header.format == zip_format_plain) {
        // Rounds down to whole items: from 18 bytes with size 4, four items are read.
        const std::size_t items = n / size;
        const std::size_t got = std::fread(buffer, size, items, z->file.get());
        z->position += static_cast<std::int32_t>(got * size);
        if (got != items) note_short_read(*z);
        return got;
    }
    const std::size_t done = decode(*z, static_cast<std::uint8_t*>(buffer), n);
    z->position += static_cast<std::int32_t>(done);
    if (done != n) note_short_read(*z);
    return done / size;
}

namespace {

// Makes a chosen write fail as if the disk were full. After fail_zip_write(3) the third counted
// write fails with ENOSPC. The count is raised before it is compared, so a fail_at of 0 matches
// none. zwrite counts its calls, ZIP_ARCHIVE its non-empty members.
struct WRITE_FAULT {
    int fail_at = 0;
    int counted = 0;
};
WRITE_FAULT write_fault;

}  // namespace

const std::string& last_zip_write_failure() { return last_failure; }
void clear_zip_write_failure() { last_failure.clear(); }

// Arms the fault and restarts the count together, so zip_writes_counted tells how many writes came
// after the latest call.
void fail_zip_write(int n) { write_fault = WRITE_FAULT{n, 0}; }
int zip_writes_counted() { return write_fault.counted; }

std::size_t zwrite(const void* buffer, std::size_t size, std::size_t count, ZIP_FILE* z)
{
    if (!z || z->mode != zip_mode_write || !buffer || size == 0 || count == 0 || z->failed) return 0;
    if (++write_fault.counted == write_fault.fail_at) {
        write_failed(*z, ENOSPC);
        return 0;
    }
    // Offsets are 32-bit: the member (and anything stored behind it) must stay below 2 GB.
    if (count > static_cast<std::size_t>(INT32_MAX) / size ||
        static_cast<std::int64_t>(z->entry().offset) + z->entry().length + static_cast<std::int64_t>(size * count) * 2 > INT32_MAX) {
        // The bound takes the new bytes twice, because a byte above 128 standing alone is stored
        // as two.
        write_failed(*z);
        return 0;
    }
    // This product can't overflow, since the test above held count to INT32_MAX / size.
    const std::size_t n = size * count;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    if (z->header.format == zip_format_plain) {
        errno = 0;
        const std::size_t items = platform::write_file(bytes, size, count, z->file.get());
        // Counts whole items, so after a short write the length may be less than what reached the
        // file. The failure below keeps such a member out of the directory.
        z->entry().length += static_cast<std::int32_t>(items * size);
        z->position += static_cast<std::int32_t>(items * size);
        z->end_of_file += static_cast<std::int64_t>(items * size);
        if (items != count) write_failed(*z, errno);
        return items;
    }
    z->entry().length += static_cast<std::int32_t>(n);
    z->position += static_cast<std::int32_t>(n);
    // The coded bytes may just sit in the buffer, so a full disk can show up in a later zwrite or
    // in zclose. A caller has to check the result of zclose too.
    code_bytes(*z, bytes, n);
    return z->failed ? 0 : count;
}

// Moves a reading handle; `origin` 0, 1 and 2 count from the start, the position and the end. The
// target must lie inside the member: with a length of 100, origin 2 and offset -10 lead to 90,
// while offset 0 leads to 100 and is refused. An empty member refuses every seek.
int zseek(ZIP_FILE* z, std::int32_t offset, int origin)
{
    if (!z || z->mode != zip_mode_read) return -1;
    // In 64 bits, so that position plus offset can't overflow before the range test.
    std::int64_t target;
    switch (origin) {
    case 0: target = offset; break;
    case 1: target = static_cast<std::int64_t>(z->position) + offset; break;
    case 2: target = static_cast<std::int64_t>(z->entry().length) + offset; break;
    default: return -1;
    }
    if (target < 0 || target >= z->entry().length) return -1;
    if (z->header.format == zip_format_plain) {
        if (std::fseek(z->file.get(), static_cast<long>(z->entry().offset + target), SEEK_SET) != 0) return -1;
        z->position = static_cast<std::int32_t>(target);
        return 0;
    }
    // Runs make the stored place of a decoded byte unknown, so a coded member is decoded again
    // from its start and the bytes are thrown away. This holds for steps forward as well, and the
    // cost grows with the target.
    if (std::fseek(z->file.get(), z->entry().offset, SEEK_SET) != 0) return -1;
    restart_member(*z);
    const std::size_t done = decode(*z, nullptr, static_cast<std::size_t>(target));
    // Set from what was decoded, so that even after a failure the position agrees with the
    // decoder's state.
    z->position = static_cast<std::int32_t>(done);
    if (done != static_cast<std::size_t>(target)) {
        note_short_read(*z);
        return -1;
    }
    return 0;
}

std::int32_t ztell(ZIP_FILE* z) { return z ? z->position : -1; }

// Hands the caller its own copy of a checked directory, with the file closed again. Null covers a
// missing file, a file that is no archive, and a damaged one; the last is reported.
std::unique_ptr<ZIP_HEADER> read_zip_directory(const char* archive_path)
{
    if (!archive_path) return nullptr;
    FILE_PTR f(open_file(archive_path, "rb"));
    if (!f) return nullptr;
    std::unique_ptr<ZIP_HEADER> header(new (std::nothrow) ZIP_HEADER);
    if (!header) {
        REPORT_ERROR();
        return nullptr;
    }
    int entries = 0;
    switch (read_header(f.get(), *header, entries)) {
    case HEADER_STATUS::ok: return header;
    case HEADER_STATUS::damaged: note_damaged(archive_path, "directory"); return nullptr;
    case HEADER_STATUS::not_archive: return nullptr;
    }
    return nullptr;
}

// Unlike read_zip_directory, this does not report a damaged archive: it answers zip_kind_none, the
// same as for a missing file.
int get_zip_kind(const char* archive_path)
{
    if (!archive_path) return zip_kind_none;
    FILE_PTR f(open_file(archive_path, "rb"));
    if (!f) return zip_kind_none;
    ZIP_HEADER* header = new (std::nothrow) ZIP_HEADER;
    if (!header) {
        REPORT_ERROR();
        return zip_kind_none;
    }
    std::unique_ptr<ZIP_HEADER> owner(header);
    int entries = 0;
    return read_header(f.get(), *header, entries) == HEADER_STATUS::ok ? header->kind : zip_kind_none;
}

// Returns 0 when the member is not there and 1 otherwise. A 1 does not mean it was read:
// read_member reports its own failure and leaves `bytes` empty. Without an owner, a missing member
// passes in silence.
int read_saved_game_member(ZIP_ARCHIVE& archive, const char* member, std::size_t limit, std::vector<std::uint8_t>& bytes,
                           const char* owner)
{
    bytes.clear();
    const std::int64_t length = member ? archive.member_length(member) : -1;
    if (length < 0) {
        if (owner) {
            debug_text("%s: no %s in %s", owner, member ? member : "?", archive.path().c_str());
            REPORT_ERROR();
        }
        return 0;
    }
    // A member longer than the limit comes back with one byte more than the limit, for the caller to refuse.
    if (static_cast<std::uint64_t>(length) > limit) {
        // Nothing is read from the archive in this case: the bytes are zeros, and the size alone
        // carries the message, such as 101 for a limit of 100.
        bytes.assign(limit + 1, 0);
        return 1;
    }
    archive.read_member(member, limit, bytes, owner);
    return 1;
}

int write_saved_game_member(ZIP_ARCHIVE& archive, const char* member, const void* bytes, std::size_t size,
                            const char* owner)
{
    // The archive reports its own failures.
    if (!member) {
        REPORT_ERROR();
        return 0;
    }
    return archive.write_member(member, bytes, size, owner) ? 1 : 0;
}

// ---- the archive opened once --------------------------------------------------------------------------------


namespace {

// Size of the buffer that holds stored data when reading and coded output when writing, and the
// upper limit of a slice given to a SLICE_TAKER.
constexpr std::size_t archive_buffer_size = std::size_t(1) << 20;
// The room the decoder's fast steps need before the end of what it decodes into: eight literals and a whole
// run's fixed-size stores.
constexpr std::ptrdiff_t run_room = 8 + 128;

// Decodes a coded member's stored data from the file's position, in as many pieces as the caller asks for: a run
// cut at the end of one piece goes on at the start of the next.
class RUN_DECODER {
public:
    // Borrows the stream and the buffer, which both have to outlive the decoder. The stream must
    // already stand at the member's first stored byte.
    RUN_DECODER(std::FILE* f, std::vector<std::uint8_t>& buffer) : f_(f), buffer_(buffer)
    {
        buffer_.resize(archive_buffer_size);
    }
    // The next n decoded bytes into out; false when the stored data ends early.
    bool decode(std::uint8_t* out, std::size_t n);

private:
    std::FILE* f_;
    std::vector<std::uint8_t>& buffer_;
    std::size_t used_ = 0;
    std::size_t fill_ = 0;
    bool at_end_ = false;
    // What is left of a run that did not fit the caller's last piece; the next decode call begins
    // with it.
    std::size_t run_left_ = 0;
    std::uint8_t run_byte_ = 0;
};

bool RUN_DECODER::decode(std::uint8_t* out, std::size_t n)
{
    std::uint8_t* const start = buffer_.data();
    std::uint8_t* o = out;
    std::uint8_t* const end = out + n;
    // The run may be longer than this piece too, in which case the rest stays for the call after
    // it.
    if (run_left_ > 0) {
        const std::size_t length = std::min(run_left_, n);
        std::memset(o, run_byte_, length);
        o += length;
        run_left_ -= length;
    }
    while (o < end) {
        // A token and its byte must lie side by side, so a single byte left over is moved to the
        // front and the buffer filled behind it. With two or more bytes left, no refill is needed
        // yet.
        if (fill_ - used_ < 2 && !at_end_) {
            std::memmove(start, start + used_, fill_ - used_);
            fill_ -= used_;
            used_ = 0;
            const std::size_t got = std::fread(start + fill_, 1, buffer_.size() - fill_, f_);
            fill_ += got;
            // The buffer has room here, so reading nothing means the end of the file or a read
            // error; both are treated as the end of the data.
            at_end_ = got == 0;
        }
        const std::uint8_t* in = start + used_;
        const std::uint8_t* const in_end = start + fill_;
        if (in == in_end) return false;
        // While a whole run and a word of literals fit on both sides, every step takes up to eight literals and
        // then, when one stopped them, the run token after them, with no test of the bounds between. A run is
        // set with fixed-size stores (32 bytes, 128 for a long run) that may reach past it but never past `end`;
        // the bytes beyond the run are written again by what follows.
        while (end - o >= run_room && in_end - in >= 10) {
            const std::uint64_t word = load_le<std::uint64_t>(in);
            const std::uint64_t marks = escaped_bytes(word);
            const std::size_t k = copy_to_first_mark(in, o, marks);
            o += k;
            in += k;
            if (k == 8) continue;
            // A mark stopped the copy, so in[0] is above 128 and the run is 1 to 127 long. At most
            // seven literals came before it, which keeps the token and its byte within the ten
            // bytes tested.
            const std::size_t run = static_cast<std::size_t>(in[0]) - 128;
            std::memset(o, in[1], 32);
            if (run > 32) std::memset(o + 32, in[1], 96);
            o += run;
            in += 2;
        }
        while (o < end && in_end - in >= 2) {
            // Near either end the bounds are tested at every step. When eight bytes no longer fit,
            // the literals go one at a time below.
            if (end - o >= 8 && in_end - in >= 8) {
                const std::uint64_t marks = escaped_bytes(load_le<std::uint64_t>(in));
                const std::size_t k = marks ? first_marked(marks) : 8;
                std::memcpy(o, in, 8);
                o += k;
                in += k;
                if (k > 0) continue;  // the bounds are checked again before the token is read
            }
            if (*in <= 128) {
                *o++ = *in++;
                continue;
            }
            const auto run = static_cast<std::size_t>(*in - 128);
            // A run that passes the end of the piece is cut: with 100 bytes in the run and room
            // for 40, 40 are set and 60 wait in run_left_.
            const std::size_t length = std::min(run, static_cast<std::size_t>(end - o));
            std::memset(o, in[1], length);
            o += length;
            run_left_ = run - length;
            run_byte_ = in[1];
            in += 2;
        }
        // One stored byte is left. A literal can go out now; a token has to wait for the refill at
        // the top of the loop to bring its byte.
        if (o < end && in_end - in == 1) {
            if (*in > 128 && at_end_) return false;  // a run's count with no byte after it
            if (*in <= 128) *o++ = *in++;
        }
        // Written back before the loop goes round, because the refill works from used_ and not
        // from the local pointer.
        used_ = static_cast<std::size_t>(in - start);
        if (at_end_ && used_ == fill_ && o < end) return false;
    }
    return true;
}

}  // namespace

// Closes the stream if close() has not done so. It does not write the directory, so a writer
// destroyed without close() leaves its new members unrecorded.
ZIP_ARCHIVE::~ZIP_ARCHIVE()
{
    if (file_) std::fclose(file_);
}

// Opens the archive and keeps its checked directory in memory for the reads that follow. A damaged
// directory is reported, while a file that is no archive just gives null.
std::unique_ptr<ZIP_ARCHIVE> ZIP_ARCHIVE::open_for_reading(const char* path)
{
    if (!path) return nullptr;
    std::unique_ptr<ZIP_ARCHIVE> archive(new (std::nothrow) ZIP_ARCHIVE);
    if (!archive) return nullptr;
    archive->path_ = path;
    archive->file_ = open_file(path, "rb");
    if (!archive->file_) return nullptr;
    archive->header_.reset(new (std::nothrow) ZIP_HEADER);
    if (!archive->header_) {
        REPORT_ERROR();
        return nullptr;
    }
    int entries = 0;
    switch (read_header(archive->file_, *archive->header_, entries)) {
    case HEADER_STATUS::ok: return archive;
    case HEADER_STATUS::damaged: note_damaged(path, "directory"); return nullptr;
    case HEADER_STATUS::not_archive: return nullptr;
    }
    return nullptr;
}

// Opens an archive to add members to, making it if it can't be opened. `kind` and `format` matter
// for a new archive alone. The object can't read members, because writing_ makes seek_member
// refuse them.
std::unique_ptr<ZIP_ARCHIVE> ZIP_ARCHIVE::open_for_writing(const char* path, int kind, int format)
{
    if (!path || kind == zip_kind_none) return nullptr;
    std::unique_ptr<ZIP_ARCHIVE> archive(new (std::nothrow) ZIP_ARCHIVE);
    if (!archive) return nullptr;
    archive->path_ = path;
    archive->writing_ = true;
    archive->header_.reset(new (std::nothrow) ZIP_HEADER);
    if (!archive->header_) {
        REPORT_ERROR();
        return nullptr;
    }
    archive->file_ = open_file(path, "r+b");
    if (!archive->file_) {
        if (format != zip_format_plain && format != zip_format_coded) return nullptr;
        archive->file_ = open_file(path, "w+b");
        if (!archive->file_) {
            last_failure = std::string(path) + ": the archive cannot be made (" + std::strerror(errno) + ")";
            debug_text("ZIP_ARCHIVE: %s", last_failure.c_str());
            REPORT_ERROR();
            return nullptr;
        }
        // read_header has not filled this header yet, so it is cleared for encode_header to see no
        // members.
        std::memset(archive->header_.get(), 0, sizeof(ZIP_HEADER));
        archive->header_->format = format;
        archive->header_->kind = kind;
        const auto raw = encode_header(*archive->header_);
        if (platform::write_file(raw.data(), 1, raw.size(), archive->file_) != raw.size()) {
            last_failure = std::string(path) + ": the write of the new archive's directory failed (" + std::strerror(errno) + ")";
            debug_text("ZIP_ARCHIVE: %s", last_failure.c_str());
            REPORT_ERROR();
            return nullptr;
        }
    }
    int entries = 0;
    // read_header starts with a seek, which C streams require between writing and reading, so the
    // directory just written can be read back here.
    switch (read_header(archive->file_, *archive->header_, entries)) {
    case HEADER_STATUS::ok: break;
    case HEADER_STATUS::damaged: note_damaged(path, "directory"); return nullptr;
    case HEADER_STATUS::not_archive: REPORT_ERROR(); return nullptr;
    }
    if (entries != zip_directory_size) {
        debug_text("ZIP_ARCHIVE: %s has the older layout and cannot be written", path);
        REPORT_ERROR();
        return nullptr;
    }
    // Where the next member goes. write_pieces moves it on by stored bytes once a member is
    // complete.
    archive->end_of_file_ = file_size(archive->file_);
    if (archive->end_of_file_ < 0 || archive->end_of_file_ > INT32_MAX) return nullptr;
    return archive;
}

// Looks through the entries in use and gives the first match, or -1. Members written since the
// archive was opened are found too, which is how write_pieces refuses a repeated name.
int ZIP_ARCHIVE::find(const char* name) const
{
    if (!name) return -1;
    for (int i = 0; i < header_->count; ++i)
        if (std::strcmp(header_->directory[i].name, name) == 0) return i;
    return -1;
}

// Keeps the first failure, as write_failed does for handles, and returns false for the caller to
// pass on. The flag covers the whole archive: write_pieces refuses further members and close()
// leaves the directory alone, so members written earlier in the same session are not recorded
// either.
bool ZIP_ARCHIVE::fail(const char* name, const char* what, int error)
{
    if (!failed_) {
        last_failure = path_ + ", member " + (name ? name : "?") + ": the " + what + " failed";
        if (error) last_failure += std::string(" (") + std::strerror(error) + ")";
        debug_text("zip: %s", last_failure.c_str());
        REPORT_ERROR();
    }
    failed_ = true;
    return false;
}

// Puts the stream at the member's data and returns null, or returns a text saying what is wrong.
// "missing" is reported here if there is an owner; damaged() compares for that very word, so the
// two must change together.
const char* ZIP_ARCHIVE::seek_member(const char* name, std::size_t limit, const char* owner, std::size_t& length)
{
    const int at = find(name);
    // After close() there is no stream left to seek in, so a closed archive answers as if the
    // member were missing.
    if (at < 0 || writing_ || closed_) {
        if (owner) {
            debug_text("%s: no %s in %s", owner, name ? name : "?", path_.c_str());
            REPORT_ERROR();
        }
        return "missing";
    }
    const ZIP_DIR_ENTRY& entry = header_->directory[at];
    length = static_cast<std::size_t>(entry.length);
    if (length > limit) return "longer than its owner reads";
    if (std::fseek(file_, entry.offset, SEEK_SET) != 0) return "not where the directory puts it";
    return nullptr;
}

// Reports the damage, unless seek_member has already dealt with a missing member, and returns
// false so that readers can return it directly.
bool ZIP_ARCHIVE::damaged(const char* name, const char* owner, const char* damage)
{
    if (std::strcmp(damage, "missing") == 0) return false;
    debug_text("%s: member %s of %s is damaged: %s", owner ? owner : "ZIP_ARCHIVE", name, path_.c_str(), damage);
    REPORT_ERROR();
    return false;
}

// Checks a member's decoded length and finished CRC against the list of expected sums. A member
// that is not listed passes. Returns null or the damage text.
const char* ZIP_ARCHIVE::match_expected(const char* name, std::size_t length, std::uint32_t crc)
{
    const auto listed = std::find_if(expected_.begin(), expected_.end(), [&](const MEMBER_SUM& sum) { return sum.name == name; });
    if (listed == expected_.end()) return nullptr;
    if (listed->length != static_cast<std::int64_t>(length) || listed->crc != crc) {
        // Keeps the first mismatch, so later ones do not hide it.
        if (mismatch_.empty()) {
            const int at = find(name);
            mismatch_ = std::string("the member ") + name + " (at offset " +
                        (at >= 0 ? std::to_string(std::int32_t{header_->directory[at].offset}) : std::string("?")) +
                        ") does not match the check";
        }
        return "its bytes do not match the check";
    }
    // Each name is entered once, however often the member is read.
    if (std::find(matched_.begin(), matched_.end(), listed->name) == matched_.end()) matched_.push_back(listed->name);
    return nullptr;
}

// The listed members that have not matched so far, whether they were not read or did not pass.
std::vector<std::string> ZIP_ARCHIVE::unchecked_members() const
{
    std::vector<std::string> unchecked;
    for (const MEMBER_SUM& sum : expected_)
        if (std::find(matched_.begin(), matched_.end(), sum.name) == matched_.end()) unchecked.push_back(sum.name);
    return unchecked;
}

// Reads a whole member, or nothing: on failure `bytes` is emptied, so no caller sees half a
// member.
bool ZIP_ARCHIVE::read_member(const char* name, std::size_t limit, std::vector<std::uint8_t>& bytes, const char* owner)
{
    bytes.clear();
    std::size_t length = 0;
    const char* damage = seek_member(name, limit, owner, length);
    if (!damage) {
        bytes.resize(length);
        if (header_->format == zip_format_plain) {
            if (length && std::fread(bytes.data(), 1, length, file_) != length) damage = "its data ends early";
        } else if (!RUN_DECODER(file_, buffer_).decode(bytes.data(), length)) {
            damage = "its data ends early";
        }
        // The sum is taken over the decoded bytes, and just when there is a list to compare it
        // with.
        if (!damage && !expected_.empty()) damage = match_expected(name, length, crc32_of(bytes.data(), length));
    }
    if (!damage) return true;
    bytes.clear();
    return damaged(name, owner, damage);
}

// Hands a member over in slices of up to 1 MiB, so a large one need not fit in memory. Earlier
// slices are passed on before the sum is known, so the taker must be ready to discard them if this
// returns false.
bool ZIP_ARCHIVE::read_member_slices(const char* name, std::size_t limit, const SLICE_TAKER& take, const char* owner)
{
    std::size_t length = 0;
    const char* damage = seek_member(name, limit, owner, length);
    if (damage) return damaged(name, owner, damage);
    slice_.resize(std::min(length, archive_buffer_size));
    RUN_DECODER decoder(file_, buffer_);
    // The running CRC-32 starts as all ones and is complemented when it is compared.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t at = 0; at < length;) {
        const std::size_t n = std::min(slice_.size(), length - at);
        const bool read = header_->format == zip_format_plain ? std::fread(slice_.data(), 1, n, file_) == n
                                                              : decoder.decode(slice_.data(), n);
        if (!read) return damaged(name, owner, "its data ends early");
        if (!expected_.empty()) crc = crc32_update(crc, slice_.data(), n);
        // The last slice is handed over only once the whole member matched its check.
        if (at + n == length && !expected_.empty())
            if (const char* mismatch = match_expected(name, length, ~crc)) return damaged(name, owner, mismatch);
        // The taker can stop the reading by returning false; that is not damage, so nothing is
        // reported.
        if (!take({slice_.data(), n})) return false;
        at += n;
    }
    // An empty member does not enter the loop, so its check has to be made here.
    if (length == 0 && !expected_.empty())
        if (const char* mismatch = match_expected(name, 0, ~crc)) return damaged(name, owner, mismatch);
    return true;
}

bool ZIP_ARCHIVE::write_member(const char* name, std::span<const std::uint8_t> bytes, const char* owner)
{
    // The pieces point straight into the caller's bytes, which need to last just for this call.
    return write_pieces(name, bytes.size(), owner, [&](std::size_t at, std::size_t) { return bytes.data() + at; });
}

bool ZIP_ARCHIVE::write_member(const char* name, std::FILE* source, const char* owner)
{
    const std::int64_t size = source ? file_size(source) : -1;
    if (size < 0 || std::fseek(source, 0, SEEK_SET) != 0) return fail(name, "read", errno);
    // The offset is ignored because write_pieces asks for its pieces in order, which suits a
    // stream read from front to back. A short read gives null and fails the member.
    return write_pieces(name, static_cast<std::size_t>(size), owner, [&](std::size_t, std::size_t n) -> const std::uint8_t* {
        slice_.resize(std::max(slice_.size(), n));
        return std::fread(slice_.data(), 1, n, source) == n ? slice_.data() : nullptr;
    });
}

// Appends one member whose bytes come piece by piece from `piece`. The entry, the count and
// end_of_file_ change after the last piece is stored, so a failure on the way leaves the directory
// in memory as it was.
bool ZIP_ARCHIVE::write_pieces(const char* name, std::size_t size, const char* owner, const PIECE_SOURCE& piece)
{
    if (!writing_ || closed_ || failed_) return fail(name, "write", 0);
    // A name that is too long, missing or already there, or a full directory, refuses this member
    // without setting failed_, so the archive can still take others.
    if (!name || std::strlen(name) >= static_cast<std::size_t>(zip_name_size) || find(name) >= 0 ||
        header_->count >= zip_maximum_members) {
        debug_text("%s: cannot make %s in %s", owner ? owner : "save", name ? name : "?", path_.c_str());
        REPORT_ERROR();
        return false;
    }
    // An empty member is accepted but leaves no entry, as with zclose.
    if (size == 0) return true;
    if (++write_fault.counted == write_fault.fail_at) return fail(name, "write", ENOSPC);
    // The size is bounded before it is doubled. Doubling covers the worst coding, so the next
    // offset still fits 32 bits.
    if (size > static_cast<std::size_t>(INT32_MAX) || end_of_file_ + static_cast<std::int64_t>(size) * 2 > INT32_MAX)
        return fail(name, "write", EFBIG);
    if (std::fseek(file_, static_cast<long>(end_of_file_), SEEK_SET) != 0) return fail(name, "seek", errno);
    std::int64_t stored = 0;
    errno = 0;
    // 1048576 / 2 - 16 = 524272 bytes. Coded at worst they need 2 * 524272 + 4 = 1048548, which
    // fits the buffer with no check inside code_slice.
    constexpr std::size_t slice = archive_buffer_size / 2 - 16;
    const bool coded = header_->format != zip_format_plain;
    if (coded) buffer_.resize(archive_buffer_size);
    // The pending run is carried from slice to slice, so equal bytes across a border still make
    // one run.
    std::int32_t run = 0;
    std::uint8_t byte = 0;
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t at = 0; at < size; at += slice) {
        const std::size_t take = std::min(slice, size - at);
        const std::uint8_t* p = piece(at, take);
        if (!p) return fail(name, "read", errno);
        // Taken over the bytes before coding, so the sum is the same in either format and matches
        // what a reader computes.
        crc = crc32_update(crc, p, take);
        if (!coded) {
            if (platform::write_file(p, 1, take, file_) != take) return fail(name, "write", errno);
            stored += static_cast<std::int64_t>(take);
            continue;
        }
        std::uint8_t* out = code_slice(p, p + take, buffer_.data(), run, byte);
        // After the last slice nothing can extend the pending run, so it is coded now. Without
        // this the member would miss its last bytes.
        if (at + take == size) out = put_run(out, static_cast<std::size_t>(run), byte);
        const auto coded_size = static_cast<std::size_t>(out - buffer_.data());
        if (platform::write_file(buffer_.data(), 1, coded_size, file_) != coded_size) return fail(name, "write", errno);
        stored += static_cast<std::int64_t>(coded_size);
    }
    ZIP_DIR_ENTRY& entry = header_->directory[header_->count++];
    std::memset(&entry, 0, sizeof entry);
    std::memcpy(entry.name, name, std::strlen(name));
    entry.offset = static_cast<std::int32_t>(end_of_file_);
    // The entry records the uncoded length, while end_of_file_ moves by what was stored. 1000
    // equal bytes make seven runs of 127 and one of 111, so the length is 1000 and the next member
    // starts 16 bytes on.
    entry.length = static_cast<std::int32_t>(size);
    end_of_file_ += stored;
    written_.push_back({name, static_cast<std::int64_t>(size), ~crc});
    return true;
}

// Writes the directory and closes the file; a second call repeats the first result. After an
// earlier failure the directory is not written, and the one on disk stands.
bool ZIP_ARCHIVE::close()
{
    if (closed_) return !failed_;
    closed_ = true;
    if (writing_ && !failed_) {
        // The members' bytes reach the disk before the directory that names them, and the directory before the
        // archive counts as written.
        const auto raw = encode_header(*header_);
        const char* step = nullptr;
        errno = 0;
        if (!platform::flush_file(file_)) step = "flush of the members' data";
        else if (!platform::sync_file(file_)) step = "sync of the members' data";
        else if (std::fseek(file_, 0, SEEK_SET) != 0) step = "seek to the directory";
        else if (platform::write_file(raw.data(), 1, raw.size(), file_) != raw.size()) step = "write of the directory";
        else if (!platform::flush_file(file_)) step = "flush of the directory";
        else if (!platform::sync_file(file_)) step = "sync of the directory";
        if (step) fail("directory", step, errno);
    }
    // file_ is cleared before the close, so the destructor can't close the stream again, even if
    // the close fails.
    std::FILE* file = file_;
    file_ = nullptr;
    errno = 0;
    // The result of the close matters for a writer, where it can be the first sign of lost data;
    // for a reader it is ignored.
    if (writing_ && file && !platform::close_file(file)) fail("directory", "close", errno);
    else if (!writing_ && file) std::fclose(file);
    return !failed_;
}
