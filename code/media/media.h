// The press store: every story that has run (so that none is told twice, later stories can refer to what a
// manager said, and others can ask whether the press has hurt a player) and every club's known interest in a
// player. One object for the running game, made empty at a new game or read from the saved member media.dat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "code/database/records/record_basics.h"

class ZIP_ARCHIVE;
class COMP_TEXT;
struct NEWS_ITEM;
struct STAFF;
struct CLUB;
struct PLAYER;
struct FIXTURE;
struct STAFF_CONTRACT;
struct CLUB_COMP;

#pragma pack(push, 1)

struct MEDIA_STORY {
    RECORD_DATE date;         // the day it ran
    std::int32_t staff;       // the person it is about, -1 none
    std::int32_t club;        // the club it concerns, -1 none
    std::int8_t state;        // the manager's answer: 0 none yet, else the reaction code 1-3
    std::int16_t subtype;     // the story's subtype within its news type
    std::int32_t news_type;   // the news type it ran under
};
static_assert(sizeof(MEDIA_STORY) == 23);
static_assert(offsetof(MEDIA_STORY, staff) == 8 && offsetof(MEDIA_STORY, club) == 12);
static_assert(offsetof(MEDIA_STORY, state) == 16 && offsetof(MEDIA_STORY, subtype) == 17);
static_assert(offsetof(MEDIA_STORY, news_type) == 19);

// The story as saves of 254006 and older hold it: a one-byte subtype.
struct MEDIA_STORY_OLD {
    RECORD_DATE date;
    std::int32_t staff;
    std::int32_t club;
    std::int8_t state;
    std::int8_t subtype;
    std::int32_t news_type;
};
static_assert(sizeof(MEDIA_STORY_OLD) == 22);

struct TRANSFER_RUMOUR {
    std::int32_t staff;       // the player
    std::int32_t club;        // the interested club
    RECORD_DATE date;         // the day the interest was recorded
    std::int8_t state;        // 0 new, 1 reported, 2 followed up
    std::int32_t valuation;   // at most 50,000,000
    std::int32_t likelihood;  // the club's likelihood of moving x 100
};
static_assert(sizeof(TRANSFER_RUMOUR) == 25);
static_assert(offsetof(TRANSFER_RUMOUR, date) == 8 && offsetof(TRANSFER_RUMOUR, state) == 16);
static_assert(offsetof(TRANSFER_RUMOUR, valuation) == 17 && offsetof(TRANSFER_RUMOUR, likelihood) == 21);

#pragma pack(pop)

inline constexpr std::int32_t news_press_form = 3024;
inline constexpr std::int32_t news_press_agent = 3023;
inline constexpr std::int32_t news_press_outburst = 3033;
inline constexpr std::int32_t news_press_thanks = 3034;
inline constexpr std::int32_t news_press_apology = 3035;
inline constexpr std::int32_t news_press_retort = 3036;
inline constexpr std::int32_t news_press_praise = 3037;
inline constexpr std::int32_t news_press_club_story = 3039;
inline constexpr std::int32_t news_press_confidence = 3040;
inline constexpr std::int32_t news_press_finances = 6032;
inline constexpr std::int32_t news_ban_complaint = 6030;
inline constexpr std::int32_t news_trophy_celebration = 46;
inline constexpr std::int32_t news_gesture_story = 3019;
inline constexpr std::int32_t news_transfer_rumour = 4028;
inline constexpr std::int32_t news_sale_unrest = 3044;
inline constexpr std::int32_t news_signing_celebration = 3045;
inline constexpr std::int32_t news_sending_off_story = 3046;
inline constexpr std::int32_t news_first_team_story = 3048;
// The story code of a transfer rumour, and the rumour's variant in which the player wants the move.
inline constexpr int rumour_story_code = 31;
inline constexpr int rumour_wants_move = 36;
// Field 12 of a thanks item: the assistant manager's block follows.
inline constexpr std::int32_t press_assistant_marker = 270569;

// Saves with a version id of at most this absolute value hold 22-byte stories.
inline constexpr std::int32_t media_short_story_version = 254006;
// Stories of club stories age out after 40 + r(40) days, all others after this many.
inline constexpr int media_story_days = 100;
inline constexpr std::size_t media_growth = 20;
// The most a rumour records as the expected fee.
inline constexpr std::int32_t media_most_valuation = 50000000;

