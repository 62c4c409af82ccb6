// The super cups' table and the trophy that runs a row.
#include "code/comp/cups/super_cups.h"

#include <cstring>
#include <utility>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/cups/belgian_cups.h"
#include "code/comp/cups/english_levels.h"
#include "code/comp/cups/irish_cups.h"
#include "code/comp/cups/northern_irish_cups.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

constexpr std::uint8_t super_cups_cup_dutch_ruling_body_index = 15;
constexpr std::uint8_t italian_super_ruling_body_index = 17;

// The Belgian super cup: the league champion (seeded first) against the cup winner, the cup winner first in
// 2001; the league runner-up when one club won both.
int bel_super_entry(SUPER_CUP& trophy)
{
    trophy.clear_entrants(2);
    CLUB* champion = past_team(BELGIAN_FIRST_DIVISION, 0);
    CLUB* holder = past_team(BELGIAN_CUP, 0);
    // The test for a champion matters: with both clubs missing the pointers are equal too, and
    // that is no double win.
    if (champion && champion == holder) holder = past_team(BELGIAN_FIRST_DIVISION, 1);
    const bool first_season = trophy.season_year == 2001;
    // The swap has to follow the double-win test, which relies on champion being the league's
    // club. After it the two variables hold each other's club, which is why the labels below
    // change as well.
    if (first_season) std::swap(champion, holder);
    // Both places are set before the results are joined. Joining the calls directly with && would
    // leave the second place untouched whenever the first one failed.
    const bool a = trophy.set_entrant(0, champion, first_season ? "cup winner" : "league champion");
    const bool b = trophy.set_entrant(1, holder, first_season ? "league champion" : "cup winner or league runner-up");
    // The seeds belong to the places, not to the clubs: in 2001 the club from the cup takes the 2
    // along with the first place.
    trophy.entrants[0].seed = 2;
    trophy.entrants[1].seed = 1;
    return a && b ? 1 : 0;
}

// The Charity Shield: the champion of the nation's top level (whichever division that is this season) against
// the cup winner, the league runner-up when one club won both.
int eng_charity_entry(SUPER_CUP& trophy)
{
    // The same level[0] serves for the champion and for the runner-up, so both come from one
    // division even when the top level's id changes between seasons.
    const ENGLISH_LEVELS lv = english_levels();
    trophy.clear_entrants(2);
    CLUB* champion = past_team(lv.level[0], 0);
    CLUB* holder = past_team(ENGLISH_FA_CUP, 0);
    if (champion && holder && champion == holder) holder = past_team(lv.level[0], 1);
    const bool a = trophy.set_entrant(0, champion, "league champion");
    const bool b = trophy.set_entrant(1, holder, "cup winner or league runner-up");
    return a && b ? 1 : 0;
}

// The French champions' trophy is played at one of the fourth to ninth largest grounds of the nation.
KNOCKOUT_ROW fra_super_round(SUPER_CUP& trophy)
{
    static constexpr std::int32_t grounds[] = {0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000};
    KNOCKOUT_ROW round = trophy.row.knockout_row();
    // The argument 6 must stay equal to the number of entries in grounds. For 2000 the ground is
    // fixed and no random number is drawn.
    round.venue = trophy.season_year == 2000 ? 0x400 : grounds[random_number(6)];
    return round;
}

// The Irish president's cup: the two best-placed Leinster clubs of last season's premier division, else its
// two best-placed clubs.
int ire_pres_entry(SUPER_CUP& trophy)
{
    // Sorting is done by slot: the club that finished third goes to index 2. Slots without a club
    // stay null, and every later loop skips them.
    CLUB* by_position[12] = {};
    for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
        CLUB* club = club_at(c);
        if (!club || !club_in_division(*club, IRISH_PREMIER_DIVISION)) continue;
        const int position = club->last_position;
        // The range test protects the array from positions outside 1 to 12. If two clubs carry the
        // same position, the one later in the club table stays.
        if (position >= 1 && position <= 12) by_position[position - 1] = club;
    }
    trophy.clear_entrants(2);
    CLUB* chosen[2] = {nullptr, nullptr};
    int next = 0;
    for (CLUB* club : by_position)
        if (club && next < 2 && is_leinster_club(club)) chosen[next++] = club;
    // Runs only when fewer than two Leinster clubs were found. A Leinster club already chosen
    // keeps the first place: if the only one finished fourth, the pair is the fourth and the
    // first. With none, it is the first and the second.
    if (!chosen[1])
        for (CLUB* club : by_position) {
            if (!club || club == chosen[0] || club == chosen[1]) continue;
            if (!chosen[0]) chosen[0] = club;
            else if (!chosen[1]) chosen[1] = club;
        }
    const bool a = trophy.set_entrant(0, chosen[0], "first-division club");
    const bool b = trophy.set_entrant(1, chosen[1], "second first-division club");
    return a && b ? 1 : 0;
}

