/*
 * Changes morale, friendships and grievances by random draws over the clubs and staff tables. The
 * two searches for dislikes share one path: first_disliked_member finds the person,
 * passes_unrest_gate limits the days, and raise_unrest makes the news and records the grievance on
 * the contract. Those grievances feed back, since they make later unrest more likely and can lead
 * a player to go absent. No state is kept here between calls, but the draws come from the shared
 * random numbers, so adding, removing or reordering one changes the outcome of a seeded game.
 */
#include "code/shell/squad_moods.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "base/random.h"
#include "code/contract/contract_manager.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/dressing_room.h"
#include "code/services/service_slot.h"
#include "code/shell/game_members.h"
#include "code/shell/player_grievances.h"
#include "code/shell/player_update.h"
#include "code/shell/player_visit.h"
#include "code/shell/subsystem_members.h"
#include "code/tactics/training_manager.h"

namespace {

// A sum the rules keep in a signed byte: held at its ends rather than wrapped round to the other sign.
int signed_byte(int value) { return std::clamp(value, -128, 127); }

// Reads a personal value by number: 4 to 8 map to personal_89[0] to [4], so 6 reads
// personal_89[2]. A number outside 1 to 8 gives 0.
int personal(const STAFF& s, int n)
{
    switch (n) {
    case 1: return s.adaptability;
    case 2: return s.personal_87;
    case 3: return s.determination;
    default: return n >= 4 && n <= 8 ? s.personal_89[n - 4] : 0;
    }
}

// National sides fill the end of the clubs table: with 1000 clubs of which 200 are national, ids
// 800 to 999 are national sides.
bool is_national_side(const CLUB& club)
{
    const DATABASE_TABLES& db = database_tables();
    return club.id >= db.clubs.count - db.nation_club_count;
}

// Null stands for an empty slot or an id outside the staff table. The slot itself is not checked,
// so callers keep it within the squad's 50.
STAFF* squad_member(const CLUB& club, int slot)
{
    DATABASE_TABLES& db = database_tables();
    const std::int32_t id = club.squad[slot];
    return id >= 0 && id < db.staff.count ? &db.staff.records[static_cast<std::size_t>(id)] : nullptr;
}

// The dressing-room news and the grievance against the squad member he dislikes.
void raise_unrest(STAFF& player, const STAFF& other, const CLUB& club, STAFF_CONTRACT& contract)
{
    int kind = 2;
    std::int32_t bit = grievance::dislikes_team_mate;
    // His post at this club picks both the kind of news and the grievance. The manager is tested
    // first, so a person holding both posts counts as manager.
    if (other.id == club.manager) {
        kind = 0;
        bit = grievance::manager_style;
    } else if (other.id == club.assistant_manager) {
        kind = 1;
        bit = grievance::dislikes_assistant;
    }
    service<DRESSING_ROOM_NEWS_SERVICES>().create_dressing_room_unrest_news(player, other, kind);
    contract.add_grievances(static_cast<std::uint32_t>(bit), &other);
}

// The first squad member other than the person that he dislikes, or null.
const STAFF* first_disliked_member(const STAFF& person, const CLUB& club)
{
    for (int slot = 0; slot < 50; ++slot) {
        const STAFF* other = squad_member(club, slot);
        // The disliked person is the first argument and the one who dislikes him the second. Slot
        // order decides, so a later disliked member is not reported while an earlier one is there.
        if (other && other->id != person.id && is_disliked_staff_of(other, &person)) return other;
    }
    return nullptr;
}

// Draws from the whole table, national sides included; null means that the table is empty.
CLUB* random_club()
{
    DATABASE_TABLES& db = database_tables();
    if (db.clubs.count <= 0) return nullptr;
    return &db.clubs.records[static_cast<std::size_t>(random_number(db.clubs.count))];
}

}  // namespace

bool passes_unrest_gate(std::int32_t id, int day_of_year) { return passes_day_gate(id, day_of_year, 14); }

