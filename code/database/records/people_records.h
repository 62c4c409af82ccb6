// People records: every person (STAFF), the three name tables, likes and dislikes, career lines, playing
// and non-playing data, and match officials.
#pragma once

#include <cstddef>
#include <cstdint>

#include "code/database/records/record_basics.h"

#pragma pack(push, 1)

// Packed records that stand in memory exactly as in the table files, so field order and widths are
// the file format. STAFF is the hub: it reaches names, clubs, preferences and playing or
// non-playing data by index, and career lines point to it in turn. Each record's id is meant to
// equal its position in its table, which the link check enforces. The size and offset assertions
// stop the build when an edit moves a field they cover.
struct STAFF {
    std::int32_t id;
    RECORD_LINK first_name;   // first-names table; -2 marks a name still to be drawn
    RECORD_LINK second_name;  // second-names table
    RECORD_LINK common_name;  // common-names table
    RECORD_DATE date_of_birth;
    std::int16_t age;  // in the data files a value above 1900 is a birth year
    // Must stay directly before second_nation: the link check treats the two as one run of two
    // links, at bytes 26 and 30.
    RECORD_LINK nation;
    RECORD_LINK second_nation;
    std::uint8_t international_caps;
    std::uint8_t international_goals;
    RECORD_LINK national_side;  // a club of the national part of the club table
    std::int8_t national_job;
    RECORD_DATE national_joined;
    RECORD_DATE national_until;
    // Lies at the odd offset 57, so do not hand out an ordinary int32 pointer to it; read it
    // through the packed struct or a byte copy.
    RECORD_LINK club;
    std::int8_t club_job;
    RECORD_DATE club_joined;
    RECORD_DATE contract_end;
    // The number in such names is the field's byte offset: contract_end starts at 70 and takes 8
    // bytes, which gives 78. Keep the names in step if the layout is ever changed.
    std::int32_t unnamed_78;
    std::int32_t value;
    std::int8_t adaptability;
    std::int8_t personal_87;
    std::int8_t determination;
    std::int8_t personal_89[5];
    std::uint8_t flag_bits;
    std::int8_t kind;  // 1 non-player, 2 player, 3 both, 6 spare; 0 in an empty human-manager slot
    std::uint8_t unnamed_96;
    // This link and the two after it lead to the person's data records. One that is too high is
    // cleared and makes the link check raise an error, so test each for no_link before following
    // it.
    RECORD_LINK player;
    RECORD_LINK preferences;
    RECORD_LINK non_player;
    std::int8_t european_squad_status;
};
// Records are written back to back, so record 3 starts 330 bytes into its run. A size off by one
// byte would shift every record after the first.
static_assert(sizeof(STAFF) == 110);
static_assert(offsetof(STAFF, first_name) == 4 && offsetof(STAFF, common_name) == 12);
static_assert(offsetof(STAFF, date_of_birth) == 16 && offsetof(STAFF, age) == 24);
static_assert(offsetof(STAFF, nation) == 26 && offsetof(STAFF, second_nation) == 30);
static_assert(offsetof(STAFF, international_caps) == 34 && offsetof(STAFF, national_side) == 36);
static_assert(offsetof(STAFF, national_job) == 40 && offsetof(STAFF, national_joined) == 41);
static_assert(offsetof(STAFF, national_until) == 49 && offsetof(STAFF, club) == 57);
static_assert(offsetof(STAFF, club_job) == 61 && offsetof(STAFF, club_joined) == 62);
static_assert(offsetof(STAFF, contract_end) == 70 && offsetof(STAFF, value) == 82);
static_assert(offsetof(STAFF, adaptability) == 86 && offsetof(STAFF, determination) == 88);
static_assert(offsetof(STAFF, flag_bits) == 94 && offsetof(STAFF, kind) == 95);
static_assert(offsetof(STAFF, player) == 97 && offsetof(STAFF, preferences) == 101);
static_assert(offsetof(STAFF, non_player) == 105 && offsetof(STAFF, european_squad_status) == 109);

// One entry of the first-names, second-names or common-names table.
struct PERSON_NAME {
    char text[51];
    // Behind the 51 bytes of text rather than at the front, unlike the other records here; code
    // that takes the first four bytes as an id would read letters.
    std::int32_t id;
    std::int32_t nation_id;  // a nation id, -1 for none
    std::int8_t weight;
};
static_assert(sizeof(PERSON_NAME) == 60);
static_assert(offsetof(PERSON_NAME, id) == 51 && offsetof(PERSON_NAME, nation_id) == 55);
static_assert(offsetof(PERSON_NAME, weight) == 59);

