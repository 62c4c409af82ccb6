// The shared steps of the national third levels played in regional groups.
#include "code/comp/leagues/group_level.h"

#include <algorithm>
#include <iterator>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/league_family.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"

// Splits a national level into regional tables, fills them from the club database and moves clubs
// to and from the neighbouring levels. GROUPED_LEVEL is itself the first group and its later
// groups are stages, so table g belongs to stage g - 1, and an unbuilt group is a null pointer
// that the walks skip. Both filling a group and looking one up rest on a club's other_division. A
// new season builds the stages and then ranks the clubs; at the season's end head_exchanges
// settles the reserve clubs' fates before any club moves, because the moves follow from those
// fates.
std::vector<std::int32_t> group_division_clubs(std::int32_t level, std::int32_t group, int wanted, bool stop_at_surplus)
{
    std::vector<std::int32_t> ids;
    for (CLUB* club : division_clubs(level, -1, [group](const CLUB& c) { return c.other_division == group; })) {
        if (static_cast<int>(ids.size()) < wanted) {
            ids.push_back(+club->id);
            continue;
        }
        debug_text("competition %d: club %d is one too many for its group and belongs to no league",
                   static_cast<int>(level), static_cast<int>(club->id));
        REPORT_ERROR();
        // The link is cut here, so a later walk of the level no longer meets this club; after an
        // early stop any further surplus clubs keep theirs.
        club->division = no_link;
        if (stop_at_surplus) break;
    }
    return ids;
}

std::unique_ptr<COMP> make_group_stage(const LEAGUE& parent, int index, std::int16_t round_code,
                                       std::span<const std::int32_t> clubs, std::span<const LEAGUE_MATCH_DAY> calendar,
                                       const std::uint8_t* counts)
{
    LEAGUE_STAGE_SETTINGS s = league_stage_settings(parent, static_cast<int>(clubs.size()), 2, index, round_code);
    // The caller's array must hold four values, since they are copied as one block over the
    // parent's place counts.
    if (counts) std::copy(counts, counts + 4, s.counts);
    return std::make_unique<LEAGUE_STAGE>(parent, s, clubs, calendar);
}

void rank_groups(COMP_STATS* stats, std::span<LEAGUE* const> groups, int block)
{
    if (!stats) {
        REPORT_ERROR();
        return;
    }
    for (const LEAGUE* group : groups) {
        if (!group) continue;
        std::vector<CLUB*> clubs;
        for (const LEAGUE_TABLE_ROW& row : group->table.rows)
            if (CLUB* club = database_tables().clubs.get(row.team)) clubs.push_back(club);
        // The sort is stable, so clubs of equal reputation keep their table order.
        std::stable_sort(clubs.begin(), clubs.end(), [](const CLUB* a, const CLUB* b) { return a->reputation > b->reputation; });
        // With three groups and a block of 3 the clubs of each group get 1, 4, 7 and so on, so
        // clubs of the same rank in different groups share a starting position.
        for (std::size_t p = 0; p < clubs.size(); ++p)
            stats->set_team_position(clubs[p], static_cast<std::uint8_t>(block * static_cast<int>(p) + 1));
    }
}

std::vector<CLUB*> group_clubs_with_fate(std::span<LEAGUE* const> groups, std::uint8_t fate, std::int32_t level)
{
    std::vector<CLUB*> out;
    for (const LEAGUE* group : groups)
        if (group)
            for (const LEAGUE_TABLE_ROW& row : group->table.rows)
                if (CLUB* club = database_tables().clubs.get(row.team);
                    club && row.fate == fate && club->division == level)
                    out.push_back(club);
    return out;
}

