// Friendly.tmp: the friendlies' state file in the temporary folder, packed little-endian records with club and
// nation ids in place of links. Counts of the request, pending and tour lists are written as 0 first and
// patched once their items are out.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/os.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/cup_bytes.h"
#include "code/comp/friendly.h"
#include "code/comp/friendly/friendly_common.h"
#include "platform/little_endian.h"

using namespace friendly_detail;

namespace {

using BYTES = std::vector<std::uint8_t>;

void put_date(BYTES& out, const DATE& date)
{
    append_le<std::int16_t>(out, date.day);
    append_le<std::int16_t>(out, static_cast<std::int16_t>(date.year));
    append_le<std::int32_t>(out, date.leap);
}

DATE get_date(BYTE_READER& in)
{
    DATE date;
    date.day = in.get<std::int16_t>();
    date.year = static_cast<std::uint16_t>(in.get<std::int16_t>());
    date.leap = in.get<std::int32_t>();
    return date;
}

bool sane_date(const DATE& date) { return date.day >= 0 && date.day <= 365 && date.year > 0 && date.year < 10000; }

void put_request(BYTES& out, const FRIENDLY_REQUEST& request)
{
    put_date(out, request.date);
    append_le<std::int32_t>(out, request.choosing);
    append_le<std::int32_t>(out, request.requester);
    append_le<std::int32_t>(out, request.home);
    append_le<std::int32_t>(out, request.away);
    out.push_back(request.state);
}

FRIENDLY_REQUEST get_request(BYTE_READER& in)
{
    FRIENDLY_REQUEST request;
    request.date = get_date(in);
    request.choosing = in.get<std::int32_t>();
    request.requester = in.get<std::int32_t>();
    request.home = in.get<std::int32_t>();
    request.away = in.get<std::int32_t>();
    request.state = in.get<std::uint8_t>();
    return request;
}

bool sane_request(const FRIENDLY_REQUEST& request, int highest_state)
{
    return sane_date(request.date) && club_or_none(request.requester) && club_or_none(request.home) &&
           club_or_none(request.away) && request.state <= highest_state;
}

void patch_count(BYTES& out, std::size_t at, std::int32_t count) { store_le<std::int32_t>(out.data() + at, count); }

}  // namespace

std::vector<std::uint8_t> FRIENDLY::encode_state() const
{
    BYTES out;
    put_date(out, arrangement_date);
    append_le<std::int16_t>(out, first_tournament_id);
    append_le<std::int32_t>(out, next_planned);
    append_le<std::int32_t>(out, static_cast<std::int32_t>(planned.size()));
    append_le<std::int32_t>(out, planned_capacity);
    for (const auto& entry : planned) {
        put_date(out, entry.date);
        append_le<std::int32_t>(out, entry.requester);
        append_le<std::int32_t>(out, entry.home);
        append_le<std::int32_t>(out, entry.away);
    }
    for (const auto& slot : slots) {
        if (!slot.in_use()) {
            // A free slot: only its organiser (-1) and its index are read back.
            append_le<std::int32_t>(out, -1);
            out.insert(out.end(), 96, 0);
            out.push_back(slot.slot_index);
            append_le<std::int32_t>(out, 0);
            continue;
        }
        append_le<std::int32_t>(out, slot.organiser);
        put_date(out, slot.start);
        out.push_back(slot.kind);
        out.push_back(slot.points_for_win);
        out.push_back(slot.separator);
        append_le<std::int16_t>(out, slot.extra_time);
        append_le<std::int16_t>(out, slot.decider);
        append_le<std::int16_t>(out, slot.team_count);
        for (std::int32_t team : slot.teams) append_le<std::int32_t>(out, team);
        for (std::uint8_t reply : slot.replies) out.push_back(reply);
        append_le<std::int32_t>(out, slot.screen_open);
        append_le<std::int32_t>(out, slot.screen_value);
        out.insert(out.end(), slot.name, slot.name + sizeof slot.name);
        out.push_back(slot.slot_index);
        append_le<std::int32_t>(out, slot.competition || awaiting_object[slot.slot_index] ? 1 : 0);
    }
    std::size_t at = out.size();
    append_le<std::int32_t>(out, 0);
    for (const auto& request : requests) put_request(out, request);
    patch_count(out, at, static_cast<std::int32_t>(requests.size()));

    at = out.size();
    append_le<std::int32_t>(out, 0);
    std::int32_t count = 0;
    for (const FRIENDLY_TOURNAMENT* slot : pending_tournaments)
        if (slot) {
            out.push_back(slot->slot_index);
            ++count;
        }
    patch_count(out, at, count);

    at = out.size();
    append_le<std::int32_t>(out, 0);
    count = 0;
    for (const FRIENDLY_REQUEST* request : pending_requests)
        if (request) {
            put_date(out, request->date);
            append_le<std::int32_t>(out, request->requester);
            ++count;
        }
    patch_count(out, at, count);

    at = out.size();
    append_le<std::int32_t>(out, 0);
    for (const auto& tour : tours) {
        append_le<std::int32_t>(out, tour.organiser);
        append_le<std::int32_t>(out, tour.nation);
        out.push_back(tour.entry_count);
        for (int e = 0; e < friendly_tour_entries; ++e) {
            if (e < tour.entry_count) put_request(out, tour.entries[static_cast<std::size_t>(e)]);
            else out.insert(out.end(), friendly_request_bytes, 0);
        }
        append_le<std::int32_t>(out, tour.choosing);
    }
    patch_count(out, at, static_cast<std::int32_t>(tours.size()));

    append_le<std::int16_t>(out, last_international_day);
    for (const auto& list : opponent_lists) {
        append_le<std::int16_t>(out, static_cast<std::int16_t>(list.size()));
        for (std::int32_t nation : list) append_le<std::int32_t>(out, nation);
    }
    return out;
}

