// An award set: the awards of one nation, body or tournament, the month's ratings when it gives monthly
// awards, and the decision operations its subclass calls on its fixed dates.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "code/award/award.h"

class STATE_STREAM;
class TEAM_AWARD;
class MONTH_RATINGS;
class YEAR_RATINGS;
struct DATE;
struct FIXTURE;
struct MATCH_STATS_BLOCK;

enum : std::int8_t { award_scope_nation = 1, award_scope_continent = 2, award_scope_world = 4 };

class NATION_AWARDS {
public:
    NATION_AWARDS(std::int32_t set_index, std::int8_t scope, std::int32_t nation);
    virtual ~NATION_AWARDS();
    NATION_AWARDS(const NATION_AWARDS&) = delete;
    NATION_AWARDS& operator=(const NATION_AWARDS&) = delete;

    // The evening pass: the set's decision days, then the month change of the month ratings.
    virtual void daily_update(const DATE& today);
    // A played fixture of the set's nation: its ratings go to the month ratings.
    virtual void process_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& stats);
    // The month's awards, decided before the month ratings restart.
    virtual void end_of_month() {}

    // The set's block of awards.dat: every award's block in order, an int32 flag for the month ratings and
    // their block when present.
    void describe(STATE_STREAM& stream);

    std::int32_t set_index() const { return set_index_; }
    std::int8_t scope() const { return scope_; }
    std::int32_t nation() const { return nation_; }
    int count() const { return static_cast<int>(awards_.size()); }
    // The award at the index; null for an empty entry or an index out of range.
    AWARD* award(int index) const;
    MONTH_RATINGS* month_ratings() const { return month_ratings_.get(); }

    // The decision operations. Each records nothing unless exactly three persons are found.
    void decide_year_award(const DATE& today, YEAR_AWARD* award, YEAR_RATINGS* ratings, std::int32_t nation,
                           std::int32_t club_nation, std::int32_t excluded_nation, std::int32_t both_nations,
                           std::int32_t division, int order, int age_limit);
    void decide_manager_of_the_year(const DATE& today, YEAR_AWARD* award, std::int32_t comp_id);
    void decide_from_comp_stats(std::int32_t comp_id, const DATE& today, YEAR_AWARD* award, int age_limit,
                                int position_mask, int statistic, std::int32_t nation, std::int32_t club_nation,
                                std::int32_t excluded_nation, std::int32_t both_nations);
    void decide_team_of_the_season(std::int32_t comp_id, TEAM_AWARD* award);
    // The three most voted of the award's shortlist.
    void decide_voted_award(const DATE& today, YEAR_AWARD* award);
    // The best of a continent's players in the rating list; `chosen` (or none) holds the winners already
    // chosen on the day, who are passed over, and takes the new three.
    void decide_continental_award(const DATE& today, YEAR_AWARD* award, YEAR_RATINGS* ratings, std::int32_t continent,
                                  int position_mask, int order, std::vector<std::int32_t>* chosen);
    // From every player's season statistics; each filter -1 none.
    void decide_from_player_stats(const DATE& today, YEAR_AWARD* award, std::int32_t club_nation, std::int32_t nationality,
                                  std::int32_t excluded_nationality, std::int32_t either_nation, int age_limit,
                                  int position_mask, int statistic);
    // A national-team tournament's best by the statistic, and its side of the tournament.
    void decide_tournament_award(std::int32_t comp_id, const DATE& today, YEAR_AWARD* award, int age_limit,
                                 int position_mask, int statistic);
    void decide_tournament_team(std::int32_t comp_id, TEAM_AWARD* award);
    // The side of the competition's last week with more than 20 players who played (starters and substitutes
    // who came on), searched week by week back to 100 days or to the side's last update; left in the award
    // until the next call (a second call in the same week changes nothing).
    void prepare_weekly_team(std::int32_t comp_id, TEAM_AWARD* award);
    // Called by the award screen before it shows one of the set's awards: a weekly team is chosen then.
    virtual void prepare_award_display(AWARD* /*award*/) {}
    // The league's best manager of the month becomes the award's winner for the month being counted.
    void decide_manager_of_the_month(MONTH_AWARD* award, std::int32_t comp_id);

protected:
    // The awards in creation order; an award whose definition the database lacks stays an empty entry.
    void add_award(std::unique_ptr<AWARD> award);
    void add_empty_award(const char* definition_name);
    void start_month_ratings();

private:
    std::vector<std::unique_ptr<AWARD>> awards_;
    std::unique_ptr<MONTH_RATINGS> month_ratings_;
    std::int32_t nation_;
    std::int8_t scope_;
    std::int32_t set_index_;
};

// The age rule of the decisions: a candidate older than the limit counts and is passed over; one within it
// is taken only after three older ones were passed over. No limit: everybody is taken.
class AGE_RULE {
public:
    explicit AGE_RULE(int age_limit) : limit_(age_limit) {}
    bool takes(int age);

private:
    int limit_;
    int older_ = 0;
};

// The games thresholds of the fraction passes: f from the start (single precision) down by 0.1 while above 0,
// each the truncated product with the match count.
std::vector<int> fraction_thresholds(float start, int match_count);
