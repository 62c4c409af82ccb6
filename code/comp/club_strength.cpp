/*
 * Rates and orders clubs, and puts honours and fixtures into the order of their lists. A club's
 * strength adds up its money, its reputation and the ratings of a squad picked from its own
 * players, and sort_clubs_by_strength ranks by that sum. The compare functions return a negative
 * number when the first argument goes first, trying one key after another and ending on ids or
 * dates. collect_club_honours and sort_fixture_list pass such a function to std::sort, which needs
 * a consistent order.
 */
#include "code/comp/club_strength.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "base/blob_list.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/comp/fix_man.h"
#include "code/database/records/database_tables.h"
#include "code/match/selection_score.h"
#include "code/match/team_picker.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"

// One entry for each place to fill, so a repeated code asks for that many players: three for
// 0x204, four for 0x040.
const std::int16_t strength_squad_positions[strength_squad_size] = {
    0x001, 0x804, 0x084, 0x204, 0x204, 0x204, 0x810, 0x090, 0x210, 0x210, 0x210, 0x040, 0x040, 0x040, 0x040,
};

namespace {

// Compares instead of subtracting, since the difference of two ids could overflow an int.
int compare_values(std::int64_t a, std::int64_t b) { return a < b ? -1 : a > b ? 1 : 0; }

// 1 when the row's winner is one of the clubs, 2 its runner-up, else 3.
int finish_class(const COMP_HISTORY_ENTRY& row, std::int32_t club, std::int32_t second)
{
    // Without the no_link test, a missing second club would match a row that has no winner or
    // runner-up.
    const auto is_ours = [&](std::int32_t id) { return id != no_link && (id == club || id == second); };
    if (is_ours(row.winners)) return 1;
    if (is_ours(row.runners_up)) return 2;
    return 3;
}

}  // namespace

std::int8_t compose_percent_step(std::int8_t from, std::int8_t to, std::int16_t step, std::int16_t steps)
{
    std::int32_t value = 0;
    // A single step would make the divisor below zero, so it takes the midpoint instead: 20 and 60
    // give 40.
    if (steps == 1)
        value = (from + to) / 2;
    else
        value = (to - from) * static_cast<std::int32_t>(step) / (steps - 1);
    const auto byte = static_cast<std::int8_t>(value);
    // A result outside the range is reported and pulled to the nearer end: -5 gives 0, 110 gives
    // 100.
    if (byte < 0 || byte > 100) {
        REPORT_ERROR();
        return byte < 0 ? 0 : 100;
    }
    return byte;
}

// Adds money, 16 times the reputation and the ratings of the chosen players. With finances
// running, a balance of 3,000,000 adds 10,000; otherwise the same sum in cash adds 7,500. A
// balance that cannot be read adds nothing, and a negative one lowers the strength.
std::int32_t get_club_strength(const CLUB* club)
{
    if (!club) return 0;
    std::int32_t strength = 0;
    if (const FINANCE_SERVICES& finances = service<FINANCE_SERVICES>(); finances.finances_running()) {
        if (std::int64_t balance = 0; finances.get_balance(*club, &balance))
            strength += static_cast<std::int32_t>(balance / 300);
    } else {
        strength += club->cash / 400;
    }
    strength += 16 * static_cast<std::int32_t>(club->reputation);

    // The club's own squad (not the affiliated club's), members with a player record, in squad order.
    DATABASE_TABLES& tables = database_tables();
    STAFF* candidates[50];
    int count = 0;
    for (int i = 0; i < 50; ++i) {
        STAFF* person = tables.staff.get(club->squad[i]);
        if (person && tables.players.get(person->player)) candidates[count++] = person;
    }
    // A club without players is still rated, by money and reputation alone.
    if (count == 0) return strength;
    std::uint16_t codes[strength_squad_size];
    for (int i = 0; i < strength_squad_size; ++i) codes[i] = static_cast<std::uint16_t>(strength_squad_positions[i]);
    // Starts as all null, so a place left unfilled adds nothing to the sum below.
    STAFF* chosen[strength_squad_size] = {};
    pick_players_for_positions(candidates, count, codes, strength_squad_size, 0, chosen, strength_rating_flags, club,
                               nullptr, nullptr, 0, nullptr, nullptr, 0, nullptr);
    // The index ties each chosen player to his code, so he is rated for the place he was picked
    // for, with the same flags.
    for (int i = 0; i < strength_squad_size; ++i)
        if (chosen[i]) strength += get_player_position_rating(chosen[i], codes[i], strength_rating_flags, club, -1, nullptr);
    return strength;
}

