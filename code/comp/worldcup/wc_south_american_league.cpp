// The World Cup's South American section: every South American nation that is neither host nor holder of the
// coming finals plays one double round-robin league over two years. The leaders qualify as soon as they are
// certain of a place; the next side waits for Oceania's winner in the play-off between the two sections. The
// league waits without fixtures until its start evening; an edition whose first match day has passed by then
// closes unplayed and waits for the finals to restart it. The cycle begun in 2000 can start from its results.
#include <algorithm>
#include <iterator>
#include <memory>

#include "base/comp_text.h"
#include "base/report.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/group_cup.h"
#include "code/comp/fix_man.h"
#include "code/comp/intercomp/national_finals.h"
#include "code/comp/knockout_row.h"
#include "code/comp/league.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/stadium.h"
#include "code/comp/leagues/league_tools.h"
#include "code/comp/worldcup/wc_section_parts.h"
#include "code/comp/worldcup/wc_sections.h"
#include "code/comp/worldcup/world_cup.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

using namespace cup_dates;

namespace worldcup {

namespace {

// Drives the section through its running and completed flags. The constructor takes a saved cycle
// or prepares a new one: the exempt nations are counted, the places and calendar follow from that
// count, and then the table is filled. A prepared cycle waits until the daily update starts it,
// and from then on the base league does the daily work. When the finals restart the section, the
// old table is dropped and the same preparation runs for a later cycle. Fate codes decide the
// staff records, the news text and the side sent to the play-off.
constexpr std::uint8_t unplayed = 255;
// Goes into the staff record of a side that reaches the play-off; the league's own schedule uses
// round code 0.
constexpr std::int16_t wc_south_american_league_playoff_round_code = 160;

// clang-format off
const SEEDED_RESULT seeded[south_american_seeded_count] = {
    {28, Mar, 2000, &COLOMBIA, 0, &BRAZIL, 0},
    {29, Mar, 2000, &ECUADOR, 2, &VENEZUELA, 0},
    {29, Mar, 2000, &URUGUAY, 1, &BOLIVIA, 0},
    {29, Mar, 2000, &PERU, 2, &PARAGUAY, 0},
    {29, Mar, 2000, &ARGENTINA, 4, &CHILE, 1},
    {26, Apr, 2000, &BOLIVIA, 1, &COLOMBIA, 1},
    {26, Apr, 2000, &PARAGUAY, 1, &URUGUAY, 0},
    {26, Apr, 2000, &VENEZUELA, 0, &ARGENTINA, 4},
    {26, Apr, 2000, &CHILE, 1, &PERU, 1},
    {26, Apr, 2000, &BRAZIL, 3, &ECUADOR, 2},
    {3, Jun, 2000, &URUGUAY, 2, &CHILE, 1},
    {3, Jun, 2000, &PARAGUAY, 3, &ECUADOR, 1},
    {4, Jun, 2000, &ARGENTINA, 1, &BOLIVIA, 0},
    {4, Jun, 2000, &PERU, 0, &BRAZIL, 1},
    {4, Jun, 2000, &COLOMBIA, 3, &VENEZUELA, 0},
    {28, Jun, 2000, &VENEZUELA, 4, &BOLIVIA, 2},
    {28, Jun, 2000, &BRAZIL, 1, &URUGUAY, 1},
    {29, Jun, 2000, &ECUADOR, 2, &PERU, 1},
    {29, Jun, 2000, &CHILE, 3, &PARAGUAY, 1},
    {29, Jun, 2000, &COLOMBIA, 1, &ARGENTINA, 3},
    {18, Jul, 2000, &URUGUAY, 3, &VENEZUELA, 1},
    {18, Jul, 2000, &PARAGUAY, 2, &BRAZIL, 1},
    {19, Jul, 2000, &BOLIVIA, 1, &CHILE, 0},
    {19, Jul, 2000, &ARGENTINA, 2, &ECUADOR, 0},
    {19, Jul, 2000, &PERU, 0, &COLOMBIA, 1},
    {25, Jul, 2000, &ECUADOR, 0, &COLOMBIA, 0},
    {25, Jul, 2000, &VENEZUELA, 0, &CHILE, 2},
    {26, Jul, 2000, &URUGUAY, 0, &PERU, 0},
    {26, Jul, 2000, &BRAZIL, 3, &ARGENTINA, 1},
    {27, Jul, 2000, &BOLIVIA, 0, &PARAGUAY, 0},
    {15, Aug, 2000, &COLOMBIA, 1, &URUGUAY, 0},
    {15, Aug, 2000, &CHILE, 3, &BRAZIL, 0},
    {16, Aug, 2000, &ECUADOR, 2, &BOLIVIA, 0},
    {16, Aug, 2000, &ARGENTINA, 1, &PARAGUAY, 1},
    {16, Aug, 2000, &PERU, 1, &VENEZUELA, 0},
    {2, Sep, 2000, &PARAGUAY, 3, &VENEZUELA, 0},
    {2, Sep, 2000, &CHILE, 0, &COLOMBIA, 1},
    {3, Sep, 2000, &URUGUAY, 4, &ECUADOR, 0},
    {3, Sep, 2000, &PERU, 1, &ARGENTINA, 2},
    {3, Sep, 2000, &BRAZIL, 5, &BOLIVIA, 0},
    {7, Oct, 2000, &COLOMBIA, 0, &PARAGUAY, 2},
    {8, Oct, 2000, &VENEZUELA, 0, &BRAZIL, 6},
    {8, Oct, 2000, &BOLIVIA, 1, &PERU, 0},
    {8, Oct, 2000, &ECUADOR, 1, &CHILE, 0},
    {8, Oct, 2000, &ARGENTINA, 2, &URUGUAY, 1},
    {15, Nov, 2000, &BRAZIL, 1, &COLOMBIA, 0},
    {15, Nov, 2000, &BOLIVIA, 0, &URUGUAY, 0},
    {15, Nov, 2000, &VENEZUELA, 1, &ECUADOR, 2},
    {15, Nov, 2000, &PARAGUAY, 5, &PERU, 1},
    {15, Nov, 2000, &CHILE, 0, &ARGENTINA, 2},
    {27, Mar, 2001, &COLOMBIA, 2, &BOLIVIA, 0},
    {27, Mar, 2001, &PERU, 3, &CHILE, 1},
    {28, Mar, 2001, &ECUADOR, 1, &BRAZIL, 0},
    {28, Mar, 2001, &URUGUAY, 0, &PARAGUAY, 1},
    {28, Mar, 2001, &ARGENTINA, 5, &VENEZUELA, 0},
    {24, Apr, 2001, &ECUADOR, 2, &PARAGUAY, 1},
    {24, Apr, 2001, &VENEZUELA, 2, &COLOMBIA, 2},
    {24, Apr, 2001, &CHILE, 0, &URUGUAY, 1},
    {25, Apr, 2001, &BOLIVIA, 3, &ARGENTINA, 3},
    {25, Apr, 2001, &BRAZIL, 1, &PERU, 1},
    {2, Jun, 2001, &PARAGUAY, 1, &CHILE, 0},
    {2, Jun, 2001, &PERU, 1, &ECUADOR, 2},
    {3, Jun, 2001, &BOLIVIA, 5, &VENEZUELA, 0},
    {3, Jun, 2001, &ARGENTINA, 3, &COLOMBIA, 0},
    {1, Jul, 2001, &URUGUAY, 1, &BRAZIL, 0},
    {14, Aug, 2001, &ECUADOR, 0, &ARGENTINA, 2},
    {15, Aug, 2001, &VENEZUELA, 2, &URUGUAY, 0},
    {15, Aug, 2001, &CHILE, 2, &BOLIVIA, 2},
    {16, Aug, 2001, &BRAZIL, 2, &PARAGUAY, 0},
    {17, Aug, 2001, &COLOMBIA, 0, &PERU, 1},
    {5, Sep, 2001, &CHILE, 0, &VENEZUELA, 2},
    {5, Sep, 2001, &PERU, 0, &URUGUAY, 2},
    {6, Sep, 2001, &PARAGUAY, 5, &BOLIVIA, 1},
    {6, Sep, 2001, &ARGENTINA, 2, &BRAZIL, 1},
    {6, Sep, 2001, &COLOMBIA, 0, &ECUADOR, 0},
    {6, Oct, 2001, &URUGUAY, unplayed, &COLOMBIA, unplayed},
    {6, Oct, 2001, &BRAZIL, unplayed, &CHILE, unplayed},
    {6, Oct, 2001, &BOLIVIA, unplayed, &ECUADOR, unplayed},
    {6, Oct, 2001, &PARAGUAY, unplayed, &ARGENTINA, unplayed},
    {6, Oct, 2001, &VENEZUELA, unplayed, &PERU, unplayed},
    {7, Nov, 2001, &ARGENTINA, unplayed, &PERU, unplayed},
    {7, Nov, 2001, &BOLIVIA, unplayed, &BRAZIL, unplayed},
    {7, Nov, 2001, &ECUADOR, unplayed, &URUGUAY, unplayed},
    {7, Nov, 2001, &COLOMBIA, unplayed, &CHILE, unplayed},
    {7, Nov, 2001, &VENEZUELA, unplayed, &PARAGUAY, unplayed},
    {14, Nov, 2001, &URUGUAY, unplayed, &ARGENTINA, unplayed},
    {14, Nov, 2001, &BRAZIL, unplayed, &VENEZUELA, unplayed},
    {14, Nov, 2001, &PARAGUAY, unplayed, &COLOMBIA, unplayed},
    {14, Nov, 2001, &CHILE, unplayed, &ECUADOR, unplayed},
    {14, Nov, 2001, &PERU, unplayed, &BOLIVIA, unplayed},
};

// The calendar: 18 match days with fewer than two exempt nations, 14 with more (the days marked so).
struct SECTION_DAY {
    GROUP_DAY day;
    // The two lengths follow from the number of sides. Ten sides meeting twice need 18 rounds, and
    // nine need 18 as well because one side rests in each round; eight or seven sides need 14.
    bool short_calendar;
};
// The third value of a day counts years from the season year, so in the cycle of 2000 the days
// with 1 fall in 2001. The earliest day must stay first, as start() compares today with the first
// match day.
constexpr SECTION_DAY wc_south_american_league_calendar[] = {
    {{29, Mar, 0, We, evening}, true},   {{26, Apr, 0, We, evening}, false}, {{4, Jun, 0, Su, afternoon}, true},
    {{28, Jun, 0, We, evening}, true},   {{19, Jul, 0, Sa, afternoon}, true}, {{26, Jul, 0, Sa, afternoon}, false},
    {{16, Aug, 0, We, evening}, true},   {{6, Sep, 0, We, evening}, true},   {{7, Oct, 0, Sa, afternoon}, true},
    {{15, Nov, 0, We, evening}, false},  {{29, Mar, 1, We, evening}, true},  {{26, Apr, 1, We, evening}, true},
    {{4, Jun, 1, Sa, afternoon}, false}, {{16, Aug, 1, We, evening}, true},  {{6, Sep, 1, We, evening}, true},
    {{7, Oct, 1, Sa, afternoon}, true},  {{8, Nov, 1, We, evening}, true},   {{15, Nov, 1, We, evening}, true},
};
// clang-format on

std::int32_t continent_of(std::int32_t side)
{
    // An unknown side, club or nation gives -1, which callers must not compare directly with a
    // continent index, since that can be negative too.
    const CLUB* club = side >= 0 ? club_at(side) : nullptr;
    const NATION* nation = club ? database_tables().nations.get(nation_of_side(*club)) : nullptr;
    return nation ? nation->continent : -1;
}

}  // namespace

const SEEDED_RESULT* south_american_seeded_results() { return seeded; }

// A game created in the second year of a cycle joins the cycle already under way; later years move
// up to the next one. So 2005 steps back to 2004, while 2006 climbs through 2007 to 2008.
std::int16_t section_year(int creation_year)
{
    int year = (creation_year - 2000) % 4 == 1 ? creation_year - 1 : creation_year;
    while ((year - 2000) % 4 != 0) ++year;
    // The floor matters for earlier years: 1996 already lies on a four-year step and would
    // otherwise be returned as it is.
    return static_cast<std::int16_t>(std::max(year, 2000));
}

// Running at 0 means the cycle is prepared but waits for its start evening. Running at 1 means it
// has started or was closed unplayed; the closed state is told apart by an empty table together
// with completed at 1.
class WC_SOUTH_AMERICAN_LEAGUE : public LEAGUE {
public:
    // Ranges from 0 to 3, for two hosts and the holders. It sets the number of sides, the
    // qualifying places and the calendar length, and it is the one value this class adds to the
    // saved state.
    std::int8_t exempt_count = 0;
    // Used by setup_rules alone, to lower the number of qualifying places, and counted again for
    // each new cycle.
    std::int8_t oceania_exempt = 0;

