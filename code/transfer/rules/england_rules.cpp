/*
 * Enforces England's loan limits, cup ties and the timing of a young player's next move.
 * loan_completed counts incoming loans per club in counter 0, daily_update clears that count once
 * a year, and can_loan reads it along with the number of players now on loan at the club. Cases
 * these rules do not decide are passed to the base class.
 */
#include <memory>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/transfer_offer.h"
#include "code/database/people_order.h"

namespace {

// 20 June in a common year: the day the season's loan counts start again.
constexpr int loan_count_reset_day = 170;
// 19 June 1998 as a day of the year: from then on a young player's next move waits for the season's end.
constexpr int young_player_cut_off_day = 169;

class ENGLAND_RULES final : public TRANSFER_RULES {
public:
    ENGLAND_RULES() : TRANSFER_RULES(england_rules, ENGLAND, -1)
    {
        loan_deadline_format_ = loan_deadline_text;
        load_windows();
    }

    void daily_update(const DATE& date) override
    {
        // Day numbers count from zero, so in a leap year day 170 falls on 19 June instead of 20
        // June.
        if (date.day == loan_count_reset_day) reset_club_counters(ENGLAND, 0);
    }
    void loan_completed(const TRANSFER_OFFER& offer) override
    {
        const CLUB* club = database_tables().clubs.get(offer.buying_club);
        // The borrowing club may belong to another nation's rules, and its loans must not be
        // counted here.
        if (!club || !governs(*club)) return;
        if (std::uint8_t* loans = club_counter(*club, 0)) ++*loans;
    }
    std::uint8_t check_eligibility(const STAFF& person, const RULES_MATCH& match) override
    {
        // Both cups are given in one list, and a tie returns 1 before the base check is reached.
        if (is_cup_tied(person, match, {ENGLISH_FA_CUP, ENGLISH_LEAGUE_CUP})) return 1;
        return base_check_eligibility(person, match);
    }
    void get_registration_limits(const RULES_MATCH*, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        limits.bytes[1] = 3;
    }
    int can_loan(const CLUB& club, const STAFF& person, std::string* message, std::int16_t* code) override
    {
        set_code(code, 0);
        const CLUB* lender = database_tables().clubs.get(person.club);
        // Two clubs that both lack a division have equal values too, which is why a negative
        // division is ruled out.
        if (lender && lender->division == club.division && club.division >= 0 && club.division == ENGLISH_PREMIER_DIVISION) {
            write_message(message, comp_message("Players may not be loaned between clubs in the {}<%s - Competition(e.g.English Premier Division)>{}.",
                                                club.division));
            return refuse(code, 29);
        }
        const std::uint8_t* loans = club_counter(club, 0);
        // This counts loans completed since the reset, so a player who has already gone back still
        // uses up a place; nine pass and the tenth is refused.
        if (loans && *loans >= 9) {
            write_message(message, club_message("{}<%s - Club(e.g.Newcastle)>{} are not allowed to loan more than nine players in a season.", club));
            return refuse(code, 30);
        }
        // Unlike the season count, this looks at the present squad, so it also covers loans that
        // began before the reset.
        if (count_squad(club, squad_loaned_in) >= 9) {
            write_message(message, club_message("{}<%s - Club(e.g.Newcastle)>{} are not allowed to loan more than nine players at any one time.", club));
            return refuse(code, 38);
        }
        return TRANSFER_RULES::can_loan(club, person, message, code);
    }
    // A player under 24, from 19 June on: the next month, with the season counted as ending three months later.
    void get_next_window_start(const CLUB& club, const STAFF* person, int* month, int* year, int* end_month, int* end_year) override
    {
        const DATE today = game_state().today;
        if (!person || today.day < young_player_cut_off_day || get_age_at_date(person, today) >= 24) {
            TRANSFER_RULES::get_next_window_start(club, person, month, year, end_month, end_year);
            return;
        }
        // Months run from 0 to 11: in December 11 + 1 = 12 becomes 0 and the year moves on.
        int m = today.get_month() + 1;
        int y = today.year;
        if (m > 11) {
            m = 0;
            ++y;
        }
        // In October m is 10, so em is 13 and becomes 1, which is February of the next year. The
        // year is carried on from y, not from today, so that a December start is not counted a
        // year short.
        int em = m + 3;
        int ey = y;
        if (em > 11) {
            em -= 12;
            ++ey;
        }
        // A caller may pass null for a value it does not need.
        if (month) *month = m;
        if (year) *year = y;
        if (end_month) *end_month = em;
        if (end_year) *end_year = ey;
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_england_rules() { return ENGLAND < 0 ? nullptr : std::make_unique<ENGLAND_RULES>(); }
