// The club records' texts: scope and kind names, the value text of a record with its clickable words, the
// record table of the club screens, and the record news (its fields, headline and body).
#include <cstdio>
#include <cstring>

#include "base/comp_text.h"
#include "base/date.h"
#include "base/file_llist.h"
#include "base/blob_list.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/award/records/club_records.h"
#include "code/comp/fixture_name.h"
#include "code/comp/key_nation.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"

using news_text::NAME;

namespace {

// The link of a club's history screen.
constexpr std::int32_t link_club_history = 2022;

// Looked up directly by kind number, so the blank first entry keeps kind 1 at index 1. The order
// has to match the case numbers used in the switches below: entry 16 is the top goalscorer and
// entry 32 the fans' player.
constexpr const char* kind_names[club_rec::kind_count + 1] = {
    "",
    "Highest League Position",
    "Lowest League Position",
    "Highest Attendance",
    "Highest Gate Receipts",
    "Lowest Attendance",
    "Average Attendance",
    "Biggest Win",
    "Biggest League Win",
    "Biggest Defeat",
    "Highest Scoring Game",
    "Highest Scoring League Game",
    "Most Games Won in Row",
    "Most Games Lost in Row",
    "Most Games Without Losing",
    "Most Games Without Winning",
    "Top Goalscorer",
    "Top League Goalscorer",
    "Most Goals in Match",
    "Most Assists",
    "Highest Average Rating",
    "Most Man of Match",
    "Worst Discipline",
    "Most League Apps for Club",
    "Most League Goals for Club",
    "Youngest Player",
    "Oldest Player",
    "Most Capped Player",
    "Highest Transfer Fee Paid",
    "Highest Transfer Fee Received",
    "Total Transfer Spending",
    "Total Transfer Income",
    "Fans Player Of The Year",
};

// Reports the error at the point of failure and hands back 0, so a caller can reject its arguments
// with a single return statement.
int fail()
{
    REPORT_ERROR();
    return 0;
}

// The words a record's text is made of.
struct PIECES {
    // The club is filled in only for news, since the screen texts never name the club they belong
    // to. The other name is usually the opponent, but the league position records put a
    // competition in it and the transfer records put the second club in it.
    NAME club, other;
    char fixture[200] = {};
    // The grammar code goes with the fixture text and is passed to the text formatter for the {}
    // slots around the fixture name.
    int fixture_grammar = GRAMMAR_UNKNOWN;
    // Competition id that goes with the fixture words when they are made clickable; -1 until
    // match_of() has filled in a match.
    std::int32_t fixture_comp = -1;
    char score[16] = {};
    char venue[16] = {};
    char date[200] = {};
    char player[128] = {};
    char money[64] = {};
    char season[32] = {};
    char age[64] = {};
};

// Converts the stored amount to its display value first and then formats that value. The same last
// argument goes to both calls, so change the two together.
void money_of(std::int64_t amount, PIECES& p)
{
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    finance.format_money(p.money, sizeof p.money, finance.get_display_amount(amount, 6), 6);
}

// Builds the player's name from the name indexes and staff id kept in the record itself. The
// callers pass format 2 where the sentence also describes a single match (kinds 18, 25 and 26) and
// format 1 for the other player kinds.
void club_record_texts_name_of(const STAFF_NAME_RECORD& r, int format, PIECES& p)
{
    // Emptied first, so a name left from an earlier call cannot remain in the buffer.
    p.player[0] = 0;
    format_name_from_indexes(r.first_name, r.second_name, r.common_name, p.player, sizeof p.player,
                             static_cast<std::uint8_t>(format), r.staff_id);
}

// The match's pieces: opponent, fixture name (type 3 on the records screen, 2 in news), score, venue, date.
void match_of(const MATCH_RECORD& m, int fixture_type, bool news, PIECES& p)
{
    // Callers read the grammar code of this name for their {} slots, so match_of() has to run
    // before they take p.other.grammar.
    p.other = news_text::club_short(news_text::club(m.opponent_id));
    const CLUB_COMP* comp = news_text::comp(m.comp_id);
    // When the competition is not found the fixture text stays an empty string.
    p.fixture[0] = 0;
    if (comp) get_fixture_name(comp, m.stage_code, m.round_code, static_cast<std::int8_t>(fixture_type), p.fixture, sizeof p.fixture);
    // Uses the same stage, round and fixture type as the name above, so that the grammar code
    // belongs to the words actually shown.
    p.fixture_grammar = get_fixture_name_gender(comp, m.stage_code, m.round_code, static_cast<std::int8_t>(fixture_type));
    p.fixture_comp = m.comp_id;
    // The club's own goals come first whatever the venue, so a 1-3 defeat reads "1-3" both at home
    // and away.
    std::snprintf(p.score, sizeof p.score, "%d-%d", static_cast<int>(m.goals_for), static_cast<int>(m.goals_against));
    get_venue_text(m.venue, p.venue, sizeof p.venue);
    const DATE date = m.date;
    // News spells out the weekday, day and month with the whole buffer available; the record
    // screens use the short numeric form limited to 20 characters.
    if (news) date.format_weekday_day_month(p.date, sizeof p.date, 255);
    else date.format_short_numeric(p.date, 20, 255);
}

// Gives the player's age on the day of the match, not today's age, so the text of an old record
// does not change as time passes. The later date is the first argument.
void age_of(const RUN_DATE& born, const MATCH_RECORD& m, PIECES& p)
{
    const DATE later = m.date, earlier = born;
    format_years_between_dates(&later, &earlier, p.age, sizeof p.age);
}

// Season 0 means that no season is attached to the record. The text is then left empty, and
// callers test the same value to pick a format without the season part.
void season_of(int season, const CLUB* club, PIECES& p)
{
    p.season[0] = 0;
    if (season != 0) format_club_season(season, club, p.season, sizeof p.season);
}

// Makes the words of a finished text clickable, so it is called after the text has been set.
// Callers pass -1 for a club that the text does not link, and null for a missing person or score.
void hot(COMP_TEXT& t, const PIECES& p, std::int32_t club, std::int32_t other, const STAFF_NAME_RECORD* person,
         const MATCH_RECORD* scored, bool fixture)
{
    // The fixture words are replaced by an empty string when the sentence has no fixture in it,
    // because p.fixture alone does not say whether the caller used it.
    add_record_hot_words(t, p.club.text, club, p.other.text, other, fixture ? p.fixture : "", p.fixture_comp,
                         p.player, person, p.score, scored);
}

// Venue 1 picks the home wording and 2 the away wording; any other value falls through to the
// neutral one, so there is always a format to use.
const char* by_venue(int venue, const char* home, const char* away, const char* neutral)
{
    return venue == 1 ? home : venue == 2 ? away : neutral;
}

// The news fields of a kind, from field 2 on, both ways.
struct NEWS_FIELDS {
    // The callers set one of these two pointers. A set out pointer means that fields are written
    // to the item; otherwise they are read from in, which must then not be null.
    NEWS_ITEM* out = nullptr;
    const NEWS_ITEM* in = nullptr;
    // Fields 0 and 1 already hold the club id and the kind, so the record's own values start at 2.
    int field = 2;
    // Moves one number in the current direction and steps to the next field. When writing, it
    // returns the value it was given; when reading, it ignores that value and returns the stored
    // one. This lets a caller assign the result in both cases.
    std::int32_t value(std::int32_t v)
    {
        if (out) out->set_field(field, v);
        else v = in->get_field(field);
        ++field;
        return v;
    }
    // The field counter is not stepped here, unlike in value(); it is handed to the helper, which
    // deals with the several fields a match takes up.
    void match(MATCH_RECORD& m)
    {
        if (out) add_match_record_to_news(*out, field, m);
        else get_match_record_from_news(*in, field, m);
    }
    void person(STAFF_NAME_RECORD& r)
    {
        if (out) add_staff_name_record_to_news(*out, field, r);
        else get_staff_name_record_from_news(*in, field, r);
    }
    void run(RUN_RECORD& r)
    {
        if (out) add_run_record_to_news(*out, field, r);
        else get_run_record_from_news(*in, field, r);
    }
};

// One description of each kind's fields, for writing a set into an item and reading a set back from it.
bool describe_kind(NEWS_FIELDS& f, CLUB_RECORD_SET& s, int kind)
{
    // The order of the calls in each case is the layout of the news item. Writing and reading
    // share it, so they cannot drift apart, but a changed order would misread items already
    // stored. Each case works on a local copy and stores it back whole, which when writing puts
    // back the same record.
    switch (kind) {
    case 1: case 2: {
        LEAGUE_POSITION_RECORD r = kind == 1 ? s.highest_position : s.lowest_position;
        // For a league position, field 2 holds the position, field 3 the competition and field 4
        // the season. The casts bring the item's 32-bit numbers back to the narrower record types.
        r.position = static_cast<std::int8_t>(f.value(r.position));
        r.comp_id = f.value(r.comp_id);
        r.season = static_cast<std::int16_t>(f.value(r.season));
        (kind == 1 ? s.highest_position : s.lowest_position) = r;
        return true;
    }
    case 3: case 4: case 5: {
        ATTENDANCE_RECORD r = kind == 3 ? s.highest_attendance : kind == 4 ? s.highest_receipts : s.lowest_attendance;
        r.value = f.value(r.value);
        MATCH_RECORD m = r.match;
        f.match(m);
        r.match = m;
        (kind == 3 ? s.highest_attendance : kind == 4 ? s.highest_receipts : s.lowest_attendance) = r;
        return true;
    }
    case 6: case 30: case 31: {
        // These three kinds share one record type, but only the average attendance carries its
        // season in the item. For spending and income read back from news, the season keeps the
        // value it had in the set passed in.
        SEASON_VALUE_RECORD r = kind == 6 ? s.average_attendance : kind == 30 ? s.spending : s.income;
        r.value = f.value(r.value);
        if (kind == 6) r.season = static_cast<std::int16_t>(f.value(r.season));
        (kind == 6 ? s.average_attendance : kind == 30 ? s.spending : s.income) = r;
        return true;
    }
    case 7: case 8: case 9: case 10: case 11: {
        // Ordered by kind from 7 upwards, so kind 10 picks entry 3, the highest scoring game. The
        // two text functions list the same records in the same order.
        MATCH_RECORD* all[] = {&s.biggest_win, &s.biggest_league_win, &s.biggest_defeat, &s.highest_scoring,
                               &s.highest_scoring_league};
        MATCH_RECORD m = *all[kind - 7];
        f.match(m);
        *all[kind - 7] = m;
        return true;
    }
    case 12: case 13: case 14: case 15: {
        // The four runs lie next to each other in the set in kind order: kind 12 is runs[0], games
        // won, and kind 15 is runs[3], games without winning.
        RUN_RECORD r = s.runs[kind - 12];
        f.run(r);
        s.runs[kind - 12] = r;
        return true;
    }
    case 16: case 17: case 19: case 21: {
        // The null entries stand for kinds 18 and 20, which have cases of their own. They keep the
        // index a plain kind - 16, so kind 21 reaches entry 5, and they are never dereferenced
        // because this case does not accept those two kinds.
        PLAYER_TALLY_RECORD* all[] = {&s.top_scorer, &s.top_league_scorer, nullptr, &s.assists, nullptr, &s.man_of_match};
        PLAYER_TALLY_RECORD r = *all[kind - 16];
        r.count = static_cast<std::int8_t>(f.value(r.count));
        STAFF_NAME_RECORD n = r.person;
        f.person(n);
        r.person = n;
        r.season = static_cast<std::int16_t>(f.value(r.season));
        *all[kind - 16] = r;
        return true;
    }
    case 18: {
        PLAYER_MATCH_RECORD r = s.match_goals;
        // The goal count comes first, then the player, then the match. The person and match
        // helpers both continue from the shared counter, so these blocks have to be read in the
        // order they were written.
        r.count = static_cast<std::int8_t>(f.value(r.count));
        STAFF_NAME_RECORD n = r.name;
        f.person(n);
        r.name = n;
        MATCH_RECORD m = r.match;
        f.match(m);
        r.match = m;
        s.match_goals = r;
        return true;
    }
    case 20: {
        RATING_RECORD r = s.rating;
        // News fields hold whole numbers, so the rating travels in hundredths: 7.25 is written as
        // 725 and becomes 7.25 again when read.
        const std::int32_t hundredths = f.value(static_cast<std::int32_t>(r.rating * 100.0f));
        // The unset marker -1.0 is written as -100 and restored as exactly -1.0f, because other
        // code here compares the rating with that value using ==. When writing, the record's
        // rating is left untouched.
        if (f.in) r.rating = hundredths == -100 ? -1.0f : static_cast<float>(hundredths * 0.01);
        STAFF_NAME_RECORD n = r.person;
        f.person(n);
        r.person = n;
        r.appearances = static_cast<std::int8_t>(f.value(r.appearances));
        r.season = static_cast<std::int16_t>(f.value(r.season));
        s.rating = r;
        return true;
    }
    case 22: {
        DISCIPLINE_RECORD r = s.discipline;
        r.yellow = static_cast<std::int8_t>(f.value(r.yellow));
        r.red = static_cast<std::int8_t>(f.value(r.red));
        STAFF_NAME_RECORD n = r.person;
        f.person(n);
        r.person = n;
        r.season = static_cast<std::int16_t>(f.value(r.season));
        s.discipline = r;
        return true;
    }
    case 23: case 24: case 27: {
        PLAYER_TOTAL_RECORD r = kind == 23 ? s.league_apps : kind == 24 ? s.league_goals : s.caps;
        r.count = static_cast<std::int16_t>(f.value(r.count));
        STAFF_NAME_RECORD n = r.person;
        f.person(n);
        r.person = n;
        (kind == 23 ? s.league_apps : kind == 24 ? s.league_goals : s.caps) = r;
        return true;
    }
    case 25: case 26: {
        PLAYER_AGE_RECORD r = kind == 25 ? s.youngest : s.oldest;
        const DATE born = r.date_of_birth;
        // The birth date takes two fields, day first and then year. Declarators in one declaration
        // are evaluated from left to right, which fixes this order; as two arguments of a single
        // call they could be evaluated in either order.
        const std::int32_t day = f.value(born.day), year = f.value(born.year);
        // Rebuilt only when reading, since when writing the record already has its date.
        if (f.in) r.date_of_birth = news_text::stored_date(day, year);
        STAFF_NAME_RECORD n = r.name;
        f.person(n);
        r.name = n;
        MATCH_RECORD m = r.match;
        f.match(m);
        r.match = m;
        (kind == 25 ? s.youngest : s.oldest) = r;
        return true;
    }
    case 28: case 29: {
        FEE_RECORD r = kind == 28 ? s.fee_paid : s.fee_received;
        r.fee = f.value(r.fee);
        STAFF_NAME_RECORD n = r.person;
        f.person(n);
        r.person = n;
        // The other club and the part-exchange flag follow the person. The date of the transfer is
        // not among the fields, so a fee record read back from news does not get its date from the
        // item.
        r.other_club = f.value(r.other_club);
        r.part_exchange = static_cast<std::int8_t>(f.value(r.part_exchange));
        (kind == 28 ? s.fee_paid : s.fee_received) = r;
        return true;
    }
    case 32: {
        // Only the person is carried; the news sentence needs nothing more than the name and the
        // club.
        FANS_PLAYER_RECORD r = s.fans_player;
        STAFF_NAME_RECORD n = r.person;
        f.person(n);
        r.person = n;
        s.fans_player = r;
        return true;
    }
    default: return false;
    }
}

}  // namespace

