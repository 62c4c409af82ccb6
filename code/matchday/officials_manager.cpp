/*
 * Keeps a pool of match officials for each nation, picks referees for fixtures and holds each
 * official's season totals. A new game repairs, trims and tops up the officials table, then
 * divides each nation's run of officials among its leagues. From then on everything goes by
 * position: one index serves the officials table, the season records and the daily flags, and a
 * band is a first index with a count. An appointment turns the fixture into a band and takes one
 * index from it. Saved data is accepted only against a table of the same size.
 */
#include "code/matchday/officials_manager.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "base/random.h"
#include "base/report.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/matchday_common.h"
#include "code/services/fixtures.h"
#include "platform/little_endian.h"

namespace {

std::unique_ptr<OFFICIALS_MANAGER> manager_object;

constexpr std::size_t current_ability_at = 30;
constexpr std::size_t potential_at = 32;
constexpr std::size_t reputation_at = 34;
constexpr std::size_t attributes_at = 36;

int nation_factor(const NATION* nation) { return nation ? nation->reputation : 0; }

// One point of attribute 5 weighs as much as 50 of reputation: 15 with reputation 40 gives 790 and
// ranks above 14 with reputation 85, which gives 785.
int quality_key(const OFFICIAL& o) { return official_attribute(o, 5) * 50 + official_reputation(o); }

// National competitions fill one unbroken range of ids, so two comparisons are enough. A null
// competition is not national.
bool is_national_comp(const CLUB_COMP* comp)
{
    const DATABASE_TABLES& db = database_tables();
    return comp && comp->id >= db.first_nation_comp && comp->id < db.first_nation_comp + db.nation_comp_count;
}

// A league of club sides of a nation that is not a friendly competition.
bool is_club_league(const COMP* comp)
{
    return comp && comp->record && comp->kind == 2 && comp->record->nation >= 0 && !is_national_comp(comp->record) &&
           std::strcmp(comp->record->name, "Friendly") != 0;
}

// Gives -1 when there are no nations; nation_band turns that into an empty band.
std::int32_t random_nation()
{
    const std::int32_t count = database_tables().nations.count;
    return count > 0 ? random_number(count) : -1;
}

// Reports why a saved member was rejected and returns false, which read_member passes on as its
// failure value 0.
bool refuse(const char* what, long long value)
{
    debug_text("OFFICIALS_MANAGER::load_from_disk: off.dat refused: %s (%lld)", what, value);
    REPORT_ERROR();
    return false;
}

}  // namespace

int official_current_ability(const OFFICIAL& o) { return load_le<std::int16_t>(record_bytes(o) + current_ability_at); }
int official_potential_ability(const OFFICIAL& o) { return load_le<std::int16_t>(record_bytes(o) + potential_at); }
int official_reputation(const OFFICIAL& o) { return load_le<std::int16_t>(record_bytes(o) + reputation_at); }
// Attributes are numbered from 1 and stored as signed bytes, so attribute 2 is the byte at offset
// 37. The number is not checked, so callers must pass a valid one.
int official_attribute(const OFFICIAL& o, int n) { return static_cast<std::int8_t>(record_bytes(o)[attributes_at + static_cast<std::size_t>(n - 1)]); }
void set_official_current_ability(OFFICIAL& o, int v) { store_le(record_bytes(o) + current_ability_at, static_cast<std::int16_t>(v)); }
void set_official_potential_ability(OFFICIAL& o, int v) { store_le(record_bytes(o) + potential_at, static_cast<std::int16_t>(v)); }
void set_official_reputation(OFFICIAL& o, int v) { store_le(record_bytes(o) + reputation_at, static_cast<std::int16_t>(v)); }
void set_official_attribute(OFFICIAL& o, int n, int v)
{
    record_bytes(o)[attributes_at + static_cast<std::size_t>(n - 1)] = static_cast<std::uint8_t>(v);
}

// Higher strictness gives a lower number: 19 and up is 1, 13 to 18 is 2, 6 to 12 is 3, and 5 or
// less is 4.
int harshness_of(int strictness) { return strictness > 18 ? 1 : strictness > 12 ? 2 : strictness > 5 ? 3 : 4; }

