// The body of a record news item (type 1001).
#include <cstdio>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/comp_records.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/fixture_name.h"
#include "code/comp/record_words.h"
#include "code/database/names/person_names.h"
#include "code/database/people_order.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"

using news_text::NAME;

namespace {

// Turns a record news item into its body text. compose_record_news() takes the record kind from
// the item, reads that kind's values in order through one running field index, and gathers club,
// player and stage words in a PIECES object. It then picks a sentence that fits the kind, the
// venue and whether a stage name was found, fills it in, and adds the hot words last. Reads must
// follow the order in which the item was written, since the fields carry no labels. A record
// holding its none value leaves the body empty but still counts as success.
struct PIECES : RECORD_WORDS {
    int stage_grammar = GRAMMAR_UNKNOWN;
};

// Records hold club ids, so the name and its grammar code are looked up when the body is composed.
NAME club_name(std::int32_t id) { return news_text::club_long(news_text::club(id)); }

// Leaves p.stage empty when no name can be had, and callers test its first character to choose a
// sentence without a stage. The grammar code is set either way, but is used only along with the
// name.
void stage_of(const MATCH_RECORD& m, PIECES& p)
{
    if (get_stage_round_name(m.stage_code, m.round_code, p.stage, sizeof p.stage, 0) != 1) p.stage[0] = 0;
    p.stage_grammar = get_fixture_name_gender(news_text::comp(m.comp_id), m.stage_code, m.round_code, fixture_name_full);
    p.stage_comp = m.comp_id;
}

// Uses the same venue codes as get_venue_text(), with anything but 1 or 2 as neutral. The three
// formats passed in one call must take the same arguments in the same order, since the caller
// fills whichever comes back with one argument list.
const char* by_venue(int venue, const char* home, const char* away, const char* neutral)
{
    return venue == 1 ? home : venue == 2 ? away : neutral;
}

}  // namespace

