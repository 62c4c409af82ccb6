// A manager's ultimatum to his board: after a refused request he demands it again or he resigns. The rumour
// may reach the press first; the board then agrees, refuses and lets him go, refuses but keeps him, or excuses
// the outburst of a manager new to the game, and reports it with news 6031.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/comp_text.h"
#include "base/date.h"
#include "base/langlib.h"
#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/manager/board_view.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/comp_team_stats.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"

namespace {

// The floor is 1, not 0, and the ceiling of 10000 keeps the result within the signed 16-bit value
// that issue_ultimatum casts it to.
int clamp_confidence(int value) { return std::clamp(value, 1, 10000); }

int ultimatums_days_in_job(const STAFF& person) { return game_state().today.days_since(DATE(person.club_joined)); }

// The club's standing against the place its board expects: positive above it (a signed byte).
int league_standing(const CLUB& club, const MANAGER_CONFIDENCE& c)
{
    // A club without division statistics counts as exactly on target, so 0 satisfies the tests for
    // s >= 0 but not those for s > 2.
    const COMP_TEAM_STATS* line = board_view::division_stats(club);
    if (!line) return 0;
    // A target of 6 and an actual position of 3 gives 3; a target of 3 and a position of 6 gives
    // -3.
    return static_cast<std::int8_t>(c.target_position - line->position);
}

int nation_strength(const CLUB& club)
{
    const NATION* nation = database_tables().nations.get(club.nation);
    // A club whose nation can't be found gets 0, which puts it in the lowest bracket of the size
    // formulas below.
    return nation ? nation->standing : 0;
}

// Second sides have their stadium and training requirements halved, both in the news fields and in
// the board's decision.
bool is_second_side(const CLUB& club) { return club.professional_status == 3; }

int stadium_capacity(const CLUB& club)
{
    const STADIUM* ground = database_tables().stadiums.get(club.stadium);
    return ground ? static_cast<int>(ground->capacity) : 0;
}

// Fields 9 and 10 of the news: the stadium below what the club's standing calls for, the training
// facilities below what its reputation calls for.
bool stadium_too_small(const CLUB& club)
{
    const int n = nation_strength(club), Q = club.reputation;
    // With n 16 and Q 6000 the need is 3 * 6000 + 5000 = 23000 seats, or 11500 for a second side.
    // With Q 4000 the formula gives 17000, but the next line caps it at 5000, which a second side
    // halves to 2500.
    int needed = n > 14 ? 3 * Q + 5000 : n > 8 ? 2 * Q + 2500 : 2 * Q + 1250;
    if (Q < 4250 && needed > 5000) needed = 5000;
    if (is_second_side(club)) needed = static_cast<int>(needed * 0.5);
    return stadium_capacity(club) < needed;
}

bool facilities_too_poor(const CLUB& club)
{
    const int Q = club.reputation, F = club.training_facilities;
    // The two limits overlap: at Q 5000 a level of 12 is enough, while at Q 6000 the same 12 is
    // too poor because 14 is needed. At Q 4250 or below the answer is false whatever the level.
    return (Q > 4250 && F < 10) || (Q > 5750 && F < 14);
}

// The chairman's staff data and attributes; the fallbacks apply without them.
struct CHAIRMAN {
    const STAFF* person = nullptr;
    const NON_PLAYER* data = nullptr;
    int patience() const { return data ? chairman_patience(*data) : 0; }
    // Ambition is read from the staff record rather than from the non-player data, so it can be
    // set while patience and business fall back to 0.
    int ambition() const { return person ? person->personal_87 : 0; }
    int business() const { return data ? board_view::business_acumen(*data) : 0; }
};
CHAIRMAN ultimatums_chairman_of(const CLUB& club)
{
    CHAIRMAN c;
    c.person = board_view::chairman_of(club);
    // A non-null data pointer implies a non-null person, which lets callers test data alone before
    // they use both.
    c.data = c.person ? database_tables().non_players.get(c.person->non_player) : nullptr;
    return c;
}

// The outcome when the board's answer goes by the money already spent (transfer funds and wages).
int spent_money_answer(const MANAGER_CONFIDENCE& c, int s, int h, int bar, int Q, int M, int margin)
{
    // This helper returns 2 or 3 and never agrees. Past this test a standing above 2 is enough to
    // keep the job; otherwise reputation must exceed both limits. With Q 7000, M 250, margin 750
    // and bar 5750 the limits are 5750 and 6000, so h 5900 returns 2 and h 6100 returns 3.
    if (c.transfer_balance <= c.reputation_baseline) return 2;
    if (s > 2) return 3;
    if (h <= bar) return 2;
    if (h <= Q - M - margin) return 2;
    return 3;
}

}  // namespace