OFFICIALS_MANAGER* get_officials_manager() { return manager_object.get(); }
// The new manager is built completely before it replaces an earlier one, which is then destroyed.
// Pointers obtained from get_officials_manager before this call must not be kept.
OFFICIALS_MANAGER* create_officials_manager(ZIP_ARCHIVE* archive, std::int32_t save_version)
{
    manager_object = std::make_unique<OFFICIALS_MANAGER>(archive, save_version);
    return manager_object.get();
}
void destroy_officials_manager() { manager_object.reset(); }

// Without an archive the pool is built from the database. With one, the saved state is read, and a
// failed read leaves nations_ empty, which makes rebuild_bands create the nation entries itself.
OFFICIALS_MANAGER::OFFICIALS_MANAGER(ZIP_ARCHIVE* archive, std::int32_t save_version)
{
    if (!archive) {
        build();
        return;
    }
    if (load_from_disk(*archive, save_version)) return;
    // The officials table belongs to the database and was loaded with it: only the bands and the season
    // records are made again.
    rebuild_bands();
}

NATION_OFFICIALS* OFFICIALS_MANAGER::nation_record(std::int32_t nation)
{
    return nation >= 0 && static_cast<std::size_t>(nation) < nations_.size() ? &nations_[static_cast<std::size_t>(nation)] : nullptr;
}

// Replaces only values that are out of range. The order matters: the nation comes first because
// its reputation enters the ability ranges, and the abilities come before the attributes, whose
// ranges depend on current ability.
void OFFICIALS_MANAGER::repair_officials()
{
    DATABASE_TABLES& db = database_tables();
    for (OFFICIAL& o : db.officials.counted()) {
        if (!db.nations.get(o.nation)) {
            const PERSON_NAME* first = db.first_names.get(o.first_name);
            const PERSON_NAME* second = db.second_names.get(o.second_name);
            // The nation is taken from the first name, then from the second name, and only then at
            // random.
            if (first && db.nations.get(first->nation_id)) o.nation = first->nation_id;
            else if (second && db.nations.get(second->nation_id)) o.nation = second->nation_id;
            else o.nation = random_nation();
        }
        const int factor = nation_factor(db.nations.get(o.nation)) & 0xFF;
        const bool has_nation = db.nations.get(o.nation) != nullptr;
        const auto out_of_range = [](int v) { return v < 1 || v > 200; };
        if (out_of_range(official_current_ability(o)))
            set_official_current_ability(o, static_cast<std::int8_t>(1 + random_number(80) + (has_nation ? 4 * factor : 0)));
        if (out_of_range(official_potential_ability(o)))
            set_official_potential_ability(o, static_cast<std::int8_t>(1 + random_number(80) + (has_nation ? 4 * factor : 0)));
        // Potential may never lie below current ability, so it is raised to match.
        if (official_potential_ability(o) < official_current_ability(o)) set_official_potential_ability(o, official_current_ability(o));
        if (out_of_range(official_reputation(o)))
            set_official_reputation(o, static_cast<std::int8_t>(1 + random_number(80) + (has_nation ? factor : 0)));
        const int a = official_current_ability(o);
        // The replacement value is an argument and is therefore worked out before the range test.
        // Random numbers are drawn for every attribute, even when the stored value is kept.
        const auto fix = [&](int n, int value) {
            const int v = official_attribute(o, n);
            if (v < 1 || v > 20) set_official_attribute(o, n, value);
        };
        // Each formula stays within 1 to 20. For ability 130, attribute 1 is drawn from 7 to 18,
        // attribute 5 from 11 to 20 and attribute 6 from 8 to 20.
        fix(1, a > 100 ? random_number(12) + 7 : random_number(10) + 5);
        fix(2, a <= 80 ? random_number(10) + 5 : a <= 120 ? random_number(15) + 5 : random_number(14) + 7);
        fix(3, a <= 80 ? random_number(10) + 5 : a <= 120 ? random_number(15) + 5 : random_number(11) + 10);
        fix(4, a <= 80 ? random_number(20) + 1 : random_number(15) + 6);
        fix(5, a > 120 ? random_number(10) + 11 : a <= 80 ? random_number(10) + 7 : random_number(15) + 5);
        fix(6, a > 120 ? random_number(13) + 8 : a <= 80 ? random_number(15) + 6 : random_number(14) + 7);
        fix(7, random_number(100) < 99 ? random_number(10) + 11 : random_number(10) + 5);
        const DATE born = o.date_of_birth;
        // A birth year before 1910 is treated as unusable and replaced by a day from 1 to 300 in
        // 1960 to 1969.
        if (born.year < 1910) {
            const auto day = static_cast<std::int16_t>(random_number(300) + 1);
            o.date_of_birth = DATE::DATE_from_day_of_year(day, static_cast<std::uint16_t>(1960 + random_number(10)));
        }
    }
}

