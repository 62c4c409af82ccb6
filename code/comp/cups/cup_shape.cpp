// The shared shapes of the national cups: round rows from data, entry walks, the knock-out cup's season and
// the two-team trophy.
#include "code/comp/cups/cup_shape.h"

#include <algorithm>
#include <cstdio>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/database/national_sides.h"

// ---- round rows -------------------------------------------------------------------------------------

bool round_rows_consistent(std::span<const CUP_ROUND> rows, int entrants, int season_year, bool byes_allowed,
                           std::string* fault)
{
    char text[160];
    // Writes the reason where the caller gave a string for it and returns false, so that a check
    // can report and leave in one statement. A null fault still gets the verdict.
    auto fail = [&](const char* what, std::size_t row) {
        if (fault) {
            std::snprintf(text, sizeof text, "row %zu: %s", row, what);
            *fault = text;
        }
        return false;
    };
    int next_first = 0;
    DATE previous_match;
    bool have_previous = false;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const CUP_ROUND row = rows[r];
        const int teams = row.team_count, ties = row.tie_count, fresh = row.new_entrant_count;
        // Without byes 54 teams need exactly 27 ties. With byes the ties may take fewer teams than
        // the round holds, but not more.
        if (byes_allowed ? teams < 2 * ties : teams != 2 * ties) return fail("teams are not twice the ties", r);
        if (fresh > 0) {
            // New entrants must take the entry list in unbroken runs: waves of 54, 7, 5 and 5
            // start at places 0, 54, 61 and 66. A gap or an overlap would leave a club out or
            // enter it twice.
            if (row.first_new_entrant != next_first) return fail("new entrants do not follow the earlier rows'", r);
            next_first += fresh;
        }
        if (r > 0) {
            const int carried = rows[r - 1].tie_count + fresh;
            // Winners of the round before plus the newcomers: 27 ties and 7 new clubs make 34
            // teams. With byes this becomes an upper limit, raised by the earlier round's tie
            // count, here to 61.
            if (byes_allowed ? teams > carried + rows[r - 1].tie_count : teams != carried)
                return fail("teams are not the previous ties plus the new entrants", r);
        } else if (teams != fresh) {
            return fail("the first round's teams are not its new entrants", r);
        }
        // The year offset carries a round into a later calendar year than the one the season
        // starts in, so dates are compared as full dates and not as days of the year.
        const DATE draw = DATE::DATE_from_day_of_year(row.draw_day, static_cast<std::uint16_t>(season_year + row.draw_year_offset));
        const DATE match = DATE::DATE_from_day_of_year(row.match_day, static_cast<std::uint16_t>(season_year + row.match_year_offset));
        // A draw on the day of the match passes, and so do two rounds starting on the same day;
        // going backwards is what fails.
        if (match < draw) return fail("the match comes before the draw", r);
        if (have_previous && match < previous_match) return fail("the rows are not in date order", r);
        previous_match = match;
        have_previous = true;
    }
    // This fault belongs to no single row, so it is reported with the row number one past the
    // last.
    if (next_first != entrants) return fail("the new entrants do not add up to the entrants", rows.size());
    return true;
}

// ---- entry walks ------------------------------------------------------------------------------------

std::int32_t club_table_clubs()
{
    const DATABASE_TABLES& tables = database_tables();
    // The last nation_club_count records of the club table are left out, so walks over ids from 0
    // up to this number do not reach them.
    return std::max<std::int32_t>(0, tables.clubs.count - tables.nation_club_count);
}

CLUB* club_at(std::int32_t id) { return database_tables().clubs.get(id); }

bool club_in_division(const CLUB& club, std::int32_t comp_id)
{
    const std::int32_t division = club.division;
    // The sign test keeps a club without a division, held as -1, from matching a competition id
    // that is itself -1.
    return comp_id >= 0 && division == comp_id;
}

ENTRY_LIST::ENTRY_LIST(std::vector<CUP_ENTRANT>& out, int capacity) : out_(out), capacity_(capacity)
{
    // Making a list empties the caller's vector, so entries to be kept must be copied out first,
    // as the Croatian entry does before it makes its second list. The list writes through a
    // reference, so the vector must outlive it.
    out_.clear();
    out_.reserve(static_cast<std::size_t>(std::max(0, capacity)));
}

bool ENTRY_LIST::contains(std::int32_t club_id) const
{
    for (const CUP_ENTRANT& e : out_)
        if (e.team == club_id) return true;
    return false;
}

bool ENTRY_LIST::add(const CLUB* club, std::int8_t seed)
{
    // A null club, a full list and a club already in are refused alike. The callers count the true
    // results, so their totals are of places really taken.
    if (!club || full() || contains(club->id)) return false;
    out_.push_back(CUP_ENTRANT{club->id, seed, 0});
    return true;
}

