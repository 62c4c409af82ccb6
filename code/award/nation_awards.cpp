/*
 * Keeps a set of awards and decides them from ratings, competition statistics, managers' records
 * or votes. Fixtures feed the optional month ratings through process_fixture, and daily_update
 * closes each month before the ratings restart. Deciders of yearly awards rank candidates, filter
 * them and add a history record only when three places can be filled; otherwise the history stays
 * as it was. With a shortlist, decide_year_award merely nominates and decide_voted_award later
 * turns the votes into the record. Team awards are filled instead player by player, best rating
 * first, until the side is full.
 */
#include "code/award/nation_awards.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/blob_list.h"
#include "base/date.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "code/award/award_shortlist.h"
#include "code/award/ratings.h"
#include "code/award/records/staff_records.h"
#include "code/award/team_award.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/league.h"
#include "code/database/national_sides.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/database/game_state.h"
#include "code/database/positions.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/match_stats_block.h"

// Lets a young player through only after three older ones have been refused, so the answer depends
// on the calls before. With limit 21 and ages 20, 25, 27, 28, 19 in ranking order, 20 is refused,
// the next three are counted and 19 is taken. An age equal to the limit counts as young. Call it
// after all other filters, or players who could not win anyway would be counted.
bool AGE_RULE::takes(int age)
{
    if (!has_age_limit(limit_)) return true;
    if (age > limit_) {
        ++older_;
        return false;
    }
    return older_ >= 3;
}

// Gives the falling minimum numbers of matches for successive passes. A start of 0.66 with 38
// matches yields 25, 21, 17, 13, 9, 6, 2; a start of 0.1 yields 3 and then 0, so its last pass
// asks for no matches at all.
std::vector<int> fraction_thresholds(float start, int match_count)
{
    std::vector<int> out;
    // The step is taken in double precision and stored back, which leaves a tiny positive last fraction
    // after a start of 0.1.
    for (float f = start; f > 0.0f; f = static_cast<float>(f - 0.1)) out.push_back(static_cast<int>(f * static_cast<float>(match_count)));
    return out;
}

NATION_AWARDS::NATION_AWARDS(std::int32_t set_index, std::int8_t scope, std::int32_t nation)
    : nation_(nation), scope_(scope), set_index_(set_index)
{
}

NATION_AWARDS::~NATION_AWARDS() = default;

// Null stands both for an index out of range and for a place left empty by add_empty_award. The
// deciders accept a null award and do nothing, so the result can be passed straight on.
AWARD* NATION_AWARDS::award(int index) const
{
    if (index < 0 || index >= count()) return nullptr;
    return awards_[static_cast<std::size_t>(index)].get();
}

// The order of the calls fixes the indexes that award() uses.
void NATION_AWARDS::add_award(std::unique_ptr<AWARD> award) { awards_.push_back(std::move(award)); }

void NATION_AWARDS::add_empty_award(const char* definition_name)
{
    debug_text("NATION_AWARDS::create_awards() : no award named %s, its place stays empty", definition_name ? definition_name : "");
    REPORT_ERROR();
    // The null entry holds the place, so the awards added afterwards keep their indexes.
    awards_.push_back(nullptr);
}

// Without this call the set has no month ratings, and daily_update and process_fixture do nothing.
void NATION_AWARDS::start_month_ratings() { month_ratings_ = std::make_unique<MONTH_RATINGS>(); }

void NATION_AWARDS::daily_update(const DATE& today)
{
    if (!month_ratings_) return;
    // Looking at tomorrow closes a month on its last day: on 31 January tomorrow is in February,
    // the ratings still stand at January, and the month ends today.
    const DATE tomorrow = today.add_days(1);
    if (month_ratings_->month() == tomorrow.get_month() && month_ratings_->year() == static_cast<std::int16_t>(tomorrow.year)) return;
    // Has to come before restart, which moves the ratings on to the new month;
    // decide_manager_of_the_month takes the month and year of its winner from them.
    end_of_month();
    month_ratings_->restart(tomorrow.get_month(), static_cast<std::int16_t>(tomorrow.year));
}

