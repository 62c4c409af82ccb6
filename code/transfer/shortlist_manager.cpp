/*
 * Keeps two linked things: an index of candidates by category, ordered once by price key and once
 * by loan key, and the pairs of person and club that say who is shortlisted where. The index's
 * members are chosen in a rebuild; a refresh then gives them new keys and sorts them. Facts about
 * people are noted beside the sorted price order, by position, so they have to be noted after the
 * refresh and dropped or patched when something changes. One routine both saves and loads the
 * lasting part and checks what it reads.
 */
#include "code/transfer/shortlist_manager.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>

#include "base/random.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/transfer/transfer_manager.h"

namespace {

// The pass mark for every rating asked in fits_category: 14 fails and 15 passes, and a category
// that asks two ratings needs both to reach it.
constexpr int rating_needed = 15;

#pragma pack(push, 1)
// A player place of a block older than the staff places.
struct OLD_SHORTLIST_ENTRY {
    std::int16_t position;
    std::int32_t standard;
    std::int32_t budget;
    std::int32_t need;
    std::int32_t target;
    std::int32_t holder;
    std::int32_t offer;
    RECORD_DATE date;
    std::uint8_t slot;
    std::uint8_t flags;
};
#pragma pack(pop)
// 2 bytes of position, six 4-byte numbers, 8 bytes of date and two single bytes make 36. The
// places are read from a saved block in this layout, so one byte of padding would shift every
// field after it.
static_assert(sizeof(OLD_SHORTLIST_ENTRY) == 36);

// The order of by_person_. The club breaks ties, so a pair has one exact place, and a binary
// search with the lowest possible club lands on a person's first pair.
bool by_person_order(const SHORTLIST_PAIR& a, const SHORTLIST_PAIR& b)
{
    return a.person != b.person ? a.person < b.person : a.club < b.club;
}

// The mirror order, for by_club_: a club's pairs stand together, with its people rising by id.
bool by_club_order(const SHORTLIST_PAIR& a, const SHORTLIST_PAIR& b)
{
    return a.club != b.club ? a.club < b.club : a.person < b.person;
}

// Two candidates with the same key and nation count as equal here, so where they end up depends on
// the order they stood in before the sort. The packed-word sort has to treat them as equal too.
bool by_key(const SHORTLIST_CANDIDATE& a, const SHORTLIST_CANDIDATE& b)
{
    return a.key != b.key ? a.key < b.key : a.nation < b.nation;
}

bool is_human_club(const CLUB& club) { return service<MANAGER_SERVICES>().is_human_managed_club(club, 1, 1, nullptr, 0); }

// Human slots are the last rows of the staff table: with 1,000 rows and 4 slots, ids 996 to 999
// answer true.
bool is_human_slot(std::int32_t person)
{
    const DATABASE_TABLES& t = database_tables();
    return person >= t.staff.size() - t.human_slot_count;
}

// The contract the person holds with his club, or null.
const STAFF_CONTRACT* contract_with_own_club(const STAFF& person)
{
    const CLUB* club = database_tables().clubs.get(person.club);
    return club ? service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(person, *club) : nullptr;
}

// A person's two keys in the candidate index, from one look-up of his contract with his club: the price key
// of the playing categories (the non-playing category prices at the value) and the loan key.
struct CANDIDATE_KEYS {
    // Sorted lowest first, so a key of 0 comes ahead of every positive value.
    std::int32_t price;
    // Also lowest first: -1000 for a person listed for loan, his playing-time satisfaction if he
    // is not listed at all, and 2000 when neither applies.
    std::int32_t loan;
};

// What the keys ask about a club, by club, asked once an evening: whether a human manages it, and whether it plays
// in a competition of the game or stands at a reputation of 6,000 or more (-1 not asked yet); and the day, for the
// contracts' length bands. Nothing the keys are worked out from changes while they are.
class KEY_CLUBS {
public:
    // Both tables start at -1. in_play_ is copied from human_, which works because human_ is
    // declared before it; swapping the two declarations would copy a vector not yet built.
    KEY_CLUBS() : human_(static_cast<std::size_t>(std::max(database_tables().clubs.size(), 0)), -1), in_play_(human_) {}
    bool human(const CLUB& club, std::int32_t id) { return ask(human_, id, [&] { return is_human_club(club); }); }
    bool in_play(const CLUB& club, std::int32_t id)
    {
        return ask(in_play_, id, [&] { return competitions_.comp_exists(club.division) || club.reputation >= 6000; });
    }
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const DATE today = game_state().today;

private:
    template <typename ANSWER>
    static bool ask(std::vector<std::int8_t>& known, std::int32_t id, ANSWER answer)
    {
        // An id outside the table has no place to keep an answer in, so it is asked afresh on
        // every call.
        if (id < 0 || static_cast<std::size_t>(id) >= known.size()) return answer();
        std::int8_t& kept = known[static_cast<std::size_t>(id)];
        if (kept < 0) kept = answer() ? 1 : 0;
        return kept != 0;
    }
    const COMPETITION_SERVICES& competitions_ = service<COMPETITION_SERVICES>();
    std::vector<std::int8_t> human_;
    std::vector<std::int8_t> in_play_;
};

// Works out both keys from one contract look-up. The price part runs first and to its end; the
// loan part then leaves early wherever the default of 2000 should stand. A contract is looked up
// only when there is a club, so a contract that is not null also means `club` can be followed.
CANDIDATE_KEYS candidate_keys(const STAFF& person, KEY_CLUBS& clubs)
{
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t value = person.value;
    const std::int32_t club_id = person.club;
    const CLUB* club = t.clubs.get(club_id);
    const STAFF_CONTRACT* contract = club ? clubs.contracts.get_contract_with_club(person, *club) : nullptr;
    // The defaults: the price key is the plain value, and 2000 puts him behind those listed for
    // loan.
    CANDIDATE_KEYS keys{value, 2000};
    // Having no contract, or one that is not outside the length bands, prices him at 0 whatever
    // his value. This test comes before the listing test, so a listed man of this kind is still at
    // 0.
    if (!contract || !contract->outside_length_bands(clubs.today))
        keys.price = 0;
    else if ((contract->listing_flags & contract_listed) && clubs.human(*club, club_id))
        keys.price = std::max(value - 1500000, value / 3);
    // The null test on the club has to stay ahead of the in_play call, which follows the pointer.
    if (!t.players.get(person.player) || !club || club->division < 0) return keys;
    if (!clubs.in_play(*club, club_id)) return keys;
    if (!contract) return keys;
    const std::uint8_t listing = contract->listing_flags;
    // A loan listing is tested first, so it wins over a transfer listing on the same contract. A
    // man listed for transfer, or asking for one, but not listed for loan keeps 2000.
    if (listing & contract_listed_for_loan)
        keys.loan = -1000;
    else if (!(listing & (contract_listed | contract_transfer_requested)))
        keys.loan = contract->playing_time_satisfaction;  // his happiness, not his bond with the club
    return keys;
}

// The low four bits of byte 11 of the person's runtime record: the computer clubs that shortlist him.
void count_shortlisting_club(std::int32_t person)
{
    std::vector<STAFF_RUNTIME_RECORD>& runtime = game_state().staff_runtime;
    if (!has_id(runtime, person)) return;
    STAFF_RUNTIME_RECORD& record = at_id(runtime, person);
    const std::uint8_t flags = record.flags;
    // The upper four bits belong to other uses and are carried over unchanged; the count runs
    // modulo 16. 0x23 becomes 0x24, and 0x2F becomes 0x20.
    record.flags = static_cast<std::uint8_t>((flags & 0xF0) | ((flags + 1) & 0x0F));
}

}  // namespace

