// The national-team news: squads picked (29), withdrawals (32), call-ups (33), replacements owed (34) and the
// nations qualified for a tournament's finals (44), with the texts the news screen shows for them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/random.h"
#include "base/utils.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/host_country.h"
#include "code/comp/national/national_teams.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/database/jobs.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

namespace {

// Builds the national-team news items and turns them back into text. Each sending method fills
// numbered fields of an item and hands it to the news store for a club's manager, a side's manager
// or a wider group; the matching render method reads the same numbers back, so a field moved on
// one side must move on the other. Render methods take a flag, 0 for the headline and another
// value for the body, and mark names as links. Qualified sides are the exception in sending: they
// wait in a queue that is grouped by competition and emptied in one go.
DATABASE_TABLES& national_news_db() { return database_tables(); }

constexpr int type_squad_selected = 29;
constexpr int type_withdrawn = 32;
constexpr int type_called_up = 33;
constexpr int type_replacement_needed = 34;
constexpr int type_qualified = 44;
// Link kind that add_side_word uses for a 'B' squad, which shares its id with the senior side.
constexpr std::int32_t link_b_squad = 2006;

// A name together with the grammar value its sentence needs. An empty text stands for a side that
// could not be found, and callers test for that instead of for an error.
struct TEXT {
    char text[160] = {};
    int grammar = GRAMMAR_UNKNOWN;
};

// A side's name: form 1 (short) or 2 (longer), the 'B' squad's name when asked.
TEXT national_news_side_name(std::int32_t id, int b_flag, int form = 1)
{
    TEXT name;
    const CLUB* side = national_news_db().clubs.get(id);
    if (!side) return name;
    // The 'B' flag goes in with the id because the 'B' squad has no id of its own here; the same
    // club record gives both names.
    get_club_name(side, b_flag, name.text, sizeof name.text, form, b_flag);
    name.grammar = side->short_name_attribute;
    return name;
}

// The nation of a side, named without its squad's mark.
TEXT national_news_nation_name(std::int32_t side_id, std::int32_t* senior_id = nullptr)
{
    TEXT name;
    // Set before anything can fail, so that each early return leaves the caller with -1 and not
    // with an old value.
    if (senior_id) *senior_id = -1;
    const CLUB* side = national_news_db().clubs.get(side_id);
    const NATION* nation = side ? national_news_db().nations.get(nation_of_side(*side)) : nullptr;
    const CLUB* senior = nation ? get_national_team(nation) : nullptr;
    if (!senior) return name;
    get_club_name(senior, 0, name.text, sizeof name.text, 1, 0);
    name.grammar = senior->short_name_attribute;
    if (senior_id) *senior_id = senior->id;
    return name;
}

// An unknown side has an empty name and gets no link, so callers may pass one without checking.
void add_side_word(COMP_TEXT& text, const TEXT& name, std::int32_t side, int b_flag)
{
    if (name.text[0]) text.add_hot_word(name.text, b_flag ? link_b_squad : link_club, side);
}

// A person named by the item's four fields from `first` (id, first, second, common name ids): full or short.
struct PERSON_NAME_TEXT {
    char text[160] = {};
    std::int32_t id = -1;
    // True only while the staff record under this id still has the names stored in the item;
    // otherwise the name is shown without a link.
    bool linked = false;
};

// Reads the four fields that national_news_put_person writes. The name comes from the stored name
// ids, so it does not change with the staff record. Callers pass format 1 for the body and 5 for
// the headline.
PERSON_NAME_TEXT person_name(const news_text::FIELDS& f, int first, int format)
{
    PERSON_NAME_TEXT name;
    name.id = f[first];
    format_name_from_indexes(f[first + 1], f[first + 2], f[first + 3], name.text, sizeof name.text,
                             static_cast<std::uint8_t>(format), name.id);
    const STAFF* person = national_news_db().staff.get(name.id);
    name.linked = person && staff_matches_name_indexes(person, f[first + 1], f[first + 2], f[first + 3], nullptr);
    return name;
}

void add_person_word(COMP_TEXT& text, const PERSON_NAME_TEXT& name)
{
    if (name.linked && name.text[0]) text.add_hot_word(name.text, link_person, name.id);
}

// Takes four consecutive fields from first on. Callers that store several people must therefore
// step by 4, as the squad news does with 10, 14 and 18.
void national_news_put_person(NEWS_ITEM& item, int first, const STAFF& person)
{
    item.set_field(first, person.id);
    item.set_field(first + 1, person.first_name);
    item.set_field(first + 2, person.second_name);
    item.set_field(first + 3, person.common_name);
}

// The opponents, each named once: "A", "A and B" or "A, B and C".
struct OPPONENTS {
    // ids and names run in parallel: the id at an index belongs to the name at the same index,
    // which the links in add_opponents_tail depend on.
    std::vector<std::int32_t> ids;
    std::vector<TEXT> names;
    // Stays empty when no opponent could be named.
    char list[600] = {};
};

OPPONENTS opponent_list(const std::int32_t* ids, int count)
{
    OPPONENTS out;
    for (int k = 0; k < count; ++k) {
        TEXT name = national_news_side_name(ids[k], 0);
        // Compared by the name shown, not by id, since a repeated name is what would read badly.
        // Opponents A, B, A come out as "A and B".
        const bool repeated = std::any_of(out.names.begin(), out.names.end(),
                                          [&](const TEXT& n) { return std::strcmp(n.text, name.text) == 0; });
        if (repeated || !name.text[0]) continue;
        // Both lists grow together, after the check, so a skipped opponent leaves no gap in
        // either.
        out.ids.push_back(ids[k]);
        out.names.push_back(name);
    }
    const std::vector<TEXT>& n = out.names;
    if (n.size() == 1) {
        std::snprintf(out.list, sizeof out.list, "%s", n[0].text);
    } else if (n.size() == 2) {
        // For format_message the grammar values of all the braces come first, two for each name,
        // and the names follow.
        format_message(out.list, sizeof out.list, "{}<%s - Club 1>{} and {}<%s - Club 2>{}", n[0].grammar, n[0].grammar,
                       n[1].grammar, n[1].grammar, n[0].text, n[1].text);
    } else if (n.size() >= 3) {
        format_message(out.list, sizeof out.list, "{}<%s - Club 1>{}, {}<%s - Club 2>{} and {}<%s - Club 3>{}",
                       n[0].grammar, n[0].grammar, n[1].grammar, n[1].grammar, n[2].grammar, n[2].grammar, n[0].text,
                       n[1].text, n[2].text);
    }
    return out;
}

// The clubs that hear of a player's withdrawal or call-up: his club and, when another, his contract's club;
// only those with a human manager.
void send_to_player_clubs(NEWS_ITEM& item, const STAFF& person)
{
    NEWS* news = get_news();
    if (!news) return;
    const CLUB* club = national_news_db().clubs.get(person.club);
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
    const CLUB* contract_club = contract ? national_news_db().clubs.get(contract->club) : nullptr;
    const bool club_human = club && NEWS::club_has_human_manager(club);
    // The comparison with his own club keeps a club from getting the item twice when it also holds
    // the contract.
    const bool contract_human = contract_club && contract_club != club && NEWS::club_has_human_manager(contract_club);
    if (club_human) news->send_to_club_manager(&item, club);
    if (contract_human) news->send_to_club_manager(&item, contract_club);
}

// The squad fields of a withdrawal or call-up: the senior side for the senior and 'B' squads, the under-21
// side for its own.
std::int32_t squad_side_id(std::int32_t nation, int kind)
{
    // An unknown nation, or one without the side asked for, gives -1, for which the renderer finds
    // no name and adds no link.
    const NATION* n = national_news_db().nations.get(nation);
    const CLUB* side = n ? (kind == squad_under_21 ? get_national_under_21_team(n) : get_national_team(n)) : nullptr;
    return side ? side->id : -1;
}

// Writes the fields that types 32, 33 and 34 share: 0 to 3 the player, 4 the side, 5 the 'B' mark.
// Whatever belongs to a single type starts at field 6.
void fill_person_news(NEWS_ITEM& item, const STAFF& person, std::int32_t nation, int kind)
{
    national_news_put_person(item, 0, person);
    item.set_field(4, squad_side_id(nation, kind));
    // Needed beside the side's id, because field 4 holds the senior side for the 'B' squad as
    // well.
    item.set_field(5, kind == squad_b ? 1 : 0);
}

}  // namespace

