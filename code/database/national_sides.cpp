/*
 * Finds national sides by their position at the end of the club table, pairs parent clubs with
 * their B clubs, and builds the names, colours and sort orders of clubs and competitions. Side
 * tests are pure arithmetic on ids and the table counts, while nations, colours and pairs are
 * recognised through the names seam. Pair lookups go through get_affiliated_club, which can clear
 * a club's has_affiliated_club as it answers. The new-game steps build on that flag:
 * link_affiliated_clubs sets it for every club, and merge_affiliated_club_staff relies on it, so
 * linking must come first.
 */
#include "code/database/national_sides.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/display_services.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/names_seam.h"
#include "code/database/people_order.h"

namespace {

DATABASE_TABLES& national_sides_db() { return database_tables(); }

// With 1000 club records and 200 nations this is 600: senior sides are 600 to 799 and second sides
// 800 to 999. It is worked out on each call, so it follows the current counts, and it holds only
// while the national sides stay last in the table and in nation order.
std::int32_t first_national_side() { return national_sides_db().clubs.count - 2 * national_sides_db().nations.count; }

bool is_named(std::int32_t id, NAMED_RECORD record)
{
    const std::int32_t named = seam_named_record(record);
    // The seam answers -1 for an unknown record; without the sign test a negative id, such as an
    // unset link, could match it.
    return named >= 0 && id == named;
}

bool nation_is_one_of(std::int32_t nation, std::initializer_list<NAMED_RECORD> records)
{
    for (NAMED_RECORD record : records)
        if (is_named(nation, record)) return true;
    return false;
}

bool affiliation_nation(std::int32_t nation)
{
    // Only clubs of these nations can have a partner; club_has_reserve_team also uses this test to
    // deny their clubs a reserve team.
    return nation_is_one_of(nation, {NAMED_RECORD::spain, NAMED_RECORD::germany, NAMED_RECORD::portugal});
}

bool under_23(std::int32_t nation_id)
{
    const NATIONAL_TEAM_SERVICES* teams = find_service<NATIONAL_TEAM_SERVICES>();
    // Without the national team service every second side counts as under-21.
    return teams && teams->is_under_23_nation(nation_id);
}

std::int32_t nation_of_national_side(const CLUB& side)
{
    const std::int32_t first = first_national_side();
    const std::int32_t n = national_sides_db().nations.count;
    // Undoes the id layout: with 600 as the first side and 200 nations, 805 gives 805 - 600 - 200
    // = 5 and 605 gives 605 - 600 = 5. The id must be that of a national side, as an ordinary club
    // would give a negative result.
    return side.id >= first + n ? side.id - first - n : side.id - first;
}

}  // namespace

CLUB* get_national_team(const NATION* nation)
{
    if (!nation || national_sides_db().clubs.count == 0 || national_sides_db().nations.count == 0) {
        REPORT_ERROR();
        return nullptr;
    }
    // The nation's id is used as an offset, so nation 5 with the first side at 600 gives club 605.
    return national_sides_db().clubs.get(first_national_side() + nation->id);
}

CLUB* get_national_under_21_team(const NATION* nation)
{
    if (!nation || national_sides_db().clubs.count == 0 || national_sides_db().nations.count == 0) {
        REPORT_ERROR();
        return nullptr;
    }
    return national_sides_db().clubs.get(first_national_side() + national_sides_db().nations.count + nation->id);
}

// There is no upper limit because nothing follows the national sides in the table. Second sides
// pass too, so code that treats them differently must test is_national_youth_team first.
int is_national_team(const CLUB* side) { return side && side->id >= first_national_side() ? 1 : 0; }

int is_national_youth_team(const CLUB* side)
{
    return side && side->id >= first_national_side() + national_sides_db().nations.count ? 1 : 0;
}

int is_senior_national_team(const CLUB* side) { return is_national_team(side) && !is_national_youth_team(side) ? 1 : 0; }

