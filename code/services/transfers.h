// What the transfer market offers. Installed by the shell.
#pragma once

#include <cstdint>

struct STAFF;

// Default: no transfer is arranged.
class TRANSFER_SERVICES {
public:
    virtual ~TRANSFER_SERVICES() = default;
    // Whether one of the player's transfer offers has been agreed and waits for the move date.
    virtual bool is_transfer_arranged(const STAFF&) const { return false; }
};

struct CLUB;
struct MATCH_FIXTURE;

// A work permit as the team picker reads it: two appearance counts.
struct WORK_PERMIT {
    std::uint16_t appearances_needed = 0;
    std::uint16_t appearances_missed = 0;
};

// A competition's squad rule that a chosen side breaks: kind 0 none, 1 non-EU players, 2 foreign players,
// 3 players over an age; the age limit; how many restricted players there are among the eleven, among the
// substitutes and in all; how many are allowed.
#pragma pack(push, 1)
struct SQUAD_RULE {
    std::uint8_t kind = 0;
    std::uint8_t age_limit = 0;
    std::uint8_t starters = 0;
    std::uint8_t substitutes = 0;
    std::uint8_t total = 0;
    std::uint8_t allowed = 0;
};
#pragma pack(pop)
static_assert(sizeof(SQUAD_RULE) == 6);

// The transfer rules that bear on picking a side. Defaults: no player needs a work permit or holds one,
// every player is eligible, and no competition has a squad rule.
class TRANSFER_RULE_SERVICES {
public:
    virtual ~TRANSFER_RULE_SERVICES() = default;
    // His work permit, or null.
    virtual const WORK_PERMIT* get_work_permit(const STAFF&) const { return nullptr; }
    // Whether the club's nation asks for a permit he does not hold (`ignore_held`: whether one held counts).
    virtual bool needs_work_permit(const STAFF&, const CLUB&, int /*ignore_held*/) const { return false; }
    // 0 when he may play in the competition under the transfer rules.
    virtual int check_player_eligibility(const STAFF&, std::int32_t /*comp_id*/) const { return 0; }
    // 1 when the chosen players break the fixture's squad rule; `rule` tells which (cleared otherwise).
    virtual int check_squad_selection_rules(const CLUB&, const MATCH_FIXTURE*, STAFF* const* /*chosen*/, int /*count*/,
                                            SQUAD_RULE& rule) const
    {
        rule = SQUAD_RULE{};
        return 0;
    }
};

// What the injuries ask of the transfer market. Defaults: no shortlists and nobody interested.
class INJURY_MARKET_CALLS {
public:
    virtual ~INJURY_MARKET_CALLS() = default;
    // A computer club loses a player for a long time: its shortlist becomes urgent.
    virtual void set_shortlist_urgent(const CLUB&) const {}
    // Every club that shortlists the player becomes urgent.
    virtual void flag_clubs_shortlisting(const STAFF&) const {}
    // Clubs likely to want the player (at most `limit` ids written), for the news of a long injury.
    virtual int get_interested_clubs(const STAFF&, int /*flags*/, std::int32_t* /*clubs*/, int /*limit*/) const { return 0; }
};
