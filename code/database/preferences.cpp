/*
 * Keeps the three-slot lists of liked and disliked people and clubs, with the same rules whether a
 * list sits on a club or on a person's preferences record. A change copies lists out of the packed
 * record, edits the copies and stores them back, so the record holds the change only after the
 * write. Club lists are read and written directly by the public functions, while changes to a
 * person's lists go through WHICH, get and set. Adding a name that is in the opposite list removes
 * it there and does not enter it in the new one.
 */
#include "code/database/preferences.h"

#include <array>

#include "base/random.h"
#include "code/database/records/database_tables.h"
#include "platform/little_endian.h"

namespace {

using LIST = std::array<RECORD_LINK, 3>;

// Copies of a packed list of three links, taken at the list's bytes (never a reference into the record).
LIST read_list(const void* links)
{
    // Lists can start at odd offsets in packed records, such as 155 in CLUB, so each link is
    // loaded from a byte address and not through an int32 pointer.
    LIST list{};
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i] = load_le<RECORD_LINK>(static_cast<const std::uint8_t*>(links) + i * sizeof(RECORD_LINK));
    return list;
}
// Stores all three slots, empty ones included, so a cleared entry reaches the record as -1.
void write_list(void* links, const LIST& list)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        store_le(static_cast<std::uint8_t*>(links) + i * sizeof(RECORD_LINK), list[i]);
}

// Empty slots are skipped before comparing, so an id of -1 never matches a free slot.
bool contains(const LIST& list, RECORD_LINK id)
{
    for (RECORD_LINK link : list)
        if (link != no_link && link == id) return true;
    return false;
}

// Empties the first slot holding the id and tells whether there was one. The other entries keep
// their slots, which can leave a gap for add_entry to fill later.
bool clear_entry(LIST& list, RECORD_LINK id)
{
    for (RECORD_LINK& link : list)
        if (link != no_link && link == id) {
            link = no_link;
            return true;
        }
    return false;
}

// Null for a null person or when the link gives no record; callers treat that as having no lists.
// The record comes back writable although the person is const, which is how the add and remove
// functions can change it.
STAFF_PREFERENCES* preferences_of(const STAFF* person)
{
    return person ? database_tables().preferences.get(person->preferences) : nullptr;
}

// Steps 3 to 5 of every add: clear from the opposite list, else take the first empty slot, else replace.
void add_entry(LIST& list, LIST& opposite, RECORD_LINK id, int replace)
{
    // Turning a dislike into a like takes two calls: the first only clears the dislike, the second
    // finds it gone and enters the like.
    if (clear_entry(opposite, id)) return;
    for (RECORD_LINK& link : list)
        if (link == no_link) {
            link = id;
            return;
        }
    // All three slots are taken here. Without replace the new id is dropped; with it, one of slots
    // 0 to 2 is overwritten and its old id is lost.
    if (replace) list[static_cast<std::size_t>(random_number(3))] = id;
}

// Selects one of the four lists of a preferences record, so the person helpers below need writing
// only once.
enum class WHICH { favourite_clubs, disliked_clubs, favourite_staff, disliked_staff };

// Returns a copy; changing it has no effect on the record until set stores it.
LIST get(const STAFF_PREFERENCES& p, WHICH which)
{
    switch (which) {
    case WHICH::favourite_clubs: return read_list(p.favourite_clubs);
    case WHICH::disliked_clubs: return read_list(p.disliked_clubs);
    case WHICH::favourite_staff: return read_list(p.favourite_staff);
    case WHICH::disliked_staff: break;
    }
    return read_list(p.disliked_staff);
}

void set(STAFF_PREFERENCES& p, WHICH which, const LIST& list)
{
    switch (which) {
    case WHICH::favourite_clubs: write_list(p.favourite_clubs, list); return;
    case WHICH::disliked_clubs: write_list(p.disliked_clubs, list); return;
    case WHICH::favourite_staff: write_list(p.favourite_staff, list); return;
    case WHICH::disliked_staff: write_list(p.disliked_staff, list); return;
    }
}

bool person_lists(const STAFF* owner, WHICH which, RECORD_LINK id)
{
    const STAFF_PREFERENCES* p = preferences_of(owner);
    return p && contains(get(*p, which), id);
}

// The already-listed check comes before add_entry, so an add never gives the same id a second
// slot. Both lists are then stored, because add_entry may have changed either one.
void add_to_person(const STAFF* owner, WHICH list_kind, WHICH opposite_kind, RECORD_LINK id, int replace)
{
    STAFF_PREFERENCES* p = preferences_of(owner);
    if (!p) return;
    LIST list = get(*p, list_kind);
    LIST opposite = get(*p, opposite_kind);
    if (contains(list, id)) return;
    add_entry(list, opposite, id, replace);
    set(*p, list_kind, list);
    set(*p, opposite_kind, opposite);
}

