// TRAINING_SCHEDULE: how hard the players who follow it train in each of five categories, which new
// position and side they learn, how the training screen shows them, and the file it was last stored in.
// The 155 bytes are stored whole in the saved game; a .tsh file holds 143 of them.
#pragma once

#include <cstddef>
#include <cstdint>

struct STAFF;

inline constexpr int training_categories = 5;  // fitness, tactics, shooting, skills, goalkeeping
inline constexpr std::int32_t training_file_magic = 131275;
inline constexpr std::uint8_t training_file_version = 1;
inline constexpr std::size_t training_file_size = 143;
inline constexpr std::size_t training_header_size = 106;

// Schedule types.
inline constexpr std::uint8_t schedule_overview = 0xFF;
inline constexpr std::uint8_t schedule_no_training = 0;
inline constexpr std::uint8_t schedule_general = 1;
inline constexpr std::uint8_t schedule_goalkeeping = 6;
inline constexpr std::uint8_t schedule_unused = 7;
inline constexpr std::uint8_t schedule_named = 8;

inline constexpr std::uint16_t new_position_mask = 0x207F;
inline constexpr std::uint16_t new_side_mask = 0x4A80;

#pragma pack(push, 1)

struct TRAINING_VIEW {
    std::uint32_t view_flags;
    std::uint8_t sort_attribute;
    std::int32_t sort_descending;
    std::int32_t top_row;
    std::uint32_t filter_flags;
};
static_assert(sizeof(TRAINING_VIEW) == 17);

// One squad place as the schedule lists it: the person (null for an empty place) and his schedule place.
struct PLAYER_LIST_ENTRY {
    STAFF* person;
    std::int8_t place;
};

struct TRAINING_SCHEDULE {
    std::int32_t index;
    std::int8_t intensities[5];
    char name[12];
    std::uint8_t type;
    std::uint16_t new_position;
    TRAINING_VIEW view;
    std::int32_t file_magic;
    std::uint8_t file_version;
    char file_name[101];
    std::int32_t saved_flag;
    std::int32_t has_file_flag;

    // A schedule with no training in any category, index 0 and type "no training", until initialised.
    TRAINING_SCHEDULE();
    void initialise(std::int32_t index, std::uint8_t type);
    void set_intensity(int category, std::int8_t value);
    std::int8_t get_intensity(int category) const { return intensities[category]; }
    int set_new_position(std::uint16_t position);
    int set_new_side(std::uint16_t side);
    int get_workload() const;
    void set_default_name();
    int collect_players(PLAYER_LIST_ENTRY* list, PLAYER_LIST_ENTRY* entries,
                        int (*compare)(const void*, const void*)) const;
    int save_to_file(const char* path);
    int load_from_file(const char* path);
};

#pragma pack(pop)

static_assert(sizeof(TRAINING_SCHEDULE) == 155);
static_assert(offsetof(TRAINING_SCHEDULE, intensities) == 4 && offsetof(TRAINING_SCHEDULE, name) == 9);
static_assert(offsetof(TRAINING_SCHEDULE, type) == 21 && offsetof(TRAINING_SCHEDULE, new_position) == 22);
static_assert(offsetof(TRAINING_SCHEDULE, view) == 24 && offsetof(TRAINING_SCHEDULE, file_magic) == 41);
static_assert(offsetof(TRAINING_SCHEDULE, file_version) == 45 && offsetof(TRAINING_SCHEDULE, file_name) == 46);
static_assert(offsetof(TRAINING_SCHEDULE, saved_flag) == 147 && offsetof(TRAINING_SCHEDULE, has_file_flag) == 151);

// Whether a schedule's stored values are ones the game offers (intensities 0, 10, 25, 50, a terminated
// name, a known type, a sound new position and side word).
bool is_sound_training_schedule(const TRAINING_SCHEDULE& schedule);

int get_training_category_name(int category, char* output, int room);
int get_training_intensity_name(int value, char* output, int room);
int read_training_schedule_header(const char* path, std::uint8_t* header);
int is_training_schedule_file(const char* path);
