// A scout at work: his estimates and grades of a player, on the scale of the player quality his club expects.
// The candidate pool of an assignment and its daily steps are members of PLAYER_SEARCH (scout_work.cpp).
#pragma once

#include <cstdint>

class COMP_TEXT;
struct CLUB;
struct NEWS_ITEM;
struct PLAYER;
struct STAFF;

// The selection-score options of the estimates: the present worth when building a pool and when assessing,
// and the worth to come.
inline constexpr int estimate_option_building = 7810;
inline constexpr int estimate_option_assessing = 7808;
inline constexpr int estimate_option_future = 7936;

// The news types of an assignment: started, half-way or end, a recommended player.
inline constexpr std::int32_t scout_started_news = 5001;
inline constexpr std::int32_t scout_progress_news = 5002;
inline constexpr std::int32_t scout_recommended_news = 5003;
inline constexpr std::int32_t scout_news_marker = 270569;

struct SCOUT_ESTIMATE {
    std::int32_t current = 0;
    std::int32_t future = 0;
    std::uint8_t current_grade = 0;
    std::uint8_t future_grade = 0;
};

// A player famous to a scout (his reputation as the scout sees it) and the rating for the scout's club at which a
// player is worth a report.
inline constexpr std::int32_t famous_to_scout = 4000;
inline constexpr double wants_the_move = 3.15;

// The club holding the person's contract, -1 none.
std::int32_t contract_club(const STAFF& person);

// A person's work-permit case at a club: 1 he needs one (`obtainable` whether he would be granted it), 2 his
// second nationality's passport spares him one at a club of region 14, 0 otherwise.
struct WORK_PERMIT_VIEW {
    int permit_case = 0;
    int obtainable = 0;
};
WORK_PERMIT_VIEW work_permit_view(const STAFF& person, const CLUB& club);

// The nation a scout finds the person in: his club's, else his nationality; -1 none. A nation's region code,
// -1 for no nation.
std::int32_t home_nation(const STAFF& person);
int region_of(std::int32_t nation);

// The club standard as the scouts read it: get_club_player_standard held within 1,750 .. 35,000.
std::int32_t scout_club_standard(const CLUB& club);

// The estimates from the two selection scores (`current_score` under the current option, `future_score` under
// the future one), each with its two draws and the weight added, then weighed by the physique and speed sums
// and his age. `youth_potential` >= 0 blends the player's potential into the future estimate (a youth pool).
SCOUT_ESTIMATE estimate_from_scores(const PLAYER& player, int age, std::int32_t current_score, std::int32_t future_score,
                                    std::int32_t weight, std::int32_t youth_potential);
// The estimates of a person by a scout (selection scores through the match services); `youth_pool` for a
// youth assignment's pool, where nobody over 24 is worth anything.
SCOUT_ESTIMATE estimate_player(const STAFF& person, const PLAYER& player, const STAFF& scout, int current_option,
                               std::int32_t weight, bool youth_pool);
// Grades 0..5 of both estimates against the club standard S and the scout's club's reputation R.
void grade_estimate(SCOUT_ESTIMATE& estimate, std::int32_t standard, std::int32_t club_reputation);

// The texts of the news types 5001, 5002 and 5003: headline (mode 0) or body; 1, or 0 after an error report
// for an item that names no target.
int get_scout_started_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_scout_progress_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
int get_recommended_player_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