// Checks the cheap conditions on the club before asking the seam for its pair, then looks up the
// other half. On the early null returns is_parent is left unwritten, so callers set it beforehand
// or read it only when a partner comes back.
CLUB* get_affiliated_club(CLUB* club, int* is_parent, int require)
{
    if (!club) {
        REPORT_ERROR();
        return nullptr;
    }
    if (club->nation == no_link) return nullptr;
    // link_affiliated_clubs passes 0 here because it is about to set the flag and must not depend
    // on its old value.
    if (require && club->has_affiliated_club == 0) return nullptr;
    if (!affiliation_nation(club->nation)) return nullptr;
    AFFILIATED_PAIR pair;
    if (!seam_affiliated_pair_of(club->id, pair)) return nullptr;
    std::int32_t partner;
    // For a pair with parent 12 and B club 40, club 40 gets flag 0 and partner 12, while club 12
    // gets flag 1 and partner 40. The sign test keeps an unset B club from matching.
    if (pair.b_club >= 0 && pair.b_club == club->id) {
        if (is_parent) *is_parent = 0;
        partner = pair.parent;
    } else {
        if (is_parent) *is_parent = 1;
        partner = pair.b_club;
    }
    CLUB* found = partner >= 0 ? national_sides_db().clubs.get(partner) : nullptr;
    // Once cleared, later calls with require set stop at the flag test and no longer ask for the
    // pair.
    if (!found) club->has_affiliated_club = 0;
    return found;
}

// Repeats the tests of get_affiliated_club without writing to the club, so a change to the pairing
// rules there must be made here as well. A club that would be turned away before the partner
// lookup counts as settled.
bool affiliation_settled(const CLUB& club)
{
    if (club.nation == no_link || club.has_affiliated_club == 0 || !affiliation_nation(club.nation)) return true;
    AFFILIATED_PAIR pair;
    if (!seam_affiliated_pair_of(club.id, pair)) return true;
    const std::int32_t partner = pair.b_club >= 0 && pair.b_club == club.id ? pair.parent : pair.b_club;
    return partner >= 0 && national_sides_db().clubs.get(partner) != nullptr;
}

int is_affiliated_b_club(CLUB* club)
{
    int is_parent = 0;
    // The flag means something only when a partner was found, so both are tested; a B club whose
    // parent is missing gives 0.
    return get_affiliated_club(club, &is_parent, 1) && !is_parent ? 1 : 0;
}

int club_has_reserve_team(CLUB* side)
{
    if (!side) {
        REPORT_ERROR();
        return 0;
    }
    // Second sides also pass is_national_team, so they must be ruled out before the senior rules
    // below.
    if (is_national_youth_team(side)) return 0;
    if (is_national_team(side)) {
        const NATION* nation = national_sides_db().nations.get(side->nation);
        if (!nation) return 1;
        if (nation_is_one_of(nation->id, {NAMED_RECORD::spain, NAMED_RECORD::norway, NAMED_RECORD::italy,
                                          NAMED_RECORD::brazil, NAMED_RECORD::argentina}))
            return 0;
        if (nation->continent == no_link) return 1;
        // For senior sides an unknown nation or continent leaves the answer at 1; only the listed
        // nations and these two continents are refused.
        if (is_named(nation->continent, NAMED_RECORD::oceania) || is_named(nation->continent, NAMED_RECORD::africa)) return 0;
        return 1;
    }
    // This lookup may clear has_affiliated_club, which is why the side is not const.
    if (get_affiliated_club(side, nullptr, 1)) return 0;
    if (side->nation == no_link) return 1;
    return affiliation_nation(side->nation) ? 0 : 1;
}

int club_is_in_playable_league(CLUB* side)
{
    if (!side || side->nation == no_link) return 0;
    const NATION* nation = national_sides_db().nations.get(side->nation);
    if (is_national_youth_team(side)) return 0;
    // A senior side needs more than 150 players in its nation: 150 gives 0 and 151 gives 1.
    if (is_national_team(side)) return nation && nation->player_count > 150 ? 1 : 0;
    if (side->division == no_link) return 0;
    if (is_affiliated_b_club(side)) return 0;
    const COMPETITION_SERVICES* comps = find_service<COMPETITION_SERVICES>();
    const bool comp_exists = comps && comps->comp_exists(side->division);
    // Only the bit of value 2 in selection_flags counts, whatever the others hold. Without the
    // competition service no ordinary club is playable.
    return comp_exists && nation && (nation->selection_flags & 2) ? 1 : 0;
}

