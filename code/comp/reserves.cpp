/*
 * Keeps reserve and companion matches in the fixture calendar alongside the senior ones. One
 * RESERVES object, held in a single slot, registers itself and its two international competitions,
 * then derives new fixtures by copying senior ones: a reserve match two days away from a league
 * match, and a B or under-21 international the day before a senior one. Squad counts decide
 * whether both clubs can field a side, once when a reserve match is arranged and again before it
 * is played. The object must be created before its sub-competitions are registered, and the
 * registry holds raw pointers to them, so destruction clears those entries before freeing the
 * objects.
 */
#include "code/comp/reserves.h"

#include <vector>

#include "base/blob_list.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/leagues/france.h"
#include "code/comp/stadium.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/index_globals.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/database/records/place_records.h"
#include "code/services/calendar_calls.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

namespace {

DATABASE_TABLES& reserves_db() { return database_tables(); }

// Age in whole years on a date.
int reserves_age_on(const STAFF& person, const DATE& date)
{
    const DATE birth = person.date_of_birth;
    int age = static_cast<int>(date.year) - static_cast<int>(birth.year);
    // The day field counts within the year, so a birthday still to come takes one year off: born
    // on day 200 of 1980, a person is 21 - 1 = 20 on day 100 of 2001.
    if (date.day < birth.day) --age;
    return age;
}

// Tallies of one pass over a squad. Apart from the empty places, they cover people who belong to
// the club and carry no injury status, so the places that fail those tests appear in no counter.
struct SQUAD_COUNT {
    int empty = 0;
    int available = 0;
    int database_players = 0;
    int available_database_players = 0;
    int young = 0;
};

// Walks the 50 squad places. The young count stays 0 unless the age rule is asked for, so it means
// something only under that rule.
SQUAD_COUNT reserves_count_squad(const CLUB& club, const DATE& date, bool age_rule)
{
    SQUAD_COUNT n;
    const INJURY_SERVICES& injuries = service<INJURY_SERVICES>();
    const std::int32_t staff_count = reserves_db().staff.count;
    for (int place = 0; place < 50; ++place) {
        const std::int32_t id = club.squad[place];
        const STAFF* person = reserves_db().staff.get(id);
        if (!person) {
            ++n.empty;
            continue;
        }
        if (person->club != club.id || injuries.get_injury_status(*person) != 0) continue;
        // Ids below the staff table's count are the database's own people; a person found under a
        // higher id still counts as available or young, but not as a database player.
        const bool from_database = id < staff_count;
        if (from_database) ++n.database_players;
        if (age_rule && reserves_age_on(*person, date) <= 21) ++n.young;
        // The flag bit keeps a person out of the available counts only; he has already been
        // counted as a database player and, if the age fits, as young.
        if ((person->flag_bits & 1) == 0) {
            ++n.available;
            if (from_database) ++n.available_database_players;
        }
    }
    return n;
}

// Decides from the squad counts whether a club can send out a side. A null result cannot arise for
// the club itself: callers pass one they have already looked up.
bool club_can_field_side(CLUB& club, const DATE& date, bool age_rule)
{
    if (!club_has_reserve_team(&club)) return false;
    const SQUAD_COUNT n = reserves_count_squad(club, date, age_rule);
    // Fewer than 11 available players are accepted if at most 36 fit database players are on the
    // books and the empty places bring the total to 14. With 9 available, 5 empty places are
    // enough and 4 are not.
    if (n.available < 11 && (n.database_players > 36 || n.empty < 14 - n.available)) return false;
    // Empty places do not help a human-managed club: it needs 11 available players, at least one
    // of them from the database.
    if (service<MANAGER_SERVICES>().is_human_managed_club(club, 0, 0, nullptr, 1) &&
        (n.available < 11 || n.available_database_players == 0))
        return false;
    return !(age_rule && n.young < 15);
}

// A stadium of the club free all day on the date: the second ground first, then the main one.
std::int32_t free_ground(const CLUB& club, const DATE& date)
{
    // An id without a stadium record is passed over, and without a fixture manager no ground
    // counts as free. The result is then -1, which the caller takes as a reason to drop the match.
    for (const std::int32_t id : {club.second_stadium, club.stadium}) {
        const STADIUM* ground = reserves_db().stadiums.get(id);
        if (ground && fixture_manager && !fixture_manager->is_stadium_in_use(ground, date.day, date.year, -1)) return id;
    }
    return -1;
}

// Owns the one RESERVES object. It returns a reference to the pointer itself, so creation and
// destruction can replace or empty it; the pointer is null until create_reserves has run.
std::unique_ptr<RESERVES>& reserves_slot()
{
    static std::unique_ptr<RESERVES> reserves;
    return reserves;
}

}  // namespace

