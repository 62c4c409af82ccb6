/*
 * Maintains each nation's senior, B and under-21 squads, the candidate pools behind them, the
 * competition a nation is playing in and the tournament duties that take players from their clubs.
 * The NATIONAL_TEAMS object is built through create_national_teams, either from a saved game or by
 * laying out fresh pools and selecting squads. Pools are flat arrays of person ids, and each
 * nation's entry holds the start, size and position groups of its slice. Squad membership is held
 * twice, in the side's squad slots and in the person's national fields, so the methods that add or
 * drop players update both. One routine, describe, defines the saved layout for reading and
 * writing alike.
 */
#include "code/comp/manager_slot.h"
#include "code/comp/national/national_teams.h"

#include <algorithm>
#include <cstring>

#include "base/langlib.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "base/zip_file.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/records/club_squad.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/services/manager_jobs.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"

// Null until create_national_teams has finished building an object, so code run from the
// constructor cannot reach the new object through this pointer.
NATIONAL_TEAMS* national_teams = nullptr;

namespace {

const char* const national_teams_member_name = "national_teams.dat";
// 64 << 20 is 67108864 bytes, handed to the reader as the size limit for the member.
constexpr std::size_t national_teams_largest_member = 64u << 20;

DATABASE_TABLES& national_teams_db() { return database_tables(); }

}  // namespace

// The national sides take the last two places per nation in the club table. With 1400 clubs and
// 200 nations, ids 0 to 999 are ordinary clubs. The max keeps a table smaller than that from
// giving a negative count.
std::int32_t ordinary_club_count()
{
    return std::max<std::int32_t>(0, national_teams_db().clubs.count - 2 * national_teams_db().nations.count);
}

std::int32_t nation_of_side(const CLUB& side)
{
    const std::int32_t n = national_teams_db().nations.count;
    const std::int32_t first = ordinary_club_count();
    // Testing n first also keeps the remainder below from dividing by zero. An ordinary club gives
    // -1, which get_entry turns into null.
    if (n == 0 || side.id < first || side.id >= first + 2 * n) return -1;
    // The two blocks of national sides list the nations in the same order. With first 1000 and 200
    // nations, ids 1005 and 1205 both give nation 5.
    return (side.id - first) % n;
}

bool is_international_tournament(std::int32_t comp)
{
    if (comp < 0) return false;
    for (const std::int32_t t : {FIFA_WORLD_CUP, FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES, EUROPEAN_FOOTBALL_CHAMPIONSHIP,
                                 COPA_AMERICA, AFRICAN_CUP_OF_NATIONS, ASIAN_CUP, OCEANIA_NATIONS_CUP,
                                 FOOTBALL_TOURNAMENT_OF_THE_ASIAN_GAMES, CONFEDERATIONS_CUP})
        if (t >= 0 && t == comp) return true;
    return false;
}

bool is_eligible_for_national_team(const STAFF& person, const CLUB& side)
{
    if (!national_teams_db().players.get(person.player) || !is_national_team(&side)) return false;
    // Present members pass before the age and cap tests, so a player already in the under-21 side
    // stays eligible there after turning 22.
    if (person.national_side == side.id) return true;
    const std::int32_t nation = nation_of_side(side);
    if (is_national_youth_team(&side) && person.age > 21) return false;
    // A cap ties him to his first nation.
    if (person.international_caps > 0 && person.nation != nation) return false;
    // The side's own members have returned already, so any link left here is to another national
    // side. He has to be dropped from that one before this one can take him.
    if (person.national_side >= 0) return false;
    if (person.nation != nation && person.second_nation != nation) return false;
    // A second nationality of Portugal does not qualify a player for Portugal. The PORTUGAL >= 0
    // test keeps a nation of -1 from matching a constant that was not found.
    if (nation == PORTUGAL && PORTUGAL >= 0 && person.second_nation == PORTUGAL) return false;
    return true;
}

NATIONAL_TEAMS::NATIONAL_TEAMS(const DATE& game_start, ZIP_ARCHIVE* archive) : rankings_(game_start, archive)
{
    // A new game needs one list per ordinary club from the start; a successful load replaces them
    // all in describe.
    club_call_ups_.resize(static_cast<std::size_t>(ordinary_club_count()));
    if (archive) {
        std::vector<std::uint8_t> bytes;
        // A game saved before the squads were kept has no member: its squads start as in a new game.
        if (read_saved_game_member(*archive, national_teams_member_name, national_teams_largest_member, bytes, nullptr)) {
            STATE_STREAM stream(bytes, national_teams_member_name);
            if (!describe(stream)) {
                debug_text("national_teams: %s", stream.error().c_str());
                REPORT_ERROR();
                load_failed_ = true;
            }
            // Returns after a failed read too, so a damaged member does not turn into a new game.
            // create_national_teams sees load_failed_ and discards the object.
            return;
        }
    }
    initialise_new_game();
}

