// The Asian Club Championship: 32 clubs, one a nation, in an East and a West zone of two two-legged rounds;
// each zone's four survivors play a single round robin in March of the next year; the groups' top two meet in
// the final four in May (semi-finals, the final and the third-place match). No round pays prize money.
#include <algorithm>

#include "base/comp_text.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_util.h"
#include "code/comp/eurocomp/asian_zone_cup.h"
#include "code/comp/knockout_row.h"
#include "code/comp/league_match_day.h"
#include "code/comp/league_stage.h"
#include "code/comp/stadium.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

using namespace cup_dates;

namespace eurocomp {

namespace {

// Runs the cup through its stages: the zone rounds at stage 0, an eastern and a western group at 1
// and 2, and the final four at 3. asian_club_championship_slots supplies the 32 starting places,
// and next_stage then builds each later part from the results of the one before, with last_stage
// telling it how far the cup has come. The reporting methods split on the same stage numbers,
// leaving the zones and the final four to shared code and handling the groups here. The row table
// at the end ties the class to its competition record.
constexpr std::uint8_t asia_club_champ_asian_body = 41;
constexpr int groups_east = 1, groups_west = 2, asia_club_champ_final_four_stage = 3;
constexpr std::int16_t east_group_code = 1154;

// Gives null when the nation is missing or not selected, or when the league is missing. If last
// season's champion already has a place as cup holder, the league's runner-up is returned instead,
// which may itself be null. With no holder the champion stands.
const CLUB* champion_of(std::int32_t league_global, std::int32_t nation_global, const CLUB* holder)
{
    const DATABASE_TABLES& t = database_tables();
    const NATION* nation = nation_global >= 0 ? t.nations.get(nation_global) : nullptr;
    const CLUB_COMP* league = league_global >= 0 ? t.comps.get(league_global) : nullptr;
    if (!nation || !nation->selection_flags || !league) return nullptr;
    const CLUB* champion = get_comp_history_team(league, 0);
    return champion && champion == holder ? get_comp_history_team(league, 1) : champion;
}

class ASIA_CLUB_CHAMP : public ASIAN_ZONE_CUP {
public:
    ASIA_CLUB_CHAMP(const CUP_ROW& cup_row, std::int16_t year, CLUB_COMP* competition)
        : ASIAN_ZONE_CUP(cup_row, asia_club_champ_final_four_stage)
    {
        open_zones(year, competition);
    }

    // Control comes here twice in a normal season. make_groups leaves last_stage at groups_west,
    // so the second call finds both groups and goes on to the final four.
    void next_stage() override
    {
        if (last_stage == 0) {
            if (!make_groups()) return;
        } else if (last_stage == groups_west) {
            LEAGUE* east = group(groups_east);
            LEAGUE* west = group(groups_west);
            // Places 0 and 1 of both tables are read below, so each needs at least two rows.
            if (!east || !west || east->table.size() < 2 || west->table.size() < 2) {
                report("a group is missing for the final four", last_stage);
                return;
            }
            // The tables must be in final order before the top two are read by position.
            east->sort_table();
            west->sort_table();
            // The list sets each group winner beside the other group's runner-up: east first, west
            // second, west first, east second. The date passed on, 26 March of the next year, is
            // the day after the last group day in asian_group_days.
            make_final_four({east->table[0].team, west->table[1].team, west->table[0].team, east->table[1].team},
                            asian_final_four_rows(season_year, {26, Mar, 1, Mo}));
        } else {
            report("next_stage asked after the last stage", last_stage);
        }
    }

