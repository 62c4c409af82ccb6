/*
 * Takes the unplayed fixtures of one part of a day from the calendar to their results. The
 * constructor gathers them into matches_ and groups them by index ranges in comps_ and regions_,
 * so matches_ must not be reordered afterwards. play then starts a background match, runs the
 * watched phase, plays what is left and hands over each recorded match. How far a match has got is
 * read from its engine, recorded and processed fields: set_up_engine makes the engine,
 * finish_match plays it out and destroys it, and a match left unrecorded goes back into the
 * calendar through reschedule_unrecorded.
 */
#include "code/matchday/match_day.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/key_nation.h"
#include "code/comp/national/national_teams.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_settings.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/officials_manager.h"
#include "code/matchday/weather.h"
#include "code/services/human_managers.h"
#include "code/services/match_results.h"
#include "code/services/match_watchers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/tactics/formation.h"

namespace {

MATCH_DAY* current_day = nullptr;

bool is_end_result(int result) { return result == step_over || result == step_abandoned; }

// The ticks of one step of a match nobody watches, and the most steps it may take.
constexpr int unwatched_step_ticks = 255;
constexpr int unwatched_step_bound = 1000;

}  // namespace

MATCH_DAY* get_current_match_day() { return current_day; }

std::int32_t day_fixture_id(const MATCH_DAY_MATCH& m)
{
    // The lookup hands out no new id, so asking this for every match of the day leaves the id
    // table as it was.
    std::uint8_t record[fixture_record_size];
    encode_fixture(m.stored, record);
    return service<FIXTURE_SERVICES>().known_fixture_id(record);
}
void set_current_match_day(MATCH_DAY* day) { current_day = day; }

int compare_day_matches(const FIXTURE& a, const FIXTURE& b)
{
    if (a.comp_id != b.comp_id) return a.comp_id < b.comp_id ? -1 : 1;
    if (a.stage_index != b.stage_index) return a.stage_index < b.stage_index ? -1 : 1;
    if (a.caption_code != b.caption_code) return a.caption_code < b.caption_code ? -1 : 1;
    if (a.round_key != b.round_key) return a.round_key < b.round_key ? -1 : 1;
    if (a.round_code != b.round_code) return a.round_code < b.round_code ? -1 : 1;
    // A fixture without a home club is compared by an empty name. Matches that still tie keep
    // their calendar order, because gather sorts them with a stable sort.
    const CLUB* home_a = fixture_home(a);
    const CLUB* home_b = fixture_home(b);
    return compare_localised_text(home_a ? home_a->short_name : "", home_b ? home_b->short_name : "", 1);
}

int get_period_rank(int period_end, int flag)
{
    // The raw values do not rise with time, since 0 comes after 990 and 1 after 1320, so each is
    // given an even rank with room for the flag. 990 gives 2, or 3 with the flag, which is still
    // below the 4 of period end 0.
    int rank = -1;
    switch (period_end) {
    case first_half_end: rank = 0; break;
    case second_half_end: rank = 2; break;
    case 0: rank = 4; break;
    case extra_first_half_end: rank = 6; break;
    case extra_second_half_end: rank = 8; break;
    case 1: rank = 10; break;
    default:
        debug_text("get_period_rank: period end %d", period_end);
        REPORT_ERROR();
        return -1;
    }
    return rank + (flag ? 1 : 0);
}

MATCH_DAY::MATCH_DAY(const DATE& date, int part_of_day) : date_(date)
{
    // A bad date or part leaves the object without matches: nothing is gathered, so play finds
    // nothing to do and show_match_day_screen returns 0.
    if (part_of_day < 0 || part_of_day > 2 || date.day < 0 || date.day > 365) {
        debug_text("MATCH_DAY::MATCH_DAY: date %d/%d, part of the day %d", date.day, date.year, part_of_day);
        REPORT_ERROR();
        return;
    }
    part_ = static_cast<std::uint8_t>(part_of_day);
    // The removal comes first so that gather does not copy fixtures that are about to go. Marking
    // comes last because it walks the regions and competitions gather has built.
    service<MATCH_RESULT_SERVICES>().remove_unplayable_fixtures();
    gather();
    mark_human_matches();
}

