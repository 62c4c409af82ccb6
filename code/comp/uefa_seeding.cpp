// The European coefficients: the table, its file, the yearly coefficients and place counts, the daily work,
// the nations' points, the English applicants, the domestic cups' beaten semi-finalists and the qualifiers news.
#include "code/comp/manager_slot.h"
#include "code/comp/uefa_seeding.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/comp_text.h"
#include "base/os.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_util.h"
#include "code/comp/squad_manager.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/db_files.h"
#include "code/database/records/place_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"

// Ranks the European nations by coefficient and turns each ranking position into a number of club
// places for the coming season. The yearly run goes through update and yearly_update in a fixed
// order: rank, place counts, candidate list, club entry, news. Ranking sorts the entries array and
// writes each nation's position into its national side's continental_place, which
// add_nation_points later uses as an index back into that array. The daily run sends Intertoto
// news to human managers and starts squad registration phases. State is saved as raw bytes, and a
// load checks the whole file before it changes the object.
UEFA_SEEDING* uefa_seeding = nullptr;

namespace {

const char* const seeding_file_name = "uefa_seeding.tmp";
// The year 2001 is a special case in three places: the history is not shifted, Intertoto and extra
// UEFA Cup places follow fixed nations, and registration phase 3 is not started.
constexpr int uefa_seeding_first_season = 2001;
// The packed structs are written to the file as they lie in memory, 18 bytes an entry and 12 * 50
// = 600 bytes for the semi-finalists. A change to either struct therefore changes the file format.
constexpr std::size_t entry_bytes = sizeof(NATION_COEFFICIENT);
constexpr std::size_t semi_final_bytes = sizeof(CUP_SEMI_FINALISTS) * uefa_semi_final_records;

// A null nation counts as outside Europe, so callers may pass the result of a failed lookup.
bool in_europe(const NATION* nation)
{
    if (!nation) return false;
    const std::int32_t continent = nation->continent;
    return is_named(continent, EUROPE);
}

struct PLACES {
    int champions_league;
    int uefa_cup;
};

// Takes the zero-based position in the sorted table, so r <= 2 covers the top three nations. The
// seventh nation has r = 6 and gets 2 Champions League and 4 UEFA Cup places. A UEFA Cup value of
// -1, from position 50 on, is a signal to set_place_counts and not a count.
PLACES places_by_position(int r)
{
    if (r <= 2) return {4, 3};
    if (r <= 5) return {3, 3};
    if (r <= 7) return {2, 4};
    if (r <= 14) return {2, 2};
    if (r <= 20) return {1, 3};
    if (r <= 47) return {1, 2};
    if (r <= 49) return {0, 1};
    return {0, -1};
}

}  // namespace

bool is_placed(const CLUB* club) { return club && club->continental_comp_id != -1; }

UEFA_SEEDING::UEFA_SEEDING()
{
    // Filling with 0xFF bytes makes each 32-bit field -1, the mark of a free record. It comes
    // before the load because a failed load leaves the object as it was.
    std::memset(cup_semi_finalists, 0xFF, sizeof cup_semi_finalists);
    if (load_from_disk()) return;
    // Year 0 differs from the current game year, so the next update with a clear flag does the
    // yearly work.
    year = 0;
    entry_count = 0;
    DATABASE_TABLES& t = database_tables();
    for (const NATION& nation : t.nations.counted()) {
        if (!in_europe(&nation)) continue;
        if (entry_count >= uefa_max_entries) {
            // The table takes 60 nations; a further one is left out.
            REPORT_ERROR();
            break;
        }
        NATION_COEFFICIENT& e = entries[entry_count++];
        e = NATION_COEFFICIENT{};
        e.nation = nation.id;
        e.nation_record = nation.id;
    }
}

// The index found holds only until the next yearly sort, which reorders the entries.
int UEFA_SEEDING::entry_of(std::int32_t nation) const
{
    for (int i = 0; i < entry_count; ++i)
        if (entries[i].nation == nation) return i;
    return -1;
}

void UEFA_SEEDING::update(int flag)
{
    const DATE today = game_state().today;
    if (flag) {
        daily_update(today);
        return;
    }
    if (today.year == static_cast<std::uint16_t>(year)) return;
    // The year is stored before the yearly steps because they read it to recognise the first
    // season. It also stops a second run in the same calendar year.
    year = static_cast<std::int16_t>(today.year);
    yearly_update();
}

