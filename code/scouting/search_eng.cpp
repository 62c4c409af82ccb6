/*
 * Finds clubs and people whose texts contain a typed string, after folding both sides by the rule
 * of the game language. A search first tests the nations, and for people the clubs too, and keeps
 * one byte per record; the main loop then looks hits up by id instead of comparing the same texts
 * again. Matches go as record pointers to the front of results_, and count_ tells how many are
 * current. In a people search a fixed keyword replaces the text comparison with a test of its own.
 */
#include "code/scouting/search_eng.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "base/report.h"
#include "base/langlib.h"
#include "base/utils.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

namespace {

const DATABASE_TABLES& search_eng_db() { return database_tables(); }

constexpr int swedish = 10;

// A needle folded once as the language's comparison folds each character (its sort key, raw in Swedish, then
// lower case), found in a haystack by folding the haystack's characters as they are read.
class FOLDED_NEEDLE {
public:
    // The language is read once here, so a needle is good only while the language stays the same:
    // needle and haystack must be folded by one rule.
    explicit FOLDED_NEEDLE(const char* needle) : swedish_(get_language() == swedish)
    {
        for (const char* c = needle; *c; ++c) folded_.push_back(fold(static_cast<unsigned char>(*c)));
    }
    bool found_in(const char* haystack) const
    {
        // The length test comes first, and i + length <= room then bounds each read of haystack[i
        // + k]. Looking for "ann" in "joanne" tries starts from 0 up to 3 and matches at 2. An
        // empty needle is found in everything.
        const std::size_t length = folded_.size(), room = std::strlen(haystack);
        if (length > room) return false;
        if (length == 0) return true;
        for (std::size_t i = 0; i + length <= room; ++i) {
            std::size_t k = 0;
            while (k < length && fold(static_cast<unsigned char>(haystack[i + k])) == folded_[k]) ++k;
            if (k == length) return true;
        }
        return false;
    }
    std::size_t size() const { return folded_.size(); }
    // Whether a character of the needle compares equal to one that separates the parts of a name.
    bool has_separator() const
    {
        // The separators are folded as well, because the needle's characters already are and a raw
        // character need not equal its folded form.
        return std::any_of(folded_.begin(), folded_.end(), [this](std::uint8_t c) { return c == fold(' ') || c == fold(',') || c == fold('.'); });
    }
    template <std::size_t N>
    bool found_in_field(const char (&field)[N]) const
    {
        // A field filled to its last byte has no terminator; the extra byte gives strlen in
        // found_in a place to stop.
        char copy[N + 1];
        std::memcpy(copy, field, N);
        copy[N] = '\0';
        return found_in(copy);
    }

private:
    std::uint8_t fold(unsigned char c) const
    {
        // Two lookups: the sort key first, then the lower case of that key. Swedish skips the
        // first, so characters that merely share a sort key stay distinct there.
        return character_entry(swedish_ ? c : character_entry(c).sort_key).lower;
    }
    bool swedish_;
    std::vector<std::uint8_t> folded_;
};

bool continent_texts(const CONTINENT* continent, const FOLDED_NEEDLE& needle)
{
    return continent && (needle.found_in_field(continent->name) || needle.found_in_field(continent->abbreviation) ||
                         needle.found_in_field(continent->adjective) || needle.found_in_field(continent->alternative_name) ||
                         needle.found_in_field(continent->second_alternative_name));
}

bool nation_texts(const NATION* nation, const FOLDED_NEEDLE& needle)
{
    return nation && (needle.found_in_field(nation->name) || needle.found_in_field(nation->short_name) ||
                      needle.found_in_field(nation->abbreviation) || needle.found_in_field(nation->nationality));
}

bool club_texts(const CLUB* club, const FOLDED_NEEDLE& needle)
{
    return club && (needle.found_in_field(club->name) || needle.found_in_field(club->short_name));
}

bool comp_texts(const CLUB_COMP* comp, const FOLDED_NEEDLE& needle)
{
    return comp && (needle.found_in_field(comp->name) || needle.found_in_field(comp->short_name) ||
                    needle.found_in_field(comp->abbreviation));
}

bool name_texts(const STAFF& person, const FOLDED_NEEDLE& needle)
{
    // Every name text that any of the seven forms holds stands whole in form 1 or form 7; the other forms add
    // only initials (runs of at most two letters) and the separators " ", "," and ".". So a needle of three or
    // more characters without a separator is in some form exactly when it is in one of those two.
    static constexpr std::uint8_t every_form[] = {1, 2, 3, 4, 5, 6, 7}, whole_names[] = {1, 7};
    // A needle such as "smith" needs only the two whole forms; "js" could be a run of initials and
    // "j. s" has separators, so both go through all seven.
    const bool whole = needle.size() >= 3 && !needle.has_separator();
    char name[200];
    for (const std::uint8_t form : whole ? std::span<const std::uint8_t>(whole_names) : std::span<const std::uint8_t>(every_form))
        if (get_staff_name(&person, name, sizeof name, form) && needle.found_in(name)) return true;
    return false;
}

// Which records of a table the text is found in, each looked at once for a whole search.
template <class RECORD, class TEST>
std::vector<std::uint8_t> hits(const RECORD_TABLE<RECORD>& table, TEST test)
{
    std::vector<std::uint8_t> found(static_cast<std::size_t>(table.allocated()), 0);
    for (std::int32_t id = 0; id < table.allocated(); ++id) found[static_cast<std::size_t>(id)] = test(table[id]) ? 1 : 0;
    return found;
}

// An id the vector does not cover counts as no hit, so callers need no test of their own for a
// missing nation or club.
bool hit(const std::vector<std::uint8_t>& found, std::int32_t id) { return has_id(found, id) && found[static_cast<std::size_t>(id)]; }

// The kinds a search looks at: 3 always, 1 for non-players, 2 for players.
bool of_kind(const STAFF& person, int non_player)
{
    return person.kind == 3 || person.kind == (non_player ? 1 : 2);
}

int grievances(const STAFF& person)
{
    // Only a contract with the person's present club counts; no club or no contract gives 0, and
    // then no grievance keyword matches him.
    const CLUB* club = search_eng_db().clubs.get(person.club);
    const STAFF_CONTRACT* contract = club ? service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(person, *club) : nullptr;
    return contract ? contract->grievances : 0;
}

using KEYWORD_TEST = bool (*)(const STAFF&, int non_player);

struct KEYWORD {
    const char* text;
    KEYWORD_TEST test;
};

// The comparison is exact and case-sensitive: "School" runs the age test, while "school" is an
// ordinary text search. A test that ignores its second argument gives the same people whether
// players or non-players were asked for.
const KEYWORD keywords[] = {
    {"No Club", [](const STAFF& p, int np) { return of_kind(p, np) && !search_eng_db().clubs.get(p.club); }},
    {"Recurring",
     [](const STAFF& p, int) {
         return search_eng_db().players.get(p.player) && service<INJURY_SERVICES>().get_knock_level(p) != 0;
     }},
    {"School", [](const STAFF& p, int np) { return of_kind(p, np) && p.age < 18; }},
    {"Retired",
     [](const STAFF& p, int np) {
         return of_kind(p, np) && service<PLAYER_PROFILE_SERVICES>().get_retirement_status(p) == 2;
     }},
    {"Retiring",
     [](const STAFF& p, int np) {
         return of_kind(p, np) && service<PLAYER_PROFILE_SERVICES>().get_retirement_status(p) == 1;
     }},
    {"Sedgeford",
     [](const STAFF& p, int np) {
         const PLAYER* player = search_eng_db().players.get(p.player);
         // The limits are exclusive: a potential of 160 or an ability of 140 fails. With np set
         // only kind 3 can pass, so people of kind 1 are not found by this word.
         return (p.kind == 3 || (!np && p.kind == 2)) && player && player->potential_ability > 160 &&
                player->current_ability > 140 && !search_eng_db().clubs.get(p.club);
     }},
    {"awol", [](const STAFF& p, int) { return service<AWOL_CALLS>().is_awol(p); }},
    {"skive", [](const STAFF&, int) { return false; }},
    {"big club", [](const STAFF& p, int) { return (grievances(p) & 0x1) != 0; }},
    {"contract", [](const STAFF& p, int) { return (grievances(p) & 0x2) != 0; }},
    {"dislikes", [](const STAFF& p, int) { return (grievances(p) & 0x3800) != 0; }},
    {"homesick", [](const STAFF& p, int) { return (grievances(p) & 0x20000) != 0; }},
};

}  // namespace

