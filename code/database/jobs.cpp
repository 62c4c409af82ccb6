/*
 * Turns a job code into the fixed slots of a side, and uses that mapping to place, remove, find
 * and count staff. single_slot and list_slots do the mapping for the add, remove and room checks,
 * so a slot filled for a job is looked up again by the same code when the person leaves. The
 * person record repeats his side and job, and removal relies on that stored job matching the
 * slots. Getters and counts also look at the partner club. The listing queries at the end read the
 * person's contract through the contract service and give 0 when that service is absent.
 */
#include "code/database/jobs.h"

#include <array>
#include <cstring>

#include "base/date.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/database/national_sides.h"

namespace {

// A null title marks a code without a job. The formats may hold a "<%s" part, which get_job_name
// has to supply with an argument.
struct JOB_TITLES {
    const char* title;
    const char* capitalised;
    const char* short_capitalised;
    const char* short_lower;
    int italian_attribute;  // -1: left unchanged
};

// Indexed directly by job code, so the order must follow JOB_CODE. Entry 14 is a null row because
// the enum goes from 13 to 15; dropping it would shift player/coach and the later titles by one.
constexpr std::array<JOB_TITLES, 18> job_titles = {{
    {"unemployed", "Unemployed", "Unemployed<%s - COMMENT - short name>", "unemployed<%s - COMMENT - short name>", 1},
    {"chairman", "Chairman", "Chairman<%s - COMMENT - short name>", "chairman<%s - COMMENT - short name>", 1},
    {"managing director", "Managing Director", "Mng/Director<%s - COMMENT - short name>", "mng/director<%s - COMMENT - short name>", 4},
    {"general manager", "General Manager", "Gen/Manager<%s - COMMENT - short name>", "gen/manager<%s - COMMENT - short name>", 1},
    {"director of football", "Director Of Football", "Dir/Football<%s - COMMENT - short name>", "dir/football<%s - COMMENT - short name>", 1},
    {"manager", "Manager", "Manager<%s - COMMENT - short name>", "manager<%s - COMMENT - short name>", 4},
    {"assistant manager", "Assistant Manager", "Ast/Manager<%s - COMMENT - short name>", "ast/manager<%s - COMMENT - short name>", 4},
    {"reserve team manager", "Reserve Team Manager", "Res/Manager<%s - COMMENT - short name>", "res/manager<%s - COMMENT - short name>", 4},
    {"coach", "Coach", "Coach<%s - COMMENT - short name>", "coach<%s - COMMENT - short name>", 1},
    {"scout", "Scout", "Scout<%s - COMMENT - short name>", "scout<%s - COMMENT - short name>", 4},
    {"physio", "Physio", "Physio<%s - COMMENT - short name>", "physio<%s - COMMENT - short name>", 1},
    {"player<%s - COMMENT - job name>", "Player<%s - COMMENT - job name>", "Player<%s - COMMENT - job short name>",
     "player<%s - COMMENT - job short name>", 1},
    {"player/manager", "Player/Manager", "Pl/Manager<%s - COMMENT - short name>", "pl/manager<%s - COMMENT - short name>", 1},
    {"player/assistant manager", "Player/Assistant Manager", "Pl/Ast Manager<%s - COMMENT - short name>",
     "pl/ast manager<%s - COMMENT - short name>", 1},
    {nullptr, nullptr, nullptr, nullptr, -1},
    {"player/coach", "Player/Coach", "Pl/Coach<%s - COMMENT - short name>", "pl/coach<%s - COMMENT - short name>", 1},
    {"retired Player", "Retired Player", "Ret Pl<%s - COMMENT - short name>", "ret pl<%s - COMMENT - short name>", -1},
    {"Media Pundit", "Media Pundit", "Pundit<%s - COMMENT - short name>", "pundit<%s - COMMENT - short name>", 1},
}};

// Shared by get_job_name and get_short_job_title: a call to either overwrites the text the other
// returned, so a caller that needs two titles must copy the first.
char title_buffer[256];

DATABASE_TABLES& db() { return database_tables(); }

// National sides fill the end of the club table, two per nation: first a block of senior sides,
// then a block of second sides. With 1000 clubs and 200 nations, ids 600 to 799 are senior sides
// and 800 to 999 second sides, so 600 is the lowest national id.
bool is_national_side(const CLUB& side)
{
    const DATABASE_TABLES& tables = db();
    return side.id >= tables.clubs.count - 2 * tables.nations.count;
}

// Accepts links inside the counted staff and rejects the empty link, negative ids and ids at or
// past the count.
bool counted_person(RECORD_LINK link) { return link != no_link && link >= 0 && link < db().staff.count; }

// Single slots of a side by job code; null for jobs with list slots or none.
RECORD_LINK* single_slot(CLUB& side, int job)
{
    // Several jobs share a slot: a player/manager sits in the manager's slot, and the reserve team
    // manager competes with the assistant manager for one slot. The slot alone therefore can't
    // tell which job is held; the person's own job code does.
    switch (job) {
    case job_chairman: return &side.chairman;
    case job_manager:
    case job_player_manager: return &side.manager;
    case job_assistant_manager:
    case job_reserve_team_manager:
    case job_player_assistant_manager: return &side.assistant_manager;
    default: return nullptr;
    }
}

// The list of a job (directors, coaches, scouts, physios, squad) as a pointer and a size.
struct SLOT_LIST {
    RECORD_LINK* links = nullptr;
    int size = 0;
};

// The sizes must equal the array lengths in CLUB, since the search loops trust them. The three
// director jobs share one list of 3, and a player/coach maps to the coaches here; his squad place
// is asked for separately with job_player. Jobs without a list give a null pointer and size 0,
// which the searches treat as nothing found.
SLOT_LIST list_slots(CLUB& side, int job)
{
    switch (job) {
    case job_managing_director:
    case job_general_manager:
    case job_director_of_football: return {side.directors, 3};
    case job_coach:
    case job_player_coach: return {side.coaches, 5};
    case job_scout: return {side.scouts, 7};
    case job_physio: return {side.physios, 3};
    case job_player: return {side.squad, 50};
    default: return {};
    }
}

// Packed links are read and written through memcpy.
RECORD_LINK get_link(const RECORD_LINK* at)
{
    RECORD_LINK value;
    // A link in a packed record may lie at an address not aligned for its type, where a plain read
    // through the pointer would be undefined behaviour.
    std::memcpy(&value, at, sizeof value);
    return value;
}
void put_link(RECORD_LINK* at, RECORD_LINK value) { std::memcpy(at, &value, sizeof value); }

// Gives the lowest free index, so gaps left by removals are refilled before later slots; -1 means
// the list is full or has no slots.
int first_empty(const SLOT_LIST& list)
{
    for (int i = 0; i < list.size; ++i)
        if (get_link(list.links + i) == no_link) return i;
    return -1;
}

int find_in(const SLOT_LIST& list, RECORD_LINK id)
{
    for (int i = 0; i < list.size; ++i)
        if (get_link(list.links + i) == id) return i;
    return -1;
}

// Reduces a job to its playing half: player/manager (12) becomes player (11), while coach (8)
// becomes unemployed (0), which touches no slot at all.
int squad_only_job(int job) { return job_includes_playing(job) ? job_player : job_unemployed; }

CLUB* partner_of(CLUB* side) { return get_affiliated_club(side, nullptr, 1); }

STAFF* person_at(RECORD_LINK link) { return db().staff.get(link); }

// With a club, asks for the contract with that club. Without one, finds the main contract's club
// first and then asks again by club, so both routes answer through get_contract_with_club. Null
// when the service, the main contract or its club is missing.
const STAFF_CONTRACT* contract_for(const STAFF& person, const CLUB* club)
{
    const CONTRACT_MANAGER_SERVICES* contracts = find_service<CONTRACT_MANAGER_SERVICES>();
    if (!contracts) return nullptr;
    if (club) return contracts->get_contract_with_club(person, *club);
    const STAFF_CONTRACT* main = contracts->get_contract(person);
    if (!main) return nullptr;
    const CLUB* main_club = db().clubs.get(main->club);
    return main_club ? contracts->get_contract_with_club(person, *main_club) : nullptr;
}

// Gives 1 when at least one of the bits is set. With flags 8 and bits 1|8 the result is 1; with
// bits 1 it is 0. A null person or no contract gives 0, so a result of 1 proves the person is not
// null.
int contract_flag(const STAFF* person, const CLUB* club, std::uint8_t bits)
{
    if (!person) return 0;
    const STAFF_CONTRACT* contract = contract_for(*person, club);
    return contract && (contract->listing_flags & bits) ? 1 : 0;
}


}  // namespace

