// The one object that owns every award of the game: the table of award sets, the season and calendar-year
// rating lists and the history file of past year awards. Saved as the member awards.dat.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/award/ratings.h"

class AWARD;
class AWARD_SHORTLIST;
class BLOB_LIST;
class FILE_LLIST;
class NATION_AWARDS;
class STATE_STREAM;
class ZIP_ARCHIVE;
struct DATE;
struct FIXTURE;
struct MATCH_STATS_BLOCK;
struct TEAM_AWARD_RECORD;
struct YEAR_AWARD_HISTORY;
struct STAFF;

inline constexpr int award_set_count = 30;
inline constexpr int england_award_set = 7;
inline constexpr std::int16_t season_ratings_reset_day = 171;
inline constexpr std::int16_t calendar_ratings_reset_day = 364;
inline constexpr const char* awards_member = "awards.dat";
inline constexpr const char* past_year_awards_file_name = "past_year_awards.tmp";
inline constexpr const char* past_team_awards_file_name = "past_team_awards.tmp";

class AWARD_MANAGER {
public:
    // The sets of the nations in play, fresh, and empty rating lists; the history file in the temporary folder.
    AWARD_MANAGER();
    ~AWARD_MANAGER();
    AWARD_MANAGER(const AWARD_MANAGER&) = delete;
    AWARD_MANAGER& operator=(const AWARD_MANAGER&) = delete;

    // The evening pass: every set in table order, then the two rating lists' reset days.
    void daily_update(const DATE& today);
    // A played or simulated fixture: the first set of its competition's nation, then both rating lists.
    void process_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& stats);

    int add_year_history(const YEAR_AWARD_HISTORY& record, std::int32_t* first, std::int32_t* last);
    std::unique_ptr<BLOB_LIST> get_year_history(std::int32_t first, std::int32_t last) const;
    int add_team_history(const TEAM_AWARD_RECORD& record, std::int32_t* first, std::int32_t* last);
    std::unique_ptr<BLOB_LIST> get_team_history(std::int32_t first, std::int32_t last) const;

    NATION_AWARDS* set(int index) const;
    // The award at the set and award index; null for an empty or out-of-range index.
    AWARD* get_award(int set_index, int award_index) const;
    // The first set of a nation's own (scope 1) for the nation; null for none (a nation id below 0 is reported).
    NATION_AWARDS* find_set_by_nation(std::int32_t nation) const;
    // The first award, sets in table order and awards in order, of the definition or of the competition.
    AWARD* find_award(std::int32_t definition) const;
    AWARD* find_award_by_comp(std::int32_t comp) const;

    // The shortlists decided since the manager was made (or loaded); the index of the new one.
    int add_shortlist(AWARD_SHORTLIST* shortlist);
    // A human manager's pick on the award screen (not saved): the nominee and the award he may vote for.
    void set_vote_invitation(const STAFF& manager, const STAFF* nominee, int set_index, int award_index);
    // His slot's award when it holds that person, else null.
    AWARD* get_vote_invitation(const STAFF* manager, const STAFF& person) const;

    YEAR_RATINGS& season_ratings() { return season_ratings_; }
    YEAR_RATINGS& calendar_ratings() { return calendar_ratings_; }

    // awards.dat: each existing set's block in table order, then the season and the calendar ratings.
    std::vector<std::uint8_t> write_member();
    // False (after a report; nothing of this object is changed) when the bytes are not a whole member.
    bool read_member(std::span<const std::uint8_t> bytes);
    int save_to_disk(ZIP_ARCHIVE& archive);
    int load_from_disk(ZIP_ARCHIVE& archive);

private:
    void create_award_sets();
    void describe(STATE_STREAM& stream);

    std::unique_ptr<FILE_LLIST> past_year_awards_;
    std::unique_ptr<FILE_LLIST> past_team_awards_;
    std::array<std::unique_ptr<NATION_AWARDS>, award_set_count> sets_;
    struct VOTE_INVITATION {
        std::int32_t nominee = -1;
        std::int32_t set_index = -1;
        std::int32_t award_index = -1;
    };
    std::vector<AWARD_SHORTLIST*> shortlists_;
    std::array<VOTE_INVITATION, 16> invitations_{};
    YEAR_RATINGS season_ratings_{season_ratings_reset_day};
    YEAR_RATINGS calendar_ratings_{calendar_ratings_reset_day};
};

// Which players the two year lists count.
bool is_season_rating_player(const STAFF& person, const FIXTURE& fixture);
bool is_calendar_rating_player(const STAFF& person, const FIXTURE& fixture);

// The running game's award manager; null while none exists.
AWARD_MANAGER* get_award_manager();
void set_award_manager(AWARD_MANAGER* manager);

// The nominees of an award's shortlist, 0 when it has none.
int award_nomination_count(std::int32_t set_index, std::int32_t award_index);
// The first award of a nation's set (-1 the world cup's, -2 the international set's, -3 the European set's),
// as its definition;
// -1 when there is none.
std::int32_t first_award_definition(std::int32_t nation);
