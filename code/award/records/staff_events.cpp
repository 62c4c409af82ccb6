// The career events of the staff records and what each one does to clubs, managers, players and careers.
#include "code/award/records/staff_records.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/date.h"
#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/league.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/nationality.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/contracts.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

namespace {

// Records career events such as honours, cup progress, awards, job changes, transfers and loans,
// and applies their effects on reputations, morale, contracts and manager careers. An event builds
// a zeroed entry, fills its payload by byte offset and adds it to the chain of a person or a club.
// Honours share club_honour and cup progress shares progress_entry, while the public methods
// around them mostly check arguments and choose the kind. The kind fixes the payload layout, which
// staff_event_texts.cpp reads back, so writer and reader must change together. Order matters in
// places, because later steps read reputations and career fields that earlier steps have changed.
DATABASE_TABLES& staff_events_db() { return database_tables(); }

// The entry is zeroed first, so a payload field that a kind does not set reads as 0 and not as
// leftover stack bytes.
STAFF_HISTORY_ENTRY staff_entry(std::uint8_t kind, std::int32_t club)
{
    STAFF_HISTORY_ENTRY e;
    std::memset(static_cast<void*>(&e), 0, sizeof e);
    e.club = club;
    e.kind = kind;
    return e;
}

// Takes no club id, since the club is named when the entry is handed to add_club_entry.
CLUB_EVENT_ENTRY club_entry(std::uint8_t kind)
{
    CLUB_EVENT_ENTRY e;
    std::memset(static_cast<void*>(&e), 0, sizeof e);
    e.kind = kind;
    return e;
}

// Fills 16 bytes from offset. The name ids are stored beside the person's id so that a reader can
// tell later whether the staff slot still holds the same person, and can print the name if it does
// not.
void set_name_ids(void* entry, int offset, const STAFF& person)
{
    set_entry_field(entry, offset, person.id);
    set_entry_field(entry, offset + 4, person.first_name);
    set_entry_field(entry, offset + 8, person.second_name);
    set_entry_field(entry, offset + 12, person.common_name);
}

// Keeps a reputation within 1 to 10000, which also makes the narrowing to 16 bits lossless.
std::int16_t clamp_reputation(int value) { return static_cast<std::int16_t>(std::clamp(value, 1, 10000)); }

// Moves the club towards c * 500 by at most limit and leaves a club at or above that target alone.
// With c 10 and limit 750 the target is 5000: a club at 3000 goes to 3750, one at 4600 stops at
// 5000.
void club_reputation_rise(CLUB& club, int c, int limit)
{
    const int target = c * 500;
    if (club.reputation >= target) return;
    club.reputation = clamp_reputation(club.reputation + std::min(target - club.reputation, limit));
}

// Adds about 16 percent of c * factor, then lifts the result to c * factor if it is still below,
// with a ceiling of 10000. With c 10 and factor 400 the rise is 655: a value of 5000 becomes 5655,
// while 2000 would reach only 2655 and is set to 4000.
std::int16_t reputation_rise(std::int16_t value, int c, int factor)
{
    const int raised = value + static_cast<int>(c * factor * 0.1639344262295082);
    return static_cast<std::int16_t>(raised < c * factor ? std::min(c * factor, 10000) : std::min(raised, 10000));
}

// The title's rise of a manager's three reputations; `level` 400 a title, 300 runners-up, 200 third place.
void manager_reputation_rise(const STAFF& manager, const CLUB& club, int c, int level)
{
    NON_PLAYER* record = staff_events_db().non_players.get(manager.non_player);
    if (!record) return;
    const int half = level / 2;
    // A national side's manager gains the full level in all three figures. At a club the world
    // figure gets half, and so does the home figure when he is a foreigner in the club's nation: a
    // title gives levels 400, 200 and 200 to a foreigner, 400, 400 and 200 to a native.
    int home = level, world = level;
    if (!is_national_team(&club)) {
        const NATION* nation = staff_events_db().nations.get(club.nation);
        home = nation && is_foreigner_for_nation(&manager, nation, 1) ? half : level;
        world = half;
    }
    record->current_reputation = reputation_rise(record->current_reputation, c, level);
    record->home_reputation = reputation_rise(record->home_reputation, c, home);
    record->world_reputation = reputation_rise(record->world_reputation, c, world);
}

// The persons of the club's squad who take part in a squad walk.
template <class VISIT>
void squad_walk(const CLUB& club, VISIT visit)
{
    DATABASE_TABLES& t = staff_events_db();
    for (std::size_t at = 0; at < sizeof(club.squad) / sizeof(club.squad[0]); ++at) {
        const std::int32_t id = club.squad[at];
        STAFF* person = t.staff.get(id);
        // Leaves out empty slots, people without a player record and the club's manager, who may
        // be in the squad himself but has his effects applied separately.
        if (!person || id >= t.staff.count || person->player < 0 || id == club.manager) continue;
        visit(*person);
    }
}

// Returns 0 when the person has no contract with this club. The callers test for particular
// statuses from 1 to 5, so 0 matches none of them.
int squad_status(const STAFF& person, const CLUB& club)
{
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(person, club);
    return contract ? contract->get_squad_status() : 0;
}

// Accepts a null career, so a lookup can be passed straight in. The points go into the year and
// month sums and into exactly one of the national and club sums.
void add_career_points(MANAGER_CAREER* c, std::int32_t points, bool national)
{
    if (!c) return;
    c->points_this_year += points;
    c->points_this_month += points;
    if (national) c->national_side_points += points;
    else c->club_nation_points += points;
}

// The round code as the history keeps it: a code below 1000 loses its last digit.
std::int32_t round_without_leg(std::int32_t code) { return code < 1000 ? code / 10 : code; }

}  // namespace

