// One part of one day's matches (morning, afternoon or evening). The main loop builds a MATCH_DAY for each
// part of the day, makes it the current match day, lets it play and then deletes it. The match day gathers
// the part of the day's fixtures from the fixture manager, postpones those the weather rules out, appoints
// referees, orders them by competition, marks the matches that concern a human manager, plays every match
// with its own engine (watched matches live on the match screens, every other match in the background) and
// hands each result on to result processing, exactly once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/date.h"
#include "code/comp/fix_man.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/fixtures.h"
#include "code/services/match_watchers.h"

class ZEV_MATCH_ENGINE;
struct MATCH_EVENT;
struct CLUB;

inline constexpr int player_slots = 16;
inline constexpr std::uint8_t step_not_taken = 255;

// The shared state of one watched match between the match day and the match screens of the player slots.
struct MATCH_WATCH {
    std::uint8_t stop_flags = 0;  // 1 home goal, 2 away goal, 4 minute, 8 line shown, 0x10 priority 2, 0x20 period end,
                                  // 0x40 over, 0x80 restart pending
    const MATCH_EVENT* current_event = nullptr;
    std::int32_t watching[player_slots] = {};
    std::int32_t ready[player_slots] = {};
    std::int32_t seen[player_slots] = {};
    std::int32_t paused[player_slots] = {};  // 0, 1, or -911 when the slot left the match screen
    std::uint8_t watching_count = 0;
    std::uint8_t ready_count = 0;
    std::uint8_t seen_count = 0;
    std::uint8_t paused_count = 0;
    std::int32_t wait = 0;
    std::uint32_t last_stop = 0;
    std::int32_t step_allowed = 1;
    std::int32_t priority_seen = 0;
    std::int32_t played_through = 0;
    // The commentary speed of the match (match_watchers.h): at very fast a stop is not held.
    std::int16_t commentary_speed = commentary_slow;
};

struct MATCH_DAY_REGION {
    std::int32_t region_code = 0;
    std::int32_t first_comp = -1;
    std::int32_t last_comp = -1;
    std::int32_t first_match = -1;
    std::int32_t last_match = -1;
    std::int32_t human = 0;
};

struct MATCH_DAY_COMP {
    std::int32_t comp_id = -1;
    std::int32_t first_match = -1;
    std::int32_t last_match = -1;
    std::int32_t interesting = 0;
    std::int32_t human = 0;
    std::int32_t seen[player_slots] = {};
};

struct MATCH_DAY_MATCH {
    FIXTURE stored{};           // the fixture as gathered: the key to the fixture manager's record
    FIXTURE copy{};             // the fixture the match is played on; copied back over the stored one
    MATCH_FIXTURE played;       // the engine's view of the copy while it plays
    std::int32_t human = 0;
    std::unique_ptr<ZEV_MATCH_ENGINE> engine;
    std::unique_ptr<MATCH_WATCH> watch;
    std::unique_ptr<MATCH_STATS_BLOCK> block;
    std::int32_t comp = -1;     // its MATCH_DAY_COMP
    std::uint8_t last_step = step_not_taken;
    std::uint8_t counted = 0;   // counted among the finished matches
    std::uint8_t recorded = 0;  // its statistics are final
    std::uint8_t processed = 0; // handed to result processing
    std::uint8_t watched_once = 0;       // given a watch in a watched phase
    std::uint8_t returned_to_watch = 0;  // sent play back to the watched phase
    std::int8_t mode = -1;      // the engine's simulation mode once set up

    bool postponed() const { return copy.home_goals == postponed_goals; }
};

// One item of the match incident list, appended by the engine for an incident with consequences.
struct MATCH_INCIDENT {
    std::int32_t person = -1;
    std::int32_t club = -1;
    std::int32_t value = 0;
    std::int16_t kind = 0;
    std::int32_t second_person = -1;
};

class MATCH_DAY {
public:
    MATCH_DAY(const DATE& date, int part_of_day);
    ~MATCH_DAY();
    MATCH_DAY(const MATCH_DAY&) = delete;
    MATCH_DAY& operator=(const MATCH_DAY&) = delete;

