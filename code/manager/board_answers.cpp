/*
 * Passes questions and notices from the transfer market and the match engine on to the manager
 * manager that running_ finds. It is looked up afresh in each call and not kept, so a change of
 * game needs no update here. When there is none, questions answer 0 or false and notices do
 * nothing.
 */
#include "code/manager/board_answers.h"

#include "code/manager/manager_manager.h"

int BOARD_ANSWERS::judge_deal(const STAFF& person, const CLUB* buyer, const CLUB* seller, std::int64_t expected_cost,
                              int flag) const
{
    MANAGER_MANAGER* boards = running_();
    const CLUB* deciding = flag ? buyer : seller;
    if (!boards || !deciding) return 0;
    const int verdict = boards->check_transfer_allowed(person, *deciding, expected_cost, flag ? 1 : 0);
    int market = 0;
    // Three verdict bits reach the market, each eight places lower, and the rest are dropped: a
    // verdict of 0x2201 answers 0x22.
    if (verdict & 0x200) market |= 0x02;
    if (verdict & 0x800) market |= 0x08;
    if (verdict & 0x2000) market |= 0x20;
    return market;
}

int BOARD_ANSWERS::check_release_objection(const STAFF& person, const CLUB& club) const
{
    MANAGER_MANAGER* boards = running_();
    return boards ? boards->check_release_allowed(person, club) : 0;
}

void BOARD_ANSWERS::report_release_objection(const STAFF& person, const CLUB& club, int objection) const
{
    if (MANAGER_MANAGER* boards = running_()) boards->send_release_reaction(person, club, objection);
}

void BOARD_ANSWERS::note_release(const STAFF& person, const CLUB& club) const
{
    if (MANAGER_MANAGER* boards = running_()) boards->react_to_release(person, club);
}

void BOARD_ANSWERS::note_completed_deal(const COMPLETED_DEAL& deal) const
{
    if (MANAGER_MANAGER* boards = running_()) boards->react_to_transfer(deal);
}

std::int16_t BOARD_ANSWERS::get_manager_confidence(const CLUB* club) const
{
    MANAGER_MANAGER* boards = running_();
    return boards ? boards->get_manager_confidence(club) : 0;
}

bool BOARD_ANSWERS::is_manager_under_pressure(const CLUB& club) const
{
    MANAGER_MANAGER* boards = running_();
    return boards && boards->is_club_in_crisis(&club);
}
