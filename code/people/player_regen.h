// Retirements and new players. Persons decide to retire, announce it and leave their jobs; a player who leaves
// football waits in the regen list and is reborn as a young player in his own STAFF record, taking over a
// PLAYER record that an earlier retirement freed. No record is created or destroyed during a game: the
// PLAYER and NON_PLAYER records pass from holder to holder through the two free lists.
//
// Saved as the member retire.dat (all little-endian):
//   int32 NA, NA 26-byte retirement entries; int32 NB, NB 12-byte regen entries;
//   int32 NC, NC 16-byte free coaching records; int32 ND, ND 16-byte free playing records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <string>
#include <vector>

#include "code/database/records/record_basics.h"

class ZIP_ARCHIVE;
struct STAFF;
struct CLUB;
struct NEWS_ITEM;
class COMP_TEXT;

#pragma pack(push, 1)

// One decided retirement.
struct RETIREMENT_ENTRY {
    std::int32_t person;
    std::int32_t club;              // his club when he decided, -1 none
    RECORD_DATE announcement;       // announced the day after
    RECORD_DATE retirement;         // carried out the day after
    std::uint8_t kind;              // 1, 2, 8, 16 or 32 (retirement_kind)
    std::uint8_t announced;
};
static_assert(sizeof(RETIREMENT_ENTRY) == 26);

// A person waiting to be reborn the day after his due date.
struct REGEN_ENTRY {
    std::int32_t person;
    RECORD_DATE due;
};
static_assert(sizeof(REGEN_ENTRY) == 12);

// A NON_PLAYER record nobody holds.
struct FREE_NON_PLAYER_ENTRY {
    std::int32_t record;
    std::int32_t nation;    // -1 for the records freed at a new game
    std::int32_t reserved;  // carried unchanged by the contracts while they borrow the record
    std::int32_t holder;    // who held it, -1 none
};
static_assert(sizeof(FREE_NON_PLAYER_ENTRY) == 16);

// A PLAYER record nobody holds.
struct FREE_PLAYER_ENTRY {
    std::int32_t record;
    std::int32_t nation;
    std::int32_t second_nation;  // -1 none
    std::int32_t holder;         // who held it, -1 none
};
static_assert(sizeof(FREE_PLAYER_ENTRY) == 16);

#pragma pack(pop)

// Why a person retires.
enum RETIREMENT_KIND : std::uint8_t {
    retire_decided = 1,      // age, ability, contract or standing
    retire_last_season = 2,  // an ageing player without a club
    retire_injury = 8,       // a recurring injury, on medical advice
    retire_quit = 16,        // football does not pay him enough; at once
    retire_staff = 32,       // a non-player, or fixed by the player set-up file
};

// The retirement state kept in bits 4-5 of a person's runtime flags.
enum RETIREMENT_STATE { retirement_none = 0, retirement_announced = 1, retirement_waiting = 2 };

// An array that grows by 250 entries whenever an append would leave no spare slot (count + 1 equals the
// capacity), so one slot is always free; a load sets the capacity to the count + 250.
// The entries are the stored ones from `head_` on: an entry taken out of the front half moves the entries
// before it up one place and the head past the freed one, so carrying out the list from its front (the due
// retirements, the free records handed out first) moves only what lies before the entry, never the long
// tail. The places left before the head are given back once they outnumber the entries.
template <class T>
class REGEN_LIST {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    static constexpr std::int32_t step = 250;
    std::int32_t count() const { return static_cast<std::int32_t>(items_.size() - head_); }
    std::int32_t capacity() const { return capacity_; }
    bool empty() const { return count() == 0; }
    void append(const T& item)
    {
        if (count() + 1 >= capacity_) capacity_ += step;
        items_.push_back(item);
    }
    void erase_at(std::int32_t index)
    {
        const auto first = items_.begin() + static_cast<std::ptrdiff_t>(head_);
        const auto at = first + index;
        if (index >= count() / 2) {
            items_.erase(at);
            return;
        }
        std::memmove(&*first + 1, &*first, static_cast<std::size_t>(index) * sizeof(T));
        ++head_;
        if (head_ > items_.size() - head_) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
    }
    void assign(std::vector<T> items)
    {
        items_ = std::move(items);
        head_ = 0;
        capacity_ = count() + step;
    }
    void clear()
    {
        items_.clear();
        head_ = 0;
        capacity_ = step;
    }
    std::span<T> items() { return {items_.data() + head_, items_.size() - head_}; }
    std::span<const T> items() const { return {items_.data() + head_, items_.size() - head_}; }
    T& operator[](std::int32_t i) { return items_[head_ + static_cast<std::size_t>(i)]; }
    const T& operator[](std::int32_t i) const { return items_[head_ + static_cast<std::size_t>(i)]; }

private:
    std::vector<T> items_;
    std::size_t head_ = 0;
    std::int32_t capacity_ = step;
};

