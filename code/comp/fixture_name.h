// Fixture names: a competition's name joined with the names of a fixture's stage and round codes, and the
// grammar byte that goes with the whole name.
#pragma once

#include <cstdint>

struct CLUB_COMP;
struct FIXTURE;

// Name forms of get_fixture_name: the competition's full or short name, with full or short round names.
inline constexpr std::int8_t fixture_name_full = 1;         // full name, full round names
inline constexpr std::int8_t fixture_name_short = 2;        // short name, full round names
inline constexpr std::int8_t fixture_name_short_short = 3;  // short name, short round names

// Writes the name of (competition or null, stage code, round code) in the form into `text`, at most
// length - 1 bytes and terminated; 1 when done (with nothing at all to name the text is left as it was),
// 0 after a report for a null text or a length below 103.
int get_fixture_name(const CLUB_COMP* comp, std::int16_t stage_code, std::int16_t round_code, std::int8_t form,
                     char* text, int length);
// The grammar byte of that name: of its round, else of its stage, else of the competition's name; 1 with
// nothing to name.
std::int8_t get_fixture_name_gender(const CLUB_COMP* comp, std::int16_t stage_code, std::int16_t round_code,
                                    std::int8_t form);
// get_fixture_name of the fixture's competition, stage code and round code; 0 after a report without a
// competition.
int get_fixture_record_name(const FIXTURE* fixture, std::int8_t form, char* text, int length);
// The stage name and the round name as one text in a round-name form (0, 1 or 3), at most length - 1 bytes;
// 1 when a name was written, 0 when both codes are 0, and 0 after a report for a null text or a length
// below 200.
int get_stage_round_name(int stage_code, int round_code, char* text, int length, std::int8_t form);