void NATION_AWARDS::process_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& stats)
{
    if (month_ratings_) month_ratings_->add_fixture(fixture, stats);
}

// Serves both saving and loading. No count and no names of the awards are written here, so when
// loading the set must already hold the same awards, with the same empty places, in the same
// order.
void NATION_AWARDS::describe(STATE_STREAM& stream)
{
    for (const std::unique_ptr<AWARD>& a : awards_)
        if (a) a->describe(stream);
    std::int32_t present = month_ratings_ ? 1 : 0;
    stream.ranged(present, 0, 1, "month ratings flag");
    // After a failed flag the present ratings are left alone instead of being created or dropped
    // on a bad value.
    if (!stream.ok()) return;
    // When loading, the object is made or removed to suit the flag first, so that the line below
    // reads a block exactly when one was saved.
    if (stream.reading()) {
        if (present) month_ratings_ = std::make_unique<MONTH_RATINGS>();
        else month_ratings_.reset();
    }
    if (month_ratings_) month_ratings_->describe(stream);
}

namespace {

// A person without a club gets -1, which fails every filter that asks for a particular club
// nation.
std::int32_t club_nation_of(const STAFF* person)
{
    const CLUB* club = person ? database_tables().clubs.get(person->club) : nullptr;
    return club ? club->nation : -1;
}

// The league whose statistics an award of the season reads; null when it keeps none, and after a report when it
// is no league.
COMP* league_with_stats(std::int32_t comp_id)
{
    COMP* comp = get_comp_object(comp_id);
    if (!comp || comp->kind == comp_kind_cup) {
        REPORT_ERROR();
        return nullptr;
    }
    // A league without statistics is an ordinary case and gives null without a report.
    return comp->stats ? comp : nullptr;
}

bool side_chosen(const TEAM_AWARD& award)
{
    for (const TEAM_AWARD_SLOT& slot : award.team().slots)
        if (slot.staff_id >= 0) return true;
    return false;
}

// The side of a competition's season from its players' statistics: the best average ratings among those who
// started more than two thirds of the `matches`, then in passes of lower thresholds until the side is full; each
// player for his club, or with `national_sides` his national side. A competition that chose nobody names no side.
void choose_team_from_stats(TEAM_AWARD& award, COMP& comp, int matches, bool national_sides)
{
    // The list comes ranked by average rating, and the passes below keep that order, so whoever is
    // offered first has the better claim to a place.
    const std::vector<COMP_PLAYER_STATS> players = comp.stats->get_top_players(17, -1, -1);
    award.clear();
    // The number of substitutes comes from the competition the award belongs to, which need not be
    // the one whose statistics are read; 3 is used when there is none.
    const COMP* own = get_comp_object(award.competition_id());
    award.set_substitutes(own ? own->substitutes : 3);
    DATABASE_TABLES& t = database_tables();
    bool full = false;
    for (const int threshold : fraction_thresholds(0.66f, matches)) {
        for (const COMP_PLAYER_STATS& line : players) {
            // Counts starts, and needs more than the threshold: with 38 matches the first pass
            // asks for at least 26, so 35 appearances with 9 as substitute just pass. The second
            // test protects the division below.
            if (line.appearances - line.substitute_appearances <= threshold || line.appearances == 0) continue;
            const STAFF* person = t.staff.get(line.staff_id);
            if (!person) continue;
            const CLUB* side = national_sides ? t.clubs.get(person->national_side) : t.clubs.get(person->club);
            const float score = static_cast<float>(line.rating_total) / static_cast<float>(line.appearances);
            // The assignment is intended: add_player returns true once the side is full, and the
            // flag then ends the outer loop too. Each pass offers the list from the top again,
            // including players offered before.
            if ((full = award.add_player(person, side, score, 0))) break;
        }
        if (full) break;
    }
    // A league without statistics yet (a game started before its season ended) names no side.
    if (!side_chosen(award)) return;
    // Reached only with at least one player chosen. The award was already cleared above, so a
    // competition without usable statistics leaves it empty and not with its former side.
    award.set_season(game_state().today.year);
    award.finish();
}

// The matches each team of the league plays in a season.
int season_matches(const COMP& league) { return (league.team_count - 1) * league.round_count; }

}  // namespace

