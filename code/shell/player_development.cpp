// Settling in, homesickness, the staff's drift, fading reputations and a player's yearly development.
#include <algorithm>
#include <array>
#include <cmath>

#include "base/random.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/new_game/attribute_normalising.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/dressing_room.h"
#include "code/services/national_teams.h"
#include "code/people/injury.h"
#include "code/tactics/training_manager.h"
#include "code/services/season_ends.h"
#include "code/services/service_slot.h"
#include "code/shell/player_grievances.h"
#include "code/shell/player_update.h"
#include "code/shell/player_visit.h"

namespace {

// Applies slow changes to people and players, with each run_ function taking one PERSON_VISIT and
// changing the records it points at or calling the services for them. The yearly path drifts the
// personal attributes, measures u, the distance to the player's peak age, and turns u, potential
// and form into an index into the table below. The entry picked, w, is then bent by jadedness,
// injury, coaching and personality before it bounds a random change of ability. The ability is
// capped by the potential both before and after the attribute steps.
constexpr std::array<int, 13> development_table = {-15, -13, -11, -9, -8, -6, -4, 5, 8, 10, 12, 13, 14};

constexpr int stat_appearances = 1;
constexpr int stat_average_rating = 17;
constexpr int stat_scope_career = 1;

std::int16_t clamp16(double value) { return static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0)); }

void add_and_clamp(std::int8_t& value, int change, int low, int high)
{
    value = static_cast<std::int8_t>(std::clamp(value + change, low, high));
}

std::int8_t& personal(STAFF& s, int n)
{
    switch (n) {
    case 2: return s.personal_87;
    case 3: return s.determination;
    default: return s.personal_89[n - 4];
    }
}

// The hidden attribute the development reads as H7 (the body's natural condition).
std::int8_t& hidden_h7(PLAYER& player) { return player.hidden_52[1]; }

int peak_age(const PLAYER& pl)
{
    int peak = 31;
    if (pl.striker_rating >= 15 || pl.attacking_midfielder_rating >= 15) peak = 28;
    else if (pl.midfielder_rating >= 15) peak = 29;
    else if (pl.defensive_midfielder_rating >= 15) peak = 30;
    // This second chain runs after the first and overrides it, so a striker rated 18 who also has
    // a sweeper rating of 15 ends on 31, not 28.
    if (pl.goalkeeper_rating == 20) peak = 33;
    else if (pl.sweeper_rating >= 15 || pl.defender_rating != 0) peak = 31;
    return peak;
}

void drift_personal_attributes(PERSON_VISIT& v)
{
    // Nine visits in ten change nothing; on the tenth each attribute still has its own draw to
    // pass.
    if (random_number(10) != 0) return;
    STAFF& s = *v.person;
    const PLAYER& pl = *v.player;
    if (v.age() < 25 && random_number(3) == 0) add_and_clamp(s.personal_87, 1, 1, 20);
    else if (v.age() > 25 && random_number(3) == 0) add_and_clamp(s.personal_87, -1, 1, 20);
    if (random_number(4) == 0) add_and_clamp(personal(s, 4), random_number(2) ? 1 : -1, 1, 20);
    if (random_number(4) == 0) add_and_clamp(s.determination, random_number(2) ? 1 : -1, 1, 20);
    if (random_number(4) == 0) {
        std::int8_t& p5 = personal(s, 5);
        const int p6 = v.p(6);
        if (random_number(2) == 0) {
            if (p5 >= 3 && v.age() < 21 && pl.current_reputation >= 5251) add_and_clamp(p5, -2, 1, 20);
            else if (p6 < 15) add_and_clamp(p5, -1, 1, 20);
        } else {
            if (v.age() >= 23 && p6 >= 11 && p5 < 10 && pl.current_reputation >= 6751) add_and_clamp(p5, 2, 1, 20);
            else if (p6 >= 6) add_and_clamp(p5, 1, 1, 20);
        }
    }
    if (random_number(4) == 0) {
        std::int8_t& p6 = personal(s, 6);
        if (random_number(2) == 0) {
            const bool sharp = v.club && v.age() < 23 && p6 >= 3 && pl.current_reputation >= 4251 &&
                               v.club->reputation < pl.current_reputation;
            add_and_clamp(p6, sharp ? -2 : -1, 1, 20);
        } else {
            add_and_clamp(p6, p6 >= 10 || v.age() < 29 ? 1 : 2, 1, 20);
        }
    }
    if (random_number(4) == 0) add_and_clamp(personal(s, 8), random_number(2) ? 1 : -1, 1, 20);
    if (random_number(4) == 0) add_and_clamp(personal(s, 7), random_number(2) ? 1 : -1, 1, 20);
}

