// Friendly requests, availability, answers, cancellations and tours.
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/blob_list.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/comp/friendly.h"
#include "code/comp/friendly/friendly_common.h"
#include "code/comp/key_nation.h"

using namespace friendly_detail;

namespace {

// Whether the club has any fixture from `first` to `last` (either side, any competition, any state).
bool has_fixture_between(std::int32_t club, const DATE& first, const DATE& last)
{
    // With no fixture manager a club counts as having no fixtures, so is_club_free can then refuse
    // only an unknown club or a season clash.
    if (!fixture_manager) return false;
    return fixture_manager->get_fixtures(first.day, first.year, last.day, last.year, club, nullptr) > 0;
}

}  // namespace

// Gives the number of days after the start that a match or tournament of this kind must keep
// clear. is_club_free adds the day before, so a league starting on the 10th needs the 9th to the
// 13th without fixtures, a cup the 9th to the 12th and a plain friendly the 9th to the 11th. An
// unknown kind is reported and counted as 1.
int FRIENDLY::get_extra_days(int kind)
{
    switch (kind) {
    case arrange_plain: case arrange_home: case arrange_away: case arrange_tour: return 1;
    case arrange_cup: case arrange_tournament: return 2;
    case arrange_league: return 3;
    default: REPORT_ERROR(); return 1;
    }
}

// Stores a request in the asked state, overwriting the one already found for this requester if
// there is one. Returns null, with nothing changed, when the home side's stadium is in use that
// day, so the caller must test the result. Nobody is told yet: send_friendly_request does that.
FRIENDLY_REQUEST* FRIENDLY::request_friendly(std::int32_t requester, const DATE& date, std::int32_t opponent,
                                             int at_home)
{
    FRIENDLY_REQUEST* reused = find_friendly_request(nullptr, requester);
    const std::int32_t home = at_home ? requester : opponent;
    if (const CLUB* home_club = club_at(home); home_club && fixture_manager) {
        const STADIUM* stadium = stadium_at(home_club->stadium);
        if (stadium && fixture_manager->is_stadium_in_use(stadium, date.day, date.year, -1)) return nullptr;
    }
    // Filled apart from the list and then assigned whole, so a reused request keeps nothing from
    // its earlier use, neither its state nor its old opponent.
    FRIENDLY_REQUEST filled;
    filled.date = date;
    filled.requester = requester;
    filled.state = friendly_asked;
    filled.choosing = 0;
    filled.home = at_home ? requester : opponent;
    filled.away = at_home ? opponent : requester;
    if (reused) {
        *reused = filled;
        return reused;
    }
    requests.push_back(filled);
    return &requests.back();
}

// Queues a request for an answer and, if the invited club has a human manager, asks that manager
// by news instead of leaving the answer to process_friendly_request.
void FRIENDLY::send_friendly_request(FRIENDLY_REQUEST* request)
{
    if (!request) {
        REPORT_ERROR();
        return;
    }
    // The requester may be on either side, so the invited club is whichever side is not the
    // requester.
    const std::int32_t invited = request->requester == request->home ? request->away : request->home;
    // Sending the same request twice must not queue it twice.
    if (std::find(pending_requests.begin(), pending_requests.end(), request) == pending_requests.end())
        pending_requests.push_back(request);
    if (valid_club(invited) && request->state == friendly_asked && club_has_human_manager(invited)) {
        // Leaving the plain asked state is what stops process_friendly_request from answering in
        // the manager's place, since it only decides requests that are still friendly_asked. It
        // also stops a second call from sending the news again.
        request->state = friendly_asked_by_news;
        send_club_news(friendly_news_invitation, invited,
                       {{0, request->home}, {1, request->away}, {2, request->requester}, {3, request->date.day},
                        {4, request->date.year}, {5, 2}});
    }
}

