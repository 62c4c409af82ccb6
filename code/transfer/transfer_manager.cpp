/*
 * Stores the transfer offers and counter-proposals of the running game, moves them forward in time
 * and saves them with the game. Offers sit in numbered slots; a person's slots are chained in
 * ascending order, and staff counters let look-ups skip people without offers. schedule_decision
 * files an offer under a coming part of a day in a ring of lists, and process_part_of_day walks
 * the list that is due. add_transfer_offer and remove_offer keep slots, chains, counters and
 * free-slot marks in step, so play has to go through them. describe serves both saving and
 * loading.
 */
#include "code/transfer/transfer_manager.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

#include "base/debug_info_box.h"
#include "base/random.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/database/records/database_tables.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/records_history.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_deadlines.h"

namespace {

constexpr const char* member_name = "transfer.dat";
// The values saved at the end of transfer.dat: the computer clubs' bids and the freed offer slot.
constexpr std::size_t market_value_count = 2;
constexpr std::size_t largest_member = 512u << 20;
// A saved offer or negotiation array never holds more slots than this.
constexpr std::size_t largest_offer_array = 1u << 20;

// The one owner of the running game's manager, made on first use. Pointers handed out by
// get_transfer_manager end with the next destroy or create.
std::unique_ptr<TRANSFER_MANAGER>& manager_slot()
{
    static std::unique_ptr<TRANSFER_MANAGER> manager;
    return manager;
}

// The game's box for a member that cannot be read or written, with the debug information.
void show_member_error(const char* caption, const char* text, int line, const std::string& developer)
{
    show_debug_info_box(caption, text, __FILE__, line, developer.c_str());
}

void show_load_error(int line, const std::string& developer)
{
    show_member_error("Load Game Error",
                      "The save game is corrupted and cannot be loaded.\nDebug Info: <%s - File debug info>\nThis is "
                      "usually caused either by errors during saving or bad sectors on the hard-disk.",
                      line, "TRANSFER_MANAGER::load_from_disk() : " + developer);
}

void show_save_error(int line, const std::string& developer)
{
    show_member_error("Save Game Error",
                      "Unable to Save Game.\nDebug Info: <%s - File debug info>\nPlease ensure that you have adequate "
                      "harddisk space and no data files in the Tactivo directory are in use by another application "
                      "(such as a save game editor).",
                      line, "TRANSFER_MANAGER::save_to_disk() : " + developer);
}

const STAFF* staff_of(std::int32_t person) { return database_tables().staff.get(person); }
const CLUB* club_of(std::int32_t club) { return database_tables().clubs.get(club); }

bool is_human_club(std::int32_t club)
{
    const CLUB* record = club_of(club);
    return record && service<MANAGER_SERVICES>().is_human_managed_club(*record, 1, 1, nullptr, 0);
}

const STAFF_CONTRACT* main_contract(std::int32_t person)
{
    const STAFF* staff = staff_of(person);
    return staff ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*staff) : nullptr;
}

// The club of the person's main contract unless that contract is a trial; -1 none.
std::int32_t selling_club(std::int32_t person)
{
    const STAFF_CONTRACT* contract = main_contract(person);
    if (!contract || contract->get_type() == contract_trial) return -1;
    return club_of(contract->club) ? std::int32_t{contract->club} : -1;
}

// A day and part of a day as one ordered number.
long long moment(const DATE& date, int time_of_day)
{
    // A year takes 400 places, more than it has days, so dates never run into the next year. Day
    // 10 of 2004, part 2, gives 2404832 and day 11, part 0, gives 2404833. Numbers are skipped
    // between years, so the result serves for comparing and not for measuring a distance.
    return (static_cast<long long>(date.year) * 400 + date.day) * 3 + time_of_day;
}

std::uint8_t add_capped(std::uint8_t value, int change)
{
    // Stops at 0 and 255 where a plain byte would wrap: 255 + 1 stays 255 and 0 - 1 stays 0.
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(value) + change, 0, 255));
}

// A count of records, then the records; every id checked by `valid` on reading.
template <class COUNT, class T, class VALID>
void counted_records(STATE_STREAM& s, std::vector<T>& table, std::string_view what, VALID valid)
{
    // The count may not exceed what COUNT can hold. The ids are checked only after a read that
    // succeeded, and the first bad record makes the stream fail, so a damaged save is turned down
    // before these ids are used as indexes.
    s.counted<COUNT>(table, static_cast<std::size_t>(std::numeric_limits<COUNT>::max()), what);
    if (!s.reading() || !s.ok()) return;
    for (const T& record : table)
        if (!valid(record)) return s.fail(what);
}

}  // namespace

std::int32_t transfer_selling_club(std::int32_t person) { return selling_club(person); }

TRANSFER_MANAGER::TRANSFER_MANAGER(EMPTY)
{
    // Year 0 marks a clock not yet set; adopt_game_date and process_time_of_day look for it and
    // then take over a date. The tables below get their sizes from the database, which must be
    // loaded before a manager is made.
    current_date_.day = 0;
    current_date_.year = 0;
    current_date_.leap = 0;
    setup_transfer_rules();
    const DATABASE_TABLES& t = database_tables();
    staff_info_.assign(static_cast<std::size_t>(t.staff.size()), STAFF_TRANSFER_INFO{});
    first_offer_slot_.assign(staff_info_.size(), -1);
    club_info_.assign(static_cast<std::size_t>(t.clubs.size()), CLUB_TRANSFER_INFO{});
}

TRANSFER_MANAGER::TRANSFER_MANAGER() : TRANSFER_MANAGER(EMPTY{})
{
    // A new game gets its shortlist manager here. The loading path uses the EMPTY constructor
    // instead and leaves describe to make one that is filled from the file.
    shortlist_ = std::make_unique<SHORTLIST_MANAGER>();
}

TRANSFER_MANAGER::~TRANSFER_MANAGER() = default;

void TRANSFER_MANAGER::setup_transfer_rules()
{
    // deadline_dates_ holds pointers into the windows of the rules, so it has to be rebuilt
    // whenever the rules are replaced, and the windows must not be moved afterwards.
    transfer_rules_ = make_transfer_rules();
    deadline_dates_.clear();
    for (const std::unique_ptr<TRANSFER_RULES>& rules : transfer_rules_) {
        if (!rules) continue;
        for (const TRANSFER_WINDOW& window : rules->windows()) {
            deadline_dates_.push_back(&window.start);
            deadline_dates_.push_back(&window.end);
        }
    }
    // The dates are ordered by month and then day. The stable sort keeps dates on the same day in
    // the order of the rules, so the news of a day comes out in a fixed order.
    std::stable_sort(deadline_dates_.begin(), deadline_dates_.end(), [](const TRANSFER_WINDOW_DATE* a, const TRANSFER_WINDOW_DATE* b) {
        return a->month != b->month ? a->month < b->month : a->day < b->day;
    });
}

TRANSFER_RULES* TRANSFER_MANAGER::get_rules(std::int32_t index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < transfer_rules_.size() ? transfer_rules_[static_cast<std::size_t>(index)].get() : nullptr;
}

