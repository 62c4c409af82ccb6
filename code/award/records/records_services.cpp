/*
 * Passes calls from the service interfaces on to the staff records, club records, club histories,
 * award manager and hall of fame. The running object is looked up again on each call that needs
 * one, so the adapters keep no pointer that could go stale when a game ends or another starts.
 * Event calls are dropped when that object is null, while queries answer false, 0, -1 or an empty
 * list. History queries copy values out of temporary lists into plain lines, so callers never hold
 * pointers into the record chains.
 */
#include "code/award/records/records_services.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <cstring>

#include "base/comp_text.h"
#include "base/blob_list.h"
#include "base/date.h"
#include "code/award/award.h"
#include "code/award/award_manager.h"
#include "code/award/award_shortlist.h"
#include "code/award/records/club_history.h"
#include "code/award/records/club_records.h"
#include "code/award/records/hall_of_fame.h"
#include "code/award/records/staff_records.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/database/records/database_tables.h"

namespace {

// The running game's record of a club handed over as const (the events change its reputation).
CLUB* club_record(const CLUB& club) { return database_tables().clubs.get(club.id); }
// Gives the database row of a competition, which the staff records' events take. The history code
// needs the COMP object instead and gets it from get_comp_object.
const CLUB_COMP* comp_record(std::int32_t id) { return database_tables().comps.get(id); }

}  // namespace

void STAFF_RECORD_ANSWERS::add_cup_winners(const CLUB& club, const FIXTURE* f, const MATCH_STATS_BLOCK* s) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->add_cup_winners(club_record(club), f, s);
}
void STAFF_RECORD_ANSWERS::add_cup_runners_up(const CLUB& club, const FIXTURE* f, const MATCH_STATS_BLOCK* s) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->add_cup_runners_up(club_record(club), f, s);
}
void STAFF_RECORD_ANSWERS::add_cup_third_place(const CLUB& club, const FIXTURE* f, const MATCH_STATS_BLOCK* s) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->add_cup_third_place(club_record(club), f, s);
}
void STAFF_RECORD_ANSWERS::add_qualification(const CLUB& club, std::int32_t comp, std::int16_t stage, std::int16_t round,
                                             std::uint8_t progress) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->add_qualification(club_record(club), comp_record(comp), stage, round, progress);
}
void STAFF_RECORD_ANSWERS::add_knocked_out(const CLUB& club, std::int32_t comp, std::int16_t stage, std::int16_t round,
                                           std::uint8_t progress) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->add_knocked_out(club_record(club), comp_record(comp), stage, round, progress);
}
// The progress argument is left unnamed and dropped, because the staff records keep only the
// competition and stage for this event.
void STAFF_RECORD_ANSWERS::add_failed_to_qualify(const CLUB& club, std::int32_t comp, std::int16_t stage, std::uint8_t) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->add_failed_to_qualify(club_record(club), comp_record(comp), stage);
}
void STAFF_RECORD_ANSWERS::add_job_change(const STAFF& manager, const CLUB& club, int change) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->add_job_change(&manager, &club, change);
}
// The last argument, {}, is a default value that this interface gives callers no way to set.
void STAFF_RECORD_ANSWERS::add_transfer(const STAFF& person, const CLUB* seller, const CLUB* buyer, std::int32_t fee, int job) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->add_transfer(person, seller, buyer, fee, job, {});
}
void STAFF_RECORD_ANSWERS::add_loan(const STAFF& person, const CLUB* lending, const CLUB* receiving) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->add_loan(person, lending, receiving);
}
void STAFF_RECORD_ANSWERS::add_first_cap(const STAFF& person, const CLUB& opponent) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->add_first_cap(&person, &opponent);
}
void STAFF_RECORD_ANSWERS::begin_entry_stretch() const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->begin_entry_stretch();
}
void STAFF_RECORD_ANSWERS::end_entry_stretch() const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->end_entry_stretch();
}
// False also covers the case of no staff records, so a caller cannot tell it apart from a manager
// who was not dismissed.
bool STAFF_RECORD_ANSWERS::was_dismissed_by_club(const STAFF& manager, const CLUB& club, int days, bool sacked_only) const
{
    const STAFF_RECORDS* r = get_staff_records();
    return r && r->was_dismissed_by_club(manager, club, days, sacked_only);
}
void STAFF_RECORD_ANSWERS::clear_staff_history(const STAFF& person) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->clear_staff_history(&person);
}
void STAFF_RECORD_ANSWERS::reset_manager_career(const STAFF& person) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->reset_manager_career(&person);
}
void STAFF_RECORD_ANSWERS::reset_career_slot(const NON_PLAYER& record) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->reset_career_slot(&record);
}
// Copies the manager's career totals out of the staff records. When there are no records or no
// career for him, it returns false and leaves out as the caller passed it, so the result must be
// tested before the figures are read.
bool STAFF_RECORD_ANSWERS::get_career_figures(const STAFF& manager, CAREER_FIGURES& out) const
{
    STAFF_RECORDS* r = get_staff_records();
    const MANAGER_CAREER* c = r ? r->get_manager_career(&manager, 0) : nullptr;
    if (!c) return false;
    out.games = c->games;
    out.wins = c->wins;
    out.draws = c->draws;
    out.defeats = c->defeats;
    out.cups_won = c->cups_won;
    out.leagues_won = c->leagues_won;
    out.awards_won = c->awards_won;
    // A club of -1 marks a job span that was never filled, and its dates are not looked at. It
    // gives -1 rather than 0 because 0 is a real length: a job that starts and ends on the same
    // day.
    const auto days = [](const JOB_SPAN& span) {
        return span.club == -1 ? -1 : static_cast<int>(DATE(span.end).days_since(DATE(span.start)));
    };
    out.longest_job_days = days(c->longest_job);
    out.shortest_job_days = days(c->shortest_job);
    return true;
}

