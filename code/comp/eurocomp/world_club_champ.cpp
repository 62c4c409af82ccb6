// The world club championship, every second year in a host nation: twelve clubs (two each of Africa, Asia,
// Europe, North and South America, one of Oceania and one of the host nation) chosen on the Saturday nearest
// 5 February and seeded into three groups of four, a single round robin from late July; the group winners and
// the best runner-up play the semi-finals, then the final and the third-place match on the Sunday nearest
// 12 August. The eight clubs out in the groups take 2,500,000 each; the final and the third-place match pay
// their winners and losers.
//
// The cup object is group 1, stages 0 and 1 groups 2 and 3, stage 2 the knock-out.
#include <algorithm>
#include <cmath>

#include "base/comp_text.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/eurocomp/continental_group_cup.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/comp/host_country.h"
#include "code/comp/key_nation.h"
#include "code/comp/key_nation_scan.h"
#include "code/comp/knockout_row.h"
#include "code/comp/league_match_day.h"
#include "code/comp/stadium.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/finance.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

using namespace cup_dates;

namespace eurocomp {

namespace {

constexpr std::int16_t world_club_entrants = 12;
constexpr std::int32_t group_exit_money = 2500000;

void world_club_champ_report(const char* what, int value = 0)
{
    debug_text("world_club_champ: %s (%d)", what, value);
    REPORT_ERROR();
}

const CLUB* world_club_champ_club_of(std::int32_t id) { return database_tables().clubs.get(id); }

bool listed(std::span<const std::int32_t> list, const CLUB* club)
{
    return club && std::find(list.begin(), list.end(), std::int32_t{club->id}) != list.end();
}

// The clubs (no national sides) that `fits` accepts with a reputation of at least the first threshold that
// gives more than `enough`, in club-table order, at most `room`; ordered by reputation, the leaders mixed.
template <class FITS>
std::vector<CLUB*> best_reputed(FITS fits, std::size_t room, std::size_t enough)
{
    std::vector<CLUB*> found;
    for (const int threshold : {5000, 3500, 2000, 500, -1000}) {
        found.clear();
        for (std::int32_t c = 0; c < club_table_clubs() && found.size() < room; ++c) {
            CLUB* club = club_at(c);
            if (club && !is_national_team(club) && club->reputation >= threshold && fits(*club)) found.push_back(club);
        }
        if (found.size() > enough) break;
    }
    if (!found.empty())
        shuffle_top_entries(found.data(), static_cast<std::int16_t>(found.size()),
                            static_cast<std::int16_t>(std::min<std::size_t>(found.size(), 4)));
    return found;
}

const CLUB* first_not_listed(std::span<CLUB* const> clubs, std::span<const std::int32_t> list)
{
    for (const CLUB* club : clubs)
        if (!listed(list, club)) return club;
    return nullptr;
}

// The continent's club competition: the one its body's set-up made, else the one it is known by.
std::int32_t continent_competition(std::int32_t continent)
{
    for (KEY_NATION& entry : key_nation_entries())
        if (!entry.nation && entry.continent && entry.continent->id == continent)
            for (const std::unique_ptr<COMP>& comp : entry.comps)
                if (comp) return comp->id();
    if (is_named(continent, ASIA)) return ASIAN_SUPER_CUP;
    if (is_named(continent, OCEANIA)) return OCEANIA_CLUB_CHAMPIONSHIP;
    if (is_named(continent, NORTH_AMERICA)) return CONCACAF_CHAMPIONS_CUP;
    return -1;
}

// A competition's last winner, its runner-up when the winner is listed already; null when that one is too.
const CLUB* last_winner(std::int32_t comp, std::span<const std::int32_t> list)
{
    const CLUB_COMP* record = comp >= 0 ? database_tables().comps.get(comp) : nullptr;
    if (!record) return nullptr;
    const CLUB* winner = get_comp_history_team(record, 0);
    if (winner && listed(list, winner)) winner = get_comp_history_team(record, 1);
    return winner && !listed(list, winner) ? winner : nullptr;
}

bool world_club_seeded_before(const CLUB* a, const CLUB* b) { return compare_world_club_seeding(a, b) < 0; }

constexpr GROUP_DAY world_club_days[] = {{29, Jul, 0, Su, afternoon}, {2, Aug, 0, Th, afternoon}, {5, Aug, 0, Su, afternoon}};
constexpr std::uint8_t world_club_expected[] = {1, 2, 3, 4, 5, 5, 7, 7, 7, 10, 10, 10};
// Each group's two matches a day at the host's national stadium and its first further venue.
constexpr GROUP_DAYS_SLOTS world_club_slots[] = {
    {{{{Sa, afternoon, venue_national}, {Su, evening, further_venue}},
      {{We, afternoon, venue_national}, {We, evening, further_venue}},
      {{Sa, afternoon, venue_national}, {Sa, evening, further_venue}}}},
    {{{{Su, afternoon, venue_national}, {Mo, evening, venue_national}},
      {{Th, afternoon, further_venue}, {Th, evening, venue_national}},
      {{Su, afternoon, venue_national}, {Su, evening, further_venue}}}},
    {{{{Tu, afternoon, further_venue}, {Tu, evening, venue_national}},
      {{Fr, afternoon, further_venue}, {Fr, evening, venue_national}},
      {{Mo, afternoon, venue_national}, {Mo, evening, further_venue}}}},
};

// clang-format off
constexpr KNOCKOUT_ROW world_club_rounds[] = {
    {.draw = {7, Aug, 0, Tu}, .match = {9, Aug, 0, Th}, .part_of_day = afternoon, .venue = further_venue, .code = 130,
     .first_rules = 3, .kind = 23, .teams = 4, .ties = 2, .new_entrants = 4, .winner_prize = 0},
    {.draw = {10, Aug, 0, Fr}, .match = {12, Aug, 0, Su}, .part_of_day = evening, .venue = venue_national,
     .code = 150, .first_rules = 3, .kind = 23, .teams = 2, .ties = 1, .winner_prize = 6000000,
     .loser_prize = 5000000},
    {.draw = {10, Aug, 0, Fr}, .match = {12, Aug, 0, Su}, .part_of_day = afternoon, .venue = further_venue, .code = 140,
     .first_rules = 3, .kind = 23, .teams = 2, .ties = 1, .winner_prize = 4000000, .loser_prize = 3000000},
};
// clang-format on

// Group places 1-4 as whole-cup places for the outcome values 0, 1 and 2.
constexpr std::uint8_t world_club_places[] = {0, 1, 5, 7, 10};
constexpr std::uint8_t world_club_best_places[] = {0, 1, 1, 7, 10};
constexpr std::uint8_t world_club_worst_places[] = {0, 4, 5, 7, 10};

// The group winners and the best runner-up go through.
constexpr CONTINENTAL_GROUP_ROW world_club_row = {
    .stem = "world_club_champ",
    .settings = {.pool_size = world_club_entrants, .groups = 3, .fixture_kind = 23,
                 .tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_head_to_head, 0},
                 .ranking_block = 2, .qualification_code = 150, .percent_steps = 2, .substitutes = 7,
                 .knockout_entrants = 4, .days = world_club_days, .day_venue = venue_none,
                 .knockout = world_club_rounds,
                 .places = {{world_club_places}, {world_club_best_places}, {world_club_worst_places}}},
    .qualified_headline = "{}<%s - Team Name(e.g.South Africa)>{} qualify for final",
    .day_slots = world_club_slots,
    .runners_up = 1,
    .entry = {5, Feb, 0, Sa},
    .expected_places = world_club_expected,
    .season_step = 2,
    .season_hosts = [] { if (host_country) host_country->draw_world_hosts(); },
};

class WORLD_CLUB_CHAMP : public CONTINENTAL_GROUP_CUP {
public:
    WORLD_CLUB_CHAMP(std::int16_t year, CLUB_COMP* competition) : CONTINENTAL_GROUP_CUP(world_club_row)
    {
        while (year % 2 == 0 || year < world_club_first_edition) ++year;
        open_row(year, competition);
    }