    // In the groups only a team that goes through earns a staff record; a missing team or another
    // fate returns -1 and leaves the records alone.
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override
    {
        if (stage <= 0) return zone_staff_records(team, fate, fixture, 2, 120);
        if (stage < asia_club_champ_final_four_stage) {
            if (!team || static_cast<std::uint8_t>(fate) != fate_top_6) return -1;
            service<STAFF_RECORD_SERVICES>().add_qualification(*team, id(), 0, 130, 90);
            return 0;
        }
        return final_four_staff_records(team, fate, fixture, match_stats);
    }

    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override
    {
        if (stage <= 0 || stage >= asia_club_champ_final_four_stage)
            return ASIAN_ZONE_CUP::describe_team_fate(team, fate, stage, round, fixture, next_round, value, performance,
                                                      full_text, text);
        // Fates are compared as signed bytes, so 254 and -2 mean the same here whichever way the
        // caller widened the value.
        const std::int8_t f = static_cast<std::int8_t>(fate);
        if (f == static_cast<std::int8_t>(fate_top_6))
            return compose_group_qualification_text(team, round, record, fate, full_text, text);
        // Any other fate leaves the text as it came in.
        if (f != -2) return;
        const news_text::NAME club = news_text::club_short(news_text::club(team));
        const news_text::NAME comp = full_text ? news_text::comp_long(record) : news_text::comp_short(record);
        // One argument list serves both wordings, so each must keep the same marks in the same
        // order, the club before the competition.
        news_text::set(text,
                       full_text ? "{}<%s - Team Name(e.g.Ajax)>{} have failed to qualify from Phase 2 of the {}<%s - Competition Name(e.g.Champions League)>{}."
                                 : "{}<%s - Team Name(e.g.Ajax)>{} knocked out of {}<%s - Competition Name(e.g.Champions League)>{}",
                       club.grammar, club.grammar, comp.grammar, comp.grammar, club.text, comp.text);
        // The hot words use the very strings put into the text, short or long, so that the link
        // and the wording agree.
        text.add_hot_word(club.text, link_club, team);
        if (record) text.add_hot_word(comp.text, link_competition, record->id);
    }

    // Turns places counted within a zone or group into places for the whole cup before they are
    // stored. In the zone rounds, an expected 2, best 1 and worst 3 become 9, 1 and 17.
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst) override
    {
        std::uint8_t v[3] = {expected, best, worst};
        // The first matching pair wins and the result isn't looked up again, so 2 becomes 9 and
        // stays there. A value without a pair passes unchanged.
        const auto map = [](std::uint8_t value, std::span<const std::pair<int, int>> table) {
            for (const auto& [from, to] : table)
                if (value == from) return static_cast<std::uint8_t>(to);
            return value;
        };
        if (stage <= 0) {
            static constexpr std::pair<int, int> first[] = {{1, 1}, {2, 9}, {3, 17}};
            static constexpr std::pair<int, int> second[] = {{2, 9}, {3, 17}};
            static constexpr std::pair<int, int> third[] = {{1, 7}, {2, 9}, {3, 17}};
            v[0] = map(v[0], first);
            v[1] = map(v[1], second);
            v[2] = map(v[2], third);
        } else if (stage < asia_club_champ_final_four_stage) {
            // A fourth place stays 4 and makes the best place 7.
            const bool fourth = v[0] == 4 || v[2] == 4;
            static constexpr std::pair<int, int> first[] = {{1, 1}, {2, 9}, {3, 17}};
            static constexpr std::pair<int, int> second[] = {{1, 1}, {2, 1}, {3, 5}, {4, 7}};
            static constexpr std::pair<int, int> third[] = {{1, 4}, {2, 9}, {3, 17}};
            v[0] = map(v[0], first);
            v[1] = map(v[1], second);
            v[2] = map(v[2], third);
            // The flag was taken from the unmapped places, because the third table turns a worst
            // place of 1 into 4, which would look like a fourth place afterwards. An expected 2,
            // best 1 and worst 4 thus end as 9, 7 and 4.
            if (fourth) v[1] = 7;
        }
        set_team_outcome_codes(team, v[0], v[1], v[2]);
    }

protected:
    std::vector<std::int32_t> select_slots() override { return asian_club_championship_slots(record); }

private:
    // Gives null for a stage that is empty or isn't a league; the index itself must lie within
    // stages.
    LEAGUE* group(int stage) { return dynamic_cast<LEAGUE*>(stages[static_cast<std::size_t>(stage)].get()); }

    // Each zone's four survivors into a single round robin; the top two go through.
    bool make_groups()
    {
        // These settings are shared by both groups; the loop fills in the team count, stage index
        // and round code for each zone before the stage is made.
        LEAGUE_STAGE_SETTINGS s{.meetings = 1, .record = record, .fixture_kind = 8,
                                .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, 0, 0}, .counts = {2},
                                .season_year = season_year, .importance = importance, .scope = scope,
                                .league_flags = 0x28};
        for (int zone = asian_east; zone <= asian_west; ++zone) {
            const std::vector<std::int32_t> clubs = zone_survivors(zone, 4);
            // A group sends two clubs on, so a smaller one stops the build, and next_stage then
            // returns without going further.
            if (clubs.size() < 2) {
                report("a zone ended with fewer than two survivors", zone);
                return false;
            }
            const std::vector<LEAGUE_MATCH_DAY> days = asian_group_days(season_year);
            s.team_count = static_cast<std::int16_t>(clubs.size());
            s.stage_index = static_cast<std::int8_t>(zone == asian_east ? groups_east : groups_west);
            s.round_code = static_cast<std::int16_t>(east_group_code + zone);
            auto stage = std::make_unique<LEAGUE_STAGE>(*this, s, clubs, days);
            // The plain pointer is taken before the move, which leaves stage empty, and is needed
            // for the news call below.
            LEAGUE_STAGE* made = stage.get();
            stages[static_cast<std::size_t>(s.stage_index)] = std::move(stage);
            // After the western group this stands at groups_west, the value next_stage waits for
            // before it makes the final four.
            last_stage = s.stage_index;
            made->add_group_fixtures_news();
        }
        return true;
    }
};

