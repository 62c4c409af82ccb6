// The World Cup's CONCACAF section. The region's nations fall into two lists by their zone: the first (up to 25,
// the Caribbean) plays three two-legged knock-out rounds, the competition's own cup; the weakest of the second (up
// to 10) play two zone groups; an interzone play-off of the third-round losers, the zone runners-up and the next
// second-list nation gives three more places; three semi-final groups of four (each headed by one of the strongest
// second-list nations) send their top two to a final group of six, whose leaders qualify. The hosts and the holder
// of the coming finals (those of this region) stay out and shorten the lists.
//
// Stage -1 is the first phase, 0 and 1 the zone groups, 2 the interzone play-off, 3-5 the semi-final groups, 6 the
// final group. A cycle runs from February Y to November Y+1 before the finals of Y+2; a cycle that began before the
// game waits for its finals to restart it.
#include <algorithm>
#include <array>
#include <memory>

#include "base/comp_text.h"
#include "base/report.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup.h"
#include "code/comp/cup_round.h"
#include "code/comp/cup_stage.h"
#include "code/comp/fix_man.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/group_cup.h"
#include "code/comp/intercomp/national_finals.h"
#include "code/comp/knockout_row.h"
#include "code/comp/league_stage.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/worldcup/wc_africa_oceania.h"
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
#include "platform/little_endian.h"

using namespace cup_dates;

namespace worldcup {

namespace {

// The array holds 25 + 10 slots: indexes 0 to 24 belong to the first list and 25 to 34 to the
// second. The size is also written into the saved block and checked on loading.
constexpr int wc_concacaf_cup_list_size = 35;
constexpr int first_list = 25;
// Counts stages 0 to 6 only; the first phase, stage -1, is the cup object itself and has no slot
// in the stages vector.
constexpr int wc_concacaf_cup_planned_stages = 7;
constexpr int zone_stage = 0;  // and 1
constexpr int interzone_stage = 2;
constexpr int semi_stage = 3;  // 3 to 5
constexpr int wc_concacaf_cup_final_stage = 6;
// Round codes tie the parts together: create_schedule stamps them on a stage, update_staff_records
// passes some of them on as the round reached, and get_stage_caption turns them back into words. A
// changed value has to suit all three.
constexpr std::int16_t phase_code = 1039;
constexpr std::int16_t zone_code = 1139;  // and 1140
constexpr std::int16_t interzone_code = 370;
constexpr std::int16_t semi_code = 1036;  // to 1038
constexpr std::int16_t wc_concacaf_cup_final_code = 150;
// The zone bytes of the two lists: 6 the Caribbean nations, 7 those of Central and North America.
constexpr std::int8_t first_zone = 6;
constexpr std::int8_t second_zone = 7;

// The lists of the cycle begun in 2000, weakest first as they stood.
const std::int32_t* const fixed_lists[wc_concacaf_cup_list_size] = {
    &CUBA, &CAYMAN_ISLANDS, &SAINT_LUCIA, &SURINAM, &ARUBA, &PUERTO_RICO, &BARBADOS, &GRENADA,
    &ST_VINCENT___THE_GRENADINES, &US_VIRGIN_ISLANDS, &ST_KITTS___NEVIS, &TURKS_AND_CAICOS_ISLANDS, &GUYANA,
    &ANTIGUA___BARBUDA, &BRITISH_VIRGIN_ISLANDS, &BERMUDA, &TRINIDAD___TOBAGO, &NETHERLANDS_ANTILLES,
    &DOMINICAN_REPUBLIC, &MONTSERRAT, &DOMINICA, &HAITI, &ANGUILLA, &THE_BAHAMAS, &JAMAICA,
    &HONDURAS, &EL_SALVADOR, &GUATEMALA, &PANAMA, &BELIZE, &NICARAGUA, &CANADA, &COSTA_RICA, &MEXICO, &UNITED_STATES};

// A side index leads to its club and from there to the nation. A negative side or a missing club
// gives null, so callers can pass blank slots.
const NATION* nation_of_club(std::int32_t side)
{
    const CLUB* club = side >= 0 ? club_at(side) : nullptr;
    return club ? database_tables().nations.get(nation_of_side(*club)) : nullptr;
}

// A nation with no continent set (negative) is let through, so the zone byte decides for it. The
// second test also checks that NORTH_AMERICA itself was found, as a negative index would name no
// continent.
bool in_region(const NATION& nation)
{
    const std::int32_t continent = nation.continent;
    return continent < 0 || (NORTH_AMERICA >= 0 && continent == NORTH_AMERICA);
}

// Lowest reputation first, empty entries last.
void sort_weakest_first(std::int32_t* first, std::int32_t* last)
{
    std::stable_sort(first, last, [](std::int32_t a, std::int32_t b) {
        // Blank entries are settled before any club lookup. Two blanks compare as equal and a real
        // side precedes a blank, which keeps the ordering valid for the sort and leaves the filled
        // slots contiguous from the start.
        if (a < 0 || b < 0) return a >= 0 && b < 0;
        return compare_clubs_by_reputation(club_at(a), club_at(b)) > 0;
    });
}

}  // namespace

// The object is the first-phase cup and also the owner of the later stages. The nations array
// works as a stock: stages draw from it through take, which blanks the slot, so the order in which
// stages are built decides who goes where. Results come back from the entrants' place bytes and
// the group tables, and last_stage records how far the building has got.
class WC_CONCACAF_CUP : public SECTION_CUP {
public:
    // Holds side indexes, each list weakest first with its blanks (-1) at the end. Once stages
    // have drawn from it, it no longer names the whole field.
    std::array<std::int32_t, wc_concacaf_cup_list_size> nations{};
    // The number of hosts and holders from this region. It equals exempt_first + exempt_second,
    // and each one lowers the qualifying places of the final group from 3 by one.
    std::int8_t exempt_count = 0;
    std::int8_t exempt_first = 0;
    std::int8_t exempt_second = 0;

