// A player caught on camera making an obscene gesture to the opposition's fans: a one-match ban for
// misconduct, the press story (news 3019) to the clubs that follow him, and the opponents' dislike.
#include <array>
#include <cstdio>
#include <cstring>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "code/comp/comp_records.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/preferences.h"
#include "code/database/records/competition_records.h"
#include "code/media/media.h"
#include "code/media/media_compose.h"
#include "code/media/media_internal.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_story_names.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/calendar_calls.h"
#include "code/services/competitions.h"
#include "code/services/discipline.h"
#include "code/services/discipline_calls.h"
#include "code/services/transfers.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"

using namespace press;

namespace {

// The marker of a player made by the game in a freed slot (bit 6 of his runtime record's flags).
bool is_generated_player(const STAFF& player)
{
    // The sign of the id is tested as well as the size because a negative id cast to std::size_t
    // turns into a huge number. A player without a runtime record counts as not generated, the
    // same as one whose bit is clear.
    const std::vector<STAFF_RUNTIME_RECORD>& records = game_state().staff_runtime;
    const auto id = static_cast<std::size_t>(player.id);
    return player.id >= 0 && id < records.size() && (records[id].flags & 0x40) != 0;
}

}  // namespace

// The guards come first and leave everything untouched. Past them the ban, the opponents' dislike
// and the tally go ahead whatever becomes of the story, since generate_obscene_gesture_story has
// its own reputation test and may end without sending anything.
void report_obscene_gesture(const STAFF& player, const CLUB& c, const FIXTURE& fixture)
{
    const DATABASE_TABLES& t = database_tables();
    const CLUB* own = t.clubs.get(player.club);
    if (!own || !t.comps.get(own->division) || fixture.comp_id < 0) return;
    if (service<FRIENDLY_CALLS>().is_friendly(fixture.comp_id)) return;
    if (player.id >= t.staff.count || !service<COMPETITION_SERVICES>().comp_exists(fixture.comp_id)) return;
    // A player without the 0x40 marker leaves here, so this method gives him neither a ban nor a
    // story.
    if (!is_generated_player(player)) return;

    BODY_BAN_RECORD ban{};
    ban.matches = 1;
    ban.served = 0;
    // The ban is counted in matches, so the days take -1 instead of a length. Starting it tomorrow
    // keeps the day of the report outside the ban.
    ban.days = -1;
    ban.start = game_state().today.add_days(1);
    // A single body is named, the one ruling the fixture's competition; the other three places are
    // filled with 255.
    ban.bodies[0] = service<COMPETITION_SERVICES>().ruling_body(fixture.comp_id);
    ban.bodies[1] = ban.bodies[2] = ban.bodies[3] = 255;
    ban.reason = 3;
    ban.card_count = 1;
    // Asked before add_ban below, so the flag tells whether he was already banned for this
    // competition. Asked afterwards, the new ban could affect the answer.
    ban.flags = service<DISCIPLINE_SERVICES>().is_banned(player, fixture.comp_id) ? 1 : 0;
    if (MEDIA* media = get_media()) media->generate_obscene_gesture_story(player, c, fixture);
    service<DISCIPLINE_CALLS>().add_ban(player.id, ban);
    // The opponent is the side of the fixture that is not c: with home 12 and away 40, a c.id of
    // 12 gives 40 and a c.id of 40 gives 12.
    const std::int32_t opponent = fixture.home_id == c.id ? fixture.away_id : fixture.home_id;
    if (CLUB* other = database_tables().clubs.get(opponent)) add_club_disliked_staff(other, &player, 1);
    // Counts the gesture itself, even when the player's reputation was too low for a story.
    if (MEDIA* media = get_media()) media->count_gesture();
}

