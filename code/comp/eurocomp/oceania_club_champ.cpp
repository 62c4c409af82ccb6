// The Oceania Club Championship, played every second year in a host country (Australia and New Zealand take
// turns): eight clubs drawn on the Saturday nearest 20 August into two groups of four, a single round robin
// around 10-14 January of the next year, crossed semi-finals (group A's winner against group B's runner-up and
// the other way round), then the final and the third-place match on the same Sunday at two venues. No round
// pays prize money.
//
// The cup object is group A, stage 0 group B and stage 1 the knock-out.
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/eurocomp/continental_group_cup.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/comp/host_country.h"
#include "code/comp/knockout_row.h"
#include "code/comp/league_match_day.h"
#include "code/comp/stadium.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

using namespace cup_dates;

namespace eurocomp {

namespace {

constexpr std::uint8_t oceania_ruling_body_index = 35;
constexpr std::int16_t oceania_entrants = 8;
constexpr std::size_t oceania_club_champ_bucket_room = 20;

bool in_oceania(const NATION& nation) { return is_named(nation.continent, OCEANIA); }

// The buckets of the draw, in the order a club is tried against them.
enum BUCKET { new_zealand, australia, tahiti, fiji, melanesia, polynesia, bucket_total };

bool oceania_club_champ_fits(int bucket, const CLUB&, const NATION& nation)
{
    if (!in_oceania(nation)) return false;
    switch (bucket) {
    case new_zealand: return is_named(nation.id, NEW_ZEALAND);
    case australia: return is_named(nation.id, AUSTRALIA);
    case tahiti: return is_named(nation.id, TAHITI);
    case fiji: return is_named(nation.id, FIJI);
    case melanesia: return is_melanesian_nation(&nation) != 0;
    case polynesia: return is_polynesian_nation(&nation) != 0;
    default: return false;
    }
}

// A bucket's first clubs after the reputation shuffle: the first one, and for two the first later club of
// another nation (none when every club is of one nation).
std::vector<const CLUB*> pick(std::vector<CLUB*> bucket, int wanted)
{
    std::vector<const CLUB*> out;
    if (bucket.empty()) return out;
    shuffle_top_entries(bucket.data(), static_cast<std::int16_t>(bucket.size()),
                        static_cast<std::int16_t>(std::min<std::size_t>(bucket.size(), static_cast<std::size_t>(wanted))));
    out.push_back(bucket[0]);
    if (wanted < 2) return out;
    for (std::size_t i = 1; i < bucket.size(); ++i)
        if (bucket[i] && bucket[i]->nation != bucket[0]->nation) {
            out.push_back(bucket[i]);
            break;
        }
    return out;
}

constexpr GROUP_DAY oceania_days[] = {{10, Jan, 1, Fr, evening}, {12, Jan, 1, Su, afternoon}, {14, Jan, 1, Tu, evening}};
constexpr std::uint8_t oceania_expected[] = {1, 2, 3, 3, 5, 5, 7, 7};
// Each group day's two matches in the host's national stadium and its first further venue, group A on the
// calendar's days and group B on the day after each.
constexpr GROUP_DAYS_SLOTS oceania_slots[] = {
    {{{{Fr, afternoon, venue_national}, {Fr, evening, further_venue}},
      {{Su, afternoon, venue_national}, {Su, evening, further_venue}},
      {{Tu, afternoon, venue_national}, {Tu, afternoon, further_venue}}}},
    {{{{Sa, afternoon, further_venue}, {Sa, evening, venue_national}},
      {{Mo, afternoon, further_venue}, {Mo, evening, venue_national}},
      {{We, afternoon, venue_national}, {We, afternoon, further_venue}}}},
};

constexpr std::int16_t semi_rules = round_rule_fixed_pairing | 3;
// clang-format off
constexpr KNOCKOUT_ROW oceania_rounds[] = {
    {.draw = {16, Jan, 1, Th}, .match = {17, Jan, 1, Fr}, .part_of_day = evening, .venue = further_venue, .code = 130,
     .first_rules = semi_rules, .kind = 8, .teams = 4, .ties = 2, .new_entrants = 4, .winner_prize = 0},
    {.draw = {18, Jan, 1, Sa}, .match = {19, Jan, 1, Su}, .part_of_day = afternoon, .venue = venue_national,
     .code = 150, .first_rules = 3, .kind = 8, .teams = 2, .ties = 1, .winner_prize = 0},
    {.draw = {18, Jan, 1, Sa}, .match = {19, Jan, 1, Su}, .part_of_day = afternoon, .venue = further_venue, .code = 140,
     .first_rules = 3, .kind = 8, .teams = 2, .ties = 1, .winner_prize = 0},
};
// clang-format on

// Group places 1-4 as whole-cup places for the outcome values 0, 1 and 2.
constexpr std::uint8_t oceania_club_champ_oceania_places[] = {0, 1, 3, 5, 7};
constexpr std::uint8_t oceania_best_places[] = {0, 1, 1, 5, 7};
constexpr std::uint8_t oceania_worst_places[] = {0, 3, 3, 5, 7};

constexpr CONTINENTAL_GROUP_ROW oceania_row = {
    .stem = "oceania_club_champ",
    .settings = {.pool_size = oceania_entrants, .groups = 2, .fixture_kind = 8,
                 .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_head_to_head, 0},
                 .qualifiers = 2, .first_group_code = 1055, .ranking_block = 2, .qualification_code = 130,
                 .percent_steps = 2, .ruling_body = oceania_ruling_body_index, .substitutes = 3,
                 .knockout_entrants = 4, .days = oceania_days, .day_venue = venue_none, .knockout = oceania_rounds,
                 .places = {{oceania_club_champ_oceania_places}, {oceania_best_places}, {oceania_worst_places}}},
    .qualified_headline = "{}<%s - Team Name(e.g.South Africa)>{} qualify for semi final",
    .day_slots = oceania_slots,
    .entry = {20, Aug, 0, Sa},
    .expected_places = oceania_expected,
    .season_step = 2,
    .season_hosts = [] { if (host_country) host_country->alternate_oceania_club_host(); },
};

class OCEANIA_CLUB_CHAMP : public CONTINENTAL_GROUP_CUP {
public:
    OCEANIA_CLUB_CHAMP(std::int16_t year, CLUB_COMP* competition) : CONTINENTAL_GROUP_CUP(oceania_row)
    {
        // Played in odd years up to 2001; from then on the year given stands.
        if (year < 2001 && year % 2 == 0) ++year;
        open_row(year, competition);
    }

