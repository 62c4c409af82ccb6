/*
 * Turns a club's record into a single standing figure: a weighted mean of five terms, cut for
 * various circumstances and rescaled to 16 bits. Four of those terms depend on the club and the
 * side but not on the person, so buying_club_terms can work them out once and club_standing takes
 * them in place of computing them again; the manager term is worked out on every call. The figures
 * for the two clubs of a move then meet in nation_class_factor, which needs the division terms and
 * nation classes of both. The remaining helpers are independent tests and factors; the weigh
 * functions multiply the caller's rating in place and add reason bits to it.
 */
#include "code/transfer/club_standing.h"

#include <algorithm>
#include <cmath>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/people.h"
#include "code/services/rating_inputs.h"
#include "code/services/service_slot.h"
#include "code/transfer/shortlist_manager.h"

namespace {

int whole(double x) { return static_cast<int>(x); }

bool player_side(STANDING_SIDE side) { return side == STANDING_SIDE::player_buying || side == STANDING_SIDE::player_present; }
bool buying_side(STANDING_SIDE side) { return side == STANDING_SIDE::player_buying || side == STANDING_SIDE::staff_buying; }

// The city's attraction scales the club's reputation in fifteenths, but never below two sevenths
// of it. With r 6000, attraction 10 gives 4000, while attraction 4 would give 1600 and is lifted
// to 1714. An attraction of 0 gets half, 3000, which is more than attractions 1 to 7 earn.
int stadium_term(const CLUB& club, int r)
{
    const DATABASE_TABLES& t = database_tables();
    const STADIUM* stadium = t.stadiums.get(club.stadium);
    const CITY* city = stadium ? t.cities.get(stadium->city) : nullptr;
    if (!city) return whole(0.2857142857142857 * r);
    const int appeal = city->attraction;
    if (appeal == 0) return r / 2;
    return std::max(whole(0.2857142857142857 * r), appeal * r / 15);
}

// For most clubs this is the mean of the reputation and 500 x the division's reputation, never
// less than the latter: r 6000 with a division of 10 gives 5500, with a division of 15 it gives
// 7500. A club of 7500 or more with over 35000 spectators keeps its whole reputation as the floor,
// so a weak division does not pull it down.
int division_term(const CLUB& club, int r)
{
    const CLUB_COMP* division = database_tables().comps.get(club.division);
    if (!division) return r;
    const int v = division->reputation;
    const std::int32_t attendance = club.average_attendance;
    if (r < 7500 || attendance <= 35000) return std::max(r / 2 + 250 * v, 500 * v);
    return std::max(r, 500 * v);
}

// The continental term; `found` tells whether the look-up found a competition. No per-club qualification
// table is kept beside the club records, so a club's continental competition is its own link.
int continental_term(const CLUB& club, int r, int division, STANDING_SIDE side, bool* found)
{
    std::int32_t comp = club.continental_comp_id;
    // For a club of 5000 or more the UEFA Cup counts as no competition at all, except when staff
    // are being bought: `found` turns false and the division fallback below applies.
    if (comp >= 0 && side != STANDING_SIDE::staff_buying && comp == UEFA_CUP && r >= 5000) comp = -1;
    const CLUB_COMP* record = comp >= 0 ? database_tables().comps.get(comp) : nullptr;
    *found = record != nullptr;
    // Without a competition the term follows the division, capped at 7000: a division term of 5500
    // gives 4400.
    if (!record) return std::min(whole(0.8 * division), 7000);
    int term = static_cast<std::int16_t>(600 * record->reputation);
    // Staff ratings stop here; the fixed Champions Cup figure and the position bonus are for
    // players only.
    if (!player_side(side)) return term;
    if (comp == EUROPEAN_CHAMPIONS_CUP) term = 15000;
    if (const COMP_TEAM_STATS* row = service<COMPETITION_SERVICES>().find_team_stats(comp, club.id)) {
        const int p = row->position;
        // First place multiplies by 1.30, each place lower by 0.02 less, so tenth gives 1.12 and
        // sixteenth leaves the term as it is. Positions outside 1 to 16 change nothing.
        if (p >= 1 && p <= 16) term = whole(term * (1.32 - 0.02 * p));
    }
    return term;
}

int manager_term(const CLUB& club, const STAFF& person, int division, const STANDING_ASK& ask)
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* manager = t.staff.get(club.manager);
    const NON_PLAYER* record = manager ? t.non_players.get(manager->non_player) : nullptr;
    // A missing manager counts as 0 for the buying club, but the present club gets three quarters
    // of its division term instead.
    if (!record) return buying_side(ask.side) ? 0 : whole(0.75 * division);
    // The buying club's manager is judged as this person sees him, the present one by his plain
    // reputation. This is why the term cannot be held in BUYING_CLUB_TERMS.
    int e = buying_side(ask.side) ? get_staff_reputation_for_viewer(manager, &person, 1) : record->current_reputation;
    std::int16_t c[3] = {0, 0, 0};
    const bool staff = !player_side(ask.side);
    if ((!staff || ask.job != 5) && service<SHORTLIST_RATING_INPUTS>().get_manager_confidence(club, c)) {
        // The three confidence figures become one, k: staff use only the first two, players take
        // half of the first and a quarter of each other.
        const std::int16_t k = staff ? static_cast<std::int16_t>(0.67 * c[0] + 0.33 * c[1])
                                     : static_cast<std::int16_t>((c[2] + c[1]) * 0.25 + c[0] * 0.5);
        // Confidence from 5000 raises the figure, below that it lowers it, and both formulas meet
        // at a factor of about 1 there. The smaller change wins in each case. With e 6000, k 8000
        // gives q 1.3 and min(7800, 7300) = 7300; k 2500 gives q 3 and max(2000, 3000) = 3000.
        if (k > 4999) {
            const double q = 0.0001 * k + 0.5;
            e = std::min(whole(q * e), whole(e + 1000 * q));
        } else {
            const double q = 5 - 0.0008 * k;
            e = std::max(whole(e / q), whole(e - 1000 * q));
        }
    }
    return e;
}

