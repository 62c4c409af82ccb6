// TRAINING_MANAGER: turns training into changes of players. It holds every schedule (seven defaults for the
// computer clubs, ten for each of the sixteen human managers), each player's schedule place and progress,
// the players' training for a new position or side, and the human managers' coaches. Time is counted in
// weeks; a player's training is brought up to date lazily, at most 30 missed weeks at once, whenever
// another part of the game looks at him.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "code/tactics/training_schedule.h"

class ZIP_ARCHIVE;

struct CLUB;
struct DATE;
struct STAFF;

inline constexpr int default_schedule_count = 7;
inline constexpr int manager_schedule_count = 10;
inline constexpr int schedule_count = default_schedule_count + 16 * manager_schedule_count;  // 167
inline constexpr int coach_records_per_manager = 6;
inline constexpr int largest_missed_weeks = 30;

#pragma pack(push, 1)

struct PLAYER_TRAINING {
    std::int8_t place;
    std::int16_t week_stamp;
    std::uint8_t progress[3];  // fitness/tactics, shooting/skills, goalkeeping and the flags
};
static_assert(sizeof(PLAYER_TRAINING) == 6);
inline constexpr std::uint8_t training_has_positions = 0x10;
inline constexpr std::uint8_t training_under_human = 0x20;

struct POSITION_TRAINING {
    std::int32_t person;
    std::int16_t target;
    std::uint8_t rating;
    std::int8_t rate;
};
static_assert(sizeof(POSITION_TRAINING) == 8);

struct COACH_ASSIGNMENT {
    std::int32_t person;
    std::uint8_t ratings[5];
};
static_assert(sizeof(COACH_ASSIGNMENT) == 9);

#pragma pack(pop)

class TRAINING_MANAGER {
public:
    // With a saved game open for reading training.dat is read; without one, or when that fails, a new game's state.
    explicit TRAINING_MANAGER(ZIP_ARCHIVE* saved_game = nullptr);
    TRAINING_MANAGER(const TRAINING_MANAGER&) = delete;
    TRAINING_MANAGER& operator=(const TRAINING_MANAGER&) = delete;

    int load_from_disk(ZIP_ARCHIVE& archive);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    void daily_update(const DATE& today);

    // Players.
    void update_player_training(STAFF* person);
    TRAINING_SCHEDULE* find_player_schedule(const STAFF* person);
    // Whether find_player_schedule finds one (every player with a training record follows a schedule),
    // without asking his injury and his club's manager.
    bool has_player_schedule(const STAFF* person);
    // The same for a person whose player record (the one he links to) has the id `player_id`: answered here
    // where that id has a training record, else asked as above (which reports a missing one).
    bool has_player_schedule(const STAFF* person, std::int32_t player_id)
    {
        if (player_id >= 0 && static_cast<std::size_t>(player_id) < players_.size()) return true;
        return has_player_schedule(person);
    }
    void set_player_schedule(STAFF* person, int place);
    TRAINING_SCHEDULE* get_manager_schedule(const STAFF* manager, int place);
    void list_club_players(CLUB* club, PLAYER_LIST_ENTRY* entries);
    void strip_training_effect(STAFF* person, int restore);
    std::int8_t get_training_effect(STAFF* person, int attribute);
    int has_unwanted_position_training(const STAFF* person) const;
    void initialise_player_records();

    // Clubs and managers.
    void reset_club_training(const STAFF* manager, CLUB* old_club, CLUB* new_club);
    void update_coaching_staff(CLUB* club, const STAFF* manager);
    int get_coaching_level(const CLUB* club, int category) const;
    int get_coach_assignments(const STAFF* manager, std::uint8_t* out) const;
    int set_coach_assignments(const STAFF* manager, const std::uint8_t* in);

    // Inner steps, also used by the training screen.
    void initialise_schedules();
    void apply_training_progress(STAFF* person, const int changes[5]);
    void sync_position_training(STAFF* person);
    void set_training_rate(POSITION_TRAINING& entry, int learning) const;
    int get_position_aptitude(const STAFF* person, int target) const;
    void add_position_training(const POSITION_TRAINING& entry);
    int get_position_training(const STAFF* person, POSITION_TRAINING** first);
    COACH_ASSIGNMENT* get_manager_coaches(const STAFF* manager);

    // Read access for tests, screens and the saved game.
    TRAINING_SCHEDULE& schedule(int number) { return schedules_[number]; }
    PLAYER_TRAINING* player_record(const STAFF* person);
    std::int16_t week() const { return week_; }
    int position_entry_count() const { return static_cast<int>(positions_.size()); }
    int position_entry_capacity() const { return capacity_; }
    // The progress nibble (-8..7) of a category.
    static int progress_of(const PLAYER_TRAINING& record, int category);

private:
    void build_new();
    void remove_finished_entries();
    // The club of his main contract (the person's club when no contract manager is installed).
    CLUB* player_club(const STAFF* person) const;
    // The club's manager when he is one of the human managers, else null.
    const STAFF* human_manager_of(const CLUB* club) const;
    void hand_workload(const STAFF* person, int workload) const;

    TRAINING_SCHEDULE schedules_[schedule_count];
    std::vector<PLAYER_TRAINING> players_;
    std::vector<POSITION_TRAINING> positions_;
    int capacity_ = 0;
    COACH_ASSIGNMENT coaches_[16 * coach_records_per_manager];
    std::int16_t week_ = 0;
    int stripped_[5] = {};
};

// The game's one training manager while a game is open; null otherwise. The shell owns the object.
TRAINING_MANAGER* get_training_manager();
void set_training_manager(TRAINING_MANAGER* manager);