// Writes the club id, the kind and then the fields of that one record. get_record_news_text()
// later reads them back through the same describe_kind(), so the item keeps the record as it stood
// when the news was made, even if the club's set changes afterwards.
int add_club_record_to_news(std::int32_t club_id, const CLUB_RECORD_SET* set, int kind, NEWS_ITEM* item)
{
    // Checked before any field is written, so a bad call leaves the item as it was.
    if (!set || !item || kind < 1 || kind > club_rec::kind_count) return fail();
    item->set_field(0, club_id);
    item->set_field(1, kind);
    NEWS_FIELDS f;
    f.out = item;
    // describe_kind() stores records back into the set it is given, so it works on a copy and the
    // caller's const set is not touched.
    CLUB_RECORD_SET copy = *set;
    return describe_kind(f, copy, kind) ? 1 : fail();
}

int CLUB_RECORDS::get_scope_name(int scope, char* out, int length)
{
    // Callers must provide room for at least 50 characters, although the names are much shorter.
    // Only the two known scopes are accepted, and on failure the buffer is not written.
    if (!out || length < 50 || (scope != club_rec::modern_day && scope != club_rec::this_season)) return fail();
    format_message(out, static_cast<std::size_t>(length), scope == club_rec::modern_day ? "Modern Day" : "This Season");
    return 1;
}