void CLUB_HISTORY_ANSWERS::add_season_history(std::int32_t comp_id) const
{
    if (CLUB_HISTORY* h = get_club_history()) h->add_season_history(get_comp_object(comp_id));
}

void LEAGUE_RECORD_ANSWERS::add_league_champions(const CLUB& club, const CLUB_COMP* league) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->add_league_champions(club_record(club), league);
}
void LEAGUE_RECORD_ANSWERS::add_promotion(const CLUB& club, const CLUB_COMP* league, int percent) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->add_promotion(club_record(club), league, percent);
}
void LEAGUE_RECORD_ANSWERS::add_relegation(const CLUB& club, const CLUB_COMP* league) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->add_relegation(club_record(club), league);
}
// Feeds the staff records' league positions. The club records take theirs separately through
// update_league_records, so calling one does not update the other.
void LEAGUE_RECORD_ANSWERS::record_final_league_positions(COMP& league) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->add_league_positions(league);
}
void LEAGUE_RECORD_ANSWERS::add_season_history(COMP& league) const
{
    if (CLUB_HISTORY* h = get_club_history()) h->add_season_history(&league);
}
void LEAGUE_RECORD_ANSWERS::add_qualification(const CLUB& club, const CLUB_COMP* comp, int caption_code, int round_code,
                                              int value) const
{
    // The caption code is narrowed to 16 bits to fit the staff records' stage argument, so it must
    // lie within -32768 to 32767.
    if (STAFF_RECORDS* r = get_staff_records())
        r->add_qualification(club_record(club), comp, static_cast<std::int16_t>(caption_code), round_code, value);
}
// This interface carries no progress value for a knockout, so the staff records are given a fixed
// 0 in its place.
void LEAGUE_RECORD_ANSWERS::add_knocked_out(const CLUB& club, const CLUB_COMP* comp, int caption_code, int round_code) const
{
    if (STAFF_RECORDS* r = get_staff_records())
        r->add_knocked_out(club_record(club), comp, static_cast<std::int16_t>(caption_code), round_code, 0);
}

void RECORD_DAY_ANSWERS::award_daily_update(const DATE& today) const
{
    if (AWARD_MANAGER* awards = get_award_manager()) awards->daily_update(today);
}

void RECORD_DAY_ANSWERS::staff_records_daily_update(const DATE& today) const
{
    if (STAFF_RECORDS* r = get_staff_records()) r->daily_update(today);
}

int HALL_OF_FAME_ANSWERS::table_caption(int code, char* out, int length, int short_form) const
{
    // The buffer is emptied before the other tests, so a refused call leaves an empty caption and
    // not old text.
    if (out && length > 0) out[0] = '\0';
    // Buffers under 50 bytes are refused outright: with length 49 the caller gets an empty string
    // and 0. Valid codes run from 0 to 27.
    if (!out || length < 50 || code < 0 || code >= hall_of_fame_categories) return 0;
    return get_hall_of_fame_category_name(code, out, length, short_form);
}

