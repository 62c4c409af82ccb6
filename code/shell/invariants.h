// The invariant checker of an unattended run: after each day it looks over the running game and names every
// broken rule with the day it was found on. The rules: league tables add up and match the calendar's played
// fixtures; each league table, group and section holds its team count; a fixture of a past part of a day is
// played once, or postponed or abandoned with a re-dated copy; no side plays twice in one part of a day;
// squads and contracts agree; the transfer market's records agree with each other and no club holds more than
// 50 squad players or more staff than its places; the work permits' match
// counts grow with the holders' clubs' matches and no faster; no side fielded breaks its
// match's squad rule; the job market leaves no club of a played league without a manager or a search for one;
// every club's accounts moved only by bookings, and transfer money nets out between clubs (less what crossed
// to and from clubs without accounts); the press store is sorted, answered and aged, and the
// boards' confidence stays within bounds; every press item of a human manager's news reads, headline and
// body, to every human manager with no slot left unfilled; and no error was reported.
#pragma once

#include "code/comp/national/national_fielded.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class FINANCE_LEDGER;
struct PERMIT_COUNT;

class INVARIANT_CHECKER {
public:
    // Starts watching the error reports; the accounts of the running game are watched from the first check
    // on. The checker must go before the game's objects do.
    INVARIANT_CHECKER();
    ~INVARIANT_CHECKER();
    INVARIANT_CHECKER(const INVARIANT_CHECKER&) = delete;
    INVARIANT_CHECKER& operator=(const INVARIANT_CHECKER&) = delete;

    // Checks every rule at the game's date and time of day; the broken rules found, one line each
    // ("<date>: <rule>"), also kept in all_breaks().
    std::vector<std::string> check();
    const std::vector<std::string>& all_breaks() const { return breaks_; }
    // An error report seen by the first checker alive.
    void note_report(const char* text);
    int report_count() const { return reports_; }

    // The single rules, for the tests: each appends what it finds.
    static void check_league_tables(std::vector<std::string>& found);
    // Every league table, group and section holds its team count.
    static void check_team_counts(std::vector<std::string>& found);
    // The clubs that name a division as theirs are exactly the teams of its tables (its groups' included).
    static void check_division_clubs(std::vector<std::string>& found);
    static void check_fixtures(std::vector<std::string>& found);
    static void check_squads(std::vector<std::string>& found);
    // Open-offer counts match the offer list, no due decision is left behind, every slot's person owns it.
    static void check_contracts(std::vector<std::string>& found);
    // The transfer market's counts, links, calendar and shortlist pairs agree.
    static void check_transfer_market(std::vector<std::string>& found);
    // No side fielded yesterday broke its match's squad rule.
    static void check_selection_rules(std::vector<std::string>& found);
    // The job market: no departure queued twice, no vacancy left behind an appointment, and at each month's
    // end a manager or one open vacancy for every club of a played league.
    static void check_job_market(std::vector<std::string>& found);
    // The records: every history chain's offsets lie on a record of its file; each closed season of a
    // one-table league gave every club of its table one row in its league history and its champion a title
    // in the manager's and the club's chains; each closed knock-out cup of several rounds gave its winner an
    // entry in the club's chain (each season checked once, when it closes during the run).
    void check_records(std::vector<std::string>& found);
    // The continental and international cups: an entrant in one tie of a round at most, nobody out with a
    // match still to play, one winner an edition, the clubs still in a European cup naming it, and the clubs
    // moved into the UEFA Cup once each.
    static void check_continental_cups(std::vector<std::string>& found);
    // The finals of national sides: a played edition's groups hold its field of distinct national sides, of
    // the field's size, and its knock-out has one winner at most.
    static void check_national_finals(std::vector<std::string>& found);

private:
    void check_ledger(std::vector<std::string>& found);
    // The permit counts against the matches that count for permits played since the last check.
    void check_work_permits(std::vector<std::string>& found);

    std::vector<std::string> breaks_;
    std::unique_ptr<FINANCE_LEDGER> ledger_;
    // The market's transfer money to and from clubs without accounts when the ledger began.
    std::int64_t unaccounted_paid_out_ = 0;
    std::int64_t unaccounted_taken_in_ = 0;
    std::vector<PERMIT_COUNT> permits_seen_;
    std::uint64_t permit_unavailable_seen_ = 0;
    // The recent matches already set against the permit counts: day number, competition, home, away.
    std::set<std::tuple<int, std::int32_t, std::int32_t, std::int32_t>> permit_matches_seen_;
    // The competition seasons seen running, whose records are checked when they close: id, season year.
    std::set<std::pair<std::int32_t, int>> record_seasons_seen_;
    NATIONAL_FIELDED national_seen_;  // the internationals already weighed
    std::set<std::int32_t> press_items_read_;  // the human managers' press items already read by every reader
    int reports_ = 0;
    int reports_seen_ = 0;
    std::string last_report_;
};
