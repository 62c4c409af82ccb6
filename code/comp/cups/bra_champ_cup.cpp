// The Brazilian champions cup of the state championships' winners: a preliminary group of three, two groups of
// four (the preliminary winner and runner-up with three clubs each), then two-legged semi-finals and final.
//
// Its nine entries (the team pool) are named clubs at a new game, an empty one taking the best club of its
// region. The cup waits, with no table, until every state championship is complete: on that evening its daily
// update writes the champions into the entries (one region's champion per entry; where regions share an entry,
// the champion with more points a match) and starts the preliminary group. When the championships are still
// not complete the evening before the first group day, the current leaders stand in for the champions. Entry 0
// names a club of the north besides the one the list gives.
#include <algorithm>
#include <cstring>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/conmebol_seeding.h"
#include "code/comp/cup.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/group_cup.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/services/service_slot.h"
#include "code/services/records_history.h"

using namespace cup_dates;

namespace {

constexpr std::uint8_t bra_champ_cup_brazilian_ruling_body_index = 6;
constexpr int bra_champ_cup_entry_total = 9;

// Entry 0 takes whichever of its two names comes later in the club table.
constexpr const char* bra_champ_cup_entry_names[bra_champ_cup_entry_total + 1] = {
    "Paysandu Sport Club", "Clube N\xE1utico Capibaribe", "S\xE3o Raimundo Esporte Clube (AM)",
    "Am\xE9rica Futebol Clube (MG)", "Gr\xEAmio Foot-Ball Porto-Alegrense", "Clube de Regatas do Flamengo",
    "Clube Atl\xE9tico Paranaense", "Sport Club Corinthians Paulista", "Esporte Clube Bahia",
    "Vila Nova Futebol Clube"};
constexpr int entry_of_name[bra_champ_cup_entry_total + 1] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0};

// The state championships and the entry each one's club takes.
struct STATE_ENTRY {
    std::int32_t* comp;
    int entry;
};
const STATE_ENTRY bra_champ_cup_regions[12] = {
    {&BRAZILIAN_CENTRAL_STATE_CHAMPIONSHIP, 0},   {&BRAZILIAN_NORTH_STATE_CHAMPIONSHIP, 0},
    {&BRAZILIAN_NORTHEAST_STATE_CHAMPIONSHIP, 0}, {&BRAZILIAN_GOIAS_STATE_CHAMPIONSHIP, 1},
    {&BRAZILIAN_SANTA_CATARINA_STATE_CHAMPIONSHIP, 1}, {&BRAZILIAN_PERNAMBUCO_STATE_CHAMPIONSHIP, 2},
    {&BRAZILIAN_RIO_DE_JANEIRO_STATE_CHAMPIONSHIP, 3}, {&BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP, 4},
    {&BRAZILIAN_MINAS_GERAIS_STATE_CHAMPIONSHIP, 5}, {&BRAZILIAN_GAUCHO_STATE_CHAMPIONSHIP, 6},
    {&BRAZILIAN_PARANA_STATE_CHAMPIONSHIP, 7},    {&BRAZILIAN_BAHIA_STATE_CHAMPIONSHIP, 8},
};

int bra_champ_cup_region_of(const CLUB& club)
{
    const std::int32_t link = club.other_division;
    for (int r = 0; r < 12; ++r)
        if (*bra_champ_cup_regions[r].comp >= 0 && link == *bra_champ_cup_regions[r].comp) return r;
    return -1;
}

LEAGUE* league_of(std::int32_t comp_id)
{
    COMP* comp = comp_id >= 0 ? get_comp_object(comp_id) : nullptr;
    return comp && comp->kind == comp_kind_league ? static_cast<LEAGUE*>(comp) : nullptr;
}

// The groups of four.
const GROUP_DAY group_stage_days[] = {{9, Jul, 0, Mo, evening}, {16, Jul, 0, Mo, evening}, {20, Jul, 0, Fr, evening}};

// clang-format off
constexpr auto bra_champ_cup_final_rounds = knockout_rounds({.replay_rules = 1, .kind = 6, .legs = 2}, {
    {.draw = {21, Jul, 0, Sa}, .match = {23, Jul, 0, Mo}, .first_rules = 0x200, .teams = 4, .new_entrants = 4,
     .gap = 2},
    {.draw = {26, Jul, 0, Th}, .match = {27, Jul, 0, Fr}, .teams = 2, .gap = 3, .winner_prize = 800000,
     .loser_prize = 400000},
});
// clang-format on

