#include "tools/worldgen/world_build.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/date.h"
#include "code/database/records/club_squad.h"
#include "code/database/records/database_tables.h"
#include "code/database/jobs.h"
#include "code/database/names/names_seam.h"
#include "tools/worldgen/world_people.h"
#include "tools/worldgen/world_random.h"
#include "tools/worldgen/world_sources.h"
#include "tools/worldgen/world_text.h"

// Empties every link of an array in a packed record, one element at a time by value (a reference into
// the record could be misaligned).
#define EMPTY_LINKS(field)                                                        \
    for (std::size_t link_ = 0; link_ < sizeof(field) / sizeof((field)[0]); ++link_) \
    (field)[link_] = no_link

namespace world {

namespace {

constexpr int season_year = 2001;
// The most players a club's professional staff holds (its squad list has 50 places).
constexpr int max_professional_staff = 48;
// The most a club of a league starts with: the clubs of 2001/02 held about 22 to 35 professionals, the
// biggest a few more, so that a league's clubs begin the season with room to sign.
constexpr int max_league_staff = 36;

// Copies a UTF-8 source text into a fixed record field as Windows-1252, cut to fit with its terminator.
template <std::size_t N>
void set_text(char (&field)[N], const std::string& utf8)
{
    std::string bytes;
    if (!utf8_to_cp1252(utf8, bytes)) bytes.clear();
    std::memset(field, 0, N);
    std::memcpy(field, bytes.data(), std::min(bytes.size(), N - 1));
}

template <class SOURCE>
std::map<std::string, std::int32_t> ids_by_name(const std::vector<SOURCE>& sources)
{
    std::map<std::string, std::int32_t> ids;
    for (std::size_t i = 0; i < sources.size(); ++i) ids.emplace(sources[i].name, static_cast<std::int32_t>(i));
    return ids;
}

std::int8_t clamp_byte(int value, int low = 1, int high = 20) { return static_cast<std::int8_t>(std::clamp(value, low, high)); }

RECORD_DATE record_date(int day, int month, int year)
{
    RECORD_DATE stored{};
    stored = DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                                 static_cast<std::uint16_t>(year), -1);
    return stored;
}


class WORLD_BUILDER {
public:
    WORLD_BUILDER(const WORLD_SOURCES& sources, std::uint64_t seed, DATABASE_TABLES& tables, std::vector<std::string>& errors)
        : s_(sources), random_(seed), t_(tables), errors_(errors)
    {
    }

    bool build()
    {
        t_.reset();
        colour_ids_ = ids_by_name(s_.colours);
        continent_ids_ = ids_by_name(s_.continents);
        nation_ids_ = ids_by_name(s_.nations);
        stadium_ids_ = ids_by_name(s_.stadiums);
        for (std::size_t i = 0; i < s_.cities.size(); ++i)
            city_ids_.emplace(std::pair{s_.cities[i].name, s_.cities[i].nation}, static_cast<std::int32_t>(i));
        for (std::size_t i = 0; i < s_.weather_regions.size(); ++i)
            region_rows_.emplace(s_.weather_regions[i].name, static_cast<std::int32_t>(i));
        build_colours();
        build_continents();
        build_cities();
        build_nations();
        build_stadiums();
        build_competitions();
        build_awards();
        build_clubs();
        build_names();
        build_people();
        build_comp_history();
        for (NATION& nation : t_.nations.counted()) nation.player_count = at_id(player_counts_, nation.id);
        t_.database_language = 0;
        return errors_.empty();
    }

private:
    std::int32_t link(const std::map<std::string, std::int32_t>& ids, const std::string& name, const char* what,
                      bool required = true)
    {
        if (name.empty() && !required) return no_link;
        const auto found = ids.find(name);
        if (found != ids.end()) return found->second;
        if (required || !name.empty()) errors_.push_back(std::string(what) + " '" + name + "' is not known");
        return no_link;
    }
    std::int32_t colour(const std::string& name, bool required = true) { return link(colour_ids_, name, "colour", required); }
    std::int32_t city(const std::string& name, const std::string& nation)
    {
        const auto found = city_ids_.find({name, nation});
        if (found != city_ids_.end()) return found->second;
        errors_.push_back("city '" + name + "' of " + nation + " is not known");
        return no_link;
    }

    void build_colours()
    {
        t_.colours.allocate(static_cast<std::int32_t>(s_.colours.size()), static_cast<std::int32_t>(s_.colours.size()));
        for (std::size_t i = 0; i < s_.colours.size(); ++i) {
            COLOUR& c = t_.colours.records[i];
            c.id = static_cast<std::int32_t>(i);
            set_text(c.name, s_.colours[i].name);
            c.red = static_cast<std::uint8_t>(s_.colours[i].red);
            c.green = static_cast<std::uint8_t>(s_.colours[i].green);
            c.blue = static_cast<std::uint8_t>(s_.colours[i].blue);
        }
    }

    void build_continents()
    {
        const auto n = static_cast<std::int32_t>(s_.continents.size());
        t_.continents.allocate(n, n);
        for (std::int32_t i = 0; i < n; ++i) {
            const CONTINENT_SOURCE& src = at_id(s_.continents, i);
            CONTINENT& c = t_.continents[i];
            c.id = i;
            set_text(c.name, src.name);
            set_text(c.abbreviation, src.abbreviation);
            set_text(c.adjective, src.adjective);
            set_text(c.alternative_name, src.alternative_name);
            set_text(c.second_alternative_name, src.second_alternative_name);
            c.club_strength = src.club_strength;
        }
    }

    void build_cities()
    {
        const auto n = static_cast<std::int32_t>(s_.cities.size());
        t_.cities.allocate(n, n);
        for (std::int32_t i = 0; i < n; ++i) {
            const CITY_SOURCE& src = at_id(s_.cities, i);
            CITY& c = t_.cities[i];
            c.id = i;
            set_text(c.name, src.name);
            c.nation = link(nation_ids_, src.nation, "nation");
            c.attraction = static_cast<std::int8_t>(src.attraction);
            const auto region = region_rows_.find(src.weather_region);
            c.weather_region = region != region_rows_.end() ? region->second : -1;
            c.position_x = src.longitude;
            c.position_y = src.latitude;
        }
        // A city without a known position lies at its nation's capital.
        for (std::int32_t i = 0; i < n; ++i) {
            const CITY_SOURCE& src = at_id(s_.cities, i);
            if (src.has_position) continue;
            const auto nation = nation_ids_.find(src.nation);
            if (nation == nation_ids_.end()) continue;
            const NATION_SOURCE& owner = at_id(s_.nations, nation->second);
            const auto capital = city_ids_.find({owner.capital, owner.name});
            if (capital == city_ids_.end() || !at_id(s_.cities, capital->second).has_position) continue;
            CITY& c = t_.cities[i];
            c.position_x = at_id(s_.cities, capital->second).longitude;
            c.position_y = at_id(s_.cities, capital->second).latitude;
        }
    }

