// The card-rule core that the bodies share: each body's row in the ruling-body list says who it is and how it
// counts bookings, when bookings and red cards bring bans, when conduct bans take effect and when a player is one
// card from a ban. A body with rules the row cannot say has a class of its own, made by the row.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "code/comp/ruling_body/ruling_body.h"

enum class BOOKING_COUNT : std::uint8_t { per_match, all, one_by_one };
enum class RED_RULE : std::uint8_t {
    one_match,
    only_with_booking,     // a straight red card brings only its conduct ban
    only_with_two_bookings,
    brazil,                // red cards counted; conduct bans from the second on
    germany,               // a straight red card bars in both German bodies
    japan_league,
    japan_cup,
    australia,             // 2 matches from the third red card on
};
enum class CONDUCT_DATE : std::uint8_t { none, tomorrow, in_seven_days, next_thursday, next_15th, next_24th };
enum class NAME_KIND : std::uint8_t { nationality, continent, region, fixed };

struct CARD_RULE {
    // Matches brought when the booking total reaches `total`, with the card count the ban records.
    using BOOKING_BAN = int (*)(int total, std::int16_t& count);
    using ONE_CARD = bool (*)(int tally);

    BOOKING_COUNT counting = BOOKING_COUNT::per_match;
    BOOKING_BAN booking_ban = nullptr;
    std::uint8_t take_off = 0;         // taken off the tally when bookings bring a ban (0 none)
    bool bookings_only_without_red = false;
    bool bookings_only_with_one = false;
    RED_RULE red = RED_RULE::one_match;
    CONDUCT_DATE conduct = CONDUCT_DATE::none;
    bool conduct_only_grave = false;   // conduct bans only for offence codes 10 and 11
    bool red_card_last = false;        // the red card's reason shows when both fall in one match
    ONE_CARD one_card = nullptr;
};

// A body's row: its index, name and place in the discipline slots, and its card rule.
struct RULING_BODY_ROW {
    std::int8_t index = 0;
    const char* name = nullptr;       // the fixed name, the nation's or the continent's name (by `naming`)
    NAME_KIND naming = NAME_KIND::fixed;
    std::int8_t region = 0;           // region code for NAME_KIND::region
    std::int8_t slot = 0;
    std::int8_t strictness = 0;
    const char* nation = nullptr;     // null: none
    const char* continent = nullptr;  // null: none
    std::uint8_t slot_bodies[4] = {};
    CARD_RULE rule = {};              // unused by a body whose own class counts its cards
    // The body's own class, for rules the row cannot say; null: the row's card rule runs it.
    std::unique_ptr<RULING_BODY> (*make)(const RULING_BODY_ROW& row) = nullptr;
};

// A ban built up while a line's cards are counted: its matches, and the reason and card count of the last part
// added (the ones the ban shows).
struct BAN_TALLY {
    int matches = 0;
    std::uint8_t reason = 0;
    std::int16_t count = 0;

    void add(int more, std::uint8_t why, std::int16_t card_count)
    {
        matches += more;
        reason = why;
        count = card_count;
    }
};

// The offence code of a line's first (0) or second (1) booking.
inline int booking_code(const CARD_LINE& line, int card) { return card == 0 ? line.first_code : line.second_code; }

// A body whose name and fields come from its row.
class NAMED_RULING_BODY : public RULING_BODY {
public:
    explicit NAMED_RULING_BODY(const RULING_BODY_ROW& row);
    bool get_name(char* out, std::size_t length, std::int8_t form) const override;
    // A line with a card goes to `count_cards` with its player's record (made if need be); a line without one, or
    // one whose record cannot be made, is passed over. A body that follows clean lines too overrides this.
    void process_cards(const CARD_LINE& line, const FIXTURE& fixture) override;

protected:
    // Counts a carded line on the player's record: the body's rules of bookings and red cards.
    virtual void count_cards(const CARD_LINE& line, const FIXTURE& fixture, DISCIPLINE_RECORD& record);
    // Issues the tally's ban (at most `longest_match_ban` matches) from `start`; nothing when it holds no match.
    void issue_tally(const CARD_LINE& line, const FIXTURE& fixture, const BAN_TALLY& tally, const DATE& start);

private:
    const RULING_BODY_ROW& row_;
};

// A body run by its row's card rule.
class TABLE_RULING_BODY : public NAMED_RULING_BODY {
public:
    explicit TABLE_RULING_BODY(const RULING_BODY_ROW& row) : NAMED_RULING_BODY(row), rule_(row.rule) {}
    void count_cards(const CARD_LINE& line, const FIXTURE& fixture, DISCIPLINE_RECORD& record) override;
    bool one_card_from_ban(const DISCIPLINE_RECORD& record, std::uint8_t* matches, std::uint8_t* days,
                           const CLUB_COMP* comp) const override;

protected:
    const CARD_RULE& rule_;
};

// The effective date of a conduct ban made today; the date itself for CONDUCT_DATE::none.
DATE conduct_date(CONDUCT_DATE when, const DATE& today);
// Writes the usual one-card outputs: 1 match, 255 days.
void one_match_outputs(std::uint8_t* matches, std::uint8_t* days);
// The nation or continent index of a name in the running database, -1 when absent.
std::int32_t find_nation_index(const char* name);
std::int32_t find_continent_index(const char* name);

// The body of each index, built for a game; null for an index outside 0-42.
std::unique_ptr<RULING_BODY> create_ruling_body(int index);
// The row of each index (null outside 0-42).
const RULING_BODY_ROW* ruling_body_row(int index);

// The bodies' own classes.
std::unique_ptr<RULING_BODY> make_rb_international(const RULING_BODY_ROW& row);
std::unique_ptr<RULING_BODY> make_rb_denmark(const RULING_BODY_ROW& row);
std::unique_ptr<RULING_BODY> make_rb_england(const RULING_BODY_ROW& row);
std::unique_ptr<RULING_BODY> make_rb_france(const RULING_BODY_ROW& row);
std::unique_ptr<RULING_BODY> make_rb_ireland(const RULING_BODY_ROW& row);
std::unique_ptr<RULING_BODY> make_rb_portugal(const RULING_BODY_ROW& row);
std::unique_ptr<RULING_BODY> make_rb_scotland_league(const RULING_BODY_ROW& row);
std::unique_ptr<RULING_BODY> make_rb_scotland_cup(const RULING_BODY_ROW& row);
std::unique_ptr<RULING_BODY> make_rb_usa(const RULING_BODY_ROW& row);
std::unique_ptr<RULING_BODY> make_rb_northern_ireland(const RULING_BODY_ROW& row);

// Row helpers: a ban of 1 match with count N at every total divisible by N, and the matching one-card tests.
template <int N>
int every_multiple(int total, std::int16_t& count)
{
    if (total <= 0 || total % N != 0) return 0;
    count = N;
    return 1;
}
template <int N>
bool next_is_multiple(int tally)
{
    return (tally + 1) % N == 0;
}
inline bool odd_tally(int tally) { return tally % 2 == 1; }
