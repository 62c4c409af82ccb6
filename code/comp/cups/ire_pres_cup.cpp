// The Irish president's cup: one match between the two best-placed Leinster clubs of last season's first
// division (the best placed of all fills a place no Leinster club takes).
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/irish_cups.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

class IRE_PRES_CUP : public TWO_TEAM_TROPHY {
public:
    IRE_PRES_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        open_trophy(year, competition, irish_ruling_body_index, false);
    }

    int set_teams() override
    {
        // Indexed by last season's position minus one, so walking it goes from best to worst.
        // Positions outside 1-12 are ignored, and of two clubs with the same position the later in
        // the club table stays.
        CLUB* by_position[12] = {};
        for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
            CLUB* club = club_at(c);
            if (!club || !club_in_division(*club, IRISH_PREMIER_DIVISION)) continue;
            const int position = club->last_position;
            if (position >= 1 && position <= 12) by_position[position - 1] = club;
        }
        clear_entrants(2);
        CLUB* chosen[2] = {nullptr, nullptr};
        int next = 0;
        for (CLUB* club : by_position)
            if (club && next < 2 && is_leinster_club(club)) chosen[next++] = club;
        // An empty second place covers both one Leinster club and none. With a single one, placed
        // fourth, it meets the club placed first; with none, the first and second meet. Skipping
        // clubs already chosen keeps a club from meeting itself.
        if (!chosen[1])
            for (CLUB* club : by_position) {
                if (!club || club == chosen[0] || club == chosen[1]) continue;
                if (!chosen[0]) chosen[0] = club;
                else if (!chosen[1]) chosen[1] = club;
            }
        // Both results are stored before they are combined, so the second place is set even when
        // the first fails.
        const bool a = set_entrant(0, chosen[0], "first-division club");
        const bool b = set_entrant(1, chosen[1], "second first-division club");
        return a && b ? 1 : 0;
    }

    KNOCKOUT_ROW trophy_row() override { return trophy_round({5, Jul, 0, Sa}, {4, Aug, 0, Fr}, evening, 0x400, 3); }
};

}  // namespace

std::unique_ptr<COMP> construct_ire_pres_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<IRE_PRES_CUP>(year, record);
}
