// The European Championship qualifying: one or two European hosts of the finals select the format (50 nations in
// nine groups, three runners-up through at once and six in the play-offs; or 49, one and eight).
#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/intercomp/intercomp.h"
#include "code/comp/intercomp/qualifier_groups.h"
#include "code/comp/national/national_teams.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/place_records.h"
#include "code/database/records/database_tables.h"
#include "platform/little_endian.h"

namespace intercomp {

namespace {

// Supplies the European figures and choices to the general qualifier in QUALIFIER_GROUPS.
// exempt_sides() counts the European hosts of the finals two years ahead and lists the other sides
// as candidates. The host count decides the group sizes and play-off places in format_for() and
// the table in seeding_bands(). The 1998 season takes its groups from a fixed list instead. The
// host count and the play-off mark are saved, because a reloaded season must keep its format.
constexpr SEEDING_BAND one_host_bands[] = {{8, 1}, {11, 10}, {14, 13}, {17, 16}, {26, 19}, {35, 28}, {44, 37}, {255, 46}};
// The first numbers rise from 8 by 3, 3 and 3 with one host, and by 1, 4 and 4 with two. Those
// steps equal the direct places and two halves of the play-off places in format_for(), so change
// the tables and formats together.
constexpr SEEDING_BAND two_host_bands[] = {{8, 1}, {9, 10}, {13, 11}, {17, 15}, {26, 19}, {35, 28}, {44, 37}, {255, 46}};

// The draw of 1998 (the finals of 2000, two hosts): the nine groups in draw order.
constexpr int fixed_draw_year = 1998;
// The rows hold 5, 6, 5, 6, 5, 5, 6, 5 and 6 nations, 49 in all. These are the two-host group
// sizes of format_for(), so both the order and the row lengths matter.
const std::int32_t* const fixed_draw[] = {
    &BELARUS,     &WALES,         &SWITZERLAND,    &DENMARK,            &ITALY,
    &SLOVENIA,    &LATVIA,        &GEORGIA,        &GREECE,             &NORWAY,          &ALBANIA,
    &MOLDOVA,     &NORTHERN_IRELAND, &FINLAND,     &TURKEY,             &GERMANY,
    &ARMENIA,     &ICELAND,       &UKRAINE,        &FRANCE,             &RUSSIA,          &ANDORRA,
    &LUXEMBOURG,  &POLAND,        &SWEDEN,         &BULGARIA,           &ENGLAND,
    &SAN_MARINO,  &CYPRUS,        &ISRAEL,         &AUSTRIA,            &SPAIN,
    &LIECHTENSTEIN, &HUNGARY,     &SLOVAKIA,       &PORTUGAL,           &ROMANIA,         &AZERBAIJAN,
    &MALTA,       &FYR_OF_MACEDONIA, &REPUBLIC_OF_IRELAND, &CROATIA,    &YUGOSLAVIA,
    &SCOTLAND,    &FAROE_ISLANDS, &BOSNIA_HERZEGOVINA, &LITHUANIA,      &ESTONIA,         &CZECH_REPUBLIC,
};

bool european_side(std::int32_t side)
{
    const CLUB* club = side >= 0 ? club_at(side) : nullptr;
    const NATION* nation = club ? database_tables().nations.get(nation_of_side(*club)) : nullptr;
    // EUROPE is tested too, because an unset id of -1 could equal the continent of a nation that
    // has none.
    return nation && EUROPE >= 0 && nation->continent == EUROPE;
}

constexpr intercomp::QUALIFIER_TERMS euro_terms = {
    .playoff_weight = 40, .qualified_below = 14, .playoff_winner_place = 13, .window_extra_days = 7, .draw_day = 10,
    .draw_month = 2, .european = true,
    .playoff_winner_headline = "{}<%s - Team Name (e.g. Scotland)>{} qualify for {}<%s - European Championships Name>{}",
    .finals = &EUROPEAN_FOOTBALL_CHAMPIONSHIP, .push = euro_champ_push};

}  // namespace

class EURO_CHAMP_QUAL : public QUALIFIER_GROUPS {
public:
    EURO_CHAMP_QUAL(std::int16_t creation_year, CLUB_COMP* competition) : QUALIFIER_GROUPS(euro_terms)
    {
        open_qualifier(euro_qualifier_year(creation_year), competition);
    }

    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override
    {
        if (!read_results(rest)) return -1;
        // One byte of host count and four bytes of mark follow the results, in the order
        // save_extra_to_disk() writes them. Both are checked before either is used.
        if (rest.size() < 5) return refuse(rest, "short extra block");
        const auto hosts = static_cast<std::int8_t>(rest[0]);
        const std::int32_t marked = load_le<std::int32_t>(rest.data() + 1);
        if (hosts < 0 || hosts > 2 || marked < 0 || marked > 1) return refuse(rest, "bad host count or play-off mark");
        rest = rest.subspan(5);
        set_format(hosts);
        playoffs_marked = marked;
        return GROUP_CUP::load_extra_from_disk(rest);
    }

