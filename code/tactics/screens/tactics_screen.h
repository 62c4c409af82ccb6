// TACTICS_SCREEN: the state of one open tactics screen, as far as its squad slot queries read it. The
// slots 0..19 of each side (0 own, 1 opposition) come from one of three sources: before a match the team
// sheets, during a match the engine's match players, for a played match the player lines of its
// statistics. The queries hide which from the page and its panels; a slot outside 0..19, a null output or
// a short buffer is reported and gives the empty answer, as does the opposition when no opponent is known.
#pragma once

#include <cstdint>

#include "code/services/matches.h"
#include "code/tactics/formation.h"

struct CLUB;
struct STAFF;
class RECORDED_MATCH_LINES;

class TACTICS_SCREEN {
public:
    TACTICS_SCREEN();

    // Where the slots come from.
    CLUB* club = nullptr;           // the own side's club (or national side)
    std::int32_t second_team = 0;
    CLUB* opposition = nullptr;     // the opponent, null when not known
    std::int32_t opposition_places[20];  // before a match: the opponent's expected team sheet (person ids)
    const MATCH_IN_PLAY* engine = nullptr;  // during a match
    std::int32_t side = 0;                  // the own side in the match or the recorded match: 0 home, 1 away
    MATCH_PLAYER_VIEW squad[20];            // during a match: the working copy of the own side's players
    std::int32_t statistics_slot = -1;      // a played match: its slot, with its player lines
    const RECORDED_MATCH_LINES* recorded = nullptr;
    FORMATION formation[2];                 // the working formation and the opponent's

    STAFF* get_slot_person(int slot, int opposition_flag) const;
    int get_slot_position(int slot, std::uint8_t* place, int opposition_flag) const;
    int is_slot_on_bench(int slot, int opposition_flag) const;
    int get_slot_label(int slot, char* text, int capacity, int plain, int opposition_flag) const;
    int get_slot_name(int slot, char* text, int capacity, int no_position, int name_format, int opposition_flag) const;
    int get_slot_title(int slot, char* text, int capacity, int name_format, int opposition_flag) const;
    int get_slot_event_text(int slot, char* text, int capacity, std::uint16_t* colour, int opposition_flag) const;
    std::uint8_t get_slot_condition(int slot, int opposition_flag) const;
    std::uint8_t get_slot_match_rating(int slot, int opposition_flag) const;
    std::uint8_t get_slot_goals(int slot, int opposition_flag) const;
    std::uint8_t get_slot_bookings(int slot, int opposition_flag) const;
    std::uint8_t get_slot_sendings_off(int slot, int opposition_flag) const;
    int is_slot_man_of_the_match(int slot, int opposition_flag) const;
    std::uint8_t find_slot_at_position(int place, std::int32_t* injured, int opposition_flag) const;
    std::uint8_t get_facing_opponent(int slot, int opposition_flag) const;
    STAFF* get_marked_person(int slot, int opposition_flag) const;
    STAFF* get_marker_person(int slot, int opposition_flag) const;

private:
    bool in_match() const { return engine != nullptr; }
    bool played() const { return !engine && statistics_slot >= 0; }
    bool opponent_known() const;
    // The match player of a slot during a match.
    MATCH_PLAYER_VIEW match_player(int slot, int opposition_flag) const;
    CLUB* side_club(int opposition_flag) const;
    int name_in_format(int slot, char* text, int capacity, int no_position, int name_format, int opposition_flag) const;
};
