// The injury manager: one condition record per person (fitness, condition, jadedness, his current injury and
// his recurring injury) and the table of injury slots. Records are brought up to date lazily, the first time
// something asks about a person on a day.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "code/database/records/record_basics.h"
#include "code/services/comp_team_stats.h"
#include "code/services/people.h"

class ZIP_ARCHIVE;

struct STAFF;
struct PLAYER;
struct CLUB;
struct PLAYED_MATCH;
class BLOB_LIST;
class FILE_LLIST;
class COMP_TEXT;
struct NEWS_ITEM;

#pragma pack(push, 1)

// One per person, in the order of the staff table; stored raw in injury.dat.
struct PLAYER_CONDITION {
    RECORD_DATE last_update;        // the day up to which the record was brought
    std::int16_t fitness;           // 0..10000, 10000 fully fit
    std::int16_t condition;         // 0..10000
    std::int16_t jadedness;         // below 0 lacking match practice, above 0 tired
    std::int32_t current_injury;    // injury slot, -1 none
    std::int8_t recurring_type;     // injury type he carries, -1 none
    std::int8_t recurring_level;
    std::int32_t history_first;     // offsets of his chain in the injury history, -1 empty
    std::int32_t history_last;
    std::uint8_t light_training_news;  // 1 once the news of his return to light training went out
    std::int8_t last_injury_type;      // -1 none
    std::uint8_t training_workload;    // 50 by default
};
static_assert(sizeof(PLAYER_CONDITION) == 31);
static_assert(offsetof(PLAYER_CONDITION, fitness) == 8 && offsetof(PLAYER_CONDITION, jadedness) == 12);
static_assert(offsetof(PLAYER_CONDITION, current_injury) == 14 && offsetof(PLAYER_CONDITION, recurring_type) == 18);
static_assert(offsetof(PLAYER_CONDITION, history_first) == 20 && offsetof(PLAYER_CONDITION, light_training_news) == 28);
static_assert(offsetof(PLAYER_CONDITION, training_workload) == 30);

// One injury, illness or treatment in the slot table.
struct INJURY_RECORD {
    std::int8_t type;             // injury type, -1 a free slot
    std::uint8_t match[31];       // the match it happened in; goals-for byte (26) 255 when none
    RECORD_DATE start;
    std::int16_t days_to_full;    // from the start
    std::int16_t days_out;        // from the start, injured before light training
    std::int16_t days_left_full;  // countdowns, falling by 1 every evening
    std::int16_t days_left_out;
};
static_assert(sizeof(INJURY_RECORD) == 48);
static_assert(sizeof(INJURY_RECORD::match) == sizeof(MATCH_RECORD));
static_assert(offsetof(INJURY_RECORD, start) == 32 && offsetof(INJURY_RECORD, days_to_full) == 40);
static_assert(offsetof(INJURY_RECORD, days_left_full) == 44 && offsetof(INJURY_RECORD, days_left_out) == 46);

// A news item of an injury scheduled for later days.
struct SCHEDULED_INJURY_NEWS {
    RECORD_DATE from;
    RECORD_DATE to;
    std::int32_t person;
    std::int8_t addressee_kind;
    std::int8_t injury_type;
};
static_assert(sizeof(SCHEDULED_INJURY_NEWS) == 22);

// An illness spreading through a club, kept in date order.
struct OUTBREAK_RECORD {
    RECORD_DATE date;
    std::int8_t illness_type;
    std::int32_t club;
    std::int32_t extra;  // passed on to the news item (the venue's nation for food poisoning abroad), else -1
};
static_assert(sizeof(OUTBREAK_RECORD) == 17 && offsetof(OUTBREAK_RECORD, club) == 9);

// A knock taken in a match today, one per person at most.
struct KNOCK_ENTRY {
    std::int32_t person;
    std::int8_t body_area;
    std::int8_t severity;  // 0..100
};
static_assert(sizeof(KNOCK_ENTRY) == 6);

#pragma pack(pop)

// Saves before this version hold injury slots of 44 bytes, without the two countdowns.
inline constexpr std::int32_t injury_dat_countdown_version = 253988;
inline constexpr std::size_t injury_slot_size_old = 44;

// Records of injury_history.tmp: the first 44 bytes of an INJURY_RECORD.
inline constexpr std::int32_t injury_history_record_size = 44;
inline constexpr const char* injury_history_file = "injury_history.tmp";

