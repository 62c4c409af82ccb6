// The clock of the national squads: the daily look two weeks ahead, the fixture hook that picks or extends
// the squads, the call-ups per club that move club matches, and what an international match leaves behind.
#include <algorithm>
#include <array>
#include <cstring>

#include "base/blob_list.h"
#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/comp/national/national_teams.h"
#include "code/database/game_state.h"
#include "code/database/records/club_squad.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/calendar_calls.h"
#include "code/services/played_match.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

namespace {

DATABASE_TABLES& db() { return database_tables(); }

DATE date_of(const FIXTURE& f) { return DATE::DATE_from_day_of_year(static_cast<std::int16_t>(f.day), f.year); }

// The sign is tested first, so that a match without a competition does not equal a FRIENDLY index
// that is itself negative.
bool is_friendly(std::int32_t comp)
{
    return comp >= 0 && (comp == FRIENDLY || service<FRIENDLY_CALLS>().is_friendly(comp));
}

}  // namespace

// Counts the side's fixtures from one date to the other and, when a list is given, adds them to
// it. The count does not depend on the list, which may be null. A negative level takes matches of
// any level and goes to the fixture manager as 255. Without a fixture manager the answer is 0.
int side_fixtures(std::int32_t side, const DATE& from, const DATE& to, int level, BLOB_LIST* list)
{
    if (!fixture_manager) return 0;
    int count = fixture_manager->get_fixtures(from.day, from.year, to.day, to.year, side, list, -1, -2,
                                              static_cast<std::uint8_t>(level < 0 ? 255 : level));
    // 'B' and under-21 internationals are filed under their competitions.
    for (const std::int32_t comp : {_B__INTERNATIONAL, UNDER_21_INTERNATIONAL}) {
        // A competition the database lacks has a negative index; passed on, it would look like the
        // -1 with which the first query names no competition.
        if (comp < 0) continue;
        BLOB_LIST found;
        fixture_manager->get_fixtures(from.day, from.year, to.day, to.year, -1, &found, comp);
        for (BLOB_NODE* node = found.head; node; node = node->next) {
            const auto* f = static_cast<const FIXTURE*>(node->item());
            if (f->home_id != side && f->away_id != side) continue;
            // The level compared is that of the side asked for, which may be at home or away.
            if (level >= 0 && (f->home_id == side ? f->home_level : f->away_level) != level) continue;
            ++count;
            if (list) list->add(f, sizeof(FIXTURE));
        }
    }
    return count;
}

namespace {

// The senior fixture with its companion marks: a 'B' match of the two nations or a match of their under-21
// sides on the day before, found in the calendar when the fixture itself does not carry the mark.
FIXTURE with_companions(const FIXTURE& fixture)
{
    FIXTURE f = fixture;
    const CLUB* home = db().clubs.get(f.home_id);
    const CLUB* away = db().clubs.get(f.away_id);
    // Returned as it came when there is nothing to look for: a youth match, a 'B' match (level 0),
    // or a fixture that already carries one of the marks (1 for a 'B' companion, 2 for an under-21
    // one).
    if (!fixture_manager || !home || !away || is_national_youth_team(home) || f.home_level == 0 || (f.fixture_flags & 3)) return f;
    const DATE before = date_of(f).subtract_days(1);
    BLOB_LIST found;
    side_fixtures(home->id, before, before, 0, &found);
    // The search was made for the home nation's side, so finding the other nation at either end is
    // enough; the companion may be played at the other nation's ground.
    for (BLOB_NODE* node = found.head; node; node = node->next)
        if (const auto* b = static_cast<const FIXTURE*>(node->item()); b->home_id == away->id || b->away_id == away->id) f.fixture_flags |= 1;
    const NATION* hn = db().nations.get(nation_of_side(*home));
    const NATION* an = db().nations.get(nation_of_side(*away));
    const CLUB* h21 = hn ? get_national_under_21_team(hn) : nullptr;
    const CLUB* a21 = an ? get_national_under_21_team(an) : nullptr;
    // The 'B' match goes first: once mark 1 is set the under-21 sides are not searched, so this
    // function sets at most one of the two marks.
    if (!(f.fixture_flags & 1) && h21 && a21) {
        BLOB_LIST youth;
        side_fixtures(h21->id, before, before, -1, &youth);
        for (BLOB_NODE* node = youth.head; node; node = node->next)
            if (const auto* y = static_cast<const FIXTURE*>(node->item()); y->home_id == a21->id || y->away_id == a21->id) f.fixture_flags |= 2;
    }
    return f;
}

// Playing for the nation of his second nationality makes it his first.
void take_up_nationality(STAFF& p, std::int32_t nation)
{
    // The two nations change places, so nothing is lost: nations 5 and 9 become 9 and 5 after a
    // match for 9. A further match for 9 then changes nothing.
    if (p.second_nation != nation || p.nation == nation) return;
    const RECORD_LINK first = p.nation;
    p.nation = nation;
    p.second_nation = first;
}

}  // namespace

