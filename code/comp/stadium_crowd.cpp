// The crowd of a match: the home and away supporters from the clubs' attendances, the importance of the
// competition and round, the journey, derbies, broadcasts, league form and the stadium's capacity.
#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/stadium.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/calendar_calls.h"
#include "code/services/service_slot.h"

namespace {

// Gives nullptr for a missing club, ground or city. Callers compare the returned pointers to tell
// whether two clubs share a city.
const CITY* ground_city(const CLUB* club)
{
    const DATABASE_TABLES& t = database_tables();
    const STADIUM* ground = club ? t.stadiums.get(club->stadium) : nullptr;
    return ground ? t.cities.get(ground->city) : nullptr;
}

// Picks a replacement for an unknown city, or nullptr when the city table is empty, so callers
// must still expect null.
const CITY* random_city()
{
    const DATABASE_TABLES& t = database_tables();
    return t.cities.count > 0 ? &t.cities.records[static_cast<std::size_t>(random_number(t.cities.count))] : nullptr;
}

// Looks only at the first club's own list, so rivalry can hold one way and not the other. The
// check for club >= 0 keeps a negative id from matching an empty rival slot.
bool is_rival(const CLUB* of, std::int32_t club)
{
    if (!of) return false;
    for (int i = 0; i < 3; ++i)
        if (of->rivals[i] == club && club >= 0) return true;
    return false;
}

// The factor of one side: the competition's standing, the round, the opponent's standing and the floors.
double side_factor(const FIXTURE& f, const CLUB* own, int g, int h)
{
    const DATABASE_TABLES& t = database_tables();
    const CLUB_COMP* comp = fixture_comp(f);
    // Starting from at least 1 keeps the later multiplications from wiping out the factor.
    double factor = comp && comp->reputation >= 1 ? comp->reputation : 1.0;
    if (f.kind == 6 || f.kind == 8 || f.kind == 10) factor += 2;
    COMP* object = get_comp_object(f.comp_id);
    const bool friendly = is_named(f.comp_id, FRIENDLY) || service<FRIENDLY_CALLS>().is_friendly(f.comp_id);
    // Outside leagues, friendlies and reserve competitions the round shifts the factor by -6 to
    // +5.
    if (comp && !friendly && object && !is_named(f.comp_id, RESERVE) && object->kind != comp_kind_league)
        factor += std::clamp(f.round_key - object->round_count, -6, 5);
    // g is the side's own standing and h the opponent's, both at least 1, so the division is
    // defined. With competition value 8, g = 10 and h = 15 the factor becomes 12, then 15 by the
    // 1.25 step below; a division of reputation 10 brings it to 1.5. A side with g of 15 or more
    // loses nothing for a weaker opponent.
    if (g < 15 || g < h) factor = factor * h / g;
    if (h > 17) factor *= 1.1;
    if (h > 12 && g < 14) factor *= 1.25;
    const CLUB_COMP* division = own ? t.comps.get(own->division) : nullptr;
    if (division && division->reputation != 0) factor /= division->reputation;
    else factor *= f.kind == 10 ? 0.2 : 0.05;
    const int reputation = own ? own->reputation : 0;
    double floor = 0.1;
    // The floors depend on the kind of fixture, the round code and the club's reputation, and
    // smaller clubs get the higher floor. They apply after the division by reputation, so they are
    // final multiples of the average attendance.
    switch (f.kind) {
    case 8:
        if (f.round_code == 150) floor = reputation < 5750 ? 3.5 : 2.75;
        else if (f.round_code == 130) floor = factor < 2.5 ? (reputation < 5750 ? 3.0 : 2.25) : 0.1;
        else floor = reputation < 4250 ? 1.75 : (reputation < 5750 ? 1.25 : 1.05);
        break;
    case 6:
        floor = f.round_code == 150 ? (reputation < 4250 ? 3.5 : 2.75) : (f.round_code == 130 ? 2.5 : 1.25);
        break;
    case 5:
        if (f.round_code == 150) floor = reputation < 4250 ? 3.5 : 2.75;
        else if (f.caption_code == 160) floor = own && own->id == f.home_id ? (reputation <= 4249 ? 3.25 : 2.5) : 2.5;
        break;
    case 10: floor = 1.25; break;
    case 9: floor = 0.8; break;
    default: break;
    }
    return std::max(factor, floor);
}

// League form of the home club in its own division.
double form_terms(const FIXTURE& f, const CLUB* home)
{
    const CLUB_COMP* division = fixture_comp(f);
    LEAGUE_FORM form;
    if (!home || !division || home->division != f.comp_id ||
        !service<COMP_FORM_CALLS>().get_league_form(f.comp_id, home->id, &form))
        return 0;
    const int r = division->reputation;
    double hc = 0;
    // Only the first matching run counts, and the amount grows with the division. For r = 15,
    // seven wins add 2250, four add 1500 and two add 750.
    if (form.winning_run >= 2) hc += (r >= 12 && form.winning_run >= 7) ? 150 * r : (r >= 12 && form.winning_run >= 4) ? 100 * r : 50 * r;
    else if (form.unbeaten_run >= 3) hc += (form.unbeaten_run >= 4 && r >= 12) ? 50 * r : 25 * r;
    else if (form.losing_run >= 3) hc -= 25 * r;
    else if (form.winless_run >= 4) hc -= 10 * r;
    if (form.outcome[1] != form.outcome[2] && form.games_played >= 5) {
        // A positive v means the club stands higher than its strength position.
        const int p = form.outcome[0], x = form.strength_position;
        int v = x - p;
        if (x >= 4) {
            hc += 15 * r * v;
        } else {
            // Clubs expected in the top three are not punished for merely holding their place:
            // first counts as 4, second or third as 2. Lower down the shortfall is quartered and
            // truncated: x = 2 and p = 8 give -6 / 4 = -1.
            if (v <= 0) v = p == 1 ? 4 : (p == 2 || p == 3) ? 2 : v / 4;
            hc += (form.outcome[1] == 1 ? 25 : 15) * r * v;
        }
    }
    return hc;
}

// The least home crowd of a league match in a division of reputation value r; in the smallest divisions a
// crowd above r x 1500 counts only by a fifth of the excess.
double league_crowd_floor(double hc, int r)
{
    if (r >= 13) return std::max(hc, (r - 12) * 2000.0 + 6000);
    if (r >= 9) return std::max(hc, (r - 8) * 750.0 + 3000);
    if (r >= 5) return std::max(hc, (r - 4) * 500.0 + 1000);
    hc = std::max(hc, r * 250.0);
    // For r = 4 the floor is 1000 and the cap 6000, so a crowd of 8500 becomes 6000 + 2500 / 5 =
    // 6500.
    const double cap = r * 1500.0;
    return hc > cap ? cap + (hc - cap) / 5 : hc;
}

}  // namespace

