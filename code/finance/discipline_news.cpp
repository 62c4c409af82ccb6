// Ban news (type 2002): the item, its delivery, its headline and story, and the short texts that describe
// a ban: its scope, a one-line description and its reason.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/finance/discipline.h"
#include "code/finance/discipline_news.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/awards.h"
#include "code/services/competitions.h"
#include "code/services/ruling_bodies.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

namespace {

DATABASE_TABLES& db() { return database_tables(); }

constexpr std::int32_t link_match = 2003;
constexpr std::int32_t link_club = 2005;
constexpr std::int32_t link_person = 2009;

// One row of the story table. The first five fields are the key, and get_ban_news_text takes the
// first row where all five are equal. The group is either the bare reason or, for single-offence
// stories, reason * 10 plus 1 or 2.
struct BAN_STORY {
    int group;
    int kind;  // 0 one match, 1 several, 2 days
    bool further;
    bool later;
    int result;  // 0 win, 1 defeat, 2 draw, -1 competition form or no match
    const char* format;
};

// Each row of the .def file expands to one braced initializer with its trailing comma. The != 0
// tests let the rows write 0 and 1 for the flags, since an int may not narrow to bool inside
// braces.
#define BAN_STORY(group, kind, further, later, result, format) {group, kind, further != 0, later != 0, result, format},
const BAN_STORY ban_stories[] = {
#include "code/finance/ban_stories.def"
};
#undef BAN_STORY

std::int32_t name_id(const RECORD_TABLE<PERSON_NAME>& table, RECORD_LINK link)
{
    const PERSON_NAME* name = table.get(link);
    return name ? name->id : 0;
}

// One value of a format: a number or a text.
struct VALUE {
    // Selects the member that counts: i when true, s when false. It decides the C++ type that
    // reaches the variadic formatter.
    bool number;
    std::int32_t i;
    const char* s;
};

// Turns the run-time list of grammar codes into real arguments, all of them ahead of the values.
// Nine codes is the limit; a format with more gives an empty text. A longer format needs another
// case here.
template <class... A>
void call_with_grammar(char* out, std::size_t size, const char* format, const std::vector<int>& g, A... a)
{
    switch (g.size()) {
    case 0: format_message(out, size, format, a...); break;
    case 1: format_message(out, size, format, g[0], a...); break;
    case 2: format_message(out, size, format, g[0], g[1], a...); break;
    case 3: format_message(out, size, format, g[0], g[1], g[2], a...); break;
    case 4: format_message(out, size, format, g[0], g[1], g[2], g[3], a...); break;
    case 5: format_message(out, size, format, g[0], g[1], g[2], g[3], g[4], a...); break;
    case 6: format_message(out, size, format, g[0], g[1], g[2], g[3], g[4], g[5], a...); break;
    case 7: format_message(out, size, format, g[0], g[1], g[2], g[3], g[4], g[5], g[6], a...); break;
    case 8: format_message(out, size, format, g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], a...); break;
    case 9: format_message(out, size, format, g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8], a...); break;
    default: out[0] = '\0'; break;
    }
}

// Peels one value off the vector per step and appends it to the argument pack with its true type,
// so that a %d receives an integer and a %s a pointer. Once i reaches the end of the vector, the
// finished pack goes on to call_with_grammar.
template <class... A>
void call_with_values(char* out, std::size_t size, const char* format, const std::vector<int>& g, const std::vector<VALUE>& v,
                      std::size_t i, A... a)
{
    if (i == v.size()) {
        call_with_grammar(out, size, format, g, a...);
        return;
    }
    // The compile-time bound ends the recursion, which the compiler would otherwise instantiate
    // without end. Eight values pass; a ninth leaves the text empty. Each further value allowed
    // doubles the int and text combinations to be built.
    if constexpr (sizeof...(A) < 8) {
        if (v[i].number) call_with_values(out, size, format, g, v, i + 1, a..., v[i].i);
        else call_with_values(out, size, format, g, v, i + 1, a..., v[i].s);
    } else {
        out[0] = '\0';
    }
}

}  // namespace

