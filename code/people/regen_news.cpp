// The news of new players: item 3022, a young player promoted to a human manager's club, judged by its
// assistant manager or coaches.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "base/comp_text.h"
#include "base/random.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_compose.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/database/jobs.h"
#include "code/news/news_stories.h"
#include "code/people/player_regen.h"
#include "code/services/contracts.h"
#include "code/services/human_managers.h"
#include "code/services/matches.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

namespace {

// Builds, sends and words three news stories: a youth promotion, a retirement announced and a
// retirement carried out. Each has a maker that packs the facts into numbered item fields, a
// sender that picks the managers who receive it, and a writer that turns the fields into a
// headline for mode 0 or a body otherwise. The field numbers bind maker and writer together, so a
// change to one needs the same change in the other. The two retirement writers also look up the
// person's present record, so their wording can differ from the state at sending. Without a news
// store the senders do nothing.
std::int32_t name_id(const RECORD_TABLE<PERSON_NAME>& table, RECORD_LINK link)
{
    const PERSON_NAME* name = table.get(link);
    return name ? name->id : 0;
}

// Fills four fields in a row from at: the person's id, then his first, second and common name ids.
// The writers hand the same starting number to person_text, so the order and length of this block
// must stay as they are. A missing name is stored as 0.
void set_person_fields(NEWS_ITEM& item, int at, const STAFF& person)
{
    DATABASE_TABLES& db = database_tables();
    item.set_field(at, person.id);
    item.set_field(at + 1, name_id(db.first_names, person.first_name));
    item.set_field(at + 2, name_id(db.second_names, person.second_name));
    item.set_field(at + 3, name_id(db.common_names, person.common_name));
}

// The club of the manager being served, -1 when he has none.
std::int32_t reader_club()
{
    const STAFF* reader = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    return reader ? static_cast<std::int32_t>(reader->club) : -1;
}

// A job's title as a name in a text (its grammar byte where the language has one).
struct JOB_TEXT {
    char text[64] = {};
    // Stays unknown unless get_job_name fills it in.
    int grammar = GRAMMAR_UNKNOWN;
};
JOB_TEXT job_text(int job)
{
    JOB_TEXT j;
    // A title longer than 63 characters is cut and still terminated. Without a title the text
    // stays empty.
    if (const char* title = get_job_name(job, 0, 1, &j.grammar)) std::snprintf(j.text, sizeof j.text, "%s", title);
    return j;
}
// Lets a job title fill the same kind of {}<%s>{} slot in a format as a club or nation name.
news_text::CLUB_NAME name_of(const JOB_TEXT& j) { return {j.text, j.grammar}; }

// Sends the item to the manager of each club likely to want the person.
void send_to_interested_clubs(NEWS& store, NEWS_ITEM& item, const STAFF& person)
{
    // The array size, the limit passed to the search and the cap on the result must agree. The min
    // keeps the loop inside the array even if a larger count comes back.
    std::int32_t clubs[30];
    const int found = std::min(30, service<INJURY_MARKET_CALLS>().get_interested_clubs(person, 10, clubs, 30));
    for (int i = 0; i < found; ++i)
        if (const CLUB* club = database_tables().clubs.get(clubs[i])) store.send_to_club_manager(&item, club);
}

}  // namespace