MATCH_DAY::~MATCH_DAY()
{
    clear();
    // The pointer is dropped only when it names this object, so another match day already made
    // current stays current.
    if (current_day == this) current_day = nullptr;
}

FIXTURE* MATCH_DAY::find_stored(const MATCH_DAY_MATCH& m) const
{
    if (!fixture_manager) return nullptr;
    FIXTURE key = m.stored;
    return fixture_manager->find_fixture(&key);
}

void MATCH_DAY::postpone(const FIXTURE& fixture, int result)
{
    // The copy to be moved is separate from the calendar's record, which is marked postponed
    // below. It keeps the caller's unplayed score, so callers must mark their own copy only after
    // this call.
    FIXTURE moved = fixture;
    FIXTURE key = fixture;
    FIXTURE* stored = fixture_manager ? fixture_manager->find_fixture(&key) : nullptr;
    if (stored) {
        stored->home_goals = postponed_goals;
        if (WEATHER* weather = get_weather()) weather->send_postponed_news(*stored, result);
    }
    moved.spare_id = -1;
    if (fixture_manager) {
        fixture_manager->rearrange_fixture(&moved);
        fixture_manager->add_fixture(moved, 1);
    }
}

void MATCH_DAY::gather()
{
    if (!fixture_manager) return;
    for (int group = 0; group < key_nation_total; ++group) {
        BLOB_LIST* list = FIXTURE_MANAGER::get_day_fixture_list(date_, part_, group);
        if (!list || !list->head) continue;
        // The day's fixtures as they stand: postponing one reschedules it, which may move others.
        std::vector<FIXTURE> day;
        for (BLOB_NODE* node = list->head; node; node = node->next) {
            FIXTURE f;
            std::memcpy(&f, node->item(), sizeof f);
            if (f.home_goals == unplayed_goals) day.push_back(f);
        }
        if (day.empty()) continue;
        const std::int32_t first = static_cast<std::int32_t>(matches_.size());
        for (FIXTURE f : day) {
            int result = 0;
            if (WEATHER* weather = get_weather()) result = weather->check_fixture(weather_fixture(f));
            // Each fixture is looked up afresh, because a postponement earlier in this loop may
            // have moved it. One that is no longer found gets no entry in matches_.
            FIXTURE key = f;
            FIXTURE* stored = fixture_manager->find_fixture(&key);
            if (!stored) continue;
            MATCH_DAY_MATCH m;
            // A postponed match still gets its entry, but its score of postponed_goals keeps it
            // from being set up, played or processed later.
            if (result & check_postponed) {
                postpone(f, result);
                f.home_goals = postponed_goals;
                m.stored = f;
            } else {
                if (OFFICIALS_MANAGER* officials = get_officials_manager()) officials->appoint_referee(*stored);
                else stored->referee = -1;
                // The record is read again after the appointment, so that both the stored and the
                // played copy carry the referee.
                f = *stored;
                m.stored = f;
            }
            m.copy = f;
            matches_.push_back(std::move(m));
        }
        const std::int32_t last = static_cast<std::int32_t>(matches_.size()) - 1;
        if (last < first) continue;
        // Only the entries added for this group are sorted. Earlier ones must stay in place,
        // because their regions and competitions already refer to them by index.
        std::stable_sort(matches_.begin() + first, matches_.end(), [](const MATCH_DAY_MATCH& a, const MATCH_DAY_MATCH& b) {
            return compare_day_matches(a.copy, b.copy) < 0;
        });
        MATCH_DAY_REGION region;
        const std::int8_t calendar = find_key_nation_by_slot(static_cast<std::uint8_t>(group));
        // A group that matches no key nation's slot uses its own number as the region code.
        region.region_code = calendar >= 0 ? calendar : group;
        region.first_match = first;
        region.last_match = last;
        for (std::int32_t i = first; i <= last; ++i) {
            // The sort has put the matches of a competition side by side, so a change of id starts
            // a new entry. With first at 10 and competition ids 3, 3, 7, the entries cover matches
            // 10 to 11 and 12 to 12. The test on first keeps a competition from running on across
            // two regions.
            if (comps_.empty() || i == first || comps_.back().comp_id != matches_[static_cast<std::size_t>(i)].copy.comp_id) {
                MATCH_DAY_COMP comp;
                comp.comp_id = matches_[static_cast<std::size_t>(i)].copy.comp_id;
                comp.first_match = i;
                comps_.push_back(comp);
                if (region.first_comp < 0) region.first_comp = static_cast<std::int32_t>(comps_.size()) - 1;
            }
            comps_.back().last_match = i;
            region.last_comp = static_cast<std::int32_t>(comps_.size()) - 1;
            matches_[static_cast<std::size_t>(i)].comp = region.last_comp;
        }
        regions_.push_back(region);
    }
    incidents_.clear();
}

