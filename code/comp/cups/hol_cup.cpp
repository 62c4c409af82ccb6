// The Dutch cup: 86 clubs. Twenty regional groups (nineteen of four, one of three) in August, then the group
// winners and runners-up and one club of the continental cups in a knock-out of six rounds, which six more
// continental clubs join in the third round. The clubs are chosen on the first evening the continental places
// of the season are known.
//
// Pool layout: slots 0-78 the groups (the second division and the top division's clubs outside the
// continental cups, at most 29, with the amateur clubs between them in the order of their grounds on the map),
// slots 79-85 the continental clubs (Intertoto, UEFA, champions' cup). When more than seven continental clubs
// exist, the first of them (Intertoto first) play in the groups in place of as many amateur clubs, so no club
// is left out. When fewer than seven continental clubs exist, the top-level clubs left over from the 29
// regional places take their slots; every slot still empty takes an amateur club not yet in, then the nation's
// best club not yet in. When the places are still unknown the evening before the first group day, the clubs
// are chosen as they stand.
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/group_cup.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/services/continental_places.h"
#include "code/services/service_slot.h"

using namespace cup_dates;

namespace {

constexpr std::uint8_t hol_cup_dutch_ruling_body_index = 15;
constexpr int hol_cup_pool_total = 86;
constexpr int group_slots = 79;      // slots 0-78
constexpr int regional_limit = 29;   // clubs of the leagues among the group slots
constexpr int hol_cup_amateur_places = 50;
constexpr int amateur_limit = 300;

bool hol_cup_in(std::int32_t division, std::int32_t comp) { return comp >= 0 && division == comp; }

const GROUP_DAY hol_cup_days[] = {{4, Aug, 0, We, evening}, {11, Aug, 0, We, evening}, {18, Aug, 0, We, evening}};

// clang-format off
constexpr auto hol_cup_rounds = knockout_rounds({.first_rules = 3}, {
    {.draw = {26, Aug, 0, Th}, .match = {25, Sep, 0, Sa}, .first_rules = 0x203, .teams = 40, .new_entrants = 40},
    {.draw = {30, Sep, 0, Th}, .match = {31, Oct, 0, Su}, .teams = 20},
    {.draw = {5, Nov, 0, Fr}, .match = {29, Jan, 1, Sa}, .part_of_day = afternoon, .teams = 16, .new_entrants = 6},
    {.draw = {30, Jan, 1, Su}, .match = {12, Feb, 1, Sa}, .kind = 6, .teams = 8},
    {.draw = {13, Feb, 1, Su}, .match = {12, Apr, 1, We}, .kind = 6, .teams = 4},
    {.draw = {13, Apr, 1, Th}, .match = {21, May, 1, Su}, .part_of_day = afternoon, .venue = 4, .kind = 6,
     .teams = 2},
});
// clang-format on

constexpr std::uint8_t hol_cup_expected_places[] = {0, 17, 17, 47, 77};
constexpr std::uint8_t hol_cup_best_places[] = {0, 1, 1, 47, 77};
constexpr std::uint8_t hol_cup_worst_places[] = {0, 27, 47, 47, 77};

class HOL_CUP : public GROUP_CUP {
public:
    HOL_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        settings = {.pool_size = hol_cup_pool_total, .groups = 20, .qualifiers = 2, .ranking_block = 20,
                    .qualification_code = 20, .prize_pot = 800000, .ruling_body = hol_cup_dutch_ruling_body_index,
                    .substitutes = 7, .knockout_entrants = 46, .days = hol_cup_days, .knockout = hol_cup_rounds,
                    .places = {{hol_cup_expected_places}, {hol_cup_best_places}, {hol_cup_worst_places}}};
        open(year, competition);
    }

    bool chooses_later() const override { return true; }
    int group_size_of(int g) const override { return g == 19 ? 3 : 4; }
    const char* qualified_headline(int) const override
    {
        return "{}<%s - Team Name(e.g.Ajax)>{} through to second round";
    }

