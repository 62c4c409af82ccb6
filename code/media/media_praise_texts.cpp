// The words of a praise story (3037), made each time a human manager reads it: the headline, the story by
// subtype and variant for a reader at home or abroad (the international subtypes '3' and '4' with their
// tournament, hosts and match), and the paragraph with the manager's answer, to him or about him.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <utility>

#include "base/comp_text.h"
#include "base/date.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_records.h"
#include "code/comp/fixture_name.h"
#include "code/database/jobs.h"
#include "code/database/names/adjectives.h"
#include "code/database/player_description.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/database/records/place_records.h"
#include "code/media/media.h"
#include "code/media/media_compose.h"
#include "code/media/media_texts.h"
#include "code/news/news_item.h"
#include "code/news/news_story_names.h"
#include "code/news/news_text.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"

namespace {

using news_text::FIELDS;
using news_text::NAME;
using press::compose;
using press::SLOT;
using story_text::add_person_word;
using story_text::PERSON_NAME_TEXT;

// Room for a headline, a reply, an added paragraph or a pattern that is itself built with
// snprintf. A full story does not use it but a buffer of news_text::text_size.
constexpr std::size_t line_size = 1200;

// The former players quoted when a story names no expert of its own.
constexpr const char* famous_names[4] = {"Alf Brindlecombe", "Dario Montefalco", "Lars Ekhammar", "Tiago Serrabonda"};

// What the item holds, read once, and the words worked out from it for the reader.
struct VIEW {
    // read() works through a reference to this member and not to a temporary, so the fields last
    // as long as the view does.
    FIELDS f{};
    // code is one of the characters ')' to '4'. reply is 1 when the manager agrees, 2 when he
    // holds back and 3 when he declines to answer; 0 adds no words.
    int code = '+', variant = 0, reply = 0, age = 0;
    // An id of -1 means none. Row 0 is a real row, so the ids are tested with >= 0 and not for
    // being non-zero.
    std::int32_t player_id = -1, club_id = -1, nation_id = -1, manager_id = -1, comp_id = -1;
    std::int32_t strength = 0, positions = 0;
    // home says the reader is local to the story's club and own that he is the manager asked for
    // an answer; the two are independent. match says that record holds data, and keeper moves the
    // age limit in reply_paragraph.
    bool home = true, own = false, match = false, keeper = false;
    MATCH_RECORD record{};
    // interest_id is the buying club when a move is agreed and the player's own club otherwise.
    // read() sets it back to -1 when the club should go unmentioned, and the texts then leave the
    // club out.
    std::int32_t interest_id = -1, expert_id = -1, expert_team_id = -1, host1_id = -1, host2_id = -1;
    // The generator stores an interest of 0 with an agreed move, so an item it built has at most
    // one of these two set.
    bool agreed = false, interest = false;
    // Only 1, won on penalties, and 2, lost on penalties, lead to a sentence in tournament_star.
    // Any other value adds nothing.
    int shootout = 0;
    PERSON_NAME_TEXT player, player_short, manager, expert;
    NAME club, club_full, club_nation, player_nation, comp, comp_full, team, interest_club, interest_full, interest_nation, host1,
        host2, opponent, expert_nation;
    // Either pointer is null when its id finds no row, so test it before use. The views live only
    // for one call, so the pointers are never kept between readings.
    const CLUB* club_record = nullptr;
    const NATION* club_nation_record = nullptr;
    char expert_name[400] = {};
    char outlet[200] = {};
    int outlet_grammar = GRAMMAR_UNKNOWN;
    // The plain position words. For a man who manages the club he plays for they are replaced by
    // his double role.
    char position[64] = {};
    int position_grammar = GRAMMAR_UNKNOWN;
    // Starts as a copy of the position words and is replaced by a fuller phrase when one is found,
    // so a text can use it without testing for an empty string.
    char style[96] = {};
    int style_grammar = GRAMMAR_UNKNOWN;
    // The same phrase for the start of a sentence. It has no grammar value of its own and shares
    // style_grammar.
    char style_capital[96] = {};
    // Stays empty unless the expert has a team. An empty title also takes the team away again, so
    // the texts never show one without the other.
    char job[64] = {};
    int job_grammar = GRAMMAR_UNKNOWN;
    char score[24] = {};
    bool win = false;
    // Stays empty when the match's competition or its fixture name cannot be found.
    char fixture[128] = {};
    int fixture_grammar = GRAMMAR_UNKNOWN;
    // Filled only for an agreed move, so a text may use it only behind a test of agreed.
    char date[64] = {};
    // At most one of the three is true. None is true when no host is known, and the texts then say
    // nothing of the place.
    bool hosted = false, one_host = false, two_hosts = false;
};

// The nationality adjective of the story club's nation in the form given.
struct ADJECTIVE {
    // The array sits in a struct so that adjective() can return it by value, which a bare array
    // does not allow.
    char text[64] = {};
};
// Leaves the text empty when the club has no nation record. The form number must suit the noun
// that follows in the pattern, so take it from a text with the same noun.
ADJECTIVE adjective(const VIEW& v, std::int8_t form)
{
    ADJECTIVE a;
    if (v.club_nation_record) get_nationality_adjective(v.club_nation_record, a.text, sizeof a.text, form);
    return a;
}

// Turns the stored numbers into words in one pass: first the raw fields, then the names, then what
// depends on the reader, and last the host, match and date words. Later steps use earlier ones, as
// the outlet needs the reader and the style needs the position, so keep the order.
VIEW read(const NEWS_ITEM& item)
{
    VIEW v;
    v.f = news_text::fields_of(item);
    const FIELDS& f = v.f;
    const DATABASE_TABLES& db = database_tables();
    v.player_id = f[0];
    v.club_id = f[4];
    v.code = f[5];
    v.nation_id = f[7];
    v.variant = f[8];
    v.manager_id = f[9];
    v.reply = f[13];
    v.strength = f[14];
    v.positions = f[15];
    v.comp_id = f[16];
    v.match = f[17] == 1;
    // The flag is field 17 and the optional match record starts at 18. Reading the record moves
    // the start of the last block, so the offsets below are counted from at and not from the start
    // of the item.
    int at = 18;
    if (v.match) get_match_record_from_news(item, at, v.record);
    // A1 to A18 follow directly.
    const auto a = [&](int n) { return at + n - 1 < 50 ? f[at + n - 1] : -1; };
    // The numbers count from 1 and follow the order in which generate_player_praise_story writes
    // them, so a(1) is the field at itself. Inserting a field there shifts every number below. An
    // index of 50 or more gives -1 and does not read past the fields.
    v.interest_id = a(1);
    v.agreed = a(2) == 1;
    const std::int32_t day = a(3), year = a(4);
    v.interest = a(5) != 0;
    v.expert_id = a(6);
    v.host1_id = a(10);
    v.host2_id = a(11);
    v.shootout = a(12);
    const int job = a(13);
    // The team id is kept only if it still finds a club, so the later name lookup starts from a
    // real row.
    v.expert_team_id = db.clubs.get(a(14)) ? a(14) : -1;
    const int media_type = a(15), outlet = a(16);
    v.age = a(17);
    v.keeper = a(18) == 1;

    v.player = story_text::person(f, 0, 1);
    // Two forms of the same name: the texts use the first form for the first mention and this one
    // for later mentions, headlines and replies.
    v.player_short = story_text::person(f, 0, 5);
    v.manager = story_text::person(f, 9, 1);
    v.club_record = news_text::club(v.club_id);
    v.club = news_text::club_short(v.club_record);
    v.club_full = news_text::club_long(v.club_record);
    // This is the nation of the story's club, which the words for the foreign press use. The
    // player's own nation comes from field 7 and may differ.
    v.club_nation_record = v.club_record ? news_text::nation(v.club_record->nation) : nullptr;
    v.club_nation = news_text::nation_short(v.club_nation_record);
    v.player_nation = news_text::nation_long(news_text::nation(v.nation_id));
    const CLUB_COMP* comp = news_text::comp(v.comp_id);
    v.comp = news_text::comp_short(comp);
    v.comp_full = news_text::comp_long(comp);

    // The words depend on who is reading, so this must be asked at each reading. With no reader,
    // home and own are both false and the story is told as from abroad.
    const STAFF* reader = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    v.home = is_local_story(reader, v.club_record);
    v.own = reader && reader->id == v.manager_id;
    // The club of interest is not news to a reader of its own nation unless a move is in the air.
    const CLUB* interest = news_text::club(v.interest_id);
    if (!interest) v.interest_id = -1;
    // Players whose id divides by four keep the club even so: player 8 keeps it and player 9 loses
    // it. The choice hangs on the id, so it comes out the same at every reading.
    if (reader && interest && !v.agreed && !v.interest && v.player_id % 4 != 0 && is_local_story(reader, interest)) {
        v.interest_id = -1;
        interest = nullptr;
    }
    // These come after the test above, so a club that was dropped leaves no name behind for a text
    // or a link.
    v.interest_club = news_text::club_short(interest);
    v.interest_full = news_text::club_long(interest);
    v.interest_nation = news_text::nation_short(interest ? news_text::nation(interest->nation) : nullptr);

    // A local reader may get the outlet's own name and a foreign one its kind with a nationality.
    // Many texts rely on this and name no country again when they use the outlet words.
    v.outlet_grammar = get_outlet_words(reader, v.club_record, media_type, outlet, v.outlet, sizeof v.outlet);

    // The expert: the stored person, or a famous former player.
    if (v.expert_id >= 0) {
        // The person begins at a(6), which is the field at + 5.
        v.expert = story_text::person(f, at + 5, 1);
        std::snprintf(v.expert_name, sizeof v.expert_name, "%s", v.expert.text);
        // The expert's nation is taken only when his record exists and his name is confirmed, so
        // it is not read from a row that may no longer be his.
        if (const STAFF* e = db.staff.get(v.expert_id); e && v.expert.confirmed)
            v.expert_nation = news_text::nation_short(news_text::nation(e->nation));
    }
    if (!v.expert_name[0]) {
        const int entry = ((v.variant + v.player_id) % 4 + 4) % 4;
        std::snprintf(v.expert_name, sizeof v.expert_name, "%s", famous_names[entry]);
    }
    if (v.expert_team_id >= 0) {
        v.team = news_text::club_short(news_text::club(v.expert_team_id));
        // A title may come back null, and the next line turns that into an empty string because
        // printing a null with %s is undefined.
        const char* title = job >= 0 ? get_job_name(job, 0, 0, &v.job_grammar) : nullptr;
        std::snprintf(v.job, sizeof v.job, "%s", title ? title : "");
        // An expert without a job title is quoted as a former player, not as "<team>  <name>".
        if (!v.job[0] || !v.team.text[0]) v.expert_team_id = -1;
    }

    // The position words, then the player-type phrase that takes their place where a text asks for it.
    if (v.player_id >= 0 && v.player_id == v.manager_id) {
        // When player and manager are the same person the role replaces the position words. The
        // style phrase below starts from it as well.
        std::snprintf(v.position, sizeof v.position, "player-manager");
        v.position_grammar = 0;
    } else {
        v.position_grammar = get_position_description(v.positions, v.position, sizeof v.position, 1);
    }
    // The position words go in first so that there is something to show if no style phrase is
    // found.
    std::snprintf(v.style, sizeof v.style, "%s", v.position);
    v.style_grammar = v.position_grammar;
    if (v.player_id >= 0) {
        const int grammar = get_player_style_description(v.player_id, v.positions, v.strength, v.style, sizeof v.style, v.position_grammar);
        // The new grammar is taken only when the words really changed. Otherwise the phrase is
        // still the position, and its own grammar value has to stay with it.
        if (std::strcmp(v.style, v.position) != 0) v.style_grammar = grammar;
    }
    std::snprintf(v.style_capital, sizeof v.style_capital, "%s", v.style);
    // The cast to unsigned char is needed because toupper is undefined for a negative value, which
    // an accented letter can give where char is signed. An empty phrase stays empty, since its end
    // mark is not changed.
    v.style_capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(v.style_capital[0])));

    // The tournament's hosts.
    const NATION* h1 = v.host1_id >= 0 ? news_text::nation(v.host1_id) : nullptr;
    const NATION* h2 = v.host2_id >= 0 ? news_text::nation(v.host2_id) : nullptr;
    const std::int32_t side_nation = v.club_record ? v.club_record->nation : -1;
    // Compares the side's nation with both hosts, so a country that shares the tournament still
    // counts as playing at home. A side without a nation, -1, is never a host.
    v.hosted = side_nation >= 0 && ((h1 && h1->id == side_nation) || (h2 && h2->id == side_nation));
    // A lone second host moves to the first place, so that one_host and the text for a single host
    // need to look only at host1.
    if (!h1 && h2) std::swap(h1, h2);
    // Both flags leave out a side that is itself a host, because those stories use words such as
    // "on home soil" and do not list countries.
    v.one_host = !v.hosted && h1 && !h2;
    v.two_hosts = !v.hosted && h1 && h2;
    v.host1 = news_text::nation_short(h1);
    v.host2 = news_text::nation_short(h2);

    if (v.match) {
        const int own_goals = v.record.goals_for, other = v.record.goals_against;
        // The larger number goes first, the way a result is usually written: 3 for and 1 against
        // gives "3-1". Which side won is kept apart in win.
        std::snprintf(v.score, sizeof v.score, "%d-%d", own_goals > other ? own_goals : other, own_goals > other ? other : own_goals);
        v.win = own_goals > other;
        v.opponent = news_text::club_long(news_text::club(v.record.opponent_id));
        if (const CLUB_COMP* played = news_text::comp(v.record.comp_id)) {
            char name[200] = {};
            if (get_fixture_name(played, v.record.stage_code, v.record.round_code, fixture_name_full, name, sizeof name)) {
                // These two names are common nouns and stand in mid-sentence, so their capital is
                // lowered: 'F' plus the distance from 'A' to 'a' is 'f'. Other fixture names keep
                // their capital.
                if (std::strcmp(name, "Friendly") == 0 || std::strcmp(name, "Reserve") == 0) name[0] = static_cast<char>(name[0] + ('a' - 'A'));
                std::snprintf(v.fixture, sizeof v.fixture, "%s", name);
                // Set only once a name was found, so the grammar value always belongs to the words
                // in fixture.
                v.fixture_grammar = get_fixture_name_gender(played, v.record.stage_code, v.record.round_code, fixture_name_full);
            }
        }
    }
    if (v.agreed) {
        const DATE when = news_text::stored_date(day, year);
        // Written at reading time from the stored day and year.
        when.format_weekday_day_month(v.date, static_cast<std::int16_t>(sizeof v.date), 0);
    }
    return v;
}

