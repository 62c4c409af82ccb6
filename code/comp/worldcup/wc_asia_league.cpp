// The World Cup's Asian section: the continent's sides that are neither hosts nor holders of the finals are drawn
// into ten first-round groups by reputation passes; the ten group winners play two second-round groups of five,
// whose leaders qualify; the next-placed sides meet in a two-legged play-off, and one Asian side meets the
// European runner-up drawn for it in a two-legged tie for the last place. The hosts and the holders (0 to 3 of
// them Asian) select the form: how many first-round groups hold three sides and what the play-off decides.
//
// The cup's own table is first-round group 1; stages 0-8 are groups 2-10, 9 and 10 the second-round groups, 11
// the play-off and 12 the tie against Europe. A cycle waits without sides until its draw on 1 March Y+1 (the
// groups begin on the Saturday nearest 24 March); its finals are those of Y+3.
#include <algorithm>
#include <array>
#include <memory>

#include "base/comp_text.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cup.h"
#include "code/comp/cup_stage.h"
#include "code/comp/eurocomp/continental_group_cup.h"
#include "code/comp/intercomp/national_finals.h"
#include "code/comp/intercomp/qualifier_groups.h"
#include "code/comp/knockout_row.h"
#include "code/comp/league_stage.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/worldcup/wc_africa_oceania.h"
#include "code/comp/worldcup/wc_section_parts.h"
#include "code/comp/worldcup/wc_sections.h"
#include "code/comp/worldcup/world_cup.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

using namespace cup_dates;

namespace worldcup {

namespace {

constexpr int first_round_groups = 10;
// Stages -1 to 8 are first-round groups, so several range tests use "below 9" to mean the first
// round.
constexpr int second_round_first = 9;  // stages 9 and 10
constexpr int wc_asia_league_playoff_stage = 11;
constexpr int tie_stage = 12;
constexpr int wc_asia_league_planned_stages = 13;
// Stage -1 gets 1021 and stage 8 gets 1030, right up against the second round's 1031 and 1032. An
// eleventh group would collide with them.
constexpr std::int16_t wc_asia_league_first_group_code = 1021;
constexpr std::int16_t second_group_code = 1031;
constexpr std::int16_t wc_asia_league_playoff_code = 30;
constexpr std::int16_t tie_code = 160;

// A negative id, an absent club or nation record, or an unset ASIA index all give false, so such a
// side does not count as an exempt Asian nation.
bool asian_side(std::int32_t side)
{
    const CLUB* club = side >= 0 ? club_at(side) : nullptr;
    const NATION* nation = club ? database_tables().nations.get(nation_of_side(*club)) : nullptr;
    return nation && ASIA >= 0 && nation->continent == ASIA;
}

// The ranking positions by sorted index: (last index, position) bands for each form.
struct BAND {
    // Inclusive index in the field sorted by reputation, counted from 0. The bands must ascend, as
    // the first one that reaches the index wins.
    int last;
    std::uint8_t position;
};
// Index 6 falls in the band ending at 7 and gets position 7. The band ending at 999 catches
// whatever remains, at 31.
constexpr BAND wc_asia_league_bands_0[] = {{3, 1}, {4, 5}, {5, 6}, {7, 7}, {9, 9}, {19, 11}, {29, 21}, {999, 31}};
constexpr BAND bands_12[] = {{1, 1}, {2, 3}, {3, 4}, {5, 5}, {7, 7}, {9, 9}, {19, 11}, {29, 21}, {999, 31}};
constexpr BAND wc_asia_league_bands_3[] = {{0, 1}, {1, 2}, {3, 3}, {5, 5}, {7, 7}, {9, 9}, {19, 11}, {29, 21}, {999, 31}};

// Applies the first matching pair and stops, so results are not mapped twice; a value without a
// pair is returned as it is.
std::uint8_t wc_asia_league_mapped(std::uint8_t value, std::initializer_list<std::pair<int, std::uint8_t>> map)
{
    for (const auto& [from, to] : map)
        if (value == from) return to;
    return value;
}

}  // namespace

std::int16_t asia_section_year(int creation_year)
{
    // The result is a year just before a multiple of four. 2000 steps back to 1999, 2001 and 2002
    // go forward to 2003, and 2003 stays. Anything earlier than 1999 is raised to 1999.
    int year = creation_year % 4 == 0 ? creation_year - 1 : creation_year;
    while ((year + 1) % 4 != 0) ++year;
    return static_cast<std::int16_t>(std::max(year, 1999));
}

// Six rounds let four sides meet home and away. Three sides need six as well, since one of them
// rests in each round.
constexpr GROUP_DAY first_round_days[] = {{24, Mar, 1, Sa, morning},   {28, Mar, 1, We, evening},
                                         {6, Jun, 1, We, morning},    {9, Jun, 1, Sa, afternoon},
                                         {2, Sep, 1, Sa, afternoon}, {6, Sep, 1, We, evening}};

// The first round's groups, home and away; each winner goes on to the second round.
constexpr eurocomp::CONTINENTAL_GROUP_ROW asia_section_row = {
    .stem = "wc_asia_league",
    .settings = {.meetings = 2, .fixture_kind = 10,
                 .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_wins, 0},
                 .league_flags = league_top_fate_6 | league_marks_safe, .first_group_code = wc_asia_league_first_group_code,
                 .qualification_code = tie_code, .substitutes = 7, .knockout_entrants = 2, .days = first_round_days},
    .entry = {1, Mar, 1},
    .season_step = 4,
    .scope = comp_scope_national_teams,
    .importance = 10,
};

