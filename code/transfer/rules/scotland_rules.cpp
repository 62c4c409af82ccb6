/*
 * Changes eligibility, registration limits and loans for Scotland, while signing and buying use
 * the base checks. Eligibility tests cup ties before the base reasons. The loan check replaces the
 * base one entirely, so it depends on divisions and not on windows.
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

class SCOTLAND_RULES final : public TRANSFER_RULES {
public:
    SCOTLAND_RULES() : TRANSFER_RULES(scotland_rules, SCOTLAND, -1)
    {
        // Turns off the base check's reason 3 for players on a trial contract.
        trialists_may_play_ = 1;
        load_windows();
    }

    std::uint8_t check_eligibility(const STAFF& person, const RULES_MATCH& match) override
    {
        // With a gap of 2, an appearance for another club in round 2 bars him in rounds up to 3;
        // from round 4 he may play.
        if (is_cup_tied(person, match, {SCOTTISH_CUP, SCOTTISH_LEAGUE_CUP}, 2)) return 1;
        return base_check_eligibility(person, match);
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        // Without this division in the database its index is negative, and a match or club without
        // a competition could otherwise equal it.
        if (!match || SCOTTISH_PREMIER_DIVISION < 0) return;
        const CLUB* club = match->clubs[0];
        // For a reserve competition the first club's division decides; the second club is not
        // consulted.
        if (is_reserve_comp(match->comp_id) && club && club->division == SCOTTISH_PREMIER_DIVISION) {
            limits.bytes[22] = 21;
            limits.bytes[23] = 3;
        } else if (match->comp_id == SCOTTISH_PREMIER_DIVISION) {
            limits.bytes[6] = 21;
            limits.bytes[8] = 2;
        }
    }
    int can_loan(const CLUB& club, const STAFF& person, std::string* message, std::int16_t* code) override
    {
        set_code(code, 0);
        const CLUB* lender = database_tables().clubs.get(person.club);
        // Both clubs must be in the premier division; sharing a lower division does not block the
        // loan. A person without a club has no lender and passes.
        if (lender && club.division >= 0 && lender->division == club.division && club.division == SCOTTISH_PREMIER_DIVISION) {
            write_message(message, comp_message("Players may not be loaned between clubs in the {}<%s - Competition(e.g.English Premier Division)>{}.",
                                                club.division));
            return refuse(code, 29);
        }
        return 1;
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_scotland_rules() { return SCOTLAND < 0 ? nullptr : std::make_unique<SCOTLAND_RULES>(); }
