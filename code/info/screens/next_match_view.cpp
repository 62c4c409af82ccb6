// The Next Match view of the club screen (view 3): a preview of one coming match of the club's side, with
// arrows to the fixtures before and after it, a way into the league progress graph, and a table of facts
// (competition, date, venue, aggregate, the match rules, the last meeting of the two sides, the weather, the
// pitch and the referee) followed by the team news of both sides.
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/past_meetings.h"
#include "code/info/screens/comp_screen.h"
#include "code/info/screens/comp_screen_parts.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/fixtures.h"
#include "code/services/matchday.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/services/transfers.h"
#include "code/services/service_slot.h"

using namespace comp_parts;

namespace {
const COMP_SCREEN_SERVICES& comps() { return service<COMP_SCREEN_SERVICES>(); }
// These action codes come back through next_match_view_event. That function returns 0 for the link
// codes below, whose cells carry a club id, a person id or a packed competition, stage and round.
constexpr std::int32_t action_progress = 29, action_past_meetings = 30, action_previous = 38, action_next = 39;
constexpr std::int32_t link_club = 2005, link_person = 2007, link_competition_round = 2021;
// A person's flags: the marks that move him to a club's reserve side or to a national 'B' squad.
constexpr std::uint8_t person_reserve_mark = 2, person_b_squad_mark = 8;
// The two ends of the range of squad statuses that can bring debut news. A person without a
// contract counts as 0 and so falls outside it.
constexpr int status_key = 1, status_rotation = 3;

// The side's matches from one date to another (both included).
std::vector<COMP_FIXTURE_LINE> side_matches(const CLUB& club, const DATE& from, const DATE& to)
{
    // One day is added because the service's end date is not itself included. The last argument is
    // true while the reserve variable is 0, so each search in this view follows the side being
    // shown.
    return comps().get_club_fixtures(club.id, from, to.add_days(1), sm().get_var(club_var::reserve) == 0);
}

// The shown match as a fixture line: the side's first match on the shown fixture's date.
bool shown_match(const CLUB& club, COMP_FIXTURE_LINE& line)
{
    // Only the date is taken from the stored fixture. The rest is looked up again, which supplies
    // goals, rules and the other fields that move_shown_match doesn't copy. On false, line is left
    // untouched.
    const auto* shown = static_cast<const MATCH_FIXTURE*>(sm().get_var_pointer(club_var::next_match));
    if (!shown) return false;
    const std::vector<COMP_FIXTURE_LINE> found = side_matches(club, shown->date, shown->date);
    if (found.empty()) return false;
    line = found.front();
    return true;
}

// Moves the shown match to the side's last match before it or its first match after it.
bool move_shown_match(const CLUB& club, bool forward)
{
    COMP_FIXTURE_LINE line;
    if (!shown_match(club, line)) return false;
    // The same spans as in add_next_match_view, where they decide whether an arrow is live. The
    // two must agree, or a live arrow could find nothing to move to.
    const int weeks = is_national_team(&club) ? 24 : 8;
    // The shown day is left out on either side, or the search would find the shown match again.
    // From 10 March a club's forward search runs from 11 March to 5 May, both included.
    const std::vector<COMP_FIXTURE_LINE> found =
        forward ? side_matches(club, line.date.add_days(1), line.date.add_weeks(static_cast<std::uint8_t>(weeks)))
                : side_matches(club, line.date.subtract_weeks(static_cast<std::uint8_t>(weeks)), line.date.subtract_days(1));
    if (found.empty()) return false;
    // This relies on the matches coming in date order: the first one after the shown date and the
    // last one before it are the nearest.
    const COMP_FIXTURE_LINE& to = forward ? found.front() : found.back();
    const DATABASE_TABLES& db = database_tables();
    // The fixture is built on the heap and handed over to the screen manager, since shown_match
    // reads it through a pointer in later draws and events. The type must stay MATCH_FIXTURE to
    // suit the cast there.
    auto match = std::make_unique<MATCH_FIXTURE>();
    match->comp_id = to.comp_id;
    match->comp = db.comps.get(to.comp_id);
    match->home = const_cast<CLUB*>(db.clubs.get(to.home));
    match->away = const_cast<CLUB*>(db.clubs.get(to.away));
    match->date = to.date;
    sm().set_var_owned(club_var::next_match, std::move(match));  // the screen's own copy
    return true;
}

// A null label leaves the first column empty, which is how the second and later match rules
// continue under one label.
void text_row(std::int16_t area, int row, const char* label, const char* value)
{
    char text[300];
    if (label) {
        format_message(text, label, "");
        cell(area, 0, row, text, colour_light_grey, 0, 0, 3, 1);
    }
    cell(area, 1, row, value, colour_yellow, 0, 0, 2, 1);
}

// The shown fixture as the weather reads a match.
MATCH_FIXTURE weather_match(const COMP_FIXTURE_LINE& f)
{
    // Unlike the fixture stored by move_shown_match, this one also carries the stadium and the
    // part of the day. The same object serves both the weather and the pitch queries.
    DATABASE_TABLES& db = database_tables();
    MATCH_FIXTURE match;
    match.comp_id = f.comp_id;
    match.comp = db.comps.get(f.comp_id);
    match.stadium = db.stadiums.get(f.stadium);
    match.home = db.clubs.get(f.home);
    match.away = db.clubs.get(f.away);
    match.date = f.date;
    match.part_of_day = f.part_of_day;
    return match;
}

const char* name_entry(const RECORD_TABLE<PERSON_NAME>& table, std::int32_t link)
{
    // A link outside the table, or a name that fills its whole field without a terminating zero,
    // gives an empty string, so the caller can format the result without further checks.
    const PERSON_NAME* name = link >= 0 && link < table.count ? table.get(link) : nullptr;
    return name && strnlen(name->text, sizeof name->text) < sizeof name->text ? name->text : "";
}

// The side's reports of one kind for one person; false when the kind does not hold for him.
bool team_news_kind(int kind, const STAFF& person, const CLUB& side, const COMP_FIXTURE_LINE& f, int days, int unplayed,
                    TEAM_NEWS_LINE& line)
{
    // Kinds 0 to 4 are away on duty, ineligible, suspended, injured and doubtful; any other value
    // is tested as a debut. Each case returns false if it doesn't hold and otherwise leaves its
    // sentence in text, which the shared lines at the end copy into the report.
    DATABASE_TABLES& db = database_tables();
    char name[120], text[300];
    get_staff_name(&person, name, sizeof name, 1);
    switch (kind) {
    case 0: {
        // Someone whose national side is the very side being reported on is not away from it, so
        // this kind never applies to him there.
        if (std::int32_t{person.national_side} == side.id) return false;
        const std::int32_t duty = service<NATIONAL_DUTY_ON_DATE_SERVICES>().get_duty_team(person, f.date);
        const CLUB* with = db.clubs.get(duty);
        if (!with) return false;
        const int language = static_cast<int>(get_language());
        // The first wording needs both a duty team that is not a national team and language 0 or
        // 1; the other cases take the international one.
        if (!is_national_team(with) && (language == 0 || language == 1))
            format_message(text, "%s away playing with %s", name, with->short_name);
        else
            format_message(text, "<%s - Staff Name eg Tomas Wendle> away on international duty with {}<%s Nation Name eg Ireland>{}",
                           with->short_name_attribute, 100, name, with->short_name);
        line.duty = with->id;
        break;
    }
    case 1:
        // Zero from the check means that there is nothing to report.
        if (service<TRANSFER_RULE_SERVICES>().check_player_eligibility(person, f.comp_id) == 0) return false;
        format_message(text, "<%s - Staff Name eg Tomas Wendle> ineligible", name);
        break;
    case 2:
        if (!db.comps.get(f.comp_id) || !service<DISCIPLINE_SERVICES>().is_banned(person, f.comp_id)) return false;
        format_message(text, "<%s - Staff Name eg Tomas Wendle> suspended", name);
        break;
    case 3:
    case 4: {
        INJURY_DAYS injury;
        if (!service<PLAYER_FITNESS_SERVICES>().get_current_injury(person, injury)) return false;
        // The two tests can't both hold, as one needs second_duration above days and the other at
        // or below it. For a match in 5 days, a second_duration of 9 with status 2 means out; 4
        // with to_full_training of 10 means doubtful, since 10 > 8; 4 with 8 gives no report.
        const bool out = service<INJURY_SERVICES>().get_injury_status(person) == 2 && injury.second_duration > days;
        const bool doubtful = injury.second_duration <= days && injury.to_full_training > days + 3;
        if (kind == 3 ? !out : !doubtful) return false;
        char injury_name[100];
        service<INJURY_SERVICES>().current_injury_name(person, injury_name, sizeof injury_name);
        format_message(text,
                       kind == 3 ? "<%s - Staff Name eg Tomas Wendle> out (<%s - Injury type eg broken leg>)"
                                 : "<%s - Staff Name eg Tomas Wendle> doubtful (<%s - Injury type eg broken leg>)",
                       name, injury_name);
        break;
    }
    default: {
        COMP_VIEW_FACTS facts;
        const bool friendly = service<COMP_SCREEN_SERVICES>().get_comp_facts(f.comp_id, facts) && facts.friendly;
        const DATE joined = person.club_joined;
        const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(person, side);
        const int status = contract ? contract->get_squad_status() : 0;
        // All of these must be passed for a debut: a club side, a competition that is not a
        // friendly, fewer than 100 days since joining, a squad status from 1 to 3 and no recorded
        // history at the club. Besides that unplayed must be 1, meaning the shown match is the
        // side's only unplayed one up to its date, or he might make his debut earlier.
        if (is_national_team(&side) || game_state().today.days_since(joined) >= 100 || friendly || unplayed != 1 ||
            status < status_key || status > status_rotation || service<PLAYER_STATS_SERVICES>().club_history_count(person, side.id) != 0)
            return false;
        format_message(text, "<%s - Staff Name eg Tomas Wendle> set for debut", name);
        break;
    }
    }
    line.side = side.id;
    line.person = person.id;
    line.kind = kind;
    line.text = text;
    return true;
}

}  // namespace

