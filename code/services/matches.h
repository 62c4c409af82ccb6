// What the match engine offers outside matches: how well a person plays a position. Installed by the shell.
#pragma once

#include <cstdint>

struct STAFF;

inline constexpr int rating_ignores_condition = 0x800;

// Default: every rating is 0.
class MATCH_SERVICES {
public:
    virtual ~MATCH_SERVICES() = default;
    // The person's rating at a position code (position and side bits) under the picker's option flags, for
    // a club id and by a manager's person id (-1 none each), with a minimum (-1 none).
    virtual int get_player_position_rating(const STAFF&, std::uint16_t /*position*/, int /*flags*/, int /*club*/,
                                           int /*minimum*/, int /*manager*/) const
    {
        return 0;
    }
};
