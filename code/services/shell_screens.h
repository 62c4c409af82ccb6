// The screens that the menu bar's commands and the linked names of every page open. Each belongs to a
// subsystem's screens; that subsystem fills in its entries of one table that the shell installs. An empty
// entry means the screen does not exist yet: the link is not handled (0) and the menu command is dimmed.
// Every opener answers 1 when it opened its screen.
#pragma once

#include <cstdint>

struct STAFF;

struct SHELL_SCREEN_OPENERS {
    // Linked names (the parameter is the clicked object's).
    int (*competition)(std::int32_t comp_id, int stage, int round) = nullptr;  // stage, round -2: none chosen
    int (*friendly_tournament)(std::int32_t tournament) = nullptr;
    int (*match_details)(std::int32_t stats_slot) = nullptr;
    int (*award)(std::int32_t award) = nullptr;
    int (*club)(std::int32_t club, int reserve_view) = nullptr;
    int (*club_penalty_takers)(std::int32_t club, int reserve_view) = nullptr;  // its penalty takers page
    int (*profile)(std::int32_t person, int tab, int sub_tab, int mode) = nullptr;
    int (*search)(std::int32_t preset) = nullptr;  // -1: no preset
    int (*club_history)(std::int32_t club) = nullptr;
    // The friendly opponent chooser (tab, continent, nation, mode 1 a club's friendly, 2 a national side's).
    int (*choose_friendly_teams)(int tab, std::int32_t continent, std::int32_t nation, int mode) = nullptr;
    // The club actions: taking control of a club (a new manager choosing his club), applying for its job.
    int (*take_control)(std::int32_t club) = nullptr;
    int (*apply_for_job)(std::int32_t club) = nullptr;
    // Whether the manager at the screen is a new manager still choosing his club.
    int (*is_choosing_club)() = nullptr;
    // The written histories of the history folder: whether the manager at the screen is offered the text of a
    // club or national side, a competition or a person, and its pop-up. Empty: no written history is offered.
    int (*club_history_file_exists)(std::int32_t club) = nullptr;
    int (*club_written_history)(std::int32_t club) = nullptr;
    int (*comp_history_file_exists)(std::int32_t comp) = nullptr;
    int (*comp_written_history)(std::int32_t comp) = nullptr;
    int (*person_history_file_exists)(std::int32_t person) = nullptr;
    int (*person_written_history)(std::int32_t person) = nullptr;
    // Whether the match statistics store can give the fixture of a slot.
    int (*match_stats_slot_exists)(std::int32_t stats_slot) = nullptr;

    // The menu bar's commands for the manager at the screen.
    int (*news)(STAFF* manager) = nullptr;
    int (*latest_scores)() = nullptr;
    int (*manager_stats)(STAFF* manager) = nullptr;
    int (*job_information)(STAFF* manager) = nullptr;
    int (*resign)(STAFF* manager, int national_side) = nullptr;
    int (*retire)(STAFF* manager) = nullptr;
    int (*confidence)(STAFF* manager, int national_side) = nullptr;
    int (*compare_players)(STAFF* manager) = nullptr;
    int (*transfers)(int month, int year) = nullptr;
    int (*holiday)(STAFF* manager) = nullptr;
    int (*send_abuse)(STAFF* manager, STAFF* to) = nullptr;  // to null: every other manager
    int (*world_rankings)() = nullptr;
    int (*coefficients)() = nullptr;
    int (*nation_club_list)(int mode, std::int32_t continent_or_nation, std::int32_t default_nation) = nullptr;
    int (*find)(int kind) = nullptr;  // 1 nation, 2 club, 3 non-player, 4 player
    int (*history_browser)() = nullptr;
    int (*manager_status)() = nullptr;
    int (*chat)() = nullptr;
    int (*game_settings)() = nullptr;
    int (*selected_leagues)() = nullptr;
    int (*hall_of_fame)() = nullptr;
    int (*game_credits)() = nullptr;
    int (*web_sites)() = nullptr;
    int (*add_manager)() = nullptr;  // sets up a free human slot as a new manager
    // The screens that explain a refusal for want of disk space or memory (reason 0 create, 1 restore, 2 save,
    // 3 continue). Empty: a message pop-up with the caption and the reason stands in.
    int (*disk_full)(int reason) = nullptr;
    int (*no_memory)(int reason) = nullptr;
};
