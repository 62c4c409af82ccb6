// The English cup rows: the non-league trophy, the lower-division trophy of two sections, the league cup and
// the national cup (its own class).
#include <algorithm>

#include "base/report.h"
#include "code/comp/club_strength.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_stage.h"
#include "code/comp/cups/cup_rows.h"
#include "code/comp/cups/eng_cc_cup.h"
#include "code/comp/cups/eng_fa_cup.h"
#include "code/comp/cups/english_levels.h"
#include "code/comp/fix_man.h"
#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

using namespace cup_dates;

namespace {

// Shared by the cup's row, set_teams and round_rows of ENG_CC_CUP. The new entrants of the round
// table add up to this number, so it cannot change without the table.
constexpr int cc_entry = 92;

// The English non-league trophy: 32 clubs from below the league, five rounds with replays in the first three
// and two-legged semi-finals.
int eng_fa_trophy_entry(TABLE_CUP& cup)
{
    // Joins up to ten clubs from below the fifth level with the whole fifth level. The lower clubs
    // are collected first, at most 100 of them, and the filter drops clubs with no division, clubs
    // playing in another nation's league and clubs of the five levels, which either do not belong
    // here or come in through add_division.
    const ENGLISH_LEVELS lv = english_levels();
    const std::int32_t nation = cup.record ? cup.record->nation : -1;
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    std::vector<CLUB*> lower = clubs_where(100, [&](const CLUB& club) {
        const std::int32_t division = club.division;
        return club.nation == nation && division >= 0 && !plays_in_other_nations_league(&club, nation) &&
               !lv.is_league_or_fifth(division) && division != lv.placeholder;
    });
    shuffle_top(lower, 10);
    list.add_clubs(lower, 0, 10);
    list.add_division(lv.level[4], 0);
    return cup.close_list(list, 0, true);
}

// clang-format off
constexpr KNOCKOUT_ROW eng_fa_trophy_rules = {
    .part_of_day = afternoon, .replay_rules = 3, .second_replay_rules = 3, .replays = 1, .gap = 3};
// The shared rules give a replay three days later. The semi-final and final rows therefore have to
// set replays and second_replay_rules to 0 themselves; leaving those fields out would bring the
// shared values in.
constexpr auto eng_fa_trophy_rounds = knockout_rounds(eng_fa_trophy_rules, {
    {.draw = {17, Nov, 0, Su}, .match = {13, Jan, 1, Sa}, .code = 20, .teams = 32, .new_entrants = 32,
     .winner_prize = 1750},
    {.draw = {14, Jan, 1, Su}, .match = {10, Feb, 1, Sa}, .teams = 16, .winner_prize = 2000},
    {.draw = {12, Feb, 1, Mo}, .match = {3, Mar, 1, Sa}, .code = 40, .teams = 8, .winner_prize = 2500},
    {.draw = {4, Mar, 1, Su}, .match = {21, Apr, 1, Sa}, .replay_rules = 7, .second_replay_rules = 0, .kind = 6,
     .teams = 4, .replays = 0, .legs = 2, .gap = 7, .winner_prize = 5000},
    {.draw = {30, Apr, 1, Mo}, .match = {20, May, 1, Su}, .venue = 0x4000, .first_rules = 3, .replay_rules = 0,
     .second_replay_rules = 0, .kind = 6, .teams = 2, .replays = 0, .gap = 0, .winner_prize = 15000,
     .loser_prize = 7500},
});
// clang-format on

// The English lower-division trophy: 56 clubs of the third and fourth levels and the fifth split by the
// latitude of their grounds into a Northern Section (the cup itself) and a Southern Section (stage 0), each a
// knock-out of 28 in which the 24 weakest play the first round; the two section winners meet in the final
// (stage 1), made once both sections are complete.
constexpr int england_cup_section_size = 28;
// Twice england_cup_section_size: after sorting, places 0 to 27 are the Southern Section and 28 to
// 55 the Northern.
constexpr int candidate_total = 56;
// The two codes tell the sections apart in the schedules and in the staff records, as both play
// the same rounds.
constexpr std::int16_t northern_section_code = 1053;
constexpr std::int16_t southern_section_code = 1054;

// The rounds of each section.
std::vector<CUP_ROUND> section_rows(std::int16_t season_year)
{
    // clang-format off
    constexpr auto rows = knockout_rounds({.first_rules = 3, .winner_prize = 0}, {
        {.draw = {23, Aug, 0, Sa}, .match = {5, Sep, 0, Tu}, .teams = 24, .new_entrants = 24},
        {.draw = {6, Sep, 0, We}, .match = {10, Oct, 0, Tu}, .teams = 16, .new_entrants = 4},
        {.draw = {11, Oct, 0, We}, .match = {28, Nov, 0, Tu}, .teams = 8},
        {.draw = {29, Nov, 0, We}, .match = {23, Jan, 1, Tu}, .teams = 4},
        {.draw = {24, Jan, 1, We}, .match = {27, Feb, 1, Tu}, .kind = 6, .teams = 2},
    });
    // clang-format on
    return make_round_rows(rows, season_year);
}

std::vector<CUP_ROUND> eng_auto_cup_round_rows(TABLE_CUP& cup) { return section_rows(cup.season_year); }

// The cup object itself plays the Northern Section, known as stage -1; stages[0] is the Southern
// Section and stages[1] the final. set_teams picks both sections at once, keeps the north in
// entrants and leaves the south in candidates_, from which create_southern_section builds stage 0.
// last_stage is 0 while the sections are played and 1 once next_stage has made the final.
class ENG_AUTO_CUP : public TABLE_CUP {
public:
    ENG_AUTO_CUP(const CUP_ROW& row, std::int16_t year, CLUB_COMP* record) : TABLE_CUP(row)
    {
        open_row(year, record);
        importance = 15;
        parent_id = next_id = -1;
        // A restored cup already has its stages, so only the walkover setting is put back on those
        // that exist. Going on to create_southern_section would replace the restored section with
        // a new one.
        if (loaded) {
            if (auto* south = dynamic_cast<CUP*>(stage_at(*this, 0))) south->walkover_empty_places = 1;
            if (auto* final = dynamic_cast<CUP*>(stage_at(*this, 1))) final->walkover_empty_places = 1;
            return;
        }
        // Needs the list that set_teams leaves in candidates_; with an empty list the section
        // would consist of 28 empty places.
        create_southern_section();
    }