// The common path of all honours. It dereferences club and comp at once, so the callers must have
// checked both; fixture and stats may be null. Weight counts for promotion only. The club's
// reputation changes first, and the later tests on it see the new value.
void STAFF_RECORDS::club_honour(CLUB* club, const CLUB_COMP* comp, std::uint8_t kind, int weight, const FIXTURE* fixture,
                                const MATCH_STATS_BLOCK* stats)
{
    DATABASE_TABLES& t = staff_events_db();
    const int c = comp->reputation;
    STAFF* manager = t.staff.get(club->manager);
    STAFF* chairman = t.staff.get(club->chairman);
    const CAREER_EFFECT_CALLS& effects = service<CAREER_EFFECT_CALLS>();
    const bool national = is_national_team(club) != 0;

    // The club.
    switch (kind) {
    // A title or a cup moves the club up to 750 points towards its target, a lost final up to 350
    // and third place up to 200. Promotion and relegation ignore the competition's reputation and
    // move the club by a flat 500, down to a floor of 750.
    case history_kind::league_champions:
    case history_kind::cup_winners: club_reputation_rise(*club, c, 750); break;
    case history_kind::cup_runners_up: club_reputation_rise(*club, c, 350); break;
    case history_kind::cup_third_place: club_reputation_rise(*club, c, 200); break;
    case history_kind::promotion: club->reputation = clamp_reputation(std::min(club->reputation + 500, 10000)); break;
    case history_kind::relegation: club->reputation = static_cast<std::int16_t>(std::max(club->reputation - 500, 750)); break;
    default: break;
    }
    if (kind == history_kind::league_champions || kind == history_kind::promotion) {
        STADIUM* stadium = t.stadiums.get(club->stadium);
        const bool may = kind == history_kind::promotion || (club->division >= 0 && stadium);
        // The peak grows only while the average attendance comes within 500 of it and the peak is
        // below 150000. With c 15 a promotion adds 150 and a title 300. A title also needs a
        // division and a stadium.
        if (may && club->highest_attendance < 150000 && club->highest_attendance < club->average_attendance + 500)
            club->highest_attendance += c * (kind == history_kind::promotion ? 10 : 20);
        // The limit is tested before the addition, so the last rise may pass 120000. With c 10 the
        // rise is 750.
        if (kind == history_kind::league_champions && stadium && stadium->expansion_capacity < 120000)
            stadium->expansion_capacity += c * 25 + 500;
    }

    // The manager's reputations, chain and career.
    if (manager) {
        switch (kind) {
        case history_kind::league_champions:
        case history_kind::cup_winners: manager_reputation_rise(*manager, *club, c, 400); break;
        case history_kind::cup_runners_up: manager_reputation_rise(*manager, *club, c, 300); break;
        case history_kind::cup_third_place: manager_reputation_rise(*manager, *club, c, 200); break;
        case history_kind::promotion: {
            // When the promotion was won in a stage of a larger competition, the parent's
            // reputation sets the manager's rise; otherwise the competition's own does.
            const COMP* registered = get_comp_object(comp->id);
            const CLUB_COMP* parent = registered && registered->stage_index >= 0 ? t.comps.get(registered->parent_id) : nullptr;
            manager_reputation_rise(*manager, *club, parent ? parent->reputation : c, 400);
            break;
        }
        case history_kind::relegation:
            // The fall mirrors the rise: with c 10 the current figure loses 160, the world figure
            // 80, and the home figure 160, or 80 for a foreigner. The clamp stops each at 1.
            if (NON_PLAYER* record = t.non_players.get(manager->non_player)) {
                const NATION* nation = t.nations.get(club->nation);
                const bool foreigner = nation && is_foreigner_for_nation(manager, nation, 1);
                record->current_reputation = clamp_reputation(record->current_reputation - c * 16);
                record->home_reputation = clamp_reputation(record->home_reputation - c * (foreigner ? 8 : 16));
                record->world_reputation = clamp_reputation(record->world_reputation - c * 8);
            }
            break;
        default: break;
        }
        STAFF_HISTORY_ENTRY e = staff_entry(kind, club->id);
        set_entry_field(&e, 13, comp->id);
        add_staff_entry(*manager, e);
        // The career can be missing, so each branch tests it. The history entry above is written
        // either way.
        MANAGER_CAREER* career = get_manager_career(manager, 1);
        if (career && kind == history_kind::league_champions) {
            ++career->leagues_won;
            // With c 10 a title is worth 50000 points, booked as club points.
            add_career_points(career, c * 5000, false);
        } else if (career && kind == history_kind::promotion) {
            // With c 10 and weight 2 a promotion is worth 500 points.
            add_career_points(career, c * weight * 25, false);
        } else if (career && kind == history_kind::cup_winners) {
            ++career->cups_won;
            // The fourth power makes big cups count far more: c 10 gives 5000 points, c 20 gives
            // 80000. A cup can be won by a national side, so the flag picks the sum they go to.
            add_career_points(career, static_cast<std::int32_t>(std::pow(static_cast<double>(c), 4) * 0.5), national);
        }
    }
    // The chairman gets the history entry alone, with no change of reputation or career points.
    if (chairman) {
        STAFF_HISTORY_ENTRY e = staff_entry(kind, club->id);
        set_entry_field(&e, 13, comp->id);
        add_staff_entry(*chairman, e);
    }

    // The players.
    STAFF_HISTORY_ENTRY player_entry = staff_entry(kind, club->id);
    // One entry serves all the players, as it holds the club and the competition but nothing about
    // the person.
    set_entry_field(&player_entry, 13, comp->id);
    switch (kind) {
    case history_kind::league_champions: {
        const COMP* registered = get_comp_object(comp->id);
        const auto* league = dynamic_cast<const LEAGUE*>(registered);
        // A third of the league's games, rounded down: 38 games give 12, so a player needs at
        // least 13 appearances. If the competition object is not a LEAGUE the threshold is 0 and
        // one appearance is enough.
        const int threshold = league ? static_cast<int>(std::max<int>(league->games_per_team, 0) * 0.33) : 0;
        squad_walk(*club, [&](STAFF& person) {
            // Squad members whose club field names another club get neither the entry nor the
            // morale.
            if (person.club != club->id) return;
            const PLAYER* player = t.players.get(person.player);
            const int appearances =
                player ? static_cast<int>(service<PLAYER_STATS_SERVICES>().get_stat(*player, 2, 1, 0.0)) : 0;
            // Those above the threshold get the title in their history, the larger rises and a
            // renewal offer. The rest, including anyone whose player record is missing, get half
            // the morale and happiness and no entry.
            if (appearances > threshold) {
                add_staff_entry(person, player_entry);
                adjust_player_morale(&person, 20, 0);
                effects.change_contract_happiness(person, *club, 100);
                effects.offer_contract_renewal(person, *club);
            } else {
                adjust_player_morale(&person, 10, 0);
                effects.change_contract_happiness(person, *club, 50);
            }
        });
        break;
    }
    // Promotion and relegation touch the squad's morale and contracts but add nothing to the
    // players' histories.
    case history_kind::promotion:
        squad_walk(*club, [&](STAFF& person) {
            adjust_player_morale(&person, 15, 0);
            effects.change_contract_happiness(person, *club, 75);
            const int status = squad_status(person, *club);
            // Statuses 4 and 0 bring no renewal offer, 0 being the value for no contract with this
            // club.
            if (status == 1 || status == 2 || status == 3 || status == 5) effects.offer_contract_renewal(person, *club);
        });
        break;
    case history_kind::relegation:
        squad_walk(*club, [&](STAFF& person) {
            adjust_player_morale(&person, -15, 0);
            const int status = squad_status(person, *club);
            double factor = 1.0;
            // Statuses 1 and 2 lose a tenth of their reputations, 3 to 5 a twentieth: 5000 falls
            // to 4500 or 4750. Any other status keeps the factor 1.0 and the record is not
            // touched.
            if (status == 1 || status == 2) factor = 0.9;
            else if (status == 3 || status == 4 || status == 5) factor = 0.95;
            if (factor < 1.0)
                if (PLAYER* player = t.players.get(person.player)) {
                    player->current_reputation = static_cast<std::int16_t>(player->current_reputation * factor);
                    player->home_reputation = static_cast<std::int16_t>(player->home_reputation * factor);
                    player->world_reputation = static_cast<std::int16_t>(player->world_reputation * factor);
                    // The tables are told only after all three figures have been changed.
                    t.note_player_figures(player);
                }
            if (status == 1 || status == 2) effects.offer_contract_renewal(person, *club);
        });
        break;
    case history_kind::cup_winners:
    case history_kind::cup_runners_up:
    case history_kind::cup_third_place: {
        // Without both the match block and the fixture no player gets an entry, but the squad's
        // morale below still changes.
        if (stats && fixture) {
            // A club that is not the home side is taken as the away side, so the fixture must be
            // one this club played in.
            const int side = fixture->home_id == club->id ? 0 : 1;
            for (const MATCH_PLAYER_LINE& line : stats->teams[side].lines) {
                STAFF* person = t.staff.get(line.person);
                // The manager already has his entry from above and would get a second one if he
                // also played in the match.
                if (!person || line.person >= t.staff.count || line.person == club->manager) continue;
                add_staff_entry(*person, player_entry);
            }
        }
        // The cup must be big enough for the club to care. The reputation read here has already
        // been raised: with c 10 a club that stood at 3000 is now at 3750 and passes the limit of
        // 4000, while one from 3500 is now at 4250 and does not.
        if (kind == history_kind::cup_winners && c * 400 >= club->reputation)
            squad_walk(*club, [&](STAFF& person) {
                adjust_player_morale(&person, 15, 0);
                effects.change_contract_happiness(person, *club, 100);
                const int status = squad_status(person, *club);
                if (status == 1 || status == 2 || status == 3 || status == 5) effects.offer_contract_renewal(person, *club);
            });
        break;
    }
    default: break;
    }

    // National squads on tournament duty.
    if (service<NATIONAL_TOURNAMENT_SERVICES>().is_international_tournament(comp->id)) {
        // A win makes one call for the whole competition. A third place match makes a call for
        // each of its two sides, whichever of them took the place.
        if (kind == history_kind::cup_winners) effects.extend_all_tournament_duties(*comp);
        if (kind == history_kind::cup_third_place && fixture) {
            if (const CLUB* home = t.clubs.get(fixture->home_id)) effects.extend_tournament_duty(*home, *comp);
            if (const CLUB* away = t.clubs.get(fixture->away_id)) effects.extend_tournament_duty(*away, *comp);
        }
    }

    // The club's own chain.
    CLUB_EVENT_ENTRY ce = club_entry(kind);
    // The club's chain uses the club layout, with the competition at 9 and not at 13.
    set_entry_field(&ce, 9, comp->id);
    add_club_entry(*club, ce);

    // The press.
    if (kind == history_kind::league_champions) {
        // The limits stack: a title with c 4 to 12 brings one story, and with c 13 or more both.
        if (c > 3) effects.trophy_celebration_story(*club, *comp, 1);
        if (c > 12) effects.trophy_celebration_story(*club, *comp, 3);
    } else if (kind == history_kind::cup_winners && c > 10) {
        effects.trophy_celebration_story(*club, *comp, 1);
        // A small club gets the second story for a lesser cup too. Its reputation is the one after
        // the rise: with c 11 a club from 1700 now has 2450 and qualifies, one from 1800 has 2550
        // and does not.
        if (c > 12 || club->reputation < 2500) effects.trophy_celebration_story(*club, *comp, 3);
    }
}

