// The manager manager: one MANAGER_CONFIDENCE per club (the board's or association's view of the manager,
// the season's aims and scores, dates of notable events), the open vacancies, the queue of departures, the
// clubs under an ultimatum and the ban appeals awaiting a decision; saved as the member man_conf.dat, and
// the month its day's pass noted as the member man_month.dat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "code/services/contracts.h"
#include "code/services/manager_jobs.h"
#include "code/services/transfers.h"

class ZIP_ARCHIVE;
class COMP_TEXT;
class JOB_RATING_VIEW;
struct BAN_FIGURES;
struct BOARD_MATCH;
struct BOARD_NEXT_MATCH;
struct CLUB;
struct CLUB_COMP;
struct NEWS_ITEM;
struct STAFF;
struct WEEKLY_PASS;

#pragma pack(push, 1)

struct MANAGER_CONFIDENCE {
    std::uint8_t fa_request_count;
    std::int8_t financial_state;
    std::uint8_t flags;                 // bit 0 new manager, bit 1 departure queued, bits 2-7 season markers
    std::uint8_t board_request;         // bit 0 rebuild time granted, bits 1-4 last board request
    std::uint8_t board_request_count;
    std::uint8_t budget_rise;
    std::int16_t confidence[4];         // 1..10000; [0] the board's (or association's) confidence
    std::uint16_t aims;
    std::int16_t scores[4];
    CONTRACT_DATE last_statement_date;
    CONTRACT_DATE job_interest_date;    // 23 August 1971: never
    std::int32_t extra_funds;
    std::int32_t target_position;
    double reputation_baseline;
    double transfer_balance;
    std::uint8_t fa_bits;               // bits 0-2 fine level, bits 3-7 charge count
    CONTRACT_DATE arrogance_date;       // 23 July 1971: never
};
static_assert(sizeof(MANAGER_CONFIDENCE) == 73);
static_assert(offsetof(MANAGER_CONFIDENCE, confidence) == 6 && offsetof(MANAGER_CONFIDENCE, aims) == 14);
static_assert(offsetof(MANAGER_CONFIDENCE, scores) == 16 && offsetof(MANAGER_CONFIDENCE, last_statement_date) == 24);
static_assert(offsetof(MANAGER_CONFIDENCE, extra_funds) == 40 && offsetof(MANAGER_CONFIDENCE, reputation_baseline) == 48);
static_assert(offsetof(MANAGER_CONFIDENCE, fa_bits) == 64 && offsetof(MANAGER_CONFIDENCE, arrogance_date) == 65);

struct JOB_VACANCY {
    std::uint8_t rumour_pending;
    std::uint8_t rumour_published;
    std::int32_t rumoured_person;
    std::int32_t candidate;
    std::int32_t excluded_person;
    std::int32_t club;
    std::int32_t candidate_score;
    CONTRACT_DATE appointment_date;
    CONTRACT_DATE rumour_date;
};
static_assert(sizeof(JOB_VACANCY) == 38);
static_assert(offsetof(JOB_VACANCY, club) == 14 && offsetof(JOB_VACANCY, appointment_date) == 22);

struct PENDING_DEPARTURE {
    std::uint8_t departure_type;
    std::uint8_t reason;
    std::int32_t club;
};
static_assert(sizeof(PENDING_DEPARTURE) == 6);

struct BAN_APPEAL {
    std::int32_t person;
    std::uint8_t outcome;
    CONTRACT_DATE decision_date;
    std::int8_t ruling_bodies[4];
    std::uint8_t matches;
    std::uint8_t matches_served;
    std::int16_t days;
    std::int8_t extra_a;
    std::int16_t extra_b;
    std::uint8_t extra_c;
};
static_assert(sizeof(BAN_APPEAL) == 25);
static_assert(offsetof(BAN_APPEAL, ruling_bodies) == 13 && offsetof(BAN_APPEAL, extra_a) == 21);

struct RESERVED_RECORD {
    std::uint8_t bytes[14];
};

#pragma pack(pop)

// MANAGER_CONFIDENCE::flags bit 1: the board has queued its manager's departure.
inline constexpr std::uint8_t flag_departure_queued = 0x2;

inline constexpr std::int32_t man_conf_version_wide_clubs = 254017;   // below it club records are 65 bytes
inline constexpr std::int32_t man_conf_version_lists = 254003;        // at or below: no ultimatums or appeals
inline constexpr std::int32_t man_conf_version_short_appeals = 254004;  // exactly this: 21-byte appeals

