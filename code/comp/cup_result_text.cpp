// The texts of a decided cup tie: the rating of the result, the body with its 125 cases, the headline and
// the group qualification text.
#include <cstdio>
#include <cstring>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/comp/fixture_name.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/friendly_news.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

namespace {

// Turns a decided cup tie into news: a rating of the result, a full sentence, a headline and a
// group qualification text. Scores are held from the side of the club written about. For the
// sentence, choose picks a lead, a tail and an optional stadium; their templates are joined into
// one format, which is then filled. The templates, the choice of the name for the lead and the
// argument order of format_message depend on each other, so a new wording must fit all three. Each
// text is set before its hot words are added.
struct SCORE {
    int own = 0;
    int other = 0;
    bool aggregate = false;
};

// The score of the club's side: aggregate, else after extra time, else full time.
SCORE side_score(const FIXTURE& fixture, bool home)
{
    // One pair of goals replaces another here and nothing is added up. For the away club the pair
    // is turned round: 1-3 gives own 3 and other 1.
    int h = fixture.home_goals, a = fixture.away_goals;
    SCORE score;
    if (fixture.home_first_leg != unplayed_goals) {
        h = fixture.home_first_leg;
        a = fixture.away_first_leg;
        score.aggregate = true;
    } else if (fixture.home_goals_extra != unplayed_goals) {
        h = fixture.home_goals_extra;
        a = fixture.away_goals_extra;
    }
    score.own = home ? h : a;
    score.other = home ? a : h;
    return score;
}

// Steps of 500 points, rounded down: a reputation of 7400 gives 14. A missing club counts as 0.
// The margins in rate_cup_performance are measured in these steps.
int bucket(const CLUB* club) { return club ? club->reputation / 500 : 0; }

// The World Cup play-off stands in for a qualifying section's tie against a club of another continent.
bool crosses_continent(const FIXTURE& fixture, std::int32_t continent)
{
    for (const CLUB* club : {news_text::club(fixture.home_id), news_text::club(fixture.away_id)}) {
        const NATION* nation = club ? news_text::nation(club->nation) : nullptr;
        if (!nation || nation->continent < 0) continue;
        // One club from elsewhere is enough. A club whose nation or continent is unknown is passed
        // over and decides nothing.
        if (nation->continent != continent) return true;
    }
    return false;
}

// Where the tie leads: to a named round, to a later stage without a round name, or nowhere that
// the text should mention, as after a final.
enum class BRANCH { next_round, next_stage, none };

// The parts of one sentence. lead is a key for lead_text, tail an index into tails, and stadium
// adds the ground at the end. competition_name_in_k makes lead K name the competition instead of
// the fixture.
struct CHOICE {
    char lead = 0;   // A B D E F G H K L M N
    int tail = 0;    // 1-29
    bool stadium = false;
    bool competition_name_in_k = false;
};

// Leads D and E have no slot for a name and the others have one. The switch on choice.lead in
// compose_cup_result_text must give a name to exactly those others, or the arguments shift. N is
// served by the default.
const char* lead_text(char lead)
{
    switch (lead) {
    case 'A': return "have won the {}<%s - Competition name>{} ";
    case 'B': return "have won in the {}<%s - Fixture name>{} ";
    case 'K': return "have won the {}<%s - Fixture name>{} ";
    case 'D': return "are through to the next stage ";
    case 'E': return "are through to the next round ";
    case 'F': return "are through to the {}<%s - Round name>{} ";
    case 'G': return "are through to the {}<%s - round name>{} ";
    case 'H': return "are through to the {}<%s - Fixture name>{} ";
    case 'L': return "have lost in the {}<%s - Fixture name>{} ";
    case 'M': return "surprisingly lost in the {}<%s - Fixture name>{} ";
    default: return "were shocked in the {}<%s - Fixture name>{} ";
    }
}

// The index is the tail number used in choose, so entries must not be moved. Tails 1 to 4 hold
// just the opponent's name; from 5 on, two goal slots come before the name, and the composer
// relies on that boundary.
const char* const tails[30] = {
    "",
    "after beating {}<%s - Club Name>{} over 3 matches",
    "by being the higher seeded team after drawing with {}<%s - Club Name>{} over 3 matches",
    "to {}<%s - Club Name>{} over 3 matches",
    "by being the lower seeded team after drawing with {}<%s - Club Name>{} over 3 matches",
    "on away goals after a <%d - Team 1 goals>-<%d - Team 2 goals> aggregate draw with {}<%s - Club Name>{}",
    "as the higher seeded team after a <%d - Team 1 goals>-<%d - Team 2 goals> aggregate draw with {}<%s - Club Name>{}",
    "as the lower seeded team after a <%d - Team 1 goals>-<%d - Team 2 goals> aggregate draw with {}<%s - Club Name>{}",
    "with a <%d - Team 1 goals>-<%d - Team 2 goals> win after extra time against {}<%s - Club Name>{}",
    "with a <%d - Team 1 goals>-<%d - Team 2 goals> defeat after extra time against {}<%s - Club Name>{}",
    "on penalties after a <%d - Team 1 goals>-<%d - Team 2 goals> draw with {}<%s - Club Name>{}",
    "on shootouts after a <%d - Team 1 goals>-<%d - Team 2 goals> draw with {}<%s - Club Name>{}",
    "on the golden goals rule after a <%d - Team 1 goals>-<%d - Team 2 goals> draw with {}<%s - Club Name>{}",
    "after a shock <%d - Team 1 goals>-<%d - Team 2 goals> win over {}<%s - Club Name>{}",
    "after a shock <%d - Team 1 goals>-<%d - Team 2 goals> aggregate win over {}<%s - Club Name>{}",
    "after a shock <%d - Team 1 goals>-<%d - Team 2 goals> defeat by {}<%s - Club Name>{}",
    "after a shock <%d - Team 1 goals>-<%d - Team 2 goals> aggregate defeat by {}<%s - Club Name>{}",
    "with a surprising <%d - Team 1 goals>-<%d - Team 2 goals> defeat at the hands of {}<%s - Club Name>{}",
    "after a <%d - Team 1 goals>-<%d - Team 2 goals> aggregate defeat by {}<%s - Club Name>{}",
    "after an excellent <%d - Team 1 goals>-<%d - Team 2 goals> win over {}<%s - Club Name>{}",
    "after an excellent <%d - Team 1 goals>-<%d - Team 2 goals> aggregate win over {}<%s - Club Name>{}",
    "after a fine <%d - Team 1 goals>-<%d - Team 2 goals> win over {}<%s - Club Name>{}",
    "after a fine <%d - Team 1 goals>-<%d - Team 2 goals> aggregate win over {}<%s - Club Name>{}",
    "after a disappointing <%d - Team 1 goals>-<%d - Team 2 goals> defeat by {}<%s - Club Name>{}",
    "after a disappointing <%d - Team 1 goals>-<%d - Team 2 goals> aggregate defeat by {}<%s - Club Name>{}",
    "after a very disappointing <%d - Team 1 goals>-<%d - Team 2 goals> defeat by {}<%s - Club Name>{}",
    "with a <%d - Team 1 goals>-<%d - Team 2 goals> win over {}<%s - Club Name>{}",
    "with a <%d - Team 1 goals>-<%d - Team 2 goals> aggregate win over {}<%s - Club Name>{}",
    "with a <%d - Team 1 goals>-<%d - Team 2 goals> defeat by {}<%s - Club Name>{}",
    "with a <%d - Team 1 goals>-<%d - Team 2 goals> aggregate defeat by {}<%s - Club Name>{}",
};

// These are the defeat wordings, which put the winner's goals first: a club that lost 1-3 reads as
// having suffered a 3-1 defeat. A new defeat tail must be added here too.
bool opponent_goals_first(int tail)
{
    return tail == 9 || (tail >= 15 && tail <= 18) || (tail >= 23 && tail <= 25) || tail == 28 || tail == 29;
}

// The case table: lead, tail and ending by branch, result and the tie's circumstances.
CHOICE choose(BRANCH branch, bool won, bool final, int club_code, int other_code, int decision, int performance,
              bool aggregate, bool has_stadium)
{
    // F means that no next step is named, S a next stage and R a next round.
    const bool F = branch == BRANCH::none, S = branch == BRANCH::next_stage, R = branch == BRANCH::next_round;
    const char AB = final ? 'A' : 'B';
    const bool s1 = has_stadium && !aggregate;
    CHOICE c;
    // Fills the shared c and returns a copy of it. The stadium is dropped when there is none, so
    // callers can ask for it freely.
    const auto pick = [&](char lead, int tail, bool stadium) {
        c.lead = lead;
        c.tail = tail;
        c.stadium = stadium && has_stadium;
        return c;
    };
    // Negative outcome codes belong to a tie told as played over 3 matches, where the lower code
    // is the better one. A winner with -2 against -1 has beaten the opponent, tail 1; a winner
    // with equal codes went through on seeding, tail 2. This comes first because such codes are
    // not in the decision table.
    if (!S && (club_code < 0 || other_code < 0)) {
        const bool by_codes = won ? club_code < other_code : other_code < club_code;
        if (!won) return pick('L', by_codes ? 3 : 4, false);
        if (R) return pick('F', by_codes ? 1 : 2, false);
        return pick(AB, by_codes ? 1 : 2, false);
    }
    // Each row holds a decision code, the winner's tail and the loser's tail. Code 3 gives tail 8
    // or 9, a win or a defeat after extra time; code 4 gives tail 10 to both, as a draw on
    // penalties reads the same from either side. A hit here goes ahead of the performance rating,
    // so an upset on penalties is told as penalties.
    const int decisions[6][3] = {{6, 5, 5}, {8, 6, 7}, {3, 8, 9}, {4, 10, 10}, {5, 11, 11}, {7, 12, 12}};
    for (const auto& d : decisions) {
        if (decision != d[0]) continue;
        // Codes 6 and 8 lead to the aggregate tails 5 to 7, and on the way to a named round these
        // go without a stadium.
        const bool stadium_in_r = d[0] != 6 && d[0] != 8;
        if (!won) return pick('L', d[2], !R || stadium_in_r);
        if (S) return pick('D', d[1], true);
        if (R) return pick('F', d[1], stadium_in_r);
        // A tie settled by seeding keeps lead B even in a final, so the text says that the club
        // won in the final, not that it won the competition.
        return pick(d[0] == 8 ? 'B' : AB, d[1], true);
    }
    switch (performance) {
    case 6:
        if (!aggregate) {
            if (won) return S ? pick('D', 13, true) : R ? pick('G', 13, true) : pick(AB, 13, true);
            // Without a stadium the whole sentence changes, lead and tail included, and not just
            // its ending.
            if (R) return has_stadium ? pick('M', 15, true) : pick('N', 17, false);
            return pick('L', 15, true);
        }
        if (won) return S ? pick('D', 14, false) : R ? pick('F', 14, false) : pick(AB, 14, false);
        return R ? pick('M', 18, false) : pick('L', 16, false);
    case 2:
        if (!aggregate) return S ? pick('D', 19, true) : R ? pick('B', 19, true) : pick(final ? 'A' : 'K', 19, true);
        return S ? pick('E', 20, false) : R ? pick('H', 20, false) : pick(AB, 20, false);
    case 3:
        if (!aggregate) return S ? pick('D', 21, true) : R ? pick('B', 21, true) : pick(AB, 21, true);
        return S ? pick('D', 22, false) : R ? pick('H', 22, false) : pick(AB, 22, false);
    case 5:
        if (R) return aggregate ? pick('L', 24, false) : pick('L', 23, true);
        // s1 leaves out the stadium when the score is an aggregate.
        return pick('L', 23, s1);
    case 7: return pick('L', 25, s1);
    // Other ratings, among them 1 and 4, have no wording of their own and get the plain tails 26
    // to 29 below.
    default: break;
    }
    if (!aggregate) {
        if (!won) return pick('L', 28, true);
        if (S) return pick('D', 26, true);
        if (R) return pick('G', 26, true);
        if (final) {
            // pick has already returned its copy when the flag is set, so c itself must be
            // returned.
            pick('K', 26, true);
            c.competition_name_in_k = true;
            return c;
        }
        return pick('B', 26, true);
    }
    if (!won) return pick('L', 29, F);
    return S ? pick('D', 27, false) : R ? pick('G', 27, false) : pick(AB, 27, false);
}

}  // namespace