// Fields 0 to 3 hold the player, 4 the club, 5 his age, 6 the academy flag, 7 the kind of judge, 8
// to 11 the judge and 12 and 13 his verdicts on present and future ability. Verdicts are fixed
// here, random part included, so the text does not change between readings.
NEWS_ITEM PLAYER_REGEN::make_youth_promotion_news(const STAFF& person, const CLUB& club)
{
    NEWS_ITEM item(youth_promotion_news);
    set_person_fields(item, 0, person);
    item.set_field(4, club.id);
    item.set_field(5, person.age);
    // Training facilities above 15 make the text speak of a youth academy; at 15 or below it is a
    // youth setup or the reserve squad.
    item.set_field(6, club.training_facilities > 15 ? 1 : 0);
    // -1 in the judge and verdict fields means that nobody had an opinion; the writer then leaves
    // out the second paragraph.
    for (int f = 7; f <= 13; ++f) item.set_field(f, -1);
    // Judges in order: the assistant manager, then the five coaches; the first with any verdict is taken.
    const int r = club.reputation;
    // The bars rise with the club's reputation. At 5000 high is 175 and low is 100, so an ability
    // of 180 scores 2, 120 scores 1 and exactly 100 scores 0.
    const int high = r / 50 + 75;
    const int low = r / 100 + 50;
    const MATCH_SERVICES& match = service<MATCH_SERVICES>();
    for (int judge_place = 0; judge_place < 6; ++judge_place) {
        // Place 0 is the assistant manager and places 1 to 5 read coaches 0 to 4. An empty post is
        // passed over.
        const STAFF* judge = database_tables().staff.get(judge_place == 0 ? club.assistant_manager : club.coaches[judge_place - 1]);
        if (!judge) continue;
        // Drawn anew for each judge. With reputation 5000 and training facilities 10, the fixed
        // part is 2500 + 125 and the random number comes on top; the sum is cut to a whole number.
        const auto hint = static_cast<std::int16_t>(random_number(2500) + r / 2 + 12.5 * club.training_facilities);
        const std::int16_t present = match.get_judged_ability(judge, person, &club, 2, hint);
        // The present ability just judged goes in as the hint for the promise, so the two calls
        // can't change places.
        const std::int16_t promise = match.get_judged_ability(judge, person, &club, 1, present);
        const int present_verdict = present > high ? 2 : (present > low ? 1 : 0);
        const int promise_verdict = promise > high ? 2 : (promise > low ? 1 : 0);
        // A judge who sees nothing in either respect gives way to the next one. A stored judge
        // therefore has at least one verdict above 0, which the writer's last case relies on.
        if (present_verdict == 0 && promise_verdict == 0) continue;
        // 1 stands for the assistant manager and 0 for a coach; the writer picks its wording by
        // this.
        item.set_field(7, judge_place == 0 ? 1 : 0);
        set_person_fields(item, 8, *judge);
        item.set_field(12, present_verdict);
        item.set_field(13, promise_verdict);
        break;
    }
    return item;
}

// Goes to the manager of the promoting club alone. A missing news store ends the call before the
// item is made, so no judging is done for nothing.
void PLAYER_REGEN::send_youth_promotion_news(const STAFF& person, const CLUB& club)
{
    NEWS* store = get_news();
    if (!store) return;
    NEWS_ITEM item = make_youth_promotion_news(person, club);
    store->send_to_club_manager(&item, &club);
}

// Words the item from its fields: a short headline for mode 0, otherwise an opening paragraph and,
// if a judge was stored, his opinion. The result returned is that of the last text call made.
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
    // The club may be missing, so it is tested before its affiliates are asked for.
    CLUB* club = database_tables().clubs.get(f[4]);
    const NAME club_name = club_long(club);
    int is_parent = 0;
    // The call has to come before the test of is_parent, because it fills that variable in; the
    // left-to-right order of && ensures this.
    const bool b_side = club && get_affiliated_club(club, &is_parent, 1) != nullptr && is_parent == 1;
    // The four openings take the same arguments in the same order, player then club, so one
    // set_text call serves them all. A new variant has to keep that order.
    const char* opening =
        b_side ? (academy ? "<%s - Staff Name(e.g.Danny Poole)> has been promoted from {}<%s - club name eg Everton>{s} youth academy to the B team for your assessment."
                          : "<%s - Staff Name(e.g.Danny Poole)> has been promoted from {}<%s - club name eg Everton>{s} youth setup to the B team for your assessment.")
               : (academy ? "<%s - Staff Name(e.g.Danny Poole)> has been promoted from {}<%s - club name eg Everton>{s} youth academy to the reserve squad for your assessment."
                          : "<%s - Staff Name(e.g.Danny Poole)> has been promoted from {}<%s - club name eg Everton>{s} youth setup to the reserve squad for your assessment.");
    int result = set_text(text, opening, player.text, name_of(club_name));
    // With -1 here the body ends after the opening paragraph.
    if (f[7] == 0 || f[7] == 1) {
        const PERSON_TEXT judge = person_text(f, 8, 1);
        const bool assistant = f[7] == 1;
        const char* verdict = nullptr;
        // The strongest opinion is tested first. Verdicts 2 and 0 give an immediate impact, 1 and
        // 2 an impact before too long, 1 and 1 a push for a first team place. What remains is a
        // present verdict of 0 with a promise of 1 or 2, worded as a prospect for the future.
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
        // add_text puts the opinion after the opening, where set_text was used to begin the body.
        // The judge is linked only here, since his name appears in no other paragraph.
        result = add_text(text, verdict, judge.text);
        link_person_word(text, judge);
    }
    link_club_word(text, club_name, f[4]);
    link_person_word(text, player);
    return result;
}

// ---- item 3003: a retirement announced --------------------------------------------------------------------------

