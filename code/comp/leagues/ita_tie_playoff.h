// What Serie A and Serie B share: at the end of the season, two clubs level on points in neighbouring places of
// different zones (title, European places, promotion, relegation) meet in a tie play-off, a one-round
// knock-out stage whose winners take the higher places; only then are the places final and the prize money
// paid. The pair count of the stage is the league's one byte of extra state.
//
// The tie play-off is planned from the start of every season (one stage place, places pending), so the
// league is never closed before its ties are known: when the league's last game is played the base asks for
// the next stage, which either creates the tie play-off or, with no tie across a zone boundary, settles the
// places and pays at once.
#pragma once

#include <cstdint>
#include <vector>

#include "code/comp/leagues/league_family.h"
#include "code/comp/leagues/league_tools.h"

inline constexpr std::uint8_t italian_ruling_body = 17;

class ITALIAN_TOP_DIVISION : public FAMILY_LEAGUE {
public:
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;
    void next_stage() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;

    // The zone code of every table position, position 1 first.
    virtual std::vector<std::uint8_t> zone_table() = 0;
    // Orders the rows level on the points by their head-to-head records and numbers every row by its place.
    void order_tied_group(std::int16_t points);
    // The first row i whose club is level on points with the next one across a zone boundary, from row
    // `from` on; -1 none.
    int find_zone_tie(const std::vector<std::uint8_t>& zones, int from) const;
    void create_tie_playoff();

    std::uint8_t tie_pairs = 0;

protected:
    ITALIAN_TOP_DIVISION(const ROUND_LAYOUT& tie_round, bool every_pair, bool resort_on_result)
        : tie_round_(tie_round), every_pair_(every_pair), resort_on_result_(resort_on_result)
    {
    }
    // The settings both divisions share (ruling body, points, tie-breaks, the planned tie play-off).
    void set_italian_rules();
    // The league's own calendar (stage -1).
    virtual bool league_schedule(COMP_SCHEDULE& schedule) = 0;
    // No tie left: the places are settled and the prize money paid.
    void settle_final_places();

private:
    const ROUND_LAYOUT& tie_round_;
    bool every_pair_;        // every tied pair plays (Serie B); else the first one found (Serie A)
    bool resort_on_result_;  // re-sort the table before a tie's result is applied (Serie A)
};