    // Group B plays the day after group A: its days stand on its slots' weekdays.
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override
    {
        if (!CONTINENTAL_GROUP_CUP::create_schedule(stage, schedule)) return false;
        std::span<LEAGUE_MATCH_DAY> days(schedule.match_days);
        if (schedule.match_days_kind && stage >= 0 && days.size() >= 3) {
            set_match_day(days, 0, 11, Jan, 1, Sa, evening, season_year, venue_none);
            set_match_day(days, 1, 13, Jan, 1, Mo, evening, season_year, venue_none);
            set_match_day(days, 2, 15, Jan, 1, We, afternoon, season_year, venue_none);
        }
        return true;
    }

    // Group A's winner against group B's runner-up, group A's runner-up against group B's winner.
    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>&) override
    {
        clubs = {group_club(0, 0), group_club(1, 1), group_club(0, 1), group_club(1, 0)};
    }

    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override
    {
        if (team && stage < knockout_index() && static_cast<std::int8_t>(fate) == static_cast<std::int8_t>(fate_top_6)) {
            service<STAFF_RECORD_SERVICES>().add_qualification(*team, id(), 0, 130, 25);
            return 0;
        }
        if (stage >= knockout_index() && fate != 1 && fate != 2) return 0;
        return GROUP_CUP::update_staff_records(team, fate, stage, addressee_kind, fixture, match_stats);
    }

protected:
    std::vector<std::int32_t> select_entrants() override { return oceania_entrant_places(); }
    // The groups and the final are played in January of the next year.
    int history_year() const override { return season_year + 1; }
};

}  // namespace

std::vector<std::int32_t> oceania_entrant_places()
{
    DATABASE_TABLES& t = database_tables();
    constexpr std::size_t room[bucket_total] = {oceania_club_champ_bucket_room, oceania_club_champ_bucket_room, oceania_club_champ_bucket_room, oceania_club_champ_bucket_room, oceania_club_champ_bucket_room,
                                                oceania_club_champ_bucket_room};
    std::vector<std::vector<CLUB*>> buckets = sort_into_buckets(room, oceania_club_champ_fits, true);
    std::int32_t places[oceania_entrants];
    std::fill(std::begin(places), std::end(places), -1);
    // Each pair of places goes to its two clubs either way round.
    const auto place_pair = [&](int first, const CLUB* a, const CLUB* b) {
        const bool swap = random_number(2) != 0;
        places[swap ? first + 4 : first] = a ? std::int32_t{a->id} : -1;
        places[swap ? first : first + 4] = b ? std::int32_t{b->id} : -1;
    };
    const CLUB_COMP* league = AUSTRALIAN_NATIONAL_SOCCER_LEAGUE >= 0 ? t.comps.get(AUSTRALIAN_NATIONAL_SOCCER_LEAGUE)
                                                                      : nullptr;
    const CLUB* aus = league ? get_comp_history_team(league, 0) : nullptr;
    if (!aus) {
        const std::vector<const CLUB*> best = pick(buckets[australia], 1);
        aus = best.empty() ? nullptr : best[0];
    }
    const std::vector<const CLUB*> nz = pick(buckets[new_zealand], 1);
    place_pair(0, aus, nz.empty() ? nullptr : nz[0]);
    const std::vector<const CLUB*> fj = pick(buckets[fiji], 1);
    const std::vector<const CLUB*> th = pick(buckets[tahiti], 1);
    place_pair(1, fj.empty() ? nullptr : fj[0], th.empty() ? nullptr : th[0]);
    for (const int region : {melanesia, polynesia}) {
        const std::vector<const CLUB*> two = pick(buckets[region], 2);
        place_pair(region == melanesia ? 2 : 3, two.empty() ? nullptr : two[0], two.size() < 2 ? nullptr : two[1]);
    }
    // An empty place takes the best-reputed Oceanian club not yet entered, so that no group waits for a club.
    std::vector<std::int32_t> list = entrants_from_places(places, oceania_entrants, in_oceania, "oceania_club_champ");
    // The draw: the groups are the shuffled list's halves.
    if (list.size() == static_cast<std::size_t>(oceania_entrants))
        randomize_array(list.data(), static_cast<std::int16_t>(list.size()));
    return list;
}

std::vector<CUP_ROUND> oceania_knockout_rows(int season_year) { return make_round_rows(oceania_rounds, season_year); }

}  // namespace eurocomp

std::unique_ptr<COMP> construct_oceania_club_champ(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<eurocomp::OCEANIA_CLUB_CHAMP>(year, record);
}