// An id that is not listed leaves the copy unchanged, and the same values are written back.
void remove_from_person(const STAFF* owner, WHICH which, RECORD_LINK id)
{
    STAFF_PREFERENCES* p = preferences_of(owner);
    if (!p) return;
    LIST list = get(*p, which);
    clear_entry(list, id);
    set(*p, which, list);
}

// Follows each link to that person's present club, so the result can change when people move
// although the list stays the same.
int count_at_club(const STAFF* owner, WHICH which, const CLUB* club)
{
    const STAFF_PREFERENCES* p = preferences_of(owner);
    if (!p || !club) return 0;
    int count = 0;
    for (RECORD_LINK link : get(*p, which)) {
        const STAFF* other = database_tables().staff.get(link);
        // A person without a club is ruled out before the ids are compared.
        if (other && other->club != no_link && other->club == club->id) ++count;
    }
    return count;
}

// Packs the people found at the front of the array: links -1, 7, 9 with both records present give
// two entries, 7 then 9.
void list_persons(const STAFF* person, WHICH which, STAFF** list, std::uint8_t& count)
{
    // Set before any early return, so the caller can loop up to count even for a null person.
    count = 0;
    const STAFF_PREFERENCES* p = preferences_of(person);
    if (!p || !list) return;
    for (RECORD_LINK link : get(*p, which))
        if (STAFF* other = database_tables().staff.get(link)) list[count++] = other;
}

}  // namespace

// Reads the club's own list, which is separate from the person's favourite clubs; either can name
// the other without being named back.
int is_club_favourite_staff(const STAFF* person, const CLUB* club)
{
    return person && club && contains(read_list(club->favoured_staff), person->id) ? 1 : 0;
}

int is_club_disliked_staff(const STAFF* person, const CLUB* club)
{
    return person && club && contains(read_list(club->disliked_staff), person->id) ? 1 : 0;
}

// The first argument is the person looked for, the second the one whose list is read; swapping
// them asks a different question.
int is_favourite_staff_of(const STAFF* person, const STAFF* owner)
{
    return person && person_lists(owner, WHICH::favourite_staff, person->id) ? 1 : 0;
}

int is_disliked_staff_of(const STAFF* person, const STAFF* owner)
{
    return person && person_lists(owner, WHICH::disliked_staff, person->id) ? 1 : 0;
}

int is_favourite_club_of(const STAFF* owner, const CLUB* club)
{
    return club && person_lists(owner, WHICH::favourite_clubs, club->id) ? 1 : 0;
}

int is_disliked_club_of(const STAFF* owner, const CLUB* club)
{
    return club && person_lists(owner, WHICH::disliked_clubs, club->id) ? 1 : 0;
}

// Returns a snapshot: later adds, removals or forgetting do not reach it, so take a new one after
// a change.
PERSON_LIKES get_person_likes(const STAFF* owner)
{
    PERSON_LIKES likes;
    const STAFF_PREFERENCES* p = preferences_of(owner);
    // The defaults stay in place, with kept false and each slot -1, so the tests answer false.
    if (!p) return likes;
    likes.kept = true;
    likes.favourite_clubs = read_list(p->favourite_clubs);
    likes.disliked_clubs = read_list(p->disliked_clubs);
    likes.favourite_staff = read_list(p->favourite_staff);
    likes.disliked_staff = read_list(p->disliked_staff);
    return likes;
}

bool PERSON_LIKES::favourite_club(const CLUB* club) const { return club && contains(favourite_clubs, club->id); }
bool PERSON_LIKES::disliked_club(const CLUB* club) const { return club && contains(disliked_clubs, club->id); }
bool PERSON_LIKES::favourite(const STAFF* person) const { return person && favourite_id(person->id); }
bool PERSON_LIKES::disliked(const STAFF* person) const { return person && disliked_id(person->id); }

// Also a snapshot. It takes a reference, so the caller must rule out a null club first.
CLUB_LIKES get_club_likes(const CLUB& club)
{
    CLUB_LIKES likes;
    likes.favoured_staff = read_list(club.favoured_staff);
    likes.disliked_staff = read_list(club.disliked_staff);
    return likes;
}

bool CLUB_LIKES::favoured(const STAFF* person) const { return person && favoured_id(person->id); }
bool CLUB_LIKES::disliked(const STAFF* person) const { return person && disliked_id(person->id); }

