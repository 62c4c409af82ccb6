// Transfer news of bids: a bid, contract offer or approach (4000), the selling club's own terms (4002), and
// an offer rejected or withdrawn (4001).
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/club_records.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_news.h"

using namespace transfer_news;
using news_text::add_text;
using news_text::set_text;

namespace {

// Copies an offer's people, money and dates into the numbered fields of a news item, and words
// them each time the item is read. The posting methods settle the receiving clubs first and leave
// when there are none. The text methods describe the terms as they stood when posted, then check
// whether the followed offer has moved on and record its new state in the reader's copy, so that
// later readings no longer depend on the offer. That state chooses the closing paragraph. A field
// number has meaning only between the posting and the text method of the same item, and the two
// must change together. The limit below bounds each club selection.
constexpr int capacity = 30;

// The result can be null for an id the table does not hold, which is why post_bid_news tests the
// person before each use.
const STAFF* staff(std::int32_t id) { return database_tables().staff.get(id); }

}  // namespace

// ---- 4000: a bid ----

void TRANSFER_MANAGER::post_bid_news(const TRANSFER_OFFER& offer)
{
    const CLUB* clubs[capacity];
    const int count = get_offer_news_clubs(offer, 62, clubs, capacity);
    if (count == 0) return;
    const DATABASE_TABLES& t = database_tables();
    const STAFF* person = staff(offer.player);
    const CLUB* buyer = t.clubs.get(offer.buying_club);
    const std::int32_t seller = transfer_selling_club(offer.player);
    // Without a person there is nobody to look a contract up for, so the pointer stays null and
    // counts as having no contract below.
    const STAFF_CONTRACT* contract = person ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) : nullptr;
    const DATE today = game_state().today;
    NEWS_ITEM item(4000, 0);
    store_person(item, 0, offer.player);
    item.set_field(4, offer.buying_club);
    item.set_field(5, seller);
    item.set_field(6, offer.index);
    item.set_field(7, offer.transfer_id);
    std::int32_t fee = offer.fee;
    // For a contract offer field 8 carries the compensation fee in place of the offer's own fee,
    // or 0 when the player or the buyer is not found. The text reads a nonzero value there as
    // money due to the selling club.
    if (offer.contract_only) fee = person && buyer ? service<TRANSFER_CONTRACT_CALLS>().get_compensation_fee(*person, buyer, 0) : 0;
    item.set_field(8, fee);
    item.set_field(9, offer.state);
    item.set_field(10, offer.get_total_value(0, 1, 0, 1));
    item.set_field(11, offer.contract_only ? 1 : 0);
    // Only the low four bits are kept; the text compares this field with 1 and 2 as whole values,
    // so higher bits would break those tests.
    item.set_field(14, static_cast<std::int32_t>(offer.fee_basis & 0x0F));
    if (offer.contract_only) {
        // Contract type and end date are stored only for job 11 with a selling club and a contract
        // at hand. A job offer or a player without a club skips both steps.
        const bool playing = offer.job == 11 && seller != -1 && contract;
        if (playing) item.set_field(15, contract->get_type());
        // An end date of today or earlier is left out, because the text would otherwise announce a
        // joining date that does not lie ahead.
        if (playing && DATE(contract->end_date).is_after(today)) {
            const DATE end = contract->end_date;
            item.set_field(12, end.day);
            item.set_field(13, end.year);
        }
        if ((offer.deal_kind & 0x0F) == 5) {
            // Beginning with today makes today the answer if the call leaves the date alone. A
            // window starting today is stored as code 0 and worded as the current one; another
            // start gets code 5 and is worded as the next one. This step comes after the
            // contract's end date and overwrites fields 12 and 13, so for deal kind 5 the window's
            // date wins.
            DATE start = today;
            get_international_window(&start, nullptr);
            item.set_field(18, start == today ? 0 : 5);
            item.set_field(12, start.day);
            item.set_field(13, start.year);
        } else {
            // Code 3 says that the date in fields 12 and 13 is the contract's end. It is set even
            // when no end date was stored, so the text has to test the year as well.
            item.set_field(18, 3);
        }
    }
    const CLUB* side = person ? t.clubs.get(person->national_side) : nullptr;
    const bool youth = side && is_national_youth_team(side);
    // A contract offer is never counted as a record, and a missing buyer has no record to compare
    // with.
    const bool record = buyer && !offer.contract_only && service<CLUB_RECORD_CALLS>().is_record_fee(*buyer, offer.fee, 0);
    // Bit 0 marks a youth international and bit 1 a record fee, so a record bid for a youth
    // international stores 3.
    item.set_field(16, (youth ? 1 : 0) | (record ? 2 : 0));
    // The side's id is kept because the youth wording names the nation through it; -1 means no
    // such side, and the text checks for that besides testing bit 0.
    item.set_field(17, youth ? std::int32_t{side->id} : -1);
    // The list has no fixed length, so the job goes into whichever field follows it: 24 with no
    // players, 32 with two, 36 with three or more. The text method has to work out the same
    // position from the count.
    const int next = store_part_exchange(item, 23, offer);
    item.set_field(next, offer.job);
    send_all(item, clubs, count);
}