NEWS_ITEM PLAYER_REGEN::make_announcement_news(const STAFF& person, int kind)
{
    // Fields 0 to 3 hold the person, 4 the kind of announcement, 5 the club and 6 his age.
    NEWS_ITEM item(announcement_news);
    set_person_fields(item, 0, person);
    item.set_field(4, kind);
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
    // The club comes from the contract and not from the person's own club field. No contract, or
    // one of type 5, gives -1, which the writer reads as having no club.
    item.set_field(5, contract && contract->get_type() != 5 ? contract->club : -1);
    item.set_field(6, person.age);
    return item;
}

void PLAYER_REGEN::send_retirement_announcement(const STAFF& person, int kind)
{
    // Someone with a player record whose club job is plain coach or manager gets no announcement.
    // The combined playing jobs, such as player-manager, have values of their own and do pass.
    if (person.player >= 0 && (person.club_job == job_coach || person.club_job == job_manager)) return;
    NEWS* store = get_news();
    if (!store) return;
    NEWS_ITEM item = make_announcement_news(person, kind);
    send_to_interested_clubs(*store, item, person);
}

// Chooses a text by kind, then by the person's job, and words it differently for the manager of
// his own club. The order of the cases matters: later ones count on what the earlier ones have
// taken out.
int PLAYER_REGEN::write_announcement_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    using namespace news_text;
    const FIELDS f = fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT name = person_text(f, 0, 5);
        const int result = set_text(text, "<%s - Staff Name(e.g.Kinnaird)> announces decision to retire", name.text);
        link_person_word(text, name);
        return result;
    }
    const PERSON_TEXT name = person_text(f, 0, 1);
    // Job and non-player record are read when the text is written, not when the item was sent. If
    // the person can't be found, he counts as jobless and without a non-player record.
    const STAFF* person = database_tables().staff.get(f[0]);
    const int now = person ? person->club_job : 0;
    const bool np = person && person->non_player >= 0;
    const int kind = f[4];
    const std::int32_t club_id = f[5];
    const NAME club_name = club_long(news_text::club(club_id));
    // Depends on the manager being served, so one item can read differently for two managers. The
    // test on club_id keeps a reader without a club, whose value is -1, from matching an item
    // without one.
    const bool own = club_id >= 0 && reader_club() == club_id;
    const bool no_club = club_id < 0;
    int result = 0;
    // Each case: the own club's text, then the other readers' (which begin with the club's name).
    const auto either = [&](const char* own_text, const char* other_text) {
        // The two formats take different arguments: the own text just the person's name, the other
        // the club's name first and then the person's.
        result = own ? set_text(text, own_text, name.text) : set_text(text, other_text, name_of(club_name), name.text);
    };
    const auto same = [&](const char* both) { result = set_text(text, both, name.text); };
    const auto own_only = [&](const char* own_text) { result = set_text(text, own_text, name.text); };
    if (kind == retire_decided && !np) {
        // For someone without a non-player record, so the text promises no further work in
        // football.
        const char* own_text = "<%s - Staff Name(e.g.Ross Kinnaird)> has decided he is too old to play professional football.\n\nHe officially announces his decision to retire at the end of the season.";
        if (no_club) own_only(own_text);
        else either(own_text, "{}<%s - Club Name (eg. Newcastle)>{s} <%s - Staff Name(e.g.Ross Kinnaird)> has decided he is too old to play professional football.\n\nHe officially announces his decision to retire at the end of the season.");
    } else if (kind == retire_decided && (now == 0 || now == job_player || now == job_retired_player || no_club)) {
        // He could work on but holds no non-playing job, or has no club, so the text has him
        // looking for one. The cases for combined jobs below can then count on a club and a
        // present job.
        same("<%s - Staff Name(e.g.Ross Kinnaird)> has decided he is too old to play professional football.\n\nHe officially announces his decision to retire from the playing staff at the end of the season.\n\nHe will be seeking a non-playing position in the near future.");
    } else if (kind == retire_decided && now == job_player_manager) {
        // The three combined jobs differ just in the post he keeps once he stops playing.
        either("<%s - Staff Name(e.g.Ross Kinnaird)> has decided he is too old to play professional football.\n\nHe officially announces his decision to retire from the playing staff at the end of the season, after which he will continue in his capacity as manager of the club.",
               "{}<%s - Club Name (eg. Newcastle)>{s} <%s - Staff Name(e.g.Ross Kinnaird)> has decided he is too old to play professional football.\n\nHe officially announces his decision to retire from the playing staff at the end of the season, after which he will continue in his capacity as manager at the club.");
    } else if (kind == retire_decided && now == job_player_assistant_manager) {
        either("<%s - Staff Name(e.g.Ross Kinnaird)> has decided he is too old to play professional football.\n\nHe officially announces his decision to retire from the playing staff at the end of the season, after which he will continue in his capacity as assistant manager at the club.",
               "{}<%s - Club Name (eg. Newcastle)>{s} <%s - Staff Name(e.g.Ross Kinnaird)> has decided he is too old to play professional football.\n\nHe officially announces his decision to retire from the playing staff at the end of the season, after which he will continue in his capacity as assistant manager at the club.");
    } else if (kind == retire_decided && now == job_player_coach) {
        either("<%s - Staff Name(e.g.Ross Kinnaird)> has decided he is too old to play professional football.\n\nHe officially announces his decision to retire from the playing staff at the end of the season, after which he will continue in his capacity as coach at the club.",
               "{}<%s - Club Name (eg. Newcastle)>{s} <%s - Staff Name(e.g.Ross Kinnaird)> has decided he is too old to play professional football.\n\nHe officially announces his decision to retire from the playing staff at the end of the season, after which he will continue in his capacity as coach at the club.");
    } else if (kind == retire_decided) {
        // The own club's text looks at the age stored in the item: at 27 he sees no future in the
        // game, at 28 he is too old.
        either(f[6] < 28 ? "<%s - Staff Name(e.g.Ross Kinnaird)> has decided he has no future in professional football.\n\nHe officially announces his decision to retire from the playing staff at the end of the season."
                         : "<%s - Staff Name(e.g.Ross Kinnaird)> has decided he is too old to play professional football.\n\nHe officially announces his decision to retire from the playing staff at the end of the season.",
               "{}<%s - Club Name (eg. Newcastle)>{s} <%s - Staff Name(e.g.Ross Kinnaird)> has decided he is too old to play professional football.\n\nHe officially announces his decision to retire from the playing staff at the end of the season.");
    } else if (kind == retire_last_season) {
        const char* own_text = "<%s - Staff Name(e.g.Ross Kinnaird)> has decided that this will be his last season playing professional football.";
        if (no_club) own_only(own_text);
        else either(own_text, "{}<%s - Club Name (eg. Newcastle)>{s} <%s - Staff Name(e.g.Ross Kinnaird)> has decided that this will be his last season playing professional football.");
    } else if (!no_club && now != 0 && now != job_retired_player) {
        // Reached by kinds other than the two about playing, when he has a club and a present job
        // to retire from. The job title needs a slot of its own, so these texts don't go through
        // either.
        const JOB_TEXT job = job_text(now);
        result = own ? set_text(text, "<%s - Staff Name(e.g.Ross Kinnaird)> has decided to retire from his position as {}<%s - Job name(e.g.Chairman)>{} at the club.\n\nHe officially announces his decision to retire at the end of the season.", name.text, name_of(job))
                     : set_text(text, "{}<%s - Club Name (eg. Newcastle)>{s} <%s - Staff Name(e.g.Ross Kinnaird)> has decided to retire from his position as {}<%s - Job name(e.g.Chairman)>{} at the club.\n\nHe officially announces his decision to retire at the end of the season.", name_of(club_name), name.text, name_of(job));
    } else if (person && person->national_job != 0 && person->national_job != job_retired_player && database_tables().clubs.get(person->national_side)) {
        const JOB_TEXT job = job_text(person->national_job);
        // A national side is kept in the clubs table, and its nation supplies the name printed.
        // The condition above has already found the side, so it can be used here without another
        // test.
        const CLUB* side = database_tables().clubs.get(person->national_side);
        const NAME nation = nation_long(news_text::nation(side->nation));
        result = set_text(text, "<%s - Staff Name(e.g.Ross Kinnaird)> has decided to retire from his position as {}<%s - Nation Name(eg.England)>{} {}<%s - Job name(e.g.Chairman)>{}.\n\nHe officially announces his decision to retire at the end of the season.", name.text, name_of(nation), name_of(job));
    } else {
        // Neither a club job nor a national one is left to name, so both texts need just the
        // person's name.
        result = set_text(text, own ? "<%s - Staff Name(e.g.Ross Kinnaird)> has decided that he no longer wishes to work in football and will be to retiring at the end of the season."
                                    : "<%s - Staff Name(e.g.Ross Kinnaird)> has decided he no longer wants to work within the game.\n\nHe officially announces his decision to retire at the end of the season.",
                          name.text);
    }
    link_person_word(text, name);
    // The texts for his own club's manager never print the club's name, so they get no club link.
    if (!own) link_club_word(text, club_name, club_id);
    return result;
}

