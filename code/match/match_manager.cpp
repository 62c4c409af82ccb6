#include "code/match/match_manager.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/report.h"
#include "code/database/attributes.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/match/judged_ability.h"
#include "code/match/match_engine.h"
#include "code/match/match_player.h"
#include "code/match/pick_options.h"
#include "code/match/team_picker.h"
#include "code/manager/human_manager.h"
#include "code/services/fixtures.h"
#include "code/services/people.h"
#include "code/services/transfers.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/services/discipline.h"
#include "code/services/national_teams.h"
#include "code/database/game_state.h"
#include "code/tactics/tactics.h"

MATCH_PLAYER* MATCH_MANAGER::find_match_player(const STAFF* person) const
{
    if (!person || !players) return nullptr;
    for (int n = 0; n < squad_size; ++n)
        if (players[n].person == person) return &players[n];
    return nullptr;
}

STAFF* MATCH_MANAGER::choose_captain(STAFF* const* persons, int count, CAPTAIN_RATINGS* kept) const
{
    DATABASE_TABLES& db = database_tables();
    STAFF* best = nullptr;
    int best_rating = 0;
    // An empty list of kept ratings is filled; a filled one is read (a person not in it is rated afresh).
    const bool fill = kept && kept->rated.empty();
    const auto rating_of = [&](const STAFF* person) -> int {
        if (kept && !fill) {
            const auto found = std::find_if(kept->rated.begin(), kept->rated.end(),
                                            [person](const auto& entry) { return entry.first == person; });
            if (found != kept->rated.end()) return found->second;
        }
        const std::int16_t rating = get_captain_rating(person, nullptr, club);
        if (fill) kept->rated.emplace_back(person, rating);
        return rating;
    };
    // A manager who judges poorly rates some players wrongly: his judging, worked out once.
    const int judging = manager_staff ? scale_non_player_attribute(*manager_staff, manager_staff->judging_ability) : 0;
    for (int n = 0; n < count; ++n) {
        STAFF* person = persons[n];
        if (!person || !db.players.get(person->player)) continue;
        int c = rating_of(person);
        if (manager_staff && judging < person->id % 20) c = static_cast<int>((1.1 - (manager_staff->id % 20) * 0.01) * c);
        if (!best || c > best_rating) {
            best = person;
            best_rating = c;
        }
    }
    return best;
}

std::uint8_t MATCH_MANAGER::find_captain_on_pitch() const
{
    if (!players) return 255;
    std::uint8_t best = 255;
    int best_rating = 0;
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& candidate = players[n];
        if (candidate.formation_slot() < 0 || !candidate.person) continue;
        const int c = get_captain_rating(nullptr, &candidate, club);
        if (best == 255 || c > best_rating) {
            best = static_cast<std::uint8_t>(n);
            best_rating = c;
        }
    }
    return best;
}

bool MATCH_MANAGER::is_human_side() const
{
    if (!manager || !is_human_manager_slot(manager->id) || manager->kind == 0 || !club) return false;
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    if (humans.is_on_holiday(*manager)) return false;
    if (!second_team || is_national_team(club)) return true;
    return humans.controls_reserve_team(*manager);
}

bool MATCH_MANAGER::handed_to_assistant() const
{
    if (!second_team || !club) return false;
    CLUB* senior = is_national_youth_team(club) ? get_national_team(database_tables().nations.get(club->nation)) : club;
    const STAFF* boss = senior ? get_club_manager(senior) : nullptr;
    if (!boss || !service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0)) return false;
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    return is_national_team(club) ? !humans.controls_all_national_teams(*boss) : !humans.controls_reserve_team(*boss);
}

int MATCH_MANAGER::substitutions_left_for(int allowed, int placed)
{
    const int left = std::min(allowed, placed - 11);
    return left < 1 ? 0 : left;
}

bool MATCH_MANAGER::has_team_sheet() const
{
    TACTICS* store = get_tactics();
    if (!store || !club) return false;
    for (int place = 0; place < 11; ++place)
        if (store->get_team_sheet_player(club, place, second_team)) return true;
    return false;
}