// Retirement entries order by their effective date (the announcement while it is today or later, else the
// retirement), then person id; regen entries by due date, then person id. Null sorts first as the first
// argument, last as the second. Negative, 0 or positive.
int compare_retirement_entries(const RETIREMENT_ENTRY* a, const RETIREMENT_ENTRY* b);
int compare_regen_entries(const REGEN_ENTRY* a, const REGEN_ENTRY* b);

// The five clubs of the Basque rule: a regen whose second nation is the Pays Basque joins only these, and their
// generated players carry it as their second nation.
bool is_basque_rule_club(std::int32_t club_id);

// The two dates of a decided retirement made to agree: a retirement before the announcement moves to it, and an
// announcement less than 45 days before the retirement is made on the retirement day.
void settle_retirement_dates(DATE& announcement, DATE& retirement);

// A person's retirement state (0 none, 1 announced by the set-up file, 2 retired and waiting for rebirth).
int get_retirement_state(std::int32_t person);
void set_retirement_state(std::int32_t person, int state);

class PLAYER_REGEN {
public:
    // A new game: the nation club lists, the first retirements and the last ten NON_PLAYER records free.
    void new_game();
    // Empty lists, as before any game.
    void reset();
    // The nation club lists from the loaded database (a new game and a load).
    void build_nation_club_lists();

    // retire.dat.
    std::vector<std::uint8_t> write_retire_dat() const;
    // Takes the lists when the whole member reads cleanly (counts and ids checked); false, reported, else.
    bool read_retire_dat(const std::vector<std::uint8_t>& bytes);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    // 1 read, 0 missing, -1 damaged.
    int load_from_disk(ZIP_ARCHIVE& archive);

    // Queries.
    int get_retirement_status(const STAFF& person) const;
    // With the injury flag only a kind-8 entry, else only an announced one; null none.
    const RETIREMENT_ENTRY* find_retirement(std::int32_t person, bool injury) const;
    bool is_retiring(const STAFF* person) const;

    // The lists.
    void add_retirement(const RETIREMENT_ENTRY& entry);
    // Removes the person's entry (found by person id); none: nothing happens.
    void remove_retirement(std::int32_t person);
    void sort_retirements();
    void add_injury_retirement(const STAFF& person, int days);
    void add_regen(std::int32_t person, DATE due);
    bool has_free_non_player_record() const { return !free_non_players_.empty(); }
    // The head entry's record, nation and reserved value; false when the list is empty.
    bool take_free_non_player_record(std::int32_t* record, std::int32_t* nation, std::int32_t* reserved);
    void add_free_non_player_record(std::int32_t record, std::int32_t nation, std::int32_t reserved);
    void remove_free_non_player_record(std::int32_t record);
    void add_free_player_record(std::int32_t person, std::int32_t nation, std::int32_t second_nation);
    void remove_free_player_record(std::int32_t record);

    // Scans and decisions.
    void find_new_retirements();
    void build_first_retirements();
    bool decide_retirement(const STAFF& person, RETIREMENT_ENTRY& entry) const;
    bool decide_first_retirement(const STAFF& person, RETIREMENT_ENTRY& entry) const;
    bool decide_quit(const STAFF& person, RETIREMENT_ENTRY& entry) const;

    // The evening: retirements announced and carried out, then rebirths and the coaching records handed out.
    void process_retirements();
    void process_regens();