// Turns a menu position into a category code through the sorted list for short names. A position
// outside 0 to 27 comes back unchanged, which keeps the array index in range.
int HALL_OF_FAME_ANSWERS::table_in_menu_order(int place) const
{
    if (place < 0 || place >= hall_of_fame_categories) return place;
    return get_sorted_hall_of_fame_categories(1)[static_cast<std::size_t>(place)];
}

int HALL_OF_FAME_ANSWERS::get_entry(int code, int rank, HALL_OF_FAME_ROW& out) const
{
    const HALL_OF_FAME* hall = get_hall_of_fame();
    HALL_OF_FAME_ENTRY entry;
    // The order matters: the null test and the range tests come before the lookup, and entry holds
    // nothing usable until the lookup succeeds. On this path out is not touched.
    if (!hall || code < 0 || code >= hall_of_fame_categories || rank < 0 || rank >= hall_of_fame_places ||
        !hall->get_entry(code, rank, entry))
        return 0;
    out = HALL_OF_FAME_ROW{};
    // The precision stops the read at the end of the 50-byte field, so a name that fills it
    // without a terminating zero is still copied correctly. snprintf then cuts the text to the
    // row's own size and terminates it.
    std::snprintf(out.name, sizeof out.name, "%.*s", static_cast<int>(sizeof entry.name), entry.name);
    std::snprintf(out.second, sizeof out.second, "%.*s", static_cast<int>(sizeof entry.club_and_nation), entry.club_and_nation);
    out.time_stamp = entry.time_stamp;
    out.points = static_cast<std::int32_t>(entry.score);
    // A score of 0 marks an empty place. The row has been filled by then, but the answer is still
    // 0, so callers should go by the result and not by whether out changed.
    return entry.score != 0 ? 1 : 0;
}

int HALL_OF_FAME_ANSWERS::export_text(const char* path) const
{
    const HALL_OF_FAME* hall = get_hall_of_fame();
    return hall ? hall->save_as_text(path) : 0;
}

// The 0 is check_only, so entries are really merged into the running table. check_file is the call
// that only tests a file.
int HALL_OF_FAME_ANSWERS::merge_file(const char* path) const
{
    HALL_OF_FAME* hall = get_hall_of_fame();
    return hall ? hall->merge_file(path, 0) : 0;
}

int HALL_OF_FAME_ANSWERS::check_file(const char* path) const { return check_hall_of_fame_file(path); }

int HALL_OF_FAME_ANSWERS::save_to_disk() const
{
    HALL_OF_FAME* hall = get_hall_of_fame();
    return hall ? hall->save_to_disk() : 0;
}

std::int32_t RECORD_DAY_ANSWERS::first_award(std::int32_t nation) const { return first_award_definition(nation); }

int RECORD_DAY_ANSWERS::award_nomination_count(std::int32_t set_index, std::int32_t award_index) const
{
    // The leading :: is needed. Without it the name would find this member function first, and the
    // call would recurse without end.
    return ::award_nomination_count(set_index, award_index);
}

std::int32_t RECORD_DAY_ANSWERS::award_of_comp(std::int32_t comp) const
{
    const AWARD_MANAGER* manager = get_award_manager();
    // The condition covers both tests, so a negative competition id never reaches the search and
    // the method answers -1, as it does when no award belongs to the competition.
    const AWARD* award = manager && comp >= 0 ? manager->find_award_by_comp(comp) : nullptr;
    return award ? award->definition_id() : -1;
}

namespace {

// The shortlist of the award the manager picked the person for, while he may still vote in it.
AWARD_SHORTLIST* open_vote(const STAFF& manager, const STAFF& person)
{
    const AWARD_MANAGER* awards = get_award_manager();
    // A negative slot means the manager has no place among the human voters, so no vote can be
    // open to him.
    if (!awards || human_vote_slot(manager) < 0) return nullptr;
    const AWARD* award = awards->get_vote_invitation(&manager, person);
    // The kind is checked before the cast because only a YEAR_AWARD has the shortlist read here;
    // casting another kind of award would be undefined behaviour.
    AWARD_SHORTLIST* shortlist = award && award->kind() == AWARD_KIND::year ? static_cast<const YEAR_AWARD*>(award)->shortlist() : nullptr;
    // A stored vote of -1 means the manager has not voted yet. Any other value closes the vote to
    // him.
    return shortlist && shortlist->get_vote(manager) == -1 ? shortlist : nullptr;
}

}  // namespace