// Flags of the squad reaction: the mood of the squad (0x1 up, 0x2 down, 0x4 stirred, 0x8 split, 0x10 keen,
// 0x20 restless), 0x40 strain, 0x80 the manager criticised the player, 0x100 backed him, 0x200 the squad
// turns on him, 0x400 the supporters and the board judge the answer.
inline constexpr int squad_strain = 0x40;
inline constexpr int squad_criticised = 0x80;
inline constexpr int squad_backed = 0x100;
inline constexpr int squad_turns = 0x200;
inline constexpr int squad_verdict = 0x400;

class MEDIA {
public:
    MEDIA() = default;

    // Appends a story dated today (-1 for a missing person or club) and sorts the store again.
    void add_story(const STAFF* person, const CLUB* club, std::int32_t news_type, int subtype, int state);
    // Whether such a story exists (club stories: club and subtype only), and with a date whether it ran on
    // or after it.
    bool has_story(const STAFF* person, const CLUB* club, std::int32_t news_type, int subtype, const DATE* since = nullptr) const;
    // The story of that key, null when none (club stories: club and subtype).
    MEDIA_STORY* find_story(std::int32_t staff, std::int32_t club, std::int32_t news_type, int subtype);
    // Drops club stories older than 40 + r(40) days (a draw per story) and others older than 100 days.
    void purge_old_stories(const DATE& today);

    // Records a club's interest in the player unless it is known already (then nothing changes): dated
    // today, not yet reported, the fee at most 50,000,000 and the club's rating of him x 100.
    void add_transfer_rumour(const STAFF& player, const CLUB& club, std::int32_t valuation, double rating);
    // Forgets every rumour about the person.
    void drop_transfer_rumours(std::int32_t player);

    // The morning's look through the rumours: ages them out (after 31 days, or when the player lost his
    // playing data or his club its manager), reports a new one now and then (news 4028, naming up to five
    // clubs) and lets a computer club close a reported one by declaring the player not for sale.
    void process_transfer_rumours();
    // The headline (mode 0) or body of a rumour item for the human manager at the screen.
    static int get_transfer_rumour_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    // The nation whose press carried the rumour (-1 none): by the item's fields 15, 10, 5, 4 and 0.
    static std::int32_t get_rumour_outlet_nation(const NEWS_ITEM& item);
    // The rumour's variant: 36 (he wants the move) for a player of modest professionalism and loyalty whom the
    // club rates highly enough, else 0-2.
    static int rumour_variant(const STAFF& player, const PLAYER& data, std::int32_t rating);
    // A human manager's answer (1-3) to a rumour about his player: the interested club's squad and the
    // player's own club take it as they take a computer manager's answer.
    void apply_rumour_response(const NEWS_ITEM& item, int code);
    // The answer (1-3) written into every human manager's copy of the report that has none yet, so the others
    // read his club's word on it.
    static void share_rumour_answer(std::int32_t item_id, int code);
    // Highest reputation first: each place takes any later club of strictly higher reputation.
    static void order_by_reputation(std::int32_t* clubs, int count);

    // The squads at both ends of a completed move (the selling club null for a free agent; `content`: he was
    // happy at his old club and not left out), the big signing's supporters and the two stories.
    void react_to_completed_transfer(const STAFF* player, const CLUB* buyer, const CLUB* seller, int content);
    // The signing celebrated at the buying club (3045): kind 1 the fans, 2 the players through a spokesman.
    void generate_signing_celebration_story(const STAFF& player, const CLUB& buyer, int kind, int last, const STAFF* spokesman);
    // A team-mate's unrest at the sale (3044), to the selling club's manager.
    void generate_sale_unrest_story(const CLUB& seller, const CLUB& buyer, const STAFF& sold, const STAFF& team_mate);
    static int get_signing_celebration_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    // The headline (mode 0) or body, with the manager's answer, of a praise story (3037) for the reader.
    static int get_player_praise_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_sale_unrest_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    // Whether the team-mate is likely to mind losing the sold player to the buying club.
    static bool will_miss_team_mate(const STAFF& team_mate, const CLUB& buyer, const STAFF& sold);
    // A squad member who speaks for the others (weighted by reputation, professionalism, loyalty and age),
    // never the player himself; null when every draw is 0.
    static const STAFF* draw_spokesman(const CLUB& club, const STAFF& player);

    // The outlet kind of a story about the club or the player: local paper or radio for a modest standing
    // (6,250 or less), else a spread over the national press.
    static int pick_club_media_type(const CLUB& club);
    static int pick_player_media_type(const PLAYER& player);
    static int draw_media_type(int standing);

