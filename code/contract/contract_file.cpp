// contract.dat: the contract manager's member of a saved game, with the older layouts it still reads.
//
// Order: promise count and promises (21 bytes each), contract count and contracts (80 bytes each; 76 in
// games saved before the wide record), decision count, decisions (14 bytes each) and the current decision
// index, the two offer lists (int16 count, 111-byte offers each) and the version byte 1.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/report.h"
#include "base/state_stream.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/records/database_tables.h"

using namespace contract_detail;

namespace {

constexpr const char* member_name = "contract.dat";
constexpr std::size_t most_records = 10000000;  // far above any game; a count beyond it is damage
constexpr std::size_t old_contract_size = 76;
constexpr std::size_t largest_member = 1u << 30;
// Larger than any version the layout tests compare against, so describe takes its newest branch
// each time.
constexpr std::int32_t current_form = INT32_MAX;  // a save writes the newest layout

void load_error(const char* developer_text)
{
    // The text goes through "%s", so a percent sign in it is not read as a format.
    debug_text("%s", developer_text);
    REPORT_ERROR();
}

// A contract record of the older 76-byte layout, read into the front of the record, widened.
void widen(STAFF_CONTRACT& c)
{
    // The old bytes are copied out first because both layouts share the same memory. The first 64
    // stay in place and each later byte that is carried over moves up by four, 64 to 68 and 75 to
    // 79. Old bytes 65 to 68 are not carried, and new bytes 64 to 67 and 69 to 72 end up zero.
    std::uint8_t old[old_contract_size];
    std::memcpy(old, static_cast<const void*>(&c), sizeof old);
    std::uint8_t wide[80] = {};
    std::memcpy(wide, old, 64);
    wide[68] = old[64];                       // contentment
    wide[73] = old[69];                       // leaving agreed
    std::memcpy(wide + 74, old + 70, 4);      // future transfer offer
    wide[78] = old[74];                       // listing flags
    wide[79] = old[75];                       // status and language
    std::memcpy(static_cast<void*>(&c), wide, 80);
}

// Person -1 marks a free record, which the contract and decision tables may hold. Offers are
// checked with free_allowed false.
bool person_in_range(std::int32_t person, bool free_allowed)
{
    return (free_allowed && person == -1) || (person >= 0 && person < db().staff.count);
}

// Gives an empty text when the name is missing, so the caller can compare without a null check.
const char* second_name_of(const STAFF& person)
{
    const PERSON_NAME* name = db().second_names.get(person.second_name);
    return name ? name->text : "";
}

}  // namespace

// Saving and loading share describe, so the order and width of the fields are set in one place. A
// field added there affects both directions and needs a version test to keep older games readable.
class CONTRACT_FILE {
public:
    static int save(CONTRACT_MANAGER& m, ZIP_ARCHIVE& archive);
    static int load(CONTRACT_MANAGER& m, ZIP_ARCHIVE& archive, std::int32_t version);
    static void describe(STATE_STREAM& s, CONTRACT_MANAGER& m, std::vector<CONTRACT_OFFER> (&lists)[2], bool& stamped);
    static bool relink(CONTRACT_MANAGER& m);
    static void repair_loans(CONTRACT_MANAGER& m);
};

// Every field of contract.dat in the layout of the stream's version; `lists` are the offers and the declined
// offers, `stamped` whether the closing version byte is there (a game saved before it lacks it).
void CONTRACT_FILE::describe(STATE_STREAM& s, CONTRACT_MANAGER& m, std::vector<CONTRACT_OFFER> (&lists)[2], bool& stamped)
{
    const bool wide = s.version() >= save_version_wide_contracts;
    // This test is strict while the one for wide contracts is not: a game saved at exactly
    // save_version_promises has no promises in it.
    if (s.version() > save_version_promises) s.counted<std::int32_t>(m.promises_, most_records, "promises");
    // Only the first count_ records of the table are saved, and a negative count is saved as none.
    std::size_t n = static_cast<std::size_t>(std::max(0, m.count_));
    if (s.count<std::int32_t>(n, most_records, "contracts", wide ? sizeof(STAFF_CONTRACT) : old_contract_size)) {
        if (s.writing()) {
            s.raw(static_cast<const void*>(m.table_.data()), n * sizeof(STAFF_CONTRACT));
        } else if (wide) {
            s.records(m.table_, n, "contracts");
        } else {
            // Each 76-byte record lands at the front of an 80-byte one, so its tail is still in
            // the old positions. The records must not be used beyond the shared front until load
            // has widened them.
            m.table_.assign(n, STAFF_CONTRACT{});
            for (STAFF_CONTRACT& c : m.table_) s.raw(static_cast<void*>(&c), old_contract_size);
        }
        m.count_ = static_cast<std::int32_t>(n);
    }
    s.counted<std::int32_t>(m.decisions_, most_records, "decision dates");
    // Has to follow the decisions, whose number sets its limit.
    s.ranged(m.current_decision_, 0, static_cast<std::int32_t>(m.decisions_.size()), "current decision index");
    // The open offers come first and the declined ones second, the order in which save and load
    // index the pair. The int16 count limits each list to 32767.
    for (std::vector<CONTRACT_OFFER>& list : lists) s.counted<std::int16_t>(list, INT16_MAX, "offers");
    // On reading, the absence of any bytes here is what tells load that the game predates the
    // version byte.
    stamped = s.writing() || s.left() > 0;
    if (stamped) s.value(std::uint8_t{1});
}

