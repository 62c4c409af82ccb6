// The base class's news: prize money (26), television money (31), forced moves (35), and the fate texts of
// describe_team_fate.
#include "base/comp_text.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/comp/comp.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/fix_man.h"
#include "code/comp/fixture_name.h"
#include "code/comp/key_nation.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/calendar_calls.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"

using news_text::NAME;

namespace {

constexpr int money_flags = 0x02 | 0x04;  // the full amount, in coarse steps

// The amount is first turned into its display amount and then printed, both with the same flags,
// so that the rounding and the printed form agree. The buffer is taken as a reference to an array,
// so sizeof gives its 32 bytes and not the size of a pointer.
void money_text(std::int32_t amount, char (&out)[32])
{
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    finance.format_money(out, sizeof out, finance.get_display_amount(amount, money_flags), money_flags);
}

// A money story's club and amount: the club's short name and the amount as shown.
struct MONEY_STORY {
    // Must stay declared before team: members are initialised in declaration order, and team is
    // built from this pointer.
    const CLUB* club;
    NAME team;
    char cash[32] = {};

    // The two numbers are indexes into the item's fields, not values, because each story type
    // keeps its club and amount in different places: 2 and 1 for prize money, 0 and 2 for
    // television money.
    MONEY_STORY(const NEWS_ITEM& item, int club_field, int amount_field)
        : club(news_text::club(item.fields[club_field])), team(news_text::club_short(club))
    {
        money_text(item.fields[amount_field], cash);
    }

    // The headline: the club's name and the amount, the club its hot word.
    void headline(COMP_TEXT& text, const char* format, std::int32_t club_id) const
    {
        // The arguments for the {} marks come first and those for the %s marks after them. The
        // club's grammar code is given twice, for the marks before and after its name.
        news_text::set(text, format, team.grammar, team.grammar, team.text, cash);
        text.add_hot_word(team.text, link_club, club_id);
    }
};

}  // namespace

// Stores the facts of an award for compose_prize_money_text to word later. Only a club with a
// human manager gets the news. The result is 0 when there is no one to tell, but the threshold
// itself when the amount is too small, so a non-zero result does not prove that an item was sent.
int COMP::add_prize_money_news(const CLUB* club, std::int64_t amount, int place, std::int16_t round,
                               const FIXTURE* fixture, int award_kind)
{
    NEWS* news = get_news();
    if (!club || !news || !NEWS::club_has_human_manager(club)) return 0;
    // The smallest amount worth a story grows with the club's reputation. At reputation 4000 the
    // threshold is 200,000: an award of 199,999 is passed over and one of exactly 200,000 is
    // reported. The multiplication is done in 64 bits to match the amount.
    const std::int64_t threshold = 50 * static_cast<std::int64_t>(club->reputation);
    if (amount < threshold) return static_cast<int>(threshold);
    NEWS_ITEM item(26);
    item.set_field(0, id());
    item.set_field(1, static_cast<std::int32_t>(amount));
    item.set_field(2, club->id);
    item.set_field(3, static_cast<std::int8_t>(place));
    item.set_field(4, round);
    // Without a fixture the opponent stays -1, which the text code tests to learn that no match is
    // behind the award.
    item.set_field(5, -1);
    item.set_field(6, 0);
    if (fixture) {
        // A club that is not the home side is taken to be the away side, so the fixture passed in
        // must be one the club played in.
        const bool home = fixture->home_id == club->id;
        item.set_field(5, home ? fixture->away_id : fixture->home_id);
        const int own = home ? fixture->home_goals : fixture->away_goals;
        const int other = home ? fixture->away_goals : fixture->home_goals;
        const int own_aggregate = home ? fixture->home_first_leg : fixture->away_first_leg;
        const int other_aggregate = home ? fixture->away_first_leg : fixture->home_first_leg;
        const int decision = home ? fixture->home_outcome : fixture->away_outcome;
        // One sign of success is enough: a non-zero outcome, the better aggregate or more goals.
        // For an away club in a 1-2 match own is 2 and other is 1, so 1 is stored whatever the
        // other two say.
        item.set_field(6, decision != 0 || own_aggregate > other_aggregate || own > other ? 1 : 0);
    }
    item.set_field(7, static_cast<std::int8_t>(award_kind));
    return news->send_to_club_manager(&item, club);
}

