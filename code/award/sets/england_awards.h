// The English awards: for each division a team of the week, managers, players and young players of the
// month, a manager of the year and a team of the season, and the players' player and young player of the
// year; the Conference's block when the nation plays its extended competitions.
#pragma once

#include "code/award/nation_awards.h"

class TEAM_AWARD;

class ENGLAND_AWARDS : public NATION_AWARDS {
public:
    ENGLAND_AWARDS(std::int32_t set_index, std::int32_t nation);

    void daily_update(const DATE& today) override;
    void process_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& stats) override;
    void end_of_month() override;
    // The weekly teams (2, 8, 14, 20, and 26 while extended) are chosen before they are shown.
    void prepare_award_display(AWARD* award) override;

    // Whether the set holds the Conference's awards (fixed at creation) and the nation plays them now.
    bool holds_extended() const { return count() > 26; }
    bool extended_now() const;

private:
    MONTH_AWARD* month_award(int index) const;
    YEAR_AWARD* year_award(int index) const;
    TEAM_AWARD* team_award(int index) const;
};
