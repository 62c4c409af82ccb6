// The human managers: the last 16 people of the person table, one HUMAN_MANAGER_DATA record each, and
// the tests every subsystem asks before it acts for a club (is_human_managed_club and its kin). Saved as
// the member human_manager.dat.
//
// Operations that act for a human manager take his person last; null means the current human manager
// (the one at the screen, set_current_manager). A person outside the human slots is reported and gets the
// neutral answer. Passwords are held only as salted hashes (password_hash.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "code/services/contracts.h"
#include "code/services/managers.h"

class ZIP_ARCHIVE;

struct STAFF;
struct CLUB;
class TRANSFER_OFFER;

inline constexpr int human_manager_count = 16;
inline constexpr std::size_t formation_size = 6371;
inline constexpr std::size_t old_formation_size = 6283;
inline constexpr std::size_t file_name_size = 260;
inline constexpr std::size_t nickname_size = 26;

#pragma pack(push, 1)

struct HUMAN_TACTIC_SLOT {
    std::uint8_t formation[formation_size];  // the tactics' FORMATION record, kept as its bytes
    std::uint32_t view_value;
    std::uint32_t previous_view_value;
    std::uint8_t view;
    std::uint8_t previous_view;
    std::int32_t lock;
    char folder[file_name_size];
    char recent_files[4][file_name_size];
    std::int32_t selection[50];
};
static_assert(sizeof(HUMAN_TACTIC_SLOT) == 7885);
static_assert(offsetof(HUMAN_TACTIC_SLOT, view_value) == 6371 && offsetof(HUMAN_TACTIC_SLOT, folder) == 6385);
static_assert(offsetof(HUMAN_TACTIC_SLOT, recent_files) == 6645 && offsetof(HUMAN_TACTIC_SLOT, selection) == 7685);

// A nickname: 26 characters, with no terminator when all 26 are used.
struct NICKNAME_ENTRY {
    std::int32_t person;
    char text[nickname_size];
};
static_assert(sizeof(NICKNAME_ENTRY) == 30);

struct HOLIDAY_PLACE {
    std::int32_t person;
    std::int32_t position;
};

#pragma pack(pop)

struct HUMAN_MANAGER_DATA {
    HUMAN_TACTIC_SLOT tactic_slots[5];  // club first team, club reserves, national side, its second list, under-21s
    std::int32_t on_holiday = 0;
    std::uint8_t controls_reserve_team = 0;
    std::uint8_t controls_all_national_teams = 0;
    std::uint8_t reserved_bytes[2] = {0, 0};
    STAFF_CONTRACT contract_offer;
    std::shared_ptr<TRANSFER_OFFER> offer_lists[2];  // the transfer screens' working offers; never saved
    std::int32_t holiday_time = 0;
    std::int8_t current_tactic_slot = 0;
    char password[50] = {};        // a salted hash, or empty for none
    char password_entry[50] = {};  // typed text; never saved
    char new_password[50] = {};    // a new password as typed on "Enter Name"; never saved
    std::int32_t not_playing = 0;
    std::int16_t commentary_speed = 125;
    std::int32_t followed_fixture = -1;  // fixture id, -1 none
    std::uint8_t holiday_settings[5] = {};
    HOLIDAY_PLACE holiday_team[16];
    char search_folder[file_name_size] = {};
    char recent_search_files[4][file_name_size] = {};
    char training_folder[file_name_size] = {};
    char recent_training_files[4][file_name_size] = {};
    char print_folder[file_name_size] = {};
    std::uint8_t squad_view[15] = {};
    std::vector<NICKNAME_ENTRY> nicknames;  // sorted by person id
};

// Sets a record's 15-byte squad view to its defaults.
void init_squad_view_prefs(std::uint8_t* view);

class HUMAN_MANAGER : public MANAGER_SERVICES {
public:
    HUMAN_MANAGER();
    // Fresh records of a new game: each reset for its human slot; both counts 0.
    void build_fresh();

    // The record of a human manager, or null after a report (null person: the current manager).
    HUMAN_MANAGER_DATA* get_record(const STAFF* person);
    HUMAN_MANAGER_DATA* record_at(int k) { return k >= 0 && k < count() ? &records_[static_cast<std::size_t>(k)] : nullptr; }
    int count() const { return static_cast<int>(records_.size()); }
    std::int32_t not_playing_count() const { return not_playing_count_; }
    std::int32_t on_holiday_count() const { return on_holiday_count_; }
    // The human manager at the screen (set by the screens), -1 none.
    void set_current_manager(std::int32_t person) { current_manager_ = person; }
    std::int32_t current_manager() const { return current_manager_; }

    // The shared tests.
    bool is_human_managed_club(const CLUB& club, int include_inactive, int first_team, const STAFF* person,
                               int any_team) const override;
    int is_human_managed_club(const CLUB* club, int include_inactive, int first_team, const STAFF* person,
                              int any_team);
    int is_current_human_club(const CLUB* club, int include_inactive, int first_team);
    static STAFF* find_club_assistant(const CLUB* club);
    int controls_all_national_teams(const STAFF* person, int* out_flag);

