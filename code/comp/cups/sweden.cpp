// The Swedish cup rows.
//
// The Swedish national cup: 244 clubs. In July and August eight regional groups (bands of neighbouring grounds,
// each with one or two of the last twelve listed clubs drawn as byes) play two knock-out rounds each; the 64
// group winners then play the third round in September and the rest from the spring. The cup itself is Group 1,
// stages 0-6 Groups 2 to 8, stage 7 the second phase. It starts its next season itself from 1 July.
#include <algorithm>
#include <numeric>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/club_strength.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_stage.h"
#include "code/comp/cups/cup_rows.h"
#include "code/comp/cups/self_rolling.h"
#include "code/comp/fix_man.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

using namespace cup_dates;

namespace {

// Runs a year of the cup as eight small knock-outs that feed one 64-club knock-out. draw_groups
// makes the list of 244 places; set_teams enters the first 30 in the cup itself and leaves 214 in
// club_list_, from which create_group_stages cuts stages 0-6. That order is fixed, as the list is
// handed over in the member and then emptied. After stage 6 next_stage has create_main_stage
// collect the winners. An empty place is -1 and gives its opponent a walkover.
constexpr int sweden_cup_list_size = 244;
constexpr int sorted_part = 232;  // entries 232-243 are the byes
constexpr int main_stage = 7;
constexpr int main_entrants = 64;
constexpr std::int16_t sweden_cup_first_group_code = 1123;

// Group k (0-7): 30 clubs with two byes for even k, 31 with one for odd k.
int sweden_cup_group_clubs(int k) { return k % 2 == 0 ? 30 : 31; }
// Byes bring both kinds of group to 16 clubs in the second round: 28 / 2 + 2 or 30 / 2 + 1. Eight
// winners from each of eight groups make the 64.
int group_byes(int k) { return k % 2 == 0 ? 2 : 1; }

// The two knock-out rounds of the group of a stage (the cup itself is stage -1).
std::vector<CUP_ROUND> sweden_cup_group_rows(int stage, std::int16_t season_year)
{
    // The group number is stage + 1, so this is true for groups with two byes: stage -1 gives 28
    // clubs, stage 0 gives 30. Keep it in step with sweden_cup_group_clubs and group_byes.
    const bool odd = (stage + 2) % 2 == 1;  // -1 counts as odd
    const std::int16_t regular = odd ? 28 : 30;
    // clang-format off
    const auto rows = knockout_rounds({.draw_flags = 1, .first_rules = 3}, {
        {.draw = {15, Jul, 0, Sa}, .match = {27, Jul, 0, Su}, .part_of_day = afternoon, .code = 10, .teams = regular,
         .new_entrants = regular},
        {.draw = {28, Jul, 0, Mo}, .match = {27, Aug, 0, We}, .code = 20, .teams = 16,
         .new_entrants = static_cast<std::int16_t>(odd ? 2 : 1)},
    });
    // clang-format on
    return make_round_rows(rows, season_year);
}

std::vector<CUP_ROUND> swe_cup_round_rows(TABLE_CUP& cup) { return sweden_cup_group_rows(-1, cup.season_year); }

class SWE_CUP : public TABLE_CUP {
public:
    // The base constructor used here opens nothing; open_row is called from this body because a
    // virtual call made during the base's construction would not reach this class's set_teams or
    // create_schedule. The groups follow, cut from the list set_teams left.
    SWE_CUP(const CUP_ROW& row, std::int16_t year, CLUB_COMP* record) : TABLE_CUP(row)
    {
        stage_count = 8;
        stages.resize(8);
        open_row(year, record);
        if (loaded) {
            // The walkover flag is set again on restored stages; the cast gives null for a slot
            // without one.
            for (int s = 0; s < 8; ++s)
                if (auto* stage = dynamic_cast<CUP*>(stage_at(*this, s))) stage->walkover_empty_places = 1;
            return;
        }
        create_group_stages();
    }

