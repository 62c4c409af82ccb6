// The rebirth of retired players as young players, and their first club.
#include <algorithm>
#include <cstdlib>

#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/records/club_squad.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/new_game/attribute_normalising.h"
#include "code/database/people_order.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_store.h"
#include "code/people/injury.h"
#include "code/people/player_regen.h"
#include "code/people/player_stats.h"
#include "code/services/competitions.h"
#include "code/services/contract_lookups.h"
#include "code/services/contracts.h"
#include "code/services/manager_tenure.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/regen_world.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

namespace {

DATABASE_TABLES& db() { return database_tables(); }
const DATE& today() { return game_state().today; }

PLAYER* player_of(const STAFF& s) { return db().players.get(s.player); }
const NATION* nation_at(std::int32_t id) { return db().nations.get(id); }

bool is_small(const NATION* n) { return n && n->player_count < 100; }
bool chosen(const NATION* n) { return n && n->selection_flags != 0; }

bool human_club(const CLUB& club) { return service<MANAGER_SERVICES>().is_human_managed_club(club, 1, 1, nullptr, 0); }

int clamp_byte(int v, int low = 1, int high = 20) { return std::clamp(v, low, high); }

// The clamp comes before the cast: a figure above 32767 would wrap to a negative number when
// narrowed to 16 bits. Reputations written by create_regen therefore stay between 0 and 10000.
std::int16_t rep(double v) { return static_cast<std::int16_t>(std::clamp(v, 0.0, 10000.0)); }

// England, France, Germany, the Netherlands, Italy and Spain.
bool is_major_football_nation(const NATION* n)
{
    if (!n) return false;
    // The test for a negative id keeps a nation constant that is unset from matching a nation
    // record.
    for (const std::int32_t id : {ENGLAND, FRANCE, GERMANY, HOLLAND, ITALY, SPAIN})
        if (id >= 0 && n->id == id) return true;
    return false;
}

// The rules every club choice shares: the Basque rule, the approach rule and a squad below 50 (its count left
// in `squad` when asked for).
bool may_join(const STAFF& s, CLUB& club, int* squad = nullptr)
{
    // Without the first test a negative PAYS_BASQUE would match a person with no second nation
    // (-1) and shut him out of nearly every club.
    if (PAYS_BASQUE >= 0 && s.second_nation == PAYS_BASQUE && !is_basque_rule_club(club.id)) return false;
    std::int16_t code = 0;
    if (!service<TRANSFER_RULE_SERVICES>().can_approach_player(s, &club, &code)) return false;
    // The count is written to `squad` even when the club is full, but not when one of the two
    // earlier rules refuses. A squad of 49 still passes, 50 does not.
    const int count = count_club_squad_players(&club, 0, 0);
    if (squad) *squad = count;
    return count < 50;
}

// The draw that the nation club choice and the club rating start from.
int base_score(const PLAYER& p, const CLUB& club)
{
    // The score peaks when the player fits the club's reputation. Abilities are multiplied by 50
    // to bring them to the scale of reputations, so 200 becomes 10000. Club 5000, player
    // reputation 4000, potential 120 (6000) and ability 60 (3000) give 5000 - 1000 - 1000 - 2000 +
    // 5000 = 6000.
    const int r = club.reputation;
    return r - std::abs(p.current_reputation - r) - std::abs(50 * p.potential_ability - r) -
           std::abs(50 * p.current_ability - r) + 5000;
}

// random(l) of a value kept as a signed 16-bit number.
int random16(int l) { return random_number(static_cast<std::int16_t>(l)); }

}  // namespace

// ---- the evening's rebirths ------------------------------------------------------------------------------------