// The competition must also have a live object, which the promotion and relegation methods do not
// ask for. club_honour takes the number of games per team from it.
void STAFF_RECORDS::add_league_champions(CLUB* club, const CLUB_COMP* comp)
{
    if (!club || !comp || !get_comp_object(comp->id)) {
        REPORT_ERROR();
        return;
    }
    club_honour(club, comp, history_kind::league_champions, 0, nullptr, nullptr);
}

// The weight scales the manager's career points and nothing else.
void STAFF_RECORDS::add_promotion(CLUB* club, const CLUB_COMP* comp, int weight)
{
    if (!club || !comp) {
        REPORT_ERROR();
        return;
    }
    club_honour(club, comp, history_kind::promotion, weight, nullptr, nullptr);
}

void STAFF_RECORDS::add_relegation(CLUB* club, const CLUB_COMP* comp)
{
    if (!club || !comp) {
        REPORT_ERROR();
        return;
    }
    club_honour(club, comp, history_kind::relegation, 0, nullptr, nullptr);
}

namespace {
// Returns null for a null fixture as well as for an unknown competition, so one test on the result
// covers both in the callers.
const CLUB_COMP* fixture_comp(const FIXTURE* fixture) { return fixture ? staff_events_db().comps.get(fixture->comp_id) : nullptr; }
}  // namespace

