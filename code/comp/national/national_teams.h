// The national teams: for now the owner of the world ranking, which it builds (from the saved game or
// fresh), passes each day and each match between two national sides, and saves with the game.
#pragma once

#include "base/date.h"
#include "code/comp/fifa_rankings.h"

class ZIP_ARCHIVE;

struct FIXTURE;

class NATIONAL_TEAMS {
public:
    // The ranking from fifa_rankings.dat of the archive, or fresh without one.
    NATIONAL_TEAMS(const DATE& game_start, ZIP_ARCHIVE* archive = nullptr);

    void daily_update(const DATE& today);
    // A played match between two senior or second national sides; 'B' internationals and Olympic matches
    // are not rated.
    void process_match(const FIXTURE& fixture);
    int save_to_disk(ZIP_ARCHIVE& archive) const;

    FIFA_RANKINGS& get_rankings() { return rankings_; }

private:
    FIFA_RANKINGS rankings_;
};

// The game's object, null between games.
extern NATIONAL_TEAMS* national_teams;
NATIONAL_TEAMS* create_national_teams(const DATE& game_start, ZIP_ARCHIVE* archive = nullptr);
void destroy_national_teams();