    // Some story about him carries his manager's answer against him (state 2).
    bool player_hurt_by_manager_comments(const STAFF& person) const;
    // The subtype of the first story about him (store order) that counts as a grievance against the press;
    // 0 for nobody, a person without a club, or none.
    std::int16_t get_press_grievance(const STAFF* person) const;
    bool has_story_about(const STAFF& person) const;
    // The stories about the person (staff id), in store order.
    std::span<const MEDIA_STORY> stories_about(std::int32_t person) const;

    std::span<const MEDIA_STORY> stories() const { return stories_; }
    std::span<const TRANSFER_RUMOUR> rumours() const { return rumours_; }
    std::size_t story_capacity() const { return stories_.capacity(); }
    std::size_t rumour_capacity() const { return rumours_.capacity(); }

    // media.dat: the rumour count and rumours, the story count and stories (23 bytes).
    std::vector<std::uint8_t> write_media_dat() const;
    // Reads the member of a save of that version; a damaged member (a count beyond the bytes, an id outside
    // the database, a bad state, bytes left over) is reported and refused, the store unchanged.
    bool read_media_dat(std::span<const std::uint8_t> bytes, std::int32_t version);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    // 1 read; 0 no member (the store stays empty); -1 damaged, which refuses the load.
    int load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version);

    // The strain (0-255) press attention has put on each player, by person id; 0 for anyone never strained.
    int get_strain(std::int32_t person) const;
    // Raises it by `amount` (kept within 255), or clears it.
    void add_strain(const STAFF& person, int amount);
    void clear_strain(const STAFF& person);
    // press strain.dat: int32 count, then a 5-byte {person id, strain} pair for every strained person in id
    // order. A saved game without the member (an older one) leaves everybody unstrained.
    std::vector<std::uint8_t> write_strain_dat() const;
    // A damaged member (a count beyond the bytes, a person outside the database or listed out of order, a
    // strain of 0, bytes left over) is reported and refused, the strains unchanged.
    bool read_strain_dat(std::span<const std::uint8_t> bytes);

    // Press reactions. The reaction code: 1 first answer, 2 second answer, 3 no comment; others do nothing.
    // How far the player deserves what the press says (positive: better than the average player).
    static double get_press_score(const STAFF& person, const CLUB& club, const STAFF_CONTRACT* contract, int subtype, int code,
                                  double form);
    // The computer manager's answer to a story about the player (or none) of the subtype.
    static int choose_computer_response(const STAFF& manager, const STAFF* player, int subtype);
    // The supporters' and the board's confidence move by the change; a large move is news 3040.
    void change_supporters_confidence(const CLUB& club, const STAFF* player, int subtype, int change, int code);
    void change_board_confidence(const CLUB& club, const STAFF* player, int subtype, int change, int code, int aims_moved);
    // The level of the confidence news for a change (and the board's confidence after it).
    static int supporters_news_level(int change);
    static int board_news_level(int change, int confidence);
    // The squad's morale, the player's standing and the verdicts on the answer (flags as below).
    void apply_squad_reaction(const CLUB& club, int subtype, int flags, double form, int code, int players_change,
                              const STAFF* player);
    // Carries out an answer to a story about the player; called once per story.
    void apply_player_story_response(const STAFF& player, const CLUB& club, int subtype, int code);
    // Carries out an answer to a story about a club (its kind), naming the player when there is one.
    void apply_club_story_response(const CLUB& club, int subtype, int code, const STAFF* person);

    // After a story that the player wants to leave or a critical one (story code), his club and the people
    // around him (squad, chairman, a computer manager who does not play, assistant, coaches) may take a
    // dislike to him, and some feel aggrieved; the clubs listed (ids) are those interested in him.
    void apply_club_reaction(int code, const STAFF* player, const CLUB* club, const std::int32_t* clubs, int count);
    // Established members of the interested club who play the rumoured player's position may feel threatened:
    // the first of them gets a form story (37) naming him, each an upset flag.
    void apply_position_rivals_reaction(const STAFF* player, const CLUB* interested, const CLUB* player_club, int reply);

    // The words of a human manager's answer 1, 2 or 3 (any other: "No Comment") to a story of the subtype;
    // nothing is written into a missing buffer or one shorter than 15 characters.
    static void get_response_text(int subtype, int answer, char* buffer, int length);

    // The story generators.
    void generate_player_form_story(const STAFF& player, const CLUB& club, int subtype, const FIXTURE* fixture,
                                    const STAFF* other);
    void generate_player_praise_story(const STAFF& player, const CLUB& club, int code, const FIXTURE* fixture);
    // A player's public outburst against his club (30) or its lack of service to him (82).
    void generate_player_outburst_story(const STAFF& player, const CLUB& club, int subtype, const FIXTURE* fixture, bool captain = false);
    // The player's word after his manager's answer: thanks (to his manager), an apology (to his manager),
    // a demand for public support (only to a human manager) and a retort (to the clubs interested in him).
    void generate_player_thanks_story(const STAFF& player, const CLUB& club, int subtype, int flag);
    void generate_player_apology_story(const STAFF& player, const CLUB& club, int subtype);
    void generate_support_demand_story(const STAFF& player, const CLUB& club, int kind, int subtype);
    void generate_player_retort_story(const STAFF& player, const CLUB& club, int subtype, int kind);
    // The retort's tone: 0 acknowledges, 1 and 3 unconcerned and dismissive (3 hostile), 2 and 4 the loyal
    // servant (4 hostile).
    static int retort_tone(const STAFF& player, const CLUB& club, const STAFF_CONTRACT& contract);
    // A player sent off again (3046), after the match, with the opponent involved: to his club's manager,
    // or to his nation's managers for a famous player; a computer club answers at once.
    void generate_sending_off_story(const STAFF& player, const STAFF& opponent, const FIXTURE& fixture);
    // The manager's answer (1 defends his aggression, 2 will speak to him, 3 ignores it) and its effects on
    // the player, his manager and the opponent's manager (the opponent's club may be null).
    void apply_sending_off_reply(const STAFF& player, const CLUB& club, const CLUB* other_club, int reply);
    // A player who wants first-team football (3048): kind 0 the story, 1 he believes his manager's
    // reassurance, 2 he does not.
    void generate_first_team_story(const STAFF& player, int kind);
    // The manager's answer (1 reassures him, 2 tells him to handle the pressure, 3 ignores it) and its effects.
    void apply_first_team_reply(const STAFF& player, const CLUB& club, int reply);
    static int get_sending_off_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    static int get_first_team_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    // A club story (3039) of the kind (a character code, any unknown one told as 'c') about the club or
    // national side, naming the person when given, after the fixture when given; the run's length (its low 8
    // bits) and the extra value (a sum spent, -1 none). It runs at most once per kind and club while kept.
    void generate_club_story(const CLUB& club, int kind, const STAFF* person, const FIXTURE* fixture, int run_length,
                             std::int32_t extra);
    // The headline (mode 0) or body (any other) of a club story for the human manager at the screen.
    static int compose_club_story_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

    // The press on a club in serious financial trouble (6032), to its nation's human managers or, for a big
    // club of a leading division, to all of them; and its words, by the club's standing on the day.
    void generate_finance_story(const CLUB& club);
    static int get_finance_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

    // The manager and the football association over a ban (6030, kinds 0 to 5; 0 and 1 name the banned
    // player): to the club's nation's human managers above reputation 4,750, else to its manager.
    void generate_ban_complaint_story(const CLUB& club, const STAFF* player, int kind, int ban_matches, int ban_days,
                                      int touchline);
    static int get_ban_complaint_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    // A trophy celebrated (46): kind 1 the fans, 3 the board; only for a manager of more than 179 days.
    void generate_trophy_celebration_story(const CLUB& club, const CLUB_COMP* comp, int kind);
    static int get_trophy_celebration_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

    // The story of a player's obscene gesture in the fixture (3019), to the human-managed clubs that follow
    // him; and its words.
    void generate_obscene_gesture_story(const STAFF& player, const CLUB& club, const FIXTURE& fixture);
    static int get_obscene_gesture_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    void count_gesture() { ++tally_.gestures_charged; }

    // A rival club's manager who comments on the club's player: his staff id, -1 none.
    static std::int32_t find_rival_manager(const CLUB& club);
    // A former great whose words the press quotes about the club or the player; null when none.
    static const STAFF* find_great_figure(const CLUB* club, const STAFF* player);

    // What the press did since the store was made, for the unattended run's summary.
    struct TALLY {
        std::int64_t stories = 0;
        std::int64_t answers[4] = {0, 0, 0, 0};  // [code] for codes 1-3
        std::int64_t confidence_news = 0;
        std::int64_t reputations_raised = 0;
        std::map<std::int32_t, std::int64_t> stories_by_division;  // the story club's division (-1 none)
        std::set<std::int32_t> clubs_moved;  // clubs whose confidence the press has moved
        std::map<int, std::int64_t> club_stories;  // club stories told, by kind
        std::size_t most_stories = 0;              // the store's largest size
        std::int64_t ban_complaints = 0, trophy_stories = 0, gestures_charged = 0, finance_stories = 0;
        std::int64_t praise_stories = 0, sending_off_stories = 0, first_team_stories = 0;
        // The rumour pass: reports, reports given up (a rumour of the player already out), not-for-sale
        // closes, reports by named club, and each report (player, day, the clubs named; -1 for none). Rumours
        // heard (new ones kept), those of them heard on the game's first day (the shortlists made before play),
        // those that aged out before the press reported them, and those dropped as the player signed a contract.
        std::int64_t rumours_reported = 0, rumours_abandoned = 0, not_for_sale_closes = 0;
        std::int64_t rumours_heard = 0, rumours_heard_at_start = 0, rumours_aged_unreported = 0, rumours_dropped_signed = 0;
        std::map<std::int32_t, std::int64_t> rumours_by_club;
        struct REPORT {
            std::int32_t player;
            DATE day;
            std::int32_t clubs[5];
        };
        std::vector<REPORT> reports;
        // Completed moves: the reactions, the grievance bits and upset flags they set (by bit), the stories,
        // and the moves to a club a rumour had named within the 60 days before.
        std::int64_t transfers_reacted = 0, signing_stories = 0, unrest_stories = 0, rumours_followed = 0;
        std::map<std::uint32_t, std::int64_t> transfer_grievances, transfer_upsets;
    };
    const TALLY& tally() const { return tally_; }
    // Records a story told with its answer (0 while a human has still to answer), and a human's answer.
    void count_story(int code, const CLUB& club);
    void count_answer(int code)
    {
        if (code >= 1 && code <= 3) ++tally_.answers[code];
    }

    // For the tests: a store holding exactly these records, sorted.
    void assign(std::vector<MEDIA_STORY> stories, std::vector<TRANSFER_RUMOUR> rumours);

