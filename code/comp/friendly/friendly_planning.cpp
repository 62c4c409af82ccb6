// The computer's pre-season planning for its clubs, twice a year: at most one friendly tournament per nation
// between two seasons, tours abroad for some clubs, and four to six single friendlies for most clubs, kept as
// planned friendlies and requested one week before their date.
//
// The special competition of the planning is the summer continental cup (its clubs are busy in the
// pre-season of day 174). The per-nation cut-off of the host search is not kept: every off-season nation may
// host one tournament.
#include <algorithm>
#include <optional>

#include "base/langlib.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/cup.h"
#include "code/comp/friendly.h"
#include "code/comp/friendly/friendly_common.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"

using namespace friendly_detail;

namespace {

// One club's row in the work table. Tournaments, tours and single friendlies all read and update
// the same row, so what one step plans limits the next. Window values are day offsets from the
// planning day, with -1 for no window.
struct PLANNING_ENTRY {
    std::int32_t club = -1;
    int planned = 0;
    int band = 0;  // reputation / 500
    std::int32_t nation = -1;
    std::vector<std::int32_t> opponents;
    int earliest = -1;
    int latest = -1;
    // An empty list differs from no list: its mere presence keeps a club out of computer
    // tournaments, while is_busy_near finds no date in it and still allows single friendlies.
    std::optional<std::vector<DATE>> busy;  // none: no list yet

    bool has_window() const { return earliest >= 0 && latest >= 0; }
    bool met(std::int32_t other) const { return std::find(opponents.begin(), opponents.end(), other) != opponents.end(); }
    void add_busy(const DATE& date)
    {
        if (!busy) busy.emplace();
        busy->push_back(date);
    }
};

// True from 52 weeks before the coming season's end up to and including the day the season starts.
// With a season from 10 August 2002 to 20 May 2003, that is 21 May to 10 August 2002. Nations
// without selection flags never count.
bool off_season(const KEY_NATION& entry, const DATE& now)
{
    return entry.nation && entry.nation->selection_flags && !(entry.season_start < now) &&
           !(now < entry.season_end.subtract_weeks(52));
}

// One side naming the other among its three rivals is enough.
bool are_rivals(const CLUB& a, const CLUB& b)
{
    for (int i = 0; i < 3; ++i) {
        const std::int32_t ra = a.rivals[i], rb = b.rivals[i];
        if (ra == b.id || rb == a.id) return true;
    }
    return false;
}

// The link counts if either nation lists the other as a partner; an unknown nation has no links.
// The opponent searches turn down a club from a linked nation in half the cases.
bool linked_nations(std::int32_t a, std::int32_t b)
{
    const NATION* na = nation_at(a);
    const NATION* nb = nation_at(b);
    if (!na || !nb) return false;
    const std::int32_t la[3] = {na->friendly_partner_1, na->friendly_partner_2, na->friendly_partner_3};
    const std::int32_t lb[3] = {nb->friendly_partner_1, nb->friendly_partner_2, nb->friendly_partner_3};
    return std::find(la, la + 3, b) != la + 3 || std::find(lb, lb + 3, a) != lb + 3;
}

// One planning run's work table and its operations.
class PLANNER {
public:
    // Builds one row per club that is not a national team and has a nation, then two indexes over
    // the rows. The rows must be sorted before the indexes are made, and must not be reordered or
    // resized afterwards, since the indexes hold positions and the methods pass row pointers
    // around.
    PLANNER(class FRIENDLY& owner, const DATE& now) : friendly(owner), today_date(now)
    {
        // On this planning day, and not on others, special_today bars the clubs of the special
        // competition.
        special_day = owner.arrangement_date.day == owner.arrangement_day_a;
        for (const CLUB& club : database_tables().clubs.counted()) {
            if (is_national_team(&club)) continue;
            const std::int32_t nation = club_nation(club);
            if (nation < 0) continue;
            PLANNING_ENTRY entry;
            entry.club = club.id;
            // Integer division: a reputation of 7400 gives band 14.
            entry.band = club.reputation / 500;
            entry.nation = nation;
            rows.push_back(std::move(entry));
        }
        // The binary search in pick_tournament_partner needs the bands in falling order.
        std::stable_sort(rows.begin(), rows.end(), [](const PLANNING_ENTRY& a, const PLANNING_ENTRY& b) { return a.band > b.band; });
        // Indexed by club id; -1 stays for clubs without a row, such as national teams.
        row_of_club.assign(static_cast<std::size_t>(std::max(0, database_tables().clubs.size())), -1);
        for (std::size_t i = 0; i < rows.size(); ++i) row_of_club[static_cast<std::size_t>(rows[i].club)] = static_cast<int>(i);
        by_nation.resize(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) by_nation[i] = static_cast<int>(i);
        // Groups the row numbers by nation so that nation_rows can return a nation's clubs as one
        // unbroken run.
        std::stable_sort(by_nation.begin(), by_nation.end(), [this](int a, int b) {
            const auto& ra = rows[static_cast<std::size_t>(a)];
            const auto& rb = rows[static_cast<std::size_t>(b)];
            return ra.nation != rb.nation ? ra.nation < rb.nation : ra.band > rb.band;
        });
    }