// The third-level super cup waits for its two group champions (enter_c1_super_champion).
int ita_c1_super_entry(SUPER_CUP& trophy)
{
    // Leaves two empty places and still answers 1, so the trophy counts as set up.
    // enter_c1_super_champion() refuses to work unless exactly these two places exist.
    trophy.clear_entrants(2);
    return 1;
}

// The Japanese super cup: a competition's winner, or its runner-up when the winner is no club of a nation.
CLUB* japanese_team(std::int32_t comp)
{
    CLUB* club = past_team(comp, 0);
    // The runner-up is taken as found, without the nation test. A competition with no winner gives
    // null and does not fall back to its runner-up.
    if (club && club->nation < 0) club = past_team(comp, 1);
    return club;
}

// The cup's runner-up replaces a double winner first; the league's runner-up is used only if that
// still leaves one club in both places.
int jap_super_entry(SUPER_CUP& trophy)
{
    trophy.clear_entrants(2);
    CLUB* champion = japanese_team(JAPANESE_J_LEAGUE_1);
    CLUB* holder = japanese_team(JAPANESE_EMPEROR_S_CUP);
    if (champion && champion == holder) {
        holder = past_team(JAPANESE_EMPEROR_S_CUP, 1);
        // Happens when the cup winner had no nation and japanese_team() had already passed to the
        // runner-up. If that runner-up is also league champion, the line above finds the same club
        // again, so it keeps the cup's place and the league sends its second club.
        if (holder == champion) champion = past_team(JAPANESE_J_LEAGUE_1, 1);
    }
    const bool a = trophy.set_entrant(0, champion, "league champion or runner-up");
    const bool b = trophy.set_entrant(1, holder, "cup winner or runner-up");
    return a && b ? 1 : 0;
}

// The Portuguese super cup was two legs in 2000 (the second in December), one match at the national stadium
// since.
KNOCKOUT_ROW por_super_round(SUPER_CUP& trophy)
{
    // This is a copy, so the changes for one season do not touch the shared row.
    KNOCKOUT_ROW round = trophy.row.knockout_row();
    round.second_replay_rules = 3;
    if (trophy.season_year == 2000) {
        round.venue = 0;
        round.first_rules = 0;
        // The row's gap of 126 days now counts: a first leg on 12 August puts the second on 16
        // December, the same weekday 18 weeks later.
        round.legs = 2;
    }
    return round;
}

