// The league's all-star game: the eastern and western all-star sides, the home side and its host ground (a
// random club ground of the home conference) alternating with the season's parity; the squads are picked a
// week before the match from the fit players of each conference's leading clubs who are not away on duty.
#include "code/comp/cups/usa_mls_all_stars.h"

#include <algorithm>

#include "base/date.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/league.h"
#include "code/comp/leagues/usa_mls.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/match/team_picker.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

using namespace cup_dates;

namespace {

// Picks the home side and its ground from the season's parity, then fills both squads from the
// league tables shortly before the match. set_teams runs on the two fixed all-star club records
// and lends the home one a real club's stadium. daily_update waits for the pick day and calls
// pick_squads, which takes the match date from the round table built from trophy_row, gathers
// names through all_star_candidates and writes ids into the sides' own squad arrays. The players'
// club links are not touched, so a picked player stays with his club.
constexpr std::int16_t eastern_conference = 1043;
constexpr std::int16_t western_conference = 1044;
constexpr int injured = 2;
// The length must stay equal to the count of 20 given to pick_players_for_positions, to the size
// of picked and to the number of squad places written back.
constexpr std::uint16_t squad_codes[20] = {0x1,   0x1,   0x1,   0x804, 0x84, 0x4,  0x4,  0x204, 0x204, 0x204,
                                           0x810, 0x90,  0x10,  0x10,  0x210, 0x210, 0x40, 0x40, 0x40,  0x40};

// A missing person or player record gives -1, which sorts behind any player with a reputation of 0
// or more.
int current_reputation(const STAFF* person)
{
    const PLAYER* player = person ? database_tables().players.get(person->player) : nullptr;
    return player ? static_cast<int>(player->current_reputation) : -1;
}

class USA_MLS_ALL_STARS : public TWO_TEAM_TROPHY {
public:
    USA_MLS_ALL_STARS(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        open_trophy(year, competition, no_ruling_body, false);
    }

    int set_teams() override
    {
        clear_entrants(2);
        CLUB* east = club_at(MLS_ALL_STARS_EAST);
        CLUB* west = club_at(MLS_ALL_STARS_WEST);
        // Season 2001 is odd, so the east is at home on a ground of conference 1043; season 2002
        // puts the west at home on one of 1044.
        const bool odd = season_year % 2 != 0;
        CLUB* home = odd ? east : west;
        const std::int16_t host = odd ? eastern_conference : western_conference;
        // The host ground: skip a drawn number (0-5) of the home conference's clubs and take the next one's.
        int skip = random_number(6);
        // The walk ends at once without a home side. If the conference has no more clubs than the
        // number skipped, no ground is taken and the side keeps the stadium it had.
        for (std::int32_t c = 0; c < club_table_clubs() && home; ++c) {
            const CLUB* club = club_at(c);
            if (!club || !club_in_division(*club, AMERICAN_MAJOR_LEAGUE) || get_mls_division(club) != host) continue;
            // Clubs of other divisions and conferences were passed over above, so they don't use
            // up the draw. With 2 drawn, the first two matching clubs count it down to 0 and the
            // third lends its ground.
            if (skip-- > 0) continue;
            home->stadium = club->stadium;
            break;
        }
        for (CLUB* side : {east, west})
            if (side && record) side->nation = record->nation;
        // Both places are set before the results are joined, so a failure on the home side doesn't
        // keep the away side from being entered.
        const bool a = set_entrant(0, home, "home all-star side");
        const bool b = set_entrant(1, odd ? west : east, "away all-star side");
        return a && b ? 1 : 0;
    }

    KNOCKOUT_ROW trophy_row() override
    {
        KNOCKOUT_ROW row = trophy_round({15, Jun, 0, Sa}, {2, Aug, 0, Su}, afternoon, 0, 0x20);
        row.kind = 8;
        return row;
    }

