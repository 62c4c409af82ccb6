// Fines and official warnings of players: the dated fine records, the coach reports due after a punishment,
// the board's count of each club's undeserved punishments, their news (3014, 5012, 6020) and the saved member
// fine.dat. No money moves: a fine is a disciplinary record whose length decides how long it counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "code/database/records/record_basics.h"
#include "code/services/discipline.h"

class ZIP_ARCHIVE;
class COMP_TEXT;
struct NEWS_ITEM;
struct STAFF;
struct CLUB;

inline constexpr int fine_reason_absent = 5;  // "no reason" or unprofessional behaviour of an absentee

#pragma pack(push, 1)
struct FINE_RECORD {
    std::int32_t person;
    std::uint8_t reason;    // 0..5
    std::uint8_t deserved;  // 1 when he saw it as deserved
    RECORD_DATE until;      // the day of the punishment plus the level in weeks
};
static_assert(sizeof(FINE_RECORD) == 14 && offsetof(FINE_RECORD, until) == 6);

struct PENDING_COACH_REPORT {
    std::int32_t coach;    // the club's assistant manager
    std::int32_t player;
    std::uint8_t verdict;  // 1 it settled him, 2 it unsettled him
    RECORD_DATE due;
};
static_assert(sizeof(PENDING_COACH_REPORT) == 17 && offsetof(PENDING_COACH_REPORT, due) == 9);
#pragma pack(pop)

class FINE {
public:
    // A new game: a zero count for every club and national side, no records.
    void new_game();
    void reset();

    // Disciplines a player: level 1 official warning, 2 a week's fine, 3 two weeks'; reason 0..4.
    void fine_player(const STAFF* person, int level, int reason);
    bool is_fine_justified(const STAFF* person, int level, int reason) const;
    void daily_update();

    void halve_club_fine_count(const CLUB* club);
    void clear_club_fine_count(const CLUB* club);
    int get_club_fine_count(const CLUB* club) const;

    // The reason's list text (sentence 0) or sentence text; empty for a buffer shorter than 50.
    static void get_reason_text(int reason, char* text, int length, bool sentence);
    // The level's text: "Official Warning" or the weeks of the fine.
    static void get_level_text(int level, char* text, int length);

    static int get_reaction_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_board_concern_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_coach_report_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

    std::vector<std::uint8_t> write_fine_dat() const;
    bool read_fine_dat(const std::vector<std::uint8_t>& bytes);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    // 1 loaded; 0 no member (a game saved before it existed: the module starts fresh); -1 damaged (reported).
    int load_from_disk(ZIP_ARCHIVE& archive);

    const std::vector<FINE_RECORD>& records() const { return records_; }
    const std::vector<PENDING_COACH_REPORT>& reports() const { return reports_; }

private:
    void send_reaction_news(const STAFF& person, int reason, int reaction, int level, int effects);
    void send_board_concern_news(const CLUB& club, int kind);
    void send_coach_report_news(const STAFF& coach, const STAFF& player, int verdict);
    void take_it_well(STAFF& person, const CLUB& club, int level, int reason);
    // The undeserved path; false when it stops before the fine record.
    bool feel_it_unfair(STAFF& person, CLUB& club, int level, int reason);
    void check_dispute(const STAFF& person, const CLUB& club, int reason);
    void add_record(const STAFF& person, int reason, bool deserved, int level);
    // Whether one of the person's records may still run on `now` (false: none does, so the walk over the
    // records would meet none of his that counts).
    bool may_have_running_record(std::int32_t person, const DATE& now) const;
    void note_record_end(const FINE_RECORD& record);

    std::vector<FINE_RECORD> records_;
    // Per person id, a date (year and day of the year as one number) no record of his ends after: taken at
    // every record added, kept as it was when a record is removed. A record of a person id outside the staff
    // table sets walk_every_time_.
    std::vector<std::uint32_t> records_end_by_;
    bool walk_every_time_ = false;
    std::vector<PENDING_COACH_REPORT> reports_;
    std::vector<std::uint8_t> club_counts_;
};

FINE& get_fine();

// The board's count as the managers change it.
class FINE_COUNT_PROVIDER final : public FINE_COUNT_CALLS {
public:
    void halve_club_fine_count(const CLUB& club) const override;
    void clear_club_fine_count(const CLUB& club) const override;
    int get_club_fine_count(const CLUB& club) const override;
};