    void set_planning_windows();
    void plan_computer_tournaments_and_tours();
    void plan_club_friendlies();

private:
    // Returns null for an id out of range and for a club that has no row.
    PLANNING_ENTRY* row(std::int32_t club)
    {
        if (club < 0 || static_cast<std::size_t>(club) >= row_of_club.size()) return nullptr;
        const int index = row_of_club[static_cast<std::size_t>(club)];
        return index < 0 ? nullptr : &rows[static_cast<std::size_t>(index)];
    }
    // The rows of a nation in the pointer array, best band first.
    std::span<const int> nation_rows(std::int32_t nation) const
    {
        const auto first = std::lower_bound(by_nation.begin(), by_nation.end(), nation,
                                            [this](int r, std::int32_t n) { return rows[static_cast<std::size_t>(r)].nation < n; });
        auto last = first;
        while (last != by_nation.end() && rows[static_cast<std::size_t>(*last)].nation == nation) ++last;
        // Built from the array start plus an offset, because first may be the end iterator, which
        // must not be dereferenced. A nation without clubs gives an empty span.
        return {by_nation.data() + (first - by_nation.begin()), static_cast<std::size_t>(last - first)};
    }
    // `each(row, club)` for the rows of every key nation in its off season, nation by nation, best band first.
    template <class EACH>
    void each_off_season_row(EACH each)
    {
        for (int e = 0; e < key_nation_total; ++e) {
            const KEY_NATION& entry = get_key_nation(e);
            // Tested against the planning day, so tours and single friendlies start only from
            // clubs whose nation is between seasons.
            if (!off_season(entry, today_date)) continue;
            for (int r : nation_rows(entry.nation->id)) {
                PLANNING_ENTRY& item = rows[static_cast<std::size_t>(r)];
                each(item, *club_at(item.club));
            }
        }
    }
    bool special(const CLUB& club) const
    {
        // The test for a negative id keeps a club without a continental competition from matching
        // should the cup's own id be -1.
        const std::int32_t comp = club.continental_comp_id;
        return comp >= 0 && comp == INTER_TOTO_CUP;
    }
    bool special_today(const CLUB& club) const { return special_day && special(club); }
    // Writes the meeting to both rows, so met gives the same answer whichever club is asked.
    static void pair(PLANNING_ENTRY& a, PLANNING_ENTRY& b)
    {
        a.opponents.push_back(b.club);
        b.opponents.push_back(a.club);
    }
    PLANNING_ENTRY* pick_tournament_partner(const PLANNING_ENTRY& host, int target, std::span<const std::int32_t> chosen);
    std::int32_t pick_tour_nation(const PLANNING_ENTRY& host);
    PLANNING_ENTRY* pick_tour_opponent(const PLANNING_ENTRY& host, int target, std::int32_t nation);
    void schedule_tour(PLANNING_ENTRY& host, const std::vector<PLANNING_ENTRY*>& opponents);
    void create_computer_tournament(const std::array<PLANNING_ENTRY*, 4>& teams, int kind);
    bool plan_friendly(PLANNING_ENTRY& requester, PLANNING_ENTRY& home, PLANNING_ENTRY& away);
    // Busy on the day itself, the day before or the day after. This keeps at least one free day
    // between two planned matches.
    static bool is_busy_near(const PLANNING_ENTRY& entry, const DATE& date)
    {
        if (!entry.busy) return false;
        for (const DATE& d : *entry.busy)
            if (std::abs(d.days_since(date)) <= 1) return true;
        return false;
    }
    // A division without a competition object does not count as running; its clubs neither tour
    // nor ask for friendlies of their own.
    bool in_running_division(const CLUB& club) const
    {
        const std::int32_t division = club.division;
        return get_comp_object(division) != nullptr;
    }

