/*
 * Connects the press store to the service interfaces through which other subsystems reach it. Most
 * overrides fetch the store with get_media() at the moment of the call and forward to it; without
 * a store they do nothing or give back a neutral value such as false, 0 or -1. The service objects
 * hold no data, so the state lives in the store, the pundit list and the news items. Answering a
 * press item takes more work: the item is decoded through a table of field positions, the answer
 * is recorded, and then its effect is applied. Callers get at these objects after
 * install_media_services() has run and until uninstall_media_services() empties the slots.
 */
#include "code/media/media_services.h"

#include "code/database/game_state.h"
#include "code/media/media.h"
#include "code/media/media_internal.h"
#include "code/media/media_pundits.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/match_results.h"
#include "code/services/media.h"
#include "code/services/player_stories.h"
#include "code/services/press_rumours.h"
#include "code/services/service_slot.h"

using namespace press;

namespace {

// A form story's subtype as the daily update asks for it: '#' is the player fed up in the reserves.
int form_subtype(int kind) { return kind == '#' ? 35 : kind; }

// Here the club comes as a pointer and may be null, in which case no praise or form story is
// written; the store's generators take a reference, so the test has to come before the
// dereference.
class PRESS_STORIES : public PRESS_STORY_SERVICES {
public:
    bool has_story_about(const STAFF& person) const override
    {
        const MEDIA* media = get_media();
        return media && media->has_story_about(person);
    }
    void generate_player_praise_story(const STAFF& person, const CLUB* c, char kind) const override
    {
        // The store is looked up on each call and not kept, because create_media() and
        // destroy_media() replace or remove it while this object stays installed.
        if (MEDIA* media = get_media(); media && c) media->generate_player_praise_story(person, *c, kind, nullptr);
    }
    void generate_player_form_story(const STAFF& person, const CLUB* c, int kind) const override
    {
        // The null fixture makes the generator use its layout without match fields.
        if (MEDIA* media = get_media(); media && c) media->generate_player_form_story(person, *c, form_subtype(kind), nullptr, nullptr);
    }
    void generate_first_team_story(const STAFF& person) const override
    {
        if (MEDIA* media = get_media()) media->generate_first_team_story(person, 0);
    }
};

// The match-day counterpart of PRESS_STORIES: the caller's fixture goes along, so a form story can
// carry the match fields.
class MATCH_STORIES : public MATCH_STORY_SERVICES {
public:
    void player_form_story(const STAFF& person, const CLUB& c, int kind, const FIXTURE& fixture) const override
    {
        if (MEDIA* media = get_media()) media->generate_player_form_story(person, c, form_subtype(kind), &fixture, nullptr);
    }
    void player_praise_story(const STAFF& person, const CLUB& c, int kind, const FIXTURE& fixture) const override
    {
        if (MEDIA* media = get_media()) media->generate_player_praise_story(person, c, kind, &fixture);
    }
    void clash_story(const STAFF& person, const STAFF& opponent, const FIXTURE& fixture) const override
    {
        if (MEDIA* media = get_media()) media->generate_sending_off_story(person, opponent, fixture);
    }
    void obscene_gesture(const STAFF& person, const CLUB& c, const FIXTURE& fixture) const override
    {
        report_obscene_gesture(person, c, fixture);
    }
    void incident_story(const STAFF& person, const CLUB& c, std::int32_t, const FIXTURE& fixture) const override
    {
        // Filed as an outburst with 30, the same number generate_player_form_story passes when a
        // form story boils over into an outburst.
        if (MEDIA* media = get_media()) media->generate_player_outburst_story(person, c, 30, &fixture);
    }
    bool has_story_about(const STAFF& person) const override
    {
        const MEDIA* media = get_media();
        return media && media->has_story_about(person);
    }
};

class PRESS_ARCHIVE : public PRESS_ARCHIVE_SERVICES {
public:
    bool has_story(const STAFF* person, const CLUB* c, int type, int subtype, const DATE& since) const override
    {
        const MEDIA* media = get_media();
        if (!media) return false;
        // With a definite news type the store's own lookup decides, which for a club story ignores
        // the date; the scan below serves type -1 and applies the date to all news types.
        if (type != -1) return media->has_story(person, c, type, subtype, &since);
        // Any news type: a story of the subtype about the person (at the club when given), or about the club.
        for (const MEDIA_STORY& story : media->stories()) {
            if (story.subtype != subtype) continue;
            // With a person the story must be about him; without one it is matched by club, and
            // with neither given the -1 matches stories that name no club.
            if (person ? story.staff != person->id : story.club != (c ? c->id : -1)) continue;
            if (person && c && story.club != c->id) continue;
            const DATE ran = story.date;
            // The day itself counts: a story that ran on the date in since gives 0 and is
            // accepted, one from the day before gives -1 and is passed over.
            if (ran.days_since(since) >= 0) return true;
        }
        return false;
    }
    bool player_hurt_by_manager_comments(const STAFF& person) const override
    {
        const MEDIA* media = get_media();
        return media && media->player_hurt_by_manager_comments(person);
    }
    std::int16_t get_press_grievance(const STAFF* person) const override
    {
        const MEDIA* media = get_media();
        // A 0 means either that there is no store or that no grievance story was found; the caller
        // cannot tell the two apart.
        return media ? media->get_press_grievance(person) : 0;
    }
};

class PRESS_DAY : public PRESS_STORE_DAY_CALLS {
public:
    void purge_old_stories() const override
    {
        if (MEDIA* media = get_media()) media->purge_old_stories(game_state().today);
    }
};

class PRESS_RUMOURS : public PRESS_RUMOUR_CALLS {
public:
    void add_transfer_rumour(const STAFF& player, const CLUB& c, std::int32_t valuation, double rating) const override
    {
        if (MEDIA* media = get_media()) media->add_transfer_rumour(player, c, valuation, rating);
    }
    void drop_transfer_rumours(std::int32_t player) const override
    {
        if (MEDIA* media = get_media()) media->drop_transfer_rumours(player);
    }
};

// The outlets of the pundit list, the club stories and the dressing room's reaction.
class PRESS_OUTLETS : public PRESS_OUTLET_CALLS {
public:
    std::int32_t pick_pundit(const CLUB& c, int media_type, std::int32_t nation) const override
    {
        const MEDIA_PUNDIT_LIST* list = get_media_pundit_list();
        // Without a pundit list the outlet is -1, which generate_player_form_story writes into its
        // item as it is.
        return list ? list->pick_pundit(&c, media_type, nation) : -1;
    }
    void generate_club_story(const CLUB& c, int kind, const STAFF* person, const FIXTURE* fixture, std::int32_t extra) const override
    {
        MEDIA* media = get_media();
        if (!media) return;
        const bool run = kind == 'P' || kind == 'Q';
        // The single extra value goes to one of two parameters, and the other gets its neutral
        // value. An extra of 5 is passed on as 5, -1 for kind 'P' but as 0, 5 for kind 'R'.
        media->generate_club_story(c, kind, person, fixture, run ? extra : 0, run ? -1 : extra);
    }
    void generate_ban_complaint_story(const CLUB& c, const STAFF* player, int kind, int ban_matches, int ban_days,
                                      int touchline) const override
    {
        if (MEDIA* media = get_media()) media->generate_ban_complaint_story(c, player, kind, ban_matches, ban_days, touchline);
    }
    void generate_trophy_celebration_story(const CLUB& c, const CLUB_COMP& comp, int kind) const override
    {
        if (MEDIA* media = get_media()) media->generate_trophy_celebration_story(c, &comp, kind);
    }
    void apply_club_reaction(int subtype, const STAFF& player, const CLUB& c) const override
    {
        if (MEDIA* media = get_media()) media->apply_club_reaction(subtype, &player, &c, nullptr, 0);
    }
};

class MEDIA_DAY : public MEDIA_DAY_CALLS {
public:
    void process_transfer_rumours() const override
    {
        if (MEDIA* media = get_media()) media->process_transfer_rumours();
    }
};

class PRESS_TRANSFERS : public PRESS_TRANSFER_CALLS {
public:
    void react_to_completed_transfer(const STAFF& player, const CLUB& buyer, const CLUB* seller, int content) const override
    {
        if (MEDIA* media = get_media()) media->react_to_completed_transfer(&player, &buyer, seller, content);
    }
};

// Where a press item keeps its player, club, subtype (the one its answer is carried out with) and answer.
struct PRESS_FIELDS {
    // These are positions in the item's field array, not values. The defaults 0 and 4 are where
    // generate_player_form_story writes the player and the club; -1 marks a position the news type
    // does not have and must not be used as an index.
    int player = 0, club = 4, subtype = -1, applied = -1, answer = -1;
    int fixed_subtype = -1;  // the subtype a news type always has (a rumour's story code), -1 none
};

// Fills in the positions for an item that can be answered. False means the item is not a question,
// and f is then left as it was, so test the result before indexing with f.
bool press_fields(const NEWS_ITEM& item, PRESS_FIELDS& f)
{
    switch (item.type_id) {
    // Must agree with generate_player_form_story, which writes the subtype to field 9 and the
    // answer to field 10.
    case news_press_form: f.subtype = 9; f.applied = 9; f.answer = 10; return true;
    case news_press_outburst:
        if (item.fields[8] != 0) return false;
        f.subtype = 6; f.applied = 9; f.answer = 10;
        return true;
    case news_press_praise: f.subtype = 5; f.applied = 5; f.answer = 13; return true;
    case news_press_club_story: {
        const int kind = item.fields[9];
        if (kind == '>' || kind == 'P' || kind == 'Q' || kind == '^') return false;
        // A club story keeps its player in field 15 and may have none; answer_press_item allows
        // for that.
        f.player = 15; f.subtype = 9; f.applied = 9; f.answer = 10;
        return true;
    }
    // The applied position stays -1 because apply_rumour_response is handed the whole item.
    case news_transfer_rumour: f.fixed_subtype = rumour_story_code; f.answer = 7; return true;
    case news_sending_off_story: f.club = 9; f.fixed_subtype = 130; f.answer = 20; return true;
    case news_first_team_story:
        if (item.fields[15] != 0) return false;  // the follow-ups are not questions
        f.club = 8; f.fixed_subtype = 0; f.answer = 18;
        return true;
    default: return false;
    }
}

// The test is >= 0 and not > 0 because 0 is a real fixed subtype, that of the first-team story.
int subtype_of(const NEWS_ITEM& item, const PRESS_FIELDS& f) { return f.fixed_subtype >= 0 ? f.fixed_subtype : item.fields[f.subtype]; }

class PRESS_ANSWERS : public PRESS_ANSWER_CALLS {
public:
    // Takes the manager's answer, 1 to 3, and returns true once it is recorded and carried out.
    // All refusals come before the first change, so a false leaves the item, the story and the
    // tally untouched.
    bool answer_press_item(NEWS_ITEM& item, const STAFF& manager, int code) const override
    {
        MEDIA* media = get_media();
        PRESS_FIELDS f;
        // press_fields has to succeed before f.answer is used as an index, so the order of these
        // tests matters. A non-zero answer field means the item was answered before.
        if (!media || code < 1 || code > 3 || !press_fields(item, f) || item.fields[f.answer] != 0) return false;
        const bool club_story = item.type_id == news_press_club_story;
        const STAFF* player = person(item.fields[f.player]);
        const CLUB* c = club(item.fields[f.club]);
        if ((!player && !club_story) || !c) return false;
        MEDIA_STORY* story = media->find_story(player ? player->id : -1, c->id, item.type_id, subtype_of(item, f));
        // The story may be gone from the store by now, and the answer still goes through. If it is
        // there, a state other than 0 means it already has its answer, and a second one would
        // apply the effect twice.
        if (story && story->state != 0) return false;
        NEWS* news = get_news();
        // If there is no news store, or it does not set the field, the answer is written straight
        // into the caller's item.
        if (!news || !news->set_item_field(&manager, item.item_id, f.answer, code, &item)) item.set_field(f.answer, code);
        // The state keeps the answer code; player_hurt_by_manager_comments looks for a 2 here.
        if (story) story->state = static_cast<std::int8_t>(code);
        media->count_answer(code);
        // The club story must be tested first: it is the one type whose player may be null, and
        // the branches below, apart from the rumour's, dereference him.
        if (club_story) media->apply_club_story_response(*c, item.fields[f.applied], code, player);
        else if (item.type_id == news_transfer_rumour) media->apply_rumour_response(item, code);
        else if (item.type_id == news_sending_off_story) media->apply_sending_off_reply(*player, *c, club(item.fields[10]), code);
        else if (item.type_id == news_first_team_story) media->apply_first_team_reply(*player, *c, code);
        else media->apply_player_story_response(*player, *c, item.fields[f.applied], code);
        return true;
    }
    int computer_answer(const NEWS_ITEM& item, const STAFF& manager) const override
    {
        PRESS_FIELDS f;
        if (!press_fields(item, f)) return 0;
        // The sending-off and first-team stories are answered by their own keys.
        const int subtype = item.type_id == news_first_team_story ? 131 : subtype_of(item, f);
        return MEDIA::choose_computer_response(manager, person(item.fields[f.player]), subtype);
    }
};

// The slots store plain addresses, so these objects have to live as long as the program and are
// not created at install time.
const PRESS_STORIES press_stories;
const MATCH_STORIES match_stories;
const PRESS_ARCHIVE press_archive;
const PRESS_DAY press_day;
const PRESS_ANSWERS press_answers;
const PRESS_RUMOURS press_rumours;
const PRESS_OUTLETS press_outlets;
const MEDIA_DAY media_day;
const PRESS_TRANSFERS press_transfers;

}  // namespace