// Runs one ultimatum from start to finish: the possible leak, the decision, the news of it and
// then the consequences. The decision is left to decide_ultimatum, which also books any money
// granted; confidence loss and departure are applied here.
void MANAGER_MANAGER::issue_ultimatum(STAFF* person, CLUB* club, int kind)
{
    DATABASE_TABLES& tables = database_tables();
    const NON_PLAYER* data = person ? tables.non_players.get(person->non_player) : nullptr;
    MANAGER_CONFIDENCE* c = club ? get_confidence(club) : nullptr;
    // With a missing record, a club outside a division or no stadium the call ends silently,
    // before any news is sent or any confidence changed.
    if (!data || !c || club->division < 0 || !tables.stadiums.get(club->stadium)) return;
    const int h = data->current_reputation, Q = club->reputation;
    const int s = league_standing(*club, *c);
    // The outcome starts at 0 and is filled in by decide_ultimatum, which takes this object by
    // reference.
    ULTIMATUM ultimatum{person->id, club->id, kind, 0};

    // 1. The rumour may leak; the supporters take sides.
    const bool leaked = h > 6750 || random_number(6750) + 2000 < h;
    // Above a reputation of 6750 the story leaks without a draw; below that, a higher reputation
    // makes a leak more likely. The flag is kept because it later affects the decision news and
    // the departure reason.
    if (leaked) {
        const int days = ultimatums_days_in_job(*person);
        // All four conditions must hold for the fans to turn on him. With s 0, confidence[1] at
        // 6000 and 400 days in the job they do, since 400 is within 1000; after 1500 days the same
        // figures leave them on his side, because 6000 is above 5250.
        const bool against = s <= 0 && c->confidence[1] <= 6250 && (c->confidence[1] <= 5250 || days <= 1000) &&
                             (days >= 180 || h < 6501);
        // Here the value is the supporters' side, 1 against him and 2 with him; in stage 3 the
        // same field carries the board's outcome.
        send_ultimatum_news(ultimatum, 1, against ? 1 : 2, 0);
    }
    // 2, 3. The board decides and says so.
    decide_ultimatum(ultimatum, club, person);
    // This must follow decide_ultimatum, because the outcome is the value that selects the
    // headline and the body text.
    send_ultimatum_news(ultimatum, 3, ultimatum.outcome, leaked ? 1 : 0);

    switch (ultimatum.outcome) {
    case 2: {
        int reason = 13;
        // A manager with a good name gets reason 12 however long he has served: h 5500 at a club
        // with Q 6000 passes, since 5500 is above 5250. Otherwise 240 days or more give 14 or 15
        // depending on the leak, and a shorter stay leaves 13.
        if (h >= 5251 && (h > 7250 || h > Q - 750)) reason = 12;
        else if (ultimatums_days_in_job(*person) >= 240)
            reason = leaked ? 14 : 15;
        queue_departure(*club, 1, reason);
        const CHAIRMAN chairman = ultimatums_chairman_of(*club);
        // The two draws are compared, so a chairman with little patience is more likely to end up
        // disliking the departed manager.
        if (chairman.data && random_number(chairman.patience()) < random_number(21))
            add_disliked_staff(chairman.person, person, 1);
        break;
    }
    // Clamping comes before the cast: a confidence of 1000 less 1250 is -250 and is stored as 1.
    case 3: c->confidence[0] = static_cast<std::int16_t>(clamp_confidence(c->confidence[0] - 1250)); break;
    case 4: c->confidence[0] = static_cast<std::int16_t>(clamp_confidence(c->confidence[0] - 500)); break;
    // Outcome 1 needs nothing here, as decide_ultimatum has already recorded any extra funds or
    // wage rise.
    default: break;
    }
}

