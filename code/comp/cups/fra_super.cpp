// The French champions' trophy: the league champion against the cup winner (the league runner-up when one club
// won both) in late July, at one of the nation's largest grounds drawn each season (the fifth in 2000).
#include "base/random.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

class FRA_SUPER : public TWO_TEAM_TROPHY {
public:
    FRA_SUPER(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        open_trophy(year, competition, 12, false);
    }
    int set_teams() override
    {
        clear_entrants(2);
        CLUB* champion = past_team(FRENCH_FIRST_DIVISION, 0);
        CLUB* holder = past_team(FRENCH_CUP, 0);
        if (champion && champion == holder) holder = past_team(FRENCH_FIRST_DIVISION, 1);
        const bool a = set_entrant(0, champion, "league champion");
        const bool b = set_entrant(1, holder, "cup winner or league runner-up");
        return a && b ? 1 : 0;
    }
    KNOCKOUT_ROW trophy_row() override
    {
        // One of the fourth to ninth largest grounds of the nation.
        static constexpr std::int32_t grounds[] = {0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000};
        const std::int32_t venue = season_year == 2000 ? 0x400 : grounds[random_number(6)];
        KNOCKOUT_ROW row = trophy_round({5, Jul, 0, Sa}, {24, Jul, 0, Sa}, evening, venue, 1);
        row.match_money = 60000;
        return row;
    }
};

}  // namespace

std::unique_ptr<COMP> construct_fra_super(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<FRA_SUPER>(year, record);
}
