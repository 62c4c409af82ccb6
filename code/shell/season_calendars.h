// The playable nations' and competition bodies' season calendars as a member of the saved game
// ("season_calendars.dat"): the year each calendar's season date rules stand at moves on only on its season
// changes, so a load cannot make it again from the day it is loaded on. Form 1: byte 1, byte 35 (the
// calendars), then for each calendar in table order its start rule and its end rule (7 bytes each: int16 day,
// byte month, int16 year, int16 weekday) and its int16 base year. A game saved before the member existed
// keeps the calendars its load makes.
#pragma once

#include <memory>

#include "code/services/saved_game.h"

inline constexpr const char* season_calendars_member = "season_calendars.dat";

class SEASON_CALENDARS_MEMBER : public SAVED_GAME_OBJECT {
public:
    int save_to_disk(ZIP_ARCHIVE& archive, int kind, int format) const override;
};

// Reads the member and puts its rules and base years into the calendars (their season dates made again from
// them); null, with the calendars untouched, when the member is missing, short or out of range.
std::unique_ptr<SAVED_GAME_OBJECT> load_season_calendars_member(ZIP_ARCHIVE& archive);
