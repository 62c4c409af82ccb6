// The UEFA Cup: its own entrants from the seeding (topped up from other European nations), a preliminary round
// when the seeding gave one, and 27 places that the Intertoto Cup and the European Cup fill during the season.
#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/comp/fix_man.h"
#include "code/comp/uefa_seeding.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/database/national_sides.h"

using namespace cup_dates;

namespace eurocomp {

namespace {

// Builds a UEFA Cup season: it picks the entrants, lays out the rounds, and takes in clubs that
// arrive from two other competitions while the cup is running. Entrant selection orders one flat
// list so that each round can take its new clubs as a consecutive slice, and the round table is
// cut from the same preliminary-club count, so the two must agree. The tail of the list is kept
// empty for the transferred clubs. The daily update decides whether an empty tail place still
// holds up a draw or becomes a walkover. The preliminary count is saved, because the round layout
// depends on it.
constexpr std::int32_t uefa_prize_fund = 3000000;
constexpr std::int32_t extra_byte_version = 253956;

bool is_european(const CLUB* club)
{
    const NATION* nation = club ? database_tables().nations.get(club->nation) : nullptr;
    const std::int32_t continent = nation ? nation->continent : -1;
    // The EUROPE >= 0 test matters when that id is unset: a nation whose continent is -1 would
    // otherwise compare equal to it.
    return nation && EUROPE >= 0 && continent == EUROPE;
}

// Gives null for a negative id, for an id with no competition object and for an object of another
// type, so callers need a single null check.
template <class T>
T* comp_as(std::int32_t id)
{
    return id >= 0 ? dynamic_cast<T*>(get_comp_object(id)) : nullptr;
}

}  // namespace

UEFA_CUP* running_uefa_cup() { return comp_as<UEFA_CUP>(::UEFA_CUP); }

// Builds the rounds for p preliminary clubs; p must be even. Each round's teams are the previous
// round's winners plus new_entrants taken from entrant index first_new, so the slices must follow
// on without gaps. For p = 4 they are 0-3, 4-83, 84-138 and 139-146, 147 entrants in all.
std::vector<CUP_ROUND> uefa_cup_rounds(int p, int season_year)
{
    const std::int16_t half = static_cast<std::int16_t>(p / 2);
    const std::int16_t second_leg = 3;
    std::vector<KNOCKOUT_ROW> rows;
    // Without preliminary clubs this row is left out, so round indexes shift by one between
    // seasons with and without it.
    if (p > 0)
        rows.push_back({.draw = {28, Jun, 0, We}, .match = {6, Jul, 0, Th}, .code = 160,
                        .first_rules = round_rule_fixed_pairing, .replay_rules = second_leg, .kind = 7,
                        .teams = static_cast<std::int16_t>(p), .ties = half, .new_entrants = static_cast<std::int16_t>(p),
                        .first_new = 0, .legs = 2, .gap = 14});
    // The preliminary winners take half of the 82 places and new clubs the rest: with p = 4, 2
    // winners and 80 new clubs.
    rows.push_back({.draw = {28, Jul, 0, Fr}, .match = {10, Aug, 0, Th}, .code = 10, .draw_flags = cup_draw_nations_apart,
                    .replay_rules = second_leg, .kind = 7, .teams = 82, .ties = 41,
                    .new_entrants = static_cast<std::int16_t>(82 - half), .first_new = static_cast<std::int16_t>(p),
                    .legs = 2, .gap = 14});
    // 41 winners and 55 new clubs make 96. The last 19 of these new places are transfer places,
    // which can still be empty when the draw comes near.
    rows.push_back({.draw = {25, Aug, 0, Fr}, .match = {14, Sep, 0, Th}, .code = 20, .draw_flags = cup_draw_nations_apart,
                    .first_rules = round_rule_seeded_draw, .replay_rules = second_leg, .kind = 7, .teams = 96, .ties = 48,
                    .new_entrants = 55, .first_new = static_cast<std::int16_t>(82 + half), .legs = 2, .gap = 14});
    rows.push_back({.draw = {29, Sep, 0, Fr}, .match = {19, Oct, 0, Th}, .code = 30, .draw_flags = cup_draw_nations_apart,
                    .replay_rules = second_leg, .kind = 7, .teams = 48, .ties = 24, .legs = 2, .gap = 14});
    // 24 winners and the last 8 transfer places make 32. The slice starts at 137 + half because 82
    // + half + 55 places lie before it.
    rows.push_back({.draw = {3, Nov, 0, Fr}, .match = {23, Nov, 0, Th}, .code = 100, .replay_rules = second_leg, .kind = 8,
                    .teams = 32, .ties = 16, .new_entrants = 8, .first_new = static_cast<std::int16_t>(137 + half),
                    .legs = 2, .gap = 14});
    rows.push_back({.draw = {8, Dec, 0, Fr}, .match = {1, Mar, 1, Th}, .code = 110, .replay_rules = second_leg, .kind = 8,
                    .teams = 16, .ties = 8, .legs = 2, .gap = 7});
    rows.push_back({.draw = {9, Mar, 1, Fr}, .match = {15, Mar, 1, Th}, .code = 120, .replay_rules = second_leg, .kind = 8,
                    .teams = 8, .ties = 4, .legs = 2, .gap = 7});
    rows.push_back({.draw = {23, Mar, 1, Fr}, .match = {5, Apr, 1, Th}, .code = 130, .replay_rules = second_leg, .kind = 8,
                    .teams = 4, .ties = 2, .legs = 2, .gap = 14});
    rows.push_back({.draw = {20, Apr, 1, Fr}, .match = {16, May, 1, We}, .venue = 4, .code = 150, .first_rules = 3,
                    .kind = 8, .teams = 2, .ties = 1, .winner_prize = 1500000});
    return make_round_rows(rows, season_year);
}

UEFA_CUP::UEFA_CUP(const CUP_ROW& cup_row, std::int16_t year, CLUB_COMP* competition) : TABLE_CUP(cup_row)
{
    scope = comp_scope_international;
    options = 3;
    open_row(year, competition);
}

// Works in a fixed order: collect the clubs already assigned to this cup, make the preliminary
// field even, top up to the wanted number, sort, then write the list with its empty transfer tail.
// The sort must come after the top-up, since position in the list decides the round of entry.
int UEFA_CUP::select_entrants()
{
    const std::int32_t own_id = id();
    std::vector<CUP_ENTRANT> own;
    int p = 0;
    CLUB* last_preliminary = nullptr;
    for (std::int32_t c = 0; own_id >= 0 && c < club_table_clubs(); ++c) {
        CLUB* club = club_at(c);
        if (!club || club->continental_comp_id != own_id) continue;
        own.push_back(CUP_ENTRANT{club->id, static_cast<std::int8_t>(club->continental_place), 0});
        // A continental place of 10 or more marks a preliminary club. The last one met in
        // club-table order is remembered as the one to drop if the count is odd.
        if (club->continental_place >= 10) {
            ++p;
            last_preliminary = club;
        }
    }
    // An odd preliminary field cannot be paired: its last club drops out of the cup.
    if (p % 2 != 0 && last_preliminary) {
        debug_text("uefa_cup %d: %d preliminary clubs; %s drops out", season_year, p, last_preliminary->name);
        own.erase(std::remove_if(own.begin(), own.end(), [&](const CUP_ENTRANT& e) { return e.team == last_preliminary->id; }),
                  own.end());
        last_preliminary->continental_comp_id = -1;
        --p;
    }
    // Every two preliminary clubs yield one winner for the next round, so p clubs add only p / 2
    // places to the list: p = 4 needs two more own entrants than p = 0.
    const int wanted = uefa_cup_own_places + p / 2;
    // Top-up from the European clubs of nations that are not played.
    for (std::int32_t c = 0; c < club_table_clubs() && static_cast<int>(own.size()) < wanted; ++c) {
        CLUB* club = club_at(c);
        if (!club || is_national_team(club) || !is_european(club) || club->continental_comp_id != -1) continue;
        const NATION* nation = database_tables().nations.get(club->nation);
        if (!nation || nation->selection_flags != 0 || nation->reputation >= 2000) continue;
        own.push_back(CUP_ENTRANT{club->id, 3, 0});
        // Marking the club at once keeps it from being taken as unassigned by a later search.
        club->continental_comp_id = own_id;
    }
    if (static_cast<int>(own.size()) > wanted) own.resize(static_cast<std::size_t>(wanted));
    // Higher seed values come first, which puts the preliminary clubs (10 and up) in slots 0 to p
    // - 1, where the preliminary round reads them. Within one seed the less reputed clubs come
    // first and so enter in the earlier rounds, while seed 1 clubs end up last among the own
    // entrants.
    std::stable_sort(own.begin(), own.end(), [](const CUP_ENTRANT& a, const CUP_ENTRANT& b) {
        if (a.seed != b.seed) return a.seed > b.seed;
        const CLUB* ca = database_tables().clubs.get(a.team);
        const CLUB* cb = database_tables().clubs.get(b.team);
        return (ca ? ca->reputation : 0) < (cb ? cb->reputation : 0);
    });
    if (static_cast<int>(own.size()) < wanted)
        debug_text("uefa_cup %d: %d of %d own entrants; the empty places give walkovers", season_year,
                   static_cast<int>(own.size()), wanted);
    preliminary = static_cast<std::int8_t>(p);
    const int n = wanted;
    // Team -1 marks an empty place. Own entrants fill the front, and any shortfall stays empty
    // between them and the transfer tail, so the tail's start does not move.
    entrants.assign(static_cast<std::size_t>(n + uefa_cup_transfer_places), CUP_ENTRANT{-1, 0, 0});
    std::copy(own.begin(), own.end(), entrants.begin());
    team_values.assign(static_cast<std::size_t>(n + uefa_cup_transfer_places), TEAM_VALUE{-1, 0});
    team_value_count = 0;
    // Own clubs with seed 1 get the first team values; transferred clubs are appended after them
    // through the same counter.
    for (const CUP_ENTRANT& e : own)
        if (e.seed == 1) team_values[static_cast<std::size_t>(team_value_count++)] = {e.team, marker_uefa_own};
    team_count = static_cast<std::int16_t>(entrants.size());
    return 1;
}

int UEFA_CUP::set_teams()
{
    if (uefa_seeding) uefa_seeding->update(0);
    return select_entrants();
}

// Relies on the preliminary count already being set, by the selection of entrants or by loading.
// It also sets the prize fund as a side effect.
std::vector<CUP_ROUND> UEFA_CUP::round_rows()
{
    prize_fund = uefa_prize_fund;
    return uefa_cup_rounds(preliminary, season_year);
}

// Tells a giving competition whether its clubs can be placed now: both must be in the same season,
// the entrant list must be filled, and the rounds and ties must be built to match that list. A
// round table made for another preliminary count fails the size comparison.
bool UEFA_CUP::takes_transfers(std::int16_t giver_season) const
{
    if (giver_season != season_year || entrants.size() <= uefa_cup_transfer_places || round_table.empty()) return false;
    return counted_entrants(static_cast<int>(round_table.size()) - 1) == static_cast<int>(entrants.size()) &&
           tie_table.size() == round_table.size();
}

// The index is a position in the whole entrant list, not an offset into the transfer places; an
// index among the own entrants is refused with an error report, as are a null club and an index
// past the end.
bool UEFA_CUP::enter_transferred(int index, CLUB* club, std::int16_t marker)
{
    if (!club || index < own_count() || index >= static_cast<int>(entrants.size())) {
        debug_text("uefa_cup: transfer place %d refused", index);
        REPORT_ERROR();
        return false;
    }
    entrants[static_cast<std::size_t>(index)] = CUP_ENTRANT{club->id, 0, 0};
    if (team_value_count < static_cast<int>(team_values.size()))
        team_values[static_cast<std::size_t>(team_value_count++)] = {club->id, marker};
    club->continental_comp_id = id();
    return true;
}

int UEFA_CUP::process_fixture(FIXTURE& f, MATCH_STATS_BLOCK* match_stats)
{
    // Coefficients are added before the base class processes the fixture, and only for fixtures of
    // this season's year or later with a home_goals value below 253.
    if (f.home_goals < 253 && f.year >= static_cast<std::uint16_t>(season_year)) add_match_coefficients(f);
    return CUP::process_fixture(f, match_stats);
}

bool UEFA_CUP::daily_update(const DATE& today, int evening)
{
    // An empty place waits at its draw only while the competition that fills it can still do so; any other
    // empty place gives its opponent a walkover, so that no draw waits for ever.
    const auto* european = comp_as<EUROPEAN_CUP>(EUROPEAN_CHAMPIONS_CUP);
    const auto* intertoto = comp_as<INTERTOTO_CUP>(INTER_TOTO_CUP);
    const bool european_running = european && european->season_year == season_year && european->team_value_count == european_cup_entrants;
    // Here k counts from the first transfer place: 0-2 come from the Intertoto Cup, 3-18 from the
    // European Cup before its last_stage reaches 0, and 19-26 from the European Cup before it
    // reaches 8. A giver of another season counts as unable to fill its places.
    const auto giver_alive = [&](int k) {
        if (k < 3) return intertoto && intertoto->season_year == season_year && intertoto->winners_moved == 0 &&
                          !intertoto->entrants.empty() && intertoto->running;
        if (k < 19) return european_running && european->last_stage < 0;
        return european_running && european->last_stage < 8;
    };
    const int own = own_count();
    bool waits = false, empty_transfer = false;
    // Both the round to be drawn and the current one are checked, as they can differ. One place
    // that can still be filled makes the whole cup wait.
    for (const int r : {static_cast<int>(draw_round), static_cast<int>(current_round)}) {
        if (!round_valid(r)) continue;
        const CUP_ROUND row = round_table[static_cast<std::size_t>(r)];
        for (int e = row.first_new_entrant; e < row.first_new_entrant + row.new_entrant_count; ++e) {
            if (e < own || e >= static_cast<int>(entrants.size()) || entrants[static_cast<std::size_t>(e)].team >= 0) continue;
            if (giver_alive(e - own)) waits = true;
            else empty_transfer = true;
        }
    }
    // Must be set before the base update below, and is worked out afresh on each call because a
    // giver can finish between two days.
    walkover_empty_places = waits ? 0 : 1;
    // Reported once a season, and not before the draw day has come.
    if (!waits && empty_transfer && walkover_reported != season_year && round_draw_date(draw_round) <= today) {
        walkover_reported = season_year;
        debug_text("uefa_cup %d: transfer places left empty by their competition give walkovers", season_year);
        REPORT_ERROR();
    }
    return TABLE_CUP::daily_update(today, evening);
}

int UEFA_CUP::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    // Saves with a version number of smaller magnitude than 253956, of either sign, hold no
    // preliminary byte; nothing is consumed and the count becomes 0.
    if (loaded_save_version < extra_byte_version && loaded_save_version > -extra_byte_version) {
        preliminary = 0;
        return 1;
    }
    if (rest.empty()) {
        debug_text("uefa_cup: the state file ends before its preliminary-round byte");
        return -1;
    }
    const auto value = static_cast<std::int8_t>(rest[0]);
    // An odd or out-of-range count would break the slices of the round layout, so the load fails.
    // Bytes of 128 and above turn negative in the cast and are refused too.
    if (value < 0 || value > 40 || value % 2 != 0) {
        debug_text("uefa_cup: preliminary clubs %d out of range", value);
        return -1;
    }
    preliminary = value;
    rest = rest.subspan(1);
    return 1;
}

void UEFA_CUP::save_extra_to_disk(std::vector<std::uint8_t>& out) { out.push_back(static_cast<std::uint8_t>(preliminary)); }

int UEFA_CUP::update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                                   MATCH_STATS_BLOCK* match_stats)
{
    const std::int8_t f = static_cast<std::int8_t>(fate);
    // Fates 1, 2 and -1 release the club from its continental competition, so that a later
    // selection sees it as unassigned.
    if (team && (f == 1 || f == 2 || f == -1)) team->continental_comp_id = -1;
    return CUP::update_staff_records(team, fate, stage, addressee_kind, fixture, match_stats);
}

bool UEFA_CUP::is_original_fixture(const FIXTURE&, int) { return false; }

}  // namespace eurocomp