int ENTRY_LIST::add_division(std::int32_t comp_id, std::int8_t seed, std::int32_t nation)
{
    int added = 0;
    const std::int32_t clubs = club_table_clubs();
    // Clubs come in table order, not by strength, so a division larger than the room left loses
    // those with the highest ids.
    for (std::int32_t c = 0; c < clubs && !full(); ++c) {
        const CLUB* club = club_at(c);
        if (!club || !club_in_division(*club, comp_id)) continue;
        if (nation >= 0 && club->nation != nation) continue;
        added += add(club, seed) ? 1 : 0;
    }
    return added;
}

int ENTRY_LIST::add_clubs(std::span<CLUB* const> clubs, std::int8_t seed, int count)
{
    int added = 0;
    for (CLUB* club : clubs) {
        // A negative count sets no limit. Refused clubs do not use up the count: asked for 3 with
        // one already in, the walk goes on until three new ones are added or the clubs run out.
        if (full() || (count >= 0 && added >= count)) break;
        added += add(club, seed) ? 1 : 0;
    }
    return added;
}

int ENTRY_LIST::top_up_from_nation(std::int32_t nation, std::int8_t seed)
{
    // An unset nation must stop here, since clubs with no nation of their own would otherwise
    // match it.
    if (full() || nation < 0) return 0;
    // The candidates come sorted by reputation and without the clubs in the list, so the free
    // places go down that order until the list is full.
    std::vector<CLUB*> candidates = nation_clubs_not_entered(nation, out_);
    std::erase_if(candidates, [nation](const CLUB* club) { return plays_in_other_nations_league(club, nation); });
    int added = 0;
    for (CLUB* club : candidates) {
        if (full()) break;
        added += add(club, seed) ? 1 : 0;
    }
    return added;
}

bool plays_in_other_nations_league(const CLUB* club, std::int32_t nation)
{
    // A club without a division, or with one whose record or nation is unset, does not count as
    // playing abroad and stays open to the top-up.
    if (!club || club->division < 0) return false;
    const CLUB_COMP* division = database_tables().comps.get(club->division);
    if (!division) return false;
    const std::int32_t owner = division->nation;
    return owner >= 0 && owner != nation;
}

std::vector<CLUB*> collect_division(std::int32_t comp_id, int bound, std::int32_t nation)
{
    std::vector<CLUB*> out;
    const std::int32_t clubs = club_table_clubs();
    // The bound cuts the walk in table order, so a caller wanting the strongest clubs has to
    // collect the whole division and sort it afterwards.
    for (std::int32_t c = 0; c < clubs && static_cast<int>(out.size()) < bound; ++c) {
        CLUB* club = club_at(c);
        if (!club || !club_in_division(*club, comp_id)) continue;
        if (nation >= 0 && club->nation != nation) continue;
        out.push_back(club);
    }
    return out;
}

const CITY* ground_city(const CLUB* club)
{
    // Each link from club to stadium to city may be absent, and a break anywhere gives null.
    const STADIUM* ground = club ? database_tables().stadiums.get(club->stadium) : nullptr;
    return ground ? database_tables().cities.get(ground->city) : nullptr;
}

double ground_first_coordinate(const CLUB* club)
{
    const CITY* city = ground_city(club);
    // A club without a known city gets 0.0, which the caller cannot tell from a real coordinate of
    // zero.
    return city ? city->position_x : 0.0;
}

double ground_second_coordinate(const CLUB* club)
{
    const CITY* city = ground_city(club);
    return city ? city->position_y : 0.0;
}

void shuffle_top(std::vector<CLUB*>& clubs, int wanted)
{
    // With fewer clubs than wanted the order is left untouched, so the caller still has to check
    // the size.
    if (static_cast<int>(clubs.size()) < wanted || wanted < 1) return;
    shuffle_top_entries(clubs.data(), static_cast<std::int16_t>(clubs.size()), static_cast<std::int16_t>(wanted));
}

// ---- the knock-out national cup -----------------------------------------------------------------------

NATIONAL_CUP::~NATIONAL_CUP() = default;

void NATIONAL_CUP::make_statistics()
{
    // Statistics read back with the state file go on: their carried runs, records and history are the
    // competition's.
    if (!own_stats) own_stats = std::make_unique<COMP_STATS>(this);
    // stats is a plain pointer to the object own_stats holds, and must be set again whenever
    // own_stats is replaced, as after a load.
    stats = own_stats.get();
}