// A cycle starts in a provisional form 0. The draw in select_entrants finds the real form and
// fills the pool, next_stage then builds the second round, the play-off and the last tie in turn,
// and start_new_season moves to another cycle. The form decides group sizes, qualifying places and
// what the play-off means, so most methods read it.
class WC_ASIA_LEAGUE : public QUALIFYING_SECTION<eurocomp::CONTINENTAL_GROUP_CUP> {
public:
    // Change this through set_form: the pool size is computed from it, and setting the field alone
    // would leave the two out of step.
    std::int8_t exempt_count = 0;
    // Holds at most 40 sides after a draw and is empty while the cycle waits. rank_teams prefers
    // it to the pool.
    std::vector<std::int32_t> nations;  // this cycle's sides, best-reputed first

    WC_ASIA_LEAGUE(std::int16_t creation_year, CLUB_COMP* competition) : QUALIFYING_SECTION(asia_section_row)
    {
        // The group count and pool size have to be in the settings before open_row works with
        // them. Form 0 serves until the draw or a loaded block gives the real one.
        set_form(0);
        open_row(asia_section_year(creation_year), competition);
    }

    // Clamps to 0 to 3 and adds up the group sizes: 40 places in form 0, then 39, 38 and 37. The
    // count must be stored first because group_size_of reads it inside the loop.
    void set_form(int exempt)
    {
        exempt_count = static_cast<std::int8_t>(std::clamp(exempt, 0, 3));
        settings.groups = first_round_groups;
        int places = 0;
        for (int g = 0; g < first_round_groups; ++g) places += group_size_of(g);
        settings.pool_size = static_cast<std::int16_t>(places);
    }

    int defer_new_season() override { return 1; }
    int has_host_nation() override { return 0; }

    // Group sizes by form: three-side groups 3 (form 1), 5 and 8 (form 2), 3, 5 and 7 (form 3).
    int group_size_of(int group) const override
    {
        // An index outside the ten groups has no places, so it adds nothing to a sum of sizes.
        if (group < 0 || group >= first_round_groups) return 0;
        const int number = group + 1;
        switch (exempt_count) {
        case 0: return 4;
        case 1: return number == 3 ? 3 : 4;
        case 2: return number == 5 || number == 8 ? 3 : 4;
        case 3: return number == 3 || number == 5 || number == 7 ? 3 : 4;
        default:
            debug_text("wc_asia_league: group size for form %d", static_cast<int>(exempt_count));
            REPORT_ERROR();
            return 4;
        }
    }

    int setup_rules() override
    {
        // The base rules are laid down first so that the ids and the stage count set below
        // prevail. The stage list is grown but not cut, which leaves stages already in it alone.
        const int made = GROUP_CUP::setup_rules();
        parent_id = next_id = -1;
        stage_count = wc_asia_league_planned_stages;
        if (stages.size() < wc_asia_league_planned_stages) stages.resize(wc_asia_league_planned_stages);
        return made;
    }

    // Ten days suit five sides home and away: each plays eight matches and rests twice. They run
    // from October Y+1 to September Y+2.
    std::vector<LEAGUE_MATCH_DAY> second_round_days() const
    {
        const GROUP_DAY days[] = {{7, Oct, 1, Sa, afternoon},  {11, Oct, 1, We, evening}, {11, Nov, 1, Sa, afternoon},
                                  {15, Nov, 1, We, evening},   {24, Mar, 2, Sa, afternoon}, {28, Mar, 2, We, evening},
                                  {6, Jun, 2, We, evening},    {9, Jun, 2, Sa, afternoon}, {2, Sep, 2, Sa, afternoon},
                                  {6, Sep, 2, We, evening}};
        return group_calendar(days, season_year);
    }

