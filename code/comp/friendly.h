// The friendlies: single friendlies asked for by the human managers or planned by the computer, friendly
// tours of a nation, small friendly tournaments of three or four clubs and the international friendlies of
// national sides. FRIENDLY is a competition of its own (the record "Friendly"); every friendly it arranges is
// a fixture of that competition, or of one of its 127 tournament slots, whose competition ids are the last
// 127 ids of the competition table.
//
// Clubs, nations and the tournament competitions are kept as int32 ids (-1 none) in memory as in the state
// file Friendly.tmp. The request list owns its requests; the pending lists point into it and into the
// slots, and every removal of a request goes through remove_friendly_request so that no pending entry is
// left pointing at a freed request.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <span>
#include <vector>

#include "base/date.h"
#include "code/comp/comp.h"

struct CLUB;
struct NATION;
struct FIXTURE;

inline constexpr int friendly_slot_count = 127;
inline constexpr int friendly_tour_entries = 10;
inline constexpr int friendly_tournament_bytes = 105;
inline constexpr int friendly_request_bytes = 25;
inline constexpr int friendly_tour_bytes = 263;
inline constexpr int planned_friendly_bytes = 20;
inline constexpr int international_date_count = 110;
inline constexpr std::int16_t no_international_day = 400;
inline constexpr const char* friendly_file_name = "Friendly.tmp";

// Request and reply states.
inline constexpr std::uint8_t friendly_asked = 1;
inline constexpr std::uint8_t friendly_asked_by_news = 2;
inline constexpr std::uint8_t friendly_accepted = 3;
inline constexpr std::uint8_t friendly_declined = 4;

// Arrangement kinds (how many days after the date a club must be free).
inline constexpr std::uint8_t arrange_plain = 0;
inline constexpr std::uint8_t arrange_cup = 1;
inline constexpr std::uint8_t arrange_league = 2;
inline constexpr std::uint8_t arrange_home = 3;
inline constexpr std::uint8_t arrange_away = 4;
inline constexpr std::uint8_t arrange_tournament = 10;
inline constexpr std::uint8_t arrange_tour = 11;

// Answers of check_club_available.
inline constexpr int club_free = 1;
inline constexpr int club_busy = 2;
inline constexpr int club_in_open_tournament = 3;
inline constexpr int club_date_chosen = 4;
inline constexpr int club_has_request = 5;
inline constexpr int club_touring = 6;

// News types of the friendlies.
inline constexpr std::int32_t friendly_news_invitation = 6;
inline constexpr std::int32_t friendly_news_answer = 7;
inline constexpr std::int32_t friendly_news_cancelled = 8;
inline constexpr std::int32_t tournament_news_invitation = 9;
inline constexpr std::int32_t tournament_news_answer = 10;
inline constexpr std::int32_t tournament_news_ended = 11;

struct FRIENDLY_REQUEST {
    DATE date;
    std::int32_t choosing = 0;  // non-zero while a human's screens still choose the opponent
    std::int32_t requester = -1;
    std::int32_t home = -1;     // -1 while not chosen
    std::int32_t away = -1;
    std::uint8_t state = friendly_asked;
};

struct FRIENDLY_TOUR {
    std::int32_t organiser = -1;
    std::int32_t nation = -1;
    std::uint8_t entry_count = 0;
    // requester = the organiser (-1 once lapsed), home = the invited club, away = the organiser; state 1
    // asked, 3 accepted, 0 declined.
    std::array<FRIENDLY_REQUEST, friendly_tour_entries> entries{};
    std::int32_t choosing = 0;
};

struct FRIENDLY_TOURNAMENT {
    std::int32_t organiser = -1;  // -1: the slot is free
    DATE start;
    std::uint8_t kind = 0;        // 1 cup, 2 league
    std::uint8_t points_for_win = 0;
    std::uint8_t separator = 0;   // 1 goal difference, 2 goals for, 3 games won
    std::int16_t extra_time = 0;  // 0 none, 2 thirty minutes, 128 golden goal
    std::int16_t decider = 0;     // 0 none, 1 penalties
    std::int16_t team_count = 0;
    std::array<std::int32_t, 4> teams{-1, -1, -1, -1};
    std::array<std::uint8_t, 4> replies{};  // 1 asked, 2 asked through the news, 3 accepted, 0 declined/empty
    std::int32_t screen_open = 0;
    std::int32_t screen_value = 0;
    char name[51] = {};
    std::uint8_t slot_index = 0;
    std::unique_ptr<COMP> competition;  // the MINI_CUP or MINI_LEAGUE once every invited club has accepted