int CLUB_RECORDS::get_record_name(int kind, char* out, int length)
{
    // The range check also protects the lookup in kind_names, whose entry 0 is a blank that should
    // not be shown.
    if (!out || length < 50 || kind < 1 || kind > club_rec::kind_count) return fail();
    format_message(out, static_cast<std::size_t>(length), kind_names[kind]);
    return 1;
}

// Finds the record set for the scope and leaves the wording to get_record_text(). Any scope other
// than modern day is taken as this season.
int CLUB_RECORDS::get_club_record_text(const CLUB* club, int scope, int kind, COMP_TEXT* text)
{
    if (!club || !text) return fail();
    text->clear();
    // Set before the lookup, so a club without a record set still shows a dash although the
    // function returns 0.
    text->set_text("-");
    CLUB_RECORD_SET* set = scope == club_rec::modern_day ? get_modern_day_records(club, 0) : get_season_records(club, 0);
    if (!set) return 0;
    // A rating of -1 in the season's set means that it has not been worked out, so it is brought
    // up to date just before it is shown. Other kinds skip that work, and the modern day set is
    // used as it is.
    if (kind == 20 && scope != club_rec::modern_day && set->rating.rating == -1.0f) {
        update_average_rating(club);
        // Fetched again after the update instead of relying on the pointer taken before it.
        set = get_season_records(club, 0);
    }
    return get_record_text(club, set, kind, text);
}