    // Builds a fresh cycle or prepares an empty one for loading. The zone groups are made here
    // only for a new cycle that has not yet started, because making them uses up slots of the
    // nations array.
    WC_CONCACAF_CUP(std::int16_t creation_year, CLUB_COMP* competition)
    {
        nations.fill(-1);
        entrant_total = 24;
        pot = 0;
        open_section(section_year(creation_year), competition);
        stage_count = wc_concacaf_cup_planned_stages;
        if (stages.size() < wc_concacaf_cup_planned_stages) stages.resize(wc_concacaf_cup_planned_stages);
        // A loaded section gets its lists from load_extra_from_disk, so drawing new zone groups
        // here would clash with the saved state.
        if (loaded) return;
        const DATE today = game_state().today;
        // Either sign is enough: the start year is past, or the first-round draw of 10 February
        // has gone by. An empty round table has no draw date to ask for, hence the test before it.
        if (season_year < today.year || (!round_table.empty() && round_draw_date(0) < today)) {
            // The cycle began before the game: it waits for its finals to restart it.
            running = 0;
            return;
        }
        create_zone_groups();
    }

    int defer_new_season() override { return 1; }
    int has_host_nation() override { return 0; }

    // Fills the lists first, then enters the first-list nations for the knock-out phase. A failure
    // to fill the lists is reported but the entrants are still written, blanks included; the
    // return value is 1 only when every entrant slot holds a real side.
    int set_teams() override
    {
        if (!select_nations()) {
            debug_text("wc_concacaf_cup %d: the lists cannot be filled", season_year);
            REPORT_ERROR();
        }
        // The first list has 25 - exempt_first nations, and its strongest is held back for a
        // semi-final group, which leaves 24 - exempt_first to enter here.
        entrant_total = static_cast<std::int16_t>(24 - exempt_first);
        entrants.assign(static_cast<std::size_t>(entrant_total), CUP_ENTRANT{-1, 0, 0});
        int found = 0;
        for (int k = 0; k < entrant_total; ++k) {
            // Each exempt nation turns one first-round tie into a bye for the strongest entrants.
            // With exempt_first = 1 there are 23 entrants: indexes 0 to 21 play round 0 and index
            // 22 joins in round 1.
            const std::int8_t round = k >= 24 - 2 * exempt_first ? 1 : 0;
            entrants[static_cast<std::size_t>(k)] = CUP_ENTRANT{nations[static_cast<std::size_t>(k)], round, 0};
            found += nations[static_cast<std::size_t>(k)] >= 0 ? 1 : 0;
        }
        return found == entrant_total ? 1 : 0;
    }

    std::vector<CUP_ROUND> round_rows() override
    {
        // The cycle of 2000 uses the fixed lists in select_nations, and this adds the fixed
        // pairing rule to go with them; other cycles keep the plain rules.
        const std::int16_t fixed = season_year == 2000 ? round_rule_fixed_pairing : 0;
        const auto first_rules = static_cast<std::int16_t>(3 | fixed);
        // The second round must come out at 12 teams whatever the exemptions. With exempt_first =
        // 2, 20 teams play 10 ties, and the 10 winners plus 2 new entrants make 12; with 0, 24
        // teams play 12 ties and nobody joins later. The entrant rounds set in set_teams use the
        // same formula, so the two must change together.
        const auto r1_teams = static_cast<std::int16_t>(24 - 2 * exempt_first);
        const KNOCKOUT_ROW rows[] = {
            {.draw = {10, Feb, 0, Fr}, .match = {4, Mar, 0, Sa}, .part_of_day = afternoon, .code = 10,
             .first_rules = first_rules, .kind = 10, .teams = r1_teams, .ties = static_cast<std::int16_t>(12 - exempt_first),
             .new_entrants = r1_teams, .legs = 2, .gap = 14, .winner_prize = 0},
            {.draw = {19, Mar, 0, Su}, .match = {2, Apr, 0, Sa}, .part_of_day = afternoon, .code = 20,
             .first_rules = first_rules, .kind = 10, .teams = 12, .ties = 6, .new_entrants = exempt_first,
             .first_new = r1_teams, .legs = 2, .gap = 14, .winner_prize = 0},
            {.draw = {17, Apr, 0, Su}, .match = {7, May, 0, Su}, .part_of_day = afternoon, .code = 30,
             .first_rules = first_rules, .kind = 10, .teams = 6, .ties = 3, .legs = 2, .gap = 14, .winner_prize = 0}};
        return make_round_rows(rows, season_year);
    }