namespace {

// A candidate's word for the sort: key and nation in the high bits, in their order, the person in the low
// `person_bits`.
std::uint64_t candidate_word(const SHORTLIST_CANDIDATE& candidate, std::int32_t key, int person_bits)
{
    // Flipping the sign bit makes unsigned order agree with signed order: -1000 becomes
    // 0x7FFFFC18, 0 becomes 0x80000000 and 2000 becomes 0x800007D0. Without it, negative keys
    // would sort behind the positive ones.
    const std::uint64_t high = static_cast<std::uint32_t>(key) ^ 0x80000000u;
    // With 17 person bits, nation 5 and person 3 make a low half of 5 x 131,072 + 3 = 655,363. The
    // caller has to make sure that both fit in 32 bits, or the nation would run into the key.
    return high << 32 | static_cast<std::uint64_t>(static_cast<std::uint32_t>(candidate.nation)) << person_bits |
           static_cast<std::uint32_t>(candidate.person);
}

// Sorts the candidates' words by their bits above `person_bits` and writes the candidates back in that order.
void sort_words_into(std::vector<SHORTLIST_CANDIDATE>& order, std::vector<std::uint64_t>& words, int person_bits)
{
    // The person is shifted out before comparing, so candidates tied on key and nation are equal,
    // as they are for by_key. Comparing whole words would order ties by person id and give a
    // different list.
    std::sort(words.begin(), words.end(), [person_bits](std::uint64_t a, std::uint64_t b) { return a >> person_bits < b >> person_bits; });
    const std::uint64_t person_mask = (std::uint64_t{1} << person_bits) - 1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::uint64_t word = words[i];
        // Undoes candidate_word: the person from the low bits, the nation from the rest of the low
        // half, and the key from the high half with its sign bit flipped back. `words` must hold
        // one word for each entry of `order`.
        order[i] = {static_cast<std::int32_t>(word & person_mask), static_cast<std::int32_t>((word & 0xFFFFFFFFu) >> person_bits),
                    static_cast<std::int32_t>(static_cast<std::uint32_t>(word >> 32) ^ 0x80000000u)};
    }
}

// Gives the order's candidates of the first `people` persons their keys, `key_of(person)`, the others keeping
// theirs, and sorts the order as sort_candidates_in_key_order does: the keys go straight into the words, whose
// persons have the room of the whole table. The comparisons look at key and nation alone, so they come out as
// they do on the words sort_candidates_in_key_order makes from the keyed records, and the order is the same.
template <typename KEY_OF>
void key_and_sort_candidates(std::vector<SHORTLIST_CANDIDATE>& order, std::vector<std::uint64_t>& words, std::size_t people,
                             KEY_OF key_of)
{
    const auto known = [people](std::int32_t person) { return person >= 0 && static_cast<std::size_t>(person) < people; };
    // The width comes from the highest id possible, not the highest in the list, so no extra pass
    // is needed: 100,000 people give bit_width(99,999) = 17, which leaves 15 bits, or nations
    // below 32,768.
    const int person_bits = std::max(static_cast<int>(std::bit_width(people > 0 ? people - 1 : 0)), 1);
    if (person_bits <= 31) {
        const std::uint32_t nations_fit = std::uint32_t{1} << (32 - person_bits);
        words.resize(order.size());
        bool fits = true;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const SHORTLIST_CANDIDATE& candidate = order[i];
            const std::int32_t person = candidate.person;
            const bool listed = known(person);
            // The cast turns a negative nation into a huge number, so this one comparison turns
            // away both negative and oversized nations.
            fits = fits && listed && static_cast<std::uint32_t>(candidate.nation) < nations_fit;
            words[i] = candidate_word(candidate, listed ? key_of(static_cast<std::size_t>(person)) : candidate.key, person_bits);
        }
        // Until this point only `words` has been written. If one candidate does not fit, the order
        // is still as it was and the slower way below can start from it.
        if (fits) return sort_words_into(order, words, person_bits);
    }
    // The fallback writes the keys into the records themselves and leaves it to
    // sort_candidates_in_key_order to choose between packed words and plain records.
    for (SHORTLIST_CANDIDATE& candidate : order)
        if (known(candidate.person)) candidate.key = key_of(static_cast<std::size_t>(candidate.person));
    sort_candidates_in_key_order(order, words);
}

}  // namespace

// The sort's steps depend on nothing but the comparisons' outcomes, so it runs on one word a candidate: key and
// nation in the high bits, in their order, the person in the low bits, compared by the high bits alone. Every
// comparison comes out as the records' own would, and every candidate ends where the records' sort puts him.
// An order whose persons or nations do not fit beside each other is sorted as records.
void sort_candidates_in_key_order(std::vector<SHORTLIST_CANDIDATE>& order, std::vector<std::uint64_t>& words)
{
    std::uint32_t top_person = 0;
    std::int32_t top_nation = 0;
    bool in_range = true;
    for (const SHORTLIST_CANDIDATE& candidate : order) {
        const std::int32_t person = candidate.person, nation = candidate.nation;
        in_range = in_range && person >= 0 && nation >= 0;
        // A negative person turns into a huge number here. That does no harm, as in_range is
        // already false by then and the packed way is not taken.
        top_person = std::max(top_person, static_cast<std::uint32_t>(person));
        top_nation = std::max(top_nation, nation);
    }
    const int person_bits = std::max(static_cast<int>(std::bit_width(top_person)), 1);
    // Highest person 70,000 needs 17 bits, so nations up to 32,767 still fit in the other 15. The
    // width test comes before the shift and keeps at least one bit for the nation.
    if (!in_range || person_bits > 31 || (top_nation >> (32 - person_bits)) != 0) {
        std::sort(order.begin(), order.end(), by_key);
        return;
    }
    words.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) words[i] = candidate_word(order[i], order[i].key, person_bits);
    sort_words_into(order, words, person_bits);
}

// A blank place: -1 in target, holder and offer means none. The constructor and the loading code
// both fill plans with this, so places that a saved block does not supply keep these figures.
SHORTLIST_ENTRY new_shortlist_entry()
{
    SHORTLIST_ENTRY entry{};
    entry.kind = 11;
    entry.target = -1;
    entry.holder = -1;
    entry.offer = -1;
    entry.date = DATE::DATE_from_day_of_year(1, 1997);
    entry.slot = 0xFF;
    entry.flags = 0x1E;
    return entry;
}

