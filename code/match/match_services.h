// The match engine's answers to the subsystems below it through MATCH_SERVICES: the position rating, the
// judged ability and a player's standing after a match it did not play.
#pragma once

#include "code/services/matches.h"

// Lets code that knows only MATCH_SERVICES reach the match functions without including their
// headers. Each method is const, and a change to a signature here must be matched in the base
// class, or override stops the build.
class MATCH_POSITION_RATER : public MATCH_SERVICES {
public:
    // Club and manager are table ids, looked up again on each call.
    int get_player_position_rating(const STAFF& person, std::uint16_t position, int flags, int club, int minimum,
                                   int manager) const override;
    void get_player_position_ratings(const STAFF& person, const std::uint16_t* positions, int count, int flags, int club,
                                     int minimum, int manager, int* ratings) const override;
    // Judges are staff ids, at most sixteen; a longer list yields INT32_MAX instead of a computed
    // ceiling.
    int get_player_position_rating_ceiling(const STAFF& person, std::uint16_t position, int flags, int club,
                                           const std::int32_t* judges, int judge_count, RATING_CEILING_INPUTS* held,
                                           KEPT_LIKES* likes) const override;
    // Takes a prepared JUDGE_SPREAD in place of a club and judge ids, so it needs no table lookup.
    int get_player_position_rating_ceiling_anywhere(const STAFF& person, std::uint16_t position, int flags,
                                                    const JUDGE_SPREAD& judges, RATING_CEILING_INPUTS* held,
                                                    KEPT_LIKES* likes) const override;
    std::int16_t get_judged_ability(const STAFF* judge, const STAFF& person, const CLUB* club, int mode,
                                    std::int16_t base) const override;
    std::int16_t get_judged_potential(const JUDGE_OF_POTENTIAL& judge, const STAFF& person, std::int16_t base) const override;
    std::int32_t get_selection_score(const STAFF& person, int options, const STAFF* judge) const override;
    int pick_players_for_positions(STAFF* const* candidates, int count, const std::uint16_t* codes, int positions,
                                   STAFF** output, int options, const CLUB* club, const STAFF* manager) const override;
    // Takes person by non-const reference, unlike the rating and judging methods above, since the
    // player's record is what gets updated.
    void update_player_after_match(STAFF& person, const CLUB* own, const CLUB* opposing, const MATCH_FIXTURE& match,
                                   int rating, bool quick, bool floors) const override;
};