void PLAYER_REGEN::process_regens()
{
    // The nation club lists follow the clubs' divisions and reputations: built afresh on an evening with a
    // rebirth, a game that was saved and loaded chooses the same clubs as one that never stopped.
    bool listed = false;
    // A rebirth uses up a free PLAYER record, so the loop also ends when those run out; the people
    // left in the list wait for a later evening. create_regen relies on this test, as it reads the
    // first free record without checking.
    while (!regens_.empty() && !free_players_.empty()) {
        if (!listed) {
            build_nation_club_lists();
            hold_clubs_of_nations();
            listed = true;
        }
        const REGEN_ENTRY head = regens_[0];
        const DATE due = head.due;
        // The comparison is strict: someone due on the 10th is reborn on the 11th at the earliest.
        // Leaving the loop at the first entry not yet due is right only while the list is ordered
        // by due date.
        if (!(due < today())) break;
        const std::int32_t person = head.person;
        if (person < 0 || person >= db().staff.count) {
            // A broken entry is reported and dropped; the other rebirths go on.
            debug_text("Invalid staff_id for regen: %ld", static_cast<long>(person));
            REPORT_ERROR();
            regens_.erase_at(0);
            continue;
        }
        // The entry is erased after the rebirth has been answered with true. On false it stays at
        // the head and the loop stops, as going on would meet the same entry again.
        if (!create_regen(db().staff[person])) break;
        regens_.erase_at(0);
    }
    // The held clubs are places in the club table, valid for this run alone, so they go before
    // anything else happens. The coaching records are handed out even on an evening without a
    // rebirth.
    let_go_clubs_of_nations();
    hand_out_coaching_records();
}

void PLAYER_REGEN::hold_clubs_of_nations()
{
    // Places are appended while walking the table upwards, so each nation's list is in ascending
    // order; find_club_for_regen depends on that when it skips its sort. A club whose nation is
    // not in the table is left out, which also keeps a bad id from becoming an index.
    clubs_of_nation_.clear();
    const std::span<CLUB> clubs = db().clubs.counted();
    for (std::size_t at = 0; at < clubs.size(); ++at) {
        const CLUB& club = clubs[at];
        if (is_national_team(&club) || !nation_at(club.nation)) continue;
        const auto nation = static_cast<std::size_t>(club.nation);
        if (clubs_of_nation_.size() <= nation) clubs_of_nation_.resize(nation + 1);
        clubs_of_nation_[nation].push_back(static_cast<std::int32_t>(at));
    }
}

// The new names are drawn from s.nation, so the caller must have stored the new nation first. A
// name that cannot be found becomes no_link instead of being read through a null pointer.
void PLAYER_REGEN::forget_person(STAFF& s)
{
    const REGEN_WORLD_CALLS& world = service<REGEN_WORLD_CALLS>();
    world.forget_person(s);
    service<FOG_OF_WAR_SERVICES>().forget_person(s);
    // New names for his nation; the human managers' private names go with the forgotten person.
    const NATION* nation = nation_at(s.nation);
    const PERSON_NAME* first = random_first_name_for_nation(nation);
    const PERSON_NAME* second = random_second_name_for_nation(nation);
    const PERSON_NAME* common = get_blank_common_name();
    s.first_name = first ? first->id : no_link;
    s.second_name = second ? second->id : no_link;
    s.common_name = common ? common->id : no_link;
    rebuild_languages(s);
}

void PLAYER_REGEN::rebuild_languages(const STAFF& s)
{
    // Every learned language is forgotten; his nations' own languages come with his new nation.
    get_player_stats().forget_learned_languages(s.id);
}

