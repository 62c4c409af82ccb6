/*
 * Connects the national teams object to the service slots through which the rest of the game
 * reaches it. Small stateless adapters each implement one service interface and forward to the
 * global national_teams pointer, mostly with a neutral answer when it is null. The saved-game
 * member fills the slots when it is constructed and empties them when it is destroyed, so the
 * services last as long as the teams they speak for. Both ways of making the member, for a new
 * game and from an archive, create the teams first and wrap them afterwards.
 */
#include "code/shell/national_teams_member.h"

#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/host_country.h"
#include "code/comp/national/national_teams.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/services/calendar_calls.h"
#include "base/blob_list.h"
#include "code/comp/fix_man.h"
#include "code/services/national_teams.h"
#include "code/services/news_decisions.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

namespace {

// Like the adapters below, this holds no data of its own and reads the global pointer at each
// call, so one constant object can serve one set of teams after another.
class NATIONAL_TEAM_DAY : public NATIONAL_TEAM_DAY_CALLS {
public:
    void daily_update(const DATE& today) const override
    {
        if (national_teams) national_teams->daily_update(today);
    }
};
const NATIONAL_TEAM_DAY national_team_day;

class NATIONAL_SIDES : public NATIONAL_TEAM_SERVICES {
public:
    bool is_under_23_nation(std::int32_t nation) const override { return national_teams && national_teams->is_olympic_squad(nation); }
    // Appends to the caller's list without clearing it. One entry is added per nation with a
    // competition, so a competition shared by several nations appears several times.
    void list_competitions(std::vector<std::int32_t>& out) const override
    {
        if (!national_teams) return;
        const std::int32_t nations = database_tables().nations.size();
        for (std::int32_t nation = 0; nation < nations; ++nation)
            if (const std::int32_t comp = national_teams->get_current_competition(nation); comp >= 0) out.push_back(comp);
    }
};
const NATIONAL_SIDES national_sides;

class NATIONAL_DUTY : public NATIONAL_DUTY_SERVICES {
public:
    bool is_on_national_duty(const STAFF& person) const override
    {
        // A person is on duty when some side claims him on the current game date; which side it is
        // does not matter here.
        return national_teams && national_teams->get_duty_team(person, game_state().today) != nullptr;
    }
    bool has_retired_from_internationals(const STAFF& person) const override
    {
        // This is a static question about the person, so it needs no national teams object and is
        // answered even without one.
        return NATIONAL_TEAMS::has_retired_from_internationals(person);
    }
};
const NATIONAL_DUTY national_duty;

class NATIONAL_DUTY_ON_DATE : public NATIONAL_DUTY_ON_DATE_SERVICES {
public:
    // Gives the id of the side instead of its record, with -1 for no duty or no national teams.
    std::int32_t get_duty_team(const STAFF& person, const DATE& date) const override
    {
        const CLUB* side = national_teams ? national_teams->get_duty_team(person, date) : nullptr;
        return side ? side->id : -1;
    }
};
const NATIONAL_DUTY_ON_DATE national_duty_on_date;

class NATIONAL_INJURIES : public NATIONAL_INJURY_CALLS {
public:
    void injury_length(const STAFF& person, int days) const override
    {
        // The person arrives as const, so the record is fetched again from the staff table by its
        // id, which must therefore be a valid index there.
        if (national_teams) national_teams->player_injured(database_tables().staff[person.id], days);
    }
};
const NATIONAL_INJURIES national_injuries;

class NATIONAL_TOURNAMENTS : public NATIONAL_TOURNAMENT_SERVICES {
public:
    // The leading :: picks the free function. Without it the name would mean this method, which
    // would call itself without end.
    bool is_international_tournament(std::int32_t comp) const override { return ::is_international_tournament(comp); }
};
const NATIONAL_TOURNAMENTS national_tournaments;

class NATIONAL_COMPETITIONS : public NATIONAL_COMPETITION_SERVICES {
public:
    std::int32_t get_current_competition(std::int32_t nation) const override
    {
        return national_teams ? national_teams->get_current_competition(nation) : -1;
    }
    bool get_current_hosts(std::int32_t comp, std::int32_t& first, std::int32_t& second) const override
    {
        // Both outputs are set before anything can fail, so a caller finds -1 in them when there
        // is no host_country object.
        first = second = -1;
        // Only the first host must be a real id for success; the second is not tested, which lets
        // a competition have a single host.
        return host_country && host_country->get_current_hosts(comp, &first, &second) != 0 && first >= 0;
    }
    std::int16_t get_expected_stage(std::int32_t comp, const CLUB& side) const override
    {
        // The id is checked against the object count before the lookup. An id out of range and an
        // empty slot both give a score of 0.
        COMP* running = comp >= 0 && comp < comp_object_count() ? get_comp_object(comp) : nullptr;
        return running ? running->get_qualifier_score(&side) : 0;
    }
    std::int32_t get_qualification_target(std::int32_t comp) const override
    {
        // The same guard as for the expected stage, but here a missing competition or one without
        // a target gives -1, since 0 could be a real id.
        COMP* running = comp >= 0 && comp < comp_object_count() ? get_comp_object(comp) : nullptr;
        const CLUB_COMP* finals = running ? running->get_qualification_target() : nullptr;
        return finals ? finals->id : -1;
    }
};
const NATIONAL_COMPETITIONS national_competitions;

class NATIONAL_DUTY_DATES : public NATIONAL_DUTY_CALLS {
public:
    void register_fixture(const FIXTURE& fixture) const override
    {
        if (national_teams) national_teams->check_fixture(fixture);
    }
    int check_club_duty(const FIXTURE& fixture) const override
    {
        // The condition covers the whole "or", so without national teams each fixture date is
        // allowed and the answer is 1.
        return !national_teams || national_teams->fixture_date_allowed(fixture) ? 1 : 0;
    }
};
const NATIONAL_DUTY_DATES national_duty_dates;

class INTERNATIONAL_COUNTS : public INTERNATIONAL_COUNT_CALLS {
public:
    int international_count(std::int32_t nation) const override
    {
        return national_teams ? national_teams->get_matches_played(nation) : 0;
    }
};
const INTERNATIONAL_COUNTS international_counts;

// The answers of a human national manager's news: his squad picked for him, replacements called up.
class NATIONAL_RESPONSES : public NATIONAL_RESPONSE_CALLS {
public:
    int get_squad_kind(std::int32_t side, std::int32_t kind_field) const override
    {
        const CLUB* club = database_tables().clubs.get(side);
        // Any non-zero kind field counts as 1. An unknown side gives 0, which the caller cannot
        // tell from a real kind 0.
        return club ? NATIONAL_TEAMS::get_squad_kind(*club, kind_field ? 1 : 0) : 0;
    }
    bool can_call_up(std::int32_t nation, int squad_kind) const override
    {
        // A call-up is open only while replacements are still owed for this squad.
        return national_teams && national_teams->get_replacements_pending(nation, squad_kind) > 0;
    }
    void call_up_replacement(std::int32_t nation, int squad_kind, std::int32_t group, std::int32_t person) const override
    {
        if (!national_teams) return;
        national_teams->call_up_replacement(nation, squad_kind, group, database_tables().staff.get(person));
        // Runs after the call-up, because the added person may leave the nation's squads with a
        // repeated entry.
        national_teams->remove_duplicate_squad_entries(nation);
    }
    // A request without a fixture (day and year 0) stands for the side's coming matches.
    bool find_side_match(std::int32_t side, std::int32_t day, std::int32_t year, std::uint8_t* last_flags) const override
    {
        // Cleared first, so each way out that finds no fixture leaves 0 in the flags.
        if (last_flags) *last_flags = 0;
        // With no date to search, it is enough that the side exists; the flags then stay 0.
        if (day == 0 && year == 0) return database_tables().clubs.get(side) != nullptr;
        const DATE date = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), year);
        BLOB_LIST found;
        // The search runs from the day before the given date to the date itself, so a match one
        // day earlier also answers the request. The first fixture in the list supplies the flags.
        if (side_fixtures(side, date.subtract_days(1), date, -1, &found) == 0 || !found.head) return false;
        if (last_flags) *last_flags = static_cast<const FIXTURE*>(found.head->item())->fixture_flags;
        return true;
    }
    bool is_squad_picked(std::int32_t nation, int squad_kind) const override
    {
        return national_teams && national_teams->is_squad_confirmed(nation, squad_kind) != 0;
    }
    void pick_squad(std::int32_t nation, int squad_kind, std::int32_t side) const override
    {
        if (!national_teams) return;
        const DATE today = game_state().today;
        BLOB_LIST found;
        // Looks for the side's matches from today up to look_ahead_days ahead. Finding none is
        // allowed: the squad is then selected with a null fixture.
        side_fixtures(side, today, today.add_days(look_ahead_days), -1, &found);
        const FIXTURE* fixture = found.head ? static_cast<const FIXTURE*>(found.head->item()) : nullptr;
        national_teams->select_squad(nation, squad_kind, today, fixture, 1);
        // Confirmation comes after the selection and is what is_squad_picked asks about, so
        // leaving it out would keep the squad reported as not picked.
        national_teams->confirm_squad(nation, squad_kind);
    }
};
const NATIONAL_RESPONSES national_responses;

