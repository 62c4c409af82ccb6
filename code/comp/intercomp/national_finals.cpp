// The national finals' shared rules: the cycle, the field's expected positions and current competition, the
// outcome classes, the staff records and fate lines, the knock-out bracket and the completion of a short field.
#include "code/comp/intercomp/national_finals.h"

#include <algorithm>

#include "base/comp_text.h"
#include "base/report.h"
#include "code/comp/club_strength.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/cup_round.h"
#include "code/comp/league_match_day.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/host_country.h"
#include "code/comp/fix_man.h"
#include "code/comp/league_table_row.h"
#include "code/comp/leagues/league_tools.h"
#include "code/comp/national/national_teams.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

namespace intercomp {

// Gives national tournaments their shared behaviour: when an edition falls, who fills it, how
// finishes are recorded and reported, and how the state is saved. NATIONAL_FINALS works from a
// rules block that must be filled before open_finals(), and asks bracket(), group_slots() and
// tie_slots() for a tournament's own tables. SEEDED_FINALS adds two lists: init_entrants(), push()
// and complete_entrants() build the entrants, and seed_entrants() turns them into the seeding for
// draw_groups(). An empty seeding marks that step as still to come. Sides and nations are passed
// as ids, with -1 for none.
std::int16_t first_finals_year(int creation_year, int cycle_base, int cycle)
{
    int year = creation_year + 1;
    while (((year - cycle_base) % cycle + cycle) % cycle != 0) ++year;
    return static_cast<std::int16_t>(year);
}

bool on_continent(const NATION& nation, std::int32_t continent) { return continent < 0 || nation.continent == continent; }

// A negative continent selects all continents, but nations with no continent of their own are
// still left out, as are those without a national side.
std::vector<std::int32_t> continent_sides(std::int32_t continent)
{
    std::vector<std::int32_t> out;
    for (const NATION& nation : database_tables().nations.counted()) {
        if (nation.continent < 0 || !on_continent(nation, continent)) continue;
        if (const CLUB* side = get_national_team(&nation)) out.push_back(std::int32_t{side->id});
    }
    return out;
}

void sort_sides_by_reputation(std::vector<std::int32_t>::iterator first, std::vector<std::int32_t>::iterator last)
{
    // The sort is stable, so sides that compare equal keep the order they came in.
    std::stable_sort(first, last, [](std::int32_t a, std::int32_t b) {
        return compare_clubs_by_reputation(a >= 0 ? club_at(a) : nullptr, b >= 0 ? club_at(b) : nullptr) < 0;
    });
}

// Appends the best-reputed candidates behind the existing entries, which are not moved. With 14
// sides and 16 wanted, two are added and 2 is returned. If the candidates run out the field stays
// short, so callers must not rely on the wanted size.
int complete_field(std::vector<std::int32_t>& field, std::size_t wanted, const std::vector<std::int32_t>& candidates,
                   const char* module)
{
    if (field.size() >= wanted) return 0;
    std::vector<std::int32_t> spare;
    for (std::int32_t side : candidates)
        if (side >= 0 && std::find(field.begin(), field.end(), side) == field.end() &&
            std::find(spare.begin(), spare.end(), side) == spare.end())
            spare.push_back(side);
    sort_sides_by_reputation(spare.begin(), spare.end());
    const std::size_t found = field.size();
    for (std::int32_t side : spare) {
        if (field.size() >= wanted) break;
        field.push_back(side);
    }
    // One note, not an error: while no qualifying competition runs, every edition is completed this way.
    const int taken = static_cast<int>(field.size() - found);
    debug_text("%s: %d of %d sides entered; %d more taken by reputation", module, static_cast<int>(found),
               static_cast<int>(wanted), taken);
    return taken;
}

std::int32_t side_of_nation(std::int32_t nation_id)
{
    const CLUB* side = nation_id >= 0 ? get_national_team(database_tables().nations.get(nation_id)) : nullptr;
    return side ? side->id : -1;
}

std::int32_t NATIONAL_FINALS::nation_of(std::int32_t side)
{
    const CLUB* club = side >= 0 ? club_at(side) : nullptr;
    return club ? nation_of_side(*club) : -1;
}

void NATIONAL_FINALS::open_finals(std::int16_t creation_year, CLUB_COMP* competition)
{
    // The search starts one year after creation, so creation in a finals year gives the next
    // edition. rules.cycle must not be 0, as a remainder is taken by it.
    open_row(first_finals_year(creation_year, rules.cycle_base, rules.cycle), competition);
}

// Place counts from 0. With 16 sides and a shared third place, places 0 to 3 give 1, 2, 3 and 3,
// places 4 to 7 give 5, places 8 to 11 give 9 and the last four give 13. A non-zero entry in
// rules.positions overrides this.
std::uint8_t NATIONAL_FINALS::expected_position(int place) const
{
    if (place >= 0 && place < 32 && rules.positions[place] != 0) return rules.positions[place];
    if (place < 4) return static_cast<std::uint8_t>(rules.third_and_fourth_share && place == 3 ? 3 : place + 1);
    if (place < 8) return 5;
    // The floor of 1 prevents a division by zero when the pool is under four.
    const int block = std::max<int>(settings.pool_size / 4, 1);
    return static_cast<std::uint8_t>(std::min(9 + (place - 8) / block * block, 255));
}

void NATIONAL_FINALS::rank_teams()
{
    std::vector<std::int32_t> field;
    if (!pool_by_reputation(field)) return;
    for (std::size_t i = 0; i < field.size(); ++i)
        if (const CLUB* side = club_at(field[i])) stats->set_team_position(side, expected_position(static_cast<int>(i)));
    if (!national_teams || !rules.tells_national_teams) return;
    for (std::int32_t side : field)
        if (const std::int32_t nation = nation_of(side); nation >= 0) national_teams->set_current_competition(nation, id());
}

void NATIONAL_FINALS::record_winners()
{
    GROUP_CUP::record_winners();
    if (!national_teams) return;
    // Every squad's tournament duty ends the day after the winners are known.
    national_teams->end_competition_duty(id());
    // Only tournaments that set the nations' current competition in rank_teams() have one to
    // release.
    if (rules.tells_national_teams) national_teams->release_comp_teams(id());
}

bool NATIONAL_FINALS::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (!GROUP_CUP::create_schedule(stage, schedule)) return false;
    if (schedule.match_days_kind) {
        // Every slot of a day is quiet (code 3): the day's matches are moved to them as soon as they are made.
        const std::vector<FINALS_SLOT> slots = group_slots(stage + 1);
        // The lower bound keeps the division by per_day valid, and the upper one keeps k % per_day
        // inside a day's slots. With two slots a day, k = 3 is the second slot of the second day;
        // slots beyond the last day are dropped.
        const int per_day = std::clamp(slots_per_day(), 1, match_day_slot_count - 1);
        std::span<LEAGUE_MATCH_DAY> days(schedule.match_days);
        for (std::size_t k = 0; k < slots.size() && k / per_day < days.size(); ++k) {
            const FINALS_SLOT slot = slots[k];
            set_match_day_slot(days, static_cast<int>(k / per_day), static_cast<int>(k % per_day), slot.weekday,
                               slot.part_of_day, slot_kind_quiet, slot.venue);
        }
        return true;
    }
    for (std::size_t r = 0; r < schedule.rounds.size(); ++r) {
        const std::vector<FINALS_SLOT> ties = tie_slots(static_cast<int>(r));
        if (ties.empty()) continue;
        CUP_ROUND& row = schedule.rounds[r];
        row.first_match_rules = static_cast<std::int16_t>(row.first_match_rules | round_rule_tv_slots);
        for (std::size_t k = 0; k < ties.size() && k < std::size(row.tv_slots); ++k)
            row.tv_slots[k] = CUP_TV_SLOT{ties[k].venue, ties[k].weekday, static_cast<std::int8_t>(ties[k].part_of_day),
                                          slot_kind_quiet};
    }
    return true;
}

