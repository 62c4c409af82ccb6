// The team manager of a match: the person who picks and runs one side in one match, his side's squad of
// 20 match players, its captain and key players.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct STAFF;
struct NON_PLAYER;
struct CLUB;
struct MATCH_FIXTURE;
struct MATCH_PLAYER;
struct FORMATION;
class ZEV_MATCH_ENGINE;

inline constexpr int squad_size = 20;

class MATCH_MANAGER {
public:
    std::int16_t current_reputation = 0;
    std::int16_t home_reputation = 0;
    std::int16_t world_reputation = 0;
    STAFF* key_players[3] = {};
    ZEV_MATCH_ENGINE* engine = nullptr;
    std::uint8_t big_match = 0;
    std::int8_t substitutions_left = 0;
    std::int8_t side = 0;
    std::uint8_t second_team = 0;
    std::uint8_t rotation = 3;
    STAFF* manager = nullptr;
    const NON_PLAYER* manager_staff = nullptr;
    MATCH_PLAYER* players = nullptr;  // the side's 20
    STAFF** squad = nullptr;
    FORMATION* formation = nullptr;
    CLUB* club = nullptr;
    CLUB* opponent = nullptr;
    MATCH_FIXTURE* fixture = nullptr;
    STAFF* captain = nullptr;
    std::vector<STAFF*> rested;  // the players left out of this match to be fresh for a later one
    // The match as this side's manager reads it: the class 1..5 and the need behind it (get_match_situation).
    std::int8_t situation = 2;
    double situation_need = 1.0;
    // Ticks the ball has spent in rows 0..3, 4..7 and 8..11 over the match, as the tick loop counts them
    // (none in a quick match: the situation then reads the strengths alone).
    std::int32_t territory[3] = {};
    // 1 when the side took the field from the human manager's team sheet.
    std::uint8_t team_sheet_side = 0;
    // The club's team sheet as the tactics store held it once the side was picked (145 bytes), handed
    // back when the engine goes.
    std::uint8_t team_sheet[145] = {};
    std::uint8_t team_sheet_copied = 0;

    // Fills the side's squad for the match: from the club's squad, the computer's pick in the name of the
    // manager (his assistant for a human manager's side without a team sheet). Answers how many were
    // placed; `real` receives how many of them are persons of the database.
    // A human manager's side in a match played tick by tick takes his formation and team sheet instead
    // (a reserve or second national side only when he runs it himself; otherwise his assistant picks it).
    int setup(ZEV_MATCH_ENGINE& owner, STAFF* person, int side_index, CLUB* own, CLUB* other, MATCH_FIXTURE* match, int& real);
    // The team sheet copy goes back to the tactics store, except for a human club's second side that his
    // assistant ran.
    void hand_back_team_sheet();
    // Places the club's team sheet: each place 0 .. 10 + substitutes named into the same squad slot, but
    // nobody injured, banned for the competition or away with another representative side today; the
    // captain is the sheet's. The number placed.
    int place_team_sheet();
    // Whether the man named on the team sheet may take his place today, and whether all eleven starters may.
    bool may_take_sheet_place(const STAFF& person) const;
    bool sheet_fields_eleven() const;
    // Whether the side's team sheet names anybody in its first eleven places.
    bool has_team_sheet() const;
    // The computer's choice of eleven and bench from the club's squad against the opponent, placed into the
    // side's match players (mode 1 a human club's side run by the assistant, 2 a computer side); the number
    // placed.
    int pick_side(CLUB* other, int mode);
    // The rotation 0..3 (3 plays the strongest side) against the next fixture, days ahead.
    int importance_rotation(const MATCH_FIXTURE* next, int days_ahead, int squad_players);
    // Whether the person may play for the side in this fixture (left-out persons excluded).
    bool may_play(const STAFF& person, const std::vector<STAFF*>& left_out) const;
    int engine_crowd() const;
    // min(substitutions allowed, placed - 11), 0 when below 1.
    static int substitutions_left_for(int allowed, int placed);

    // The side's match player whose person it is, or null.
    MATCH_PLAYER* find_match_player(const STAFF* person) const;
    // The captain ratings a pick has worked out, kept for its later choice among the chosen eleven.
    struct CAPTAIN_RATINGS {
        std::vector<std::pair<const STAFF*, std::int16_t>> rated;
    };
    // The first person with the highest captain rating among the listed ones (as the side's manager judges
    // it); null for an empty list. With `kept` empty, the ratings worked out are kept there; with it filled,
    // a person's kept rating is read (nothing the pick does between the two choices changes one).
    STAFF* choose_captain(STAFF* const* persons, int count, CAPTAIN_RATINGS* kept = nullptr) const;
    // The squad slot 0..19 of the best captain among the side's players on the pitch; 255 for none.
    std::uint8_t find_captain_on_pitch() const;
    // The match situation 1..5 (1 must score .. 5 a safe lead); stores the need value.
    int get_match_situation();
    // Chooses the side's formation among the presets (mode 2; mode 1 keeps the club's), copies it into the
    // engine and sets the instructions. Always 0.
    int choose_formation(STAFF* const* candidates, int count, std::int32_t options, int mode);
    // The computer manager's team and player instructions for the side's formation.
    void set_player_instructions();
    // The team instructions for a match situation 1..5.
    void set_situation_instructions(int situation_class);
    // Brings bench players on for the weakest on the pitch (the first into goal with `goalkeeper`); the
    // result of reorganise, 0 when nobody came on or no substitution was left.
    int make_substitutions(bool goalkeeper);
    // Re-forms the side after a change: the formation again with eleven on the pitch, then the outfield
    // players over their own slots. The number on the pitch.
    int reorganise();
    // The options of a pick for this side and fixture, before kick-off or `in_match` (draws random numbers).
    std::int32_t pick_options(bool in_match) const;

    // Whether the side is a human manager's second side (his reserve side, or a national second side) that
    // he has not taken charge of: his assistant picks it, keeping his team sheet where it holds.
    bool handed_to_assistant() const;

    // Whether the side is run by an active human manager (his first team, a national side or a reserve side
    // he controls).
    bool is_human_side() const;

private:
    int place_side(STAFF* person, CLUB* other, int& real);
    void set_manager(STAFF* person);
    // The persons of the database among the named squad (squad fillers are not).
    int count_real_persons() const;
};

// The two orders of the players to replace, first to replace first: the plain one by rating and condition,
// the weighted one (fewer than eleven on the pitch) by that value weighted by position. True when `a` comes
// before `b`.
bool compare_substitution_order(const MATCH_PLAYER& a, const MATCH_PLAYER& b);
bool compare_substitution_order_full(const MATCH_PLAYER& a, const MATCH_PLAYER& b);

// A preset's experience term before the manager's liking: 75 unused, 15 x its capped factor after 3000
// games.
double formation_experience(int games, double factor);
// The shape term k of a formation from its counts of defenders, defensive, central and attacking
// midfielders and forwards.
double formation_shape(double defenders, double defensive, double attacking, double forwards);
