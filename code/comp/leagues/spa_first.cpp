// The Spanish first and second divisions: settings, calendars, clubs and the chain's season change.
#include "code/comp/leagues/spa_first.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/group_level.h"
#include "code/comp/leagues/spa_lower.h"
#include "code/comp/leagues/spa_second_b.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"

namespace {

constexpr const char* defaults = "Su pm [Sa pm 1]";
// The same nominal dates serve both parities: the weekday rule places them on each year's weekends.
constexpr const char* first_autumn =
    "22/8 Sa, 29/8, 12/9 ev, 19/9, 26/9, 3/10, 17/10, 20/10 We ev [], 24/10, 31/10, 7/11, 21/11, 28/11, 5/12, 12/12, "
    "19/12";
// Row 16 by the day of December of row 15 (16 to 22).
constexpr const char* first_christmas[] = {
    "23/12 ex []", "20/12 ex ev []", "21/12 ex ev []", "22/12 ex []", "3/1+1 ex []", "28/12 ex []", "29/12 ex",
};
// 21 rows. With 16 before Christmas and one chosen row they make 38, two meetings of 20 clubs.
constexpr const char* first_spring =
    "5/1+1 We ev [], 9/1+1, 16/1+1, 23/1+1, 30/1+1, 6/2+1, 13/2+1, 20/2+1, 27/2+1, 5/3+1, 12/3+1, 19/3+1, 26/3+1, "
    "2/4+1, 9/4+1, 16/4+1, 23/4+1, 30/4+1, 7/5+1, 14/5+1, 21/5+1 []";
// 42 rows in one text, 19 before the new year and 23 after. This division has no row that depends
// on the weekday of Christmas.
constexpr const char* second_rows =
    "22/8 Sa, 29/8, 5/9, 12/9 [], 19/9, 26/9, 3/10, 10/10, 13/10 We ev [], 17/10 [], 24/10, 31/10, 7/11, 14/11, "
    "21/11, 28/11, 5/12, 12/12, 19/12, 5/1+1 We ev [], 9/1+1, 16/1+1, 23/1+1, 30/1+1, 6/2+1, 13/2+1, 20/2+1, "
    "27/2+1, 5/3+1, 12/3+1, 19/3+1, 26/3+1, 2/4+1, 9/4+1, 16/4+1, 23/4+1, 30/4+1, 7/5+1, 14/5+1, 21/5+1, 28/5+1, "
    "4/6+1 []";

// Shared by both divisions. Head to head comes before goal difference, so clubs level on points
// are first compared by their own matches.
void set_spanish_rules(NATIONAL_LEAGUE& league)
{
    league.tie_breaks[0] = tie_break_head_to_head;
    league.tie_breaks[1] = tie_break_goal_difference;
    league.tie_breaks[2] = tie_break_goals_for;
    league.tie_breaks[3] = tie_break_wins;
    league.league_flags = 0x43;
}

// Pointers to the ids, not copies, so each test reads the id as it is at that moment and not as it
// was when this table was initialised.
const std::int32_t* const third_level_groups[] = {
    &SPANISH_SECOND_DIVISION_B1,
    &SPANISH_SECOND_DIVISION_B2,
    &SPANISH_SECOND_DIVISION_B3,
    &SPANISH_SECOND_DIVISION_B4,
};

bool in_third_level_group(const CLUB& club)
{
    // A group with a negative id is skipped, or clubs with the same negative value as their
    // division would count as its members.
    for (const std::int32_t* group : third_level_groups)
        if (*group >= 0 && club.division == *group) return true;
    return false;
}

}  // namespace

// Gives the division of the club's partner, or -1 if it has none. is_parent may be null; when
// given, it is true if this club is the first team of the pair, so callers looking for B clubs
// test for false.
std::int32_t partner_division(const CLUB& club, bool* is_parent)
{
    int parent = 0;
    // The lookup only notes on the club record that a pair has lost its partner.
    const CLUB* partner = get_affiliated_club(const_cast<CLUB*>(&club), &parent, 0);
    if (is_parent) *is_parent = parent != 0;
    return partner ? std::int32_t{partner->division} : -1;
}

// open_season comes first because it sets the season the placeholder is built for. The placeholder
// stands in for the third level only when that level exists but is not played.
SPA_FIRST::SPA_FIRST(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = spanish_ruling_body;
    open_season(year, competition);
    if (SPANISH_SECOND_DIVISION_B >= 0 && !plays_lower_levels(competition))
        lower_league = std::make_unique<SPA_LOWER>(season_year);
}

