// What a scout notices of a person's character and set-piece skills, and the sentence of his report on them.
//
// The hidden playing bytes read here: the first at offset 33 is the player's consistency, the second his
// corner taking, the first at offset 44 his penalty taking.
#include "code/scouting/scout_characteristics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/langlib.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"

namespace {

// Attribute numbers as passed to get_staff_attribute.
constexpr int judging_player_ability = 5;
constexpr int man_management = 8;
constexpr std::int32_t ambition_club_reputation = 4750;

int consistency(const PLAYER& p) { return p.hidden_33[0]; }
int corners(const PLAYER& p) { return p.hidden_33[1]; }
int penalties(const PLAYER& p) { return p.hidden_44[0]; }

// An id outside the runtime table counts as unflagged, so such a person shows strengths but no
// weaknesses.
bool has_weakness_flag(const STAFF& person)
{
    const std::vector<STAFF_RUNTIME_RECORD>& runtime = game_state().staff_runtime;
    return person.id >= 0 && static_cast<std::size_t>(person.id) < runtime.size() &&
           (runtime[static_cast<std::size_t>(person.id)].flags & runtime_weakness_flag);
}

// A phrase in the current language.
struct PHRASE {
    char text[300] = {};
};
PHRASE phrase(const char* english)
{
    PHRASE p;
    format_message(p.text, english);
    return p;
}

}  // namespace

// Weighs a score from the two ids and the scout's attribute K against a threshold T. Nothing is
// random: the same scout, person and value give the same answer until age, reputation, K or time
// at the club changes.
bool scout_notices(const STAFF& scout, const STAFF& person, int value)
{
    // Without a non-player record the scout notices nothing.
    if (!database_tables().non_players.get(scout.non_player)) return false;
    const DATE today = game_state().today;
    // A high value is easier to notice than a low one: 18 starts T at 17, 5 starts it at 30. Each
    // year under 22 adds 2, so a 20-year-old with 18 has T = 21.
    int T = 35 - value;
    const int age = get_age_at_date(&person, today);
    if (age < 22) T += 2 * (22 - age);
    std::int32_t R = get_staff_reputation_for_viewer(&person, &scout, 0);
    if (scout.club >= 0 && scout.club == person.club) {
        const DATE scout_joined = static_cast<DATE>(scout.club_joined);
        const DATE person_joined = static_cast<DATE>(person.club_joined);
        const int scout_days = today.days_since(scout_joined), person_days = today.days_since(person_joined);
        // Both must have been at the club for more than 150 days. At 151 days the second figure is
        // 5 * 1451 = 7255, which replaces a lower R.
        if (scout_days > 150 && person_days > 150)
            R = std::max(static_cast<std::int32_t>(1.5 * R), static_cast<std::int32_t>(5 * (person_days + 1300)));
    }
    // The division truncates toward zero: R = 7255 takes 2 off T, and 9001 to 10999 leave it
    // unchanged.
    if (R > 5000) T += (R - 10000) / 1000;
    const int K = get_staff_attribute(&scout, man_management);
    // The id part runs from 0 to 16 for valid ids. With K = 16 the rest is 4 * 6 - 8 = 16, so
    // against T = 19 the remainder has to be 4 or more.
    return ((scout.id + person.id) % 17) + 4 * std::abs(K - 10) - 8 > T;
}

