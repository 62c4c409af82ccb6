/*
 * Works out a player's position flags from the ratings in the PLAYER record, and picks a display
 * name for a set of flags. The low bits (0x1 to 0x40) give the role and the high bits (0x80 to
 * 0x800) the side, and many names need a bit from both. Squad counting runs the same rating step
 * on each squad member and compares the whole set. Nothing here writes to the database.
 */
#include "code/database/positions.h"

#include "base/langlib.h"
#include "code/database/records/database_tables.h"

namespace {

// The rating at which a role or side counts as natural. The tests use equality, so 19 does not
// qualify.
constexpr int natural = 20;

// Texts and grammar attributes of one position. get_position_flags_name returns the number for the
// current language, and 0 for languages without a field here.
struct POSITION_NAME {
    const char* lower;
    const char* capitalised;
    int french;
    int italian;
    int spanish;
};

constexpr POSITION_NAME positions_goalkeeper = {"goalkeeper<%s - COMMENT (Playing Position)>", "Goalkeeper<%s - COMMENT (Playing Position)>", 2, 1, 1};
constexpr POSITION_NAME support_player = {"support player<%s - COMMENT (Playing Position)>", "Support Player<%s - COMMENT (Playing Position)>", 5, 4, 1};
constexpr POSITION_NAME positions_striker = {"striker<%s - COMMENT (Playing Position)>", "Striker<%s - COMMENT (Playing Position)>", 5, 4, 1};
constexpr POSITION_NAME wing_back = {"wing back<%s - COMMENT (Playing Position)>", "Wing Back<%s - COMMENT (Playing Position)>", 5, 1, 1};
constexpr POSITION_NAME left_winger = {"left winger<%s - COMMENT (Playing Position)>", "Left Winger<%s - COMMENT (Playing Position)>", 5, 4, 1};
constexpr POSITION_NAME right_winger = {"right winger<%s - COMMENT (Playing Position)>", "Right Winger<%s - COMMENT (Playing Position)>", 5, 4, 1};
constexpr POSITION_NAME central_midfielder = {"central midfielder<%s - COMMENT (Playing Position)>", "Central Midfielder<%s - COMMENT (Playing Position)>", 2, 1, 1};
constexpr POSITION_NAME positions_attacking_midfielder = {"attacking midfielder<%s - COMMENT (Playing Position)>", "Attacking Midfielder<%s - COMMENT (Playing Position)>", 2, 1, 1};
constexpr POSITION_NAME centre_back = {"centre back<%s - COMMENT (Playing Position)>", "Centre Back<%s - COMMENT (Playing Position)>", 2, 1, 1};
constexpr POSITION_NAME left_back = {"left back<%s - COMMENT (Playing Position)>", "Left Back<%s - COMMENT (Playing Position)>", 2, 1, 1};
constexpr POSITION_NAME right_back = {"right back<%s - COMMENT (Playing Position)>", "Right Back<%s - COMMENT (Playing Position)>", 2, 1, 1};
constexpr POSITION_NAME positions_sweeper = {"sweeper<%s - COMMENT (Playing Position)>", "Sweeper<%s - COMMENT (Playing Position)>", 2, 1, 1};
constexpr POSITION_NAME substitute = {"substitute<%s - COMMENT (Playing Position)>", "Substitute<%s - COMMENT (Playing Position)>", 0, 0, 0};
constexpr POSITION_NAME positions_defender = {"defender<%s - COMMENT (Playing Position)>", "Defender<%s - COMMENT (Playing Position)>", 2, 1, 1};

// True only when the whole pattern is present: 0x780 passes for 0x180, but 0x80 alone does not.
bool positions_all_set(int flags, int bits) { return (flags & bits) == bits; }

// The first match wins, so the order of the tests decides between overlapping sets. For example,
// 0x760 fits both the support player and the striker patterns and is named support player because
// that test comes first.
const POSITION_NAME& position_name(int flags)
{
    if (flags & 0x1) return positions_goalkeeper;
    if (positions_all_set(flags, 0x260) || positions_all_set(flags, 0x160) || positions_all_set(flags, 0x460)) return support_player;
    if ((flags & 0x40) && positions_all_set(flags, 0x700)) return positions_striker;
    // Wide names are settled before central ones: 0x798 holds 0x88 as well as the centre bits, and
    // becomes wing back, not central midfielder.
    if (positions_all_set(flags, 0x88) || positions_all_set(flags, 0x808)) return wing_back;
    if (positions_all_set(flags, 0x90) || positions_all_set(flags, 0xa0)) return left_winger;
    if (positions_all_set(flags, 0x810) || positions_all_set(flags, 0x820)) return right_winger;
    if ((flags & 0x700) && (flags & 0x18)) return central_midfielder;
    if ((flags & 0x700) && (flags & 0x20)) return positions_attacking_midfielder;
    if (positions_all_set(flags, 0x204) || positions_all_set(flags, 0x104) || positions_all_set(flags, 0x404)) return centre_back;
    if (positions_all_set(flags, 0x84)) return left_back;
    if (positions_all_set(flags, 0x804)) return right_back;
    if (flags & 0x2) return positions_sweeper;
    if (flags == 0) return substitute;
    return positions_defender;
}

}  // namespace