// A team of -1 marks an empty place. Earlier entries are dropped even when the size stays the
// same.
void NATIONAL_CUP::clear_entrants(int n) { entrants.assign(static_cast<std::size_t>(std::max(0, n)), CUP_ENTRANT{-1, 0, 0}); }

void NATIONAL_CUP::note_short_list(int found, int topped_up, int of)
{
    const char* name = record ? record->name : "?";
    // A negative total stands for the whole entry; a caller filling one part of the list passes
    // that part's size instead.
    const int total = of >= 0 ? of : static_cast<int>(entrant_total);
    if (topped_up > 0)
        debug_text("%s %d: %d of %d entrants found, %d more taken from the nation's clubs", name, season_year,
                   found, total, topped_up);
    else
        debug_text("%s %d: %d of %d entrants found", name, season_year, found, total);
}

void NATIONAL_CUP::set_cup_of(std::int16_t year, CLUB_COMP* competition, std::uint8_t body)
{
    record = competition;
    season_year = year;
    stage_index = -1;
    stage_count = 0;
    last_stage = -1;
    ruling_body = body;
}

// Either restores the cup from its state file or builds a new season, not both. The round counters
// are reset before the load, so that the reset cannot undo what the file brings back.
void NATIONAL_CUP::open(std::int16_t year, CLUB_COMP* competition, std::uint8_t body, bool go_on_short)
{
    set_cup_of(year, competition, body);
    current_round = draw_round = 0;
    all_rounds_played = 0;
    if (load_from_disk(1) != 0) {
        loaded = true;
        make_statistics();
        return;
    }
    build_season(go_on_short);
}

// The order is fixed: entrants, then rules and rounds, then the fixture tree made from them, then
// statistics and ranking. set_teams gives a negative number for failure, which stops the build,
// and 0 for a short list, which does not. go_on_short decides just whether the short list is noted
// in the debug text.
bool NATIONAL_CUP::build_season(bool go_on_short, bool rank)
{
    const int teams = set_teams();
    if (teams < 0) {
        REPORT_ERROR();
        return false;
    }
    // A short list (after its top-up from the nation's clubs) still builds the season: its empty places give
    // their opponents walkovers, so no cup waits for ever. Without the top-up the constructor of most cups
    // would leave the whole season unbuilt.
    if (teams == 0 && !go_on_short)
        debug_text("%s %d: the entry list is short, the season goes on with walkovers", record ? record->name : "?", season_year);
    if (setup_rules() < 0) {
        REPORT_ERROR();
        return false;
    }
    if (map_fixture_tree() < 0) {
        REPORT_ERROR();
        return false;
    }
    make_statistics();
    if (rank) rank_teams();
    return true;
}

int NATIONAL_CUP::setup_rules()
{
    // The fund is set back to the full pot at each setup, so a new season does not start from what
    // the last one left.
    prize_fund = pot;
    return take_round_table();
}

int NATIONAL_CUP::take_round_table()
{
    COMP_SCHEDULE schedule;
    if (!create_schedule(-1, schedule)) {
        REPORT_ERROR();
        return -1;
    }
    round_table = std::move(schedule.rounds);
    // Counted from round_table, because the schedule's own vector has just been moved from.
    round_count = static_cast<std::int16_t>(round_table.size());
    return 1;
}

bool NATIONAL_CUP::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // A knock-out cup has no numbered stages: -1 asks for the cup as a whole, and other stages
    // have no schedule.
    if (stage != -1) return false;
    schedule.match_days_kind = false;
    schedule.rounds = round_rows();
    schedule.round_code = 0;
    // No rows means no schedule, which take_round_table turns into -1 and build_season into a
    // failed season.
    return !schedule.rounds.empty();
}

void NATIONAL_CUP::clear_season()
{
    season_closed = 0;
    entrants.clear();
    round_table.clear();
    tie_table.clear();
    // The statistics object is kept and told that the season is over, so what it carries between
    // seasons can live on. This comes before the year moves on.
    if (stats) stats->end_season(1);
    ++season_year;
    current_round = draw_round = 0;
    all_rounds_played = 0;
}

// For a cup whose clubs join after its season is laid out. True means the state file gave the
// season back; on false nothing is built yet, and plan_unentered_season can lay out the rounds
// with empty places.
bool NATIONAL_CUP::restore_late_entry_cup(std::int16_t year, CLUB_COMP* competition, std::uint8_t body)
{
    walkover_empty_places = 1;
    running = 0;
    set_cup_of(year, competition, body);
    if (load_from_disk(1) == 0) return false;
    loaded = true;
    make_statistics();
    return true;
}