    class FRIENDLY& friendly;
    DATE today_date;
    bool special_day = false;
    std::vector<PLANNING_ENTRY> rows;  // band, highest first
    std::vector<int> row_of_club;
    std::vector<int> by_nation;        // row indexes by nation, then band highest first
};

// Sets the window of each club in a selected nation: it closes one week before the season starts
// and opens 18 days earlier, but not sooner than three days from now. Offsets are counted from
// today_date and later added to arrangement_date, so both must be the same day.
void PLANNER::set_planning_windows()
{
    for (int e = 0; e < key_nation_total; ++e) {
        const KEY_NATION& entry = get_key_nation(e);
        if (!entry.nation || !entry.nation->selection_flags) continue;
        const DATE start = entry.season_start.subtract_weeks(1);
        // Day offset across years, with each year taken as 365 days. If today is day 174 and the
        // season starts on day 221 of the same year, start is day 214, latest is 40 and earliest
        // is 22.
        const int latest = (start.year - today_date.year) * 365 + (start.day - today_date.day);
        // When the season is near, the minimum of 3 can reach or pass latest. The later steps
        // check for such an empty window and plan nothing in it.
        const int earliest = std::max(latest - 18, 3);
        std::int32_t noted[2] = {-1, -1};
        // Notes the first two entrants of the nation's super cup, if the cup exists and has them;
        // -1 stays otherwise and finds no row.
        if (entry.super_cup)
            if (auto* cup = dynamic_cast<CUP*>(get_comp_object(entry.super_cup->id)))
                for (std::size_t k = 0; k < 2 && k < cup->entrants.size(); ++k) noted[k] = cup->entrants[k].team;
        for (int r : nation_rows(entry.nation->id)) {
            auto& item = rows[static_cast<std::size_t>(r)];
            item.earliest = earliest;
            item.latest = latest;
        }
        // Opens an empty busy list. It blocks no date, but it keeps these clubs out of the
        // computer tournaments.
        for (std::int32_t club : noted)
            if (PLANNING_ENTRY* item = row(club); item && !item->busy) item->busy.emplace();
    }
}

// Walks down the table from about the target band and returns the first club that passes all
// tests. Some tests are random, so null does not prove that no club fits, and a repeated call may
// succeed. Nothing is recorded here; pairing and counting are up to the caller.
PLANNING_ENTRY* PLANNER::pick_tournament_partner(const PLANNING_ENTRY& host, int target, std::span<const std::int32_t> chosen)
{
    target = std::clamp(target, 1, 20);
    const CLUB* host_club = club_at(host.club);
    if (!host_club || rows.empty()) return nullptr;
    std::size_t from = 0;
    // Higher than any real band, so if no band from target to 20 has a club, the search starts at
    // the top of the table.
    int top_band = 1 << 30;
    for (int band = target; band <= 20; ++band) {
        // Finds the first row of exactly this band, else tries the next higher one. With target 12
        // and no club in band 12, the scan starts at the first club of band 13.
        const auto it = std::lower_bound(rows.begin(), rows.end(), band,
                                         [](const PLANNING_ENTRY& r, int b) { return r.band > b; });
        if (it != rows.end() && it->band == band) {
            from = static_cast<std::size_t>(it - rows.begin());
            top_band = band;
            break;
        }
    }
    const NATION* host_nation = nation_at(host.nation);
    const int reputation = host_club->reputation;
    // The fixed tests come before the drawn ones, so a club that cannot qualify costs no draw.
    const auto test = [&](PLANNING_ENTRY& candidate) {
        if (candidate.club == host.club || std::find(chosen.begin(), chosen.end(), candidate.club) != chosen.end()) return false;
        if (candidate.met(host.club)) return false;
        const CLUB& club = *club_at(candidate.club);
        if (special_today(club)) return false;
        // Two known windows must overlap. A club without a window is not turned down here.
        if (host.has_window() && candidate.has_window() &&
            (candidate.latest < host.earliest || host.latest < candidate.earliest))
            return false;
        if (are_rivals(club, *host_club)) return false;
        const std::int32_t d1 = club.division, d2 = host_club->division;
        // Clubs of the same division are not matched.
        if (d1 == d2) return false;
        const NATION* nation = nation_at(candidate.nation);
        // The host's reputation sets how far it may look: below 2000 its own nation, below 4000
        // its zone, below 8000 its continent, and from 8000 on anywhere. A host of 3500 stays in
        // its zone.
        if (reputation < 2000) {
            if (candidate.nation != host.nation) return false;
        } else if (reputation < 4000) {
            if (nation->zone != host_nation->zone) return false;
        } else if (reputation < 8000) {
            const std::int32_t c1 = nation->continent, c2 = host_nation->continent;
            if (c1 != c2) return false;
        }
        if (linked_nations(candidate.nation, host.nation) && random_number(2) == 0) return false;
        // The limit is drawn from 3 to 5. A candidate with three planned matches still passes, one
        // with four passes in two of three cases, one with five in one of three, and one with six
        // never.
        if (candidate.planned > random_number(3) + 3) return false;
        // A host with nothing planned may go abroad, one with a single match is refused a foreign
        // partner half the time, and with two or more it must stay in its nation.
        if (random_number(2) < host.planned && candidate.nation != host.nation) return false;
        // Just one in five suitable clubs is taken, which spreads the choice down the table
        // instead of always giving the first match.
        return random_number(5) == 1;
    };
    if (reputation < 2000) {
        // Only clubs of the host's nation can qualify: its run of the nation array, in the table's order.
        for (int r : nation_rows(host.nation)) {
            PLANNING_ENTRY& candidate = rows[static_cast<std::size_t>(r)];
            // Does for the nation's run what the start row does for the full table: it skips clubs
            // above the band found.
            if (candidate.band > top_band) continue;
            if (test(candidate)) return &candidate;
        }
        return nullptr;
    }
    for (std::size_t i = from; i < rows.size(); ++i)
        if (test(rows[i])) return &rows[i];
    return nullptr;
}

// Draws a number for each suitable nation and keeps the highest; on a tie the earlier nation
// stays. Returns -1 if none is suitable or the club's reputation is below 2000.
std::int32_t PLANNER::pick_tour_nation(const PLANNING_ENTRY& host)
{
    const CLUB* club = club_at(host.club);
    if (!club || club->reputation < 2000) return -1;
    const int band = FRIENDLY::get_reputation_band(club);
    const NATION* own = nation_at(host.nation);
    std::int32_t best = -1;
    int best_draw = -1;
    for (const NATION& nation : database_tables().nations.counted()) {
        if (nation.id == host.nation) continue;
        // The database keeps no separate tour flag: the strength and the level decide.
        if (nation.tour_weight < 20 || nation.tour_rank >= 3 || nation.reputation <= 4) continue;
        const std::int32_t c1 = nation.continent, c2 = own->continent;
        // Reputation band 2 tours within its own zone and continent, bands 3 and 4 within their
        // continent, and other bands have no such limit.
        if (band == 2 && (nation.zone != own->zone || c1 != c2)) continue;
        if ((band == 3 || band == 4) && c1 != c2) continue;
        const int draw = random_number(100);
        if (draw > best_draw) {
            best_draw = draw;
            best = nation.id;
        }
    }
    return best;
}

// Takes the nation's clubs from the best band down, skips those above target, and accepts a
// suitable one in half the cases. Null therefore may come from the draws alone. Dates are not
// compared here; schedule_tour does that.
PLANNING_ENTRY* PLANNER::pick_tour_opponent(const PLANNING_ENTRY& host, int target, std::int32_t nation)
{
    const CLUB* host_club = club_at(host.club);
    for (int r : nation_rows(nation)) {
        PLANNING_ENTRY& candidate = rows[static_cast<std::size_t>(r)];
        if (candidate.band > target) continue;
        const CLUB& club = *club_at(candidate.club);
        if (special_today(club) || candidate.club == host.club || candidate.met(host.club)) continue;
        if (are_rivals(club, *host_club)) continue;
        if (linked_nations(candidate.nation, host.nation) && random_number(2) == 0) continue;
        const std::int32_t d1 = club.division, d2 = host_club->division;
        if (d1 == d2) continue;
        if (random_number(3) + 3 < candidate.planned) continue;
        if (random_number(2) != 1) continue;
        return &candidate;
    }
    return nullptr;
}

// Finds a start day for the tour and requests one match every second day. An opponent that is not
// free is left out and its day stays empty.
void PLANNER::schedule_tour(PLANNING_ENTRY& host, const std::vector<PLANNING_ENTRY*>& opponents)
{
    if (opponents.empty()) return;
    // All opponents come from one nation and windows are set per nation, so the first one's window
    // speaks for the others.
    const PLANNING_ENTRY& first = *opponents.front();
    int earliest = host.earliest, latest = host.latest;
    if (first.has_window()) {
        earliest = std::max(earliest, first.earliest);
        latest = std::min(latest, first.latest);
    }
    // Three opponents need 7 days: matches on days 0, 2 and 4 plus a margin at the end.
    const int span = 2 * static_cast<int>(opponents.size()) + 1;
    if (earliest >= latest - span) return;
    int offset = earliest;
    DATE start;
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Moves forward only, and stays below latest - span, so the argument is at least 1. With a
        // window of 22 to 40 and a span of 7, the first try falls on 22 to 32.
        offset += random_number(latest - span - offset);
        start = shift(friendly.arrangement_date, offset);
        const DATE end = shift(start, span);
        bool clear = true;
        // A start is clear if the host has no busy day from two days before the tour to two days
        // after it.
        if (host.busy)
            for (const DATE& d : *host.busy)
                if (!(d < start.subtract_days(2)) && !(end.add_days(2) < d)) clear = false;
        if (clear) break;
    }
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        PLANNING_ENTRY& opponent = *opponents[i];
        const DATE day = shift(start, 2 * static_cast<int>(i));
        if (!friendly.is_club_free(day, opponent.club, arrange_plain)) continue;
        // The final 0 is the home flag: the touring host plays away.
        FRIENDLY_REQUEST* request = friendly.request_friendly(host.club, day, opponent.club, 0);
        if (!request) continue;
        friendly.send_friendly_request(request);
        // Both rows take the date, so that single friendlies planned later keep their distance
        // from the tour.
        host.add_busy(day);
        opponent.add_busy(day);
    }
}

