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

struct DATE;

// The transfer market and the computer clubs' shortlists as the day road drives them. Defaults: no transfer
// manager and no shortlists, so no part of the day moves the market, no club has a live shortlist entry and
// every shortlist counts as refreshed (state 2).
class TRANSFER_DAY_CALLS {
public:
    virtual ~TRANSFER_DAY_CALLS() = default;
    virtual void process_time_of_day(const DATE& /*today*/, std::uint8_t /*time_of_day*/) const {}
    // The evening's rebuild of the 16 position lists (flag 0) and their daily update.
    virtual void rebuild_position_lists(int /*flag*/) const {}
    virtual void update_position_lists() const {}
    // A club's shortlist record: its day counter (0-200) and state, the check for live entries (kind -1)
    // and the refresh.
    virtual int shortlist_days(std::int32_t /*club*/) const { return 0; }
    virtual void set_shortlist_days(std::int32_t /*club*/, int /*days*/) const {}
    virtual int shortlist_state(std::int32_t /*club*/) const { return 2; }
    virtual bool shortlist_has_live_entries(std::int32_t /*club*/) const { return false; }
    virtual void refresh_shortlist(std::int32_t /*club*/) const {}
    virtual void club_buying_step(std::int32_t /*club*/) const {}
    // The pre-game assessment of every club's squad and the creation of the shortlists.
    virtual void initial_assessment() const {}
};