inline constexpr int injury_status_fit = 0;
inline constexpr int injury_status_light_training = 1;
inline constexpr int injury_status_injured = 2;

class INJURY final : public INJURY_SERVICES, public PLAYER_FITNESS_SERVICES, public INJURY_LOAD_SERVICES {
public:
    INJURY();
    ~INJURY() override;
    INJURY(const INJURY&) = delete;
    INJURY& operator=(const INJURY&) = delete;
    // A fresh record for every person of the staff table and an empty slot table.
    void new_game();
    // Back to an empty manager (no persons, no slots).
    void reset();

    std::int32_t person_count() const { return static_cast<std::int32_t>(conditions_.size()); }
    // The person's record as stored (no update); null beyond the table.
    PLAYER_CONDITION* get_record(std::int32_t person) const
    {
        return person >= 0 && person < person_count() ? &conditions_[static_cast<std::size_t>(person)] : nullptr;
    }
    std::int32_t slot_count() const { return static_cast<std::int32_t>(slots_.size()); }
    INJURY_RECORD* get_slot(std::int32_t slot) const
    {
        return slot >= 0 && slot < slot_count() ? &slots_[static_cast<std::size_t>(slot)] : nullptr;
    }

    // Condition x fitness / 10000, at most 9000 in light training, at least 100; with `percent` 1..100.
    // Null gives 0; a person beyond the table 10000 (100).
    int get_condition(const STAFF* person, bool percent) const;
    // The stored condition alone (with `percent` divided by 100).
    int get_raw_condition(const STAFF* person, bool percent) const;
    // The stored jadedness, no update; 0 beyond the table.
    int get_jadedness(std::int32_t person) const;
    // Stores the condition and moves the jadedness by `change`.
    void update_condition(const STAFF* person, std::int16_t condition, std::int16_t change);
    // The daily fall of the jadedness.
    void rest_day(std::int32_t person);
    void set_training_load(const STAFF* person, int value) const;
    // Every squad player's fitness for the first season, once at the end of the pre-game run; persons
    // without playing data leave the squads.
    void set_start_fitness();
    // Brings fitness and condition from the last update to today.
    void update_fitness(std::int32_t person) const;
    // The record as update_fitness would leave it today, worked out on a copy: the stored record, the injury
    // table and the random draws stay as they were. Null beyond the table.
    std::optional<PLAYER_CONDITION> record_as_of_today(std::int32_t person) const;
    // 0 fit, 1 back in light training, 2 injured (brings the record up to date; a null person is reported).
    int get_injury_status(const STAFF* person) const;
    // What get_injury_status would answer while his record is already brought up to date today (that call
    // then changes nothing); -1, and nothing read, when it would bring the record up to date first.
    int injury_status_as_kept(const STAFF& person) const;
    // The current injury, or null (brings the record up to date; a null person is reported).
    const INJURY_RECORD* get_current_injury(const STAFF* person) const;
    // The same three answers for the person at a place of the staff table, for a walk of the table that holds
    // it (the place is what the calls above find for a person of the table).
    int injury_status_at(std::int32_t person) const;
    int injury_status_as_kept_at(std::int32_t person) const;
    const INJURY_RECORD* current_injury_at(std::int32_t person) const;
    // get_current_injury (person, days) for the person at that place.
    bool current_injury_days_at(std::int32_t person, INJURY_DAYS& days) const;
    int current_injury_as_kept(const STAFF& person, INJURY_DAYS& days) const override;
    // Takes a slot for an injury of `type` beginning on `start` and makes it the person's current one (both
    // countdowns start at the full spans); the slot, or -1 for a person beyond the table.
    std::int32_t place_injury(std::int32_t person, std::int8_t type, DATE start, std::int16_t days_to_full,
                              std::int16_t days_out);
    // Ends the current injury: appended to his history (a holiday is not kept), the recovery news sent when
    // asked and his club has a human manager, the slot freed.
    void end_injury(std::int32_t person, bool news) const;
    // His past injuries, oldest first, as 44-byte records (null when none; a null person is reported).
    std::unique_ptr<BLOB_LIST> get_injury_history(const STAFF* person) const;
    // Empties his history chain; a null person is fatal.
    void clear_injury_history(const STAFF* person);
    // The history file in the temporary folder, opened on first use.
    FILE_LLIST& history() const;
    // A reused person record starts afresh: injury ended without news, record as new.
    void reset_person(std::int32_t person);