// The entry is cleared only if it still points at this league's own placeholder. Another object
// registered under the id is left alone, and the range tests come before the id is used as an
// index.
SPA_FIRST::~SPA_FIRST()
{
    // The registry must not keep the placeholder's entry past its owner.
    if (lower_league && SPANISH_SECOND_DIVISION_B >= 0 && SPANISH_SECOND_DIVISION_B < comp_object_count() &&
        get_comp_object(SPANISH_SECOND_DIVISION_B) == lower_league.get())
        set_comp_object(SPANISH_SECOND_DIVISION_B, nullptr);
}

void SPA_FIRST::save_extra_to_disk(std::vector<std::uint8_t>& /*out*/)
{
    // The placeholder writes itself, so nothing is added to the buffer passed in.
    if (lower_league) lower_league->save_to_disk(1);
}

int SPA_FIRST::setup_rules()
{
    // Three clubs go down and none go up. SPA_SECOND::setup_rules sends three up, and the two
    // numbers must match or the divisions change size.
    set_national_rules(2, 0, 0, 0, 3, -1, SPANISH_SECOND_DIVISION, 7);
    set_spanish_rules(*this);
    return take_calendar();
}

bool SPA_FIRST::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    NOTATION_CALENDAR calendar(schedule, season_year, defaults);
    calendar.add(first_autumn);
    // Must follow first_autumn. If row 15 falls on 19 December the index is 19 - 16 = 3 and the
    // next round is on 22 December; on the 20th it moves to 3 January.
    calendar.add_variant(calendar.day_of_month(15), 16, first_christmas, "27/12");
    calendar.add(first_spring);
    return calendar.finish(38);
}

int SPA_FIRST::set_teams() { return take_division(team_total, SPANISH_SECOND_DIVISION, 250000, 5000000); }

// Widens the range of outcomes around 17 and 18: a best of 17 or 18 becomes 16 and a worst of 17
// or 18 becomes 19. The position itself is not changed.
void SPA_FIRST::record_team_outcome(CLUB* team, int stage, std::uint8_t position, std::uint8_t best, std::uint8_t worst)
{
    const auto squeezed = [](std::uint8_t value, std::uint8_t to) { return value == 17 || value == 18 ? to : value; };
    NATIONAL_LEAGUE::record_team_outcome(team, stage, position, squeezed(best, 16), squeezed(worst, 19));
}

// Used when the third level is not played. It lists the candidates, marks the B clubs that must go
// down, moves the relegated out and brings up the same number. Returns how many came up.
int SPA_FIRST::exchange_with_third_level()
{
    LEAGUE* second = played_league(SPANISH_SECOND_DIVISION);
    const CLUB_COMP* first_group = database_tables().comps.get(SPANISH_SECOND_DIVISION_B1);
    if (!second || !first_group) return 0;
    // The candidates are taken before anyone goes down: the placeholder's table rows in order, then the clubs
    // of the four groups in database order, but never a B club whose first team plays in the second division.
    const auto barred = [](const CLUB& club) {
        bool parent = false;
        return partner_division(club, &parent) == SPANISH_SECOND_DIVISION && !parent;
    };
    // Relegated clubs are moved into the first group below. If the list were made after that, they
    // would match the group test and could come straight back up.
    std::vector<CLUB*> candidates;
    if (lower_league)
        for (const LEAGUE_TABLE_ROW& row : lower_league->table.rows) {
            CLUB* club = database_tables().clubs.get(row.team);
            if (club && club->division != SPANISH_FIRST_DIVISION && club->division != SPANISH_SECOND_DIVISION &&
                !barred(*club))
                candidates.push_back(club);
        }
    // The search keeps a club already taken from the placeholder's table from being listed, and
    // promoted, twice.
    for (CLUB* club : clubs_where([&](const CLUB& c) { return in_third_level_group(c) && !barred(c); }))
        if (std::find(candidates.begin(), candidates.end(), club) == candidates.end()) candidates.push_back(club);
    // A B club whose first team now plays in the second division goes down with the relegated.
    for (LEAGUE_TABLE_ROW& row : second->table.rows) {
        CLUB* club = database_tables().clubs.get(row.team);
        bool parent = false;
        if (club && club->division == SPANISH_SECOND_DIVISION &&
            partner_division(*club, &parent) == SPANISH_SECOND_DIVISION && !parent)
            row.fate = fate_relegated;
    }
    int down = 0;
    for (LEAGUE_TABLE_ROW& row : second->table.rows) {
        CLUB* club = database_tables().clubs.get(row.team);
        // The division is checked as well as the fate, so a club that has already left the second
        // division is not moved again.
        if (row.fate != fate_relegated || !club || club->division != SPANISH_SECOND_DIVISION) continue;
        LEAGUE::move_club_to_other_level(club, first_group);
        club->other_division = no_link;
        ++down;
    }
    int up = 0;
    for (CLUB* club : candidates) {
        if (up >= down) break;
        second->move_club_to_league(club, second->record, 1);
        club->other_division = no_link;
        ++up;
    }
    // Too few candidates leave the second division short of clubs. This is reported, and the
    // relegations already made are kept.
    if (up < down) {
        debug_text("Spanish third level: %d clubs came up for %d relegated", up, down);
        REPORT_ERROR();
    }
    return up;
}

