/*
 * Describes the running game as lines of text by comparing each look with what was kept from the
 * look before. SEASON_END_WATCH::note_day drives it: it copies the divisions' tables into seen_
 * and, when a season year differs, writes out the kept copy, as the live table may already belong
 * to the new season. It then adds the managers' lines and calls note_editions and
 * note_qualified_news, which keep marks of their own against repeats. The same watch has to be
 * asked after every day, because its copy is only as fresh as the last look.
 */
#include "code/shell/season_summary.h"

#include <algorithm>
#include <cstring>

#include "base/utils.h"
#include "code/award/records/staff_records.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup_calls.h"
#include "code/comp/intercomp/national_finals.h"
#include "code/comp/league.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/finance/finance.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"

namespace {

std::string short_name_of(const CLUB* club)
{
    if (!club) return "?";
    // The buffer is one byte longer than the field and zeroed, so a name that fills the whole
    // field still ends in a zero.
    char name[sizeof club->short_name + 1] = {};
    std::memcpy(name, club->short_name, sizeof club->short_name);
    return name;
}

std::string comp_short_name(std::int32_t id)
{
    const CLUB_COMP* record = database_tables().comps.get(id);
    if (!record) return "none";
    char name[sizeof record->short_name + 1] = {};
    std::memcpy(name, record->short_name, sizeof record->short_name);
    return name;
}

// The played group and league matches of a competition and its stages, from the home halves of their tables
// (a temporary ranking table, stage index -2, holds no matches of its own).
struct GROUP_MATCHES {
    // Reading home halves alone takes a match once, from its host's row: a 2-1 home win adds 1
    // match, 3 goals and 1 home win. The totals only grow, so each competition needs a fresh
    // object.
    int matches = 0, goals = 0, home = 0, draws = 0, away = 0;
    void add(const COMP& comp)
    {
        if (const auto* league = dynamic_cast<const LEAGUE*>(&comp); league && league->stage_index != -2)
            for (const LEAGUE_TABLE_ROW& row : league->table.rows) {
                if (row.team < 0) continue;
                matches += row.home.played;
                goals += row.home.goals_for + row.home.goals_against;
                home += row.home.won;
                draws += row.home.drawn;
                away += row.home.lost;
            }
        // last_stage is an index, not a count: 2 visits stages 0, 1 and 2, and -1 visits none. A
        // null stage is passed over, and the call repeats itself for stages within stages.
        for (std::int32_t s = 0; s <= comp.last_stage && s < static_cast<std::int32_t>(comp.stages.size()); ++s)
            if (const COMP* stage = comp.stages[static_cast<std::size_t>(s)].get()) add(*stage);
    }
};

// Each group of a competition and its stages, its sides with their points in table order: "(A 18 B 12 ...)".
void add_group_tables(const COMP& comp, std::string& text)
{
    if (const auto* league = dynamic_cast<const LEAGUE*>(&comp); league && league->stage_index != -2 && !league->table.empty()) {
        std::string group;
        for (const LEAGUE_TABLE_ROW& row : league->table.rows)
            if (row.team >= 0)
                group += (group.empty() ? "" : " ") + short_name_of(database_tables().clubs.get(row.team)) + " " +
                         std::to_string(+row.overall.points);
        text += " (" + group + ")";
    }
    for (std::int32_t s = 0; s <= comp.last_stage && s < static_cast<std::int32_t>(comp.stages.size()); ++s)
        if (const COMP* stage = comp.stages[static_cast<std::size_t>(s)].get()) add_group_tables(*stage, text);
}

// A national sides' edition: its group matches, and for finals that qualifiers push into, the field as
// entered (host, holder, pushed, or taken by reputation).
std::string national_edition_text(COMP& comp)
{
    std::string text;
    std::vector<CLUB*> sides;
    comp.get_all_teams(sides, 0);
    GROUP_MATCHES played;
    played.add(comp);
    if (played.matches > 0)
        text += "; group matches " + std::to_string(played.matches) + " goals " + std::to_string(played.goals) +
                " home " + std::to_string(played.home) + " draws " + std::to_string(played.draws) + " away " +
                std::to_string(played.away);
    // Until a group match is played neither totals nor tables are written, which also covers a
    // pure knockout edition.
    if (played.matches > 0) {
        text += "; groups";
        add_group_tables(comp, text);
    }
    if (const auto* finals = dynamic_cast<const intercomp::SEEDED_FINALS*>(&comp)) {
        text += "; field";
        // A negative count is raised to 0 before the conversion, which would otherwise turn it
        // into a huge number; a count above the array's size is cut to that size.
        const auto entered = std::min<std::size_t>(static_cast<std::size_t>(std::max(finals->entrant_count, 0)),
                                                   finals->entrants.size());
        for (std::size_t i = 0; i < entered; ++i)
            text += " " + short_name_of(database_tables().clubs.get(finals->entrants[i].side));
        return text;
    }
    // The best-reputed sides of a qualifying or regional edition, for setting beside the finals' fields.
    std::stable_sort(sides.begin(), sides.end(),
                     [](const CLUB* a, const CLUB* b) { return compare_clubs_by_reputation(a, b) < 0; });
    constexpr std::size_t named_seeds = 8;
    // Eight sides or fewer add nothing; with nine, the first eight of the sorted list are named.
    if (sides.size() > named_seeds) {
        text += "; best reputed";
        for (std::size_t i = 0; i < named_seeds; ++i) text += " " + short_name_of(sides[i]);
    }
    return text;
}

}  // namespace