bool MATCH_MANAGER::may_take_sheet_place(const STAFF& person) const
{
    if (service<INJURY_SERVICES>().get_injury_status(person) == 2) return false;
    if (fixture->comp_id != comp_simulated_stats && service<DISCIPLINE_SERVICES>().is_banned(person, fixture->comp_id)) return false;
    // Away with a representative side today (with this one, he is where the sheet wants him).
    const std::int32_t away_with = service<NATIONAL_DUTY_ON_DATE_SERVICES>().get_duty_team(person, game_state().today);
    return away_with < 0 || away_with == club->id;
}

bool MATCH_MANAGER::sheet_fields_eleven() const
{
    TACTICS* store = get_tactics();
    if (!store || !club || !fixture) return false;
    for (int place = 0; place < 11; ++place) {
        const STAFF* person = store->get_team_sheet_player(club, place, second_team);
        if (!person || !may_take_sheet_place(*person)) return false;
    }
    return true;
}

int MATCH_MANAGER::place_team_sheet()
{
    TACTICS* store = get_tactics();
    if (!store || !club || !fixture) return 0;
    int placed = 0;
    const int places = std::min(11 + fixture->substitutes_named(), squad_size);
    for (int place = 0; place < places; ++place) {
        STAFF* person = store->get_team_sheet_player(club, place, second_team);
        if (!person || !may_take_sheet_place(*person)) continue;
        if (engine->place_player_in_team(side, place, person, place)) ++placed;
    }
    const std::uint8_t captain_place = store->get_captain_slot(club, second_team, 1);
    captain = captain_place < squad_size && players[captain_place].person ? players[captain_place].person : nullptr;
    return placed;
}

int MATCH_MANAGER::setup(ZEV_MATCH_ENGINE& owner, STAFF* person, int side_index, CLUB* own, CLUB* other, MATCH_FIXTURE* match, int& real)
{
    engine = &owner;
    side = static_cast<std::int8_t>(side_index);
    players = &owner.players[side_index * squad_size];
    formation = &owner.formations[side_index];
    club = own;
    opponent = other;
    fixture = match;
    key_players[0] = key_players[1] = key_players[2] = nullptr;
    captain = nullptr;
    territory[0] = territory[1] = territory[2] = 0;
    situation = 2;
    situation_need = 1.0;
    team_sheet_side = 0;
    const bool first_team = side_index == 0 ? match->home_first_team : match->away_first_team;
    second_team = first_team ? 0 : 1;
    rotation = first_team ? 3 : 0;
    real = 0;
    const int placed = place_side(person, other, real);
    // The club's team sheet as the pick left it, for the hand-back.
    team_sheet_copied = 0;
    if (TACTICS* store = get_tactics(); store && club) {
        TEAM_SHEET sheet = new_team_sheet();
        if (store->get_team_sheet(club, &sheet, second_team)) {
            static_assert(sizeof sheet == sizeof team_sheet);
            std::memcpy(team_sheet, &sheet, sizeof team_sheet);
            team_sheet_copied = 1;
        }
    }
    return placed;
}

void MATCH_MANAGER::hand_back_team_sheet()
{
    if (!team_sheet_copied || !club) return;
    team_sheet_copied = 0;
    TACTICS* store = get_tactics();
    if (!store || handed_to_assistant()) return;
    TEAM_SHEET sheet;
    std::memcpy(&sheet, team_sheet, sizeof sheet);
    // A generated player (behind the people table) leaves the sheet too: he lives only for the match and
    // leaves the squad with it, right after this hand-back, and his number then goes to another side's filler
    // (of another nation, perhaps), whom the sheet would name; a saved game keeps no such person.
    const std::int32_t persons = database_tables().staff.count;
    const auto gone = [persons](std::int32_t id) { return id >= persons; };
    // The sheet is a packed record: its places are read and written by value.
    for (int i = 0; i < 20; ++i)
        if (gone(sheet.places[i])) sheet.places[i] = -1;
    for (int i = 0; i < 2; ++i)
        if (gone(sheet.playmaker[i])) sheet.playmaker[i] = -1;
    for (int k = 0; k < 5; ++k)
        for (int i = 0; i < 2; ++i)
            if (gone(sheet.set_piece_takers[k][i])) sheet.set_piece_takers[k][i] = -1;
    store->set_team_sheet(club, &sheet, second_team);
}

