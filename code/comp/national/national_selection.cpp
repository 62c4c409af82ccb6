// Picking the national squads: the candidate pools per nation, the computer's selection for a date and a
// fixture, the size limits, the rules for changing a squad by hand, the release of over-age under-21
// players and the withdrawal of injured players with their replacements.
#include <algorithm>
#include <cstring>

#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/comp/national/national_teams.h"
#include "code/database/game_state.h"
#include "code/database/records/club_squad.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/match/team_picker.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/human_managers.h"
#include "code/services/calendar_calls.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"

namespace {

// Keeps pools of candidate players per nation and turns them into squads for a date and fixture.
// The pools are split into position groups, and selection filters them, hands the survivors to the
// team picker with a table of places, and links the chosen players to the side. Membership is held
// twice, as a slot in the side's club record and as the side, job and flag bits on the person, so
// both must change together. A block per nation and squad kind holds the dates, size limits,
// confirmation and pending replacements, which decide whether the squad may still be changed. The
// pools must be built before a selection or replacement can find anyone.
DATABASE_TABLES& national_selection_db() { return database_tables(); }

// Places of a squad by its most players: goalkeepers, defenders, midfielders and forwards by position code.
constexpr std::uint16_t places_26[26] = {1, 1, 1, 0x202, 0x202, 0x204, 0x204, 0x204, 0x84, 0x804, 0x88, 0x808, 0x0C,
                                         0x210, 0x210, 0x210, 0x220, 0x90, 0x810, 0xA0, 0x820, 0x240, 0x240, 0x240, 0x240, 0x240};
// One goalkeeper and one forward fewer than the 26 table. The low seven bits of each code use the
// same bit order as position_bits_of, so 0x88 asks for a defensive midfielder and 0x0C accepts a
// defender or a defensive midfielder.
constexpr std::uint16_t places_24[24] = {1, 1, 0x202, 0x202, 0x204, 0x204, 0x204, 0x84, 0x804, 0x88, 0x808, 0x0C,
                                         0x210, 0x210, 0x210, 0x220, 0x90, 0x810, 0xA0, 0x820, 0x240, 0x240, 0x240, 0x240};
// The 22 places, and a 23rd (a central midfielder) for the tournament squads of 23.
constexpr std::uint16_t places_23[23] = {1, 1, 1, 0x202, 0x204, 0x204, 0x204, 0x204, 0x84, 0x804, 0x0C, 0x210,
                                         0x210, 0x220, 0x90, 0x810, 0xA0, 0x820, 0x240, 0x240, 0x240, 0x240, 0x210};

constexpr std::int32_t senior_options = 0x2000814, b_options = 0x2100914, youth_options = 0x814;

// The position bits (goalkeeper to forward) a player is natural at: the ratings at the highest bar from 15
// down to 10 that any of them reaches.
std::uint16_t position_bits_of(const PLAYER& p)
{
    // The order fixes the bit numbers, goalkeeper 0x01 up to striker 0x40. The place tables rely
    // on it, so reordering these ratings would match players to the wrong places.
    const std::int8_t ratings[7] = {p.goalkeeper_rating, p.sweeper_rating, p.defender_rating, p.defensive_midfielder_rating,
                                    p.midfielder_rating, p.attacking_midfielder_rating, p.striker_rating};
    // Lower ratings are ignored once a bar yields something: defender 13 and midfielder 12 give
    // only 0x04, found at bar 13, while two ratings of 13 would give both bits.
    for (int bar = 15; bar >= 10; --bar) {
        std::uint16_t bits = 0;
        for (int k = 0; k < 7; ++k)
            if (ratings[k] >= bar) bits |= static_cast<std::uint16_t>(1u << k);
        if (bits) return bits;
    }
    // With no rating of 10 or more the result is 0, which matches no place, so such a player is
    // passed over both in a selection and as a replacement.
    return 0;
}

// A person without a player record counts as 0, so the pool ordering needs no null check of its
// own.
std::int16_t home_reputation(const STAFF& person)
{
    const PLAYER* p = national_selection_db().players.get(person.player);
    return p ? p->home_reputation : 0;
}

// The senior and 'B' squads share one club record and only the under-21 side has its own. Code
// that walks a side's slots must therefore use the flag bits to tell senior from 'B' members. An
// unknown nation gives null.
CLUB* side_of(std::int32_t nation, int kind)
{
    const NATION* n = national_selection_db().nations.get(nation);
    if (!n) return nullptr;
    return kind == squad_under_21 ? get_national_under_21_team(n) : get_national_team(n);
}

// Under-21 members carry the senior bit too, which causes no clash because they sit in a different
// club record.
std::uint8_t bit_of(int kind) { return kind == squad_b ? squad_bit_b : squad_bit_senior; }

int count_squad(const CLUB& side, std::uint8_t bit)
{
    int count = 0;
    for (std::size_t at = 0; at < sizeof(side.squad) / sizeof(side.squad[0]); ++at) {
        const RECORD_LINK link = side.squad[at];
        // A slot counts only if the person also points back to this side and has the squad's bit,
        // so a stale slot does not use up a place.
        if (const STAFF* p = national_selection_db().staff.get(link);
            p && p->national_side == side.id && (p->flag_bits & bit))
            ++count;
    }
    return count;
}

bool is_friendly_kind(std::int32_t comp)
{
    // Without a fixture the competition is -1; the test for a negative value stops it from
    // equalling a competition constant that is itself negative.
    return comp >= 0 && (comp == FRIENDLY || comp == _B__INTERNATIONAL || comp == UNDER_21_INTERNATIONAL ||
                         service<FRIENDLY_CALLS>().is_friendly(comp));
}

bool played(const FIXTURE& f) { return f.home_goals < abandoned_goals; }

// The home reputation window of a nation's picks: only Australia's depends on the competition.
void reputation_window(std::int32_t nation, const FIXTURE* fixture, int& low, int& high)
{
    // The caller rejects a reputation at or below low and above high, so -1 lets a reputation of 0
    // through and 10001 is itself still accepted.
    low = -1;
    high = 10001;
    // The second test covers an AUSTRALIA constant that is negative, which a negative nation could
    // otherwise match.
    if (nation != AUSTRALIA || AUSTRALIA < 0) return;
    const std::int32_t comp = fixture ? fixture->comp_id : -1;
    if (!fixture || comp == FRIENDLY || comp == OCEANIA_NATIONS_CUP) {
        low = 2250, high = 8500;
    } else if (comp == CONFEDERATIONS_CUP) {
        low = 2750, high = 8750;
    } else if (comp == FIFA_WORLD_CUP) {
        low = 2750, high = 10000;
    } else if (comp == WORLD_CUP_OCEANIA_QUALIFYING_SECTION) {
        low = 2250;
        // The upper limit follows the round: 8000 for round key 1, the open 10001 for round key 2
        // and 9000 for other rounds.
        high = fixture->round_key == 1 ? 8000 : fixture->round_key == 2 ? 10001 : 9000;
    }
}

// Whether a human manager picks the squad of this kind himself: the side is his and the squad is the senior
// one or he runs every national side; or it is an under-21 side without a manager of its own whose senior
// side's human manager runs every national side.
bool human_picks(const CLUB& side, const CLUB& senior, int kind)
{
    const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
    const STAFF* senior_manager = database_tables().staff.get(senior.manager);
    // The setting is read from the senior side's manager even when the side in question is the
    // under-21 one, so without a senior manager it is false.
    const bool all = senior_manager && service<HUMAN_MANAGER_SERVICES>().controls_all_national_teams(*senior_manager);
    if (managers.is_human_managed_club(side, 0, 1, nullptr, 0) && (kind == squad_senior || all)) return true;
    return kind == squad_under_21 && !database_tables().staff.get(side.manager) &&
           managers.is_human_managed_club(senior, 0, 1, nullptr, 0) && all;
}

}  // namespace