// Appends new officials to a copy of the table, sorts it and puts it back. Nothing happens for an
// unknown nation, a nation without a valid continent or a count of zero or less. The sort moves
// existing officials, so indexes and ids taken earlier no longer hold; build renumbers them after
// its last call.
void OFFICIALS_MANAGER::add_officials(std::int32_t nation_id, int count)
{
    DATABASE_TABLES& db = database_tables();
    const NATION* nation = db.nations.get(nation_id);
    if (!nation || !db.continents.get(nation->continent) || count <= 0) return;
    std::vector<OFFICIAL> table(db.officials.counted().begin(), db.officials.counted().end());
    for (int n = 0; n < count; ++n) {
        OFFICIAL o;
        // Clearing the record gives every field not set below a defined value of zero.
        std::memset(&o, 0, sizeof o);
        o.id = static_cast<std::int32_t>(table.size());
        const PERSON_NAME* first = random_first_name_for_official(nation);
        const PERSON_NAME* second = random_second_name_for_official(nation);
        o.first_name = first ? first->id : -1;
        o.second_name = second ? second->id : -1;
        o.nation = nation_id;
        o.city = -1;
        set_official_reputation(o, random_number(80) + 1);
        set_official_current_ability(o, random_number(80) + 40);
        set_official_potential_ability(o, random_number(80) + 40);
        for (int k = 1; k <= 3; ++k) set_official_attribute(o, k, random_number(10) + 5);
        for (int k = 4; k <= 7; ++k) set_official_attribute(o, k, random_number(10) + 7);
        const auto day = static_cast<std::int16_t>(random_number(300) + 1);
        o.date_of_birth = DATE::DATE_from_day_of_year(day, static_cast<std::uint16_t>(1960 + random_number(10)));
        table.push_back(o);
    }
    // Sorting by nation first keeps each nation's officials together, which the first-and-count
    // form of a band requires. The id settles ties.
    std::stable_sort(table.begin(), table.end(), [](const OFFICIAL& a, const OFFICIAL& b) {
        if (a.nation != b.nation) return a.nation < b.nation;
        if (quality_key(a) != quality_key(b)) return quality_key(a) < quality_key(b);
        return a.id < b.id;
    });
    db.officials.records = std::move(table);
    db.officials.count = static_cast<std::int32_t>(db.officials.records.size());
}

// Starts every nation with no officials and no bands, then enters the leagues that need referees.
// Only the demand is worked out here; rebuild_bands fills in the positions.
void OFFICIALS_MANAGER::make_nation_entries()
{
    DATABASE_TABLES& db = database_tables();
    nations_.assign(static_cast<std::size_t>(std::max(db.nations.count, 0)), NATION_OFFICIALS{});
    for (std::size_t n = 0; n < nations_.size(); ++n) {
        NATION_OFFICIALS& record = nations_[n];
        std::memset(&record, 0, sizeof record);
        record.nation = static_cast<std::int32_t>(n);
        record.first = no_first_official;
        for (NATION_LEAGUE_OFFICIALS& e : record.entries) e = {no_first_official, 0, 0, -1};
    }
    for (std::int32_t id = 0; id < comp_object_count(); ++id) {
        const COMP* comp = get_comp_object(id);
        if (!is_club_league(comp)) continue;
        NATION_OFFICIALS* record = nation_record(comp->record->nation);
        // A nation keeps the bands of its first fifteen leagues; the others use its whole pool.
        if (!record || record->leagues >= nation_league_entries) continue;
        // A league of 20 teams has 10 matches in a round and asks for 20 officials. The nation
        // remembers the largest such need among its leagues.
        const int need = comp->team_count / 2 + 10;
        record->entries[record->leagues++] = {no_first_official, 0, need, comp->id()};
        if (need > record->needed) record->needed = need;
    }
}