TRANSFER_RULES* TRANSFER_MANAGER::find_nation_rules(std::int32_t nation) const
{
    if (nation < 0) return nullptr;
    for (const std::unique_ptr<TRANSFER_RULES>& rules : transfer_rules_)
        if (rules && rules->nation() && rules->nation()->id == nation) return rules.get();
    return nullptr;
}

void TRANSFER_MANAGER::check_transfer_deadlines(const DATE& date)
{
    for (const DEADLINE_NEWS& news : find_deadline_news(date, deadline_dates_)) {
        TRANSFER_RULES* rules = get_rules(news.entry->owner);
        // The news goes out before the window's held offers are closed. Closing happens for the
        // entries find_deadline_news marked, and only when their rules belong to a nation.
        if (rules) rules->post_deadline_news(*news.entry, news.kind, news.year);
        if (rules && news.close_window && rules->nation()) close_window_offers(rules->nation()->id);
    }
}

// ---- transfer.dat ----

void TRANSFER_MANAGER::describe(STATE_STREAM& s)
{
    // One routine reads and writes, so the order of the calls below is the layout of the file and
    // cannot be changed without breaking saves. The ranges come from the loaded database: an id
    // must be below the number of records, and -1 passes only where none is a legal value.
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t people = t.staff.size();
    const std::int32_t clubs = t.clubs.size();
    const auto person_ok = [people](std::int32_t id) { return id >= 0 && id < people; };
    const auto club_ok = [clubs](std::int32_t id) { return id >= 0 && id < clubs; };
    const auto optional_club_ok = [clubs](std::int32_t id) { return id >= -1 && id < clubs; };

    // The offers, then the counter-proposals: a trimmed capacity, a count and the records in slot order.
    for (const bool offers : {true, false}) {
        std::vector<std::unique_ptr<TRANSFER_OFFER>>& slots = offers ? offers_ : negotiations_;
        std::int32_t& count = offers ? offer_count_ : negotiation_count_;
        const char* what = offers ? "transfer_offers_sz" : "transfer_negotiations_sz";
        std::size_t capacity = slots.size();
        if (s.writing()) {
            // The file holds the slots up to the last one used (none when none is, as in a new game's file). The
            // live array is left as it is: a save must not change the game it saves, and the written size depends
            // only on the offers in use.
            while (capacity > 0 && !slots[capacity - 1]) --capacity;
            count = static_cast<std::int32_t>(std::count_if(slots.begin(), slots.end(), [](const auto& o) { return o != nullptr; }));
        }
        if (!s.count<std::int32_t>(capacity, largest_offer_array, what)) return;
        std::size_t used = static_cast<std::size_t>(count);
        if (!s.count<std::int32_t>(used, capacity, offers ? "number_transfer_offers" : "number_transfer_negotiations",
                                   sizeof(TRANSFER_OFFER_RECORD)))
            return;
        if (s.writing()) {
            for (const auto& offer : slots)
                if (offer) offer->describe(s, offers ? &offers_ : nullptr);
            continue;
        }
        slots.clear();
        slots.resize(capacity);
        if (offers) make_offer_index();
        count = static_cast<std::int32_t>(used);
        for (std::size_t i = 0; i < used && s.ok(); ++i) {
            auto holder = std::make_unique<TRANSFER_OFFER>();
            holder->describe(s, offers ? &offers_ : nullptr);
            if (!s.ok()) return;
            const std::int32_t index = holder->index;
            if (offers) {
                // An offer goes back to the slot it names for itself, as other records refer to it
                // by that number. A number outside the array or a slot already filled fails the
                // load.
                if (index < 0 || static_cast<std::size_t>(index) >= capacity || slots[static_cast<std::size_t>(index)])
                    return s.fail("offer slot", index);
                slots[static_cast<std::size_t>(index)] = std::move(holder);
                link_offer_slot(index);
            } else {
                // A counter-proposal's index is the slot of its offer, not its own; its own slot
                // is in that offer's negotiation field. This is why the offers have to be read
                // first.
                TRANSFER_OFFER* offer_of = index >= 0 && static_cast<std::size_t>(index) < offers_.size()
                                               ? offers_[static_cast<std::size_t>(index)].get() : nullptr;
                const std::int32_t slot = offer_of ? std::int32_t{offer_of->negotiation} : -1;
                if (slot < 0 || static_cast<std::size_t>(slot) >= capacity || slots[static_cast<std::size_t>(slot)])
                    return s.fail("counter-proposal slot", index);
                slots[static_cast<std::size_t>(slot)] = std::move(holder);
            }
        }
    }
    // Links between offers can be checked only once both arrays are in. A named counter-proposal
    // must exist, and the members of a group must hold the same shared list, not merely an equal
    // one.
    if (s.reading() && s.ok()) {
        for (const auto& offer : offers_) {
            if (!offer) continue;
            const std::int32_t negotiation = offer->negotiation;
            if (negotiation != -1 && (negotiation < 0 || negotiation >= negotiation_capacity() ||
                                      !negotiations_[static_cast<std::size_t>(negotiation)]))
                return s.fail("offer's counter-proposal", negotiation);
            if (!offer->player_offers) continue;
            for (const std::int32_t member : *offer->player_offers) {
                const TRANSFER_OFFER* other = offers_[static_cast<std::size_t>(member)].get();
                if (!other || other->player_offers != offer->player_offers) return s.fail("offer group member", member);
            }
        }
    }

    for (std::vector<std::int32_t>& list : decision_lists_) {
        s.counted<std::int16_t>(list, 32767, "list count");
        if (!s.ok()) return;
    }
    s.ranged(ring_index_, std::uint8_t{0}, std::uint8_t{decision_ring_days - 1}, "current decision index");
    s.value(current_date_);
    if (s.reading() && s.ok() && (current_date_.day < 0 || current_date_.day > 365)) s.fail("current day", current_date_.day);
    s.ranged(current_time_of_day_, std::uint8_t{0}, std::uint8_t{2}, "current tod");

    if (s.reading()) shortlist_ = std::make_unique<SHORTLIST_MANAGER>(SHORTLIST_MANAGER::EMPTY{});
    if (!shortlist_) return s.fail("cannot create shortlist manager");
    shortlist_->describe(s);

    s.number(next_transfer_id_);
    if (s.reading() && s.ok() && next_transfer_id_ < 0) s.fail("current transfer id", next_transfer_id_);
    counted_records<std::int32_t>(s, past_transfers_, "past transfers", [&](const PAST_TRANSFER& p) {
        return p.person >= -1 && p.person < people && optional_club_ok(p.to_club) && optional_club_ok(p.from_club) && p.kind <= 5;
    });
    counted_records<std::int32_t>(s, future_transfers_, "future transfers", [this](const FUTURE_TRANSFER& f) {
        return f.offer >= 0 && f.offer < offer_capacity() && offers_[static_cast<std::size_t>(f.offer)];
    });
    s.records(staff_info_, static_cast<std::size_t>(people), "staff info");
    counted_records<std::int16_t>(s, instalments_, "monthly installments",
                                  [&](const INSTALMENT& i) { return club_ok(i.payer) && club_ok(i.payee); });
    counted_records<std::int32_t>(s, next_sale_percentages_, "next sale percentages", [&](const NEXT_SALE_PERCENTAGE& n) {
        return person_ok(n.person) && club_ok(n.holding_club) && club_ok(n.beneficiary);
    });
    for (std::vector<APPEARANCE_MONEY>* money : {&first_team_money_, &international_money_})
        counted_records<std::int32_t>(s, *money, "appearance money",
                                      [&](const APPEARANCE_MONEY& m) { return person_ok(m.person) && club_ok(m.beneficiary); });
    s.records(club_info_, static_cast<std::size_t>(clubs), "club info list");

    // Saves are written with a negative version, hence the absolute value. Records below this
    // version take 5 bytes, an int32 and one byte; they have no third field, so it is set to -1.
    if (s.reading() && std::abs(s.version()) < first_version_with_pay_off) {
        std::size_t n = 0;
        if (s.count<std::int16_t>(n, 32767, "free transfers count", 5)) {
            free_transfer_staff_.resize(n);
            for (FREE_TRANSFER_STAFF& record : free_transfer_staff_) {
                std::int32_t person = 0;
                std::uint8_t immediate = 0;
                s.number(person);
                s.number(immediate);
                record = {person, immediate, -1};
            }
        }
    } else {
        s.counted<std::int16_t>(free_transfer_staff_, 32767, "free transfer staff structure");
    }
    if (s.reading() && s.ok())
        for (const FREE_TRANSFER_STAFF& record : free_transfer_staff_)
            if (!person_ok(record.person)) return s.fail("free transfer staff id", std::int32_t{record.person});

    counted_records<std::int32_t>(s, work_permits_, "work permits", [&](const WORK_PERMIT& w) {
        return w.person >= -1 && w.person < people && w.nation >= -1 && w.nation < t.nations.size();
    });

    // The list is optional in memory but has a place in the file, so a missing one is written as
    // empty. On reading, an empty list leaves loan_contracts_ unset.
    std::vector<STAFF_CONTRACT> loans = loan_contracts_ ? *loan_contracts_ : std::vector<STAFF_CONTRACT>{};
    counted_records<std::int16_t>(s, loans, "negotiated_loan_contracts",
                                  [&](const STAFF_CONTRACT& k) { return person_ok(k.person) && club_ok(k.club); });
    if (s.reading() && s.ok() && !loans.empty()) loan_contracts_ = std::move(loans);

    // The market's own values kept since their first saves: a count, then one int32 each: the computer clubs'
    // bids (0 or 1), the lowest slot freed since the last offer was added (-1 none; the next offer's slot). A
    // save made before them ends here and plays with computer bids and no freed slot, as every game then did;
    // values a later game adds are read and dropped.
    if (s.reading() && s.ok() && s.left() == 0) return;
    std::size_t count = market_value_count;
    if (!s.count<std::int16_t>(count, 255, "market values", 4)) return;
    // Read into locals first and stored only after both range tests, so a bad value never reaches
    // the manager. The tests look at count because a file may hold fewer values, and then the
    // present ones stay.
    std::int32_t values[market_value_count] = {computer_bids_, free_slot_hint_};
    for (std::size_t i = 0; i < count && s.ok(); ++i) {
        if (i >= market_value_count) s.value(std::int32_t{0});
        else s.number(values[i]);
    }
    if (!s.reading() || !s.ok()) return;
    if (count > 0 && (values[0] < 0 || values[0] > 1)) return s.fail("computer bids", values[0]);
    if (count > 1 && (values[1] < -1 || values[1] >= static_cast<std::int32_t>(largest_offer_array)))
        return s.fail("free offer slot", values[1]);
    computer_bids_ = static_cast<std::uint8_t>(values[0]);
    free_slot_hint_ = values[1];
    // The file holds the slots up to the last one used; the freed slot may lie beyond them, where the next offer goes.
    if (free_slot_hint_ >= offer_capacity()) offers_.resize(static_cast<std::size_t>(free_slot_hint_) + 1);
}