// ---- item 3002: a retirement carried out -------------------------------------------------------------------------

NEWS_ITEM PLAYER_REGEN::make_retirement_news(const STAFF& person, int kind, int announced)
{
    // Fixes the facts at the moment of retirement. Fields 0 to 3 hold the person, 4 the kind, 5
    // whether it was announced, 6 the club, 7 the nation, 8 the job, 9 the caps, 10 the national
    // job, 11, 13 and 14 which records he has, and 12 his age.
    NEWS_ITEM item(retirement_news);
    set_person_fields(item, 0, person);
    item.set_field(4, kind);
    item.set_field(5, announced);
    item.set_field(6, person.club >= 0 ? static_cast<std::int32_t>(person.club) : -1);
    // The nation is stored just for a capped person, because the texts name a country only for
    // internationals; otherwise it is -1.
    item.set_field(7, person.international_caps > 0 && person.nation >= 0 ? static_cast<std::int32_t>(person.nation) : -1);
    int job = person.club_job;
    // The playing half of these two jobs is dropped, so that the text can name the post he goes on
    // with: a player-coach is stored as coach. A player-manager keeps his value.
    if (job == job_player_coach) job = job_coach;
    else if (job == job_player_assistant_manager) job = job_assistant_manager;
    item.set_field(8, job);
    item.set_field(9, person.international_caps);
    item.set_field(10, person.national_job);
    // Set when he has both a player and a non-player record. The writer uses it to tell a player
    // who can stay on in another role from one who just stops.
    item.set_field(11, person.player >= 0 && person.non_player >= 0 ? 1 : 0);
    item.set_field(12, person.age);
    item.set_field(13, person.non_player >= 0 ? 1 : 0);
    item.set_field(14, person.player >= 0 ? 1 : 0);
    return item;
}

