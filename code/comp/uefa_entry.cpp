// The yearly entry of the European clubs: the candidate list, euro.cfg, the Champions League, the UEFA Cup
// and the Intertoto Cup, and the English Intertoto club.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/os.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_util.h"
#include "code/comp/euro_config.h"
#include "code/comp/key_nation.h"
#include "code/comp/uefa_seeding.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

namespace {

constexpr int uefa_entry_first_season = 2001;
// Compared with placed - pairs, so two clubs entered together as a pair use up one place.
constexpr int uefa_cup_capacity = 118;
constexpr int intertoto_capacity = 60;

bool uefa_entry_is_human(const CLUB* club)
{
    return club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0);
}

bool has_nation(const CLUB* club) { return club && database_tables().nations.get(club->nation) != nullptr; }

// A nation counts as loaded when its selection_flags are not zero; a missing record counts as not
// loaded.
bool nation_loaded(std::int32_t nation)
{
    const NATION* record = database_tables().nations.get(nation);
    return record && record->selection_flags != 0;
}

// A nation's main competitions of the playable-nations table: the main domestic cup (0) or the second one (1).
const CLUB_COMP* main_competition(std::int32_t nation, int which)
{
    const NATION* record = database_tables().nations.get(nation);
    if (!record) return nullptr;
    const std::int8_t k = find_key_nation(record);
    if (k < 0 || k >= key_nation_total) return nullptr;
    const KEY_NATION& entry = get_key_nation(k);
    // The table entry must point back to the same nation record, otherwise its cups are not used.
    if (entry.nation != record) return nullptr;
    return which == 0 ? entry.main_cup : entry.league_cup;
}

}  // namespace

// Orders by nation, then stronger division, better final position and higher club reputation. Each
// nation's clubs therefore form one unbroken block with the best candidate first, which the
// searches below rely on.
bool candidate_before(const EUROPEAN_CANDIDATE& a, const EUROPEAN_CANDIDATE& b)
{
    if (a.nation != b.nation) return a.nation < b.nation;
    // A reputation of -1 marks a search key. It ranks equal to every club of its nation, so a
    // lower bound search lands on the first of them.
    if (a.reputation == -1 || b.reputation == -1) return false;
    if (a.division_reputation != b.division_reputation) return a.division_reputation > b.division_reputation;
    if (a.position != b.position) return a.position < b.position;
    return a.reputation > b.reputation;
}

// Returns list.size() when the nation has no candidate. The search compares nations only, so it
// still works after euro.cfg has rearranged clubs inside a block.
std::size_t first_candidate_of(std::span<const EUROPEAN_CANDIDATE> list, std::int32_t nation)
{
    EUROPEAN_CANDIDATE key;
    key.nation = nation;
    key.reputation = -1;
    const auto at = std::lower_bound(list.begin(), list.end(), key, candidate_before);
    if (at == list.end() || at->nation != nation) return list.size();
    return static_cast<std::size_t>(at - list.begin());
}

// n counts from 1 and counts only clubs that pass the filters. With skip_placed and n = 1,
// repeated calls walk down the nation as clubs are entered. It returns nullptr when the block runs
// out.
CLUB* pick_candidate(std::span<const EUROPEAN_CANDIDATE> list, std::int32_t nation, int n, bool skip_placed, bool skip_human)
{
    int seen = 0;
    for (std::size_t i = first_candidate_of(list, nation); i < list.size() && list[i].nation == nation; ++i) {
        CLUB* club = list[i].club;
        if (skip_placed && is_placed(club)) continue;
        if (skip_human && uefa_entry_is_human(club)) continue;
        if (++seen == n) return club;
    }
    return nullptr;
}

CLUB* UEFA_SEEDING::pick_club(std::span<const EUROPEAN_CANDIDATE> list, std::int32_t nation, int n, bool skip_placed,
                              bool skip_human) const
{
    return pick_candidate(list, nation, n, skip_placed, skip_human);
}

// Writes the entry into the club itself and does not check for an earlier one, so callers test
// is_placed first. The nation's count rises only if the nation has a seeding entry.
void UEFA_SEEDING::enter_club(CLUB* club, std::int32_t comp, int level)
{
    if (!club) return;
    club->continental_comp_id = comp;
    club->continental_place = static_cast<std::uint8_t>(level);
    const int e = entry_of(club->nation);
    if (e >= 0) ++entries[e].clubs_entered;
}