// Likes and dislikes of one person, found through STAFF::preferences. The twelve links form two
// unbroken runs, six clubs from byte 4 and six people from byte 28, and the link check depends on
// that order.
struct STAFF_PREFERENCES {
    std::int32_t id;
    RECORD_LINK favourite_clubs[3];
    RECORD_LINK disliked_clubs[3];
    RECORD_LINK favourite_staff[3];
    RECORD_LINK disliked_staff[3];
};
// 4 bytes of id plus twelve links of 4 bytes make 52.
static_assert(sizeof(STAFF_PREFERENCES) == 52);
static_assert(offsetof(STAFF_PREFERENCES, disliked_clubs) == 16 && offsetof(STAFF_PREFERENCES, favourite_staff) == 28);
static_assert(offsetof(STAFF_PREFERENCES, disliked_staff) == 40);

// One season line of a career.
struct STAFF_HISTORY {
    std::int32_t id;
    // The link check sets a bad person to no_link but leaves the line in the table, so a search by
    // person has to expect lines that belong to nobody.
    RECORD_LINK person;
    std::int16_t year;
    RECORD_LINK club;
    std::uint8_t unnamed_14;
    std::uint8_t appearances;
    std::uint8_t goals;
};
// 4 + 4 + 2 + 4 + 3 bytes. Without the packing the size would be rounded up to a multiple of the
// int32 alignment, and the raw records would no longer match.
static_assert(sizeof(STAFF_HISTORY) == 17);
static_assert(offsetof(STAFF_HISTORY, year) == 8 && offsetof(STAFF_HISTORY, club) == 10);
static_assert(offsetof(STAFF_HISTORY, appearances) == 15 && offsetof(STAFF_HISTORY, goals) == 16);

// Found through STAFF::player. The id is the position in the player table, not the person's id,
// and nothing in the record leads back to the person, so code that needs both must start from
// STAFF.
struct PLAYER {
    std::int32_t id;
    std::int8_t squad_number;
    std::int16_t current_ability;
    std::int16_t potential_ability;  // -1 and -2 are markers for a value still to be drawn
    std::int16_t home_reputation;
    std::int16_t current_reputation;
    std::int16_t world_reputation;
    // Twelve one-byte ratings run from here to byte 26; the attributes start at 27.
    std::int8_t goalkeeper_rating;
    std::int8_t sweeper_rating;
    std::int8_t defender_rating;
    std::int8_t defensive_midfielder_rating;
    std::int8_t midfielder_rating;
    std::int8_t attacking_midfielder_rating;
    std::int8_t striker_rating;
    std::int8_t wing_back_rating;
    std::int8_t right_side_rating;
    std::int8_t left_side_rating;
    std::int8_t centre_rating;
    std::int8_t free_role_rating;
    std::int8_t acceleration;
    std::int8_t aggression;
    std::int8_t agility;
    std::int8_t anticipation;
    std::int8_t balance;
    std::int8_t bravery;
    // Two bytes, 33 and 34; crossing follows at 35. An array in place of a single hidden byte
    // always moves the next offset by its length.
    std::int8_t hidden_33[2];
    std::int8_t crossing;
    std::int8_t decisions;
    std::int8_t hidden_37;
    std::int8_t dribbling;
    std::int8_t finishing;
    std::int8_t flair;
    std::int8_t set_pieces;
    std::int8_t handling;
    std::int8_t heading;
    std::int8_t hidden_44[2];
    std::int8_t jumping;
    std::int8_t influence;
    std::int8_t left_foot;
    std::int8_t long_shots;
    std::int8_t marking;
    std::int8_t off_the_ball;
    std::int8_t hidden_52[2];
    std::int8_t pace;
    std::int8_t passing;
    std::int8_t hidden_56;
    std::int8_t positioning;
    std::int8_t reflexes;
    std::int8_t right_foot;
    std::int8_t stamina;
    std::int8_t strength;
    std::int8_t tackling;
    std::int8_t teamwork;
    std::int8_t technique;
    std::int8_t hidden_65[2];
    std::int8_t creativity;
    std::int8_t work_rate;
    std::int8_t morale;
};
// 15 bytes up to world_reputation's end, 12 ratings and 43 bytes of attributes, morale included,
// make 70.
static_assert(sizeof(PLAYER) == 70);
static_assert(offsetof(PLAYER, current_ability) == 5 && offsetof(PLAYER, home_reputation) == 9);
static_assert(offsetof(PLAYER, world_reputation) == 13 && offsetof(PLAYER, goalkeeper_rating) == 15);
static_assert(offsetof(PLAYER, free_role_rating) == 26 && offsetof(PLAYER, acceleration) == 27);
static_assert(offsetof(PLAYER, crossing) == 35 && offsetof(PLAYER, dribbling) == 38);
static_assert(offsetof(PLAYER, jumping) == 46 && offsetof(PLAYER, influence) == 47);
static_assert(offsetof(PLAYER, left_foot) == 48 && offsetof(PLAYER, pace) == 54);
static_assert(offsetof(PLAYER, positioning) == 57 && offsetof(PLAYER, right_foot) == 59);
static_assert(offsetof(PLAYER, technique) == 64 && offsetof(PLAYER, creativity) == 67);
static_assert(offsetof(PLAYER, morale) == 69);

