// The text of the injury and illness news (type 2000): by the kind of injury, where it happened (training, a
// match, a trip abroad), whether the reader manages the player, and the language.
#include "code/people/news_injury_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/comp_text.h"
#include "code/comp/fixture_name.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/person_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/matchday/match_stats.h"
#include "code/news/news_item.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/people/injury.h"
#include "code/services/awards.h"
#include "code/services/competitions.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"

namespace {

using news_text::FIELDS;
using news_text::NAME;

// Both values must agree with the area column of injury_types, where types 0 to 4 carry area 0 and
// 77 to 81 carry area 12.
constexpr int area_illness = 0;
constexpr int area_treatment = 12;
// When f[15] holds this value, match_body takes clubs, fixture and goals from the fields after it;
// otherwise it keeps to f[10] to f[12].
constexpr std::int32_t match_record_mark = 270569;

// The phrases shared by the body texts. render_injury_news fills them once and the bodies only
// read them. Each grammar code belongs to the phrase beside it and must be passed for the {}
// markers around that phrase.
struct INJURY_WORDS {
    char player[105] = {};
    char duration[50] = {};
    char injury[50] = {};
    int injury_grammar = GRAMMAR_UNKNOWN;
    char day[40] = {};
    int day_grammar = GRAMMAR_UNKNOWN;
};

// Types 59 and 71 are the dislocated shoulder and jaw. In Swedish their body texts are built with
// snprintf as whole sentences, without the {} markers.
bool is_swedish_dislocation(int type)
{
    return get_language() == LANGUAGE_SWEDISH && (type == 59 || type == 71);
}

// The club of the manager being served, -1 when he has none.
std::int32_t reader_club()
{
    const STAFF* reader = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    return reader ? static_cast<std::int32_t>(reader->club) : -1;
}

// The item stores the person's index together with his names and birth date. The index alone could
// point at a record that now belongs to someone else, so the names and the date rebuilt from f[8]
// and f[9] must match before a link is made.
bool confirmed(const FIELDS& f)
{
    const STAFF* person = database_tables().staff.get(f[0]);
    RECORD_DATE birth;
    birth = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(f[8]), static_cast<std::uint16_t>(f[9]));
    return person && staff_matches_name_indexes(person, f[1], f[2], f[3], &birth);
}

int headline(const FIELDS& f, int area, COMP_TEXT& text)
{
    char name[105] = {};
    format_name_from_indexes(f[1], f[2], f[3], name, sizeof name, 5, f[0]);
    const int type = f[4];
    if (area == area_treatment) {
        // Surgery is the fallback here, so type 79 and any treatment type not listed share its
        // headline.
        const char* format = type == 77   ? "<%s - Player Name(e.g.Tomas Brell)> to attend faith healing sessions"
                             : type == 78 ? "<%s - Player Name(e.g.Tomas Brell)> to attend physiotherapy"
                             : type == 80 ? "<%s - Player Name(e.g.Tomas Brell)> is attending radiotherapy sessions"
                             : type == 81 ? "<%s - Player Name(e.g.Tomas Brell)> on leave of absence"
                                          : "<%s - Player Name(e.g.Tomas Brell)> to undergo surgery";
        news_text::set(text, format, name);
    } else if (area != area_illness) {
        // The wording depends only on stored fields, so an item keeps its headline each time it is
        // drawn. Adding 3 handles a negative sum, as % keeps the sign: -1 gives 2. Person 100 with
        // type 21 gives 121 % 3 = 1, which is "suffers injury" up to 100 in f[7] and "Injury blow"
        // above it.
        const int variant = ((f[0] + f[4]) % 3 + 3) % 3;
        if (variant == 2) {
            char duration[50] = {};
            service<HISTORY_TEXT_CALLS>().get_duration_text(f[7], duration, sizeof duration, 1);
            news_text::set(text, "<%s - Player name(e.g.Varetti)> out for <%s - Date range(e.g.a few days)>", name, duration);
        } else if (f[7] <= 100) {
            news_text::set(text, variant == 0 ? "<%s - Player name(e.g.Tomas Brell)> injured" : "<%s - Player name(e.g.Varetti)> suffers injury",
                           name);
        } else {
            news_text::set(text, variant == 0 ? "<%s - Player name(e.g.Varetti)> injury shocker" : "Injury blow for <%s - Player name(e.g.Varetti)>",
                           name);
        }
    } else {
        char illness[50] = {};
        INJURY::get_injury_name(type, illness, sizeof illness, 1);
        news_text::set(text, "<%s - Player Name(e.g.Tomas Brell)> struck down with <%s - illness(e.g.cold)>", name, illness);
    }
    // An empty name is not offered as a link, and an unconfirmed person keeps his name in the text
    // without one.
    if (name[0] && confirmed(f)) text.add_hot_word(name, link_injured_person, f[0]);
    return 1;
}