    // The other eight take their 2,500,000.
    void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>& seeds) override
    {
        CONTINENTAL_GROUP_CUP::knockout_entrants(clubs, seeds);
        if (clubs.size() < 4) clubs.push_back(-1);
        for (int g = 0; g < 3; ++g)
            for (int place = 1; place < 4; ++place) {
                const std::int32_t id = group_club(g, place);
                if (id < 0 || std::find(clubs.begin(), clubs.end(), id) != clubs.end()) continue;
                if (const CLUB* club = world_club_champ_club_of(id)) service<FINANCE_SERVICES>().add_prize_money(*club, group_exit_money);
            }
    }

    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t*, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override
    {
        if (!team) return 0;
        const STAFF_RECORD_SERVICES& staff = service<STAFF_RECORD_SERVICES>();
        const std::int8_t f = static_cast<std::int8_t>(fate);
        if (stage < knockout_index()) {
            if (f == static_cast<std::int8_t>(fate_top_6)) staff.add_qualification(*team, id(), 0, 150, 25);
            else if (f == -2) staff.add_failed_to_qualify(*team, id(), 1052, 25);
            return 0;
        }
        switch (f) {
        case 1: staff.add_cup_winners(*team, fixture, match_stats); return 0;
        case 2: staff.add_cup_runners_up(*team, fixture, match_stats); return 0;
        case 3: staff.add_cup_third_place(*team, fixture, match_stats); return 0;
        default: return -1;
        }
    }

    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override
    {
        if (stage < knockout_index() || full_text)
            return CONTINENTAL_GROUP_CUP::describe_team_fate(team, fate, stage, round, fixture, next_round, value,
                                                             performance, full_text, text);
        static constexpr const char* headlines[] = {
            "{}<%s - Team Name (e.g. Scotland)>{} win {}<%s - European Championships Name>{}",
            "{}<%s - Team Name (e.g. Scotland)>{} finish runners-up in {}<%s - European Championships Name>{}",
            "{}<%s - Team Name (e.g. Scotland)>{} finish third placed in {}<%s - European Championships Name>{}"};
        if (fate < 1 || fate > 3) return;
        const news_text::NAME club = news_text::club_short(news_text::club(team));
        const news_text::NAME comp = news_text::comp_short(record);
        news_text::set(text, headlines[fate - 1], club.grammar, club.grammar, comp.grammar, comp.grammar, club.text, comp.text);
        text.add_hot_word(club.text, link_club, team);
        if (record) text.add_hot_word(comp.text, link_competition, record->id);
    }

protected:
    // An edition whose entry day lies before the game's start is past, and one the world's hosts table holds no
    // host for is never held (the table begins after the 2001 edition, which a game begun in January would
    // otherwise play in a random nation): each is closed once, unplayed.
    bool entry_missed(const DATE& today) const override
    {
        return entry_date() < game_state().game_start_date || !has_host() || CONTINENTAL_GROUP_CUP::entry_missed(today);
    }