// Sends one item to each club with a human manager that has players in the squad. The opponents
// come from the caller, or from the fixture when there is no list and no tournament; a tournament
// squad without a list is stored with none.
void NATIONAL_TEAMS::send_squad_news(const CLUB& side, int b_flag, const FIXTURE* fixture, std::int32_t comp,
                                     int tournament, const std::int32_t* opponents, int opponent_count) const
{
    NEWS* news = get_news();
    if (!news) return;
    DATABASE_TABLES& t = national_news_db();
    const std::uint8_t bit = b_flag ? squad_bit_b : squad_bit_senior;
    // Declared out here because opponents may be pointed at its data below and is read until the
    // last item is sent.
    std::vector<std::int32_t> found;
    if (!opponents && !tournament && fixture) {
        const std::int32_t other = fixture->home_id == side.id ? fixture->away_id : fixture->home_id;
        const CLUB* senior = t.nations.get(nation_of_side(side)) ? get_national_team(t.nations.get(nation_of_side(side))) : nullptr;
        // The fixture may be entered under the senior side's id while the squad is another of the
        // nation's sides. With side 900, senior side 100 and a fixture 100 against 200, the line
        // above picks 100, the nation's own team; this check corrects it to 200.
        found.push_back(senior && fixture->home_id == senior->id ? fixture->away_id : other);
        opponents = found.data();
        opponent_count = 1;
    }
    if (!opponents) opponent_count = 0;
    // Builds and sends the item for one club. The order of the fields is the one render_squad_news
    // reads.
    const auto send = [&](const CLUB& club, const std::vector<const STAFF*>& players) {
        NEWS_ITEM item(type_squad_selected);
        item.set_field(0, side.id);
        item.set_field(1, club.id);
        item.set_field(2, tournament ? 1 : 0);
        item.set_field(3, comp);
        // The full number of players, although at most three are stored by name below; the text
        // switches to a number from four on.
        item.set_field(4, static_cast<std::int32_t>(players.size()));
        item.set_field(5, b_flag ? 1 : 0);
        item.set_field(6, opponent_count);
        // Fields 7 to 9 have room for three opponents. With four or more none is stored, but field
        // 6 keeps the count, and the reader then speaks of the forthcoming matches.
        for (int k = 0; k < opponent_count && opponent_count < 4; ++k) item.set_field(7 + k, opponents[k]);
        for (std::size_t k = 0; k < players.size() && k < 3; ++k)
            national_news_put_person(item, 10 + 4 * static_cast<int>(k), *players[k]);
        news->send_to_club_manager(&item, &club);
    };
    // Collects players while their club stays the same and sends when it changes, so clubmates
    // must stand next to each other in the squad for a club to get a single item.
    std::vector<const STAFF*> run;
    const CLUB* run_club = nullptr;
    for (std::size_t at = 0; at < sizeof(side.squad) / sizeof(side.squad[0]); ++at) {
        const RECORD_LINK id = side.squad[at];
        const STAFF* p = t.staff.get(id);
        // A place in the squad is not enough: the player must still belong to this national side
        // and carry the bit of the squad being announced, senior or 'B'.
        if (!p || p->national_side != side.id || !(p->flag_bits & bit)) continue;
        const CLUB* club = t.clubs.get(p->club);
        if (club != run_club) {
            // Players whose club is not found form a run with a null club, which is dropped here
            // without being sent.
            if (run_club && NEWS::club_has_human_manager(run_club)) send(*run_club, run);
            run.clear();
            run_club = club;
        }
        run.push_back(p);
    }
    // The loop sends a run when the next one starts, so the last run has to be sent here.
    if (run_club && NEWS::club_has_human_manager(run_club)) send(*run_club, run);
}