// Tells whether a club has no fixture from the day before the date to the last extra day of the
// kind. For anything but a plain friendly, a club that is not a national side must also be outside
// the season of its key nation. An unknown club is never free.
int FRIENDLY::is_club_free(const DATE& date, std::int32_t club, int kind) const
{
    const CLUB* record = club_at(club);
    if (!record) return 0;
    const DATE first = date.subtract_days(1);
    const DATE last = shift(date, get_extra_days(kind));
    if (kind != arrange_plain && !is_national_side(club)) {
        const NATION* nation = nation_at(record->nation);
        const std::int8_t entry = find_key_nation(nation);
        if (nation && nation->selection_flags && entry >= first_nation_entry && entry < key_nation_total) {
            const KEY_NATION& key = get_key_nation(entry);
            // Both comparisons are strict, so windows that only touch do not clash. A league on
            // the 10th covers the 9th to the 13th: a season starting on the 13th is allowed, one
            // starting on the 12th is not.
            if (key.season_start < last && first < key.season_end) return 0;
        }
    }
    return has_fixture_between(club, first, last) ? 0 : 1;
}

// Classifies one date for one club, going from the most specific reason to the most general: dates
// already chosen, tournament slots, open requests, the club's own tours, then the calendar. The
// first match decides the result, so the order of the blocks matters. The out pointers are
// optional, are cleared first, and are set only when the matching slot, request or tour is found.
// It can also delete outdated requests on the way.
int FRIENDLY::check_club_available(std::int32_t club, const DATE& date, FRIENDLY_TOURNAMENT** slot_out,
                                   FRIENDLY_REQUEST** request_out, FRIENDLY_TOUR** tour_out,
                                   std::span<const DATE> chosen, int kind, int stadium_flag)
{
    if (slot_out) *slot_out = nullptr;
    if (request_out) *request_out = nullptr;
    if (tour_out) *tour_out = nullptr;
    const DATE& now = today();
    for (const DATE& c : chosen)
        if (c == date) return club_date_chosen;
    const int asked_extra = get_extra_days(kind);
    // Days on which the tournament itself is played. A cup starting on the 10th has 2 extra days,
    // so the 10th and 11th match. This runs over the slots before the wider test below, so that a
    // direct hit in a later slot wins over a near miss in an earlier one.
    for (auto& slot : slots) {
        if (!slot.in_use() || std::find(slot.teams.begin(), slot.teams.end(), club) == slot.teams.end()) continue;
        const int extra = get_extra_days(slot.kind);
        if (slot.start.subtract_days(1) < date && date < shift(slot.start, extra)) {
            if (slot_out) *slot_out = &slot;
            return slot.competition ? club_busy : club_in_open_tournament;
        }
    }
    // Days too close to a tournament. The margin before it depends on the kind being asked for,
    // the margin after it on the slot's kind. For a plain friendly near a cup starting on the
    // 10th, the test covers the 9th to the 12th; the 10th and 11th were settled above, which
    // leaves the 9th and 12th as busy.
    for (auto& slot : slots) {
        if (!slot.in_use() || std::find(slot.teams.begin(), slot.teams.end(), club) == slot.teams.end()) continue;
        const int extra = get_extra_days(slot.kind);
        if (shift(slot.start, -(asked_extra + 1)) < date && date < shift(slot.start, extra + 1)) return club_busy;
    }
    // Removing a request erases it from the list being walked, so the walk is left at once and
    // started afresh. Each restart follows a removal, so the loop ends.
    for (bool again = true; again;) {
        again = false;
        for (auto& request : requests) {
            if (request.home < 0 || request.away < 0 || (request.home != club && request.away != club)) continue;
            const int apart = date.days_since(request.date);
            if (apart < -1 || apart > 1) continue;
            // A request for the day before or after blocks the date, but only one for the same day
            // is handed back to the caller.
            if (apart != 0) return club_busy;
            const std::int32_t other = request.home == club ? request.away : request.home;
            // A request whose other side has since got a fixture within a day of the match can no
            // longer be played, so it is dropped and does not hold the date.
            if (!is_club_free(request.date, other, arrange_plain)) {
                remove_friendly_request(&request, 0);
                again = true;
                break;
            }
            if (request_out) *request_out = &request;
            return club_has_request;
        }
    }
    // Only tours the club organises are looked at. The exact day of an entry reports the tour, a
    // neighbouring day is merely busy.
    for (auto& tour : tours) {
        if (tour.organiser != club) continue;
        for (int e = 0; e < tour.entry_count && e < friendly_tour_entries; ++e) {
            const auto& entry = tour.entries[static_cast<std::size_t>(e)];
            if (entry.requester < 0) continue;
            const int apart = date.days_since(entry.date);
            if (apart == 0) {
                if (tour_out) *tour_out = &tour;
                return club_touring;
            }
            if (apart == 1 || apart == -1) return club_busy;
        }
    }
    // A date needs at least seven days' notice: from the 1st, the 8th qualifies and the 7th does
    // not.
    const bool week_ahead = date.days_since(now) >= 7;
    if (kind == arrange_tour) {
        if (chosen.empty()) return is_club_free(date, club, arrange_plain) && week_ahead ? club_free : club_busy;
        // The chosen dates must come in ascending order, as the front is taken for the earliest
        // and the back for the latest.
        const DATE& first = chosen.front();
        const DATE& last = chosen.back();
        if (date < first) {
            // The days between the new date and the tour must be clear as well. With the first
            // date on the 20th and a new date on the 17th, the 17th and 18th are tested; each test
            // also covers the day on either side, so fixtures from the 16th to the 19th are found.
            for (DATE d = date; !(first.subtract_days(2) < d); d = d.add_days(1))
                if (!is_club_free(d, club, arrange_plain)) return club_busy;
        } else if (last < date) {
            for (DATE d = last.add_days(1); !(date < d); d = d.add_days(1))
                if (!is_club_free(d, club, arrange_plain)) return club_busy;
        }
        for (const DATE& c : chosen) {
            const int apart = date.days_since(c);
            if (apart == 1 || apart == -1) return club_busy;
            if (apart == 0) return club_date_chosen;
        }
        // A new date may lie at most three days outside the range chosen so far. With dates from
        // the 20th to the 23rd, the 17th to the 26th are within reach.
        return !(date < first.subtract_days(3)) && !(last.add_days(3) < date) && week_ahead ? club_free : club_busy;
    }
    if (!is_club_free(date, club, kind)) return club_busy;
    // Asked for only by callers that want the club's own ground. A club without a known stadium
    // passes.
    if (stadium_flag && kind <= arrange_league && fixture_manager) {
        const CLUB* record = club_at(club);
        const STADIUM* stadium = record ? stadium_at(record->stadium) : nullptr;
        if (stadium && fixture_manager->is_stadium_in_use(stadium, date.day, date.year, -1)) return club_busy;
    }
    return week_ahead ? club_free : club_busy;
}