// Writes one record as a line for the club screens. The layout depends on the kind, and often on
// whether the record has a season. Once the text is set, the names in it are made clickable.
int CLUB_RECORDS::get_record_text(const CLUB* club, const CLUB_RECORD_SET* set, int kind, COMP_TEXT* text) const
{
    if (!club || !set || !text || kind < 1 || kind > club_rec::kind_count) return fail();
    text->clear();
    text->set_text("-");
    const CLUB_RECORD_SET s = *set;
    // An empty record is a normal result, not an error: the dash stays in place and the function
    // returns 1.
    if (club_record_empty(s, kind)) return 1;
    COMP_TEXT& t = *text;
    using news_text::set;
    PIECES p;
    // In the formats below, the grammar codes for the {} slots are passed first, in slot order,
    // followed by the values for the <...> parts. For "v {}<team> {}<fixture>{} {}<date>" that
    // means o, g, g, u and then the words. The date has no grammar code, so it takes this unknown
    // one.
    const int u = GRAMMAR_UNKNOWN;
    const auto player_text = [&](const STAFF_NAME_RECORD& person, int format) { club_record_texts_name_of(person, format, p); };
    switch (kind) {
    case 1: case 2: {
        const LEAGUE_POSITION_RECORD r = kind == 1 ? s.highest_position : s.lowest_position;
        // Positions are stored from zero, so a stored 2 gives "3rd". Going through an unsigned
        // byte keeps positions above 127 positive: a byte holding -56 is read as 200 and shown as
        // place 201.
        const char* position = get_ordinal_text(static_cast<std::uint32_t>(static_cast<std::uint8_t>(r.position)) + 1, 0);
        p.other = news_text::comp_short(news_text::comp(r.comp_id));
        const int c = p.other.grammar;
        season_of(r.season, club, p);
        if (r.season != 0)
            set(t, "<%s - position e.g. 3rd> in {}<%s - competition e.g. FA Premiership>{} <%s - season year e.g. 1998/99>", c, c,
                position, p.other.text, p.season);
        else set(t, "<%s - position e.g. 3rd> in {}<%s - competition e.g. FA Premiership>{}", c, c, position, p.other.text);
        // Linked directly instead of through hot(), because here the other name is a competition
        // and hot() would take its id for a club's.
        t.add_hot_word(p.other.text, link_competition, r.comp_id);
        return 1;
    }
    case 3: case 4: case 5: {
        const ATTENDANCE_RECORD r = kind == 3 ? s.highest_attendance : kind == 4 ? s.highest_receipts : s.lowest_attendance;
        const MATCH_RECORD m = r.match;
        match_of(m, 3, false, p);
        const int o = p.other.grammar, g = p.fixture_grammar;
        if (kind == 4) {
            // Gate receipts share the attendance record type, but their value is money and has to
            // be formatted as such before the text is set.
            money_of(r.value, p);
            set(t, "<%s - gate receipts(e.g.\xA3" "1,000,000)> v {}<%s - opposition team> {}<%s - fixture name e.g. FA Cup Final>{} {}<%s - date>",
                o, g, g, u, p.money, p.other.text, p.fixture, p.date);
        } else {
            set(t, "<%ld - attendance> v {}<%s - opposition team> {}<%s - fixture name e.g. FA Cup Final>{} {}<%s - date>", o, g, g, u,
                static_cast<long>(r.value), p.other.text, p.fixture, p.date);
        }
        // The score is passed as null because this line does not show one, even though the match
        // is known.
        hot(t, p, -1, m.opponent_id, nullptr, nullptr, true);
        return 1;
    }
    case 6: {
        const SEASON_VALUE_RECORD r = s.average_attendance;
        season_of(r.season, club, p);
        // Without a season the text is just the number, with no dash or season after it.
        if (r.season != 0) set(t, "<%ld - average attendance> - <%s - season year e.g. 1998/99>", static_cast<long>(r.value), p.season);
        else {
            char plain[32];
            std::snprintf(plain, sizeof plain, "%ld", static_cast<long>(r.value));
            t.set_text(plain);
        }
        return 1;
    }
    case 7: case 8: case 9: case 10: case 11: {
        const MATCH_RECORD all[] = {s.biggest_win, s.biggest_league_win, s.biggest_defeat, s.highest_scoring, s.highest_scoring_league};
        const MATCH_RECORD m = all[kind - 7];
        match_of(m, 3, false, p);
        const int o = p.other.grammar, g = p.fixture_grammar;
        set(t, "<%s - score> v {}<%s - opposition team> (<%s - venue e.g. H>) {}<%s - fixture name e.g. FA Cup Final>{} {}<%s - date>",
            o, g, g, u, p.score, p.other.text, p.venue, p.fixture, p.date);
        // Passing the match here lets the score in the text be linked to it, which the attendance
        // lines cannot do.
        hot(t, p, -1, m.opponent_id, nullptr, &m, true);
        return 1;
    }
    case 12: case 13: case 14: case 15: {
        const RUN_RECORD r = s.runs[kind - 12];
        const long length = r.length;
        // A run of one game or none is shown as a bare number, since a start and end date would
        // add nothing to it.
        if (length <= 1) {
            char plain[32];
            std::snprintf(plain, sizeof plain, "%ld", length);
            t.set_text(plain);
            return 1;
        }
        char start[32] = {}, end[32] = {};
        const DATE from = r.start, to = r.end;
        from.format_short_numeric(start, 20, 255);
        to.format_short_numeric(end, 20, 255);
        // The two unbeaten and winless kinds may still be going on. If the club's current run has
        // the same length and the same start date as the record, it is the same run, and the end
        // is shown as "?". Once a result breaks the run, the current one no longer matches and the
        // stored end date appears.
        if (kind >= 14) {
            const CLUB_RECORD_INDEX* block = get_index(club);
            // A club without an index entry gets an empty run here, and the test below checks the
            // block again, so the end date is then kept.
            const RUN_RECORD current = block ? block->runs[kind - 12] : RUN_RECORD{};
            const DATE current_start = current.start;
            if (block && current.length == r.length && current_start == from) std::snprintf(end, sizeof end, "?");
        }
        // Indexed by kind - 12 like the runs themselves, so the order of the two must stay the
        // same. All four take the same length, start and end.
        static constexpr const char* formats[] = {
            "<%ld - games won in row> - <%s - start date> to <%s - end date>",
            "<%ld - games lost in row> - <%s - start date> to <%s - end date>",
            "<%ld - games without losing> - <%s - start date> to <%s - end date>",
            "<%ld - games without winning> - <%s - start date> to <%s - end date>"};
        set(t, formats[kind - 12], length, start, end);
        return 1;
    }
    case 16: case 17: case 19: case 21: {
        const PLAYER_TALLY_RECORD r = kind == 16 ? s.top_scorer : kind == 17 ? s.top_league_scorer : kind == 19 ? s.assists : s.man_of_match;
        const STAFF_NAME_RECORD person = r.person;
        player_text(person, 1);
        season_of(r.season, club, p);
        const int n = r.count;
        const bool seasoned = r.season != 0;
        // The two goalscorer kinds put the player before the number, while assists and man of the
        // match put the number first. The arguments change places with the format, so edit both
        // together.
        if (kind <= 17) {
            if (seasoned) set(t, "<%s - player name> - <%d - goals> <%s - season e.g. 1998/99>", p.player, n, p.season);
            else set(t, "<%s - player name> - <%d - goals>", p.player, n);
        } else if (kind == 19) {
            if (seasoned) set(t, "<%d - assists> - <%s - player name> <%s - season e.g. 1998/99>", n, p.player, p.season);
            else set(t, "<%d - assists> - <%s - player name>", n, p.player);
        } else {
            if (seasoned) set(t, "<%d - man of match> - <%s - player name> <%s - season e.g. 1998/99>", n, p.player, p.season);
            else set(t, "<%d - man of match> - <%s - player name>", n, p.player);
        }
        hot(t, p, -1, -1, &person, nullptr, false);
        return 1;
    }
    case 18: {
        const PLAYER_MATCH_RECORD r = s.match_goals;
        const STAFF_NAME_RECORD person = r.name;
        const MATCH_RECORD m = r.match;
        player_text(person, 2);
        match_of(m, 3, false, p);
        const int o = p.other.grammar, g = p.fixture_grammar;
        set(t, "<%d - goals> - <%s - player name> v {}<%s - opposition team> (<%s - venue e.g. H>) {}<%s - fixture name e.g. FA Cup Final>{} {}<%s - date>",
            o, g, g, u, static_cast<int>(r.count), p.player, p.other.text, p.venue, p.fixture, p.date);
        // This line names the opponent, the fixture and the player, so all three are passed on for
        // linking; the score is not shown and stays null.
        hot(t, p, -1, m.opponent_id, &person, nullptr, true);
        return 1;
    }
    case 20: {
        const RATING_RECORD r = s.rating;
        const STAFF_NAME_RECORD person = r.person;
        player_text(person, 1);
        season_of(r.season, club, p);
        // Widened to double to suit the %4.2f in the format, which prints two decimals.
        const double rating = r.rating;
        if (r.season != 0)
            set(t, "<%4.2f - average rating> - <%s - player name> (<%d - appearances> apps) <%s - season e.g. 1998/99>", rating, p.player,
                static_cast<int>(r.appearances), p.season);
        else
            set(t, "<%4.2f - average rating> - <%s - player name> (<%d - appearances> apps)", rating, p.player, static_cast<int>(r.appearances));
        hot(t, p, -1, -1, &person, nullptr, false);
        return 1;
    }
    case 22: {
        const DISCIPLINE_RECORD r = s.discipline;
        const STAFF_NAME_RECORD person = r.person;
        player_text(person, 1);
        season_of(r.season, club, p);
        if (r.season != 0)
            set(t, "<%s - player name> - <%d - yellow cards> yellow cards / <%d - red cards> red cards <%s - season e.g. 1998/99>", p.player,
                static_cast<int>(r.yellow), static_cast<int>(r.red), p.season);
        else
            set(t, "<%s - player name> - <%d - yellow cards> yellow cards / <%d - red cards> red cards", p.player, static_cast<int>(r.yellow),
                static_cast<int>(r.red));
        hot(t, p, -1, -1, &person, nullptr, false);
        return 1;
    }
    case 23: case 24: case 27: {
        const PLAYER_TOTAL_RECORD r = kind == 23 ? s.league_apps : kind == 24 ? s.league_goals : s.caps;
        const STAFF_NAME_RECORD person = r.person;
        player_text(person, 1);
        const int n = r.count;
        // Appearances and goals lead with the number, caps with the name; as before, the argument
        // order follows each format.
        if (kind == 23) set(t, "<%d - appearances> - <%s - player name>", n, p.player);
        else if (kind == 24) set(t, "<%d - goals> - <%s - player name>", n, p.player);
        else set(t, "<%s - player name> - <%d - caps>", p.player, n);
        hot(t, p, -1, -1, &person, nullptr, false);
        return 1;
    }
    case 25: case 26: {
        const PLAYER_AGE_RECORD r = kind == 25 ? s.youngest : s.oldest;
        const STAFF_NAME_RECORD person = r.name;
        const MATCH_RECORD m = r.match;
        player_text(person, 2);
        match_of(m, 3, false, p);
        // Takes the match date from the record and not from the formatted date in the pieces, so
        // it does not depend on the call above.
        age_of(r.date_of_birth, m, p);
        const int o = p.other.grammar, g = p.fixture_grammar;
        set(t, "<%s - player name> - <%s - age> v {}<%s - opposition team> (<%s - venue e.g. H>) {}<%s - fixture name e.g. FA Cup Final>{} {}<%s - date>",
            o, g, g, u, p.player, p.age, p.other.text, p.venue, p.fixture, p.date);
        hot(t, p, -1, m.opponent_id, &person, nullptr, true);
        return 1;
    }
    case 28: case 29: {
        const FEE_RECORD r = kind == 28 ? s.fee_paid : s.fee_received;
        const STAFF_NAME_RECORD person = r.person;
        player_text(person, 1);
        money_of(r.fee, p);
        // Here the other name is the second club of the transfer: the seller for a fee paid, the
        // buyer for a fee received. The wording changes between "from" and "to" to suit.
        p.other = news_text::club_short(news_text::club(r.other_club));
        const DATE date = r.date;
        date.format_short_numeric(p.date, 20, 255);
        const int c = p.other.grammar;
        // A part-exchange deal only adds "p/x" after the cash amount. Both formats have the same
        // slots, so one argument list serves either.
        const bool px = r.part_exchange != 0;
        if (kind == 28)
            set(t, px ? "<%s - cash> p/x - <%s - player name> from {}<%s - club>{} - {}<%s - date>"
                      : "<%s - cash> - <%s - player name> from {}<%s - club>{} - {}<%s - date>",
                c, c, u, p.money, p.player, p.other.text, p.date);
        else
            set(t, px ? "<%s - cash> p/x - <%s - player name> to {}<%s - club>{} - {}<%s - date>"
                      : "<%s - cash> - <%s - player name> to {}<%s - club>{} - {}<%s - date>",
                c, c, u, p.money, p.player, p.other.text, p.date);
        hot(t, p, -1, r.other_club, &person, nullptr, false);
        return 1;
    }
    case 30: case 31: {
        const SEASON_VALUE_RECORD r = kind == 30 ? s.spending : s.income;
        money_of(r.value, p);
        // The season is printed here as a plain year number and not through season_of(), so 1998
        // appears as "1998".
        if (r.season != 0) set(t, "<%s - cash> - <%d - year>", p.money, static_cast<int>(r.season));
        else set(t, "<%s - cash>", p.money);
        return 1;
    }
    case 32: {
        const FANS_PLAYER_RECORD r = s.fans_player;
        const STAFF_NAME_RECORD person = r.person;
        player_text(person, 1);
        // The player's name is the whole text, so the entire line becomes the clickable word.
        t.set_text(p.player);
        hot(t, p, -1, -1, &person, nullptr, false);
        return 1;
    }
    default: return fail();
    }
}