    // Flags and values.
    int is_on_holiday(const STAFF* person);
    void set_on_holiday(int flag, const STAFF* person);
    int controls_reserve_team(const STAFF* person);
    void set_controls_reserve_team(int flag, const STAFF* person);
    void set_controls_all_national_teams(int flag, const STAFF* person);
    int is_not_playing(const STAFF* person);
    void set_not_playing(int flag, const STAFF* person);
    int get_holiday_setting(int index, const STAFF* person);
    // 0 after a report for an index outside 0..4; setting 3 on captures the holiday team.
    int set_holiday_setting(int index, std::uint8_t value, const STAFF* person);
    std::int16_t get_commentary_speed(const STAFF* person);
    void set_commentary_speed(std::int16_t speed, const STAFF* person);
    const char* get_folder(int kind, const STAFF* person);
    void select_tactic_slot(int second_team, const CLUB* club, const STAFF* person);

    // Passwords: stored as a salted hash; the typed-entry buffer is cleared after every use.
    int set_password(const char* typed, const STAFF* person);
    // 1 when the manager has no password or the typed text matches it.
    int check_password(const char* typed, const STAFF* person);
    // Checks the text typed into the entry buffer, then clears the buffer.
    int check_password_entry(const STAFF* person);
    char* get_password_entry(const STAFF* person);
    // The buffer a new password is typed into (the password entry buffer takes it again to confirm it).
    char* get_new_password_entry(const STAFF* person);
    // Whether the manager has a password.
    int has_password(const STAFF* person);

    // Recent files (kind 1 tactics of the current slot, 2 search, 3 training).
    int get_recent_file(int index, char* buffer, int length, int relative, const STAFF* person, int kind);
    int add_recent_file(const char* name, const STAFF* person, int kind);

    // The followed fixture, by fixture id.
    int is_followed_fixture(std::int32_t fixture, const STAFF* person);
    int any_follows_fixture(std::int32_t fixture);
    int can_follow_fixture(std::int32_t fixture, const STAFF* person);
    int set_followed_fixture(std::int32_t fixture, const STAFF* person);  // -1 to stop following
    int check_followed_fixtures();

    // Nicknames (of `who`, kept by `manager`).
    int add_nickname(const STAFF* who, const char* text, const STAFF* manager);
    int set_nickname(const STAFF* who, const char* text, const STAFF* manager);
    int remove_nickname(const STAFF* who, const STAFF* manager);
    std::string get_nickname(const STAFF* who, const STAFF* manager);  // empty when none
    int has_nickname(const STAFF* who, const STAFF* manager);
    void remove_nickname_everywhere(const STAFF* who);

    // The selection list of the current slot (slot 1 uses slot 0's).
    STAFF* get_selected_person(int index, const STAFF* manager);
    int set_selected_person(int index, const STAFF* who, const STAFF* manager);
    int remove_selected_person(const STAFF* who, const STAFF* manager);
    int clear_selected_place(int index, const STAFF* manager);
    int swap_selected_places(int a, int b, const STAFF* manager);
    int find_selected_person(const STAFF* who, const STAFF* manager);
    // For the current human manager: every place of the current list whose person no longer belongs to the
    // team of the slot becomes empty. 0 after a report when nobody is at the screen.
    int purge_selection_list();
    // The current tactic slot (formation, tactics-screen values, folders); its fields are read and written
    // by value.
    HUMAN_TACTIC_SLOT* get_current_slot(const STAFF* person);

    int reset_manager(const STAFF* person);
    // A folder the managers' records name that is not there (a game moved to another folder or machine since
    // it was saved) becomes the game folder's own folder of its kind; a folder that is there, and an empty
    // one, are kept.
    void take_missing_folders();

    // human_manager.dat. Saving answers 1, or 0 after a report. Loading answers 1, or 0 after a report with
    // the records as they were.
    int save_to_disk(ZIP_ARCHIVE& archive);
    int load_from_disk(ZIP_ARCHIVE& archive, std::int32_t save_version);
    // A load that builds fresh records, and says so, when the member cannot be read.
    int load_or_build(ZIP_ARCHIVE& archive, std::int32_t save_version);

private:
    friend class HUMAN_MANAGER_FILE;
    int slot_of(const STAFF* person, bool quiet) const;
    // The selection list of the record's current slot (slot 1 uses slot 0's).
    static HUMAN_TACTIC_SLOT& selection_slot(HUMAN_MANAGER_DATA& record);

    std::vector<HUMAN_MANAGER_DATA> records_;
    std::int32_t not_playing_count_ = 0;
    std::int32_t on_holiday_count_ = 0;
    std::int32_t current_manager_ = -1;
};
