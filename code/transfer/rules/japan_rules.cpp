/*
 * Applies Japan's transfer rules on top of the shared base checks. The constructor loads the
 * transfer windows, which the later checks consult. Signing and buying test the foreign cap and
 * the window here, then pass on to the base versions, which may still refuse with codes of their
 * own.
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

constexpr int most_foreign_players = 5;

class JAPAN_RULES final : public TRANSFER_RULES {
public:
    JAPAN_RULES() : TRANSFER_RULES(japan_rules, JAPAN, -1) { load_windows(); }

    int can_sign(const CLUB& club, const STAFF* person, const CLUB* other, const DATE& date, std::int16_t* code) override
    {
        // The window comes before the cap, so a closed window gives code 9 even when the squad is
        // also full of foreigners.
        if (!find_open_window(date)) return refuse(code, 9);
        // The count leaves the person out, hence >=: with 4 foreigners in the squad he passes,
        // with 5 he is refused. A null person skips the cap.
        if (person && is_foreign_at(*person, club) && count_squad(club, squad_foreign) >= most_foreign_players) return refuse(code, 17);
        return base_can_sign(club, person, other, date, code);
    }
    // The club's foreign players after the deal: arrivals less the foreigners who leave in it.
    int can_buy(const TRANSFER_OFFER& offer, const CLUB& club, const DATE& date, std::int16_t* code) override
    {
        const DATABASE_TABLES& t = database_tables();
        const bool buyer = offer.buying_club == club.id;
        const STAFF* player = t.staff.get(offer.player);
        int part_exchange_foreign = 0;
        if (offer.part_exchange)
            for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange) {
                const STAFF* person = t.staff.get(entry.person);
                if (person && is_foreign_at(*person, club)) ++part_exchange_foreign;
            }
        const int player_foreign = player && is_foreign_at(*player, club) ? 1 : 0;
        // For the buyer, a foreign player in and one foreigner given in exchange is 1 - 1 = 0, so
        // even a full club may deal. For the seller, two foreigners in for one out is 2 - 1 = 1.
        const int change = buyer ? player_foreign - part_exchange_foreign : part_exchange_foreign - player_foreign;
        if ((buyer || part_exchange_foreign > 0) && change > 0 && count_squad(club, squad_foreign) + change > most_foreign_players)
            return refuse(code, 17);
        // Only the buyer needs an open window, and code 17 takes precedence over 9.
        if (buyer && !find_open_window(date)) return refuse(code, 9);
        return base_can_buy(offer, club, date, code);
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        if (match) limits.bytes[2] = 4;
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_japan_rules() { return JAPAN < 0 ? nullptr : std::make_unique<JAPAN_RULES>(); }