// Works out the factor that reputation_test_passes weighs with the two reputations. It starts
// lower when the invited club would be at home and shrinks for each difference in nation, region
// and continent. An away invitation between clubs that differ in all three gives 1.65 * 0.925 *
// 0.85 * 0.85, about 1.10.
double FRIENDLY::request_factor(const CLUB& invited, const CLUB& requester, bool invited_at_home)
{
    double factor = invited_at_home ? 1.32 : 1.65;
    const NATION* a = nation_at(invited.nation);
    const NATION* b = nation_at(requester.nation);
    if (a && b) {
        if (a->id != b->id) factor *= 0.925;
        if (a->region != b->region) factor *= 0.85;
        const std::int32_t ca = a->continent, cb = b->continent;
        if (ca != cb) factor *= 0.85;
    }
    double distance = 0;
    if (invited_at_home && ground_distance(invited, requester, distance)) {
        const double attendance = requester.lowest_attendance;
        // Raises the factor for a near requester with a large lowest attendance. With 20000
        // spectators the multiplier is 1.5 at distance 0, but only about 1.009 at distance 100,
        // where the divisor is 56 * 40000.
        factor *= 1 + attendance / ((distance * 0.55 + 1) * 40000);
    }
    return factor;
}

// Answers a request if it is the computer's to answer, books the fixture if it is accepted, and
// deletes the request once it is settled. The pointer must not be used after the call, because an
// accepted or declined request is gone from the list.
void FRIENDLY::process_friendly_request(FRIENDLY_REQUEST* request, int force)
{
    if (!request) {
        REPORT_ERROR();
        return;
    }
    const std::int32_t requester = request->requester;
    if (requester < 0) return;
    const std::int32_t invited = requester == request->home ? request->away : request->home;
    const CLUB* invited_club = club_at(invited);
    const CLUB* requester_club = club_at(requester);
    // A human-managed club is decided here only when force is set. Requests in another state skip
    // this block, so one that was already accepted goes straight on to the booking.
    if (invited_club && request->state == friendly_asked && (force || !is_human(invited, 0))) {
        if (!requester_club || !nation_at(invited_club->nation) || !nation_at(requester_club->nation)) {
            request->state = friendly_declined;
        } else {
            const double factor = request_factor(*invited_club, *requester_club, invited == request->home);
            request->state = reputation_test_passes(factor, invited_club->reputation, requester_club->reputation)
                                 ? friendly_accepted
                                 : friendly_declined;
        }
        send_club_news(friendly_news_answer, requester,
                       {{0, request->home}, {1, request->away}, {2, requester}, {3, request->date.day},
                        {4, request->date.year}, {5, request->state}});
    }
    if (request->state == friendly_accepted && fixture_manager) {
        const CLUB* home = club_at(request->home);
        FIXTURE fixture = make_fixture(friendly_record(), request->home, request->away, request->date.day,
                                       request->date.year, 1);
        // The match is played at the home side's stadium; -1 marks a home side with no known one.
        fixture.stadium_id = home && stadium_at(home->stadium) ? home->stadium : -1;
        fixture.season_year = static_cast<std::int16_t>(today().year);
        const int weekday = request->date.get_weekday();
        fixture.part_of_day = weekday >= 5 ? 1 : 2;
        fixture.kind = is_national_side(request->home) ? 9 : 1;
        fixture.round_code = fixture.caption_code = fixture.round_key = 0;
        fixture.second_rules = fixture.result_rules = 0;
        fixture.home_level = fixture.away_level = 1;
        fixture.stage_index = -1;
        fixture.match_rules = 0x99;
        fixture.fixture_flags = 0;
        fixture_manager->add_fixture(fixture, 1);
    }
    if (request->state == friendly_accepted || request->state == friendly_declined) {
        // Tour entries have the organiser as the away side and the host as the home side, hence
        // the order of the arguments. A refusal sets home back to -1, which lets
        // add_tour_invitation fill the entry again.
        if (FRIENDLY_REQUEST* entry = find_tour_entry(request->date.day, request->date.year, request->away, request->home)) {
            if (request->state == friendly_accepted) entry->state = friendly_accepted;
            else {
                entry->home = -1;
                entry->state = 0;
            }
        }
        // The tour entry has just been settled, so it must not be cleared here: passing 1 would
        // reopen an entry that was accepted a moment ago.
        remove_friendly_request(request, 0);
        return;
    }
    // A request without an answer only leaves the pending list. It stays among the requests, so it
    // still holds its date in check_club_available.
    take_off_pending(request);
}