// Clubs are read first, because the loop over competitions needs both the division list and the
// money per nation. A season-end line carries the date of the last look, the other lines today's.
std::vector<std::string> SEASON_END_WATCH::note_day()
{
    std::vector<std::string> lines;
    DATABASE_TABLES& t = database_tables();
    // The divisions: the competitions some club names as its own.
    std::vector<std::int32_t> divisions;
    // The nation's money: the balances of its clubs' accounts (a B club's money is its parent's), or the
    // clubs' starting cash in a game without accounts.
    std::map<std::int32_t, std::int64_t> money;
    FINANCE* finance = get_finance();
    for (CLUB& club : t.clubs.counted()) {
        if (is_national_team(&club)) continue;
        // A division is listed once for each of its clubs; the repeats do no harm to the search
        // below, which only needs the list sorted.
        divisions.push_back(+club.division);
        if (!finance) {
            money[+club.nation] += +club.cash;
        } else if (const CLUB_FINANCE* record = finance->get_record(club.id);
                   record && !is_affiliated_b_club(&club)) {
            money[+club.nation] += std::int64_t{record->balance};
        }
    }
    std::sort(divisions.begin(), divisions.end());
    char date[64];
    game_state().today.format_numeric(date, sizeof date, game_state().time_of_day);
    for (std::int32_t id = 0; id < comp_object_count(); ++id) {
        const auto* league = dynamic_cast<const LEAGUE*>(get_comp_object(id));
        // An empty table is skipped before the kept copy is touched, so if a table is cleared at
        // the change of season, the old one waits and is written out when new rows appear.
        if (!league || !league->record || league->stage_index != -1 || league->table.empty() ||
            !std::binary_search(divisions.begin(), divisions.end(), league->id()))
            continue;
        // The first look at a division creates an entry with no teams, so nothing is written for
        // it then, whatever its year.
        SEASON& season = seen_[league->id()];
        if (!season.teams.empty() && season.year != league->season_year) {
            // The season before ended: its last table, its champion and the clubs now in other divisions.
            std::string line = "season end " + season.date + " " + comp_short_name(league->id()) + " " +
                               std::to_string(season.year) + ": champions " + short_name_of(t.clubs.get(season.teams[0])) +
                               "; table";
            std::string movers;
            for (std::size_t i = 0; i < season.teams.size(); ++i) {
                const CLUB* club = t.clubs.get(season.teams[i]);
                line += " " + short_name_of(club) + " " + std::to_string(season.points[i]);
                // The kept table is set against the division the club has now, so the clubs must
                // have been moved by the time the new season year is seen.
                if (club && club->division != league->id())
                    movers += " " + short_name_of(club) + " to " + comp_short_name(club->division) + ";";
            }
            line += "; movers" + (movers.empty() ? std::string(" none") : movers);
            line += " nation money " + std::to_string(season.nation_money);
            lines.push_back(line);
        }
        // The copy is replaced only after the line is built from it: with 2001 kept and 2002 in
        // the league, the line says 2001.
        season.year = league->season_year;
        season.date = date;
        season.teams.clear();
        season.points.clear();
        for (const LEAGUE_TABLE_ROW& row : league->table.rows) {
            season.teams.push_back(+row.team);
            season.points.push_back(+row.overall.points);
        }
        // Kept a look behind like the table, so the season-end line gives the money before the
        // change, not today's.
        season.nation_money = money[+league->record->nation];
    }
    // The nations whose season ended: their five managers with the most points, with their clubs' places.
    if (STAFF_RECORDS* records = get_staff_records()) {
        std::string line;
        std::int32_t nation = -1;
        for (const STAFF_RECORDS::SEASON_BEST& best : records->take_season_best()) {
            // A line is closed whenever the nation changes, so the entries of one nation have to
            // stand together; the last line is closed after the loop.
            if (best.nation != nation) {
                if (!line.empty()) lines.push_back(line);
                nation = best.nation;
                const NATION* record = t.nations.get(nation);
                line = std::string("best managers ") + date + " " + (record ? std::string(record->short_name) : std::string("?")) + ":";
            }
            char name[200] = {};
            get_staff_name(t.staff.get(best.person), name, sizeof name, 1);
            line += std::string(" ") + name + " (" + short_name_of(t.clubs.get(best.club)) + " " +
                    (best.position > 0 ? get_ordinal_text(static_cast<std::uint32_t>(best.position), 3) : "-") + " in " +
                    comp_short_name(best.division) + ") " + std::to_string(best.points) + ";";
        }
        if (!line.empty()) lines.push_back(line);
    }
    note_editions(date, lines);
    note_qualified_news(date, lines);
    return lines;
}

