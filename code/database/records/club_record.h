// The club record: every club and every national side.
//
// The club table holds the clubs, then every nation's senior national side, then every nation's second
// national side, both in nation order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "code/database/records/record_basics.h"

#pragma pack(push, 1)

// One packed record of 581 bytes, whose field order and sizes are the stored layout. Adding,
// resizing or moving a field shifts what follows it and breaks the match with existing data.
struct CLUB {
    // Matches the link other records use for this club, so count_at_club can compare a person's
    // club link with it directly.
    std::int32_t id;
    // Takes bytes 4 to 54; the attribute follows at 55, so short_name begins at 56.
    char name[51];
    std::int8_t name_attribute;
    char short_name[26];
    std::int8_t short_name_attribute;
    RECORD_LINK nation;
    RECORD_LINK division;
    RECORD_LINK last_division;
    std::int8_t last_position;
    RECORD_LINK other_division;
    std::int8_t professional_status;
    std::int32_t cash;
    RECORD_LINK stadium;
    std::uint8_t owns_stadium;
    RECORD_LINK second_stadium;
    std::int8_t match_day;
    std::int32_t average_attendance;
    std::int32_t lowest_attendance;
    std::int32_t highest_attendance;
    std::int8_t training_facilities;
    std::int16_t reputation;
    std::uint8_t finance_class;
    RECORD_LINK home_colour_1;
    RECORD_LINK home_colour_2;
    RECORD_LINK away_colour_1;
    RECORD_LINK away_colour_2;
    RECORD_LINK third_colour_1;
    RECORD_LINK third_colour_2;
    // The add functions never enter a person here while disliked_staff still names him, and the
    // reverse.
    RECORD_LINK favoured_staff[3];
    RECORD_LINK disliked_staff[3];
    RECORD_LINK rivals[3];
    RECORD_LINK chairman;
    RECORD_LINK directors[3];
    RECORD_LINK manager;
    RECORD_LINK assistant_manager;
    // squad_places is derived from this array, but count_squad_players_with_position loops to a
    // literal 50, so a change of size must reach both.
    RECORD_LINK squad[50];
    RECORD_LINK coaches[5];
    RECORD_LINK scouts[7];
    RECORD_LINK physios[3];
    std::int32_t continental_comp_id;  // a comp id, -1 for none
    std::uint8_t continental_place;
    RECORD_LINK selected_team[20];
    // Named by its offset: selected_team starts at 480 and its 20 links take 80 bytes. These bytes
    // must stay to keep has_affiliated_club at 580.
    std::uint8_t unnamed_560[20];
    std::uint8_t has_affiliated_club;
};
// The build stops when a checked offset or the size moves. Some fields have no check of their own:
// swapping average_attendance and lowest_attendance would still compile, as both are four bytes
// and neither is named below.
static_assert(sizeof(CLUB) == 581);
static_assert(offsetof(CLUB, short_name) == 56 && offsetof(CLUB, nation) == 83);
static_assert(offsetof(CLUB, division) == 87 && offsetof(CLUB, last_division) == 91);
static_assert(offsetof(CLUB, last_position) == 95 && offsetof(CLUB, other_division) == 96);
static_assert(offsetof(CLUB, cash) == 101 && offsetof(CLUB, stadium) == 105);
static_assert(offsetof(CLUB, second_stadium) == 110 && offsetof(CLUB, match_day) == 114);
static_assert(offsetof(CLUB, highest_attendance) == 123 && offsetof(CLUB, training_facilities) == 127);
static_assert(offsetof(CLUB, reputation) == 128 && offsetof(CLUB, finance_class) == 130);
static_assert(offsetof(CLUB, home_colour_1) == 131 && offsetof(CLUB, favoured_staff) == 155);
static_assert(offsetof(CLUB, disliked_staff) == 167 && offsetof(CLUB, rivals) == 179);
static_assert(offsetof(CLUB, chairman) == 191 && offsetof(CLUB, directors) == 195);
static_assert(offsetof(CLUB, manager) == 207 && offsetof(CLUB, assistant_manager) == 211);
static_assert(offsetof(CLUB, squad) == 215 && offsetof(CLUB, coaches) == 415);
static_assert(offsetof(CLUB, scouts) == 435 && offsetof(CLUB, physios) == 463);
static_assert(offsetof(CLUB, continental_comp_id) == 475 && offsetof(CLUB, continental_place) == 479);
static_assert(offsetof(CLUB, selected_team) == 480 && offsetof(CLUB, has_affiliated_club) == 580);

#pragma pack(pop)