// clang-format off
const SUPER_CUP_ROW super_cups_cup_rows[] = {
    {.stem = "eng_charity", .record = &ENGLISH_CHARITY_SHIELD, .ruling_body = english_ruling_body_index,
     .substitutes = 7, .substitutions = 6, .pot = 300000, .rank_each_season = true,
     .draw = {5, Jul, 0, Sa}, .match = {6, Aug, 0, Su}, .part_of_day = afternoon, .venue = 4, .rules = 1,
     .set_teams = eng_charity_entry},
    {.stem = "ire_pres_cup", .record = &IRISH_PRESIDENTS_CUP, .ruling_body = irish_ruling_body_index,
     .draw = {5, Jul, 0, Sa}, .match = {4, Aug, 0, Fr}, .venue = 0x400, .rules = 3, .set_teams = ire_pres_entry},
    {.stem = "nir_charity", .record = &NORTHERN_IRISH_CHARITY_SHIELD, .ruling_body = northern_irish_ruling_body_index,
     .substitutes = 3, .substitutions = 3,
     .league = &NORTHERN_IRELAND_PREMIER_DIVISION, .cup = &NORTHERN_IRISH_CUP, .cup_first = true,
     .first_is = "cup winner or cup runner-up", .second_is = "league champion",
     .draw = {5, Jul, 0, Sa}, .match = {5, Aug, 0, Sa}, .part_of_day = afternoon, .rules = 0x201},
    {.stem = "bel_super", .record = &BELGIAN_SUPER_CUP, .ruling_body = belgian_ruling_body_index,
     .substitutes = 7, .substitutions = 7, .rank_each_season = true,
     .draw = {5, Jul, 0, Sa}, .match = {5, Aug, 0, Sa}, .rules = 0x201, .draw_flags = 8,
     .set_teams = bel_super_entry},
    {.stem = "hol_super", .record = &DUTCH_SUPER_CUP, .ruling_body = super_cups_cup_dutch_ruling_body_index,
     .league = &DUTCH_PREMIER_DIVISION, .cup = &DUTCH_KNVB_CUP, .runner_up_from_cup = false,
     .second_is = "cup winner or league runner-up",
     .draw = {5, Jul, 0, Sa}, .match = {8, Aug, 0, Su}, .part_of_day = afternoon, .venue = 4, .rules = 3},
    {.stem = "ita_super", .record = &ITALIAN_SUPER_CUP, .ruling_body = italian_super_ruling_body_index,
     .substitutes = 9, .substitutions = 3,
     .league = &ITALIAN_SERIE_A, .cup = &ITALIAN_CUP, .second_is = "cup winner or cup runner-up",
     .draw = {5, Jul, 0, Sa}, .match = {25, Aug, 0, Sa}, .venue = 4, .rules = 0x203},
    {.stem = "ita_c1_super", .record = &ITALIAN_SERIE_C1_SUPER_CUP, .ruling_body = 17,
     .substitutes = 7, .substitutions = 3,
     .draw = {15, May, 1, Mo}, .match = {21, May, 1, Su}, .part_of_day = afternoon, .rules = 0x203,
     .set_teams = ita_c1_super_entry},
    {.stem = "kor_super_cup", .record = &SOUTH_KOREA_SUPER_CUP, .ruling_body = 42,
     .league = &SOUTH_KOREA_LEAGUE, .cup = &SOUTH_KOREA_FA_CUP, .nation_stands_in = true,
     .draw = {1, Feb, 0, Sa}, .match = {10, Mar, 0, Su}, .part_of_day = afternoon, .rules = 3},
    {.stem = "gre_super", .record = &GREEK_SUPER_CUP, .ruling_body = 32, .substitutes = 9, .substitutions = 5,
     .league = &GREEK_PREMIER_DIVISION, .cup = &GREEK_CUP, .runner_up_from_cup = false, .nation_stands_in = true,
     .draw = {5, Jul, 0, Sa}, .match = {2, Aug, 0, We}, .venue = 4, .rules = 3},
    {.stem = "fra_super", .record = &FRENCH_CHAMPIONS_TROPHY, .ruling_body = 12,
     .league = &FRENCH_FIRST_DIVISION, .cup = &FRENCH_CUP, .runner_up_from_cup = false,
     .second_is = "cup winner or league runner-up",
     .draw = {5, Jul, 0, Sa}, .match = {24, Jul, 0, Sa}, .rules = 1, .match_money = 60000, .round = fra_super_round},
    {.stem = "spa_super", .record = &SPANISH_SUPER_CUP, .ruling_body = 26, .substitutes = 7, .substitutions = 3,
     .league = &SPANISH_FIRST_DIVISION, .cup = &SPANISH_CUP, .cup_first = true,
     .first_is = "cup winner or runner-up", .second_is = "league champion",
     .draw = {29, Jul, 0, Sa}, .match = {19, Aug, 0, Su}, .replay_rules = 3, .legs = 2, .gap = 7},
    {.stem = "por_super", .record = &PORTUGUESE_SUPER_CUP, .ruling_body = 23,
     .league = &PORTUGUESE_PREMIER_DIVISION, .cup = &PORTUGUESE_CUP,
     .draw = {5, Jul, 0, Sa}, .match = {12, Aug, 0, Sa}, .part_of_day = afternoon, .venue = 4, .rules = 3,
     .gap = 126, .round = por_super_round},
    {.stem = "jap_super", .record = &JAPANESE_SUPER_CUP_FINAL, .ruling_body = 20, .rank_each_season = true,
     .draw = {1, Feb, 0, Sa}, .match = {4, Mar, 0, Sa}, .part_of_day = afternoon, .venue = 4, .rules = 1,
     .winner_prize = 150000, .set_teams = jap_super_entry},
    {.stem = "pol_super", .record = &POLISH_SUPER_CUP, .ruling_body = 31, .substitutes = 7, .substitutions = 3,
     .league = &POLISH_FIRST_DIVISION, .cup = &POLISH_FA_CUP, .nation_stands_in = true,
     .draw = {5, Jul, 0, Sa}, .match = {18, Jul, 0, Tu}, .venue = 4, .rules = 3},
};
// clang-format on

}  // namespace

// trophy_round() receives only the dates, time, venue and rules; the other values are copied one
// by one. A new round field in the row has no effect until it is copied here too.
KNOCKOUT_ROW SUPER_CUP_ROW::knockout_row() const
{
    KNOCKOUT_ROW round = trophy_round(draw, match, part_of_day, venue, rules);
    round.draw_flags = draw_flags;
    round.replay_rules = replay_rules;
    round.legs = legs;
    round.gap = gap;
    round.match_money = match_money;
    round.winner_prize = winner_prize;
    return round;
}