// Returns 0 only for a null argument or a kind out of range. An empty record returns 1 with an
// empty body, so a caller that needs words must look at the text and not at the result.
int COMP_STATS::compose_record_news(const NEWS_ITEM* item, COMP_TEXT* text)
{
    if (!item || !text) {
        REPORT_ERROR();
        return 0;
    }
    const int kind = item->fields[1];
    if (kind < 1 || kind > record_kind_count) {
        REPORT_ERROR();
        return 0;
    }
    // Cleared only after the checks, so a rejected call leaves the caller's text alone. From here
    // on, an early return gives an empty body.
    text->clear();
    text->set_text("");
    // Field 1 holds the kind, so the record's own values start at 2.
    int f = 2;
    // Shares f by reference with the record readers below, so single values and whole records can
    // be read in turn without counting fields by hand.
    const auto get = [&]() { return item->get_field(f++); };
    PIECES p;
    COMP_TEXT& t = *text;
    using news_text::set;
    switch (kind) {
    case 1: {
        // One declaration evaluates its parts left to right, so the count is read before the club.
        // Swapping the names would swap the values.
        const std::int32_t count = get(), club = get();
        // The none value set by clear() is -1, while 0 would still be worded as a record.
        if (count < 0) return 1;
        p.team = club_name(club);
        const int g = p.team.grammar;
        // Without an owner the competition isn't treated as a league, and the wording falls back
        // to trophies.
        const bool league = owner && is_club_league(owner->id());
        set(t, league ? "{}<%s - team>{s} <%d - wins> titles is a new record." : "{}<%s - team>{s} <%d - wins> trophies is a new record.",
            g, g, p.team.text, static_cast<int>(count));
        // The -1 and the nulls fill the places for a second club, a person and a match, which this
        // sentence doesn't have.
        p.add_hot_words(t, club, -1, nullptr, nullptr);
        return 1;
    }
    // These kinds have the same fields, value and then club, and differ only in the sentence. In
    // each format the grammar codes for the {} markers come first in the argument list, followed
    // by the printed values in order.
    case 2: case 3: case 4: {
        const std::int32_t value = get(), club = get();
        if (value < 0) return 1;
        p.team = club_name(club);
        const int g = p.team.grammar;
        set(t, kind == 2 ? "The <%d - points> points gained by {}<%s - team>{} is a new record."
               : kind == 3 ? "The <%d - goals> goals scored by {}<%s - team>{} is a new record."
                           : "The <%d - goals> goals conceded by {}<%s - team>{} is a new record.",
            g, g, static_cast<int>(value), p.team.text);
        p.add_hot_words(t, club, -1, nullptr, nullptr);
        return 1;
    }
    case 5: {
        const std::int32_t yellow = get(), red = get(), club = get();
        // Yellow cards alone decide whether there is a record; the red count is just printed
        // beside them.
        if (yellow < 0) return 1;
        p.team = club_name(club);
        const int g = p.team.grammar;
        set(t, "{}<%s - team>{s} <%d - yellow cards> yellow cards and <%d - red cards> red cards is a new record.", g, g,
            p.team.text, static_cast<int>(yellow), static_cast<int>(red));
        p.add_hot_words(t, club, -1, nullptr, nullptr);
        return 1;
    }
    case 6: case 7: {
        const std::int32_t attendance = get();
        MATCH_RECORD m{};
        // Reads eleven fields and moves f past them. The attendance must be read first because it
        // comes before the match in the item.
        get_match_record_from_news(*item, f, m);
        // The attendance is the marker here and not comp_id, as clear() sets both attendance
        // values to -1.
        if (attendance < 0) return 1;
        p.team = club_name(m.club_id);
        p.opponent = club_name(m.opponent_id);
        stage_of(m, p);
        const int g = p.team.grammar, o = p.opponent.grammar, s = p.stage_grammar;
        const long a = attendance;
        // The stage brings a marker and a printed name with it, so the format and the argument
        // list have to change together. Dropping only one of them would shift every value after
        // it.
        if (p.stage[0])
            set(t, kind == 6 ? "The attendance of <%ld - attendance> in the {}<%s - team>{} v {}<%s - opposition team>{} {}<%s - stage and round name> match is a new record high."
                             : "The attendance of <%ld - attendance> in the {}<%s - team>{} v {}<%s - opposition team>{} {}<%s - stage and round name> match is a new record low.",
                g, g, o, o, s, a, p.team.text, p.opponent.text, p.stage);
        else
            set(t, kind == 6 ? "The attendance of <%ld - attendance> in the {}<%s - team>{} v {}<%s - opposition team>{} match is a new record high."
                             : "The attendance of <%ld - attendance> in the {}<%s - team>{} v {}<%s - opposition team>{} match is a new record low.",
                g, g, o, o, a, p.team.text, p.opponent.text);
        p.add_hot_words(t, m.club_id, m.opponent_id, nullptr, nullptr);
        return 1;
    }
    case 8: {
        const std::int32_t value = get(), club = get();
        if (value < 0) return 1;
        p.team = club_name(club);
        const int g = p.team.grammar;
        set(t, "{}<%s - team>{s} average attendance of <%ld - average attendance> is a new record high.", g, g, p.team.text,
            static_cast<long>(value));
        p.add_hot_words(t, club, -1, nullptr, nullptr);
        return 1;
    }
    case 9: case 10: {
        MATCH_RECORD m{};
        get_match_record_from_news(*item, f, m);
        // The match is the whole record for these kinds, so its comp_id serves as the none marker.
        if (m.comp_id < 0) return 1;
        std::int32_t first = m.club_id, second = m.opponent_id;
        int goals_first = m.goals_for, goals_second = m.goals_against;
        // Puts the winner first for the highest scoring match, which may be stored from the
        // loser's side: 2-5 becomes 5-2 with the clubs exchanged. After this, scores that differ
        // are a win for the first club. Kind 9 is left alone because its sentences use m.venue,
        // which is seen from m.club_id; those of kind 10 don't mention the venue.
        if (kind == 10 && goals_first < goals_second) {
            std::swap(first, second);
            std::swap(goals_first, goals_second);
        }
        std::snprintf(p.score, sizeof p.score, "%d-%d", goals_first, goals_second);
        p.team = club_name(first);
        p.opponent = club_name(second);
        stage_of(m, p);
        const int g = p.team.grammar, o = p.opponent.grammar, s = p.stage_grammar;
        const bool staged = p.stage[0] != 0;
        const char* format = nullptr;
        // The wording calls this a win for m.club_id whatever the goals are, so the item must
        // carry a match that club won.
        if (kind == 9)
            format = staged ? by_venue(m.venue, "{}<%s - team>{s} <%s - score> win at home to {}<%s - opposition team>{} in the {}<%s - stage and round name> is a new record win.",
                                       "{}<%s - team>{s} <%s - score> win away at {}<%s - opposition team>{} in the {}<%s - stage and round name> is a new record win.",
                                       "{}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{} in the {}<%s - stage and round name> is a new record win.")
                            : by_venue(m.venue, "{}<%s - team>{s} <%s - score> win at home to {}<%s - opposition team>{} is a new record win.",
                                       "{}<%s - team>{s} <%s - score> win away at {}<%s - opposition team>{} is a new record win.",
                                       "{}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{} is a new record win.");
        else if (goals_first == goals_second)
            format = staged ? "{}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{} in the {}<%s - stage and round name> is a new record high scoring game."
                            : "{}<%s - team>{s} <%s - score> draw with {}<%s - opposition team>{} is a new record high scoring game.";
        else
            format = staged ? "{}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{} in the {}<%s - stage and round name> is a new record high scoring game."
                            : "{}<%s - team>{s} <%s - score> win against {}<%s - opposition team>{} is a new record high scoring game.";
        // Formats chosen with a stage have one more marker and one more text than the others,
        // hence two calls that follow the same flag.
        if (staged) set(t, format, g, g, o, o, s, p.team.text, p.score, p.opponent.text, p.stage);
        else set(t, format, g, g, o, o, p.team.text, p.score, p.opponent.text);
        // The clubs go in the order of the sentence, after any exchange, while m keeps the stored
        // order. Only these two kinds hand over the match itself.
        p.add_hot_words(t, first, second, nullptr, &m);
        return 1;
    }
    case 11: case 12: case 13: case 14: {
        RUN_RECORD run{};
        get_run_record_from_news(*item, f, run);
        // The club follows the five fields of the run, so the whole run must be read first, even
        // for kinds that don't print the end date.
        const std::int32_t club = get();
        const std::int32_t length = run.length;
        // Covers the none value of -1 and also runs of a single match, which get no sentence.
        if (length < 2) return 1;
        p.team = club_name(club);
        const int g = p.team.grammar;
        char start[200] = {}, end[200] = {};
        const DATE s = run.start, e = run.end;
        s.format_weekday_day_month(start, sizeof start, 255);
        e.format_weekday_day_month(end, sizeof end, 255);
        const long n = length;
        // Winning and losing runs print both dates and need four grammar codes. The unbeaten and
        // winless sentences give only the start, so they take three codes and leave out the end
        // date.
        if (kind == 11)
            set(t, "{}<%s - team>{s} <%ld - games won in row> games won in a row between {}<%s - start date> and {}<%s - end date> is a new record.",
                g, g, 100, 100, p.team.text, n, start, end);
        else if (kind == 12)
            set(t, "{}<%s - team>{s} <%ld - games lost in row> games lost in a row between {}<%s - start date> and {}<%s - end date> is a new record.",
                g, g, 100, 100, p.team.text, n, start, end);
        else
            set(t, kind == 13 ? "{}<%s - team>{s} <%ld - games without losing> games unbeaten from {}<%s - start date> is a new record."
                              : "{}<%s - team>{s} <%ld - games without winning> games without winning from {}<%s - start date> is a new record.",
                g, g, 100, p.team.text, n, start);
        p.add_hot_words(t, club, -1, nullptr, nullptr);
        return 1;
    }
    case 15: case 17: case 19: case 20: {
        std::int32_t count = get(), red = 0;
        // Only kind 20 has a second count. Reading it just for that kind keeps the index right:
        // the person starts at field 3 for kind 15 and at field 4 for kind 20, and the club comes
        // after the person's six fields.
        if (kind == 20) red = get();
        STAFF_NAME_RECORD person{};
        get_staff_name_record_from_news(*item, f, person);
        const std::int32_t club = get();
        if (count < 0) return 1;
        p.team = club_name(club);
        // Must come before the sentence is filled in, as p.player is printed there.
        p.name_person(person, 1);
        const int g = p.team.grammar;
        const int c = count;
        // Sentences with a marker after the player name take an extra grammar code of 100; those
        // for kinds 19 and 20 have no such marker and take only the club's two.
        if (kind == 15)
            set(t, "The <%d - goals> goals scored by {}<%s - team>{s} <%s - player name>{} is a new record.", g, g, 100, c,
                p.team.text, p.player);
        else if (kind == 17)
            set(t, "The <%d - assists> assists made by {}<%s - team>{s} <%s - player name>{} is a new record.", g, g, 100, c,
                p.team.text, p.player);
        else if (kind == 19)
            set(t, "The <%d - man of match> man of the match awards received by {}<%s - team>{s} <%s - player name> is a new record.",
                g, g, c, p.team.text, p.player);
        else
            set(t, "The <%d - yellow cards> yellow cards and <%d - red cards> red cards received by {}<%s - team>{s} <%s - player name> is a new record.",
                g, g, c, static_cast<int>(red), p.team.text, p.player);
        p.add_hot_words(t, club, -1, &person, nullptr);
        return 1;
    }
    case 16: case 21: case 22: {
        // Means different things by kind: the goals for 16, but the day of the year of birth for
        // 21 and 22, where the year follows in the next field.
        const std::int32_t first = get();
        std::int32_t born_year = 0;
        if (kind != 16) born_year = get();
        STAFF_NAME_RECORD person{};
        get_staff_name_record_from_news(*item, f, person);
        MATCH_RECORD m{};
        get_match_record_from_news(*item, f, m);
        // The none marker differs too. Kind 16 has a count that clear() sets to -1, while for the
        // age records clear() marks only the match, so a birth day says nothing about whether a
        // record exists.
        if (kind == 16 ? first < 0 : m.comp_id < 0) return 1;
        p.team = club_name(m.club_id);
        p.opponent = club_name(m.opponent_id);
        stage_of(m, p);
        p.name_person(person, 1);
        const int g = p.team.grammar, o = p.opponent.grammar, s = p.stage_grammar;
        const bool staged = p.stage[0] != 0;
        if (kind == 16) {
            const char* format =
                staged ? by_venue(m.venue, "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - team>{} at home to {}<%s - opposition team>{} in the {}<%s - stage and round name> is a new record.",
                                  "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - team>{} away at {}<%s - opposition team>{} in the {}<%s - stage and round name> is a new record.",
                                  "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - team>{} against {}<%s - opposition team>{} in the {}<%s - stage and round name> is a new record.")
                       : by_venue(m.venue, "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - team>{} at home to {}<%s - opposition team>{} is a new record.",
                                  "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - team>{} away at {}<%s - opposition team>{} is a new record.",
                                  "The <%d - goals> goals scored by <%s - player name>{} for {}<%s - team>{} against {}<%s - opposition team>{} is a new record.");
            // The first code belongs to the marker after the player name, then come two for each
            // club and, with a stage, one for the stage. The printed values follow in sentence
            // order.
            if (staged) set(t, format, 100, g, g, o, o, s, static_cast<int>(first), p.player, p.team.text, p.opponent.text, p.stage);
            else set(t, format, 100, g, g, o, o, static_cast<int>(first), p.player, p.team.text, p.opponent.text);
        } else {
            char age[20] = {};
            const DATE played = m.date;
            // Rebuilds the birth date from the two fields read first, so the age printed is the
            // one on the day of the match and not on the day the news is read.
            const DATE born = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(first), static_cast<std::uint16_t>(born_year));
            format_years_between_dates(&played, &born, age, sizeof age);
            const char* format =
                staged ? by_venue(m.venue, "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - team>{} at home to {}<%s - opposition team>{} in the {}<%s - stage and round name> is a new record.",
                                  "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - team>{} away at {}<%s - opposition team>{} in the {}<%s - stage and round name> is a new record.",
                                  "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - team>{} against {}<%s - opposition team>{} in the {}<%s - stage and round name> is a new record.")
                       : by_venue(m.venue, "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - team>{} at home to {}<%s - opposition team>{} is a new record.",
                                  "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - team>{} away at {}<%s - opposition team>{} is a new record.",
                                  "<%s - player name>{s} appearance at the age of <%s - age> for {}<%s - team>{} against {}<%s - opposition team>{} is a new record.");
            if (staged) set(t, format, 100, g, g, o, o, s, p.player, age, p.team.text, p.opponent.text, p.stage);
            else set(t, format, 100, g, g, o, o, p.player, age, p.team.text, p.opponent.text);
        }
        p.add_hot_words(t, m.club_id, m.opponent_id, &person, nullptr);
        return 1;
    }
    case 18: {
        const std::int32_t hundredths = get();
        STAFF_NAME_RECORD person{};
        get_staff_name_record_from_news(*item, f, person);
        const std::int32_t apps = get(), club = get();
        // The rating is carried as whole hundredths, so the none value of -1.0 arrives as -100.
        // That is why the test isn't for values below 0, as it is for the counts.
        if (hundredths <= -100) return 1;
        p.team = club_name(club);
        p.name_person(person, 1);
        // The rating is divided by 100.0 to get the double that %4.2f needs, so 785 prints as
        // 7.85.
        const int g = p.team.grammar;
        set(t, "The average rating of <%4.2f - average rating> by {}<%s - team>{s} <%s - player name>{} from <%d - appearances> appearances is a new record.",
            g, g, 100, hundredths / 100.0, p.team.text, p.player, static_cast<int>(apps));
        p.add_hot_words(t, club, -1, &person, nullptr);
        return 1;
    }
    // A kind that passes the range check but has no case ends here with an empty body and a result
    // of 1.
    default: return 1;
    }
}
