// The Dutch super cup: the league champion against the cup winner (the league runner-up when the champion won
// the cup too), at the national stadium.
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"

using namespace cup_dates;

namespace {

// Fills the two sides of a single-row trophy from competition history: the constructor sets the
// walkover flag and opens the trophy, while set_teams and trophy_row supply its sides and dates.
constexpr std::uint8_t dutch_ruling_body_index = 15;

class HOL_SUPER : public TWO_TEAM_TROPHY {
public:
    HOL_SUPER(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        open_trophy(year, competition, dutch_ruling_body_index, false);
    }
    int set_teams() override
    {
        clear_entrants(2);
        const CLUB_COMP* league = comp_record(DUTCH_PREMIER_DIVISION);
        const CLUB_COMP* cup = comp_record(DUTCH_KNVB_CUP);
        const CLUB* champion = league ? get_comp_history_team(league, 0) : nullptr;
        const CLUB* holder = cup ? get_comp_history_team(cup, 0) : nullptr;
        // A non-null champion proves that the league record exists, so this lookup is reached only
        // with a valid record; with both sides null the test fails and the holder stays null.
        if (champion && champion == holder) holder = get_comp_history_team(league, 1);
        // Both results are stored before the && below, so the second side is still entered when
        // the first one fails.
        const bool a = set_entrant(0, champion, "league champion");
        const bool b = set_entrant(1, holder, "cup winner or league runner-up");
        return a && b ? 1 : 0;
    }
    KNOCKOUT_ROW trophy_row() override { return trophy_round({5, Jul, 0, Sa}, {8, Aug, 0, Su}, afternoon, 4, 3); }
};

}  // namespace

std::unique_ptr<COMP> construct_hol_super(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<HOL_SUPER>(year, record);
}