// Reputations after the peak (u negative).
void decline_reputations(PLAYER& pl, int age, double u)
{
    double home = 1.0, world = 1.0;
    if (age > 45) {
        pl.current_reputation = pl.home_reputation = pl.world_reputation = 1;
        return;
    }
    if (age >= 42) {
        home = 0.875;
        world = 0.75;
    } else if (u < -3) {
        home = 0.925;
        world = 0.825;
    } else {
        // Compounds per year past the peak: u = -2 gives 0.975 squared, about 0.951, so a home
        // reputation of 6000 becomes 5703, while the world reputation fades faster at 0.9025.
        home = std::pow(0.975, -u);
        world = std::pow(0.95, -u);
    }
    pl.current_reputation = clamp16(std::trunc(pl.current_reputation * home));
    pl.home_reputation = clamp16(std::trunc(pl.home_reputation * home));
    pl.world_reputation = clamp16(std::trunc(pl.world_reputation * world));
    note_player_figures(&pl);
}

// The coaching factor of the club for the player's development.
double coaching_factor(const PERSON_VISIT& v)
{
    const DATABASE_TABLES& db = database_tables();
    const CLUB& c = *v.club;
    const PLAYER& pl = *v.player;
    // Facilities of 20 give 20 * 5 / 133 + 0.75, about 1.5, halved to 0.75. A club with no
    // facilities figure uses its reputation, where 10000 comes to the same 0.75.
    double f = ((c.training_facilities != 0 ? c.training_facilities * 5.0 / 133 : c.reputation / 13300.0) + 0.75) * 0.5;
    const STAFF* manager = db.staff.get(c.manager);
    const NON_PLAYER* manager_np = manager ? db.non_players.get(manager->non_player) : nullptr;
    if (!v.human_club && manager_np)
        f *= scale_non_player_attribute(*manager_np, manager_np->working_with_youngsters) * 5.0 / 133 + 0.75;
    else
        f *= 1.31;
    std::array<std::int32_t, 6> coaches = {c.assistant_manager, c.coaches[0], c.coaches[1], c.coaches[2], c.coaches[3], c.coaches[4]};
    for (std::int32_t id : coaches) {
        const STAFF* coach = db.staff.get(id);
        const NON_PLAYER* np = coach ? db.non_players.get(coach->non_player) : nullptr;
        if (!np) continue;
        int k = scale_non_player_attribute(*np, pl.goalkeeper_rating == 20 ? np->coaching_goalkeepers : np->coaching_outfield);
        if (scale_non_player_attribute(*np, np->motivating) >= 16) k += random_number(3);
        const int discipline = scale_non_player_attribute(*np, np->discipline);
        if (v.p(6) < 6) k -= discipline < 6 ? random_number(5) + 1 : discipline < 15 ? 1 : 0;
        if (v.p(5) < 6 && discipline >= 11) {
            const int handling = scale_non_player_attribute(*np, np->man_management);
            k -= handling < 6 ? random_number(5) + 1 : handling < 15 ? 1 : 0;
        }
        const int y = scale_non_player_attribute(*np, np->working_with_youngsters);
        // Under 20 the work with youngsters counts twice, from 20 to 22 coaching k counts twice,
        // and after that k stands alone.
        const double weighting = v.age() < 20 ? (k + 2 * y) * 0.33 : v.age() <= 22 ? (y + 2 * k) * 0.33 : k;
        // A weighting of 6.65 is neutral, as 6.65 * 2.5 / 133 is 0.125; a weaker coach drags the
        // factor below what an empty post, skipped above, would leave.
        f *= weighting * 2.5 / 133 + 0.875;
    }
    return f;
}

}  // namespace

