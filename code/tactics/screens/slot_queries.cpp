/*
 * Answers what the tactics screen asks about one of the twenty slots of either side: who is in it,
 * where he plays, what label and name to write, and how his match has gone. Most queries choose
 * between three sources: the running match's engine and player views, the stored lines of a played
 * match, or the team sheet and the opposition's chosen places. The name, title and marking queries
 * are built on the person and position queries, so a change there reaches them too. Bad arguments
 * are reported and answered with a neutral value.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/display/graphics.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/matchday.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/tactics/position_codes.h"
#include "code/tactics/screens/tactics_screen.h"
#include "code/tactics/tactics.h"

namespace {

bool bad_query_slot(int slot) { return slot < 0 || slot > 19; }

// Values of pitch_state beyond the places 0 to 10: an empty slot, an injured player and one on the
// bench. Code that compares with 10 relies on these three being larger.
constexpr std::uint8_t no_player = 251;
constexpr std::uint8_t injured_state = 254;
constexpr std::uint8_t bench_state = 255;

// Cuts a text that is too long and always terminates it, given a capacity above zero.
void copy_bounded(char* text, int capacity, const char* from) { std::snprintf(text, static_cast<std::size_t>(capacity), "%s", from); }

}  // namespace

TACTICS_SCREEN::TACTICS_SCREEN()
{
    // -1 stands for no player, so that a new screen does not show record 0 in each opposition
    // place.
    for (std::int32_t& id : opposition_places) id = -1;
}

// The guard for queries about the other side: a running match has an opponent by nature, a played
// one needs its stored lines, and otherwise a club must have been chosen.
bool TACTICS_SCREEN::opponent_known() const
{
    if (in_match()) return true;
    if (played()) return recorded != nullptr;
    return opposition != nullptr;
}

CLUB* TACTICS_SCREEN::side_club(int opposition_flag) const { return opposition_flag ? opposition : club; }

// The own side comes from the screen's working players, so changes made there are seen, while the
// other side comes straight from the engine. The engine must exist when the flag is set, and
// callers check the slot.
MATCH_PLAYER_VIEW TACTICS_SCREEN::match_player(int slot, int opposition_flag) const
{
    return opposition_flag ? engine->get_player(1 - side, slot) : working.players[slot];
}

// Returns null for an empty slot as well as for an unknown opponent, so callers must cope with
// null even for a valid slot.
STAFF* TACTICS_SCREEN::get_slot_person(int slot, int opposition_flag) const
{
    if (bad_query_slot(slot)) {
        REPORT_ERROR();
        return nullptr;
    }
    if (opposition_flag && !opponent_known()) return nullptr;
    if (in_match()) {
        const MATCH_PLAYER_VIEW player = match_player(slot, opposition_flag);
        return player.pitch_state == no_player ? nullptr : player.person;
    }
    if (played()) {
        // The stored lines are ordered home and away, so the opposition is 1 - side: for an away
        // club (side 1) it is side 0.
        const PLAYER_LINE_VIEW line = recorded ? recorded->get_line(opposition_flag ? 1 - side : side, slot) : PLAYER_LINE_VIEW{};
        STAFF* person = line.state == no_player ? nullptr : database_tables().staff.get(line.person);
        if (!person || line.person >= database_tables().staff.count) return nullptr;
        RECORD_DATE born;
        born = line.date_of_birth;
        // The id alone does not prove identity: the names and date of birth kept with the match
        // must still fit the record, otherwise no person is given.
        return staff_matches_name_indexes(person, line.first_name, line.second_name, line.common_name, &born) ? person : nullptr;
    }
    if (opposition_flag) return database_tables().staff.get(opposition_places[slot]);
    TACTICS* store = get_tactics();
    return store && club ? store->get_team_sheet_player(club, slot, second_team) : nullptr;
}

// Returns 1 when the slot holds a place in the formation. The place is written only then, and the
// pointer may be null when the caller just wants the yes or no.
int TACTICS_SCREEN::get_slot_position(int slot, std::uint8_t* place, int opposition_flag) const
{
    if (bad_query_slot(slot)) {
        REPORT_ERROR();
        return 0;
    }
    if (opposition_flag && !opponent_known()) return 0;
    if (in_match()) {
        const MATCH_PLAYER_VIEW player = match_player(slot, opposition_flag);
        if (player.pitch_state <= 10) {
            if (place) *place = player.pitch_state;
            return 1;
        }
        // An injured player still counts at the place he held, kept in injured_slot, as long as
        // there is no shoot-out.
        if (player.pitch_state == injured_state && engine->shoot_out_state() == 0) {
            if (place) *place = player.injured_slot;
            return 1;
        }
        return 0;
    }
    // Outside a running match the slot number is the place itself, so 0 to 10 are the eleven and
    // higher slots have no place.
    if (slot > 10) return 0;
    if (place) *place = static_cast<std::uint8_t>(slot);
    return 1;
}

int TACTICS_SCREEN::is_slot_on_bench(int slot, int opposition_flag) const
{
    if (bad_query_slot(slot)) {
        REPORT_ERROR();
        return 0;
    }
    if (!in_match()) return 0;
    return match_player(slot, opposition_flag).pitch_state == bench_state ? 1 : 0;
}

// Returns 1 whenever the arguments are good, even if the label stays empty. A non-zero plain drops
// the substitute and position texts used where a player has no squad number.
int TACTICS_SCREEN::get_slot_label(int slot, char* text, int capacity, int plain, int opposition_flag) const
{
    if (bad_query_slot(slot) || !text || capacity < 10) {
        REPORT_ERROR();
        return 0;
    }
    text[0] = '\0';
    if (opposition_flag && !opponent_known()) return 1;
    if (played()) {
        const PLAYER_LINE_VIEW line = recorded ? recorded->get_line(opposition_flag ? 1 - side : side, slot) : PLAYER_LINE_VIEW{};
        // Without a player or a shirt number the slot's own number is shown, so slot 4 gives 5.
        std::snprintf(text, static_cast<std::size_t>(capacity), "%d",
                      line.state != no_player && line.shirt_number > 0 ? line.shirt_number : slot + 1);
        return 1;
    }
    const CLUB* own = side_club(opposition_flag);
    // The opposition is treated as a first team, whatever team the own side is.
    const bool first_team = opposition_flag || second_team == 0;
    if (own && first_team && service<SQUAD_NUMBER_SERVICES>().uses_squad_numbers(*own)) {
        const STAFF* person = get_slot_person(slot, opposition_flag);
        const int number = person ? service<SQUAD_NUMBER_SERVICES>().get_squad_number(*person, *own) : 0;
        // In a match a missing number leaves the label empty; the substitute and position texts
        // below are for the time outside a match.
        if (in_match()) {
            if (match_player(slot, opposition_flag).pitch_state != no_player && number != 0)
                std::snprintf(text, static_cast<std::size_t>(capacity), "%d", std::abs(number));
            return 1;
        }
        if (number != 0) {
            // Squad numbers can be negative, and only their size is shown.
            std::snprintf(text, static_cast<std::size_t>(capacity), "%d", std::abs(number));
        } else if (!plain) {
            // Slot 11 is the first substitute, so slot 14 is written with number 4. Lower slots
            // show the short name of their position.
            if (slot >= 11)
                format_message(text, static_cast<std::size_t>(capacity), "SB<%d - substitute number>", slot - 10);
            else
                get_position_short_name((opposition_flag ? opposition_formation : working.formation).get_position(slot, 0), text, capacity, 1);
        }
        return 1;
    }
    std::snprintf(text, static_cast<std::size_t>(capacity), "%d", slot + 1);
    return 1;
}

// Writes the player's name or, unless no_position is set, the name of his position. With neither,
// the text stays as the caller left it, so get_slot_name empties it first.
int TACTICS_SCREEN::name_in_format(int slot, char* text, int capacity, int no_position, int name_format, int opposition_flag) const
{
    char name[128] = "";
    STAFF* person = get_slot_person(slot, opposition_flag);
    bool named = false;
    // A played match is named from the stored name indexes, so the name appears even when
    // get_slot_person finds no fitting record.
    if (played()) {
        const PLAYER_LINE_VIEW line = recorded ? recorded->get_line(opposition_flag ? 1 - side : side, slot) : PLAYER_LINE_VIEW{};
        if (line.state != no_player) {
            named = format_name_from_indexes(line.first_name, line.second_name, line.common_name, name, sizeof name,
                                             static_cast<std::uint8_t>(name_format), line.person) != 0;
        }
    } else if (person) {
        named = get_staff_name(person, name, sizeof name, static_cast<std::uint8_t>(name_format)) != 0;
    }
    if (named) {
        copy_bounded(text, capacity, name);
        return 1;
    }
    std::uint8_t place = 0;
    if (!no_position && get_slot_position(slot, &place, opposition_flag)) {
        char position[100];
        get_position_name((opposition_flag ? opposition_formation : working.formation).get_position(place, 0), position, sizeof position, 0);
        copy_bounded(text, capacity, position);
    }
    return 1;
}

int TACTICS_SCREEN::get_slot_name(int slot, char* text, int capacity, int no_position, int name_format, int opposition_flag) const
{
    if (bad_query_slot(slot) || !text || capacity < 100) {
        REPORT_ERROR();
        return 0;
    }
    text[0] = '\0';
    if (opposition_flag && !opponent_known()) return 1;
    name_in_format(slot, text, capacity, no_position, name_format, opposition_flag);
    // Only format 5 can need the check for a shared name; any other format, or an empty text, is
    // finished here.
    if (name_format != 5 || text[0] == '\0') return 1;
    // A second name shared with a team-mate is written with the initial.
    const STAFF* self = get_slot_person(slot, opposition_flag);
    CLUB* own = side_club(opposition_flag);
    // The affiliated club's squad is searched as well as the own one, and an absent club is
    // skipped.
    CLUB* clubs[2] = {own, own ? get_affiliated_club(own, nullptr, 0) : nullptr};
    for (CLUB* squad_club : clubs) {
        if (!squad_club) continue;
        STAFF* squad[50] = {};
        get_club_squad_list(squad_club, squad, 0);
        for (STAFF* member : squad) {
            if (!member || member == self) continue;
            char other[128] = "";
            // The first other member with the same text settles it: the name is written again in
            // format 2, over the earlier one.
            if (get_staff_name(member, other, sizeof other, 5) && compare_localised_text(other, text, 1) == 0)
                return name_in_format(slot, text, capacity, no_position, 2, opposition_flag);
        }
    }
    return 1;
}

// Joins label and name with a space, or gives whichever of the two is not empty. The label is
// asked for in plain form, so the position does not appear as both label and name.
int TACTICS_SCREEN::get_slot_title(int slot, char* text, int capacity, int name_format, int opposition_flag) const
{
    if (bad_query_slot(slot) || !text || capacity < 100) {
        REPORT_ERROR();
        return 0;
    }
    // The sizes satisfy the minimums the two queries insist on, 10 for a label and 100 for a name;
    // smaller buffers would be refused.
    char label[16] = "";
    char name[128] = "";
    get_slot_label(slot, label, sizeof label, 1, opposition_flag);
    get_slot_name(slot, name, sizeof name, 0, name_format, opposition_flag);
    if (label[0] && name[0])
        std::snprintf(text, static_cast<std::size_t>(capacity), "%s %s", label, name);
    else
        copy_bounded(text, capacity, label[0] ? label : name);
    return 1;
}

// Outside a match, or for an empty slot, the text is empty and the colour black, yet the result is
// 1. Only bad arguments or an unknown opponent give 0.
int TACTICS_SCREEN::get_slot_event_text(int slot, char* text, int capacity, std::uint16_t* colour, int opposition_flag) const
{
    if (bad_query_slot(slot) || !text || !colour || capacity < 20) {
        REPORT_ERROR();
        return 0;
    }
    text[0] = '\0';
    *colour = rgb_to_pixel(0, 0, 0);
    if (opposition_flag && !opponent_known()) return 0;
    if (!in_match()) return 1;
    const MATCH_PLAYER_VIEW player = match_player(slot, opposition_flag);
    if (player.pitch_state == no_player) return 1;
    const std::uint16_t grey = rgb_to_pixel(192, 192, 192);
    // A negative minute means the event did not happen. The order decides when several did: a
    // player who came on and was later taken off shows the latter. Minutes count from 0, so 44 is
    // written as 45.
    if (player.injured >= 0) {
        format_message(text, static_cast<std::size_t>(capacity), "inj <%d - minute>", player.injured + 1);
        *colour = grey;
    } else if (player.sent_off >= 0) {
        format_message(text, static_cast<std::size_t>(capacity), "off <%d - minute>", player.sent_off + 1);
        *colour = grey;
    } else if (player.substituted_off >= 0) {
        format_message(text, static_cast<std::size_t>(capacity), "sub <%d - minute>", player.substituted_off + 1);
        *colour = grey;
    } else if (player.came_on >= 0) {
        format_message(text, static_cast<std::size_t>(capacity), "on <%d - minute>", player.came_on + 1);
        *colour = rgb_to_pixel(255, 128, 0);
    }
    return 1;
}

std::uint8_t TACTICS_SCREEN::get_slot_condition(int slot, int opposition_flag) const
{
    if (bad_query_slot(slot)) {
        REPORT_ERROR();
        return 0;
    }
    if (opposition_flag && !opponent_known()) return 0;
    if (in_match()) {
        const MATCH_PLAYER_VIEW player = match_player(slot, opposition_flag);
        // The engine's condition is in hundredths of a percent, and the fraction is cut off: 8765
        // becomes 87.
        return player.pitch_state == no_player ? 0 : static_cast<std::uint8_t>(player.condition * 0.01);
    }
    // A played match keeps no condition to show, so it ends in 0 like an empty slot.
    const STAFF* person = played() ? nullptr : get_slot_person(slot, opposition_flag);
    if (!person) return 0;
    // 255 cannot be a percentage, so it serves as a mark for injury status 2 in place of the
    // condition.
    if (service<INJURY_SERVICES>().shown_injury_status(*person) == 2) return 255;
    return static_cast<std::uint8_t>(service<INJURY_SERVICES>().shown_condition(*person, 1));
}

namespace {

// A figure of a match player on the pitch or who has been: 0 for no player, outside a match, or (for the
// rating) on the bench.
template <class FIELD>
std::uint8_t match_figure(const TACTICS_SCREEN& screen, int slot, int opposition_flag, FIELD field, bool bench_counts)
{
    if (bad_query_slot(slot)) {
        REPORT_ERROR();
        return 0;
    }
    if (!screen.engine) return 0;
    const MATCH_PLAYER_VIEW player = opposition_flag ? screen.engine->get_player(1 - screen.side, slot) : screen.working.players[slot];
    // An empty slot gives 0 whatever the figure; a player on the bench gives 0 only if
    // bench_counts is false.
    if (player.pitch_state == no_player || (!bench_counts && player.pitch_state == bench_state)) return 0;
    return field(player);
}

}  // namespace

std::uint8_t TACTICS_SCREEN::get_slot_match_rating(int slot, int opposition_flag) const
{
    // The field function picks the one value, so the checks on slot, match and state are shared by
    // the four queries here. Only the rating leaves out the bench.
    return match_figure(*this, slot, opposition_flag, [](const MATCH_PLAYER_VIEW& p) { return p.match_rating; }, false);
}

std::uint8_t TACTICS_SCREEN::get_slot_goals(int slot, int opposition_flag) const
{
    return match_figure(*this, slot, opposition_flag, [](const MATCH_PLAYER_VIEW& p) { return p.goals; }, true);
}

std::uint8_t TACTICS_SCREEN::get_slot_bookings(int slot, int opposition_flag) const
{
    return match_figure(*this, slot, opposition_flag, [](const MATCH_PLAYER_VIEW& p) { return p.bookings; }, true);
}

std::uint8_t TACTICS_SCREEN::get_slot_sendings_off(int slot, int opposition_flag) const
{
    return match_figure(*this, slot, opposition_flag, [](const MATCH_PLAYER_VIEW& p) { return p.sendings_off; }, true);
}

int TACTICS_SCREEN::is_slot_man_of_the_match(int slot, int opposition_flag) const
{
    if (bad_query_slot(slot)) {
        REPORT_ERROR();
        return 0;
    }
    if (!in_match()) return 0;
    const MATCH_PLAYER_VIEW player = match_player(slot, opposition_flag);
    // The player's person may be missing, so it is tested before its id is compared with the
    // engine's choice.
    return player.pitch_state != no_player && player.person && player.person->id == engine->man_of_the_match() ? 1 : 0;
}

// The reverse of get_slot_position: finds the slot that holds a place, or 255 for none. injured is
// set to 1 when the player found is hurt and still tied to that place.
std::uint8_t TACTICS_SCREEN::find_slot_at_position(int place, std::int32_t* injured, int opposition_flag) const
{
    if (place < 0 || place > 10 || !injured) {
        REPORT_ERROR();
        return 255;
    }
    *injured = 0;
    if (opposition_flag && !opponent_known()) return 255;
    if (!in_match()) return static_cast<std::uint8_t>(place);
    // All twenty slots are searched, because after a substitution the player at a place may come
    // from a slot above 10.
    for (int slot = 0; slot < 20; ++slot) {
        const MATCH_PLAYER_VIEW player = match_player(slot, opposition_flag);
        if (player.pitch_state == place) return static_cast<std::uint8_t>(slot);
        if (player.pitch_state == injured_state && player.injured_slot == place) {
            *injured = 1;
            return static_cast<std::uint8_t>(slot);
        }
    }
    return 255;
}

std::uint8_t TACTICS_SCREEN::get_facing_opponent(int slot, int opposition_flag) const
{
    if (bad_query_slot(slot)) {
        REPORT_ERROR();
        return 255;
    }
    if (!in_match()) return 255;
    // The engine counts sides as home and away, so the flag is turned into 1 - side for the
    // opposition. 255 means nobody faces this slot.
    return engine->get_facing_opponent(opposition_flag ? 1 - side : side, slot);
}

// Gives the opponent this slot is told to mark, either a named one or whoever faces him. Null
// covers a slot without a place or player as well as one without such an order.
STAFF* TACTICS_SCREEN::get_marked_person(int slot, int opposition_flag) const
{
    if (bad_query_slot(slot)) {
        REPORT_ERROR();
        return nullptr;
    }
    if (!opponent_known()) return nullptr;
    std::uint8_t place = 0;
    if (!get_slot_position(slot, &place, opposition_flag) || !get_slot_person(slot, opposition_flag)) return nullptr;
    const FORMATION* used = &working.formation;
    // In a match the opposition's formation comes from the engine if it has one; otherwise the
    // screen's own idea of it is used.
    if (opposition_flag) used = in_match() && engine->get_formation(1 - side) ? engine->get_formation(1 - side) : &opposition_formation;
    const std::uint8_t mark = used->get_marking_type(place);
    // The low three bits must equal 4 for a marking order to count. Then 0x0C names a target
    // through bit 0x08, and 0x14 means the facing opponent through bit 0x10. With both bits set
    // the named target wins, as it is tested first.
    if ((mark & 0x07) != 0x4) return nullptr;
    if (mark & 0x08) return used->get_marking_target(place);
    if (mark & 0x10) {
        const std::uint8_t facing = get_facing_opponent(slot, opposition_flag);
        // The facing slot belongs to the other side, so the flag is reversed for the lookup, and
        // 255 fails the test against 20.
        return facing < 20 ? get_slot_person(facing, !opposition_flag) : nullptr;
    }
    return nullptr;
}

// Works backwards: asks each placed player of the other side whom he marks and returns the first,
// in slot order, whose answer is this person. Further markers are not reported.
STAFF* TACTICS_SCREEN::get_marker_person(int slot, int opposition_flag) const
{
    if (bad_query_slot(slot)) {
        REPORT_ERROR();
        return nullptr;
    }
    if (!opponent_known() || !get_slot_position(slot, nullptr, opposition_flag)) return nullptr;
    STAFF* marked = get_slot_person(slot, opposition_flag);
    if (!marked) return nullptr;
    // Comparing the person pointers is enough, as marked is known not to be null here, so a player
    // with no marking order cannot match.
    for (int other = 0; other < 20; ++other)
        if (get_slot_position(other, nullptr, !opposition_flag) && get_marked_person(other, !opposition_flag) == marked)
            return get_slot_person(other, !opposition_flag);
    return nullptr;
}
