// The selection score: how well a person would serve in a place of a side, the one number by which every
// pick of the game is made, and its twin the position rating for callers without a match or a formation
// slot. Higher is better.
#pragma once

#include <cstdint>

#include "code/match/pick_options.h"
#include "code/services/matches.h"

struct STAFF;
struct PLAYER;
struct CLUB;
struct MATCH_PLAYER;
struct HOLIDAY_TEAM_ENTRY;
class MATCH_MANAGER;

struct NON_PLAYER;
struct STAFF_CONTRACT;

// The terms of a score that read neither the position fit nor (without the profile) the place's code.
struct SCORE_STAGE {
    int outcome = 0;  // 0 scored, 1 unavailable, 2 too tired: the score is `ability` + 100 x the fit
    int ability = 0;  // up to the resting terms, before the manager's fit
    int later = 0;    // the captain, nationality, key player, squad status, caps and filler terms
    bool filler = false;
    int condition = 0;
    // What of `ability` the place decides (its instruction terms and the condition's term, the condition squared
    // where the slot's instructions tire), and the condition before any squaring.
    int place_terms = 0;
    int fresh_condition = 0;
};

// The manager who judges a person for a score, and his staff record.
struct SCORE_JUDGE {
    const STAFF* person = nullptr;
    const NON_PLAYER* record = nullptr;
};

// What a person's scores share whatever the place: his condition and its percent, the judge and the reputation
// he sees, his natural positions, the ability terms and how many of them were summed.
struct SCORE_SHARED_TERMS {
    int c0 = 10000;
    int percent = 100;
    SCORE_JUDGE judge;
    std::int32_t r = 0;
    int natural = 0;
    int A = 0;
    int k_terms = 0;
};

// What a person's score holds whatever the place (his shared terms, read where the memo keeps them). A pick
// that scores one person at many places with the same options, club, managers, minimum and holiday team keeps
// one memo per person; a memo of another person is worked out again.
struct SCORE_MEMO {
    const STAFF* person = nullptr;
    bool ready = false;
    bool refused = false;
    SCORE_SHARED_TERMS shared{};
    // Looked up at the first place that needs them (bits of `known`: 1 jadedness, 2 injury, 4 contract, 8 the
    // work-permit share).
    std::uint8_t known = 0;
    bool injured = false;
    std::int16_t injury_to_full = 0;
    std::int16_t injury_second = 0;
    std::int32_t jadedness = 0;
    const STAFF_CONTRACT* contract = nullptr;
    std::int32_t permit_share = -1;
    // The instruction terms of the last slot instructions scored.
    bool instructions_ready = false;
    std::uint8_t role = 0;
    std::uint32_t instructions = 0;
    std::int32_t team_instructions = 0;
    int instruction_terms = 0;
    // Everything of the last place scored but its position fit and the manager's fit: the same at every place
    // of the same options, instructions, role and team instructions (and, with the profile, goalkeeper's and
    // forward's bits of the code).
    bool stage_ready = false;
    std::int32_t stage_options = 0;
    std::uint32_t stage_instructions = 0;
    std::uint8_t stage_role = 0;
    std::int32_t stage_team_instructions = 0;
    std::uint16_t stage_code_bits = 0;
    SCORE_STAGE stage{};
};

// The inputs of one score: a caller that scores many persons and places keeps one and sets the person's and the
// place's fields from score to score.
struct SCORE_INPUT {
    const STAFF* person;
    const PLAYER* player;
    const MATCH_PLAYER* match_player;
    std::uint16_t code;
    std::int32_t options;
    const CLUB* club;
    const MATCH_MANAGER* match_manager;
    const STAFF* manager;
    std::int32_t minimum;
    std::uint32_t instructions;
    std::uint8_t role;
    std::int32_t team_instructions;
    std::uint16_t second_code;
    const HOLIDAY_TEAM_ENTRY* holiday;
    bool rating_twin;  // the position rating: no match, no slot, its own few differences
    SCORE_MEMO* memo = nullptr;
};

// -10000 for a missing person or PLAYER record or a broken minimum (minimum -1: none); -1000000 for a
// player who cannot be chosen at all. `holiday` is 16 entries or null.
std::int32_t get_player_selection_score(const STAFF* person, const PLAYER* player, const MATCH_PLAYER* match_player,
                                        std::uint16_t position, std::int32_t options, const CLUB* club,
                                        const MATCH_MANAGER* match_manager, const STAFF* manager,
                                        std::int32_t minimum, std::uint32_t instructions_low,
                                        std::uint32_t instructions_high, std::uint8_t role,
                                        std::int32_t team_instructions, std::uint16_t second_position,
                                        const HOLIDAY_TEAM_ENTRY* holiday, SCORE_MEMO* memo = nullptr);