// The home side's lines come first, then the away side's. The caller supplies unplayed, the number
// of unplayed matches from today up to and including this one, and it is used for both sides.
std::vector<TEAM_NEWS_LINE> team_news_lines(const COMP_FIXTURE_LINE& f, int unplayed)
{
    DATABASE_TABLES& db = database_tables();
    const int days = f.date.days_since(game_state().today);
    std::vector<TEAM_NEWS_LINE> lines;
    for (const std::int32_t side_id : {f.home, f.away}) {
        const CLUB* side = db.clubs.get(side_id);
        if (!side) continue;
        const bool national = is_national_team(side) != 0;
        std::vector<std::int32_t> reported;
        // The kinds form the outer loop, so a side's news is grouped by kind. It also ranks them:
        // a person is reported once for a side, under the lowest kind that holds, so someone both
        // suspended and injured appears only as suspended.
        for (int kind = 0; kind < 6; ++kind) {
            for (std::size_t place = 0; place < sizeof side->squad / sizeof side->squad[0]; ++place) {
                const std::int32_t link = side->squad[place];  // a packed field: read by value
                const STAFF* person = db.staff.get(link);
                // Squad places without a staff record are passed over, as are people who already
                // have a line for this side.
                if (!person || std::find(reported.begin(), reported.end(), +person->id) != reported.end()) continue;
                const std::uint8_t flags = person->flag_bits;
                // These people get no news of any kind. The mark that counts depends on the side:
                // a national team looks at the 'B' squad mark and a club at the reserve mark.
                if (service<CONTRACT_MANAGER_SERVICES>().has_loan_contract(*person) ||
                    service<TRANSFER_RULE_SERVICES>().needs_work_permit(*person, *side, 0) ||
                    (flags & (national ? person_b_squad_mark : person_reserve_mark)))
                    continue;
                TEAM_NEWS_LINE line;
                if (!team_news_kind(kind, *person, *side, f, days, unplayed, line)) continue;
                // The heading waits for the first report, so a side without news gets none. It
                // sets no person, and add_next_match_view knows a heading by a person below 0.
                if (reported.empty()) {
                    TEAM_NEWS_LINE heading;
                    heading.side = side->id;
                    char text[200];
                    format_message(text, "  {}<%s - Team Name eg Arsenal>{} News", side->short_name_attribute, 100, side->short_name);
                    heading.text = text;
                    lines.push_back(std::move(heading));
                }
                reported.push_back(std::int32_t{person->id});
                lines.push_back(std::move(line));
            }
        }
    }
    return lines;
}

