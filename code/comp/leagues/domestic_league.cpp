// The shared steps of the national league classes.
#include "code/comp/leagues/domestic_league.h"

#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/matchday/officials_manager.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"

namespace {

DATE row_date(const LEAGUE_MATCH_DAY& row, std::int16_t season_year) { return match_day_date(row, season_year); }

}  // namespace

int separate_match_days(std::span<LEAGUE_MATCH_DAY> days, std::int16_t season_year)
{
    int moved = 0;
    for (std::size_t r = 1; r < days.size(); ++r) {
        const DATE date = row_date(days[r], season_year);
        bool shared = false;
        for (std::size_t e = 0; e < r && !shared; ++e) shared = row_date(days[e], season_year) == date;
        if (!shared) continue;
        const DATE previous = row_date(days[r - 1], season_year);
        const bool has_next = r + 1 < days.size();
        const DATE next = has_next ? row_date(days[r + 1], season_year) : date;
        bool placed = false;
        for (int step = 1; step <= 3 && !placed; ++step) {
            for (const int offset : {step, -step}) {
                const DATE candidate = date.add_days(static_cast<std::int16_t>(offset));
                if (!(previous < candidate)) continue;
                if (has_next && !(candidate < next)) continue;
                bool taken = false;
                for (std::size_t o = 0; o < days.size() && !taken; ++o)
                    taken = o != r && row_date(days[o], season_year) == candidate;
                if (taken) continue;
                days[r].day = candidate.day;
                days[r].year_offset = static_cast<std::int16_t>(candidate.year - season_year);
                days[r].part_of_day = 2;
                placed = true;
                ++moved;
                break;
            }
        }
        if (!placed) {
            debug_text("separate_match_days: row %d of season %d shares its day and has no free day near it",
                       static_cast<int>(r), static_cast<int>(season_year));
            REPORT_ERROR();
        }
    }
    return moved;
}

std::vector<CLUB*> division_clubs(std::int32_t division, int limit, const std::function<bool(const CLUB&)>& filter)
{
    std::vector<CLUB*> found;
    if (division < 0) return found;
    for (CLUB& club : database_tables().clubs) {
        if (limit >= 0 && static_cast<int>(found.size()) >= limit) break;
        if (club.division != division || is_national_team(&club)) continue;
        if (filter && !filter(club)) continue;
        found.push_back(&club);
    }
    return found;
}

bool is_reserve_side(CLUB& club)
{
    int is_parent = 0;
    const CLUB* partner = get_affiliated_club(&club, &is_parent, 0);
    return partner && !is_parent;
}

int refill_from_unplayed_level(std::span<LEAGUE* const> tables, const CLUB_COMP* upper, const CLUB_COMP* lower,
                               std::vector<CLUB*> candidates, int wanted,
                               const std::function<void(CLUB&)>& on_down)
{
    int relegated = 0;
    for (const LEAGUE* league : tables)
        if (league)
            for (const LEAGUE_TABLE_ROW& row : league->table.rows) relegated += row.fate == fate_relegated ? 1 : 0;
    if (wanted < 0 || wanted > relegated) wanted = relegated;
    const int moving = std::min<int>(wanted, static_cast<int>(candidates.size()));
    if (moving <= 0) return 0;
    shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(candidates.size()), static_cast<std::int16_t>(moving));
    LEAGUE* mover = nullptr;
    for (LEAGUE* league : tables)
        if (league && !mover) mover = league;
    for (int i = 0; i < moving; ++i) mover->move_club_to_league(candidates[static_cast<std::size_t>(i)], upper, 1);
    int down = 0;
    for (LEAGUE* league : tables) {
        if (!league) continue;
        for (LEAGUE_TABLE_ROW& row : league->table.rows) {
            if (down == moving) break;
            if (row.fate != fate_relegated) continue;
            CLUB* club = database_tables().clubs.get(row.team);
            LEAGUE::move_club_to_other_level(club, lower);
            if (club && on_down) on_down(*club);
            ++down;
        }
    }
    return moving;
}

int add_forced_move_news(const CLUB_COMP* record, const CLUB* club, const CLUB* other, int code)
{
    NEWS* news = get_news();
    if (!club || !news || !NEWS::club_has_human_manager(club)) return 0;
    NEWS_ITEM item(35);
    item.set_field(0, record ? std::int32_t{record->id} : std::int32_t{-1});
    item.set_field(1, club->id);
    item.set_field(2, other ? std::int32_t{other->id} : std::int32_t{-1});
    item.set_field(3, code);
    return news->send_to_club_manager(&item, club);
}

bool plays_lower_leagues(const CLUB_COMP* record)
{
    const NATION* nation = record ? database_tables().nations.get(record->nation) : nullptr;
    return nation && (nation->selection_flags & 4) != 0;
}

LEAGUE* played_league(std::int32_t comp_id)
{
    if (comp_id < 0 || comp_object_count() <= 0) return nullptr;
    COMP* comp = get_comp_object(comp_id);
    return comp && comp->kind == comp_kind_league ? static_cast<LEAGUE*>(comp) : nullptr;
}

