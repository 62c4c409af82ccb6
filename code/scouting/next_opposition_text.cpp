// The scout's end report on the next opponent: its key players and their traits, its squad judgements, and the
// report text written from them when the news item is read.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/date.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/database/squad_checks.h"
#include "code/scouting/next_opposition.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

namespace {

// Turns what a scout knows about the next opponent into three paragraphs of prose, and supplies
// the inputs for them: trait flags worked out for a player, a sort order for key players and
// eleven yes/no judgements of a squad. The report function formats each paragraph into its own
// buffer and then joins the non-empty ones with blank lines. The third paragraph depends on the
// side's class: from class 2 up it looks for a key player before falling back on the squad
// profile, and below that it describes a weakness. Records reach the text best first, because the
// first one decides which sentences are open. The paragraph writers keep no state between calls;
// the persons they name travel in a small list that is copied to the caller at the end.
constexpr int U = GRAMMAR_UNKNOWN;

// Only the exact value 20 counts, so a player rated 19 in a position gets no positional flag from
// it.
bool natural(std::int8_t rating) { return rating == 20; }

// Filters the records by one positional flag and keeps their order, so the first copy is the best
// of its kind when the input is sorted best first. The three public selectors differ only in the
// flag they pass.
int select_with(int count, const KEY_PLAYER* records, KEY_PLAYER* out, std::int32_t flag)
{
    if (!records || !out || count <= 0) return 0;
    const std::int32_t people = database_tables().staff.size();
    int copied = 0;
    for (int i = 0; i < count; ++i) {
        const std::int32_t flags = records[i].flags, id = records[i].staff_id;
        // Injured players are dropped here, so the sentences built on the selected lists treat
        // their players as available. The id must lie inside the staff table, from 0 to one below
        // its size.
        if (!(flags & flag) || (flags & key_trait::injured) || id < 0 || id >= people) continue;
        out[copied++] = records[i];
    }
    return copied;
}

// A club's name as the report writes it, with its grammar byte.
struct CLUB_NAME {
    char text[32] = {};
    int g = U;
};

// A null club gives an empty text with the unknown grammar byte, so callers can format the result
// without a test of their own.
CLUB_NAME name_of(const CLUB* club)
{
    CLUB_NAME n;
    if (!club) return n;
    std::memcpy(n.text, club->short_name, sizeof club->short_name);
    // The copy takes the whole fixed-size field, which need not hold a terminator when the name
    // fills it, so one is written just behind it. The text buffer must therefore stay longer than
    // the field.
    n.text[sizeof club->short_name] = 0;
    n.g = club->short_name_attribute;
    return n;
}

// A key player's name (the full name) and his surname, from his record's name ids.
struct PLAYER_NAME {
    char full[128] = {};
    char surname[128] = {};
};

// Both forms come from the same three name ids; only the format number differs, 1 for the full
// name and 5 for the surname. The result holds its own copies, so it can be passed on as a
// temporary.
PLAYER_NAME name_of(const KEY_PLAYER& key)
{
    PLAYER_NAME n;
    const std::int32_t first = key.first_name, second = key.second_name, common = key.common_name, id = key.staff_id;
    format_name_from_indexes(first, second, common, n.full, sizeof n.full, 1, id);
    format_name_from_indexes(first, second, common, n.surname, sizeof n.surname, 5, id);
    return n;
}

// Codes without a case, 0 and 3 among them, read as 4-4-2, so the caller always has a formation to
// print.
const char* formation_name(int code)
{
    switch (code) {
    case 1: return "5-3-2 Sweeper";
    case 2: return "5-3-2";
    case 4: return "4-3-3";
    case 5: return "4-2-4";
    case 6: return "3-5-2";
    case 7: return "4-1-2-1-2";
    case 8: return "4-5-1";
    case 9: return "3-4-3";
    default: return "4-4-2";
    }
}

// Picks the style from two values, each split into low (up to 5), middle (6 to 14) and high (15
// and up). The result is itself a format whose placeholder the caller must fill. Null means both
// values are in the middle band and no style is worth mentioning, for example 10 and 10.
const char* style_text(int a, int d)
{
    if (a > 14 && d > 14) return "an attacking<%s - COMMENT - Tactic style>";
    if (a > 14 && d <= 5) return "an attractive attacking<%s - COMMENT - Tactic style>";
    if (a <= 5 && d > 14) return "a cautious but direct<%s - COMMENT - Tactic style>";
    if (a <= 5 && d <= 5) return "a patient and defensive<%s - COMMENT - Tactic style>";
    // The four corner cases are gone by now, so a high first value means the second lies between 6
    // and 14: 16 and 10 give "an attacking".
    if (a >= 15) return "an attacking<%s - COMMENT - Tactic style>";
    if (a >= 6 && d >= 15) return "a direct<%s - COMMENT - Tactic style>";
    if (a >= 6 && d <= 5) return "a patient<%s - COMMENT - Tactic style>";
    // What reaches this test with a first value of 6 to 14 also has a second value of 6 to 14. A
    // lower first value, such as 3 with 10, goes on to "a defensive".
    if (a >= 6) return nullptr;
    return "a defensive<%s - COMMENT - Tactic style>";
}

// 1. The manager's (else the assistant's) formation and style. A manager without a non-player record reads as no
// manager: his club is expected to play 4-4-2.
void formation_paragraph(char* out, std::size_t size, const CLUB& their)
{
    const CLUB_NAME club = name_of(&their);
    const STAFF* boss = database_tables().staff.get(their.manager);
    // The test is on the non-player record, not just on the person, because the formation and
    // style are read from that record. A manager without one hands over to the assistant.
    if (!boss || !database_tables().non_players.get(boss->non_player))
        boss = database_tables().staff.get(their.assistant_manager);
    const NON_PLAYER* record = boss ? database_tables().non_players.get(boss->non_player) : nullptr;
    if (!record) {
        // The arguments of these messages come in two groups: first one grammar value for each
        // brace marker, in order of appearance, then one string for each name placeholder. The
        // club's value is given twice because a marker stands on both sides of its name.
        format_message(out, size, "{}<%s - Club Name (eg. Liverpool)>{} are expected to play a 4-4-2 formation.", club.g,
                       club.g, club.text);
        return;
    }
    char manager[128] = {}, style[100] = {};
    get_staff_name(boss, manager, sizeof manager, 1);
    const char* formation = formation_name(record->preferred_formation);
    if (const char* form = style_text(record->hidden_14[0], record->hidden_18[1])) {
        // The style is expanded into its own buffer first, since it carries a placeholder that
        // would otherwise be printed as plain text when it is inserted into the sentence.
        format_message(style, form, "");
        // The first marker follows the manager's name and gets the unknown grammar value; the next
        // two belong to the club.
        format_message(out, size,
                       "<%s - Manager Name (eg. Brantham)>{} normally prefers {}<%s - Club Name (eg. Liverpool)>{} to play <%s - Style (eg. an Attacking)> <%s - tactic name (eg. 442)> formation.",
                       U, club.g, club.g, manager, club.text, style, formation);
    } else {
        format_message(out, size,
                       "<%s - Manager Name (eg. Brantham)>{} normally prefers {}<%s - Club Name (eg. Liverpool)>{} to play a <%s - tactic name (eg. 442)> formation.",
                       U, club.g, club.g, manager, club.text, formation);
    }
}

// 2. The side's class, as strong as the scout finds it.
void class_paragraph(char* out, std::size_t size, int team_class, const std::int8_t* profile, const CLUB& our,
                     const CLUB& their)
{
    const CLUB_NAME c = name_of(&their);
    // The league-position value must be below -3 to count as poor: -4 does, -3 does not. It is a
    // signed byte, unlike the 0 or 1 flags around it.
    const bool hard = profile[profile_byte::hard_working] != 0, poor = profile[profile_byte::league_position] < -3;
    const std::int16_t ours = our.reputation, theirs = their.reputation;
    // Both comparisons are strict, so clubs of equal reputation make both false and the plainer
    // wording is used.
    const bool ours_weaker = ours < theirs, theirs_weaker = theirs < ours;
    const char* format = nullptr;
    switch (team_class) {
    case 0:
        format = !hard && ours_weaker ? "{}<%s - Club Name Short (eg. Wimbledon)>{} are a team that lack organisation."
                                      : "{}<%s - Club Name Short (eg. Scunthorpe)>{} have a pathetic team.";
        break;
    case 1:
        // A poor league position is tested first and hides the reputation wording for this class.
        format = poor ? "{}<%s - Club Name Short (eg. Wimbledon)>{s} poor position in the league is not unexpected as their squad lacks any players of real quality."
                 : !hard && ours_weaker ? "{}<%s - Club Name Short (eg. Wimbledon)>{} are a team that lack commitment."
                                        : "{}<%s - Club Name Short (eg. Hartlepool)>{} have a mediocre team.";
        break;
    case 2: format = "{}<%s - Club Name Short (eg. Liverpool)>{} have a reasonable team."; break;
    case 3:
        format = hard ? "{}<%s - Club Name Short (eg. Wimbledon)>{} have a hard working team."
                      : "{}<%s - Club Name Short (eg. Tranmere)>{} have a competent team.";
        break;
    case 4:
        // Here hard work comes before league position. A hard-working side of lower reputation
        // than ours with a position value of -5 is called industrious, and its poor position is
        // not mentioned.
        format = hard && theirs_weaker ? "{}<%s - Club Name Short (eg. Fulham)>{} have an industrious team."
                 : poor ? "{}<%s - Club Name Short (eg. Fulham)>{s} poor league position fails to disguise the strength of squad available to them."
                        : "{}<%s - Club Name Short (eg. Fulham)>{} have a strong team.";
        break;
    case 5:
        format = hard && theirs_weaker ? "{}<%s - Club Name Short (eg. Ipswich)>{} have an organised and very well disciplined team."
                 : poor ? "Despite their poor league position it is believed that {}<%s - Club Name Short (eg. Ipswich)>{} have a very strong team."
                        : "{}<%s - Club Name Short (eg. Ipswich)>{} have a very strong team.";
        break;
    case 6:
        format = poor ? "Despite their deceptively poor league position {}<%s - Club Name Short (eg. Liverpool)>{} have a world class team."
                      : "{}<%s - Club Name Short (eg. Liverpool)>{} have a world class team.";
        break;
    // A class outside 0 to 6 leaves an empty paragraph, which the report then skips together with
    // its blank line.
    default: out[0] = 0; return;
    }
    // Each format chosen above has two markers and one name placeholder, so this one call serves
    // them all. A new sentence has to keep that shape.
    format_message(out, size, format, c.g, c.g, c.text);
}

// The named persons of the third paragraph, in order.
struct NAMED_LIST {
    std::int32_t ids[2] = {-1, -1};
    int count = 0;
    void add(const KEY_PLAYER& key)
    {
        // A third person is silently ignored, which keeps the list within the two entries the
        // caller is promised.
        if (count < 2) ids[count++] = key.staff_id;
    }
};

// Meant for one flag at a time; with several combined it would be true as soon as one of them is
// set.
bool has(const KEY_PLAYER& key, std::int32_t flag) { return (key.flags & flag) != 0; }

// The striker sentence (rule 6), by age, newness and ability.
void striker_sentence(char* out, std::size_t size, const KEY_PLAYER& s0, const CLUB_NAME& ours, const CLUB_NAME& theirs)
{
    using namespace key_trait;
    const PLAYER_NAME n = name_of(s0);
    const char* name = n.full;
    const int a = s0.current_ability;
    const bool air = has(s0, strong_in_air), combat = has(s0, combative), consistent_ = has(s0, consistent);
    const bool poor_form_ = has(s0, poor_form), good_form_ = has(s0, good_form), poor = has(s0, poor_scorer);
    // For sentences that contain only the player's name and no brace marker.
    auto plain = [&](const char* format) { format_message(out, size, format, name); };
    // For sentences that name the player first and our club after him, with markers around the
    // club only. The order of the strings must match the order in the sentence.
    auto with_ours = [&](const char* format) { format_message(out, size, format, ours.g, ours.g, name, ours.text); };
    // Age, a recent move and youth are tested before ability, so an ageing striker of ability 170
    // still gets the ageing sentence. The order also settles overlaps: a young new signing is
    // described as a new signing.
    if (has(s0, ageing))
        return plain("Ageing striker <%s - Striker Name (eg. Spexhall)> is still a potent threat and will be ready to pounce on any defensive mistakes.");
    if (has(s0, new_signing))
        return with_ours("New signing <%s - Striker Name (eg. Holton)> will surely be out to prove his worth when they play {}<%s - Club Name (eg. Manchester United)>{}.");
    if (has(s0, young)) return plain("Young striker <%s - Striker Name (eg. Holton)> is a player of huge potential.");
    // Ability is split into four bands: below 100, 100 to 124, 125 to 160, and 161 upwards. The
    // last has no test of its own and is whatever passes the three blocks that return.
    if (a < 161 && a > 124) {
        if (has(s0, creative)) return plain("<%s - Striker Name (eg. Sotterley)> is creative striker who will pounce on any chances that he is given.");
        if (!air) return plain("<%s - Striker Name (eg. Sotterley)> is a skilful striker who will pounce on any chances that he is given.");
        // Strength in the air is already established here, so the remaining choice is between a
        // towering striker and, if he is also combative, a powerful one. The other bands end in
        // the same pair of tests.
        if (!combat)
            return with_ours("Towering striker <%s - Striker Name (eg. Cretingham)> will be a danger from crosses.\n\nThe {}<%s - Club Name (eg. Manchester United)>{} defence should attempt to prevent any high balls from reaching him.");
        return with_ours("Powerful striker <%s - Striker Name (eg. Cretingham)> is a talented player who will enjoy battling against the {}<%s - Club Name (eg. Manchester United)>{} defence.");
    }
    if (a >= 100 && a <= 124) {
        if (consistent_) return plain("<%s - Striker Name (eg. Sotterley)> is an efficient striker who will pounce on any chances that he is given.");
        if (!air) return plain("<%s - Striker Name (eg. Sotterley)> is an enthusiastic striker who will pounce on any chances that he is given.");
        if (!combat)
            return with_ours("Towering striker <%s - Striker Name (eg. Cretingham)> may be a danger from crosses.\n\nThe {}<%s - Club Name (eg. Manchester United)>{} defence should attempt to prevent any high balls from reaching him.");
        return with_ours("Powerful striker <%s - Striker Name (eg. Cretingham)> will enjoy battling against the {}<%s - Club Name (eg. Manchester United)>{} defence.");
    }
    if (a < 100) {
        // The narrower combinations must come first. A consistent striker in good form who is a
        // poor scorer would otherwise be caught by the test for consistency and good form alone.
        if (consistent_ && poor_form_ && poor)
            return plain("Normally reliable striker <%s - Striker Name (eg. Uggeshall)> has had a poor spell of form recently.");
        if (consistent_ && good_form_ && poor)
            return with_ours("Consistent striker <%s - Striker Name (eg. Uggeshall)> will be looking to continue his current good run of form against {}<%s - Opposition Club Name (eg. Manchester United)>{}.");
        if (consistent_ && good_form_)
            return with_ours("Reliable striker <%s - Striker Name (eg. Uggeshall)> will keep the {}<%s - Opposition Club Name (eg. Manchester United)>{} defence on its toes.");
        if (has(s0, inconsistent) && poor_form_)
            return with_ours("Despite his inconsistent form <%s - Striker Name (eg. Uggeshall)> is a striker who will keep the {}<%s - Opposition Club Name (eg. Manchester United)>{} defence on its toes.");
        if (has(s0, fast))
            return with_ours("<%s - Striker Name (eg. Uggeshall)> is a fast striker who will keep the {}<%s - Opposition Club Name (eg. Manchester United)>{} defence on its toes.");
        if (!air) return plain("<%s - Striker Name (eg. Uggeshall)> is a decent striker who will pounce on any chances that he is given.");
        if (!combat)
            return (void)format_message(out, size,
                                        "Striker <%s - Striker Name (eg. Cretingham)>{s} main strength is in his aerial ability, we should attempt to limit the crossing opportunities that {}<%s - Club Name (eg. Everton)>{} get during the match.",
                                        U, theirs.g, theirs.g, name, theirs.text);
        return with_ours("Powerful striker <%s - Striker Name (eg. Cretingham)> is a useful player who will enjoy battling against the {}<%s - Club Name (eg. Manchester United)>{} defence.");
    }
    // From here on the ability is at least 161. This sentence names both clubs, theirs first, so
    // it needs four grammar values before the three strings.
    if (poor_form_ && poor)
        return (void)format_message(out, size,
                                    "<%s - Striker Name (eg. Yoxbury)> is world class striker with great pace. The {}<%s - Club Name (eg. Liverpool)>{} striker has had a poor run of form recently and will be eager to improve his goal tally against {}<%s - Opposition Club Name (eg. Manchester United)>{}.",
                                    theirs.g, theirs.g, ours.g, ours.g, name, theirs.text, ours.text);
    if (has(s0, prolific))
        return with_ours("<%s - Striker Name (eg. Yoxbury)> is a prolific striker with great pace. The {}<%s - Club Name (eg. Manchester United)>{} defence will have to pay close attention to his runs.");
    if (has(s0, fast))
        return with_ours("<%s - Striker Name (eg. Yoxbury)> is a world class striker with great pace. The {}<%s - Club Name (eg. Manchester United)>{} defence will have to pay close attention to his runs.");
    if (!air)
        return with_ours("<%s - Striker Name (eg. Frostenden)> is world class striker who will be a constant threat to {}<%s - Club Name (eg. Manchester United)>{}.");
    if (!combat)
        return with_ours("We must prevent any crosses reaching striker <%s - Striker Name (eg. Cretingham)> or his powerful aerial presence will surely punish {}<%s - Club Name (eg. Manchester United)>{}.");
    with_ours("Powerful striker <%s - Striker Name (eg. Yoxbury)> is a world class player who will be hard for {}<%s - Club Name (eg. Manchester United)>{} to contain.");
}

// 3. The third paragraph of a side of class 2 or more: a key player, else a sentence on the squad's profile (then
// `replaces_class` is set when it takes the class paragraph's place).
void key_paragraph(char* out, std::size_t size, const KEY_PLAYER* keys, int key_count, const std::int8_t* profile,
                   const CLUB_NAME& ours, const CLUB_NAME& theirs, NAMED_LIST& named, bool& replaces_class)
{
    using namespace key_trait;
    // Some paths write no sentence at all, and the caller recognises that by the empty string.
    out[0] = 0;
    KEY_PLAYER D[2]{}, M[2]{}, S[2]{};
    // The club argument is ignored by the selectors, hence the null. Their results leave out
    // injured players, while the best player below is taken straight from the records and may be
    // injured.
    const int nd = select_key_defenders(key_count, keys, nullptr, D);
    const int nm = select_key_midfielders(key_count, keys, nullptr, M);
    const int ns = select_key_strikers(key_count, keys, nullptr, S);
    // The first record is taken as the best, so the records must arrive in the order of
    // compare_key_players. With no records the pointer is null and the three position tests are
    // false.
    const KEY_PLAYER* best = key_count > 0 ? &keys[0] : nullptr;
    const bool best_d = best && has(*best, defender), best_m = best && has(*best, midfielder),
               best_s = best && has(*best, striker);
    // Formats a sentence with a single player's name and records him for the links. The name is a
    // temporary that lives until the call has finished.
    auto one = [&](const char* format, const KEY_PLAYER& k) {
        format_message(out, size, format, name_of(k).full);
        named.add(k);
    };
    // Takes the players in the order the sentence names them, which is also the order of the
    // links.
    auto two = [&](const char* format, const KEY_PLAYER& a, const KEY_PLAYER& b) {
        format_message(out, size, format, name_of(a).full, name_of(b).full);
        named.add(a);
        named.add(b);
    };
    // 1. The best is injured.
    if (best && has(*best, injured)) {
        one(best_d   ? "We are fortunate that key defender <%s - Player Name (eg. Kettleburgh)> is currently injured."
            : best_m ? "We are fortunate that key midfielder <%s - Player Name (eg. Sproughton)> is currently injured."
            : best_s ? "We are fortunate that key striker <%s - Player Name (eg. Wenhaston)> is currently injured."
                     : "We are fortunate that key player <%s - Player Name (eg. Kettleburgh)> is currently injured.",
            *best);
        return;
    }
    // 2. A creative midfielder and a striker.
    if (ns > 0 && nm > 0 && has(M[0], creative)) {
        const PLAYER_NAME s0 = name_of(S[0]), m0 = name_of(M[0]);
        if (has(M[0], wide) && has(S[0], powerful))
            format_message(out, size,
                           "Powerhouse forward <%s - Tall Striker Name (eg. Ickworth)> will be hoping that <%s - Winger Name (eg. Blaxhall)>{s} crosses will give him the chance to score against {}<%s - Club Name (eg. Arsneal)>{}.",
                           U, ours.g, ours.g, s0.full, m0.full, ours.text);
        else if (has(S[0], fast))
            format_message(out, size,
                           "Fast paced striker <%s - Striker Name (eg. Wenhaston)> feeds off <%s - Creative Midfielder Name (eg. Dennington)>{s} through balls. If {}<%s - Club Name (eg. Manchester United)>{} can close <%s - Midfielder Short Name (eg. Saxtead)> down then <%s - Attacker Short Name (eg. Bramshot)> will be left feeding on scraps.",
                           U, ours.g, ours.g, s0.full, m0.full, ours.text, m0.surname, s0.surname);
        else
            format_message(out, size,
                           "We should watch out for intricate link up play between <%s - Creative Midfielder Name (eg. Heveningham)> and <%s - Striker Name (eg. Wissett)>.",
                           m0.full, s0.full);
        // These tests repeat the ones that chose the sentence, so that the links follow the order
        // of the names: striker first in the first two sentences, midfielder first in the third. A
        // change to one chain has to be made in the other.
        if (has(M[0], wide) && has(S[0], powerful)) named.add(S[0]), named.add(M[0]);
        else if (has(S[0], fast)) named.add(S[0]), named.add(M[0]);
        else named.add(M[0]), named.add(S[0]);
        return;
    }
    // 3. Two strikers.
    if (ns > 1 && best_s)
        return two("Their strike force of <%s - Striker One Name (eg. Chediston)> and <%s - Striker Two Name (eg. Bramshot)> are a threat which shouldn't be taken lightly.",
                   S[0], S[1]);
    // 4. Two midfielders.
    if (nm > 1 && best_m) {
        const char* winger = "In particular we should watch out for midfield playmaker <%s - Midfielder One Name (eg. Peasenhall)> and tricky winger <%s - Midfielder Two Name (eg. Walberswick)>.";
        const char* wingback = "In particular we should watch out for midfield playmaker <%s - Midfielder One Name (eg. Peasenhall)> and tricky wingback <%s - Midfielder Two Name (eg. Walberswick)>.";
        // The wide player may be either of the two, so both ways round are tried, and the creative
        // one is passed first because the sentence opens with the playmaker. The wide player's
        // wing-back flag selects the wording.
        if (has(M[0], wide) && has(M[1], creative)) return two(has(M[0], wing_back) ? wingback : winger, M[1], M[0]);
        if (has(M[1], wide) && has(M[0], creative)) return two(has(M[1], wing_back) ? wingback : winger, M[0], M[1]);
        return two("<%s - Midfielder One Name (eg. Heveningham)> and <%s - Midfielder Two Name (eg. Peasenhall)> will attempt to control the game from midfield.",
                   M[0], M[1]);
    }
    // 5. Two defenders.
    if (nd > 1 && best_d) {
        // Formatted directly because the sentence also names their club, which the two-player
        // helper has no arguments for.
        format_message(out, size,
                       "<%s - Defender One Name (eg. Kelsale)> and <%s - Defender Two Name (eg. Bramfield)> perform key defensive duties for {}<%s - Club Name (eg. Arsenal)>{}.",
                       theirs.g, theirs.g, name_of(D[0]).full, name_of(D[1]).full, theirs.text);
        named.add(D[0]);
        named.add(D[1]);
        return;
    }
    // 6. A striker.
    if (ns > 0 && best_s) {
        striker_sentence(out, size, S[0], ours, theirs);
        named.add(S[0]);
        return;
    }
    // 7. A midfielder.
    if (nm > 0) {
        const char* format = nullptr;
        // A creative first midfielder gets this far only when there is no fit striker, since the
        // pairing above takes the other case.
        if (has(M[0], wide) && best_m)
            format = has(M[0], creative) ? "Tricky winger <%s - Striker Name (eg. Thorington)> is a potent threat."
                                         : "Winger <%s - Striker Name (eg. Thorington)> is a potent threat and should not be allowed enough space to get in any crosses.";
        else if (best_m && has(M[0], creative))
            format = "We will need to close down creative midfielder <%s - Player Name (eg. Huntingfield)> if we are to stifle their attacks.";
        else if (best_m && has(M[0], combative))
            format = "In particular <%s - Combative Midfielder Name (eg. Linstead)> is a hard tackling midfielder who likes to dictate play from the centre of the park.";
        // No format is set when the best player is not a midfielder, or when the midfielder has
        // none of these traits. Control then goes on to the defenders and returns to him only if
        // there are none.
        if (format) return one(format, M[0]);
    }
    // 8. A defender.
    if (nd > 0) {
        // Influence outranks consistency, and the plain wording covers the rest. The three formats
        // share one argument list: their club's grammar value twice, the player, the club.
        const char* format = has(D[0], influential)
                                 ? "<%s - Defender Name (eg. Kelsale)> is a solid defender who inspires confidence in the rest of the {}<%s - Club Name (eg. Arsenal)>{} squad."
                             : has(D[0], consistent)
                                 ? "<%s - Defender Name (eg. Kelsale)> is the rock around which the formidable {}<%s - Club Name (eg. Arsenal)>{} defence is built."
                                 : "<%s - Defender Name (eg. Kelsale)> is an important part of the {}<%s - Club Name (eg. Arsenal)>{} defence.";
        format_message(out, size, format, theirs.g, theirs.g, name_of(D[0]).full, theirs.text);
        named.add(D[0]);
        return;
    }
    // 9. Any midfielder.
    if (nm > 0) {
        format_message(out, size,
                       "Midfielder <%s - Striker Name (eg. Thorington)> is a key player in the {}<%s - Club Name Short (eg. Manchester United)>{} squad.",
                       theirs.g, theirs.g, name_of(M[0]).full, theirs.text);
        named.add(M[0]);
        return;
    }
    // 10. The squad's profile.
    const bool defence = profile[profile_byte::strong_defence] != 0, midfield = profile[profile_byte::strong_midfield] != 0,
               attack = profile[profile_byte::strong_attack] != 0;
    const char* format = nullptr;
    bool both_clubs = false;
    // The order matters for partial strengths. A side strong in defence and midfield but not in
    // attack matches none of the earlier tests and ends at the last one, as hard to break down.
    if (defence && midfield && attack)
        format = "{}<%s - Club Name Short (eg. Charlton)>{} have no obvious weaknesses which we can exploit.\n\nHard work and determination will be required in order to defeat them.";
    else if (defence && !midfield && !attack)
        format = "{}<%s - Club Name Short (eg. Charlton)>{} have a solid defensive backbone but appear to lack creativity going forward.";
    else if (midfield && attack && !defence) {
        format = "{}<%s - Opposition Club Name Short (eg. Manchester United)>{} are strongest going forward.\n\n{}<%s - Club Name (eg. Liverpool)>{} should take the initiative and play an attacking style of football against them.";
        both_clubs = true;
    } else if (!defence && profile[profile_byte::hard_tackling_midfield])
        format = "{}<%s - Club Name Short (eg. Manchester United)>{} will attempt to win the match by dominating the centre of the park with their hard tackling midfielders.";
    else if (!defence && profile[profile_byte::fast_attack])
        format = "{}<%s - Club Name Short (eg. Manchester United)>{} have a fast attack and will look to run at defenders when possible.";
    else if (defence)
        format = "{}<%s - Club Name Short (eg. Manchester United)>{} have a solid defensive backbone that will be hard to break down.";
    // A side with no such strength gets no sentence here, and the class paragraph stays in the
    // report.
    if (!format) return;
    // The one sentence that names both clubs needs two pairs of grammar values; the others take
    // one.
    if (both_clubs) format_message(out, size, format, theirs.g, theirs.g, ours.g, ours.g, theirs.text, ours.text);
    else format_message(out, size, format, theirs.g, theirs.g, theirs.text);
    // Tells the report to put this sentence where the class paragraph would stand, so the two do
    // not both describe the squad.
    replaces_class = true;
}

// 4. The third paragraph of a side of class 0 or 1: its weakness.
void weakness_paragraph(char* out, std::size_t size, const std::int8_t* profile, const CLUB_NAME& ours, bool ours_weaker)
{
    out[0] = 0;
    const bool defence = profile[profile_byte::strong_defence] != 0, midfield = profile[profile_byte::strong_midfield] != 0,
               attack = profile[profile_byte::strong_attack] != 0;
    auto with_ours = [&](const char* format) { format_message(out, size, format, ours.g, ours.g, ours.text); };
    // Weakness against crosses is looked at before lack of pace and the strengths, so it is the
    // one mentioned when several apply. Without hard work and against a club of higher reputation
    // than ours, the sentence leaves out the promise of little trouble.
    if (profile[profile_byte::weak_against_crosses] && !profile[profile_byte::hard_working] && ours_weaker)
        format_message(out, size, "Their team are very poor at defending against crosses.");
    else if (profile[profile_byte::weak_against_crosses])
        with_ours("They should pose little trouble to {}<%s - Club Name (eg. Man Utd)>{}. Their defence is especially weak when dealing with crosses.");
    else if (profile[profile_byte::slow_defence])
        with_ours("Their defence lacks pace. This is a weakness that {}<%s - Club Name (eg. Liverpool)>{} should be able to exploit.");
    else if (attack && midfield)
        with_ours("They should pose little trouble to {}<%s - Club Name (eg. Manchester United)>{} so long as we take the game to them.");
    else if (defence && !midfield && !attack)
        format_message(out, size, "They have a sturdy defensive backbone but appear to lack creativity going forward.");
    else if (defence)
        format_message(out, size, "Their main strength is their reliable defence.");
}

}  // namespace

