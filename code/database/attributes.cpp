/*
 * Turns the raw bytes of player and staff records into the values shown to a manager, and moves
 * those bytes to and from flat work lists. A one-based id picks a row of a constant table, which
 * gives the byte's offset and the way to read it; relative bytes then pass through one curve that
 * mixes them with current ability. The viewer functions sit on top, asking the fog of war service
 * whether a value may be shown before it is read. The list functions share source tables, so
 * gathering and storing agree on which entry belongs to which byte. Morale is changed directly in
 * the player's record, with random damping away from the middle of its range.
 */
#include "code/database/attributes.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/langlib.h"
#include "base/random.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/database/game_state.h"

namespace {

// How a table row's byte becomes a value. The two reduced forms use a tenth of the ability and
// test different limits: reduced_for_keeper applies at a goalkeeper rating of exactly 20,
// reduced_unless_keeper below 15. A player rated 15 to 19 therefore gets full ability in both.
enum class READ { stored, scaled, reduced_for_keeper, reduced_unless_keeper, person };

struct PLAYER_ATTRIBUTE {
    const char* name;
    const char* short_name;
    // A raw byte position that the compiler does not check against the record, so a change to the
    // record's layout must be carried over here by hand.
    int offset;  // byte of the PLAYER record (of STAFF for READ::person)
    READ read;
};

// The row's position is the attribute id less one, so rows cannot be reordered or inserted without
// changing ids. is_attribute_known_to_viewer also tests some of these ids as plain numbers.
constexpr std::array<PLAYER_ATTRIBUTE, 31> player_attributes = {{
    {"Acceleration", "Acc", 27, READ::stored},
    {"Aggression", "Agg", 28, READ::stored},
    {"Agility", "Agi", 29, READ::stored},
    {"Anticipation", "Ant", 30, READ::scaled},
    {"Balance<%s - COMMENT - physical attribute>", "Bal", 31, READ::stored},
    {"Bravery", "Bra", 32, READ::stored},
    {"Creativity", "Cre", 67, READ::reduced_for_keeper},
    {"Crossing", "Cro", 35, READ::reduced_for_keeper},
    {"Decisions", "Dec<%s - COMMENT - Decisions>", 36, READ::scaled},
    {"Determination", "Det", 88, READ::person},
    {"Dribbling", "Dri", 38, READ::reduced_for_keeper},
    {"Finishing", "Fin<%s - COMMENT - finishing>", 39, READ::reduced_for_keeper},
    {"Flair", "Fla", 40, READ::stored},
    {"Handling", "Han", 42, READ::reduced_unless_keeper},
    {"Heading", "Hea", 43, READ::scaled},
    {"Influence", "Inf", 47, READ::stored},
    {"Jumping", "Jum", 46, READ::stored},
    {"Long Shots", "Lon<%s - COMMENT - Long shots>", 49, READ::scaled},
    {"Marking<%s - COMMENT - marking ability>", "Mar<%s - COMMENT - marking ability short name>", 50, READ::reduced_for_keeper},
    {"Off The Ball", "Off<%s - COMMENT - off the ball movement>", 51, READ::reduced_for_keeper},
    {"Pace", "Pac", 54, READ::stored},
    {"Passing", "Pas", 55, READ::scaled},
    {"Positioning", "Pos", 57, READ::scaled},
    {"Reflexes", "Ref<%s - COMMENT - reflexes>", 58, READ::reduced_unless_keeper},
    {"Set Pieces", "Set<%s - COMMENT - set pieces>", 41, READ::stored},
    {"Stamina", "Sta", 60, READ::stored},
    {"Strength", "Str", 61, READ::stored},
    {"Tackling", "Tac", 62, READ::scaled},
    {"Teamwork", "Tea", 63, READ::stored},
    {"Technique", "Tec", 64, READ::stored},
    {"Work Rate", "Wor", 68, READ::stored},
}};

struct STAFF_ATTRIBUTE {
    const char* name;
    const char* short_name;
    int offset;  // byte of the NON_PLAYER record (of STAFF when person is set)
    // Takes precedence over scaled: a person row returns its byte before scaled is looked at.
    bool person;
    bool scaled;
};

constexpr std::array<STAFF_ATTRIBUTE, 12> staff_attributes = {{
    {"Adaptability", "Ada", 86, true, false},
    {"Coaching Goalkeepers", "CGk", 17, false, true},
    {"Coaching Outfield Players", "Coa", 16, false, true},
    {"Determination", "Det", 88, true, false},
    {"Judging Player Ability", "Jud", 23, false, true},
    {"Judging Player Potential", "JPt", 24, false, true},
    {"Level of Discipline", "Dis", 20, false, false},
    {"Man Management", "Man<%s - COMMENT - man management>", 25, false, true},
    {"Motivating", "Mot", 27, false, true},
    {"Physiotherapy", "Phy", 30, false, true},
    {"Tactical Knowledge", "Tct", 33, false, true},
    {"Working With Youngsters", "Yng", 34, false, false},
}};

// Copies one byte out by its offset, with no bounds check. The result is signed because relative
// bytes can be below zero: 0xFE reads as -2.
template <class RECORD>
std::int8_t byte_at(const RECORD& record, int offset)
{
    std::int8_t value;
    std::memcpy(&value, reinterpret_cast<const std::uint8_t*>(&record) + offset, 1);
    return value;
}

// Keeps the low eight bits and does not clamp: -2 is stored as 0xFE and reads back as -2, while
// 300 would be stored as 44. Callers must bring values into range first.
template <class RECORD>
void set_byte_at(RECORD& record, int offset, std::int16_t value)
{
    const auto byte = static_cast<std::uint8_t>(value & 0xFF);
    std::memcpy(reinterpret_cast<std::uint8_t*>(&record) + offset, &byte, 1);
}

struct LIST_SOURCE {
    std::uint8_t offset;
    std::uint8_t kind;
};

// Entries 0 to 53 of a player's list: the PLAYER byte and the entry's kind.
constexpr std::array<LIST_SOURCE, 54> player_list_sources = {{
    {15, 0}, {16, 0}, {17, 0}, {18, 0}, {19, 0}, {20, 0}, {21, 0}, {22, 0}, {26, 0},  // position ratings
    {23, 0}, {24, 0}, {25, 0},                                                        // sides
    {48, 0}, {59, 0},                                                                 // feet
    {30, 0}, {35, 2}, {36, 0}, {38, 2}, {39, 2}, {42, 1}, {43, 2}, {49, 2}, {50, 2},  // relative attributes
    {51, 2}, {53, 0}, {55, 2}, {56, 2}, {57, 0}, {58, 0}, {62, 2}, {65, 0}, {67, 2},
    {40, 2}, {34, 2}, {41, 0}, {64, 2}, {61, 0}, {60, 0}, {54, 0}, {46, 0}, {47, 0},  // stored attributes
    {37, 0}, {31, 0}, {32, 0}, {33, 0}, {27, 2}, {28, 0}, {29, 0}, {44, 0}, {45, 0},
    {66, 0}, {63, 2}, {68, 2}, {52, 0},
}};

// The position here is the list entry. The last eight, entries 13 to 20, are the bytes that
// staff_attributes marks as scaled, which is why gathering reports 13 as the first relative entry.
constexpr std::array<std::uint8_t, 21> non_player_list_sources = {14, 15, 18, 19, 20, 21, 22, 26, 28, 29, 31,
                                                                  32, 34, 17, 16, 23, 24, 25, 27, 30, 33};

int write_name(const char* format, char* buffer, int length)
{
    if (!buffer || length < 100) {
        REPORT_ERROR();
        return 0;
    }
    // Some names carry a %s inside their angle-bracket note, so the formatter must be given an
    // argument to match it; the rest are formatted without one.
    if (std::strstr(format, "<%s"))
        format_message(buffer, static_cast<std::size_t>(length), format, "");
    else
        format_message(buffer, static_cast<std::size_t>(length), format);
    return 1;
}

}  // namespace

