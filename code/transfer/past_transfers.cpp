// Past and future transfers: every move between clubs is remembered, the last 52 weeks in memory and the
// older ones in one file per year in the game's temporary folder; agreed moves wait for their date; a
// club's list of pending and agreed moves.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/os.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

// Keeps the record of moves in a list in memory, in one binary file per year, and in a dated list
// of agreed moves. New moves are appended with today's date, so the list in memory stays in date
// order; its old front is later written to the year files and erased. A query joins both sources
// and keeps the year files it has read, so writing to a file must drop those kept copies. Agreed
// moves are tied to their offers by slot number and mirrored by a flag on each person involved,
// which has to be set and cleared along with the list.
constexpr std::size_t past_transfer_size = sizeof(PAST_TRANSFER);

// (year, month) as one ordered number.
int month_key(const DATE& date) { return date.year * 12 + date.get_month(); }

const char* year_file_path(int year)
{
    char name[32];
    std::snprintf(name, sizeof name, "transfers_%d.tmp", year);
    return get_data_path("ZEV_TEMP", name);
}

// The year file opened for appending, a torn record left at its end by an earlier failure cut off first.
std::FILE* open_year_file(int year)
{
    const std::string path = native_path(year_file_path(year));
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::exists(path, failed) ? std::filesystem::file_size(path, failed) : 0;
    if (failed) return nullptr;
    // Were a record 40 bytes long, a file of 100 bytes would be cut to 80; without this every
    // record appended after the torn one would be read out of step.
    if (size % past_transfer_size != 0) {
        std::filesystem::resize_file(path, size - size % past_transfer_size, failed);
        if (failed) return nullptr;
    }
    return std::fopen(path.c_str(), "ab");
}

// The whole records of a year file (a torn record at its end is not read) into `records`; whether the answer
// may be kept: a file that is not there reads as none and is kept, one that does not open or read otherwise
// gives what it gave and is asked again next time.
bool read_year_file(const char* path, std::vector<PAST_TRANSFER>& records)
{
    records.clear();
    // Cleared first so that the ENOENT test below judges this open and not some earlier failure.
    errno = 0;
    std::FILE* file = open_file(path, "rb");
    if (!file) return errno == ENOENT;
    unsigned char bytes[past_transfer_size];
    // Asking for one item of the full record size makes a partial tail return 0, which ends the
    // loop without storing it.
    while (std::fread(bytes, past_transfer_size, 1, file) == 1) {
        PAST_TRANSFER record;
        std::memcpy(&record, bytes, past_transfer_size);
        records.push_back(record);
    }
    // A read error and the end of the file both end the loop; only ferror tells them apart, and it
    // has to be asked before the file is closed.
    const bool whole = std::ferror(file) == 0;
    std::fclose(file);
    return whole;
}

void set_arranged(std::vector<STAFF_TRANSFER_INFO>& info, std::int32_t person, bool arranged)
{
    // A person outside the table is passed over silently, so callers can hand on ids such as -1.
    if (person < 0 || person >= static_cast<std::int32_t>(info.size())) return;
    STAFF_TRANSFER_INFO& record = info[static_cast<std::size_t>(person)];
    // Only the one bit changes; the person's other flags are carried over.
    record.flags = static_cast<std::uint8_t>(arranged ? record.flags | staff_move_arranged : record.flags & ~staff_move_arranged);
}

// The agreed move of the offer in the slot, or the list's end.
std::vector<FUTURE_TRANSFER>::const_iterator find_future_transfer(const std::vector<FUTURE_TRANSFER>& list, std::int32_t slot)
{
    return std::find_if(list.begin(), list.end(), [slot](const FUTURE_TRANSFER& record) { return record.offer == slot; });
}