// The values of a ban story's placeholders, chosen by their translator comments.
struct BAN_STORY_VALUES {
    // The texts are borrowed pointers, so the buffers behind them must outlive the
    // write_ban_format call.
    const char* name = "";
    std::int32_t matches = 0;
    std::int32_t days = 0;
    const char* scope = "";
    // 100 is the grammar code used wherever no name supplies its own.
    int scope_grammar = 100;
    const char* date = "";
    std::int32_t count = 0;
    const char* competition = "";
    int competition_grammar = 100;
    const char* team = "";
    int team_grammar = 100;
    const char* opponent = "";
    int opponent_grammar = 100;
    const char* score = "";
};

// Works in two passes over the format: the first picks a value and a grammar code for each
// placeholder by its label, the second lists a code for each grammar marker. The labels are
// therefore part of the logic, and rewording one in a format can change which value is printed.
void write_ban_format(char* out, std::size_t size, const char* format, const BAN_STORY_VALUES& values)
{
    std::vector<VALUE> args;
    std::vector<int> grammar;
    int teams = 0;
    int numbers = 0;
    std::vector<int> slot_grammar;  // the grammar of each placeholder in order
    for (const char* p = format; (p = std::strstr(p, "<%")) != nullptr; ++p) {
        const char type = p[2];
        // The label begins after the six characters of "<%s - ", so a placeholder needs a
        // one-letter type and exactly this spacing to be recognised.
        const char* label = p + 6;
        VALUE value{type == 'd', 0, ""};
        int g = 100;
        // The comparisons are by prefix and mostly case-sensitive: "Number" takes the days, while
        // "number" takes the matches or the count.
        if (std::strncmp(label, "Player", 6) == 0) value.s = values.name;
        else if (std::strncmp(label, "scope", 5) == 0 || std::strncmp(label, "Scope", 5) == 0) {
            value.s = values.scope;
            g = values.scope_grammar;
        } else if (std::strncmp(label, "Date", 4) == 0) value.s = values.date;
        else if (std::strncmp(label, "Competition", 11) == 0) {
            value.s = values.competition;
            g = values.competition_grammar;
        } else if (std::strncmp(label, "Team", 4) == 0) {
            // The first team in a format is the player's side and any later one the opponent. The
            // counter has already moved on when the grammar is chosen, so 1 there still means the
            // first team. It starts again at zero for each format.
            value.s = teams++ == 0 ? values.team : values.opponent;
            g = teams == 1 ? values.team_grammar : values.opponent_grammar;
        } else if (std::strncmp(label, "Score", 5) == 0 || std::strncmp(label, "score", 5) == 0) value.s = values.score;
        else if (std::strncmp(label, "Number", 6) == 0) value.i = values.days;
        else if (std::strncmp(label, "number", 6) == 0 || std::strncmp(label, "Time", 4) == 0 || std::strncmp(label, "length", 6) == 0) {
            // The first number after the name is the matches, a later one the reason's count.
            if (type == 'd') value.i = numbers++ == 0 && args.size() == 1 ? values.matches : values.count;
            else value.s = values.date;
        }
        // A %d whose label starts with neither spelling of number ends up with the matches,
        // whatever the chain above gave it.
        if (type == 'd' && std::strncmp(label, "Number", 6) != 0 && std::strncmp(label, "number", 6) != 0) value.i = values.matches;
        args.push_back(value);
        slot_grammar.push_back(g);
    }
    // Each '{' takes the grammar of the placeholder it wraps: the one it precedes, or the one just closed.
    int placeholder = -1;
    // The codes must come out in the order of the markers, because they are passed on by position.
    // In "{}<%s - Team Name>{} and {}<%s - Team Name>{}" the four markers give team, team,
    // opponent, opponent.
    for (const char* p = format; *p; ++p) {
        if (p[0] == '<' && p[1] == '%') ++placeholder;
        if (*p != '{' && *p != '[') continue;
        // A marker directly before a '<' belongs to the placeholder about to start; any other
        // belongs to the last one seen. A marker with no placeholder to own it gets 100.
        const bool opens = p[1] == '}' && p[2] == '<';
        const int owner = opens ? placeholder + 1 : placeholder;
        grammar.push_back(owner >= 0 && owner < static_cast<int>(slot_grammar.size()) ? slot_grammar[static_cast<std::size_t>(owner)] : 100);
    }
    call_with_values(out, size, format, grammar, args, 0);
}