bool NATIONAL_CUP::plan_unentered_season()
{
    // Rounds and fixture tree are made over places that are all empty, so the dates exist before
    // the clubs are known. Neither ranking nor statistics are touched here.
    clear_entrants(entrant_total);
    if (setup_rules() >= 0 && map_fixture_tree() >= 0) return true;
    REPORT_ERROR();
    return false;
}

bool NATIONAL_CUP::enter_late_clubs()
{
    // The planned season is thrown away and rebuilt, since its tree was mapped over empty places.
    // A short list, 0 from set_teams, is accepted, and the ranking comes last because it needs the
    // clubs.
    entrants.clear();
    round_table.clear();
    tie_table.clear();
    running = 1;
    if (set_teams() < 0 || setup_rules() < 0 || map_fixture_tree() < 0) {
        REPORT_ERROR();
        return false;
    }
    rank_teams();
    return true;
}

void NATIONAL_CUP::start_new_season()
{
    // Must come first: it moves season_year on, and the build then takes its round dates from the
    // new year.
    clear_season();
    // A new season always goes on with a short list: the missing places are given away at their draws.
    build_season(true);
}

// ---- the two-team trophy -------------------------------------------------------------------------------

KNOCKOUT_ROW trophy_round(CUP_DAY draw, CUP_DAY match, std::uint8_t part_of_day, std::int32_t venue, std::int16_t rules)
{
    // Two teams, one tie and two new entrants are what round_rows_consistent asks of a first round
    // that is also the last.
    return KNOCKOUT_ROW{.draw = draw, .match = match, .part_of_day = part_of_day, .venue = venue, .first_rules = rules,
                        .kind = 6, .teams = 2, .ties = 1, .new_entrants = 2, .winner_prize = 0};
}

std::vector<CUP_ROUND> TWO_TEAM_TROPHY::round_rows()
{
    const KNOCKOUT_ROW row = trophy_row();
    return make_round_rows(std::span<const KNOCKOUT_ROW>(&row, 1), season_year);
}

bool TWO_TEAM_TROPHY::set_entrant(int slot, const CLUB* club, const char* what)
{
    // The places must exist already, so entrants has to be sized before the first call. A bad slot
    // is refused without a note, whereas a missing club is noted and its place marked empty.
    if (slot < 0 || static_cast<std::size_t>(slot) >= entrants.size()) return false;
    if (!club) {
        debug_text("%s %d: no %s", record ? record->name : "?", season_year, what);
        entrants[static_cast<std::size_t>(slot)] = CUP_ENTRANT{-1, 0, 0};
        return false;
    }
    entrants[static_cast<std::size_t>(slot)] = CUP_ENTRANT{club->id, 0, 0};
    return true;
}

// Unlike the national cup's version this leaves prize_fund alone and takes just the rounds.
int TWO_TEAM_TROPHY::setup_rules() { return take_round_table(); }

void TWO_TEAM_TROPHY::open_trophy(std::int16_t year, CLUB_COMP* competition, std::uint8_t body, bool rank)
{
    // Kept before the load can return early, because start_new_season reads it for restored
    // trophies too.
    rank_each_season = rank;
    entrant_total = 2;
    set_cup_of(year, competition, body);
    if (load_from_disk(1) != 0) {
        loaded = true;
        make_statistics();
        return;
    }
    // A missing club is not fatal: the tie waits for it at its draw.
    build_season(true, rank);
}

void TWO_TEAM_TROPHY::start_new_season()
{
    clear_season();
    build_season(true, rank_each_season);
}

const CLUB_COMP* comp_record(std::int32_t id) { return database_tables().comps.get(id); }

std::vector<CLUB*> nation_clubs_not_entered(std::int32_t nation, std::span<const CUP_ENTRANT> entered)
{
    std::vector<CLUB*> candidates;
    for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
        CLUB* club = club_at(c);
        if (!club || club->nation != nation) continue;
        bool in = false;
        // Compares against the whole entry for each club, so the order of the entrants does not
        // matter and their empty places do no harm.
        for (const CUP_ENTRANT& e : entered) in = in || e.team == club->id;
        if (!in) candidates.push_back(club);
    }
    sort_clubs_by_reputation(candidates);
    return candidates;
}

int load_late_entrants(std::span<const std::uint8_t>& rest, std::int8_t& late, const char* cup_name)
{
    if (rest.empty()) {
        debug_text("%s: the state file ends before its own byte", cup_name);
        return -1;
    }
    const auto value = static_cast<std::int8_t>(rest[0]);
    // The byte is read as signed, so 200 arrives as -56 and is refused with the other values
    // outside 0 to 12. On failure neither late nor rest has changed.
    if (value < 0 || value > 12) {
        debug_text("%s: late entrants %d out of range", cup_name, value);
        return -1;
    }
    late = value;
    // The byte is taken off the front, so the caller's next read starts right after it.
    rest = rest.subspan(1);
    return 1;
}