// Works in a fixed order: count nationals and empty the old squads, give each nation its slices,
// fill the pools, then select squads from them. The slices depend on the counts and the selection
// comes after the pools are built.
void NATIONAL_TEAMS::initialise_new_game()
{
    DATABASE_TABLES& t = national_teams_db();
    const std::int32_t nations = t.nations.count;
    entries_.assign(static_cast<std::size_t>(nations), NATIONAL_TEAM_ENTRY{});
    queued_comp_.assign(static_cast<std::size_t>(nations), -1);
    olympic_squad_.assign(static_cast<std::size_t>(nations), 0);
    for (STAFF& person : t.staff) {
        if (NATIONAL_TEAM_ENTRY* e = get_entry(person.nation)) ++e->nationals;
        CLUB* side = t.clubs.get(person.national_side);
        // Takes playing staff out of the national sides they start with, so that the selection
        // below begins without them.
        if (side && job_includes_playing(person.national_job)) remove_staff_from_club_job(side, &person, nullptr, 1, 0);
    }
    std::int32_t senior_total = 0, youth_total = 0;
    for (NATIONAL_TEAM_ENTRY& e : entries_) {
        const int n = e.nationals;
        e.current_comp = -1;
        // Slices lie end to end. Senior pools of 37, 100 and 10 start at 0, 37 and 137.
        e.senior_pool_start = senior_total;
        // A nation with 4 nationals still gets 10 slots in both pools, one with 37 gets 37 in
        // both, and one with 250 gets 100 senior and 50 youth slots.
        e.senior_pool_size = static_cast<std::uint8_t>(std::clamp(n, 10, 100));
        e.youth_pool_start = youth_total;
        e.youth_pool_size = static_cast<std::uint8_t>(std::clamp(n, 10, 50));
        static constexpr std::uint8_t senior_split[4] = {10, 30, 30, 30}, youth_split[4] = {5, 15, 15, 15};
        for (int g = 0; g < 4; ++g) {
            // Only a full pool of 100 is split by position, as 10, 30, 30 and 30; a pool of 37
            // puts all 37 slots in group 0 and none in the others. Either way the capacities add
            // up to the pool size, which describe insists on when loading.
            e.senior_groups[g] = {0, e.senior_pool_size == 100 ? senior_split[g] : g == 0 ? e.senior_pool_size : std::uint8_t{0}, 10000};
            e.youth_groups[g] = {0, e.youth_pool_size == 50 ? youth_split[g] : g == 0 ? e.youth_pool_size : std::uint8_t{0}, 10000};
        }
        senior_total += e.senior_pool_size;
        youth_total += e.youth_pool_size;
    }
    senior_pool_.assign(static_cast<std::size_t>(senior_total), -1);
    youth_pool_.assign(static_cast<std::size_t>(senior_total), -1);
    build_candidate_pools();
    const DATE today = game_state().today;
    for (std::int32_t n = 1; n < nations; ++n) {
        // A nation whose continent does not resolve gets no squads and keeps the entry's default
        // squad sizes.
        if (!t.continents.get(t.nations[n].continent)) continue;
        select_squad(n, squad_senior, today, nullptr, 0);
        select_squad(n, squad_under_21, today, nullptr, 0);
        NATIONAL_TEAM_ENTRY& e = entries_[static_cast<std::size_t>(n)];
        // Set after select_squad, so these values stand whatever the selection left in them.
        e.squads[squad_senior].min_size = 0;
        e.squads[squad_under_21].min_size = 0;
        e.squads[squad_b].max_size = 24;
        e.squads[squad_b].min_size = 0;
    }
}

const NATIONAL_TEAM_ENTRY* NATIONAL_TEAMS::get_entry(std::int32_t nation) const
{
    // Out-of-range nations, including the -1 from nation_of_side, give null, and the accessors
    // built on this turn it into 0, -1 or no action.
    return nation >= 0 && static_cast<std::size_t>(nation) < entries_.size() ? &entries_[static_cast<std::size_t>(nation)] : nullptr;
}