// Turns a waiting person into a young player in the same STAFF record. Position ratings and
// potential come from the freed PLAYER record, while age, ability, reputations and physical
// attributes are drawn anew. The caller must guarantee a valid person and at least one free PLAYER
// record. The order matters: nation before names, age and ability before attributes, all of them
// before the club choice.
bool PLAYER_REGEN::create_regen(STAFF& s)
{
    // Someone who is no longer marked as retired, or who has a club again, is not reborn. He keeps
    // his identity, and his entry is still finished with, hence the answer true.
    if (get_retirement_state(s.id) == retirement_none || s.club >= 0) {
        // He stays as he is; he let go of his records when he entered the list, so a player takes one back.
        set_retirement_state(s.id, retirement_none);
        // A free record is used up only if he holds neither a PLAYER nor a NON_PLAYER record;
        // otherwise the list stays as it is.
        if (s.player < 0 && s.non_player < 0) {
            s.player = free_players_[0].record;
            s.kind = 2;
            free_players_.erase_at(0);
        }
        return true;
    }
    const REGEN_WORLD_CALLS& world = service<REGEN_WORLD_CALLS>();
    world.remove_from_national_lists(s);
    // This is a copy, because the erase below changes the list, while the entry's nation and
    // second nation are still needed further down.
    const FREE_PLAYER_ENTRY head = free_players_[0];
    free_players_.erase_at(0);
    s.kind = 2;
    // The old record is passed while s.player still points to it; the next line replaces the link.
    // The new record gets the same call once its figures are set.
    note_player_figures(db().players.get(s.player));
    s.player = head.record;
    PLAYER& p = db().players[head.record];
    p.id = head.record;
    // A new person: run-time record as new, no past.
    if (static_cast<std::size_t>(s.id) < game_state().staff_runtime.size()) {
        STAFF_RUNTIME_RECORD& rt = game_state().staff_runtime[static_cast<std::size_t>(s.id)];
        // The whole flag byte is overwritten. 0x40 leaves bits 4 and 5 clear, so the retirement
        // state kept there goes too.
        rt.flags = 0x40;
        rt.more_flags = 0;
    }
    get_player_stats().reset_player_stats(&s);
    world.clear_staff_history(s);
    world.clear_discipline(s);
    get_injury().clear_injury_history(&s);
    get_injury().reset_person(s.id);
    world.end_absence_and_dispute(s);
    service<MANAGER_TENURE_CALLS>().remove_contract(s);
    s.international_caps = 0;
    s.international_goals = 0;
    s.non_player = no_link;

    // Nation: a small nation's regen is now and then born in another small nation.
    std::int32_t n = head.nation;
    // One time in four a single nation is drawn from the whole table, and it counts only if it is
    // small and has a continent. There is no second try: an unsuitable draw leaves the nation of
    // the freed record.
    if (is_small(nation_at(n)) && random_number(4) == 0 && db().nations.count > 0) {
        const std::int32_t other = random_number(db().nations.count);
        const NATION* o = nation_at(other);
        if (o && o->continent >= 0 && is_small(o)) n = other;
    }
    s.nation = n;
    const std::int32_t n2 = head.second_nation;
    if (n2 <= 0 || n2 >= db().nations.count) {
        s.second_nation = no_link;
    } else if (!(n == SPAIN && SPAIN >= 0 && random_number(100) == 0)) {
        // A Pays Basque origin is handed on without a draw, and may_join then ties him to the
        // clubs of the Basque rule. Other second nations survive one time in three.
        if (n2 == PAYS_BASQUE) s.second_nation = n2;
        else s.second_nation = random_number(3) == 0 ? n2 : no_link;
    }
    forget_person(s);
    s.club_joined = today();
    s.club = no_link;
    s.national_side = no_link;
    s.unnamed_78 = 0;
    s.value = 0;
    s.club_job = job_player;
    // A player's national job, but he has no national side yet, and a national job without a side is none:
    // every load of the people table clears it, so a saved game would play on differently from one never saved.
    s.national_job = s.national_side == no_link ? job_unemployed : job_player;
    set_retirement_state(s.id, retirement_none);

    // Age, ability and reputations.
    const NATION* nation = nation_at(n);
    // The potential belongs to the PLAYER record and passes from its last holder to the new
    // person, so the spread of talent in the game is largely kept. The minimum of 1 guards the
    // calculations against an empty or negative value.
    const int pa = std::max<int>(1, p.potential_ability);
    int ca = 0, home = 0, world_rep = 0, current = 0, age = 17;
    // Nations that are not selected and have fewer than 350 players get older newcomers, aged 17
    // to 27, with figures that suit a player already in the game. A missing nation takes the other
    // branch, which mostly makes players of 16 to 20.
    if (nation && !chosen(nation) && nation->player_count < 350) {
        const int size = std::max(0, +nation->player_count);
        age = random_less(size, 1000) ? 23 + random_number(5) : 17 + random_number(7);
        double x = 0.2, y = 0.6;
        if (age <= 20) x = 0.6, y = 0.25;
        else if (age <= 23) x = 0.55, y = 0.25;
        else if (age <= 26) x = 0.375, y = 0.425;
        // x is the width of the draw and y its floor, both as shares of the potential. At age 19
        // with potential 160, x = 0.6 and y = 0.25 give 0 to 95 plus 40, so an ability of 40 to
        // 135.
        ca = random_number(static_cast<int>(x * pa)) + static_cast<int>(y * pa);
        home = random_number(750) + 30 * ca + 250;
        if (pa > 140 && ca > 100 && home < 6500 && age >= 19 && age <= 21 && random_number(4) != 0) home = static_cast<int>(home * 1.2);
        if (age <= 18) world_rep = ca < 140 ? random_number(200) + 5 * ca + 1 : random_number(200) + 10 * ca + 250;
        else if (ca < 120) world_rep = random_number(200) + 15 * ca + 1;
        else if (age > 21 && ca > 120) world_rep = random_number(200) + 25 * ca + 250;
        else if (ca < 140) world_rep = random_number(200) + 20 * ca + 1;
        else world_rep = random_number(200) + 20 * ca + 250;
        if (home < 2250) world_rep = 1 + random_number(5);
        // Home reputation must not lie below world reputation. If the draws come out the wrong way
        // round, home takes the world figure plus 10 and world drops to 1.
        if (home < world_rep) {
            home = world_rep + 10;
            world_rep = 1;
        }
        current = home + random_number(50);
        if (age >= 24) {
            if (home < 6000) home = static_cast<int>(home * 1.35);
            if (current < 6000) current = static_cast<int>(current * 1.35);
            // Three times in four an ability below 65 % of the potential is lifted to that share,
            // for example to 104 for a potential of 160. The reputations were worked out from the
            // ability before this step and do not follow it; the younger ages below work the same
            // way.
            if (ca < static_cast<int>(0.65 * pa) && random_number(4) != 0) ca = static_cast<int>(0.65 * pa);
        } else if (age >= 20) {
            if (home < 5750) home = static_cast<int>(home * 1.25);
            if (current < 5750) current = static_cast<int>(current * 1.25);
            if (ca < static_cast<int>(0.6 * pa) && random_number(4) != 0) ca = static_cast<int>(0.6 * pa);
            if (ca > 140 && random_number(50) != 0) ca = 140;
        } else {
            if (ca < static_cast<int>(0.5 * pa) && random_number(4) != 0) ca = static_cast<int>(0.5 * pa);
            if (ca > 120 && random_number(age < 18 ? 150 : 50) != 0) ca = 120;
        }
    } else {
        double x = 0.6, y = 0.25;
        // The first match decides: a record rated 20 both as striker and as defender gets the
        // striker's shares, with the higher floor of 0.3.
        if (p.striker_rating >= 20) x = 0.6, y = 0.3;
        else if (p.defender_rating >= 20 || p.sweeper_rating >= 20) x = 0.55, y = 0.25;
        else if (p.goalkeeper_rating >= 20) x = 0.5, y = 0.25;
        ca = random_number(static_cast<int>(x * pa)) + static_cast<int>(y * pa);
        if (random_number(250) != 0) {
            home = random_number(750) + 20 * ca + 250;
            world_rep = random_number(20) + 5 * ca + 1;
        } else {
            home = random_number(750) + 15 * ca + 125;
            world_rep = 1;
        }
        if (home < world_rep) {
            home = world_rep + 10;
            world_rep = 1;
        }
        current = home + random_number(50);
        // One draw of 0 to 9999 picks the age band: 0 gives 14 to 17, 1 to 4999 gives 16 to 18,
        // 5000 to 9975 gives 17 to 20, and the last 24 values give 20 to 25. The caps keep
        // teenagers from starting too strong but let a rare one through; the oldest band has no
        // cap.
        const int o = random_number(10000);
        if (o == 0) {
            age = 14 + random_number(4);
            const int cut = age == 15 ? 80 : 100;
            if (ca > cut && random_number(250) != 0 && random_number(150) != 0) ca = cut;
        } else if (o < 5000) {
            age = 16 + random_number(3);
            if (age < 18 && ca > 80 && random_number(250) != 0) ca = 80;
            if (age == 18 && ca > 100 && random_number(150) != 0) ca = 100;
        } else if (o <= 9975) {
            age = 17 + random_number(4);
            if (age == 17 && ca > 90 && random_number(250) != 0) ca = 90;
            if (age != 17 && ca > 110 && random_number(150) != 0) ca = 110;
        } else {
            age = 20 + random_number(6);
        }
    }
    // Outside the six major nations the world hardly knows a newcomer: below age 25 and ability
    // 120 the figure is 1, otherwise it loses 35 %. A null nation is treated as not major.
    if (!is_major_football_nation(nation)) {
        if (age < 25 && ca < 120) world_rep = 1;
        else world_rep = static_cast<int>(world_rep * 0.65);
    }
    p.current_ability = static_cast<std::int16_t>(std::clamp(ca, 1, 200));
    // The potential is raised if the ability came out higher, so ability never exceeds potential
    // in the finished record.
    p.potential_ability = static_cast<std::int16_t>(std::max(pa, static_cast<int>(p.current_ability)));
    p.home_reputation = rep(home);
    p.current_reputation = rep(current);
    p.world_reputation = rep(world_rep);
    note_player_figures(&p);
    // The birth year is this year minus the drawn age, so with a birthday still to come he is a
    // year younger than drawn. s.age is therefore worked out from the date, while the steps below
    // keep using the drawn `age`.
    s.date_of_birth = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(random_number(365)), static_cast<std::uint16_t>(today().year - age));
    s.age = get_age_at_date(&s, today());

    // Physical attributes.
    const bool forward = p.striker_rating >= 15 || p.attacking_midfielder_rating >= 15;
    int acc = 0;
    if (pa > 100 && forward) acc = random_number(3) != 0 ? 10 + random_number(11) : (random_number(3) != 0 ? 5 + random_number(16) : 14 + random_number(7));
    else acc = random_number(4) != 0 ? 8 + random_number(10) : 5 + random_number(16);
    if (acc > 15) acc -= random_number(5);
    else if (acc < 5) acc += random_number(10);
    else if (acc <= 9) acc += random_number(8);
    // Pace is drawn from the corrected acceleration, so the two tend to agree: above 15 gives a
    // pace of 10 to 20, and 11 to 15 gives 8 to 17.
    int pace = acc > 15 ? 10 + random_number(11) : acc >= 11 ? 8 + random_number(10) : acc < 5 ? 1 + random_number(10)
                                                                                       : (random_number(4) != 0 ? 5 + random_number(16) : 5 + random_number(10));
    int agility = 0;
    if (p.goalkeeper_rating >= 20 && random_number(5) != 0) {
        agility = pa > 100 + random_number(20) ? 10 + random_number(11) : 5 + random_number(16);
    } else {
        agility = 1 + random_number(20);
        if (agility > 15) agility -= random_number(6);
        else if (agility < 5) agility += random_number(6);
    }
    // The position decides the jumping bonus: 5 for central defenders, 0 for other defenders,
    // central midfielders, goalkeepers and strikers, and -5 for the rest.
    int n_jump = -5;
    if (p.defender_rating >= 15) n_jump = p.centre_rating >= 15 ? 5 : 0;
    else if (((p.midfielder_rating >= 15 || p.defensive_midfielder_rating >= 15) && p.centre_rating >= 15) || p.goalkeeper_rating >= 15 ||
             p.striker_rating >= 15)
        n_jump = 0;
    // This draw has its own statement because C++ does not fix the order of two calls within one
    // sum, and a changed order would give other numbers. A central defender gets 0 to 14 on top of
    // 0 to 19, cut to 20 at most.
    const int jump_draw = random_number(3 * n_jump);
    int jumping = clamp_byte(jump_draw + random_number(20));
    int b52 = 1 + random_number(20);
    if (b52 > 15) b52 -= random_number(6);
    else if (b52 < 8) b52 += random_number(10);
    int work = 1 + random_number(20);
    if (work > 15) {
        if (random_number(3) != 0) work -= random_number(5);
    } else if (work < 5) work += random_number(10);
    else if (work <= 9) work += random_number(5);
    int stamina = 0;
    // The floor of the draw rises with age: 1 below 18, 3 up to 23, 6 after that. High values also
    // lose less with age, so older newcomers are fitter on the whole.
    if (age < 18) {
        stamina = 1 + random_number(20);
        stamina += stamina > 15 ? -random_number(8) : stamina < 5 ? random_number(8) : stamina <= 9 ? random_number(6) : 0;
    } else if (age <= 23) {
        stamina = 3 + random_number(18);
        stamina += stamina > 15 ? -random_number(5) : stamina < 5 ? random_number(10) : stamina <= 9 ? random_number(5) : 0;
    } else {
        stamina = 6 + random_number(15);
        stamina += stamina > 15 ? -random_number(3) : stamina < 10 ? random_number(8) : 0;
    }
    if (stamina < 10 && work > 15) stamina += random_number(5);
    int strength = 1 + random_number(20);
    if (strength > 15) strength -= random_number(age < 18 ? 10 : age <= 23 ? 8 : 5);
    else if (strength < 5) strength += random_number(age < 18 ? 6 : age <= 23 ? 8 : 10);
    if ((p.defender_rating >= 20 || p.defensive_midfielder_rating >= 20) && strength < 10) strength += random_number(5);
    if (jumping > 15 && strength < 10) strength += random_number(5);
    p.acceleration = static_cast<std::int8_t>(clamp_byte(acc));
    p.pace = static_cast<std::int8_t>(clamp_byte(pace));
    p.agility = static_cast<std::int8_t>(clamp_byte(agility));
    p.jumping = static_cast<std::int8_t>(jumping);
    p.hidden_52[0] = static_cast<std::int8_t>(clamp_byte(b52));
    p.work_rate = static_cast<std::int8_t>(clamp_byte(work));
    p.stamina = static_cast<std::int8_t>(clamp_byte(stamina));
    p.strength = static_cast<std::int8_t>(clamp_byte(strength));

    // Mental attributes by age.
    auto lose = [](std::int8_t& a, int n) { a = static_cast<std::int8_t>(clamp_byte(a - random_number(n))); };
    // These values are still those of the record's last holder and are lowered to suit a young
    // player. `lose` takes off 0 to n - 1 and stops at 1: an anticipation of 15 below age 18 falls
    // to 1 whenever the draw of 0 to 39 is 14 or more. Ages 24 and 25 pass through unchanged.
    if (age < 18) {
        lose(p.anticipation, 40);
        lose(p.decisions, 40);
        if (p.hidden_44[0] > 15) lose(p.hidden_44[0], 8);
        else if (p.hidden_44[0] >= 11) lose(p.hidden_44[0], 5);
        if (p.influence > 15) lose(p.influence, 10);
        else if (p.influence >= 11) lose(p.influence, 8);
    } else if (age <= 23) {
        lose(p.anticipation, 20);
        lose(p.decisions, 20);
        if (p.hidden_44[0] > 15) lose(p.hidden_44[0], 5);
        if (p.influence > 15) lose(p.influence, 8);
        else if (p.influence >= 11) lose(p.influence, 5);
    } else if (age >= 26 && age <= 28) {
        auto gain = [](std::int8_t& a) {
            if (a < 5) a = static_cast<std::int8_t>(clamp_byte(a + random_number(8)));
        };
        gain(p.strength);
        gain(p.hidden_33[0]);
        gain(p.stamina);
        gain(p.hidden_44[0]);
        lose(p.anticipation, 10);
        lose(p.decisions, 10);
        if (p.influence > 15) lose(p.influence, 5);
        else if (p.influence >= 11) lose(p.influence, 3);
    }
    // A second cut for the young whose influence is still above 15 after the first, so a teenage
    // leader is rare.
    if (age < 24 && p.influence > 15) lose(p.influence, 8);

    // A club.
    CLUB* club = nullptr;
    bool joined = false;
    // Three in four of those under 19 from a selected nation search the clubs open to them. If
    // that search fails, the nation list below is not tried. Of the others, 14 in 15 from nations
    // not selected use the list, and one in ten of those left over; the rest start without a club.
    // The ratings read the PLAYER record, so its figures must be stored by now.
    if (age < 19 && chosen(nation) && random_number(4) != 0) {
        club = find_club_for_regen(s);
        if (club && join_club(s, *club)) {
            joined = true;
            if (NEWS::club_has_human_manager(club)) send_youth_promotion_news(s, *club);
        }
    } else if ((!chosen(nation) && random_number(15) != 0) || random_number(10) == 0) {
        club = find_nation_club_for_regen(s);
        if (club) joined = join_club(s, *club);
    }
    // An unattached teenager must not start with a name: his reputations are held to 1250 and 1.
    // The figures have changed again, so they are noted once more.
    if (!joined && age < 20) {
        p.current_reputation = std::min<std::int16_t>(+p.current_reputation, 1250);
        p.home_reputation = std::min<std::int16_t>(+p.home_reputation, 1250);
        p.world_reputation = 1;
        note_player_figures(&p);
    }
    rebalance_player_attributes(&s);
    normalise_player_attributes(&s);
    ++regen_count_;
    return true;
}

