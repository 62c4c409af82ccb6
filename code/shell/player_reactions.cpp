// The chairman's and the assistant manager's reactions to a player whose discontent grew today.
#include <cmath>

#include "base/random.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/dressing_room.h"
#include "code/services/people.h"
#include "code/services/player_reactions.h"
#include "code/services/service_slot.h"
#include "code/shell/player_update.h"
#include "code/shell/player_visit.h"
#include "code/tactics/training_manager.h"

namespace {

// Lets two people at the club react to a visited player: the chairman may add him to the staff he
// dislikes, and a human manager's assistant may send a report on him. Both judge by the
// appearances and average rating read at the start. The chairman's part comes first and does not
// ask who runs the club, while the assistant's goes through a row of early returns, and one failed
// test ends the visit without a report.
constexpr int column_appearances = 1;
constexpr int column_average_rating = 17;

}  // namespace

void run_chairman_and_coach_reactions(PERSON_VISIT& v)
{
    if (!v.club || !v.player) return;
    DATABASE_TABLES& db = database_tables();
    STAFF& s = *v.person;
    const PLAYER& pl = *v.player;
    const CLUB& c = *v.club;
    const PLAYER_STATS_SERVICES& stats = service<PLAYER_STATS_SERVICES>();
    const int n = static_cast<int>(std::trunc(stats.get_stat(pl, stat_scope_senior_club, column_appearances, 0.0)));
    const double r = stats.get_stat(pl, stat_scope_senior_club, column_average_rating, 6.5);

    // A chairman short of patience, and the more so the more he interferes, takes against a player who
    // plays often and poorly.
    const STAFF* chairman = db.staff.get(c.chairman);
    const NON_PLAYER* board = chairman ? db.non_players.get(chairman->non_player) : nullptr;
    if (board) {
        const int z = chairman_patience(*board);
        const int i = chairman_interference(*board);
        // With patience 8 the player needs at least 20 appearances, as the draw stays below n and
        // must exceed 18; with interference 10 the last draw is then one in 33.
        if (random_number(n) > z + 10 && r < 6.65 && random_number(45 + z - 2 * i) == 0) add_disliked_staff(chairman, &s, 1);
    }

    // A human manager's assistant reports on an unhappy player of the club who plays below the league.
    const std::int32_t own_club = s.club;
    if (!v.human_club || badly_injured(v) || own_club != std::int32_t{c.id} || !passes_day_gate(s.id, v.day_of_year, 14))
        return;
    if (service<ABSENCE_SERVICES>().is_awol(s) || listed_at(v, &c)) return;
    const int discontent = v.runtime->discontent;
    // A discontent of 11 or more passes its draw for certain, 0 not at all.
    if (!(random_number(11) < discontent && n > 1)) return;
    const double a = service<SEASON_SERVICES>().average_player_rating();
    const STAFF_CONTRACT* k = v.contract;
    // Discontent loosens the rating test: 30 adds 0.4 to the average he must fall below.
    if (!(r < a + discontent * 0.013333) || !k || k->playing_time_satisfaction < 1 || pl.current_reputation < 2751) return;
    const STAFF* assistant = db.staff.get(c.assistant_manager);
    const NON_PLAYER* coach = assistant ? db.non_players.get(assistant->non_player) : nullptr;
    if (!coach) return;
    const std::int8_t judging = coach->judging_ability;
    if (!(random_number(25) < scale_non_player_attribute(*coach, judging))) return;
    // An ability of 120 passes this draw about three times in ten.
    if (!(random_number(400) < coach->current_ability)) return;
    TRAINING_MANAGER* training = get_training_manager();
    if (!training || !training->find_player_schedule(&s)) return;
    service<ASSISTANT_REPORT_SERVICES>().send_assistant_report(*assistant, s, c);
}
