// What the national third levels played in regional groups share: a club's group is its group division, the
// first group is the league's own table and the others are league stages with the league's settings; the
// groups are ranked by reputation in blocks; and the reserve (B) clubs of the two divisions above are settled
// on the finished tables before the season change moves anybody.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/leagues/table_league.h"

class COMP;
class COMP_STATS;
class LEAGUE;
struct CLUB;
struct LEAGUE_MATCH_DAY;

// The clubs of the level whose group division is the group, in database order, at most `wanted`: each club
// beyond is reported and belongs to no league (with `stop_at_surplus` the first one ends the walk).
std::vector<std::int32_t> group_division_clubs(std::int32_t level, std::int32_t group, int wanted, bool stop_at_surplus);

// A group of the parent's level as its stage `index`: the clubs, the parent's points, tie-breaks, place counts
// (or `counts` when given), league flags and importance, no prize; its fixtures are made on the calendar.
std::unique_ptr<COMP> make_group_stage(const LEAGUE& parent, int index, std::int16_t round_code,
                                       std::span<const std::int32_t> clubs, std::span<const LEAGUE_MATCH_DAY> calendar,
                                       const std::uint8_t* counts = nullptr);

// The clubs of each group by reputation, highest first: the club at place p gets the starting position
// `block` * p + 1 (the level's places dealt to the groups in blocks). Reported without statistics.
void rank_groups(COMP_STATS* stats, std::span<LEAGUE* const> groups, int block);

// The clubs of the groups that hold a fate, group by group in table order.
std::vector<CLUB*> group_clubs_with_fate(std::span<LEAGUE* const> groups, std::uint8_t fate, std::int32_t level);

// The reserve (B) clubs on the finished tables of a chain's top, second and grouped third levels:
// - a B club of a top-division club in the second division goes down with a relegated first team (and the
//   best relegated second-division club then stays up); otherwise it stays where it is;
// - a relegated top-division club's B club in the third level stays where it is;
// - a second-division club's B club in the third level goes down with a relegated first team and otherwise
//   never rises;
// every promotion place a B club gives up goes to the next club of its table without a fate.
void settle_reserve_clubs(LEAGUE& top, LEAGUE& second, std::int32_t third_level, std::span<LEAGUE* const> groups,
                          const std::function<LEAGUE*(const CLUB&)>& group_of);

// A row hook's step for the second division above a grouped level: the level joins the chain when it is played
// (`played`) or the nation plays its lower levels.
void link_grouped_level(TABLE_LEAGUE& second, std::int32_t level, bool played);

// Row hooks for a grouped level's league flags: its tables promote, and with the second they also play their
// rounds in calendar order.
void promoting_level_rules(TABLE_LEAGUE& level);
void grouped_level_rules(TABLE_LEAGUE& level);

// The tie-breaks of a third level played in groups: head-to-head, goal difference, goals scored.
inline constexpr std::array<std::uint8_t, 4> grouped_level_tie_breaks = {tie_break_head_to_head,
                                                                         tie_break_goal_difference,
                                                                         tie_break_goals_for, 0};

// A third level played in regional groups: its own table is the first group, stages 0 .. n - 2 the others
// (each built by `create_group`), and a club plays in the group its group division names.
class GROUPED_LEVEL : public TABLE_LEAGUE {
public:
    // The group tables: this league, then stages 0 .. n - 2 (null where a group is not built).
    std::vector<LEAGUE*> groups() const;
    // The group table of a club by its group division (null: none).
    LEAGUE* group_of(const CLUB& club) const;
    // The clubs of each group by reputation, the level's places dealt to the groups in blocks.
    void rank_teams() override;
    // The clubs of every group, group by group in table order.
    void get_team_list(std::vector<std::int32_t>& teams) override;
    // The stages dropped, the season renewed, the groups built and ranked; the boards of every group set
    // their season's aims and retired officials are replaced.
    void start_new_season() override;
    // The row's settings and hook, the level's stages and the first group's calendar.
    int setup_rules() override;
    // The first group: the clubs its group division names, at most the row's; 0 (reported) with fewer.
    int set_teams() override;

    // The exchanges (in the mode) of the chain head above the second division (null: not played) above this
    // level: the reserve (B) clubs settled on the finished tables of the three (settle_reserve_clubs), the
    // chain's exchanges (its walk reaches the first group), then the second division's with each later group,
    // each group's final places recorded first. Without the second division, the chain's exchanges only.
    void head_exchanges(TABLE_LEAGUE& head, LEAGUE* second, int mode);
    // The exchange with the level below: the clubs down go to it and those up join this level, neither keeping
    // a group division.
    void exchange_with_level_below(std::span<CLUB* const> down, std::span<CLUB* const> up, const CLUB_COMP* below);

protected:
    // The row, the group divisions of the level, first (this league's own) to last, and the level's stages.
    GROUPED_LEVEL(const DIVISION_ROW& row, std::vector<std::int32_t> (*group_divisions)(), int stage_total);

    // Builds group i + 2 as stage i (i from 0); false after a report.
    virtual bool create_group(int i) = 0;
    // Group i + 2 as stage i on the stage's calendar, with the clubs its group division names (at most the
    // row's) and the round code: a group short of the row's clubs is reported and not played (null), unless
    // `short_counts` gives the place counts of a group one short.
    LEAGUE* build_group(int i, std::int16_t round_code, const std::uint8_t* short_counts = nullptr);
    // The constructor's steps: the state file, else a new season with its groups.
    void open_groups(std::int16_t year, CLUB_COMP* competition);
    // Builds the groups after the first, up to one that cannot be built, and ranks the clubs.
    void build_groups();

private:
    std::vector<std::int32_t> (*group_divisions_)();
    int stage_total_;
};