// These helpers pair a text with its grammar value so that a pattern's words and their articles
// come from the same source. The slots given to compose must stand in the order of the pattern's
// placeholders, as nothing here matches them by name.
SLOT CL(const VIEW& v) { return {v.club.text, v.club.grammar}; }
SLOT CF(const VIEW& v) { return {v.club_full.text, v.club_full.grammar}; }
SLOT CN(const VIEW& v) { return {v.club_nation.text, v.club_nation.grammar}; }
SLOT PN(const VIEW& v) { return {v.player_nation.text, v.player_nation.grammar}; }
// Names of people carry no grammar value, unlike those of clubs, nations and competitions. The
// same goes for scores and dates.
SLOT PL(const VIEW& v) { return {v.player.text}; }
SLOT PS(const VIEW& v) { return {v.player_short.text}; }
SLOT MG(const VIEW& v) { return {v.manager.text}; }
SLOT TP(const VIEW& v) { return {v.position, v.position_grammar}; }
SLOT TS(const VIEW& v) { return {v.style, v.style_grammar}; }
SLOT TC(const VIEW& v) { return {v.style_capital, v.style_grammar}; }
SLOT O(const VIEW& v) { return {v.outlet, v.outlet_grammar}; }
SLOT EX(const VIEW& v) { return {v.expert_name}; }
SLOT ET(const VIEW& v) { return {v.team.text, v.team.grammar}; }
SLOT EJ(const VIEW& v) { return {v.job, v.job_grammar}; }
SLOT EN(const VIEW& v) { return {v.expert_nation.text, v.expert_nation.grammar}; }
SLOT K(const VIEW& v) { return {v.comp.text, v.comp.grammar}; }
SLOT KF(const VIEW& v) { return {v.comp_full.text, v.comp_full.grammar}; }
SLOT IC(const VIEW& v) { return {v.interest_club.text, v.interest_club.grammar}; }
SLOT IF(const VIEW& v) { return {v.interest_full.text, v.interest_full.grammar}; }
SLOT IN(const VIEW& v) { return {v.interest_nation.text, v.interest_nation.grammar}; }
SLOT H1(const VIEW& v) { return {v.host1.text, v.host1.grammar}; }
SLOT H2(const VIEW& v) { return {v.host2.text, v.host2.grammar}; }
SLOT OPP(const VIEW& v) { return {v.opponent.text, v.opponent.grammar}; }
SLOT SC(const VIEW& v) { return {v.score}; }
SLOT FX(const VIEW& v) { return {v.fixture, v.fixture_grammar}; }
SLOT DT(const VIEW& v) { return {v.date}; }
// Called on a temporary, as in AD(adjective(v, 28)). That temporary lives to the end of the whole
// compose call, so its buffer is still there when the text is made. Do not keep the slot for a
// later statement.
SLOT AD(const ADJECTIVE& a) { return {a.text}; }

bool expert_set(const VIEW& v) { return v.expert_id >= 0; }
// read() clears the team when the title or the team's name is empty, so a true answer means that
// both can be printed.
bool expert_team_set(const VIEW& v) { return v.expert_team_id >= 0; }

void append(char* out, std::size_t size, const char* more)
{
    // Cuts the addition to the space left. With a size of 10 and 4 characters used, 5 more fit and
    // the tenth place takes the end mark. The test comes first because the subtraction is unsigned
    // and would wrap on a full buffer.
    const std::size_t used = std::strlen(out);
    if (used + 1 < size) std::strncat(out, more, size - used - 1);
}

// ---- the club subtypes --------------------------------------------------------------------------------

