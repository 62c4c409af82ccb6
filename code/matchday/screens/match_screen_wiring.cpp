// The match day's screens joined to the running game: the day's fixtures shown to the human managers, the
// watched phase in which each watcher's club screen (or waiting screen) leads to his match screen and every
// other manager follows the latest scores, and the menu bar's questions about the match being watched.
#include <cstdio>

#include "base/display/screen_manager.h"
#include "code/comp/fix_man.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_day.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/matchday_services.h"
#include "code/matchday/screens/match_screens.h"
#include "code/services/managers.h"
#include "code/services/match_screens.h"
#include "code/services/match_watchers.h"
#include "code/services/menubar_queries.h"
#include "code/services/screen_openers.h"
#include "code/services/screen_shell.h"
#include "code/services/awards.h"
#include "code/services/service_slot.h"

namespace {

// The result can be null for a manager without a slot record, so callers check it before use.
HUMAN_SLOT_RECORD* match_screen_wiring_slot_record(const STAFF& manager)
{
    return service<SCREEN_SHELL_SERVICES>().get_human_slot_record(&manager);
}

// The human-manager persons that are active, from the last of the person table backwards.
template <typename TREAT>
void for_active_humans(TREAT treat)
{
    DATABASE_TABLES& db = database_tables();
    const std::int32_t count = db.staff.count;
    // At most the last 16 rows of the table are looked at: with 100 persons that is 99 down to 84,
    // with 5 it is 4 down to 0. An empty table starts at -1 and the loop does not run.
    for (std::int32_t person = count - 1; person >= std::max(count - 16, 0); --person)
        if (is_active_human_person(person, true)) treat(db.staff[person]);
}

// The slot records hold plain pointers into the match day, so they are emptied at both exits of
// the watched phase. The next phase also relies on this, because it passes over a manager whose
// watched_match is still set.
void clear_watched_matches()
{
    for_active_humans([](STAFF& manager) {
        if (HUMAN_SLOT_RECORD* record = match_screen_wiring_slot_record(manager)) {
            record->watched_match = nullptr;
            record->watched_side = nullptr;
            record->match_screen_flag = 0;
        }
    });
}

// A caller's pass hook kept running through the watched phase beside the match day's idle work.
void (*outer_pass_hook)() = nullptr;
// The hook takes no arguments, so the caller's own hook is reached through the variable above.
void watched_phase_pass()
{
    match_day_idle();
    if (outer_pass_hook) outer_pass_hook();
}

// Works in two passes: the first ties managers to matches and opens their screens, the second
// gives the managers left over the latest scores. Then the screens run under the phase's own pass
// hook.
void run_watched_phase(MATCH_DAY& day)
{
    const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
    const MATCH_WATCHER_SERVICES& watchers = service<MATCH_WATCHER_SERVICES>();
    const TURN_SCREEN_OPENERS& openers = service<TURN_SCREEN_OPENERS>();
    auto& matches = day.matches();
    bool any = false;
    for (MATCH_DAY_MATCH& m : matches) {
        if (!m.watch || m.recorded) continue;
        const CLUB* home = fixture_home(m.copy);
        const CLUB* away = fixture_away(m.copy);
        const std::int32_t id = day_fixture_id(m);
        for_active_humans([&](STAFF& manager) {
            HUMAN_SLOT_RECORD* record = match_screen_wiring_slot_record(manager);
            // The first fitting match in the day's order wins: a manager already tied to one is
            // not moved to a later one.
            if (!record || record->watched_match) return;
            // Home is tried first, so a manager in charge of both clubs is put on the home side.
            // Each club is asked about at the level the fixture gives for it.
            const CLUB* side = home && managers.is_human_managed_club(*home, 0, m.copy.home_level, &manager, 0)   ? home
                               : away && managers.is_human_managed_club(*away, 0, m.copy.away_level, &manager, 0) ? away
                                                                                                                   : nullptr;
            if (side) {
                // This points at the day's own element, so the matches must not be moved or
                // removed until the records are cleared.
                record->watched_match = &m;
                record->watched_side = side;
                openers.open_manager_club_screen(manager);
                any = true;
            } else if (id >= 0 && watchers.is_followed_fixture(id, manager)) {
                record->watched_match = &m;
                // A null side with a match set marks a manager who follows the fixture without
                // managing either club.
                record->watched_side = nullptr;
                open_match_waiting_screen(&manager);
                any = true;
            }
        });
    }
    // Matches may have been tied although no manager is left on the screens, so the records are
    // cleared here too.
    if (!any || screen_manager().count_managers() == 0) {
        clear_watched_matches();
        return;
    }
    const MATCH_DAY_MATCH* featured = day_match(day.featured_match());
    // This has to wait until the loop over the matches is done, since a manager without a match so
    // far could still get one from a later fixture.
    for_active_humans([&](STAFF& manager) {
        const HUMAN_SLOT_RECORD* record = match_screen_wiring_slot_record(manager);
        if (record && !record->watched_match && featured) open_latest_scores_screen(&manager, featured->comp);
    });
    screen_manager().set_pass_hook(watched_phase_pass);
    screen_manager().monitor();
    // Hands the passes back to the caller's hook, or to none when it is null.
    screen_manager().set_pass_hook(outer_pass_hook);
    clear_watched_matches();
}

void open_match_day_screen(MATCH_DAY&, int comp)
{
    if (screen_manager().count_managers() == 0) return;
    open_fixture_list_screen(nullptr, comp);
    screen_manager().monitor();
}

// Going through the index means that a pointer which is no match of the current day gives null and
// is not dereferenced.
const MATCH_DAY_MATCH* watched(const void* record)
{
    const int index = day_match_index(record);
    return index >= 0 ? day_match(index) : nullptr;
}

class MATCH_SCREEN_QUERIES : public MENUBAR_QUERIES {
public:
    bool has_current_match() const override
    {
        MATCH_DAY* day = get_current_match_day();
        const MATCH_DAY_MATCH* m = day ? day_match(day->featured_match()) : nullptr;
        // A featured match counts only once it has an engine, and not while last_step is 2 or 8.
        return m && m->engine && m->last_step != 2 && m->last_step != 8;
    }
    // On false both buffers are left untouched. A missing club gives an empty name but still true.
    bool watched_match_sides(const void* match, char* home, char* away, int size) const override
    {
        const MATCH_DAY_MATCH* m = watched(match);
        if (!m || !home || !away || size <= 0) return false;
        const CLUB* h = fixture_home(m->copy);
        const CLUB* a = fixture_away(m->copy);
        // Both buffers must hold size characters. Longer names are cut: a size of 10 keeps 9
        // characters and the ending zero.
        std::snprintf(home, static_cast<std::size_t>(size), "%s", h ? h->short_name : "");
        std::snprintf(away, static_cast<std::size_t>(size), "%s", a ? a->short_name : "");
        return true;
    }
    int watched_match_minute(const void* match) const override
    {
        const MATCH_DAY_MATCH* m = watched(match);
        // 0 also stands for no match or no statistics block, not just for minute 0.
        return m && m->block ? m->block->minute : 0;
    }
    std::int32_t match_menu_event(std::int16_t object) const override { return match_continue_action(object); }
    std::int32_t first_award(std::int32_t nation) const override { return service<AWARD_DAY_CALLS>().first_award(nation); }
};

MATCH_SCREEN_QUERIES queries;
MATCH_SCREEN_LINKS links;

class OFFICIAL_STATS : public OFFICIAL_STATS_VIEW {
public:
    bool available() const override { return true; }
    void draw_official_stats(std::int32_t comp, std::int32_t top, std::int32_t bottom) const override
    {
        ::draw_official_stats(comp, top, bottom);
    }
    // The leading :: is needed: without it the name would find this member first and the call
    // would repeat itself without end.
    std::int32_t official_stats_event(std::int16_t object) const override { return ::official_stats_event(object); }
    void free_official_stats() const override { ::free_official_stats(); }
};
OFFICIAL_STATS official_stats;

}  // namespace

MATCH_SCREEN_LINKS& match_screen_links() { return links; }

// The variable is read on each pass, so a hook set during the phase is called from the next pass
// on.
void set_watched_phase_outer_hook(void (*hook)()) { outer_pass_hook = hook; }

// Passing false also takes out a watched phase installed earlier, while the two services are
// installed either way.
void install_match_screens(bool watched_phase)
{
    MATCH_DAY_SETTINGS& settings = match_day_settings();
    settings.run_watched_phase = watched_phase ? run_watched_phase : nullptr;
    settings.open_match_day_screen = watched_phase ? open_match_day_screen : nullptr;
    install_service<MENUBAR_QUERIES>(&queries);
    install_service<OFFICIAL_STATS_VIEW>(&official_stats);
}

void uninstall_match_screens()
{
    MATCH_DAY_SETTINGS& settings = match_day_settings();
    settings.run_watched_phase = nullptr;
    settings.open_match_day_screen = nullptr;
    install_service<MENUBAR_QUERIES>(nullptr);
    install_service<OFFICIAL_STATS_VIEW>(nullptr);
    // The links and the outer hook are not set by the install function, so they must be given
    // again after an uninstall.
    links = MATCH_SCREEN_LINKS{};
    outer_pass_hook = nullptr;
}
