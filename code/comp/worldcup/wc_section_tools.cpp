// What the African and Oceanian sections share: the exempt nations of a cycle and the association's aim.
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/host_country.h"
#include "code/comp/intercomp/national_finals.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/worldcup/wc_africa_oceania.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "platform/little_endian.h"

namespace worldcup {

namespace {

// Works out which hosts and holders are excused from a continent's qualifying, rates a team's
// campaign from its statistics, and reads and writes the nation list of a section's saved block. A
// candidate counts as exempt when its club and nation can be found and the nation lies in the
// continent asked for. The saved block is one byte of exempt count, a 32-bit number of sides and a
// 32-bit id for each side. Reader and writer depend on the same layout and must change together.
bool of_continent(std::int32_t side, std::int32_t continent)
{
    const CLUB* club = side >= 0 ? club_at(side) : nullptr;
    const NATION* nation = club ? database_tables().nations.get(nation_of_side(*club)) : nullptr;
    return nation && continent >= 0 && nation->continent == continent;
}

}  // namespace

EXEMPT_NATIONS exempt_nations(int season_year, std::int32_t continent, const char* module)
{
    EXEMPT_NATIONS out;
    // The finals come two years after the season year: a cycle of 2000 asks for the hosts of 2002.
    // A failure is reported, but the count still goes on with the ids in out.
    if (intercomp::hosts_of(FIFA_WORLD_CUP, season_year + 2, out.hosts[0], out.hosts[1]) < 0 || !host_country) {
        debug_text("%s %d: no host store: no hosts are exempt", module, season_year);
        REPORT_ERROR();
    }
    for (std::int32_t host : out.hosts) out.count += of_continent(host, continent) ? 1 : 0;
    COMP* finals = FIFA_WORLD_CUP >= 0 ? get_comp_object(FIFA_WORLD_CUP) : nullptr;
    // Without a live finals object the record comes from the database table, so the holders can
    // still be found.
    const CLUB_COMP* record = finals ? finals->record : (FIFA_WORLD_CUP >= 0 ? database_tables().comps.get(FIFA_WORLD_CUP) : nullptr);
    out.holders = intercomp::holders_of(record);
    // Holders who also host were counted in the loop above, so they are left out here; one nation
    // in both roles adds 1, not 2.
    if (out.holders >= 0 && out.holders != out.hosts[0] && out.holders != out.hosts[1] && of_continent(out.holders, continent))
        ++out.count;
    return out;
}

std::int16_t qualifier_aim(COMP_STATS* stats, const CLUB* team)
{
    const COMP_TEAM_STATS* s = stats && team ? stats->find_team_stats(team->id) : nullptr;
    // Position 1 gives -2; any other position, a missing team or missing statistics give -3.
    return s && s->position == 1 ? -2 : -3;
}

std::int8_t qualifier_outcome_band(COMP_STATS* stats, const CLUB* team)
{
    const COMP_TEAM_STATS* s = stats && team ? stats->find_team_stats(team->id) : nullptr;
    if (!s) return 0;
    const bool qualified = s->outcome[0] == 1;
    // Position 1 without qualifying gives -1, position 3 with qualifying gives 1, and a result in
    // line with the position gives 0.
    if (s->position == 1) return qualified ? 0 : -1;
    return qualified ? 1 : 0;
}

bool read_section_nations(std::span<const std::uint8_t>& rest, const char* module,
                          bool (*count_allowed)(int exempt, std::int32_t count), SECTION_NATIONS& out)
{
    // Emptying rest stops the caller from reading on in a block whose layout can no longer be
    // relied on; out is left untouched.
    const auto refuse = [&](const char* what) {
        debug_text("%s: %s", module, what);
        REPORT_ERROR();
        rest = {};
        return false;
    };
    if (rest.size() < 5) return refuse("short extra block");
    const auto exempt = static_cast<std::int8_t>(rest[0]);
    const std::int32_t count = load_le<std::int32_t>(rest.data() + 1);
    if (exempt < 0 || exempt > 3) return refuse("bad exempt count");
    // The caller's rule must turn down negative counts, because the count is converted to size_t
    // right after this.
    if (!count_allowed(exempt, count)) return refuse("bad nation count");
    if (rest.size() < 5 + 4 * static_cast<std::size_t>(count)) return refuse("short nation list");
    const std::int32_t clubs = database_tables().clubs.count;
    std::vector<std::int32_t> sides(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t side = load_le<std::int32_t>(rest.data() + 5 + 4 * static_cast<std::size_t>(i));
        if (side < -1 || side >= clubs) return refuse("a nation outside the club table");
        sides[static_cast<std::size_t>(i)] = side;
    }
    rest = rest.subspan(5 + 4 * static_cast<std::size_t>(count));
    out.exempt = exempt;
    out.sides = std::move(sides);
    return true;
}

void append_section_nations(std::vector<std::uint8_t>& out, std::int8_t exempt, std::span<const std::int32_t> sides)
{
    // The widths matter: an int8_t first, then the size cut to 32 bits, as the reader expects five
    // bytes before the ids.
    append_le(out, exempt);
    append_le(out, static_cast<std::int32_t>(sides.size()));
    for (std::int32_t side : sides) append_le(out, side);
}

}  // namespace worldcup