// Places the tournament as late as the shared window of its four clubs allows. If there is no room
// for its length, nothing is created and the rows keep their counts.
void PLANNER::create_computer_tournament(const std::array<PLANNING_ENTRY*, 4>& teams, int kind)
{
    // Start values for the shared window; they stay if none of the four has a window of its own.
    int c = 0, d = 365;
    for (const PLANNING_ENTRY* team : teams)
        if (team->has_window()) {
            c = std::max(c, team->earliest);
            d = std::min(d, team->latest);
        }
    const int extra = FRIENDLY::get_extra_days(kind);
    if (c >= d - extra) return;
    DATE start = shift(friendly.arrangement_date, d - extra);
    // With more than six days to spare, the start moves back to a Saturday. That takes six days at
    // most, so it cannot leave the window.
    if (d - extra - c > 6)
        while (start.get_weekday() != 5) start = start.subtract_days(1);
    char name[51] = {};
    format_message(name, kind == 1 ? "Friendly Cup" : "Friendly League");
    std::int32_t clubs[4];
    for (int p = 0; p < 4; ++p) clubs[p] = teams[static_cast<std::size_t>(p)]->club;
    FRIENDLY_TOURNAMENT* slot = friendly.create_tournament_slot(clubs[0], static_cast<std::uint8_t>(kind), start,
                                                                kind == 1 ? 0 : 3, 1, 0, kind == 1 ? 1 : 0, 4, clubs, name);
    if (!slot) return;
    friendly.send_tournament_invitations(slot);
    for (PLANNING_ENTRY* team : teams) {
        // Each club plays three matches in a league of four; a cup counts as two.
        team->planned += kind == 1 ? 2 : 3;
        // Blocks each day of the tournament. From now on the busy list also keeps these clubs out
        // of another nation's tournament.
        for (int k = 0; k < extra; ++k) team->add_busy(start.add_days(static_cast<std::int16_t>(k)));
    }
}

