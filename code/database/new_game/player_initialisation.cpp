/*
 * Repairs the staff, player and non-player records of the database tables in place: missing or
 * out-of-range values are replaced by random draws steered by club, nation, ability and similar
 * people. Control enters at initialise_players, which builds an INITIALISER around the shared
 * tables and one fixed date and calls run. The first pass settles each person's names, dates,
 * nation, reputations, abilities, attributes and job, in an order where later steps read what
 * earlier ones wrote. Only when it has covered everyone does a second pass turn relative
 * attributes into raw values and normalise them. The work is meant for one run over freshly loaded
 * tables, since reputations are rescaled and attributes converted where they lie.
 */
#include "code/database/new_game/player_initialisation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "base/display_services.h"
#include "base/langlib.h"
#include "base/random.h"
#include "base/report.h"
#include "code/database/new_game/attribute_normalising.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/record_basics.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/database/names/person_names.h"

namespace {

// Callers index tables with the result, as in tables_.staff[player_initialisation_r(people)], so
// they rely on draws from 0 to n - 1. The ranges given in the comments below rest on that.
std::int32_t player_initialisation_r(std::int32_t n) { return random_number(n); }
bool player_initialisation_chance(std::int32_t n) { return random_number(n) == 0; }
// Abilities, and player reputations before they are scaled up, use 1 to 200, while attributes use
// 1 to 20. Zero and negative markers fail both tests, which is how a gap is recognised.
bool valid_rating(int value) { return value >= 1 && value <= 200; }
bool valid_attribute(int value) { return value >= 1 && value <= 20; }
// Cuts towards zero for negative values too, so -5.6 becomes -5.
int player_initialisation_trunc_int(double value) { return static_cast<int>(value); }

// Base potential by band, read in initialise_player, which adds a draw of -30 to 29. Band 9 gives
// 65 and so 35 to 94. Band 0 is redrawn before the lookup, so the first entry goes unread.
constexpr std::array<int, 21> potential_table = {1, 5, 8, 10, 15, 20, 25, 33, 45, 65, 90,
                                                 110, 127, 135, 142, 149, 155, 161, 166, 171, 175};

// Well-known managers and the value of their NON_PLAYER byte 67 (none at present).
struct KNOWN_MANAGER {
    const char* name;
    std::int8_t value;
};
// While this is empty, the loop in initialise_non_player finds no match and the preferred
// formation depends on the stored value alone.
constexpr std::array<KNOWN_MANAGER, 0> known_managers = {};

// Contract ends outside this span of years around the first season are not believed.
constexpr int contract_years_before = 1;
// Both ends of the span are accepted: with today in 2001, contract years 2000 to 2011 stand.
constexpr int contract_years_after = 10;

template <class RECORD>
int player_initialisation_byte_at(const RECORD& record, int offset)
{
    // The signed cast matters: a stored 0xFF must read as -1, the marker personal_bytes tests for,
    // and not as 255.
    return static_cast<std::int8_t>(record_bytes(record)[offset]);
}

template <class RECORD>
void set_byte(RECORD& record, int offset, int value)
{
    record_bytes(record)[offset] = static_cast<std::uint8_t>(static_cast<std::int8_t>(value));
}

// Days count through the year, so one comparison tells whether the birthday has come. Born on day
// 200 of 1980, a person is 20 on day 100 of 2001 and 21 from day 200.
int age_at(const DATE& born, const DATE& today)
{
    int age = today.year - born.year;
    if (born.day > today.day) --age;
    return age;
}

class INITIALISER {
public:
    explicit INITIALISER(const DATE& today) : tables_(database_tables()), today_(today) {}

    void run()
    {
        const std::int32_t people = tables_.staff.count;
        char text[64];
        format_message(text, sizeof text, "Player Initialisation");
        show_progress(text, 0, 100);
        // The lower bound of 1 keeps the modulo below from dividing by zero when there are fewer
        // than 100 people. Because the division rounds down, more than 100 steps can occur: 250
        // people give a step of 2 and 125 steps, so the shown < 100 test stops the bar at 100.
        const std::int32_t step = std::max(people / 100, 1);
        int shown = 0;
        for (std::int32_t id = 0; id < people; ++id) {
            initialise(tables_.staff[id]);
            if ((id + 1) % step == 0 && shown < 100) show_progress(text, ++shown, 100);
        }
        // This has to wait for the whole first pass. While filling gaps, a person copies
        // attributes from donors drawn anywhere in the table, and those must still be on the
        // relative scale; converting person by person would mix raw and relative values.
        for (std::int32_t id = 0; id < people; ++id) finish(tables_.staff[id]);
    }

private:
    // An id outside the table gives null, which the rest of the class reads as having no club.
    CLUB* club_of(const STAFF& person) { return person.club >= 0 && person.club < tables_.clubs.count ? tables_.clubs.get(person.club) : nullptr; }
    CLUB* national_side_of(const STAFF& person)
    {
        return person.national_side >= 0 && person.national_side < tables_.clubs.count ? tables_.clubs.get(person.national_side) : nullptr;
    }
    NATION* nation(std::int32_t id) { return id >= 0 && id < tables_.nations.count ? tables_.nations.get(id) : nullptr; }
    PLAYER* player_of(const STAFF& person) { return tables_.players.get(person.player); }
    NON_PLAYER* non_player_of(const STAFF& person) { return tables_.non_players.get(person.non_player); }

