/*
 * Holds French clubs to one transfer signing and one free-agent signing in the second window.
 * transfer_completed raises one of two counters, daily_update clears both on the eve of the
 * window, and can_sign and can_buy refuse once the matching counter is used. The same choice of
 * counter has to be made in all of these places, or a signing would be charged to one allowance
 * and tested against the other. The rest adjusts registration limits, recalls and deadline news.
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

// Counter 0: transfer signings in the second window; counter 1: free-agent signings in it.
class FRANCE_RULES final : public TRANSFER_RULES {
public:
    FRANCE_RULES() : TRANSFER_RULES(france_rules, FRANCE, -1)
    {
        next_window_ = NEXT_WINDOW::season_end;
        loan_deadline_format_ = loan_deadline_text;
        load_windows();
    }

    void daily_update(const DATE& date) override
    {
        // The window at index 1 is read below, so a shorter list must leave first.
        if (windows_.size() < 2) return;
        if (TRANSFER_WINDOW::get_date(windows_[1].start, date.year).subtract_days(1) == date) {
            // Both allowances belong to the same window and therefore start again together.
            reset_club_counters(FRANCE, 0);
            reset_club_counters(FRANCE, 1);
        }
    }
    void transfer_completed(const TRANSFER_OFFER& offer) override
    {
        const CLUB* club = database_tables().clubs.get(offer.buying_club);
        if (!club || !governs(*club)) return;
        // A contract-only offer goes to counter 1, the free-agent allowance, and any other offer
        // to counter 0.
        if (std::uint8_t* count = club_counter(*club, offer.contract_only ? 1 : 0)) ++*count;
    }
    int can_sign(const CLUB& club, const STAFF* person, const CLUB* other, const DATE& date, std::int16_t* code) override
    {
        const int window = open_window_number(date);
        if (window < 0) return refuse(code, 9);
        if (window == 1) {
            // No offer is at hand here, so a missing other club is what marks a free agent.
            const std::uint8_t* count = club_counter(club, other ? 0 : 1);
            if (count && *count > 0) return refuse(code, other ? 16 : 15);
        }
        return base_can_sign(club, person, other, date, code);
    }
    int can_buy(const TRANSFER_OFFER& offer, const CLUB& club, const DATE& date, std::int16_t* code) override
    {
        // A club that is not the buyer goes straight to the base check, as does a buyer outside
        // the second window.
        if (offer.buying_club == club.id && open_window_number(date) == 1) {
            const bool free_agent = offer.contract_only != 0;
            const std::uint8_t* count = club_counter(club, free_agent ? 1 : 0);
            // A count of 0 gives 0 + 1 = 1 and passes; a count of 1 gives 2 and is refused. A
            // missing counter is treated as 0.
            if ((count ? *count : 0) + 1 > 1) return refuse(code, free_agent ? 15 : 16);
        }
        return base_can_buy(offer, club, date, code);
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        // The second division gets 2 and other matches get 4, including those with no competition.
        if (match) limits.bytes[5] = match->comp_id >= 0 && match->comp_id == FRENCH_SECOND_DIVISION ? 2 : 4;
    }
    // Loans can be ended at any time, whatever the date or the flag.
    int can_recall(const CLUB&, const STAFF&, std::string*, const DATE*, int) override { return 1; }
    void post_deadline_news(const TRANSFER_WINDOW_DATE& entry, int kind, int year) override
    {
        // Window numbers start at 0, so it is the third window whose deadline news is held back.
        if (entry.window_number == 2) return;
        TRANSFER_RULES::post_deadline_news(entry, kind, year);
    }
    int get_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT& text) override
    {
        const int kind = item.get_field(1);
        if (!full || kind == 3) return TRANSFER_RULES::get_deadline_news_text(item, full, text);
        const char* format = kind == 0 ? "The transfer deadline for {}<%s - Nationality(e.g.French)>{} clubs has passed."
                           : kind == 1 ? "The transfer deadline for {}<%s - Nationality(e.g.French)>{} clubs is today."
                           : kind == 2 ? "The transfer deadline for {}<%s - Nationality(e.g.Belgian)>{} clubs is next week."
                                       : nullptr;
        // The nation link is added only after the body has been written, and the result is true
        // only if both succeed.
        return write_deadline_body(item, text, format, 2) && add_nation_link(item, text);
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_france_rules() { return FRANCE < 0 ? nullptr : std::make_unique<FRANCE_RULES>(); }
