/*
 * Cuts the person tables and the club table of a new game down to a size code, keeping links
 * between records valid. Each reduction decides who stays, builds a map from old to new positions,
 * rewrites the links through it and then replaces the tables with compact copies. The staff
 * reduction also adds blank player slots and spare non-player records, and carries the virtual
 * people over behind the counted ones. The club reduction reads clubs from the people present when
 * it runs, so running it after the staff reduction keeps dropped people from holding their clubs
 * in the table.
 */
#include "code/database/new_game/reduction.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/table_kinds.h"

namespace {

// Codes 1 and 2 take the stricter rules throughout: smaller quotas, and random draws where the
// other codes keep outright.
bool restricted_code(std::uint8_t code) { return code == 1 || code == 2; }
// True about once in n calls. Each call uses up a random number, so the order of the tests in a
// condition also changes the later draws.
bool reduction_chance(std::int32_t n) { return random_number(n) == 0; }

// Appends a copy of a person's linked record (if any) to the kept records, numbered by its place there;
// returns the new id, or no_link.
template <typename RECORD>
std::int32_t keep_linked(const RECORD* record, std::vector<RECORD>& kept)
{
    if (!record) return no_link;
    RECORD copy = *record;
    // The id is taken before the push, so it equals the index the copy is about to get.
    copy.id = static_cast<std::int32_t>(kept.size());
    kept.push_back(copy);
    return copy.id;
}

// The strongest entries by a value, kept in at most `cap` places (the first of equal weakest is replaced).
class BEST_LIST {
public:
    // A cap of zero or less makes a list that accepts nothing.
    explicit BEST_LIST(int cap = 0) : cap_(cap) {}
    int size() const { return static_cast<int>(ids_.size()); }
    const std::vector<std::int32_t>& ids() const { return ids_; }

    void offer(std::int32_t id, int value)
    {
        if (cap_ <= 0) return;
        if (size() < cap_) {
            // While the list fills, size() is the index the new entry will get. The strict
            // comparison leaves the earliest of equal values as the weakest.
            if (ids_.empty() || value < at_id(values_, weakest_)) weakest_ = size();
            ids_.push_back(id);
            values_.push_back(value);
            return;
        }
        // An equal value does not displace a listed one. With a cap of 2 and offers 5, 5, 7, the 7
        // replaces the first 5, and the scan below then makes the second 5 the weakest.
        if (value <= at_id(values_, weakest_)) return;
        at_id(ids_, weakest_) = id;
        at_id(values_, weakest_) = value;
        weakest_ = 0;
        for (int i = 1; i < size(); ++i)
            if (at_id(values_, i) < at_id(values_, weakest_)) weakest_ = i;
    }

private:
    int cap_;
    int weakest_ = 0;
    std::vector<std::int32_t> ids_;
    std::vector<int> values_;
};

// First and second names of people kept whatever the size (none at present).
struct NAME_PAIR {
    std::int32_t first_name;
    std::int32_t second_name;
};
constexpr std::array<NAME_PAIR, 0> always_kept_names = {};

// Bounded by the count and not by the allocated records, so a link behind the counted nations
// gives null just as a missing one does.
const NATION* reduction_nation_of(const DATABASE_TABLES& tables, std::int32_t id)
{
    return id >= 0 && id < tables.nations.count ? tables.nations.get(id) : nullptr;
}

const CLUB* reduction_club_of(const DATABASE_TABLES& tables, std::int32_t id)
{
    return id >= 0 && id < tables.clubs.count ? tables.clubs.get(id) : nullptr;
}

// Accepts null as not selected, so the result of a lookup can be passed in unchecked.
bool selected(const NATION* nation) { return nation && nation->selection_flags != 0; }

// Rewrites a link through a map of old to new positions (-1 when dropped or out of the map).
void remap(std::int32_t& link, const std::vector<std::int32_t>& map)
{
    link = has_id(map, link) ? at_id(map, link) : no_link;
}

// Every link array of a packed record is rewritten element by element through copies.
template <class RECORD>
void remap_links(RECORD& record, std::size_t offset, int count, const std::vector<std::int32_t>& map)
{
    // The fields of a packed record may lie at unaligned addresses, where a std::int32_t reference
    // must not be bound, so each link travels through a local by memcpy.
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record) + offset;
    for (int i = 0; i < count; ++i) {
        std::int32_t link;
        std::memcpy(&link, bytes + 4 * static_cast<std::size_t>(i), 4);
        remap(link, map);
        std::memcpy(bytes + 4 * static_cast<std::size_t>(i), &link, 4);
    }
}

