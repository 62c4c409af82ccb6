// TACTICS: the one store of everything tactical that no human manager's own tactic slot holds: the 17
// named presets and the 28 variants the computer clubs choose from, every club's team sheet (the clubs' own,
// then 16 private sheets of the human managers' clubs and 16 of their national sides), the results of
// every preset, the nine reference shapes and a one-step undo of a team sheet per human manager.
//
// A club without a team sheet (a national under-21 side under a human manager) answers 0 or null without a
// report; a null club or person, or an index out of range, is reported and answers 0 or null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "code/services/human_managers.h"
#include "code/tactics/formation.h"

class ZIP_ARCHIVE;

struct CLUB;
struct STAFF;

inline constexpr int named_preset_count = 17;
inline constexpr int preset_variant_count = 28;
inline constexpr int preset_count = named_preset_count + preset_variant_count;
inline constexpr int team_sheet_places = 20;
// Saved games before this version id kept formations without the two-word player instructions and team
// sheets without playmakers.
inline constexpr std::int32_t tactics_wide_records_version = 254017;
inline constexpr std::int32_t tactics_current_version = 254023;

#pragma pack(push, 1)

struct TEAM_SHEET {
    std::int16_t formation_index;
    std::int32_t places[20];  // 0..10 play in formation slot i, 11..19 the substitutes; -1 empty
    std::int32_t captain;
    std::int32_t playmaker[2];
    std::int32_t set_piece_takers[5][2];  // free kicks left, right, corners left, right, a fifth kind
    std::int8_t penalty_order[11];        // team-sheet place of each kick's taker, -1 none
};
static_assert(sizeof(TEAM_SHEET) == 145);
static_assert(offsetof(TEAM_SHEET, places) == 2 && offsetof(TEAM_SHEET, captain) == 82);
static_assert(offsetof(TEAM_SHEET, playmaker) == 86 && offsetof(TEAM_SHEET, set_piece_takers) == 94);
static_assert(offsetof(TEAM_SHEET, penalty_order) == 134);
inline constexpr std::size_t team_sheet_old_size = 137;

struct FORMATION_RESULTS {
    std::int16_t formation_index;
    std::int16_t played;
    std::int16_t won;
    std::int16_t drawn;
    std::int16_t lost;
    std::int16_t goals_for;
    std::int16_t goals_against;
    std::int16_t points;
    double rating_a;
    double rating_b;
    double rating_c;
};
static_assert(sizeof(FORMATION_RESULTS) == 40);
static_assert(offsetof(FORMATION_RESULTS, points) == 14 && offsetof(FORMATION_RESULTS, rating_a) == 16);

#pragma pack(pop)

TEAM_SHEET new_team_sheet();

struct TEAM_SHEET_UNDO {
    std::int32_t club = -1;
    std::int32_t own_sheet = 0;
    std::int32_t active = 0;
    std::int32_t places[20] = {};
};

class TACTICS {
public:
    // With a saved game open for reading the store is read from its member tactics.dat (games of `loaded_version`);
    // without one, or when that fails, it is built for a new game from the preset folder.
    explicit TACTICS(ZIP_ARCHIVE* saved_game = nullptr, std::int32_t loaded_version = -tactics_current_version);
    TACTICS(const TACTICS&) = delete;
    TACTICS& operator=(const TACTICS&) = delete;

    int load_from_disk(ZIP_ARCHIVE& archive, std::int32_t loaded_version = -tactics_current_version);
    int save_to_disk(ZIP_ARCHIVE& archive) const;

    // Presets and the club's formation.
    FORMATION* get_formation(int index, int named_only);
    FORMATION* get_club_formation(const CLUB* club, int second_team);
    int set_club_formation(const CLUB* club, int index, int own_sheet);
    int record_formation_result(const CLUB* home, const CLUB* away, int home_goals, int away_goals);
    const FORMATION_RESULTS* get_formation_results(int index) const;
    std::uint32_t get_reference_shape(int number) const;

    // Team sheet places.
    int get_team_sheet_index(const CLUB* club, int own_sheet) const;
    // The player at a place; a place whose player may no longer stand there is emptied on the way.
    STAFF* get_team_sheet_player(const CLUB* club, int place, int own_sheet);
    // The same answer without emptying anything: null for such a place, which stays as it is.
    STAFF* read_team_sheet_player(const CLUB* club, int place, int own_sheet) const;
    int set_team_sheet_player(const CLUB* club, int place, const STAFF* person, int own_sheet);
    int clear_team_sheet_slot(const CLUB* club, int place, int own_sheet);
    int swap_team_sheet_slots(const CLUB* club, int place_a, int place_b, int own_sheet);
    std::uint8_t get_team_sheet_slot(const CLUB* club, const STAFF* person, int own_sheet) const;
    int remove_player(const CLUB* club, const STAFF* person, int own_sheet, int roles);
    int get_team_sheet(const CLUB* club, TEAM_SHEET* out, int own_sheet) const;
    int set_team_sheet(const CLUB* club, const TEAM_SHEET* sheet, int own_sheet);

    // Undo of a whole team sheet by the human manager at the screen.
    int clear_team_sheet(const CLUB* club, int own_sheet, int keep, int mode);
    int can_undo_team_sheet(const CLUB* club, int own_sheet) const;

    // Captain, playmakers, set pieces, penalties.
    std::uint8_t get_captain_slot(const CLUB* club, int own_sheet, int none_flag) const;
    std::int32_t get_captain(const CLUB* club, int own_sheet) const;
    int set_captain(const CLUB* club, int place, int own_sheet);
    int set_captain_person(const CLUB* club, const STAFF* person, int own_sheet);
    STAFF* get_playmaker(const CLUB* club, int choice, int own_sheet) const;
    int set_playmaker(const CLUB* club, int choice, const STAFF* person, int own_sheet);
    STAFF* get_set_piece_taker(const CLUB* club, int kind, int choice, int own_sheet);
    int set_set_piece_taker(const CLUB* club, int kind, int choice, const STAFF* person, int own_sheet);
    std::int32_t get_penalty_taker(const CLUB* club, int kick, int own_sheet) const;
    int set_penalty_taker(const CLUB* club, int kick, int place, int own_sheet);

    int team_sheet_count() const { return static_cast<int>(sheets_.size()); }
    int variant_count() const { return static_cast<int>(variants_.size()); }
    int named_count() const { return static_cast<int>(named_.size()); }

private:
    void build_new();
    void load_presets();
    // The team sheet of a club and flag; null without a report when it has none, null after a report for a
    // null club.
    TEAM_SHEET* sheet_of(const CLUB* club, int own_sheet);
    const TEAM_SHEET* sheet_of(const CLUB* club, int own_sheet) const;
    void drop_undo(const CLUB* club, int own_sheet);
    TEAM_SHEET_UNDO* current_undo();
    const TEAM_SHEET_UNDO* current_undo() const;

    std::vector<FORMATION_RESULTS> results_;
    std::uint32_t shapes_[10] = {};
    TEAM_SHEET_UNDO undo_[human_slot_count];
    std::uint8_t undo_count_ = 0;
    std::vector<FORMATION> variants_;
    std::vector<FORMATION> named_;
    std::vector<TEAM_SHEET> sheets_;
};

// The game's one store while a game is open; null otherwise. The shell owns the object.
TACTICS* get_tactics();
void set_tactics(TACTICS* store);

// The preset files, in the order the store reads them.
extern const char* const named_preset_files[named_preset_count];
extern const char* const named_preset_names[named_preset_count];
extern const char* const preset_variant_files[preset_variant_count];