// The order matters: place counts depend on the sorted positions, and the entry steps come after
// the counts are set. An empty candidate list is reported and enters no clubs, but the news step
// still runs.
void UEFA_SEEDING::yearly_update()
{
    update_coefficients();
    set_place_counts();
    std::vector<EUROPEAN_CANDIDATE> list = build_candidates();
    if (list.empty()) {
        REPORT_ERROR();
    } else {
        enter_champions_league(list);
        enter_uefa_cup(list);
        enter_intertoto_cup(list);
    }
    send_qualifiers_news();
}

void UEFA_SEEDING::update_coefficients()
{
    DATABASE_TABLES& t = database_tables();
    // In the first season the history stays as the database gives it, since no played season
    // exists to add.
    const bool shift = year != uefa_seeding_first_season;
    for (int i = 0; i < entry_count; ++i) {
        NATION_COEFFICIENT& e = entries[i];
        NATION* nation = t.nations.get(e.nation);
        // A nation missing from the table keeps zeros here and so ends with coefficient 0.
        double history[6] = {};
        if (nation) std::memcpy(history, nation->coefficient_history, sizeof history);
        if (shift) {
            const std::uint8_t entered = e.clubs_entered;
            const std::int16_t points = e.season_points;
            // Drops the oldest season and frees slot 5 for the one just ended. The value is points
            // per club entered: 30 points from 4 clubs give 7.5. A nation that entered no club
            // gets 0, which avoids a division by zero.
            for (int k = 0; k < 5; ++k) history[k] = history[k + 1];
            history[5] = entered ? static_cast<double>(points) / entered : 0.0;
            if (nation) std::memcpy(nation->coefficient_history, history, sizeof history);
        }
        long double sum = 0;
        // Slots 0 to 4 are summed, so the season just put in slot 5 first counts a year later,
        // when the shift has moved it to slot 4.
        for (int k = 0; k < 5; ++k) sum += history[k];
        e.coefficient = static_cast<float>(sum);
        // The tallies are cleared after they went into the history and before this year's clubs
        // are entered, so the new season starts from zero.
        e.season_points = 0;
        e.clubs_entered = 0;
    }
    // Equal coefficients keep their table order.
    std::stable_sort(entries, entries + entry_count, [](const NATION_COEFFICIENT& a, const NATION_COEFFICIENT& b) {
        const float x = a.coefficient, y = b.coefficient;
        return x > y;
    });
    for (int r = 0; r < entry_count; ++r) {
        const std::int32_t id = entries[r].nation;
        // This back link lets add_nation_points find the entry without a search. It has to be
        // rewritten after each sort, because the positions move.
        if (CLUB* side = get_national_team(t.nations.get(id))) side->continental_place = static_cast<std::uint8_t>(r);
    }
}

void UEFA_SEEDING::set_place_counts()
{
    const bool first = year == uefa_seeding_first_season;
    // Counts just the nations that reach the general Intertoto rule below. Nations with a fixed
    // number do not use up a step, so the limits 16 and 43 are not table positions.
    int k = 0;
    for (int r = 0; r < entry_count; ++r) {
        NATION_COEFFICIENT& e = entries[r];
        const std::int32_t n = e.nation;
        const PLACES p = places_by_position(r);
        e.champions_league_places = static_cast<std::uint8_t>(p.champions_league);
        // The test keeps -1 from being stored in an unsigned byte as 255. Below position 49 the
        // stored count stays as it was, except that Liechtenstein and San Marino are set to 0.
        if (p.uefa_cup >= 0) e.uefa_cup_places = static_cast<std::uint8_t>(p.uefa_cup);
        else if (is_named(n, LIECHTENSTEIN) || is_named(n, SAN_MARINO)) e.uefa_cup_places = 0;
        int intertoto = 0;
        if (is_named(n, MOLDOVA) || is_named(n, SAN_MARINO) || is_named(n, ANDORRA) || is_named(n, BOSNIA_HERZEGOVINA) ||
            is_named(n, LIECHTENSTEIN))
            intertoto = 0;
        else if (is_named(n, SCOTLAND)) intertoto = 1;
        else if (first && is_named(n, FRANCE)) intertoto = 4;
        else if (first && is_named(n, GERMANY)) intertoto = 3;
        else if (first && (is_named(n, PORTUGAL) || is_named(n, NORWAY) || is_named(n, SPAIN) || is_named(n, RUSSIA)))
            intertoto = 0;
        else if (!first && is_named(n, ENGLAND)) intertoto = 1;
        else if (first && is_named(n, ITALY)) intertoto = 1;
        else {
            // The first 16 nations counted get 2 places, the next 27 get 1 and the rest none. If
            // one nation with a fixed number stands among the top 17, the nation in 17th place has
            // k = 15 and still gets 2.
            intertoto = k < 16 ? 2 : k < 43 ? 1 : 0;
            ++k;
        }
        e.intertoto_places = static_cast<std::uint8_t>(intertoto);
    }
    // Three nations get one more UEFA Cup place.
    int extra[3] = {-1, -1, -1};
    // After the first season the three extra places are drawn at random. The first season names
    // its nations and falls back to the draw when one of them has no entry.
    bool drawn = !first;
    if (first) {
        const std::int32_t named[3] = {FINLAND, SLOVAKIA, BELARUS};
        // A negative id means the name did not resolve, so it is not looked up.
        for (int i = 0; i < 3; ++i) extra[i] = named[i] >= 0 ? entry_of(named[i]) : -1;
        if (extra[0] < 0 || extra[1] < 0 || extra[2] < 0) {
            REPORT_ERROR();
            drawn = true;
        }
    }
    if (drawn) {
        // Three different positions, none of them Italy's; with fewer than four nations there are not three
        // such positions, and none is given.
        const int italy = ITALY >= 0 ? entry_of(ITALY) : -1;
        const int usable = entry_count - (italy >= 0 ? 1 : 0);
        // Without this check the loop below could never find three different positions and would
        // not end.
        if (usable < 3) return;
        // A clash redraws all three positions, not just the one that clashed.
        do {
            for (int& x : extra) x = random_number(entry_count);
        } while (extra[0] == extra[1] || extra[0] == extra[2] || extra[1] == extra[2] || extra[0] == italy ||
                 extra[1] == italy || extra[2] == italy);
    }
    for (int x : extra) ++entries[x].uefa_cup_places;
}