// Brings players of the same club together, which record_call_ups needs to count them in one walk.
// Players with a club come first by club index, within a club those without the 'B' bit before
// those with it, and empty places and players without a club go last. The sort is stable, so
// equals keep their order.
void sort_squad_slots(CLUB& side)
{
    const DATABASE_TABLES& t = db();
    // Sorted in a copy: the record's places are packed.
    std::array<RECORD_LINK, squad_places> squad;
    std::memcpy(squad.data(), side.squad, sizeof side.squad);
    std::stable_sort(squad.begin(), squad.end(), [&](RECORD_LINK a, RECORD_LINK b) {
        const STAFF* x = t.staff.get(a);
        const STAFF* y = t.staff.get(b);
        const bool xc = x && x->club >= 0, yc = y && y->club >= 0;
        if (xc != yc) return xc;
        // Two places without a club are equal; returning false keeps the ordering valid and stops
        // x and y from being read when they may be null.
        if (!xc) return false;
        if (x->club != y->club) return x->club < y->club;
        return (x->flag_bits & squad_bit_b) < (y->flag_bits & squad_bit_b);
    });
    std::memcpy(side.squad, squad.data(), sizeof side.squad);
}

// Looks first at the matches look_ahead_days away: squads are picked or extended, call-ups noted
// per club, and then club matches moved. Next come tomorrow's 'B' and under-21 matches that still
// lack a squad. The rest is upkeep: ended duties, players grown too old, rankings, old call-up
// records and queued news.
void NATIONAL_TEAMS::daily_update(const DATE& today)
{
    const DATE ahead = today.add_days(look_ahead_days);
    const int month = today.get_month(), day = today.get_day_of_month();
    // Months count from 0, so the pools are rebuilt on 1 January, 15 April and 1 August, before
    // that day's fixtures are looked at.
    if ((month == 0 && day == 1) || (month == 3 && day == 15) || (month == 7 && day == 1)) build_candidate_pools();
    bool any = false;
    if (fixture_manager) {
        for (int part = 0; part < fixture_parts; ++part)
            for (int group = 0; group < 2; ++group) {
                BLOB_LIST* list = FIXTURE_MANAGER::get_day_fixture_list(ahead, part, group);
                if (!list) continue;
                // The fixtures are copied with their companion marks added, so the marks do not
                // reach the calendar's own records and the loop below does not walk the calendar's
                // list while squads change.
                std::vector<FIXTURE> fixtures;
                for (BLOB_NODE* node = list->head; node; node = node->next)
                    fixtures.push_back(with_companions(*static_cast<const FIXTURE*>(node->item())));
                for (const FIXTURE& f : fixtures) {
                    any = true;
                    // This must come before the call-ups are recorded, since record_call_ups
                    // counts whoever stands in the squad at that moment.
                    check_fixture(f);
                    const CLUB* home = db().clubs.get(f.home_id);
                    const CLUB* away = db().clubs.get(f.away_id);
                    if (!home || !away || !is_national_team(home) || !is_national_team(away)) continue;
                    // Tournament squads are away by their duty records; companions count with their senior match.
                    if (is_international_tournament(f.comp_id) || is_national_youth_team(home) || f.home_level == 0) continue;
                    record_call_ups(*home, 0, f);
                    record_call_ups(*away, 0, f);
                    if (f.fixture_flags & 2) {
                        const NATION* hn = db().nations.get(nation_of_side(*home));
                        const NATION* an = db().nations.get(nation_of_side(*away));
                        // The senior fixture is handed over for the under-21 side too;
                        // record_call_ups itself moves the date to the day before.
                        if (CLUB* h = hn ? get_national_under_21_team(hn) : nullptr) record_call_ups(*h, 0, f);
                        if (CLUB* a = an ? get_national_under_21_team(an) : nullptr) record_call_ups(*a, 0, f);
                    } else if (f.fixture_flags & 1) {
                        record_call_ups(*home, 1, f);
                        record_call_ups(*away, 1, f);
                    }
                }
            }
    }
    // Run once after all of the day's matches: a club's total adds up players called by several
    // nations, and an earlier run would see part of it. Two called by one nation and one by
    // another make 3, which passes the limit of 2, while neither does so alone.
    if (any) rearrange_club_fixtures(ahead);
    // A companion match arranged after its senior match's look-ahead gets its squad the day before.
    if (fixture_manager) {
        const DATE tomorrow = today.add_days(1);
        for (const std::int32_t comp : {_B__INTERNATIONAL, UNDER_21_INTERNATIONAL}) {
            if (comp < 0) continue;
            BLOB_LIST found;
            fixture_manager->get_fixtures(tomorrow.day, tomorrow.year, tomorrow.day, tomorrow.year, -1, &found, comp);
            std::vector<FIXTURE> fixtures;
            for (BLOB_NODE* node = found.head; node; node = node->next) fixtures.push_back(*static_cast<const FIXTURE*>(node->item()));
            for (const FIXTURE& f : fixtures) {
                const CLUB* home = db().clubs.get(f.home_id);
                const CLUB* away = db().clubs.get(f.away_id);
                if (!home || !away || !is_national_team(home) || !is_national_team(away) || f.home_goals != unplayed_goals) continue;
                // A match in these competitions between senior sides at another level fits neither
                // squad and is passed over.
                const int kind = f.home_level == 0 ? squad_b : is_national_youth_team(home) ? squad_under_21 : -1;
                if (kind < 0) continue;
                for (const CLUB* side : {home, away}) {
                    const std::int32_t nation = nation_of_side(*side);
                    const NATIONAL_TEAM_ENTRY* e = get_entry(nation);
                    // A squad is picked if none was set (min_size 0) or the last one ended before
                    // today; one still running is kept, so squads chosen at the look-ahead are not
                    // picked again.
                    if (e && (e->squads[kind].min_size == 0 || DATE(e->squads[kind].end) < today))
                        select_squad(nation, kind, today, &f, 0);
                }
            }
        }
    }
    // The day is compared for equality, so a duty goes on its expiry day itself and the update has
    // to run each day.
    std::erase_if(duty_list_, [&](const TOURNAMENT_DUTY& d) { return d.expiry == today.day; });
    // A youth squad kept between its matches loses a player on the day he grows past its oldest age (the squad
    // is otherwise only released around its senior side's next match, which may be months away).
    for (std::size_t n = 0; n < entries_.size(); ++n) {
        const NATION* nation = db().nations.get(static_cast<std::int32_t>(n));
        CLUB* youth = nation ? get_national_under_21_team(nation) : nullptr;
        if (!youth) continue;
        for (std::size_t at = 0; at < sizeof(youth->squad) / sizeof(youth->squad[0]); ++at) {
            const RECORD_LINK link = youth->squad[at];
            // The age limit is the one check_national_squads applies: a player of 23 stays, one of
            // 24 goes.
            if (STAFF* p = db().staff.get(link); p && p->national_side == youth->id && p->age > 23) drop_from_squad(*youth, *p, -1);
        }
    }
    rankings_.monthly_update(today);
    // Old records do no harm in the meantime, because get_call_ups reads just the days around the
    // date it is asked about; the clearing on days such as 70 and 140 merely saves room.
    if (today.day % 70 == 0) purge_call_up_records(today);
    if (!qualified_queue_.empty()) send_qualified_news();
}