    // The 56 candidates (southernmost first, each section by reputation, weakest first); the cup's own 28
    // entrants are the last 28 (the Northern Section). 1 when 56 were found; a short list is topped up from
    // the English clubs by reputation and the answer is 0.
    int set_teams() override
    {
        const ENGLISH_LEVELS lv = english_levels();
        const std::int32_t england = record ? record->nation : -1;
        std::vector<CUP_ENTRANT> list_out;
        ENTRY_LIST list(list_out, candidate_total);
        list.add_division(lv.level[2], 0);
        list.add_division(lv.level[3], 0);
        // The first club in table order that is now in the fifth level and played in the fourth
        // last season. It gets its place before the other fifth-level clubs, and both branches
        // below keep it from being chosen a second time.
        const CLUB* relegated = nullptr;
        for (std::int32_t c = 0; c < club_table_clubs() && !relegated; ++c) {
            const CLUB* club = club_at(c);
            if (club && lv.level[4] >= 0 && club->division == lv.level[4] && lv.level[3] >= 0 && club->last_division == lv.level[3])
                relegated = club;
        }
        list.add(relegated, 0);
        // The places still open after the two divisions and the relegated club. If the divisions
        // gave 24 clubs each and a relegated club was found, 56 - 49 leaves 7.
        const int left = candidate_total - list.size();
        if (left > 0 && !plays_lower_levels(record)) {
            std::vector<CLUB*> fifth = collect_division(lv.level[4], 30);
            fifth.erase(std::remove(fifth.begin(), fifth.end(), relegated), fifth.end());
            // When the fifth level has fewer clubs than there are open places, other clubs of the
            // nation are added in table order, up to 30 candidates in all. Clubs already entered,
            // without a division or already among the candidates are passed over.
            for (std::int32_t c = 0; c < club_table_clubs() && static_cast<int>(fifth.size()) < std::max(left, 0) &&
                                     fifth.size() < 30;
                 ++c) {
                CLUB* club = club_at(c);
                if (!club || club->nation != england || list.contains(club->id) || club->division == no_link) continue;
                if (lv.placeholder >= 0 && club->division == lv.placeholder) continue;
                if (std::find(fifth.begin(), fifth.end(), club) != fifth.end()) continue;
                fifth.push_back(club);
            }
            shuffle_top(fifth, left);
            list.add_clubs(fifth, 0, left);
        } else if (left > 0) {
            // Last season's fifth-level clubs by their final place: 6th or better first, then 7th, 8th ...
            for (int place = 6; place <= 127 && !list.full(); ++place)
                for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
                    const CLUB* club = club_at(c);
                    if (!club || club == relegated || lv.level[4] < 0 || club->division != lv.level[4] ||
                        club->last_division != lv.level[4])
                        continue;
                    if (place == 6 ? club->last_position <= 6 : club->last_position == place) list.add(club, 0);
                }
        }
        // The answer rests on this count, taken before the top-up, so a list completed with other
        // English clubs still gives 0.
        const int found = list.size();
        if (found < candidate_total) note_short_list(found, list.top_up_from_nation(england, 0));
        std::vector<CLUB*> clubs;
        for (const CUP_ENTRANT& e : list_out) clubs.push_back(club_at(e.team));
        // Southernmost first.
        std::stable_sort(clubs.begin(), clubs.end(), [](const CLUB* a, const CLUB* b) {
            return ground_second_coordinate(a) < ground_second_coordinate(b);
        });
        const auto weakest_first = [](const CLUB* a, const CLUB* b) { return compare_clubs_by_reputation_ascending(a, b) < 0; };
        // The south is filled first. With only 40 clubs it would get 28 and the north 12, the
        // missing places remaining at -1.
        const std::size_t half = std::min<std::size_t>(clubs.size(), england_cup_section_size);
        // Each half is sorted on its own, so no club changes section. The order matters to the
        // rounds: the first 24 of a section start in the first round and the last four, the
        // strongest, join the 12 winners in the second to make 16.
        std::stable_sort(clubs.begin(), clubs.begin() + static_cast<std::ptrdiff_t>(half), weakest_first);
        std::stable_sort(clubs.begin() + static_cast<std::ptrdiff_t>(half), clubs.end(), weakest_first);
        // Always 56 long, with -1 for missing clubs, so the northern half can be read below
        // without a check on the length.
        candidates_.assign(candidate_total, -1);
        for (std::size_t i = 0; i < clubs.size() && i < candidates_.size(); ++i) candidates_[i] = clubs[i] ? clubs[i]->id : -1;
        clear_entrants(england_cup_section_size);
        for (int k = 0; k < england_cup_section_size; ++k)
            entrants[static_cast<std::size_t>(k)] = CUP_ENTRANT{candidates_[static_cast<std::size_t>(england_cup_section_size + k)], 0, 0};
        return found == candidate_total ? 1 : 0;
    }