    // The 244 clubs in their groups, one group after another; -1 for a place no club was found for.
    std::vector<std::int32_t> draw_groups()
    {
        const std::int32_t sweden = record ? record->nation : -1;
        std::vector<std::int32_t> list;
        // The bound is on the whole list, not on what one walk adds. A club already listed is
        // passed over, so one that fits two walks has one place.
        const auto walk = [&](auto&& wanted, int bound) {
            for (std::int32_t c = 0; c < club_table_clubs() && static_cast<int>(list.size()) < bound; ++c)
                if (const CLUB* club = club_at(c); club && wanted(*club) && std::find(list.begin(), list.end(), c) == list.end())
                    list.push_back(c);
        };
        walk([](const CLUB& club) { return club_in_division(club, SWEDISH_SECOND_DIVISION); }, sweden_cup_list_size);
        // Stops at 214 to hold back 30 places for the two top divisions, which are walked in
        // later.
        walk([sweden](const CLUB& club) { return club.nation == sweden && club_in_division(club, SWEDISH_LOWER_DIVISION); },
             sweden_cup_list_size - 30);
        // A short list takes the nation's best other clubs before the two top divisions.
        std::vector<CUP_ENTRANT> held;
        for (std::int32_t id : list) held.push_back(CUP_ENTRANT{id, 0, 0});
        // Top-division clubs are counted before they are listed, so the top-up leaves their places
        // free: with 200 listed and 26 of them to come, 244 - 200 - 26 = 18 are missing.
        int missing = sweden_cup_list_size - static_cast<int>(list.size()) - top_division_clubs();
        if (missing > 0) {
            const int found = static_cast<int>(list.size()) + top_division_clubs();
            int topped_up = 0;
            for (CLUB* club : nation_clubs_not_entered(sweden, held)) {
                if (missing <= 0) break;
                // Top-division clubs are already counted; one taken here would be passed over by
                // its own walk and leave the list one short.
                if (club_in_any(*club, {SWEDISH_FIRST_DIVISION, SWEDISH_PREMIER_DIVISION}) || plays_in_other_nations_league(club, sweden))
                    continue;
                list.push_back(+club->id);
                --missing;
                ++topped_up;
            }
            note_short_list(found, topped_up, sweden_cup_list_size);
        }
        walk([](const CLUB& club) { return club_in_division(club, SWEDISH_FIRST_DIVISION); }, sweden_cup_list_size);
        // Decides which clubs behind the premier division get a bye. On a full list with 10
        // premier clubs, these hold entries 234-243, and the shuffle settles who holds 232 and
        // 233.
        const auto last = static_cast<std::int16_t>(std::min<std::size_t>(16, list.size()));
        randomize_array(list.data() + list.size() - last, last);
        walk([](const CLUB& club) { return club_in_division(club, SWEDISH_PREMIER_DIVISION); }, sweden_cup_list_size);
        list.resize(sweden_cup_list_size, -1);
        // Empty places (a short list) go after every club, so that the first groups are the full ones.
        std::stable_sort(list.begin(), list.begin() + sorted_part, [](std::int32_t a, std::int32_t b) {
            // Two empty places compare as equal, as the sort requires, and clubs with equal
            // coordinates keep their list order.
            if (a < 0 || b < 0) return a >= 0 && b < 0;
            return ground_first_coordinate(club_at(a)) < ground_first_coordinate(club_at(b));
        });
        // The groups: each band's regular clubs in list order, then its byes drawn from the twelve last
        // entries (each entry once, an empty one giving an empty place), placed from the group's end.
        std::vector<std::int32_t> groups;
        std::vector<int> bye_entries(sweden_cup_list_size - sorted_part);
        std::iota(bye_entries.begin(), bye_entries.end(), sorted_part);
        std::size_t next = 0;
        for (int k = 0; k < 8; ++k) {
            // Four bands of 28 and four of 30 use up exactly the 232 sorted entries, and the byes
            // exactly the other twelve.
            const int regular = sweden_cup_group_clubs(k) - group_byes(k);
            for (int j = 0; j < regular; ++j) groups.push_back(next < sorted_part ? list[next++] : -1);
            std::vector<std::int32_t> byes;
            for (int b = 0; b < group_byes(k) && !bye_entries.empty(); ++b) {
                const auto pick = static_cast<std::size_t>(random_number(static_cast<std::int32_t>(bye_entries.size())));
                byes.push_back(list[static_cast<std::size_t>(bye_entries[pick])]);
                bye_entries.erase(bye_entries.begin() + static_cast<std::ptrdiff_t>(pick));
            }
            byes.resize(static_cast<std::size_t>(group_byes(k)), -1);
            groups.insert(groups.end(), byes.rbegin(), byes.rend());
        }
        return groups;
    }

    // Draws the whole cup but enters only group 0, 28 clubs and two byes. The other 214 places
    // wait in club_list_ for create_group_stages. Gives 1 only when these 30 places all have a
    // club; gaps in later groups do not count.
    int set_teams() override
    {
        club_list_ = draw_groups();
        clear_entrants(entrant_total);
        int found = 0;
        for (int j = 0; j < entrant_total; ++j) {
            entrants[static_cast<std::size_t>(j)] = CUP_ENTRANT{club_list_[static_cast<std::size_t>(j)], 0, 0};
            found += club_list_[static_cast<std::size_t>(j)] >= 0 ? 1 : 0;
        }
        club_list_.erase(club_list_.begin(), club_list_.begin() + entrant_total);
        return found == entrant_total ? 1 : 0;
    }