// The number of rows varies from one to three: the weather is always there, the pitch only on the
// day of the match, and the referee only when his record is found.
std::vector<std::pair<std::string, std::string>> match_condition_rows(const COMP_FIXTURE_LINE& f)
{
    std::vector<std::pair<std::string, std::string>> rows;
    const int days = f.date.days_since(game_state().today);
    char label[100], value[300];
    format_message(label, days == 0 ? "  Weather" : "  Weather Forecast");
    const WEATHER_SERVICES& weather = service<WEATHER_SERVICES>();
    const MATCH_FIXTURE match = weather_match(f);
    const MATCH_WEATHER conditions = weather.get_fixture_weather(match);
    // The forecast reaches 13 days ahead; from 14 days on the row stays but reads as unknown.
    if (days < 14) weather.weather_text(conditions, value, sizeof value);
    else format_message(value, "Unknown<%s - COMMENT - conditions>", "");
    rows.emplace_back(label, value);
    if (days == 0) {
        format_message(label, "  Pitch Condition");
        weather.pitch_condition_text(weather.get_match_conditions(match), value, sizeof value);
        rows.emplace_back(label, value);
    }
    // A negative referee link means that none is set, and it is tested before the table is asked.
    if (const OFFICIAL* referee = f.referee >= 0 ? database_tables().officials.get(f.referee) : nullptr) {
        const DATABASE_TABLES& db = database_tables();
        const char* first = name_entry(db.first_names, referee->first_name);
        const char* second = name_entry(db.second_names, referee->second_name);
        const int strictness = service<MATCH_DAY_SERVICES>().referee_strictness(f.referee);
        const char* format = "%s %s";
        // The word in brackets is added for database language 0 alone. A strictness of 20 gives
        // Harsh, 15 to 19 Strict and below 6 Lenient, while 6 to 14 leaves the plain name. The
        // test for 20 has to come first, because 20 is also above 14.
        if (get_database_language() == 0) {
            if (strictness == 20) format = "%s %s (Harsh)";
            else if (strictness > 14) format = "%s %s (Strict)";
            else if (strictness < 6) format = "%s %s (Lenient)";
        }
        format_message(value, format, first, second);
        format_message(label, "  Referee");
        rows.emplace_back(label, value);
    }
    return rows;
}