// Spreads the news by the person's standing, from all managers down to a few clubs, and afterwards
// handles the insurance for an injured player.
void PLAYER_REGEN::send_retirement_news(const STAFF& person, int kind, int announced)
{
    DATABASE_TABLES& db = database_tables();
    if (person.player >= 0 && (person.club_job == job_coach || person.club_job == job_manager)) return;
    const CLUB* club = db.clubs.get(person.club);
    // Without a human manager at his club there is no news, and the insurance step at the end is
    // not reached either. The same goes for the other early returns.
    if (!club || !NEWS::club_has_human_manager(club)) return;
    NEWS* store = get_news();
    if (!store) return;
    NEWS_ITEM item = make_retirement_news(person, kind, announced);
    const PLAYER* player = db.players.get(person.player);
    const NON_PLAYER* coaching = db.non_players.get(person.non_player);
    // A player record comes first; the non-player record counts when there is none, and with
    // neither the reputation is 0.
    const int world = player ? player->world_reputation : (coaching ? coaching->world_reputation : 0);
    const int coaching_reputation = coaching ? coaching->current_reputation : 0;
    const bool manager = person.club_job == job_manager;
    const NATION* nation = db.nations.get(person.nation);
    // The widest reach is tested first, and one branch at most is taken. A manager with coaching
    // reputation 9000 from a nation of standing 9 reaches everyone; with standing 8 he falls to
    // the next branch, since 9000 is still above 7250.
    if (nation && nation->standing > 8 && (world > 8500 || (manager && coaching_reputation > 8750))) {
        store->send_to_all_managers(&item);
    } else if (world > 7500 || (manager && coaching_reputation > 7250)) {
        if (nation) store->send_to_nation_managers(&item, nation);
        const NATION* club_nation = db.nations.get(club->nation);
        // The club's nation is served just when it differs from his own, so that one nation's
        // managers don't get the item twice.
        if (club_nation && club_nation != nation) store->send_to_nation_managers(&item, club_nation);
    } else if (manager && db.comps.get(club->division)) {
        // A manager below those marks is still news in his division, provided that the division
        // can be found.
        store->send_to_division_managers(&item, db.comps.get(club->division));
    } else if (!player) {
        // Staff without a player record concern their own club; a player goes instead to the clubs
        // likely to have wanted him.
        store->send_to_club_manager(&item, club);
    } else {
        send_to_interested_clubs(*store, item, person);
    }
    // A player of standing ended by injury: his club's insurance pays out his value.
    if (kind == retire_injury && player && player->current_reputation > 4250)
        if (const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(person))
            if (const CLUB* insured = db.clubs.get(contract->club)) create_insurance_payout_news(*insured, person, person.value);
}