    bool has_host() const
    {
        std::int32_t first = -1, second = -1;
        return !host_country || host_country->get_hosts(id(), season_year, &first, &second, 1) > 0;
    }

    std::vector<std::int32_t> select_entrants() override
    {
        std::vector<std::int32_t> list = world_club_entrant_places(season_year, id());
        if (list.size() != static_cast<std::size_t>(world_club_entrants)) return {};
        // The seeding's four pots of three: each group takes one club of each pot.
        std::vector<const CLUB*> seeded;
        for (std::int32_t club : list) seeded.push_back(world_club_champ_club_of(club));
        std::stable_sort(seeded.begin(), seeded.end(), world_club_seeded_before);
        std::vector<std::int32_t> groups;
        for (int g = 0; g < 3; ++g)
            for (int pot = 0; pot < 4; ++pot) groups.push_back(+seeded[static_cast<std::size_t>(pot * 3 + g)]->id);
        return groups;
    }
};

}  // namespace

int compare_world_club_seeding(const CLUB* a, const CLUB* b)
{
    const DATABASE_TABLES& t = database_tables();
    const NATION* na = a ? t.nations.get(a->nation) : nullptr;
    const NATION* nb = b ? t.nations.get(b->nation) : nullptr;
    if (!na || !nb) return !na && nb ? -1 : (na && !nb ? 1 : 0);
    const CONTINENT* ca = t.continents.get(na->continent);
    const CONTINENT* cb = t.continents.get(nb->continent);
    const double sa = ca ? ca->club_strength : 0.0, sb = cb ? cb->club_strength : 0.0;
    if (sa != sb) return sa > sb ? -1 : 1;
    const double ra = na->ranking_points, rb = nb->ranking_points;
    if (ra != rb) return ra > rb ? -1 : 1;
    if (na->id != nb->id) return na->id < nb->id ? -1 : 1;
    if (a->reputation != b->reputation) return a->reputation > b->reputation ? -1 : 1;
    return 0;
}