// The lines follow the order in which the rules come into play, from ninety minutes through extra
// time and shoot-outs to a replay or a win by seeding, with the substitutes last.
std::vector<std::string> match_rules_lines(const COMP_FIXTURE_LINE& f, const char* home_name, const char* away_name)
{
    std::vector<std::string> lines;
    char text[300];
    auto add = [&](const char* format) {
        // The one buffer is used for each line in turn; this works because the vector stores a
        // string of its own.
        format_message(text, format, "");
        lines.emplace_back(text);
    };
    // Added without a condition, so the result is never empty and the caller always has a first
    // line to set its label against.
    add("No player restrictions");
    // Recognised by a round code from 1 to 999 that ends in 4: 24 counts as a second leg, 25 and
    // 1024 do not.
    const bool second_leg = f.round_code > 0 && f.round_code < 1000 && f.round_code % 10 == 4;
    if (second_leg && !(f.rules & fixture_no_away_goals) && !(f.rules & fixture_away_goals_in_extra_time))
        add("Away goals used if scores are level after ninety minutes");
    // Counts the means of settling the match listed so far, which selects the wording of the next
    // one. With extra time and a penalty shoot-out, the count is 1 at the second, so it reads
    // "still level" and not "after ninety minutes". The away goals lines don't add to it.
    int deciders = 0;
    if (f.rules & fixture_extra_time) {
        add((f.rules & fixture_golden_goal) ? "Golden goal extra time played if scores are level after ninety minutes"
                                            : "Extra time played if scores are level after ninety minutes");
        deciders = 1;
    }
    // Extra time must be in force as well, since the rule is applied at its end.
    if (second_leg && (f.rules & fixture_away_goals_in_extra_time) && (f.rules & fixture_extra_time))
        add("Away goals used if scores are level after extra time");
    if (f.rules & fixture_quick_shootout) {
        add(deciders ? "Penalty shoot-out if scores are still level" : "Penalty shoot-out if scores are level after ninety minutes");
        ++deciders;
    }
    if (f.rules & fixture_played_shootout) {
        add(deciders ? "US-style shoot-out if scores are still level" : "US-style shoot-out if scores are level after ninety minutes");
        ++deciders;
    }
    if (f.replay_if_level) {
        add(deciders ? "Match replayed if scores are still level" : "Match replayed if scores are level after ninety minutes");
        ++deciders;
    }
    // Bit 0x0800 gives the win to the home side and 0x1000 to the away side. They are tested
    // separately and leave the count alone, so both lines would share the same wording.
    for (const auto& [flag, name] : {std::pair<std::uint16_t, const char*>{0x0800, home_name}, {0x1000, away_name}}) {
        if (!(f.rules & flag)) continue;
        format_message(text,
                       deciders ? "{}<%s - team>{} win if scores are still level, due to higher seeding"
                                : "{}<%s - team>{} win if scores are level after ninety minutes, due to higher seeding",
                       0, 100, name);
        lines.emplace_back(text);
    }
    // Two numbers share the field: the low four bits hold the substitutes named and the bits above
    // them those that may be used. A value of 0x35 gives 5 named and at most 3 used.
    format_message(text, "<%d - subs named> subs named, maximum <%d - subs used> used", f.substitutes & 0xF, f.substitutes >> 4);
    lines.emplace_back(text);
    return lines;
}