std::vector<std::uint8_t> TRANSFER_MANAGER::write_member()
{
    STATE_STREAM s;
    s.set_version(-transfer_save_version_current);
    describe(s);
    if (!s.ok()) show_save_error(__LINE__, s.error());
    return s.take();
}

std::unique_ptr<TRANSFER_MANAGER> TRANSFER_MANAGER::read_member(std::span<const std::uint8_t> bytes, std::int32_t version)
{
    auto manager = std::unique_ptr<TRANSFER_MANAGER>(new TRANSFER_MANAGER(EMPTY{}));
    STATE_STREAM s(bytes, member_name);
    s.set_version(version);
    // A damaged count can ask for more memory than there is. Caught here, it becomes an ordinary
    // stream failure and ends in the same error box and null result.
    try {
        manager->describe(s);
    } catch (const std::bad_alloc&) {
        s.fail("cannot malloc transfer offers");
    }
    s.expect_end();
    if (!s.ok()) {
        show_load_error(__LINE__, s.error());
        return nullptr;
    }
    if (manager->shortlist_->needs_rebuild()) manager->shortlist_->rebuild_candidate_index();
    return manager;
}

int TRANSFER_MANAGER::save_to_disk(ZIP_ARCHIVE& archive)
{
    const std::vector<std::uint8_t> bytes = write_member();
    if (write_saved_game_member(archive, member_name, bytes.data(), bytes.size(), "TRANSFER_MANAGER::save_to_disk"))
        return 1;
    show_save_error(__LINE__, "unable to open save game");
    return 0;
}

std::unique_ptr<TRANSFER_MANAGER> TRANSFER_MANAGER::load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version)
{
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive, member_name, largest_member, bytes, nullptr) || bytes.size() > largest_member) {
        show_load_error(__LINE__, "unable to open save game");
        return nullptr;
    }
    return read_member(bytes, version);
}

// ---- adding and removing offers ----

// The person's last slot with an offer from the same club, else the hint, else the lowest free slot; `other` his
// lowest slot with another club's offer. His slots come from the index (none when he has no offers), the free
// slot from the floor below which every slot is taken.
std::int32_t TRANSFER_MANAGER::choose_offer_slot(const TRANSFER_OFFER& offer, std::int32_t hint, bool first_offer,
                                                 std::int32_t* other)
{
    std::int32_t chosen = hint >= 0 && hint < offer_capacity() && !offers_[static_cast<std::size_t>(hint)] ? hint : -1;
    *other = -1;
    if (!first_offer)
        for (std::int32_t slot = first_offer_slot(offer.player); slot != -1; slot = next_offer_slot_[static_cast<std::size_t>(slot)]) {
            // An earlier offer from the same club beats the hint, so the new offer takes its
            // place. If he has offers from one club in slot 2 and another in slot 5, a new one
            // from the second club gives slot 5 and sets other to 2.
            if (offers_[static_cast<std::size_t>(slot)]->buying_club == offer.buying_club) chosen = slot;
            else if (*other == -1) *other = slot;
        }
    return chosen != -1 ? chosen : lowest_free_slot();
}