// Whether the board meeting offers the request: youth development only while the training facilities are
// below the top level 20.
int is_board_request_available(const CLUB* club, int kind);
// The request's name ("Expand the Stadium" ...); nothing for another kind or a buffer below 15 characters.
void board_request_name(int kind, char* buffer, int length);
// The association request's name ("Complain about a referee", "Request match postponement").
void fa_request_name(int kind, char* buffer, int length);

// The dates that stand for "never".
DATE never_arrogant_date();     // 23 July 1971
DATE never_job_seeking_date();  // 23 August 1971

// A manager's ultimatum to his board and the board's outcome (0 until decided).
struct ULTIMATUM {
    std::int32_t person = -1;
    std::int32_t club = -1;
    int kind = 0;
    int outcome = 0;
};

class MANAGER_MANAGER {
public:
    // An empty manager (no club table); new_game or a load fills it.
    MANAGER_MANAGER() = default;
    // The state of a new game: a table for every club, initialised.
    void new_game();
    // A load that starts afresh, and says so, when the member cannot be read.
    int load_or_initialise(ZIP_ARCHIVE& archive, std::int32_t save_version);

    void initialise_all_clubs();
    void change_board_confidence(const CLUB* club, int delta);
    MANAGER_CONFIDENCE* get_confidence(const CLUB* club);
    // The board's confidence in the club's manager, from the club's record; 0 for no club or no record.
    std::int16_t get_manager_confidence(const CLUB* club);
    MANAGER_CONFIDENCE* confidence_at(std::int32_t club);

    // The season's start for a club or national side: a long-serving manager with little confidence may be
    // let go, the board (the association) sets its target position and aims (announced to a human manager
    // with `announce`), and the season's bookkeeping of the record is done.
    void set_season_expectations(const CLUB* club, int announce);
    // News 6001 (the board's aims, from the game's start date on), 6014 (the association's expected stage of
    // the competition, -1 none) and 6002 (the board's monthly statement, from the game's start date on).
    void announce_board_expectations(const CLUB* club, std::uint16_t aims);
    void announce_fa_expectations(const CLUB* side, std::int16_t stage, std::int32_t competition);
    void send_confidence_update(const CLUB* club);
    // Every board weighs up its manager (the days of the year divisible by 7): confidence, scores and the
    // manager's reputations move, and the press is asked for club stories.
    void evaluate_managers_weekly();

    // The boards' words (they change nothing). Bands 0..6 of the board confidence and of the league form
    // score; the club's current league run (kind run_won .. run_none, length); the statement about the
    // manager after `days_in_job` days; the board's opinion of named players (how many it names, their
    // person indexes into `persons` when given, room for nine); the season's expectations for an aims word.
    // Every text is written whole into a buffer of statement_text_size bytes.
    int get_confidence_band(const CLUB* club);
    int get_league_form_band(const CLUB* club);
    void get_recent_run(const CLUB* club, std::uint8_t* kind, std::uint8_t* length);
    void get_board_statement(const CLUB* club, int days_in_job, char* out, int size);
    int get_squad_opinion(char* out, int size, const CLUB* club, std::int32_t* persons);
    void get_expectations_text(const CLUB* club, std::uint16_t aims, char* out, int size);
    // Opens a vacancy for the club (at most one per club), leaving the previous manager out of the search:
    // the board's record starts afresh, the best-rated willing person is the candidate (else the assistant
    // manager, the first coach, else a free-enough manager), a second search may find a man for the press to
    // link with the job, and the rumour and the appointment are dated. When nobody can be found no vacancy
    // is opened and the monthly repair tries again.
    void add_job_vacancy(const CLUB* club, const STAFF* previous_manager);