    WC_SOUTH_AMERICAN_LEAGUE(std::int16_t creation_year, CLUB_COMP* competition)
    {
        record = competition;
        scope = comp_scope_national_teams;
        substitutes = 7;
        substitutions = 3;
        season_year = section_year(creation_year);
        // A nonzero answer ends construction here, so a cycle taken from the state is not
        // overwritten by a fresh one.
        if (load_from_disk(1) != 0) return;  // the places that the Oceanian count gave are in the state
        stage_index = -1;
        stages.clear();
        own_stats = std::make_unique<COMP_STATS>(this);
        // A plain second pointer to the object that own_stats owns; the destructor relies on being
        // able to compare the two.
        stats = own_stats.get();
        if (!new_cycle()) return;
        const DATE today = game_state().today;
        // The results are used when the game begins after the start date of the 2000 cycle. On the
        // start date itself, or before it, the cycle waits and is started by the daily update with
        // generated fixtures.
        if (season_year == 2000 && start_date() < today) seed_results(today);
    }

    ~WC_SOUTH_AMERICAN_LEAGUE() override
    {
        // Clears the second pointer so that base-class clean-up does not meet the owned object
        // twice. A pointer to some other statistics object is left alone.
        if (stats == own_stats.get()) stats = nullptr;
    }

