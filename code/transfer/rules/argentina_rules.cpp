/*
 * Limits how many players an Argentine club can take on during the second transfer window.
 * Completed transfers raise a counter kept per club, and daily_update clears it on the eve of that
 * window. can_sign and can_buy both read the counter and refuse before the base checks run, so the
 * three parts must agree that counter 0 holds purchases. The windows themselves are loaded once,
 * in the constructor.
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

// Counter 0: the purchases a club has made since the day before the second window opened.
class ARGENTINA_RULES final : public TRANSFER_RULES {
public:
    ARGENTINA_RULES() : TRANSFER_RULES(argentina_rules, ARGENTINA, -1)
    {
        foreign_player_limit_ = 5;
        load_windows();
    }

    void daily_update(const DATE& date) override
    {
        if (windows_.size() < 2) return;
        // The test is for equality with one exact day, so the reset depends on this method being
        // called for that date.
        if (TRANSFER_WINDOW::get_date(windows_[1].start, date.year).subtract_days(1) == date) reset_club_counters(ARGENTINA, 0);
    }
    void transfer_completed(const TRANSFER_OFFER& offer) override
    {
        const CLUB* club = database_tables().clubs.get(offer.buying_club);
        if (!club || !governs(*club)) return;
        if (std::uint8_t* purchases = club_counter(*club, 0)) ++*purchases;
    }
    int can_sign(const CLUB& club, const STAFF* person, const CLUB* other, const DATE& date, std::int16_t* code) override
    {
        const int window = open_window_number(date);
        // With no windows loaded this refusal is skipped and signing is judged by the base rules.
        if (window < 0 && !windows_.empty()) return refuse(code, 9);
        const std::uint8_t* purchases = club_counter(club, 0);
        // Counts of 0 and 1 pass, so the third arrival is the first one refused.
        if (window == 1 && purchases && *purchases >= 2) return refuse(code, 14);
        return base_can_sign(club, person, other, date, code);
    }
    int can_buy(const TRANSFER_OFFER& offer, const CLUB& club, const DATE& date, std::int16_t* code) override
    {
        const bool buyer = offer.buying_club == club.id;
        // A selling club that takes no players in exchange gains nobody, so neither the window nor
        // the count applies to it.
        if (!buyer && !offer.part_exchange) return base_can_buy(offer, club, date, code);
        const int window = open_window_number(date);
        if (window < 0 && !windows_.empty()) return refuse(code, 9);
        const std::uint8_t* purchases = club_counter(club, 0);
        const int arriving = buyer ? 1 : offer.part_exchange_size();
        // With one purchase already counted, an exchange bringing two players gives 1 + 2 = 3 and
        // is refused, while one player gives 2 and passes.
        if (window == 1 && (purchases ? *purchases : 0) + arriving > 2) return refuse(code, 14);
        return base_can_buy(offer, club, date, code);
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        if (match) limits.bytes[2] = 5;
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_argentina_rules() { return ARGENTINA < 0 ? nullptr : std::make_unique<ARGENTINA_RULES>(); }