// The element count comes from the field's size: a single link gives 1, an array of eight gives 8.
// It therefore fits only fields made of 4-byte ids. The reference is stripped because offsetof
// needs the record type itself, while the loops pass reference variables.
#define REMAP(record, field, map) remap_links(record, offsetof(std::remove_reference_t<decltype(record)>, field), \
                                              static_cast<int>(sizeof((record).field) / 4), map)

class PERSON_DECISION {
public:
    PERSON_DECISION(const DATABASE_TABLES& tables, std::uint8_t code) : tables_(tables), code_(code), restricted_(restricted_code(code)) {}

    // The tests run in order and the first return settles the matter, so the reasons to keep
    // somebody must stay ahead of the refusals near the end. A failed draw in the earlier tests
    // mostly just passes the person on to the next one.
    bool keep(const STAFF& person, bool marked, bool human_slot) const
    {
        // Stands before the marks and the human slots, so this kind is dropped whatever else
        // speaks for the person.
        if (person.kind == 6) return false;
        if (marked || human_slot) return true;
        for (const NAME_PAIR& pair : always_kept_names)
            if (person.first_name == pair.first_name && person.second_name == pair.second_name) return true;
        const NATION* nation = reduction_nation_of(tables_, person.nation);
        const NATION* second_nation = reduction_nation_of(tables_, person.second_nation);
        const CLUB* club = reduction_club_of(tables_, person.club);
        const NATION* club_nation = club ? reduction_nation_of(tables_, club->nation) : nullptr;
        // A club playing in another nation's league (the Welsh clubs of the English divisions) keeps its
        // people when that league is played, as the league's own clubs do.
        const CLUB_COMP* league = club && club->division != no_link ? tables_.comps.get(club->division) : nullptr;
        const NATION* league_nation = league ? reduction_nation_of(tables_, league->nation) : nullptr;
        // The second half adds clubs whose own nation is not selected but whose division belongs
        // to another nation that is.
        const bool played_club = selected(club_nation) || (league_nation != club_nation && selected(league_nation));
        // A club of a played nation outside the divisions (in the holding division or in none) keeps its people
        // as a league club does: its chain may promote it into a played division, which a club without players
        // could not play in.
        const bool league_club = club && ((club->division != no_link && club->division != A_LOWER_DIVISION) || selected(club_nation));
        const PLAYER* player = tables_.players.get(person.player);
        const NON_PLAYER* non_player = tables_.non_players.get(person.non_player);
        const bool as_player = (person.kind == 2 || person.kind == 3) && player;
        const bool as_non_player = (person.kind == 1 || person.kind == 3) && non_player;

        // For the unrestricted codes one tie to a selected nation is enough: birth, second nation
        // or club.
        if (!restricted_) {
            if (selected(nation) || selected(second_nation) || played_club) return true;
        } else {
            bool decided = false;
            // With a restricted code, nationality alone gives one chance in 20; a league club
            // makes it certain. Losing the draw does not drop the person, as the tests below still
            // apply.
            if (selected(nation)) {
                if (league_club || reduction_chance(20)) return true;
            }
            if (!decided && selected(second_nation) && league_club) {
                if (reduction_chance(50)) return true;
                // Closes only the played-club test that follows. The person still goes through the
                // tests on caps, ability and reputation.
                decided = true;
            }
            if (!decided && played_club) {
                if (league_club || reduction_chance(35)) return true;
            }
        }
        if (person.national_side != no_link && (person.national_job == 5 || person.national_job == 12)) return true;
        // For a restricted code the draw is made only when the club's nation has a standing above
        // 10, and then one in three stays.
        if (club && club->reputation >= kept_club_reputation) {
            if (!restricted_) return true;
            if (club_nation && club_nation->standing > 10 && reduction_chance(3)) return true;
        }
        if (person.international_caps > 0 && !restricted_) return true;
        if (restricted_ && person.kind == 1 && played_club) return true;
        // The codes -1 and -2 count as high potential, which the comparison with 150 alone would
        // miss.
        const auto high_potential = [](std::int16_t potential) { return potential >= 150 || potential == -1 || potential == -2; };
        if (!restricted_ && as_non_player &&
            (non_player->current_ability >= 150 || high_potential(non_player->potential_ability) ||
             non_player->home_reputation >= 160 || non_player->current_reputation >= 155))
            return true;
        // World reputation of 150 keeps a non-player at every size, whereas the wider limits above
        // are for the unrestricted codes.
        if (as_non_player && non_player->world_reputation >= 150) return true;
        if (as_player && player->current_ability >= 150) return true;
        // Size code 2 skips these limits, leaving current ability and world reputation as the only
        // player qualities that keep somebody outright.
        if (code_ != 2 && as_player &&
            (high_potential(player->potential_ability) || player->home_reputation >= 160 || player->current_reputation >= 155))
            return true;
        if (as_player && player->world_reputation >= 150) return true;
        // From here on a restricted size only refuses or draws. Moving this above the earlier
        // tests would lose outstanding people of low-standing nations.
        if (restricted_ && nation && nation->standing < 6) return false;
        if (restricted_ && nation) {
            // Winning this draw only lets the person go on to the draws below. With size code 1, a
            // non-player from one of these nations stays with a chance of 1/20 times 1/75, or 1 in
            // 1500.
            for (std::int32_t minor : {CHINA, MEXICO, CZECH_REPUBLIC, SOUTH_AFRICA, SOUTH_KOREA, YUGOSLAVIA, AUSTRIA, SWITZERLAND})
                if (minor >= 0 && person.nation == minor && !reduction_chance(20)) return false;
        }
        // Standings below 6 have already been refused, so this concerns 6 to 9. A player of
        // potential 60 from a nation of standing 8 must win three draws in a row: 1/15, 1/12 and
        // 1/100, or 1 in 18000.
        if (code_ == 2 && nation && nation->standing < 10 && player) {
            if (player->potential_ability < 40) return false;
            if (!reduction_chance(15)) return false;
        }
        if ((code_ == 1 || code_ == 2) && player && player->potential_ability < 80 && !reduction_chance(12)) return false;
        // The last draw for those whom nothing above has settled. Codes without a case here drop
        // them.
        switch (code_) {
        case 4: return reduction_chance(30);
        case 1: return reduction_chance(75);
        case 2: return reduction_chance(100);
        default: return false;
        }
    }

private:
    const DATABASE_TABLES& tables_;
    std::uint8_t code_;
    bool restricted_;
};