// First tries one tournament per off-season nation, then tours. Clubs paired in the first part
// have opponents and are thereby left out as tourists in the second. No tournaments are made in
// the year the game starts.
void PLANNER::plan_computer_tournaments_and_tours()
{
    const bool first_year = today_date.year == game_state().game_start_date.year;
    if (!first_year) {
        for (int e = 0; e < key_nation_total; ++e) {
            const KEY_NATION& entry = get_key_nation(e);
            if (!off_season(entry, today_date)) continue;
            PLANNING_ENTRY* host = nullptr;
            int best = -1;
            for (int r : nation_rows(entry.nation->id)) {
                PLANNING_ENTRY& item = rows[static_cast<std::size_t>(r)];
                const CLUB& club = *club_at(item.club);
                // A club with a busy list is taken by a tournament or noted for its super cup, so
                // it cannot host.
                if (is_human(item.club, 1) || item.busy || special_today(club)) continue;
                // The draw grows with the band, so stronger clubs host more often without being
                // certain to.
                const int draw = random_number(item.band);
                if (draw > best) {
                    best = draw;
                    host = &item;
                }
            }
            // One nation in ten goes without a tournament even though a host was found.
            if (!host || random_number(10) == 0) continue;
            std::array<PLANNING_ENTRY*, 4> teams{host, nullptr, nullptr, nullptr};
            std::vector<std::int32_t> chosen{host->club};
            for (int place = 1; place < 4; ++place) {
                // Each pick is partly random and may return null or a club that is already busy,
                // hence up to 50 tries for a place.
                for (int pick = 0; pick < 50; ++pick) {
                    PLANNING_ENTRY* partner = pick_tournament_partner(*host, host->band + 1, chosen);
                    if (partner && !partner->busy) {
                        teams[static_cast<std::size_t>(place)] = partner;
                        chosen.push_back(partner->club);
                        break;
                    }
                }
            }
            for (int place = 1; place <= 2; ++place) {
                if (!teams[static_cast<std::size_t>(place)]) continue;
                // Noted before the field is known to be complete. The pairs stay even if the
                // tournament is not made, and keep these clubs from meeting or touring later in
                // this run.
                pair(*host, *teams[static_cast<std::size_t>(place)]);
            }
            if (teams[1] && teams[2]) pair(*teams[1], *teams[2]);
            for (int place = 1; place < 4; ++place)
                for (int q = 0; q < place; ++q)
                    if (teams[static_cast<std::size_t>(place)] && teams[static_cast<std::size_t>(place)] == teams[static_cast<std::size_t>(q)])
                        teams[static_cast<std::size_t>(place)] = nullptr;
            // All four places must be filled; otherwise the nation gets no tournament.
            if (!teams[1] || !teams[2] || !teams[3]) continue;
            for (int q = 0; q < 3; ++q) pair(*teams[3], *teams[static_cast<std::size_t>(q)]);
            create_computer_tournament(teams, random_number(2) == 0 ? 2 : 1);
        }
    }
    // Tours go to computer clubs in a running division that have no opponent so far, in two of
    // three cases. pick_tour_nation then drops those of low reputation.
    each_off_season_row([&](PLANNING_ENTRY& item, const CLUB& club) {
        if (is_human(item.club, 1) || special_today(club) || !item.opponents.empty() || !in_running_division(club) ||
            item.planned > 4 || random_number(3) == 0)
            return;
        const std::int32_t nation = pick_tour_nation(item);
        if (nation < 0) return;
        // The first opponent may be one or two bands above the club.
        int target = item.band + random_number(2) + 1;
        const int length = random_number(2) + 3;
        std::vector<PLANNING_ENTRY*> opponents;
        while (item.planned < length) {
            PLANNING_ENTRY* opponent = pick_tour_opponent(item, target, nation);
            if (!opponent) break;
            pair(item, *opponent);
            ++item.planned;
            ++opponent->planned;
            opponents.push_back(opponent);
            // Each further opponent is sought lower down: a target of 14 becomes 11, then 8. If it
            // falls to 0 it starts again at 10.
            target = static_cast<int>(target * 0.8);
            if (target < 1) target = 10;
        }
        // One opponent does not make a tour, and no match is requested, but the pair and the
        // counts remain.
        if (opponents.size() >= 2) schedule_tour(item, opponents);
    });
}

