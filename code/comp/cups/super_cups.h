// The super cups: one table of two-team trophies. Each row names its record, ruling body and match rules,
// where its two clubs come from (a league's champion and a cup's winner, with the runner-up taking the place
// of a club that won both) and its single round; a hook only where a trophy's rule is its own.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "code/comp/cups/cup_shape.h"

class SUPER_CUP;

struct SUPER_CUP_ROW {
    const char* stem = nullptr;
    const std::int32_t* record = nullptr;  // the index global of the trophy's record
    std::uint8_t ruling_body = 0;
    std::uint8_t substitutes = 5;
    std::uint8_t substitutions = 3;
    // The prize fund set for every season (0: none).
    std::int32_t pot = 0;
    bool rank_each_season = false;

    // The two clubs: the league's champion and the cup's winner, the cup's first when `cup_first`. When one
    // club won both, the other place goes to the runner-up of the cup (`runner_up_from_cup`) or of the league.
    const std::int32_t* league = nullptr;
    const std::int32_t* cup = nullptr;
    bool cup_first = false;
    bool runner_up_from_cup = true;
    // A competition with no past winner sends the nation's first club in the club table (another one for the
    // second place).
    bool nation_stands_in = false;
    // What the debug line names when a place stays empty.
    const char* first_is = "league champion";
    const char* second_is = "cup winner or runner-up";

    // The single round.
    CUP_DAY draw;
    CUP_DAY match;
    std::uint8_t part_of_day = cup_dates::evening;
    std::int32_t venue = 0;
    std::int16_t rules = 0;
    std::int16_t draw_flags = 0;
    std::int16_t replay_rules = 0;
    std::int8_t legs = 1;
    std::uint8_t gap = 0;
    std::int32_t match_money = 0;
    std::int32_t winner_prize = 0;

    // Hooks, each optional.
    // The two clubs when the sources cannot say it; replaces them (the answer of TWO_TEAM_TROPHY::set_teams).
    int (*set_teams)(SUPER_CUP& trophy) = nullptr;
    // The round when it changes with the season; replaces the row's.
    KNOCKOUT_ROW (*round)(SUPER_CUP& trophy) = nullptr;
    // The trophy's own class.
    std::unique_ptr<SUPER_CUP> (*make)(const SUPER_CUP_ROW& row, std::int16_t season_year, CLUB_COMP* record) = nullptr;

    // The row's round as the table takes it.
    KNOCKOUT_ROW knockout_row() const;
};

class SUPER_CUP : public TWO_TEAM_TROPHY {
public:
    SUPER_CUP(const SUPER_CUP_ROW& row, std::int16_t season_year, CLUB_COMP* record);
    ~SUPER_CUP() override;

    const SUPER_CUP_ROW& row;

    int set_teams() override;
    KNOCKOUT_ROW trophy_row() override;
    int setup_rules() override;

    using NATIONAL_CUP::clear_entrants;
    using TWO_TEAM_TROPHY::set_entrant;

protected:
    // For a trophy's own class: the row's values set, nothing opened; the class calls open_row() itself.
    explicit SUPER_CUP(const SUPER_CUP_ROW& row);
    void open_row(std::int16_t season_year, CLUB_COMP* record);
};

// Every super cup row, and a row by its stem (null when none).
std::span<const SUPER_CUP_ROW> super_cup_rows();
const SUPER_CUP_ROW* find_super_cup_row(const char* stem);
std::unique_ptr<SUPER_CUP> make_super_cup(const SUPER_CUP_ROW& row, std::int16_t season_year, CLUB_COMP* record);