// With 5000 counted staff and 16 human slots, ids 4984 to 4999 are human-manager slots.
bool is_human_manager_slot(std::int32_t staff_id)
{
    const DATABASE_TABLES& tables = db();
    return staff_id < tables.staff.count && staff_id >= tables.staff.count - tables.human_slot_count;
}

const char* get_job_name(int job, int short_title, int capitalised, int* grammar_attribute)
{
    // The range test must come before the table is indexed; the null title test then catches code
    // 14.
    if (job < 0 || job > job_media_pundit || !job_titles[static_cast<std::size_t>(job)].title) return nullptr;
    const JOB_TITLES& titles = job_titles[static_cast<std::size_t>(job)];
    const char* format = short_title ? (capitalised ? titles.short_capitalised : titles.short_lower)
                                     : (capitalised ? titles.capitalised : titles.title);
    // A format holding "%s" consumes an argument, so it must be given one; the formats without it
    // are passed alone.
    if (std::strstr(format, "<%s"))
        format_message(title_buffer, format, "");
    else
        format_message(title_buffer, format);
    if (grammar_attribute && get_language() == LANGUAGE_ITALIAN && titles.italian_attribute >= 0)
        *grammar_attribute = titles.italian_attribute;
    return title_buffer;
}

// Covers the manager, assistant manager and coach jobs, with the playing variants sharing the
// plain title. For other codes the buffer is emptied and returned, so unlike get_job_name the
// result is never null, and the grammar attribute is left unchanged.
const char* get_short_job_title(int job, int* grammar_attribute)
{
    const char* format = "";
    int attribute = -1;
    switch (job) {
    case job_manager:
    case job_player_manager: format = "Manager"; attribute = 4; break;
    case job_assistant_manager:
    case job_player_assistant_manager: format = "Assistant Manager"; attribute = 4; break;
    case job_coach:
    case job_player_coach: format = "Coach"; attribute = 1; break;
    default: break;
    }
    if (*format)
        format_message(title_buffer, format);
    else
        title_buffer[0] = '\0';
    if (grammar_attribute && attribute >= 0 && get_language() == LANGUAGE_ITALIAN) *grammar_attribute = attribute;
    return title_buffer;
}