int illness_body(const FIELDS& f, const INJURY_WORDS& w, COMP_TEXT& text)
{
    const int i = w.injury_grammar;
    // The trip is told only when both nation and club are stored; one of them alone gives the
    // short sentence.
    if (f[13] == -1 || f[14] == -1) {
        news_text::set(text, "<%s - Player Name(e.g.Tomas Brell)> will be out for <%s - Date range(e.g.a few days)> with {}<%s - Illness(e.g.flu)>{}.",
                       i, i, w.player, w.duration, w.injury);
    } else {
        const NAME club = news_text::club_short(news_text::club(f[14]));
        const NAME nation = news_text::nation_short(news_text::nation(f[13]));
        // The arguments run in two groups: first one grammar code for each {} or {s} marker in
        // order of appearance, then the strings for the %s parts in their order. A marker added to
        // or taken from the sentence needs the same change in the first group.
        news_text::set(text,
                       "<%s - Player Name(e.g.Tomas Brell)> will be out for <%s - Date range(e.g.a few days)> with {}<%s - Illness(e.g.flu)>{} contracted on {}<%s - Club Name(e.g.Falkirk)>{s} trip to {}<%s - Nation(e.g.Turkey)>{}.",
                       i, i, club.grammar, club.grammar, nation.grammar, nation.grammar, w.player, w.duration, w.injury,
                       club.text, nation.text);
    }
    if (w.player[0] && confirmed(f)) text.add_hot_word(w.player, link_injured_person, f[0]);
    if (f[13] != -1) {
        const NAME nation = news_text::nation_short(news_text::nation(f[13]));
        // The nation uses the same link kind as a club, so its target comes from nation_link and
        // not straight from f[13].
        if (nation.text[0]) text.add_hot_word(nation.text, link_club, news_text::nation_link(news_text::nation(f[13])));
    }
    if (f[14] != -1) {
        const NAME club = news_text::club_short(news_text::club(f[14]));
        if (club.text[0]) text.add_hot_word(club.text, link_club, f[14]);
    }
    return 1;
}

// The plain Swedish form: a weekday name ending in c, s, x or z takes no extra "s".
int swedish_training(const INJURY_WORDS& w, COMP_TEXT& text)
{
    const std::size_t length = std::strlen(w.day);
    // The length test keeps an empty day from reading before the buffer. The cast to unsigned char
    // is needed because tolower is undefined for negative values, which accented letters have
    // where char is signed.
    const char last = length ? static_cast<char>(std::tolower(static_cast<unsigned char>(w.day[length - 1]))) : '\0';
    const bool ends_hissing = last == 'c' || last == 's' || last == 'x' || last == 'z';
    char buffer[news_text::text_size];
    // The \x escapes are single Latin-1 bytes. An escape swallows every hex digit after it, so if
    // an edit puts a letter from a to f behind one, the literal must be split there. With "%ss" a
    // day ending in g gets its s: "fredag" becomes "fredags".
    std::snprintf(buffer, sizeof buffer,
                  ends_hissing ? "%s \xE4r borta fr\xE5n spel i %s efter att han f\xE5tt %s under tr\xE4ningen i %s."
                               : "%s \xE4r borta fr\xE5n spel i %s efter att han f\xE5tt %s under tr\xE4ningen i %ss.",
                  w.player, w.duration, w.injury, w.day);
    return text.set_text(buffer);
}