CANDIDATE_GROUP* NATIONAL_TEAMS::groups_of(NATIONAL_TEAM_ENTRY& entry, int under_21)
{
    return under_21 ? entry.youth_groups : entry.senior_groups;
}

// Collects the filled slots of a nation's stretch of the shared pool, group by group. Each group
// owns as many slots as its capacity: with start 100 and capacities 10 and 30, the second group
// begins at 110 even if the first holds four players. An unknown nation gives an empty list.
std::vector<std::int32_t> NATIONAL_TEAMS::pool_slice(std::int32_t nation, int under_21) const
{
    const NATIONAL_TEAM_ENTRY* e = get_entry(nation);
    if (!e) return {};
    const std::vector<std::int32_t>& pool = under_21 ? youth_pool_ : senior_pool_;
    const std::int32_t start = under_21 ? e->youth_pool_start : e->senior_pool_start;
    const int size = under_21 ? e->youth_pool_size : e->senior_pool_size;
    std::vector<std::int32_t> out;
    const CANDIDATE_GROUP* groups = under_21 ? e->youth_groups : e->senior_groups;
    std::int32_t first = start;
    for (int g = 0; g < 4; ++g) {
        // The second condition keeps the read inside this nation's stretch should the group
        // capacities add up to more than its size.
        for (int k = 0; k < groups[g].count && first + k < start + size; ++k) out.push_back(pool[static_cast<std::size_t>(first + k)]);
        // Advances by capacity, not count, because the unfilled slots of a group still lie between
        // it and the next one.
        first += groups[g].capacity;
    }
    return out;
}

// Groups are 0 goalkeepers, 1 defenders, 2 midfielders and 3 the rest. The tests run from the back
// forwards, so a player rated 15 both as defender and striker is a defender, and one with no
// rating of 15 lands in group 3.
int NATIONAL_TEAMS::get_position_group(const STAFF& person, std::int32_t nation, int under_21) const
{
    const NATIONAL_TEAM_ENTRY* e = get_entry(nation);
    const PLAYER* p = national_selection_db().players.get(person.player);
    if (!e || !p) return 0;
    // Only a youth pool of 50 or a senior pool of 100 is split by position; with another size
    // everybody falls into group 0.
    if ((under_21 ? e->youth_pool_size != 50 : e->senior_pool_size != 100)) return 0;
    if (p->goalkeeper_rating >= 15) return 0;
    if (p->sweeper_rating > 14 || p->defender_rating > 14) return 1;
    if (p->defensive_midfielder_rating > 14 || p->midfielder_rating > 14 || p->attacking_midfielder_rating > 14) return 2;
    return 3;
}