    bool in_use() const { return organiser >= 0; }
    // Frees the slot (keeps its index); the competition object must already be gone.
    void clear();
};

struct PLANNED_FRIENDLY {
    DATE date;
    std::int32_t requester = -1;  // -1: dropped
    std::int32_t home = -1;
    std::int32_t away = -1;
};

struct INTERNATIONAL_DATE {
    std::uint8_t weekday = 0;  // 0 Monday .. 6 Sunday
    std::uint8_t day = 1;
    std::uint8_t month = 0;    // 0-11
    DATE date;
    std::uint8_t cycle_year = 0;  // 0 the World Cup year, 1-3 the years after it
    std::int32_t continent = -1;
};

// What the human's tournament set-up screen hands over.
struct TOURNAMENT_SETTINGS {
    char name[51] = "VX Cup";
    std::uint8_t kind = 2;
    std::uint8_t points_for_win = 3;
    std::uint8_t separator = 1;
    std::int16_t extra_time = 0;
    std::int16_t decider = 0;
    std::int16_t team_count = 4;
};

// The match rules of a tournament: extra time OR decider, plus the bit of value 2 for a golden goal.
std::int16_t tournament_match_rules(std::int16_t extra_time, std::int16_t decider);
// The reputation test of an invited club (its reputation `invited`, the asking club's `asking`).
bool reputation_test_passes(double factor, std::int32_t invited, std::int32_t asking);

class FRIENDLY : public COMP {
public:
    // Builds the object and reads Friendly.tmp from the temporary folder; without it (a new game) every slot
    // is free and every nation gets an empty opponent list. A damaged file is refused with an error report
    // and gives the same clean state.
    FRIENDLY();
    ~FRIENDLY() override;

    // --- the competition operations
    int process_fixture(FIXTURE&, MATCH_STATS_BLOCK*) override { return 0; }
    bool is_completed(int, int) override { return false; }
    bool daily_update(const DATE& today, int evening) override;
    int load_from_disk(int flag) override;
    void save_to_disk(int flag) override;
    // Writes Friendly.tmp and the running tournaments' state files: 1, or 0 after an error report.
    int write_state_files();
    int has_team(const CLUB*) override { return 0; }
    int predict_team_outcome(const CLUB*) override { return 0; }

    // --- Friendly.tmp as bytes (the file's whole content); parse gives 1, or 0 after an error report with
    // the state left clean and empty.
    std::vector<std::uint8_t> encode_state() const;
    int decode_state(std::span<const std::uint8_t> bytes);

    // --- registry and queries
    void register_comp_objects();
    bool is_friendly(std::int32_t comp_id) const;
    bool is_friendly_comp(std::int32_t comp_id) const;
    bool is_date_allowed(std::int32_t comp_id, const DATE& date) const;
    FRIENDLY_TOURNAMENT* get_tournament_slot(int slot_index, const DATE* date);
    FRIENDLY_REQUEST* find_friendly_request(const DATE* date, std::int32_t club);
    FRIENDLY_REQUEST* find_human_friendly_request();
    FRIENDLY_TOUR* find_human_tournament_request();
    FRIENDLY_TOURNAMENT* find_human_tournament_slot();
    static int get_reputation_band(const CLUB* club);
    void forget_club_plans(std::int32_t club);

    // --- requests, availability and tours
    FRIENDLY_REQUEST* request_friendly(std::int32_t requester, const DATE& date, std::int32_t opponent, int at_home);
    void send_friendly_request(FRIENDLY_REQUEST* request);
    static int get_extra_days(int kind);
    int is_club_free(const DATE& date, std::int32_t club, int kind) const;
    int check_club_available(std::int32_t club, const DATE& date, FRIENDLY_TOURNAMENT** slot_out,
                             FRIENDLY_REQUEST** request_out, FRIENDLY_TOUR** tour_out,
                             std::span<const DATE> chosen, int kind, int stadium_flag);
    void process_friendly_request(FRIENDLY_REQUEST* request, int force);
    void remove_friendly_request(FRIENDLY_REQUEST* request, int clear_tour_entry);
    void cancel_friendly_fixture(const FIXTURE& fixture, std::int32_t acting_club);
    // The friendlies of the date's part of the day that a side without a player would play are cancelled
    // (a side of nobody cannot play, and the match would stop at 0-0 in its first minute).
    void cancel_friendlies_without_players(const DATE& date, int part);
    void remove_national_friendly(const FIXTURE& fixture);
    FRIENDLY_TOUR* create_tour(std::int32_t organiser, std::int32_t nation, int count, std::span<const DATE> dates);
    void add_tour_invitation(FRIENDLY_TOUR* tour, std::int32_t club);
    FRIENDLY_REQUEST* find_tour_entry(int day, int year, std::int32_t organiser, std::int32_t invited);
    void cancel_tour(FRIENDLY_TOUR* tour);
    int check_friendly_still_valid(std::int32_t home, std::int32_t away, std::int32_t invited, int day, int year,
                                   const DATE* request_date, char* text, int length) const;
    // The invited club's answer by reputation (true: accepted).
    static double request_factor(const CLUB& invited, const CLUB& requester, bool invited_at_home);

