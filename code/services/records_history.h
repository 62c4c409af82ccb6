// What the records and history subsystem (club histories and the staff records of clubs and managers)
// offers the competitions. Installed by the shell once the records exist.
#pragma once

#include <cstdint>

#include "code/services/service_slot.h"

class COMP;
struct CLUB;
struct CLUB_COMP;
struct FIXTURE;
struct MATCH_STATS_BLOCK;
struct NON_PLAYER;
struct STAFF;

// Defaults: no records are kept, so nothing is logged.
class STAFF_RECORD_SERVICES {
public:
    virtual ~STAFF_RECORD_SERVICES() = default;
    virtual void add_cup_winners(const CLUB&, const FIXTURE*, const MATCH_STATS_BLOCK*) const {}
    virtual void add_cup_runners_up(const CLUB&, const FIXTURE*, const MATCH_STATS_BLOCK*) const {}
    virtual void add_cup_third_place(const CLUB&, const FIXTURE*, const MATCH_STATS_BLOCK*) const {}
    // "Qualified for" the next round (its code), with the progress 1-100 through the competition.
    virtual void add_qualification(const CLUB&, std::int32_t /*comp_id*/, std::int16_t /*stage_code*/,
                                   std::int16_t /*next_round_code*/, std::uint8_t /*progress*/) const {}
    // "Knocked out in" the round, with the progress 1-100.
    virtual void add_knocked_out(const CLUB&, std::int32_t /*comp_id*/, std::int16_t /*stage_code*/,
                                 std::int16_t /*round_code*/, std::uint8_t /*progress*/) const {}
    // "Failed to qualify" from the stage (its code), with the progress 1-100.
    virtual void add_failed_to_qualify(const CLUB&, std::int32_t /*comp_id*/, std::int16_t /*stage_code*/,
                                       std::uint8_t /*progress*/) const {}
    // A manager's job change at a club or national side: 1 hired, 0 resigned, 2 sacked.
    virtual void add_job_change(const STAFF& /*manager*/, const CLUB& /*club*/, int /*change*/) const {}
    // A completed move of a player or member of staff (job code 11 a player) for a fee; seller null: none.
    virtual void add_transfer(const STAFF& /*person*/, const CLUB* /*seller*/, const CLUB* /*buyer*/,
                              std::int32_t /*fee*/, int /*job*/) const {}
    virtual void add_loan(const STAFF& /*person*/, const CLUB* /*lending*/, const CLUB* /*receiving*/) const {}
    // His first cap, against the opposing national side.
    virtual void add_first_cap(const STAFF& /*person*/, const CLUB& /*opponent*/) const {}
    // A stretch of many entries in a row (a part of the market's day): from begin to end the history files may
    // hold their entries' bytes back and write them at the end; the files then hold the bytes the entries would
    // have written one by one. Stretches may nest; the outermost end writes.
    virtual void begin_entry_stretch() const {}
    virtual void end_entry_stretch() const {}
    // Whether the manager left the club's job within the last `days` days by a sacking (any departure when
    // `sacked_only` is false). Default: no history is kept, so never.
    virtual bool was_dismissed_by_club(const STAFF& /*manager*/, const CLUB& /*club*/, int /*days*/,
                                       bool /*sacked_only*/) const
    {
        return false;
    }
    // Slot reuse: a person's history emptied for the slot's new owner; a human slot's or a non-player
    // record's career cleared.
    virtual void clear_staff_history(const STAFF&) const {}
    virtual void reset_manager_career(const STAFF&) const {}
    virtual void reset_career_slot(const NON_PLAYER&) const {}
    // A manager's career figures for the manager screens: games, wins, draws, defeats, trophies and the days
    // of his longest and shortest finished jobs (-1: none). False when he has no career.
    struct CAREER_FIGURES {
        int games = 0, wins = 0, draws = 0, defeats = 0, cups_won = 0, leagues_won = 0, awards_won = 0;
        int longest_job_days = -1, shortest_job_days = -1;
    };
    virtual bool get_career_figures(const STAFF& /*manager*/, CAREER_FIGURES& /*out*/) const { return false; }
};

// A stretch of entries (STAFF_RECORD_SERVICES::begin_entry_stretch) held while it lives, through the installed
// records.
class STAFF_RECORD_STRETCH {
public:
    STAFF_RECORD_STRETCH() { service<STAFF_RECORD_SERVICES>().begin_entry_stretch(); }
    ~STAFF_RECORD_STRETCH() { service<STAFF_RECORD_SERVICES>().end_entry_stretch(); }
    STAFF_RECORD_STRETCH(const STAFF_RECORD_STRETCH&) = delete;
    STAFF_RECORD_STRETCH& operator=(const STAFF_RECORD_STRETCH&) = delete;
};

// What the career events of the staff records ask of the contracts, the press and the national squads.
// Defaults: those parts do not take these calls yet, so no happiness changes, no renewal is offered, no
// trophy story is written and no tournament duty is extended.
class CAREER_EFFECT_CALLS {
public:
    virtual ~CAREER_EFFECT_CALLS() = default;
    // His contract with the club: happiness changed by `change` (kept within -100..100).
    virtual void change_contract_happiness(const STAFF&, const CLUB&, int /*change*/) const {}
    // The club offers him a new contract when his contract with it began more than 300 days ago and the
    // club's shortlist holds him.
    virtual void offer_contract_renewal(const STAFF&, const CLUB&) const {}
    // Kind 1 the fans celebrate, kind 3 the board is pleased.
    virtual void trophy_celebration_story(const CLUB&, const CLUB_COMP&, int /*kind*/) const {}
    virtual void extend_tournament_duty(const CLUB&, const CLUB_COMP&) const {}
    virtual void extend_all_tournament_duties(const CLUB_COMP&) const {}
    // A player praises his manager after an award.
    virtual void player_praises_manager(const STAFF&, const CLUB&, std::int32_t /*award*/) const {}
};

// Default: no club histories are kept.
class CLUB_HISTORY_SERVICES {
public:
    virtual ~CLUB_HISTORY_SERVICES() = default;
    // At a competition's season end: each club's round reached or league season.
    virtual void add_season_history(std::int32_t /*comp_id*/) const {}
};