// Relies on the position that update_coefficients stored in the national side. The points are
// signed and may lower the total. On failure nothing is added and total is left untouched.
bool UEFA_SEEDING::add_nation_points(const NATION* nation, std::int8_t points, std::int16_t* total)
{
    const CLUB* side = get_national_team(nation);
    if (!side) {
        REPORT_ERROR();
        return false;
    }
    const int r = side->continental_place;
    // The side's position must be an entry of this very nation.
    if (r >= entry_count || entries[r].nation != nation->id) {
        REPORT_ERROR();
        return false;
    }
    const auto now = static_cast<std::int16_t>(entries[r].season_points + points);
    entries[r].season_points = now;
    if (total) *total = now;
    return true;
}

void UEFA_SEEDING::get_nation_places(const NATION* nation, std::uint8_t* champions_league, std::uint8_t* uefa_cup) const
{
    // These defaults stand for a null nation too, because the loop then does not start. Either
    // output pointer may be null.
    std::uint8_t a = 1, b = 1;
    for (int i = 0; nation && i < entry_count; ++i)
        if (entries[i].nation == nation->id) {
            a = entries[i].champions_league_places;
            b = entries[i].uefa_cup_places;
        }
    if (champions_league) *champions_league = a;
    if (uefa_cup) *uefa_cup = b;
}

// Hands out the object's own array, not a copy. The caller must not keep positions in it across a
// yearly update, which sorts it again.
std::int8_t UEFA_SEEDING::get_coefficient_table(const NATION_COEFFICIENT** table) const
{
    if (table) *table = entries;
    return entry_count;
}

bool UEFA_SEEDING::add_intertoto_applicant(const CLUB* club)
{
    if (!club) return false;
    // The first applicant opens the list and drops old contents. The list is not searched for the
    // club, so a club added twice takes two of the 30 slots.
    if (!has_applicant_list) {
        has_applicant_list = true;
        intertoto_applicants.clear();
        intertoto_applicants.reserve(uefa_max_applicants);
    }
    if (static_cast<int>(intertoto_applicants.size()) >= uefa_max_applicants) return false;
    // The unary plus passes a copy of the id, so push_back does not bind a reference to the
    // record's own field.
    intertoto_applicants.push_back(+club->id);
    return true;
}

