// A league fixture of the first two Premier Division clubs of the loaded world for the benchmarks that hand a
// played match to a subsystem: both starting elevens and three substitutes each, every player rated.
#pragma once

#include <cstdint>
#include <cstring>

#include "code/comp/key_nation.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_stats_block.h"

namespace bench {

// with_score: the fixture also carries its result (3-1, no extra time) and the lines their players and goals
// (two for the tenth man), as a match played out leaves them.
inline void make_premier_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK& block, bool with_score)
{
    DATABASE_TABLES& db = database_tables();
    std::memset(static_cast<void*>(&fixture), 0, sizeof fixture);
    block = make_stats_block();
    fixture.comp_id = ENGLISH_PREMIER_DIVISION;
    fixture.kind = 2;
    if (with_score) {
        fixture.stage_index = -1;
        fixture.home_level = fixture.away_level = 1;
        fixture.home_goals = 3;
        fixture.away_goals = 1;
        fixture.home_goals_extra = fixture.away_goals_extra = 255;
    }
    fixture.home_id = fixture.away_id = -1;
    for (const CLUB& club : db.clubs.counted()) {
        if (club.division != ENGLISH_PREMIER_DIVISION) continue;
        if (fixture.home_id < 0) fixture.home_id = club.id;
        else if (fixture.away_id < 0) fixture.away_id = club.id;
    }
    for (int side = 0; side < 2; ++side) {
        const CLUB* club = db.clubs.get(side == 0 ? fixture.home_id : fixture.away_id);
        int row = 0;
        for (int k = 0; club && k < 50 && row < 14; ++k) {
            const STAFF* person = db.staff.get(club->squad[k]);
            if (!person || !db.players.get(person->player)) continue;
            MATCH_PLAYER_LINE& line = block.teams[side].lines[row];
            line.person = person->id;
            if (with_score) {
                line.player = person->player;
                line.goals = row == 9 ? 2 : 0;
            }
            line.pitch_state = 0;
            line.rating = static_cast<std::uint8_t>(5 + row % 5);
            line.minute_on = row >= 11 ? std::int8_t{70} : std::int8_t{-1};
            ++row;
        }
    }
}

}  // namespace bench