void FRIENDLY::remove_friendly_request(FRIENDLY_REQUEST* request, int clear_tour_entry)
{
    if (!request) {
        REPORT_ERROR();
        return;
    }
    // The pending list holds pointers to the requests, so the pointer has to go before the request
    // does. The tour entry also comes before the erase, since its key is read from the request.
    take_off_pending(request);
    if (clear_tour_entry) free_tour_entry(request->date, request->away, request->home);
    for (auto it = requests.begin(); it != requests.end(); ++it)
        if (&*it == request) {
            requests.erase(it);
            return;
        }
    REPORT_ERROR();
}

// Reopens the tour entry that matches the date, organiser and host. Nothing happens if the match
// was not part of a tour.
void FRIENDLY::free_tour_entry(const DATE& date, std::int32_t organiser, std::int32_t invited)
{
    if (FRIENDLY_REQUEST* entry = find_tour_entry(date.day, date.year, organiser, invited)) {
        entry->home = -1;
        entry->state = 0;
    }
}

// Cancels a single friendly, or the whole tournament if the fixture belongs to one. The acting
// club gets no news of a single friendly; passing -1 informs both sides.
void FRIENDLY::cancel_friendly_fixture(const FIXTURE& fixture, std::int32_t acting_club)
{
    const FIXTURE copy = fixture;  // the calendar's own item may go below
    const bool own = copy.comp_id == friendly_record();
    if (own) {
        for (const std::int32_t club : {copy.home_id, copy.away_id})
            if (club != acting_club)
                send_club_news(friendly_news_cancelled, club,
                               {{0, +copy.home_id}, {1, +copy.away_id}, {2, +copy.day}, {3, +copy.year}});
        if (!tours.empty()) free_tour_entry(fixture_date(copy), copy.away_id, copy.home_id);
    } else if (FRIENDLY_TOURNAMENT* slot = slot_of_comp(copy.comp_id)) {
        end_tournament(slot, 0);
    }
    // A match already played stays in the calendar. For national sides the removal goes through
    // remove_national_friendly, which may take a companion match with it.
    if (!is_unplayed(copy) || !fixture_manager) return;
    if (is_national_side(copy.home_id)) remove_national_friendly(copy);
    else fixture_manager->remove_fixture(copy);
}