// Keeps one record for each cup: a later result for the same cup replaces the earlier one. Cups
// outside Europe are ignored without a report.
void UEFA_SEEDING::record_cup_semi_finalists(std::int32_t comp, std::int32_t first, std::int32_t second)
{
    const CLUB_COMP* record = database_tables().comps.get(comp);
    if (!record) return;
    const std::int32_t continent = record->continent;
    std::int32_t home = continent;
    if (home < 0) {
        // A domestic cup's record names its nation; the nation gives the continent.
        const NATION* nation = database_tables().nations.get(record->nation);
        home = nation ? static_cast<std::int32_t>(nation->continent) : -1;
    }
    if (!is_named(home, EUROPE)) return;
    int found = -1;
    for (int i = 0; i < uefa_semi_final_records; ++i) {
        const std::int32_t held = cup_semi_finalists[i].comp;
        if (held == comp) {
            found = i;
            break;
        }
        // Remembers the first free record but goes on searching, because the cup's own record may
        // lie further on. With record 3 free and the cup at record 7, the result is 7; stopping at
        // 3 would store the cup twice.
        if (held == -1 && found < 0) found = i;
    }
    if (found < 0) {
        REPORT_ERROR();
        return;
    }
    cup_semi_finalists[found] = CUP_SEMI_FINALISTS{comp, first, second};
}

void UEFA_SEEDING::daily_update(const DATE& today)
{
    // The day is counted through the year, not the month, so this block runs on one date a year.
    if (today.day == 100) {
        COMP* league = get_comp_object(ENGLISH_PREMIER_DIVISION);
        if (!league) return;
        NEWS* news = get_news();
        // News goes out only while the Intertoto Cup object exists, and only to clubs with a human
        // manager.
        if (news && get_comp_object(INTER_TOTO_CUP)) {
            std::vector<CLUB*> teams;
            league->get_all_teams(teams, 0);
            for (CLUB* club : teams) {
                if (!club || !NEWS::club_has_human_manager(club)) continue;
                NEWS_ITEM item(22, 0);
                item.set_field(0, 0);
                item.set_field(2, year);
                item.set_field(1, club->id);
                news->send_to_club_manager(&item, club);
            }
        }
    }
    check_registration_dates(today);
}

// Compares today with three dates built for the same calendar year, so it has to be called on the
// day itself; a date that was skipped is not made up later.
void UEFA_SEEDING::check_registration_dates(const DATE& today) const
{
    const int y = today.year;
    constexpr std::int16_t friday = 4;
    const DATE first = DATE::DATE_from_dmy(4, 7, static_cast<std::uint16_t>(y), friday);
    const DATE second = DATE::DATE_from_dmy(4, 8, static_cast<std::uint16_t>(y));
    const DATE third = DATE::DATE_from_dmy(4, 1, static_cast<std::uint16_t>(y));
    SQUAD_MANAGER* squads = squad_manager;
    if (!squads) return;
    if (today == first) squads->start_registration_phase(1);
    else if (today == second) squads->start_registration_phase(2);
    else if (today == third && y != uefa_seeding_first_season) squads->start_registration_phase(3);
}

// The layout is a count byte, the entries, two bytes of year, a count byte, the applicants' ids at
// four bytes each, and the semi-finalists. With 51 entries and no applicants that makes 4 + 918 +
// 600 = 1522 bytes. from_bytes must read the same order.
std::vector<std::uint8_t> UEFA_SEEDING::to_bytes() const
{
    const int n = entry_count < 0 ? 0 : entry_count;
    const int m = has_applicant_list ? static_cast<int>(intertoto_applicants.size()) : 0;
    std::vector<std::uint8_t> out;
    out.reserve(4 + entry_bytes * static_cast<std::size_t>(n) + 4 * static_cast<std::size_t>(m) + semi_final_bytes);
    out.push_back(static_cast<std::uint8_t>(n));
    for (int i = 0; i < n; ++i) {
        NATION_COEFFICIENT e = entries[i];
        // Works on a copy, so this const method can bring the second link in line with the first
        // before writing.
        e.nation_record = e.nation;
        const auto* p = reinterpret_cast<const std::uint8_t*>(&e);
        out.insert(out.end(), p, p + entry_bytes);
    }
    const std::int16_t y = year;
    std::uint8_t two[2];
    std::memcpy(two, &y, 2);
    out.insert(out.end(), two, two + 2);
    out.push_back(static_cast<std::uint8_t>(m));
    for (int i = 0; i < m; ++i) {
        std::uint8_t four[4];
        std::memcpy(four, &intertoto_applicants[static_cast<std::size_t>(i)], 4);
        out.insert(out.end(), four, four + 4);
    }
    const auto* s = reinterpret_cast<const std::uint8_t*>(cup_semi_finalists);
    out.insert(out.end(), s, s + semi_final_bytes);
    return out;
}