void future_international(const VIEW& v, char* out, std::size_t size)
{
    // Variants 0 to 2 have their own texts and any other value takes the last one, so a story is
    // never left empty.
    switch (v.variant) {
    case 0:
        // At home the text names the player's nation. Abroad that is left out, as the outlet words
        // already carry the nationality of the club's country.
        if (v.home)
            compose(out, size,
                    "{An}<%s - media type eg Italian paper>{} has been praising the performances of {}<%s - Club Name (eg. Everton)>{s} {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)>.\n\nThe talented youngster is tipped by many as a future international for {}<%s - nation eg Italy>{}.",
                    {O(v), CL(v), TS(v), PL(v), PN(v)});
        else
            compose(out, size,
                    "{An}<%s - media type eg Italian paper>{} has been praising the performances of {}<%s - Club Name (eg. Everton)>{s} {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)>.\n\nThe talented youngster is tipped by many as a future international.",
                    {O(v), CL(v), TS(v), PL(v)});
        return;
    case 1:
        // Two nations may meet in the foreign text: the media are those of the club's country,
        // while the cap is for the player's own.
        if (v.home)
            compose(out, size,
                    "{}<%s - Club Name (eg. Everton)>{} {}<%s - position (eg. striker)>{} <%s - Player Name (eg. Dennis Trellis)> has been heralded by the media as a certainty to gain his first full cap for {}<%s - nation eg Italy>{} in the near future.",
                    {CL(v), TP(v), PL(v), PN(v)});
        else
            compose(out, size,
                    "{}<%s - Club Name (eg. Everton)>{} {}<%s - position (eg. striker)>{} <%s - Player Name (eg. Dennis Trellis)> has been heralded by the {}<%s - nationality (eg English)>{} media as a certainty to gain his first full cap for {}<%s - nation eg Italy>{} in the near future.",
                    {CL(v), TP(v), PL(v), AD(adjective(v, 28)), PN(v)});
        return;
    case 2: {
        const STAFF* expert = database_tables().staff.get(v.expert_id);
        // The expert is quoted only if he is confirmed and shares the player's nation, since he
        // speaks of a cap for that country. The record is tested before its nation is read, as the
        // id may no longer find anybody.
        const bool same_nation = expert_set(v) && expert && v.expert.confirmed && expert->nation == v.nation_id;
        // With a post he is named by team and job, and without one as a former player. If the
        // nations differ, the last text gives the tip without a source.
        if (same_nation && expert_team_set(v))
            compose(out, size,
                    "{}<%s - Club Name (eg. Everton)>{} {}<%s - job title eg manager>{} <%s - Person Name (eg. Terry Wexford)> has joined the growing list of experts tipping {}<%s - Club Name (eg. Everton)>{} {}<%s - position (eg. striker)>{} <%s - Player Name (eg. Dennis Trellis)> to win {an}<%s - nation eg Italy>{} cap soon.",
                    {ET(v), EJ(v), EX(v), CL(v), TP(v), PL(v), PN(v)});
        else if (same_nation)
            compose(out, size,
                    "Former player <%s - Person Name (eg. Terry Wexford)> has joined the growing list of experts tipping {}<%s - Club Name (eg. Everton)>{} {}<%s - position (eg. striker)>{} <%s - Player Name (eg. Dennis Trellis)> to win {an}<%s - nation eg Italy>{} cap soon.",
                    {EX(v), CL(v), TP(v), PL(v), PN(v)});
        else
            compose(out, size,
                    "Talented {}<%s - Club Name (eg. Everton)>{} {}<%s - position (eg. striker)>{} <%s - Player Name (eg. Dennis Trellis)> is being hotly tipped to gain his first cap for {}<%s - nation eg Italy>{} in the near future.",
                    {CL(v), TP(v), PL(v), PN(v)});
        return;
    }
    default:
        // Abroad "today's daily newspapers" would mean the reader's own, so the text names the
        // country whose papers they are.
        if (v.home)
            compose(out, size,
                    "A first international cap is in the offing for {}<%s - Club Name (eg. Everton)>{s} {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)>, according to one of today's daily newspapers.\n\nThe sentiment has been echoed by other media experts.",
                    {CL(v), TS(v), PL(v)});
        else
            compose(out, size,
                    "A first international cap is in the offing for {}<%s - Club Name (eg. Everton)>{s} {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)>, according to one of {}<%s - nation eg Italy>{s} daily newspapers.\n\nThe sentiment has been echoed by other media experts.",
                    {CL(v), TS(v), PL(v), CN(v)});
        return;
    }
}

void young_prospect(const VIEW& v, char* out, std::size_t size)
{
    // Built like future_international, with the last text catching any other variant. No expert
    // and no national team is named, so nothing here depends on those fields.
    switch (v.variant) {
    case 0:
        // One text serves both readers, because the outlet words already tell a foreign reader
        // where the praise comes from.
        compose(out, size,
                "{An}<%s - media type eg Italian paper>{} has been praising {}<%s - Club Name (eg. Everton)>{} {}<%s - position (eg. striker)>{} <%s - Player Name (eg. Dennis Trellis)>.\n\nThe young player is said to be a promising talent with a bright future ahead of him.",
                {O(v), CL(v), TP(v), PL(v)});
        return;
    case 1:
        if (v.home)
            compose(out, size,
                    "{}<%s - Club Name (eg. Everton)>{} {}<%s - position (eg. striker)>{} <%s - Player Name (eg. Dennis Trellis)> has been heralded by the media as an exciting prospect for the future.",
                    {CL(v), TP(v), PL(v)});
        else
            compose(out, size,
                    "{}<%s - Club Name (eg. Everton)>{} {}<%s - position (eg. striker)>{} <%s - Player Name (eg. Dennis Trellis)> has been heralded by the {}<%s - nationality (eg English)>{} media as an exciting prospect for the future.",
                    {CL(v), TP(v), PL(v), AD(adjective(v, 28))});
        return;
    case 2:
        if (v.home)
            compose(out, size,
                    "An exciting future lies ahead for {}<%s - Club Name (eg. Everton)>{s} {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)>, according to one of today's daily newspapers.\n\nThe sentiment has been echoed by other media experts.",
                    {CL(v), TS(v), PL(v)});
        else
            compose(out, size,
                    "An exciting future lies ahead for {}<%s - Club Name (eg. Everton)>{s} {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)>, according to one of {}<%s - nation eg Italy>{s} daily newspapers.\n\nThe sentiment has been echoed by other media experts.",
                    {CL(v), TS(v), PL(v), CN(v)});
        return;
    default:
        // This sentence opens with the player type, so it uses the capitalised phrase. The club is
        // named only in the second paragraph.
        if (v.home)
            compose(out, size,
                    "{}<%s - player type (eg. Young striker)>{} <%s - Player Name (eg. Dennis Trellis)> has been touted as an excellent prospect by various journalists recently.\n\nThe talented {}<%s - Club Name (eg. Everton)>{} youngster is said to have a great future in the game.",
                    {TC(v), PL(v), CL(v)});
        else
            compose(out, size,
                    "{}<%s - player type (eg. Young striker)>{} <%s - Player Name (eg. Dennis Trellis)> has been touted as an excellent prospect by various journalists in {}<%s - nation eg Italy>{} recently.\n\nThe talented {}<%s - Club Name (eg. Everton)>{} youngster is said to have a great future in the game.",
                    {TC(v), PL(v), CN(v), CL(v)});
        return;
    }
}

// Subtype '+', variants 0 to 3; `type` is the position words or, for a later variant that met no test, the
// player-type phrase.
void top_form_plain(const VIEW& v, int variant, SLOT type, char* out, std::size_t size)
{
    // type is used only by the two later texts of variant 0. The others name the player without a
    // position, so the caller's choice between position and style does not show in them.
    switch (variant) {
    case 0:
        // This bit in the strength flags brings in the line about rival clubs. The outlet words
        // name the country, so there is no split by reader here, unlike the two texts after it.
        if (v.strength & 0x1000000)
            compose(out, size,
                    "{An}<%s - media type eg Italian paper>{} has praised the form of {}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)>.\n\n<%s - Player Name (eg. Trellis)>{s} inspired performances are said to be attracting the attention of rival clubs.",
                    {O(v), CL(v), PL(v), PS(v)});
        else if (v.home)
            compose(out, size,
                    "Various journalists have been hailing the performances of {}<%s - Club Name (eg. Everton)>{} {}<%s - position (eg. striker)>{} <%s - Player Name (eg. Dennis Trellis)>.\n\nHis displays have also drawn praise from rival managers and players.",
                    {CL(v), type, PL(v)});
        else
            compose(out, size,
                    "Various journalists in {}<%s - nation eg Italy>{} have been hailing the performances of {}<%s - Club Name (eg. Everton)>{} {}<%s - position (eg. striker)>{} <%s - Player Name (eg. Dennis Trellis)>.\n\nHis displays have also drawn praise from rival managers and players.",
                    {CN(v), CL(v), type, PL(v)});
        return;
    case 1:
        if (v.home)
            compose(out, size,
                    "{}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)> is at the very top of his form, according to a newspaper column by a well respected ex-professional.",
                    {CL(v), PL(v)});
        else
            compose(out, size,
                    "{}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)> is at the very top of his form, according to a newspaper column by a well respected ex-professional in {}<%s - nation eg Italy>{}.",
                    {CL(v), PL(v), CN(v)});
        return;
    case 2:
        // Abroad the whole outlet is replaced by a pundit of the country, which is why the two
        // texts take different first slots.
        if (v.home)
            compose(out, size,
                    "{An}<%s - media type eg Italian paper>{} was lost for words trying to find superlatives for {}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)>.",
                    {O(v), CL(v), PL(v)});
        else
            compose(out, size,
                    "{An}<%s - nationality (eg English)>{} pundit was lost for words trying to find superlatives for {}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)>.",
                    {AD(adjective(v, 31)), CL(v), PL(v)});
        return;
    default:
        // One text for both readers, and also the fallback for any variant outside 0 to 2.
        compose(out, size,
                "{An}<%s - media type eg Italian paper>{} has lavished praise on {}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)>.\n\nHe is said to be playing the best football of his career.",
                {O(v), CL(v), PL(v)});
        return;
    }
}

