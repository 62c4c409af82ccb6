// What match day hands on after each match: every subsystem that reacts to a played fixture, in the fixed
// order of result processing, and the few answers result processing asks for. Installed by the shell, which
// routes each step to its subsystem once that exists.
#pragma once

#include <cstdint>
#include <span>

struct FIXTURE;
struct MATCH_FIXTURE;
struct MATCH_STATS_BLOCK;
struct STAFF;
struct CLUB;

// The subsystems that take a played fixture and its statistics, in the order result processing calls them.
enum class RESULT_STEP : int {
    contracts,       // the contracts' after-match update
    discipline,      // the ruling body takes the cards
    national_teams,  // national squads' records
    injuries,        // injuries and condition
    reserves,        // the reserve sides (not for the reserve competition itself)
    player_stats,    // the players' season statistics
    transfers,       // the transfer market
    club_records,
    staff_records,
    awards,
    managers,        // the managers' confidence records
    finances,        // the clubs' match-day accounts
    scouting,
    fog_of_war,      // only while the fog-of-war option is on
};

// One row of the result fan-out: its step, and whether it runs for an abandoned match and for a match of the
// reserve competition.
struct RESULT_ROW {
    RESULT_STEP step;
    bool abandoned;
    bool reserve_comp;
};

// The steps that follow a played match, in order; an abandoned match stops after the injuries. (The fog of
// war runs with the players' update before these, and only while its option is on.)
inline constexpr RESULT_ROW result_fan_out[] = {
    {RESULT_STEP::contracts, true, true},       {RESULT_STEP::discipline, true, true},
    {RESULT_STEP::national_teams, false, true}, {RESULT_STEP::injuries, true, true},
    {RESULT_STEP::reserves, false, false},      {RESULT_STEP::player_stats, false, true},
    {RESULT_STEP::transfers, false, true},      {RESULT_STEP::club_records, false, true},
    {RESULT_STEP::staff_records, false, true},  {RESULT_STEP::awards, false, true},
    {RESULT_STEP::managers, false, true},       {RESULT_STEP::finances, false, true},
    {RESULT_STEP::scouting, false, true},
};

// Defaults: no subsystem takes the result yet, so each step does nothing; a match earns no gate money.
class MATCH_RESULT_SERVICES {
public:
    virtual ~MATCH_RESULT_SERVICES() = default;
    virtual void process_fixture(RESULT_STEP, const FIXTURE&, const MATCH_STATS_BLOCK&) const {}
    // Every row of the fan-out that applies to the match, in order; by default each through process_fixture.
    virtual void process_result(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block, bool abandoned,
                                bool reserve_comp) const
    {
        for (const RESULT_ROW& row : result_fan_out)
            if ((!abandoned || row.abandoned) && (!reserve_comp || row.reserve_comp))
                process_fixture(row.step, fixture, block);
    }
    // The listed steps in order, for a match that takes only some of the fan-out (a simulated friendly); by
    // default each through process_fixture.
    virtual void process_steps(std::span<const RESULT_STEP> steps, const FIXTURE& fixture, const MATCH_STATS_BLOCK& block) const
    {
        for (const RESULT_STEP step : steps) process_fixture(step, fixture, block);
    }
    // The gate money of a match with that attendance.
    virtual std::int32_t get_gate_receipts(const MATCH_FIXTURE&, std::int32_t /*attendance*/) const { return 0; }
    // The reserve sides drop the day's fixtures they cannot play; runs before match day gathers them.
    virtual void remove_unplayable_fixtures() const {}
};

// The press and the news of a player's match. Defaults: the press store does not exist yet, so no story is
// written and no story names anybody; no news is sent.
class MATCH_STORY_SERVICES {
public:
    virtual ~MATCH_STORY_SERVICES() = default;
    virtual void player_form_story(const STAFF&, const CLUB&, int /*kind*/, const FIXTURE&) const {}
    virtual void player_praise_story(const STAFF&, const CLUB&, int /*kind*/, const FIXTURE&) const {}
    virtual void incident_story(const STAFF&, const CLUB&, std::int32_t /*value*/, const FIXTURE&) const {}
    virtual void clash_story(const STAFF&, const STAFF&, const FIXTURE&) const {}
    virtual void obscene_gesture(const STAFF&, const CLUB&, const FIXTURE&) const {}
    virtual bool has_story_about(const STAFF&) const { return false; }
    // News 3041 (a turn of fortune) and 3042 (a first chance).
    virtual void turn_of_fortune_news(const STAFF&, const CLUB&, const CLUB& /*opponent*/, int /*run*/) const {}
    virtual void first_chance_news(const STAFF&, const CLUB&) const {}
};

// A contract's upset flags and grievances as match day changes them. Defaults: contracts are not kept, so
// nothing is set or cleared and nothing is set already.
class CONTRACT_MOOD_SERVICES {
public:
    virtual ~CONTRACT_MOOD_SERVICES() = default;
    virtual bool has_upset_flags(const STAFF&, const CLUB&, std::uint32_t) const { return false; }
    virtual void add_upset_flags(const STAFF&, const CLUB&, std::uint32_t) const {}
    virtual void clear_upset_flags(const STAFF&, const CLUB&, std::uint32_t) const {}
    virtual std::uint32_t get_grievances(const STAFF&, const CLUB&) const { return 0; }
    virtual void add_grievances(const STAFF&, const CLUB&, std::uint32_t) const {}
    virtual void remove_grievances(const STAFF&, const CLUB&, std::uint32_t) const {}
    // The club's board confidence values (two), changed by a delta each and clamped to 1..10000.
    virtual void change_confidence(const CLUB&, int /*first*/, int /*second*/) const {}
};