// Has to run before stories are generated: generate_player_form_story itself calls back through
// the PRESS_OUTLET_CALLS slot.
void install_media_services()
{
    install_service<PRESS_STORY_SERVICES>(&press_stories);
    install_service<MATCH_STORY_SERVICES>(&match_stories);
    install_service<PRESS_ARCHIVE_SERVICES>(&press_archive);
    install_service<PRESS_STORE_DAY_CALLS>(&press_day);
    install_service<PRESS_ANSWER_CALLS>(&press_answers);
    install_service<PRESS_RUMOUR_CALLS>(&press_rumours);
    install_service<PRESS_OUTLET_CALLS>(&press_outlets);
    install_service<MEDIA_DAY_CALLS>(&media_day);
    install_service<PRESS_TRANSFER_CALLS>(&press_transfers);
}

// Must name the same interfaces as install_media_services(); a service added there needs its line
// here too.
void uninstall_media_services()
{
    install_service<PRESS_STORY_SERVICES>(nullptr);
    install_service<MATCH_STORY_SERVICES>(nullptr);
    install_service<PRESS_ARCHIVE_SERVICES>(nullptr);
    install_service<PRESS_STORE_DAY_CALLS>(nullptr);
    install_service<PRESS_ANSWER_CALLS>(nullptr);
    install_service<PRESS_RUMOUR_CALLS>(nullptr);
    install_service<PRESS_OUTLET_CALLS>(nullptr);
    install_service<MEDIA_DAY_CALLS>(nullptr);
    install_service<PRESS_TRANSFER_CALLS>(nullptr);
}