    std::vector<CUP_ROUND> knockout_rows() override { return tie_rows(wc_asia_league_playoff_stage); }

    // One two-legged tie between two sides, with dates chosen by stage: October Y+2 for the
    // play-off, and a draw in October with matches in November for the tie against Europe. The
    // row's code is 0 because create_schedule supplies the stage's code.
    std::vector<CUP_ROUND> tie_rows(int stage) const
    {
        const bool playoff = stage == wc_asia_league_playoff_stage;
        const KNOCKOUT_ROW rows[] = {
            {.draw = playoff ? CUP_DAY{7, Oct, 2, Th} : CUP_DAY{12, Oct, 2, Th},
             .match = playoff ? CUP_DAY{7, Oct, 2, Sa} : CUP_DAY{11, Nov, 2, Sa}, .part_of_day = evening, .code = 0,
             .first_rules = 3, .kind = 10, .teams = 2, .ties = 1, .new_entrants = 2, .legs = 2, .gap = 4,
             .winner_prize = 0}};
        return make_round_rows(rows, season_year);
    }

    // Answers for every planned stage and returns false for any other, or when the calendar comes
    // out empty, so that a caller does not build a stage with no days to play on.
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override
    {
        if (stage >= -1 && stage < second_round_first) {
            schedule.match_days_kind = true;
            // The added 1 makes up for the cup's own table being stage -1: that one gets 1021, and
            // stage 4 gets 1026.
            schedule.round_code = static_cast<std::int16_t>(wc_asia_league_first_group_code + stage + 1);
            schedule.match_days = group_days();
            return !schedule.match_days.empty();
        }
        if (stage == second_round_first || stage == second_round_first + 1) {
            schedule.match_days_kind = true;
            schedule.round_code = static_cast<std::int16_t>(second_group_code + stage - second_round_first);
            schedule.match_days = second_round_days();
            return !schedule.match_days.empty();
        }
        if (stage == wc_asia_league_playoff_stage || stage == tie_stage) {
            schedule.match_days_kind = false;
            schedule.round_code = stage == wc_asia_league_playoff_stage ? wc_asia_league_playoff_code : tie_code;
            schedule.rounds = tie_rows(stage);
            return !schedule.rounds.empty();
        }
        return false;
    }

