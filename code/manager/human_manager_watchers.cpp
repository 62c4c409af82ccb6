/*
 * Passes the match day's questions about the human managers on to HUMAN_MANAGER, which holds their
 * records.
 */
#include "code/manager/human_manager_watchers.h"

#include "code/manager/human_manager.h"

bool HUMAN_MANAGER_WATCHERS::is_followed_fixture(std::int32_t fixture, const STAFF& person) const
{
    // HUMAN_MANAGER reports an error for a negative fixture; here such an id simply gets false
    // without one.
    return fixture >= 0 && humans_.is_followed_fixture(fixture, &person) != 0;
}

bool HUMAN_MANAGER_WATCHERS::any_follows_fixture(std::int32_t fixture) const
{
    return fixture >= 0 && humans_.any_follows_fixture(fixture) != 0;
}

void HUMAN_MANAGER_WATCHERS::drop_invalid_followed_fixtures() const { humans_.check_followed_fixtures(); }

std::int16_t HUMAN_MANAGER_WATCHERS::get_commentary_speed(const STAFF& person) const
{
    return humans_.get_commentary_speed(&person);
}

void HUMAN_MANAGER_WATCHERS::set_commentary_speed(std::int16_t speed, const STAFF& person) const
{
    humans_.set_commentary_speed(speed, &person);
}

void HUMAN_MANAGER_WATCHERS::end_holiday(const STAFF& person) const
{
    // Asked first, so that set_on_holiday is not called for a manager who is not away.
    if (humans_.is_on_holiday(&person)) humans_.set_on_holiday(0, &person);
}
