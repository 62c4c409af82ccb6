// The top English division: 20 clubs meeting home and away over 38 match days, three relegated. As the top of
// the English chain it runs the chain's season change: the pairwise exchange down to the third division, the
// stadium test of the Conference champion, the clubs moved to and from the non-league levels, its own new
// season, the status caps of the two lowest levels and then the new season of each division below.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "code/comp/leagues/domestic_league.h"

struct CLUB_COMP;

inline constexpr std::uint8_t english_ruling_body = 9;

// The four Christmas and New Year rows (18 to 21 of the top division's calendar) for a key, the day of month of
// the Saturday nearest 16 December less 13. A key outside 0-6 is reported and gets the fallback rows.
void set_english_holiday_block(std::span<LEAGUE_MATCH_DAY> days, int first_row, int key, std::int16_t season_year);
// The key of a season's calendar whose row `row` is the Saturday nearest 16 December.
int english_holiday_key(std::span<const LEAGUE_MATCH_DAY> days, int row, std::int16_t season_year);

class eng_prm : public DOMESTIC_LEAGUE {
public:
    // Builds the league for the season, or restores it from its state file when one exists.
    eng_prm(std::int16_t season_year, CLUB_COMP* record);
    ~eng_prm() override;

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    // Fills the table with the first 20 clubs of the division and pays the season's merit pot and TV money;
    // 0 when fewer clubs are found.
    int set_teams() override;
    // The season change of the whole English chain (see the file's head).
    void start_new_season() override;
    // The exchange across the chain, with the stadium test of the non-league champion.
    void promote_and_relegate(int mode) override;

    static constexpr int team_total = 20;
    static constexpr int match_days_total = 38;

    // The Conference league when the nation's lower levels are played and it is built; null otherwise.
    LEAGUE* conference_if_played() const;

private:
    // Clubs between the lowest played level and the non-league levels.
    void move_non_league_clubs();
};
