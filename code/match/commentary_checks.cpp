// Whether the commentary may tell a player's personal story (his form, his debut, what the press said of
// him) or a side's season story (its form, its runs, its chances in league and cup) at this moment.
#include <optional>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_events.h"
#include "code/services/competitions.h"
#include "code/services/fixtures.h"
#include "code/services/media.h"
#include "code/services/service_slot.h"

namespace {

// Answers yes or no for a commentary event that is about to be posted. Both checks first refuse
// ids out of range or already seen for the side, then gather shared facts such as minutes, ratings
// and recent press stories, and finally test the one event in a switch. Ids without a case of
// their own are allowed. Many conditions contain random draws, so asking twice can give different
// answers. A yes may also leave something behind: a seen mark on a related event, or the length of
// a run in value.
DATE today_of(const ZEV_MATCH_ENGINE& e) { return e.fixture ? e.fixture->date : game_state().today; }

DATE joined_club(const STAFF& person)
{
    const DATE joined = person.club_joined;
    return joined;
}

// The id indexes the table directly, so callers must check it against the first and last event
// beforehand.
bool seen(const ZEV_MATCH_ENGINE& e, int side, int id) { return e.event_seen[side & 1][id - first_match_event] != 0; }

}  // namespace

int MATCH_PLAYER::may_post_personal_event(int id)
{
    if (!engine || id < first_match_event || id > last_match_event) return 0;
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    if (seen(e, own, id)) return 0;
    if (person && person->id >= database_tables().staff.count) return 0;
    const int r = match_rating;
    const int minute = e.minute();
    const int M = minute - entry_minute;
    // The rating that still counts as poor rises with time played: 4990 after 30 minutes, 6475
    // after 75, and a flat 6500 from 76 on. Minutes run from his entry, so a substitute is
    // measured on his own spell.
    const int P = 33 * M < 2508 ? 4000 + 33 * M : 6500;
    // Nothing to show for his match so far; the gloomy stories below need this as well as a low
    // rating.
    const bool quiet = stats[stat_goals] == 0 && stats[stat_assists] == 0 && morale <= 8 && stats[stat_chances_created] <= 2;
    const PRESS_ARCHIVE_SERVICES& press = service<PRESS_ARCHIVE_SERVICES>();
    const DATE today = today_of(e);
    // True if the press ran a story of any subtype from one number to the other, both included,
    // within the given days.
    auto story = [&](int from, int to, int days) {
        const DATE since = today.subtract_days(static_cast<std::int16_t>(days));
        for (int subtype = from; subtype <= to; ++subtype)
            if (press.has_story(person, club, -1, subtype, since)) return true;
        return false;
    };
    const bool received = e.pass_receiver == this && e.last_passer;
    const int shots = stats[stat_shots];
    switch (id) {
    case 8606: return quiet && r <= P && story(0, 39, 7);
    case 8607: return r >= random_number(2000) + 7000 && story(0, 29, 7);
    case 8608:
        if (!person) return 0;
        return today.days_since(joined_club(*person)) >= 90 && r > random_number(2000) + 7000 &&
               press.player_hurt_by_manager_comments(*person);
    // The shot count is tested first, which also keeps the division away from zero. Six shots in
    // 60 minutes is one in 10, under the drawn limit of 12 to 17.
    case 8609: return received && shots > 4 && shot_accuracy > 250 && M / shots < random_number(6) + 12 && story(82, 82, 7);
    case 8610: return received && (shots == 1 || shots == 2) && minute > random_number(25) + 50 && M / shots > 30 && story(82, 82, 7);
    case 8624: return r > random_number(1000) + 8000 && story(52, 52, 7);
    case 8625: return quiet && r <= P && story(52, 52, 7);
    case 8626: return quiet && r <= P && story(51, 51, 30);
    case 8627: return r > random_number(1000) + 8000 && story(51, 51, 30);
    case 8628: return r >= random_number(2000) + 7000 && story(40, 59, 7);
    case 8629: return r > random_number(1000) + 8000 && debut;
    case 8630:
        if (r > random_number(2000) + 7250 && stats[stat_goals] == 1 && M > 65 && debut) {
            // Marks the plainer debut event as seen too, so that his debut is not told a second
            // time.
            e.event_seen[own][8629 - first_match_event] = 1;
            return 1;
        }
        return 0;
    case 8631: return debut && quiet && M > 54 && r <= P;
    case 8632:
        // Three or more fouls pass the first draw outright; fewer leave it to chance.
        return r <= 6499 && random_number(3) < stats[stat_fouls] && (get_position_code() & 0x4) && player &&
               random_number(4) + 15 < player->defender_rating && stats[stat_goals] == 0 && random_number(6) > morale &&
               random_number(50) + 30 < M;
    default: return 1;
    }
}

