// Helpers of the ban news shared by its texts and its tests.
#pragma once

#include <cstddef>
#include <cstdint>

struct NEWS_ITEM;
struct FIXTURE;
struct BAN_STORY_VALUES;

// Fields 24..34 of a ban news item: day, year, competition, stage code, round code, venue (1 home, 2 away),
// the side, its opponent, the side's goals, the opponent's goals and the statistics slot (-1 unknown).
inline constexpr int ban_match_field_count = 11;
void fill_ban_match_fields(NEWS_ITEM& item, const FIXTURE& fixture, std::int32_t side);
// Writes a ban text format with each placeholder's value chosen by its translator comment.
void write_ban_format(char* out, std::size_t size, const char* format, const BAN_STORY_VALUES& values);
