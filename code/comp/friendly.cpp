// The friendlies object: construction, the registry, the queries and the evening's work.
#include "code/comp/friendly.h"

#include <algorithm>
#include <cstring>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/friendly/friendly_common.h"
#include "code/services/calendar_calls.h"
#include "code/services/friendly_news.h"
#include "code/services/managers.h"
#include "code/services/news_decisions.h"
#include "code/services/service_slot.h"

using namespace friendly_detail;

namespace {

// The friendlies' answers to the fixture calendar, to the news texts and to the news responses.
class FRIENDLY_ANSWERS : public FRIENDLY_CALLS, public FRIENDLY_NEWS_CALLS, public FRIENDLY_RESPONSE_CALLS {
public:
    // The owner is borrowed, not owned: it has to outlive the use of these answers, which
    // destroy_friendly ensures by withdrawing the services first.
    explicit FRIENDLY_ANSWERS(class FRIENDLY* owner) : friendly(owner) {}
    bool is_friendly(std::int32_t comp_id) const override { return friendly->is_friendly(comp_id); }
    int cancel_friendly_fixture(const FIXTURE& fixture, std::int32_t club) const override
    {
        friendly->cancel_friendly_fixture(fixture, club);
        return 1;
    }
    bool is_date_allowed(std::int32_t comp_id, const DATE& date) const override
    {
        return friendly->is_date_allowed(comp_id, date);
    }
    bool get_tournament_slot(std::int32_t slot, const DATE* date, FRIENDLY_TOURNAMENT_INFO* out) const override
    {
        const FRIENDLY_TOURNAMENT* found = friendly->get_tournament_slot(slot, date);
        if (!found) return false;
        // A caller that only wants to know whether the slot is in use may pass a null out.
        // Otherwise the name is zeroed and at most size - 1 bytes are copied, so it ends in a
        // terminator even when the source fills its field.
        if (out) {
            out->start = found->start;
            std::memset(out->name, 0, sizeof out->name);
            std::memcpy(out->name, found->name, std::min(sizeof out->name - 1, sizeof found->name));
        }
        return true;
    }
    int check_friendly_still_valid(std::int32_t home, std::int32_t other, std::int32_t invited, std::int32_t day,
                                   std::int32_t year, std::int32_t proposer, char* buffer, int size) const override
    {
        DATE date = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), static_cast<std::uint16_t>(year));
        // The date is handed on only when the proposer has a request on that day; otherwise the
        // check gets a null date.
        const FRIENDLY_REQUEST* request = friendly->find_friendly_request(&date, proposer);
        return friendly->check_friendly_still_valid(home, other, invited, day, year, request ? &date : nullptr,
                                                    buffer, size);
    }
    int check_tournament_still_valid(std::int32_t invited, std::int32_t slot, char* buffer, int size) const override
    {
        return friendly->check_tournament_still_valid(invited, friendly->get_tournament_slot(slot, nullptr), buffer,
                                                      size);
    }
    // A proposal waits for its answer while its request stands unanswered and the invited club is still free.
    bool friendly_request_valid(std::int32_t proposer, std::int32_t day, std::int32_t year) const override
    {
        DATE date = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), static_cast<std::uint16_t>(year));
        const FRIENDLY_REQUEST* request = friendly->find_friendly_request(&date, proposer);
        if (!request || request->state == friendly_accepted || request->state == friendly_declined) return false;
        // The invited club is the side that did not ask: with club 12 as requester and home side
        // against club 40, it is 40.
        const std::int32_t invited = request->requester == request->home ? request->away : request->home;
        return friendly->check_friendly_still_valid(request->home, request->away, invited, day, year, &date, nullptr, 0) == 1;
    }
    // Decided for a manager who cannot answer: the invited club answers as a computer club would.
    void answer_friendly_request(std::int32_t proposer, std::int32_t day, std::int32_t year) const override
    {
        DATE date = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), static_cast<std::uint16_t>(year));
        FRIENDLY_REQUEST* request = friendly->find_friendly_request(&date, proposer);
        if (!request || request->state == friendly_accepted || request->state == friendly_declined) return;
        // Put back to the plain asked state, so that a request already put to a manager through
        // the news is processed like one still open.
        request->state = friendly_asked;
        friendly->process_friendly_request(request, 1);
    }

    // An invitation waits for its answer while the tournament of that slot and start date stands, the
    // invited club still holds its place, unanswered, and is free on the tournament's days.
    bool tournament_invitation_valid(std::int32_t slot, std::int32_t day, std::int32_t year,
                                     std::int32_t invited) const override
    {
        const FRIENDLY_TOURNAMENT* found = invitation_slot(slot, day, year);
        // The place is tested first, so a club that has answered or lost its place is refused
        // without the longer check.
        if (!found || awaiting_place(*found, invited) < 0) return false;
        return friendly->check_tournament_still_valid(invited, found, nullptr, 0) == 1;
    }
    // Decided for a manager who cannot answer: the invited club answers as a computer club would; the
    // answer as the item keeps it (3 accepted, 4 declined).
    std::int32_t answer_tournament_invitation(std::int32_t slot, std::int32_t day, std::int32_t year,
                                              std::int32_t invited) const override
    {
        FRIENDLY_TOURNAMENT* found = invitation_slot(slot, day, year);
        const int place = found ? awaiting_place(*found, invited) : -1;
        // A tournament that is gone, or a place no longer waiting, counts as declined and changes
        // nothing.
        if (place < 0) return friendly_declined;
        const std::size_t p = static_cast<std::size_t>(place);
        found->replies[p] = friendly_asked;
        friendly->process_tournament_replies(found, 0, invited);
        // The place is read again after processing, because the club may have been taken out of
        // it. Acceptance counts only if the same club still stands there.
        return found->teams[p] == invited && found->replies[p] == friendly_accepted ? friendly_accepted
                                                                                     : friendly_declined;
    }