EUROPEAN_CANDIDATE seeding_candidate(CLUB& club, const NATION& nation)
{
    EUROPEAN_CANDIDATE c;
    c.club = &club;
    c.nation = nation.id;
    // Reputation is reduced to steps of 500, so clubs at 5500 and 5900 both get 11 and tie on this
    // value.
    c.reputation = static_cast<std::int8_t>(club.reputation / 500);
    if (const CLUB_COMP* last = database_tables().comps.get(club.last_division)) {
        c.division_reputation = last->reputation;
        c.position = club.last_position;
        // The division and position are copied into the candidate before they are cleared on the
        // club, so clubs of nations that are not loaded are still ranked by last season. Clearing
        // first would lose that ranking.
        if (!nation_loaded(last->nation)) {
            club.last_division = -1;
            club.last_position = 0;
        }
    }
    return c;
}

// Must run before any club is entered, because it clears the continental entry of every European
// club it lists. National teams and clubs without a nation record are left out.
std::vector<EUROPEAN_CANDIDATE> UEFA_SEEDING::build_candidates()
{
    DATABASE_TABLES& t = database_tables();
    GAME_STATE& state = game_state();
    std::vector<EUROPEAN_CANDIDATE> list;
    list.reserve(static_cast<std::size_t>(t.clubs.count));
    for (CLUB& club : t.clubs.counted()) {
        const NATION* nation = t.nations.get(club.nation);
        if (!nation || is_national_team(&club)) continue;
        const std::int32_t continent = nation->continent;
        if (!is_named(continent, EUROPE)) continue;
        club.continental_comp_id = -1;
        if (club.id >= 0 && static_cast<std::size_t>(club.id) < state.club_runtime.size())
            state.club_runtime[static_cast<std::size_t>(club.id)].value = -1;
        list.push_back(seeding_candidate(club, *nation));
    }
    // The stable sort keeps full ties in club table order. It has to come before euro.cfg is
    // applied, since that step finds each nation's block by binary search.
    std::stable_sort(list.begin(), list.end(), candidate_before);
    if (year == uefa_entry_first_season) apply_euro_config(list);
    return list;
}

// Moves the clubs named in the file to the front of their nation's block, in file order. If the
// file cannot be opened, the list keeps its sorted order.
void UEFA_SEEDING::apply_euro_config(std::vector<EUROPEAN_CANDIDATE>& list, const char* path) const
{
    EURO_CONFIG_READER reader(path);
    if (!reader.is_open()) return;
    DATABASE_TABLES& t = database_tables();
    std::size_t p = list.size();
    std::int32_t nation = -1;
    std::string line;
    while (reader.next(line)) {
        // A line starting with * opens a nation's block. Only nations among the seeding entries
        // are recognised; for others, nation stays -1 and the club lines that follow are skipped.
        if (line[0] == '*') {
            nation = -1;
            p = list.size();
            for (int r = 0; r < entry_count && nation < 0; ++r) {
                const NATION* record = t.nations.get(entries[r].nation);
                if (record && euro_config_names_nation(line, *record)) nation = record->id;
            }
            if (nation >= 0) p = first_candidate_of(list, nation);
            continue;
        }
        // A club line outside a known nation's block is passed over.
        if (nation < 0 || p >= list.size() || list[p].nation != nation) continue;
        // p is the next slot to fill, and the search starts there so clubs already moved stay put.
        // From A B C D, the lines C and A give C B A D and then C A B D. The displaced club takes
        // the vacated slot, and a name that is not found leaves p alone.
        for (std::size_t i = p; i < list.size() && list[i].nation == nation; ++i) {
            if (!euro_config_names_club(line, *list[i].club)) continue;
            std::swap(list[i], list[p]);
            ++p;
            break;
        }
    }
}