// Builds the page from top to bottom with one running row counter, as the aggregate, rules,
// conditions and news take up a varying number of rows. Anything inserted must advance that
// counter too.
void add_next_match_view(int top, int bottom)
{
    const CLUB* club = database_tables().clubs.get(sm().get_var(club_var::club));
    if (!club) {
        REPORT_ERROR();
        return;
    }
    const bool national = is_national_team(club) != 0;
    COMP_FIXTURE_LINE f;
    char text[300], value[300];
    // Without a match to show, one message takes the place of the whole view, worded for the first
    // side, the 'B' international side or the reserves.
    if (!shown_match(*club, f)) {
        const char* none = !sm().get_var(club_var::reserve) ? "There are no forthcoming matches to be played."
                           : national ? "There are no forthcoming 'B' international matches to be played."
                                      : "There are no forthcoming reserve matches to be played.";
        format_message(text, none);
        text_box(top, bottom, text);
        return;
    }
    const DATE today = game_state().today;
    // Keep these spans equal to those in move_shown_match, which carries out what the arrows
    // offer.
    const int weeks = national ? 24 : 8;
    const std::vector<COMP_FIXTURE_LINE> before =
        side_matches(*club, f.date.subtract_weeks(static_cast<std::uint8_t>(weeks)), f.date.subtract_days(1));
    const std::vector<COMP_FIXTURE_LINE> after = side_matches(*club, f.date.add_days(1), f.date.add_weeks(static_cast<std::uint8_t>(weeks)));
    char word[50], back[100], forward[100];
    format_message(word, "Date");
    std::snprintf(back, sizeof back, "<< %s", word);
    std::snprintf(forward, sizeof forward, "%s >>", word);
    const char* const texts[2] = {back, forward};
    // The back arrow is live only if the match before is still unplayed, marked by home goals of
    // -1, so the preview doesn't step back into results. The forward arrow needs just a later
    // match.
    const bool live[2] = {!before.empty() && before.back().home_goals == -1, !after.empty()};
    const std::int32_t actions[2] = {action_previous, action_next};
    add_arrow_strip(110, top, 360, texts, live, actions);
    AREA_REQUEST strip;
    strip.y1 = static_cast<std::int16_t>(top), strip.y2 = static_cast<std::int16_t>(top + 20);
    strip.columns = 2;
    strip.flags = 0x1;
    strip.x1 = 530, strip.x2 = 780;
    const std::int16_t buttons = sm().add_area(strip);
    COMP_VIEW_FACTS facts;
    // The conditions match those of open_league_progress_for_fixture, so the button is offered
    // only where that function would accept the fixture. The call also fills facts, which is read
    // again below for the competition link.
    const bool league = comps().get_comp_facts(f.comp_id, facts) && !facts.reserve &&
                        (comps().team_place(f.comp_id, f.stage_index, f.home) >= 0 || comps().team_place(f.comp_id, f.stage_index, f.away) >= 0);
    if (league) {
        format_message(text, "Progress");
        sm().add_cell_button(buttons, 0, 0, box_opaque_raised, static_cast<std::int16_t>(colour_navy), text_centred, 1,
                             static_cast<std::int16_t>(colour_white), text, action_progress, 0);
    }
    format_message(text, "Past Meetings");
    sm().add_cell_button(buttons, 1, 0, box_opaque_raised, static_cast<std::int16_t>(colour_navy), text_centred, 1,
                         static_cast<std::int16_t>(colour_white), text, action_past_meetings, 0);

    const DATABASE_TABLES& db = database_tables();
    const bool home = f.home == club->id;
    const CLUB* opponent = db.clubs.get(home ? f.away : f.home);
    if (opponent) {
        // Arguments for format_message come in two groups: first the values for the {} marks in
        // order, then those for the marks in angle brackets. Here the attribute and 100 go around
        // the name, which follows them.
        format_message(text, home ? "{}<%s - club>{} (Home)" : "{}<%s - club>{} (Away)", opponent->short_name_attribute, 100,
                       opponent->short_name);
        sm().add_button(110, top + 25, 780, top + 60, 0, 0, 12, 3, static_cast<std::int16_t>(colour_yellow), text, link_club, opponent->id);
    }

    static const std::uint8_t widths[2] = {3, 5};
    const std::int16_t area = add_table_area(top + 65, bottom, 2, widths, visible_rows(bottom - top - 81, 3));
    int row = 0;
    std::snprintf(text, sizeof text, "%s", f.name);
    // Friendlies and reserve competitions show their name without a link.
    const bool linked = facts.comp_id >= 0 && !facts.friendly && !facts.reserve;
    // The link packs three numbers into one: the round in the low 11 bits, the stage in the next
    // 11 and the competition above them. Competition 3, stage 2 and round 24 give 12582912 + 4096
    // + 24 = 12587032. The masks keep a large code from spilling into its neighbour.
    cell(area, 0, row++, text, colour_orange, linked ? link_competition_round : 0,
         f.comp_id * (1 << 22) + (f.stage_code & 0x7FF) * (1 << 11) + (f.round_code & 0x7FF), 3, 1);
    // Leaves an empty row between the competition and the facts.
    ++row;
    char date[100];
    f.date.format_weekday_day_month(date, sizeof date, 255);
    const int days = f.date.days_since(today);
    if (days == 0) format_message(value, "{}<%s - date> (today)", 100, date);
    else if (days == 1) format_message(value, "{}<%s - date> (tomorrow)", 100, date);
    else format_message(value, "{}<%s - date> (<%d - days> days)", 100, date, days);
    text_row(area, row++, "  Date", value);
    const STADIUM* stadium = db.stadiums.get(f.stadium);
    const CITY* city = stadium ? db.cities.get(stadium->city) : nullptr;
    // The city is added only when its record is found, and without a stadium record the venue
    // reads as unknown.
    if (stadium && city) std::snprintf(value, sizeof value, "%s, %s", stadium->name, city->name);
    else if (stadium) std::snprintf(value, sizeof value, "%s", stadium->name);
    else format_message(value, "Unknown<%s - COMMENT - venue>", "");
    text_row(area, row++, "  Venue", value);
    const CLUB* home_club = db.clubs.get(f.home);
    const CLUB* away_club = db.clubs.get(f.away);
    // A negative home aggregate means there is none to show. Both clubs are needed because the
    // texts below read their names directly.
    if (f.home_aggregate >= 0 && home_club && away_club) {
        // The leader is named first with his own score first, so 1 for the home side and 3 for the
        // away side reads as the away side leading 3-1.
        if (f.home_aggregate == f.away_aggregate)
            format_message(value, "<%d - home score>-<%d - away score> on aggregate", f.home_aggregate, f.away_aggregate);
        else if (f.home_aggregate > f.away_aggregate)
            format_message(value, "{}<%s - team>{} lead <%d - score>-<%d - opposition score> on aggregate",
                           home_club->short_name_attribute, 100, home_club->short_name, f.home_aggregate, f.away_aggregate);
        else
            format_message(value, "{}<%s - team>{} lead <%d - score>-<%d - opposition score> on aggregate",
                           away_club->short_name_attribute, 100, away_club->short_name, f.away_aggregate, f.home_aggregate);
        text_row(area, row++, "  Aggregate", value);
    }
    const std::vector<std::string> rules =
        match_rules_lines(f, home_club ? home_club->short_name : "", away_club ? away_club->short_name : "");
    // Only the first rule carries the label; the others pass null and line up beneath it.
    for (std::size_t k = 0; k < rules.size(); ++k) text_row(area, row++, k == 0 ? "  Match Rules" : nullptr, rules[k].c_str());
    COMP_FIXTURE_LINE meeting;
    if (opponent && comps().find_last_meeting(club->id, opponent->id, sm().get_var(club_var::reserve) == 0, meeting)) {
        const CLUB* a = db.clubs.get(meeting.home);
        const CLUB* b = db.clubs.get(meeting.away);
        char result[40], when[60];
        // A score after extra time replaces the one at ninety minutes when there is one: goals of
        // 1-1 with extra values of 2-1 show as 2-1. A negative home_extra means there is none, and
        // it decides for both numbers.
        std::snprintf(result, sizeof result, "%d-%d", meeting.home_extra >= 0 ? meeting.home_extra : meeting.home_goals,
                      meeting.home_extra >= 0 ? meeting.away_extra : meeting.away_goals);
        meeting.date.format_short_numeric(when, sizeof when, 255);
        // Either club's record may be missing, in which case its name is left empty and its
        // attribute is 0.
        format_message(value, "{}<%s - home club>{} <%s - result> {}<%s - away club>{}, <%s - fixture> {}<%s - date>",
                       a ? a->short_name_attribute : 0, 100, b ? b->short_name_attribute : 0, 100, 100, a ? a->short_name : "",
                       result, b ? b->short_name : "", meeting.name, when);
    } else {
        std::snprintf(value, sizeof value, "-");
    }
    text_row(area, row++, "  Last Meeting", value);
    for (const auto& [label, condition] : match_condition_rows(f)) {
        cell(area, 0, row, label.c_str(), colour_light_grey, 0, 0, 3, 1);
        cell(area, 1, row++, condition.c_str(), colour_yellow, 0, 0, 2, 1);
    }
    // Team news belongs to the first side's view only, so a reserve or 'B' view ends here.
    if (sm().get_var(club_var::reserve)) return;
    int unplayed = 0;
    // Counts the shown match as well, as both dates are included. With unplayed matches in 2 and 6
    // days and the later one shown, the count is 2, so no debut is announced for it.
    for (const COMP_FIXTURE_LINE& coming : side_matches(*club, today, f.date)) unplayed += coming.home_goals == -1;
    for (const TEAM_NEWS_LINE& news : team_news_lines(f, unplayed)) {
        // Headings go in the first column and link to the club; reports go in the second and link
        // to the person.
        if (news.person < 0) cell(area, 0, row++, news.text.c_str(), colour_light_grey, link_club, news.side, 3, 1);
        else cell(area, 1, row++, news.text.c_str(), colour_yellow, link_person, news.person, 2, 1);
    }
}

