// What the internationals played so far fielded: matches, players who played, players who were not of the
// side's squad, and sides that fielded nobody.
#pragma once

struct NATIONAL_FIELDED {
    int matches = 0, players = 0, strangers = 0, empty_sides = 0;
};