// Covers the two companion internationals and the French and Spanish lower levels as well as the
// reserve competition itself. A null competition gives 0.
int is_reserve_comp(const CLUB_COMP* comp)
{
    if (!comp) return 0;
    for (const std::int32_t named : {RESERVE, _B__INTERNATIONAL, UNDER_21_INTERNATIONAL, FRENCH_LOWER_DIVISION, FRENCH_CFA,
                                     SPANISH_LOWER_DIVISION})
        if (is_named(comp->id, named)) return 1;
    return 0;
}

// Looks up its record at construction, so the database tables must be loaded by then. The record
// may be null, in which case no reserve matches are arranged.
RESERVES::RESERVES() : STATELESS_COMP(1) { record = reserves_db().comps.get(RESERVE); }

RESERVES::~RESERVES() = default;

// Builds and registers the competitions that the database has a record for. One without a record
// leaves its pointer null, and the methods that use it test for that.
void RESERVES::create_sub_comps()
{
    if (RESERVE >= 0) set_comp_object(RESERVE, this);
    if (CLUB_COMP* b = reserves_db().comps.get(_B__INTERNATIONAL)) {
        b_comp = std::make_unique<RESERVE_SUB_COMP_1>(b);
        set_comp_object(_B__INTERNATIONAL, b_comp.get());
    }
    if (CLUB_COMP* u21 = reserves_db().comps.get(UNDER_21_INTERNATIONAL)) {
        under_21_comp = std::make_unique<RESERVE_SUB_COMP_2>(u21);
        set_comp_object(UNDER_21_INTERNATIONAL, under_21_comp.get());
    }
    // The French amateur levels are entered under their own ids; the top league keeps owning them. (The
    // Spanish lower league is entered under its id by the game's own set-up step.)
    if (auto* french = dynamic_cast<FRA_FIRST*>(get_comp_object(FRENCH_FIRST_DIVISION))) {
        // An id that already has an object in the registry is left as it is.
        if (COMP* level = french->amateur_level(); level && level->id() >= 0 && !get_comp_object(level->id()))
            set_comp_object(level->id(), level);
        if (COMP* level = french->lower_amateur_level(); level && level->id() >= 0 && !get_comp_object(level->id()))
            set_comp_object(level->id(), level);
    }
}

// When arranging, the fixture passed in is the senior match, so the stage and date exclusions
// apply to it and not to the reserve match. The check before play passes the reserve match itself
// and looks at the squads alone.
int RESERVES::can_play_reserve_match(const FIXTURE& fixture, bool arranging) const
{
    const DATE date = fixture_date(fixture);
    if (arranging) {
        const std::int16_t stage = fixture.caption_code;
        if (fixture.round_code != 0 || stage == 160 || stage == 1048 || stage == 1049) return 0;
        if (date.get_month() == 11 && date.get_day_of_month() == 26) return 0;
    }
    CLUB* home = reserves_db().clubs.get(fixture.home_id);
    CLUB* away = reserves_db().clubs.get(fixture.away_id);
    if (!home || !away) return 0;
    // The home club's division sets the age rule for both sides: each then needs 15 fit players
    // aged 21 or under.
    const bool age_rule = is_named(home->division, SCOTTISH_PREMIER_DIVISION);
    return club_can_field_side(*home, date, age_rule) && club_can_field_side(*away, date, age_rule) ? 1 : 0;
}