void UEFA_SEEDING::enter_champions_league(std::span<const EUROPEAN_CANDIDATE> list)
{
    const std::int32_t comp = EUROPEAN_CHAMPIONS_CUP;
    // Places left at entry levels 1 to 4; index 0 is unused.
    int capacity[5] = {0, 16, 18, 19, 18};
    CLUB* holder = get_comp_history_team(database_tables().comps.get(comp), 0);
    // The holder enters at level 1 outside the nations' allotments, which leaves 15 places there.
    // Without a usable holder an error is reported and all 16 stay open.
    if (holder && has_nation(holder) && !is_placed(holder)) {
        enter_club(holder, comp, 1);
        capacity[1] = 15;
    } else {
        REPORT_ERROR();
    }
    for (int r = 0; r < entry_count; ++r) {
        // a[s] holds the places this nation gets at level s, set by its rank r in the seeding. The
        // first-level places add up to 16 over ranks 0 to 9.
        int a[5] = {0, 0, 0, 0, 0};
        if (r <= 2) a[1] = 2, a[2] = 2;
        else if (r <= 5) a[1] = 2, a[2] = 1;
        else if (r <= 8) a[1] = 1, a[2] = 1;
        else if (r == 9) a[1] = 1, a[3] = 1;
        else if (r <= 14) a[2] = 1, a[3] = 1;
        else if (r == 15) a[2] = 1;
        else if (r <= 28) a[3] = 1;
        else a[4] = 1;
        const std::int32_t nation = entries[r].nation;
        for (int j = 1; j <= 7; ++j) {
            // Placed clubs are not skipped, so a holder met here uses up one of its nation's
            // places without being entered twice.
            CLUB* club = pick_club(list, nation, j, false, false);
            for (int s = 1; s <= 4; ++s) {
                if (a[s] == 0) continue;
                // A full level passes the place down, and the same club is tried there. If the
                // holder takes none of the nations' turns, rank 9's first club drops to level 2,
                // rank 15's to level 3 and rank 28's to level 4. A place passed on from level 4 is
                // lost.
                if (capacity[s] == 0) {
                    --a[s];
                    if (s < 4) ++a[s + 1];
                    continue;
                }
                if (club && has_nation(club) && !is_placed(club)) {
                    enter_club(club, comp, s);
                    --capacity[s];
                }
                --a[s];
                break;
            }
        }
    }
}

