/*
 * Tops up thin squads with made-up players, for matches and for squad views. The fillers are
 * written to records past the tables' counts, in blocks of ids set aside by slot, and linked into
 * empty squad places. Filling first counts the real players, then makes fillers group by group
 * until the targets are met or the block is used up. Fixtures and views share a club's one squad,
 * so when one of them ends while another still uses the club, the fillers move to the other's
 * block instead of being dropped.
 */
#include "code/people/virtual_staff.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/records/club_squad.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/table_kinds.h"
#include "code/people/injury.h"
#include "code/people/player_regen.h"
#include "code/services/competitions.h"
#include "code/services/discipline.h"
#include "code/services/manager_tenure.h"
#include "code/services/managers.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"

namespace {

DATABASE_TABLES& db() { return database_tables(); }

// Real staff have ids below the table's count and fillers start at the count: with 5000 staff,
// 4999 is real and 5000 is a filler.
bool generated(std::int32_t id) { return id >= db().staff.count; }

bool human_managed(const CLUB& club, int include_inactive)
{
    return service<MANAGER_SERVICES>().is_human_managed_club(club, include_inactive, 1, nullptr, 0);
}

// The human slot of the club's manager, or -1.
int human_slot_of(const CLUB& club)
{
    if (!human_managed(club, 0)) return -1;
    // Human managers sit at the end of the real staff, counted backwards: with 5000 staff, manager
    // 4999 is slot 0 and 4998 is slot 1. Anything outside 0 to 15 gives -1.
    const std::int32_t slot = db().staff.count - 1 - club.manager;
    return slot >= 0 && slot < 16 ? static_cast<int>(slot) : -1;
}

// Squad places are packed fields: they are read and written by index, never through a reference.
void take_out(CLUB& club, int i)
{
    // The team sheets are cleared while the squad place still leads to the record; after the next
    // line the link is gone.
    if (const STAFF* s = db().staff.get(club.squad[i])) service<MANAGER_TENURE_CALLS>().remove_from_team_sheets(club, *s);
    club.squad[i] = no_link;
}

// Uses the group numbers of get_position_group but asks for more: a goalkeeper must have exactly
// 20, a central player needs a centre rating of 15, and sweepers or defensive and attacking
// midfielders do not qualify by those ratings.
bool template_fits(const PLAYER& p, int group)
{
    const bool defender = p.defender_rating >= 15, midfielder = p.midfielder_rating >= 15;
    switch (group) {
    case 0: return p.goalkeeper_rating == 20;
    case 1: return defender && p.left_side_rating >= 15;
    case 2: return defender && p.right_side_rating >= 15;
    case 3: return defender && p.centre_rating >= 15;
    case 4: return midfielder && p.left_side_rating >= 15;
    case 5: return midfielder && p.centre_rating >= 15;
    case 6: return midfielder && p.right_side_rating >= 15;
    default: return p.striker_rating >= 15;
    }
}

// The names of each nation, listed once for the fillers' draws.
void list_names(const RECORD_TABLE<PERSON_NAME>& table, std::vector<std::vector<std::int32_t>>& by_nation)
{
    // Indexed by nation id. A name whose nation is out of range goes on no list, though the draw
    // from the whole table can still reach it.
    by_nation.assign(static_cast<std::size_t>(std::max<std::int32_t>(db().nations.count, 0)), {});
    for (std::int32_t i = 0; i < table.count; ++i) {
        const std::int32_t nation = table[i].nation_id;
        if (nation >= 0 && nation < db().nations.count) by_nation[static_cast<std::size_t>(nation)].push_back(i);
    }
}

// A name of the nation's, drawn by the fillers' own generator; any name when the nation has none.
RECORD_LINK draw_name(const RECORD_TABLE<PERSON_NAME>& table, const std::vector<std::vector<std::int32_t>>& by_nation,
                      std::int32_t nation, FILLER_RANDOM& random)
{
    if (nation >= 0 && static_cast<std::size_t>(nation) < by_nation.size() && !by_nation[static_cast<std::size_t>(nation)].empty()) {
        const std::vector<std::int32_t>& names = by_nation[static_cast<std::size_t>(nation)];
        // At most the first 32768 names of a list take part in the draw; the same cap holds for
        // the whole table below.
        return names[static_cast<std::size_t>(random.below(static_cast<int>(std::min<std::size_t>(names.size(), 32768))))];
    }
    return table.count > 0 ? random.below(std::min<std::int32_t>(table.count, 32768)) : no_link;
}

bool running_league(const CLUB& club)
{
    return club.division >= 0 && service<COMPETITION_SERVICES>().comp_exists(club.division);
}

}  // namespace