// Needs the database tables loaded, as the plans are indexed by club id and sized from the club
// table. Each club starts with a full set of blank places and its present reputation, and the
// candidate index is filled last, still unsorted.
SHORTLIST_MANAGER::SHORTLIST_MANAGER()
{
    const DATABASE_TABLES& t = database_tables();
    plans_.resize(static_cast<std::size_t>(t.clubs.size()));
    for (std::int32_t id = 0; id < t.clubs.size(); ++id) {
        CLUB_PLAN& plan = plans_[static_cast<std::size_t>(id)];
        plan.reputation = t.clubs[id].reputation;
        edit_places(plan).assign(plan_places, new_shortlist_entry());
    }
    rebuild_candidate_index();
}

// Decides membership from the present records and keeps nothing. An unknown person, or one without
// the player or non-player record the category needs, does not fit; a category out of range is
// also reported as an error.
bool SHORTLIST_MANAGER::fits_category(std::int32_t person, int category) const
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* staff = t.staff.get(person);
    if (category < 0 || category >= shortlist_categories) {
        REPORT_ERROR();
        return false;
    }
    if (!staff) return false;
    // The non-playing category. Holders of three of the jobs are left out while a human manages
    // their club, and human slots are left out wherever they are. The playing categories make no
    // test for human slots, so rebuild_candidate_index makes it for them.
    if (category == 15) {
        const CLUB* club = t.clubs.get(staff->club);
        const int job = staff->club_job;
        if (club && (job == 11 || job == 13 || job == 15) && is_human_club(*club)) return false;
        return t.non_players.get(staff->non_player) && !is_human_slot(person);
    }
    const PLAYER* p = t.players.get(staff->player);
    if (!p) return false;
    const auto good = [](std::int8_t rating) { return rating >= rating_needed; };
    switch (category) {
    case 0: return good(p->goalkeeper_rating);
    case 1: return good(p->sweeper_rating) && good(p->centre_rating);
    case 2: return good(p->defender_rating) && good(p->left_side_rating);
    case 3: return good(p->defender_rating) && good(p->right_side_rating);
    case 4: return good(p->defender_rating) && good(p->centre_rating);
    case 5: return good(p->wing_back_rating) && good(p->left_side_rating);
    case 6: return good(p->defensive_midfielder_rating) && good(p->centre_rating);
    case 7: return good(p->wing_back_rating) && good(p->right_side_rating);
    case 8: return good(p->midfielder_rating) && good(p->left_side_rating);
    case 9: return good(p->midfielder_rating) && good(p->centre_rating);
    case 10: return good(p->midfielder_rating) && good(p->right_side_rating);
    case 11: return good(p->attacking_midfielder_rating) && good(p->left_side_rating);
    case 12: return good(p->attacking_midfielder_rating) && good(p->centre_rating);
    case 13: return good(p->attacking_midfielder_rating) && good(p->right_side_rating);
    // Category 15 has returned above and numbers out of range were refused, so category 14 comes
    // here and asks for the striker rating alone.
    default: return good(p->striker_rating);
    }
}

// Works in two passes: the first counts who fits each category to find one shared capacity, the
// second fills both orders in staff id order with provisional keys. refresh_candidate_index later
// replaces the playing categories' keys and sorts. The argument is not used.
void SHORTLIST_MANAGER::rebuild_candidate_index(int)
{
    DATABASE_TABLES& t = database_tables();
    std::array<std::int32_t, shortlist_categories> counts{};
    for (std::int32_t person = 0; person < t.staff.size(); ++person)
        for (int c = 0; c < shortlist_categories; ++c)
            if (fits_category(person, c)) ++counts[static_cast<std::size_t>(c)];
    // The largest category sets the room for all of them: counts of 400, 900 and 650 reserve 900
    // places in every list.
    category_capacity_ = *std::max_element(counts.begin(), counts.end());
    // The lists are about to be filled by staff id, not by key, so nothing may rely on their order
    // until the next refresh.
    prices_sorted_ = false;
    for (int c = 0; c < shortlist_categories; ++c) {
        price_order_[static_cast<std::size_t>(c)].clear();
        loan_order_[static_cast<std::size_t>(c)].clear();
        price_order_[static_cast<std::size_t>(c)].reserve(static_cast<std::size_t>(category_capacity_));
        loan_order_[static_cast<std::size_t>(c)].reserve(static_cast<std::size_t>(category_capacity_));
    }
    for (std::int32_t person = 0; person < t.staff.size(); ++person) {
        // The first pass counted human slots in the playing categories, while this one skips them,
        // so that difference can only leave spare room.
        if (is_human_slot(person)) continue;
        STAFF& staff = t.staff[person];
        for (int c = 0; c < shortlist_categories; ++c) {
            if (!fits_category(person, c)) continue;
            std::vector<SHORTLIST_CANDIDATE>& prices = price_order_[static_cast<std::size_t>(c)];
            if (static_cast<std::int32_t>(prices.size()) >= category_capacity_) FATAL_ERROR();
            // This writes to the staff record and draws from the random numbers, so a rebuild can
            // change the game's state and not just the index. Moving it or running it an extra
            // time can shift later draws.
            if (!t.nations.get(staff.nation) && t.nations.size() > 0) staff.nation = random_number(t.nations.size());
            const STAFF_CONTRACT* contract = contract_with_own_club(staff);
            // Provisional loan key: satisfaction, or 100 without a contract. The playing
            // categories get their real loan keys in the refresh; the non-playing category keeps
            // this one.
            const std::int32_t happiness = contract ? std::int32_t{contract->playing_time_satisfaction} : 100;
            prices.push_back({person, staff.nation, staff.value});
            // Both lists get the same people in the same step, so a category's price and loan
            // lists are of equal length. Saving relies on this, as it stores one count for the
            // two.
            loan_order_[static_cast<std::size_t>(c)].push_back({person, staff.nation, happiness});
        }
    }
}

