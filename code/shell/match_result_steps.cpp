/*
 * Passes each played match on to the modules of the running game and closes their seasons. The
 * public entry points build one played-match record from the fixture and its statistics block, and
 * run_step turns each step into a call on the module that owns it. process_result walks the whole
 * fan-out table and then sends the league news, while the other two run chosen steps. Modules are
 * looked up at every call, so a step whose module is absent passes without effect.
 */
#include "code/shell/match_result_steps.h"

#include "code/comp/reserves.h"

#include "code/contract/contract_manager.h"
#include "code/matchday/matchday_common.h"

#include "code/award/award_manager.h"
#include "code/award/records/club_records.h"
#include "code/award/records/staff_records.h"

#include "code/comp/fix_man.h"
#include "code/comp/friendly.h"
#include "code/comp/national/national_teams.h"
#include "code/database/game_state.h"
#include "code/finance/discipline.h"
#include "code/finance/finance.h"
#include "code/matchday/match_stats_block.h"
#include "code/matchday/played_match_block.h"
#include "code/people/injury.h"
#include "code/people/player_stats.h"
#include "code/scouting/fog_of_war.h"
#include "code/scouting/scout_manager.h"
#include "code/services/fixtures.h"
#include "code/services/people.h"
#include "code/services/played_match.h"
#include "code/services/service_slot.h"
#include "code/shell/board_match_link.h"
#include "code/shell/game_members.h"
#include "code/manager/manager_manager.h"
#include "code/transfer/transfer_manager.h"

bool finance_terms(const FIXTURE& fixture, FINANCE_MATCH& out)
{
    // A level of 0 on either side marks a match outside the accounts. out is left untouched then,
    // so callers must test the result before they use it.
    if (!fixture.home_level || !fixture.away_level) return false;
    out.home = fixture.home_id;
    out.away = fixture.away_id;
    out.competition = fixture.comp_id;
    out.shared_gate = fixture.venue_flag != 0;
    out.friendly = fixture.kind == 1 || fixture.kind == 9;
    // The broadcast code the fixture was moved to (255, not broadcast, reads as -1).
    out.tv_level = static_cast<std::int8_t>(fixture.coverage_code);
    out.kind = fixture.kind;
    out.stadium = fixture.stadium_id;
    // The crowd and the gate are not set here, since the fixture does not hold them; the finances
    // step adds them from the block.
    out.home_side_code = static_cast<std::int8_t>(fixture.home_level);
    return true;
}

std::int32_t GAME_MATCH_RESULTS::get_gate_receipts(const MATCH_FIXTURE& match, std::int32_t attendance) const
{
    FINANCE* finance = get_finance();
    FINANCE_MATCH terms;
    // The calendar pointer is tested before finance_terms dereferences it. A match without a
    // calendar fixture, or one the accounts do not keep, brings 0.
    if (!finance || !match.calendar || !finance_terms(*match.calendar, terms)) return 0;
    return finance->get_gate_receipts(&terms, attendance);
}

void GAME_MATCH_RESULTS::run_step(RESULT_STEP step, const FIXTURE& fixture, const MATCH_STATS_BLOCK& block,
                                  const PLAYED_MATCH& match) const
{
    // Each module is a member of the running game while its service is installed.
    switch (step) {
    case RESULT_STEP::contracts:
        if (CONTRACT_MANAGER* contracts = running_contract_manager())
            contracts->update_after_match(to_match_fixture(fixture), block);
        break;
    case RESULT_STEP::discipline:
        // get_discipline() gives no pointer to test, so the installed service is asked for first.
        // The injuries and the player statistics follow the same pattern.
        if (find_service<DISCIPLINE_SERVICES>()) get_discipline().process_match(fixture, match);
        break;
    case RESULT_STEP::national_teams:
        if (national_teams) national_teams->after_match(fixture, match);
        break;
    case RESULT_STEP::injuries:
        if (find_service<INJURY_SERVICES>()) get_injury().process_match(match);
        break;
    case RESULT_STEP::player_stats:
        if (find_service<PLAYER_STATS_SERVICES>()) get_player_stats().add_match_stats(match);
        break;
    case RESULT_STEP::transfers:
        if (TRANSFER_MANAGER* market = get_transfer_manager()) market->process_match_appearances(match);
        break;
    case RESULT_STEP::managers:
        // The boards judge a match in a form of their own, made from the fixture and the block.
        if (MANAGER_MANAGER* boards = running_manager_manager()) boards->process_match_result(board_match_from(fixture, &block));
        break;
    case RESULT_STEP::club_records:
        if (CLUB_RECORDS* records = get_club_records()) records->process_fixture(&fixture, &block);
        break;
    case RESULT_STEP::staff_records:
        if (STAFF_RECORDS* records = get_staff_records()) records->process_fixture(fixture, block);
        break;
    case RESULT_STEP::awards:
        if (AWARD_MANAGER* awards = get_award_manager()) awards->process_fixture(fixture, block);
        break;
    case RESULT_STEP::finances:
        if (FINANCE* finance = get_finance()) {
            FINANCE_MATCH terms;
            // This break leaves the whole switch, so nothing is booked for a match that has no
            // terms.
            if (!finance_terms(fixture, terms)) break;
            // The crowd and gate come from the block of the played match; they are not worked out
            // again through get_gate_receipts.
            terms.attendance = block.attendance;
            terms.gate_receipts = block.gate_receipts;
            finance->process_match(&terms);
        }
        break;
    case RESULT_STEP::scouting:
        if (SCOUT_MANAGER* scouts = get_scout_manager()) scouts->process_fixture(fixture, block);
        break;
    case RESULT_STEP::fog_of_war:
        // The fog needs both its manager and the masking setting; with masking off the match
        // leaves it unchanged.
        if (FOG_OF_WAR_MANAGER* fog = get_fog_of_war_manager(); fog && attribute_masking_on()) fog->process_match(fixture, block);
        break;
    default: break;
    }
}

