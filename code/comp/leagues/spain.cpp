// The Spanish divisions: their rows, the first and second divisions' clubs and the chain's season change.
#include "code/comp/leagues/spain.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/group_level.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"

namespace {

constexpr std::uint8_t spanish_ruling_body = 26;

constexpr std::array<std::uint8_t, 4> spanish_tie_breaks = {tie_break_head_to_head, tie_break_goal_difference,
                                                            tie_break_goals_for, tie_break_wins};
constexpr std::int16_t spanish_table_flags = 0x43;

// Row 16 of the first division by the day of December of row 15 (16 to 22).
constexpr const char* first_christmas[] = {
    "23/12 ex []", "20/12 ex ev []", "21/12 ex ev []", "22/12 ex []", "3/1+1 ex []", "28/12 ex []", "29/12 ex",
};

void spanish_rules(TABLE_LEAGUE& league) { league.league_flags = spanish_table_flags; }

// The second division: the third level joins the chain when it is played (the placeholder entered under its id
// is no third level played); a B club whose first team plays in the first division can never take a promotion
// place.
void spain_league_second_division_rules(TABLE_LEAGUE& league)
{
    link_grouped_level(league, SPANISH_SECOND_DIVISION_B,
                       dynamic_cast<SPA_SECOND_B*>(played_league(SPANISH_SECOND_DIVISION_B)) != nullptr);
    spanish_rules(league);
}
int spain_league_second_division_clubs(TABLE_LEAGUE& league) { return take_clubs_barring_b_clubs(league, SPANISH_FIRST_DIVISION); }

// clang-format off
const DIVISION_ROW spain_league_rows[] = {
    // The same nominal dates serve both parities: the weekday rule places them on each year's weekends.
    {.stem = "spa_first", .record = &SPANISH_FIRST_DIVISION, .below = &SPANISH_SECOND_DIVISION,
     .ruling_body = spanish_ruling_body, .clubs = 20, .down = 3, .tie_breaks = spanish_tie_breaks, .substitutes = 7,
     .merit_per_place = 250000, .tv_money = 5000000, .shortage = CLUB_SHORTAGE::drops_surplus,
     .surplus_level = &SPANISH_SECOND_DIVISION, .calendar_defaults = "Su pm [Sa pm 1]",
     .calendar = "22/8 Sa, 29/8, 12/9 ev, 19/9, 26/9, 3/10, 17/10, 20/10 We ev [], 24/10, 31/10, 7/11, 21/11, 28/11, "
                 "5/12, 12/12, 19/12",
     .holiday_key_row = 15, .holiday_first_day = 16, .holiday_variants = first_christmas, .holiday_fallback = "27/12",
     .calendar_after = "5/1+1 We ev [], 9/1+1, 16/1+1, 23/1+1, 30/1+1, 6/2+1, 13/2+1, 20/2+1, 27/2+1, 5/3+1, 12/3+1, "
                       "19/3+1, 26/3+1, 2/4+1, 9/4+1, 16/4+1, 23/4+1, 30/4+1, 7/5+1, 14/5+1, 21/5+1 []",
     .make = make_league<SPA_FIRST>, .season_rules = spanish_rules,
     .outcome_playoff = {.first = 17, .last = 18, .best_as = 16, .worst_as = 19}},
    // The third level joins the chain when it is played.
    {.stem = "spa_second", .record = &SPANISH_SECOND_DIVISION, .above = &SPANISH_FIRST_DIVISION,
     .below = &SPANISH_SECOND_DIVISION_B, .below_with_lower_levels = true, .ruling_body = spanish_ruling_body,
     .clubs = 22, .up = 3, .down = 4, .tie_breaks = spanish_tie_breaks, .substitutes = 7, .merit_per_place = 50000,
     .shortage = CLUB_SHORTAGE::drops_surplus, .surplus_level = &SPANISH_SECOND_DIVISION_B1,
     .calendar_defaults = "Su pm [Sa pm 1]",
     .calendar = "22/8 Sa, 29/8, 5/9, 12/9 [], 19/9, 26/9, 3/10, 10/10, 13/10 We ev [], 17/10 [], 24/10, 31/10, 7/11, "
                 "14/11, 21/11, 28/11, 5/12, 12/12, 19/12, 5/1+1 We ev [], 9/1+1, 16/1+1, 23/1+1, 30/1+1, 6/2+1, "
                 "13/2+1, 20/2+1, 27/2+1, 5/3+1, 12/3+1, 19/3+1, 26/3+1, 2/4+1, 9/4+1, 16/4+1, 23/4+1, 30/4+1, 7/5+1, "
                 "14/5+1, 21/5+1, 28/5+1, 4/6+1 []",
     .season_rules = spain_league_second_division_rules, .set_teams = spain_league_second_division_clubs},
    // Each group's top four play the promotion groups, whose four winners go up: one a group.
    {.stem = "spa_second_b", .record = &SPANISH_SECOND_DIVISION_B, .above = &SPANISH_SECOND_DIVISION,
     .ruling_body = spanish_ruling_body, .clubs = 20, .groups = 4, .up_playoff = 4, .up_by_own_playoff = 1,
     .down_playoff = 1, .down = 4, .tie_breaks = grouped_level_tie_breaks, .substitutes = 5,
     .make = make_league<SPA_SECOND_B>, .season_rules = grouped_level_rules},
};
// clang-format on

const std::int32_t* const third_level_groups[] = {
    &SPANISH_SECOND_DIVISION_B1,
    &SPANISH_SECOND_DIVISION_B2,
    &SPANISH_SECOND_DIVISION_B3,
    &SPANISH_SECOND_DIVISION_B4,
};

bool spain_league_in_third_level_group(const CLUB& club)
{
    for (const std::int32_t* group : third_level_groups)
        if (*group >= 0 && club.division == *group) return true;
    return false;
}

}  // namespace

