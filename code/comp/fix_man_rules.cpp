// The fixture calendar's scheduling rules: adding with the preferred match day and the clash test, moving
// fixtures out of each other's way, the news about moved matches and the evening housekeeping.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/calendar_calls.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

namespace {

// Matches either the named friendly competition or one that the friendly service recognises.
bool fix_man_rules_is_friendly_comp(std::int32_t comp_id)
{
    return is_named(comp_id, FRIENDLY) || service<FRIENDLY_CALLS>().is_friendly(comp_id);
}

bool fix_man_rules_is_reserve_comp(std::int32_t comp_id) { return is_named(comp_id, RESERVE); }

bool is_human_managed(std::int32_t club_id)
{
    const CLUB* club = database_tables().clubs.get(club_id);
    return club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 1, 1, nullptr, 0);
}

// Gives -1 for an unknown club, which comparisons of nations must rule out, or two unknown clubs
// would seem to share a nation.
std::int32_t fix_man_rules_club_nation(std::int32_t club_id)
{
    const CLUB* club = database_tables().clubs.get(club_id);
    return club ? club->nation : -1;
}

// An unknown club counts as 0 and so stays below the limit of 5000 used in the clash test.
std::int16_t fix_man_rules_club_reputation(std::int32_t club_id)
{
    const CLUB* club = database_tables().clubs.get(club_id);
    return club ? club->reputation : 0;
}

// Goes from the club to its nation and on to that nation's side. Callers must test for -1 before
// comparing ids.
std::int32_t national_side_of(std::int32_t club_id)
{
    const CLUB* side = get_national_team(database_tables().nations.get(fix_man_rules_club_nation(club_id)));
    return side ? side->id : -1;
}

bool in_major_league(std::int32_t club_id)
{
    const CLUB* club = database_tables().clubs.get(club_id);
    return club && is_named(club->division, AMERICAN_MAJOR_LEAGUE);
}

bool is_national(std::int32_t club_id) { return is_national_team(database_tables().clubs.get(club_id)) != 0; }

// The entry found must be a nation entry, must belong to this very nation and must have a slot
// other than 255.
bool nation_active(std::int32_t nation_id)
{
    const NATION* nation = database_tables().nations.get(nation_id);
    if (!nation) return false;
    const int entry = find_key_nation(nation);
    return entry >= first_nation_entry && get_key_nation(entry).nation == nation && get_key_nation(entry).slot != 255;
}

// 255 stands for no group. Duplicates are kept out because a group scanned twice would list its
// clashes twice.
void push_unique(std::vector<std::uint8_t>& groups, std::uint8_t group)
{
    if (group != 255 && std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
}

// Copies the fixtures out, so callers can remove and add matches while they loop without standing
// on a freed node. A null list gives an empty result.
std::vector<FIXTURE> items_of(const BLOB_LIST* list)
{
    std::vector<FIXTURE> out;
    if (list)
        for (BLOB_NODE* node = list->head; node; node = node->next) out.push_back(*static_cast<const FIXTURE*>(node->item()));
    return out;
}

void append(BLOB_LIST& list, const FIXTURE& f)
{
    if (!list.add(&f, sizeof f)) REPORT_ERROR();
}

}  // namespace

// ---- the clash test ------------------------------------------------------------------------------------