    void build_nations()
    {
        const auto n = static_cast<std::int32_t>(s_.nations.size());
        t_.nations.allocate(n, n);
        player_counts_.assign(static_cast<std::size_t>(n), 0);
        for (std::int32_t i = 0; i < n; ++i) {
            const NATION_SOURCE& src = at_id(s_.nations, i);
            NATION& r = t_.nations[i];
            r.id = i;
            set_text(r.name, src.name);
            set_text(r.short_name, src.short_name);
            set_text(r.abbreviation, src.abbreviation);
            set_text(r.nationality, src.nationality);
            r.continent = link(continent_ids_, src.continent, "continent", !is_nation_of_no_continent(src.name));
            r.zone = static_cast<std::int8_t>(src.zone);
            r.region = static_cast<std::int8_t>(src.region);
            r.name_group = static_cast<std::int8_t>(src.name_group);
            r.first_language = static_cast<std::int8_t>(src.first_language);
            r.second_language = static_cast<std::int8_t>(src.second_language);
            r.capital = city(src.capital, src.name);
            r.economy_class = static_cast<std::int8_t>(src.economy_class);
            r.eu_status = static_cast<std::int8_t>(src.eu_status);
            r.national_stadium = link(stadium_ids_, src.national_stadium, "stadium", false);
            r.tour_rank = static_cast<std::int8_t>(src.tour_rank);
            r.standing = static_cast<std::int8_t>(src.standing);
            r.tour_weight = static_cast<std::int16_t>(src.tour_weight);
            r.reputation = static_cast<std::int16_t>(src.reputation);
            r.ranking_points = nation_ranking_points(src.reputation);
            for (const COEFFICIENT_SOURCE& c : s_.coefficients)
                if (c.nation == src.name) std::memcpy(r.coefficient_history, c.seasons, sizeof r.coefficient_history);
            RECORD_LINK kit[6];
            for (int k = 0; k < 6; ++k) kit[k] = colour(src.colours[k], k < 2);
            r.home_colour_1 = kit[0];
            r.home_colour_2 = kit[1];
            r.away_colour_1 = kit[2];
            r.away_colour_2 = kit[3];
            r.third_colour_1 = kit[4];
            r.third_colour_2 = kit[5];
            r.friendly_partner_1 = r.friendly_partner_2 = r.friendly_partner_3 = no_link;
        }
    }

    void build_stadiums()
    {
        const auto n = static_cast<std::int32_t>(s_.stadiums.size());
        t_.stadiums.allocate(n, n);
        for (std::int32_t i = 0; i < n; ++i) {
            const STADIUM_SOURCE& src = at_id(s_.stadiums, i);
            STADIUM& r = t_.stadiums[i];
            r.id = i;
            set_text(r.name, src.name);
            r.city = city(src.city, src.nation);
            r.capacity = src.capacity;
            r.seated_capacity = src.seated_capacity;
            r.expansion_capacity = src.expansion_capacity;
            r.linked_stadium = no_link;
            r.retractable_roof = src.retractable_roof ? 1 : 0;
            r.undersoil_heating = src.undersoil_heating ? 1 : 0;
        }
    }

    void fill_comp(CLUB_COMP& r, const COMPETITION_SOURCE& src)
    {
        set_text(r.name, src.name);
        set_text(r.short_name, src.short_name);
        set_text(r.abbreviation, src.abbreviation);
        r.continent = link(continent_ids_, src.continent, "continent", false);
        r.nation = link(nation_ids_, src.nation, "nation", false);
        r.colour_1 = colour(src.colour_1);
        r.colour_2 = colour(src.colour_2);
        r.reputation = static_cast<std::int16_t>(src.reputation);
    }

    // Club competitions first, then the competitions of national sides.
    void build_competitions()
    {
        std::vector<const COMPETITION_SOURCE*> order;
        for (const auto& c : s_.competitions)
            if (!c.for_nations) order.push_back(&c);
        const auto club_comps = static_cast<std::int32_t>(order.size());
        for (const auto& c : s_.competitions)
            if (c.for_nations) order.push_back(&c);
        const auto n = static_cast<std::int32_t>(order.size());
        t_.comps.allocate(n, n);
        t_.first_nation_comp = club_comps;
        t_.nation_comp_count = n - club_comps;
        t_.runtime_comp_count = 0;
        for (std::int32_t i = 0; i < n; ++i) {
            CLUB_COMP& r = t_.comps[i];
            r.id = i;
            fill_comp(r, *at_id(order, i));
            comp_ids_.emplace(at_id(order, i)->name, i);
            comp_levels_.push_back(at_id(order, i)->level);
        }
    }

    void build_awards()
    {
        const auto n = static_cast<std::int32_t>(s_.awards.size());
        t_.staff_comps.allocate(n, n);
        for (std::int32_t i = 0; i < n; ++i) {
            const AWARD_SOURCE& src = at_id(s_.awards, i);
            STAFF_COMP& r = t_.staff_comps[i];
            r.id = i;
            set_text(r.name, src.name);
            set_text(r.short_name, src.short_name);
            r.continent = link(continent_ids_, src.continent, "continent", false);
            r.nation = link(nation_ids_, src.nation, "nation", false);
            r.colour_1 = colour(src.colour_1);
            r.colour_2 = colour(src.colour_2);
        }
    }

    static std::int8_t match_day_of(const std::string& nation)
    {
        static const char* const saturday[] = {"England", "Scotland", "Wales", "Northern Ireland", "Germany", "France"};
        static const char* const sunday[] = {"Spain", "Italy", "Portugal", "Holland", "Greece", "Argentina", "Brazil"};
        for (const char* name : saturday)
            if (nation == name) return 5;
        for (const char* name : sunday)
            if (nation == name) return 6;
        return 0;
    }

    void empty_staff_slots(CLUB& r)
    {
        EMPTY_LINKS(r.favoured_staff);
        EMPTY_LINKS(r.disliked_staff);
        EMPTY_LINKS(r.rivals);
        EMPTY_LINKS(r.directors);
        EMPTY_LINKS(r.squad);
        EMPTY_LINKS(r.coaches);
        EMPTY_LINKS(r.scouts);
        EMPTY_LINKS(r.physios);
        EMPTY_LINKS(r.selected_team);
        r.chairman = r.manager = r.assistant_manager = no_link;
        r.continental_comp_id = -1;
        r.second_stadium = no_link;
    }

