#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "code/database/admired_figures.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/people.h"
#include "code/services/transfers.h"
#include "code/services/service_slot.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/positions.h"
#include "code/database/preferences.h"
#include "code/database/squad_checks.h"

namespace {

// The person's own readiness to look up to somebody.
bool person_passes_gates(const STAFF& s)
{
    const int k6 = s.id % 6;
    if (s.personal_89[0] < 6 + k6 || s.personal_87 > 15 - k6) return false;
    return game_state().today.days_since(s.club_joined) >= s.id % 28 + 14;
}

// With `figures_first` (the club's affiliation is settled, so the checks below have no effect on anything)
// the plain figures that most team-mates fall at are asked first; the answer is the same.
// The plain figures every admired team-mate needs: a reputation past 4,250 and past the club's less 750, and an
// ability past 100.
bool below_admired_figures(const PLAYER& player, const CLUB& club)
{
    return player.current_reputation <= 4250 || player.current_reputation <= club.reputation - 750 ||
           player.current_ability <= 100;
}

// The person's own position flags, worked out at the first candidate that needs them (nothing the search
// does changes them).
struct OWN_POSITIONS {
    const STAFF& person;
    int flags = -1;
    int get()
    {
        if (flags < 0) flags = get_player_position_flags(&person);
        return flags;
    }
};

// A candidate's contract with the club (the one score reads), or null when he is none. `likes` the person's own
// likes read once for a search (nothing the search does changes them), else each asked of his record.
const STAFF_CONTRACT* is_candidate(const STAFF& s, const CLUB& club, const STAFF* q, bool by_position, bool figures_first,
                                   OWN_POSITIONS* own = nullptr, const PERSON_LIKES* likes = nullptr)
{
    DATABASE_TABLES& tables = database_tables();
    if (!q || q->id < 0 || q->id >= tables.staff.count || q->id == s.id || (q->id + s.id) % 3 == 0) return nullptr;
    const PLAYER* player = tables.players.get(q->player);
    if (!player) return nullptr;
    if (figures_first && below_admired_figures(*player, club)) return nullptr;
    if (likes ? likes->disliked(q) : is_disliked_staff_of(q, &s) != 0) return nullptr;
    if (by_position && q->personal_89[1] < 11 &&
        get_player_position_flags(q) == (own ? own->get() : get_player_position_flags(&s)))
        return nullptr;
    const CONTRACT_MANAGER_SERVICES* contracts = find_service<CONTRACT_MANAGER_SERVICES>();
    const STAFF_CONTRACT* contract = contracts ? contracts->get_contract_with_club(*q, club) : nullptr;
    if (!contract) return nullptr;
    if (player->current_reputation <= 4250 || player->current_reputation <= club.reputation - 750) return nullptr;
    if (const TRANSFER_SERVICES* transfers = find_service<TRANSFER_SERVICES>(); transfers && transfers->is_transfer_arranged(*q)) return nullptr;
    return player->current_ability > 100 ? contract : nullptr;
}

// What his season's ratings add to a team-mate's score: more than five senior club games at an average rating
// past the season's.
int admired_rating_bonus(const PLAYER& player)
{
    const PLAYER_STATS_SERVICES* stats = find_service<PLAYER_STATS_SERVICES>();
    if (!(stats->get_stat(player, stat_scope_senior_club, 1, 6.5) > 5)) return 0;
    const SEASON_SERVICES* seasons = find_service<SEASON_SERVICES>();
    const double average = seasons ? seasons->average_player_rating() : 6.8;
    const double rating = stats->get_stat(player, stat_scope_senior_club, 17, 6.5);
    return rating > average + 0.2 ? 500 : rating > average + 0.1 ? 250 : 0;
}

int bonus_of(const STAFF& q) { return admired_rating_bonus(*database_tables().players.get(q.player)); }

// `bonus` his admired_rating_bonus; `likes` as for is_candidate.
int score(const STAFF& s, const CLUB& club, const STAFF& q, const STAFF_CONTRACT& contract, int bonus,
          const PERSON_LIKES* likes = nullptr)
{
    DATABASE_TABLES& tables = database_tables();
    const PLAYER& player = *tables.players.get(q.player);
    int total = player.current_reputation + bonus;
    if (likes ? likes->favourite(&q) : is_favourite_staff_of(&q, &s) != 0) total += 1250;
    if (player.hidden_33[0] == 20) total += 75;
    else if (player.hidden_33[0] > 15) total += 50;
    if (q.personal_89[2] > 15) total += 250;
    else if (q.personal_89[2] < 6) total -= 100;
    total += (q.id + s.id) % 500;
    switch (contract.status_language >> 4) {
    case 1: total += 750; break;
    case 2: total += 300; break;
    case 3: total += 150; break;
    default: break;
    }
    if (s.nation != club.nation && q.nation == s.nation) {
        if (contract.grievances & (0x20 | 0x20000)) total += 1750;
        else if (game_state().today.days_since(s.club_joined) < 350 && s.age < 24) total += 250;
        else total += 125;
    }
    return total;
}

bool ready(const STAFF* s, const CLUB* club) { return s && club && find_service<PLAYER_STATS_SERVICES>() && person_passes_gates(*s); }

// A squad member who can be admired by nobody of the club: no record, no player, or too low a reputation or
// ability (the person-only part of is_candidate's first figures).
bool below_figures(std::int32_t id, const CLUB& club)
{
    const DATABASE_TABLES& tables = database_tables();
    const STAFF* q = tables.staff.get(id);
    if (!q || q->id < 0 || q->id >= tables.staff.count) return true;
    const PLAYER* player = tables.players.get(q->player);
    return !player || below_admired_figures(*player, club);
}

STAFF* choose(const STAFF* person, const CLUB* club, ADMIRED_FIGURES* known)
{
    if (!ready(person, club)) return nullptr;
    DATABASE_TABLES& tables = database_tables();
    STAFF* best = nullptr;
    int best_score = -10000;
    const bool figures_first = known ? known->affiliation_settled(*club) : affiliation_settled(*club);
    // The kept places stand only for the figures is_candidate asks first.
    const std::uint64_t places = known && figures_first ? known->possible_places(*club) : ~std::uint64_t{0};
    const std::uint64_t squad_places = places & ((std::uint64_t{1} << 50) - 1);
    // The candidates' person records, then their player records, asked from memory together (the walk meets a
    // club's players far apart, so they are seldom still at hand).
    if (known && figures_first) {
        for (std::uint64_t left = squad_places; left != 0; left &= left - 1)
            if (const STAFF* q = tables.staff.get(club->squad[std::countr_zero(left)])) {
                __builtin_prefetch(q);
                __builtin_prefetch(reinterpret_cast<const char*>(q) + offsetof(STAFF, player));
            }
        for (std::uint64_t left = squad_places; left != 0; left &= left - 1)
            if (const STAFF* q = tables.staff.get(club->squad[std::countr_zero(left)]))
                if (const PLAYER* player = tables.players.get(q->player)) __builtin_prefetch(player);
    }
    OWN_POSITIONS own{*person};
    PERSON_LIKES likes;
    if (squad_places != 0) likes = get_person_likes(person);
    for (std::uint64_t left = squad_places; left != 0; left &= left - 1) {
        const int place = std::countr_zero(left);
        STAFF* q = tables.staff.get(club->squad[place]);
        const STAFF_CONTRACT* contract = is_candidate(*person, *club, q, true, figures_first, &own, &likes);
        if (!contract) continue;
        const PLAYER& player = *tables.players.get(q->player);
        const int bonus = known && figures_first ? known->rating_bonus(*club, place, player) : admired_rating_bonus(player);
        const int value = score(*person, *club, *q, *contract, bonus, &likes);
        if (value > best_score) {
            best = q;
            best_score = value;
        }
    }
    return best;
}

}  // namespace

