// The Asian Cup Winners' Cup: the Club Championship's two zones of 16 clubs, one a nation, with three
// two-legged rounds each (the last in March of the next year); the zones' two survivors each meet in the final
// four in May. No club of the Club Championship plays in it. No round pays prize money.
#include <algorithm>

#include "code/comp/comp_objects.h"
#include "code/comp/comp_util.h"
#include "code/comp/eurocomp/asian_zone_cup.h"
#include "code/comp/key_nation_scan.h"
#include "code/comp/knockout_row.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

using namespace cup_dates;

namespace eurocomp {

namespace {

// Builds and runs a cup on the two-zone base class, then brings the zones together in a final
// four. The constructor opens the zones, select_slots supplies the 32 places, and next_stage turns
// the survivors into two semi-finals. Stage numbers steer the records: 0 and below is a zone
// round, above that the final four. The free functions find the Club Championship and test its
// entrants, so its clubs must be chosen before this cup's places are filled.
constexpr std::uint8_t asia_cup_winner_asian_body = 41;
// Stage 0 is the West zone, so the final four comes next at 1; the East zone is the cup itself and
// has no entry in stages.
constexpr int asia_cup_winner_final_four_stage = 1;
// Equal to the code of the semi-final row in asian_final_four_rows; the two must change together.
constexpr std::int16_t survivor_code = 130;


class ASIA_CUP_WINNER : public ASIAN_ZONE_CUP {
public:
    // open_zones runs here, not in the base constructor, where this class's overrides are not yet
    // in force and select_slots is still pure virtual.
    ASIA_CUP_WINNER(const CUP_ROW& cup_row, std::int16_t year, CLUB_COMP* competition)
        : ASIAN_ZONE_CUP(cup_row, asia_cup_winner_final_four_stage)
    {
        open_zones(year, competition);
    }

    // The zones' survivors E1, W1, E2, W2: each semi-final an East club against a West club.
    void next_stage() override
    {
        // Only a built West zone with no final four leaves last_stage at 0, so a second call
        // cannot replace the final four.
        if (last_stage != 0) return report("next_stage asked after the last stage", last_stage);
        const std::vector<std::int32_t> east = zone_survivors(asian_east, 2);
        const std::vector<std::int32_t> west = zone_survivors(asian_west, 2);
        if (east.size() < 2 || west.size() < 2) {
            // One number carries both counts: two East survivors and one West give 21.
            report("a zone ended with fewer than two survivors", static_cast<int>(east.size() * 10 + west.size()));
            // Marks the final four as reached though none was built; its entry in stages stays
            // null, which record_winners checks for.
            last_stage = asia_cup_winner_final_four_stage;
            return;
        }
        make_final_four({east[0], west[0], east[1], west[1]}, asian_final_four_rows(season_year, {15, Apr, 1, Su}));
    }

    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override
    {
        if (stage <= 0) return zone_staff_records(team, fate, fixture, 3, survivor_code);
        return final_four_staff_records(team, fate, fixture, match_stats);
    }

    // In the zones, values 1 to 4 are translated to the places rank_teams uses; anything else
    // passes unchanged. The worst place has its own table, where 1 becomes 7 instead of 1.
    // Expected 2, best 1 and worst 3 are stored as 9, 1 and 17.
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst) override
    {
        std::uint8_t v[3] = {expected, best, worst};
        if (stage <= 0) {
            static constexpr std::uint8_t outer[5] = {0, 1, 9, 17, 17};
            static constexpr std::uint8_t third[5] = {0, 7, 9, 17, 17};
            for (int i = 0; i < 3; ++i)
                if (v[i] >= 1 && v[i] <= 4) v[i] = i == 2 ? third[v[i]] : outer[v[i]];
        }
        set_team_outcome_codes(team, v[0], v[1], v[2]);
    }

protected:
    std::vector<std::int32_t> select_slots() override
    {
        return asian_cup_winners_slots(record, asian_club_championship_object());
    }
};

// The 16 entrants are the East zone alone; the West zone's 16 enter through stage 0.
const CUP_ROW asia_cup_winner_rows[] = {
    {.stem = "asia_cup_winner", .record = &ASIAN_CUP_WINNERS_CUP, .ruling_body = asia_cup_winner_asian_body, .entrants = 16,
     .pot = 4000000, .go_on_short = true, .rounds = asian_zone_rows, .make = make_cup_class<ASIA_CUP_WINNER>},
};

// The last winner of a nation's cup while the nation is played; its runner-up for a winner already entered;
// none when both are.
const CLUB* cup_winner_of(std::int32_t cup_global, std::int32_t nation_global, std::span<const std::int32_t> slots,
                          COMP* championship)
{
    const DATABASE_TABLES& t = database_tables();
    const NATION* nation = nation_global >= 0 ? t.nations.get(nation_global) : nullptr;
    const CLUB_COMP* cup = cup_global >= 0 ? t.comps.get(cup_global) : nullptr;
    if (!nation || !nation->selection_flags || !cup) return nullptr;
    const auto entered = [&](const CLUB* club) {
        return std::find(slots.begin(), slots.end(), std::int32_t{club->id}) != slots.end() ||
               is_in_asian_club_championship(championship, *club);
    };
    for (std::int8_t place = 0; place < 2; ++place)
        if (const CLUB* club = get_comp_history_team(cup, place); club && !entered(club)) return club;
    return nullptr;
}

}  // namespace

