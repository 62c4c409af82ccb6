// Result processing: the played fixture becomes the fixture manager's record, an abandoned match is put back
// into the calendar, the competition takes the result, and every subsystem that reacts to a result does its
// part, in a fixed order.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_day.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/weather.h"
#include "code/services/calendar_calls.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/match_results.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

namespace {

// An id with no competition record counts as not reserve. The name must equal "Reserve" exactly,
// case included.
bool is_reserve_comp_id(std::int32_t comp_id)
{
    const CLUB_COMP* comp = database_tables().comps.get(comp_id);
    return comp && std::strcmp(comp->name, "Reserve") == 0;
}

// The run of a human-managed club in its own division, as its statistics hold it before this result.
int run_value(const FIXTURE& fixture, const CLUB* club, int first_team)
{
    // A missing club or competition, or a club outside this division, gives 0, and so does a run
    // of a single game. Longer runs are capped: 1 gives 0, 4 gives 4 and 300 gives 255.
    if (!club || !database_tables().comps.get(fixture.comp_id)) return 0;
    if (!human_managed(club, 0, first_team) || club->division != fixture.comp_id) return 0;
    const COMP_TEAM_STATS* stats = service<COMPETITION_SERVICES>().find_team_stats(fixture.comp_id, club->id);
    const int run = stats ? static_cast<int>(stats->winless_run.length) : 0;  // games without a win
    return run > 1 ? std::min(run, 255) : 0;
}

// A goals value of 253 counts as no goals. Shootout goals are added on top, so a 1-1 draw settled
// 4-3 compares as 5 against 4 and the shootout winner comes out ahead.
int side_goals(const TEAM_STATS_BLOCK& team) { return (team.goals == 253 ? 0 : team.goals) + team.shootout_goals; }

// The sum is made in int and then held to 1..10000, so the narrowing back cannot overflow: 9990 +
// 50 gives 10000, and 3 - 10 gives 1.
void clamp_add(std::int16_t& value, int change) { value = static_cast<std::int16_t>(std::clamp(value + change, 1, 10000)); }

}  // namespace

// The last stage that has a score decides alone: shootout, then extra time, then normal goals.
// Values of 200 and above mean that stage has no score. With a 4-3 shootout the home club gets 1
// and the away club 0, whatever the goals say. The answer 0 covers a defeat, a draw and a match
// without a score alike.
int is_fixture_won_by(const FIXTURE* f, const CLUB* club)
{
    // The club has to be one of the two sides, because the choice of own and other figures below
    // treats a club that is not at home as the away side.
    if (!f || !club || (club->id != f->home_id && club->id != f->away_id)) {
        REPORT_ERROR();
        return 0;
    }
    const bool home = club->id == f->home_id;
    const auto won = [home](std::uint8_t h, std::uint8_t a) {
        const std::uint8_t own = home ? h : a;
        const std::uint8_t other = home ? a : h;
        return own > other;
    };
    const std::uint8_t own_shootout = home ? f->home_shootout : f->away_shootout;
    const std::uint8_t own_extra = home ? f->home_goals_extra : f->away_goals_extra;
    const std::uint8_t own_goals = home ? f->home_goals : f->away_goals;
    if (own_shootout < 200) return won(f->home_shootout, f->away_shootout) ? 1 : 0;
    if (own_extra < 200) return won(f->home_goals_extra, f->away_goals_extra) ? 1 : 0;
    if (own_goals < 200) return won(f->home_goals, f->away_goals) ? 1 : 0;
    return 0;
}