    // Stages -1 and 0 get the same rounds and differ in their round code; stage 1 is a single
    // match with both finalists as new entrants. Any other stage is refused with false, which the
    // two create functions report as an error.
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override
    {
        schedule.match_days_kind = false;
        if (stage == -1 || stage == 0) {
            schedule.round_code = stage == -1 ? northern_section_code : southern_section_code;
            schedule.rounds = section_rows(season_year);
            return true;
        }
        if (stage != 1) return false;
        schedule.round_code = 0;
        // clang-format off
        const KNOCKOUT_ROW row = {.draw = {1, Mar, 1, Th}, .match = {1, Apr, 1, Su}, .part_of_day = afternoon,
                                  .venue = 4, .code = 150, .first_rules = 3, .kind = 6, .teams = 2, .ties = 1,
                                  .new_entrants = 2};
        // clang-format on
        schedule.rounds = make_round_rows(std::span<const KNOCKOUT_ROW>(&row, 1), season_year);
        return true;
    }

    // Last season's stages are dropped before the base class starts the new season. The Southern
    // Section comes last because it uses up candidates_, which set_teams must have filled again by
    // then.
    void start_new_season() override
    {
        for (auto& stage : stages) stage.reset();
        last_stage = -1;
        TABLE_CUP::start_new_season();
        create_southern_section();
    }