// The body is chosen in steps. A contract offer is split by job title, then contract type, then
// joining date. A money bid is split by total against fee, then by part-exchange players, then by
// the offer's firmness in field 14, and only a plain cash bid reaches the record and youth
// wordings. The closing paragraph is added separately, so it can follow any of these.
int TRANSFER_MANAGER::get_bid_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    std::int32_t state = f[9];
    // Only a state stored as 0 is looked up again. If the offer can no longer be followed, the
    // state stays 0 and the item reads as a bid without an answer. A changed state is recorded so
    // that it survives the offer itself.
    if (state == 0)
        if (const TRANSFER_OFFER* offer = follow(f[6], f[7]); offer && offer->state != 0) {
            state = offer->state;
            record_field(item, 9, state);
        }
    const NAME buyer_short = short_name(f[4]);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        set_text(text, "{}<%s - Club Name(e.g.Hearts)>{} transfer bid for <%s - Player Name(e.g.Ned Wexley)>", name_of(buyer_short), p.text);
        link_club_name(text, buyer_short, f[4]);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const NAME buyer = full_name(f[4]);
    const NAME club2 = short_name(f[5]);
    const bool has_club = news_text::club(f[5]) != nullptr;
    // The selling club is left out for its own manager, who reads of an offer for the player,
    // while others read whose player he is. A reader without a club has -1 here, which differs
    // from any real selling club, so the name is shown.
    const bool mention = has_club && reader_club() != f[5];
    const int n = f[23];
    // Field 23 holds the full count, but no more than three references were stored. A count of 5
    // becomes 3, which puts the job in field 24 + 4 * 3 = 36; without the limit the job would be
    // read from the wrong field. A negative count is taken as an empty list.
    const int stored = n < 0 ? 0 : (n > 3 ? 3 : n);
    const std::int32_t job = (24 + 4 * stored) < 50 ? f[24 + 4 * stored] : 11;
    const std::int32_t total = f[10];
    const std::int32_t fee = f[8];
    const std::string list = player_list(f, 23);
    const auto b = name_of(buyer);
    const auto c = name_of(club2);
    int grammar = 100;
    // Job 11 is given no title, and a missing or empty title leads to the player wordings below.
    // The grammar value starts at 100, the value a club without a name has, and holds unless the
    // call replaces it.
    const char* title = job != 11 ? get_job_name(job, 0, 0, &grammar) : nullptr;
    if (f[11]) {
        if (title && title[0]) {
            // Pairing the title with its grammar value as a CLUB_NAME lets it fill a {}<%s>{} slot
            // in the way a club's name does.
            const CLUB_NAME job_name{title, grammar};
            // This tests has_club and not mention, so a job offer names the club even to its own
            // manager.
            if (!has_club)
                set_text(text, "{}<%s - Club Name (e.g.Falkirk)>{} have offered <%s - Player Name(e.g.Rob Tallant)> a job as {}<%s - job name eg coach>{}.",
                         b, p.text, job_name);
            else
                set_text(text,
                         "{}<%s - Club Name 1(e.g.Falkirk)>{} have offered {}<%s - Club Name 2(e.g.Rangers)>{s} <%s - Player Name(e.g.Rob Tallant)> a job as {}<%s - job name eg coach>{}.",
                         b, c, p.text, job_name);
        } else {
            // Built before the case is known, but used only by the two wordings that give a
            // joining date.
            const std::string date = date_text(f[12], f[13], true);
            // Contract types 1 and 3 are tested ahead of the dates, so such a player is approached
            // on a free transfer even when a joining date was stored.
            if (f[15] == 1 || f[15] == 3) {
                if (mention)
                    set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{} have made an approach to sign {}<%s - Club Name 2(e.g.Rangers)>{s} <%s - Player Name(e.g.Rob Tallant)> on a free transfer.", b, c, p.text);
                else
                    set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{} have made an approach to sign <%s - Player Name(e.g.Rob Tallant)> on a free transfer.", b, p.text);
            } else if (f[13] != 0 && f[18] == 3) {
                // Code 3 counts only together with a nonzero year; without one the item falls
                // through to the bare contract offer at the end of the chain.
                if (mention)
                    set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{} have offered a contract to {}<%s - Club Name 2(e.g.Rangers)>{s} <%s - Player Name(e.g.Rob Tallant)>.\n\nIf accepted, the player will join when his current contract expires on {}<%s - Date text(e.g.10th November 1998)>.", b, c, p.text, date.c_str());
                else
                    set_text(text, "{}<%s - Club Name(e.g.Falkirk)>{} have offered a contract to <%s - Player Name(e.g.Rob Tallant)>.\n\nIf accepted, the player will join when his current contract expires on {}<%s - Date text(e.g.10th November 1998)>.", b, p.text, date.c_str());
            } else if (f[13] != 0 && f[18] == 5) {
                // Code 5 means the stored date is the start of a window still to come, so the date
                // is shown.
                if (mention)
                    set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{} have offered a contract to {}<%s - Club Name 2(e.g.Rangers)>{s} <%s - Player Name(e.g.Rob Tallant)>.\n\nIf accepted, the player will join in the next international transfer window starting on {}<%s - Date text(e.g.10th November 1998)>.", b, c, p.text, date.c_str());
                else
                    set_text(text, "{}<%s - Club Name(e.g.Falkirk)>{} have offered a contract to <%s - Player Name(e.g.Rob Tallant)>.\n\nIf accepted, the player will join in the next international transfer window starting on {}<%s - Date text(e.g.10th November 1998)>.", b, p.text, date.c_str());
            } else if (f[13] != 0) {
                // Code 0 arrives here. The window's start equals the posting day, so the text
                // shows no date, yet the stored year must still be nonzero to reach this wording.
                if (mention)
                    set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{} have offered a contract to {}<%s - Club Name 2(e.g.Rangers)>{s} <%s - Player Name(e.g.Rob Tallant)>.\n\nIf accepted, the player will join in the current international transfer window.", b, c, p.text);
                else
                    set_text(text, "{}<%s - Club Name(e.g.Falkirk)>{} have offered a contract to <%s - Player Name(e.g.Rob Tallant)>.\n\nIf accepted, the player will join in the current international transfer window.", b, p.text);
            } else if (mention) {
                // With no joining date stored, the offer is stated without saying when the player
                // would move.
                set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{} have offered a contract to {}<%s - Club Name 2(e.g.Rangers)>{s} <%s - Player Name(e.g.Rob Tallant)>.", b, c, p.text);
            } else {
                set_text(text, "{}<%s - Club Name 1(e.g.Falkirk)>{} have offered a contract to <%s - Player Name(e.g.Rob Tallant)>.", b, p.text);
            }
        }
    } else {
        // A value of 1 makes the offer non-negotiable and 2 makes it final; other values get the
        // neutral wording.
        const int k = f[14];
        const bool youth = (f[16] & 1) != 0 && f[17] != -1;
        const NAME nation = news_text::club_long(news_text::club(f[17]));
        const auto youth_nation = name_of(nation);
        // A total above the fee means the fee alone would understate the bid, so the text says
        // "worth" and gives the total. A fee of 500,000 with a total of 750,000 is shown as an
        // offer worth 750,000; equal amounts go to the other branch and read as an offer of the
        // fee.
        if (fee < total) {
            const std::string cash = money(total);
            if (n > 0) {
                // The strings come in two sets whose slots differ: the named set has one more, for
                // the selling club, just before the player. Each set must stay with its own
                // argument list in the calls below, or names and amounts land in the wrong slots.
                const char* plain = k == 1 ? "{}<%s - Club name(e.g.Hearts)>{} have made a non-negotiable offer worth <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> for <%s - Player name(e.g.Rob Tallant)>."
                                  : k == 2 ? "{}<%s - Club name(e.g.Hearts)>{} have made a final offer worth <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> for <%s - Player name(e.g.Rob Tallant)>."
                                           : "{}<%s - Club name(e.g.Hearts)>{} have made an offer worth <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> for <%s - Player name(e.g.Rob Tallant)>.";
                const char* named = k == 1 ? "{}<%s - Club name(e.g.Hearts)>{} have made a non-negotiable offer worth <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> for {}<%s - Club Name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>."
                                  : k == 2 ? "{}<%s - Club name(e.g.Hearts)>{} have made a final offer worth <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> for {}<%s - Club Name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>."
                                           : "{}<%s - Club name(e.g.Hearts)>{} have made an offer worth <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> for {}<%s - Club Name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>.";
                if (mention) set_text(text, named, b, cash.c_str(), list.c_str(), c, p.text);
                else set_text(text, plain, b, cash.c_str(), list.c_str(), p.text);
            } else if (k == 1 || k == 2) {
                // The firm wordings are settled before the record and youth flags are looked at,
                // so a final offer at a record fee reads simply as a final offer.
                const char* plain = k == 1 ? "{}<%s - Club name(e.g.Hearts)>{} have made a non-negotiable offer worth <%s - Cash(e.g.\xA3" "4 million)> for <%s - Player name(e.g.Rob Tallant)>."
                                           : "{}<%s - Club name(e.g.Hearts)>{} have made a final offer worth <%s - Cash(e.g.\xA3" "4 million)> for <%s - Player name(e.g.Rob Tallant)>.";
                const char* named = k == 1 ? "{}<%s - Club name(e.g.Hearts)>{} have made a non-negotiable offer worth <%s - Cash(e.g.\xA3" "4 million)> for {}<%s - Club name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>."
                                           : "{}<%s - Club name(e.g.Hearts)>{} have made a final offer worth <%s - Cash(e.g.\xA3" "4 million)> for {}<%s - Club name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>.";
                if (mention) set_text(text, named, b, cash.c_str(), c, p.text);
                else set_text(text, plain, b, cash.c_str(), p.text);
            } else {
                // A plain cash offer always names the player's club; the record and youth forms show the fee.
                const std::string fee_cash = money(fee);
                const bool bit0 = (f[16] & 1) != 0, bit1 = (f[16] & 2) != 0;
                const char* desperate = "{}<%s - Club name(e.g.Hearts)>{} are desperate to land {}<%s - Nation Name name 2(e.g.Scotland)>{} U21 starlet <%s - Player name(e.g.Rob Tallant)> and have made a bid of <%s - Cash(e.g.\xA3" "4 million)>.";
                const char* smash = "{}<%s - Club name(e.g.Hearts)>{} are looking to smash the club's transfer fee record with a bid of <%s - Cash(e.g.\xA3" "4 million)> for {}<%s - Club name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>.";
                // Since youth already requires bit 0, it is enough by itself for outside readers,
                // while the selling club's manager gets this form only when the fee is a record
                // too. With field 16 at 1 and a side stored, an outsider reads the youth form and
                // that manager the plain offer; at 3 both read the youth form.
                const bool use_desperate = mention ? ((bit0 || bit1) && youth) : (bit0 && bit1 && youth);
                // Tried second, so a record bid for a youth international is told as a story about
                // the player. With field 16 at 2, both kinds of reader get the record form.
                const bool use_smash = !use_desperate && (mention ? (bit0 || bit1) : bit1);
                if (use_desperate) set_text(text, desperate, b, youth_nation, p.text, fee_cash.c_str());
                else if (use_smash) set_text(text, smash, b, fee_cash.c_str(), c, p.text);
                else set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have made an offer worth <%s - Cash(e.g.\xA3" "4 million)> for {}<%s - Club name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>.", b, cash.c_str(), c, p.text);
            }
        } else {
            // The fee is at least the total here, so it is the whole price and the text says
            // "offer of" instead of "offer worth".
            const std::string cash = money(fee);
            // A fee below 1 leaves the players as the entire price. This has to come before the
            // general test for players, which would otherwise print an empty amount of cash plus
            // the list.
            if (n > 0 && fee < 1) {
                const char* plain = k == 1 ? "{}<%s - Club name(e.g.Hearts)>{} have made a non-negotiable offer of <%s - Player list(e.g.Joss Pellow and Ivo Strand)> in exchange for <%s - Player name(e.g.Rob Tallant)>."
                                  : k == 2 ? "{}<%s - Club name(e.g.Hearts)>{} have made a final offer of <%s - Player list(e.g.Joss Pellow and Ivo Strand)> in exchange for <%s - Player name(e.g.Rob Tallant)>."
                                           : "{}<%s - Club name(e.g.Hearts)>{} have made an offer of <%s - Player list(e.g.Joss Pellow and Ivo Strand)> in exchange for <%s - Player name(e.g.Rob Tallant)>.";
                const char* named = k == 1 ? "{}<%s - Club name(e.g.Hearts)>{} have made a non-negotiable offer of <%s - Player list(e.g.Joss Pellow and Ivo Strand)> in exchange for {}<%s - Club Name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>."
                                  : k == 2 ? "{}<%s - Club name(e.g.Hearts)>{} have made a final offer of <%s - Player list(e.g.Joss Pellow and Ivo Strand)> in exchange for {}<%s - Club Name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>."
                                           : "{}<%s - Club name(e.g.Hearts)>{} have made an offer of <%s - Player list(e.g.Joss Pellow and Ivo Strand)> in exchange for {}<%s - Club Name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>.";
                if (mention) set_text(text, named, b, list.c_str(), c, p.text);
                else set_text(text, plain, b, list.c_str(), p.text);
            } else if (n > 0) {
                // Both a fee and players are on offer here, so the cash comes first and the list
                // second, in the strings and in the arguments alike.
                const char* plain = k == 1 ? "{}<%s - Club name(e.g.Hearts)>{} have made a non-negotiable offer of <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> for <%s - Player name(e.g.Rob Tallant)>."
                                  : k == 2 ? "{}<%s - Club name(e.g.Hearts)>{} have made a final offer of <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> for <%s - Player name(e.g.Rob Tallant)>."
                                           : "{}<%s - Club name(e.g.Hearts)>{} have made an offer of <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> for <%s - Player name(e.g.Rob Tallant)>.";
                const char* named = k == 1 ? "{}<%s - Club name(e.g.Hearts)>{} have made a non-negotiable offer of <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> for {}<%s - Club Name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>."
                                  : k == 2 ? "{}<%s - Club name(e.g.Hearts)>{} have made a final offer of <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> for {}<%s - Club Name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>."
                                           : "{}<%s - Club name(e.g.Hearts)>{} have made an offer of <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> for {}<%s - Club Name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>.";
                if (mention) set_text(text, named, b, cash.c_str(), list.c_str(), c, p.text);
                else set_text(text, plain, b, cash.c_str(), list.c_str(), p.text);
            } else if (fee < 1) {
                // With neither cash nor players the text names no price at all, so it does not
                // print a zero amount.
                const char* plain = k == 1 ? "{}<%s - Club name(e.g.Hearts)>{} have made a non-negotiable offer for <%s - Player name(e.g.Rob Tallant)>."
                                  : k == 2 ? "{}<%s - Club name(e.g.Hearts)>{} have made a final offer for <%s - Player name(e.g.Rob Tallant)>."
                                           : "{}<%s - Club name(e.g.Hearts)>{} have made an offer for <%s - Player name(e.g.Rob Tallant)>.";
                const char* named = k == 1 ? "{}<%s - Club name(e.g.Hearts)>{} have made a non-negotiable offer for {}<%s - Club Name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>."
                                  : k == 2 ? "{}<%s - Club name(e.g.Hearts)>{} have made a final offer for {}<%s - Club Name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>."
                                           : "{}<%s - Club name(e.g.Hearts)>{} have made an offer for {}<%s - Club Name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>.";
                if (mention) set_text(text, named, b, c, p.text);
                else set_text(text, plain, b, p.text);
            } else if (k == 1 || k == 2) {
                // As in the branch for larger totals, a firm offer is worded by its firmness and
                // the flags in field 16 are ignored.
                const char* plain = k == 1 ? "{}<%s - Club name(e.g.Hearts)>{} have made a non-negotiable offer of <%s - Cash(e.g.\xA3" "4 million)> for <%s - Player name(e.g.Rob Tallant)>."
                                           : "{}<%s - Club name(e.g.Hearts)>{} have made a final offer of <%s - Cash(e.g.\xA3" "4 million)> for <%s - Player name(e.g.Rob Tallant)>.";
                const char* named = k == 1 ? "{}<%s - Club name(e.g.Hearts)>{} have made a non-negotiable offer of <%s - Cash(e.g.\xA3" "4 million)> for {}<%s - Club Name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>."
                                           : "{}<%s - Club name(e.g.Hearts)>{} have made a final offer of <%s - Cash(e.g.\xA3" "4 million)> for {}<%s - Club Name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>.";
                if (mention) set_text(text, named, b, cash.c_str(), c, p.text);
                else set_text(text, plain, b, cash.c_str(), p.text);
            } else if (!mention) {
                // The selling club's own manager, or a reader of news about a player without a
                // club, gets the bare offer, with no record or youth wording even when both flags
                // are set.
                set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have made an offer of <%s - Cash(e.g.\xA3" "4 million)> for <%s - Player name(e.g.Rob Tallant)>.", b, cash.c_str(), p.text);
            } else {
                const bool bit0 = (f[16] & 1) != 0, bit1 = (f[16] & 2) != 0;
                const char* smash = "{}<%s - Club name(e.g.Hearts)>{} are looking to smash their transfer record with a bid of <%s - Cash(e.g.\xA3" "4 million)> for {}<%s - Club name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>.";
                // The strongest story is tried first. With field 16 at 3 and a side stored, the
                // text speaks of a club record bid for the youth player. At 1 the youth form needs
                // a fee of 500,000 or more, so 499,999 gives the plain offer. At 2 the record form
                // is used whatever the fee, because that flag has no such limit.
                if (bit0 && bit1 && youth)
                    set_text(text, "{}<%s - Club name(e.g.Hearts)>{} are desperate to land {}<%s - Nation Name name 2(e.g.Scotland)>{} U21 starlet <%s - Player name(e.g.Rob Tallant)> and have made a club record bid of <%s - Cash(e.g.\xA3" "4 million)>.", b, youth_nation, p.text, cash.c_str());
                else if (bit0 && bit1) set_text(text, smash, b, cash.c_str(), c, p.text);
                else if (bit0 && youth && fee >= 500000)
                    set_text(text, "{}<%s - Club name(e.g.Hearts)>{} are desperate to land {}<%s - Nation Name name 2(e.g.Scotland)>{} U21 starlet <%s - Player name(e.g.Rob Tallant)> and have made a bid of <%s - Cash(e.g.\xA3" "4 million)>.", b, youth_nation, p.text, cash.c_str());
                else if (bit1) set_text(text, smash, b, cash.c_str(), c, p.text);
                else set_text(text, "{}<%s - Club name(e.g.Hearts)>{} have made an offer of <%s - Cash(e.g.\xA3" "4 million)> for {}<%s - Club Name 2(e.g.Falkirk)>{s} <%s - Player name(e.g.Rob Tallant)>.", b, cash.c_str(), c, p.text);
            }
        }
    }
    // The second paragraph: the compensation, or the selling club's answer so far.
    if (f[11] && f[8] != 0) {
        // Compensation takes the place of the answer: a contract offer with money due never shows
        // how the club responded. One with a compensation of 0 goes on to the next branch and can.
        const std::string cash = money(f[8]);
        add_text(text, "\n\n{}<%s - Club Name 1(e.g.Rangers)>{} will be due <%s - Cash(e.g.\xA3" "2,000,000)> in compensation if the deal goes ahead", c, cash.c_str());
    } else if (has_club) {
        // The state was brought up to date at the top, so a bid posted unanswered can show its
        // answer when read later. State 0 and the other values not listed add nothing, and the
        // item ends after its first paragraph.
        switch (state) {
        case 1: add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have decided to negotiate the offer.", c); break;
        case 5: add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have accepted the offer.", c); break;
        case 2: add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have rejected the offer.", c); break;
        case 17: add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have delayed the decision for a week.", c); break;
        default: break;
        }
    }
    // The link is given the long name because the body shows that one; the headline above shows
    // and links the short name.
    link_club_name(text, buyer, f[4]);
    // A player without a club leaves nothing to link here, so the same has_club test guards it.
    if (has_club) link_club_name(text, club2, f[5]);
    link_person_name(text, p);
    link_player_list(text, f, 23);
    return 1;
}

