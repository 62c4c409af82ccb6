// The scout report requests of the human clubs and the evening step that answers or drops them.
#include <algorithm>
#include <array>

#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/comp/fix_man.h"
#include "code/scouting/fog_of_war.h"
#include "code/scouting/next_opposition.h"
#include "code/scouting/scout_manager.h"
#include "code/scouting/scout_watch.h"
#include "code/scouting/scout_work.h"
#include "code/services/match_stats_block.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/national_teams.h"
#include "code/services/transfers.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/database/national_sides.h"
#include "base/random.h"
#include "code/services/finance.h"
#include "code/services/fixtures.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

namespace {

// When the request vector is full, add_scout_report_request reserves room for this many more
// entries instead of leaving the step to the library.
constexpr std::int32_t request_growth = 10;
// Used as two limits: process_day drops a request whose progress has reached it, and
// assess_request stops after this many assessments.
constexpr int reports_per_request = 3;
// A request aged exactly 30 days still waits; day 31 is the first on which process_day looks
// further at it.
constexpr int request_wait_days = 30;
// A request of exactly 365 days is kept, one of 366 is dropped.
constexpr int request_life_days = 365;
constexpr int request_horizon_days = 14;

// Sorts by person first, then by club. The binary searches in add_scout_report_request and
// find_request depend on requests_ being in this order.
bool request_before(const SCOUT_REPORT_REQUEST& a, const SCOUT_REPORT_REQUEST& b)
{
    const std::int32_t ap = a.person, bp = b.person, ac = a.club, bc = b.club;
    return ap != bp ? ap < bp : ac < bc;
}

// The club of the call: the given one, else the club of the human at the screen; null after an error report.
const CLUB* club_of_call(const CLUB* club)
{
    if (club) return club;
    const STAFF* human = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    const CLUB* own = human ? database_tables().clubs.get(human->club) : nullptr;
    if (!own) REPORT_ERROR();
    return own;
}

// Needs requests in request_before order and gives end() when the pair is absent. The iterator
// must be used before the vector is next changed.
std::vector<SCOUT_REPORT_REQUEST>::iterator find_request(std::vector<SCOUT_REPORT_REQUEST>& requests, std::int32_t person,
                                                         std::int32_t club)
{
    SCOUT_REPORT_REQUEST key{};
    key.person = person;
    key.club = club;
    // lower_bound stops at the first entry not below the key, which may be a different pair. With
    // (5,2), (5,9), (8,1) and key (5,4) it lands on (5,9), so person and club are compared again
    // below.
    auto at = std::lower_bound(requests.begin(), requests.end(), key, request_before);
    if (at == requests.end()) return at;
    const std::int32_t p = at->person, c = at->club;
    return p == person && c == club ? at : requests.end();
}

}  // namespace

// Returns 1 once the request is stored, 0 without a person or club. An existing request for the
// same pair does not block the insert.
int SCOUT_MANAGER::add_scout_report_request(const STAFF* person, const CLUB* club)
{
    club = club_of_call(club);
    if (!person || !club) {
        if (!person) REPORT_ERROR();
        return 0;
    }
    if (requests_.size() == requests_.capacity()) requests_.reserve(requests_.size() + request_growth);
    SCOUT_REPORT_REQUEST request{};
    request.club = club->id;
    request.person = person->id;
    request.date = game_state().today;
    request.progress = 0;
    // Inserting at the upper bound keeps the vector sorted without a new sort and puts a repeated
    // pair behind the earlier one.
    requests_.insert(std::upper_bound(requests_.begin(), requests_.end(), request, request_before), request);
    return 1;
}

// Erases a single entry, the first one found for the pair, and returns 1; 0 means there was
// nothing to erase. Erasing leaves the remaining order intact.
int SCOUT_MANAGER::remove_scout_report_request(const STAFF* person, const CLUB* club)
{
    club = club_of_call(club);
    if (!person || !club) return 0;
    const auto at = find_request(requests_, person->id, club->id);
    if (at == requests_.end()) return 0;
    requests_.erase(at);
    return 1;
}

