// What the news store offers the game shell's human turn. Installed by the shell once the news exists.
#pragma once

struct STAFF;

// Default: no manager has any news, so no news stops the game.
class NEWS_STORE_SERVICES {
public:
    virtual ~NEWS_STORE_SERVICES() = default;
    // Flag 0: whether the manager has any news at all; flag 1: whether he has an item that stops the game.
    virtual bool has_news(const STAFF& /*manager*/, int /*flag*/) const { return false; }
};