    // Offers no sides from the groups, because create_play_off and create_intercontinental_tie
    // pick the pairs for the two ties themselves.
    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>& seeds) override
    {
        clubs.clear();
        seeds.clear();
    }

    // Moves on one step according to last_stage. The methods that build a stage set last_stage
    // themselves, so one that returns without building is simply tried again at the next call.
    void next_stage() override
    {
        if (last_stage >= tie_stage) {
            debug_text("wc_asia_league: every stage is built");
            REPORT_ERROR();
            return;
        }
        if (stages.size() < wc_asia_league_planned_stages) stages.resize(wc_asia_league_planned_stages);
        if (last_stage < second_round_first - 1) {
            ++last_stage;  // a first-round group that could not be built counts as played
        } else if (last_stage == second_round_first - 1) {
            // Builds stages 9 and 10 together and leaves last_stage at 10, which is why the next
            // branch tests for the second of the two groups.
            create_second_round();
        } else if (last_stage == second_round_first + 1) {
            create_play_off();
        } else if (last_stage == wc_asia_league_playoff_stage) {
            create_intercontinental_tie();
        }
    }

    // The Asian side for the tie against Europe: the play-off's loser in form 1, its winner otherwise.
    std::int32_t tie_side()
    {
        const CUP* playoff = dynamic_cast<CUP*>(stage_at(wc_asia_league_playoff_stage));
        if (!playoff) return -1;
        // In form 1 the play-off winner is already at the finals, so the loser has the tie left to
        // play. update_staff_records makes the same distinction and has to agree with this.
        const std::int8_t wanted = exempt_count == 1 ? entrant_runner_up : entrant_winner;
        for (const CUP_ENTRANT& e : playoff->cup_entrants())
            if (e.place == wanted) return e.team;
        return -1;
    }

    void create_intercontinental_tie()
    {
        // Europe names its side once its groups are closed: until the tie's draw the build waits a day at a time,
        // then Asia's side plays against none (a walkover).
        COMP* europe = WORLD_CUP_EUROPEAN_QUALIFYING_SECTION >= 0 ? get_comp_object(WORLD_CUP_EUROPEAN_QUALIFYING_SECTION) : nullptr;
        const std::int32_t european = intercomp::get_intercontinental_team(europe);
        const std::vector<CUP_ROUND> rows = tie_rows(tie_stage);
        // The draw day of the tie's own row, in Y+2, is the limit for waiting; changing that row
        // moves the limit along with it.
        const DATE draw = rows.empty() ? DATE() : DATE::DATE_from_day_of_year(rows[0].draw_day, static_cast<std::uint16_t>(season_year + rows[0].draw_year_offset));
        // Returns with last_stage still at the play-off, and that is what makes the next call come
        // back here.
        if (european < 0 && game_state().today < draw) return;
        if (european < 0) {
            debug_text("wc_asia_league %d: no European side for the tie; Asia's side goes through", season_year);
        }
        const std::int32_t clubs[2] = {tie_side(), european};
        add_cup_stage(tie_stage, clubs);
        // A walkover plays no match that would report the winner's fate: it qualifies here.
        if (european < 0)
            if (CLUB* side = clubs[0] >= 0 ? club_at(clubs[0]) : nullptr) {
                std::uint8_t addressee = 0;
                // Fate 1 at the tie stage leads to enter_world_cup, as a won match would. The null
                // fixture does no harm because update_staff_records ignores that argument.
                update_staff_records(side, 1, tie_stage, &addressee, nullptr, nullptr);
            }
    }

    // Pairs the best side of either group that has not qualified directly. Rows count from 0: in
    // form 0 the top two qualify, so row 2, the third side, plays; in the other forms it is the
    // runner-up in row 1.
    void create_play_off()
    {
        const std::size_t row = exempt_count == 0 ? 2 : 1;
        const std::int32_t clubs[2] = {group_club_at(second_round_first, row), group_club_at(second_round_first + 1, row)};
        add_cup_stage(wc_asia_league_playoff_stage, clubs);
    }

    // Splits the ten winners at random into two fives. Five different groups are drawn for the
    // first, and the rest make up the second.
    void create_second_round()
    {
        std::array<std::int32_t, first_round_groups> winners{};
        for (int g = 0; g < first_round_groups; ++g) winners[static_cast<std::size_t>(g)] = group_club(g, 0);
        std::array<bool, first_round_groups> drawn{};
        std::vector<std::int32_t> first, second;
        // Picks a group at random and tries again if it was taken already. Five of ten are wanted,
        // so free groups remain until the loop ends.
        while (first.size() < 5) {
            const int g = random_number(first_round_groups);
            if (drawn[static_cast<std::size_t>(g)]) continue;
            drawn[static_cast<std::size_t>(g)] = true;
            // A group without a winner still uses up one of the five draws as -1, which keeps the
            // split at five groups against five; the placeholders are erased before the groups are
            // built.
            if (winners[static_cast<std::size_t>(g)] >= 0) first.push_back(winners[static_cast<std::size_t>(g)]);
            else first.push_back(-1);
        }
        for (int g = 0; g < first_round_groups; ++g)
            if (!drawn[static_cast<std::size_t>(g)]) second.push_back(winners[static_cast<std::size_t>(g)]);
        std::erase(first, -1);
        std::erase(second, -1);
        add_second_round_group(second_round_first, first);
        add_second_round_group(second_round_first + 1, second);
    }

    // Gives the field positions by reputation and marks this competition as the current one of
    // each nation found. Without statistics it reports and leaves.
    void rank_teams() override
    {
        if (!stats) {
            debug_text("wc_asia_league: no statistics to rank in");
            REPORT_ERROR();
            return;
        }
        std::vector<std::int32_t> field = nations;
        // Before a draw nations is empty, so the pool is used instead, leaving out its empty
        // places.
        if (field.empty())
            for (std::int32_t id : team_pool)
                if (id >= 0) field.push_back(id);
        intercomp::sort_sides_by_reputation(field.begin(), field.end());
        // Clearing has to come before the loop, which sets the current competition again for the
        // sides of this section.
        if (national_teams && ASIA >= 0) national_teams->clear_continent_competitions(ASIA, 0);
        const std::span<const BAND> bands = exempt_count == 0 ? std::span<const BAND>(wc_asia_league_bands_0)
                                          : exempt_count == 3 ? std::span<const BAND>(wc_asia_league_bands_3)
                                                              : std::span<const BAND>(bands_12);
        for (std::size_t i = 0; i < field.size(); ++i) {
            const CLUB* side = club_at(field[i]);
            if (!side) continue;
            // The break keeps the first band that fits; without it the 999 band would end up
            // giving everyone 31.
            for (const BAND& band : bands)
                if (static_cast<int>(i) <= band.last) {
                    stats->set_team_position(side, band.position);
                    break;
                }
            if (national_teams) national_teams->set_current_competition(nation_of_side(*side), id());
        }
    }

    // Turns places within a stage into positions in the whole section. The tie against Europe has
    // no branch, so its values are passed on unchanged.
    void record_team_outcome(CLUB* team, int stage, std::uint8_t final_position, std::uint8_t best, std::uint8_t worst) override
    {
        if (stage >= -1 && stage < second_round_first) {
            // The ten group winners go on, and the lowest second-round position is 9, so that is a
            // winner's expected and worst value, with 1 as its best. Runners-up follow the ten
            // winners at 11, then thirds at 21 and fourths at 31.
            final_position = wc_asia_league_mapped(final_position, {{1, 9}, {2, 11}, {3, 21}, {4, 31}});
            best = wc_asia_league_mapped(best, {{1, 1}, {2, 11}, {3, 21}, {4, 31}});
            worst = wc_asia_league_mapped(worst, {{1, 9}, {2, 11}, {3, 21}, {4, 31}});
        } else if (stage == second_round_first || stage == second_round_first + 1) {
            // Two groups run side by side, so places share positions in pairs: both thirds get 5,
            // both fourths 7 and both fifths 9. First and second get 4 as expected and worst, and
            // 1 as best.
            final_position = wc_asia_league_mapped(final_position, {{1, 4}, {2, 4}, {3, 5}, {4, 7}, {5, 9}});
            best = wc_asia_league_mapped(best, {{1, 1}, {2, 1}, {3, 5}, {4, 7}, {5, 9}});
            worst = wc_asia_league_mapped(worst, {{1, 4}, {2, 4}, {3, 5}, {4, 7}, {5, 9}});
        } else if (stage == wc_asia_league_playoff_stage) {
            // Positions below the limit of the form count as qualified.
            const int limits[4][3] = {{4, 99, 4}, {3, 4, 3}, {2, 3, 2}, {0, 2, 0}};
            // Columns are expected, best and worst, and the comparison is strict. In form 1 an
            // expected 2 becomes 1 while 3 stays 3, but a best of 3 becomes 1. The zeros of form 3
            // change nothing, since an unsigned value is not below 0.
            const int* l = limits[std::clamp<int>(exempt_count, 0, 3)];
            const auto below = [](std::uint8_t v, int limit) { return v < limit ? std::uint8_t{1} : v; };
            final_position = below(final_position, l[0]);
            best = exempt_count == 0 ? std::uint8_t{1} : below(best, l[1]);
            worst = below(worst, l[2]);
        }
        set_team_outcome_codes(team, final_position, best, worst);
    }

    // Records what a fate means at the given stage: a qualification, a failure together with the
    // release of the side, or entry to the finals, whose result is returned. Fates without a
    // branch return 0.
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK*) override
    {
        (void)fixture;
        if (!team) return 0;
        const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
        const auto f = static_cast<std::uint8_t>(fate);
        const auto enter_finals = [&] { return enter_world_cup(*team, addressee_kind); };
        // First-round winners get a record for the next round. A side marked safe here is out, so
        // it is released after its record is written.
        if (stage >= -1 && stage < second_round_first) {
            if (f == fate_top_6) staff.add_qualification(*team, id(), 20, 0, 30);
            else if (f == fate_safe) staff.add_failed_to_qualify(*team, id(), 10, 30), release_side(*team);
            return 0;
        }
        if (stage == second_round_first || stage == second_round_first + 1) {
            if (f == fate_top_7) return enter_finals();
            if (f == fate_play_off) staff.add_qualification(*team, id(), 30, 150, 60);
            return 0;
        }
        if (stage == wc_asia_league_playoff_stage) {
            // In form 1 both play-off sides go on, the winner to the finals and the loser to the
            // tie against Europe, so neither is released. In the other forms the winner plays the
            // tie and the loser goes out.
            if (exempt_count == 1) {
                if (fate == 1) return enter_finals();
                if (fate == 2) staff.add_qualification(*team, id(), 160, 0, 70);
                return 0;
            }
            if (fate == 1) staff.add_qualification(*team, id(), 160, 0, 70);
            else if (fate == 2) staff.add_failed_to_qualify(*team, id(), 30, 60), release_side(*team);
            return 0;
        }
        if (stage == tie_stage) {
            // Fate 1 enters the finals; anything else ends the side's cycle with a record and a
            // release.
            if (fate == 1) return enter_finals();
            staff.add_failed_to_qualify(*team, id(), 160, 60);
            release_side(*team);
        }
        return 0;
    }

    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override
    {
        (void)next_round, (void)value;
        const auto f = static_cast<std::uint8_t>(fate);
        const char* line = nullptr;
        // Tells which set of arguments the chosen line needs, so it must be set along with line:
        // true for lines that name the finals, false for those that name the club alone.
        bool world_cup_word = false;
        constexpr const char* qualify_for_finals = "{}<%s - Team Name (e.g. Iran)>{} qualify for {}<%s - World Cup Name>{}";
        constexpr const char* out_of_finals = "{}<%s - Team Name (e.g. Iran)>{} out of {}<%s - World Cup>{}";
        if (stage >= -1 && stage < second_round_first) {
            if (f == fate_top_6 && full_text == 0) line = "{}<%s - Team Name (e.g. Iran)>{} qualify for second round";
            else if (f == fate_top_6 || f == fate_safe)
                return compose_group_qualification_text(team, round, record, f == fate_safe ? -2 : 6, full_text, text);
        } else if (stage == second_round_first || stage == second_round_first + 1) {
            // Full texts come from the shared composer, with the fate turned into its own numbers:
            // 7 for a place at the finals, 6 for the play-off and -2 for going out.
            if (full_text != 0) {
                if (f == fate_top_7 || f == fate_play_off || f == fate_safe)
                    compose_group_qualification_text(team, round, record, f == fate_top_7 ? 7 : f == fate_safe ? -2 : 6, 1, text);
                return;
            }
            if (f == fate_top_7) line = qualify_for_finals, world_cup_word = true;
            else if (f == fate_play_off) line = "{}<%s - Team Name (e.g. Iran)>{} qualify for third round";
        } else if (stage == wc_asia_league_playoff_stage || stage == tie_stage) {
            if (full_text != 0) {
                if (fixture) compose_cup_result_text(team, *fixture, performance, fate, 0, text);
                return;
            }
            world_cup_word = true;
            // The tie decides a place at the finals in every form, the play-off in form 1 alone;
            // elsewhere its winner reads as qualified for the play-off against Europe.
            const bool finals_at_stake = stage == tie_stage || exempt_count == 1;
            if (fate == 1) {
                if (finals_at_stake) line = qualify_for_finals;
                else line = "{}<%s - Team Name (e.g. Iran)>{} qualify for playoff", world_cup_word = false;
            } else {
                line = out_of_finals;
            }
        }
        // Some fates have no short line, a side staying safe in the second round for one, and the
        // text is then left as it was.
        if (!line) return;
        const news_text::NAME side = news_text::club_short(news_text::club(team));
        if (!world_cup_word) {
            news_text::set(text, line, side.grammar, side.grammar, side.text);
            text.add_hot_word(side.text, link_club, team);
            return;
        }
        const news_text::NAME finals = news_text::comp_short(get_qualification_target());
        // The grammar arguments come first, two for each name because a pair of braces surrounds
        // it, and the two names follow in the order of the line.
        news_text::set(text, line, side.grammar, side.grammar, finals.grammar, finals.grammar, side.text, finals.text);
        text.add_hot_word(side.text, link_club, team);
        text.add_hot_word(finals.text, link_competition, FIFA_WORLD_CUP);
    }

    void get_stage_caption(char* buffer, int length, std::int16_t code, std::int16_t round, int kind,
                           const CLUB* team) override
    {
        (void)round;
        // The caption depends on the code, and within the group rounds on kind too; the play-off
        // and the tie have one fixed text each.
        SECTION_CAPTION caption;
        if (!caption.open(buffer, length, team, "wc_asia_league")) return;
        if (code >= wc_asia_league_first_group_code - 1 && code < wc_asia_league_first_group_code + first_round_groups - 1) {
            if (kind == fate_top_6) caption.qualified("Qualified {}<%s - Ignore>For Second Round");
            else caption.say("First Round");
        } else if (code == second_group_code || code == second_group_code + 1) {
            if (kind == fate_top_7) caption.qualified("Qualified {}<%s - Ignore>For World Cup");
            else if (kind == fate_play_off) caption.qualified("Qualified {}<%s - Ignore>For Third Round");
            else caption.say("Second Round");
        } else if (code == wc_asia_league_playoff_code) {
            caption.say("Third Round");
        } else if (code == tie_code) {
            caption.say("Playoff");
        }
    }

    void record_winners() override
    {
        if (national_teams) national_teams->release_comp_teams(id());
    }

    const CLUB_COMP* get_qualification_target() override { return world_cup_record(); }

    // The finals restart the section: a cycle still waiting for its draw is the next one already; otherwise the
    // next cycle whose draw lies ahead.
    void start_new_season() override
    {
        const DATE today = game_state().today;
        // Nothing has been drawn and the draw is still ahead, so restarting would skip a cycle
        // that can be played in full.
        if (!season_built && today < entry_date()) return;
        // From 1999 the next year tried is 2003, whose draw is on 1 March 2004. In June 2002 that
        // one stands; in April 2004 the loop goes on to 2007. A draw falling today is not skipped.
        int year = season_year + 4;
        while (DATE::DATE_from_dmy(1, Mar, static_cast<std::uint16_t>(year + 1)) < today) year += 4;
        // Stored one cycle short, because the base's start is left to advance by the row's
        // season_step of 4.
        season_year = static_cast<std::int16_t>(year - 4);
        nations.clear();
        // Back to the provisional form before the base restarts, since the hosts and holders of
        // the next finals are looked up at the draw.
        set_form(0);
        CONTINENTAL_GROUP_CUP::start_new_season();
    }

    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override
    {
        // Each refusal logs its reason, empties the rest of the data so nothing further is read
        // from it, and returns -1.
        const auto refuse = [&](const char* what) {
            debug_text("wc_asia_league: %s", what);
            REPORT_ERROR();
            rest = {};
            return -1;
        };
        // One byte for the exempt count and four for the number of nations come before the list
        // itself.
        if (rest.size() < 5) return refuse("short extra block");
        const auto exempt = static_cast<std::int8_t>(rest[0]);
        const std::int32_t count = load_le<std::int32_t>(rest.data() + 1);
        if (exempt < 0 || exempt > 3) return refuse("bad exempt count");
        // A draw asks for at most 44 sides, the figure for no exempt nation, so a larger count
        // cannot be right.
        if (count < 0 || count > 44) return refuse("bad nation count");
        rest = rest.subspan(5);
        std::vector<std::int32_t> list;
        if (!read_side_list(rest, static_cast<std::size_t>(count), list)) return refuse("a short or damaged nation list");
        // Applied after all the checks, so a refused block leaves the form alone, and before the
        // base reads its own part, so the group sizes and pool size are already those of the saved
        // cycle.
        set_form(exempt);
        nations = std::move(list);
        return GROUP_CUP::load_extra_from_disk(rest);
    }

    // The order is exempt count, number of nations, their ids, then the base's block.
    // load_extra_from_disk reads in the same order, so both have to change together.
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override
    {
        append_le(out, exempt_count);
        append_le(out, static_cast<std::int32_t>(nations.size()));
        for (std::int32_t side : nations) append_le(out, side);
        GROUP_CUP::save_extra_to_disk(out);
    }

    // The draw from sides sorted by reputation (best first): the pool in group order, ten groups taking one side
    // each in a shuffled order, pass by pass.
    std::vector<std::int32_t> draw_pool(const std::vector<std::int32_t>& sides) const
    {
        std::array<int, first_round_groups> order{};
        for (int g = 0; g < first_round_groups; ++g) order[static_cast<std::size_t>(g)] = g;
        // Twenty random swaps. Both indexes may be equal, which does nothing, and since entries
        // are only exchanged the ten groups all stay in the order exactly once.
        for (int swap = 0; swap < 20; ++swap)
            std::swap(order[static_cast<std::size_t>(random_number(first_round_groups))],
                      order[static_cast<std::size_t>(random_number(first_round_groups))]);
        std::array<std::vector<std::int32_t>, first_round_groups> rows;
        std::size_t next = 0;
        // Four passes are enough for the largest group. The first pass gives the ten best sides
        // one group each, the second the next ten, so sides of similar strength are kept apart.
        for (int pass = 0; pass < 4 && next < sides.size(); ++pass)
            for (int g : order) {
                if (next >= sides.size()) break;
                auto& row = rows[static_cast<std::size_t>(g)];
                // A full group takes no side, and next stays where it is for the following group.
                // In form 3 three passes place 30 sides and the fourth adds 7, which makes 37.
                if (static_cast<int>(row.size()) < group_size_of(g)) row.push_back(sides[next++]);
            }
        std::vector<std::int32_t> pool;
        for (const auto& row : rows) pool.insert(pool.end(), row.begin(), row.end());
        return pool;
    }

