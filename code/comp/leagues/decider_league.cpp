// The deciders of clubs level on points when a division's table is complete.
#include "code/comp/leagues/decider_league.h"

#include "base/report.h"
#include "code/comp/comp_schedule.h"

namespace {

// Runs the deciders around an ordinary table league. The daily update asks the rules whether clubs
// are level, next_stage lets the rules open stage 0, and create_schedule sizes its round from
// decider_ties, which must therefore be set first. Results then come back through the fates hook,
// and the tie count is saved as one byte.
int decider_staff_records(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t* addressee_kind,
                          const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats)
{
    if (stage == -1) return league.LEAGUE::update_staff_records(team, fate, stage, addressee_kind, fixture, match_stats);
    // The cast is unchecked: these fates belong only on rows whose league is a DECIDER_LEAGUE.
    return static_cast<DECIDER_LEAGUE&>(league).record_decider_winner(team, fate, stage, fixture);
}

}  // namespace

const FATE_RULES decider_fates = {.staff_records = decider_staff_records};

void open_decider_season(TABLE_LEAGUE& league)
{
    league.tie_playoff_pending = 1;
    static_cast<DECIDER_LEAGUE&>(league).decider_ties = 0;
}

DECIDER_LEAGUE::DECIDER_LEAGUE(const DIVISION_ROW& row, const DECIDER_RULES& rules, std::int16_t season_year,
                               CLUB_COMP* record)
    : TABLE_LEAGUE(row), rules_(rules)
{
    // Opened here rather than in the base, when rules_ is bound and virtual calls reach this
    // class's overrides.
    open_season(season_year, record);
}

bool DECIDER_LEAGUE::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != 0) return TABLE_LEAGUE::create_schedule(stage, schedule);
    ROUND_LAYOUT layout = rules_.round;
    // Three ties give six teams, all of them new entrants.
    layout.teams = static_cast<std::int16_t>(2 * decider_ties);
    layout.ties = decider_ties;
    layout.new_entrants = layout.teams;
    return one_round_schedule(schedule, layout, 0, season_year);
}

bool DECIDER_LEAGUE::daily_update(const DATE& today, int evening)
{
    // A stage count of 0 keeps the question from being asked again once the deciders exist.
    if (tie_playoff_pending && stage_count == 0 && table.size() >= rules_.fewest_rows && LEAGUE::is_completed(0, 1)) {
        season_closed = 0;
        answer_tie_question(rules_.level(*this));
    }
    return TABLE_LEAGUE::daily_update(today, evening);
}

void DECIDER_LEAGUE::next_stage() { rules_.open(*this); }

void DECIDER_LEAGUE::close_without_deciders()
{
    stage_count = 0;
    last_stage = -1;
    close_tie_question();
}

int DECIDER_LEAGUE::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    // The emptiness test must come first, as rest[0] needs a byte; on failure nothing is consumed.
    if (rest.empty() || rest[0] > rules_.most_ties) {
        debug_text("%s: bad decider count in the saved state", row().stem);
        REPORT_ERROR();
        return rules_.damaged_answer;
    }
    decider_ties = rest[0];
    rest = rest.subspan(1);
    return 1;
}

void DECIDER_LEAGUE::save_extra_to_disk(std::vector<std::uint8_t>& out) { out.push_back(decider_ties); }