// Keeps the nation's present squad for one more match when it is recent enough, and otherwise has
// a new one selected. A squad is recent when its end lies ahead or at most look_ahead_days back,
// so matches close together are played by the same players.
void NATIONAL_TEAMS::extend_or_select(std::int32_t nation, int kind, const FIXTURE& fixture, const DATE& today)
{
    NATIONAL_TEAM_ENTRY* e = get_entry(nation);
    if (!e) return;
    NATIONAL_SQUAD_BLOCK& block = e->squads[kind];
    const DATE end = block.end;
    const DATE match_date = date_of(fixture);
    const bool olympic = fixture.comp_id >= 0 && fixture.comp_id == FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES;
    // The under-21 block can hold an Olympic squad; for a match outside that tournament it is not
    // extended but selected anew.
    const bool fresh = kind == squad_under_21 && !olympic && is_olympic_squad(nation);
    if (!fresh && block.min_size != 0 && today.days_since(end) <= look_ahead_days) {
        block.start = today;
        // The end moves forward, not back. For a senior match on day 100 the senior squad runs to
        // day 100 and the squad of its companion match, played the day before, to day 99.
        if (match_date > end) block.end = kind == squad_senior ? match_date : match_date.subtract_days(1);
        return;
    }
    select_squad(nation, kind, today, &fixture, 0);
}