NATIONAL_TEAM_ENTRY* NATIONAL_TEAMS::get_entry(std::int32_t nation)
{
    return nation >= 0 && static_cast<std::size_t>(nation) < entries_.size() ? &entries_[static_cast<std::size_t>(nation)] : nullptr;
}

bool NATIONAL_TEAMS::is_olympic_squad(std::int32_t nation) const
{
    return nation >= 0 && static_cast<std::size_t>(nation) < olympic_squad_.size() && olympic_squad_[static_cast<std::size_t>(nation)];
}

int NATIONAL_TEAMS::get_matches_played(std::int32_t nation) const
{
    const NATIONAL_TEAM_ENTRY* e = get_entry(nation);
    return e ? e->matches_played : 0;
}

// A duty that starts today does not count yet. Only the start is tested, so a record counts for as
// long as it stays in duty_list_.
bool NATIONAL_TEAMS::has_running_duty(std::int32_t side, const DATE& today) const
{
    for (const TOURNAMENT_DUTY& d : duty_list_)
        if (d.side == side && DATE(d.start) < today) return true;
    return false;
}

// Finds the side that claims a player on a date, or null. It tries his national side's fixtures,
// then tournament duty, then the all-star squads, and the first hit wins. A given comp narrows the
// first two to that competition. When mark is given it receives three letters and a terminator, so
// it needs room for four characters.
const CLUB* NATIONAL_TEAMS::get_duty_team(const STAFF& person, const DATE& date, const CLUB* club, char* mark,
                                          const CLUB_COMP* comp) const
{
    // A representative side asking about its own players must not be told that they are away.
    if (club && is_representative_side(club)) return nullptr;
    const DATABASE_TABLES& t = national_teams_db();
    const CLUB* side = t.clubs.get(person.national_side);
    const bool senior_bit = (person.flag_bits & squad_bit_senior) != 0;
    if (side && is_national_team(side) && (person.flag_bits & (squad_bit_senior | squad_bit_b)) && fixture_manager) {
        // The window runs from the day before to the day after, so a match on the 10th claims the
        // player on the 9th, 10th and 11th.
        const DATE from = date.subtract_days(1), to = date.add_days(1);
        BLOB_LIST found;
        bool any = false;
        if (!comp) {
            // Any fixture will do: counted, not copied (and kept while the answers are held).
            const int level = senior_bit ? 1 : 0;
            // Answers are kept only while a caller holds them. Outside a hold the fixtures are
            // counted afresh on each call, so a changed fixture list is seen at once.
            if (duty_holds_ > 0) {
                // The side fills the upper 32 bits, the year bits 16 to 31, the day bits 1 to 15
                // and the level bit 0. Year 2001, day 5, level 1 gives a lower half of 131137536 +
                // 10 + 1 = 131137547. The player is left out because team-mates on the same level
                // share the answer.
                const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(side->id)) << 32 |
                                          static_cast<std::uint64_t>(date.year) << 16 |
                                          static_cast<std::uint64_t>(static_cast<std::uint16_t>(date.day)) << 1 |
                                          static_cast<std::uint64_t>(level);
                const auto at = std::lower_bound(duty_answers_.begin(), duty_answers_.end(), key,
                                                 [](const DUTY_ANSWER& answer, std::uint64_t k) { return answer.key < k; });
                if (at != duty_answers_.end() && at->key == key) {
                    any = at->any;
                } else {
                    any = side_fixtures(side->id, from, to, level, nullptr) > 0;
                    // Inserting at the lower bound keeps duty_answers_ sorted, which the binary
                    // search above relies on.
                    duty_answers_.insert(at, DUTY_ANSWER{key, any});
                }
            } else {
                any = side_fixtures(side->id, from, to, level, nullptr) > 0;
            }
        } else {
            // Here the fixtures themselves are needed to compare their competition, so this path
            // bypasses the kept answers.
            side_fixtures(side->id, from, to, senior_bit ? 1 : 0, &found);
            for (BLOB_NODE* node = found.head; node && !any; node = node->next)
                any = static_cast<const FIXTURE*>(node->item())->comp_id == comp->id;
        }
        if (any) {
            if (mark) std::strcpy(mark, "Int");
            return side;
        }
    }
    if (side && senior_bit) {
        // Covers the days between matches of a tournament, when no fixture lies in the window. It
        // starts the day after the duty's start date and applies only to players with the senior
        // bit.
        for (const TOURNAMENT_DUTY& d : duty_list_)
            if (d.side == side->id && (!comp || d.comp == comp->id) && DATE(d.start) < date) {
                if (mark) std::strcpy(mark, "Int");
                return side;
            }
    }
    // The all-star squads are picked from the North American league's clubs for their one match.
    const CLUB* own = t.clubs.get(person.club);
    if (own && AMERICAN_MAJOR_LEAGUE >= 0 && own->division == AMERICAN_MAJOR_LEAGUE && fixture_manager) {
        for (const std::int32_t id : {MLS_ALL_STARS_EAST, MLS_ALL_STARS_WEST}) {
            const CLUB* all_stars = t.clubs.get(id);
            // An all-star side claims only the players in its own squad, not everyone at the
            // league's clubs.
            if (!all_stars || squad_place_of(*all_stars, person.id) < 0)
                continue;
            const DATE from = date.subtract_days(1), to = date.add_days(1);
            if (fixture_manager->get_fixtures(from.day, from.year, to.day, to.year, id, nullptr) > 0) {
                if (mark) std::strcpy(mark, "A-S");
                return all_stars;
            }
        }
    }
    return nullptr;
}