void top_form(const VIEW& v, char* out, std::size_t size)
{
    // Variants 0 to 3 are the plain texts with the position words. Higher ones try the texts about
    // a player's strengths first.
    if (v.variant < 4) {
        top_form_plain(v, v.variant, TP(v), out, size);
        return;
    }
    const std::int32_t s = v.strength;
    // All the bits of a mask must be set, not just one. Variants that divide by four fail every
    // test made with has, so variant 4 goes straight to the 0x1000000 test while 5, 6 and 7 try
    // the striker texts first.
    const auto has = [&](std::int32_t bits) { return v.variant % 4 != 0 && (s & bits) == bits; };
    // The order matters because some masks contain others: flags of 0x2c0040 also satisfy
    // 0x240040, 0xc0040 and 0x40040, and 0x200840 also satisfies 0x840. The fuller mask has to
    // come first or its text could never be chosen. If nothing fits, the club's id picks a plain
    // text, so club 6 gets variant 2, and every player of a club gets the same one.
    if (has(0x2c0040))
        compose(out, size,
                "{}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)> is scoring goals for fun, according to a television analyst who called him a lethal striker.\n\n<%s - Player Name (eg. Trellis)>{s} pace and finishing have impressed at grounds all over {}<%s - nation eg Italy>{}.",
                {CL(v), PL(v), PS(v), CN(v)});
    else if (has(0x240040))
        compose(out, size,
                "{}<%s - Club Name (eg. Everton)>{} striker <%s - Player Name (eg. Dennis Trellis)> has been described as a 'goal machine' by a leading television expert.\n\n<%s - Player Name (eg. Trellis)>{s} pace and eye for goal are frightening defenders throughout {}<%s - competition eg Premier Division>{} and beyond.",
                {CL(v), PL(v), PS(v), KF(v)});
    else if (has(0xc0040) && v.home)
        compose(out, size,
                "{}<%s - Club Name (eg. Everton)>{} hotshot <%s - Player Name (eg. Dennis Trellis)> stands high among the leading goalscorers, according to a former manager of the club in a recent newspaper interview.",
                {CL(v), PL(v)});
    else if (has(0xc0040))
        compose(out, size,
                "{}<%s - Club Name (eg. Everton)>{} hotshot <%s - Player Name (eg. Dennis Trellis)> stands high among the leading goalscorers, according to a former manager of the club in a recent interview with {an}<%s - nationality (eg English)>{} newspaper.",
                {CL(v), PL(v), AD(adjective(v, 22))});
    else if (has(0x40040))
        compose(out, size,
                "{}<%s - Club Name (eg. Everton)>{} striker <%s - Player Name (eg. Dennis Trellis)> has been described as a 'goal machine' by a television expert as he continues to set {}<%s - competition eg Premier Division>{} alight.",
                {CL(v), PL(v), KF(v)});
    else if (has(0x102040) && v.home)
        compose(out, size,
                "{}<%s - Club Name (eg. Everton)>{} striker <%s - Player Name (eg. Dennis Trellis)> has been praised for his workrate and his movement off the ball by a leading television pundit.",
                {CL(v), PL(v)});
    else if (has(0x102040))
        compose(out, size,
                "{}<%s - Club Name (eg. Everton)>{} striker <%s - Player Name (eg. Dennis Trellis)> has been praised for his workrate and his movement off the ball by a television pundit in {}<%s - nation eg Italy>{}.",
                {CL(v), PL(v), CN(v)});
    else if (has(0x200840) && v.home)
        compose(out, size,
                "{}<%s - Club Name (eg. Everton)>{} striker <%s - Player Name (eg. Dennis Trellis)> has been praised for his aerial prowess and devastating pace by a leading television pundit.",
                {CL(v), PL(v)});
    else if (has(0x200840))
        compose(out, size,
                "{}<%s - Club Name (eg. Everton)>{} striker <%s - Player Name (eg. Dennis Trellis)> has been praised for his aerial prowess and devastating pace by a television pundit in {}<%s - nation eg Italy>{}.",
                {CL(v), PL(v), CN(v)});
    else if (has(0x840))
        compose(out, size,
                "{}<%s - Club Name (eg. Everton)>{} striker <%s - Player Name (eg. Dennis Trellis)> has been praised by a television pundit after his recent performances.\n\n<%s - Player Name (eg. Trellis)> is said to strike fear into defenders all over {}<%s - nation eg Italy>{} with his aerial prowess.",
                {CL(v), PL(v), PS(v), CN(v)});
    else if ((s & 0x1000000) && v.home)
        compose(out, size,
                "The media have been praising {}<%s - Club Name (eg. Everton)>{s} {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)>.\n\nHe is said to be attracting interest from other clubs with his exceptional form.",
                {CL(v), TS(v), PL(v)});
    else if (s & 0x1000000)
        compose(out, size,
                "The {}<%s - nationality (eg English)>{} media have been praising {}<%s - Club Name (eg. Everton)>{s} {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)>.\n\nHe is said to be attracting interest from other clubs with his exceptional form.",
                {AD(adjective(v, 28)), CL(v), TS(v), PL(v)});
    else
        top_form_plain(v, ((v.club_id % 4) + 4) % 4, TS(v), out, size);
}

void call_up(const VIEW& v, char* out, std::size_t size)
{
    // This subtype has a single text, so its variant shows only in the choice of headline. The
    // papers belong to the club's country and the call-up to the player's, hence two different
    // nations for a reader abroad.
    if (v.home)
        compose(out, size,
                "Several national papers have been lavishing praise on {}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)>.\n\nIt is rumoured that the {}<%s - player type (eg. young striker)>{} will soon be called up to represent {}<%s - nation eg Italy>{} at senior level.",
                {CL(v), PL(v), TS(v), PN(v)});
    else
        compose(out, size,
                "Several national papers in {}<%s - nation eg Italy>{} have been lavishing praise on {}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)>.\n\nIt is rumoured that the {}<%s - player type (eg. young striker)>{} will soon be called up to represent {}<%s - nation eg Italy>{} at senior level.",
                {CN(v), CL(v), PL(v), TS(v), PN(v)});
}

void improving(const VIEW& v, char* out, std::size_t size)
{
    // Variant 0 names no country and serves both readers. The other two need a foreign version
    // that says whose press is meant.
    switch (v.variant) {
    case 0:
        compose(out, size,
                "A media pundit believes that {}<%s - Club Name (eg. Everton)>{s} {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)> is developing into a quality player who gets better with every game.",
                {CL(v), TS(v), PL(v)});
        return;
    case 1:
        // The club comes at the end of this text and is given by its full name, unlike in the
        // other texts of this subtype.
        if (v.home)
            compose(out, size,
                    "A report in a national paper has detailed how the {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)>{s} game has improved over recent weeks.\n\nHe is starting to fulfil his potential at {}<%s - Club Name (eg. Everton)>{}.",
                    {TS(v), PL(v), CF(v)});
        else
            compose(out, size,
                    "A report in {an}<%s - nationality (eg English)>{} national paper has detailed how the {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)>{s} game has improved over recent weeks.\n\nHe is starting to fulfil his potential at {}<%s - Club Name (eg. Everton)>{}.",
                    {AD(adjective(v, 22)), TS(v), PL(v), CF(v)});
        return;
    default:
        // The two versions differ in more than the nationality: at home the style phrase closes
        // the sentence, while abroad it stands beside the name. The slots change place with it.
        if (v.home)
            compose(out, size,
                    "A television pundit has said that {}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)> is worth keeping an eye on.\n\n<%s - Player Name (eg. Trellis)> has also been winning the plaudits of the local press as {an}<%s - player type (eg. young striker)>{} of real promise.",
                    {CL(v), PL(v), PS(v), TS(v)});
        else
            compose(out, size,
                    "A television pundit has said that {}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)> is worth keeping an eye on.\n\n<%s - Player Name (eg. Trellis)>, the {}<%s - player type (eg. young striker)>{} of the moment, has also been winning the plaudits of the {}<%s - nationality (eg English)>{} press.",
                    {CL(v), PL(v), PS(v), TS(v), AD(adjective(v, 28))});
        return;
    }
}

void big_move(const VIEW& v, char* out, std::size_t size)
{
    // Variants 0 to 3 have a text each, and everything else shares the last one, so variants 4 and
    // 5 read the same.
    switch (v.variant) {
    case 0:
        compose(out, size,
                "A media pundit has said that it is only a matter of time before a big club moves in for {}<%s - Club Name (eg. Everton)>{} {}<%s - position (eg. striker)>{} <%s - Player Name (eg. Dennis Trellis)>, such is the youngster's talent.",
                {CL(v), TP(v), PL(v)});
        return;
    case 1:
        // The slots are in a different order from most texts, because the player opens the
        // sentence and the club follows later.
        if (v.home)
            compose(out, size,
                    "<%s - Player Name (eg. Dennis Trellis)>{s} performances have caught the attention of the press, with journalists expecting the {}<%s - Club Name (eg. Everton)>{} {}<%s - player type (eg. young striker)>{} to move to a bigger club soon.",
                    {PL(v), CL(v), TS(v)});
        else
            compose(out, size,
                    "<%s - Player Name (eg. Dennis Trellis)>{s} performances have caught the attention of the {}<%s - nationality (eg English)>{} press, with journalists expecting the {}<%s - Club Name (eg. Everton)>{} {}<%s - player type (eg. young striker)>{} to move to a bigger club soon.",
                    {PL(v), AD(adjective(v, 28)), CL(v), TS(v)});
        return;
    case 2:
        if (v.home)
            compose(out, size,
                    "A national newspaper has described the {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)> as a big fish in a small pond at {}<%s - Club Name (eg. Everton)>{}, and says that he must be attracting the attention of bigger clubs.",
                    {TS(v), PL(v), CL(v)});
        else
            compose(out, size,
                    "{An}<%s - nationality (eg English)>{} national newspaper has described the {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)> as a big fish in a small pond at {}<%s - Club Name (eg. Everton)>{}, and says that he must be attracting the attention of bigger clubs.",
                    {AD(adjective(v, 22)), TS(v), PL(v), CL(v)});
        return;
    case 3:
        compose(out, size,
                "{}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)> has been touted as {an}<%s - player type (eg. young striker)>{} of great potential whom the club will struggle to keep once the offers from big clubs start to come in.",
                {CL(v), PL(v), TS(v)});
        return;
    default:
        // Abroad the nationality takes the first place in the sentence and so becomes the first
        // slot, moving all the others back by one.
        if (v.home)
            compose(out, size,
                    "A television pundit has heaped praise on {}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)> after a series of excellent displays.\n\n<%s - Player Name (eg. Trellis)>{s} qualities as {an}<%s - player type (eg. young striker)>{} make him stand out from the rest of the side.",
                    {CL(v), PL(v), PS(v), TS(v)});
        else
            compose(out, size,
                    "{An}<%s - nationality (eg English)>{} television pundit has heaped praise on {}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)> after a series of excellent displays.\n\n<%s - Player Name (eg. Trellis)>{s} qualities make the {}<%s - player type (eg. young striker)>{} stand out from the rest of the side.",
                    {AD(adjective(v, 31)), CL(v), PL(v), PS(v), TS(v)});
        return;
    }
}

void experienced(const VIEW& v, char* out, std::size_t size)
{
    // Only two texts, so every variant but 1 gets the second. Neither names a country, and both
    // use the style phrase, where the age of a veteran can show.
    if (v.variant == 1)
        compose(out, size,
                "A national newspaper columnist believes that <%s - Player Name (eg. Dennis Trellis)> is an influential member of {}<%s - Club Name (eg. Everton)>{s} squad.\n\nThe {}<%s - player type (eg. veteran striker)>{s} experience is said to help guide the club's youngsters.",
                {PL(v), CL(v), TS(v)});
    else
        compose(out, size,
                "A media pundit believes that the {}<%s - player type (eg. veteran striker)>{} <%s - Player Name (eg. Dennis Trellis)> is a key member of {}<%s - Club Name (eg. Everton)>{s} squad and a good role model for the club's youngsters.",
                {TS(v), PL(v), CL(v)});
}

