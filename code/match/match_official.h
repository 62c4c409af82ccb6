// The referee of one match: the appointed official (none in a simulated-statistics match) and his running
// performance score, from which his mark is made at the final whistle. He judges a player's own actions on
// the ball, challenges, misconduct and offside, and hands out the cards that follow.
#pragma once

#include <cstdint>

struct OFFICIAL;
struct MATCH_PLAYER;
class ZEV_MATCH_ENGINE;

// The referee's verdicts.
enum OFFENCE_KIND : std::uint8_t {
    offence_none = 0,
    offence_foul = 1,
    offence_booked = 2,
    offence_second_booking = 3,
    offence_sent_off = 4,
    offence_professional_red = 5,
    offence_own_action_red = 6,
    offence_indirect = 7,
    offence_spoken_to = 9,
};

// The actions a player may be punished for: handling, the foul-play challenges, and the two scuffle kinds.
constexpr bool is_foul_play_kind(int kind) { return kind == 37 || (kind >= 42 && kind <= 50) || kind == 96 || kind == 97; }

class MATCH_OFFICIAL {
public:
    // The figures of the official's record that the refereeing reads (zero without an official).
    struct TRAITS {
        std::int16_t standing = 0;        // the higher, the better he is expected to referee
        std::int8_t leniency = 0;
        std::int8_t harshness = 0;        // 0..20
        std::int8_t tolerance = 0;        // team fouls he accepts, and how little the crowd sways him
        std::int8_t foul_alertness = 0;
        std::int8_t offside_alertness = 0;
    };
    // What a judgement hands on with an offence: the card reason and how bad it looks.
    struct VERDICT {
        std::uint8_t offence = offence_none;
        std::uint8_t reason = 255;
        std::int8_t severity = 0;
        bool exaggerated = false;  // the fouled player made the most of it
    };

    // Keeps the match and the official (or none) and draws the starting performance: 5000 without an
    // official; with one, 7750, 7250, 6750, 6250 or 5750 by the first of the draws against his standing
    // that he passes, else 5250.
    void setup(ZEV_MATCH_ENGINE* match, const OFFICIAL* appointed);
    TRAITS traits() const;

    // Whether the player's own action of the kind on the ball (handling above all) is an offence.
    bool judge_own_action(MATCH_PLAYER& p, int kind, VERDICT& verdict);
    // Punishes an offence found by judge_own_action (offence 1 in; 1, 2, 3, 4 or 6 out); `forced` treats
    // him as a goalkeeper would be treated. Answers the agitation factor for his side.
    float punish_own_action(MATCH_PLAYER& p, VERDICT& verdict, bool forced);
    // Whether the challenge of the kind by p on q is a foul: offence 0, 1 or 7 in the verdict. The context
    // 108 (a pass) opens a second way to a foul for the tackles.
    int judge_challenge(MATCH_PLAYER& p, MATCH_PLAYER* q, int kind, int context, VERDICT& verdict);
    // Punishes a foul found by judge_challenge (offence 1 or 7 in; 1, 2, 3, 4, 5 or 7 out). Answers the
    // agitation factor for the offender's side.
    float punish_foul(MATCH_PLAYER& p, MATCH_PLAYER* q, VERDICT& verdict, bool professional, bool serious);
    // A card for misconduct of the kind (1..6); with `test` set nothing is applied to him beyond the card
    // reason of kinds 2, 4 and 5. The offence goes out as 2, 3, 4 or 9, or is left as it came.
    void judge_misconduct(MATCH_PLAYER& p, std::uint8_t& offence, int kind, bool test);
    // The player of the attacking side caught offside by a ball from the row to the target row, or none.
    MATCH_PLAYER* judge_offside(int side, int ball_row, int target_row, MATCH_PLAYER* receiver);

    // The rating a booking costs at the minute: 225 up to minute 45, then trunc(225 x 45 / minute).
    static int booking_loss(int minute);
    void add_performance(int change);

    ZEV_MATCH_ENGINE* engine = nullptr;
    const OFFICIAL* official = nullptr;
    // Thousandths of a mark, kept within 0..10000 (a played match judges hundreds of incidents).
    std::int32_t performance = 5000;

private:
    bool misses_incident();
    // A yellow card with the reason: the first, or a second that sends him off.
    float book(MATCH_PLAYER& p, VERDICT& verdict, int rating_loss);
    void store_red_reason(MATCH_PLAYER& p, std::uint8_t reason);
    int minute() const;
};