    // How good the person would be in the staff job (job code) at the club, as seen by the viewer (null:
    // the club's chairman, else a neutral eye); -10000 unsuitable.
    int rate_staff_for_job(const STAFF* person, const CLUB* club, const STAFF* viewer, int job) const;
    // The same rating of one of many people rated for the view's job at its club.
    int rate_staff_for_job(const STAFF& person, JOB_RATING_VIEW& view) const;
    // A figure the rating of the person for the manager's job of the view cannot exceed, worked out without his
    // reputation scope, the age, nationality and dislike terms; INT_MAX where it cannot say (a human manager's
    // slot, another job, a factor below 0); the rating itself where that is unsuitable by his present job.
    int manager_rating_ceiling(const STAFF& person, const JOB_RATING_VIEW& view) const;
    // The first form for many people at one club, job and viewer: the view made once (MANAGER_JOB_CALLS::staff_job_rater,
    // `calls` the interface it answers for).
    std::unique_ptr<STAFF_JOB_RATER> staff_job_rater(const MANAGER_JOB_CALLS& calls, const CLUB& club, const STAFF* viewer, int job) const;
    // Ceilings of the rating for each of the people (MANAGER_JOB_CALLS::rate_staff_for_job_ceilings).
    void rate_staff_for_job_ceilings(std::span<const std::int32_t> people, std::vector<STAFF_JOB_CEILINGS>& ceilings) const;
    // The best rating for the manager's job of anyone who could replace the current manager; -10000 none.
    int best_replacement_score(const CLUB* club, const STAFF* current) const;
    // best_replacement_score(club, current) >= bar, answered at the first man who reaches the bar.
    bool has_replacement_rated(const CLUB* club, const STAFF* current, int bar) const;
    // The tests a replacement of the club's manager passes, his rating apart.
    bool could_replace(const STAFF& person, const CLUB& club) const;
    // Whether the person would take the manager's job at the club (the market's rating at least threshold
    // where no rule of the job market decides first).
    bool would_consider_job(const STAFF* person, const CLUB* club, double threshold) const;
    // Whether the person is the chosen candidate of an open vacancy.
    bool is_vacancy_candidate(std::int32_t person) const;
    // Every vacancy's candidate, ascending (MANAGER_JOB_CALLS::vacancy_candidates).
    void vacancy_candidates(std::vector<std::int32_t>& people) const;
    // A club in a playable league whose board target is below 3000 and whose balance is negative.
    bool is_club_in_crisis(const CLUB* club) const;

    // The day's pass, once per game day after the matches: the month change (the boards' statements, the
    // missing jobs repaired), the end of human managers' first 180 days, the weekly evaluation, the queued
    // departures, the vacancy walk that appoints the chosen candidates (offers to human managers, rumours),
    // then the ban appeals.
    void daily_update();
    // A human manager applies for the manager's job at the club (opening its vacancy if need be).
    void apply_for_job(CLUB* club, STAFF* human);
    // Opens a vacancy for every club or national side in a playable league that has no manager and none.
    void fix_missing_jobs();
    // The board weighs up its manager after a result (with check_ultimatum, a standing ultimatum is settled
    // first): it keeps him, reviews his position in public, gives him an ultimatum, or queues his departure.
    void consider_dismissal(CLUB* club, int check_ultimatum);
    // The reason code (0..11) the board gives for its manager's departure.
    std::uint8_t departure_reason(std::int32_t club);
    // The manager's departure (type and reason as end_manager_tenure's) waits for the day's pass; the record
    // is marked (flag_departure_queued).
    void queue_departure(const CLUB& side, int type, int reason);
    // The day's queued departures are carried out, each club's vacancy opening behind its manager.
    void process_pending_departures();
    // The manager's job at the club or national side ends: type 1 sacked, 2 resigned, 3 left unannounced,
    // 4 moved by the market; the board's confidence goes back to 3500 unless kept.
    void end_manager_tenure(CLUB* club, int type, int reason, int keep_confidence);
    // The board tells its manager that a bad result in the next match ends his job; true when given.
    bool give_board_ultimatum(CLUB* club);
    // A standing ultimatum is settled after a match; true when it queued the manager's departure.
    bool check_board_ultimatum(CLUB* club);
    // The person takes the manager's job at the club or national side, leaving his previous post.
    void appoint_manager(CLUB* club, STAFF* person);
    // All four confidence values of the club's board.
    void set_board_confidence(const CLUB* club, int value);
    // The boards' verdicts on a completed transfer (buyer's and seller's bits), booked in both clubs'
    // transfer balances, and their reaction to it.
    void rate_transfer(const COMPLETED_DEAL& deal, std::uint16_t* buyer_verdict, std::uint16_t* seller_verdict);
    void react_to_transfer(const COMPLETED_DEAL& deal);
    // A human manager's release of a player: non-zero blocks it (0x800 a valuable player, 0x200 a small squad);
    // the verdict on an approved release (its news sent) and the board's reaction to it.
    int check_release_allowed(const STAFF& person, const CLUB& club);
    int rate_release(const STAFF& person, const CLUB& club);
    void react_to_release(const STAFF& person, const CLUB& club);
    // The board of a human-managed club on a transfer decision: 0x2000 a failed medical (buyer only), 0x200
    // the seller will not weaken a small squad, 0x800 the board's displeasure; 0 no objection.
    int check_transfer_allowed(const STAFF& person, const CLUB& club, std::int64_t fee, int is_buyer);
    // News 6008: the board on a human manager's release (0x1 upset, 0x200 small squad, 0x400 shocked, 0x800
    // blocked; 2 and 50 the plain wordings).
    void send_release_reaction(const STAFF& person, const CLUB& club, int verdict) const;
    // A person's role at a club or national side ends: its playing part, or its staff part.
    void leave_playing_job(STAFF* person, CLUB* club);
    void leave_staff_job(STAFF* person, CLUB* club);
    // The board's fresh start with the club's new manager (already linked as its manager).
    void start_tenure(CLUB* club);