// The competition is taken from the final, which therefore cannot be left out.
void STAFF_RECORDS::add_cup_winners(CLUB* club, const FIXTURE* final, const MATCH_STATS_BLOCK* stats)
{
    const CLUB_COMP* comp = fixture_comp(final);
    // A tie settled without a match block (a walkover, a simulated final) still counts: the block only
    // names the players of the match.
    if (!club || !comp) {
        REPORT_ERROR();
        return;
    }
    club_honour(club, comp, history_kind::cup_winners, 0, final, stats);
}

void STAFF_RECORDS::add_cup_runners_up(CLUB* club, const FIXTURE* final, const MATCH_STATS_BLOCK* stats)
{
    const CLUB_COMP* comp = fixture_comp(final);
    // A tie settled without a match block (a walkover, a simulated final) still counts: the block only
    // names the players of the match.
    if (!club || !comp) {
        REPORT_ERROR();
        return;
    }
    club_honour(club, comp, history_kind::cup_runners_up, 0, final, stats);
}

// The fixture passed on also tells club_honour which two national sides have their duty extended.
void STAFF_RECORDS::add_cup_third_place(CLUB* club, const FIXTURE* match, const MATCH_STATS_BLOCK* stats)
{
    const CLUB_COMP* comp = fixture_comp(match);
    // A tie settled without a match block (a walkover, a simulated final) still counts: the block only
    // names the players of the match.
    if (!club || !comp) {
        REPORT_ERROR();
        return;
    }
    club_honour(club, comp, history_kind::cup_third_place, 0, match, stats);
}