void NATION_AWARDS::decide_year_award(const DATE& today, YEAR_AWARD* award, YEAR_RATINGS* ratings, std::int32_t nation,
                                      std::int32_t club_nation, std::int32_t excluded_nation, std::int32_t both_nations,
                                      std::int32_t division, int order, int age_limit)
{
    if (!award) return;
    if (!ratings) {
        REPORT_ERROR();
        return;
    }
    std::vector<const YEAR_RATING_ENTRY*> found;
    AWARD_SHORTLIST* shortlist = award->shortlist();
    // A shortlist asks for as many persons as it has places for nominees, a direct decision for
    // the three places of the record.
    const int n = shortlist ? shortlist->size() : 3;
    // Too few persons leave everything as it was, including an existing shortlist, which is
    // cleared only further down.
    if (ratings->select_top(found, n, nation, club_nation, excluded_nation, both_nations, division, order, age_limit) < n) return;
    const DATABASE_TABLES& t = database_tables();
    if (shortlist) {
        // The best-rated become the nominees; the votes decide the award later.
        shortlist->clear();
        for (const YEAR_RATING_ENTRY* e : found) {
            const STAFF* person = t.staff.get(e->staff_id);
            // At least 1, so an entry without games does not divide by zero.
            const double games = std::max<int>(1, e->games);
            // The score follows the order the entries were selected by, as an average per game.
            // For the last kind a goal counts twice: 10 goals and 5 assists in 20 games give 25 /
            // 20 = 1.25.
            const double score = order == 0   ? e->total1 / games
                                 : order == 1 ? e->total2 / games
                                 : order == 2 ? e->total3 / games
                                              : (e->assists + 2.0 * e->goals) / games;
            shortlist->add_nominee(person, person ? t.clubs.get(person->club) : nullptr, static_cast<float>(score));
        }
        // Closes the list and announces it; the history record is written only when
        // decide_voted_award counts the votes.
        shortlist->decide(today, set_index(), award->award_index());
        return;
    }
    YEAR_AWARD_HISTORY record{static_cast<std::int16_t>(today.year), {}};
    for (int i = 0; i < 3; ++i) record.places[i] = make_award_place(t.staff.get(found[static_cast<std::size_t>(i)]->staff_id));
    award->add_history(record, 1);
}

void NATION_AWARDS::decide_manager_of_the_year(const DATE& today, YEAR_AWARD* award, std::int32_t comp_id)
{
    if (!award) return;
    COMP* comp = get_comp_object(comp_id);
    STAFF_RECORDS* records = get_staff_records();
    if (!comp || comp->kind != comp_kind_league) {
        REPORT_ERROR();
        return;
    }
    if (!records) return;
    DATABASE_TABLES& t = database_tables();
    std::vector<CLUB*> clubs;
    for (const LEAGUE_TABLE_ROW& row : comp->table_rows())
        if (CLUB* club = t.clubs.get(row.team)) clubs.push_back(club);
    // An empty vector has no usable data() for the call below.
    if (clubs.empty()) return;
    // Works on the array in place: after it the first three clubs are those of the best managers,
    // in order.
    if (records->pick_top_managers(clubs.data(), static_cast<std::int16_t>(clubs.size())) != 3) return;
    YEAR_AWARD_HISTORY record{static_cast<std::int16_t>(today.year), {}};
    for (int i = 0; i < 3; ++i) {
        const CLUB* club = clubs[static_cast<std::size_t>(i)];
        record.places[i] = make_award_place(t.staff.get(club->manager), 0, club->id);
        // One club without a manager drops the whole record, so a year is not stored with a gap in
        // its places.
        if (record.places[i].staff_id < 0) return;
    }
    award->add_history(record, 1);
}