// Strongest first. Equal strengths may change their relative order: with 1, 1, 2 the first club is
// swapped behind the second.
void sort_clubs_by_strength(std::span<CLUB*> clubs)
{
    std::vector<std::int32_t> values;
    try {
        // Strengths are worked out once for each club, because each one costs a squad pick. If
        // memory runs out, the clubs keep their order.
        values.resize(clubs.size());
    } catch (const std::bad_alloc&) {
        REPORT_ERROR();
        return;
    }
    for (std::size_t i = 0; i < clubs.size(); ++i) values[i] = clubs[i] ? get_club_strength(clubs[i]) : 0;
    // Written as i + 1 < size because size - 1 would wrap round for an empty span. Values and
    // clubs are swapped together to stay paired.
    for (std::size_t i = 0; i + 1 < clubs.size(); ++i)
        for (std::size_t j = i + 1; j < clubs.size(); ++j)
            if (values[i] < values[j]) {
                std::swap(values[i], values[j]);
                std::swap(clubs[i], clubs[j]);
            }
}

// Gathers the rows in which either club came first, second or third, and returns their number.
// `second` may be null. The vector is emptied first, and again if memory runs out, so the caller
// never gets a partial list.
int collect_club_honours(const CLUB* club, const CLUB* second, std::vector<COMP_HISTORY_ENTRY>& honours)
{
    honours.clear();
    if (!club) return 0;
    const std::int32_t club_id = club->id;
    const std::int32_t second_id = second ? second->id : no_link;
    const auto is_ours = [&](std::int32_t id) { return id != no_link && (id == club_id || id == second_id); };
    try {
        for (const COMP_HISTORY_ENTRY& row : database_tables().comp_history) {
            if (row.comp == no_link) continue;
            if (is_ours(row.winners) || is_ours(row.runners_up) || is_ours(row.third_place)) {
                // Room grows by ten rows at a time, so the push below does not reallocate.
                if (honours.size() == honours.capacity()) honours.reserve(honours.size() + 10);
                honours.push_back(row);
            }
        }
    } catch (const std::bad_alloc&) {
        REPORT_ERROR();
        honours.clear();
        return 0;
    }
    std::sort(honours.begin(), honours.end(), [&](const COMP_HISTORY_ENTRY& a, const COMP_HISTORY_ENTRY& b) {
        return compare_club_honours(a, b, club_id, second_id) < 0;
    });
    return static_cast<int>(honours.size());
}

// Competitions without a continent come first, then, among equals, those without a nation; a
// missing competition counts as having neither.
int compare_club_honours(const COMP_HISTORY_ENTRY& a, const COMP_HISTORY_ENTRY& b, std::int32_t club,
                         std::int32_t second)
{
    const CLUB_COMP* comp_a = database_tables().comps.get(a.comp);
    const CLUB_COMP* comp_b = database_tables().comps.get(b.comp);
    const auto has = [](const CLUB_COMP* comp, bool nation) {
        return comp && (nation ? comp->nation : comp->continent) != no_link ? 1 : 0;
    };
    if (int d = has(comp_a, false) - has(comp_b, false)) return d;
    if (int d = has(comp_a, true) - has(comp_b, true)) return d;
    const std::int32_t id_a = a.comp, id_b = b.comp;
    if (has(comp_a, true) && has(comp_b, true)) {
        // Among national competitions, the leagues come after the others.
        if (int d = (is_club_league(id_a) ? 1 : 0) - (is_club_league(id_b) ? 1 : 0)) return d;
    }
    const int reputation_a = comp_a ? comp_a->reputation : 0;
    const int reputation_b = comp_b ? comp_b->reputation : 0;
    // The higher reputation goes first. The competition id follows before any result, so two
    // competitions of equal reputation do not mix their rows.
    if (reputation_a != reputation_b) return reputation_b - reputation_a;
    if (id_a != id_b) return compare_values(id_a, id_b);
    // Within one competition wins precede second places, whatever the year: a win in 2005 comes
    // before a second place in 1990. Equal finishes run from the oldest year.
    if (int d = finish_class(a, club, second) - finish_class(b, club, second)) return d;
    if (a.year != b.year) return a.year - b.year;
    return compare_values(a.id, b.id);
}

