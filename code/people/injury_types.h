// The injury types and the body areas they belong to.
#pragma once

#include <cstdint>

inline constexpr int injury_type_count = 82;
inline constexpr int body_area_count = 12;
inline constexpr int injury_area_treatment = 12;
inline constexpr int injury_class_illness = -1;
inline constexpr int injury_class_treatment = 3;

#pragma pack(push, 1)
struct INJURY_TYPE {
    std::uint8_t id;
    std::uint8_t body_area;    // 0..11, 12 for treatments
    std::uint8_t draw_weight;  // lower weights win more often
    std::int16_t base_days;
    std::int16_t extra_days;   // scaled by the club's physio
    std::int8_t percent_out;   // share of the time to full fitness spent injured
    std::int32_t can_recur;    // 1 when it can become a recurring injury
    std::int8_t severity_class;  // -1 illness, 0 minor, 1 moderate, 2 serious, 3 treatment
};
static_assert(sizeof(INJURY_TYPE) == 13);

struct BODY_AREA_RANGE {
    std::uint8_t area;
    std::uint8_t first_type;
    std::uint8_t last_type;
};
static_assert(sizeof(BODY_AREA_RANGE) == 3);
#pragma pack(pop)

extern const INJURY_TYPE injury_types[injury_type_count];
extern const BODY_AREA_RANGE body_area_ranges[body_area_count];

// The type's entry, or null outside 0..81.
const INJURY_TYPE* find_injury_type(int type);