// Gives the present members new keys and sorts them; nobody joins or leaves a category here, which
// takes a rebuild. It moves candidates to new places, so anything noted by position beside the
// price order has to be noted again afterwards.
void SHORTLIST_MANAGER::refresh_candidate_index()
{
    const DATABASE_TABLES& t = database_tables();
    // A player stands in several categories, and the categories hold people in the order of their keys: the keys
    // of everyone in the playing categories are worked out once, in the order of the staff table, before they are shared out.
    const auto people = static_cast<std::size_t>(std::max(t.staff.size(), 0));
    // The non-playing category's key is the value: read in the same pass, so that the category is not keyed from
    // records met in its order (scattered over the table).
    constexpr std::uint8_t playing = 1, non_playing = 2;
    // One byte a person holding the two bits above, since the same man may stand in playing
    // categories and in the non-playing one.
    std::vector<std::uint8_t> listed(people);
    const auto mark = [&listed, people](const std::vector<SHORTLIST_CANDIDATE>& order, std::uint8_t as) {
        for (const SHORTLIST_CANDIDATE& candidate : order) {
            const std::int32_t person = candidate.person;
            if (person >= 0 && static_cast<std::size_t>(person) < people) listed[static_cast<std::size_t>(person)] |= as;
        }
    };
    for (int c = 0; c < shortlist_categories - 1; ++c) {
        mark(price_order_[static_cast<std::size_t>(c)], playing);
        mark(loan_order_[static_cast<std::size_t>(c)], playing);
    }
    // Only the price list is marked, because the loan list of this category is sorted on the keys
    // it already has.
    mark(price_order_[shortlist_categories - 1], non_playing);
    std::vector<CANDIDATE_KEYS> keys(people);
    std::vector<std::int32_t> values(people);
    KEY_CLUBS clubs;
    constexpr std::size_t records_ahead = 12;
    for (std::size_t person = 0; person < people; ++person) {
        // Asks for the record 12 places ahead so that it is on its way by the time the loop gets
        // there. It is a hint and changes no result; the bounds test keeps the address inside the
        // table.
        if (person + records_ahead < people && listed[person + records_ahead]) {
            const char* ahead = reinterpret_cast<const char*>(&t.staff[static_cast<std::int32_t>(person + records_ahead)]);
            __builtin_prefetch(ahead + offsetof(STAFF, club));
            __builtin_prefetch(ahead + offsetof(STAFF, player));
        }
        const STAFF& staff = t.staff[static_cast<std::int32_t>(person)];
        // People in no list keep zeroed entries. Those are not read, because the sorts ask for the
        // keys of listed people alone.
        if (listed[person] & playing) keys[person] = candidate_keys(staff, clubs);
        if (listed[person] & non_playing) values[person] = staff.value;
    }
    // One buffer serves all the sorts, so its room is reused from category to category.
    std::vector<std::uint64_t> words;
    for (int c = 0; c < shortlist_categories; ++c) {
        std::vector<SHORTLIST_CANDIDATE>& prices = price_order_[static_cast<std::size_t>(c)];
        std::vector<SHORTLIST_CANDIDATE>& loans = loan_order_[static_cast<std::size_t>(c)];
        if (c == shortlist_categories - 1) {
            key_and_sort_candidates(prices, words, people, [&values](std::size_t at) { return values[at]; });
            sort_candidates_in_key_order(loans, words);
        } else {
            key_and_sort_candidates(prices, words, people, [&keys](std::size_t at) { return keys[at].price; });
            key_and_sort_candidates(loans, words, people, [&keys](std::size_t at) { return keys[at].loan; });
        }
    }
    prices_sorted_ = true;
}

namespace {

// The facts of a person's own and of his club that both the candidate facts and the sighting copy hold (their
// nation, age, reputation and regions, with the flags for them).
template <class TABLES, class FACTS>
void note_person_facts(const TABLES& t, const STAFF& person, FACTS& f, std::uint16_t& flags)
{
    // Adds to the caller's flags without clearing them. Without a player record or a known nation,
    // the matching field keeps its default and the missing flag is what tells the reader so.
    f.nation = person.nation;
    f.age = person.age;
    if (const PLAYER* player = t.players.get(person.player)) {
        flags |= CANDIDATE_FACTS::player;
        f.world_reputation = player->world_reputation;
        // 3,250 is the lowest home reputation that sets the flag, the same figure note_club_facts
        // asks of a club.
        if (player->home_reputation >= 3250) flags |= CANDIDATE_FACTS::home_famous;
    }
    if (const NATION* home = t.nations.get(person.nation)) {
        flags |= CANDIDATE_FACTS::home_nation;
        f.home_region = home->region;
    }
}

template <class TABLES, class FACTS>
void note_club_facts(const TABLES& t, const CLUB& club, FACTS& f, std::uint16_t& flags)
{
    f.club_nation = club.nation;
    if (club.reputation >= 3250) flags |= CANDIDATE_FACTS::club_famous;
    if (const NATION* nation = t.nations.get(club.nation)) {
        flags |= CANDIDATE_FACTS::club_nation_known;
        f.club_region = nation->region;
    }
}

// What a candidate's facts are worked out from.
struct FACT_SOURCES {
    // Gathered once, so a pass over the whole staff table does not look up each service again for
    // every person. The transfer manager may be null, which facts_of allows for.
    const DATABASE_TABLES& t = database_tables();
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const PLAYER_PROFILE_SERVICES& profiles = service<PLAYER_PROFILE_SERVICES>();
    const DATE today = game_state().today;
    const TRANSFER_MANAGER* market = get_transfer_manager();
};

// Expects an id that is in the staff table; the callers check it or loop within the table. Flags
// are collected in a local and stored at the end, and some of the later tests read flags set
// earlier, so the order of the steps matters.
CANDIDATE_FACTS facts_of(const FACT_SOURCES& from, std::int32_t id)
{
    const DATABASE_TABLES& t = from.t;
    const STAFF& person = t.staff[id];
    CANDIDATE_FACTS f;
    // Set for every person worked out here, so real facts can be told from a blank
    // CANDIDATE_FACTS.
    std::uint16_t flags = CANDIDATE_FACTS::known;
    // With no transfer manager to ask, everyone is noted as having a move arranged.
    if (!from.market || (from.market->get_staff_info(id).flags & staff_move_arranged)) flags |= CANDIDATE_FACTS::move_arranged;
    const std::int8_t club_job = person.club_job, national_job = person.national_job;
    if (club_job == job_manager || national_job == job_manager) flags |= CANDIDATE_FACTS::manages;
    if (person.international_caps != 0) flags |= CANDIDATE_FACTS::capped;
    if (person.national_side >= 0) flags |= CANDIDATE_FACTS::national_side;
    note_person_facts(t, person, f, flags);
    // Has to follow note_person_facts, which sets the player flag. The test on SAUDI_ARABIA being
    // 0 or more keeps an unset nation of -1 from matching an index that was not found.
    if (club_job == job_player && (flags & CANDIDATE_FACTS::player) && !(SAUDI_ARABIA >= 0 && person.nation == SAUDI_ARABIA))
        flags |= CANDIDATE_FACTS::plays;
    if (from.profiles.get_retirement_status(person) != 0) flags |= CANDIDATE_FACTS::retiring;
    if (t.non_players.get(person.non_player)) flags |= CANDIDATE_FACTS::non_player;
    f.club = person.club;
    if (const STAFF_CONTRACT* main = from.contracts.get_contract(person)) {
        f.main_club = main->club;
        if (main->get_type() == contract_fixed_term) {
            flags |= CANDIDATE_FACTS::fixed_term;
            // What is left to pay, with the wage taken by the week: 210 days at 7,000 give 210 x
            // 7,000 / 7 = 210,000. The cast comes first, so the product is worked out in floating
            // point and cannot overflow an integer.
            f.wages_left = static_cast<double>(main->days_to_expiry()) * main->wage / 7;
        }
    }
    if (const CLUB* club = t.clubs.get(person.club)) {
        flags |= CANDIDATE_FACTS::in_club;
        const STAFF_CONTRACT* at_own = from.contracts.get_contract_with_club(person, *club);
        // Every condition has to hold: 199 days since joining passes and 200 does not. The
        // contract tested is the one with his present club, which need not be the main contract
        // read above.
        if (from.today.days_since(person.club_joined) < 200 && at_own && at_own->get_squad_status() < 7 && at_own->grievances == 0 &&
            !(at_own->listing_flags & contract_listed))
            flags |= CANDIDATE_FACTS::settled;
        note_club_facts(t, *club, f, flags);
    }
    f.flags = flags;
    return f;
}

}  // namespace