// One stored point weighs as much as two points of ability, and the curve steepens as their sum
// grows. Ability 120 with stored 10 gives b = 17 and v = (17 + 28.9) / 3 + 0.5 = 15.8, returned as
// 15. The added 0.5 makes the final cut round to the nearest whole number, and the limits keep the
// result within 1 to 20.
std::uint8_t scale_attribute(int ability, std::int8_t stored)
{
    const double b = 0.05 * (ability + 2 * stored) + 10;
    const double v = (b + 0.1 * b * b) / 3 + 0.5;
    if (v <= 1) return 1;
    if (v >= 20) return 20;
    return static_cast<std::uint8_t>(v);
}

std::uint8_t scale_player_attribute(const PLAYER& player, std::int8_t stored) { return scale_attribute(player.current_ability, stored); }

// The division drops the remainder before scaling. Ability 120 counts as 12, so a stored 10 gives
// b = 11.6 and a shown 8, against 15 at full ability.
std::uint8_t scale_player_attribute_reduced(const PLAYER& player, std::int8_t stored)
{
    return scale_attribute(player.current_ability / 10, stored);
}

std::uint8_t scale_non_player_attribute(const NON_PLAYER& non_player, std::int8_t stored)
{
    return scale_attribute(non_player.current_ability, stored);
}