int MATCH_DAY::mark_human_matches()
{
    DATABASE_TABLES& db = database_tables();
    const MATCH_WATCHER_SERVICES& watchers = service<MATCH_WATCHER_SERVICES>();
    // Followed fixtures that are no longer valid are dropped before any_follows_fixture is asked
    // below. The counts and flags are then rebuilt from zero, so this method can be called again
    // during the day.
    watchers.drop_invalid_followed_fixtures();
    human_regions_ = human_comps_ = 0;
    any_interest_ = 0;
    for (MATCH_DAY_REGION& region : regions_) {
        region.human = 0;
        for (std::int32_t c = region.first_comp; c >= 0 && c <= region.last_comp; ++c) {
            MATCH_DAY_COMP& comp = comps_[static_cast<std::size_t>(c)];
            comp.human = comp.interesting = 0;
            if (comp.comp_id >= 0) {
                if (COMP* object = get_comp_object(comp.comp_id)) {
                    const std::int32_t count = db.staff.count;
                    // Only the last 16 staff records are searched for active human managers; a
                    // table of fewer than 16 is searched from its start.
                    for (std::int32_t person = std::max(count - 16, 0); person < count; ++person) {
                        if (!is_active_human_person(person, true)) continue;
                        const STAFF& manager = db.staff[person];
                        const CLUB* side = db.clubs.get(manager.club);
                        // The national side counts only for a manager without a club.
                        if (!side) side = db.clubs.get(manager.national_side);
                        if (side && object->has_team(side)) {
                            comp.interesting = 1;
                            any_interest_ = 1;
                        }
                    }
                }
            }
            for (std::int32_t i = comp.first_match; i >= 0 && i <= comp.last_match; ++i) {
                MATCH_DAY_MATCH& m = matches_[static_cast<std::size_t>(i)];
                m.human = 0;
                // A postponed match is not looked up, so followers alone cannot make it human; a
                // managed side still does.
                const std::int32_t id = m.postponed() ? -1 : day_fixture_id(m);
                const bool human = human_managed(fixture_home(m.copy), 0, m.copy.home_level) ||
                                   human_managed(fixture_away(m.copy), 0, m.copy.away_level) ||
                                   (id >= 0 && watchers.any_follows_fixture(id));
                if (human) {
                    m.human = 1;
                    // The counters go up before the flags are set, so a region or competition with
                    // several human matches is counted once.
                    if (!region.human) ++human_regions_;
                    if (!comp.human) ++human_comps_;
                    region.human = comp.human = comp.interesting = 1;
                    any_interest_ = 1;
                } else if (is_match_of_interest(m.copy)) {
                    comp.interesting = 1;
                    any_interest_ = 1;
                }
            }
        }
    }
    return 1;
}

int MATCH_DAY::show_match_day_screen()
{
    if (!any_interest_) return 0;
    for (MATCH_DAY_COMP& comp : comps_) std::fill(std::begin(comp.seen), std::end(comp.seen), 0);
    // The first competition with a human match, else the first of interest.
    int chosen = -1;
    for (std::size_t i = 0; i < comps_.size() && chosen < 0; ++i)
        if (comps_[i].human) chosen = static_cast<int>(i);
    for (std::size_t i = 0; i < comps_.size() && chosen < 0; ++i)
        if (comps_[i].interesting) chosen = static_cast<int>(i);
    const MATCH_DAY_SETTINGS& settings = match_day_settings();
    if (chosen >= 0 && settings.watch_screens && settings.open_match_day_screen) {
        // The flag holds only while the callback runs, and is what showing_competitions reports to
        // code called from the screen.
        showing_comps_ = 1;
        settings.open_match_day_screen(*this, chosen);
        showing_comps_ = 0;
    }
    // The answer tells whether a human match exists, not whether a screen was opened: a day with
    // competitions of interest but no human match may open one and still return 0.
    return human_comps_ > 0 ? 1 : 0;
}