// Sets up the pool for a new game. Repair must come first, since the trimming below groups by
// nation and ranks by attribute 5 and reputation. The bands come last, because adding officials
// for one nation can shift the positions of all the others.
void OFFICIALS_MANAGER::build()
{
    DATABASE_TABLES& db = database_tables();
    repair_officials();
    // The best of each nation are kept: 61 for a nation the game plays, else 6.
    std::vector<OFFICIAL> table(db.officials.counted().begin(), db.officials.counted().end());
    std::stable_sort(table.begin(), table.end(), [](const OFFICIAL& a, const OFFICIAL& b) {
        if (a.nation != b.nation) return a.nation < b.nation;
        if (quality_key(a) != quality_key(b)) return quality_key(a) > quality_key(b);
        return a.id > b.id;
    });
    std::vector<OFFICIAL> kept;
    // No real nation has the value -2, so the first official with a valid nation starts a new
    // count.
    std::int32_t nation = -2;
    int taken = 0;
    for (const OFFICIAL& o : table) {
        const NATION* record = db.nations.get(o.nation);
        // Officials whose nation cannot be found are dropped from the table.
        if (!record) continue;
        if (o.nation != nation) {
            nation = o.nation;
            taken = 0;
        }
        const int limit = record->selection_flags ? 61 : 6;
        if (taken++ < limit) kept.push_back(o);
    }
    db.officials.records = std::move(kept);
    db.officials.count = static_cast<std::int32_t>(db.officials.records.size());
    make_nation_entries();
    std::vector<int> counts(nations_.size(), 0);
    for (const OFFICIAL& o : db.officials.counted())
        if (o.nation >= 0 && static_cast<std::size_t>(o.nation) < counts.size()) ++counts[static_cast<std::size_t>(o.nation)];
    for (std::size_t n = 0; n < nations_.size(); ++n) {
        NATION_OFFICIALS& record = nations_[n];
        record.officials = counts[n];
        if (record.leagues > 0) {
            // The largest need is applied to every league: three leagues with a largest need of 20
            // call for 60 officials, and only the shortfall is added.
            const int needed = record.needed * record.leagues;
            if (needed > record.officials) {
                add_officials(record.nation, needed - record.officials);
                record.officials = needed;
            }
        } else if (record.officials < 5) {
            NATION& nation_row = db.nations[record.nation];
            // A reputation of zero would add nobody, so it is raised to 1 in the database itself.
            // The number added is the reputation, at most 5: reputation 3 adds three, reputation
            // 80 adds five.
            if (nation_row.reputation == 0) nation_row.reputation = 1;
            const int added = std::min<int>(nation_row.reputation, 5);
            if (added > 0) {
                add_officials(record.nation, added);
                record.officials = added;
            }
        }
    }
    // Trimming and sorting have moved the records, so each id is set to its position again,
    // matching the index that make_records stores.
    for (std::int32_t i = 0; i < db.officials.count; ++i) db.officials[i].id = i;
    rebuild_bands();
}

// Finds where each nation's officials start and shares them out among its leagues. It relies on
// the table being grouped by nation, and it ends by clearing all season records and daily flags.
void OFFICIALS_MANAGER::rebuild_bands()
{
    DATABASE_TABLES& db = database_tables();
    // After build the entries already exist and keep their counts. After a failed load there are
    // none, so they are made and the officials counted here.
    const bool fresh = nations_.size() != static_cast<std::size_t>(std::max(db.nations.count, 0));
    if (fresh) {
        make_nation_entries();
        for (const OFFICIAL& o : db.officials.counted())
            if (NATION_OFFICIALS* record = nation_record(o.nation)) ++record->officials;
    }
    for (NATION_OFFICIALS& record : nations_) record.first = no_first_official;
    // Keeps the lowest index for each nation. The comparison relies on no_first_official being
    // greater than any real index.
    for (std::int32_t i = 0; i < db.officials.count; ++i)
        if (NATION_OFFICIALS* record = nation_record(db.officials[i].nation)) if (i < record->first) record->first = i;
    for (NATION_OFFICIALS& record : nations_) {
        if (record.first == no_first_official) record.officials = 0;
        const int leagues = std::clamp<int>(record.leagues, 0, nation_league_entries);
        if (leagues == 0) continue;
        // Leagues found in the database come first, in rising order of reputation, with the id
        // settling ties. This order decides which part of the pool each league receives.
        std::sort(record.entries, record.entries + leagues, [&db](const NATION_LEAGUE_OFFICIALS& a, const NATION_LEAGUE_OFFICIALS& b) {
            const CLUB_COMP* ca = db.comps.get(a.comp_id);
            const CLUB_COMP* cb = db.comps.get(b.comp_id);
            if ((ca != nullptr) != (cb != nullptr)) return ca != nullptr;
            if (ca && cb && ca->reputation != cb->reputation) return ca->reputation < cb->reputation;
            return a.comp_id < b.comp_id;
        });
        // With 61 officials starting at index 100 and three leagues, each band holds 20 and they
        // start at 100, 120 and 140. The division rounds down, so the last official belongs to no
        // league band but remains in the nation's pool.
        for (int m = 0; m < leagues; ++m) {
            record.entries[m].count = record.officials / leagues;
            record.entries[m].first = record.first == no_first_official ? no_first_official
                                                                        : record.first + record.officials * m / leagues;
        }
    }
    make_records();
}

