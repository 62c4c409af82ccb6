// What the game shell's options offer the subsystems. Installed by the shell.
#pragma once

inline constexpr int wage_display_weekly = 0;
inline constexpr int wage_display_monthly = 1;
inline constexpr int wage_display_annual = 2;

// Default: wages are shown per week.
class GAME_OPTION_SERVICES {
public:
    virtual ~GAME_OPTION_SERVICES() = default;
    virtual int wage_display_unit() const { return wage_display_weekly; }
};