// Goes through the ranked players once for each threshold and takes those who pass every filter
// until three are found. A player accepted in an earlier, stricter pass stands ahead of one with a
// better statistic who started fewer matches. A filter of -1, or a position mask of 0, is off.
void NATION_AWARDS::decide_from_comp_stats(std::int32_t comp_id, const DATE& today, YEAR_AWARD* award, int age_limit,
                                           int position_mask, int statistic, std::int32_t nation, std::int32_t club_nation,
                                           std::int32_t excluded_nation, std::int32_t both_nations)
{
    if (!award) return;
    COMP* comp = league_with_stats(comp_id);
    if (!comp) return;
    // A league of 20 teams over 2 rounds gives 19 * 2 = 38 matches.
    const int matches = season_matches(*comp);
    // The whole ranked list, not only its first 100: a keeper's award by rating looks past the outfield players
    // rated above every keeper of the league.
    const std::vector<COMP_PLAYER_STATS> top = comp->stats->get_top_players(statistic, -1, -1);
    // Statistics 2, 4 and 5 ask for few starts: with 38 matches their passes need 3 and then 0,
    // where the others begin at 25.
    const float start = statistic == 2 || statistic == 4 || statistic == 5 ? 0.1f : 0.66f;
    DATABASE_TABLES& t = database_tables();
    // Lives outside the passes, so older players counted in one pass still count in the next, and
    // a young player refused early can be taken later.
    AGE_RULE age(age_limit);
    // Positions in `top`, in the order of the places to be awarded.
    std::vector<std::size_t> chosen;
    for (const int threshold : fraction_thresholds(start, matches)) {
        for (std::size_t i = 0; i < top.size() && chosen.size() < 3; ++i) {
            const COMP_PLAYER_STATS& line = top[i];
            const STAFF* person = t.staff.get(line.staff_id);
            if (!person || !t.players.get(person->player)) continue;
            if (position_mask != 0 && !(get_player_position_flags(person) & position_mask)) continue;
            // Every pass starts from the top again, so those already placed have to be skipped.
            if (std::find(chosen.begin(), chosen.end(), i) != chosen.end()) continue;
            // Starting exactly the threshold is enough here, while the team of the season asks for
            // more than it.
            if (line.appearances - line.substitute_appearances < threshold) continue;
            const std::int32_t his_club_nation = club_nation_of(person);
            if (nation != -1 && person->nation != nation) continue;
            if (club_nation != -1 && his_club_nation != club_nation) continue;
            if (excluded_nation != -1 && person->nation == excluded_nation) continue;
            // Both the player's own nation and that of his club have to match.
            if (both_nations != -1 && (his_club_nation != both_nations || person->nation != both_nations)) continue;
            // Has to stay the last filter, because it counts the older players it sees and should
            // see only those who qualify otherwise.
            if (!age.takes(person->age)) continue;
            chosen.push_back(i);
        }
        if (chosen.size() == 3) break;
    }
    if (chosen.size() != 3) return;
    YEAR_AWARD_HISTORY record{static_cast<std::int16_t>(today.year), {}};
    for (int i = 0; i < 3; ++i) {
        const COMP_PLAYER_STATS& line = top[chosen[static_cast<std::size_t>(i)]];
        // Only for statistic 2 does the place carry a figure, the goals scored.
        record.places[i] = make_award_place(t.staff.get(line.staff_id), statistic == 2 ? line.goals : 0);
    }
    award->add_history(record, 1);
}

void NATION_AWARDS::decide_team_of_the_season(std::int32_t comp_id, TEAM_AWARD* award)
{
    if (!award) return;
    COMP* comp = league_with_stats(comp_id);
    if (!comp) return;
    choose_team_from_stats(*award, *comp, season_matches(*comp), false);
}