std::unique_ptr<BLOB_LIST> FIXTURE_MANAGER::check_clashes(FIXTURE* fixture, int* code, int wide)
{
    // Sets code to 0 when the day is free, otherwise to a rank that callers compare with the
    // fixture's own kind. The result holds the stored matches in the way. It is null when the day
    // is free, when a club is missing (22) and when only the duty check objects (21), so callers
    // must look at the code as well as the list.
    if (!fixture || !code) {
        REPORT_ERROR();
        return nullptr;
    }
    *code = 0;
    const DATABASE_TABLES& tables = database_tables();
    const CLUB* home = fixture_home(*fixture);
    const CLUB* away = fixture_away(*fixture);
    if (!home || !away) {
        REPORT_ERROR();  // a fixture without both clubs is never stored
        *code = 22;
        return nullptr;
    }
    // Groups 0 to 6 are scanned for each fixture. The nation groups are added just where one of
    // the clubs, its division, the stadium or a partner nation could have matches there.
    std::vector<std::uint8_t> groups = {0, 1, 2, 3, 4, 5, 6};
    const std::uint8_t own = get_fixture_group(*fixture);
    push_unique(groups, own);
    if (const CLUB_COMP* division = tables.comps.get(home->division)) push_unique(groups, get_comp_key_nation_slot(division));
    if (const CLUB_COMP* division = tables.comps.get(away->division)) push_unique(groups, get_comp_key_nation_slot(division));
    if (const STADIUM* stadium = fixture_stadium(*fixture)) push_unique(groups, get_venue_key_nation_slot(stadium));
    push_unique(groups, get_partner_nation_group(home));
    push_unique(groups, get_partner_nation_group(away));
    if (is_national_team(home)) {
        push_unique(groups, get_club_key_nation_slot(home));
        push_unique(groups, get_club_key_nation_slot(away));
    }
    // Fixtures of groups 3 and 5 look one day to each side even when asked for two, except in the
    // named club championship.
    if (!is_named(fixture->comp_id, FIFA_CLUB_WORLD_CHAMPIONSHIP) && (own == 3 || own == 5)) wide = 0;
    auto list = std::make_unique<BLOB_LIST>();
    std::vector<int> offsets;
    // Kinds from 23 up do not look at earlier days. A kind 4 match looks at days -1, 0 and 1, or
    // -2 to 2 when wide.
    if (fixture->kind < 23) {
        if (wide) offsets.push_back(-2);
        offsets.push_back(-1);
    }
    offsets.push_back(0);
    offsets.push_back(1);
    if (wide) offsets.push_back(2);
    for (int offset : offsets)
        scan_clash_day(*fixture, code, *list, groups.data(), static_cast<int>(groups.size()), offset);
    // Matches can be listed while the code stays 0, as with two kind 1 matches of one club at
    // different parts of the day. That counts as free and the list is dropped.
    if (*code != 0) return list;
    list.reset();
    if (!service<NATIONAL_DUTY_CALLS>().check_club_duty(*fixture)) *code = 21;
    return nullptr;
}

