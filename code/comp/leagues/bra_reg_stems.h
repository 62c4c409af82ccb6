// The twelve Brazilian state championships, one class per stem, each built from its own file with its values
// (bra_reg.h has the two shapes they take).
#pragma once

#include <cstdint>

#include "code/comp/leagues/bra_reg.h"

// Gives each state championship its own type while leaving the behaviour to its base class. A
// class here adds only a constructor, taking the season year and the competition record, and one
// constant set of values. Nine derive from BRA_STATE_LEAGUE; Minas Gerais, Parana and Rio derive
// from BRA_PERIOD_LEAGUE, so changing a base changes how that championship is played.
class bra_reg_bahia : public BRA_STATE_LEAGUE {
public:
    bra_reg_bahia(std::int16_t season_year, CLUB_COMP* record);
    // Static, so one set serves every season's object and a base constructor can be handed it; an
    // ordinary member would not yet be constructed at that point. It is only declared here and
    // needs exactly one definition in a source file.
    static const BRA_STATE_VALUES values;
};

class bra_reg_central : public BRA_STATE_LEAGUE {
public:
    bra_reg_central(std::int16_t season_year, CLUB_COMP* record);
    static const BRA_STATE_VALUES values;
};

class bra_reg_gaucho : public BRA_STATE_LEAGUE {
public:
    bra_reg_gaucho(std::int16_t season_year, CLUB_COMP* record);
    static const BRA_STATE_VALUES values;
};

class bra_reg_goias : public BRA_STATE_LEAGUE {
public:
    bra_reg_goias(std::int16_t season_year, CLUB_COMP* record);
    static const BRA_STATE_VALUES values;
};

class bra_reg_minas_gerais : public BRA_PERIOD_LEAGUE {
public:
    bra_reg_minas_gerais(std::int16_t season_year, CLUB_COMP* record);
    // The same values type as the championships on the other base, so the base class alone, not
    // the type of the values, selects the period form.
    static const BRA_STATE_VALUES values;
};

class bra_reg_north : public BRA_STATE_LEAGUE {
public:
    bra_reg_north(std::int16_t season_year, CLUB_COMP* record);
    static const BRA_STATE_VALUES values;
};

class bra_reg_northeast : public BRA_STATE_LEAGUE {
public:
    bra_reg_northeast(std::int16_t season_year, CLUB_COMP* record);
    static const BRA_STATE_VALUES values;
};

class bra_reg_parana : public BRA_PERIOD_LEAGUE {
public:
    bra_reg_parana(std::int16_t season_year, CLUB_COMP* record);
    static const BRA_STATE_VALUES values;
};

class bra_reg_pern : public BRA_STATE_LEAGUE {
public:
    bra_reg_pern(std::int16_t season_year, CLUB_COMP* record);
    static const BRA_STATE_VALUES values;
};

class bra_reg_rio : public BRA_PERIOD_LEAGUE {
public:
    bra_reg_rio(std::int16_t season_year, CLUB_COMP* record);
    static const BRA_STATE_VALUES values;
};

class bra_reg_santa : public BRA_STATE_LEAGUE {
public:
    bra_reg_santa(std::int16_t season_year, CLUB_COMP* record);
    static const BRA_STATE_VALUES values;
};

class bra_reg_sp : public BRA_STATE_LEAGUE {
public:
    bra_reg_sp(std::int16_t season_year, CLUB_COMP* record);
    static const BRA_STATE_VALUES values;
};