    // Moves last_stage on by one. From 0, its value after create_southern_section, it goes to 1
    // and the final is made; a further call is reported and changes nothing. It does not check
    // that the sections are complete, so the caller must call it only when they are.
    void next_stage() override
    {
        if (last_stage >= 1) {
            debug_text("%s: the final is already made", record ? record->name : "?");
            REPORT_ERROR();
            return;
        }
        const int was = last_stage++;
        // create_final writes to stages[1], so that slot has to exist first.
        if (stages.size() < 2) stages.resize(2);
        if (was == 0) create_final();
    }

    // The winner of the cup object's own rounds is just the northern finalist, so the records are
    // left to the final. Until that is made, nothing is recorded.
    void record_winners() override
    {
        if (COMP* final = stage_at(*this, 1)) final->record_winners();
    }

    // Fate 0 is a club going through, 1 a winner and 2 or -1 a loser. In a section, a winner has
    // not won the cup but qualified for the final. Only stage 1 writes cup winners and runners-up.
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override
    {
        if (!team) return 0;
        const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
        // Narrowed to a signed byte so that a fate passed as 255 is read as -1, a knock-out.
        const auto f = static_cast<std::int8_t>(fate);
        if (stage == -1 || stage == 0) {
            const int round = fixture ? static_cast<int>(fixture->round_key) : 0;
            const auto progress = static_cast<std::uint8_t>(compose_percent_step(1, 80, static_cast<std::int16_t>(round), 5));
            const std::int16_t section = stage == -1 ? northern_section_code : southern_section_code;
            // The code of the next round has to come from the section the club plays in: the cup
            // itself for the north, stage 0 for the south.
            const COMP* owner = stage == -1 ? static_cast<const COMP*>(this) : stage_at(*this, 0);
            if (f == 0) staff.add_qualification(*team, id(), section, owner ? owner->cup_round_code(round + 1) : 0, progress);
            else if (f == 1) staff.add_qualification(*team, id(), 0, 150, 90);
            else if (f == 2 || f == -1)
                staff.add_knocked_out(*team, id(), section, fixture ? static_cast<std::int16_t>(fixture->round_code) : 0, progress);
        } else if (stage == 1) {
            if (f == 1) staff.add_cup_winners(*team, fixture, match_stats);
            else if (f == 2) staff.add_cup_runners_up(*team, fixture, match_stats);
        }
        return 0;
    }