// The best players and non-players of every nation, by current ability (an unrestricted size only).
std::vector<bool> mark_best_people(const DATABASE_TABLES& tables)
{
    const std::int32_t people = tables.staff.count;
    std::vector<BEST_LIST> players;
    std::vector<BEST_LIST> non_players;
    // One list is added per nation in table order, so a nation's id is also the index of its
    // lists.
    for (const NATION& nation : tables.nations.counted()) {
        // The clamp keeps the quotas between 3 and 10 non-players and between 33 and 100 players.
        // A reputation of 12 gives 12 * 10 / 15 = 8 and 12 * 100 / 15 = 80.
        const int t = std::clamp<int>(nation.reputation, 5, 15);
        non_players.emplace_back(t * 10 / 15);
        players.emplace_back(t * 100 / 15);
    }
    for (std::int32_t id = 0; id < people; ++id) {
        const STAFF& person = tables.staff[id];
        if (!reduction_nation_of(tables, person.nation)) continue;
        const std::int32_t k = person.nation;
        const NON_PLAYER* non_player = tables.non_players.get(person.non_player);
        const PLAYER* player = tables.players.get(person.player);
        // A person of kind 3 competes in both lists, and a place in either one is enough to be
        // marked.
        if ((person.kind == 1 || person.kind == 3) && non_player) at_id(non_players, k).offer(id, non_player->current_ability);
        if ((person.kind == 2 || person.kind == 3) && player) at_id(players, k).offer(id, player->current_ability);
    }
    std::vector<bool> marked(static_cast<std::size_t>(people), false);
    for (const auto* lists : {&players, &non_players})
        for (const BEST_LIST& list : *lists)
            for (std::int32_t id : list.ids()) at_id(marked, id) = true;
    return marked;
}