void NATIONAL_TEAMS::send_withdrawal_news(const STAFF& person, std::int32_t nation, int kind) const
{
    NEWS_ITEM item(type_withdrawn);
    fill_person_news(item, person, nation, kind);
    // The renderer reads this field to give the reason: a body area other than 0 reads as injury,
    // and 0 as illness.
    item.set_field(6, service<INJURY_SERVICES>().get_body_area(person));
    send_to_player_clubs(item, person);
}

// Leaves field 6 unset, as a call-up has no reason to give; the renderer does not read that field
// for this type.
void NATIONAL_TEAMS::send_call_up_news(const STAFF& person, std::int32_t nation, int kind) const
{
    NEWS_ITEM item(type_called_up);
    fill_person_news(item, person, nation, kind);
    send_to_player_clubs(item, person);
}

namespace {

// The request to a national side's manager to pick a squad, written by send_selection_request and
// read by render_selection_request.
constexpr int type_selection_request = 30;

// The manager of a side, or of its nation's senior side when it has none; null when neither has one.
const STAFF* side_manager(const CLUB& side)
{
    // The side's own manager comes first; the senior side's is asked for only when the side has
    // none on record.
    if (const STAFF* own = national_news_db().staff.get(side.manager)) return own;
    const NATION* n = national_news_db().nations.get(nation_of_side(side));
    const CLUB* senior = n ? get_national_team(n) : nullptr;
    return senior ? national_news_db().staff.get(senior->manager) : nullptr;
}

}  // namespace

// Fields 0 to 3 hold the side, the 'B' mark, a zero and the tournament mark; 4 and 8 hold the
// number of opponents and the opponent; 5 to 7 hold the competition and the date. Nothing is sent
// without a news store or without a manager to ask. The fixture may be null, and then the fields
// taken from it are not written.
void NATIONAL_TEAMS::send_selection_request(const CLUB& side, int b_flag, const FIXTURE* fixture) const
{
    NEWS* news = get_news();
    const STAFF* manager = side_manager(side);
    if (!news || !manager) return;
    NEWS_ITEM item(type_selection_request);
    item.set_field(0, side.id);
    item.set_field(1, b_flag ? 1 : 0);
    item.set_field(2, 0);
    // Decides between two texts: the request for a tournament's finals names the competition, the
    // other one names the opponent.
    const bool tournament = fixture && is_international_tournament(fixture->comp_id);
    item.set_field(3, tournament ? 1 : 0);
    if (fixture) {
        item.set_field(5, fixture->comp_id);
        item.set_field(6, fixture->day);
        item.set_field(7, fixture->year);
    }
    if (fixture && !tournament) {
        // The opponent of the senior side's (or this side's) match.
        const NATION* n = national_news_db().nations.get(nation_of_side(side));
        const CLUB* senior = n ? get_national_team(n) : nullptr;
        // The nation counts as the home side under this side's id or under the senior side's id,
        // so the opponent is the other end of the fixture in both cases.
        const bool home = fixture->home_id == side.id || (senior && fixture->home_id == senior->id);
        // The count that the renderer reads together with the opponent in field 8; both are set
        // here or not at all.
        item.set_field(4, 1);
        item.set_field(8, home ? fixture->away_id : fixture->home_id);
    }
    // Stored for the manager himself, not sent through a club as the squad news is.
    news->store_item(&item, manager);
}