// Changes progress and date in place. Neither field takes part in request_before, so the vector
// stays sorted.
int SCOUT_MANAGER::advance_scout_report_request(const STAFF* person, const CLUB* club)
{
    club = club_of_call(club);
    if (!person || !club) return 0;
    const auto at = find_request(requests_, person->id, club->id);
    if (at == requests_.end()) return 0;
    at->progress = static_cast<std::uint8_t>(at->progress + 1);
    at->date = DATE::DATE_from_dmy(27, 4, 1969);
    return 1;
}

// The result is a flag, not a count. A null list asks just whether a request exists; otherwise the
// list is cleared first, even if no club is found, and receives copies of the staff records.
// Requests whose person has no record are skipped.
int SCOUT_MANAGER::get_requested_players(const CLUB* club, std::vector<STAFF>* list) const
{
    club = club_of_call(club);
    if (list) list->clear();
    if (!club) return 0;
    int found = 0;
    for (const SCOUT_REPORT_REQUEST& request : requests_) {
        const STAFF* person = request.club == club->id ? database_tables().staff.get(request.person) : nullptr;
        if (!person) continue;
        found = 1;
        if (list) list->push_back(*person);
    }
    return found;
}

// Refuses when three things hold together: balance below 1000000, reputation below 5000, and a
// nation outside the club's own region. With 400000 and reputation 3000 a foreign region gives 0,
// the home region 1; a balance of exactly 1000000 gives 1 anywhere.
int SCOUT_MANAGER::can_afford_scouting(std::int32_t nation, const CLUB* club) const
{
    club = club_of_call(club);
    if (!club) return 0;
    std::int64_t balance = 0;
    // A balance that cannot be read counts as affordable.
    if (!service<FINANCE_SERVICES>().get_balance(*club, &balance)) return 1;
    return balance < 1000000 && club->reputation < 5000 && region_of(nation) != region_of(club->nation) ? 0 : 1;
}

// The answers are 0 when one of the manager's scouts covers the nation, 1 when none does but the
// club can afford it, 2 when there is no usable person, club, nation, human manager or scout, 3
// when a report already exists, and 4 when a scout exists but the money does not.
int SCOUT_MANAGER::can_scout_player(const STAFF* person, const CLUB* club) const
{
    club = club_of_call(club);
    if (!person || !club) {
        if (!person) REPORT_ERROR();
        // Nothing to offer.
        return 2;
    }
    if (has_scout_report(person->id, club->id, 0)) return 3;
    const std::int32_t nation = home_nation(*person);
    if (nation < 0) return 2;
    // The searches of the club's manager, when he is one of the humans.
    const STAFF* human = database_tables().staff.get(club->manager);
    // The human managers occupy the last scout_human_slots staff records, so a slot number is the
    // id minus the first of those. With 1000 records and 4 slots, first is 996 and id 998 is slot
    // 2; ids below 996 come out negative and are rejected.
    const int first = static_cast<int>(database_tables().staff.size()) - scout_human_slots;
    const int h = human ? human->id - first : -1;
    if (h < 0 || h >= scout_human_slots) return 2;
    bool has_scout = false;
    for (int slot = 0; slot < searches_per_human; ++slot) {
        // The searches lie in one flat array, human after human, so slot s of human h is at h *
        // searches_per_human + s.
        const PLAYER_SEARCH& search = searches_[static_cast<std::size_t>(h * searches_per_human + slot)];
        if (search.kind() != search_kind_scout || !search.get_scout()) continue;
        has_scout = true;
        if (search.covers_nation(nation)) return 0;
    }
    if (!has_scout) return 2;
    return can_afford_scouting(nation, club) ? 1 : 4;
}