    void save_extra_to_disk(std::vector<std::uint8_t>& out) override
    {
        append_results(out);
        append_le(out, host_count);
        append_le(out, playoffs_marked);
        GROUP_CUP::save_extra_to_disk(out);
    }

protected:
    // The draw of 1998 is fixed: its groups in draw order, no random number drawn. A database without one of its
    // nations draws as any other year.
    std::vector<std::int32_t> select_entrants() override
    {
        if (season_year != fixed_draw_year) return QUALIFIER_GROUPS::select_entrants();
        std::vector<std::int32_t> pool;
        for (const std::int32_t* nation : fixed_draw) {
            const std::int32_t side = *nation >= 0 ? side_of_nation(*nation) : -1;
            if (side < 0) {
                debug_text("euro_champ_qual %d: a nation of the fixed draw is missing; the groups are drawn", season_year);
                REPORT_ERROR();
                return QUALIFIER_GROUPS::select_entrants();
            }
            pool.push_back(side);
        }
        // The fixed list fits only the two-host format. Setting it after the loop means a fallback
        // above has not changed the format.
        set_format(2);
        return pool;
    }

    QUALIFIER_FORMAT format_for(int exempt) const override
    {
        // Without a European host the one-host format is played.
        QUALIFIER_FORMAT f;
        f.groups = 9;
        f.sizes = {5, 6, 5, 6, 5, 5, 6, 5, 5, 0};
        f.entered = 50;
        f.direct = 3;
        f.playoff = 6;
        // Two hosts leave 14 places in the finals: nine group winners, one runner-up and four
        // winners from the eight in the play-offs.
        if (exempt == 2) {
            f.sizes[8] = 6;
            f.entered = 49;
            f.direct = 1;
            f.playoff = 8;
        }
        return f;
    }

    std::span<const SEEDING_BAND> seeding_bands() const override
    {
        return host_count == 2 ? std::span<const SEEDING_BAND>(two_host_bands) : std::span<const SEEDING_BAND>(one_host_bands);
    }

    int exempt_sides(std::vector<std::int32_t>& candidates) override
    {
        std::int32_t first = -1, second = -1;
        if (hosts_of(EUROPEAN_FOOTBALL_CHAMPIONSHIP, season_year + 2, first, second) < 0) REPORT_ERROR();
        int hosts = 0;
        for (std::int32_t host : {first, second}) hosts += european_side(host) ? 1 : 0;
        // Only European hosts lower the number: 50 candidates with one, 49 with two. The list is
        // filled in the order of the nations table, so sides beyond that number are left out by
        // their place in the table, not by strength.
        const int wanted = 51 - hosts;
        for (std::int32_t side : continent_sides(EUROPE)) {
            if (static_cast<int>(candidates.size()) >= wanted) break;
            if (side != first && side != second) candidates.push_back(side);
        }
        return hosts;
    }
};

}  // namespace intercomp

std::unique_ptr<COMP> construct_euro_champ_qual(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<intercomp::EURO_CHAMP_QUAL>(year, record);
}