// Draws a date in the shared window and stores the friendly; the request itself is made later by
// process_planned_friendlies. Returns false, with nothing changed, if the window is empty or
// either club has a match within a day of the date.
bool PLANNER::plan_friendly(PLANNING_ENTRY& requester, PLANNING_ENTRY& home, PLANNING_ENTRY& away)
{
    int earliest = home.earliest, latest = home.latest;
    if (away.has_window()) {
        earliest = std::max(earliest, away.earliest);
        latest = std::min(latest, away.latest);
    }
    // Also stops a home club without a window, whose latest of -1 lies below any valid opening
    // day.
    if (earliest >= latest) return false;
    const DATE date = shift(friendly.arrangement_date, earliest + random_number(latest - earliest));
    if (is_busy_near(home, date) || is_busy_near(away, date)) return false;
    PLANNED_FRIENDLY entry;
    entry.date = date;
    entry.requester = requester.club;
    entry.home = home.club;
    entry.away = away.club;
    if (friendly.planned.size() >= static_cast<std::size_t>(friendly.planned_capacity)) friendly.planned_capacity += 100;
    // The requester is kept apart from home and away because the later request is made from its
    // side.
    friendly.planned.push_back(entry);
    home.add_busy(date);
    away.add_busy(date);
    pair(home, away);
    ++home.planned;
    ++away.planned;
    return true;
}