    // A section's places count within 28 clubs, while the cup has two such sections, so place c
    // becomes 2c - 1: 1 stays 1, 2 becomes 3, 3 becomes 5, 5 becomes 9 and 17 becomes 33, the same
    // places that rank_teams gives. 0 is kept as it is, results are capped at 255, and codes from
    // the final are not converted.
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst) override
    {
        const auto odd = [stage](std::uint8_t c) {
            return stage > 0 || c == 0 ? c : static_cast<std::uint8_t>(std::min(2 * c - 1, 255));
        };
        set_team_outcome_codes(team, odd(expected), odd(best), odd(worst));
    }

    // The two sections' best clubs take places 1 and 2; then each section's clubs get one place per tie of
    // each round from the section final back: 3, 5, 9, 17, 33.
    void rank_teams() override
    {
        // The ranking goes by reputation and not by results, and needs stats to write to. A
        // Southern Section that has not been made counts as empty.
        if (!stats) {
            REPORT_ERROR();
            return;
        }
        std::vector<CLUB*> sections[2];
        const COMP* south = stage_at(*this, 0);
        for (int s = 0; s < 2; ++s) {
            const std::span<const CUP_ENTRANT> list = s == 0 ? std::span<const CUP_ENTRANT>(entrants)
                                                  : south       ? south->cup_entrants()
                                                                : std::span<const CUP_ENTRANT>();
            for (const CUP_ENTRANT& e : list)
                if (CLUB* club = club_at(e.team)) sections[s].push_back(club);
            sort_clubs_by_reputation(sections[s]);
        }
        std::size_t next[2] = {0, 0};
        // If one section has no clubs, the other goes first. If both have clubs, the better of
        // their two best takes place 1, and the north wins an equal comparison.
        const bool north_first = !sections[1].empty() && !sections[0].empty()
                                     ? compare_clubs_by_reputation(sections[0][0], sections[1][0]) <= 0
                                     : !sections[0].empty();
        for (int k = 0; k < 2; ++k) {
            const int s = north_first ? k : 1 - k;
            if (next[s] < sections[s].size()) stats->set_team_position(sections[s][next[s]++], static_cast<std::uint8_t>(k + 1));
        }
        const std::vector<CUP_ROUND> rows = section_rows(season_year);
        // Indexed by round, first round to section final. With 1, 2, 4, 8 and 12 ties from the
        // final back, and the club already placed above, this covers 1 + 1 + 2 + 4 + 8 + 12 = 28
        // clubs, a whole section.
        static constexpr std::uint8_t places[] = {33, 17, 9, 5, 3};
        for (int s = 0; s < 2; ++s)
            for (std::size_t r = rows.size(); r-- > 0;)
                for (int t = 0; t < rows[r].tie_count && next[s] < sections[s].size(); ++t)
                    stats->set_team_position(sections[s][next[s]++], places[std::min<std::size_t>(r, 4)]);
    }

private:
    // Builds stage 0 from the first 28 candidates and throws away any earlier stages. It uses up
    // candidates_, so a second call without set_teams in between would produce a section of empty
    // places.
    void create_southern_section()
    {
        stage_count = 2;
        stages.clear();
        stages.resize(2);
        last_stage = -1;
        std::vector<std::int32_t> south(candidates_.begin(), candidates_.begin() + std::min<std::ptrdiff_t>(
                                                                                     england_cup_section_size, static_cast<std::ptrdiff_t>(candidates_.size())));
        // A short list is filled with -1, since the rounds count on 28 places.
        south.resize(england_cup_section_size, -1);
        candidates_.clear();
        COMP_SCHEDULE schedule;
        if (!create_schedule(0, schedule)) {
            REPORT_ERROR();
            return;
        }
        auto stage = std::make_unique<CUP_STAGE>(*this, south, record, schedule.rounds, season_year, 0, comp_scope_domestic,
                                                 schedule.round_code, importance, 0, 0, 0, nullptr);
        stage->walkover_empty_places = 1;
        stages[0] = std::move(stage);
        last_stage = 0;
        // Has to follow the storing of stage 0, from which rank_teams reads the southern clubs.
        rank_teams();
    }

    // Looks for the entrant marked as winner in each section, the northern one first. A section
    // without a marked winner leaves -1, an empty place in the final. The final is created with
    // importance 20, against 15 for the sections.
    void create_final()
    {
        std::int32_t finalists[2] = {-1, -1};
        for (const CUP_ENTRANT& e : entrants)
            if (e.place == entrant_winner) finalists[0] = e.team;
        if (const COMP* south = stage_at(*this, 0))
            for (const CUP_ENTRANT& e : south->cup_entrants())
                if (e.place == entrant_winner) finalists[1] = e.team;
        COMP_SCHEDULE schedule;
        if (!create_schedule(1, schedule)) {
            REPORT_ERROR();
            return;
        }
        auto final = std::make_unique<CUP_STAGE>(*this, finalists, record, schedule.rounds, season_year, 1, comp_scope_domestic,
                                                 0, 20, 0, 0, 0, nullptr);
        final->walkover_empty_places = 1;
        // The pointer is taken before the move, which leaves final null. The draw is made once the
        // stage is in its slot.
        CUP_STAGE* raw = final.get();
        stages[1] = std::move(final);
        raw->make_draw(0);
    }

    std::vector<std::int32_t> candidates_;  // between set_teams and the sections' creation only
};