void MATCH_DAY::clear()
{
    for (MATCH_DAY_MATCH& m : matches_) {
        // The fillers are found through the match's fixture, so they are removed while the entry
        // still exists.
        service<VIRTUAL_STAFF_CALLS>().remove_fixture_staff(m.copy);
        m.engine.reset();
        m.watch.reset();
        m.block.reset();
    }
    matches_.clear();
    comps_.clear();
    regions_.clear();
    incidents_.clear();
    // With -2 start_next_background_match returns at once, so no index into the emptied matches_
    // is used.
    background_ = -2;
    featured_ = -1;
}

int MATCH_DAY::is_club_playing(const CLUB* club, int watched_only) const
{
    if (!club) {
        REPORT_ERROR();
        return 0;
    }
    for (const MATCH_DAY_MATCH& m : matches_) {
        if (m.copy.home_id != club->id && m.copy.away_id != club->id) continue;
        // A postponed match does not count as playing. With watched_only set, the club's match
        // must also have a watch.
        if (m.postponed()) continue;
        if (!watched_only || m.watch) return 1;
    }
    return 0;
}

void MATCH_DAY::count_step(MATCH_DAY_MATCH& m, int result)
{
    m.last_step = static_cast<std::uint8_t>(result);
    // An ended match can be reported more than once, so counted keeps finished_, and the
    // percentage drawn from it, from going up twice.
    if (is_end_result(result) && !m.counted) {
        m.counted = 1;
        ++finished_;
    }
}

bool MATCH_DAY::set_up_engine(int index, int mode, int watched)
{
    MATCH_DAY_MATCH& m = matches_[static_cast<std::size_t>(index)];
    // A second call leaves a running engine alone and answers true; a recorded match, whose engine
    // is gone, answers false and is not played again.
    if (m.engine || m.recorded) return m.engine != nullptr;
    m.played = to_match_fixture(m.copy);
    if (!m.played.home || !m.played.away) {
        debug_text("MATCH_DAY: a fixture of %d v %d has no clubs", m.copy.home_id, m.copy.away_id);
        REPORT_ERROR();
        return false;
    }
    try {
        m.engine = std::make_unique<ZEV_MATCH_ENGINE>();
    } catch (const std::bad_alloc&) {
        // Running out of memory costs one match and not the day: the callers in this file put the
        // match back into the calendar when they get false.
        REPORT_ERROR();
        return false;
    }
    m.engine->keeps_after_match_list = 1;
    // Short sides are filled before the sides are picked: a human manager's match in his block of ids, the
    // background match stepped beside the human ones in its own, any other in the block of matches played at once.
    const VIRTUAL_STAFF_CALLS& fillers = service<VIRTUAL_STAFF_CALLS>();
    fillers.add_fixture_staff(m.copy, m.human ? -1 : index == background_ ? -3 : -2);
    // The fillers' count asked each squad player's injury, bans and duty; the picks that follow at once read
    // those answers rather than asking again (unless somebody watches, and may act).
    if (watched) fillers.forget_counted_squads();
    {
        // Picking the sides adds, moves and removes no fixture: the national sides' fixtures around the day,
        // asked for every squad player, are looked up once a side (unless somebody watches, and may act).
        const DUTY_ANSWERS_HELD duty_answers(watched ? nullptr : national_teams);
        // The engine plays on m.played through this address, so matches_ must not grow or be
        // sorted while an engine exists.
        m.engine->setup(&m.played, mode, nullptr, watched);
    }
    fillers.forget_counted_squads();
    // The mode is read back from the engine rather than taken from the argument; play uses it to
    // choose which matches get a progress line.
    m.mode = m.engine->quick_mode;
    return true;
}