// Settles the squads both nations need for one match: the senior squad for a senior match, and
// with it the 'B' or under-21 squad its mark asks for. A match already played, or one outside the
// days from today to look_ahead_days ahead, is left alone. Calling it again for the same match
// extends the squad instead of picking another, as extend_or_select finds it still running.
void NATIONAL_TEAMS::check_fixture(const FIXTURE& given)
{
    const FIXTURE fixture = with_companions(given);
    const CLUB* home = db().clubs.get(fixture.home_id);
    const CLUB* away = db().clubs.get(fixture.away_id);
    if (!home || !away || !is_national_team(home) || !is_national_team(away)) return;
    const bool home_youth = is_national_youth_team(home) != 0;
    // A companion match that carries its own mark is left to its senior fixture, which settles
    // both squads; handling it here as well would do the work twice.
    if (fixture.home_level == 0 && (fixture.fixture_flags & 1)) return;
    if (home_youth && (fixture.fixture_flags & 2)) return;
    if (fixture.home_goals != unplayed_goals) return;
    const DATE today = game_state().today;
    const DATE match_date = date_of(fixture);
    if (today < match_date.subtract_days(look_ahead_days) || match_date < today) return;
    const std::int32_t nations[2] = {nation_of_side(*home), nation_of_side(*away)};
    for (int side = 0; side < 2; ++side) {
        const std::int32_t nation = nations[side];
        if (!get_entry(nation)) continue;
        if (!home_youth && fixture.home_level != 0) {
            extend_or_select(nation, squad_senior, fixture, today);
            // Done for both nations while the first side is handled, and not when an under-21
            // companion is due, since that match needs its squad.
            if (side == 0 && !(fixture.fixture_flags & 2))
                for (const std::int32_t n : nations) release_overage_players(n);
        }
        if (fixture.fixture_flags & 1) extend_or_select(nation, squad_b, fixture, today);
        else if ((fixture.fixture_flags & 2) || home_youth) extend_or_select(nation, squad_under_21, fixture, today);
    }
    // Duplicates are removed after the loop, when the squads of both nations are settled.
    for (const std::int32_t n : nations) remove_duplicate_squad_entries(n);
}

// Adds up the players called from the club on the day before, the day itself and the day after.
// With 2 called for a Tuesday and 1 for the Wednesday, both days give 3. A club index outside the
// table gives 0.
int NATIONAL_TEAMS::get_call_ups(std::int32_t club, const DATE& date) const
{
    if (club < 0 || static_cast<std::size_t>(club) >= club_call_ups_.size()) return 0;
    int count = 0;
    const DATE first = date.subtract_days(1), last = date.add_days(1);
    for (const CALL_UP_DAY& d : club_call_ups_[static_cast<std::size_t>(club)]) {
        const DATE on = d.date;
        if (!(on < first) && !(last < on)) count += d.count;
    }
    return count;
}

// A club match may stand on a date if neither club has more than 2 players called up around it.
// The exempt matches and the limit of 2 are the same in rearrange_club_fixtures; changed in one
// place alone, a match could be moved for a reason that does not bar its new date.
bool NATIONAL_TEAMS::fixture_date_allowed(const FIXTURE& fixture) const
{
    if (is_friendly(fixture.comp_id) || fixture.kind == 1 || fixture.kind == 9) return true;
    const DATE date = date_of(fixture);
    return get_call_ups(fixture.home_id, date) <= 2 && get_call_ups(fixture.away_id, date) <= 2;
}