// Keeps a reference to the row, not a copy, so the row must outlive the trophy. A pot of 0 leaves
// the fund fields as the base class set them.
SUPER_CUP::SUPER_CUP(const SUPER_CUP_ROW& super_row) : row(super_row)
{
    walkover_empty_places = 1;
    substitutes = row.substitutes;
    substitutions = row.substitutions;
    if (row.pot != 0) pot = prize_fund = row.pot;
}

// The delegated constructor sets the row's values before the trophy is opened. A derived class
// should use the protected constructor and call open_row() itself, because virtual calls made
// while this one runs reach only SUPER_CUP's versions.
SUPER_CUP::SUPER_CUP(const SUPER_CUP_ROW& super_row, std::int16_t season_year, CLUB_COMP* record) : SUPER_CUP(super_row)
{
    open_row(season_year, record);
}

SUPER_CUP::~SUPER_CUP() = default;

void SUPER_CUP::open_row(std::int16_t season_year, CLUB_COMP* competition)
{
    open_trophy(season_year, competition, row.ruling_body, row.rank_each_season);
}

// The row's fund is put back before the base rules run, so they start from the full amount each
// time.
int SUPER_CUP::setup_rules()
{
    if (row.pot != 0) prize_fund = row.pot;
    return TWO_TEAM_TROPHY::setup_rules();
}

int SUPER_CUP::set_teams()
{
    // A hook takes over completely, so it has to clear the two entrants itself.
    if (row.set_teams) return row.set_teams(*this);
    clear_entrants(2);
    // The row points at the index globals, so the ids are read at this moment and not when the
    // table was built. A source the row does not name becomes -1.
    const std::int32_t league = row.league ? *row.league : -1;
    const std::int32_t cup = row.cup ? *row.cup : -1;
    CLUB* champion = past_team(league, 0);
    CLUB* holder = past_team(cup, 0);
    if (row.nation_stands_in) {
        const std::int32_t nation = record ? record->nation : -1;
        if (!champion) champion = first_club_of_nation(nation);
        // The champion, real or standing in, is passed along so that the nation's first club is
        // not sent twice.
        if (!holder) holder = first_club_of_nation(nation, champion ? champion->id : -1);
    }
    if (champion && champion == holder) holder = past_team(row.runner_up_from_cup ? cup : league, 1);
    // Only the places change here, not who qualifies. In the Spanish row a double winner stands
    // second as champion, and the cup's runner-up stands first.
    CLUB* first = row.cup_first ? holder : champion;
    CLUB* second = row.cup_first ? champion : holder;
    const bool a = set_entrant(0, first, row.first_is);
    const bool b = set_entrant(1, second, row.second_is);
    return a && b ? 1 : 0;
}

// The round hook may answer differently on each call, as the French one does with its random
// ground.
KNOCKOUT_ROW SUPER_CUP::trophy_row() { return row.round ? row.round(*this) : row.knockout_row(); }

std::span<const SUPER_CUP_ROW> super_cup_rows() { return super_cups_cup_rows; }

// Compares the text of the stems, so each row in the table must have one. The result points into
// the static table and stays valid for the whole run.
const SUPER_CUP_ROW* find_super_cup_row(const char* stem)
{
    if (!stem) return nullptr;
    for (const SUPER_CUP_ROW& row : super_cups_cup_rows)
        if (std::strcmp(row.stem, stem) == 0) return &row;
    return nullptr;
}

// Called once for each group champion: the first takes place 0, the second place 1. Answers 1 when
// the club is in the cup afterwards, and 0 when there is no such cup, no champion or no room.
int enter_c1_super_champion(const CLUB* champion)
{
    // The cast gives null both when no object exists and when the object is of another class, so
    // the single test below covers the two cases.
    auto* cup = dynamic_cast<SUPER_CUP*>(get_comp_object(ITALIAN_SERIE_C1_SUPER_CUP));
    if (!cup || !champion || cup->entrants.size() != 2) {
        debug_text("enter_c1_super_champion: no third-level super cup or no champion");
        return 0;
    }
    // Looking for the club before looking for room makes a repeated call harmless; otherwise the
    // same champion could fill both places.
    for (CUP_ENTRANT& e : cup->entrants)
        if (e.team == champion->id) return 1;
    for (CUP_ENTRANT& e : cup->entrants)
        if (e.team < 0) {
            e.team = champion->id;
            return 1;
        }
    debug_text("enter_c1_super_champion: both places are taken");
    return 0;
}

// A row's own make function decides the class; without one the general SUPER_CUP runs the row. The
// trophy refers to the row it is given, so pass one from the table and not a temporary.
std::unique_ptr<SUPER_CUP> make_super_cup(const SUPER_CUP_ROW& row, std::int16_t season_year, CLUB_COMP* record)
{
    if (row.make) return row.make(row, season_year, record);
    return std::make_unique<SUPER_CUP>(row, season_year, record);
}