    // Stage -1 takes its rounds from the base class, the groups get match days and the play-off
    // gets a single knock-out round. False means the stage number is unknown, and the callers here
    // then build nothing.
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override
    {
        if (stage == -1) {
            if (!NATIONAL_CUP::create_schedule(stage, schedule)) return false;
            // Set after the base call so that the phase's own code stands.
            schedule.round_code = phase_code;
            return true;
        }
        if (stage == zone_stage || stage == zone_stage + 1) {
            const GROUP_DAY days[] = {{5, Mar, 0, Su, afternoon}, {19, Mar, 0, Su, afternoon}, {2, Apr, 0, Su, afternoon},
                                      {16, Apr, 0, Su, afternoon}, {7, May, 0, Su, afternoon}, {19, May, 0, Su, afternoon}};
            // Two teams meet home and away in 2 match days, while three teams need 6, since one of
            // them rests on each day. The size comes from zone_group_size and has to agree with
            // the number of sides create_zone_groups puts in.
            const bool two = zone_group_size(stage) == 2;
            schedule.match_days_kind = true;
            schedule.round_code = static_cast<std::int16_t>(zone_code + stage);
            schedule.match_days = group_calendar(std::span<const GROUP_DAY>(days, two ? 2 : 6), season_year);
            return true;
        }
        if (stage == interzone_stage) {
            const KNOCKOUT_ROW rows[] = {{.draw = {20, May, 0, Mo}, .match = {3, Jun, 0, Sa}, .part_of_day = afternoon,
                                          .code = interzone_code, .first_rules = 3, .kind = 10, .teams = 6, .ties = 3,
                                          .new_entrants = 6, .legs = 2, .gap = 14, .winner_prize = 0}};
            schedule.match_days_kind = false;
            schedule.round_code = 0;
            schedule.rounds = make_round_rows(rows, season_year);
            return true;
        }
        if (stage >= semi_stage && stage < wc_concacaf_cup_final_stage) {
            // Four teams playing each other twice need 6 match days, all in the cycle's first
            // year.
            const GROUP_DAY days[] = {{12, Jun, 0, We, evening}, {26, Jun, 0, We, evening}, {16, Jul, 0, We, evening},
                                      {2, Sep, 0, Sa, afternoon}, {11, Oct, 0, We, evening}, {15, Nov, 0, We, evening}};
            schedule.match_days_kind = true;
            schedule.round_code = static_cast<std::int16_t>(semi_code + stage - semi_stage);
            schedule.match_days = group_calendar(days, season_year);
            return true;
        }
        if (stage == wc_concacaf_cup_final_stage) {
            // Six teams playing each other twice need 10 match days. The third field is 1 here,
            // which puts them in the year after season_year.
            const GROUP_DAY days[] = {{2, Mar, 1, Su, afternoon},  {16, Mar, 1, Su, afternoon}, {23, Mar, 1, Su, afternoon},
                                      {20, Apr, 1, Su, afternoon}, {29, Jun, 1, Su, afternoon}, {9, Sep, 1, We, afternoon},
                                      {1, Oct, 1, We, evening},    {2, Nov, 1, Su, afternoon},  {9, Nov, 1, Su, afternoon},
                                      {16, Nov, 1, Su, afternoon}};
            schedule.match_days_kind = true;
            schedule.round_code = wc_concacaf_cup_final_code;
            schedule.match_days = group_calendar(days, season_year);
            return true;
        }
        return false;
    }

    bool daily_update(const DATE& today, int evening) override
    {
        // Runs once a cycle, on the evening of 10 January, a month before the first-round draw. A
        // waiting cycle (running 0) claims no national teams.
        if (evening != 0 && running != 0 && today == DATE::DATE_from_dmy(10, Jan, static_cast<std::uint16_t>(season_year)))
            tell_national_teams();
        return CUP::daily_update(today, evening);
    }

    // Moves the section on by one step from last_stage. After the zone groups (1) comes the
    // play-off (2), then all three semi-final groups at once (last_stage becomes 5), then the
    // final group (6). The build methods set last_stage themselves, so this method raises it only
    // where nothing is built.
    void next_stage() override
    {
        if (last_stage >= wc_concacaf_cup_final_stage) {
            debug_text("wc_concacaf_cup: every stage is built");
            REPORT_ERROR();
            return;
        }
        if (stages.size() < wc_concacaf_cup_planned_stages) stages.resize(wc_concacaf_cup_planned_stages);
        if (last_stage < zone_stage + 1) last_stage = zone_stage + 1;  // zone groups that were never built
        else if (last_stage == zone_stage + 1) create_interzone_play_off();
        else if (last_stage == interzone_stage) create_semi_final_groups();
        else if (last_stage == semi_stage + 2) create_final_group();
        else ++last_stage;
    }

