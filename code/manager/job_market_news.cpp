// The job market's news items.
#include "code/database/game_state.h"
#include "code/manager/manager_manager.h"

void MANAGER_MANAGER::send_board_memo(const STAFF&, const CLUB&, const CLUB&) const {}
void MANAGER_MANAGER::send_application_answer(const STAFF&, const CLUB&, int) const {}
bool MANAGER_MANAGER::recently_departed(const CLUB&, const STAFF&) const { return false; }
void MANAGER_MANAGER::send_manager_departure(const STAFF&, int, int, const CLUB&, int) const {}
void MANAGER_MANAGER::send_position_review(const CLUB& club, int)
{
    if (MANAGER_CONFIDENCE* c = get_confidence(&club)) c->last_statement_date = game_state().today;
}
void MANAGER_MANAGER::send_board_ultimatum_news(const CLUB&, const CLUB*, std::int32_t) const {}
void MANAGER_MANAGER::send_release_reaction(const STAFF&, const CLUB&, int) const {}
