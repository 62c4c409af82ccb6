// The saved game's "general.dat": the version id, the SAVE_FILE_SUMMARY that the load screens show without
// loading the game, the clock, the chosen leagues and the runtime tables kept beside the database; and the
// small "fifa_transfer_rules.zip" member.
//
// general.dat, current form: int32 version (-254023), summary (3,956 bytes), int32 unique game id, byte
// database size, DATE start date, DATE date, byte time of day, DATE last date, byte last time of day, int32
// leagues selected, int32 foreground leagues selected, int32 default nation id, int32 n, n x 79-byte staff
// runtime records, c x 6-byte club runtime records, c x int32 club reputation table (c = the database's club
// count): 4,007 + 79 n + 10 c bytes. Older forms have a shorter summary or none, 38- or 39-byte staff
// records and no club tables; a load converts them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "code/database/game_state.h"
#include "code/database/records/record_basics.h"

class ZIP_ARCHIVE;

// The saved-game versions whose forms the game reads, by magnitude. The list is only ever appended to.
namespace saved_game_version {
inline constexpr std::int32_t oldest = 253975;                 // the oldest form the game reads
inline constexpr std::int32_t runtime_bit_7 = 253976;          // bit 7 of staff byte 11 kept from here on
inline constexpr std::int32_t club_runtime = 253986;           // club runtime records and reputation table
inline constexpr std::int32_t short_summary = 253987;          // a summary of 3,952 bytes
inline constexpr std::int32_t full_summary = 253991;           // a summary of 3,956 bytes (time of saving)
inline constexpr std::int32_t normalised_attributes = 254002;  // older ones have their attributes normalised
inline constexpr std::int32_t transfer_rules = 254009;         // the transfer-rules member exists
inline constexpr std::int32_t staff_runtime_39 = 254018;       // 39-byte staff runtime records
inline constexpr std::int32_t staff_runtime_79 = 254021;       // 79-byte staff runtime records
inline constexpr std::int32_t current = 254023;                // written as -254023
}  // namespace saved_game_version
inline constexpr std::array<std::int32_t, 10> saved_game_versions = {
    saved_game_version::oldest,           saved_game_version::runtime_bit_7,
    saved_game_version::club_runtime,     saved_game_version::short_summary,
    saved_game_version::full_summary,     saved_game_version::normalised_attributes,
    saved_game_version::transfer_rules,   saved_game_version::staff_runtime_39,
    saved_game_version::staff_runtime_79, saved_game_version::current,
};

inline constexpr const char* general_data_member = "general.dat";
inline constexpr const char* transfer_rules_member = "fifa_transfer_rules.zip";
inline constexpr std::size_t general_data_fixed_size = 4007;

#pragma pack(push, 1)

struct SUMMARY_SLOT {
    char name[60];             // the manager's full name
    char club_and_nation[60];  // "Club / Nation", the one he has, or empty
};

struct SAVE_FILE_SUMMARY {
    char foreground_nations[1000];
    char background_nations[1000];
    char version[20];
    SUMMARY_SLOT slots[16];  // human slot 15 first, slot 0 last
    RECORD_DATE today;
    std::int32_t playing_time_seconds;
    std::int32_t save_time;  // seconds since 1970
};
static_assert(sizeof(SAVE_FILE_SUMMARY) == 3956);
static_assert(offsetof(SAVE_FILE_SUMMARY, background_nations) == 1000 && offsetof(SAVE_FILE_SUMMARY, version) == 2000);
static_assert(offsetof(SAVE_FILE_SUMMARY, slots) == 2020 && offsetof(SAVE_FILE_SUMMARY, today) == 3940);
static_assert(offsetof(SAVE_FILE_SUMMARY, playing_time_seconds) == 3948 && offsetof(SAVE_FILE_SUMMARY, save_time) == 3952);

#pragma pack(pop)

// Fills the summary for the running game and moves the playing-time clock on.
void fill_save_file_summary(SAVE_FILE_SUMMARY& summary);

// general.dat as read, checked against the loaded database before anything of it is used.
struct GENERAL_DATA {
    std::int32_t version = 0;  // magnitude
    std::size_t summary_size = 0;  // 0, 3,952 or 3,956
    SAVE_FILE_SUMMARY summary{};
    std::int32_t unique_game_id = 0;
    std::uint8_t database_size = 0;
    DATE start_date, date, last_date;
    std::uint8_t time_of_day = 0, last_time_of_day = 0;
    std::int32_t leagues_selected = 0, foreground_leagues_selected = 0;
    std::int32_t default_nation = -1;
    std::vector<STAFF_RUNTIME_RECORD> staff;
    bool club_tables_stored = false;
    std::vector<CLUB_RUNTIME> clubs;
    std::vector<std::int32_t> club_rep_table;
};

// The length of general.dat for a version (by magnitude), n staff records and c clubs; 0 for a version the
// game does not read.
std::size_t general_data_size(std::int32_t version, std::int64_t staff, std::int64_t clubs);
// The magnitude of the version id at the start of general.dat's bytes; 0 when it is not one the game reads.
std::int32_t general_data_version(const std::vector<std::uint8_t>& bytes);
// Reads and checks general.dat's bytes for a database of `staff` people and `clubs` clubs: the version,
// the length, every count, id, date and text. False with the reason in `failure` when it does not fit.
bool parse_general_data(const std::vector<std::uint8_t>& bytes, std::int32_t staff, std::int32_t clubs,
                        GENERAL_DATA& data, std::string& failure);
// Converts an older staff runtime record (38 or 39 bytes) into the current one.
STAFF_RUNTIME_RECORD convert_staff_runtime_record(const std::uint8_t* old, std::size_t size);
// Makes the read values the running game's.
void take_general_data(GENERAL_DATA&& data);

// Writes general.dat for the running game into the archive; "" on success, else the developer text of the
// field that failed.
std::string write_general_data(ZIP_ARCHIVE& archive);
// The bytes of the member (at most `limit`); false when it cannot be opened or is longer.
bool read_member_bytes(const char* archive_path, const char* member, std::size_t limit, std::vector<std::uint8_t>& bytes);

// 1 when the archive's general.dat reads and its summary's version text is the program's own.
int valid_saved_game_version(const char* path);
// 1 for a quick start file (kind 23) of this program's version, else 2.
int check_quick_start_file(const char* path);

// The transfer-rules member; failures are reported and the save or load goes on.
int save_transfer_rules_member(ZIP_ARCHIVE& archive);
int load_transfer_rules_member(ZIP_ARCHIVE& archive);