int job_is_not_plain_player(int job) { return job != job_player ? 1 : 0; }

int job_includes_playing(int job)
{
    return job == job_player || job == job_player_manager || job == job_player_assistant_manager || job == job_player_coach
               ? 1
               : 0;
}

// Asks whether the person could hold the job, without changing anything. A slot he already
// occupies counts as room, whereas add_staff_to_club_job needs an empty one. The playing
// combinations need room in both places, so a player/coach is refused when the squad is full even
// if a coach slot is free.
int club_job_has_room(const CLUB* side_in, int job, const STAFF* person)
{
    if (!side_in || !person) {
        REPORT_ERROR();
        return 0;
    }
    // The slot helpers take a non-const side because add and remove write through them; here the
    // slots are just read.
    CLUB& side = const_cast<CLUB&>(*side_in);
    // Must be called with a job that single_slot knows, as the returned pointer is read without a
    // null test.
    auto room_in_single = [&](int single_job) {
        RECORD_LINK* slot = single_slot(side, single_job);
        const RECORD_LINK held = get_link(slot);
        return held == no_link || held == person->id;
    };
    auto room_in_list = [&](int list_job) {
        const SLOT_LIST list = list_slots(side, list_job);
        return find_in(list, person->id) >= 0 || first_empty(list) >= 0;
    };
    switch (job) {
    case job_chairman:
    case job_manager:
    case job_assistant_manager:
    case job_reserve_team_manager: return room_in_single(job) ? 1 : 0;
    case job_managing_director:
    case job_general_manager:
    case job_director_of_football:
    case job_coach:
    case job_scout:
    case job_physio:
    case job_player: return room_in_list(job) ? 1 : 0;
    case job_player_manager: return room_in_single(job_manager) && room_in_list(job_player) ? 1 : 0;
    case job_player_assistant_manager: return room_in_single(job_assistant_manager) && room_in_list(job_player) ? 1 : 0;
    case job_player_coach: return room_in_list(job_coach) && room_in_list(job_player) ? 1 : 0;
    default: return 0;
    }
}