// Works the facts out afresh and leaves the kept copy alone. Each call gathers the sources again,
// so a pass over many people should share one FACT_SOURCES, as note_candidate_facts does.
CANDIDATE_FACTS SHORTLIST_MANAGER::current_candidate_facts(std::int32_t person) const
{
    const FACT_SOURCES from;
    return from.t.staff.get(person) ? facts_of(from, person) : CANDIDATE_FACTS{};
}

// Takes the whole snapshot: facts by person first, then the same facts copied beside each price
// order, with each person's position in it. It has to run after the price orders are sorted, since
// the positions mean nothing once an order changes.
void SHORTLIST_MANAGER::note_candidate_facts()
{
    const DATABASE_TABLES& t = database_tables();
    candidate_facts_.assign(static_cast<std::size_t>(std::max(t.staff.size(), 0)), CANDIDATE_FACTS{});
    const FACT_SOURCES from;
    for (std::int32_t id = 0; id < t.staff.size(); ++id) candidate_facts_[static_cast<std::size_t>(id)] = facts_of(from, id);
    note_loan_listings();
    note_seen_reputations();
    const std::vector<STAFF_RUNTIME_RECORD>& runtime = game_state().staff_runtime;
    // One byte a person: 1 when the low four bits of his runtime flags are not zero. People beyond
    // the end of the runtime records get 0.
    counted_.assign(candidate_facts_.size(), 0);
    for (std::size_t id = 0; id < counted_.size(); ++id)
        counted_[id] = id < runtime.size() && (runtime[id].flags & 0x0F) != 0 ? 1 : 0;
    // The judges' spread: every non-player record's figures, and the personal byte of everyone with one (10 for
    // no judge).
    JUDGE_SPREAD& spread = judge_spread_;
    spread = JUDGE_SPREAD{};
    bool first = true;
    // `start` sets both ends to the value, otherwise the range grows to take it in. Readings of
    // 12, 7 and 15 give 12-12, then 7-12, then 7-15.
    const auto widen = [&](int (&range)[2], int value, bool start) {
        range[0] = start ? value : std::min(range[0], value);
        range[1] = start ? value : std::max(range[1], value);
    };
    for (const NON_PLAYER& record : t.non_players) {
        widen(spread.youngsters, record.working_with_youngsters, first);
        widen(spread.discipline, record.discipline, first);
        widen(spread.hidden_14, record.hidden_14[0], first);
        widen(spread.hidden_19, record.hidden_18[1], first);
        widen(spread.hidden_26, record.hidden_26, first);
        widen(spread.hidden_31, record.hidden_31[0], first);
        first = false;
    }
    for (const STAFF& person : t.staff)
        if (t.non_players.get(person.non_player)) widen(spread.personal_89, person.personal_89[0], false);
    // Ceilings and sighting indexes kept from an earlier snapshot refer to places in an order that
    // may have changed since, so they are thrown away.
    for (auto& positions : anywhere_) positions.clear();
    for (SIGHT_INDEX& index : sight_index_) index = SIGHT_INDEX{};
    for (int c = 0; c < shortlist_categories; ++c) {
        const std::vector<SHORTLIST_CANDIDATE>& order = price_order_[static_cast<std::size_t>(c)];
        std::vector<PLACE_FACTS>& in_order = price_facts_[static_cast<std::size_t>(c)];
        in_order.clear();
        in_order.reserve(order.size());
        for (const SHORTLIST_CANDIDATE& candidate : order) {
            const std::int32_t id = candidate.person;
            // A copy instead of a look-up, so a walk along the price order reads its facts in
            // sequence. A person outside the table gets blank facts, which keeps the positions in
            // step with the order.
            in_order.emplace_back(id, id >= 0 && static_cast<std::size_t>(id) < candidate_facts_.size()
                                          ? candidate_facts_[static_cast<std::size_t>(id)]
                                          : CANDIDATE_FACTS{});
        }
        // Each person's place, and the runs of the order holding anyone counted (the non-playing category's walks
        // pass no run by).
        std::vector<std::int32_t>& places = order_place_[static_cast<std::size_t>(c)];
        std::vector<std::uint8_t>& runs = counted_blocks_[static_cast<std::size_t>(c)];
        // -1 means that the person is not in this category.
        places.assign(counted_.size(), -1);
        runs.clear();
        // Rounds up, so a last run that is not full still gets its byte. Category 15 is left with
        // no runs, which mark_counted takes as a reason to skip it.
        if (c != 15) runs.assign((order.size() + reach_block - 1) / reach_block, 0);
        for (std::size_t at = 0; at < order.size(); ++at) {
            const std::int32_t id = order[at].person;
            if (id < 0 || static_cast<std::size_t>(id) >= counted_.size()) continue;
            places[static_cast<std::size_t>(id)] = static_cast<std::int32_t>(at);
            if (c != 15 && counted_[static_cast<std::size_t>(id)]) runs[at / reach_block] = 1;
        }
        if (c == 15) {
            std::vector<std::int32_t> people;
            people.reserve(order.size());
            for (const SHORTLIST_CANDIDATE& candidate : order) people.push_back(candidate.person);
            // The ceilings come in the order of the price list, so renote_candidate can replace
            // one by the person's place in it.
            service<MANAGER_JOB_CALLS>().rate_staff_for_job_ceilings(people, staff_ceilings_);
        }
    }
}

// Keeps the snapshot true when a computer club shortlists someone after it was taken: sets his own
// byte and that of the run he stands in, in each category. It does nothing when there is no
// snapshot, as counted_ is then empty.
void SHORTLIST_MANAGER::mark_counted(std::int32_t person)
{
    if (person < 0 || static_cast<std::size_t>(person) >= counted_.size()) return;
    counted_[static_cast<std::size_t>(person)] = 1;
    for (int c = 0; c < shortlist_categories; ++c) {
        const std::vector<std::int32_t>& places = order_place_[static_cast<std::size_t>(c)];
        std::vector<std::uint8_t>& runs = counted_blocks_[static_cast<std::size_t>(c)];
        if (runs.empty() || static_cast<std::size_t>(person) >= places.size() || places[static_cast<std::size_t>(person)] < 0) continue;
        runs[static_cast<std::size_t>(places[static_cast<std::size_t>(person)]) / reach_block] = 1;
    }
}