// The order of the fields is a contract with get_obscene_gesture_text: 0 to 3 the player, 4 his
// club, 5 the wording, from 6 the match record, and the shoot-out straight after it. A change here
// needs the same change there, or the text reads the wrong values.
void MEDIA::generate_obscene_gesture_story(const STAFF& player, const CLUB& c, const FIXTURE& fixture)
{
    const PLAYER* pl = player_of(&player);
    // A reputation of 3499 ends the story and 3500 lets it through; a staff member without a
    // player record has none either.
    if (!pl || pl->current_reputation < 3500) return;
    NEWS_ITEM item(news_gesture_story, 0);
    set_person_fields(item, 0, &player);
    item.set_field(4, c.id);
    // The wording is drawn once and stored, so the story reads the same each time it is opened.
    item.set_field(5, r(2));
    MATCH_RECORD record{};
    create_match_record(fixture, c, record);
    // The position moves on as the record is written. With the 11 fields of a match record it goes
    // from 6 to 17, which is where the shoot-out lands.
    int at = 6;
    add_match_record_to_news(item, at, record);
    item.set_field(at, shootout_of(fixture, c));
    NEWS* news = get_news();
    if (!news) return;
    std::array<std::int32_t, most_interested> clubs{};
    // The result is capped at the size of the array, so the loop below can't run past its end even
    // if a larger number comes back.
    const int count = std::min(service<INJURY_MARKET_CALLS>().get_interested_clubs(player, 218, clubs.data(), most_interested), most_interested);
    for (int i = 0; i < count; ++i)
        if (const CLUB* follower = club(clubs[static_cast<std::size_t>(i)]); follower && NEWS::club_has_human_manager(follower))
            news->send_to_club_manager(&item, follower);
}

