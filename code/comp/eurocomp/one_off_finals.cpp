// The one-off finals between continental winners, on the super cups' shape: the European Super Cup, the Asian
// Super Cup, the Inter-American Cup and the World Club Cup. Each row names its two clubs and its round; the
// class adds the scope of the final, the draw on the day of the roll-over and the Asian season turn.
#include "base/date.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/cups/super_cups.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace eurocomp {

namespace {

// A final whose clubs are two past winners (the first's runner-up when one club won both, if asked).
int enter_two_winners(SUPER_CUP& trophy, std::int32_t first_comp, std::int32_t second_comp, bool runner_up_first,
                      const char* first_is, const char* second_is)
{
    trophy.clear_entrants(2);
    CLUB* first = past_team(first_comp, 0);
    CLUB* second = past_team(second_comp, 0);
    if (first && first == second) first = runner_up_first ? past_team(first_comp, 1) : nullptr;
    const bool a = trophy.set_entrant(0, first, first_is);
    const bool b = trophy.set_entrant(1, second, second_is);
    // A missing winner is an error when its competition is played; a competition not built yet has none to
    // give, nor has one whose season closed without a winner (the CONCACAF cup closes a season the region
    // cannot fill unplayed), and the place goes by a walkover (the debug line names it).
    const auto owes_a_winner = [](std::int32_t comp_id) {
        const COMP* comp = get_comp_object(comp_id);
        return comp && !comp->season_closed;
    };
    if ((!a && owes_a_winner(first_comp)) || (!b && owes_a_winner(second_comp))) REPORT_ERROR();
    return a && b ? 1 : 0;
}

int european_super_entry(SUPER_CUP& trophy)
{
    const std::int32_t second = trophy.season_year == 1999 ? EUROPEAN_CUP_WINNERS_CUP : ::UEFA_CUP;
    return enter_two_winners(trophy, EUROPEAN_CHAMPIONS_CUP, second, false, "European Cup winner",
                             trophy.season_year == 1999 ? "Cup Winners' Cup winner" : "UEFA Cup winner");
}

int asian_super_entry(SUPER_CUP& trophy)
{
    return enter_two_winners(trophy, ASIAN_CHAMPIONS_CUP, ASIAN_CUP_WINNERS_CUP, true,
                             "Asian Club Championship winner or runner-up", "Asian Cup Winners' Cup winner");
}

int inter_american_entry(SUPER_CUP& trophy)
{
    return enter_two_winners(trophy, CONCACAF_CHAMPIONS_CUP, SOUTH_AMERICAN_COPA_LIBERTADORES, false,
                             "CONCACAF Champions Cup winner", "Copa Libertadores winner");
}

int world_club_entry(SUPER_CUP& trophy)
{
    return enter_two_winners(trophy, EUROPEAN_CHAMPIONS_CUP, SOUTH_AMERICAN_COPA_LIBERTADORES, false,
                             "European Cup winner", "Copa Libertadores winner");
}

KNOCKOUT_ROW with_kind(SUPER_CUP& trophy, std::uint8_t kind)
{
    KNOCKOUT_ROW round = trophy.row.knockout_row();
    round.kind = kind;
    return round;
}

KNOCKOUT_ROW european_super_round(SUPER_CUP& trophy) { return with_kind(trophy, 8); }

// The draw date "30 February" runs on into March: the 2nd, or the 1st in a leap year.
KNOCKOUT_ROW inter_american_round(SUPER_CUP& trophy)
{
    KNOCKOUT_ROW round = with_kind(trophy, 8);
    round.draw = inter_american_draw_day(trophy.season_year);
    round.first_rules = cup_rule_no_away_goals;
    round.replay_rules = cup_rule_no_away_goals | 3;
    return round;
}

KNOCKOUT_ROW asian_super_round(SUPER_CUP& trophy)
{
    KNOCKOUT_ROW round = with_kind(trophy, 6);
    round.first_rules = 0;
    round.replay_rules = 3;
    return round;
}

// The final's own values beyond its row.
struct FINAL_SETTINGS {
    const std::int32_t* record;
    std::uint8_t scope;
    std::uint8_t options;
    bool draws_at_turn;  // the draw and fixtures are made on the day of the roll-over
    bool turns_in_june;  // the Asian season turn
};

const FINAL_SETTINGS settings[] = {
    {&EUROPEAN_SUPER_CUP, comp_scope_international, 3, true, false},
    {&ASIAN_SUPER_CUP, comp_scope_international, 0, true, true},
    {&INTER_AMERICAN_CUP, comp_scope_international, 2, false, false},
    {&WORLD_CLUB_CUP, comp_scope_domestic, 3, false, false},
};

class ONE_OFF_FINAL : public SUPER_CUP {
public:
    ONE_OFF_FINAL(const SUPER_CUP_ROW& final_row, std::int16_t season_year, CLUB_COMP* competition)
        : SUPER_CUP(final_row)
    {
        for (const FINAL_SETTINGS& s : settings)
            if (s.record == final_row.record) own = &s;
        if (own) {
            scope = own->scope;
            options = own->options;
        }
        open_row(season_year, competition);
    }

