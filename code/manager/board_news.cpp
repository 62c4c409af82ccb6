// The texts of the boards' own news items: 6001 the board's aims for the season, 6014 the association's
// expectations of its side, 6002 the board's monthly statement (with its opinion of named players).
#include <cstdio>
#include <cstring>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/board_statements.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_item.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"

// The item's first field is the club's id and the second the aims as bits. Mode 0 asks for the
// headline, any other mode for the body with the club's name as a link.
int MANAGER_MANAGER::get_board_expectations_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    const CLUB* club = news_text::club(f[0]);
    const std::uint16_t aims = static_cast<std::uint16_t>(f[1]);
    if (mode == 0) {
        if (club && is_national_team(club)) return news_text::set(text, "F.A. Announce Expectations");
        // Several aims can be set at once and the first test that matches wins, so the order ranks
        // them: 0x0402 gives the glory headline, not the title one, and 0x0012 the title one
        // although 0x0010 is set too. With none of these bits the neutral headline stands.
        const char* headline = (aims & 0x0400)   ? "Board expect glory"
                               : (aims & 0x0002) ? "Board want the title"
                               : (aims & 0x0085) ? "Board hope for successful season"
                               : (aims & 0x0030) ? "Board expecting difficult season"
                               : (aims & 0x0308) ? "Board look forward to new season"
                                                 : "Board announce expectations";
        return news_text::set(text, headline);
    }
    char body[statement_text_size] = {};
    get_expectations_text(club, aims, body, sizeof body);
    const int done = text.set_text(body);
    const news_text::NAME name = news_text::club_long(club);
    if (name.text[0]) text.add_hot_word(name.text, link_club, f[0]);
    return done;
}

