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

// A player's registration byte for the European competitions when his club has put him on its list.
constexpr std::int8_t registered_for_europe = 2;

// The continent's club competitions: no windows, and players of 22 or over only from the club's list.
class EURO_RULES final : public TRANSFER_RULES {
public:
    EURO_RULES() : TRANSFER_RULES(euro_rules, -1, EUROPE) {}

    std::uint8_t check_eligibility(const STAFF& person, const RULES_MATCH& match) override
    {
        const CLUB* club = database_tables().clubs.get(person.club);
        if (club && person.european_squad_status != registered_for_europe && get_age_at_date(&person, game_state().today) >= 22 &&
            has_registered_list(*club))
            return 8;
        return base_check_eligibility(person, match);
    }

private:
    // The list binds once the club has registered anyone.
    static bool has_registered_list(const CLUB& club)
    {
        const DATABASE_TABLES& t = database_tables();
        for (int i = 0; i < 50; ++i) {
            const STAFF* member = t.staff.get(club.squad[i]);
            if (member && member->european_squad_status == registered_for_europe) return true;
        }
        return false;
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_euro_rules() { return EUROPE < 0 ? nullptr : std::make_unique<EURO_RULES>(); }