// Adds the side's players to the call-up days of their clubs. The places are sorted by club first,
// so each club forms one run and is recorded when its run ends. With b_flag set the 'B' players of
// the side are counted, otherwise those without the 'B' bit. A second call for the same match
// would count its players twice.
void NATIONAL_TEAMS::record_call_ups(const CLUB& side, int b_flag, const FIXTURE& fixture)
{
    DATABASE_TABLES& t = db();
    CLUB& squad_side = t.clubs[side.id];
    sort_squad_slots(squad_side);
    // For youth and 'B' squads the fixture is the senior match, and their own match is the day
    // before it.
    const DATE date = is_national_youth_team(&side) || b_flag ? date_of(fixture).subtract_days(1) : date_of(fixture);
    const std::uint8_t other_bit = b_flag ? squad_bit_senior : squad_bit_b;
    const auto record = [&](std::int32_t club, int count) {
        // This also swallows the empty run before the first player and the run of players without
        // a club.
        if (count <= 0 || club < 0 || static_cast<std::size_t>(club) >= club_call_ups_.size()) return;
        const NATION* nation = t.nations.get(t.clubs[club].nation);
        // Clubs of a nation whose selection_flags are 0, and clubs of Brazil, get no records here,
        // so these call-ups neither bar nor move their matches.
        if (!nation || nation->selection_flags == 0 || (BRAZIL >= 0 && nation->id == BRAZIL)) return;
        std::vector<CALL_UP_DAY>& days = club_call_ups_[static_cast<std::size_t>(club)];
        for (CALL_UP_DAY& d : days)
            if (DATE(d.date) == date) {
                // Call-ups by several sides for one date share a record; the sum stops at 255, as
                // the count is a single byte and would otherwise wrap to a small number.
                d.count = static_cast<std::uint8_t>(std::min(255, d.count + count));
                return;
            }
        CALL_UP_DAY day{};
        day.date = date;
        day.count = static_cast<std::uint8_t>(std::min(255, count));
        // Inserted behind the last earlier date, so the days stay in date order.
        days.insert(std::upper_bound(days.begin(), days.end(), date, [](const DATE& a, const CALL_UP_DAY& b) { return a < DATE(b.date); }), day);
    };
    std::int32_t club = -1;
    int count = 0;
    for (std::size_t at = 0; at < sizeof(squad_side.squad) / sizeof(squad_side.squad[0]); ++at) {
        const RECORD_LINK link = squad_side.squad[at];
        // An empty place, or a generated player behind the staff table, belongs to no run.
        if (link < 0 || link >= t.staff.count) continue;
        const STAFF& p = t.staff[link];
        if (p.flag_bits & other_bit) continue;
        if (p.club != club) {
            // The run that just ended is written before the new one starts: clubs 7, 7, 7, 12
            // record 3 for club 7 here and 1 for club 12 after the loop.
            record(club, count);
            club = p.club;
            count = 0;
        }
        ++count;
    }
    // The last run has no following player to end it, so it is written here.
    record(club, count);
}

void NATIONAL_TEAMS::rearrange_club_fixtures(const DATE& date)
{
    if (!fixture_manager) return;
    const DATE first = date.subtract_days(1), last = date.add_days(1);
    for (std::size_t c = 0; c < club_call_ups_.size(); ++c) {
        // Clubs without records are passed over before the sum is made, which keeps the walk over
        // the whole club table cheap.
        if (club_call_ups_[c].empty() || get_call_ups(static_cast<std::int32_t>(c), date) <= 2) continue;
        // Only a club with a domestic match around the date loses it; friendlies and its international club
        // matches keep their dates.
        const CLUB& club = db().clubs[static_cast<std::int32_t>(c)];
        BLOB_LIST found;
        fixture_manager->get_fixtures(first.day, first.year, last.day, last.year, club.id, &found, -1, -2, 1);
        bool domestic = false;
        for (BLOB_NODE* node = found.head; node && !domestic; node = node->next) {
            const FIXTURE& f = *static_cast<const FIXTURE*>(node->item());
            const CLUB_COMP* comp = db().comps.get(f.comp_id);
            domestic = !is_friendly(f.comp_id) && f.kind != 1 && f.kind != 9 && comp && comp->nation >= 0;
        }
        // One call per club, however many of its matches fall on the three days.
        if (domestic) fixture_manager->move_club_fixtures_for_duty(club.id, date);
    }
}

