// What the club history screen reads of the records and history: a club's league seasons, its cup runs with
// the caption of the point it reached, its landmark events and whether a club record kind applies to it.
// Installed by the shell once the records exist. Default: no history is kept, so every list is empty and no
// record applies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "base/date.h"

struct CLUB;

// One season of a club in a league: its final (or current) position from 0 and its totals.
struct CLUB_LEAGUE_SEASON_LINE {
    std::int32_t comp_id = -1;
    std::int16_t year = 0;
    int position = 0;
    int played = 0, won = 0, drawn = 0, lost = 0;
    int goals_for = 0, goals_against = 0, points = 0;
};

// One season of a club in a cup: the competition's caption of the point it reached (may be empty).
struct CLUB_CUP_RUN_LINE {
    std::int32_t comp_id = -1;
    std::int16_t year = 0;
    std::string stage;
};

// One landmark event of a club: its date and its text with its linked names.
struct CLUB_LANDMARK_LINE {
    DATE date;
    std::unique_ptr<COMP_TEXT> text;
};

class CLUB_HISTORY_QUERIES {
public:
    virtual ~CLUB_HISTORY_QUERIES() = default;
    // The current season first when the club is in a league, then the past seasons newest first.
    virtual std::vector<CLUB_LEAGUE_SEASON_LINE> league_seasons(const CLUB&) const { return {}; }
    // The running cups first, then the past ones newest first.
    virtual std::vector<CLUB_CUP_RUN_LINE> cup_runs(const CLUB&) const { return {}; }
    // The landmark events newest first: `skip` of them left out and at most `most` listed (negative: all);
    // the number of events in the whole chain.
    virtual int landmarks(const CLUB&, int /*skip*/, int /*most*/, std::vector<CLUB_LANDMARK_LINE>& out) const
    {
        out.clear();
        return 0;
    }
    // Whether the club record kind (1-32) applies to the club in the scope (1 modern day, 2 this season).
    virtual bool record_applies(int /*kind*/, const CLUB&, int /*scope*/) const { return false; }
};
