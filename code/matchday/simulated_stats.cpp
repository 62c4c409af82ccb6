/*
 * Gives players of clubs without a competition some match statistics by playing quick matches
 * between those clubs. Clubs are kept in groups of similar reputation, either built from the
 * database or read from a saved game. daily_update first exchanges clubs between nearby groups,
 * then takes the groups whose turn it is, has pair_group match up their free clubs and passes each
 * pair to play_pair, which runs the match engine and hands the result to the result services. One
 * global object owns the groups, and it has to be created before the daily update can use it.
 */
#include "code/matchday/simulated_stats.h"

#include <algorithm>
#include <cstring>

#include "base/random.h"
#include "base/report.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/matchday_common.h"
#include "code/services/fixtures.h"
#include "code/services/match_results.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

namespace {

std::unique_ptr<SIMULATED_STATS> simulated_object;

// A club counts as free both when it has no competition number and when its number leads to no
// competition object.
bool without_competition(std::int32_t comp) { return comp < 0 || !get_comp_object(comp); }

// Orders by a key, highest first, swapping each later position with the current one when it is higher.
template <class KEY>
void order_highest_first(std::vector<std::int32_t>& items, KEY key)
{
    // A plain exchange sort that calls the key for each comparison, so the time grows with the
    // square of the list. Items with equal keys may change their order.
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j)
            if (key(items[i]) < key(items[j])) std::swap(items[i], items[j]);
}

// Draws b near a (within n / 150 either way) and inside 0..n-1.
std::int32_t near_position(std::int32_t a, std::int32_t n)
{
    // With 3000 positions the reach is 20 either way, and below 150 it is 0, which leaves just a
    // itself. A draw outside the list is repeated and not clamped, so the end positions are not
    // favoured. The loop needs a to lie inside the list, or it might not end.
    const std::int32_t w = n / 150;
    for (;;) {
        const std::int32_t b = a - random_difference(w, w);
        if (b >= 0 && b < n) return b;
    }
}

}  // namespace

SIMULATED_STATS* get_simulated_stats() { return simulated_object.get(); }
// Replaces and destroys an object that already exists, so pointers handed out earlier become
// invalid. The returned pointer remains owned here.
SIMULATED_STATS* create_simulated_stats(ZIP_ARCHIVE* archive)
{
    simulated_object = std::make_unique<SIMULATED_STATS>(archive);
    return simulated_object.get();
}
void destroy_simulated_stats() { simulated_object.reset(); }

SIMULATED_STATS::SIMULATED_STATS(ZIP_ARCHIVE* archive)
{
    // The result of loading is not passed on. If the archive is refused the groups stay empty, and
    // the daily update then has nothing to do.
    if (archive) load_from_disk(*archive);
    else build_groups();
}

// Cuts the list into consecutive runs, so clubs next to each other share a group. The last group
// may be short: its count says how many places are used, and the rest hold -1. An empty list gives
// no groups.
std::vector<SIMULATED_GROUP> SIMULATED_STATS::deal(const std::vector<std::int32_t>& candidates)
{
    std::vector<SIMULATED_GROUP> groups;
    for (std::size_t at = 0; at < candidates.size(); at += simulated_group_size) {
        SIMULATED_GROUP group;
        std::memset(&group, 0, sizeof group);
        for (int k = 0; k < simulated_group_size; ++k) group.clubs[k] = -1;
        const std::size_t take = std::min<std::size_t>(simulated_group_size, candidates.size() - at);
        group.count = static_cast<std::int32_t>(take);
        for (std::size_t k = 0; k < take; ++k) group.clubs[k] = candidates[at + k];
        groups.push_back(group);
    }
    return groups;
}

void SIMULATED_STATS::build_groups()
{
    const DATABASE_TABLES& db = database_tables();
    std::vector<std::int32_t> candidates;
    for (std::int32_t id = 0; id < db.clubs.count; ++id) {
        const CLUB& club = db.clubs[id];
        // Both of a club's divisions must be without a competition, and national sides are left
        // out.
        if (!without_competition(club.division) || !without_competition(club.other_division) || is_national_side(id)) continue;
        candidates.push_back(id);
    }
    const std::int32_t n = static_cast<std::int32_t>(candidates.size());
    order_highest_first(candidates, [&db](std::int32_t id) { return db.clubs[id].reputation; });
    // Sorting alone would put strictly neighbouring reputations together. These n / 2 short-range
    // swaps loosen the order while keeping clubs near their level. With fewer than two clubs the
    // loop does not run, so no number is drawn from an empty range.
    for (std::int32_t k = 0; k < n / 2; ++k) {
        const std::int32_t a = random_number(n);
        std::swap(candidates[static_cast<std::size_t>(a)], candidates[static_cast<std::size_t>(near_position(a, n))]);
    }
    groups_ = deal(candidates);
}