void MATCH_DAY::finish_match(int index)
{
    MATCH_DAY_MATCH& m = matches_[static_cast<std::size_t>(index)];
    if (m.recorded || !m.engine) return;
    // A match nobody watches is stepped 255 ticks a call to its end (a quick one ends at the first call);
    // an engine that has answered "over" or "abandoned" is not stepped again. A match is a few thousand
    // ticks with its extra time and shoot-out, so the bound is never reached by a match that ends.
    int result = m.last_step;
    // The loop starts from the last answer, so a match that was stepped to its end elsewhere goes
    // straight to recording. The limit is 1000 calls of 255 ticks, or 255,000 ticks.
    for (int guard = 0; !is_end_result(result) && guard < unwatched_step_bound; ++guard) {
        result = m.engine->step(unwatched_step_ticks);
        count_step(m, result);
    }
    if (!is_end_result(result)) {
        debug_text("MATCH_DAY: %d v %d had not ended after %d steps of %d ticks", m.copy.home_id, m.copy.away_id, unwatched_step_bound,
                   unwatched_step_ticks);
        REPORT_ERROR();
        // recorded stays 0 here, which is how play knows that the match must be rescheduled.
        m.engine.reset();
        service<VIRTUAL_STAFF_CALLS>().remove_fixture_staff(m.copy);
        return;
    }
    apply_match_result(m.played, m.copy);
    if (!m.block) {
        try {
            m.block = std::make_unique<MATCH_STATS_BLOCK>(make_stats_block());
        } catch (const std::bad_alloc&) {
            REPORT_ERROR();
        }
    }
    if (m.block) {
        if (MATCH_STATS* stats = get_match_stats()) stats->record_match(m.engine.get(), m.block.get(), &m.copy);
        else fill_stats_block(m.engine.get(), m.block.get(), 0);
        // Set only once a block has been filled. Without a block the match counts as unrecorded,
        // although its score is already in the copy.
        m.recorded = 1;
    }
    // What the match passes on for after the match.
    for (const PLAYER_REACTION& r : m.engine->after_match_reactions) {
        MATCH_INCIDENT item;
        item.person = r.person;
        item.club = r.club;
        item.value = r.value;
        item.kind = r.kind;
        // A clash keeps the other player in the reaction's last four bytes.
        std::int32_t second = r.unused;
        if (item.kind == 130) std::memcpy(&second, r.spare, sizeof second);
        item.second_person = second;
        incidents_.push_back(item);
    }
    // The engine goes last, since the statistics and the reactions above are read from it.
    m.engine.reset();
    // A watched match keeps its watch (the match screens still read it) until the watched phase ends.
}

int MATCH_DAY::start_next_background_match()
{
    // Once both phases have run out of matches the index is -2, and later calls end here.
    if (background_ == -2) return 0;
    // One background match runs at a time; the previous one must have been finished, and its
    // engine destroyed, before the next is sought.
    if (background_ >= 0 && matches_[static_cast<std::size_t>(background_)].engine) {
        REPORT_ERROR();
        return 0;
    }
    for (;;) {
        for (std::size_t i = static_cast<std::size_t>(background_ + 1); i < matches_.size(); ++i) {
            MATCH_DAY_MATCH& m = matches_[i];
            if (m.postponed() || m.engine || m.human || m.recorded || m.copy.home_goals != unplayed_goals) continue;
            // The first phase takes only matches from competitions that also have a human match,
            // so that those results come in first.
            if (phase_ == 1 && (m.comp < 0 || !comps_[static_cast<std::size_t>(m.comp)].human)) continue;
            // The managers are asked again because m.human dates from the last marking, and a club
            // may have been taken over since.
            if (human_managed(fixture_home(m.copy), 0, m.copy.home_level) || human_managed(fixture_away(m.copy), 0, m.copy.away_level))
                continue;
            // The index is set before the engine is made, because set_up_engine compares it with
            // the match to choose the background block of filler ids.
            background_ = static_cast<std::int32_t>(i);
            if (!set_up_engine(background_, get_match_day_mode(m.copy), 0)) {
                reschedule_unrecorded(background_);
                continue;
            }
            return 1;
        }
        if (phase_ == 2) {
            background_ = -2;
            return 0;
        }
        // The second phase starts again from match 0 and takes any competition. If phase one
        // stopped after match 4, matches 0 to 4 are looked at again, and those already recorded
        // are passed over.
        phase_ = 2;
        background_ = -1;
    }
}