std::int32_t TRANSFER_MANAGER::lowest_free_slot()
{
    // The floor is a promise that no lower slot is free. The search starts there and raises it to
    // what it finds; remove_offer lowers it again. When the slots are all taken the floor equals
    // the capacity and the answer is -1.
    std::int32_t slot = std::max(free_slot_floor_, 0);
    while (slot < offer_capacity() && offers_[static_cast<std::size_t>(slot)]) ++slot;
    free_slot_floor_ = slot;
    return slot < offer_capacity() ? slot : -1;
}

void TRANSFER_MANAGER::add_transfer_offer(TRANSFER_OFFER& offer, const STAFF_CONTRACT* loan_contract)
{
    // The hint is taken and cleared at the start, because it holds for one offer; remove_offer
    // below may set a new one.
    const std::int32_t hint = free_slot_hint_;
    free_slot_hint_ = -1;
    const std::int32_t person = offer.player;
    if (!has_id(staff_info_, person) || !club_of(offer.buying_club)) {
        REPORT_ERROR();
        return;
    }
    const bool first_offer = at_id(staff_info_, person).offer_count == 0;
    if (offer.fee == 0) offer.instalment_months = 0;
    // The array grows only when the count says it is full, so the slot search below finds room.
    // Growing moves the pointers and not the offers, so references to stored offers stay valid.
    if (offer_count_ >= offer_capacity()) {
        try {
            offers_.resize(offers_.size() + offer_growth);
        } catch (const std::bad_alloc&) {
            show_member_error("Memory Allocation Error",
                              "Unable to allocate requested memory.\nDebug Info: <%s - File debug info>\nThis is caused by "
                              "a lack of system memory, you can increase the amount of memory available by freeing up "
                              "more diskspace (for virtual memory), closing other active programs or upgrading your hardware.",
                              __LINE__, "TRANSFER_MANAGER::add_transfer_offer() - Unable to reallocate the transfer offer array");
            FATAL_ERROR();
        }
    }
    std::int32_t other = -1;
    const std::int32_t slot = choose_offer_slot(offer, hint, first_offer, &other);
    if (slot == -1) {
        REPORT_ERROR();
        return;
    }
    if (offers_[static_cast<std::size_t>(slot)]) remove_offer(slot);

    // The manager keeps its own copy and restarts its progress: no counter-proposal, state 0. The
    // caller's offer gets back the slot and transfer id, which is how add_loan_offer learns the
    // slot.
    auto stored = std::make_unique<TRANSFER_OFFER>(offer);
    stored->index = slot;
    stored->negotiation = -1;
    stored->state = 0;
    stored->player_terms = 0;
    if (stored->made_public == 2) stored->made_public = 1;
    stored->transfer_id = next_transfer_id_++;
    offer.index = slot;
    offer.transfer_id = stored->transfer_id;
    TRANSFER_OFFER& added = *stored;
    offers_[static_cast<std::size_t>(slot)] = std::move(stored);
    link_offer_slot(slot);
    ++offer_count_;
    // remove_offer may have just marked this slot as free; now that it is filled again the mark
    // must go.
    if (free_slot_hint_ == slot) free_slot_hint_ = -1;

    // A group is made when a person gets a second offer. It is one list shared by his offers, so
    // adding a slot through the first makes it known to the others. A lone offer has no group.
    if (other != -1) {
        TRANSFER_OFFER& first = *offers_[static_cast<std::size_t>(other)];
        if (!first.player_offers) first.player_offers = std::make_shared<OFFER_GROUP>(OFFER_GROUP{other});
        first.player_offers->push_back(slot);
        added.player_offers = first.player_offers;
    }

    const std::int32_t club = selling_club(person);
    // A contract-only offer starts in state 7 and gives a human buyer 28 days; other offers give a
    // human seller 28 days. Where the seller is not human the delay is worked out, and a delay of
    // nothing files no decision.
    if (added.contract_only) {
        added.state = 7;
        if (is_human_club(added.buying_club)) schedule_decision(added, 28, 0);
    } else if (club != -1 && is_human_club(club)) {
        schedule_decision(added, 28, 0);
    } else {
        int days = 0;
        int extra = 0;
        get_first_decision_delay(added, &days, &extra);
        if (days || extra) schedule_decision(added, days, extra);
    }

    STAFF_TRANSFER_INFO& info = at_id(staff_info_, person);
    info.flags = static_cast<std::uint8_t>(info.flags | staff_involved);
    // These counts are what get_player_offers and the part-exchange searches look at first, so an
    // offer stored without them would not be found.
    info.offer_count = add_capped(info.offer_count, 1);
    if (added.part_exchange)
        for (const PART_EXCHANGE_ENTRY& entry : *added.part_exchange) change_part_exchange_count(entry.person, 1);

    const STAFF* wanted = staff_of(person);
    // The player goes onto the scouting short list of the buying club's human manager (on holiday or not).
    const CLUB* buying = database_tables().clubs.get(added.buying_club);
    const STAFF* human = buying ? staff_of(buying->manager) : nullptr;
    if (wanted && database_tables().players.get(wanted->player) && is_human_club(added.buying_club) && human &&
        is_human_manager_slot(human->id))
        service<SCOUTING_SERVICES>().add_to_short_list(*wanted, human);

    // The news comes last: a manager who cannot answer answers as it reaches him, and his answer (which may
    // close the offer or put another in its slot) must find the offer complete, its loan contract offered.
    if (added.type != 1) {
        post_bid_news(added);
    } else if (loan_contract) {
        service<CONTRACT_OFFER_CALLS>().add_contract_offer(*loan_contract, slot, added.transfer_id, 11, 0, 1, 0);
        post_loan_offer_news(added, *loan_contract);
    }
}

// Stores new terms for an offer as a separate copy. An offer has at most one counter-proposal: if
// it already names a slot, the new terms replace the old ones there, and the count rises only when
// the slot was empty.
void TRANSFER_MANAGER::add_counter_proposal(TRANSFER_OFFER& offer, const TRANSFER_OFFER& proposal, int make_public)
{
    if (make_public) offer.made_public = 1;
    std::int32_t slot = offer.negotiation;
    if (slot < 0 || slot >= negotiation_capacity()) {
        const auto free = std::find(negotiations_.begin(), negotiations_.end(), nullptr);
        // When no slot is free, the distance to the end is the old size, which is the first new
        // slot after growing: with 10 slots, all taken, slot becomes 10.
        slot = static_cast<std::int32_t>(free - negotiations_.begin());
        if (free == negotiations_.end()) {
            try {
                negotiations_.resize(negotiations_.size() + offer_growth);
            } catch (const std::bad_alloc&) {
                REPORT_ERROR();
                return;
            }
        }
        offer.negotiation = slot;
        offer.state = 1;
    }
    std::unique_ptr<TRANSFER_OFFER>& held = negotiations_[static_cast<std::size_t>(slot)];
    if (!held) ++negotiation_count_;
    held = std::make_unique<TRANSFER_OFFER>(proposal);
    if (make_public) held->made_public = 1;
    // The proposal carries its offer's slot as the way back, which get_part_exchange_negotiations
    // and describe rely on. It gets a transfer id of its own.
    held->index = offer.index;
    held->transfer_id = next_transfer_id_++;
    const bool human_buyer = is_human_club(proposal.buying_club);
    schedule_decision(offer, human_buyer ? 14 : 2, 0);
    // Last: a buyer who cannot answer takes up or turns down the terms as the news reaches him, which may put a
    // new offer in this one's slot.
    if (human_buyer && offer.type != 1) post_negotiation_news(*held, offer);
    else if (human_buyer) post_loan_negotiation_news(*held, offer);
}