// Returns home and away club numbers for one group, or nothing for an index out of range. The
// marks are optional and save fixture searches when many groups are paired on the same day.
std::vector<std::pair<std::int32_t, std::int32_t>> SIMULATED_STATS::pair_group(int index, FIXTURE_MARKS* marks)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    if (index < 0 || static_cast<std::size_t>(index) >= groups_.size()) return pairs;
    const SIMULATED_GROUP& group = groups_[static_cast<std::size_t>(index)];
    DATABASE_TABLES& db = database_tables();
    const DATE today = game_state().today;
    const DATE from = today.subtract_days(2);
    const DATE to = today.add_days(3);
    const INJURY_SERVICES& injuries = service<INJURY_SERVICES>();
    std::vector<std::int32_t> members;
    std::vector<int> available(static_cast<std::size_t>(std::clamp(static_cast<int>(group.count), 0, simulated_group_size)), 0);
    for (int k = 0; k < static_cast<int>(available.size()); ++k) {
        const std::int32_t id = group.clubs[k];
        members.push_back(k);
        const CLUB* club = db.clubs.get(id);
        // -1 means that the club cannot play at all: it or its nation is missing, or it has a
        // fixture from two days ago to three days ahead. From 0 up it is the number of available
        // players.
        int number = -1;
        if (club && db.nations.get(club->nation)) {
            bool has_fixture = false;
            if (fixture_manager) {
                // Filled at the first club that needs it and then reused, since daily_update
                // passes the same marks to all groups of the day.
                if (marks && !marks->made) {
                    fixture_manager->mark_clubs_with_fixtures(from.day, from.year, to.day, to.year, marks->clubs);
                    marks->made = true;
                }
                // The marks are a quick first filter. A club that is not marked skips the search,
                // while a marked one, or one beyond the list, is looked up on its own.
                if (!marks || static_cast<std::size_t>(id) >= marks->clubs.size() || marks->clubs[static_cast<std::size_t>(id)]) {
                    BLOB_LIST list;
                    fixture_manager->get_fixtures(from.day, from.year, to.day, to.year, id, &list);
                    has_fixture = list.head != nullptr;
                }
            }
            if (!has_fixture) {
                number = 0;
                for (int m = 0; m < 50; ++m) {
                    const STAFF* person = db.staff.get(club->squad[m]);
                    if (person && db.players.get(person->player) && injuries.get_injury_status(*person) != 2) ++number;
                }
            }
        }
        available[static_cast<std::size_t>(k)] = number;
    }
    order_highest_first(members, [&available](std::int32_t k) { return available[static_cast<std::size_t>(k)]; });
    // After the sort, the h clubs with at least one available player stand at the front, so
    // shuffling positions 0 to h - 1 cannot bring in an unavailable club. Below three there is no
    // other pairing to draw.
    const int h = static_cast<int>(std::count_if(available.begin(), available.end(), [](int v) { return v > 0; }));
    if (h >= 3)
        for (int k = 0; k < h * h; ++k) {
            const int a = random_number(h);
            const int b = random_number(h);
            std::swap(members[static_cast<std::size_t>(a)], members[static_cast<std::size_t>(b)]);
        }
    for (std::size_t k = 0; k + 1 < members.size(); k += 2) {
        const int first = available[static_cast<std::size_t>(members[k])];
        const int second = available[static_cast<std::size_t>(members[k + 1])];
        // The order puts the unusable clubs last, so the first failing pair ends the search. With
        // 20, 18, 15 and -1 players, two of the first three clubs meet and the third stays without
        // a match. An away club with 0 players passes here and is left to the engine's setup.
        if (first <= 0 || second < 0) break;
        const std::int32_t home = group.clubs[members[k]];
        const std::int32_t away = group.clubs[members[k + 1]];
        pairs.emplace_back(home, away);
    }
    return pairs;
}

// Plays one quick match on today's date with a fixture that exists just for this call. It leaves
// without counting the match when a side is missing or the engine refuses the setup.
void SIMULATED_STATS::play_pair(std::int32_t home_id, std::int32_t away_id)
{
    const DATE today = game_state().today;
    FIXTURE f = make_fixture(comp_simulated_stats, home_id, away_id, static_cast<std::uint16_t>(today.day),
                             static_cast<std::uint16_t>(today.year), 2);
    f.stadium_id = -1;
    f.spare_id = -1;  // no statistics slot
    f.referee = -1;
    f.home_level = f.away_level = 1;
    f.home_goals = f.away_goals = 0;
    f.part_of_day = 2;
    MATCH_FIXTURE match = to_match_fixture(f);
    if (!match.home || !match.away) return;
    // A side too short to take the field plays no simulated match, as before the squad fillers: filling every
    // short side here would play thousands more quick matches a season.
    ZEV_MATCH_ENGINE engine;
    if (!engine.setup(&match, 1, nullptr, 0)) return;
    engine.step(-1);
    // The score has to be in the fixture before the steps below run, because they receive the
    // fixture together with the statistics block.
    apply_match_result(match, f);
    MATCH_STATS_BLOCK block = make_stats_block();
    fill_stats_block(&engine, &block, 0);
    // Just these steps of the result processing are asked for.
    static constexpr RESULT_STEP steps[] = {RESULT_STEP::player_stats, RESULT_STEP::contracts, RESULT_STEP::injuries,
                                            RESULT_STEP::awards, RESULT_STEP::transfers};
    service<MATCH_RESULT_SERVICES>().process_steps(steps, f, block);
    ++played_;
}

