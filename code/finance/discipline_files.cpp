// fine.dat, awol.dat and dispute.dat: each member described once on the state stream for both directions,
// read whole and checked (counts against the tables, every person and club id) before the module takes it.
//
//   fine.dat     int32 n, n 14-byte fine records; int32 c (the club table's count), c count bytes; int32 m,
//                m 17-byte pending coach reports.
//   awol.dat     int32 n (the staff count), n flag bytes; int32 count and the 12-byte returns; int32 count and
//                the 13-byte missed-training records; int32 count and the 17-byte fitness concerns (saves after
//                253957 only).
//   dispute.dat  int32 n (the staff count), n dispute bytes; int32 m, m 17-byte hearings.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/report.h"
#include "base/state_stream.h"
#include "base/zip_file.h"
#include "code/database/records/database_tables.h"
#include "code/finance/awol.h"
#include "code/finance/dispute.h"
#include "code/finance/fine.h"

namespace {

// Saves and loads the fine, absence and dispute state, with one describe function per member
// fixing the field order. A load fills a temporary struct, and the module's own vectors are
// replaced only after the stream has passed, so a refused member leaves the present state as it
// was. The first failed check marks the stream as failed and leaves describe early. The load
// functions return 1 for read, 0 for nothing to read and -1 for refused.
constexpr std::size_t largest_member = 16u << 20;
// Bounds the lists whose count comes from the file and has no table size to match: 1,048,576
// records.
constexpr std::size_t most_records = 1u << 20;

// A negative table count becomes 0 before the cast; -1 cast directly would be a huge unsigned
// number and let every id through.
std::size_t staff_count() { return static_cast<std::size_t>(std::max<std::int32_t>(0, database_tables().staff.count)); }
std::size_t club_count() { return static_cast<std::size_t>(std::max<std::int32_t>(0, database_tables().clubs.count)); }

// Returns false so that a reader can log, report and leave in one statement.
bool refused(STATE_STREAM& in, const char* owner)
{
    debug_text("%s: %s", owner, in.error().c_str());
    REPORT_ERROR();
    return false;
}

// A table whose count the file gives must have the table's size.
void sized(STATE_STREAM& s, std::vector<std::uint8_t>& table, std::size_t expected, const char* what)
{
    // When writing, this size is what goes out as the count; when reading, the count from the file
    // replaces it.
    std::size_t n = table.size();
    if (!s.count<std::int32_t>(n, expected, what, 1)) return;
    // The tables hold one byte per id, so a short one is refused as well: with 500 staff a count
    // of 499 fails, since the last person would have no byte.
    if (s.reading() && n != expected) return s.fail(what, static_cast<long long>(n));
    s.records(table, n, what);
}

// Works for any record type with a person field. It runs only while reading and only if the stream
// is still good, as a list from a failed read means nothing. Valid ids run from 0 to the staff
// count less one, so with no staff any record is refused.
template <class RECORD>
void check_people(STATE_STREAM& s, const std::vector<RECORD>& list, const char* what)
{
    if (!s.reading() || !s.ok()) return;
    for (const RECORD& r : list)
        if (r.person < 0 || static_cast<std::size_t>(r.person) >= staff_count()) return s.fail(what, r.person);
}

bool valid_club(std::int32_t club) { return club >= 0 && static_cast<std::size_t>(club) < club_count(); }

// Holds copies of the module's vectors for a save and receives the fields on a load.
// write_fine_dat fills it by position, so the order of the members here must match its
// initialiser.
struct FINE_FIELDS {
    std::vector<FINE_RECORD> records;
    std::vector<std::uint8_t> counts;
    std::vector<PENDING_COACH_REPORT> reports;
};

void describe(STATE_STREAM& s, FINE_FIELDS& f)
{
    s.counted<std::int32_t>(f.records, most_records, "fine records");
    check_people(s, f.records, "fine record person");
    // The reason may be at most fine_reason_absent and deserved must be 0 or 1. The error carries
    // the reason in both cases, even when deserved was the value that failed.
    if (s.reading() && s.ok())
        for (const FINE_RECORD& r : f.records)
            if (r.reason > fine_reason_absent || r.deserved > 1) return s.fail("fine record reason", r.reason);
    sized(s, f.counts, club_count(), "club counts");
    // A club's count may be 0 to 100; 101 is refused.
    if (s.reading() && s.ok())
        for (const std::uint8_t count : f.counts)
            if (count > 100) return s.fail("club count", count);
    s.counted<std::int32_t>(f.reports, most_records, "pending coach reports");
    // These records name two persons, a coach and a player, so check_people does not fit and both
    // ids are tested here. The error gives the player's id whichever of the two failed.
    if (s.reading() && s.ok())
        for (const PENDING_COACH_REPORT& r : f.reports)
            if (r.coach < 0 || static_cast<std::size_t>(r.coach) >= staff_count() || r.player < 0 ||
                static_cast<std::size_t>(r.player) >= staff_count())
                return s.fail("coach report person", r.player);
    s.expect_end();
}

struct AWOL_FIELDS {
    std::vector<std::uint8_t> flags;
    std::vector<AWOL_RETURN> returns;
    std::vector<MISSED_TRAINING_RECORD> missed;
    std::vector<FITNESS_CONCERN_RECORD> concerns;
};

// With concerns false the list is neither read nor written and stays empty, which is how older
// saves load.
void describe(STATE_STREAM& s, AWOL_FIELDS& a, bool concerns)
{
    sized(s, a.flags, staff_count(), "flag bytes");
    // Both known bits may be set together; any other bit refuses the member.
    if (s.reading() && s.ok())
        for (const std::uint8_t flag : a.flags)
            if (flag & ~(awol_absent | awol_missed_training)) return s.fail("flag byte", flag);
    s.counted<std::int32_t>(a.returns, most_records, "returns");
    check_people(s, a.returns, "return person");
    s.counted<std::int32_t>(a.missed, most_records, "missed-training records");
    check_people(s, a.missed, "missed-training person");
    if (concerns) {
        s.counted<std::int32_t>(a.concerns, most_records, "fitness concerns");
        check_people(s, a.concerns, "fitness concern person");
        if (s.reading() && s.ok())
            for (const FITNESS_CONCERN_RECORD& r : a.concerns)
                if (!valid_club(r.club)) return s.fail("fitness concern club", r.club);
    }
    // Any byte left over is an error, so a member that carries a concerns list while concerns is
    // false is refused here.
    s.expect_end();
}

struct DISPUTE_FIELDS {
    std::vector<std::uint8_t> bytes;
    std::vector<DISPUTE_HEARING> hearings;
};

void describe(STATE_STREAM& s, DISPUTE_FIELDS& d)
{
    sized(s, d.bytes, staff_count(), "dispute bytes");
    // Each person's byte is a plain yes or no, so anything above 1 is refused.
    if (s.reading() && s.ok())
        for (const std::uint8_t byte : d.bytes)
            if (byte > 1) return s.fail("dispute byte", byte);
    s.counted<std::int32_t>(d.hearings, most_records, "hearings");
    check_people(s, d.hearings, "hearing person");
    if (s.reading() && s.ok())
        for (const DISPUTE_HEARING& h : d.hearings)
            if (!valid_club(h.club)) return s.fail("hearing club", h.club);
    s.expect_end();
}

// Versions may be negative and are compared by size alone, so -5 counts as 5. The value is widened
// before the sign changes because the lowest 32-bit number has no positive counterpart in 32 bits.
std::int64_t magnitude(std::int32_t version) { return version < 0 ? -static_cast<std::int64_t>(version) : version; }

// Reads the member: 1 read, 0 missing, -1 unreadable or too long (reported).
int read_member(ZIP_ARCHIVE& archive, const char* member, std::vector<std::uint8_t>& bytes)
{
    if (!read_saved_game_member(archive, member, largest_member, bytes, nullptr)) return 0;
    if (bytes.size() > largest_member) {
        debug_text("%s is longer than any the game writes", member);
        REPORT_ERROR();
        return -1;
    }
    return 1;
}

}  // namespace