void NATIONAL_TEAMS::purge_call_up_records(const DATE& today)
{
    for (std::vector<CALL_UP_DAY>& days : club_call_ups_) {
        // Today's records stay; just those of earlier days go.
        std::erase_if(days, [&](const CALL_UP_DAY& d) { return DATE(d.date) < today; });
        if (days.empty()) days.shrink_to_fit();
    }
}

// Books an international in two passes. The first compares those fielded with the squads and adds
// to the totals that check_national_squads reads; the second updates matches played, nationality,
// caps and goals, ends the squad's confirmation and sends the news. A match with a club side in it
// is ignored.
void NATIONAL_TEAMS::after_match(const FIXTURE& fixture, const PLAYED_MATCH& match)
{
    DATABASE_TABLES& t = db();
    const CLUB* sides[2] = {t.clubs.get(fixture.home_id), t.clubs.get(fixture.away_id)};
    if (!sides[0] || !sides[1] || !is_national_team(sides[0]) || !is_national_team(sides[1])) return;
    const std::int32_t comp = fixture.comp_id;
    ++fielded_.matches;
    for (int s = 0; s < 2; ++s) {
        int fielded = 0;
        for (const PLAYED_MATCH_LINE& line : match.lines[s]) {
            const STAFF* p = t.staff.get(line.person);
            if (!p) continue;
            ++fielded;
            // A generated player (behind the people table) fills a short squad for this match only.
            if (p->national_side != sides[s]->id && line.person < t.staff.count) ++fielded_.strangers;
        }
        fielded_.players += fielded;
        if (fielded == 0) ++fielded_.empty_sides;
    }
    // Olympic matches count nothing: no ranking, caps or matches played.
    const bool counted = !(comp >= 0 && comp == FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES);
    const bool b_match = comp >= 0 && comp == _B__INTERNATIONAL;
    const bool youth_match = comp >= 0 && comp == UNDER_21_INTERNATIONAL;
    // A match gives caps if it is neither a 'B' nor an under-21 international and neither side is
    // a youth side, whatever the competition.
    const bool capped = !b_match && !youth_match && !is_national_youth_team(sides[0]) && !is_national_youth_team(sides[1]);
    if (capped && counted) rankings_.rate_match(fixture);
    const DATE today = game_state().today;
    for (int s = 0; s < 2; ++s) {
        const std::int32_t nation = nation_of_side(*sides[s]);
        NATIONAL_TEAM_ENTRY* e = get_entry(nation);
        if (!e) continue;
        // The count stops at 32767 instead of overflowing.
        if (counted && e->matches_played < 32767) ++e->matches_played;
        for (int k = 0; counted && k < played_match_lines; ++k) {
            const PLAYED_MATCH_LINE& line = match.lines[s][k];
            STAFF* p = t.staff.get(line.person);
            // Generated players, numbered behind the staff table, collect no caps or goals.
            if (!p || p->id >= t.staff.count) continue;
            // The first lines are the starters, who count in any case; a later line is a
            // substitute and counts if he came on.
            if (k >= played_match_starters && line.minute_on == played_minute_none) continue;
            if (!capped) {
                // An under-21 match settles the player's nationality without a cap; a 'B' match
                // does neither.
                if (youth_match) take_up_nationality(*p, nation);
                continue;
            }
            // Tested before the cap is added, so the nationality change and the first-cap record
            // happen once; the other side is passed as the opponent.
            if (p->international_caps == 0) {
                take_up_nationality(*p, nation);
                service<STAFF_RECORD_SERVICES>().add_first_cap(*p, *sides[1 - s]);
            }
            if (p->international_caps < 255) ++p->international_caps;
            // A negative goal figure counts as 0 and the total stops at 255: 254 and 3 more give
            // 255.
            p->international_goals = static_cast<std::uint8_t>(std::min(255, p->international_goals + std::max<int>(0, line.goals)));
        }
        // The squad's last match ends its confirmation.
        const int level = s == 0 ? fixture.home_level : fixture.away_level;
        const int kind = level == 0 ? squad_b : is_national_youth_team(sides[s]) ? squad_under_21 : squad_senior;
        // A squad whose end was moved on to a later match keeps its confirmation.
        if (DATE(e->squads[kind].end) == today) e->squads[kind].confirmed = 0;
        send_match_news(*sides[s], fixture, match, s, match.captain[s]);
    }
}