// Adds a person to his position group, keeping the players of highest home reputation once the
// group is full. Until then players are appended in the order offered. When the last slot fills
// the group is sorted, and the later insertion depends on that order.
void NATIONAL_TEAMS::offer_to_pool(STAFF& person, std::int32_t nation, int under_21)
{
    NATIONAL_TEAM_ENTRY* e = get_entry(nation);
    if (!e) return;
    std::vector<std::int32_t>& pool = under_21 ? youth_pool_ : senior_pool_;
    CANDIDATE_GROUP* groups = groups_of(*e, under_21);
    const int g = get_position_group(person, nation, under_21);
    CANDIDATE_GROUP& group = groups[g];
    // A group with no slots takes nobody; going on would read the slot before its start when
    // looking for the last member.
    if (group.capacity == 0) return;
    std::int32_t first = under_21 ? e->youth_pool_start : e->senior_pool_start;
    for (int k = 0; k < g; ++k) first += groups[k].capacity;
    std::int32_t* slots = pool.data() + first;
    const std::int16_t reputation = home_reputation(person);
    const auto by_reputation = [](std::int32_t a, std::int32_t b) {
        return home_reputation(national_selection_db().staff[a]) > home_reputation(national_selection_db().staff[b]);
    };
    if (group.count < group.capacity) {
        slots[group.count] = person.id;
        group.count = static_cast<std::uint8_t>(group.count + 1);
        // Works as a running minimum because build_candidate_pools starts it at 10000.
        group.lowest_reputation = std::min(std::int16_t{group.lowest_reputation}, reputation);
    } else if (reputation > group.lowest_reputation) {
        // Sorted, highest first: he goes in after the last member above him and the last member drops out.
        int at = group.count - 1;
        while (at > 0 && home_reputation(national_selection_db().staff[slots[at - 1]]) <= reputation) --at;
        // Moves the members from his place on down by one, overwriting the last. With reputations
        // 80, 70, 60 and a newcomer at 75, he takes the second slot, 70 moves to the third, 60 is
        // gone and the new lowest is 70. On a tie the newcomer goes ahead.
        std::copy_backward(slots + at, slots + group.count - 1, slots + group.count);
        slots[at] = person.id;
        group.lowest_reputation = home_reputation(national_selection_db().staff[slots[group.count - 1]]);
    }
    // Needed at the moment the group fills, since the appended members are unsorted until then;
    // the insertion branch already leaves the order intact.
    if (group.count == group.capacity) std::stable_sort(slots, slots + group.count, by_reputation);
}

// Rebuilds the pools of each nation from the whole staff table. A player can be offered up to four
// times: to the senior and youth pools of his own nation and of his second one.
void NATIONAL_TEAMS::build_candidate_pools()
{
    for (NATIONAL_TEAM_ENTRY& e : entries_)
        for (int under_21 = 0; under_21 < 2; ++under_21)
            for (int g = 0; g < 4; ++g) {
                // Resetting the count is enough to empty a group, because old ids beyond the count
                // are not read.
                groups_of(e, under_21)[g].count = 0;
                groups_of(e, under_21)[g].lowest_reputation = 10000;
            }
    DATABASE_TABLES& t = national_selection_db();
    for (STAFF& person : t.staff) {
        if (!get_entry(person.nation) || !t.players.get(person.player) || person.age <= 16) continue;
        // Someone tied to a national side in a job other than plain player, such as a
        // player-manager, is left out.
        if (person.national_side >= 0 && person.national_job != national_job_player) continue;
        if (!job_includes_playing(person.club_job) || !t.clubs.get(person.club)) continue;
        // A second nationality counts only while he is uncapped, and only for a nation that has an
        // entry here; Portugal as second nation is excluded.
        const bool second = person.second_nation >= 0 && person.second_nation != person.nation &&
                            person.international_caps == 0 && person.second_nation != PORTUGAL && get_entry(person.second_nation);
        // A young player stays in the senior pool as well, so a 21-year-old with four caps is a
        // candidate for both; a fifth cap takes him out of the youth pool.
        const bool youth = person.age <= 21 && person.international_caps <= 4;
        for (const std::int32_t nation : {person.nation, second ? +person.second_nation : -1}) {
            if (nation < 0) continue;
            offer_to_pool(person, nation, 0);
            if (youth) offer_to_pool(person, nation, 1);
        }
    }
}

// Tournament squads are fixed at 23. The maximum set here also chooses the table of places in
// select_squad, so a new size needs a table to go with it.
void NATIONAL_TEAMS::set_squad_limits(const FIXTURE* fixture, int kind, std::uint8_t* maximum, std::uint8_t* minimum)
{
    if (!maximum || !minimum) {
        REPORT_ERROR();
        return;
    }
    if (fixture && is_international_tournament(fixture->comp_id)) {
        *maximum = *minimum = 23;
        return;
    }
    *maximum = kind == squad_b ? 24 : 26;
    *minimum = 22;
}