namespace {

// A player who played in a match of the week: his side, his rating and the position he played.
struct WEEK_CANDIDATE {
    const STAFF* person;
    const CLUB* side;
    int rating;
    // For a starter the position he played in the match, for a substitute the positions he is able
    // to play.
    std::uint16_t position;
};

// The players of a played fixture's stored statistics, both sides; false when the fixture has no statistics or
// its slot no longer holds this match (a slot is reused once its match is forgotten).
bool add_week_candidates(const FIXTURE& fixture, MATCH_STATS_BLOCK& block, std::vector<WEEK_CANDIDATE>& out)
{
    const MATCH_STATS* store = get_match_stats();
    // The fixture keeps the number of its statistics slot in this field; a negative one means
    // there is none.
    const std::int32_t slot = fixture.spare_id;
    if (!store || slot < 0 || slot >= store->slot_count()) return false;
    // Both teams and the date are compared, since the slot may by now belong to another match.
    // Failing here adds nothing to `out`, as players are appended only further down.
    if (!store->slot_matches(slot, fixture.home_id, fixture.away_id, fixture.day, fixture.year) || !store->read_slot(slot, &block))
        return false;
    DATABASE_TABLES& t = database_tables();
    // Ids from the table's count upwards are left out below.
    const std::int32_t real_staff = t.staff.count;
    for (int side = 0; side < 2; ++side) {
        const CLUB* club = t.clubs.get(side == 0 ? fixture.home_id : fixture.away_id);
        const TEAM_STATS_BLOCK& team = block.teams[side];
        for (int j = 0; j < block_lines; ++j) {
            const MATCH_PLAYER_LINE& line = team.lines[j];
            const std::int32_t staff = line.person, player = line.player;
            // The first eleven lines of a team are its starters, the rest its bench.
            const bool starter = j < 11;
            if (staff < 0 || player == -1 || staff >= real_staff) continue;
            if (!starter && line.minute_on < 0) continue;  // a substitute who never came on
            const STAFF* person = t.staff.get(staff);
            if (!person) continue;
            const std::uint16_t position = starter ? static_cast<std::uint16_t>(std::int16_t{team.positions[j]})
                                                   : static_cast<std::uint16_t>(get_player_position_flags(person));
            out.push_back({person, club, line.rating, position});
        }
    }
    return true;
}

}  // namespace

// Looks for the latest round of matches with full statistics, going back a week at a time, and
// fills the side from its best-rated players. Finding nobody leaves the award's present side
// untouched.
void NATION_AWARDS::prepare_weekly_team(std::int32_t comp_id, TEAM_AWARD* award)
{
    if (!award || !fixture_manager) return;
    const DATE today = game_state().today;
    // The search goes back at most 100 days, and not past the award's last update when that is
    // later.
    DATE start = today.subtract_days(100);
    if (award->updated().is_after(start)) start = award->updated();
    DATE monday;
    today.move_to_weekday(0, monday);
    DATE end = monday;
    std::vector<WEEK_CANDIDATE> candidates;
    DATE first{}, last{};
    auto block = std::make_unique<MATCH_STATS_BLOCK>();
    while (start.is_before(end)) {
        // A round is what was played from three days before `end` up to `end`.
        const DATE from = end.subtract_days(3);
        BLOB_LIST found;
        fixture_manager->get_fixtures(from.day, from.year, end.day, end.year, -1, &found, comp_id);
        std::vector<FIXTURE> fixtures;
        for (BLOB_NODE* node = found.head; node; node = node->next) {
            FIXTURE f;
            std::memcpy(&f, node->item(), sizeof f);
            fixtures.push_back(f);
        }
        // A single match is not enough to choose a side from, so such a week is passed over.
        if (fixtures.size() > 1) {
            for (std::size_t k = 0; k < fixtures.size(); ++k) {
                const FIXTURE& f = fixtures[k];
                // A match not played yet, or whose statistics are gone, spoils the week.
                if (!add_week_candidates(f, *block, candidates)) {
                    // Also drops the players already taken from earlier matches of this round. The
                    // dates need no reset, since the first fixture of the next accepted round sets
                    // both.
                    candidates.clear();
                    break;
                }
                const DATE played = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(f.day), f.year);
                // Takes the first and the last fixture of the list as the ends of the span, so it
                // relies on the list being in date order.
                if (k == 0) first = last = played;
                else if (!(played == last)) last = played;
            }
        }
        // Twenty candidates or fewer do not end the search; they are kept, and the players of an
        // earlier week join them.
        if (candidates.size() > 20) break;
        end = end.subtract_days(7);
    }
    if (candidates.empty()) return;
    // Stable, so players with equal ratings keep the order of the fixtures, the home side before
    // the away side and starters before substitutes.
    std::stable_sort(candidates.begin(), candidates.end(), [](const WEEK_CANDIDATE& a, const WEEK_CANDIDATE& b) { return a.rating > b.rating; });
    award->clear();
    const COMP* own = get_comp_object(award->competition_id());
    award->set_substitutes(own ? own->substitutes : 3);
    for (const WEEK_CANDIDATE& c : candidates)
        if (award->add_player(c.person, c.side, static_cast<float>(c.rating), c.position)) break;
    award->set_dates(first, last, monday);
}