void format_stadium_with_city(std::int32_t stadium_id, char* buffer, int length)
{
    if (!buffer || length < 1) return;
    // The buffer is emptied before the lookup, so an unknown stadium gives an empty text and not
    // old content.
    buffer[0] = 0;
    const STADIUM* stadium = news_text::stadium(stadium_id);
    if (!stadium) return;
    // The extra zero byte ends the string even when the name fills its whole field. The town below
    // is handled in the same way.
    char name[sizeof stadium->name + 1] = {};
    std::memcpy(name, stadium->name, sizeof stadium->name);
    const CITY* city = news_text::city(stadium->city);
    if (!city) {
        std::snprintf(buffer, static_cast<std::size_t>(length), "%s", name);
        return;
    }
    char town[sizeof city->name + 1] = {};
    std::memcpy(town, city->name, sizeof city->name);
    const LANGUAGE_ID language = get_language();
    // No language set counts as English. English gives "name, town", other languages "name
    // (town)".
    const bool english = language == LANGUAGE_ENGLISH || language == LANGUAGE_ENGLISH_US || language == LANGUAGE_NONE;
    std::snprintf(buffer, static_cast<std::size_t>(length), english ? "%s, %s" : "%s (%s)", name, town);
}

// Rates the result from the club's side by the goal margin and the gap between the two reputation
// steps. choose reads 6 as a shock in either direction, 2 as excellent, 3 as fine, 5 as
// disappointing and 7 as very disappointing; 1 and 4 get plain wording.
int rate_cup_performance(const CLUB* club, const FIXTURE& fixture)
{
    if (!club) return cup_performance_expected;
    const bool home = club->id == fixture.home_id;
    const SCORE score = side_score(fixture, home);
    const int m = score.own - score.other;
    const int o = bucket(club);
    const int p = bucket(news_text::club(home ? fixture.away_id : fixture.home_id));
    if (m > 0) {
        // The shock tests come before the others, so they also take wins by five or more. With o
        // at 6 and p at 16, a 1-0 home win gives 6, since 6 < 16 - 8. The same win away does not,
        // since 6 is not below 16 - 13, and is rated 2 further down.
        if (m <= 2 && (home ? o < p - 8 : o < p - 13)) return 6;
        if (m >= 3 && (home ? o < p - 2 : o < p - 7)) return 6;
        if (m >= 5) return 1;
        if (m == 1) return o < p - 3 ? 2 : o < p ? 3 : 4;
        if (m == 2) return 4;
        return o < p ? 2 : 4;
    }
    if (m == 0) {
        // A draw can be a shock for either side. With o at 10 and p at 15 it is a fine result, 3;
        // the other way round, a gap of exactly 5 is not above p + 5 and gives 4.
        if (o < p - 16 || o > p + 15) return 6;
        if (o < p - 11) return 2;
        if (o < p - 3) return 3;
        if (o > p + 5) return 5;
        return 4;
    }
    const int l = -m;
    // Home and away make no difference in a defeat. A loss by three or more goals is a shock from
    // a gap of 3 steps, a closer one from a gap of 8.
    if (l <= 2 && p < o - 7) return 6;
    if (l >= 3 && p < o - 2) return 6;
    // Gaps of 8 and more have already returned 6, so 7 is left for a gap of exactly 7 steps, and 5
    // for gaps of 3 to 6.
    if (l == 1) return p < o - 6 ? 7 : p < o - 2 ? 5 : 4;
    return 4;
}

