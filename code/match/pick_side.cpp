// The computer manager's choice of a side before kick-off: rest players for a more important match to come,
// gather those who may play, pick the eleven and a bench, keep the competition's squad rule, and name the
// captain and the key players.
#include <algorithm>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/pick_options.h"
#include "code/match/team_picker.h"
#include "code/services/competitions.h"
#include "code/services/discipline.h"
#include "code/services/fixtures.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/services/comp_team_stats.h"
#include "code/services/contracts.h"
#include "code/services/human_managers.h"
#include "code/services/national_teams.h"
#include "code/tactics/tactics.h"

namespace {

int comp_level(const CLUB_COMP* comp) { return comp ? comp->reputation : 0; }

// The level a fixture's competition carries in the weighing of matches: an Intertoto tie counts as one of
// the UEFA cup.
int match_level(const MATCH_FIXTURE& match)
{
    if (INTER_TOTO_CUP >= 0 && match.comp_id == INTER_TOTO_CUP) {
        if (const CLUB_COMP* uefa = database_tables().comps.get(UEFA_CUP)) return uefa->reputation;
    }
    return comp_level(match.comp);
}

// Whether he is away with a representative side on the date.
bool away_on_duty(const STAFF& person, const DATE& date)
{
    return service<NATIONAL_DUTY_ON_DATE_SERVICES>().get_duty_team(person, date) >= 0;
}

bool is_rival(const CLUB& club, const CLUB& other)
{
    for (int n = 0; n < 3; ++n)
        if (club.rivals[n] == other.id) return true;
    return false;
}

constexpr std::uint16_t rest_codes_0[14] = {0x1, 0x804, 0x84, 0x204, 0x204, 0x204, 0x810, 0x90, 0x210, 0x210, 0x210, 0x40, 0x40, 0x40};
constexpr std::uint16_t rest_codes_1[7] = {0x4, 0x4, 0x204, 0x10, 0x10, 0x210, 0x40};
constexpr std::uint16_t rest_codes_2[2] = {0x4, 0x10};

// A club run by a human manager who is on holiday with the holiday setting on.
bool human_on_holiday(const CLUB* club, int setting)
{
    const STAFF* manager = club ? database_tables().staff.get(club->manager) : nullptr;
    if (!manager || !is_human_manager_slot(manager->id) || manager->kind == 0) return false;
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    return humans.is_on_holiday(*manager) && humans.get_holiday_setting(setting, *manager) != 0;
}

// A player lent out by this club or by its B club or parent club.
bool on_loan_from(const STAFF& person, CLUB& club)
{
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    if (!contracts.has_loan_contract(person)) return false;
    const STAFF_CONTRACT* main = contracts.get_contract(person);
    if (!main) return false;
    const std::int32_t lender = main->club;
    if (lender == club.id) return true;
    const CLUB* partner = get_affiliated_club(&club, nullptr, 1);
    return partner && lender == partner->id;
}

}  // namespace