// Builds the table of the club's sets: entry 0 is modern day, entry 1 the current season, and past
// seasons follow with the most recent first. The caller owns the array. On success the count is at
// least 2; when null is returned, the count is not written.
std::unique_ptr<CLUB_RECORD_HISTORY_ENTRY[]> CLUB_RECORDS::get_record_table(const CLUB* club, int* count)
{
    if (!club || !count) {
        REPORT_ERROR();
        return nullptr;
    }
    // The nothrow form returns null when memory runs out, which the check below turns into a
    // reported error instead of an exception.
    std::unique_ptr<CLUB_RECORD_HISTORY_ENTRY[]> table(new (std::nothrow) CLUB_RECORD_HISTORY_ENTRY[club_rec::table_entries]);
    if (!table) {
        REPORT_ERROR();
        return nullptr;
    }
    // Season 0 marks the modern day row, which belongs to no single season.
    table[0].season = 0;
    if (const CLUB_RECORD_SET* modern = get_modern_day_records(club, 0)) table[0].records = *modern;
    else clear_club_record_set(&table[0].records);
    CLUB_RECORD_SET* season = get_season_records(club, 0);
    // The missing average rating has to be filled in before the set is copied below, or the table
    // would show the record as unset.
    if (season && season->rating.rating == -1.0f) update_average_rating(club);
    table[1].season = get_club_season_year(club);
    // Looked up again after the possible update. A club without season records gets a cleared row,
    // so rows 0 and 1 are always there and the history can start at a fixed place.
    if ((season = get_season_records(club, 0))) table[1].records = *season;
    else clear_club_record_set(&table[1].records);
    int filled = 2;
    const CLUB_RECORD_INDEX* block = get_index(club);
    // A first history index of -1 means that no past season has been stored, and the table then
    // ends after two rows.
    if (block && block->first_history != -1) {
        std::unique_ptr<BLOB_LIST> past = history_->get_nodes(block->first_history, block->last_history);
        if (past) {
            // These pointers refer to nodes owned by the list above, so they may only be used
            // while it exists.
            std::vector<const BLOB_NODE*> nodes;
            for (const BLOB_NODE* node = past->head; node; node = node->next) nodes.push_back(node);
            // Walks the history from its last node back to its first. Nodes A, B, C fill entries
            // 2, 3 and 4 as C, B, A, and if the table fills up it is the nodes nearest the start
            // of the list that are dropped.
            for (auto it = nodes.rbegin(); it != nodes.rend() && filled < club_rec::table_entries; ++it)
                std::memcpy(static_cast<void*>(&table[filled++]), (*it)->item(), sizeof(CLUB_RECORD_HISTORY_ENTRY));
        }
    }
    *count = filled;
    return table;
}