int money_term(const SHORTLIST_MANAGER& shortlists, const CLUB& club, int r, int nation_class, const STANDING_ASK& ask,
               bool* in_debt)
{
    const std::vector<CLUB_PLAN>& plans = shortlists.plans();
    const int plan = has_id(plans, club.id) ? int{at_id(plans, club.id).reputation} : 0;
    const FINANCE_SERVICES& finances = service<FINANCE_SERVICES>();
    int g = r;
    int state = 0;
    int crisis = 0;
    if (player_side(ask.side)) {
        // The buying club's finances always count; the present club's only while he has a contract
        // there and no grievances.
        const bool counted = ask.side == STANDING_SIDE::player_buying || (ask.has_contract && ask.grievances == 0);
        if (nation_class == 1 && counted && finances.has_club_finance(club) && finances.get_financial_state(club, &state, &crisis)) {
            // The flat gain wins below 3000 and the percentage above it: 2000 becomes 2750, 4000
            // becomes 5000. State -2 does not lower the figure for a player, it only sets the debt
            // flag.
            if (state == 1) g = std::max(whole(1.25 * g), g + 750);
            else if (state == 2) g = std::max(whole(1.5 * g), g + 1500);
            else if (state == -2 && ask.side == STANDING_SIDE::player_present) *in_debt = true;
        }
        // The planned reputation can only help here: g 5000 with a plan of 7000 gives 5700, and a
        // plan below g is ignored.
        return whole(0.65 * g + 0.35 * std::max(g, plan));
    }
    const bool national = is_national_team(&club) != 0;
    const bool buying = ask.side == STANDING_SIDE::staff_buying;
    if (!national && finances.has_club_finance(club) && finances.get_financial_state(club, &state, &crisis)) {
        if (state == 1) g = std::max(whole(1.25 * g), buying ? 4250 : 4750);
        else if (state == 2) g = std::max(whole(1.5 * g), 5750);
        else if (state == -2) g = whole((buying ? 0.7 : 0.75) * g);
        else if (state == -1) g = whole((buying ? 0.85 : 0.9) * g);
    }
    // National sides skip the finances above, so g is still the bare reputation. Youth national
    // sides fall through to the club formula.
    if (national && !is_national_youth_team(&club)) return whole((buying ? 1.45 : 1.35) * g);
    // Unlike the player formula, a low or absent plan pulls the figure down: g 5000 gives 5800
    // with a plan of 7000, but 3000 without one.
    return whole(0.4 * plan + 0.6 * g);
}

}  // namespace

int nation_class_of(std::int32_t nation)
{
    const NATION* record = database_tables().nations.get(nation);
    const int c = record ? int{record->economy_class} : 3;
    return c >= 1 && c <= 3 ? c : 3;
}

BUYING_CLUB_TERMS buying_club_terms(const SHORTLIST_MANAGER& shortlists, const CLUB& club, STANDING_SIDE side)
{
    BUYING_CLUB_TERMS terms;
    terms.side = side;
    const int r = club.reputation;
    terms.nation_class = nation_class_of(club.nation);
    terms.stadium = stadium_term(club, r);
    terms.division = division_term(club, r);
    terms.continental = continental_term(club, r, terms.division, side, &terms.continental_found);
    bool in_debt = false;  // only a present side is
    // On a buying side money_term reads nothing of the ask but its side, so the default values do
    // and the result holds for any person.
    STANDING_ASK ask;
    ask.side = side;
    terms.money = money_term(shortlists, club, r, terms.nation_class, ask, &in_debt);
    return terms;
}

