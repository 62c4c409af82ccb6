// The one league class of the division rows.
#include "code/comp/leagues/table_league.h"

#include <algorithm>
#include <string>

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/records/club_record.h"

// Runs a league from the values and optional hooks of one DIVISION_ROW. The steps a row can
// replace look for its hook first and otherwise work from the row's values or fall back to LEAGUE.
// Building a season goes through setup_rules, which copies the values into the league before the
// calendar is taken, and set_teams, which fills the table. The season change later drops the
// stages and runs the build again through renew_season. The league keeps a reference to its row
// and reads it in every season, so the row must outlive the league.
std::int32_t row_link(const std::int32_t* link) { return link ? *link : -1; }

namespace {

// A calendar's rows for a season: the rows written in braces only when `braced` (the other season's).
std::string season_rows(const char* rows, bool braced)
{
    // Braces are always removed; only the text between them depends on `braced`. "a{b}c" gives
    // "abc" with it and "ac" without. Braces do not nest, since any closing brace ends the skipped
    // part, and a null calendar gives an empty string.
    std::string out;
    bool inside = false;
    for (const char* p = rows ? rows : ""; *p; ++p) {
        if (*p == '{' || *p == '}') {
            inside = *p == '{';
            continue;
        }
        if (!inside || braced) out += *p;
    }
    return out;
}

}  // namespace

TABLE_LEAGUE::TABLE_LEAGUE(const DIVISION_ROW& row) : row_(row) { ruling_body = row.ruling_body; }

TABLE_LEAGUE::TABLE_LEAGUE(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record) : TABLE_LEAGUE(row)
{
    // Virtual calls made while this constructor runs reach TABLE_LEAGUE's versions, not those of a
    // derived class. A class with its own steps therefore uses the constructor that takes only the
    // row and calls open_season from its own body.
    open_season(season_year, record);
}

FATE_TEXT championship_group_text(bool full_text)
{
    return full_text ? FATE_TEXT::club_and_short_name("{}<%s Team Name>{} have qualified for the championship group "
                                                      "stage of the {}<%s - Premier Division>{}.")
                     : FATE_TEXT::club("{}<%s Team Name>{} qualify for championship group");
}

const char* playoff_winner_headline(bool upper_club)
{
    return upper_club ? "{}<%s - Team Name(e.g.Brighton)>{} avoid relegation"
                      : "{}<%s - Team Name(e.g.Brighton)>{} win promotion";
}

const char* playoff_loser_headline(bool upper_club)
{
    return upper_club ? "{}<%s - Team Name(e.g.Falkirk)>{} relegated"
                      : "{}<%s - Team Name(e.g.Falkirk)>{} miss out on promotion";
}

FATE_TEXT TABLE_LEAGUE::fate_text(const FATE_ASK& ask) const
{
    if (row_.fates && row_.fates->text) return row_.fates->text(*this, ask);
    return FATE_TEXT::standard();
}

int TABLE_LEAGUE::update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind,
                                       const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats)
{
    if (row_.fates && row_.fates->staff_records)
        return row_.fates->staff_records(*this, team, fate, stage, addressee_kind, fixture, match_stats);
    return LEAGUE::update_staff_records(team, fate, stage, addressee_kind, fixture, match_stats);
}

void TABLE_LEAGUE::describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round,
                                      const FIXTURE* fixture, std::int16_t next_round, std::int32_t value,
                                      int performance, int full_text, COMP_TEXT& text)
{
    // This hook takes over completely: neither its FATE_RULES `text` nor a derived fate_text is
    // asked.
    if (row_.fates && row_.fates->describe) {
        row_.fates->describe(*this, team, fate, stage, round, fixture, next_round, value, performance, full_text,
                             text);
        return;
    }
    const FATE_TEXT said = fate_text({team, fate, stage, value, fixture, full_text != 0});
    // `none` leaves the caller's text untouched. The club-only pattern has no competition to name,
    // so it passes null where the other two pass the league's record.
    switch (said.how) {
    case FATE_TEXT::HOW::standard:
        COMP::describe_team_fate(team, fate, stage, round, fixture, next_round, value, performance, full_text, text);
        return;
    case FATE_TEXT::HOW::none: return;
    case FATE_TEXT::HOW::club: write_club_text(text, said.pattern, team, nullptr); return;
    case FATE_TEXT::HOW::club_and_name: write_club_text(text, said.pattern, team, record); return;
    case FATE_TEXT::HOW::club_and_short_name: write_club_and_competition_text(text, said.pattern, team, record); return;
    }
}

