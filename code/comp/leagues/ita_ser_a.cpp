// Serie A: its zones and the season change of the Italian chain.
#include "code/comp/leagues/italy.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/seeding.h"
#include "code/services/service_slot.h"

namespace {

// Carries the whole Italian chain from one season to the next, and gives Serie A's places their
// zone codes. start_new_season exchanges clubs between the levels, refills the lowest played
// level, regroups the Serie C clubs by latitude, and only then renews this league and starts the
// ones below. Refilling and regrouping find their clubs by the division field, so the order of the
// steps matters. Leagues that are not found are null and mostly skipped.
constexpr int group_news_type = 19;

// The first tied pair plays, the table re-sorted before its result: drawn on the Monday nearest 13 May, first
// legs on the Sunday nearest 19 May.
const ITALIAN_TIE_RULES ita_ser_a_league_serie_a_ties = {{13, 5, 1, 0, 19, 5, 1, 6, 1, 160, 2, 1, 2, 0, 2, 0x200, 3, 3}, false, true};

LEAGUE* italian(std::int32_t comp_id) { return played_league(comp_id); }

}  // namespace

ITA_SER_A::ITA_SER_A(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition)
    : ITALIAN_TOP_DIVISION(row, ita_ser_a_league_serie_a_ties)
{
    open_first_season(year, competition);
}

// Codes are laid from the top down and relegation from the bottom up. With 18 clubs, 4 European
// places, 3 UEFA places and 4 relegated, index 0 gets 1, 1-3 get 2, 4-6 get 3, 7-8 get 4 and 14-17
// get 5; the rest stay 0.
std::vector<std::uint8_t> ITA_SER_A::zone_table()
{
    int european = 1;
    int uefa = 1;
    const NATION* nation = record ? database_tables().nations.get(record->nation) : nullptr;
    // Both counts go back to 1 on failure, so a half-filled answer is not used.
    if (!nation || !service<SEEDING_CALLS>().get_nation_places(*nation, &european, &uefa)) european = uefa = 1;
    const int team_total = row().clubs;
    std::vector<std::uint8_t> zones(static_cast<std::size_t>(team_total), 0);
    int p = 0;
    const auto mark = [&](int count, std::uint8_t code) {
        for (int k = 0; k < count && p < team_total; ++k) zones[static_cast<std::size_t>(p++)] = code;
    };
    mark(1, 1);
    mark(european - 1, 2);
    mark(uefa, 3);
    mark(2, 4);
    // Written last, so relegation wins if the zones from the top ever reach this far down.
    for (int k = 0; k < relegated_count && k < team_total; ++k) zones[static_cast<std::size_t>(team_total - 1 - k)] = 5;
    return zones;
}

void ITA_SER_A::promote_and_relegate(int mode)
{
    (void)mode;
    LEAGUE* b = italian(ITALIAN_SERIE_B);
    LEAGUE* c1a = italian(ITALIAN_SERIE_C1_A);
    LEAGUE* c1b = italian(ITALIAN_SERIE_C1_B);
    // Final positions are recorded for all four tables before the first exchange moves a club.
    for (LEAGUE* league : {static_cast<LEAGUE*>(this), b, c1a, c1b})
        if (league) league->record_final_positions();
    if (b) exchange_teams(*this, *b, 1, 1, 4, 4);
    if (b && c1a) exchange_teams(*b, *c1a, 1, 1, -1, -1);
    if (b && c1b) exchange_teams(*b, *c1b, 1, 1, -1, -1);
    LEAGUE* c2[3] = {italian(ITALIAN_SERIE_C2_A), italian(ITALIAN_SERIE_C2_B), italian(ITALIAN_SERIE_C2_C)};
    // Group A stands for the whole C2 level: without it the season change ends at C1.
    if (!c2[0]) return;
    for (LEAGUE* group : c2)
        if (group) group->record_final_positions();
    for (LEAGUE* group : c2) {
        if (!group) continue;
        if (c1a) exchange_teams(*c1a, *group, 1, 1, -1, -1);
        if (c1b) exchange_teams(*c1b, *group, 0, 1, -1, -1);
    }
}

void ITA_SER_A::refill_c1_from_c2()
{
    LEAGUE* c1a = italian(ITALIAN_SERIE_C1_A);
    LEAGUE* c1b = italian(ITALIAN_SERIE_C1_B);
    if (!c1a) return;
    std::vector<CLUB*> candidates;
    // The test for a division of 0 or more keeps clubs without a division from matching a C2 id
    // that is itself negative.
    for (CLUB& club : database_tables().clubs)
        if (club.division >= 0 && (club.division == ITALIAN_SERIE_C2_A || club.division == ITALIAN_SERIE_C2_B ||
                                   club.division == ITALIAN_SERIE_C2_C))
            candidates.push_back(&club);
    if (candidates.empty()) return;
    LEAGUE* const tables[] = {c1a, c1b};
    refill_from_unplayed_level(tables, c1a->record, database_tables().comps.get(ITALIAN_SERIE_C2_A),
                               std::move(candidates), 6);
}