VIRTUAL_STAFF& get_virtual_staff()
{
    static VIRTUAL_STAFF staff;
    return staff;
}

// The viewed clubs and fixtures are held as pointers, so they must be dropped before the records
// they point at go away. Emptying the first names makes the next filler list both name tables
// again. Squads are not touched: fillers still linked in them stay.
void VIRTUAL_STAFF::reset()
{
    viewed_.fill(nullptr);
    fixtures_.clear();
    forget_counted_squads();
    first_names_.clear();
    second_names_.clear();
}

// The first match wins, from goalkeeper to striker, and left comes before right. A person with
// defender 16, striker 18, left 10 and right 15 is in group 2. A defender or midfielder strong on
// neither side counts as central whatever his centre rating. -1 means no group, or no player
// record.
int VIRTUAL_STAFF::get_position_group(const STAFF& person)
{
    const PLAYER* p = db().players.get(person.player);
    if (!p) return -1;
    if (p->goalkeeper_rating >= 15) return 0;
    if (p->defender_rating >= 15 || p->sweeper_rating >= 15) {
        if (p->left_side_rating >= 15) return 1;
        if (p->right_side_rating >= 15) return 2;
        return 3;
    }
    if (p->defensive_midfielder_rating >= 15 || p->midfielder_rating >= 15 || p->attacking_midfielder_rating >= 15) {
        if (p->left_side_rating >= 15) return 4;
        if (p->right_side_rating >= 15) return 6;
        return 5;
    }
    if (p->striker_rating >= 15) return 7;
    return -1;
}

// Gives an offset to be added to the staff and player counts, not an id. Slot 3 at home gives 150
// and away 150 + block; slot -2 gives 800 or 825; view slot 2 gives 900 + 2 * block. Callers must
// test for -1 before filling.
int VIRTUAL_STAFF::get_id_range(int slot, bool viewing, bool home)
{
    if (viewing) {
        if (slot < 0 || slot > 16) {
            REPORT_ERROR();
            return -1;
        }
        return 900 + block * slot;
    }
    if (slot >= 0 && slot < 16) return 50 * slot + (home ? 0 : block);
    if (slot == -2) return home ? 800 : 825;
    if (slot == -3) return home ? 850 : 875;
    return -1;
}

// Fillers are counted as well as real players, since their ids are not negative either.
int VIRTUAL_STAFF::squad_places_taken(const CLUB& club)
{
    int taken = 0;
    for (int at = 0; at < squad_places; ++at) taken += club.squad[at] >= 0;
    return taken;
}

// Empties the squad places only. The records keep their contents until their block is next
// written, so an old filler id can still lead to a person.
void VIRTUAL_STAFF::remove_generated(CLUB& club)
{
    for (int i = 0; i < squad_places; ++i) {
        const RECORD_LINK place = club.squad[i];
        if (place >= 0 && generated(place)) take_out(club, i);
    }
}