// A new player slot: an unnamed young player of a kept person's nation.
void make_player_slot(DATABASE_TABLES& tables, std::int32_t position, std::int32_t player_id, std::int32_t preferences_id,
                      std::int32_t kept_ordinary)
{
    STAFF person{};
    person.id = position;
    person.first_name = person.second_name = person.common_name = -2;
    // With a start year of 2001 the slot is born in 1983. The floor of 1920 keeps the year at 1902
    // or later when the start date holds a small or unset year.
    const std::uint16_t birth_year = static_cast<std::uint16_t>(std::max<int>(game_state().game_start_date.year, 1920) - 18);
    // Scales a draw of 0 to 32767 to a day from 0 to 364; 16384 gives 182.
    person.date_of_birth = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(run_time_random() * 365 / 32768), birth_year);
    person.nation = no_link;
    // A bounded search for a kept person with a nation, then the first one in order.
    for (int tries = 0; tries < 1000 && kept_ordinary > 0 && person.nation == no_link; ++tries) {
        const STAFF& other = tables.staff[random_number(kept_ordinary)];
        if (reduction_nation_of(tables, other.nation)) person.nation = other.nation;
    }
    for (std::int32_t i = 0; i < kept_ordinary && person.nation == no_link; ++i) {
        const STAFF& other = tables.staff[i];
        if (reduction_nation_of(tables, other.nation)) person.nation = other.nation;
    }
    // recount_players passes over the new slots and starts from zero, so it has to run before this
    // adds the slot to its nation.
    if (NATION* nation = tables.nations.get(person.nation)) ++nation->player_count;
    person.second_nation = no_link;
    person.national_side = no_link;
    person.national_job = 0;
    const DATE blank;
    person.national_joined = blank;
    person.national_until = blank;
    person.club_joined = blank;
    person.contract_end = blank;
    person.club = no_link;
    person.club_job = 11;
    person.flag_bits = 2;
    person.kind = 2;
    person.player = player_id;
    person.preferences = preferences_id;
    person.non_player = no_link;

    STAFF_PREFERENCES likes{};
    likes.id = preferences_id;
    for (int i = 0; i < 3; ++i) {
        likes.favourite_clubs[i] = likes.disliked_clubs[i] = no_link;
        likes.favourite_staff[i] = likes.disliked_staff[i] = no_link;
    }
    // One slot in ten gets a favourite club: the highest sum of reputation and attendance among
    // the clubs of his nation met in 50 draws. If none turns up, the link stays no_link.
    if (reduction_chance(10)) {
        std::int32_t best = no_link;
        std::int32_t best_value = 0;
        for (int draw = 0; draw < 50; ++draw) {
            const CLUB* club = tables.clubs.get(random_number(tables.clubs.count));
            if (!club || club->nation != person.nation) continue;
            const std::int32_t value = club->reputation + club->average_attendance;
            if (best == no_link || value > best_value) {
                best = club->id;
                best_value = value;
            }
        }
        likes.favourite_clubs[0] = best;
    }

    PLAYER player{};
    player.id = player_id;
    // The second draw happens only when the first fails: 1 % get -2, 0.99 * 2 % = 1.98 % get -1,
    // and the remaining 97 % or so get 0.
    player.potential_ability = reduction_chance(100) ? -2 : reduction_chance(50) ? -1 : 0;

    tables.staff[position] = person;
    tables.players[player_id] = player;
    tables.preferences[preferences_id] = likes;
}

// Who stays and where everybody goes: the kept people in order, the human slots last, the virtual people
// behind; `extra` new player slots are made in front of the human slots.
struct STAFF_PLAN {
    std::int32_t people = 0;          // counted people before the reduction
    std::int32_t humans = 0;          // human-manager slots, the last counted people
    std::int32_t virtual_people = 0;  // allocated behind the count
    std::int32_t kept_count = 0;
    std::int32_t extra = 0;
    std::int32_t new_people = 0;
    std::int32_t ordinary = 0;        // kept people before the human slots
    std::vector<std::int32_t> map;    // old position to new, -1 when dropped
};