namespace {

std::uint8_t main_contract_listed_for_loan(const CONTRACT_MANAGER_SERVICES& contracts, const STAFF& person)
{
    const STAFF_CONTRACT* main = contracts.get_contract(person);
    return main && (main->listing_flags & contract_listed_for_loan) ? 1 : 0;
}

}  // namespace

// Starts the arrays that sit beside the facts, all indexed by staff id and of one length. Loan
// listing and second nation are read now; the ceiling inputs and the kept likes are only emptied.
void SHORTLIST_MANAGER::note_loan_listings()
{
    const DATABASE_TABLES& t = database_tables();
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    loan_listed_.assign(static_cast<std::size_t>(std::max(t.staff.size(), 0)), 0);
    second_nations_.assign(loan_listed_.size(), -1);
    ceiling_inputs_.assign(loan_listed_.size(), RATING_CEILING_INPUTS{});
    kept_likes_.lists.clear();
    for (std::int32_t id = 0; id < t.staff.size(); ++id) {
        loan_listed_[static_cast<std::size_t>(id)] = main_contract_listed_for_loan(contracts, t.staff[id]);
        second_nations_[static_cast<std::size_t>(id)] = t.staff[id].second_nation;
    }
}

void SHORTLIST_MANAGER::renote_kept_reads(std::int32_t person)
{
    const STAFF* staff = database_tables().staff.get(person);
    if (!staff) return;
    // The record was found, so the id is not negative. The size tests are still needed, because
    // these arrays are empty once the facts have been dropped.
    if (static_cast<std::size_t>(person) < ceiling_inputs_.size()) ceiling_inputs_[static_cast<std::size_t>(person)] = RATING_CEILING_INPUTS{};
    if (static_cast<std::size_t>(person) < loan_listed_.size())
        loan_listed_[static_cast<std::size_t>(person)] = main_contract_listed_for_loan(service<CONTRACT_MANAGER_SERVICES>(), *staff);
    if (static_cast<std::size_t>(person) < second_nations_.size()) second_nations_[static_cast<std::size_t>(person)] = staff->second_nation;
}

// Brings one person's share of the snapshot up to date without taking it all again. His place in
// the price order stays the same even if his value has changed, since only the facts beside the
// order are replaced.
void SHORTLIST_MANAGER::renote_candidate(std::int32_t person)
{
    if (person < 0 || static_cast<std::size_t>(person) >= candidate_facts_.size()) return;
    // Done before the comparison below, so these reads are renewed even when the facts turn out
    // the same and the rest is skipped.
    renote_kept_reads(person);
    const CANDIDATE_FACTS now = current_candidate_facts(person);
    CANDIDATE_FACTS& kept = candidate_facts_[static_cast<std::size_t>(person)];
    renote_seen_reputations(person);
    if (now == kept) return;
    kept = now;
    for (int c = 0; c < shortlist_categories; ++c) {
        const std::vector<std::int32_t>& places = order_place_[static_cast<std::size_t>(c)];
        if (static_cast<std::size_t>(person) >= places.size() || places[static_cast<std::size_t>(person)] < 0) continue;
        const auto at = static_cast<std::size_t>(places[static_cast<std::size_t>(person)]);
        std::vector<PLACE_FACTS>& beside = price_facts_[static_cast<std::size_t>(c)];
        // Makes sure the place still holds this person before writing, so that another man's facts
        // are not overwritten.
        if (at < beside.size() && beside[at].person == person) beside[at].facts = now;
        // What was worked out from his old facts is worked out again when a walk next needs it: the category's
        // sighting index is built afresh from the facts beside the order.
        sight_index_[static_cast<std::size_t>(c)] = SIGHT_INDEX{};
        for (ANYWHERE_CEILINGS& ceilings : anywhere_[static_cast<std::size_t>(c)]) {
            if (at < ceilings.ceiling.size()) ceilings.ceiling[at] = {INT32_MIN, INT32_MIN, INT32_MIN};
            // His block's summary goes with his own ceiling, since it was worked out from it; a
            // block left marked ready would still stand on the old figure.
            if (at / reach_block < ceilings.blocks.size()) ceilings.blocks[at / reach_block].ready = false;
        }
        if (c == 15 && at < staff_ceilings_.size()) {
            // The same call that filled staff_ceilings_, with a list of one. The old figure is
            // replaced only if exactly one result comes back.
            const std::int32_t who[] = {person};
            std::vector<STAFF_JOB_CEILINGS> one;
            service<MANAGER_JOB_CALLS>().rate_staff_for_job_ceilings(who, one);
            if (one.size() == 1) staff_ceilings_[at] = one.front();
        }
    }
}

// Empties the arrays instead of blanking their entries. The size tests in mark_counted and
// renote_candidate then make those calls do nothing until the next snapshot. The candidate orders
// and the shortlist pairs are kept.
void SHORTLIST_MANAGER::drop_candidate_facts()
{
    renewal_facts_ = false;
    candidate_facts_.clear();
    for (auto& in_order : price_facts_) in_order.clear();
    for (auto& positions : anywhere_) positions.clear();
    for (SIGHT_INDEX& index : sight_index_) index = SIGHT_INDEX{};
    counted_.clear();
    loan_listed_.clear();
    second_nations_.clear();
    ceiling_inputs_.clear();
    kept_likes_.lists.clear();
    for (auto& by_person : seen_by_person_) by_person.clear();
    for (auto& places : order_place_) places.clear();
    for (auto& runs : counted_blocks_) runs.clear();
    staff_ceilings_.clear();
}

namespace {

// The records a sighting copy reads, looked up as the tables' own `get` does (an id within the allocated records,
// else none), from a view taken once: the copy's pass writes bytes, which the compiler must take to touch the
// tables' own vectors, so that each look-up through them reads their bounds again.
template <class RECORD>
struct TABLE_VIEW {
    // Holds a bare pointer and a count, so it must not outlive anything that moves or resizes the
    // table's records. It is built for one pass or one call and then let go.
    explicit TABLE_VIEW(const RECORD_TABLE<RECORD>& table) : records(table.records.data()), allocated(table.allocated()) {}
    const RECORD* get(std::int32_t id) const { return id >= 0 && id < allocated ? records + id : nullptr; }
    const RECORD* records;
    std::int32_t allocated;
};

// The members carry the same names as in DATABASE_TABLES, which is what lets note_person_facts and
// note_club_facts take either one.
struct SIGHTING_TABLES {
    explicit SIGHTING_TABLES(const DATABASE_TABLES& t) : players(t.players), non_players(t.non_players), nations(t.nations), clubs(t.clubs) {}
    TABLE_VIEW<PLAYER> players;
    TABLE_VIEW<NON_PLAYER> non_players;
    TABLE_VIEW<NATION> nations;
    TABLE_VIEW<CLUB> clubs;
};

// The cheaper cousin of facts_of: it reads the person, his player, non-player and club records and
// the nations, but no contract, market or retirement status. The flags use the same bits as
// CANDIDATE_FACTS; `known` is not set here.
SIGHTING_FACTS sighting_of(const SIGHTING_TABLES& t, const STAFF& person)
{
    SIGHTING_FACTS f;
    std::uint16_t flags = 0;
    if (person.club_job == job_manager || person.national_job == job_manager) flags |= CANDIDATE_FACTS::manages;
    if (person.international_caps != 0) flags |= CANDIDATE_FACTS::capped;
    if (person.national_side >= 0) flags |= CANDIDATE_FACTS::national_side;
    if (t.non_players.get(person.non_player)) flags |= CANDIDATE_FACTS::non_player;
    note_person_facts(t, person, f, flags);
    if (const CLUB* club = t.clubs.get(person.club)) {
        flags |= CANDIDATE_FACTS::in_club;
        note_club_facts(t, *club, f, flags);
    }
    f.flags = flags;
    return f;
}

}  // namespace