int MATCH_MANAGER::importance_rotation(const MATCH_FIXTURE* next, int days_ahead, int squad_players)
{
    const MATCH_FIXTURE& match = *fixture;
    const COMPETITION_STANDING_SERVICES& standing = service<COMPETITION_STANDING_SERVICES>();
    double U = opponent->reputation / 3 + 333 * match_level(match);
    if (match.kind == 8) {
        const int round = match.round;
        if (match.away == club || (round >= 120 && round <= 124) || (round >= 130 && round <= 135) || (round >= 150 && round <= 155))
            big_match = 1;
    }
    if (EUROPEAN_CHAMPIONS_CUP >= 0 && match.comp_id == EUROPEAN_CHAMPIONS_CUP && match.stage_index == -1) big_match = 1;
    U = static_cast<int>(U * std::min(1 + engine_crowd() / 15.0, 1.4));
    if (standing.is_crucial_league_match(*opponent, *club)) {
        U = static_cast<int>(1.75 * U);
        big_match = 1;
    } else if (is_rival(*club, *opponent)) {
        U = static_cast<int>(1.5 * U);
    }
    if (match.comp_id >= 0 && !standing.team_still_competing(match.comp_id, *club)) {
        big_match = 0;
        U = manager ? static_cast<int>(0.04 * manager->personal_89[3] * U) : static_cast<int>(U / 2);
    }
    if (!next || next->comp_id == comp_simulated_stats) return 3;
    const CLUB* next_opponent = next->home == club ? next->away : next->home;
    if (!next_opponent) return 3;
    double V = next_opponent->reputation / 3 + 333 * match_level(*next);
    if (standing.is_crucial_league_match(*next_opponent, *club)) {
        V = static_cast<int>(V * 1.5);
    } else if (is_rival(*club, *next_opponent)) {
        V = static_cast<int>(V * 1.35);
    }
    if (next->home != club) V = static_cast<int>(V * (next_opponent->nation == club->nation ? 1.1 : 1.2));
    if (next->comp_id < 0 || standing.team_still_competing(next->comp_id, *club)) {
        if (match.comp_id >= 0 && next->comp_id >= 0 && service<COMP_KIND_CALLS>().is_club_league(match.comp_id) &&
            (next->kind == 7 || next->kind == 8) && service<COMPETITION_SERVICES>().comp_exists(match.comp_id)) {
            // A cup tie ahead of a league match weighs by the club's place in the league: half without a
            // place, less the lower it stands below sixth.
            const COMP_TEAM_STATS* row = service<COMPETITION_SERVICES>().find_team_stats(match.comp_id, club->id);
            const int position = row ? row->position : 0;
            if (position == 0) {
                V = static_cast<int>(V / 2);
            } else if (position > 6) {
                V = static_cast<int>(V * 6 / position);
            }
        }
    } else {
        V = static_cast<int>(V / 3);
    }
    static constexpr double by_days[8] = {1.0, 1.36, 1.24, 1.12, 1.0, 0.88, 0.76, 0.64};
    V = static_cast<int>(V * by_days[std::clamp(days_ahead, 0, 7)]);
    if (V > 2 * U && squad_players > 40 && U < 7000) return 0;
    if (V > 1.4 * U && squad_players > 35 && U < 8500) return 1;
    if (V > 1.1 * U && U < 10000) return 2;
    return 3;
}

int MATCH_MANAGER::engine_crowd() const { return engine ? engine->crowd_pressure[side] : 0; }

namespace {

// What the eligibility test reads once a pick.
struct ELIGIBILITY {
    bool human = false;     // the club is run by a human manager
    bool national = false;  // a national side
    bool reserve = false;   // the match is one of the reserve competition
    DATE duty_date;         // the day on which a player away with a representative side is missed
    TACTICS* store = nullptr;
    // The rules that govern the match's competition, found at the first player whose eligibility is asked.
    mutable ELIGIBILITY_RULES_HELD rules;
};

ELIGIBILITY eligibility_of(const MATCH_MANAGER& side)
{
    ELIGIBILITY e;
    e.human = service<MANAGER_SERVICES>().is_human_managed_club(*side.club, 0, 1, nullptr, 0);
    e.national = is_national_team(side.club);
    // A reserve competition's match is played two days after the sides are named.
    const DATE today = game_state().today;
    e.reserve = side.fixture->comp_id >= 0 && service<COMP_KIND_CALLS>().is_reserve_comp(side.fixture->comp_id);
    e.duty_date = e.reserve ? today.add_days(2) : today;
    e.store = get_tactics();
    return e;
}

// `counted`, when given, holds what the squad fillers' count of this set-up asked of him (the same answers as
// asking again: nothing between them changes an injury, a ban or a duty).
bool eligible(const MATCH_MANAGER& side, const STAFF& person, const std::vector<STAFF*>& left_out, const ELIGIBILITY& e,
              const COUNTED_PLAYER* counted = nullptr)
{
    DATABASE_TABLES& db = database_tables();
    const MATCH_FIXTURE& match = *side.fixture;
    if (!db.players.get(person.player)) return false;
    if (person.age < 16 && comp_level(match.comp) > 10) return false;
    const bool real = person.id < db.staff.count;
    const std::uint8_t flags = person.flag_bits;
    if (e.national) {
        // A national side's first team is its senior (or under-21) squad, its second team the 'B' squad.
        if (side.second_team ? !(flags & 8) : (flags & 8) != 0) return false;
    } else if (side.rotation != 3 && e.human) {
        // A human manager's own marks: who is kept out of his reserve side unless he named him, who is kept
        // out of his first team.
        if (side.second_team) {
            if ((flags & 1) && !(e.store && e.store->get_team_sheet_slot(side.club, &person, 1) != 0xFF)) return false;
        } else if (flags & 2) {
            return false;
        }
    } else if (side.rotation != 3 && real && std::find(left_out.begin(), left_out.end(), &person) != left_out.end()) {
        return false;
    }
    if (!e.national && service<TRANSFER_RULE_SERVICES>().needs_work_permit(person, *side.club, 0)) return false;
    // A player absent without leave is not there to pick.
    if (!e.national && service<AWOL_CALLS>().is_awol(person)) return false;
    const int injury = counted && counted->injury >= 0 ? counted->injury : service<INJURY_SERVICES>().get_injury_status(person);
    if (injury == 2 || (side.second_team && injury != 0)) return false;
    if (match.comp_id != comp_simulated_stats) {
        const bool banned = counted && counted->banned >= 0 ? counted->banned != 0
                                                            : service<DISCIPLINE_SERVICES>().is_banned(person, match.comp_id);
        if (banned) return false;
        // A club side's player has been found present above: the rules' check need not ask again.
        e.rules.present = e.national ? nullptr : &person;
        if (service<TRANSFER_RULE_SERVICES>().check_player_eligibility_held(person, match.comp_id, e.rules) != 0) return false;
    }
    // Away with a representative side (a national side's own players are with it).
    if (!e.national) {
        const bool away = counted && counted->duty_known && e.duty_date == game_state().today ? counted->duty_team >= 0
                                                                                              : away_on_duty(person, e.duty_date);
        if (away) return false;
    }
    if (!e.national && !e.reserve && service<NATIONAL_DUTY_SERVICES>().is_on_national_duty(person)) return false;
    if (!e.national && on_loan_from(person, *side.club)) return false;
    return true;
}

}  // namespace