    int show_match_day_screen();
    int play();
    int mark_human_matches();
    void clear();
    int start_watched_match(int match);
    int advance_watched_match(int match);  // -1 only advances the background
    void leave_watched_match();
    int is_club_playing(const CLUB* club, int watched_only) const;
    int start_next_background_match();
    int advance_background_match(int finish);
    int process_result(int match);

    std::vector<MATCH_DAY_REGION>& regions() { return regions_; }
    std::vector<MATCH_DAY_COMP>& comps() { return comps_; }
    std::vector<MATCH_DAY_MATCH>& matches() { return matches_; }
    std::vector<MATCH_INCIDENT>& incidents() { return incidents_; }
    std::int32_t finished_count() const { return finished_; }
    std::int32_t background_match() const { return background_; }
    std::int32_t featured_match() const { return featured_; }
    int any_interest() const { return any_interest_; }
    int human_regions() const { return human_regions_; }
    int human_comps() const { return human_comps_; }
    int part_of_day() const { return part_; }
    // Set while the day's competitions are being shown (the menu bar's continue walks them).
    int showing_competitions() const { return showing_comps_; }
    const DATE& date() const { return date_; }
    // The progress lines shown so far in this part of the day (their texts).
    const std::vector<std::string>& progress_lines() const { return progress_; }

private:
    void gather();
    void postpone(const FIXTURE& fixture, int result);
    // The engine of the match made and set up; false (after a report) when it could not be.
    bool set_up_engine(int match, int mode, int watched);
    // Plays the match to its end when it is still running, records its statistics once, destroys its engine.
    void finish_match(int match);
    void count_step(MATCH_DAY_MATCH& m, int result);
    void reschedule_unrecorded(int match);
    void show_progress_line(const MATCH_DAY_MATCH& m);
    bool run_watched_phase();
    FIXTURE* find_stored(const MATCH_DAY_MATCH& m) const;

    DATE date_;
    std::uint8_t part_ = 0;
    std::vector<MATCH_DAY_REGION> regions_;
    std::vector<MATCH_DAY_COMP> comps_;
    std::vector<MATCH_DAY_MATCH> matches_;
    std::vector<MATCH_INCIDENT> incidents_;
    std::int32_t finished_ = 0;
    std::uint8_t human_regions_ = 0;
    std::uint8_t human_comps_ = 0;
    std::int32_t any_interest_ = 0;
    std::int32_t background_ = -1;
    std::uint8_t phase_ = 1;
    std::int32_t featured_ = -1;
    std::int32_t throttle_ = 0;
    std::vector<std::string> progress_;
    std::int32_t showing_comps_ = 0;
};

// The current match day (null while none exists).
MATCH_DAY* get_current_match_day();
void set_current_match_day(MATCH_DAY* day);

// The fixture id of a day's match (fixtures.h) when one has been given (by a follower or a screen); -1 none.
std::int32_t day_fixture_id(const MATCH_DAY_MATCH& m);
// The order of the matches of a region: competition, stage, caption, round key, round code, then the home
// clubs' short names.
int compare_day_matches(const FIXTURE& a, const FIXTURE& b);
// The rank of an engine period end (495, 990, 0, 1155, 1320, 1), with flag 1 odd, 0 even; -1 after a
// report for any other value.
int get_period_rank(int period_end, int flag);
// Whether a human manager would want to see the match, and how deeply it is simulated (0 full, 1 quick).
int is_match_of_interest(const FIXTURE& fixture);
int get_match_mode(const FIXTURE& fixture);
// The mode the match day sets a match up with: 0 (played tick by tick) for a match simulated in full of a
// human manager's club, of the club affiliated to one, or of an active human manager's division; 1 (quick)
// for every other.
int get_match_day_mode(const FIXTURE& fixture);

// Result processing's own consequences.
void update_players_after_match(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block);
void process_match_incidents(const FIXTURE& fixture, const std::vector<MATCH_INCIDENT>& incidents);
// The press story of each player sent off in a competitive club match (any match, played or quick), told once.
void raise_sending_off_stories(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block, const std::vector<MATCH_INCIDENT>& incidents);
void send_after_match_player_stories(CLUB* club, CLUB* opponent, const FIXTURE* fixture, int run, const MATCH_STATS_BLOCK& block);
int is_fixture_won_by(const FIXTURE* fixture, const CLUB* club);