// Returns 1 once the result has gone through, for an abandoned match too. It returns 0 for a bad
// index, a match without a statistics block, one already processed, or one whose fixture can no
// longer be found.
int MATCH_DAY::process_result(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= matches_.size()) {
        REPORT_ERROR();
        return 0;
    }
    MATCH_DAY_MATCH& m = matches_[static_cast<std::size_t>(index)];
    if (m.processed || !m.block) return 0;
    // Marked before the calendar lookup, so a second call does nothing, even when the lookup below
    // fails.
    m.processed = 1;
    const MATCH_STATS_BLOCK& S = *m.block;
    DATABASE_TABLES& db = database_tables();
    FIXTURE* stored = find_stored(m);
    if (!stored) {
        debug_text("MATCH_DAY::process_result: %d v %d is no longer in the calendar", m.copy.home_id, m.copy.away_id);
        REPORT_ERROR();
        return 0;
    }
    *stored = m.copy;
    FIXTURE& F = *stored;
    CLUB* home = db.clubs.get(F.home_id);
    CLUB* away = db.clubs.get(F.away_id);
    int home_run = 0, away_run = 0;
    if (db.comps.get(F.comp_id)) {
        // The runs are read before the competition takes the result further down, since the
        // stories at the end are about the run as it stood before this match.
        home_run = run_value(F, home, F.home_level);
        away_run = run_value(F, away, F.away_level);
    }
    const bool abandoned = F.home_goals == abandoned_goals;
    const FIXTURE played = F;  // the stored record may move when the calendar changes
    if (abandoned) {
        // The replay starts from the abandoned fixture with its score fields set back to unplayed.
        // The stored record and the copy in played keep the abandoned score, which the later steps
        // still need.
        FIXTURE again = F;
        again.home_goals = again.away_goals = unplayed_goals;
        again.home_goals_half = again.away_goals_half = unplayed_goals;
        again.home_goals_extra = again.away_goals_extra = unplayed_goals;
        again.home_shootout = again.away_shootout = unplayed_goals;
        // Bits 4 and 5 are read out as a number from 0 to 3 before the next line clears them.
        // Flags of 0x35 give a check of 3 and leave 0x05 on the replay.
        const int check = (again.fixture_flags >> 4) & 3;
        again.fixture_flags = static_cast<std::uint8_t>(again.fixture_flags & ~0x30);
        again.spare_id = -1;  // the replay has no statistics yet
        if (WEATHER* weather = get_weather()) weather->send_abandoned_news(played, check);
        if (fixture_manager) {
            // The order matters: rearrange_fixture is given the replay first, and add_fixture then
            // takes the record as that call leaves it.
            fixture_manager->rearrange_fixture(&again);
            fixture_manager->add_fixture(again, 1);
        }
    } else if (COMP* comp = get_comp_object(F.comp_id)) {
        // The competition works on its own copy, so nothing it does to the record can reach
        // played, which the remaining steps share. An abandoned match does not get here.
        FIXTURE given = played;
        comp->process_fixture(given, m.block.get());
    }
    if (match_day_settings().set_unsaved_changes) match_day_settings().set_unsaved_changes();
    const MATCH_RESULT_SERVICES& results = service<MATCH_RESULT_SERVICES>();
    // Player figures and incidents are applied before the result services run, and for abandoned
    // matches as well.
    update_players_after_match(played, S);
    process_match_incidents(played, incidents_);
    results.process_result(played, S, abandoned, is_reserve_comp_id(played.comp_id));
    // The generated players of short sides leave once every module has had the match.
    service<VIRTUAL_STAFF_CALLS>().remove_fixture_staff(m.copy);
    // An abandoned match ends here, without sending-off or after-match stories.
    if (abandoned) return 1;
    if (home && away) {
        raise_sending_off_stories(played, S, incidents_);
        // Called once from the viewpoint of either club, with that club's own run from before the
        // match.
        send_after_match_player_stories(home, away, &played, home_run, S);
        send_after_match_player_stories(away, home, &played, away_run, S);
    }
    return 1;
}