// Makes one record and one flag for each official, in table order, so that both can be indexed by
// official.
void OFFICIALS_MANAGER::make_records()
{
    DATABASE_TABLES& db = database_tables();
    records_.assign(static_cast<std::size_t>(db.officials.count), OFFICIAL_SEASON_RECORD{});
    for (std::int32_t i = 0; i < db.officials.count; ++i) {
        OFFICIAL_SEASON_RECORD& r = records_[static_cast<std::size_t>(i)];
        std::memset(&r, 0, sizeof r);
        r.official = i;
        r.harshness = static_cast<std::uint8_t>(harshness_of(official_attribute(db.officials[i], 2)));
        // 255 stands for no rating yet; get_last_rating turns it into 7.
        r.last_rating = 255;
    }
    flags_.assign(records_.size(), 0);
}

void OFFICIALS_MANAGER::clear_daily_flags() { std::fill(flags_.begin(), flags_.end(), 0); }

OFFICIAL_BAND OFFICIALS_MANAGER::nation_band(std::int32_t nation) const
{
    if (nation < 0 || static_cast<std::size_t>(nation) >= nations_.size()) return {};
    const NATION_OFFICIALS& r = nations_[static_cast<std::size_t>(nation)];
    if (r.first == no_first_official) return {};
    return {r.first, r.officials};
}

// A competition without a valid nation gets a random one, so repeated calls for it can give
// different answers.
std::int32_t OFFICIALS_MANAGER::band_nation(const CLUB_COMP* comp) const
{
    if (comp && database_tables().nations.get(comp->nation)) return comp->nation;
    return random_nation();
}

// Returns the league's own band, or the nation's whole pool when the league has no entry or its
// entry has no officials.
OFFICIAL_BAND OFFICIALS_MANAGER::league_band(const CLUB_COMP* comp) const
{
    const std::int32_t nation = band_nation(comp);
    if (nation >= 0 && static_cast<std::size_t>(nation) < nations_.size() && comp) {
        const NATION_OFFICIALS& r = nations_[static_cast<std::size_t>(nation)];
        for (int m = 0; m < std::clamp<int>(r.leagues, 0, nation_league_entries); ++m)
            if (r.entries[m].comp_id == comp->id && r.entries[m].first != no_first_official) return {r.entries[m].first, r.entries[m].count};
    }
    return nation_band(nation);
}

// Starts at a random place in the band and takes the first official whose daily flag is clear, or
// -1 if the band is empty. If all are flagged, the starting one is used again, so a band with
// officials always yields someone.
std::int32_t OFFICIALS_MANAGER::choose_official(OFFICIAL_BAND band) const
{
    const std::int32_t total = static_cast<std::int32_t>(records_.size());
    // The band is cut to the records that exist, so flags_ is not read past its end.
    band.count = std::min(band.count, total - band.first);
    if (band.count <= 0 || band.first < 0) return -1;
    const std::int32_t start = band.count == 1 ? band.first : band.first + random_number(band.count - 1);
    for (std::int32_t n = 0; n < band.count; ++n) {
        // The search wraps round inside the band: with first 10, count 4 and start 12 it tries 12,
        // 13, 10 and 11.
        const std::int32_t i = band.first + (start - band.first + n) % band.count;
        if (!flags_[static_cast<std::size_t>(i)]) return i;
    }
    return start;
}

