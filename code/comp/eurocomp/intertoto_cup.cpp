// The Intertoto Cup: sixty clubs in five two-legged summer rounds; the three winners of the last round join
// the UEFA Cup in its Second Round.
#include <algorithm>

#include "base/comp_text.h"
#include "base/report.h"
#include "code/comp/club_strength.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/comp_objects.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/comp/fix_man.h"
#include "code/comp/uefa_seeding.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

namespace eurocomp {

// open_row is called from this body and not left to the base constructor, so virtual calls it
// makes reach the overrides of this class.
INTERTOTO_CUP::INTERTOTO_CUP(const CUP_ROW& cup_row, std::int16_t year, CLUB_COMP* competition) : TABLE_CUP(cup_row)
{
    scope = comp_scope_international;
    options = 3;
    open_row(year, competition);
}

int INTERTOTO_CUP::set_teams()
{
    // The seeding is updated before the scan, so that whatever it changes in the clubs'
    // continental fields is seen below.
    if (uefa_seeding) uefa_seeding->update(0);
    entrants.clear();
    const std::int32_t own = id();
    // A negative id must stop the scan, because -1 in continental_comp_id marks a club that is in
    // no cup and would match. Once the list is full, clubs further down the table are not entered.
    for (std::int32_t c = 0; own >= 0 && c < club_table_clubs() && static_cast<int>(entrants.size()) < intertoto_entrants; ++c) {
        const CLUB* club = club_at(c);
        if (club && club->continental_comp_id == own)
            entrants.push_back(CUP_ENTRANT{club->id, static_cast<std::int8_t>(club->continental_place), 0});
    }
    const int found = static_cast<int>(entrants.size());
    // Higher seed numbers come first and, within one seed, lower reputations. The round table
    // takes its newcomers from the front of this list, so the clubs at the back enter in later
    // rounds.
    std::stable_sort(entrants.begin(), entrants.end(), [](const CUP_ENTRANT& a, const CUP_ENTRANT& b) {
        if (a.seed != b.seed) return a.seed > b.seed;
        const CLUB* ca = database_tables().clubs.get(a.team);
        const CLUB* cb = database_tables().clubs.get(b.team);
        return (ca ? ca->reputation : 0) < (cb ? cb->reputation : 0);
    });
    // A short entry (a game whose seeding enters fewer clubs) still plays: the empty places, last in the
    // list, give their opponents walkovers, so that the cup never waits for ever.
    if (found < intertoto_entrants) {
        debug_text("intertoto_cup %d: %d of %d clubs entered; the empty places give walkovers", season_year, found,
                   intertoto_entrants);
        // With 57 clubs found, positions 57 to 59 become empty places, which fall among the eight
        // newcomers of the third round.
        entrants.resize(intertoto_entrants, CUP_ENTRANT{-1, 0, 0});
        return 0;
    }
    return 1;
}

int INTERTOTO_CUP::process_fixture(FIXTURE& f, MATCH_STATS_BLOCK* match_stats)
{
    // Fixtures of earlier seasons and those with home_goals of 253 or more add no coefficients,
    // but the base class still processes them.
    if (f.home_goals < 253 && f.year >= static_cast<std::uint16_t>(season_year)) add_match_coefficients(f);
    return CUP::process_fixture(f, match_stats);
}

void INTERTOTO_CUP::start_new_season()
{
    // Clearing the flag lets daily_update move the winners once more in the new season.
    winners_moved = 0;
    TABLE_CUP::start_new_season();
    // The Preliminary Round is drawn and its fixtures made on the day the season rolls over.
    if (!entrants.empty() && !round_table.empty()) schedule_round(0);
}

void INTERTOTO_CUP::move_winners()
{
    UEFA_CUP* uefa = running_uefa_cup();
    // The flag is set before the checks, so a failed move is reported once and not tried again
    // every day.
    winners_moved = 1;
    if (!uefa) {
        debug_text("intertoto_cup %d: the UEFA Cup is missing; the winners stay", season_year);
        REPORT_ERROR();
        return;
    }
    if (!uefa->takes_transfers(season_year)) {
        debug_text("intertoto_cup %d: the UEFA Cup's season has no transfer places; the winners stay", season_year);
        REPORT_ERROR();
        return;
    }
    // The winners go in behind the UEFA Cup's own clubs, three at most: with an own count of 80
    // they take places 80, 81 and 82. A refused club leaves the index alone, so the next winner is
    // offered the same place.
    int index = uefa->own_count();
    for (const CUP_ENTRANT& e : entrants) {
        if (index >= uefa->own_count() + 3) break;
        if (e.place != entrant_winner) continue;
        if (uefa->enter_transferred(index, club_at(e.team), marker_from_intertoto)) ++index;
    }
    uefa->rank_teams();
}

bool INTERTOTO_CUP::daily_update(const DATE& today, int evening)
{
    // The move runs before the base update, on the first daily call that finds all rounds played.
    if (winners_moved == 0 && !round_table.empty() && all_rounds_played == 1) move_winners();
    return TABLE_CUP::daily_update(today, evening);
}

// Returns 1 on success and -1 on bad data. The flag and the span change only after the value has
// passed both checks, and the span then moves on by the four bytes read.
int INTERTOTO_CUP::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    if (rest.size() < 4) {
        debug_text("intertoto_cup: the state file ends before its transfer flag");
        REPORT_ERROR();
        return -1;
    }
    const auto flag = load_le<std::int32_t>(rest.data());
    if (flag != 0 && flag != 1) {
        debug_text("intertoto_cup: transfer flag %d out of range", static_cast<int>(flag));
        return -1;
    }
    winners_moved = flag;
    rest = rest.subspan(4);
    return 1;
}