namespace {

// The registry may hold the placeholder under the same id. The cast gives null for it, and also
// when nothing is played there.
SPA_SECOND_B* third_level() { return dynamic_cast<SPA_SECOND_B*>(played_league(SPANISH_SECOND_DIVISION_B)); }

}  // namespace

void SPA_FIRST::settle_affiliated_clubs()
{
    LEAGUE* second = played_league(SPANISH_SECOND_DIVISION);
    SPA_SECOND_B* third = third_level();
    if (!second || !third) return;
    const std::array<LEAGUE*, 4> groups = third->groups();
    settle_reserve_clubs(*this, *second, third->id(), groups, [third](const CLUB& club) { return third->group_of(club); });
}

// B clubs are settled first, so the exchanges work on fates that already respect their first
// teams. The base walk then handles the chain, and the loop the three remaining groups.
void SPA_FIRST::promote_and_relegate(int mode)
{
    SPA_SECOND_B* third = third_level();
    LEAGUE* second = played_league(SPANISH_SECOND_DIVISION);
    if (third && second) settle_affiliated_clubs();
    // The chain walk reaches the third level's first group when it is played.
    NATIONAL_LEAGUE::promote_and_relegate(mode);
    if (!third || !second) return;
    // The second division sends four down, one for each third level group: one through the chain
    // and three here. Final positions are recorded before the exchange moves clubs.
    for (int g = 0; g < 3; ++g)
        if (LEAGUE* group = third->league_stage(g)) {
            group->record_final_positions();
            LEAGUE::exchange_teams(*second, *group, 1, mode, -1, -1);
        }
}

// Swaps the relegated of the four groups with clubs picked at random from the fourth level. It
// returns how many came up and leaves the group of each newcomer to regroup_third_level.
int SPA_FIRST::exchange_with_fourth_level()
{
    SPA_SECOND_B* third = third_level();
    const CLUB_COMP* fourth = database_tables().comps.get(SPANISH_LOWER_DIVISION);
    if (!third || !fourth) return 0;
    std::vector<CLUB*> candidates =
        clubs_where([](const CLUB& c) { return c.nation == SPAIN && c.division == SPANISH_LOWER_DIVISION; });
    if (candidates.size() > 200) candidates.resize(200);
    const std::array<LEAGUE*, 4> groups = third->groups();
    std::vector<CLUB*> down = group_clubs_with_fate(groups, fate_relegated, third->id());
    bool short_group = false;
    for (const LEAGUE* group : groups)
        short_group = short_group || (group && group->table.size() == static_cast<std::size_t>(SPA_SECOND_B::group_total - 1));
    // A group of 19 brings one more club up (once).
    const std::size_t needed = down.size() + (short_group ? 1 : 0);
    // Only the front of the list, as many entries as there are places, is drawn at random. The
    // entries behind it serve as reserves when a drawn club is passed over. The cap of 200 keeps
    // the sizes within 16 bits.
    shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(candidates.size()),
                        static_cast<std::int16_t>(std::min(candidates.size(), needed)));
    std::vector<CLUB*> up;
    for (CLUB* club : candidates) {
        if (up.size() >= needed) break;
        bool parent = false;
        // A B club whose first team plays in the third level may not join it there; the next
        // candidate is tried.
        if (partner_division(*club, &parent) == third->id() && !parent) continue;
        up.push_back(club);
    }
    if (up.size() < needed) {
        debug_text("Spanish fourth level: %d clubs for %d places", static_cast<int>(up.size()), static_cast<int>(needed));
        REPORT_ERROR();
        // Fewer clubs go down when fewer can come up, so the level does not shrink. With 16
        // relegated and 14 found, only the first 14 of the list drop.
        if (down.size() > up.size()) down.resize(up.size());
    }
    for (CLUB* club : down) {
        LEAGUE::move_club_to_other_level(club, fourth);
        club->other_division = no_link;
    }
    for (CLUB* club : up) {
        third->move_club_to_league(club, third->record, 1);
        club->other_division = no_link;
    }
    return static_cast<int>(up.size());
}