// Writes the sentence about the tie for one of its two clubs. next_round is a round code when
// positive, and -2 for a next stage. A club_id other than the home club is taken as the away club,
// and an unknown club leaves the text as it was.
void compose_cup_result_text(std::int32_t club_id, const FIXTURE& fixture, int performance, int fate,
                             std::int16_t next_round, COMP_TEXT& text)
{
    const CLUB* club = news_text::club(club_id);
    if (!club) return;
    const bool home = club_id == fixture.home_id;
    const CLUB* opponent = news_text::club(home ? fixture.away_id : fixture.home_id);
    const int club_code = home ? fixture.home_outcome : fixture.away_outcome;
    const int other_code = home ? fixture.away_outcome : fixture.home_outcome;
    // The decision may be stored on either side, so the first non-zero code counts, whichever club
    // is written about.
    const int decision = fixture.home_outcome != 0 ? fixture.home_outcome : fixture.away_outcome;
    const SCORE score = side_score(fixture, home);
    const CLUB_COMP* comp = fixture_comp(fixture);
    const std::int16_t stage = fixture.caption_code;
    const std::int16_t round_base = round_index_base(fixture.round_code);
    // A round 150 with a caption code belongs to a stage, and winning it must not read as winning
    // the competition.
    const bool final = round_base == 150 && stage == 0;

    char fixture_name[500] = {};
    int fixture_grammar = 1;
    const bool oceania = comp && comp->id == WORLD_CUP_OCEANIA_QUALIFYING_SECTION && crosses_continent(fixture, OCEANIA);
    const bool asia = comp && comp->id == WORLD_CUP_ASIAN_QUALIFYING_SECTION && crosses_continent(fixture, ASIA);
    // The name is exchanged only if the World Cup record exists; otherwise the qualifying
    // section's own name is used.
    if ((oceania || asia) && news_text::comp(FIFA_WORLD_CUP)) {
        get_fixture_name(news_text::comp(FIFA_WORLD_CUP), 0, 160, fixture_name_full, fixture_name, sizeof fixture_name);
        fixture_grammar = get_round_name_gender(160, 0);
    } else {
        get_fixture_name(comp, stage, round_base, fixture_name_full, fixture_name, sizeof fixture_name);
        // The grammar must belong to the word that the name is built around: the round if there is
        // one, then the stage, then the competition.
        fixture_grammar = round_base != 0 ? get_round_name_gender(round_base, 0)
                          : stage != 0    ? get_round_name_gender(stage, 0)
                          : comp          ? comp->name_attribute
                                          : 1;
    }
    char stadium_text[200] = {};
    int stadium_grammar = GRAMMAR_UNKNOWN;
    const STADIUM* stadium = news_text::stadium(fixture.stadium_id);
    if (stadium) {
        format_stadium_with_city(fixture.stadium_id, stadium_text, sizeof stadium_text);
        stadium_grammar = stadium->name_attribute;
    }
    char round_name[100] = {};
    int round_grammar = GRAMMAR_UNKNOWN;
    // Without a next round the name stays empty, and the last hot word is then left out. Leads F,
    // G and H need this name; choose returns them only for a next round.
    if (next_round > 0) {
        get_round_name(round_name, sizeof round_name, next_round, 0);
        round_grammar = get_round_name_gender(next_round, 0);
    }

    // Fates 2, 4 and -1 are defeats. The headline repeats this list, so both must be changed
    // together.
    const bool won = fate != 2 && fate != 4 && fate != -1;
    const BRANCH branch = next_round > 0 ? BRANCH::next_round : next_round == -2 ? BRANCH::next_stage : BRANCH::none;
    const CHOICE choice = choose(branch, won, final, club_code, other_code, decision, performance, score.aggregate,
                                 stadium != nullptr);

    // The name in the lead's slot.
    const news_text::NAME comp_name = news_text::comp_long(comp);
    const char* lead_name = nullptr;
    int lead_grammar = GRAMMAR_UNKNOWN;
    // lead_name stays null for D and E, and that null later selects the argument lists without a
    // lead name.
    switch (choice.lead) {
    case 'A': lead_name = comp_name.text; lead_grammar = comp_name.grammar; break;
    case 'K':
        if (choice.competition_name_in_k) {
            lead_name = comp_name.text;
            lead_grammar = comp_name.grammar;
        } else {
            lead_name = fixture_name;
            lead_grammar = fixture_grammar;
        }
        break;
    case 'B': case 'L': case 'M': case 'N': lead_name = fixture_name; lead_grammar = fixture_grammar; break;
    case 'F': case 'G': case 'H': lead_name = round_name; lead_grammar = round_grammar; break;
    default: break;
    }

    const bool goals = choice.tail >= 5;
    const bool swapped = opponent_goals_first(choice.tail);
    const int first = swapped ? score.other : score.own;
    const int second = swapped ? score.own : score.other;
    char score_text[16] = {};
    // Uses the same order of goals as the sentence, so the linked score reads as it does there:
    // own 1 and other 3 with tail 28 give 3-1.
    format_message(score_text, sizeof score_text, "<%d - Team 1 Goals>-<%d - Team 2 Goals>", first, second);

    char format[1000];
    // This only joins templates. %%s leaves a %s for the club name, and the slots inside lead and
    // tail survive because those strings are passed as arguments, not as the format.
    std::snprintf(format, sizeof format, "{}<%%s - Club Name 1>{} %s%s%s", lead_text(choice.lead), tails[choice.tail],
                  choice.stadium ? " at {}<%s - Stadium Name>{}." : ".");
    const news_text::NAME own = news_text::club_short(club);
    const news_text::NAME other = news_text::club_short(opponent);
    const int cg = own.grammar, og = other.grammar, sg = stadium_grammar, lg = lead_grammar;
    char buffer[news_text::text_size];
    const char* c = own.text;
    const char* o = other.text;
    const char* s = stadium_text;
    const char* l = lead_name;
    const bool st = choice.stadium;
    // Grammar values come first, two for each name in the order of the sentence, then the names
    // and goals in that same order. Name in the lead, goals and stadium are each present or not,
    // which makes eight lists. Lead D with tail 26 and a stadium takes cg, og and sg twice each,
    // then c, first, second, o, s.
    if (l && goals && st) format_message(buffer, sizeof buffer, format, cg, cg, lg, lg, og, og, sg, sg, c, l, first, second, o, s);
    else if (l && goals) format_message(buffer, sizeof buffer, format, cg, cg, lg, lg, og, og, c, l, first, second, o);
    else if (l && st) format_message(buffer, sizeof buffer, format, cg, cg, lg, lg, og, og, sg, sg, c, l, o, s);
    else if (l) format_message(buffer, sizeof buffer, format, cg, cg, lg, lg, og, og, c, l, o);
    else if (goals && st) format_message(buffer, sizeof buffer, format, cg, cg, og, og, sg, sg, c, first, second, o, s);
    else if (goals) format_message(buffer, sizeof buffer, format, cg, cg, og, og, c, first, second, o);
    else if (st) format_message(buffer, sizeof buffer, format, cg, cg, og, og, sg, sg, c, o, s);
    else format_message(buffer, sizeof buffer, format, cg, cg, og, og, c, o);
    text.set_text(buffer);

    text.add_hot_word(own.text, link_club, club->id);
    if (opponent) text.add_hot_word(other.text, link_club, opponent->id);
    // The statistics slot is compared with the clubs and the date, so the score becomes a link
    // only while the slot belongs to this match.
    if (fixture.spare_id >= 0 && service<MATCH_DAY_SERVICES>().stats_slot_matches(fixture.spare_id, fixture.home_id,
                                                                                  fixture.away_id, fixture.day, fixture.year))
        text.add_hot_word(score_text, link_match_stats, fixture.spare_id);
    // The fixture and round names link to the fixture's own competition, also when the text shows
    // the World Cup name.
    if (service<FRIENDLY_NEWS_CALLS>().is_date_allowed(fixture.comp_id, fixture_date(fixture))) {
        text.add_hot_word(fixture_name, link_competition, fixture.comp_id);
        if (round_name[0]) text.add_hot_word(round_name, link_competition, fixture.comp_id);
    }
}