// Counts the real players and, on the way, takes any earlier fillers out of the squad, even for a
// view. Each player drops out at the first test he fails: one with injury status 2 is in the total
// and perhaps the registered, but not in the groups or the available.
VIRTUAL_STAFF::COUNTS VIRTUAL_STAFF::count_available_players(CLUB& club, const FIXTURE* fixture, bool viewing,
                                                             COUNTED_SQUAD* counted)
{
    COUNTS c;
    const bool national = is_national_team(&club) != 0;
    const bool senior = is_senior_national_team(&club) != 0;
    const DATE today = game_state().today;
    // A look (viewing) asks the injuries as shown: nothing of it is kept.
    if (viewing) counted = nullptr;
    if (counted) {
        *counted = COUNTED_SQUAD{};
        // The club id is what counted_squad searches by, so setting it makes this count findable.
        counted->club = club.id;
        counted->comp = fixture ? fixture->comp_id : -1;
    }
    for (int i = 0; i < squad_places; ++i) {
        const RECORD_LINK place = club.squad[i];
        if (place < 0) continue;
        if (generated(place)) {
            take_out(club, i);
            continue;
        }
        const STAFF* s = db().staff.get(place);
        if (!s) continue;
        COUNTED_PLAYER ignored;
        COUNTED_PLAYER& asked = counted ? counted->places[static_cast<std::size_t>(i)] : ignored;
        asked.person = s->id;
        ++c.total;
        // A club's player on national duty stays in the total but is neither registered nor
        // available. National sides skip the question, and duty_known then keeps its default.
        if (!national) {
            asked.duty_team = service<NATIONAL_DUTY_ON_DATE_SERVICES>().get_duty_team(*s, today);
            asked.duty_known = true;
            if (asked.duty_team >= 0) continue;
        }
        if (!national && s->club != club.id) continue;
        // Counted before the injury and ban tests, so an unavailable registered player still uses
        // up one of the registered places that the filling works to.
        if (s->flag_bits & (senior ? 4 : 1)) ++c.registered;
        const INJURY_SERVICES& injuries = service<INJURY_SERVICES>();
        if (viewing) {
            if (injuries.shown_injury_status(*s) == 2) continue;
        } else {
            asked.injury = static_cast<std::int8_t>(injuries.get_injury_status(*s));
            if (asked.injury == 2) continue;
        }
        // Bans depend on the competition, so none are asked about without a fixture or when its
        // competition is -2.
        if (fixture && fixture->comp_id != -2) {
            asked.banned = service<DISCIPLINE_SERVICES>().is_banned(*s, fixture->comp_id) ? 1 : 0;
            if (asked.banned) continue;
        }
        const int group = get_position_group(*s);
        if (group >= 0) ++c.groups[static_cast<std::size_t>(group)];
        ++c.available;
    }
    return c;
}

