// The host-nation store: look-ups, the yearly cycle of editions, the redraws and HostCountry.tmp.
#include "code/comp/host_country.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/os.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/comp/manager_slot.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/db_files.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"

// Keeps one table of host entries and moves the dated editions from a new cycle to announced
// candidates, to a chosen pair and, once their year is past, on to a later year. The constructor
// fills entries from the saved file or the built-in table, update changes them day by day and the
// look-ups read them. A look-up takes the first entry that fits, so the order left by sort_entries
// affects the answer. The draw methods rewrite hosts outside that cycle.
HOST_COUNTRY* host_country = nullptr;

namespace {

const char* const host_file_name = "HostCountry.tmp";

// Returns how many of the two places are filled, so {nation, -1} gives 1; either output pointer
// may be null.
int answer(const HOST_PAIR& pair, std::int32_t* first, std::int32_t* second)
{
    if (first) *first = pair.first;
    if (second) *second = pair.second;
    return (pair.first >= 0 ? 1 : 0) + (pair.second >= 0 ? 1 : 0);
}

// The first pair for fixed and announced editions, the chosen one once drawn.
const HOST_PAIR* answering_pair(const HOST_ENTRY& e, int take_first)
{
    if (e.choice >= 0 && e.choice <= 2) return &e.candidates[e.choice];
    if (e.choice == host_chosen_fixed || e.choice == host_candidates_announced) return &e.candidates[0];
    if (e.choice == host_new_cycle && take_first) return &e.candidates[0];
    return nullptr;
}

}  // namespace

HOST_COUNTRY::HOST_COUNTRY()
{
    // A failed load leaves entries empty here, so the built table takes over. A loaded table keeps
    // the order it was saved in.
    if (load_from_disk()) return;
    build_initial_table();
    sort_entries();
}

// Entries with year 0 come first, and those equal in year and day keep their order.
void HOST_COUNTRY::sort_entries()
{
    std::stable_sort(entries.begin(), entries.end(), [](const HOST_ENTRY& a, const HOST_ENTRY& b) {
        if (a.year != b.year) return a.year < b.year;
        return a.decision_day < b.decision_day;
    });
}

// Year 0 entries match any year, and an entry without an answer does not end the search. On 0 the
// outputs are untouched, so callers should set them beforehand, as choose_host_nation does.
int HOST_COUNTRY::get_hosts(std::int32_t comp_id, int year, std::int32_t* first, std::int32_t* second,
                            int take_first) const
{
    for (const HOST_ENTRY& e : entries) {
        if (e.comp_id != comp_id || (e.year != year && e.year != 0)) continue;
        if (const HOST_PAIR* pair = answering_pair(e, take_first)) return answer(*pair, first, second);
    }
    return 0;
}

// Ignores the year and takes the first entry with a settled choice, the earliest in sorted order.
// Announced candidates do not count here, unlike in get_hosts.
int HOST_COUNTRY::get_current_hosts(std::int32_t comp_id, std::int32_t* first, std::int32_t* second) const
{
    for (const HOST_ENTRY& e : entries) {
        if (e.comp_id != comp_id) continue;
        if (e.choice >= 0 && e.choice <= 2) return answer(e.candidates[e.choice], first, second);
        if (e.choice == host_chosen_fixed) return answer(e.candidates[0], first, second);
    }
    return 0;
}