// The nations' remoteness code is not kept by the database: no journey is made harder by it.
double STADIUM_MANAGER::get_travelling_fraction(const FIXTURE& f, const CITY* venue, const CITY* club_city,
                                                double factor) const
{
    // An unknown city counts as no journey at all, which leaves the full fraction.
    double d = venue && club_city ? std::hypot(venue->position_x - club_city->position_x, venue->position_y - club_city->position_y) : 0;
    if (f.round_code == 160 && f.kind == 5) d *= 0.5;
    // The fraction falls in a straight line and reaches zero at a distance of 7.5. A distance of 3
    // gives 0.6, or 0.36 once squared when venue_flag is 0.
    double e = std::max(1 - d * 2 / 15, 0.0);  // never negative before it is squared
    if (f.venue_flag == 0) e *= e;
    // A big enough match overrides distance: a factor of 18 guarantees 0.7, and above 20 the
    // result exceeds 1.
    if (factor > 14) e = std::max(e, 1 - (20 - factor) * 0.15);
    if (f.kind == 10) e = std::max(e, 0.2);
    const CLUB* home = fixture_home(f);
    const CLUB* away = fixture_away(f);
    if (e < 0.05 && home && away && home->nation == away->nation) return 0.05;
    return std::max(e, 0.03);
}

