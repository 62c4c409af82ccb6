// Why a player will not move (the phrases the decision news and the contract screens complete a sentence
// with), and the news of a release clause activated by relegation or a failed promotion (4031).
#include <cstdio>
#include <cstring>
#include <string>

#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_news.h"

using namespace transfer_news;
using news_text::set_text;

// Turns the reason bits into at most two phrases that complete a sentence about the player, and
// returns how many were found (0 to 2). The groups are tried in a fixed order, so earlier ones win
// when more than two apply. The two manager ids are not used. With 0 returned for a usable buffer,
// out is left as it was, so callers must check the count before reading it.
int TRANSFER_MANAGER::get_move_refusal_reasons(std::int32_t current_club, std::int32_t offering_club, std::int32_t /*current_manager*/,
                                               std::int32_t /*offering_manager*/, std::int32_t reasons, double rating, char* out, int size)
{
    if (!out || size <= 0) return 0;
    const DATABASE_TABLES& t = database_tables();
    const CLUB* current = t.clubs.get(current_club);
    const CLUB* offering = t.clubs.get(offering_club);
    // If either club is unknown this is false, and the phrases about moving abroad stay possible.
    const bool same_nation = current && offering && current->nation == offering->nation;
    const NAME club = news_text::club_short(current);
    std::string phrases[2];
    int count = 0;
    char text[news_text::text_size] = {};
    // Keeps the first two phrases and ignores later ones. The text is copied into a string, which
    // is what allows the one buffer to be reused for the next phrase.
    const auto take = [&](const char* phrase) {
        if (count < 2) phrases[count++] = phrase;
    };
    const std::uint32_t bits = static_cast<std::uint32_t>(reasons);
    // Waiting for the end of the season overrides everything else: it is written straight to out
    // and never joined with a second reason.
    if (bits & 0x80000000u) {
        format_message(out, static_cast<std::size_t>(size), "wants to wait until the end of the current season before deciding his future");
        return 1;
    }
    // The first of the club phrases that applies, or his indecision.
    if (current && (bits & 0x08))
        news_text::phrase(text, sizeof text, "revealed that he would find it very difficult to leave {}<%s - club name eg Arsenal>{}", name_of(club));
    else if (current && (bits & 0x20))
        news_text::phrase(text, sizeof text, "is not prepared to leave {}<%s - club name eg Everton>{} for a rival club", name_of(club));
    else if (current && (bits & 0x400))
        news_text::phrase(text, sizeof text, "is currently very happy at {}<%s - club name eg Everton>{}", name_of(club));
    else if (current && (bits & 0x1000))
        news_text::phrase(text, sizeof text, "is currently very happy with his role at {}<%s - club name eg Everton>{}", name_of(club));
    else if (current && (bits & 0x100000))
        news_text::phrase(text, sizeof text, "has only recently joined current club {}<%s - club name eg Everton>{}", name_of(club));
    else if ((bits & 0x01) && rating >= 2.75)
        format_message(text, sizeof text, "is not yet ready to come to a decision regarding his future");
    // The buffer began zeroed, so an empty first character means that no club phrase applied. The
    // chain above yields one phrase at most, even when several of its bits are set.
    if (text[0]) take(text);
    // At most one phrase is held at this point, so there is always room and no count check is
    // needed. If the competition is not found the reason is silently left out.
    if (current && (bits & 0x400000)) {
        const CLUB_COMP* comp = t.comps.get(current->continental_comp_id);
        if (comp) {
            const NAME name = news_text::comp_long(comp);
            news_text::phrase(text, sizeof text, "does not want to lose the opportunity of playing in the {}<%s - competition eg Champions League>{}", name_of(name));
            take(text);
        }
    }
    if (count < 2) {
        // The buffer may still hold an earlier phrase; without clearing it, that phrase would be
        // taken a second time when nothing below applies.
        text[0] = 0;
        // Refusing to play in the reserves abroad comes before the first team demand. Within one
        // nation this bit is ignored and the 0x8000 test is still made.
        if (!same_nation && (bits & 0x80000)) {
            format_message(text, sizeof text, "is not prepared to move abroad to play in the reserves");
        } else if (bits & 0x8000) {
            const CLUB_COMP* here = current ? t.comps.get(current->division) : nullptr;
            const CLUB_COMP* there = offering ? t.comps.get(offering->division) : nullptr;
            // "Lower division" is said only if both divisions are known, belong to the same nation
            // and the present one has the higher reputation. A move between nations, or to an
            // equal or better division, gets the general wording.
            if (here && there && here->nation == there->nation && here->reputation > there->reputation)
                format_message(text, sizeof text, "doesn't want to drop down to a lower division without the guarantee of first team football");
            else
                format_message(text, sizeof text, "is not prepared to move unless he is guaranteed first team football");
        }
        if (text[0]) take(text);
    }
    if (count < 2) {
        text[0] = 0;
        const NATION* nation = offering ? t.nations.get(offering->nation) : nullptr;
        const CONTINENT* continent = nation ? t.continents.get(nation->continent) : nullptr;
        // The choice runs from narrow to wide: the nation, then the continent, then language and
        // lifestyle. The continent reason has no same-nation test, so it can apply to a move
        // within one nation too.
        if (!same_nation && (bits & 0x1000000) && nation) {
            const NAME name = news_text::nation_long(nation);
            news_text::phrase(text, sizeof text, "is unwilling to move to a club in {}<%s - nation name eg Iceland>{}", name_of(name));
        } else if ((bits & 0x2000000) && continent) {
            // One byte longer than the stored name and zero-filled, so the copy is terminated even
            // when the name fills its whole field.
            char name[sizeof continent->name + 1] = {};
            std::memcpy(name, continent->name, sizeof continent->name);
            news_text::phrase(text, sizeof text, "is unwilling to move to a club in {}<%s - continent eg Africa>{}",
                              news_text::CLUB_NAME{name, int{continent->name_attribute}});
        } else if (!same_nation && (bits & 0x10000)) {
            format_message(text, sizeof text, "is concerned about the difference in language and lifestyle");
        }
        if (text[0]) take(text);
    }
    // The vaguest reason comes last and is used only if a place is still free.
    if (count < 2 && (bits & 0x20000000)) {
        format_message(text, sizeof text, "is unsure whether the move would benefit him in the long term");
        take(text);
    }
    // A single phrase is copied as it stands, and two are joined by "and". Bits 0x400 and 0x8000
    // together can give "is currently very happy at Everton and is not prepared to move unless he
    // is guaranteed first team football".
    if (count == 1) std::snprintf(out, static_cast<std::size_t>(size), "%s", phrases[0].c_str());
    else if (count == 2) format_message(out, static_cast<std::size_t>(size), "<%s - Reason 1> and <%s - Reason 2>", phrases[0].c_str(), phrases[1].c_str());
    return count;
}

