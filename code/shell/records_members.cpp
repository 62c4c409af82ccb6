/*
 * Builds the saved-game members for the record stores and connects each store to the game for as
 * long as its member lives. The create functions begin with a new store, while the load functions
 * fill one from the archive first; both then hand it to RECORDS_MEMBER, whose constructor
 * publishes it and whose destructor withdraws it. The hall of fame stands apart, with its own
 * open, close and save functions and no member in the archive.
 */
#include "code/shell/records_members.h"

#include <new>

#include "base/report.h"
#include "base/zip_file.h"
#include "code/award/award_manager.h"
#include "code/award/records/club_history.h"
#include "code/award/records/club_records.h"
#include "code/award/records/hall_of_fame.h"
#include "code/award/records/records_services.h"
#include "code/award/records/staff_records.h"
#include "code/services/service_slot.h"
#include "code/shell/game_session.h"

namespace {

// These objects last for the whole run, so the service slots can hold their addresses; they are
// installed only while the matching store is connected.
const STAFF_RECORD_ANSWERS staff_record_answers;
const LEAGUE_RECORD_ANSWERS league_record_answers;
const RECORD_DAY_ANSWERS record_day_answers;
const CLUB_HISTORY_ANSWERS club_history_answers;
const HALL_OF_FAME_ANSWERS hall_of_fame_answers;
const CLUB_RECORD_TEXT_ANSWERS club_record_text_answers;
const CLUB_HISTORY_QUERY_ANSWERS club_history_query_answers;
std::unique_ptr<HALL_OF_FAME> hall_of_fame;

// Given a store it connects it, given null it disconnects it. The pointer and the three services
// change together, AWARD_DAY_CALLS among them, which the daily loops call.
void wire_staff_records(STAFF_RECORDS* records)
{
    set_staff_records(records);
    install_service<STAFF_RECORD_SERVICES>(records ? &staff_record_answers : nullptr);
    install_service<CLUB_RECORD_CALLS>(records ? &league_record_answers : nullptr);
    install_service<AWARD_DAY_CALLS>(records ? &record_day_answers : nullptr);
}

void wire_club_history(CLUB_HISTORY* history)
{
    set_club_history(history);
    install_service<CLUB_HISTORY_SERVICES>(history ? &club_history_answers : nullptr);
    install_service<CLUB_HISTORY_QUERIES>(history ? &club_history_query_answers : nullptr);
}

// A member that owns its store, answers through the services while it lives and saves its member.
void wire_club_records(CLUB_RECORDS* records)
{
    set_club_records(records);
    install_service<CLUB_RECORD_TEXT_SERVICES>(records ? &club_record_text_answers : nullptr);
}

// One class serves every store: T needs only a save_to_disk(archive), and the wire function
// carries what differs between stores.
template <class T>
class RECORDS_MEMBER : public SAVED_GAME_OBJECT {
public:
    using WIRE = void (*)(T*);
    // The store must not be null, since saving dereferences it. It is published only after store_
    // owns it.
    RECORDS_MEMBER(std::unique_ptr<T> store, WIRE wire) : store_(std::move(store)), wire_(wire) { wire_(store_.get()); }
    // Runs before store_ is destroyed, so the game is disconnected while the store still exists.
    // It clears whatever is connected at that moment, so an old member must be destroyed before
    // its replacement is built.
    ~RECORDS_MEMBER() override { wire_(nullptr); }
    int save_to_disk(ZIP_ARCHIVE& archive, int, int) const override { return store_->save_to_disk(archive); }

private:
    std::unique_ptr<T> store_;
    WIRE wire_;
};

// A failed allocation is reported and gives null, which each caller tests before building a
// member.
template <class T>
std::unique_ptr<T> make_records()
{
    std::unique_ptr<T> store(new (std::nothrow) T());
    if (!store) REPORT_ERROR();
    return store;
}

}  // namespace

std::unique_ptr<SAVED_GAME_OBJECT> create_staff_records_member()
{
    std::unique_ptr<STAFF_RECORDS> store = make_records<STAFF_RECORDS>();
    if (!store) return nullptr;
    return std::make_unique<RECORDS_MEMBER<STAFF_RECORDS>>(std::move(store), wire_staff_records);
}

