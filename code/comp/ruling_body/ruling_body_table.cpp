/*
 * Holds the ruling bodies in one array and passes each call on to the body at the given index.
 * Methods that need a body find it through body(), and when there is none they do nothing or give
 * a neutral answer such as -1, false or an empty text. An index therefore needs create_body before
 * its other calls have an effect, and destroy_bodies puts all of them back to that state.
 * get_comp_body works the other way round, from a competition to the index that the other calls
 * take.
 */
#include "code/comp/ruling_body/ruling_body_table.h"

#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/ruling_body/card_rules.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"

// Defined here and not in the header, where RULING_BODY is only declared: destroying the array of
// unique_ptr needs the complete class.
RULING_BODY_TABLE::RULING_BODY_TABLE() = default;
RULING_BODY_TABLE::~RULING_BODY_TABLE() = default;

// The table keeps ownership. A pointer from here dangles once create_body replaces the body or
// destroy_bodies drops it.
RULING_BODY* RULING_BODY_TABLE::body(int index) const
{
    if (index < 0 || index >= ruling_body_count) return nullptr;
    return bodies_[static_cast<std::size_t>(index)].get();
}

std::int32_t RULING_BODY_TABLE::find_ban_holder(int index, std::int16_t ban) const
{
    const RULING_BODY* found = body(index);
    // A ban of -1 means none, so searching for it would return the first person without a ban.
    if (!found || ban < 0) return -1;
    for (const DISCIPLINE_RECORD& record : found->records())
        if (record.person != -1 && record.ban == ban) return record.person;
    return -1;
}

bool RULING_BODY_TABLE::create_body(int index, const std::uint8_t* block, std::size_t size) const
{
    // Built and loaded outside the array, so a body already at this index stays in place until the
    // new one is ready.
    std::unique_ptr<RULING_BODY> made = create_ruling_body(index);
    // This also guards the array access at the end, as an index out of range makes no body.
    if (!made) return false;
    if (block != nullptr && size > 0) {
        std::size_t pos = 0;
        // A damaged block has been reported; the body starts empty, as a new game's does.
        if (made->load(block, size, pos) && pos != size) {
            // Bytes left over are reported, but the loaded body is kept and the call still returns
            // true.
            REPORT_ERROR();
            debug_text("RULING_BODY_TABLE::create_body: body %d: %zu bytes after its block", index, size - pos);
        }
    }
    bodies_[static_cast<std::size_t>(index)] = std::move(made);
    return true;
}

bool RULING_BODY_TABLE::write_block(int index, std::vector<std::uint8_t>& out) const
{
    const RULING_BODY* found = body(index);
    if (!found) return false;
    found->save(out);
    return true;
}

void RULING_BODY_TABLE::destroy_bodies() const
{
    for (auto& held : bodies_) held.reset();
}

std::int16_t RULING_BODY_TABLE::get_ban_index(int index, std::int32_t person) const
{
    // The lookup passes false for create, so asking about a person never adds a record.
    RULING_BODY* found = body(index);
    const DISCIPLINE_RECORD* record = found ? found->get_discipline_record(person, false) : nullptr;
    return record ? std::int16_t{record->ban} : std::int16_t{-1};
}

void RULING_BODY_TABLE::register_ban(int index, std::int32_t person, std::int16_t ban) const
{
    if (RULING_BODY* found = body(index)) found->attach_ban(person, ban);
}

void RULING_BODY_TABLE::unregister_ban(int index, std::int32_t person) const
{
    if (RULING_BODY* found = body(index)) found->detach_ban(person);
}

bool RULING_BODY_TABLE::is_banned(int index, const STAFF& person, bool global_only, int matches_ahead,
                                  const FIXTURE* fixture) const
{
    RULING_BODY* found = body(index);
    return found && found->is_banned(person.id, global_only, matches_ahead, fixture);
}

bool RULING_BODY_TABLE::check_one_card_from_ban(int index, std::int32_t person, std::int32_t comp) const
{
    RULING_BODY* found = body(index);
    // The call needs somewhere to write both values, but only its yes or no is passed on.
    std::uint8_t matches = 1;
    std::uint8_t days = 255;
    return found && found->check_one_card_from_ban(person, &matches, &days, database_tables().comps.get(comp));
}

int RULING_BODY_TABLE::get_status_text(int index, const STAFF& person, char* text, int length) const
{
    RULING_BODY* found = body(index);
    if (!found || !text || length <= 0) return 0;
    // Emptied first, so the caller has a terminated string even if no ban text is written.
    text[0] = '\0';
    return found->get_ban_text(person.id, text, static_cast<std::size_t>(length)) ? 1 : 0;
}

void RULING_BODY_TABLE::process_pending(int index, std::int16_t day, std::uint16_t year) const
{
    if (RULING_BODY* found = body(index)) found->process_pending(DATE::DATE_from_day_of_year(day, year));
}

void RULING_BODY_TABLE::remove_pending_items(int index, std::int32_t person) const
{
    if (RULING_BODY* found = body(index)) found->remove_pending_bans(person);
}

int RULING_BODY_TABLE::get_comp_body(std::int32_t comp) const
{
    const COMP* object = get_comp_object(comp);
    // Both the "no body" mark and a number beyond the list come back as -1, which body() answers
    // with null.
    if (!object || object->ruling_body == no_ruling_body || object->ruling_body >= ruling_body_count) return -1;
    return object->ruling_body;
}

void RULING_BODY_TABLE::release_record(int index, std::int32_t person) const
{
    RULING_BODY* found = body(index);
    if (DISCIPLINE_RECORD* record = found ? found->get_discipline_record(person, false) : nullptr)
        found->release_record(*record);
}

void RULING_BODY_TABLE::create_record(int index, std::int32_t person) const
{
    // The returned record is not needed; a person who already has one keeps it.
    if (RULING_BODY* found = body(index)) found->get_discipline_record(person, true);
}

void RULING_BODY_TABLE::process_match(int index, const FIXTURE& fixture, const PLAYED_MATCH& match, bool home, bool away,
                                      bool serve) const
{
    if (RULING_BODY* found = body(index)) found->process_match(fixture, match, home, away, serve);
}

void RULING_BODY_TABLE::get_name(int index, char* text, int length, int form) const
{
    if (!text || length <= 0) return;
    text[0] = '\0';
    const RULING_BODY* found = body(index);
    // Lengths below 20 are stopped here because the body's get_name would report them as an error.
    // If it fails for another reason, the text is emptied again.
    if (found && length >= 20 && !found->get_name(text, static_cast<std::size_t>(length), static_cast<std::int8_t>(form)))
        text[0] = '\0';
}

void RULING_BODY_TABLE::new_season(std::uint8_t ruling_body) const
{
    if (RULING_BODY* found = body(ruling_body)) found->new_season();
}

RULING_BODY_TABLE& get_ruling_body_table()
{
    // Built at the first call and kept until the program ends, so every caller shares the same
    // bodies.
    static RULING_BODY_TABLE table;
    return table;
}

RULING_BODY* game_ruling_body(int index) { return get_ruling_body_table().body(index); }