void RESERVES::arrange_reserve_fixtures(const DATE& date)
{
    if (!fixture_manager || !record) return;
    // A match on weekday 4 puts the reserve match two days later, any other weekday two days
    // earlier: day 100 becomes 102 or 98.
    const DATE reserve_date = date.get_weekday() == 4 ? date.add_days(2) : date.subtract_days(2);
    std::vector<FIXTURE> arranged;
    for (int entry = 0; entry < key_nation_total; ++entry) {
        const KEY_NATION& nation_entry = get_key_nation(entry);
        if (!nation_entry.nation || !nation_entry.is_active() || nation_entry.slot == no_key_nation_slot) continue;
        if (is_named(nation_entry.nation->id, FRANCE)) continue;
        for (int part = 0; part < fixture_parts; ++part) {
            BLOB_LIST* list = FIXTURE_MANAGER::get_day_fixture_list(date, part, nation_entry.slot);
            for (BLOB_NODE* node = list ? list->head : nullptr; node; node = node->next) {
                const FIXTURE f = *static_cast<const FIXTURE*>(node->item());
                if (!is_club_league(f.comp_id) || !can_play_reserve_match(f, true)) continue;
                const CLUB_COMP* league = reserves_db().comps.get(f.comp_id);
                const std::int32_t league_nation = league ? league->nation : -1;
                FIXTURE copy = f;
                copy.comp_id = record->id;
                // Home and away change places, links included, so the reserves play at the other
                // club; Turkish leagues keep the senior order.
                if (!is_named(league_nation, TURKEY)) {
                    copy.home_id = f.away_id;
                    copy.away_id = f.home_id;
                    copy.home_link = f.away_link;
                    copy.away_link = f.home_link;
                }
                set_fixture_date(copy, reserve_date);
                copy.round_code = 0;
                copy.caption_code = 0;
                copy.round_key = 0;
                copy.kind = 1;
                copy.stage_index = -1;
                copy.coverage_code = 255;
                copy.spare_id = -1;
                copy.home_level = 0;
                copy.away_level = 0;
                // The copy must not inherit the senior match's companion marks.
                copy.fixture_flags = static_cast<std::uint8_t>(copy.fixture_flags & ~(fixture_b_international | fixture_under_21));
                if (is_named(league_nation, BELGIUM)) copy.match_rules = 0x44;
                const CLUB* home = reserves_db().clubs.get(copy.home_id);
                // Uses the home side after the swap. A match with no free ground on the new date
                // is left out altogether.
                copy.stadium_id = home ? free_ground(*home, reserve_date) : -1;
                if (copy.stadium_id < 0) continue;
                arranged.push_back(copy);
            }
        }
    }
    // Added once the day's lists have been read: adding may move fixtures within them.
    for (FIXTURE& copy : arranged) fixture_manager->add_fixture(copy, 1);
}