// clang-format off
const CUP_ROW england_cup_rows_table[] = {
    {.stem = "eng_fa_cup", .record = &ENGLISH_FA_CUP, .ruling_body = english_ruling_body_index,
     .entrants = ENG_FA_CUP::full_entry, .pot = 2000000, .substitutes = 7, .make = make_cup_class<ENG_FA_CUP>},
    {.stem = "eng_cc_cup", .record = &ENGLISH_LEAGUE_CUP, .ruling_body = english_ruling_body_index,
     .entrants = cc_entry, .pot = 1000000, .make = make_cup_class<ENG_CC_CUP>},
    {.stem = "eng_fa_trophy", .record = &ENGLISH_FA_TROPHY, .ruling_body = english_ruling_body_index, .entrants = 32,
     .pot = 300000, .rounds = eng_fa_trophy_rounds, .set_teams = eng_fa_trophy_entry},
    {.stem = "eng_auto_cup", .record = &ENGLISH_ASSOCIATE_MEMBERS_TROPHY, .ruling_body = english_ruling_body_index,
     .entrants = england_cup_section_size, .pot = 400000, .substitutes = 7, .go_on_short = true,
     .round_rows = eng_auto_cup_round_rows, .make = make_cup_class<ENG_AUTO_CUP>},
};
// clang-format on

}  // namespace

// The ids are read at each call, so the result follows the competitions known at that moment. With
// the placeholder at -1, the placeholder tests in the entry code let every division through.
ENGLISH_LEVELS english_levels()
{
    return ENGLISH_LEVELS{{ENGLISH_PREMIER_DIVISION, ENGLISH_FIRST_DIVISION, ENGLISH_SECOND_DIVISION, ENGLISH_THIRD_DIVISION,
                           ENGLISH_CONFERENCE},
                          -1};
}

// The English league cup: entry by last season's positions, late entry of the continental clubs, and the
// round table that follows the number of late entrants.
// The entry and the pot are the row's, not in the state file: a restored cup needs them as much.
ENG_CC_CUP::ENG_CC_CUP(const CUP_ROW& row, std::int16_t year, CLUB_COMP* record) : LATE_ENTRY_CUP(row, "ENG_CC_CUP")
{
    open_late_entry_season(year, record);
}

// Gathers the clubs of the four league levels, gives each a key and sorts them weakest first,
// because round_rows brings entrants in by their place in the list. The continental clubs end up
// last and so enter latest. It also sets late_entrants, on which the size of the first three
// rounds depends, so it must run before round_rows.
int ENG_CC_CUP::set_teams()
{
    const ENGLISH_LEVELS lv = english_levels();
    entrant_total = cc_entry;
    // Reset here because walk adds to it; otherwise last season's count would be carried over.
    late_entrants = 0;
    ENTRY_LIST list(entrants, entrant_total);
    struct KEYED {
        CLUB* club;
        int key;
    };
    std::vector<KEYED> keyed;
    auto walk = [&](int level, bool continental) {
        for (CLUB* club : collect_division(lv.level[level], 1000)) {
            if (static_cast<int>(keyed.size()) >= cc_entry) return;
            const bool has_place = club->continental_comp_id != -1;
            if (has_place != continental) continue;
            int key = 0;
            const int last_level = lv.level_of(club->last_division);
            const int position = club->last_position;
            if (continental) {
                // The highest key, above the 119 of a first-level club that finished first but has
                // no continental place.
                key = 120;
                ++late_entrants;
            } else if (level == 1) {
                // Last season's level outweighs the position. In the second level, a club
                // relegated in 18th place gets 70 - 18 = 52, more than the 35 of one that was 5th
                // there. In the first level, a club promoted as champion gets 100 - 1 = 99, less
                // than the 103 of one that stayed up in 17th. Clubs of the two lower levels, and
                // those from any other level, keep 0.
                key = last_level == 0 ? 70 - position : last_level == 1 ? 40 - position : 0;
            } else if (level == 0) {
                key = last_level == 0 ? 120 - position : last_level == 1 ? 100 - position : 0;
            }
            keyed.push_back({club, key});
        }
    };
    // Continental clubs are gathered after all others, and walk stops at 92 clubs, so with an
    // overfull league they would be the ones left out.
    walk(3, false);
    walk(2, false);
    walk(1, false);
    walk(0, false);
    for (int level = 0; level < 4; ++level) walk(level, true);
    // Equal keys, such as the 0 shared by the third and fourth levels, are settled by reputation,
    // the weaker club first.
    std::stable_sort(keyed.begin(), keyed.end(), [](const KEYED& a, const KEYED& b) {
        if (a.key != b.key) return a.key < b.key;
        return compare_clubs_by_reputation_ascending(a.club, b.club) < 0;
    });
    for (const KEYED& k : keyed) {
        const int level = lv.level_of(k.club->division);
        list.add(k.club, static_cast<std::int8_t>(level == 0 ? 1 : level == 1 ? 2 : 3));
    }
    // More than 12 would make the number of new clubs in the second round, 36 - 3y, negative.
    // Continental clubs beyond twelve stay in the list but are not counted as late entrants.
    if (late_entrants > 12) late_entrants = 12;
    const int found = list.size();
    if (found < entrant_total) {
        // The extra clubs join with the weakest, in the first round.
        std::vector<CUP_ENTRANT> kept = entrants;
        std::vector<CUP_ENTRANT> extra;
        ENTRY_LIST more(extra, entrant_total - found);
        more.add_clubs(nation_clubs_not_entered(record ? record->nation : -1, kept), 3);
        note_short_list(found, more.size());
        entrants = extra;
        entrants.insert(entrants.end(), kept.begin(), kept.end());
    }
    // Taken before the resize pads the list. Unlike in ENG_AUTO_CUP, a list completed by extra
    // clubs counts as full.
    const bool full = static_cast<int>(entrants.size()) == entrant_total;
    entrants.resize(static_cast<std::size_t>(entrant_total), CUP_ENTRANT{-1, 3, 0});
    return full ? 1 : 0;
}