std::int32_t TRANSFER_MANAGER::add_loan_offer(const STAFF* person, const CLUB* club, DATE end, std::int8_t wage_percentage,
                                              std::uint8_t cup_clause, std::uint8_t parent_club_clause)
{
    if (!person || !club) {
        REPORT_ERROR();
        return -1;
    }
    TRANSFER_OFFER offer;
    offer.init_loan_offer(person, club);
    STAFF_CONTRACT contract;
    contract.set_loan_contract(*person, *club, end, wage_percentage, cup_clause, parent_club_clause);
    add_transfer_offer(offer, &contract);
    return offer.index;
}

std::int32_t TRANSFER_MANAGER::propose_loan_terms(TRANSFER_OFFER& offer, DATE end, std::int8_t wage_percentage,
                                                  std::uint8_t cup_clause, std::uint8_t parent_club_clause)
{
    // The proposal is a copy of the offer without its players in exchange. The loan's terms go
    // into loan_contracts_, where offer_proposed_loan finds them by person and club and
    // remove_offer clears them away.
    TRANSFER_OFFER proposal(offer);
    proposal.part_exchange.reset();
    const STAFF* person = staff_of(offer.player);
    const CLUB* club = club_of(offer.buying_club);
    if (person && club) {
        STAFF_CONTRACT contract;
        contract.set_loan_contract(*person, *club, end, wage_percentage, cup_clause, parent_club_clause);
        if (!loan_contracts_) loan_contracts_.emplace();
        loan_contracts_->push_back(contract);
    }
    // Read before the call, because news sent by add_counter_proposal can lead to another offer
    // taking this slot, and the reference would then be dead.
    const std::int32_t slot = offer.index;
    add_counter_proposal(offer, proposal, 0);
    return slot;
}

void TRANSFER_MANAGER::offer_proposed_loan(std::int32_t slot)
{
    TRANSFER_OFFER* offer = slot >= 0 && slot < offer_capacity() ? offers_[static_cast<std::size_t>(slot)].get() : nullptr;
    if (!offer) {
        REPORT_ERROR();
        return;
    }
    // Turns the stored loan terms into a new offer from the same club. If a record is missing, the
    // offer is put in state 16 with a decision due the next day instead.
    const STAFF_CONTRACT* proposed = find_loan_contract(offer->player, offer->buying_club);
    const STAFF_CONTRACT* own = main_contract(offer->player);
    const STAFF* person = staff_of(offer->player);
    const CLUB* club = club_of(offer->buying_club);
    if (!proposed || !own || !person || !club) {
        REPORT_ERROR();
        offer->state = 16;
        schedule_decision(*offer, 1, 0);
        return;
    }
    const std::int32_t main_wage = own->wage;
    const std::int32_t loan_wage = proposed->wage;
    // The wage share is the loan wage as a percentage of the main wage, cut down to a multiple of
    // ten and then to what the budget bears. A main wage of 1,000 and a loan wage of 670 give 67,
    // then 60; with a budget of 450 it falls to 40. A main wage of 0 counts as 100 percent, which
    // avoids a division by zero.
    int share = main_wage == 0 ? 100 : static_cast<std::int8_t>(static_cast<long long>(loan_wage) * 100 / main_wage);
    share -= share % 10;
    const std::int64_t budget = service<FINANCE_SERVICES>().get_transfer_budget(*club, person, 255);
    while (share > 0 && static_cast<std::int64_t>(main_wage) * share / 100 > budget) share -= 10;
    if (share < 0) share = 0;
    const DATE today = game_state().today;
    DATE end = proposed->end_date;
    if (end.days_since(today) < 7) end = today.add_weeks(2);
    // Copied out now, because add_loan_offer removes this club's old offer, and with it the loan
    // contract that proposed points to.
    const std::uint8_t cup = proposed->release_clauses[0];
    const std::uint8_t parent = proposed->release_clauses[1];
    add_loan_offer(person, club, end, static_cast<std::int8_t>(share), cup, parent);
}

// Keeps a person's chain in ascending order. The pointer at leads to the link to be changed, so
// the head needs no case of its own: putting 5 into the chain 2, 7 stops at the link after 2, sets
// 5's next to 7 and that link to 5. The slot must hold its offer and not be linked already.
void TRANSFER_MANAGER::link_offer_slot(std::int32_t slot)
{
    const std::int32_t person = offers_[static_cast<std::size_t>(slot)]->player;
    if (person < 0 || static_cast<std::size_t>(person) >= first_offer_slot_.size()) return;
    if (next_offer_slot_.size() < offers_.size()) next_offer_slot_.resize(offers_.size(), -1);
    std::int32_t* at = &first_offer_slot_[static_cast<std::size_t>(person)];
    while (*at != -1 && *at < slot) at = &next_offer_slot_[static_cast<std::size_t>(*at)];
    next_offer_slot_[static_cast<std::size_t>(slot)] = *at;
    *at = slot;
}

// The offer must still be in its slot, as its player says which chain to search; remove_offer
// calls this before the reset.
void TRANSFER_MANAGER::unlink_offer_slot(std::int32_t slot)
{
    const std::int32_t person = offers_[static_cast<std::size_t>(slot)]->player;
    if (person < 0 || static_cast<std::size_t>(person) >= first_offer_slot_.size()) return;
    std::int32_t* at = &first_offer_slot_[static_cast<std::size_t>(person)];
    while (*at != -1 && *at != slot) at = &next_offer_slot_[static_cast<std::size_t>(*at)];
    if (*at == -1) return;
    *at = next_offer_slot_[static_cast<std::size_t>(slot)];
    next_offer_slot_[static_cast<std::size_t>(slot)] = -1;
}

// Starts the chains and the free-slot floor afresh from the stored offers. staff_info_ must have
// its size by now, as it sets the number of chains.
void TRANSFER_MANAGER::make_offer_index()
{
    first_offer_slot_.assign(staff_info_.size(), -1);
    next_offer_slot_.assign(offers_.size(), -1);
    free_slot_floor_ = 0;
    for (std::int32_t slot = 0; slot < offer_capacity(); ++slot)
        if (offers_[static_cast<std::size_t>(slot)]) link_offer_slot(slot);
}

std::int32_t TRANSFER_MANAGER::first_offer_slot(std::int32_t person) const
{
    return person >= 0 && static_cast<std::size_t>(person) < first_offer_slot_.size()
               ? first_offer_slot_[static_cast<std::size_t>(person)] : -1;
}

