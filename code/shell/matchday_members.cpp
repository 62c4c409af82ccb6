/*
 * Puts match day's running objects behind one save-and-destroy interface, so that the game-object
 * table can treat them alike. Each create function makes its object without an archive and each
 * load function has it read from one; the result goes into a MEMBER, which keeps the pointer only
 * to recognise its object later. Saving and destroying go through the getter and destroyer given
 * as template arguments, so the running object decides what happens and not the stored pointer.
 */
#include "code/shell/matchday_members.h"

#include <cstdint>

#include "code/matchday/match_stats.h"
#include "code/matchday/officials_manager.h"
#include "code/matchday/simulated_stats.h"
#include "code/matchday/weather.h"
#include "code/shell/game_session.h"

namespace {

// Each member owns the running game's object of its kind: destroying the member destroys the object,
// unless a newer one has replaced it.
template <class OBJECT, OBJECT* (*GET)(), void (*DESTROY)()>
class MEMBER : public SAVED_GAME_OBJECT {
public:
    explicit MEMBER(const OBJECT* object) : object_(object) {}
    ~MEMBER() override
    {
        // The stored pointer is compared but not followed, so it may be stale here. If a new
        // game's object was made before the old member goes, GET() returns the new one and an
        // unconditional DESTROY would remove it.
        if (GET() == object_) DESTROY();
    }
    int save_to_disk(ZIP_ARCHIVE& archive, int, int) const override
    {
        // Whatever runs now is saved, even when it has replaced the object this member was made
        // for.
        const OBJECT* object = GET();
        // A class without save_to_disk(archive) compiles to the plain 1, the same answer as when
        // no object is running.
        if constexpr (requires(const OBJECT& o) { o.save_to_disk(archive); })
            return object ? object->save_to_disk(archive) : 1;
        else
            return 1;
    }

private:
    const OBJECT* object_;
};

using STATS_MEMBER = MEMBER<MATCH_STATS, get_match_stats, destroy_match_stats>;
using OFFICIALS_MEMBER = MEMBER<OFFICIALS_MANAGER, get_officials_manager, destroy_officials_manager>;
using SIMULATED_MEMBER = MEMBER<SIMULATED_STATS, get_simulated_stats, destroy_simulated_stats>;
using WEATHER_MEMBER = MEMBER<WEATHER, get_weather, destroy_weather>;

}  // namespace

int match_stats_slots_for_options(std::uint32_t options)
{
    // This bit is tested first, so options holding both, 0xC00, give 5000.
    if (options & 0x400) return 5000;
    if (options & 0x800) return 20000;
    return 10000;
}

std::unique_ptr<SAVED_GAME_OBJECT> create_match_stats_member(int slot_count)
{
    return std::make_unique<STATS_MEMBER>(create_match_stats(nullptr, slot_count));
}

std::unique_ptr<SAVED_GAME_OBJECT> load_match_stats_member(ZIP_ARCHIVE& archive)
{
    return std::make_unique<STATS_MEMBER>(create_match_stats(&archive, 10000));
}

std::unique_ptr<SAVED_GAME_OBJECT> create_officials_member()
{
    return std::make_unique<OFFICIALS_MEMBER>(create_officials_manager(nullptr));
}

std::unique_ptr<SAVED_GAME_OBJECT> load_officials_member(ZIP_ARCHIVE& archive)
{
    // A session version of 0 is handed on as off_dat_last_rating_version, so the officials are not
    // loaded with a version of 0.
    const std::int32_t version = game_session().save_game_version;
    return std::make_unique<OFFICIALS_MEMBER>(
        create_officials_manager(&archive, version ? version : off_dat_last_rating_version));
}

std::unique_ptr<SAVED_GAME_OBJECT> create_simulated_stats_member()
{
    return std::make_unique<SIMULATED_MEMBER>(create_simulated_stats(nullptr));
}

std::unique_ptr<SAVED_GAME_OBJECT> load_simulated_stats_member(ZIP_ARCHIVE& archive)
{
    return std::make_unique<SIMULATED_MEMBER>(create_simulated_stats(&archive));
}

std::unique_ptr<SAVED_GAME_OBJECT> create_weather_member() { return std::make_unique<WEATHER_MEMBER>(create_weather(nullptr)); }

std::unique_ptr<SAVED_GAME_OBJECT> load_weather_member(ZIP_ARCHIVE& archive)
{
    // The cities' weather goes on from the saved values (a save without them starts from fresh values); a
    // damaged member refuses the load.
    WEATHER* weather = create_weather(nullptr);
    if (weather && weather->load_state(archive) < 0) {
        // No member exists yet to do this, so the partly loaded weather has to be destroyed before
        // returning null.
        destroy_weather();
        return nullptr;
    }
    return std::make_unique<WEATHER_MEMBER>(weather);
}