// Only the club is required. A null competition is stored as -1, and a club without a manager gets
// no entry but still reaches the tournament step at the end.
void STAFF_RECORDS::progress_entry(CLUB* club, const CLUB_COMP* comp, std::uint8_t kind, std::int16_t stage,
                                   std::int32_t round, int progress)
{
    if (!club) {
        REPORT_ERROR();
        return;
    }
    DATABASE_TABLES& t = staff_events_db();
    STAFF* manager = t.staff.get(club->manager);
    if (manager) {
        STAFF_HISTORY_ENTRY e = staff_entry(kind, club->id);
        set_entry_field(&e, 13, comp ? comp->id : -1);
        set_entry_field(&e, 17, stage);
        // The digit dropped from the code is the last one: 21 is stored as 2, while 1000 stays
        // 1000. For a failed qualification the field keeps the 0 from staff_entry, and its text
        // passes round 0.
        if (kind != history_kind::failed_to_qualify) set_entry_field(&e, 21, round_without_leg(round));
        add_staff_entry(*manager, e);
        if (kind == history_kind::qualified) {
            // A null competition counts reputation 0.
            const int c = comp ? comp->reputation : 0;
            // Points grow with the square of the reputation: c 10 and progress 3 give 300.
            add_career_points(get_manager_career(manager, 1), c * c * progress, is_national_team(club) != 0);
        }
    }
    // Runs only when the side went out of an international tournament; a side that qualified is
    // left as it is.
    if (kind != history_kind::qualified && comp && service<NATIONAL_TOURNAMENT_SERVICES>().is_international_tournament(comp->id))
        service<CAREER_EFFECT_CALLS>().extend_tournament_duty(*club, *comp);
}

void STAFF_RECORDS::add_qualification(CLUB* club, const CLUB_COMP* comp, std::int16_t stage, std::int32_t round, int progress)
{
    progress_entry(club, comp, history_kind::qualified, stage, round, progress);
}

// The progress argument is ignored, because only a qualification earns career points.
void STAFF_RECORDS::add_knocked_out(CLUB* club, const CLUB_COMP* comp, std::int16_t stage, std::int32_t round, int)
{
    progress_entry(club, comp, history_kind::knocked_out, stage, round, 0);
}

void STAFF_RECORDS::add_failed_to_qualify(CLUB* club, const CLUB_COMP* comp, std::int16_t stage)
{
    progress_entry(club, comp, history_kind::failed_to_qualify, stage, 0, 0);
}

// A row's index plus one is stored as the final place, so the table must be in its final order
// when this is called. Rows without a known club or manager are skipped without shifting the
// places of those below.
void STAFF_RECORDS::add_league_positions(COMP& league)
{
    DATABASE_TABLES& t = staff_events_db();
    const std::span<const LEAGUE_TABLE_ROW> rows = league.table_rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CLUB* club = t.clubs.get(rows[i].team);
        const STAFF* manager = club ? t.staff.get(club->manager) : nullptr;
        if (!manager) continue;
        STAFF_HISTORY_ENTRY e = staff_entry(history_kind::league_position, club->id);
        set_entry_field(&e, 13, league.id());
        // The text reads this field as the stage when it builds the league's name.
        set_entry_field(&e, 17, league.round_code);
        set_entry_field(&e, 21, static_cast<std::int32_t>(i + 1));
        add_staff_entry(*manager, e);
    }
}

