// injury.dat: the injury manager as a member of the saved game, little-endian throughout:
//
//   PLAYER_CONDITION x the staff count (31 bytes each), int32 slot count S and S slots of 48 bytes (44
//   before the countdowns were kept), int32 count and the scheduled news of 22 bytes, int32 count and the
//   outbreaks of 17 bytes, int16 count and the knocks of 6 bytes.
//
// The member is read whole and every count, id and type is checked before the manager takes it.
#include <cstring>

#include "base/report.h"
#include "base/state_stream.h"
#include "base/zip_file.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/record_basics.h"
#include "platform/little_endian.h"
#include "code/people/injury.h"
#include "code/people/injury_types.h"

namespace {

constexpr const char* member_name = "injury.dat";
// More than any game holds: a member past this is damaged.
constexpr std::size_t largest_member = 64u << 20;

bool refuse(const char* what, long long value)
{
    debug_text("INJURY::load_from_disk: injury.dat refused: %s (%lld)", what, value);
    REPORT_ERROR();
    return false;
}

bool valid_type(int type) { return type >= -1 && type < injury_type_count; }

// The member's fields, in the order they lie, for both directions.
struct INJURY_FIELDS {
    std::vector<PLAYER_CONDITION> conditions;
    std::vector<INJURY_RECORD> slots;
    std::vector<SCHEDULED_INJURY_NEWS> news;
    std::vector<OUTBREAK_RECORD> outbreaks;
    std::vector<KNOCK_ENTRY> knocks;
};

// Every field of injury.dat. A save from before the countdowns holds slots of the older, shorter layout: they
// are read into zeroed records for the after-load step.
void describe(STATE_STREAM& s, INJURY_FIELDS& d, std::size_t persons, bool old_slots)
{
    s.records(d.conditions, persons, "condition records");
    if (!old_slots) {
        s.counted<std::int32_t>(d.slots, INT32_MAX, "slots");
    } else if (std::size_t n = 0; s.count<std::int32_t>(n, INT32_MAX, "slots", injury_slot_size_old)) {
        d.slots.assign(n, INJURY_RECORD{});
        for (INJURY_RECORD& slot : d.slots) s.raw(record_bytes(slot), injury_slot_size_old);
    }
    s.counted<std::int32_t>(d.news, INT32_MAX, "scheduled news");
    s.counted<std::int32_t>(d.outbreaks, INT32_MAX, "outbreaks");
    s.counted<std::int16_t>(d.knocks, INT16_MAX, "knocks");
    s.expect_end("bytes after the knocks");
}

// Days from `earlier` to `later` as whole years of 365 days plus the remaining days (negative backwards).
std::int32_t counted_days(DATE later, DATE earlier)
{
    if (later == earlier) return 0;
    const DATE span = later.subtract_date(earlier);
    const std::int32_t days = span.year * 365 + span.day;
    return later < earlier ? -days : days;
}

}  // namespace

std::vector<std::uint8_t> INJURY::write_injury_dat() const
{
    INJURY_FIELDS d{conditions_, slots_, scheduled_news_, outbreaks_, knocks_};
    STATE_STREAM out;
    describe(out, d, conditions_.size(), false);
    if (!out.ok()) debug_text("INJURY::save_to_disk: %s", out.error().c_str());
    return out.take();
}

bool INJURY::read_injury_dat(const std::vector<std::uint8_t>& bytes, std::int32_t version)
{
    const DATABASE_TABLES& tables = database_tables();
    const std::int32_t persons = tables.staff.count;
    const std::int32_t clubs = tables.clubs.count;
    const bool old_slots = (version < 0 ? -static_cast<std::int64_t>(version) : version) < injury_dat_countdown_version;
    if (persons < 0) return refuse("person count", persons);
    INJURY_FIELDS d;
    STATE_STREAM in(bytes, member_name);
    describe(in, d, static_cast<std::size_t>(persons), old_slots);
    if (!in.ok()) {
        debug_text("INJURY::load_from_disk: %s", in.error().c_str());
        REPORT_ERROR();
        return false;
    }
    const auto slot_count = static_cast<std::int32_t>(d.slots.size());
    std::vector<PLAYER_CONDITION>& conditions = d.conditions;
    std::vector<INJURY_RECORD>& slots = d.slots;
    std::vector<SCHEDULED_INJURY_NEWS>& news = d.news;
    std::vector<OUTBREAK_RECORD>& outbreaks = d.outbreaks;
    std::vector<KNOCK_ENTRY>& knocks = d.knocks;

    for (const INJURY_RECORD& slot : slots) {
        if (!valid_type(slot.type)) return refuse("slot injury type", slot.type);
        if (slot.type != -1 && (slot.days_to_full < 0 || slot.days_out < 0)) return refuse("slot days", slot.days_to_full);
    }
    for (std::size_t p = 0; p < conditions.size(); ++p) {
        const PLAYER_CONDITION c = conditions[p];
        if (c.current_injury < -1 || c.current_injury >= slot_count) return refuse("current injury slot", c.current_injury);
        if (c.current_injury >= 0 && slots[static_cast<std::size_t>(c.current_injury)].type == -1)
            return refuse("current injury in a free slot", c.current_injury);
        if (!valid_type(c.recurring_type) || !valid_type(c.last_injury_type)) return refuse("person's injury type", static_cast<long long>(p));
        if (c.history_first < -1 || c.history_last < -1) return refuse("history offset", static_cast<long long>(p));
    }
    for (const SCHEDULED_INJURY_NEWS& item : news) {
        if (item.person < 0 || item.person >= persons) return refuse("scheduled news person", item.person);
        if (!valid_type(item.injury_type)) return refuse("scheduled news type", item.injury_type);
    }
    for (const OUTBREAK_RECORD& outbreak : outbreaks) {
        if (outbreak.illness_type < 0 || outbreak.illness_type > 4) return refuse("outbreak illness", outbreak.illness_type);
        if (outbreak.club < 0 || outbreak.club >= clubs) return refuse("outbreak club", outbreak.club);
    }
    for (const KNOCK_ENTRY& knock : knocks) {
        if (knock.person < 0 || knock.person >= persons) return refuse("knock person", knock.person);
        if (knock.body_area < 0 || knock.body_area >= body_area_count || knock.severity < 0 || knock.severity > 100)
            return refuse("knock", knock.person);
    }

    if (old_slots) {
        // The countdowns run from the start: days from today to the start plus each span.
        const DATE today = game_state().today;
        for (INJURY_RECORD& slot : slots) {
            const std::int32_t offset = counted_days(slot.start, today);
            slot.days_left_full = static_cast<std::int16_t>(offset + slot.days_to_full);
            slot.days_left_out = static_cast<std::int16_t>(offset + slot.days_out);
        }
    }
    conditions_ = std::move(conditions);
    slots_ = std::move(slots);
    free_from_ = 0;
    scheduled_news_ = std::move(news);
    outbreaks_ = std::move(outbreaks);
    knocks_ = std::move(knocks);
    index_knocks();
    return true;
}

int INJURY::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = write_injury_dat();
    return write_saved_game_member(archive, member_name, bytes.data(), bytes.size(), "INJURY::save_to_disk");
}

int INJURY::load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version)
{
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive, member_name, largest_member, bytes, "INJURY::load_from_disk")) return 0;
    // A damaged member is refused whole: the load of the game fails rather than starting fresh injuries.
    return read_injury_dat(bytes, version) ? 1 : -1;
}