    // The same type back for a player with a real injury (5..75); otherwise the lowest draw among the area's
    // types of the class (-1 any class, 3 none), the player's recurring type drawing almost surely lowest.
    // -1 when no type qualifies.
    int choose_injury_type(int area, int severity_class, std::int32_t person) const;
    // Gives an injury, illness or treatment (see injury_events.cpp); the slot, or -1 when nothing was made.
    // An injured player accepts only the treatments 77, 78, 79 and 81, which carry the old days over.
    // A match record, when given, is kept with the injury as the match in which it happened.
    std::int32_t add_injury(int type, bool starting, std::int32_t person, bool news, std::int32_t extra,
                            int recurrence, bool recurrence_only = false, const MATCH_RECORD* match = nullptr);
    // Records a match knock: a second in the same area adds up (at most 100), one elsewhere replaces it
    // when more severe. Hands back the area and severity now recorded.
    void add_knock(std::int32_t person, int& area, int& severity);
    const KNOCK_ENTRY* get_knock(std::int32_t person) const;
    // The day's knocks go (the evening pass; a test or bench starting a match day afresh).
    void clear_knocks();
    // The evening pass: the knock list goes, every slot counts down, on weekdays training injuries are
    // drawn, then the human managers' squads and the outbreaks are served.
    void daily_update();
    // A new game's state: a fresh record for every person, a few carrying a recurring injury and one in a
    // hundred starting the game injured.
    void build_initial_state();
    // Condition and jadedness after a played match, and the knocks of the injured lines made injuries.
    void process_match(const PLAYED_MATCH& match);
    // After every new injury of `type`: perhaps a new carrier, and one carrier elsewhere treated or cleared.
    void update_recurring_injuries(std::int32_t person, int type);
    // Queues an illness for a club (types 0..3; type 4 never spreads, national sides are left out).
    void record_outbreak(DATE date, int type, std::int32_t club, std::int32_t extra);
    // The calendar's dated club events: kind 3 is the illness of a journey to a remote nation.
    void register_club_event(DATE date, int kind, std::int32_t club, std::int32_t nation);
    // The queued outbreaks of today and the last five days strike their clubs' squads.
    void process_outbreaks();
    // Light-training news of the human managers' injured players, and the scheduled news.
    void process_human_squads();
    // 1 while the player's club is in its first 40 days after the season's end and in no continental
    // competition.
    bool is_on_post_season_break(std::int32_t person) const;

    // Texts (injury_texts.cpp). The name of a type: flag 1 the article form (bare in German), 0 the bare
    // form, other flags nothing outside German. A buffer under 30 characters is reported and left alone.
    static void get_injury_name(int type, char* buffer, int length, int article);
    void get_current_injury_name(const STAFF* person, char* buffer, int length, int article) const;
    static int get_injury_name_grammar(int type);
    static int get_injury_name_grammar(int type, int language);
    // Writes the body area's name and gives its grammar attribute.
    static int get_body_area_name(int area, char* buffer, int length);
    static int get_body_area(int type);
    int get_recurring_injury_type(const STAFF* person) const;
    int get_recurring_injury_level(const STAFF* person) const;
    // The remaining days of the current injury as text (days to full fitness with `full`, else days out).
    void get_injury_duration_text(const STAFF* person, char* buffer, int length, bool full, bool approximate) const;
    // The line of one past injury.
    static int get_history_line(const std::uint8_t* record, COMP_TEXT& text);
    // News 2000 for a new injury and 2001 for a return to light (full = false) or full training.
    void send_injury_news(std::int32_t person, const INJURY_RECORD& injury, std::int32_t extra) const;
    // The injury news item (type 2000) of the person's injury: his name ids, the injury, the match in which it
    // happened (fields 10-12, and its whole record in fields 16-26) or the trip's nation (13), his club.
    static NEWS_ITEM make_injury_news(const STAFF& staff, const INJURY_RECORD& injury, std::int32_t extra);
    void send_recovery_news(std::int32_t person, bool full, int type, int addressee_kind, int days) const;
    static int get_recovery_news_text(const NEWS_ITEM& item, int full, COMP_TEXT& text);
    // The day's draw of training injuries (Monday to Friday only); the number given.
    int draw_training_injuries();