// Sets up the squad's block, empties the old squad, filters the pool, lets the picker fill the
// places and then rewrites the links of the chosen players. With on_behalf set the block is left
// as the earlier call made it, and the squad is picked even if a human manager is in charge.
void NATIONAL_TEAMS::select_squad(std::int32_t nation, int kind, const DATE& date, const FIXTURE* fixture, int on_behalf)
{
    NATIONAL_TEAM_ENTRY* e = get_entry(nation);
    CLUB* side = side_of(nation, kind);
    CLUB* senior = side_of(nation, squad_senior);
    if (!e || !side || !senior || kind < 0 || kind > 2) return;
    DATABASE_TABLES& t = national_selection_db();
    const std::uint8_t bit = bit_of(kind);
    const int second_team = kind == squad_b ? 1 : 0;
    const std::int32_t comp = fixture ? fixture->comp_id : -1;
    const bool tournament = is_international_tournament(comp);
    const bool olympic = comp >= 0 && comp == FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES;
    const DATE fixture_date = fixture ? DATE::DATE_from_day_of_year(static_cast<std::int16_t>(fixture->day), fixture->year) : date;
    NATIONAL_SQUAD_BLOCK& block = e->squads[kind];
    const CLUB* home = fixture ? t.clubs.get(fixture->home_id) : nullptr;
    const CLUB* away = fixture ? t.clubs.get(fixture->away_id) : nullptr;
    // The home side is compared with both the squad's own side and the senior side; if it is
    // either, the opponent is the away side, otherwise the home side.
    const CLUB* opponent = fixture ? (fixture->home_id == side->id || fixture->home_id == senior->id ? away : home) : nullptr;
    if (!on_behalf) {
        if (tournament) {
            // The duty is recorded before the question of who picks, so it exists for human
            // managers too. It starts ten days before the fixture: for one on the 20th, on the
            // 10th.
            TOURNAMENT_DUTY duty{};
            duty.side = side->id;
            duty.comp = comp;
            duty.start = fixture_date.subtract_days(10);
            duty.expiry = duty_expiry_unset;
            duty_list_.push_back(duty);
        }
        if (!fixture) {
            // An end one day before the start makes an empty period, so the squad is not locked to
            // changes by date.
            block.end = date.subtract_days(1);
        } else if (kind != squad_senior) {
            for (const CLUB* c : {home, away}) {
                const std::int32_t n = c ? nation_of_side(*c) : -1;
                if (n < 0 || static_cast<std::size_t>(n) >= olympic_squad_.size()) continue;
                if (olympic) {
                    // Marks both nations of an Olympic fixture; the mark lasts until the next
                    // fixture outside the Olympics handled here, when the over-age players are
                    // released.
                    olympic_squad_[static_cast<std::size_t>(n)] = 1;
                } else if (olympic_squad_[static_cast<std::size_t>(n)]) {
                    // Must come before this block's end date and limits are rewritten below: the
                    // release tests the old end date and sets the minimum size to 0, which
                    // set_squad_limits then replaces.
                    release_overage_players(n);
                    olympic_squad_[static_cast<std::size_t>(n)] = 0;
                }
            }
            block.end = fixture_date.subtract_days(1);
        } else {
            // A senior squad stays bound through the day of the fixture, the other kinds only
            // until the day before.
            block.end = fixture_date;
        }
        block.start = date;
        set_squad_limits(fixture, kind, &block.max_size, &block.min_size);
        block.confirmed = 0;
        if (human_picks(*side, *senior, kind)) {
            // The human manager picks this squad himself: he is asked to (news 30); the answer given for him
            // on holiday has it picked on his behalf.
            send_selection_request(*side, second_team, fixture);
            // The old squad is still in place at this point; it is emptied only when the selection
            // is run on the manager's behalf.
            return;
        }
    }

    // The squad of this kind is emptied; members of the side's other squad keep their places, unless a senior
    // squad is picked for a fixture with a 'B' companion.
    const TACTICS_SERVICES& sheets = service<TACTICS_SERVICES>();
    const bool b_companion = fixture && kind == squad_senior && (fixture->fixture_flags & 1);
    const bool youth_companion = fixture && (fixture->fixture_flags & 2);
    // An under-21 side shares its record with no other squad, so there is no other bit to protect.
    const std::uint8_t other_bit = kind == squad_under_21 ? 0 : bit == squad_bit_b ? squad_bit_senior : squad_bit_b;
    for (std::size_t at = 0; at < sizeof(side->squad) / sizeof(side->squad[0]); ++at) {
        STAFF* p = t.staff.get(side->squad[at]);
        if (!p) {
            side->squad[at] = no_link;
            continue;
        }
        const bool linked = p->national_side == side->id;
        // With a 'B' companion the 'B' members are not kept, so they lose their places and can be
        // considered again for the senior squad.
        const bool keep = linked && other_bit && (p->flag_bits & other_bit) && !(b_companion && (p->flag_bits & squad_bit_b));
        if (keep) continue;
        // A linked member who lacks this squad's bit is left alone, unless he is a 'B' member
        // being cleared for the companion fixture.
        if (linked && !(p->flag_bits & bit) && !(b_companion && (p->flag_bits & squad_bit_b))) continue;
        sheets.remove_team_sheet_player(*side, *p, second_team);
        side->squad[at] = no_link;
        // If the person points to another side, only the stale slot goes; his links belong to that
        // other side and stay.
        if (linked) {
            p->national_side = no_link;
            // A player-manager goes back to being manager only, so emptying the squad does not
            // cost him his post.
            p->national_job = p->national_job == national_job_player_manager ? national_job_manager : 0;
            set_staff_flag_bits(p, 0);
        }
    }

    // Candidates from the nation's pools.
    const NATION& own = t.nations[nation];
    const bool friendly_kind = fixture && is_friendly_kind(comp);
    const CLUB_COMP* fixture_comp = t.comps.get(comp);
    const INJURY_SERVICES& injuries = service<INJURY_SERVICES>();
    const PLAYER_PROFILE_SERVICES& profiles = service<PLAYER_PROFILE_SERVICES>();
    const DISCIPLINE_SERVICES& discipline = service<DISCIPLINE_SERVICES>();
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    int low = 0, high = 0;
    reputation_window(nation, fixture, low, high);
    // An Olympic squad starts from the senior pool and adds the youth pool behind it; young
    // players are in both, which is why duplicates are skipped below.
    std::vector<std::int32_t> ids = pool_slice(nation, kind == squad_under_21 && !olympic ? 1 : 0);
    if (kind == squad_under_21 && olympic) {
        const std::vector<std::int32_t> youth = pool_slice(nation, 1);
        ids.insert(ids.end(), youth.begin(), youth.end());
    }
    const DATE after = fixture_date.subtract_days(1), before = fixture_date.add_days(1);
    std::vector<STAFF*> candidates;
    for (const std::int32_t id : ids) {
        STAFF* p = t.staff.get(id);
        if (!p || std::find(candidates.begin(), candidates.end(), p) != candidates.end()) continue;
        // Any injury status other than 0 rules him out here, whereas adding by hand is refused
        // only for status 2.
        if (!job_includes_playing(p->club_job) || injuries.get_injury_status(*p) != 0 || profiles.get_retirement_status(*p) != 0) continue;
        const CLUB* club = t.clubs.get(p->club);
        if (!club || has_retired_from_internationals(*p)) continue;
        const CLUB* linked = t.clubs.get(p->national_side);
        if (linked && (p->national_job != national_job_player || nation_of_side(*linked) != nation)) continue;
        const NATION* club_nation = t.nations.get(club->nation);
        // Abroad means that his club is on another continent than the nation, not merely in
        // another country.
        const bool abroad = club_nation && club_nation->continent != own.continent;
        if (fixture && friendly_kind) {
            // In a friendly kind other than FRIENDLY, players abroad are left out altogether. In
            // FRIENDLY it depends on the opponent: a club of reputation 8000 counts as 6400, so
            // its player is skipped against a side of 6000 but not against one of 6500.
            if (abroad && (comp != FRIENDLY || (opponent && club->reputation * 0.8 > opponent->reputation))) continue;
            // A contented player whose club plays around the match stays with it.
            if (fixture_manager && fixture_manager->get_fixtures(after.day, after.year, before.day, before.year, club->id, nullptr, -1, -2, 1) > 0) {
                const STAFF_CONTRACT* contract = contracts.get_contract(*p);
                // Only a player whose contentment is -10 or lower, or who has no contract record,
                // leaves a club that is playing then.
                if (contract && contract->contentment > -10) continue;
            }
        } else if (fixture) {
            const CLUB_COMP* division = t.comps.get(club->division);
            // A competitive fixture must weigh enough against the player's league abroad: a
            // division of 9000 counts as 6300 and keeps him from a competition of 6000.
            if (abroad && division && fixture_comp && division->reputation * 0.7 > fixture_comp->reputation) continue;
        }
        if (fixture && comp >= 0 && discipline.is_banned(*p, comp)) continue;
        const std::uint8_t status = get_international_status(*p);
        if (kind == squad_senior && fixture) {
            // Without the companion flag the 'B' members keep their squad; likewise, without the
            // youth flag, players linked to the under-21 side are left there.
            if (!(fixture->fixture_flags & 1) && linked == side && (p->flag_bits & squad_bit_b)) continue;
            if (!youth_companion && linked && linked != side) continue;
        }
        if (linked && status == squad_senior) {
            // Taking a senior member means removing him from that squad, so it must be open to
            // removals; even then only an Olympic squad may take him for another kind.
            if (!can_change_squad(nation, squad_senior, p, 0)) continue;
            if (kind != squad_senior && !olympic) continue;
        }
        // 'B' and under-21 members become available only after their squad's end date, so a
        // selection on that very day still passes them over.
        if (linked && status == squad_b && !(date > DATE(e->squads[squad_b].end))) continue;
        if (linked && status == squad_under_21 && !(date > DATE(e->squads[squad_under_21].end))) continue;
        // Selection allows up to 23, although the release later drops those over 21; the senior
        // pool used for Olympic squads can bring in such players.
        if (kind == squad_under_21 && p->age > 23) continue;
        if (p->nation != nation) {
            if (p->national_side >= 0 && linked != side) continue;
            if (p->international_caps > 0 || p->second_nation != nation) continue;
            // A second nationality is taken up only for a nation that stands higher, or a strong one near home.
            const NATION* first = t.nations.get(p->nation);
            // With a reputation of 5000 against 6000 for his first nation, the nation still gets
            // him if its standing is 5 or more and his club is on its continent.
            if (first && own.reputation <= first->reputation && (abroad || own.standing < 5)) continue;
        }
        const int reputation = home_reputation(*p);
        if (reputation <= low || reputation > high) continue;
        candidates.push_back(p);
    }
    // The cut is made at the end of the list, which for an Olympic squad is where the youth pool
    // was added.
    if (candidates.size() > 127) candidates.resize(127);

    // An unset maximum counts as 26, and nothing above 26 is allowed because picked holds that
    // many.
    const int places = std::min<int>(block.max_size ? block.max_size : 26, 26);
    const std::uint16_t* codes = places == 26 ? places_26 : places == 24 ? places_24 : places_23;
    const int count = std::min(places, places == 26 || places == 24 ? places : 23);
    STAFF* picked[26] = {};
    const std::int32_t options = kind == squad_senior ? senior_options : kind == squad_b ? b_options : youth_options;
    if (!candidates.empty())
        pick_players_for_positions(candidates.data(), static_cast<int>(candidates.size()), codes, count, 0, picked, options,
                                   side, nullptr, nullptr, 0, nullptr, nullptr, 0, nullptr);

    for (int k = 0; k < count; ++k) {
        STAFF* p = picked[k];
        const PLAYER* player = p ? t.players.get(p->player) : nullptr;
        // The pick is checked again against the place's low seven bits. Place 0x240 accepts a
        // striker (0x40) but not a defender (0x04); such a place stays empty, so the squad can end
        // up below its maximum.
        if (!player || !(position_bits_of(*player) & codes[k] & 0x7F)) continue;
        // A player may already hold a slot, for instance as a member of the 'B' squad in the same
        // record, and then keeps it.
        if (squad_place_of(*side, p->id) < 0) {
            const int free = squad_place_of(*side, no_link);
            if (free >= 0) side->squad[free] = p->id;
        }
        CLUB* linked = t.clubs.get(p->national_side);
        if (linked && linked != side) {
            const int at = squad_place_of(*linked, p->id);
            if (at >= 0) linked->squad[at] = no_link;
            const int old_kind = get_international_status(*p);
            // A squad that loses a player this way has its minimum lowered to 0, so it is not held
            // to a size it no longer has.
            if (can_change_squad(nation, old_kind, p, 0)) e->squads[old_kind].min_size = 0;
            else REPORT_ERROR();
            sheets.remove_player(*linked, *p);
        } else if (linked == side && !(p->flag_bits & bit)) {
            // He moves between the senior and 'B' squads of one record, so only his place on the
            // old team sheet goes. The old kind is read before his flag bits are overwritten
            // below.
            const int old_kind = get_international_status(*p);
            sheets.remove_team_sheet_player(*side, *p, old_kind == squad_b ? 1 : 0);
            if (!can_change_squad(nation, old_kind, p, 0)) REPORT_ERROR();
        }
        set_staff_flag_bits(p, bit);
        p->national_side = side->id;
        p->national_joined = date;
        // A manager who is picked becomes player-manager, which the emptying step undone above
        // turns back at the next selection.
        p->national_job = p->national_job == national_job_manager || p->national_job == national_job_player_manager
                              ? national_job_player_manager
                              : national_job_player;
    }

    sort_squad_slots(*side);

    // Clears places on this squad's team sheet that still name somebody who is no longer linked to
    // the side.
    for (int slot = 0; slot < 20; ++slot) {
        const STAFF* p = sheets.get_team_sheet_player(*side, slot, second_team);
        if (p && p->national_side != side->id) sheets.clear_team_sheet_slot(*side, slot, second_team);
    }
    send_squad_news(*side, second_team, fixture, comp, tournament ? 1 : 0, nullptr, 0);
}