// Tests one day, d days from the fixture, and adds to the code and list shared by all days of the
// check. The rules are tried in order for each stored match, and the first that fits settles it.
void FIXTURE_MANAGER::scan_clash_day(const FIXTURE& f, int* code, BLOB_LIST& list, const std::uint8_t* groups,
                                     int group_count, int d)
{
    // A kind 1 match looks at its own day alone.
    if (f.kind == 1 && d != 0) return;
    const DATE date = fixture_date(f).add_days(static_cast<std::int16_t>(d));
    const CLUB_COMP* comp = fixture_comp(f);
    const std::int32_t comp_nation = comp ? comp->nation : -1;
    // These dates are closed whatever else is played, so the code rises to 19 and nothing is
    // listed, as there is no match to move. The Greek bar covers days 11 to 19 of the month.
    if (d == 0) {
        const int dom = date.get_day_of_month();
        const int month = date.get_month();
        const bool barred =
            (month == 11 && dom == 25 && !is_named(comp_nation, JAPAN)) ||
            (date.get_weekday() == 6 && is_named(comp_nation, NORTHERN_IRELAND)) ||
            (month == 3 && dom > 10 && dom < 20 && is_named(comp_nation, GREECE)) ||
            (month == 4 && dom == 17 && (is_named(fix_man_rules_club_nation(f.home_id), NORWAY) || is_named(fix_man_rules_club_nation(f.away_id), NORWAY)));
        if (barred) {
            *code = std::max(*code, 19);
            return;
        }
    }
    // The neighbouring day can fall in another year, such as 1 January for a match on 31 December,
    // so the manager is looked up by the date and not taken to be this one. Without a manager for
    // that year there is nothing to compare.
    FIXTURE_MANAGER* holder = manager_for_year(date.year);
    if (!holder) return;
    const std::int32_t home_side = national_side_of(f.home_id);
    const std::int32_t away_side = national_side_of(f.away_id);
    const bool f_home_national = is_national(f.home_id);
    const bool f_big_club = fix_man_rules_club_reputation(f.home_id) > 5000 || fix_man_rules_club_reputation(f.away_id) > 5000;
    COMP* f_object = get_comp_object(f.comp_id);
    // A match already played cannot be moved, so it gives 22 and stays off the list. For others
    // the code keeps the highest rank seen.
    const auto clash_with = [&](const FIXTURE& s, int raise) {
        if (!is_unplayed(s)) {
            *code = 22;
            return;
        }
        append(list, s);
        *code = std::max(*code, raise);
    };
    for (int g = 0; g < group_count; ++g) {
        const std::uint8_t group = groups[g];
        for (int part = 0; part < fixture_parts; ++part) {
            BLOB_LIST* slot = holder->list_at(date.day, part, group);
            if (!slot) continue;
            for (BLOB_NODE* node = slot->head; node; node = node->next) {
                const FIXTURE s = *static_cast<const FIXTURE*>(node->item());
                // 1: the same team.
                if ((s.home_id == f.home_id && s.home_level == f.home_level) ||
                    (s.home_id == f.away_id && s.home_level == f.away_level) ||
                    (s.away_id == f.home_id && s.away_level == f.home_level) ||
                    (s.away_id == f.away_id && s.away_level == f.away_level)) {
                    clash_with(s, s.kind);
                    continue;
                }
                // 2: the same club with its other team (on other days not its home club against ours).
                const bool other_team = (d == 0 && s.home_id == f.home_id) || s.home_id == f.away_id ||
                                        s.away_id == f.home_id || s.away_id == f.away_id;
                if (other_team) {
                    if (!is_unplayed(s)) {
                        *code = 22;
                        continue;
                    }
                    append(list, s);
                    // The same part of the day gives 20, which add_fixture hands to resolve_clash.
                    // At another part a stored kind 1 match gives the mild code 1, or nothing if
                    // this match is kind 1 too. A code already set by another match is left alone.
                    if (s.part_of_day == f.part_of_day) {
                        if (*code == 0) *code = 20;
                    } else if (s.kind == 1) {
                        if (f.kind != 1 && *code == 0) *code = 1;
                    } else if (*code == 0) {
                        *code = 20;
                    }
                    continue;
                }
                // 3: the same stadium on the day itself.
                if (d == 0 && f.stadium_id != -1 && s.stadium_id == f.stadium_id &&
                    !is_named(f.comp_id, WORLD_CUP_OCEANIA_QUALIFYING_SECTION) &&
                    !is_named(s.comp_id, WORLD_CUP_OCEANIA_QUALIFYING_SECTION)) {
                    if (!is_unplayed(s)) {
                        *code = 22;
                        continue;
                    }
                    append(list, s);
                    if (s.part_of_day == f.part_of_day) {
                        if (s.kind == 1) *code = std::max(*code, 1);
                        else if (*code == 0) *code = 20;
                    } else if (s.kind == 1) {
                        if (f.kind != 1 && *code == 0) *code = 1;
                    } else if (*code == 0) {
                        *code = 20;
                    }
                    continue;
                }
                // 4: a club match while the clubs' nations play.
                const bool first_pairing = home_side >= 0 && s.home_id == home_side && !f_home_national &&
                                           !is_international_tournament(s.comp_id) && std::abs(d) < 2 &&
                                           (group == 0 || group == 1) && f.kind < 5;
                const bool other_pairings = (away_side >= 0 && s.home_id == away_side) ||
                                            (home_side >= 0 && s.away_id == home_side) ||
                                            (away_side >= 0 && s.away_id == away_side);
                if (first_pairing || other_pairings) {
                    // Such a clash counts just when one of the clubs has a reputation above 5000
                    // and the competition calls this an original fixture. Otherwise the match is
                    // passed over, and the later rules are not tried on it.
                    if (f_big_club && f_object && f_object->is_original_fixture(f, 0)) clash_with(s, s.kind);
                    continue;
                }
                // 5: the North American all-star match and the major league's clubs. Both found by name:
                // without them the rule does not apply. A clash with a match already played keeps its 22.
                if (in_major_league(f.home_id) || in_major_league(f.away_id)) {
                    // The all-star match is not listed, so it stays where it is and the club match
                    // has to look for another day.
                    if (is_named(s.comp_id, AMERICAN_MLS_ALL_STARS)) {
                        *code = std::max(*code, 19);
                        continue;
                    }
                }
                // Seen from the all-star match, the club matches are listed with their own kind,
                // so they can be moved away if that kind is lower.
                if (is_named(f.comp_id, AMERICAN_MLS_ALL_STARS) && (in_major_league(s.home_id) || in_major_league(s.away_id))) {
                    append(list, s);
                    *code = std::max(*code, static_cast<int>(s.kind));
                    continue;
                }
                // 6: a national sides' match while the nation's clubs play.
                if (f_home_national && !is_international_tournament(f.comp_id) && std::abs(d) < 2 && group != 0 &&
                    group != 1 && s.kind < 5) {
                    // Rule 4 seen from the other side: the stored club match counts if one of its
                    // clubs belongs to either side's nation. An unknown nation is -1 and must not
                    // match another -1.
                    const std::int32_t nations[2] = {fix_man_rules_club_nation(f.home_id), fix_man_rules_club_nation(f.away_id)};
                    const auto of_nations = [&](std::int32_t club) {
                        const std::int32_t n = fix_man_rules_club_nation(club);
                        return n >= 0 && (n == nations[0] || n == nations[1]);
                    };
                    COMP* s_object = get_comp_object(s.comp_id);
                    if ((of_nations(s.home_id) || of_nations(s.away_id)) &&
                        (fix_man_rules_club_reputation(s.home_id) > 5000 || fix_man_rules_club_reputation(s.away_id) > 5000) && s_object &&
                        s_object->is_original_fixture(s, 0))
                        clash_with(s, s.kind);
                }
            }
        }
    }
}

