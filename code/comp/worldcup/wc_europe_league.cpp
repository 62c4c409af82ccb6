// The World Cup's European section: the nations going to the finals without qualifying (European hosts, a
// European holder) select the format, from ten groups of five to eight groups; the group winners and the European
// play-off winners qualify, and one runner-up drawn from the play-off places goes to the intercontinental play-off.
#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/intercomp/national_finals.h"
#include "code/comp/intercomp/qualifier_groups.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/worldcup/world_cup.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "platform/little_endian.h"

namespace worldcup {

namespace {

using intercomp::SEEDING_BAND;

// In each row the second number is the previous row's first plus two (9 gives 11, 14 gives 16),
// which fits a last index counted from 0 beside a first place counted from 1. The tables follow
// the group counts in format_for: the opening band spans ten sides here, nine in bands_1 and
// bands_2, eight in bands_3. The 255 row closes the table beyond the largest field of 50.
constexpr SEEDING_BAND bands_0[] = {{9, 1}, {14, 11}, {18, 16}, {19, 20}, {29, 21}, {39, 31}, {255, 41}};
constexpr SEEDING_BAND bands_1[] = {{8, 1}, {13, 10}, {17, 15}, {26, 19}, {35, 28}, {44, 37}, {255, 46}};
constexpr SEEDING_BAND bands_2[] = {{8, 1}, {12, 10}, {15, 14}, {17, 17}, {26, 19}, {35, 28}, {44, 37}, {255, 46}};
constexpr SEEDING_BAND bands_3[] = {{7, 1}, {11, 9}, {14, 13}, {15, 16}, {23, 17}, {31, 25}, {39, 33}, {255, 41}};

// A side or record that cannot be found counts as not European. Testing EUROPE >= 0 keeps an unset
// continent index from matching a nation whose own continent is unset.
bool wc_europe_league_european_side(std::int32_t side)
{
    const CLUB* club = side >= 0 ? club_at(side) : nullptr;
    const NATION* nation = club ? database_tables().nations.get(nation_of_side(*club)) : nullptr;
    return nation && EUROPE >= 0 && nation->continent == EUROPE;
}

constexpr intercomp::QUALIFIER_TERMS section_terms = {
    .playoff_weight = 50, .playoff_news_queued = true, .qualified_below = 12, .playoff_winner_place = 11,
    .draw_day = 25, .draw_month = 2,
    .playoff_winner_headline = "{}<%s - Team Name (e.g. Scotland)>{} qualify for {}<%s - World Cup Name>{}",
    .finals = &FIFA_WORLD_CUP, .push = world_cup_push};

}  // namespace

class WC_EUROPE_LEAGUE : public intercomp::QUALIFIER_GROUPS {
public:
    WC_EUROPE_LEAGUE(std::int16_t creation_year, CLUB_COMP* competition) : QUALIFIER_GROUPS(section_terms)
    {
        open_qualifier(intercomp::wc_europe_year(creation_year), competition);
    }

    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override
    {
        if (rest.empty()) return refuse(rest, "short extra block");
        const auto hosts = static_cast<std::int8_t>(rest[0]);
        if (hosts < 0 || hosts > 3) return refuse(rest, "bad exempt count");
        rest = rest.subspan(1);
        if (!read_results(rest)) return -1;
        if (rest.size() < 8) return refuse(rest, "short extra block");
        const std::int32_t marked = load_le<std::int32_t>(rest.data());
        const std::int32_t entrants = load_le<std::int32_t>(rest.data() + 4);
        if (marked < 0 || marked > 1 || entrants != 0) return refuse(rest, "bad play-off mark or entrant list");
        rest = rest.subspan(8);
        // The format is set from the saved count only after the whole block has passed its checks,
        // and before the base class reads its own part.
        set_format(hosts);
        playoffs_marked = marked;
        return GROUP_CUP::load_extra_from_disk(rest);
    }

    // The entrants are chosen on the draw day and live in the pool from then on: the entrant list is empty.
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override
    {
        // Order and widths must match load_extra_from_disk: one byte, the results, then two 32-bit
        // values.
        append_le(out, host_count);
        append_results(out);
        append_le(out, playoffs_marked);
        append_le(out, std::int32_t{0});
        GROUP_CUP::save_extra_to_disk(out);
    }

protected:
    intercomp::QUALIFIER_FORMAT format_for(int exempt) const override
    {
        intercomp::QUALIFIER_FORMAT f;
        f.intercontinental = true;
        f.direct = 0;
        // The sizes must add up to f.entered: 50, 49, 48 and 47 sides for 0, 1, 2 and 3 exempt.
        // With one winner per pair of play-off sides, group winners, play-off winners and exempt
        // sides come to 14 in every format: 10+4+0, 9+4+1, 9+3+2, 8+3+3.
        switch (exempt) {
        case 0: f.groups = 10, f.sizes = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, f.playoff = 8; break;
        case 2: f.groups = 9, f.sizes = {5, 5, 5, 6, 5, 6, 5, 5, 6, 0}, f.playoff = 6; break;
        case 3: f.groups = 8, f.sizes = {6, 6, 6, 5, 6, 6, 6, 6, 0, 0}, f.playoff = 6; break;
        default: f.groups = 9, f.sizes = {5, 5, 5, 6, 5, 6, 5, 6, 6, 0}, f.playoff = 8; break;
        }
        f.entered = static_cast<std::int8_t>(50 - std::clamp(exempt, 0, 3));
        return f;
    }

    std::span<const SEEDING_BAND> seeding_bands() const override
    {
        // host_count is the full exempt count, a European holder included, so these cases must
        // stay in step with those of format_for.
        switch (host_count) {
        case 0: return bands_0;
        case 2: return bands_2;
        case 3: return bands_3;
        default: return bands_1;
        }
    }

    int exempt_sides(std::vector<std::int32_t>& candidates) override
    {
        std::int32_t first = -1, second = -1;
        // A failed lookup is reported but does not stop the selection.
        if (intercomp::hosts_of(FIFA_WORLD_CUP, season_year + 2, first, second) < 0) REPORT_ERROR();
        int exempt = 0;
        for (std::int32_t host : {first, second}) exempt += wc_europe_league_european_side(host) ? 1 : 0;
        COMP* finals = FIFA_WORLD_CUP >= 0 ? get_comp_object(FIFA_WORLD_CUP) : nullptr;
        const std::int32_t holders = finals ? intercomp::holders_of(finals->record) : -1;
        // A holder that is also a host was counted in the loop above. Two European hosts and a
        // third European side as holder give the maximum of 3.
        if (holders >= 0 && holders != first && holders != second && wc_europe_league_european_side(holders)) ++exempt;
        for (std::int32_t side : intercomp::continent_sides(EUROPE)) {
            if (candidates.size() >= 50) break;
            // Hosts and holder are left out whatever their continent; for a side from elsewhere
            // the test simply never matches.
            if (side != first && side != second && side != holders) candidates.push_back(side);
        }
        return std::min(exempt, 3);
    }
};

}  // namespace worldcup

std::unique_ptr<COMP> construct_wc_europe_league(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<worldcup::WC_EUROPE_LEAGUE>(year, record);
}