// Returns 0 when the object is not one of this view's buttons or when its action can't be carried
// out, so the page is rebuilt or left only after something has changed.
std::int32_t next_match_view_event(std::int16_t object)
{
    const CLUB* club = database_tables().clubs.get(sm().get_var(club_var::club));
    const std::int32_t action = sm().get_object_action(object);
    if (!club || object == -1) return 0;
    // The move replaces the stored fixture, and the rebuild then draws the view around the new
    // one.
    if (action == action_previous || action == action_next)
        return move_shown_match(*club, action == action_next) ? event_result::rebuild : 0;
    if (action == action_progress) {
        COMP_FIXTURE_LINE f;
        // The order matters: shown_match fills the fixture line that the second call reads.
        return shown_match(*club, f) && open_league_progress_for_fixture(f) ? event_result::new_screen : 0;
    }
    if (action == action_past_meetings) {
        COMP_FIXTURE_LINE f;
        if (!shown_match(*club, f)) return 0;
        // The side is fetched again because the pointer above is const and the other screen is
        // given ones that are not.
        CLUB* side = database_tables().clubs.get(club->id);
        CLUB* opponent = database_tables().clubs.get(f.home == club->id ? f.away : f.home);
        return open_past_meetings_screen(side, opponent, sm().get_var(club_var::reserve)) ? event_result::new_screen : 0;
    }
    return 0;
}