AWOL_SAMPLE draw_awol_sample(std::int32_t count)
{
    AWOL_SAMPLE sample;
    // With 10000 persons the length is 40 and the start lies in 0 to 9958, so the run ends at 9997
    // at the latest. A table of fewer than 250 gives length 0 and nobody is checked.
    sample.length = std::max(count / 250, 0);
    sample.first = count - sample.length - 1 > 0 ? random_number(count - sample.length - 1) : 0;
    return sample;
}

int awol_chance(int p6, int days_at_club)
{
    // The result is a limit for a draw, so a larger one makes absence rarer: with p6 5 it is 1 in
    // 105 after 20 days, 1 in 55 after 60 and 1 in 5 after 200.
    return p6 + (days_at_club < 30 ? 100 : days_at_club < 90 ? 50 : days_at_club < 180 ? 25 : 0);
}

void update_squad_moods()
{
    DATABASE_TABLES& db = database_tables();
    // The running game's contracts, found once (the moods change no game member).
    CONTRACT_MANAGER* contracts = running_contract_manager();
    struct MEMBER {
        STAFF* person;
        PLAYER* player;
        STAFF_CONTRACT* contract;
    };
    std::vector<MEMBER> members;
    members.reserve(50);
    for (CLUB& club : db.clubs.counted()) {
        // The national test comes first, so national sides use up no random number.
        if (is_national_side(club) || random_number(7) != 0) continue;
        members.clear();
        int s = 0, n = 0, weighted = 0;
        for (int slot = 0; slot < 50; ++slot) {
            STAFF* person = squad_member(club, slot);
            // A man listed in this squad whose own club is another one is left out of the sums.
            if (!person || person->club != club.id) continue;
            PLAYER* player = db.players.get(person->player);
            STAFF_CONTRACT* contract = player ? contract_with_club(contracts, *person, club) : nullptr;
            if (!contract) continue;
            s += player->influence;
            ++n;
            weighted += contract->contentment * player->influence;
            members.push_back({person, player, contract});
        }
        if (n < 16) s += (16 - n) * 10;
        // A squad below 16 has been topped up by now; this guards the case where 16 or more
        // members have influences that add up to 0.
        if (s == 0) continue;
        // A second walk is needed because the sums must cover the whole squad before the first
        // member is judged.
        for (const MEMBER& m : members) {
            const int mood = m.contract->contentment;
            // His influence is already part of s and is added once more here.
            const int share = s + m.player->influence;
            // With s 200, weighted 2000, influence 10 and mood 40, the limits are 4000 / 210 = 19
            // and 40 / 12 = 3, so g lies in 0 to 20. A g of 0 leaves his morale alone.
            const int g = signed_byte((share != 0 ? random_number(2 * weighted / share) : 0) + random_number(mood / 12));
            if (g < 0 && random_less(g, -5)) adjust_player_morale(m.person, -1, 1);
            else if (g > 0 && random_greater(g, 5)) adjust_player_morale(m.person, 1, 1);
        }
    }
}

void check_club_unrest(CLUB& club)
{
    DATABASE_TABLES& db = database_tables();
    const int day = game_state().today.day;
    for (int slot = 0; slot < 50; ++slot) {
        STAFF* q = squad_member(club, slot);
        if (!q || !db.preferences.get(q->preferences)) continue;
        STAFF_CONTRACT* contract = contract_with_club(*q, club);
        if (!contract) continue;
        const STAFF* other = first_disliked_member(*q, club);
        // The gate depends on the player's id: on day 50 the ids 6, 20, 34 and so on pass, since
        // 56, 70 and 84 divide by 14.
        if (other && passes_unrest_gate(q->id, day)) raise_unrest(*q, *other, club, *contract);
    }
}

