// The news of a reserve result: to the human manager of a club whose reserve side played, or of the parent of
// a B club, unless he runs the reserve side himself and saw the match as his own.
#include <cstdio>

#include "base/comp_text.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_records.h"
#include "code/comp/fix_man.h"
#include "code/comp/reserves.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/human_managers.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

namespace {

// Turns played matches into news items and turns those items back into text. Two senders, one for
// first-team league matches and one for reserve matches, store a match record from field 0 and
// then set fields 11 to 13: own side a reserve side, other side a reserve side, stadium. The
// composer reads the same fields back, so a change of layout must be made in all three. An item
// carries ids and goals instead of words, so names and their grammar are looked up when the text
// is composed.
struct RESERVE_SIDE_NAME {
    char text[300] = {};
    int grammar = GRAMMAR_UNKNOWN;
};

// A null club gives an empty name with unknown grammar, so the composer can go on without testing
// its clubs.
RESERVE_SIDE_NAME reserves_news_side_name(const CLUB* club, bool reserve)
{
    RESERVE_SIDE_NAME name;
    if (!club) return name;
    get_club_name(club, reserve ? 1 : 0, name.text, sizeof name.text, 1, 0);
    // The grammar comes from the club's short name attribute, for the reserve name as well as the
    // first team's.
    name.grammar = club->short_name_attribute;
    return name;
}

// A side's name links to the club's squad when its reserve side played, else to the club.
void reserves_news_add_side_word(COMP_TEXT& text, const RESERVE_SIDE_NAME& name, std::int32_t club, bool reserve)
{
    // An empty name, as a null club leaves it, gets no link.
    if (name.text[0]) text.add_hot_word(name.text, reserve ? 2006 : link_club, club);
}

}  // namespace

void send_league_result_news(const FIXTURE& fixture)
{
    const COMP* comp = get_comp_object(fixture.comp_id);
    NEWS* news = get_news();
    // Level 0 marks a reserve side, so one such side is enough to keep the match out of here.
    if (!comp || comp->kind != comp_kind_league || !news || !fixture.home_level || !fixture.away_level) return;
    DATABASE_TABLES& db = database_tables();
    // Side 0 is home and 1 away. When both clubs have human managers, two items go out, each with
    // the match seen from its own club.
    for (int side = 0; side < 2; ++side) {
        CLUB* club = db.clubs.get(side == 0 ? fixture.home_id : fixture.away_id);
        if (!club || !db.clubs.get(side == 0 ? fixture.away_id : fixture.home_id) || !NEWS::club_has_human_manager(club))
            continue;
        NEWS_ITEM item(news_reserve_result);
        MATCH_RECORD record{};
        create_match_record(fixture, *club, record);
        int field = 0;
        add_match_record_to_news(item, field, record);
        // Zero in both fields makes the composer use first-team names and link them to the clubs.
        item.set_field(11, 0);
        item.set_field(12, 0);
        item.set_field(13, fixture.stadium_id);
        news->send_to_club_manager(&item, club);
    }
}

int RESERVES::process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK*)
{
    DATABASE_TABLES& db = database_tables();
    CLUB* home = db.clubs.get(fixture.home_id);
    NEWS* news = get_news();
    // Matches between national sides bring no news; the result is 1 on every path, so a caller
    // can't tell whether an item was sent.
    if (!home || is_national_team(home) || !news) return 1;
    for (int side = 0; side < 2; ++side) {
        CLUB* club = db.clubs.get(side == 0 ? fixture.home_id : fixture.away_id);
        CLUB* opponent = db.clubs.get(side == 0 ? fixture.away_id : fixture.home_id);
        if (!club || !opponent) continue;
        const bool reserve_side = (side == 0 ? fixture.home_level : fixture.away_level) == 0;
        // A side that is not a reserve side is reported only when its club is an affiliated B
        // club.
        if (!reserve_side && !is_affiliated_b_club(club)) continue;
        CLUB* addressee = nullptr;
        // The club's own human manager comes first; the affiliated club's manager is tried only
        // when there is none. The match record is still built for the club that played, so the
        // text names that club and not the addressee's.
        if (NEWS::club_has_human_manager(club)) {
            addressee = club;
        } else {
            int is_parent = 0;
            CLUB* partner = get_affiliated_club(club, &is_parent, 0);
            if (partner && NEWS::club_has_human_manager(partner)) addressee = partner;
        }
        if (!addressee) continue;
        const STAFF* manager = db.staff.get(addressee->manager);
        // This test concerns only B clubs, since a side at level 0 passes it at once. An addressee
        // without a manager record still gets the item.
        if (!reserve_side && manager && service<HUMAN_MANAGER_SERVICES>().controls_reserve_team(*manager)) continue;
        NEWS_ITEM item(news_reserve_result);
        MATCH_RECORD record{};
        create_match_record(fixture, *club, record);
        int field = 0;
        add_match_record_to_news(item, field, record);
        item.set_field(11, reserve_side ? 1 : 0);
        // The levels are read crosswise here: for a home side at level 0 against an away side at
        // level 1, the home item gets 1 in field 11 and 0 in field 12.
        item.set_field(12, (side == 0 ? fixture.away_level : fixture.home_level) == 0 ? 1 : 0);
        item.set_field(13, fixture.stadium_id);
        news->send_to_club_manager(&item, addressee);
    }
    return 1;
}

