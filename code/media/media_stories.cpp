// The player form and praise stories, the rival manager who comments and the former great whom the press
// quotes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "base/random_run.h"
#include "code/comp/comp_records.h"
#include "code/comp/fix_man.h"
#include "code/contract/contract_manager.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/positions.h"
#include "code/database/preferences.h"
#include "code/database/strengths.h"
#include "code/media/media.h"
#include "code/media/media_internal.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/competitions.h"
#include "code/services/media.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/services/player_stories.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace press;

namespace {

bool human_managed(const CLUB& c) { return NEWS::club_has_human_manager(&c) != 0; }

// Whether the player is in the first eleven of the club's selected team (packed places, read by value).
bool in_first_eleven(const CLUB& c, RECORD_LINK id)
{
    for (int at = 0; at < 11; ++at)
        if (c.selected_team[at] == id) return true;
    return false;
}

// The ambition draw is made only when the sportsmanship draw came out 0, so the count of random
// numbers used varies.
bool passes_rival_draws(const STAFF& manager) { return r(sportsmanship(manager)) == 0 && r(ambition(manager)) > 5; }

// The variant of a form story's text (field 5).
int form_variant(int s, const STAFF& p, const PLAYER& pl, int days_at_club, const STAFF* rival)
{
    switch (s) {
    case 0: return r(12);
    case 1:
        if (days_at_club < 365) return r(4);
        return 4 + r(p.age > 32 ? 3 : 2);
    case 3:
        if (p.international_caps > 0 && p.age < 32 && pl.current_reputation > 6250) return r(5);
        return 1 + r(4);
    case 4: return r(3);
    case 5: return r(2);
    case 7: return r(2);
    case 8: return r(2);
    case 9: {
        int v = 0;
        // A named rival's temperament decides between the low variants and the wider draw; without
        // a rival the variant starts at 2.
        if (rival) v = random_less(temperament(*rival), 20) ? r(2) : r(6);
        else v = 2 + r(4);
        // For a well-known player under 21, variant 3 gives way to one from 4 up.
        if (v == 3 && p.age < 21 && pl.current_reputation > 6250) v = 4 + r(2);
        return v;
    }
    case 13: return r(4);
    case 14: {
        const int top = days_at_club >= 365 ? 5 : 4;
        // At 6 or more the first two variants are left out; the draw is narrowed by the same 2
        // that is added, so the upper end does not move.
        return pl.hidden_33[0] >= 6 ? 2 + r(top - 2) : r(top);
    }
    case 17: return r(3);
    case 32: return r(3);
    case 33: return r(4);
    case 34: return r(2);
    case 35: return p.age <= 23 && pl.current_reputation <= 6250 ? 3 : r(3);
    default: return 0;
    }
}

}  // namespace

// Looks for another club's manager who might comment on this club, first among the club's listed
// rivals and then among clubs drawn at random. Returns his person id, or -1 when nobody fits.
std::int32_t MEDIA::find_rival_manager(const CLUB& c)
{
    const STAFF* manager = manager_of(c);
    // A club without a division is accepted only when it is a national side.
    if (!manager || (c.division < 0 && !is_national_side(c)) || !non_player_of(manager)) return -1;
    for (std::size_t place = 0; place < sizeof(CLUB::rivals) / sizeof(CLUB::rivals[0]); ++place) {
        const RECORD_LINK id = c.rivals[place];  // by value: the club is a packed record
        const CLUB* rival = club(id);
        if (!rival) continue;
        const STAFF* other = manager_of(*rival);
        if (!other) continue;
        // The rival has to share the division and stand more than 750 higher: at a reputation of
        // 5000 it needs over 5750. The manager's draws come first and are spent even if the clubs
        // do not fit, so reordering the tests changes the random sequence.
        if (passes_rival_draws(*other) && rival->division == c.division && rival->reputation > c.reputation + 750 && r(3) != 0)
            return other->id;
    }
    const DATABASE_TABLES& db = database_tables();
    // Drawing below this number keeps the national clubs out as long as they stand at the end of
    // the table.
    const std::int32_t clubs = db.clubs.count - db.nation_club_count;
    if (clubs <= 0) return -1;
    // An empty place or the club itself uses up one of the 50 tries, so the search can end without
    // a result.
    for (int i = 0; i < 50; ++i) {
        const CLUB* other = club(r(clubs));
        if (!other || other->id == c.id) continue;
        const STAFF* other_manager = manager_of(*other);
        if (!other_manager || !service<COMPETITION_STANDING_SERVICES>().is_crucial_league_match(c, *other)) continue;
        if (passes_rival_draws(*other_manager)) return other_manager->id;
    }
    return -1;
}