namespace {

// The B club of a parent club (null when the club has none or is itself a B club).
CLUB* b_club_of(const CLUB& club)
{
    // The lookup reports through this variable which side of the link the club is on; only a
    // parent gets its partner back.
    int parent = 0;
    CLUB* partner = get_affiliated_club(const_cast<CLUB*>(&club), &parent, 0);
    return partner && parent ? partner : nullptr;
}

// A fate that takes the club up (a promotion place, or the title of a division that promotes its champion).
bool rising(std::uint8_t fate) { return fate == fate_promoted || fate == fate_champion; }

// The first row from the top without a fate takes a promotion place.
void give_promotion_place(LEAGUE& league)
{
    // Rows already set to safe are passed over, so a B club that has just lost its place cannot
    // get it back. Without an open row the place lapses.
    for (LEAGUE_TABLE_ROW& row : league.table.rows)
        if (row.fate == fate_open) {
            row.fate = fate_promoted;
            return;
        }
}

}  // namespace

void settle_reserve_clubs(LEAGUE& top, LEAGUE& second, std::int32_t third_level, std::span<LEAGUE* const> groups,
                          const std::function<LEAGUE*(const CLUB&)>& group_of)
{
    // Places are only counted during the two walks and handed out afterwards, when every B club
    // has its final fate. Handing them out at once could promote a B club that a later row still
    // has to settle.
    int freed_second = 0, spared = 0;
    std::vector<int> freed_group(groups.size(), 0);
    const auto third_row = [&](const CLUB* b, std::size_t& g) -> LEAGUE_TABLE_ROW* {
        if (!b || b->division != third_level) return nullptr;
        const LEAGUE* group = group_of(*b);
        const auto at = std::find(groups.begin(), groups.end(), group);
        if (!group || at == groups.end()) return nullptr;
        // The group's position in the list is also the index of its counter in freed_group.
        g = static_cast<std::size_t>(at - groups.begin());
        LEAGUE_TABLE_ROW* row = groups[g]->find_table_row(b->id);
        if (!row) {
            debug_text("reserve club %d is missing from its group's table", static_cast<int>(b->id));
            REPORT_ERROR();
        }
        return row;
    };
    // The top division's B clubs.
    for (const LEAGUE_TABLE_ROW& row : top.table.rows) {
        const CLUB* parent = database_tables().clubs.get(row.team);
        CLUB* b = parent ? b_club_of(*parent) : nullptr;
        if (!b) continue;
        const bool relegated = row.fate == fate_relegated;
        if (b->division == second.id()) {
            LEAGUE_TABLE_ROW* b_row = second.find_table_row(b->id);
            // A B club already going down fills a relegation place of its own, so nobody is spared
            // for it.
            if (!b_row || b_row->fate == fate_relegated) continue;
            if (rising(b_row->fate)) ++freed_second;
            // The separate mark keeps the B club from being picked as the best relegated club
            // below. Example: if the 8th is such a B club and the 17th and 18th are relegated, the
            // 17th is spared and the 8th and 18th go down.
            b_row->fate = relegated ? fate_relegated_with_parent : fate_safe;
            if (relegated) ++spared;
            continue;
        }
        std::size_t g = 0;
        // The group is searched only for a relegated parent; otherwise the null row ends this
        // pass.
        LEAGUE_TABLE_ROW* b_row = relegated ? third_row(b, g) : nullptr;
        if (!b_row || b_row->fate == fate_relegated) continue;
        if (rising(b_row->fate)) ++freed_group[g];
        b_row->fate = fate_safe;
    }
    // The second division's B clubs in the third level.
    for (const LEAGUE_TABLE_ROW& row : second.table.rows) {
        const CLUB* parent = database_tables().clubs.get(row.team);
        if (!parent || parent->division != second.id()) continue;
        std::size_t g = 0;
        LEAGUE_TABLE_ROW* b_row = third_row(b_club_of(*parent), g);
        if (!b_row || b_row->fate == fate_relegated) continue;
        // The place must be counted before the fate is overwritten, or it would be lost to the
        // group.
        if (rising(b_row->fate)) ++freed_group[g];
        const bool relegated = row.fate == fate_relegated || row.fate == fate_relegated_with_parent;
        // Unlike in the second division no other club is spared in exchange, so the group sends
        // down one club more.
        if (relegated) b_row->fate = fate_relegated;
        else if (rising(b_row->fate)) b_row->fate = fate_safe;
    }
    // Freed promotion places to the next clubs; spared relegation places to the best relegated clubs.
    for (int i = 0; i < freed_second; ++i) give_promotion_place(second);
    // Each pass spares the highest row still relegated, so with two to spare and the 16th to 18th
    // relegated, the 16th and then the 17th stay up.
    for (int i = 0; i < spared; ++i)
        for (LEAGUE_TABLE_ROW& row : second.table.rows)
            if (row.fate == fate_relegated) {
                row.fate = fate_safe;
                break;
            }
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (groups[g])
            for (int i = 0; i < freed_group[g]; ++i) give_promotion_place(*groups[g]);
    // The temporary mark has done its work and becomes an ordinary relegation, which the exchanges
    // act on.
    for (LEAGUE_TABLE_ROW& row : second.table.rows)
        if (row.fate == fate_relegated_with_parent) row.fate = fate_relegated;
}