void TRANSFER_MANAGER::post_release_clause_news(std::int32_t person_id, std::int32_t comp, int kind, const STAFF_CONTRACT& contract)
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* person = t.staff.get(person_id);
    if (!person || !t.comps.get(comp)) return;
    const STAFF_CONTRACT* main = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person);
    if (!main || !t.clubs.get(main->club)) return;
    // A player with retirement status 1, or one whose transfer is already arranged, is of no use
    // to other clubs, so the clause is not announced.
    if (service<PLAYER_PROFILE_SERVICES>().get_retirement_status(*person) == 1 || is_transfer_arranged(person_id, nullptr)) return;
    // The array size, the limit passed in the call and the bound of the sending loop are the same
    // 20 and must change together.
    std::int32_t clubs[20];
    const int count = get_interested_clubs(person_id, 0x0A, clubs, 20);
    // The news is meant for clubs interested in him, so with none there is nothing to post.
    if (count <= 0) return;
    NEWS_ITEM item(4031, 0);
    store_person(item, 0, person_id);
    item.set_field(4, main->club);
    item.set_field(5, comp);
    // The story reads kind 3 as relegation and any other value as a failed promotion.
    item.set_field(6, kind);
    // The fee comes from the contract passed in, while the contract looked up above supplies only
    // the club.
    item.set_field(7, contract.minimum_release_fee);
    for (int i = 0; i < count && i < 20; ++i) send_to(item, clubs[i]);
}

int TRANSFER_MANAGER::get_release_clause_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        set_text(text, "<%s - Player Name(e.g.Dornan)>{} release clause activated", p.text);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const NAME club = short_name(f[4]);
    const CLUB_COMP* record = news_text::comp(f[5]);
    const NAME comp = news_text::comp_long(record);
    const std::string cash = money(f[7], 200);
    // Both wordings take the same arguments; only the cause differs, and the competition is the
    // one the club was relegated from or failed to leave upwards.
    if (f[6] == 3)
        set_text(text, "<%s - Player Name(e.g.Piet Dornan)> can now leave {}<%s - Club Name 1(e.g.Newcastle United)>{} for a transfer fee of <%s - Cash(e.g.\xA3" "5,000,000)> due to the club being relegated from the {}<%s - Competition Name(e.g.English Premier Division)>{}.",
                 p.text, name_of(club), cash.c_str(), name_of(comp));
    else
        set_text(text, "<%s - Player Name(e.g.Piet Dornan)> can now leave {}<%s - Club Name 1(e.g.Newcastle United)>{} for a transfer fee of <%s - Cash(e.g.\xA3" "5,000,000)> due to the club not achieving promotion from the {}<%s - Competition Name(e.g.English Premier Division)>{}.",
                 p.text, name_of(club), cash.c_str(), name_of(comp));
    link_person_name(text, p);
    link_club_name(text, club, f[4]);
    // The competition becomes a link only if its record was found, its name is not empty and the
    // competition service confirms that it exists; otherwise the name stays plain text.
    if (record && comp.text[0] && service<COMPETITION_SERVICES>().comp_exists(f[5])) text.add_hot_word(comp.text, link_competition, f[5]);
    return 1;
}