// Carries the figures the match worked out in its statistics block back into the database. The
// form and praise stories are tested before a player's record is overwritten, so they see his
// morale from before the match.
void update_players_after_match(const FIXTURE& F, const MATCH_STATS_BLOCK& S)
{
    DATABASE_TABLES& db = database_tables();
    if (game_state().fog_of_war_option) service<MATCH_RESULT_SERVICES>().process_fixture(RESULT_STEP::fog_of_war, F, S);
    const double average = service<SEASON_SERVICES>().average_player_rating();
    const MATCH_STORY_SERVICES& stories = service<MATCH_STORY_SERVICES>();
    const PLAYER_STATS_SERVICES& stats = service<PLAYER_STATS_SERVICES>();
    // The praise for a player who starred in a match is the press's word on an international final tournament.
    const bool tournament = service<NATIONAL_TOURNAMENT_SERVICES>().is_international_tournament(F.comp_id);
    bool praised = false;
    for (int side = 0; side < 2; ++side) {
        const TEAM_STATS_BLOCK& team = S.teams[side];
        CLUB* club = db.clubs.get(side == 0 ? S.home_id : S.away_id);
        if (!club) continue;
        // Counts as a league match only in the club's own division and when it was not a quick
        // play.
        const bool league = club->division == F.comp_id && !S.quick_play && db.comps.get(F.comp_id);
        const int own = side_goals(team), other = side_goals(S.teams[1 - side]);
        for (const MATCH_PLAYER_LINE& L : team.lines) {
            const std::int32_t id = L.person;
            if (id < 0 || id >= db.staff.count) continue;  // no person, or a generated squad filler
            STAFF& person = db.staff[id];
            PLAYER* player = db.players.get(person.player);
            if (!player) continue;
            const int rating = L.rating;
            const int current = L.current_reputation;
            // A form story needs a weak rating of 6 or less from a player of high reputation, in a
            // league match his side did not win.
            if (league && rating <= 6 && current > 5000 && own <= other) {
                const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(person, *club);
                const int status = contract ? contract->get_squad_status() : 0;
                const int R = team.club_reputation;
                // Three ways to be too good for the club, and one is enough. With a club
                // reputation of 6000 they are a current reputation above 6600, a world reputation
                // above 5400, or an ability above 144.
                const bool outgrown = current > 1.1 * R || L.world_reputation > 0.9 * R || player->current_ability > 0.024 * R;
                const double r = stats.get_stat(*player, stat_scope_senior_club, 17, average);
                const double g = stats.get_stat(*player, stat_scope_senior_club, 1, 0);
                // The player must be contracted to a human-managed club and have a rating close to
                // the average: with an average of 6.8, between 6.6 and 7.0. The random draws sit
                // behind cheaper tests, so reordering the conditions changes how many numbers are
                // drawn. Lower morale makes the second draw easier to pass.
                if (contract && status >= 1 && status <= 3 && human_managed(club, 0, 1) && outgrown && g > 5 + random_number(10) &&
                    random_number(10) > player->morale && average - 0.2 < r && r < average + 0.2)
                    stories.player_form_story(person, *club, 17, F);
            }
            // One praise story at the most for the whole match, as praised is shared by both
            // sides. A star of a beaten side is passed over.
            if (tournament && !praised && rating >= 9 && own >= other && !S.quick_play) {
                const double c = stats.get_stat(*player, stat_scope_senior_club, 1, 0);
                const double r = stats.get_stat(*player, stat_scope_senior_club, 17, average);
                if (c > 2 + random_number(5) && r > average + 0.5 + 0.1 * random_number(9)) {
                    stories.player_praise_story(person, *club, 52, F);
                    praised = true;
                }
            }
            // Morale is held to 1..20 before it is stored. The reputations are taken from the
            // block as they are.
            player->morale = static_cast<std::int8_t>(std::clamp<int>(L.morale, 1, 20));
            player->current_reputation = L.current_reputation;
            player->home_reputation = L.home_reputation;
            player->world_reputation = L.world_reputation;
            // Called after the new figures are in the record, so it is handed the updated player.
            db.note_player_figures(player);
        }
        // The manager's new standing, and a quarter of its change for his assistant and coaches.
        STAFF* manager = db.staff.get(team.manager);
        NON_PLAYER* staff = manager ? db.non_players.get(manager->non_player) : nullptr;
        if (staff) {
            // The differences have to be taken before the new values are stored, or they would all
            // be zero and the helpers would gain nothing.
            const int change[3] = {team.manager_current_reputation - staff->current_reputation,
                                   team.manager_home_reputation - staff->home_reputation,
                                   team.manager_world_reputation - staff->world_reputation};
            staff->current_reputation = team.manager_current_reputation;
            staff->home_reputation = team.manager_home_reputation;
            staff->world_reputation = team.manager_world_reputation;
            std::int32_t helpers[6] = {club->assistant_manager};
            for (int k = 0; k < 5; ++k) helpers[k + 1] = club->coaches[k];
            for (std::int32_t helper : helpers) {
                STAFF* coach = db.staff.get(helper);
                NON_PLAYER* record = coach ? db.non_players.get(coach->non_player) : nullptr;
                // A manager who is also listed among his own helpers is skipped, since he already
                // has the full change.
                if (!record || helper == manager->id) continue;
                std::int16_t value = record->current_reputation;
                // Integer division drops the fraction towards zero: a change of 100 gives the
                // helper 25, -7 gives -1, and 3 gives nothing.
                clamp_add(value, change[0] / 4);
                record->current_reputation = value;
                value = record->home_reputation;
                clamp_add(value, change[1] / 4);
                record->home_reputation = value;
                value = record->world_reputation;
                clamp_add(value, change[2] / 4);
                record->world_reputation = value;
            }
        }
    }
    // Club reputations are stored last, so the stories above are raised while both clubs still
    // have their old standing.
    for (int side = 0; side < 2; ++side)
        if (CLUB* club = db.clubs.get(side == 0 ? S.home_id : S.away_id)) club->reputation = S.teams[side].club_reputation;
}