void TRANSFER_MANAGER::remove_offer(std::int32_t slot)
{
    TRANSFER_OFFER* offer = slot >= 0 && slot < offer_capacity() ? offers_[static_cast<std::size_t>(slot)].get() : nullptr;
    if (!offer) {
        REPORT_ERROR();
        return;
    }
    const std::int32_t negotiation = offer->negotiation;
    if (negotiation >= 0 && negotiation < negotiation_capacity() && negotiations_[static_cast<std::size_t>(negotiation)]) {
        negotiations_[static_cast<std::size_t>(negotiation)].reset();
        --negotiation_count_;
    }
    const std::int32_t person = offer->player;
    const std::int32_t club = offer->buying_club;
    // For a loan, the proposed terms kept for this person and club are dropped as well, or a later
    // loan offer from the club would meet the old terms in find_loan_contract.
    if (offer->type == 1 && loan_contracts_) {
        const auto at = std::find_if(loan_contracts_->begin(), loan_contracts_->end(),
                                     [&](const STAFF_CONTRACT& k) { return k.person == person && k.club == club; });
        if (at != loan_contracts_->end()) loan_contracts_->erase(at);
    }
    const CONTRACT_OFFER_CALLS& contracts = service<CONTRACT_OFFER_CALLS>();
    if (offer->part_exchange)
        for (const PART_EXCHANGE_ENTRY& entry : *offer->part_exchange) {
            if (selling_club(person) != -1) contracts.remove_transfer_contract_offer(entry.person, slot);
            change_part_exchange_count(entry.person, -1);
        }
    contracts.remove_contract_offer(person, club);
    if (has_id(staff_info_, person)) {
        STAFF_TRANSFER_INFO& info = at_id(staff_info_, person);
        info.offer_count = add_capped(info.offer_count, -1);
    }
    if (free_slot_hint_ == -1 || slot < free_slot_hint_) free_slot_hint_ = slot;
    // The floor must drop with each removal, or lowest_free_slot would pass over the slot freed
    // here.
    free_slot_floor_ = std::min(free_slot_floor_, slot);
    unlink_offer_slot(slot);
    offers_[static_cast<std::size_t>(slot)].reset();
    --offer_count_;
}

// ---- the calendar ----

std::uint8_t TRANSFER_MANAGER::adopt_game_date()
{
    if (current_date_.year == 0) {
        current_date_ = game_state().today;
        current_time_of_day_ = game_state().time_of_day;
    }
    return current_time_of_day_;
}

void TRANSFER_MANAGER::process_time_of_day(const DATE& date, std::uint8_t time_of_day)
{
    if (time_of_day > 2) {
        REPORT_ERROR();
        return;
    }
    if (current_date_.year == 0) {
        current_date_ = date;
        current_time_of_day_ = time_of_day;
    }
    const long long wanted = moment(date, time_of_day);
    if (wanted != moment(current_date_, current_time_of_day_)) {
        // A tick out of order: an earlier one is dropped, a later one first catches up the parts between.
        REPORT_ERROR();
        if (wanted < moment(current_date_, current_time_of_day_)) return;
        while (moment(current_date_, current_time_of_day_) < wanted) process_part_of_day(current_date_, current_time_of_day_);
    }
    process_part_of_day(date, time_of_day);
}

// Runs one of the three parts of a day. Part 0 handles window deadlines and dated moves before the
// decisions; each part then walks its own due list; part 2 closes the day, moves the ring on and
// does the monthly, weekly and yearly work.
void TRANSFER_MANAGER::process_part_of_day(const DATE& date, std::uint8_t time_of_day)
{
    // The moves of a part of the day write their history entries as one stretch.
    const STAFF_RECORD_STRETCH stretch;
    if (time_of_day == 0) {
        check_transfer_deadlines(date);
        open_free_staff_index();
        process_future_transfers();
        close_free_staff_index();
    }
    if (date.day % 7 == 0)
        for (const std::unique_ptr<TRANSFER_OFFER>& offer : offers_) {
            if (!offer) continue;
            const int state = offer->state;
            // Once a week, offers whose decision day has passed without being dealt with are filed
            // again for the next day, so that they come up again. States 7, 8 and 19 are left
            // alone.
            if (DATE(offer->decision_date).is_before(date) && state != 7 && state != 8 && state != 19)
                schedule_decision(*offer, 1, 0);
        }
    ++current_time_of_day_;
    release_free_transfer_staff();
    // The offers due now, in the order they were filed; an offer filed again for this part of the day while the
    // list is walked is reached in the same walk.
    std::vector<std::int32_t>& due = decision_lists_[static_cast<std::size_t>(ring_index_ * 3 + time_of_day)];
    open_free_staff_index();
    // An index and not an iterator, because advance_offer can file into this same list and move
    // its storage. A ring day has three lists side by side: ring day 4, part 2, is list 4 x 3 + 2
    // = 14.
    for (std::size_t i = 0; i < due.size(); ++i) {
        const std::int32_t slot = due[i];
        const TRANSFER_OFFER* offer = slot >= 0 && slot < offer_capacity() ? offers_[static_cast<std::size_t>(slot)].get() : nullptr;
        // An entry is a reminder and not proof. Rescheduling does not take out the old entry, so
        // the offer's own date and part must match; an offer moved to another day, or gone, is
        // passed over here.
        if (offer && DATE(offer->decision_date) == date && offer->decision_time_of_day == time_of_day) advance_offer(slot);
    }
    close_free_staff_index();
    due.clear();
    if (time_of_day == 2) {
        current_date_ = date.add_days(1);
        current_time_of_day_ = 0;
        ring_index_ = static_cast<std::uint8_t>((ring_index_ + 1) % decision_ring_days);
        if (date.get_month() != current_date_.get_month()) pay_monthly_instalments();
        if (date.day == 0) clear_old_past_transfers();
        for (const std::unique_ptr<TRANSFER_RULES>& rules : transfer_rules_)
            if (rules) rules->daily_update(date);
        if (date.day % 7 == 0) review_work_permits();  // weekly; 1 January (day 0) is one of the weeks
        if (date.day == 100) grant_residence_nationalities(date);
    }
}

// Files the offer under a day and part counted from the game's present time. Parts beyond 2 spill
// into the following day: at part 2 with 3 extra parts, 5 becomes part 2 one day later. A number
// of days outside the ring is reported and becomes 10.
void TRANSFER_MANAGER::schedule_decision(TRANSFER_OFFER& offer, int days, int extra_parts)
{
    adopt_game_date();
    if (days < 0 || days >= decision_ring_days) {
        REPORT_ERROR();
        days = 10;
    }
    DATE when = game_state().today.add_days(static_cast<std::int16_t>(days));
    int time_of_day = game_state().time_of_day + extra_parts;
    while (time_of_day > 2) {
        time_of_day -= 3;
        when = when.add_days(1);
    }
    offer.decision_date = when;
    offer.decision_time_of_day = static_cast<std::uint8_t>(time_of_day);
    // The ring is counted from current_date_, whose lists are at ring_index_. With ring_index_ at
    // 3, a decision five days on goes to ring day 8, wrapping round at decision_ring_days. The
    // remainder of a negative number is negative or zero in C++, so a day before current_date_ is
    // brought back into range.
    int ring_day = (ring_index_ + when.days_since(current_date_)) % decision_ring_days;
    if (ring_day < 0) ring_day += decision_ring_days;
    decision_lists_[static_cast<std::size_t>(ring_day * 3 + time_of_day)].push_back(+offer.index);
}