int MATCH_DAY::advance_background_match(int finish)
{
    // The counter runs from 0 to 100 and slows the background match down. With option 0x40000 only
    // multiples of 3 step it, with 0x80000 only multiples of 6, so calls 1 to 5 do nothing and
    // call 6 takes a step. Finishing ignores the limit.
    if (++throttle_ > 100) throttle_ = 0;
    const std::uint32_t options = match_day_settings().game_options;
    if (!finish && (((options & 0x40000) && throttle_ % 3) || ((options & 0x80000) && throttle_ % 6))) return 0;
    if (background_ < 0) return 0;
    MATCH_DAY_MATCH& m = matches_[static_cast<std::size_t>(background_)];
    if (!m.engine) return 0;
    if (finish) {
        finish_match(background_);
        return 1;
    }
    // One tick is taken a call, so that the caller gets control back quickly. The end is tested
    // again afterwards, so the call that takes the last tick also records the match.
    if (!is_end_result(m.last_step)) count_step(m, m.engine->step(1));
    if (!is_end_result(m.last_step)) return 0;
    finish_match(background_);
    return 1;
}

void MATCH_DAY::reschedule_unrecorded(int index)
{
    // A match that could not be played or recorded is put back into the calendar like a postponed one, so
    // that it is never left unplayed on a past date.
    MATCH_DAY_MATCH& m = matches_[static_cast<std::size_t>(index)];
    // A match already put back or handed on is left alone, so no fixture is added to the calendar
    // twice.
    if (m.postponed() || m.processed) return;
    debug_text("MATCH_DAY: %d v %d could not be played and is rescheduled", m.copy.home_id, m.copy.away_id);
    REPORT_ERROR();
    service<VIRTUAL_STAFF_CALLS>().remove_fixture_staff(m.copy);
    m.engine.reset();
    m.block.reset();
    // The fixture as gathered is moved, not the played copy, which may already hold a score.
    postpone(m.stored, 0);
    // Both marks are needed: the score makes postponed() true for the playing loops, and processed
    // keeps the match out of the results.
    m.copy.home_goals = postponed_goals;
    m.processed = 1;
}

void MATCH_DAY::show_progress_line(const MATCH_DAY_MATCH& m)
{
    const int total = static_cast<int>(matches_.size());
    // Whole percent, rounded down: 7 finished matches of 30 give 700 / 30 = 23.
    const int percent = total ? finished_ * 100 / total : 0;
    // An extra-time score of 255 means that there was none, and the normal score is shown.
    const bool extra = m.copy.home_goals_extra != 255;
    const int home_score = extra ? m.copy.home_goals_extra : m.copy.home_goals;
    const int away_score = extra ? m.copy.away_goals_extra : m.copy.away_goals;
    const CLUB* home = fixture_home(m.copy);
    const CLUB* away = fixture_away(m.copy);
    const CLUB_COMP* comp = fixture_comp(m.copy);
    char text[512];
    const int ha = home ? home->short_name_attribute : 0;
    const int aa = away ? away->short_name_attribute : 0;
    if (comp)
        format_message(text, "{}<%s - competition>{} - {}<%s - home team>{} <%d - home score> {}<%s - away team>{} <%d - away score> ... <%d - percentage> <%s - percentage symbol(%)>",
                       static_cast<int>(comp->name_attribute), static_cast<int>(comp->name_attribute), ha, ha, aa, aa, comp->name,
                       home ? home->short_name : "", home_score, away ? away->short_name : "", away_score, percent, "%");
    else
        format_message(text, "{}<%s - home team>{} <%d - home score> {}<%s - away team>{} <%d - away score> ... <%d - percentage> <%s - percentage symbol(%)>",
                       ha, ha, aa, aa, home ? home->short_name : "", home_score, away ? away->short_name : "", away_score, percent, "%");
    // The line is kept even when no callback is set to show it, so progress_lines has the full
    // list.
    progress_.emplace_back(text);
    if (match_day_settings().show_progress) match_day_settings().show_progress(text);
}