private:
    void report_transfer_rumour(const TRANSFER_RUMOUR& rumour, const STAFF& player, const CLUB* own, const STAFF* manager,
                                std::int32_t* named, int count);
    bool closes_rumour(const TRANSFER_RUMOUR& rumour, const STAFF& player, const CLUB& own) const;
    // The player's rumours (side by side in the sorted array).
    std::pair<std::vector<TRANSFER_RUMOUR>::iterator, std::vector<TRANSFER_RUMOUR>::iterator> rumours_of(std::int32_t player);
    // The reactions of the two clubs' squads; whether anyone reacted.
    bool react_at_buying_club(const STAFF& player, const CLUB& buyer);
    bool react_at_selling_club(const STAFF& player, const CLUB& buyer, const CLUB& seller, int content);
    bool follow_up_threatened_story(const STAFF& player, const CLUB& buyer);
    void sort_stories();
    void sort_rumours();

    std::vector<MEDIA_STORY> stories_;  // always in compare_media_stories order (stories_about relies on it)
    std::vector<TRANSFER_RUMOUR> rumours_;
    std::vector<std::uint8_t> strain_;  // by person id, grown as persons are strained
    TALLY tally_;
};

// The order of the store: staff id, club id, news type, subtype. The pointer forms put a missing record
// first (a null first record -1, else a null second one 1). Written here so the store's searches inline it.
inline int compare_media_stories(const MEDIA_STORY& a, const MEDIA_STORY& b)
{
    const std::int32_t as = a.staff, bs = b.staff, ac = a.club, bc = b.club, at = a.news_type, bt = b.news_type;
    if (as != bs) return as < bs ? -1 : 1;
    if (ac != bc) return ac < bc ? -1 : 1;
    if (at != bt) return at < bt ? -1 : 1;
    const std::int16_t au = a.subtype, bu = b.subtype;
    return au < bu ? -1 : au > bu ? 1 : 0;
}
int compare_media_stories(const MEDIA_STORY* a, const MEDIA_STORY* b);
// Rumours: staff id, then club id, -1 matching any club.
int compare_transfer_rumours(const TRANSFER_RUMOUR& a, const TRANSFER_RUMOUR& b);
int compare_transfer_rumours(const TRANSFER_RUMOUR* a, const TRANSFER_RUMOUR* b);
// The grievance subtypes against the press, in their order.
inline constexpr std::int8_t press_grievance_subtypes[] = {37, 30, 32, 8, 10, 19, 11, 82, 34};

// A generated player's obscene gesture in a competitive fixture of his club: a one-match misconduct ban with
// the competition's ruling body, the press story and the opponents' dislike. Anyone else: nothing.
void report_obscene_gesture(const STAFF& player, const CLUB& club, const FIXTURE& fixture);

// The store of the running game, null while there is none.
MEDIA* get_media();
// A new empty store, or with an archive the saved one; null (no store) when its member is damaged.
MEDIA* create_media(ZIP_ARCHIVE* archive, std::int32_t save_version);
void destroy_media();