// A young talent the seller thinks long about: few computer clubs shortlist him, he is content, and he is
// keen on the bidding club (a transfer at status 1).
bool TRANSFER_MANAGER::is_kept_young_talent(const TRANSFER_OFFER& offer, const STAFF* person, const PLAYER* player,
                                            std::int32_t seller, int happiness) const
{
    const CLUB* seller_club = club_of(seller);
    const CLUB* buyer = club_of(offer.buying_club);
    if (!seller_club || !buyer || !person || !player || !job_includes_playing(offer.job)) return false;
    const int potential = player->potential_ability;
    // His potential must be above 130 and also above a sixtieth of the club's reputation: with a
    // reputation of 9,000 that is 150, so 151 is the least that will do.
    if (potential <= 130 || potential <= seller_club->reputation / 60 || person->age >= 26 || happiness <= 0) return false;
    const std::vector<STAFF_RUNTIME_RECORD>& runtime = game_state().staff_runtime;
    const int shortlisting = has_id(runtime, person->id) ? at_id(runtime, person->id).flags & 0x0F : 0;
    if (shortlisting >= 3 || !shortlist_) return false;
    return shortlist_->rate_player_for_club(*person, *buyer, 0, 0, 1, nullptr) > 3.15;
}

void TRANSFER_MANAGER::get_first_decision_delay(const TRANSFER_OFFER& offer, int* days, int* extra_parts) const
{
    int deadline = 365;
    const CLUB* buyer = club_of(offer.buying_club);
    // A nation without rules leaves the deadline at 365, which counts as far off. With players in
    // exchange the seller's deadline matters as well, and the nearer of the two is used.
    if (const TRANSFER_RULES* rules = buyer ? find_nation_rules(buyer->nation) : nullptr) deadline = rules->days_to_next_deadline();
    const CLUB* seller_club = club_of(selling_club(offer.player));
    if (offer.part_exchange_size() > 0 && seller_club)
        if (const TRANSFER_RULES* rules = find_nation_rules(seller_club->nation)) deadline = std::min(deadline, int{rules->days_to_next_deadline()});
    int e;
    // Near a deadline the answer is hurried: under 3 days it comes in the next part of the day,
    // under 6 after one day and under 11 after two, plus some parts drawn at random.
    if (deadline < 3) {
        *days = 0;
        *extra_parts = 1;
        return;
    }
    if (deadline < 6 || deadline < 11) {
        *days = deadline < 6 ? 1 : 2;
        *extra_parts = 1 + random_number(3);
        return;
    }
    const std::int32_t seller = selling_club(offer.player);
    int happiness = -100;
    const STAFF* person = staff_of(offer.player);
    if (person && seller != -1)
        if (const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(*person, *club_of(seller)))
            happiness = contract->playing_time_satisfaction;
    const PLAYER* player = person ? database_tables().players.get(person->player) : nullptr;
    if (job_includes_playing(offer.job) && !player) REPORT_ERROR();
    if (is_kept_young_talent(offer, person, player, seller, happiness)) {
        // From here the delay is counted in parts, three to a day, and split at the end. For a
        // kept talent a deadline 11 days off gives 27 parts (27.5 cut), or 9 days; from 12 days on
        // the cap of 30 parts, or 10 days, applies.
        e = std::min(static_cast<int>(deadline * 2.5), 30);
    } else {
        // A discontented player tends to be answered for sooner: satisfaction 50 gives a draw over
        // 17, the starting value of -100 a draw over 2.
        e = random_number(happiness / 10 + 12);
        if (random_number(3) + 1 > e) e = random_number(3) + 1;
    }
    *days = e / 3;
    *extra_parts = e % 3;
}

void TRANSFER_MANAGER::grant_residence_nationalities(const DATE& date)
{
    DATABASE_TABLES& t = database_tables();
    const auto day_100 = [&date](int years) { return DATE::DATE_from_day_of_year(100, static_cast<std::uint16_t>(date.year - years)); };
    const DATE two = day_100(2);
    const DATE five = day_100(5);
    const DATE ten = day_100(10);
    for (STAFF& person : t.staff.counted()) {
        const DATE joined = person.club_joined;
        if (!joined.is_before(two)) continue;
        const CLUB* club = t.clubs.get(person.club);
        const NATION* nation = club ? t.nations.get(club->nation) : nullptr;
        if (!nation || EUROPE < 0 || nation->continent != EUROPE || has_eu_status_for_nation(&person, nation)) continue;
        const std::int32_t id = club->nation;
        bool grant;
        // Spain and Portugal grant after two years, Italy, Finland and Russia after ten, the
        // others after five. Someone who joined six years ago qualifies in the five-year nations
        // and in Spain, but not in Italy. The grant overwrites any second nation he had.
        if (id == SPAIN || id == PORTUGAL) grant = true;
        else if (id == ITALY || id == FINLAND || id == RUSSIA) grant = joined.is_before(ten);
        else grant = joined.is_before(five);
        if (grant) person.second_nation = id;
    }
}

// ---- lookups ----

TRANSFER_OFFER* TRANSFER_MANAGER::get_offer_slot(std::int32_t index) const
{
    if (offers_.empty()) return nullptr;
    // An index out of range gives slot 0 and not null, so callers that need to know whether a slot
    // exists have to check the range themselves. Null means an empty slot or no slots.
    if (index < 0 || index >= offer_capacity()) index = 0;
    return offers_[static_cast<std::size_t>(index)].get();
}

TRANSFER_OFFER* TRANSFER_MANAGER::get_negotiation_slot(std::int32_t index) const
{
    if (negotiations_.empty()) return nullptr;
    if (index < 0 || index >= negotiation_capacity()) index = 0;
    return negotiations_[static_cast<std::size_t>(index)].get();
}

int TRANSFER_MANAGER::get_player_offers(std::int32_t person, std::vector<std::int32_t>* slots, int include_closed) const
{
    // His count of stored offers (which the market's checks hold to the offers stored, up to 255) answers at
    // once for the many who have none; for the others his lowest slot comes from the index of offer slots, and
    // that offer's group gives the rest, as in the best rejected bid's look-up.
    if (!has_id(staff_info_, person) || at_id(staff_info_, person).offer_count == 0) return 0;
    const std::int32_t first_slot = first_offer_slot(person);
    if (first_slot == -1) return 0;
    const auto first = offers_.begin() + first_slot;
    int count = 0;
    const auto take = [&](std::int32_t slot, const TRANSFER_OFFER& offer) {
        if (offer.player != person || (offer.is_closed() && !include_closed)) return;
        ++count;
        if (slots) slots->push_back(slot);
    };
    if (!(*first)->player_offers) {
        take(static_cast<std::int32_t>(first - offers_.begin()), **first);
        return count;
    }
    // The list holds slot numbers and not offers, so each is tested for range and content here and
    // for its player in take.
    for (const std::int32_t member : *(*first)->player_offers)
        if (member >= 0 && member < offer_capacity() && offers_[static_cast<std::size_t>(member)])
            take(member, *offers_[static_cast<std::size_t>(member)]);
    return count;
}

// Players in exchange are put up by the buying club, so an offer naming him has his own club as
// buyer. A count of 0 or a person without a club gives -1, and the searches end at once.
std::int32_t TRANSFER_MANAGER::part_exchange_club(std::int32_t person, int* wanted) const
{
    *wanted = has_id(staff_info_, person) ? at_id(staff_info_, person).part_exchange_count : 0;
    const STAFF* staff = staff_of(person);
    return *wanted && staff && club_of(staff->club) ? std::int32_t{staff->club} : -1;
}