void run_settling_in(PERSON_VISIT& v)
{
    STAFF_CONTRACT* k = v.contract;
    if (!k || !v.club) return;
    const int level = k->get_language();
    if (level < 10 && random_number(trunc_int(100 - v.p(1) * 3.5)) == 0) {
        k->set_language(level + 1);
        return;
    }
    const STAFF& s = *v.person;
    // The draw stands last, so it is made only for a person abroad with a low p(1). The rest of
    // the method, the removal of cannot_adapt included, runs on about one such visit in thirty.
    if (v.club->nation == s.nation || v.club->nation == s.second_nation || v.p(1) >= 10 || random_number(30) != 0) return;
    const DATABASE_TABLES& db = database_tables();
    const NATION* own = db.nations.get(s.nation);
    const NATION* there = db.nations.get(v.club->nation);
    if (!own || !there) return;
    const DATE start = k->start_date;
    int d = 365 * (v.today.year - start.year) + (v.today.day - start.day);
    const bool star_near = v.player && v.player->world_reputation > 7000 && own->continent == there->continent;
    // Either condition halves the time felt, but both together still halve it once.
    if (star_near || (EUROPE >= 0 && own->continent != EUROPE)) d /= 2;
    if (v.admired && v.admired->nation == s.nation) d = trunc_int(d * 0.8);
    // With p(1) 5, p(4) 10, p(6) 10, age 24 and an id of 50, the threshold is 100 + 500 + 500 -
    // 480 + 800 + 50 = 1470 days. The id part is fixed per person, so it doesn't make the limit
    // jump between visits.
    const int threshold = 20 * v.p(1) + 50 * v.p(4) + 50 * v.p(6) - 20 * v.age() + 800 + static_cast<int>(s.id % 200);
    if (own->first_language != there->first_language && d > threshold) {
        if (!(k->grievances & (grievance::homesick | grievance::cannot_adapt))) {
            change_mood(*k, -5);
            k->add_grievances(grievance::homesick, nullptr);
        }
        return;
    }
    const int settling = k->get_language();
    // With language 2 and contentment 50 the sum is 60 + 75 - d, so the test holds from day 286 to
    // 499. Language counts by its square and soon outweighs the days.
    if (d >= 51 && d <= 499 && 15 * settling * settling + 1.5 * k->contentment - d < -150) {
        if (!(k->grievances & grievance::cannot_adapt)) {
            change_mood(*k, -50);
            k->add_grievances(grievance::cannot_adapt, nullptr);
        } else {
            change_mood(*k, -10);
        }
        return;
    }
    if (settling >= 4 && (k->grievances & grievance::cannot_adapt)) k->remove_grievances(grievance::cannot_adapt);
}