void NATIONAL_TEAMS::release_duty_answers() const
{
    // Holds are counted, so nested holders share the answers until the last one lets go. A release
    // without a hold does nothing.
    if (duty_holds_ > 0 && --duty_holds_ == 0) duty_answers_.clear();
}

bool NATIONAL_TEAMS::is_representative_side(const CLUB* club)
{
    if (!club) return false;
    return is_national_team(club) || (MLS_ALL_STARS_EAST >= 0 && club->id == MLS_ALL_STARS_EAST) ||
           (MLS_ALL_STARS_WEST >= 0 && club->id == MLS_ALL_STARS_WEST);
}

// The youth side is tested first because its players carry the senior bit as well; the B bit
// separates the two squads that share the senior side.
std::uint8_t NATIONAL_TEAMS::get_international_status(const STAFF& person)
{
    const CLUB* side = national_teams_db().clubs.get(person.national_side);
    if (!side) return no_squad_kind;
    if (is_national_youth_team(side)) return squad_under_21;
    return (person.flag_bits & squad_bit_b) ? squad_b : squad_senior;
}

bool NATIONAL_TEAMS::is_in_squad(const STAFF& person, std::int32_t nation, int kind)
{
    const NATION* n = national_teams_db().nations.get(nation);
    const CLUB* side = national_teams_db().clubs.get(person.national_side);
    if (!n || !side) return false;
    // Under-21 players are marked with the senior bit on the youth side, so the bit means nothing
    // without checking the side too.
    if (kind == squad_under_21) return side == get_national_under_21_team(n) && (person.flag_bits & squad_bit_senior);
    if (side != get_national_team(n)) return false;
    return (person.flag_bits & (kind == squad_b ? squad_bit_b : squad_bit_senior)) != 0;
}

// Retirement has no field of its own: it is recorded as the player disliking his own nation's
// senior side.
bool NATIONAL_TEAMS::has_retired_from_internationals(const STAFF& person)
{
    const NATION* n = national_teams_db().nations.get(person.nation);
    return n && is_disliked_club_of(&person, get_national_team(n)) != 0;
}

int NATIONAL_TEAMS::get_squad_kind(const CLUB& side, int b_flag)
{
    // The B squad has no club record, so the flag has to decide before the side is looked at.
    if (b_flag) return squad_b;
    return is_national_youth_team(&side) ? squad_under_21 : squad_senior;
}

// Returns 1 when the name is written, or 0 with a report when the buffer is missing or under 20
// characters or the kind is outside 0 to 2.
int NATIONAL_TEAMS::get_squad_name(int kind, int under_23, char* out, int length, int lower)
{
    if (!out || length < 20 || kind < 0 || kind > 2) {
        REPORT_ERROR();
        return 0;
    }
    static const char* const capitalised[] = {"Main", "'B'", "Under 21", "Under 23"};
    static const char* const lower_case[] = {"main", "'B'", "under 21", "under 23"};
    // Under 23 is a fourth row of text and not a squad kind: the under-21 squad is merely shown
    // under that name when under_23 is set.
    const int row = kind == squad_under_21 && under_23 ? 3 : kind;
    format_message(out, static_cast<std::size_t>(length), lower ? lower_case[row] : capitalised[row]);
    return 1;
}