// Mode 0 gives the headline, any other mode the body. The body names one reason, the first that
// applies: final place, round reached, winner or runner-up, then the opponent. The order matters
// when several are set: place 3 with kind 1 is worded as finishing 3rd.
void COMP::compose_prize_money_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const MONEY_STORY m(item, 2, 1);
    const std::int32_t club_id = item.fields[2];
    // The literal is split after \xA3 because a hex escape takes in every hex digit that follows
    // it; joined up, the digits of the amount would become part of the escape.
    if (mode == 0) return m.headline(text, "{}<%s - Club Name(e.g.Falkirk)>{} awarded <%s - Cash(e.g.\xA3" "10,000,000)>", club_id);
    // Place, round and kind are cut back to the widths they were stored with, so negative values
    // keep their sign.
    const int place = static_cast<std::int8_t>(item.fields[3]);
    const std::int16_t round = static_cast<std::int16_t>(item.fields[4]);
    const int kind = static_cast<std::int8_t>(item.fields[7]);
    const NAME name = news_text::comp_long(record);
    const int tg = m.team.grammar, ng = name.grammar;
    if (place >= 1) {
        news_text::set(text,
                       "{}<%s - Club Name(e.g.Falkirk)>{} have been awarded <%s - Cash(e.g.10,000,000)> for finishing <%s - Position(e.g.3rd)> in the {}<%s - Competition Name(e.g.Scottish Premier Division)>{}.",
                       tg, tg, ng, ng, m.team.text, m.cash, get_ordinal_text(static_cast<std::uint32_t>(place), 3), name.text);
    } else if (round != 0) {
        char round_name[300] = {};
        // The name and the gender are asked for with the same record, round and name form, so the
        // grammar code belongs to the words that are printed.
        get_fixture_name(record, 0, round, fixture_name_full, round_name, sizeof round_name);
        const int rg = get_fixture_name_gender(record, 0, round, fixture_name_full);
        news_text::set(text,
                       "{}<%s - Club Name(e.g.Falkirk)>{} have been awarded <%s - Cash(e.g.10,000,000)> for qualifying for the {}<%s - Round Name(e.g.European Cup Quarter Finals)>{}.",
                       tg, tg, rg, rg, m.team.text, m.cash, round_name);
        text.add_hot_word(m.team.text, link_club, club_id);
        // This sentence does not contain the competition's name, so the round name carries the
        // link to the competition. The early return keeps the shared links at the end from being
        // added for a name that is not in the text.
        text.add_hot_word(round_name, link_competition, id());
        return;
    } else if (kind == 1 || kind == 2) {
        // Both wordings take the same arguments in the same order, so only the format is chosen
        // here. A change to the marks in one must be made in the other.
        news_text::set(text,
                       kind == 1 ? "{}<%s - Club Name 1(e.g.Falkirk)>{} have been awarded <%s - Cash(e.g.10,000,000)> for winning the {}<%s - Competition Name(e.g.Scottish Premier Division)>{}."
                                 : "{}<%s - Club Name 1(e.g.Falkirk)>{} have been awarded <%s - Cash(e.g.10,000,000)> for being runners-up in the {}<%s - Competition Name(e.g.Scottish Premier Division)>{}.",
                       tg, tg, ng, ng, m.team.text, m.cash, name.text);
    } else if (item.fields[5] != -1) {
        const NAME other = news_text::club_short(news_text::club(item.fields[5]));
        const int og = other.grammar;
        // Field 6 was worked out when the item was made, so the wording does not depend on the
        // fixture still being at hand.
        news_text::set(text,
                       item.fields[6] == 1 ? "{}<%s - Club Name 1(e.g.Falkirk)>{} have been awarded <%s - Cash(e.g.10,000,000)> for their win against {}<%s - Club Name 2(e.g.Hearts)>{} in the {}<%s - Competition Name(e.g.Scottish Premier Division)>{}."
                                           : "{}<%s - Club Name 1(e.g.Falkirk)>{} have been awarded <%s - Cash(e.g.10,000,000)> for their draw against {}<%s - Club Name 2(e.g.Hearts)>{} in the {}<%s - Competition Name(e.g.Scottish Premier Division)>{}.",
                       tg, tg, og, og, ng, ng, m.team.text, m.cash, other.text, name.text);
        text.add_hot_word(m.team.text, link_club, club_id);
        text.add_hot_word(other.text, link_club, item.fields[5]);
        // With two clubs there are three links. The return stops the shared ending from adding the
        // first club and the competition a second time.
        text.add_hot_word(name.text, link_competition, id());
        return;
    } else {
        // With no reason to name, the text is left as it came in and gets no links.
        return;
    }
    // Reached by the final place and the winner or runner-up wordings, which both show the club's
    // and the competition's name.
    text.add_hot_word(m.team.text, link_club, club_id);
    text.add_hot_word(name.text, link_competition, id());
}