// Turns the incidents of the match into stories, grievances, upset flags and confidence changes,
// in the order they were recorded. Incidents of other clubs and of national sides are left out, as
// are those whose person or club cannot be found.
void process_match_incidents(const FIXTURE& F, const std::vector<MATCH_INCIDENT>& incidents)
{
    DATABASE_TABLES& db = database_tables();
    const MATCH_STORY_SERVICES& stories = service<MATCH_STORY_SERVICES>();
    const CONTRACT_MOOD_SERVICES& mood = service<CONTRACT_MOOD_SERVICES>();
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    for (const MATCH_INCIDENT& item : incidents) {
        if (item.club != F.home_id && item.club != F.away_id) continue;
        if (is_national_side(item.club)) continue;
        STAFF* person = db.staff.get(item.person);
        CLUB* club = db.clubs.get(item.club);
        if (!person || !club) continue;
        // The contract state is read once for the incident, and the tests below use these values
        // even after a call has changed the mood. Without a contract both masks are 0, and most
        // kinds then do nothing.
        const STAFF_CONTRACT* K = contracts.get_contract_with_club(*person, *club);
        const std::uint32_t grievances = K ? static_cast<std::uint32_t>(K->grievances) : 0;
        const std::uint32_t upset = K ? static_cast<std::uint32_t>(K->upset_flags) : 0;
        // Adds the grievance only if the person did not hold it when the incident was taken up.
        const auto grieve = [&](std::uint32_t bit) {
            if (!(grievances & bit)) mood.add_grievances(*person, *club, bit);
        };
        switch (item.kind) {
        case 130:
            if (STAFF* second = db.staff.get(item.second_person)) stories.clash_story(*person, *second, F);
            break;
        case 19:
            if (!K) break;
            // A value of 0 lifts the upset flag and the grievance. Another value usually sets the
            // flag first, and a repeat turns it into a story and a grievance if personal_89[2] is
            // below 6. A draw of 0 skips the waiting stage. If the flag is set, the figure is 6 or
            // more and the draw fails, nothing changes.
            if (item.value == 0) {
                if (upset & 0x40) mood.clear_upset_flags(*person, *club, 0x40);
                if (grievances & 0x2000000) mood.remove_grievances(*person, *club, 0x2000000);
            } else if (((upset & 0x40) && person->personal_89[2] < 6) || random_number(person->personal_89[2]) == 0) {
                stories.player_form_story(*person, *club, 19, F);
                grieve(0x2000000);
            } else if (!(upset & 0x40)) {
                mood.add_upset_flags(*person, *club, 0x40);
            }
            break;
        case 10:
            if (!K) break;
            grieve(0x4000000);
            if (const PLAYER* player = db.players.get(person->player)) {
                // The mask test passes only if the person had no grievance besides this one. With
                // 0x40000 already held the combined value is 0x4040000 and no story is raised.
                // Reputation must also beat 4500 plus a draw.
                if (random_less(person->personal_89[4], 5) && !stories.has_story_about(*person) &&
                    (grievances | 0x4000000) == 0x4000000 && random_number(2000) + 4500 < player->current_reputation)
                    stories.player_form_story(*person, *club, 10, F);
            }
            break;
        // Needs no contract, unlike the cases around it.
        case 11:
            stories.obscene_gesture(*person, *club, F);
            break;
        case 30: {
            if (!K) break;
            if (random_less(person->personal_89[1], 10)) grieve(0x40000);
            stories.incident_story(*person, *club, item.value, F);
            const STAFF* manager = db.staff.get(club->manager);
            const NON_PLAYER* record = manager ? db.non_players.get(manager->non_player) : nullptr;
            // A strict manager, with discipline above 15, softens the loss of confidence at a club
            // no human runs. A human-managed club, or one whose manager has no record, takes the
            // full loss on both figures.
            if (!human_managed(club, 1, 1) && record && record->discipline > 15) mood.change_confidence(*club, -50, 0);
            else mood.change_confidence(*club, -75, -75);
            break;
        }
        default: {
            if (!K) break;
            // The bound is 15 for someone under 24 with personal_89[2] below 15, else 8 under the
            // age of 32, else 6. A 22-year-old with 15 there gets 8. It affects only the
            // grievance, as the story follows either way.
            const int bound = person->age < 24 && person->personal_89[2] < 15 ? 15 : person->age < 32 ? 8 : 6;
            if (random_less(person->personal_89[1], bound)) grieve(0x40000);
            stories.player_form_story(*person, *club, item.kind, F);
            break;
        }
        }
    }
}

