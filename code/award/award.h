// The awards of a set: the base, the month awards (a winner for each month of a season) and the year awards
// (winner, runner-up and third each year, kept in past_year_awards.tmp). An award is always addressed by its
// set index and award index.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

class STATE_STREAM;
class MONTH_RATINGS;
class AWARD_SHORTLIST;
struct AWARD_SCOPE;
struct CLUB;
struct CLUB_COMP;
struct STAFF;
struct STAFF_COMP;

enum class AWARD_KIND : std::int8_t { team = 0, year = 1, month = 2 };

// What every award is built from: where it sits, which definition and competition it belongs to and what
// winning it is worth.
struct AWARD_ARGS {
    std::int32_t set_index;
    std::int32_t award_index;
    std::int32_t definition;   // STAFF_COMP id
    std::int16_t prestige_home;
    std::int16_t prestige_world;
    std::int32_t competition;  // CLUB_COMP id, -1 none
    std::int32_t for_players;
};

class AWARD {
public:
    explicit AWARD(AWARD_KIND kind, const AWARD_ARGS& args);
    virtual ~AWARD() = default;
    AWARD(const AWARD&) = delete;
    AWARD& operator=(const AWARD&) = delete;

    // The award's block of awards.dat, written or read.
    virtual void describe(STATE_STREAM& stream) = 0;

    AWARD_KIND kind() const { return kind_; }
    const STAFF_COMP* definition() const;
    std::int32_t definition_id() const { return definition_; }
    std::int32_t competition_id() const { return competition_; }
    std::int32_t set_index() const { return set_index_; }
    std::int32_t award_index() const { return award_index_; }
    std::int16_t prestige_home() const { return prestige_home_; }
    std::int16_t prestige_world() const { return prestige_world_; }
    bool for_players() const { return for_players_ != 0; }

private:
    AWARD_KIND kind_;
    std::int32_t definition_;
    std::int32_t competition_;
    std::int32_t set_index_;
    std::int32_t award_index_;
    std::int16_t prestige_home_;
    std::int16_t prestige_world_;
    std::int32_t for_players_;
};

// A winner's reward: reputations raised by the prestige values (players and managers differently), and a
// manager's board confidence.
void raise_award_reputation(STAFF* person, const CLUB* club, int prestige_home, int prestige_world, int for_players);

#pragma pack(push, 1)
struct MONTH_AWARD_ENTRY {
    std::int32_t staff_id;  // -1 none
    std::int32_t club_id;   // -1 none
    std::int8_t month;      // 0 to 11
    std::int16_t year;
};
#pragma pack(pop)
static_assert(sizeof(MONTH_AWARD_ENTRY) == 11);

class MONTH_AWARD : public AWARD {
public:
    // One entry for each month from the first to the last inclusive (at most 12), none decided.
    MONTH_AWARD(const AWARD_ARGS& args, int first_month, int first_year, int last_month, int last_year);

    // Moves the months one year on and clears the winners, unless the list starts in `year` already.
    void new_year(int year);
    // The month's best player of the award's competition, within the age limit (-1 none).
    void decide(MONTH_RATINGS& ratings, int age_limit);
    // Records the month's winner: reputations, news and his career; nothing when the month is not one of the
    // award's.
    void set_winner(std::int32_t staff_id, std::int32_t club_id, int month, int year);

    // 12 entries (132 bytes), then the count (1 byte).
    void describe(STATE_STREAM& stream) override;

    std::array<MONTH_AWARD_ENTRY, 12>& months() { return months_; }
    const std::array<MONTH_AWARD_ENTRY, 12>& months() const { return months_; }
    int month_count() const { return month_count_; }

private:
    std::array<MONTH_AWARD_ENTRY, 12> months_{};
    std::int8_t month_count_ = 0;
};

#pragma pack(push, 1)
struct YEAR_AWARD_PLACE {
    std::int32_t first_name;
    std::int32_t second_name;
    std::int32_t common_name;
    std::int32_t staff_id;  // -1 an empty place
    std::int32_t value;     // goals for a top scorer award, else 0
    std::int32_t club_id;   // -1 none
};
struct YEAR_AWARD_HISTORY {
    std::int16_t year;  // of the decision date (a season award: the season's second year)
    YEAR_AWARD_PLACE places[3];
};
#pragma pack(pop)
static_assert(sizeof(YEAR_AWARD_PLACE) == 24);
static_assert(sizeof(YEAR_AWARD_HISTORY) == 74);

// A place of the record for the person (null: an empty place) with his current club.
YEAR_AWARD_PLACE make_award_place(const STAFF* person, std::int32_t value = 0);
YEAR_AWARD_PLACE make_award_place(const STAFF* person, std::int32_t value, std::int32_t club_id);

class YEAR_AWARD : public AWARD {
public:
    YEAR_AWARD(const AWARD_ARGS& args, int season_offset, int shows_value);
    ~YEAR_AWARD() override;
    // A voted award: its shortlist of the scope (saved with the award's block from then on).
    void set_scope(const AWARD_SCOPE& scope);

    // Records a decided year: the history chain, the news when announced, then each place's reward (the
    // runner-up at three quarters, the third at half) and career event.
    void add_history(const YEAR_AWARD_HISTORY& record, int announce);

    // The chain's first and last offsets (8 bytes), then the shortlist's block when the award has one.
    void describe(STATE_STREAM& stream) override;

    int season_offset() const { return season_offset_; }
    bool shows_value() const { return shows_value_ != 0; }
    std::int32_t history_first() const { return history_first_; }
    std::int32_t history_last() const { return history_last_; }
    AWARD_SHORTLIST* shortlist() const { return shortlist_.get(); }

private:
    std::unique_ptr<AWARD_SHORTLIST> shortlist_;
    std::int8_t season_offset_;
    std::int8_t shows_value_;
    std::int32_t history_first_ = -1;
    std::int32_t history_last_ = -1;
};