// Both offsets are counted from the ends of the real tables, and the block after them belongs to
// this call: whatever an earlier filling left there is overwritten. The same rules serve matches
// and views; `viewing` and `counted` only affect the count.
void VIRTUAL_STAFF::fill_club_squad(CLUB& club, std::int32_t first_staff, std::int32_t first_player, const FIXTURE* fixture,
                                    bool viewing, COUNTED_SQUAD* counted)
{
    if (club.nation < 0 || club.id == MLS_ALL_STARS_EAST || club.id == MLS_ALL_STARS_WEST) return;
    COUNTS c = count_available_players(club, fixture, viewing, counted);
    const bool national = is_national_team(&club) != 0;
    const bool senior = is_senior_national_team(&club) != 0;
    const int row = senior ? 1 : 0;
    bool young = false;
    if (national) {
        young = !senior;
    } else {
        const NATION* nation = db().nations.get(club.nation);
        // A Japanese club outside these five divisions gets young fillers even when its league is
        // not running.
        const bool japan_lower = club.nation == JAPAN && JAPAN >= 0 && club.division != JAPANESE_J_LEAGUE_1 &&
                                 club.division != JAPANESE_J_LEAGUE_2 && club.division != JAPANESE_FOOTBALL_LEAGUE &&
                                 club.division != JAPANESE_UNIVERSITY_LEAGUE && club.division != JAPANESE_ADMINISTRATIVE_DIVISION;
        young = (nation && nation->selection_flags != 0 && running_league(club)) || japan_lower;
    }
    // Target size and limits. A national side's squad sizes come from the national teams; until they are kept,
    // a senior side is filled to 22 and a second side to 18, and a human-managed side is never filled.
    int target = 50, n0 = 0, n1 = 0, limit = -1;
    if (national) {
        if (human_managed(club, 1)) return;
        n0 = senior ? 22 : 18;
        target = n0;
    } else if (!human_managed(club, 1)) {
        // For a club without a human manager, first-team fillers are made while fewer than 20
        // players are available.
        limit = 20;
    }
    bool reserve_team = club_has_reserve_team(&club) != 0;
    // The count has run by now, so old fillers are out and `counted` is filled even when nobody is
    // added.
    if (c.total >= target) return;
    const bool league = running_league(club);
    std::array<int, group_count> handled{};
    int g = 0;
    int number = 51;
    // With 5000 staff and an offset of 150, the first filler is staff 5150.
    std::int32_t s_id = db().staff.count + first_staff, p_id = db().players.count + first_player;
    const std::int32_t s_end = db().staff.count + first_staff + block;
    bool stop = false;
    while (g < block && !stop) {
        bool any_below = false;
        for (int i = 0; i < group_count && g < block && !stop; ++i) {
            // One group is brought up to its target before the next is looked at, so if the block
            // runs out it is the later groups, strikers last, that go short. The total is not
            // raised in the loop: it holds the real players found by the count.
            while (c.total < 50 && g < block && c.groups[static_cast<std::size_t>(i)] < targets_[static_cast<std::size_t>(row)][static_cast<std::size_t>(i)]) {
                any_below = true;
                // With more than 20 available, a club without a reserve team is treated as having
                // one, so further fillers can become reserves. Goalkeepers, group 0, do not set
                // this off.
                if (i > 0 && c.available > 20 && !reserve_team) reserve_team = true;
                // The seed depends on the club, the group and how many of the group were handled
                // before, not on the slot or ids, so the same filler starts from the same draws in
                // a view and in a match. For club 41, group 2, first filler: 10000 * 42 * 1002 =
                // 420840000. Larger products wrap, as the arithmetic is unsigned.
                const std::uint32_t seed = static_cast<std::uint32_t>(handled[static_cast<std::size_t>(i)] + 10000) *
                                           static_cast<std::uint32_t>(club.id + 1) * static_cast<std::uint32_t>(i + 1000);
                FILLER_RANDOM random(seed);
                int create = 0;  // 0 none, 1 first team, 2 reserve
                if (national) {
                    // A senior side with 19 registered gets three fillers here, which brings it to
                    // 22.
                    if (n0 > c.registered) {
                        create = 1;
                        ++c.registered;
                    } else if (senior && n1 != 0 && n1 > c.available - c.registered) {
                        create = 2;
                        if (c.available - c.registered > 20) stop = true;
                    }
                } else if (!league && c.groups[static_cast<std::size_t>(i)] < targets_[2][static_cast<std::size_t>(i)]) {
                    // Outside a running league the third row of targets is met first, however many
                    // are already registered.
                    create = 1;
                    ++c.registered;
                } else if (!league && c.registered < 20) {
                    create = 1;
                    ++c.registered;
                } else if (limit >= 0 && c.available < limit) {
                    create = 1;
                    ++c.registered;
                } else if (reserve_team) {
                    create = 2;
                } else if (c.registered < 20) {
                    create = 1;
                    ++c.registered;
                }
                // Keeps the writes inside the block and the allocated records. The squad number
                // moves on only when a filler is really made.
                if (create && s_id < s_end && s_id < db().staff.allocated() && p_id < db().players.allocated())
                    create_squad_filler(club, i, s_id, p_id, young, create == 2, number++, random);
                // These advance even when no filler was made. Without that the group would stay
                // below its target and the inner loop would spend the rest of the block on it; the
                // price is unused ids within the block.
                ++c.groups[static_cast<std::size_t>(i)];
                ++s_id;
                ++p_id;
                ++c.available;
                ++g;
                ++handled[static_cast<std::size_t>(i)];
            }
        }
        if (!any_below) break;
    }
}

