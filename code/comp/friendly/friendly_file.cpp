// Friendly.tmp: the friendlies' state file in the temporary folder, packed little-endian records with club and
// nation ids in place of links, described once for writing and reading.
#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/os.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_util.h"
#include "code/comp/friendly.h"
#include "code/comp/friendly/friendly_common.h"
#include "code/database/records/database_tables.h"

using namespace friendly_detail;

namespace {

// A pending request is kept by its date and requester and found again among the requests after reading.
struct PENDING_REQUEST {
    // Date and requester together form the key that decode_state looks up; no pointer or list
    // position goes into the file.
    DATE date;
    std::int32_t requester = -1;
};

// What the file keeps of the object's links: each slot's running flag, the pending tournaments by slot index
// and the pending requests by key. Filled from the links on writing; relinked once the file is read.
struct FRIENDLY_LINKS {
    // Indexed like the slots: 1 when the tournament has its competition object or still waits for
    // it to be built, otherwise 0.
    std::array<std::int32_t, friendly_slot_count> running{};
    std::vector<std::uint8_t> pending_slots;
    std::vector<PENDING_REQUEST> pending_requests;
};

// The bytes of a free slot after its organiser (-1), and of an unused tour entry.
constexpr std::array<std::uint8_t, 96> free_slot_bytes{};
// Pads a tour to friendly_tour_bytes however few entries it uses: 4 + 4 + 1 + 10 x 25 + 4 = 263.
constexpr std::array<std::uint8_t, friendly_request_bytes> unused_entry_bytes{};
// Eight bytes of date and four of requester, the fields described for a pending request below.
constexpr std::size_t pending_request_bytes = 12;
constexpr std::size_t most_items = 0x7FFFFFFF;

void friendly_file_describe(STATE_STREAM& s, DATE& date)
{
    s.value(date.day);
    s.value(date.year);
    s.value(date.leap);
}

void friendly_file_describe(STATE_STREAM& s, FRIENDLY_REQUEST& request)
{
    friendly_file_describe(s, request.date);
    s.value(request.choosing);
    s.value(request.requester);
    s.value(request.home);
    s.value(request.away);
    s.value(request.state);
}

// A list the file holds as a 32-bit count and the items.
template <class LIST, class ITEM>
void counted_list(STATE_STREAM& s, LIST& list, std::size_t item_size, std::string_view what, ITEM&& item)
{
    // On writing, n is the list's own length; on reading, the file's count takes its place. A
    // refused count returns before the resize, so a bad number never sizes the list.
    std::size_t n = list.size();
    if (!s.count<std::int32_t>(n, most_items, what, item_size)) return;
    if (s.reading()) list.resize(n);
    for (auto& entry : list) item(entry);
}

void friendly_file_describe(STATE_STREAM& s, FRIENDLY_TOURNAMENT& slot, std::int32_t& running)
{
    // Reading takes the full path below even for a free slot, so both layouts must have the same
    // length: 4 + 96 + 1 + 4 = 105 bytes. A field added to the full path needs its size added to
    // free_slot_bytes too. The zeros read back as club id 0 in teams, which decode_state wipes
    // with clear().
    if (s.writing() && !slot.in_use()) {
        // A free slot: only its organiser and its index are read back.
        s.value(std::int32_t{-1});
        s.raw(free_slot_bytes.data(), free_slot_bytes.size());
        s.value(slot.slot_index);
        s.value(std::int32_t{0});
        return;
    }
    s.value(slot.organiser);
    friendly_file_describe(s, slot.start);
    s.value(slot.kind);
    s.value(slot.points_for_win);
    s.value(slot.separator);
    s.value(slot.extra_time);
    s.value(slot.decider);
    s.value(slot.team_count);
    for (std::int32_t& team : slot.teams) s.value(team);
    for (std::uint8_t& reply : slot.replies) s.value(reply);
    s.value(slot.screen_open);
    s.value(slot.screen_value);
    s.fixed_text(slot.name);
    s.value(slot.slot_index);
    s.value(running);
}

void friendly_file_describe(STATE_STREAM& s, FRIENDLY_TOUR& tour)
{
    s.value(tour.organiser);
    s.value(tour.nation);
    s.value(tour.entry_count);
    for (int e = 0; e < friendly_tour_entries; ++e) {
        // On reading, entry_count has just come from the file and decides which entries hold data.
        // The loop stops at ten even when the count is larger; decode_state then refuses the tour.
        if (e < tour.entry_count) friendly_file_describe(s, tour.entries[static_cast<std::size_t>(e)]);
        else s.raw(unused_entry_bytes.data(), unused_entry_bytes.size());
    }
    s.value(tour.choosing);
}

// Friendly.tmp in the order of its bytes.
void friendly_file_describe(STATE_STREAM& s, FRIENDLY& f, FRIENDLY_LINKS& links)
{
    friendly_file_describe(s, f.arrangement_date);
    s.value(f.first_tournament_id);
    s.value(f.next_planned);
    std::size_t planned = f.planned.size();
    // Not a counted_list, because the capacity lies between the count and the items in the file.
    if (!s.count<std::int32_t>(planned, most_items, "planned friendlies", planned_friendly_bytes)) return;
    s.value(f.planned_capacity);
    if (s.reading()) f.planned.resize(planned);
    for (PLANNED_FRIENDLY& entry : f.planned) {
        friendly_file_describe(s, entry.date);
        s.value(entry.requester);
        s.value(entry.home);
        s.value(entry.away);
    }
    // No slot count is stored: the file holds exactly one record per slot, free or not, in slot
    // order.
    for (std::size_t i = 0; i < f.slots.size(); ++i) friendly_file_describe(s, f.slots[i], links.running[i]);
    counted_list(s, f.requests, friendly_request_bytes, "requests",
                 [&](FRIENDLY_REQUEST& request) { friendly_file_describe(s, request); });
    s.counted<std::int32_t>(links.pending_slots, most_items, "pending tournaments");
    counted_list(s, links.pending_requests, pending_request_bytes, "pending requests", [&](PENDING_REQUEST& pending) {
        friendly_file_describe(s, pending.date);
        s.value(pending.requester);
    });
    counted_list(s, f.tours, friendly_tour_bytes, "tours", [&](FRIENDLY_TOUR& tour) { friendly_file_describe(s, tour); });
    s.value(f.last_international_day);
    const auto nations = static_cast<long long>(database_tables().nations.size());
    // The number of lists is not stored. Reading fills as many as opponent_lists already has, so
    // the vector must have its size before this point.
    for (auto& list : f.opponent_lists) s.ids<std::int16_t>(list, 0x7FFF, 0, nations, "nations met");
    s.expect_end();
}

// Days 0 to 365 pass whatever the leap mark says; an all-zero date fails on its year.
bool sane_date(const DATE& date) { return date.day >= 0 && date.day <= 365 && date.year > 0 && date.year < 10000; }

// A club of -1 passes, since home or away may still be unchosen, and state 0 passes, since it
// marks a declined tour entry.
bool sane_request(const FRIENDLY_REQUEST& request, int highest_state)
{
    return sane_date(request.date) && club_or_none(request.requester) && club_or_none(request.home) &&
           club_or_none(request.away) && request.state <= highest_state;
}

}  // namespace