// For a player of the reader's own club, or an item with no club stored, so no club is named.
// Types 80 and 81 do not print the duration; surgery is again the fallback.
void own_treatment(int type, const INJURY_WORDS& w, COMP_TEXT& text)
{
    switch (type) {
    case 77: news_text::set(text, "<%s - Player Name(e.g.Tomas Brell)> will be unavailable for <%s - Date range(e.g.about 12 months)> while he consults with a faith healer.", w.player, w.duration); break;
    case 78: news_text::set(text, "<%s - Player Name(e.g.Tomas Brell)> will be unavailable for <%s - Date range(e.g.about 12 months)> while a physiotherapist treats his injury.", w.player, w.duration); break;
    case 80: news_text::set(text, "<%s - Player Name(e.g.Tomas Brell)> is unavailable for the foreseeable future while he attends radiotherapy sessions.", w.player); break;
    case 81: news_text::set(text, "<%s - Player Name(e.g.Tomas Brell)> has been granted two weeks leave from the club.\n\nDuring this time he will be unavailable to play for the team.", w.player); break;
    default: news_text::set(text, "<%s - Player Name(e.g.Tomas Brell)> will be unavailable for <%s - Date range(e.g.about 12 months)> because of surgery.", w.player, w.duration); break;
    }
}

void rival_treatment(const FIELDS& f, const INJURY_WORDS& w, const NAME& k, COMP_TEXT& text)
{
    const int type = f[4];
    const PLAYER_CONDITION* record = get_injury().get_record(f[0]);
    // The injury being treated is not in the news item: it is read from the player's present
    // record, so the same item can read differently after that record changes. Without a record,
    // or with a negative type, the sentences that name no injury are used.
    const int knock = record ? static_cast<int>(record->last_injury_type) : -1;
    const int g = k.grammar;
    // Radiotherapy and leave take this branch even when an injury is known, so the second switch
    // sees only the faith healer, physiotherapy and the surgery fallback.
    if (knock < 0 || type == 80 || type == 81) {
        switch (type) {
        case 77: news_text::set(text, "{}<%s club name eg Arsenal>{s} <%s - Player Name(e.g.Tomas Brell)> will be unavailable for <%s - Date range(e.g.about 12 months)> while he consults with a faith healer.", g, g, k.text, w.player, w.duration); break;
        case 78: news_text::set(text, "{}<%s club name eg Arsenal>{s} <%s - Player Name(e.g.Tomas Brell)> will be unavailable for <%s - Date range(e.g.about 12 months)> while a physiotherapist treats his injury.", g, g, k.text, w.player, w.duration); break;
        case 80: news_text::set(text, "{}<%s club name eg Arsenal>{s} <%s - Player Name(e.g.Tomas Brell)> will be unavailable for the foreseeable future while he attends radiotherapy sessions.", g, g, k.text, w.player); break;
        case 81: news_text::set(text, "<%s - Player Name(e.g.Tomas Brell)> has been granted two weeks leave from the club.\n\nDuring this time will be unavailable to play for the club.", w.player); break;
        default: news_text::set(text, "{}<%s club name eg Arsenal>{s} <%s - Player Name(e.g.Tomas Brell)> will be unavailable for <%s - Date range(e.g.about 12 months)> because of surgery.", g, g, k.text, w.player, w.duration); break;
        }
        return;
    }
    char injury[50] = {};
    INJURY::get_injury_name(knock, injury, sizeof injury, 1);
    // w.injury names the treatment itself, as it was made from f[4]. The name and grammar code
    // used below must both come from knock, or the markers would not fit the word.
    const int ik = INJURY::get_injury_name_grammar(knock);
    switch (type) {
    case 77: news_text::set(text, "{}<%s club name eg Arsenal>{s} <%s - Player Name(e.g.Tomas Brell)> will be unavailable for <%s - Date range(e.g.about 12 months)> while a faith healer examines {}<%s - Injury Name(e.g.a broken leg)>{}.", g, g, ik, ik, k.text, w.player, w.duration, injury); break;
    case 78: news_text::set(text, "{}<%s club name eg Arsenal>{s} <%s - Player Name(e.g.Tomas Brell)> will be out of action for <%s - Date range(e.g.about 12 months)> while a physiotherapist treats {}<%s - Injury Name(e.g.a bruised shin)>{}.", g, g, ik, ik, k.text, w.player, w.duration, injury); break;
    default: news_text::set(text, "{}<%s club name eg Arsenal>{s} <%s - Player Name(e.g.Tomas Brell)>{} will be out of action for <%s - Date range(e.g.about 12 months)> because of surgery to cure {}<%s - Injury Name(e.g.a leg fracture)>{}.", g, g, 100, ik, ik, k.text, w.player, w.duration, injury); break;
    }
}