    bool daily_update(const DATE& today, int evening) override
    {
        bool known = false;
        if (continental_choice_due(*this, today, evening, known, "the clubs are chosen as they stand") &&
            !build_season()) {
            running = 0;
            return false;
        }
        return LEAGUE::daily_update(today, evening);
    }

    bool fill_pool(std::vector<std::int32_t>& pool) override
    {
        const std::int32_t nation = record ? record->nation : -1;
        std::vector<CLUB*> amateurs;
        std::vector<std::int32_t> regional, spare, continental;
        const auto dutch = [nation](const CLUB* club) { return club && nation >= 0 && club->nation == nation; };
        // The continental clubs of the top division: Intertoto, then UEFA, then the champions' cup.
        for (const std::int32_t cup : {INTER_TOTO_CUP, UEFA_CUP, EUROPEAN_CHAMPIONS_CUP})
            for (std::int32_t c = 0; c < club_table_clubs(); ++c)
                if (const CLUB* club = club_at(c);
                    club && cup >= 0 && hol_cup_in(club->division, DUTCH_PREMIER_DIVISION) && club->continental_comp_id == cup)
                    continental.push_back(c);
        // More continental clubs than late places: the first of them (the lowest standing) play in the groups
        // in place of an amateur club each, so that no club of the top division is left out of its cup.
        const int late_places = hol_cup_pool_total - group_slots;
        const int surplus = std::min(std::max(static_cast<int>(continental.size()) - late_places, 0), hol_cup_amateur_places);
        const std::size_t regional_cap = static_cast<std::size_t>(regional_limit + surplus);
        const std::size_t amateur_count = static_cast<std::size_t>(hol_cup_amateur_places - surplus);
        for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
            CLUB* club = club_at(c);
            if (dutch(club) && hol_cup_in(club->division, A_LOWER_DIVISION) && amateurs.size() < amateur_limit)
                amateurs.push_back(club);
        }
        const auto take = [&](std::int32_t c) { (regional.size() < regional_cap ? regional : spare).push_back(c); };
        for (int k = 0; k < surplus; ++k) take(continental[static_cast<std::size_t>(k)]);
        continental.erase(continental.begin(), continental.begin() + surplus);
        for (std::int32_t c = 0; c < club_table_clubs(); ++c)
            if (const CLUB* club = club_at(c); dutch(club) && hol_cup_in(club->division, DUTCH_EERSTE_DIVISIE)) take(c);
        for (std::int32_t c = 0; c < club_table_clubs(); ++c)
            if (const CLUB* club = club_at(c);
                club && hol_cup_in(club->division, DUTCH_PREMIER_DIVISION) && club->continental_comp_id == no_link)
                take(c);

        // The regional clubs with the amateur places among them, in the order of their grounds on the map:
        // each club once, the empty places standing behind clubs of the same coordinate.
        const int n = static_cast<int>(regional.size());
        const int places = static_cast<int>(amateur_count);
        std::vector<std::int32_t> row(regional);
        row.resize(static_cast<std::size_t>(n + places), -1);
        for (int j = 0; j < places; ++j) row[static_cast<std::size_t>(n + j)] = row[static_cast<std::size_t>(j)];
        std::stable_sort(row.begin(), row.end(), [](std::int32_t a, std::int32_t b) {
            return ground_second_coordinate(club_at(a)) < ground_second_coordinate(club_at(b));
        });
        for (std::size_t i = 0; i < row.size(); ++i)
            if (row[i] >= 0)
                for (std::size_t k = i + 1; k < row.size(); ++k)
                    if (row[k] == row[i]) row[k] = -1;
        if (!amateurs.empty())
            shuffle_top_entries(amateurs.data(), static_cast<std::int16_t>(amateurs.size()),
                                static_cast<std::int16_t>(std::min<std::size_t>(amateurs.size(), amateur_count)));
        std::size_t next_amateur = 0;
        for (std::int32_t& slot : row)
            if (slot < 0 && next_amateur < amateurs.size() && next_amateur < amateur_count)
                slot = amateurs[next_amateur++]->id;
        for (int first = 0; first + 8 <= std::min<int>(72, static_cast<int>(row.size())); first += 8)
            randomize_array(row.data() + first, 8);
        if (row.size() > 72) randomize_array(row.data() + 72, static_cast<std::int16_t>(row.size() - 72));
        std::copy(row.begin(), row.end(), pool.begin());

