/*
 * Compares what the transfer market and the database store with what can be worked out again from
 * their records, and appends a line of text to the caller's list when the two disagree. The market
 * check rebuilds counts from the offer slots, follows links from both ends and tests the order of
 * the sorted arrays. The permit check needs a history: it measures growth against the snapshot its
 * previous call left with the caller, so the same `seen` and `unavailable_seen` must be handed in
 * each time. The squad check reads only the database tables. The three do not depend on each other
 * and may run in any order.
 */
#include "code/transfer/market_checks.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "code/database/records/database_tables.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

// The numbers travel as long long, so a format given here must use %lld for each of them, and it
// may use fewer than three. Text beyond 199 characters is cut off.
void add(std::vector<std::string>& found, const char* format, long long a = 0, long long b = 0, long long c = 0)
{
    char text[200];
    std::snprintf(text, sizeof text, format, a, b, c);
    found.emplace_back(text);
}


}  // namespace

void check_transfer_market(const TRANSFER_MANAGER& market, std::vector<std::string>& found)
{
    const std::int32_t capacity = market.offer_capacity();
    // These tallies are built from the offers alone and compared with the stored counts further
    // down. A person id outside the staff range is left out of them.
    std::vector<int> offers_for(market.staff_count(), 0);
    std::vector<int> exchanges_for(offers_for.size(), 0);
    int used = 0;
    for (std::int32_t slot = 0; slot < capacity; ++slot) {
        const TRANSFER_OFFER* offer = market.get_offer_slot(slot);
        if (!offer) continue;
        ++used;
        const std::int32_t index = offer->index;
        // An offer carries its own slot number in `index`. In a counter-proposal the same field
        // holds the slot of the offer it belongs to, which is why the two are tested differently.
        if (index != slot) add(found, "transfer offer in slot %lld names slot %lld", slot, index);
        const std::int32_t person = offer->player;
        if (person >= 0 && static_cast<std::size_t>(person) < offers_for.size()) ++offers_for[static_cast<std::size_t>(person)];
        // Entries are counted, not distinct people: someone put forward in two offers counts
        // twice.
        if (offer->part_exchange)
            for (const PART_EXCHANGE_ENTRY& entry : *offer->part_exchange)
                if (entry.person >= 0 && static_cast<std::size_t>(entry.person) < exchanges_for.size())
                    ++exchanges_for[static_cast<std::size_t>(entry.person)];
        const std::int32_t negotiation = offer->negotiation;
        // -1 stands for no counter-proposal. Other values outside the negotiation slots are
        // reported as a broken link and not used as an index.
        if (negotiation != -1) {
            const TRANSFER_OFFER* proposal =
                negotiation >= 0 && negotiation < market.negotiation_capacity() ? market.get_negotiation_slot(negotiation) : nullptr;
            if (!proposal || proposal->index != slot)
                add(found, "transfer offer %lld names counter-proposal %lld, which does not point back", slot, negotiation);
        }
        if (offer->player_offers)
            for (const std::int32_t member : *offer->player_offers) {
                // An empty or out-of-range member slot is reported just like an offer that belongs
                // to another group.
                const TRANSFER_OFFER* other = member >= 0 && member < capacity ? market.get_offer_slot(member) : nullptr;
                if (!other || other->player_offers != offer->player_offers)
                    add(found, "transfer offer %lld's group names slot %lld outside the group", slot, member);
            }
        const DATE due = offer->decision_date;
        // Time is counted in thirds of a day. An offer due in 2 days at part 1, seen at part 2 of
        // today, is 2 * 3 + 1 - 2 = 5 parts ahead.
        const long long ahead = static_cast<long long>(due.days_since(market.current_date())) * 3 + offer->decision_time_of_day -
                                market.current_time_of_day();
        // Overdue offers and those beyond the ring's span have no list to be looked for in. With
        // parts from 0 to 2, `ahead >= 0` also keeps the day difference from being negative, so
        // the remainder below is a valid index.
        if (market.current_date().year != 0 && ahead >= 0 && ahead < 3 * decision_ring_days) {
            // The ring starts at ring_index() for today and wraps. If today is its last day, an
            // offer due in 2 days falls on day 1, and with part 1 its list is 1 * 3 + 1 = 4.
            const int day = (market.ring_index() + due.days_since(market.current_date())) % decision_ring_days;
            const std::vector<std::int32_t>& list = market.decision_list(day * 3 + offer->decision_time_of_day);
            if (std::find(list.begin(), list.end(), slot) == list.end())
                add(found, "transfer offer %lld is due in %lld parts of a day but stands in no list for them", slot, ahead);
        }
    }
    if (used != market.offer_count()) add(found, "the transfer offer count %lld differs from the %lld used slots", market.offer_count(), used);
    int proposals = 0;
    for (std::int32_t slot = 0; slot < market.negotiation_capacity(); ++slot) {
        const TRANSFER_OFFER* proposal = market.get_negotiation_slot(slot);
        if (!proposal) continue;
        ++proposals;
        // The same link seen from the other end: this finds a counter-proposal whose offer is gone
        // or names a different one.
        const std::int32_t index = proposal->index;
        const TRANSFER_OFFER* offer = index >= 0 && index < capacity ? market.get_offer_slot(index) : nullptr;
        if (!offer || offer->negotiation != slot) add(found, "counter-proposal %lld points at offer %lld, which does not name it", slot, index);
    }
    if (proposals != market.negotiation_count())
        add(found, "the counter-proposal count %lld differs from the %lld used slots", market.negotiation_count(), proposals);
    for (std::size_t person = 0; person < offers_for.size(); ++person) {
        const STAFF_TRANSFER_INFO info = market.get_staff_info(static_cast<std::int32_t>(person));
        // The stored counts are expected to stop at 255, so 300 offers must show as 255. The
        // message packs both counts into one number: 3 offers and 2 part exchanges print as 3002,
        // and the market's own figure is printed uncapped.
        if (info.offer_count != std::min(offers_for[person], 255) || info.part_exchange_count != std::min(exchanges_for[person], 255))
            add(found, "person %lld counts %lld offers and part exchanges, the market holds %lld", static_cast<long long>(person),
                info.offer_count * 1000LL + info.part_exchange_count, offers_for[person] * 1000LL + exchanges_for[person]);
    }
    // Agreed moves in date order, each of an offer in state 19; each money record's person flagged, the arrays
    // in their order.
    const std::vector<FUTURE_TRANSFER>& future = market.future_transfers();
    for (std::size_t i = 0; i < future.size(); ++i) {
        const std::int32_t slot = future[i].offer;
        const TRANSFER_OFFER* offer = slot >= 0 && slot < capacity ? market.get_offer_slot(slot) : nullptr;
        if (!offer || offer->state != 19) add(found, "future transfer %lld names offer %lld, which is not agreed", static_cast<long long>(i), slot);
        // Moves on the same date may stand in any order.
        if (i > 0 && DATE(future[i].date).is_before(future[i - 1].date))
            add(found, "future transfer %lld comes before the date of the one ahead of it", static_cast<long long>(i));
    }
    // Works in one direction only: a record needs its flag, but a flag without a record is not
    // looked for. `what` is the format and takes the person's id.
    const auto flagged = [&](std::int32_t person, std::uint8_t flag, const char* what) {
        if ((market.get_staff_info(person).flags & flag) == 0) add(found, what, person);
    };
    const std::vector<NEXT_SALE_PERCENTAGE>& shares = market.next_sale_percentages();
    for (const NEXT_SALE_PERCENTAGE& share : shares) flagged(share.person, staff_next_sale, "person %lld has a sell-on record but no flag");
    // The market's own comparison function is used, so that this test and the array agree on what
    // sorted means.
    if (!std::is_sorted(shares.begin(), shares.end(), [](const auto& a, const auto& b) { return compare_next_sale_records(&a, &b) < 0; }))
        add(found, "the sell-on records are out of order");
    for (const bool international : {false, true}) {
        const std::vector<APPEARANCE_MONEY>& money =
            international ? market.international_appearance_money() : market.first_team_appearance_money();
        for (const APPEARANCE_MONEY& record : money)
            flagged(record.person, international ? staff_international_money : staff_first_team_money,
                    "person %lld has an appearance money record but no flag");
        // Only the person decides the order, so several records of one person may stand side by
        // side.
        if (!std::is_sorted(money.begin(), money.end(), [](const auto& a, const auto& b) { return a.person < b.person; }))
            add(found, "the appearance money records are out of order");
    }
    // The past transfers in date order; once 1 January has passed, none older than 52 weeks stays in memory.
    const std::vector<PAST_TRANSFER>& past = market.past_transfers();
    for (std::size_t i = 1; i < past.size(); ++i)
        if (DATE(past[i].date).is_before(past[i - 1].date)) {
            // The first break in the order is reported and the rest skipped, so a badly mixed list
            // gives one line, not hundreds.
            add(found, "past transfer %lld comes before the date of the one ahead of it", static_cast<long long>(i));
            break;
        }
    const DATE today = market.current_date();
    if (today.year != 0 && !past.empty() && today.day == 1) {
        // The cut-off lies 1 + 364 = 365 days before today. Looking at the front record is enough,
        // since it is the oldest when the list is in date order.
        const DATE cut_off = today.subtract_days(1).subtract_weeks(52);
        if (DATE(past.front().date).is_before(cut_off))
            add(found, "a past transfer older than 52 weeks stays in memory after 1 January");
    }
    if (const SHORTLIST_MANAGER* shortlists = market.shortlist_manager()) {
        // Both arrays are copied because the club array has to be sorted again, by person and then
        // club, before the two can be compared pair by pair. The person array is tested for that
        // order as it stands.
        std::vector<SHORTLIST_PAIR> persons = shortlists->by_person();
        std::vector<SHORTLIST_PAIR> clubs = shortlists->by_club();
        const auto order = [](const SHORTLIST_PAIR& a, const SHORTLIST_PAIR& b) {
            return a.person != b.person ? a.person < b.person : a.club < b.club;
        };
        const bool sorted = std::is_sorted(persons.begin(), persons.end(), order);
        std::sort(clubs.begin(), clubs.end(), order);
        const bool same = persons.size() == clubs.size() &&
                          std::equal(persons.begin(), persons.end(), clubs.begin(), [](const SHORTLIST_PAIR& a, const SHORTLIST_PAIR& b) {
                              return a.person == b.person && a.club == b.club;
                          });
        if (!sorted || !same)
            add(found, "the shortlist pair arrays disagree (%lld by person, %lld by club)", static_cast<long long>(persons.size()),
                static_cast<long long>(clubs.size()));
    }
}

