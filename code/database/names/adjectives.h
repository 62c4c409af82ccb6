// Adjectives of regions, continents and nations in the form that agrees with the noun they qualify.
//
// A form code (1 to 35) names the kind of noun the caller will write ("search", "clubs", "player" ...);
// get_adjective_form_slot turns it into a column of the gendered tables of the current language. Form 0
// asks for the record's stored text; for regions, form -1 asks for the region's name. The tables are
// part of the program. Each function has a form taking the language, which the plain form reads from the
// language engine.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/langlib.h"
#include "code/database/records/records.h"

inline constexpr std::uint8_t no_adjective_slot = 255;

std::uint8_t get_adjective_form_slot(std::int8_t form, LANGUAGE_ID language);

// The region's name or adjective (regions 1 to 14). 1 written; 0 refused (region out of range, no buffer,
// length below 100), the given buffer then empty.
std::int32_t get_region_adjective(std::int8_t region, char* buffer, std::int32_t length, std::int8_t form);
std::int32_t get_region_adjective_in(LANGUAGE_ID language, std::int8_t region, char* buffer, std::int32_t length, std::int8_t form);

// The grammar attribute of a region's name, passed with the text of form -1.
std::int8_t get_region_grammar_attribute(std::int8_t region);
std::int8_t get_region_grammar_attribute_in(LANGUAGE_ID language, std::int8_t region);

// The continent's adjective (length at least 50). Refusals as above.
std::int32_t get_continent_adjective(const CONTINENT* continent, char* buffer, std::int32_t length, std::int8_t form);
std::int32_t get_continent_adjective_in(LANGUAGE_ID language, const CONTINENT* continent, char* buffer, std::int32_t length,
                                        std::int8_t form);

// The nation's nationality adjective (length at least 50). Refusals as above.
std::int32_t get_nationality_adjective(const NATION* nation, char* buffer, std::int32_t length, std::int8_t form);
std::int32_t get_nationality_adjective_in(LANGUAGE_ID language, const NATION* nation, char* buffer, std::int32_t length,
                                          std::int8_t form);

// One nation's forms. Italian: m.sg, m.pl, f.sg, f.pl; Spanish: m.sg, f.sg, m.pl, f.pl; Portuguese: m.sg,
// f.sg, m.pl, f.pl or all null; Danish and Swedish: a noun for a person of the nation, null or empty for
// none.
struct NATION_ADJECTIVES {
    const std::int32_t* nation;
    std::array<const char*, 4> italian;
    std::array<const char*, 4> spanish;
    std::array<const char*, 4> portuguese;
    const char* danish;
    const char* swedish;
};
std::span<const NATION_ADJECTIVES> nation_adjective_rows();