void promoting_level_rules(TABLE_LEAGUE& level) { level.league_flags = league_promotes; }

void grouped_level_rules(TABLE_LEAGUE& level)
{
    level.league_flags = static_cast<std::int16_t>(league_promotes | league_consecutive_rounds);
}

// The function is kept rather than its result, so the list of group divisions is fetched anew at
// each use.
GROUPED_LEVEL::GROUPED_LEVEL(const DIVISION_ROW& row, std::vector<std::int32_t> (*group_divisions)(), int stage_total)
    : TABLE_LEAGUE(row), group_divisions_(group_divisions), stage_total_(stage_total)
{
}

int GROUPED_LEVEL::setup_rules()
{
    apply_row();
    // The hook runs after the row's settings, so what it sets stands.
    if (row().season_rules) row().season_rules(*this);
    plan_stages(stage_total_);
    return take_calendar();
}

int GROUPED_LEVEL::set_teams()
{
    const int wanted = row().clubs;
    // The list of group divisions must not be empty, as its first entry is this league's own
    // group.
    const std::vector<std::int32_t> ids = group_division_clubs(id(), group_divisions_().front(), wanted, true);
    if (static_cast<int>(ids.size()) < wanted) {
        debug_text("%s: %d clubs for its first group", row().stem, static_cast<int>(ids.size()));
        REPORT_ERROR();
        return 0;
    }
    return take_clubs(ids, wanted);
}

void link_grouped_level(TABLE_LEAGUE& second, std::int32_t level, bool played)
{
    // A level that is not marked as played joins only with a valid id and a nation that plays its
    // lower levels; otherwise the chain ends at the second division, though lower_level is still
    // recorded.
    const bool joins = played || (level >= 0 && plays_lower_levels(second.record));
    second.next_id = joins ? level : -1;
    second.lower_level = level;
}

void GROUPED_LEVEL::head_exchanges(TABLE_LEAGUE& head, LEAGUE* second, int mode)
{
    // This must come before the first exchange, while all three tables still match the clubs'
    // divisions.
    if (second)
        settle_reserve_clubs(head, *second, id(), groups(), [this](const CLUB& club) { return group_of(club); });
    // The qualified call runs TABLE_LEAGUE's own version even if the head overrides it, so an
    // override may call this method without recursing.
    head.TABLE_LEAGUE::promote_and_relegate(mode);
    if (!second) return;
    const std::vector<LEAGUE*> tables = groups();
    // The walk starts at 1 because the chain's exchange has already dealt with the first group.
    for (std::size_t g = 1; g < tables.size(); ++g)
        if (LEAGUE* group = tables[g]) {
            group->record_final_positions();
            LEAGUE::exchange_teams(*second, *group, 1, mode, -1, -1);
        }
}

void GROUPED_LEVEL::exchange_with_level_below(std::span<CLUB* const> down, std::span<CLUB* const> up,
                                              const CLUB_COMP* below)
{
    for (CLUB* club : down) {
        LEAGUE::move_club_to_other_level(club, below);
        // The old group division would otherwise still tie the club to a region of the level it
        // left.
        club->other_division = no_link;
    }
    for (CLUB* club : up) {
        move_club_to_league(club, record, 1);
        club->other_division = no_link;
    }
}