// Decide everybody first; positions follow once the number of new player slots is known.
STAFF_PLAN plan_staff(const DATABASE_TABLES& tables, std::uint8_t size_code)
{
    STAFF_PLAN plan;
    const bool restricted = restricted_code(size_code);
    const std::int32_t people = plan.people = tables.staff.count;
    // A table shorter than the usual number of human slots is treated as consisting of them alone.
    const std::int32_t humans = plan.humans = std::min(human_slot_total, std::max(people, 0));
    plan.virtual_people = std::max(tables.staff.allocated() - people, 0);
    const std::vector<bool> marked = restricted ? std::vector<bool>(static_cast<std::size_t>(people), false) : mark_best_people(tables);

    std::vector<bool> kept(static_cast<std::size_t>(people), false);
    const PERSON_DECISION decision(tables, size_code);
    for (std::int32_t id = 0; id < people; ++id) {
        at_id(kept, id) = decision.keep(tables.staff[id], at_id(marked, id), id >= people - humans);
        plan.kept_count += at_id(kept, id) ? 1 : 0;
    }
    const double factor = restricted ? 0.02 : 0.01;
    // The product is cut to a whole number, so an unrestricted size with fewer than 100 kept
    // people adds no slots.
    std::int32_t extra = static_cast<std::int32_t>(plan.kept_count * factor);
    // The new people and the virtual ones together may not outgrow the old count. The difference
    // can be negative, and the next line turns that into no slots.
    if (extra + plan.kept_count + virtual_person_count > people) extra = people - plan.kept_count - virtual_person_count;
    plan.extra = std::max(extra, 0);
    plan.new_people = plan.kept_count + plan.extra;
    // Relies on every human slot having been kept, since the slots are subtracted as a block.
    plan.ordinary = plan.kept_count - humans;

    // The map also covers the virtual people, so links to them survive. People who were not kept
    // retain no_link.
    plan.map.assign(static_cast<std::size_t>(people + plan.virtual_people), no_link);
    std::int32_t next = 0;
    for (std::int32_t id = 0; id < people - humans; ++id)
        if (at_id(kept, id)) at_id(plan.map, id) = next++;
    // The new player slots fill the gap left before the humans. Of 10000 people with 16 human
    // slots and 6000 kept at factor 0.01, the ordinary ones take 0 to 5983, the 60 new slots 5984
    // to 6043 and the humans 6044 to 6059; the virtual people start at 6060.
    for (std::int32_t k = 0; k < humans; ++k) at_id(plan.map, people - humans + k) = plan.new_people - humans + k;
    for (std::int32_t v = 0; v < plan.virtual_people; ++v) at_id(plan.map, people + v) = plan.new_people + v;
    return plan;
}

// Every link to a person names his new position.
void remap_person_links(DATABASE_TABLES& tables, const std::vector<std::int32_t>& map)
{
    // Works on the old tables before they are compacted, so the copies made later already carry
    // new positions. It must run once only, because a second pass would read new positions as old
    // ones. Records behind the count are rewritten too.
    for (CLUB& club : tables.clubs.records) {
        REMAP(club, favoured_staff, map);
        REMAP(club, disliked_staff, map);
        REMAP(club, chairman, map);
        REMAP(club, directors, map);
        REMAP(club, manager, map);
        REMAP(club, assistant_manager, map);
        REMAP(club, squad, map);
        REMAP(club, coaches, map);
        REMAP(club, scouts, map);
        REMAP(club, physios, map);
        REMAP(club, selected_team, map);
    }
    for (NON_PLAYER& non_player : tables.non_players.records) REMAP(non_player, linked_staff, map);
    for (STAFF_PREFERENCES& likes : tables.preferences.records) {
        REMAP(likes, favourite_staff, map);
        REMAP(likes, disliked_staff, map);
    }
    for (STAFF_HISTORY& line : tables.staff_history.records) REMAP(line, person, map);
    for (STAFF_COMP_HISTORY& edition : tables.staff_comp_history.records) {
        REMAP(edition, first_person_id, map);
        REMAP(edition, second_person_id, map);
        REMAP(edition, third_person_id, map);
    }
}

// The person tables after the reduction, built apart from the old ones.
struct PERSON_TABLES {
    std::vector<STAFF> staff;
    std::vector<PLAYER> players;
    std::vector<NON_PLAYER> non_players;
    std::vector<STAFF_PREFERENCES> preferences;
    std::int32_t kept_players = 0;
    std::int32_t kept_non_players = 0;
    std::int32_t kept_preferences = 0;
};