    void build_clubs()
    {
        const auto clubs = static_cast<std::int32_t>(s_.clubs.size());
        const auto nations = static_cast<std::int32_t>(s_.nations.size());
        t_.clubs.allocate(clubs + 2 * nations, clubs + 2 * nations);
        t_.nation_club_count = 2 * nations;
        club_ids_ = ids_by_name(s_.clubs);
        std::map<std::string, const LAST_SEASON_SOURCE*> last_season;
        for (const auto& l : s_.last_season) last_season.emplace(l.club, &l);
        std::map<std::int32_t, bool> stadium_owned;
        club_levels_.assign(static_cast<std::size_t>(clubs), 0);
        club_league_nations_.clear();
        for (std::int32_t i = 0; i < clubs; ++i) {
            const CLUB_SOURCE& src = at_id(s_.clubs, i);
            CLUB& r = t_.clubs[i];
            empty_staff_slots(r);
            r.id = i;
            set_text(r.name, src.name);
            set_text(r.short_name, src.short_name);
            r.nation = link(nation_ids_, src.nation, "nation");
            r.division = link(comp_ids_, src.division, "competition", false);
            r.other_division = link(comp_ids_, src.group, "competition", false);
            r.last_division = r.division;
            r.last_position = 0;
            if (const auto last = last_season.find(src.name); last != last_season.end()) {
                r.last_division = link(comp_ids_, last->second->last_division, "competition");
                r.last_position = static_cast<std::int8_t>(last->second->last_position);
            }
            if (r.division >= 0) at_id(club_levels_, i) = at_id(comp_levels_, r.division);
            // The nation whose league the club plays in: its own, or a neighbour's (Welsh clubs in England).
            std::int32_t league_nation = r.nation;
            if (r.division >= 0) {
                const std::int32_t owner = t_.comps[r.division].nation;
                if (owner >= 0) league_nation = owner;
            }
            club_league_nations_.push_back(league_nation);
            r.professional_status = static_cast<std::int8_t>(src.professional_status);
            r.cash = static_cast<std::int32_t>(std::clamp<long long>(src.cash, INT32_MIN, INT32_MAX));
            r.stadium = link(stadium_ids_, src.stadium, "stadium");
            if (const std::int32_t stadium = r.stadium; stadium >= 0 && !stadium_owned[stadium]) {
                stadium_owned[stadium] = true;
                r.owns_stadium = 1;
            }
            r.match_day = match_day_of(src.nation);
            const int reputation = std::clamp(src.reputation, 1, 10000);
            r.reputation = static_cast<std::int16_t>(reputation);
            const STADIUM* ground = t_.stadiums.get(r.stadium);
            const int capacity = ground ? std::max(+ground->capacity, 500) : 5000;
            const double share = 0.15 + 0.75 * reputation / 10000.0;
            r.average_attendance = static_cast<std::int32_t>(capacity * share);
            r.lowest_attendance = static_cast<std::int32_t>(r.average_attendance * 0.6);
            r.highest_attendance = std::min(capacity, static_cast<std::int32_t>(r.average_attendance * 1.4) + 1);
            r.training_facilities = clamp_byte(1 + reputation * 19 / 10000);
            r.finance_class = reputation >= 7000 ? 1 : 0;
            RECORD_LINK kit[6];
            for (int k = 0; k < 6; ++k) kit[k] = colour(src.colours[k], k < 2);
            r.home_colour_1 = kit[0];
            r.home_colour_2 = kit[1];
            r.away_colour_1 = kit[2];
            r.away_colour_2 = kit[3];
            r.third_colour_1 = kit[4];
            r.third_colour_2 = kit[5];
        }
        for (const RIVALRY_SOURCE& pair : s_.rivalries) {
            const std::int32_t a = link(club_ids_, pair.club, "club");
            const std::int32_t b = link(club_ids_, pair.rival, "club");
            if (a < 0 || b < 0) continue;
            add_rival(t_.clubs[a], b);
            add_rival(t_.clubs[b], a);
        }
        // The senior sides, then the second sides, both in nation order.
        for (std::int32_t second = 0; second < 2; ++second)
            for (std::int32_t k = 0; k < nations; ++k) {
                const NATION& nation = t_.nations[k];
                CLUB& r = t_.clubs[clubs + second * nations + k];
                empty_staff_slots(r);
                r.id = clubs + second * nations + k;
                std::memcpy(r.name, nation.name, sizeof r.name);
                std::memcpy(r.short_name, nation.short_name, sizeof r.short_name);
                r.nation = k;
                r.division = r.last_division = r.other_division = no_link;
                r.professional_status = 1;
                r.stadium = nation.national_stadium;
                r.reputation = static_cast<std::int16_t>(std::max(1, nation.reputation * 500 / (second + 1)));
                r.training_facilities = clamp_byte(nation.reputation);
                r.home_colour_1 = nation.home_colour_1;
                r.home_colour_2 = nation.home_colour_2;
                r.away_colour_1 = nation.away_colour_1;
                r.away_colour_2 = nation.away_colour_2;
                r.third_colour_1 = nation.third_colour_1;
                r.third_colour_2 = nation.third_colour_2;
            }
    }

    static void add_rival(CLUB& club, std::int32_t rival)
    {
        for (std::size_t slot = 0; slot < sizeof club.rivals / sizeof club.rivals[0]; ++slot) {
            if (club.rivals[slot] == rival) return;
            if (club.rivals[slot] == no_link) {
                club.rivals[slot] = rival;
                return;
            }
        }
    }

    // The name tables: the empty common name, then for every nation the names of its list.
    void build_names()
    {
        const auto nations = static_cast<std::int32_t>(s_.nations.size());
        std::vector<PERSON_NAME> first, second, common;
        PERSON_NAME blank{};
        blank.nation_id = -1;
        blank.weight = 1;
        common.push_back(blank);
        name_runs_.assign(static_cast<std::size_t>(nations), {});
        for (std::int32_t k = 0; k < nations; ++k) {
            const NAME_LIST_SOURCE* list = name_list_of(at_id(s_.nations, k));
            if (!list) continue;
            NAME_RUNS& runs = at_id(name_runs_, k);
            runs.first_start = static_cast<std::int32_t>(first.size());
            runs.second_start = static_cast<std::int32_t>(second.size());
            runs.common_start = static_cast<std::int32_t>(common.size());
            add_names(first, list->first_names, k, runs.first_weights);
            add_names(second, list->second_names, k, runs.second_weights);
            add_names(common, list->common_names, k, runs.common_weights);
        }
        auto store = [](RECORD_TABLE<PERSON_NAME>& table, std::vector<PERSON_NAME>& names) {
            for (std::size_t i = 0; i < names.size(); ++i) names[i].id = static_cast<std::int32_t>(i);
            table.records = std::move(names);
            table.count = static_cast<std::int32_t>(table.records.size());
        };
        store(t_.first_names, first);
        store(t_.second_names, second);
        store(t_.common_names, common);
    }

    // A nation's own list, else the English one.
    const NAME_LIST_SOURCE* name_list_of(const NATION_SOURCE& nation) const
    {
        for (const std::string& stem : {nation.name_list, std::string("english")}) {
            const auto found = s_.name_lists.find(stem);
            if (found != s_.name_lists.end() && !found->second.first_names.empty() && !found->second.second_names.empty())
                return &found->second;
        }
        return nullptr;
    }

    static void add_names(std::vector<PERSON_NAME>& table, const std::vector<PERSON_NAME_SOURCE>& names, std::int32_t nation,
                          std::vector<int>& cumulative)
    {
        int total = 0;
        for (const PERSON_NAME_SOURCE& name : names) {
            PERSON_NAME r{};
            set_text(r.text, name.text);
            r.nation_id = nation;
            r.weight = clamp_byte(name.weight, 1, 127);
            table.push_back(r);
            total += r.weight;
            cumulative.push_back(total);
        }
    }

    static std::int32_t weighted(WORLD_RANDOM& random, const std::vector<int>& cumulative)
    {
        if (cumulative.empty()) return -1;
        const int pick = random.below(cumulative.back());
        return static_cast<std::int32_t>(std::upper_bound(cumulative.begin(), cumulative.end(), pick) - cumulative.begin());
    }

    struct NAME_RUNS {
        std::int32_t first_start = 0, second_start = 0, common_start = 0;
        std::vector<int> first_weights, second_weights, common_weights;
    };

    // ---- People ----

    // Foreign players: per nation, the share of its top division (per mille, the middle of the real
    // range) and the nations its clubs sign players from.
    struct FOREIGN_PLAN {
        int top_share = 100;
        std::vector<std::int32_t> sources;
        std::vector<int> cumulative;
    };

    void plan_foreigners()
    {
        foreign_plans_.assign(s_.nations.size(), FOREIGN_PLAN{});
        for (const FOREIGN_SHARE_SOURCE& f : s_.foreign_shares) {
            const std::int32_t nation = link(nation_ids_, f.nation, "nation");
            if (nation >= 0) at_id(foreign_plans_, nation).top_share = 5 * (f.low + f.high);
        }
        for (const FOREIGN_SOURCE& f : s_.foreign_players) {
            const std::int32_t nation = link(nation_ids_, f.nation, "nation");
            const std::int32_t source = link(nation_ids_, f.source, "nation");
            if (nation < 0 || source < 0) continue;
            FOREIGN_PLAN& plan = at_id(foreign_plans_, nation);
            plan.sources.push_back(source);
            plan.cumulative.push_back((plan.cumulative.empty() ? 0 : plan.cumulative.back()) + std::max(1, f.weight));
        }
    }