// Subtypes '0' (world class to be) and '1' (world class): who says so, by the expert fields and s.
void world_class(const VIEW& v, bool already, char* out, std::size_t size)
{
    // Adds three stored ids into a number that stays the same at each reading, so the choice of
    // speaker below looks random between players but is steady for one story.
    const int s = v.expert_id + v.club_id + v.player_id;
    // The second remainder brings a negative sum into range. Expert 100, club 20 and player 5 make
    // 125, which leaves 4 by 11, 8 by 13 and 2 by 3.
    const int m11 = ((s % 11) + 11) % 11, m13 = ((s % 13) + 13) % 13, m3 = ((s % 3) + 3) % 3;
    // The two subtypes share their sentences and differ only in these words, so a change to a
    // pattern below reaches both.
    const char* what = already ? "is one of the best players on the world stage" : "is on his way to becoming a world class player";
    const char* form = already ? "befits one of the greatest players in the world" : "befits a player making giant strides on the world stage";
    char line[400] = {};
    switch (v.variant) {
    case 0:
        // An expert with a post is always quoted by team and job. One without is named as a former
        // star only for some sums: below 6 by 11 for '1', or not divisible by 3 for '0'. The sum
        // 125 passes both tests. Everyone else gets an unnamed manager.
        if (expert_set(v) && expert_team_set(v)) {
            // The pattern goes through two steps. snprintf puts in the closing words and turns
            // each doubled percent sign into a single one, and compose then fills the remaining
            // places. A single percent sign here would be taken by snprintf, which has no argument
            // for it.
            std::snprintf(line, sizeof line, "{}<%%s - Club Name (eg. Everton)>{} {}<%%s - job title eg manager>{} <%%s - Person Name (eg. Terry Wexford)> believes that {}<%%s - Club Name (eg. Everton)>{s} {}<%%s - player type (eg. young striker)>{} <%%s - Player Name (eg. Dennis Trellis)> %s.", what);
            compose(out, size, line, {ET(v), EJ(v), EX(v), CL(v), TS(v), PL(v)});
        } else if (expert_set(v) && (already ? m11 < 6 : m3 != 0)) {
            std::snprintf(line, sizeof line, "Former {}<%%s - nation eg Italy>{} star <%%s - Person Name (eg. Terry Wexford)> believes that {}<%%s - Club Name (eg. Everton)>{s} {}<%%s - player type (eg. young striker)>{} <%%s - Player Name (eg. Dennis Trellis)> %s.", what);
            compose(out, size, line, {EN(v), EX(v), CL(v), TS(v), PL(v)});
        } else {
            std::snprintf(line, sizeof line, "A former world cup winning manager believes that {}<%%s - Club Name (eg. Everton)>{s} {}<%%s - player type (eg. young striker)>{} <%%s - Player Name (eg. Dennis Trellis)> %s.", what);
            compose(out, size, line, {CL(v), TS(v), PL(v)});
        }
        return;
    case 1:
        // The same three speakers as in variant 0, but with the player first and the speaker last,
        // so the slots are turned round too. For '0' the limit is a remainder above 7 by 13, which
        // the sum 125 passes with 8.
        if (expert_set(v) && expert_team_set(v)) {
            std::snprintf(line, sizeof line, "{}<%%s - Club Name (eg. Everton)>{} {}<%%s - position (eg. striker)>{} <%%s - Player Name (eg. Dennis Trellis)>{s} form this season %s, according to {}<%%s - Club Name (eg. Everton)>{} {}<%%s - job title eg manager>{} <%%s - Person Name (eg. Terry Wexford)>.", form);
            compose(out, size, line, {CL(v), TP(v), PL(v), ET(v), EJ(v), EX(v)});
        } else if (expert_set(v) && (already ? m11 <= 5 : m13 > 7)) {
            std::snprintf(line, sizeof line, "{}<%%s - Club Name (eg. Everton)>{} {}<%%s - position (eg. striker)>{} <%%s - Player Name (eg. Dennis Trellis)>{s} form this season %s, according to former {}<%%s - nation eg Italy>{} star <%%s - Person Name (eg. Terry Wexford)>.", form);
            compose(out, size, line, {CL(v), TP(v), PL(v), EN(v), EX(v)});
        } else {
            std::snprintf(line, sizeof line, "{}<%%s - Club Name (eg. Everton)>{} {}<%%s - position (eg. striker)>{} <%%s - Player Name (eg. Dennis Trellis)>{s} form this season %s, according to a former manager.", form);
            compose(out, size, line, {CL(v), TP(v), PL(v)});
        }
        return;
    default:
        // Here a magazine speaks and no expert is used, so the text does not depend on the
        // expert's fields. The two subtypes have separate texts because their second paragraphs
        // differ in kind.
        if (already)
            compose(out, size,
                    "{}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)> has been named one of the most valuable players in football today.\n\nA world football magazine's editorial puts <%s - Player Name (eg. Trellis)>{s} name firmly in the 'World Class' category.",
                    {CL(v), PL(v), PS(v)});
        else
            compose(out, size,
                    "{}<%s - Club Name (eg. Everton)>{s} <%s - Player Name (eg. Dennis Trellis)> will soon be a household name throughout the world, according to a world football magazine.\n\nThe {}<%s - player type (eg. young striker)>{} has been in sparkling form.",
                    {CL(v), PL(v), TS(v)});
        return;
    }
}

void recent_signing(const VIEW& v, char* out, std::size_t size)
{
    // No text here has a version for abroad. The first two use the outlet words, which name the
    // country when needed, and the last speaks only of a national newspaper.
    switch (v.variant) {
    case 0:
        compose(out, size,
                "{An}<%s - media type eg Italian paper>{} has praised the impact that {}<%s - Club Name (eg. Everton)>{s} recent signing <%s - Player Name (eg. Dennis Trellis)> has made since joining the club.",
                {O(v), CL(v), PL(v)});
        return;
    case 1:
        // The outlet follows "According to" here, so it is marked for a small article, while
        // variant 0 opens with it and asks for a capital one.
        compose(out, size,
                "According to {an}<%s - media type eg Italian paper>{}, the {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)> has made an exciting start to his career at {}<%s - Club Name (eg. Everton)>{}.",
                {O(v), TS(v), PL(v), CL(v)});
        return;
    default:
        compose(out, size,
                "The performances of <%s - Player Name (eg. Dennis Trellis)> since joining {}<%s - Club Name (eg. Everton)>{} have caught the attention of a national newspaper columnist.\n\nThe {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Trellis)> is fast becoming a favourite of the fans.",
                {PL(v), CL(v), TS(v), PS(v)});
        return;
    }
}

// ---- the international subtypes ----------------------------------------------------------------------

// The tournament's place: " in" its host nations, or nothing when the side's own country hosts or no host
// is known.
void place_of(const VIEW& v, char* out, std::size_t size)
{
    // Starts with an empty string, so a caller can put the result into a sentence without asking
    // whether a host is known.
    out[0] = '\0';
    // The space in front belongs to the place. With no place the sentence then closes directly
    // after the competition, without a gap before the full stop.
    if (v.two_hosts) compose(out, size, " in {}<%s - nation eg Italy>{} and {}<%s - nation eg Italy>{}", {H1(v), H2(v)});
    else if (v.one_host) compose(out, size, " in {}<%s - nation eg Italy>{}", {H1(v)});
}

void tournament_tip(const VIEW& v, char* out, std::size_t size)
{
    char place[200] = {};
    // Worked out once for all the variants. It is empty when the side's own country hosts, so each
    // variant brings its own words for that case.
    place_of(v, place, sizeof place);
    const SLOT P{place};
    switch (v.variant) {
    case 0:
        // Four texts from two questions. A host side gets the words about its own country in place
        // of the list of hosts, and a reader abroad is also told which national side is meant.
        if (v.hosted && v.home)
            compose(out, size,
                    "{An}<%s - media type eg Italian paper>{} has praised the {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)>, who is tipped to make a big impact when his country hosts {}<%s - competition eg World Cup>{}.",
                    {O(v), TS(v), PL(v), K(v)});
        else if (v.hosted)
            compose(out, size,
                    "{An}<%s - media type eg Italian paper>{} has praised {}<%s - Club Name (eg. Italy)>{s} {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)>, who is tipped to make a big impact when his country hosts {}<%s - competition eg World Cup>{}.",
                    {O(v), CL(v), TS(v), PL(v), K(v)});
        else if (v.home)
            compose(out, size,
                    "{An}<%s - media type eg Italian paper>{} has praised the {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)>, who is tipped to make a big impact during {}<%s - competition eg World Cup>{}<%s - in the host nations>.",
                    {O(v), TS(v), PL(v), K(v), P});
        else
            compose(out, size,
                    "{An}<%s - media type eg Italian paper>{} has praised {}<%s - Club Name (eg. Italy)>{s} {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)>, who is tipped to make a big impact during {}<%s - competition eg World Cup>{}<%s - in the host nations>.",
                    {O(v), CL(v), TS(v), PL(v), K(v), P});
        break;
    case 1: {
        // One slot takes either the home-country words or the list of hosts, so the two texts
        // below need no version of their own. Each choice brings its own leading space.
        const SLOT where = v.hosted ? SLOT{" in his own country"} : P;
        if (expert_team_set(v))
            compose(out, size,
                    "{}<%s - Club Name (eg. Everton)>{} {}<%s - job title eg manager>{} <%s - Person Name (eg. Terry Wexford)> has predicted that {}<%s - Club Name (eg. Italy)>{s} <%s - Player Name (eg. Dennis Trellis)> will make a big impact at {}<%s - competition eg World Cup>{}<%s - in the host nations>.",
                    {ET(v), EJ(v), EX(v), CL(v), PL(v), K(v), where});
        else
            compose(out, size,
                    "Former international star <%s - Person Name (eg. Terry Wexford)> has predicted that {}<%s - Club Name (eg. Italy)>{s} <%s - Player Name (eg. Dennis Trellis)> will make a big impact at {}<%s - competition eg World Cup>{}<%s - in the host nations>.",
                    {EX(v), CL(v), PL(v), K(v), where});
        break;
    }
    case 2:
        if (!expert_set(v)) {
            compose(out, size,
                    "Former star <%s - Person Name (eg. Terry Wexford)> has tipped {}<%s - Club Name (eg. Italy)>{s} {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)> to star at the forthcoming {}<%s - competition eg World Cup>{}.",
                    {EX(v), CL(v), TS(v), PL(v), K(v)});
            break;
        }
        {
            // This phrase begins with a comma and not a space, since it continues the sentence as
            // a side remark about the competition.
            const SLOT where = v.hosted ? SLOT{", which his own country hosts"} : P;
            if (expert_team_set(v))
                compose(out, size,
                        "{}<%s - Club Name (eg. Everton)>{} {}<%s - job title eg manager>{} <%s - Person Name (eg. Terry Wexford)> has tipped {}<%s - Club Name (eg. Italy)>{s} {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)> to star at {}<%s - competition eg World Cup>{}<%s - in the host nations>.",
                        {ET(v), EJ(v), EX(v), CL(v), TS(v), PL(v), K(v), where});
            else
                compose(out, size,
                        "Former {}<%s - nation eg Italy>{} star <%s - Person Name (eg. Terry Wexford)> has tipped {}<%s - Club Name (eg. Italy)>{s} {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)> to star at {}<%s - competition eg World Cup>{}<%s - in the host nations>.",
                        {EN(v), EX(v), CL(v), TS(v), PL(v), K(v), where});
        }
        break;
    default: {
        // No speaker is named, so this text also works for an item without an expert.
        const SLOT where = v.hosted ? SLOT{" on home soil"} : P;
        compose(out, size,
                "{}<%s - nationality (eg English)>{} {}<%s - position (eg. striker)>{} <%s - Player Name (eg. Dennis Trellis)> has been tipped to light up {}<%s - competition eg World Cup>{}<%s - in the host nations>.",
                {AD(adjective(v, 12)), TP(v), PL(v), K(v), where});
        break;
    }
    }
    // The postscript on his club of interest.
    if (v.interest_id < 0) return;
    char more[line_size] = {};
    // An agreed move is always mentioned, with its date. Otherwise the remark on his form is left
    // out when the expert's id divides by three: expert 6 gets none, expert 7 gets it, and so does
    // -1, whose remainder is -1. more then stays empty and append adds nothing.
    if (v.agreed)
        compose(more, sizeof more, "\n\n<%s - Player Name (eg. Trellis)> is due to sign for {}<%s - Club Name (eg. Everton)>{} on <%s - date>.", {PS(v), IF(v), DT(v)});
    else if (v.expert_id % 3 != 0)
        compose(more, sizeof more, "\n\n<%s - Player Name (eg. Trellis)> has been showing good form for {}<%s - Club Name (eg. Everton)>{} in recent games.", {PS(v), IF(v)});
    append(out, size, more);
}

