// What the passes over many persons keep of their clubs' squads for the admired team-mate search: which squad
// places hold somebody past the reputation and ability every admired team-mate needs, asked once a club
// rather than once for every person of the squad who looks for one, and kept from one pass to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct STAFF;
struct CLUB;
struct PLAYER;

class ADMIRED_FIGURES {
public:
    // A pass over the persons begins: the rating bonuses are asked afresh (the ratings change between
    // passes), and each club's kept places are looked at again at its first ask for the players whose
    // figures were marked since (DATABASE_TABLES::note_player_figures).
    void begin_pass();
    // The club's squad places (bit i for place i) whose person may pass the plain figures; a place left out
    // holds nobody who can be admired. Worked out again when the squad or the club's reputation has changed,
    // and for the places of the persons whose figures have risen since.
    std::uint64_t possible_places(const CLUB& club);
    // The person's reputation or ability has risen during the pass (the caller marks his player record too).
    void figures_rose(std::int32_t id) { risen_.push_back(id); }
    // What the season's ratings add to the score of the player at the club's squad place, kept from the first
    // ask of the pass while the place holds him (the ratings do not change during a pass). The club's places
    // are asked first.
    int rating_bonus(const CLUB& club, int place, const PLAYER& player);
    // affiliation_settled of the club, a settled answer kept for the rest of the pass: nothing in a pass links
    // clubs, and the only change it makes, a B club's lost partner forgotten, settles a club.
    bool affiliation_settled(const CLUB& club);

private:
    struct KEPT {
        bool known = false;
        std::int16_t reputation = 0;
        std::uint32_t pass = 0;        // the pass of its last ask
        std::uint32_t mark_round = 0;  // the figure marks it has taken in: their round and their count
        std::uint32_t marks_seen = 0;
        std::uint32_t bit_passes_seen = 0;  // the tables' figure_bit_passes when it took them in
        std::size_t risen_seen = 0;  // the rises of its pass it has taken in
        std::uint64_t places = 0;
        std::uint64_t rated = 0;  // the places whose rating bonus is kept
        std::int16_t bonus[50] = {};
        std::int32_t squad[50] = {};
        std::int32_t player[50] = {};  // the player record the place's person had when tested, -1 none
    };
    void test_place(KEPT& kept, int place, const CLUB& club) const;
    std::vector<std::int32_t> kept_of_club_;  // per club id: its index in kept_, or -1
    std::vector<KEPT> kept_;
    std::vector<std::int32_t> risen_;  // told during this pass
    std::vector<std::uint32_t> settled_pass_;  // per club id: the pass that found its affiliation settled (0 none)
    std::uint32_t pass_ = 0;
};

// The admired team-mate search of choose_admired_team_mate, with the kept places: the same answer, provided
// every rise of a person's reputation or ability is told during a pass and marked between passes.
STAFF* choose_admired_team_mate(const STAFF* person, const CLUB* club, ADMIRED_FIGURES& known);
