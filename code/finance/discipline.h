// The discipline manager: every ban of the game, each person's links to the ruling bodies that know him,
// the players banned world-wide, the bans set aside while a player is on loan abroad, and the history of
// served bans in ban_history.tmp. Saved as discipline.dat.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/date.h"
#include "code/database/records/record_basics.h"
#include "code/services/discipline.h"
#include "code/services/discipline_calls.h"
#include "code/services/news_decisions.h"

class ZIP_ARCHIVE;

struct STAFF;
struct FIXTURE;
struct CLUB;
struct PLAYED_MATCH;
struct PLAYED_MATCH_LINE;
class BLOB_LIST;
class FILE_LLIST;
class COMP_TEXT;
struct NEWS_ITEM;

inline constexpr int discipline_slot_count = 4;  // 0 domestic league, 1 domestic cup, 2 continental, 3 International
inline constexpr std::uint8_t ban_time_mark = 255;     // matches of a time ban
inline constexpr std::uint8_t ban_match_limit = 254;   // the most matches a ban can hold
inline constexpr std::int16_t ban_array_limit = 32000;
inline constexpr std::int32_t ban_history_record_size = 20;
inline constexpr const char* ban_history_file = "ban_history.tmp";
// Saves before these versions hold no block for the Asian body and the South Korean body.
inline constexpr std::int32_t discipline_asia_version = 254020;
inline constexpr std::int32_t discipline_korea_version = 254023;

inline constexpr std::uint8_t ban_flag_further = 0x01;
inline constexpr std::uint8_t ban_flag_global = 0x02;
inline constexpr std::uint8_t ban_flag_open = 0x04;

#pragma pack(push, 1)

struct DISCIPLINE_SLOT {
    std::int8_t body;      // ruling-body index, -1 empty
    std::int32_t record;   // the person's record in that body, -1 none
};
static_assert(sizeof(DISCIPLINE_SLOT) == 5);

struct PERSON_DISCIPLINE {
    DISCIPLINE_SLOT slots[discipline_slot_count];
    std::int32_t history_first;  // his chain in ban_history.tmp, -1 empty
    std::int32_t history_last;
    std::uint8_t suspended_count;  // his entries in the set-aside list
};
static_assert(sizeof(PERSON_DISCIPLINE) == 29);
static_assert(offsetof(PERSON_DISCIPLINE, history_first) == 20 && offsetof(PERSON_DISCIPLINE, suspended_count) == 28);

struct BAN_RECORD {
    std::uint8_t matches;         // of a match ban; 255 a time ban
    std::uint8_t served;          // matches served
    std::int16_t days;            // of a time ban; -1 a match ban
    RECORD_DATE start;
    std::int8_t bodies[discipline_slot_count];  // the bodies whose competitions it covers, -1 none
    std::int8_t reason;           // 0 points, 1 yellow cards, 2 red cards, 3 misconduct, 4 successive yellows,
                                  // 5 illegal substance, 6 invalid passport, other unprofessional behaviour
    std::int16_t reason_count;    // points or cards
    std::uint8_t flags;           // bit 0 further, bit 1 global, bit 2 open

    bool is_free() const { return matches == ban_time_mark && days == -1; }
    bool is_time_ban() const { return matches == ban_time_mark; }
};
static_assert(sizeof(BAN_RECORD) == 20);
static_assert(offsetof(BAN_RECORD, start) == 4 && offsetof(BAN_RECORD, bodies) == 12);
static_assert(offsetof(BAN_RECORD, reason) == 16 && offsetof(BAN_RECORD, flags) == 19);

struct WORLD_BAN_ENTRY {
    std::int32_t person;
    std::int32_t nation;  // his first nationality when the entry was made
};
static_assert(sizeof(WORLD_BAN_ENTRY) == 8);

struct SUSPENDED_SLOT {
    std::int32_t person;
    std::int8_t slot;  // 0..2
    DISCIPLINE_SLOT value;
};
static_assert(sizeof(SUSPENDED_SLOT) == 10);

#pragma pack(pop)

