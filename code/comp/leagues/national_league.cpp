// The shared steps of the national leagues of Norway to Wales.
#include "code/comp/leagues/national_league.h"

#include "code/comp/leagues/table_league.h"

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_text.h"

// Builds league calendars piece by piece from text notation, and gives the table leagues their
// shared rules, club intake and season change. A NOTATION_CALENDAR writes straight into the
// caller's schedule: constructing it discards the old match days, each add appends parsed rows,
// and finish checks the total. Because the rows are in place after each add, a caller can ask
// where one fell and choose the next part by it. The TABLE_LEAGUE steps set rules, fill the
// division and run the yearly exchange in a fixed order. The remaining functions look up clubs,
// grounds and cities in the database tables.
NOTATION_CALENDAR::NOTATION_CALENDAR(COMP_SCHEDULE& schedule, std::int16_t season_year, const char* defaults,
                                     std::int16_t round_code)
    : schedule_(schedule), season_year_(season_year), defaults_(defaults ? defaults : "")
{
    schedule_.match_days_kind = true;
    schedule_.round_code = round_code;
    schedule_.match_days.clear();
}

void NOTATION_CALENDAR::add(const char* rows)
{
    // A malformed entry cuts the parsed list short, so the calendar then holds fewer rows than
    // planned; the count check in finish is what catches it.
    const std::vector<NOTATION_ROW> parsed = parse_calendar(defaults_.c_str(), rows);
    const std::size_t first = schedule_.match_days.size();
    // The list grows before writing because write_calendar fills existing rows from an offset:
    // with 20 rows present and 3 parsed, rows 20 to 22 are filled and the earlier ones keep their
    // dates.
    schedule_.match_days.resize(first + parsed.size(), LEAGUE_MATCH_DAY{});
    write_calendar(schedule_.match_days, parsed, season_year_, static_cast<int>(first));
}

void NOTATION_CALENDAR::add_variant(int key, int first_key, std::span<const char* const> variants, const char* fallback)
{
    // With first_key 24 and three variants, key 26 picks variants[2]; keys 23 and 27 give -1 and 3
    // and take the fallback.
    const int index = key - first_key;
    if (index >= 0 && static_cast<std::size_t>(index) < variants.size()) {
        add(variants[static_cast<std::size_t>(index)]);
        return;
    }
    debug_text("calendar of %d: day %d outside the expected days", static_cast<int>(season_year_), key);
    REPORT_ERROR();
    add(fallback);
}

int NOTATION_CALENDAR::day_of_month(int row) const
{
    return match_day_of_month(schedule_.match_days, row, season_year_);
}

int NOTATION_CALENDAR::size() const { return static_cast<int>(schedule_.match_days.size()); }

bool NOTATION_CALENDAR::finish(int expected, bool separate)
{
    // A wrong count returns before the separation step, leaving the rows in the schedule as they
    // were written; the caller must heed the false.
    if (size() != expected) {
        debug_text("calendar of %d: %d rows written for %d", static_cast<int>(season_year_), size(), expected);
        REPORT_ERROR();
        return false;
    }
    if (separate) separate_match_days(schedule_.match_days, season_year_);
    return true;
}

bool notation_schedule(COMP_SCHEDULE& schedule, std::int16_t season_year, const char* defaults, const char* rows,
                       int expected, std::int16_t round_code)
{
    NOTATION_CALENDAR calendar(schedule, season_year, defaults, round_code);
    calendar.add(rows);
    return calendar.finish(expected);
}

bool TABLE_LEAGUE::daily_update(const DATE& today, int evening)
{
    // A third level built after this division (or restored beside it) is not yet in the registry when this
    // division writes its settings: it joins the chain on the first day, so the chain waits for it.
    if (next_id < 0 && lower_level >= 0) {
        // A lower level that is not a TABLE_LEAGUE is linked as soon as it is played; a
        // TABLE_LEAGUE must also agree through joins_chain. Until then next_id stays negative and
        // the test repeats on the next update.
        LEAGUE* below = played_league(lower_level);
        const auto* national = dynamic_cast<const TABLE_LEAGUE*>(below);
        if (below && (!national || national->joins_chain())) next_id = lower_level;
    }
    return LEAGUE::daily_update(today, evening);
}