// Does its work when time_of_day is 2 and otherwise returns 0 untouched. Requests are settled
// first, their reports go out in one batch, and then the humans' searches run.
int SCOUT_MANAGER::process_day()
{
    const GAME_STATE& state = game_state();
    if (state.time_of_day != 2) return 0;
    const DATE today = state.today;
    const DATE horizon = today.add_days(request_horizon_days);
    const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    std::vector<SCOUT_WATCH_REPORT> evening;
    // The header has no increment because i moves on just for a request that is kept. Dropping B
    // from A, B, C, D leaves A, D, C with i still at B's old place, so D is examined next.
    for (std::size_t i = 0; i < requests_.size();) {
        const SCOUT_REPORT_REQUEST request = requests_[i];
        const CLUB* club = database_tables().clubs.get(request.club);
        const STAFF* person = database_tables().staff.get(request.person);
        const STAFF_CONTRACT* contract = person ? contracts.get_contract(*person) : nullptr;
        const DATE asked = request.date;
        const int age = today.days_since(asked);
        // The null tests must come first, since the later terms dereference club and person.
        // Besides age and progress, a request ends when the club is no longer run by a human or
        // the person already belongs to it or has a contract with it.
        bool drop = !club || !person || !managers.is_human_managed_club(*club, 1, 1, nullptr, 0) ||
                    person->club == request.club || (contract && contract->club == request.club) ||
                    age > request_life_days || request.progress >= reports_per_request;
        // Scouts get a month to see him play before anything else is decided.
        if (!drop && age <= request_wait_days) {
            ++i;
            continue;
        }
        // Checked after the waiting period, so a person with this status during the first 30 days
        // keeps his request.
        if (!drop) drop = service<INJURY_SERVICES>().get_injury_status(*person) == 2;
        if (!drop) {
            const std::int32_t nation = home_nation(*person);
            // Without a known nation no scout can be matched; the request stays and is tried again
            // the next evening until its age ends it.
            if (nation < 0) {
                ++i;
                continue;
            }
            // A player his club does not count on is judged at once; one whose club plays soon is left for a
            // scout to see at a match.
            const CLUB* his_club = database_tables().clubs.get(person->club);
            if (his_club) {
                // The status sits above the low four bits: 0x63 >> 4 gives 6. A contract with a
                // club other than his current one gives -1, which is not among the unwanted
                // values.
                const int status = contract && contract->club == his_club->id ? contract->status_language >> 4 : -1;
                const bool unwanted = status == 0 || status == 6 || status == 7;
                // A fixture found within the 14 days postpones the decision to the next evening. A
                // person without a club skips this test and is assessed directly.
                if (!unwanted && service<FIXTURE_LIST_SERVICES>().get_next_fixture(*his_club, today, horizon)) {
                    ++i;
                    continue;
                }
            }
            assess_request(*person, *club, nation, evening);
            // The request is finished after this one attempt, even when no scout covered the
            // nation and no report was added.
            drop = true;
        }
        // The last request takes the gap and is examined next.
        requests_[i] = requests_.back();
        // If the dropped request is itself the last, the assignment above copies it onto itself
        // and this line removes it.
        requests_.pop_back();
    }
    send_watch_news(evening);
    // Filling gaps from the back breaks the order, so it must be restored before find_request or
    // the next insert searches the vector.
    std::sort(requests_.begin(), requests_.end(), request_before);
    // Each active human's searches take their daily step (an assignment acts only on its report days).
    const std::int32_t first = database_tables().staff.size() - scout_human_slots;
    for (int h = scout_human_slots - 1; h >= 0; --h) {
        const STAFF* human = database_tables().staff.get(first + h);
        if (!human || human->kind != 1) continue;
        for (int slot = 0; slot < searches_per_human; ++slot) {
            PLAYER_SEARCH& search = searches_[static_cast<std::size_t>(h * searches_per_human + slot)];
            if (search.kind() == search_kind_scout && search.get_scout()) search.process_day();
        }
    }
    return 1;
}

// Lets the covering scouts of the club's human manager judge the person, in slot order. With five
// covering searches the first three are used. Reports are appended for the caller to send, and
// nothing is added when the manager is not in a human slot.
void SCOUT_MANAGER::assess_request(const STAFF& person, const CLUB& club, std::int32_t nation,
                                   std::vector<SCOUT_WATCH_REPORT>& reports)
{
    const STAFF* human = database_tables().staff.get(club.manager);
    const int h = human ? human->id - (static_cast<int>(database_tables().staff.size()) - scout_human_slots) : -1;
    if (h < 0 || h >= scout_human_slots) return;
    int assessed = 0;
    for (int slot = 0; slot < searches_per_human && assessed < reports_per_request; ++slot) {
        PLAYER_SEARCH& search = searches_[static_cast<std::size_t>(h * searches_per_human + slot)];
        if (search.kind() != search_kind_scout || !search.get_scout() || !search.covers_nation(nation)) continue;
        SCOUT_WATCH_REPORT report{};
        search.assess_person(person, &report, -1000, assess_requested, nullptr, nullptr, 0);
        // Counted before the report is examined, so an assessment that yields nothing still uses
        // up one of the three.
        ++assessed;
        if (report.kind >= 0) reports.push_back(report);
    }
}