    // The order matters. dates may drop a club, which changes every later draw that looks at the
    // club, and the job is chosen last because it reads attributes that initialise_non_player
    // fills. names and personal_bytes run before a bad nation is replaced, so they work with the
    // nation as stored.
    void initialise(STAFF& s)
    {
        names(s);
        dates(s);
        personal_bytes(s);
        // Clears the low four flag bits and keeps the upper four.
        if (has_id(game_state().staff_runtime, s.id))
            at_id(game_state().staff_runtime, s.id).flags &= 0xF0;
        // An invalid nation is taken from the national side, then from the club, and drawn at
        // random when neither has a valid one. It must be settled before initialise_player and
        // initialise_non_player, which compare it with the club's nation.
        if (!nation(s.nation)) {
            const CLUB* side = national_side_of(s);
            const CLUB* club = club_of(s);
            if (side && nation(side->nation)) s.nation = side->nation;
            else if (club && nation(club->nation)) s.nation = club->nation;
            else s.nation = player_initialisation_r(tables_.nations.count);
        }
        // Until check_age overwrites it, s.age can hold a birth year used as a fallback. For
        // people without a player record, a stored 1950 means a birth date redrawn in 1950, while
        // a value outside 1901 to 1966 leads to a year from 1940 to 1965. Someone with both
        // records gets the player's age window.
        if (PLAYER* player = player_of(s)) initialise_player(s, *player);
        else check_age(s, 20, 90, s.age >= 1901 && s.age <= 1966 ? s.age : 1940 + player_initialisation_r(26));
        if (NON_PLAYER* non_player = non_player_of(s)) initialise_non_player(s, *non_player);
        // Someone with neither job gets 11 as a player, otherwise the first match on attributes:
        // 5, 8, 10, then 9. Since this comes after initialise_non_player, the job-dependent limits
        // there saw job 0 and left these people alone.
        if (s.club_job == 0 && s.national_job == 0) {
            const NON_PLAYER* np = non_player_of(s);
            if (player_of(s)) s.club_job = 11;
            else if (np && np->tactical_knowledge > 10 && np->motivating > 10) s.club_job = 5;
            else if (np && (np->coaching_outfield > 6 || np->coaching_goalkeepers > 6)) s.club_job = 8;
            else if (np && np->physiotherapy > 10) s.club_job = 10;
            else s.club_job = 9;
        }
        // Whatever birth year the field held at the start, it ends as an age.
        s.age = static_cast<std::int16_t>(age_at(s.date_of_birth, today_));
    }

    // A link of -2 asks for a name to be found; other values are left as they are. When the name
    // tables offer nothing, the link becomes no_link, so the marker does not survive.
    void names(STAFF& s)
    {
        if (s.common_name == -2) {
            const PERSON_NAME* blank = get_blank_common_name();
            s.common_name = blank ? blank->id : no_link;
        }
        if (s.first_name == -2) {
            const PERSON_NAME* name = random_first_name_for_nation(nation(s.nation));
            s.first_name = name ? name->id : no_link;
        }
        if (s.second_name == -2) {
            const PERSON_NAME* name = random_second_name_for_nation(nation(s.nation));
            s.second_name = name ? name->id : no_link;
        }
    }

    // Works on a copy of the joining date taken after the clubless have been given today's date.
    // The club is looked up once at the top, so the checks below still see it even though s.club
    // may be cleared on the way.
    void dates(STAFF& s)
    {
        CLUB* club = club_of(s);
        if (!club) s.club_joined = today_;
        const DATE joined = s.club_joined;
        if (joined.year < 1970) {
            if (!club) s.club_joined = today_;
            else s.club_joined = DATE::DATE_from_day_of_year(0, 1996);
        } else if (joined.year == 1996 && joined.day == 1 && club) {
            const NATION* club_nation = nation(club->nation);
            // Day 1 of 1996 at a European club is replaced for people without EU status there by
            // day 1 of one of the two previous years: with today in 2001, 2000 or 1999. The EUROPE
            // >= 0 test keeps an unresolved continent id from matching.
            if (club_nation && EUROPE >= 0 && club_nation->continent == EUROPE && !has_eu_status_for_nation(&s, club_nation))
                s.club_joined = DATE::DATE_from_day_of_year(1, static_cast<std::uint16_t>(today_.year - 1 - player_initialisation_r(2)));
        }
        // A club without a valid nation is removed here, ahead of the reputation and ability
        // draws, so those treat the person as clubless.
        if (club && !nation(club->nation)) s.club = no_link;
        // Nobody may have joined later than five weeks before the game starts. This also pulls
        // back the date of today given to the clubless above, if that is later.
        const DATE latest = game_state().game_start_date.subtract_weeks(5);
        if (DATE(s.club_joined) > latest) s.club_joined = latest;
        const int first_year = today_.year - contract_years_before;
        const int last_year = today_.year + contract_years_after;
        // Day 31 of 1900 stands for a date that was not believed, and both contract fields use the
        // same marker.
        const DATE unbelieved = DATE::DATE_from_day_of_year(31, 1900);
        if (DATE(s.contract_end).year < first_year || DATE(s.contract_end).year > last_year) s.contract_end = unbelieved;
        if (DATE(s.national_until).year < first_year || DATE(s.national_until).year > last_year) s.national_until = unbelieved;
    }

    // Handles the bytes at offsets 86 to 93; values from 1 to 20 are kept. The marker -1 asks for
    // a good value, 10 to 20 at offset 93 and 5 to 20 elsewhere. Other invalid values get a plain
    // draw whose shape depends on the offset.
    void personal_bytes(STAFF& s)
    {
        for (int offset = 86; offset <= 93; ++offset) {
            const int value = player_initialisation_byte_at(s, offset);
            if (valid_attribute(value)) continue;
            int drawn;
            if (offset == 93) {
                if (value == -1) drawn = 10 + player_initialisation_r(11);
                else {
                    const int a = 5 + player_initialisation_r(11);
                    drawn = (a + 5 + player_initialisation_r(11)) / 2;
                }
            } else if (value == -1) {
                drawn = 5 + player_initialisation_r(16);
            } else if (offset == 86 || offset == 89 || offset == 92) {
                // The lower of two draws leans towards small values: 14 and 6 give 6. The
                // remaining offsets average two draws instead, which gathers around the middle: 14
                // and 6 give 10.
                const int a = 1 + player_initialisation_r(20);
                drawn = std::min(a, 1 + player_initialisation_r(20));
            } else {
                const int a = 1 + player_initialisation_r(20);
                drawn = (a + 1 + player_initialisation_r(20)) / 2;
            }
            set_byte(s, offset, drawn);
        }
        // The regional shift applies to stored values as well as drawn ones. A person whose nation
        // is invalid at this point gets none, even though initialise assigns a nation afterwards.
        const NATION* own = nation(s.nation);
        if (!own) return;
        int b92 = player_initialisation_byte_at(s, 92);
        int b93 = player_initialisation_byte_at(s, 93);
        switch (own->region) {
        case 4:
        case 12:
            // Both bytes go through the same three draws, each with its own numbers. Starting at
            // 12 with draws of 9, 3 and 2 gives 12 - 9 + 3 - 2 = 4. Values may leave the scale in
            // between; the clamp after the switch brings them back to 1 to 20.
            for (int* b : {&b92, &b93}) {
                *b -= player_initialisation_r(15);
                *b += player_initialisation_r(8);
                *b -= player_initialisation_r(5);
            }
            break;
        case 11:
            for (int* b : {&b92, &b93}) {
                *b += player_initialisation_r(8);
                *b -= player_initialisation_r(5);
            }
            break;
        case 13:
            for (int* b : {&b92, &b93}) *b -= player_initialisation_r(5);
            break;
        case 6:
        case 8: b92 -= player_initialisation_r(10); break;
        default: break;
        }
        set_byte(s, 92, std::clamp(b92, 1, 20));
        set_byte(s, 93, std::clamp(b93, 1, 20));
    }