namespace {

// The result sentence of a match: d = the side's goals minus the opponent's, t = the goals of both.
const char* result_sentence(int d, int t)
{
    if (d >= 6) return "\n\n{}<%s - Team Name(e.g.Falkirk)>{} ran riot with a <%s - score line eg 7-0> victory.";
    if (d >= 4) return "\n\n{}<%s - Team Name(e.g.Falkirk)>{} ran out easy <%s - score line eg 4-0> winners.";
    if (d >= 1) return t < 6 ? "\n\n{}<%s - Team Name(e.g.Falkirk)>{} won the match <%s - score line eg 1-0>."
                             : "\n\n{}<%s - Team Name(e.g.Falkirk)>{} won a thrilling game <%s - score line eg 5-4>.";
    if (d == 0) {
        if (t == 0) return "\n\nThe match ended in a <%s - score line eg 0-0> stalemate.";
        return t < 6 ? "\n\nThe match ended in a <%s - score line eg 1-1> draw." : "\n\nThe match ended in a thrilling <%s - score line eg 3-3> draw.";
    }
    if (d >= -3) return t < 6 ? "\n\n{}<%s - Team Name(e.g.Falkirk)>{} were beaten <%s - score line eg 1-0>."
                              : "\n\n{}<%s - Team Name(e.g.Falkirk)>{} were beaten <%s - score line eg 4-3> in a cracking match.";
    if (d >= -5) return "\n\n{}<%s - Team Name(e.g.Falkirk)>{} were easily beaten <%s - score line eg 4-0>.";
    return "\n\n{}<%s - Team Name(e.g.Falkirk)>{} found themselves on the wrong end of a humiliating <%s - score line eg 7-0> defeat.";
}

}  // namespace

// Stores the match from the player's point of view: opponent and goals are swapped when his side
// played away. The side must be one of the two clubs in the fixture, as any id other than the home
// club's is taken for the away side.
void fill_ban_match_fields(NEWS_ITEM& item, const FIXTURE& fixture, std::int32_t side)
{
    const bool home = fixture.home_id == side;
    const std::int32_t fields[ban_match_field_count] = {fixture.day,
                                                        fixture.year,
                                                        fixture.comp_id,
                                                        fixture.caption_code,
                                                        fixture.round_code,
                                                        home ? 1 : 2,
                                                        side,
                                                        home ? fixture.away_id : fixture.home_id,
                                                        home ? fixture.home_goals : fixture.away_goals,
                                                        home ? fixture.away_goals : fixture.home_goals,
                                                        -1};
    // The block starts at field 24, right after the field 23 mark that says a match is present.
    // get_ban_news_text reads it by number: 26 competition, 27 caption code, 28 round code, 30 and
    // 31 the clubs, 32 and 33 the goals. Reordering the array means changing those reads too.
    for (int f = 0; f < ban_match_field_count; ++f) item.set_field(24 + f, fields[f]);
}