// The order of bracket() is passed on unchanged, because rounds with fixed pairing depend on it.
// The second list is left untouched.
void NATIONAL_FINALS::knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>&)
{
    clubs.clear();
    for (const BRACKET_PLACE& p : bracket()) clubs.push_back(group_club(p.group, p.row));
}

// Writes the staff record that fits a side's fate and releases its nation once it is out. In the
// group stage only fate_top_6 and -2 leave a record. In the knock-out, fate 0 records the next
// round's code and returns early, so a side still playing is not released. Fates -1 and 1 to 4
// reach release(); fourth place does so without a record.
int NATIONAL_FINALS::update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind,
                                          const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats)
{
    if (!team) return 0;
    const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
    const std::int8_t f = static_cast<std::int8_t>(fate);
    const std::int32_t nation = nation_of(team->id);
    const auto release = [&] {
        if (rules.tells_national_teams && national_teams && nation >= 0) national_teams->release_nation(nation);
    };
    if (stage < knockout_index()) {
        if (f == static_cast<std::int8_t>(fate_top_6))
            staff.add_qualification(*team, id(), 0, rules.group_code, rules.group_weight);
        if (f == -2) {
            staff.add_failed_to_qualify(*team, id(), 1052, rules.group_weight);
            release();
        }
        return 0;
    }
    const COMP* knockout = stage_at(*this, knockout_index());
    const int round = fixture ? static_cast<int>(fixture->round_key) : 0;
    const auto weight = static_cast<std::uint8_t>(compose_percent_step(
        rules.knockout_weight_from, 100, static_cast<std::int16_t>(round), rules.knockout_weight_steps));
    switch (f) {
    case 0: staff.add_qualification(*team, id(), 0, knockout ? knockout->cup_round_code(round + 1) : 0, weight); return 0;
    case -1: staff.add_knocked_out(*team, id(), 0, fixture ? static_cast<std::int16_t>(fixture->round_code) : 0, weight); break;
    case 1:
        staff.add_cup_winners(*team, fixture, match_stats);
        if (addressee_kind && rules.winner_addressee != 0) *addressee_kind = rules.winner_addressee;
        break;
    case 2: staff.add_cup_runners_up(*team, fixture, match_stats); break;
    case 3: staff.add_cup_third_place(*team, fixture, match_stats); break;
    case 4: break;
    default: return 0;
    }
    release();
    return 0;
}

