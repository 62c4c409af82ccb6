/*
 * Readies a squad member for a match and works out his claim to the captaincy and how heated he
 * gets. `setup` fills the record from the database, the services and the engine's fixture and
 * formations, and must run before the other figures mean anything. It places him through
 * `set_formation_slot`, which leaves pointers into the engine's formation record, so later changes
 * there are seen without another call. The captaincy score and the incident value then only read
 * what was stored.
 */
#include "code/match/match_player.h"

#include <algorithm>
#include <cstddef>
#include <cmath>

#include "base/random.h"
#include "base/report.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/services/contracts.h"
#include "code/services/fixtures.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"

bool MATCH_PLAYER::is_filler() const
{
    // A missing person counts as a filler too, and the test order keeps the id from being read
    // through null.
    return !person || person->id >= database_tables().staff.count;
}

void MATCH_PLAYER::set_formation_slot(int slot)
{
    // Stored before the test below, because `on_pitch` reads it.
    kept_slot = static_cast<std::int8_t>(slot);
    if (!engine || !on_pitch()) {
        slot_code = second_code = instruction_words = marking_byte = no_slot_bytes;
        return;
    }
    // The fields' bytes in the packed formation record, found from the record's start (never through a pointer
    // to a misaligned field).
    const unsigned char* record = reinterpret_cast<const unsigned char*>(&engine->formations[side & 1]);
    // The arrays are indexed by slot with different strides: slot 3 reads its codes 6 bytes into
    // their arrays, its instructions 24 bytes in (two 32-bit words a slot) and its marking 3 bytes
    // in.
    slot_code = record + offsetof(FORMATION, general_position) + sizeof(std::uint16_t) * kept_slot;
    second_code = record + offsetof(FORMATION, extra_position) + sizeof(std::uint16_t) * kept_slot;
    instruction_words = record + offsetof(FORMATION, player_instructions) + 2 * sizeof(std::uint32_t) * kept_slot;
    marking_byte = record + offsetof(FORMATION, marking) + kept_slot;
}

// The person must not be null. Engine and side are stored first because `set_formation_slot` needs
// both to find the formation.
void MATCH_PLAYER::setup(ZEV_MATCH_ENGINE& owner, STAFF* who, int side_index, int slot, int formation)
{
    DATABASE_TABLES& db = database_tables();
    engine = &owner;
    person = who;
    squad_slot = static_cast<std::uint8_t>(slot);
    starting_slot = static_cast<std::int8_t>(formation);
    side = static_cast<std::uint8_t>(side_index);
    player = db.players.get(who->player);
    // He plays with the attributes his training has brought him to by today.
    if (player && !is_filler()) service<TRAINING_SERVICES>().update_player_training(*who);
    if (!player) {
        const CLUB* own = db.clubs.get(who->club);
        debug_text("ZEV_MATCH_ENGINE::setup()\nNon Playing member of staff placed into team\nID: %d, Name: '%d %d of %s'",
                   who->id, static_cast<int>(who->first_name), static_cast<int>(who->second_name), own ? own->name : "");
        // The borrowed record stays in `player` for the match; with an empty table `player` stays
        // null and the defaults below apply.
        if (db.players.allocated() > 0) player = db.players.get(random_number(db.players.allocated()));
    }
    // Copied after the training update, so the figures below are today's.
    const PLAYER p = player ? *player : PLAYER{};
    morale = is_filler() ? 10 : p.morale;
    current_reputation = p.current_reputation;
    home_reputation = p.home_reputation;
    world_reputation = p.world_reputation;
    MATCH_FIXTURE* fixture = owner.fixture;
    club = fixture ? (side_index == 0 ? fixture->home : fixture->away) : db.clubs.get(who->club);
    condition = static_cast<float>(service<PLAYER_FITNESS_SERVICES>().get_condition(*who));
    period_condition = condition;
    condition_change = 0.0f;
    owner.forget_offside_lines();
    if (service<INJURY_SERVICES>().get_injury_status(*who) == 2) {
        // An injury status of 2 outranks the formation: he is kept off the pitch even when a slot
        // 0..10 was asked for.
        set_formation_slot(slot_out_injured);
    } else if (formation >= 0 && formation <= 10) {
        set_formation_slot(formation);
        // A snapshot taken at set-up, unlike the codes read through the slot pointers, which
        // follow the formation.
        position_code = static_cast<std::int16_t>(owner.formations[side_index].get_position(formation, 0));
    } else {
        set_formation_slot(slot_bench);
        match_rating = 6400;
        position_code = 0;
    }
    entry_minute = substitution_minute = exit_minute = injury_minute = -1;
    zone_index = -1;
    facing = 0;
    time_on_ball = 0;
    momentum = 0.0f;
    // Starts at his calm floor: a byte of 15 gives (25 - 15) x 2 = 20.
    agitation = static_cast<float>((25 - who->personal_89[4]) * 2);
    away_fans_regard = 0;
    home_fans_regard = 10;
    const CLUB* opponent = fixture ? (side_index == 0 ? fixture->away : fixture->home) : nullptr;
    if (opponent) {
        if (is_club_favourite_staff(who, opponent)) {
            away_fans_regard += 10;
        } else if (is_club_disliked_staff(who, opponent)) {
            away_fans_regard -= 20;
        }
    }
    if (club) {
        if (is_club_favourite_staff(who, club)) {
            home_fans_regard += 30;
        } else if (is_club_disliked_staff(who, club)) {
            home_fans_regard -= 10;
        }
    }
    if (club && opponent) {
        for (int n = 0; n < 3; ++n) {
            // Only the opponent's list of rivals is searched, and the break counts a rivalry once.
            // A favourite of his own club facing such a rival reaches 10 + 30 + 5 = 45 with the
            // home fans.
            if (opponent->rivals[n] == club->id) {
                away_fans_regard -= 10;
                home_fans_regard += 5;
                break;
            }
        }
    }
    knocked = 0;
    debut = 0;
    if (p.left_foot > p.right_foot) {
        strong_foot = 0;
        weak_foot_penalty = static_cast<std::uint8_t>(20 - p.right_foot);
    } else {
        // Equal feet land here as well. Left 12 and right 18 give strong foot 1 and a penalty of
        // 20 - 12 = 8.
        strong_foot = 1;
        weak_foot_penalty = static_cast<std::uint8_t>(20 - p.left_foot);
    }
    form_draw = static_cast<std::uint8_t>(random_number(20));
    const int slack = p.goalkeeper_rating == 20 ? 35 - p.hidden_33[0] : (30 - p.hidden_33[0]) * 2;
    slack_draw = static_cast<std::uint8_t>(random_number(slack));
    // The mood before kick-off: nothing in a simulated-statistics match or for a filler; otherwise the
    // player's nerves and his manager's motivation (the crowd pressure terms come with the played match).
    mood = 0;
    if (!(fixture && fixture->comp_id == comp_simulated_stats) && !is_filler()) {
        mood = static_cast<std::int8_t>(random_number(p.hidden_44[0] - 10));
        // The better the player, the less the draw moves him: ability 160 scales it by 0.6, so 5
        // becomes 3. The cast drops fractions towards zero.
        mood = static_cast<std::int8_t>((1 - 0.0025 * p.current_ability) * mood);
        mood = static_cast<std::int8_t>(mood + random_number(6));
    }
    // Needs the finished mood: a hidden byte of 14 with mood 5 gives (14 + 2 + 10) / 4 = 6 in
    // whole numbers.
    temper = static_cast<std::int8_t>((p.hidden_37 + mood / 2 + 10) / 4);
    action_kind = 101;
}