// ---- 4002: the selling club's own terms ----

void TRANSFER_MANAGER::post_negotiation_news(const TRANSFER_OFFER& demand, const TRANSFER_OFFER& bid)
{
    const CLUB* clubs[capacity];
    // Two offers meet in this item. The bid decides who is told, which player it concerns and
    // which state is followed, while the demand supplies the money and the part-exchange list that
    // the seller asks for.
    const int count = get_offer_news_clubs(bid, 1, clubs, capacity);
    if (count == 0) return;
    NEWS_ITEM item(4002, 0);
    store_person(item, 0, bid.player);
    item.set_field(4, demand.buying_club);
    item.set_field(5, transfer_selling_club(bid.player));
    // Fields 6 and 7 point to the bid and not to the demand, because the text later reports what
    // became of the bid.
    item.set_field(6, bid.index);
    item.set_field(7, bid.transfer_id);
    item.set_field(8, demand.index);
    item.set_field(9, demand.transfer_id);
    // The asking terms are copied at posting time, so a later change to the demand does not alter
    // the news.
    item.set_field(10, demand.fee);
    item.set_field(11, bid.state);
    item.set_field(12, demand.get_total_value(0, 1, 0, 1));
    // The list is the last thing stored and may run from field 13 up to 25, so a new field has to
    // go beyond that.
    store_part_exchange(item, 13, demand);
    send_all(item, clubs, count);
}

