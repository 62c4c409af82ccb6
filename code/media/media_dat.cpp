// media.dat, little-endian: int32 rumour count, the 25-byte rumours, int32 story count, the stories (23 bytes;
// 22 bytes with a one-byte subtype in saves of 254006 and older, widened on reading).
//
// The member is read whole; every count is bounded by the bytes left and every id by the database before
// the store takes it.
#include <cstdint>
#include <limits>

#include "base/report.h"
#include "base/state_stream.h"
#include "base/zip_file.h"
#include "code/database/records/database_tables.h"
#include "code/media/media.h"

namespace {

// Loading fails without this first member, while the second is optional.
constexpr const char* member_name = "media.dat";
constexpr const char* strain_member_name = "press strain.dat";

#pragma pack(push, 1)
// Records go to disk as raw bytes, so the packing matters: with normal alignment the struct would
// take 8 bytes instead of 5, and the stored records would no longer line up.
struct STRAIN_ENTRY {
    std::int32_t person;
    std::uint8_t strain;
};
#pragma pack(pop)
static_assert(sizeof(STRAIN_ENTRY) == 5);
constexpr std::size_t largest_member = 64u << 20;
// The counts are stored as int32, so a longer list could not have its length written.
constexpr std::size_t most_records = std::numeric_limits<std::int32_t>::max();

// Returns false every time, so a check can log the offending value and leave its reader in one
// statement.
bool refuse(const char* what, long long value)
{
    debug_text("MEDIA::load_from_disk: media.dat refused: %s (%lld)", what, value);
    REPORT_ERROR();
    return false;
}

// The sign of the version is ignored: -5 is compared as 5. Widening to 64 bits before negating
// matters because the lowest int32 has no positive int32 counterpart.
bool is_short_story_save(std::int32_t version)
{
    const std::int64_t absolute = version < 0 ? -static_cast<std::int64_t>(version) : version;
    return absolute <= media_short_story_version;
}

// Value initialisation zeroes whatever is not copied here.
MEDIA_STORY widen(const MEDIA_STORY_OLD& old)
{
    MEDIA_STORY story{};
    story.date = old.date;
    story.staff = old.staff;
    story.club = old.club;
    story.state = old.state;
    story.subtype = static_cast<std::int16_t>(old.subtype);
    story.news_type = old.news_type;
    return story;
}

// Accepts -1 as well as real ids: with a count of 10, -1 to 9 pass. With a count of 0, only -1
// does.
bool valid_id(std::int32_t id, std::int32_t count) { return id >= -1 && id < count; }

}  // namespace

// Rumours go first and stories second, the order in which read_media_dat takes them back.
std::vector<std::uint8_t> MEDIA::write_media_dat() const
{
    STATE_STREAM out;
    const std::vector<TRANSFER_RUMOUR> rumours(rumours_.begin(), rumours_.end());
    const std::vector<MEDIA_STORY> stories(stories_.begin(), stories_.end());
    out.counted<std::int32_t>(rumours, most_records, "rumours");
    out.counted<std::int32_t>(stories, most_records, "stories");
    if (!out.ok()) debug_text("MEDIA::save_to_disk: %s", out.error().c_str());
    return out.take();
}

// Parses and checks everything in local vectors, so a refused member leaves the stored stories and
// rumours as they were.
bool MEDIA::read_media_dat(std::span<const std::uint8_t> bytes, std::int32_t version)
{
    STATE_STREAM in(bytes, member_name);
    std::vector<TRANSFER_RUMOUR> rumours;
    std::vector<MEDIA_STORY> stories;
    in.counted<std::int32_t>(rumours, most_records, "rumours");
    // Older records are one byte shorter and need their own type; read at the new size, each
    // record after the first would start at the wrong byte.
    if (is_short_story_save(version)) {
        std::vector<MEDIA_STORY_OLD> old;
        in.counted<std::int32_t>(old, most_records, "stories");
        stories.reserve(old.size());
        for (const MEDIA_STORY_OLD& story : old) stories.push_back(widen(story));
    } else {
        in.counted<std::int32_t>(stories, most_records, "stories");
    }
    in.expect_end("bytes after the stories");
    if (!in.ok()) {
        debug_text("MEDIA::load_from_disk: %s", in.error().c_str());
        REPORT_ERROR();
        return false;
    }
    // Ids are checked against the tables as they stand now, so the database must be loaded before
    // the media.
    const DATABASE_TABLES& tables = database_tables();
    const std::int32_t persons = tables.staff.allocated(), clubs = tables.clubs.allocated();
    for (const TRANSFER_RUMOUR& rumour : rumours) {
        // A rumour must name a real person, so -1 is refused here, though it passes for the club
        // and for both ids of a story.
        if (rumour.staff < 0 || rumour.staff >= persons) return refuse("rumour's player", rumour.staff);
        if (!valid_id(rumour.club, clubs)) return refuse("rumour's club", rumour.club);
        if (rumour.state < 0 || rumour.state > 2) return refuse("rumour's state", rumour.state);
    }
    for (const MEDIA_STORY& story : stories) {
        if (!valid_id(story.staff, persons)) return refuse("story's person", story.staff);
        if (!valid_id(story.club, clubs)) return refuse("story's club", story.club);
        if (story.state < 0 || story.state > 3) return refuse("story's state", story.state);
    }
    assign(std::move(stories), std::move(rumours));
    return true;
}