// Sets the outcome on every path: 1 agrees, 2 dismisses, 3 refuses but keeps him, 4 excuses him.
// It also changes the club's confidence record: the date of the outburst and, when money is
// granted, extra_funds or budget_rise.
void MANAGER_MANAGER::decide_ultimatum(ULTIMATUM& ultimatum, CLUB* club, STAFF* person)
{
    DATABASE_TABLES& tables = database_tables();
    MANAGER_CONFIDENCE* c = club ? get_confidence(club) : nullptr;
    const NON_PLAYER* data = person ? tables.non_players.get(person->non_player) : nullptr;
    const FINANCE_SERVICES& money = service<FINANCE_SERVICES>();
    std::int64_t balance = 0;
    // The lookups above tolerate null arguments, so everything is checked together here, before
    // the first dereference.
    if (!club || !person || !c || !data) {
        REPORT_ERROR();
        ultimatum.outcome = 3;
        return;
    }
    // Without a balance the demand is refused before arrogance_date is touched, so this attempt
    // does not count as an earlier outburst next time. The caller still deducts the confidence
    // that goes with outcome 3.
    if (!money.get_balance(*club, &balance)) {
        ultimatum.outcome = 3;
        return;
    }
    const DATE today = game_state().today;
    // The days since the last outburst must be taken before the date is overwritten on the next
    // line; afterwards the difference would be 0 and the excuse for a first outburst could not be
    // reached.
    const int a = today.days_since(DATE(c->arrogance_date));
    c->arrogance_date = today;
    const int t = ultimatums_days_in_job(*person);
    const int h = data->current_reputation, m = c->confidence[0], Q = club->reputation;
    const int s = league_standing(*club, *c);
    const CHAIRMAN chairman = ultimatums_chairman_of(*club);

    // The board's irritation.
    int M = t < 30 ? -500 : t < 180 ? -250 : 250;
    // M adds up time in the job, time since the last outburst and the chairman's patience, and
    // stays between -1250 and 1250. For example 200 days in the job, an outburst 10 days ago and
    // patience 3 give 250 + 750 - 250 = 750.
    if (a <= 14) M += 750;
    else if (a < 30) M += 500;
    else if (a < 180) M -= 250;
    if (chairman.data) {
        const int P = chairman.patience();
        if (P == 1) M -= 500;
        else if (P < 6) M -= 250;
        else if (P > 15) M += 250;
    }

    int& outcome = ultimatum.outcome;
    // A first outburst (or one long ago) is excused or brushed aside.
    if (a > 180 || (a > 90 && t < 90)) {
        // An outburst 100 days after the last one reaches this branch only if he has been in the
        // job under 90 days. A reputation of 5250 or more is excused only during the first 180
        // days of the game; after that he is refused and loses more confidence.
        if (h < 5250) outcome = 4;
        else outcome = today.days_since(game_state().game_start_date) >= 180 ? 3 : 4;
        return;
    }
    const int n = nation_strength(*club);
    // Dismissal is the default from here on: each bare return below that has not assigned another
    // outcome lets the manager go.
    outcome = 2;
    switch (ultimatum.kind) {
    case 1: {
        if (h < 4250 || (m < 4250 && h < Q + M + 750)) return;
        // The board's measure of a full stadium is separate from stadium_too_small. With n 16 and
        // Q 6000 it wants 5 * 6000 + 2500 = 32500 seats where the news field asks for 23000, so a
        // ground of 28000 is small to the board but not in the news.
        int R = n > 18 ? 7 * Q + 5000 : n > 15 ? 5 * Q + 2500 : n > 11 ? 3 * Q + 10000 : n > 8 ? 2 * Q + 2500 : 2 * Q + 1250;
        if (is_second_side(*club)) R /= 2;
        // Need alone is not enough: the club must also be reputed, at or above its expected place
        // and very confident in him. If one of these fails, the request can only end in 2 or 3.
        if (stadium_capacity(*club) < R && Q > 5750 && s >= 0 && m > 7250) {
            outcome = 1;
            return;
        }
        // He needs results or reputation to get as far as the draw, and then confidence must beat
        // it, so a higher m makes it likelier that he keeps his job.
        if ((s > 2 || (h > 5250 && h > Q + M + 750)) && random_number(7500) + 2500 < m) outcome = 3;
        return;
    }
    case 2: {
        if (h < 4250 - M || (m < 4250 - M && h < Q - M + 750)) return;
        int U;
        // With n 16 and Q 6500 the wanted level is 20, or 10 for a second side. The halving below
        // is integer division, so 15 becomes 7.
        if (n > 14) U = Q > 6250 ? 20 : Q > 4250 ? 15 : Q > 3250 ? 10 : 7;
        else if (n > 8) U = Q > 6250 ? 15 : Q > 4250 ? 10 : 4;
        else U = Q > 6250 ? 10 : Q > 4250 ? 7 : 2;
        if (is_second_side(*club)) U /= 2;
        if (club->training_facilities < U && Q > 5750 && s >= 0 && m > 7250 - M) {
            outcome = 1;
            return;
        }
        if ((s > 2 || (h > 5250 - M && h > Q - M - 750)) && random_number(5250) + 2500 < m) outcome = 3;
        return;
    }
    case 3: {
        // V is the money already within reach: the low 32 bits of the available balance read as a
        // signed number, plus the transfer balance without its fraction. The addition is done in
        // 64 bits.
        const std::int64_t V = static_cast<std::int32_t>(money.get_available_balance(*club, nullptr) & 0xFFFFFFFF) +
                               static_cast<std::int64_t>(std::trunc(c->transfer_balance));
        // W is how much the board thinks enough. At Q 6000 it starts at 3,750,000 and becomes
        // 5,625,000 with s above 4, 2,812,500 with s from 0 to 4 and 937,500 below target. Under Q
        // 4500 the figure is negative.
        double W = Q > 7500 ? 5000.0 * Q - 25000000 : Q > 5250 ? 1000.0 * Q - 2250000 : 100.0 * Q - 450000;
        W *= s > 4 ? 1.5 : s < 0 ? 0.25 : 0.75;
        if (h < 4250 - M || (m < 4250 - M && h < Q - M + 750)) return;
        // When he already has more than W the board will not agree, and the helper only settles
        // whether he stays.
        if (V > static_cast<std::int64_t>(std::trunc(W))) {
            outcome = spent_money_answer(*c, s, h, 5750, Q, M, 750);
            return;
        }
        // A more ambitious chairman is less likely to draw the 0 that refuses outright; 5 stands
        // in when the club has no chairman.
        if (random_number(chairman.person ? chairman.ambition() : 5) == 0) {
            outcome = 3;
            return;
        }
        const std::int64_t G = Q > 7500 ? 5000LL * Q - 32500000 : Q > 4250 ? 1000LL * Q - 2250000 : 100LL * Q + 50000;
        // The draw is made only if the grant exceeds the club's balance. It usually refuses
        // without chairman data, four times in five, but a grant the club can't cover may still
        // pass.
        if (G > balance && (chairman.data ? random_number(chairman.business()) > 1 : random_number(5) != 0)) {
            outcome = 3;
            return;
        }
        outcome = 1;
        // At Q 6000 the grant is 1000 * 6000 - 2250000 = 3,750,000. The clamp keeps the narrowing
        // to 32 bits from wrapping.
        c->extra_funds = static_cast<std::int32_t>(std::clamp<std::int64_t>(G, INT32_MIN, INT32_MAX));
        return;
    }
    // Kinds other than 1 to 3 are treated as the wage budget demand, which matches the fallback to
    // kind 4 in the news text.
    default: {
        int chance = chairman.data ? 10 - chairman.business() : 0;
        int state = 0, crisis = 0;
        money.get_financial_state(*club, &state, &crisis);
        // Healthier finances raise the chance and poor ones lower it, so it can fall below zero.
        chance += state >= 2 ? 15 : state == 1 ? 10 : state == 0 ? 5 : state == -1 ? -5 : -15;
        const double scale = s > 4 ? 1.5 : s > 0 ? 0.75 : 0.25;
        // Business 4 and state 1 give 10 - 4 + 10 = 16. Standing then scales it to 24 with s above
        // 4, to 12 with s from 1 to 4 and to 4 at or below target.
        chance = static_cast<std::int8_t>(std::trunc(chance * scale));
        if (h < 5000 || h < Q - M - 1500) return;
        // A rise already granted rules out another: this branch ends in 2 or 3 and does not reach
        // the draw.
        if (c->budget_rise != 0) {
            if (c->transfer_balance <= c->reputation_baseline) return;
            outcome = s > 2 || (h > 5750 && h > Q - M - 1250) ? 3 : 2;
            return;
        }
        std::int32_t figure = 0;
        // A figure above 90000 also rules out a rise; if the figure can't be had, the request goes
        // on to the draw.
        if (money.get_wage_budget_figure(*club, &figure) && figure > 90000) {
            outcome = spent_money_answer(*c, s, h, 5750 - M, Q, M, 1250);
            return;
        }
        if (random_number(chance) > random_number(50)) {
            outcome = 1;
            const int A = chairman.ambition();
            // Storing the rise is what blocks a repeat demand above. An ambition of 12 gives 7, an
            // ambition of 5 or less gives 5, and without chairman data it is a draw plus 5.
            c->budget_rise = static_cast<std::uint8_t>(chairman.data ? (A > 5 ? A - 5 : 5) : random_number(10) + 5);
            money.scale_wage_budget(*club, c->budget_rise);
            return;
        }
        outcome = spent_money_answer(*c, s, h, 5750 - M, Q, M, 1250);
        return;
    }
    }
}