// Builds the bit set that the selectors and sentences test. Positions come first, then attributes,
// season statistics, age, date of joining and injury. Several position flags can be set together.
std::int32_t get_key_player_flags(const STAFF& person)
{
    using namespace key_trait;
    const PLAYER* p = database_tables().players.get(person.player);
    if (!p) return 0;
    const bool defender_ = natural(p->defender_rating), dm = natural(p->defensive_midfielder_rating),
               cm = natural(p->midfielder_rating), am = natural(p->attacking_midfielder_rating);
    std::int32_t f = defender_ ? defender : 0;
    // A natural striker counts as one only if he is also natural in the centre, or has no other
    // natural role tested here. Otherwise a midfield or attacking-midfield role makes him wide,
    // and a defensive one a wing-back.
    if (natural(p->striker_rating)) {
        if (natural(p->centre_rating)) f |= striker;
        else if (am || cm) f |= wide;
        else if (defender_ || dm) f |= wing_back;
        else f |= striker;
    }
    if (am || dm || cm) {
        // Natural in defence and midfield makes a wing-back, who keeps the defender flag but gets
        // no midfielder flag. A natural striker and defensive midfielder who is not natural in the
        // centre can end up with both the wing-back and the midfielder flag.
        f |= defender_ ? wing_back : midfielder;
        if (natural(p->left_side_rating) || natural(p->right_side_rating)) f |= wide;
    }
    if (natural(p->goalkeeper_rating)) f |= goalkeeper;
    // Strength in the air needs all three: jumping 19, heading 15 and strength 16 at the least.
    // Weakness depends on jumping alone, 5 or less, and in between neither flag is set.
    if (p->jumping > 18 && p->heading > 14 && p->strength > 15) f |= strong_in_air;
    else if (p->jumping < 6) f |= poor_in_air;
    if (p->work_rate > 14 && p->aggression > 10 && p->tackling > 14) f |= combative;
    if (p->pace > 18) f |= fast;
    else if (p->pace < 6) f |= slow;
    const int consistency = p->hidden_33[0];
    if (consistency > 15) f |= consistent;
    else if (consistency < 5) f |= inconsistent;
    if (p->influence > 14) f |= influential;
    const PLAYER_STATS_SERVICES& stats = service<PLAYER_STATS_SERVICES>();
    const double games = stats.get_stat(*p, stat_scope_senior_club, 1, 6.5);
    // More than five games are required before any statistic is judged. This also keeps the
    // division below away from zero.
    if (games > 5) {
        if (p->striker_rating > 15) {
            // Over 10 games, 2 goals give 0.2 and a poor scorer, 7 give 0.7 and a prolific one;
            // from 0.25 to 0.65 neither flag is set.
            const double per_game = stats.get_stat(*p, stat_scope_senior_club, 2, 0.0) / games;
            if (per_game < 0.25) f |= poor_scorer;
            else if (per_game > 0.65) f |= prolific;
        }
        const double form = service<PLAYER_PROFILE_SERVICES>().get_form(*p) * 0.2;
        const double average = stats.get_stat(*p, stat_scope_senior_club, 17, 6.8);
        // Recent form is measured against the player's own season average, with a wider margin
        // downwards. At an average of 6.8, a form value of 36 becomes 7.2 and beats 7.05, while 32
        // becomes 6.4 and falls below 6.45.
        if (form > average + 0.25) f |= good_form;
        else if (form < average - 0.35) f |= poor_form;
    }
    if (p->creativity > 14) f |= creative;
    if (p->strength > 14) f |= powerful;
    const DATE today = game_state().today;
    const int age = get_age_at_date(&person, today);
    // Youth also depends on reputation: a player of 21 whose reputation is 5750 or more is not
    // described as young.
    if (age < 22 && p->current_reputation < 5750) f |= young;
    if (age > 34) f |= ageing;
    const DATE joined = person.club_joined;
    // A year of zero or less is taken as no joining date and never makes a new signing. Otherwise
    // the 64th day after joining still counts and the 65th does not.
    if (joined.year > 0 && today.days_since(joined) < 65) f |= new_signing;
    // Only status 2 sets the flag, which then removes the player from the three selectors.
    if (service<INJURY_SERVICES>().get_injury_status(person) == 2) f |= injured;
    return f;
}

