// The Russian divisions, played within one calendar year: the premier division of 16 clubs heads the first
// division of 18. The premier division has a second calendar for a season in which Russia plays at a World
// Cup or European Championship finals, and a one-match title play-off when its top two finish level on
// points; its season change also exchanges the first division with the six unplayed zones of the third level.
#pragma once

// Whether Russia's national side plays at this season's World Cup or European Championship finals.
bool russia_at_finals();