// Picks the stored name by form, then a pattern by the kind of side, and leaves the pattern null
// when the name is written as it stands. A senior side in form 2 thus gets its short name alone,
// while its under-21 side gets the same kind of name followed by "Under 21".
int get_club_name(const CLUB* side, int reserve, char* buffer, int length, int form, int b_flag)
{
    if (length <= 70 || !buffer || !side) {
        REPORT_ERROR();
        return 0;
    }
    char name[52];
    int attribute;
    // Only form 3 takes the full name; the others start from the short name. The attribute must
    // come from the same field as the text, since the two are passed to the formatter together.
    if (form == 3) {
        std::memcpy(name, side->name, sizeof side->name);
        name[51] = '\0';
        attribute = side->name_attribute;
    } else {
        std::memcpy(name, side->short_name, sizeof side->short_name);
        name[26] = '\0';
        attribute = side->short_name_attribute;
    }
    const bool youth = is_national_youth_team(side);
    const bool national = is_national_team(side);
    // The nation is worked out only for second sides, whose ids fit the layout that
    // nation_of_national_side expects.
    const bool u23 = youth && under_23(nation_of_national_side(*side));
    const char* format = nullptr;  // null: the plain name
    // The order of these branches matters: a second side is also a national side, so it must be
    // caught before the plain national branch, and any national side asked for with reserve takes
    // the B wording first. The b_flag only decides whether that B is quoted.
    if (national && reserve) {
        if (form < 1 || form > 4) return 1;
        if (form == 4)
            format = b_flag ? "{}<%s - nation name>{} 'B' Squad" : "{}<%s - nation name>{} B Squad";
        else
            format = b_flag ? "{}<%s - nation name>{} 'B'" : "{}<%s - nation name>{} B";
    } else if (youth) {
        switch (form) {
        case 1: format = u23 ? "{}<%s - nation name>{} U23" : "{}<%s - nation name>{} U21"; break;
        case 2: format = u23 ? "{}<%s - nation name>{} Under 23" : "{}<%s - nation name>{} Under 21"; break;
        case 3: format = u23 ? "{}<%s - nation name>{} Under 23's" : "{}<%s - nation name>{} Under 21's"; break;
        case 4: format = u23 ? "{}<%s - nation name>{} Under 23 Squad" : "{}<%s - nation name>{} Under 21 Squad"; break;
        default: return 1;
        }
    } else if (national) {
        if (form == 4) format = "{}<%s - nation_name>{} Squad";
        else if (form < 1 || form > 3) return 1;
    } else if (reserve) {
        switch (form) {
        case 1: format = "{}<%s - nation name>{} Reserves"; break;
        case 2: format = "{}<%s - nation name>{} Reserve"; break;
        case 3: format = "{}<%s - nation name>{} Reserves"; break;
        case 4: format = "{}<%s - nation name>{} Reserve Squad"; break;
        default: return 1;
        }
    } else {
        if (form == 4) format = "{}<%s - nation_name>{} Main Squad";
        else if (form < 1 || form > 3) return 1;
    }
    if (format)
        format_message(buffer, static_cast<std::size_t>(length), format, attribute, attribute, name);
    else
        copy_text_bounded(buffer, length, name);
    return 1;
}

namespace {

void colour_pixel(std::int32_t colour_id, std::uint16_t* out)
{
    const COLOUR* colour = national_sides_db().colours.get(colour_id);
    // A missing colour record leaves the output as it was, so callers write their default colours
    // first.
    if (colour && out) *out = standard_rgb_to_pixel(colour->red, colour->green, colour->blue);
}

}  // namespace

int get_club_kit_colours(const CLUB* side, int kit, std::uint16_t* first, std::uint16_t* second)
{
    if (!side) {
        REPORT_ERROR();
        return 0;
    }
    if (first) *first = standard_rgb_to_pixel(0, 0, 255);
    if (second) *second = standard_rgb_to_pixel(224, 224, 224);
    std::int32_t a = no_link;
    std::int32_t b = no_link;
    switch (kit) {
    case 1: a = side->home_colour_1; b = side->home_colour_2; break;
    case 2: a = side->away_colour_1; b = side->away_colour_2; break;
    case 3: a = side->third_colour_1; b = side->third_colour_2; break;
    // An unknown kit number still succeeds and leaves the default colours in place.
    default: return 1;
    }
    // An away or third kit needs both of its colours; if either is missing, the home colours are
    // used in swapped order, so the kit still differs from the home one when the two home colours
    // do. The home kit has no such fallback and keeps the default for a missing colour.
    if (kit != 1 && (!national_sides_db().colours.get(a) || !national_sides_db().colours.get(b))) {
        a = side->home_colour_2;
        b = side->home_colour_1;
    }
    colour_pixel(a, first);
    colour_pixel(b, second);
    return 1;
}