// Rebuilds a news story from the item's fields alone, without looking at the club's current
// records. A body value of 0 asks for the headline and any other value for the full sentence.
int CLUB_RECORDS::get_record_news_text(const NEWS_ITEM* item, int body, COMP_TEXT* text) const
{
    if (!item || !text) return fail();
    text->clear();
    // News starts from an empty text rather than the dash of the screens, so an empty record
    // yields no sentence.
    text->set_text("");
    // Fields 0 and 1 are the club id and kind as add_club_record_to_news() wrote them.
    const std::int32_t club_id = item->get_field(0);
    const int kind = item->get_field(1);
    const CLUB* club = database_tables().clubs.get(club_id);
    if (!club || club_id >= database_tables().clubs.count || kind < 1 || kind > club_rec::kind_count) return fail();
    COMP_TEXT& t = *text;
    using news_text::set;
    PIECES p;
    p.club = news_text::club_short(club);
    const int g = p.club.grammar, u = GRAMMAR_UNKNOWN;
    // National sides go through the same code, and their headline says "record" instead of "club
    // record".
    const bool national = is_national_team(club) != 0;
    if (body == 0) {
        if (kind == 32) {
            char award[64];
            format_message(award, sizeof award, "Fans Player of the Year");
            set(t, "{}<%s - Club Name(e.g.Falkirk)>{} <%s - Fans Player of the Year award name)> decided", g, g, p.club.text, award);
            t.add_hot_word(p.club.text, link_club, club_id);
            // The award words lead to the club's history screen, while the club's name leads to
            // the club itself.
            t.add_hot_word(award, link_club_history, club_id);
        } else {
            set(t, national ? "New {}<%s - club name>{} record" : "New {}<%s - club name>{} club record", g, g, p.club.text);
            t.add_hot_word(p.club.text, link_club, club_id);
        }
        return 1;
    }
    // Cleared first, because describe_kind() fills in only the record of this one kind. The code
    // below must therefore not read any other record from the set.
    CLUB_RECORD_SET s;
    clear_club_record_set(&s);
    NEWS_FIELDS f;
    f.in = item;
    describe_kind(f, s, kind);
    if (club_record_empty(s, kind)) return 1;
    // Fills the match words in the news style and returns the match, so that one statement does
    // both. It has to run before the opponent's and fixture's grammar codes are read.
    const auto match_words = [&](const MATCH_RECORD& m) {
        match_of(m, 2, true, p);
        return m;
    };
    switch (kind) {
    case 1: case 2: {
        const LEAGUE_POSITION_RECORD r = kind == 1 ? s.highest_position : s.lowest_position;
        // The same zero-based position as on the screens: a stored 0 is first place.
        const char* position = get_ordinal_text(static_cast<std::uint32_t>(static_cast<std::uint8_t>(r.position)) + 1, 0);
        p.other = news_text::comp_short(news_text::comp(r.comp_id));
        const int c = p.other.grammar;
        set(t, kind == 1 ? "{}<%s - club name>{s} final league position of <%s - position e.g. 3rd> in the {}<%s - competition e.g. FA Premiership>{} is a new record high."
                         : "{}<%s - club name>{s} final league position of <%s - position e.g. 3rd> in the {}<%s - competition e.g. FA Premiership>{} is a new record low.",
            g, g, c, c, p.club.text, position, p.other.text);
        t.add_hot_word(p.club.text, link_club, club_id);
        t.add_hot_word(p.other.text, link_competition, r.comp_id);
        return 1;
    }
    case 3: case 4: case 5: {
        const ATTENDANCE_RECORD r = kind == 3 ? s.highest_attendance : kind == 4 ? s.highest_receipts : s.lowest_attendance;
        const MATCH_RECORD m = match_words(r.match);
        const int o = p.other.grammar, x = p.fixture_grammar;
        if (kind == 4) {
            money_of(r.value, p);
            set(t, "{}<%s - club name>{s} gate receipts of <%s - gate receipts> from the game at home to {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record high.",
                g, g, o, o, x, x, p.club.text, p.money, p.other.text, p.fixture);
        } else {
            set(t, kind == 3 ? "{}<%s - club name>{s} attendance of <%ld - attendance> at home to {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record high."
                             : "{}<%s - club name>{s} attendance of <%ld - attendance> at home to {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record low.",
                g, g, o, o, x, x, p.club.text, static_cast<long>(r.value), p.other.text, p.fixture);
        }
        // Unlike on the screens, the club's own id is passed, because the news sentence names the
        // club and links it.
        hot(t, p, club_id, m.opponent_id, nullptr, nullptr, true);
        return 1;
    }
    case 6: {
        const SEASON_VALUE_RECORD r = s.average_attendance;
        set(t, "{}<%s - club name>{s} average attendance of <%ld - average attendance> this season is a new record high.", g, g,
            p.club.text, static_cast<long>(r.value));
        t.add_hot_word(p.club.text, link_club, club_id);
        return 1;
    }
    case 7: case 8: case 9: case 10: case 11: {
        const MATCH_RECORD all[] = {s.biggest_win, s.biggest_league_win, s.biggest_defeat, s.highest_scoring, s.highest_scoring_league};
        const MATCH_RECORD m = match_words(all[kind - 7]);
        const int o = p.other.grammar, x = p.fixture_grammar;
        const char* format = nullptr;
        // The venue chooses between "at home to", "away at" and "against". Every format in this
        // case has the same slots in the same order, so a single call can fill whichever is
        // chosen.
        if (kind == 7)
            format = by_venue(m.venue, "{}<%s - club name>{s} <%s - score> win at home to {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record win.",
                              "{}<%s - club name>{s} <%s - score> win away at {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record win.",
                              "{}<%s - club name>{s} <%s - score> win against {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record win.");
        else if (kind == 8)
            format = by_venue(m.venue, "{}<%s - club name>{s} <%s - score> win at home to {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Premiership>{} is a new record league win.",
                              "{}<%s - club name>{s} <%s - score> win away at {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Premiership>{} is a new record league win.",
                              "{}<%s - club name>{s} <%s - score> win against {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Premiership>{} is a new record league win.");
        else if (kind == 9)
            format = by_venue(m.venue, "{}<%s - club name>{s} <%s - score> defeat at home to {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record defeat.",
                              "{}<%s - club name>{s} <%s - score> defeat away at {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record defeat.",
                              "{}<%s - club name>{s} <%s - score> defeat against {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record defeat.");
        else {
            // For the high scoring games the result picks the column and the kind picks the row. A
            // 4-4 league game of kind 11 gives result 2 and uses scoring[1][2], the league draw
            // wording. The venue plays no part here.
            const int result = m.goals_for > m.goals_against ? 0 : m.goals_for < m.goals_against ? 1 : 2;
            static constexpr const char* scoring[2][3] = {
                {"{}<%s - club name>{s} <%s - score> win against {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record high scoring game.",
                 "{}<%s - club name>{s} <%s - score> defeat against {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record high scoring game.",
                 "{}<%s - club name>{s} <%s - score> draw with {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record high scoring game."},
                {"{}<%s - club name>{s} <%s - score> win against {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Premiership>{} is a new record high scoring league game.",
                 "{}<%s - club name>{s} <%s - score> defeat against {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Premiership>{} is a new record high scoring league game.",
                 "{}<%s - club name>{s} <%s - score> draw with {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Premiership>{} is a new record high scoring league game."}};
            format = scoring[kind - 10][result];
        }
        set(t, format, g, g, o, o, x, x, p.club.text, p.score, p.other.text, p.fixture);
        hot(t, p, club_id, m.opponent_id, nullptr, &m, true);
        return 1;
    }
    case 12: case 13: case 14: case 15: {
        const RUN_RECORD r = s.runs[kind - 12];
        // Larger than the buffers on the screens, because these dates are written out in words.
        char start[200] = {}, end[200] = {};
        const DATE from = r.start, to = r.end;
        from.format_weekday_day_month(start, sizeof start, 255);
        to.format_weekday_day_month(end, sizeof end, 255);
        const long n = r.length;
        // Winning and losing runs are reported between two dates. The unbeaten and winless runs
        // name only their start, so their formats have one date slot and one unknown grammar code
        // less.
        if (kind == 12)
            set(t, "{}<%s - club name>{s} <%ld - games won in row> games won in a row between {}<%s - start date> and {}<%s - end date> is a new record.",
                g, g, u, u, p.club.text, n, start, end);
        else if (kind == 13)
            set(t, "{}<%s - club name>{s} <%ld - games lost in row> games lost in a row between {}<%s - start date> and {}<%s - end date> is a new record.",
                g, g, u, u, p.club.text, n, start, end);
        else if (kind == 14)
            set(t, "{}<%s - club name>{s} <%ld - games without losing> games unbeaten from {}<%s - start date> is a new record.", g, g, u,
                p.club.text, n, start);
        else
            set(t, "{}<%s - club name>{s} <%ld - games without winning> games without winning from {}<%s - start date> is a new record.", g, g,
                u, p.club.text, n, start);
        t.add_hot_word(p.club.text, link_club, club_id);
        return 1;
    }
    // Kinds not handled so far go on to the second switch, which also takes the transfer spending
    // and income totals and reports a kind that neither switch knows.
    default: break;
    }
    // The players' records.
    switch (kind) {
    case 16: case 17: case 19: case 21: {
        const PLAYER_TALLY_RECORD r = kind == 16 ? s.top_scorer : kind == 17 ? s.top_league_scorer : kind == 19 ? s.assists : s.man_of_match;
        const STAFF_NAME_RECORD person = r.person;
        // The player's words have no grammar code of their own, so the slot after the name is
        // given the unknown one in the sentences below.
        club_record_texts_name_of(person, 1, p);
        const int n = r.count;
        if (kind == 16) set(t, "<%s - player name>{s} <%d - goals> goals for {}<%s - club name>{} this season is a new record.", u, g, g, p.player, n, p.club.text);
        else if (kind == 17)
            set(t, "<%s - player name>{s} <%d - goals> league goals for {}<%s - club name>{} this season is a new record.", u, g, g, p.player, n, p.club.text);
        else if (kind == 19)
            set(t, "The <%d - assists> assists made by <%s - player name>{} for {}<%s - club name>{} this season is a new record.", u, g, g, n, p.player,
                p.club.text);
        else
            set(t, "The <%d - man of match> man of the match awards received by <%s - player name>{} for {}<%s - club name>{} this season is a new record.",
                u, g, g, n, p.player, p.club.text);
        hot(t, p, club_id, -1, &person, nullptr, false);
        return 1;
    }
    case 18: {
        const PLAYER_MATCH_RECORD r = s.match_goals;
        const STAFF_NAME_RECORD person = r.name;
        club_record_texts_name_of(person, 2, p);
        // Comes before the opponent and fixture grammar codes are taken, since this call is what
        // sets them.
        const MATCH_RECORD m = match_words(r.match);
        const int o = p.other.grammar, x = p.fixture_grammar;
        const char* format = by_venue(m.venue,
            "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - club name>{} at home to {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record.",
            "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - club name>{} away at {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record.",
            "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - club name>{} against {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record.");
        set(t, format, u, g, g, o, o, x, x, static_cast<int>(r.count), p.player, p.club.text, p.other.text, p.fixture);
        hot(t, p, club_id, m.opponent_id, &person, nullptr, true);
        return 1;
    }
    case 20: {
        const RATING_RECORD r = s.rating;
        const STAFF_NAME_RECORD person = r.person;
        club_record_texts_name_of(person, 1, p);
        set(t, "The average rating of <%4.2f - average rating> by <%s - player name>{} from <%d - appearances> appearances for {}<%s - club name>{} this season is a new record.",
            u, g, g, static_cast<double>(r.rating), p.player, static_cast<int>(r.appearances), p.club.text);
        hot(t, p, club_id, -1, &person, nullptr, false);
        return 1;
    }
    case 22: {
        const DISCIPLINE_RECORD r = s.discipline;
        const STAFF_NAME_RECORD person = r.person;
        club_record_texts_name_of(person, 1, p);
        set(t, "<%s - player name>{s} <%d - yellow cards> yellow cards and <%d - red cards> red cards for {}<%s - club name>{} this season is a new record.",
            u, g, g, p.player, static_cast<int>(r.yellow), static_cast<int>(r.red), p.club.text);
        hot(t, p, club_id, -1, &person, nullptr, false);
        return 1;
    }
    case 23: case 24: case 27: {
        const PLAYER_TOTAL_RECORD r = kind == 23 ? s.league_apps : kind == 24 ? s.league_goals : s.caps;
        const STAFF_NAME_RECORD person = r.person;
        club_record_texts_name_of(person, 1, p);
        const int n = r.count;
        // The sentences for appearances and goals have a slot after the player's name, so they
        // take u, g, g. The caps sentence has slots only around the nation's name and takes just
        // g, g.
        if (kind == 23)
            set(t, "The <%d - appearances> league appearances made by <%s - player name>{} in his {}<%s - club name>{} career is a new record.", u, g, g, n,
                p.player, p.club.text);
        else if (kind == 24)
            set(t, "The <%d - goals> league goals scored by <%s - player name>{} in his {}<%s - club name>{} career is a new record.", u, g, g, n, p.player,
                p.club.text);
        else
            set(t, "<%s - player name> has become {}<%s - nation name>{s} most capped player with <%d - caps> international appearances.", g, g,
                p.player, p.club.text, n);
        hot(t, p, club_id, -1, &person, nullptr, false);
        return 1;
    }
    case 25: case 26: {
        const PLAYER_AGE_RECORD r = kind == 25 ? s.youngest : s.oldest;
        const STAFF_NAME_RECORD person = r.name;
        club_record_texts_name_of(person, 2, p);
        const MATCH_RECORD m = match_words(r.match);
        // The match date read back from the item and the rebuilt birth date give the same age that
        // the record line shows.
        age_of(r.date_of_birth, m, p);
        const int o = p.other.grammar, x = p.fixture_grammar;
        const char* format = by_venue(m.venue,
            "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - club name>{} at home to {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record.",
            "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - club name>{} away at {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record.",
            "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - club name>{} against {}<%s - opposition team>{} in the {}<%s - fixture name e.g. FA Cup Final>{} is a new record.");
        set(t, format, u, g, g, o, o, x, x, p.player, p.age, p.club.text, p.other.text, p.fixture);
        hot(t, p, club_id, m.opponent_id, &person, nullptr, true);
        return 1;
    }
    case 28: case 29: {
        const FEE_RECORD r = kind == 28 ? s.fee_paid : s.fee_received;
        const STAFF_NAME_RECORD person = r.person;
        club_record_texts_name_of(person, 1, p);
        money_of(r.fee, p);
        p.other = news_text::club_short(news_text::club(r.other_club));
        // The sentence always runs from seller to buyer. For a fee paid the other club is the
        // seller and this club the buyer; for a fee received they swap. These are references into
        // the pieces, so the other name has to be filled in first.
        const NAME& seller = kind == 28 ? p.other : p.club;
        const NAME& buyer = kind == 28 ? p.club : p.other;
        const bool px = r.part_exchange != 0;
        // The four formats differ only in "part-exchange" and in purchase or sale. Their slots are
        // identical, which allows the single call below.
        const char* format = kind == 28
            ? (px ? "The <%s - cash> part-exchange transfer of <%s - player name>{} from {}<%s - selling club>{} to {}<%s - buying_club>{} is a new record purchase."
                  : "The <%s - cash> transfer of <%s - player name>{} from {}<%s - selling club>{} to {}<%s - buying_club>{} is a new record purchase.")
            : (px ? "The <%s - cash> part-exchange transfer of <%s - player name>{} from {}<%s - selling club>{} to {}<%s - buying_club>{} is a new record sale."
                  : "The <%s - cash> transfer of <%s - player name>{} from {}<%s - selling club>{} to {}<%s - buying_club>{} is a new record sale.");
        set(t, format, u, seller.grammar, seller.grammar, buyer.grammar, buyer.grammar, p.money, p.player, seller.text, buyer.text);
        // The links do not depend on who sold: this club's id always goes with p.club, and the
        // other id with p.other.
        hot(t, p, club_id, r.other_club, &person, nullptr, false);
        return 1;
    }
    case 30: case 31: {
        const SEASON_VALUE_RECORD r = kind == 30 ? s.spending : s.income;
        // Both totals are money, and the sentence speaks of "this season", so the season missing
        // from the item is not needed.
        money_of(r.value, p);
        set(t, kind == 30 ? "The <%s - cash> spent by {}<%s - club>{} on transfer fees this season is a new record."
                          : "The <%s - cash> received by {}<%s - club>{} on transfer fees this season is a new record.",
            g, g, p.money, p.club.text);
        t.add_hot_word(p.club.text, link_club, club_id);
        return 1;
    }
    case 32: {
        const FANS_PLAYER_RECORD r = s.fans_player;
        const STAFF_NAME_RECORD person = r.person;
        club_record_texts_name_of(person, 1, p);
        char award[64];
        // The award has a shorter name here than in the headline, as "by the supporters" already
        // tells whose award it is. The same buffer goes into the sentence and into the link, so
        // the clickable words match the text.
        format_message(award, sizeof award, "Player of the Year");
        set(t, "<%s - player name> has been voted {}<%s - club name>{s} {}<%s - award name>{} by the supporters.", g, g, u, u, p.player,
            p.club.text, award);
        t.add_hot_word(award, link_club_history, club_id);
        hot(t, p, club_id, -1, &person, nullptr, false);
        return 1;
    }
    default: return fail();
    }
}