// Unlike prize money there is no lower limit: each amount for a club with a human manager makes an
// item.
int COMP::add_tv_money_news(const CLUB* club, std::int32_t amount)
{
    NEWS* news = get_news();
    if (!club || !news || !NEWS::club_has_human_manager(club)) return 0;
    NEWS_ITEM item(31);
    item.set_field(0, club->id);
    item.set_field(1, id());
    item.set_field(2, amount);
    // The season is stored with the item, so the text names the season of the payment even if it
    // is composed after season_year has moved on.
    item.set_field(3, season_year);
    return news->send_to_club_manager(&item, club);
}

// Words the item of add_tv_money_news, and its field numbers must follow that layout: club 0,
// competition 1, amount 2, season 3. The headline leaves out the competition and the season, so
// these are looked up only for the body.
void COMP::compose_tv_money_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const MONEY_STORY m(item, 0, 2);
    if (mode == 0) return m.headline(text, "{}<%s - Club Name(e.g.Falkirk)>{} given <%s - Cash(e.g.\xA3" "10,000,000)>", item.fields[0]);
    const NAME name = news_text::comp_short(record);
    char season[20] = {};
    // The season is formatted for this club, since it may read as one year or as two, such as 1998
    // or 1998/99.
    format_club_season(item.fields[3], m.club, season, sizeof season);
    news_text::set(text,
                   "{}<%s - Club Name(e.g.Falkirk)>{} have received <%s - Cash(e.g.10,000,000)> for {}<%s - Competition(e.g.Premier Division)>{} TV rights for the <%s - year string(e.g.1998, 1998/99)> season.",
                   m.team.grammar, m.team.grammar, name.grammar, name.grammar, m.team.text, m.cash, name.text, season);
    text.add_hot_word(m.team.text, link_club, item.fields[0]);
    text.add_hot_word(name.text, link_competition, id());
}

// Tells the managers of this competition and, when another one is involved, those of that
// competition too. A missing club is reported as an error, while a missing news store just ends
// the call with 0. The returned value is that of the last send made.
int COMP::add_forced_move_news(const CLUB_COMP* other_comp, const CLUB* club, const CLUB* other_club, int reason)
{
    if (!club) {
        debug_text("COMP::add_forced_move_news: no club (competition %d)", id());
        REPORT_ERROR();
        return 0;
    }
    NEWS* news = get_news();
    if (!news) return 0;
    NEWS_ITEM item(35);
    item.set_field(0, id());
    item.set_field(1, club->id);
    // The other club and competition are optional, and -1 marks each one that is absent.
    item.set_field(2, other_club ? other_club->id : -1);
    item.set_field(3, other_comp ? other_comp->id : -1);
    item.set_field(4, reason);
    int result = news->send_to_division_managers(&item, record);
    if (other_comp) result = news->send_to_division_managers(&item, other_comp);
    return result;
}

// Reason 1 words a relegation brought on by another club's relegation, reason 2 a promotion called
// off. For other reasons the text is left untouched in both modes.
void COMP::compose_forced_move_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const std::int32_t club_id = item.fields[1];
    const NAME team = news_text::club_short(news_text::club(club_id));
    const int tg = team.grammar;
    const int reason = item.fields[4];
    if (reason == 1) {
        if (mode == 0) {
            const NAME name = news_text::comp_short(record);
            news_text::set(text, "{}<%s - Club(e.g.Barcelona B)>{} relegated from {}<%s - Competition(e.g.Spanish Second Division)>{}",
                           tg, tg, name.grammar, name.grammar, team.text, name.text);
            text.add_hot_word(team.text, link_club, club_id);
            text.add_hot_word(name.text, link_competition, id());
            return;
        }
        // The other club and competition are named only when the item holds them.
        const NAME name = news_text::comp_long(record);
        // The stored ids are turned back into records. Either may come back null, which the two
        // link steps below test.
        const CLUB* other_club = news_text::club(item.fields[2]);
        const CLUB_COMP* other_comp = news_text::comp(item.fields[3]);
        const NAME other = news_text::club_short(other_club);
        const NAME other_name = news_text::comp_short(other_comp);
        news_text::set(text,
                       "{}<%s - Club 1(e.g.Barcelona B)>{} have been relegated from the {}<%s - Competition 1(e.g.Spanish Second Division)>{} due to {}<%s - Club 2(e.g.Barcelona)>{} being relegated from the {}<%s - Competition 2(e.g.First Division)>{}.",
                       tg, tg, name.grammar, name.grammar, other.grammar, other.grammar, other_name.grammar,
                       other_name.grammar, team.text, name.text, other.text, other_name.text);
        text.add_hot_word(team.text, link_club, club_id);
        // The link needs the other club's own id, so the pointer has to be tested before it is
        // read.
        if (other_club) text.add_hot_word(other.text, link_club, other_club->id);
        text.add_hot_word(name.text, link_competition, id());
        if (other_comp) text.add_hot_word(other_name.text, link_competition, other_comp->id);
        return;
    }
    if (reason != 2) return;
    if (mode == 0) {
        news_text::set(text, "{}<%s - Club(e.g.Kingstonian)>{} not promoted", tg, tg, team.text);
        text.add_hot_word(team.text, link_club, club_id);
        return;
    }
    const NAME name = news_text::comp_long(record);
    news_text::set(text,
                   "The promotion of {}<%s - Club 1(e.g.Kingstonian)>{} to the {}<%s - Competition(e.g.English Third Division)>{} has been cancelled their stadium does not meet the required capacity.",
                   tg, tg, name.grammar, name.grammar, team.text, name.text);
    text.add_hot_word(team.text, link_club, club_id);
    text.add_hot_word(name.text, link_competition, id());
}