int get_player_attribute_name(int id, char* buffer, int length, int short_name)
{
    if (id < 1 || id > 31) {
        REPORT_ERROR();
        return 0;
    }
    const PLAYER_ATTRIBUTE& attribute = player_attributes[static_cast<std::size_t>(id - 1)];
    return write_name(short_name ? attribute.short_name : attribute.name, buffer, length);
}

int get_staff_attribute_name(int id, char* buffer, int length, int short_name)
{
    if (id < 1 || id > 12) {
        REPORT_ERROR();
        return 0;
    }
    const STAFF_ATTRIBUTE& attribute = staff_attributes[static_cast<std::size_t>(id - 1)];
    return write_name(short_name ? attribute.short_name : attribute.name, buffer, length);
}

// Takes the player record separately from the person because one row, Determination, is read from
// the person and the others from the player. Both must be present whatever the id.
std::uint8_t get_player_record_attribute(const STAFF* person, const PLAYER* player, int id)
{
    if (!person || !player || id < 1 || id > 31) {
        REPORT_ERROR();
        return attribute_refused;
    }
    const PLAYER_ATTRIBUTE& attribute = player_attributes[static_cast<std::size_t>(id - 1)];
    const bool natural_keeper = player->goalkeeper_rating == 20;
    switch (attribute.read) {
    case READ::person: return static_cast<std::uint8_t>(byte_at(*person, attribute.offset));
    case READ::stored: return static_cast<std::uint8_t>(byte_at(*player, attribute.offset));
    case READ::scaled: return scale_player_attribute(*player, byte_at(*player, attribute.offset));
    case READ::reduced_for_keeper:
        return natural_keeper ? scale_player_attribute_reduced(*player, byte_at(*player, attribute.offset))
                              : scale_player_attribute(*player, byte_at(*player, attribute.offset));
    case READ::reduced_unless_keeper:
        return player->goalkeeper_rating >= 15 ? scale_player_attribute(*player, byte_at(*player, attribute.offset))
                                               : scale_player_attribute_reduced(*player, byte_at(*player, attribute.offset));
    }
    return attribute_refused;
}

// The person is checked here because his player link is read before the record function can test
// anything. A person without a player record is refused there.
std::uint8_t get_player_attribute(const STAFF* person, int id)
{
    if (!person) {
        REPORT_ERROR();
        return attribute_refused;
    }
    return get_player_record_attribute(person, database_tables().players.get(person->player), id);
}

std::uint8_t get_non_player_record_attribute(const STAFF* person, const NON_PLAYER* non_player, int id)
{
    if (!person || id < 1 || id > 12) {
        REPORT_ERROR();
        return attribute_refused;
    }
    const STAFF_ATTRIBUTE& attribute = staff_attributes[static_cast<std::size_t>(id - 1)];
    // Answered before the non-player record is tested, so Adaptability and Determination can be
    // read for a person who has no such record.
    if (attribute.person) return static_cast<std::uint8_t>(byte_at(*person, attribute.offset));
    if (!non_player) {
        REPORT_ERROR();
        return attribute_refused;
    }
    const std::int8_t stored = byte_at(*non_player, attribute.offset);
    return attribute.scaled ? scale_non_player_attribute(*non_player, stored) : static_cast<std::uint8_t>(stored);
}

std::uint8_t get_staff_attribute(const STAFF* person, int id)
{
    if (!person) {
        REPORT_ERROR();
        return attribute_refused;
    }
    return get_non_player_record_attribute(person, database_tables().non_players.get(person->non_player), id);
}

// Answers 1 whenever the fog cannot apply: a missing viewer, person or service, the option
// switched off, or a viewer not subject to it. Otherwise the knowledge level decides, and what is
// known at level 1 stays known at level 2.
int is_attribute_known_to_viewer(const STAFF* viewer, const STAFF* person, int id)
{
    const FOG_OF_WAR_SERVICES* fog = find_service<FOG_OF_WAR_SERVICES>();
    if (!viewer || !person || !fog || !game_state().fog_of_war_option || !fog->has_fog_of_war(*viewer)) return 1;
    const int level = fog->get_knowledge_level(*viewer, *person);
    if (level >= 3) return 1;
    if (level <= 0) return 0;
    // Acceleration, Jumping, Pace, Stamina and Strength are known from level 1 upwards for
    // everybody.
    if (id == 17 || id == 21 || id == 26 || id == 27 || id == 1) return 1;
    // The person's id shifts the pattern, so different people reveal different attributes while
    // one person's set stays the same between calls. For person 10, g is 2: attribute 8 gives t =
    // 10, known at level 2 because it is even, but hidden at level 1 because neither 4 nor 3
    // divides it.
    const int g = person->id % 4;
    const int t = id + g;
    const int thirds = g == 0 ? id + 1 : t;
    if (level == 2) return t % 2 == 0 || thirds % 3 == 0 ? 1 : 0;
    return t % 4 == 0 || thirds % 3 == 0 ? 1 : 0;
}