// Builds the item as plain numbers, then chooses who receives it. Returns 0 when an argument or
// the news store is missing or the player's side did not play in the fixture, 1 when the item went
// to the interested clubs or nobody was due to get it, and otherwise the store's own result.
int DISCIPLINE::add_ban_news(const STAFF* player, const BAN_RECORD* ban, const FIXTURE* fixture)
{
    NEWS* store = get_news();
    if (!player || !ban || !store) return 0;
    const PLAYER* playing = db().players.get(player->player);
    NEWS_ITEM item(2002);
    const DATE today = game_state().today;
    const DATE start = ban->start;
    // A start date is stored only for a ban that begins after today. For others day and year are
    // 0, and the reader takes year 0 as no later start.
    const bool later = today < start;
    const DATE birth = player->date_of_birth;
    // The position in this array is the field number that get_ban_news_text and add_person_word
    // read. The matches pass through a signed byte so that a negative value stays negative, which
    // the reader takes as a ban in days. Name ids and birth date are stored beside the person's
    // id, so the story can be written, and the person checked, without relying on his present
    // record.
    const std::int32_t fields[23] = {0,
                                     fixture ? fixture->referee : -1,
                                     static_cast<std::int8_t>(ban->matches),
                                     ban->days,
                                     later ? start.day : 0,
                                     later ? static_cast<std::int32_t>(start.year) : 0,
                                     ban->bodies[0],
                                     ban->bodies[1],
                                     ban->bodies[2],
                                     ban->bodies[3],
                                     ban->reason,
                                     ban->reason_count,
                                     (ban->flags & ban_flag_global) ? 1 : 0,
                                     (ban->flags & ban_flag_open) ? 1 : 0,
                                     (ban->flags & ban_flag_further) ? 1 : 0,
                                     today.day,
                                     static_cast<std::int32_t>(today.year),
                                     player->id,
                                     name_id(db().first_names, player->first_name),
                                     name_id(db().second_names, player->second_name),
                                     name_id(db().common_names, player->common_name),
                                     birth.day,
                                     static_cast<std::int32_t>(birth.year)};
    for (int f = 0; f < 23; ++f) item.set_field(f, fields[f]);
    if (fixture) {
        const CLUB* home = db().clubs.get(fixture->home_id);
        // When the home side is a national team the player appeared for his country, so his club
        // would match neither side of the fixture.
        const std::int32_t side = is_national_team(home) ? player->national_side : player->club;
        if (side != fixture->home_id && side != fixture->away_id) return 0;
        // Marks the match fields as filled; the reader looks up the clubs only when this is 1.
        item.set_field(23, 1);
        fill_ban_match_fields(item, *fixture, side);
    }
    // Bans of 51 days or more are wider news. A player with world reputation above 8000 is
    // reported to all managers; any other, or one without a playing record, only to clubs found to
    // be interested in him.
    if (ban->days > 50) {
        if (playing && playing->world_reputation > 8000) return store->send_to_all_managers(&item);
        std::int32_t clubs[30];
        // The count is capped at the array size, so the loop stays inside clubs even if the
        // service reports more than 30.
        const int found = std::min(30, service<INJURY_MARKET_CALLS>().get_interested_clubs(*player, 218, clubs, 30));
        for (int i = 0; i < found; ++i)
            if (const CLUB* club = db().clubs.get(clubs[i])) store->send_to_club_manager(&item, club);
        return 1;
    }
    // A shorter ban concerns only the player's own club, and only if a human manages it.
    const CLUB* club = db().clubs.get(player->club);
    if (club && NEWS::club_has_human_manager(club)) return store->send_to_club_manager(&item, club);
    return 1;
}

// Writes the scope into text and returns the grammar code that the caller passes on with it. 255
// is returned for a refused buffer, for a global ban and for a body with no code of its own.
std::uint8_t DISCIPLINE::get_scope_text(const std::int8_t bodies[4], char* text, int length, bool global, int form) const
{
    if (!text || length < 70) {
        REPORT_ERROR();
        return 255;
    }
    text[0] = '\0';
    // Each slot counts as named unless it holds -1. The pattern of named slots, not the bodies in
    // them, decides between the fixed words.
    const bool named[4] = {bodies[0] != -1, bodies[1] != -1, bodies[2] != -1, bodies[3] != -1};
    if (named[3] && global) {
        format_message(text, static_cast<std::size_t>(length), "global");
        return 255;
    }
    // The first named body supplies the name when no fixed word fits, and also the grammar code
    // below, even when a fixed word was written.
    int first = -1;
    for (int i = 0; i < 4 && first < 0; ++i)
        if (named[i]) first = bodies[i];
    // The widest pattern is tested first, because a ban with all four slots named would also pass
    // the continental test. A ban naming only one body, such as {5, -1, -1, -1}, falls through to
    // that body's name.
    if (named[0] && named[1] && named[2] && named[3]) format_message(text, static_cast<std::size_t>(length), "world-wide");
    else if (named[0] && named[1] && named[2]) format_message(text, static_cast<std::size_t>(length), "continental");
    else if (named[0] && named[1] && !named[2] && !named[3]) format_message(text, static_cast<std::size_t>(length), "domestic");
    else if (first >= 0) service<RULING_BODY_CALLS>().get_name(first, text, length, form);
    // Keeps body_row within the table, and covers a ban that names no body at all, whose text
    // stays empty.
    if (first < 0 || first >= ruling_body_count) return 255;
    const RULING_BODY_ROW& row = body_row(first);
    if (row.slot_kind == 1) return 9;
    if (row.slot_kind == 0) {
        // The nation has a separate cup body when the next body of the table is its cup body.
        const bool cup = first + 1 < ruling_body_count && body_row(first + 1).slot_kind == 1 && body_row(first + 1).nation == row.nation;
        return cup ? 8 : 0;
    }
    // These are positions in the ruling body table, so reordering the table means changing them
    // here.
    switch (first) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 6;
    case 35: return 7;
    case 41: return 3;
    default: return 255;
    }
}