    // The single source of the start day: the constructor, the daily update and the restart all
    // compare today with it, so they agree on whether a cycle is still waiting.
    DATE start_date() const { return DATE::DATE_from_dmy(25, Jan, static_cast<std::uint16_t>(season_year), Sa); }

    int defer_new_season() override { return 1; }

    // Needs the exempt counts of the coming cycle, so count_exempt has to run first. A return of 0
    // means that no calendar could be taken.
    int setup_rules() override
    {
        fixture_kind = 10;
        round_count = 2;
        win_points = 3;
        draw_points = 1;
        constexpr std::uint8_t ties[] = {tie_break_goal_difference, tie_break_goals_for, tie_break_wins, 0};
        std::copy(std::begin(ties), std::end(ties), tie_breaks);
        // With nobody exempt four sides qualify. One South American host leaves three places, and
        // Oceanian holders beside that host leave two. The lower bound keeps a negative result
        // from wrapping round in the unsigned byte.
        promoted_count = static_cast<std::uint8_t>(std::max(0, 4 - oceania_exempt - exempt_count));
        // The play-off place lies directly below the qualifying places: fifth when four qualify,
        // fourth when three do.
        playoff_count = 1;
        relegation_playoff_count = relegated_count = 0;
        league_flags = league_top_fate_7 | league_marks_safe;
        parent_id = next_id = -1;
        merit_mode = 2;
        prize_fund = 0;
        stage_count = 0;
        return take_calendar(*this) ? 1 : 0;
    }

    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override
    {
        // The league itself is stage -1, and it has no further stages to give a calendar to.
        if (stage != -1) return false;
        std::vector<GROUP_DAY> days;
        // The full calendar serves ten or nine sides; with two or three exempt nations the days
        // not marked are dropped.
        for (const SECTION_DAY& d : wc_south_american_league_calendar)
            if (exempt_count < 2 || d.short_calendar) days.push_back(d.day);
        schedule.match_days_kind = true;
        schedule.round_code = 0;
        schedule.match_days = group_calendar(days, season_year);
        return !schedule.match_days.empty();
    }