int get_comp_colours(const CLUB_COMP* comp, std::uint16_t* first, std::uint16_t* second)
{
    if (!comp) {
        REPORT_ERROR();
        return 0;
    }
    if (first) *first = standard_rgb_to_pixel(224, 224, 224);
    if (second) *second = standard_rgb_to_pixel(0, 0, 128);
    // The nation's home colours come before the competition's own, which are used only when the
    // competition's link leads to no nation.
    if (const NATION* nation = national_sides_db().nations.get(comp->nation)) {
        colour_pixel(nation->home_colour_1, first);
        colour_pixel(nation->home_colour_2, second);
    } else {
        colour_pixel(comp->colour_1, first);
        colour_pixel(comp->colour_2, second);
    }
    return 1;
}

// Looks for the colour's id among the named colours of each family. The table holds names rather
// than ids, and the ids are asked for on each call, so it stays valid when another database is
// loaded. Families are not strictly by hue: colour_blue_5 sits with black in family 1.
int get_colour_family(const COLOUR* colour)
{
    using R = NAMED_RECORD;
    struct FAMILY {
        int family;
        std::initializer_list<R> members;
    };
    static const FAMILY families[] = {
        {1, {R::colour_black, R::colour_blue_5}},
        {2, {R::colour_white}},
        {3, {R::colour_grey_1, R::colour_grey_2, R::colour_grey_3}},
        {4, {R::colour_gold, R::colour_yellow_1, R::colour_yellow_2, R::colour_amber}},
        {5, {R::colour_green_1, R::colour_green_2, R::colour_green_3, R::colour_green_4, R::colour_green_5}},
        {6, {R::colour_blue_1, R::colour_blue_2, R::colour_blue_3, R::colour_blue_4, R::colour_cyan_1, R::colour_cyan_2}},
        {7, {R::colour_purple_1, R::colour_purple_2, R::colour_purple_3, R::colour_purple_4, R::colour_pink}},
        {8, {R::colour_red_1, R::colour_red_2, R::colour_red_3, R::colour_red_4}},
        {9, {R::colour_orange_1, R::colour_orange_2}},
        {10, {R::colour_brown_1, R::colour_brown_2}},
    };
    if (colour)
        for (const FAMILY& family : families)
            for (R member : family.members)
                if (is_named(colour->id, member)) return family.family;
    // A null or unlisted colour is reported and then treated as white, family 2.
    REPORT_ERROR();
    return 2;
}

// Compares colour families rather than shades, and gives the same answer with the two colours
// swapped. Two colours that cannot be placed both become family 2 and so clash.
int colours_clash(const COLOUR* a, const COLOUR* b)
{
    const int fa = get_colour_family(a);
    const int fb = get_colour_family(b);
    if (fa == fb) return 1;
    auto pair = [&](int x, int y) { return (fa == x && fb == y) || (fa == y && fb == x); };
    // Red clashes with orange and with purple, although these are separate families.
    if (pair(8, 9) || pair(8, 7)) return 1;
    // This exception must come before the last line: blue and purple families clash, but
    // colour_purple_3 goes with any colour of family 6.
    if ((fa == 6 && b && is_named(b->id, NAMED_RECORD::colour_purple_3)) ||
        (fb == 6 && a && is_named(a->id, NAMED_RECORD::colour_purple_3)))
        return 0;
    return pair(6, 7) ? 1 : 0;
}

int compare_clubs_by_reputation(const void* a, const void* b)
{
    const CLUB* x = *static_cast<const CLUB* const*>(a);
    const CLUB* y = *static_cast<const CLUB* const*>(b);
    const int rx = x ? x->reputation : 0;
    const int ry = y ? y->reputation : 0;
    // Subtracting the first from the second puts higher reputations first: 8000 against 5000 gives
    // 5000 - 8000 = -3000, so the 8000 club leads. A null club counts as 0.
    return ry - rx;
}

int compare_club_ids_by_reputation(const void* a, const void* b)
{
    auto reputation = [](std::int32_t id) {
        // An id without a club counts as reputation 0, so a stale id sorts towards the end instead
        // of failing.
        const CLUB* club = id >= 0 ? national_sides_db().clubs.get(id) : nullptr;
        return club ? static_cast<int>(club->reputation) : 0;
    };
    return reputation(*static_cast<const std::int32_t*>(b)) - reputation(*static_cast<const std::int32_t*>(a));
}