bool RECORD_DAY_ANSWERS::vote_offered(const STAFF& manager, const STAFF& person) const { return open_vote(manager, person) != nullptr; }

// Runs the same tests as vote_offered again instead of relying on an earlier answer. If the
// manager's vote has been used in the meantime, this returns false without reaching add_vote.
bool RECORD_DAY_ANSWERS::cast_vote(const STAFF& manager, const STAFF& person) const
{
    AWARD_SHORTLIST* shortlist = open_vote(manager, person);
    return shortlist && shortlist->add_vote(manager, person);
}

void LEAGUE_RECORD_ANSWERS::offer_player_club_totals(const STAFF& person, const CLUB& club, int appearances, int goals) const
{
    if (CLUB_RECORDS* r = get_club_records()) r->set_career_totals(&person, &club, appearances, goals);
}

void LEAGUE_RECORD_ANSWERS::update_league_records(COMP& league, int season_end) const
{
    if (CLUB_RECORDS* r = get_club_records()) r->process_league_positions(league, season_end);
}

bool LEAGUE_RECORD_ANSWERS::is_record_fee(const CLUB& buyer, std::int32_t fee, int strict) const
{
    CLUB_RECORDS* r = get_club_records();
    return r && r->is_record_fee(buyer, fee, strict);
}

void LEAGUE_RECORD_ANSWERS::add_transfer_fee(const STAFF& player, const CLUB& buyer, std::int32_t fee, int part_exchange) const
{
    if (CLUB_RECORDS* r = get_club_records()) r->add_transfer_fee(player, buyer, fee, part_exchange);
}

void LEAGUE_RECORD_ANSWERS::add_transfer_totals(std::int32_t fee, const CLUB* paying, const CLUB* receiving) const
{
    if (CLUB_RECORDS* r = get_club_records()) r->add_transfer_totals(fee, paying, receiving);
}

void RECORD_DAY_ANSWERS::issue_record_news() const
{
    if (CLUB_RECORDS* r = get_club_records()) r->issue_record_news();
}

// The name lookups are static in CLUB_RECORDS, so scope and record names can be had even when no
// club records are running.
int CLUB_RECORD_TEXT_ANSWERS::get_scope_name(int scope, char* out, int length) const
{
    return CLUB_RECORDS::get_scope_name(scope, out, length);
}

int CLUB_RECORD_TEXT_ANSWERS::get_record_name(int kind, char* out, int length) const
{
    return CLUB_RECORDS::get_record_name(kind, out, length);
}

int CLUB_RECORD_TEXT_ANSWERS::get_club_record_text(const CLUB& club, int scope, int kind, COMP_TEXT& text) const
{
    CLUB_RECORDS* r = get_club_records();
    return r ? r->get_club_record_text(&club, scope, kind, &text) : 0;
}

// Fills one text per season for a single kind of record and returns how many rows were written.
// The caller owns both arrays, and each must have room for most elements.
int CLUB_RECORD_TEXT_ANSWERS::get_record_table_texts(const CLUB& club, int kind, int most, std::int16_t* seasons,
                                                     COMP_TEXT* texts) const
{
    CLUB_RECORDS* r = get_club_records();
    if (!r || !seasons || !texts || most <= 0) return 0;
    int count = 0;
    const std::unique_ptr<CLUB_RECORD_HISTORY_ENTRY[]> table = r->get_record_table(&club, &count);
    if (!table) return 0;
    // With 12 seasons stored and most at 10, ten rows are written. With 3 stored, only elements 0
    // to 2 are written and the rest of the arrays stay as they were.
    const int shown = std::min(count, most);
    for (int i = 0; i < shown; ++i) {
        seasons[i] = table[static_cast<std::size_t>(i)].season;
        const CLUB_RECORD_SET set = table[static_cast<std::size_t>(i)].records;
        r->get_record_text(&club, &set, kind, &texts[i]);
    }
    return shown;
}

