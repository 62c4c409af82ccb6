// TACTICS_SCREEN: the state of one open tactics screen, as far as its squad slot queries read it. The
// slots 0..19 of each side (0 own, 1 opposition) come from one of three sources: before a match the team
// sheets, during a match the engine's match players, for a played match the player lines of its
// statistics. The queries hide which from the page and its panels; a slot outside 0..19, a null output or
// a short buffer is reported and gives the empty answer, as does the opposition when no opponent is known.
#pragma once

#include <cstdint>
#include <memory>

#include "code/services/fixtures.h"
#include "code/services/matches.h"
#include "code/tactics/formation.h"

struct CLUB;
struct STAFF;
class RECORDED_MATCH_LINES;

// The tactics as the screen shows and edits them; copied whole for undo.
struct TACTICS_SQUAD {
    FORMATION formation;
    std::int8_t pitch_view = 1;  // 1 Overview, 2 With Ball, 3 Without Ball
    std::int8_t previous_pitch_view = 1;
    std::int16_t zone_row = 0, zone_depth = 0;
    std::int16_t previous_row = 0, previous_depth = 0;
    std::int32_t show_runs = 0;
    MATCH_PLAYER_VIEW players[20];  // in a match: copies of the side's players with the pending changes made
    std::int8_t players_on[9] = {};
    std::int8_t players_off[9] = {};
    std::int8_t substitution_count = 0;
    std::int32_t captain = -1;             // person id
    std::int32_t set_piece_takers[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // kind 0..4, first then second
    std::int32_t penalty_order[11] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // team-sheet slots
    std::int32_t playmakers[2] = {-1, -1};
    std::int32_t modified = 0;
};

class TACTICS_SCREEN {
public:
    TACTICS_SCREEN();
    // Builds the record of a club's tactics: with an engine during its match, with a statistics slot of a
    // played match (view-only), else the current tactics before a match.
    TACTICS_SCREEN(CLUB* club, MATCH_IN_PLAY* engine, int second_team, int substitutions, int statistics_slot,
                   int penalty_takers);

    // Where the slots come from.
    CLUB* club = nullptr;           // the own side's club (or national side)
    std::int32_t second_team = 0;
    CLUB* opposition = nullptr;     // the opponent, null when not known
    std::int32_t opposition_places[20];  // before a match: the opponent's expected team sheet (person ids)
    MATCH_IN_PLAY* engine = nullptr;        // during a match
    std::unique_ptr<MATCH_IN_PLAY> owned_match;  // the match day's handle of that match, when the record holds it
    std::int32_t side = 0;                  // the own side in the match or the recorded match: 0 home, 1 away
    std::int32_t substitutions_allowed = 0;
    std::int32_t penalty_takers_mode = 0;
    std::int32_t statistics_slot = -1;      // a played match: its slot, with its player lines
    const RECORDED_MATCH_LINES* recorded = nullptr;
    std::shared_ptr<const RECORDED_MATCH_LINES> played_lines;  // a played match's statistics, owner of `recorded`
    MATCH_FIXTURE expected_fixture;         // before a match: the next one, when fixture_known
    std::int32_t fixture_known = 0;
    FORMATION* target = nullptr;            // where the working formation goes back; null for a played match
    FORMATION opposition_formation;
    std::int32_t view_only = 0;
    TACTICS_SQUAD working, undo, initial;
    std::int32_t zone_clipboard[11] = {};
    std::int32_t all_zones_clipboard[132] = {};
    std::int8_t clipboard_kind = 0;
    std::int32_t undo_available = 0;
    char folder[260] = {};  // the file dialogs' folder, kept while they are open

    // A full copy of another record (the instruction panels work on one); the engine and target are
    // shared with the source, which stays their owner.
    void copy_construct(const TACTICS_SCREEN* source);