// Writes value only when one of the run checks succeeds, with the length of the longer kind of
// run. For other events the caller's value is left as it was.
bool ZEV_MATCH_ENGINE::may_post_situation_event(int side, int id, std::int32_t& value)
{
    side &= 1;
    if (id < first_match_event || id > last_match_event || seen(*this, side, id)) return false;
    if (!fixture || !fixture->comp) return false;
    const CLUB* club = side == 0 ? fixture->home : fixture->away;
    if (!club) return false;
    const std::int32_t comp = fixture->comp_id;
    const int e = get_score_state(side, nullptr);
    const int M = minute();
    // The mean rating of the side's players on the pitch. It stays empty when there are none, and
    // then both above and at_most answer false.
    std::optional<int> R;
    int sum = 0;
    int count = 0;
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& p = player(side, n);
        if (!p.on_pitch()) continue;
        sum += p.match_rating;
        ++count;
    }
    if (count > 0) R = sum / count;
    auto above = [&](int v) { return R && *R > v; };
    auto at_most = [&](int v) { return R && *R <= v; };
    const bool league = comp == club->division;
    const bool cup = comp == club->continental_comp_id;
    auto competing = [&]() { return service<COMPETITION_STANDING_SERVICES>().team_still_competing(comp, *club); };
    const DATE today = today_of(*this);
    auto story = [&](int subtype, int days) {
        return service<PRESS_ARCHIVE_SERVICES>().has_story(nullptr, club, -1, subtype, today.subtract_days(static_cast<std::int16_t>(days)));
    };
    // May find no statistics for the club, in which case both run checks refuse.
    const COMP_TEAM_STATS* S = service<COMPETITION_SERVICES>().find_team_stats(comp, club->id);
    // The winning run must beat a draw of 1 to 3 and the unbeaten run one of 8 to 12. Runs of 4
    // and 13 therefore pass outright, while a single win is not enough.
    auto run_a = [&]() {
        if (!S) return false;
        const std::int32_t first = S->winning_run.length;
        const std::int32_t second = S->unbeaten_run.length;
        if (!(random_number(3) + 1 < first) || !(random_number(5) + 8 < second)) return false;
        value = second;
        return true;
    };
    // The same limits applied to losing and winless runs, but not before minute 31.
    auto run_b = [&]() {
        if (M <= 30 || !S) return false;
        const std::int32_t first = S->losing_run.length;
        const std::int32_t second = S->winless_run.length;
        if (!(random_number(3) + 1 < first) || !(random_number(5) + 8 < second)) return false;
        value = second;
        return true;
    };
    switch (id) {
    case 8611:
        if (!(league && random_number(3) < e && competing())) return false;
        // Each story subtype asks for its own mean rating, from 8000 for 97 down to 7500 for 99.
        if ((story(97, 10) && above(8000)) || (story(98, 10) && above(7750))) return true;
        return story(99, 10) && above(7500);
    case 8612: return cup && random_number(3) < e && competing() && story(92, 30) && above(7500);
    case 8613: return league && random_number(3) < e && competing() && story(95, 10) && above(7500);
    case 8614: return league && e < random_number(-3) && M > 30 && competing() && story(63, 10) && at_most(6699);
    case 8615:
        return league && e < random_number(-3) && M > 30 && competing() && (story(97, 10) || story(98, 10) || story(65, 10) || story(99, 10)) &&
               at_most(6699);
    case 8616: return cup && e < random_number(-3) && competing() && story(92, 30) && at_most(6699);
    case 8617: return league && e < random_number(-3) && M > 30 && competing() && (story(95, 10) || story(64, 10)) && at_most(6699);
    case 8618: return league && random_number(3) < e && M > 30 && competing() && (story(63, 10) || story(96, 10)) && R && *R >= 7001;
    case 8619: return league && random_number(2) + 1 < e && M > 30 && run_a();
    case 8620: return league && e < -1 - random_number(2) && run_b();
    case 8621: return league && random_number(3) + 1 < e && run_b();
    case 8622: return league && e < random_number(-3) && M > 30 && (M <= 75 || e >= -1) && run_a();
    // With e at -2 the minute has to pass 70 plus a draw of 0 to 9, so minute 75 succeeds half the
    // time and minute 80 outright.
    case 8623: return league && ((e == -1 && M > 80) || (e == -2 && M > 70 + random_number(10))) && run_a();
    default: return true;
    }
}