// Adds a clash story for a sent-off player of enough reputation, naming an opponent picked from
// the other side's sheet. Friendlies, reserve matches and national sides raise none.
void raise_sending_off_stories(const FIXTURE& F, const MATCH_STATS_BLOCK& S, const std::vector<MATCH_INCIDENT>& incidents)
{
    DATABASE_TABLES& db = database_tables();
    if (!db.comps.get(F.comp_id) || is_reserve_comp_id(F.comp_id) || service<FRIENDLY_CALLS>().is_friendly(F.comp_id)) return;
    // A real person of the game with playing data (squad fillers lie past the staff table).
    const auto player_of_line = [&db](const MATCH_PLAYER_LINE& L) -> STAFF* {
        if (L.person < 0 || L.person >= db.staff.count) return nullptr;
        STAFF& person = db.staff[L.person];
        return db.players.get(person.player) ? &person : nullptr;
    };
    const MATCH_STORY_SERVICES& stories = service<MATCH_STORY_SERVICES>();
    for (int side = 0; side < 2; ++side) {
        const std::int32_t own = side == 0 ? S.home_id : S.away_id;
        if (is_national_side(own)) continue;
        for (const MATCH_PLAYER_LINE& L : S.teams[side].lines) {
            if (!L.sent_off) continue;
            STAFF* person = player_of_line(L);
            // The player must belong to the club he was sent off for, not merely have played for
            // it.
            if (!person || person->club != own) continue;
            // The clash the engine saw is told from its own incident.
            const bool told = std::any_of(incidents.begin(), incidents.end(), [&](const MATCH_INCIDENT& item) {
                return item.kind == 130 && item.person == person->id && item.club == own;
            });
            // A draw on top of 3000 sets the bar, so better known players make the story more
            // often.
            if (told || !(random_number(3500) + 3000 < L.current_reputation)) continue;
            // The opponent involved: the opposing player fouled most often (the first of them on the sheet).
            STAFF* opponent = nullptr;
            // Starting at -1 lets an opponent who was not fouled at all be chosen, and the strict
            // comparison below keeps the first of equals.
            int fouled = -1;
            for (const MATCH_PLAYER_LINE& O : S.teams[1 - side].lines) {
                STAFF* other = O.pitch_state == 251 ? nullptr : player_of_line(O);
                if (other && O.fouled > fouled) {
                    opponent = other;
                    fouled = O.fouled;
                }
            }
            if (opponent) stories.clash_story(*person, *opponent, F);
        }
    }
}