        // The continental clubs, then the league clubs left over, into slots 79-85.
        std::vector<std::int32_t> late(continental);
        late.insert(late.end(), spare.begin(), spare.end());
        if (late.size() > static_cast<std::size_t>(late_places))
            debug_text("%s %d: %d clubs for the %d continental places", record ? record->name : "?", season_year,
                       static_cast<int>(late.size()), late_places);
        for (std::size_t k = 0; k < late.size() && group_slots + k < pool.size(); ++k) pool[group_slots + k] = late[k];

        // Empty places take the amateur clubs not yet in, in the order of the club table.
        for (std::int32_t& slot : pool) {
            if (slot >= 0) continue;
            for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
                const CLUB* club = club_at(c);
                if (!dutch(club) || !hol_cup_in(club->division, A_LOWER_DIVISION)) continue;
                if (std::find(pool.begin(), pool.end(), c) != pool.end()) continue;
                slot = c;
                break;
            }
        }
        // A nation short of clubs: the group places close up in their order, so the groups fill from the
        // cup's own and only the last ones stay short or empty.
        const auto groups_end = pool.begin() + group_slots;
        std::stable_partition(pool.begin(), groups_end, [](std::int32_t id) { return id >= 0; });
        return true;
    }

    std::vector<std::int32_t> take_group_clubs(int g) override
    {
        std::vector<std::int32_t> out;
        const int first = 4 * g;
        for (int s = first; s < first + group_size_of(g) && s < group_slots; ++s) {
            std::int32_t& slot = team_pool[static_cast<std::size_t>(s)];
            if (slot >= 0) out.push_back(slot);
            slot = -1;
        }
        return out;
    }

    // The twenty group winners against the nineteen runners-up of the groups of four and a group winner
    // displaced by the first continental club, each tie a winner-side club against a runner-up-side club in
    // coin order; then the six continental clubs of the third round.
    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>&) override
    {
        std::int32_t side[40];
        std::fill(std::begin(side), std::end(side), -1);
        for (int g = 0; g < 20; ++g) side[g] = group_club(g, 0);
        for (int g = 0; g < 19; ++g) side[20 + g] = group_club(g, 1);
        const auto pool_club = [this](int s) {
            return s >= 0 && static_cast<std::size_t>(s) < team_pool.size() ? team_pool[static_cast<std::size_t>(s)] : -1;
        };
        const int k = random_number(20);
        side[39] = side[k];
        side[k] = pool_club(static_cast<int>(team_pool.size()) - 7);
        bool used[40] = {};
        const auto next_unused = [&used](int at, int first) {
            for (int step = 0; step < 20; ++step) {
                const int e = first + (at - first + step) % 20;
                if (!used[e]) return e;
            }
            return -1;
        };
        for (int pair = 0; pair < 20; ++pair) {
            const int a = next_unused(random_number(20), 0);
            const int b = next_unused(20 + random_number(20), 20);
            if (a < 0 || b < 0) break;
            used[a] = used[b] = true;
            if (random_number(2) != 0) {
                clubs.push_back(side[a]);
                clubs.push_back(side[b]);
            } else {
                clubs.push_back(side[b]);
                clubs.push_back(side[a]);
            }
        }
        clubs.resize(40, -1);
        for (int s = 6; s >= 1; --s) clubs.push_back(pool_club(static_cast<int>(team_pool.size()) - s));
    }
};

}  // namespace

std::unique_ptr<COMP> construct_hol_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<HOL_CUP>(year, record);
}