// Reads into local variables and checks them first; the members are assigned only at the end. An
// early return therefore leaves the object unchanged.
int UEFA_SEEDING::from_bytes(std::span<const std::uint8_t> bytes)
{
    const DATABASE_TABLES& t = database_tables();
    if (bytes.empty()) {
        REPORT_ERROR();
        return 0;
    }
    const int n = bytes[0];
    std::size_t at = 1;
    // The limit of 60 protects the fixed array below. The extra 3 bytes are the year and the
    // applicant count, which are read before the next size check.
    if (n > uefa_max_entries || bytes.size() < at + entry_bytes * static_cast<std::size_t>(n) + 3) {
        REPORT_ERROR();
        return 0;
    }
    NATION_COEFFICIENT read[uefa_max_entries] = {};
    for (int i = 0; i < n; ++i, at += entry_bytes) {
        std::memcpy(&read[i], bytes.data() + at, entry_bytes);
        const std::int32_t nation = read[i].nation;
        if (!t.nations.get(nation) || nation >= t.nations.count) {
            REPORT_ERROR();
            return 0;
        }
        read[i].nation_record = nation;
    }
    std::int16_t y = 0;
    std::memcpy(&y, bytes.data() + at, 2);
    at += 2;
    const int m = bytes[at++];
    // The size must match exactly, so a file with bytes left over is refused as well as a short
    // one.
    if (m > uefa_max_applicants || bytes.size() != at + 4 * static_cast<std::size_t>(m) + semi_final_bytes) {
        REPORT_ERROR();
        return 0;
    }
    std::vector<std::int32_t> applicants(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i, at += 4) {
        std::memcpy(&applicants[static_cast<std::size_t>(i)], bytes.data() + at, 4);
        if (!t.clubs.get(applicants[static_cast<std::size_t>(i)])) {
            REPORT_ERROR();
            return 0;
        }
    }
    CUP_SEMI_FINALISTS semis[uefa_semi_final_records];
    std::memcpy(semis, bytes.data() + at, semi_final_bytes);
    for (const CUP_SEMI_FINALISTS& r : semis) {
        // A value of -1 is valid here, as it marks a free record or a club not set; other values
        // must exist in the database.
        const std::int32_t comp = r.comp, a = r.first_club, b = r.second_club;
        const bool comp_ok = comp == -1 || t.comps.get(comp);
        const bool a_ok = a == -1 || t.clubs.get(a);
        const bool b_ok = b == -1 || t.clubs.get(b);
        if (!comp_ok || !a_ok || !b_ok) {
            REPORT_ERROR();
            return 0;
        }
    }
    // Copies all 60 slots, so entries beyond the new count become zero and no old nation stays
    // behind them.
    std::memcpy(entries, read, sizeof entries);
    entry_count = static_cast<std::int8_t>(n);
    year = y;
    // The flag is not in the file; it is derived from the count. An absent list is written as zero
    // applicants and reads back as absent.
    has_applicant_list = m > 0;
    intertoto_applicants = std::move(applicants);
    std::memcpy(cup_semi_finalists, semis, sizeof semis);
    return 1;
}

int UEFA_SEEDING::load_from_disk()
{
    const std::string path = get_data_path("ZEV_TEMP", seeding_file_name);
    std::vector<std::uint8_t> bytes;
    if (!read_file_bytes(path, bytes)) return 0;
    return from_bytes(bytes);
}

int UEFA_SEEDING::save_to_disk() const
{
    const std::vector<std::uint8_t> out = to_bytes();
    return save_temp_file(seeding_file_name, out);
}

