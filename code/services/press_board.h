// What the press asks of the boards (the managers' confidence records): the board's, the supporters' and the
// players' confidence in the club's manager and the season's aims. Installed by the shell from the manager
// manager.
#pragma once

#include <cstdint>

struct CLUB;

inline constexpr int press_board_confidence = 0;
inline constexpr int press_supporters_confidence = 1;
inline constexpr int press_players_confidence = 2;

// Defaults: no confidence record exists, so the press moves nothing.
class PRESS_BOARD_CALLS {
public:
    virtual ~PRESS_BOARD_CALLS() = default;
    // The club's three confidence values (board, supporters, players) and its season-aims word; false when
    // the club has no record.
    virtual bool get_confidence(const CLUB&, std::int16_t (&/*values*/)[3], std::uint16_t& /*aims*/) const { return false; }
    // Sets one of the three values (kept within 1..10,000).
    virtual void set_confidence(const CLUB&, int /*which*/, int /*value*/) const {}
    virtual void set_aims(const CLUB&, std::uint16_t) const {}
};
