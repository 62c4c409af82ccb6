// The award screen (one award: its past winners, its months or its chosen sides, and the other awards of its
// set) and the nominations screen (a voted award's shortlist, where a human manager casts his vote).
#pragma once

#include <cstdint>

class AWARD;
struct STAFF;

// Opens the award of the definition; 0 (after a report) when no award carries it.
int create_award_screen(std::int32_t definition);
// Opens the award's shortlist: a pop-up when the manager at the screen may vote now, else a full screen.
int create_nominations_screen(const AWARD* award);
// The "Nominations" button of a vote news item (type 28).
int open_nominations_from_news(const STAFF& manager, std::int32_t item_id);

void draw_award_screen();
std::int32_t award_screen_event(std::int16_t object);
void draw_nominations_screen();
std::int32_t nominations_screen_event(std::int16_t object);

namespace award_action {
inline constexpr std::int32_t open_group = 1, view = 2, nominations = 3, older = 4, newer = 5;
}
namespace nominations_action {
inline constexpr std::int32_t vote = 1, back = 2;
}

// The label of a year award's entry: "2001/02" for a season, "2002" for a calendar year.
void award_year_label(int year, int season_offset, char* out, int size);
// The award the competition drop-down leads to from the shown one: the same place in the other group when it
// has one, else the group's first. Groups are runs of awards of one competition in the set's order.
int award_in_group(const class NATION_AWARDS& set, int shown, int group_start);