protected:
    // Runs at the draw. It finds the form from the hosts and holders, collects and sorts the
    // remaining Asian sides, and returns the pool in group order at the size the form asks for.
    std::vector<std::int32_t> select_entrants() override
    {
        std::int32_t first = -1, second = -1;
        // If the lookup fails it is reported and the draw goes on; ids still at -1 count as no
        // Asian host.
        if (intercomp::hosts_of(FIFA_WORLD_CUP, season_year + 3, first, second) < 0) {
            debug_text("wc_asia_league: no host-country store");
            REPORT_ERROR();
        }
        int exempt = (asian_side(first) ? 1 : 0) + (asian_side(second) ? 1 : 0);
        // The holders from the world's history (the finals' object may not be made yet while a game is built).
        const std::int32_t holders = FIFA_WORLD_CUP >= 0 ? intercomp::holders_of(database_tables().comps.get(FIFA_WORLD_CUP)) : -1;
        // Holders who also host these finals are counted once, as a host.
        if (holders >= 0 && holders != first && holders != second && asian_side(holders)) ++exempt;
        // Has to come before the draw: the number of sides wanted, the group sizes and the pool
        // size all follow from the form.
        set_form(exempt);
        const std::size_t wanted = static_cast<std::size_t>(44 - exempt_count);
        nations.clear();
        for (std::int32_t side : intercomp::continent_sides(ASIA)) {
            if (nations.size() >= wanted) break;
            if (side != first && side != second && side != holders) nations.push_back(side);
        }
        // Too few sides are logged but do not stop the draw.
        if (nations.size() < wanted) {
            debug_text("wc_asia_league %d: %d Asian sides of %d", season_year, static_cast<int>(nations.size()),
                       static_cast<int>(wanted));
        }
        intercomp::sort_sides_by_reputation(nations.begin(), nations.end());
        // Cut after sorting, so the lowest-reputed sides are the ones that drop out.
        if (nations.size() > 40) nations.resize(40);
        std::vector<std::int32_t> pool = draw_pool(nations);
        // Fewer sides than places: the groups shrink, the pool keeps its size with empty places at the end.
        pool.resize(static_cast<std::size_t>(settings.pool_size), -1);
        return pool;
    }

