// The one scouting object of a running game: the ten searches of each of the 16 human-manager slots (his short
// list, player search, staff search and seven scout assignments), the scout report requests, the search slot
// each human's search screen shows first, his open edit session and the two players he picked to compare.
// Saved as the member scout_manager.dat:
//
//   int32 N (160), N search blocks (player_search_files.cpp), int32 R, R requests of 17 bytes, 16 bytes of
//   last search slots.
//
// A human manager is one of the last 16 staff records; his slot h is his id - (staff count - 16). Where an
// operation takes a human manager, null means the one at the screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/scouting/player_search.h"

class COMP_TEXT;
class ZIP_ARCHIVE;

struct CLUB;
struct FIXTURE;
struct MATCH_STATS_BLOCK;
struct NEWS_ITEM;
struct SCOUT_WATCH_REPORT;
struct STAFF;

inline constexpr int searches_per_human = 10;
inline constexpr int scout_human_slots = 16;
inline constexpr int scout_search_count = searches_per_human * scout_human_slots;
// Saves older than this have no searches: a new set is built.
inline constexpr std::int32_t first_version_with_searches = 253989;
inline constexpr std::int32_t scout_save_version_current = 254023;

#pragma pack(push, 1)
struct SCOUT_REPORT_REQUEST {
    std::int32_t club;
    std::int32_t person;
    RUN_DATE date;
    std::uint8_t progress;  // scout reports delivered (0..3)
};
#pragma pack(pop)
static_assert(sizeof(SCOUT_REPORT_REQUEST) == 17);

// What the scout manager asks of a human's open search edit session (the search screens' working copies of
// his ten searches). The session registers itself with set_edit_session and unregisters before it goes.
class SEARCH_EDIT_LINK {
public:
    virtual ~SEARCH_EDIT_LINK() = default;
    // The slot shown now (0..9).
    virtual int current_slot() const = 0;
    // The working copy of a slot, or null.
    virtual PLAYER_SEARCH* working_search(int slot) = 0;
    // Gives the working scout assignments the scouts of the stored ones.
    virtual int update_scouts() = 0;
    // A working search was changed from outside the screen (a short-list addition or removal).
    virtual void search_changed(int slot) = 0;
};

class SCOUT_MANAGER {
public:
    // A new game's searches: each human slot's ten named and typed, last slot 1, no requests.
    SCOUT_MANAGER();
    // Drops every open session it keeps (their working copies are not committed).
    ~SCOUT_MANAGER();
    SCOUT_MANAGER(const SCOUT_MANAGER&) = delete;
    SCOUT_MANAGER& operator=(const SCOUT_MANAGER&) = delete;

    // The human slot 0..15 of a manager (null: the one at the screen); -1 after an error report.
    static int human_slot(const STAFF* human);

    PLAYER_SEARCH* get_search(int slot, const STAFF* human);
    const PLAYER_SEARCH* get_search(int slot, const STAFF* human) const;
    int search_count() const { return static_cast<int>(searches_.size()); }
    // Every search, index h x 10 + slot.
    std::vector<PLAYER_SEARCH>& searches() { return searches_; }

    std::uint8_t get_last_search_slot(const STAFF* human) const;
    int set_last_search_slot(int slot, const STAFF* human);
    // The names the search edit session uses for the two above.
    std::uint8_t get_selected_slot(const STAFF* human) const { return get_last_search_slot(human); }
    int set_selected_slot(int slot, const STAFF* human) { return set_last_search_slot(slot, human); }
    int set_edit_session(SEARCH_EDIT_LINK* session, const STAFF* human);
    SEARCH_EDIT_LINK* get_edit_session(const STAFF* human) const;
    // A search screen's session, kept here (registered) until the screen hands it back, so that no session
    // outlives the game or its manager's club. 0, with the session dropped, when the human has one already.
    int keep_edit_session(std::unique_ptr<SEARCH_EDIT_LINK> session, const STAFF* human);
    // The kept session of the human, unregistered and handed back (null when none is kept).
    std::unique_ptr<SEARCH_EDIT_LINK> take_edit_session(const STAFF* human);

    // The short list: the session's working copy while the human has one open, else the stored search.
    int is_on_short_list(const STAFF* person, const STAFF* human);
    int add_to_short_list(const STAFF* person, const STAFF* human);
    int remove_from_short_list(const STAFF* person, const STAFF* human);

    int update_opposition_searches(const STAFF* human);
    // Empties the human's searches; a session that a search screen keeps open for him is dropped.
    int clear_human_searches(const STAFF* human);

    int is_picking_club() const;
    int set_picked_club(const std::int32_t* club);
    int is_club_watched(std::int32_t club) const;
    // The person's player entry (418 bytes) in the report of the first of the current human's stored searches
    // that watches his club, or null.
    const std::uint8_t* get_opposition_report(const STAFF* person) const;

    int set_compare_player(const STAFF* person, const STAFF* human, int which);
    const STAFF* get_human_list(int which) const;