// Chooses a band by the type of fixture, widens it if it is empty, and stores the chosen index in
// the fixture. Friendlies use the home nation's pool, matches between nations use a third nation,
// and the rest use the league's band. It returns false with referee -1 when nobody is found, but
// leaves the referee unchanged for comp_simulated_stats.
bool OFFICIALS_MANAGER::appoint_referee(FIXTURE& fixture)
{
    if (fixture.comp_id == comp_simulated_stats) return false;
    DATABASE_TABLES& db = database_tables();
    const CLUB_COMP* comp = db.comps.get(fixture.comp_id);
    const CLUB* home = db.clubs.get(fixture.home_id);
    const CLUB* away = db.clubs.get(fixture.away_id);
    const std::int32_t home_nation = home && db.nations.get(home->nation) ? home->nation : -1;
    const std::int32_t away_nation = away && db.nations.get(away->nation) ? away->nation : -1;
    OFFICIAL_BAND band;
    std::int32_t nation = -1;
    const bool friendly = !comp || !get_comp_object(comp->id) || fixture.kind == 1 || fixture.kind == 9;
    if (friendly) {
        nation = home_nation >= 0 ? home_nation : random_nation();
        band = nation_band(nation);
    } else if (is_national_comp(comp) || is_national_side(fixture.home_id)) {
        // The continent comes from the competition, then the home nation, then the away nation,
        // and finally at random.
        std::int32_t continent = comp->continent;
        if (!db.continents.get(continent) && home_nation >= 0) continent = db.nations[home_nation].continent;
        if (!db.continents.get(continent) && away_nation >= 0) continent = db.nations[away_nation].continent;
        if (!db.continents.get(continent) && db.continents.count > 0) continent = random_number(db.continents.count);
        const std::int32_t count = db.nations.count;
        const std::int32_t start = random_nation();
        nation = start;
        // Looks from a random start for a nation of that continent that has officials and is
        // neither side's own. If there is none, the random starting nation stands, whatever its
        // continent.
        for (std::int32_t n = 0; n < count; ++n) {
            const std::int32_t candidate = (start + n) % count;
            if (db.nations[candidate].continent == continent && candidate != home_nation && candidate != away_nation &&
                nation_band(candidate).count > 0) {
                nation = candidate;
                break;
            }
        }
        const OFFICIAL_BAND pool = nation_band(nation);
        // Takes the last quarter of the pool: 40 officials from index 200 give 10 from index 230.
        // A pool of 3 gives a count of 0 and falls through to the whole pool below.
        band = {pool.first + static_cast<std::int32_t>(0.75 * pool.count), static_cast<std::int32_t>(0.25 * pool.count)};
    } else {
        band = league_band(comp);
        // The band is already set, so this nation matters only if the band turns out to be empty.
        nation = db.nations.get(comp->nation) ? comp->nation : home_nation >= 0 ? home_nation : away_nation;
    }
    // A band can be empty (a pool too small to split, a nation without officials): the nation's pool, then
    // a nation of the same continent with officials, then none.
    if (band.count <= 0) band = nation_band(nation);
    if (band.count <= 0 && db.nations.get(nation)) {
        const std::int32_t continent = db.nations[nation].continent;
        for (std::int32_t n = 0; n < db.nations.count && band.count <= 0; ++n)
            if (db.nations[n].continent == continent) band = nation_band(n);
    }
    const std::int32_t chosen = choose_official(band);
    if (chosen < 0) {
        fixture.referee = -1;
        return false;
    }
    fixture.referee = static_cast<std::int16_t>(chosen);
    return true;
}

// Adds one match to the official's totals. An index outside the records is ignored.
void OFFICIALS_MANAGER::record_match(std::int32_t official, int red_cards, int yellow_cards, int rating)
{
    if (official < 0 || static_cast<std::size_t>(official) >= records_.size()) return;
    OFFICIAL_SEASON_RECORD& r = records_[static_cast<std::size_t>(official)];
    r.red_cards = static_cast<std::uint8_t>(r.red_cards + red_cards);
    r.yellow_cards = static_cast<std::int16_t>(r.yellow_cards + yellow_cards);
    r.rating_points = static_cast<std::int16_t>(r.rating_points + rating);
    r.last_rating = static_cast<std::uint8_t>(rating);
    r.games = static_cast<std::int16_t>(r.games + 1);
    // The average is worked out again from the totals: ratings of 7, 8 and 6 give 21 over 3 games,
    // or 7.0. The game has been counted by now, so the divisor is not zero after a reset.
    r.average_rating = static_cast<float>(r.rating_points) / static_cast<float>(r.games);
}

// Clears the season totals but keeps the last rating and the harshness.
void OFFICIALS_MANAGER::reset_official_record(std::int32_t official)
{
    if (official < 0 || static_cast<std::size_t>(official) >= records_.size()) return;
    OFFICIAL_SEASON_RECORD& r = records_[static_cast<std::size_t>(official)];
    r.red_cards = 0;
    r.yellow_cards = 0;
    r.rating_points = 0;
    r.games = 0;
    r.average_rating = 0;
}