void update_player_relationships()
{
    DATABASE_TABLES& db = database_tables();
    for (int pair = 0; pair < 10; ++pair) {
        CLUB* club = random_club();
        if (!club) break;
        STAFF* q = squad_member(*club, random_number(50));
        STAFF* r = squad_member(*club, random_number(50));
        // An empty slot or the same man drawn twice uses up the pair. The higher his sixth
        // personal value, the more rarely anything happens.
        if (!q || !r || q == r || random_number(personal(*q, 6)) != 0) continue;
        // An existing dislike ends here. Otherwise the pair has 1 chance in 3 of a new dislike, 2
        // in 9 of a new favourite and 4 in 9 of losing a favourite.
        if (is_disliked_staff_of(r, q)) {
            remove_disliked_staff(q, r);
            CLUB* own = db.clubs.get(q->club);
            STAFF_CONTRACT* mine = own ? contract_with_club(*q, *own) : nullptr;
            // Testing mine first also guarantees that own is not null. His own club may differ
            // from the club drawn, as with a national side, so both men must have contracts there.
            if (mine && contract_with_club(*r, *own) && (mine->grievances & grievance::dislikes_team_mate))
                service<DRESSING_ROOM_NEWS_SERVICES>().send_made_up_news(*q, *r);
        } else if (random_number(3) == 0) {
            add_disliked_staff(q, r, 1);
        } else if (random_number(3) == 0) {
            add_favourite_staff(q, r, 1);
        } else {
            remove_favourite_staff(q, r);
        }
    }
    const int day = game_state().today.day;
    if (day % 50 == 0) {
        // With 1500 clubs this makes 15 draws, and the same club may come up twice.
        for (std::int32_t i = 0; i < db.clubs.count / 100; ++i)
            if (CLUB* club = random_club()) check_club_unrest(*club);
        return;
    }
    CONTRACT_MANAGER* contracts = running_contract_manager();
    // A quiet day's three limits (a personal value and 5) lie in 1..132 when they are drawn from a run; their
    // reciprocals are worked out once an evening.
    std::array<RANDOM_LIMIT, 128 + 5> by_limit;
    for (std::uint32_t n = 1; n < by_limit.size(); ++n) by_limit[n] = RANDOM_LIMIT(n);
    // A person whose draws are not quiet has his player record read, at random in the players' table: it is
    // asked for a few people ahead of the walk, so that its read is under way when his draws are made.
    constexpr std::int32_t ahead = 8;
    for (std::int32_t id = 0; id < db.staff.count - 17; ++id) {
        // Keeps the look ahead inside the range that the walk itself covers.
        if (id + ahead < db.staff.count - 17) {
            const STAFF& later = db.staff.records[static_cast<std::size_t>(id + ahead)];
            if (const PLAYER* record = db.players.get(later.player))
                __builtin_prefetch(reinterpret_cast<const char*>(record) + offsetof(PLAYER, current_reputation));
        }
        STAFF& s = db.staff.records[static_cast<std::size_t>(id)];
        const PLAYER* player = db.players.get(s.player);
        // His main contract through the table's slot (what main_contract asks, without its calls between).
        const std::int32_t person = s.id;
        STAFF_CONTRACT* main = contracts && player && db.preferences.get(s.preferences)
                                   ? contracts->slot(person < db.staff.count ? contracts->main_slot_below_count(person) : -1)
                                   : nullptr;
        const std::int32_t main_club = main ? std::int32_t{main->club} : -1;
        CLUB* club = main ? db.clubs.get(main_club) : nullptr;
        // His contract with that club is the main one in hand whenever the club is the one it names.
        STAFF_CONTRACT* contract = !club                                 ? nullptr
                                   : std::int32_t{club->id} == main_club ? main
                                                                         : contract_with_club(contracts, s, *club);
        if (!contract) continue;
        // Personal values of 10 give three limits of 15, so an evening is quiet with chance
        // (14/15)³, about 81 in 100.
        const int first = personal(s, 6) + 5, second = personal(s, 8) + 5, third = personal(s, 5) + 5;
        // Both arms make the same draws and stop at the first 0. The faster arm needs limits of at
        // least 1, as they index by_limit, and three numbers ready in the run.
        const bool quiet = first >= 1 && second >= 1 && third >= 1 && random_run_ready(3)
                               ? random_number_in_run_by(by_limit[static_cast<std::size_t>(first)]) != 0 &&
                                     random_number_in_run_by(by_limit[static_cast<std::size_t>(second)]) != 0 &&
                                     random_number_in_run_by(by_limit[static_cast<std::size_t>(third)]) != 0
                               : random_number(first) != 0 && random_number(second) != 0 && random_number(third) != 0;
        if (quiet) continue;
        // g is the limit of the last draw, which lets 1 in g through: at 60 that is one time in
        // 60, so each deduction below makes unrest likelier.
        int g = personal(s, 4) + personal(s, 5) + personal(s, 6) + personal(s, 7) + s.age;
        if (random_number(personal(s, 4)) == 0) g -= 3;
        if (random_number(personal(s, 5)) == 0) g -= 5;
        // A player with a grievance always faces the two largest deductions; one without faces
        // them one time in 100.
        if (contract->grievances != 0 || random_number(100) == 0) {
            if (random_number(personal(s, 6)) == 0) g -= 15;
            if (random_number(personal(s, 8)) == 0) g -= 15;
        }
        if (player->current_reputation > 4500 && player->current_reputation > club->reputation) g -= 5;
        if (random_number(g) >= 1) continue;
        // The search through 50 slots comes after the draws, so it is made for few people.
        const STAFF* other = first_disliked_member(s, *club);
        if (other && passes_unrest_gate(s.id, day)) raise_unrest(s, *other, *club, *contract);
    }
}