private:
    FRIENDLY_TOURNAMENT* invitation_slot(std::int32_t slot, std::int32_t day, std::int32_t year) const
    {
        // The start date must match as well as the slot number, since slots are reused: an old
        // invitation must not reach a later tournament in the same slot.
        const DATE date = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), static_cast<std::uint16_t>(year));
        return friendly->get_tournament_slot(slot, &date);
    }
    // The invited club's place (not the organiser's) while its answer is awaited; -1 when it has none.
    static int awaiting_place(const FRIENDLY_TOURNAMENT& slot, std::int32_t club)
    {
        // Place 0 is the organiser's, so the search covers places 1 to 3. A reply counts as
        // awaited whether the club was asked directly or by news.
        for (int p = 1; p < 4; ++p) {
            const std::size_t place = static_cast<std::size_t>(p);
            if (slot.teams[place] == club &&
                (slot.replies[place] == friendly_asked || slot.replies[place] == friendly_asked_by_news))
                return p;
        }
        return -1;
    }

    class FRIENDLY* friendly;
};

// Owns the one friendlies object and its service answers. Members are destroyed in reverse order,
// so at program exit the answers go before the object they point to.
struct FRIENDLY_HOLDER {
    std::unique_ptr<class FRIENDLY> object;
    std::unique_ptr<FRIENDLY_ANSWERS> answers;
};
FRIENDLY_HOLDER holder;

}  // namespace

std::int16_t tournament_match_rules(std::int16_t extra_time, std::int16_t decider)
{
    // The two values are joined as bit flags, and an extra_time of exactly 128 also sets bit 2:
    // 128 with a decider of 4 gives 134, while 0 with 4 gives 4.
    std::int16_t rules = static_cast<std::int16_t>(extra_time | decider);
    if (extra_time == 128) rules = static_cast<std::int16_t>(rules | 2);
    return rules;
}

bool reputation_test_passes(double factor, std::int32_t invited, std::int32_t asking)
{
    // Either test is enough, and a larger factor loosens both. With factor 2, an asking club of
    // 3000 passes for an invited one of 6000 by ratio (6000 / 2), though the gap of 3000 exceeds
    // 1200. With factor 1, 300 against 800 fails the ratio but passes on its gap of 500.
    return asking >= invited / factor || invited - asking <= 600 * factor;
}

void FRIENDLY_TOURNAMENT::clear()
{
    // The index is the slot's identity, from which its competition id is computed, so it survives
    // the reset. A competition still held is dropped here, so it must be out of the registry
    // beforehand.
    const std::uint8_t index = slot_index;
    *this = FRIENDLY_TOURNAMENT{};
    slot_index = index;
}

// Null before create_friendly and after destroy_friendly. The holder keeps ownership, so callers
// must not delete the result or keep it across either call.
class FRIENDLY* get_friendly() { return holder.object.get(); }