// Makes up to 150 attempts to find a retired or non-playing person of renown, gives each one found
// a random score and returns the best, or null. Without a player, candidates must share the club's
// nation.
const STAFF* MEDIA::find_great_figure(const CLUB* c, const STAFF* player)
{
    if (!c && !player) return nullptr;
    const DATABASE_TABLES& db = database_tables();
    const std::int32_t persons = db.staff.count;
    if (persons <= 0) return nullptr;
    const STAFF* best = nullptr;
    // Starts below zero so that a candidate scoring 0 can still be chosen.
    int best_score = -1;
    // An attempt looks at up to 99 persons drawn at random, one draw each, and nearly always finds nobody: the
    // draws are made first and every drawn person's age and caps asked from memory at once. A person found
    // early gives back the draws after his own, so the generator moves as if each were drawn in its turn.
    constexpr int looks = 99;
    std::array<std::int32_t, looks> drawn;
    // The staff table as person() reads it, taken once: the search only reads records.
    const STAFF* const records = db.staff.records.data();
    const std::int32_t allocated = db.staff.allocated();
    const auto drawn_person = [records, allocated](std::int32_t id) -> const STAFF* {
        return id >= 0 && id < allocated ? records + id : nullptr;
    };
    for (int attempt = 0; attempt < 150; ++attempt) {
        // Kept so the generator can be wound back if the search stops before the batch is used up.
        const RANDOM_STATE before = get_random_state();
        draw_random_numbers(persons, drawn.data(), looks);
        for (const std::int32_t id : drawn)
            if (const STAFF* s = drawn_person(id)) {
                // The prefetches only warm the cache for the tests below and do not affect who is
                // chosen.
                __builtin_prefetch(reinterpret_cast<const char*>(s) + offsetof(STAFF, age));
                __builtin_prefetch(reinterpret_cast<const char*>(s) + offsetof(STAFF, international_caps));
            }
        const STAFF* found = nullptr;
        int look = 0;
        for (; look < looks && !found; ++look) {
            const STAFF* s = drawn_person(drawn[static_cast<std::size_t>(look)]);
            // Wanted is someone of 37 or more with at least 50 caps and a non-player record; the
            // record test here is what lets np be used unchecked further down.
            if (!s || s->age < 37 || s->international_caps < 50 || !non_player_of(s)) continue;
            // Someone with a player record who still belongs to a club is passed over, and so is
            // the club's own manager.
            if (player_of(s) && s->club >= 0) continue;
            if (c && c->manager == s->id) continue;
            found = s;
        }
        if (!found) continue;
        // look already stands one past the person found: at index 4 it is 5, so five numbers are
        // drawn again. Found at the last index, it is 99 and the generator already stands right.
        if (look < looks) {
            set_random_state(before);
            draw_random_numbers(persons, drawn.data(), look);
        }
        // The nation's value and the caps set the size of the draw, so a much-capped figure from a
        // strong nation tends to win, though not for certain.
        int score = r(nation_value(found->nation) * found->international_caps);
        if (!player) {
            if (!c || found->nation != c->nation) continue;
            score *= 2;
        } else if (found->nation == player->nation) {
            score *= 2;
        } else {
            const NON_PLAYER* np = non_player_of(found);
            // A figure from another nation than the player's must come from a nation of high
            // value, have a world reputation of at least 6000 and not be disliked by the player.
            if (nation_value(found->nation) < 6500 + r(100) || np->world_reputation < 6000 || is_disliked_staff_of(player, found)) continue;
        }
        if (score > best_score) {
            best_score = score;
            best = found;
        }
    }
    return best;
}