std::uint8_t get_player_attribute_as_seen(const STAFF* viewer, const STAFF* person, int id)
{
    if (!person || id < 1 || id > 31) {
        REPORT_ERROR();
        return attribute_refused;
    }
    const FOG_OF_WAR_SERVICES* fog = find_service<FOG_OF_WAR_SERVICES>();
    if (game_state().fog_of_war_option && fog && viewer && fog->has_fog_of_war(*viewer) &&
        !is_attribute_known_to_viewer(viewer, person, id))
        return attribute_hidden;
    return get_player_attribute(person, id);
}

// The change is damped at random, clamped, and then possibly cancelled by a grievance. The return
// value compares morale before and after, so a rise of 2 at morale 20 is clamped back to 20 and
// returns 0.
int adjust_player_morale(const STAFF* person, std::int8_t change, int contract_flag)
{
    if (!person) {
        REPORT_ERROR();
        return 0;
    }
    PLAYER* player = database_tables().players.get(person->player);
    if (!player) {
        REPORT_ERROR();
        return 0;
    }
    if (change == 0) return 0;
    const int m = player->morale;
    const int d = m + change;
    int applied = change;
    // Changes that end on the near side of 10, or on 10 itself, apply in full. A rise past 10 may
    // be swapped for a random amount, more readily the higher it would reach: from 9 with +3, d is
    // 12 and a draw below 12 does so.
    if (change > 0 && d > 10) {
        if (random_number(21) < d) applied = random_number(change + 1);
    } else if (change < 0 && d < 10) {
        // For a fall below 10, h averages three of the person's traits. A higher average, or a
        // deeper fall, makes it likelier that a draw replaces the full loss.
        const int h = (player->influence + person->personal_89[1] + person->determination) / 3;
        if (random_number(h) > d) applied = random_number(change - 1);
    }
    int morale = std::clamp(m + applied, 1, 20);
    if (contract_flag && change > 0) {
        const CONTRACT_MANAGER_SERVICES* contracts = find_service<CONTRACT_MANAGER_SERVICES>();
        const CLUB* club = database_tables().clubs.get(person->club);
        const STAFF_CONTRACT* contract = contracts && club ? contracts->get_contract_with_club(*person, *club) : nullptr;
        // Any grievance in the contract with his current club cancels the rise. Falls are not
        // affected, and without a club, service or contract the rise stands.
        if (contract && contract->grievances != 0) morale = m;
    }
    player->morale = static_cast<std::int8_t>(morale);
    return morale != m ? 1 : 0;
}

void gather_player_attribute_list(const PLAYER& player, const STAFF& person, ATTRIBUTE_ENTRY* list, int* first_attribute,
                                  int* first_side, int* relative_end)
{
    if (!list) return;
    // Clears all 63 kinds, so the caller's array must be that long even though fewer entries are
    // filled.
    for (int i = 0; i < attribute_list_size; ++i) list[i].kind = 0;
    for (std::size_t i = 0; i < player_list_sources.size(); ++i) {
        list[i].value = byte_at(player, player_list_sources[i].offset);
        list[i].kind = player_list_sources[i].kind;
    }
    // Determination lies in the person's record, not the player's, so it has no row in the source
    // table and is handled separately here and when storing.
    list[54].value = person.determination;
    if (first_attribute) *first_attribute = 12;
    if (first_side) *first_side = 9;
    if (relative_end) *relative_end = 32;
}

// Kinds and the entries past 54 are ignored. Storing an unchanged gathered list leaves both
// records as they were.
void store_player_attribute_list(PLAYER& player, STAFF& person, const ATTRIBUTE_ENTRY* list)
{
    if (!list) return;
    for (std::size_t i = 0; i < player_list_sources.size(); ++i) set_byte_at(player, player_list_sources[i].offset, list[i].value);
    person.determination = static_cast<std::int8_t>(list[54].value & 0xFF);
}

// Unlike the player version this leaves kind untouched, so a caller that reads it must set it. The
// list needs at least 21 entries.
void gather_non_player_attribute_list(const NON_PLAYER& non_player, ATTRIBUTE_ENTRY* list, int* first_relative)
{
    if (!list) return;
    for (std::size_t i = 0; i < non_player_list_sources.size(); ++i) list[i].value = byte_at(non_player, non_player_list_sources[i]);
    if (first_relative) *first_relative = 13;
}

// Walks the same source table as the gathering, so entries must still be in their gathered order.
void store_non_player_attribute_list(NON_PLAYER& non_player, const ATTRIBUTE_ENTRY* list)
{
    if (!list) return;
    for (std::size_t i = 0; i < non_player_list_sources.size(); ++i) set_byte_at(non_player, non_player_list_sources[i], list[i].value);
}