// Works out one misjudgement d for this scout and person, shifts every limit by it, and passes
// each value beyond its limit to scout_notices for the final say.
int get_scout_characteristics(const STAFF& person, const STAFF& scout, std::int16_t& positive, std::int16_t& negative)
{
    // Cleared first, so that each early return leaves both sets empty.
    positive = 0;
    negative = 0;
    const CLUB* club = database_tables().clubs.get(scout.club);
    if (!club) return 0;
    const LANGUAGE_ID language = get_language();
    if (language == LANGUAGE_ITALIAN || language == LANGUAGE_SPANISH) return 1;
    const int J = get_staff_attribute(&scout, judging_player_ability);
    const int id = person.id;
    // The scout's error, fixed for a given pair and J. With J = 12, id 40 passes the test (18 >=
    // 10) and gives 2 + 5 - 3 = 4; id 41 gives 5, which is odd and becomes -5. A better judge errs
    // on fewer ids: J = 20 only where id % 30 is 10 or less.
    int d = 0;
    if (30 - J >= id % 30) {
        d = ((30 - J) % 8) + (id % 7) - 3;
        if (d % 2 != 0) d = -d;
    }
    const PLAYER* player = database_tables().players.get(person.player);
    if (!player) return 0;
    const PLAYER& p = *player;
    int pos = 0;
    // The comparison is strict: with d = 0 a strength needs 15 or more, with d = 4 it needs 19.
    // Consistency is held to one point more.
    const auto strength = [&](int value, int limit, int flag) {
        if (value > limit && scout_notices(scout, person, value)) pos |= flag;
    };
    strength(p.influence, d + 14, trait_leadership);
    strength(consistency(p), d + 15, trait_consistency);
    strength(person.personal_89[0], d + 14, trait_loyalty);
    strength(person.personal_89[1], d + 14, trait_pressure);
    strength(person.determination, d + 14, trait_determination);
    strength(p.work_rate, d + 14, trait_work_rate);
    strength(person.personal_89[2], d + 14, trait_professional);
    strength(person.personal_89[4], d + 14, trait_temperament);
    strength(p.bravery, d + 14, trait_bravery);
    // Set pieces are left out for anyone whose goalkeeper rating is the full 20.
    if (p.goalkeeper_rating != 20) {
        strength(corners(p), d + 14, trait_corners);
        strength(p.set_pieces, d + 14, trait_free_kicks);
        strength(penalties(p), d + 14, trait_penalties);
    }
    positive = static_cast<std::int16_t>(pos);
    // Strengths are already stored here, so an unflagged person still returns 1 with them.
    if (!has_weakness_flag(person)) return 1;
    int neg = 0;
    // With d = 0 a weakness is a value of 5 or less. This limit lies 8 or more below those for
    // strengths and moves with the same d, so no trait can land in both sets.
    const int limit = d + 6;
    const auto weakness = [&](int value, int flag) {
        if (value < limit && scout_notices(scout, person, value)) neg |= flag;
    };
    // Low loyalty is looked at only when the scout's own club is below the reputation limit.
    if (club->reputation < ambition_club_reputation) weakness(person.personal_89[0], trait_loyalty);
    // Inconsistency has a bit of its own; the other weaknesses reuse the bit of the matching
    // strength, so the two sets must never be merged.
    weakness(consistency(p), trait_inconsistent);
    weakness(person.personal_89[1], trait_pressure);
    weakness(person.determination, trait_determination);
    weakness(p.work_rate, trait_work_rate);
    weakness(person.personal_89[2], trait_professional);
    weakness(person.personal_89[4], trait_temperament);
    weakness(p.bravery, trait_bravery);
    negative = static_cast<std::int16_t>(neg);
    return 1;
}