// Picks the final job first, then fills the slots, and writes the person's fields last. Every
// refusal returns before a slot or field is written, so a 0 leaves side and person as they were.
// The job stored can differ from the one asked for, because of playing ability or a full squad.
int add_staff_to_club_job(CLUB* side, STAFF* person, int job, const DATE* date, int set_person, int squad_only)
{
    if (!side || !person) {
        REPORT_ERROR();
        return 0;
    }
    // The requested job is tested before squad_only reduces it, so a human manager passes with
    // job_manager and is refused other jobs.
    if (is_human_manager_slot(person->id) && job != job_manager) return 0;
    if (squad_only) job = squad_only_job(job);
    const PLAYER* player = db().players.get(person->player);
    const MANAGER_SERVICES* managers = find_service<MANAGER_SERVICES>();
    const bool human_club = managers && managers->is_human_managed_club(*side, 1, 1, nullptr, 0);
    // At a club without a human manager, a good enough player also takes a squad place: with
    // ability 86 a coach becomes a player/coach, with 85 he stays a coach. After squad_only the
    // job is player or unemployed, so neither line applies.
    if (player && !human_club && player->current_ability > 85) {
        if (job == job_assistant_manager) job = job_player_assistant_manager;
        if (job == job_coach) job = job_player_coach;
    }

    switch (job) {
    case job_chairman:
    case job_manager:
    case job_assistant_manager:
    case job_reserve_team_manager: {
        RECORD_LINK* slot = single_slot(*side, job);
        if (get_link(slot) != no_link) return 0;
        put_link(slot, person->id);
        break;
    }
    case job_managing_director:
    case job_general_manager:
    case job_director_of_football:
    case job_coach:
    case job_scout:
    case job_physio:
    case job_player: {
        const SLOT_LIST list = list_slots(*side, job);
        const int free = first_empty(list);
        if (free < 0) return 0;
        put_link(list.links + free, person->id);
        break;
    }
    // The staff slot decides success and the squad place is optional. With a full squad a
    // player/manager is stored as plain manager; keeping the combined job would make
    // remove_staff_from_club_job look for him in the squad, not find him and refuse.
    case job_player_manager:
    case job_player_assistant_manager: {
        RECORD_LINK* slot = single_slot(*side, job);
        if (get_link(slot) != no_link) return 0;
        put_link(slot, person->id);
        const SLOT_LIST squad = list_slots(*side, job_player);
        const int free = first_empty(squad);
        if (free >= 0)
            put_link(squad.links + free, person->id);
        else
            job = job == job_player_manager ? job_manager : job_assistant_manager;
        break;
    }
    // Same fallback as above, with a free coach slot required: when the squad is full he is
    // recorded as a coach.
    case job_player_coach: {
        const SLOT_LIST coaches = list_slots(*side, job_coach);
        const int coach = first_empty(coaches);
        if (coach < 0) return 0;
        put_link(coaches.links + coach, person->id);
        const SLOT_LIST squad = list_slots(*side, job_player);
        const int free = first_empty(squad);
        if (free >= 0)
            put_link(squad.links + free, person->id);
        else
            job = job_coach;
        break;
    }
    // Takes no slot, yet the date and the person's side and job are still set below. Squad-only
    // calls for non-playing jobs arrive here too.
    case job_unemployed: break;
    default: REPORT_ERROR(); return 0;
    }

    // A person has separate club and national fields, so a national appointment must leave his
    // club, club job and club joined date alone.
    const bool national = is_national_side(*side);
    if (date) {
        if (national)
            person->national_joined = *date;
        else
            person->club_joined = *date;
    }
    if (set_person) {
        if (national) {
            person->national_side = side->id;
            person->national_job = static_cast<std::int8_t>(job);
        } else {
            person->club = side->id;
            person->club_job = static_cast<std::int8_t>(job);
        }
    }
    return 1;
}