// Folds the offer's many states into the few stages a list row shows. Both 14 and 19 give stage 6,
// so a move confirmed by both clubs and one already waiting for its date look the same; a state
// not named here gives 0.
int offer_stage(int state)
{
    if (state == 1) return 1;
    if (state >= 5 && state <= 8) return 2;
    if (state == 10) return 3;
    if (state >= 11 && state <= 13) return 4;
    if (state == 17 || state == 18) return 5;
    if (state == 14 || state == 19) return 6;
    return 0;
}

}  // namespace

// The name fields are copied beside the id, so the record carries its own names. Appending at the
// end keeps the list in date order, on which clear_old_past_transfers and get_past_transfers rely
// when they stop at the first record beyond their limit.
void TRANSFER_MANAGER::add_past_transfer(const STAFF& person, std::int32_t to_club, std::int32_t from_club, std::int32_t fee,
                                         int kind)
{
    PAST_TRANSFER record{};
    record.person = person.id;
    record.first_name = person.first_name;
    record.second_name = person.second_name;
    record.common_name = person.common_name;
    record.to_club = to_club;
    record.from_club = from_club;
    record.fee = fee;
    record.kind = static_cast<std::uint8_t>(kind);
    record.date = game_state().today;
    past_transfers_.push_back(record);
}

// Walks the list from its oldest record, appends each one from before the cut-off to the file of
// its year, and returns how many were moved. A failure ends the walk, and whatever was not written
// stays in memory for the next call.
int TRANSFER_MANAGER::clear_old_past_transfers()
{
    const DATE cut_off = game_state().today.subtract_weeks(52);
    std::size_t written = 0;
    std::FILE* file = nullptr;
    int open_year = -1;
    for (const PAST_TRANSFER& record : past_transfers_) {
        const DATE date = record.date;
        // The list is in date order, so no later record can be old enough either.
        if (!date.is_before(cut_off)) break;
        // Records of one year share an open file; the file changes only when the year does.
        if (date.year != open_year) {
            // The year about to be written may be among the kept copies, and a stale copy would
            // hide the appended records from get_past_transfers.
            kept_year_files_.clear();
            if (file) std::fclose(file);
            open_year = date.year;
            file = open_year_file(open_year);
            if (!file) {
                REPORT_ERROR();
                break;
            }
        }
        // A record is counted only once it is wholly on the disk; a torn one is cut off again, so the file
        // never holds a part of a record and the rest stay in memory for the next year's turn.
        const long before = std::ftell(file);
        unsigned char bytes[past_transfer_size];
        std::memcpy(bytes, &record, past_transfer_size);
        // The flush pushes the record out of the stream's buffer, so a full disk shows up here
        // against this record and not later at the close.
        if (std::fwrite(bytes, past_transfer_size, 1, file) != 1 || std::fflush(file) != 0) {
            std::fclose(file);
            file = nullptr;
            std::error_code ignored;
            // The file is closed before it is cut back. When the position was not known nothing is
            // cut here, and open_year_file trims a partial record at the next opening.
            if (before >= 0) std::filesystem::resize_file(native_path(year_file_path(open_year)), static_cast<std::uintmax_t>(before), ignored);
            REPORT_ERROR();
            break;
        }
        ++written;
    }
    if (file) std::fclose(file);
    // Exactly the written front is erased, so a record is neither lost nor held both in memory and
    // on disk.
    past_transfers_.erase(past_transfers_.begin(), past_transfers_.begin() + static_cast<std::ptrdiff_t>(written));
    return static_cast<int>(written);
}

