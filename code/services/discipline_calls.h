// What the ruling bodies ask of the discipline manager: the persons' discipline slots, the bans themselves and
// their news. Installed by the shell once the discipline manager exists; until then the defaults below are the
// "absent" answers: no person holds a slot, no ban can be stored, nothing is served and no news goes out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/date.h"

struct FIXTURE;
struct PLAYED_MATCH_LINE;
class RULING_BODY;

inline constexpr int ruling_body_count = 43;  // the bodies of the discipline table, indexes 0 to 42
inline constexpr std::uint8_t no_body = 255;
inline constexpr std::uint8_t time_ban_matches = 255;
inline constexpr std::uint8_t longest_match_ban = 254;  // an extended match ban stops here, below the time-ban mark

// Ban flag bits.
inline constexpr std::uint8_t ban_extended = 0x01;
inline constexpr std::uint8_t ban_world_wide = 0x02;
inline constexpr std::uint8_t ban_line_flag_clear = 0x04;

// Ban reasons (the discipline manager writes their texts).
enum BAN_REASON : std::uint8_t {
    ban_for_points = 0,
    ban_for_yellow_cards = 1,
    ban_for_red_cards = 2,
    ban_for_misconduct = 3,
    ban_for_successive_yellows = 4,
    ban_for_illegal_substance = 5,
    ban_for_invalid_passport = 6,
};

#pragma pack(push, 1)
// A date inside a packed ban record, converted to and from DATE by value.
struct BAN_DATE {
    std::int16_t day;
    std::uint16_t year;
    std::int32_t leap;

    operator DATE() const
    {
        DATE date;
        date.day = day;
        date.year = year;
        date.leap = leap;
        return date;
    }
    BAN_DATE& operator=(const DATE& date)
    {
        day = date.day;
        year = date.year;
        leap = date.leap;
        return *this;
    }
};

// One ban as the ruling bodies read it from the discipline manager (20 bytes; the manager keeps its own record
// type, BAN_RECORD, and the two names stay apart).
struct BODY_BAN_RECORD {
    std::uint8_t matches;   // 255 for a time ban
    std::uint8_t served;
    std::int16_t days;      // -1 for a match ban
    BAN_DATE start;
    std::uint8_t bodies[4]; // one body index per discipline slot, 255 none
    std::uint8_t reason;
    std::int16_t card_count;
    std::uint8_t flags;
};
#pragma pack(pop)
static_assert(sizeof(BODY_BAN_RECORD) == 20);
static_assert(offsetof(BODY_BAN_RECORD, start) == 4 && offsetof(BODY_BAN_RECORD, bodies) == 12);
static_assert(offsetof(BODY_BAN_RECORD, reason) == 16 && offsetof(BODY_BAN_RECORD, card_count) == 17);
static_assert(offsetof(BODY_BAN_RECORD, flags) == 19);

// Default: there is no discipline manager.
class DISCIPLINE_CALLS {
public:
    virtual ~DISCIPLINE_CALLS() = default;
    // The value of the person's discipline slot when that slot belongs to the body, else -1.
    virtual std::int32_t get_slot_value(std::int32_t /*person*/, int /*slot*/, std::uint8_t /*body*/) const { return -1; }
    // Gives the person's slot to the body with the value (-1 releases it).
    virtual void set_slot_value(std::int32_t /*person*/, int /*slot*/, std::uint8_t /*body*/, std::int32_t /*value*/) const {}
    // Whether the suspended entry the person keeps for the slot while abroad names the body.
    virtual bool suspended_entry_names(std::int32_t /*person*/, int /*slot*/, std::uint8_t /*body*/) const { return false; }
    virtual void set_suspended_value(std::int32_t /*person*/, int /*slot*/, std::int32_t /*value*/) const {}
    // Stores a new ban and attaches it to every body it names; its index, or -1 when it was not stored.
    virtual std::int16_t add_ban(std::int32_t /*person*/, const BODY_BAN_RECORD& /*ban*/) const { return -1; }
    // Removes a stored ban (detaching it from its bodies).
    virtual void remove_ban(std::int16_t /*ban*/) const {}
    // The stored ban of an index, or null.
    virtual BODY_BAN_RECORD* get_ban(std::int16_t /*ban*/) const { return nullptr; }
    // Counts a served match of the person's ban of the body (with `match` set), or ends a time ban that has run
    // out (with it clear).
    virtual void serve_ban(std::int32_t /*person*/, std::uint8_t /*body*/, bool /*match*/) const {}
    virtual void add_ban_news(std::int32_t /*person*/, const BODY_BAN_RECORD& /*ban*/,
                              const FIXTURE* /*fixture*/) const {}
    // 1 when the line holds the gravest offence and the manager issued the world-wide ban itself.
    virtual int check_gravest_offence(const std::uint8_t* /*line*/, const FIXTURE& /*fixture*/, std::uint8_t /*body*/) const { return 0; }
    virtual std::string get_reason_text(const BODY_BAN_RECORD& /*ban*/, std::size_t /*length*/) const { return {}; }
    virtual void serve_national_team_bans(std::int32_t /*side*/) const {}
    // The body of an index in the manager's table, or null when it is not present.
    virtual RULING_BODY* get_ruling_body(int /*index*/) const { return nullptr; }
    // check_gravest_offence for a line of a played-match record: true when the manager issued the world-wide
    // ban itself (the line's cards are then not judged).
    virtual bool ban_for_referee_assault(const PLAYED_MATCH_LINE& /*line*/, const FIXTURE& /*fixture*/) const { return false; }
};