void TABLE_LEAGUE::record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                                       std::uint8_t worst)
{
    if (row_.fates && row_.fates->outcome) {
        row_.fates->outcome(*this, team, stage, expected, best, worst);
        return;
    }
    row_team_outcome(team, stage, expected, best, worst);
}

void TABLE_LEAGUE::row_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                                    std::uint8_t worst)
{
    // Both ends of the range count, and a first place of 0 switches the mapping off. With places 3
    // to 6, best_as 1 and worst_as 6, a best of 4 becomes 1 while a worst of 8 stays 8. The two
    // are tested separately, and the expected place is never changed.
    const DIVISION_ROW::PLAYOFF_PLACES& places = row_.outcome_playoff;
    const auto within = [&places](std::uint8_t place) {
        return places.first != 0 && place >= places.first && place <= places.last;
    };
    if (within(best)) best = places.best_as;
    if (within(worst)) worst = places.worst_as;
    LEAGUE::record_team_outcome(team, stage, expected, best, worst);
}

int TABLE_LEAGUE::setup_rules()
{
    // The order matters: the hook can override any value just copied, and the calendar, taken
    // last, is built from the settings it leaves.
    apply_row();
    if (row_.season_rules) row_.season_rules(*this);
    return take_calendar();
}

void TABLE_LEAGUE::apply_row()
{
    // The common rules come first because the assignments below overwrite some of them, such as
    // the number of meetings.
    set_common_rules();
    round_count = static_cast<std::int16_t>(row_.meetings);
    win_points = row_.win_points;
    draw_points = row_.draw_points;
    fixture_tag = 0;
    std::copy(row_.tie_breaks.begin(), row_.tie_breaks.end(), tie_breaks);
    promoted_count = static_cast<std::uint8_t>(row_.up);
    playoff_count = static_cast<std::uint8_t>(row_.up_playoff);
    relegation_playoff_count = static_cast<std::uint8_t>(row_.down_playoff);
    relegated_count = static_cast<std::uint8_t>(row_.down);
    // Needs season_year to be set already. The check for an unplayed lower division further down
    // can still replace this count.
    if (row_.other_season != 0 && season_year == row_.other_season)
        relegated_count = static_cast<std::uint8_t>(row_.other_season_down);
    parent_id = row_link(row_.above);
    next_id = row_link(row_.below);
    // Without lower levels the chain ends here, and a down_without_below of 0 or more decides the
    // places down, even in the other season.
    if (row_.below_with_lower_levels && !plays_lower_levels(record)) {
        next_id = -1;
        if (row_.down_without_below >= 0) relegated_count = static_cast<std::uint8_t>(row_.down_without_below);
    }
    if (row_.required_capacity >= 0) required_capacity = row_.required_capacity;
    if (row_.required_seats >= 0) required_seats = row_.required_seats;
    substitutes = static_cast<std::uint8_t>(row_.substitutes);
    substitutions = static_cast<std::uint8_t>(row_.substitutions);
    options = row_.squad_numbers ? 2 : 0;
    if (row_.consecutive_rounds) league_flags = static_cast<std::int16_t>(league_flags | league_consecutive_rounds);
    if (row_.recount_games) games_per_team = -1;
    // Replaces the whole flag word, so a row that sets it loses the consecutive-rounds bit added
    // above unless its own value includes that bit.
    if (row_.league_flags >= 0) league_flags = row_.league_flags;
    if (row_.merit_mode >= 0) merit_mode = static_cast<std::uint8_t>(row_.merit_mode);
    if (row_.planned_stages > 0) plan_stages(row_.planned_stages);
}

bool TABLE_LEAGUE::row_schedule(COMP_SCHEDULE& schedule) const
{
    std::string rows = season_rows(row_.calendar, row_.other_season != 0 && season_year == row_.other_season);
    const char* seasonal = season_year % 2 == 0 ? row_.calendar_even : row_.calendar_odd;
    // The separator is added only after existing rows, so a calendar made up solely of even or odd
    // rows does not start with a comma.
    if (seasonal) rows += rows.empty() ? std::string(seasonal) : std::string(", ") + seasonal;
    NOTATION_CALENDAR calendar(schedule, season_year, row_.calendar_defaults, row_.calendar_caption);
    calendar.add(rows);
    if (!row_.holiday_variants.empty()) {
        // The key row's day can be read only once the rows above are in the calendar, so the
        // variant is chosen after they are added and before the closing rows.
        calendar.add_variant(calendar.day_of_month(row_.holiday_key_row), row_.holiday_first_day,
                             row_.holiday_variants, row_.holiday_fallback);
    }
    if (row_.calendar_after) calendar.add(row_.calendar_after);
    // The expected days follow from the clubs of this season: 18 clubs meeting twice need (18 - 1
    // + 0) * 2 = 34, and 17 clubs also need (17 - 1 + 1) * 2 = 34 because one club rests each
    // round.
    return calendar.finish(row_.match_days(season_year), row_.separate_days);
}

