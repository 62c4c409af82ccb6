// TRAINING_EDIT_SESSION: the working copy of one human manager's training set-up that the training screen
// and its pop-ups edit (his ten schedules, the place of each of his club's players, his six coach records).
// Nothing reaches the training manager until `commit`.
#pragma once

#include <cstdint>
#include <vector>

#include "code/tactics/training_manager.h"
#include "code/tactics/training_schedule.h"

struct CLUB;
struct STAFF;

inline constexpr int coach_record_bytes = coach_records_per_manager * static_cast<int>(sizeof(COACH_ASSIGNMENT));  // 54

class TRAINING_EDIT_SESSION {
public:
    explicit TRAINING_EDIT_SESSION(CLUB* club);
    TRAINING_EDIT_SESSION(const TRAINING_EDIT_SESSION&) = delete;
    TRAINING_EDIT_SESSION& operator=(const TRAINING_EDIT_SESSION&) = delete;

    // Writes the schedules, then each player's place, then the coaches back to the training manager; 1.
    int commit();
    int set_current_place(int place);
    void replace_current_schedule(const TRAINING_SCHEDULE& schedule);
    void set_coaches(const std::uint8_t* records);
    // The players of a place (-1: the current one), counted over the entries without sorting.
    int count_players(int place) const;
    // The current schedule's players: with `out`, listed into the session's list (sorted first with the
    // comparison) and the list handed out; without, only counted.
    int list_players(const std::vector<PLAYER_LIST_ENTRY>** out, int (*compare)(const void*, const void*));
    void set_player_place(const STAFF* person, int place);
    int load_schedule(const char* path);
    int save_schedule(const char* path);

    TRAINING_SCHEDULE& current() { return schedules[current_place]; }
    const TRAINING_SCHEDULE& current() const { return schedules[current_place]; }
    // The club's manager now, the human whose block is edited.
    const STAFF* manager() const;

    CLUB* club = nullptr;
    PLAYER_LIST_ENTRY players[50] = {};
    TRAINING_SCHEDULE schedules[manager_schedule_count];
    std::uint8_t coaches[coach_record_bytes] = {};
    std::int8_t current_place = 0;
    std::int32_t changed = 0;
    std::vector<PLAYER_LIST_ENTRY> list;
    char folder[260] = {};  // the file dialogs' folder, kept while they are open
};