    void start_new_season() override
    {
        if (own && own->turns_in_june && game_state().today.get_month() != Jun) return;
        SUPER_CUP::start_new_season();
        if (own && own->draws_at_turn && !round_table.empty() && !tie_table.empty()) schedule_round(0);
    }

    bool daily_update(const DATE& today, int evening) override
    {
        if (own && own->turns_in_june && evening && chain_completed() &&
            today == DATE::DATE_from_dmy(25, Jun, static_cast<std::uint16_t>(today.year)))
            start_new_season();
        // A final drawn long after its roll-over takes the winners known on its draw day: the continental
        // finals of the months between have been played by then.
        if (own && !own->draws_at_turn && evening == 0 && !round_table.empty() && !tie_table.empty() &&
            !tie_table[0].empty() && tie_table[0][0].state == tie_not_drawn && round_draw_date(0) == today)
            set_teams();
        return SUPER_CUP::daily_update(today, evening);
    }

private:
    const FINAL_SETTINGS* own = nullptr;
};

std::unique_ptr<SUPER_CUP> make_final(const SUPER_CUP_ROW& row, std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<ONE_OFF_FINAL>(row, season_year, record);
}

const SUPER_CUP_ROW one_off_finals_rows[] = {
    {.stem = "eur_super_cup", .record = &EUROPEAN_SUPER_CUP, .ruling_body = 1, .substitutes = 7,
     .draw = {4, Jul, 0, Sa}, .match = {24, Aug, 0, Fr}, .venue = 0x8000, .rules = 3,
     .set_teams = european_super_entry, .round = european_super_round, .make = make_final},
    {.stem = "asia_super_cup", .record = &ASIAN_SUPER_CUP, .ruling_body = 41, .substitutes = 7,
     .draw = {4, Jul, 0, Sa}, .match = {4, Aug, 0, Sa}, .legs = 2, .gap = 14, .set_teams = asian_super_entry,
     .round = asian_super_round, .make = make_final},
    {.stem = "inter_amer_cup", .record = &INTER_AMERICAN_CUP, .ruling_body = 2, .substitutes = 7, .draw = {},
     .match = {2, Sep, 0, We}, .legs = 2, .gap = 14, .winner_prize = 611122, .set_teams = inter_american_entry,
     .round = inter_american_round, .make = make_final},
    {.stem = "world_club_cup", .record = &WORLD_CLUB_CUP, .ruling_body = 14, .substitutes = 7,
     .draw = {20, Jul, 0, Sa}, .match = {15, Aug, 0, Tu}, .venue = 4, .rules = 3, .winner_prize = 550000,
     .set_teams = world_club_entry, .make = make_final},
};

}  // namespace

CUP_DAY inter_american_draw_day(int season_year)
{
    return is_leap_year(season_year) ? CUP_DAY{1, Mar, 0, Su} : CUP_DAY{2, Mar, 0, Su};
}

std::span<const SUPER_CUP_ROW> one_off_final_rows() { return one_off_finals_rows; }

}  // namespace eurocomp
