// What the friendlies offer the news texts and the competition texts. Installed by the shell once the
// friendlies object exists.
#pragma once

#include <cstdint>

#include "base/date.h"

// A friendly tournament slot as the news texts need it.
struct FRIENDLY_TOURNAMENT_INFO {
    DATE start;
    char name[64] = {};
};

// Defaults (no friendlies object): every competition's dates are allowed, no tournament slot is in use, and
// every offer or invitation still stands (nothing is added to its text).
class FRIENDLY_NEWS_CALLS {
public:
    virtual ~FRIENDLY_NEWS_CALLS() = default;
    // False only for a friendly tournament outside 7 days either side of its start, or whose slot is free.
    virtual bool is_date_allowed(std::int32_t /*comp_id*/, const DATE& /*date*/) const { return true; }
    // The tournament slot in use (starting on the date when one is given): true and its start and name.
    virtual bool get_tournament_slot(std::int32_t /*slot*/, const DATE* /*date*/, FRIENDLY_TOURNAMENT_INFO* /*out*/) const
    {
        return false;
    }
    // 1 when the friendly offer can still be answered; else 0 and the reason written into the buffer.
    virtual int check_friendly_still_valid(std::int32_t /*home*/, std::int32_t /*other*/, std::int32_t /*invited*/,
                                           std::int32_t /*day*/, std::int32_t /*year*/, std::int32_t /*proposer*/,
                                           char* /*buffer*/, int /*size*/) const
    {
        return 1;
    }
    // The same for a tournament invitation.
    virtual int check_tournament_still_valid(std::int32_t /*invited*/, std::int32_t /*slot*/, char* /*buffer*/,
                                             int /*size*/) const
    {
        return 1;
    }
};
