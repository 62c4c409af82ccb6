/*
 * Answers the finances' questions by asking the manager that holds the record, looked up afresh at
 * the call. A manager, competition, row or contract that is missing is no error: the answer is
 * then 0 or false, or nothing is done.
 */
#include "code/shell/finance_world_answers.h"

#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/contract/contract_manager.h"
#include "code/database/records/club_record.h"
#include "code/manager/manager_manager.h"
#include "code/media/media.h"
#include "code/shell/game_members.h"

// The board's record keeps its confidence values in [0] (the board's own) and [1]; the finances read [1].
std::int32_t FINANCE_WORLD_ANSWERS::get_board_confidence(const CLUB& club) const
{
    MANAGER_MANAGER* boards = running_manager_manager();
    const MANAGER_CONFIDENCE* record = boards ? boards->get_confidence(&club) : nullptr;
    if (!record) return 0;
    const std::int16_t second = record->confidence[1];
    return second;
}

bool FINANCE_WORLD_ANSWERS::get_league_attendance(const CLUB& club, std::int64_t* total, std::int32_t* games) const
{
    COMP* division = get_comp_object(club.division);
    const COMP_TEAM_STATS* row = division && division->stats ? division->stats->find_team_stats(club.id) : nullptr;
    // Without a row the two results are left as they were, so the caller must go by the return
    // value; either pointer may be null.
    if (!row) return false;
    if (total) *total = row->home_attendance;
    if (games) *games = row->home_games;
    return true;
}

void FINANCE_WORLD_ANSWERS::add_grievances(const STAFF& person, const CLUB& club, std::int32_t bits) const
{
    CONTRACT_MANAGER* contracts = running_contract_manager();
    const STAFF_CONTRACT* held = contracts ? contracts->get_contract_with_club(person, club) : nullptr;
    // held points to const, so the cast is what lets the grievance bits be added to it.
    if (held) const_cast<STAFF_CONTRACT*>(held)->add_grievances(static_cast<std::uint32_t>(bits), nullptr);
}

void FINANCE_WORLD_ANSWERS::report_financial_trouble(const CLUB& club) const
{
    if (MEDIA* media = get_media()) media->generate_finance_story(club);
}
