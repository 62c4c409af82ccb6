/*
 * Applies Portugal's non-EU cap, which depends on the club's division, before handing signings and
 * purchases to the base checks. The cap comes from one helper, so both paths agree on it. The
 * windows are loaded on construction and consulted by both.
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

namespace {

int portuguese_non_eu_limit(const CLUB& club)
{
    // The test for >= 0 keeps a club without a division from matching a competition whose index is
    // negative because it is not in the database.
    if (club.division >= 0 && club.division == PORTUGUESE_PREMIER_DIVISION) return 6;
    if (club.division >= 0 && club.division == PORTUGUESE_SECOND_DIVISION) return 5;
    return 4;
}

class PORTUGAL_RULES final : public TRANSFER_RULES {
public:
    PORTUGAL_RULES() : TRANSFER_RULES(portugal_rules, PORTUGAL, -1) { load_windows(); }

    int can_sign(const CLUB& club, const STAFF* person, const CLUB* other, const DATE& date, std::int16_t* code) override
    {
        if (!find_open_window(date)) return refuse(code, 9);
        // The person is not yet in the count, so a top-division club may sign at 5 non-EU players
        // but not at 6.
        if (person && is_non_eu_at(*person, club) && count_squad(club, squad_non_eu) >= portuguese_non_eu_limit(club)) return refuse(code, 21);
        return base_can_sign(club, person, other, date, code);
    }
    int can_buy(const TRANSFER_OFFER& offer, const CLUB& club, const DATE& date, std::int16_t* code) override
    {
        // Here the arrivals are added, hence > instead of >=: 5 in the squad and 1 arriving makes
        // 6, which passes in the top division; 2 arriving makes 7 and is refused.
        if (non_eu_arrivals(offer, club) > 0 && count_squad(club, squad_non_eu) + non_eu_arrivals(offer, club) > portuguese_non_eu_limit(club))
            return refuse(code, 21);
        if (offer.buying_club == club.id && !find_open_window(date)) return refuse(code, 9);
        return base_can_buy(offer, club, date, code);
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        // A match without a competition falls to 4, as the index must be valid before it can equal
        // the cup's.
        if (match) limits.bytes[1] = match->comp_id >= 0 && match->comp_id == PORTUGUESE_CUP ? 3 : 4;
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_portugal_rules() { return PORTUGAL < 0 ? nullptr : std::make_unique<PORTUGAL_RULES>(); }