// Asks a human manager to replace a player who has dropped out. The side is the under-21 side for
// that squad and the senior side otherwise; if the side itself is not managed by a human, the
// request goes to the nation's senior side when that one is. With neither there is nobody to ask
// and nothing is stored.
void NATIONAL_TEAMS::send_replacement_request(const STAFF& person, std::int32_t nation, int kind, int group) const
{
    NEWS* news = get_news();
    const NATION* n = national_news_db().nations.get(nation);
    const CLUB* side = n ? (kind == squad_under_21 ? get_national_under_21_team(n) : get_national_team(n)) : nullptr;
    const CLUB* senior = n ? get_national_team(n) : nullptr;
    if (!news || !side) return;
    const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
    const STAFF* manager = nullptr;
    if (managers.is_human_managed_club(*side, 0, 1, nullptr, 0))
        manager = national_news_db().staff.get(side->manager);
    else if (senior && managers.is_human_managed_club(*senior, 0, 1, nullptr, 0))
        manager = national_news_db().staff.get(senior->manager);
    if (!manager) return;
    NEWS_ITEM item(type_replacement_needed);
    fill_person_news(item, person, nation, kind);
    item.set_field(6, service<INJURY_SERVICES>().get_body_area(person));
    item.set_field(7, 0);
    // An under-21 side counts its players by the senior bit, as in send_squad_news; the 'B' bit
    // belongs to the 'B' squad alone. The const_cast is there because the counting function takes
    // a pointer to a non-const club.
    item.set_field(8, count_club_squad_players(const_cast<CLUB*>(side), kind == squad_b ? squad_bit_b : squad_bit_senior, 0));
    // Fields 9 to 11 record which group, squad and nation the replacement is for. The text of the
    // item is built from fields 0 to 6 and does not use them.
    item.set_field(9, group);
    item.set_field(10, kind);
    item.set_field(11, nation);
    news->store_item(&item, manager);
}

namespace {

// "for the match against A.", "for the matches against A and B." or "for the forthcoming matches.", after
// a space.
void add_opponents_tail(COMP_TEXT& text, const OPPONENTS& opponents, int count)
{
    // The sentence names opponents for one to three matches. Above that, or when none of them has
    // a name, it stays general.
    if (count > 3 || opponents.names.empty()) {
        news_text::add(text, " for the forthcoming matches.");
    } else if (opponents.names.size() == 1) {
        const TEXT& o = opponents.names[0];
        news_text::add(text, " for the match against {}<%s - Nation Name 2(e.g.Holland)>{}.", o.grammar, o.grammar, o.text);
    } else {
        news_text::add(text, " for the matches against <%s - Nation List(e.g.Holland and Belgium)>.", opponents.list);
    }
    // Links each opponent by the parallel lists; when none was named the loop does nothing.
    for (std::size_t k = 0; k < opponents.names.size(); ++k) add_side_word(text, opponents.names[k], opponents.ids[k], 0);
}

// A count outside 1 to 3 reads as no opponents, which matches the writer, who stores ids for fewer
// than four. The limit also keeps the copy within the three places of ids.
OPPONENTS stored_opponents(const news_text::FIELDS& f, int count_field, int first)
{
    const int count = f[count_field];
    std::int32_t ids[3] = {};
    const int stored = count > 0 && count < 4 ? count : 0;
    for (int k = 0; k < stored; ++k) ids[k] = f[first + k];
    return opponent_list(ids, stored);
}

bool is_youth_side(std::int32_t id)
{
    const CLUB* side = national_news_db().clubs.get(id);
    return side && is_national_youth_team(side);
}

}  // namespace