// An unknown official gives 6, and a known one who has not been rated gives 7.
int OFFICIALS_MANAGER::get_last_rating(std::int32_t official) const
{
    if (official < 0 || static_cast<std::size_t>(official) >= records_.size()) return 6;
    const std::uint8_t last = records_[static_cast<std::size_t>(official)].last_rating;
    return last == 255 ? 7 : last;
}

double OFFICIALS_MANAGER::get_average_rating(std::int32_t official) const
{
    if (official < 0 || static_cast<std::size_t>(official) >= records_.size()) return 6.0;
    return records_[static_cast<std::size_t>(official)].average_rating;
}

// Turns ageing officials of a league's band into new people in the same table position, so ids,
// bands and nations stay valid. National competitions are left alone, as are competitions whose
// object is not a club league.
void OFFICIALS_MANAGER::replace_retired_officials(const CLUB_COMP* comp)
{
    if (!comp || is_national_comp(comp)) return;
    const COMP* object = get_comp_object(comp->id);
    if (object && !is_club_league(object)) return;
    DATABASE_TABLES& db = database_tables();
    const OFFICIAL_BAND band = league_band(comp);
    const DATE today = game_state().today;
    const std::int32_t end = std::min<std::int32_t>(band.first + band.count, static_cast<std::int32_t>(records_.size()));
    for (std::int32_t i = std::max(band.first, 0); i < end; ++i) {
        OFFICIAL* o = db.officials.get(i);
        if (!o) {
            REPORT_ERROR();
            continue;
        }
        const DATE born = o->date_of_birth;
        int age = today.year - born.year;
        if (born.day > today.day) --age;
        // Officials under 41 stay, those from 41 to 45 are replaced one time in three, and those
        // of 46 or more are always replaced.
        if (age < 41 || (age <= 45 && random_number(3) != 0)) continue;
        const NATION* nation = db.nations.get(o->nation);
        // If no name can be drawn, the old one is kept.
        if (const PERSON_NAME* first = random_first_name_for_official(nation)) o->first_name = first->id;
        if (const PERSON_NAME* second = random_second_name_for_official(nation)) o->second_name = second->id;
        set_official_attribute(*o, 2, random_number(10) < 9 ? random_number(16) + 5 : random_sum(11, 11));
        const auto day = static_cast<std::int16_t>(random_number(340));
        // In 2001 the new birth year would lie between 1974 and 1978.
        o->date_of_birth = DATE::DATE_from_day_of_year(day, static_cast<std::uint16_t>(today.year - 27 + random_number(5)));
    }
    // The season totals are cleared for the whole band, not only for those replaced.
    for (std::int32_t i = std::max(band.first, 0); i < end; ++i) reset_official_record(i);
}

// Gives 0 for anything but a club league and never more than 100, which also limits how many
// records get_competition_records writes.
int OFFICIALS_MANAGER::count_competition_officials(const CLUB_COMP* comp) const
{
    if (!comp || is_national_comp(comp) || !is_club_league(get_comp_object(comp->id))) return 0;
    return std::min(league_band(comp).count, 100);
}

// Copies the season records of the league's band and returns how many were written. The caller's
// array must have room for the number count_competition_officials gives.
int OFFICIALS_MANAGER::get_competition_records(const CLUB_COMP* comp, OFFICIAL_SEASON_RECORD* out) const
{
    if (!out) return 0;
    const int count = count_competition_officials(comp);
    const OFFICIAL_BAND band = league_band(comp);
    int n = 0;
    for (; n < count && band.first + n < static_cast<std::int32_t>(records_.size()); ++n)
        out[n] = records_[static_cast<std::size_t>(band.first + n)];
    return n;
}

// The layout is the official count, the season records, the nation count, the nation records and
// then the flags. Records are written as raw memory, so changing either structure changes the
// saved format. The flags have no count of their own.
std::vector<std::uint8_t> OFFICIALS_MANAGER::member_bytes() const
{
    std::vector<std::uint8_t> out;
    append_le(out, static_cast<std::int32_t>(records_.size()));
    for (const OFFICIAL_SEASON_RECORD& r : records_) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&r);
        out.insert(out.end(), bytes, bytes + sizeof r);
    }
    append_le(out, static_cast<std::int32_t>(nations_.size()));
    for (const NATION_OFFICIALS& r : nations_) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&r);
        out.insert(out.end(), bytes, bytes + sizeof r);
    }
    out.insert(out.end(), flags_.begin(), flags_.end());
    return out;
}