    // The boards' reaction to a played match (its fixture and, when kept, its statistics): each side with a
    // manager, and one side's reaction (home 1 for the home side): confidence, news, supporters, press and
    // dismissal.
    void process_match_result(const BOARD_MATCH& match);
    void react_to_match(CLUB* club, const BOARD_MATCH& match, int home);

    // News 5004, the board's word on a match (the reaction code of react_to_match, the goals and two further
    // score values the text does not read). The players the chairman names (ids -1 where none), with the run
    // and table figures of a division match (run kind 2 / -2 a run of exactly two, 0 none); their number.
    void send_match_reaction(const CLUB* club, const CLUB* opponent, const BOARD_MATCH& match, int code, int goals_for,
                             int goals_against, int extra_a, int extra_b);
    int pick_board_player_comments(const BOARD_MATCH& match, const CLUB* club, std::int32_t ids[3], std::int32_t slot,
                                   int won, int* run, int* target, int* projected, int* best, int* league);
    // -1 a starter rated below 7, 0 rated 7 (or not found), 1 above 7.
    int get_player_match_mark(std::int32_t person, std::int32_t slot) const;
    // The body of 5004 into `out`; 1 when the reaction code has a sentence of its own, else 0.
    int get_match_reaction_text(const CLUB* club, const CLUB* opponent, const CLUB_COMP* comp, int code,
                                const char* score, const std::int32_t* players, int wording, int won, int run,
                                int target, int projected, int best, int league, char* out, int size) const;
    void get_board_player_comment(const std::int32_t* players, int won, char* out, int size, int wording) const;
    // News 6018 (supporters protest against the manager) and 6017 (the association's assessment -3..3).
    void send_supporter_protest(const CLUB* club);
    void send_fa_assessment(std::int32_t comp, const CLUB* side, int assessment);
    // The association weighs up its national manager after the competition (band -3..3, its rating of the side).
    void assess_national_manager(std::int32_t comp, CLUB* side, int band);
    int get_match_reaction_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    int get_fa_assessment_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    int get_supporter_protest_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

    // A manager's request to his club's board (kind 1 expand the stadium, 2 invest in youth development, 3 extra
    // transfer funds, 4 extra funds for wages, 5 time to rebuild the squad), decided at once and answered with
    // news 6022 (nothing for a national side or a club without division, manager, league line or finances).
    void get_board_request_name(int kind, char* buffer, int length) const;
    void process_board_request(CLUB* club, int kind);
    void send_board_answer(const CLUB* club, int kind, int answer);
    int get_board_answer_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

    // A manager's ultimatum to his board after a refused request (kind 1..4 as the requests): the rumour may
    // leak (news 6031, stage 1), the board decides at once (outcome 1 agrees, 2 refuses and lets him go, 3
    // refuses but keeps him, 4 excuses an inexperienced manager) and says so (stage 3). Nothing happens for a
    // person without staff data or a club without division or stadium.
    void issue_ultimatum(STAFF* person, CLUB* club, int kind);
    void decide_ultimatum(ULTIMATUM& ultimatum, CLUB* club, STAFF* person);
    void send_ultimatum_news(const ULTIMATUM& ultimatum, int stage, int value, int leaked) const;
    int ultimatum_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

    // The association's answer to a club's request (kind 1 a referee complaint, 2 a postponement): news 6025,
    // 41 (a match moved) and 43 (a referee dismissed).
    void get_fa_request_name(int kind, char* buffer, int length) const;
    void process_fa_request(CLUB* club, int kind);
    void send_fa_answer(const CLUB* club, int kind, int answer, int value);
    void send_reschedule_news(const BOARD_NEXT_MATCH& match, const CLUB& club, int call_ups);
    int get_fa_answer_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    int reschedule_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    int referee_dismissal_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    // A ban appeal is heard at once and its outcome (0 dismissed, 1 revoked, 2 reduced) kept to be announced two
    // days on; decide_appeals applies and announces (news 6026) those due today or earlier.
    int lodge_ban_appeal(const STAFF* person, int appeal_flag, const BAN_FIGURES& ban, std::int32_t referee);
    void decide_appeals();
    void send_appeal_result(const BAN_APPEAL& appeal);
    int appeal_result_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