// Sets the whole group of slots in one go, so that they change together. The constructor below
// passes the adapters and the destructor passes nulls. A new service needs a parameter here and an
// argument in both calls.
void install_all(const NATIONAL_TEAM_DAY_CALLS* day, const NATIONAL_TEAM_SERVICES* sides, const NATIONAL_DUTY_SERVICES* duty,
                 const NATIONAL_DUTY_ON_DATE_SERVICES* on_date, const NATIONAL_INJURY_CALLS* injuries,
                 const NATIONAL_TOURNAMENT_SERVICES* tournaments, const NATIONAL_COMPETITION_SERVICES* competitions,
                 const NATIONAL_DUTY_CALLS* dates, const INTERNATIONAL_COUNT_CALLS* counts,
                 const NATIONAL_RESPONSE_CALLS* responses)
{
    install_service<NATIONAL_RESPONSE_CALLS>(responses);
    install_service<NATIONAL_TEAM_DAY_CALLS>(day);
    install_service<NATIONAL_TEAM_SERVICES>(sides);
    install_service<NATIONAL_DUTY_SERVICES>(duty);
    install_service<NATIONAL_DUTY_ON_DATE_SERVICES>(on_date);
    install_service<NATIONAL_INJURY_CALLS>(injuries);
    install_service<NATIONAL_TOURNAMENT_SERVICES>(tournaments);
    install_service<NATIONAL_COMPETITION_SERVICES>(competitions);
    install_service<NATIONAL_DUTY_CALLS>(dates);
    install_service<INTERNATIONAL_COUNT_CALLS>(counts);
}