void SHORTLIST_MANAGER::note_sighting_facts()
{
    const DATABASE_TABLES& t = database_tables();
    // Each person's copy is written once, in the room the last morning's left (its entries are not cleared first).
    const std::int32_t people = std::max(t.staff.size(), 0);
    // Clearing keeps the vector's room, so the reserve allocates nothing unless the staff table
    // has outgrown it.
    sighting_.clear();
    sighting_.reserve(static_cast<std::size_t>(people));
    const SIGHTING_TABLES view(t);
    // Added in id order from 0, so a person's id is his index; leaving anyone out would shift all
    // those after him.
    for (std::int32_t id = 0; id < people; ++id) sighting_.push_back(sighting_of(view, t.staff[id]));
    const GAME_STATE& state = game_state();
    // The day is kept as a count from the start of the game, so that it can be told which day the
    // copy belongs to; -1 stands for no copy.
    sighting_day_ = state.today.days_since(state.game_start_date);
}

void SHORTLIST_MANAGER::drop_sighting_facts()
{
    sighting_.clear();
    sighting_day_ = -1;
}

SIGHTING_FACTS SHORTLIST_MANAGER::current_sighting_facts(std::int32_t person) const
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* staff = t.staff.get(person);
    return staff ? sighting_of(SIGHTING_TABLES(t), *staff) : SIGHTING_FACTS{};
}

// Replaces one person's entry. Without a copy the vector is empty and the call returns at once.
void SHORTLIST_MANAGER::renote_sighting(std::int32_t person)
{
    if (person < 0 || static_cast<std::size_t>(person) >= sighting_.size()) return;
    sighting_[static_cast<std::size_t>(person)] = current_sighting_facts(person);
}

// A club of -1 asks whether any club lists him. INT32_MIN then stands in for the club, so the
// search lands on his first pair: with (7, 3) and (7, 9) kept, person 7 finds (7, 3), and only the
// person has to match.
bool SHORTLIST_MANAGER::is_shortlisted(std::int32_t person, std::int32_t club) const
{
    const auto at = std::lower_bound(by_person_.begin(), by_person_.end(), SHORTLIST_PAIR{person, club == -1 ? INT32_MIN : club},
                                     by_person_order);
    if (at == by_person_.end() || at->person != person) return false;
    return club == -1 || at->club == club;
}

// Adds to the caller's list without clearing it, in rising club order.
void SHORTLIST_MANAGER::get_person_clubs(std::int32_t person, std::vector<std::int32_t>& clubs) const
{
    auto at = std::lower_bound(by_person_.begin(), by_person_.end(), SHORTLIST_PAIR{person, INT32_MIN}, by_person_order);
    for (; at != by_person_.end() && at->person == person; ++at) clubs.push_back(at->club);
}

// Also adds without clearing; the lowest possible person takes the search to the start of the
// club's run in by_club_.
void SHORTLIST_MANAGER::get_club_shortlist(std::int32_t club, std::vector<SHORTLIST_PAIR>& list) const
{
    auto at = std::lower_bound(by_club_.begin(), by_club_.end(), SHORTLIST_PAIR{INT32_MIN, club}, by_club_order);
    for (; at != by_club_.end() && at->club == club; ++at) list.push_back(*at);
}

// Returns 1 and changes nothing if the pair is already there, else 0 after adding it to both
// orders. Returning early also keeps a repeated call from counting the same club twice.
int SHORTLIST_MANAGER::add_to_index(std::int32_t person, std::int32_t club)
{
    const SHORTLIST_PAIR pair{person, club};
    const auto at = std::lower_bound(by_person_.begin(), by_person_.end(), pair, by_person_order);
    if (at != by_person_.end() && at->person == person && at->club == club) return 1;
    // Kept as a distance and not an iterator, because the reserve below may move the vector and
    // leave an iterator pointing at freed memory.
    const auto in_persons = at - by_person_.begin();
    const auto in_clubs = std::lower_bound(by_club_.begin(), by_club_.end(), pair, by_club_order) - by_club_.begin();
    // Room grows by 100 pairs at a time; each new pair goes in at its place in each order.
    if (by_person_.capacity() == by_person_.size()) by_person_.reserve(by_person_.size() + 100);
    if (by_club_.capacity() == by_club_.size()) by_club_.reserve(by_club_.size() + 100);
    by_person_.insert(by_person_.begin() + in_persons, pair);
    by_club_.insert(by_club_.begin() + in_clubs, pair);
    const CLUB* owner = database_tables().clubs.get(club);
    // A club id without a record is treated like a computer club and counted. Human-managed clubs
    // are left out of the count.
    if (!owner || !is_human_club(*owner)) {
        count_shortlisting_club(person);
        mark_counted(person);
    }
    return 0;
}

// Each order is searched with its own comparison, and the pair is erased only on an exact match,
// so removing one that is not there does nothing.
void SHORTLIST_MANAGER::remove_from_index(std::int32_t person, std::int32_t club)
{
    const SHORTLIST_PAIR pair{person, club};
    const auto in_persons = std::lower_bound(by_person_.begin(), by_person_.end(), pair, by_person_order);
    if (in_persons != by_person_.end() && in_persons->person == person && in_persons->club == club) by_person_.erase(in_persons);
    const auto in_clubs = std::lower_bound(by_club_.begin(), by_club_.end(), pair, by_club_order);
    if (in_clubs != by_club_.end() && in_clubs->person == person && in_clubs->club == club) by_club_.erase(in_clubs);
}