void ADMIRED_FIGURES::begin_pass()
{
    database_tables().begin_figure_bit_pass();
    ++pass_;
    risen_.clear();
}

void ADMIRED_FIGURES::test_place(KEPT& kept, int place, const CLUB& club) const
{
    const DATABASE_TABLES& tables = database_tables();
    const std::int32_t id = kept.squad[place];
    const STAFF* q = tables.staff.get(id);
    const PLAYER* player = q && q->id >= 0 && q->id < tables.staff.count ? tables.players.get(q->player) : nullptr;
    kept.player[place] = player ? q->player : -1;
    const std::uint64_t bit = std::uint64_t{1} << place;
    if (player && !below_admired_figures(*player, club)) kept.places |= bit;
    else kept.places &= ~bit;
}

std::uint64_t ADMIRED_FIGURES::possible_places(const CLUB& club)
{
    if (club.id < 0) return ~std::uint64_t{0};
    if (static_cast<std::size_t>(club.id) >= kept_of_club_.size())
        kept_of_club_.resize(std::max(static_cast<std::size_t>(club.id) + 1, static_cast<std::size_t>(std::max(database_tables().clubs.allocated(), 0))), -1);
    std::int32_t& index = kept_of_club_[static_cast<std::size_t>(club.id)];
    if (index < 0) {
        index = static_cast<std::int32_t>(kept_.size());
        kept_.emplace_back();
    }
    KEPT& kept = kept_[static_cast<std::size_t>(index)];
    const DATABASE_TABLES& tables = database_tables();
    // The squad's links compared as they lie in the packed record.
    static_assert(sizeof kept.squad == sizeof club.squad);
    const bool same = kept.known && kept.mark_round == tables.figure_mark_round && kept.reputation == club.reputation &&
                      std::memcmp(kept.squad, reinterpret_cast<const unsigned char*>(&club) + offsetof(CLUB, squad), sizeof kept.squad) == 0;
    if (same && kept.pass != pass_) {
        // The club's first ask of this pass: its places are tested again where the person's player record has
        // been marked since they were last looked at, or where the person had none. For a club last looked at
        // in this pass or the one before, a record without a bit of those passes has no such mark.
        const std::vector<std::uint32_t>& marks = tables.player_figure_marks;
        const std::uint32_t bit_passes = tables.figure_bit_passes - kept.bit_passes_seen;
        for (int i = 0; i < 50; ++i) {
            if (kept.squad[i] < 0) continue;
            const std::int32_t p = kept.player[i];
            if (p >= 0) {
                const auto at = static_cast<std::size_t>(p);
                if (bit_passes <= 1 && !tables.figure_bit(at, bit_passes)) continue;
                if (at >= marks.size() || marks[at] <= kept.marks_seen) continue;
            }
            test_place(kept, i, club);
        }
        kept.pass = pass_;
        kept.marks_seen = tables.figure_marks;
        kept.bit_passes_seen = tables.figure_bit_passes;
        kept.risen_seen = risen_.size();
        kept.rated = 0;
        return kept.places;
    }
    // A few rises since are looked up in the kept squad; past that the places are worked out afresh.
    constexpr std::size_t most_rises = 16;
    if (same && risen_.size() - kept.risen_seen <= most_rises) {
        for (std::size_t r = kept.risen_seen; r < risen_.size(); ++r)
            for (int i = 0; i < 50; ++i)
                if (kept.squad[i] == risen_[r] && !below_figures(kept.squad[i], club)) kept.places |= std::uint64_t{1} << i;
        kept.risen_seen = risen_.size();
        return kept.places;
    }
    kept.known = true;
    kept.pass = pass_;
    kept.mark_round = tables.figure_mark_round;
    kept.marks_seen = tables.figure_marks;
    kept.bit_passes_seen = tables.figure_bit_passes;
    kept.rated = 0;
    kept.reputation = club.reputation;
    kept.risen_seen = risen_.size();
    kept.places = 0;
    // The squad's person records, then their player records, asked from memory together before they are read.
    for (int i = 0; i < 50; ++i)
        if (const STAFF* q = tables.staff.get(club.squad[i])) {
            __builtin_prefetch(q);
            __builtin_prefetch(reinterpret_cast<const char*>(q) + offsetof(STAFF, player));
        }
    for (int i = 0; i < 50; ++i)
        if (const STAFF* q = tables.staff.get(club.squad[i]))
            if (const PLAYER* player = tables.players.get(q->player)) __builtin_prefetch(player);
    for (int i = 0; i < 50; ++i) {
        kept.squad[i] = club.squad[i];
        test_place(kept, i, club);
    }
    return kept.places;
}