// A club that is not a national side has no entry and gives 0.
std::uint8_t NATIONAL_TEAMS::get_squad_size(const CLUB& side, int b_flag) const
{
    const NATIONAL_TEAM_ENTRY* e = get_entry(nation_of_side(side));
    return e ? e->squads[get_squad_kind(side, b_flag)].max_size : 0;
}

std::uint8_t NATIONAL_TEAMS::get_min_squad_size(const CLUB& side, int b_flag) const
{
    const NATIONAL_TEAM_ENTRY* e = get_entry(nation_of_side(side));
    return e ? e->squads[get_squad_kind(side, b_flag)].min_size : 0;
}

std::uint8_t NATIONAL_TEAMS::is_squad_confirmed(std::int32_t nation, int kind) const
{
    const NATIONAL_TEAM_ENTRY* e = get_entry(nation);
    return e && kind >= 0 && kind < 3 ? e->squads[kind].confirmed : 0;
}

void NATIONAL_TEAMS::confirm_squad(std::int32_t nation, int kind)
{
    if (NATIONAL_TEAM_ENTRY* e = get_entry(nation); e && kind >= 0 && kind < 3) e->squads[kind].confirmed = 1;
}

std::uint8_t NATIONAL_TEAMS::get_replacements_pending(std::int32_t nation, int kind) const
{
    const NATIONAL_TEAM_ENTRY* e = get_entry(nation);
    return e && kind >= 0 && kind < 3 ? e->squads[kind].replacements_pending : 0;
}

void NATIONAL_TEAMS::clear_replacements_pending(std::int32_t nation, int kind)
{
    if (NATIONAL_TEAM_ENTRY* e = get_entry(nation); e && kind >= 0 && kind < 3) e->squads[kind].replacements_pending = 0;
}

// Fills the slot and the person's fields together. Nothing here clears a place he holds in another
// side, so he must be dropped from that one first.
void NATIONAL_TEAMS::add_to_squad(std::int32_t nation, int kind, STAFF& person)
{
    const NATION* n = national_teams_db().nations.get(nation);
    CLUB* side = n ? (kind == squad_under_21 ? get_national_under_21_team(n) : get_national_team(n)) : nullptr;
    if (!side) return;
    // Searching for no_link finds an empty slot. A full squad gives a negative place and the call
    // does nothing, without telling the caller.
    const int free = squad_place_of(*side, no_link);
    if (free < 0) return;
    side->squad[free] = person.id;
    person.national_side = side->id;
    person.national_joined = game_state().today;
    person.national_job = national_job_player;
    set_staff_flag_bits(&person, (kind == squad_b ? squad_bit_b : squad_bit_senior));
}

// A negative second_team uses the removal that names no particular sheet; any other value is
// passed on to pick the team sheet.
void NATIONAL_TEAMS::drop_from_squad(CLUB& side, STAFF& person, int second_team)
{
    const TACTICS_SERVICES& sheets = service<TACTICS_SERVICES>();
    if (second_team < 0) sheets.remove_player(side, person);
    else sheets.remove_team_sheet_player(side, person, second_team);
    const int at = squad_place_of(side, person.id);
    if (at >= 0) side.squad[at] = no_link;
    // If his link already points to another side, that link, his job and his flags belong to it
    // and are left as they are.
    if (person.national_side == side.id) {
        person.national_side = no_link;
        // A player-manager keeps his manager's job.
        person.national_job = person.national_job == national_job_player_manager ? national_job_manager : 0;
        set_staff_flag_bits(&person, 0);
    }
}

void NATIONAL_TEAMS::remove_from_squad(std::int32_t nation, int kind, STAFF& person)
{
    const NATION* n = national_teams_db().nations.get(nation);
    CLUB* side = n ? (kind == squad_under_21 ? get_national_under_21_team(n) : get_national_team(n)) : nullptr;
    if (side) drop_from_squad(*side, person, -1);
}