int compare_clubs_by_short_name(const void* a, const void* b)
{
    const CLUB* x = *static_cast<const CLUB* const*>(a);
    const CLUB* y = *static_cast<const CLUB* const*>(b);
    // Buffers are zeroed and one byte longer than the copied 26, so a name that fills its field
    // still ends in a terminator. A null club compares as an empty name.
    char nx[27] = {};
    char ny[27] = {};
    if (x) std::memcpy(nx, x->short_name, 26);
    if (y) std::memcpy(ny, y->short_name, 26);
    return compare_localised_text(nx, ny, 1);
}

namespace {

const CITY* ground_city(const CLUB* club)
{
    // Any broken link from club to stadium to city gives null, which the comparators below place
    // at coordinate 0.0.
    const STADIUM* stadium = club ? national_sides_db().stadiums.get(club->stadium) : nullptr;
    return stadium ? national_sides_db().cities.get(stadium->city) : nullptr;
}

// Returns a sign instead of a difference, because 0.3 - 0.1 turned into an int would be 0 and make
// different positions look equal.
int compare_doubles(double x, double y) { return x < y ? -1 : (x > y ? 1 : 0); }

}  // namespace

int compare_clubs_by_ground_x(const void* a, const void* b)
{
    const CITY* x = ground_city(*static_cast<const CLUB* const*>(a));
    const CITY* y = ground_city(*static_cast<const CLUB* const*>(b));
    return compare_doubles(x ? x->position_x : 0.0, y ? y->position_x : 0.0);
}

int compare_clubs_by_ground_y(const void* a, const void* b)
{
    const CITY* x = ground_city(*static_cast<const CLUB* const*>(a));
    const CITY* y = ground_city(*static_cast<const CLUB* const*>(b));
    return compare_doubles(x ? x->position_y : 0.0, y ? y->position_y : 0.0);
}

// Works on the list kept in the game state. Without refill it reorders the ids already there, so
// clubs added to the table since the last refill stay out.
void sort_club_id_list(int refill)
{
    std::vector<std::int32_t>& list = game_state().clubs_by_reputation;
    if (refill) {
        list.clear();
        // The plus makes a plain value, so push_back does not bind a reference to the record's own
        // field. National sides are club records and go into the list too.
        for (const CLUB& club : national_sides_db().clubs) list.push_back(+club.id);
    }
    // The sort is stable, so clubs of equal reputation keep their earlier order, which after a
    // refill is table order.
    std::stable_sort(list.begin(), list.end(), [](std::int32_t a, std::int32_t b) { return compare_club_ids_by_reputation(&a, &b) < 0; });
}

// Sets the flag of every club afresh, then trims each pair once, from the parent's side. It needs
// the people and their club links to be loaded already, since trimming removes staff from their
// clubs.
void link_affiliated_clubs()
{
    DATABASE_TABLES& tables = national_sides_db();
    for (std::int32_t i = 0; i < tables.clubs.count; ++i) {
        CLUB& club = tables.clubs[i];
        int is_parent = 0;
        CLUB* partner = get_affiliated_club(&club, &is_parent, 0);
        // A partner without a nation does not count, so the mark needs more than the partner's
        // presence.
        club.has_affiliated_club = partner && partner->nation != no_link ? 1 : 0;
        if (!club.has_affiliated_club || !is_parent) continue;
        STAFF* squad[100];
        get_club_squad_list(&club, squad, 1);
        std::qsort(squad, 100, sizeof squad[0], compare_staff_by_player_reputation);
        int n = 0;
        int goalkeepers = 0;
        for (STAFF* person : squad) {
            if (!person) continue;
            ++n;
            const PLAYER* player = tables.players.get(person->player);
            if (player && player->goalkeeper_rating > 14) ++goalkeepers;
        }
        // Releases people from the end of the sorted list until 50 remain. With 55 people, three
        // of them goalkeepers rated 15 or more, five leave and at most one is such a goalkeeper; a
        // goalkeeper passed over means someone further up the list goes instead.
        for (int k = 99; k >= 0 && n > 50; --k) {
            STAFF* person = squad[k];
            if (!person) continue;
            const PLAYER* player = tables.players.get(person->player);
            const bool goalkeeper = player && player->goalkeeper_rating >= 15;
            if (goalkeeper && goalkeepers <= 2) continue;
            // The job is removed at the club the person's own link names, since the squad list can
            // hold players of the B club as well as the parent.
            if (CLUB* own = tables.clubs.get(person->club)) remove_staff_from_club_job(own, person, nullptr, 1, 0);
            --n;
            if (goalkeeper) --goalkeepers;
        }
    }
}