std::vector<std::uint8_t> FRIENDLY::encode_state() const
{
    FRIENDLY_LINKS links;
    // A slot still awaiting its object counts as running too; otherwise saving before the objects
    // are rebuilt would lose the running tournament.
    for (std::size_t i = 0; i < slots.size(); ++i)
        links.running[i] = slots[i].competition || awaiting_object[slots[i].slot_index] ? 1 : 0;
    for (const FRIENDLY_TOURNAMENT* slot : pending_tournaments)
        if (slot) links.pending_slots.push_back(slot->slot_index);
    for (const FRIENDLY_REQUEST* request : pending_requests)
        if (request) links.pending_requests.push_back({request->date, request->requester});
    STATE_STREAM out;
    // Writing reads the object and leaves it as it is.
    friendly_file_describe(out, const_cast<FRIENDLY&>(*this), links);
    return out.take();
}

// The whole file is read into the object first and judged afterwards, so ids, dates and counts may
// hold nonsense until the checks below have passed. Links are rebuilt only after the slots and
// requests they point to have been checked.
int FRIENDLY::decode_state(std::span<const std::uint8_t> bytes)
{
    // Failed checks leave through here, so a half-read state is emptied before 0 is returned.
    const auto refuse = [this](const std::string& what) {
        debug_text("FRIENDLY::decode_state: %s", what.c_str());
        REPORT_ERROR();
        clear_state();
        return 0;
    };
    clear_state();
    STATE_STREAM in(bytes, "Friendly.tmp");
    FRIENDLY_LINKS links;
    friendly_file_describe(in, *this, links);
    if (!in.ok()) return refuse(in.error());
    // Ties the file to the loaded database: with 500 competitions the first slot must be id 373,
    // and a table of another size refuses the file.
    if (first_tournament_id != comp_count() - friendly_slot_count) return refuse("the first tournament id");
    const auto planned_count = static_cast<std::int32_t>(planned.size());
    // next_planned may equal the count, meaning none is left: with 5 planned, 0 to 5 pass and 6 is
    // refused.
    if (planned_capacity < 0 || next_planned < 0 || next_planned > planned_count || planned_count > planned_capacity)
        return refuse("the planned friendlies' counts");
    for (const PLANNED_FRIENDLY& entry : planned)
        if (!sane_date(entry.date) || !club_or_none(entry.requester) || !club_or_none(entry.home) ||
            !club_or_none(entry.away))
            return refuse("a planned friendly");
    std::array<bool, friendly_slot_count> running{};
    for (int i = 0; i < friendly_slot_count; ++i) {
        auto& slot = slots[static_cast<std::size_t>(i)];
        const std::uint8_t index = slot.slot_index;
        // The slot's position replaces the index read, so a free slot ends up with the right one
        // whatever the file said. Only a slot in use has its stored index compared.
        slot.slot_index = static_cast<std::uint8_t>(i);
        if (slot.organiser == -1) {
            slot.clear();
            continue;
        }
        const bool teams_ok = std::all_of(slot.teams.begin(), slot.teams.end(), club_or_none);
        if (!valid_club(slot.organiser) || index != i || (slot.kind != 1 && slot.kind != 2) ||
            (slot.team_count != 3 && slot.team_count != 4) || !teams_ok || !sane_date(slot.start))
            return refuse("a tournament slot");
        running[static_cast<std::size_t>(i)] = links.running[static_cast<std::size_t>(i)] != 0;
    }
    for (const FRIENDLY_REQUEST& request : requests)
        if (!sane_request(request, friendly_declined)) return refuse("a request");
    // An index past the last slot refuses the file, while a free slot or a repeated index is
    // merely skipped.
    for (const std::uint8_t index : links.pending_slots) {
        if (index >= friendly_slot_count) return refuse("a pending tournament");
        auto& slot = slots[index];
        if (slot.in_use() && std::find(pending_tournaments.begin(), pending_tournaments.end(), &slot) == pending_tournaments.end())
            pending_tournaments.push_back(&slot);
    }
    // The requests are complete by now, and std::list keeps its elements in place, so these
    // pointers stay good until a request is removed. A key that finds nothing, or a request
    // already listed, is dropped without refusing the file.
    for (const PENDING_REQUEST& pending : links.pending_requests) {
        FRIENDLY_REQUEST* request = find_friendly_request(&pending.date, pending.requester);
        if (request && std::find(pending_requests.begin(), pending_requests.end(), request) == pending_requests.end())
            pending_requests.push_back(request);
    }
    // A tour needs one to ten entries; only those within entry_count are checked, the rest being
    // padding.
    for (const FRIENDLY_TOUR& tour : tours) {
        if (!valid_club(tour.organiser) || !nation_or_none(tour.nation) || tour.entry_count < 1 ||
            tour.entry_count > friendly_tour_entries)
            return refuse("a tour");
        for (int e = 0; e < tour.entry_count; ++e)
            if (!sane_request(tour.entries[static_cast<std::size_t>(e)], friendly_declined))
                return refuse("a tour entry");
    }
    // Handed over only once every check has passed, so a refused file marks no slot as waiting for
    // an object.
    awaiting_object = running;
    return 1;
}

