// The club standing: how big and attractive a club looks to one person, from five terms (continental
// football, division, stadium and city, money, manager) weighted by his character and lowered for clubs that
// are not fully professional. The player and staff ratings work it out for the club that wants him (the
// buying side) and for the club he is at (the present side), and weigh it against his command of the
// club's language.
#pragma once

#include <cstdint>

struct CLUB;
struct STAFF;
class SHORTLIST_MANAGER;

enum class STANDING_SIDE { player_buying, player_present, staff_buying, staff_present };

// What the rating knows of the person when it asks for a standing. The weights are single-precision; the
// manager weight is 1 but for a staff rating of a manager's job.
struct STANDING_ASK {
    STANDING_SIDE side = STANDING_SIDE::player_buying;
    float continental_weight = 0.0f;
    float division_weight = 0.0f;
    float stadium_weight = 0.0f;
    float manager_weight = 1.0f;
    std::int32_t grievances = 0;   // of his contract with his present club (players)
    bool has_contract = false;     // his contract with this club exists (player present side)
    bool capped = false;           // he has international caps
    int caps = 0;                  // his caps (staff)
    bool loan = false;
    bool listed_by_club = false;   // transfer listed by his club (player present side)
    int job = 0;                   // the job offered (staff)
};

struct CLUB_STANDING_FIGURES {
    std::int16_t standing = 0;
    int nation_class = 3;
    std::int32_t division_term = 0;
    bool continental_found = false;
    bool in_debt = false;  // the present club's financial state is -2 (player present side)
};

// The terms of a buying side's standing that read the club alone (all but the manager's, which reads how the
// person sees him): a search that rates many players, or many staff, for one club works them out once.
struct BUYING_CLUB_TERMS {
    STANDING_SIDE side = STANDING_SIDE::player_buying;  // player_buying or staff_buying
    int nation_class = 3;
    int stadium = 0;
    int division = 0;
    int continental = 0;
    bool continental_found = false;
    int money = 0;
};
BUYING_CLUB_TERMS buying_club_terms(const SHORTLIST_MANAGER& shortlists, const CLUB& club,
                                    STANDING_SIDE side = STANDING_SIDE::player_buying);

// `buying`, when given, holds the club's terms (buying_club_terms) for an ask of the buying side they were made for.
CLUB_STANDING_FIGURES club_standing(const SHORTLIST_MANAGER& shortlists, const CLUB& club, const STAFF& person,
                                    const STANDING_ASK& ask, const BUYING_CLUB_TERMS* buying = nullptr);

// The language factor of a standing for a person of language level 0..10: max(0.1 x L, q) + 0.2.
double language_factor(double standing, int level);

// A nation's class byte, 3 when it is outside 1..3 or there is no nation.
int nation_class_of(std::int32_t nation);

// What both ratings share.
struct DATE;
// Days from one date to another counted in 365-day years (leap days ignored).
int days_between(const DATE& from, const DATE& to);
// The club's manager has been at the club for more than 150 days.
bool in_post_over_150_days(const STAFF* manager);
// His command (0..10) of the first language of the club's nation, as his contract there records it when he
// holds one and is registered in that nation.
int language_level(const STAFF& person, const CLUB& club);
// The two Glasgow clubs, in either order.
bool is_glasgow_pair(const CLUB& a, const CLUB& b);
bool is_rival_club(const CLUB& club, const CLUB& other);
// 0.05 for a Croat of a Croatian club going to Yugoslavia, 0.1 the other way round, else 1.
double croatia_yugoslavia_factor(const STAFF& person, const CLUB& to, const CLUB& from);
// The nation class rule of a move from the present club to the buying club (both standings): the factor,
// with reason 0x2000000 added when it marks the move as far.
double nation_class_factor(const STAFF& person, const CLUB& to, const CLUB& from, const CLUB_STANDING_FIGURES& to_figures,
                           const CLUB_STANDING_FIGURES& from_figures, std::int32_t* reasons);
// With a contract at his present club, grievance 0x20 and the first language of both clubs' nations alike, he
// will not move (the rating is 0).
bool refuses_same_language_move(const CLUB* present, bool contract, std::int32_t grievances, const CLUB& club);
// The club among his disliked clubs (x 0.33, reason 0x2) or his favourites (x 3, reason 0x10).
void weigh_club_likes(const STAFF& person, const CLUB& club, double* rating, std::int32_t* reasons);
// The buying club's manager among his favourite (x 2, 0x40) or disliked persons (x 0.33, 0x80), and his present
// manager among his disliked (x 2, 0x100) or favourite persons (x 0.5, 0x200 when `note_favourite`); null
// managers are skipped.
void weigh_managers(const STAFF& person, const STAFF* buying, const STAFF* present, bool note_favourite, double* rating,
                    std::int32_t* reasons);
// The continent of a nation, -1 none.
std::int32_t continent_of(std::int32_t nation);