// Found through STAFF::non_player. A person of kind 3 has a PLAYER record besides this one, and
// the ability and reputation fields of the two are stored separately.
struct NON_PLAYER {
    std::int32_t id;
    std::int16_t current_ability;
    std::int16_t potential_ability;
    std::int16_t home_reputation;
    std::int16_t current_reputation;
    std::int16_t world_reputation;
    std::int8_t hidden_14[2];
    std::int8_t coaching_outfield;
    std::int8_t coaching_goalkeepers;
    std::int8_t hidden_18[2];
    std::int8_t discipline;
    std::int8_t hidden_21[2];
    std::int8_t judging_ability;
    std::int8_t judging_potential;
    std::int8_t man_management;
    std::int8_t hidden_26;
    std::int8_t motivating;
    std::int8_t hidden_28[2];
    std::int8_t physiotherapy;
    std::int8_t hidden_31[2];
    std::int8_t tactical_knowledge;
    std::int8_t working_with_youngsters;
    // Eight links from byte 35, the last at 63, so the run ends right where preferred_formation
    // begins at 67. The link check walks all eight as one entry.
    RECORD_LINK linked_staff[8];
    std::int8_t preferred_formation;
};
static_assert(sizeof(NON_PLAYER) == 68);
static_assert(offsetof(NON_PLAYER, home_reputation) == 8 && offsetof(NON_PLAYER, world_reputation) == 12);
static_assert(offsetof(NON_PLAYER, coaching_outfield) == 16 && offsetof(NON_PLAYER, discipline) == 20);
static_assert(offsetof(NON_PLAYER, judging_ability) == 23 && offsetof(NON_PLAYER, motivating) == 27);
static_assert(offsetof(NON_PLAYER, physiotherapy) == 30 && offsetof(NON_PLAYER, tactical_knowledge) == 33);
static_assert(offsetof(NON_PLAYER, linked_staff) == 35 && offsetof(NON_PLAYER, preferred_formation) == 67);
// Two of the hidden bytes are a chairman's: his interference (byte 22) and his patience (byte 29), 1-20.
inline int chairman_interference(const NON_PLAYER& chairman) { return chairman.hidden_21[1]; }
// The array starts at byte 28, so element 1 is byte 29. The record does not say whose it is; the
// caller must know that it belongs to a chairman, as the same byte exists in every NON_PLAYER.
inline int chairman_patience(const NON_PLAYER& chairman) { return chairman.hidden_28[1]; }

// A referee.
struct OFFICIAL {
    // An official is no STAFF record: he has his own table and id, but draws his names from the
    // same first-name and second-name tables.
    std::int32_t id;
    RECORD_LINK first_name;
    RECORD_LINK second_name;
    RECORD_DATE date_of_birth;
    std::uint8_t unnamed_20[2];
    RECORD_LINK nation;
    RECORD_LINK city;
    std::int16_t rating;
    std::uint8_t unnamed_32[8];
    std::int8_t decision_factor;
    std::uint8_t unnamed_41[2];
};
// 12 bytes of id and names, 8 of birth date, 2 unnamed, 8 of links, 2 of rating, 8 unnamed, 1 of
// decision factor and 2 unnamed make 43.
static_assert(sizeof(OFFICIAL) == 43);
static_assert(offsetof(OFFICIAL, date_of_birth) == 12 && offsetof(OFFICIAL, nation) == 22);
static_assert(offsetof(OFFICIAL, city) == 26 && offsetof(OFFICIAL, rating) == 30);
static_assert(offsetof(OFFICIAL, decision_factor) == 40);

#pragma pack(pop)
