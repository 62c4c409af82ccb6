// The steps of result processing that reach the running game's modules: each played match goes, as a
// played-match record made from its statistics block, to the discipline manager, the injuries and the season
// statistics, and with its crowd and gate to the clubs' accounts; and their season closes. Installed by
// install_game_services.
#pragma once

#include "code/services/match_results.h"
#include "code/services/season_ends.h"

struct FINANCE_MATCH;
struct FIXTURE;
struct PLAYED_MATCH;

// A club match's terms for the accounts: a match on neutral ground shares its gate; kinds 1 and 9 are
// friendlies; a match moved for live television carries its broadcast code. False for a match the accounts
// do not keep (a reserve side plays in it).
bool finance_terms(const FIXTURE& fixture, FINANCE_MATCH& out);

class GAME_MATCH_RESULTS final : public MATCH_RESULT_SERVICES {
public:
    // A step whose module is not a member of the running game does nothing.
    void process_fixture(RESULT_STEP step, const FIXTURE& fixture, const MATCH_STATS_BLOCK& block) const override;
    // The fan-out with one played-match record made for the match.
    void process_result(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block, bool abandoned,
                        bool reserve_comp) const override;
    // The listed steps with one played-match record made for the match.
    void process_steps(std::span<const RESULT_STEP> steps, const FIXTURE& fixture, const MATCH_STATS_BLOCK& block) const override;
    // The gate money of a first-team match made from a calendar fixture, by the finances' rule.
    std::int32_t get_gate_receipts(const MATCH_FIXTURE& match, std::int32_t attendance) const override;
    // The reserve competitions drop the matches a club can no longer play.
    void remove_unplayable_fixtures() const override;

private:
    void run_step(RESULT_STEP step, const FIXTURE& fixture, const MATCH_STATS_BLOCK& block,
                  const PLAYED_MATCH& match) const;
};

// The season closes of the players' modules: the statistics roll over the day before a calendar's season
// change, and the discipline's bodies start a competition's new season. The staff and club records close
// their season; the simulated statistics keep their defaults here.
class PLAYER_SEASON_CLOSES final : public SEASON_CLOSE_SERVICES {
public:
    void roll_over_player_stats(int calendar) const override;
    void reset_discipline_season(std::int32_t comp) const override;
    void close_staff_records(const KEY_NATION& calendar) const override;
    void close_club_records(const KEY_NATION& calendar) const override;
};