// Uses the month ratings only for the month and year of the award, so it has to run before they
// restart for the next month.
void NATION_AWARDS::decide_manager_of_the_month(MONTH_AWARD* award, std::int32_t comp_id)
{
    STAFF_RECORDS* records = get_staff_records();
    COMP* comp = get_comp_object(comp_id);
    if (!award || !records || !month_ratings_ || !comp || comp->kind != comp_kind_league) return;
    const STAFF* best = records->get_best_league_manager(comp_id);
    if (!best) return;
    award->set_winner(best->id, best->club >= 0 ? best->club : -1, month_ratings_->month(), month_ratings_->year());
}

void NATION_AWARDS::decide_voted_award(const DATE& today, YEAR_AWARD* award)
{
    if (!award) return;
    AWARD_SHORTLIST* shortlist = award->shortlist();
    if (!shortlist) {
        REPORT_ERROR();
        return;
    }
    std::vector<const STAFF*> persons;
    const int found = shortlist->count_votes(persons, 3);
    // Cleared whether or not three persons were found, so old votes cannot count towards the next
    // decision. The persons stay usable, as they are pointers to staff and not to nominees.
    shortlist->clear();
    if (found != 3) return;
    YEAR_AWARD_HISTORY record{static_cast<std::int16_t>(today.year), {}};
    for (int i = 0; i < 3; ++i) record.places[i] = make_award_place(persons[static_cast<std::size_t>(i)]);
    award->add_history(record, 1);
}

// `chosen` lets a caller carry names from one award to the next: it goes into the selection and
// then grows by all three persons placed. A call that finds fewer than three adds nobody.
void NATION_AWARDS::decide_continental_award(const DATE& today, YEAR_AWARD* award, YEAR_RATINGS* ratings, std::int32_t continent,
                                             int position_mask, int order, std::vector<std::int32_t>* chosen)
{
    if (!award) return;
    if (!ratings) {
        REPORT_ERROR();
        return;
    }
    std::vector<const YEAR_RATING_ENTRY*> found;
    if (ratings->select_top_by_continent(found, 3, continent, position_mask, order, chosen) < 3) return;
    const DATABASE_TABLES& t = database_tables();
    YEAR_AWARD_HISTORY record{static_cast<std::int16_t>(today.year), {}};
    for (int i = 0; i < 3; ++i) {
        const std::int32_t id = found[static_cast<std::size_t>(i)]->staff_id;
        if (chosen) chosen->push_back(id);
        record.places[i] = make_award_place(t.staff.get(id));
    }
    award->add_history(record, 1);
}