    // Rebirth and club choice.
    // False when the person could not be dealt with yet (he must keep his entry).
    bool create_regen(STAFF& person);
    bool join_club(STAFF& person, CLUB& club);
    CLUB* find_club_for_regen(const STAFF& person);
    // The clubs of each nation, held for the club choices while the evening's rebirths run (a rebirth changes no
    // club's nation) and let go after: a choice then visits only the clubs of the nations where the young player
    // is no foreigner, in the table's order, as the walk over every club would.
    void hold_clubs_of_nations();
    void let_go_clubs_of_nations() { clubs_of_nation_.clear(); }
    int rate_club_for_regen(const STAFF& person, const CLUB& club, int squad_size);
    CLUB* find_nation_club_for_regen(const STAFF& person);

    // News item 3022: a new young player at a human manager's club, judged by his assistant or a coach.
    static constexpr std::int32_t youth_promotion_news = 3022;
    static NEWS_ITEM make_youth_promotion_news(const STAFF& person, const CLUB& club);
    static void send_youth_promotion_news(const STAFF& person, const CLUB& club);
    // Its headline (mode 0) or body (any other mode) for the manager being served.
    static int write_youth_promotion_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    // News items 3003 (a retirement announced, to the clubs that would want him) and 3002 (a retirement carried
    // out, told while his jobs are still those he retires from); their texts as above.
    static constexpr std::int32_t retirement_news = 3002;
    static constexpr std::int32_t announcement_news = 3003;
    static NEWS_ITEM make_announcement_news(const STAFF& person, int kind);
    static void send_retirement_announcement(const STAFF& person, int kind);
    static int write_announcement_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static NEWS_ITEM make_retirement_news(const STAFF& person, int kind, int announced);
    static void send_retirement_news(const STAFF& person, int kind, int announced);
    static int write_retirement_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

    // Job changes.
    void retire_from_playing_staff(STAFF& person);
    void leave_all_jobs(STAFF& person);
    void replace_staff(STAFF& person);
    // The best-rated of the listed people of the nation (of all of them when none), or null.
    STAFF* find_staff_candidate(std::int32_t nation, const std::vector<std::int32_t>& listed);
    // The second half of the evening's rebirths: free coaching records go to experienced players.
    void hand_out_coaching_records();
    int rate_staff_candidate(const STAFF& person);

    // Figures of the running world, for the checks and the renewal report.
    std::int64_t retirements_carried_out() const { return retired_count_; }
    std::int64_t regens_created() const { return regen_count_; }
    // The invariants: one entry per person, every free record unheld and listed once, ids in range.
    // Writes the first broken rule into `why` and answers false.
    bool check(std::string* why) const;

    const REGEN_LIST<RETIREMENT_ENTRY>& retirements() const { return retirements_; }
    const REGEN_LIST<REGEN_ENTRY>& regens() const { return regens_; }
    const REGEN_LIST<FREE_NON_PLAYER_ENTRY>& free_non_players() const { return free_non_players_; }
    const REGEN_LIST<FREE_PLAYER_ENTRY>& free_players() const { return free_players_; }
    const std::vector<std::vector<std::int32_t>>& nation_club_lists() const { return nation_clubs_; }

private:
    void fill_dates(const STAFF& person, RETIREMENT_ENTRY& entry, bool first) const;
    // Carries out a due entry; false when it was dropped.
    void carry_out(std::int32_t index);
    void drop(std::int32_t index);
    void fit_coaching_data(STAFF& person, bool regen_pass);
    void forget_person(STAFF& person);
    void rebuild_languages(const STAFF& person);

    std::vector<std::vector<std::int32_t>> nation_clubs_;
    // The clubs of each nation (the national sides left out) by place in the club table, held while the evening's
    // rebirths run.
    std::vector<std::vector<std::int32_t>> clubs_of_nation_;
    REGEN_LIST<RETIREMENT_ENTRY> retirements_;
    REGEN_LIST<REGEN_ENTRY> regens_;
    REGEN_LIST<FREE_NON_PLAYER_ENTRY> free_non_players_;
    REGEN_LIST<FREE_PLAYER_ENTRY> free_players_;
    std::int64_t retired_count_ = 0;
    std::int64_t regen_count_ = 0;
};

// The one retirements manager of the running game.
PLAYER_REGEN& get_player_regen();
