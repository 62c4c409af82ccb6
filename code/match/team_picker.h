// The team picker: fills a list of position codes (and optionally a bench) from a list of candidates so
// that their selection scores add up high, and mends a chosen side that breaks a competition's squad rule.
#pragma once

#include <cstdint>

struct STAFF;
struct CLUB;
struct SQUAD_RULE;
class MATCH_MANAGER;

// Fills output[0 .. positions + bench - 1] (null where nobody was placed) from the candidates: the
// positions first, then the bench from those left. `instructions`, `roles` and `second_codes` run parallel
// to `codes` and may be null (all 0). A candidate without a PLAYER record is never placed, and nobody is
// placed twice. 1 when a candidate was given, else 0 with the output cleared.
int pick_players_for_positions(STAFF* const* candidates, int candidate_count, const std::uint16_t* codes,
                               int positions, int bench, STAFF** output, std::int32_t options, const CLUB* club,
                               const MATCH_MANAGER* match_manager, const STAFF* manager, int reserved,
                               const std::uint64_t* instructions, const std::uint8_t* roles,
                               std::int32_t team_instructions, const std::uint16_t* second_codes);

// Whether the rule restricts the person at the club.
bool is_restricted_by_squad_rule(const STAFF& person, const CLUB& club, const SQUAD_RULE& rule);

// `side` holds the starters then the bench (codes, second codes, instructions and roles parallel to it);
// `remaining` the candidates not chosen, from which restricted ones are removed (the count is updated); it
// needs room for the bench as well, as substitutes who lose their places join it.
// Replaces restricted starters above the allowance by the cheapest replacements from the bench and the
// remaining candidates, then the restricted substitutes still over it (a substitute with no replacement
// leaves his slot empty). Returns the starters' replacements still owed: 0 once the rule is kept.
int enforce_squad_selection_rule(const CLUB* club, const STAFF* manager, const SQUAD_RULE& rule,
                                 std::int32_t options, int starters, int bench, STAFF** remaining,
                                 int& remaining_count, STAFF** side, const std::uint16_t* codes,
                                 const std::uint16_t* second_codes, const std::uint64_t* instructions,
                                 const std::uint8_t* roles, const MATCH_MANAGER* match_manager);