// The headline and the body name the side differently: the headline for a match uses the plain
// nation and adds the squad's kind in its own words, while the body uses the longer name of the
// side. Both come from the fields written by send_squad_news.
int NATIONAL_TEAMS::render_squad_news(const NEWS_ITEM& item, int flag, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    const std::int32_t side_id = f[0], club_id = f[1];
    const bool tournament = f[2] != 0;
    // Keeps a negative count from reaching the number of names below or the number in words.
    const int count = std::max(0, f[4]);
    const int b_flag = f[5] ? 1 : 0;
    const TEXT side = national_news_side_name(side_id, b_flag, flag ? 2 : 1);
    const TEXT club = national_news_side_name(club_id, 0);
    const news_text::NAME comp = news_text::comp_long(news_text::comp(f[3]));
    // At most three people are stored in the item, whatever the count says.
    const int named = std::min(count, 3);
    PERSON_NAME_TEXT players[3];
    for (int k = 0; k < named; ++k) players[k] = person_name(f, 10 + 4 * k, flag ? 1 : 5);
    const int g = side.grammar, c = club.grammar, m = comp.grammar;
    if (flag == 0) {
        if (tournament) {
            news_text::set(text, "{}<%s - Nation Name(e.g.Scotland)>{} squad chosen for {}<%s - Competition Name(e.g.World Cup)>{}",
                           g, g, m, m, side.text, comp.text);
        } else {
            // The headline's own wording ends in "'B' squad" or "Under 21 squad", so the nation's
            // plain name is taken from its senior side; the side's name might repeat the mark. The
            // link goes to the senior side for the same reason.
            std::int32_t senior_id = -1;
            const TEXT nation = national_news_nation_name(side_id, &senior_id);
            const int n = nation.grammar;
            const bool youth = is_youth_side(side_id);
            if (count == 1) {
                // The 'B' mark is tested before the youth side, so a set 'B' flag decides the
                // wording.
                const char* format = b_flag ? "<%s - Player Name(e.g.Drabble)> selected in {}<%s - Nation Name(e.g.Scotland)>{} 'B' squad"
                                     : youth ? "<%s - Player Name(e.g.Drabble)> selected in {}<%s - Nation Name(e.g.Scotland)>{} Under 21 squad"
                                             : "<%s - Player Name(e.g.Drabble)> selected in {}<%s - Nation Name(e.g.Scotland)>{} squad";
                news_text::set(text, format, n, n, players[0].text, nation.text);
            } else {
                const char* format = b_flag ? "{}<%s - Club Name(e.g.Falkirk)>{} players selected in {}<%s - Nation Name(e.g.Scotland)>{} 'B' squad"
                                     : youth ? "{}<%s - Club Name(e.g.Falkirk)>{} players selected in {}<%s - Nation Name(e.g.Scotland)>{} Under 21 squad"
                                             : "{}<%s - Club Name(e.g.Falkirk)>{} players selected in {}<%s - Nation Name(e.g.Scotland)>{} squad";
                news_text::set(text, format, c, c, n, n, club.text, nation.text);
                add_side_word(text, club, club_id, 0);
            }
            add_side_word(text, nation, senior_id, 0);
        }
    } else {
        char number[64] = {};
        // Up to three players are named, as many as the item stores. Any other count is put in
        // words with the club's name, so 5 players read as a number "players from" the club.
        switch (count) {
        case 1: news_text::set(text, "<%s - Player Name(e.g.Gavin Pryce)>", players[0].text); break;
        case 2:
            news_text::set(text, "<%s - Player Name 1(e.g.Gavin Pryce)> and <%s - Player Name 2(e.g.Ross Calder)>", players[0].text,
                           players[1].text);
            break;
        case 3:
            news_text::set(text, "<%s - Player Name 1(e.g.Gavin Pryce)>, <%s - Player Name 2(e.g.Ross Calder)> and <%s - Player Name 3(e.g.Tony Blakeway)>",
                           players[0].text, players[1].text, players[2].text);
            break;
        default:
            number_to_words(static_cast<std::uint32_t>(count), number, sizeof number, 0);
            news_text::set(text, "<%s - Number(e.g.Four)> players from {}<%s - Club Name(e.g.Falkirk)>{}", c, c, number, club.text);
            add_side_word(text, club, club_id, 0);
            break;
        }
        // The verb has to agree with the subject just written: "has" for one player, "have" for
        // the rest.
        const bool one = count == 1;
        if (tournament) {
            news_text::add(text, one ? " has been selected in the {}<%s - Nation Name(e.g.Scotland)>{} squad for the {}<%s - Competition name(e.g.World Cup>{}."
                                     : " have been selected in the {}<%s - Nation Name(e.g.Scotland)>{} squad for the {}<%s - Competition name(e.g.World Cup>{}.",
                           g, g, m, m, side.text, comp.text);
        } else {
            // Left without a full stop on purpose, because add_opponents_tail continues the
            // sentence and closes it.
            news_text::add(text, one ? " has been called up to the {}<%s - Nation Name(e.g.Scotland)>{} squad"
                                     : " have been called up to the {}<%s - Nation Name(e.g.Scotland)>{} squad",
                           g, g, side.text);
            add_opponents_tail(text, stored_opponents(f, 6, 7), f[6]);
        }
    }
    // The headline for a match has already linked the nation through the senior side and does not
    // contain this name, so it is left out there.
    if (flag != 0 || tournament) add_side_word(text, side, side_id, b_flag);
    if (tournament && comp.text[0]) text.add_hot_word(comp.text, link_competition, f[3]);
    for (int k = 0; k < named; ++k) add_person_word(text, players[k]);
    return 1;
}

// Chooses the text by field 3: with a tournament it names the competition from field 5, otherwise
// it takes the opponents from fields 4 and 8 as send_selection_request wrote them. The headline is
// the same for both.
int NATIONAL_TEAMS::render_selection_request(const NEWS_ITEM& item, int flag, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    const int b_flag = f[1] ? 1 : 0;
    const TEXT side = national_news_side_name(f[0], b_flag, flag ? 2 : 1);
    const int g = side.grammar;
    if (flag == 0) {
        news_text::set(text, "{}<%s - Nation Name(e.g.Scotland)>{} squad to be decided", g, g, side.text);
    } else if (f[3] != 0) {
        const news_text::NAME comp = news_text::comp_long(news_text::comp(f[5]));
        news_text::set(text, "You have been requested to select a {}<%s - Nation Name 1(e.g.Scotland)>{} squad for the {}<%s - Competition(e.g.World Cup>{} finals.",
                       g, g, comp.grammar, comp.grammar, side.text, comp.text);
        if (comp.text[0]) text.add_hot_word(comp.text, link_competition, f[5]);
    } else {
        news_text::set(text, "You have been requested to select a {}<%s - Nation Name 1(e.g.Scotland)>{} squad", g, g, side.text);
        add_opponents_tail(text, stored_opponents(f, 4, 8), f[4]);
    }
    add_side_word(text, side, f[0], b_flag);
    return 1;
}

