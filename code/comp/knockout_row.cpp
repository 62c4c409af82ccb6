// The round table of a season from a competition's knock-out rows.
#include "code/comp/knockout_row.h"

#include "code/comp/cup.h"

// Builds one CUP_ROUND for each knock-out row, in the same order, so that round_key equals the
// row's position. Dates go through the two setters with season_year, while rules, counts and money
// are copied as they stand, a prize of pot_share included.
std::vector<CUP_ROUND> make_round_rows(std::span<const KNOCKOUT_ROW> data, int season_year)
{
    std::vector<CUP_ROUND> rows(data.size(), CUP_ROUND{});
    for (std::size_t i = 0; i < data.size(); ++i) {
        const KNOCKOUT_ROW& d = data[i];
        const int r = static_cast<int>(i);
        set_round_draw_date(rows, r, d.draw.day, d.draw.month, d.draw.year, d.draw.weekday, season_year);
        set_round_match_date(rows, r, d.match.day, d.match.month, d.match.year, d.match.weekday, d.part_of_day,
                             season_year, d.venue);
        CUP_ROUND& row = rows[i];
        row.round_code = d.code;
        row.round_key = static_cast<std::int16_t>(r);
        row.draw_flags = d.draw_flags;
        row.first_match_rules = d.first_rules;
        row.second_match_rules = d.replay_rules;
        row.third_match_rules = d.second_replay_rules;
        row.fixture_kind = d.kind;
        row.team_count = d.teams;
        row.tie_count = d.ties;
        row.new_entrant_count = d.new_entrants;
        row.first_new_entrant = d.first_new;
        row.replays_allowed = d.replays;
        // A row with 0 legs is taken as a single match.
        row.legs = d.legs == 0 ? 1 : d.legs;
        row.days_to_replay = d.gap;
        // Each slot starts with 0 and three -1 values, which zero-filling the row would not give.
        for (CUP_TV_SLOT& slot : row.tv_slots) slot = CUP_TV_SLOT{0, -1, -1, -1};
        row.appearance_money = d.match_money;
        row.winner_prize = d.winner_prize;
        row.loser_prize = d.loser_prize;
    }
    return rows;
}