// ---- the club choice ------------------------------------------------------------------------------------------

int PLAYER_REGEN::rate_club_for_regen(const STAFF& s, const CLUB& club, int squad)
{
    // The link is followed without a check, so the person must already hold a PLAYER record;
    // create_regen sees to that before choosing a club.
    const PLAYER& p = *player_of(s);
    const int r = club.reputation;
    const int standing = std::clamp<int>(club.training_facilities, 1, 20);
    int l = base_score(p, club);
    const int b = l - 5000;
    // The bar is drawn between 100 and 119: a potential of 120 or more passes every time, 100 or
    // less never. With b = 1000, reputation 6000 and facilities of 20, the score jumps from 6000
    // to 16000, which draws the best talents to the best facilities.
    if (p.potential_ability > 100 + random_number(20)) {
        if (standing == 20) l = b + r / 2 + 12000;
        else if (random_greater(standing, 20)) l = b + r / 2 + 50 * standing + 10000;
    }
    const bool human = human_club(club);
    if (p.potential_ability > 50 && club.division >= 0 && service<COMPETITION_SERVICES>().comp_exists(club.division)) {
        // A club with room in its squad gets more, and the limits grow with reputation: above 5750
        // the full 1000 goes to squads under 40, above 4250 the full 750 to squads under 35.
        if (r > 5750) l += squad < 40 ? 1000 : squad <= 44 ? 750 : 250;
        else if (r > 4250) l += squad < 35 ? 750 : squad <= 39 ? 500 : 250;
        else l += 250;
    }
    const STAFF* manager = db().staff.get(club.manager);
    const NON_PLAYER* coach = manager ? db().non_players.get(manager->non_player) : nullptr;
    // The manager's own figures count here as distance from 10, so a poor one lowers the score.
    // Working with youngsters at 15 adds 150, at 5 it takes off 150. A human manager's club gets a
    // fixed 200 and 25 per point of facilities instead.
    if (coach && !human) {
        l += 30 * (coach->working_with_youngsters - 10);
        if (p.potential_ability > 100 + random_number(75)) l += 60 * (coach->judging_potential - 10);
        if (coach->judging_potential + coach->working_with_youngsters + standing > 40 && r > 4250 && p.potential_ability > 80)
            l = l < r ? r : l + 250;
    } else if (human) {
        l += 200;
        if (p.potential_ability > 120 && standing == 20 && l < r) l = r;
        l += 25 * standing;
    }
    if (s.nation == club.nation) l += 1000;
    // These Welsh clubs are rated by the player's nation whatever nation the club itself carries:
    // Welshmen count 1000 more, Englishmen 750 less.
    if (club.id == SWANSEA_CITY || club.id == CARDIFF_CITY || (club.id == WREXHAM && s.nation >= 0)) {
        if (s.nation == WALES) l += 1000;
        else if (s.nation == ENGLAND) l -= 750;
    }
    if (club.nation == SCOTLAND && SCOTLAND >= 0) {
        if (s.nation == WALES || s.nation == ENGLAND) return random16(l - 750);
        if (s.nation == SCOTLAND) l += 1000;
    }
    // The result is a draw up to the rating, not the rating itself, so a better club wins more
    // often but not every time: against 12000, a club rated 6000 still wins about one time in
    // four. The rating has to fit 16 bits; ability, reputation and facilities alone can reach
    // 27000, which leaves little room below 32767 for further bonuses.
    return random16(l);
}

