// The English lower-division trophy: 56 clubs of the third and fourth levels and the fifth split by the
// latitude of their grounds into a Northern Section (the cup itself) and a Southern Section (stage 0), each a
// knock-out of 28 in which the 24 weakest play the first round; the two section winners meet in the final
// (stage 1), made once both sections are complete.
#include <algorithm>

#include "base/report.h"
#include "code/comp/club_strength.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_stage.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/english_levels.h"
#include "code/comp/fix_man.h"
#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

using namespace cup_dates;

namespace {

// Runs two parallel knock-outs of 28 and a final between their winners. The cup object itself
// plays the northern half, while stage 0 holds the southern half and stage 1 the final. set_teams
// picks and splits all the candidates, keeps the north as its own entrants and leaves the south in
// candidates_, which create_southern_section then uses up; so the entrants must be chosen before
// that stage is made. next_stage later makes the final from the entrants marked as winners.
// Rankings and outcome codes are spread over both sections so that they read as one competition.
constexpr int section_size = 28;
constexpr int candidate_total = 56;
constexpr std::int16_t northern_section_code = 1053;
constexpr std::int16_t southern_section_code = 1054;

double ground_latitude(const CLUB* club)
{
    // A missing club, ground or city gives 0.0, so such a club is still sorted, as if its ground
    // lay at coordinate 0.
    const STADIUM* ground = club ? database_tables().stadiums.get(club->stadium) : nullptr;
    const CITY* city = ground ? database_tables().cities.get(ground->city) : nullptr;
    return city ? city->position_y : 0.0;
}

class ENG_AUTO_CUP : public NATIONAL_CUP {
public:
    ENG_AUTO_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 7;
        substitutions = 3;
        entrant_total = section_size;
        pot = 400000;
        // A fresh season runs set_teams in here, which fills candidates_ for the step at the end
        // of the constructor. The last argument lets the season go ahead when set_teams answers 0
        // for a short list.
        open(year, competition, english_ruling_body_index, true);
        // Set before the southern section is made, because that stage is given this importance.
        importance = 15;
        parent_id = next_id = -1;
        // A restored cup already has its stages, so they are not built again; only their walkover
        // flag is set. A stage not yet made gives null and is passed over.
        if (loaded) {
            if (auto* south = dynamic_cast<CUP*>(stage_at(*this, 0))) south->walkover_empty_places = 1;
            if (auto* final = dynamic_cast<CUP*>(stage_at(*this, 1))) final->walkover_empty_places = 1;
            return;
        }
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
        // The first club in table order that is now in the fifth level and was in the fourth last
        // season gets a place of its own, ahead of the other fifth-level clubs.
        const CLUB* relegated = nullptr;
        for (std::int32_t c = 0; c < club_table_clubs() && !relegated; ++c) {
            const CLUB* club = club_at(c);
            if (club && lv.level[4] >= 0 && club->division == lv.level[4] && lv.level[3] >= 0 && club->last_division == lv.level[3])
                relegated = club;
        }
        list.add(relegated, 0);
        // The places the fifth level has to fill: with 24 clubs in each of the two levels above
        // and one relegated club, 56 - 49 = 7.
        const int left = candidate_total - list.size();
        if (left > 0 && !plays_lower_levels(record)) {
            std::vector<CLUB*> fifth = collect_division(lv.level[4], 30);
            // The relegated club is already in the list, so leaving it here could use up one of
            // the places counted in left.
            fifth.erase(std::remove(fifth.begin(), fifth.end(), relegated), fifth.end());
            // Too few fifth-level clubs are made up with other clubs of the nation that have a
            // division, apart from the placeholder one, because shuffle_top leaves a list shorter
            // than left unshuffled.
            for (std::int32_t c = 0; c < club_table_clubs() && static_cast<int>(fifth.size()) < std::max(left, 0) &&
                                     fifth.size() < 30;
                 ++c) {
                CLUB* club = club_at(c);
                if (!club || club->nation != england || list.contains(club->id) || club->division == no_link) continue;
                if (lv.placeholder >= 0 && club->division == lv.placeholder) continue;
                if (std::find(fifth.begin(), fifth.end(), club) != fifth.end()) continue;
                fifth.push_back(club);
            }
            // For 7 places the 21 clubs of best reputation are shuffled and the first 7 taken, so
            // the choice varies but stays among the stronger clubs.
            shuffle_top(fifth, left);
            list.add_clubs(fifth, 0, left);
        } else if (left > 0) {
            // Last season's fifth-level clubs by their final place: 6th or better first, then 7th, 8th ...
            for (int place = 6; place <= 127 && !list.full(); ++place)
                for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
                    // Only clubs in the fifth level both last season and now qualify; those that
                    // have just arrived in it are passed over.
                    const CLUB* club = club_at(c);
                    if (!club || club == relegated || lv.level[4] < 0 || club->division != lv.level[4] ||
                        club->last_division != lv.level[4])
                        continue;
                    // The first pass takes every final place up to 6 together, in club-table
                    // order; after that each pass takes a single place, so 7th goes before 8th
                    // until the list is full.
                    if (place == 6 ? club->last_position <= 6 : club->last_position == place) list.add(club, 0);
                }
        }
        // Counted before the top-up, so the method still answers 0 when the top-up fills all 56
        // places.
        const int found = list.size();
        if (found < candidate_total) note_short_list(found, list.top_up_from_nation(england, 0));
        std::vector<CLUB*> clubs;
        for (const CUP_ENTRANT& e : list_out) clubs.push_back(club_at(e.team));
        // Southernmost clubs come first, so cutting the list at 28 separates the sections; clubs
        // of equal latitude keep their entry order.
        std::stable_sort(clubs.begin(), clubs.end(),
                         [](const CLUB* a, const CLUB* b) { return ground_latitude(a) < ground_latitude(b); });
        const auto weakest_first = [](const CLUB* a, const CLUB* b) { return compare_clubs_by_reputation_ascending(a, b) < 0; };
        // The south is filled first, so a short list shortens the north: 50 clubs give 28 and 22.
        const std::size_t half = std::min<std::size_t>(clubs.size(), section_size);
        // Each half is put weakest first because places 0 to 23 play the first round and places 24
        // to 27, the four best by reputation, join in the second.
        std::stable_sort(clubs.begin(), clubs.begin() + static_cast<std::ptrdiff_t>(half), weakest_first);
        std::stable_sort(clubs.begin() + static_cast<std::ptrdiff_t>(half), clubs.end(), weakest_first);
        // Always 56 long, with -1 for an empty place, so the northern half can be read from index
        // 28 without a length check.
        candidates_.assign(candidate_total, -1);
        for (std::size_t i = 0; i < clubs.size() && i < candidates_.size(); ++i) candidates_[i] = clubs[i] ? clubs[i]->id : -1;
        clear_entrants(section_size);
        for (int k = 0; k < section_size; ++k)
            entrants[static_cast<std::size_t>(k)] = CUP_ENTRANT{candidates_[static_cast<std::size_t>(section_size + k)], 0, 0};
        return found == candidate_total ? 1 : 0;
    }

    std::vector<CUP_ROUND> round_rows() override { return section_rows(); }

    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override
    {
        // Stage -1 is the cup itself and stage 0 the south: both get the same rounds and differ
        // only in the section code. Stage 1 is the one-match final, and other stages are refused.
        schedule.match_days_kind = false;
        if (stage == -1 || stage == 0) {
            schedule.round_code = stage == -1 ? northern_section_code : southern_section_code;
            schedule.rounds = section_rows();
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

    void start_new_season() override
    {
        // The old stages go before the base class starts the new season, and the south is made
        // last, since it needs candidates_ filled again by set_teams; an empty list would give it
        // 28 unknown clubs.
        for (auto& stage : stages) stage.reset();
        last_stage = -1;
        NATIONAL_CUP::start_new_season();
        create_southern_section();
    }

    void next_stage() override
    {
        if (last_stage >= 1) {
            debug_text("%s: the final is already made", record ? record->name : "?");
            REPORT_ERROR();
            return;
        }
        // Only the step from 0 to 1 makes the final. From -1, where last_stage stays when the
        // south could not be made, the call just moves the counter. The resize guarantees the slot
        // that create_final writes to.
        const int was = last_stage++;
        if (stages.size() < 2) stages.resize(2);
        if (was == 0) create_final();
    }

    void record_winners() override
    {
        // Winning a section is not winning the cup, so the winners come from the final alone, and
        // nothing is recorded until it exists.
        if (COMP* final = stage_at(*this, 1)) final->record_winners();
    }

    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override
    {
        if (!team) return 0;
        const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
        // Narrowing to a signed byte makes a fate passed as 255 equal to -1, which is handled
        // below like a knock-out.
        const auto f = static_cast<std::int8_t>(fate);
        if (stage == -1 || stage == 0) {
            const int round = fixture ? static_cast<int>(fixture->round_key) : 0;
            const auto progress = static_cast<std::uint8_t>(compose_percent_step(1, 80, static_cast<std::int16_t>(round), 5));
            const std::int16_t section = stage == -1 ? northern_section_code : southern_section_code;
            // The next round's code is looked up in the section the club plays in. Fate 0 records
            // that next round, while fate 1, a section win, records a place in the final under
            // section 0 and code 150.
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

    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst) override
    {
        // Turns a place within one section into a place across both: 2 becomes 3, 3 becomes 5, 5
        // becomes 9 and 17 becomes 33, the same numbers rank_teams hands out. 0, 1 and codes of
        // the final stay as they are, and the result is capped at 255.
        const auto odd = [stage](std::uint8_t c) {
            return stage > 0 || c == 0 ? c : static_cast<std::uint8_t>(std::min(2 * c - 1, 255));
        };
        set_team_outcome_codes(team, odd(expected), odd(best), odd(worst));
    }

    // The two sections' best clubs take places 1 and 2; then each section's clubs get one place per tie of
    // each round from the section final back: 3, 5, 9, 17, 33.
    void rank_teams() override
    {
        if (!stats) {
            REPORT_ERROR();
            return;
        }
        std::vector<CLUB*> sections[2];
        const COMP* south = stage_at(*this, 0);
        for (int s = 0; s < 2; ++s) {
            // The northern clubs are the cup's own entrants and the southern ones belong to stage
            // 0; while that stage does not exist its list is empty and only the north is ranked.
            const std::span<const CUP_ENTRANT> list = s == 0 ? std::span<const CUP_ENTRANT>(entrants)
                                                  : south       ? south->cup_entrants()
                                                                : std::span<const CUP_ENTRANT>();
            for (const CUP_ENTRANT& e : list)
                if (CLUB* club = club_at(e.team)) sections[s].push_back(club);
            std::stable_sort(sections[s].begin(), sections[s].end(),
                             [](const CLUB* a, const CLUB* b) { return compare_clubs_by_reputation(a, b) < 0; });
        }
        // One cursor per section, shared by both loops below, so a club given place 1 or 2 is not
        // placed again.
        std::size_t next[2] = {0, 0};
        // Equal reputation puts the north first; if one section is empty, the other leads.
        const bool north_first = !sections[1].empty() && !sections[0].empty()
                                     ? compare_clubs_by_reputation(sections[0][0], sections[1][0]) <= 0
                                     : !sections[0].empty();
        for (int k = 0; k < 2; ++k) {
            const int s = north_first ? k : 1 - k;
            if (next[s] < sections[s].size()) stats->set_team_position(sections[s][next[s]++], static_cast<std::uint8_t>(k + 1));
        }
        const std::vector<CUP_ROUND> rows = section_rows();
        static constexpr std::uint8_t places[] = {33, 17, 9, 5, 3};
        // Going back from the section final, the ties number 1, 2, 4, 8 and 12, which with the
        // section's best club makes 28. Over both sections 2 clubs share place 3, 4 share 5, 8
        // share 9, 16 share 17 and 24 share 33: with places 1 and 2, all 56.
        for (int s = 0; s < 2; ++s)
            for (std::size_t r = rows.size(); r-- > 0;)
                for (int t = 0; t < rows[r].tie_count && next[s] < sections[s].size(); ++t)
                    stats->set_team_position(sections[s][next[s]++], places[std::min<std::size_t>(r, 4)]);
    }

private:
    // 24 clubs play 12 ties, the winners and the 4 held back make 16, then come 8, 4 and 2. Both
    // sections use these dates, so their finals on 27 February fall before the draw of the overall
    // final on 1 March.
    std::vector<CUP_ROUND> section_rows()
    {
        // clang-format off
        const KNOCKOUT_ROW rows[] = {
            {.draw = {23, Aug, 0, Sa}, .match = {5, Sep, 0, Tu}, .code = 10, .first_rules = 3, .teams = 24, .ties = 12,
             .new_entrants = 24, .winner_prize = 0},
            {.draw = {6, Sep, 0, We}, .match = {10, Oct, 0, Tu}, .code = 20, .first_rules = 3, .teams = 16, .ties = 8,
             .new_entrants = 4, .first_new = 24, .winner_prize = 0},
            {.draw = {11, Oct, 0, We}, .match = {28, Nov, 0, Tu}, .code = 120, .first_rules = 3, .teams = 8, .ties = 4,
             .winner_prize = 0},
            {.draw = {29, Nov, 0, We}, .match = {23, Jan, 1, Tu}, .code = 130, .first_rules = 3, .teams = 4, .ties = 2,
             .winner_prize = 0},
            {.draw = {24, Jan, 1, We}, .match = {27, Feb, 1, Tu}, .code = 150, .first_rules = 3, .kind = 6, .teams = 2,
             .ties = 1, .winner_prize = 0},
        };
        // clang-format on
        return make_round_rows(rows, season_year);
    }

    void create_southern_section()
    {
        // Slot 0 is for the south and slot 1 for the final, which stays null until next_stage
        // makes it.
        stage_count = 2;
        stages.clear();
        stages.resize(2);
        last_stage = -1;
        // Copies the southern half, padding with -1 if fewer ids are there, and then empties
        // candidates_, so a second call without a new set_teams would find no clubs.
        std::vector<std::int32_t> south(candidates_.begin(), candidates_.begin() + std::min<std::ptrdiff_t>(
                                                                                     section_size, static_cast<std::ptrdiff_t>(candidates_.size())));
        south.resize(section_size, -1);
        candidates_.clear();
        COMP_SCHEDULE schedule;
        if (!create_schedule(0, schedule)) {
            REPORT_ERROR();
            return;
        }
        auto stage = std::make_unique<CUP_STAGE>(*this, south, record, schedule.rounds, season_year, 0, comp_scope_domestic,
                                                 schedule.round_code, importance, 0, 0, 0, nullptr);
        stage->walkover_empty_places = 1;
        // last_stage moves to 0 only once the stage is in place, since next_stage relies on that
        // value to make the final.
        stages[0] = std::move(stage);
        last_stage = 0;
        // Ranks again now that stage 0 can be read, because the ranking made while the season was
        // built could see only the north.
        rank_teams();
    }

    void create_final()
    {
        // North goes first and south second; a section without a marked winner leaves -1, an empty
        // place that the walkover flag set below covers.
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
        // The plain pointer is kept because the move empties final; the stage is put in its slot
        // before its only round is drawn.
        CUP_STAGE* raw = final.get();
        stages[1] = std::move(final);
        raw->make_draw(0);
    }

    std::vector<std::int32_t> candidates_;  // between set_teams and the sections' creation only
};

}  // namespace

std::unique_ptr<COMP> construct_eng_auto_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<ENG_AUTO_CUP>(year, record);
}