void INTERTOTO_CUP::save_extra_to_disk(std::vector<std::uint8_t>& out)
{
    // This must stay the same four little-endian bytes that load_extra_from_disk reads, or
    // whatever follows in the state file is misread.
    append_le(out, winners_moved);
}

// The last round ends with three winners and not a single champion, and this override records
// none.
void INTERTOTO_CUP::record_winners() {}

int INTERTOTO_CUP::update_staff_records(CLUB* team, int fate, int, std::uint8_t*, const FIXTURE* fixture, MATCH_STATS_BLOCK*)
{
    if (!team) return 0;
    const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
    const int round = fixture ? static_cast<int>(fixture->round_key) : 0;
    // Narrowing to eight bits makes a fate of 255 equal to -1, which shares the knocked-out case
    // with 2.
    const std::int8_t f = static_cast<std::int8_t>(fate);
    const std::int16_t played = fixture ? static_cast<std::int16_t>(round_index_base(fixture->round_code)) : 0;
    switch (f) {
    case 0:
        // Rounds 0 to 3 give the percentages 1, 25, 50 and 75, as the integer division drops the
        // fraction.
        staff.add_qualification(*team, id(), 0, cup_round_code(round + 1), static_cast<std::uint8_t>(round * 99 / 4 + 1));
        break;
    case 1:
        staff.add_qualification(*team, ::UEFA_CUP, 0, 10,
                                static_cast<std::uint8_t>(compose_percent_step(60, 100, static_cast<std::int16_t>(round), 5)));
        // set_teams picks clubs by this field, so a club sent on to the UEFA Cup no longer counts
        // as an Intertoto entrant.
        team->continental_comp_id = ::UEFA_CUP;
        break;
    case 2:
    case -1:
        staff.add_knocked_out(*team, id(), 0, played,
                              static_cast<std::uint8_t>(compose_percent_step(20, 80, static_cast<std::int16_t>(round), 5)));
        team->continental_comp_id = -1;
        break;
    default: break;
    }
    return 0;
}

void INTERTOTO_CUP::describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                                       std::int16_t next_round, std::int32_t value, int performance, int full_text,
                                       COMP_TEXT& text)
{
    // Only fate 1 with a fixture at hand has its own wording here.
    if (fate != 1 || !fixture)
        return COMP::describe_team_fate(team, fate, stage, round, fixture, next_round, value, performance, full_text, text);
    if (full_text) return compose_cup_result_text(team, *fixture, performance, 0, 10, text);
    const news_text::NAME club = news_text::club_short(news_text::club(team));
    const CLUB_COMP* uefa = database_tables().comps.get(::UEFA_CUP);
    const news_text::NAME cup = news_text::comp_short(uefa);
    // The four braces take the grammar strings in order, club twice and then cup twice; the two
    // names for the %s marks follow them.
    news_text::set(text, "{}<%s - Team Name>{} qualify for {}<%s - Competition Name>{}", club.grammar, club.grammar,
                   cup.grammar, cup.grammar, club.text, cup.text);
    text.add_hot_word(club.text, link_club, team);
    if (uefa) text.add_hot_word(cup.text, link_competition, uefa->id);
}

bool INTERTOTO_CUP::is_original_fixture(const FIXTURE&, int) { return false; }

}  // namespace eurocomp
