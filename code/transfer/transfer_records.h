// The fixed records of the transfer market, as they lie in transfer.dat and in the year files of past
// transfers: packed little-endian, read and written by value. Persons, clubs and nations are int32 ids (-1
// none); offers are int32 slot indices of the transfer manager's offer array.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/date.h"
#include "code/database/records/record_basics.h"

#pragma pack(push, 1)

// Bits of STAFF_TRANSFER_INFO::flags.
inline constexpr std::uint8_t staff_involved = 0x01;
inline constexpr std::uint8_t staff_first_team_money = 0x02;
inline constexpr std::uint8_t staff_international_money = 0x04;
inline constexpr std::uint8_t staff_next_sale = 0x08;
inline constexpr std::uint8_t staff_move_arranged = 0x10;
inline constexpr std::uint8_t staff_work_permit = 0x20;
inline constexpr std::uint8_t staff_accepted_contract_offer = 0x40;

// One per person, indexed by person id.
struct STAFF_TRANSFER_INFO {
    std::uint8_t flags;
    std::uint8_t offer_count;          // offers stored for him as the player wanted
    std::uint8_t part_exchange_count;  // offers that name him in part exchange
    std::int16_t appearance_history;   // 16 periods of national-team appearances, bit 0 the latest
    std::int16_t history_figure;       // the figure last recorded with that history
    std::uint8_t caps_at_move;         // international caps when he last moved
};
static_assert(sizeof(STAFF_TRANSFER_INFO) == 8);
static_assert(offsetof(STAFF_TRANSFER_INFO, appearance_history) == 3 && offsetof(STAFF_TRANSFER_INFO, caps_at_move) == 7);

// One per club, indexed by club id: two counters of the country rules, then reserved zeros.
struct CLUB_TRANSFER_INFO {
    std::uint8_t rule_counters[2];
    std::uint8_t reserved[14];
};
static_assert(sizeof(CLUB_TRANSFER_INFO) == 16);

// A person his club has decided to release.
struct FREE_TRANSFER_STAFF {
    std::int32_t person;
    std::uint8_t immediate;  // 1: without the board's say
    std::int32_t pay_off;    // -1: worked out from his contract
};
static_assert(sizeof(FREE_TRANSFER_STAFF) == 9);

// Kinds of PAST_TRANSFER.
inline constexpr std::uint8_t past_transfer_plain = 0;
inline constexpr std::uint8_t past_transfer_part_exchange = 1;
inline constexpr std::uint8_t past_transfer_loan = 2;
inline constexpr std::uint8_t past_transfer_released = 3;
inline constexpr std::uint8_t past_transfer_free_move = 4;
inline constexpr std::uint8_t past_transfer_staff_move = 5;

struct PAST_TRANSFER {
    std::int32_t person;
    std::int32_t first_name;
    std::int32_t second_name;
    std::int32_t common_name;
    std::int32_t to_club;    // -1 released
    std::int32_t from_club;  // -1 free agent or trial player
    std::int32_t fee;
    std::uint8_t kind;
    RECORD_DATE date;
};
static_assert(sizeof(PAST_TRANSFER) == 37);
static_assert(offsetof(PAST_TRANSFER, fee) == 24 && offsetof(PAST_TRANSFER, kind) == 28 && offsetof(PAST_TRANSFER, date) == 29);

// An agreed move waiting for its date: the offer (in state 19) and the date.
struct FUTURE_TRANSFER {
    RECORD_DATE date;
    std::int32_t offer;
};
static_assert(sizeof(FUTURE_TRANSFER) == 12);

// A row of a club's list of pending and agreed moves.
struct FUTURE_TRANSFER_ROW {
    RECORD_DATE date;
    std::int32_t person;
    std::int32_t other_club;  // -1 none
    std::int32_t direction;   // 0 he comes to the club, 1 he leaves it
    std::int32_t fee;
    std::uint8_t kind;        // 0 plain, 1 with part exchange, 4 free move at the end of his contract
    std::uint8_t stage;
    std::uint8_t made_public;
};
static_assert(sizeof(FUTURE_TRANSFER_ROW) == 27);
static_assert(offsetof(FUTURE_TRANSFER_ROW, kind) == 24 && offsetof(FUTURE_TRANSFER_ROW, stage) == 25);

// A fee paid by the month.
struct INSTALMENT {
    std::int32_t amount;
    std::int32_t payer;
    std::int32_t payee;
    std::uint8_t months_left;
};
static_assert(sizeof(INSTALMENT) == 13);

// The share of a player's next sale owed to the club that sold him.
struct NEXT_SALE_PERCENTAGE {
    std::uint8_t percentage;
    std::int32_t holding_club;
    std::int32_t beneficiary;
    std::int32_t person;
};
static_assert(sizeof(NEXT_SALE_PERCENTAGE) == 13);
static_assert(offsetof(NEXT_SALE_PERCENTAGE, holding_club) == 1 && offsetof(NEXT_SALE_PERCENTAGE, person) == 9);

// Money paid once a player reaches a number of first-team appearances or international caps.
struct APPEARANCE_MONEY {
    std::int32_t person;
    std::int32_t amount;
    std::uint8_t appearances;
    std::int32_t beneficiary;
};
static_assert(sizeof(APPEARANCE_MONEY) == 13);
static_assert(offsetof(APPEARANCE_MONEY, appearances) == 8 && offsetof(APPEARANCE_MONEY, beneficiary) == 9);

struct WORK_PERMIT {
    std::int32_t person;   // -1 marks a record to be dropped
    std::uint16_t played;
    std::uint16_t missed;
    std::int16_t year;
    std::int32_t nation;
};
static_assert(sizeof(WORK_PERMIT) == 14);
static_assert(offsetof(WORK_PERMIT, year) == 8 && offsetof(WORK_PERMIT, nation) == 10);

// One end of a transfer window; it carries no year.
struct TRANSFER_WINDOW_DATE {
    std::uint8_t owner;  // the rules object 0..27 it belongs to
    std::uint8_t window_number;
    std::int8_t weekday;  // -1 none, else 0 (Monday) .. 6
    std::uint8_t day;     // 1..31
    std::uint8_t month;   // 0..11
    std::uint8_t is_start;
};
static_assert(sizeof(TRANSFER_WINDOW_DATE) == 6);

// A person offered to the selling club as part of a deal.
struct PART_EXCHANGE_ENTRY {
    std::int32_t person;
    std::uint8_t terms;         // 0 nothing yet, 1 a contract offered, 2 accepted
    std::uint8_t squad_status;  // offered at the selling club
    std::uint8_t job;           // of the contract he accepted
};
static_assert(sizeof(PART_EXCHANGE_ENTRY) == 7);

#pragma pack(pop)

// The sort orders of the market's records: negative, 0 or positive, for a standard sort and binary search.
int compare_next_sale_records(const void* a, const void* b);          // NEXT_SALE_PERCENTAGE
int compare_past_transfers_by_fee(const void* a, const void* b);      // PAST_TRANSFER
int compare_past_transfers_by_date(const void* a, const void* b);     // pointers to PAST_TRANSFER
int compare_window_dates(const void* a, const void* b);               // pointers to TRANSFER_WINDOW_DATE
int compare_work_permits(const void* a, const void* b);               // WORK_PERMIT
int compare_future_transfer_rows(const void* a, const void* b);       // FUTURE_TRANSFER_ROW