// Starts a new list, dropping what an earlier run left, and fills it club by club. Clubs of the
// special competition do not ask here on either planning day, though they may be chosen as
// partners when special_today allows it.
void PLANNER::plan_club_friendlies()
{
    friendly.planned.clear();
    friendly.planned.reserve(100);
    friendly.planned_capacity = 100;
    friendly.next_planned = 0;
    each_off_season_row([&](PLANNING_ENTRY& item, const CLUB& club) {
        if (is_human(item.club, 1) || special(club) || !in_running_division(club)) return;
        // The target lies one to three bands above the club. A step of 3 is cut to 2 in a quarter
        // of its cases, so steps 1, 2 and 3 come up in 4, 5 and 3 of 12 cases.
        const int m = random_number(3);
        int step = m + 1;
        if (m == 2 && random_number(4) == 0) step = 2;
        int target = item.band + step;
        // Four to six matches are wanted. The number also limits the attempts, so each failed
        // attempt can leave the club one match short, and matches already counted from a tour or
        // tournament reduce what is added.
        const int wanted = random_number(3) + 4;
        for (int attempt = 0; attempt < wanted && item.planned < wanted; ++attempt) {
            PLANNING_ENTRY* partner = pick_tournament_partner(item, target, {});
            bool reduce = !partner;
            if (partner) {
                // The club of the lower band is at home; with equal bands the club being planned
                // is.
                PLANNING_ENTRY& home = partner->band < item.band ? *partner : item;
                PLANNING_ENTRY& away = &home == &item ? *partner : item;
                reduce = plan_friendly(item, home, away);
            }
            // The target falls after a planned match and when no partner was found, for example
            // from 15 to 12, 9 and 7. It stays after a date clash, so the next attempt looks at
            // the same level.
            if (reduce) target = std::max(1, static_cast<int>(target * 0.8));
        }
    });
    // process_planned_friendlies stops at the first entry that is still too far ahead, so the list
    // must be in date order.
    std::stable_sort(friendly.planned.begin(), friendly.planned.end(),
                     [](const PLANNED_FRIENDLY& a, const PLANNED_FRIENDLY& b) { return a.date < b.date; });
}

}  // namespace

