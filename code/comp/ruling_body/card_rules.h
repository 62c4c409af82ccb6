// The card-rule core that the bodies share: each body is one row of how it counts bookings, when bookings and
// red cards bring bans, when conduct bans take effect and when a player is one card from a ban.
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

    BOOKING_COUNT counting;
    BOOKING_BAN booking_ban;
    std::uint8_t take_off;             // taken off the tally when bookings bring a ban (0 none)
    bool bookings_only_without_red;
    bool bookings_only_with_one;
    RED_RULE red;
    CONDUCT_DATE conduct;
    bool conduct_only_grave;           // conduct bans only for offence codes 10 and 11
    bool red_card_last;                // the red card's reason shows when both fall in one match
    ONE_CARD one_card;
};

// The identity of a body: its index, name and place in the discipline slots.
struct BODY_IDENTITY {
    std::int8_t index;
    const char* name;        // the fixed name, the nation's or the continent's name (by `naming`)
    NAME_KIND naming;
    std::int8_t region;      // region code for NAME_KIND::region
    std::int8_t slot;
    std::int8_t strictness;
    const char* nation;      // null: none
    const char* continent;   // null: none
    std::uint8_t slot_bodies[4];
};

// A body whose name and fields come from its identity row.
class NAMED_RULING_BODY : public RULING_BODY {
public:
    explicit NAMED_RULING_BODY(const BODY_IDENTITY& identity);
    bool get_name(char* out, std::size_t length, std::int8_t form) const override;

private:
    const BODY_IDENTITY& identity_;
};

// A body run by a card-rule row.
class TABLE_RULING_BODY : public NAMED_RULING_BODY {
public:
    TABLE_RULING_BODY(const BODY_IDENTITY& identity, const CARD_RULE& rule) : NAMED_RULING_BODY(identity), rule_(rule) {}
    void process_cards(const CARD_LINE& line, const FIXTURE& fixture) override;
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
// The identity row of each index (null outside 0-42).
const BODY_IDENTITY* ruling_body_identity(int index);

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
