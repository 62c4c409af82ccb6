// What the ruling bodies (the disciplinary bodies of the competitions) offer. Installed by the shell.
#pragma once

#include <cstdint>

// Default: no ruling body exists, so a new season has nothing to start.
class RULING_BODY_SERVICES {
public:
    virtual ~RULING_BODY_SERVICES() = default;
    // Starts the new season of the ruling body at an index of the discipline table (255 never comes here).
    virtual void new_season(std::uint8_t /*ruling_body*/) const {}
};

// The continental seedings' daily update. Default: no seeding object, nothing happens.
class SEEDING_DAY_CALLS {
public:
    virtual ~SEEDING_DAY_CALLS() = default;
    virtual void uefa_seeding_update(int /*flag*/) const {}
};