    // The finals restart the section: a cycle whose first draw lies ahead is the next one already.
    void start_new_season() override
    {
        // Guards against a double restart: a running cycle whose first draw is still to come would
        // otherwise lose its groups and skip four years.
        if (running != 0 && !round_table.empty() && game_state().today < round_draw_date(0)) return;
        for (std::unique_ptr<COMP>& stage : stages) stage.reset();
        stages.resize(wc_concacaf_cup_planned_stages);
        last_stage = -1;
        // Keeps to the four-year rhythm but skips cycles whose start year has gone. From 1996 with
        // the game in 2002, 2000 is too early and 2004 is taken, so 2003 is stored before the
        // season change.
        int year = season_year + 4;
        while (year < game_state().today.year) year += 4;
        season_year = static_cast<std::int16_t>(year - 1);  // the season change steps one year on
        running = 1;
        // The year must be set before this call, and the zone groups must wait until after it,
        // because they draw from the nations array and need the new cycle's lists in it.
        NATIONAL_CUP::start_new_season();
        stage_count = wc_concacaf_cup_planned_stages;
        create_zone_groups();
    }

    // No winner is written down, since the section only yields qualifiers; the national teams
    // still tied to this competition are set free.
    void record_winners() override
    {
        if (national_teams) national_teams->release_comp_teams(id());
    }

    // Turns a fate into staff records, stage by stage. Sides that go out are released from the
    // competition, while those that go on, including the ones bound for the play-off, stay
    // attached to it.
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK*) override
    {
        if (!team) return 0;
        const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
        const auto f = static_cast<std::uint8_t>(fate);
        const std::int16_t round = fixture ? fixture->round_code : 0;
        if (stage == -1) {
            if (fate == 0) {
                // The first-phase rounds are coded 10, 20 and 30, so the next round is the present
                // code plus 10: a first-round winner is recorded as reaching 20.
                staff.add_qualification(*team, id(), round, static_cast<std::int16_t>(round + 10), 20);
                return 0;
            }
            if (fate == 1) {
                staff.add_qualification(*team, id(), 130, 0, 30);
                return 0;
            }
            // The fate may arrive as -1 or as the unsigned byte 255; the narrowed copy catches
            // both.
            if (fate == -1 || f == 255) {
                staff.add_knocked_out(*team, id(), round, round, 20);
                release_side(*team);
                return 0;
            }
            // What is left in this phase are the beaten third-round sides, which are not out: they
            // get the play-off as their next round and are not released.
            staff.add_qualification(*team, id(), 0, interzone_code, 30);
            return -1;
        }
        if (stage == zone_stage || stage == zone_stage + 1) {
            if (f == fate_top_6) staff.add_qualification(*team, id(), 130, 0, 30);
            else if (f == fate_play_off) staff.add_qualification(*team, id(), 0, interzone_code, 30);
            else if (f == fate_safe) release_side(*team);
            return -1;
        }
        if (stage == interzone_stage) {
            if (fate == 1) {
                staff.add_qualification(*team, id(), 130, 0, 30);
            } else {
                staff.add_knocked_out(*team, id(), interzone_code, interzone_code, 20);
                release_side(*team);
            }
            return 0;
        }
        if (stage >= semi_stage && stage < wc_concacaf_cup_final_stage) {
            if (f == fate_top_6) {
                staff.add_qualification(*team, id(), wc_concacaf_cup_final_code, 0, 75);
            } else if (f == fate_safe) {
                staff.add_failed_to_qualify(*team, id(), 130, 75);
                release_side(*team);
            }
            return 0;
        }
        if (stage == wc_concacaf_cup_final_stage) {
            // Only the final group leads to the finals themselves, and only here is the addressee
            // kind handed on.
            if (f == fate_top_7) return enter_world_cup(*team, addressee_kind);
            if (f == fate_safe) {
                staff.add_failed_to_qualify(*team, id(), wc_concacaf_cup_final_code, 100);
                release_side(*team);
            }
        }
        return 0;
    }