// Takes a player out of both pools and out of his national side. Someone without a nation or a
// player record is left untouched, including any side link.
void NATIONAL_TEAMS::remove_player(STAFF& person)
{
    if (person.nation < 0 || !national_teams_db().players.get(person.player)) return;
    if (NATIONAL_TEAM_ENTRY* e = get_entry(person.nation)) {
        for (int under_21 = 0; under_21 < 2; ++under_21) {
            std::vector<std::int32_t>& pool = under_21 ? youth_pool_ : senior_pool_;
            CANDIDATE_GROUP* groups = groups_of(*e, under_21);
            // Only this group is searched, so the player is found only if he still falls in the
            // group he was filed under.
            const int g = get_position_group(person, person.nation, under_21);
            std::int32_t first = under_21 ? e->youth_pool_start : e->senior_pool_start;
            // Earlier groups are skipped by capacity, not by count, because their unused slots
            // stay in place. From a pool start of 37 with capacities 10 and 30, group 2 begins at
            // 77.
            for (int k = 0; k < g; ++k) first += groups[k].capacity;
            const int count = groups[g].count;
            for (int k = 0; k < count; ++k) {
                const std::size_t at = static_cast<std::size_t>(first + k);
                if (at >= pool.size() || pool[at] != person.id) continue;
                // The group's last person fills the gap, so the used slots stay together. With 5
                // people and a match at k = 1, slot 4 moves to slot 1, slot 4 becomes -1 and the
                // count drops to 4. The copy must come before the clearing; a match in the last
                // slot is simply cleared.
                pool[at] = pool[static_cast<std::size_t>(first + count - 1)];
                pool[static_cast<std::size_t>(first + count - 1)] = -1;
                groups[g].count = static_cast<std::uint8_t>(count - 1);
                break;
            }
        }
    }
    if (CLUB* side = national_teams_db().clubs.get(person.national_side)) {
        const int at = squad_place_of(*side, person.id);
        if (at >= 0) side->squad[at] = no_link;
        person.national_side = no_link;
        // Unlike drop_from_squad, this leaves a player-manager with no national job at all.
        if (person.national_job == national_job_player || person.national_job == national_job_player_manager) person.national_job = 0;
        set_staff_flag_bits(&person, 0);
    }
}

std::int32_t NATIONAL_TEAMS::get_current_competition(std::int32_t nation) const
{
    const NATIONAL_TEAM_ENTRY* e = get_entry(nation);
    return e ? e->current_comp : -1;
}

// A nation has one current competition and one waiting place. An international tournament is not
// displaced: the newcomer waits, replacing anything already queued. A tournament arriving over an
// ordinary competition pushes that one into the queue, while one ordinary competition simply
// replaces another.
void NATIONAL_TEAMS::set_current_competition(std::int32_t nation, std::int32_t comp)
{
    NATIONAL_TEAM_ENTRY* e = get_entry(nation);
    if (!e || !national_teams_db().comps.get(comp)) {
        REPORT_ERROR();
        return;
    }
    std::int32_t& queued = queued_comp_[static_cast<std::size_t>(nation)];
    const std::int32_t current = e->current_comp;
    if (current >= 0 && is_international_tournament(current)) {
        queued = comp;
        // Expectations are not set for a competition that has to wait; release_nation does that
        // when it moves up.
        return;
    }
    if (current >= 0 && is_international_tournament(comp)) queued = current;
    e->current_comp = comp;
    if (const NATION* n = national_teams_db().nations.get(nation); n && get_national_team(n))
        service<MANAGER_JOB_CALLS>().set_season_expectations(*get_national_team(n), 1);
}

void NATIONAL_TEAMS::release_nation(std::int32_t nation)
{
    NATIONAL_TEAM_ENTRY* e = get_entry(nation);
    if (!e) return;
    std::int32_t& queued = queued_comp_[static_cast<std::size_t>(nation)];
    // Remembered before the queue is cleared, since expectations are reset only when a waiting
    // competition takes over.
    const bool was_queued = queued >= 0;
    e->current_comp = queued;
    queued = -1;
    if (const NATION* n = national_teams_db().nations.get(nation); was_queued && n && get_national_team(n))
        service<MANAGER_JOB_CALLS>().set_season_expectations(*get_national_team(n), 1);
}

// The queue is not touched, so a waiting competition does not move up here.
void NATIONAL_TEAMS::release_comp_teams(std::int32_t comp)
{
    // The sides of the competition are the nations whose current competition it is.
    for (NATIONAL_TEAM_ENTRY& e : entries_)
        if (e.current_comp == comp) e.current_comp = -1;
}