// Jobs 5 and 12, at a club or with a national side, count as managing. A manager gets one more
// award in his career and nothing else, even if he also has a player record. A player gets a
// renewal offer if a club was passed and he has a contract of a type other than 5.
void STAFF_RECORDS::award_effects(STAFF* person, const CLUB* club)
{
    const bool manages = person->club_job == 5 || person->club_job == 12 || person->national_job == 5 || person->national_job == 12;
    if (manages) {
        if (MANAGER_CAREER* c = get_manager_career(person, 1)) ++c->awards_won;
    } else if (person->player >= 0 && club) {
        const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person);
        if (contract && contract->get_type() != 5) service<CAREER_EFFECT_CALLS>().offer_contract_renewal(*person, *club);
    }
}

// A null club is allowed and stored as -1. The effects follow for any place, so second and third
// count as awards won too. With the season flag set, the year must be the one in which the season
// ended, as the text subtracts the flag.
void STAFF_RECORDS::add_year_award(STAFF* person, const CLUB* club, const STAFF_COMP* award, std::uint16_t year, int season, int place)
{
    if (!person || !award) {
        REPORT_ERROR();
        return;
    }
    STAFF_HISTORY_ENTRY e = staff_entry(history_kind::year_award, club ? club->id : -1);
    set_entry_field(&e, 13, award->id);
    set_entry_field(&e, 17, year);
    set_entry_field(&e, 21, season);
    set_entry_field(&e, 25, place);
    add_staff_entry(*person, e);
    award_effects(person, club);
}

// Adds the entry alone, without the career and contract effects of the other awards. With the
// season flag set, the year must be the one in which the season began.
void STAFF_RECORDS::add_team_award(STAFF* person, const CLUB* club, const STAFF_COMP* award, std::uint16_t year, int season)
{
    if (!person || !award) {
        REPORT_ERROR();
        return;
    }
    STAFF_HISTORY_ENTRY e = staff_entry(history_kind::team_award, club ? club->id : -1);
    set_entry_field(&e, 13, award->id);
    set_entry_field(&e, 17, year);
    set_entry_field(&e, 21, season);
    add_staff_entry(*person, e);
}

// The year is kept at 21, but the text prints only the month.
void STAFF_RECORDS::add_month_award(STAFF* person, const CLUB* club, const STAFF_COMP* award, int month, std::uint16_t year)
{
    if (!person || !award) {
        REPORT_ERROR();
        return;
    }
    STAFF_HISTORY_ENTRY e = staff_entry(history_kind::month_award, club ? club->id : -1);
    set_entry_field(&e, 13, award->id);
    set_entry_field(&e, 17, month);
    set_entry_field(&e, 21, year);
    add_staff_entry(*person, e);
    award_effects(person, club);
}

// There is no award id to store, so the year and the flag sit four bytes earlier than in the other
// awards. The text counts the season from this year to the next.
void STAFF_RECORDS::add_fans_player_of_the_year(STAFF* person, CLUB* club, std::uint16_t year, int season)
{
    STAFF_HISTORY_ENTRY e = staff_entry(history_kind::fans_player_of_the_year, club ? club->id : -1);
    set_entry_field(&e, 13, year);
    set_entry_field(&e, 17, season);
    add_staff_entry(*person, e);
}

// The age is copied now because it will change later. A missing person or opponent is passed over
// without an error report.
void STAFF_RECORDS::add_first_cap(const STAFF* person, const CLUB* opponent)
{
    if (!person || !opponent) return;
    STAFF_HISTORY_ENTRY e = staff_entry(history_kind::first_cap, person->club >= 0 ? person->club : -1);
    set_entry_field(&e, 13, opponent->id);
    set_entry_field(&e, 17, person->age);
    add_staff_entry(*person, e);
}