// Ranks all players of the database instead of those of one competition, so the strength of club
// and division is weighed in. It then makes the same passes as decide_from_comp_stats, with games
// taken from the statistics service.
void NATION_AWARDS::decide_from_player_stats(const DATE& today, YEAR_AWARD* award, std::int32_t club_nation,
                                             std::int32_t nationality, std::int32_t excluded_nationality,
                                             std::int32_t either_nation, int age_limit, int position_mask, int statistic)
{
    if (!award) return;
    struct CANDIDATE {
        const STAFF* person;
        // What the candidates are sorted by; for statistic 2 it is unweighted and so can be stored
        // with the place.
        double value;
        int games;
    };
    const PLAYER_STATS_SERVICES* stats = find_service<PLAYER_STATS_SERVICES>();
    if (!stats) return;
    DATABASE_TABLES& t = database_tables();
    const int scope = statistic == 2 ? 2 : 6;
    std::vector<CANDIDATE> candidates;
    for (std::int32_t id = 0; id < t.staff.count; ++id) {
        const STAFF* person = t.staff.get(id);
        const PLAYER* player = person ? t.players.get(person->player) : nullptr;
        if (!player) continue;
        const CLUB* club = t.clubs.get(person->club);
        const CLUB_COMP* division = club ? t.comps.get(club->division) : nullptr;
        // A club counts only if its division exists and has a competition in the game; a player
        // without a club passes this test.
        if (club && (!division || !get_comp_object(division->id))) continue;
        const std::int32_t his_club_nation = club ? club->nation : -1;
        if (club_nation != -1 && his_club_nation != club_nation) continue;
        if (nationality != -1 && person->nation != nationality) continue;
        if (excluded_nationality != -1 && person->nation == excluded_nationality) continue;
        // One match suffices here, either his own nation or that of his club.
        if (either_nation != -1 && person->nation != either_nation && his_club_nation != either_nation) continue;
        double value = stats->get_stat(*player, scope, statistic, 6.5);
        if (statistic == 2 && value == 0) continue;
        const int games = static_cast<int>(stats->get_stat(*player, scope, 1, 6.5));
        // Statistic 3 is turned into an average per game, with 0 for a player without games.
        if (statistic == 3) value = games > 0 ? value / games : 0;
        if (statistic != 2) {
            // The division weighs four times as much as the club. A club reputation of 7500 and a
            // division reputation of 15 give (15 + 60) / 5 = 15. The next line halves that in
            // whole numbers, so the value is multiplied by 7.
            const int v = division ? (club->reputation / 500 + 4 * division->reputation) / 5 : 1;
            value *= v / 2;
        }
        candidates.push_back(CANDIDATE{person, value, games});
    }
    // For statistic 3 the lowest value is the best, for the others the highest.
    if (statistic == 3)
        std::stable_sort(candidates.begin(), candidates.end(), [](const CANDIDATE& a, const CANDIDATE& b) { return a.value < b.value; });
    else
        std::stable_sort(candidates.begin(), candidates.end(), [](const CANDIDATE& a, const CANDIDATE& b) { return a.value > b.value; });
    // For statistics 2 and 5 the product 0.25 is cut to 0, so there is a single pass without a
    // minimum. The others start at 16, the whole part of 0.66 * 25.
    const std::vector<int> thresholds =
        statistic == 2 || statistic == 5 ? std::vector<int>{static_cast<int>(0.01f * 25.0f)} : fraction_thresholds(0.66f, 25);
    AGE_RULE age(age_limit);
    std::vector<std::size_t> chosen;
    for (const int threshold : thresholds) {
        for (std::size_t i = 0; i < candidates.size() && chosen.size() < 3; ++i) {
            const CANDIDATE& c = candidates[i];
            if (position_mask != 0) {
                const int flags = get_player_position_flags(c.person);
                if (!(flags & position_mask)) continue;
                // With mask 4, a player who also has flag 2 is left out although his flags match
                // the mask.
                if (position_mask == 4 && (flags & 2)) continue;
            }
            if (std::find(chosen.begin(), chosen.end(), i) != chosen.end()) continue;
            if (c.games < threshold) continue;
            if (!age.takes(c.person->age)) continue;
            chosen.push_back(i);
        }
        if (chosen.size() == 3) break;
    }
    if (chosen.size() != 3) return;
    YEAR_AWARD_HISTORY record{static_cast<std::int16_t>(today.year), {}};
    for (int i = 0; i < 3; ++i) {
        const CANDIDATE& c = candidates[chosen[static_cast<std::size_t>(i)]];
        record.places[i] = make_award_place(c.person, statistic == 2 ? static_cast<std::int32_t>(c.value) : 0);
    }
    award->add_history(record, 1);
}