// Picks the text in layers: injury, then announced retirements, then sudden ones by kind. Inside a
// layer the caps, the club and the job decide which names can be printed. Two flags record which
// names were used, and the links are added at the end from them.
int PLAYER_REGEN::write_retirement_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    using namespace news_text;
    const FIELDS f = fields_of(item);
    const int kind = f[4];
    if (mode == 0) {
        const PERSON_TEXT name = person_text(f, 0, 5);
        // Injury comes before the announced flag, so an injured player's headline never calls it a
        // shock, whatever that flag holds.
        const char* format = kind == retire_injury ? "<%s - Staff Name(e.g.Kinnaird)> retires due to injury"
                             : f[5]                ? "<%s - Staff Name(e.g.Kinnaird)> retires"
                                                   : "Shock retirement of <%s - Staff Name(e.g.Kinnaird)>";
        const int result = set_text(text, format, name.text);
        link_person_word(text, name);
        return result;
    }
    const PERSON_TEXT name = person_text(f, 0, 1);
    const STAFF* person = database_tables().staff.get(f[0]);
    // This is the job he has when the text is read, while job below is the one stored at
    // retirement. They can differ, and the cases choose between them on purpose of wording: one
    // for what he does now, the other for the post he had.
    const int now = person ? person->club_job : 0;
    const bool now_has_club = person && person->club >= 0;
    const bool announced = f[5] != 0;
    const std::int32_t club_id = f[6];
    const NAME club_name = club_long(news_text::club(club_id));
    const NAME country = nation_long(news_text::nation(f[7]));
    const std::int32_t caps = f[9];
    // These come from the item because the person's records may have changed since his retirement.
    const bool np = f[13] != 0, pl = f[14] != 0, both = f[11] != 0;
    const int job = f[8];
    const JOB_TEXT job_name = job_text(job);
    const bool club_set = club_id >= 0;
    // No job, or one that consists of playing or having played, counts as free: there is no post
    // in which he could continue.
    const bool now_free = now == 0 || now == job_player || now == job_retired_player;
    int result = 0;
    // A branch that prints the club's or the country's name must set the matching flag, or that
    // name gets no link.
    bool club_word = false, country_word = false;
    if (kind == retire_injury) {
        // Calling him the club's player needs both a club stored in the item and one in his
        // present record. If he has left since, the plain text below is used.
        if (caps == 0 && now_has_club && club_set) {
            result = set_text(text, "{}<%s Club Name e.g. Brighton>{} player <%s - Staff Name(e.g.Ross Kinnaird)> has been advised by his doctor to retire from playing professional football due to a recurring injury.\n\n", name_of(club_name), name.text);
            club_word = true;
        } else if (caps == 0 || !club_set) {
            result = set_text(text, "<%s - Staff Name(e.g.Ross Kinnaird)> has been advised by his doctor to retire from playing professional football due to a recurring injury.\n\n", name.text);
        } else if (now_free) {
            // An international with a stored club but no post now is described by his past: former
            // star of country and club.
            result = set_text(text, "Former {}<%s - Country Name e.g. England>{} and {}<%s - Club Name>{} star <%s - Staff Name(e.g.Ross Kinnaird)> has been advised by his doctor to retire from playing professional football due to a recurring injury.\n\n", name_of(country), name_of(club_name), name.text);
            club_word = country_word = true;
        } else {
            // He still holds a post, so the text adds that he continues. The club's name fills two
            // slots, at the start and at the end.
            result = set_text(text, "{}<%s - Club Name e.g. Brighton>{s} former {}<%s - Country Name e.g. England>{} international <%s - Staff Name(e.g.Ross Kinnaird)> has been advised by his doctor to retire from playing professional football due to a recurring injury.\n\nHe will continue in his position as {}<%s - Job For Club>{} at {}<%s - Club Name eg.Everton>{}.", name_of(club_name), name_of(country), name.text, name_of(job_name), name_of(club_name));
            club_word = country_word = true;
        }
    } else if (announced && np && !pl) {
        // Staff without a player record may have worked for a national side. With no club stored,
        // the nation of that side takes the club's place in the text.
        const NATION* side_nation = nullptr;
        if (!club_set && person)
            if (const CLUB* side = database_tables().clubs.get(person->national_side)) side_nation = news_text::nation(side->nation);
        if (club_set || side_nation) {
            const NAME where = club_set ? club_name : nation_long(side_nation);
            result = set_text(text, "{}<%s - Club Name e.g. England>{} {}< %s - Job For Club>{} <%s - Staff Name(e.g.Ross Kinnaird)> retires.\n\n{}<%s - Club Name eg.Everton>{} will be looking to recruit a new {}<%s - Job For Club>{}.", name_of(where), name_of(job_name), name.text, name_of(where), name_of(job_name));
            // The name printed may be a nation's, so the club link is asked for just when it
            // really was the club's.
            club_word = club_set;
        } else {
            result = set_text(text, job != 0 ? "Ex {}< %s - Job For Club>{} <%s - Staff Name(e.g.Ross Kinnaird)> retires.\n\n" : "Ex {}< %s - Job For Club>{} <%s - Staff Name(e.g.Ross Kinnaird)> retires.", name_of(job_name), name.text);
        }
    } else if (announced && !both) {
        // Staff without a player record were dealt with above, and those with both records come
        // next, so this is for someone who just played and has no post to go on with.
        if (caps == 0) {
            result = set_text(text, "<%s - Staff Name(e.g.Ross Kinnaird)> retires from playing professional football.", name.text);
        } else if (!club_set) {
            result = set_text(text, "Former {}<%s - Country Name e.g. England>{} International <%s - Staff Name(e.g.Ross Kinnaird)> retires from playing professional football.", name_of(country), name.text);
            country_word = true;
        } else {
            result = set_text(text, "{}<%s - Club Name (eg.England)>{} and {}<%s - Country Name e.g. England>{} International <%s - Staff Name(e.g.Ross Kinnaird)> retires from playing professional football.", name_of(club_name), name_of(country), name.text);
            club_word = country_word = true;
        }
    } else if (announced) {
        // From here he has both records, so the texts say what he will do next. Without caps the
        // present job decides that; with caps the stored one does.
        if (caps == 0) {
            if (now != 0 && now != job_retired_player)
                result = set_text(text, "<%s - Staff Name(e.g.Ross Kinnaird)> retires from playing professional football.\n\nHe will continue in his position as club {}<%s - Job For Club>{}.", name.text, name_of(job_name));
            else
                result = set_text(text, "<%s - Staff Name(e.g.Ross Kinnaird)> retires from playing professional football.\n\nHe hopes to find a coaching position in the near future", name.text);
        } else if (!club_set) {
            // A stored job that involves playing, or none, leads to the hope of a coaching post.
            // Any other job is named as the work he will look for.
            const bool playing_job = job == 0 || job == job_player || job == job_player_manager || job == job_player_assistant_manager || job == job_player_coach || job == job_retired_player;
            result = playing_job ? set_text(text, "{}<%s - Country Name e.g. England>{} International <%s - Staff Name(e.g.Ross Kinnaird)> retires from playing professional football.\n\nHe hopes to find a coaching position in the near future.", name_of(country), name.text)
                                 : set_text(text, "{}<%s - Country Name e.g. England>{} International <%s - Staff Name(e.g.Ross Kinnaird)> retires from playing professional football.\n\nHe will pursue employment as a {}<%s - Job For Club>{}.", name_of(country), name.text, name_of(job_name));
            country_word = true;
        } else if (job == 0 || job == job_player || job == job_retired_player) {
            // The coaching or the management hope: chosen once per item, so the text reads the same each time.
            result = set_text(text, (f[0] & 1) == 0 ? "{}<%s - Country Name e.g. England>{} International <%s - Staff Name(e.g.Ross Kinnaird)> retires from playing professional football.\n\nHe hopes to find a coaching role in the near future."
                                                     : "{}<%s - Country Name e.g. England>{} International <%s - Staff Name(e.g.Ross Kinnaird)> retires from playing professional football.\n\nHe hopes to find a management position in the near future.",
                              name_of(country), name.text);
            // An even person id gave the coaching text and an odd one the management text. Both
            // name the country and leave out the club, so just this flag is set.
            country_word = true;
        } else {
            result = set_text(text, "{}<%s - Country Name e.g. England>{} International <%s - Staff Name(e.g.Ross Kinnaird)> retires from playing professional football.\n\nHe will continue in his position as {}<%s - Job For Club>{} at {}<%s - Club Name eg.Everton>{}.", name_of(country), name.text, name_of(job_name), name_of(club_name));
            club_word = country_word = true;
        }
    } else if (kind == retire_quit) {
        // Goes by the age stored at retirement: 27 and above mentions his family, 26 and below
        // himself alone.
        result = set_text(text, f[12] > 26 ? "<%s - Staff Name(e.g.Ross Kinnaird)> cannot support his family playing professional football.\n\nHe regretfully announces his decision to retire immediately."
                                           : "<%s - Staff Name(e.g.Ross Kinnaird)> cannot support himself playing professional football.\n\nHe regretfully announces his decision to retire immediately.",
                          name.text);
    } else if (kind == retire_staff && (job == 1 || job == 2 || job == 3 || job == 4 || job == 6 || job == 8 || job == 9 || job == 10)) {
        // For the listed staff jobs the club is said to need a successor, which makes sense just
        // when a club was stored.
        if (!club_set) {
            result = set_text(text, "<%s - Staff Name(e.g.Ross Kinnaird)> has announced his immediate retirement from professional football.", name.text);
        } else {
            result = set_text(text, "<%s - Staff Name(e.g.Ross Kinnaird)> has announced his immediate retirement from professional football.\n\n{}<%s - Club Name (eg. Everton)>{} will need to search for a new {}<%s - Job For Club>{} in the near future.", name.text, name_of(club_name), name_of(job_name));
            club_word = true;
        }
    } else if (!np || job == 0 || job == job_player || job == job_retired_player) {
        // He has no non-player record or no post beyond playing, so the text ends with the
        // retirement itself. Caps decide whether his country is named.
        if (caps == 0) {
            result = set_text(text, "<%s - Staff Name(e.g.Ross Kinnaird)> has announced his immediate retirement from playing professional football.", name.text);
        } else {
            result = set_text(text, "{}<%s - Country eg. England>{} International <%s - Staff Name(e.g.Ross Kinnaird)> has announced his immediate retirement from playing professional football.", name_of(country), name.text);
            country_word = true;
        }
    } else if (caps == 0) {
        // From here he has a non-player record and a post to go on with. Without a stored club the
        // post is named on its own.
        if (!club_set) {
            result = set_text(text, "<%s - Staff Name(e.g.Ross Kinnaird)> has announced his immediate retirement from playing professional football.\n\nHe will continue in his position as club {}<%s - Job For Club>{}.", name.text, name_of(job_name));
        } else {
            result = set_text(text, "<%s - Staff Name(e.g.Ross Kinnaird)> has announced his immediate retirement from playing professional football.\n\nHe will continue in his position as {}< %s - Club Name >{} {}<%s - Job For Club>{}.", name.text, name_of(club_name), name_of(job_name));
            club_word = true;
        }
    } else if (club_set) {
        // The four texts that follow all name the country, so the flag is set once for them.
        country_word = true;
        // Tests the present job, because the stored one has already turned a player-coach into a
        // coach and a player-assistant into an assistant.
        if (now == job_player_manager) {
            result = set_text(text, "{}<%s - Country eg. England>{} International <%s - Staff Name(e.g.Ross Kinnaird)> has announced his immediate retirement from playing professional football.\n\nHe will continue in his position as {}<%s - Club(eg.Everton)>{} Manager.", name_of(country), name.text, name_of(club_name));
            club_word = true;
        } else if (now == job_player_assistant_manager) {
            result = set_text(text, "{}<%s - Country eg. England>{} International <%s - Staff Name(e.g.Ross Kinnaird)> has announced his immediate retirement from playing professional football.\n\nHe will continue in his position as {}< %s - Club(eg.Everton)>{} Assistant Manager.", name_of(country), name.text, name_of(club_name));
            club_word = true;
        } else if (now == job_player_coach) {
            result = set_text(text, "{}<%s - Country eg. England>{} International <%s - Staff Name(e.g.Ross Kinnaird)> has announced his immediate retirement from playing professional football.\n\nHe will continue in his position as {}< %s - Club(eg.Everton)>{} Coach.", name_of(country), name.text, name_of(club_name));
            club_word = true;
        } else {
            // The present job is none of the combined ones, so no post is promised and the club
            // goes unnamed and unlinked.
            result = set_text(text, "{}<%s - Country eg. England>{} International <%s - Staff Name(e.g.Ross Kinnaird)> has announced his immediate retirement from playing professional football.", name_of(country), name.text);
        }
    } else if (now == job_player_manager || now == job_player_assistant_manager) {
        // Capped, but without a stored club. These last three texts say just "Former
        // International" with no country, so neither flag is set.
        result = set_text(text, "Former International <%s - Staff Name(e.g.Ross Kinnaird)> has announced his immediate retirement from playing professional football.\n\nHe will be looking for employment in a managerial capacity.", name.text);
    } else if (now == job_player_coach) {
        result = set_text(text, "Former International <%s - Staff Name(e.g.Ross Kinnaird)> has announced his immediate retirement from playing professional football.\n\nHe will be looking for employment as a coach.", name.text);
    } else {
        result = set_text(text, "Former International <%s - Staff Name(e.g.Ross Kinnaird)> has announced his immediate retirement from playing professional football.\n\nHe will be looking to be involved in football in some manner in the future.", name.text);
    }
    // Links follow once the text is complete, and the person's name is in all of the texts, so his
    // link needs no flag.
    link_person_word(text, name);
    if (club_word) link_club_word(text, club_name, club_id);
    // A country goes through the same link call as a club, with the nation's link value in place
    // of a club id.
    if (country_word) link_club_word(text, country, nation_link(news_text::nation(f[7])));
    return result;
}