DOMESTIC_LEAGUE::~DOMESTIC_LEAGUE()
{
    if (stats == own_stats.get()) stats = nullptr;
}

void DOMESTIC_LEAGUE::construct(std::int16_t year, CLUB_COMP* competition, std::uint8_t body)
{
    season_year = year;
    record = competition;
    ruling_body = body;
    if (load_from_disk(1) != 0) {
        loaded = true;
        return;
    }
    stage_index = -1;
    last_stage = -1;
    build_new();
}

bool DOMESTIC_LEAGUE::build_new()
{
    if (setup_rules() == 0) {
        REPORT_ERROR();
        return false;
    }
    if (set_teams() == 0) {
        REPORT_ERROR();
        return false;
    }
    if (!table.empty()) {
        if (create_fixtures() == 0) {
            REPORT_ERROR();
            return false;
        }
        if (sort_table() == 0) {
            REPORT_ERROR();
            return false;
        }
    }
    new_statistics();
    rank_teams();
    return true;
}

void DOMESTIC_LEAGUE::new_statistics()
{
    if (stats == own_stats.get()) stats = nullptr;
    own_stats = std::make_unique<COMP_STATS>(this);
    stats = own_stats.get();
}

void DOMESTIC_LEAGUE::set_common_rules()
{
    round_count = 2;
    win_points = 3;
    draw_points = 1;
    fixture_kind = 2;
    points_rules = 0;
    options = 2;
    substitutions = 3;
    kind = comp_kind_league;
}

int DOMESTIC_LEAGUE::take_calendar()
{
    COMP_SCHEDULE schedule;
    if (!create_schedule(-1, schedule) || schedule.match_days.empty()) return 0;
    match_days = std::move(schedule.match_days);
    match_day_count = static_cast<std::int16_t>(match_days.size());
    round_code = schedule.round_code;
    return 1;
}

int DOMESTIC_LEAGUE::take_clubs(std::span<const std::int32_t> clubs, int wanted)
{
    short_of_clubs = static_cast<int>(clubs.size()) < wanted;
    if (short_of_clubs) {
        debug_text("%s: %d clubs of %d in the division", record ? record->name : "league",
                   static_cast<int>(clubs.size()), wanted);
        REPORT_ERROR();
    }
    if (clubs.size() < 2) {
        free_table();
        team_count = 0;
        completed = 1;
        return 0;
    }
    make_table(clubs);
    return 1;
}

int DOMESTIC_LEAGUE::fill_table(int wanted, std::int32_t division, std::int32_t prize_per_place,
                                std::int32_t tv_money, const std::function<bool(const CLUB&)>& filter)
{
    std::vector<std::int32_t> ids;
    for (const CLUB* club : division_clubs(division, wanted, filter)) ids.push_back(club->id);
    if (!take_clubs(ids, wanted)) return short_of_clubs ? 1 : 0;
    if (prize_per_place > 0) {
        prize_fund = total_merit_money(prize_per_place);
        merit_mode = 1;
    }
    if (tv_money > 0) pay_tv_money(tv_money, nullptr);
    return 1;
}

bool DOMESTIC_LEAGUE::is_completed(int include_stages, int process)
{
    if (table.empty() && short_of_clubs && running) return true;
    return LEAGUE::is_completed(include_stages, process);
}

void DOMESTIC_LEAGUE::drop_stages()
{
    for (auto& stage : stages) stage.reset();
    last_stage = -1;
}

bool DOMESTIC_LEAGUE::rebuild_season()
{
    free_table();
    match_days.clear();
    match_day_count = 0;
    if (stats) stats->end_season(1);
    drop_stages();
    season_year = static_cast<std::int16_t>(season_year + 1);
    completed = 0;
    merit_paid = 0;
    tie_playoff_pending = 0;
    last_result_date = DATE{};
    if (setup_rules() == 0) {
        REPORT_ERROR();
        return false;
    }
    if (set_teams() == 0) {
        REPORT_ERROR();
        return false;
    }
    if (table.empty()) return true;
    if (create_fixtures() == 0) {
        REPORT_ERROR();
        return false;
    }
    if (sort_table() == 0) {
        REPORT_ERROR();
        return false;
    }
    return true;
}

void DOMESTIC_LEAGUE::finish_season_change(bool review_managers)
{
    rank_teams();
    if (review_managers) review_team_managers();
    if (OFFICIALS_MANAGER* officials = get_officials_manager()) officials->replace_retired_officials(record);
}

void DOMESTIC_LEAGUE::start_new_season()
{
    season_closed = 0;
    if (!rebuild_season()) return;
    finish_season_change(true);
}

void DOMESTIC_LEAGUE::start_lower_divisions()
{
    std::int32_t next = next_id;
    for (int steps = 0; next >= 0 && steps < 16; ++steps) {
        LEAGUE* lower = played_league(next);
        if (!lower) break;
        lower->start_new_season();
        next = lower->next_id;
    }
}
