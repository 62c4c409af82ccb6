// What the match engine offers outside matches: how well a person plays a position, and a player's standing
// after a match it did not play. Installed by the shell.
#pragma once

#include <climits>
#include <cstdint>

struct STAFF;
struct CLUB;
struct MATCH_FIXTURE;
struct RATING_CEILING_INPUTS;
struct KEPT_LIKES;

// The spread of the judges' figures a rating's manager fit reads: the least and the most of each over the
// judges a club may take (the working with youngsters, discipline and style figures of their non-player records,
// and their personal byte 89, which is 10 for no judge).
struct JUDGE_SPREAD {
    int youngsters[2] = {0, 0};
    int discipline[2] = {0, 0};
    int hidden_14[2] = {0, 0};
    int hidden_19[2] = {0, 0};
    int hidden_26[2] = {0, 0};
    int hidden_31[2] = {0, 0};
    int personal_89[2] = {10, 10};
};

// What a judge's view of a player's potential reads of the judge: his person id (0 without a judge) and, when
// he has a non-player record, his judging of potential scaled by his ability.
struct JUDGE_OF_POTENTIAL {
    std::uint32_t id = 0;
    bool has_record = false;
    std::uint8_t judging = 0;
};

inline constexpr int rating_ignores_condition = 0x800;

// Default: every rating is 0.
class MATCH_SERVICES {
public:
    virtual ~MATCH_SERVICES() = default;
    // The person's rating at a position code (position and side bits) under the picker's option flags, for
    // a club id and by a manager's person id (-1 none each), with a minimum (-1 none).
    virtual int get_player_position_rating(const STAFF&, std::uint16_t /*position*/, int /*flags*/, int /*club*/,
                                           int /*minimum*/, int /*manager*/) const
    {
        return 0;
    }
    // The person's ratings at each of `count` position codes, the same as get_player_position_rating's at each
    // code in turn. Default: each in turn.
    virtual void get_player_position_ratings(const STAFF& person, const std::uint16_t* positions, int count, int flags,
                                             int club, int minimum, int manager, int* ratings) const
    {
        for (int n = 0; n < count; ++n) ratings[n] = get_player_position_rating(person, positions[n], flags, club, minimum, manager);
    }
    // A ceiling of get_player_position_rating's rating for any minimum and any of the judges (person ids, -1
    // none), worked out without changing the game; INT32_MAX where none is known. `held` (may be null) keeps what
    // it reads of his other records for the caller's next ceiling of him, his likes lists in `likes` (may be null:
    // read again). Default: none known.
    virtual int get_player_position_rating_ceiling(const STAFF&, std::uint16_t /*position*/, int /*flags*/, int /*club*/,
                                                   const std::int32_t* /*judges*/, int /*judge_count*/,
                                                   RATING_CEILING_INPUTS* /*held*/, KEPT_LIKES* /*likes*/) const
    {
        return INT32_MAX;
    }
    // A ceiling of that ceiling at any club but his own and for any judges within the spread; INT32_MAX where none
    // is known (`held` and `likes` as above). Default: none known.
    virtual int get_player_position_rating_ceiling_anywhere(const STAFF&, std::uint16_t /*position*/, int /*flags*/,
                                                            const JUDGE_SPREAD& /*judges*/, RATING_CEILING_INPUTS* /*held*/,
                                                            KEPT_LIKES* /*likes*/) const
    {
        return INT32_MAX;
    }
    // A player's ability as the judge sees it, on the scale of the player's current ability, from the base
    // reputation (negative: his reputation as the judge sees it), for the club; mode 2 judges current ability,
    // any other potential. Default 0.
    virtual std::int16_t get_judged_ability(const STAFF* /*judge*/, const STAFF& /*person*/, const CLUB* /*club*/,
                                            int /*mode*/, std::int16_t /*base*/) const
    {
        return 0;
    }
    // The same judging potential (any mode but 2) from a base reputation of 0 or more, with the judge's figures
    // given instead of read from his records. Default 0.
    virtual std::int16_t get_judged_potential(const JUDGE_OF_POTENTIAL& /*judge*/, const STAFF& /*person*/,
                                              std::int16_t /*base*/) const
    {
        return 0;
    }
    // Fills output[0 .. positions - 1] (null where nobody fits) from the candidates for the position codes,
    // under the picker's option flags, for the club and as its manager (or null) would; nobody twice. 1 when
    // a candidate was given. Default: nobody is picked (0, the output cleared).
    virtual int pick_players_for_positions(STAFF* const* /*candidates*/, int /*count*/, const std::uint16_t* /*codes*/,
                                           int positions, STAFF** output, int /*options*/, const CLUB* /*club*/,
                                           const STAFF* /*manager*/) const
    {
        for (int i = 0; i < positions; ++i) output[i] = nullptr;
        return 0;
    }
    // A player's selection score with no match, place or club: position 0 under the picker's option flags, as
    // the judge (null: nobody) sees him. Default 0.
    virtual std::int32_t get_selection_score(const STAFF&, int /*options*/, const STAFF* /*judge*/) const { return 0; }
    // A player's new reputations and morale after a match the engine did not play, with his rating 1..10 in
    // it (`quick`: weighed against the quick matches' average; `floors`: a fine showing in a big match
    // keeps its floor). Default: nothing changes.
    virtual void update_player_after_match(STAFF&, const CLUB* /*own*/, const CLUB* /*opposing*/, const MATCH_FIXTURE&,
                                           int /*rating*/, bool /*quick*/, bool /*floors*/) const
    {
    }
};