std::vector<LEAGUE*> GROUPED_LEVEL::groups() const
{
    const std::size_t count = group_divisions_().size();
    // An unbuilt group keeps its null entry, so that an index here always matches the index in the
    // list of group divisions.
    std::vector<LEAGUE*> out{const_cast<GROUPED_LEVEL*>(this)};
    for (std::size_t g = 1; g < count; ++g) out.push_back(league_stage(static_cast<int>(g) - 1));
    return out;
}

LEAGUE* GROUPED_LEVEL::group_of(const CLUB& club) const
{
    const std::vector<std::int32_t> divisions = group_divisions_();
    // A negative entry in the list matches no club, not even one whose other_division holds the
    // same value.
    for (std::size_t g = 0; g < divisions.size(); ++g)
        if (divisions[g] >= 0 && club.other_division == divisions[g])
            return g == 0 ? const_cast<GROUPED_LEVEL*>(this) : league_stage(static_cast<int>(g) - 1);
    return nullptr;
}

void GROUPED_LEVEL::rank_teams()
{
    const std::vector<LEAGUE*> tables = groups();
    // The block is the number of groups including any that are null, so a missing group does not
    // shift the positions of the others.
    rank_groups(stats, tables, static_cast<int>(tables.size()));
}

void GROUPED_LEVEL::get_team_list(std::vector<std::int32_t>& teams)
{
    teams.clear();
    for (const LEAGUE* group : groups())
        if (group)
            for (const LEAGUE_TABLE_ROW& row : group->table.rows) teams.push_back(+row.team);
}

void GROUPED_LEVEL::start_new_season()
{
    drop_stages();
    // If the renewal fails the old stages are already gone and no new ones are built.
    if (!renew_season()) return;
    build_groups();
    finish_season_change();
}

void GROUPED_LEVEL::open_groups(std::int16_t year, CLUB_COMP* competition)
{
    // A restored season needs nothing more; the steps below are for a new one only.
    if (restore_season(year, competition)) return;
    stage_count = stage_total_;
    // The slots must exist before build_groups, because build_group writes into stages by index.
    stages.resize(static_cast<std::size_t>(stage_total_));
    if (build_new()) build_groups();
}

LEAGUE* GROUPED_LEVEL::build_group(int i, std::int16_t round_code, const std::uint8_t* short_counts)
{
    const int wanted = row().clubs;
    const std::vector<std::int32_t> divisions = group_divisions_();
    // With four group divisions i runs from 0 to 2, since the first division belongs to the
    // league's own table.
    if (i < 0 || i + 1 >= static_cast<int>(divisions.size())) return nullptr;
    COMP_SCHEDULE schedule;
    if (!create_schedule(i, schedule)) return nullptr;
    const std::vector<std::int32_t> ids =
        group_division_clubs(id(), divisions[static_cast<std::size_t>(i + 1)], wanted, false);
    const int count = static_cast<int>(ids.size());
    // With a row of 20 clubs a group needs all 20, or 19 when short_counts is given.
    if (count < (short_counts ? wanted - 1 : wanted)) {
        debug_text("%s: %d clubs for group %d, which is not played", row().stem, count, i + 2);
        REPORT_ERROR();
        return nullptr;
    }
    std::unique_ptr<COMP>& stage = stages[static_cast<std::size_t>(i)];
    // The short counts are used only when a club is missing; a full group keeps the parent's place
    // counts. The stages vector owns the new stage, and the caller gets a plain pointer to it.
    stage = make_group_stage(*this, i, round_code, ids, schedule.match_days, count == wanted ? nullptr : short_counts);
    last_stage = i;
    return static_cast<LEAGUE*>(stage.get());
}

void GROUPED_LEVEL::build_groups()
{
    const int count = static_cast<int>(group_divisions_().size());
    // The first failure ends the loop, so the groups after it stay unbuilt too, while those
    // already built are still ranked.
    for (int i = 0; i + 1 < count; ++i)
        if (!create_group(i)) break;
    rank_teams();
}