    // A full_text of 0 asks for a headline, other values for the full story. The two zone groups
    // match no branch and leave the text as it was.
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override
    {
        (void)next_round, (void)value;
        const auto f = static_cast<std::uint8_t>(fate);
        const news_text::NAME side = news_text::club_short(news_text::club(team));
        // The grammar values come first, one for each {} in the line, and the name for the <%s>
        // follows them. The name is then made a link to the club.
        const auto one_name = [&](const char* line) {
            news_text::set(text, line, side.grammar, side.grammar, side.text);
            text.add_hot_word(side.text, link_club, team);
        };
        // The same pattern with two names: four grammar values for the four {} and then the two
        // texts in the order they appear. The competition's record supplies the name and comp_id
        // the link, so both must mean the same competition.
        const auto two_names = [&](const char* line, const CLUB_COMP* comp, std::int32_t comp_id) {
            const news_text::NAME other = news_text::comp_short(comp);
            news_text::set(text, line, side.grammar, side.grammar, other.grammar, other.grammar, side.text, other.text);
            text.add_hot_word(side.text, link_club, team);
            text.add_hot_word(other.text, link_competition, comp_id);
        };
        if (stage == -1 || stage == interzone_stage) {
            // Cup texts are composed from the match, so without a fixture there is nothing to say.
            if (!fixture) return;
            if (full_text != 0) return compose_cup_result_text(team, *fixture, performance, fate, 0, text);
            if (fate == 1) return one_name("{}<%s - Team Name(e.g.Canada)>{} qualify for Semi Finals");
            compose_cup_result_headline(team, *fixture, fate, text);
            return;
        }
        if (stage >= semi_stage && stage < wc_concacaf_cup_final_stage) {
            if (f == fate_top_6) {
                if (full_text == 0) return one_name("{}<%s - Team Name(e.g.Canada)>{} qualify for final");
                return two_names("{}<%s - Team Name(e.g.Canada)>{} have qualified from the semi final stage of the "
                                 "{}<%s - Competition Name>{}.",
                                 record, id());
            }
            if (f == fate_safe) compose_group_qualification_text(team, round, record, -2, full_text, text);
            return;
        }
        if (stage == wc_concacaf_cup_final_stage) {
            if (f == fate_top_7) {
                if (full_text == 0)
                    return two_names("{}<%s - Team Name(e.g.Canada)>{} qualify for {}<%s - World Cup>{}",
                                     get_qualification_target(), FIFA_WORLD_CUP);
                return two_names("{}<%s - Team Name(e.g.Canada)>{} have qualified from the final stage of the "
                                 "{}<%s - Competition Name>{}.",
                                 record, id());
            }
            if (f == fate_safe) compose_group_qualification_text(team, round, record, -2, full_text, text);
        }
    }

    // The round code alone picks the caption in the early stages. In the semi-final and final
    // groups the kind matters too, so that a qualified side is told where it goes next and the
    // rest get the stage's name.
    void get_stage_caption(char* buffer, int length, std::int16_t code, std::int16_t round, int kind,
                           const CLUB* team) override
    {
        (void)round;
        SECTION_CAPTION caption;
        if (!caption.open(buffer, length, team, "wc_concacaf_cup")) return;
        if (code == 10) caption.say("First Round");
        else if (code == 20) caption.say("Second Round");
        else if (code == 30) caption.say("Third Round");
        else if (code == zone_code || code == zone_code + 1) caption.say("Central American Group Stage");
        else if (code == interzone_code) caption.say("Interzone Playoff");
        else if (code >= semi_code && code < semi_code + 3) {
            if (kind == fate_top_6) caption.qualified("Qualified {}<%s - Ignore>For Final");
            else caption.say("Semi Final Group Stage");
        } else if (code == wc_concacaf_cup_final_code) {
            if (kind == fate_top_7) caption.qualified("Qualified {}<%s - Ignore>For World Cup");
            else caption.say("Final Group Stage");
        }
    }