    // Serves the cup itself (-1), the groups and the second phase, and gives false for another
    // stage. Group codes run from 1123 at stage -1 to 1130 at stage 6.
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override
    {
        schedule.match_days_kind = false;
        if (stage >= -1 && stage < main_stage) {
            schedule.round_code = static_cast<std::int16_t>(sweden_cup_first_group_code + stage + 1);
            schedule.rounds = sweden_cup_group_rows(stage, season_year);
            return true;
        }
        if (stage != main_stage) return false;
        schedule.round_code = 0;
        // clang-format off
        constexpr auto rows = knockout_rounds({.first_rules = 3}, {
            {.draw = {29, Aug, 0, Th}, .match = {25, Sep, 0, We}, .code = 30, .draw_flags = 1, .teams = 64,
             .new_entrants = 64},
            {.draw = {26, Sep, 0, Th}, .match = {29, Mar, 1, Su}, .part_of_day = afternoon, .draw_flags = 1,
             .teams = 32},
            {.draw = {30, Mar, 1, Mo}, .match = {9, Apr, 1, We}, .draw_flags = 1, .replay_rules = 3, .teams = 16},
            {.draw = {10, Apr, 1, Th}, .match = {30, Apr, 1, We}, .kind = 6, .teams = 8},
            {.draw = {1, May, 1, Th}, .match = {7, May, 1, We}, .part_of_day = afternoon, .kind = 6, .teams = 4},
            {.draw = {8, May, 1, Th}, .match = {21, May, 1, We}, .part_of_day = afternoon, .venue = 4, .kind = 6,
             .teams = 2, .gap = 7},
        });
        // clang-format on
        schedule.rounds = make_round_rows(rows, season_year);
        return true;
    }

    // The groups come last because they are cut from the list that set_teams fills; from an empty
    // club_list_ they would hold empty places alone. Old stages go first and last_stage returns to
    // -1.
    void start_new_season() override
    {
        for (auto& stage : stages) stage.reset();
        stages.resize(8);
        last_stage = -1;
        TABLE_CUP::start_new_season();
        create_group_stages();
    }
    int defer_new_season() override { return 1; }

    bool daily_update(const DATE& today, int evening) override
    {
        // Before the day's update, so that on the restart day the update runs on the new season.
        if (restart_due(*this, today, evening, 1, Jul)) start_new_season();
        return TABLE_CUP::daily_update(today, evening);
    }

    // With the groups made last_stage is 6, so the next call raises it to 7 and builds the second
    // phase. A further call is reported and changes nothing.
    void next_stage() override
    {
        if (last_stage >= main_stage) {
            debug_text("%s: the second phase is already made", record ? record->name : "?");
            REPORT_ERROR();
            return;
        }
        const int was = last_stage++;
        if (was == main_stage - 1) create_main_stage();
    }

    void record_winners() override
    {
        if (COMP* main = stage_at(*this, main_stage)) main->record_winners();
    }

    // Winning a group is a qualification, not a cup win: fate 1 there is entered with code 30, the
    // third round's code. In the second phase only the winner and the runner-up are written.
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override
    {
        if (!team) return 0;
        const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
        const auto f = static_cast<std::int8_t>(fate);
        if (stage < main_stage) {
            const int round = fixture ? static_cast<int>(fixture->round_key) : 0;
            const auto progress = static_cast<std::uint8_t>(compose_percent_step(1, 80, static_cast<std::int16_t>(round), 2));
            const std::int16_t group = fixture ? fixture->caption_code : 0;
            if (f == 0) staff.add_qualification(*team, id(), group, cup_round_code(round + 1), progress);
            else if (f == 1) staff.add_qualification(*team, id(), 0, 30, 90);
            else if (f == 2 || f == -1)
                staff.add_knocked_out(*team, id(), group, fixture ? static_cast<std::int16_t>(fixture->round_code) : 0, progress);
        } else if (stage == main_stage) {
            if (f == 1) staff.add_cup_winners(*team, fixture, match_stats);
            else if (f == 2) staff.add_cup_runners_up(*team, fixture, match_stats);
        }
        return 0;
    }

    // Group places are spread by eight, as eight groups share each of them: 1 stays 1, 2 becomes
    // 9, 3 becomes 17. Second-phase places pass unchanged.
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst) override
    {
        const auto group_place = [stage](std::uint8_t v) {
            return stage >= main_stage ? v : static_cast<std::uint8_t>(8 * v - 7);
        };
        set_team_outcome_codes(team, group_place(expected), group_place(best), group_place(worst));
    }