    bool daily_update(const DATE& today, int evening) override
    {
        // This is seven days before the 2 August match day in trophy_row, and both carry the same
        // weekday; a change to one date needs the same change to the other.
        const DATE pick_day = DATE::DATE_from_dmy(26, Jul, today.year, Su);
        if (evening != 0 && today == pick_day) pick_squads();
        return TWO_TEAM_TROPHY::daily_update(today, evening);
    }

private:
    void pick_squads()
    {
        // Without a round there is no match date to test national duty against, and the squads
        // stay as they were.
        if (round_table.empty()) return;
        const CUP_ROUND row = round_table[0];
        const DATE match = DATE::DATE_from_day_of_year(row.match_day, static_cast<std::uint16_t>(season_year + row.match_year_offset));
        COMP* league = get_comp_object(AMERICAN_MAJOR_LEAGUE);
        // The league object itself holds the eastern table, while its stages 0 and 1 hold the
        // central and western ones. A failed cast gives null, and from_rows then adds nothing for
        // that table.
        auto* eastern = dynamic_cast<LEAGUE*>(league);
        auto* central = league ? dynamic_cast<LEAGUE*>(league->get_stage(0)) : nullptr;
        auto* western = league ? dynamic_cast<LEAGUE*>(league->get_stage(1)) : nullptr;
        for (const std::int16_t code : {eastern_conference, western_conference}) {
            CLUB* side = club_at(code == eastern_conference ? MLS_ALL_STARS_EAST : MLS_ALL_STARS_WEST);
            if (!side) continue;
            std::vector<STAFF*> candidates;
            // Takes the clubs in the first four rows of a table. The central table serves both
            // sides, so there by_all_star_side keeps just the clubs whose all-star division is the
            // one being filled.
            const auto from_rows = [&](LEAGUE* table, bool by_all_star_side) {
                for (std::size_t r = 0; table && r < 4 && r < table->table.size(); ++r) {
                    const CLUB* club = club_at(table->table[r].team);
                    if (!club || (by_all_star_side && get_mls_all_star_division(club) != code)) continue;
                    for (STAFF* person : all_star_candidates(*club, match))
                        if (candidates.size() < 300) candidates.push_back(person);
                }
            };
            from_rows(code == eastern_conference ? eastern : western, false);
            from_rows(central, true);
            // All 50 places are emptied although only the first 20 are filled below, so nobody
            // from an earlier pick remains, even when there are no candidates.
            for (int k = 0; k < 50; ++k) side->squad[k] = no_link;
            // Equal reputations keep the order in which they were gathered: the conference's own
            // table before the central one, and higher rows before lower ones.
            std::stable_sort(candidates.begin(), candidates.end(),
                             [](const STAFF* a, const STAFF* b) { return current_reputation(a) > current_reputation(b); });
            // Cutting after the sort drops the players with the lowest reputation.
            if (candidates.size() > 127) candidates.resize(127);
            if (candidates.size() < 30)
                debug_text("%s %d: %d all-star candidates", record ? record->name : "?", season_year, static_cast<int>(candidates.size()));
            if (candidates.empty()) continue;
            STAFF* picked[20] = {};
            pick_players_for_positions(candidates.data(), static_cast<int>(candidates.size()), squad_codes, 20, 0, picked, 2,
                                       side, nullptr, nullptr, 0, nullptr, nullptr, 0, nullptr);
            for (int k = 0; k < 20; ++k) side->squad[k] = picked[k] ? +picked[k]->id : +no_link;
        }
    }
};

}  // namespace

std::vector<STAFF*> all_star_candidates(const CLUB& club, const DATE& match_date)
{
    std::vector<STAFF*> out;
    const INJURY_SERVICES& injuries = service<INJURY_SERVICES>();
    const NATIONAL_DUTY_ON_DATE_SERVICES& duty = service<NATIONAL_DUTY_ON_DATE_SERVICES>();
    for (int k = 0; k < 50; ++k) {
        STAFF* person = database_tables().staff.get(club.squad[k]);
        if (!person || person->player < 0 || !database_tables().players.get(person->player)) continue;
        // A squad array can name players of other clubs, as the all-star sides' arrays do after a
        // pick, so the player's own club link decides.
        if (person->club != club.id) continue;
        if (injuries.get_injury_status(*person) == injured) continue;
        // Duty is asked for the match date, not for the day of the pick.
        if (duty.get_duty_team(*person, match_date) >= 0) continue;
        out.push_back(person);
    }
    return out;
}

bool is_representative_side(const CLUB* club)
{
    if (!club) return false;
    if (is_national_team(club)) return true;
    const std::int32_t id = club->id;
    // A negative global matches no club; without that test, a club whose id is also negative would
    // count as an all-star side.
    return (MLS_ALL_STARS_EAST >= 0 && id == MLS_ALL_STARS_EAST) || (MLS_ALL_STARS_WEST >= 0 && id == MLS_ALL_STARS_WEST);
}

std::unique_ptr<COMP> construct_usa_mls_all_stars(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<USA_MLS_ALL_STARS>(year, record);
}