// A short or damaged member refuses the load: the game is not started afresh under the saved one.
std::unique_ptr<SAVED_GAME_OBJECT> load_staff_records_member(ZIP_ARCHIVE& archive)
{
    std::unique_ptr<STAFF_RECORDS> store = make_records<STAFF_RECORDS>();
    // The session's save_game_version must be set before this call. A refused store is freed
    // without ever having been connected.
    if (!store || store->load_from_disk(archive, game_session().save_game_version) != 1) return nullptr;
    return std::make_unique<RECORDS_MEMBER<STAFF_RECORDS>>(std::move(store), wire_staff_records);
}

std::unique_ptr<SAVED_GAME_OBJECT> create_club_records_member()
{
    std::unique_ptr<CLUB_RECORDS> store = make_records<CLUB_RECORDS>();
    if (!store) return nullptr;
    return std::make_unique<RECORDS_MEMBER<CLUB_RECORDS>>(std::move(store), wire_club_records);
}

// A saved game without the member starts the club records empty (reported); a damaged member refuses the load.
std::unique_ptr<SAVED_GAME_OBJECT> load_club_records_member(ZIP_ARCHIVE& archive)
{
    std::unique_ptr<CLUB_RECORDS> store = make_records<CLUB_RECORDS>();
    if (!store) return nullptr;
    // Testing the size first separates a missing member, which keeps the new store, from one that
    // is present but fails to load.
    if (get_zip_files_size(archive, club_rec::member) <= 0) {
        debug_text("CLUB_RECORDS: the saved game holds no %s", club_rec::member);
        REPORT_ERROR();
    } else if (store->load_from_disk(archive) != 1) {
        return nullptr;
    }
    return std::make_unique<RECORDS_MEMBER<CLUB_RECORDS>>(std::move(store), wire_club_records);
}

std::unique_ptr<SAVED_GAME_OBJECT> create_club_history_member()
{
    std::unique_ptr<CLUB_HISTORY> store = make_records<CLUB_HISTORY>();
    if (!store) return nullptr;
    return std::make_unique<RECORDS_MEMBER<CLUB_HISTORY>>(std::move(store), wire_club_history);
}

std::unique_ptr<SAVED_GAME_OBJECT> load_club_history_member(ZIP_ARCHIVE& archive)
{
    std::unique_ptr<CLUB_HISTORY> store = make_records<CLUB_HISTORY>();
    // Any result but 1 refuses the load; there is no fallback to an empty history here.
    if (!store || store->load_from_disk(archive) != 1) return nullptr;
    return std::make_unique<RECORDS_MEMBER<CLUB_HISTORY>>(std::move(store), wire_club_history);
}

std::unique_ptr<SAVED_GAME_OBJECT> create_award_manager_member()
{
    std::unique_ptr<AWARD_MANAGER> store = make_records<AWARD_MANAGER>();
    if (!store) return nullptr;
    // set_award_manager itself serves as the wire function, as this store installs no services
    // here.
    return std::make_unique<RECORDS_MEMBER<AWARD_MANAGER>>(std::move(store), set_award_manager);
}

std::unique_ptr<SAVED_GAME_OBJECT> load_award_manager_member(ZIP_ARCHIVE& archive)
{
    std::unique_ptr<AWARD_MANAGER> store = make_records<AWARD_MANAGER>();
    if (!store || store->load_from_disk(archive) != 1) return nullptr;
    return std::make_unique<RECORDS_MEMBER<AWARD_MANAGER>>(std::move(store), set_award_manager);
}

// Closes an earlier hall first, so two never exist together. If the allocation fails, both the
// pointer and the service end up null.
void open_hall_of_fame()
{
    close_hall_of_fame();
    hall_of_fame.reset(new (std::nothrow) HALL_OF_FAME());
    set_hall_of_fame(hall_of_fame.get());
    install_service<HALL_OF_FAME_SERVICES>(hall_of_fame ? &hall_of_fame_answers : nullptr);
}

// The service and the pointer are cleared before the object is freed, so neither is left pointing
// to a dead hall. It also runs on the first open, when there is nothing to free.
void close_hall_of_fame()
{
    install_service<HALL_OF_FAME_SERVICES>(nullptr);
    set_hall_of_fame(nullptr);
    hall_of_fame.reset();
}

// Does nothing when no hall is open.
void save_hall_of_fame()
{
    if (HALL_OF_FAME* hall = get_hall_of_fame()) hall->save_to_disk();
}