    // The candidates by reputation, in tiers from the best: 32 at place 1, 16 at 33, 8 at 49, 4 at 57, 2 at 61,
    // the rest at 63.
    void rank_teams() override
    {
        if (!stats) {
            REPORT_ERROR();
            return;
        }
        std::vector<CLUB*> clubs;
        // A fresh draw that leaves club_list_ and the entrants alone; its random order is lost in
        // the sort.
        for (std::int32_t id : draw_groups())
            if (CLUB* club = club_at(id)) clubs.push_back(club);
        sort_clubs_by_reputation(clubs);
        // A tier's place is one more than the number of clubs before it: 1 + 32 = 33, 33 + 16 =
        // 49.
        static constexpr struct {
            int count;
            std::uint8_t place;
        } tiers[] = {{32, 1}, {16, 33}, {8, 49}, {4, 57}, {2, 61}, {1, 63}};
        std::size_t next = 0;
        for (const auto& tier : tiers)
            for (int k = 0; k < tier.count && next < clubs.size(); ++k) stats->set_team_position(clubs[next++], tier.place);
        while (next < clubs.size()) stats->set_team_position(clubs[next++], 63);
    }

private:
    // Stage i is group i + 1, so stage 0 has 31 places and stage 1 has 30. The seven use 4 * 31 +
    // 3 * 30 = 214 places, just what set_teams leaves.
    void create_group_stages()
    {
        stage_count = 8;
        stages.resize(8);
        for (int i = 0; i < main_stage; ++i) {
            const int count = sweden_cup_group_clubs(i + 1);
            // Takes at most what is left and is padded with -1 below. The places are removed
            // before the schedule is asked for, so a stage that fails does not shift the next
            // one's clubs.
            std::vector<std::int32_t> clubs(club_list_.begin(),
                                            club_list_.begin() + std::min<std::ptrdiff_t>(count, static_cast<std::ptrdiff_t>(club_list_.size())));
            club_list_.erase(club_list_.begin(), club_list_.begin() + static_cast<std::ptrdiff_t>(clubs.size()));
            clubs.resize(static_cast<std::size_t>(count), -1);
            COMP_SCHEDULE schedule;
            if (!create_schedule(i, schedule)) {
                REPORT_ERROR();
                continue;
            }
            auto stage = std::make_unique<CUP_STAGE>(*this, clubs, record, schedule.rounds, season_year, static_cast<std::int8_t>(i),
                                                     comp_scope_domestic, schedule.round_code, importance, 0, 0, 0, nullptr);
            stage->walkover_empty_places = 1;
            stages[static_cast<std::size_t>(i)] = std::move(stage);
            last_stage = i;
        }
        club_list_.clear();
    }

    // Takes the marked winners from the cup's own entrants, then from stages 0-6, up to 64, so it
    // needs the groups to be over.
    void create_main_stage()
    {
        std::vector<std::int32_t> winners;
        const auto take = [&](std::span<const CUP_ENTRANT> list) {
            for (const CUP_ENTRANT& e : list)
                if (e.place == entrant_winner && static_cast<int>(winners.size()) < main_entrants) winners.push_back(+e.team);
        };
        take(entrants);
        for (int s = 0; s < main_stage; ++s)
            if (const COMP* stage = stage_at(*this, s)) take(stage->cup_entrants());
        // A group that ended without a winner leaves an empty place: its opponent goes through.
        winners.resize(main_entrants, -1);
        COMP_SCHEDULE schedule;
        if (!create_schedule(main_stage, schedule)) {
            REPORT_ERROR();
            return;
        }
        auto main = std::make_unique<CUP_STAGE>(*this, winners, record, schedule.rounds, season_year, main_stage,
                                                comp_scope_domestic, 0, 20, 0, 0, 0, nullptr);
        main->walkover_empty_places = 1;
        CUP_STAGE* raw = main.get();
        stages[main_stage] = std::move(main);
        raw->make_draw(0);
    }

    std::vector<std::int32_t> club_list_;  // between set_teams and the groups' creation only

    // The clubs of the two top divisions (they always have their places).
    static int top_division_clubs()
    {
        // Ignores the nation, as the two top-division walks in draw_groups do, so that the places
        // kept free match the clubs listed later.
        int n = 0;
        for (std::int32_t c = 0; c < club_table_clubs(); ++c)
            if (const CLUB* club = club_at(c); club && club_in_any(*club, {SWEDISH_FIRST_DIVISION, SWEDISH_PREMIER_DIVISION})) ++n;
        return n;
    }
};

// clang-format off
const CUP_ROW sweden_cup_rows_table[] = {
    {.stem = "swe_cup", .record = &SWEDISH_CUP, .ruling_body = 29, .entrants = 30, .pot = 800000, .go_on_short = true,
     .round_rows = swe_cup_round_rows, .make = make_cup_class<SWE_CUP>},
};
// clang-format on

}  // namespace

std::span<const CUP_ROW> sweden_cup_rows() { return sweden_cup_rows_table; }