// Sorts the placed clubs by nation so that one pass can fill one news item for each nation. Clubs
// of a nation with no selection flags, and national sides, are left out.
void UEFA_SEEDING::send_qualifiers_news() const
{
    DATABASE_TABLES& t = database_tables();
    std::vector<const CLUB*> clubs;
    for (const CLUB& club : t.clubs.counted()) {
        if (club.continental_comp_id == -1 || is_national_team(&club)) continue;
        const NATION* nation = t.nations.get(club.nation);
        if (!nation || nation->selection_flags == 0 || !in_europe(nation)) continue;
        clubs.push_back(&club);
    }
    const auto comp_reputation = [&](const CLUB* c) {
        const CLUB_COMP* record = t.comps.get(c->continental_comp_id);
        return record ? static_cast<int>(record->reputation) : 0;
    };
    // The nation must be the first key, since the loop below starts a new item whenever it
    // changes. Within a nation the better reputed competition comes first, then the lower
    // continental place, then the name. The name comparison is bounded by the field's size, so it
    // does not depend on a terminating zero.
    std::stable_sort(clubs.begin(), clubs.end(), [&](const CLUB* a, const CLUB* b) {
        const std::int32_t na = a->nation, nb = b->nation;
        if (na != nb) return na < nb;
        const int ra = comp_reputation(a), rb = comp_reputation(b);
        if (ra != rb) return ra > rb;
        const int sa = a->continental_place, sb = b->continental_place;
        if (sa != sb) return sa < sb;
        return std::strncmp(a->short_name, b->short_name, sizeof a->short_name) < 0;
    });
    NEWS* news = get_news();
    if (!news) return;
    NEWS_ITEM item(47, 0);
    int a = 0, b = 0, c = 0;
    std::int32_t nation = -1;
    // Ends each competition's block of ten fields with -1 when it is not full, then sends the
    // item. Three Champions Cup clubs fill fields 0 to 2 and put -1 in field 3. Before the first
    // nation there is nothing to send.
    const auto close = [&] {
        if (nation < 0) return;
        if (a < 10) item.set_field(a, -1);
        if (b < 10) item.set_field(10 + b, -1);
        if (c < 10) item.set_field(20 + c, -1);
        news->send_to_nation_club_managers(&item, t.nations.get(nation));
    };
    for (const CLUB* club : clubs) {
        const std::int32_t n = club->nation;
        if (n != nation) {
            close();
            item = NEWS_ITEM(47, 0);
            // Fields 0 to 29 hold the three blocks of clubs, 30 the year and 31 the nation.
            // write_qualifiers_news_text reads the blocks and the year from the same numbers.
            item.set_field(30, game_state().today.year);
            item.set_field(31, n);
            nation = n;
            a = b = c = 0;
        }
        const std::int32_t comp = club->continental_comp_id;
        // Ten clubs of a nation fit each competition's fields.
        if (is_named(comp, EUROPEAN_CHAMPIONS_CUP)) {
            if (a < 10) item.set_field(a++, club->id);
        } else if (is_named(comp, UEFA_CUP)) {
            if (b < 10) item.set_field(10 + b++, club->id);
        } else if (is_named(comp, INTER_TOTO_CUP)) {
            if (c < 10) item.set_field(20 + c++, club->id);
        }
    }
    // The loop sends a nation only when the next one begins, so the last nation has to be sent
    // here.
    close();
}

int UEFA_SEEDING::write_qualifiers_news_text(const NEWS_ITEM& item, int body, COMP_TEXT& text)
{
    using namespace news_text;
    const FIELDS f = fields_of(item);
    // A zero body asks for the headline alone. The remainder keeps the end year to two digits:
    // 2001 gives 2001/02 and 2099 gives 2099/00.
    if (!body) return set(text, "<%d - Start year>/<%02d - End year> European qualifiers decided", f[30], (f[30] + 1) % 100);
    set(text, "The following teams have qualified for European competitions next season.\n\n");
    // The order must match the blocks filled by send_qualifiers_news: k = 1 reads fields 10 to 19,
    // the UEFA Cup clubs.
    const std::int32_t comps[3] = {EUROPEAN_CHAMPIONS_CUP, UEFA_CUP, INTER_TOTO_CUP};
    for (int k = 0; k < 3; ++k) {
        const int from = 10 * k;
        // A block that starts with -1 has no clubs, so its competition gets no line.
        if (f[from] == -1) continue;
        const NAME name = comp_short(comp(comps[k]));
        add(text, "{}<%s - Competition Name>{}: ", name.grammar, name.grammar, name.text);
        if (comps[k] >= 0) text.add_hot_word(name.text, link_competition, comps[k]);
        for (int i = from; i < from + 10 && f[i] != -1; ++i) {
            const NAME club_name = club_short(club(f[i]));
            // The block limit is tested first, because a full block has no -1 and the field after
            // it belongs to the next block. At i = 9 the club is last whatever field 10 holds.
            const bool last = i + 1 >= from + 10 || f[i + 1] == -1;
            add(text, last ? "{}<%s - Club Name>{}.\n" : "{}<%s - Club Name>{}, ", club_name.grammar, club_name.grammar,
                club_name.text);
            text.add_hot_word(club_name.text, link_club, f[i]);
        }
    }
    return 1;
}

// The constructor already tries the saved file, so a new object starts with either that state or a
// fresh table.
UEFA_SEEDING* create_uefa_seeding() { return replace_manager(uefa_seeding); }

void destroy_uefa_seeding() { clear_manager(uefa_seeding); }
