// The press stories about a visited player's form: the young player's praise and the stories of poor and
// good form of a first-team player.
#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_stories.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/matches.h"
#include "code/services/people.h"
#include "code/services/player_stories.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/shell/player_update.h"
#include "code/shell/player_visit.h"

namespace {

// Decides whether one visited player gets a press story today. run_form_stories checks that the
// visit has a club, a contract and a player, which the helpers use without testing again, and
// fetches the average rating they compare with. The praise for young players goes first; only if
// it returns false do the stories of poor and good form get their turn, so one visit can't run
// both. Day tests and draws thin the stories out before the statistics are read.
constexpr int column_appearances = 1, column_goals = 2, column_assists = 5, column_average_rating = 17;

int league_shift_of(const CLUB& club)
{
    const std::vector<CLUB_RUNTIME>& table = game_state().club_runtime;
    return club.id >= 0 && static_cast<std::size_t>(club.id) < table.size() ? table[static_cast<std::size_t>(club.id)].league_shift : 0;
}

// How much the club's manager thinks the young player will become, on the ability scale: his judgement of the
// player's potential, hinted by that potential and half his current reputation.
int manager_judges_promising(const STAFF& s, const PLAYER& pl, const CLUB& c)
{
    const STAFF* manager = database_tables().staff.get(c.manager);
    // Clamped to 16 bits because it is narrowed in the call: potential 150 and reputation 4000
    // give 3750 + 2000 = 5750.
    const int hint = std::clamp(pl.potential_ability * 25 + pl.current_reputation / 2, -32768, 32767);
    return service<MATCH_SERVICES>().get_judged_ability(manager, s, &c, 1, static_cast<std::int16_t>(hint));
}

// Step 1; true once past its day test.
bool young_players_praise(PERSON_VISIT& v, double average)
{
    const STAFF& s = *v.person;
    const PLAYER& pl = *v.player;
    const CLUB& c = *v.club;
    const STAFF_CONTRACT& k = *v.contract;
    if (c.manager < 0 || v.on_loan_elsewhere || s.international_caps != 0 || v.age() >= 22) return false;
    if (!club_in_season(v, c) || injury_status(v) != 0) return false;
    if (!(k.playing_time_satisfaction > random_number(40) - 20)) return false;
    // One day in fourteen, staggered by id: a person with id 16 has his turn on day 100, as 121 %
    // 14 is 9.
    const bool story_day = (v.day_of_year + s.id + 5) % 14 == 9;
    // A club reputation of 8000 or more passes without the manager's view, and one of 6000 or less
    // needs it in every case.
    if (!(c.reputation > random_number(2000) + 6000)) {
        // The manager's judgement (which draws nothing) is asked only on the story's day; the draw it is
        // weighed against is made on every day.
        const int least = random_number(20) + 130;
        if (!story_day || !(manager_judges_promising(s, pl, c) > least)) return false;
    }
    if (!story_day) return false;
    const PLAYER_STATS_SERVICES& stats = service<PLAYER_STATS_SERVICES>();
    const PLAYER_PROFILE_SERVICES& profile = service<PLAYER_PROFILE_SERVICES>();
    const double form = profile.get_form(pl) * 0.2;
    const double last_rating = profile.get_last_rating(pl);
    const double appearances = stats.get_stat(pl, stat_scope_senior_club, column_appearances, 0.0);
    // Without statistics the rating falls back to the average and so fails the test below.
    const double rating = stats.get_stat(pl, stat_scope_senior_club, column_average_rating, average);
    if (stats.get_club_total(pl, 1) < 100 && last_rating >= 7 && appearances > random_number(5) + 3 && form > average + 0.7 &&
        rating > average + random_number(6) * 0.1 && league_shift_of(c) >= -1)
        service<PRESS_STORY_SERVICES>().generate_player_praise_story(s, &c, '+');
    // True even if no story was written, so the form stories are skipped on this day.
    return true;
}

// Step 3: the form stories of a first-team player.
void form_stories(PERSON_VISIT& v, double average)
{
    const STAFF& s = *v.person;
    const PLAYER& pl = *v.player;
    const CLUB& c = *v.club;
    const STAFF_CONTRACT& k = *v.contract;
    const PRESS_STORY_SERVICES& press = service<PRESS_STORY_SERVICES>();
    if (k.playing_time_satisfaction < 46 || k.played_match_run < 2 || c.manager < 0 || badly_injured(v) || v.on_loan_elsewhere ||
        !club_in_season(v, c))
        return;
    if ((v.day_of_year + s.id) % 5 != 3) return;
    // A p(6) of 12 gives one chance in 6, but a player who already has a story skips the odds.
    if (!(random_number(v.p(6) / 2) == 0 || press.has_story_about(s))) return;
    const PLAYER_STATS_SERVICES& stats = service<PLAYER_STATS_SERVICES>();
    const double apps = stats.get_stat(pl, stat_scope_senior_club, column_appearances, 0.0);
    const double goals = stats.get_stat(pl, stat_scope_senior_club, column_goals, 0.0);
    const double assists = stats.get_stat(pl, stat_scope_senior_club, column_assists, 0.0);
    const double rating = stats.get_stat(pl, stat_scope_senior_club, column_average_rating, average);
    const double per_game = goals / (apps <= 1 ? 1.0 : apps);
    const PLAYER_PROFILE_SERVICES& profile = service<PLAYER_PROFILE_SERVICES>();
    const double form = profile.get_form(pl) * 0.2;
    const double last_rating = profile.get_last_rating(pl);
    const int shift = league_shift_of(c);
    // Reaches its bound at a shift of 8 either way; a shift of -4 gives -0.1, which lowers value
    // below the plain rating.
    const double h = std::clamp(shift * 0.025, -0.2, 0.2);
    const double value = rating + h;
    const bool arranged = transfer_arranged(v);
    if (s.club_job == 11 && apps > 1 && form + h < average - 0.35 && goals < 10 && assists < 10 && goals + assists < 15 && shift < 0) {
        // Three ways to be poor, each with its own minimum of games. In the third, the bar rises
        // with the gap in reputation: a player at 6500 in a club at 3000 adds 0.5.
        const bool poor = (value < average - 0.3 + random_number(5) * 0.1 && apps > random_number(10) + 5) ||
                          (value < average + 0.1 && form < average - 0.7 && apps > random_number(10) + 5) ||
                          (std::min(form, value) < average + 0.1 + (pl.current_reputation - c.reputation) / 7000.0 &&
                           value < average + 0.35 && apps > random_number(15) + 5 && last_rating <= 6);
        if (!poor) return;
        int kind = 0;
        const DATE joined = s.club_joined;
        // The first match wins: an arranged transfer comes before a recent arrival, and that
        // before a rating well above the form.
        if (arranged && form < average - random_number(5) * 0.1) kind = 12;
        else if (v.today.days_since(joined) < 180 - v.p(5) && random_number(10) != 0) kind = 2;
        else if (form < average + 0.3 && value > form + 0.3 && random_greater(v.runtime->discontent + 20, 50)) kind = 13;
        press.generate_player_form_story(s, &c, kind);
        return;
    }
    // Good form.
    if (!(form > average + 0.35 - h && last_rating >= 7)) return;
    if (apps > 10 && random_number(10) == 0 && (value > average + 0.4 || form > average + 1.1)) {
        const STAFF* manager = database_tables().staff.get(c.manager);
        // A p(4) of 20 gives one chance in 20, and 5 one in 80. The return below stands outside
        // this test, so a visit that gets here ends without praise either way.
        if (manager && is_favourite_staff_of(manager, &s) && random_number(4 * (25 - v.p(4))) == 0) create_player_thanks_boss_news(&s, &c);
        return;
    }
    const int transfer_status = v.runtime ? (v.runtime->flags & 0xF) : 0;
    // The cases stop at the first that holds, so later draws aren't made. The first needs few
    // games but a value 1.6 above average; the last accepts as little as 0.3 with more games, if
    // transfer_status beats its draw: 2 or more does so for certain, 0 cannot.
    const bool praised =
        (apps > random_number(5) + 3 && value > average + 1.6) ||
        (per_game > 0.55 + random_number(4) * 0.1 && form > average + 0.1 && apps > random_number(20) + 4) ||
        (apps > random_number(20) + 10 && value > average + 0.8 + random_number(10) * 0.1) ||
        (apps > random_number(20) + 10 && (form + value) / 2 > average + 0.8 + random_number(10) * 0.1 &&
         random_number(pl.current_reputation) > random_number(2 * c.reputation)) ||
        (apps > random_number(20) + 10 && value > average + 0.3 + random_number(16) * 0.1 && transfer_status > random_number(2));
    if (praised) press.generate_player_praise_story(s, &c, '+');
}

}  // namespace

void run_form_stories(PERSON_VISIT& v)
{
    if (!v.club || !v.contract || !v.player) return;
    const double average = service<SEASON_SERVICES>().average_player_rating();
    if (young_players_praise(v, average)) return;
    form_stories(v, average);
}