    void rank_teams() override
    {
        if (!stats) {
            debug_text("wc_concacaf_cup: no statistics to rank in");
            REPORT_ERROR();
            return;
        }
        // The array alone is not enough, because take has blanked the nations already handed to
        // stages. The entrants and the group tables bring them back, with duplicates left out, and
        // the blanks are erased before sorting.
        std::vector<std::int32_t> sorted(nations.begin(), nations.end());
        for (const CUP_ENTRANT& e : entrants)
            if (e.team >= 0 && std::find(sorted.begin(), sorted.end(), std::int32_t{e.team}) == sorted.end()) sorted.push_back(std::int32_t{e.team});
        for (std::size_t s = 0; s < stages.size(); ++s)
            if (COMP* stage = stages[s].get())
                for (const LEAGUE_TABLE_ROW& row : stage->table_rows())
                    if (row.team >= 0 && std::find(sorted.begin(), sorted.end(), std::int32_t{row.team}) == sorted.end()) sorted.push_back(std::int32_t{row.team});
        std::erase(sorted, -1);
        intercomp::sort_sides_by_reputation(sorted.begin(), sorted.end());
        if (national_teams && NORTH_AMERICA >= 0) national_teams->clear_continent_competitions(NORTH_AMERICA, 0);
        // Hosts and holders need no place, so fewer nations are expected to qualify directly.
        const int direct = 3 - exempt_count;
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            const CLUB* side = club_at(sorted[i]);
            if (!side) continue;
            const int k = static_cast<int>(i);
            // The expected places follow the shape of the competition: qualifiers count as 1, the
            // rest of the final six keep their own place, then three thirds (7) and three fourths
            // (10) of the semi-final groups, and 13 for everyone else. With one exempt nation, k =
            // 0 and 1 give 1, k = 2 gives 3, k = 6 gives 7 and k = 12 gives 13.
            const int position = k < direct ? 1 : k <= 5 ? k + 1 : k <= 8 ? 7 : k <= 11 ? 10 : 13;
            stats->set_team_position(side, static_cast<std::uint8_t>(position));
            if (national_teams && k < wc_concacaf_cup_list_size - exempt_count) national_teams->set_current_competition(nation_of_side(*side), id());
        }
    }

    // The placing codes: the first phase and the zone groups as an early exit (13, best 1 only for a winner),
    // the play-off and the semi-final groups by their places, the final group's qualifiers as first.
    void record_team_outcome(CLUB* team, int stage, std::uint8_t final_position, std::uint8_t best, std::uint8_t worst) override
    {
        // Maps a place in a group of four to an overall place. The top two reach the final group
        // of six, where the lowest place is 6; third becomes 7 and fourth becomes 10, matching the
        // bands in rank_teams.
        const auto m = [](std::uint8_t v) -> std::uint8_t { return v <= 2 ? 6 : v == 3 ? 7 : v == 4 ? 10 : v; };
        if (stage == -1 || stage == zone_stage || stage == zone_stage + 1) {
            best = best == 1 ? 1 : 13;
            final_position = worst = 13;
        } else if (stage == interzone_stage || (stage >= semi_stage && stage < wc_concacaf_cup_final_stage)) {
            // For the best possible outcome the top two count as 1, since a side that goes on can
            // still win a place at the finals.
            best = best <= 2 ? 1 : best == 3 ? 7 : best == 4 ? 10 : best;
            final_position = m(final_position);
            worst = m(worst);
        } else if (stage == wc_concacaf_cup_final_stage) {
            // All qualifying places count as first. With one exempt nation there are two such
            // places, so second becomes 1 and third stays 3.
            const int direct = 3 - exempt_count;
            if (final_position <= direct) final_position = 1;
            if (best <= direct) best = 1;
            if (worst <= direct) worst = 1;
        }
        set_team_outcome_codes(team, final_position, best, worst);
    }

    const CLUB_COMP* get_qualification_target() override { return world_cup_record(); }

    // Reads the block in the order save_extra_to_disk writes it. Values go into locals and reach
    // the members only when every check has passed, so a refused block leaves the section's own
    // lists and counts unchanged; refusal also empties the remaining data.
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override
    {
        const auto refuse = [&](const char* what) {
            debug_text("wc_concacaf_cup: %s", what);
            REPORT_ERROR();
            rest = {};
            return -1;
        };
        // The fixed head is 7 bytes: three one-byte counts and a four-byte list length.
        if (rest.size() < 7) return refuse("short extra block");
        const auto exempt = static_cast<std::int8_t>(rest[0]), first = static_cast<std::int8_t>(rest[1]),
                   second = static_cast<std::int8_t>(rest[2]);
        const std::int32_t count = load_le<std::int32_t>(rest.data() + 3);
        // At most three sides can be exempt, two hosts and the holder, and the two list counts
        // must add up to the total.
        if (exempt < 0 || exempt > 3 || first < 0 || second < 0 || first + second != exempt) return refuse("bad exempt counts");
        if (count != wc_concacaf_cup_list_size) return refuse("bad nation count");
        rest = rest.subspan(7);
        std::vector<std::int32_t> list;
        if (!read_side_list(rest, wc_concacaf_cup_list_size, list)) return refuse("a short or damaged nation list");
        exempt_count = exempt;
        exempt_first = first;
        exempt_second = second;
        std::copy(list.begin(), list.end(), nations.begin());
        return 1;
    }

    // The order and widths here are the saved format: three one-byte counts, the list length, then
    // 35 side indexes. Blanks are written too, so a loaded section knows which nations are already
    // used.
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override
    {
        append_le(out, exempt_count);
        append_le(out, exempt_first);
        append_le(out, exempt_second);
        append_le(out, static_cast<std::int32_t>(wc_concacaf_cup_list_size));
        for (std::int32_t side : nations) append_le(out, side);
    }

