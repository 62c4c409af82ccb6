// What the continental seeding offers the competitions. Installed by the shell once the seeding exists.
#pragma once

#include <cstdint>

// Default: no seeding object runs, so the beaten semi-finalists of the national cups are not kept.
class CONTINENTAL_SEEDING_SERVICES {
public:
    virtual ~CONTINENTAL_SEEDING_SERVICES() = default;
    // The two beaten semi-finalists (club ids, -1 none) of a competition's main cup.
    virtual void record_cup_semi_finalists(std::int32_t /*comp_id*/, std::int32_t /*club*/, std::int32_t /*club*/) const {}
};
