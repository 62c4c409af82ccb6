// What the fixture calendar asks of the subsystems that arrange friendlies, reserve matches, national squads,
// cup ties and league statistics. Each class is installed by the shell once its provider exists;
// until then the defaults below are the calendar's "absent" answers.
#pragma once

#include <cstdint>

struct FIXTURE;

// The friendlies object. Defaults: no competition is a friendly competition, and nothing is cancelled (the
// calendar then removes the stored friendly itself).
class FRIENDLY_CALLS {
public:
    virtual ~FRIENDLY_CALLS() = default;
    virtual bool is_friendly(std::int32_t /*comp_id*/) const { return false; }
    // Cancels a friendly that a competitive match displaces, removing it from the calendar; 1 when it did so.
    virtual int cancel_friendly_fixture(const FIXTURE& /*fixture*/, std::int32_t /*club_or_minus_1*/) const { return 0; }
};

// The reserve competition. Defaults: no reserve matches and no companion internationals are arranged.
class RESERVE_CALLS {
public:
    virtual ~RESERVE_CALLS() = default;
    virtual void arrange_fixtures(std::int16_t /*day*/, std::uint16_t /*year*/) const {}
    virtual void arrange_companion_internationals(const FIXTURE& /*fixture*/) const {}
};

// The national squads. Defaults: nothing is noted, and no date is refused for international duty.
class NATIONAL_DUTY_CALLS {
public:
    virtual ~NATIONAL_DUTY_CALLS() = default;
    virtual void register_fixture(const FIXTURE& /*fixture*/) const {}
    // 0 when a club of the fixture has more than two players away on international duty around the match.
    virtual int check_club_duty(const FIXTURE& /*fixture*/) const { return 1; }
};

// The cups. Default: the legs of a tie keep their labels.
class CUP_LEG_CALLS {
public:
    virtual ~CUP_LEG_CALLS() = default;
    // Puts the two legs of a tie of a cup (competition id, stage index -1 top level) back in date order.
    virtual void relabel_legs(std::int32_t /*comp_id*/, std::int8_t /*stage_index*/, std::int16_t /*round_key*/,
                              std::int32_t /*home_id*/, std::int32_t /*away_id*/) const {}
};

// A club's form in a league, for the crowd of its home matches.
struct LEAGUE_FORM {
    int winning_run = 0;
    int unbeaten_run = 0;
    int losing_run = 0;
    int winless_run = 0;
    int outcome[3] = {0, 0, 0};  // table position, best and worst final position still possible
    int games_played = 0;
    int strength_position = 0;   // the competition's ranking of its teams by strength
};

// The competition statistics. Default: no competition keeps statistics, so no form changes a crowd.
class COMP_FORM_CALLS {
public:
    virtual ~COMP_FORM_CALLS() = default;
    virtual bool get_league_form(std::int32_t /*comp_id*/, std::int32_t /*club_id*/, LEAGUE_FORM* /*out*/) const
    {
        return false;
    }
};
