// The European coefficients of the nations, their yearly places in the three European club competitions and
// the yearly entry of the clubs into them; the English Intertoto applicants, the beaten semi-finalists of the
// domestic cups and the dates of the continental squad registration. State in uefa_seeding.tmp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/date.h"

struct CLUB;
struct NATION;
struct NEWS_ITEM;
class COMP_TEXT;

#pragma pack(push, 1)
struct NATION_COEFFICIENT {
    std::int32_t nation;
    std::int32_t nation_record;  // the nation again (a link is an index); rebuilt from `nation` on reading
    float coefficient;
    std::uint8_t champions_league_places;
    std::uint8_t uefa_cup_places;
    std::uint8_t intertoto_places;
    std::int16_t season_points;
    std::uint8_t clubs_entered;
};
struct CUP_SEMI_FINALISTS {
    std::int32_t comp;  // -1 a free record
    std::int32_t first_club;
    std::int32_t second_club;
};
#pragma pack(pop)
static_assert(sizeof(NATION_COEFFICIENT) == 18);
static_assert(offsetof(NATION_COEFFICIENT, coefficient) == 8 && offsetof(NATION_COEFFICIENT, season_points) == 15);
static_assert(sizeof(CUP_SEMI_FINALISTS) == 12);

// One European (or South American) club in the yearly entry list.
struct EUROPEAN_CANDIDATE {
    CLUB* club = nullptr;
    std::int32_t nation = -1;
    std::int8_t reputation = 0;              // the club's reputation / 500; -1 in a search key
    std::int16_t division_reputation = -1;  // of its last division, -1 none
    std::int8_t position = 127;              // in its last division, 127 none
};
// The candidate record of a club of the nation. A last division of a nation not played is forgotten: the club's
// last division and position are cleared.
EUROPEAN_CANDIDATE seeding_candidate(CLUB& club, const NATION& nation);
// The candidates' order: nation, then last division's reputation (best first), position, club reputation.
bool candidate_before(const EUROPEAN_CANDIDATE& a, const EUROPEAN_CANDIDATE& b);
// The first record of a nation in a sorted list; list size when the nation has none.
std::size_t first_candidate_of(std::span<const EUROPEAN_CANDIDATE> list, std::int32_t nation);
// The n-th (1 = first) record of a nation not passed over: placed clubs with skip_placed, human-managed ones
// with skip_human. Null when the nation's records run out.
CLUB* pick_candidate(std::span<const EUROPEAN_CANDIDATE> list, std::int32_t nation, int n, bool skip_placed, bool skip_human);
// Whether the club holds a continental place (its competition is not -1).
bool is_placed(const CLUB* club);

inline constexpr int uefa_max_entries = 60;
inline constexpr int uefa_max_applicants = 30;
inline constexpr int uefa_semi_final_records = 50;

class UEFA_SEEDING {
public:
    // Reads uefa_seeding.tmp; without a sound one, one entry for every European nation (year 0).
    UEFA_SEEDING();

    // Flag set: the daily work (invitations on day 100, registration dates). Flag clear: the yearly update,
    // once per calendar year.
    void update(int flag);
    // Adds the points to the nation's season points and gives the new total; false (after a report) when the
    // nation's senior side does not name the nation's own entry.
    bool add_nation_points(const NATION* nation, std::int8_t points, std::int16_t* total = nullptr);
    // Both 1 for a nation without an entry.
    void get_nation_places(const NATION* nation, std::uint8_t* champions_league, std::uint8_t* uefa_cup) const;
    std::int8_t get_coefficient_table(const NATION_COEFFICIENT** table) const;
    // Puts the club on the English Intertoto applicants' list; false when it could not (no club, or the list
    // already holds its 30).
    bool add_intertoto_applicant(const CLUB* club);
    void record_cup_semi_finalists(std::int32_t comp, std::int32_t first, std::int32_t second);
    int save_to_disk() const;
    // 1 read; 0 without a file (silently) or after a report for a damaged one (the object is then as it was).
    int load_from_disk();
    static int write_qualifiers_news_text(const NEWS_ITEM& item, int body, COMP_TEXT& text);

    // The file's bytes, and their reading (0 after a report, nothing changed).
    std::vector<std::uint8_t> to_bytes() const;
    int from_bytes(std::span<const std::uint8_t> bytes);

    // The yearly steps.
    void yearly_update();
    void update_coefficients();
    void set_place_counts();
    std::vector<EUROPEAN_CANDIDATE> build_candidates();
    // Reorders the list from the lines of euro.cfg (or of the file given).
    void apply_euro_config(std::vector<EUROPEAN_CANDIDATE>& list, const char* path = nullptr) const;
    CLUB* pick_club(std::span<const EUROPEAN_CANDIDATE> list, std::int32_t nation, int n, bool skip_placed,
                    bool skip_human) const;
    void enter_champions_league(std::span<const EUROPEAN_CANDIDATE> list);
    void enter_uefa_cup(std::span<const EUROPEAN_CANDIDATE> list);
    void enter_intertoto_cup(std::span<const EUROPEAN_CANDIDATE> list);
    CLUB* choose_english_intertoto_club();
    void send_qualifiers_news() const;
    void daily_update(const DATE& today);
    void check_registration_dates(const DATE& today) const;

    // The entry of a nation, -1 none.
    int entry_of(std::int32_t nation) const;
    // Enters a club: its competition and level, one more club of its nation.
    void enter_club(CLUB* club, std::int32_t comp, int level);

    NATION_COEFFICIENT entries[uefa_max_entries] = {};
    std::int8_t entry_count = 0;
    std::int16_t year = 0;
    bool has_applicant_list = false;
    std::vector<std::int32_t> intertoto_applicants;  // at most 30 club ids while the list exists
    CUP_SEMI_FINALISTS cup_semi_finalists[uefa_semi_final_records];
};

// The game's object, null between games.
extern UEFA_SEEDING* uefa_seeding;
UEFA_SEEDING* create_uefa_seeding();
void destroy_uefa_seeding();

// Checks euro.cfg (or the file given) against the database: the text of each nation header or club line
// whose name is not found ("Euro config, club %s not found"), which the caller shows under "Error".
std::vector<std::string> verify_euro_config(const char* path = nullptr);