// Answers whether a player may be added to or removed from a squad, and writes the reason for a
// refusal if a message buffer of at least 50 characters is given. Retirement and a call-up by
// another nation refuse outright; size and injury matter only for adding; the date lock comes
// last. Without a person only the squad itself is judged.
bool NATIONAL_TEAMS::can_change_squad(std::int32_t nation, int kind, const STAFF* person, int adding, char* message,
                                      int length) const
{
    const NATIONAL_TEAM_ENTRY* e = get_entry(nation);
    CLUB* side = side_of(nation, kind);
    if (!e || !side || kind < 0 || kind > 2 || (message && length < 50)) {
        REPORT_ERROR();
        return true;
    }
    DATABASE_TABLES& t = national_selection_db();
    const auto refuse = [&](auto... arguments) {
        if (message) format_message(message, static_cast<std::size_t>(length), arguments...);
        return false;
    };
    char name[80] = {};
    if (message) get_club_name(side, 0, name, sizeof name, 2, kind == squad_b ? 1 : 0);
    if (person) {
        char person_name[120] = {};
        if (message) get_staff_name(person, person_name, sizeof person_name, 1);
        if (has_retired_from_internationals(*person))
            return refuse("<%s - Player Name(e.g.Ewan Calder)> has retired from international football.", person_name);
        const CLUB* linked = t.clubs.get(person->national_side);
        // A linked side that belongs to no nation gives a negative value and does not count as a
        // call-up elsewhere.
        if (linked && nation_of_side(*linked) != nation && nation_of_side(*linked) >= 0) {
            char other[80] = {};
            if (message) get_club_name(linked, 0, other, sizeof other, 2, 0);
            return refuse("<%s - Player Name(e.g.Ewan Calder)> has already been called up by {}<%s - Nation(e.g.Scotland)>{}.",
                          GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, person_name, other);
        }
    }
    const NATIONAL_SQUAD_BLOCK& block = e->squads[kind];
    if (adding) {
        // Counted by flag bit, so senior and 'B' members do not use up each other's limit despite
        // sharing a record.
        if (count_squad(*side, bit_of(kind)) >= block.max_size)
            return refuse("Only <%d - Number(e.g.22)> players are allowed to be selected in the {}<%s - Nation Squad Name(e.g.Scotland Under 21)>{} squad.",
                          GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, static_cast<int>(block.max_size), name);
        if (person && service<INJURY_SERVICES>().get_injury_status(*person) == 2) return refuse("This player is currently injured.");
        // A pending replacement opens a locked squad for adding but not for removing, and only
        // after the size and injury checks have passed.
        if (block.replacements_pending) return true;
    }
    // The dates below bind only a confirmed squad.
    if (!block.confirmed) return true;
    const DATE today = game_state().today;
    const CLUB* senior = side_of(nation, squad_senior);
    // Where a human manages the senior side, the other squads stay open even when confirmed,
    // except during a running duty.
    if (kind != squad_senior && senior && service<MANAGER_SERVICES>().is_human_managed_club(*senior, 0, 1, nullptr, 0) &&
        !has_running_duty(side->id, today))
        return true;
    const DATE end = block.end;
    if (end < today) return true;
    // On the last day itself the squad opens as soon as one of the side's fixtures that day has
    // been played.
    if (end == today && fixture_manager) {
        BLOB_LIST found;
        fixture_manager->get_fixtures(today.day, today.year, today.day, today.year, side->id, &found, -1, -2,
                                      kind == squad_b ? 0 : 1);
        for (BLOB_NODE* node = found.head; node; node = node->next)
            if (played(*static_cast<const FIXTURE*>(node->item()))) return true;
    }
    return adding ? refuse("Players cannot be added to the {}<%s - Nation Squad Name(e.g.Scotland Under 21)>{} squad at the current time.", GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, name)
                  : refuse("Players cannot be removed from the {}<%s - Nation Squad Name(e.g.Scotland Under 21)>{} squad at the current time.", GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, name);
}

