// The "Future" rows of the transfer panel: one sentence a row on how a person sees his future at his club,
// chosen by a fixed sequence of topics from his personal values, his main contract's grievances, upsets and
// counters, his club's situation and the people around him. Nothing here changes game state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct STAFF;
struct CLUB;

struct FUTURE_ROW {
    std::string text;
    std::int32_t action = 0;     // 0 a plain text; a link type (2005 club, 2007/2011 person) or screen action 5
    std::int32_t parameter = 0;  // what the link carries
};

// The rows for the person as the viewer's club sees them; `interested_clubs` is how many clubs the panel's
// "Interested" rows named, `language` the game's language (some texts exist only in language 0). Always at
// least one row.
std::vector<FUTURE_ROW> get_future_rows(const STAFF& person, const CLUB* viewer_club, int interested_clubs, int language);