CLUB_STANDING_FIGURES club_standing(const SHORTLIST_MANAGER& shortlists, const CLUB& club, const STAFF& person,
                                    const STANDING_ASK& ask, const BUYING_CLUB_TERMS* buying)
{
    CLUB_STANDING_FIGURES out;
    // Held terms for another side are ignored and worked out afresh, because the continental and
    // money terms differ by side.
    const bool held = buying && ask.side == buying->side && buying_side(ask.side);
    const BUYING_CLUB_TERMS terms = held ? *buying : BUYING_CLUB_TERMS{};
    const int r = club.reputation;
    out.nation_class = held ? terms.nation_class : nation_class_of(club.nation);
    const int stadium = held ? terms.stadium : stadium_term(club, r);
    const int division = held ? terms.division : division_term(club, r);
    out.division_term = division;
    int continental;
    if (held) {
        continental = terms.continental;
        out.continental_found = terms.continental_found;
    } else {
        continental = continental_term(club, r, division, ask.side, &out.continental_found);
    }
    const int manager = manager_term(club, person, division, ask);
    const int money = held ? terms.money : money_term(shortlists, club, r, out.nation_class, ask, &out.in_debt);

    // The 1.0 is the fixed weight of the money term. The check below keeps the divisor positive if
    // the weights sum to nothing or less.
    float w = ask.continental_weight + ask.division_weight + ask.stadium_weight + ask.manager_weight + 1.0f;
    if (w <= 0.0f) w = 0.5f;
    double f = (continental * double{ask.continental_weight} + division * double{ask.division_weight} +
                stadium * double{ask.stadium_weight} + money + manager * double{ask.manager_weight}) /
               w;
    const bool staff = !player_side(ask.side);
    const bool national = is_national_team(&club) != 0;
    if (ask.side == STANDING_SIDE::player_present && !ask.loan && ask.listed_by_club) f *= 0.9;
    if (ask.side == STANDING_SIDE::staff_buying && national && club.nation == person.nation) f *= 1.45;

    const int status = club.professional_status;
    if (status != 1 && !(staff && national)) {
        if (staff) {
            // Caps make a club that is not fully professional much less attractive: f 6000 drops
            // to 3000 without caps, but to 2000 with 20 caps (6000 - 2000 - 2000). Status 3 takes
            // a second cut from the already lowered figure.
            f = std::min(f / 2, f - 5.0 * ask.caps * ask.caps - 2000);
            if (status == 3) f = std::min(f / 2, f - 2000);
        } else if (!((ask.grievances & 0x10) && !ask.capped)) {
            f = std::min(f / 2, f - 2000);
            if (status == 3) f = std::min(f / 2, f - 2000);
        }
    }
    if (ask.side == STANDING_SIDE::player_present && service<SHORTLIST_RATING_INPUTS>().get_team_assignment(person, club) == 3)
        f *= 0.7;
    // Stretches the mean so that 10000 stays 10000 while 5050 becomes 2575 and anything under
    // about 3333 turns negative. The clamp comes before the cast because a value outside 16 bits
    // could not be converted.
    out.standing = static_cast<std::int16_t>(std::clamp(f * 1.5 - 5000, -32768.0, 32767.0));
    return out;
}

double language_factor(double standing, int level)
{
    // Adding 5000 takes back the offset club_standing subtracted, so q grows with the square of
    // the weighted mean. Standing 5000 gives about 0.76 at level 0, but 1.2 at level 10, where the
    // language floor of 1.0 beats q.
    const double lifted = standing + 5000;
    const double q = lifted * lifted / 15000 / (12000 - 200.0 * level);
    return std::max(0.1 * level, q) + 0.2;
}

// DATE::day counts within the year, so no month is needed: day 360 of one year to day 5 of the
// next is 365 - 355 = 10. The result is negative when `to` is earlier.
int days_between(const DATE& from, const DATE& to) { return (int{to.year} - int{from.year}) * 365 + (int{to.day} - int{from.day}); }

bool in_post_over_150_days(const STAFF* manager)
{
    if (!manager) return false;
    const DATE joined = manager->club_joined;
    // The comparison is strict: exactly 150 days in post is not enough.
    return joined.is_before(game_state().today.subtract_days(150)) != 0;
}

int language_level(const STAFF& person, const CLUB& club)
{
    const DATABASE_TABLES& t = database_tables();
    const NATION* nation = t.nations.get(club.nation);
    if (!nation) return 0;
    const CLUB* own = t.clubs.get(person.club);
    // The contract's own record takes precedence and is returned unclamped; a contract is looked
    // for only when his current club lies in the same nation.
    if (own && own->nation == club.nation)
        if (const STAFF_CONTRACT* held = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(person, club))
            return held->get_language();
    const int level = service<PLAYER_PROFILE_SERVICES>().get_language_level(person, club, nation->first_language);
    return std::clamp(level, 0, 10);
}