void tournament_star(const VIEW& v, char* out, std::size_t size)
{
    out[0] = '\0';
    // Each text below needs the score, the round and the opponent. An item without them is
    // reported and leaves the story empty, so the reader does not get a sentence with holes.
    if (!v.match) {
        debug_text("MEDIA::get_player_praise_text: a tournament story of player %d without its match", v.player_id);
        REPORT_ERROR();
        return;
    }
    // agreed and keen both require a club of interest and shut each other out. The tests below
    // therefore run from none, through agreed and keen, to a club with nothing going on.
    const bool win = v.win, set = v.interest_id >= 0, agreed = set && v.agreed, keen = set && !v.agreed && v.interest;
    char more[line_size] = {};
    switch (v.variant) {
    case 0:
        if (win)
            compose(out, size,
                    "<%s - Player Name (eg. Dennis Trellis)> shone in {}<%s - Club Name (eg. Italy)>{s} <%s - score eg 2-1> {}<%s - round eg Group A match>{} win against {}<%s - Club Name (eg. Everton)>{}.",
                    {PL(v), CL(v), SC(v), FX(v), OPP(v)});
        else
            compose(out, size,
                    "<%s - Player Name (eg. Dennis Trellis)> shone in {}<%s - Club Name (eg. Italy)>{s} <%s - score eg 2-1> {}<%s - round eg Group A match>{} draw with {}<%s - Club Name (eg. Everton)>{}.",
                    {PL(v), CL(v), SC(v), FX(v), OPP(v)});
        // The first paragraph tells of the match and this second one of his future. It is written
        // into more and joined afterwards, so the two win and draw sentences need not be repeated
        // for each case.
        if (!set)
            compose(more, sizeof more, "\n\n{}<%s - player type (eg. Young striker)>{} <%s - Player Name (eg. Trellis)> has been hailed as one of the stars of this year's tournament.", {TC(v), PS(v)});
        else if (agreed)
            compose(more, sizeof more, "\n\n{}<%s - player type (eg. Young striker)>{} <%s - Player Name (eg. Trellis)>, who is signing for {}<%s - Club Name (eg. Everton)>{}, has been hailed as one of the stars of this year's tournament.", {TC(v), PS(v), IC(v)});
        else if (keen && win)
            compose(more, sizeof more, "\n\n{}<%s - player type (eg. Young striker)>{} <%s - Player Name (eg. Trellis)>, who plays for {}<%s - Club Name (eg. Everton)>{} but is attracting interest from other clubs, has been hailed as one of the stars of this year's tournament.", {TC(v), PS(v), IC(v)});
        else if (keen)
            compose(more, sizeof more, "\n\nThe {}<%s - player type (eg. young striker)>{}, whose future at {}<%s - Club Name (eg. Everton)>{} is in doubt, has been hailed as one of the stars of this year's tournament.", {TS(v), IC(v)});
        else
            compose(more, sizeof more, "\n\n{}<%s - player type (eg. Young striker)>{} <%s - Player Name (eg. Trellis)>, who plays for {}<%s - Club Name (eg. Everton)>{}, has been hailed as one of the stars of this year's tournament.", {TC(v), PS(v), IC(v)});
        // append keeps what is already in out. Calling compose on out a second time would be the
        // wrong tool here, since that is how the first paragraph was written.
        append(out, size, more);
        break;
    case 1: {
        // win changes just these words in the pattern, so they are put in with snprintf before
        // compose fills the names. That is why the patterns below have doubled percent signs.
        const char* result = win ? "win over" : "draw with";
        char line[line_size] = {};
        if (!set)
            std::snprintf(line, sizeof line, "After <%%s - Player Name (eg. Dennis Trellis)> starred in {}<%%s - Club Name (eg. Italy)>{s} <%%s - score eg 2-1> {}<%%s - round eg Group A match>{} %s {}<%%s - Club Name (eg. Everton)>{}, he was being hailed as one of the best players in the competition by pundits all over the world.", result);
        else if (agreed)
            std::snprintf(line, sizeof line, "After <%%s - Player Name (eg. Dennis Trellis)> starred in {}<%%s - Club Name (eg. Italy)>{s} <%%s - score eg 2-1> {}<%%s - round eg Group A match>{} %s {}<%%s - Club Name (eg. Everton)>{}, he was being hailed as the future star of {}<%%s - Club Name (eg. Everton)>{} by pundits all over the world.", result);
        else if (keen && win)
            std::snprintf(line, sizeof line, "After <%%s - Player Name (eg. Dennis Trellis)> starred in {}<%%s - Club Name (eg. Italy)>{s} <%%s - score eg 2-1> {}<%%s - round eg Group A match>{} %s {}<%%s - Club Name (eg. Everton)>{}, he was being hailed as the star of {}<%%s - Club Name (eg. Everton)>{} by pundits all over the globe.\n\n<%%s - Player Name (eg. Trellis)>{s} performances are also thought to be attracting plenty of interest from clubs keen to sign him.", result);
        else if (keen)
            std::snprintf(line, sizeof line, "After <%%s - Player Name (eg. Dennis Trellis)> starred in {}<%%s - Club Name (eg. Italy)>{s} <%%s - score eg 2-1> {}<%%s - round eg Group A match>{} %s {}<%%s - Club Name (eg. Everton)>{}, he was being hailed as the star of {}<%%s - Club Name (eg. Everton)>{} by pundits all over the globe.\n\nThe {}<%%s - player type (eg. young striker)>{s} performances are also thought to be attracting plenty of interest from other clubs.", result);
        else
            std::snprintf(line, sizeof line, "After <%%s - Player Name (eg. Dennis Trellis)> starred in {}<%%s - Club Name (eg. Italy)>{s} <%%s - score eg 2-1> {}<%%s - round eg Group A match>{} %s {}<%%s - Club Name (eg. Everton)>{}, he was being hailed as the star of {}<%%s - Club Name (eg. Everton)>{} by pundits all over the world.", result);
        // The patterns agree in their first five places and then differ. The sixth is the club and
        // the seventh either the short name or the style phrase. The pattern without a club has
        // five places and leaves the sixth slot over.
        if (keen && win) compose(out, size, line, {PL(v), CL(v), SC(v), FX(v), OPP(v), IC(v), PS(v)});
        else if (keen) compose(out, size, line, {PL(v), CL(v), SC(v), FX(v), OPP(v), IC(v), TS(v)});
        else compose(out, size, line, {PL(v), CL(v), SC(v), FX(v), OPP(v), IC(v)});
        break;
    }
    case 2: {
        const char* result = win ? "win over" : "draw with";
        char line[line_size] = {};
        // This variant does not ask for keen: a player with offers gets the same text as any other
        // with a club. The club stands before his name there, so the last two slots are in another
        // order than for an agreed move.
        if (agreed) {
            std::snprintf(line, sizeof line, "After helping {}<%%s - Club Name (eg. Italy)>{} to a <%%s - score eg 2-1> {}<%%s - round eg Group A match>{} %s {}<%%s - Club Name (eg. Everton)>{}, <%%s - Player Name (eg. Dennis Trellis)> received many plaudits from around the world for his performances in the current tournament.\n\n<%%s - Player Name (eg. Trellis)> is shortly due to sign for {}<%%s - Club Name (eg. Everton)>{}.", result);
            compose(out, size, line, {CL(v), SC(v), FX(v), OPP(v), PL(v), PS(v), IC(v)});
        } else if (set) {
            std::snprintf(line, sizeof line, "After helping {}<%%s - Club Name (eg. Italy)>{} to a <%%s - score eg 2-1> {}<%%s - round eg Group A match>{} %s {}<%%s - Club Name (eg. Everton)>{}, {}<%%s - Club Name (eg. Everton)>{s} <%%s - Player Name (eg. Dennis Trellis)> received worldwide praise for his performances in the current tournament.", result);
            compose(out, size, line, {CL(v), SC(v), FX(v), OPP(v), IC(v), PL(v)});
        } else {
            std::snprintf(line, sizeof line, "After helping {}<%%s - Club Name (eg. Italy)>{} to a <%%s - score eg 2-1> {}<%%s - round eg Group A match>{} %s {}<%%s - Club Name (eg. Everton)>{}, <%%s - Player Name (eg. Dennis Trellis)> received worldwide praise for his performances in the current tournament.", result);
            compose(out, size, line, {CL(v), SC(v), FX(v), OPP(v), PL(v)});
        }
        break;
    }
    default:
        // The win names the opponent before the score and the draw names it after, so the slots
        // differ and the texts cannot share a pattern. expert_name is never empty, so no test is
        // needed for the speaker.
        if (win)
            compose(out, size,
                    "After {}<%s - Club Name (eg. Italy)>{} saw off {}<%s - Club Name (eg. Everton)>{} in a <%s - score eg 2-1> {}<%s - round eg Group A match>{} win, their {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)> was named by former star <%s - Person Name (eg. Terry Wexford)> as one of the stars of the tournament.",
                    {CL(v), OPP(v), SC(v), FX(v), TS(v), PL(v), EX(v)});
        else
            compose(out, size,
                    "After {}<%s - Club Name (eg. Italy)>{} played out a <%s - score eg 2-1> {}<%s - round eg Group A match>{} draw with {}<%s - Club Name (eg. Everton)>{}, their {}<%s - player type (eg. young striker)>{} <%s - Player Name (eg. Dennis Trellis)> was named by former star <%s - Person Name (eg. Terry Wexford)> as one of the stars of the tournament.",
                    {CL(v), SC(v), FX(v), OPP(v), TS(v), PL(v), EX(v)});
        // Every line but the agreed one also names the country he plays in, so it is clear where
        // the club is. With no club of interest more stays empty.
        if (agreed)
            compose(more, sizeof more, "\n\n<%s - Player Name (eg. Trellis)> is due to sign for {}<%s - Club Name (eg. Everton)>{} on <%s - date>.", {PS(v), IC(v), DT(v)});
        else if (keen && win)
            compose(more, sizeof more, "\n\n<%s - Player Name (eg. Trellis)> is attracting plenty of interested clubs but currently plays in {}<%s - nation eg Italy>{} for {}<%s - Club Name (eg. Everton)>{}.", {PS(v), IN(v), IC(v)});
        else if (keen)
            compose(more, sizeof more, "\n\n<%s - Player Name (eg. Trellis)> is attracting many potential buyers but currently plays in {}<%s - nation eg Italy>{} for {}<%s - Club Name (eg. Everton)>{}.", {PS(v), IN(v), IC(v)});
        else if (set)
            compose(more, sizeof more, "\n\n<%s - Player Name (eg. Trellis)> currently plays in {}<%s - nation eg Italy>{} for {}<%s - Club Name (eg. Everton)>{}.", {PS(v), IN(v), IC(v)});
        append(out, size, more);
        break;
    }
    // Added to whichever text was written above. A match that was won on goals has no shootout to
    // tell of.
    if (!win) {
        // more may still hold the paragraph on his future. It must be emptied here, or a draw
        // without a shootout would append that paragraph a second time.
        more[0] = '\0';
        if (v.shootout == 1) compose(more, sizeof more, "\n\n{}<%s - Club Name (eg. Roma)>{} eventually won the game after a penalty shootout.", {CL(v)});
        else if (v.shootout == 2) compose(more, sizeof more, "\n\n{}<%s - Club Name (eg. Roma)>{} eventually lost the match on penalties.", {CL(v)});
        append(out, size, more);
    }
}

