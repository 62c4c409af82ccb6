/*
 * Restricts Germany's winter window by division and level, blocks most early ends to loans within
 * the country, and words the deadline news. Offers reach can_sign through the shared helper called
 * by can_buy, so the window rules are written once. Whatever passes them still has to satisfy the
 * base signing check.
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

class GERMANY_RULES final : public TRANSFER_RULES {
public:
    GERMANY_RULES() : TRANSFER_RULES(germany_rules, GERMANY, -1)
    {
        quiet_openings_from_ = 1;
        next_window_ = NEXT_WINDOW::season_end;
        load_windows();
    }

    int can_buy(const TRANSFER_OFFER& offer, const CLUB& club, const DATE& date, std::int16_t* code) override
    {
        // A change to can_sign therefore changes the verdict on offers as well as on direct
        // signings.
        return can_buy_through_signing(offer, club, date, code);
    }
    // The winter window is for the two Bundesliga divisions, and not for buying from a German club no higher.
    int can_sign(const CLUB& club, const STAFF* person, const CLUB* other, const DATE& date, std::int16_t* code) override
    {
        const int window = open_window_number(date);
        if (window < 0) return refuse(code, 9);
        if (window == 1) {
            // A club with no division fails this test even if one of the division constants is
            // negative.
            const bool bundesliga = club.division >= 0 && (club.division == GERMAN_FIRST_DIVISION || club.division == GERMAN_SECOND_DIVISION);
            if (!bundesliga) return refuse(code, 9);
            // Levels are compared as numbers: seller 2 and buyer 2 is refused, seller 3 and buyer
            // 2 passes. Players with no other club, or from a club in another nation, are not held
            // back here.
            if (other && other->nation == club.nation && division_level(*other) <= division_level(club)) return refuse(code, 9);
        }
        return base_can_sign(club, person, other, date, code);
    }
    void get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits) override
    {
        limits.clear();
        // The league cup gets 3 and other matches get 5; without a match the slot stays as clear
        // left it.
        if (match) limits.bytes[5] = match->comp_id >= 0 && match->comp_id == GERMAN_LEAGUE_CUP ? 3 : 5;
    }
    int can_recall(const CLUB& club, const STAFF& person, std::string* message, const DATE*, int flag) override
    {
        // A nonzero flag permits the recall before any club is looked at.
        if (flag) return 1;
        const CLUB* present = database_tables().clubs.get(person.club);
        // The ban covers players now at a German club. One at a foreign club, or whose club cannot
        // be found, can be recalled.
        if (!present || present->nation != GERMANY) return 1;
        // The wording depends on who is asking: the club where the player now is would be sending
        // him back, and the other would be recalling him.
        write_message(message, nation_message(present->id == club.id
                                                  ? "Players on loan from other {}<%s - Nationality(e.g.German)>{} clubs cannot be sent back until the end of the loan."
                                                  : "Players on loan to other {}<%s - Nationality(e.g.German)>{} clubs cannot be recalled.",
                                              GERMANY, 2));
        return 0;
    }
    int get_deadline_news_text(const NEWS_ITEM& item, int full, COMP_TEXT& text) override
    {
        const int kind = item.get_field(1);
        if (!full || kind == 3) return TRANSFER_RULES::get_deadline_news_text(item, full, text);
        // Field 2 being 0 selects form 14 for any kind that gets this far, including a deadline
        // that has passed.
        const int form = item.get_field(2) == 0 ? 14 : 2;
        const char* format = kind == 0 ? "The transfer deadline for {}<%s - Nationality(e.g.French)>{} clubs has passed."
                           : kind == 1 ? "The transfer deadline for {}<%s - Nationality(e.g.Italian)>{} clubs is today."
                           : kind == 2 ? "The transfer deadline for {}<%s - Nationality(e.g.English)>{} clubs is next week."
                                       : nullptr;
        // A kind outside 0 to 3 arrives here with a null format.
        return write_deadline_body(item, text, format, form);
    }
};

}  // namespace

std::unique_ptr<TRANSFER_RULES> make_germany_rules() { return GERMANY < 0 ? nullptr : std::make_unique<GERMANY_RULES>(); }
