// The event log files of the temporary folder: "human events1.tmp" and "human events2.tmp" for matches of
// human managers' clubs, "computer events1.tmp" and "computer events2.tmp" for the others. Each file:
//
//   int32 version (1) | int32 serial | int32 match count | the logs, 14-byte MATCH_EVENT records one after another
//
// A file takes 2,500 logs; then the other file takes them, and when both are full the older one (the lower
// serial) is made anew with a new serial, so references into it no longer load.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/os.h"
#include "base/report.h"
#include "code/matchday/match_events.h"
#include "code/matchday/match_stats.h"
#include "platform/little_endian.h"

namespace {

constexpr std::int32_t event_file_version = 1;
constexpr std::int32_t largest_event_file_logs = 2500;
constexpr long event_file_header = 12;

struct FILE_CLOSER {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FILE_HANDLE = std::unique_ptr<std::FILE, FILE_CLOSER>;

const char* event_file_name(int human, int second)
{
    static constexpr const char* names[2][2] = {{"computer events1.tmp", "computer events2.tmp"},
                                                {"human events1.tmp", "human events2.tmp"}};
    return names[human ? 1 : 0][second ? 1 : 0];
}

FILE_HANDLE open_event_file(int human, int second, const char* mode)
{
    return FILE_HANDLE(open_file(get_data_path("ZEV_TEMP", event_file_name(human, second)), mode));
}

struct EVENT_FILE_HEADER {
    bool present = false;  // the file opens
    bool sound = false;    // a whole header of the right version
    std::int32_t serial = 0;
    std::int32_t count = 0;
};

EVENT_FILE_HEADER read_header(std::FILE* file)
{
    EVENT_FILE_HEADER header;
    if (!file) return header;
    header.present = true;
    unsigned char bytes[event_file_header];
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return header;
    header.serial = load_le<std::int32_t>(bytes + 4);
    header.count = load_le<std::int32_t>(bytes + 8);
    header.sound = load_le<std::int32_t>(bytes) == event_file_version && header.count >= 0;
    return header;
}

std::int32_t& serial_counter()
{
    // The store keeps the counter in the saved game; without a store (a test) the counter is the handler
    // module's own.
    static std::int32_t spare = 0;
    MATCH_STATS* store = get_match_stats();
    return store ? store->event_file_serial() : spare;
}

// The store's batch while one lasts, else null.
EVENT_FILE_BATCH* active_batch()
{
    MATCH_STATS* store = get_match_stats();
    return store && store->event_file_batch().active ? &store->event_file_batch() : nullptr;
}

// Writes the file's log count into its header and closes it; false when it could not be written in full.
bool let_go(EVENT_FILE_BATCH::OPEN_FILE& kept, int human)
{
    if (!kept.file) return true;
    unsigned char count_bytes[4];
    store_le(count_bytes, kept.count);
    const bool counted = std::fseek(kept.file.get(), 8, SEEK_SET) == 0 && std::fwrite(count_bytes, 1, 4, kept.file.get()) == 4;
    const bool closed = std::fclose(kept.file.release()) == 0;
    if (counted && closed) return true;
    debug_text("MATCH_EVENT_HANDLER : the event file of serial %d (%s) could not be written in full", kept.serial,
               human ? "human" : "computer");
    REPORT_ERROR();
    return false;
}

}  // namespace

bool close_event_file_batch(EVENT_FILE_BATCH& batch)
{
    bool ok = true;
    for (int human = 0; human < 2; ++human) ok = let_go(batch.open[human], human) && ok;
    return ok;
}

bool MATCH_EVENT_HANDLER::save_event_log(EVENT_LOG_REF* ref, int human)
{
    if (!ref) return false;
    *ref = EVENT_LOG_REF{0, 0, 0, static_cast<std::uint8_t>(human ? 1 : 0)};
    if (log_length <= 0) return false;

    std::vector<unsigned char> bytes(static_cast<std::size_t>(log_length) * sizeof(MATCH_EVENT));
    for (int n = 0; n < log_length; ++n) store_le(bytes.data() + n * sizeof(MATCH_EVENT), log[static_cast<std::size_t>(n)]);

    // Within a batch the file the last log went to is still open at its end: the log follows it there, and
    // the count goes into the header when the batch lets the file go.
    EVENT_FILE_BATCH* batch = active_batch();
    if (batch) {
        EVENT_FILE_BATCH::OPEN_FILE& kept = batch->open[human ? 1 : 0];
        if (kept.file && kept.count < largest_event_file_logs) {
            if (std::fwrite(bytes.data(), 1, bytes.size(), kept.file.get()) != bytes.size()) {
                REPORT_ERROR();
                let_go(kept, human);
                return false;
            }
            ref->file_serial = kept.serial;
            ref->offset = static_cast<std::int32_t>(kept.end);
            ref->count = log_length;
            kept.end += static_cast<long>(bytes.size());
            ++kept.count;
            return true;
        }
        // A full file is let go before the pair is looked at again.
        if (!let_go(kept, human)) return false;
    }

    FILE_HANDLE chosen;
    EVENT_FILE_HEADER headers[2];
    std::int32_t count = 0;  // logs in the chosen file
    for (int second = 0; second < 2 && !chosen; ++second) {
        FILE_HANDLE file = open_event_file(human, second, "r+b");
        headers[second] = read_header(file.get());
        if (!headers[second].present) continue;
        if (!headers[second].sound) {
            debug_text("MATCH_EVENT_HANDLER::save_event_log() : %s is damaged and is made anew", event_file_name(human, second));
            REPORT_ERROR();
            continue;
        }
        if (headers[second].count < largest_event_file_logs) {
            chosen = std::move(file);
            ref->file_serial = headers[second].serial;
            count = headers[second].count;
        }
    }
    if (!chosen) {
        // Made anew: a missing or damaged file first, else the older of the two (the first on a tie).
        int second = 0;
        if (!headers[0].present || !headers[0].sound) second = 0;
        else if (!headers[1].present || !headers[1].sound) second = 1;
        else second = headers[1].serial < headers[0].serial ? 1 : 0;
        std::int32_t& counter = serial_counter();
        std::int32_t serial = counter;
        for (const EVENT_FILE_HEADER& h : headers)
            if (h.sound) serial = std::max(serial, h.serial);
        counter = serial + 1;
        chosen = open_event_file(human, second, "w+b");
        if (!chosen) {
            debug_text("MATCH_EVENT_HANDLER::save_event_log() : %s cannot be created", event_file_name(human, second));
            REPORT_ERROR();
            return false;
        }
        unsigned char header[event_file_header];
        store_le(header, event_file_version);
        store_le(header + 4, counter);
        store_le(header + 8, std::int32_t{0});
        if (std::fwrite(header, 1, sizeof header, chosen.get()) != sizeof header) {
            REPORT_ERROR();
            return false;
        }
        ref->file_serial = counter;
    }

    std::FILE* file = chosen.get();
    if (std::fseek(file, 0, SEEK_END) != 0) {
        REPORT_ERROR();
        return false;
    }
    const long offset = std::ftell(file);
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    if (batch && written == bytes.size() && offset >= event_file_header) {
        EVENT_FILE_BATCH::OPEN_FILE& kept = batch->open[human ? 1 : 0];
        kept.file.reset(chosen.release());
        kept.serial = ref->file_serial;
        kept.count = count + 1;
        kept.end = offset + static_cast<long>(bytes.size());
        ref->offset = static_cast<std::int32_t>(offset);
        ref->count = log_length;
        return true;
    }
    unsigned char count_bytes[4];
    store_le(count_bytes, count + 1);
    const bool counted = std::fseek(file, 8, SEEK_SET) == 0 && std::fwrite(count_bytes, 1, 4, file) == 4;
    const bool closed = std::fclose(chosen.release()) == 0;
    if (written != bytes.size() || !counted || !closed || offset < event_file_header) {
        REPORT_ERROR();
        *ref = EVENT_LOG_REF{0, 0, 0, static_cast<std::uint8_t>(human ? 1 : 0)};
        return false;
    }
    ref->offset = static_cast<std::int32_t>(offset);
    ref->count = log_length;
    return true;
}

bool MATCH_EVENT_HANDLER::load_event_log(const EVENT_LOG_REF& ref)
{
    const std::int32_t count = ref.count;
    const std::int32_t offset = ref.offset;
    const std::int32_t serial = ref.file_serial;
    const int human = ref.human ? 1 : 0;
    if (count <= 0 || count > event_log_capacity || offset < event_file_header) return false;
    // A log of the batch still in its file's buffer is written out before the file is read.
    if (EVENT_FILE_BATCH* batch = active_batch())
        if (std::FILE* kept = batch->open[human].file.get()) std::fflush(kept);
    for (int second = 0; second < 2; ++second) {
        FILE_HANDLE file = open_event_file(human, second, "rb");
        const EVENT_FILE_HEADER header = read_header(file.get());
        if (!header.present) continue;
        if (!header.sound) {
            debug_text("MATCH_EVENT_HANDLER::load_event_log() : %s is damaged", event_file_name(human, second));
            REPORT_ERROR();
            continue;
        }
        if (header.serial != serial) continue;
        std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * sizeof(MATCH_EVENT));
        if (std::fseek(file.get(), offset, SEEK_SET) != 0 || std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
            return false;
        // Records of a bad id or a negative variant are left out.
        log_length = 0;
        for (std::int32_t n = 0; n < count; ++n) {
            MATCH_EVENT event = load_le<MATCH_EVENT>(bytes.data() + n * sizeof(MATCH_EVENT));
            const int id = event_id_of(event);
            if (id < first_match_event || id > last_match_event || event.variant < 0 || event.side > 1) continue;
            event.id = static_cast<std::int16_t>(id);
            log[static_cast<std::size_t>(log_length++)] = event;
        }
        return log_length > 0;
    }
    return false;
}