namespace {

// Whether a tournament's places name the players' national sides (world and continental bodies' tournaments).
bool names_national_sides(const COMP& comp)
{
    const std::int8_t key = get_comp_key_nation(database_tables().comps.get(comp.id()));
    return key == 0 || key == 1;
}

// Goes by the person's own nation; -1 when it has no national side.
std::int32_t national_side_id(const STAFF& person)
{
    const CLUB* side = get_national_team(database_tables().nations.get(person.nation));
    return side ? side->id : -1;
}

}  // namespace

void NATION_AWARDS::decide_tournament_award(std::int32_t comp_id, const DATE& today, YEAR_AWARD* award, int age_limit,
                                            int position_mask, int statistic)
{
    COMP* comp = get_comp_object(comp_id);
    // Unlike the league awards, a cup is accepted here, and missing statistics end the call
    // without a report.
    if (!award || !comp || !comp->stats) return;
    const std::vector<COMP_PLAYER_STATS> top = comp->stats->get_top_players(statistic, 100, -1);
    DATABASE_TABLES& t = database_tables();
    AGE_RULE age(age_limit);
    std::vector<std::size_t> chosen;
    // Reckoned on 3 matches, the minimum is one start in the first four passes and none in the
    // last three. The repeated passes still matter with an age limit: a young player refused
    // before three older ones were counted gets another chance.
    for (const int threshold : fraction_thresholds(0.66f, 3)) {
        for (std::size_t i = 0; i < top.size() && chosen.size() < 3; ++i) {
            const COMP_PLAYER_STATS& line = top[i];
            const STAFF* person = t.staff.get(line.staff_id);
            if (!person || !t.players.get(person->player)) continue;
            if (position_mask != 0 && !(get_player_position_flags(person) & position_mask)) continue;
            if (std::find(chosen.begin(), chosen.end(), i) != chosen.end()) continue;
            if (line.appearances - line.substitute_appearances < threshold) continue;
            if (!age.takes(person->age)) continue;
            chosen.push_back(i);
        }
        if (chosen.size() == 3) break;
    }
    if (chosen.size() != 3) return;
    const bool sides = names_national_sides(*comp);
    YEAR_AWARD_HISTORY record{static_cast<std::int16_t>(today.year), {}};
    for (int i = 0; i < 3; ++i) {
        const COMP_PLAYER_STATS& line = top[chosen[static_cast<std::size_t>(i)]];
        const STAFF* person = t.staff.get(line.staff_id);
        const std::int32_t value = statistic == 2 ? line.goals : 0;
        // In a tournament of national sides the place names the player's national side explicitly,
        // so that his club does not stand for it.
        record.places[i] = sides ? make_award_place(person, value, national_side_id(*person)) : make_award_place(person, value);
    }
    award->add_history(record, 1);
}

void NATION_AWARDS::decide_tournament_team(std::int32_t comp_id, TEAM_AWARD* award)
{
    COMP* comp = get_comp_object(comp_id);
    if (!award || !comp || !comp->stats) return;
    // On 3 matches the first passes need more than one start, the later ones at least one.
    choose_team_from_stats(*award, *comp, 3, names_national_sides(*comp));
}
