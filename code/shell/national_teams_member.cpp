#include "code/shell/national_teams_member.h"

#include "code/comp/national/national_teams.h"
#include "code/database/game_state.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"

namespace {

class NATIONAL_TEAM_DAY : public NATIONAL_TEAM_DAY_CALLS {
public:
    void daily_update(const DATE& today) const override
    {
        if (national_teams) national_teams->daily_update(today);
    }
};
const NATIONAL_TEAM_DAY national_team_day;

// Destroys the national teams it was made for, unless newer ones have replaced them.
class NATIONAL_TEAMS_MEMBER : public SAVED_GAME_OBJECT {
public:
    explicit NATIONAL_TEAMS_MEMBER(const NATIONAL_TEAMS* teams) : teams_(teams)
    {
        install_service<NATIONAL_TEAM_DAY_CALLS>(&national_team_day);
    }
    ~NATIONAL_TEAMS_MEMBER() override
    {
        if (national_teams != teams_) return;
        destroy_national_teams();
        install_service<NATIONAL_TEAM_DAY_CALLS>(nullptr);
    }
    int save_to_disk(ZIP_ARCHIVE& archive, int, int) const override
    {
        return national_teams ? national_teams->save_to_disk(archive) : 1;
    }

private:
    const NATIONAL_TEAMS* teams_;
};

}  // namespace

std::unique_ptr<SAVED_GAME_OBJECT> create_national_teams_member()
{
    return std::make_unique<NATIONAL_TEAMS_MEMBER>(create_national_teams(game_state().game_start_date));
}

std::unique_ptr<SAVED_GAME_OBJECT> load_national_teams_member(ZIP_ARCHIVE& archive)
{
    return std::make_unique<NATIONAL_TEAMS_MEMBER>(create_national_teams(game_state().game_start_date, &archive));
}