// Writes the one-line description, such as a three-match ban with its scope, and adds the start
// date only if the ban has yet to begin. Buffers under 50 characters are refused with 0.
int DISCIPLINE::get_ban_text(const BAN_RECORD* ban, char* text, int length) const
{
    if (!ban || !text || length < 50) {
        REPORT_ERROR();
        return 0;
    }
    char scope[80];
    BAN_STORY_VALUES values;
    values.scope_grammar = get_scope_text(ban->bodies, scope, sizeof scope, (ban->flags & ban_flag_global) != 0, 4);
    values.scope = scope;
    const DATE start = ban->start;
    const bool later = game_state().today < start;
    char date[40] = "";
    if (later) start.format_short_numeric(date, sizeof date, 0);
    values.date = date;
    values.matches = ban->matches;
    // Either the time mark or zero matches makes this a ban measured by its days.
    const bool time = ban->matches == ban_time_mark || ban->matches == 0;
    char duration[64] = "";
    const char* format = nullptr;
    if (time) {
        service<HISTORY_TEXT_CALLS>().get_duration_text(ban->days, duration, sizeof duration, 0);
        values.date = later ? date : "";
        // This format bypasses write_ban_format, which would fill a text labelled "Time" with the
        // date rather than the duration. The codes and values are therefore listed by hand: the
        // first marker closes the duration and gets 100, the other two wrap the scope.
        format = later ? "<%s - Time length(e.g.5 months)>{} {}<%s - Scope(e.g.World)>{} ban ( starts <%s - Date(e.g.13/12/1998)> )"
                       : "<%s - Time length(e.g.5 months)>{} {}<%s - Scope(e.g.World)>{} ban";
        // The duration fills the first text slot.
        std::vector<int> grammar = {100, values.scope_grammar, values.scope_grammar};
        std::vector<VALUE> args = {{false, 0, duration}, {false, 0, scope}};
        // The date has a placeholder only in the later format and no marker around it, so it adds
        // a value but no grammar code.
        if (later) args.push_back({false, 0, date});
        call_with_values(text, static_cast<std::size_t>(length), format, grammar, args, 0);
        return 1;
    }
    if (ban->matches == 1)
        format = later ? "1 match {}<%s - Scope(e.g.European)>{} ban ( starts {}<%s - Date(e.g.13/12/1998)> )" : "1 match {}<%s - Scope(e.g.European)>{} ban";
    else
        format = later ? "<%d - Number(e.g.3)> match {}<%s - Scope(e.g.European)>{} ban ( starts {}<%s - Date(e.g.13/12/1998)> )"
                       : "<%d - Number(e.g.3)>{} match {}<%s - Scope(e.g.European)>{} ban";
    // The formats label the match count "Number", which write_ban_format fills from days. Without
    // this line a three-match ban would be printed with 0.
    values.days = ban->matches;
    write_ban_format(text, static_cast<std::size_t>(length), format, values);
    return 1;
}

int DISCIPLINE::get_reason_text(const BAN_RECORD* ban, char* text, int length) const
{
    if (!ban || !text || length < 15) {
        REPORT_ERROR();
        return 0;
    }
    const std::size_t size = static_cast<std::size_t>(length);
    const int count = ban->reason_count;
    // Only single cards have a singular wording: reason 1 with count 1 gives "Yellow card", with
    // count 5 "5 yellow cards". Reasons outside 0 to 6 share the default text.
    switch (ban->reason) {
    case 0: format_message(text, size, "<%d - Number(e.g.16)> points", count); break;
    case 1: count == 1 ? format_message(text, size, "Yellow card") : format_message(text, size, "<%d - Number(e.g.5)> yellow cards", count); break;
    case 2: count == 1 ? format_message(text, size, "Red card") : format_message(text, size, "<%d - Number(e.g.5)> red cards", count); break;
    case 3: format_message(text, size, "Misconduct"); break;
    case 4: format_message(text, size, "<%d - Number(e.g.5)> successive yellow cards", count); break;
    case 5: format_message(text, size, "Use of an illegal substance"); break;
    case 6: format_message(text, size, "Invalid passport"); break;
    default: format_message(text, size, "Unprofessional Behaviour"); break;
    }
    return 1;
}