// Builds the companion of a senior international from a copy moved one day back. Both sides need a
// reputation of at least 2500. A B international is tried first, and an under-21 match is the
// fallback when any of its conditions fails.
void RESERVES::add_international_twin(const FIXTURE& senior)
{
    CLUB* home = reserves_db().clubs.get(senior.home_id);
    CLUB* away = reserves_db().clubs.get(senior.away_id);
    if (!home || !away) return;
    const std::int16_t home_reputation = home->reputation, away_reputation = away->reputation;
    if (home_reputation < 2500 || away_reputation < 2500) return;
    FIXTURE twin = senior;
    set_fixture_date(twin, fixture_date(senior).subtract_days(1));
    twin.fixture_flags = static_cast<std::uint8_t>(twin.fixture_flags & ~fixture_companion_clear);
    twin.kind = 9;
    twin.coverage_code = 255;
    twin.stage_index = -1;
    twin.round_code = 0;
    twin.caption_code = 0;
    twin.round_key = 0;
    const NATION* home_nation = reserves_db().nations.get(home->nation);
    const NATION* away_nation = reserves_db().nations.get(away->nation);
    const bool b_nations = home_nation && away_nation && home_nation->player_count >= 70 && away_nation->player_count >= 70;
    // The calendar's own copy of the senior match, needed because the marks must be written there
    // and the parameter is constant. It is null when the calendar does not hold the match.
    FIXTURE* stored = fixture_manager ? fixture_manager->find_fixture(&senior) : nullptr;
    std::uint8_t mark = 0;
    // The year and day tested are the twin's, so a friendly on day 171 of an even year still
    // qualifies through its twin on day 170.
    if (service<FRIENDLY_CALLS>().is_friendly(senior.comp_id) && twin.year % 2 == 0 && twin.day <= 170 && b_nations &&
        club_has_reserve_team(home) && club_has_reserve_team(away) && b_comp) {
        twin.comp_id = b_comp->id();
        twin.home_level = 0;
        twin.away_level = 0;
        mark = fixture_b_international;
    } else {
        if (senior.caption_code != 0 && senior.round_code != 0) return;
        // In years divisible by four, senior matches from day 60 to day 242 get no under-21
        // companion.
        if (senior.year % 4 == 0 && senior.day > 59 && senior.day < 243) return;
        const CLUB* home_21 = get_national_under_21_team(home_nation);
        const CLUB* away_21 = get_national_under_21_team(away_nation);
        if (!home_21 || !away_21 || !under_21_comp) return;
        twin.home_id = home_21->id;
        twin.away_id = away_21->id;
        twin.comp_id = under_21_comp->id();
        mark = fixture_under_21;
    }
    // Both marks are masked out before one is set, so a match never carries the two together.
    const std::uint8_t cleared = static_cast<std::uint8_t>(~(fixture_b_international | fixture_under_21));
    twin.fixture_flags = static_cast<std::uint8_t>((twin.fixture_flags & cleared) | mark);
    // A side whose companion match on that day is arranged already (a friendly's, the senior match then put
    // off) gets no second one.
    if (fixture_manager) {
        const DATE day = fixture_date(twin);
        BLOB_LIST found;
        fixture_manager->get_fixtures(day.day, day.year, day.day, day.year, -1, &found, twin.comp_id);
        for (BLOB_NODE* node = found.head; node; node = node->next) {
            const auto* f = static_cast<const FIXTURE*>(node->item());
            // One shared side is enough: with A against C already there that day, a twin of A
            // against B is dropped and the senior match loses its mark.
            for (const std::int32_t side : {f->home_id, f->away_id})
                if (side == twin.home_id || side == twin.away_id) {
                    if (stored) stored->fixture_flags = static_cast<std::uint8_t>(stored->fixture_flags & cleared);
                    return;
                }
        }
    }
    const CLUB* twin_home = reserves_db().clubs.get(twin.home_id);
    const STADIUM* second = twin_home ? reserves_db().stadiums.get(twin_home->second_stadium) : nullptr;
    const DATE date = fixture_date(twin);
    if (second && fixture_manager && !fixture_manager->is_stadium_in_use(second, date.day, date.year, -1))
        twin.stadium_id = second->id;
    else if (stadium_manager) {
        // The copy still holds the senior match's ground. Without this reset, a failed search for
        // a venue would pass the test below with that ground.
        twin.stadium_id = -1;
        stadium_manager->set_fixture_venue(0, &twin, -1);
    } else {
        twin.stadium_id = -1;
    }
    if (twin.stadium_id >= 0 && fixture_manager) {
        // The senior match is marked before the insert, so the pointer into the calendar is not
        // used after the calendar has changed.
        if (stored) stored->fixture_flags = static_cast<std::uint8_t>((stored->fixture_flags & cleared) | mark);
        // Straight into the calendar: the clash rules would part it from the senior match it belongs to.
        fixture_manager->insert_fixture(twin);
    } else if (stored) {
        // No companion: neither match keeps a mark.
        stored->fixture_flags = static_cast<std::uint8_t>(stored->fixture_flags & cleared);
    }
}