    // The age at today's date, the birth date drawn anew in the given year when it lies outside the window.
    int check_age(STAFF& s, int youngest, int oldest, int redraw_year)
    {
        int age = age_at(s.date_of_birth, today_);
        // redraw_year is not tested against the window, so the returned age may lie outside it;
        // callers have to pass a sensible year. Days from 1 to 27 exist in every month. The new
        // age is also written to s.age, replacing any birth year stored there.
        if (age < youngest || age > oldest) {
            const int month = player_initialisation_r(11);
            const int day = 1 + player_initialisation_r(27);
            DATE born;
            born.set_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month), static_cast<std::uint16_t>(redraw_year));
            s.date_of_birth = born;
            age = age_at(born, today_);
        }
        s.age = static_cast<std::int16_t>(age);
        return age;
    }

    // The club's standing on the nations' 1-to-20 scale.
    int club_factor(const STAFF& s)
    {
        const CLUB* club = club_of(s);
        if (!club) return 1 + player_initialisation_r(2);
        // Whole division puts a reputation of 6200 at 12. Anything below 500 gives 0 and is
        // replaced by 1 to 4, so the result is at least 1, as it is for the clubless.
        const int factor = std::clamp(club->reputation / 500, 0, 20);
        return factor ? factor : 1 + player_initialisation_r(4);
    }

    // Returns 1 to 20. A reputation of zero or less counts as unset: it is reported for an
    // existing nation and replaced by a draw of 1 to 10.
    int nation_factor(const STAFF& s)
    {
        const NATION* own = nation(s.nation);
        const int reputation = own ? std::clamp<int>(own->reputation, 0, 20) : 0;
        if (reputation) return reputation;
        if (own) debug_text("Nation '%s' has no reputation set", own->name);
        return 1 + player_initialisation_r(10);
    }

    // Reputation comes first because it uses the stored ability, then age, which the potential
    // draw needs, then potential, which bounds ability. Ability must be written to the record
    // before the attribute steps, since missing_attributes reads it from there.
    void initialise_player(STAFF& s, PLAYER& p)
    {
        const CLUB* club = club_of(s);
        const int c = club_factor(s);
        const int n = nation_factor(s);
        // The club weighs three times as much as the nation: 4 and 8 give (12 + 8) / 4 * 10 = 50.
        // With both factors at least 1, the result runs from 10 to 80.
        const int cap = std::min(((3 * c + n) / 4) * 10, 80);

        int stored_potential = p.potential_ability;
        // Even a sound stored potential is occasionally discarded. The marker -2 leads to the
        // highest draws, -1 to high ones and 0 to the band table, so the odds here decide how
        // often a new game holds surprises.
        if (player_initialisation_chance(2000)) stored_potential = -2;
        else if (player_initialisation_chance(750)) stored_potential = -1;
        else if (player_initialisation_chance(100)) stored_potential = 0;
        p.morale = 10;

        // Reputations on the 1-to-200 scale.
        const int ability = p.current_ability;
        int cur = p.current_reputation, hom = p.home_reputation, wld = p.world_reputation;
        // A reputation drawn for a clubless player is reduced, by a quarter for one with caps and
        // by 60 percent otherwise. With caps, 50 becomes 50 - 12.5 and is cut to 37. Stored valid
        // reputations do not pass through this.
        const double cut = s.international_caps > 0 ? 0.25 : 0.6;
        const auto drawn = [&](int x) { return std::clamp(club ? x : player_initialisation_trunc_int(x - cut * x), 1, 200); };
        // The closest evidence wins: home reputation when the club is in the player's own nation,
        // then world reputation, then ability. A world value of 100 gives 111 to 120, and from 180
        // upwards the result is 170 to 179. An unknown ability leads to at most 25.
        if (!valid_rating(cur)) {
            if (valid_rating(hom) && club && club->nation == s.nation) cur = hom - player_initialisation_r(10) + player_initialisation_r(10);
            else if (valid_rating(wld)) cur = wld < 180 ? wld - player_initialisation_r(10) + 20 : 170 + player_initialisation_r(10);
            else if (stored_potential == -1 && ability > 100) cur = 60 + player_initialisation_r(40);
            else if (!valid_rating(ability)) cur = std::min(1 + player_initialisation_r(std::max(cap, 1)), 25);
            else if (ability <= 75) cur = 1 + player_initialisation_r(25);
            else cur = ability - player_initialisation_r(50);
            cur = drawn(cur);
        }
        if (!valid_rating(hom)) {
            if (cur < 10) hom = 1 + player_initialisation_r(5);
            else if (cur <= 190) hom = cur - player_initialisation_r(10) + player_initialisation_r(10);
            else hom = 185 + player_initialisation_r(10);
            hom = drawn(hom);
        }
        // Must stay ahead of the next line, because it uses the home value before a clubless
        // player's is replaced by the current one. A home value of 160 at a club gives 40.
        if (!valid_rating(wld)) wld = drawn(hom > 100 ? player_initialisation_trunc_int(hom * 0.25) : 1 + player_initialisation_r(3));
        if (!club) hom = cur;

        // The year for a redrawn birth date is the one stored in s.age if there is one, otherwise
        // 1967 for a player who also has a non-player record and 1980 for others.
        const int age = check_age(s, 14, 50, s.age > 1900 ? s.age : (non_player_of(s) ? 1967 : 1980));

        int potential;
        // Drawn potentials are raised to the stored ability and kept within 10 to 200. A stored
        // potential that is accepted skips this, so the ability may still have to come down to it
        // later.
        const auto finish_potential = [&](int value) { return std::clamp(std::max(value, ability), 10, 200); };
        if (stored_potential == -2) {
            // Starts at 160 to 200 one time in ten and at 120 to 200 otherwise. The deductions
            // then thin out the top: one in twenty loses up to 49, and of the rest those above 165
            // lose up to 29.
            potential = player_initialisation_chance(10) ? 160 + player_initialisation_r(41) : 120 + player_initialisation_r(81);
            if (player_initialisation_chance(20)) potential -= player_initialisation_r(50);
            else if (potential > 165) potential -= player_initialisation_r(30);
            potential = finish_potential(potential);
        } else if (stored_potential == -1 ||
                   (stored_potential > 140 && age < player_initialisation_r(30) && ability < 170 && player_initialisation_chance(10010 - c))) {
            potential = player_initialisation_chance(10) ? 120 + player_initialisation_r(81) : 80 + player_initialisation_r(81);
            if (player_initialisation_chance(20)) potential -= player_initialisation_r(50);
            else if (potential > 140) potential -= player_initialisation_r(30);
            // A valid stored value stands from the age of 25; below that, one in 25 is sent to the
            // band draw in the last branch.
            potential = finish_potential(potential);
        } else if (valid_rating(stored_potential) && (age >= 25 || !player_initialisation_chance(25))) {
            potential = stored_potential;
        } else {
            int band;
            // One in a hundred gets a band from the whole table; the rest fall nearly always in 4
            // to 11. The redraw below turns band 0 into 3 to 12, so the index stays within 1 to
            // 20.
            if (player_initialisation_chance(100)) band = player_initialisation_r(21);
            else if (player_initialisation_chance(2)) band = 6 + player_initialisation_r(6);
            else if (player_initialisation_chance(2000)) band = 1 + player_initialisation_r(20);
            else band = 4 + player_initialisation_r(7);
            if (band < 1 || band > 20) band = 3 + player_initialisation_r(10);
            potential = finish_potential(player_initialisation_r(60) + potential_table[static_cast<std::size_t>(band)] - 30);
        }

        int a = ability;
        if (!valid_rating(a)) {
            // Missing ability is potential less a penalty that grows with the distance, at least 3
            // years, between the player's age and a drawn peak of 20 to 29. Potential 180, age 21,
            // peak 24 and z of 7 give v = 7 + 198 + 3 = 208, a penalty of 208 * 3 / 5 = 124 and an
            // ability of 56.
            const int t = 20 + player_initialisation_r(10);
            const int y = std::max(player_initialisation_r(potential), 5);
            const int z = player_initialisation_r((potential / 4) * y / 100);
            const int v = z + 2 * ((10000 - c) / 100) + 3;
            const int d = std::max(std::abs(t - age), 3);
            a = std::clamp(potential - v * d / 5, 1, 200);
            // Penalties that push ability down to 1 are common, so nine in ten of these get a
            // fresh draw up to a fifth of the potential.
            if (a == 1 && !player_initialisation_chance(10)) a = 1 + player_initialisation_r(potential / 5);
            // Clubless players who are uncapped or over 32 lose up to five steps of a tenth: 56
            // has steps of 5 and can drop to 31. Below 10 the step is cut to zero and nothing
            // changes.
            if (!club && (s.international_caps == 0 || age > 32)) a = std::clamp(a + player_initialisation_r(6) * player_initialisation_trunc_int(-0.1 * a), 1, 200);
        }
        if (a > potential) {
            a = potential - player_initialisation_r(40);
            if (a < 1) a = 1 + player_initialisation_r(5);
        }
        p.current_ability = static_cast<std::int16_t>(a);
        p.potential_ability = static_cast<std::int16_t>(potential);
        // From here on reputations are on the 1-to-10000 scale that clubs use, so 124 is stored as
        // 6200. The validity tests above expect the unscaled values.
        p.current_reputation = static_cast<std::int16_t>(cur * 50);
        p.home_reputation = static_cast<std::int16_t>(hom * 50);
        p.world_reputation = static_cast<std::int16_t>(wld * 50);
        if (has_id(game_state().staff_runtime, s.id))
            at_id(game_state().staff_runtime, s.id).playing_time = -100;

        // The list is a working copy: nothing reaches the record until store_player_attributes.
        // Positions are settled before gaps are filled, because the goalkeeper rating steers both
        // the choice of donor and which attributes are held low.
        ATTRIBUTE_LIST list;
        clear_attribute_list(list);
        gather_player_attributes(s, p, list);
        positions(list);
        missing_attributes(s, p, list, age);
        store_player_attributes(s, p, list);
        // A natural goalkeeper who jumps below 8 gets a new value of 5 to 10.
        if (p.goalkeeper_rating == 20 && p.jumping < 8) p.jumping = static_cast<std::int8_t>(5 + player_initialisation_r(6));
    }

    // Sets the goalkeeper entry to 20 and the outfield and side entries named here to 1. Entries 7
    // and 8 keep their values.
    static void make_goalkeeper(ATTRIBUTE_LIST& list)
    {
        list[0].value = 20;
        for (int i : {1, 2, 3, 4, 5, 6, 9, 10, 11}) list[static_cast<std::size_t>(i)].value = 1;
    }

    // Ensures a natural position, a natural side for outfield players and a natural foot, keeping
    // stored ratings where they decide the matter and drawing where they do not. A rating of 20 is
    // what counts as natural.
    void positions(ATTRIBUTE_LIST& list)
    {
        auto v = [&list](int i) -> std::int16_t& { return list[static_cast<std::size_t>(i)].value; };
        // These numbers are positions in ATTRIBUTE_LIST and must follow its order. profile repeats
        // part of them, and make_goalkeeper uses the bare numbers.
        enum { GK, SW, D, DM, M, AM, S, WB, FREE, RIGHT, LEFT, CENTRE, LEFT_FOOT, RIGHT_FOOT };
        if (v(GK) >= 16 && v(GK) <= 19) make_goalkeeper(list);
        const auto any_natural = [&] {
            for (int i = 0; i <= 7; ++i)
                if (v(i) == 20) return true;
            return false;
        };
        if (!any_natural()) {
            // The highest rating from 6 to 19 is raised to 20. The strict comparison gives a tie
            // to the earlier entry, so D and M both at 14 make D natural.
            int best = -1;
            for (int i = 0; i <= 7; ++i)
                if (v(i) >= 6 && v(i) <= 19 && (best < 0 || v(i) > v(best))) best = i;
            if (best >= 0) v(best) = 20;
        }
        bool sides = true;
        if (!any_natural()) {
            // With no usable rating at all, one in twenty becomes a goalkeeper, who needs no side.
            // The others get a profile; the bound of 182 must match the last row of its table,
            // which ends at 181.
            if (player_initialisation_chance(20)) {
                make_goalkeeper(list);
                sides = false;
            } else {
                profile(list, player_initialisation_r(182));
            }
        }
        if (sides && v(GK) != 20) {
            if (v(SW) >= 15) v(CENTRE) = 20;
            else if (v(WB) >= 15 && v(RIGHT) < 15 && v(LEFT) < 15) (player_initialisation_r(10) < 3 ? v(LEFT) : v(RIGHT)) = 20;
            // Drawn until a side is natural; the bound only guards the draws.
            for (int round = 0; round < 100 && v(RIGHT) != 20 && v(LEFT) != 20 && v(CENTRE) != 20; ++round) {
                // The three tests are independent, so one round can make more than one side
                // natural. The left is favoured least by the first draw, and a stored rating of 7
                // or more adds a second chance.
                if (player_initialisation_r(11) < 4 || player_initialisation_r(v(CENTRE)) > 5) v(CENTRE) = 20;
                if (player_initialisation_r(11) > 8 || player_initialisation_r(v(LEFT)) > 5) v(LEFT) = 20;
                if (player_initialisation_r(11) < 4 || player_initialisation_r(v(RIGHT)) > 5) v(RIGHT) = 20;
            }
            if (v(RIGHT) != 20 && v(LEFT) != 20 && v(CENTRE) != 20) v(CENTRE) = 20;
        }
        // Related roles are lifted to fit: M to at least half of AM, D to at least half of SW, so
        // an SW of 17 gives a D of 8 or more. Strikers who are not central also get useful M and
        // AM ratings.
        if (v(AM) >= 15 && v(M) < 15 && v(CENTRE) < 15) v(M) = v(AM);
        v(M) = std::max<std::int16_t>(v(M), v(AM) / 2);
        v(D) = std::max<std::int16_t>(v(D), v(SW) / 2);
        if (v(S) >= 15 && v(CENTRE) < 15) {
            v(M) = std::max<std::int16_t>(v(M), static_cast<std::int16_t>(10 + player_initialisation_r(11)));
            v(AM) = std::max<std::int16_t>(v(AM), static_cast<std::int16_t>(14 + player_initialisation_r(7)));
        }
        // With no natural foot, the stronger known foot is raised and a tie goes to the left. If
        // just one foot is known, its value is taken as the weak one and the other becomes 20.
        // With neither known, the foot follows the stronger side.
        if (v(LEFT_FOOT) != 20 && v(RIGHT_FOOT) != 20) {
            const bool left_valid = valid_attribute(v(LEFT_FOOT));
            const bool right_valid = valid_attribute(v(RIGHT_FOOT));
            if (left_valid && right_valid) (v(LEFT_FOOT) >= v(RIGHT_FOOT) ? v(LEFT_FOOT) : v(RIGHT_FOOT)) = 20;
            else if (left_valid) v(RIGHT_FOOT) = 20;
            else if (right_valid) v(LEFT_FOOT) = 20;
            else if (v(LEFT) > v(RIGHT)) {
                v(LEFT_FOOT) = 20;
                // The inner draw sets the bound of the outer one, which makes a poor weak foot
                // much more likely than a good one.
                v(RIGHT_FOOT) = static_cast<std::int16_t>(1 + player_initialisation_r(player_initialisation_r(20)));
            } else {
                v(RIGHT_FOOT) = 20;
                v(LEFT_FOOT) = static_cast<std::int16_t>(1 + player_initialisation_r(player_initialisation_r(20)));
            }
        }
        for (int foot : {LEFT_FOOT, RIGHT_FOOT})
            if (!valid_attribute(v(foot))) v(foot) = static_cast<std::int16_t>(1 + player_initialisation_r(player_initialisation_r(20)));
        if (v(LEFT_FOOT) != 20 && v(RIGHT_FOOT) != 20) (player_initialisation_chance(4) ? v(LEFT_FOOT) : v(RIGHT_FOOT)) = 20;
    }

    // A drawn playing profile for a player natural nowhere.
    static void profile(ATTRIBUTE_LIST& list, int x)
    {
        // Gives a natural rating 20 and a supporting one 15 to 20, and touches just the entries
        // named in the chosen row.
        enum { SW = 1, D, DM, M, AM, S, WB };
        auto set = [&list](int i, bool natural) {
            list[static_cast<std::size_t>(i)].value = static_cast<std::int16_t>(natural ? 20 : 15 + random_number(6));
        };
        struct ROW {
            int last;
            std::array<std::pair<int, bool>, 4> ratings;  // (entry, natural); entry 0 ends the row
        };
        // Rows must stay in rising order, because the first whose last is not below x is taken. A
        // row's share is the gap to the row before it: the one ending at 36 follows 16, so it
        // covers 17 to 36, 20 of the 182 draws.
        static constexpr ROW rows[] = {
            {0, {{{SW, true}}}},
            {6, {{{SW, false}, {D, true}}}},
            {10, {{{SW, false}, {D, true}, {DM, false}}}},
            {14, {{{SW, false}, {WB, false}, {D, true}}}},
            {15, {{{SW, false}, {DM, false}, {M, false}, {D, true}}}},
            {16, {{{SW, false}, {WB, false}, {M, false}, {D, true}}}},
            {36, {{{D, true}}}},
            {48, {{{D, true}, {DM, false}}}},
            {60, {{{WB, false}, {D, true}}}},
            {72, {{{WB, false}, {M, false}, {D, true}}}},
            {84, {{{DM, false}, {M, false}, {D, true}}}},
            {85, {{{S, false}, {D, true}}}},
            {100, {{{DM, false}, {M, true}}}},
            {102, {{{DM, false}, {M, true}, {AM, false}}}},
            {105, {{{WB, false}, {AM, false}, {M, true}}}},
            {125, {{{M, true}}}},
            {139, {{{M, true}, {AM, false}}}},
            {141, {{{S, false}, {AM, false}, {M, true}}}},
            {142, {{{S, false}, {M, true}}}},
            {148, {{{M, true}, {AM, true}}}},
            {154, {{{AM, true}, {S, false}}}},
            {160, {{{S, true}, {AM, false}}}},
            {181, {{{S, true}}}},
        };
        for (const ROW& row : rows) {
            if (x > row.last) continue;
            // Unused pairs are zero-initialised, so their entry is 0 and they are skipped. Entry 0
            // is the goalkeeper rating, which a profile therefore cannot set.
            for (const auto& [entry, natural] : row.ratings)
                if (entry) set(entry, natural);
            return;
        }
    }

    // The attribute entries a goalkeeper (or an outfield player) hardly needs.
    static bool unneeded(const ATTRIBUTE_LIST& list, int i)
    {
        const bool goalkeeper = list[0].value >= 15;
        const std::uint8_t kind = list[static_cast<std::size_t>(i)].kind;
        return (goalkeeper && kind == 2) || (!goalkeeper && kind == 1);
    }

    // Samples other players for the one most like this one and copies that donor's values with
    // some noise. If every entry from first_relative_entry on is valid, nothing is changed. Relies
    // on positions having run on the list and on the ability being written to the record.
    void missing_attributes(const STAFF& s, const PLAYER& p, ATTRIBUTE_LIST& list, int age)
    {
        bool missing = false;
        for (int i = first_relative_entry; i < player_entry_count; ++i) missing = missing || !valid_attribute(list[static_cast<std::size_t>(i)].value);
        if (!missing) return;
        const int ability = p.current_ability;
        const STAFF* donor = nullptr;
        ATTRIBUTE_LIST donor_list;
        clear_attribute_list(donor_list);
        int best_score = 0;
        const std::int32_t people = tables_.staff.count;
        // Up to 250 people are drawn, possibly repeatedly, which bounds the cost in a large table.
        // The person himself, non-players and players without a valid ability are passed over, so
        // no donor may be found.
        for (int draw = 0; draw < 250 && people > 0; ++draw) {
            const STAFF& other = tables_.staff[player_initialisation_r(people)];
            const PLAYER* other_player = player_of(other);
            if (&other == &s || !other_player || !valid_rating(other_player->current_ability)) continue;
            ATTRIBUTE_LIST candidate;
            clear_attribute_list(candidate);
            gather_player_attributes(other, *other_player, candidate);
            // The lowest score wins. An ability gap of 10 costs 25 and an attribute gap of 3 costs
            // 48, together 73, while a single point of goalkeeper rating costs 1000 and
            // practically rules out the wrong kind of player. Two natural goalkeepers are compared
            // on ability alone. Entries this player lacks cost nothing.
            int score = player_initialisation_trunc_int(2.5 * std::abs(ability - other_player->current_ability));
            if (!(list[0].value == 20 && candidate[0].value == 20)) {
                for (int i = 0; i < player_entry_count; ++i) {
                    const int own = list[static_cast<std::size_t>(i)].value;
                    const int theirs = candidate[static_cast<std::size_t>(i)].value;
                    if (!valid_attribute(own)) continue;
                    if (!valid_attribute(theirs)) score += 100;
                    else if (i == 0) score += 1000 * std::abs(own - theirs);
                    else if (i < first_attribute_entry) score += 25 * std::abs(own - theirs);
                    else score += 16 * std::abs(own - theirs);
                }
            }
            if (!donor || score < best_score) {
                donor = &other;
                donor_list = candidate;
                best_score = score;
            }
        }
        const int own_ability = valid_rating(ability) ? ability : 1 + player_initialisation_r(100);
        for (int i = first_attribute_entry; i < player_entry_count; ++i) {
            ATTRIBUTE_ENTRY& entry = list[static_cast<std::size_t>(i)];
            if (valid_attribute(entry.value)) {
                // Known values stand, except that those the player's role hardly needs lose 10
                // when there is a donor: 14 becomes 4 and 7 becomes 1.
                if (donor && unneeded(list, i)) entry.value = static_cast<std::int16_t>(std::max(entry.value - 10, 1));
                continue;
            }
            int v;
            if (!donor) {
                // Without a donor, the value follows ability: 120 gives 9 to 15.
                v = player_initialisation_r(7) + own_ability / 10 - 3;
                v = v < 1 ? 1 + player_initialisation_r(8) : std::min(v, 20);
                if (unneeded(list, i)) v = 1 + player_initialisation_r(5);
                entry.value = static_cast<std::int16_t>(v);
                continue;
            }
            const PLAYER& donor_player = *player_of(*donor);
            const int donor_ability = valid_rating(donor_player.current_ability) ? donor_player.current_ability : own_ability;
            const int d = donor_list[static_cast<std::size_t>(i)].value;
            if (valid_attribute(d)) {
                // Relative entries are shifted by a tenth of the ability gap: a donor value of 12,
                // with abilities of 130 against 100, becomes 15, and the noise below makes it 12
                // to 17. Other entries ignore ability, but extreme values drift towards the
                // middle.
                if (i < end_relative_entry) {
                    v = d + (own_ability - donor_ability) / 10;
                } else {
                    v = d;
                    if (d <= 5) v += player_initialisation_r(5);
                    if (d >= 15) v -= player_initialisation_r(4);
                }
                v += player_initialisation_r(6) - 3;
            } else {
                v = player_initialisation_r(11) + own_ability / 10 - 5;
            }
            // A value below 1 is redrawn from 1 to 8 instead of being set to 1, which avoids a
            // heap of players at the very bottom.
            if (v < 1) v = 1 + player_initialisation_r(8);
            if (v > 20) v = 20;
            // Entries 52 and 53 are lifted when low but not beyond 12: 8 gains at most 4. The next
            // line lowers high values of three entries for players under 22.
            if ((i == 52 || i == 53) && v < 12) v += player_initialisation_r(13 - v);
            if ((i == 36 || i == 37 || i == 40) && v > 15 && age < 22) v -= player_initialisation_r(5);
            // Has to come after the other adjustments, because it replaces their result with 1 to
            // 10.
            if (unneeded(list, i)) v = 1 + player_initialisation_r(10);
            entry.value = static_cast<std::int16_t>(v);
        }
    }

    // Reputations are settled first, then abilities, because filling the attributes compares
    // people by ability. The limits that go with a job come after the filling, so they act on
    // complete values.
    void initialise_non_player(STAFF& s, NON_PLAYER& np)
    {
        const CLUB* club = club_of(s);
        const CLUB* side = national_side_of(s);
        const bool italian = ITALY >= 0 && s.nation == ITALY;
        const auto valid_reputation = [](int value) { return value >= 1 && value <= 10000; };
        // Stored values are scaled up before being tested, so 0 stays invalid and 1 to 200 becomes
        // 50 to 10000. World reputation is settled first, which gives the current one something to
        // fall back on when home is missing as well.
        int home = np.home_reputation * 50, cur = np.current_reputation * 50, world = np.world_reputation * 50;
        if (!valid_reputation(world)) {
            if (club && club->reputation > 5750) world = player_initialisation_trunc_int(0.35 * club->reputation);
            else if (side) world = player_initialisation_trunc_int(0.5 * side->reputation);
            else world = 1;
            world = std::clamp(world, 1, 10000);
        }
        if (!valid_reputation(cur)) {
            if (valid_reputation(home)) cur = home;
            else if (valid_reputation(world)) cur = world;
            else if (club && valid_reputation(club->reputation)) cur = club->reputation;
            else if (side) cur = player_initialisation_trunc_int(1.2 * side->reputation);
            else cur = 1;
            cur = std::clamp(cur, 1, 10000);
        }
        if (!valid_reputation(home)) {
            if (valid_reputation(cur)) home = cur;
            else if (valid_reputation(world)) home = world;
            else if (club) home = player_initialisation_trunc_int(0.9 * club->reputation);
            else if (side) home = player_initialisation_trunc_int(1.2 * side->reputation);
            else home = 1;
            home = std::clamp(home, 1, 10000);
        }
        // For the clubless and for people working in their own nation, home and current reputation
        // are the same, even if a different home value was stored.
        if (!club || club->nation == s.nation) home = cur;
        np.home_reputation = static_cast<std::int16_t>(home);
        np.current_reputation = static_cast<std::int16_t>(cur);
        np.world_reputation = static_cast<std::int16_t>(world);

        if (!valid_rating(np.current_ability)) {
            // Club reputation divided by 50 lands on the 1-to-200 scale: 6200 gives 124. A missing
            // potential is then drawn but never set below this ability.
            int ability = club ? club->reputation / 50 : side ? side->reputation / 50 : 1 + player_initialisation_r(100);
            np.current_ability = static_cast<std::int16_t>(std::clamp(ability, 1, 200));
        }
        if (!valid_rating(np.potential_ability))
            np.potential_ability = static_cast<std::int16_t>(std::max<int>(1 + player_initialisation_r(200), np.current_ability));

        if (np.hidden_18[1] == 0 && nation(s.nation)) {
            bool british = false;
            for (std::int32_t id : {REPUBLIC_OF_IRELAND, ENGLAND, SCOTLAND, NORTHERN_IRELAND, WALES, NORWAY})
                british = british || (id >= 0 && s.nation == id);
            // The six nations listed get 0 to 20, others 1 to 11. The id >= 0 test keeps a nation
            // that was not found from matching.
            const int a = british ? 13 - player_initialisation_r(14) : 5 - player_initialisation_r(5);
            set_byte(np, 19, a + (british ? player_initialisation_r(8) : player_initialisation_r(7)));
        }

        ATTRIBUTE_LIST list;
        clear_attribute_list(list);
        gather_non_player_attributes(np, list);
        bool missing = false;
        for (int i = 0; i < non_player_entry_count; ++i) missing = missing || !valid_attribute(list[static_cast<std::size_t>(i)].value);
        if (missing) {
            // For job 5 at a strong club, a few gaps get better draws before the general filling;
            // fill leaves valid bytes alone. A club reputation above 7750 raises some of the
            // ranges again.
            if (s.club_job == 5 && club && club->reputation > 6250) {
                const bool top = club->reputation > 7750;
                const auto fill = [&np](int offset, int value) {
                    if (!valid_attribute(player_initialisation_byte_at(np, offset))) set_byte(np, offset, value);
                };
                fill(19, italian ? 1 + player_initialisation_r(16) : 7 + player_initialisation_r(14));
                fill(14, top ? (italian ? 13 + player_initialisation_r(4) : 13 + player_initialisation_r(8)) : 12 + player_initialisation_r(9));
                fill(27, 8 + player_initialisation_r(13));
                fill(31, 8 + player_initialisation_r(13));
                fill(33, top ? (italian ? 14 + player_initialisation_r(7) : 12 + player_initialisation_r(9)) : 10 + player_initialisation_r(11));
                // The list was gathered before these bytes were set. Without gathering again, the
                // filling would treat them as still missing and the store below would overwrite
                // them.
                gather_non_player_attributes(np, list);
            }
            fill_non_player_attributes(s, np, list);
            store_non_player_attributes(np, list);
        }

        // One person in a hundred escapes the limits of the job, which leaves a few staff with
        // unusual talents.
        if (player_initialisation_r(100) != 0) {
            // These helpers replace and do not clamp: a byte past the limit becomes the drawn
            // value. For job 9, a 14 at offset 16 becomes 1 to 8, while an 8 there stays.
            const auto at_most = [&np](int offset, int above, int value) {
                if (player_initialisation_byte_at(np, offset) > above) set_byte(np, offset, value);
            };
            const auto at_least = [&np](int offset, int below, int value) {
                if (player_initialisation_byte_at(np, offset) < below) set_byte(np, offset, value);
            };
            switch (s.club_job) {
            case 9:
                set_byte(np, 15, 1);
                set_byte(np, 30, 1);
                at_least(23, 5, 4 + player_initialisation_r(5));
                at_least(24, 4, 3 + player_initialisation_r(5));
                for (int offset : {16, 17}) at_most(offset, 8, 1 + player_initialisation_r(8));
                for (int offset : {18, 19, 26}) at_most(offset, 5, 1 + player_initialisation_r(5));
                break;
            case 8:
                set_byte(np, 15, 1);
                set_byte(np, 30, 1);
                break;
            case 10:
                set_byte(np, 15, 1);
                at_least(30, 5, 4 + player_initialisation_r(10));
                for (int offset : {16, 17, 18, 19, 23, 24, 26}) at_most(offset, 5, 1 + player_initialisation_r(5));
                break;
            default: break;
            }
        }

        bool known = false;
        for (const KNOWN_MANAGER& manager : known_managers) {
            if (person_has_name(&s, manager.name)) {
                np.preferred_formation = manager.value;
                known = true;
                break;
            }
        }
        // A stored value of 1 to 9 is kept, as is a negative one.
        if (!known && (np.preferred_formation == 0 || np.preferred_formation >= 10)) {
            static constexpr int weights[] = {1, 2, 6, 6, 2, 3, 3, 2, 1};
            // The bound is the sum of the weights, 26, and has to change with them. A draw of 10
            // goes down by 1, 2 and 6 to 1, which is below the next weight, so the value is 3.
            int draw = player_initialisation_r(26);
            int value = 0;
            while (value < 8 && draw >= weights[value]) draw -= weights[value++];
            np.preferred_formation = static_cast<std::int8_t>(value);
        }
        for (int i = 0; i < 8; ++i) np.linked_staff[i] = no_link;
    }

    // Works like missing_attributes, but without special cases for position or role. Entries that
    // are valid on arrival are left alone, so values set for strong clubs survive.
    void fill_non_player_attributes(const STAFF& s, const NON_PLAYER& np, ATTRIBUTE_LIST& list)
    {
        const int ability = np.current_ability;
        const NON_PLAYER* donor = nullptr;
        ATTRIBUTE_LIST donor_list;
        clear_attribute_list(donor_list);
        int best_score = 0;
        const std::int32_t people = tables_.staff.count;
        for (int draw = 0; draw < 250 && people > 0; ++draw) {
            const STAFF& other = tables_.staff[player_initialisation_r(people)];
            const NON_PLAYER* candidate = non_player_of(other);
            if (&other == &s || !candidate || !valid_rating(candidate->current_ability)) continue;
            ATTRIBUTE_LIST values;
            clear_attribute_list(values);
            gather_non_player_attributes(*candidate, values);
            int score = player_initialisation_trunc_int(2.5 * std::abs(ability - candidate->current_ability));
            for (int i = 0; i < non_player_entry_count; ++i) {
                const int own = list[static_cast<std::size_t>(i)].value;
                const int theirs = values[static_cast<std::size_t>(i)].value;
                // A gap in the candidate costs 100 even where this person has one too, so donors
                // with complete attributes are preferred.
                if (!valid_attribute(theirs)) score += 100;
                else if (valid_attribute(own)) score += 16 * std::abs(own - theirs);
            }
            if (!donor || score < best_score) {
                donor = candidate;
                donor_list = values;
                best_score = score;
            }
        }
        for (int i = 0; i < non_player_entry_count; ++i) {
            ATTRIBUTE_ENTRY& entry = list[static_cast<std::size_t>(i)];
            if (valid_attribute(entry.value)) continue;
            int v;
            // With an ability of 120 and no donor, the result is 9 to 15. A donor of ability 90
            // with a value of 14 gives 14 + 3, and the noise makes it 14 to 19. Results below 1
            // are redrawn from 1 to 8, and those above 20 are capped.
            if (!donor) v = player_initialisation_r(7) + ability / 10 - 3;
            else if (const int d = donor_list[static_cast<std::size_t>(i)].value; valid_attribute(d))
                v = d + (ability - donor->current_ability) / 10 + player_initialisation_r(6) - 3;
            else v = player_initialisation_r(6) + ability / 10 - 3;
            entry.value = static_cast<std::int16_t>(v < 1 ? 1 + player_initialisation_r(8) : std::min(v, 20));
        }
    }

    // Relative attributes converted to raw values, then normalised.
    void finish(STAFF& s)
    {
        // The converted list is stored before rebalancing and normalising, because those two
        // receive just the person and so work from the record. Someone with both kinds of record
        // goes through both blocks.
        if (PLAYER* p = player_of(s)) {
            ATTRIBUTE_LIST list;
            clear_attribute_list(list);
            gather_player_attributes(s, *p, list);
            // Only entries up to end_relative_entry depend on ability; the rest are already final
            // and go back as gathered.
            for (int i = first_relative_entry; i < end_relative_entry; ++i)
                list[static_cast<std::size_t>(i)].value = static_cast<std::int16_t>(relative_attribute_value(list[static_cast<std::size_t>(i)].value, p->current_ability));
            store_player_attributes(s, *p, list);
            rebalance_player_attributes(&s);
            normalise_player_attributes(&s);
        }
        if (NON_PLAYER* np = non_player_of(s)) {
            ATTRIBUTE_LIST list;
            clear_attribute_list(list);
            gather_non_player_attributes(*np, list);
            for (int i = first_relative_non_player_entry; i < non_player_entry_count; ++i)
                list[static_cast<std::size_t>(i)].value = static_cast<std::int16_t>(relative_attribute_value(list[static_cast<std::size_t>(i)].value, np->current_ability));
            store_non_player_attributes(*np, list);
            normalise_non_player_attributes(&s);
        }
    }

    // A reference, so changes made through it land directly in the shared tables.
    DATABASE_TABLES& tables_;
    // Kept as one copy so that ages, joining dates and contract limits are measured against the
    // same day.
    DATE today_;
};

}  // namespace

void initialise_players(const DATE& today)
{
    // An empty staff table is treated as a fatal error, not as nothing to do. The return keeps the
    // passes from starting if FATAL_ERROR comes back.
    if (database_tables().staff.count <= 0) {
        FATAL_ERROR();
        return;
    }
    INITIALISER(today).run();
}