int NATIONAL_CUP::close_list(ENTRY_LIST& list, std::int8_t seed, bool top_up_fills)
{
    const int found = list.size();
    // found is taken before the top-up, which runs inside this call and returns how many clubs it
    // added.
    if (found < entrant_total) note_short_list(found, list.top_up_from_nation(record ? record->nation : -1, seed));
    // With 40 of 48 found and 8 topped up, the list counts as full when top_up_fills is set and as
    // short when it is not.
    const bool full = top_up_fills ? list.size() == entrant_total : found >= entrant_total;
    // Places still open are padded as empty, so the entry has its full length whatever was found.
    entrants.resize(static_cast<std::size_t>(std::max<int>(0, entrant_total)), CUP_ENTRANT{-1, seed, 0});
    return full ? 1 : 0;
}

int NATIONAL_CUP::fill_empty_places(int found, std::int8_t seed)
{
    if (found < entrant_total) {
        const std::vector<CLUB*> spare = nation_clubs_not_entered(record ? record->nation : -1, entrants);
        std::size_t s = 0;
        // Fills the holes where they stand, so clubs already placed keep their positions;
        // close_list adds at the end instead.
        for (CUP_ENTRANT& e : entrants)
            if (e.team < 0 && s < spare.size()) e = CUP_ENTRANT{spare[s++]->id, seed, 0};
        note_short_list(found, static_cast<int>(s));
    }
    // Judged by the clubs found before the filling: a list completed from spare clubs still
    // returns 0.
    return found >= entrant_total ? 1 : 0;
}

CLUB* first_club_of_nation(std::int32_t nation, std::int32_t except)
{
    if (nation < 0) return nullptr;
    for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
        CLUB* club = club_at(c);
        // The lowest id wins, not the best club. Passing -1 as the exception rules out no real
        // club.
        if (club && club->nation == nation && club->id != except) return club;
    }
    return nullptr;
}

bool is_reserve_side(CLUB* club)
{
    return club && is_affiliated_b_club(club) != 0;
}

bool club_in_any(const CLUB& club, std::initializer_list<std::int32_t> comps)
{
    for (const std::int32_t comp : comps)
        if (club_in_division(club, comp)) return true;
    return false;
}

CLUB* past_team(std::int32_t comp_id, std::int8_t place)
{
    const CLUB_COMP* comp = comp_record(comp_id);
    // An unknown competition gives null, so callers need not check the id beforehand.
    return comp ? get_comp_history_team(comp, place) : nullptr;
}

void swap_last_entrant(std::vector<CUP_ENTRANT>& entrants, int back)
{
    // Trailing empty places are skipped: with 48 places and the last two empty, last is 45, and
    // back 2 swaps places 45 and 43.
    int last = static_cast<int>(entrants.size()) - 1;
    while (last >= 0 && entrants[static_cast<std::size_t>(last)].team < 0) --last;
    if (back <= 0 || last - back < 0) return;
    // Just the team ids change places; the seeds stay with their positions.
    const std::int32_t a = entrants[static_cast<std::size_t>(last)].team;
    entrants[static_cast<std::size_t>(last)].team = entrants[static_cast<std::size_t>(last - back)].team;
    entrants[static_cast<std::size_t>(last - back)].team = a;
}

void sort_last_by_seed(std::vector<CUP_ENTRANT>& entrants, int count)
{
    // Empty places at the end stay out of the sort. With 20 clubs held and a count of 4, places 16
    // to 19 are sorted; a count above 20 sorts from place 0.
    int held = static_cast<int>(entrants.size());
    while (held > 0 && entrants[static_cast<std::size_t>(held - 1)].team < 0) --held;
    const int first = std::max(0, held - std::max(0, count));
    const auto reputation = [](const CUP_ENTRANT& e) {
        const CLUB* club = club_at(e.team);
        // An empty place inside the sorted stretch has no club and counts as reputation 0.
        return club ? static_cast<int>(club->reputation) : 0;
    };
    std::stable_sort(entrants.begin() + first, entrants.begin() + held, [&](const CUP_ENTRANT& a, const CUP_ENTRANT& b) {
        // Higher seeds go first, and among equal seeds the lower reputation does, which puts the
        // strongest club of a seed last. Full ties keep their earlier order, as the sort is
        // stable.
        if (a.seed != b.seed) return a.seed > b.seed;
        return reputation(a) < reputation(b);
    });
}