// Chooses between three kinds of text. In the group stage a qualified side gets
// rules.group_headline if one is set and no full text is wanted. In the knock-out the full text
// needs a fixture; without one the headline is written instead. Any fate other than -1 and 1 to 4
// reads as through to the next round.
void NATIONAL_FINALS::describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round,
                                         const FIXTURE* fixture, std::int16_t next_round, std::int32_t value,
                                         int performance, int full_text, COMP_TEXT& text)
{
    const std::int8_t f = static_cast<std::int8_t>(fate);
    if (stage < knockout_index()) {
        if (rules.group_headline && full_text == 0 && f == static_cast<std::int8_t>(fate_top_6)) {
            const news_text::NAME name = news_text::club_short(news_text::club(team));
            news_text::set(text, rules.group_headline, name.grammar, name.grammar, name.text);
            text.add_hot_word(name.text, link_club, team);
            return;
        }
        compose_group_qualification_text(team, round, record, fate, full_text, text);
        return;
    }
    if (full_text != 0 && fixture) {
        compose_cup_result_text(team, *fixture, performance, fate, next_round, text);
        return;
    }
    (void)value;
    const char* line = nullptr;
    switch (f) {
    case 1: line = "{}<%s - Team Name (e.g. Scotland)>{} win {}<%s - European Championships Name>{}"; break;
    case 2: line = "{}<%s - Team Name (e.g. Scotland)>{} finish runners-up in {}<%s - European Championships Name>{}"; break;
    case 3: line = "{}<%s - Team Name (e.g. Scotland)>{} finish third place in {}<%s - European Championships Name>{}"; break;
    case 4: line = "{}<%s - Team Name (e.g. Scotland)>{} finish fourth place in {}<%s - European Championships Name>{}"; break;
    case -1: line = "{}<%s - Team Name (e.g. Scotland)>{} knocked out of {}<%s - European Championships Name>{}"; break;
    default: line = "{}<%s - Team Name (e.g. Scotland)>{} through to next round in {}<%s - European Championships Name>{}"; break;
    }
    const news_text::NAME side = news_text::club_short(news_text::club(team));
    const news_text::NAME comp = news_text::comp_short(record);
    // The four {} fields take the grammar values and the two <%s> fields the names, so the
    // arguments are grouped by kind, not in reading order. A new line must keep the same fields.
    news_text::set(text, line, side.grammar, side.grammar, comp.grammar, comp.grammar, side.text, comp.text);
    text.add_hot_word(side.text, link_club, team);
    text.add_hot_word(comp.text, link_competition, id());
}