CLUB* PLAYER_REGEN::find_club_for_regen(const STAFF& s)
{
    CLUB* best = nullptr;
    int best_score = -25000;
    const auto consider = [&](CLUB& club) {
        int is_parent = 0;
        const CLUB* partner = get_affiliated_club(&club, &is_parent, 1);
        // A club with an affiliated partner is passed over unless it is the parent.
        if (partner && !is_parent) return;
        int squad = 0;
        if (!may_join(s, club, &squad)) return;
        const int score = rate_club_for_regen(s, club, squad);
        // On equal scores the earlier club stays, and each rating uses up random numbers, so the
        // order in which clubs are visited is part of the result.
        if (score > best_score) {
            best_score = score;
            best = &club;
        }
    };
    // The full walk serves a person without a nation, for whom the foreigner test is left out, and
    // calls made while no clubs are held.
    if (s.nation < 0 || clubs_of_nation_.empty()) {
        for (CLUB& club : db().clubs.counted()) {
            if (is_national_team(&club)) continue;
            if (s.nation >= 0 && is_foreigner_for_nation(&s, nation_at(club.nation), 1)) continue;
            consider(club);
        }
        return best;
    }
    // He joins no club of a nation where he is a foreigner: the clubs of the others, in the table's order.
    std::vector<std::int32_t> open;
    std::size_t nations = 0;
    for (std::size_t nation = 0; nation < clubs_of_nation_.size(); ++nation) {
        const std::vector<std::int32_t>& clubs = clubs_of_nation_[nation];
        // The foreigner test is made once for a whole nation instead of once for each of its
        // clubs.
        if (clubs.empty() || is_foreigner_for_nation(&s, nation_at(static_cast<std::int32_t>(nation)), 1)) continue;
        open.insert(open.end(), clubs.begin(), clubs.end());
        ++nations;
    }
    // Lists of several nations joined end to end are not in table order: places 2 and 9 of one and
    // 4 of another stand as 2, 9, 4 and must become 2, 4, 9. A single nation's list is already
    // ascending.
    if (nations > 1) std::sort(open.begin(), open.end());
    const std::span<CLUB> clubs = db().clubs.counted();
    for (const std::int32_t at : open) consider(clubs[static_cast<std::size_t>(at)]);
    return best;
}