private:
    // Works out who is exempt, then fills and sorts both lists. True means that each list has
    // exactly its wanted number of nations, or, for the cycle of 2000, that every fixed nation was
    // found.
    bool select_nations()
    {
        exempt_count = exempt_first = exempt_second = 0;
        nations.fill(-1);
        std::int32_t first = -1, second = -1;
        if (intercomp::hosts_of(FIFA_WORLD_CUP, season_year + 2, first, second) < 0) {
            debug_text("wc_concacaf_cup: no host-country store");
            REPORT_ERROR();
        }
        // The holders from the world's history (the finals' object may not be made yet while a game is built).
        const std::int32_t holders = FIFA_WORLD_CUP >= 0 ? intercomp::holders_of(database_tables().comps.get(FIFA_WORLD_CUP)) : -1;
        // A holder that is also a host is blanked, so it shortens the lists once and not twice.
        const std::int32_t out[3] = {first, second, holders == first || holders == second ? -1 : holders};
        for (std::int32_t side : out) {
            const NATION* nation = nation_of_club(side);
            if (!nation || !in_region(*nation)) continue;
            ++exempt_count;
            // A side in the region whose zone is not the first one counts against the second list.
            ++(nation->zone == first_zone ? exempt_first : exempt_second);
        }
        if (season_year == 2000) {
            // The table holds pointers, so the nation indexes are read at this moment and not when
            // the table is set up. The order is kept as given, with no sort afterwards.
            for (int i = 0; i < wc_concacaf_cup_list_size; ++i) nations[static_cast<std::size_t>(i)] = intercomp::side_of_nation(*fixed_lists[i]);
            return std::find(nations.begin(), nations.end(), -1) == nations.end();
        }
        int in_first = 0, in_second = 0;
        // With one exempt nation in each list the targets are 24 and 9.
        const int want_first = first_list - exempt_first, want_second = wc_concacaf_cup_list_size - first_list - exempt_second;
        for (std::int32_t side : intercomp::continent_sides(-1)) {
            if (in_first >= want_first && in_second >= want_second) break;
            const NATION* nation = nation_of_club(side);
            // Exempt sides are passed over here, which is what keeps hosts and holders out of the
            // lists.
            if (!nation || !in_region(*nation) || std::find(std::begin(out), std::end(out), side) != std::end(out)) continue;
            if (nation->zone == first_zone && in_first < first_list) nations[static_cast<std::size_t>(in_first++)] = side;
            else if (nation->zone == second_zone && in_second < wc_concacaf_cup_list_size - first_list)
                nations[static_cast<std::size_t>(first_list + in_second++)] = side;
        }
        // Each list is sorted within its own range, so the two never mix. Blanks go to the end:
        // with one exempt first-list nation the 24 sides fill 0 to 23 and slot 24 is -1. Later
        // index sums such as 24 - exempt_first depend on this.
        sort_weakest_first(nations.data(), nations.data() + first_list);
        sort_weakest_first(nations.data() + first_list, nations.data() + wc_concacaf_cup_list_size);
        return in_first == want_first && in_second == want_second;
    }

    // Sizes are 3 and 3 with no exempt second-list nation, 3 and 2 with one, 2 and 2 with more.
    // The conditions mirror those in create_zone_groups and must change with them.
    int zone_group_size(int stage) const
    {
        if (stage == zone_stage) return exempt_second < 2 ? 3 : 2;
        return exempt_second == 0 ? 3 : 2;
    }

    // Blanking the slot stops a nation from entering two stages; taking the same slot again yields
    // -1. The index is not checked, so callers must stay within 0 to 34.
    std::int32_t take(int index)
    {
        const std::int32_t side = nations[static_cast<std::size_t>(index)];
        nations[static_cast<std::size_t>(index)] = -1;
        return side;
    }

    // The next second-list nation not yet handed to a stage.
    std::int32_t take_next_second()
    {
        for (int i = first_list; i < wc_concacaf_cup_list_size; ++i)
            if (nations[static_cast<std::size_t>(i)] >= 0) return take(i);
        return -1;
    }

    // Clears the continent's old competitions first, then sets this one for every side found.
    // Sides are gathered from the lists, the entrants and the built stages, as nations already
    // taken are missing from the array.
    void tell_national_teams()
    {
        if (!national_teams) return;
        if (NORTH_AMERICA >= 0) national_teams->clear_continent_competitions(NORTH_AMERICA, 0);
        std::vector<std::int32_t> sides(nations.begin(), nations.end());
        for (const CUP_ENTRANT& e : entrants) sides.push_back(std::int32_t{e.team});
        for (int s = 0; s <= last_stage && static_cast<std::size_t>(s) < stages.size(); ++s)
            if (COMP* stage = stages[static_cast<std::size_t>(s)].get()) {
                for (const LEAGUE_TABLE_ROW& row : stage->table_rows()) sides.push_back(std::int32_t{row.team});
                for (const CUP_ENTRANT& e : stage->cup_entrants()) sides.push_back(std::int32_t{e.team});
            }
        for (std::int32_t side : sides)
            if (const CLUB* club = side >= 0 ? club_at(side) : nullptr)
                national_teams->set_current_competition(nation_of_side(*club), id());
    }

    // Missing sides (-1) are dropped, so a group may be smaller than planned. The stages vector
    // must already have a slot for this number, which is why the callers' paths resize it
    // beforehand.
    void add_group(int stage, const std::vector<std::int32_t>& clubs, std::uint8_t places, std::uint8_t playoff_places,
                   std::uint8_t stage_importance, std::int16_t flags)
    {
        last_stage = stage;
        std::vector<std::int32_t> sides = clubs;
        std::erase(sides, -1);
        COMP_SCHEDULE schedule;
        if (!create_schedule(stage, schedule)) {
            REPORT_ERROR();
            return;
        }
        const SECTION_GROUP group{.stage = stage, .places = places, .playoff_places = playoff_places,
                                  .importance = stage_importance, .flags = flags};
        stages[static_cast<std::size_t>(stage)] = make_section_group(*this, group, sides, schedule);
    }

    void create_zone_groups()
    {
        if (stages.size() < wc_concacaf_cup_planned_stages) stages.resize(wc_concacaf_cup_planned_stages);
        // Dealing the weakest nations alternately (25 and 27 against 26 and 28) keeps the groups
        // close in strength.
        std::vector<std::int32_t> one = {take(25), take(27)}, two = {take(26), take(28)};
        // The zone groups use 6, 5 or 4 nations for 0, 1 or 2 exempt ones. From lists of 10, 9 and
        // 8 that leaves four each time: one for the play-off and three to head the semi-final
        // groups.
        if (exempt_second < 2) one.push_back(take(29));
        if (exempt_second == 0) two.push_back(take(30));
        const std::int16_t flags = league_top_fate_6 | league_marks_safe;
        add_group(zone_stage, one, 1, 1, 15, flags);
        add_group(zone_stage + 1, two, 1, 1, 15, flags);
    }

    // Gives the side in a table row, counted from 0, so row 0 is the group winner and row 1 the
    // runner-up. A stage not built or a row beyond the table gives -1.
    std::int32_t group_row(int stage, std::size_t row) const
    {
        const COMP* comp = static_cast<std::size_t>(stage) < stages.size() ? stages[static_cast<std::size_t>(stage)].get() : nullptr;
        const std::span<const LEAGUE_TABLE_ROW> rows = comp ? comp->table_rows() : std::span<const LEAGUE_TABLE_ROW>();
        return row < rows.size() ? rows[row].team : -1;
    }

    // The first `count` entrants of the cup (or stage) with the place byte.
    static std::vector<std::int32_t> with_place(std::span<const CUP_ENTRANT> list, std::int8_t place, std::size_t count)
    {
        std::vector<std::int32_t> out;
        for (const CUP_ENTRANT& e : list)
            if (e.place == place && e.team >= 0 && out.size() < count) out.push_back(std::int32_t{e.team});
        // Padding with -1 makes the result exactly count long, so callers may index it even when
        // fewer sides have that place.
        out.resize(count, -1);
        return out;
    }

    // Gathers six sides: one second-list nation, the three beaten in the third round and the two
    // zone runners-up. It must run before the semi-final groups, because it takes the weakest
    // remaining second-list nation and leaves the stronger three to them.
    void create_interzone_play_off()
    {
        last_stage = interzone_stage;
        std::vector<std::int32_t> clubs = {take_next_second()};
        for (std::int32_t loser : with_place(entrants, entrant_runner_up, 3)) clubs.push_back(loser);
        clubs.push_back(group_row(zone_stage, 1));
        clubs.push_back(group_row(zone_stage + 1, 1));
        COMP_SCHEDULE schedule;
        if (!create_schedule(interzone_stage, schedule)) {
            REPORT_ERROR();
            return;
        }
        // The single round is scheduled at once, as the whole field is known by now.
        place_section_knockout(*this, interzone_stage, clubs, schedule, interzone_code, importance)->schedule_round(0);
    }

    // Fills three groups of four from four sources of three sides each: second-list nations,
    // first-phase winners, play-off winners, and a last set of the two zone winners with the
    // held-back first-list nation.
    void create_semi_final_groups()
    {
        const std::vector<std::int32_t> phase_winners = with_place(entrants, entrant_winner, 3);
        const COMP* playoff = stages[interzone_stage].get();
        const std::vector<std::int32_t> playoff_winners =
            with_place(playoff ? playoff->cup_entrants() : std::span<const CUP_ENTRANT>(), entrant_winner, 3);
        // The strongest first-list nation was left out of the entrants in set_teams and comes in
        // here. With one exempt nation its index is 23, just past the 23 entrants at 0 to 22.
        const std::int32_t fourth[3] = {group_row(zone_stage, 0), take(24 - exempt_first), group_row(zone_stage + 1, 0)};
        const std::int16_t flags = league_top_fate_6 | league_marks_safe;
        for (int g = 0; g < 3; ++g) {
            const std::vector<std::int32_t> clubs = {take_next_second(), phase_winners[static_cast<std::size_t>(g)],
                                                     playoff_winners[static_cast<std::size_t>(g)], fourth[g]};
            add_group(semi_stage + g, clubs, 2, 0, 15, flags);
        }
    }

    // Takes the top two rows of each semi-final group, in group order, for a field of six.
    void create_final_group()
    {
        std::vector<std::int32_t> clubs;
        for (int g = 0; g < 3; ++g)
            for (std::size_t row = 0; row < 2; ++row) clubs.push_back(group_row(semi_stage + g, row));
        // The places offered are 3 less the exempt sides: one exempt host leaves 2. The floor of 0
        // matters because the value is narrowed to an unsigned byte, where a negative number would
        // turn into a large one.
        add_group(wc_concacaf_cup_final_stage, clubs, static_cast<std::uint8_t>(std::max(0, 3 - exempt_count)), 0, 20,
                  league_top_fate_7 | league_marks_safe);
    }
};

}  // namespace worldcup

// The entry point outside the namespace: the class is private to this source, and the caller
// receives ownership through the base type.
std::unique_ptr<COMP> construct_wc_concacaf_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<worldcup::WC_CONCACAF_CUP>(year, record);
}
