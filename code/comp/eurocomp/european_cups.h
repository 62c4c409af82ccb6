// The European club competitions: the European Cup (qualifying rounds, two group phases and a knock-out stage),
// the UEFA Cup, the Intertoto Cup, and the one-off finals between continental winners. Each is a row of the
// competition tables (a cup row with its own class, or a super cup row); the classes hold only the rules the
// rows cannot say.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/cups/super_cups.h"
#include "code/comp/cups/table_cup.h"

struct CLUB;
struct CUP_ROW;

// The classes share their names with the database's named competition ids; they live in their own namespace.
namespace eurocomp {

// The rows of the European cups (european_cup, uefa_cup, intertoto_cup) and of the one-off finals.
std::span<const CUP_ROW> european_cup_rows();
std::span<const SUPER_CUP_ROW> one_off_final_rows();
// The Inter-American Cup's draw day: "30 February" run on into March, then moved to a Sunday.
CUP_DAY inter_american_draw_day(int season_year);

// Markers of the full entrant lists (the kept team values).
inline constexpr std::int16_t marker_qualifying_first = 0;
inline constexpr std::int16_t marker_uefa_own = 3;
inline constexpr std::int16_t marker_from_intertoto = 4;
inline constexpr std::int16_t marker_from_european_cup = 5;
inline constexpr std::int16_t marker_phase1_direct = 7;
inline constexpr std::int16_t marker_qualifying_third = 8;
inline constexpr std::int16_t marker_qualifying_second = 13;

// Coefficient points of a played European match: the winner's nation 2, each nation 1 for a draw (the score
// after extra time when it was played; penalties do not count).
void add_match_coefficients(const FIXTURE& fixture);

// ---- the European Cup ----------------------------------------------------------------------------------

inline constexpr int european_cup_entrants = 71;
inline constexpr int european_cup_blocks[4] = {16, 18, 19, 18};
inline constexpr int european_cup_stage_count = 13;
inline constexpr int european_cup_knockout = 12;

class EUROPEAN_CUP : public TABLE_CUP {
public:
    EUROPEAN_CUP(const CUP_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    // The full list (club ids with their markers) from the clubs entered by the seeding: 1 when it holds
    // exactly 16 + 18 + 19 + 18 clubs, else 0 with an empty list.
    int select_entrants();
    // The qualifying cup's 55 entrants, the full list read backwards.
    void build_qualifying_entrants();
    // The draws of the later phases; false after a report.
    bool draw_phase1_groups();
    void draw_phase2_groups(int attempt);
    bool make_knockout_stage();

    int set_teams() override;
    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    void start_new_season() override;
    void next_stage() override;
    void record_winners() override;
    void get_stage_caption(char* buffer, int length, std::int16_t stage_round_code, std::int16_t round,
                           int caption_kind, const CLUB* team) override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    void rank_teams() override;
    bool is_original_fixture(const FIXTURE& fixture, int ignored) override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst) override;