CLUB* PLAYER_REGEN::find_nation_club_for_regen(const STAFF& s)
{
    std::int32_t list_nation = s.nation;
    // Welsh and Irish players look through the English list, Northern Irish ones two times in
    // five. The tests for a negative id keep a person without a nation from matching an unset
    // constant.
    if ((s.nation == WALES || s.nation == REPUBLIC_OF_IRELAND) && s.nation >= 0) list_nation = ENGLAND;
    else if (s.nation == NORTHERN_IRELAND && s.nation >= 0 && random_number(5) < 2) list_nation = ENGLAND;
    if (list_nation < 0 || static_cast<std::size_t>(list_nation) >= nation_clubs_.size()) return nullptr;
    const PLAYER& p = *player_of(s);
    CLUB* best = nullptr;
    int best_score = -25000;
    for (const std::int32_t id : nation_clubs_[static_cast<std::size_t>(list_nation)]) {
        CLUB* club = db().clubs.get(id);
        if (!club) {
            debug_text("PLAYER_REGEN::find_nation_club_for_regen: broken nation club list");
            REPORT_ERROR();
            // An id that leads to no club ends the whole choice, even if a good club was already
            // found; the player then starts without one.
            return nullptr;
        }
        if (!may_join(s, *club)) continue;
        // Here the plain base score is drawn, without the bonuses for facilities, squad, manager
        // or nation that rate_club_for_regen adds.
        const int score = random16(base_score(p, *club));
        if (score > best_score) {
            best_score = score;
            best = club;
        }
    }
    return best;
}

bool PLAYER_REGEN::join_club(STAFF& s, CLUB& club)
{
    // A free place in the squad is looked for before anything is changed, so on false both player
    // and club are as they were, and create_regen treats him as unattached.
    const int place = squad_place_of(club, no_link);
    if (place < 0) return false;
    service<VIRTUAL_STAFF_CALLS>().clear_club_staff(club, 0);
    club.squad[place] = s.id;
    s.club = club.id;
    s.unnamed_78 = 0;
    std::int32_t value = 0;
    service<CONTRACT_VALUE_SERVICES>().get_player_value(s, club, &value);
    s.value = value;
    set_staff_flag_bits(&s, 1);
    if (random_number(4) == 0) add_favourite_club(&s, &club, 1);
    // The cap must come before the contract, which is made from s.value.
    if (club.professional_status == 3 && s.value > 5000) s.value = 5000;
    service<MANAGER_TENURE_CALLS>().add_staff_contract(s, s.value);
    // At a human manager's club he starts in the reserve squad, where the club keeps one.
    if (human_club(club) && club_has_reserve_team(&club)) service<CONTRACT_LOAN_CALLS>().switch_team_if_first(club, s);
    service<MANAGER_TENURE_CALLS>().renumber(s, club);
    return true;
}