// The 16 entrants are one zone's half of the 32 slots. The first two zone rounds bring them to 8
// and then 4, the number make_groups asks of each zone.
const CUP_ROW asia_club_champ_rows[] = {
    {.stem = "asia_club_champ", .record = &ASIAN_CHAMPIONS_CUP, .ruling_body = asia_club_champ_asian_body, .entrants = 16,
     .pot = 4000000, .go_on_short = true, .rounds = std::span(asian_zone_rows).first<2>(),
     .make = make_cup_class<ASIA_CLUB_CHAMP>},
};

}  // namespace

// Fills the 32 slots, the east's from 0 and the west's from 16. The holder takes the first slot of
// its zone before the walk, and a slot for which no club is found may stay at -1.
std::vector<std::int32_t> asian_club_championship_slots(const CLUB_COMP* competition)
{
    std::vector<std::int32_t> slots(32, -1);
    const CLUB* holder = competition ? get_comp_history_team(competition, 0) : nullptr;
    if (holder) slots[asian_zone_of(holder->nation) == asian_east ? 0 : 16] = holder->id;
    // Japan's and Korea's league champions first (the runner-up for a champion who holds the cup), then the
    // continent's clubs in reputation order, the leaders mixed.
    std::vector<CLUB*> candidates;
    for (const CLUB* champion : {champion_of(JAPANESE_J_LEAGUE_1, JAPAN, holder),
                                 champion_of(SOUTH_KOREA_LEAGUE, SOUTH_KOREA, holder)})
        if (champion) candidates.push_back(club_at(champion->id));
    // The holder already has a slot, so its id is handed over as the exception; without a holder
    // the entry is -1.
    const std::int32_t except[] = {holder ? std::int32_t{holder->id} : -1};
    std::vector<CLUB*> rest = asian_candidates(except);
    // At most the first 40 clubs are mixed, fewer when the list is shorter; those behind them keep
    // their reputation order.
    if (!rest.empty())
        shuffle_top_entries(rest.data(), static_cast<std::int16_t>(rest.size()),
                            static_cast<std::int16_t>(std::min<std::size_t>(rest.size(), 40)));
    // The two league champions are joined on after the shuffle, so it can't move them from the
    // front of the walk.
    candidates.insert(candidates.end(), rest.begin(), rest.end());
    // The span has a fixed extent of 32, so slots must hold at least that many entries.
    walk_one_club_a_nation(std::span<std::int32_t, 32>(slots.data(), 32), candidates, nullptr);
    return slots;
}

// Three days are enough for four clubs to meet once each: 21, 23 and 25 March of the year after
// season_year.
std::vector<LEAGUE_MATCH_DAY> asian_group_days(int season_year)
{
    std::vector<LEAGUE_MATCH_DAY> out(3, LEAGUE_MATCH_DAY{});
    std::span<LEAGUE_MATCH_DAY> days(out);
    static constexpr struct {
        std::int8_t day, weekday;
    } dates[] = {{21, We}, {23, Fr}, {25, Su}};
    for (int d = 0; d < 3; ++d) {
        set_match_day(days, d, dates[d].day, Mar, 1, dates[d].weekday, afternoon, season_year, venue_none);
        set_match_day_slot(days, d, 0, dates[d].weekday, evening, slot_kind_quiet, 16);
        set_match_day_slot(days, d, 1, dates[d].weekday, afternoon, slot_kind_quiet, 16);
        // Only the evening slot 0 and the afternoon slot 1 are used; the others are overwritten
        // with -1 and a count of 0.
        for (int s = 2; s < match_day_slot_count; ++s) set_match_day_slot(days, d, s, -1, -1, -1, 0);
    }
    return out;
}

std::span<const CUP_ROW> asian_club_championship_rows() { return asia_club_champ_rows; }

}  // namespace eurocomp
