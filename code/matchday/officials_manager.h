// The match officials: the database's officials shaped into national pools at a new game, each league of a
// nation given its own band, a referee appointed to every fixture, each referee's season recorded,
// retirements at each league's season end. Saved as the member off.dat:
//
//   int32 N | N x 17-byte OFFICIAL_SEASON_RECORD (16 bytes before version 254019) | int32 M |
//   M x 258-byte NATION_OFFICIALS | N daily-flag bytes
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class ZIP_ARCHIVE;

struct CLUB_COMP;
struct FIXTURE;
struct OFFICIAL;

inline constexpr std::int32_t no_first_official = 1'000'000;
inline constexpr int nation_league_entries = 15;
inline constexpr std::int32_t off_dat_last_rating_version = 254019;
inline constexpr const char* officials_member = "off.dat";

#pragma pack(push, 1)
struct OFFICIAL_SEASON_RECORD {
    std::int32_t official;
    float average_rating;
    std::int16_t yellow_cards;
    std::int16_t rating_points;
    std::int16_t games;
    std::uint8_t harshness;  // 1 harsh, 2 strict, 3 fair, 4 lenient
    std::uint8_t red_cards;
    std::uint8_t last_rating;  // 255 none
};

struct NATION_LEAGUE_OFFICIALS {
    std::int32_t first;
    std::int32_t count;
    std::int32_t need;
    std::int32_t comp_id;
};

struct NATION_OFFICIALS {
    std::int32_t nation;
    std::int32_t officials;
    std::int32_t first;
    std::int32_t needed;
    std::int16_t leagues;
    NATION_LEAGUE_OFFICIALS entries[nation_league_entries];
};
#pragma pack(pop)
static_assert(sizeof(OFFICIAL_SEASON_RECORD) == 17);
static_assert(offsetof(OFFICIAL_SEASON_RECORD, yellow_cards) == 8 && offsetof(OFFICIAL_SEASON_RECORD, harshness) == 14);
static_assert(offsetof(OFFICIAL_SEASON_RECORD, last_rating) == 16);
static_assert(sizeof(NATION_OFFICIALS) == 258);
static_assert(offsetof(NATION_OFFICIALS, leagues) == 16 && offsetof(NATION_OFFICIALS, entries) == 18);

// The fields of an OFFICIAL record read by value from its bytes.
int official_current_ability(const OFFICIAL& official);
int official_potential_ability(const OFFICIAL& official);
int official_reputation(const OFFICIAL& official);
int official_attribute(const OFFICIAL& official, int n);  // n = 1..7; 2 the strictness, 5 the pool order
void set_official_current_ability(OFFICIAL& official, int value);
void set_official_potential_ability(OFFICIAL& official, int value);
void set_official_reputation(OFFICIAL& official, int value);
void set_official_attribute(OFFICIAL& official, int n, int value);
// 1 harsh (strictness above 18), 2 strict (above 12), 3 fair (above 5), 4 lenient.
int harshness_of(int strictness);

// A band of officials: the first index and how many.
struct OFFICIAL_BAND {
    std::int32_t first = 0;
    std::int32_t count = 0;
};

class OFFICIALS_MANAGER {
public:
    // A new game builds the pools; a loaded game reads off.dat and, when that fails, keeps the officials
    // table as it is and rebuilds only the bands and the season records.
    explicit OFFICIALS_MANAGER(ZIP_ARCHIVE* archive = nullptr, std::int32_t save_version = off_dat_last_rating_version);

    void build();
    void repair_officials();
    void add_officials(std::int32_t nation, int count);
    // The bands and records over the officials table as it stands (no official added or removed).
    void rebuild_bands();

    void clear_daily_flags();
    // Writes the referee into the fixture; false (nothing written) for a fixture of competition -2, or when
    // no nation has officials.
    bool appoint_referee(FIXTURE& fixture);
    void record_match(std::int32_t official, int red_cards, int yellow_cards, int rating);
    void replace_retired_officials(const CLUB_COMP* comp);
    void reset_official_record(std::int32_t official);
    int get_last_rating(std::int32_t official) const;
    double get_average_rating(std::int32_t official) const;
    int count_competition_officials(const CLUB_COMP* comp) const;
    int get_competition_records(const CLUB_COMP* comp, OFFICIAL_SEASON_RECORD* out) const;

    int load_from_disk(ZIP_ARCHIVE& archive, std::int32_t save_version);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    std::vector<std::uint8_t> member_bytes() const;
    int read_member(std::span<const std::uint8_t> bytes, std::int32_t save_version);

    const std::vector<OFFICIAL_SEASON_RECORD>& records() const { return records_; }
    const std::vector<NATION_OFFICIALS>& nations() const { return nations_; }
    NATION_OFFICIALS* nation_record(std::int32_t nation);
    std::vector<std::uint8_t>& daily_flags() { return flags_; }
    // The band of a competition's league entry in its nation, else the nation's whole pool.
    OFFICIAL_BAND league_band(const CLUB_COMP* comp) const;
    OFFICIAL_BAND nation_band(std::int32_t nation) const;

private:
    void make_records();
    void make_nation_entries();
    std::int32_t choose_official(OFFICIAL_BAND band) const;
    std::int32_t band_nation(const CLUB_COMP* comp) const;

    std::vector<OFFICIAL_SEASON_RECORD> records_;
    std::vector<std::uint8_t> flags_;
    std::vector<NATION_OFFICIALS> nations_;
};

OFFICIALS_MANAGER* get_officials_manager();

struct FIXTURE;
struct MATCH_STATS_BLOCK;
// The performance of a referee who has judged nothing yet: a mark of 5.
inline constexpr int referee_base_performance = 5000;
OFFICIALS_MANAGER* create_officials_manager(ZIP_ARCHIVE* archive = nullptr,
                                            std::int32_t save_version = off_dat_last_rating_version);
void destroy_officials_manager();