// Short form of the result, with no rating, opponent or score. The World Cup name is not put in
// here, and the return value is that of the last add_hot_word.
int compose_cup_result_headline(std::int32_t club_id, const FIXTURE& fixture, int fate, COMP_TEXT& text)
{
    const CLUB_COMP* comp = fixture_comp(fixture);
    const std::int16_t stage = fixture.caption_code;
    const std::int16_t round_base = round_index_base(fixture.round_code);
    char name[500] = {};
    get_fixture_name(comp, stage, round_base, fixture_name_short, name, sizeof name);
    const int grammar = round_base != 0 ? get_round_name_gender(round_base, 0)
                        : stage != 0    ? get_round_name_gender(stage, 0)
                        : comp          ? comp->short_name_attribute
                                        : 1;
    const news_text::NAME own = news_text::club_short(news_text::club(club_id));
    const bool lost = fate == 2 || fate == 4 || fate == -1;
    news_text::set(text,
                   lost ? "{}<%s - Club Name(e.g.Falkirk)>{} defeat in {}<%s - Fixture name - Scottish Cup Third Round)>{}"
                        : "{}<%s - Club Name(e.g.Falkirk)>{} win in {}<%s - Fixture name - Scottish Cup Final>{}",
                   own.grammar, own.grammar, grammar, grammar, own.text, name);
    text.add_hot_word(own.text, link_club, club_id);
    return text.add_hot_word(name, link_competition, fixture.comp_id);
}

