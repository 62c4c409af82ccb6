// Two full screens of the managers' world: "Manager Stats" ranks every club and national manager by one of
// sixteen career figures, for all nations or one; "Job Information" lists the manager posts of one nation
// (or the national sides) that are vacant or whose manager's board confidence is low, least secure first.
// Both keep their list while the screen stays open and rebuild it when the nation or the figure changes.
#pragma once

#include <cstdint>

struct CLUB;
struct MANAGER_CAREER;
struct STAFF;

// The chooser rows and page controls (an action's parameter is the nation id, -1 all nations or the
// international view, or the statistic 1..16).
namespace manager_stats_action {
inline constexpr std::int32_t nation = 1, statistic = 2, back_ten = 3, back_one = 4, forward_one = 5,
                              forward_ten = 6;
}
namespace job_information_action {
inline constexpr std::int32_t nation = 1, back_one = 2, forward_one = 3;
}
inline constexpr int manager_stats_count = 16;

// The screen for the manager at the screen: the nation of his club, else of his national side, else his own
// nationality when that nation is played in full, else all nations. 1 when opened.
int open_manager_stats_screen();
void draw_manager_stats_screen();
std::int32_t manager_stats_screen_event(std::int16_t object);
void manager_stats_screen_cleanup();

// The order of two careers by the statistic (1..16) for the nation (-1 all nations): below 0 when a comes
// first. A career whose person has no non-player record comes after one that has; equal figures are ordered
// by name.
int compare_manager_stats(const MANAGER_CAREER& a, const MANAGER_CAREER& b, int statistic, std::int32_t nation);
// The words of a reputation (the text and its sort value, -1 "Unknown") for the person.
struct REPUTATION_WORDS {
    const char* label = "";
    int sort_value = 0;
};
REPUTATION_WORDS reputation_words(const STAFF& person, int reputation, int career_games);

// The screen for the manager at the screen: the nation of his club, else his own nationality when played in
// full, else the nation of his national side when played in full, else the international view. 1 when opened.
int open_job_information_screen();
void draw_job_information_screen();
std::int32_t job_information_screen_event(std::int16_t object);
void job_information_screen_cleanup();

// A listed post: the club or national side, its manager (null: vacant) and the board's confidence (0 vacant).
struct JOB_ENTRY {
    CLUB* club = nullptr;
    STAFF* manager = nullptr;
    std::int16_t confidence = 0;
};
// Vacancies first, then by rising confidence (the difference taken as a 16-bit value).
int compare_job_entries(const JOB_ENTRY& a, const JOB_ENTRY& b);
// "Available", "Very Insecure", "Insecure" or "Slightly Insecure" for the entry.
const char* job_status_words(const JOB_ENTRY& entry);