bool MATCH_MANAGER::may_play(const STAFF& person, const std::vector<STAFF*>& left_out) const
{
    return eligible(*this, person, left_out, eligibility_of(*this));
}

std::int32_t MATCH_MANAGER::pick_options(bool in_match) const
{
    const bool national = is_national_team(club);
    std::int32_t options = national ? (in_match ? 0x208A09D : 0x208A09C) : (in_match ? 0x8A0CB : 0xCA0CA);
    if (second_team) {
        options = (options | 0x20100) & ~0x80000;
    } else {
        const int d = club->reputation - opponent->reputation;
        const MATCH_FIXTURE& match = *fixture;
        if ((match.kind == 1 || match.kind == 9) && d > random_sum(2000, -4000)) {
            options |= 0x100;
        } else if (d > random_number(3000) + 3000) {
            options |= 0x100 | (national ? 0 : 0x10000);
        } else if (rotation != 3 ||
                   (match.comp_id >= 0 && !service<COMPETITION_STANDING_SERVICES>().team_still_competing(match.comp_id, *club))) {
            options = (options | 0x100) & ~0x80000;
        } else if (!national) {
            options |= 0x10000;
        }
        if (human_on_holiday(club, 3)) options |= PICK_HOLIDAY_TEAM;
    }
    if (big_match) options |= PICK_NO_PERMIT_CHECK;
    return options;
}