class BRA_CHAMP_CUP : public GROUP_CUP {
public:
    BRA_CHAMP_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        settings = {.pool_size = bra_champ_cup_entry_total, .groups = 3, .fixture_kind = 23,
                    .tie_breaks = {tie_break_wins, tie_break_goal_difference, tie_break_goals_for, tie_break_head_to_head},
                    .qualifiers = 2, .league_flags = 8, .ranking_block = 2, .percent_steps = 2,
                    .ruling_body = bra_champ_cup_brazilian_ruling_body_index, .substitutes = 7, .knockout_entrants = 4,
                    .groups_later = true, .days = group_stage_days, .knockout = bra_champ_cup_final_rounds};
        open(year, competition);
        if (!loaded) set_teams();
    }

    bool chooses_later() const override { return true; }
    int group_size_of(int g) const override { return g == 0 ? 3 : 4; }
    const char* qualified_headline(int stage) const override
    {
        return stage < 0 ? "{}<%s - Team Name(e.g.Ajax)>{} through to group phase"
                         : "{}<%s - Team Name(e.g.Ajax)>{} through to semi final";
    }

    // The entries at a new game: the named clubs, an empty entry the best-reputed club of its region.
    void set_teams()
    {
        std::vector<CLUB*> candidates = clubs_where(200, [](const CLUB& club) { return bra_champ_cup_region_of(club) >= 0; });
        sort_clubs_by_reputation(candidates);
        team_pool.assign(bra_champ_cup_entry_total, -1);
        const std::int32_t brazil = record ? record->nation : -1;
        for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
            const CLUB* club = club_at(c);
            if (!club || club->nation != brazil) continue;
            for (int k = 0; k <= bra_champ_cup_entry_total; ++k)
                if (std::strncmp(club->name, bra_champ_cup_entry_names[k], sizeof club->name) == 0)
                    team_pool[static_cast<std::size_t>(entry_of_name[k])] = c;
        }
        for (const CLUB* club : candidates) {
            std::int32_t& slot = team_pool[static_cast<std::size_t>(bra_champ_cup_regions[bra_champ_cup_region_of(*club)].entry)];
            if (slot < 0) slot = club->id;
        }
    }

    bool daily_update(const DATE& today, int evening) override
    {
        if (running == 0 && evening != 0) {
            bool complete = true;
            for (const STATE_ENTRY& r : bra_champ_cup_regions)
                if (const LEAGUE* league = league_of(*r.comp); league && !league->season_closed) complete = false;
            const bool due = !match_days.empty() && today.add_days(1) >= match_day_date(match_days[0], season_year);
            if (complete || due) {
                if (!complete)
                    debug_text("%s %d: the state championships are not complete, their leaders enter",
                               record ? record->name : "?", season_year);
                start_group_phase();
            }
        }
        return LEAGUE::daily_update(today, evening);
    }

    // The champions into the entries, then the preliminary group.
    void start_group_phase()
    {
        std::int32_t champion[bra_champ_cup_entry_total];
        double rate[bra_champ_cup_entry_total];
        std::fill(std::begin(champion), std::end(champion), -1);
        std::fill(std::begin(rate), std::end(rate), -1.0);
        for (const STATE_ENTRY& r : bra_champ_cup_regions) {
            const LEAGUE* league = league_of(*r.comp);
            if (!league || league->table.empty()) continue;
            const CLUB* best = league->season_closed ? get_comp_history_team(league->record, 0) : nullptr;
            const std::int32_t team = best ? +best->id : +league->table[0].team;
            double per_match = 0.0;
            for (const LEAGUE_TABLE_ROW& row : league->table.rows)
                if (row.team == team && row.overall.played > 0)
                    per_match = static_cast<double>(row.overall.points) / row.overall.played;
            if (team >= 0 && per_match > rate[r.entry]) {
                champion[r.entry] = team;
                rate[r.entry] = per_match;
            }
        }
        if (team_pool.size() != bra_champ_cup_entry_total) team_pool.assign(bra_champ_cup_entry_total, -1);
        for (int e = 0; e < bra_champ_cup_entry_total; ++e)
            if (champion[e] >= 0 && std::find(team_pool.begin(), team_pool.end(), champion[e]) == team_pool.end())
                team_pool[static_cast<std::size_t>(e)] = champion[e];
        // A club can hold one entry only: a later repeat leaves its entry to the top-up.
        for (std::size_t e = 0; e < team_pool.size(); ++e)
            for (std::size_t k = 0; k < e; ++k)
                if (team_pool[e] >= 0 && team_pool[e] == team_pool[k]) team_pool[e] = -1;
        entries = team_pool;
        if (!build_season()) {
            running = 0;
            REPORT_ERROR();
        }
    }

    bool fill_pool(std::vector<std::int32_t>& pool) override
    {
        pool = entries;
        return true;
    }

    // The preliminary group takes entries 0-2 out of the list; each later group the preliminary group's
    // winner (group 1) or runner-up (group 2) and three entries, which stay in the list.
    std::vector<std::int32_t> take_group_clubs(int g) override
    {
        std::vector<std::int32_t> out;
        if (g == 0) {
            for (std::size_t e = 0; e < 3 && e < team_pool.size(); ++e) {
                if (team_pool[e] >= 0) out.push_back(team_pool[e]);
                team_pool[e] = -1;
            }
            return out;
        }
        if (const std::int32_t first = group_club(0, g - 1); first >= 0) out.push_back(first);
        for (std::size_t e = 3 * static_cast<std::size_t>(g); e < 3 * static_cast<std::size_t>(g) + 3 && e < team_pool.size(); ++e)
            if (team_pool[e] >= 0) out.push_back(team_pool[e]);
        return out;
    }

    void next_stage() override
    {
        if (last_stage >= 2) {
            debug_text("%s: every stage is built", record ? record->name : "?");
            REPORT_ERROR();
            return;
        }
        const int old = last_stage++;
        if (old == -1) {
            create_group_stage(0);
            create_group_stage(1);
        } else if (old == 1) {
            create_knockout_stage();
        }
    }

    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override
    {
        if (stage == -1 || stage == 0 || stage == 1) {
            schedule.match_days_kind = true;
            if (stage == -1) {
                const GROUP_DAY days[] = {{19, Jun, 0, Tu, evening}, {26, Jun, 0, Tu, evening}, {3, Jul, 0, Tu, evening}};
                schedule.round_code = 230;
                schedule.match_days = group_calendar(days, season_year);
            } else {
                schedule.round_code = static_cast<std::int16_t>(1021 + stage);
                schedule.match_days = group_days();
            }
            return true;
        }
        return GROUP_CUP::create_schedule(stage, schedule);
    }

    // The semi-finals crosswise: group 1 winner v group 2 runner-up, group 1 runner-up v group 2 winner.
    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>&) override
    {
        clubs = {group_club(1, 0), group_club(2, 1), group_club(1, 1), group_club(2, 0)};
    }

    void rank_teams() override
    {
        if (!stats) {
            REPORT_ERROR();
            return;
        }
        static constexpr std::uint8_t places[bra_champ_cup_entry_total] = {1, 2, 3, 3, 5, 5, 7, 7, 9};
        for (std::size_t e = 0; e < team_pool.size() && e < bra_champ_cup_entry_total; ++e)
            if (CLUB* club = club_at(team_pool[e])) stats->set_team_position(club, places[e]);
    }

    std::uint8_t group_outcome_place(int value_index, int place) override
    {
        // The preliminary group's map; the groups of four use their own (stage_for_outcome picks).
        static constexpr std::uint8_t first[] = {0, 1, 1, 9, 0};
        static constexpr std::uint8_t third[] = {0, 7, 7, 9, 0};
        static constexpr std::uint8_t group_first[] = {0, 1, 1, 5, 7};
        static constexpr std::uint8_t group_third[] = {0, 3, 3, 5, 7};
        if (place < 1 || place > 4) return 0;
        if (outcome_stage < 0) return value_index < 2 ? first[place] : third[place];
        return value_index < 2 ? group_first[place] : group_third[place];
    }

    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst) override
    {
        outcome_stage = stage;
        GROUP_CUP::record_team_outcome(team, stage, expected, best, worst);
    }

    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override
    {
        if (!team || stage >= knockout_index())
            return GROUP_CUP::update_staff_records(team, fate, stage, kind, fixture, match_stats);
        const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
        const std::int8_t f = static_cast<std::int8_t>(fate);
        if (f == static_cast<std::int8_t>(fate_top_6)) staff.add_qualification(*team, id(), 0, stage < 0 ? 10 : 130, 40);
        if (f == -2) staff.add_failed_to_qualify(*team, id(), stage < 0 ? 1052 : 10, 40);
        return 0;
    }

    // The winner also goes to the South American seeding, which gives him his Copa Libertadores place.
    void record_winners() override
    {
        GROUP_CUP::record_winners();
        const CUP* final_stage = knockout();
        if (!final_stage || !conmebol_seeding) return;
        for (const CUP_ENTRANT& e : final_stage->entrants)
            if (e.place == entrant_winner) conmebol_seeding->set_champions_cup_winner(club_at(e.team));
    }

    void start_new_season() override
    {
        // The entries stay for the champions of the next season.
        const std::vector<std::int32_t> kept = team_pool;
        GROUP_CUP::start_new_season();
        team_pool = kept;
        team_pool.resize(bra_champ_cup_entry_total, -1);
    }

private:
    std::vector<std::int32_t> entries;
    int outcome_stage = -1;
};

}  // namespace

std::unique_ptr<COMP> construct_bra_champ_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<BRA_CHAMP_CUP>(year, record);
}
