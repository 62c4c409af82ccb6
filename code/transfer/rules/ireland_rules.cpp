/*
 * Applies Ireland's loan limits and cup ties. Completed loans raise counter 0 of the borrowing
 * club, daily_update clears it once a year, and can_loan refuses when it is full or when both
 * clubs share a division.
 */
#include <memory>

#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/transfer_offer.h"

namespace {

// Counted from zero, this is 20 June in a common year and 19 June in a leap year.
constexpr int loan_count_reset_day = 170;

class IRELAND_RULES final : public TRANSFER_RULES {
public:
    IRELAND_RULES() : TRANSFER_RULES(ireland_rules, REPUBLIC_OF_IRELAND, -1)
    {
        next_window_ = NEXT_WINDOW::season_end;
        load_windows();
    }

    void daily_update(const DATE& date) override
    {
        if (date.day == loan_count_reset_day) reset_club_counters(REPUBLIC_OF_IRELAND, 0);
    }
    void loan_completed(const TRANSFER_OFFER& offer) override
    {
        const CLUB* club = database_tables().clubs.get(offer.buying_club);
        // Loans to clubs under other rules leave the counter alone.
        if (!club || !governs(*club)) return;
        if (std::uint8_t* loans = club_counter(*club, 0)) ++*loans;
    }
    std::uint8_t check_eligibility(const STAFF& person, const RULES_MATCH& match) override
    {
        // The three cups are passed as one list, and a tie returns 1 ahead of the base check.
        if (is_cup_tied(person, match, {IRISH_LEAGUE_CUP, IRISH_SENIOR_CHALLENGE_CUP, IRISH_SUPER_CUP})) return 1;
        return base_check_eligibility(person, match);
    }
    int can_loan(const CLUB& club, const STAFF& person, std::string* message, std::int16_t* code) override
    {
        set_code(code, 0);
        const std::uint8_t* loans = club_counter(club, 0);
        // Nine loans fill the season, so the tenth is refused. This test comes first, so a club
        // that breaks both rules is given code 30 and not 29.
        if (loans && *loans >= 9) {
            write_message(message, club_message("{}<%s - Club(e.g.Newcastle)>{} are not allowed to loan more than nine players in a season.", club));
            return refuse(code, 30);
        }
        const CLUB* lender = database_tables().clubs.get(person.club);
        // The division must be real, since two clubs without one would otherwise count as being in
        // the same division.
        if (lender && club.division >= 0 && lender->division == club.division) {
            write_message(message, nation_name_message("Players may not be loaned between clubs in the same division in {}<%s - Nation(e.g.Denmark)>{}.",
                                                       club.nation));
            return refuse(code, 29);
        }
        // The base can_loan is not consulted, so the two tests above are the whole of the rule.
        return 1;
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_ireland_rules()
{
    return REPUBLIC_OF_IRELAND < 0 ? nullptr : std::make_unique<IRELAND_RULES>();
}