void ITA_SER_A::refill_c2_from_serie_d()
{
    LEAGUE* c2a = italian(ITALIAN_SERIE_C2_A);
    if (!c2a) return;
    const std::int32_t nation = record ? record->nation : -1;
    // Serie D is not played here, so its clubs come from the database, limited to Serie A's own
    // nation.
    std::vector<CLUB*> candidates =
        division_clubs(ITALIAN_SERIE_D, -1, [nation](const CLUB& club) { return club.nation == nation; });
    if (candidates.empty()) return;
    LEAGUE* const tables[] = {c2a, italian(ITALIAN_SERIE_C2_B), italian(ITALIAN_SERIE_C2_C)};
    refill_from_unplayed_level(tables, c2a->record, database_tables().comps.get(ITALIAN_SERIE_D),
                               std::move(candidates), 9);
}

void ITA_SER_A::split_groups(std::span<const std::int32_t> groups, int per_group, bool tell)
{
    std::vector<CLUB*> clubs;
    // Two groups of 18 take at most 36 clubs and three take 54; collecting stops there, in
    // database order.
    const std::size_t most = groups.size() * static_cast<std::size_t>(per_group);
    for (CLUB& club : database_tables().clubs) {
        if (clubs.size() >= most) break;
        const std::int32_t division = club.division;
        if (division >= 0 && std::find(groups.begin(), groups.end(), division) != groups.end()) clubs.push_back(&club);
    }
    std::vector<std::pair<double, CLUB*>> by_latitude;
    for (CLUB* club : clubs) {
        bool located = false;
        by_latitude.emplace_back(club_latitude(*club, located), club);
    }
    // Stable, so clubs on the same latitude keep their database order and the split is repeatable.
    std::stable_sort(by_latitude.begin(), by_latitude.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    NEWS* news = tell ? get_news() : nullptr;
    for (std::size_t i = 0; i < by_latitude.size(); ++i) {
        CLUB* club = by_latitude[i].second;
        // With 18 per group, sorted clubs 0-17 go to the first group listed and 18-35 to the
        // second.
        const std::size_t g = std::min(i / static_cast<std::size_t>(per_group), groups.size() - 1);
        const std::int32_t target = groups[g];
        // A club already in the right group is left alone, so its manager gets no news.
        if (club->division == target) continue;
        club->division = target;
        if (news && NEWS::club_has_human_manager(club)) {
            NEWS_ITEM item(group_news_type);
            item.set_field(0, club->id);
            item.set_field(1, target);
            news->send_to_club_manager(&item, club);
        }
    }
}

void ITA_SER_A::split_c1_groups()
{
    // A negative id would otherwise be written into the clubs as their division.
    if (ITALIAN_SERIE_C1_A < 0 || ITALIAN_SERIE_C1_B < 0) return;
    // The southernmost group comes first, so B takes the lowest latitudes and A the rest.
    const std::int32_t groups[] = {ITALIAN_SERIE_C1_B, ITALIAN_SERIE_C1_A};
    split_groups(groups, 18, true);
}

void ITA_SER_A::split_c2_groups()
{
    if (ITALIAN_SERIE_C2_A < 0 || ITALIAN_SERIE_C2_B < 0 || ITALIAN_SERIE_C2_C < 0) return;
    const std::int32_t groups[] = {ITALIAN_SERIE_C2_C, ITALIAN_SERIE_C2_B, ITALIAN_SERIE_C2_A};
    split_groups(groups, 18, false);
}

void ITA_SER_A::start_new_season()
{
    season_closed = 0;
    promote_and_relegate(1);
    // Decides which level is the lowest played, and so which one is refilled from below.
    const bool c2_played = italian(ITALIAN_SERIE_C2_A) != nullptr;
    if (c2_played) {
        refill_c2_from_serie_d();
        split_c2_groups();
    } else {
        refill_c1_from_c2();
    }
    // Runs in both cases, after any refill of C1, so that clubs just brought in are grouped too.
    split_c1_groups();
    drop_stages();
    tie_pairs = 0;
    // On failure the lower divisions are not started either.
    if (!renew_season()) return;
    // Without C2 the two C1 groups are the lowest and the third entry is -1, which yields no
    // league to limit.
    const std::int32_t lowest[3] = {c2_played ? ITALIAN_SERIE_C2_A : ITALIAN_SERIE_C1_A,
                                    c2_played ? ITALIAN_SERIE_C2_B : ITALIAN_SERIE_C1_B,
                                    c2_played ? ITALIAN_SERIE_C2_C : -1};
    for (const std::int32_t group : lowest)
        if (LEAGUE* league = italian(group)) league->limit_club_status(1, fate_relegated, -3, 1);
    start_lower_divisions();
    finish_season_change();
}