// ---- moving --------------------------------------------------------------------------------------------

void FIXTURE_MANAGER::rearrange_fixture(FIXTURE* fixture)
{
    // Changes the date and part of day in the caller's copy and stores nothing. The caller takes
    // the old entry out first and adds the result afterwards.
    if (!fixture) {
        REPORT_ERROR();
        return;
    }
    FIXTURE& f = *fixture;
    const DATE orig = fixture_date(f);
    const int digit = f.round_code % 10;
    // Round codes such as 13 or 24 mark a match whose new date may change the order of its legs,
    // so the tie is queued and daily_update has its legs relabelled.
    if (digit == 3 || digit == 4) get_leg_queue().push_back({f.comp_id, f.stage_index, f.round_key, f.home_id, f.away_id});
    DATE start, end;
    switch (f.kind) {
    case 2:
        if (f.deadline_year == 0) {
            REPORT_ERROR();
            end = orig.add_days(14);
        } else {
            end = DATE::DATE_from_day_of_year(f.deadline_day, static_cast<std::uint16_t>(f.deadline_year));
        }
        // With more than 140 days left the search starts four weeks on: 150 days give a start 28
        // days later, 100 days a start 3 days later.
        start = end.days_since(orig) > 20 * 7 ? orig.add_days(28) : orig.add_days(3);
        break;
    case 4:
    case 6:
        start = orig.add_days(3);
        end = orig.add_days(14);
        // A cup tie stays before its next round's date where the window allows.
        if (f.deadline_year != 0) {
            const DATE deadline = DATE::DATE_from_day_of_year(f.deadline_day, static_cast<std::uint16_t>(f.deadline_year));
            // For a match on day 100 the window is 103 to 114. A deadline on day 110 cuts the end
            // to 109; one on day 104 would leave no window after day 103, so the end stays at 114.
            if (deadline.subtract_days(1) < end && start < deadline.subtract_days(1)) end = deadline.subtract_days(1);
        }
        break;
    case 5:
        start = orig;
        end = orig.add_days(7);
        break;
    case 7:
    case 8:
    case 10:
        // These kinds may also move forward, up to three days before the old date.
        start = orig.subtract_days(3);
        end = orig.add_days(7);
        break;
    default:
        // With start equal to end the search loop does not run, and the match takes the fallback
        // date at the bottom.
        start = end = orig;  // no window
        break;
    }
    const DATE today = game_state().today;
    // A match is not moved to today or tomorrow by the search.
    const DATE earliest = today.add_days(2);
    // Weekdays in order of preference, with -1 as filler. The whole window is searched for one
    // weekday before the next is tried, so a late date on a preferred weekday beats an early one
    // on another.
    static constexpr int weekday_groups[3][3] = {{2, 1, -1}, {5, 6, -1}, {0, 3, 4}};
    for (int wide = 0; wide < 2; ++wide)
        for (const auto& group : weekday_groups)
            for (int w : group) {
                if (w < 0) continue;
                for (DATE p = start; p < end; p = p.add_days(4)) {
                    DATE candidate;
                    p.move_to_weekday(static_cast<std::int16_t>(w), candidate);
                    // Shifting to the weekday can carry the date past the end of the window or too
                    // close to today, so both limits are tested on the result.
                    if (candidate < earliest || candidate > end) continue;
                    set_fixture_date(f, candidate);
                    f.part_of_day = get_part_of_day(fixture_comp(f), w);
                    int code = 0;
                    check_clashes(&f, &code, wide);
                    // A day is good enough if it is free, has the mild code 1, or holds matches of
                    // lower rank, which add_fixture then moves: kind 6 accepts code 5 but not 6.
                    if (code == 0 || code == 1 || f.kind > code) return;
                }
            }
    // No day in the window was accepted, so the match goes two days past the later of its old date
    // and today. This date is not tested here; add_fixture runs its own clash test on it.
    set_fixture_date(f, std::max(orig, today).add_days(2));
}

namespace {

// The competition's reputation, with 21 added for a national home side.
std::int32_t importance(const FIXTURE& f)
{
    const CLUB_COMP* comp = fixture_comp(f);
    return (comp ? comp->reputation : 0) + (is_national(f.home_id) ? 21 : 0);
}

}  // namespace