void praise_story(const VIEW& v, char* out, std::size_t size)
{
    // Each text writes from the start of the buffer, and this line makes sure that it holds a
    // valid string whatever follows.
    out[0] = '\0';
    // The characters are the subtypes chosen in generate_player_praise_story. A new one needs a
    // case here, a headline, and its place in reply_paragraph.
    switch (v.code) {
    case ')': future_international(v, out, size); return;
    case '*': young_prospect(v, out, size); return;
    case ',': call_up(v, out, size); return;
    case '-': improving(v, out, size); return;
    case '.': big_move(v, out, size); return;
    case '/': experienced(v, out, size); return;
    case '0': world_class(v, false, out, size); return;
    case '1': world_class(v, true, out, size); return;
    case '2': recent_signing(v, out, size); return;
    case '3': tournament_tip(v, out, size); return;
    case '4': tournament_star(v, out, size); return;
    // Takes '+' and also any code it does not know, which matches subtype_index, where a code out
    // of range is treated as '+'.
    default: top_form(v, out, size); return;
    }
}

// ---- the answer, the headline and the clickable words ------------------------------------------------

int subtype_index(int code) { return code >= ')' && code <= '4' ? code - ')' : 2; }

void reply_paragraph(const VIEW& v, char* out, std::size_t size)
{
    // A single space is the result when there is nothing to say, so the caller always has a string
    // to join on.
    std::snprintf(out, size, " ");
    // The subtypes are neighbouring characters, so subtracting ')' numbers them from 0 to 11: '+'
    // is 2, '0' is 7 and '4' is 11. The cases below use these numbers and not the characters.
    const int index = subtype_index(v.code);
    const bool own = v.own;
    const char* format = nullptr;
    // Each answer has a pair of sentences, one speaking to the manager and one about him. Both
    // must keep the same order of names, because the slots are filled by place at the end.
    if (v.reply == 1) {
        switch (index) {
        case 0:
            format = own ? "You have indicated that you expect this player to be a full international before too long."
                         : "<%s - manager name (eg Enzo Ravelli)> has indicated that he expects the player to be a full international before too long.";
            break;
        case 1:
            format = own ? "You have said that you expect <%s - Player Name (eg. Trellis)> to be a quality player for years to come."
                         : "<%s - manager name (eg Enzo Ravelli)> has said that he expects <%s - Player Name (eg. Trellis)> to be a quality player for years to come.";
            break;
        case 3:
            format = own ? "You have added your voice to those demanding the player gets a chance at international level."
                         : "<%s - manager name (eg Enzo Ravelli)> has added his voice to those demanding the player gets a chance at international level.";
            break;
        case 4:
        // Index 4 is the improving player, '-', and 7 the coming world class one, '0'. Both are
        // still on the way up, so they share an answer.
        case 7:
            format = own ? "You have agreed that <%s - Player Name (eg. Trellis)> is developing into a player of real class."
                         : "<%s - manager name (eg Enzo Ravelli)> has agreed that <%s - Player Name (eg. Trellis)> is maturing into a top class player.";
            break;
        case 5:
            format = own ? "You have indicated that you feel the player will succeed at the highest level."
                         : "<%s - manager name (eg Enzo Ravelli)> has indicated that he feels the player will succeed at the highest level.";
            break;
        case 6:
            format = own ? "You have agreed that he is an experienced professional who is invaluable to the club."
                         : "<%s - manager name (eg Enzo Ravelli)> has agreed that he is an experienced professional who is invaluable to the club.";
            break;
        case 8:
            format = own ? "You have agreed that <%s - Player Name (eg. Trellis)> is currently one of the top players in the world today."
                         : "<%s - manager name (eg Enzo Ravelli)> has agreed that <%s - Player Name (eg. Trellis)> is a top class player.";
            break;
        case 9:
            format = own ? "You have agreed that <%s - Player Name (eg. Trellis)>{s} start at the club has been highly impressive."
                         : "<%s - manager name (eg Enzo Ravelli)> has agreed that <%s - Player Name (eg. Trellis)>{s} start at the club has been highly impressive.";
            break;
        case 10:
            format = own ? "You have agreed that <%s - Player Name (eg. Trellis)> has the ability to make a big impression on the tournament."
                         : "<%s - manager name (eg Enzo Ravelli)> has agreed that <%s - Player Name (eg. Trellis)> has the ability to make a big impression on the tournament.";
            break;
        case 11:
            format = own ? "You have agreed that <%s - Player Name (eg. Trellis)>{s} performances have been highly impressive."
                         : "<%s - manager name (eg Enzo Ravelli)> has agreed that <%s - Player Name (eg. Trellis)>{s} performances have been highly impressive.";
            break;
        // Only index 2, the top form story, reaches this point, as the other eleven have a case
        // above.
        default:
            format = own ? "You have agreed that <%s - Player Name (eg. Trellis)>{s} performances have been of the highest standard recently."
                         : "<%s - manager name (eg Enzo Ravelli)> has agreed that <%s - Player Name (eg. Trellis)>{s} recent performances have been of the highest standard.";
            break;
        }
    } else if (v.reply == 2) {
        // The answers that hold back. Subtypes without words of their own are gathered in one
        // group further down.
        switch (index) {
        case 3:
            format = own ? "You have agreed that <%s - Player Name (eg. Trellis)> is a quality player but pointed out that he still has a lot to learn."
                         : "<%s - manager name (eg Enzo Ravelli)> has agreed that <%s - Player Name (eg. Trellis)> is a quality player but pointed out that he still has a lot to learn.";
            break;
        case 6:
            format = own ? "You have pointed out that while <%s - Player Name (eg. Trellis)> is an experienced professional, it is you who guides the side."
                         : "<%s - manager name (eg Enzo Ravelli)> has pointed out that while <%s - Player Name (eg. Trellis)> is an experienced professional, it is he who guides the side.";
            break;
        case 8:
            format = own ? "You have said that while <%s - Player Name (eg. Trellis)> has been performing well, there is no room for complacency in his game."
                         : "<%s - manager name (eg Enzo Ravelli)> has said that while <%s - Player Name (eg. Trellis)> has been performing well, there is no room for complacency in his game.";
            break;
        case 9:
            format = own ? "You have said that while <%s - Player Name (eg. Trellis)> has been performing well, you hope there is more to come from him."
                         : "<%s - manager name (eg Enzo Ravelli)> has said that while <%s - Player Name (eg. Trellis)> has been performing well, he hopes there is more to come from him.";
            break;
        case 10:
            format = own ? "You have warned that <%s - Player Name (eg. Trellis)> will find the international stage a big challenge."
                         : "<%s - manager name (eg Enzo Ravelli)> has warned that <%s - Player Name (eg. Trellis)> will find the international stage a big challenge.";
            break;
        case 11:
            format = own ? "You have said that while <%s - Player Name (eg. Trellis)> has performed well so far, you hope there is more to come from him."
                         : "<%s - manager name (eg Enzo Ravelli)> has said that while <%s - Player Name (eg. Trellis)> has performed well so far, he hopes there is more to come from him.";
            break;
        // These five subtypes are about promise and not about what he has already done, so one
        // remark about learning fits them all.
        case 0:
        case 1:
        case 4:
        case 5:
        case 7:
            format = own ? "You have pointed out that <%s - Player Name (eg. Trellis)> still has a lot to learn."
                         : "<%s - manager name (eg Enzo Ravelli)> has pointed out that <%s - Player Name (eg. Trellis)> still has a lot to learn.";
            break;
        // Every other index has a case above, so the split by age applies to the top form story
        // alone.
        default:
            // The limit is higher for a goalkeeper. At 35 an outfield player gets the words for a
            // veteran, while a keeper gets them from 37. The middle text covers 24 up to the limit
            // and the last one those under 24.
            if (v.age > (v.keeper ? 36 : 34))
                format = own ? "You have said that <%s - Player Name (eg. Trellis)> has been performing as well as any of the younger players at the club and will keep his place while he does so."
                             : "<%s - manager name (eg Enzo Ravelli)> has said that <%s - Player Name (eg. Trellis)> has been performing as well as any of the younger players at the club and will keep his place while he does so.";
            else if (v.age >= 24)
                format = own ? "You have said that while <%s - Player Name (eg. Trellis)> has been performing well, there is no room for complacency at this level of football."
                             : "<%s - manager name (eg Enzo Ravelli)> has said that while <%s - Player Name (eg. Trellis)> has been performing well, there is no room for complacency when playing at this level.";
            else
                format = own ? "You have said that while <%s - Player Name (eg. Trellis)> has been performing well, there is still room for improvement in his game."
                             : "<%s - manager name (eg Enzo Ravelli)> has said that while <%s - Player Name (eg. Trellis)> has been performing well, there is still room for improvement in his game.";
            break;
        }
    } else if (v.reply == 3 && own) {
        // Told only to the manager who made the choice. For other readers the format stays null
        // and the paragraph stays blank.
        format = "You have chosen not to reply to this press statement.";
    }
    // Covers an item that has no answer yet as well as another manager's refusal to reply.
    if (!format) return;
    // The sentences to the manager have no place for his name. Passing it would print it where the
    // player's should be, so the two calls cannot be merged. A few formats name no player and
    // leave that slot unused.
    if (own) compose(out, size, format, {PS(v)});
    else compose(out, size, format, {MG(v), PS(v)});
}

