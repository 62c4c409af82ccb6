/*
 * Decides who may sign players in each of Belgium's three windows and words the deadline news. An
 * offer is judged by can_buy through the shared signing helper, which keeps the window rules in
 * can_sign alone. can_sign refuses outside the windows, narrows the second and third ones, and
 * leaves the rest to the base check.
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

class BELGIUM_RULES final : public TRANSFER_RULES {
public:
    BELGIUM_RULES() : TRANSFER_RULES(belgium_rules, BELGIUM, -1)
    {
        quiet_openings_from_ = 1;
        foreign_player_limit_ = 255;
        non_eu_player_limit_ = 255;
        next_window_ = NEXT_WINDOW::season_end;
        load_windows();
    }

    int can_buy(const TRANSFER_OFFER& offer, const CLUB& club, const DATE& date, std::int16_t* code) override
    {
        return can_buy_through_signing(offer, club, date, code);
    }
    // The winter window keeps lower Belgian clubs' players from clubs above them; the late window is for
    // top-division clubs signing from abroad.
    int can_sign(const CLUB& club, const STAFF* person, const CLUB* other, const DATE& date, std::int16_t* code) override
    {
        const int window = open_window_number(date);
        if (window < 0) return refuse(code, 9);
        // The test for a negative division keeps a club without one from matching a division
        // constant that is itself negative.
        const bool top = club.division >= 0 && club.division == BELGIAN_FIRST_DIVISION;
        // A Belgian seller outside the top division is refused when its level is unknown or not
        // above the buyer's number: seller 1 and buyer 2 is refused, as is 2 and 2, while 3 and 2
        // passes.
        if (window == 1 && other && other->nation == BELGIUM && !(other->division >= 0 && other->division == BELGIAN_FIRST_DIVISION) &&
            club.division >= 0 && (division_level(*other) < 0 || division_level(*other) <= division_level(club)))
            return refuse(code, 9);
        // A top-division club can still sign a player who comes with no other club here.
        if (window == 2 && (!top || (other && other->nation == BELGIUM))) return refuse(code, 9);
        return base_can_sign(club, person, other, date, code);
    }
    void get_registration_limits(const RULES_MATCH*, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        limits.bytes[6] = 21;
        limits.bytes[8] = 2;
    }
    int get_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT& text) override
    {
        const int kind = item.get_field(1);
        if (!full || kind == 3) return TRANSFER_RULES::get_deadline_news_text(item, full, text);
        // Form 14 needs both a kind other than 0 and a 0 in field 2; a passed deadline therefore
        // uses form 2 for any window.
        const int form = kind != 0 && item.get_field(2) == 0 ? 14 : 2;
        return write_deadline_body(item, text, base_deadline_format(kind), form);
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_belgium_rules() { return BELGIUM < 0 ? nullptr : std::make_unique<BELGIUM_RULES>(); }