// Compaction into new tables, so that records stored out of person order are never overwritten; each
// person takes his own copies of his records. False when the memory cannot be had.
bool compact_people(const DATABASE_TABLES& tables, const STAFF_PLAN& plan, PERSON_TABLES& out)
{
    const std::int32_t old_players = tables.players.count;
    try {
        // The positions of the new player slots stay blank here until make_player_slot fills them.
        out.staff.assign(static_cast<std::size_t>(plan.new_people + plan.virtual_people), STAFF{});
        // A kept person brings at most one record to each table, so these sizes also cover the
        // slots, the virtual players and the ten spare non-players. The later appends then need no
        // further memory outside this try block.
        out.players.reserve(static_cast<std::size_t>(plan.new_people + virtual_person_count));
        out.non_players.reserve(static_cast<std::size_t>(plan.kept_count + 10));
        out.preferences.reserve(static_cast<std::size_t>(plan.new_people));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::int32_t old_id = 0; old_id < plan.people; ++old_id) {
        const std::int32_t position = at_id(plan.map, old_id);
        if (position == no_link) continue;
        STAFF person = tables.staff[old_id];
        person.id = position;
        const PLAYER* player = tables.players.get(person.player);
        // A player record behind the count belongs to the virtual part and is not copied here. A
        // record shared by two people is copied once for each of them.
        person.player = keep_linked(person.player < old_players ? player : nullptr, out.players);
        person.non_player = keep_linked(tables.non_players.get(person.non_player), out.non_players);
        person.preferences = keep_linked(tables.preferences.get(person.preferences), out.preferences);
        at_id(out.staff, position) = person;
    }
    out.kept_players = static_cast<std::int32_t>(out.players.size());
    out.kept_non_players = static_cast<std::int32_t>(out.non_players.size());
    out.kept_preferences = static_cast<std::int32_t>(out.preferences.size());
    return true;
}

// The virtual people keep their order behind the counted ones, with their virtual player records.
void place_virtual_people(const DATABASE_TABLES& tables, const STAFF_PLAN& plan, PERSON_TABLES& out)
{
    const std::int32_t old_players = tables.players.count;
    const std::int32_t kept_players = out.kept_players;
    std::vector<PLAYER>& players = out.players;
    // Leaves blank records between the kept and the virtual players, to be filled by
    // make_player_slot.
    players.resize(static_cast<std::size_t>(kept_players + plan.extra));
    for (std::int32_t v = 0; v < plan.virtual_people; ++v) {
        STAFF person = tables.staff[plan.people + v];
        person.id = plan.new_people + v;
        // The offset within the virtual part is preserved. With 5000 old players, 3000 kept and 60
        // new slots, link 5003 becomes 3063. A virtual person's link to a counted player is cut,
        // as that record may have moved or gone.
        if (person.player >= old_players && tables.players.get(person.player))
            person.player = person.player - old_players + kept_players + plan.extra;
        else if (person.player != no_link)
            person.player = no_link;
        at_id(out.staff, plan.new_people + v) = person;
    }
    for (std::int32_t v = old_players; v < tables.players.allocated() && v - old_players < virtual_person_count; ++v) {
        PLAYER copy = tables.players[v];
        copy.id = static_cast<std::int32_t>(players.size());
        players.push_back(copy);
    }
    // Pads the virtual part to exactly virtual_person_count records when fewer were allocated.
    while (static_cast<std::int32_t>(players.size()) < kept_players + plan.extra + virtual_person_count) {
        PLAYER blank{};
        blank.id = static_cast<std::int32_t>(players.size());
        players.push_back(blank);
    }
    out.preferences.resize(static_cast<std::size_t>(out.kept_preferences + plan.extra));
}

// Ten further non-player records, copies of kept ones with their own ids and no links.
void add_spare_non_players(PERSON_TABLES& out)
{
    for (int i = 0; i < 10; ++i) {
        NON_PLAYER copy{};
        // Draws only among the kept records, so a spare is not a copy of another spare. With none
        // kept, the spares are blank.
        if (out.kept_non_players > 0) copy = at_id(out.non_players, random_number(out.kept_non_players));
        copy.id = static_cast<std::int32_t>(out.non_players.size());
        for (int k = 0; k < 8; ++k) copy.linked_staff[k] = no_link;
        out.non_players.push_back(copy);
    }
}

// Records and counts change together. The counts leave out the virtual people and their players,
// which stay reachable only as allocated records behind them.
void install_people(DATABASE_TABLES& tables, const STAFF_PLAN& plan, PERSON_TABLES& out)
{
    tables.staff.records = std::move(out.staff);
    tables.staff.count = plan.new_people;
    tables.players.records = std::move(out.players);
    tables.players.count = out.kept_players + plan.extra;
    tables.non_players.records = std::move(out.non_players);
    tables.non_players.count = out.kept_non_players + 10;
    tables.preferences.records = std::move(out.preferences);
    tables.preferences.count = out.kept_preferences + plan.extra;
}

