// Jobs: the job codes, the club and national staff slots of a side, and the listing flags of a contract.
//
// A person holds one club job (with his club) and one national job (with his national side); every side
// keeps its job holders in fixed slots. A club with a present affiliated B club shares its staff answers
// with it. Refused calls are reported and give 0 (null for the getters).
#pragma once

#include <cstdint>

struct STAFF;
struct CLUB;
struct DATE;
struct STAFF_CONTRACT;

enum JOB_CODE : std::int8_t {
    job_unemployed = 0,
    job_chairman = 1,
    job_managing_director = 2,
    job_general_manager = 3,
    job_director_of_football = 4,
    job_manager = 5,
    job_assistant_manager = 6,
    job_reserve_team_manager = 7,
    job_coach = 8,
    job_scout = 9,
    job_physio = 10,
    job_player = 11,
    job_player_manager = 12,
    job_player_assistant_manager = 13,
    job_player_coach = 15,
    job_retired_player = 16,
    job_media_pundit = 17,
};

// The job's title in the shared title buffer (valid until the next title), null for code 14 and codes
// above 17. The grammar attribute is written only while the language is Italian.
const char* get_job_name(int job, int short_title, int capitalised, int* grammar_attribute);
const char* get_short_job_title(int job, int* grammar_attribute);
int job_is_not_plain_player(int job);
int job_includes_playing(int job);

int club_job_has_room(const CLUB* side, int job, const STAFF* person);
// Puts the person into the job's slot. The date (when given) becomes his joined date once he has a slot.
int add_staff_to_club_job(CLUB* side, STAFF* person, int job, const DATE* date, int set_person, int squad_only);
// Takes the person out of the slot of the job he holds at the side (his national job at a national side);
// 1, or 0 when he is not where his job says. The date (when given) becomes his joined date.
int remove_staff_from_club_job(CLUB* side, STAFF* person, const DATE* date, int clear_person, int squad_only);
STAFF* set_staff_flag_bits(STAFF* person, std::uint8_t value);

STAFF* get_club_manager(CLUB* side);
STAFF* get_club_assistant_manager(CLUB* side);
int get_club_coaches(CLUB* side, STAFF* coaches[5]);
int get_club_scouts(CLUB* side, STAFF* scouts[7]);
int count_club_coaches(CLUB* side);
int count_club_physios(CLUB* side);
// Mode 0 everybody, 1 the first team, 2 the reserves; with `loan_flag` players out on loan are left out.
std::uint8_t count_club_squad_players(CLUB* side, int mode, int loan_flag);
// 50 entries, or 100 with `long_list`.
int get_club_squad_list(CLUB* side, STAFF** list, int long_list);
int list_club_staff(CLUB* side, STAFF** list, int room);

int is_transfer_listed_by_club(const STAFF* person, const CLUB* club);
int is_transfer_listed(const STAFF* person, const CLUB* club);
int is_listed_for_loan(const STAFF* person, const CLUB* club);
int has_requested_transfer(const STAFF* person, const CLUB* club);
int get_squad_status_low_nibble(const STAFF* person, const CLUB* club);
// The same answer from the contract with the club that it looks up (the contract manager's answer, null
// without one), for a caller that holds that contract already.
int squad_status_low_nibble_of(const STAFF* person, const CLUB* club, const STAFF_CONTRACT* contract_with_club);

// Whether the id is one of the human-manager slots at the end of the counted staff.
bool is_human_manager_slot(std::int32_t staff_id);
