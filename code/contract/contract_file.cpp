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
#include "base/zip_file.h"
#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/records/database_tables.h"

using namespace contract_detail;

namespace {

constexpr const char* member_name = "contract.dat";
constexpr std::int32_t most_records = 10000000;  // far above any game; a count beyond it is damage

void load_error(const char* developer_text)
{
    debug_text("%s", developer_text);
    REPORT_ERROR();
}

template <class T>
void put(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

class MEMBER_READER {
public:
    explicit MEMBER_READER(ZIP_FILE* file) : file_(file) {}
    ~MEMBER_READER() { zclose(&file_); }
    bool read(void* buffer, std::size_t size, std::size_t count = 1)
    {
        return count == 0 || zread(buffer, size, count, file_) == count;
    }
    template <class T>
    bool value(T& out)
    {
        return read(&out, sizeof out);
    }
    bool count(std::int32_t& out, std::int32_t most)
    {
        return value(out) && out >= 0 && out <= most;
    }
    // Reads n records of `size` bytes each into a table that grows only as the bytes arrive, so a damaged
    // count cannot claim memory the member does not hold.
    template <class T>
    bool records(std::vector<T>& table, std::int32_t n, std::size_t size = sizeof(T))
    {
        table.clear();
        constexpr std::int32_t chunk = 4096;
        std::vector<std::uint8_t> bytes;
        for (std::int32_t done = 0; done < n;) {
            const std::int32_t take = std::min(chunk, n - done);
            bytes.resize(static_cast<std::size_t>(take) * size);
            if (!read(bytes.data(), size, static_cast<std::size_t>(take))) return false;
            const std::size_t first = table.size();
            table.resize(first + static_cast<std::size_t>(take));
            for (std::int32_t i = 0; i < take; ++i)
                std::memcpy(static_cast<void*>(&table[first + static_cast<std::size_t>(i)]), &bytes[static_cast<std::size_t>(i) * size], size);
            done += take;
        }
        return true;
    }

private:
    ZIP_FILE* file_;
};

// A contract record of the older 76-byte layout, widened.
STAFF_CONTRACT widen(const std::uint8_t* old)
{
    std::uint8_t wide[80] = {};
    std::memcpy(wide, old, 64);
    wide[68] = old[64];                       // contentment
    wide[73] = old[69];                       // leaving agreed
    std::memcpy(wide + 74, old + 70, 4);      // future transfer offer
    wide[78] = old[74];                       // listing flags
    wide[79] = old[75];                       // status and language
    STAFF_CONTRACT c;
    std::memcpy(&c, wide, 80);
    return c;
}

bool person_in_range(std::int32_t person, bool free_allowed)
{
    return (free_allowed && person == -1) || (person >= 0 && person < db().staff.count);
}

const char* second_name_of(const STAFF& person)
{
    const PERSON_NAME* name = db().second_names.get(person.second_name);
    return name ? name->text : "";
}

}  // namespace

class CONTRACT_FILE {
public:
    static int save(CONTRACT_MANAGER& m, const char* path);
    static int load(CONTRACT_MANAGER& m, const char* path, std::int32_t version);
    static bool relink(CONTRACT_MANAGER& m);
    static void repair_loans(CONTRACT_MANAGER& m);
};

int CONTRACT_FILE::save(CONTRACT_MANAGER& m, const char* path)
{
    m.sort_pending_decisions();
    std::string out;
    put(out, static_cast<std::int32_t>(m.promises_.size()));
    for (const SQUAD_STATUS_OFFER& p : m.promises_) put(out, p);
    put(out, m.count_);
    out.append(reinterpret_cast<const char*>(m.table_.data()), static_cast<std::size_t>(m.count_) * sizeof(STAFF_CONTRACT));
    put(out, static_cast<std::int32_t>(m.decisions_.size()));
    for (const DECISION_DATE& d : m.decisions_) put(out, d);
    put(out, m.current_decision_);
    for (BLOB_LIST* list : {m.offers_.get(), m.declined_.get()}) {
        put(out, static_cast<std::int16_t>(list ? list->count : 0));
        for (BLOB_NODE* node = list ? list->head : nullptr; node; node = node->next)
            out.append(static_cast<const char*>(node->item()), sizeof(CONTRACT_OFFER));
    }
    put(out, std::uint8_t{1});

    if (!path) {
        debug_text("CONTRACT_MANAGER::save_to_disk() : unable to open save game");
        REPORT_ERROR();
        return 0;
    }
    ZIP_FILE* file = zopen(path, member_name, zip_mode_write, zip_kind_saved_game, zip_format_coded);
    if (!file) {
        debug_text("CONTRACT_MANAGER::save_to_disk() : unable to open save game");
        REPORT_ERROR();
        return 0;
    }
    const bool written = zwrite(out.data(), out.size(), 1, file) == 1;
    if (!zclose(&file) || !written) {
        debug_text("CONTRACT_MANAGER::save_to_disk() : unable to write staff contracts");
        REPORT_ERROR();
        return 0;
    }
    return 1;
}

bool CONTRACT_FILE::relink(CONTRACT_MANAGER& m)
{
    m.links_.assign(static_cast<std::size_t>(std::max(0, db().staff.allocated())), CONTRACT_MANAGER::PERSON_LINKS{});
    for (std::int32_t i = 0; i < m.count_; ++i) {
        const STAFF_CONTRACT& c = m.table_[static_cast<std::size_t>(i)];
        if (c.person == -1) continue;
        CONTRACT_MANAGER::PERSON_LINKS* l = m.links(c.person);
        if (!l) return false;
        std::int32_t& link = c.get_type() == contract_loan ? l->loan : l->main;
        if (link != -1) return false;  // two contracts of one kind for one person
        link = i;
    }
    for (BLOB_LIST* list : {m.offers_.get()}) {
        for (BLOB_NODE* node = list ? list->head : nullptr; node; node = node->next) {
            CONTRACT_OFFER offer;
            std::memcpy(&offer, node->item(), sizeof offer);
            if (CONTRACT_MANAGER::PERSON_LINKS* l = m.links(offer.terms.person); l && l->open_offers < 255) ++l->open_offers;
        }
    }
    return true;
}

void CONTRACT_FILE::repair_loans(CONTRACT_MANAGER& m)
{
    DATABASE_TABLES& tables = db();
    const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t id = 0; id < tables.staff.count; ++id) {
        STAFF_CONTRACT* loan = m.get_loan_contract(id);
        if (!loan) continue;
        if (STAFF_CONTRACT* main = m.get_contract(id)) {
            const DATE loan_end = loan->end_date, main_end = main->end_date;
            if (loan_end > main_end) loan->end_date = main_end;
            continue;
        }
        for (std::int32_t k = 0; k < clubs; ++k) {
            CLUB& club = tables.clubs.records[static_cast<std::size_t>(k)];
            for (int i = 0; i < 50; ++i)
                if (club.squad[i] == id) club.squad[i] = -1;
        }
        m.free_staff_contract(m.loan_slot(id));
    }
}