// Calls off the unplayed friendlies of one part of a day in which either side lacks players, going
// through the day's list of each key nation. Tournament matches are left alone, as they carry
// another competition number.
void FRIENDLY::cancel_friendlies_without_players(const DATE& date, int part)
{
    std::vector<FIXTURE> cancelled;
    for (int slot = 0; slot < key_nation_count(); ++slot) {
        BLOB_LIST* list = FIXTURE_MANAGER::get_day_fixture_list(date, part, slot);
        for (BLOB_NODE* node = list ? list->head : nullptr; node; node = node->next) {
            FIXTURE f;
            std::memcpy(&f, node->item(), sizeof f);
            if (f.comp_id != friendly_record() || !is_unplayed(f)) continue;
            const CLUB* home = club_at(f.home_id);
            const CLUB* away = club_at(f.away_id);
            if (home && away && (!side_has_players(*home) || !side_has_players(*away))) cancelled.push_back(f);
        }
    }
    // Cancelled once the lists have been read: a cancellation changes them.
    for (const FIXTURE& f : cancelled) cancel_friendly_fixture(f, -1);
}

// Removes a national friendly and, if exactly one of the two lowest fixture flags is set, also the
// first fixture of a companion side on the day before. Flag 1 makes the companion the home side
// itself, flag 2 the under-21 side of the home side's nation. With both flags or neither, only the
// fixture itself goes.
void FRIENDLY::remove_national_friendly(const FIXTURE& fixture)
{
    if (!fixture_manager) return;
    const FIXTURE copy = fixture;
    const bool b_side = copy.fixture_flags & 1, under_21 = copy.fixture_flags & 2;
    std::int32_t companion = -1;
    if (b_side != under_21) {
        if (b_side) companion = copy.home_id;
        else if (const CLUB* home = club_at(copy.home_id)) companion = national_under_21_side(home->nation);
    }
    if (companion >= 0) {
        const DATE before = fixture_date(copy).subtract_days(1);
        BLOB_LIST found;
        fixture_manager->get_fixtures(before.day, before.year, before.day, before.year, companion, &found);
        if (found.head) {
            const FIXTURE first = *static_cast<const FIXTURE*>(found.head->item());
            fixture_manager->remove_fixture(first);
        }
    }
    fixture_manager->remove_fixture(copy);
}

// Opens a tour with one entry for each of the first count dates. The count must be at least 1 and
// exceed neither the entry limit nor the dates supplied; otherwise the error is reported and null
// returned.
FRIENDLY_TOUR* FRIENDLY::create_tour(std::int32_t organiser, std::int32_t nation, int count, std::span<const DATE> dates)
{
    if (count < 1 || count > friendly_tour_entries || static_cast<std::size_t>(count) > dates.size() ||
        !valid_club(organiser)) {
        REPORT_ERROR();
        return nullptr;
    }
    FRIENDLY_TOUR tour;
    tour.organiser = organiser;
    tour.nation = nation;
    tour.entry_count = static_cast<std::uint8_t>(count);
    for (int e = 0; e < count; ++e) {
        auto& entry = tour.entries[static_cast<std::size_t>(e)];
        entry.date = dates[static_cast<std::size_t>(e)];
        entry.requester = organiser;
        // -1 marks an entry still without a host. The organiser is the away side throughout, and
        // find_tour_entry relies on that layout.
        entry.home = -1;
        entry.away = organiser;
        entry.state = friendly_asked;
    }
    tours.push_back(tour);
    return &tours.back();
}