// Destroys the national teams it was made for, unless newer ones have replaced them.
class NATIONAL_TEAMS_MEMBER : public SAVED_GAME_OBJECT {
public:
    // The pointer is kept only for comparison in the destructor; the teams themselves are reached
    // and destroyed through the global.
    explicit NATIONAL_TEAMS_MEMBER(const NATIONAL_TEAMS* teams) : teams_(teams)
    {
        install_all(&national_team_day, &national_sides, &national_duty, &national_duty_on_date, &national_injuries,
                    &national_tournaments, &national_competitions, &national_duty_dates, &international_counts, &national_responses);
    }
    ~NATIONAL_TEAMS_MEMBER() override
    {
        // A new game may have made its teams before the old member goes. Leaving here then also
        // spares the service slots, which the newer teams now use.
        if (national_teams != teams_) return;
        destroy_national_teams();
        install_all(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    int save_to_disk(ZIP_ARCHIVE& archive, int, int) const override
    {
        // Having no national teams to write counts as success, so it does not fail the save.
        return national_teams ? national_teams->save_to_disk(archive) : 1;
    }

private:
    const NATIONAL_TEAMS* teams_;
};

}  // namespace

std::unique_ptr<SAVED_GAME_OBJECT> create_national_teams_member()
{
    // The teams are created while the argument is evaluated, before the constructor fills the
    // slots, so the services do not go live ahead of the object behind them.
    return std::make_unique<NATIONAL_TEAMS_MEMBER>(create_national_teams(game_state().game_start_date));
}

std::unique_ptr<SAVED_GAME_OBJECT> load_national_teams_member(ZIP_ARCHIVE& archive)
{
    // A damaged national_teams.dat refuses the load.
    const NATIONAL_TEAMS* teams = create_national_teams(game_state().game_start_date, &archive);
    // On failure no member is made, so the service slots are not touched by this load.
    return teams ? std::make_unique<NATIONAL_TEAMS_MEMBER>(teams) : nullptr;
}