// Checks the matches of the current day and time of day. They are gathered first and removed
// afterwards, because removal would alter the lists being walked.
void RESERVES::remove_unplayable_fixtures()
{
    if (!fixture_manager) return;
    const GAME_STATE& state = game_state();
    std::vector<FIXTURE> unplayable;
    for (int slot = 0; slot < key_nation_count(); ++slot) {
        BLOB_LIST* list = FIXTURE_MANAGER::get_day_fixture_list(state.today, state.time_of_day, slot);
        for (BLOB_NODE* node = list ? list->head : nullptr; node; node = node->next) {
            const FIXTURE f = *static_cast<const FIXTURE*>(node->item());
            // Narrower than is_reserve_comp: B internationals and the Spanish lower level are not
            // put through the squad check here.
            const bool reserve_match = is_named(f.comp_id, RESERVE) || is_named(f.comp_id, FRENCH_CFA) ||
                                       is_named(f.comp_id, FRENCH_LOWER_DIVISION);
            if (reserve_match && !can_play_reserve_match(f, false)) unplayable.push_back(f);
            // An under-21 international of a side without players: it would stop at 0-0 in its first minute.
            const CLUB* home = reserves_db().clubs.get(f.home_id);
            const CLUB* away = reserves_db().clubs.get(f.away_id);
            if (under_21_comp && f.comp_id == under_21_comp->id() && is_unplayed(f) && home && away &&
                (!side_has_players(*home) || !side_has_players(*away)))
                unplayable.push_back(f);
        }
    }
    for (const FIXTURE& f : unplayable) fixture_manager->remove_fixture(f);
}

// Turns the day of the year into a date and passes it on; nothing happens while no RESERVES object
// exists.
void RESERVE_PROVIDER::arrange_fixtures(std::int16_t day, std::uint16_t year) const
{
    if (RESERVES* reserves = get_reserves()) reserves->arrange_reserve_fixtures(DATE::DATE_from_day_of_year(day, year));
}

void RESERVE_PROVIDER::arrange_companion_internationals(const FIXTURE& fixture) const
{
    if (RESERVES* reserves = get_reserves()) reserves->add_international_twin(fixture);
}

RESERVES* get_reserves() { return reserves_slot().get(); }

// Replaces any earlier object without touching the registry, so destroy_reserves must come first
// if the earlier one had registered itself. The sub-competitions need a separate call to
// create_sub_comps.
RESERVES* create_reserves()
{
    reserves_slot() = std::make_unique<RESERVES>();
    return reserves_slot().get();
}

// Does nothing when the slot is empty, so a second call is harmless.
void destroy_reserves()
{
    RESERVES* reserves = reserves_slot().get();
    if (!reserves) return;
    // The registry must not keep pointers to the objects that go now. Their slots are found by pointer: a load
    // frees the database (and the records their ids come from) before the old game's objects go.
    const COMP* ours[3] = {reserves, reserves->b_comp.get(), reserves->under_21_comp.get()};
    // A sub-competition that was never built is null in the array; the null test on the registry
    // entry keeps empty slots from matching it. The objects are freed only after the whole
    // registry has been searched.
    for (std::int32_t id = 0; id < comp_object_count(); ++id) {
        const COMP* comp = get_comp_object(id);
        if (comp && (comp == ours[0] || comp == ours[1] || comp == ours[2])) set_comp_object(id, nullptr);
    }
    reserves_slot().reset();
}
