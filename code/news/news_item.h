// One news item: a fixed record of a type id and fifty integer fields, never a text. The text is made from
// the fields when the item is shown. Items are kept byte for byte in the news store and in news.dat.
#pragma once

#include <cstddef>
#include <cstdint>

#include "code/database/records/record_basics.h"
#include "code/services/news_decisions.h"

class COMP_TEXT;
struct STAFF;
struct CLUB;

inline constexpr int news_field_count = 50;
inline constexpr int news_field_bytes = news_field_count * 4;  // the field area: 200 bytes

// News categories (the tabs of the news screen); 0 stands for all.
inline constexpr int news_category_all = 0;
inline constexpr int news_category_messages = 1;
inline constexpr int news_category_competitions = 2;
inline constexpr int news_category_injuries = 3;
inline constexpr int news_category_contracts = 4;
inline constexpr int news_category_transfers = 5;
inline constexpr int news_category_jobs = 6;
inline constexpr int news_category_records = 7;
inline constexpr int news_category_count = 8;

// The addressee kind byte of an item that no delivery rule has stored.
inline constexpr std::uint8_t news_addressee_unset = 255;

#pragma pack(push, 1)

struct NEWS_ITEM {
    std::int32_t type_id;
    std::uint8_t attention;  // 1 when the item stops the game until read
    std::int32_t fields[news_field_count];
    RECORD_DATE created;
    std::uint8_t part_of_day;  // 0-2
    std::int32_t item_id;      // 0 until first stored, then shared by every copy
    std::int32_t read_flag;    // 0 unread, 1 read; empty ring slots hold 1
    std::uint8_t addressee_kind;  // the delivery rule that stored it, 255 when none did

    // Type and attention, all fields 0, stamped with today's date and part of the day, not yet stored.
    explicit NEWS_ITEM(std::int32_t type = 0, std::uint8_t attention_byte = 0);

    // Field index 0-49, else an error report and 0; 1 when set.
    int set_field(int index, std::int32_t value);
    // The field's value; an index outside 0-49 is reported and gives 0.
    std::int32_t get_field(int index) const;
    // Copies a text into the field area from field `index` on, cut at the end of the area (its last byte is
    // always 0). `next`, when given, receives the field after the text: index plus the text with its
    // terminator in whole fields, at most 50. 0 after an error report for a bad index or no text.
    int set_string(int index, const char* text, int* next = nullptr);
    // Copies the text stored from field `index` on into the buffer, at most the bytes left in the field area
    // and at most size - 1, and terminates it. 0 after an error report for a bad index, buffer or size.
    int get_string(int index, char* buffer, int size) const;

    // The category 1-7 of the type id; an id of no category is reported and gives 0.
    int get_category() const;
    // Whether the item stops the game for this addressee (1 or 0); no person: error, 0.
    int needs_attention(const STAFF* person) const;

    // Writes the item's headline (mode 0) or body (any other mode) into the text, in the current language,
    // for the human manager who reads it (news_text.h). `no_quote` set leaves out the quoted message of a
    // reply. 1 when rendered; 0 after an error report for no reader, no text, an unknown type or a type whose
    // text cannot be made (the text is then empty; with no reader or text it is left as it was).
    int get_text(const STAFF* reader, COMP_TEXT* text, int mode, int no_quote = 0) const;

    // The response the item offers the manager (news_responses.cpp): 0 none, 1 optional, 2 required and still
    // open. The caption (at least 51 bytes) and the screen that answers are set when there is one. A few types
    // close their question in the manager's stored item when it can no longer be answered. No manager, a
    // short caption buffer or no opener output: an error report and 0.
    int get_response(const STAFF* manager, char* caption, int size, NEWS_RESPONSE_OPENER* opener) const;
    // Takes the decision of an open required response for the manager, with his club or national side (or
    // none), writing the answer into the stored item and this one. No manager: an error report.
    void auto_respond(const STAFF* manager, const CLUB* club);
};

#pragma pack(pop)

static_assert(sizeof(NEWS_ITEM) == 223);
static_assert(offsetof(NEWS_ITEM, attention) == 4 && offsetof(NEWS_ITEM, fields) == 5);
static_assert(offsetof(NEWS_ITEM, created) == 205 && offsetof(NEWS_ITEM, part_of_day) == 213);
static_assert(offsetof(NEWS_ITEM, item_id) == 214 && offsetof(NEWS_ITEM, read_flag) == 218);
static_assert(offsetof(NEWS_ITEM, addressee_kind) == 222);

// The category of a type id without a report: 0 when it has none.
int news_type_category(std::int32_t type_id);