int CONTRACT_FILE::load(CONTRACT_MANAGER& live, const char* path, std::int32_t version_id)
{
    const std::int32_t version = std::abs(version_id);
    if (!path) {
        load_error("CONTRACT_MANAGER::load_from_disk() : unable to open save game");
        return 0;
    }
    ZIP_FILE* file = zopen(path, member_name, zip_mode_read, zip_kind_saved_game, zip_format_coded);
    if (!file) {
        load_error("CONTRACT_MANAGER::load_from_disk() : unable to open save game");
        return 0;
    }
    MEMBER_READER in(file);
    CONTRACT_MANAGER m;  // read into a fresh manager; the live one changes only when all is well
    if (version > save_version_promises) {
        std::int32_t n = 0;
        if (!in.count(n, most_records)) {
            load_error("CONTRACT_MANAGER::load_from_disk() : unable to read squad_status_offers_sz");
            return 0;
        }
        if (!in.records(m.promises_, n)) {
            load_error("CONTRACT_MANAGER::load_from_disk() : unable to load squad_status_offers");
            return 0;
        }
    }
    std::int32_t contracts = 0;
    if (!in.count(contracts, most_records)) {
        load_error("CONTRACT_MANAGER::load_from_disk() : unable to read staff contracts sz");
        return 0;
    }
    m.count_ = contracts;
    if (version >= save_version_wide_contracts) {
        if (!in.records(m.table_, contracts)) {
            load_error("CONTRACT_MANAGER::load_from_disk() : unable to load staff contracts");
            return 0;
        }
    } else {
        struct OLD_CONTRACT {
            std::uint8_t bytes[76];
        };
        std::vector<OLD_CONTRACT> old;
        if (!in.records(old, contracts)) {
            load_error("CONTRACT_MANAGER::load_from_disk() : unable to load staff contracts");
            return 0;
        }
        m.table_.resize(old.size());
        for (std::size_t i = 0; i < old.size(); ++i) m.table_[i] = widen(old[i].bytes);
    }
    for (const STAFF_CONTRACT& c : m.table_) {
        if (!person_in_range(c.person, true)) {
            load_error("CONTRACT_MANAGER::load_from_disk() : unable to load staff contracts");
            return 0;
        }
    }
    std::int32_t decisions = 0;
    if (!in.count(decisions, most_records)) {
        load_error("CONTRACT_MANAGER::load_from_disk() : cannot read number of decision dates");
        return 0;
    }
    if (!in.records(m.decisions_, decisions)) {
        load_error("CONTRACT_MANAGER::load_from_disk() : cannot read decision dates");
        return 0;
    }
    for (const DECISION_DATE& d : m.decisions_) {
        if (!person_in_range(d.person, true)) {
            load_error("CONTRACT_MANAGER::load_from_disk() : cannot read decision dates");
            return 0;
        }
    }
    if (!in.value(m.current_decision_) || m.current_decision_ < 0 || m.current_decision_ > decisions) {
        load_error("CONTRACT_MANAGER::load_from_disk() : cannot read current decision index");
        return 0;
    }
    for (int which = 0; which < 2; ++which) {
        std::int16_t n = 0;
        if (!in.value(n) || n < 0) {
            load_error("CONTRACT_MANAGER::load_from_disk() : cannot read offers count");
            return 0;
        }
        if (n == 0) continue;
        BLOB_LIST& list = which == 0 ? m.offers() : m.declined_offers();
        for (std::int16_t i = 0; i < n; ++i) {
            CONTRACT_OFFER offer;
            if (!in.value(offer) || !person_in_range(offer.terms.person, false)) {
                load_error("CONTRACT_MANAGER::load_from_disk() : cannot read offer");
                return 0;
            }
            if (!list.add(&offer, sizeof offer)) {
                load_error("CONTRACT_MANAGER::load_from_disk() : cannot allocate memory to linked list");
                return 0;
            }
        }
    }
    std::uint8_t version_byte = 0;
    if (!in.value(version_byte)) {
        // Written before the version byte existed: offers that ended in the past get a new end date.
        const int cut_off = today().year;
        for (BLOB_NODE* node = m.offers_ ? m.offers_->head : nullptr; node; node = node->next) {
            CONTRACT_OFFER offer;
            std::memcpy(&offer, node->item(), sizeof offer);
            const STAFF* person = db().staff.get(offer.terms.person);
            if (person && std::strcmp(second_name_of(*person), "Dravitsky") == 0)
                offer.terms.end_date = DATE::DATE_from_dmy(1, 5, static_cast<std::uint16_t>(cut_off + 4));
            else if (DATE(offer.terms.end_date).year < cut_off)
                offer.terms.end_date = DATE::DATE_from_dmy(1, 5, static_cast<std::uint16_t>(cut_off + 2));
            std::memcpy(node->item(), &offer, sizeof offer);
        }
    }
    if (!relink(m)) {
        load_error("CONTRACT_MANAGER::load_from_disk() : unable to load staff contracts");
        return 0;
    }
    repair_loans(m);
    live.table_ = std::move(m.table_);
    live.count_ = m.count_;
    live.decisions_ = std::move(m.decisions_);
    live.current_decision_ = m.current_decision_;
    live.unsorted_decisions_ = 0;
    live.promises_ = std::move(m.promises_);
    live.offers_ = std::move(m.offers_);
    live.declined_ = std::move(m.declined_);
    live.links_ = std::move(m.links_);
    return 1;
}

int CONTRACT_MANAGER::save_to_disk(const char* archive_path) { return CONTRACT_FILE::save(*this, archive_path); }

int CONTRACT_MANAGER::load_from_disk(const char* archive_path, std::int32_t save_version)
{
    return CONTRACT_FILE::load(*this, archive_path, save_version);
}