// Settles code 20 between the new fixture and the first listed match: the less important one
// moves. The result tells whether the new fixture was stored.
int FIXTURE_MANAGER::resolve_clash(FIXTURE* fixture, BLOB_LIST* clashes)
{
    if (!fixture || !clashes || !clashes->head) {
        REPORT_ERROR();
        return 1;
    }
    // Copied, because remove_fixture below takes the stored entry out of its list.
    const FIXTURE q = *static_cast<const FIXTURE*>(clashes->head->item());
    // Indexed by the old weekday, and no entry equals its index, so the loser does leave its
    // weekday: 0 goes to 6, 5 to 6 and 6 to 5.
    static constexpr std::int16_t new_weekday[7] = {6, 2, 1, 2, 5, 6, 5};
    DATE n;
    fixture_date(q).move_to_weekday(new_weekday[fixture_date(q).get_weekday()], n);
    const std::int32_t fi = importance(*fixture), qi = importance(q);
    // Equal importance is decided by the home clubs' reputations, and a full tie leaves the stored
    // match in place. A match already played cannot lose its day.
    const bool wins = (fi > qi || (fi == qi && fix_man_rules_club_reputation(fixture->home_id) > fix_man_rules_club_reputation(q.home_id))) && is_unplayed(q);
    int code = 0;
    if (wins) {
        // Taken out before the new fixture is added, or that would meet the same clash again.
        remove_fixture(q);
        const int placed = add_fixture(*fixture, 0);
        FIXTURE copy = q;
        set_fixture_date(copy, n);
        auto clash = check_clashes(&copy, &code, 0);
        if (clash && clash->count > 0) {
            if (copy.kind == 1) return placed;  // the displaced friendly is dropped
            // The suggested day is taken as well, so the displaced match searches its own window.
            rearrange_fixture(&copy);
        }
        add_fixture(copy, 0);
        queue_move_news(copy, fixture, nullptr);
        return placed;
    }
    // The new fixture lost and takes the suggested day instead. A kind 1 match that clashes there
    // too is not stored at all.
    FIXTURE copy = *fixture;
    set_fixture_date(copy, n);
    auto clash = check_clashes(&copy, &code, 0);
    if (clash && clash->count > 0) {
        if (copy.kind == 1) return 0;
        rearrange_fixture(&copy);
    }
    *fixture = copy;
    const int placed = add_fixture(*fixture, 0);
    // The caller's fixture has its final date by now, so the news carries the day on which the
    // match was stored.
    queue_move_news(*fixture, &q, nullptr);
    return placed;
}

// Widens the gap around a new match from two days to three for both clubs. With the match on day
// 100, one on day 98 goes to 97 and one on day 102 to 103. Friendlies do not push others, and
// neither friendlies nor played matches are pushed.
void FIXTURE_MANAGER::make_room_around(const FIXTURE& f)
{
    if (fix_man_rules_is_friendly_comp(f.comp_id)) return;
    const DATE date = fixture_date(f);
    for (std::int32_t club : {f.home_id, f.away_id}) {
        // Clubs of nations that are not active keep their dates.
        if (!nation_active(fix_man_rules_club_nation(club))) continue;
        for (int side : {-1, 1}) {
            const DATE near = date.add_days(static_cast<std::int16_t>(2 * side));
            BLOB_LIST found;
            get_fixtures(near.day, near.year, near.day, near.year, club, &found, -1, -2, 1);
            if (!found.head) continue;
            const FIXTURE s = *static_cast<const FIXTURE*>(found.head->item());
            if (fix_man_rules_is_friendly_comp(s.comp_id) || !is_unplayed(s)) continue;
            FIXTURE moved = s;
            set_fixture_date(moved, near.add_days(static_cast<std::int16_t>(side)));
            int code = 0;
            auto clash = check_clashes(&moved, &code, 0);
            // The old entry is still stored one day away and shows up in its own clash test, so it
            // is left out of account. Any other listed match stops the move.
            bool only_itself = true;
            for (const FIXTURE& c : items_of(clash.get()))
                if (!same_fixture(c, s)) only_itself = false;
            if (!only_itself) continue;
            // Added again only after it was taken out, so the match cannot be stored twice.
            if (!remove_fixture(s)) continue;
            add_fixture(moved, 0);
            queue_move_news(moved, &f, nullptr);
        }
    }
}