// Finds the slots from the job stored in the person, not from an argument, and checks them before
// emptying any. A player/manager missing from the squad is therefore refused with his manager slot
// still filled, and side and slots stay consistent.
int remove_staff_from_club_job(CLUB* side, STAFF* person, const DATE* date, int clear_person, int squad_only)
{
    if (!side || !person) {
        REPORT_ERROR();
        return 0;
    }
    const bool national = is_national_side(*side);
    if (date) {
        if (national)
            person->national_joined = *date;
        else
            person->club_joined = *date;
    }
    int job = national ? person->national_job : person->club_job;
    // A squad-only removal of a player/manager clears his squad place and keeps the manager slot.
    // For a non-playing job no slot is cleared and the call can still return 1.
    if (squad_only) job = squad_only_job(job);

    RECORD_LINK* single = nullptr;
    SLOT_LIST list{};
    int in_list = -1;
    switch (job) {
    case job_chairman:
    case job_manager:
    case job_assistant_manager:
    case job_reserve_team_manager: single = single_slot(*side, job); break;
    case job_managing_director:
    case job_general_manager:
    case job_director_of_football:
    case job_coach:
    case job_scout:
    case job_physio:
    case job_player: list = list_slots(*side, job); break;
    case job_player_manager:
    case job_player_assistant_manager:
        single = single_slot(*side, job);
        list = list_slots(*side, job_player);
        break;
    // The coach's place is in a list, so its address is found first and then handled as the single
    // slot, letting the shared checks and clearing below serve this job as well.
    case job_player_coach: {
        const SLOT_LIST coaches = list_slots(*side, job_coach);
        const int at = find_in(coaches, person->id);
        if (at < 0) return 0;
        single = coaches.links + at;
        list = list_slots(*side, job_player);
        break;
    }
    case job_unemployed: break;
    default: return 0;
    }
    if (single && get_link(single) != person->id) return 0;
    if (list.links) {
        in_list = find_in(list, person->id);
        if (in_list < 0) return 0;
    }
    if (single) put_link(single, no_link);
    if (in_list >= 0) put_link(list.links + in_list, no_link);

    // A senior national manager may also hold his nation's second side, which has to be freed with
    // him; the id comparison protects a different manager there. Because job was reduced earlier,
    // a squad-only removal doesn't reach this step.
    if (national && (job == job_manager || job == job_player_manager) && is_senior_national_team(side)) {
        const DATABASE_TABLES& tables = db();
        // A senior side's position in its block is its nation id: with 1000 clubs and 200 nations
        // the block starts at 600, so side 650 belongs to nation 50.
        const std::int32_t nation_id = side->id - (tables.clubs.count - 2 * tables.nations.count);
        if (CLUB* second = get_national_under_21_team(db().nations.get(nation_id)))
            if (second->manager == person->id) second->manager = no_link;
    }
    if (clear_person) {
        if (national)
            person->national_side = no_link;
        else
            person->club = no_link;
    }
    return 1;
}

// Writes one of two 2-bit fields and keeps the other bits. A value with either low bit set
// replaces bits 0-1, and its higher bits are ignored; otherwise bits 2-3 are replaced, so 0 clears
// them. From 0x0D, value 2 gives 0x0E and value 4 gives 0x05. Bits 0-1 are what
// count_club_squad_players compares with its mode.
STAFF* set_staff_flag_bits(STAFF* person, std::uint8_t value)
{
    if (!person) return nullptr;
    if (value & 0x03)
        person->flag_bits = static_cast<std::uint8_t>((person->flag_bits & ~0x03) | (value & 0x03));
    else
        person->flag_bits = static_cast<std::uint8_t>((person->flag_bits & ~0x0C) | (value & 0x0C));
    return person;
}

// Tries the side's own manager, then the partner's, and for a national youth team the senior
// side's through a recursive call. Null means none of these has one.
STAFF* get_club_manager(CLUB* side)
{
    if (!side) {
        REPORT_ERROR();
        return nullptr;
    }
    if (STAFF* manager = person_at(side->manager)) return manager;
    if (CLUB* partner = partner_of(side))
        if (STAFF* manager = person_at(partner->manager)) return manager;
    if (is_national_youth_team(side)) {
        const DATABASE_TABLES& tables = db();
        // Second sides form the last block of the club table, so one nation count is subtracted
        // here and not two: with 1000 clubs and 200 nations, side 850 belongs to nation 50.
        const std::int32_t nation_id = side->id - (tables.clubs.count - tables.nations.count);
        if (CLUB* senior = get_national_team(db().nations.get(nation_id))) return get_club_manager(senior);
    }
    return nullptr;
}

// Falls back to the partner but, unlike the manager lookup, not to the senior national side.
STAFF* get_club_assistant_manager(CLUB* side)
{
    if (!side) {
        REPORT_ERROR();
        return nullptr;
    }
    if (STAFF* assistant = person_at(side->assistant_manager)) return assistant;
    if (CLUB* partner = partner_of(side)) return person_at(partner->assistant_manager);
    return nullptr;
}

