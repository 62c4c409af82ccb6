#include "code/matchday/matchday_calls.h"

#include <memory>

#include "code/matchday/match_day.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/officials_manager.h"
#include "code/matchday/simulated_stats.h"
#include "code/matchday/weather.h"

void MATCH_DAY_RUNNER::play_matches(const DATE& today, std::uint8_t time_of_day, int screens) const
{
    // A match day left open by an earlier pass is closed first: there is one current match day at a time.
    free_current_match_day();
    auto day = std::make_unique<MATCH_DAY>(today, time_of_day);
    set_current_match_day(day.release());
    MATCH_DAY* current = get_current_match_day();
    // Only a pass with the human managers' screens shows the day and lets them watch their matches.
    match_day_settings().watch_screens = screens != 0;
    if (screens) current->show_match_day_screen();
    current->play();
}

void MATCH_DAY_RUNNER::close_matches(int screens) const
{
    MATCH_DAY* current = get_current_match_day();
    if (!current) return;
    match_day_settings().watch_screens = screens != 0;
    if (screens) current->show_match_day_screen();
    free_current_match_day();
}

void MATCH_DAY_RUNNER::weather_daily_drift() const
{
    if (WEATHER* weather = get_weather()) weather->daily_update();
}

void MATCH_DAY_RUNNER::officials_daily_update() const
{
    if (OFFICIALS_MANAGER* officials = get_officials_manager()) officials->clear_daily_flags();
}

void MATCH_DAY_RUNNER::replace_retired_officials(const CLUB_COMP& competition) const
{
    if (OFFICIALS_MANAGER* officials = get_officials_manager()) officials->replace_retired_officials(&competition);
}

void MATCH_DAY_RUNNER::simulated_stats_daily_update() const
{
    if (SIMULATED_STATS* stats = get_simulated_stats()) stats->daily_update();
}

void free_current_match_day()
{
    std::unique_ptr<MATCH_DAY> day(get_current_match_day());
    set_current_match_day(nullptr);
    if (day) day->clear();
}