int TRANSFER_MANAGER::get_negotiation_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    std::int32_t state = f[11];
    // State 1 is the only one checked again. A bid that can still be followed passes on its
    // present state, and one that cannot is judged by what its slot holds now.
    if (state == 1) {
        if (const TRANSFER_OFFER* bid = follow(f[6], f[7])) {
            if (bid->state != 1) state = bid->state;
        } else {
            const TRANSFER_MANAGER* market = get_transfer_manager();
            const TRANSFER_OFFER* now = market && f[6] >= 0 && f[6] < market->offer_capacity() ? market->get_offer_slot(f[6]) : nullptr;
            // The slot has passed on from the old bid. An offer in it for the same player by the
            // same buyer counts as a fresh bid and gives 0, which adds a sentence below; an empty
            // slot or a different offer gives 4, which adds none.
            state = now && now->player == f[0] && now->buying_club == f[4] ? 0 : 4;
        }
        // While the bid stays in state 1 nothing is written, so each reading looks again; after
        // the first change the recorded state is final for this copy.
        if (state != 1) record_field(item, 11, state);
    }
    const NAME seller_short = short_name(f[5]);
    const auto s = name_of(seller_short);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        set_text(text, "{}<%s - Club Name(e.g.Hearts)>{} negotiation over <%s - Player Name(e.g.Ned Wexley)>", s, p.text);
        link_club_name(text, seller_short, f[5]);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const std::int32_t total = f[12], fee = f[10];
    const int n = f[13];
    const std::string list = player_list(f, 13);
    // The seller's demand is split like a bid: a total above the fee is quoted as the worth of the
    // deal, and otherwise the fee itself is quoted. A fee of 2,000,000 with a total of 2,600,000
    // reads as a deal worth 2,600,000.
    if (fee < total) {
        const std::string cash = money(total);
        if (n > 0) set_text(text, "{}<%s - Club name(e.g.Hearts)>{} want a deal worth <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> for <%s - Player name(e.g.Rob Tallant)>.", s, cash.c_str(), list.c_str(), p.text);
        else set_text(text, "{}<%s - Club name(e.g.Hearts)>{} will settle for a deal worth <%s - Cash(e.g.\xA3" "4 million)> for <%s - Player name(e.g.Rob Tallant)>.", s, cash.c_str(), p.text);
    } else {
        const std::string cash = money(fee);
        // The cases go from players alone, through cash with players, to no price and then cash
        // alone. The first must precede the second, since both have players and only the fee tells
        // them apart.
        if (n > 0 && fee < 1) set_text(text, "{}<%s - Club name(e.g.Hearts)>{} want <%s - Player list(e.g.Joss Pellow and Ivo Strand)> in exchange for <%s - Player name(e.g.Rob Tallant)>.", s, list.c_str(), p.text);
        else if (n > 0) set_text(text, "{}<%s - Club name(e.g.Hearts)>{} want <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> for <%s - Player name(e.g.Rob Tallant)>.", s, cash.c_str(), list.c_str(), p.text);
        else if (fee < 1) set_text(text, "{}<%s - Club name(e.g.Hearts)>{} want nothing for <%s - Player name(e.g.Rob Tallant)>.", s, p.text);
        else set_text(text, "{}<%s - Club name(e.g.Hearts)>{} want <%s - Cash(e.g.\xA3" "4 million)> for <%s - Player name(e.g.Rob Tallant)>.", s, cash.c_str(), p.text);
    }
    const NAME buyer = full_name(f[4]);
    // Only two states add a sentence: 3 for a deal the buyer has cancelled, and 0 for a new bid.
    // Any other state, including an unchanged 1, leaves the seller's terms as the whole text.
    if (state == 3) add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have cancelled the deal.", name_of(buyer));
    else if (state == 0) add_text(text, "\n\n{}<%s - Club Name(e.g.Falkirk)>{} have made a new bid.", name_of(buyer));
    // The buyer is linked whether or not the closing sentence naming it was added.
    link_club_name(text, buyer, f[4]);
    link_club_name(text, seller_short, f[5]);
    link_person_name(text, p);
    link_player_list(text, f, 13);
    return 1;
}
