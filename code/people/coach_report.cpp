/*
 * Judges a player as a coach sees him, files the verdict as a news item and later turns that item
 * into a headline or a body. file_report has judge_player reduce ability, potential, form and
 * contract to the bit sets a and p, and stores them with ids, names and classes in numbered
 * fields. get_report_text reads those fields back, choose_sentence walks the decision list and
 * fill_sentence puts the names in. The verdict contains random spread, so it is made once and
 * kept. Field numbers and bit values are shared between these steps and must change together.
 */
#include "code/people/coach_report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "base/comp_text.h"
#include "base/report.h"
#include "base/langlib.h"
#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/player_description.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/strengths.h"
#include "code/finance/discipline_texts.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/people/report_common.h"
#include "code/services/contract_lookups.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/matches.h"
#include "code/services/people.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/database/positions.h"

using namespace discipline_texts;

namespace {

// Both lookups accept a null person and give null for him, so callers can look up first and test
// the results afterwards in one place.
const PLAYER* player_record(const STAFF* s) { return s ? database_tables().players.get(s->player) : nullptr; }
const NON_PLAYER* non_player_record(const STAFF* s) { return s ? database_tables().non_players.get(s->non_player) : nullptr; }

// Softening a verdict: a clearly poor one reads merely poor.
void soften(int& verdict)
{
    // Replaces bit 0x0001 by 0x0002 and keeps the others: 0x0041 becomes 0x0042. A second call
    // changes nothing more, so however many reasons for leniency apply, softening alone never
    // lifts a verdict above 0x0002.
    if (verdict & 0x0001) verdict = (verdict & ~0x0001) | 0x0002;
}

// Drops the fraction towards zero: 4512.9 becomes 4512. The value must fit into 32 bits, as the
// conversion is undefined otherwise.
std::int32_t truncate(double value) { return static_cast<std::int32_t>(value); }

// The decision list of the report's sentence. Each row holds the conditions of one branch, all of which must
// hold; the first row that holds gives the sentence (0: none). Conditions: ABS absent, LEAV leaving, ENG the
// language is English (UK), each negated by a leading '!'; A, P, AGE and CON (the contact class) with '&' (has
// one of the hex bits) or '!' (has none of them); ID3 and ID4 the player id modulo 3 or 4 with '=' or '!'.
struct SENTENCE_ROW {
    // Conditions separated by exactly one space. Two spaces in a row would make an empty
    // condition, which never holds, and the row would never fire. An empty string has no
    // conditions and holds for everyone.
    const char* when;
    // The key of the text in sentences, where 0 means that the report gets no sentence.
    int key;
};

// Order is part of the meaning: within a group the narrow rows stand before the broad ones, so a
// row moved up can hide those below it. Bits are hex and combine, so A&C asks for 0x0008 or
// 0x0004, and AGE&18 for class 8 or class 16. No row asks for bit 0x0200 of A; a player with that
// rating falls to the rows that look at other facts. The last row has no conditions and catches
// whoever is left.
constexpr SENTENCE_ROW sentence_rows[] = {
    {"ABS !ENG", 29}, {"ABS", 201},
    {"P&40 P!1 AGE&3 A&1", 30}, {"P&40 P!1 AGE&3", 31}, {"P&40 P!1 A&3", 32}, {"P&40 P!1", 33}, {"P&40", 34},
    // Long at the club.
    {"CON&1 AGE&1 P!1 A&E A&100 LEAV", 35}, {"CON&1 AGE&1 P!1 A&E A&100", 36}, {"CON&1 AGE&1 P!1 A&E LEAV", 37},
    {"CON&1 AGE&1 P!1 A&E", 38}, {"CON&1 AGE&1 P!1 P!8 LEAV", 39}, {"CON&1 AGE&1 P!1 P!8", 41},
    {"CON&1 AGE&1 P!1 LEAV", 42}, {"CON&1 AGE&1 P!1 ID3=0", 43}, {"CON&1 AGE&1 P!1 ID3=1", 44}, {"CON&1 AGE&1 P!1", 45},
    {"CON&1 AGE&1 A&40 LEAV", 46}, {"CON&1 AGE&1 A&40", 47},
    {"CON&1 AGE&1 ID4=1", 48}, {"CON&1 AGE&1 ID4=2", 49}, {"CON&1 AGE&1 ID4!0", 50}, {"CON&1 AGE&1", 51},
    {"CON&1 AGE&2 A&10", 52}, {"CON&1 AGE&2 A&C", 53},
    {"CON&1 AGE&2 P!1 P&2 LEAV", 54}, {"CON&1 AGE&2 P!1 P&2 A&120", 55}, {"CON&1 AGE&2 P!1 P&2", 56},
    {"CON&1 AGE&2 P!1 A&100 LEAV", 54}, {"CON&1 AGE&2 P!1 A&100", 57}, {"CON&1 AGE&2 P!1 LEAV", 58},
    {"CON&1 AGE&2 P!1 P&4", 59}, {"CON&1 AGE&2 P!1 P!8", 40}, {"CON&1 AGE&2 P!1", 60},
    {"CON&1 AGE&2 LEAV", 61}, {"CON&1 AGE&2 A&40", 62}, {"CON&1 AGE&2", 63},
    {"CON&1 AGE&4 A&10", 64}, {"CON&1 AGE&4 A&1 LEAV", 65}, {"CON&1 AGE&4 A&1 A&80", 66}, {"CON&1 AGE&4 A&1", 67},
    {"CON&1 AGE&4 A&2 LEAV", 65}, {"CON&1 AGE&4 A&2 P&20", 68}, {"CON&1 AGE&4 A&2 A&100", 68},
    {"CON&1 AGE&4 A&2 A&40", 69}, {"CON&1 AGE&4 A&2", 70}, {"CON&1 AGE&4 A&C LEAV", 71}, {"CON&1 AGE&4 A&C", 72},
    {"CON&1 AGE&4 P!1 LEAV", 73}, {"CON&1 AGE&4 P!1", 74}, {"CON&1 AGE&4 LEAV", 75}, {"CON&1 AGE&4 A&40", 76},
    {"CON&1 AGE&4", 77},
    {"CON&1 AGE&10 A&1 LEAV", 78}, {"CON&1 AGE&10 A&1 A&40", 79}, {"CON&1 AGE&10 A&1", 80},
    {"CON&1 AGE&10 A&8 LEAV", 81}, {"CON&1 AGE&10 A&8", 82}, {"CON&1 AGE&10 A&4 LEAV", 83}, {"CON&1 AGE&10 A&4", 84},
    {"CON&1 AGE&10 A&2 LEAV", 85}, {"CON&1 AGE&10 A&2 A&100", 86}, {"CON&1 AGE&10 A&2", 87},
    {"CON&1 AGE&10 LEAV", 88}, {"CON&1 AGE&10", 89},
    {"CON&1 A&10", 90}, {"CON&1 A&1 LEAV", 78}, {"CON&1 A&1 A&40", 79}, {"CON&1 A&1", 80},
    {"CON&1 A&8 LEAV", 91}, {"CON&1 A&8", 92}, {"CON&1 A&4 LEAV", 93}, {"CON&1 A&4", 84},
    {"CON&1 A&2 A&100", 94}, {"CON&1 A&2", 95}, {"CON&1", 96},
    // New at the club.
    {"CON&2 AGE&1 A&10", 98}, {"CON&2 AGE&1 A&C LEAV", 99}, {"CON&2 AGE&1 A&C", 100},
    {"CON&2 AGE&1 P!1 P&4 P&10", 101}, {"CON&2 AGE&1 P!1 P&8 LEAV", 102}, {"CON&2 AGE&1 P!1 P&8", 103},
    {"CON&2 AGE&1 P!1", 97}, {"CON&2 AGE&1 LEAV", 194}, {"CON&2 AGE&1 A&40", 195}, {"CON&2 AGE&1", 159},
    {"CON&2 AGE&2 A&10", 104}, {"CON&2 AGE&2 A&C", 105}, {"CON&2 AGE&2 P&2 A&100", 106}, {"CON&2 AGE&2 P&2", 107},
    {"CON&2 AGE&2 P!1 P!C", 108}, {"CON&2 AGE&2 P!1", 109}, {"CON&2 AGE&2 LEAV", 194}, {"CON&2 AGE&2 A&40", 195},
    {"CON&2 AGE&2", 159},
    {"CON&2 AGE&4 A&10", 110}, {"CON&2 AGE&4 A&1 LEAV", 111}, {"CON&2 AGE&4 A&1 A&40", 112}, {"CON&2 AGE&4 A&1", 113},
    {"CON&2 AGE&4 A&2 LEAV", 114}, {"CON&2 AGE&4 A&2 A&40", 115}, {"CON&2 AGE&4 A&2", 116}, {"CON&2 AGE&4 A&C", 117},
    {"CON&2 AGE&4 P!1 P&C P&10", 118}, {"CON&2 AGE&4 P!1", 119}, {"CON&2 AGE&4 LEAV", 120},
    {"CON&2 AGE&4 A&40", 121}, {"CON&2 AGE&4", 122},
    // Every older newcomer is a useful squad player: the rows after this one up to the next group never fire.
    {"CON&2", 123},
    {"CON&2 AGE&10 P!1 P&C P&10 A&2", 124}, {"CON&2 AGE&10 P!1 A&1 LEAV", 125}, {"CON&2 AGE&10 P!1 A&1 A&40", 126},
    {"CON&2 AGE&10 P!1 A&1", 127}, {"CON&2 AGE&10 P!1 A&2 LEAV", 128}, {"CON&2 AGE&10 P!1 A&2 A&40 ID3=0", 129},
    {"CON&2 AGE&10 P!1 A&2 A&40", 130}, {"CON&2 AGE&10 P!1 A&2 A&100", 131}, {"CON&2 AGE&10 P!1 A&2", 132},
    {"CON&2 AGE&10 P!1 A&C", 133}, {"CON&2 AGE&10 P&1 LEAV", 134}, {"CON&2 AGE&10 P&1 A&40", 196},
    {"CON&2 AGE&10 P&1", 135}, {"CON&2 AGE!10 A&10", 136}, {"CON&2 AGE!10 A&1 LEAV", 137},
    {"CON&2 AGE!10 A&1 A&40", 138}, {"CON&2 AGE!10 A&1", 139}, {"CON&2 AGE!10 A&2 LEAV", 140},
    {"CON&2 AGE!10 A&2 A&40 ID3=0", 141}, {"CON&2 AGE!10 A&2 A&40", 142}, {"CON&2 AGE!10 A&2 A&100", 143},
    {"CON&2 AGE!10 A&2", 144}, {"CON&2 AGE!10 A&C", 145}, {"CON&2 AGE!10 P&1 LEAV", 146},
    {"CON&2 AGE!10 P&1 A&40", 147}, {"CON&2 AGE!10 P&1", 148}, {"CON&2 AGE!10 P&C P&10", 118},
    {"CON&2 AGE!10 P&C", 149}, {"CON&2", 0},
    // Settled at the club.
    {"CON&4 AGE&1 A&10", 150}, {"CON&4 AGE&1 A&2 P&4", 151}, {"CON&4 AGE&1 A&2 P&8", 152}, {"CON&4 AGE&1 A&C", 153},
    {"CON&4 AGE&1 P!1 P&14", 149}, {"CON&4 AGE&1 P!1 P!8 A&100", 154}, {"CON&4 AGE&1 P!1 P!8 A&1 A&40", 155},
    {"CON&4 AGE&1 P!1 P!8 A&1", 156}, {"CON&4 AGE&1 P!1 P!8", 97}, {"CON&4 AGE&1 P!1", 157},
    {"CON&4 AGE&1 A&40", 158}, {"CON&4 AGE&1", 159},
    {"CON&4 AGE&2 A&10", 160}, {"CON&4 AGE&2 A&2 P&10C A&100", 197}, {"CON&4 AGE&2 A&2 P&10C", 161},
    {"CON&4 AGE&2 A&C", 162}, {"CON&4 AGE&2 P!1 P&100", 163}, {"CON&4 AGE&2 P!1 P&14", 164},
    {"CON&4 AGE&2 P!1 P!8 A&1 A&40", 165}, {"CON&4 AGE&2 P!1 P!8 A&1", 166}, {"CON&4 AGE&2 P!1 P!8 A!100 P&80", 167},
    {"CON&4 AGE&2 P!1 P!8 A!100", 168}, {"CON&4 AGE&2 P!1 P!8", 169}, {"CON&4 AGE&2 P!1", 170},
    {"CON&4 AGE&2 A&40", 171}, {"CON&4 AGE&2 A&100", 199}, {"CON&4 AGE&2", 198},
    {"CON&4 AGE&4 A&10", 172}, {"CON&4 AGE&4 A&1 A&40", 173}, {"CON&4 AGE&4 A&1 A&80", 174}, {"CON&4 AGE&4 A&1", 175},
    {"CON&4 AGE&4 A&2 P&C A&20 A&40", 176}, {"CON&4 AGE&4 A&2 P&C A&20", 177}, {"CON&4 AGE&4 A&2 P&C", 178},
    {"CON&4 AGE&4 A&C", 179}, {"CON&4 AGE&4", 180},
    {"CON&4 AGE&18 A&10 AGE!10", 181}, {"CON&4 AGE&18 A&1 A&40", 182}, {"CON&4 AGE&18 A&1", 183},
    {"CON&4 AGE&18 A&2 P&C", 184}, {"CON&4 AGE&18 A&8", 185}, {"CON&4 AGE&18 A&4 P&80", 186}, {"CON&4 AGE&18 A&4", 187},
    {"CON&4 AGE&18 P!1 P!8 P&80", 167}, {"CON&4 AGE&18 P!1 P!8", 168}, {"CON&4 AGE&18 P!1", 188},
    {"CON&4 AGE&18 A&40", 189}, {"CON&4 AGE&18", 190}, {"CON&4", 0},
    {"", 191},
};

// Tests one condition of a row against the facts. The three flag words are recognised first;
// otherwise the text before the operator names the field and the text after it is the value. A
// misspelt flag word has no operator and never holds, which silently disables its row.
bool condition_holds(std::string_view token, const COACH_REPORT_FACTS& f)
{
    bool negate = false;
    // A leading '!' is taken off here and matters only for the flag words. In a condition such as
    // P!1 the sign stands in the middle and is found below as the operator.
    if (!token.empty() && token[0] == '!') {
        negate = true;
        token.remove_prefix(1);
    }
    // Comparing with negate turns the answer round when needed: for a player who is not absent,
    // ABS gives false != false, so false, and !ABS gives false != true, so true. The same holds
    // for the two flags below.
    if (token == "ABS") return f.absent != negate;
    if (token == "LEAV") return f.leaving != negate;
    if (token == "ENG") return f.english != negate;
    const std::size_t at = token.find_first_of("&!=");
    if (at == std::string_view::npos) return false;
    const std::string_view name = token.substr(0, at);
    const char op = token[at];
    // A string_view has no terminator, while atoi and strtol need one, so the value is copied into
    // a zeroed buffer. At most 15 characters are taken, which keeps the last byte zero.
    char digits[16] = {};
    token.substr(at + 1).copy(digits, sizeof digits - 1);
    if (name == "ID3" || name == "ID4") {
        const int m = name == "ID3" ? 3 : 4;
        // The second modulo keeps the remainder from 0 to m - 1 even for a negative id: -1 with m
        // = 3 gives (-1 + 3) % 3 = 2. Using the id varies the wording between players while the
        // same player keeps his.
        const int rest = ((f.player % m) + m) % m;
        // These values are decimal, unlike the bit masks below. ID4!0 holds for remainders 1, 2
        // and 3.
        const int value = std::atoi(digits);
        return op == '=' ? rest == value : rest != value;
    }
    const int bits = static_cast<int>(std::strtol(digits, nullptr, 16));
    // Any name other than A, P and AGE is read as the contact class, so a misspelt field name is
    // not rejected but tests the wrong fact.
    const int field = name == "A" ? f.a : name == "P" ? f.p : name == "AGE" ? f.age : f.contact;
    // '&' needs just one of the bits: A&120 holds for a = 0x0022, because 0x0020 is shared. '!'
    // needs all of them clear: P!C fails for p = 0x0004. To demand two bits together a row names
    // the field twice, as in P&C P&10.
    return op == '&' ? (field & bits) != 0 : (field & bits) == 0;
}

// Splits the row at its spaces and stops at the first condition that fails, so a row holds only
// when all its conditions do. An empty row never enters the loop and holds.
bool row_holds(const char* when, const COACH_REPORT_FACTS& f)
{
    std::string_view rest(when);
    while (!rest.empty()) {
        // At the last condition no space is found; substr then takes the rest of the string, and
        // the break below ends the loop.
        const std::size_t space = rest.find(' ');
        if (!condition_holds(rest.substr(0, space), f)) return false;
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }
    return true;
}

// One report text under the key that the decision list refers to. The wording inside the angle
// brackets is more than a note for translators: slot_of reads it to decide which name goes there.
struct SENTENCE {
    int key;
    const char* text;
};

// Keys need not be continuous, as they are found by comparison and not by position; 192, 193 and
// 200 have no text. Changing a label inside angle brackets can change the name that is printed,
// and moving a {} changes which word's grammar it receives. The text of key 201 has bare %s
// placeholders without labels, so it cannot go through fill_sentence.
constexpr SENTENCE sentences[] = {
    {29, "<%s - Coach Name (eg. Callum Rennie)> reminds you that <%s - Staff Name (eg. Colin Tarbet)> is not reporting for training current.\n\nHe feels that any player with this sort of attitude should be transferred elsewhere as soon as possible."},
    {30, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Staff Name (eg. Colin Tarbet)> still has a lot to learn, but has the potential to succeed at the club.\n\nHe feels that we should attempt to make this player a permanent addition to the squad."},
    {31, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Staff Name (eg. Colin Tarbet)> is a very talented youngster with a great future ahead of him.\n\nHe believes we should try and sign the player if possible."},
    {32, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Staff Name (eg. Colin Tarbet)> is no better than our current crop of players.\n\nHe sees no reason for continuing our interest in the player."},
    {33, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Staff Name (eg. Colin Tarbet)> is a talented individual who should become a permanent member of our squad, should the opportunity arise."},
    {34, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Staff Name (eg. Colin Tarbet)> lacks the quality to succeed at this level.\n\nHe feels there is no point in pursuing our interest in this player."},
    {35, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Colin Tarbet)> is a player of great potential.\n\nHe is dismayed to see him leaving the club."},
    {36, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Colin Tarbet)> is a player of great potential.\n\nHowever he warns that over-exposing <%s - Staff Short Name (eg. Tarbet)> to first team football before he is ready may harm his long-term development."},
    {37, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Staff Name (eg. Colin Tarbet)> is a player with great skill.\n\nHe is disappointed to see the player leaving the club."},
    {38, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Staff Name (eg. Colin Tarbet)> is already showing his worth to the club despite his young age."},
    {39, "In his report, <%s - Coach Name (eg. Callum Rennie)> indicates that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> was showing signs of developing into a quality player.\n\nHe is sorry to see the player leaving the club."},
    {40, "In his report, <%s - Coach Name (eg. Callum Rennie)> indicates that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is showing signs of developing into a quality player."},
    {41, "<%s - Coach Name (eg. Callum Rennie)>{s} report states that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> will develop into a quality player given time."},
    {42, "<%s - Coach Name (eg. Callum Rennie)> reckons young {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> could have turned out to be a key player for the club.\n\nHe is very disappointed to see him leaving the club."},
    {43, "<%s - Coach Name (eg. Callum Rennie)> reckons young {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> could turn out to be a key player for the club in the future."},
    {44, "<%s - Coach Name (eg. Callum Rennie)> is a great admirer of {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> who he feels will play an integral part in the club's future."},
    {45, "In his report, <%s - Coach Name (eg. Callum Rennie)> indicates that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is a fine young player of who will be of great value to the club in the future."},
    {46, "<%s - Coach Name (eg. Callum Rennie)> does not believe that {}<%s - position name eg Midfielder>{} <%s - Staff Name (eg. Colin Tarbet)> is good enough to succeed at this level.\n\nHe feels that you have made the correct decision in allowing him to leave the club."},
    {47, "<%s - Coach Name (eg. Callum Rennie)> does not believe that {}<%s - position name eg Midfielder>{} <%s - Staff Name (eg. Colin Tarbet)> is good enough to succeed at this level.\n\nHe feels that you have made the correct decision in placing him on the transfer list."},
    {48, "<%s - Coach Name (eg. Callum Rennie)> has indicated in his report that young {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> lacks the ability to be a considered a long term prospect for this club.\n\nUnless his skills are nurtured quickly, the ideal solution would be to allow the player to further his career elsewhere."},
    {49, "<%s - Coach Name (eg. Callum Rennie)> believes that young {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> has had enough time to prove himself, and that it is unlikely that he will ever be good enough for the {}<%s - Club Name (eg. Brighton)>{} first team.\n\nThe ideal solution would be to allow the player to further his career elsewhere."},
    {50, "<%s - Coach Name (eg. Callum Rennie)> is of the opinion that {}<%s - position name eg Midfielder>{} <%s - Staff Name (eg. Colin Tarbet)> lacks the ability to succeed at this level."},
    {51, "In his report <%s - Coach Name (eg. Callum Rennie)> indicated that he does not believe that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> has what it takes to develop into a quality first team player.\n\nHe recommends that you release the youngster from contract as he has no future at the club."},
    {52, "<%s - Coach Name (eg. Callum Rennie)> has indicated that he requires more working with {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> before he can fully assess his ability."},
    {53, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Staff Name (eg. Colin Tarbet)> has firmly established his credentials as a member of the first-team despite his relatively young age."},
    {54, "<%s - Coach Name (eg. Callum Rennie)> does not believe that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> would develop into anything more than a fringe player at the club.\n\nHe feels that the player can be easily replaced when he leaves the club."},
    {55, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> doesn't deserve his place in the first team.\n\nClose attention should be made to this player if he is to play a worthwhile role at the club."},
    {56, "<%s - Coach Name (eg. Callum Rennie)> does not believe that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> will develop into anything more than a fringe player at the club."},
    {57, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Staff Name (eg. Colin Tarbet)> has been put into the first team too quickly and that care should be taken not to over-expose the player to the pressures of competitive football."},
    {58, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is one to watch in the coming years.\n\nHe believes the player could go on to achieve great things.\n\nHe is disappointed to see him leaving the club."},
    {59, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is one to watch in the coming years.\n\nHe believes the player could go on to achieve great things."},
    {60, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is an outstanding prospect for the club.\n\nHe feels that it is imperitive that we hang on to his talents."},
    {61, "<%s - Coach Name (eg. Callum Rennie)> does not believe that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is developing into the player we had hoped he would become.\n\nHe feels that you have made the right decision in allowing this player to leave the club."},
    {62, "<%s - Coach Name (eg. Callum Rennie)> does not believe that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is developing into the player we had hoped he would become.\n\nHe feels that you have made the right decision in placing this player on the transfer list."},
    {63, "<%s - Coach Name (eg. Callum Rennie)> does not believe that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is developing into the player we had hoped he would become.\n\nHe feels that unless the <%s - Player Name eg Garvie> shows signs of improvement in the near future it may be time for him to move on."},
    {64, "<%s - Coach Name (eg. Callum Rennie)> reckons that he needs more time to assess <%s - Player Name (eg. Alasdair Garvie)>{s} qualities."},
    {65, "<%s - Coach Name (eg. Callum Rennie)> feels that <%s - Player Name (eg. Alasdair Garvie)> is increasingly looking like a bit player in the side.\n\nHe feels that you are right in letting the player move on."},
    {66, "Despite being part of the side for a long time, <%s - Coach Name (eg. Callum Rennie)>{} believes that <%s - Player Name (eg. Alasdair Garvie)>{} is no longer a vital member of the team.\n\nHe feels that maybe it is time for <%s - Player Name (eg. Garvie)>{} to concentrate on his off-field activities."},
    {67, "Despite being part of the side for a long time, <%s - Coach Name (eg. Callum Rennie)>{} believes that <%s - Player Name (eg. Alasdair Garvie)>{} is no longer a worthy member of the team.\n\nHe feels that as a mark of respect for the years of service that <%s - Player Name (eg. Garvie)>{} has given the club we should consider offering the player a coaching position."},
    {68, "<%s - Coach Name (eg. Callum Rennie)> feels that <%s - Player Name (eg. Alasdair Garvie)> is starting to show his age.\n\nIt may be time for the player to be given a less important role in the side."},
    {69, "<%s - Coach Name (eg. Callum Rennie)> feels that <%s - Player Name (eg. Alasdair Garvie)> is increasingly looking like a bit player in the side.\n\nHe feels that you have made the right decision in transfer listing the player."},
    {70, "<%s - Coach Name (eg. Callum Rennie)> feels that <%s - Player Name (eg. Alasdair Garvie)> is increasingly looking like a bit player in the side.\n\nHe recommends that you seriously consider the player's future at the club."},
    {71, "<%s - Coach Name (eg. Callum Rennie)> feels that <%s - Player Name (eg. Alasdair Garvie)> is still an essential member of the first team.\n\nHe thinks it is a shame the player is leaving the club."},
    {72, "<%s - Coach Name (eg. Callum Rennie)> feels that <%s - Player Name (eg. Alasdair Garvie)> is a essential member of the first team squad who would be very hard to replace.\n\nHe feels the player should see out the remainder of his career with the club."},
    {73, "<%s - Coach Name (eg. Callum Rennie)> feels that <%s - Player Name (eg. Alasdair Garvie)> is still an useful member of the first team.\n\nHe feels you may regret allowing the player to leave the club."},
    {74, "In his report, <%s - Coach Name (eg. Callum Rennie)> indicates that <%s - Player Name (eg. Alasdair Garvie)> is a useful member of the first-team and adds depth to the squad."},
    {75, "<%s - Coach Name (eg. Callum Rennie)> feels that <%s - Player Name (eg. Alasdair Garvie)> is still an essential member of the first team.\n\nHe feels you may regret allowing the player to leave the club."},
    {76, "<%s - Coach Name (eg. Callum Rennie)> feels that veteran <%s - Player Name (eg. Alasdair Garvie)> is a essential member of the first team squad.\n\nHe is surprised by your decision to transfer list the player and feels that you may regret the decision."},
    {77, "<%s - Coach Name (eg. Callum Rennie)> feels that the experienced <%s - Player Name (eg. Alasdair Garvie)> is a essential member of the first team squad.\n\nIt would be extremely beneficial to the club if this player was allowed to see out the remainder of his career with us."},
    {78, "<%s - Coach Name (eg. Callum Rennie)> feels that <%s - Player Name (eg. Alasdair Garvie)> is an average player who does not add anything special to the team.\n\nHe believes that you have made the right decision in allowing this player to leave the club."},
    {79, "<%s - Coach Name (eg. Callum Rennie)> feels that <%s - Player Name (eg. Alasdair Garvie)> is an average player who does not add anything special to the team.\n\nHe believes that you have made the right decision in placing this player on the transfer list."},
    {80, "<%s - Coach Name (eg. Callum Rennie)> feels that <%s - Player Name (eg. Alasdair Garvie)> isn't of a good enough standard to remain at the club.\n\nHe recommends that this player is allowed to pursue his career at a lower level with another club."},
    {81, "In his report on <%s - Player Name (eg. Alasdair Garvie)>{}, <%s - Coach Name (eg. Callum Rennie)>{} feels that the {}<%s - position name eg Midfielder>{} has his best years ahead of him. He feels it is very unfortunate that the player is leaving the club."},
    {82, "In his report on <%s - Player Name (eg. Alasdair Garvie)>{}, <%s - Coach Name (eg. Callum Rennie)>{} feels that the {}<%s - position name eg Midfielder>{} has his best years ahead of him and we must strive to keep him at the club."},
    {83, "<%s - Coach Name (eg. Callum Rennie)> has reported that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> has firmly established himself as a good first team player. He is sad to see players of his quality leaving the club."},
    {84, "<%s - Coach Name (eg. Callum Rennie)> has reported that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> has firmly established himself as a good first team player and feels he will feature heavily in the club's drive for success."},
    {85, "<%s - Coach Name (eg. Callum Rennie)> indicates in his report that although <%s - Player Name (eg. Alasdair Garvie)> is an established player, he doesn't think he's good enough to hold down a regular first team place.\n\nHe doesn't believe the player will be missed when he leaves the club."},
    {86, "<%s - Coach Name (eg. Callum Rennie)> indicates in his report that he believes <%s - Player Name (eg. Alasdair Garvie)> is over-rated and is not good enough to hold down a regular first team place."},
    {87, "<%s - Coach Name (eg. Callum Rennie)> indicates in his report that although <%s - Player Name (eg. Alasdair Garvie)> is an established player, he doesn't think he's good enough to hold down a regular first team place."},
    {88, "In his report <%s - Coach Name (eg. Callum Rennie)> indicates that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is an established player who adds depth to the first team squad.\n\nHe feels you can easily replace the player when he leaves the club however."},
    {89, "In his report <%s - Coach Name (eg. Callum Rennie)> indicates that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is an established player who adds depth to the first team squad."},
    {90, "<%s - Coach Name (eg. Callum Rennie)> thinks that <%s - Player Name (eg. Alasdair Garvie)> has not been around long enough for him to gauge an opinion on him fully."},
    {91, "In his report on <%s - Player Name (eg. Alasdair Garvie)>, <%s - Coach Name (eg. Callum Rennie)> feels that the {}<%s - position name eg Midfielder>{} has the best years ahead of him.\n\nIt is unfortunate that he is leaving the club."},
    {92, "In his report on <%s - Player Name (eg. Alasdair Garvie)>, <%s - Coach Name (eg. Callum Rennie)> feels that the {}<%s - position name eg Midfielder>{} has the best years ahead of him and we must strive to keep him at the club."},
    {93, "<%s - Coach Name (eg. Callum Rennie)> has reported that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> has firmly established himself as a good first team player.\n\nHe feels that the player will sorely missed when he leaves the club."},
    {94, "<%s - Coach Name (eg. Callum Rennie)> indicates in his report that he believes <%s - Player Name (eg. Alasdair Garvie)> is an over-rated player, he doesn't think he's good enough to hold down a regular first team place."},
    {95, "<%s - Coach Name (eg. Callum Rennie)> indicates in his report that although <%s - Player Name (eg. Alasdair Garvie)> is a useful player, he doesn't think he's good enough to hold down a regular first team place."},
    {96, "In his report <%s - Coach Name (eg. Callum Rennie)> indicates that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is a solid member of the first-team and adds depth to the squad."},
    {97, "<%s - Coach Name (eg. Callum Rennie)> reckons {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is a decent member of our squad."},
    {98, "Young {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is a recent signing and <%s - Coach Name (eg. Callum Rennie)> feels that he is not in a position to comment on the players ability just yet."},
    {99, "<%s - Coach Name (eg. Callum Rennie)> is sad to see {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> leaving the club, he feels the player would have had a great future at this club."},
    {100, "<%s - Coach Name (eg. Callum Rennie)> urges you to keep hold of young {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> as he is a player who has a great future at this club."},
    {101, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is showing all the qualities required to become a very good player."},
    {102, "<%s - Coach Name (eg. Callum Rennie)> insists that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is a player of great potential and that you may regret allowing him to leave the club."},
    {103, "<%s - Coach Name (eg. Callum Rennie)> insists that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is a player of immense quality and should be nurtured carefully in order for the club to harness his fantastic ability."},
    {104, "<%s - Player Name (eg. Alasdair Garvie)> has only recently joined the club and <%s - Coach Name (eg. Callum Rennie)> is unable to file a comprehensive report on the player just yet."},
    {105, "<%s - Coach Name (eg. Callum Rennie)> thinks we have a talented youngster in <%s - Player Name (eg. Alasdair Garvie)>.\n\nHe considers the {}<%s - position name eg Midfielder>{} to be a key player in the team already."},
    {106, "<%s - Coach Name (eg. Callum Rennie)> feels that {}<%s - position name eg Midfielder>{} <%s - Staff Name (eg. Colin Tarbet)> is over-rated and will never be able to sustain a place in the side as he does not possess enough quality."},
    {107, "<%s - Coach Name (eg. Callum Rennie)> believes that recent signing <%s - Player Name (eg. Alasdair Garvie)> will never be able to sustain a place in the side as he does not possess enough quality."},
    {108, "<%s - Coach Name (eg. Callum Rennie)> reckons {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is an average member of our squad."},
    {109, "<%s - Coach Name (eg. Callum Rennie)> feels <%s - Player Name (eg. Alasdair Garvie)> is showing all the qualities required of a possible great player."},
    {110, "Veteran <%s - Player Name (eg. Alasdair Garvie)> has only recently joined the club and <%s - Coach Name (eg. Callum Rennie)> is feels it would be unfair to comment on the player at such an early stage."},
    {111, "<%s - Coach Name (eg. Callum Rennie)> feels experienced <%s - Player Name (eg. Alasdair Garvie)> does not have enough quality to hold down a regular place in the side.\n\nHe feels you were correct to allow the player to leave the club."},
    {112, "<%s - Coach Name (eg. Callum Rennie)> feels experienced <%s - Player Name (eg. Alasdair Garvie)> does not have enough quality to hold down a regular place in the side.\n\nHe feels you were correct to transfer list the player."},
    {113, "<%s - Coach Name (eg. Callum Rennie)> feels experienced <%s - Player Name (eg. Alasdair Garvie)> does not have enough quality to hold down a regular place in the side."},
    {114, "<%s - Coach Name (eg. Callum Rennie)> believes veteran <%s - Player Name (eg. Alasdair Garvie)> will struggle to hold down a place in the side at such a late stage in his career.\n\nHe feels you were correct to allow this player to leave the club."},
    {115, "<%s - Coach Name (eg. Callum Rennie)> believes veteran <%s - Player Name (eg. Alasdair Garvie)> will struggle to hold down a place in the side at such a late stage in his career.\n\nHe feels you were correct to place this player on the transfer list."},
    {116, "<%s - Coach Name (eg. Callum Rennie)> believes veteran <%s - Player Name (eg. Alasdair Garvie)> will struggle to hold down a place in the side at such a late stage in his career."},
    {117, "<%s - Coach Name (eg. Callum Rennie)> thinks we have an experienced player in <%s - Player Name (eg. Alasdair Garvie)> whose sheer presence can only have a positive effect on the team."},
    {118, "<%s - Coach Name (eg. Callum Rennie)> feels <%s - Player Name (eg. Alasdair Garvie)> still has a lot to offer at such a late stage in his career."},
    {119, "<%s - Coach Name (eg. Callum Rennie)> reckons veteran <%s - Player Name (eg. Alasdair Garvie)> is an experienced and useful squad player."},
    {120, "<%s - Coach Name (eg. Callum Rennie)> is of the opinion that <%s - Player Name (eg. Alasdair Garvie)> is now showing signs of his age.\n\nHe believes that you were correct to allow this player to leave the club."},
    {121, "<%s - Coach Name (eg. Callum Rennie)> is of the opinion that <%s - Player Name (eg. Alasdair Garvie)> is now showing signs of his age.\n\nHe believes that you were correct to place this player on the transfer list."},
    {122, "<%s - Coach Name (eg. Callum Rennie)> is of the opinion that <%s - Player Name (eg. Alasdair Garvie)> is now showing signs of his age and it may now be time to think about relieving him of his contract with us."},
    {123, "<%s - Coach Name (eg. Callum Rennie)> sees <%s - Player Name (eg. Alasdair Garvie)> as a useful squad player."},
    {124, "<%s - Coach Name (eg. Callum Rennie)> feels <%s - Player Name (eg. Alasdair Garvie)> still has a lot to offer at this late stage in his career."},
    {125, "<%s - Coach Name (eg. Callum Rennie)> feels <%s - Player Name (eg. Alasdair Garvie)> lacks the quality to hold down a regular place in the side.\n\nHe feels that you were correct in allowing this player to leave the club."},
    {126, "<%s - Coach Name (eg. Callum Rennie)> feels <%s - Player Name (eg. Alasdair Garvie)> lacks the quality to hold down a regular place in the side.\n\nHe feels that you were correct in transfer listing the player."},
    {127, "<%s - Coach Name (eg. Callum Rennie)> feels <%s - Player Name (eg. Alasdair Garvie)> lacks the quality to hold down a regular place in the side."},
    {128, "<%s - Coach Name (eg. Callum Rennie)> does not believe <%s - Player Name (eg. Alasdair Garvie)> is good enough to hold down a regular place in the side.\n\nHe agrees with your decision to allow the player to leave the club."},
    {129, "<%s - Coach Name (eg. Callum Rennie)> feels <%s - Player Name (eg. Alasdair Garvie)> lacks enough quality to hold down a regular place in the side.\n\nHe would recommend holding onto the player in order to lend depth to the squad however."},
    {130, "<%s - Coach Name (eg. Callum Rennie)> does not believe <%s - Player Name (eg. Alasdair Garvie)> is good enough to hold down a regular place in the side.\n\nHe agrees with your decision to place the player on the transfer list."},
    {131, "<%s - Coach Name (eg. Callum Rennie)> believes <%s - Player Name (eg. Alasdair Garvie)> is over-rated and should not be holding down a regular place in the side."},
    {132, "<%s - Coach Name (eg. Callum Rennie)> believes <%s - Player Name (eg. Alasdair Garvie)> will struggle to hold a regular place in the side."},
    {133, "<%s - Coach Name (eg. Callum Rennie)> is happy that <%s - Player Name (eg. Alasdair Garvie)> has a positive effect on the team."},
    {134, "<%s - Coach Name (eg. Callum Rennie)> is of the opinion that <%s - Player Name (eg. Alasdair Garvie)> is not good enough to play for {}<%s - Club Name eg Barcelona>{}.\n\nHe feels that you have made the right decision in allowing the player to leave the club."},
    {135, "<%s - Coach Name (eg. Callum Rennie)> is of the opinion that <%s - Player Name (eg. Alasdair Garvie)> is not good enough to play for {}<%s - Club Name eg Barcelona>{}."},
    {136, "<%s - Player Name (eg. Alasdair Garvie)> has only recently joined the club and <%s - Coach Name (eg. Callum Rennie)> is feels it would be unfair to comment on the player at such an early stage."},
    {137, "<%s - Coach Name (eg. Callum Rennie)> feels <%s - Player Name (eg. Alasdair Garvie)> does not have enough quality to hold down a regular place in the side.\n\nHe feels that you were correct in allowing this player to leave the club."},
    {138, "<%s - Coach Name (eg. Callum Rennie)> feels <%s - Player Name (eg. Alasdair Garvie)> does not have enough quality to hold down a regular place in the side.\n\nHe feels that you were correct in transfer listing the player."},
    {139, "<%s - Coach Name (eg. Callum Rennie)> feels <%s - Player Name (eg. Alasdair Garvie)> does not have enough quality to hold down a regular place in the side."},
    {140, "<%s - Coach Name (eg. Callum Rennie)> feels <%s - Player Name (eg. Alasdair Garvie)> does not have enough quality to hold down a regular place in the side.\n\nHe agrees with your decision to allow the player to leave the club."},
    {141, "<%s - Coach Name (eg. Callum Rennie)> feels <%s - Player Name (eg. Alasdair Garvie)> does not have enough quality to hold down a regular place in the side.\n\nHe would recommend holding onto the player in order to lend depth to the squad however."},
    {142, "<%s - Coach Name (eg. Callum Rennie)> feels <%s - Player Name (eg. Alasdair Garvie)> does not have enough quality to hold down a regular place in the side.\n\nHe agrees with your decision to place the player on the transfer list."},
    {143, "<%s - Coach Name (eg. Callum Rennie)> believes <%s - Player Name (eg. Alasdair Garvie)>{} is over-rated and will struggle to hold down a place in the side."},
    {144, "<%s - Coach Name (eg. Callum Rennie)> believes <%s - Player Name (eg. Alasdair Garvie)> will struggle to hold down a place in the side."},
    {145, "<%s - Coach Name (eg. Callum Rennie)> thinks <%s - Player Name (eg. Alasdair Garvie)> is having a positive effect on the team."},
    {146, "<%s - Coach Name (eg. Callum Rennie)> is of the opinion that <%s - Player Name (eg. Alasdair Garvie)> is not good enough to be a part of this club.\n\nHe feels that you have made the right decision in allowing the player to leave the club."},
    {147, "<%s - Coach Name (eg. Callum Rennie)> is of the opinion that <%s - Player Name (eg. Alasdair Garvie)> is not good enough to be a part of this club.\n\nHe feels that you have made the right decision in making the player available for transfer."},
    {148, "<%s - Coach Name (eg. Callum Rennie)> is of the opinion that <%s - Player Name (eg. Alasdair Garvie)> is not good enough to be a part of this club."},
    {149, "<%s - Coach Name (eg. Callum Rennie)> believes {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> has all the attributes required to become a very good player indeed."},
    {150, "<%s - Coach Name (eg Callum Rennie)> feels that <%s - Player Name (eg Rory Halkett)> has not been at the club long enough to be able to pass comment."},
    {151, "<%s - Coach Name (eg. Callum Rennie)> believes that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is showing a great deal of potential."},
    {152, "<%s - Coach Name (eg. Callum Rennie)> believes that although <%s - Player Name (eg. Alasdair Garvie)> has not featured heavily in the side recently he certainly has the potential to be a big star"},
    {153, "<%s - Coach Name (eg. Callum Rennie)> urges you to keep hold of young {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> as he is certainly a player who has a great future at the club."},
    {154, "<%s - Coach Name (eg. Callum Rennie)> reckons <%s - Player Name (eg. Alasdair Garvie)> is over-rated and will never be a consistant performer at this level."},
    {155, "Having been with the club for a reasonable amount of time, <%s - Coach Name (eg. Callum Rennie)> is concerned that young <%s - Player Name (eg. Alasdair Garvie)> may never improve beyond his current level.\n\nHe feels that you have made the right decision in placing the player on the transfer list."},
    {156, "Having been with the club for a reasonable amount of time, <%s - Coach Name (eg. Callum Rennie)> is concerned that young <%s - Player Name (eg. Alasdair Garvie)> may never improve beyond his current level.\n\nHe believes that the player should be considered as a possible candidate for the transfer list."},
    {157, "<%s - Coach Name (eg. Callum Rennie)> insists {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is a player of immense quality who should be given the time to develop his fantastic ability."},
    {158, "<%s - Coach Name (eg. Callum Rennie)> feels young <%s - Player Name (eg. Alasdair Garvie)> is not showing enough potential to be considered a sound long term investment.\n\nHe feels that you made the correct decision in transfer listing the player."},
    {159, "<%s - Coach Name (eg. Callum Rennie)> feels young <%s - Player Name (eg. Alasdair Garvie)>{} is not showing enough potential to be considered a sound long term investment."},
    {160, "At this present time, <%s - Coach Name (eg Callum Rennie)> feels that <%s - Player Name (eg Rory Halkett)> has not been at the club long enough to be able to pass comment."},
    {161, "<%s - Coach Name (eg. Callum Rennie)> believes that <%s - Player Name (eg. Alasdair Garvie)> has shown a great deal of potential.\n\nHe recommends that the talented {}<%s - position name eg Midfielder>{} is given his share of first team football in order to aid his development."},
    {162, "<%s - Coach Name (eg. Callum Rennie)> is a keen admirer of <%s - Player Name (eg. Alasdair Garvie)>{s} abilities.\n\nHe sees the {}<%s - position name eg Midfielder>{} as a key member of the squad already."},
    {163, "<%s - Coach Name (eg. Callum Rennie)> feels that with a combination of hard-work and good luck, {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> has the potential to become a very good player for this club."},
    {164, "<%s - Coach Name (eg. Callum Rennie)> feels {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is capable of becoming a class act for this club."},
    {165, "<%s - Coach Name (eg. Callum Rennie)> is concerned that young <%s - Player Name (eg. Alasdair Garvie)> has not progressed in the manner that we expected during his time with the club.\n\nHe feels you have made the right decision in placing the player on the transfer list."},
    {166, "<%s - Coach Name (eg. Callum Rennie)> is concerned that young <%s - Player Name (eg. Alasdair Garvie)> has not progressed in the manner that we expected during his time with the club.\n\nHe thinks you should consider placing this player on the transfer list."},
    {167, "<%s - Coach Name (eg. Callum Rennie)> reckons <%s - Player Name (eg. Alasdair Garvie)> is a versatile member of our squad."},
    {168, "<%s - Coach Name (eg. Callum Rennie)> reckons <%s - Player Name (eg. Alasdair Garvie)> is a useful member of our squad."},
    {169, "<%s - Coach Name (eg. Callum Rennie)> thinks that <%s - Player Name (eg. Alasdair Garvie)> is over-rated and will never be a consistant performer at this level."},
    {170, "<%s - Coach Name (eg. Callum Rennie)> wants you to keep a firm eye on {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> who is clearly a player with the football world at his feet."},
    {171, "<%s - Coach Name (eg. Callum Rennie)> does not feel that young {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is good enough to remain at the club.\n\nHe feels that you made the correct decision in transfer listing the player."},
    {172, "Presently, <%s - Coach Name (eg Callum Rennie)> feels that veteran <%s - Player Name (eg Rory Halkett)> has not been with the side long enough for him to compile a balanced report."},
    {173, "In his report, <%s - Coach Name (eg. Callum Rennie)> feels that <%s - Player Name (eg. Alasdair Garvie)> is no longer of any use.\n\nBecause of this he thinks you are correct to transfer list the player."},
    {174, "In his report, <%s - Coach Name (eg. Callum Rennie)> feels that <%s - Player Name (eg. Alasdair Garvie)> is no longer of any use as a player.\n\nHe feels that maybe it is time for <%s - Player Name (eg. Garvie)> to concentrate on his off-field activities."},
    {175, "In his report, <%s - Coach Name (eg. Callum Rennie)> feels that <%s - Player Name (eg. Alasdair Garvie)> is no longer of any use and should be asked to leave the club."},
    {176, "<%s - Coach Name (eg. Callum Rennie)> believes that ageing <%s - Player Name (eg. Alasdair Garvie)> has seen better days and should not be so active in the first team.\n\nHe would however recommend retaining the players services in order to lend depth to the squad."},
    {177, "<%s - Coach Name (eg. Callum Rennie)> believes that ageing <%s - Player Name (eg. Alasdair Garvie)> has seen better days and should not be so active in the first team."},
    {178, "<%s - Coach Name (eg. Callum Rennie)> believes that ageing <%s - Player Name (eg. Alasdair Garvie)> has a lot more to offer the team than we are currently allowing him"},
    {179, "<%s - Coach Name (eg. Callum Rennie)> is a big fan of veteran <%s - Player Name (eg. Alasdair Garvie)> who despite his age still has wonderful talent."},
    {180, "<%s - Coach Name (eg. Callum Rennie)> reckons <%s - Player Name (eg. Alasdair Garvie)> is a useful member of our squad, whose experience is an asset to the club."},
    {181, "<%s - Coach Name (eg Callum Rennie)> is unable to file a report on <%s - Player Name (eg Rory Halkett)> until he been with us a little longer."},
    {182, "<%s - Coach Name (eg. Callum Rennie)> is concerned that <%s - Player Name (eg. Alasdair Garvie)> has been a part of the club for a reasonable period and is not progressing at an acceptable rate.\n\nHe feels that you have made the right decision in placing the player on the transfer list."},
    {183, "<%s - Coach Name (eg. Callum Rennie)> is concerned that <%s - Player Name (eg. Alasdair Garvie)> has been a part of the club for a reasonable period and is not progressing at an acceptable rate.\n\nHe believes this player should be placed on the transfer list."},
    {184, "<%s - Coach Name (eg. Callum Rennie)> believes that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is capable of fighting for a place in the first team."},
    {185, "<%s - Coach Name (eg. Callum Rennie)> is a keen admirer of <%s - Player Name (eg. Alasdair Garvie)>.\n\nHe is confident that the {}<%s - position name eg Midfielder>{s} presence in the first team is of great benefit to the club."},
    {186, "<%s - Coach Name (eg. Callum Rennie)> believes that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)>{s} versatility is an invaluable asset for the club."},
    {187, "<%s - Coach Name (eg. Callum Rennie)> believes that {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is playing an important role for the club."},
    {188, "<%s - Coach Name (eg. Callum Rennie)> reckons {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> must start to fulfil his potential soon in order to achieve what he is capable of achieving."},
    {189, "<%s - Coach Name (eg. Callum Rennie)> feels <%s - Player Name (eg. Alasdair Garvie)> has developed as far as possible and can get no better.\n\nHe feels you are correct in making this player available for transfer."},
    {190, "<%s - Coach Name (eg. Callum Rennie)> feels <%s - Player Name (eg. Alasdair Garvie)> has developed as far as possible and can get no better."},
    {191, "<%s - Coach Name (eg. Callum Rennie)> reckons <%s - Player Name (eg. Alasdair Garvie)> is an alien scout attempting to determine if the earth is ripe for invasion, the FBI have been informed."},
    {194, "<%s - Coach Name (eg. Callum Rennie)> feels young <%s - Player Name (eg. Alasdair Garvie)>{} is not showing enough potential to be considered a sound long term investment.\n\nHe feels you made the right decision in allowing the player to leave the club."},
    {195, "<%s - Coach Name (eg. Callum Rennie)> feels young <%s - Player Name (eg. Alasdair Garvie)>{} is not showing enough potential to be considered a sound long term investment.\n\nHe feels you made the right decision when you transfer-listed the player."},
    {196, "<%s - Coach Name (eg. Callum Rennie)> is of the opinion that <%s - Player Name (eg. Alasdair Garvie)> is not good enough to play for {}<%s - Club Name eg Barcelona>{}.\n\nHe feels that you have made the right decision in making the player available for transfer."},
    {197, "<%s - Coach Name (eg. Callum Rennie)> is a keen admirer of <%s - Player Name (eg. Alasdair Garvie)> whom he regards as one to watch for the future.\n\nHowever he does not believe that the young {}<%s - position name eg Midfielder>{} is ready for first team football at the club just yet."},
    {198, "<%s - Coach Name (eg. Callum Rennie)> does not believe that young {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> is good enough to remain at this club."},
    {199, "<%s - Coach Name (eg. Callum Rennie)> feels you are over-rating young {}<%s - position name eg Midfielder>{} <%s - Player Name (eg. Alasdair Garvie)> and the player is not good enough to remain at the club."},
    {201, "%s reminds you that %s is not reporting for training currently.\n\nHe feels that any player with this sort of attitude should be transferred elsewhere as soon as possible."},
};

// Searches the list from the start and gives null for a key without text, which includes the 0 of
// rows that want no sentence. The caller has to test for that.
const char* sentence_text(int key)
{
    for (const SENTENCE& s : sentences)
        if (s.key == key) return s.text;
    return nullptr;
}

}  // namespace

// Returns the key of the first row that holds. With contact 1, age class 2, a = 0x0004, p = 0x0004
// and neither absence nor departure, the absence, loan and young-player rows fail, then CON&1
// AGE&2 A&10 fails, and CON&1 AGE&2 A&C holds and gives 53.
int COACH::choose_sentence(const COACH_REPORT_FACTS& facts)
{
    for (const SENTENCE_ROW& row : sentence_rows)
        if (row_holds(row.when, facts)) return row.key;
    // Reached only if no row holds, which the unconditional last row of the list prevents. A
    // result of 0 therefore comes from a row with key 0.
    return 0;
}

// Lists the keys in table order, leaving out 0. A key used by several rows, such as 54, appears
// once for each of them, and rows that can never fire are included, so this is not a list of the
// distinct or reachable sentences.
std::vector<int> COACH::sentence_keys_in_table()
{
    std::vector<int> keys;
    for (const SENTENCE_ROW& row : sentence_rows)
        if (row.key) keys.push_back(row.key);
    return keys;
}

// The number of days a player must have been at his club before the coach offers a full opinion;
// judge_player compares the days since his arrival with it. Fame brings it to 0, and a loan or a
// better coach shortens it. The variation comes from the two ids and not from chance, so the same
// pair differs only when ability, fame or contract changes.
int COACH::get_contact_days_needed(const STAFF* coach, const STAFF* player)
{
    // A missing person is reported as an error and answered with 180 days, far above what the
    // normal path gives, so the coach counts as not knowing the player yet.
    if (!coach || !player) {
        REPORT_ERROR();
        return 180;
    }
    const PLAYER* record = player_record(player);
    if (record && reports::is_famous(*record)) return 0;
    const NON_PLAYER* staff = non_player_record(coach);
    const int ability = staff ? staff->current_ability : 0;
    // Better coaches need less time: ability 150 gives 5 days, 100 gives 10 and 80 gives 15. A
    // coach without a staff record counts as ability 0 and also needs 15.
    const int base = ability > 140 ? 5 : ability > 80 ? 10 : 15;
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const STAFF_CONTRACT* main = contracts.get_contract(*player);
    // The loan contract is looked up only when there is a main contract; a player on loan is
    // judged after the base days alone, without the longer wait below.
    if (main && service<CONTRACT_LOOKUP_CALLS>().get_loan_contract(*player)) return base;
    // Contracts of type 5 need only 0 to 9 days with non-negative ids, whatever the coach's
    // ability.
    if (main && main->get_type() == 5) return (coach->id + player->id) % 10;
    // With ids 120 and 250 the sum 370 leaves 20 modulo 35; with a base of 10 that makes 60 days.
    // For non-negative ids the result lies between 35 and 79.
    return (coach->id + player->id) % 35 + base + 30;
}

// Gives exactly one of the bits 1, 2, 4, 8 and 16, which the rows test with AGE. The masks there
// are hex, so AGE&10 means the 16 returned here and not 10.
int COACH::get_age_class(const STAFF& player)
{
    const PLAYER* record = player_record(&player);
    // The limit depends on the player's record where there is one; without it 28 is assumed.
    const int limit = record ? reports::natural_age_limit(*record) : 28;
    // Old means more than 15 per cent over the limit, reckoned in whole numbers. With a limit of
    // 28 the product is 3220, so 32 years (3200) are not yet old and 33 years (3300) are. From 35
    // on a player is old whatever his limit. This test comes first and so wins over the classes
    // below.
    if (player.age * 100 > limit * 115 || player.age > 34) return 4;
    if (player.age < 18) return 1;
    if (player.age < 24) return 2;
    // Reached only from 24 years on and below the old class: one cap or a reputation above 6000
    // separates the established player (16) from the others (8).
    if (player.international_caps > 0 || (record && record->current_reputation > 6000)) return 16;
    return 8;
}

// Fills a with the verdict on present ability and p with that on potential, as the bits that the A
// and P conditions test. Ratings are measured against the standard s of the coach's club, sorted
// into bands and then moved by squad status, match runs, form and squad size. The order matters,
// as each later step changes the bits left by the one before. Random spread means that two calls
// for the same pair can differ.
void COACH::judge_player(const STAFF* coach, const STAFF* player, int& a, int& p)
{
    // Both results are cleared before any return, so a caller never sees old bits. All zero means
    // that no verdict was possible.
    a = 0;
    p = 0;
    const PLAYER* record = player_record(player);
    const NON_PLAYER* staff = non_player_record(coach);
    // The lookups above cope with null persons, so this one test covers the coach, the player and
    // a person without a player record.
    if (!coach || !player || !record) return;
    DATABASE_TABLES& t = database_tables();
    const int e = game_state().today.days_since(DATE(player->club_joined));
    // Too few days at the club mark both verdicts. This stands before the contract check, so the
    // marks survive when the function returns early there. The bit in a leads to the sentences in
    // which the coach asks for more time, and either bit keeps the personality paragraph out of
    // the report.
    if (e < get_contact_days_needed(coach, player)) {
        a |= 0x0010;
        p |= 0x0020;
    }
    // This is the coach's club, which sets the standard. The contract below is the one with the
    // club of the player's main contract, which can be another club.
    CLUB* club = t.clubs.get(coach->club);
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const STAFF_CONTRACT* main = contracts.get_contract(*player);
    const CLUB* main_club = main ? t.clubs.get(main->club) : nullptr;
    const STAFF_CONTRACT* contract = main_club ? contracts.get_contract_with_club(*player, *main_club) : nullptr;
    // Without a club to measure against or a contract to read the status from there is no rating;
    // only the contact bits may be set by now.
    if (!club || !contract) return;
    // The standard the club expects, drawn towards the market's quality target by the coach's judgement.
    const SCOUTING_SERVICES& scouting = service<SCOUTING_SERVICES>();
    // The floor of 1750 keeps the marks derived from s from falling to nothing at a very weak
    // club, where every player would otherwise look outstanding.
    std::int32_t s = std::max<std::int32_t>(scouting.get_club_player_standard(*club, nullptr, nullptr), 1750);
    const std::int32_t target = service<TRANSFER_MARKET_SERVICES>().get_shortlist_standing(*club);
    // A target of 0 or less leaves the club's own standard as it is.
    if (target > 0) {
        // The standing is cut to 32767 before narrowing, because a larger number would not fit
        // into the 16 bits that the standard's function takes by pointer.
        const std::int16_t base = static_cast<std::int16_t>(std::min<std::int32_t>(target, 32767));
        const std::int32_t s2 = scouting.get_club_player_standard(*club, nullptr, &base);
        // The coach's value sets the weight of the second standard: 10 gives 0.025 * 10 + 0.25 =
        // 0.5, so 5000 and 6000 blend to 5500. A value of 20 gives 0.75 and moves the result to
        // 5750.
        const double f = 0.025 * coach->personal_87 + 0.25;
        s = truncate((1 - f) * s + f * s2);
    }
    // Ability and potential as the coach sees them, each with its own spread.
    // Rated over every position, as the market rates a squad against the same standard.
    const MATCH_SERVICES& match = service<MATCH_SERVICES>();
    // Ability and potential go through the same rating call and differ only in the options, so
    // both are on one scale and can be compared with the same s. The coach's id is passed along
    // with the player.
    auto score = [&](int options) { return match.get_player_position_rating(*player, 0xFFFF, options, club->id, -1, coach->id); };
    // Subtracting one draw from another gives an error that goes either way and centres on zero.
    // Potential draws its own pair below, so ability can be overrated while potential is
    // underrated.
    std::int32_t r = score(7810) + random_number(500) - random_number(500);
    std::int32_t q = 0;
    // Potential is rated only up to 23 years; for older players q stays 0.
    if (player->age <= 23) {
        q = score(7938) + random_number(500) - random_number(500);
        // A low present rating casts doubt on the potential: below 3250 it loses a tenth, and
        // between 3250 and 5000 it loses a twentieth once the player is over 19.
        if (r < 3250) q = truncate(q * 0.9);
        else if (r < 5000 && player->age > 19) q = truncate(q * 0.95);
        // Poor speed cuts the potential in proportion. A sum of 12 gives 12 / 48 + 0.5 = 0.75; at
        // 24 the factor would be exactly 1, so there is no jump where the cut ends.
        const int m = record->acceleration + record->pace;
        if (m < 24) q = truncate(q * (m / 48.0 + 0.5));
        // The five physical and effort attributes work in the same way: a sum of 40 gives 0.4 +
        // 0.5 = 0.9, and at 50 the factor reaches 1.
        const int b = record->work_rate + record->teamwork + record->strength + record->stamina + record->jumping;
        if (b < 50) q = truncate(q * (b * 0.01 + 0.5));
        // At most one bonus applies, the largest whose two conditions hold. Sums of 80 and 32 give
        // 1.2; 80 and 28 miss the speed mark for that and give 1.1; 60 and 28 give 1.05.
        if (b > 75 && m > 30) q = truncate(q * 1.2);
        else if (b > 65 && m > 24) q = truncate(q * 1.1);
        else if (b > 50 && m > 24) q = truncate(q * 1.05);
    }
    const int status = contract->get_squad_status();
    // The coach leans towards the standing the player already has: if he falls short of what his
    // squad status asks, his rating rises by a tenth. Status values outside 1 to 5 get no such
    // help.
    if (status >= 1 && status <= 5) {
        // Status 1 asks for 1.2 times the standard, 4 and 5 for 0.8 and the others for the
        // standard itself. With s = 5000 and status 1 the mark is 6000, so a rating of 5500 is
        // raised to 6050 and passes it.
        const double mark = status == 1 ? 1.2 * s : (status == 4 || status == 5) ? 0.8 * s : s;
        if (r < mark) r = truncate(r * 1.1);
        // For potential only status 1 raises the mark; 4 and 5 are measured against the full
        // standard here, unlike for ability.
        const double q_mark = status == 1 ? 1.2 * s : s;
        if (q < q_mark) q = truncate(q * 1.1);
    }
    // A well-known name helps a little: above a reputation of 6250 the rating gains a twentieth,
    // unless it is already in the top band.
    if (record->current_reputation > 6250 && r < 1.2 * s) r = truncate(r * 1.05);
    const int coach_ability = staff ? staff->current_ability : 0;
    // Whether the coach sees through a poor rating depends on his ability and a threshold from 80
    // to 119 fixed by the player's id. Player 130 leaves 10 modulo 40, so a coach must be above 90
    // for him. No chance is involved, so the same coach stays sharp or blind about the same
    // player.
    const bool sharp = coach_ability > player->id % 40 + 80;
    // A sharp coach corrects the rating of a truly able player that came out low. With s = 6000, a
    // rating of 5000 is below 0.9 * s = 5400 and rises to about 5750 when the ability is above
    // 145.
    if (record->current_ability > 145 && sharp && r < 0.9 * s) r = truncate(r * 1.15);
    else if (record->current_ability > 125 && sharp && r < 0.8 * s) r = truncate(r * 1.1);
    // Exactly one band bit is set. With s = 5000: 6100 gives 0x0008, 5500 gives 0x0004, 4700 gives
    // 0x0200, 4200 gives 0x0002 and 3900 gives 0x0001. The comparisons are strict, so a rating
    // equal to the standard falls into 0x0200. The later steps rely on these bits and move them.
    a |= r > 1.2 * s ? 0x0008 : r > s ? 0x0004 : r > 0.9 * s ? 0x0200 : r > 0.8 * s ? 0x0002 : 0x0001;
    if (player->age <= 24) {
        // Potential uses the same marks, with 0x0100 as the band just under the standard. The two
        // lowest bands are kinder to young newcomers: between 0.8 and 0.9 of s a player under 20
        // with fewer than 710 days at the club gets 0x0100 instead of 0x0002. Below that, he
        // escapes 0x0001 with under 1050 days if younger than 20, or under 710 days if younger
        // than 23.
        if (q > 1.2 * s) p |= 0x0008;
        else if (q > s) p |= 0x0004;
        else if (q > 0.9 * s) p |= 0x0100;
        else if (q > 0.8 * s) p |= e < 710 && player->age < 20 ? 0x0100 : 0x0002;
        else p |= (e < 1050 && player->age < 20) || (e < 710 && player->age < 23) ? 0x0002 : 0x0001;
    } else {
        // Above 24 the potential is not rated. The assignment replaces everything in p, including
        // the 0x0020 set for short contact, while the matching 0x0010 in a remains.
        p = 0x0010;
    }
    const int judgement = coach->determination;      // byte 88
    const int discipline = coach->personal_89[1];    // byte 90
    // A player of status 1 or 2 is not called clearly poor. If he was and both of the coach's
    // values are above 10, bit 0x0100 records the contradiction as well; the rows with A&100
    // mostly lead to sentences that call him over-rated or over-exposed.
    if (status == 1 || status == 2) {
        if (a & 0x0001) {
            soften(a);
            if (judgement > 10 && discipline > 10) a |= 0x0100;
        }
        soften(p);
    } else if (status == 3 && (discipline < 10 || judgement < 10)) {
        soften(a);
        soften(p);
    }
    // A player picked for more than one match running gets the benefit of the doubt. If the status
    // has already softened the verdict, this changes nothing.
    if (contract->played_match_run > 1) {
        soften(a);
        soften(p);
    }
    // Form in his senior club matches.
    const PLAYER_STATS_SERVICES& stats = service<PLAYER_STATS_SERVICES>();
    // Both figures come from the same scope. Below, g only decides whether there is enough to go
    // on, and v is what is compared with the average.
    const double g = stats.get_stat(*record, stat_scope_senior_club, 1, 6.5);
    const double v = stats.get_stat(*record, stat_scope_senior_club, 17, 6.5);
    const double mean = stats.get_average_rating(0);
    if (g > 2) {
        // Clearly good form moves a low verdict up further than soften does. With a mean of 6.8 a
        // value of 7.4 lifts ability from 0x0001 to 0x0200 or from 0x0002 to 0x0004, and potential
        // from 0x0001 to 0x0100 or from 0x0002 to 0x0004. A value of 7.1 is only 0.3 above the
        // mean and merely softens. The else branches matter: a verdict moves once, not twice.
        if (v > mean + 0.5) {
            if (a & 0x0001) a = (a & ~0x0001) | 0x0200;
            else if (a & 0x0002) a = (a & ~0x0002) | 0x0004;
            if (p & 0x0001) p = (p & ~0x0001) | 0x0100;
            else if (p & 0x0002) p = (p & ~0x0002) | 0x0004;
        } else if (v > mean + 0.25) {
            soften(a);
            soften(p);
        }
    }
    // Applies to regular players: more than 5 in g with fewer than three matches missed in a row,
    // or more than two played in a row. The second test can let in a player with a low g.
    if ((g > 5 && contract->missed_match_run < 3) || contract->played_match_run > 2) {
        // Here the fixed mark 7 counts, not the average. Either low ability bit is exchanged for
        // 0x0020, after which conditions such as A&1 and A&2 no longer hold for him.
        if (v > 7) {
            if (a & 0x0001) a = (a & ~0x0001) | 0x0020;
            else if (a & 0x0002) a = (a & ~0x0002) | 0x0020;
        } else if (a & 0x0001) {
            // A regular still rated clearly poor depends on the coach. Values 12 and 17 pass both
            // marks and give 0x0002 with 0x0100; 10 and 8 only soften it to 0x0002; 8 and 4
            // replace the bit by 0x0020. In every case 0x0001 is gone afterwards.
            if (judgement < 11 || discipline < 16) {
                if (judgement > 9 || discipline > 5) soften(a);
                else a = (a & ~0x0001) | 0x0020;
            } else {
                a = (a & ~0x0001) | 0x0002 | 0x0100;
            }
        }
    }
    // The listing is the one by the coach's club. The bit chooses the sentences in which he
    // comments on the decision to list the player.
    if (is_transfer_listed_by_club(player, club)) a |= 0x0040;
    // Rows with A&80 are those for old players of little use, where the coach suggests that he
    // concentrate on his activities off the field.
    if (player->club_job != 11) a |= 0x0080;
    // A loan or a contract of type 5 sets the bit that the decision list tests right after
    // absence, ahead of all contact classes. Such a player gets the sentences about whether to
    // sign him for good.
    if (service<CONTRACT_LOOKUP_CALLS>().get_loan_contract(*player) || contract->get_type() == 5) p |= 0x0040;
    const int versatility = record->goalkeeper_rating + record->sweeper_rating + record->defender_rating +
                            record->defensive_midfielder_rating + record->midfielder_rating +
                            record->attacking_midfielder_rating + record->striker_rating + record->right_side_rating +
                            record->left_side_rating + record->centre_rating + record->free_role_rating;
    // The eleven position and side ratings must add up to more than 95, an average above 8.6,
    // before the player counts as versatile. The bit leads to the sentences that praise his
    // versatility.
    if (versatility > 95) p |= 0x0080;
    // With fewer than 15 players the coach cannot afford to write anyone off. As the last step
    // this covers a clearly poor verdict that survived everything above.
    if (count_club_squad_players(club, 0, 0) < 15) {
        soften(a);
        soften(p);
    }
}

// Makes the verdict and sends it as a news item to the manager of the coach's club. It returns 0
// when a club or the player record cannot be found, when there is no news store, or when sending
// fails. The player's own club may differ from the coach's.
int COACH::file_report(const STAFF* coach, const STAFF* player)
{
    DATABASE_TABLES& t = database_tables();
    const CLUB* club = coach ? t.clubs.get(coach->club) : nullptr;
    const CLUB* player_club = player ? t.clubs.get(player->club) : nullptr;
    const PLAYER* record = player_record(player);
    if (!club || !player_club || !record) return 0;
    int a = 0, p = 0;
    // The single call for this report. Its random part would give another verdict on a second
    // call, so the bits are stored in the item and the text is written from them.
    judge_player(coach, player, a, p);
    NEWS_ITEM item(coach_report_news_type);
    // The field numbers are a fixed layout that get_report_text reads by the same numbers. Each
    // person takes his id followed by his name fields, which start at 1 for the coach and at 5 for
    // the player; the next id or value follows at 4 and 8.
    item.set_field(0, coach->id);
    set_name_fields(item, 1, *coach);
    item.set_field(4, player->id);
    set_name_fields(item, 5, *player);
    // Contact and age class are taken as they are today. Computed on reading instead, they could
    // move the player into another group of sentences as time passes.
    item.set_field(8, reports::contact_class(*player));
    item.set_field(9, get_age_class(*player));
    item.set_field(10, a);
    item.set_field(11, p);
    std::int32_t good = 0, bad = 0;
    // Gives two separate sets, kept in fields 12 and 13 because the text may show the first and
    // hold back the second.
    service<SCOUTING_SERVICES>().judge_player_personality(*coach, *player, good, bad);
    item.set_field(12, good);
    item.set_field(13, bad);
    item.set_field(14, get_player_strength_flags(player, club));
    item.set_field(15, get_player_weakness_flags(player, club));
    item.set_field(16, get_player_position_flags(player));
    // Age and the reputation of the player's club are kept for the personality paragraph, again as
    // they were on the day of the report.
    item.set_field(17, player->age);
    item.set_field(18, player_club->reputation);
    // The coach's club, not the player's: its name fills the club placeholder and its id serves
    // the link in the body.
    item.set_field(19, club->id);
    // An arranged transfer is what the decision list calls LEAV, and the absence below is ABS.
    // Both are stored as plain 1 or 0.
    item.set_field(20, service<TRANSFER_SERVICES>().is_transfer_arranged(*player) ? 1 : 0);
    item.set_field(21, service<AWOL_CALLS>().is_awol(*player) ? 1 : 0);
    item.set_field(22, t.non_players.get(player->non_player) ? 1 : 0);
    NEWS* news = get_news();
    return news && news->send_to_club_manager(&item, club) ? 1 : 0;
}

namespace {

// What one placeholder of a sentence takes, by its label.
enum class SLOT { coach, player, player_short, position, club };

// Decides from the label's words which name a placeholder takes. The comparison respects case and
// the order counts: coach, position and club are recognised first, and whatever no test catches is
// the player's full name.
SLOT slot_of(std::string_view label)
{
    if (label.find("Coach") != std::string_view::npos) return SLOT::coach;
    if (label.find("position") != std::string_view::npos) return SLOT::position;
    if (label.find("Club") != std::string_view::npos) return SLOT::club;
    // Three spellings in the texts ask for the short name: the word Short, or an example that is a
    // surname alone, with or without brackets. The text searched for includes the "eg" right
    // before the surname, so examples with a full name do not match and stay with the long form.
    if (label.find("Short") != std::string_view::npos || label.find("eg. Garvie)") != std::string_view::npos ||
        label.find("eg Garvie") != std::string_view::npos)
        return SLOT::player_short;
    return SLOT::player;
}

// Holds pointers to strings owned by the caller, which must stay alive until the sentence has been
// written. The members are filled by position, so their order must match the list in
// get_report_text.
struct REPORT_NAMES {
    const char* coach;
    const char* player;
    const char* player_short;
    const char* position;
    const char* club;
    // The grammar that goes with position; the other names have none here and use GRAMMAR_UNKNOWN.
    int position_grammar;
};

// The sentence with its placeholders filled in order and each grammar slot given the grammar of the
// placeholder it dresses.
void fill_sentence(reports::PARAGRAPH& out, const char* format, const REPORT_NAMES& names)
{
    // Filled with empty strings because five of them are always handed on: a sentence with two
    // placeholders leaves the rest empty and not null.
    const char* strings[6] = {"", "", "", "", "", ""};
    // Not initialised; only the first n_grammar entries have a value, so the count must go along
    // with the array.
    int grammar[8];
    int n_strings = 0, n_grammar = 0;
    SLOT last = SLOT::coach;
    std::string_view f(format);
    // Goes through the format once and collects two lists, the strings in the order of their
    // placeholders and the grammars in the order of their slots. The format itself is not changed;
    // write_slots puts both into it afterwards.
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f.compare(i, 3, "<%s") == 0) {
            const std::size_t close = f.find('>', i);
            // The label is everything up to the closing bracket, or to the end of the text if
            // there is none. It is remembered in last for the grammar slots that follow.
            last = slot_of(f.substr(i, close == std::string_view::npos ? f.npos : close - i));
            const char* value = last == SLOT::coach ? names.coach : last == SLOT::position ? names.position
                                : last == SLOT::club ? names.club : last == SLOT::player_short ? names.player_short
                                                                  : names.player;
            if (n_strings < 6) strings[n_strings++] = value;
            // Jumps to the closing bracket so that nothing inside the label is taken for a slot.
            if (close != std::string_view::npos) i = close;
        } else if ((f[i] == '{' || f[i] == '[') && n_grammar < 8) {
            // A slot before a placeholder dresses the next one, a slot after it the last.
            const bool before = f.compare(i, 4, "{}<%") == 0 || f.compare(i, 4, "[]<%") == 0;
            // In a text with {} directly before the position label, {} directly after it and then
            // a space and the player, the first slot looks ahead and finds the position. The
            // second is followed by a space, so it falls back to last, which is the position too.
            // Both get its grammar, and a {s} after the coach's name gets GRAMMAR_UNKNOWN.
            SLOT dressed = last;
            if (before) {
                // Looks ahead without moving i or changing last; the loop reaches the placeholder
                // itself later and takes its string then.
                const std::size_t close = f.find('>', i);
                dressed = slot_of(f.substr(i, close == std::string_view::npos ? f.npos : close - i));
            }
            grammar[n_grammar++] = dressed == SLOT::position ? names.position_grammar : GRAMMAR_UNKNOWN;
        }
    }
    reports::write_slots(out, format, grammar, n_grammar, strings[0], strings[1], strings[2], strings[3], strings[4]);
}

}  // namespace

// Writes the headline when full is 0 and the body otherwise, from the fields that file_report
// stored. The body is the coach's sentence followed, for promising players he knows well enough,
// by a paragraph on personality. The result is that of setting the text; the links added later do
// not affect it.
int COACH::get_report_text(const NEWS_ITEM& item, int full, COMP_TEXT& text)
{
    DATABASE_TABLES& t = database_tables();
    const ITEM_NAME coach_short = name_from_fields(item, 0, 1, 5);
    const ITEM_NAME player_short = name_from_fields(item, 4, 5, 5);
    // The headline needs only the two short names, so it returns before any sentence is chosen.
    // Each link receives the same string that the text printed.
    if (!full) {
        const int result = say(text, "<%s - Coach Name (eg. Callum Rennie)> files his report on <%s - Player Name (eg. Colin Tarbet)>",
                               GRAMMAR_UNKNOWN, coach_short.text, player_short.text);
        add_person_link(text, item, 0, 1, coach_short.text);
        add_person_link(text, item, 4, 5, player_short.text);
        return result;
    }
    const ITEM_NAME coach = name_from_fields(item, 0, 1, 1);
    const ITEM_NAME player = name_from_fields(item, 4, 5, 1);
    // May be null, in which case the club placeholder stays empty and no club link is added.
    const CLUB* club = t.clubs.get(item.get_field(19));
    COACH_REPORT_FACTS facts;
    // The facts come from the stored fields, so the report keeps its wording even after the player
    // has left, returned or grown older. Only the language is asked for now.
    facts.absent = item.get_field(21) != 0;
    facts.leaving = item.get_field(20) != 0;
    // No language set counts as English. This matters only for an absent player, who gets key 201
    // in English and key 29 in other languages.
    facts.english = get_language() == LANGUAGE_ENGLISH || get_language() == LANGUAGE_NONE;
    facts.age = item.get_field(9);
    facts.contact = item.get_field(8);
    facts.a = item.get_field(10);
    facts.p = item.get_field(11);
    facts.player = item.get_field(4);
    const int key = choose_sentence(facts);
    reports::PARAGRAPH sentence;
    // This text has bare %s placeholders and no grammar slots, so it is printed directly; snprintf
    // cuts it at the size of the paragraph.
    if (key == 201) {
        // Written as it stands, without translation.
        std::snprintf(sentence.text, sizeof sentence.text, "%s reminds you that %s is not reporting for training currently.\n\nHe feels that any player with this sort of attitude should be transferred elsewhere as soon as possible.",
                      coach.text, player.text);
    } else if (const char* format = sentence_text(key)) {
        char position[64] = "";
        const int positions = item.get_field(16);
        // Two steps on one buffer: the first writes the position and gives its grammar, the second
        // receives both together with the strengths from field 14 and returns the grammar that
        // counts. They cannot change places.
        int grammar = get_position_description(positions, position, sizeof position, 0);
        grammar = get_player_style_description(item.get_field(4), positions, item.get_field(14), position, sizeof position, grammar);
        // Given in the order of the struct: coach, player, short player name, position, club,
        // grammar. The buffers are local to this function and outlive the call below.
        const REPORT_NAMES names{coach.text, player.text, player_short.text, position, club ? club->name : "", grammar};
        fill_sentence(sentence, format, names);
    }
    reports::PARAGRAPH personality;
    const int a = facts.a, p = facts.p;
    // Personality is described only when neither contact bit is set and ability or potential is at
    // least at the club's standard. With a = 0x0002 and p = 0x0004 the paragraph appears; with a =
    // 0x0200 and p = 0x0100 it does not, because neither has 0x0004 or 0x0008.
    if (!(p & 0x20) && !(a & 0x10) && ((a | p) & 0xC)) {
        const std::int32_t person = item.get_field(4);
        const auto& runtime = game_state().staff_runtime;
        // The player's id is checked against the size of the table before it is used as an index.
        // An id outside it counts as not revealed, and the second set of traits is then passed as
        // 0.
        const bool revealed = person >= 0 && static_cast<std::size_t>(person) < runtime.size() &&
                              (runtime[static_cast<std::size_t>(person)].flags & 0x40) != 0;
        // The traits, club reputation and age are those of the day of the report, but whether the
        // second set is shown depends on the flag now, so the paragraph can grow after the report
        // was filed.
        service<SCOUTING_SERVICES>().describe_player_personality(item.get_field(12), revealed ? item.get_field(13) : 0,
                                                                 item.get_field(18), item.get_field(17), personality.text,
                                                                 sizeof personality.text, coach_short.text, player_short.text);
    }
    char body[4096] = "";
    // The sentence comes first and the personality after it; both have to fit into the 4096 bytes
    // of the body.
    reports::join(body, sizeof body, {sentence.text, personality.text});
    const int result = text.set_text(body);
    // The player is linked under both forms of his name, because some sentences print the short
    // one and the personality paragraph receives only short names. The coach is linked here under
    // his full name.
    add_person_link(text, item, 0, 1, coach.text);
    add_person_link(text, item, 4, 5, player.text);
    add_person_link(text, item, 4, 5, player_short.text);
    // Links the club only when the record found really carries the stored id.
    if (club && club->id == item.get_field(19)) add_club_link(text, club);
    return result;
}