// Does nothing until the under-21 squad's end date has passed, so a squad still in use keeps its
// older players.
void NATIONAL_TEAMS::release_overage_players(std::int32_t nation)
{
    NATIONAL_TEAM_ENTRY* e = get_entry(nation);
    CLUB* side = side_of(nation, squad_under_21);
    if (!e || !side || !(game_state().today > DATE(e->squads[squad_under_21].end))) return;
    for (std::size_t at = 0; at < sizeof(side->squad) / sizeof(side->squad[0]); ++at) {
        const RECORD_LINK link = side->squad[at];
        if (STAFF* p = national_selection_db().staff.get(link); p && p->age > 21) drop_from_squad(*side, *p, -1);
    }
    // The squad may now be short, so its minimum is lifted until the next selection sets the
    // limits again.
    e->squads[squad_under_21].min_size = 0;
}

void NATIONAL_TEAMS::remove_duplicate_squad_entries(std::int32_t nation)
{
    // Two kinds are enough, since the 'B' squad's slots are in the senior record.
    for (const int kind : {squad_senior, squad_under_21}) {
        CLUB* side = side_of(nation, kind);
        if (!side) continue;
        for (int k = 1; k < squad_places; ++k) {
            const RECORD_LINK id = side->squad[k];
            // Empty slots share one value and would otherwise be taken for duplicates.
            if (id == no_link) continue;
            for (int j = 0; j < k; ++j)
                if (side->squad[j] == id) {
                    // The earlier slot wins: 5, 7, 5 becomes 5, 7 and an empty slot.
                    side->squad[k] = no_link;
                    break;
                }
        }
    }
}