    // Per mille of a club's players who are foreigners: the top division's share, half of it one level
    // down, a third further down; a club in a neighbour's league is mostly of that league's nation.
    int foreign_share(std::int32_t club_nation, std::int32_t league_nation, int level) const
    {
        const int top = at_id(foreign_plans_, league_nation).top_share;
        const int share = level <= 1 ? top : level == 2 ? top / 2 : top / 3;
        return club_nation == league_nation ? share : std::max(share, 600);
    }

    // A foreigner for a club of `club_nation` in the league of `league_nation`: from the nations that
    // league's clubs signed from, else from the club's own continent, stronger nations more often.
    std::int32_t foreign_nation(std::int32_t club_nation, std::int32_t league_nation)
    {
        if (league_nation != club_nation && random_.below(2) == 0) return league_nation;
        const FOREIGN_PLAN& plan = at_id(foreign_plans_, league_nation);
        if (!plan.cumulative.empty()) {
            const int pick = random_.below(plan.cumulative.back());
            const auto k = std::upper_bound(plan.cumulative.begin(), plan.cumulative.end(), pick) - plan.cumulative.begin();
            const std::int32_t source = at_id(plan.sources, static_cast<std::int32_t>(k));
            if (source != club_nation) return source;
        }
        const std::string& continent = at_id(s_.nations, club_nation).continent;
        for (int attempt = 0; attempt < 40; ++attempt) {
            const auto k = static_cast<std::int32_t>(random_.below(static_cast<int>(s_.nations.size())));
            const NATION_SOURCE& nation = at_id(s_.nations, k);
            if (k != club_nation && nation.continent == continent && !is_former_nation(nation.name) &&
                random_.below(20) < nation.reputation)
                return k;
        }
        return club_nation;
    }

    // Whether a player of this nation counts as an EU player in Spain (the EU nations and Switzerland).
    bool has_eu_status(std::int32_t nation) const
    {
        const NATION_SOURCE& source = at_id(s_.nations, nation);
        return source.eu_status == 2 || source.name == "Switzerland";
    }

    bool is_nation_named(std::int32_t nation, const char* name) const
    {
        const auto found = nation_ids_.find(name);
        return found != nation_ids_.end() && found->second == nation;
    }

    // How many non-EU players a club starts with at most, one place below its league's limit so that it
    // can sign one: Spain's first and second divisions held theirs within four and three, Portugal's
    // within six in the first division, five in the second and four below, a Portuguese B club none (the
    // game moves its players up to the parent, whose places they take); elsewhere the foreign share alone
    // decides.
    int non_eu_room(const CLUB& club, std::int32_t league_nation, int level) const
    {
        const std::int32_t club_nation = club.nation;
        if (league_nation != club_nation) return std::numeric_limits<int>::max();
        if (is_nation_named(club_nation, "Spain")) return level == 1 ? 3 : level == 2 ? 2 : std::numeric_limits<int>::max();
        if (is_nation_named(club_nation, "Portugal"))
            return is_affiliated_reserve_name(club.name) ? 0 : level == 1 ? 5 : level == 2 ? 4 : 3;
        return std::numeric_limits<int>::max();
    }