// Collects the moves whose month lies in the range, both end months included: first those in
// memory, then those of each year file in turn. Older records from the files therefore follow
// newer ones from memory.
void TRANSFER_MANAGER::get_past_transfers(int from_month, int from_year, int to_month, int to_year,
                                          std::vector<PAST_TRANSFER>& transfers) const
{
    const DATE first_day = DATE::DATE_from_dmy(1, static_cast<std::int8_t>(from_month), static_cast<std::uint16_t>(from_year));
    // The 28th exists in every month, so this is a real date whatever to_month is.
    const DATE last_day = DATE::DATE_from_dmy(28, static_cast<std::int8_t>(to_month), static_cast<std::uint16_t>(to_year));
    if (!transfers.empty() && DATE(transfers.front().date).is_before(first_day) && DATE(transfers.back().date).is_after(last_day))
        return;
    transfers.clear();
    // The same numbering as month_key, which lets a range cross a year's end: November 2001 to
    // February 2002 is 24023 to 24026.
    const int from = from_year * 12 + from_month;
    const int to = to_year * 12 + to_month;
    for (const PAST_TRANSFER& record : past_transfers_) {
        const int key = month_key(record.date);
        if (key > to) break;
        if (key >= from) transfers.push_back(record);
    }
    std::vector<PAST_TRANSFER> read;
    for (int year = from_year; year <= to_year; ++year) {
        const char* path = year_file_path(year);
        const auto kept = std::find_if(kept_year_files_.begin(), kept_year_files_.end(),
                                       [path](const KEPT_YEAR_FILE& file) { return file.path == path; });
        // Points into kept_year_files_ only when the year was found there. The push_back below
        // runs only when it was not, so the vector never grows under this pointer.
        const std::vector<PAST_TRANSFER>* records = &read;
        if (kept != kept_year_files_.end()) {
            records = &kept->records;
        } else if (read_year_file(path, read)) {
            // A file that failed to read still gives its records to this answer but is not kept,
            // so the next query tries it again.
            kept_year_files_.push_back(KEPT_YEAR_FILE{path, read});
        }
        for (const PAST_TRANSFER& record : *records) {
            const int key = month_key(record.date);
            // Year files are appended in date order, so the rest of this file is later still.
            if (key > to) break;
            if (key >= from) transfers.push_back(record);
        }
    }
}

// Makes an agreed offer wait for its date: lists it, moves the offer to state 19 and flags the
// player and each part-exchange player as having a move arranged. remove_future_transfer undoes
// the list entry and the flags.
void TRANSFER_MANAGER::add_future_transfer(TRANSFER_OFFER& offer, DATE date)
{
    FUTURE_TRANSFER record{};
    record.date = date;
    record.offer = offer.index;
    // Finds the first move with a later date, so the list stays sorted and moves on the same day
    // keep the order in which they were agreed.
    const auto at = std::upper_bound(future_transfers_.begin(), future_transfers_.end(), date,
                                     [](const DATE& wanted, const FUTURE_TRANSFER& other) { return wanted.is_before(other.date) != 0; });
    future_transfers_.insert(at, record);
    offer.made_public = 1;
    // arranged_offer_stands takes this state as the proof that a person's flag is still true.
    offer.state = 19;
    set_arranged(staff_info_, offer.player, true);
    if (offer.part_exchange)
        for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange) set_arranged(staff_info_, entry.person, true);
    // The computer clubs that want the player, or one of his part-exchange players, think again (their own
    // offers stand).
    if (shortlist_) {
        shortlist_->reconsider_player(offer.player, 0);
        if (offer.part_exchange)
            for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange) shortlist_->reconsider_player(entry.person, 0);
    }
}

// Clears the flags even when the offer has no entry in the list. The offer's own state is left
// alone, so the caller has to move it out of 19, as close_player_offers does.
void TRANSFER_MANAGER::remove_future_transfer(const TRANSFER_OFFER& offer)
{
    set_arranged(staff_info_, offer.player, false);
    if (offer.part_exchange)
        for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange) set_arranged(staff_info_, entry.person, false);
    const auto at = find_future_transfer(future_transfers_, offer.index);
    if (at != future_transfers_.end()) future_transfers_.erase(at);
}