// Collects news on the main manager, whichever manager moved the match, so daily_update finds it
// in one place. Give either the match that was given way to or the old date.
void FIXTURE_MANAGER::queue_move_news(const FIXTURE& moved, const FIXTURE* given_way_to, const DATE* old_date)
{
    FIXTURE_MANAGER* main = main_ ? this : (linked_ ? linked_ : fixture_manager);
    if (!main) return;
    if (!main->move_news_) {
        main->move_news_ = std::make_unique<BLOB_LIST>();
        // The index points into the list's items, so the two must be emptied together.
        main->move_news_index_.clear();
    }
    const std::array<std::int32_t, 5> key{moved.home_id, moved.away_id, moved.comp_id, moved.home_level,
                                          moved.away_level};
    // A match moved again before the evening keeps its first item, and just the new date is
    // replaced: moved to day 100 and then to 107, it is reported once, with 107.
    if (const auto found = main->move_news_index_.find(key); found != main->move_news_index_.end()) {
        found->second->fields[5] = moved.day;
        found->second->fields[6] = moved.year;
        return;
    }
    NEWS_ITEM item(1, 0);
    // Fields 0 to 6 describe the moved match, 7 to 11 the one it gave way to, and 12 and 13 that
    // match's date or else the old date. daily_update picks the receivers by the clubs in 0 and 1
    // and the levels in 14 and 15, so the order must stay the same.
    const std::int32_t values[16] = {
        moved.home_id, moved.away_id, moved.comp_id, moved.caption_code, moved.round_code, moved.day, moved.year,
        given_way_to ? given_way_to->home_id : -1, given_way_to ? given_way_to->away_id : -1,
        given_way_to ? given_way_to->comp_id : -1, given_way_to ? given_way_to->caption_code : 0,
        given_way_to ? given_way_to->round_code : 0,
        given_way_to ? given_way_to->day : (old_date ? old_date->day : -1),
        given_way_to ? given_way_to->year : (old_date ? old_date->year : -1), moved.home_level, moved.away_level};
    for (int i = 0; i < 16; ++i) item.fields[i] = values[i];
    // The index must hold the stored copy's address, because the local item ends with this call.
    if (void* stored = main->move_news_->add(&item, sizeof item))
        main->move_news_index_[key] = static_cast<NEWS_ITEM*>(stored);
    else
        REPORT_ERROR();
}

// The nation's remoteness code is not kept by the database yet: without it no journey counts as long, and
// no illness is registered.
void FIXTURE_MANAGER::register_travel_illness(const FIXTURE&) {}

// Clears the day before, the day itself and the day after for one club. It works on copies, since
// each round changes the lists that the search read.
void FIXTURE_MANAGER::move_club_fixtures_for_duty(std::int32_t club_id, const DATE& date)
{
    const DATE first = date.subtract_days(1), last = date.add_days(1);
    BLOB_LIST found;
    get_fixtures(first.day, first.year, last.day, last.year, club_id, &found, -1, -2, 1);
    for (FIXTURE f : items_of(&found)) {
        if (!remove_fixture(f)) continue;
        // Taken before the move overwrites it, as the news needs the old date.
        const DATE old = fixture_date(f);
        rearrange_fixture(&f);
        // The outer flag gives each moved match its own count of ten moves.
        add_fixture(f, 1);
        queue_move_news(f, nullptr, &old);
    }
}

// ---- adding --------------------------------------------------------------------------------------------