// The base wording of what became of a team. With a fixture the fate is that of a cup tie and goes
// to the cup text functions; without one it is a league fate, worded here from its code. The
// unnamed parameters play no part in this version.
void COMP::describe_team_fate(std::int32_t team, int fate, int, std::int16_t, const FIXTURE* fixture,
                              std::int16_t next_round, std::int32_t, int performance, int full_text, COMP_TEXT& text)
{
    if (fixture) {
        if (full_text) compose_cup_result_text(team, *fixture, performance, fate, next_round, text);
        else compose_cup_result_headline(team, *fixture, fate, text);
        return;
    }
    const NAME club = news_text::club_short(news_text::club(team));
    const int cg = club.grammar;
    // Both formats are set together by each case that leaves the switch normally, and the default
    // case returns, so neither is null when used below. A new case must set both.
    const char* full = nullptr;
    const char* headline = nullptr;
    // The fate is read as a signed byte, so 254 and -2 are the same code. Fate 4 has no league
    // wording and falls to the default case.
    switch (static_cast<std::int8_t>(fate)) {
    case 0:
        full = "{}<%s - Team Name(e.g.Falkirk)>{} have won promotion from the {}<%s - Competition Name(e.g.First Division)>{}.";
        headline = "{}<%s - Team Name (e.g. Falkirk)>{} win promotion";
        break;
    case 1:
        full = "{}<%s - Team Name(e.g.Falkirk)>{} have achieved a playoff place in the {}<%s - Competition Name(e.g.First Division)>{}.";
        headline = "{}<%s - Team Name (e.g. Falkirk)>{} reach playoffs";
        break;
    case 2:
        full = "{}<%s - Team Name(e.g.Falkirk)>{} have dropped into the playoffs in the {}<%s - Competition Name(e.g.First Division)>{}.";
        headline = "{}<%s - Team Name (e.g. Falkirk)>{} drop into playoffs";
        break;
    case 3:
        full = "{}<%s - Team Name(e.g.Falkirk)>{} have been relegated from the {}<%s - Competition Name(e.g.First Division)>{}.";
        headline = "{}<%s - Team Name (e.g. Falkirk)>{} relegated";
        break;
    case 5:
        full = "{}<%s - Team Name(e.g.Falkirk)>{} have won the {}<%s - Competition Name(e.g.First Division)>{} championship.";
        // This is the one headline that names the competition as well, so it needs two more
        // grammar codes and a second name, and is filled in apart from the others below.
        headline = "{}<%s - Team Name (e.g. Falkirk)>{} win {}<%s - Competition Name(e.g.First Division)>{}";
        break;
    default: {
        const NAME name = news_text::comp_short(record);
        news_text::set(text, "ERROR: No league fate yet for %s", name.text);
        return;
    }
    }
    if (full_text) {
        const NAME name = news_text::comp_long(record);
        news_text::set(text, full, cg, cg, name.grammar, name.grammar, club.text, name.text);
        text.add_hot_word(club.text, link_club, team);
        // The competition is linked except when the fate is a title won in a friendly competition.
        // The friendly service is asked for fate 5 alone, as the first test settles the other
        // fates.
        if (static_cast<std::int8_t>(fate) != 5 || !service<FRIENDLY_CALLS>().is_friendly(id()))
            text.add_hot_word(name.text, link_competition, id());
        return;
    }
    // The arguments must match the marks of the chosen format: four grammar codes and two names
    // here, two codes and one name for the other headlines.
    if (static_cast<std::int8_t>(fate) == 5) {
        const NAME name = news_text::comp_short(record);
        news_text::set(text, headline, cg, cg, name.grammar, name.grammar, club.text, name.text);
        text.add_hot_word(club.text, link_club, team);
        text.add_hot_word(name.text, link_competition, id());
        return;
    }
    news_text::set(text, headline, cg, cg, club.text);
    text.add_hot_word(club.text, link_club, team);
}