int training_body(const FIELDS& f, int area, const INJURY_WORDS& w, COMP_TEXT& text)
{
    const int type = f[4];
    // Tested before the club, so this sentence is the same for own and rival players and names no
    // club. No treatment is lost by it, since 59 and 71 are both injuries.
    if (is_swedish_dislocation(type)) {
        swedish_training(w, text);
    } else {
        const std::int32_t own = reader_club();
        // An item without a club is worded like one about the reader's own player. With f[14] =
        // 40, a reader at club 40 gets the short wording; a reader at another club, or one without
        // a club (-1), gets the text that names club 40.
        const bool own_player = f[14] == -1 || (own != -1 && f[14] == own);
        const int i = w.injury_grammar;
        if (own_player) {
            if (area == area_treatment) {
                own_treatment(type, w, text);
            } else {
                news_text::set(text, "<%s - Player Name(e.g.Tomas Brell)> will be out of action for <%s - Date range(e.g.about 12 months)> after he suffered {}<%s - Injury Name(e.g.a broken leg)>{} in training on {}<%s - Day(e.g.Saturday)>{}.",
                               i, i, w.day_grammar, 100, w.player, w.duration, w.injury, w.day);
            }
        } else {
            const NAME k = news_text::club_short(news_text::club(f[14]));
            if (area == area_treatment) {
                rival_treatment(f, w, k, text);
            } else {
                news_text::set(text, "{}<%s club name eg Arsenal>{s} {}<%s - Player Name(e.g.Tomas Brell)>{} will be out of action for {}<%s - Date range(e.g.about 12 months)> after he suffered {}<%s - Injury Name(e.g.a broken leg)>{} in training on {}<%s - Day(e.g.Saturday)>{}.",
                               k.grammar, k.grammar, 100, 100, 100, i, i, w.day_grammar, 100, k.text, w.player, w.duration,
                               w.injury, w.day);
            }
        }
    }
    if (w.player[0]) text.add_hot_word(w.player, link_injured_person, f[0]);
    // The club is -1 for items without one, and must not be looked up or linked then.
    if (f[14] >= 0) {
        const NAME k = news_text::club_short(news_text::club(f[14]));
        if (k.text[0]) text.add_hot_word(k.text, link_club, f[14]);
    }
    return 1;
}

