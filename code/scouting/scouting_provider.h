// The scouting services of a running game, answered from its scout manager.
#pragma once

#include "code/services/scouting.h"

// Puts the game's scouting behind abstract service interfaces, so that callers need not know the
// managers. One class answers for short lists, reports and comparisons, one for fog of war and the
// daily calls, and one for fixtures. None of them has data members; what a call changes lives in
// the managers, which is why even the changing methods can be const.
class SCOUTING_PROVIDER : public SCOUTING_SERVICES {
public:
    int is_on_short_list(const STAFF& person, const STAFF* human) const override;
    int add_to_short_list(const STAFF& person, const STAFF* human) const override;
    int remove_from_short_list(const STAFF& person, const STAFF* human) const override;
    void update_opposition_searches(const STAFF* human) const override;
    void clear_human_searches(const STAFF& human) const override;
    void set_compare_player(const STAFF* person, const STAFF* human, int which) const override;
    const STAFF* get_compare_player(int which) const override;
    const std::uint8_t* get_opposition_report(const STAFF& person) const override;
    const std::uint8_t* get_opposition_report_line(const std::uint8_t* entry, int i) const override;
    bool is_picking_club() const override;
    void set_picked_club(std::int32_t club) const override;
    std::int32_t get_club_player_standard(const CLUB& club, std::int32_t* raw, const std::int16_t* base) const override;
    // A null `club` means the club of the current human manager.
    bool has_scout_report(const STAFF& person, const CLUB* club) const override;
    int add_scout_report_request(const STAFF& person, const CLUB* club) const override;
    int can_scout_player(const STAFF& person, const CLUB* club) const override;
    // `good` and `bad` are pure outputs, overwritten whatever they held, and can be handed to
    // describe_player_personality as they are.
    void judge_player_personality(const STAFF& judge, const STAFF& player, std::int32_t& good, std::int32_t& bad) const override;
    void describe_player_personality(std::int32_t good, std::int32_t bad, std::int32_t club_reputation, std::int32_t age, char* out,
                                     int length, const char* judge_name, const char* player_name) const override;
};

// The fog of war of a running game, answered from its fog-of-war manager; the scouts' and the fog's
// evening calls.
class FOG_OF_WAR_PROVIDER : public FOG_OF_WAR_SERVICES, public SCOUTING_DAY_CALLS {
public:
    bool has_fog_of_war(const STAFF& manager) const override;
    int get_knowledge_level(const STAFF& manager, const STAFF& person) const override;
    void forget_person(const STAFF& person) const override;
    bool fog_of_war_exists() const override;
    void fog_of_war_daily_update() const override;
    // Declared in this class because SCOUTING_DAY_CALLS is one of its bases, though the work is
    // done by the scout manager.
    void scout_process_day() const override;
};

// Whether the scouts want a fixture played in full.
class SCOUTED_FIXTURES : public SCOUTED_FIXTURE_SERVICES {
public:
    bool is_fixture_watched(const FIXTURE& fixture) const override;
    bool is_fixture_scouted(const FIXTURE& fixture) const override;
};