// Withdraws a player from a squad whose end date is still ahead and sees to a replacement, chosen
// by the human manager or by call_up_replacement. Injuries shorter than 14 days change nothing,
// and the person must be linked to a national side.
void NATIONAL_TEAMS::player_injured(STAFF& person, int days)
{
    if (days < 14) return;
    CLUB* side = national_selection_db().clubs.get(person.national_side);
    if (!side) {
        REPORT_ERROR();
        return;
    }
    // A player-manager is not withdrawn; dropping him would touch his post as well.
    if (person.national_job != national_job_player) return;
    const std::int32_t nation = nation_of_side(*side);
    NATIONAL_TEAM_ENTRY* e = get_entry(nation);
    if (!e) return;
    const int kind = get_international_status(person);
    const DATE today = game_state().today;
    NATIONAL_SQUAD_BLOCK& block = e->squads[kind];
    // A squad away at a tournament keeps its injured players; one whose duty is over lets them be.
    if (!(DATE(block.end) > today) || has_running_duty(side->id, today)) return;
    const int group = get_position_group(person, nation, kind == squad_under_21);
    send_withdrawal_news(person, nation, kind);
    drop_from_squad(*side, person, -1);
    // While this count is above 0, can_change_squad lets a player be added to the locked squad. It
    // stops at 255.
    if (block.replacements_pending < 255) ++block.replacements_pending;
    const CLUB* senior = side_of(nation, squad_senior);
    if (senior && human_picks(*side, *senior, kind)) {
        // The human manager calls up the replacement himself (news 34).
        send_replacement_request(person, nation, kind, group);
        return;
    }
    call_up_replacement(nation, kind, group, &person);
    remove_duplicate_squad_entries(nation);
}