namespace {

// Types 32, 33 and 34: a player taken out of a squad or brought into it.
int render_person_news(const NEWS_ITEM& item, int flag, COMP_TEXT& text, int type)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    const int b_flag = f[5] ? 1 : 0;
    const TEXT side = national_news_side_name(f[4], b_flag, flag ? 2 : 1);
    // Person fields start at 0 in all three types, so one reading serves them all.
    const PERSON_NAME_TEXT player = person_name(f, 0, flag ? 1 : 5);
    const int g = side.grammar;
    if (flag == 0) {
        // Withdrawals and replacement requests share the headline, since both tell of a player
        // leaving the squad.
        news_text::set(text, type == type_called_up ? "<%s - Player(e.g.Gavin Pryce)> brought in to {}<%s - Nation(e.g.Scotland)>{} squad"
                                                    : "<%s - Player(e.g.Gavin Pryce)> removed from {}<%s - Nation(e.g.Scotland)>{} squad",
                       g, g, player.text, side.text);
    } else if (type == type_called_up) {
        news_text::set(text, "<%s - Player(e.g.Gavin Pryce)> has been called up to the {}<%s - Squad(e.g.Scotland Under 21)>{} squad.", g, g,
                       player.text, side.text);
    } else {
        // Field 6 is the body area set by the sender: any value but 0 gives "injury", 0 gives
        // "illness". It is read in this branch alone, which a call-up does not reach.
        news_text::set(text, f[6] != 0 ? "<%s - Player(e.g.Gavin Pryce)> has been removed from the {}<%s - Squad(e.g.Scotland Under 21)>{} squad because of injury."
                                       : "<%s - Player(e.g.Gavin Pryce)> has been removed from the {}<%s - Squad(e.g.Scotland Under 21)>{} squad because of illness.",
                       g, g, player.text, side.text);
        // The single difference between the two removal texts: the request adds that someone must
        // be called up.
        if (type == type_replacement_needed) news_text::add(text, " A replacement player must be called up instead.");
    }
    add_person_word(text, player);
    add_side_word(text, side, f[4], b_flag);
    return 1;
}

}  // namespace

int NATIONAL_TEAMS::render_withdrawal_news(const NEWS_ITEM& item, int flag, COMP_TEXT& text)
{
    return render_person_news(item, flag, text, type_withdrawn);
}

int NATIONAL_TEAMS::render_call_up_news(const NEWS_ITEM& item, int flag, COMP_TEXT& text)
{
    return render_person_news(item, flag, text, type_called_up);
}

int NATIONAL_TEAMS::render_replacement_request(const NEWS_ITEM& item, int flag, COMP_TEXT& text)
{
    return render_person_news(item, flag, text, type_replacement_needed);
}

// Sends one item for each competition in the queue, naming the sides that reached its finals, and
// empties the queue at the end. Without a news store the loop is skipped, but the queue is cleared
// all the same, so those entries are not sent later.
void NATIONAL_TEAMS::send_qualified_news()
{
    NEWS* news = get_news();
    DATABASE_TABLES& t = national_news_db();
    // Marks entries already taken into an item. With competitions 10, 12, 10 in the queue, the
    // first round takes entries 0 and 2, the second takes entry 1, and entry 2 is then skipped.
    std::vector<bool> handled(qualified_queue_.size(), false);
    for (std::size_t first = 0; news && first < qualified_queue_.size(); ++first) {
        if (handled[first]) continue;
        const std::int32_t comp = qualified_queue_[first].comp;
        std::vector<const CLUB*> sides;
        for (std::size_t k = first; k < qualified_queue_.size(); ++k) {
            if (handled[k] || qualified_queue_[k].comp != comp) continue;
            // Marked before the side is looked up, so an entry whose side is not found is done
            // with too.
            handled[k] = true;
            if (const CLUB* side = t.clubs.get(qualified_queue_[k].side)) sides.push_back(side);
        }
        if (sides.empty()) continue;
        // The side with the highest reputation comes first, and the texts that single out one
        // nation take it from there. Equal sides keep the order of the queue.
        std::stable_sort(sides.begin(), sides.end(), [](const CLUB* a, const CLUB* b) { return a->reputation > b->reputation; });
        NEWS_ITEM item(type_qualified);
        item.set_field(0, comp);
        item.set_field(1, static_cast<std::int32_t>(sides.size()));
        // Picks one of four headlines, and the next field one of two body texts. Both are stored
        // so that the item does not change its words between readings.
        item.set_field(2, random_number(4));
        item.set_field(3, random_number(2));
        // Start as -1 so that the item says "no host" when there is no host service or it fills in
        // nothing.
        std::int32_t host_1 = -1, host_2 = -1;
        if (host_country) host_country->get_current_hosts(comp, &host_1, &host_2);
        item.set_field(4, host_1);
        item.set_field(5, host_2 >= 0 ? host_2 : -1);
        const COMP* object = get_comp_object(comp);
        // The year of the finals as the competition knows it; without a competition object, or
        // with a year of 0, today's year is used.
        item.set_field(6, object && object->season_year ? object->season_year : game_state().today.year);
        // Sides start at field 7, so 43 of them fill fields 7 to 49. The renderer clamps the count
        // in field 1 to the same 43, and the two limits must change together.
        const int room = 50 - 7;
        for (std::size_t k = 0; k < sides.size() && static_cast<int>(k) < room; ++k) item.set_field(7 + static_cast<int>(k), sides[k]->id);
        const CLUB_COMP* record = t.comps.get(comp);
        const CONTINENT* europe = EUROPE >= 0 ? t.continents.get(EUROPE) : nullptr;
        // A competition that belongs to Europe is told to that continent's managers; others, and
        // those whose continent record is missing, go to all managers.
        if (record && europe && record->continent == EUROPE) news->send_to_continent_managers(&item, europe);
        else news->send_to_all_managers(&item);
    }
    qualified_queue_.clear();
}

