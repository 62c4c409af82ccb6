// The injury manager: one condition record per person (fitness, condition, jadedness, his current injury and
// his recurring injury) and the table of injury slots. Records are brought up to date lazily, the first time
// something asks about a person on a day.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "code/database/records/record_basics.h"
#include "code/services/people.h"

struct STAFF;
struct PLAYER;

#pragma pack(push, 1)

// One per person, in the order of the staff table; stored raw in injury.dat.
struct PLAYER_CONDITION {
    RECORD_DATE last_update;        // the day up to which the record was brought
    std::int16_t fitness;           // 0..10000, 10000 fully fit
    std::int16_t condition;         // 0..10000
    std::int16_t jadedness;         // below 0 lacking match practice, above 0 tired
    std::int32_t current_injury;    // injury slot, -1 none
    std::int8_t recurring_type;     // injury type he carries, -1 none
    std::int8_t recurring_level;
    std::int32_t history_first;     // offsets of his chain in the injury history, -1 empty
    std::int32_t history_last;
    std::uint8_t light_training_news;  // 1 once the news of his return to light training went out
    std::int8_t last_injury_type;      // -1 none
    std::uint8_t training_workload;    // 50 by default
};
static_assert(sizeof(PLAYER_CONDITION) == 31);
static_assert(offsetof(PLAYER_CONDITION, fitness) == 8 && offsetof(PLAYER_CONDITION, jadedness) == 12);
static_assert(offsetof(PLAYER_CONDITION, current_injury) == 14 && offsetof(PLAYER_CONDITION, recurring_type) == 18);
static_assert(offsetof(PLAYER_CONDITION, history_first) == 20 && offsetof(PLAYER_CONDITION, light_training_news) == 28);
static_assert(offsetof(PLAYER_CONDITION, training_workload) == 30);

// One injury, illness or treatment in the slot table.
struct INJURY_RECORD {
    std::int8_t type;             // injury type, -1 a free slot
    std::uint8_t match[31];       // the match it happened in; goals-for byte (26) 255 when none
    RECORD_DATE start;
    std::int16_t days_to_full;    // from the start
    std::int16_t days_out;        // from the start, injured before light training
    std::int16_t days_left_full;  // countdowns, falling by 1 every evening
    std::int16_t days_left_out;
};
static_assert(sizeof(INJURY_RECORD) == 48);
static_assert(offsetof(INJURY_RECORD, start) == 32 && offsetof(INJURY_RECORD, days_to_full) == 40);
static_assert(offsetof(INJURY_RECORD, days_left_full) == 44 && offsetof(INJURY_RECORD, days_left_out) == 46);

// A news item of an injury scheduled for later days.
struct SCHEDULED_INJURY_NEWS {
    RECORD_DATE from;
    RECORD_DATE to;
    std::int32_t person;
    std::int8_t addressee_kind;
    std::int8_t injury_type;
};
static_assert(sizeof(SCHEDULED_INJURY_NEWS) == 22);

// An illness spreading through a club, kept in date order.
struct OUTBREAK_RECORD {
    RECORD_DATE date;
    std::int8_t illness_type;
    std::int32_t club;
    std::int32_t extra;  // passed on to the news item (the venue's nation for food poisoning abroad), else -1
};
static_assert(sizeof(OUTBREAK_RECORD) == 17 && offsetof(OUTBREAK_RECORD, club) == 9);

// A knock taken in a match today, one per person at most.
struct KNOCK_ENTRY {
    std::int32_t person;
    std::int8_t body_area;
    std::int8_t severity;  // 0..100
};
static_assert(sizeof(KNOCK_ENTRY) == 6);

#pragma pack(pop)

// Saves before this version hold injury slots of 44 bytes, without the two countdowns.
inline constexpr std::int32_t injury_dat_countdown_version = 253988;
inline constexpr std::size_t injury_slot_size_old = 44;

inline constexpr int injury_status_fit = 0;
inline constexpr int injury_status_light_training = 1;
inline constexpr int injury_status_injured = 2;

class INJURY final : public INJURY_SERVICES, public PLAYER_FITNESS_SERVICES, public INJURY_LOAD_SERVICES {
public:
    // A fresh record for every person of the staff table and an empty slot table.
    void new_game();
    // Back to an empty manager (no persons, no slots).
    void reset();

    std::int32_t person_count() const { return static_cast<std::int32_t>(conditions_.size()); }
    // The person's record as stored (no update); null beyond the table.
    PLAYER_CONDITION* get_record(std::int32_t person) const;
    std::int32_t slot_count() const { return static_cast<std::int32_t>(slots_.size()); }
    INJURY_RECORD* get_slot(std::int32_t slot) const;