void NATIONAL_TEAMS::clear_continent_competitions(std::int32_t continent, int european)
{
    const DATABASE_TABLES& t = national_teams_db();
    // With european set, a competition of Europe is stale; otherwise one whose continent does not
    // resolve. An id of no competition is not stale, so empty places pass through unchanged.
    const auto stale = [&](std::int32_t comp) {
        const CLUB_COMP* c = t.comps.get(comp);
        if (!c) return false;
        return european ? (EUROPE >= 0 && c->continent == EUROPE) : !t.continents.get(c->continent);
    };
    for (std::int32_t n = 0; n < static_cast<std::int32_t>(entries_.size()); ++n) {
        if (t.nations[n].continent != continent) continue;
        NATIONAL_TEAM_ENTRY& e = entries_[static_cast<std::size_t>(n)];
        std::int32_t& queued = queued_comp_[static_cast<std::size_t>(n)];
        // Both places are cleaned before the queue moves up, or a stale waiting competition would
        // become the current one.
        if (stale(e.current_comp)) e.current_comp = -1;
        if (stale(queued)) queued = -1;
        if (queued >= 0 && e.current_comp == -1) release_nation(n);
    }
}

void NATIONAL_TEAMS::extend_tournament_duty(std::int32_t side, std::int32_t comp)
{
    // Only the day number is stored, without its year.
    const std::int16_t tomorrow = game_state().today.add_days(1).day;
    for (TOURNAMENT_DUTY& d : duty_list_)
        if (d.side == side && d.comp == comp) d.expiry = tomorrow;
}

void NATIONAL_TEAMS::end_competition_duty(std::int32_t comp)
{
    const std::int16_t tomorrow = game_state().today.add_days(1).day;
    for (TOURNAMENT_DUTY& d : duty_list_)
        if (d.comp == comp) d.expiry = tomorrow;
}

void NATIONAL_TEAMS::queue_qualified_news(std::int32_t side, std::int32_t comp)
{
    // Ids that do not resolve are dropped silently; repeated pairs are kept.
    if (national_teams_db().clubs.get(side) && national_teams_db().comps.get(comp))
        qualified_queue_.push_back({side, comp});
}