void run_training_knock(PERSON_VISIT& v)
{
    const STAFF& s = *v.person;
    if (!v.club || v.non_player || badly_injured(v)) return;
    TRAINING_MANAGER* training = get_training_manager();
    if (!training || !(v.player ? training->has_player_schedule(v.person, v.player->id) : training->has_player_schedule(v.person))) return;
    const int p6 = v.p(6);
    // The chance is one in m, and p6 counts by its cube: 3 gives 57 before the contentment draw,
    // 10 gives 1030.
    const int m = std::max(p6 * p6 * p6 + 30 + (v.contract ? random_number(v.contract->contentment) : 0), 20);
    if (random_number(m) != 0) return;
    INJURY_DAYS days;
    const ABSENCE_SERVICES& absences = service<ABSENCE_SERVICES>();
    if (current_injury(v, days) || absences.is_awol(s)) return;
    // At least 1, since the next line divides by it. A draw of 20 over a d of 4 takes 500 off the
    // condition; over a d of 1 it takes 2000.
    const int d = std::max(random_number(hidden_h7(*v.player)), 1);
    const int knock = trunc_int(100.0 * random_number(40) / d);
    INJURY& injury = get_injury();
    const int condition = std::max(injury.get_condition(&s, false) - knock, 0);
    injury.update_condition(&s, static_cast<std::int16_t>(std::min(condition, 32767)), 0);
    const CLUB* own = database_tables().clubs.get(s.club);
    if (own && knock >= 1000 + random_number(750) && condition <= 8000 && !service<NATIONAL_DUTY_SERVICES>().is_on_national_duty(s))
        absences.record_faked_absence(s, *own);
}

void run_staff_drift(PERSON_VISIT& v)
{
    // The caller must supply both a non-player record and a club; neither is tested here.
    NON_PLAYER& np = *v.non_player;
    const CLUB& c = *v.club;
    if (c.manager == v.person->id) return;
    // Moves a twentieth of the way to the mean of club reputation and ability times 50: from 4000,
    // with a club at 6000 and ability 100, the target is 5500 and the result 4075. This stands
    // even when the age test below returns early.
    np.current_reputation = clamp16(std::trunc(((c.reputation + np.current_ability * 50) / 2.0) * 0.05 + np.current_reputation * 0.95));
    int change = 0;
    if (v.age() < 40) {
        const int d = random_number(4) != 0 ? random_number(3) : random_number(6);
        change = random_number(6) - d;
    } else if (random_number(20) == 0) {
        change = random_difference(6, 6);
    } else {
        return;
    }
    int ability = np.current_ability + change;
    if (np.potential_ability > 0) ability = std::min<int>(ability, np.potential_ability);
    np.current_ability = static_cast<std::int16_t>(std::max(ability, 1));
    normalise_non_player_attributes(v.person);
}

void run_fading_reputations(PERSON_VISIT& v)
{
    const STAFF& s = *v.person;
    const DATE joined = s.club_joined;
    const int u = v.today.days_since(joined);
    const int caps = s.international_caps;
    // The fade waits 60 days plus 2 for each cap, which also keeps the argument of the player's
    // draw below at 1 or more.
    if (u <= 2 * caps + 60) return;
    if (v.player && u < 525) {
        PLAYER& pl = *v.player;
        int g = random_number(u - (2 * caps + 60));
        if (random_number(30) < caps) g /= 2;
        if (g < 1) return;
        const double floor = pl.current_ability * 12.5;
        pl.current_reputation = clamp16(std::max(floor, static_cast<double>(pl.current_reputation - g)));
        pl.home_reputation = clamp16(std::max(floor, static_cast<double>(pl.current_reputation - g)));
        pl.world_reputation = clamp16(std::max(pl.current_ability * 5.0, static_cast<double>(pl.current_reputation - g)));
        note_player_figures(&pl);
    } else if (!v.player && v.non_player && s.national_side < 0 && u >= 361 && u <= 524) {
        NON_PLAYER& np = *v.non_player;
        int g = trunc_int(random_number(u - 360) * 0.25);
        const NATION* nation = database_tables().nations.get(s.nation);
        if (!nation || nation->selection_flags == 0) g = random_number(g);
        if (random_number(30) < caps) g /= 2;
        if (g < 1) return;
        const int h = g / 2;
        np.current_reputation = static_cast<std::int16_t>(std::max(np.current_reputation - h, np.current_ability * 35));
        np.home_reputation = static_cast<std::int16_t>(std::max(np.home_reputation - h, np.current_ability * 35));
        np.world_reputation = static_cast<std::int16_t>(std::max(np.world_reputation - h, np.current_ability * 5));
    }
}