    bool daily_update(const DATE& today, int evening) override
    {
        // The base update is not called while the cycle waits, so no league processing touches a
        // table that has no fixtures yet.
        if (running != 0) return LEAGUE::daily_update(today, evening);
        // The test is for the start date or later, not for that exact day, so a cycle prepared
        // late still gets its start; start() then decides whether it is too late to play.
        if (evening != 0 && !(today < start_date())) start(today);
        return false;
    }

    // An edition closed unplayed has no table, yet it is complete.
    bool is_completed(int include_stages, int process) override
    {
        // The base class is not asked in this case. Running must be nonzero as well, so that a
        // cycle which failed to get its sides and still waits does not count as complete.
        if (table.empty() && running != 0 && completed != 0) return true;
        return LEAGUE::is_completed(include_stages, process);
    }

    // The finals restart the section: a cycle still waiting for its start is the next one already.
    void start_new_season() override
    {
        // Returning here keeps the prepared table; otherwise a restart before 25 January would
        // skip a whole cycle.
        if (running == 0 && game_state().today < start_date()) return;
        free_table();
        match_days.clear();
        match_day_count = 0;
        if (stats) stats->end_season(1);
        // Moves on by at least one cycle and then by fours until the year is not behind today.
        // From 2000 it goes to 2004; if today is in 2009 it goes on through 2008 to 2012.
        int year = season_year + 4;
        while (year < game_state().today.year) year += 4;
        // The year must be stored before new_cycle runs, because the hosts looked up and the
        // calendar dates both depend on it.
        season_year = static_cast<std::int16_t>(year);
        completed = 0;
        // These marks belong to the cycle just ended; new_cycle resets only running and completed,
        // so the others must be cleared here.
        season_closed = 0;
        merit_paid = 0;
        tie_playoff_pending = 0;
        last_stage = -1;
        new_cycle();
    }

    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override
    {
        if (rest.empty()) {
            debug_text("wc_south_american_league: no exempt count in the state file");
            REPORT_ERROR();
            exempt_count = 0;
            return -1;
        }
        const auto exempt = static_cast<std::int8_t>(rest[0]);
        // Values outside 0 to 3 cannot come from count_exempt and would distort the limits derived
        // from the count, such as 6 minus the count in the qualifier ratings.
        if (exempt < 0 || exempt > 3) {
            debug_text("wc_south_american_league: exempt count %d out of range", static_cast<int>(exempt));
            REPORT_ERROR();
            // Emptying the block keeps the caller from reading on after a bad byte; the count held
            // before is kept.
            rest = {};
            return -1;
        }
        exempt_count = exempt;
        // Takes just the one byte that save_extra_to_disk wrote and leaves whatever follows to the
        // caller.
        rest = rest.subspan(1);
        return 1;
    }