std::vector<std::int32_t> world_club_entrant_places(int season_year, std::int32_t comp_id)
{
    DATABASE_TABLES& t = database_tables();
    std::vector<std::int32_t> list;
    // The host: the season's first candidate; without one, a random nation.
    std::int32_t host = -1, second = -1;
    if (host_country) host_country->get_hosts(comp_id, season_year, &host, &second, 1);
    if (!t.nations.get(host)) {
        world_club_champ_report("no host nation for the season", season_year);
        if (t.nations.count > 0) host = t.nations.records[static_cast<std::size_t>(random_number(t.nations.count))].id;
    }
    const auto continent_pick = [&](std::int32_t continent, std::int32_t given) -> const CLUB* {
        const std::int32_t comp = given >= 0 ? given : continent_competition(continent);
        const CONTINENT* record = t.continents.get(continent);
        if (comp >= 0 && (is_key_continent(record) || season_year == 2001))
            if (const CLUB* winner = last_winner(comp, list)) return winner;
        const std::vector<CLUB*> clubs = best_reputed(
            [&](const CLUB& club) {
                const NATION* nation = t.nations.get(club.nation);
                return nation && nation->continent == continent;
            },
            2000, 5);
        return first_not_listed(clubs, list);
    };
    const auto host_pick = [&]() -> const CLUB* {
        const NATION* nation = t.nations.get(host);
        for (KEY_NATION& entry : key_nation_entries()) {
            if (!nation || entry.nation != nation) continue;
            if (!nation->selection_flags && season_year != 2001) break;
            for (const std::unique_ptr<COMP>& comp : entry.comps) {
                if (!comp || !is_club_league(comp->id())) continue;
                for (std::int8_t place = 0; place < 3; ++place)
                    if (const CLUB* club = get_comp_history_team(comp->record, place); club && !listed(list, club))
                        return club;
                break;
            }
            break;
        }
        const std::vector<CLUB*> clubs = best_reputed([&](const CLUB& club) { return club.nation == host; }, 1000, 5);
        return first_not_listed(clubs, list);
    };
    struct PLACE {
        const std::int32_t* continent;
        const std::int32_t* given;
    };
    static const PLACE places[] = {{&AFRICA, nullptr}, {&AFRICA, nullptr}, {&ASIA, nullptr}, {&ASIA, nullptr},
                                   {&EUROPE, nullptr}, {&EUROPE, &::UEFA_CUP}, {&NORTH_AMERICA, nullptr},
                                   {&NORTH_AMERICA, nullptr}, {&OCEANIA, nullptr}, {&SOUTH_AMERICA, nullptr},
                                   {&SOUTH_AMERICA, nullptr}, {nullptr, nullptr}};
    for (const PLACE& place : places) {
        const CLUB* pick = place.continent ? continent_pick(*place.continent, place.given ? *place.given : -1) : host_pick();
        if (!pick) {
            // No club of the region: a random club of the game not yet listed, drawn again while it is.
            world_club_champ_report("no club for a place; a random club is taken", static_cast<int>(list.size()));
            std::vector<const CLUB*> spare;
            for (std::int32_t c = 0; c < club_table_clubs(); ++c)
                if (const CLUB* club = club_at(c); club && !is_national_team(club) && !listed(list, club)) spare.push_back(club);
            if (spare.empty()) return list;
            pick = spare[static_cast<std::size_t>(random_number(static_cast<std::int32_t>(spare.size())))];
        }
        list.push_back(+pick->id);
    }
    return list;
}

std::vector<CUP_ROUND> world_club_knockout_rows(int season_year)
{
    return make_round_rows(world_club_rounds, season_year);
}

}  // namespace eurocomp

std::unique_ptr<COMP> construct_world_club_champ(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<eurocomp::WORLD_CLUB_CHAMP>(year, record);
}