    // News 6004: the club (or national side) offers its vacant job to the human manager, with the season's aims
    // and the transfer funds; nothing when the job has been filled.
    void offer_job_to_human(CLUB* club, STAFF* person);
    int job_offer_to_human_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

    // man_conf.dat. Saving answers 1, or 0 after a report; loading answers 1, or 0 with the manager left
    // as it was (after a report for a damaged member).
    int save_to_disk(ZIP_ARCHIVE& archive);
    int load_from_disk(ZIP_ARCHIVE& archive, std::int32_t save_version);

    // The month the day's pass noted last (0 January .. 11 December), -1 before its first call.
    int noted_month() const { return noted_month_; }

    std::vector<MANAGER_CONFIDENCE> clubs;
    std::vector<JOB_VACANCY> vacancies;
    std::vector<PENDING_DEPARTURE> departures;
    std::vector<RESERVED_RECORD> reserved_records;
    std::vector<std::int32_t> ultimatum_clubs;
    std::vector<BAN_APPEAL> appeals;

    // The news texts of 6001, 6014 and 6002 (mode 0 the headline, else the body).
    int get_board_expectations_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    int get_fa_expectations_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    int get_confidence_update_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

private:
    bool set_club_aims(const CLUB& club, MANAGER_CONFIDENCE& c, int days, int p1, int p2, int announce);
    void close_season_books(CLUB& club, MANAGER_CONFIDENCE& c);
    // One club's turn of the weekly evaluation, and the press stories it asks for.
    void evaluate_manager(CLUB& club, MANAGER_CONFIDENCE& c, WEEKLY_PASS& pass);
    bool searchable(const STAFF& person) const;
    bool passes_nationality(const STAFF& person, const CLUB& club) const;
    // The replacement searches' walk of the staff table (searchable and passes_nationality by one club's view),
    // and could_replace's tests after those two.
    class REPLACEMENT_WALK;
    bool would_take_over(const STAFF& person, const CLUB& club) const;
    std::int32_t search_candidate(const CLUB& side, std::int32_t departed, std::int32_t& score) const;
    std::int32_t search_rumour(const CLUB& side, std::int32_t departed) const;
    std::int32_t fallback_candidate(CLUB& side, std::int32_t previous, std::int32_t& score) const;
    // The job market's news to a human manager: the board's memo on his application elsewhere (5008) and
    // the answer to his application (6003: 1 dismissed, 0 acknowledged).
    void send_board_memo(const STAFF& manager, const CLUB& his_club, const CLUB& applied_to) const;
    void send_application_answer(const STAFF& applicant, const CLUB& club, int dismissed) const;
    bool on_winning_run(const CLUB& side) const;
    bool medical_fails(const STAFF& person, const CLUB& club) const;
    // News 6000 (the departure; kind 2 a combined player job, 3 other), 6007 (the position review, kind 1
    // or 2) and 6029 (the board's ultimatum).
    void send_manager_departure(const STAFF& person, int type, int reason, const CLUB& club, int kind) const;
    void send_position_review(const CLUB& club, int kind);
    // News 6005 (the club offers its vacant job to a man who works, not as manager, for a human manager's
    // club: sent to that manager) and 6006 (the press links the person with the club's vacant job: sent to
    // the managers of the clubs interested in him, three times in four).
    void send_job_offer(const STAFF& person, const CLUB& offering) const;
    void send_job_rumour(const STAFF& person, const CLUB& club) const;
    void send_board_ultimatum_news(const CLUB& club, const CLUB* opponent, std::int32_t comp) const;
    // News 6023: the person leaves `previous` (null: no post), where his job was `previous_job`, for the club.
    void send_appointment(const STAFF& person, const CLUB* previous, const CLUB& club, int kind, int previous_job) const;
    // Whether the club's history holds, within the last 180 days, the end of the person's tenure there.
    bool recently_departed(const CLUB& club, const STAFF& person) const;
    void appoint_computer_candidate(const JOB_VACANCY& vacancy);
    void remove_vacancy(std::int32_t club);
    // The month noted by the day's pass; -1 before its first call. Saved beside man_conf.dat in a member of
    // its own (man_month.dat), so that a loaded game sees the month change its uninterrupted twin sees; a
    // game saved without that member notes the month again on its first day.
    int noted_month_ = -1;
    // While a job offer works out the aims of a job the man does not hold, the board announces nothing.
    bool offering_job_ = false;
};