// Each nation counts the players of its kept people.
void recount_players(DATABASE_TABLES& tables, const STAFF_PLAN& plan)
{
    for (NATION& nation : tables.nations.records) nation.player_count = 0;
    for (std::int32_t id = 0; id < plan.ordinary + plan.humans; ++id) {
        // Jumps over the new player slots: with 5984 ordinary people, 60 slots and 16 humans, id
        // 5984 reads position 6044.
        const std::int32_t position = id < plan.ordinary ? id : plan.new_people - plan.humans + (id - plan.ordinary);
        const STAFF& person = tables.staff[position];
        if (person.player != no_link)
            if (NATION* nation = tables.nations.get(person.nation); nation && person.nation < tables.nations.count) ++nation->player_count;
    }
}

}  // namespace

void shrink_database_staff(std::uint8_t size_code)
{
    DATABASE_TABLES& tables = database_tables();
    if (tables.nations.count <= 0) {
        REPORT_ERROR();
        return;
    }
    // Comes before the plan, so the plan sees the tables as this call leaves them.
    generate_extra_non_playing_staff();

    // The plan must be complete before a link is touched, because the places of the humans and the
    // virtual people depend on the number kept.
    const STAFF_PLAN plan = plan_staff(tables, size_code);
    remap_person_links(tables, plan.map);
    PERSON_TABLES out;
    if (!compact_people(tables, plan, out)) {
        // The links already name new positions while the old tables are still in place, so the
        // game cannot go on with them.
        FATAL_ERROR();
        return;
    }
    place_virtual_people(tables, plan, out);
    add_spare_non_players(out);
    const std::int32_t kept_players = out.kept_players;
    const std::int32_t kept_preferences = out.kept_preferences;
    install_people(tables, plan, out);
    recount_players(tables, plan);
    // Fills from the back: the last slot sits just before the humans and gets the last counted
    // player and preferences records.
    for (std::int32_t k = 0; k < plan.extra; ++k)
        make_player_slot(tables, plan.new_people - plan.humans - 1 - k, kept_players + plan.extra - 1 - k,
                         kept_preferences + plan.extra - 1 - k, plan.ordinary);

    debug_text("Staff table has %d(+%d Virtual) entries", static_cast<int>(tables.staff.count), static_cast<int>(virtual_person_count));
    debug_text("Player table has %d entries", static_cast<int>(tables.players.count));
}

