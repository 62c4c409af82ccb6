/*
 * Applies Spain's non-EU caps by division, limits loans within a division and relaxes eligibility
 * for friendlies and reserve matches. Signing, buying and competitive eligibility continue into
 * the base checks after the tests here. Loans go the other way round: the base check comes first
 * and the Spanish test follows only if it passes. The windows loaded by the constructor serve both
 * the signing and loan deadlines.
 */
#include <memory>

#include "base/comp_text.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/transfer/rules/nation_rules.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/transfer_offer.h"
#include "code/services/service_slot.h"

namespace {

class SPAIN_RULES final : public TRANSFER_RULES {
public:
    SPAIN_RULES() : TRANSFER_RULES(spain_rules, SPAIN, -1)
    {
        loan_deadline_format_ = loan_deadline_text;
        // For a club whose nation is Spain, base_can_sign replaces this value with
        // spanish_non_eu_limit.
        non_eu_player_limit_ = 6;
        load_windows();
    }

    int can_sign(const CLUB& club, const STAFF* person, const CLUB* other, const DATE& date, std::int16_t* code) override
    {
        if (!find_open_window(date)) return refuse(code, 9);
        const bool counted = club.division < 0 || club.division == SPANISH_FIRST_DIVISION || club.division == SPANISH_SECOND_DIVISION;
        // The person is not in the count yet: a first-division club may sign at 3 non-EU players
        // and is refused at 4, a second-division club at 3.
        if (counted && person && is_non_eu_at(*person, club) && count_squad(club, squad_non_eu) >= spanish_non_eu_limit(club))
            return refuse(code, 21);
        return base_can_sign(club, person, other, date, code);
    }
    int can_buy(const TRANSFER_OFFER& offer, const CLUB& club, const DATE& date, std::int16_t* code) override
    {
        const int arriving = non_eu_arrivals(offer, club);
        // Arrivals are added before comparing: 3 in the squad and 1 arriving makes 4, allowed in
        // the first division but too many in the second.
        if (arriving > 0 && count_squad(club, squad_non_eu) + arriving > spanish_non_eu_limit(club)) return refuse(code, 21);
        // The window is tested in there, for the buyer only, so code 21 takes precedence over 9.
        return base_can_buy(offer, club, date, code);
    }
    std::uint8_t check_eligibility(const STAFF& person, const RULES_MATCH& match) override
    {
        if (is_friendly_or_reserve(match.comp_id)) return 0;
        return base_check_eligibility(person, match);
    }
    // Three non-EU players in the top division and the cup; the second division two; below, none counted.
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        // A negative competition must stop here, or it could equal the index of a Spanish
        // competition that is not in the database.
        if (!match || match->comp_id < 0) return;
        if (match->comp_id == SPANISH_FIRST_DIVISION || match->comp_id == SPANISH_CUP || match->comp_id == SPANISH_SUPER_CUP)
            limits.bytes[5] = 3;
        else if (match->comp_id == SPANISH_SECOND_DIVISION)
            limits.bytes[5] = 2;
    }
    int can_loan(const CLUB& club, const STAFF& person, std::string* message, std::int16_t* code) override
    {
        // A closed window is refused in the base check, which has then already set the message and
        // code 9.
        if (!TRANSFER_RULES::can_loan(club, person, message, code)) return 0;
        const CLUB* lender = database_tables().clubs.get(person.club);
        // Strictly more than 5: five league games still allow the loan, the sixth blocks it. Clubs
        // in different divisions, or without one, are not restricted.
        if (lender && club.division >= 0 && lender->division == club.division && league_games_this_season(person, club.division) > 5) {
            write_message(message, nation_name_message("Players who have played more than 5 league games may not be loaned between clubs in the same division in {}<%s - Nation(e.g.Spain)>{}.",
                                                       SPAIN));
            return refuse(code, 31);
        }
        return 1;
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_spain_rules() { return SPAIN < 0 ? nullptr : std::make_unique<SPAIN_RULES>(); }
