// The hall of fame: the best seasons of human managers across every game of an installation, 28 categories
// (the calendar year, then the 27 league nations) of 100 ranked places, kept in hall_of_fame.bin in the
// preferences folder (ZEV_PREFS, the working folder by default).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <span>
#include <vector>

#include "code/database/records/record_basics.h"

struct STAFF;

#pragma pack(push, 1)
struct HALL_OF_FAME_ENTRY {
    char name[50];
    char club_and_nation[50];
    std::int32_t time_stamp;  // seconds since 1970 (the wall clock when the entry was made)
    std::uint32_t score;      // 0: an empty place
    std::int32_t game_seed;
    RECORD_DATE game_date;
};
#pragma pack(pop)
static_assert(sizeof(HALL_OF_FAME_ENTRY) == 120);
static_assert(offsetof(HALL_OF_FAME_ENTRY, time_stamp) == 100 && offsetof(HALL_OF_FAME_ENTRY, game_seed) == 108);

inline constexpr int hall_of_fame_categories = 28;
inline constexpr int hall_of_fame_places = 100;
inline constexpr std::size_t hall_of_fame_body_size = sizeof(HALL_OF_FAME_ENTRY) * hall_of_fame_categories * hall_of_fame_places;
inline constexpr std::size_t hall_of_fame_file_size = 4 + 1 + hall_of_fame_body_size + 4;
inline constexpr std::int32_t hall_of_fame_magic = 3850162;
inline constexpr const char* hall_of_fame_file_name = "hall_of_fame.bin";
static_assert(hall_of_fame_body_size == 336000 && hall_of_fame_file_size == 336009);

// The wall clock of the entries' time stamps (seconds since 1970); tests set their own, null restores it.
using HALL_OF_FAME_CLOCK = std::int64_t (*)();
void set_hall_of_fame_clock(HALL_OF_FAME_CLOCK clock);

class HALL_OF_FAME {
public:
    // An empty table, then the file; a missing or damaged file is replaced at once by the empty table.
    HALL_OF_FAME();
    // An empty table, nothing read or written (for tests that set the table up themselves).
    struct EMPTY {};
    explicit HALL_OF_FAME(EMPTY);

    int get_entry(int category, int place, HALL_OF_FAME_ENTRY& out) const;
    int add_year_entry(const STAFF* person, std::uint32_t score);
    int add_league_entry(const STAFF* person, std::int32_t nation_id, std::uint32_t score);
    int add_entry(int category, const STAFF* person, std::uint32_t score);
    int merge_entry(int category, const HALL_OF_FAME_ENTRY& entry);
    // Reads another file and, unless check_only, merges its entries; 1 when the file passed every test.
    int merge_file(const char* path, int check_only);
    int load_from_disk();
    int save_to_disk();
    int save_as_text(const char* path) const;

    // The whole file's bytes for the table, and reading such bytes back into a table (false: damaged).
    std::vector<std::uint8_t> file_bytes() const;
    static bool read_file_bytes(std::span<const std::uint8_t> bytes, std::vector<HALL_OF_FAME_ENTRY>& table, bool report);

    // The file's path (the preferences folder).
    static std::string path();

private:
    HALL_OF_FAME_ENTRY* category(int c) { return &table_[static_cast<std::size_t>(c) * hall_of_fame_places]; }
    void sort_category(int c);

    std::vector<HALL_OF_FAME_ENTRY> table_;
};

// The category of a nation (1-27), 255 when it has none.
int hall_of_fame_category_of_nation(std::int32_t nation_id);
int get_hall_of_fame_category_name(int category, char* text, int length, int short_form);
const std::array<int, hall_of_fame_categories>& get_sorted_hall_of_fame_categories(int short_form);
int compare_hall_of_fame_entries(const HALL_OF_FAME_ENTRY* a, const HALL_OF_FAME_ENTRY* b);
int check_hall_of_fame_file(const char* path);
// The scramble of the file's body; unscrambling answers whether the byte sum matches the checksum.
void scramble_hall_of_fame_body(std::uint8_t* body, std::size_t length);
int unscramble_hall_of_fame_body(std::uint8_t* body, long long length, std::uint32_t checksum);

// The installation's hall of fame, made at start-up; null before and after.
HALL_OF_FAME* get_hall_of_fame();
void set_hall_of_fame(HALL_OF_FAME* hall);
