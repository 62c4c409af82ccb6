// The Portuguese super cup: the league champion against the cup winner (the cup runner-up when one club won
// both). In 2000 two legs at the clubs' grounds 126 days apart, a third match deciding a level aggregate; in
// every other season one match at the national stadium.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

class POR_SUPER : public TWO_TEAM_TROPHY {
public:
    POR_SUPER(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        open_trophy(year, competition, 23, false);
    }
    int set_teams() override
    {
        clear_entrants(2);
        CLUB* champion = past_team(PORTUGUESE_PREMIER_DIVISION, 0);
        CLUB* holder = past_team(PORTUGUESE_CUP, 0);
        if (champion && champion == holder) holder = past_team(PORTUGUESE_CUP, 1);
        const bool a = set_entrant(0, champion, "league champion");
        const bool b = set_entrant(1, holder, "cup winner or runner-up");
        return a && b ? 1 : 0;
    }
    KNOCKOUT_ROW trophy_row() override
    {
        const bool two_legs = season_year == 2000;
        KNOCKOUT_ROW row = trophy_round({5, Jul, 0, Sa}, {12, Aug, 0, Sa}, afternoon, two_legs ? 0 : 4, two_legs ? 0 : 3);
        row.second_replay_rules = 3;
        row.gap = 126;
        row.legs = two_legs ? 2 : 1;
        return row;
    }
};

}  // namespace

std::unique_ptr<COMP> construct_por_super(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<POR_SUPER>(year, record);
}
