// One knock-out round as a competition's table writes it, with designated initialisers: its nominal dates
// (moved to their weekdays for the season), its rules and counts, and its money. The rows of a season become
// the round table (CUP_ROUND) the cup keeps and saves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "code/comp/cup_round.h"

// Months and weekdays of the round tables. Constants only, so that a table's source may use the whole namespace
// in a unity batch (cmake/tactivo.cmake).
namespace cup_dates {
inline constexpr std::int8_t Jan = 0, Feb = 1, Mar = 2, Apr = 3, May = 4, Jun = 5, Jul = 6, Aug = 7, Sep = 8, Oct = 9,
                             Nov = 10, Dec = 11;
inline constexpr std::int8_t Mo = 0, Tu = 1, We = 2, Th = 3, Fr = 4, Sa = 5, Su = 6, any_day = -1;
inline constexpr std::uint8_t morning = 0, afternoon = 1, evening = 2;
}  // namespace cup_dates

// A winner's prize of -1: the round's share of the cup's pot (the loser's -1 too: three quarters and one).
inline constexpr std::int32_t pot_share = -1;

// A nominal date: the day of the month, the month (0-11), the year's offset from the season year and the
// weekday the date moves to (any_day: the date itself).
struct CUP_DAY {
    std::int8_t day = 1;
    std::int8_t month = 0;
    std::int8_t year = 0;
    std::int8_t weekday = cup_dates::any_day;
};

struct KNOCKOUT_ROW {
    CUP_DAY draw = {};
    CUP_DAY match = {};
    std::uint8_t part_of_day = cup_dates::evening;
    std::int32_t venue = 0;
    std::int16_t code = 0;
    std::int16_t draw_flags = 0;
    std::int16_t first_rules = 0;
    std::int16_t replay_rules = 0;
    std::int16_t second_replay_rules = 0;
    std::uint8_t kind = 4;
    std::int16_t teams = 0;
    std::int16_t ties = 0;
    std::int16_t new_entrants = 0;
    std::int16_t first_new = 0;
    std::int8_t replays = 0;
    std::int8_t legs = 1;
    std::uint8_t gap = 0;  // days to a first replay, or to the second leg
    std::int32_t match_money = 0;
    std::int32_t winner_prize = pot_share;
    std::int32_t loser_prize = 0;
};

// A round as a cup's table writes it: its dates, its teams and new entrants, and what it does not take from the
// cup's rules or from its place in the table (an empty field: the cup's, or the derived value).
struct KNOCKOUT_ROUND {
    CUP_DAY draw{}, match{};
    std::optional<std::uint8_t> part_of_day{};
    std::optional<std::int32_t> venue{};
    std::optional<std::int16_t> code{}, draw_flags{}, first_rules{}, replay_rules{}, second_replay_rules{};
    std::optional<std::uint8_t> kind{};
    std::int16_t teams = 0;
    std::optional<std::int16_t> ties{};
    std::int16_t new_entrants = 0;
    std::optional<std::int16_t> first_new{};
    std::optional<std::int8_t> replays{}, legs{};
    std::optional<std::uint8_t> gap{};
    std::optional<std::int32_t> match_money{}, winner_prize{}, loser_prize{};
};

// The row of a round: what the round leaves empty comes from the cup's row (its rules, money, venue, kind,
// replays, legs and gap), and by the round's place: half its teams tie; its code is the final's (150), the
// semi-finals' (130) or the quarter-finals' (120) for the last three rows and the previous row's plus ten
// before them (10 for the first row); a round with new entrants takes them after those the rows before it
// entered (`entered`), one without has 0 for its first.
constexpr KNOCKOUT_ROW knockout_row(const KNOCKOUT_ROW& cup, const KNOCKOUT_ROUND& round, std::size_t rows_after,
                                    std::int16_t previous_code, std::int16_t entered)
{
    constexpr std::int16_t last_codes[] = {150, 130, 120};
    KNOCKOUT_ROW row = cup;
    row.draw = round.draw;
    row.match = round.match;
    row.part_of_day = round.part_of_day.value_or(cup.part_of_day);
    row.venue = round.venue.value_or(cup.venue);
    const std::int16_t next_code = static_cast<std::int16_t>(previous_code + 10);
    row.code = round.code.value_or(rows_after < 3 ? last_codes[rows_after] : next_code);
    row.draw_flags = round.draw_flags.value_or(cup.draw_flags);
    row.first_rules = round.first_rules.value_or(cup.first_rules);
    row.replay_rules = round.replay_rules.value_or(cup.replay_rules);
    row.second_replay_rules = round.second_replay_rules.value_or(cup.second_replay_rules);
    row.kind = round.kind.value_or(cup.kind);
    row.teams = round.teams;
    row.ties = round.ties.value_or(static_cast<std::int16_t>(round.teams / 2));
    row.new_entrants = round.new_entrants;
    row.first_new = round.first_new.value_or(round.new_entrants > 0 ? entered : std::int16_t{0});
    row.replays = round.replays.value_or(cup.replays);
    row.legs = round.legs.value_or(cup.legs);
    row.gap = round.gap.value_or(cup.gap);
    row.match_money = round.match_money.value_or(cup.match_money);
    row.winner_prize = round.winner_prize.value_or(cup.winner_prize);
    row.loser_prize = round.loser_prize.value_or(cup.loser_prize);
    return row;
}

// A cup's round table from its rules (a row whose dates, code and counts are not read) and its rounds.
template <std::size_t N>
constexpr std::array<KNOCKOUT_ROW, N> knockout_rounds(const KNOCKOUT_ROW& cup, const KNOCKOUT_ROUND (&rounds)[N])
{
    std::array<KNOCKOUT_ROW, N> rows{};
    std::int16_t code = 0, entered = 0;
    for (std::size_t i = 0; i < N; ++i) {
        rows[i] = knockout_row(cup, rounds[i], N - 1 - i, code, entered);
        code = rows[i].code;
        entered = static_cast<std::int16_t>(entered + rounds[i].new_entrants);
    }
    return rows;
}

// The rows of a table for a season: dates moved to their weekdays, each row's index, no television slots.
std::vector<CUP_ROUND> make_round_rows(std::span<const KNOCKOUT_ROW> rows, int season_year);
