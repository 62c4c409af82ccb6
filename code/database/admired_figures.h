// What one pass over many persons keeps of their clubs' squads for the admired team-mate search: which squad
// places hold somebody past the reputation and ability every admired team-mate needs, asked once a club
// rather than once for every person of the squad who looks for one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct STAFF;
struct CLUB;
struct PLAYER;

class ADMIRED_FIGURES {
public:
    // For the club table as it stands; nothing kept.
    ADMIRED_FIGURES();
    // The club's squad places (bit i for place i) whose person may pass the plain figures; a place left out
    // holds nobody who can be admired. Worked out again when the squad or the club's reputation has changed,
    // and for the places of the persons whose figures have risen since.
    std::uint64_t possible_places(const CLUB& club);
    // The person's reputation or ability has risen.
    void figures_rose(std::int32_t id) { risen_.push_back(id); }
    // What the season's ratings add to the score of the player at the club's squad place, kept from the first
    // ask of the pass while the place holds him (the ratings do not change during a pass). The club's places
    // are asked first.
    int rating_bonus(const CLUB& club, int place, const PLAYER& player);

private:
    struct KEPT {
        bool known = false;
        std::int16_t reputation = 0;
        std::size_t risen_seen = 0;  // the rises it has taken in
        std::uint64_t places = 0;
        std::uint64_t rated = 0;  // the places whose rating bonus is kept
        std::int16_t bonus[50] = {};
        std::int32_t squad[50] = {};
    };
    std::vector<std::int32_t> kept_of_club_;  // per club id: its index in kept_, or -1
    std::vector<KEPT> kept_;
    std::vector<std::int32_t> risen_;
};

// The admired team-mate search of choose_admired_team_mate, with the places kept by the pass: the same
// answer, provided the pass tells of every rise of a person's reputation or ability.
STAFF* choose_admired_team_mate(const STAFF* person, const CLUB* club, ADMIRED_FIGURES& known);