bool TABLE_LEAGUE::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // The row's own stage calendar wins over a knock-out stage listed for stage 0.
    if (stage == 0 && row_.stage_calendar) {
        notation_schedule(schedule, row_.calendar_defaults, row_.stage_calendar, row_.stage_caption, season_year);
        return true;
    }
    if (stage >= 0) {
        // The hook is asked only when the listed knock-out stages do not supply this stage; with
        // neither, the answer is false.
        if (stage_knockout_schedule(schedule, row_.knockout_stages, stage, season_year)) return true;
        return row_.stage_schedule && row_.stage_schedule(*this, stage, schedule);
    }
    if (stage != -1) return false;
    if (row_.schedule) return row_.schedule(*this, schedule);
    return row_schedule(schedule);
}

void TABLE_LEAGUE::record_winners()
{
    switch (row_.winners) {
    case DIVISION_ROW::WINNERS::table:
        LEAGUE::record_winners();
        return;
    case DIVISION_ROW::WINNERS::stage_records:
        // When the stage does not exist, no winners are recorded; the table is not used instead.
        if (COMP* stage = stage_at(*this, row_.winners_stage)) stage->record_winners();
        return;
    case DIVISION_ROW::WINNERS::stage_final:
        record_stage_winners(*this, row_.winners_stage);
        return;
    }
}

std::int32_t TABLE_LEAGUE::row_tv_money() const
{
    // Goes by the game year, not the season year. An early amount of 0 is a real value and is
    // used; only a negative one falls through to tv_money.
    return row_.tv_money_before_2000 >= 0 && game_year() <= 1999 ? row_.tv_money_before_2000 : row_.tv_money;
}

int TABLE_LEAGUE::take_row_clubs()
{
    switch (row_.shortage) {
    case CLUB_SHORTAGE::fails:
        // Money is paid only after the full number of clubs is found. The other two cases hand the
        // amounts on to the step that fills the table.
        if (take_division_clubs(row_.clubs_in(season_year)) == 0) return 0;
        pay_season_money(row_.merit_per_place, row_tv_money());
        return 1;
    case CLUB_SHORTAGE::plays_with_found:
        return fill_table(row_.clubs_in(season_year), row_.merit_per_place, row_tv_money());
    case CLUB_SHORTAGE::drops_surplus:
        return take_division(row_.clubs_in(season_year), row_link(row_.surplus_level), row_.merit_per_place, row_tv_money());
    }
    return 0;
}

int TABLE_LEAGUE::set_teams() { return row_.set_teams ? row_.set_teams(*this) : take_row_clubs(); }

void TABLE_LEAGUE::start_new_season()
{
    // A hook replaces the whole change, so it has to drop the stages and renew the season itself.
    if (row_.season_change) {
        row_.season_change(*this);
        return;
    }
    drop_stages();
    if (!renew_season()) return;
    finish_season_change();
}

void exchange_season_change(TABLE_LEAGUE& top, int mode)
{
    top.season_closed = 0;
    // The exchange has to come before renew_season, which frees the table and then picks the clubs
    // again. The lower divisions start only after this one is rebuilt; if that fails, they are not
    // started and the closing steps are skipped.
    top.promote_and_relegate(mode);
    top.drop_stages();
    if (!top.renew_season()) return;
    top.start_lower_divisions();
    top.finish_season_change();
}

void season_change_alone(TABLE_LEAGUE& league)
{
    league.season_closed = 0;
    // The final positions are taken while the old table still exists, because renew_season frees
    // it.
    league.record_final_positions();
    league.drop_stages();
    if (!league.renew_season()) return;
    league.finish_season_change();
}

std::unique_ptr<TABLE_LEAGUE> make_division(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record)
{
    // The row's `make` decides the class and receives the same arguments, so callers need not know
    // which divisions have one of their own.
    if (row.make) return row.make(row, season_year, record);
    return std::make_unique<TABLE_LEAGUE>(row, season_year, record);
}