// Fills the list with distinct ids in ascending order, limited to competitions that have fixture
// dates and are inside their time window. Returns 0 just for a null list, so 1 can come with an
// empty one.
int SCOUT_MANAGER::get_scoutable_competitions(std::vector<std::int32_t>* list) const
{
    if (!list) {
        REPORT_ERROR();
        return 0;
    }
    list->clear();
    service<NATIONAL_TEAM_SERVICES>().list_competitions(*list);
    // std::unique removes neighbouring duplicates, so equal ids have to be brought together first.
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
    const DATE today = game_state().today;
    std::erase_if(*list, [&](std::int32_t id) {
        COMP* running = id >= 0 && database_tables().comps.get(id) ? get_comp_object(id) : nullptr;
        const std::vector<COMP_DATE_ENTRY> dates = running ? running->get_fixture_dates() : std::vector<COMP_DATE_ENTRY>{};
        if (dates.empty()) return true;
        const DATE first = DATE::DATE_from_day_of_year(dates.front().day, static_cast<std::uint16_t>(dates.front().year));
        const DATE last = DATE::DATE_from_day_of_year(dates.back().day, static_cast<std::uint16_t>(dates.back().year));
        // The window opens a week before the first date and closes a week before the last. Dates
        // from day 100 to day 300 exclude the competition before day 93 and after day 293.
        return today.is_before(first.add_days(-7)) || last.add_days(-7).is_before(today);
    });
    return 1;
}

// Returns 0 unless this is a scout search whose scout has a club and the nation exists. An
// assignment restricts the scout to its targets; without one, region, EU status, his own
// nationalities and finally money decide.
int PLAYER_SEARCH::covers_nation(std::int32_t nation) const
{
    const STAFF* scout_record = kind() == search_kind_scout ? get_scout() : nullptr;
    const NATION* target = database_tables().nations.get(nation);
    const CLUB* club = scout_record ? database_tables().clubs.get(scout_record->club) : nullptr;
    if (!scout_record || !target || !club) return 0;
    // Negative ids, region 255 and zero flags mean that nothing is set.
    const bool assigned = watched_club >= 0 || target_nation >= 0 || target_region != 255 || target_competition >= 0 ||
                          youth != 0 || next_opposition != 0;
    if (assigned) {
        const CLUB* watched = database_tables().clubs.get(watched_club);
        // Competition, youth and next-opponent settings make a search assigned but name no nation,
        // so a search with just those covers none here.
        return (watched && watched->nation == nation) || target_nation == nation ||
               (target_region != 255 && target_region == target->region);
    }
    const NATION* home = database_tables().nations.get(club->nation);
    if (!home) return 0;
    // Two nations with EU status count as within reach even when their regions differ.
    if ((home->eu_status && target->eu_status) || home->region == target->region) return 1;
    // A scout who is no foreigner there.
    if (scout_record->nation == nation || scout_record->second_nation == nation) return 1;
    const SCOUT_MANAGER* scouts = get_scout_manager();
    return scouts && scouts->can_afford_scouting(nation, club) ? 1 : 0;
}

// True when a watched club plays, or when a requested person could appear for one of the two
// sides. Requests of all clubs are considered, and one suitable person is enough.
int SCOUT_MANAGER::is_fixture_watched(const FIXTURE& fixture) const
{
    if (fixture.comp_id < 0) return 0;
    const std::vector<std::int32_t>& watched = watched_clubs();
    // The unary plus passes std::find a temporary copy of the id rather than a reference to the
    // fixture's field.
    if (std::find(watched.begin(), watched.end(), +fixture.home_id) != watched.end() ||
        std::find(watched.begin(), watched.end(), +fixture.away_id) != watched.end())
        return 1;
    const TRANSFER_RULE_SERVICES& rules = service<TRANSFER_RULE_SERVICES>();
    for (const SCOUT_REPORT_REQUEST& request : requests_) {
        const STAFF* person = database_tables().staff.get(request.person);
        if (!person) continue;
        // Picks the side he would play for, club before national side. With club 12 and national
        // side 400, a fixture of 400 against 77 gives 400; if neither side is his, -1 finds no
        // club and the request is passed over.
        const std::int32_t side_id = person->club == fixture.home_id || person->club == fixture.away_id ? person->club
                                     : person->national_side == fixture.home_id || person->national_side == fixture.away_id
                                         ? person->national_side
                                         : -1;
        const CLUB* side = database_tables().clubs.get(side_id);
        if (!side) continue;
        // The work permit question applies to clubs, so national teams bypass it.
        if (!is_national_team(side) && rules.needs_work_permit(*person, *side, 0)) continue;
        if (service<INJURY_SERVICES>().get_injury_status(*person) == 2 ||
            service<DISCIPLINE_SERVICES>().is_banned(*person, fixture.comp_id) ||
            service<NATIONAL_DUTY_SERVICES>().is_on_national_duty(*person))
            continue;
        // A result of 0 is the one taken as eligible.
        if (rules.check_player_eligibility(*person, fixture.comp_id) == 0) return 1;
    }
    return 0;
}