int MATCH_MANAGER::place_side(STAFF* person, CLUB* other, int& real)
{
    DATABASE_TABLES& db = database_tables();
    CLUB* own = club;
    MATCH_FIXTURE* match = fixture;
    ZEV_MATCH_ENGINE& owner = *engine;

    // A human manager's side, played tick by tick, takes the field from his team sheet.
    STAFF* boss = own ? get_club_manager(own) : nullptr;
    if (!owner.quick_mode && boss && service<MANAGER_SERVICES>().is_human_managed_club(*own, 0, 1, nullptr, 0)) {
        const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
        const bool sheet = !second_team || (is_national_team(own) ? humans.controls_all_national_teams(*boss) : humans.controls_reserve_team(*boss));
        FORMATION* chosen = sheet ? humans.select_current_formation(*own, second_team) : nullptr;
        // Nobody at the screen to mend a sheet that leaves a starting place empty (a starter hurt, banned or
        // away since it was written): his assistant completes the side from it, as below.
        if (chosen && has_team_sheet() && (owner.watched || sheet_fields_eleven())) {
            set_manager(boss);
            *formation = *chosen;
            team_sheet_side = 1;
            const int placed = place_team_sheet();
            real = 11 + match->substitutes_named();
            substitutions_left = static_cast<std::int8_t>(substitutions_left_for(match->substitutions_allowed(), placed));
            return placed;
        }
        if (!sheet || chosen) {
            // A side he does not run himself, or one he has named nobody for yet: his assistant picks it,
            // keeping his team sheet and tactics where they hold.
            if (chosen) *formation = *chosen;
            set_manager(HUMAN_MANAGER::find_club_assistant(own));
            const int placed = pick_side(other, 1);
            real = count_real_persons();
            substitutions_left = static_cast<std::int8_t>(substitutions_left_for(match->substitutions_allowed(), placed));
            return placed;
        }
    }

    // A national youth side whose senior side's human manager leaves it to his staff: the assistant picks it.
    if (!owner.quick_mode && handed_to_assistant()) {
        set_manager(HUMAN_MANAGER::find_club_assistant(own));
        const int placed = pick_side(other, 1);
        real = count_real_persons();
        substitutions_left = static_cast<std::int8_t>(substitutions_left_for(match->substitutions_allowed(), placed));
        return placed;
    }
    // A human manager's person picks no computer side: his assistant stands in.
    if (person && is_human_manager_slot(person->id) && person->kind != 0) person = db.staff.get(own->assistant_manager);
    set_manager(person);
    const int placed = pick_side(other, 2);
    real = count_real_persons();
    substitutions_left = static_cast<std::int8_t>(substitutions_left_for(match->substitutions_allowed(), placed));
    return placed;
}

void MATCH_MANAGER::set_manager(STAFF* person)
{
    manager = person;
    manager_staff = person ? database_tables().non_players.get(person->non_player) : nullptr;
    if (manager_staff) {
        current_reputation = manager_staff->current_reputation;
        home_reputation = manager_staff->home_reputation;
        world_reputation = manager_staff->world_reputation;
    }
}

int MATCH_MANAGER::count_real_persons() const
{
    const std::int32_t persons = database_tables().staff.count;
    int real = 0;
    for (int n = 0; n <= 10 + fixture->substitutes_named() && n < squad_size; ++n)
        if (players[n].person && players[n].person->id < persons) ++real;
    return real;
}