int RESERVES::compose_reserve_match_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    int field = 0;
    MATCH_RECORD record{};
    // Reading starts at field 0, as the senders' writing does; another start would shift the whole
    // record.
    get_match_record_from_news(item, field, record);
    const std::int32_t club_id = record.club_id, opponent_id = record.opponent_id, slot = record.stats_slot;
    const int goals_for = record.goals_for, goals_against = record.goals_against;
    const bool own_reserve = item.get_field(11) == 1, other_reserve = item.get_field(12) == 1;
    const RESERVE_SIDE_NAME club = reserves_news_side_name(news_text::club(club_id), own_reserve);
    const RESERVE_SIDE_NAME opponent = reserves_news_side_name(news_text::club(opponent_id), other_reserve);
    const int g = club.grammar, o = opponent.grammar;
    // The result is seen from the item's own club: 2-1 gives 1, 1-1 gives 0 and 0-1 gives -1.
    const int result = goals_for > goals_against ? 1 : goals_for == goals_against ? 0 : -1;
    if (mode == 0) {
        const char* format = result > 0   ? "{}<%s - Club Name(e.g.Falkirk Reserves)>{} win"
                             : result == 0 ? "{}<%s - Club Name(e.g.Falkirk Reserves)>{} draw"
                                           : "{}<%s - Club Name(e.g.Falkirk Reserves)>{} lose";
        // The grammar codes for the {} marks come first and the values for the <%...> parts
        // follow, so the arguments do not run in the order of the sentence.
        news_text::set(text, format, g, g, club.text);
        reserves_news_add_side_word(text, club, club_id, own_reserve);
        return 1;
    }
    char score[60];
    // The larger number is put first whoever won: a club that lost 1-3 reads "have lost 3-1 to".
    format_message(score, sizeof score, "<%d - goals 1(e.g.2)>-<%d - goals 2(e.g.1)>",
                   goals_for > goals_against ? goals_for : goals_against, goals_for > goals_against ? goals_against : goals_for);
    const STADIUM* ground = news_text::stadium(item.get_field(13));
    char ground_name[64] = {};
    int s = GRAMMAR_UNKNOWN;
    if (ground) {
        std::snprintf(ground_name, sizeof ground_name, "%s", ground->name);
        s = ground->name_attribute;
    }
    // A win names the opponent before the score, while a draw and a loss put the score first. The
    // argument order differs with it, so a win needs calls of its own.
    if (result > 0) {
        if (ground)
            news_text::set(text, "{}<%s - Club Name(e.g.Newcastle Reserves)>{} have beaten {}<%s - Club Name(e.g.Liverpool Reserves)>{} <%s - Score line(e.g.2-1)> at {}<%s - Stadium(e.g.Anfield)>{}.",
                           g, g, o, o, s, s, club.text, opponent.text, score, ground_name);
        else
            news_text::set(text, "{}<%s - Club Name(e.g.Newcastle Reserves)>{} have beaten {}<%s - Club Name(e.g.Liverpool Reserves)>{} <%s - Score line(e.g.2-1)>.",
                           g, g, o, o, club.text, opponent.text, score);
    } else {
        const char* with_ground = result == 0
            ? "{}<%s - Club Name(e.g.Newcastle Reserves)>{} have drawn <%s - Score line(e.g.2-1)> with {}<%s - Club Name(e.g.Liverpool Reserves)>{} at {}<%s - Stadium(e.g.Anfield)>{}."
            : "{}<%s - Club Name(e.g.Newcastle Reserves)>{} have lost <%s - Score line(e.g.2-1)> to {}<%s - Club Name(e.g.Liverpool Reserves)>{} at {}<%s - Stadium(e.g.Anfield)>{}.";
        const char* without = result == 0
            ? "{}<%s - Club Name(e.g.Newcastle Reserves)>{} have drawn <%s - Score line(e.g.2-1)> with {}<%s - Club Name(e.g.Liverpool Reserves)>{}."
            : "{}<%s - Club Name(e.g.Newcastle Reserves)>{} have lost <%s - Score line(e.g.2-1)> to {}<%s - Club Name(e.g.Liverpool Reserves)>{}.";
        if (ground)
            news_text::set(text, with_ground, g, g, o, o, s, s, club.text, score, opponent.text, ground_name);
        else
            news_text::set(text, without, g, g, o, o, club.text, score, opponent.text);
    }
    const DATE date = record.date;
    // The slot is checked against both clubs and the date, so the score links to the statistics
    // only while the slot matches this match; otherwise it stays plain text.
    if (service<MATCH_DAY_SERVICES>().stats_slot_matches(slot, club_id, opponent_id, date.day, date.year))
        text.add_hot_word(score, link_match_stats, slot);
    reserves_news_add_side_word(text, club, club_id, own_reserve);
    reserves_news_add_side_word(text, opponent, opponent_id, other_reserve);
    return 1;
}