// fine.dat

std::vector<std::uint8_t> FINE::write_fine_dat() const
{
    FINE_FIELDS f{records_, club_counts_, reports_};
    STATE_STREAM out;
    describe(out, f);
    if (!out.ok()) debug_text("FINE::save_to_disk: %s", out.error().c_str());
    return out.take();
}

bool FINE::read_fine_dat(const std::vector<std::uint8_t>& bytes)
{
    FINE_FIELDS f;
    STATE_STREAM in(bytes, "fine.dat");
    describe(in, f);
    if (!in.ok()) return refused(in, "FINE::load_from_disk");
    records_ = std::move(f.records);
    club_counts_ = std::move(f.counts);
    reports_ = std::move(f.reports);
    // The lookup data is not in the file. It is emptied first, so nothing of the replaced records
    // remains, and then rebuilt from the loaded ones, which must already be in records_.
    records_end_by_.clear();
    walk_every_time_ = false;
    for (const FINE_RECORD& record : records_) note_record_end(record);
    return true;
}

int FINE::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = write_fine_dat();
    return write_saved_game_member(archive, "fine.dat", bytes.data(), bytes.size(), "FINE::save_to_disk");
}

int FINE::load_from_disk(ZIP_ARCHIVE& archive)
{
    std::vector<std::uint8_t> bytes;
    const int found = read_member(archive, "fine.dat", bytes);
    // Passes on 0 for a missing member and -1 for an unreadable one, so the caller can tell them
    // apart.
    if (found <= 0) return found;
    return read_fine_dat(bytes) ? 1 : -1;
}

