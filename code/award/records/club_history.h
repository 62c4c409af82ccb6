// The clubs' season histories: each club's final row in every league season it played and the furthest point
// it reached in every cup, chained per club in two temporary files; the chain offsets are the saved member
// "club history.dat".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class BLOB_LIST;
class COMP;
class FILE_LLIST;
class ZIP_ARCHIVE;
struct CLUB;

#pragma pack(push, 1)
struct CLUB_LEAGUE_HISTORY {
    std::int32_t comp_id;
    std::int16_t season_year;
    std::int8_t position;  // from 0 (0 = top)
    std::int32_t spare;    // the totals block's leading int32, copied
    std::int8_t played;
    std::int8_t won;
    std::int8_t drawn;
    std::int8_t lost;
    std::int16_t goals_for;
    std::int16_t goals_against;
    std::int16_t points;
};
static_assert(sizeof(CLUB_LEAGUE_HISTORY) == 21 && offsetof(CLUB_LEAGUE_HISTORY, spare) == 7);

struct CLUB_CUP_HISTORY {
    std::int32_t comp_id;
    std::int16_t season_year;
    std::int8_t place;  // knock-out: 1 winner, 2 runner-up, 3 third, 0 otherwise; league stage: the row's fate
    std::int16_t stage;
    std::int16_t round_code;  // -1 for a league-type stage
};
static_assert(sizeof(CLUB_CUP_HISTORY) == 11 && offsetof(CLUB_CUP_HISTORY, round_code) == 9);

struct CLUB_HISTORY_CHAINS {
    std::int32_t league_first;
    std::int32_t league_last;
    std::int32_t cup_first;
    std::int32_t cup_last;
};
static_assert(sizeof(CLUB_HISTORY_CHAINS) == 16);
#pragma pack(pop)

inline constexpr const char* club_history_member = "club history.dat";
inline constexpr const char* club_league_history_file = "club league history.tmp";
inline constexpr const char* club_cup_history_file = "club cup history.tmp";

class CLUB_HISTORY {
public:
    // Opens both files; one empty chain pair per club of the loaded database.
    CLUB_HISTORY();
    ~CLUB_HISTORY();
    CLUB_HISTORY(const CLUB_HISTORY&) = delete;
    CLUB_HISTORY& operator=(const CLUB_HISTORY&) = delete;

    int add_season_history(COMP* comp);
    std::unique_ptr<BLOB_LIST> get_league_history(const CLUB* club) const;
    std::unique_ptr<BLOB_LIST> get_cup_history(const CLUB* club) const;
    static std::unique_ptr<BLOB_LIST> get_history_competitions(const BLOB_LIST* list);

    // "club history.dat": a load refuses a member whose club count is not the database's.
    int load_from_disk(ZIP_ARCHIVE& archive);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    std::vector<std::uint8_t> write_member() const;
    bool read_member(std::span<const std::uint8_t> bytes);

    std::int32_t club_count() const { return static_cast<std::int32_t>(chains_.size()); }
    CLUB_HISTORY_CHAINS chains(std::int32_t club) const;

private:
    void append_league(std::int32_t club, const CLUB_LEAGUE_HISTORY& entry);
    void append_cup(std::int32_t club, const CLUB_CUP_HISTORY& entry);

    std::unique_ptr<FILE_LLIST> league_file_;
    std::unique_ptr<FILE_LLIST> cup_file_;
    std::vector<CLUB_HISTORY_CHAINS> chains_;
};

// The club's row in its current league season; 1 when found.
int get_current_league_row(const CLUB* club, CLUB_LEAGUE_HISTORY& row, std::int32_t& completed, COMP** stage, int flag);
int compare_competition_ids(const std::int32_t* a, const std::int32_t* b);

CLUB_HISTORY* get_club_history();
void set_club_history(CLUB_HISTORY* history);