int text_contains(const char* haystack, const char* needle)
{
    if (!haystack || !needle) {
        REPORT_ERROR();
        return 0;
    }
    return FOLDED_NEEDLE(needle).found_in(haystack) ? 1 : 0;
}

int continent_matches_text(const CONTINENT* continent, const char* text)
{
    return text && continent_texts(continent, FOLDED_NEEDLE(text)) ? 1 : 0;
}

int nation_matches_text(const NATION* nation, const char* text) { return text && nation_texts(nation, FOLDED_NEEDLE(text)) ? 1 : 0; }

int club_matches_text(const CLUB* club, const char* text) { return text && club_texts(club, FOLDED_NEEDLE(text)) ? 1 : 0; }

int comp_matches_text(const CLUB_COMP* comp, const char* text) { return text && comp_texts(comp, FOLDED_NEEDLE(text)) ? 1 : 0; }

int person_name_matches_text(const STAFF* person, const char* text)
{
    return person && text && name_texts(*person, FOLDED_NEEDLE(text)) ? 1 : 0;
}

SEARCH_ENGINE::SEARCH_ENGINE()
{
    // Room for the larger table is made once. A search adds a record at most once, so add can
    // write by index without growing the vector.
    results_.resize(
        static_cast<std::size_t>(std::max(search_eng_db().staff.allocated(), search_eng_db().clubs.allocated())));
}