void GAME_MATCH_RESULTS::process_fixture(RESULT_STEP step, const FIXTURE& fixture, const MATCH_STATS_BLOCK& block) const
{
    // Builds a new record at every call. A caller with several steps for one match does better
    // with process_steps, which builds it once.
    run_step(step, fixture, block, played_match_from_block(fixture, block));
}

void GAME_MATCH_RESULTS::process_steps(std::span<const RESULT_STEP> steps, const FIXTURE& fixture,
                                       const MATCH_STATS_BLOCK& block) const
{
    // The record is made from the fixture and the block, which no step changes (as for the whole fan-out).
    const PLAYED_MATCH match = played_match_from_block(fixture, block);
    // Steps run in the order given, and one listed twice runs twice.
    for (const RESULT_STEP step : steps) run_step(step, fixture, block, match);
}

void GAME_MATCH_RESULTS::process_result(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block, bool abandoned,
                                        bool reserve_comp) const
{
    const PLAYED_MATCH match = played_match_from_block(fixture, block);
    {
        // The contracts' and the market's steps both ask the players left out whether they are away with a
        // national side. No step adds, moves or removes a national side's fixture (a board's appeal moves a
        // club's league match at most), so whether a side has a fixture around the day is looked up once a
        // side for the whole result.
        const DUTY_ANSWERS_HELD duty_answers(national_teams);
        // Rows run in table order, and each flag narrows them. An ordinary match takes all rows,
        // an abandoned one those marked abandoned, a reserve match those marked reserve_comp, and
        // an abandoned reserve match those with both marks. The enclosing braces end the held duty
        // answers once the last step is done.
        for (const RESULT_ROW& row : result_fan_out)
            if ((!abandoned || row.abandoned) && (!reserve_comp || row.reserve_comp))
                run_step(row.step, fixture, block, match);
    }
    // Sent after the steps, so the news is written when the modules have already taken in the
    // result.
    if (!abandoned && !reserve_comp) send_league_result_news(fixture);
}

void PLAYER_SEASON_CLOSES::roll_over_player_stats(int calendar) const
{
    // The statistics roll over for a whole calendar at once, whereas the discipline season below
    // is reset for one competition.
    if (find_service<PLAYER_STATS_SERVICES>()) get_player_stats().season_roll_over(calendar);
}

void PLAYER_SEASON_CLOSES::close_staff_records(const KEY_NATION& calendar) const
{
    // Without staff records there is nothing to close and the call returns quietly; the club
    // records behave alike.
    if (STAFF_RECORDS* records = get_staff_records()) records->end_nation_season(calendar);
}

void PLAYER_SEASON_CLOSES::close_club_records(const KEY_NATION& calendar) const
{
    if (CLUB_RECORDS* records = get_club_records()) records->end_season(calendar);
}

void PLAYER_SEASON_CLOSES::reset_discipline_season(std::int32_t comp) const
{
    if (find_service<DISCIPLINE_SERVICES>()) get_discipline().new_season(comp);
}

void GAME_MATCH_RESULTS::remove_unplayable_fixtures() const
{
    // The reserves and the friendlies are handled independently, so the absence of one module does
    // not hold back the other.
    if (RESERVES* reserves = get_reserves()) reserves->remove_unplayable_fixtures();
    const GAME_STATE& state = game_state();
    // The friendlies also need the current date and time of day, which are read from the game
    // state at the moment of the call.
    if (FRIENDLY* friendly = get_friendly()) friendly->cancel_friendlies_without_players(state.today, state.time_of_day);
}