std::int32_t partner_division(const CLUB& club, bool* is_parent)
{
    int parent = 0;
    // The lookup only notes on the club record that a pair has lost its partner.
    const CLUB* partner = get_affiliated_club(const_cast<CLUB*>(&club), &parent, 0);
    if (is_parent) *is_parent = parent != 0;
    return partner ? std::int32_t{partner->division} : -1;
}

std::span<const DIVISION_ROW> spanish_divisions() { return spain_league_rows; }

SPA_FIRST::SPA_FIRST(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    open_season(year, competition);
    if (SPANISH_SECOND_DIVISION_B >= 0 && !plays_lower_levels(competition))
        lower_league = std::make_unique<SPA_LOWER>(season_year);
}

SPA_FIRST::~SPA_FIRST()
{
    // The registry must not keep the placeholder's entry past its owner.
    if (lower_league && SPANISH_SECOND_DIVISION_B >= 0 && SPANISH_SECOND_DIVISION_B < comp_object_count() &&
        get_comp_object(SPANISH_SECOND_DIVISION_B) == lower_league.get())
        set_comp_object(SPANISH_SECOND_DIVISION_B, nullptr);
}

void SPA_FIRST::save_extra_to_disk(std::vector<std::uint8_t>& /*out*/)
{
    if (lower_league) lower_league->save_to_disk(1);
}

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
    std::vector<CLUB*> candidates;
    if (lower_league)
        for (const LEAGUE_TABLE_ROW& row : lower_league->table.rows) {
            CLUB* club = database_tables().clubs.get(row.team);
            if (club && club->division != SPANISH_FIRST_DIVISION && club->division != SPANISH_SECOND_DIVISION &&
                !barred(*club))
                candidates.push_back(club);
        }
    for (CLUB* club : clubs_where([&](const CLUB& c) { return spain_league_in_third_level_group(c) && !barred(c); }))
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
    if (up < down) {
        debug_text("Spanish third level: %d clubs came up for %d relegated", up, down);
        REPORT_ERROR();
    }
    return up;
}

namespace {

SPA_SECOND_B* spain_league_third_level() { return dynamic_cast<SPA_SECOND_B*>(played_league(SPANISH_SECOND_DIVISION_B)); }

}  // namespace

void SPA_FIRST::promote_and_relegate(int mode)
{
    if (SPA_SECOND_B* third = spain_league_third_level()) third->head_exchanges(*this, played_league(SPANISH_SECOND_DIVISION), mode);
    else TABLE_LEAGUE::promote_and_relegate(mode);
}

int SPA_FIRST::exchange_with_fourth_level()
{
    SPA_SECOND_B* third = spain_league_third_level();
    const CLUB_COMP* fourth = database_tables().comps.get(SPANISH_LOWER_DIVISION);
    if (!third || !fourth) return 0;
    std::vector<CLUB*> candidates =
        clubs_where([](const CLUB& c) { return c.nation == SPAIN && c.division == SPANISH_LOWER_DIVISION; });
    if (candidates.size() > 200) candidates.resize(200);
    const std::vector<LEAGUE*> groups = third->groups();
    std::vector<CLUB*> down = group_clubs_with_fate(groups, fate_relegated, third->id());
    bool short_group = false;
    for (const LEAGUE* group : groups)
        short_group =
            short_group || (group && group->table.size() == static_cast<std::size_t>(SPA_SECOND_B::group_total - 1));
    // A group of 19 brings one more club up (once).
    const std::size_t needed = down.size() + (short_group ? 1 : 0);
    shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(candidates.size()),
                        static_cast<std::int16_t>(std::min(candidates.size(), needed)));
    std::vector<CLUB*> up;
    for (CLUB* club : candidates) {
        if (up.size() >= needed) break;
        bool parent = false;
        if (partner_division(*club, &parent) == third->id() && !parent) continue;
        up.push_back(club);
    }
    if (up.size() < needed) {
        debug_text("Spanish fourth level: %d clubs for %d places", static_cast<int>(up.size()),
                   static_cast<int>(needed));
        REPORT_ERROR();
        if (down.size() > up.size()) down.resize(up.size());
    }
    third->exchange_with_level_below(down, up, fourth);
    return static_cast<int>(up.size());
}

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
    const std::vector<std::int32_t> groups = spanish_third_level_groups();
    const std::int32_t by_block[4] = {groups[3], groups[0], groups[1], groups[2]};
    for (std::size_t i = 0; i < clubs.size(); ++i) clubs[i]->other_division = by_block[i / 20];
    return true;
}

void SPA_FIRST::start_new_season()
{
    head_season_change(
        1,
        [&] {
            if (spain_league_third_level()) {
                exchange_with_fourth_level();
                regroup_third_level();
            } else {
                exchange_with_third_level();
            }
        },
        [&] {
            start_lower_divisions();
            if (!lower_league) return;
            // Through the registry entry under the third level's id when the game has made one.
            COMP* entered =
                SPANISH_SECOND_DIVISION_B < comp_object_count() ? get_comp_object(SPANISH_SECOND_DIVISION_B) : nullptr;
            (entered == lower_league.get() ? entered : lower_league.get())->start_new_season();
        });
}

int take_clubs_barring_b_clubs(TABLE_LEAGUE& second, std::int32_t above)
{
    if (second.take_row_clubs() == 0) return 0;
    for (LEAGUE_TABLE_ROW& row : second.table.rows) {
        CLUB* club = database_tables().clubs.get(row.team);
        bool parent = false;
        if (club && partner_division(*club, &parent) == above && !parent) row.fate = fate_barred;
    }
    return 1;
}