int MATCH_MANAGER::pick_side(CLUB* other, int mode)
{
    if (!other) {
        FATAL_ERROR();
        return 0;
    }
    DATABASE_TABLES& db = database_tables();
    const MATCH_FIXTURE& match = *fixture;
    const int n = std::min(11 + match.substitutes_named(), squad_size);
    big_match = 0;
    const int squad_players = count_club_squad_players(club, 0, 1);
    TACTICS* store = get_tactics();
    const ELIGIBILITY rules_of_pick = eligibility_of(*this);
    const bool human = rules_of_pick.human;
    const bool national = rules_of_pick.national;

    // Rotation against the next fixture.
    const MATCH_FIXTURE* next = nullptr;
    if (!second_team && club->reputation > 5999 && match.comp_id != comp_simulated_stats && !human && !national && squad_players > 30) {
        const DATE today = game_state().today;
        next = service<FIXTURE_LIST_SERVICES>().get_next_fixture(*club, today.add_days(1), today.add_days(7));
        if (next) rotation = static_cast<std::uint8_t>(importance_rotation(next, next->date.days_since(today), squad_players));
    }

    // What the squad fillers' count of this match asked of each squad player, where it asked for this
    // competition's bans.
    const COUNTED_SQUAD* counted = service<VIRTUAL_STAFF_CALLS>().counted_squad(*club);
    if (counted && counted->comp != match.comp_id) counted = nullptr;

    // Whom to rest: the picker fills the rest codes with the players most worth keeping fresh.
    std::vector<STAFF*> squad;
    std::vector<const COUNTED_PLAYER*> asked;
    for (int k = 0; k < 50; ++k) {
        STAFF* person = db.staff.get(club->squad[k]);
        if (!person || !db.players.get(person->player)) continue;
        squad.push_back(person);
        const COUNTED_PLAYER* entry = counted ? &counted->places[static_cast<std::size_t>(k)] : nullptr;
        asked.push_back(entry && entry->person == person->id ? entry : nullptr);
    }
    std::vector<STAFF*>& left_out = rested;
    left_out.clear();
    if (rotation != 3 && !human && !national) {
        const std::uint16_t* codes = rotation == 0 ? rest_codes_0 : rotation == 1 ? rest_codes_1 : rest_codes_2;
        const int count = rotation == 0 ? 14 : rotation == 1 ? 7 : 2;
        std::vector<STAFF*> candidates;
        const std::vector<STAFF*> none;
        const std::uint8_t kept = rotation;
        rotation = 3;  // the age, injury and ban tests of the side's pick, without the left-out test
        const TRANSFER_RULE_SERVICES& rules = service<TRANSFER_RULE_SERVICES>();
        for (std::size_t k = 0; k < squad.size(); ++k) {
            STAFF* person = squad[k];
            if (!eligible(*this, *person, none, rules_of_pick, asked[k])) continue;
            // A first team rests nobody who could not play the match he is kept for.
            if (!second_team && next && next->comp_id != comp_simulated_stats &&
                ((next->comp_id != match.comp_id && service<DISCIPLINE_SERVICES>().is_banned(*person, next->comp_id)) ||
                 rules.check_player_eligibility(*person, next->comp_id) != 0))
                continue;
            if (!second_team && next && away_on_duty(*person, next->date)) continue;
            candidates.push_back(person);
        }
        rotation = kept;
        // With nobody to choose from there is no captain to name and nobody to rest: the pick goes on.
        if (!candidates.empty()) {
            captain = choose_captain(candidates.data(), static_cast<int>(candidates.size()));
            std::int32_t options = second_team ? 0x8520C2 : 0xA520C2;
            if (second_team && human_on_holiday(club, 3)) options |= PICK_HOLIDAY_TEAM;
            left_out.assign(static_cast<std::size_t>(count), nullptr);
            pick_players_for_positions(candidates.data(), static_cast<int>(candidates.size()), codes, count, 0,
                                       left_out.data(), options, club, this, manager, 0, nullptr, nullptr, 0, nullptr);
            left_out.erase(std::remove(left_out.begin(), left_out.end(), nullptr), left_out.end());
        }
    }

    if (mode == 2 && store) store->clear_team_sheet(club, second_team, 0, 0);

    // Those who may play; in mode 1 those already on the team sheet keep their places.
    bool kept[squad_size] = {};
    STAFF* sheet[squad_size] = {};
    std::vector<STAFF*> candidates;
    if (mode == 1 && store) {
        for (int slot = 0; slot < n; ++slot) sheet[slot] = store->get_team_sheet_player(club, slot, second_team);
    }
    for (std::size_t k = 0; k < squad.size(); ++k) {
        STAFF* person = squad[k];
        const bool ok = eligible(*this, *person, left_out, rules_of_pick, asked[k]);
        const int slot = static_cast<int>(std::find(sheet, sheet + n, person) - sheet);
        if (slot < n) {
            if (ok) {
                kept[slot] = true;
                continue;
            }
            store->remove_player(club, person, second_team, 1);
            sheet[slot] = nullptr;
        }
        if (ok) candidates.push_back(person);
    }
    if (candidates.size() > 127) candidates.resize(127);
    if (std::find(kept, kept + n, true) == kept + n) mode = 2;

    const std::int32_t options = pick_options(false);
    // The ratings of the captain's first choice, read again for the chosen eleven.
    CAPTAIN_RATINGS captain_ratings;

    // Captain and key players.
    if ((options & PICK_KEY_PLAYERS) && mode == 2 && !candidates.empty()) {
        captain = choose_captain(candidates.data(), static_cast<int>(candidates.size()), &captain_ratings);
        for (int k = 0; k < 3; ++k) {
            STAFF* best = nullptr;
            int best_reputation = 0;
            for (STAFF* person : candidates) {
                if (person->id >= db.staff.count) continue;
                if (std::find(key_players, key_players + k, person) != key_players + k) continue;
                const PLAYER* p = db.players.get(person->player);
                const int reputation = p->world_reputation + p->current_reputation;
                if (!best || reputation > best_reputation) {
                    best = person;
                    best_reputation = reputation;
                }
            }
            key_players[k] = best;
        }
    }

    choose_formation(candidates.data(), static_cast<int>(candidates.size()), options, mode);

    // The places: the formation's eleven, then a bench of random outfield codes with a goalkeeper at 12.
    std::uint16_t codes[squad_size] = {};
    std::uint16_t seconds[squad_size] = {};
    std::uint64_t instructions[squad_size] = {};
    std::uint8_t roles[squad_size] = {};
    for (int slot = 0; slot < 11; ++slot) {
        codes[slot] = formation->get_position(slot, 0);
        seconds[slot] = formation->get_position(slot, 1);
        instructions[slot] = formation->get_player_instructions(slot);
        roles[slot] = static_cast<std::uint8_t>(formation->get_marking_type(slot) & 0x7);
    }
    bool bench_keeper = false;
    for (int slot = 11; slot < n; ++slot) {
        if (kept[slot] && sheet[slot]) {
            const PLAYER* p = db.players.get(sheet[slot]->player);
            if (p && p->goalkeeper_rating == 20) bench_keeper = true;
        }
    }
    for (int slot = 11; slot < n; ++slot) {
        const int r = random_number(10);
        codes[slot] = r < 3 ? 0x4 : r < 6 ? 0x10 : 0x40;
        if (slot == 12 && !bench_keeper && (n > 14 || random_number(mode == 1 ? 20 : 10) == 0)) {
            codes[slot] = 0x1;
            bench_keeper = true;
        }
    }

    // The picker fills the places not kept.
    int open_slots[squad_size];
    int open_positions = 0;
    int open_count = 0;
    for (int slot = 0; slot < n; ++slot) {
        if (kept[slot]) continue;
        open_slots[open_count++] = slot;
        if (slot < 11) ++open_positions;
    }
    std::uint16_t open_codes[squad_size];
    std::uint16_t open_seconds[squad_size];
    std::uint64_t open_instructions[squad_size];
    std::uint8_t open_roles[squad_size];
    for (int k = 0; k < open_count; ++k) {
        const int slot = open_slots[k];
        open_codes[k] = codes[slot];
        open_seconds[k] = slot < 11 ? seconds[slot] : 0;
        open_instructions[k] = slot < 11 ? instructions[slot] : 0;
        open_roles[k] = slot < 11 ? roles[slot] : 0;
    }
    STAFF* picked[squad_size] = {};
    if (!candidates.empty() && open_count > 0)
        pick_players_for_positions(candidates.data(), static_cast<int>(candidates.size()), open_codes, open_positions,
                                   open_count - open_positions, picked, options, club, this, manager, 0, open_instructions,
                                   open_roles, static_cast<std::int32_t>(formation->get_team_instructions()), open_seconds);
    STAFF* chosen[squad_size] = {};
    for (int slot = 0; slot < n; ++slot)
        if (kept[slot]) chosen[slot] = sheet[slot];
    for (int k = 0; k < open_count; ++k) chosen[open_slots[k]] = picked[k];
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            if (chosen[a] && chosen[a] == chosen[b]) {
                REPORT_ERROR();
                chosen[b] = nullptr;
            }

    // The competition's squad rule, repaired at most twice.
    if (match.comp_id != comp_simulated_stats) {
        const TRANSFER_RULE_SERVICES& rules = service<TRANSFER_RULE_SERVICES>();
        for (int pass = 0; pass < 2; ++pass) {
            SQUAD_RULE rule;
            if (!rules.check_squad_selection_rules(*club, fixture, chosen, n, rule)) break;
            std::vector<STAFF*> remaining;
            for (STAFF* person : candidates)
                if (std::find(chosen, chosen + n, person) == chosen + n) remaining.push_back(person);
            int remaining_count = static_cast<int>(remaining.size());
            // Room for the substitutes who may come back to the candidates.
            remaining.resize(remaining.size() + static_cast<std::size_t>(n), nullptr);
            enforce_squad_selection_rule(club, manager, rule, options, 11, n - 11, remaining.data(), remaining_count, chosen,
                                         codes, seconds, instructions, roles, this);
        }
    }

    // Captain, placing and the club's team sheet.
    captain = choose_captain(chosen, 11, &captain_ratings);
    int placed = 0;
    for (int slot = 0; slot < n; ++slot) {
        if (!chosen[slot] || !engine->place_player_in_team(side, slot, chosen[slot], slot)) continue;
        ++placed;
        if (store) {
            store->set_team_sheet_player(club, slot, chosen[slot], second_team);
            if (chosen[slot] == captain) store->set_captain(club, slot, second_team);
        }
    }

    // Instructions for the players and for the match as it stands.
    set_player_instructions();
    set_situation_instructions(get_match_situation());
    return placed;
}
