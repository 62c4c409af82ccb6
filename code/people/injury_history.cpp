// The end of an injury and the history of past injuries in injury_history.tmp.
#include <algorithm>
#include <cstring>

#include "base/blob_list.h"
#include "base/file_llist.h"
#include "base/os.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/people/injury.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

// Closes injuries and keeps past ones as chains of nodes in a temporary file, opened on first use
// and shared by everyone. A person's condition record holds the ends of his chain: end_injury
// appends to it and frees the slot, get_injury_history reads it back, and clear_injury_history
// forgets it.
FILE_LLIST& INJURY::history() const
{
    if (!history_) history_ = std::make_unique<FILE_LLIST>(get_data_path("ZEV_TEMP", injury_history_file), injury_history_record_size);
    return *history_;
}

void INJURY::end_injury(std::int32_t person, bool news) const
{
    PLAYER_CONDITION* record = get_record(person);
    if (!record) return;
    INJURY_RECORD* slot = get_slot(record->current_injury);
    record->current_injury = -1;
    if (!slot || slot->type == -1) return;
    const int type = slot->type;
    // Type 81, which is_on_leave treats as leave, never enters the history.
    if (type != 81) {
        std::int32_t first = record->history_first;
        std::int32_t last = record->history_last;
        // The node is added while the slot still holds its type, and the new ends are stored only
        // on success, so a failed append keeps the old chain.
        if (history().add_node(&first, &last, slot) == 1) {
            record->history_first = first;
            record->history_last = last;
        }
    }
    slot->type = -1;
    // With free_from_ at 12, freeing slot 5 lowers it to 5, while freeing slot 20 leaves it.
    free_from_ = std::min(free_from_, static_cast<std::size_t>(slot - slots_.data()));
    if (!news) return;
    const STAFF* staff = database_tables().staff.get(person);
    const CLUB* club = staff ? database_tables().clubs.get(staff->club) : nullptr;
    if (club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 0, nullptr, 1))
        send_recovery_news(person, true, type, 0, 0);
}

std::unique_ptr<BLOB_LIST> INJURY::get_injury_history(const STAFF* person) const
{
    if (!person) {
        REPORT_ERROR();
        return nullptr;
    }
    const PLAYER_CONDITION* record = get_record(index_of(*person));
    if (!record || record->history_first < 0 || record->history_last < 0) return nullptr;
    return history().get_nodes(record->history_first, record->history_last);
}

void INJURY::clear_injury_history(const STAFF* person)
{
    if (!person) {
        FATAL_ERROR();
        return;
    }
    if (PLAYER_CONDITION* record = get_record(index_of(*person))) {
        // Only the ends are reset; nothing is removed from the file here.
        record->history_first = -1;
        record->history_last = -1;
    }
}

bool is_on_leave(const STAFF* person)
{
    if (!person) return false;
    const INJURY_RECORD* injury = get_injury().get_current_injury(person);
    return injury && injury->type == 81;
}
