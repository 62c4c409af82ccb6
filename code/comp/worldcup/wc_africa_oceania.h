// The World Cup's African and Oceanian qualifying sections.
//
// Africa: the continent's sides not exempt (African hosts of the coming finals, an African holder) play a
// two-legged first round, its winners play groups home and away, and in two of the four forms the group winners
// meet in two-legged ties; five African nations always reach the finals. Oceania: two groups of five, a
// two-legged final between the group winners, and a two-legged play-off of its winner against the South American
// section's play-off side. Each qualified nation is entered into the finals when its place is certain.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/cups/cup_shape.h"
#include "code/comp/eurocomp/continental_group_cup.h"

class COMP;
class COMP_STATS;
struct CLUB;
struct CLUB_COMP;

namespace worldcup {

// The nations of a continent that go to the World Cup of season_year + 2 without qualifying: its hosts there,
// and the holders when they are of the continent and not hosts. The count; the hosts and holders (-1 none).
struct EXEMPT_NATIONS {
    int count = 0;
    std::int32_t hosts[2] = {-1, -1};
    std::int32_t holders = -1;

    bool excludes(std::int32_t side) const { return side >= 0 && (side == hosts[0] || side == hosts[1] || side == holders); }
};
EXEMPT_NATIONS exempt_nations(int season_year, std::int32_t continent, const char* module);

// The aim a section's association sets: -2 for a favourite (ranking position 1), else -3; and the outcome
// against it: a favourite 0 when it qualified (first outcome code 1), -1 when not; any other side 1 or 0.
std::int16_t qualifier_aim(COMP_STATS* stats, const CLUB* team);
std::int8_t qualifier_outcome_band(COMP_STATS* stats, const CLUB* team);

// A section answering its association about a side with those two.
template <class BASE>
class QUALIFYING_SECTION : public BASE {
public:
    using BASE::BASE;
    std::int16_t get_qualifier_score(const CLUB* team) override { return qualifier_aim(this->stats, team); }
    std::int8_t get_qualifier_band(const CLUB* team) override { return qualifier_outcome_band(this->stats, team); }
};

// The nation block both sections keep in their state file: the exempt count (one byte, 0-3), the number of sides
// (four bytes) and the sides (each -1 or a club of the table). `count_allowed` says which numbers of sides an
// exempt count may give. A damaged block is reported under the module's name, empties `rest` and reads false.
struct SECTION_NATIONS {
    std::int8_t exempt = 0;
    std::vector<std::int32_t> sides;
};
bool read_section_nations(std::span<const std::uint8_t>& rest, const char* module,
                          bool (*count_allowed)(int exempt, std::int32_t count), SECTION_NATIONS& out);
void append_section_nations(std::vector<std::uint8_t>& out, std::int8_t exempt, std::span<const std::int32_t> sides);

// A section played as a knock-out cup (Africa's, CONCACAF's): national sides of importance 10, seven substitutes
// of whom three may come on, empty places walked over.
class SECTION_CUP : public QUALIFYING_SECTION<NATIONAL_CUP> {
protected:
    // The constructor's step: the cup's open under those rules, with no ruling body, going on when short.
    void open_section(std::int16_t year, CLUB_COMP* competition);
};

// ---- Africa ----------------------------------------------------------------------------------------------

class WC_AFRICAN_CUP : public SECTION_CUP {
public:
    WC_AFRICAN_CUP(std::int16_t creation_year, CLUB_COMP* competition);

    std::vector<std::int32_t> nations;  // 52 slots, best-reputed first; -1 an empty slot
    std::int32_t nation_count = 0;      // the sides entered this cycle
    std::int8_t exempt_count = 0;       // 0-3: the form

    // The form's shape.
    int first_round_teams() const;
    int group_count() const;
    int group_size() const;
    int planned_stages() const;
    // The final round's stage index, -1 in the forms without one.
    int final_round_stage() const;
    // The side that skips the first round (forms 3), -1 none.
    std::int32_t bye_side() const;

    // Chooses the cycle's sides; false when the continent has too few.
    bool select_nations();

    int set_teams() override;
    std::vector<CUP_ROUND> round_rows() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    void start_new_season() override;
    int defer_new_season() override { return 1; }
    void next_stage() override;
    void record_winners() override;
    void rank_teams() override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst) override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    void get_stage_caption(char* buffer, int length, std::int16_t code, std::int16_t round, int kind,
                           const CLUB* team) override;
    const CLUB_COMP* get_qualification_target() override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;

private:
    void open_cycle();
    // Whether the cycle's first legs were due before today.
    bool cycle_begun() const;
    void create_groups();
    void create_final_round();
    // A cycle whose first legs have passed before it began: it plays nothing and counts as complete.
    void close_unplayed();
};

// ---- Oceania ---------------------------------------------------------------------------------------------

class WC_OCEANIA_LEAGUE : public QUALIFYING_SECTION<eurocomp::CONTINENTAL_GROUP_CUP> {
public:
    WC_OCEANIA_LEAGUE(std::int16_t creation_year, CLUB_COMP* competition);

    std::vector<std::int32_t> nations;  // the cycle's sides, best-reputed first
    std::int8_t exempt_count = 0;

    static constexpr int final_stage = 1;
    static constexpr int play_off_stage = 2;

    int defer_new_season() override { return 1; }
    void start_new_season() override;
    void next_stage() override;
    void record_winners() override;
    void rank_teams() override;
    int group_size_of(int group) const override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>& seeds) override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    void get_stage_caption(char* buffer, int length, std::int16_t code, std::int16_t round, int kind,
                           const CLUB* team) override;
    const CLUB_COMP* get_qualification_target() override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;

    // Chooses the cycle's sides (sets exempt_count and the pool's size); false when there are too few.
    bool select_nations();
    // The South American side holding the play-off place once that section is over: -1 while it plays, -2
    // when it is over (or absent) without one.
    static std::int32_t south_american_play_off_side();

protected:
    std::vector<std::int32_t> select_entrants() override;

private:
    void create_play_off(std::int32_t opponent);
};

}  // namespace worldcup

std::unique_ptr<COMP> construct_wc_african_cup(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_wc_oceania_league(std::int16_t year, CLUB_COMP* record);