// Runs through the nations in seeding order. A loaded nation's first place comes from its main cup
// and its second from its second cup; the rest go to the best clubs not yet placed. Clubs entered
// earlier in other competitions are passed over, so the order of the entry calls changes the
// result.
void UEFA_SEEDING::enter_uefa_cup(std::span<const EUROPEAN_CANDIDATE> list)
{
    const std::int32_t comp = UEFA_CUP;
    DATABASE_TABLES& t = database_tables();
    int placed = 0, pairs = 0;
    std::int32_t holder_nation = -1;
    CLUB* holder = get_comp_history_team(t.comps.get(comp), 0);
    if (holder && has_nation(holder) && !is_placed(holder)) {
        enter_club(holder, comp, 1);
        placed = 1;
        holder_nation = holder->nation;
    }
    // Three different positions; fewer than three nations cannot give three.
    int x = -1, y = -1, z = -1;
    if (entry_count >= 3) {
        x = random_number(entry_count);
        do {
            y = random_number(entry_count);
            z = random_number(entry_count);
        } while (x == y || x == z || y == z);
    }
    for (int r = 0; r < entry_count; ++r) {
        int c[3] = {0, 0, 0};
        if (r <= 5) c[1] = 3;
        else if (r <= 7) c[1] = 4;
        else if (r <= 14) c[1] = 1, c[2] = 1;
        else if (r <= 16) c[1] = 1, c[2] = 2;
        else if (r <= 20) c[2] = 3;
        else if (r <= 47) c[2] = 2;
        else c[2] = 1;
        const std::int32_t nation = entries[r].nation;
        // The holder's place comes out of its nation's first category. Where that was 0 it becomes
        // -1, and the loop over it simply does not run.
        if (nation == holder_nation) --c[1];
        if (r == x || r == y || r == z) ++c[2];
        const bool loaded = nation_loaded(nation);
        // o counts the places offered across both categories, filled or not, so the cup rules
        // apply to the first two places wherever they fall.
        int o = 0;
        CLUB* pair[2] = {nullptr, nullptr};
        bool has_pair = false;
        // Looks up the list afresh on each call, so it sees the clubs entered a moment ago.
        const auto first_unplaced = [&] { return pick_club(list, nation, 1, true, false); };
        for (int cat = 1; cat <= 2; ++cat) {
            for (int k = 0; k < c[cat]; ++k) {
                CLUB* candidate = nullptr;
                if (o == 0 && loaded) {
                    const CLUB_COMP* cup = main_competition(nation, 0);
                    if (!cup) {
                        // A played nation without a main cup: its best unplaced club takes the place.
                        REPORT_ERROR();
                        candidate = first_unplaced();
                    } else {
                        CLUB* w = get_comp_history_team(cup, 0);
                        if (!w || !has_nation(w)) w = first_unplaced();
                        if (w && !is_placed(w)) {
                            candidate = w;
                        } else {
                            // The cup winner already has a European place, so history entry 1 of
                            // the cup is tried next, except in Belgium.
                            CLUB* w2 = is_named(nation, BELGIUM) ? nullptr : get_comp_history_team(cup, 1);
                            if (!w2 || !has_nation(w2)) w2 = first_unplaced();
                            if (w2 && !is_placed(w2)) {
                                candidate = w2;
                            } else if (is_named(nation, SPAIN) || is_named(nation, BELGIUM)) {
                                candidate = first_unplaced();
                            } else {
                                const std::int32_t cup_id = cup->id;
                                const CUP_SEMI_FINALISTS* record = nullptr;
                                for (const CUP_SEMI_FINALISTS& s : cup_semi_finalists)
                                    if (s.comp == cup_id && !record) record = &s;
                                const std::int32_t first = record ? record->first_club : -1;
                                const std::int32_t second = record ? record->second_club : -1;
                                if (!record || first == -1) {
                                    candidate = first_unplaced();
                                } else if (second != -1) {
                                    // Two recorded semi-finalists are held back as a pair instead
                                    // of filling this place now. Both club records must exist for
                                    // the pair to count.
                                    pair[0] = t.clubs.get(first);
                                    pair[1] = t.clubs.get(second);
                                    has_pair = pair[0] && pair[1];
                                }
                            }
                        }
                    }
                } else if (o == 1 && loaded) {
                    const CLUB_COMP* second = main_competition(nation, 1);
                    CLUB* w = second ? get_comp_history_team(second, 0) : nullptr;
                    candidate = w && has_nation(w) && !is_placed(w) ? w : first_unplaced();
                } else {
                    candidate = first_unplaced();
                }
                ++o;
                if (candidate && has_nation(candidate) && !is_placed(candidate)) {
                    enter_club(candidate, comp, cat);
                    ++placed;
                }
                if (candidate && placed - pairs >= uefa_cup_capacity) return;
            }
        }
        // The pair is settled only after the nation's other places, because one of those may
        // already have gone to a semi-finalist. If one is placed, the other enters alone; if both
        // are, the best unplaced club enters.
        if (has_pair) {
            ++pairs;
            const int level = c[2] > 0 ? 2 : 1;
            const bool a = is_placed(pair[0]), b = is_placed(pair[1]);
            CLUB* entered[2] = {nullptr, nullptr};
            int pair_level = level;
            if (a && !b) entered[0] = pair[1];
            else if (a && b) entered[0] = first_unplaced();
            else if (!a && b) entered[0] = pair[0];
            else {
                entered[0] = pair[0];
                entered[1] = pair[1];
                // Both clubs share a code that marks them as a pair. pairs has already been
                // raised, so the first pair gets 23 and the second 33. The code is stored in one
                // byte, which holds up to the 24th pair, 253.
                pair_level = 10 * (pairs + 1) + 3;
            }
            for (CLUB* club : entered)
                if (club) {
                    enter_club(club, comp, pair_level);
                    ++placed;
                }
        }
    }
}