int MATCH_DAY::play()
{
    for (;;) {
        start_next_background_match();
        run_watched_phase();
        // The background pass, its blocks stored in one batch.
        bool back_to_watch = false;
        if (MATCH_STATS* stats = get_match_stats()) stats->begin_batch();
        // Nobody watches the background pass, and its set-ups and matches add, move and remove no fixture: the
        // national sides' fixtures around the day are looked up once for the whole pass, not once a side. A
        // match put back into the calendar moves fixtures, so the answers kept so far go with it.
        std::optional<DUTY_ANSWERS_HELD> duty_answers;
        duty_answers.emplace(national_teams);
        const auto put_back = [&](std::size_t index) {
            duty_answers.reset();
            reschedule_unrecorded(static_cast<int>(index));
            duty_answers.emplace(national_teams);
        };
        for (std::size_t i = 0; i < matches_.size(); ++i) {
            MATCH_DAY_MATCH& m = matches_[i];
            // A match that holds an engine, such as the current background match, is passed over
            // here and finished further down.
            if (m.copy.home_goals != unplayed_goals || m.engine || m.recorded || m.processed) continue;
            const bool human = human_managed(fixture_home(m.copy), 0, m.copy.home_level) ||
                               human_managed(fixture_away(m.copy), 0, m.copy.away_level);
            if (human && match_engine_enabled() && match_day_settings().watch_screens && match_day_settings().run_watched_phase &&
                !m.returned_to_watch) {
                // A human's match still unplayed (a club taken over during the day) goes back to the watched
                // phase, once.
                m.returned_to_watch = 1;
                m.human = 1;
                back_to_watch = true;
                break;
            }
            if (!set_up_engine(static_cast<int>(i), get_match_day_mode(m.copy), 0)) {
                put_back(i);
                continue;
            }
            const int mode = m.mode;
            finish_match(static_cast<int>(i));
            if (!m.recorded) put_back(i);
            else if (mode == 0) show_progress_line(m);
        }
        // This point is also reached after the break above, so the held answers are released and
        // the batch is closed before another watched phase begins.
        duty_answers.reset();
        if (MATCH_STATS* stats = get_match_stats()) stats->end_batch();
        // The background match is played out now. Were its engine left standing, the next round's
        // start_next_background_match would report an error and start nothing.
        advance_background_match(1);
        if (!back_to_watch) break;
    }
    // A match still holding an engine (a background match not yet done) is finished here.
    for (std::size_t i = 0; i < matches_.size(); ++i)
        if (matches_[i].engine) finish_match(static_cast<int>(i));
    // Results, each match exactly once.
    for (std::size_t i = 0; i < matches_.size(); ++i) {
        MATCH_DAY_MATCH& m = matches_[i];
        if (m.postponed() || m.processed) continue;
        // Both are needed, as result processing works from the block and recorded says that the
        // block is final.
        if (!m.block || !m.recorded) {
            reschedule_unrecorded(static_cast<int>(i));
            continue;
        }
        process_result(static_cast<int>(i));
        // A human side's marking targets were for this opponent only.
        const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
        for (int side = 0; side < 2; ++side) {
            const CLUB* club = side == 0 ? fixture_home(m.copy) : fixture_away(m.copy);
            const int first_team = side == 0 ? m.copy.home_level : m.copy.away_level;
            // The formation is touched only for a side with a human manager whose staff record
            // exists.
            if (!human_managed(club, 0, first_team) || !database_tables().staff.get(club->manager)) continue;
            // The formation is asked for by the reverse of the side's level: a level other than 0
            // asks for 0, and level 0 asks for 1.
            if (FORMATION* formation = humans.select_current_formation(*club, first_team ? 0 : 1)) formation->clear_marking_targets();
        }
        // The statistics are freed match by match once the result has been processed, not held
        // until the day is cleared.
        m.block.reset();
    }
    return 1;
}