// Sorts a copy and refills the list from it. Returns 1 when done, 0 for a null or empty list or
// when memory runs out.
int sort_fixture_list(BLOB_LIST* list)
{
    if (!list || list->count <= 0) {
        REPORT_ERROR();
        return 0;
    }
    std::vector<FIXTURE> fixtures;
    try {
        // Reserved before the list is touched, so a failure here leaves it as it was.
        fixtures.reserve(static_cast<std::size_t>(list->count));
    } catch (const std::bad_alloc&) {
        REPORT_ERROR();
        return 0;
    }
    // get_next walks on from the cursor, so it must be put back to the head first.
    list->cursor = list->head;
    for (int i = 0; i < list->count; ++i) {
        const void* item = list->get_next();
        if (!item) break;
        FIXTURE fixture;
        // Copies a full FIXTURE from the item, so the list must hold nothing else.
        std::memcpy(&fixture, item, sizeof fixture);
        fixtures.push_back(fixture);
    }
    std::sort(fixtures.begin(), fixtures.end(),
              [](const FIXTURE& a, const FIXTURE& b) { return compare_fixtures_for_list(a, b) < 0; });
    list->clear();
    for (const FIXTURE& fixture : fixtures) list->add(&fixture, static_cast<std::int16_t>(sizeof fixture));
    return 1;
}

// Stage, caption and round come first, then the home club's name. The date is among the last keys,
// so within a round the list runs by home club and not by day.
int compare_fixtures_for_list(const FIXTURE& a, const FIXTURE& b)
{
    if (a.stage_index != b.stage_index) return a.stage_index - b.stage_index;
    if (a.caption_code != b.caption_code) return a.caption_code - b.caption_code;
    if (a.round_key != b.round_key) return a.round_key - b.round_key;
    if (a.round_code != b.round_code) return a.round_code - b.round_code;
    const CLUB* home_a = database_tables().clubs.get(a.home_id);
    const CLUB* home_b = database_tables().clubs.get(b.home_id);
    // One byte longer than the field and zeroed, so a name that fills the field still ends in a
    // null. sizeof does not evaluate home_a, which may be null here; an unknown club compares with
    // an empty name.
    char name_a[sizeof home_a->short_name + 1] = {};
    char name_b[sizeof name_a] = {};
    if (home_a) std::memcpy(name_a, home_a->short_name, sizeof home_a->short_name);
    if (home_b) std::memcpy(name_b, home_b->short_name, sizeof home_b->short_name);
    if (int d = compare_localised_text(name_a, name_b, 1)) return d;
    if (a.home_id != b.home_id) return compare_values(a.home_id, b.home_id);
    if (a.away_id != b.away_id) return compare_values(a.away_id, b.away_id);
    if (a.year != b.year) return compare_values(a.year, b.year);
    if (a.day != b.day) return compare_values(a.day, b.day);
    return compare_values(a.part_of_day, b.part_of_day);
}

int compare_clubs_by_last_division(const CLUB* a, const CLUB* b)
{
    const CLUB_COMP* division_a = a ? database_tables().comps.get(a->last_division) : nullptr;
    const CLUB_COMP* division_b = b ? database_tables().comps.get(b->last_division) : nullptr;
    // Clubs with a known division go before those without; two without are ordered by id, a null
    // club counting as -1. Past this block both clubs are known to be non-null.
    if (!division_a || !division_b) {
        if (division_a) return -1;
        if (division_b) return 1;
        return compare_values(a ? a->id : -1, b ? b->id : -1);
    }
    // The higher reputation goes first, and on equal reputation the division with the larger id.
    // Only clubs of the same division are compared by position, the lowest number first.
    if (division_a->reputation != division_b->reputation) return division_b->reputation - division_a->reputation;
    if (division_a->id != division_b->id) return compare_values(division_b->id, division_a->id);
    if (a->last_position != b->last_position) return a->last_position - b->last_position;
    return compare_values(a->id, b->id);
}