// Gives 1 only when a file was read and accepted; a missing, unopenable or refused file gives 0.
int FRIENDLY::load_from_disk(int)
{
    const char* path = get_data_path("ZEV_TEMP", friendly_file_name);
    if (!file_exists(path)) return 0;
    std::ifstream file(native_path(path), std::ios::binary);
    if (!file) return 0;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    if (!decode_state(bytes)) return 0;
    // Must follow decode_state, which sets the marks saying which slots need their competition
    // rebuilt.
    restore_slot_competitions();
    return 1;
}

void FRIENDLY::save_to_disk(int)
{
    // There is no return value to carry the failure, so it is left in the flag; success does not
    // reset it here.
    if (!write_state_files()) state_save_failed = true;
}

int FRIENDLY::write_state_files()
{
    const std::vector<std::uint8_t> bytes = encode_state();
    // If Friendly.tmp cannot be saved, no tournament file is attempted.
    if (!save_temp_file(friendly_file_name, bytes)) return 0;
    int ok = 1;
    // One failed tournament makes the result 0 but the others are still saved. A slot awaiting its
    // object has nothing to save here and is only flagged as running in Friendly.tmp.
    for (auto& slot : slots)
        if (slot.in_use() && slot.competition && !slot.competition->save_state(1)) ok = 0;
    return ok;
}