// The same score of the inputs kept by the caller (`rating_twin` false), read where they are; the score sets the
// input's memo and, with a holiday team, its minimum to 0 (as get_player_selection_score treats it).
std::int32_t get_player_selection_score(SCORE_INPUT& input, SCORE_MEMO* memo);

// What a person's scores at the places of one pick share but for the place's position fit, instruction terms and
// tiring, worked out from the memo of a score of his at one of them: with it, each score at another place of the
// pick is the same as get_player_selection_score's there.
struct PLACE_FREE_SCORE {
    enum KIND : std::uint8_t {
        none,             // every score is asked in full (the score reads more of the place)
        same_everywhere,  // `value` is his score at every place (refused or unavailable)
        from_the_fit,     // his score is `value` + 100 x the position fit at every place (too tired)
        from_the_place,   // his score from `ability`, `later` and the place's terms
    };
    KIND kind = none;
    bool filler = false;
    bool own_club = false;
    bool condition_counts = false;
    std::int32_t value = 0;
    int ability = 0;  // the stage's ability without the place's terms (and with its later terms but for the fit)
    int later = 0;    // the later terms, with the manager's fit
    int fresh_condition = 0;
};

// Whether the scores of a pick with these options (and with a holiday team or not) have place-free scores.
bool place_free_options(std::int32_t options, bool holiday);
// From the memo of the score just asked with the input (`score` what it gave): kind none where the profile, the
// contract factors or a holiday team read more of the place.
void work_out_place_free_score(const SCORE_INPUT& input, const SCORE_MEMO& memo, std::int32_t score, PLACE_FREE_SCORE& out);
// The place's terms of his score at the input's instructions and role (and the team instructions): the same at
// every place of those.
int place_terms_of(const SCORE_INPUT& input, const PLACE_FREE_SCORE& free);
// The score at the input's place (its code, second code, instructions and role; the person's options, club,
// managers and holiday team those the place-free score was worked out with), given the place's terms there.
std::int32_t score_from_place_free(const SCORE_INPUT& input, const SCORE_MEMO& memo, const PLACE_FREE_SCORE& free,
                                   int place_terms);

// The scores at each of `count` codes with no match figure, instructions, role, second code or holiday team,
// the same as get_player_selection_score's at each code in turn with the one memo.
void get_player_selection_scores(const STAFF* person, const PLAYER* player, const std::uint16_t* codes, int count,
                                 std::int32_t options, const CLUB* club, const MATCH_MANAGER* match_manager,
                                 const STAFF* manager, std::int32_t minimum, SCORE_MEMO& memo, std::int32_t* scores);

// The person's rating at a position code. -10000 for a missing person or PLAYER record or a broken minimum
// (active when 0 or more).
std::int32_t get_player_position_rating(const STAFF* person, std::uint16_t position, std::int32_t options,
                                        const CLUB* club, std::int32_t minimum, const STAFF* manager);
// The ratings at each of `count` codes, the same as get_player_position_rating's at each code in turn: the terms
// that do not depend on the place are worked out once (one memo).
void get_player_position_ratings(const STAFF* person, const std::uint16_t* positions, int count, std::int32_t options,
                                 const CLUB* club, std::int32_t minimum, const STAFF* manager, std::int32_t* ratings);

// A ceiling of get_player_position_rating(person, position, options, club, minimum, judge) for every minimum and
// every judge of `judges` (a null one: the club's manager looked up as the rating would), for a player of another
// club under options the ceiling knows (no condition read; reputations, judged ability and potential, season
// ratings, profile, manager's fit). INT32_MAX for other options or where the rating would bring his injury
// record up to date (working it out then changes the game); nothing is changed either way. `held`, when given,
// keeps what the ceiling reads of his injury, season figures and likes for the next ceiling of the same person
// (read once, where not yet known); likes lists that hold a link are kept in `kept_likes` (without it, read again).
std::int32_t position_rating_ceiling(const STAFF* person, std::uint16_t position, std::int32_t options, const CLUB* club,
                                     const STAFF* const* judges, int judge_count, RATING_CEILING_INPUTS* held = nullptr,
                                     KEPT_LIKES* kept_likes = nullptr);
// The same ceiling at any club but his own and by any judges within the spread: it bounds position_rating_ceiling
// for every such club and judges.
std::int32_t position_rating_ceiling_anywhere(const STAFF* person, std::uint16_t position, std::int32_t options,
                                              const JUDGE_SPREAD& judges, RATING_CEILING_INPUTS* held = nullptr,
                                              KEPT_LIKES* kept_likes = nullptr);

// The rating table of a 1..20 position rating (indexes clamped to 0..20).
std::int32_t position_rating_points(int rating);