// Rebuilds the text from the item's numbered fields, so it depends on the order in which
// add_ban_news stored them. With full false it writes the headline and returns early; otherwise it
// writes the story, adds the result and appeal passages where they apply, and links the names. The
// return value is that of set_text.
int DISCIPLINE::get_ban_news_text(const NEWS_ITEM& item, bool full, COMP_TEXT& text) const
{
    const std::int32_t person = item.get_field(17);
    char name[128] = "";
    // The name comes from the stored name ids, in form 1 for the story and form 5 for the
    // headline.
    format_name_from_indexes(item.get_field(18), item.get_field(19), item.get_field(20), name, sizeof name, full ? 1 : 5, person);
    const int matches = item.get_field(2);
    const int days = item.get_field(3);
    const bool time = matches < 0;
    char buffer[2048] = "";
    if (!full) {
        if (time) {
            char duration[64] = "";
            service<HISTORY_TEXT_CALLS>().get_duration_text(days, duration, sizeof duration, 0);
            format_message(buffer, sizeof buffer, "<%s - Player name(e.g.Ewart Harlaw)> banned for <%s - length(e.g.2 weeks)>", name, duration);
        } else if (matches > 1) {
            format_message(buffer, sizeof buffer, "<%s - Player name(e.g.Ewart Harlaw)> banned for <%d - number(e.g.3)> matches", name, matches);
        } else {
            format_message(buffer, sizeof buffer, "<%s - Player name(e.g.Ewart Harlaw)> banned for one match", name);
        }
        const int result = text.set_text(buffer);
        add_person_word(item, name, text);
        return result;
    }

    // The match: the player's side first.
    const bool has_match = item.get_field(23) == 1;
    const std::int32_t comp = item.get_field(26);
    const CLUB* side = has_match ? db().clubs.get(item.get_field(30)) : nullptr;
    const CLUB* opponent = has_match ? db().clubs.get(item.get_field(31)) : nullptr;
    const int goals_for = item.get_field(32);
    const int goals_against = item.get_field(33);
    const CLUB_COMP* competition = db().comps.get(comp);
    const COMP_KIND_CALLS& kinds = service<COMP_KIND_CALLS>();
    const int stage = item.get_field(27);
    // Decides whether the story names the competition. Reserve matches do not, nor do club league
    // matches with caption code 160, 1048 or 1049 or a non-zero round code; other matches do.
    const bool competition_form = has_match && !kinds.is_reserve_comp(comp) &&
                                  !(kinds.is_club_league(comp) && (stage == 160 || stage == 1048 || stage == 1049 || item.get_field(28) != 0));
    char score[16] = "";
    // The higher figure comes first whoever won, because the sentences already say who did: a 1-3
    // defeat reads as beaten 3-1.
    std::snprintf(score, sizeof score, "%d-%d", std::max(goals_for, goals_against), std::min(goals_for, goals_against));
    char date[64] = "";
    // The stored year is the test here, since 0 stands for no later start; the date text then
    // stays empty.
    if (item.get_field(5) != 0)
        DATE::DATE_from_day_of_year(static_cast<std::int16_t>(item.get_field(4)), static_cast<std::uint16_t>(item.get_field(5)))
            .format_day_month_year(date, sizeof date, 0);
    // The fields are 32-bit, and get_scope_text expects the signed bytes of a ban record, with -1
    // for an empty slot.
    const std::int8_t bodies[4] = {static_cast<std::int8_t>(item.get_field(6)), static_cast<std::int8_t>(item.get_field(7)),
                                   static_cast<std::int8_t>(item.get_field(8)), static_cast<std::int8_t>(item.get_field(9))};
    const bool global = item.get_field(12) != 0;
    char scope[80] = "";
    const int kind = time ? 2 : matches > 1 ? 1 : 0;
    BAN_STORY_VALUES values;
    // The scope is asked for in form 5 for a one-match ban and in form 6 for longer ones.
    values.scope_grammar = get_scope_text(bodies, scope, sizeof scope, global, kind == 0 ? 5 : 6);
    values.name = name;
    values.matches = matches;
    values.days = days;
    values.scope = scope;
    values.date = date;
    values.count = item.get_field(11);
    values.competition = competition ? competition->name : "";
    values.competition_grammar = competition ? competition->name_attribute : 100;
    values.team = side ? side->short_name : "";
    values.team_grammar = side ? side->short_name_attribute : 100;
    values.opponent = opponent ? opponent->short_name : "";
    values.opponent_grammar = opponent ? opponent->short_name_attribute : 100;
    values.score = score;
    const int reason = item.get_field(10);
    bool add_result = false;

    // Body 0 in the last slot of a global ban marks the assault on a referee. It has its own two
    // formats, outside the story table, and goes before the reason test so that the stored reason
    // cannot pick another story.
    if (bodies[3] == 0 && global) {
        const char* format = competition_form
                                 ? "<%s - Player name(e.g.Ewart Harlaw)> has been banned for <%d - Number(e.g.10)> days after his assault on a referee in the {}<%s - Competition(e.g.Reserve)>{} match between {}<%s - Team Name(e.g.Falkirk)>{} and {}<%s - Team Name(e.g.Hearts)>{}."
                                 : "<%s - Player name(e.g.Ewart Harlaw)> has been banned for <%d - Number(e.g.10)> days after his assault on a referee in the match between {}<%s - Team Name(e.g.Falkirk)>{} and {}<%s - Team Name(e.g.Hearts)>{}.";
        write_ban_format(buffer, sizeof buffer, format, values);
        // The result is added only when there is a side to name and its goals are not negative.
        add_result = side && goals_for >= 0;
    } else if (reason < 5) {
        const bool further = item.get_field(14) != 0;
        // Further wins over later: a further ban looks for a row with later false even if a start
        // date is stored.
        const bool later = !further && item.get_field(5) != 0;
        int group = reason;
        int result = -1;
        // Several yellow cards keep the bare group 1, while a single offence is told through its
        // match. A red card, reason 2, gives group 21 with result -1 in the competition form, and
        // group 22 with result 0 after a win otherwise. Bans in days use the second form. Reasons
        // 0 and 4 keep their own number as the group.
        if (reason == 1 && values.count != 1) group = 1;
        else if (reason == 1 || reason == 2 || reason == 3) {
            const bool comp_form = competition_form && !time;
            group = reason * 10 + (comp_form ? 1 : 2);
            if (!comp_form) result = goals_for > goals_against ? 0 : goals_for < goals_against ? 1 : 2;
            // In the competition form the key carries no result, so the result follows as a
            // sentence of its own.
            add_result = comp_form;
        }
        // If no row has this exact key the buffer keeps its empty text, so a new combination needs
        // its own row in the table.
        for (const BAN_STORY& story : ban_stories) {
            if (story.group == group && story.kind == kind && story.further == further && story.later == later && story.result == result) {
                write_ban_format(buffer, sizeof buffer, story.format, values);
                break;
            }
        }
    }
    std::string story = buffer;
    if (add_result && side) {
        char sentence[512];
        // Counted from the player's side, so a negative difference is his side's defeat and
        // selects the beaten sentences.
        const int d = goals_for - goals_against;
        BAN_STORY_VALUES result_values = values;
        write_ban_format(sentence, sizeof sentence, result_sentence(d, goals_for + goals_against), result_values);
        story += sentence;
    }
    // Field 0 set to 1 stands for an appeal under way. The notice is left out of the referee
    // assault story, tested by the same condition as above.
    if (item.get_field(0) == 1 && !(bodies[3] == 0 && global)) {
        char appealed[2600];
        format_message(appealed, sizeof appealed, "%s\n\n%s", story.c_str(),
                       "You have appealed against this decision, the Football Association have indicated that they will announce their decision on this matter in the near future.");
        story = appealed;
    }
    const int result = text.set_text(story.c_str());
    add_person_word(item, name, text);
    // The clubs were looked up only when the item has a match, so these tests also skip the links
    // for a ban without one.
    if (side) text.add_hot_word(side->short_name, link_club, side->id);
    if (opponent) text.add_hot_word(opponent->short_name, link_club, opponent->id);
    (void)link_match;  // the score links to the match report while the statistics keep the match
    return result;
}

// Links the name only if the staff record now under the stored id still has the same name ids and
// birth date. Otherwise the id may belong to someone else, and the name stays plain text.
void DISCIPLINE::add_person_word(const NEWS_ITEM& item, const char* name, COMP_TEXT& text) const
{
    const STAFF* person = db().staff.get(item.get_field(17));
    const RECORD_DATE birth{static_cast<std::int16_t>(item.get_field(21)), static_cast<std::uint16_t>(item.get_field(22)), 0};
    if (person && staff_matches_name_indexes(person, item.get_field(18), item.get_field(19), item.get_field(20), &birth))
        text.add_hot_word(name, link_person, person->id);
}
