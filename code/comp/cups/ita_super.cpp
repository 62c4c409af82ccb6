// The Italian super cup: the league champion against the cup winner (the cup runner-up when the champion won
// the cup too), no draw, extra time and penalties. Its match is played on the Saturday nearest 25 August in the
// evening at the national stadium.
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"

using namespace cup_dates;

namespace {

constexpr std::uint8_t italian_super_ruling_body_index = 17;

class ITA_SUPER : public TWO_TEAM_TROPHY {
public:
    ITA_SUPER(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 9;
        substitutions = 3;
        open_trophy(year, competition, italian_super_ruling_body_index, false);
    }
    int set_teams() override
    {
        clear_entrants(2);
        const CLUB_COMP* league = comp_record(ITALIAN_SERIE_A);
        const CLUB_COMP* cup = comp_record(ITALIAN_CUP);
        const CLUB* champion = league ? get_comp_history_team(league, 0) : nullptr;
        const CLUB* holder = cup ? get_comp_history_team(cup, 0) : nullptr;
        if (champion && champion == holder) holder = get_comp_history_team(cup, 1);
        const bool a = set_entrant(0, champion, "league champion");
        const bool b = set_entrant(1, holder, "cup winner or cup runner-up");
        return a && b ? 1 : 0;
    }
    KNOCKOUT_ROW trophy_row() override { return trophy_round({5, Jul, 0, Sa}, {25, Aug, 0, Sa}, evening, 4, 0x203); }
};

}  // namespace

std::unique_ptr<COMP> construct_ita_super(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<ITA_SUPER>(year, record);
}
