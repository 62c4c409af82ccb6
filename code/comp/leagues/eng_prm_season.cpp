// The English chain's season change, run by its top division: the exchange between the divisions, the stadium
// test of the non-league champion, the movement of clubs to and from the non-league levels, the new season of
// the top division and then of every division below it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_util.h"
#include "code/comp/leagues/eng_prm.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

namespace {

// The holding division of English clubs outside the played levels, which the non-league cups leave out too.
constexpr const char* holding_division_name = "English Lower Division";

// Returns null for an id outside the object table, an empty entry or a competition that is not a
// league, so callers can read null as a division that is not built. The kind test is what makes
// the static_cast valid.
LEAGUE* english_league(std::int32_t comp_id)
{
    if (comp_id < 0 || comp_id >= comp_object_count()) return nullptr;
    COMP* comp = get_comp_object(comp_id);
    return comp && comp->kind == comp_kind_league ? static_cast<LEAGUE*>(comp) : nullptr;
}

// Searches the competition records by name, comparing no more characters than the name field
// holds, and gives -1 when no record matches.
std::int32_t holding_division()
{
    for (const CLUB_COMP& comp : database_tables().comps)
        if (std::strncmp(comp.name, holding_division_name, sizeof comp.name) == 0) return comp.id;
    return -1;
}

CLUB* club_at(std::int32_t id) { return database_tables().clubs.get(id); }

}  // namespace

LEAGUE* eng_prm::conference_if_played() const
{
    if (!plays_lower_levels(record)) return nullptr;
    return english_league(ENGLISH_CONFERENCE);
}

// Exchanges clubs between neighbouring divisions from the top down, then decides whether the
// Conference champion may enter the third division. All four league objects are checked before
// anything is changed, so a missing one cannot leave the chain half exchanged.
void eng_prm::promote_and_relegate(int mode)
{
    LEAGUE* chain[4] = {this, english_league(ENGLISH_FIRST_DIVISION), english_league(ENGLISH_SECOND_DIVISION),
                        english_league(ENGLISH_THIRD_DIVISION)};
    for (LEAGUE* league : chain)
        if (!league) {
            debug_text("eng_prm::promote_and_relegate: a division of the English chain is not built");
            REPORT_ERROR();
            return;
        }
    // Every division records its final positions before the first exchange, because the middle
    // divisions take part in two exchanges and their clubs start to move with the first.
    for (LEAGUE* league : chain) league->record_final_positions();
    for (int i = 0; i < 3; ++i) exchange_teams(*chain[i], *chain[i + 1], 1, mode, -1, -1);
    LEAGUE* conference = conference_if_played();
    // Without a played Conference the step below the third division is left to
    // move_non_league_clubs.
    if (!conference) return;
    LEAGUE& third = *chain[3];
    conference->record_final_positions();
    CLUB* champion = conference->table.empty() ? nullptr : club_at(conference->table[0].team);
    if (champion && meets_stadium_requirement(*champion, third, 1)) {
        exchange_teams(third, *conference, 1, mode, -1, -1);
        return;
    }
    // With the champion refused or missing, no club comes up, so the last club of the third
    // division keeps its place. The empty test keeps size() - 1 from wrapping round.
    if (!third.table.empty()) third.table[third.table.size() - 1].fate = fate_safe;
    if (champion) third.add_forced_move_news(conference->record, champion, nullptr, 2);
}