void shrink_database_clubs(std::uint8_t size_code)
{
    DATABASE_TABLES& tables = database_tables();
    if (tables.nations.count <= 0) {
        REPORT_ERROR();
        return;
    }
    const bool restricted = restricted_code(size_code);
    const std::int32_t clubs = tables.clubs.count;
    // The last two clubs per nation are kept whatever their marks. With 200 nations and 10000
    // clubs they begin at 9600.
    const std::int32_t first_national_side = clubs - 2 * tables.nations.count;
    std::vector<BEST_LIST> best(static_cast<std::size_t>(tables.nations.count), BEST_LIST(restricted ? 15 : 20));
    const std::int32_t major_nations[] = {ENGLAND, ITALY, GERMANY, SPAIN, FRANCE, NORWAY, BRAZIL, ARGENTINA,
                                          DENMARK, BELGIUM, HOLLAND, JAPAN, PORTUGAL, SCOTLAND, SWEDEN};
    bool nationless = false;
    for (std::int32_t id = 0; id < clubs; ++id) {
        const CLUB& club = tables.clubs[id];
        const NATION* nation = reduction_nation_of(tables, club.nation);
        if (!nation) {
            // Such a club is no nation's best; it stays only when something else keeps it.
            debug_text("Club %d has no nation", static_cast<int>(id));
            nationless = true;
            continue;
        }
        BEST_LIST& list = at_id(best, club.nation);
        // The unary plus makes a plain copy of the nation, since std::find takes its value by
        // reference and the packed field cannot be bound to one.
        const bool major = selected(nation) || std::find(std::begin(major_nations), std::end(major_nations), +club.nation) != std::end(major_nations);
        // The list of a nation that is neither selected nor major closes at 5 entries for code 2
        // and at 11 for code 1. These are its first clubs in table order, whatever the reputation
        // of later ones.
        if (!major && ((size_code == 2 && list.size() > 4) || (size_code == 1 && list.size() > 10))) continue;
        list.offer(id, club.reputation);
    }
    if (nationless) REPORT_ERROR();

    std::vector<bool> marked(static_cast<std::size_t>(clubs), false);
    // Ignores no_link and ids out of range, so links can be passed in as they are.
    const auto mark = [&](std::int32_t id) {
        if (id >= 0 && id < clubs) at_id(marked, id) = true;
    };
    for (const BEST_LIST& list : best)
        for (std::int32_t id : list.ids()) mark(id);
    // A club or national side named by a counted person must stay, or his link would be lost in
    // the remapping below.
    for (const STAFF& person : tables.staff.counted()) {
        mark(person.club);
        mark(person.national_side);
    }
    for (const CLUB_COMP_HISTORY& row : tables.comp_history.counted()) {
        mark(row.winners);
        mark(row.runners_up);
        mark(row.third_place);
    }
    // The larger sizes also keep clubs named in career lines, provided the person or the club
    // belongs to a selected nation.
    if (!restricted) {
        for (const STAFF_HISTORY& line : tables.staff_history.counted()) {
            const STAFF* person = line.person >= 0 && line.person < tables.staff.count ? tables.staff.get(line.person) : nullptr;
            const CLUB* club = reduction_club_of(tables, line.club);
            if ((person && selected(reduction_nation_of(tables, person->nation))) || (club && selected(reduction_nation_of(tables, club->nation))))
                mark(line.club);
        }
    }

    std::vector<std::int32_t> map(static_cast<std::size_t>(clubs), no_link);
    std::int32_t next = 0;
    for (std::int32_t id = 0; id < clubs; ++id) {
        const CLUB& club = tables.clubs[id];
        // remap_club_index stands first so that it is called for every club; behind another test,
        // short-circuiting would skip it. It is given the position the club takes if kept, and a
        // nonzero result keeps the club.
        bool keep = remap_club_index(id, next) != 0 || at_id(marked, id) || id >= first_national_side;
        // Clubs of selected nations stay even unmarked, except that a restricted size lets go of
        // English ones with a reputation of 500 or less.
        if (!keep && selected(reduction_nation_of(tables, club.nation)))
            keep = !(restricted && ENGLAND >= 0 && club.nation == ENGLAND && club.reputation <= 500);
        // Old order is preserved, so the two clubs per nation at the end remain the last ones and
        // the position computed above also holds for a reduced table.
        if (keep) at_id(map, id) = next++;
    }

    // The links are rewritten in the old records first, and the kept clubs are copied afterwards
    // with their rivals already renumbered.
    for (CLUB& club : tables.clubs.records) REMAP(club, rivals, map);
    for (STAFF& person : tables.staff.records) {
        REMAP(person, club, map);
        REMAP(person, national_side, map);
    }
    for (STAFF_PREFERENCES& likes : tables.preferences.records) {
        REMAP(likes, favourite_clubs, map);
        REMAP(likes, disliked_clubs, map);
    }
    for (STAFF_HISTORY& line : tables.staff_history.records) REMAP(line, club, map);
    for (CLUB_COMP_HISTORY& row : tables.comp_history.records) {
        REMAP(row, winners, map);
        REMAP(row, runners_up, map);
        REMAP(row, third_place, map);
        // Hosts were not marked above, so a club that only hosted may be gone, and its link then
        // becomes no_link.
        REMAP(row, hosts, map);
    }

    std::vector<CLUB> kept_clubs;
    std::vector<std::int32_t> club_id_map;
    try {
        kept_clubs.reserve(static_cast<std::size_t>(next));
        club_id_map.reserve(static_cast<std::size_t>(next));
    } catch (const std::bad_alloc&) {
        FATAL_ERROR();
        return;
    }
    for (std::int32_t id = 0; id < clubs; ++id) {
        if (at_id(map, id) == no_link) continue;
        CLUB club = tables.clubs[id];
        club.id = static_cast<std::int32_t>(kept_clubs.size());
        kept_clubs.push_back(club);
        // A table reduced before keeps naming the clubs of the first load.
        const bool earlier = tables.club_id_map && has_id(*tables.club_id_map, id);
        // Chains the two reductions: if original club 7 became 3 earlier and 3 now becomes 1,
        // entry 1 holds 7.
        club_id_map.push_back(earlier ? at_id(*tables.club_id_map, id) : id);
    }
    tables.clubs.records = std::move(kept_clubs);
    tables.clubs.count = next;
    tables.club_id_map = std::move(club_id_map);
    debug_text("Club table has %d entries", static_cast<int>(tables.clubs.count));
}

#undef REMAP