bool SEARCH_ENGINE::ready() const
{
    // The vector was sized at construction but the tables are read at each search, so its size is
    // compared with theirs again before add relies on it.
    if (results_.empty() || search_eng_db().staff.size() == 0 || search_eng_db().clubs.size() == 0 ||
        results_.size() <
            static_cast<std::size_t>(std::max(search_eng_db().staff.size(), search_eng_db().clubs.size()))) {
        REPORT_ERROR();
        return false;
    }
    return true;
}

void SEARCH_ENGINE::add(const void* record) { results_[static_cast<std::size_t>(count_++)] = record; }

void SEARCH_ENGINE::search_clubs(const char* text, int national)
{
    if (!text || !ready()) {
        if (!text) REPORT_ERROR();
        return;
    }
    count_ = 0;
    const FOLDED_NEEDLE needle(text);
    // A nation is hit by its own texts or its continent's, so typing a continent finds the clubs
    // of its nations.
    const std::vector<std::uint8_t> nations = hits(search_eng_db().nations, [&](const NATION& n) {
        return nation_texts(&n, needle) || continent_texts(search_eng_db().continents.get(n.continent), needle);
    });
    // As many records as there are nations are left out at the end of the club table: with 5000
    // clubs and 200 nations, ids 0 to 4799 are examined. A negative difference becomes 0.
    const std::int32_t examined = std::max(0, search_eng_db().clubs.size() - search_eng_db().nations.size());
    for (std::int32_t id = 0; id < examined; ++id) {
        const CLUB& club = search_eng_db().clubs[id];
        if ((is_national_team(&club) != 0) != (national != 0)) continue;
        const NATION* nation = search_eng_db().nations.get(club.nation);
        // Such a club is dropped even with an empty text, which otherwise accepts each club of the
        // wanted sort.
        if (!nation || !search_eng_db().continents.get(nation->continent)) continue;
        if (text[0] && !club_texts(&club, needle) && !comp_texts(search_eng_db().comps.get(club.division), needle) &&
            !hit(nations, club.nation))
            continue;
        add(&club);
    }
    // Only the first count_ entries may be sorted: those behind them can be null or left from an
    // earlier search, and the comparison reads through the pointers.
    std::sort(results_.begin(), results_.begin() + count_, [](const void* a, const void* b) {
        return compare_localised_text(static_cast<const CLUB*>(a)->short_name, static_cast<const CLUB*>(b)->short_name, 1) < 0;
    });
}

void SEARCH_ENGINE::search_people(const char* text, int non_player)
{
    if (!text || !ready()) {
        if (!text) REPORT_ERROR();
        return;
    }
    count_ = 0;
    const std::int32_t persons = search_eng_db().staff.size();
    // A keyword ends the search here: its people are listed in id order, and nobody is added for
    // having the word in his name.
    for (const KEYWORD& keyword : keywords)
        if (std::strcmp(text, keyword.text) == 0) {
            for (std::int32_t id = 0; id < persons; ++id)
                if (keyword.test(search_eng_db().staff[id], non_player)) add(&search_eng_db().staff[id]);
            return;
        }
    const FOLDED_NEEDLE needle(text);
    // A person is found by his names, his nations and their continents, or his club, its division, its nation
    // and that nation's continent: every nation and club is looked at once.
    const std::vector<std::uint8_t> nations = hits(search_eng_db().nations, [&](const NATION& n) {
        return nation_texts(&n, needle) || continent_texts(search_eng_db().continents.get(n.continent), needle);
    });
    // The second nation is matched by its own texts only, so a continent's name finds a person
    // through his first nation or his club but not through his second nation.
    const std::vector<std::uint8_t> second_nations =
        hits(search_eng_db().nations, [&](const NATION& n) { return nation_texts(&n, needle); });
    const std::vector<std::uint8_t> clubs = hits(search_eng_db().clubs, [&](const CLUB& c) {
        return club_texts(&c, needle) || comp_texts(search_eng_db().comps.get(c.division), needle) ||
               hit(nations, c.nation);
    });
    for (std::int32_t id = 0; id < persons; ++id) {
        const STAFF& person = search_eng_db().staff[id];
        if (!of_kind(person, non_player)) continue;
        // The stored hits are tested first, since name_texts may build up to seven names for one
        // person; it runs only when none of them matched. An empty text takes everybody of the
        // wanted kind.
        if (!text[0] || hit(nations, person.nation) || hit(second_nations, person.second_nation) || hit(clubs, person.club) ||
            name_texts(person, needle))
            add(&person);
    }
}
