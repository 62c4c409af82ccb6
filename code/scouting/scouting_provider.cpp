/*
 * Forwards service calls about scouting, fog of war and watched fixtures to the scout manager and
 * the fog-of-war manager. The providers keep no pointer of their own: a method that needs a
 * manager looks it up afresh, so it copes with a game in which none exists. The call then does
 * nothing or gives a neutral answer, with two exceptions, 2 for whether a player can be scouted
 * and 3 for a knowledge level. Report lines, club standards and personality judgements need no
 * manager and go straight to free functions.
 */
#include "code/scouting/scouting_provider.h"

#include "code/database/records/database_tables.h"
#include "code/scouting/fog_of_war.h"
#include "code/scouting/next_opposition.h"
#include "code/scouting/scout_characteristics.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "code/scouting/player_standard.h"
#include "code/scouting/scout_manager.h"

int SCOUTING_PROVIDER::is_on_short_list(const STAFF& person, const STAFF* human) const
{
    SCOUT_MANAGER* scouts = get_scout_manager();
    return scouts ? scouts->is_on_short_list(&person, human) : 0;
}

int SCOUTING_PROVIDER::add_to_short_list(const STAFF& person, const STAFF* human) const
{
    SCOUT_MANAGER* scouts = get_scout_manager();
    return scouts ? scouts->add_to_short_list(&person, human) : 0;
}

int SCOUTING_PROVIDER::remove_from_short_list(const STAFF& person, const STAFF* human) const
{
    SCOUT_MANAGER* scouts = get_scout_manager();
    return scouts ? scouts->remove_from_short_list(&person, human) : 0;
}

void SCOUTING_PROVIDER::update_opposition_searches(const STAFF* human) const
{
    if (SCOUT_MANAGER* scouts = get_scout_manager()) scouts->update_opposition_searches(human);
}

void SCOUTING_PROVIDER::clear_human_searches(const STAFF& human) const
{
    if (SCOUT_MANAGER* scouts = get_scout_manager()) scouts->clear_human_searches(&human);
}

void SCOUTING_PROVIDER::set_compare_player(const STAFF* person, const STAFF* human, int which) const
{
    if (SCOUT_MANAGER* scouts = get_scout_manager()) scouts->set_compare_player(person, human, which);
}

// Reads back what set_compare_player stored. Only the slot `which` selects the player here, while
// the setter is also given the human.
const STAFF* SCOUTING_PROVIDER::get_compare_player(int which) const
{
    const SCOUT_MANAGER* scouts = get_scout_manager();
    return scouts ? scouts->get_human_list(which) : nullptr;
}

const std::uint8_t* SCOUTING_PROVIDER::get_opposition_report(const STAFF& person) const
{
    const SCOUT_MANAGER* scouts = get_scout_manager();
    return scouts ? scouts->get_opposition_report(&person) : nullptr;
}

// Works on the entry alone. The pointer is passed on untested, so a caller should first check what
// get_opposition_report gave him, which is nullptr when there is no manager.
const std::uint8_t* SCOUTING_PROVIDER::get_opposition_report_line(const std::uint8_t* entry, int i) const
{
    return get_report_line(entry, i);
}

bool SCOUTING_PROVIDER::is_picking_club() const
{
    const SCOUT_MANAGER* scouts = get_scout_manager();
    return scouts && scouts->is_picking_club();
}

void SCOUTING_PROVIDER::set_picked_club(std::int32_t club) const
{
    // The manager receives the address of this method's own parameter, which ends with the call,
    // so it has to read the id at once and not keep the pointer.
    if (SCOUT_MANAGER* scouts = get_scout_manager()) scouts->set_picked_club(&club);
}

std::int32_t SCOUTING_PROVIDER::get_club_player_standard(const CLUB& club, std::int32_t* raw, const std::int16_t* base) const
{
    // The leading :: is needed: without it the name would find this method and call itself without
    // end.
    return ::get_club_player_standard(club, raw, base);
}