int match_body(const FIELDS& f, const INJURY_WORDS& w, COMP_TEXT& text)
{
    // Decides where the rest of the method looks for its clubs, and whether the fixture and the
    // result can be told.
    const bool has_record = f[15] == match_record_mark;
    // With a match record the record's club and its opponent are named in that order, whichever of them the
    // injured player plays for.
    const std::int32_t first = has_record ? f[22] : f[10];
    const std::int32_t second = has_record ? f[23] : f[11];
    const NAME t1 = news_text::club_short(news_text::club(first));
    const NAME t2 = news_text::club_short(news_text::club(second));
    const CLUB_COMP* comp = news_text::comp(f[12]);
    const NAME comp_name = news_text::comp_long(comp);
    const int i = w.injury_grammar;
    char score[24] = {};
    // Only the low byte of each field counts, and it is signed: 255 is read as -1. The link test
    // further down checks the same byte for 255.
    const int goals_for = static_cast<std::int8_t>(f[24]);
    const int goals_against = static_cast<std::int8_t>(f[25]);
    // One sentence serves items with and without a match record, since the clubs were already
    // chosen above. It leaves `score` empty, which also rules out the statistics link later.
    if (is_swedish_dislocation(f[4])) {
        char buffer[news_text::text_size];
        std::snprintf(buffer, sizeof buffer, "%s \xE4r borta fr\xE5n spel i %s efter att han f\xE5tt %s i %s matchen mellan %s och %s den %s.",
                      w.player, w.duration, w.injury, comp_name.text, t1.text, t2.text, w.day);
        text.set_text(buffer);
    } else if (!has_record) {
        // The first test keeps a negative FRIENDLY from matching an equally negative competition
        // index in f[12].
        const int c = FRIENDLY >= 0 && f[12] == FRIENDLY ? 100 : comp_name.grammar;
        news_text::set(text, "<%s - Player Name(e.g.Tomas Brell)> will be out of action for <%s - Date range(e.g.about 12 months)> after he suffered {}<%s - Injury Name(e.g.a broken leg)>{} in the {}<%s - Competition(e.g.Scottish Cup)>{} match between {}<%s - Team Name 1(e.g.Falkirk)>{} and {}<%s - Team Name 2(e.g.Newcastle)>{} on {}<%s - Day(e.g.Saturday)>{}.",
                       i, i, c, c, t1.grammar, t1.grammar, t2.grammar, t2.grammar, w.day_grammar, 100, w.player,
                       w.duration, w.injury, comp_name.text, t1.text, t2.text, w.day);
    } else {
        // The fixture name is built from the record's own competition in f[18], while the
        // competition link below uses f[12].
        const CLUB_COMP* record_comp = news_text::comp(f[18]);
        char fixture[200] = {};
        get_fixture_name(record_comp, static_cast<std::int16_t>(f[19]), static_cast<std::int16_t>(f[20]),
                         fixture_name_full, fixture, sizeof fixture);
        // The arguments must stay the same as in the name call above, so that the grammar code
        // fits the name printed.
        const int fg = get_fixture_name_gender(record_comp, static_cast<std::int16_t>(f[19]),
                                               static_cast<std::int16_t>(f[20]), fixture_name_full);
        // The name stands in mid-sentence, so these two are put in lower case. Only an exact match
        // is changed, and the replacement has the same length, so it fits the buffer.
        if (std::strcmp(fixture, "Friendly") == 0) std::strcpy(fixture, "friendly");
        if (std::strcmp(fixture, "Reserve") == 0) std::strcpy(fixture, "reserve");
        // The larger number goes first whichever side scored it, and the words after it tell the
        // result: goals of 1 and 3 print as "3-1" with "defeat".
        std::snprintf(score, sizeof score, "%d-%d", std::max(goals_for, goals_against), std::min(goals_for, goals_against));
        if (goals_for == goals_against) {
            // This sentence has markers after the player and the duration that the win and defeat
            // texts lack, hence twelve grammar codes here against ten there.
            news_text::set(text, "<%s - Player Name(e.g.Tomas Brell)>{} will be out of action for <%s - Date range(e.g.about 12 months)>{} after he suffered {}<%s - Injury Name(e.g.a broken leg)>{} in {}<%s - Team Name 1(e.g.Falkirk)>{s} <%s - score name eg 1-1> {}<%s - fixture name eg Semi Final>{} draw against {}<%s - Team Name 2(e.g.Newcastle)>{} on {}<%s - Day(e.g.Saturday)>{}.",
                           100, 100, i, i, t1.grammar, t1.grammar, fg, fg, t2.grammar, t2.grammar, w.day_grammar, 100,
                           w.player, w.duration, w.injury, t1.text, score, fixture, t2.text, w.day);
        } else {
            // Both texts share one call, so their markers and %s parts must stay equal in number
            // and order; a change to one needs the same change in the other.
            const char* format =
                goals_for > goals_against
                    ? "<%s - Player Name(e.g.Tomas Brell)> will be out of action for <%s - Date range(e.g.about 12 months)> after he suffered {}<%s - Injury Name(e.g.a broken leg)>{} in {}<%s - Team Name 1(e.g.Falkirk)>{s} <%s - score name eg 3-1> {}<%s - fixture name eg Semi Final>{} win over {}<%s - Team Name 2(e.g.Newcastle)>{} on {}<%s - Day(e.g.Saturday)>{}."
                    : "<%s - Player Name(e.g.Tomas Brell)> will be out of action for <%s - Date range(e.g.about 12 months)> after he suffered {}<%s - Injury Name(e.g.a broken leg)>{} in {}<%s - Team Name 1(e.g.Falkirk)>{s} <%s - score name eg 3-1> {}<%s - fixture name eg Semi Final>{} defeat against {}<%s - Team Name 2(e.g.Newcastle)>{} on {}<%s - Day(e.g.Saturday)>{}.";
            news_text::set(text, format, i, i, t1.grammar, t1.grammar, fg, fg, t2.grammar, t2.grammar, w.day_grammar, 100,
                           w.player, w.duration, w.injury, t1.text, score, fixture, t2.text, w.day);
        }
    }
    // A reserve competition gets no link, and neither does one that is missing or has an empty
    // name.
    if (comp && comp_name.text[0] && !service<COMP_KIND_CALLS>().is_reserve_comp(f[12]))
        text.add_hot_word(comp_name.text, link_competition, f[12]);
    if (w.player[0]) text.add_hot_word(w.player, link_injured_person, f[0]);
    if (t1.text[0]) text.add_hot_word(t1.text, link_club, first);
    if (t2.text[0]) text.add_hot_word(t2.text, link_club, second);
    // A goals byte of 255 rules out both links in this block.
    if (has_record && (f[24] & 0xFF) != 255) {
        const MATCH_STATS* stats = get_match_stats();
        // The item holds a slot number, so the slot is checked against the clubs and the values in
        // f[16] and f[17] before the score is linked to it.
        if (score[0] && stats && stats->slot_matches(f[26], f[22], f[23], f[16], f[17]))
            text.add_hot_word(score, link_match_stats, f[26]);
        // The opponent was linked above by its short name; here the long name is offered too. With
        // a record, `second` is also f[23], so both lead to the same club.
        const NAME opponent = news_text::club_long(news_text::club(f[23]));
        if (opponent.text[0]) text.add_hot_word(opponent.text, link_club, f[23]);
    }
    return 1;
}

}  // namespace