    void save_extra_to_disk(std::vector<std::uint8_t>& out) override { out.push_back(static_cast<std::uint8_t>(exempt_count)); }

    void record_winners() override
    {
        // No winner is stored here. The end of the league hands back the national teams that
        // tell_national_teams had tied to this competition.
        if (national_teams) national_teams->release_comp_teams(id());
    }

    void get_stage_caption(char* buffer, int length, std::int16_t code, std::int16_t round, int kind,
                           const CLUB* team) override
    {
        (void)code, (void)round;
        SECTION_CAPTION caption;
        if (!caption.open(buffer, length, team, "wc_south_american_league")) return;
        // Every other kind, the play-off fate included, gets the plain league caption.
        if (kind == fate_top_7) caption.qualified("Qualified {}<%s - Ignore>For World Cup");
        else caption.say("League Stage");
    }

    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override
    {
        (void)stage, (void)fixture, (void)match_stats;
        if (!team) return 0;
        const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
        // The fate is narrowed to a byte before it is compared, as describe_team_fate does too, so
        // both must treat a code alike.
        switch (static_cast<std::uint8_t>(fate)) {
        case fate_top_7: return enter_world_cup(*team, addressee_kind);
        case fate_play_off: {
            const std::int32_t oceania = WORLD_CUP_OCEANIA_QUALIFYING_SECTION;
            // The play-off is recorded under Oceania's section, or under this one when the
            // database has no such competition. The side is not released, since it still has the
            // play-off ahead, and its record weighs 70 against the 100 of a sure qualifier.
            staff.add_qualification(*team, oceania >= 0 ? oceania : id(), wc_south_american_league_playoff_round_code, 0, 70);
            return 0;
        }
        case fate_safe:
            staff.add_failed_to_qualify(*team, id(), 0, 100);
            // Only a side that has failed is released; the other two fates keep the nation for the
            // matches to come.
            release_side(*team);
            return 0;
        default: return 0;
        }
    }

    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override
    {
        (void)stage, (void)round, (void)fixture, (void)next_round, (void)value, (void)performance;
        const auto f = static_cast<std::uint8_t>(fate);
        const news_text::NAME side = news_text::club_short(news_text::club(team));
        if (f == fate_top_7) {
            // The full text says which section the side came through, and the short one names the
            // finals it goes to. Without a finals object the short form has a null record to name.
            const CLUB_COMP* target = full_text != 0 ? record : (world_cup_object() ? world_cup_object()->record : nullptr);
            const news_text::NAME other = news_text::comp_short(target);
            const char* line = full_text != 0
                ? "{}<%s - Team Name (e.g. Brazil)>{} have qualified from the {}<%s - South American Qualifying competition>{}."
                : "{}<%s - Team Name (e.g. South Africa)>{} qualify for {}<%s - World Cup>{}";
            // The four grammar values fill the empty markers in order, two around the side and two
            // around the competition, and the names come after them. A changed line must keep that
            // order.
            news_text::set(text, line, side.grammar, side.grammar, other.grammar, other.grammar, side.text, other.text);
            text.add_hot_word(side.text, link_club, team);
            // The link has to lead to the competition named in the text, so it switches on
            // full_text in the same way as the record above.
            text.add_hot_word(other.text, link_competition, full_text != 0 ? id() : FIFA_WORLD_CUP);
        } else if (f == fate_play_off) {
            news_text::set(text, "{}<%s - Team Name (e.g. Iran)>{} qualify for Oceania playoff", side.grammar, side.grammar,
                           side.text);
            text.add_hot_word(side.text, link_club, team);
        } else if (f == fate_safe) {
            compose_group_qualification_text(team, round_code, record, -2, full_text, text);
        }
    }