void headline(const VIEW& v, char* out, std::size_t size)
{
    const int p = v.player_id, variant = v.variant;
    // Now and then the headline names the club and position and not the player. Player 9 leaves 2
    // by 7, so it happens for his variant 2. The remainder by 7 is at most 6, so variant 7 never
    // gets it.
    if (((variant % 8) + 8) % 8 == ((p % 7) + 7) % 7) {
        compose(out, size, "Praise for {}<%s - Club Name (eg. Everton)>{} {}<%s position name (eg Striker)>{}", {CL(v), TP(v)});
        return;
    }
    // Chooses among three headlines from stored values, so the headline is the same each time the
    // list is shown. Player 10 with variant 0 gives 1. Only ')' and '*' have three to choose from.
    const int h = (((p + variant) % 3) + 3) % 3;
    // The words for '+' and for any unknown code, which leave the switch without a change.
    const char* format = "<%s - Player Name (eg. Trellis)> praised";
    switch (v.code) {
    case ')':
        format = h == 0   ? "<%s - Player Name (eg. Trellis)> rated highly"
                 : h == 1 ? "<%s - Player Name (eg. Trellis)> a 'future international'"
                          : "<%s - Player Name (eg. Trellis)> set for call-up ?";
        break;
    case ',': format = "<%s - Player Name (eg. Trellis)> set for call-up ?"; break;
    case '*':
        format = h == 0   ? "<%s - Player Name (eg. Trellis)> shows promise"
                 : h == 1 ? "Boost for talented <%s - Player Name (eg. Trellis)>"
                          : "Youngster <%s - Player Name (eg. Trellis)> praised";
        break;
    case '-': format = "<%s - Player Name (eg. Trellis)> on the rise"; break;
    case '.': format = "Big move close for <%s - Player Name (eg. Trellis)> ?"; break;
    case '/': format = "<%s - Player Name (eg. Trellis)>{s} attitude praised"; break;
    case '2': format = "<%s - Player Name (eg. Trellis)> impresses at new club"; break;
    case '3': format = "<%s - Player Name (eg. Trellis)> tipped to shine on world stage"; break;
    case '4':
        // Two headlines share the tournament story. Player 5 with variant 3 gives 15, which is
        // above 6, so he lights it up. Variant 0 always gives 0 and so the second one.
        format = ((p * variant) % 17 + 17) % 17 > 6 ? "<%s - Player Name (eg. Trellis)> lights up {}<%s - competition eg World Cup>{}"
                                                    : "<%s - Player Name (eg. Trellis)> stars in {}<%s - competition eg World Cup>{}";
        break;
    case '0':
    case '1': format = "<%s - Player Name (eg. Trellis)> a world class talent"; break;
    default: break;
    }
    // Every headline starts its places with the player, and only those of '4' have a second one
    // for the competition. The others leave the last slot unused, so a new headline must keep this
    // order.
    compose(out, size, format, {PS(v), K(v)});
}

void add_nation_words(COMP_TEXT& text, const NATION* nation)
{
    if (!nation) return;
    // A nation's name leads to its national side, so the link carries the side's number and is
    // marked as a club link, not as one of its own kind.
    const std::int32_t side = news_text::nation_link(nation);
    const NAME full = news_text::nation_long(nation), short_name = news_text::nation_short(nation);
    // Both forms are added because the texts use either. An empty name is skipped, so that no link
    // is made for an empty word.
    if (full.text[0]) text.add_hot_word(full.text, link_club, side);
    if (short_name.text[0]) text.add_hot_word(short_name.text, link_club, side);
}

void add_club_words(COMP_TEXT& text, std::int32_t id)
{
    const CLUB* c = news_text::club(id);
    // Callers pass ids that may be -1 without asking first, so an id that finds no club has to end
    // quietly here.
    if (!c) return;
    const NAME short_name = news_text::club_short(c), full = news_text::club_long(c);
    if (short_name.text[0]) text.add_hot_word(short_name.text, link_club, id);
    if (full.text[0]) text.add_hot_word(full.text, link_club, id);
}

// Adds every name the item could show, without looking at which ones the chosen text really used.
// The headline and the story can therefore share this list, and a new text needs nothing here as
// long as it uses names already in the view.
void add_words(const VIEW& v, COMP_TEXT& text)
{
    if (v.match) {
        // The screens are optional: the service may be missing and so may its function, and the
        // stored statistics of an old match may be gone. The score becomes a link only when all
        // three are there; the opponent's name is linked in any case.
        const SHELL_SCREEN_OPENERS* screens = find_service<SHELL_SCREEN_OPENERS>();
        if (v.score[0] && screens && screens->match_stats_slot_exists && screens->match_stats_slot_exists(v.record.stats_slot))
            text.add_hot_word(v.score, link_match_stats, v.record.stats_slot);
        if (v.opponent.text[0]) text.add_hot_word(v.opponent.text, link_club, v.record.opponent_id);
    }
    // Both forms of the player's name are linked, as the texts change between them.
    add_person_word(text, v.player, link_person);
    add_person_word(text, v.player_short, link_person);
    add_person_word(text, v.manager, link_person);
    add_person_word(text, v.expert, link_person);
    add_club_words(text, v.expert_team_id);
    // The id was set to -1 in read() if the club should not be mentioned, and then nothing is
    // added.
    add_club_words(text, v.interest_id);
    if (v.club_record) {
        add_club_words(text, v.club_id);
        add_nation_words(text, v.club_nation_record);
        if (v.club_nation_record) {
            const std::int32_t side = news_text::nation_link(v.club_nation_record);
            // The outlet words use forms 22 to 26 and the media texts 22, 28 and 31, so the loop
            // over this range catches those adjectives however the outlet was described. Each
            // leads to the national side.
            for (std::int8_t form = 22; form <= 31; ++form) {
                char adjective[64] = {};
                get_nationality_adjective(v.club_nation_record, adjective, sizeof adjective, form);
                if (adjective[0]) text.add_hot_word(adjective, link_club, side);
            }
        }
    }
    // These are the player's own nation and the hosts. The nation of his club was added above, and
    // the same nation may come up twice when they agree.
    for (const std::int32_t id : {v.nation_id, v.host1_id, v.host2_id})
        if (id >= 0) add_nation_words(text, news_text::nation(id));
    // The competition must still exist before its names are made into links that lead to it.
    if (news_text::comp(v.comp_id)) {
        if (v.comp_full.text[0]) text.add_hot_word(v.comp_full.text, link_competition, v.comp_id);
        if (v.comp.text[0]) text.add_hot_word(v.comp.text, link_competition, v.comp_id);
    }
}

}  // namespace

// Mode 0 gives the headline and any other mode the whole story. Nothing is stored between calls,
// so the same item can read differently for two managers, or after an answer has been written into
// it.
int MEDIA::get_player_praise_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    // The view has to outlive all the calls below, since the slots are made from its buffers.
    const VIEW v = read(item);
    if (mode == 0) {
        char line[line_size] = {};
        headline(v, line, sizeof line);
        text.set_text(line);
    } else {
        char story[news_text::text_size] = {};
        praise_story(v, story, sizeof story);
        char reply[line_size] = {};
        // The answer is made apart from the story because it depends on the reader being the
        // manager, while the story depends on whether he is local.
        reply_paragraph(v, reply, sizeof reply);
        char whole[news_text::text_size] = {};
        // Joined with a blank line between. The story comes first, so if the whole is too long it
        // is the answer that snprintf cuts short.
        std::snprintf(whole, sizeof whole, "%s\n\n%s", story, reply);
        text.set_text(whole);
    }
    // Comes after the text is set in both modes, so headlines get their links as well.
    add_words(v, text);
    return 1;
}