void SEASON_END_WATCH::note_qualified_news(const std::string& date, std::vector<std::string>& lines)
{
    constexpr std::int32_t qualified_news_type = 44;
    const NEWS* news = get_news();
    if (!news) return;
    // Every human manager's ring: the same item reaches them all under one id.
    std::map<std::int32_t, std::string> fresh;
    for (int r = 0; r < news_ring_count; ++r) {
        const NEWS_RING& ring = news->ring(r);
        if (ring.first < 0) continue;
        for (std::int32_t i = ring.first; i < ring.first + news_ring_size && i < news->capacity(); ++i) {
            const NEWS_ITEM& item = news->item_at(i);
            // The mark is not moved during this scan, since a later ring may hold a lower id that
            // is still new: with 10 as the mark, 15 in one ring and 12 in the next are both taken,
            // and written as 12, then 15.
            if (item.type_id != qualified_news_type || item.item_id <= qualified_item_seen_) continue;
            std::string text = "qualified news " + date + " " + comp_short_name(item.get_field(0)) + ":";
            // Field 0 holds the competition, field 1 the number of clubs and the fields from 7 on
            // their ids; a larger count stops at the last field.
            for (int k = 0; k < item.get_field(1) && 7 + k < news_field_count; ++k)
                text += " " + short_name_of(database_tables().clubs.get(item.get_field(7 + k)));
            fresh.emplace(+item.item_id, text);
        }
    }
    for (const auto& [id, text] : fresh) {
        lines.push_back(text);
        qualified_item_seen_ = std::max(qualified_item_seen_, id);
    }
}

void SEASON_END_WATCH::note_editions(const std::string& date, std::vector<std::string>& lines)
{
    for (std::int32_t id = 0; id < comp_object_count(); ++id) {
        COMP* comp = get_comp_object(id);
        if (!comp || !comp->record || comp->stage_index != -1 || is_friendly_competition(id)) continue;
        // The World Club Cup plays as a domestic match but belongs to no nation.
        if (comp->scope == comp_scope_domestic && comp->record->nation >= 0) continue;
        // A national sides' competition moved on to its next cycle (a qualifier restarted by its finals).
        if (comp->scope == comp_scope_national_teams) {
            // The first look only stores the year, so a competition under way when the watch
            // begins is not reported as starting.
            const auto [seen, first] = cycles_.try_emplace(id, comp->season_year);
            if (!first && seen->second != comp->season_year)
                lines.push_back("edition start " + date + " " + comp_short_name(id) + " " + std::to_string(comp->season_year));
            seen->second = comp->season_year;
        }
        if (comp->season_closed == 0) continue;
        // An edition gives one line however many days it stays closed: closed for 2002, it is
        // written on the first look, and the next line needs another year. One already closed when
        // the watch begins is written too.
        const auto [at, fresh] = editions_.try_emplace(id, comp->season_year);
        if (!fresh && at->second == comp->season_year) continue;
        at->second = comp->season_year;
        // A competition without a single winner (the Intertoto Cup) records none.
        const auto named = [](const CLUB* club) { return club ? short_name_of(club) : std::string("none"); };
        std::vector<CLUB*> teams;
        comp->get_all_teams(teams, 0);
        lines.push_back("edition end " + date + " " + comp_short_name(id) + " " + std::to_string(comp->season_year) +
                        ": winner " + named(get_comp_history_team(comp->record, 0)) + "; runner-up " +
                        named(get_comp_history_team(comp->record, 1)) + "; clubs " + std::to_string(teams.size()) +
                        (comp->scope == comp_scope_national_teams ? national_edition_text(*comp) : std::string()));
    }
}