// With an empty `seen` the first call compares nothing and only takes the snapshot. Later calls
// judge just the holders found in both snapshots at the same club.
void check_work_permit_counts(const TRANSFER_MANAGER& market, const std::vector<int>& counted_matches,
                              const std::vector<int>& unrecorded_matches, std::vector<PERMIT_COUNT>& seen,
                              std::uint64_t& unavailable_seen, std::vector<std::string>& found)
{
    const DATABASE_TABLES& t = database_tables();
    const auto matches_of = [](const std::vector<int>& matches, std::int32_t club) {
        // A club without an entry, or a person without a club, counts as 0 matches.
        return club >= 0 && static_cast<std::size_t>(club) < matches.size() ? matches[static_cast<std::size_t>(club)] : 0;
    };
    std::vector<PERMIT_COUNT> now;
    now.reserve(market.work_permits().size());
    bool could_grow = false;
    bool grew = false;
    for (const WORK_PERMIT& permit : market.work_permits()) {
        const std::int32_t person = permit.person;
        const STAFF* holder = t.staff.get(person);
        if (!holder) continue;
        const std::int32_t club = holder->club;
        const PERMIT_COUNT count{person, club, int{permit.played} + int{permit.missed}};
        now.push_back(count);
        // The binary search relies on `seen` being sorted by person, which the sort at the end of
        // the previous call provides.
        const auto before = std::lower_bound(seen.begin(), seen.end(), person,
                                             [](const PERMIT_COUNT& c, std::int32_t id) { return c.person < id; });
        // A new holder or one who has changed clubs has no earlier count to compare with. He is
        // already in `now`, so the next call can judge him.
        if (before == seen.end() || before->person != person || before->club != club) continue;
        const int matches = matches_of(counted_matches, club);
        const int added = count.count - before->count;
        // A holder away with a national side misses no match of his club.
        const NATIONAL_DUTY_ON_DATE_SERVICES& duty = service<NATIONAL_DUTY_ON_DATE_SERVICES>();
        const DATE today = game_state().today;
        // Only recorded matches are proof that a count should have grown. Yesterday's duty is
        // tested as well as today's.
        if (matches > 0 && duty.get_duty_team(*holder, today) < 0 && duty.get_duty_team(*holder, today.subtract_days(1)) < 0)
            could_grow = true;
        if (added > 0) grew = true;
        // With 2 counted and 1 unrecorded match a growth of 3 passes and 4 is reported.
        if (added > matches + matches_of(unrecorded_matches, club))
            add(found, "permit holder %lld counts %lld more matches, his club %lld played fewer that count", person, added, club);
    }
    // A holder who was injured, banned, away or ineligible for his club's match grows no count: with few
    // holders (a small nation) that alone may leave every count as it was.
    const bool someone_unavailable = market.permit_holders_unavailable() != unavailable_seen;
    unavailable_seen = market.permit_holders_unavailable();
    if (could_grow && !grew && !someone_unavailable) add(found, "the permit holders' clubs played matches that count and no permit count grew");
    std::sort(now.begin(), now.end(), [](const PERMIT_COUNT& a, const PERMIT_COUNT& b) { return a.person < b.person; });
    seen = std::move(now);
}

