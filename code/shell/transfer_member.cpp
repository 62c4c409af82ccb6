#include "code/shell/transfer_member.h"

#include "code/shell/day_road.h"
#include "code/shell/game_session.h"
#include "code/transfer/transfer_manager.h"

namespace {

// Destroys the transfer manager it was made for, unless a newer one has replaced it.
class TRANSFER_MANAGER_MEMBER : public SAVED_GAME_OBJECT {
public:
    explicit TRANSFER_MANAGER_MEMBER(const TRANSFER_MANAGER* manager) : manager_(manager) {}
    ~TRANSFER_MANAGER_MEMBER() override
    {
        if (get_transfer_manager() == manager_) destroy_transfer_manager();
    }
    int save_to_disk(ZIP_ARCHIVE& archive, int, int) const override
    {
        TRANSFER_MANAGER* manager = get_transfer_manager();
        if (!manager) return 1;
        // The day road's switch is the one the game runs by; the save keeps it with the market.
        manager->set_computer_bids_enabled(day_road_state().computer_transfers_enabled != 0);
        return manager->save_to_disk(archive);
    }

private:
    const TRANSFER_MANAGER* manager_;
};

}  // namespace

std::unique_ptr<SAVED_GAME_OBJECT> create_transfer_manager_member()
{
    TRANSFER_MANAGER* manager = create_transfer_manager(nullptr, 0);
    if (manager) {
        manager->initialise_work_permits();
        manager->set_computer_bids_enabled(day_road_state().computer_transfers_enabled != 0);
    }
    return manager ? std::make_unique<TRANSFER_MANAGER_MEMBER>(manager) : nullptr;
}

std::unique_ptr<SAVED_GAME_OBJECT> load_transfer_manager_member(ZIP_ARCHIVE& archive)
{
    const TRANSFER_MANAGER* manager = create_transfer_manager(&archive, game_session().save_game_version);
    // A loaded game plays on with the computer bids it was saved with.
    if (manager) day_road_state().computer_transfers_enabled = manager->computer_bids_enabled() ? 1 : 0;
    return manager ? std::make_unique<TRANSFER_MANAGER_MEMBER>(manager) : nullptr;
}