int count_favourite_staff_at_club(const STAFF* owner, const CLUB* club) { return count_at_club(owner, WHICH::favourite_staff, club); }
int count_disliked_staff_at_club(const STAFF* owner, const CLUB* club) { return count_at_club(owner, WHICH::disliked_staff, club); }

// Works on the club's record directly. add_club_disliked_staff is the same with the two lists
// swapped, so a change of rule belongs in both.
void add_club_favourite_staff(CLUB* club, const STAFF* person, int replace)
{
    if (!club || !person) return;
    LIST list = read_list(club->favoured_staff);
    LIST opposite = read_list(club->disliked_staff);
    if (contains(list, person->id)) return;
    add_entry(list, opposite, person->id, replace);
    write_list(club->favoured_staff, list);
    write_list(club->disliked_staff, opposite);
}

void add_club_disliked_staff(CLUB* club, const STAFF* person, int replace)
{
    if (!club || !person) return;
    LIST list = read_list(club->disliked_staff);
    LIST opposite = read_list(club->favoured_staff);
    if (contains(list, person->id)) return;
    add_entry(list, opposite, person->id, replace);
    write_list(club->disliked_staff, list);
    write_list(club->favoured_staff, opposite);
}

void add_favourite_staff(const STAFF* owner, const STAFF* other, int replace)
{
    if (!owner || !other) return;
    add_to_person(owner, WHICH::favourite_staff, WHICH::disliked_staff, other->id, replace);
}

void add_disliked_staff(const STAFF* owner, const STAFF* other, int replace)
{
    // Compares ids, not pointers, so a copy of the owner's record is caught too.
    if (!owner || !other || owner->id == other->id) return;
    add_to_person(owner, WHICH::disliked_staff, WHICH::favourite_staff, other->id, replace);
}

// The club's favoured list is consulted only at this moment; if the club comes to favour the
// person later, the entry made here stays.
void add_favourite_club(const STAFF* owner, const CLUB* club, int replace)
{
    if (!owner || !club || is_club_favourite_staff(owner, club)) return;
    add_to_person(owner, WHICH::favourite_clubs, WHICH::disliked_clubs, club->id, replace);
}

void add_disliked_club(const STAFF* owner, const CLUB* club, int replace)
{
    if (!owner || !club || is_club_disliked_staff(owner, club)) return;
    add_to_person(owner, WHICH::disliked_clubs, WHICH::favourite_clubs, club->id, replace);
}

// Touches the favoured list alone; the person does not become disliked.
void remove_club_favourite_staff(CLUB* club, const STAFF* person)
{
    if (!club || !person) return;
    LIST list = read_list(club->favoured_staff);
    clear_entry(list, person->id);
    write_list(club->favoured_staff, list);
}

void remove_favourite_staff(const STAFF* owner, const STAFF* other)
{
    if (owner && other) remove_from_person(owner, WHICH::favourite_staff, other->id);
}

void remove_disliked_staff(const STAFF* owner, const STAFF* other)
{
    if (owner && other) remove_from_person(owner, WHICH::disliked_staff, other->id);
}

void remove_favourite_club(const STAFF* owner, const CLUB* club)
{
    if (owner && club) remove_from_person(owner, WHICH::favourite_clubs, club->id);
}

// Each listed person gets a separate draw, so one call may drop none, some or all of them.
void forget_preferences(const STAFF* person)
{
    STAFF_PREFERENCES* p = preferences_of(person);
    if (!p) return;
    // A byte of 5 gives 1 in 20; a higher byte makes favourites last longer.
    const int favourite_odds = person->personal_89[0] + 15;
    // Works the other way round: 5 gives 1 in 30 and 15 gives 1 in 20, so a higher byte makes
    // dislikes fade sooner. The odds are positive only while the byte is below 35.
    const int disliked_odds = 35 - person->personal_89[4];
    LIST favourites = get(*p, WHICH::favourite_staff);
    // Empty slots are skipped before the draw, so they use up no random number.
    for (RECORD_LINK& link : favourites)
        if (link != no_link && random_number(favourite_odds) == 0) link = no_link;
    LIST dislikes = get(*p, WHICH::disliked_staff);
    for (RECORD_LINK& link : dislikes)
        if (link != no_link && random_number(disliked_odds) == 0) link = no_link;
    set(*p, WHICH::favourite_staff, favourites);
    set(*p, WHICH::disliked_staff, dislikes);
}

void get_favourite_staff_list(const STAFF* person, STAFF** list, std::uint8_t& count)
{
    list_persons(person, WHICH::favourite_staff, list, count);
}

void get_disliked_staff_list(const STAFF* person, STAFF** list, std::uint8_t& count)
{
    list_persons(person, WHICH::disliked_staff, list, count);
}