// First the requested subtype s may be replaced several times by the player's character,
// grievances and role; then the item is filled, sent and stored. An outburst or a club story can
// take its place and end the method early. Last come the effects on the contract and on people.
void MEDIA::generate_player_form_story(const STAFF& P, const CLUB& c, int s, const FIXTURE* fixture, const STAFF* other)
{
    const PLAYER* pl = player_of(&P);
    if (!pl || pl->current_reputation < 3500 || P.nation < 0) return;
    const STADIUM* stadium = database_tables().stadiums.get(c.stadium);
    const STAFF* manager = manager_of(c);
    // The item carries the stadium's city and the manager's details, so without them there is no
    // story.
    if (c.nation < 0 || !stadium || stadium->city < 0 || !manager) return;
    NEWS_ITEM item(news_press_form);
    set_person_fields(item, 0, &P);
    item.set_field(4, c.id);
    const CLUB* own = club(P.club);
    // The contract with the player's own club is preferred, and the one with c is the fallback.
    // Without either the story is dropped, since grievances and contentment live there.
    STAFF_CONTRACT* k = own ? service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(P, *own) : nullptr;
    if (!k) k = service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(P, c);
    if (!k) return;
    const std::int32_t rival_id = find_rival_manager(c);
    const STAFF* rival = person(rival_id);
    const int prof = professionalism(P), loy = loyalty(P), temp = temperament(P), pres = pressure(P);
    int t = 0;
    // t raises the limits that professionalism is tested against below, so a higher t makes
    // trouble likelier. With one of these grievance bits, professionalism 4, ambition 16,
    // temperament 5 and pressure 8 give 2 + 1 + 1 + 1 = 5.
    if (k->grievances & 0x30321) {
        t = prof == 1 ? 3 : prof < 6 ? 2 : prof < 15 ? 1 : 0;
        if (ambition(P) > 15) ++t;
        // A temperament of 1 also passes the next test, so it adds 3 in all.
        if (temp == 1) t += 2;
        if (temp < 6) ++t;
        if (pres < 10) ++t;
    } else {
        t = prof == 1 ? 1 : 0;
    }
    if ((s == 0 || s == 1 || s == 2 || s == 35) && prof < t + 6 && loy < 15 && temp < 10 && random_less(k->contentment, -75) &&
        random_less(prof, t + 10)) {
        // Only subtype 2 gets this first draw. If it fails, the story still has the chance of 32
        // below, and an outburst is the last resort.
        if (s == 2 && r(3) == 0) {
            s = 30;
        } else if (r(4) == 0) {
            s = 32;
        } else {
            // Nothing has been sent or stored so far, so returning leaves the outburst as the one
            // story.
            generate_player_outburst_story(P, c, 30, nullptr);
            return;
        }
    }
    const bool hurt = player_hurt_by_manager_comments(P);
    // Added after the outburst test on purpose of order: the manager's comments weigh on the turn
    // below but not on the test above.
    if (hurt) t += 5;
    bool turned = false;
    if (loy < 15 && temp < 10 && prof < t + 6 && random_less(prof, t + 7)) {
        if (s == 0 || s == 2 || s == 13) {
            s = 33;
            // This branch is reached by subtypes other than 0, 2 and 13, and the manager must have
            // been at the club for more than 45 days.
            turned = true;
        } else if (hurt && game_state().today.days_since(static_cast<DATE>(manager->club_joined)) > 45) {
            s = 34;
            turned = true;
        }
    }
    const bool goalkeeper = pl->goalkeeper_rating == 20;
    if (!turned && (s == 0 || s == 2)) {
        const int status = assess_squad_status(&P, k);
        if (P.age < 18 + r(2) && pl->current_reputation < r(7000) && status >= 1 && status <= 3) {
            s = 7;
        } else {
            // The age has to exceed the limit: at 34 a defender qualifies for the veteran's story
            // and a goalkeeper does not.
            const int limit = goalkeeper ? 34 : pl->defender_rating == 20 ? 33 : 32;
            if (P.age > limit && r(3) == 0) s = 4;
        }
    }
    bool against_manager = false;
    if (k->grievances & 0x2008) {
        const int draw = r(prof);
        // The higher the professionalism, the wider the first draw and the less likely it stays
        // under the second.
        against_manager = draw < 5 + r(10);
    }
    if (against_manager) {
        // This overrides any subtype chosen so far, including 34.
        s = 33;
    } else if (s == 2) {
        const int status = k->get_squad_status();
        if (k->wage > 7500 && status >= 1 && status <= 3 && random_less(pl->hidden_33[0], 25)) s = 9;
    }
    // Comes after the other replacements, so a goalkeeper whose story became 33, 4 or 9 keeps that
    // one.
    if (goalkeeper && (s == 0 || s == 2 || s == 13)) s = 14;
    // Checked with the final subtype, because that is what add_story stores. No date is given, so
    // an earlier story blocks this one for as long as it is kept.
    if (has_story(&P, &c, news_press_form, s)) return;

    const DATE joined = P.club_joined;
    const int days_at_club = game_state().today.days_since(joined);
    const bool human = human_managed(c);
    // A human manager's item goes out with 0, meaning unanswered, and waits for answer_press_item.
    // A computer manager's answer is chosen now and travels in the item and the stored story.
    const int code = human ? 0 : choose_computer_response(*manager, &P, s);
    item.set_field(5, form_variant(s, P, *pl, days_at_club, rival));
    const int media_type = pick_player_media_type(*pl);
    item.set_field(6, media_type);
    item.set_field(7, P.nation);
    item.set_field(8, stadium->city);
    item.set_field(9, s);
    item.set_field(10, code);
    set_person_fields(item, 11, rival);
    item.set_field(15, k->missed_match_run <= 1 ? 1 : 0);
    item.set_field(16, k->get_squad_status());
    item.set_field(17, P.age);
    std::int32_t weakness = get_player_weakness_flags(&P, &c);
    // Clearing 0x100 also affects the drought test below, which needs both bits of 0x180 to be
    // clear.
    if (service<PLAYER_STATS_SERVICES>().get_stat(*pl, stat_scope_senior_club, 1, 6.5) < 20) weakness &= ~0x100;
    item.set_field(18, weakness);

    // The striker's drought.
    if ((weakness & 0x200200) == 0x200200 && (weakness & 0x180) == 0 &&
        get_player_attribute(&P, 12) > r(4) + c.reputation / 1250 + 8 && service<COMPETITION_SERVICES>().comp_exists(c.division)) {
        const int relationship = k->contentment;
        // With loyalty 10, professionalism 8 and contentment -60 the value passed is 10 + 8 - 6 =
        // 12.
        if (loy < 15 && prof < t + 5 && random_less(static_cast<int>(loy + prof + relationship * 0.1), 50)) {
            generate_player_outburst_story(P, c, 82, nullptr);
            return;
        }
        const COMP_TEAM_STATS* line = service<COMPETITION_SERVICES>().find_team_stats(c.division, c.id);
        if (line) {
            const COMP_TEAM_STATS stats = *line;
            int form = 0;
            for (const std::int8_t result : stats.form) form += result;
            // After 10 games the goals must be below 14, the results of the form run must not add
            // up above zero, and the player must be in the selected eleven.
            if (form <= 0 && stats.games * 1.4 > stats.goals && r(4) == 0 && in_first_eleven(c, P.id)) {
                // The club story replaces the form story, whose half-filled item is dropped.
                service<PRESS_OUTLET_CALLS>().generate_club_story(c, 'R', &P, nullptr, -1);
                return;
            }
        }
    }

    const std::int32_t outlet = service<PRESS_OUTLET_CALLS>().pick_pundit(c, media_type, c.nation);
    set_person_fields(item, 23, manager);
    item.set_field(27, rival ? rival->club : -1);
    // Subtype 19 uses the plain layout even when a fixture is given. Field 28 tells a reader which
    // layout follows.
    const bool match = fixture && s != 19;
    item.set_field(28, match ? 1 : 0);
    int at = 29;
    // Strengths, positions and outlet come after the match fields here, but stand at 29 to 31 in
    // the plain layout, so their positions depend on field 28.
    if (match) {
        add_match_fields(item, at, *fixture, c);
        item.set_field(at++, get_player_strength_flags(&P, &c));
        item.set_field(at++, player_positions(pl));
        item.set_field(at++, outlet);
    } else {
        item.set_field(29, get_player_strength_flags(&P, &c));
        item.set_field(30, player_positions(pl));
        item.set_field(31, outlet);
        item.set_field(32, get_player_position_flags(&P));
        item.set_field(33, injured_count(c));
        const NON_PLAYER* mnp = non_player_of(manager);
        item.set_field(34, !human && mnp && mnp->man_management < 10 ? 1 : 0);
        item.set_field(35, other ? other->id : -1);
        item.set_field(36, other ? other->first_name : -1);
        item.set_field(37, other ? other->second_name : -1);
        item.set_field(38, outlet);
    }
    send_to_interested(item, P, c, 730);
    // Person, club, news type and subtype must match what the item carries, since
    // answer_press_item finds the story again by them.
    add_story(&P, &c, news_press_form, s, code);
    count_story(code, c);

    if (s == 19 || random_at_least(pres, 5)) {
        // With professionalism 10 the contentment must be below -80 before the grievance is added;
        // a player who fails the pressure test gets it regardless.
        if (k->contentment < -70 - prof) k->add_grievances(0x40000, nullptr);
    } else {
        k->add_grievances(0x40000, nullptr);
    }
    // Held within -100 to 100, so repeated stories cannot carry it out of range.
    k->contentment = clamp_byte(k->contentment + r(pres - 30), -100, 100);
    if (s == 30 || s == 32) {
        // For 30 and 32 the club reacts; for other subtypes the chairman may come to dislike a
        // player who has grievances, the more readily the more he interferes.
        service<PRESS_OUTLET_CALLS>().apply_club_reaction(s, P, c);
    } else if (const STAFF* chairman = chairman_of(c)) {
        const NON_PLAYER* cnp = non_player_of(chairman);
        if (cnp && r(150) < chairman_interference(*cnp) && k->grievances != 0) add_disliked_staff(chairman, &P, 1);
    }
    // For a human manager the same response is applied later by answer_press_item, so applying it
    // here as well would count it twice.
    if (!human) apply_player_story_response(P, c, s, code);
}