// Must run for every day, because decisions compare the day for equality and a skipped day would
// pass them by. An open edition of 2014 is announced in 2006 and drawn in 2009, each time on its
// decision_day.
void HOST_COUNTRY::update(const DATE& today)
{
    if (today.get_month() == 6 && today.get_day_of_month() == 1 && today.year != 2001) draw_european_final_hosts();
    // Holds indexes into entries, which stay right because the table is not sorted until the news
    // is done.
    std::vector<std::size_t> noted;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        HOST_ENTRY& e = entries[i];
        if (e.year == today.year + 8 && e.decision_day == today.day) {
            if (e.choice == host_new_cycle) e.choice = host_candidates_announced;
            if (e.choice == host_candidates_announced) noted.push_back(i);
        }
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        HOST_ENTRY& e = entries[i];
        if (e.year == today.year + 5 && e.decision_day == today.day) {
            // An entry can come here straight from host_new_cycle: an edition of 2002 with cycle 6
            // rolls to 2008 in 2003, when five years are left. A choice made before is kept but
            // still noted.
            if (e.choice == host_candidates_announced || e.choice == host_new_cycle)
                e.choice = static_cast<std::int8_t>(random_number(3));
            noted.push_back(i);
        }
    }
    // The news is made before the roll-over so that it names the editions as they were noted.
    NEWS* news = get_news();
    const DATABASE_TABLES& tables = database_tables();
    for (std::size_t i : noted) {
        const HOST_ENTRY e = entries[i];
        if (is_named(e.comp_id, FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES)) continue;
        if (is_named(e.comp_id, FIFA_WORLD_CUP) && e.year == 2006 && is_named(e.candidates[0].first, GERMANY)) continue;
        NEWS_ITEM item(e.choice == host_candidates_announced ? 4 : 5, 0);
        item.fields[0] = e.comp_id;
        item.fields[1] = e.year;
        if (e.choice == host_candidates_announced) {
            for (int p = 0; p < 3; ++p) {
                item.fields[2 + 2 * p] = e.candidates[p].first;
                item.fields[3 + 2 * p] = e.candidates[p].second;
            }
        } else {
            // A fixed entry has choice -3, which cannot be an index, so its first pair is used.
            const HOST_PAIR& pair = e.candidates[e.choice >= 0 && e.choice <= 2 ? e.choice : 0];
            item.fields[2] = pair.first;
            item.fields[3] = pair.second;
        }
        if (!news) continue;
        const CLUB_COMP* comp = tables.comps.get(e.comp_id);
        const CONTINENT* continent = comp ? tables.continents.get(comp->continent) : nullptr;
        if (continent) news->send_to_continent_managers(&item, continent);
        else news->send_to_all_managers(&item);
    }
    // On day 0 of the year past editions move on by their cycle: 2006 with cycle 32 becomes 2038
    // and waits for new decisions, while a fixed one keeps its hosts. The changed years make a new
    // sort necessary.
    if (today.day == 0) {
        for (HOST_ENTRY& e : entries) {
            if (e.year == 0 || e.year >= today.year) continue;
            e.year = static_cast<std::uint16_t>(e.year + e.cycle);
            if (e.choice != host_chosen_fixed) e.choice = host_new_cycle;
        }
        sort_entries();
    }
}

void HOST_COUNTRY::draw_european_final_hosts()
{
    // The nations' remoteness code is not kept by the database: every European nation strong enough and with a
    // national stadium of more than 40000 places is a candidate.
    const DATABASE_TABLES& tables = database_tables();
    std::vector<std::int32_t> candidates;
    for (std::int32_t n = 0; n < tables.nations.count && candidates.size() < 50; ++n) {
        const NATION& nation = tables.nations.records[static_cast<std::size_t>(n)];
        if (!is_named(nation.continent, EUROPE) || nation.standing <= 7) continue;
        const STADIUM* stadium = tables.stadiums.get(nation.national_stadium);
        if (!stadium || stadium->capacity <= 40000) continue;
        candidates.push_back(std::int32_t{nation.id});
    }
    if (candidates.size() < 3) {
        REPORT_ERROR();
        return;
    }
    // Mixing the list and then dealing from its front gives the three finals different nations,
    // which separate draws would not ensure. This is why fewer than three candidates end the
    // method above.
    for (std::size_t i = 0; i < candidates.size(); ++i)
        std::swap(candidates[i], candidates[static_cast<std::size_t>(random_number(static_cast<std::int32_t>(candidates.size())))]);
    std::size_t next = 0;
    for (HOST_ENTRY& e : entries) {
        if (next == 3) break;
        if (is_named(e.comp_id, EUROPEAN_CHAMPIONS_CUP) || is_named(e.comp_id, UEFA_CUP) ||
            is_named(e.comp_id, EUROPEAN_CUP_WINNERS_CUP))
            e.candidates[0].first = candidates[next++];
    }
}