// Raises at most one story for the club: a player's relief at a win after a poor run, or else a
// young player's first chance.
void send_after_match_player_stories(CLUB* club, CLUB* opponent, const FIXTURE* F, int run, const MATCH_STATS_BLOCK& S)
{
    if (!club || !opponent || !F) {
        REPORT_ERROR();
        return;
    }
    DATABASE_TABLES& db = database_tables();
    if (!db.staff.get(club->manager)) return;
    const bool human = human_managed(club, 0, 1);
    // Without a human manager, a club below 4750 in reputation goes on only when the draw comes
    // out as 0.
    if (!human && club->reputation < 4750 && random_number(100) != 0) return;
    const MATCH_STORY_SERVICES& stories = service<MATCH_STORY_SERVICES>();
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const bool both_first = F->home_level && F->away_level;
    const bool national = is_national_side(club->id);
    if (is_fixture_won_by(F, club) && both_first && !national) {
        for (int k = 0; k < 50; ++k) {
            STAFF* person = db.staff.get(club->squad[k]);
            if (!person) continue;
            const STAFF_CONTRACT* contract = contracts.get_contract(*person);
            const PLAYER* player = db.players.get(person->player);
            if (!contract || contract->grievances || !player) continue;
            if (player->current_reputation <= 4250 || person->personal_89[0] <= 5 || person->personal_87 <= 15 ||
                person->determination <= 10)
                continue;
            // The run is the same for the whole squad, so a short one ends the search at once.
            // Clubs not run by a human stop here too, because run_value gave them 0.
            if (static_cast<std::int8_t>(run) <= 2) break;
            // A draw of 0 passes over this player and the search goes on with the next one who
            // qualifies. Otherwise the story is sent and no second one follows.
            if (random_number(run) != 0) {
                stories.turn_of_fortune_news(*person, *club, *opponent, run);
                return;
            }
        }
    }
    const TEAM_STATS_BLOCK& team = S.teams[club->id == S.home_id ? 0 : 1];
    // The first-chance story is kept to first-team matches in the club's own division, whether won
    // or not.
    if (!both_first || F->comp_id != club->division || national) return;
    // The first player on the sheet who fits gets the story: at least one pass, 20 or younger,
    // under contract without grievances, and a reputation below 4250.
    for (const MATCH_PLAYER_LINE& L : team.lines) {
        if (L.person < 0 || L.passes == 0) continue;
        STAFF* person = db.staff.get(L.person);
        if (!person || L.person >= db.staff.count) continue;
        const PLAYER* player = db.players.get(person->player);
        const STAFF_CONTRACT* contract = contracts.get_contract(*person);
        if (!player || person->age > 20 || !contract || contract->grievances) continue;
        if (person->personal_89[0] <= 15 || person->personal_87 <= 10 + random_number(5) || player->current_reputation >= 4250)
            continue;
        stories.first_chance_news(*person, *club);
        return;
    }
}