int ADMIRED_FIGURES::rating_bonus(const CLUB& club, int place, const PLAYER& player)
{
    if (club.id < 0 || static_cast<std::size_t>(club.id) >= kept_of_club_.size() || place < 0 || place >= 50)
        return admired_rating_bonus(player);
    const std::int32_t index = kept_of_club_[static_cast<std::size_t>(club.id)];
    if (index < 0) return admired_rating_bonus(player);
    KEPT& kept = kept_[static_cast<std::size_t>(index)];
    const std::uint64_t bit = std::uint64_t{1} << place;
    if (!(kept.rated & bit)) {
        kept.bonus[place] = static_cast<std::int16_t>(admired_rating_bonus(player));
        kept.rated |= bit;
    }
    return kept.bonus[place];
}

bool ADMIRED_FIGURES::affiliation_settled(const CLUB& club)
{
    // The common answer (no partner) read at once.
    if (club.has_affiliated_club == 0) return true;
    if (club.id < 0 || pass_ == 0) return ::affiliation_settled(club);
    const auto at = static_cast<std::size_t>(club.id);
    if (at >= settled_pass_.size())
        settled_pass_.resize(std::max(at + 1, static_cast<std::size_t>(std::max(database_tables().clubs.allocated(), 0))), 0);
    if (settled_pass_[at] == pass_) return true;
    const bool settled = ::affiliation_settled(club);
    if (settled) settled_pass_[at] = pass_;
    return settled;
}

STAFF* choose_admired_team_mate(const STAFF* person, const CLUB* club) { return choose(person, club, nullptr); }

STAFF* choose_admired_team_mate(const STAFF* person, const CLUB* club, ADMIRED_FIGURES& known)
{
    return choose(person, club, &known);
}

int is_admired_team_mate(const STAFF* person, const CLUB* club, const STAFF* team_mate)
{
    if (!ready(person, club)) return 0;
    const STAFF_CONTRACT* contract = is_candidate(*person, *club, team_mate, false, false);
    if (!contract) return 0;
    const int own = score(*person, *club, *team_mate, *contract, bonus_of(*team_mate));
    DATABASE_TABLES& tables = database_tables();
    const bool figures_first = affiliation_settled(*club);
    for (int i = 0; i < 50; ++i) {
        const STAFF* q = tables.staff.get(club->squad[i]);
        const STAFF_CONTRACT* other = is_candidate(*person, *club, q, false, figures_first);
        if (other && score(*person, *club, *q, *other, bonus_of(*q)) > own) return 0;
    }
    return 1;
}
