/*
 * Adds Norway's registration timing to the base eligibility check and words its own deadline news.
 * Signing and buying stay with the base class. The constructor must load the windows, because
 * eligibility reads the first one's closing date.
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
#include "code/services/contracts.h"
#include "code/services/service_slot.h"

namespace {

class NORWAY_RULES final : public TRANSFER_RULES {
public:
    NORWAY_RULES() : TRANSFER_RULES(norway_rules, NORWAY, -1)
    {
        // post_deadline_news drops kind 3 items for window numbers from this value up, so 0
        // silences the opening news of every window.
        quiet_openings_from_ = 0;
        loan_deadline_format_ = dutch_loan_deadline_text;
        load_windows();
    }

    // Registered after the first window closed in the match's year: too late; joined under three days ago: not yet.
    std::uint8_t check_eligibility(const STAFF& person, const RULES_MATCH& match) override
    {
        // Friendlies, reserve matches and matches without a competition skip the base check too,
        // so no trial or loan reason is given for them.
        if (match.comp_id < 0 || is_friendly_or_reserve(match.comp_id)) return 0;
        const DATE today = game_state().today;
        const DATE joined = person.club_joined;
        // Strictly after: a player who joined on the closing day itself may play.
        if (!windows_.empty() && joined.is_after(TRANSFER_WINDOW::get_date(windows_[0].end, today.year))) return 5;
        // Players on loan are exempt from the wait. For others, 2 days since joining gives reason
        // 2, while 3 days passes.
        if (!service<CONTRACT_MANAGER_SERVICES>().has_loan_contract(person) && today.days_since(joined) < 3) return 2;
        return base_check_eligibility(person, match);
    }
    void get_registration_limits(const RULES_MATCH*, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        limits.bytes[1] = 2;
    }
    int get_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT& text) override
    {
        const int kind = item.get_field(1);
        // Headlines and the kind 3 body keep the shared wording and get no nation link.
        if (!full || kind == 3) return TRANSFER_RULES::get_deadline_news_text(item, full, text);
        const int written = kind == 2 ? write_deadline_body(item, text, "The deadline for {}<%s - Nationality(e.g.Belgian)>{} transfers is next week.", 14)
                                      : write_deadline_body(item, text, base_deadline_format(kind), 2);
        // The link is added only once a body was written; an unknown kind has no format, so it
        // ends here with 0.
        return written && add_nation_link(item, text);
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_norway_rules() { return NORWAY < 0 ? nullptr : std::make_unique<NORWAY_RULES>(); }
