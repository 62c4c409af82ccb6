// Absences without leave, missed training and fitness concerns of players: one flag byte per person (bit 0
// absent without leave, bit 1 missed training recently), the dated returns, missed-training records and
// fitness concerns, their news (3013, 3017, 5007) and the saved member awol.dat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "code/database/records/record_basics.h"
#include "code/services/discipline.h"
#include "code/services/dressing_room.h"

class ZIP_ARCHIVE;
class COMP_TEXT;
struct NEWS_ITEM;
struct STAFF;
struct CLUB;

inline constexpr std::uint8_t awol_absent = 0x01;
inline constexpr std::uint8_t awol_missed_training = 0x02;
// Saves up to this version (by magnitude) hold no fitness concerns.
inline constexpr std::int32_t awol_fitness_version = 253957;
// The flag new missed-training and fitness records carry: 0, the branch that weighs the player's team-mates
// (missed training) and his professionalism (fitness).
inline constexpr std::uint8_t awol_new_record_flag = 0;

#pragma pack(push, 1)
struct AWOL_RETURN {
    std::int32_t person;
    RECORD_DATE date;
};
static_assert(sizeof(AWOL_RETURN) == 12);

struct MISSED_TRAINING_RECORD {
    std::int32_t person;
    RECORD_DATE date;
    std::uint8_t flag;
};
static_assert(sizeof(MISSED_TRAINING_RECORD) == 13 && offsetof(MISSED_TRAINING_RECORD, flag) == 12);

struct FITNESS_CONCERN_RECORD {
    std::int32_t person;
    std::int32_t club;
    RECORD_DATE date;
    std::uint8_t flag;
};
static_assert(sizeof(FITNESS_CONCERN_RECORD) == 17 && offsetof(FITNESS_CONCERN_RECORD, date) == 8);
#pragma pack(pop)

class AWOL {
public:
    // A new game: every flag 0 for the staff table, no records.
    void new_game();
    void reset();

    // Starts an absence (kind 0 refuses to play, 1 a refused move to `club`, 4 leave of absence).
    void go_awol(const STAFF* person, const CLUB* club, int kind);
    // Bit 0; without `quick`, an absentee without a main contract is first cleared.
    bool is_awol(const STAFF* person, bool quick = false);
    bool missed_training(const STAFF* person);
    bool has_fitness_concern(const STAFF* person) const;
    void clear_awol(const STAFF* person);
    void clear_missed_training(const STAFF* person);
    void miss_training(const STAFF* person);
    void report_lack_of_fitness(const STAFF* person, const CLUB* club);
    void daily_update();

    // News texts (mode 0 the headline, else the body).
    static int get_absence_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_missed_training_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_fitness_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

    // awol.dat.
    std::vector<std::uint8_t> write_awol_dat() const;
    // Checked whole; a damaged member is reported and refused, and the module keeps what it had.
    bool read_awol_dat(const std::vector<std::uint8_t>& bytes, std::int32_t version);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    // 1 loaded; 0 no member (a game saved before it existed: the module starts fresh); -1 damaged (reported).
    int load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version);

    std::uint8_t flags_of(std::int32_t person) const;
    const std::vector<AWOL_RETURN>& returns() const { return returns_; }
    const std::vector<MISSED_TRAINING_RECORD>& missed() const { return missed_; }
    const std::vector<FITNESS_CONCERN_RECORD>& concerns() const { return concerns_; }

private:
    void end_awol(std::size_t index);
    void send_absence_news(const STAFF& person, const CLUB* club, int subtype, int days);
    void send_missed_training_news(const STAFF& person, const CLUB& club);
    void send_fitness_news(const STAFF& person, const CLUB& club);
    void drop_missed_record(std::int32_t person);
    void computer_manager_discipline(const STAFF& person, const CLUB& club);

    std::vector<std::uint8_t> flags_;
    std::vector<AWOL_RETURN> returns_;
    std::vector<MISSED_TRAINING_RECORD> missed_;
    std::vector<FITNESS_CONCERN_RECORD> concerns_;
};

AWOL& get_awol();

// The absences as the other subsystems ask about them.
class AWOL_PROVIDER final : public AWOL_CALLS, public ABSENCE_SERVICES {
public:
    bool exists() const override { return true; }
    bool is_awol(const STAFF& person) const override;
    bool missed_training(const STAFF& person) const override;
    void go_awol(const STAFF& person, const CLUB* club, int kind) const override;
    void decide_absence(const STAFF& person) const override;
    void record_faked_absence(const STAFF& person, const CLUB& club) const override;
};
