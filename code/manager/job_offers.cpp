// A club or association that chooses a human manager for its vacancy offers him the job (news 6004) with the
// season's aims and the money there is for transfers; he answers from his inbox.
#include <cstring>

#include "base/random.h"
#include "code/database/names/adjectives.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/board_statements.h"
#include "code/manager/board_texts.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"

namespace {

// Set in the confidence record's flags for the trial appointment alone; putting the saved record
// back clears it again unless it was already set.
constexpr std::uint8_t flag_new_manager = 0x1;

}  // namespace

// Builds item 6004 and stores it for the person. Field 0 is the club's id, 2 the transfer money, 3
// the aims and 4 the choice of wording; job_offer_to_human_text reads them by the same numbers, so
// a change here needs one there. Field 1, the state of his answer, is not written here.
void MANAGER_MANAGER::offer_job_to_human(CLUB* club, STAFF* person)
{
    DATABASE_TABLES& t = database_tables();
    MANAGER_CONFIDENCE* c = get_confidence(club);
    NEWS* news = get_news();
    // A club that already has a manager makes no offer. The trial below relies on this, as it
    // writes the person into the manager's place.
    if (!club || !person || !c || !news || club->manager != no_link) return;
    NEWS_ITEM item(6004, 1);
    item.set_field(0, club->id);
    if (is_national_team(club)) {
        // A national side's offer carries no aims or money, and the texts for national sides read
        // neither.
        item.set_field(3, -1);
    } else {
        // Read before the trial appointment, so the balance is the club's own as it stands. A
        // negative balance is stored as 0. The low 32 bits go into a signed field: 3,000,000,000
        // is held as -1,294,967,296 and comes back whole when the text reads the field as
        // unsigned.
        const std::int64_t available = service<FINANCE_SERVICES>().get_available_balance(*club, person);
        item.set_field(2, static_cast<std::int32_t>(available > 0 ? available & 0xFFFFFFFF : 0));
        // The aims are worked out as if he had the job already, on copies: the offer itself changes nothing of
        // the club's record, its counters and balance, nor the man's reputation and loyalty.
        const MANAGER_CONFIDENCE record = *c;
        const CLUB club_record = *club;
        const STAFF person_record = *person;
        // Either record may be absent. The empty copy then just fills the variable and is not
        // written back.
        NON_PLAYER* data = t.non_players.get(person->non_player);
        PLAYER* player = t.players.get(person->player);
        const NON_PLAYER data_record = data ? *data : NON_PLAYER{};
        const PLAYER player_record = player ? *player : PLAYER{};
        // The length of the queue before the trial, so that entries added to its end by the trial
        // can be cut off afterwards.
        const std::size_t queued = departures.size();
        club->manager = person->id;
        c->flags |= flag_new_manager;
        offering_job_ = true;
        set_season_expectations(club, 0);
        offering_job_ = false;
        // Must be taken before the confidence record is put back, which overwrites the aims just
        // worked out.
        const std::uint16_t aims = c->aims;
        *c = record;
        *club = club_record;
        *person = person_record;
        if (data) *data = data_record;
        if (player) *player = player_record;
        // Comes after the player's record is restored, so that the trial's figures are not the
        // ones noted.
        database_tables().note_player_figures(player);
        departures.resize(queued);
        item.set_field(3, aims);
        // Drawn once and kept in the item, so the wording stays the same each time the text is
        // built.
        item.set_field(4, random_number(2));
    }
    news->store_item(&item, person);
}

