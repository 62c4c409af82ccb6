// The English charity shield: the league champion against the cup winner (the league runner-up when the
// champion won the cup too), one match in August at the national stadium.
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/english_levels.h"
#include "code/database/names/index_global_names.h"

using namespace cup_dates;

namespace {

// A two-club trophy whose entrants come from the histories of two other competitions, so both must
// have recorded last season's result before set_teams runs.
class ENG_CHARITY : public TWO_TEAM_TROPHY {
public:
    ENG_CHARITY(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 7;
        substitutions = 6;
        pot = 300000;
        prize_fund = 300000;
        // Comes after the settings above, so opening the trophy works with them already in place.
        open_trophy(year, competition, english_ruling_body_index, true);
    }
    int setup_rules() override
    {
        // Set again ahead of the base class's rules, so they start from this amount whatever the
        // field held.
        prize_fund = 300000;
        return TWO_TEAM_TROPHY::setup_rules();
    }
    int set_teams() override
    {
        const ENGLISH_LEVELS lv = english_levels();
        clear_entrants(2);
        const CLUB_COMP* league = comp_record(lv.level[0]);
        const CLUB_COMP* cup = comp_record(ENGLISH_FA_CUP);
        const CLUB* champion = league ? get_comp_history_team(league, 0) : nullptr;
        const CLUB* holder = cup ? get_comp_history_team(cup, 0) : nullptr;
        // The null tests also protect the runner-up lookup: a champion exists only if the league
        // record does, and two missing clubs do not count as a double winner.
        if (champion && holder && champion == holder) holder = get_comp_history_team(league, 1);
        // Both places are set before the results are combined, so a missing champion does not keep
        // the second club out.
        const bool a = set_entrant(0, champion, "league champion");
        const bool b = set_entrant(1, holder, "cup winner or league runner-up");
        return a && b ? 1 : 0;
    }
    KNOCKOUT_ROW trophy_row() override { return trophy_round({5, Jul, 0, Sa}, {6, Aug, 0, Su}, afternoon, 4, 1); }
};

}  // namespace

std::unique_ptr<COMP> construct_eng_charity(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<ENG_CHARITY>(year, record);
}
