// What the continental seeding and the squad manager offer the competitions. Installed by the shell once they
// exist. Defaults: without the seeding no nation has continental places (the answer is false and nothing is
// booked), the beaten semi-finalists of the national cups are not kept, and without the squad manager no squad
// numbers are given.
#pragma once

#include <cstdint>

class COMP;
struct NATION;

class SEEDING_CALLS {
public:
    virtual ~SEEDING_CALLS() = default;
    // The nation's European Cup and UEFA Cup places; false when the seeding does not exist.
    virtual bool get_nation_places(const NATION& /*nation*/, int* /*european_cup*/, int* /*uefa_cup*/) const
    {
        return false;
    }
    virtual void assign_comp_squad_numbers(COMP& /*comp*/, int /*flag*/, int /*forced*/) const {}
};

class CONTINENTAL_SEEDING_SERVICES {
public:
    virtual ~CONTINENTAL_SEEDING_SERVICES() = default;
    // The two beaten semi-finalists (club ids, -1 none) of a competition's main cup.
    virtual void record_cup_semi_finalists(std::int32_t /*comp_id*/, std::int32_t /*club*/, std::int32_t /*club*/) const {}
};