std::int32_t holders_of(const CLUB_COMP* record)
{
    const CLUB* holders = record ? get_comp_history_team(record, 0) : nullptr;
    return holders ? holders->id : -1;
}

int hosts_of(std::int32_t comp, int year, std::int32_t& first, std::int32_t& second)
{
    // The outputs are reset first, so callers can test them for -1 whatever is returned. Even with
    // a positive count, first can be -1 when the host nation has no side.
    first = second = -1;
    if (!host_country) return 0;
    std::int32_t a = -1, b = -1;
    const int hosts = host_country->get_hosts(comp, year, &a, &b, 1);
    if (hosts <= 0) return hosts;
    first = side_of_nation(a);
    if (hosts > 1) second = side_of_nation(b);
    return hosts;
}

DATE SEEDED_FINALS::seeding_date() const
{
    return DATE::DATE_from_day_of_year(seeding_day, static_cast<std::uint16_t>(season_year + seeding_year_offset));
}

// From the entry date on, the seeding no longer runs here; select_entrants() makes up one that is
// still missing.
bool SEEDED_FINALS::daily_update(const DATE& today, int evening)
{
    // The seeding runs on the first evening on or after its date while it is pending and the groups wait.
    if (evening != 0 && !season_built && seeding.empty() && today >= seeding_date() && today < entry_date())
        seed_entrants();
    return CONTINENTAL_GROUP_CUP::daily_update(today, evening);
}

// Only the first entrant_count entries count; places behind them may hold prepared sides that have
// not entered.
bool SEEDED_FINALS::is_entered(std::int32_t side) const
{
    for (std::int32_t i = 0; i < entrant_count && i < static_cast<std::int32_t>(entrants.size()); ++i)
        if (entrants[static_cast<std::size_t>(i)].side == side) return true;
    return false;
}

bool SEEDED_FINALS::push(const CLUB& side)
{
    if (is_entered(side.id)) return true;
    if (entrant_count >= capacity()) {
        debug_text("%s %d: the field is full; %s is not entered", record ? record->name : "finals", season_year, side.name);
        REPORT_ERROR();
        return false;
    }
    // The list is brought to full size before the write, so a short list is not indexed past its
    // end. With one host entered, the first push goes to place 1.
    entrants.resize(static_cast<std::size_t>(capacity()));
    entrants[static_cast<std::size_t>(entrant_count++)] = FINALS_ENTRY{side.id, 6};
    return true;
}

void SEEDED_FINALS::complete_entrants(const std::vector<std::int32_t>& candidates)
{
    std::vector<std::int32_t> field;
    for (std::int32_t i = 0; i < entrant_count; ++i) field.push_back(entrants[static_cast<std::size_t>(i)].side);
    complete_field(field, static_cast<std::size_t>(capacity()), candidates, record ? record->name : "finals");
    entrants.resize(static_cast<std::size_t>(capacity()));
    // Writing starts at the old entrant_count, so entries already in keep their codes. The count
    // must therefore be updated last.
    for (std::size_t i = static_cast<std::size_t>(entrant_count); i < field.size(); ++i) entrants[i] = FINALS_ENTRY{field[i], 0};
    entrant_count = static_cast<std::int32_t>(field.size());
}

std::vector<std::int32_t> SEEDED_FINALS::select_entrants()
{
    if (seeding.empty()) seed_entrants();
    return draw_groups();
}