    // Whether a request on the person exists with progress below 3 (club -1: of any club); with due_only, only
    // one dated before today.
    int has_scout_report(std::int32_t person, std::int32_t club, int due_only) const;
    std::vector<SCOUT_REPORT_REQUEST>& requests() { return requests_; }
    const std::vector<SCOUT_REPORT_REQUEST>& requests() const { return requests_; }

    // Report requests (scout_requests.cpp). A null club is the club of the human at the screen; without one
    // the call fails (0). Requests stay sorted by person, then club.
    int add_scout_report_request(const STAFF* person, const CLUB* club);
    int remove_scout_report_request(const STAFF* person, const CLUB* club);
    // A scout has reported on the requested person: progress + 1, dated 27 May 1969 so that the next evening
    // drops it.
    int advance_scout_report_request(const STAFF* person, const CLUB* club);
    // Copies of every person the club asked about into the list (cleared first); 1 when there is one.
    int get_requested_players(const CLUB* club, std::vector<STAFF>* list) const;
    // What the player screens may offer before a request: 3 asked already, 2 no scout or nowhere to scout,
    // 0 an own scout covers his nation, 1 a scout can be sent, 4 the club cannot afford one.
    int can_scout_player(const STAFF* person, const CLUB* club) const;
    // 1 when the club may send a scout to the nation.
    int can_afford_scouting(std::int32_t nation, const CLUB* club) const;
    // The evening's step (time of day 2; 1 then, else 0): requests dropped when they lapsed, their club is
    // no longer a human's or the person joined it; a request past its month whose person will not play soon
    // is answered by up to three of the human's scouts at once; then the humans' searches take their step.
    int process_day();
    // After a played fixture: the humans' searches watch it (their next-opposition reports on either club
    // take it in), and the reports their scouts made go out as watch news.
    void process_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block);
    // Whether scouts want the fixture (of a competition) played in full: a report watches one of its clubs, or
    // a requested person may play in it.
    int is_fixture_watched(const FIXTURE& fixture) const;
    // 1 when the fixture is watched, or a scout of a human manager is sent to its competition.
    int is_fixture_scouted(const FIXTURE& fixture) const;
    // The national-team competitions whose match days run from a week on now to a week before their end: the
    // competitions a scout may be sent to. 0 after an error report for a null list.
    int get_scoutable_competitions(std::vector<std::int32_t>* list) const;

    // Watch news (scout_watch.cpp): one 5006 for each run of reports on the same person for the same club,
    // the list sorted first; the item of a run naming its first three scouts; and its text.
    static void send_watch_news(std::vector<SCOUT_WATCH_REPORT>& list);
    static void add_watch_news_item(const SCOUT_WATCH_REPORT* first, int n);
    static int get_watch_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

    // scout_manager.dat.
    std::vector<std::uint8_t> write_member() const;
    // Reads a whole member of the save version; false (after an error report, nothing taken) when refused.
    bool read_member(std::span<const std::uint8_t> bytes, std::int32_t version);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    int load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version);

private:
    // The human's short list and its slot: the working copy while he has a session open.
    PLAYER_SEARCH* short_list(int h, int* slot = nullptr);
    // The human's short list for an operation on the person, with his open session and the list's slot; null
    // (after an error report) without either.
    PLAYER_SEARCH* short_list_for(const STAFF* person, const STAFF* human, SEARCH_EDIT_LINK** session = nullptr,
                                  int* slot = nullptr);
    // Adds (1) or removes (0) the person on the human's short list; a change of a working copy is told to the
    // session.
    int change_short_list(const STAFF* person, const STAFF* human, int add);
    // A request answered at once: up to three of the asking human's scouts who cover the nation judge the
    // person, their reports joining the evening's.
    void assess_request(const STAFF& person, const CLUB& club, std::int32_t nation, std::vector<SCOUT_WATCH_REPORT>& reports);

    std::vector<PLAYER_SEARCH> searches_;
    std::array<SEARCH_EDIT_LINK*, scout_human_slots> sessions_{};
    std::array<std::unique_ptr<SEARCH_EDIT_LINK>, scout_human_slots> kept_sessions_;
    std::array<std::uint8_t, scout_human_slots> last_slot_{};
    std::vector<SCOUT_REPORT_REQUEST> requests_;
    std::array<const STAFF*, scout_human_slots> compare_1_{};
    std::array<const STAFF*, scout_human_slots> compare_2_{};
};

// The default name of a search slot; 0 after an error report (slot outside 0..9, no buffer or length below 50).
int get_search_slot_name(int slot, char* buffer, int length);

// The running game's scout manager, or null.
SCOUT_MANAGER* get_scout_manager();
// Makes the game's scout manager: a new game's, or from the saved game (a save older than 253,989 gets new
// searches). Null (after an error report) when the member is refused.
SCOUT_MANAGER* create_scout_manager(ZIP_ARCHIVE* archive, std::int32_t save_version);
void destroy_scout_manager();
