/*
 * Reads the dates and the transfer-rule switch from global state on each call, and grades a
 * person's command of his club's language.
 */
#include "code/contract/contract_context.h"

#include <algorithm>

#include "code/database/game_state.h"
#include "code/database/names/nationality.h"
#include "code/database/records/database_tables.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

namespace contract_detail {

DATE today() { return game_state().today; }
DATE game_start() { return game_state().game_start_date; }
bool new_transfer_system_in_force() { return new_fifa_rules_flag == 1; }
DATE new_transfer_system_date() { return new_fifa_rules_date(); }

int language_level_at(const STAFF& person, const CLUB& club)
{
    const NATION* nation = nation_of(club.nation);
    if (!nation) return -1;
    const int language = nation->first_language;
    // Either nation is enough, by its first or second language; a missing one is skipped.
    for (const std::int32_t own : {person.nation, person.second_nation}) {
        const NATION* n = nation_of(own);
        if (n && (n->first_language == language || n->second_language == language)) return 10;
    }
    // The clamp keeps a negative learned level from passing for the -1 above: -3 gives 0, 12 gives
    // 10.
    return std::clamp(service<LANGUAGE_SERVICES>().get_learned_language_level(person, language), 0, 10);
}

}  // namespace contract_detail