// Mode 0 gives the headline, any other mode the body. The body is chosen first by the state in
// field 1 (0 waiting, 1 accepted, anything else declined), then by the kind of side: under 21,
// national or club. Names used in the text are then registered as links to the club.
int MANAGER_MANAGER::job_offer_to_human_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    const CLUB* club = news_text::club(f[0]);
    const news_text::NAME short_name = news_text::club_short(club);
    int done;
    if (mode == 0) {
        done = board_texts::set(text, "{}<%s - Club Name(e.g.Man City)>{} offer you the position of manager", short_name.text);
        if (short_name.text[0]) text.add_hot_word(short_name.text, link_club, f[0]);
        return done;
    }
    const int state = f[1];
    const bool national = club && is_national_team(club);
    // Stays empty for a club side, which is what keeps the nationality link at the end from being
    // added.
    char nation_word[100] = {};
    if (national) {
        if (const NATION* nation = database_tables().nations.get(club->nation))
            get_nationality_adjective(nation, nation_word, sizeof nation_word, 9);
        // With no nation or no adjective the side's own short name stands in. The whole name array
        // is copied, so it must not be larger than nation_word.
        if (!nation_word[0]) std::memcpy(nation_word, short_name.text, sizeof short_name.text);
    }
    const bool youth = national && is_national_youth_team(club);
    if (state == 0) {
        if (youth) {
            done = board_texts::set(text, "The {}<%s - Nationality (e.g.English)>{} Football Association offer you the position of manager of the {}<%s - Club Name (eg.England)>{} Under 21 team.\n\nThey await your acceptance of this job offer.", nation_word, short_name.text);
        } else if (national) {
            done = board_texts::set(text, "The {}<%s - Nationality (e.g.English)>{} Football Association offer you the position of manager.\n\nThey await your acceptance of this job offer.", nation_word);
        } else {
            char aims[statement_text_size];
            get_expectations_text(club, static_cast<std::uint16_t>(f[3]), aims, sizeof aims);
            const double reputation = club ? club->reputation : 0;
            // Undoes the signed storage of the sum; without the unsigned step a large fund would
            // read as negative.
            const std::int64_t funds = static_cast<std::uint32_t>(f[2]);
            // The limit for naming the sum grows with the square of reputation: at 5,000 it is
            // 25,000,000 * 0.05 + 500,000 = 1,750,000. A fund above that is quoted, one from
            // 50,001 up to it is called a small amount, and 50,000 or less goes unmentioned.
            if (funds > reputation * reputation * 0.05 + 500000) {
                const FINANCE_SERVICES& money = service<FINANCE_SERVICES>();
                char amount[64] = {};
                money.format_money(amount, sizeof amount, money.get_display_amount(funds, 4), 6);
                done = board_texts::set(text, f[4] == 1 ? "{}<%s - Club Name(e.g.Man City)>{} offer you the position of manager.\n\n<%s - Expectations (eg. The club directors expect you to qualify for Europe.)>\n\nThere is a transfer fund of <%s - Transfer funds (eg. £1 million)> available to help you achieve these goals.\n\nThey await your acceptance of this job offer."
                                                        : "{}<%s - Club Name(e.g.Man City)>{} offer you the position of manager.\n\n<%s - Expectations (eg. The club directors expect you to qualify for Europe.)>\n\nIn order to help you achieve these goals the board is willing to make <%s - Transfer funds (eg. £1 million)> available for purchases.\n\nThey await your acceptance of this job offer.",
                                        short_name.text, aims, amount);
            } else if (funds > 50000) {
                done = board_texts::set(text, "{}<%s - Club Name(e.g.Man City)>{} offer you the position of manager.\n\n<%s - Expectations (eg. The club directors expect you to qualify for Europe.)>\n\nThere is a small amount of money available in transfer funds to help you achieve these goals.\n\nThey await your acceptance of this job offer.", short_name.text, aims);
            } else {
                done = board_texts::set(text, "{}<%s - Club Name(e.g.Man City)>{} offer you the position of manager.\n\n<%s - Expectations (eg. The club directors expect you to qualify for Europe)>\n\nThey await your acceptance of this job offer.", short_name.text, aims);
            }
        }
    } else {
        // Any state other than 0 and 1 reads as declined.
        const bool accepted = state == 1;
        if (youth) {
            done = board_texts::set(text, accepted ? "The {}<%s - Nationality (e.g.English)>{} Football Association offer you the position of manager of the {}<%s - Club Name (eg.England)>{} Under 21 team.\n\nThey await your acceptance of this job offer.\n\nYou have accepted this job offer."
                                                   : "The {}<%s - Nationality (e.g.English)>{} Football Association offer you the position of manager of the {}<%s - Club Name (eg.England)>{} Under 21 team.\n\nThey await your acceptance of this job offer.\n\nYou have declined this job offer.",
                                    nation_word, short_name.text);
        } else if (national) {
            done = board_texts::set(text, accepted ? "The {}<%s - Nationality (e.g.English)>{} Football Association offer you the position of manager.\n\nThey await your acceptance of this job offer.\n\nYou have accepted this job offer."
                                                   : "The {}<%s - Nationality (e.g.English)>{} Football Association offer you the position of manager.\n\nThey await your acceptance of this job offer.\n\nYou have declined this job offer.",
                                    nation_word);
        } else {
            // The answered text of a club's offer drops the aims and the money, so fields 2 to 4
            // matter only while the offer is open.
            done = board_texts::set(text, accepted ? "{}<%s - Club Name(e.g.Man City)>{} offer you the position of manager.\n\nYou have accepted this job offer."
                                                   : "{}<%s - Club Name(e.g.Man City)>{} offer you the position of manager.\n\nYou have declined this job offer.",
                                    short_name.text);
        }
    }
    // The nationality leads to the side in field 0, the same target as its name, not to the
    // nation.
    if (national && nation_word[0]) text.add_hot_word(nation_word, link_club, f[0]);
    if (short_name.text[0]) text.add_hot_word(short_name.text, link_club, f[0]);
    return done;
}