// Handles each pair once, from the parent's side: first limits the two squads to 50 together, then
// moves coaches, scouts and physios while the parent has room, and last settles the managers and
// assistants. Clubs whose has_affiliated_club is 0 are passed over.
void merge_affiliated_club_staff()
{
    DATABASE_TABLES& tables = national_sides_db();
    const DATE today = game_state().today;
    for (std::int32_t i = 0; i < tables.clubs.count; ++i) {
        CLUB* parent = &tables.clubs[i];
        int is_parent = 0;
        CLUB* b_club = get_affiliated_club(parent, &is_parent, 1);
        if (!b_club || !is_parent) continue;

        int count = 0;
        for (int s = 0; s < 50; ++s)
            if (parent->squad[s] != no_link && parent->squad[s] < tables.staff.count) ++count;
        // Pointers are collected before anyone is removed, so the sorting and the removals do not
        // depend on the club's squad slots staying as they were.
        std::vector<STAFF*> b_squad;
        for (int s = 0; s < 50; ++s)
            if (STAFF* person = tables.staff.get(b_club->squad[s])) b_squad.push_back(person);
        if (!b_squad.empty())  // an empty vector may hand qsort a null pointer
            std::qsort(b_squad.data(), b_squad.size(), sizeof(STAFF*), compare_staff_by_birth_date);
        // The count carries on from the parent's squad: with 45 there and 10 in the B squad, the
        // first five in birth-date order reach 50 and stay, and the other five are released.
        for (STAFF* person : b_squad)
            if (++count > 50) remove_staff_from_club_job(b_club, person, nullptr, 1, 1);

        struct MOVE {
            int job;
            int places;
            RECORD_LINK* b_slots;
            RECORD_LINK* parent_slots;
        };
        // The place counts bound every slot loop below, so they must match the lengths of the
        // club's arrays.
        const MOVE moves[] = {{job_coach, 5, b_club->coaches, parent->coaches},
                              {job_scout, 7, b_club->scouts, parent->scouts},
                              {job_physio, 3, b_club->physios, parent->physios}};
        for (const MOVE& move : moves) {
            auto held = [&](RECORD_LINK* slots) {
                int n = 0;
                for (int s = 0; s < move.places; ++s) {
                    RECORD_LINK link;
                    // Copying the bytes reads the link without needing the slot to be aligned for
                    // its type.
                    std::memcpy(&link, slots + s, sizeof link);
                    if (link != no_link && link < tables.staff.count) ++n;
                }
                return n;
            };
            for (int s = 0; s < move.places; ++s) {
                RECORD_LINK link;
                std::memcpy(&link, move.b_slots + s, sizeof link);
                STAFF* person = tables.staff.get(link);
                if (!person) continue;
                remove_staff_from_club_job(b_club, person, nullptr, 1, 0);
                // The parent's places are counted again for each person because every add can fill
                // one. With four of five coach places taken and three coaches at the B club, the
                // first fills the last place and the other two leave without a new job.
                if (held(move.parent_slots) < move.places)
                    add_staff_to_club_job(parent, person, move.job, &today, 1, 0);
            }
        }
        STAFF* parent_manager = tables.staff.get(parent->manager);
        STAFF* b_manager = tables.staff.get(b_club->manager);
        if (b_manager) {
            // The job is read before the removal, which may change it, so that the parent can be
            // given the same one. If the parent already has a manager, the B club's manager is
            // only released.
            const int job = b_manager->club_job;
            remove_staff_from_club_job(b_club, b_manager, nullptr, 1, 0);
            if (!parent_manager) add_staff_to_club_job(parent, b_manager, job, &today, 1, 0);
        }
        if (tables.staff.get(parent->assistant_manager))
            if (STAFF* b_assistant = tables.staff.get(b_club->assistant_manager))
                remove_staff_from_club_job(b_club, b_assistant, nullptr, 1, 0);
    }
}
