// The news of new players: item 3022, a young player promoted to a human manager's club, judged by its
// assistant manager or coaches.
#include <cstdint>

#include "base/comp_text.h"
#include "base/random.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_compose.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/people/player_regen.h"
#include "code/services/matches.h"
#include "code/services/service_slot.h"

namespace {

std::int32_t name_id(const RECORD_TABLE<PERSON_NAME>& table, RECORD_LINK link)
{
    const PERSON_NAME* name = table.get(link);
    return name ? name->id : 0;
}

void set_person_fields(NEWS_ITEM& item, int at, const STAFF& person)
{
    DATABASE_TABLES& db = database_tables();
    item.set_field(at, person.id);
    item.set_field(at + 1, name_id(db.first_names, person.first_name));
    item.set_field(at + 2, name_id(db.second_names, person.second_name));
    item.set_field(at + 3, name_id(db.common_names, person.common_name));
}

}  // namespace

NEWS_ITEM PLAYER_REGEN::make_youth_promotion_news(const STAFF& person, const CLUB& club)
{
    NEWS_ITEM item(youth_promotion_news);
    set_person_fields(item, 0, person);
    item.set_field(4, club.id);
    item.set_field(5, person.age);
    item.set_field(6, club.training_facilities > 15 ? 1 : 0);
    for (int f = 7; f <= 13; ++f) item.set_field(f, -1);
    // Judges in order: the assistant manager, then the five coaches; the first with any verdict is taken.
    const int r = club.reputation;
    const int high = r / 50 + 75;
    const int low = r / 100 + 50;
    const MATCH_SERVICES& match = service<MATCH_SERVICES>();
    for (int judge_place = 0; judge_place < 6; ++judge_place) {
        const STAFF* judge = database_tables().staff.get(judge_place == 0 ? club.assistant_manager : club.coaches[judge_place - 1]);
        if (!judge) continue;
        const auto hint = static_cast<std::int16_t>(random_number(2500) + r / 2 + 12.5 * club.training_facilities);
        const std::int16_t present = match.get_judged_ability(judge, person, &club, 2, hint);
        const std::int16_t promise = match.get_judged_ability(judge, person, &club, 1, present);
        const int present_verdict = present > high ? 2 : (present > low ? 1 : 0);
        const int promise_verdict = promise > high ? 2 : (promise > low ? 1 : 0);
        if (present_verdict == 0 && promise_verdict == 0) continue;
        item.set_field(7, judge_place == 0 ? 1 : 0);
        set_person_fields(item, 8, *judge);
        item.set_field(12, present_verdict);
        item.set_field(13, promise_verdict);
        break;
    }
    return item;
}

void PLAYER_REGEN::send_youth_promotion_news(const STAFF& person, const CLUB& club)
{
    NEWS* store = get_news();
    if (!store) return;
    NEWS_ITEM item = make_youth_promotion_news(person, club);
    store->send_to_club_manager(&item, &club);
}

int PLAYER_REGEN::write_youth_promotion_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    using namespace news_text;
    const FIELDS f = fields_of(item);
    const bool academy = f[6] == 1;
    if (mode == 0) {
        const PERSON_TEXT player = person_text(f, 0, 5);
        const int result = set_text(text, academy ? "<%s - Staff Name(e.g.Kinnaird)> promoted from youth academy"
                                                  : "<%s - Staff Name(e.g.Kinnaird)> promoted to reserve squad",
                                    player.text);
        link_person_word(text, player);
        return result;
    }
    const PERSON_TEXT player = person_text(f, 0, 1);
    CLUB* club = database_tables().clubs.get(f[4]);
    const NAME club_name = club_long(club);
    int is_parent = 0;
    const bool b_side = club && get_affiliated_club(club, &is_parent, 1) != nullptr && is_parent == 1;
    const char* opening =
        b_side ? (academy ? "<%s - Staff Name(e.g.Danny Poole)> has been promoted from {}<%s - club name eg Everton>{s} youth academy to the B team for your assessment."
                          : "<%s - Staff Name(e.g.Danny Poole)> has been promoted from {}<%s - club name eg Everton>{s} youth setup to the B team for your assessment.")
               : (academy ? "<%s - Staff Name(e.g.Danny Poole)> has been promoted from {}<%s - club name eg Everton>{s} youth academy to the reserve squad for your assessment."
                          : "<%s - Staff Name(e.g.Danny Poole)> has been promoted from {}<%s - club name eg Everton>{s} youth setup to the reserve squad for your assessment.");
    int result = set_text(text, opening, player.text, name_of(club_name));
    if (f[7] == 0 || f[7] == 1) {
        const PERSON_TEXT judge = person_text(f, 8, 1);
        const bool assistant = f[7] == 1;
        const char* verdict = nullptr;
        if (f[12] == 2)
            verdict = assistant ? "\n\nYour assistant manager <%s - Staff Name(e.g.Hugh Laidlaw)> believes the player is a great prospect for the future who could make an immediate impact on the team."
                                : "\n\nCoach <%s - Staff Name(e.g.Hugh Laidlaw)> believes the player is a great prospect for the future who could make an immediate impact on the team.";
        else if (f[12] == 1 && f[13] == 2)
            verdict = assistant ? "\n\nYour assistant manager <%s - Staff Name(e.g.Hugh Laidlaw)> believes the player is a great prospect for the future who could make an impact on the team before too long."
                                : "\n\nCoach <%s - Staff Name(e.g.Hugh Laidlaw)> believes the player is a great prospect for the future who could make an impact on the team before too long.";
        else if (f[12] == 1)
            verdict = assistant ? "\n\nYour assistant manager <%s - Staff Name(e.g.Hugh Laidlaw)> believes the player is a good prospect for the future who could soon be pushing for a first team place."
                                : "\n\nCoach <%s - Staff Name(e.g.Hugh Laidlaw)> believes the player is a good prospect for the future who could soon be pushing for a first team place.";
        else
            verdict = assistant ? "\n\nYour assistant manager <%s - Staff Name(e.g.Hugh Laidlaw)> believes the player to be a good prospect for the future."
                                : "\n\nCoach <%s - Staff Name(e.g.Hugh Laidlaw)> believes the player to be a good prospect for the future.";
        result = add_text(text, verdict, judge.text);
        link_person_word(text, judge);
    }
    link_club_word(text, club_name, f[4]);
    link_person_word(text, player);
    return result;
}
