// The World Cup's qualifying sections of South America, Asia and CONCACAF: their constructors and what the
// other sections ask of them.
#pragma once

#include <cstdint>
#include <memory>

class COMP;
struct CLUB_COMP;

namespace worldcup {

// The South American section's side holding the play-off place against Oceania's winner, once its league is
// completed; -1 before then, for an edition closed unplayed or without the section.
std::int32_t south_american_playoff_team(COMP* section);

// The first season year of a section whose cycle runs Y to Y+1 before the finals of Y+2, for a game created in
// `creation_year` (2000 or 2001: 2000; 2002 or 2003: 2004, ...).
std::int16_t section_year(int creation_year);

// The Asian section's first season year: its cycle runs Y+1 to Y+2 before the finals of Y+3 (a game created in
// 2000 plays the cycle of 1999, one created in 2001 to 2003 that of 2003).
std::int16_t asia_section_year(int creation_year);

// The fixed South American results of the cycle begun in 2000: (day, month 0-11, year, home, home goals, away,
// away goals), goals 255 for a match still to be played.
struct SEEDED_RESULT {
    std::int8_t day;
    std::int8_t month;
    std::int16_t year;
    const std::int32_t* home;
    std::uint8_t home_goals;
    const std::int32_t* away;
    std::uint8_t away_goals;
};
inline constexpr int south_american_seeded_count = 90;
const SEEDED_RESULT* south_american_seeded_results();

}  // namespace worldcup

std::unique_ptr<COMP> construct_wc_concacaf_cup(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_wc_asia_league(std::int16_t year, CLUB_COMP* record);
std::unique_ptr<COMP> construct_wc_south_american_league(std::int16_t year, CLUB_COMP* record);