// The body is one sentence chosen by the stage in the second field, about the competition in the
// third. A competition of -1 means friendly matches, and the stage is then not looked at.
int MANAGER_MANAGER::get_fa_expectations_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    if (mode == 0) return news_text::set(text, "Football Association announce expectations");
    const news_text::FIELDS f = news_text::fields_of(item);
    const CLUB* side = news_text::club(f[0]);
    // Narrowing to 16 bits makes the stage signed, so a field holding 65534 is read as -2.
    const std::int16_t stage = static_cast<std::int16_t>(f[1]);
    const std::int32_t comp_id = f[2];
    news_text::NAME nationality;
    if (const NATION* nation = side ? database_tables().nations.get(side->nation) : nullptr)
        get_nationality_adjective(nation, nationality.text, sizeof nationality.text, 9);
    // Stays the item's own competition unless the stage is -2 and the finals exist in the tables.
    // Whether it changed also picks the wording below: "qualify for" the finals, or "qualify from"
    // the competition itself.
    std::int32_t named_comp = comp_id;
    // An association that expects its side to qualify names the finals the qualifying competition leads to.
    if (stage == -2)
        if (const std::int32_t finals = service<NATIONAL_COMPETITION_SERVICES>().get_qualification_target(comp_id);
            finals >= 0 && news_text::comp(finals))
            named_comp = finals;
    const news_text::NAME comp = news_text::comp_long(news_text::comp(named_comp));
    const char* form = nullptr;
    if (comp_id == -1) {
        form = side && is_national_youth_team(side)
                   ? "The {}<%s - Nationality (eg. English)>{} Football Association expect you to groom the stars of the future in the forthcoming friendly matches."
                   : "The {}<%s - Nationality (eg. English)>{} Football Association expect the team to uphold the countries honour in the forthcoming friendly matches.";
    } else {
        // Stages -1 and -2 are firm expectations, the others hopes: -1 expects the team to win the
        // competition, 150 hopes for it. A stage not listed gets the general "perform well"
        // sentence.
        switch (stage) {
        case -1: form = "The {}<%s - Nationality (eg. English)>{} Football Association expect the team to win the {}<%s - Competition Name (eg. World Cup)>{}."; break;
        case -2:
            form = named_comp != comp_id
                       ? "The {}<%s - Nationality (eg. English)>{} Football Association expect the team to qualify for the {}<%s - Competition Name (eg. World Cup)>{}."
                       : "The {}<%s - Nationality (eg. English)>{} Football Association expect the team to qualify from the {}<%s - Competition Name (eg. World Cup)>{}.";
            break;
        case -3: form = "The {}<%s - Nationality (eg. English)>{} Football Association hope the team will qualify from the {}<%s - Competition Name (eg. World Cup)>{}."; break;
        case -4: form = "The {}<%s - Nationality (eg. English)>{} Football Association hope the team will qualify for the second phase of the {}<%s - Competition Name (eg. World Cup)>{}."; break;
        case 20: form = "The {}<%s - Nationality (eg. English)>{} Football Association hope the team get to the second round of the {}<%s - Competition Name (eg. World Cup)>{}."; break;
        case 120: form = "The {}<%s - Nationality (eg. English)>{} Football Association hope the team get to the quarter-finals of the {}<%s - Competition Name (eg. World Cup)>{}."; break;
        case 130:
        case 140: form = "The {}<%s - Nationality (eg. English)>{} Football Association hope the team will get to the semi-finals of the {}<%s - Competition Name (eg. World Cup)>{}."; break;
        case 150: form = "The {}<%s - Nationality (eg. English)>{} Football Association hope the team will win the {}<%s - Competition Name (eg. World Cup)>{}."; break;
        default: form = "The {}<%s - Nationality (eg. English)>{} Football Association hope the team will perform well in the {}<%s - Competition Name (eg. World Cup)>{}."; break;
        }
    }
    // Each name in the sentence stands between two {} marks, so its grammar value is passed twice;
    // the values for the marks come first, then the names. The friendlies' sentences have one
    // name, hence the shorter call. A new sentence must keep the same marks in the same order.
    const int g = side ? side->name_attribute : GRAMMAR_UNKNOWN;
    const int done = comp_id == -1 ? news_text::set(text, form, g, g, nationality.text)
                                   : news_text::set(text, form, g, g, comp.grammar, comp.grammar, nationality.text, comp.text);
    if (nationality.text[0] && side) text.add_hot_word(nationality.text, link_club, side->id);
    // The link takes named_comp, not comp_id, so that it opens the competition the sentence names.
    if (comp_id != -1 && comp.text[0]) text.add_hot_word(comp.text, link_competition, named_comp);
    return done;
}

// The body is the board's statement, followed after an empty line by its opinion of the squad when
// that names somebody. The people named and the club become links.
int MANAGER_MANAGER::get_confidence_update_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    const CLUB* club = news_text::club(f[0]);
    if (mode == 0)
        return news_text::set(text, club && is_national_team(club) ? "Football Association Confidence Update" : "Board Confidence Update");
    char statement[statement_text_size] = {};
    char opinion[statement_text_size] = {};
    std::int32_t persons[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    get_board_statement(club, f[1], statement, sizeof statement);
    const int named = get_squad_opinion(opinion, sizeof opinion, club, persons);
    // Room for both texts at full length, the two line breaks between them and the closing zero.
    char body[statement_text_size * 2 + 2] = {};
    if (named > 0) std::snprintf(body, sizeof body, "%s\n\n%s", statement, opinion);
    else std::snprintf(body, sizeof body, "%s", statement);
    const int done = text.set_text(body);
    for (int i = 0; i < named && i < 9; ++i) {
        const STAFF* person = database_tables().staff.get(persons[i]);
        char name[120] = {};
        if (!person || get_staff_name(person, name, sizeof name, 1) <= 0) continue;
        // The opinion may leave a person out or write the name in another form; a link is added
        // only where this exact form occurs in the body. The club's name below is checked the same
        // way.
        if (std::strstr(body, name)) text.add_hot_word(name, link_diary_person, persons[i]);
    }
    const news_text::NAME name = news_text::club_long(club);
    if (name.text[0] && std::strstr(body, name.text)) text.add_hot_word(name.text, link_club, f[0]);
    return done;
}