private:
    // Checks last_stage as well as the list size, because the list is made at full length in
    // advance and a stage beyond last_stage has not been reached yet.
    COMP* stage_at(int index) const
    {
        if (index < 0 || index > last_stage || static_cast<std::size_t>(index) >= stages.size()) return nullptr;
        return stages[static_cast<std::size_t>(index)].get();
    }

    // Gives -1 when the stage is absent, is not a league or has too few rows, so a play-off can be
    // made with an empty place.
    std::int32_t group_club_at(int stage, std::size_t row) const
    {
        const auto* league = dynamic_cast<const LEAGUE*>(stage_at(stage));
        return league && row < league->table.size() ? league->table[row].team : -1;
    }

    void add_second_round_group(int stage, const std::vector<std::int32_t>& clubs)
    {
        // Set before anything can fail, so a group that cannot be built is left empty and the
        // section still moves on to the next stage.
        last_stage = stage;
        COMP_SCHEDULE schedule;
        if (!create_schedule(stage, schedule)) {
            REPORT_ERROR();
            return;
        }
        // The direct places must agree with the row that create_play_off reads: two in form 0 send
        // the third side to the play-off, and one in the other forms sends the second.
        const SECTION_GROUP group{.stage = stage, .places = static_cast<std::uint8_t>(exempt_count == 0 ? 2 : 1),
                                  .playoff_places = 1, .importance = 15, .flags = league_top_fate_7};
        stages[static_cast<std::size_t>(stage)] = make_section_group(*this, group, clubs, schedule);
    }

    void add_cup_stage(int stage, std::span<const std::int32_t> clubs)
    {
        // Moved on first, as for the groups, so a tie that could not be scheduled is not tried
        // again.
        last_stage = stage;
        COMP_SCHEDULE schedule;
        if (!create_schedule(stage, schedule)) {
            REPORT_ERROR();
            return;
        }
        // The tie is the stage's one round, so scheduling round 0 dates it completely.
        place_section_knockout(*this, stage, clubs, schedule, schedule.round_code, 20)->schedule_round(0);
    }
};

}  // namespace worldcup

std::unique_ptr<COMP> construct_wc_asia_league(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<worldcup::WC_ASIA_LEAGUE>(year, record);
}