    // injury.dat: the condition records, the slots, the scheduled news, the outbreaks and the knocks.
    std::vector<std::uint8_t> write_injury_dat() const;
    // Takes a member written by a game of `version`, checked whole first: a damaged one is reported
    // and refused, and the manager keeps what it had.
    bool read_injury_dat(const std::vector<std::uint8_t>& bytes, std::int32_t version);
    // Through the saved game's archive: 1; 0 after an error report when there is no archive or member; a
    // damaged member -1 after an error report (the load of the game must refuse it).
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    int load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version);

    std::vector<SCHEDULED_INJURY_NEWS>& scheduled_news() { return scheduled_news_; }
    std::vector<OUTBREAK_RECORD>& outbreaks() { return outbreaks_; }
    const std::vector<KNOCK_ENTRY>& knocks() const { return knocks_; }

    // The other subsystems' view.
    int get_jadedness(const STAFF& person) const override;
    int get_injury_status(const STAFF& person) const override;
    // A match's knock kept in the day's knock list (add_knock); the level of his knock by its severity:
    // 1 up to 33, 2 up to 66, else 3.
    void record_knock(const STAFF& person, int& kind, int& severity) const override;
    int get_knock_level(const STAFF& person) const override;
    int get_body_area(const STAFF& person) const override;
    int get_current_injury_type(const STAFF& person) const override;
    void current_injury_name(const STAFF& person, char* text, int length) const override;
    int get_condition(const STAFF& person) const override;
    bool get_current_injury(const STAFF& person, INJURY_DAYS& days) const override;
    void set_training_load(const STAFF& person, int workload) const override;
    int get_condition(const STAFF& person, int percent) const override;
    int shown_injury_status(const STAFF& person) const override;
    int shown_condition(const STAFF& person, int percent) const override;

protected:
    // A new record: today, fit, fresh, no injury, workload 50.
    static PLAYER_CONDITION make_condition();
    // The first free slot, growing the table by 100 when none is free.
    std::int32_t take_slot();
    std::int32_t index_of(const STAFF& person) const;

    // Brought up to date by the queries, hence mutable.
    mutable std::vector<PLAYER_CONDITION> conditions_;
    mutable std::vector<INJURY_RECORD> slots_;
    // No slot before this one is free: lowered whenever a slot is freed, 0 when the table is replaced.
    mutable std::size_t free_from_ = 0;
    std::vector<SCHEDULED_INJURY_NEWS> scheduled_news_;
    std::vector<OUTBREAK_RECORD> outbreaks_;
    std::vector<KNOCK_ENTRY> knocks_;
    // Where each person's knock stands in knocks_ (his first entry, as a walk of the list finds it), -1 none; as
    // long as the highest person given a knock. Every change of knocks_ goes through add_knock, clear_knocks,
    // reset_person, the load and reset, which keep it.
    std::vector<std::int32_t> knock_at_;
    void index_knocks();
    mutable std::unique_ptr<FILE_LLIST> history_;
    // The break between seasons shares the days of an uninjured record into full, half, injured and holiday
    // days.
    void apply_season_break(std::int32_t person, const PLAYER_CONDITION& record, std::int64_t n, std::int64_t& full,
                            std::int64_t& half, std::int64_t& injured, std::int64_t& holiday) const;
    // update_fitness on the given record; `settle` ends an injury whose time is up (on the stored record).
    void bring_up_to_date(std::int32_t person, PLAYER_CONDITION& record, bool settle) const;
    // The treatment outcome of a recovery news item (fields 9 and 10).
    void decide_treatment_outcome(std::int32_t person, bool full, int type, int& outcome, int& reaction) const;
};

// The game's injury manager.
INJURY& get_injury();
// The treatment for a recurring injury type: as a computer club chooses it, and as the treatment dialog
// offers it (77 faith healer, 78 physiotherapy, 79 surgery).
int computer_treatment_for(int recurring_type);
int human_treatment_for(int recurring_type);
// True while the person's current injury is the holiday (type 81).
bool is_on_leave(const STAFF* person);
// Days from `earlier` to `later` as whole years of 365 days plus the remaining days.
std::int32_t injury_counted_days(DATE later, DATE earlier);
// Status of a slot's injury `days_since_start` days after it began.
int injury_status_on_day(const INJURY_RECORD& injury, std::int32_t days_since_start);
