// The Japanese super cup: the league champion against the Emperor's cup winner at the national stadium in
// March; a club record without a nation gives way to its competition's runner-up, and so does the cup winner
// when it is also the champion (then the league runner-up when the cup runner-up is the champion too).
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

CLUB* with_nation(std::int32_t comp)
{
    CLUB* club = past_team(comp, 0);
    if (club && club->nation < 0) club = past_team(comp, 1);
    return club;
}

class JAP_SUPER : public TWO_TEAM_TROPHY {
public:
    JAP_SUPER(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        open_trophy(year, competition, 20, true);
    }
    int set_teams() override
    {
        clear_entrants(2);
        CLUB* champion = with_nation(JAPANESE_J_LEAGUE_1);
        CLUB* holder = with_nation(JAPANESE_EMPEROR_S_CUP);
        if (champion && champion == holder) {
            holder = past_team(JAPANESE_EMPEROR_S_CUP, 1);
            if (holder == champion) champion = past_team(JAPANESE_J_LEAGUE_1, 1);
        }
        const bool a = set_entrant(0, champion, "league champion or runner-up");
        const bool b = set_entrant(1, holder, "cup winner or runner-up");
        return a && b ? 1 : 0;
    }
    KNOCKOUT_ROW trophy_row() override
    {
        KNOCKOUT_ROW row = trophy_round({1, Feb, 0, Sa}, {4, Mar, 0, Sa}, afternoon, 4, 1);
        row.winner_prize = 150000;
        return row;
    }
};

}  // namespace

std::unique_ptr<COMP> construct_jap_super(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<JAP_SUPER>(year, record);
}
