// The job market's news items.
#include "code/manager/manager_manager.h"

void MANAGER_MANAGER::send_board_memo(const STAFF&, const CLUB&, const CLUB&) const {}
void MANAGER_MANAGER::send_application_answer(const STAFF&, const CLUB&, int) const {}
bool MANAGER_MANAGER::recently_departed(const CLUB&, const STAFF&) const { return false; }