    std::int16_t get_qualifier_score(const CLUB* team) override
    {
        const COMP_TEAM_STATS* s = stats && team ? stats->find_team_stats(team->id) : nullptr;
        // The limit takes in the qualifying places and the play-off place: positions 1 to 5 with
        // nobody exempt, 1 to 4 with one exempt nation. Position 0 counts as no position and gives
        // -3.
        return s && s->position != 0 && s->position < 6 - exempt_count ? -2 : -3;
    }

    const CLUB_COMP* get_qualification_target() override { return world_cup_record(); }

    // -1 expected to qualify and failed, 1 not expected and did, else 0.
    std::int8_t get_qualifier_band(const CLUB* team) override
    {
        const COMP_TEAM_STATS* s = stats && team ? stats->find_team_stats(team->id) : nullptr;
        if (!s) return 0;
        // The same limit as in get_qualifier_score; the two must change together, or the aim and
        // the verdict on it would disagree.
        const int limit = 6 - exempt_count;
        // With one exempt nation the limit is 5: position 3 with outcome 6 gives -1, position 7
        // with outcome 4 gives 1, and position 3 with outcome 4 gives 0. An outcome of 0 counts as
        // not having made it.
        const bool made_it = s->outcome[0] != 0 && s->outcome[0] < limit;
        if (s->position != 0 && s->position < limit) return made_it ? 0 : -1;
        return made_it ? 1 : 0;
    }