CLUB_CONTRACT MATCH_PLAYER::get_club_contract() const
{
    CLUB_CONTRACT own;
    // Without a person or club the answer is a null contract and status 0.
    if (!person || !club) return own;
    // One look-up for both (without a contract manager installed the look-up answers null).
    own.contract = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(*person, *club);
    own.squad_status = squad_status_low_nibble_of(person, club, own.contract);
    return own;
}

std::int8_t MATCH_PLAYER::get_captaincy_score(const CLUB_CONTRACT* own) const
{
    if (!person || !player) return 0;
    const CLUB_CONTRACT with_club = own ? *own : get_club_contract();
    const int s = with_club.squad_status;
    const int club_reputation = club ? club->reputation : 0;
    // Equal reputations give 1.5; the limits are reached 1250 above the club's reputation and 2750
    // below it.
    const double c = std::clamp((world_reputation - club_reputation) * 0.002 + 1.5, -4.0, 4.0);
    double d = 0;
    const STAFF_CONTRACT* contract = with_club.contract;
    if (contract) {
        static constexpr double status_terms[16] = {-10, 2.5, 2, 0, -3, -10, -15, -20, -50, 0, 0, 0, 0, 0, 0, 0};
        // The mask keeps the index within the 16 terms. Contentment 75 with status 2 gives 1 + 0.5
        // + 2 = 3.5; without a contract the term stays 0.
        d = contract->contentment * 0.013333333333333334 + 0.5 + status_terms[contract->get_squad_status() & 0xF];
    }
    int x;
    if (club && is_national_team(club)) {
        x = person->international_caps * 75;
    } else {
        const DATE joined = person->club_joined;
        x = engine && engine->fixture ? engine->fixture->date.days_since(joined) : 0;
    }
    // Long service lifts influence only beyond 1000: 40 caps for a national side, or 3000 days at
    // a club, both make 3000 and a factor of 1.25.
    const double m = x > 1000 ? (x - 1000) * 0.000125 + 1 : 1.0;
    // Influence 16 with factor 1.25, status 2, and terms of 1.5 and 3.5 gives 20 - 0.9 + 1.5 + 3.5
    // + 0.5 = 24.6, cut to 24. The clamp keeps the result within a signed byte.
    const double score = player->influence * m - (s * s + 5) * 0.1 + c + d + 0.5;
    return static_cast<std::int8_t>(std::clamp(static_cast<int>(score), -128, 127));
}

std::int32_t MATCH_PLAYER::get_incident_value(const MATCH_PLAYER* other) const
{
    const double heat = agitation * 0.01 + 0.75;
    // Heat scales the whole sum against his grudge target, but only the temper otherwise. With
    // agitation 25 (heat 1) and temper 5 he answers 25 here and 5 below. The null test keeps a
    // missing opponent from matching an unset grudge.
    if (other && other == grudge_target) return static_cast<std::int32_t>(heat * (temper + 5) * 2.5);
    return static_cast<std::int32_t>((heat * temper + 5) * 0.5);
}