    // --- tournaments
    FRIENDLY_TOURNAMENT* create_tournament_slot(std::int32_t organiser, std::uint8_t kind, const DATE& start,
                                                std::uint8_t points_for_win, std::uint8_t separator,
                                                std::int16_t extra_time, std::int16_t decider,
                                                std::int16_t team_count, const std::int32_t clubs[4],
                                                const char* name);
    void send_tournament_invitations(FRIENDLY_TOURNAMENT* slot);
    void invite_to_human_tournament(std::int32_t club, int invite);
    void process_tournament_replies(FRIENDLY_TOURNAMENT* slot, int computer, std::int32_t answering_club);
    void find_replacement_invitee(FRIENDLY_TOURNAMENT* slot, int place);
    void end_tournament(FRIENDLY_TOURNAMENT* slot, int organiser_cancelled);
    int check_tournament_still_valid(std::int32_t club, const FRIENDLY_TOURNAMENT* slot, char* text, int length) const;
    static double tournament_factor(const CLUB& invited, const CLUB& organiser);

    // --- the computer's planning
    void arrange_computer_friendlies();
    void process_planned_friendlies();

    // --- international friendlies
    void build_international_dates();
    void date_international_table();
    void build_nation_list();
    void build_excluded_pairs();
    void arrange_international_friendlies();
    void arrange_national_friendlies(std::size_t first, std::size_t count);
    bool are_nations_excluded(std::int32_t a, std::int32_t b) const;

    // --- state (public for the screens and the tests, as the screens read and set the markers)
    DATE arrangement_date;
    std::int16_t first_tournament_id = 0;
    std::array<FRIENDLY_TOURNAMENT, friendly_slot_count> slots;
    std::list<FRIENDLY_REQUEST> requests;
    std::list<FRIENDLY_TOUR> tours;
    std::vector<FRIENDLY_TOURNAMENT*> pending_tournaments;
    std::vector<FRIENDLY_REQUEST*> pending_requests;
    std::vector<PLANNED_FRIENDLY> planned;
    std::int32_t next_planned = 0;
    std::int32_t planned_capacity = 0;
    std::int16_t arrangement_day_a = 174;
    std::int16_t arrangement_day_b = 2;
    std::vector<INTERNATIONAL_DATE> international_dates;
    std::int16_t last_international_day = no_international_day;
    std::vector<std::vector<std::int32_t>> opponent_lists;  // per nation: the nations met this calendar year
    std::vector<std::int32_t> nation_list;                  // nations with a continent, best reputation first
    std::vector<std::pair<std::int32_t, std::int32_t>> excluded_pairs;

private:
    // Slots read as running whose competition objects are still to be built from their state files.
    std::array<bool, friendly_slot_count> awaiting_object{};

    void clear_state();
    void new_game_state();
    void take_off_pending(const FRIENDLY_REQUEST* request);
    void take_off_pending(const FRIENDLY_TOURNAMENT* slot);
    FRIENDLY_TOURNAMENT* slot_of_comp(std::int32_t comp_id);
    void create_tournament(FRIENDLY_TOURNAMENT& slot);
    void free_tour_entry(const DATE& date, std::int32_t organiser, std::int32_t invited);
    void add_to_opponents(std::int32_t nation, std::int32_t other);
    void restore_slot_competitions();
};

// The one friendlies object of the running game, null between games.
FRIENDLY* get_friendly();
// Makes a new object (replacing any) and installs the friendlies' answers to the calendar and the news.
FRIENDLY* create_friendly();
void destroy_friendly();
