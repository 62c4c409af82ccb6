// What the managers' subsystem offers: who controls which club. Installed by the shell.
#pragma once

#include <cstdint>

// The human managers' own records: their services live beside this header.
#include "code/services/human_managers.h"

struct STAFF;
struct CLUB;

// Default: no club is managed by a human.
class MANAGER_SERVICES {
public:
    virtual ~MANAGER_SERVICES() = default;
    // Whether the club's manager is one of the human managers.
    virtual bool is_human_managed_club(const CLUB&, int /*include_inactive*/, int /*first_team*/,
                                       const STAFF* /*person*/, int /*any_team*/) const
    {
        return false;
    }
};