bool run_yearly_development(PERSON_VISIT& v)
{
    STAFF& s = *v.person;
    PLAYER& pl = *v.player;
    const int age = v.age();
    drift_personal_attributes(v);
    double u = peak_age(pl) - age;
    // Years before the peak count a quarter and years after it count in full: at 20 with a peak of
    // 31, u is 2.75; at 33 it is -2.
    if (u > 0) u *= 0.25;
    if (u < 0) {
        // A high hidden_h7 can shorten the decline: u is redrawn in tenths from its own size, so
        // -3 passes -30 to the draw. Everything after this uses the new u.
        if (random_number(hidden_h7(pl)) > 14) u = random_number(trunc_int(u * 10)) * 0.1;
        decline_reputations(pl, age, u);
    }

    const PLAYER_STATS_SERVICES& stats = service<PLAYER_STATS_SERVICES>();
    const double a = service<SEASON_SERVICES>().average_player_rating();
    const double s_apps = stats.get_stat(pl, stat_scope_senior_club, stat_appearances, 0.0);
    const double r = stats.get_stat(pl, stat_scope_senior_club, stat_average_rating, 6.5);
    const double career_apps = stats.get_stat(pl, stat_scope_career, stat_appearances, 0.0);
    const double career_rating = stats.get_stat(pl, stat_scope_career, stat_average_rating, 6.5);
    // Career games count by u * 25 + 50 per cent: in full at u = 2, by half at the peak, and not
    // at all from u = -2 down.
    const double z = std::clamp(career_apps * (u * 25 + 50) * 0.01, 0.0, 100.0);
    double weighted;
    // With no games at all the rating is set just under the average; a short record is filled up
    // to 20 games with it. With z = 5 at 7.0, 5 games at 7.4 and a = 6.8, that is (35 + 37 + 68) /
    // 20 = 7.0.
    if (s_apps + z == 0) weighted = a - 0.25;
    else if (s_apps + z < 20) weighted = (z * career_rating + s_apps * r + (20 - (s_apps + z)) * a) / 20;
    else weighted = (z * career_rating + s_apps * r) / (s_apps + z);
    int b = 0;
    if (u > 0) {
        weighted += u * s_apps * 0.01;
        if (s_apps + z * 0.5 > random_number(10) + 5) b = 1;
        if (s_apps != 0 && pl.stamina < 10 && v.p(6) >= 6 && random_number(26) < v.p(6)) ++b;
    }
    if (age < 22) {
        const double gain = s_apps + z > 5 ? 1.025 : 1.01;
        pl.current_reputation = clamp16(std::trunc(pl.current_reputation * gain));
        pl.home_reputation = clamp16(std::trunc(pl.home_reputation * gain));
        note_player_figures(&pl);
    }

    const double e = (weighted - a) * 4.5;
    const double n = random_difference(10, 10) * 0.05;
    const double j = u > 0 ? static_cast<double>(pl.potential_ability) * pl.potential_ability * 0.000075 : 0.0;
    // i1 picks w and i2 picks c, which leaves out potential and form. With u = 2.75, potential 160
    // (j = 1.92), e = 1.8 and n = 0, i1 is 13.47 clamped to 12, giving w = 14; i2 is 9, giving c =
    // 10.
    const int i1 = std::clamp(trunc_int(u + j + n + e + 7), 0, 12);
    const int i2 = std::clamp(trunc_int(u + n + 6.5), 0, 12);
    int w = development_table[static_cast<std::size_t>(i1)];
    const int c = std::max(development_table[static_cast<std::size_t>(i2)], -8);

    const int jadedness = service<INJURY_SERVICES>().get_jadedness(s);
    if (jadedness < -500 - random_number(1000)) {
        if (age >= 25 && age <= 28) b -= random_number(2);
        else if (age >= 29) b -= random_number(3);
    } else if (jadedness > 750 + random_number(750)) {
        if (u > 0 && jadedness > 1000 + random_number(200)) {
            const int floor = age < 19 ? -8 : age <= 22 ? -5 : age <= 29 ? -3 : -20;
            w = std::max(w - random_number(trunc_int(u * 25)), floor);
        }
        b -= random_number(3);
    }
    bool injured = false;
    INJURY_DAYS days;
    // Needs at least 32 days to full training, as the draw must reach 31. The w worked out so far
    // is then thrown away.
    if (current_injury(v, days) && random_number(days.to_full_training) >= 31) {
        w = random_number(-5);
        if (random_number(10) == 0) b -= random_number(2);
        injured = true;
    }
    // The level of the club's division; -1 without one.
    int level = -1;
    LEAGUE_PLACES places;
    if (v.club && v.club->division >= 0 && service<LEAGUE_TABLE_SERVICES>().get_league_places(v.club->division, places))
        level = places.level;
    if (w > 0) {
        if (!v.club) {
            w = trunc_int(w * 0.2);
        } else {
            const double f = coaching_factor(v);
            const double g = std::min((level >= 0 ? level * 10.0 / 307 : v.club->reputation / 15350.0) + 0.5, 1.0);
            const double factor = random_number(5) == 0 ? 1.0 : std::clamp(g * f, 0.1, 3.0);
            const int before = w;
            // Coaching can't move w more than 5 from its value so far: 10 with a factor of 1.8
            // gives 18, held to 15. At a club, growth then stays between 2 and 25.
            w = std::clamp(trunc_int(factor * w), before - 5, before + 5);
            w = std::clamp(w, 2, 25);
        }
    }
    // Fixed by the id, so a person's age limits in the first and third branches sit the same 0 to
    // 3 years later every year.
    const int tail = static_cast<int>(s.id % 4);
    if (age < 24 + tail && w < 0 && random_number(v.p(6)) != 0) {
        w = random_number(w);
    } else if (age < 30 && v.p(6) >= 11 && random_greater(v.p(6), 200)) {
        // The outer max here and the outer min below make sure the bonus can't lower w and the
        // penalty can't raise it.
        w = std::max(std::min(w + random_number(20), 25), w);
    } else if (age > 26 + tail && v.p(6) < 6 && random_number(v.p(6) + 6) == 0 && random_number(v.p(6) + 6) == 0) {
        w = std::min(std::max(w - random_number(20), -25), w);
    }
    // A jaded but uninjured player under 30 has his w held to a twentieth of his ability: at 120 a
    // w of -15 becomes -6. The -1 keeps w negative when the twentieth cuts to 0.
    if (age < 30 && !injured && v.club && jadedness >= 1051 && w < 0 && w < -(pl.current_ability * 0.05))
        w = std::min(trunc_int(-pl.current_ability * 0.05), -1);

    const int old_ability = pl.current_ability;
    // w bounds the draw; it is not the change itself.
    int ability = old_ability + random_number(w);
    const int division_level = std::max(level, 0);
    if (v.club && ability > old_ability && v.club->reputation + 500 * division_level < 12000 && random_number(5) != 0) {
        // Level 4 and reputation 5000 give a limit of 54. A rise from 96 to 100 is then pulled to
        // 5 + 90 = 95, and the max with old_ability turns that into no change rather than a loss.
        const int limit = trunc_int((division_level * division_level * 25 + v.club->reputation) * 0.01);
        if (ability > limit) ability = std::max(trunc_int(limit * 0.1) + trunc_int(ability * 0.9), old_ability);
    }
    if (pl.potential_ability > 0) ability = std::min<int>(ability, pl.potential_ability);
    pl.current_ability = static_cast<std::int16_t>(std::max(ability, 1));
    develop_attributes(v, u, c, b, w);
    age_attributes(v);
    if (pl.potential_ability > 0 && pl.current_ability > pl.potential_ability) pl.current_ability = pl.potential_ability;
    note_player_figures(&pl);
    normalise_player_attributes(&s);
    // True also when the ability ended where it began, as long as w was not 0.
    return w != 0 || pl.current_ability != old_ability;
}