int render_injury_news(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const FIELDS f = news_text::fields_of(item);
    const int type = f[4];
    const int area = INJURY::get_body_area(type);
    // Mode 0 asks for the headline, which formats its own name and needs none of the words
    // gathered below.
    if (mode == 0) return headline(f, area, text);

    INJURY_WORDS w;
    format_name_from_indexes(f[1], f[2], f[3], w.player, sizeof w.player, 1, f[0]);
    service<HISTORY_TEXT_CALLS>().get_duration_text(f[7], w.duration, sizeof w.duration, 1);
    INJURY::get_injury_name(type, w.injury, sizeof w.injury, 1);
    w.injury_grammar = INJURY::get_injury_name_grammar(type);
    const DATE date = news_text::stored_date(f[5], f[6]);
    const int weekday = date.get_weekday();
    // Copied with a bound: a longer day name is cut to 39 characters and still terminated.
    std::snprintf(w.day, sizeof w.day, "%s", get_weekday_name(weekday));
    w.day_grammar = get_weekday_gender(get_language(), weekday);

    // Illness is tested before f[10], so it keeps its own text even when a match club is stored.
    if (area == area_illness) return illness_body(f, w, text);
    // f[10] alone separates training from match. It must be set for a match injury even when a
    // match record supplies the club names, and the treatment texts are reached only while it is
    // -1.
    if (f[10] == -1) return training_body(f, area, w, text);
    return match_body(f, w, text);
}