    // Condition x fitness / 10000, at most 9000 in light training, at least 100; with `percent` 1..100.
    // Null gives 0; a person beyond the table 10000 (100).
    int get_condition(const STAFF* person, bool percent) const;
    // The stored condition alone (with `percent` divided by 100).
    int get_raw_condition(const STAFF* person, bool percent) const;
    // The stored jadedness, no update; 0 beyond the table.
    int get_jadedness(std::int32_t person) const;
    // Stores the condition and moves the jadedness by `change`.
    void update_condition(const STAFF* person, std::int16_t condition, std::int16_t change);
    // The daily fall of the jadedness.
    void rest_day(std::int32_t person);
    void set_training_load(const STAFF* person, int value) const;
    // Brings fitness and condition from the last update to today.
    void update_fitness(std::int32_t person) const;
    // 0 fit, 1 back in light training, 2 injured (brings the record up to date; a null person is reported).
    int get_injury_status(const STAFF* person) const;
    // The current injury, or null (brings the record up to date; a null person is reported).
    const INJURY_RECORD* get_current_injury(const STAFF* person) const;
    // Takes a slot for an injury of `type` beginning on `start` and makes it the person's current one (both
    // countdowns start at the full spans); the slot, or -1 for a person beyond the table.
    std::int32_t place_injury(std::int32_t person, std::int8_t type, DATE start, std::int16_t days_to_full,
                              std::int16_t days_out);
    // Frees the person's current injury slot.
    void end_injury(std::int32_t person, bool news) const;
    // A reused person record starts afresh: injury ended without news, record as new.
    void reset_person(std::int32_t person);

    // The same type back for a player with a real injury (5..75); otherwise the lowest draw among the area's
    // types of the class (-1 any class, 3 none), the player's recurring type drawing almost surely lowest.
    // -1 when no type qualifies.
    int choose_injury_type(int area, int severity_class, std::int32_t person) const;
    // Gives an injury, illness or treatment (see injury_events.cpp); the slot, or -1 when nothing was made.
    // An injured player accepts only the treatments 77, 78, 79 and 81, which carry the old days over.
    std::int32_t add_injury(int type, bool starting, std::int32_t person, bool news, std::int32_t extra,
                            int recurrence, bool recurrence_only = false);
    // Records a match knock: a second in the same area adds up (at most 100), one elsewhere replaces it
    // when more severe. Hands back the area and severity now recorded.
    void add_knock(std::int32_t person, int& area, int& severity);
    const KNOCK_ENTRY* get_knock(std::int32_t person) const;
    // The evening pass: the knock list goes, every slot counts down, and on weekdays training injuries are
    // drawn.
    void daily_update();
    // The day's draw of training injuries (Monday to Friday only); the number given.
    int draw_training_injuries();

    // injury.dat: the condition records, the slots, the scheduled news, the outbreaks and the knocks.
    std::vector<std::uint8_t> write_injury_dat() const;
    // Takes a member written by a game of `version`, checked whole first: a damaged one is reported
    // and refused, and the manager keeps what it had.
    bool read_injury_dat(const std::vector<std::uint8_t>& bytes, std::int32_t version);
    // Through the saved game's archive: 1, or 0 after an error report.
    int save_to_disk(const char* archive_path) const;
    int load_from_disk(const char* archive_path, std::int32_t version);

    std::vector<SCHEDULED_INJURY_NEWS>& scheduled_news() { return scheduled_news_; }
    std::vector<OUTBREAK_RECORD>& outbreaks() { return outbreaks_; }
    std::vector<KNOCK_ENTRY>& knocks() { return knocks_; }

    // The other subsystems' view.
    int get_jadedness(const STAFF& person) const override;
    int get_injury_status(const STAFF& person) const override;
    int get_condition(const STAFF& person) const override;
    bool get_current_injury(const STAFF& person, INJURY_DAYS& days) const override;
    void set_training_load(const STAFF& person, int workload) const override;
    int get_condition(const STAFF& person, int percent) const override;

protected:
    // A new record: today, fit, fresh, no injury, workload 50.
    static PLAYER_CONDITION make_condition();
    // The first free slot, growing the table by 100 when none is free.
    std::int32_t take_slot();
    std::int32_t index_of(const STAFF& person) const;

    // Brought up to date by the queries, hence mutable.
    mutable std::vector<PLAYER_CONDITION> conditions_;
    mutable std::vector<INJURY_RECORD> slots_;
    std::vector<SCHEDULED_INJURY_NEWS> scheduled_news_;
    std::vector<OUTBREAK_RECORD> outbreaks_;
    std::vector<KNOCK_ENTRY> knocks_;
};

// The game's injury manager.
INJURY& get_injury();
// Status of a slot's injury `days_since_start` days after it began.
int injury_status_on_day(const INJURY_RECORD& injury, std::int32_t days_since_start);