namespace {

// "A", "A and B", "A, B and C" ... up to five sides.
std::string side_list(const std::vector<TEXT>& names)
{
    static const char* const forms[] = {
        "{}<%s - Team 1(e.g.England)>{}",
        "{}<%s - Team 1(e.g.England)>{} and {}<%s - Team 2(e.g.Germany)>{}",
        "{}<%s - Team 1(e.g.England)>{}, {}<%s - Team 2(e.g.Germany)>{} and {}<%s - Team 3(e.g.Russia)>{}",
        "{}<%s - Team 1(e.g.England)>{}, {}<%s - Team 2(e.g.Germany)>{}, {}<%s - Team 3(e.g.Russia)>{} and {}<%s - Team 4(e.g.Spain)>{}",
        "{}<%s - Team 1(e.g.England)>{}, {}<%s - Team 2(e.g.Germany)>{}, {}<%s - Team 3(e.g.Russia)>{}, {}<%s - Team 4(e.g.Spain)>{} and {}<%s - Team 5(e.g.Italy)>{}"};
    if (names.empty()) return {};
    // Names past the fifth are left out without a sign, so the caller has to choose words that
    // allow for an incomplete list.
    const std::size_t n = std::min<std::size_t>(names.size(), 5);
    const TEXT* s = names.data();
    char out[1000] = {};
    // Each name needs its grammar value twice, for the brace before it and the one after it.
    const auto g = [&](std::size_t k) { return s[k].grammar; };
    switch (n) {
    case 1: format_message(out, sizeof out, forms[0], g(0), g(0), s[0].text); break;
    case 2: format_message(out, sizeof out, forms[1], g(0), g(0), g(1), g(1), s[0].text, s[1].text); break;
    case 3: format_message(out, sizeof out, forms[2], g(0), g(0), g(1), g(1), g(2), g(2), s[0].text, s[1].text, s[2].text); break;
    case 4:
        format_message(out, sizeof out, forms[3], g(0), g(0), g(1), g(1), g(2), g(2), g(3), g(3), s[0].text, s[1].text, s[2].text,
                       s[3].text);
        break;
    default:
        format_message(out, sizeof out, forms[4], g(0), g(0), g(1), g(1), g(2), g(2), g(3), g(3), g(4), g(4), s[0].text, s[1].text,
                       s[2].text, s[3].text, s[4].text);
        break;
    }
    return out;
}

}  // namespace