void SEEDED_FINALS::start_new_season()
{
    seeding.clear();
    CONTINENTAL_GROUP_CUP::start_new_season();
    // init_entrants() may read season_year for the hosts and the seeding day, so it must follow
    // the base call that starts the season.
    init_entrants();
}

// Reads the seeds, seeding date, entrant count and entrants after the GROUP_CUP part. Each list
// has capacity() entries of five bytes, so 16 sides take 80 + 8 + 80 = 168 bytes. Values go into
// locals and are stored only after the last check, so a refusal leaves the seeding and entrant
// members as they were.
int SEEDED_FINALS::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    if (GROUP_CUP::load_extra_from_disk(rest) != 1) return -1;
    const auto refuse = [&](const char* what) {
        debug_text("%s: %s", record ? record->name : "finals", what);
        REPORT_ERROR();
        rest = {};
        return -1;
    };
    const std::size_t n = static_cast<std::size_t>(capacity());
    if (rest.size() < n * 5 + 4 + 4) return refuse("short seeding list");
    const std::int32_t clubs = database_tables().clubs.count;
    std::vector<FINALS_ENTRY> seeds(n);
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
        seeds[i].side = load_le<std::int32_t>(rest.data() + 5 * i);
        seeds[i].code = static_cast<std::int8_t>(rest[5 * i + 4]);
        if (seeds[i].side < -1 || seeds[i].side >= clubs) return refuse("a seeded side outside the club table");
        if (seeds[i].code < -1 || seeds[i].code > 3) return refuse("a bad pot code");
        any = any || seeds[i].side >= 0;
    }
    const auto day = load_le<std::int16_t>(rest.data() + 5 * n);
    const auto offset = load_le<std::int16_t>(rest.data() + 5 * n + 2);
    // The range 0 to 365 has room for a leap year; an offset of -1 puts the seeding in the year
    // before the season.
    if (day < 0 || day > 365 || offset < -1 || offset > 0) return refuse("a bad seeding date");
    const auto count = load_le<std::int32_t>(rest.data() + 5 * n + 4);
    if (count < 0 || count > capacity()) return refuse("a bad entrant count");
    if (rest.size() < n * 5 + 8 + n * 5) return refuse("short entrant list");
    std::vector<FINALS_ENTRY> list(n);
    const std::uint8_t* at = rest.data() + 5 * n + 8;
    for (std::size_t i = 0; i < n; ++i) {
        list[i].side = load_le<std::int32_t>(at + 5 * i);
        list[i].code = static_cast<std::int8_t>(at[5 * i + 4]);
        if (list[i].side < -1 || list[i].side >= clubs) return refuse("an entrant outside the club table");
    }
    rest = rest.subspan(n * 10 + 8);
    // A list of only -1 is what save_extra_to_disk() writes for a seeding still to come. It must
    // load as an empty vector, or daily_update() and select_entrants() would take the seeding as
    // done.
    seeding = any ? std::move(seeds) : std::vector<FINALS_ENTRY>{};
    seeding_day = day;
    seeding_year_offset = offset;
    entrants = std::move(list);
    entrant_count = count;
    return 1;
}

// Both lists are padded to capacity(), so the loader can find each part from the capacity alone.
// The member types fix the layout too: seeding_day and seeding_year_offset must write two bytes
// each and entrant_count four.
void SEEDED_FINALS::save_extra_to_disk(std::vector<std::uint8_t>& out)
{
    GROUP_CUP::save_extra_to_disk(out);
    const std::size_t n = static_cast<std::size_t>(capacity());
    for (std::size_t i = 0; i < n; ++i) {
        const FINALS_ENTRY e = i < seeding.size() ? seeding[i] : FINALS_ENTRY{-1, -1};
        append_le(out, e.side);
        out.push_back(static_cast<std::uint8_t>(e.code));
    }
    append_le(out, seeding_day);
    append_le(out, seeding_year_offset);
    append_le(out, entrant_count);
    for (std::size_t i = 0; i < n; ++i) {
        const FINALS_ENTRY e = i < entrants.size() ? entrants[i] : FINALS_ENTRY{};
        append_le(out, e.side);
        out.push_back(static_cast<std::uint8_t>(e.code));
    }
}

}  // namespace intercomp