class FRIENDLY* create_friendly()
{
    // The old object is withdrawn before the new one is built, so two never share the registry.
    // The services are installed last, once the constructor has finished, and so cannot reach a
    // half-built object.
    destroy_friendly();
    holder.object = std::make_unique<class FRIENDLY>();
    holder.answers = std::make_unique<FRIENDLY_ANSWERS>(holder.object.get());
    install_service<FRIENDLY_CALLS>(holder.answers.get());
    install_service<FRIENDLY_NEWS_CALLS>(holder.answers.get());
    install_service<FRIENDLY_RESPONSE_CALLS>(holder.answers.get());
    return holder.object.get();
}

void destroy_friendly()
{
    if (holder.answers) {
        // A service is withdrawn only if it is still ours; one installed by somebody else in the
        // meantime stays in place.
        if (find_service<FRIENDLY_CALLS>() == holder.answers.get()) install_service<FRIENDLY_CALLS>(nullptr);
        if (find_service<FRIENDLY_NEWS_CALLS>() == holder.answers.get()) install_service<FRIENDLY_NEWS_CALLS>(nullptr);
        if (find_service<FRIENDLY_RESPONSE_CALLS>() == holder.answers.get())
            install_service<FRIENDLY_RESPONSE_CALLS>(nullptr);
    }
    if (holder.object) {
        // Unregister every object of ours so that no registry slot keeps a dangling pointer. The registry is
        // searched by pointer: when a load replaces the game, the database (and with it the competition
        // records our objects would name their ids by) is already gone.
        const auto* object = holder.object.get();
        const auto ours = [object](const COMP* comp) {
            if (comp == object) return true;
            for (const auto& slot : object->slots)
                if (slot.competition && slot.competition.get() == comp) return true;
            return false;
        };
        // This must run before the object is reset, because the comparison reads its address and
        // the competitions in its slots.
        for (std::int32_t id = 0; id < comp_object_count(); ++id)
            if (const COMP* comp = get_comp_object(id); comp && ours(comp)) set_comp_object(id, nullptr);
    }
    holder.object.reset();
    holder.answers.reset();
}

// Tournament competitions take the last friendly_slot_count ids: with 500 competitions and 20
// slots they would be 480 to 499. The lookup tables are built before the load, and a load that
// fails falls back to an empty new game state.
FRIENDLY::FRIENDLY()
{
    record = database_tables().comps.get(friendly_record());
    stage_index = -1;
    first_tournament_id = static_cast<std::int16_t>(comp_count() - friendly_slot_count);
    for (int i = 0; i < friendly_slot_count; ++i) slots[static_cast<std::size_t>(i)].slot_index = static_cast<std::uint8_t>(i);
    build_international_dates();
    build_nation_list();
    build_excluded_pairs();
    if (!load_from_disk(1)) new_game_state();
}

FRIENDLY::~FRIENDLY() = default;

void FRIENDLY::clear_state()
{
    arrangement_date = DATE();
    for (int i = 0; i < friendly_slot_count; ++i) {
        auto& slot = slots[static_cast<std::size_t>(i)];
        // Computed from the old first id, under which the competitions were registered. That is
        // why first_tournament_id is renewed only after this loop.
        const std::int32_t id = first_tournament_id + i;
        // The entry is cleared only if it still points to our competition, and before the reset,
        // which would leave it dangling.
        if (slot.competition && get_comp_object(id) == slot.competition.get()) set_comp_object(id, nullptr);
        slot.competition.reset();
        slot.slot_index = static_cast<std::uint8_t>(i);
        slot.clear();
    }
    first_tournament_id = static_cast<std::int16_t>(comp_count() - friendly_slot_count);
    awaiting_object = {};
    // The pending lists hold bare pointers to slots and requests, so they are emptied along with
    // what they point to.
    pending_tournaments.clear();
    pending_requests.clear();
    requests.clear();
    tours.clear();
    planned.clear();
    next_planned = 0;
    planned_capacity = 0;
    last_international_day = no_international_day;
    // One empty list for each nation, with a negative table size treated as none.
    opponent_lists.assign(static_cast<std::size_t>(std::max(0, database_tables().nations.size())), {});
}

void FRIENDLY::new_game_state() { clear_state(); }

void FRIENDLY::register_comp_objects()
{
    // The friendlies object stands under its own record's id, and each slot's competition under
    // the first tournament id plus the slot index. Slots without a competition are left out, so
    // their registry entries are not touched.
    if (record) set_comp_object(record->id, this);
    for (auto& slot : slots)
        if (slot.competition) set_comp_object(first_tournament_id + slot.slot_index, slot.competition.get());
}

