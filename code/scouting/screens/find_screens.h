// The nations and clubs browser (six tabs of national sides and clubs of a continent or nation, in three modes)
// and the find screen (nations, clubs, non-players and players whose names contain a text). Every entry is a
// link to its own screen.
#pragma once

#include <cstdint>
#include <vector>

struct CLUB;

// Tabs of the browser: 1 Nations, 2 Under-21s, 3 Major Clubs, 4 League, 5 Non-League, 6 Other. Modes: 0 the menu
// bar's (all six tabs), 1 a friendly for a club (the four club tabs), 2 a friendly for a national side (the
// Nations list alone). 1 when the screen opened.
int open_choose_friendly_teams_screen(int tab, std::int32_t continent, std::int32_t nation, int mode);
// Tabs 1 Nation, 2 Club, 3 Non-Player, 4 Player, 0 none chosen yet. 1 when the screen opened.
int open_find_screen(int tab);

// The clubs a browser tab lists for a continent (tabs 1-3 and 6) or a nation (tabs 4 and 5), in their order.
std::vector<const CLUB*> list_browser_clubs(int tab, std::int32_t continent, std::int32_t nation);
// The find screen's paging: the first index of the page shown after a paging action (2 "<<", 3 "<", 4 ">",
// 5 ">>") over `count` results.
std::int32_t page_after(int action, std::int32_t first, std::int32_t count);
// How many results from the first index the find screen lists: every one up to 100 results (no page
// controls), else a page of at most 16.
std::int32_t results_listed(std::int32_t first, std::int32_t count);