// Change is 1 for an appointment, 0 for a resignation and any other value for a sacking. For a
// national side only appointments are counted in the career; the job spans and the current club
// are kept for club jobs alone.
void STAFF_RECORDS::add_job_change(const STAFF* manager, const CLUB* club, int change)
{
    if (!manager || !club) {
        REPORT_ERROR();
        return;
    }
    const GAME_STATE& state = game_state();
    if (is_national_team(club)) {
        if (change == 1)
            if (MANAGER_CAREER* c = get_manager_career(manager, 1)) ++c->national_jobs;
    } else if (MANAGER_CAREER* c = get_manager_career(manager, 1)) {
        // A job filled by the lookup just now (the appointment made today) has not finished.
        const bool just_started = c->current_club == club->id && DATE(c->job_start) == state.today;
        // A job counts as finished only if there was one, it did not start today at this same
        // club, and the game's start date has been reached.
        if (c->current_club != -1 && !just_started && !(state.today < state.game_start_date)) {
            // Must run while the career still holds the old club and start date, which are
            // overwritten below.
            update_job_spans(*c, state.today);
            // The shortest job compares finished jobs only, at their end.
            const DATE start = c->job_start;
            const std::int32_t days = state.today.days_since(start);
            // Club -1 means no shortest job is recorded yet. The comparison is strict, so with 200
            // days on record a job of 150 replaces it and another of 200 does not.
            if (c->shortest_job.club == -1 || days < DATE(c->shortest_job.end).days_since(DATE(c->shortest_job.start))) {
                c->shortest_job.club = c->current_club;
                c->shortest_job.start = start;
                c->shortest_job.end = state.today;
            }
        }
        // Cleared for every kind of change and set again only for an appointment, so a manager who
        // resigned or was sacked is left without a current club.
        c->current_club = -1;
        if (change == 1) {
            c->current_club = club->id;
            c->job_start = state.today;
            c->job_end = DATE::DATE_from_dmy(13, 11, 1975);
            ++c->club_jobs;
        }
    }
    STAFF_HISTORY_ENTRY e = staff_entry(history_kind::job_change, club->id);
    set_entry_field(&e, 13, change);
    add_staff_entry(*manager, e);
    // The chairman's entry carries the manager's name ids because it is shown in another person's
    // history, while the manager's own entry needs only the change.
    if (const STAFF* chairman = staff_events_db().staff.get(club->chairman)) {
        STAFF_HISTORY_ENTRY ce = staff_entry(history_kind::chairman_job_change, club->id);
        set_entry_field(&ce, 13, change);
        set_name_ids(&ce, 17, *manager);
        add_staff_entry(*chairman, ce);
    }
    CLUB_EVENT_ENTRY club_event = club_entry(history_kind::job_change);
    // Here the person comes first, at 9 to 24, and the change follows at 25, the reverse of the
    // chairman's entry.
    set_name_ids(&club_event, 9, *manager);
    set_entry_field(&club_event, 25, change);
    add_club_entry(*club, club_event);
}