bool FRIENDLY::is_friendly(std::int32_t comp_id) const
{
    // Negative ids are turned away first, so that "no competition" cannot equal a friendly record
    // that is itself negative.
    if (comp_id < 0) return false;
    return comp_id == friendly_record() || comp_id >= comp_count() - friendly_slot_count;
}

bool FRIENDLY::is_friendly_comp(std::int32_t comp_id) const { return comp_id >= 0 && comp_id == friendly_record(); }

bool FRIENDLY::is_date_allowed(std::int32_t comp_id, const DATE& date) const
{
    // Only tournament competitions are bound to dates. An unused slot allows none, and a slot in
    // use allows six days either side of its start: for 10 July, 4 to 16 July pass while 3 and 17
    // July fail.
    if (comp_id < comp_count() - friendly_slot_count) return true;
    const int index = comp_id - first_tournament_id;
    if (index < 0 || index >= friendly_slot_count) return false;
    const auto& slot = slots[static_cast<std::size_t>(index)];
    if (!slot.in_use()) return false;
    const int days = date.days_since(slot.start);
    return days > -7 && days < 7;
}

// Returns null for an index out of range, a slot not in use, or a start other than the given date.
// A null date accepts whatever start the slot has.
FRIENDLY_TOURNAMENT* FRIENDLY::get_tournament_slot(int slot_index, const DATE* date)
{
    if (slot_index < 0 || slot_index >= friendly_slot_count) return nullptr;
    auto& slot = slots[static_cast<std::size_t>(slot_index)];
    if (!slot.in_use()) return nullptr;
    if (date && !(slot.start == *date)) return nullptr;
    return &slot;
}

FRIENDLY_TOURNAMENT* FRIENDLY::slot_of_comp(std::int32_t comp_id)
{
    // Ids below the first tournament id give a negative index, which get_tournament_slot answers
    // with null.
    return get_tournament_slot(comp_id - first_tournament_id, nullptr);
}

FRIENDLY_REQUEST* FRIENDLY::find_friendly_request(const DATE* date, std::int32_t club)
{
    // Without a date, the search is for the club's request still being put together: one side is
    // missing and choosing is set.
    if (!date) {
        for (auto& request : requests)
            if (request.requester == club && (request.home < 0 || request.away < 0) && request.choosing != 0)
                return &request;
        return nullptr;
    }
    FRIENDLY_REQUEST* remembered = nullptr;
    for (auto& request : requests) {
        if (request.requester != club || !(request.date == *date)) continue;
        const bool complete = request.home >= 0 && request.away >= 0;
        // A complete request is returned at once, while the first incomplete one is only
        // remembered. If a second match follows, that one is returned, complete or not; a
        // remembered one with no successor is returned at the end.
        if (remembered) return &request;
        if (complete) return &request;
        remembered = &request;
    }
    return remembered;
}

namespace {

std::int32_t current_human_club()
{
    const STAFF* manager = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    if (!manager) return -1;
    const std::int32_t club = manager->club;
    // The club number is passed on only if it names an existing club, so callers need to test just
    // for a negative result.
    return club_at(club) ? club : -1;
}

// The first entry of the list that `of_club` finds the current human manager's club's, null when none (or no
// human club).
template <class LIST, class OF_CLUB>
auto find_of_human_club(LIST& list, OF_CLUB of_club) -> decltype(&*list.begin())
{
    // The result points into the list itself, so it is good only as long as that entry stays
    // there.
    const std::int32_t club = current_human_club();
    if (club < 0) return nullptr;
    for (auto& entry : list)
        if (of_club(entry, club)) return &entry;
    return nullptr;
}

}  // namespace

FRIENDLY_REQUEST* FRIENDLY::find_human_friendly_request()
{
    // Unlike find_friendly_request with a null date, this also finds a request whose two sides are
    // both filled in.
    return find_of_human_club(requests, [](const FRIENDLY_REQUEST& request, std::int32_t club) {
        return request.requester == club && request.choosing != 0;
    });
}

FRIENDLY_TOUR* FRIENDLY::find_human_tournament_request()
{
    return find_of_human_club(tours, [](const FRIENDLY_TOUR& tour, std::int32_t club) {
        return tour.organiser == club && tour.choosing != 0;
    });
}

FRIENDLY_TOURNAMENT* FRIENDLY::find_human_tournament_slot()
{
    return find_of_human_club(slots, [](const FRIENDLY_TOURNAMENT& slot, std::int32_t club) {
        return slot.in_use() && slot.organiser == club && slot.screen_open != 0;
    });
}