    // The Phase 1 groups as drawn (club ids, pot order), kept for the tests and the checker.
    std::array<std::array<std::int32_t, 4>, 8> phase1_groups{};
    std::array<std::array<std::int32_t, 4>, 4> phase2_groups{};
    // The quarter-final order of the last knock-out stage built.
    std::array<std::int32_t, 8> quarter_finalists{};

private:
    bool make_group_stages(int first_stage, std::span<const std::array<std::int32_t, 4>> groups, std::int32_t money,
                           std::int16_t money_round);
};

// The Phase 1 draw on its own: 32 clubs in seeding order (pots of eight) into eight groups of four, pot order
// within a group; groups 0-3 the first half, 4-7 the second. Uses random_number.
std::array<std::array<std::int32_t, 4>, 8> draw_phase1(std::span<const CLUB* const> seeded);
// The Phase 2 draw on its own: 16 clubs (winner then runner-up of groups A-H, two per group) into four groups
// of four; slots 0-1 group winners, 2-3 runners-up. Uses random_number; attempts as the draw restarts.
std::array<std::array<std::int32_t, 4>, 4> draw_phase2(std::span<const CLUB* const> qualifiers, int* attempts = nullptr);

// ---- the UEFA Cup --------------------------------------------------------------------------------------

inline constexpr int uefa_cup_own_places = 118;
inline constexpr int uefa_cup_transfer_places = 27;

class UEFA_CUP : public TABLE_CUP {
public:
    UEFA_CUP(const CUP_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    std::int8_t preliminary = 0;  // P: the clubs of the preliminary round

    // The own entrants: 1 when chosen (the list may be short), -1 when none could be made.
    int select_entrants();
    int own_count() const { return static_cast<int>(entrants.size()) - uefa_cup_transfer_places; }
    // Whether this season's cup is built with its n + 27 places (transfers may be written).
    bool takes_transfers(std::int16_t giver_season) const;
    // Writes a club moved from another competition into entrant place `index` with its marker; false when the
    // place is outside the transfer places.
    bool enter_transferred(int index, CLUB* club, std::int16_t marker);

    int set_teams() override;
    std::vector<CUP_ROUND> round_rows() override;
    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    bool daily_update(const DATE& today, int evening) override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    bool is_original_fixture(const FIXTURE& fixture, int ignored) override;

private:
    // The season year whose empty transfer places were last given away (one report a season).
    std::int16_t walkover_reported = 0;
};

// The UEFA Cup's round table for P preliminary clubs.
std::vector<CUP_ROUND> uefa_cup_rounds(int preliminary, int season_year);

// ---- the Intertoto Cup ---------------------------------------------------------------------------------

inline constexpr int intertoto_entrants = 60;

class INTERTOTO_CUP : public TABLE_CUP {
public:
    INTERTOTO_CUP(const CUP_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    std::int32_t winners_moved = 0;  // the three winners went to the UEFA Cup this season

    int set_teams() override;
    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    void start_new_season() override;
    bool daily_update(const DATE& today, int evening) override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;
    void record_winners() override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    bool is_original_fixture(const FIXTURE& fixture, int ignored) override;

    // Moves the last round's winners into the UEFA Cup once the cup is complete.
    void move_winners();
};

// The UEFA Cup object of the game, null when it is missing.
UEFA_CUP* running_uefa_cup();

// ---- the Copa Libertadores -----------------------------------------------------------------------------

inline constexpr int libertadores_entrants = 32;
// The South American ruling body's index, which the Libertadores and the Mercosur name.
inline constexpr std::uint8_t conmebol_ruling_body_index = 2;

// The knock-out stage's round table: round of 16 to the final.
std::vector<CUP_ROUND> libertadores_knockout_rows(int season_year);
// The clubs the seeding marked for the competition, in club-table order, at most 32; a short list is filled
// from the region's best-reputed clubs not yet in it (real clubs only, so it may stay short).
std::vector<std::int32_t> select_libertadores_entrants(std::int32_t comp_id);

// ---- the Copa Mercosur ---------------------------------------------------------------------------------

inline constexpr int mercosur_entrants = 20;

// The knock-out stage's round table: quarter-finals to the final.
std::vector<CUP_ROUND> mercosur_knockout_rows(int season_year);

// ---- the CONCACAF Champions Cup ------------------------------------------------------------------------

// The cup's row: single-match rounds of eight clubs, each winner taking his round's share of the fund.
std::span<const CUP_ROW> concacaf_cup_rows();
// The season's eight clubs (club ids): the United States' league and open cup winners (as the Merconorte's),
// two Mexican clubs, three clubs of Central and North America's other nations (zone 7) and one of the
// Caribbean (zone 6), each of the best reputations; an empty place takes the region's best-reputed club not
// yet in the list. Shorter than eight only when the region has too few.
std::vector<std::int32_t> concacaf_entrant_places();

// ---- the CONCACAF Merconorte Cup -----------------------------------------------------------------------

// The draw's sixteen clubs (club ids), shuffled: the United States' league and open cup winners (its
// league's runner-up for a double winner, its best-reputed club for one not in the history; without the cup,
// two of its league's best-reputed clubs), four
// Mexican, five Colombian, three Peruvian and two Bolivian clubs of the best reputations; an empty place takes
// the region's best-reputed club not yet in the list. Shorter than sixteen only when the region has too few.
std::vector<std::int32_t> merconorte_entrant_places();

// The knock-out stage's round table: two-legged semi-finals and the final.
std::vector<CUP_ROUND> merconorte_knockout_rows(int season_year);
// Places 0 and 1 of a North American list, the United States' clubs: while the open cup is played, the
// league's and the cup's last winners (the league's runner-up beside a double winner); without the cup, or
// for a winner the history does not know, the first clubs of `league_clubs` not yet entered.
void place_united_states_clubs(std::vector<std::int32_t>& places, std::span<CLUB* const> league_clubs);

// ---- the Oceania Club Championship ---------------------------------------------------------------------

// The draw's eight clubs (club ids) in group order, group A's four first: Australia's last league champion
// (else one of its best-reputed clubs) and a New Zealand club, a Fijian and a Tahitian club, two Melanesian
// and two Polynesian clubs of different nations; an empty place takes Oceania's best-reputed club not yet in
// the list. Shorter than eight only when Oceania has too few clubs.
std::vector<std::int32_t> oceania_entrant_places();

// The knock-out stage's round table: semi-finals, final and third-place match.
std::vector<CUP_ROUND> oceania_knockout_rows(int season_year);

// ---- the world club championship ----------------------------------------------------------------------

// The first edition's year (editions in odd years from it).
inline constexpr int world_club_first_edition = 2001;
// The seeding order: clubs without a nation first, then the stronger continent, the better-ranked nation,
// the lower nation id, the better reputation; negative when `a` is seeded before `b`.
int compare_world_club_seeding(const CLUB* a, const CLUB* b);
// The season's twelve clubs (club ids) by place: two of Africa, two of Asia, Europe's club champion and the
// UEFA Cup's winner, two of North America, one of Oceania, two of South America and one of the host nation;
// a region's competition's last winners while it is played (or in 2001), else its best-reputed clubs.
std::vector<std::int32_t> world_club_entrant_places(int season_year, std::int32_t comp_id);
// The knock-out stage's round table: semi-finals, final and third-place match, with their prizes.
std::vector<CUP_ROUND> world_club_knockout_rows(int season_year);

}  // namespace eurocomp

std::unique_ptr<COMP> construct_world_club_champ(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_conmebol_liber(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_conmebol_merc(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_oceania_club_champ(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_con_merc_cup(std::int16_t year, CLUB_COMP* record);