// Writes one move from up to three sides: the buying manager, the selling manager and the persons
// who moved. Either club may be null and is then stored as -1, and a side without a manager is
// skipped. The persons exchanged travel the other way, from buyer to seller.
void STAFF_RECORDS::add_transfer(const STAFF& player, const CLUB* seller, const CLUB* buyer, std::int32_t fee, int job,
                                 std::span<const PART_EXCHANGE> exchange)
{
    DATABASE_TABLES& t = staff_events_db();
    // The flag is set when at least one person went the other way, and the texts then speak of a
    // part exchange.
    const std::int8_t flag = exchange.empty() ? 0 : 1;
    const auto fill_record = [&](CAREER_TRANSFER& r) {
        r.player = player.id;
        r.first_name = player.first_name;
        r.second_name = player.second_name;
        r.common_name = player.common_name;
        r.date = game_state().today;
        r.fee = fee;
        r.part_exchange = flag;
        r.selling_club = seller ? seller->id : -1;
        r.buying_club = buyer ? buyer->id : -1;
    };
    // The layout move_line reads: person at 13 to 28, then amount, flag, other club and job in
    // steps of four from 29. The same layout serves signings and departures.
    const auto move_entry = [&](std::uint8_t kind, std::int32_t own_club, const STAFF& who, std::int32_t amount, int pflag,
                                std::int32_t other, int code) {
        STAFF_HISTORY_ENTRY e = staff_entry(kind, own_club);
        set_name_ids(&e, 13, who);
        set_entry_field(&e, 29, amount);
        set_entry_field(&e, 33, pflag);
        set_entry_field(&e, 37, other);
        set_entry_field(&e, 41, code);
        return e;
    };
    // The buying side.
    if (const STAFF* manager = buyer ? t.staff.get(buyer->manager) : nullptr) {
        // Career figures count playing jobs only. The history entry below is written for any job.
        if (job_includes_playing(job))
            if (MANAGER_CAREER* c = get_manager_career(manager, 1)) {
                // Only a higher fee replaces the record, so among equal fees the first one stays.
                if (fee > c->highest_fee_paid.fee) fill_record(c->highest_fee_paid);
                ++c->players_bought;
                c->fees_paid += fee;
                // The persons given in exchange count as sold by the buyer, at their value: a fee
                // of 1000000 plus one person valued at 300000 adds 1000000 to the fees paid and
                // 300000 to the fees received.
                c->players_sold = static_cast<std::int16_t>(c->players_sold + exchange.size());
                for (const PART_EXCHANGE& p : exchange)
                    if (const STAFF* other = t.staff.get(p.person)) c->fees_received += other->value;
            }
        add_staff_entry(*manager, move_entry(history_kind::signing, manager->club, player, fee, flag, seller ? seller->id : -1, job));
        // Fee 0 with flag 1 makes the text for a player say part exchange and show no money.
        for (const PART_EXCHANGE& p : exchange)
            if (const STAFF* other = t.staff.get(p.person))
                add_staff_entry(*manager, move_entry(history_kind::sold, manager->club, *other, 0, 1, seller ? seller->id : -1, job));
    }
    // The selling side.
    if (const STAFF* manager = seller ? t.staff.get(seller->manager) : nullptr) {
        // The seller's figures depend on the job the person leaves, where the buyer's depend on
        // the job he takes up.
        if (job_includes_playing(player.club_job))
            if (MANAGER_CAREER* c = get_manager_career(manager, 1)) {
                if (fee > c->highest_fee_received.fee) fill_record(c->highest_fee_received);
                ++c->players_sold;
                c->fees_received += fee;
                // The mirror of the buying side: the persons received in exchange count as bought
                // and their values as fees paid.
                c->players_bought = static_cast<std::int16_t>(c->players_bought + exchange.size());
                for (const PART_EXCHANGE& p : exchange)
                    if (const STAFF* other = t.staff.get(p.person)) c->fees_paid += other->value;
            }
        add_staff_entry(*manager, move_entry(history_kind::sold, manager->club, player, fee, flag, buyer ? buyer->id : -1, job));
        for (const PART_EXCHANGE& p : exchange)
            if (const STAFF* other = t.staff.get(p.person))
                add_staff_entry(*manager, move_entry(history_kind::signing, manager->club, *other, 0, 1, buyer ? buyer->id : -1, 11));
    }
    // The persons' own view.
    STAFF_HISTORY_ENTRY own = staff_entry(history_kind::own_move, player.club);
    // Buyer -1 makes the person's own line read as a release. The entry's club is the one his
    // record names at the time of the call.
    set_entry_field(&own, 13, buyer ? buyer->id : -1);
    set_entry_field(&own, 17, fee);
    set_entry_field(&own, 21, flag);
    set_entry_field(&own, 25, job);
    add_staff_entry(player, own);
    for (const PART_EXCHANGE& p : exchange)
        if (const STAFF* other = t.staff.get(p.person)) {
            STAFF_HISTORY_ENTRY e = staff_entry(history_kind::own_move, other->club);
            // For the exchanged persons the seller is the new club. The fee is 0 and the flag 1,
            // and each brings his own job from the exchange list.
            set_entry_field(&e, 13, seller ? seller->id : -1);
            set_entry_field(&e, 17, 0);
            set_entry_field(&e, 21, 1);
            set_entry_field(&e, 25, p.job);
            add_staff_entry(*other, e);
        }
}

// Writes the manager's entry with the person's name and the person's own entry without any
// payload, since its text is fixed. The second is added even when there is no club. Career figures
// are not touched.
void STAFF_RECORDS::add_release(const STAFF& person, const CLUB* club)
{
    if (const STAFF* manager = club ? staff_events_db().staff.get(club->manager) : nullptr) {
        STAFF_HISTORY_ENTRY e = staff_entry(history_kind::released_player, club->id);
        set_name_ids(&e, 13, person);
        add_staff_entry(*manager, e);
    }
    add_staff_entry(person, staff_entry(history_kind::released, club ? club->id : -1));
}

// Both entries are filed under the receiving club. The manager's needs the person's name ids
// first, which puts the lender at 29; the person's own has the lender at 13.
void STAFF_RECORDS::add_loan(const STAFF& person, const CLUB* lending, const CLUB* receiving)
{
    const std::int32_t lender = lending ? lending->id : -1;
    if (const STAFF* manager = receiving ? staff_events_db().staff.get(receiving->manager) : nullptr) {
        STAFF_HISTORY_ENTRY e = staff_entry(history_kind::loan_in, receiving->id);
        set_name_ids(&e, 13, person);
        set_entry_field(&e, 29, lender);
        add_staff_entry(*manager, e);
    }
    STAFF_HISTORY_ENTRY own = staff_entry(history_kind::on_loan, receiving ? receiving->id : -1);
    set_entry_field(&own, 13, lender);
    add_staff_entry(person, own);
}
