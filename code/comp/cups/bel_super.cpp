// The Belgian super cup: the league champion at home to the cup winner (the league runner-up when the champion
// won the cup too); in season 2001 the two change places.
#include "code/comp/comp_util.h"
#include "code/comp/cups/belgian_cups.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"

using namespace cup_dates;

namespace {

class BEL_SUPER : public TWO_TEAM_TROPHY {
public:
    BEL_SUPER(std::int16_t year, CLUB_COMP* competition)
    {
        // These settings are in place before open_trophy is called, which ends the construction.
        walkover_empty_places = 1;
        substitutes = 7;
        substitutions = 7;
        open_trophy(year, competition, belgian_ruling_body_index, true);
    }
    int set_teams() override
    {
        clear_entrants(2);
        const CLUB_COMP* league = comp_record(BELGIAN_FIRST_DIVISION);
        const CLUB_COMP* cup = comp_record(BELGIAN_CUP);
        const CLUB* champion = league ? get_comp_history_team(league, 0) : nullptr;
        const CLUB* holder = cup ? get_comp_history_team(cup, 0) : nullptr;
        // The test for a champion keeps two missing clubs from counting as a double winner, and it
        // also guarantees that `league` is not null in the call.
        if (champion && champion == holder) holder = get_comp_history_team(league, 1);
        // The swap follows the double-winner rule, so in 2001 a double winner still meets the
        // runner-up, with the runner-up as entrant 0.
        if (season_year == 2001) std::swap(champion, holder);
        const bool a = set_entrant(0, champion, season_year == 2001 ? "cup winner" : "league champion");
        const bool b = set_entrant(1, holder, season_year == 2001 ? "league champion" : "cup winner or league runner-up");
        // The seeds go with the place and not with the club, so in 2001 the cup winner takes seed
        // 2.
        entrants[0].seed = 2;
        entrants[1].seed = 1;
        return a && b ? 1 : 0;
    }
    KNOCKOUT_ROW trophy_row() override
    {
        // 0x201 includes round_rule_fixed_pairing (0x200).
        KNOCKOUT_ROW row = trophy_round({5, Jul, 0, Sa}, {5, Aug, 0, Sa}, evening, 0, 0x201);
        row.draw_flags = 8;
        return row;
    }
};

}  // namespace

std::unique_ptr<COMP> construct_bel_super(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<BEL_SUPER>(year, record);
}