// Stores only the persons with a non-zero strain. A strain_ of {0, 3, 0, 7} becomes the entries
// (1, 3) and (3, 7). Walking the ids upwards gives the ascending order that read_strain_dat
// insists on.
std::vector<std::uint8_t> MEDIA::write_strain_dat() const
{
    std::vector<STRAIN_ENTRY> entries;
    for (std::size_t id = 0; id < strain_.size(); ++id)
        if (strain_[id] != 0) entries.push_back({static_cast<std::int32_t>(id), strain_[id]});
    STATE_STREAM out;
    out.counted<std::int32_t>(entries, most_records, "strained persons");
    if (!out.ok()) debug_text("MEDIA::save_to_disk: %s", out.error().c_str());
    return out.take();
}

bool MEDIA::read_strain_dat(std::span<const std::uint8_t> bytes)
{
    STATE_STREAM in(bytes, strain_member_name);
    std::vector<STRAIN_ENTRY> entries;
    in.counted<std::int32_t>(entries, most_records, "strained persons");
    in.expect_end("bytes after the strained persons");
    if (!in.ok()) {
        debug_text("MEDIA::load_from_disk: %s", in.error().c_str());
        REPORT_ERROR();
        return false;
    }
    const std::int32_t persons = database_tables().staff.allocated();
    // Starting at -1 lets id 0 through as the first entry.
    std::int32_t last = -1;
    for (const STRAIN_ENTRY entry : entries) {
        const std::int32_t id = entry.person;
        // Requiring each id to exceed the one before refuses negative, duplicate and unordered
        // ids, and leaves the highest id in last.
        if (id <= last || id >= persons) return refuse("strained person", id);
        if (entry.strain == 0) return refuse("strain", 0);
        last = id;
    }
    // Sized to the highest strained id, not to the number of persons: entries for 1 and 3 give
    // four elements, with 0 and 2 left at zero. No entries give an empty vector.
    std::vector<std::uint8_t> strain(entries.empty() ? 0 : static_cast<std::size_t>(last) + 1, 0);
    for (const STRAIN_ENTRY entry : entries) strain[static_cast<std::size_t>(entry.person)] = entry.strain;
    strain_ = std::move(strain);
    return true;
}

// Returns 0 as soon as the first member fails to write, without trying the second.
int MEDIA::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = write_media_dat();
    if (!write_saved_game_member(archive, member_name, bytes.data(), bytes.size(), "MEDIA::save_to_disk")) return 0;
    const std::vector<std::uint8_t> strain = write_strain_dat();
    return write_saved_game_member(archive, strain_member_name, strain.data(), strain.size(), "MEDIA::save_to_disk");
}

// Returns 1 when loaded, 0 when media.dat cannot be read from the archive, and -1 when the
// contents of a member are refused.
int MEDIA::load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version)
{
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive, member_name, largest_member, bytes, nullptr)) return 0;
    // As refuse returns false, this yields -1.
    if (bytes.size() > largest_member) return refuse("member size", static_cast<long long>(bytes.size())) ? 1 : -1;
    if (!read_media_dat(bytes, version)) return -1;
    // The strains came later than the stories: a save without them leaves everybody unstrained.
    std::vector<std::uint8_t> strain;
    if (!read_saved_game_member(archive, strain_member_name, largest_member, strain, nullptr)) return 1;
    if (strain.size() > largest_member) return refuse("strain member size", static_cast<long long>(strain.size())) ? 1 : -1;
    return read_strain_dat(strain) ? 1 : -1;
}
