// The player set-up file (player_setup.cfg in the data folder): real-world situations a new game starts with
// (injuries, bans, absences, managers' standing, retirements, agreed transfers and loans) and four switches.
//
// Every line starts with five quoted tokens: the section word, the person's first, common and second name and
// his club ("" matches anything); a section's parameters follow. Outside verify mode a line that does not fit
// is skipped silently; in verify mode each is reported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct STAFF;

// The section kind bits.
enum PLAYER_SETUP_KIND : int {
    setup_injury = 1,
    setup_manager_conf = 2,
    setup_int_retirement = 4,
    setup_future_transfer = 8,
    setup_loan = 16,
    setup_arse = 32,
    setup_awol = 64,
    setup_german = 128,
    setup_drugs = 256,
    setup_retirement = 512,
    setup_colourblind = 1024,
    setup_false_passport = 2048,
    setup_misconduct = 4096,
    setup_preset_tactics = 8192,
};

// The three switches, 0 until a file sets them; they stay set until the program ends.
extern std::uint8_t setup_flag_german;
extern std::uint8_t setup_flag_colourblind;
extern std::uint8_t setup_flag_preset_tactics;

// Applies the sections of the mask (verify: reports what cannot be applied, changes nothing of the game but
// the switches). A missing file does nothing. 1 when the file was read, 0 when there is none.
int read_player_setup_config(int kind_mask, int verify);
// One line: 0 at the end of the file, else 1.
int apply_player_setup_line(std::FILE* file, char* line, std::size_t line_size, int kind_mask, int verify);
// Whether the file holds a line of the section kind.
bool player_setup_has_section(int kind);

// A quoted token of at most `size` - 1 characters (longer ones are cut) into `token`; the text after it (two
// characters past the closing quote, never past the end), or null when no quoted token starts the text.
const char* read_quoted_token(const char* text, char* token, std::size_t size);
STAFF* find_setup_person(const char* first, const char* common, const char* second, const char* club, int squad_flag);
int get_player_setup_kind(const char* word);
int get_setup_injury_type(const char* name);
// A year as written in the file: below 10 gets 2000 added, 10 to 99 gets 1900.
int setup_year(int year);
// Clears the switches (a test's fresh start).
void reset_player_setup_flags();