// Checks a person's flag against the offers themselves, both those for him and those that name him
// in part exchange. If none is in state 19 the flag is out of date and is cleared. `found` may be
// null, and is left as it was when the list has no entry for the offer.
bool TRANSFER_MANAGER::arranged_offer_stands(std::int32_t person, FUTURE_TRANSFER* found)
{
    std::vector<std::int32_t> slots;
    get_player_offers(person, &slots, 0);
    get_part_exchange_offers(person, &slots);
    for (const std::int32_t slot : slots) {
        const TRANSFER_OFFER* offer = get_offer_slot(slot);
        if (!offer || offer->state != 19) continue;
        if (found) {
            const auto at = find_future_transfer(future_transfers_, offer->index);
            if (at != future_transfers_.end()) *found = *at;
        }
        return true;
    }
    set_arranged(staff_info_, person, false);
    return false;
}

// With null `slots` this only counts. Otherwise the slots are appended without clearing the
// vector, which lets get_club_future_transfer_list add them behind its own.
int TRANSFER_MANAGER::get_offers_for_club_players(std::int32_t club, std::vector<std::int32_t>* slots) const
{
    int count = 0;
    for (std::int32_t slot = 0; slot < offer_capacity(); ++slot) {
        const TRANSFER_OFFER* offer = offers_[static_cast<std::size_t>(slot)].get();
        if (!offer || offer->is_closed() || transfer_selling_club(offer->player) != club) continue;
        ++count;
        if (slots) slots->push_back(slot);
    }
    return count;
}

std::vector<FUTURE_TRANSFER_ROW> TRANSFER_MANAGER::get_club_future_transfer_list(std::int32_t club) const
{
    std::vector<std::int32_t> slots;
    for (std::int32_t slot = 0; slot < offer_capacity(); ++slot) {
        const TRANSFER_OFFER* offer = offers_[static_cast<std::size_t>(slot)].get();
        if (offer && !offer->is_closed() && offer->buying_club == club) slots.push_back(slot);
    }
    get_offers_for_club_players(club, &slots);
    const DATABASE_TABLES& t = database_tables();
    std::vector<FUTURE_TRANSFER_ROW> rows;
    for (const std::int32_t slot : slots) {
        const TRANSFER_OFFER& offer = *offers_[static_cast<std::size_t>(slot)];
        if (offer.type == 1) continue;
        const bool buying = offer.buying_club == club;
        const STAFF* player = t.staff.get(offer.player);
        // When this club buys, the other side is the player's present club, or -1 if his record is
        // missing; when it sells, the other side is the buyer.
        const std::int32_t other = buying ? (player ? std::int32_t{player->club} : -1) : std::int32_t{offer.buying_club};
        const auto future = find_future_transfer(future_transfers_, offer.index);
        FUTURE_TRANSFER_ROW row{};
        // An offer without an agreed date shows the day its next decision is due.
        row.date = future != future_transfers_.end() ? DATE(future->date) : DATE(offer.decision_date);
        row.person = offer.player;
        row.other_club = other;
        row.direction = buying ? 0 : 1;
        row.fee = offer.fee;
        // A contract-only offer is a free move at the end of his contract.
        row.kind = static_cast<std::uint8_t>(offer.contract_only ? 4 : offer.part_exchange ? 1 : 0);
        row.stage = static_cast<std::uint8_t>(offer_stage(offer.state));
        row.made_public = offer.made_public;
        rows.push_back(row);
        if (offer.part_exchange)
            for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange) {
                // The row is reused, so date, other club and stage carry over from the main
                // player. The direction is turned round because an exchange player goes the
                // opposite way: in a purchase he leaves.
                row.person = entry.person;
                row.direction = buying ? 1 : 0;
                row.fee = 0;
                row.kind = 1;
                row.made_public = 0;
                rows.push_back(row);
            }
    }
    std::sort(rows.begin(), rows.end(),
              [](const FUTURE_TRANSFER_ROW& a, const FUTURE_TRANSFER_ROW& b) { return compare_future_transfer_rows(&a, &b) < 0; });
    return rows;
}