// awol.dat

std::vector<std::uint8_t> AWOL::write_awol_dat() const
{
    AWOL_FIELDS a{flags_, returns_, missed_, concerns_};
    STATE_STREAM out;
    // A save always includes the fitness concerns; only a load may leave them out.
    describe(out, a, true);
    if (!out.ok()) debug_text("AWOL::save_to_disk: %s", out.error().c_str());
    return out.take();
}

bool AWOL::read_awol_dat(const std::vector<std::uint8_t>& bytes, std::int32_t version)
{
    AWOL_FIELDS a;
    STATE_STREAM in(bytes, "awol.dat");
    // The comparison is strict: a save at exactly awol_fitness_version has no concerns list, and
    // the next version has one.
    describe(in, a, magnitude(version) > awol_fitness_version);
    // Past this point flags has one byte for each staff member and the person of every return is
    // in range, so the index in the loop below stays inside the table.
    if (!in.ok()) return refused(in, "AWOL::load_from_disk");
    // A return exists exactly while the absence bit is set.
    for (const AWOL_RETURN& r : a.returns)
        if (!(a.flags[static_cast<std::size_t>(r.person)] & awol_absent)) {
            debug_text("AWOL::load_from_disk: a return of %d, who is not absent", r.person);
            REPORT_ERROR();
            return false;
        }
    flags_ = std::move(a.flags);
    returns_ = std::move(a.returns);
    missed_ = std::move(a.missed);
    concerns_ = std::move(a.concerns);
    return true;
}

int AWOL::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = write_awol_dat();
    return write_saved_game_member(archive, "awol.dat", bytes.data(), bytes.size(), "AWOL::save_to_disk");
}

int AWOL::load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version)
{
    std::vector<std::uint8_t> bytes;
    const int found = read_member(archive, "awol.dat", bytes);
    if (found <= 0) return found;
    return read_awol_dat(bytes, version) ? 1 : -1;
}

// dispute.dat

std::vector<std::uint8_t> DISPUTE::write_dispute_dat() const
{
    DISPUTE_FIELDS d{bytes_, hearings_};
    STATE_STREAM out;
    describe(out, d);
    if (!out.ok()) debug_text("DISPUTE::save_to_disk: %s", out.error().c_str());
    return out.take();
}

bool DISPUTE::read_dispute_dat(const std::vector<std::uint8_t>& bytes)
{
    DISPUTE_FIELDS d;
    STATE_STREAM in(bytes, "dispute.dat");
    describe(in, d);
    if (!in.ok()) return refused(in, "DISPUTE::load_from_disk");
    bytes_ = std::move(d.bytes);
    hearings_ = std::move(d.hearings);
    return true;
}

int DISPUTE::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = write_dispute_dat();
    return write_saved_game_member(archive, "dispute.dat", bytes.data(), bytes.size(), "DISPUTE::save_to_disk");
}

int DISPUTE::load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version)
{
    // Older saves give 0, the same answer as a missing member, before the archive is touched. A
    // save at exactly dispute_version is read.
    if (magnitude(version) < dispute_version) return 0;
    std::vector<std::uint8_t> bytes;
    const int found = read_member(archive, "dispute.dat", bytes);
    if (found <= 0) return found;
    return read_dispute_dat(bytes) ? 1 : -1;
}
