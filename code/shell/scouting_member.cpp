/*
 * Ties the lifetime of the global scout and fog-of-war managers to game objects that are installed
 * with a new or loaded game. Each member keeps its manager's address only to recognise it on
 * destruction, while saving asks for whichever manager is current. The create functions make
 * managers from nothing, and the load functions pass them the archive and the session's save
 * version.
 */
#include "code/shell/scouting_member.h"

#include "code/database/game_state.h"
#include "code/scouting/fog_of_war.h"
#include "code/scouting/scout_manager.h"
#include "code/shell/day_road.h"
#include "code/shell/game_session.h"

namespace {

// Destroys the scout manager it was made for, unless a newer one has replaced it.
class SCOUT_MANAGER_MEMBER : public SAVED_GAME_OBJECT {
public:
    explicit SCOUT_MANAGER_MEMBER(const SCOUT_MANAGER* manager) : manager_(manager) {}
    ~SCOUT_MANAGER_MEMBER() override
    {
        if (get_scout_manager() == manager_) destroy_scout_manager();
    }
    int save_to_disk(ZIP_ARCHIVE& archive, int, int) const override
    {
        const SCOUT_MANAGER* manager = get_scout_manager();
        // With no manager the result is 1, which write_members takes as success, so the save goes
        // on without this data.
        return manager ? manager->save_to_disk(archive) : 1;
    }

private:
    const SCOUT_MANAGER* manager_;
};

class FOG_OF_WAR_MEMBER : public SAVED_GAME_OBJECT {
public:
    explicit FOG_OF_WAR_MEMBER(const FOG_OF_WAR_MANAGER* manager) : manager_(manager) {}
    ~FOG_OF_WAR_MEMBER() override
    {
        // Comparing addresses keeps a late destruction of an old member from taking down the
        // manager that succeeded it.
        if (get_fog_of_war_manager() == manager_) destroy_fog_of_war_manager();
    }
    int save_to_disk(ZIP_ARCHIVE& archive, int, int) const override
    {
        const FOG_OF_WAR_MANAGER* manager = get_fog_of_war_manager();
        return manager ? manager->save_to_disk(archive) : 1;
    }

private:
    const FOG_OF_WAR_MANAGER* manager_;
};

}  // namespace

std::unique_ptr<SAVED_GAME_OBJECT> create_scout_manager_member()
{
    const SCOUT_MANAGER* manager = create_scout_manager(nullptr, 0);
    // Null reports the failure to the caller; build_objects refuses the load on it.
    return manager ? std::make_unique<SCOUT_MANAGER_MEMBER>(manager) : nullptr;
}

std::unique_ptr<SAVED_GAME_OBJECT> load_scout_manager_member(ZIP_ARCHIVE& archive)
{
    const SCOUT_MANAGER* manager = create_scout_manager(&archive, game_session().save_game_version);
    return manager ? std::make_unique<SCOUT_MANAGER_MEMBER>(manager) : nullptr;
}

std::unique_ptr<SAVED_GAME_OBJECT> create_fog_of_war_member()
{
    // The option is set before the manager is made, so it already holds the set-up's choice during
    // creation.
    game_state().fog_of_war_option = day_road_state().fog_of_war_enabled ? 1 : 0;
    return std::make_unique<FOG_OF_WAR_MEMBER>(create_fog_of_war_manager(nullptr, 0));
}

std::unique_ptr<SAVED_GAME_OBJECT> load_fog_of_war_member(ZIP_ARCHIVE& archive)
{
    const FOG_OF_WAR_MANAGER* manager = create_fog_of_war_manager(&archive, game_session().save_game_version);
    // Here the copy runs the other way and after creation, since reading the archive brings in the
    // saved option.
    day_road_state().fog_of_war_enabled = game_state().fog_of_war_option;
    return std::make_unique<FOG_OF_WAR_MEMBER>(manager);
}