bool is_glasgow_pair(const CLUB& a, const CLUB& b)
{
    if (GLASGOW_CELTIC < 0 || GLASGOW_RANGERS < 0) return false;
    return (a.id == GLASGOW_CELTIC && b.id == GLASGOW_RANGERS) || (a.id == GLASGOW_RANGERS && b.id == GLASGOW_CELTIC);
}

bool is_rival_club(const CLUB& club, const CLUB& other)
{
    // Reads the rivals of `club` alone, so swapping the arguments can change the answer. Negative
    // slots are empty and must not match.
    for (int i = 0; i < 3; ++i)
        if (club.rivals[i] >= 0 && club.rivals[i] == other.id) return true;
    return false;
}

double croatia_yugoslavia_factor(const STAFF& person, const CLUB& to, const CLUB& from)
{
    // A nation absent from the database has a negative index, which would otherwise equal the
    // index of a club or person without a nation.
    if (CROATIA < 0 || YUGOSLAVIA < 0) return 1.0;
    if (to.nation == YUGOSLAVIA && from.nation == CROATIA && person.nation == CROATIA) return 0.05;
    if (to.nation == CROATIA && from.nation == YUGOSLAVIA && person.nation == YUGOSLAVIA) return 0.1;
    return 1.0;
}

std::int32_t continent_of(std::int32_t nation)
{
    const NATION* record = database_tables().nations.get(nation);
    return record ? std::int32_t{record->continent} : -1;
}

double nation_class_factor(const STAFF& person, const CLUB& to, const CLUB& from, const CLUB_STANDING_FIGURES& to_figures,
                           const CLUB_STANDING_FIGURES& from_figures, std::int32_t* reasons)
{
    const std::int32_t to_continent = continent_of(to.nation);
    const std::int32_t from_continent = continent_of(from.nation);
    const int cn = to_figures.nation_class;
    const int ck = from_figures.nation_class;
    // Between equal classes the divisions do not matter; the one penalty is for a European leaving
    // for another continent outside Europe.
    if (cn == ck) {
        if (EUROPE >= 0 && continent_of(person.nation) == EUROPE && to_continent != EUROPE && to_continent != from_continent) {
            *reasons |= 0x2000000;
            return 0.4;
        }
        return 1.0;
    }
    // Class 1 ranks highest and the classes count squared: with equal divisions, going from class
    // 3 to class 1 gives 9 and the reverse 0.11. The floor of 500 keeps a tiny or zero division
    // term from blowing up the ratio.
    const double b = std::clamp(double(ck * ck) * to_figures.division_term /
                                    (std::max<std::int32_t>(from_figures.division_term, 500) * double(cn * cn)),
                                0.01, 10.0);
    // Only a step down is punished for distance, so that 0.11 becomes about 0.02 on another
    // continent.
    if (to_continent != from_continent && b < 1) {
        *reasons |= 0x2000000;
        return b * 0.2;
    }
    return b;
}

bool refuses_same_language_move(const CLUB* present, bool contract, std::int32_t grievances, const CLUB& club)
{
    if (!present || !contract || !(grievances & 0x20)) return false;
    const NATION* from = database_tables().nations.get(present->nation);
    const NATION* to = database_tables().nations.get(club.nation);
    // Two clubs of one nation share its language, so this also stops moves within the country.
    return from && to && from->first_language == to->first_language;
}

// The two checks are independent: a club on both lists gets both reasons and a factor of 0.99.
void weigh_club_likes(const STAFF& person, const CLUB& club, double* rating, std::int32_t* reasons)
{
    if (is_disliked_club_of(&person, &club)) {
        *rating *= 0.33;
        *reasons |= 0x2;
    }
    if (is_favourite_club_of(&person, &club)) {
        *rating *= 3;
        *reasons |= 0x10;
    }
}

// The factors multiply, so a favourite manager at the buying club and a disliked one at the
// present club together give x 4.
void weigh_managers(const STAFF& person, const STAFF* buying, const STAFF* present, bool note_favourite, double* rating,
                    std::int32_t* reasons)
{
    if (buying && is_favourite_staff_of(buying, &person)) {
        *rating *= 2;
        *reasons |= 0x40;
    }
    if (buying && is_disliked_staff_of(buying, &person)) {
        *rating *= 0.33;
        *reasons |= 0x80;
    }
    if (present && is_disliked_staff_of(present, &person)) {
        *rating *= 2;
        *reasons |= 0x100;
    }
    if (present && is_favourite_staff_of(present, &person)) {
        *rating *= 0.5;
        // The flag governs only the reason bit; the rating is halved either way.
        if (note_favourite) *reasons |= 0x200;
    }
}