    // The side at the play-off place once every match is played.
    std::int32_t playoff_team()
    {
        // The empty table is tested separately because is_completed answers true for an edition
        // closed unplayed, which has no side to offer.
        if (table.empty() || !is_completed(0, 0)) return -1;
        for (const LEAGUE_TABLE_ROW& row : table.rows)
            if (row.fate == fate_play_off) return row.team;
        // Used when no row carries the play-off fate. Rows count from 0, so with four qualifying
        // places index 4 is the fifth side.
        const std::size_t place = promoted_count;
        return place < table.size() ? table[place].team : -1;
    }

private:
    // The South American (and Oceanian) hosts of the finals of Y+2 and the holders when not hosts.
    void count_exempt()
    {
        // Runs once for each new cycle, so the counts of the cycle before must not be added to.
        exempt_count = oceania_exempt = 0;
        std::int32_t first = -1, second = -1;
        if (intercomp::hosts_of(FIFA_WORLD_CUP, season_year + 2, first, second) < 0) {
            debug_text("wc_south_american_league: no host-country store");
            REPORT_ERROR();
        }
        // The holders from the world's history (the finals' object may not be made yet while a game is built).
        const std::int32_t holders = FIFA_WORLD_CUP >= 0 ? intercomp::holders_of(database_tables().comps.get(FIFA_WORLD_CUP)) : -1;
        // Holders who also host are replaced by -1 and skipped, so one nation in two roles is
        // counted once.
        for (std::int32_t side : {first, second, holders == first || holders == second ? -1 : holders}) {
            if (side < 0) continue;
            const std::int32_t continent = continent_of(side);
            // The check for a negative continent is needed because a side without a known
            // continent gives -1 and the continent index may itself be negative; the two would
            // then match by accident.
            if (continent >= 0 && continent == SOUTH_AMERICA) ++exempt_count;
            else if (continent >= 0 && continent == OCEANIA) ++oceania_exempt;
        }
        // Hosts and holders from other continents are kept here too. They match no South American
        // side, and neither do entries of -1, so enter_teams needs no special case.
        excluded = {first, second, holders};
    }

    bool enter_teams()
    {
        // Ten sides when nobody is exempt, seven when three are.
        const int wanted = 10 - exempt_count;
        std::vector<std::int32_t> sides;
        for (std::int32_t side : intercomp::continent_sides(SOUTH_AMERICA)) {
            // Stops at the wanted number, so sides beyond it in the continent's list do not enter
            // the league.
            if (static_cast<int>(sides.size()) >= wanted) break;
            if (std::find(excluded.begin(), excluded.end(), side) == excluded.end()) sides.push_back(side);
        }
        // Too few sides leave the table unmade, and the false answer also keeps the constructor
        // from seeding results.
        if (static_cast<int>(sides.size()) != wanted) {
            debug_text("wc_south_american_league %d: %d sides of %d", season_year, static_cast<int>(sides.size()), wanted);
            REPORT_ERROR();
            return false;
        }
        make_table(sides);
        team_count = static_cast<std::int16_t>(sides.size());
        games_per_team = -1;
        compute_games_per_team();
        return true;
    }

    // A cycle waiting for its start evening.
    bool new_cycle()
    {
        running = 0;
        completed = 0;
        // The count comes before the rules, which take the qualifying places and the calendar
        // length from it; the sides come last.
        count_exempt();
        if (setup_rules() == 0) {
            debug_text("wc_south_american_league %d: no calendar", season_year);
            REPORT_ERROR();
            return false;
        }
        return enter_teams();
    }

    void tell_national_teams()
    {
        if (!national_teams) return;
        // Clearing has to come before the loop, or it would wipe out the entries that the loop
        // makes.
        if (SOUTH_AMERICA >= 0) national_teams->clear_continent_competitions(SOUTH_AMERICA, 0);
        for (const LEAGUE_TABLE_ROW& row : table.rows)
            if (const CLUB* side = row.team >= 0 ? club_at(row.team) : nullptr)
                national_teams->set_current_competition(nation_of_side(*side), id());
    }

    void close_unplayed(const char* why)
    {
        debug_text("wc_south_american_league %d: %s; the edition closes unplayed", season_year, why);
        free_table();
        team_count = 0;
        completed = 1;
        season_closed = 1;
        // With running at 1 the daily update no longer tries to start the edition, and a restart
        // by the finals is not mistaken for one of a cycle that still waits.
        running = 1;
    }

    void start(const DATE& today)
    {
        if (table.size() < 2) return close_unplayed("no sides");
        // A start on the first match day itself is already too late: with a first day of 29 March
        // the league can start up to 28 March.
        if (!match_days.empty() && !(today < match_day_date(match_days[0], season_year)))
            return close_unplayed("the first match day has passed");
        // The fixtures come first and the sorting is tried only if they were made. Running is
        // still 0 at this point, so a failure goes through close_unplayed and is not tried again
        // every evening.
        if (create_fixtures() == 0 || sort_table() == 0) {
            debug_text("wc_south_american_league %d: the fixtures could not be made", season_year);
            REPORT_ERROR();
            return close_unplayed("no fixtures");
        }
        running = 1;
        rank_teams();
        tell_national_teams();
    }