// national_teams.dat: the entries, both pools as person ids, the duty records, each ordinary club's call-up
// days, the queued competitions and the Olympic marks. Every count, id and slice is checked against the
// database on reading; the object takes nothing unless the whole member reads cleanly.
bool NATIONAL_TEAMS::describe(STATE_STREAM& s)
{
    // The same statements read and write, so their order is the file layout and a change to it
    // makes older saves unreadable. The work is done on local copies, and when reading these reach
    // the members only at the end.
    const DATABASE_TABLES& t = national_teams_db();
    const std::size_t nations = static_cast<std::size_t>(t.nations.count);
    const std::size_t clubs = static_cast<std::size_t>(ordinary_club_count());
    // The number of nations is not stored: on reading it comes from the database, so the save must
    // belong to a database with the same number of nations.
    std::vector<NATIONAL_TEAM_ENTRY> entries = s.reading() ? std::vector<NATIONAL_TEAM_ENTRY>(nations) : entries_;
    for (NATIONAL_TEAM_ENTRY& e : entries) s.value(e);
    std::vector<std::int32_t> pools[2] = {senior_pool_, youth_pool_};
    for (std::vector<std::int32_t>& pool : pools) {
        std::size_t n = pool.size();
        // The limit follows from the largest senior pool, 100 slots for each nation, and stops a
        // bad count before the resize.
        if (!s.count<std::int32_t>(n, 100 * nations + 1, "pool slots", 4)) return false;
        pool.resize(n);
        // -1 is an empty slot.
        for (std::int32_t& id : pool) s.ranged(id, -1, t.staff.allocated() - 1, "pool person");
    }
    std::size_t duties = duty_list_.size();
    std::vector<TOURNAMENT_DUTY> duty = duty_list_;
    if (!s.count<std::int16_t>(duties, 32767, "duty records", sizeof(TOURNAMENT_DUTY))) return false;
    duty.resize(duties);
    for (TOURNAMENT_DUTY& d : duty) s.value(d);
    std::vector<std::vector<CALL_UP_DAY>> call_ups = s.reading() ? std::vector<std::vector<CALL_UP_DAY>>(clubs) : club_call_ups_;
    std::vector<std::uint8_t> counts(clubs);
    for (std::size_t c = 0; c < clubs; ++c) {
        const std::uint32_t reserved = call_ups[c].empty() ? 0 : 1;
        s.value(reserved);
        const std::uint8_t capacity = static_cast<std::uint8_t>(call_ups[c].size());
        s.value(capacity);
        // The count is one byte, so a club's list must stay at 255 days or fewer. The counts of
        // all clubs come first and the days follow in a second pass.
        counts[c] = static_cast<std::uint8_t>(call_ups[c].size());
        s.number(counts[c]);
    }
    for (std::size_t c = 0; c < clubs && s.ok(); ++c) {
        call_ups[c].resize(counts[c]);
        for (CALL_UP_DAY& d : call_ups[c]) s.value(d);
    }
    std::vector<std::int32_t> queued = s.reading() ? std::vector<std::int32_t>(nations, -1) : queued_comp_;
    for (std::int32_t& q : queued) s.ranged(q, -1, t.comps.allocated() - 1, "queued competition");
    std::vector<std::uint8_t> olympic = s.reading() ? std::vector<std::uint8_t>(nations) : olympic_squad_;
    for (std::uint8_t& o : olympic) s.ranged(o, std::uint8_t{0}, std::uint8_t{1}, "olympic mark");
    // Bytes left over after the last field also make the read fail.
    if (s.reading()) s.expect_end();
    if (!s.ok()) return false;
    // Writing ends here; the checks and moves below are for loaded data.
    if (s.writing()) return true;
    // The slices and groups must lie inside the pools, the links inside the tables.
    for (const NATIONAL_TEAM_ENTRY& e : entries) {
        const auto fits = [&](std::int32_t start, int size, const CANDIDATE_GROUP* groups, std::size_t slots) {
            int capacity = 0;
            for (int g = 0; g < 4; ++g) {
                // remove_player walks the first count slots of a group, so a count above the
                // capacity would run into the next group.
                if (groups[g].count > groups[g].capacity) return false;
                capacity += groups[g].capacity;
            }
            // The start is tested for being negative before it is cast, since the cast would turn
            // -1 into a huge value. A start of 37 with size 100 needs capacities adding up to 100
            // and at least 137 slots.
            return start >= 0 && capacity == size && static_cast<std::size_t>(start) + static_cast<std::size_t>(size) <= slots;
        };
        if (!fits(e.senior_pool_start, e.senior_pool_size, e.senior_groups, pools[0].size()) ||
            !fits(e.youth_pool_start, e.youth_pool_size, e.youth_groups, pools[1].size())) {
            s.fail("pool slice", e.senior_pool_start);
            return false;
        }
        const std::int32_t current = e.current_comp;
        if (current < -1 || current >= t.comps.allocated()) {
            s.fail("current competition", current);
            return false;
        }
    }
    for (const TOURNAMENT_DUTY& d : duty) {
        const std::int32_t side = d.side, comp = d.comp;
        const CLUB* c = t.clubs.get(side);
        if (!c || !is_national_team(c) || !t.comps.get(comp)) {
            s.fail("duty record", side);
            return false;
        }
    }
    // Reached only when every check has passed, so a failed read leaves the object's lists as they
    // were.
    entries_ = std::move(entries);
    senior_pool_ = std::move(pools[0]);
    youth_pool_ = std::move(pools[1]);
    duty_list_ = std::move(duty);
    club_call_ups_ = std::move(call_ups);
    queued_comp_ = std::move(queued);
    olympic_squad_ = std::move(olympic);
    return true;
}

int NATIONAL_TEAMS::save_to_disk(ZIP_ARCHIVE& archive) const
{
    STATE_STREAM stream;
    // The const_cast holds because describe returns before its assignments to the members when it
    // is writing.
    if (!const_cast<NATIONAL_TEAMS*>(this)->describe(stream)) {
        debug_text("national_teams: %s", stream.error().c_str());
        REPORT_ERROR();
        return 0;
    }
    if (!write_saved_game_member(archive, national_teams_member_name, stream.bytes().data(), stream.bytes().size(), "NATIONAL_TEAMS::save_to_disk"))
        return 0;
    // The rankings are saved by their own call, after the squads' member has been written; its
    // result becomes the result of the whole save.
    return rankings_.save_to_disk(archive);
}

// The old object goes before the new one is built. If loading fails the new one is deleted, null
// is returned and the previous object is not brought back. On success the global keeps the object,
// and destroy_national_teams gives it up.
NATIONAL_TEAMS* create_national_teams(const DATE& game_start, ZIP_ARCHIVE* archive)
{
    destroy_national_teams();
    auto* teams = new NATIONAL_TEAMS(game_start, archive);
    if (teams->load_failed()) {
        delete teams;
        return nullptr;
    }
    national_teams = teams;
    return national_teams;
}

void destroy_national_teams() { clear_manager(national_teams); }