// Visits the nations in seeding order again and again until the places are filled or a full round
// adds no club.
void UEFA_SEEDING::enter_intertoto_cup(std::span<const EUROPEAN_CANDIDATE> list)
{
    const std::int32_t comp = INTER_TOTO_CUP;
    int placed = 0;
    int i = 0;
    bool placed_in_round = false;
    while (placed < intertoto_capacity && entry_count > 0) {
        const int base = i < 8 ? 1 : i < 12 ? 2 : 3;
        if (i >= entry_count) {
            // A whole round of visits that placed nobody would place nobody again.
            if (!placed_in_round) break;
            placed_in_round = false;
            i = 0;
        }
        const std::int32_t nation = entries[i].nation;
        const int before = placed;
        if (is_named(nation, ENGLAND)) {
            const int wanted = entries[i].intertoto_places == 2 ? 2 : 1;
            // England enters at least one club. The first club is placed before the second is
            // chosen, so the same applicant cannot be taken twice. The fallback leaves out clubs
            // managed by humans.
            for (int k = 0; k < wanted; ++k) {
                CLUB* club = choose_english_intertoto_club();
                if (!club) club = pick_club(list, nation, 1, true, true);
                if (club && has_nation(club) && !is_placed(club)) {
                    enter_club(club, comp, base + k);
                    ++placed;
                }
            }
            // The applications serve one visit only and are dropped whether or not a club was
            // entered.
            has_applicant_list = false;
            intertoto_applicants.clear();
        } else {
            for (int k = 0; k < entries[i].intertoto_places && placed < intertoto_capacity; ++k) {
                CLUB* club = pick_club(list, nation, 1, true, false);
                // No unplaced club is left in this nation, so its remaining places are given up.
                if (!club) break;
                // A nation's second club enters one level above its first: at position 8 in the
                // first round, the clubs get 2 and 3.
                enter_club(club, comp, base + k);
                ++placed;
            }
        }
        if (placed > before) placed_in_round = true;
        ++i;
    }
}

// Returns the club without entering it, but the news has gone out by then, so the caller should
// enter the result. In the first season it returns nullptr and the caller picks from the candidate
// list.
CLUB* UEFA_SEEDING::choose_english_intertoto_club()
{
    if (year == uefa_entry_first_season) return nullptr;
    COMP* league = get_comp_object(ENGLISH_PREMIER_DIVISION);
    if (!league) return nullptr;
    std::vector<CLUB*> teams;
    league->get_all_teams(teams, 0);
    const int count = static_cast<int>(teams.size());
    if (count == 0) return nullptr;
    // Tops up the applicants with random unplaced clubs not managed by humans. The limit of 80
    // draws ends the loop even when too few clubs qualify.
    for (int draws = 0; draws < 80 && (!has_applicant_list || intertoto_applicants.size() < 6); ++draws) {
        CLUB* club = teams[static_cast<std::size_t>(random_number(count))];
        if (club && !uefa_entry_is_human(club) && !is_placed(club)) add_intertoto_applicant(club);
    }
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t league_id = league->id();
    CLUB* chosen = nullptr;
    int best = 100;
    for (const std::int32_t id : intertoto_applicants) {
        CLUB* club = database_tables().clubs.get(id);
        // Applicants may have gained a European place since they applied, so each is checked
        // again.
        if (!club || is_placed(club)) continue;
        const std::int32_t last = club->last_division;
        // The lowest value wins. Eighth in this league last season gives 8, while the winner of
        // another division gives 1 + 30 = 31. On a tie the earlier applicant stays.
        const int value = club->last_position + (last == league_id && t.comps.get(last) ? 0 : 30);
        if (value < best) {
            best = value;
            chosen = club;
        }
    }
    // Bounded draws, then a scan of the table, so a league of placed clubs ends the search.
    for (int draws = 0; !chosen && draws < 200; ++draws) {
        CLUB* club = teams[static_cast<std::size_t>(random_number(count))];
        if (club && !is_placed(club)) chosen = club;
    }
    for (CLUB* club : teams)
        if (!chosen && club && !is_placed(club)) chosen = club;
    if (!chosen) return nullptr;
    // The choice stands even when there is no news store; only the message is left out.
    if (NEWS* news = get_news()) {
        NEWS_ITEM item(23, 0);
        item.set_field(0, chosen->id);
        news->send_to_division_managers(&item, league->record);
    }
    return chosen;
}