// Picks up to two phrases each for skills, strengths and weaknesses, joins each group into a
// fragment, then chooses the sentence by which groups are filled. The order of the tests below is
// the order of priority.
void get_scout_report_text(std::int32_t pos, std::int32_t neg, std::int32_t club_reputation, int age, char* out, int length,
                           const char* scout_surname, const char* player_surname)
{
    if (!out || length <= 0) return;
    // Emptied before anything else, so a caller finds a valid empty string when no sentence
    // applies.
    out[0] = 0;
    if (pos == 0 && neg == pos) return;
    const char* scout_name = scout_surname ? scout_surname : "";
    const char* player_name = player_surname ? player_surname : "";
    // At most two skills arise: one from corners and free kicks together, one from penalties.
    std::vector<PHRASE> skills, good, bad;
    // Specialities.
    if ((pos & trait_corners) && (pos & trait_free_kicks)) skills.push_back(phrase("is an expert in dead-ball situations"));
    else if (pos & trait_corners) skills.push_back(phrase("is an excellent corner taker"));
    else if (pos & trait_free_kicks) skills.push_back(phrase("is a free-kick specialist"));
    // The pressure strength only changes the wording here and can still be listed as a strength
    // below.
    if (pos & trait_penalties)
        skills.push_back(phrase((pos & trait_pressure) ? "has an iron nerve when it comes to taking penalties" : "takes an excellent penalty"));
    // Strengths, at most two.
    const auto add_good = [&](const char* english) {
        // Later strengths are dropped once two are held: consistency, professional, loyalty and
        // bravery together give "reliability" and "loyalty", and bravery is lost.
        if (good.size() < 2) good.push_back(phrase(english));
    };
    // The pair shares one phrase and so uses one of the two places.
    if ((pos & trait_consistency) && (pos & trait_professional)) add_good("reliability");
    else if (pos & trait_consistency) add_good("consistency");
    else if (pos & trait_professional) add_good("professional approach");
    if (pos & trait_loyalty) add_good("loyalty");
    if (pos & trait_leadership) add_good("leadership");
    if (pos & trait_pressure) add_good("ability to handle pressure");
    if (pos & trait_determination) add_good("determination");
    if (pos & trait_work_rate) add_good("high work-rate");
    if (pos & trait_temperament) add_good("maturity");
    if (pos & trait_bravery) add_good("bravery");
    // Weaknesses, at most two.
    if (neg & trait_loyalty) {
        // Age and club reputation decide how low loyalty reads. Under 23 it is ambition below
        // 6250, and over 25 it is greed. What remains, ages 23 to 25 or a youngster at a bigger
        // club, counts as a strength if there is room.
        if (club_reputation < 3250 && age < 23)
            bad.push_back(phrase("ambitious and may want to move to a bigger club at some point in his career"));
        else if (club_reputation < 6250 && age < 23)
            bad.push_back(phrase("very ambitious and will probably want to move to a bigger club at some point in his career"));
        else if (age > 25)
            bad.push_back(phrase("loyal only to the highest paying club"));
        else if (good.size() < 2)
            good.push_back(phrase("hungry for success"));
    }
    // The tests on an empty list let only the first of these in: a lazy and inconsistent player is
    // reported as lazy. Temperament and determination may also come second.
    if (bad.empty() && (neg & trait_work_rate)) bad.push_back(phrase("lazy"));
    if (bad.empty() && (neg & trait_inconsistent)) bad.push_back(phrase("inconsistent"));
    if (bad.empty() && (neg & trait_professional)) bad.push_back(phrase("unprofessional"));
    if (bad.size() < 2 && (neg & trait_temperament)) bad.push_back(phrase("highly strung"));
    if (bad.empty() && (neg & trait_pressure))
        bad.push_back(phrase(age < 21 ? "too young to handle first-team football" : "unable to handle pressure"));
    // As a second entry the phrase follows "and", hence the other wording.
    if (bad.size() < 2 && (neg & trait_determination))
        bad.push_back(phrase(bad.size() == 1 ? "also lacks determination" : "lacking in determination"));

    // The skills are built in two forms: one opens with the player's name, for sentences that have
    // not named him yet, the other with "the player", for those that have.
    char named_skills[600] = {}, player_skills[600] = {}, strengths[600] = {}, weaknesses[600] = {};
    if (skills.size() == 1) {
        format_message(named_skills, "<%s - Player Name eg Merridew> <%s - Corner Speciality>", player_name, skills[0].text);
        format_message(player_skills, "the player <%s - Corner Speciality>", skills[0].text);
    } else if (skills.size() == 2) {
        format_message(named_skills, "<%s - Player Name eg Merridew> <%s - Corner Speciality> and <%s - Penalty Speciality>",
                       player_name, skills[0].text, skills[1].text);
        format_message(player_skills, "the player <%s - Corner Speciality> and <%s - Penalty Speciality>", skills[0].text,
                       skills[1].text);
    }
    if (good.size() == 1) format_message(strengths, "<%s - Positive Characteristic (eg. Loyalty)>", good[0].text);
    else if (good.size() == 2)
        format_message(strengths, "<%s - Positive Characteristic (eg. Loyalty)> and his <%s - Positive Characteristic (eg. Determination)>",
                       good[0].text, good[1].text);
    if (bad.size() == 1) format_message(weaknesses, "<%s - Negative Characteristic (eg. Loyalty)>", bad[0].text);
    else if (bad.size() == 2)
        format_message(weaknesses, "<%s - Negative Characteristic (eg. Loyalty)> and <%s - Negative Characteristic (eg. Determination)>",
                       bad[0].text, bad[1].text);

    const std::size_t size = static_cast<std::size_t>(length);
    // One g is passed for each {} or {s} marker, all of them ahead of the texts; a sentence that
    // gains or loses a marker needs its arguments changed to match.
    const int g = GRAMMAR_UNKNOWN;
    const bool S = !good.empty(), W = !bad.empty(), P = !skills.empty();
    // The fullest combination is tested first, since a later branch such as S alone would also
    // match it. With all three groups empty no branch runs and the text stays empty.
    if (S && W && P)
        format_message(out, size, "The report also reflects favourably on <%s - Player Name eg Merridew>{s} {}<%s - Favourable points (eg. Loyalty>, but mentions that he is also considered to be {}<%s - Negative points (eg. Lazy)>.\n\n<%s - Scout Name eg Ashdon> also points out that <%s - Speciality Skills report (eg. he is good at corners)>.",
                       g, g, g, player_name, strengths, weaknesses, scout_name, player_skills);
    else if (S && W)
        format_message(out, size, "<%s - Scout Name eg Ashdon>{s} report also reflects favourably on <%s - Player Name eg Merridew>{s} {}<%s - Favourable points (eg. Loyalty>, but warns that he is also considered to be {}<%s - Negative points (eg. Lazy)>.",
                       g, g, g, g, scout_name, player_name, strengths, weaknesses);
    else if (S && P)
        format_message(out, size, "<%s - Scout Name eg Ashdon>{s} report also reflects favourably on <%s - Player Name eg Merridew>{s} {}<%s - Favourable points (eg. Loyalty> while pointing out that <%s - Speciality Skills report (eg. the he is good at corners)>.",
                       g, g, g, scout_name, player_name, strengths, player_skills);
    else if (S)
        format_message(out, size, "The report also reflects favourably on <%s - Player Name eg Merridew>{s} {}<%s - Favourable points (eg. Loyalty>.",
                       g, g, player_name, strengths);
    else if (W && P)
        format_message(out, size, "The report adds that <%s - Speciality Skills report (eg. Merridew is good at corners)> but warns that he is considered to be <%s - Negative points (eg. Lazy)>.",
                       named_skills, weaknesses);
    else if (W)
        format_message(out, size, "<%s - Scout Name eg Ashdon> warns that the player is considered to be <%s - Negative points (eg. Lazy)>.",
                       scout_name, weaknesses);
    else if (P)
        format_message(out, size, "The report adds that <%s - Special Skills reported (eg. Merridew is good at penalty taking)>.",
                       named_skills);
}