int compare_key_players(const KEY_PLAYER* first, const KEY_PLAYER* second)
{
    // The first argument is tested first, so two null records compare as 1, not as equal.
    if (!first) return 1;
    if (!second) return -1;
    const std::int32_t a = first->estimate, b = second->estimate;
    // Comparing instead of subtracting keeps the result right for estimates far apart, where a
    // difference could overflow.
    if (a != b) return a > b ? -1 : 1;
    const std::int32_t x = first->staff_id, y = second->staff_id;
    // Equal estimates are settled by the higher person id first, for instance 900 before 300, so
    // the order does not depend on how the records were arranged.
    return x == y ? 0 : x > y ? -1 : 1;
}

// The club is accepted but not used, and the same holds for the two selectors below.
int select_key_defenders(int count, const KEY_PLAYER* records, const CLUB*, KEY_PLAYER* out)
{
    return select_with(count, records, out, key_trait::defender);
}

int select_key_midfielders(int count, const KEY_PLAYER* records, const CLUB*, KEY_PLAYER* out)
{
    return select_with(count, records, out, key_trait::midfielder);
}

int select_key_strikers(int count, const KEY_PLAYER* records, const CLUB*, KEY_PLAYER* out)
{
    return select_with(count, records, out, key_trait::striker);
}