// The fixed facts of a ruling body of the table.
struct RULING_BODY_ROW {
    std::uint8_t slot_kind;
    std::int32_t nation;     // -1 none
    std::int32_t continent;  // -1 none
};

// By nation id, then person id; a person id of -1 on either side compares equal.
int compare_world_ban_entries(const WORLD_BAN_ENTRY& a, const WORLD_BAN_ENTRY& b);

class DISCIPLINE final : public DISCIPLINE_SERVICES {
public:
    DISCIPLINE();
    ~DISCIPLINE() override;
    DISCIPLINE(const DISCIPLINE&) = delete;
    DISCIPLINE& operator=(const DISCIPLINE&) = delete;

    // A new game: fresh person records for the staff table and the bodies made empty.
    void new_game();
    // Back to nothing: no persons, bans, bodies or lists.
    void reset();

    // The table of bodies: made in index order where its condition holds. `blocks` (one per body index, null
    // for none) hands each body its saved block.
    void create_ruling_bodies(const std::vector<std::vector<std::uint8_t>>* blocks);
    bool body_exists(int index) const { return index >= 0 && index < ruling_body_count && exists_[static_cast<std::size_t>(index)]; }
    const RULING_BODY_ROW& body_row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    // Whether the body covers the club (by nation, continent or, for the International body, always).
    bool body_covers_club(int index, const CLUB* club) const;

    // Adds a ban, merging it into a ban he already has at one of its bodies (bit 0 then set on both, and
    // cleared on the new record where no ban was found); the stored ban, or null when it could not be stored
    // (reported).
    BAN_RECORD* add_ban(std::int32_t person, BAN_RECORD& ban);
    // Ends a ban without history.
    void remove_ban(std::int32_t person, std::int16_t index);
    // Counts a served match (or checks a time ban's end) of his ban at the body; an ended ban goes to his
    // history. True when a ban ended.
    bool serve_ban(std::int32_t person, int body, bool match_played);
    // Whether he may not play in the competition (`matches_ahead` 1 for the next match); a player of a human
    // manager's club who is banned leaves its selected team.
    bool is_banned(const STAFF* person, std::int32_t comp, int matches_ahead, const FIXTURE* fixture);
    bool is_banned(const STAFF& person, std::int32_t comp) const override;
    bool is_one_card_from_ban(const STAFF* person, std::int32_t comp) const;

    // An upheld appeal against his ban at the body: the match cut (255 none) or day cut (-1 none) of the
    // hearing, else the whole ban, or for a further ban the part appealed against.
    void reduce_ban(std::int32_t person, std::int8_t body, bool further, std::uint8_t appealed_matches,
                    std::int16_t appealed_days, std::uint8_t match_cut, std::int16_t day_cut);
    // The same for every body the appealed ban names; a ban record shared by several bodies is cut once.
    void reduce_appealed_ban(std::int32_t person, const std::int8_t (&bodies)[discipline_slot_count], bool further,
                             std::uint8_t appealed_matches, std::int16_t appealed_days, std::uint8_t match_cut,
                             std::int16_t day_cut);

    std::int32_t get_slot_value(std::int32_t person, int slot, int body) const;
    void set_slot_value(std::int32_t person, int slot, int body, std::int32_t value);
    SUSPENDED_SLOT* find_suspended_ban(std::int32_t person, int slot);
    int get_slot_status_text(const STAFF* person, int slot, char* text, int length) const;
    int slot_status_text(const STAFF& person, int slot, char* text, int length) const override
    {
        return get_slot_status_text(&person, slot, text, length);
    }
    std::unique_ptr<BLOB_LIST> get_ban_history(std::int32_t person) const;
    void delete_ban_history(const STAFF* person);

    // The ban at an index of the array, null outside the count.
    BAN_RECORD* get_ban(std::int16_t index);
    std::int16_t ban_count() const { return static_cast<std::int16_t>(bans_.size()); }
    std::int16_t ban_capacity() const { return capacity_; }
    // The index of a stored ban, -1 for a record outside the array.
    std::int16_t index_of(const BAN_RECORD* ban) const;
    const std::vector<WORLD_BAN_ENTRY>& world_bans() const { return world_bans_; }
    std::vector<SUSPENDED_SLOT>& suspended() { return suspended_; }
    PERSON_DISCIPLINE* get_person(std::int32_t person);
    std::int32_t person_count() const { return static_cast<std::int32_t>(persons_.size()); }

