// notes.dat: the managers' notes as a member of the saved game.
//
//   for each slot 0-15: int32 n, n notes of 276 bytes, int32 m, m records of 268 bytes.
//
// A member is read whole and checked before the notes take it: a damaged one is refused and the notes keep
// what they had.
#include <cstring>

#include "base/report.h"
#include "base/zip_file.h"
#include "code/news/notes.h"
#include "platform/little_endian.h"

namespace {

constexpr const char* notes_dat_member_name = "notes.dat";
// More notes than any game makes: a member beyond this is refused unread.
constexpr std::size_t notes_dat_largest_member = 64u * 1024 * 1024;

bool notes_dat_refuse(const char* what, long long value)
{
    debug_text("NOTES::load_from_disk: notes.dat refused: %s (%lld)", what, value);
    REPORT_ERROR();
    return false;
}

}  // namespace

std::vector<std::uint8_t> NOTES::write_notes_dat() const
{
    std::vector<std::uint8_t> bytes;
    for (int slot = 0; slot < notes_slot_count; ++slot) {
        const std::vector<STAFF_NOTE>& notes = notes_[static_cast<std::size_t>(slot)];
        const std::vector<NOTE_EXTRA>& extras = extras_[static_cast<std::size_t>(slot)];
        std::uint8_t count[4];
        store_le(count, static_cast<std::int32_t>(notes.size()));
        bytes.insert(bytes.end(), count, count + 4);
        const auto* first = reinterpret_cast<const std::uint8_t*>(notes.data());
        bytes.insert(bytes.end(), first, first + notes.size() * sizeof(STAFF_NOTE));
        store_le(count, static_cast<std::int32_t>(extras.size()));
        bytes.insert(bytes.end(), count, count + 4);
        const auto* extra = reinterpret_cast<const std::uint8_t*>(extras.data());
        bytes.insert(bytes.end(), extra, extra + extras.size() * sizeof(NOTE_EXTRA));
    }
    return bytes;
}

bool NOTES::read_notes_dat(std::span<const std::uint8_t> bytes)
{
    std::array<std::vector<STAFF_NOTE>, notes_slot_count> notes;
    std::array<std::vector<NOTE_EXTRA>, notes_slot_count> extras;
    std::size_t at = 0;
    // A count of records of a size that must fit in what is left.
    auto read_count = [&](std::size_t record, std::int32_t* count) {
        if (bytes.size() - at < 4) return notes_dat_refuse("member shorter than its counts", static_cast<long long>(bytes.size()));
        *count = load_le<std::int32_t>(bytes.data() + at);
        at += 4;
        if (*count < 0 || static_cast<std::size_t>(*count) > (bytes.size() - at) / record)
            return notes_dat_refuse("record count", *count);
        return true;
    };
    for (int slot = 0; slot < notes_slot_count; ++slot) {
        std::int32_t count = 0;
        if (!read_count(sizeof(STAFF_NOTE), &count)) return false;
        std::vector<STAFF_NOTE>& list = notes[static_cast<std::size_t>(slot)];
        list.resize(static_cast<std::size_t>(count));
        for (STAFF_NOTE& note : list) {
            std::memcpy(static_cast<void*>(&note), bytes.data() + at, sizeof note);
            at += sizeof note;
            if (!std::memchr(note.text, 0, sizeof note.text)) return notes_dat_refuse("note text without its end", slot);
        }
        if (!read_count(sizeof(NOTE_EXTRA), &count)) return false;
        std::vector<NOTE_EXTRA>& other = extras[static_cast<std::size_t>(slot)];
        other.resize(static_cast<std::size_t>(count));
        if (count > 0) std::memcpy(static_cast<void*>(other.data()), bytes.data() + at, other.size() * sizeof(NOTE_EXTRA));
        at += other.size() * sizeof(NOTE_EXTRA);
    }
    if (at != bytes.size()) return notes_dat_refuse("bytes after the last slot", static_cast<long long>(bytes.size() - at));
    // Loaded records come after any the notes hold.
    for (int slot = 0; slot < notes_slot_count; ++slot) {
        const std::size_t s = static_cast<std::size_t>(slot);
        notes_[s].insert(notes_[s].end(), notes[s].begin(), notes[s].end());
        extras_[s].insert(extras_[s].end(), extras[s].begin(), extras[s].end());
    }
    return true;
}

int NOTES::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = write_notes_dat();
    return write_saved_game_member(archive, notes_dat_member_name, bytes.data(), bytes.size(), "NOTES::save_to_disk");
}

int NOTES::load_from_disk(ZIP_ARCHIVE& archive)
{
    std::vector<std::uint8_t> bytes;
    // A missing member means no notes, without a report.
    if (!read_saved_game_member(archive, notes_dat_member_name, notes_dat_largest_member, bytes, nullptr)) return 0;
    if (bytes.size() > notes_dat_largest_member) {
        notes_dat_refuse("member length", static_cast<long long>(bytes.size()));
        return -1;
    }
    return read_notes_dat(bytes) ? 1 : -1;
}