int FIXTURE_MANAGER::add_fixture(FIXTURE& f, int outer)
{
    // The counter is shared by all the calls that add_fixture, resolve_clash and make_room_around
    // make to each other. Only an outside call resets it; if nested calls did so too, two matches
    // could push each other about without end.
    if (outer) fixture_move_counter = 0;
    const DATABASE_TABLES& tables = database_tables();
    const CLUB* home = fixture_home(f);
    // Checked first, because the later steps use the home club without testing it again.
    if (!home || !fixture_away(f) || !tables.comps.get(f.comp_id)) {
        REPORT_ERROR();
        return 0;
    }
    update_club_dates(f);
    f.referee = -1;
    const DATE today = game_state().today;
    // An unplayed match dated today or earlier could not take place, so it is moved before any
    // other test.
    if (fixture_date(f) <= today && is_unplayed(f)) rearrange_fixture(&f);
    // The home club's preferred match day.
    if (!(f.fixture_flags & fixture_date_fixed) && (f.comp_id == home->division || f.comp_id == home->other_division) &&
        f.caption_code == 0 && f.round_code == 0 && f.coverage_code == 255) {
        // Set before the attempt, so the preferred day is tried once per fixture and a later move
        // is not pulled back to it.
        f.fixture_flags |= fixture_date_fixed;
        const int preferred = static_cast<std::uint8_t>(home->match_day);
        const DATE date = fixture_date(f);
        const int weekday = date.get_weekday();
        // Only moves from weekdays 5 and 6 to a preferred day of 4 to 6: a match on weekday 6 with
        // preference 4 is tried on 4, while one on weekday 2 stays.
        if (preferred >= 4 && preferred <= 6 && (weekday == 5 || weekday == 6) && weekday != preferred) {
            const std::uint8_t old_part = f.part_of_day;
            DATE moved;
            date.move_to_weekday(static_cast<std::int16_t>(preferred), moved);
            set_fixture_date(f, moved);
            f.part_of_day = get_part_of_day(fixture_comp(f), preferred);
            int code = 0;
            auto clash = check_clashes(&f, &code, 0);
            // Any objection, however low its rank, restores both the date and the part of day.
            if ((clash && clash->count > 0) || code != 0) {
                set_fixture_date(f, date);
                f.part_of_day = old_part;
            }
        }
    }
    bool inserted = false;
    if (fixture_move_counter < 10) {
        int code = 0;
        auto clash = check_clashes(&f, &code, 0);
        // Both are tested, since a closed date or a duty objection gives a code without a listed
        // match.
        if ((clash && clash->count > 0) || code != 0) {
            ++fixture_move_counter;
            // resolve_clash stores the fixture itself, so its result is final here.
            if (code == 20) return resolve_clash(&f, clash.get());
            COMP* object = get_comp_object(f.comp_id);
            if ((f.kind == 1 || f.kind == 9) && object && !object->is_playable(f)) return 0;
            // The fixture gives way at equal rank too. Kind 4 against code 5 moves and is tried
            // again from the start; kind 6 against code 5 stays, and the others move. Reserve
            // matches are dropped instead of moved.
            if (code >= f.kind) {
                if (fix_man_rules_is_reserve_comp(f.comp_id)) return 0;
                rearrange_fixture(&f);
                return add_fixture(f, 0);
            }
            // Stored before the others are placed again, so their clash tests see it and they do
            // not return to the same day.
            if (!insert_fixture(f)) return 0;
            inserted = true;
            for (const FIXTURE& s : items_of(clash.get())) {
                if (fix_man_rules_is_friendly_comp(s.comp_id)) {
                    // The service has the first say in cancelling a friendly; it is removed here
                    // only when that call returns zero.
                    if (!service<FRIENDLY_CALLS>().cancel_friendly_fixture(s, -1)) remove_fixture(s);
                } else if (s.kind == 9) {
                    // Matches of kind 9 are removed without a new date.
                    remove_fixture(s);
                } else if (remove_fixture(s)) {
                    FIXTURE copy = s;
                    rearrange_fixture(&copy);
                    add_fixture(copy, 0);
                    queue_move_news(copy, &f, nullptr);
                }
            }
        }
    }
    // The ten moves are used up and the fixture is stored where the last one left it; that must not be a day
    // on which one of its teams already plays (each move only looks at its own window), so it goes on to the
    // first later day that is free for both.
    if (fixture_move_counter >= 10 && is_unplayed(f)) {
        const auto same_team = [&f](const FIXTURE& s) {
            return (s.home_id == f.home_id && s.home_level == f.home_level) ||
                   (s.home_id == f.away_id && s.home_level == f.away_level) ||
                   (s.away_id == f.home_id && s.away_level == f.home_level) ||
                   (s.away_id == f.away_id && s.away_level == f.away_level);
        };
        // Looks through all parts and groups of the day, not just those of the clash test, and
        // passes over the fixture's own entry.
        const auto team_plays_on = [&](const DATE& date) {
            FIXTURE_MANAGER* holder = manager_for_year(date.year);
            if (!holder) return false;
            for (int part = 0; part < fixture_parts; ++part)
                for (int group = 0; group < holder->group_count_; ++group)
                    if (const BLOB_LIST* list = holder->list_at(date.day, part, group))
                        for (const BLOB_NODE* node = list->head; node; node = node->next)
                            if (node->size == static_cast<std::int16_t>(sizeof(FIXTURE)) &&
                                same_team(*static_cast<const FIXTURE*>(node->item())) &&
                                !same_fixture(*static_cast<const FIXTURE*>(node->item()), f))
                                return true;
            return false;
        };
        DATE date = fixture_date(f);
        // If the team plays on days 100 and 101, the match ends up on 102. The limit of 60 steps
        // ends the search in a crowded calendar.
        for (int step = 0; step < 60 && team_plays_on(date); ++step) date = date.add_days(1);
        set_fixture_date(f, date);
    }
    // These follow-ups run in the manager that holds the match's year. For another year they are
    // left to the nested call at the end, so they do not run twice.
    if (f.year == year_) {
        const std::uint8_t group = get_fixture_group(f);
        register_travel_illness(f);
        if (is_national(f.home_id) && is_national(f.away_id) && is_unplayed(f)) {
            // Matches that are companions themselves are left out, or each would ask for
            // companions of its own.
            const bool companion = is_named(f.comp_id, _B__INTERNATIONAL) || is_named(f.comp_id, UNDER_21_INTERNATIONAL) ||
                                   (f.fixture_flags & 0x03) != 0;
            if (!companion && !(is_international_tournament(f.comp_id) && !fix_man_rules_is_friendly_comp(f.comp_id)))
                service<RESERVE_CALLS>().arrange_companion_internationals(f);
            service<NATIONAL_DUTY_CALLS>().register_fixture(f);
        }
        if (group == 3 || group == 5) make_room_around(f);
    }
    // The clash branch has stored the match already, and adding it again would double it.
    if (inserted) return 1;
    if (f.year == year_) {
        BLOB_LIST* list = list_at(f.day, f.part_of_day, get_fixture_group(f));
        return list && list->add(&f, sizeof f) ? 1 : 0;
    }
    FIXTURE_MANAGER* holder = manager_for_year(f.year);
    if (!holder) {
        REPORT_ERROR();
        return 0;
    }
    // The match may have moved over the turn of the year. The other manager tests it afresh, and 0
    // keeps the move count running.
    return holder->add_fixture(f, 0);
}