struct FORMATION;

// One player of a side in a match in play, as the screens read him.
struct MATCH_PLAYER_VIEW {
    std::uint8_t pitch_state = 251;  // 0..10 his formation slot, 251 none, 252 off, 253 sent off, 254 injured, 255 bench
    std::uint8_t injured_slot = 0;   // with pitch state 254: the slot he held
    STAFF* person = nullptr;
    float condition = 0;             // hundredths of a percent
    std::uint8_t match_rating = 0;
    std::uint8_t goals = 0;
    std::uint8_t bookings = 0;
    std::uint8_t sendings_off = 0;
    // The minute minus 1 of each event, negative when it did not happen.
    std::int8_t came_on = -1;
    std::int8_t substituted_off = -1;
    std::int8_t sent_off = -1;
    std::int8_t injured = -1;
};

// A match in play as the tactics screen asks it (side 0 home, 1 away; slot 0..19). Default: nobody on
// either side, no shoot-out, no man of the match, nobody facing anybody and no formations.
class MATCH_IN_PLAY {
public:
    virtual ~MATCH_IN_PLAY() = default;
    virtual MATCH_PLAYER_VIEW get_player(int /*side*/, int /*slot*/) const { return {}; }
    // 0 none, 1 a 35-yard shoot-out, 4 a penalty shoot-out.
    virtual int shoot_out_state() const { return 0; }
    // The person id of the player of the match so far, -1 none.
    virtual std::int32_t man_of_the_match() const { return -1; }
    // The other side's slot facing the player, 255 none.
    virtual std::uint8_t get_facing_opponent(int /*side*/, int /*slot*/) const { return 255; }
    virtual const FORMATION* get_formation(int /*side*/) const { return nullptr; }
    // What the tactics screen's commit asks of a match in play. Defaults: the match is over (so nothing
    // reaches it), the clock stands at 0 in the first period, no substitutions are left, every captain
    // rating is 0 and the calls below change nothing.
    virtual bool in_play() const { return false; }
    virtual const MATCH_FIXTURE* fixture() const { return nullptr; }
    virtual std::int32_t match_clock() const { return 0; }  // ticks of 1/11 minute
    virtual std::int32_t period_end() const { return 495; }  // the tick at which the current period ends
    virtual int substitutions_left(int /*side*/) const { return 0; }
    virtual std::int16_t captain_rating(int /*side*/, int /*slot*/) const { return 0; }
    // Enters the player of the slot into play at the place (its pitch state) from the minute.
    virtual void bring_on_player(int /*side*/, int /*slot*/, std::uint8_t /*place*/, int /*minute*/) {}
    // Takes the player of the slot out of play as substituted from the minute; one substitution fewer left.
    virtual void remove_from_play(int /*side*/, int /*slot*/, int /*minute*/) {}
    // Copies the formation over the side's, then refreshes the side (player reference, shape, marking).
    virtual void set_formation(int /*side*/, const FORMATION&) {}
    virtual void refresh_side(int /*side*/) {}
    // Posts a match event to the match's commentary.
    virtual void post_event(int /*id*/, int /*first_slot*/, int /*side*/, int /*second_slot*/, int /*second_side*/,
                            int /*value*/)
    {
    }
};