bool FOG_OF_WAR_PROVIDER::has_fog_of_war(const STAFF& manager) const
{
    const FOG_OF_WAR_MANAGER* fog = get_fog_of_war_manager();
    return fog && fog->get_fog_of_war(&manager);
}

int FOG_OF_WAR_PROVIDER::get_knowledge_level(const STAFF& manager, const STAFF& person) const
{
    const FOG_OF_WAR_MANAGER* fog = get_fog_of_war_manager();
    // No manager and no record for this viewer both end as a null `knowledge`.
    const FOG_OF_WAR* knowledge = fog ? fog->get_fog_of_war(&manager) : nullptr;
    // A viewer without knowledge kept counts as knowing everything.
    return knowledge ? knowledge->get_knowledge_level(&person) : 3;
}

void FOG_OF_WAR_PROVIDER::forget_person(const STAFF& person) const
{
    if (FOG_OF_WAR_MANAGER* fog = get_fog_of_war_manager()) fog->forget_person(&person);
}

bool FOG_OF_WAR_PROVIDER::fog_of_war_exists() const { return get_fog_of_war_manager() != nullptr; }

void FOG_OF_WAR_PROVIDER::fog_of_war_daily_update() const
{
    FOG_OF_WAR_MANAGER* fog = get_fog_of_war_manager();
    // The update also depends on attribute masking, so fog_of_war_exists can be true on days when
    // nothing is updated.
    if (fog && attribute_masking_on()) fog->daily_update();
}

void FOG_OF_WAR_PROVIDER::scout_process_day() const
{
    if (SCOUT_MANAGER* scouts = get_scout_manager()) scouts->process_day();
}

bool SCOUTING_PROVIDER::has_scout_report(const STAFF& person, const CLUB* club) const
{
    const SCOUT_MANAGER* scouts = get_scout_manager();
    if (!scouts) return false;
    // A null club stands for the club of the current human manager. With no such human, or a human
    // whose club id has no record, the answer is false.
    if (!club) {
        const STAFF* human = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
        club = human ? database_tables().clubs.get(human->club) : nullptr;
    }
    return club && scouts->has_scout_report(person.id, club->id, 0) != 0;
}

int SCOUTING_PROVIDER::add_scout_report_request(const STAFF& person, const CLUB* club) const
{
    SCOUT_MANAGER* scouts = get_scout_manager();
    // Unlike in has_scout_report, a null club is handed on as it is.
    return scouts ? scouts->add_scout_report_request(&person, club) : 0;
}

int SCOUTING_PROVIDER::can_scout_player(const STAFF& person, const CLUB* club) const
{
    const SCOUT_MANAGER* scouts = get_scout_manager();
    return scouts ? scouts->can_scout_player(&person, club) : 2;
}

void SCOUTING_PROVIDER::judge_player_personality(const STAFF& judge, const STAFF& player, std::int32_t& good,
                                                 std::int32_t& bad) const
{
    std::int16_t positive = 0, negative = 0;
    // The player goes first here and the judge second, the reverse of this method's own order. The
    // results are 16-bit, so they pass through locals before being widened.
    get_scout_characteristics(player, judge, positive, negative);
    good = positive;
    bad = negative;
}

void SCOUTING_PROVIDER::describe_player_personality(std::int32_t good, std::int32_t bad, std::int32_t club_reputation,
                                                    std::int32_t age, char* out, int length, const char* judge_name,
                                                    const char* player_name) const
{
    // A null name becomes an empty one, so the text function is given a real string in both
    // places.
    get_scout_report_text(good, bad, club_reputation, age, out, length, judge_name ? judge_name : "", player_name ? player_name : "");
}

bool SCOUTED_FIXTURES::is_fixture_watched(const FIXTURE& fixture) const
{
    const SCOUT_MANAGER* scouts = get_scout_manager();
    return scouts && scouts->is_fixture_watched(fixture) != 0;
}

bool SCOUTED_FIXTURES::is_fixture_scouted(const FIXTURE& fixture) const
{
    const SCOUT_MANAGER* scouts = get_scout_manager();
    return scouts && scouts->is_fixture_scouted(fixture) != 0;
}