COMP* asian_club_championship_object()
{
    if (COMP* running = get_comp_object(ASIAN_CHAMPIONS_CUP)) return running;
    // An entry with a continent but no nation is a continental body. The pointer returned is still
    // owned by that entry.
    for (KEY_NATION& entry : key_nation_entries()) {
        if (entry.nation || !entry.continent || !is_named(entry.continent->id, ASIA)) continue;
        for (const std::unique_ptr<COMP>& comp : entry.comps)
            if (comp && is_named(comp->id(), ASIAN_CHAMPIONS_CUP)) return comp.get();
    }
    return nullptr;
}

bool is_in_asian_club_championship(COMP* championship, const CLUB& club)
{
    // A null or different competition fails the cast and answers false, so without a Club
    // Championship no club is kept out.
    auto* cup = dynamic_cast<ASIAN_ZONE_CUP*>(championship);
    if (!cup) return false;
    for (int zone = asian_east; zone <= asian_west; ++zone)
        if (const CUP* zone_cup = cup->zone_cup(zone))
            for (const CUP_ENTRANT& e : zone_cup->entrants)
                if (e.team == club.id) return true;
    return false;
}

std::vector<std::int32_t> asian_cup_winners_slots(const CLUB_COMP* competition, COMP* championship)
{
    std::vector<std::int32_t> slots(32, -1);
    const CLUB* holder = competition ? get_comp_history_team(competition, 0) : nullptr;
    // The holder is placed without marking his nation, so a second club of that nation can still
    // enter through the walk.
    if (holder && !is_in_asian_club_championship(championship, *holder))
        slots[asian_zone_of(holder->nation) == asian_east ? 0 : 16] = holder->id;
    std::vector<CLUB*> candidates;
    // Cup winners head the list and so claim their nation's place before the other clubs are
    // tried.
    for (const auto& [cup, nation] : {std::pair{JAPANESE_EMPEROR_S_CUP, JAPAN}, std::pair{SOUTH_KOREA_FA_CUP, SOUTH_KOREA}})
        if (const CLUB* winner = cup_winner_of(cup, nation, slots, championship)) candidates.push_back(club_at(winner->id));
    const std::int32_t except[] = {slots[0], slots[16]};
    std::vector<CLUB*> rest = asian_candidates(except);
    // The count never exceeds the list: 25 clubs give 25, 300 give 40.
    if (!rest.empty())
        shuffle_top_entries(rest.data(), static_cast<std::int16_t>(rest.size()),
                            static_cast<std::int16_t>(std::min<std::size_t>(rest.size(), 40)));
    candidates.insert(candidates.end(), rest.begin(), rest.end());
    // A Club Championship club is passed over without taking his nation's place: the nation's next club
    // plays here.
    walk_one_club_a_nation(std::span<std::int32_t, 32>(slots.data(), 32), candidates,
                           [championship](const CLUB& club) { return is_in_asian_club_championship(championship, club); });
    return slots;
}

std::span<const CUP_ROW> asian_cup_winners_rows() { return asia_cup_winner_rows; }

}  // namespace eurocomp