// Puts the club into the first entry without a host, so invitations take the dates in entry order.
// If the tour is full, nothing changes and the caller is not told.
void FRIENDLY::add_tour_invitation(FRIENDLY_TOUR* tour, std::int32_t club)
{
    if (!tour) return;
    for (int e = 0; e < tour->entry_count && e < friendly_tour_entries; ++e) {
        auto& entry = tour->entries[static_cast<std::size_t>(e)];
        if (entry.home < 0) {
            entry.home = club;
            entry.state = friendly_asked;
            return;
        }
    }
}

FRIENDLY_REQUEST* FRIENDLY::find_tour_entry(int day, int year, std::int32_t organiser, std::int32_t invited)
{
    for (auto& tour : tours) {
        if (tour.organiser != organiser) continue;
        for (int e = 0; e < tour.entry_count && e < friendly_tour_entries; ++e) {
            auto& entry = tour.entries[static_cast<std::size_t>(e)];
            if (entry.date.day == day && entry.date.year == year && entry.home == invited) return &entry;
        }
    }
    return nullptr;
}

// Deletes a tour with its unplayed friendlies and open requests. Fixtures dated today are kept.
// The pointer is dead afterwards.
void FRIENDLY::cancel_tour(FRIENDLY_TOUR* tour)
{
    if (!tour || tours.empty()) {
        REPORT_ERROR();
        return;
    }
    for (int e = 0; e < tour->entry_count && e < friendly_tour_entries; ++e) {
        const DATE date = tour->entries[static_cast<std::size_t>(e)].date;
        if (fixture_manager && !(date == today())) {
            BLOB_LIST found;
            fixture_manager->get_fixtures(date.day, date.year, date.day, date.year, tour->organiser, &found,
                                          friendly_record());
            for (BLOB_NODE* node = found.head; node; node = node->next) {
                const FIXTURE fixture = *static_cast<const FIXTURE*>(node->item());
                if (is_unplayed(fixture)) fixture_manager->remove_fixture(fixture);
            }
        }
        // The entry need not be reopened, as the whole tour is erased below.
        if (FRIENDLY_REQUEST* request = find_friendly_request(&date, tour->organiser)) remove_friendly_request(request, 0);
    }
    for (auto it = tours.begin(); it != tours.end(); ++it)
        if (&*it == tour) {
            tours.erase(it);
            return;
        }
}

// Works in two ways. With a request date it tells whether the invitation can still be answered,
// returning 1 if so. Without one it returns 0 and the text says whether the match was arranged or
// cancelled. The text is optional, but a buffer for it must hold at least 100 characters.
int FRIENDLY::check_friendly_still_valid(std::int32_t home, std::int32_t away, std::int32_t invited, int day, int year,
                                         const DATE* request_date, char* text, int length) const
{
    if (text && length < 100) {
        REPORT_ERROR();
        return 1;
    }
    const auto write = [&](const char* message, const CLUB* club) {
        if (!text) return;
        if (club) {
            const int grammar = club->name_attribute;
            format_message(text, static_cast<std::size_t>(length), message, grammar, grammar, club->name);
        } else {
            format_message(text, static_cast<std::size_t>(length), message);
        }
    };
    if (request_date) {
        // The match must be at least two days away: on the 10th, an invitation for the 11th has
        // lapsed and one for the 12th has not.
        if (*request_date < today().add_days(2)) {
            write("This match has been cancelled.", nullptr);
            return 0;
        }
        if (is_club_free(*request_date, invited, arrange_plain)) return 1;
        const CLUB* club = club_at(invited);
        const CLUB nameless{};
        write("{}<%s - Club Name(e.g. Falkirk)>{} are unavailable for this match.", club ? club : &nameless);
        return 0;
    }
    bool arranged = false;
    if (fixture_manager) {
        BLOB_LIST found;
        fixture_manager->get_fixtures(day, year, day, year, home, &found);
        if (found.head) {
            const FIXTURE first = *static_cast<const FIXTURE*>(found.head->item());
            // The two clubs may have been booked with the sides swapped, so both orders count as
            // arranged.
            arranged = (first.home_id == home && first.away_id == away) || (first.home_id == away && first.away_id == home);
        }
    }
    write(arranged ? "This match has been arranged." : "This match has been cancelled.", nullptr);
    return 0;
}