int CONTRACT_FILE::save(CONTRACT_MANAGER& m, ZIP_ARCHIVE& archive)
{
    // Sorted before writing, which is why load can set the count of unsorted decisions to zero.
    m.sort_pending_decisions();
    std::vector<CONTRACT_OFFER> lists[2];
    const BLOB_LIST* saved[2] = {m.offers_.get(), m.declined_.get()};
    for (int which = 0; which < 2; ++which)
        for (BLOB_NODE* node = saved[which] ? saved[which]->head : nullptr; node; node = node->next) {
            CONTRACT_OFFER offer;
            std::memcpy(&offer, node->item(), sizeof offer);
            lists[which].push_back(offer);
        }
    bool stamped = true;
    STATE_STREAM out;
    out.set_version(current_form);
    describe(out, m, lists, stamped);
    // Checked before the archive is touched, so a stream that failed adds no member.
    if (!out.ok()) {
        load_error(("CONTRACT_MANAGER::save_to_disk() : " + out.error()).c_str());
        return 0;
    }
    return write_saved_game_member(archive, member_name, out.bytes().data(), out.bytes().size(), "CONTRACT_MANAGER::save_to_disk()");
}

// Rebuilds what the file does not hold: for each person the slots of his main and loan contracts
// and the number of his open offers. Returns false when a contract's person has no link entry or
// holds two of a kind, and load then rejects the game.
bool CONTRACT_FILE::relink(CONTRACT_MANAGER& m)
{
    m.links_.assign(static_cast<std::size_t>(std::max(0, db().staff.allocated())), CONTRACT_MANAGER::PERSON_LINKS{});
    for (std::int32_t i = 0; i < m.count_; ++i) {
        const STAFF_CONTRACT& c = m.table_[static_cast<std::size_t>(i)];
        if (c.person == -1) continue;
        CONTRACT_MANAGER::PERSON_LINKS* l = m.links(c.person);
        if (!l) return false;
        std::int32_t& link = is_loan_type(c.get_type()) ? l->loan : l->main;
        // If slot 12 holds a person's main contract and slot 30 another, the second finds the link
        // taken and fails. One main and one loan together are fine.
        if (link != -1) return false;  // two contracts of one kind for one person
        link = i;
    }
    for (BLOB_LIST* list : {m.offers_.get()}) {
        for (BLOB_NODE* node = list ? list->head : nullptr; node; node = node->next) {
            CONTRACT_OFFER offer;
            std::memcpy(&offer, node->item(), sizeof offer);
            // Stops at 255, the value decide_contract_offers reads as "walk the whole list".
            // Declined offers are left out because that walk covers only the open list.
            if (CONTRACT_MANAGER::PERSON_LINKS* l = m.links(offer.terms.person); l && l->open_offers < 255) ++l->open_offers;
        }
    }
    return true;
}

// Makes loans agree with main contracts: a loan may not outlast the main contract, and one without
// a main contract is removed. It also edits club squads in the database, so the club and staff
// tables must already be loaded.
void CONTRACT_FILE::repair_loans(CONTRACT_MANAGER& m)
{
    DATABASE_TABLES& tables = db();
    // The last nation_club_count records are left out, so with 500 clubs of which 200 are such,
    // only 0 to 299 are swept.
    const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t id = 0; id < tables.staff.count; ++id) {
        STAFF_CONTRACT* loan = m.get_loan_contract(id);
        if (!loan) continue;
        if (STAFF_CONTRACT* main = m.get_contract(id)) {
            const DATE loan_end = loan->end_date, main_end = main->end_date;
            // A loan ending a year after the main contract is cut back to the main contract's last
            // day; a shorter one keeps its date.
            if (loan_end > main_end) loan->end_date = main_end;
            continue;
        }
        // With no main contract there is no club for him to return to, so he is taken out of every
        // squad place in these clubs before the loan's slot is freed.
        for (std::int32_t k = 0; k < clubs; ++k) {
            CLUB& club = tables.clubs.records[static_cast<std::size_t>(k)];
            for (int i = 0; i < 50; ++i)
                if (club.squad[i] == id) club.squad[i] = -1;
        }
        m.free_staff_contract(m.loan_slot(id));
    }
}