// With y late entrants, the second round brings in 3y fewer clubs and the first takes 2y more. For
// y = 7, 70 clubs play the first round; the 35 winners and 15 new clubs make 50; their 25 winners
// and the 7 late entrants make 32. The new entrants 70 + 15 + 7 give the 92 of cc_entry, and each
// first_new is the sum of the new entrants before it.
std::vector<CUP_ROUND> ENG_CC_CUP::round_rows()
{
    const auto y = static_cast<std::int16_t>(std::clamp<int>(late_entrants, 0, 12));
    const auto i16 = [](int v) { return static_cast<std::int16_t>(v); };
    // clang-format off
    const auto rows = knockout_rounds({.first_rules = 0x401}, {
        {.draw = {23, Jul, 0, Sa}, .match = {15, Aug, 0, Tu}, .teams = i16(56 + 2 * y),
         .new_entrants = i16(56 + 2 * y)},
        {.draw = {16, Aug, 0, We}, .match = {30, Aug, 0, We}, .teams = i16(64 - 2 * y),
         .new_entrants = i16(36 - 3 * y), .first_new = i16(56 + 2 * y)},
        {.draw = {31, Aug, 0, Th}, .match = {4, Oct, 0, We}, .first_rules = 1, .teams = 32, .new_entrants = y,
         .first_new = i16(cc_entry - y)},
        {.draw = {5, Oct, 0, Th}, .match = {1, Nov, 0, We}, .first_rules = 0x201, .teams = 16},
        {.draw = {2, Nov, 0, Th}, .match = {20, Dec, 0, We}, .first_rules = 0x201, .kind = 6, .teams = 8},
        {.draw = {21, Dec, 0, Th}, .match = {10, Jan, 1, We}, .first_rules = 0, .replay_rules = 5, .kind = 6,
         .teams = 4, .legs = 2, .gap = 21},
        {.draw = {1, Feb, 1, Th}, .match = {1, Mar, 1, Su}, .part_of_day = afternoon, .venue = 4, .first_rules = 3,
         .kind = 6, .teams = 2},
    });
    // clang-format on
    return make_round_rows(rows, season_year);
}

std::span<const CUP_ROW> england_cup_rows() { return england_cup_rows_table; }