    // discipline.dat: the person records, each existing body's block, the bans, the world bans and the
    // set-aside slots.
    std::vector<std::uint8_t> write_discipline_dat() const;
    // Reads a member written by a game of `version`, checked whole first; a damaged one is reported and
    // refused, and the manager keeps what it had.
    bool read_discipline_dat(const std::vector<std::uint8_t>& bytes, std::int32_t version);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    // 1 loaded; 0 no archive or member (reported); -1 a damaged member (reported; the load must refuse it).
    int load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version);

    FILE_LLIST& history() const;

    // Events (discipline_events.cpp).
    void process_pending(DATE today);
    void new_season(std::int32_t comp);
    void process_match(const FIXTURE& fixture, const PLAYED_MATCH& match);
    // A line whose red card was for assaulting a referee: every ban he holds ends and a world ban of 90
    // days (180 when his club's season ends within 80 days) starts today. True when he was banned.
    bool ban_for_referee_assault(const PLAYED_MATCH_LINE& line, const FIXTURE* fixture);
    // Every player of the side's nation serves a match of his world ban.
    void serve_world_bans(const CLUB* side);
    // A loan: the slots of bodies that do not cover the loan club (his club when null) are set aside.
    void suspend_bans_on_transfer(const STAFF* player, const CLUB* loan_club = nullptr);
    void restore_suspended_bans(const STAFF* player);
    void drop_bans_on_transfer(const STAFF* player, const CLUB* new_club);
    void delete_suspended_bans(const STAFF* player);
    void clear_person(std::int32_t person);

    // Ban news (type 2002) and the short texts of a ban.
    int add_ban_news(const STAFF* player, const BAN_RECORD* ban, const FIXTURE* fixture);
    int get_ban_news_text(const NEWS_ITEM& item, bool full, COMP_TEXT& text) const;
    // The scope word (length at least 70); the grammar code of the first body named, 255 for none.
    std::uint8_t get_scope_text(const std::int8_t bodies[4], char* text, int length, bool global, int form) const;
    int get_ban_text(const BAN_RECORD* ban, char* text, int length) const;
    int get_reason_text(const BAN_RECORD* ban, char* text, int length) const;

    // The table's rows and which bodies this database has (no body is made).
    static void fill_body_rows(std::array<RULING_BODY_ROW, ruling_body_count>& rows, std::array<bool, ruling_body_count>& exists);

private:
    // Ends the ban of the slot's body, empties the slot and releases the body's record.
    void end_slot(std::int32_t person, int slot);
    void add_person_word(const NEWS_ITEM& item, const char* name, COMP_TEXT& text) const;
    void add_world_ban(std::int32_t person);
    void remove_world_ban(std::int32_t person);
    static PERSON_DISCIPLINE fresh_person();

    std::array<RULING_BODY_ROW, ruling_body_count> rows_{};
    std::array<bool, ruling_body_count> exists_{};
    // The blocks of bodies that no ruling-body module took, kept to be written back unchanged.
    std::array<std::vector<std::uint8_t>, ruling_body_count> kept_blocks_{};
    std::vector<BAN_RECORD> bans_;
    std::int16_t capacity_ = 0;
    std::vector<WORLD_BAN_ENTRY> world_bans_;
    std::vector<PERSON_DISCIPLINE> persons_;
    std::vector<SUSPENDED_SLOT> suspended_;
    mutable std::unique_ptr<FILE_LLIST> history_;
};

// The game's discipline manager.
DISCIPLINE& get_discipline();

// Whether a ban item's records allow its manager's club to appeal.
class BAN_APPEAL_RESPONSE final : public BAN_RESPONSE_CALLS {
public:
    bool ban_records_allow_appeal(const STAFF& manager, const NEWS_ITEM& item) const override;
};