    // The cycle begun in 2000 from its results: those played by today count in the table, the rest are
    // fixtures still to be played.
    void seed_results(const DATE& today)
    {
        // Relies on the list ending with its latest date, 14 November 2001. A game that begins on
        // that day is still seeded; one that begins a day later closes the edition.
        const SEEDED_RESULT& last = seeded[south_american_seeded_count - 1];
        if (today_after(today, last)) return close_unplayed("the game starts after the cycle's last match");
        rank_teams();
        running = 1;
        completed = 0;
        merit_paid = 0;
        for (const SEEDED_RESULT& r : seeded) seed_fixture(-1, r, today);
        // Sorting waits until every result has been entered, so the order reflects the whole set.
        sort_table();
        tell_national_teams();
    }

    static bool today_after(const DATE& today, const SEEDED_RESULT& r)
    {
        return DATE::DATE_from_dmy(r.day, r.month, static_cast<std::uint16_t>(r.year)) < today;
    }

    void seed_fixture(int stage, const SEEDED_RESULT& r, const DATE& today)
    {
        // The list belongs to the league itself and to the two years of this one cycle; anything
        // else is reported and skipped.
        if (stage != -1 || (r.year != 2000 && r.year != 2001)) {
            debug_text("wc_south_american_league: a seeded fixture of stage %d in %d", stage, static_cast<int>(r.year));
            REPORT_ERROR();
            return;
        }
        // The list holds addresses of the nation indexes, so their values are read here, when a
        // match is seeded, and not when the list is set up.
        const std::int32_t home = intercomp::side_of_nation(*r.home), away = intercomp::side_of_nation(*r.away);
        if (find_row_index(home) < 0 || find_row_index(away) < 0) return;  // a host or holder of the finals
        const DATE date = DATE::DATE_from_dmy(r.day, r.month, static_cast<std::uint16_t>(r.year));
        FIXTURE f = fixture_template();
        f.home_id = home;
        f.away_id = away;
        f.year = date.year;
        f.day = static_cast<std::uint16_t>(date.day);
        f.part_of_day = date.get_weekday() >= 5 ? afternoon : evening;
        f.round_key = 0;
        if (stadium_manager) stadium_manager->set_fixture_venue(0, &f, venue_stadium_id);
        // A match dated today counts as played. For a game begun on 29 March 2000 the five March
        // results enter the table and those from 26 April on become fixtures. Matches without a
        // score stay unplayed however late the game begins.
        const bool played = r.home_goals != unplayed && !(today < date);
        if (played) {
            f.home_goals = r.home_goals;
            f.away_goals = r.away_goals;
            // The list has full-time goals only, so the half-time score is set to 0-0.
            f.home_goals_half = f.away_goals_half = 0;
            // A league match has no extra time: marked unplayed, or the table would take its goals as 0-0.
            f.home_goals_extra = f.away_goals_extra = f.home_shootout = f.away_shootout = unplayed_goals;
        }
        // A match still to be played whose day has passed is put on a new date by the calendar.
        if (fixture_manager) fixture_manager->add_fixture(f, 1);
        if (!played) return;
        // The fixture has been handed to the calendar by now; this step brings the result into the
        // league, and matches still to come must not reach it.
        process_fixture(f, nullptr);
    }

    std::vector<std::int32_t> excluded;  // hosts and holders of the coming finals
};

std::int32_t south_american_playoff_team(COMP* section)
{
    // A null section or a competition of another class gives a null pointer here and so the answer
    // -1.
    auto* league = dynamic_cast<WC_SOUTH_AMERICAN_LEAGUE*>(section);
    return league ? league->playoff_team() : -1;
}

}  // namespace worldcup

// The class is defined in this source alone, so other code creates the section through this
// function and handles it as a COMP.
std::unique_ptr<COMP> construct_wc_south_american_league(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<worldcup::WC_SOUTH_AMERICAN_LEAGUE>(year, record);
}