void check_players_going_awol()
{
    DATABASE_TABLES& db = database_tables();
    const ABSENCE_SERVICES& absences = service<ABSENCE_SERVICES>();
    const AWOL_SAMPLE sample = draw_awol_sample(db.staff.count);
    TRAINING_MANAGER* training = get_training_manager();
    const DATE today = game_state().today;
    for (std::int32_t id = sample.first; id < sample.first + sample.length && id < db.staff.count; ++id) {
        STAFF& s = db.staff.records[static_cast<std::size_t>(id)];
        const PLAYER* player = db.players.get(s.player);
        if (!player || s.club_job != 11) continue;
        STAFF_CONTRACT* main = main_contract(s);
        CLUB* contract_club = main ? db.clubs.get(main->club) : nullptr;
        // Someone already absent, badly injured or without a training schedule is passed over, and
        // without a training manager so is everyone.
        if (!contract_club || absences.is_awol(s) || !training || !training->find_player_schedule(&s) || badly_injured(s))
            continue;
        const int p6 = personal(s, 6);
        const int work_rate = player->work_rate;
        // Influence 7, age 22, p6 5 and work rate 9 give 43, just too high for the test below;
        // disliking his manager brings it to 38, and after 60 days at the club his chance is 1 in
        // 55.
        int t = signed_byte(player->influence + s.age + p6 + work_rate);
        if (p6 == 1) t -= 5;
        if (work_rate == 1) t -= 5;
        const CLUB* own = db.clubs.get(s.club);
        const STAFF* manager = own ? db.staff.get(own->manager) : nullptr;
        if (manager && is_disliked_staff_of(manager, &s)) t -= 5;
        if (manager && is_favourite_staff_of(manager, &s)) t += 2;
        if (p6 < 8 && player->influence < 8 && t < 43) {
            const DATE joined = s.club_joined;
            if (random_number(awol_chance(p6, today.days_since(joined))) == 0) absences.decide_absence(s);
            // A player judged by this test is not judged by his grievances as well, even when the
            // draw spares him.
            continue;
        }
        const STAFF_CONTRACT* contract = own ? contract_with_club(s, *own) : nullptr;
        if (p6 >= 10 || !contract) continue;
        const std::int32_t bits = contract->grievances;
        // Each group of grievances has its own draw, and the first 0 decides. With p6 4 and bits
        // from all three groups, the chance is 1 - (3/4)³, about 58 in 100; from p6 5 the last
        // group no longer counts.
        if (((bits & grievance::training) && random_number(p6) == 0) || ((bits & 0x30000) && random_number(p6) == 0) ||
            (p6 < 5 && (bits & 0x7800) && random_number(p6) == 0))
            absences.decide_absence(s);
    }
}