// Writes a staff record and a player record at the given ids, which the caller must have checked
// against the allocated sizes, then links the staff id into the first empty squad place. If no
// place is empty the records are written but no squad leads to them.
void VIRTUAL_STAFF::create_squad_filler(CLUB& club, int group, std::int32_t staff_id, std::int32_t player_id, bool young,
                                        bool reserve, int squad_number, FILLER_RANDOM& random)
{
    DATABASE_TABLES& t = db();
    const DATE today = game_state().today;
    // The year rounded down to a multiple of three, so a filler's dates hold still for three
    // seasons: 2001, 2002 and 2003 all give 2001, and a young filler is born in 1984 in each of
    // them.
    const int y3 = today.year - today.year % 3;
    const bool national = is_national_team(&club) != 0;
    STAFF s{};
    s.id = staff_id;
    // Built for the first filler after a reset and shared by the later ones. The first names stand
    // for both lists, so the two must be filled and emptied together.
    if (first_names_.empty()) {
        list_names(t.first_names, first_names_);
        list_names(t.second_names, second_names_);
    }
    // Each draw moves the generator on, so adding, dropping or reordering one from here to the end
    // of the method changes everything drawn after it for the same seed.
    s.first_name = draw_name(t.first_names, first_names_, club.nation, random);
    s.second_name = draw_name(t.second_names, second_names_, club.nation, random);
    s.common_name = t.common_names.count > 0 ? 0 : no_link;
    const int k = young ? 0 : random.below(14);
    s.date_of_birth = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(random.below(365)), static_cast<std::uint16_t>(y3 - 17 - k));
    s.age = get_age_at_date(&s, today);
    s.nation = club.nation;
    s.second_nation = is_basque_rule_club(club.id) ? PAYS_BASQUE : no_link;
    s.national_joined = DATE();
    s.national_until = DATE();
    // A national side's filler has no club and is tied to the team by national_side alone, so a
    // test of who owns a filler must look at both links.
    if (national) {
        s.national_side = club.id;
        s.national_job = 11;
        s.club = no_link;
        s.club_job = 0;
    } else {
        s.club = club.id;
        s.club_job = 11;
        s.national_side = no_link;
        s.national_job = 0;
    }
    s.club_joined = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(random.below(365)), static_cast<std::uint16_t>(y3 - 1));
    s.contract_end = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(random.below(365)), static_cast<std::uint16_t>(y3 + 6));
    s.unnamed_78 = club.reputation / 5;
    s.value = 0;
    s.adaptability = static_cast<std::int8_t>(1 + random.below(10));
    // The record's draws end here. The template's tries below read records far apart in the table, each a miss
    // of the caches: the records of the tries to come are asked for ahead, from a copy of the generator (the
    // same draws the tries take), the first of them now, so that their reads overlap the writes below and one
    // another rather than wait one for another.
    const std::int32_t pool = std::min<std::int32_t>(t.players.count, 30000);
    FILLER_RANDOM ahead = random;
    const auto ask_ahead = [&] {
        const char* record = reinterpret_cast<const char*>(t.players.records.data() + ahead.below(pool));
        __builtin_prefetch(record + offsetof(PLAYER, goalkeeper_rating));
        __builtin_prefetch(record + offsetof(PLAYER, centre_rating));
    };
    constexpr int tries_asked_ahead = 8;
    if (pool > 0)
        for (int k = 0; k < tries_asked_ahead; ++k) ask_ahead();
    s.personal_87 = s.determination = 10;
    for (std::int8_t& b : s.personal_89) b = 10;
    // A club's fillers carry 1 for the first team or 2 for the reserves, a national side's 4 or 8.
    s.flag_bits = static_cast<std::uint8_t>(national ? (reserve ? 8 : 4) : (reserve ? 2 : 1));
    s.kind = 2;
    s.player = player_id;
    s.preferences = no_link;
    s.non_player = no_link;
    // Must come before the write below: it finds the player through the link in the record about
    // to be replaced.
    t.note_player_figures(t.players.get(t.staff[staff_id].player));
    t.staff[staff_id] = s;

    // A real player of the group as the template.
    std::int32_t pick = -1;
    // Up to 1000 random real players are tried. If none fits, the last one tried is still used, so
    // a filler can be weak in his group's position; with no players at all the template is a blank
    // record.
    for (int tries = 0; tries < 1000 && pool > 0; ++tries) {
        pick = random.below(pool);
        if (template_fits(t.players[pick], group)) break;
        // One more record is asked for per try, which keeps the lead at eight. The last request,
        // at try 991, is for try 999.
        if (tries + tries_asked_ahead < 1000) ask_ahead();
    }
    PLAYER p = pick >= 0 ? t.players[pick] : PLAYER{};
    const int r = club.reputation;
    int ability = 0;
    // For a club, reputation 3000 gives 20, 5000 gives 100 and 7550 gives 140 after the fraction
    // is cut. For a national side, 4010 gives 58 and 8000 gives 120. Low reputations go below
    // zero, as a club at 2000 does with -20, and are raised to 1 further down.
    if (!national) ability = r <= 5000 ? r / 25 - 100 : static_cast<int>(r * 0.016 + 20);
    else ability = r <= 5000 ? static_cast<int>(r * 0.052 - 150) : r / 100 + 40;
    // Young and reserve each take off 30 to 70, and a young reserve loses both amounts.
    if (young) ability -= 30 + random.below(41);
    if (reserve) ability -= 30 + random.below(41);
    ability = std::max(ability, 1);  // no player has an ability below 1
    // The copy still has the template's id, ability and reputations, so these are replaced here;
    // the position ratings stay as the template's.
    p.id = player_id;
    p.current_ability = p.potential_ability = static_cast<std::int16_t>(std::min(ability, 200));
    p.home_reputation = p.current_reputation = p.world_reputation = 0;
    p.squad_number = static_cast<std::int8_t>(service<SQUAD_NUMBER_SERVICES>().uses_squad_numbers(club) ? squad_number : 0);
    t.players[player_id] = p;
    t.note_player_figures(&t.players[player_id]);

    if (const int free = squad_place_of(club, no_link); free >= 0) club.squad[free] = staff_id;
}

