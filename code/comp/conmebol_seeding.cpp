// The South American club seeding: the table, its file, the yearly Libertadores entry and the Mercosur clubs.
#include "code/comp/conmebol_seeding.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/os.h"
#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/comp/manager_slot.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/db_files.h"
#include "code/database/records/place_records.h"

// Stays null until create_conmebol_seeding runs; callers reach the yearly table through this
// pointer.
CONMEBOL_SEEDING* conmebol_seeding = nullptr;

namespace {

const char* const conmebol_file_name = "conmebol_seeding.tmp";

}  // namespace

// Mexico is matched by its own id, the other nations through their continent, so the candidate
// list and the default table cover the same nations.
bool conmebol_region_nation(const NATION& nation)
{
    const std::int32_t continent = nation.continent;
    return is_named(nation.id, MEXICO) || is_named(continent, SOUTH_AMERICA);
}

// from_bytes changes the object only after its last check, so a missing or rejected file leaves
// clean members to fill here. Year 0 differs from the game's year, which makes the first update do
// its work.
CONMEBOL_SEEDING::CONMEBOL_SEEDING(std::int32_t version)
{
    if (load_from_disk(version)) return;
    year = 0;
    entry_count = 0;
    champions_cup_winner = -1;
    for (const NATION& nation : database_tables().nations.counted()) {
        // The table has room for 11 nations; further ones in the database are left out rather than
        // written past the end.
        if (entry_count >= conmebol_max_entries) break;
        if (!conmebol_region_nation(nation)) continue;
        CONMEBOL_NATION& e = entries[entry_count++];
        e = CONMEBOL_NATION{};
        e.nation = e.nation_record = nation.id;
        // With Mexico and the ten South American federations present this gives 2 x 4 + 2 x 1 + 7
        // x 3 = 31 places, 32 entrants with the holder.
        e.places = is_named(nation.id, BRAZIL) || is_named(nation.id, ARGENTINA)  ? 4
                   : is_named(nation.id, VENEZUELA) || is_named(nation.id, MEXICO) ? 1
                                                                                    : 3;
    }
}

void CONMEBOL_SEEDING::update(int flag)
{
    if (flag) return;
    const DATE today = game_state().today;
    if (today.year == static_cast<std::uint16_t>(year)) return;
    // The year is noted before the list is built, so a failed attempt is not repeated until the
    // year changes again.
    year = static_cast<std::int16_t>(today.year);
    const std::vector<EUROPEAN_CANDIDATE> list = build_candidates();
    if (list.empty()) {
        REPORT_ERROR();
        return;
    }
    enter_libertadores(list);
}

// Though const, this writes to the database: it clears the continental competition of each club it
// lists. It must therefore run before enter_libertadores, which sets that field anew.
std::vector<EUROPEAN_CANDIDATE> CONMEBOL_SEEDING::build_candidates() const
{
    DATABASE_TABLES& t = database_tables();
    std::vector<EUROPEAN_CANDIDATE> list;
    for (CLUB& club : t.clubs.counted()) {
        const NATION* nation = t.nations.get(club.nation);
        if (!nation || is_national_team(&club) || !conmebol_region_nation(*nation)) continue;
        club.continental_comp_id = -1;
        list.push_back(seeding_candidate(club, *nation));
    }
    // Stable, so clubs that candidate_before ranks equal keep their database order.
    std::stable_sort(list.begin(), list.end(), candidate_before);
    return list;
}

void CONMEBOL_SEEDING::enter_libertadores(std::span<const EUROPEAN_CANDIDATE> list) const
{
    DATABASE_TABLES& t = database_tables();
    const std::int32_t comp = SOUTH_AMERICAN_COPA_LIBERTADORES;
    // Refuses a null club or one already placed, so a club that qualifies by two routes is entered
    // once and the caller can tell that no place was used.
    const auto enter = [&](CLUB* club, int seed) {
        if (!club || is_placed(club)) return false;
        club->continental_comp_id = comp;
        club->continental_place = static_cast<std::uint8_t>(seed);
        return true;
    };
    // The holder goes in first and is not counted in n, so its nation still fills all its own
    // places: a Brazilian holder makes five clubs from Brazil. Without a holder the error is
    // reported and the nations are entered all the same.
    CLUB* holder = get_comp_history_team(t.comps.get(comp), 0);
    if (!enter(holder, 1)) REPORT_ERROR();
    const int today_year = game_state().today.year;
    for (int i = 0; i < entry_count; ++i) {
        const std::int32_t nation = entries[i].nation;
        int n = 0;
        if (is_named(nation, BRAZIL)) {
            const auto take = [&](CLUB* club) {
                if (enter(club, 2)) ++n;
            };
            // A named club the database lacks takes no place.
            if (today_year <= 2002) {
                take(t.clubs.get(SOCIEDADE_ESPORTIVA_PALMEIRAS));
                take(t.clubs.get(CRUZEIRO_ESPORTE_CLUBE));
            } else {
                const CLUB_COMP* cup = t.comps.get(BRAZILIAN_CUP);
                CLUB* winner = get_comp_history_team(cup, 0);
                // When the cup winner is unknown or already in, the cup's runner-up is tried
                // instead.
                if (!winner || is_placed(winner)) winner = get_comp_history_team(cup, 1);
                take(winner);
                if (champions_cup_winner != -1) take(t.clubs.get(champions_cup_winner));
            }
            const CLUB_COMP* league = t.comps.get(BRAZILIAN_NATIONAL_FIRST_DIVISION);
            // If the same club won cup and league, the cup entry makes n 1, the champion is
            // refused and the league runner-up makes n 2; the loop below then fills the other two
            // of four places from the list.
            take(get_comp_history_team(league, 0));
            take(get_comp_history_team(league, 1));
        }
        // n advances even when no candidate is found or entered, so the loop ends and that place
        // stays empty.
        for (; n < entries[i].places; ++n) enter(pick_candidate(list, nation, 1, true, false), 2);
    }
}