// Works out each side's demand, adjusts it for derbies and broadcasts, then fits it into the
// stadium. Random draws make repeated calls differ, and the call may change the stadium's
// capacity. A null fixture returns 15000 and leaves out untouched.
std::int32_t STADIUM_MANAGER::get_attendance(const FIXTURE* f, std::int32_t* out)
{
    if (!f) return 15000;
    DATABASE_TABLES& t = database_tables();
    const CLUB* home = fixture_home(*f);
    const CLUB* away = fixture_away(*f);
    const int bh = std::max(home ? home->reputation / 500 : 1, 1);
    const int ba = std::max(away ? away->reputation / 500 : 1, 1);
    const double home_factor = side_factor(*f, home, bh, ba);
    const double away_factor = side_factor(*f, away, ba, bh);
    STADIUM* stadium = t.stadiums.get(f->stadium_id);
    const double home_average = home ? home->average_attendance : 0;
    const double away_average = away ? away->average_attendance : 0;
    double hc = 0, ac = 0;
    // Without a stadium, or with venue_flag set, neither journey nor form affects demand.
    if (!stadium || f->venue_flag) {
        hc = home_average * home_factor;
        ac = away_average * away_factor;
    } else {
        const CITY* venue = t.cities.get(stadium->city);
        const CITY* home_city = ground_city(home);
        const CITY* away_city = ground_city(away);
        if (!venue) venue = random_city();
        if (!home_city) home_city = random_city();
        if (!away_city) away_city = random_city();
        hc = home_average * home_factor * std::max(get_travelling_fraction(*f, venue, home_city, home_factor), 0.15);
        ac = (away_average + (away ? away->lowest_attendance : 0)) * away_factor *
             std::max(get_travelling_fraction(*f, venue, away_city, away_factor), 0.15) * 0.5;
        hc += form_terms(*f, home);
        // std::clamp needs its lower bound not to exceed the upper, so the upper bound is raised
        // to lowest_attendance where a club's highest is smaller.
        if (home && venue && venue == home_city) hc = std::clamp(hc, double(home->lowest_attendance), double(std::max(std::int32_t{home->lowest_attendance}, std::int32_t{home->highest_attendance})));
        if (away && venue && venue == away_city) ac = std::clamp(ac, double(away->lowest_attendance), double(std::max(std::int32_t{away->lowest_attendance}, std::int32_t{away->highest_attendance})));
    }
    if (home && away) {
        if (is_rival(home, away->id)) hc *= 1.5;
        else if (ground_city(home) && ground_city(home) == ground_city(away)) hc *= 1.35;
        if (is_rival(away, home->id)) ac *= 1.35;
    }
    if (f->venue_flag == 0 && f->coverage_code != 255) {
        ac *= 0.85;
        hc *= 1.05;
    }
    // A club at a ground of its own (its tenancy byte set) draws at least its division's usual league crowd.
    if (home && home->owns_stadium && home->division == f->comp_id) {
        if (const CLUB_COMP* division = fixture_comp(*f)) hc = league_crowd_floor(hc, division->reputation);
    }
    // This writes to the shared stadium record, so the enlarged capacity stays for later matches.
    if (stadium && stadium->capacity < 1500) {
        stadium->capacity = std::max(bh * 1000, 1500);
    }
    double home_crowd = 0;
    if (hc + ac != 0) {
        if (stadium) {
            const double k = stadium->capacity;
            // The away share is 5 to 15 per cent of capacity, or half when venue_flag is set. With
            // 20000 seats and a home demand of 18500, the away side gets 1500; a home demand of
            // 25000 still leaves it 1000.
            double allocation = f->venue_flag ? k / 2 : std::max(std::min(k - home_average * home_factor, 0.15 * k), 0.05 * k);
            home_crowd = std::min(k - allocation, hc);
            ac = std::min(ac, allocation);
        } else {
            home_crowd = std::min(hc, 40000.0);
            ac = std::min(ac, 25000.0);
        }
    } else {
        home_crowd = 1 + random_number(50);
        ac = 1 + random_number(15);
    }
    // Poor form can push the home demand below zero, so both counts are cut off at zero.
    const std::int32_t home_count = static_cast<std::int32_t>(std::max(home_crowd, 0.0));
    const std::int32_t away_count = static_cast<std::int32_t>(std::max(ac, 0.0));
    // The total is up to 49 below the sum of the two sides, so out[0] need not equal out[1] +
    // out[2].
    std::int32_t total = home_count + away_count - random_number(50);
    if (total < 0) total = 45 + random_number(150);
    if (out) {
        out[0] = total;
        out[1] = home_count;
        out[2] = away_count;
    }
    return total;
}