// Widens is_fixture_watched by the scout searches assigned to the fixture's competition.
int SCOUT_MANAGER::is_fixture_scouted(const FIXTURE& fixture) const
{
    if (is_fixture_watched(fixture)) return 1;
    if (fixture.comp_id < 0) return 0;
    for (const PLAYER_SEARCH& search : searches_)
        if (search.kind() == search_kind_scout && search.target_competition == fixture.comp_id && search.get_scout()) return 1;
    return 0;
}

// Shows a played fixture to the scout searches it may concern and sends their reports together at
// the end.
void SCOUT_MANAGER::process_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block)
{
    std::vector<SCOUT_WATCH_REPORT> reports;
    const std::int32_t first = database_tables().staff.size() - scout_human_slots;
    const bool first_teams = fixture.home_level != 0 && fixture.away_level != 0;
    // A watched club's report takes the match in; a requested person may be in it.
    const std::vector<std::int32_t>& watched = watched_clubs();
    // When this is true, every search with a scout takes part, whatever its assignment.
    const bool reported = !requests_.empty() || std::find(watched.begin(), watched.end(), +fixture.home_id) != watched.end() ||
                          std::find(watched.begin(), watched.end(), +fixture.away_id) != watched.end();
    for (int h = scout_human_slots - 1; h >= 0; --h) {
        const STAFF* human = database_tables().staff.get(first + h);
        if (!human || human->kind != 1) continue;
        // The test for a non-negative club keeps a human without one from matching a fixture side
        // that is also negative.
        const bool own_match = human->club >= 0 && (human->club == fixture.home_id || human->club == fixture.away_id);
        // The searches that may act on this fixture; most fixtures concern nobody's scouts, and they cost a
        // few comparisons.
        std::array<int, searches_per_human> acting{};
        int count = 0;
        for (int slot = 0; slot < searches_per_human; ++slot) {
            const PLAYER_SEARCH& search = searches_[static_cast<std::size_t>(h * searches_per_human + slot)];
            if (search.kind() != search_kind_scout || !search.get_scout()) continue;
            const bool repoint = search.next_opposition && first_teams && own_match;
            const bool competition = search.target_competition >= 0 && search.target_competition == fixture.comp_id;
            // At most one entry is written per slot, so the array cannot overflow.
            if (repoint || competition || reported) acting[static_cast<std::size_t>(count++)] = slot;
        }
        // Visited in a random order, so that no slot's scout is always the first to see a match.
        for (int left = count; left > 0; --left) {
            // Draws without repetition by moving the last remaining entry into the picked place.
            // From 0, 2, 3 a pick of 0 visits slot 0 and leaves 3, 2. With one entry left no
            // random number is used.
            const int pick = left > 1 ? random_number(left) : 0;
            const int slot = acting[static_cast<std::size_t>(pick)];
            acting[static_cast<std::size_t>(pick)] = acting[static_cast<std::size_t>(left - 1)];
            PLAYER_SEARCH& search = searches_[static_cast<std::size_t>(h * searches_per_human + slot)];
            // After the club's own first-team match its scout turns to the next opponent.
            if (search.next_opposition && first_teams && own_match) search.set_assignment(-1, 0, -1, 0, search.next_opposition);
            // Comes after the change of assignment, so the search handles this match with its new
            // setting.
            search.process_fixture(fixture, block, &reports);
        }
    }
    send_watch_news(reports);
}