// Splits the third level into four groups of 20 by geography. It needs exactly 80 clubs, because
// the blocks are cut by index; with any other number it reports, returns false and leaves the old
// groups.
bool SPA_FIRST::regroup_third_level()
{
    std::vector<CLUB*> clubs = division_clubs(SPANISH_SECOND_DIVISION_B, 80);
    if (clubs.size() != 80) {
        debug_text("Spanish third level: %d clubs to regroup for 80", static_cast<int>(clubs.size()));
        REPORT_ERROR();
        return false;
    }
    // By latitude, the southernmost twenty first; the other sixty by longitude, west to east.
    std::stable_sort(clubs.begin(), clubs.end(),
                     [](const CLUB* a, const CLUB* b) { return club_latitude(*a) < club_latitude(*b); });
    std::stable_sort(clubs.begin() + 20, clubs.end(),
                     [](const CLUB* a, const CLUB* b) { return club_longitude(*a) < club_longitude(*b); });
    const std::array<std::int32_t, 4> groups = spanish_third_level_groups();
    // The southern block (clubs 0 to 19) gets the fourth group; the three blocks from west to east
    // get the first, second and third. Club 45 falls in block 45 / 20 = 2, the second group.
    const std::int32_t by_block[4] = {groups[3], groups[0], groups[1], groups[2]};
    // The group is kept in other_division, while the club's division stays the third level as a
    // whole.
    for (std::size_t i = 0; i < clubs.size(); ++i) clubs[i]->other_division = by_block[i / 20];
    return true;
}

// When the third level is played, the fourth level exchange must come before the regrouping, which
// counts 80 clubs and also places the newcomers. Otherwise clubs are swapped directly with the
// unplayed groups.
void SPA_FIRST::start_new_season()
{
    head_season_change(
        1,
        [&] {
            if (third_level()) {
                exchange_with_fourth_level();
                regroup_third_level();
            } else {
                exchange_with_third_level();
            }
        },
        [&] {
            start_lower_divisions();
            // There is a placeholder only when the third level is not played, so a played one is
            // not started a second time here.
            if (!lower_league) return;
            // Through the registry entry under the third level's id when the game has made one.
            COMP* entered = SPANISH_SECOND_DIVISION_B < comp_object_count() ? get_comp_object(SPANISH_SECOND_DIVISION_B)
                                                                            : nullptr;
            (entered == lower_league.get() ? entered : lower_league.get())->start_new_season();
        });
}

SPA_SECOND::SPA_SECOND(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = spanish_ruling_body;
    open_season(year, competition);
}

int SPA_SECOND::setup_rules()
{
    // The placeholder entered under the third level's id is no third level played.
    const bool third_played = dynamic_cast<SPA_SECOND_B*>(played_league(SPANISH_SECOND_DIVISION_B)) ||
                              (SPANISH_SECOND_DIVISION_B >= 0 && plays_lower_levels(record));
    // With no third level played the chain ends here, given as -1, and exchange_with_third_level
    // moves the clubs instead.
    const std::int32_t below = third_played ? SPANISH_SECOND_DIVISION_B : -1;
    set_national_rules(2, 3, 0, 0, 4, SPANISH_FIRST_DIVISION, below, 7);
    lower_level = SPANISH_SECOND_DIVISION_B;
    set_spanish_rules(*this);
    return take_calendar();
}

bool SPA_SECOND::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    return notation_schedule(schedule, season_year, defaults, second_rows, 42);
}

int SPA_SECOND::set_teams()
{
    if (take_division(team_total, SPANISH_SECOND_DIVISION_B1, 50000) == 0) return 0;
    // A B club whose first team plays in the first division can never take a promotion place.
    for (LEAGUE_TABLE_ROW& row : table.rows) {
        CLUB* club = database_tables().clubs.get(row.team);
        bool parent = false;
        if (club && partner_division(*club, &parent) == SPANISH_FIRST_DIVISION && !parent) row.fate = fate_barred;
    }
    return 1;
}