// Reads what member_bytes wrote, checking each size before the bytes are used. Everything goes
// into local vectors first, so a refusal at any point leaves the manager as it was.
int OFFICIALS_MANAGER::read_member(std::span<const std::uint8_t> bytes, std::int32_t save_version)
{
    // Saves before off_dat_last_rating_version lack the final byte of each record, the last
    // rating, which is set to 255 below. The sign of the version is ignored.
    const std::size_t record_size = std::abs(save_version) >= off_dat_last_rating_version ? 17 : 16;
    const DATABASE_TABLES& db = database_tables();
    std::size_t at = 0;
    const auto take = [&](std::size_t n) { return at + n <= bytes.size(); };
    if (!take(4)) return refuse("short member", static_cast<long long>(bytes.size()));
    const std::int32_t n = load_le<std::int32_t>(bytes.data());
    at = 4;
    // The records are tied to table positions, so a count that differs from the loaded officials
    // table cannot be matched up.
    if (n <= 0 || n != db.officials.count) return refuse("official count", n);
    if (!take(static_cast<std::size_t>(n) * record_size)) return refuse("season records", n);
    std::vector<OFFICIAL_SEASON_RECORD> records(static_cast<std::size_t>(n));
    for (OFFICIAL_SEASON_RECORD& r : records) {
        std::memset(&r, 0, sizeof r);
        std::memcpy(&r, bytes.data() + at, record_size);
        if (record_size == 16) r.last_rating = 255;
        at += record_size;
        if (r.official < 0 || r.official >= n) return refuse("official index", r.official);
    }
    if (!take(4)) return refuse("nation count", -1);
    const std::int32_t m = load_le<std::int32_t>(bytes.data() + at);
    at += 4;
    if (m != db.nations.count) return refuse("nation count", m);
    if (!take(static_cast<std::size_t>(m) * sizeof(NATION_OFFICIALS))) return refuse("nation records", m);
    std::vector<NATION_OFFICIALS> nations(static_cast<std::size_t>(m));
    for (NATION_OFFICIALS& r : nations) {
        std::memcpy(&r, bytes.data() + at, sizeof r);
        at += sizeof r;
        const std::int32_t first = r.first;
        const std::int32_t officials = r.officials;
        const std::int16_t leagues = r.leagues;
        // The number of leagues is used to walk the fixed array of entries, so it must not exceed
        // its size.
        if (leagues < 0 || leagues > nation_league_entries) return refuse("league entries", leagues);
        if (officials < 0 || (first != no_first_official && (first < 0 || first > n))) return refuse("nation pool", first);
        for (int e = 0; e < leagues; ++e) {
            const NATION_LEAGUE_OFFICIALS entry = r.entries[e];
            if (entry.count < 0 || (entry.first != no_first_official && (entry.first < 0 || entry.first > n)))
                return refuse("league band", entry.first);
        }
    }
    // What remains must be exactly one flag for each official, which also rules out extra bytes at
    // the end.
    if (bytes.size() - at != static_cast<std::size_t>(n)) return refuse("daily flags", static_cast<long long>(bytes.size() - at));
    records_ = std::move(records);
    nations_ = std::move(nations);
    flags_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    return 1;
}

int OFFICIALS_MANAGER::load_from_disk(ZIP_ARCHIVE& archive, std::int32_t save_version)
{
    std::vector<std::uint8_t> bytes;
    if (!read_matchday_member(archive, officials_member, 64u << 20, bytes)) {
        debug_text("OFFICIALS_MANAGER::load_from_disk: no %s", officials_member);
        REPORT_ERROR();
        return 0;
    }
    return read_member(bytes, save_version);
}

int OFFICIALS_MANAGER::save_to_disk(ZIP_ARCHIVE& archive) const
{
    // An empty set is not written, since read_member would refuse a count of zero.
    if (records_.empty()) {
        REPORT_ERROR();
        return 0;
    }
    const std::vector<std::uint8_t> bytes = member_bytes();
    return write_saved_game_member(archive, officials_member, bytes.data(), bytes.size(), "OFFICIALS_MANAGER");
}
