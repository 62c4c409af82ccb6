// The dressing rooms between matches: morale nudged by pay and influence in the squad, friendships and
// quarrels between team-mates, dislikes of a manager or a team-mate turned into news and grievances, and a
// rotating sample of players given the chance to go absent without leave.
#pragma once

#include <cstdint>

struct CLUB;

// For about one club in seven each evening: each contracted player's morale moves by his mood and his
// share of the squad's influence (a squad of fewer than 16 counts the missing ones as 10 each).
void update_squad_moods();
// Ten random pairs of team-mates make friends or fall out; then, except on days of the year divisible by
// 50, each contracted player's dislike of a squad member may become news and a grievance (on those days
// only about one club in a hundred is checked, through check_club_unrest).
void update_player_relationships();
// The dislike of each contracted squad member towards the first other squad member he dislikes.
void check_club_unrest(CLUB& club);
// The absence check of STAFF count / 250 consecutive persons from a random start.
void check_players_going_awol();

// The unrest gate: each player passes once every 14 days, (day of year + id) mod 14 = 0.
bool passes_unrest_gate(std::int32_t id, int day_of_year);
// The first person and the number of persons the absence check looks at for a table of `count` persons.
struct AWOL_SAMPLE {
    std::int32_t first = 0;
    std::int32_t length = 0;
};
AWOL_SAMPLE draw_awol_sample(std::int32_t count);
// The chance (1 in the result) of the quiet player's absence: P6 + 100 under 30 days at the club, + 50 under
// 90, + 25 under 180, + 0 after.
int awol_chance(int p6, int days_at_club);