// Packs one stage of the story into numbered fields that ultimatum_news_text reads back by the
// same positions, so both methods must change together.
void MANAGER_MANAGER::send_ultimatum_news(const ULTIMATUM& ultimatum, int stage, int value, int leaked) const
{
    DATABASE_TABLES& tables = database_tables();
    const STAFF* person = tables.staff.get(ultimatum.person);
    const CLUB* club = tables.clubs.get(ultimatum.club);
    NEWS* news = get_news();
    // If the person, the club or the news store is missing, the item is dropped without an error.
    if (!person || !club || !news) return;
    const auto name_id = [](const RECORD_TABLE<PERSON_NAME>& table, RECORD_LINK link) {
        const PERSON_NAME* name = table.get(link);
        // A name link that does not resolve is stored as -1 rather than as a valid index.
        return name ? name->id : -1;
    };
    NEWS_ITEM item(6031, 0);
    item.set_field(0, person->id);
    item.set_field(1, name_id(tables.first_names, person->first_name));
    item.set_field(2, name_id(tables.second_names, person->second_name));
    item.set_field(3, name_id(tables.common_names, person->common_name));
    item.set_field(4, club->id);
    item.set_field(5, ultimatum.kind);
    item.set_field(6, stage);
    item.set_field(7, value);
    item.set_field(8, stage == 3 ? leaked : 0);
    // Both flags are worked out when the item is sent, so the story keeps the state of the club at
    // that moment even if it is read later.
    item.set_field(9, stadium_too_small(*club) ? 1 : 0);
    item.set_field(10, facilities_too_poor(*club) ? 1 : 0);
    news->send_to_club_manager(&item, club);
}

