// The statistics store: the block of every played match kept in a slot of match_stats_matches.tmp (the
// temporary folder) for as long as the slot is not reused. The slots form four equal rings; a match goes into
// the next slot of the ring its importance selects, so the matches of human managers' clubs and important
// matches (ring 0) survive longer than minor ones. The slot index lives in memory and in the saved game as
// the member match_stats.dat:
//
//   int32 N | N x (int32 home, int32 away, int16 day, int16 year) | 4 x int32 ring cursors | int32 N | int32 serial
//
// A match's slot is its FIXTURE's statistics slot (spare_id, -1 none). Readers check slot_matches before
// trusting a slot, because slots are reused.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "code/matchday/match_stats_block.h"

class ZIP_ARCHIVE;

struct FIXTURE;
class ZEV_MATCH_ENGINE;
class MATCH_EVENT_HANDLER;

inline constexpr const char* match_stats_member = "match_stats.dat";
inline constexpr const char* match_stats_file = "match_stats_matches.tmp";

#pragma pack(push, 1)
struct MATCH_STATS_SLOT {
    std::int32_t home_id;
    std::int32_t away_id;
    std::int16_t day;
    std::int16_t year;
};
#pragma pack(pop)
static_assert(sizeof(MATCH_STATS_SLOT) == 12);

// The event files (match_event_log.cpp) a batch keeps open for appending, by kind (computer, human): the file,
// its serial, its log count (written into its header when it is let go) and its end.
struct EVENT_FILE_BATCH {
    struct FILE_CLOSER {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    struct OPEN_FILE {
        std::unique_ptr<std::FILE, FILE_CLOSER> file;
        std::int32_t serial = 0;
        std::int32_t count = 0;
        long end = 0;
    };
    bool active = false;
    OPEN_FILE open[2];
};
// Writes the count of each file the batch holds and closes it; false after a report when one could not be
// written in full.
bool close_event_file_batch(EVENT_FILE_BATCH& batch);

class MATCH_STATS {
public:
    // With a saved game the slot index is read from it; otherwise (or when that fails) a new store of
    // `slot_count` slots is made and its file written zeroed.
    MATCH_STATS(ZIP_ARCHIVE* archive, std::int32_t slot_count);
    ~MATCH_STATS();

    int load_from_disk(ZIP_ARCHIVE& archive);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    // The member's bytes, and the store taken from them (1), or a refusal after a report that changes nothing.
    std::vector<std::uint8_t> member_bytes() const;
    int read_member(std::span<const std::uint8_t> bytes);

    // Fills the block from the engine playing `fixture` (live: a refill during a watched match, no gate
    // receipts). 0 after a report for a null engine or block.
    int fill_block(const ZEV_MATCH_ENGINE* engine, MATCH_STATS_BLOCK* block, int live) const;
    // The final fill and the storing of a finished match into the fixture's slot (given one when it has
    // none). A quick-simulated match of the reserve competition keeps no block.
    int record_match(const ZEV_MATCH_ENGINE* engine, MATCH_STATS_BLOCK* block, FIXTURE* fixture);
    int store_match(FIXTURE* fixture, MATCH_STATS_BLOCK* block, MATCH_EVENT_HANDLER* handler);
    int get_slot_group(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block) const;
    int slot_matches(std::int32_t slot, std::int32_t club_a, std::int32_t club_b, int day, int year) const;
    int read_slot(std::int32_t slot, MATCH_STATS_BLOCK* block) const;
    // The matches of a part of the day stored in a row: the file stays open (buffered) from begin_batch to
    // end_batch, which writes out what is left (0 after a report), and so do the event files their logs go
    // to. The files' bytes are those of the same matches stored one by one; read_slot and load_event_log in
    // between see every stored block and log.
    void begin_batch();
    int end_batch();
    int get_slot_fixture(std::int32_t slot, FIXTURE* out) const;

    std::int32_t slot_count() const { return checked_count_; }
    std::int32_t cursor(int group) const { return cursors_[group & 3]; }
    std::int32_t& event_file_serial() { return serial_; }
    EVENT_FILE_BATCH& event_file_batch() { return event_batch_; }
    const MATCH_STATS_SLOT& slot(std::int32_t n) const { return slots_[static_cast<std::size_t>(n)]; }
    // The first slot of a ring and the first past it.
    std::int32_t group_start(int group) const;

private:
    void build_new(std::int32_t slot_count);

    struct FILE_CLOSER {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, FILE_CLOSER> batch_;
    long batch_position_ = -1;  // where the batch's file stands after its last write (-1: unknown)
    EVENT_FILE_BATCH event_batch_;

    std::vector<MATCH_STATS_SLOT> slots_;
    std::int32_t count_ = 0;
    std::int32_t cursors_[4] = {};
    std::int32_t serial_ = 0;
    std::int32_t checked_count_ = 0;
};

// The fill of MATCH_STATS::fill_block, for a block that no store keeps.
int fill_stats_block(const ZEV_MATCH_ENGINE* engine, MATCH_STATS_BLOCK* block, int live);

// The running game's store (null between games).
MATCH_STATS* get_match_stats();
MATCH_STATS* create_match_stats(ZIP_ARCHIVE* archive, std::int32_t slot_count);
void destroy_match_stats();
