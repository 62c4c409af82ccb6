/*
 * Ties the reserves object to an entry in the game-object table, which destroys it when the entry
 * goes; the archive is neither written nor read, so a load builds the object anew.
 */
#include "code/shell/reserves_member.h"

#include "code/comp/comp_objects.h"
#include "code/comp/reserves.h"

namespace {

// Destroys the reserve object it was made for, unless a newer one has replaced it.
class RESERVES_MEMBER : public SAVED_GAME_OBJECT {
public:
    explicit RESERVES_MEMBER(const RESERVES* reserves) : reserves_(reserves) {}
    ~RESERVES_MEMBER() override
    {
        if (get_reserves() == reserves_) destroy_reserves();
    }
    int save_to_disk(ZIP_ARCHIVE&, int, int) const override { return 1; }

private:
    const RESERVES* reserves_;
};

}  // namespace

std::unique_ptr<SAVED_GAME_OBJECT> create_reserves_member()
{
    const RESERVES* reserves = create_reserves();
    return reserves ? std::make_unique<RESERVES_MEMBER>(reserves) : nullptr;
}

std::unique_ptr<SAVED_GAME_OBJECT> load_reserves_member(ZIP_ARCHIVE&)
{
    RESERVES* reserves = create_reserves();
    if (!reserves) return nullptr;
    // With no competition objects the sub-competitions are left out, and the load still goes on
    // with the bare reserves object.
    if (comp_object_count() > 0) reserves->create_sub_comps();
    return std::make_unique<RESERVES_MEMBER>(reserves);
}