std::vector<CLUB_LEAGUE_SEASON_LINE> CLUB_HISTORY_QUERY_ANSWERS::league_seasons(const CLUB& club) const
{
    std::vector<CLUB_LEAGUE_SEASON_LINE> lines;
    const CLUB_HISTORY* history = get_club_history();
    // The list belongs to this call and is freed on return, which is why each node's values are
    // copied into lines.
    const std::unique_ptr<BLOB_LIST> list = history ? history->get_league_history(&club) : nullptr;
    if (!list) return lines;
    for (const BLOB_NODE* node = list->head; node; node = node->next) {
        // The size test must come before the copy: a node of another size is skipped, so memcpy
        // cannot read past its data.
        if (node->size != static_cast<std::int16_t>(sizeof(CLUB_LEAGUE_HISTORY))) continue;
        CLUB_LEAGUE_HISTORY e;
        // Copying the bytes into a local avoids reading the struct in place, where the node's data
        // might not be suitably aligned.
        std::memcpy(&e, node->item(), sizeof e);
        CLUB_LEAGUE_SEASON_LINE line;
        line.comp_id = e.comp_id;
        line.year = e.season_year;
        line.position = e.position;
        line.played = e.played;
        line.won = e.won;
        line.drawn = e.drawn;
        line.lost = e.lost;
        line.goals_for = e.goals_for;
        line.goals_against = e.goals_against;
        line.points = e.points;
        lines.push_back(line);
    }
    return lines;
}

std::vector<CLUB_CUP_RUN_LINE> CLUB_HISTORY_QUERY_ANSWERS::cup_runs(const CLUB& club) const
{
    std::vector<CLUB_CUP_RUN_LINE> lines;
    const CLUB_HISTORY* history = get_club_history();
    const std::unique_ptr<BLOB_LIST> list = history ? history->get_cup_history(&club) : nullptr;
    if (!list) return lines;
    for (const BLOB_NODE* node = list->head; node; node = node->next) {
        if (node->size != static_cast<std::int16_t>(sizeof(CLUB_CUP_HISTORY))) continue;
        CLUB_CUP_HISTORY e;
        std::memcpy(&e, node->item(), sizeof e);
        CLUB_CUP_RUN_LINE line;
        line.comp_id = e.comp_id;
        line.year = e.season_year;
        // A run whose competition has no COMP object is still listed, only without a stage
        // caption.
        if (COMP* comp = get_comp_object(e.comp_id)) {
            std::string caption(2000, '\0');
            comp->get_stage_caption(caption.data(), static_cast<int>(caption.size()), e.stage, e.round_code, e.place,
                                    &club);
            // Going through c_str() ends the caption at its first zero byte. Assigning the string
            // itself would carry along the padding up to 2000 characters.
            line.stage = caption.c_str();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Fills out with one page of a club's events and returns the length of the whole chain, not the
// number of lines added, so a caller can work out how much remains.
int CLUB_HISTORY_QUERY_ANSWERS::landmarks(const CLUB& club, int skip, int most, std::vector<CLUB_LANDMARK_LINE>& out) const
{
    out.clear();
    const STAFF_RECORDS* records = get_staff_records();
    const std::unique_ptr<BLOB_LIST> chain = records ? records->get_club_history(&club, 0) : nullptr;
    if (!chain) return 0;
    // The chain runs oldest first; the list shows the newest first.
    int index = 0;
    // The index advances in the loop header, so it also counts nodes passed over by continue.
    for (const BLOB_NODE* node = chain->tail; node; node = node->previous, ++index) {
        // With skip 20 and most 10, indexes 20 to 29 are taken, the 21st to 30th newest. A
        // negative most removes the upper limit, and 0 yields no lines but still the total.
        if (index < skip || (most >= 0 && index >= skip + most)) continue;
        // A node of the wrong size has already used up its index, so a page can hold fewer than
        // most lines even when more events follow.
        if (node->size != static_cast<std::int16_t>(sizeof(CLUB_EVENT_ENTRY))) continue;
        CLUB_EVENT_ENTRY e;
        std::memcpy(&e, node->item(), sizeof e);
        CLUB_LANDMARK_LINE line;
        line.date = e.date;
        line.text = std::make_unique<COMP_TEXT>();
        STAFF_RECORDS::get_club_event_text(e, *line.text);
        out.push_back(std::move(line));
    }
    return chain->count;
}

bool CLUB_HISTORY_QUERY_ANSWERS::record_applies(int kind, const CLUB& club, int scope) const
{
    return CLUB_RECORDS::record_applies(kind, &club, scope);
}
