// The final tournaments of national sides: groups of four drawn on the tournament's draw evening, then a
// knock-out in a fixed bracket. Built on the continental group tournaments: a new edition waits without sides
// until its draw evening (the first evening pass on or after the draw date); an edition whose first match day
// has passed, or whose field cannot be drawn, closes unplayed with one report and the next roll-over starts the
// next one. Editions follow their cycle (every second or fourth year).
//
// The finals keep the nations' current competition (NATIONAL_TEAMS): every entrant is told when the field is
// ranked, a side that goes out is released, and the whole field when the winners are recorded.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "code/comp/eurocomp/continental_group_cup.h"

struct NATION;

namespace intercomp {

// One knock-out place of the first round: the group (0 the cup's own) and its table row (0 winner, 1 runner-up).
struct BRACKET_PLACE {
    std::int8_t group;
    std::int8_t row;
};

// A fixed slot of a group match day or of a knock-out tie: the weekday the match moves to (0 Monday .. 6
// Sunday, the nearest such day), its part of the day and the venue flags of the stadium choice.
struct FINALS_SLOT {
    std::int8_t weekday;
    std::uint8_t part_of_day;
    std::int32_t venue;
};

// The group places 1-4 as whole-cup places that most tournaments of the family give: for the outcome values 0
// and 2, and for 1.
inline constexpr std::uint8_t finals_group_places[] = {0, 5, 9, 9, 13};
inline constexpr std::uint8_t finals_best_group_places[] = {0, 1, 1, 9, 13};

// What a tournament of the family says beyond its group-cup settings.
struct FINALS_RULES {
    std::int16_t cycle_base = 1994;  // a season year lies a whole number of cycles from this year
    std::int16_t cycle = 4;
    bool third_and_fourth_share = false;  // expected positions 1, 2, 3, 3 (else 1, 2, 3, 4)
    std::int16_t group_code = 120;        // the round a group qualifier goes on to
    std::uint8_t group_weight = 25;       // staff-record weight of a group's outcome
    std::int8_t knockout_weight_from = 40;
    std::int16_t knockout_weight_steps = 3;
    bool tells_national_teams = true;  // a side that goes out is released from this competition
    const char* group_headline = nullptr;  // the short text of a side through from its group (else the shared one)
    std::uint8_t winner_addressee = 3;  // the out byte of the winners' staff record (0: left as it is)
    std::uint8_t positions[32] = {};
    std::uint8_t history_places = 0;  // the places the past-winners history keeps (0: the framework's)    // expected positions by place when listed (0: the blocks of four)
};

// The first season year after the creation year that lies on the cycle.
std::int16_t first_finals_year(int creation_year, int cycle_base, int cycle);

// Whether the nation lies on the continent (a continent id, -1 none).
bool on_continent(const NATION& nation, std::int32_t continent);
// The national sides of the continent's nations (every nation for continent -1), in the nations' table order.
std::vector<std::int32_t> continent_sides(std::int32_t continent);
// Completes `field` to `wanted` distinct national sides with the best-reputed sides of `candidates` not in it;
// one report names the tournament and how many were taken. The number taken.
int complete_field(std::vector<std::int32_t>& field, std::size_t wanted, const std::vector<std::int32_t>& candidates,
                   const char* module);
// The national side of the nation with the global id (-1 when the database lacks it).
std::int32_t side_of_nation(std::int32_t nation_id);
// Sorts club ids by reputation, highest first (a missing id last; ties keep their order).
void sort_sides_by_reputation(std::vector<std::int32_t>::iterator first, std::vector<std::int32_t>::iterator last);

class NATIONAL_FINALS : public eurocomp::CONTINENTAL_GROUP_CUP {
public:
    int season_step() const override { return rules.cycle; }
    void rank_teams() override;
    void record_winners() override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    int has_host_nation() override { return 1; }
    // The group cup's calendars with the tournament's fixed slots: each group match moves to its day, part of
    // the day and venue, each knock-out tie to its own.
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>& seeds) override;

    // The expected position (1 first) of the side at place `place` (0-based) of the field sorted by reputation.
    std::uint8_t expected_position(int place) const;

protected:
    explicit NATIONAL_FINALS(const eurocomp::CONTINENTAL_GROUP_ROW& row) : CONTINENTAL_GROUP_CUP(row) {}

    FINALS_RULES rules;
    // The first round of the knock-out, in pairs (home, away).
    virtual std::span<const BRACKET_PLACE> bracket() const = 0;
    // The fixed slots of group g's match days (0 the cup's own group), day after day, slots_per_day() each;
    // empty: the group's matches keep their match day and the home side's ground.
    virtual std::vector<FINALS_SLOT> group_slots(int group) const { (void)group; return {}; }
    virtual int slots_per_day() const { return 2; }
    // The slots of the ties of a knock-out round row, in tie order; empty: its ties keep the round's date.
    virtual std::vector<FINALS_SLOT> tie_slots(int row) const { (void)row; return {}; }
    // The nation of a side, -1 for none.
    static std::int32_t nation_of(std::int32_t side);
    // The constructor's last step: the cycle's season year, then the row's open.
    void open_finals(std::int16_t creation_year, CLUB_COMP* competition);
};

// An entered side and its entry (or pot) code.
struct FINALS_ENTRY {
    std::int32_t side = -1;
    std::int8_t code = 0;
};

// The finals that qualifying competitions push sides into and that seed their field into pots on a seeding
// evening before the draw evening (the World Cup, the European Championship). The extra block of the state file,
// after the group cup's pool: the seeding list (capacity entries of int32 side, int8 pot), int16 seeding day of
// the year, int16 seeding year offset, then the entrant list (int32 count, capacity entries of int32 side, int8
// entry code), so that sides pushed before the draw live across a save.
class SEEDED_FINALS : public NATIONAL_FINALS {
public:
    bool daily_update(const DATE& today, int evening) override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;
    void start_new_season() override;

    // Enters a qualified side (code 6). A side already entered is ignored; a full list refuses it with a
    // report. Whether the side stands in the list afterwards.
    bool push(const CLUB& side);

    // The capacity slots: entries past the count hold default sides that only a forced full field uses.
    std::vector<FINALS_ENTRY> entrants;
    std::int32_t entrant_count = 0;
    std::vector<FINALS_ENTRY> seeding;  // capacity entries once seeded, empty while the seeding is pending
    std::int16_t seeding_day = 0;
    std::int16_t seeding_year_offset = 0;

    // The seeding evening's work; also run by the draw evening when the seeding evening was missed.
    virtual void seed_entrants() = 0;
    // The groups in draw order (group g's sides at g * 4 .. g * 4 + 3); empty when no draw can be made.
    virtual std::vector<std::int32_t> draw_groups() = 0;
    virtual void init_entrants() = 0;

protected:
    explicit SEEDED_FINALS(const eurocomp::CONTINENTAL_GROUP_ROW& row) : NATIONAL_FINALS(row) {}

    int capacity() const { return settings.pool_size; }
    DATE seeding_date() const;
    std::vector<std::int32_t> select_entrants() override;
    // Completes a short entrant list (with one report) from the best-reputed sides of the candidates.
    void complete_entrants(const std::vector<std::int32_t>& candidates);
    bool is_entered(std::int32_t side) const;
};

// The nation's national side, the holders of a competition and its hosts for a year (-1 for none).
std::int32_t holders_of(const CLUB_COMP* record);
int hosts_of(std::int32_t comp, int year, std::int32_t& first, std::int32_t& second);

}  // namespace intercomp