// Runs for both saving and loading, so the order of the calls on the stream is the saved layout:
// pairs, counts and capacity, candidate lists, plan records, then plan places. Loaded ids are
// checked before use, and the first bad one fails the stream and ends the call.
void SHORTLIST_MANAGER::describe(STATE_STREAM& s)
{
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t people = t.staff.size();
    const std::int32_t clubs = t.clubs.size();
    const std::int32_t version = std::abs(s.version());

    s.counted<std::int32_t>(by_person_, INT32_MAX, "shortlist pairs");
    if (s.reading() && s.ok()) {
        for (const SHORTLIST_PAIR& pair : by_person_)
            if (pair.person < 0 || pair.person >= people || pair.club < 0 || pair.club >= clubs)
                return s.fail("shortlist pair", std::int32_t{pair.person});
        // The look-ups are binary searches, so an unsorted or doubled pair would make them miss
        // entries. Sorted order puts equal pairs side by side, so comparing neighbours is enough
        // to find a double.
        if (!std::is_sorted(by_person_.begin(), by_person_.end(), by_person_order) ||
            std::adjacent_find(by_person_.begin(), by_person_.end(), [](const SHORTLIST_PAIR& a, const SHORTLIST_PAIR& b) {
                return a.person == b.person && a.club == b.club;
            }) != by_person_.end())
            return s.fail("shortlist pairs out of order");
        // Only the order by person is stored; the order by club is made from it, so the two cannot
        // disagree after loading.
        by_club_ = by_person_;
        std::sort(by_club_.begin(), by_club_.end(), by_club_order);
    }
    if (s.reading() && version < first_version_without_obsolete_section) {
        std::size_t obsolete = 0;
        if (s.count<std::int32_t>(obsolete, INT32_MAX, "obsolete shortlist records", 21)) {
            // Reads the 21-byte records into a scratch buffer just to move the stream past them:
            // 100 records take 2,100 bytes.
            std::vector<std::uint8_t> skipped(obsolete * 21);
            s.raw(static_cast<void*>(skipped.data()), skipped.size());
        }
    }

    const int stored_categories =
        s.reading() && version <= first_version_without_obsolete_section ? shortlist_categories - 1 : shortlist_categories;
    std::array<std::int32_t, shortlist_categories> counts{};
    for (int c = 0; c < shortlist_categories; ++c)
        counts[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(price_order_[static_cast<std::size_t>(c)].size());
    for (int c = 0; c < stored_categories; ++c) s.number(counts[static_cast<std::size_t>(c)]);
    s.number(category_capacity_);
    if (s.reading() && s.ok()) {
        // A person stands in a category at most once, so a capacity above the number of staff
        // cannot be right. The counts are then held to the capacity before any list is sized by
        // them.
        if (category_capacity_ < 0 || category_capacity_ > people) return s.fail("category capacity", category_capacity_);
        for (const std::int32_t count : counts)
            if (count < 0 || count > category_capacity_) return s.fail("category count", count);
    }
    const int stored_arrays = s.reading() && version < first_version_with_staff_places ? shortlist_categories - 1 : shortlist_categories;
    // All the price lists come first and then all the loan lists, and both sets use the same
    // counts.
    for (auto* order : {&price_order_, &loan_order_})
        for (int c = 0; c < stored_arrays && s.ok(); ++c) {
            std::vector<SHORTLIST_CANDIDATE>& list = (*order)[static_cast<std::size_t>(c)];
            s.records(list, static_cast<std::size_t>(counts[static_cast<std::size_t>(c)]), "candidates");
            if (!s.reading() || !s.ok()) continue;
            list.reserve(static_cast<std::size_t>(category_capacity_));
            // The ids are used later to index tables, so they are checked here, once the list is
            // read.
            for (const SHORTLIST_CANDIDATE& candidate : list)
                if (candidate.person < 0 || candidate.person >= people || candidate.nation < 0 || candidate.nation >= t.nations.size())
                    return s.fail("candidate", std::int32_t{candidate.person});
        }

    // Loading starts from empty plans, so nothing of the game held before is left in a club that
    // has no saved places.
    if (s.reading()) plans_.assign(static_cast<std::size_t>(clubs), CLUB_PLAN{});
    if (plans_.size() != static_cast<std::size_t>(clubs)) return s.fail("club plans", static_cast<long long>(plans_.size()));
    for (std::int32_t id = 0; id < clubs && s.ok(); ++id) {
        CLUB_PLAN& plan = plans_[static_cast<std::size_t>(id)];
        // The first field says whether places for this club follow later. When loading, these
        // starting figures are overwritten by the saved ones.
        CLUB_PLAN_RECORD record{plan.places.empty() ? 0u : 1u, plan.state, plan.reputation, plan.formation,
                                plan.days_since_assessment};
        s.value(record);
        if (!s.reading() || !s.ok()) continue;
        if (record.state > 2) return s.fail("plan state", record.state);
        plan.state = record.state;
        // Kept as saved: raising it to the club's present reputation on loading made a loaded game differ from
        // the game that never stopped.
        plan.reputation = record.reputation;
        plan.formation = record.formation;
        plan.days_since_assessment = record.days_since_assessment;
        // Blank places are put in now so that the next loop can tell, by the list not being empty,
        // which clubs have places to read.
        if (record.places_word) edit_places(plan).assign(plan_places, new_shortlist_entry());
    }
    // A second loop, because the plan records of all clubs come before the first club's places in
    // the stream.
    for (std::int32_t id = 0; id < clubs && s.ok(); ++id) {
        std::vector<SHORTLIST_ENTRY>& places = edit_places(id);
        if (places.empty()) continue;
        if (!s.reading() || version > first_version_without_obsolete_section) {
            s.records(places, plan_places, "plan places");
        } else {
            std::vector<OLD_SHORTLIST_ENTRY> old;
            // The older block holds the player places alone. The places after them keep the blank
            // figures given above, and so does any field the older layout lacks.
            s.records(old, player_places, "plan places");
            for (std::size_t i = 0; i < old.size(); ++i) {
                const OLD_SHORTLIST_ENTRY& o = old[i];
                SHORTLIST_ENTRY& place = places[i];
                place.kind = 11;
                place.position = o.position;
                place.standard = o.standard;
                place.budget = o.budget;
                place.need = o.need;
                place.target = o.target;
                place.holder = o.holder;
                place.offer = o.offer;
                place.date = o.date;
                place.slot = o.slot;
                // Keeps the lower six bits and clears the top two: 0xFE becomes 0x3E.
                place.flags = static_cast<std::uint8_t>(o.flags & 0x3F);
            }
        }
        if (!s.reading() || !s.ok()) continue;
        // -1 is allowed and means none. Target and holder are staff ids with an upper limit; the
        // offer is checked only at its lower end.
        for (const SHORTLIST_ENTRY& place : places)
            if (place.target < -1 || place.target >= people || place.holder < -1 || place.holder >= people || place.offer < -1)
                return s.fail("plan place", std::int32_t{place.target});
    }
    // A save from before the staff places lacks the lists of the non-playing category, so the
    // index has to be built again.
    if (s.reading()) needs_rebuild_ = version < first_version_with_staff_places;
    if (s.reading() && s.ok())
        prices_sorted_ = std::all_of(price_order_.begin(), price_order_.end(),
                                     [](const auto& order) { return std::is_sorted(order.begin(), order.end(), by_key); });
}