void TABLE_LEAGUE::set_national_rules(int meetings, int promoted, int promotion_playoff, int relegation_playoff,
                                         int relegated, std::int32_t above, std::int32_t below, int substitutes,
                                         bool squad_numbers)
{
    // The common rules come first because the assignments below override part of them. The counts
    // are narrowed to one byte, so they must lie within 0 to 255.
    set_common_rules();
    round_count = static_cast<std::int16_t>(meetings);
    tie_breaks[0] = tie_break_goal_difference;
    tie_breaks[1] = tie_break_goals_for;
    tie_breaks[2] = tie_break_wins;
    tie_breaks[3] = 0;
    promoted_count = static_cast<std::uint8_t>(promoted);
    playoff_count = static_cast<std::uint8_t>(promotion_playoff);
    relegation_playoff_count = static_cast<std::uint8_t>(relegation_playoff);
    relegated_count = static_cast<std::uint8_t>(relegated);
    parent_id = above;
    next_id = below;
    this->substitutes = static_cast<std::uint8_t>(substitutes);
    options = squad_numbers ? 2 : 0;
}

int TABLE_LEAGUE::take_division(int wanted, std::int32_t surplus_level, std::int32_t prize_per_place,
                                   std::int32_t tv_money)
{
    surplus_dropped = 0;
    std::vector<std::int32_t> ids;
    std::vector<CLUB*> surplus;
    // The first `wanted` clubs in division_clubs order keep their places: with 20 clubs for 18
    // places, the last two are surplus. With too few clubs, the shorter list goes to take_clubs
    // together with the full `wanted`.
    for (CLUB* club : division_clubs(id())) {
        if (static_cast<int>(ids.size()) < wanted)
            ids.push_back(+club->id);
        else
            surplus.push_back(club);
    }
    const CLUB_COMP* lower = surplus_level >= 0 ? database_tables().comps.get(surplus_level) : nullptr;
    if (!surplus.empty()) {
        debug_text("competition %d: %d clubs beyond its %d places%s", static_cast<int>(id()),
                   static_cast<int>(surplus.size()), wanted, lower ? " drop a level" : " stay unplayed");
        REPORT_ERROR();
        if (lower)
            for (CLUB* club : surplus) {
                // Moving clubs changes the division's membership, so it is done from the separate
                // surplus list after the loop over the division has ended.
                LEAGUE::move_club_to_other_level(club, lower);
                ++surplus_dropped;
            }
    }
    return take_clubs(ids, wanted, prize_per_place, tv_money);
}

// The order matters: clubs change level and exchange_steps runs while the old stages still exist,
// then the stages are dropped and the season renewed. If the renewal fails, neither the lower
// divisions nor the finishing step is run. A given `lower` replaces start_lower_divisions rather
// than adding to it.
void TABLE_LEAGUE::head_season_change(int exchange_mode, const std::function<void()>& exchange_steps,
                                         const std::function<void()>& lower)
{
    season_closed = 0;
    promote_and_relegate(exchange_mode);
    if (exchange_steps) exchange_steps();
    drop_stages();
    if (!renew_season()) return;
    if (lower)
        lower();
    else
        start_lower_divisions();
    finish_season_change();
}

// The located flag is discarded, so a result of 0 does not tell a missing city from one on the
// equator.
double club_latitude(const CLUB& club)
{
    bool located = false;
    return club_latitude(club, located);
}

double club_longitude(const CLUB& club)
{
    const STADIUM* ground = database_tables().stadiums.get(club.stadium);
    const CITY* city = ground ? database_tables().cities.get(ground->city) : nullptr;
    return city ? city->position_x : 0.0;
}

std::vector<CLUB*> clubs_where(const std::function<bool(const CLUB&)>& filter)
{
    // The pointers refer to the records in the database table itself, so changes made through them
    // reach the database. National sides are tested first and do not reach the filter.
    std::vector<CLUB*> found;
    for (CLUB& club : database_tables().clubs)
        if (!is_national_team(&club) && filter(club)) found.push_back(&club);
    return found;
}

void write_club_and_competition_text(COMP_TEXT& text, const char* format, std::int32_t team, const CLUB_COMP* comp)
{
    const CLUB* club = database_tables().clubs.get(team);
    const int club_attribute = club ? club->short_name_attribute : 100;
    const int comp_attribute = comp ? comp->short_name_attribute : 100;
    const char* club_name = club ? club->short_name : "";
    const char* comp_name = comp ? comp->short_name : "";
    char buffer[512];
    // The format must take four numbers before the two names: each attribute is passed twice, the
    // club's pair first. A missing record gives an empty name and no link.
    format_message(buffer, sizeof buffer, format, club_attribute, club_attribute, comp_attribute, comp_attribute,
                   club_name, comp_name);
    text.set_text(buffer);
    if (club) text.add_hot_word(club_name, link_club, club->id);
    if (comp) text.add_hot_word(comp_name, link_competition, comp->id);
}