namespace {

// Fills exactly `room` entries. Without a partner the slot positions are kept, gaps included:
// coaches A, empty, B come out as A, null, B, null, null. With a partner holding C the people are
// packed, own side first: A, B, C, null, null. Callers must therefore skip nulls and not stop at
// the first one.
int merged_list(CLUB* side, int job, STAFF** out, int room)
{
    const SLOT_LIST own = list_slots(*side, job);
    CLUB* partner = partner_of(side);
    if (!partner) {
        for (int i = 0; i < room; ++i) out[i] = i < own.size ? person_at(get_link(own.links + i)) : nullptr;
        return 1;
    }
    int written = 0;
    for (CLUB* club : {side, partner}) {
        const SLOT_LIST slots = list_slots(*club, job);
        for (int i = 0; i < slots.size && written < room; ++i)
            if (STAFF* person = person_at(get_link(slots.links + i))) out[written++] = person;
    }
    for (int i = written; i < room; ++i) out[i] = nullptr;
    return 1;
}

// Adds up both clubs with no upper limit from the getters: 4 coaches here and 3 at the partner
// count as 7, while get_club_coaches hands out at most 5.
int count_filled(CLUB* side, int job)
{
    int count = 0;
    CLUB* partner = partner_of(side);
    for (CLUB* club : {side, partner}) {
        if (!club) continue;
        const SLOT_LIST slots = list_slots(*club, job);
        for (int i = 0; i < slots.size; ++i)
            if (counted_person(get_link(slots.links + i))) ++count;
    }
    return count;
}

}  // namespace

int get_club_coaches(CLUB* side, STAFF* coaches[5])
{
    if (!side || !coaches) {
        REPORT_ERROR();
        return 0;
    }
    return merged_list(side, job_coach, coaches, 5);
}

int get_club_scouts(CLUB* side, STAFF* scouts[7])
{
    if (!side || !scouts) {
        REPORT_ERROR();
        return 0;
    }
    return merged_list(side, job_scout, scouts, 7);
}

int count_club_coaches(CLUB* side)
{
    if (!side) {
        REPORT_ERROR();
        return 0;
    }
    return count_filled(side, job_coach);
}

int count_club_physios(CLUB* side)
{
    if (!side) {
        REPORT_ERROR();
        return 0;
    }
    return count_filled(side, job_physio);
}

// At most two squads of 50 are added, so the count of up to 100 fits the 8-bit result.
std::uint8_t count_club_squad_players(CLUB* side, int mode, int loan_flag)
{
    if (!side) {
        REPORT_ERROR();
        return 0;
    }
    const CONTRACT_MANAGER_SERVICES* contracts = find_service<CONTRACT_MANAGER_SERVICES>();
    // True when the club holds his main contract but he now belongs elsewhere on loan. A player
    // borrowed by this club has this club as his current one and still counts. Without loan_flag
    // or the contract service nobody is left out.
    auto out_on_loan = [&](const STAFF& person, const CLUB& club) {
        if (!loan_flag || !contracts || !contracts->has_loan_contract(person)) return false;
        if (person.club == club.id) return false;
        const STAFF_CONTRACT* main = contracts->get_contract(person);
        return main && main->club == club.id;
    };
    auto count_squad = [&](const CLUB& club, bool by_mode) {
        int count = 0;
        for (int i = 0; i < 50; ++i) {
            const RECORD_LINK link = club.squad[i];
            if (!counted_person(link)) continue;
            const STAFF& person = *person_at(link);
            // Bits 0-1 of the person's flags are compared with the mode, so a player whose bits
            // are 0 is counted in mode 0 alone when the filter is on.
            if (by_mode && mode != 0 && (person.flag_bits & 0x03) != mode) continue;
            if (out_on_loan(person, club)) continue;
            ++count;
        }
        return count;
    };
    int count = 0;
    int is_parent = 0;
    if (CLUB* partner = get_affiliated_club(side, &is_parent, 1)) {
        if (!(mode == 2 && is_parent)) count += count_squad(*side, false);
        if (mode == 1 && !is_parent) return static_cast<std::uint8_t>(count);
        count += count_squad(*partner, false);
    } else if (club_has_reserve_team(side)) {
        count = count_squad(*side, true);
    } else {
        count = count_squad(*side, false);
    }
    return static_cast<std::uint8_t>(count);
}