// The result points into this object's own storage and is overwritten by later fixtures, so it
// should be read at once rather than kept. Null means the club has no count at present.
const COUNTED_SQUAD* VIRTUAL_STAFF::counted_squad(const CLUB& club) const
{
    for (const COUNTED_SQUAD& counted : counted_)
        if (counted.club >= 0 && counted.club == club.id) return &counted;
    return nullptr;
}

void VIRTUAL_STAFF::forget_counted_squads()
{
    // Clearing the id is enough, since the lookup skips entries with a negative club.
    for (COUNTED_SQUAD& counted : counted_) counted.club = -1;
}

void VIRTUAL_STAFF::add_fixture_staff(const FIXTURE& fixture, int slot, bool once)
{
    forget_counted_squads();
    // Compared by address, so a copy of a listed fixture counts as another one. The kept counts
    // have already been dropped when this returns.
    for (const ENTRY& e : fixtures_)
        if (e.fixture == &fixture) return;
    CLUB* home = db().clubs.get(fixture.home_id);
    CLUB* away = db().clubs.get(fixture.away_id);
    if (!home || !away) return;
    // Slot -1 asks for the slot to be found: the home side's human manager comes first, then the
    // away side's, else -2. With a computer-managed home side and an away manager in slot 3, both
    // sides use slot 3's ranges.
    if (slot == -1) {
        const int h = human_slot_of(*home), a = human_slot_of(*away);
        slot = h >= 0 ? h : a >= 0 ? a : -2;
    }
    const int home_range = get_id_range(slot, false, true), away_range = get_id_range(slot, false, false);
    if (home_range >= 0) fill_club_squad(*home, home_range, home_range, &fixture, false, &counted_[0]);
    // A side that plays itself is counted once, as its first count kept it.
    if (away_range >= 0) fill_club_squad(*away, away_range, away_range, &fixture, false, away == home ? nullptr : &counted_[1]);
    // The address is kept, so the fixture must stay where it is until remove_fixture_staff is
    // called for it. It is listed even when the slot gave no range.
    fixtures_.push_back({&fixture, static_cast<std::int16_t>(slot)});
    // The sides the rules leave as they are (no nation, the all-star squads, a human manager's national side)
    // are not counted: a report for them would only repeat what the rules decide.
    auto short_side = [](const CLUB& club) {
        if (club.nation < 0 || club.id == MLS_ALL_STARS_EAST || club.id == MLS_ALL_STARS_WEST) return false;
        if (is_national_team(&club) && human_managed(club, 1)) return false;
        // Looks at filled places, not at fit players: a squad of 15 with several injured is not
        // short.
        return squad_places_taken(club) <= 14;
    };
    if (!once && (short_side(*home) || short_side(*away))) {
        // A side still short after filling: reported once, and filled once more without the check.
        debug_text("VIRTUAL_STAFF: %d v %d still short after filling (%d and %d places, %d v %d staff)", fixture.home_id, fixture.away_id,
                   squad_places_taken(*home), squad_places_taken(*away), db().staff.count, db().staff.allocated());
        REPORT_ERROR();
        // The fixture has to leave the list first, or the second call would return at the test for
        // a listed fixture. That call gets the slot already found, and its last argument stops a
        // third round.
        remove_fixture_staff(fixture);
        add_fixture_staff(fixture, slot, true);
    }
}