// A fixed list of twenty clubs, independent of the seeding table and the year.
int CONMEBOL_SEEDING::is_mercosur_club(const CLUB* club)
{
    if (!club) return 0;
    const std::int32_t clubs[] = {RIVER_PLATE, BOCA_JUNIORS, INDEPENDIENTE, SAN_LORENZO_DE_ALMAGRO, VELEZ_SARSFIELD,
                                  CRUZEIRO_ESPORTE_CLUBE, SAO_PAULO_FUTEBOL_CLUBE, SOCIEDADE_ESPORTIVA_PALMEIRAS,
                                  SPORT_CLUB_CORINTHIANS_PAULISTA, CLUBE_DE_REGATAS_FLAMENGO, ROSARIO_CENTRAL,
                                  CLUBE_DE_REGATAS_VASCO_DA_GAMA, COLO_COLO, UNIV_DE_CHILE, UNIV_CATOLICA, PENAROL,
                                  NACIONAL_MONTEVIDEO, OLIMPIA, CERRO_PORTE_O, GREMIO_FOOT_BALL_PORTO_ALEGRE};
    for (const std::int32_t id : clubs)
        if (is_named(club->id, id)) return 1;
    return 0;
}

// Null keeps the winner already stored. The id is saved with the table and read by
// enter_libertadores for Brazil's places after 2002.
void CONMEBOL_SEEDING::set_champions_cup_winner(const CLUB* club)
{
    if (club) champions_cup_winner = club->id;
}

// Layout: a count byte, ten bytes a nation, two for the year, four for the winner. Eleven nations
// give 1 + 110 + 6 = 117 bytes; from_bytes must be changed along with it.
std::vector<std::uint8_t> CONMEBOL_SEEDING::to_bytes() const
{
    const int n = entry_count < 0 ? 0 : entry_count;
    std::vector<std::uint8_t> out(1 + sizeof(CONMEBOL_NATION) * static_cast<std::size_t>(n) + 6);
    out[0] = static_cast<std::uint8_t>(n);
    std::size_t at = 1;
    for (int i = 0; i < n; ++i, at += sizeof(CONMEBOL_NATION)) {
        CONMEBOL_NATION e = entries[i];
        e.nation_record = e.nation;
        std::memcpy(out.data() + at, &e, sizeof e);
    }
    const std::int16_t y = year;
    const std::int32_t w = champions_cup_winner;
    // The offset is odd (1 + 10n), so the values are copied as bytes instead of stored through
    // typed pointers.
    std::memcpy(out.data() + at, &y, 2);
    std::memcpy(out.data() + at + 2, &w, 4);
    return out;
}

// Everything is read into locals and checked first; the members are set only at the end, so a
// damaged file leaves the object as it was.
int CONMEBOL_SEEDING::from_bytes(std::span<const std::uint8_t> bytes, std::int32_t version)
{
    const DATABASE_TABLES& t = database_tables();
    // Widened before abs, since the smallest 32-bit value has no positive counterpart.
    const bool has_winner = version == 0 || std::abs(static_cast<long long>(version)) >= conmebol_winner_version;
    if (bytes.empty() || bytes[0] > conmebol_max_entries) {
        REPORT_ERROR();
        return 0;
    }
    const int n = bytes[0];
    // The length must match exactly: for eleven nations 117 bytes, or 113 in the older form
    // without a winner.
    const std::size_t size = 1 + sizeof(CONMEBOL_NATION) * static_cast<std::size_t>(n) + (has_winner ? 6 : 2);
    if (bytes.size() != size) {
        REPORT_ERROR();
        return 0;
    }
    CONMEBOL_NATION read[conmebol_max_entries] = {};
    std::size_t at = 1;
    for (int i = 0; i < n; ++i, at += sizeof(CONMEBOL_NATION)) {
        std::memcpy(&read[i], bytes.data() + at, sizeof(CONMEBOL_NATION));
        const std::int32_t nation = read[i].nation;
        if (nation < 0 || nation >= t.nations.count) {
            REPORT_ERROR();
            return 0;
        }
        read[i].nation_record = nation;
    }
    std::int16_t y = 0;
    std::memcpy(&y, bytes.data() + at, 2);
    std::int32_t winner = -1;
    if (has_winner) std::memcpy(&winner, bytes.data() + at + 2, 4);
    if (winner != -1 && !t.clubs.get(winner)) {
        REPORT_ERROR();
        return 0;
    }
    // Copies the whole array, so rows beyond the count become zero.
    std::memcpy(entries, read, sizeof entries);
    entry_count = static_cast<std::int8_t>(n);
    year = y;
    champions_cup_winner = winner;
    return 1;
}

// An unreadable file gives 0 without a report; damaged contents are reported by from_bytes.
int CONMEBOL_SEEDING::load_from_disk(std::int32_t version)
{
    const std::string path = get_data_path("ZEV_TEMP", conmebol_file_name);
    std::vector<std::uint8_t> bytes;
    if (!read_file_bytes(path, bytes)) return 0;
    return from_bytes(bytes, version);
}

int CONMEBOL_SEEDING::save_to_disk() const
{
    const std::vector<std::uint8_t> out = to_bytes();
    return save_temp_file(conmebol_file_name, out);
}

CONMEBOL_SEEDING* create_conmebol_seeding(std::int32_t version) { return replace_manager(conmebol_seeding, version); }

void destroy_conmebol_seeding() { clear_manager(conmebol_seeding); }