int CONTRACT_FILE::load(CONTRACT_MANAGER& live, ZIP_ARCHIVE& archive, std::int32_t version_id)
{
    // Only the size of the version counts; a negative number selects the same layout as its
    // positive.
    const std::int32_t version = std::abs(version_id);
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive, member_name, largest_member, bytes, "CONTRACT_MANAGER::load_from_disk()")) return 0;
    CONTRACT_MANAGER m;  // read into a fresh manager; the live one changes only when all is well
    std::vector<CONTRACT_OFFER> lists[2];
    bool stamped = true;
    STATE_STREAM in(bytes, member_name);
    in.set_version(version);
    describe(in, m, lists, stamped);
    // One check covers the whole read. Up to the final moves each failure returns 0 with the live
    // manager unchanged.
    if (!in.ok()) {
        load_error(("CONTRACT_MANAGER::load_from_disk() : " + in.error()).c_str());
        return 0;
    }
    // Done once, before any check or link reads the records; wide games already have the final
    // layout.
    if (version < save_version_wide_contracts)
        for (STAFF_CONTRACT& c : m.table_) widen(c);
    for (const STAFF_CONTRACT& c : m.table_) {
        if (!person_in_range(c.person, true)) {
            load_error("CONTRACT_MANAGER::load_from_disk() : a contract names no person");
            return 0;
        }
    }
    for (const DECISION_DATE& d : m.decisions_) {
        if (!person_in_range(d.person, true)) {
            load_error("CONTRACT_MANAGER::load_from_disk() : a decision date names no person");
            return 0;
        }
    }
    for (int which = 0; which < 2; ++which) {
        if (lists[which].empty()) continue;
        BLOB_LIST& list = which == 0 ? m.offers() : m.declined_offers();
        for (const CONTRACT_OFFER& offer : lists[which]) {
            // An offer must name a real person, unlike a contract or decision, because there are
            // no free records in the lists.
            if (!person_in_range(offer.terms.person, false)) {
                load_error("CONTRACT_MANAGER::load_from_disk() : an offer names no person");
                return 0;
            }
            if (!list.add(&offer, sizeof offer)) {
                load_error("CONTRACT_MANAGER::load_from_disk() : cannot allocate memory to linked list");
                return 0;
            }
        }
    }
    if (!stamped) {
        // Written before the version byte existed: offers that ended in the past get a new end date.
        const int cut_off = today().year;
        for (BLOB_NODE* node = m.offers_ ? m.offers_->head : nullptr; node; node = node->next) {
            CONTRACT_OFFER offer;
            std::memcpy(&offer, node->item(), sizeof offer);
            const STAFF* person = db().staff.get(offer.terms.person);
            // This one second name gets four years instead of two, whether or not the offer has
            // ended.
            if (person && std::strcmp(second_name_of(*person), "Dravitsky") == 0)
                offer.terms.end_date = DATE::DATE_from_dmy(1, 5, static_cast<std::uint16_t>(cut_off + 4));
            else if (DATE(offer.terms.end_date).year < cut_off)
                offer.terms.end_date = DATE::DATE_from_dmy(1, 5, static_cast<std::uint16_t>(cut_off + 2));
            // The changes were made on a copy and have to be written back into the list.
            std::memcpy(node->item(), &offer, sizeof offer);
        }
    }
    if (!relink(m)) {
        load_error("CONTRACT_MANAGER::load_from_disk() : unable to load staff contracts");
        return 0;
    }
    repair_loans(m);
    // Nothing from here on can fail, so the live manager is replaced as a whole and never left
    // half loaded.
    live.table_ = std::move(m.table_);
    live.count_ = m.count_;
    live.decisions_ = std::move(m.decisions_);
    live.current_decision_ = m.current_decision_;
    live.unsorted_decisions_ = 0;
    live.promises_ = std::move(m.promises_);
    live.offers_ = std::move(m.offers_);
    // The index refers to nodes of the list just replaced, and decide_contract_offers would
    // otherwise start its walk from one of them.
    live.forget_offer_index();
    live.declined_ = std::move(m.declined_);
    live.links_ = std::move(m.links_);
    return 1;
}

int CONTRACT_MANAGER::save_to_disk(ZIP_ARCHIVE& archive) { return CONTRACT_FILE::save(*this, archive); }

// Returns 1 when the manager has been replaced by the saved one, 0 when it was left as it was.
int CONTRACT_MANAGER::load_from_disk(ZIP_ARCHIVE& archive, std::int32_t save_version)
{
    return CONTRACT_FILE::load(*this, archive, save_version);
}
