// The pop-ups in which a human manager asks his physio, or his assistant manager and coaches, for a report on
// one of his players. The player's profile screen opens them from its action menu.
#pragma once

#include <cstdint>

struct STAFF;

// The buttons' actions.
inline constexpr std::int32_t report_request_choose = 1;
inline constexpr std::int32_t report_request_cancel = 2;
inline constexpr std::int32_t report_request_confirm = 3;
inline constexpr std::int32_t report_request_select_all = 4;

// The physio pop-up: the physio named (when one of the club's) is chosen first. 1 when opened; nothing for a
// null player or physio, or when no pop-up can be opened.
int open_physio_report_request(const STAFF* player, const STAFF* physio);
void draw_physio_report_request();
std::int32_t handle_physio_report_request_event(std::int16_t object);

// The coach pop-up for the player's club (its parent club for a B club): the preferred coach is chosen when he
// is one of the candidates. Nothing for a null player or coach, or a player without a club.
int open_coach_report_request(const STAFF* player, const STAFF* preferred);
void draw_coach_report_request();
std::int32_t handle_coach_report_request_event(std::int16_t object);

// The club's physios with their staff records, up to three.
int get_report_physios(const STAFF& player, const STAFF* physios[3]);
// The candidates for a coach report: the assistant manager, then the five coaches, each with a staff record
// and not the player himself.
int get_report_coaches(const STAFF& player, const STAFF* coaches[6]);