void SIMULATED_STATS::daily_update()
{
    const std::int32_t G = static_cast<std::int32_t>(groups_.size());
    // As many exchanges as there are groups, each between a random group and one close to it, so
    // clubs drift slowly and groups stay of similar strength. Below 150 groups the reach is 0 and
    // the exchange stays inside one group.
    for (std::int32_t k = 0; k < G; ++k) {
        const std::int32_t c = random_number(G);
        const std::int32_t d = near_position(c, G);
        SIMULATED_GROUP& a = groups_[static_cast<std::size_t>(c)];
        SIMULATED_GROUP& b = groups_[static_cast<std::size_t>(d)];
        // An empty group has no place to draw from.
        if (a.count <= 0 || b.count <= 0) continue;
        // Packed fields are exchanged by value.
        const std::int32_t ka = random_number(a.count);
        const std::int32_t kb = random_number(b.count);
        const std::int32_t club = a.clubs[ka];
        a.clubs[ka] = b.clubs[kb];
        b.clubs[kb] = club;
    }
    const DATE today = game_state().today;
    const int month = today.get_month();
    // In these two months the groups are still mixed above, but no matches are played.
    if (month == 5 || month == 6) return;
    FIXTURE_MARKS marks;
    for (std::int32_t i = 0; i < G; ++i) {
        // Spreads the groups over seven days: on day 10 the remainder is 3, so groups 3, 10, 17
        // and so on play.
        if (today.day % 7 != i % 7) continue;
        for (const auto& [home, away] : pair_group(i, &marks)) play_pair(home, away);
    }
}

// Writes the number of groups, then each group's count and all its places, unused ones included,
// as 32-bit little-endian values. The fixed size per group is what read_member checks against, so
// both must change together.
std::vector<std::uint8_t> SIMULATED_STATS::member_bytes() const
{
    std::vector<std::uint8_t> out;
    append_le(out, static_cast<std::int32_t>(groups_.size()));
    for (const SIMULATED_GROUP& g : groups_) {
        append_le(out, g.count);
        for (int k = 0; k < simulated_group_size; ++k) append_le(out, static_cast<std::int32_t>(g.clubs[k]));
    }
    return out;
}

// Checks the whole member before taking it over: the groups are read into a local list, and a
// refusal returns 0 with the present groups untouched.
int SIMULATED_STATS::read_member(std::span<const std::uint8_t> bytes)
{
    const auto refuse = [](const char* what, long long value) {
        debug_text("SIMULATED_STATS::load_from_disk: simulated_stats.dat refused: %s (%lld)", what, value);
        REPORT_ERROR();
        return 0;
    };
    if (bytes.size() < 4) return refuse("short member", static_cast<long long>(bytes.size()));
    const std::int32_t G = load_le<std::int32_t>(bytes.data());
    // The sign is tested first because a negative count would turn into a huge one in the size
    // calculation. The length must match exactly, so extra bytes are refused as well.
    if (G < 0 || bytes.size() != 4 + static_cast<std::size_t>(G) * sizeof(SIMULATED_GROUP)) return refuse("group count", G);
    const std::int32_t clubs = database_tables().clubs.count;
    std::vector<SIMULATED_GROUP> groups(static_cast<std::size_t>(G));
    const std::uint8_t* p = bytes.data() + 4;
    for (SIMULATED_GROUP& g : groups) {
        g.count = load_le<std::int32_t>(p);
        if (g.count < 1 || g.count > simulated_group_size) return refuse("member count", g.count);
        for (int k = 0; k < simulated_group_size; ++k) {
            g.clubs[k] = load_le<std::int32_t>(p + 4 + 4 * k);
            // Just the used places must hold a valid club number. The others are taken as they
            // are, since deal leaves -1 there.
            if (k < g.count && (g.clubs[k] < 0 || g.clubs[k] >= clubs)) return refuse("club id", g.clubs[k]);
        }
        p += sizeof(SIMULATED_GROUP);
    }
    groups_ = std::move(groups);
    return 1;
}

// Returns 1 when the groups were taken over and 0 when the member cannot be read or is refused.
// 16u << 20 passes a limit of 16 MiB to the reader.
int SIMULATED_STATS::load_from_disk(ZIP_ARCHIVE& archive)
{
    std::vector<std::uint8_t> bytes;
    if (!read_matchday_member(archive, simulated_stats_member, 16u << 20, bytes)) {
        debug_text("SIMULATED_STATS::load_from_disk: no %s", simulated_stats_member);
        REPORT_ERROR();
        return 0;
    }
    return read_member(bytes);
}

int SIMULATED_STATS::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = member_bytes();
    return write_saved_game_member(archive, simulated_stats_member, bytes.data(), bytes.size(), "SIMULATED_STATS");
}