void compose_group_qualification_text(std::int32_t club_id, std::int16_t group_round, const CLUB_COMP* comp, int fate,
                                      int full, COMP_TEXT& text)
{
    // The fate is read as a signed byte, so 254 counts as -2.
    const int f = static_cast<std::int8_t>(fate);
    const bool qualified = f == 6 || f == 7;
    // 6 and 7 mean qualified and -2 means failed. With another fate nothing is written, and the
    // text keeps what it held.
    if (!qualified && f != -2) return;
    const news_text::NAME team = news_text::club_short(news_text::club(club_id));
    const std::int32_t comp_id = comp ? comp->id : -1;
    // The full form names the group and uses the long competition name; the other is a headline
    // with the short name and no group link.
    if (full) {
        char group[100] = {};
        get_round_name(group, sizeof group, group_round, 0);
        const int gg = get_round_name_gender(group_round, 0);
        const news_text::NAME name = news_text::comp_long(comp);
        news_text::set(text,
                       qualified ? "{}<%s - Team Name(e.g.Falkirk)>{} have qualified from {}<%s - Group Name(e.g.Group A)>{} in the {}<%s - Competition Name(e.g.Champions League)>{}."
                                 : "{}<%s - Team Name(e.g.Falkirk)>{} have failed to qualify from {}<%s - Group Name(e.g.Group A)>{} in the {}<%s - Competition Name(e.g.Champions League)>{}.",
                       team.grammar, team.grammar, gg, gg, name.grammar, name.grammar, team.text, group, name.text);
        text.add_hot_word(team.text, link_club, club_id);
        text.add_hot_word(name.text, link_competition, comp_id);
        // A group is known only within its competition, so the link packs the competition id
        // together with the round code. Without a competition that id is -1.
        text.add_hot_word(group, link_group, pack_group_link(comp_id, group_round));
        return;
    }
    const news_text::NAME name = news_text::comp_short(comp);
    news_text::set(text,
                   qualified ? "{}<%s - Team Name (e.g. Falkirk)>{} qualify from {}<%s - European Championships Name>{} group"
                             : "{}<%s - Team Name (e.g. Falkirk)>{} fail to qualify from {}<%s - European Championships Name>{} group",
                   team.grammar, team.grammar, name.grammar, name.grammar, team.text, name.text);
    text.add_hot_word(team.text, link_club, club_id);
    text.add_hot_word(name.text, link_competition, comp_id);
}
