// What the continental seeding and the squad manager offer the leagues. Installed by the shell once they
// exist. Defaults: without the seeding no nation has continental places (the answer is false and nothing is
// booked), and without the squad manager no squad numbers are given.
#pragma once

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
