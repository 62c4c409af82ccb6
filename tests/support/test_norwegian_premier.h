// A Norwegian premier division for the tests of the first division below it, until the game has its own: a
// plain double round robin of the clubs it finds (at most fourteen) from April to October, its last two
// relegated and the one above them in the play-off against the first division. Its season change exchanges
// clubs with the first division and then starts the first division's season.
#pragma once

#include <cstdint>
#include <string>

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/table_league.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"

namespace test_support {

inline const DIVISION_ROW test_norwegian_premier_row = {.stem = "nor_prm"};

class TEST_NORWEGIAN_PREMIER : public TABLE_LEAGUE {
public:
    TEST_NORWEGIAN_PREMIER(std::int16_t season_year, CLUB_COMP* competition) : TABLE_LEAGUE(test_norwegian_premier_row)
    {
        open_season(season_year, competition);
    }

    int setup_rules() override
    {
        set_common_rules();
        tie_breaks[0] = tie_break_goal_difference;
        tie_breaks[1] = tie_break_goals_for;
        promoted_count = 0;
        playoff_count = 0;
        relegation_playoff_count = 1;
        relegated_count = 2;
        parent_id = -1;
        next_id = NORWEGIAN_FIRST_DIVISION;
        return take_calendar();
    }
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override
    {
        if (stage != -1) return false;
        std::string rows;
        // Sundays from 12 April, one a week, 26 rounds: the last on 4 October.
        DATE d = DATE::DATE_from_dmy(12, 3, static_cast<std::uint16_t>(season_year));
        for (int r = 0; r < 26; ++r, d = d.add_days(7)) {
            if (r) rows += ", ";
            rows += std::to_string(d.get_day_of_month()) + "/" + std::to_string(d.get_month() + 1);
        }
        const std::vector<NOTATION_ROW> parsed = parse_calendar("Su pm []", rows.c_str());
        write_calendar(start_league_calendar(schedule, static_cast<int>(parsed.size())), parsed, season_year);
        return true;
    }
    int set_teams() override { return fill_table(14, 0, 0); }
    void start_new_season() override
    {
        season_closed = 0;
        promote_and_relegate(1);
        drop_stages();
        if (!renew_season()) return;
        start_lower_divisions();
        finish_season_change();
    }
};

}  // namespace test_support