// A club still shown in a view slot keeps its fillers: they move to that slot's range, which frees
// the fixture's block for the next match. The first slot found showing the club takes them. Clubs
// that are not being viewed lose theirs.
void VIRTUAL_STAFF::remove_fixture_staff(const FIXTURE& fixture)
{
    forget_counted_squads();
    CLUB* home = db().clubs.get(fixture.home_id);
    CLUB* away = db().clubs.get(fixture.away_id);
    bool home_kept = false, away_kept = false;
    for (int v = 0; v < view_slots; ++v) {
        CLUB* viewed = viewed_[static_cast<std::size_t>(v)];
        if (!viewed) continue;
        const int range = get_id_range(v, true, true);
        if (!home_kept && viewed == home) {
            move_club_staff(*home, range, range);
            home_kept = true;
        } else if (!away_kept && viewed == away) {
            move_club_staff(*away, range, range);
            away_kept = true;
        }
    }
    if (home && !home_kept) remove_generated(*home);
    if (away && !away_kept) remove_generated(*away);
    fixtures_.erase(std::remove_if(fixtures_.begin(), fixtures_.end(), [&fixture](const ENTRY& e) { return e.fixture == &fixture; }),
                    fixtures_.end());
}

// Copies the fillers' records into another block and points the squad places at the copies. The
// old records are left as they were, so their block can be written again without harming this
// squad.
void VIRTUAL_STAFF::move_club_staff(CLUB& club, std::int32_t first_staff, std::int32_t first_player)
{
    DATABASE_TABLES& t = db();
    std::int32_t s_id = t.staff.count + first_staff, p_id = t.players.count + first_player;
    const std::int32_t lowest = s_id;
    for (int i = 0; i < squad_places; ++i) {
        const RECORD_LINK place = club.squad[i];
        if (place < 0 || !generated(place)) continue;
        // A filler already in the target block ends the move, so calling again with the same range
        // changes nothing.
        if (place >= lowest && place < lowest + block) break;
        if (s_id >= t.staff.allocated() || p_id >= t.players.allocated()) break;
        const STAFF* from = t.staff.get(place);
        if (!from) continue;
        // The squad place is about to lead to another record, so the old one is taken off the team
        // sheets. The copy is not put on them here.
        service<MANAGER_TENURE_CALLS>().remove_from_team_sheets(club, *from);
        STAFF copy = *from;
        if (const PLAYER* p = t.players.get(copy.player)) {
            PLAYER player = *p;
            player.id = p_id;
            t.players[p_id] = player;
            t.note_player_figures(&t.players[p_id]);
        }
        // Both the record's own id and its player link must change; with the old link the copy
        // would share a player record that the next filling of the old block overwrites.
        copy.id = s_id;
        copy.player = p_id;
        t.note_player_figures(t.players.get(t.staff[s_id].player));
        t.staff[s_id] = copy;
        club.squad[i] = s_id;
        ++s_id;
        ++p_id;
    }
}

