// The human managers who hear a story about a person: his own club's, those whose short lists hold him, and
// for a famous player those of his continent, his nation, his division or everyone.
#include <algorithm>

#include "base/report.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

// How far a story carries. reach_of picks one value per person, and the search then tests each
// human manager against it. The values nation and form are matched in the same way and differ only
// in what earns them.
enum class REACH { none, all, continent, nation, form, division };

struct FAME {
    int home = 0;
    int current = 0;
    int world = 0;
};

// The playing record is looked up first, so a person with both records is judged as a player. With
// neither record all three figures stay 0 and no reputation bar is passed.
FAME fame_of(const STAFF& person)
{
    const DATABASE_TABLES& t = database_tables();
    if (const PLAYER* p = t.players.get(person.player)) return {p->home_reputation, p->current_reputation, p->world_reputation};
    if (const NON_PLAYER* n = t.non_players.get(person.non_player)) return {n->home_reputation, n->current_reputation, n->world_reputation};
    return {};
}

// An unknown nation gives -1, which callers must not take for a match: two unknown nations would
// otherwise seem to share a continent.
std::int32_t continent_of(std::int32_t nation)
{
    const NATION* record = database_tables().nations.get(nation);
    return record ? std::int32_t{record->continent} : -1;
}

// English and Scottish managers count for each other's players.
bool same_nation(std::int32_t a, std::int32_t b)
{
    // This has to come before the equality test, or two missing nations, both -1, would count as
    // the same one.
    if (a < 0 || b < 0) return false;
    if (a == b) return true;
    const bool british_a = a == ENGLAND || a == SCOTLAND;
    const bool british_b = b == ENGLAND || b == SCOTLAND;
    return ENGLAND >= 0 && SCOTLAND >= 0 && british_a && british_b;
}

// The tests run from the widest reach to the narrowest and the first hit wins. Flag 0x200 raises
// the bars: a world reputation of 9300 reaches everyone without it, but only the continent with
// it.
REACH reach_of(const STAFF& person, const CLUB* club, int flags)
{
    const DATABASE_TABLES& t = database_tables();
    const FAME f = fame_of(person);
    const bool major = (flags & 0x200) != 0;
    // Each point of current reputation lowers the average that is needed. At 4000 points the form
    // bar is 9.25 - 1.0 = 8.25, or 9.25 - 0.6 = 8.65 with 0x200.
    const double per_point = major ? 0.00015 : 0.00025;
    if (major) {
        if (f.world >= 9501) return REACH::all;
        if (f.world >= 9001) return REACH::continent;
        if (f.home > 8300 || f.current > 8300) return REACH::nation;
    } else {
        if (f.world >= 9201) return REACH::all;
        if (f.world > 8300) return REACH::continent;
        if (f.home > 7200 || f.current > 7200) return REACH::nation;
    }
    const PLAYER* player = t.players.get(person.player);
    // A person without a playing record gets 6.5, which passes neither average test below: current
    // reputation is at most 7200 here (8300 with 0x200), so the lowest bar is 9 - 0.00025 * 7200 =
    // 7.2.
    const double average = player ? service<PLAYER_STATS_SERVICES>().get_stat(*player, 2, 18, 6.5) : 6.5;
    if ((flags & 0x80) && average > 9.25 - per_point * f.current && f.current > 3000) return REACH::form;
    const CLUB_COMP* division = club ? t.comps.get(club->division) : nullptr;
    if ((flags & 0x40) && division) {
        const int level = division->reputation;
        if (major) {
            // Levels up to 6 share the bar of 5000, and level 8 gives 6000. Without 0x200 level 10
            // asks for more than 3500, and low levels for more than 2500. A high average is enough
            // by itself in both cases.
            const int bar = level > 6 ? level * 750 : 5000;
            if (f.current > bar || average > 9 - per_point * f.current) return REACH::division;
        } else if ((f.current > level * 350 && f.current > 2500) || average > 9 - per_point * f.current) {
            return REACH::division;
        }
    }
    return REACH::none;
}

}  // namespace

// Flags 0x02, 0x08 and 0x10 switch on the three sources. Duplicates are removed only at the end,
// so until then they take up room in `clubs`.
int TRANSFER_MANAGER::get_interested_clubs(std::int32_t person_id, int flags, std::int32_t* clubs, int capacity) const
{
    DATABASE_TABLES& t = database_tables();
    const STAFF* person = t.staff.get(person_id);
    if (!person || !clubs || capacity <= 0) return 0;
    const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
    int count = 0;
    const auto add = [&](std::int32_t club) {
        if (count >= capacity) {
            REPORT_ERROR();
            return false;
        }
        clubs[count++] = club;
        return true;
    };
    const CLUB* own = t.clubs.get(person->club);
    if ((flags & 0x02) && own && managers.is_human_managed_club(*own, 0, 1, nullptr, 0)) add(own->id);
    if ((flags & 0x08) && shortlist_) {
        std::vector<SHORTLIST_PAIR> pairs;
        shortlist_->get_interested_clubs(person_id, &pairs, 0, 0, 1);
        for (const SHORTLIST_PAIR& pair : pairs) add(pair.club);
    }
    const REACH reach = (flags & 0x10) ? reach_of(*person, own, flags) : REACH::none;
    if (reach != REACH::none) {
        const std::int32_t nation = person->nation;
        const std::int32_t club_nation = own ? std::int32_t{own->nation} : -1;
        const std::int32_t continents[2] = {continent_of(nation), continent_of(club_nation)};
        // The human managers hold the last human_slot_count slots of the staff table: with 1000
        // slots and 4 humans, 996 to 999.
        for (std::int32_t slot = t.staff.size() - t.human_slot_count; slot < t.staff.size() && count < capacity; ++slot) {
            if (slot < 0) continue;
            const STAFF& human = t.staff[slot];
            const CLUB* club = t.clubs.get(human.club);
            if (!human.kind || !club || !managers.is_human_managed_club(*club, 0, 1, nullptr, 0)) continue;
            bool hears = false;
            switch (reach) {
            case REACH::all: hears = true; break;
            case REACH::continent:
                for (const std::int32_t c : {continent_of(human.nation), continent_of(club->nation)})
                    hears = hears || (c >= 0 && (c == continents[0] || c == continents[1]));
                break;
            case REACH::nation:
            case REACH::form:
                for (const std::int32_t n : {std::int32_t{human.nation}, std::int32_t{club->nation}})
                    hears = hears || same_nation(n, nation) || same_nation(n, club_nation);
                break;
            // Two clubs without a division must not match, hence the test for a negative one.
            case REACH::division: hears = own && club->division >= 0 && club->division == own->division; break;
            case REACH::none: break;
            }
            if (hears && !add(club->id)) break;
        }
    }
    // A later duplicate is replaced by the last entry.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count;)
            if (clubs[j] == clubs[i]) clubs[j] = clubs[--count];
            else ++j;
    // {5, 7, 5, 9} has become {5, 7, 9}. j stays put after a replacement, so that the entry moved
    // in is compared too.
    return count;
}
