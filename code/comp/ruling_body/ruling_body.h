// A ruling body: the disciplinary authority of one association or confederation. It counts the cards each
// person collects in its competitions, turns them into bans by its card rule, keeps bans that take effect on a
// later date, answers whether a ban bars a person from a fixture and writes the ban's one-line description.
// The discipline manager owns the 43 bodies (code/services/discipline_calls.h is what they ask of it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/date.h"
#include "code/comp/fix_man.h"
#include "code/services/discipline_calls.h"

struct CLUB_COMP;
class MATCH_STATS_BLOCK_VIEW;
struct MATCH_STATS_BLOCK;
struct PLAYED_MATCH;

inline constexpr int discipline_slots = 4;

#pragma pack(push, 1)
struct DISCIPLINE_RECORD {
    std::int32_t person;       // -1 marks a free record
    std::uint8_t yellow_cards;
    std::uint8_t red_cards;
    std::int16_t ban;          // -1 none
    std::int16_t points;
    std::uint8_t history[3];
    std::uint8_t flags;
};

struct PENDING_BAN {
    BODY_BAN_RECORD ban;
    BAN_DATE effective;
    std::int32_t person;
    FIXTURE fixture;
    std::uint8_t marker;
};
#pragma pack(pop)
static_assert(sizeof(DISCIPLINE_RECORD) == 14);
static_assert(offsetof(DISCIPLINE_RECORD, ban) == 6 && offsetof(DISCIPLINE_RECORD, points) == 8);
static_assert(offsetof(DISCIPLINE_RECORD, history) == 10 && offsetof(DISCIPLINE_RECORD, flags) == 13);
static_assert(sizeof(PENDING_BAN) == 112);
static_assert(offsetof(PENDING_BAN, effective) == 20 && offsetof(PENDING_BAN, person) == 28);
static_assert(offsetof(PENDING_BAN, fixture) == 32 && offsetof(PENDING_BAN, marker) == 111);

// The fields of a player's match line that the card rules read.
struct CARD_LINE {
    std::int32_t person = -1;
    std::uint8_t yellow_cards = 0;  // 0, 1 or 2
    std::uint8_t red_card = 0;      // 1 when sent off
    std::uint8_t first_code = 255;  // offence code of the first card, 255 none
    std::uint8_t second_code = 255;
    std::uint8_t last_flag = 0;
};
// Offsets within a 73-byte player line of the match statistics.
inline constexpr std::size_t line_yellow_cards = 44;
inline constexpr std::size_t line_red_card = 45;
inline constexpr std::size_t line_first_code = 46;
inline constexpr std::size_t line_second_code = 47;
inline constexpr std::size_t line_came_on = 50;
inline constexpr std::size_t line_last_flag = 72;
CARD_LINE read_card_line(const std::uint8_t* line);

// The offence code of a red card: the first code after no booking, the second after one, none after two.
std::uint8_t red_card_code(const CARD_LINE& line);

class RULING_BODY {
public:
    RULING_BODY() = default;
    virtual ~RULING_BODY() = default;
    RULING_BODY(const RULING_BODY&) = delete;
    RULING_BODY& operator=(const RULING_BODY&) = delete;

    virtual void new_season();
    virtual void process_pending(const DATE& date);
    virtual void process_cards(const CARD_LINE& /*line*/, const FIXTURE& /*fixture*/) {}
    virtual int check_points_ban(std::int32_t /*person*/, const FIXTURE& /*fixture*/) { return 0; }
    // Writes the body's name; false (after a report) when the length is below 20.
    virtual bool get_name(char* out, std::size_t length, std::int8_t form) const;
    virtual bool one_card_from_ban(const DISCIPLINE_RECORD& /*record*/, std::uint8_t* /*matches*/, std::uint8_t* /*days*/,
                                   const CLUB_COMP* /*comp*/) const { return false; }