int FRIENDLY::get_reputation_band(const CLUB* club)
{
    if (!club) return 1;
    const int reputation = club->reputation;
    // Each bound belongs to the higher band: 5999 gives 3 and 6000 gives 4. A null club falls into
    // the lowest band.
    if (reputation >= 8000) return 5;
    if (reputation >= 6000) return 4;
    if (reputation >= 4000) return 3;
    if (reputation >= 2000) return 2;
    return 1;
}

void FRIENDLY::forget_club_plans(std::int32_t club)
{
    // Entries are marked with -1 rather than erased, so positions and pointers into the lists stay
    // good.
    for (auto& entry : planned)
        if (entry.requester == club) entry.requester = -1;
    // A request that loses its requester can never be answered: it leaves the pending list at once.
    for (auto& request : requests)
        if (request.requester == club) {
            request.requester = -1;
            take_off_pending(&request);
        }
}

void FRIENDLY::take_off_pending(const FRIENDLY_REQUEST* request)
{
    // Only the pointer is compared, never followed, so this also works for a request already
    // removed. The request itself is not deleted, and one not on the list changes nothing.
    std::erase(pending_requests, request);
}

void FRIENDLY::take_off_pending(const FRIENDLY_TOURNAMENT* slot)
{
    std::erase(pending_tournaments, slot);
}

bool FRIENDLY::daily_update(const DATE& today_date, int evening)
{
    // The work belongs to the evening; a daytime call succeeds without doing any.
    if (!evening) return true;
    if (today_date.day == arrangement_day_a || today_date.day == arrangement_day_b) {
        // On an arrangement day more than eight weeks before the game's start date, the whole
        // evening is skipped, including the pending answers below.
        if (game_state().game_start_date > today_date.add_weeks(8)) return true;
        arrangement_date = today_date;
        arrange_computer_friendlies();
        // Tournaments that started over 52 weeks ago are ended here, which frees their slots.
        // Those that never got a competition are dealt with further down.
        const DATE year_ago = today_date.subtract_weeks(52);
        for (auto& slot : slots)
            if (slot.in_use() && slot.start < year_ago && slot.competition) end_tournament(&slot, 0);
    }
    process_planned_friendlies();
    arrange_international_friendlies();

    // The count is taken once and each slot leaves the list before it is processed, so a slot put
    // back during processing cannot keep the loop running. The empty test covers processing that
    // shortens the list.
    const std::size_t waiting = pending_tournaments.size();
    for (std::size_t i = 0; i < waiting && !pending_tournaments.empty(); ++i) {
        FRIENDLY_TOURNAMENT* slot = pending_tournaments.front();
        pending_tournaments.erase(pending_tournaments.begin());
        if (slot) process_tournament_replies(slot, 1, -1);
    }
    // Each answer takes its request off the pending list (an answered one also leaves the request list).
    const std::vector<FRIENDLY_REQUEST*> answering = pending_requests;
    // The loop runs over a copy because answering changes the pending list. A request no longer on
    // that list may already be deleted, so its pointer is looked up before it is followed.
    for (FRIENDLY_REQUEST* request : answering) {
        if (std::find(pending_requests.begin(), pending_requests.end(), request) == pending_requests.end()) continue;
        process_friendly_request(request, 0);
        take_off_pending(request);
    }
    for (auto it = requests.begin(); it != requests.end();) {
        // The next position is taken first, because removal destroys the current entry. Requests
        // lacking a side or dated before today go; one for today stays.
        auto next = std::next(it);
        if (it->home < 0 || it->away < 0 || it->date < today_date) remove_friendly_request(&*it, 0);
        it = next;
    }
    // A tournament still without a competition is given up the day before it starts: for a start
    // on the 10th, the 8th is not yet before today on the 8th, but is on the 9th.
    for (auto& slot : slots)
        if (slot.in_use() && !slot.competition && slot.start.subtract_days(2) < today_date) end_tournament(&slot, 0);
    for (auto& tour : tours)
        for (int e = 0; e < tour.entry_count && e < friendly_tour_entries; ++e) {
            auto& entry = tour.entries[static_cast<std::size_t>(e)];
            // The same two-day limit applies to tour entries, but they are only marked as having
            // no requester and keep their place in the array.
            if (entry.date.subtract_days(2) < today_date) entry.requester = -1;
        }
    return true;
}