// Works in one of two ways. With a played Conference, up to three feeder clubs come up and its
// relegated clubs take their places in the same feeder divisions. Without one, a single club drawn
// from the unplayed level may replace the relegated club or clubs of the third division, provided
// its stadium is good enough.
void eng_prm::move_non_league_clubs()
{
    DATABASE_TABLES& tables = database_tables();
    LEAGUE* third = english_league(ENGLISH_THIRD_DIVISION);
    if (!third) return;
    LEAGUE* conference = conference_if_played();
    std::vector<CLUB*> list;
    // Leaves the last nation_club_count records of the club table out of both scans below.
    const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
    if (conference) {
        // Clubs already in a played English division or in the holding division are not candidates
        // for promotion from the feeder leagues.
        const std::int32_t excluded[] = {id(), ENGLISH_FIRST_DIVISION, ENGLISH_SECOND_DIVISION, ENGLISH_THIRD_DIVISION,
                                         ENGLISH_CONFERENCE, holding_division()};
        for (std::int32_t c = 0; c < clubs; ++c) {
            CLUB* club = tables.clubs.get(c);
            if (!club || club->division == no_link || club->nation != ENGLAND) continue;
            if (std::find(std::begin(excluded), std::end(excluded), +club->division) != std::end(excluded)) continue;
            // Only the English feeder leagues: an English club playing in another nation's league stays there
            // (and no Conference club is sent down into that league in its place).
            const CLUB_COMP* feeder = tables.comps.get(club->division);
            if (!feeder || feeder->nation != ENGLAND) continue;
            list.push_back(club);
        }
        shuffle_top_entries(list.data(), static_cast<std::int16_t>(list.size()), 3);
        std::vector<std::int32_t> divisions;
        for (CLUB* club : list) {
            if (divisions.size() == 3) break;
            // Read before the move, since the club's division is what the move changes. The list
            // is walked until three different feeders are found: if the drawn clubs come from
            // feeders 7, 7, 8 and 9, the second is passed over and the other three go up.
            const std::int32_t from = club->division;
            if (std::find(divisions.begin(), divisions.end(), from) != divisions.end()) continue;
            conference->move_club_to_league(club, conference->record, 1);
            divisions.push_back(from);
        }
        std::size_t sent = 0;
        for (LEAGUE_TABLE_ROW& row : conference->table.rows) {
            if (sent == divisions.size()) break;
            // Relegated rows are matched to the vacated divisions in table order, the first to
            // divisions[0], the second to divisions[1] and so on.
            if (row.fate != fate_relegated) continue;
            CLUB* club = club_at(row.team);
            if (club && club->division == conference->id())
                LEAGUE::move_club_to_other_level(club, tables.comps.get(divisions[sent]));
            ++sent;
        }
        // Relegated clubs beyond the feeder divisions found have nowhere to go: they stay.
        for (LEAGUE_TABLE_ROW& row : conference->table.rows)
            if (row.fate == fate_relegated && club_at(row.team) && club_at(row.team)->division == conference->id())
                row.fate = fate_safe;
        return;
    }
    const CLUB_COMP* level = tables.comps.get(ENGLISH_CONFERENCE);
    if (!level) {
        debug_text("eng_prm: no record for the level below the English third division");
        REPORT_ERROR();
        return;
    }
    for (std::int32_t c = 0; c < clubs; ++c)
        if (CLUB* club = tables.clubs.get(c); club && club->division == level->id) list.push_back(club);
    // Also guarantees that list.front() below has an element.
    if (list.empty()) {
        debug_text("eng_prm: no club in the unplayed level below the English third division");
        REPORT_ERROR();
        return;
    }
    // Only the front entry is used afterwards, so a single drawn place is enough.
    shuffle_top_entries(list.data(), static_cast<std::int16_t>(list.size()), 1);
    CLUB* candidate = list.front();
    if (meets_stadium_requirement(*candidate, *third, 1)) {
        third->move_club_to_league(candidate, third->record, 1);
        for (LEAGUE_TABLE_ROW& row : third->table.rows) {
            if (row.fate != fate_relegated) continue;
            // Skips a club that has already left the third division, so it is not moved a second
            // time.
            if (CLUB* club = club_at(row.team); club && club->division == third->id())
                LEAGUE::move_club_to_other_level(club, level);
        }
        return;
    }
    // The same outcome as a refused Conference champion: the last club stays up and the refused
    // move is reported as news.
    if (!third->table.empty()) third->table[third->table.size() - 1].fate = fate_safe;
    third->add_forced_move_news(level, candidate, nullptr, 2);
}

// The order matters. Both movement steps read the finished tables and the fates in them, so they
// run before renew_season and before the lower divisions start again. If the top division cannot
// be renewed, the change stops there and no lower division is started.
void eng_prm::start_new_season()
{
    season_closed = 0;
    promote_and_relegate(1);
    move_non_league_clubs();
    if (!renew_season()) return;
    // The status limits come after the clubs have changed divisions, so they apply to the new
    // membership; a league that is not built is skipped.
    if (LEAGUE* third = english_league(ENGLISH_THIRD_DIVISION)) third->limit_club_status(1, fate_relegated, -3, 1);
    if (LEAGUE* conference = conference_if_played()) conference->limit_club_status(2, fate_promoted, -3, 1);
    start_lower_divisions();
    finish_season_change();
}