    // The person's record (made when missing and `create` is set), or null.
    DISCIPLINE_RECORD* get_discipline_record(std::int32_t person, bool create);
    void process_match(const FIXTURE& fixture, const MATCH_STATS_BLOCK& stats, bool home, bool away, bool serve);
    // The same for a match in the players' form (the lines the match day made from its block).
    void process_match(const FIXTURE& fixture, const PLAYED_MATCH& match, bool home, bool away, bool serve);
    void compact_records();
    void attach_ban(std::int32_t person, std::int16_t ban_index);
    void detach_ban(std::int32_t person);
    bool is_banned(std::int32_t person, bool world_wide_only, int look_ahead, const FIXTURE* fixture);
    bool get_ban_text(std::int32_t person, char* out, std::size_t length);
    bool check_one_card_from_ban(std::int32_t person, std::uint8_t* matches, std::uint8_t* days, const CLUB_COMP* comp);
    // Fills a conduct ban for a player sent off with at most one booking; 1 when the offence earns one.
    int make_conduct_ban(PENDING_BAN& out, const CARD_LINE& line) const;
    void reset_card_counts(std::int32_t club);  // -1: every record
    void remove_pending_bans(std::int32_t person);
    void add_pending(const PENDING_BAN& item);
    // Frees the record and the person's link to it.
    void release_record(DISCIPLINE_RECORD& record);

    // The saved block: appended to `out`; read from `data` at `pos` (moved past it). A damaged block is refused
    // with a report and leaves the body empty.
    void save(std::vector<std::uint8_t>& out) const;
    bool load(const std::uint8_t* data, std::size_t size, std::size_t& pos);

    std::int8_t slot = 0;
    std::int8_t index = 0;
    std::int8_t strictness = 10;
    std::int32_t nation = -1;
    std::int32_t continent = -1;
    std::uint8_t slot_bodies[4] = {255, 255, 255, 255};

    std::int32_t count() const { return static_cast<std::int32_t>(records_.size()); }
    std::int32_t capacity() const { return capacity_; }
    const std::vector<DISCIPLINE_RECORD>& records() const { return records_; }
    const std::vector<PENDING_BAN>& pending() const { return pending_; }

protected:
    // A ban with the body's index in its own slot, 0 served, days -1, starting `start`.
    BODY_BAN_RECORD make_ban(std::uint8_t matches, std::uint8_t reason, std::int16_t card_count, const CARD_LINE& line,
                        const DATE& start) const;
    // Stores the ban and sends its news.
    void issue_ban(std::int32_t person, const BODY_BAN_RECORD& ban, const FIXTURE& fixture) const;
    // Queues the conduct ban of a sending-off to take effect on the date.
    void queue_conduct_ban(const CARD_LINE& line, const FIXTURE& fixture, const DATE& effective);
    std::vector<DISCIPLINE_RECORD>& mutable_records() { return records_; }

private:
    void link_person(std::int32_t person, std::int32_t position);
    // With the serve flag, the flagged sides serve a match of their bans.
    void serve_sides(const FIXTURE& fixture, bool home, bool away);
    // Whether the cards of a line that took part go to the card rule (friendlies never; reserve matches only
    // for a grave sending-off; trial players only in a national side's home match).
    bool judges_line(const FIXTURE& fixture, const CARD_LINE& line) const;
    // One match's card lines: the sides served (with the flag), then each row of the flagged sides that
    // `line_at(side, row, line)` fills and takes part judged; the match's two forms differ only in their lines.
    template <class LINE_AT>
    void judge_sides(const FIXTURE& fixture, bool home, bool away, bool serve, int rows, LINE_AT line_at);

    std::vector<DISCIPLINE_RECORD> records_;
    std::int32_t capacity_ = 0;
    std::vector<PENDING_BAN> pending_;
};

// The game date.
DATE discipline_today();
// The first Thursday after the date; the next given day of the month (this month's, or next month's when the
// date is past it).
DATE next_thursday(const DATE& date);
DATE next_day_of_month(const DATE& date, int day_of_month);
