// Favourite and disliked persons and clubs: three-link lists on clubs (favoured and disliked persons) and
// on a person's preferences record (favourite and disliked clubs and persons). Empty entries (-1) may lie
// anywhere; a new entry takes the first empty slot. A person without a preferences record has no lists:
// changes do nothing and tests are false. Null arguments give 0.
#pragma once

#include <array>
#include <cstdint>

struct STAFF;
struct CLUB;

// Whether a three-link list names the person (an empty entry names nobody).
inline bool list_names(const std::array<std::int32_t, 3>& list, std::int32_t person)
{
    return person != -1 && (list[0] == person || list[1] == person || list[2] == person);
}

// A person's four lists read at once, for a run of tests of the same person; `kept` false (every list empty)
// without a preferences record. The tests answer as the functions below do.
struct PERSON_LIKES {
    bool kept = false;
    std::array<std::int32_t, 3> favourite_clubs{-1, -1, -1}, disliked_clubs{-1, -1, -1};
    std::array<std::int32_t, 3> favourite_staff{-1, -1, -1}, disliked_staff{-1, -1, -1};
    bool favourite_club(const CLUB* club) const;  // is_favourite_club_of(owner, club)
    bool disliked_club(const CLUB* club) const;   // is_disliked_club_of(owner, club)
    bool favourite(const STAFF* person) const;    // is_favourite_staff_of(person, owner)
    bool disliked(const STAFF* person) const;     // is_disliked_staff_of(person, owner)
    // The same two tests of a person by id.
    bool favourite_id(std::int32_t person) const { return list_names(favourite_staff, person); }
    bool disliked_id(std::int32_t person) const { return list_names(disliked_staff, person); }
};
PERSON_LIKES get_person_likes(const STAFF* owner);
// A club's two lists of people read at once; the tests answer as is_club_favourite_staff and
// is_club_disliked_staff do.
struct CLUB_LIKES {
    std::array<std::int32_t, 3> favoured_staff{-1, -1, -1}, disliked_staff{-1, -1, -1};
    bool favoured(const STAFF* person) const;
    bool disliked(const STAFF* person) const;
    bool favoured_id(std::int32_t person) const { return list_names(favoured_staff, person); }
    bool disliked_id(std::int32_t person) const { return list_names(disliked_staff, person); }
};
CLUB_LIKES get_club_likes(const CLUB& club);

int is_club_favourite_staff(const STAFF* person, const CLUB* club);
int is_club_disliked_staff(const STAFF* person, const CLUB* club);
int is_favourite_staff_of(const STAFF* person, const STAFF* owner);
int is_disliked_staff_of(const STAFF* person, const STAFF* owner);
int is_favourite_club_of(const STAFF* owner, const CLUB* club);
int is_disliked_club_of(const STAFF* owner, const CLUB* club);
// How many of the owner's favourite (disliked) persons have the club as their club (0 to 3).
int count_favourite_staff_at_club(const STAFF* owner, const CLUB* club);
int count_disliked_staff_at_club(const STAFF* owner, const CLUB* club);

// Adds an entry: nothing when it is already listed; an entry of the opposite list is only cleared from it;
// otherwise the first empty slot, or with `replace` a random slot when none is empty.
void add_club_favourite_staff(CLUB* club, const STAFF* person, int replace);
void add_club_disliked_staff(CLUB* club, const STAFF* person, int replace);
void add_favourite_staff(const STAFF* owner, const STAFF* other, int replace);
void add_disliked_staff(const STAFF* owner, const STAFF* other, int replace);  // never the owner himself
// Also nothing when the owner is among the club's favoured (for a favourite) or disliked (for a disliked)
// persons.
void add_favourite_club(const STAFF* owner, const CLUB* club, int replace);
void add_disliked_club(const STAFF* owner, const CLUB* club, int replace);

void remove_club_favourite_staff(CLUB* club, const STAFF* person);
void remove_favourite_staff(const STAFF* owner, const STAFF* other);
void remove_disliked_staff(const STAFF* owner, const STAFF* other);
void remove_favourite_club(const STAFF* owner, const CLUB* club);

// Clears each favourite person with a 1-in-(personal byte 89 + 15) chance and each disliked person with a
// 1-in-(35 - personal byte 93) chance; clubs are never forgotten.
void forget_preferences(const STAFF* person);

// The non-empty favourite (disliked) persons in slot order into `list` (room for three); `count` is set.
void get_favourite_staff_list(const STAFF* person, STAFF** list, std::uint8_t& count);
void get_disliked_staff_list(const STAFF* person, STAFF** list, std::uint8_t& count);