void club_squad_judgements(const CLUB* club, std::int32_t (&out)[squad_judgement_count])
{
    // The position in this table is the position in the output, and judgement_profile_bytes is
    // read with the same index: entry 0, strong defenders, belongs to profile byte 1, and entry 3,
    // the goalkeeper, to byte 10. Reordering one list means reordering the other.
    int (*const judgements[squad_judgement_count])(const CLUB*) = {
        club_has_strong_defenders, club_has_strong_strikers,  club_has_strong_midfielders, club_has_fit_goalkeeper,
        club_lacks_tall_defenders, club_lacks_tall_strikers,  club_lacks_fast_defenders,   club_has_fast_striker,
        club_has_playmakers,       club_has_ball_winners,     club_has_hard_workers};
    for (int i = 0; i < squad_judgement_count; ++i) out[i] = judgements[i](club) ? 1 : 0;
}

void get_next_opposition_report_text(char* out, std::size_t size, const CLUB* our, const CLUB* their, int team_class,
                                     const std::int8_t* profile, int key_count, const KEY_PLAYER* keys,
                                     std::int32_t* named, int* named_count)
{
    if (!out || size == 0) {
        REPORT_ERROR();
        return;
    }
    out[0] = 0;
    // Null key players are accepted when the count is zero or less; that is simply a side without
    // key players and still gets a full report.
    if (!our || !their || !profile || (key_count > 0 && !keys) || !named || !named_count) {
        format_message(out, size,
                       "Unfortunately I couldn't find their training ground due to my wifes inability to read a map. Because of this I have based my report on their last match report as shown in the Sunday papers.");
        // The excuse names nobody, so the count is cleared, but only if there is somewhere to
        // write it, since a null count is one of the reasons for getting here.
        if (named_count) *named_count = 0;
        return;
    }
    if (key_count < 0) key_count = 0;
    const CLUB_NAME ours = name_of(our), theirs = name_of(their);
    char formation[600] = {}, class_text[600] = {}, third[1000] = {};
    formation_paragraph(formation, sizeof formation, *their);
    class_paragraph(class_text, sizeof class_text, team_class, profile, *our, *their);
    NAMED_LIST list;
    bool replaces_class = false;
    // Only the key-player paragraph can name persons or replace the class paragraph; after the
    // weakness paragraph the list is still empty.
    if (team_class >= 2)
        key_paragraph(third, sizeof third, keys, key_count, profile, ours, theirs, list, replaces_class);
    else
        weakness_paragraph(third, sizeof third, profile, ours, our->reputation < their->reputation);
    // When the profile sentence replaces the class paragraph it moves up to second place, and the
    // third slot is left empty so that it is not printed twice.
    const char* parts[3] = {formation, replaces_class ? third : class_text, replaces_class ? "" : third};
    std::size_t used = 0;
    for (const char* part : parts) {
        if (!part[0]) continue;
        // The blank line is put in front of a part, and only once something has been written, so
        // the text neither starts nor ends with one.
        const int written = std::snprintf(out + used, size - used, used ? "\n\n%s" : "%s", part);
        if (written < 0) break;
        // snprintf returns the length it wanted to write, not what fitted. With a size of 100, 60
        // used and 82 wanted, the sum of 142 is cut to 99, so the room left stays at least one
        // byte and later parts add nothing.
        used = std::min(size - 1, used + static_cast<std::size_t>(written));
    }
    // Only as many entries as the count says are written; the rest of the caller's array is left
    // untouched, so it must be read by the count.
    for (int i = 0; i < list.count; ++i) named[i] = list.ids[i];
    *named_count = list.count;
}
