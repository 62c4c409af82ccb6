// Competition, award and history records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "code/database/records/record_basics.h"

#pragma pack(push, 1)

// A competition for clubs or for national sides (the comp table holds the club comps, the nation comps
// and the spare slots for competitions made during play).
struct CLUB_COMP {
    std::int32_t id;
    char name[51];
    std::int8_t name_attribute;
    char short_name[26];
    std::int8_t short_name_attribute;
    char abbreviation[4];
    std::uint8_t unnamed_87;
    std::uint8_t unnamed_88;
    RECORD_LINK continent;
    RECORD_LINK nation;
    RECORD_LINK colour_1;
    RECORD_LINK colour_2;
    std::int16_t reputation;
};
using NATION_COMP = CLUB_COMP;
static_assert(sizeof(CLUB_COMP) == 107);
static_assert(offsetof(CLUB_COMP, short_name) == 56 && offsetof(CLUB_COMP, abbreviation) == 83);
static_assert(offsetof(CLUB_COMP, unnamed_87) == 87 && offsetof(CLUB_COMP, continent) == 89);
static_assert(offsetof(CLUB_COMP, nation) == 93 && offsetof(CLUB_COMP, colour_2) == 101);
static_assert(offsetof(CLUB_COMP, reputation) == 105);

// An individual award.
struct STAFF_COMP {
    std::int32_t id;
    char name[51];
    std::int8_t name_attribute;
    char short_name[26];
    std::int8_t short_name_attribute;
    RECORD_LINK continent;
    RECORD_LINK nation;
    RECORD_LINK colour_1;
    RECORD_LINK colour_2;
    std::uint8_t unnamed_99[2];
};
static_assert(sizeof(STAFF_COMP) == 101);
static_assert(offsetof(STAFF_COMP, continent) == 83 && offsetof(STAFF_COMP, nation) == 87);
static_assert(offsetof(STAFF_COMP, colour_1) == 91 && offsetof(STAFF_COMP, colour_2) == 95);

// One past edition of a competition (club and nation rows share the layout and the table).
struct CLUB_COMP_HISTORY {
    std::int32_t id;
    RECORD_LINK comp;
    std::int16_t year;
    RECORD_LINK winners;
    RECORD_LINK runners_up;
    RECORD_LINK third_place;
    RECORD_LINK hosts;
};
using NATION_COMP_HISTORY = CLUB_COMP_HISTORY;
static_assert(sizeof(CLUB_COMP_HISTORY) == 26);
static_assert(offsetof(CLUB_COMP_HISTORY, year) == 8 && offsetof(CLUB_COMP_HISTORY, winners) == 10);
static_assert(offsetof(CLUB_COMP_HISTORY, third_place) == 18 && offsetof(CLUB_COMP_HISTORY, hosts) == 22);

// One past edition of an award. The person ids are STAFF ids, -1 for none.
struct STAFF_COMP_HISTORY {
    std::int32_t id;
    std::uint8_t unnamed_4[14];
    std::int32_t first_person_id;
    std::uint8_t unnamed_22[12];
    std::int32_t second_person_id;
    std::uint8_t unnamed_38[12];
    std::int32_t third_person_id;
    std::uint8_t unnamed_54[4];
};
static_assert(sizeof(STAFF_COMP_HISTORY) == 58);
static_assert(offsetof(STAFF_COMP_HISTORY, first_person_id) == 18);
static_assert(offsetof(STAFF_COMP_HISTORY, second_person_id) == 34);
static_assert(offsetof(STAFF_COMP_HISTORY, third_person_id) == 50);

#pragma pack(pop)