    // Record operations.
    int get_title(char* text, int capacity, std::uint16_t* fill, std::uint16_t* ink) const;
    int set_penalty_taker(int position, int slot);
    int swap_penalty_takers(int a, int b);
    int rebuild_penalty_order();
    int load_formation_file(const char* path, int preset);
    int save_formation_file(const char* path, const STAFF* manager);
    int apply_preset(int index);
    int paste_points();
    int swap_zone_points(int a, int b);
    int set_zone_point(int place, std::int32_t point);
    int is_point_changed(int place) const;
    int pick_opposition_team();
    int take_undo();  // "Undo": 1 when the undo squad was put back
    void save_undo();  // before a change: the working squad kept as the undo squad
    // Whether the captain stands on a slot of the line-up.
    bool captain_in_line_up() const;
    // Writes the working squad back (target formation, captain, takers, playmakers; in a match the
    // substitutions); 0 for a view-only record.
    int commit();

    // Instructions, takers and marking.
    int set_set_piece_taker(int kind, int choice, STAFF* person);
    int set_playmaker(int choice, STAFF* person);
    int set_player_instruction(int place, std::uint32_t low, std::uint32_t high);
    int set_marking_type(int place, std::uint8_t value);
    int set_marking_target(int place, const STAFF* person);

    // Substitutions and captaincy.
    int add_substitution(int on, int off);
    int swap_slots(int a, int b, int opposition_flag);
    int apply_substitution(int on, int off);
    int describe_substitutions(char* text, int capacity) const;
    int pick_best_captain();
    // The match minute of the engine's clock, held at the end of a period during its added time.
    int match_minute() const;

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
    // A played match: its fixture, opponent, formation and captain from the statistics slot; a slot that no
    // longer holds the match is reported and leaves the record without its tactics.
    void build_played_match();
    // The on-pitch slot with the best captain rating (the first of equals), -1 none.
    int best_captain_slot() const;
    int phase() const { return working.pitch_view == 2 ? 1 : 0; }
    std::int32_t zone() const;
    bool match_gone() const;  // an engine was given but its match is over
    bool in_match() const { return engine != nullptr; }
    bool played() const { return !engine && statistics_slot >= 0; }
    bool opponent_known() const;
    // The match player of a slot during a match.
    MATCH_PLAYER_VIEW match_player(int slot, int opposition_flag) const;
    CLUB* side_club(int opposition_flag) const;
    int name_in_format(int slot, char* text, int capacity, int no_position, int name_format, int opposition_flag) const;
};

// The screen: opened from the club screen (current tactics), the match screen (a side in its match, or its
// penalty takers before a shoot-out) and its own "Last Match". An editable record is a pop-up that writes
// back on Ok or when the history is discarded; a view-only one is an ordinary screen with Back and Next.
void open_tactics_screen(CLUB* club, int second_team, MATCH_IN_PLAY* engine, int substitutions, int statistics_slot,
                         int penalty_takers);
void draw_tactics_screen();
// "Last Match": the statistics slot of the side's last played match from 8 weeks (a national side 24) before
// today until today; `last_match_no_tactics` when the store no longer holds it, `last_match_none` when no
// match was played.
inline constexpr std::int32_t last_match_none = -2, last_match_no_tactics = -1;
std::int32_t find_last_match_slot(const CLUB& club, int second_team);
void draw_second_team_tactics_screen();
std::int32_t tactics_screen_event(std::int16_t object);
void leave_tactics_screen();
void close_tactics_screen();
// Whether a formation's name may serve as a file's base name: not empty, no folder separators, no "." or
// ".." and no control characters.
bool is_plain_formation_name(const char* name);

// The option index of a single player-instruction bit: 0..31 for a low-word bit, 32..47 for a high-word
// bit 0..15; 255 for anything else. `option_index_to_bit` is the inverse (0 outside 0..47).
std::uint8_t option_bit_to_index(std::uint32_t low, std::uint32_t high);
std::uint64_t option_index_to_bit(std::uint8_t index);

// The instruction panels over an open tactics screen (the record of its variable 0).
void open_team_instructions_panel(TACTICS_SCREEN& state);
void draw_team_instructions_panel();
void draw_team_instructions_view();
std::int32_t team_instructions_event(std::int16_t object);
void open_player_instructions_panel(TACTICS_SCREEN& state, int slot);
void draw_player_instructions_panel();
std::int32_t player_instructions_event(std::int16_t object);

class MATCH_TACTICS_SCREENS;
class CLUB_TACTICS_SCREENS;
const MATCH_TACTICS_SCREENS& match_tactics_screens();
const CLUB_TACTICS_SCREENS& club_tactics_screens();