// Calls up the first suitable player from the given position group of the nation's pool. A full
// group is sorted, so that is the one of highest home reputation; a group with free slots is
// searched in the order its players were offered.
void NATIONAL_TEAMS::call_up_replacement(std::int32_t nation, int kind, int group, const STAFF* withdrawn)
{
    NATIONAL_TEAM_ENTRY* e = get_entry(nation);
    if (!e || kind < 0 || kind > 2 || group < 0 || group > 3) return;
    DATABASE_TABLES& t = national_selection_db();
    const int under_21 = kind == squad_under_21 ? 1 : 0;
    const PLAYER* withdrawn_player = withdrawn ? t.players.get(withdrawn->player) : nullptr;
    // Without a withdrawn player any natural position will do.
    const std::uint16_t wanted = withdrawn_player ? position_bits_of(*withdrawn_player) : 0x7F;
    const std::vector<std::int32_t>& pool = under_21 ? youth_pool_ : senior_pool_;
    const CANDIDATE_GROUP* groups = groups_of(*e, under_21);
    std::int32_t first = under_21 ? e->youth_pool_start : e->senior_pool_start;
    for (int k = 0; k < group; ++k) first += groups[k].capacity;
    const DATE today = game_state().today;
    const CLUB* senior = side_of(nation, squad_senior);
    NATIONAL_SQUAD_BLOCK& block = e->squads[kind];
    for (int k = 0; k < groups[group].count; ++k) {
        STAFF* p = t.staff.get(pool[static_cast<std::size_t>(first + k)]);
        const PLAYER* player = p ? t.players.get(p->player) : nullptr;
        if (!player || p == withdrawn || has_retired_from_internationals(*p)) continue;
        if (service<INJURY_SERVICES>().get_injury_status(*p) != 0) continue;
        // The retirement status is checked only for the 'B' and under-21 squads.
        if (kind != squad_senior && service<PLAYER_PROFILE_SERVICES>().get_retirement_status(*p) != 0) continue;
        const CLUB* linked = t.clubs.get(p->national_side);
        if (linked && nation_of_side(*linked) != nation) continue;
        // A player of second nationality must be uncapped and free of any national side.
        const bool ours = p->nation == nation || (p->second_nation == nation && !linked && p->international_caps == 0);
        if (!ours) continue;
        // A World Cup ban rules him out whatever the squad is needed for.
        if (FIFA_WORLD_CUP >= 0 && service<DISCIPLINE_SERVICES>().is_banned(*p, FIFA_WORLD_CUP)) continue;
        // One shared position is enough: for a withdrawn 0x0C a defensive midfielder (0x08) fits,
        // a midfielder (0x10) does not.
        if (!(position_bits_of(*player) & wanted & 0x7F)) continue;
        if (linked) {
            const int old_kind = get_international_status(*p);
            // A member of another squad of the nation can move only as a plain player and once
            // that squad's end date lies before today.
            if (p->national_job != national_job_player || old_kind == kind || !(DATE(e->squads[old_kind].end) < today)) continue;
            // A human manager's senior squad is not raided for the other squads.
            if (old_kind == squad_senior && senior && service<MANAGER_SERVICES>().is_human_managed_club(*senior, 0, 1, nullptr, 0)) continue;
            // He has a single link to a national side, so the old membership goes before the new
            // one is made.
            remove_from_squad(nation, old_kind, *p);
        }
        add_to_squad(nation, kind, *p);
        if (block.replacements_pending > 0) --block.replacements_pending;
        send_call_up_news(*p, nation, kind);
        return;
    }
    // Nobody fitted, so the pending count is cleared, which also ends the exception for adding to
    // a locked squad.
    block.replacements_pending = 0;
}