    // A foreigner with EU status for a club whose non-EU places are taken: the league's sources drawn
    // again, else the club's own nation.
    std::int32_t eu_foreign_nation(std::int32_t club_nation, std::int32_t league_nation)
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const std::int32_t k = foreign_nation(club_nation, league_nation);
            if (k != club_nation && has_eu_status(k)) return k;
        }
        return club_nation;
    }

    // A nation to draw a person's names from and to give him: the club's own, or a foreigner with the
    // given chance (per mille).
    std::int32_t nationality_for(std::int32_t club_nation, std::int32_t league_nation, int foreign_per_mille)
    {
        if (random_.below(1000) >= foreign_per_mille) return club_nation;
        return foreign_nation(club_nation, league_nation);
    }

    // A player's age: the first eleven mostly in their prime, the others younger; a few veterans, more
    // of them in goal. 16 to 40, about 26 on average.
    int player_age(int squad_place, POSITION position)
    {
        const bool keeper = position == POSITION::goalkeeper;
        if (random_.below(keeper ? 8 : 40) == 0) return 33 + random_.below(keeper ? 8 : 5);
        if (squad_place < 11) return 19 + random_.below(10) + random_.below(9);
        if (squad_place < 18) return 18 + random_.below(8) + random_.below(8);
        return 16 + random_.below(6) + random_.below(6);
    }

    // A birth date on which a person is the given age on the game's first day (1 July of the season's
    // year) as the game counts ages: a year less while the day of the year of his birth is still to come.
    // Nobody is born on 1 July, whose day of the year moves with leap years.
    RECORD_DATE birth_date(int age)
    {
        const int month = random_.below(12);
        int day = 1 + random_.below(28);
        if (month == 6 && day == 1) day = 2;
        const DATE first_day = DATE::DATE_from_dmy(1, 6, season_year);
        const bool birthday_to_come =
            DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month), static_cast<std::uint16_t>(season_year - age)).day > first_day.day;
        return record_date(day, month, season_year - age - (birthday_to_come ? 1 : 0));
    }

    STAFF& new_person(std::int32_t nation, int age, bool player, bool non_player)
    {
        STAFF person{};
        person.id = static_cast<std::int32_t>(staff_.size());
        const NAME_RUNS& runs = at_id(name_runs_, nation);
        const std::int32_t first = weighted(random_, runs.first_weights);
        const std::int32_t second = weighted(random_, runs.second_weights);
        person.first_name = first >= 0 ? runs.first_start + first : no_link;
        person.second_name = second >= 0 ? runs.second_start + second : no_link;
        person.common_name = 0;
        // Where the custom is a single football name (Brazil), many players are known by one.
        if (player && !runs.common_weights.empty() && random_.below(5) < 2) {
            const std::int32_t common = weighted(random_, runs.common_weights);
            if (common >= 0) person.common_name = runs.common_start + common;
        }
        person.date_of_birth = birth_date(age);
        person.age = static_cast<std::int16_t>(person.date_of_birth.year);  // the year of birth until a game begins
        person.nation = nation;
        person.second_nation = no_link;
        person.national_side = no_link;
        person.national_joined = person.national_until = record_date(1, 0, 1900);
        person.club = no_link;
        person.club_joined = record_date(1, 6, season_year);
        person.contract_end = record_date(30, 5, season_year + 2);
        person.adaptability = clamp_byte(1 + random_.below(20));
        person.personal_87 = clamp_byte(1 + random_.below(20));
        person.determination = clamp_byte(3 + random_.below(18));
        for (auto& byte : person.personal_89) byte = clamp_byte(1 + random_.below(20));
        person.kind = static_cast<std::int8_t>(player && non_player ? 3 : player ? 2 : 1);
        person.player = person.non_player = no_link;
        if (player) {
            person.player = static_cast<std::int32_t>(players_.size());
            players_.push_back(PLAYER{});
            players_.back().id = person.player;
            ++at_id(player_counts_, nation);
        }
        if (non_player) {
            person.non_player = static_cast<std::int32_t>(non_players_.size());
            NON_PLAYER record{};
            record.id = person.non_player;
            EMPTY_LINKS(record.linked_staff);
            non_players_.push_back(record);
        }
        person.preferences = static_cast<std::int32_t>(preferences_.size());
        STAFF_PREFERENCES likes{};
        likes.id = person.preferences;
        for (int i = 0; i < 3; ++i)
            likes.favourite_clubs[i] = likes.disliked_clubs[i] = likes.favourite_staff[i] = likes.disliked_staff[i] = no_link;
        preferences_.push_back(likes);
        staff_.push_back(person);
        return staff_.back();
    }

    // Joined and contract dates of a club job taken in the last years, at the latest in May of the first
    // season's year (before the pre-season), the contract running out at the end of one of the next seasons:
    // on 30 June, or on 31 December where the leagues play within the calendar year (a Scandinavian,
    // Brazilian or Japanese contract ran with the year, so a player whose contract ends leaves in the winter
    // break; the first such end falls in the first season).
    void sign(STAFF& person, std::int32_t club_id, std::int8_t job, int latest_years_ago)
    {
        person.club = club_id;
        person.club_job = job;
        const int year = season_year - random_.below(latest_years_ago + 1);
        person.club_joined = record_date(1 + random_.below(28), year == season_year ? random_.below(5) : random_.below(12), year);
        const int years = random_.below(job == job_player ? 5 : 4);
        const std::int32_t nation = t_.clubs[club_id].nation;
        const bool calendar = nation >= 0 && plays_calendar_year_seasons(at_id(s_.nations, nation).name);
        person.contract_end = calendar ? record_date(31, 11, season_year + years) : record_date(30, 5, season_year + 1 + years);
    }

    int division_level_of(std::int32_t club) const { return at_id(club_levels_, club); }

    // A club's professional staff, first team, reserves and young professionals together: the first-team
    // group grows with the club (20 to 35); a club of a league keeps a few reserves beside it, more the higher
    // its division (up to five at the top, none or one or two from the fourth level down), within 36: the
    // clubs of 2001/02 held about 22 to 35, so a top club starts near 35 and a club of the lower divisions
    // near 24, each with room to sign. A parent club and its B club share one squad room: the squad rule
    // counts the two together within 50 places, so the pair starts a few places below it with room to sign.
    int professional_staff_size(const CLUB& club, int level)
    {
        const int first_team = std::clamp(20 + club.reputation / 1000 + random_.below(5), 20, 35);
        const CLUB_COMP* division = club.division >= 0 && club.division < t_.comps.count ? &t_.comps[club.division] : nullptr;
        if (is_affiliated_pair_name(club.name)) {
            // The B club keeps 20-21, the parent the rest of what its division's clubs keep (at most 47
            // together).
            if (is_affiliated_reserve_name(club.name)) return 20 + random_.below(2);
            const int expected = division ? static_cast<int>(1.35 * division->reputation + 20) : first_team + 20;
            return std::clamp(std::min(expected, 46) - 21 + random_.below(2), 20, first_team);
        }
        if (!division) return first_team;
        const int reserves = std::max(0, 4 - std::max(level, 1)) + random_.below(3);
        return std::clamp(first_team + reserves, 20, max_league_staff);
    }

    void staff_club(std::int32_t club_id)
    {
        CLUB& club = t_.clubs[club_id];
        const int reputation = club.reputation;
        const int level = division_level_of(club_id);
        const int target = first_eleven_target_ability(reputation, level);
        const std::int32_t nation = club.nation;
        if (nation < 0) return;  // an unknown nation, already reported: the build fails
        const std::int32_t league_nation = at_id(club_league_nations_, club_id);
        const int foreign = foreign_share(nation, league_nation, level);

        // Players: the first eleven, then the rest of the first-team group a little weaker and younger, then
        // the reserves and young professionals, as many as the club's whole professional staff holds.
        const int squad_size = professional_staff_size(club, level);
        // The club's share of foreigners, rounded at random, spread over the squad places.
        int foreigners_left = (foreign * squad_size + random_.below(1000)) / 1000;
        int non_eu_left = non_eu_room(club, league_nation, level);
        for (int k = 0; k < squad_size; ++k) {
            const bool foreigner = random_.below(squad_size - k) < foreigners_left;
            foreigners_left -= foreigner ? 1 : 0;
            const bool first_eleven = k < 11;
            // Past the plan's places the reserves repeat its second half.
            const POSITION position = k < static_cast<int>(std::size(squad_plan)) ? squad_plan[k] : squad_plan[11 + (k - 11) % 24];
            const int age = player_age(k, position);
            const int player_target = first_eleven ? target : target - 12 - (k >= 18 ? 10 : 0);
            std::int32_t nationality = foreigner ? foreign_nation(nation, league_nation) : nation;
            // Beyond the non-EU places a Portuguese club's Brazilian holds the club's nationality as his
            // second, as the game naturalises a non-EU player at a Portuguese club after 700 days (a Brazilian
            // always): he joined two seasons before at the latest. Any other foreigner is drawn again from
            // the league's EU sources.
            bool naturalised = false;
            if (foreigner && !has_eu_status(nationality) && non_eu_left-- <= 0) {
                if (is_nation_named(nation, "Portugal") && is_nation_named(nationality, "Brazil")) naturalised = true;
                else nationality = eu_foreign_nation(nation, league_nation);
            }
            STAFF& person = new_person(nationality, age, true, false);
            invent_player(random_, at_id(players_, person.player), position, player_target, age, reputation);
            sign(person, club_id, job_player, std::min(age - 17, 6));
            if (naturalised) {
                person.second_nation = nation;
                if (DATE::DATE_from_dmy(1, 6, season_year - 2) < DATE(person.club_joined))
                    person.club_joined = record_date(1 + random_.below(28), random_.below(6), season_year - 2);
            }
            at_id(players_, person.player).squad_number = static_cast<std::int8_t>(k + 1);
            club.squad[k] = person.id;
            likes_club(person, club_id);
        }

        // Staff: the numbers grow with the club.
        struct SLOT {
            std::int8_t job;
            int count;
            int ability_offset;
        };
        const SLOT slots[] = {
            {job_chairman, 1, -20},
            {job_manager, 1, 0},
            {job_assistant_manager, reputation >= 1500 ? 1 : 0, -10},
            {job_coach, std::clamp(1 + reputation / 2000, 1, 5), -15},
            {job_physio, std::clamp(1 + reputation / 4000, 1, 3), -15},
            {job_scout, std::clamp(reputation / 1500, 1, 7), -20},
        };
        int coaches = 0, physios = 0, scouts = 0;
        for (const SLOT& slot : slots)
            for (int k = 0; k < slot.count; ++k) {
                const int age = 35 + random_.below(30);
                STAFF& person = new_person(nationality_for(nation, league_nation, foreign / 3), age, false, true);
                invent_non_player(random_, at_id(non_players_, person.non_player), slot.job, target + slot.ability_offset, reputation);
                sign(person, club_id, slot.job, 5);
                likes_club(person, club_id);
                switch (slot.job) {
                case job_chairman: club.chairman = person.id; break;
                case job_manager: club.manager = person.id; break;
                case job_assistant_manager: club.assistant_manager = person.id; break;
                case job_coach: club.coaches[coaches++] = person.id; break;
                case job_physio: club.physios[physios++] = person.id; break;
                case job_scout: club.scouts[scouts++] = person.id; break;
                default: break;
                }
            }
    }

    // A person likes his club, now and then another of his nation, and dislikes his club's first rival.
    void likes_club(STAFF& person, std::int32_t club_id)
    {
        STAFF_PREFERENCES& likes = at_id(preferences_, person.preferences);
        const CLUB& club = t_.clubs[club_id];
        if (random_.below(3) == 0) likes.favourite_clubs[0] = club_id;
        if (club.rivals[0] != no_link && random_.below(2) == 0) likes.disliked_clubs[0] = club.rivals[0];
        if (random_.below(5) == 0 && !s_.clubs.empty()) {
            const auto other = static_cast<std::int32_t>(random_.below(static_cast<int>(s_.clubs.size())));
            const CLUB& liked = t_.clubs[other];
            if (liked.nation == person.nation && other != likes.disliked_clubs[0] && other != likes.favourite_clubs[0])
                likes.favourite_clubs[1] = other;
        }
    }

    void build_people()
    {
        const auto clubs = static_cast<std::int32_t>(s_.clubs.size());
        plan_foreigners();
        for (std::int32_t c = 0; c < clubs; ++c) staff_club(c);
        add_players_without_club(clubs);
        add_staff_without_club(clubs);
        add_released_players(clubs);
        award_caps();
        // Every national side has its manager, the second sides and the sides of past nations too, so that
        // no side is left for a new game to fill with a manager of its own.
        const auto nations = static_cast<std::int32_t>(s_.nations.size());
        for (std::int32_t k = 0; k < 2 * nations; ++k) {
            CLUB& side = t_.clubs[clubs + k];
            const int age = 40 + random_.below(25);
            // The side of a nation of the past is led by a man of the nation that followed it.
            const std::int32_t manager_nation =
                link(nation_ids_, present_nation_of(at_id(s_.nations, side.nation).name), "nation");
            STAFF& person = new_person(manager_nation >= 0 ? manager_nation : +side.nation, age, false, true);
            invent_non_player(random_, at_id(non_players_, person.non_player), job_manager, 40 + side.reputation / 80, side.reputation);
            person.national_side = side.id;
            person.national_job = job_manager;
            const int year = season_year - random_.below(4);
            person.national_joined = record_date(1 + random_.below(28), random_.below(12), year);
            person.national_until = record_date(30, 6, season_year + 1 + random_.below(2));
            side.manager = person.id;
        }
        build_officials();
        build_careers();
        set_contract_wages(clubs);

        auto store = [](auto& table, auto& records) {
            table.records = std::move(records);
            table.count = static_cast<std::int32_t>(table.records.size());
        };
        store(t_.staff, staff_);
        store(t_.players, players_);
        store(t_.non_players, non_players_);
        store(t_.preferences, preferences_);
    }

    // The players and staff of the clubs of a division that wages.csv lists start on wages of their own. A
    // player gets the division's middling wage, doubled for every 16 points of current ability above his club's
    // middling player and halved for every 16 below (a third to three times it), under 19 at most half of it.
    // A contract takes the wage when it is at most 15 times the person's reputation, which 14 times his
    // reputation in the record keeps. The game's own reckoning prices the players and staff of most lower
    // divisions (and of the Dutch top flight) at two to six times what their clubs paid in 2001/02; the
    // divisions not listed keep it.
    void set_contract_wages(std::int32_t clubs)
    {
        std::map<std::string, int> wage_of;
        for (const WAGE_SOURCE& w : s_.wages) wage_of.emplace(w.division, w.weekly_wage);
        for (std::int32_t c = 0; c < clubs; ++c) {
            const auto wage = wage_of.find(at_id(s_.clubs, c).division);
            if (wage == wage_of.end()) continue;
            const CLUB& club = t_.clubs[c];
            std::vector<int> abilities;
            // The squad's places are packed: each is read by value, never through a reference.
            const auto squad = squad_links(club);
            for (const std::int32_t id : squad)
                if (id >= 0) abilities.push_back(at_id(players_, at_id(staff_, id).player).current_ability);
            if (abilities.empty()) continue;
            std::nth_element(abilities.begin(), abilities.begin() + abilities.size() / 2, abilities.end());
            const int middle = abilities[abilities.size() / 2];
            for (const std::int32_t id : squad) {
                if (id < 0) continue;
                STAFF& person = at_id(staff_, id);
                const PLAYER& player = at_id(players_, person.player);
                double f = std::clamp(std::exp2((player.current_ability - middle) / 16.0), 1.0 / 3, 3.0);
                if (season_year - person.date_of_birth.year < 19) f = std::min(f, 0.5);
                const int w = std::max(50, static_cast<int>(wage->second * f));
                person.unnamed_78 = std::min(w, 14 * 50 * std::max(int{player.current_reputation}, 1));
            }
            // The staff by their job: the manager two and a half times the players' middling wage, his assistant
            // one and a half, a coach once, a physio or a scout three fifths.
            auto pay = [&](RECORD_LINK id, double times) {
                if (id < 0) return;
                STAFF& person = at_id(staff_, id);
                const int reputation = person.non_player >= 0 ? at_id(non_players_, person.non_player).current_reputation : 1;
                const int w = std::max(50, static_cast<int>(wage->second * times));
                person.unnamed_78 = std::min(w, 14 * 50 * std::max(reputation, 1));
            };
            pay(club.manager, 2.5);
            pay(club.assistant_manager, 1.5);
            // The staff places are packed too: read by index, by value.
            for (std::size_t k = 0; k < sizeof club.coaches / sizeof club.coaches[0]; ++k) pay(club.coaches[k], 1.0);
            for (std::size_t k = 0; k < sizeof club.physios / sizeof club.physios[0]; ++k) pay(club.physios[k], 0.6);
            for (std::size_t k = 0; k < sizeof club.scouts / sizeof club.scouts[0]; ++k) pay(club.scouts[k], 0.6);
        }
    }

    // The most players a club takes of those a nation gets beyond its clubs' squads: a club of a league stays
    // within the league's start, a club of no league (it plays only cups and continental competitions) within
    // the squad's 48.
    int player_room(std::int32_t club) const
    {
        return t_.clubs[club].division >= 0 ? max_league_staff : max_professional_staff;
    }

    // A national side takes part in play only with more than 150 players of its nation: nations of some
    // standing whose clubs are not all in the world get the rest of their players. They join the nation's
    // clubs, the one of fewest players first, as long as a club has room (36 in a league, else 48: the
    // national squads pick only players with a club); the players no club has room for stay without one.
    void add_players_without_club(std::int32_t clubs)
    {
        std::vector<std::vector<std::int32_t>> clubs_of(s_.nations.size());
        for (std::int32_t c = 0; c < clubs; ++c) {
            const std::int32_t nation = t_.clubs[c].nation;
            if (nation >= 0 && static_cast<std::size_t>(nation) < clubs_of.size()) clubs_of[static_cast<std::size_t>(nation)].push_back(c);
        }
        const auto squad_size = [&](std::int32_t c) {
            const auto squad = squad_links(t_.clubs[c]);
            return static_cast<int>(std::count_if(squad.begin(), squad.end(), [](std::int32_t id) { return id != no_link; }));
        };
        for (std::size_t k = 0; k < s_.nations.size(); ++k) {
            const NATION_SOURCE& nation = s_.nations[k];
            if (is_former_nation(nation.name) || nation.reputation < 6) continue;
            const int wanted = 155 + 3 * nation.reputation;
            for (int i = 0; player_counts_[k] < wanted; ++i) {
                const int age = 18 + random_.below(9) + random_.below(9);
                STAFF& person = new_person(static_cast<std::int32_t>(k), age, true, false);
                const POSITION position = squad_plan[static_cast<std::size_t>(i) % std::size(squad_plan)];
                invent_player(random_, at_id(players_, person.player), position, 20 + 5 * nation.reputation - (age < 21 ? 15 : 0), age, 300 * nation.reputation);
                person.contract_end = record_date(1, 1, 1900);
                std::int32_t club_id = no_link;
                int fewest = max_professional_staff;
                for (const std::int32_t c : clubs_of[k])
                    if (const int size = squad_size(c); size < fewest && size < player_room(c)) club_id = c, fewest = size;
                if (club_id == no_link) continue;
                sign(person, club_id, job_player, std::min(age - 17, 6));
                at_id(players_, person.player).squad_number = static_cast<std::int8_t>(fewest + 1);
                t_.clubs[club_id].squad[fewest] = person.id;
                likes_club(person, club_id);
            }
        }
    }

    // A summer leaves professionals out of contract in every nation with leagues: the Football League's clubs
    // let go some 500-600 of their 2,500 a summer in those years (an estimate), and many were still looking for
    // a club in July. Each nation with league
    // clubs starts with about one and a half for each of them, released in June by a league club of the nation
    // drawn at random (the nation's own men), aged 22 to 32 and about as good as that club's players beyond its
    // first eleven; last season's career line is at that club. A new game of the normal database size keeps
    // about a tenth of them (a played nation's people without a club stay only by chance or for their
    // promise), one of the largest size all.
    void add_released_players(std::int32_t clubs)
    {
        std::vector<std::vector<std::int32_t>> league_clubs_of(s_.nations.size());
        for (std::int32_t c = 0; c < clubs; ++c) {
            const CLUB& club = t_.clubs[c];
            if (club.division >= 0 && club.nation >= 0 && static_cast<std::size_t>(club.nation) < league_clubs_of.size())
                league_clubs_of[static_cast<std::size_t>(club.nation)].push_back(c);
        }
        for (std::size_t k = 0; k < league_clubs_of.size(); ++k) {
            const std::vector<std::int32_t>& own = league_clubs_of[k];
            const int released = static_cast<int>(3 * own.size() + 1) / 2;
            for (int i = 0; i < released; ++i) {
                const std::int32_t model = own[static_cast<std::size_t>(random_.below(static_cast<int>(own.size())))];
                const CLUB& club = t_.clubs[model];
                const int age = 22 + random_.below(6) + random_.below(6);
                const POSITION position = squad_plan[static_cast<std::size_t>(random_.below(static_cast<int>(std::size(squad_plan))))];
                const int target = first_eleven_target_ability(club.reputation, division_level_of(model)) - 8 - random_.below(15);
                STAFF& person = new_person(static_cast<std::int32_t>(k), age, true, false);
                invent_player(random_, at_id(players_, person.player), position, target, age, club.reputation);
                person.club_joined = record_date(1 + random_.below(30), 5, season_year);
                person.contract_end = record_date(1, 1, 1900);
                released_from_.emplace_back(std::int32_t{person.id}, model);
            }
        }
    }

    // Every nation with clubs keeps managers and coaches out of work, about one for every four of its clubs,
    // so that a club losing its manager can find one without taking another club's. Each is made as a club
    // of the nation, drawn at random, would have made him (alternately a manager and a coach).
    void add_staff_without_club(std::int32_t clubs)
    {
        std::vector<std::vector<std::int32_t>> clubs_of(s_.nations.size());
        for (std::int32_t c = 0; c < clubs; ++c) {
            const std::int32_t nation = t_.clubs[c].nation;
            if (nation >= 0 && static_cast<std::size_t>(nation) < clubs_of.size()) clubs_of[static_cast<std::size_t>(nation)].push_back(c);
        }
        for (std::size_t k = 0; k < clubs_of.size(); ++k) {
            const std::vector<std::int32_t>& own = clubs_of[k];
            const int wanted = static_cast<int>(own.size() + 2) / 4;
            for (int i = 0; i < wanted; ++i) {
                const std::int32_t model = own[static_cast<std::size_t>(random_.below(static_cast<int>(own.size())))];
                const int reputation = t_.clubs[model].reputation;
                const int target = first_eleven_target_ability(reputation, division_level_of(model));
                const std::int8_t job = i % 2 == 0 ? job_manager : job_coach;
                STAFF& person = new_person(static_cast<std::int32_t>(k), 35 + random_.below(30), false, true);
                invent_non_player(random_, at_id(non_players_, person.non_player), job, target + (job == job_manager ? 0 : -15), reputation);
                person.club_joined = record_date(1 + random_.below(28), random_.below(12), season_year - 1 - random_.below(2));
                person.contract_end = record_date(1, 1, 1900);
            }
        }
    }

    // The best players of a nation between 20 and 35 have played for it, more the older and better they are.
    void award_caps()
    {
        std::vector<std::vector<std::int32_t>> by_nation(s_.nations.size());
        for (const STAFF& person : staff_)
            if (person.player != no_link) at_id(by_nation, person.nation).push_back(+person.id);
        for (std::vector<std::int32_t>& people : by_nation) {
            auto ability = [&](std::int32_t id) {
                return static_cast<int>(at_id(players_, at_id(staff_, id).player).current_ability);
            };
            std::stable_sort(people.begin(), people.end(), [&](std::int32_t a, std::int32_t b) { return ability(a) > ability(b); });
            for (std::size_t rank = 0; rank < people.size() && rank < 30; ++rank) {
                STAFF& person = at_id(staff_, people[rank]);
                const int age = season_year - person.age;
                if (age < 20 || age > 35) continue;
                const int caps = std::min(120, (age - 19) * (1 + random_.below(rank < 15 ? 7 : 3)));
                person.international_caps = static_cast<std::uint8_t>(caps);
                const PLAYER& p = at_id(players_, person.player);
                const bool scorer = p.striker_rating == 20 || p.attacking_midfielder_rating == 20;
                person.international_goals = static_cast<std::uint8_t>(caps == 0 ? 0 : random_.below(scorer ? caps / 2 + 1 : caps / 10 + 1));
            }
        }
    }

    // Every player of 18 or more has the line of his last season at his club.
    void build_careers()
    {
        std::vector<STAFF_HISTORY> lines;
        auto released = released_from_.begin();
        for (const STAFF& person : staff_) {
            // A released player's line is at the club that let him go (the list is in the order of the people).
            while (released != released_from_.end() && released->first < person.id) ++released;
            const bool let_go = released != released_from_.end() && released->first == person.id;
            const std::int32_t club = let_go ? released->second : +person.club;
            if (person.player == no_link || club == no_link || season_year - person.age < 18) continue;
            const PLAYER& p = at_id(players_, person.player);
            STAFF_HISTORY line{};
            line.id = static_cast<std::int32_t>(lines.size());
            line.person = person.id;
            line.year = static_cast<std::int16_t>(season_year - 1);
            line.club = club;
            line.appearances = static_cast<std::uint8_t>(random_.below(p.squad_number <= 11 ? 40 : 20));
            const bool scorer = p.striker_rating == 20 || p.attacking_midfielder_rating == 20;
            line.goals = line.appearances == 0 ? 0 : static_cast<std::uint8_t>(random_.below(scorer ? line.appearances / 2 + 2 : 3));
            lines.push_back(line);
        }
        t_.staff_history.records = std::move(lines);
        t_.staff_history.count = static_cast<std::int32_t>(t_.staff_history.records.size());
    }

    // Last season's final places give the club rows (winners, runners-up and third of each division); the
    // latest editions of the great tournaments give the nation rows.
    void build_comp_history()
    {
        std::map<std::int32_t, CLUB_COMP_HISTORY> club_rows;
        for (const LAST_SEASON_SOURCE& last : s_.last_season) {
            if (last.last_position < 1 || last.last_position > 3) continue;
            const auto club = club_ids_.find(last.club);
            const auto comp = comp_ids_.find(last.last_division);
            if (club == club_ids_.end() || comp == comp_ids_.end()) continue;
            const bool calendar = plays_calendar_year_seasons(at_id(s_.clubs, club->second).nation);
            auto [row, fresh] = club_rows.try_emplace(comp->second);
            if (fresh) {
                row->second.comp = comp->second;
                row->second.year = static_cast<std::int16_t>(calendar ? season_year - 1 : season_year);
                row->second.winners = row->second.runners_up = row->second.third_place = row->second.hosts = no_link;
            }
            if (last.last_position == 1) row->second.winners = club->second;
            if (last.last_position == 2) row->second.runners_up = club->second;
            if (last.last_position == 3) row->second.third_place = club->second;
        }
        // Last season's cup finals: the winner and the runner-up of each club cup, in the year the file gives.
        for (const LAST_CUP_SOURCE& final_tie : s_.last_cups) {
            const auto comp = comp_ids_.find(final_tie.cup);
            const auto winner = club_ids_.find(final_tie.winner);
            const auto runner_up = club_ids_.find(final_tie.runner_up);
            if (comp == comp_ids_.end() || winner == club_ids_.end() || runner_up == club_ids_.end()) continue;
            CLUB_COMP_HISTORY& row = club_rows[comp->second];
            row.comp = comp->second;
            row.year = static_cast<std::int16_t>(final_tie.year);
            row.winners = winner->second;
            row.runners_up = runner_up->second;
            row.third_place = row.hosts = no_link;
        }
        struct TOURNAMENT {
            const char* comp;
            int year;
            const char *winners, *runners_up, *third, *hosts;
        };
        static const TOURNAMENT tournaments[] = {
            {"FIFA World Cup", 1998, "France", "Brazil", "Croatia", "France"},
            {"FIFA World Cup", 1994, "Brazil", "Italy", "Sweden", "United States"},
            {"European Football Championship", 2000, "France", "Italy", "", "Holland"},
            {"European Football Championship", 1996, "Germany", "Czech Republic", "", "England"},
            {"Copa America", 1999, "Brazil", "Uruguay", "Mexico", "Paraguay"},
            {"African Cup of Nations", 2000, "Cameroon", "Nigeria", "South Africa", "Nigeria"},
            {"Asian Cup", 2000, "Japan", "Saudi Arabia", "South Korea", "Lebanon"},
            {"Football Tournament of the Olympic Games", 2000, "Cameroon", "Spain", "Chile", "Australia"},
            {"Oceania Nations Cup", 2000, "Australia", "New Zealand", "", "Australia"},
            {"Confederations Cup", 2001, "France", "Japan", "Australia", "South Korea"},
        };
        const std::int32_t first_side = t_.clubs.count - t_.nation_club_count;
        auto side = [&](const char* nation) {
            const auto found = nation_ids_.find(nation);
            return found == nation_ids_.end() ? no_link : first_side + found->second;
        };
        std::vector<CLUB_COMP_HISTORY> nation_rows;
        for (const TOURNAMENT& edition : tournaments) {
            const auto comp = comp_ids_.find(edition.comp);
            if (comp == comp_ids_.end() || side(edition.winners) == no_link) continue;
            CLUB_COMP_HISTORY row{};
            row.comp = comp->second;
            row.year = static_cast<std::int16_t>(edition.year);
            row.winners = side(edition.winners);
            row.runners_up = side(edition.runners_up);
            row.third_place = side(edition.third);
            row.hosts = side(edition.hosts);
            nation_rows.push_back(row);
        }
        // Sorted by competition, the latest edition first.
        std::stable_sort(nation_rows.begin(), nation_rows.end(), [](const CLUB_COMP_HISTORY& a, const CLUB_COMP_HISTORY& b) {
            const std::int32_t comp_a = a.comp, comp_b = b.comp;
            const std::int16_t year_a = a.year, year_b = b.year;
            return comp_a != comp_b ? comp_a < comp_b : year_a > year_b;
        });
        std::vector<CLUB_COMP_HISTORY> rows;
        for (const auto& [comp, row] : club_rows) rows.push_back(row);
        rows.insert(rows.end(), nation_rows.begin(), nation_rows.end());
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].id = static_cast<std::int32_t>(i);
        t_.comp_history.records = std::move(rows);
        t_.comp_history.count = static_cast<std::int32_t>(t_.comp_history.records.size());
        t_.nation_comp_history_count = static_cast<std::int32_t>(nation_rows.size());
    }

    // Referees for every nation of the present world: many where clubs play, a few elsewhere.
    void build_officials()
    {
        std::vector<int> clubs_of(s_.nations.size(), 0);
        for (const CLUB_SOURCE& club : s_.clubs)
            if (const auto k = nation_ids_.find(club.nation); k != nation_ids_.end()) ++at_id(clubs_of, k->second);
        std::vector<OFFICIAL> officials;
        for (std::size_t k = 0; k < s_.nations.size(); ++k) {
            if (is_former_nation(s_.nations[k].name)) continue;
            const NATION& nation = t_.nations.records[k];
            const NAME_RUNS& runs = name_runs_[k];
            const int count = clubs_of[k] > 0 ? std::clamp(8 + clubs_of[k] / 6, 8, 40) : 2;
            std::vector<std::int32_t> nation_cities;
            for (const CITY& c : t_.cities.counted())
                if (c.nation == nation.id) nation_cities.push_back(+c.id);
            for (int i = 0; i < count; ++i) {
                OFFICIAL r{};
                r.id = static_cast<std::int32_t>(officials.size());
                const std::int32_t first = weighted(random_, runs.first_weights);
                const std::int32_t second = weighted(random_, runs.second_weights);
                r.first_name = first >= 0 ? runs.first_start + first : no_link;
                r.second_name = second >= 0 ? runs.second_start + second : no_link;
                r.date_of_birth = record_date(1 + random_.below(28), random_.below(12), season_year - 30 - random_.below(16));
                r.nation = nation.id;
                r.city = nation_cities.empty() ? nation.capital
                                               : at_id(nation_cities, random_.below(static_cast<int>(nation_cities.size())));
                r.rating = static_cast<std::int16_t>(std::clamp(nation.reputation * 12 + random_.below(150), 1, 400));
                r.decision_factor = static_cast<std::int8_t>(1 + random_.below(10));
                officials.push_back(r);
            }
        }
        t_.officials.records = std::move(officials);
        t_.officials.count = static_cast<std::int32_t>(t_.officials.records.size());
    }

    const WORLD_SOURCES& s_;
    WORLD_RANDOM random_;
    DATABASE_TABLES& t_;
    std::vector<std::string>& errors_;
    std::map<std::string, std::int32_t> colour_ids_, continent_ids_, nation_ids_, stadium_ids_, comp_ids_, club_ids_;
    std::map<std::pair<std::string, std::string>, std::int32_t> city_ids_;
    std::map<std::string, std::int32_t> region_rows_;
    std::vector<int> comp_levels_, club_levels_;
    std::vector<std::int32_t> club_league_nations_;
    std::vector<FOREIGN_PLAN> foreign_plans_;
    std::vector<std::int32_t> player_counts_;
    std::vector<std::pair<std::int32_t, std::int32_t>> released_from_;  // (person, the club that released him)
    std::vector<NAME_RUNS> name_runs_;
    std::vector<STAFF> staff_;
    std::vector<PLAYER> players_;
    std::vector<NON_PLAYER> non_players_;
    std::vector<STAFF_PREFERENCES> preferences_;
};

}  // namespace

double nation_ranking_points(int reputation) { return 40.0 * (reputation < 0 ? 0 : reputation); }

int first_eleven_target_ability(int club_reputation, int division_level)
{
    // Reputation carries most of the strength; every level below the top takes a little more away.
    const double standing = std::clamp(club_reputation, 1, 10000) / 10000.0;
    const int level_penalty = division_level > 1 ? (division_level - 1) * 3 : 0;
    return std::clamp(static_cast<int>(35 + 140 * std::pow(standing, 0.9)) - level_penalty, 20, 185);
}

bool build_world_tables(const WORLD_SOURCES& sources, std::uint64_t seed, DATABASE_TABLES& tables,
                        std::vector<std::string>& errors)
{
    WORLD_BUILDER builder(sources, seed, tables, errors);
    return builder.build();
}

}  // namespace world