// Gives view slot v to the club. Fillers of the club that had the slot are moved to a range still
// in use or removed, because the slot's block may be written for the new club.
void VIRTUAL_STAFF::add_viewed_club_staff(CLUB& club, int v)
{
    if (v < 0 || v >= view_slots) return;
    CLUB*& w = viewed_[static_cast<std::size_t>(v)];
    // True when the squad has at least one filler and all of them belong to this club. Squad links
    // are bare ids, and their block may since have been written for another club, so the club or
    // national side in each record is checked.
    auto only_own = [&club]() {
        bool any = false;
        for (std::size_t at = 0; at < sizeof(club.squad) / sizeof(club.squad[0]); ++at) {
            const RECORD_LINK id = club.squad[at];
            if (id < 0 || !generated(id)) continue;
            const STAFF* s = db().staff.get(id);
            if (!s || (s->club != club.id && s->national_side != club.id)) return false;
            any = true;
        }
        return any;
    };
    if (w == &club && only_own()) return;
    if (w) {
        const ENTRY* playing = nullptr;
        // If the old club is in several listed fixtures, the last one listed takes the fillers.
        for (const ENTRY& e : fixtures_)
            if (e.fixture->home_id == w->id || e.fixture->away_id == w->id) playing = &e;
        int other = -1;
        for (int k = 0; k < 16 && other < 0; ++k)
            if (k != v && viewed_[static_cast<std::size_t>(k)] == w) other = k;
        // A fixture goes before another view slot. For an away side in a fixture of slot -2 the
        // fillers move to offset 825.
        if (playing) {
            const int range = get_id_range(playing->slot, false, playing->fixture->home_id == w->id);
            if (range >= 0) move_club_staff(*w, range, range);
        } else if (other >= 0) {
            const int range = get_id_range(other, true, true);
            move_club_staff(*w, range, range);
        } else {
            CLUB* old = w;
            w = nullptr;
            remove_generated(*old);
        }
    }
    // Fillers the club already has, such as those made for a fixture, are adopted as they are
    // instead of making a second set. They keep their ids until remove_fixture_staff moves them to
    // this slot's range.
    if (only_own()) {
        w = &club;
        return;
    }
    const int range = get_id_range(v, true, true);
    if (range >= 0) fill_club_squad(club, range, range, nullptr);
    w = &club;
}

// Lists the squad as it would look when filled, without leaving fillers in it or marking the club
// as viewed. The listed filler ids lead to records in the slot's block, so they hold good until
// that block is next written.
void VIRTUAL_STAFF::prepare_club_view(CLUB& club, int v, std::int32_t (&places)[50])
{
    static_assert(sizeof(places) / sizeof(places[0]) == squad_places);
    bool holds_generated = false;
    for (int i = 0; i < squad_places; ++i) {
        places[i] = club.squad[i];
        holds_generated = holds_generated || (places[i] >= 0 && generated(places[i]));
    }
    // A squad that already has fillers is listed as it stands; filling it again would first take
    // them out.
    if (holds_generated || v < 0 || v >= view_slots) return;
    const int range = get_id_range(v, true, true);
    if (range < 0) return;
    fill_club_squad(club, range, range, nullptr, true);
    // The fillers went into the squad's empty places: the listing keeps them, the squad gives them back.
    for (int i = 0; i < squad_places; ++i) {
        const RECORD_LINK place = club.squad[i];
        places[i] = place;
        if (place >= 0 && generated(place)) club.squad[i] = no_link;
    }
}

// Removes the club's fillers whichever block they lie in, those of a listed fixture included. The
// slot is emptied whatever club it held, and a slot out of range skips only that step.
void VIRTUAL_STAFF::clear_club_staff(CLUB& club, int v)
{
    if (v >= 0 && v < view_slots) viewed_[static_cast<std::size_t>(v)] = nullptr;
    remove_generated(club);
}