int NATIONAL_TEAMS::render_qualified_news(const NEWS_ITEM& item, int flag, COMP_TEXT& text)
{
    const news_text::FIELDS f = news_text::fields_of(item);
    // Limits the loop to the fields the sender can have filled, and turns a negative count into 0,
    // which ends in an empty text.
    const int n = std::clamp(f[1], 0, 43);
    if (n == 0) {
        text.clear();
        return 0;
    }
    std::vector<TEXT> sides;
    std::vector<std::int32_t> ids;
    for (int k = 0; k < n; ++k) {
        TEXT name = national_news_side_name(f[7 + k], 0);
        // Sides that can no longer be named are left out, and ids is filled in step with sides so
        // that the links at the end still match.
        if (!name.text[0]) continue;
        sides.push_back(name);
        ids.push_back(f[7 + k]);
    }
    if (sides.empty()) {
        text.clear();
        return 0;
    }
    // From here on the count is that of the sides with a name, which may be lower than the stored
    // one, so the wording agrees with what can be listed.
    const int count = static_cast<int>(sides.size());
    const news_text::NAME comp = news_text::comp_long(news_text::comp(f[0]));
    const NATION* host_1 = news_text::nation(f[4]);
    const NATION* host_2 = f[5] >= 0 ? news_text::nation(f[5]) : nullptr;
    // Hosts are stored as nations but named by their senior sides. A nation that is missing or has
    // no such side passes -1 and ends up with an empty name.
    const TEXT first_host =
        national_news_side_name(host_1 && get_national_team(host_1) ? get_national_team(host_1)->id : -1, 0);
    const TEXT second_host =
        national_news_side_name(host_2 && get_national_team(host_2) ? get_national_team(host_2)->id : -1, 0);
    const bool two_hosts = second_host.text[0] != 0;
    const int year = f[6];
    const TEXT& top = sides[0];
    const int t = top.grammar, m = comp.grammar, h = first_host.grammar, h2 = second_host.grammar;
    char number[64] = {};
    number_to_words(static_cast<std::uint32_t>(count), number, sizeof number, 0);
    if (flag == 0) {
        // The headline drawn on sending. Value 0 falls to the default, where the wording follows
        // the number of sides instead.
        switch (f[2]) {
        case 1:
            news_text::set(text, "{}<%s - Competition Name eg World Cup>{} <%d - year eg 2002> qualifiers", m, m, comp.text, year);
            break;
        case 2:
            // The form with the host has room for one, so two hosts, or one that cannot be named,
            // get the shorter headline.
            if (two_hosts || !first_host.text[0]) news_text::set(text, "{}<%s - Nation eg England>{} ready for <%d - year eg 2002>", t, t, top.text, year);
            else
                news_text::set(text, "{}<%s - Nation eg England>{} head for {}<%s - Host Country eg Australia>{} <%d - year eg 2002>", t, t, h,
                               h, top.text, first_host.text, year);
            break;
        case 3: news_text::set(text, "{}<%s - Nation eg England>{} lead qualifiers for <%d - year eg 2002>", t, t, top.text, year); break;
        default:
            if (count == 1) news_text::set(text, "{}<%s - Nation eg England>{} qualify for <%d - year eg 2000> finals", t, t, top.text, year);
            else if (count == 2)
                news_text::set(text, "{}<%s - Nation eg England>{} and {}<%s - Nation eg Scotland>{} qualify for finals", t, t,
                               sides[1].grammar, sides[1].grammar, top.text, sides[1].text);
            else news_text::set(text, "<%s - Number eg Four> countries qualify for <%d - year eg 2000>", number, year);
            break;
        }
    } else {
        // Up to three sides are all named in the opening sentence. From four on, that sentence
        // names just the top side, so the list for the second paragraph starts after it: 5 sides
        // give a list of 4.
        const std::vector<TEXT> listed = count <= 3 ? sides : std::vector<TEXT>(sides.begin() + 1, sides.end());
        const std::string list = side_list(listed);
        const bool choice_1 = f[3] == 1;
        if (count == 1) {
            // This and the other openings stop at "in"; the host's name and the full stop are
            // added below for all of them.
            news_text::set(text, choice_1 ? "{}<%s - team eg England>{} are the latest country to have qualified for the forthcoming <%d - year eg 2004> {}<%s - Comp Name eg World Cup>{} in"
                                          : "{}<%s Nation eg Italy>{} have qualified for the <%d - year eg 2004> {}<%s - Comp Name eg World Cup>{} to be held in",
                           t, t, m, m, top.text, year, comp.text);
        } else if (count <= 3) {
            // The single brace takes the top side's grammar because the list begins with that
            // side.
            news_text::set(text, choice_1 ? "{}<%s - list of teams eg England, Scotland and Wales> are the latest countries to have qualified for the forthcoming"
                                          : "{}<%s - list of teams eg England, Scotland and Wales> have qualified for the",
                           t, list.c_str());
            news_text::add(text, choice_1 ? " <%d - year eg 2004> {}<%s - Comp Name eg World Cup>{} in" : " <%d - year eg 2004> {}<%s - Comp Name eg World Cup>{} to be held in",
                           m, m, year, comp.text);
        } else if (choice_1) {
            news_text::set(text, "{}<%s Nation eg Italy>{} are among the latest nations to have qualified for the <%d - year eg 2004> {}<%s - Comp Name eg World Cup>{} in",
                           t, t, m, m, top.text, year, comp.text);
        } else {
            news_text::set(text, "{}<%s - Number eg Four> more teams, including {}<%s - nation eg Italy>{}, have qualified for the <%d - year eg 2004> {}<%s - Comp Name eg World Cup>{} in",
                           t, t, t, m, m, number, top.text, year, comp.text);
        }
        if (two_hosts)
            news_text::add(text, " {}<%s - Nation Name eg Australia>{} and {}<%s - Nation Name eg New Zealand>{}.", h, h, h2, h2,
                           first_host.text, second_host.text);
        else news_text::add(text, " {}<%s - Nation Name eg Australia>{}.", h, h, first_host.text);
        if (count > 3) {
            // side_list shows at most five names. With up to 6 sides the list without the top one
            // is complete, so the text says the others "were" these; from 7 on it may be cut
            // short, and most wordings turn to "included" or "amongst".
            const char* others = count <= 6 ? (choice_1 ? "\n\nThe other teams to make it through were {}<%s - list of teams eg England, Scotland and Wales>."
                                                        : "\n\nThe other qualifiers were {}<%s - list of teams eg England, Scotland and Wales>.")
                                 : choice_1 ? (two_hosts ? "\n\nAmongst the other teams to make it through were {}<%s - list of teams eg England, Scotland and Wales>."
                                                         : "\n\nThe other teams to make it through included {}<%s - list of teams eg England, Scotland and Wales>.")
                                            : "\n\nThe other qualifiers included {}<%s - list of teams eg England, Scotland and Wales>.";
            // The list starts with the second side here, so its grammar goes before it.
            news_text::add(text, others, sides[1].grammar, list.c_str());
        }
    }
    // Links each side in the item, whether or not the chosen wording shows its name.
    for (std::size_t k = 0; k < sides.size(); ++k) add_side_word(text, sides[k], ids[k], 0);
    // A host's name is not empty only when its nation and senior side were both found above, so
    // host_1 and its side can be used without another check; the same holds for the second host.
    if (first_host.text[0]) add_side_word(text, first_host, get_national_team(host_1)->id, 0);
    if (two_hosts) add_side_word(text, second_host, get_national_team(host_2)->id, 0);
    if (comp.text[0]) text.add_hot_word(comp.text, link_competition, f[0]);
    return 1;
}