int FRIENDLY::decode_state(std::span<const std::uint8_t> bytes)
{
    const auto refuse = [this]() {
        REPORT_ERROR();
        clear_state();
        return 0;
    };
    clear_state();
    BYTE_READER in(bytes);
    arrangement_date = get_date(in);
    const std::int16_t first_id = in.get<std::int16_t>();
    const std::int32_t next = in.get<std::int32_t>();
    const std::int32_t planned_count = in.get<std::int32_t>();
    const std::int32_t capacity = in.get<std::int32_t>();
    if (!in.ok || first_id != comp_count() - friendly_slot_count) return refuse();
    if (planned_count < 0 || capacity < 0 || next < 0 || next > planned_count || planned_count > capacity ||
        static_cast<std::size_t>(planned_count) > in.left() / planned_friendly_bytes)
        return refuse();
    first_tournament_id = first_id;
    next_planned = next;
    planned_capacity = capacity;
    planned.reserve(static_cast<std::size_t>(planned_count));
    for (std::int32_t i = 0; i < planned_count; ++i) {
        PLANNED_FRIENDLY entry;
        entry.date = get_date(in);
        entry.requester = in.get<std::int32_t>();
        entry.home = in.get<std::int32_t>();
        entry.away = in.get<std::int32_t>();
        if (!sane_date(entry.date) || !club_or_none(entry.requester) || !club_or_none(entry.home) ||
            !club_or_none(entry.away))
            return refuse();
        planned.push_back(entry);
    }
    std::array<bool, friendly_slot_count> running{};
    for (int i = 0; i < friendly_slot_count; ++i) {
        auto& slot = slots[static_cast<std::size_t>(i)];
        slot.organiser = in.get<std::int32_t>();
        slot.start = get_date(in);
        slot.kind = in.get<std::uint8_t>();
        slot.points_for_win = in.get<std::uint8_t>();
        slot.separator = in.get<std::uint8_t>();
        slot.extra_time = in.get<std::int16_t>();
        slot.decider = in.get<std::int16_t>();
        slot.team_count = in.get<std::int16_t>();
        for (auto& team : slot.teams) team = in.get<std::int32_t>();
        for (auto& reply : slot.replies) reply = in.get<std::uint8_t>();
        slot.screen_open = in.get<std::int32_t>();
        slot.screen_value = in.get<std::int32_t>();
        in.take(slot.name, sizeof slot.name);
        slot.name[sizeof slot.name - 1] = 0;
        const std::uint8_t index = in.get<std::uint8_t>();
        const std::int32_t competition = in.get<std::int32_t>();
        if (!in.ok) return refuse();
        slot.slot_index = static_cast<std::uint8_t>(i);
        if (slot.organiser == -1) {
            slot.clear();
            continue;
        }
        const bool teams_ok = std::all_of(slot.teams.begin(), slot.teams.end(), club_or_none);
        if (!valid_club(slot.organiser) || index != i || (slot.kind != 1 && slot.kind != 2) ||
            (slot.team_count != 3 && slot.team_count != 4) || !teams_ok || !sane_date(slot.start))
            return refuse();
        running[static_cast<std::size_t>(i)] = competition != 0;
    }
    std::int32_t count = in.get<std::int32_t>();
    if (!in.ok || count < 0 || static_cast<std::size_t>(count) > in.left() / friendly_request_bytes) return refuse();
    for (std::int32_t i = 0; i < count; ++i) {
        const FRIENDLY_REQUEST request = get_request(in);
        if (!sane_request(request, friendly_declined)) return refuse();
        requests.push_back(request);
    }
    count = in.get<std::int32_t>();
    if (!in.ok || count < 0 || static_cast<std::size_t>(count) > in.left()) return refuse();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t index = in.get<std::uint8_t>();
        if (index >= friendly_slot_count) return refuse();
        auto& slot = slots[index];
        if (slot.in_use() && std::find(pending_tournaments.begin(), pending_tournaments.end(), &slot) == pending_tournaments.end())
            pending_tournaments.push_back(&slot);
    }
    count = in.get<std::int32_t>();
    if (!in.ok || count < 0 || static_cast<std::size_t>(count) > in.left() / 12) return refuse();
    for (std::int32_t i = 0; i < count; ++i) {
        const DATE date = get_date(in);
        const std::int32_t requester = in.get<std::int32_t>();
        FRIENDLY_REQUEST* request = find_friendly_request(&date, requester);
        if (request && std::find(pending_requests.begin(), pending_requests.end(), request) == pending_requests.end())
            pending_requests.push_back(request);
    }
    count = in.get<std::int32_t>();
    if (!in.ok || count < 0 || static_cast<std::size_t>(count) > in.left() / friendly_tour_bytes) return refuse();
    for (std::int32_t i = 0; i < count; ++i) {
        FRIENDLY_TOUR tour;
        tour.organiser = in.get<std::int32_t>();
        tour.nation = in.get<std::int32_t>();
        tour.entry_count = in.get<std::uint8_t>();
        if (!valid_club(tour.organiser) || !nation_or_none(tour.nation) || tour.entry_count < 1 ||
            tour.entry_count > friendly_tour_entries)
            return refuse();
        for (int e = 0; e < friendly_tour_entries; ++e) {
            const FRIENDLY_REQUEST entry = get_request(in);
            if (e < tour.entry_count) {
                if (!sane_request(entry, friendly_declined)) return refuse();
                tour.entries[static_cast<std::size_t>(e)] = entry;
            }
        }
        tour.choosing = in.get<std::int32_t>();
        tours.push_back(tour);
    }
    last_international_day = in.get<std::int16_t>();
    if (!in.ok) return refuse();
    for (auto& list : opponent_lists) {
        const std::int16_t met = in.get<std::int16_t>();
        if (!in.ok || met < 0 || static_cast<std::size_t>(met) > in.left() / 4) return refuse();
        for (std::int16_t k = 0; k < met; ++k) {
            const std::int32_t nation = in.get<std::int32_t>();
            if (!nation_at(nation)) return refuse();
            list.push_back(nation);
        }
    }
    if (in.left() != 0) return refuse();
    awaiting_object = running;
    return 1;
}

int FRIENDLY::load_from_disk(int)
{
    const char* path = get_data_path("ZEV_TEMP", friendly_file_name);
    if (!file_exists(path)) return 0;
    std::ifstream file(native_path(path), std::ios::binary);
    if (!file) return 0;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    if (!decode_state(bytes)) return 0;
    restore_slot_competitions();
    return 1;
}

void FRIENDLY::save_to_disk(int)
{
    if (!write_state_files()) state_save_failed = true;
}

int FRIENDLY::write_state_files()
{
    const std::vector<std::uint8_t> bytes = encode_state();
    if (!write_file_safely(get_data_path("ZEV_TEMP", friendly_file_name), bytes.data(), bytes.size())) {
        REPORT_ERROR();
        return 0;
    }
    int ok = 1;
    for (auto& slot : slots)
        if (slot.in_use() && slot.competition && !slot.competition->save_state(1)) ok = 0;
    return ok;
}