int TRANSFER_MANAGER::get_part_exchange_offers(std::int32_t person, std::vector<std::int32_t>* slots) const
{
    int wanted = 0;
    const std::int32_t club = part_exchange_club(person, &wanted);
    if (club == -1) return 0;
    int found = 0;
    // The count of offers naming him lets the scan stop early. It includes closed offers, which
    // are not counted as found, so with one of those the scan runs to the end.
    for (std::int32_t i = 0; i < offer_capacity() && found < wanted; ++i) {
        const TRANSFER_OFFER* offer = offers_[static_cast<std::size_t>(i)].get();
        if (!offer || offer->is_closed() || offer->buying_club != club || !offer->names_in_part_exchange(person)) continue;
        ++found;
        if (slots) slots->push_back(i);
    }
    return found;
}

int TRANSFER_MANAGER::get_part_exchange_negotiations(std::int32_t person, std::vector<std::int32_t>* slots) const
{
    int wanted = 0;
    const std::int32_t club = part_exchange_club(person, &wanted);
    if (club == -1) return 0;
    int found = 0;
    for (const std::unique_ptr<TRANSFER_OFFER>& proposal : negotiations_) {
        if (!proposal || proposal->buying_club != club || !proposal->names_in_part_exchange(person)) continue;
        // The list gets the slot of the offer and not of the proposal. A proposal whose offer is
        // missing or closed does not count.
        const std::int32_t index = proposal->index;
        const TRANSFER_OFFER* offer = index >= 0 && index < offer_capacity() ? offers_[static_cast<std::size_t>(index)].get() : nullptr;
        if (!offer || offer->is_closed()) continue;
        ++found;
        if (slots) slots->push_back(index);
    }
    return found;
}

void TRANSFER_MANAGER::set_accepted_contract_offer_flag(std::int32_t person)
{
    if (!has_id(staff_info_, person)) return REPORT_ERROR();
    // The flag is only a hint for can_approach_player, which checks it against the contracts and
    // clears it when it is out of date.
    STAFF_TRANSFER_INFO& info = at_id(staff_info_, person);
    info.flags = static_cast<std::uint8_t>(info.flags | staff_accepted_contract_offer);
}

void TRANSFER_MANAGER::clear_accepted_contract_offer_flag(std::int32_t person)
{
    if (!has_id(staff_info_, person)) return REPORT_ERROR();
    STAFF_TRANSFER_INFO& info = at_id(staff_info_, person);
    info.flags = static_cast<std::uint8_t>(info.flags & ~staff_accepted_contract_offer);
}

const STAFF_CONTRACT* TRANSFER_MANAGER::find_loan_contract(std::int32_t person, std::int32_t club) const
{
    // The pointer leads into the list, so it is good only until a loan contract is added or
    // removed.
    if (!loan_contracts_) return nullptr;
    for (const STAFF_CONTRACT& contract : *loan_contracts_)
        if (contract.person == person && contract.club == club) return &contract;
    return nullptr;
}

// Adds up what an offer is worth: a fee of 1,000,000, appearance fees of 50,000, a 20 percent
// sell-on share of a player valued at 2,000,000 and an exchanged player valued at 300,000 make
// 1,750,000. The product is taken in 64 bits so that value times percentage cannot overflow.
std::int32_t TRANSFER_MANAGER::get_total_value(const TRANSFER_OFFER& offer) const
{
    const DATABASE_TABLES& t = database_tables();
    std::int32_t value = offer.fee + offer.get_appearance_fees();
    const STAFF* person = staff_of(offer.player);
    if (offer.sell_on_percentage > 0 && person)
        value += static_cast<std::int32_t>(static_cast<long long>(person->value) * offer.sell_on_percentage / 100);
    if (offer.part_exchange)
        for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange)
            if (const STAFF* other = t.staff.get(entry.person)) value += other->value;
    return value;
}

const TRANSFER_OFFER* TRANSFER_MANAGER::find_best_rejected_offer(std::int32_t person, std::int32_t club) const
{
    if (!has_id(staff_info_, person) || at_id(staff_info_, person).offer_count == 0) return nullptr;
    const std::int32_t first_slot = first_offer_slot(person);
    if (first_slot == -1) return nullptr;
    const auto first = offers_.begin() + first_slot;
    std::vector<const TRANSFER_OFFER*> tested;
    if ((*first)->player_offers) {
        for (const std::int32_t member : *(*first)->player_offers)
            if (member >= 0 && member < offer_capacity() && offers_[static_cast<std::size_t>(member)])
                tested.push_back(offers_[static_cast<std::size_t>(member)].get());
    } else {
        tested.push_back(first->get());
    }
    const TRANSFER_OFFER* best = nullptr;
    std::int32_t best_value = 0;
    for (const TRANSFER_OFFER* offer : tested) {
        // State 2 is a rejected bid. Bids of other clubs count only if public, so a club does not
        // learn of a secret one.
        if (offer->player != person || offer->state != 2 || (offer->buying_club != club && !offer->made_public)) continue;
        const std::int32_t value = get_total_value(*offer);
        // A tie keeps the earlier offer in the list, as only a higher value replaces it. The test
        // for null lets in a first offer worth 0.
        if (!best || value > best_value) {
            best = offer;
            best_value = value;
        }
    }
    return best;
}

bool TRANSFER_MANAGER::is_involved_in_transfer(std::int32_t person) const
{
    return has_id(staff_info_, person) && (at_id(staff_info_, person).flags & staff_involved);
}

bool TRANSFER_MANAGER::is_free_transfer_staff(std::int32_t person) const
{
    return std::any_of(free_transfer_staff_.begin(), free_transfer_staff_.end(),
                       [person](const FREE_TRANSFER_STAFF& record) { return record.person == person; });
}

STAFF_TRANSFER_INFO TRANSFER_MANAGER::get_staff_info(std::int32_t person) const
{
    return has_id(staff_info_, person) ? at_id(staff_info_, person) : STAFF_TRANSFER_INFO{};
}

void TRANSFER_MANAGER::change_part_exchange_count(std::int32_t person, int change)
{
    if (!has_id(staff_info_, person)) return;
    STAFF_TRANSFER_INFO& info = at_id(staff_info_, person);
    info.part_exchange_count = add_capped(info.part_exchange_count, change);
}

// ---- the running game's manager ----

TRANSFER_MANAGER* get_transfer_manager() { return manager_slot().get(); }

void destroy_transfer_manager() { manager_slot().reset(); }

TRANSFER_MANAGER* create_transfer_manager(ZIP_ARCHIVE* archive, std::int32_t save_version)
{
    // The old manager is gone before the new one is made, so a failed load leaves no manager and
    // returns null; pointers to the old one are dead from here on.
    destroy_transfer_manager();
    if (!archive) manager_slot() = std::make_unique<TRANSFER_MANAGER>();
    else manager_slot() = TRANSFER_MANAGER::load_from_disk(*archive, save_version);
    return manager_slot().get();
}