// Natural ratings add up into one set; a fallback is used only when that set is empty. A person
// with PLAYER data never gets 0, since the last resort is 0x10.
int get_player_position_flags(const STAFF* person)
{
    if (!person) return 0;
    const PLAYER* player = database_tables().players.get(person->player);
    if (!player) return 0;
    const PLAYER& p = *player;
    // A natural goalkeeper gets this one bit; his other ratings are ignored.
    if (p.goalkeeper_rating == natural) return position_goalkeeper;
    int flags = 0;
    // A natural side also takes the neighbouring centre bit when the centre rating is above 10:
    // left 20 with centre 12 gives 0x180, with centre 10 just 0x80.
    if (p.left_side_rating == natural) flags |= p.centre_rating > 10 ? 0x180 : 0x80;
    if (p.right_side_rating == natural) flags |= p.centre_rating > 10 ? 0xC00 : 0x800;
    if (p.centre_rating == natural) flags |= 0x700;
    if (p.sweeper_rating == natural) flags |= 0x2;
    if (p.defender_rating == natural) flags |= 0x4;
    if (p.defensive_midfielder_rating == natural) flags |= 0x18;
    if (p.midfielder_rating == natural) flags |= 0x38;
    if (p.attacking_midfielder_rating == natural) flags |= 0x30;
    if (p.striker_rating == natural) {
        flags |= 0x40;
        // A striker with no other natural outfield role gets all three centre bits whatever his
        // centre rating.
        if (p.sweeper_rating != natural && p.defender_rating != natural && p.defensive_midfielder_rating != natural &&
            p.midfielder_rating != natural && p.attacking_midfielder_rating != natural)
            flags |= 0x700;
    }
    if (flags) return flags;
    // The first rating of at least 15 wins, even if a later one is higher: defender 15 and striker
    // 19 give 0x4.
    const std::pair<std::int8_t, int> fallbacks[] = {
        {p.sweeper_rating, 0x2}, {p.defender_rating, 0x4}, {p.defensive_midfielder_rating, 0x18},
        {p.midfielder_rating, 0x38}, {p.attacking_midfielder_rating, 0x30}, {p.striker_rating, 0x740},
    };
    for (const auto& [rating, value] : fallbacks)
        if (rating >= 15) return value;
    return 0x10;
}

int get_position_flags_name(int flags, char* buffer, int capitalised)
{
    if (!buffer) return 0;
    const POSITION_NAME& name = position_name(flags);
    // The size passed is a fixed 64, so the caller's buffer needs that much room.
    format_message(buffer, 64, capitalised ? name.capitalised : name.lower, "");
    switch (get_language()) {
    case LANGUAGE_FRENCH: return name.french;
    case LANGUAGE_ITALIAN: return name.italian;
    case LANGUAGE_SPANISH: return name.spanish;
    default: return 0;
    }
}

int count_squad_players_with_position(const CLUB* club, int flags)
{
    if (!club) return 0;
    DATABASE_TABLES& tables = database_tables();
    int count = 0;
    for (int i = 0; i < 50; ++i) {
        const STAFF* person = tables.staff.get(club->squad[i]);
        // The whole set must be equal: a player with 0x704 is not counted for 0x4.
        if (person && tables.players.get(person->player) && get_player_position_flags(person) == flags) ++count;
    }
    return count;
}