void check_squad_limits(std::vector<std::string>& found)
{
    DATABASE_TABLES& t = database_tables();
    // The staff each club employs by job: coaches, physios, scouts, assistant managers.
    constexpr int limits[4] = {5, 3, 7, 1};
    constexpr const char* jobs[4] = {"coaches", "physios", "scouts", "assistant managers"};
    // One row per club, indexed by club id. A negative table count is raised to 0 first, as it
    // would turn into a huge size in the cast.
    std::vector<std::array<int, 4>> staff(static_cast<std::size_t>(std::max(t.clubs.count, 0)), std::array<int, 4>{});
    for (const STAFF& person : t.staff.counted()) {
        const CLUB* club = t.clubs.get(person.club);
        if (!club) continue;
        const int job = person.club_job;
        // The job codes do not follow the order of the groups: 8, 10, 9 and 6 become 0, 1, 2 and
        // 3. Other jobs give -1 and are not limited.
        const int group = job == 8 ? 0 : job == 10 ? 1 : job == 9 ? 2 : job == 6 ? 3 : -1;
        if (group >= 0) ++staff[static_cast<std::size_t>(club->id)][static_cast<std::size_t>(group)];
    }
    for (CLUB& club : t.clubs.counted()) {
        if (is_national_team(&club)) continue;
        const int squad = count_club_squad_players(&club, 0, 0);
        if (squad > 50) add(found, "club %lld has %lld squad players with its affiliated club, more than 50", club.id, squad);
        for (int g = 0; g < 4; ++g) {
            const int held = staff[static_cast<std::size_t>(club.id)][static_cast<std::size_t>(g)];
            // Holding exactly the limit is allowed: 5 coaches pass and 6 are reported.
            if (held > limits[g]) {
                // The line is formatted here because add takes numbers only, and this one needs
                // the name of the job.
                char text[200];
                std::snprintf(text, sizeof text, "club %d has %d %s, more than %d", static_cast<int>(club.id), held, jobs[g], limits[g]);
                found.emplace_back(text);
            }
        }
    }
}
