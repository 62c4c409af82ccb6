/*
 * Builds the lists a human chooses his nationality and team from, and carries the choice through
 * to a job. A set-up runs from reserve_human_slot, which blanks a staff record and marks it as
 * being set up, through limit_manager_names to appoint_human_manager, which clears the old manager
 * out before installing the new one. Names live in separate tables reached by links from the staff
 * record, so they are edited there in place.
 */
#include "code/scouting/fog_of_war.h"
#include "code/services/service_slot.h"
#include "code/services/scouting.h"
#include "code/shell/human_setup.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/report.h"
#include "base/utils.h"
#include "code/comp/friendly.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/human_manager.h"
#include "code/manager/manager_manager.h"
#include "code/shell/game_members.h"
#include "code/shell/game_utilities.h"
#include "code/shell/human_seats.h"
#include "code/shell/new_game.h"

namespace {

// Index by LANGUAGE_ID 0-12.
constexpr const char* language_nations[] = {"England", "United States", "France",   "Germany", "Italy",
                                            "Spain",   "Denmark",       "Holland",  "Norway",  "Portugal",
                                            "Sweden",  "Japan",         "South Korea"};

// Each entry must equal a nation's name or short name exactly, including case; major_nations
// silently drops one that matches nothing.
constexpr const char* major_nation_names[] = {
    "Argentina", "Australia",      "Belgium",   "Brazil",   "Canada",              "Croatia", "Denmark",
    "England",   "Finland",        "France",    "Germany",  "Greece",              "Holland", "Hong Kong",
    "Iceland",   "Israel",         "Italy",     "Japan",    "Northern Ireland",    "Norway",  "Poland",
    "Portugal",  "Republic Of Ireland", "Russia", "Scotland", "Singapore",         "South Africa",
    "South Korea", "Spain",        "Sweden",    "Turkey",   "United States",       "Wales"};

// A name may fill its whole field with no terminator, so the length is bounded by the array size.
template <std::size_t N>
std::string text_of(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

NATION* nation_named(const char* name)
{
    for (NATION& nation : database_tables().nations.counted())
        if (text_of(nation.name) == name || text_of(nation.short_name) == name) return &nation;
    return nullptr;
}

bool has_continent(const NATION& nation) { return database_tables().continents.get(nation.continent) != nullptr; }

void empty_name(std::int32_t link, RECORD_TABLE<PERSON_NAME>& names)
{
    // The link stays and the text it points to is wiped, so any other record linked to the same
    // entry would lose its name too.
    if (PERSON_NAME* name = names.get(link)) std::memset(name->text, 0, sizeof name->text);
}

void cut_name(std::int32_t link, RECORD_TABLE<PERSON_NAME>& names)
{
    // Keeps at most manager_name_limit characters. The limit must be smaller than the text field,
    // since it is used as an index into it.
    if (PERSON_NAME* name = names.get(link)) name->text[manager_name_limit] = '\0';
}

// The manager of the side leaves his job there, as a set-up that hands the side to a human does.
void end_tenure(CLUB* side)
{
    DATABASE_TABLES& t = database_tables();
    STAFF* previous = side ? t.staff.get(side->manager) : nullptr;
    if (!previous) return;
    // Only one route runs: the manager manager ends the tenure when there is one, otherwise the
    // job is removed directly with today's date.
    if (MANAGER_MANAGER* boards = running_manager_manager()) {
        boards->end_manager_tenure(side, 3, 0, 1);
        return;
    }
    const DATE today = game_state().today;
    remove_staff_from_club_job(side, previous, &today, 1, 0);
}

}  // namespace

const char* default_nationality_name(LANGUAGE_ID language)
{
    // The table has 13 entries, so language 1 gives "United States" while -1 or 13 falls back to
    // "England".
    if (language < 0 || language >= static_cast<LANGUAGE_ID>(std::size(language_nations))) return "England";
    return language_nations[language];
}

NATION* default_nationality(LANGUAGE_ID language) { return nation_named(default_nationality_name(language)); }

std::vector<NATION*> major_nations()
{
    std::vector<NATION*> nations;
    for (const char* name : major_nation_names)
        if (NATION* nation = nation_named(name)) nations.push_back(nation);
    return nations;
}

std::vector<NATION*> nationality_choices(int all)
{
    std::vector<NATION*> nations;
    // Returning true for a nation without a continent skips it and lets the loop go on; false ends
    // the loop at the limit. The cut is made before sorting, so the nations lost are the last in
    // source order, not the last alphabetically.
    auto add = [&nations](NATION& nation) {
        if (!has_continent(nation)) return true;
        if (static_cast<int>(nations.size()) >= nationality_list_limit) {
            REPORT_ERROR();
            return false;
        }
        nations.push_back(&nation);
        return true;
    };
    if (all) {
        for (NATION& nation : database_tables().nations.counted())
            if (!add(nation)) break;
    } else {
        for (NATION* nation : major_nations())
            if (!add(*nation)) break;
    }
    // The comparison function takes pointers to list elements, hence the addresses of a and b.
    // Nations that compare equal keep their source order.
    std::stable_sort(nations.begin(), nations.end(), [](const NATION* a, const NATION* b) {
        return compare_nations_by_nationality(&a, &b) < 0;
    });
    return nations;
}

std::vector<CLUB*> team_choices(std::int32_t nation)
{
    std::vector<CLUB*> clubs;
    for (CLUB& club : database_tables().clubs.counted()) {
        if (is_national_team(&club) || !club_is_in_playable_league(&club)) continue;
        // A nation of -1 lets clubs of every nation through.
        if (nation != -1 && std::int32_t{club.nation} != nation) continue;
        clubs.push_back(&club);
    }
    std::stable_sort(clubs.begin(), clubs.end(), [](const CLUB* a, const CLUB* b) {
        const std::string x = text_of(a->short_name), y = text_of(b->short_name);
        return compare_localised_text(x.c_str(), y.c_str(), 0) < 0;
    });
    return clubs;
}

std::vector<NATION*> foreground_team_nations()
{
    std::vector<NATION*> nations;
    // The list keeps the order given by sort_key_nations and is not sorted again.
    const std::uint8_t* order = sort_key_nations(0);
    for (int k = 0; k < key_nation_total; ++k) {
        const KEY_NATION& entry = get_key_nation(order[k]);
        if (!entry.nation) continue;
        NATION* nation = database_tables().nations.get(entry.nation->id);
        // Only bit 1 of the flags counts: a value of 3 passes, a value of 1 does not.
        if (nation && (nation->selection_flags & 2)) nations.push_back(nation);
    }
    return nations;
}

int reserve_human_slot(STAFF* slot, LANGUAGE_ID language)
{
    // Checked before anything is written, so an ordinary person's record is never blanked.
    if (!is_human_staff_slot(slot)) {
        REPORT_ERROR();
        return 0;
    }
    DATABASE_TABLES& t = database_tables();
    empty_name(slot->first_name, t.first_names);
    empty_name(slot->second_name, t.second_names);
    empty_name(slot->common_name, t.common_names);
    slot->date_of_birth = DATE::DATE_from_dmy(1, 0, 1966);
    slot->age = 35;
    const NATION* nation = default_nationality(language);
    slot->nation = nation ? nation->id : no_link;
    slot->national_side = no_link;
    slot->club = no_link;
    // From here find_free_human_slot no longer offers this slot. If the PC leaves during the
    // set-up, human_manager_left makes it free again.
    slot->kind = human_byte::being_set_up;
    if (HUMAN_MANAGER* humans = running_human_manager()) humans->reset_manager(slot);
    return 1;
}

void limit_manager_names(STAFF* manager)
{
    if (!manager) return;
    DATABASE_TABLES& t = database_tables();
    cut_name(manager->first_name, t.first_names);
    cut_name(manager->second_name, t.second_names);
    cut_name(manager->common_name, t.common_names);
}

int appoint_human_manager(STAFF* manager, CLUB* club)
{
    if (!manager || !club) {
        REPORT_ERROR();
        return 0;
    }
    DATABASE_TABLES& t = database_tables();
    // 1. The club's manager leaves; with none, the affiliated club's.
    if (club->manager != no_link) {
        end_tenure(club);
    } else if (CLUB* affiliated = get_affiliated_club(club, nullptr, 1); affiliated && affiliated->manager != no_link) {
        end_tenure(affiliated);
    }
    // 2. A senior national side takes its under-21 side's manager's job away unless a human holds it.
    if (is_national_team(club) && !is_national_youth_team(club)) {
        CLUB* youth = get_national_under_21_team(t.nations.get(club->nation));
        // A vacant under-21 job also passes this test, and end_tenure then returns without doing
        // anything.
        if (youth && !is_human_staff_slot(t.staff.get(youth->manager))) end_tenure(youth);
    }
    // 3. His reputations follow the club's.
    const std::int16_t reputation = club->reputation;
    // A club reputation of 6,000 gives home and current reputations of 3,600 (600 + 3,000) and a
    // world reputation of 3,150 (2,400 + 750). Fractions are dropped.
    if (NON_PLAYER* record = t.non_players.get(manager->non_player)) {
        record->home_reputation = record->current_reputation = static_cast<std::int16_t>(reputation / 10 + 3000);
        record->world_reputation = static_cast<std::int16_t>(static_cast<int>(reputation * 0.4 + 750));
    }
    manager->personal_89[0] = 20;
    // 5. The appointment.
    const DATE today = game_state().today;
    // The previous manager must be gone by now. Unlike the early return at the top, a 0 from here
    // comes after his departure and the new reputations have been applied.
    if (MANAGER_MANAGER* boards = running_manager_manager()) {
        boards->appoint_manager(club, manager);
    } else if (!add_staff_to_club_job(club, manager, job_manager, &today, 1, 0)) {
        REPORT_ERROR();
        return 0;
    }
    // His knowledge of the world's players, with attribute masking on.
    if (FOG_OF_WAR_MANAGER* fog = get_fog_of_war_manager(); fog && attribute_masking_on() && manager->kind == 1)
        fog->add_manager(manager);
    // The club's scouts take his scout slots.
    service<SCOUTING_SERVICES>().update_opposition_searches(manager);
    // The computer's friendly plans for the club lapse.
    if (auto* friendly = get_friendly()) friendly->forget_club_plans(club->id);
    // 6. During the set-up the board's record of the club does not count him as newly appointed.
    if (!setup_state().game_running)
        if (MANAGER_MANAGER* boards = running_manager_manager())
            if (MANAGER_CONFIDENCE* record = boards->get_confidence(club))
                record->flags = static_cast<std::uint8_t>(record->flags & ~1u);
    // The fog of war, friendly and confidence steps are skipped when their managers are absent,
    // and 1 does not tell whether they ran.
    return 1;
}