// Mode 0 builds the headline and returns early; any other mode builds the full story. Apart from
// the names looked up by id, the words depend on the item's fields alone.
int MEDIA::get_obscene_gesture_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    const story_text::PERSON_NAME_TEXT full = story_text::person(f, 0, 1), brief = story_text::person(f, 0, 5);
    const int variant = f[5];
    MATCH_RECORD record{};
    int at = 6;
    get_match_record_from_news(item, at, record);
    const int shootout = f[at];
    const CLUB* own = news_text::club(f[4]);
    const CLUB* other = news_text::club(record.opponent_id);
    const CLUB_COMP* comp = news_text::comp(record.comp_id);
    const news_text::NAME club_short = news_text::club_short(own), club_long = news_text::club_long(own);
    const news_text::NAME other_long = news_text::club_long(other), other_short = news_text::club_short(other);
    const news_text::NAME comp_short = news_text::comp_short(comp);
    const int goals_for = record.goals_for, goals_against = record.goals_against;
    char score[24] = {};
    // The higher number is put first whoever won, so a 1-3 defeat is printed as "3-1" and the word
    // "defeat" or "win" in the sentence tells the direction.
    std::snprintf(score, sizeof score, "%d-%d", goals_for > goals_against ? goals_for : goals_against,
                  goals_for > goals_against ? goals_against : goals_for);
    const int result = goals_for == goals_against ? 0 : goals_for > goals_against ? 1 : -1;
    const SLOT C{club_short.text, club_short.grammar}, O{other_long.text, other_long.grammar}, K{comp_short.text, comp_short.grammar};
    const SLOT P{full.text}, PS{brief.text}, S{score};
    char out[news_text::text_size] = {};
    if (mode == 0) {
        // The headline is chosen by arithmetic, not by a new draw, so it stays the same on every
        // reading. For id 10, wording 0 gives 10 % 7 = 3, "banned for gesture", and wording 1
        // gives 20 % 7 = 6, "caught on camera". The 64-bit product keeps a large id from
        // overflowing.
        const std::int64_t r = (static_cast<std::int64_t>(variant) + 1) * f[0] % 7;
        compose(out, sizeof out, r <= 3 ? "<%s - Player Name (eg. Trellis)> banned for gesture" : "<%s - Player Name (eg. Trellis)> caught on camera", {PS});
        text.set_text(out);
        return brief.confirmed && brief.text[0] ? text.add_hot_word(brief.text, link_dressing_room_person, f[0]) : 0;
    }
    if (variant == 1) {
        static const char* const texts[3] = {
            "During {}<%s - Club Name (eg. Everton)>{s} <%s - score eg 2-1> {}<%s - competition>{} defeat against {}<%s - Club Name (eg. Everton)>{}, <%s - Player Name (eg. Dennis Trellis)> incited fury among the opposition fans with a rude gesture.\n\n<%s - Player Name (eg. Trellis)> will now be banned for one game for bringing the game into disrepute.",
            "During {}<%s - Club Name (eg. Everton)>{s} <%s - score eg 2-1> {}<%s - competition>{} draw with {}<%s - Club Name (eg. Everton)>{}, <%s - Player Name (eg. Dennis Trellis)> incited fury among the opposition fans with a rude gesture.\n\n<%s - Player Name (eg. Trellis)> will now be banned for one game for bringing the game into disrepute.",
            "During {}<%s - Club Name (eg. Everton)>{s} <%s - score eg 2-1> {}<%s - competition>{} win against {}<%s - Club Name (eg. Everton)>{}, <%s - Player Name (eg. Dennis Trellis)> incited fury among the opposition fans with a rude gesture.\n\n<%s - Player Name (eg. Trellis)> will now be banned for one game for bringing the game into disrepute."};
        // A result of -1, 0 or 1 becomes index 0, 1 or 2, so the texts must stay in the order
        // defeat, draw, win. They share one slot list and must keep their placeholders in the same
        // sequence.
        compose(out, sizeof out, texts[result + 1], {C, S, K, O, P, PS});
    } else if (result == 0) {
        compose(out, sizeof out, "{}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)> was captured on camera making obscene gestures to the {}<%s - Club Name (eg. Everton)>{} fans during the <%s - score eg 2-1> {}<%s - competition>{} draw.\n\nThe football association has banned him for one match for bringing the game into disrepute.",
                {C, P, O, S, K});
    } else {
        compose(out, sizeof out, result > 0 ? "<%s - Player Name (eg. Dennis Trellis)> was captured on camera making obscene gestures to the {}<%s - Club Name (eg. Everton)>{} fans during {}<%s - Club Name (eg. Everton)>{s} <%s - score eg 2-1> {}<%s - competition>{} win.\n\nThe football association has banned him for one match for bringing the game into disrepute."
                                            : "<%s - Player Name (eg. Dennis Trellis)> was captured on camera making obscene gestures to the {}<%s - Club Name (eg. Everton)>{} fans during {}<%s - Club Name (eg. Everton)>{s} <%s - score eg 2-1> {}<%s - competition>{} defeat.\n\nThe football association has banned him for one match for bringing the game into disrepute.",
                {P, O, C, S, K});
    }
    // The shoot-out sentence is added to a drawn match alone, where the score doesn't show who
    // went through. It speaks from the side of the player's club: 1 won, 2 lost.
    if (result == 0 && (shootout == 1 || shootout == 2)) {
        char line[400] = {};
        compose(line, sizeof line, shootout == 1 ? "\n\n{}<%s - Club Name (eg. Roma)>{} eventually won the game after a penalty shootout."
                                                 : "\n\n{}<%s - Club Name (eg. Roma)>{} eventually lost the match on penalties.",
                {C});
        // The limit is the space left in the buffer less one byte for the terminator that strncat
        // adds after the copied characters.
        std::strncat(out, line, sizeof out - std::strlen(out) - 1);
    }
    text.set_text(out);
    // The value of the last link added is returned, or 1 if no name qualifies. Empty names are
    // skipped one by one.
    int last = 1;
    if (club_long.text[0]) last = text.add_hot_word(club_long.text, link_club, f[4]);
    if (club_short.text[0]) last = text.add_hot_word(club_short.text, link_club, f[4]);
    if (other_long.text[0]) last = text.add_hot_word(other_long.text, link_club, record.opponent_id);
    if (other_short.text[0]) last = text.add_hot_word(other_short.text, link_club, record.opponent_id);
    if (comp_short.text[0]) last = text.add_hot_word(comp_short.text, link_competition, record.comp_id);
    const SHELL_SCREEN_OPENERS* screens = find_service<SHELL_SCREEN_OPENERS>();
    // The score becomes a link while the match's statistics slot still exists. The service and its
    // function pointer are both tested before the call; failing any of these, the score stays
    // plain text.
    if (screens && screens->match_stats_slot_exists && screens->match_stats_slot_exists(record.stats_slot))
        last = text.add_hot_word(score, link_match_stats, record.stats_slot);
    if (full.confirmed && full.text[0]) last = text.add_hot_word(full.text, link_person, f[0]);
    if (brief.confirmed && brief.text[0]) last = text.add_hot_word(brief.text, link_person, f[0]);
    return last;
}