// Builds the headline when mode is 0 and the body otherwise, then marks the names in the body as
// links. The text comes from the item's fields, with the club and stadium records looked up again.
int MANAGER_MANAGER::ultimatum_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    const CLUB* club = news_text::club(f[4]);
    // An unknown club leaves the text empty and returns 0.
    if (!club) return 0;
    const news_text::NAME c = news_text::club_long(club);
    const int g = c.grammar, p = GRAMMAR_UNKNOWN;
    // An out-of-range kind becomes 4, which keeps kind - 1 inside the four-entry tables below.
    const int kind = f[5] >= 1 && f[5] <= 4 ? f[5] : 4;
    const int stage = f[6], value = f[7];
    if (mode == 0) {
        if (stage == 1) return news_text::set(text, "{}<%s - Club Name (eg. Brighton)>{} fans respond to speculation", g, g, c.text);
        static const char* const agreed[4] = {"Board agree to expand the stadium", "Board agree to improve the training facilities",
                                              "Board agree to make more money available for transfers",
                                              "Board agree to make more money available for transfers"};
        static const char* const refused[4] = {"Board refuse to expand the stadium", "Board refuse to improve the training facilities",
                                               "Board refuse to make more money available for transfers",
                                               "Board refuse to make more money available for transfers"};
        // Outcomes 2, 3 and 4 share the refusal headline; only the body tells them apart.
        return news_text::set(text, value == 1 ? agreed[kind - 1] : refused[kind - 1]);
    }
    // Both buffers start empty, and the link code at the end relies on an empty full name to mean
    // there is nothing to mark.
    char full[120] = "", surname[120] = "";
    format_name_from_indexes(f[1], f[2], f[3], full, sizeof full, 1, f[0]);
    format_name_from_indexes(f[1], f[2], f[3], surname, sizeof surname, 5, f[0]);
    int done = 0;
    if (stage == 1) {
        const bool with_him = value == 2;
        if (with_him) {
            static const char* const bodies[4] = {
                "{}<%s - Club Name (eg. Brighton)>{} Manager <%s - Manager Name (eg. Dorrow)>{} is rumoured to have issued an ultimatum to his club's board, either they expand the stadium or he will leave the club.\n\nSupporters are said to understand <%s - Manager Name 2 (eg. Dorrow)>{s} frustrations and have indicated that it's about time the board created the sort of stadium that the club deserves.",
                "{}<%s - Club Name (eg. Brighton)>{} Manager <%s - Manager Name (eg. Dorrow)>{} is rumoured to have issued an ultimatum to his club's board, either they invest in the training facilities or he will leave the club.\n\nSupporters are said to understand <%s - Manager Name 2 (eg. Dorrow)>{s} frustrations and have indicated that it's about time the board realised that the future of the club lies within the youth team and without proper investment in training facilities that future will be bleak.",
                "{}<%s - Club Name (eg. Brighton)>{} Manager <%s - Manager Name (eg. Dorrow)>{} is rumoured to have issued an ultimatum to his club's board, either they give him the transfer funds he requires to make the team truly competitive or he will leave the club.\n\nSupporters are said to understand <%s - Manager Name 2(eg. Dorrow)>{s} frustrations and have indicated that it's about time the board matched their stated ambitions with hard cash.",
                "{}<%s - Club Name (eg. Brighton)>{} Manager <%s - Manager Name (eg. Dorrow)>{} is rumoured to have issued an ultimatum to his club's board, either they allow him to have a wage structure at the club which can attract a better calibre of players or he will leave the club.\n\nSupporters are said to understand <%s - Manager Name 2(eg. Dorrow)>{s} frustrations and have indicated that it's about time the board matched their stated ambitions with hard cash."};
            // The grammar values come first, one for each brace marker in order, followed by the
            // strings for the %s slots. A new marker in a body needs a matching value here.
            done = news_text::set(text, bodies[kind - 1], g, g, p, p, c.text, full, surname);
        } else if (kind == 1 && f[9] == 0) {
            // Used when the ground is already big enough: the fans name it, so two more grammar
            // values and a fourth string are passed. Without a stadium record the name is empty
            // and its grammar unknown.
            const STADIUM* ground = database_tables().stadiums.get(club->stadium);
            const int sg = ground ? ground->name_attribute : GRAMMAR_UNKNOWN;
            done = news_text::set(text, "{}<%s - Club Name (eg. Brighton)>{} Manager <%s - Manager Name (eg. Dorrow)>{}  is rumoured to have issued an ultimatum to his club's board, either they expand the stadium as a show of ambition for the future or he will leave the club.\n\nSupporters are said to be losing tolerance with <%s - Manager Name 2(eg. Dorrow)>{}  and think that {}<%s - Stadium Name (eg. Withdean Stadium>{} is already a worthy home for the team.",
                                  g, g, p, p, sg, sg, c.text, full, surname, ground ? ground->name : "");
        } else {
            const char* body;
            switch (kind) {
            case 1:
                // Reached only when field 9 is set, because the branch above takes the other
                // stadium case.
                body = "{}<%s - Club Name (eg. Brighton)>{} Manager <%s - Manager Name (eg. Dorrow)>{} is rumoured to have issued an ultimatum to his club's board, either they expand the stadium as a show of ambition for the future or he will leave the club.\n\nWhile the club's supporters are said to be losing tolerance with <%s - Manager Name 2(eg. Dorrow)>{}, they have indicated that it's about time the board improved the stadium.";
                break;
            case 2:
                body = f[10] != 0
                           ? "{}<%s - Club Name (eg. Brighton)>{} Manager <%s - Manager Name (eg. Dorrow)>{}  is rumoured to have issued an ultimatum to his club's board, either they invest in improving the training facilities at the club or he will leave the club.\n\nSupporters are said to feel that the club already has a great training setup and they fail understand <%s - Manager Name 2(eg. Dorrow)>{s} complaints."
                           : "{}<%s - Club Name (eg. Brighton)>{} Manager <%s - Manager Name (eg. Dorrow)>{}  is rumoured to have issued an ultimatum to his club's board, either they invest in improving the training facilities or he will leave the club.\n\nWhile supporters are said to be losing patience with <%s - Manager Name 2(eg. Dorrow)>{s} style of management, they have indicated that it's about time the board realised that the future of the club lies within the youth team and without proper investment in training facilities that future will be bleak.";
                break;
            case 3:
                body = "{}<%s - Club Name (eg. Brighton)>{} Manager <%s - Manager Name (eg. Dorrow)>{} is rumoured to have issued an ultimatum to his club's board, either they give him the transfer funds he requires to make the team truly competitive or he will leave the club.\n\nSupporters have indicated that they understand the reluctance of the board to lavish money upon <%s - Manager Name 2(eg. Dorrow)>{} and they believe the cash would be better saved until there is a more competent manager at the helm.";
                break;
            default:
                body = "{}<%s - Club Name (eg. Brighton)>{} Manager <%s - Manager Name (eg. Dorrow)>{}  is rumoured to have issued an ultimatum to his club's board, either they allow him to have a wage structure, which can attract a better calibre of players, or he will leave the club.\n\nSupporters said that they fail to understand <%s - Manager Name 2(eg. Dorrow)>{s} complaints and believe he is trying to engineer a reason for leaving the club.";
                break;
            }
            done = news_text::set(text, body, g, g, p, p, c.text, full, surname);
        }
    } else {
        // Rows are outcomes 1 to 3 and columns are kinds 1 to 4. These texts name only the club,
        // so they take one pair of grammar values and one string.
        static const char* const outcomes[3][4] = {
            {"A terse fax from the {}<%s - Club Name (eg. Brighton)>{} board has indicated that they were already considering expanding the stadium and expect building work to begin in the near future ",
             "A terse fax from the {}<%s - Club Name (eg. Brighton)>{} board has indicated that they were already considering improving the club's training facilities and they expect work to begin on this in the near future.",
             "A terse fax from the {}<%s - Club Name (eg. Brighton)>{} board has indicated that they are making extra transfer funds available to you.\n\nThey have made it plain that they expect this extra money to bring success to the club.",
             "A terse fax from the {}<%s - Club Name (eg. Brighton)>{} board has indicated that they are increasing the budget for player wages.\n\nThey expect to see you make some important signings in the very near future."},
            {"The {}<%s - Club Name (eg. Brighton)>{} board indicated that they are unable to comply with your demand for expanding the stadium. They feel that this decision is a corporate one and not something that a manager should be involving himself with.\n\nThey cannot tolerate such outbursts and expect your desk to be cleared before tomorrow morning.",
             "The {}<%s - Club Name (eg. Brighton)>{} board indicated that they are unable to comply with your demand for improvements in the club's training facilities.\n\nThey cannot tolerate such outbursts and expect your desk to be cleared before tomorrow morning.",
             "The {}<%s - Club Name (eg. Brighton)>{} board indicated that they are unable to comply with your demand for extra transfer funds.\n\nThey cannot tolerate such outbursts and expect your desk to be cleared before tomorrow morning.",
             "The {}<%s - Club Name (eg. Brighton)>{} board indicated that they are unable to comply with your demand to improve the current wage budget.\n\nThey feel that the current wage budget is correct considering the club's current financial situation.\n\nThey cannot tolerate such outbursts and expect your desk to be cleared before tomorrow morning."},
            {"In a private meeting with you the {}<%s - Club Name (eg. Brighton)>{} board indicated that any decision to expand the stadium would be a commercial one and not something that the club manager would determine.\n\nThey do appreciate the work you have done in the past at the club however and are willing to overlook your outburst this once.",
             "In a private meeting with you the {}<%s - Club Name (eg. Brighton)>{} board indicated that they are not willing to improve the club's training facilities at this time.\n\nThey do appreciate the work you have done in the past at the club however and are willing to overlook your outburst this once.",
             "In a private meeting with you the {}<%s - Club Name (eg. Brighton)>{} board indicated that there is simply no more money available for transfer funds.\n\nThey do appreciate the work you have done in the past at the club however and are willing to overlook your outburst this once.",
             "In a private meeting with you the {}<%s - Club Name (eg. Brighton)>{} board indicated that there is simply no more money available with which to increase the wage budget.\n\nThey do appreciate the work you have done in the past at the club however and are willing to overlook your outburst this once."}};
        const char* body =
            value >= 1 && value <= 3
                ? outcomes[value - 1][kind - 1]
                : "In a private meeting with you the {}<%s - Club Name (eg. Brighton)>{} board indicated that such demands are inappropriate from such an inexperienced manager.\n\nThey are willing to excuse this outburst but recommend that you do not repeat it again.";
        done = news_text::set(text, body, g, g, c.text);
    }
    if (stage == 1) {
        const STAFF* manager = database_tables().staff.get(f[0]);
        // Only the rumour texts contain the manager's name. The link is added only if the staff
        // record still matches the name indexes stored in the item, so it does not lead to someone
        // of another name.
        if (full[0] && staff_matches_name_indexes(manager, f[1], f[2], f[3], nullptr)) text.add_hot_word(full, link_dressing_room_person, f[0]);
    }
    if (c.text[0]) text.add_hot_word(c.text, link_club, f[4]);
    return done;
}