// Candidates are the first 20 nations with standing above 12, leaving out England, Spain and
// Oceania. The draws are separate, so two entries may get the same nation. The Oceania section
// does not use the list and changes host even when it is empty.
void HOST_COUNTRY::draw_world_hosts()
{
    const DATABASE_TABLES& tables = database_tables();
    std::vector<std::int32_t> candidates;
    for (std::int32_t n = 0; n < tables.nations.count && candidates.size() < 20; ++n) {
        const NATION& nation = tables.nations.records[static_cast<std::size_t>(n)];
        if (nation.standing <= 12 || is_named(nation.id, ENGLAND) || is_named(nation.id, SPAIN) ||
            is_named(nation.continent, OCEANIA))
            continue;
        candidates.push_back(std::int32_t{nation.id});
    }
    if (candidates.empty()) REPORT_ERROR();
    for (HOST_ENTRY& e : entries) {
        if (!candidates.empty() && (is_named(e.comp_id, FIFA_CLUB_WORLD_CHAMPIONSHIP) || is_named(e.comp_id, CONFEDERATIONS_CUP)))
            e.candidates[0].first = candidates[static_cast<std::size_t>(random_number(static_cast<std::int32_t>(candidates.size())))];
        if (is_named(e.comp_id, WORLD_CUP_OCEANIA_QUALIFYING_SECTION))
            e.candidates[0].first = is_named(e.candidates[0].first, AUSTRALIA) ? NEW_ZEALAND : AUSTRALIA;
    }
}

// Each call swaps Australia for New Zealand or back; any other host becomes Australia.
void HOST_COUNTRY::alternate_oceania_club_host()
{
    for (HOST_ENTRY& e : entries)
        if (is_named(e.comp_id, OCEANIA_CLUB_CHAMPIONSHIP))
            e.candidates[0].first = is_named(e.candidates[0].first, AUSTRALIA) ? NEW_ZEALAND : AUSTRALIA;
}

int HOST_COUNTRY::load_from_disk()
{
    const std::string path = get_data_path("ZEV_TEMP", host_file_name);
    std::vector<std::uint8_t> bytes;
    if (!read_file_bytes(path, bytes)) return 0;
    std::int16_t count = -1;
    if (bytes.size() >= 2) std::memcpy(&count, bytes.data(), 2);
    // The size must match exactly: 57 entries of 34 bytes after the 2-byte count make 1940 bytes.
    // A file under two bytes leaves count at -1 and is refused by the same test.
    if (count < 0 || bytes.size() != 2 + static_cast<std::size_t>(count) * sizeof(HOST_ENTRY)) {
        REPORT_ERROR();
        return 0;
    }
    std::vector<HOST_ENTRY> read(static_cast<std::size_t>(count));
    if (count > 0) std::memcpy(read.data(), bytes.data() + 2, read.size() * sizeof(HOST_ENTRY));
    for (const HOST_ENTRY& e : read) {
        // choice serves as an index into candidates, so one value outside -3 to 2 rejects the
        // whole file before entries is touched.
        if (e.choice < host_chosen_fixed || e.choice > 2) {
            REPORT_ERROR();
            return 0;
        }
    }
    entries = std::move(read);
    return 1;
}

int HOST_COUNTRY::save_to_disk() const
{
    // The count is stored in 16 signed bits, so 32767 is the largest table the file can hold.
    if (entries.size() > 32767) {
        REPORT_ERROR();
        return 0;
    }
    std::vector<std::uint8_t> out(2 + entries.size() * sizeof(HOST_ENTRY));
    const std::int16_t count = static_cast<std::int16_t>(entries.size());
    std::memcpy(out.data(), &count, 2);
    if (!entries.empty()) std::memcpy(out.data() + 2, entries.data(), entries.size() * sizeof(HOST_ENTRY));
    return save_temp_file(host_file_name, out);
}

HOST_COUNTRY* create_host_country() { return replace_manager(host_country); }

void destroy_host_country() { clear_manager(host_country); }

const NATION* choose_host_nation(std::int32_t comp_id, int year)
{
    if (!host_country) return nullptr;
    std::int32_t a = -1;
    std::int32_t b = -1;
    const int hosts = host_country->get_hosts(comp_id, year, &a, &b, 0);
    const DATABASE_TABLES& tables = database_tables();
    const NATION* first = tables.nations.get(a);
    const NATION* second = tables.nations.get(b);
    if (hosts == 2 && first && second) {
        const std::int16_t first_value = first->reputation;
        const std::int16_t second_value = second->reputation;
        return second_value > first_value ? second : first;
    }
    return hosts != 0 ? first : nullptr;
}