// The array must hold 50 pointers, or 100 with long_list, as every entry is written. Without a
// partner, squad positions are kept with nulls in the gaps; with one, players are packed, own side
// first. For 30 own players and 28 at the partner, the short list stops after 20 of the partner's
// and the long one holds 58.
int get_club_squad_list(CLUB* side, STAFF** list, int long_list)
{
    if (!side || !list) {
        REPORT_ERROR();
        return 0;
    }
    const int room = long_list ? 100 : 50;
    CLUB* partner = partner_of(side);
    if (!partner) {
        for (int i = 0; i < room; ++i) list[i] = i < 50 ? person_at(side->squad[i]) : nullptr;
        return 1;
    }
    int written = 0;
    for (CLUB* club : {side, partner})
        for (int i = 0; i < 50 && written < room; ++i)
            if (counted_person(club->squad[i])) list[written++] = person_at(club->squad[i]);
    for (int i = written; i < room; ++i) list[i] = nullptr;
    return 1;
}

// Lists the non-playing slots of the side and then of its partner, up to `room`, and returns how
// many were written. Entries past that number are left untouched, so the caller must go by the
// count. One side has 21 such slots, so 42 entries hold the largest result.
int list_club_staff(CLUB* side, STAFF** list, int room)
{
    if (!side || !list) {
        REPORT_ERROR();
        return 0;
    }
    int written = 0;
    auto add = [&](RECORD_LINK link) {
        if (written < room)
            if (STAFF* person = person_at(link)) list[written++] = person;
    };
    for (CLUB* club : {side, partner_of(side)}) {
        if (!club) continue;
        add(club->chairman);
        for (int i = 0; i < 3; ++i) add(club->directors[i]);
        add(club->manager);
        add(club->assistant_manager);
        for (int i = 0; i < 5; ++i) add(club->coaches[i]);
        for (int i = 0; i < 7; ++i) add(club->scouts[i]);
        for (int i = 0; i < 3; ++i) add(club->physios[i]);
    }
    return written;
}

// The club's own listing flag counts, not the player's request. At a club that isn't
// human-managed, a player/coach is reported as not listed even with the flag set.
int is_transfer_listed_by_club(const STAFF* person, const CLUB* club)
{
    if (!contract_flag(person, club, contract_listed)) return 0;
    // When no club is given, the main contract's club decides whether a human is in charge. The
    // person can be read from here on because the flag test above has already turned away a null
    // one.
    const CLUB* target = club;
    if (!target) {
        const CONTRACT_MANAGER_SERVICES* contracts = find_service<CONTRACT_MANAGER_SERVICES>();
        const STAFF_CONTRACT* main = contracts ? contracts->get_contract(*person) : nullptr;
        target = main ? db().clubs.get(main->club) : nullptr;
    }
    const MANAGER_SERVICES* managers = find_service<MANAGER_SERVICES>();
    const bool human = target && managers && managers->is_human_managed_club(*target, 1, 1, nullptr, 0);
    return human || person->club_job != job_player_coach ? 1 : 0;
}

// Either reason is enough: listed by the club or a transfer asked for by the player. There is no
// player/coach exception here.
int is_transfer_listed(const STAFF* person, const CLUB* club)
{
    return contract_flag(person, club, contract_listed | contract_transfer_requested);
}

int is_listed_for_loan(const STAFF* person, const CLUB* club) { return contract_flag(person, club, contract_listed_for_loan); }

int has_requested_transfer(const STAFF* person, const CLUB* club)
{
    return contract_flag(person, club, contract_transfer_requested);
}

// The checks are made before the contract lookup, and again in squad_status_low_nibble_of because
// that one is also called directly with a contract already at hand.
int get_squad_status_low_nibble(const STAFF* person, const CLUB* club)
{
    if (!person || !club || is_national_side(*club) || !counted_person(person->id)) return 0;
    const CONTRACT_MANAGER_SERVICES* contracts = find_service<CONTRACT_MANAGER_SERVICES>();
    return squad_status_low_nibble_of(person, club, contracts ? contracts->get_contract_with_club(*person, *club) : nullptr);
}

int squad_status_low_nibble_of(const STAFF* person, const CLUB* club, const STAFF_CONTRACT* contract_with_club)
{
    if (!person || !club || is_national_side(*club) || !counted_person(person->id)) return 0;
    // Shifts the stored 0 to 10 down to -10 to 0: a status byte of 0x37 has low bits 7 and gives
    // -3. A stored 10 and a missing contract both give 0, so the result can't tell them apart.
    return contract_with_club ? (contract_with_club->status_language & 0x0F) - 10 : 0;
}