// ---- the evening housekeeping --------------------------------------------------------------------------

void FIXTURE_MANAGER::daily_update()
{
    const DATE today = game_state().today;
    const int weekday = today.get_weekday();
    const RESERVE_CALLS& reserves = service<RESERVE_CALLS>();
    // On weekday 2 reserve matches are arranged three days ahead, on weekday 3 for both three days
    // and one day ahead.
    if (weekday == 2 || weekday == 3) {
        const DATE ahead = today.add_days(3);
        reserves.arrange_fixtures(ahead.day, static_cast<std::uint16_t>(ahead.year));
        if (weekday == 3) {
            const DATE next = today.add_days(1);
            reserves.arrange_fixtures(next.day, static_cast<std::uint16_t>(next.year));
        }
    }
    // Move news is kept on the main manager, so a linked one goes there to send it.
    FIXTURE_MANAGER* main = main_ ? this : (linked_ ? linked_ : this);
    if (main->move_news_) {
        NEWS* news = get_news();
        const DATABASE_TABLES& tables = database_tables();
        for (BLOB_NODE* node = main->move_news_->head; node && news; node = node->next) {
            const NEWS_ITEM item = *static_cast<const NEWS_ITEM*>(node->item());
            // Only teams with a level other than 0 get the item. Each receiver is handed a fresh
            // copy, so changes made while sending to one do not reach the other.
            if (item.fields[14] != 0) {
                NEWS_ITEM copy = item;
                news->send_to_club_manager(&copy, tables.clubs.get(item.fields[0]));
            }
            if (item.fields[15] != 0) {
                NEWS_ITEM copy = item;
                news->send_to_club_manager(&copy, tables.clubs.get(item.fields[1]));
            }
        }
        // Emptied even when there is no news store, so old moves do not pile up.
        main->move_news_.reset();
        main->move_news_index_.clear();
    }
    const DATE yesterday = today.subtract_days(1);
    // Yesterday's reserve matches are thinned out on weekdays 5 and 6 unless yesterday was in the
    // old year. A negative id means that the reserve competition was not found.
    if ((weekday == 5 || weekday == 6) && yesterday.year == today.year && RESERVE >= 0) {
        if (FIXTURE_MANAGER* holder = manager_for_year(yesterday.year)) {
            for (int part = 0; part < fixture_parts; ++part)
                for (int group = 0; group < holder->group_count_; ++group) {
                    BLOB_LIST* list = holder->list_at(yesterday.day, part, group);
                    BLOB_NODE* node = list ? list->tail : nullptr;
                    // Walks back from the tail and stops at the first entry that is not a kind 1
                    // reserve match, so only the unbroken run at the end of the list is looked at.
                    while (node) {
                        const auto* s = static_cast<const FIXTURE*>(node->item());
                        if (s->comp_id != RESERVE || s->kind != 1) break;
                        // Read before the node may be removed, as its link cannot be used
                        // afterwards.
                        BLOB_NODE* previous = node->previous;
                        // Matches with a human-managed club on either side are kept.
                        if (!is_human_managed(s->home_id) && !is_human_managed(s->away_id)) list->remove_node(node);
                        node = previous;
                    }
                }
        }
    }
    const CUP_LEG_CALLS& cups = service<CUP_LEG_CALLS>();
    // Runs after the day's moves, so the legs are labelled by their new dates. Entries whose
    // competition has no object are skipped and cleared with the rest.
    for (const LEG_CHECK& leg : get_leg_queue())
        if (get_comp_object(leg.comp_id)) cups.relabel_legs(leg.comp_id, leg.stage_index, leg.round_key, leg.home_id, leg.away_id);
    get_leg_queue().clear();
}