// The order matters: windows come first because all dates are drawn from them, and single
// friendlies last because they fit around the days and opponents taken by tournaments and tours.
// The work table ends with this call; requests, tournaments and the planned list remain.
void FRIENDLY::arrange_computer_friendlies()
{
    PLANNER planner(*this, today());
    planner.set_planning_windows();
    planner.plan_computer_tournaments_and_tours();
    planner.plan_club_friendlies();
}

// Requests the friendlies due in exactly one week and resumes at next_planned on the following
// call. It has to run every day: a match on 20 July is requested on 13 July, and a first call on
// 14 July drops it.
void FRIENDLY::process_planned_friendlies()
{
    if (planned.empty()) return;
    const DATE target = today().add_weeks(1);
    while (next_planned >= 0 && static_cast<std::size_t>(next_planned) < planned.size()) {
        const PLANNED_FRIENDLY entry = planned[static_cast<std::size_t>(next_planned)];
        // The list is sorted, so all later entries are further ahead too. They stay for another
        // day.
        if (target < entry.date) return;
        // Moved on before the checks, so a refused entry is not tried again.
        ++next_planned;
        if (entry.date < target || entry.requester < 0 || entry.home < 0 || entry.away < 0) continue;
        // A week can bring new fixtures for either club, so both are checked again; if one is not
        // free, the friendly lapses.
        if (check_club_available(entry.home, entry.date, nullptr, nullptr, nullptr, {}, arrange_plain, 1) != club_free ||
            check_club_available(entry.away, entry.date, nullptr, nullptr, nullptr, {}, arrange_plain, 1) != club_free)
            continue;
        const bool at_home = entry.requester == entry.home;
        // The opponent is the side that is not the requester, and at_home tells the request who
        // hosts.
        FRIENDLY_REQUEST* request = request_friendly(entry.requester, entry.date, at_home ? entry.away : entry.home, at_home);
        if (request) send_friendly_request(request);
    }
    // Reached once no entry is left to wait for. The list gives back its memory, and the early
    // return at the top then ends each call until the next planning.
    planned.clear();
    planned.shrink_to_fit();
    planned_capacity = 0;
    next_planned = 0;
}
