/*
 * Connects the game's subsystems to one another by placing an object behind a typed service slot
 * for each interface they ask through. The small adapter classes here hold no data of their own: a
 * call reaches one through its slot, and it passes the request on to a free function, the screen
 * manager or a running game object fetched at that moment, with a fallback answer in many cases
 * when that object does not exist. The adapters and the providers from other modules are
 * namespace-scope objects, and install_game_services puts their addresses into the slots while
 * remove_game_services empties them again. The two functions must stay matched, slot for slot and
 * hook for hook. The fixture names are the one piece of game state kept here, and they are cleared
 * at installation, at removal and through forget_fixture_ids.
 */
#include "code/shell/service_wiring.h"

#include "code/award/records/staff_records.h"
#include "code/shell/file_selector.h"
#include "code/shell/game_config.h"
#include "code/shell/records_members.h"

#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_services.h"
#include "code/comp/comp_screen_answers.h"
#include "code/comp/cup_calls.h"
#include "code/comp/friendly.h"
#include "code/comp/key_nation.h"
#include "code/comp/reserves.h"
#include "code/comp/screens/friendly_invitation.h"
#include "code/comp/screens/tournament_invitation.h"
#include "code/comp/screens/place_application.h"
#include "code/comp/screens/national_teams_screens.h"
#include "code/finance/screens/discipline_dialogs.h"
#include "code/media/screens/media_response_screen.h"
#include "code/contract/contract_manager.h"
#include "code/contract/screens/contract_dialogs.h"
#include "code/contract/screens/contract_offer_screens.h"
#include "code/services/contract_screens.h"
#include "code/info/player_table.h"
#include "code/info/screens/comp_screen.h"
#include "code/info/screens/part_exchange.h"
#include "code/info/screens/squad_numbers.h"
#include "code/manager/board_answers.h"
#include "code/manager/manager_decision_answers.h"
#include "code/manager/screens/manager_dialogs.h"
#include "code/shell/game_members.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/fixture_ids.h"
#include "code/matchday/matchday_calls.h"
#include "code/matchday/screens/match_screens.h"
#include "code/matchday/matchday_services.h"
#include "code/matchday/weather.h"
#include "code/news/news_responses.h"
#include "code/news/news_story_services.h"
#include "code/news/screens/news_screen.h"
#include "code/news/screens/staff_note_screen.h"
#include "code/services/person_screens.h"
#include "code/services/transfer_screens.h"
#include "code/services/transfer_status_screens.h"
#include "code/transfer/screens/loan_screens.h"
#include "code/transfer/screens/transfer_screens.h"
#include "code/transfer/screens/transfer_list_screens.h"
#include "code/services/menubar_calls.h"
#include "code/services/news_decisions.h"
#include "code/shell/link_dispatch.h"
#include "code/shell/menubar.h"
#include "code/shell/regen_members.h"
#include "code/shell/regen_world_answers.h"
#include "code/services/regen_world.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/news_store.h"
#include "code/services/competitions.h"
#include "code/services/service_slot.h"
#include "code/finance/finance_provider.h"
#include "code/scouting/scouting_provider.h"
#include "code/transfer/transfer_provider.h"
#include "code/match/match_services.h"
#include "code/people/player_stats.h"
#include "code/services/people.h"
#include "code/services/backgrounds.h"
#include "code/shell/calendar_answers.h"
#include "code/shell/comp_creators.h"
#include "code/shell/finance_world_answers.h"
#include "code/shell/rating_input_answers.h"
#include "code/shell/screen_backgrounds.h"
#include "code/shell/match_result_steps.h"
#include "code/shell/board_match_link.h"
#include "code/shell/shell_screen_table.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/display/sound.h"
#include "base/os.h"
#include "base/net/network_link.h"
#include "code/services/network.h"
#include "code/services/progress_line.h"
#include "code/shell/human_seats.h"
#include "code/shell/screens/network_screens.h"
#include "code/shell/turn_screens.h"
#include "code/services/shell_screens.h"
#include "code/services/match_screens.h"
#include "code/services/screen_openers.h"
#include "code/tactics/screens/tactics_screen.h"
#include "code/tactics/screens/training_screens.h"
#include "code/services/training_screens.h"
#include "code/award/screens/award_screens.h"
#include "code/services/page_frame.h"
#include "code/services/screen_shell.h"
#include "code/shell/game_utilities.h"
#include "code/shell/message_screens.h"
#include "code/shell/link_dispatch.h"
#include "code/shell/menubar.h"
#include "code/tactics/tactics_services.h"
#include "code/services/media.h"
#include "code/services/records_history.h"
#include "code/services/game_options.h"
#include "code/shell/game_config.h"

namespace {

// The playable-nations table of the competition framework, as the shell walks it.
class KEY_NATION_TABLE : public KEY_NATION_SERVICES {
public:
    // Valid entries run from 0 to this total less one. The methods below hand their entry straight
    // to get_key_nation without a range check, so callers have to stay inside these bounds.
    int key_nation_count() const override { return key_nation_total; }
    std::int32_t entry_nation(int entry) const override
    {
        // An entry may have no nation, and -1 then stands for "none"; a caller must test for it
        // before using the id as an index.
        const NATION* nation = get_key_nation(entry).nation;
        return nation ? nation->id : -1;
    }
    std::int32_t entry_continent(int entry) const override
    {
        // The same rule as for the nation: an entry without a continent answers -1.
        const CONTINENT* continent = get_key_nation(entry).continent;
        return continent ? continent->id : -1;
    }
    int competition_count(int entry) const override { return static_cast<int>(get_key_nation(entry).comps.size()); }
    COMP* competition(int entry, int index) const override
    {
        // The index has to lie between 0 and competition_count(entry) - 1, as it is not checked.
        // The raw pointer is only borrowed from the entry's list and must not be kept past
        // destroy_competitions.
        return get_key_nation(entry).comps[static_cast<std::size_t>(index)].get();
    }
    std::int32_t competition_record_id(const COMP& comp) const override { return comp.id(); }
    int save_competitions() const override { return save_key_nation_comps(); }
    // The entries go too: they point into the database that the clean-up frees next.
    void destroy_competitions() const override
    {
        // The competitions go first, while the entries whose lists hold them are still there; only
        // then are the entries themselves reset.
        destroy_key_nation_comps();
        reset_key_nations();
    }
    int rebuild_competitions() const override
    {
        // The steps depend on one another and stop at the first failure: the entries are set up
        // with the shell's creators, then given their slots, and only then do the creators run. A
        // 0 from either of the first two makes the whole rebuild answer 0 without running a
        // creator.
        if (!setup_key_nations(&key_nation_creators()) || !assign_key_nation_slots()) return 0;
        return run_key_nation_creators();
    }
    // The friendlies under the "Friendly" record, and each running tournament under its slot's id.
    void enter_friendlies(std::vector<COMP*>& table) const override
    {
        // Without a friendly competition there is nothing to enter, and the caller's table is left
        // as it was.
        auto* friendly = get_friendly();
        if (!friendly) return;
        // Ids outside the table are dropped silently instead of growing it. With a table of 100
        // places, ids 0 to 99 are written and -1 or 100 are ignored. An id already in the table is
        // overwritten.
        const auto put = [&table](std::int32_t id, COMP* comp) {
            if (id >= 0 && static_cast<std::size_t>(id) < table.size()) table[static_cast<std::size_t>(id)] = comp;
        };
        // The friendly competition itself takes the place of its own record id; the tournaments it
        // runs are entered separately below.
        put(friendly->id(), friendly);
        // Slots without a running tournament are skipped, so their places in the table keep what
        // they held. A tournament's id is the first tournament id plus its slot index: with a
        // first id of 500, the slot with index 3 fills place 503.
        for (auto& slot : friendly->slots)
            if (slot.competition) put(friendly->first_tournament_id + slot.slot_index, slot.competition.get());
    }
};

// The network game's server: the screen manager's network object, whose joining PCs become human
// managers through the human-manager hooks.
class NETWORK_SERVER final : public NETWORK_SERVER_SERVICES {
public:
    void stop_server() const override { screen_manager().stop_server(); }
    // The two hooks go along with the start request, so the screen manager can report a PC that
    // joins or leaves without knowing about human managers itself.
    int start_server() const override { return screen_manager().start_server(human_manager_joined, human_manager_left); }
    // The leading :: picks the free function. Without it the name would find this method again and
    // the call would never end.
    int open_network_menu() const override { return ::open_network_menu(); }
};

// The progress line of the screen manager, shown while graphics are up.
class SCREEN_PROGRESS_LINE final : public PROGRESS_LINE_CALLS {
public:
    void show_progress(const char* text, int value, int maximum) const override
    {
        // A report made before graphics are up is dropped, so long-running work can report its
        // progress without checking for a screen first.
        if (graphics_ready()) screen_manager().show_progress(text, value, maximum, -1);
    }
};

// The slots receive the addresses of these objects, not copies. They therefore live at namespace
// scope, where they last for the whole run; a local object would leave its slot pointing at freed
// memory.
const NETWORK_SERVER network_server;
const SCREEN_PROGRESS_LINE screen_progress_line;
const KEY_NATION_TABLE key_nation_table;
const GAME_MATCH_RESULTS match_results;
const COMP_KIND_ANSWERS comp_kinds;
const DURATION_TEXT_ANSWERS duration_texts;
const COMP_SCREEN_ANSWERS comp_screen_answers;
const PLAYER_SEASON_CLOSES season_closes;

// The news store's questions of the human turn.
class NEWS_QUERIES : public NEWS_STORE_SERVICES {
public:
    bool has_news(const STAFF& manager, int flag) const override
    {
        // The store is fetched on each call since it may not exist, for example between games; no
        // store counts as no news. The flag goes through to the store's own test unchanged.
        const NEWS* news = get_news();
        return news && news->has_unread_news(&manager, flag) != 0;
    }
};

// The season figures come from two subsystems: the rating average from the players' statistics, the season
// dates from the playable-nation calendars of the competitions.
class SEASON_ANSWERS : public SEASON_SERVICES {
public:
    double average_player_rating() const override
    {
        // The interface's default average stands in while no player statistics service is
        // installed, so the rating can be asked for at any stage of the start-up.
        if (!find_service<PLAYER_STATS_SERVICES>()) return SEASON_SERVICES::average_player_rating();
        return get_player_stats().get_average_rating(0);
    }
    // Before the competitions exist (the new game's database build) no calendar is set.
    int get_club_season_dates(const CLUB& club) const override
    {
        if (comp_object_count() == 0) return SEASON_SERVICES::get_club_season_dates(club);
        // The two dates are filled in only because the function needs somewhere to write them.
        // They are dropped on return, and the caller gets just the function's result.
        DATE start, end;
        return ::get_club_season_dates(&club, &start, &end);
    }
};

const SEASON_ANSWERS season_answers;
const LEAGUE_ANSWERS league_answers;
const LEAGUE_TABLE_ANSWERS league_tables;
const CURRENCY_PROVIDER currency_provider;
const FINANCE_WORLD_ANSWERS finance_world;
const NEWS_QUERIES news_queries;
const NEWS_RESPONSES news_responses;
const DRESSING_ROOM_STORIES dressing_room_stories;
const TRAINING_STORIES training_stories;
const ASSISTANT_REPORTS assistant_reports;
const TRANSFER_SYSTEM_STORIES transfer_system_stories;
const FINE_STORIES fine_stories;

// The staff records' career events as the others take them: so far the press's trophy stories; the contracts'
// and the national squads' parts keep their defaults.
class CAREER_EFFECTS : public CAREER_EFFECT_CALLS {
public:
    void trophy_celebration_story(const CLUB& club, const CLUB_COMP& comp, int kind) const override
    {
        // The press service is looked up at the moment of the call and not held, so this object
        // can be created and installed before the press has its slot filled.
        service<PRESS_OUTLET_CALLS>().generate_trophy_celebration_story(club, comp, kind);
    }
};
const CAREER_EFFECTS career_effects;
const RESERVE_PROVIDER reserve_provider;

// "View Draw": the competition screen at the stage and round of the draw news item (fields 0, 4 and 5).
int open_cup_draw_response(const STAFF& manager, std::int32_t item_id)
{
    // The item is looked up again by its id for this manager, as the news screen hands over only
    // the id. If the store is gone or the lookup answers anything but 1, no screen opens and the
    // result is 0.
    const NEWS* news = get_news();
    NEWS_ITEM item;
    if (!news || news->find_item(&manager, item_id, &item) != 1) return 0;
    return open_comp_screen_from_news(item.fields[0], item.fields[4], item.fields[5]);
}

// The response screens that exist so far.
NEWS_RESPONSE_SCREENS make_response_screens()
{
    // Responses that are not assigned below keep the default from the structure itself. A new
    // response screen is added by assigning its opener here.
    NEWS_RESPONSE_SCREENS screens;
    screens.cup_draw = &open_cup_draw_response;
    screens.reply_message = &open_reply_message_screen;
    screens.cup_application = &open_place_application_response;
    screens.friendly_offer = &open_friendly_offer_response;
    screens.tournament_invitation = &open_tournament_invitation_response;
    screens.ban_appeal = &open_appeal_dialog;
    screens.media = &open_media_response_screen;
    // This opener and the next take a pointer to the manager where the table's signature has a
    // reference, so a small lambda without captures adapts the call and can still be stored like
    // the plain function addresses around it.
    screens.job_offer = [](const STAFF& manager, std::int32_t item_id) { return open_accept_position_dialog(&manager, item_id); };
    screens.ultimatum = [](const STAFF& manager, std::int32_t item_id) { return open_ultimatum_dialog(&manager, item_id); };
    screens.transfer_request = &open_transfer_request_dialog;
    screens.contract_offer = &respond_offer_contract;
    screens.award_vote = &open_nominations_from_news;
    screens.bid = &respond_to_bid_news;
    screens.counter_offer = &respond_to_counter_offer_news;
    screens.transfer_contract_offer = &respond_to_contract_permission_news;
    screens.deal_confirmation = &respond_to_transfer_confirmation_news;
    screens.transfer_reply = &respond_to_delay_request_news;
    screens.renegotiation = &respond_to_renegotiation_news;
    screens.assurance = &respond_to_assurance_request;
    screens.transfer_rules = &respond_to_transfer_rules_news;
    screens.loan = &respond_to_loan_offer_news;
    screens.loan_counter = &respond_to_loan_negotiation;
    screens.squad_numbers = &open_squad_numbers_screen;
    screens.squad_registration = &open_european_squad_screen;
    screens.contract_negotiation = &respond_negotiate;
    screens.national_squad_request = &open_confirm_squad_dialog;
    screens.national_replacement = &open_confirm_replacements_dialog;
    return screens;
}
// Filled once, before the game starts running. It stores only function addresses and calls none of
// them, so it does not matter which of the other namespace-scope objects have been constructed by
// then.
const NEWS_RESPONSE_SCREENS response_screens = make_response_screens();

// The discipline dialog and the manager's note screen, as the person profile's Action menu opens them.
class PERSON_ACTION_ANSWERS : public PERSON_ACTION_SCREENS {
public:
    // The has_ answers in this class are constant, since the matching openers lead to real dialogs
    // here. They change only if an opener is taken away.
    bool has_discipline_dialog() const override { return true; }
    int open_discipline_player_dialog(const STAFF& person) const override { return ::open_discipline_player_dialog(&person); }
    bool has_staff_note_screen() const override { return true; }
    // The note screen takes the person's id and not the record, so the reference is reduced to its
    // id here; the national squad dialog below does the same.
    int open_staff_note_screen(const STAFF& person) const override { return ::open_staff_note_screen(person.id); }
    int get_team_assignment(const STAFF& person, const CLUB& club) const override
    {
        // The contract manager belongs to the running game. Without one the answer is 0, the same
        // value a caller would see for an assignment of 0.
        CONTRACT_MANAGER* contracts = running_contract_manager();
        return contracts ? contracts->get_team_assignment(person, club) : 0;
    }
    int switch_team_assignment(const STAFF& person, const CLUB& club, std::int32_t* full) const override
    {
        // Set before anything can fail, so that every way out leaves a defined value. The caller
        // may pass null when it does not want the club id.
        if (full) *full = -1;
        CONTRACT_MANAGER* contracts = running_contract_manager();
        // The interface hands over read-only references, but the switch changes the records. Both
        // are fetched again by id from the database tables in a form that can be changed, and an
        // id the tables do not know ends the switch with 0.
        STAFF* who = database_tables().staff.get(person.id);
        CLUB* side = database_tables().clubs.get(club.id);
        if (!contracts || !who || !side) return 0;
        CLUB* target = nullptr;
        const int done = contracts->switch_team_assignment(*who, side, &target);
        // The club id is reported only when the switch is refused and the contract manager names
        // the club concerned. A refusal naming club 812 returns 0 with *full at 812; a success, or
        // a refusal without a club, leaves *full at -1.
        if (!done && full && target) *full = target->id;
        return done;
    }
    bool has_national_squad_dialog() const override { return true; }
    int open_national_squad_dialog(const STAFF& player, int kind, int add) const override
    {
        return ::open_squad_change_dialog(player.id, kind, add);
    }
};
const PERSON_ACTION_ANSWERS person_action_answers;

// The status column's code of a player, as the club's lists work it out.
class PLAYER_STATUS_ANSWERS : public PLAYER_STATUS_CALLS {
public:
    int get_player_status(const STAFF& person, const CLUB* club) const override
    {
        // This calls the free function of the same name, which takes a pointer to the person; the
        // club is passed on as it came, null included.
        return ::get_player_status(&person, club, nullptr);
    }
};
const PLAYER_STATUS_ANSWERS player_status_answers;

// The menu bar for the subsystems' screens.
// What the market tells the season statistics when a person is released; the staff histories, the club
// records and the absences keep their defaults until they are built.
class TRANSFER_RECORD_ANSWERS : public TRANSFER_RECORD_CALLS {
public:
    void add_release(const STAFF& person, const CLUB& club) const override
    {
        // The staff records may not exist yet, and the release then goes unrecorded while the rest
        // of the release carries on.
        if (STAFF_RECORDS* records = get_staff_records()) records->add_release(person, &club);
    }
    void archive_player_stats(const STAFF& person, int free_move) const override
    {
        // The interface carries the free move as an int and the statistics want a bool, so any
        // value but 0 counts as a free move. The other arguments are fixed here and out of the
        // caller's reach.
        get_player_stats().archive_player_stats(&person, -1, false, false, -1, free_move != 0);
    }
};

// The subsystems' way to the shell's menu bar and linked names. The event methods share both name
// and parameters with the free functions they call, so dropping the leading :: would make them
// call themselves without end.
class SHELL_MENUBAR : public MENUBAR_CALLS {
public:
    void draw_menubar(int pending) const override { ::draw_menubar(4, pending); }
    std::int32_t process_menubar_event(std::int16_t object) const override { return ::process_menubar_event(object); }
    std::int32_t process_link_action(std::int16_t object) const override { return ::process_link_action(object); }
};
const SHELL_MENUBAR shell_menubar;

// The commentary's sounds on the game's sound player (none while sound is off).
class SHELL_MATCH_SOUNDS : public MATCH_SOUND_CALLS {
public:
    int play_sound(int pan, const char* file, bool loop) const override
    {
        SOUND* sound = screen_manager().sound_player();
        // Nothing is played without a sound player or a file name, and null is tested before the
        // first character is read. The -1 is a channel that is_playing and stop_sound both refuse,
        // so a caller can hand the result back to them unchecked.
        if (!sound || !file || !*file) return -1;
        // The file name is resolved through the game's data path first, so callers pass the bare
        // name and not a full path.
        return sound->play(pan, get_data_path("ZEV_SOUNDS", file), loop ? 1 : 0);
    }
    bool is_playing(int channel) const override
    {
        SOUND* sound = screen_manager().sound_player();
        // Channels run from 0 to sound_slot_count - 1. The player is reached only after the range
        // test, so -1 from a failed play_sound simply reads as not playing.
        return sound && channel >= 0 && channel < sound_slot_count && sound->is_playing(channel);
    }
    void stop_sound(int channel) const override
    {
        SOUND* sound = screen_manager().sound_player();
        // An unknown channel, or no sound player, makes this do nothing.
        if (sound && channel >= 0 && channel < sound_slot_count) sound->stop(channel);
    }
};
const SHELL_MATCH_SOUNDS shell_match_sounds;
const MATCH_EVENT_PROVIDER match_event_provider;

// The names of fixtures for the screens and the human managers: they last for one game.
FIXTURE_IDS fixture_ids;
const WEATHER_PROVIDER weather_provider;
const MATCH_DAY_PROVIDER match_day_provider;
const MATCH_DAY_RUNNER match_day_runner;
const CUP_LEG_RELABEL cup_leg_relabel;
// The providers that answer from the running game's objects while they exist.
const COMP_OBJECT_SERVICES comp_object_services;
const CUP_TIE_ANSWERS cup_ties;
const COMP_STANDINGS comp_standings;
const COMP_FORM_ANSWERS comp_forms;
const SEASON_BREAK_ANSWERS season_breaks;
const COMP_STANDING_ANSWERS comp_standing_answers;
NEXT_FIXTURE_ANSWERS next_fixtures;
const MATCH_CROWD_ANSWERS match_crowds;
const FINANCE_PROVIDER finance_provider;
const SCOUTING_PROVIDER scouting_provider;
const FOG_OF_WAR_PROVIDER fog_of_war_provider;
const SCOUTED_FIXTURES scouted_fixtures;
const TRANSFER_DAY_PROVIDER transfer_days;
const TRANSFER_OFFER_PROVIDER transfer_offers;
const TRANSFER_RESPONSE_PROVIDER transfer_responses;
const TRANSFER_MARKET_PROVIDER transfer_market;
const TRANSFER_CONTRACT_PROVIDER transfer_contract_calls;
const TRANSFER_ARRANGED_PROVIDER transfer_arranged;
const TRANSFER_RELEASE_PROVIDER transfer_releases;
const TRANSFER_RECORD_ANSWERS transfer_records;
const TRANSFER_RULE_PROVIDER transfer_rules;
const TRANSFER_RATING_PROVIDER transfer_ratings;
const SHORTLIST_PROVIDER shortlist_plans;
const RATING_INPUT_ANSWERS rating_inputs;
const TACTICS_PROVIDER tactics_provider;
const TRAINING_PROVIDER training_provider;
const MATCH_POSITION_RATER position_rater;
const SHELL_TURN_SCREENS turn_screens;

// The menu bar and the linked names around the subsystems' pages.
class SHELL_PAGE_FRAME : public PAGE_FRAME_CALLS {
public:
    // Draws the bar with nothing pending, unlike SHELL_MENUBAR, which passes on the pending value
    // its caller gives.
    void add_menubar() const override { draw_menubar(4, 0); }
    void add_game_title() const override
    {
        // The colours are asked for on each call and narrowed to the 16-bit form that add_title
        // takes.
        screen_manager().add_title(static_cast<std::int16_t>(get_title_colour(0)), static_cast<std::int16_t>(get_title_colour(1)),
                                   get_game_title());
    }
    std::int32_t frame_event(std::int16_t object) const override
    {
        // The menu bar is asked first, and any result but 0 ends the search. Only when it answers
        // 0 is the object tried as a linked name, so a 0 from this method means that neither of
        // them took the event.
        if (const std::int32_t result = process_menubar_event(object)) return result;
        return process_link_action(object);
    }
};
const SHELL_PAGE_FRAME page_frame;

// The shell's pop-ups and slot records for the subsystems' screens.
class SHELL_SCREEN_SERVICES : public SCREEN_SHELL_SERVICES {
public:
    int create_message_screen(const char* title, const char* heading, const char* text, std::int32_t question,
                              std::int16_t text_colour, std::int16_t fill_colour, std::int32_t return_state) const override
    {
        // Name and parameters match the free function exactly, so the leading :: is what keeps
        // this from calling itself; the same holds for the rich message and the slot record below.
        return ::create_message_screen(title, heading, text, question, text_colour, fill_colour, return_state);
    }
    int create_rich_message_screen(const char* title, const char* heading, const COMP_TEXT* text, std::int32_t question,
                                   std::int16_t text_colour, std::int16_t fill_colour,
                                   std::int32_t return_state) const override
    {
        return ::create_rich_message_screen(title, heading, text, question, text_colour, fill_colour, return_state);
    }
    int create_file_selector_screen(const char* title, const char* heading, std::int32_t mode, char* folder,
                                    const char* extension, const char* default_name, int (*test)(const char*),
                                    std::int16_t text_colour, std::int16_t fill_colour,
                                    std::int32_t return_state) const override
    {
        // The last four arguments are fixed here because the service interface does not offer
        // them. A screen that needs other values has to call the shell's function directly or have
        // the interface extended.
        return ::create_file_selector_screen(title, heading, mode, folder, extension, default_name, test, text_colour,
                                             fill_colour, return_state, 0, 1, 0, 0);
    }
    HUMAN_SLOT_RECORD* get_human_slot_record(const STAFF* person) const override { return ::get_human_slot_record(person); }
    int print_target() const override
    {
        // The printer option is tested first and wins if both options are set. With neither set,
        // or before a configuration exists, printing goes to the file only.
        const GAME_CONFIG* config = game_config();
        if (config && config->has_option(option::print_to_printer)) return print_to_paper_only;
        if (config && config->has_option(option::print_to_both)) return print_to_file_and_paper;
        return print_to_file_only;
    }
};
const SHELL_SCREEN_SERVICES screen_shell_services;

// The wage display unit of the live configuration (the settings screen's " Wages"); weekly before start-up
// and after shut-down.
class GAME_OPTION_ANSWERS : public GAME_OPTION_SERVICES {
public:
    int wage_display_unit() const override
    {
        // Monthly is tested before yearly, so it wins if both options are set; with neither, wages
        // are shown weekly. The configuration is read on every call, so a changed setting takes
        // effect at the next question.
        const GAME_CONFIG* config = game_config();
        if (!config) return GAME_OPTION_SERVICES::wage_display_unit();
        if (config->has_option(option::wages_monthly)) return wage_display_monthly;
        if (config->has_option(option::wages_yearly)) return wage_display_annual;
        return wage_display_weekly;
    }
};
const GAME_OPTION_ANSWERS game_options;

}  // namespace

// The boards' word on the market's deals and the managers under pressure: from the running manager manager.
const BOARD_ANSWERS board_answers(running_manager_manager);
// The manager's decision screens' calls: from the running manager manager and human managers.
const MANAGER_DECISION_ANSWERS manager_decisions(running_manager_manager, running_human_manager);

namespace {

// A job offer taken up on the human manager's behalf: the offering club appoints him.
class JOB_RESPONSE_ANSWERS : public JOB_RESPONSE_CALLS {
public:
    void appoint_manager(std::int32_t club, const STAFF& manager) const override
    {
        // A club id that the database does not know is ignored, and no appointment is made. This
        // class stands after manager_decisions because it uses that object by name.
        if (const CLUB* offering = database_tables().clubs.get(club)) manager_decisions.appoint_manager(*offering, manager);
    }
};
const JOB_RESPONSE_ANSWERS job_responses;

}  // namespace

// Fills the slots and hooks that the subsystems call through. A slot is chosen by its interface
// type and holds only a pointer, so installing an interface a second time replaces the first
// object. Each entry needs its counterpart in remove_game_services, or the slot would go on
// answering after the shut-down.
void install_game_services()
{
    install_service<BACKGROUND_SERVICES>(&screen_backgrounds());
    install_service<KEY_NATION_SERVICES>(&key_nation_table);
    install_service<NEWS_STORE_SERVICES>(&news_queries);
    install_service<NEWS_RESPONSE_SERVICES>(&news_responses);
    install_service<DRESSING_ROOM_NEWS_SERVICES>(&dressing_room_stories);
    install_service<NEWS_SERVICES>(&training_stories);
    install_service<ASSISTANT_REPORT_SERVICES>(&assistant_reports);
    install_service<NEWS_DAY_CALLS>(&transfer_system_stories);
    install_service<STORY_CALLS>(&fine_stories);
    // The link between the boards and the matches is not a single slot, so it is switched on by
    // its own call and switched off by the same call with false.
    wire_board_match(true);
    install_service<RESERVE_CALLS>(&reserve_provider);
    install_service<NEWS_RESPONSE_SCREENS>(&response_screens);
    install_service<CONTRACT_SCREEN_OPENERS>(&contract_screen_openers());
    install_service<TRANSFER_ACTION_SCREENS>(&transfer_action_screens());
    install_service<TRANSFER_SCREEN_OPENERS>(&transfer_screen_openers());
    install_service<TRANSFER_STATUS_SCREENS>(&transfer_status_screens());
    install_service<LOAN_SCREEN_OPENERS>(&loan_screen_openers());
    install_service<MENUBAR_CALLS>(&shell_menubar);
    install_service<WEATHER_SERVICES>(&weather_provider);
    install_service<MATCH_DAY_SERVICES>(&match_day_provider);
    install_service<MATCH_EVENT_SERVICES>(&match_event_provider);
    install_service<MATCH_SOUND_CALLS>(&shell_match_sounds);
    // Cleared before the object becomes reachable, so that no subsystem can find a fixture name
    // left from an earlier game.
    fixture_ids.reset();
    install_service<FIXTURE_SERVICES>(&fixture_ids);
    install_service<COMPETITION_SERVICES>(&comp_object_services);
    install_service<CUP_TIE_CALLS>(&cup_ties);
    install_service<FINANCE_SERVICES>(&finance_provider);
    install_service<SCOUTING_SERVICES>(&scouting_provider);
    install_service<FOG_OF_WAR_SERVICES>(&fog_of_war_provider);
    // The same object as in the line above, under a second interface. Both slots must be emptied
    // at removal, since clearing one leaves the other filled.
    install_service<SCOUTING_DAY_CALLS>(&fog_of_war_provider);
    install_service<SCOUTED_FIXTURE_SERVICES>(&scouted_fixtures);
    install_service<TRANSFER_DAY_CALLS>(&transfer_days);
    install_service<PLAYER_REGEN_DAY_CALLS>(&player_regen_day_calls());
    install_service<REGEN_WORLD_CALLS>(&regen_world_calls());
    install_service<TRANSFER_OFFER_SERVICES>(&transfer_offers);
    install_service<TRANSFER_RESPONSE_CALLS>(&transfer_responses);
    install_service<TRANSFER_MARKET_SERVICES>(&transfer_market);
    install_service<TRANSFER_CONTRACT_CALLS>(&transfer_contract_calls);
    install_service<TRANSFER_SERVICES>(&transfer_arranged);
    install_service<TRANSFER_RELEASE_SERVICES>(&transfer_releases);
    install_service<TRANSFER_RECORD_CALLS>(&transfer_records);
    install_service<TRANSFER_RULE_SERVICES>(&transfer_rules);
    install_service<SHORTLIST_RATING_CALLS>(&transfer_ratings);
    // One shortlist object serves this interface and the two that follow, so whatever it answers
    // from is the same whichever of the three a caller uses.
    install_service<SHORTLIST_SERVICES>(&shortlist_plans);
    install_service<SHORTLIST_PLAN_CALLS>(&shortlist_plans);
    install_service<INJURY_MARKET_CALLS>(&shortlist_plans);
    install_service<SHORTLIST_RATING_INPUTS>(&rating_inputs);
    // The board's object also answers under two interfaces, for the verdicts on deals and for the
    // pressure on managers.
    install_service<DEAL_VERDICT_CALLS>(&board_answers);
    install_service<MANAGER_PRESSURE_CALLS>(&board_answers);
    install_service<MANAGER_DECISION_CALLS>(&manager_decisions);
    install_service<JOB_RESPONSE_CALLS>(&job_responses);
    install_service<TACTICS_SERVICES>(&tactics_provider);
    install_service<TRAINING_SERVICES>(&training_provider);
    // The training provider serves a second time, for the entries of single players.
    install_service<PLAYER_TRAINING_ENTRY_SERVICES>(&training_provider);
    install_service<MATCH_SERVICES>(&position_rater);
    install_service<MATCH_DAY_CALLS>(&match_day_runner);
    install_service<CUP_LEG_CALLS>(&cup_leg_relabel);
    install_service<STANDING_SERVICES>(&comp_standings);
    install_service<COMP_FORM_CALLS>(&comp_forms);
    install_service<SEASON_BREAK_SERVICES>(&season_breaks);
    install_service<COMPETITION_STANDING_SERVICES>(&comp_standing_answers);
    install_service<SEASON_SERVICES>(&season_answers);
    install_service<LEAGUE_SERVICES>(&league_answers);
    install_service<LEAGUE_TABLE_SERVICES>(&league_tables);
    install_service<CURRENCY_SERVICES>(&currency_provider);
    install_service<FINANCE_WORLD_SERVICES>(&finance_world);
    install_service<CAREER_EFFECT_CALLS>(&career_effects);
    install_service<FIXTURE_LIST_SERVICES>(&next_fixtures);
    install_service<STADIUM_SERVICES>(&match_crowds);
    install_service<MATCH_RESULT_SERVICES>(&match_results);
    install_service<COMP_KIND_CALLS>(&comp_kinds);
    install_service<HISTORY_TEXT_CALLS>(&duration_texts);
    install_service<COMP_SCREEN_SERVICES>(&comp_screen_answers);
    // The object already installed for COMP_KIND_CALLS, now also answering the statistics'
    // questions about the season.
    install_service<STATS_SEASON_CALLS>(&comp_kinds);
    install_service<SEASON_CLOSE_SERVICES>(&season_closes);
    install_service<TURN_SCREEN_OPENERS>(&turn_screens);
    install_service<MATCH_TACTICS_SCREENS>(&match_tactics_screens());
    install_service<PREMATCH_SCREEN_OPENERS>(&squad_number_prematch_openers());
    install_service<PART_EXCHANGE_PICKER>(&part_exchange_picker());
    install_service<CLUB_TACTICS_SCREENS>(&club_tactics_screens());
    install_service<CLUB_TRAINING_SCREENS>(&club_training_screens());
    install_service<PLAYER_STATUS_CALLS>(&player_status_answers);
    install_service<SHELL_SCREEN_OPENERS>(&shell_screen_table());
    install_match_screens(true);
    // The league progress screen is reached through a function pointer among the match screens'
    // links and not through a slot of its own.
    match_screen_links().open_league_progress = open_league_progress_screen;
    install_service<NETWORK_SERVER_SERVICES>(&network_server);
    install_service<PROGRESS_LINE_CALLS>(&screen_progress_line);
    // Only the function that makes the network link is handed over here; the screen manager can
    // call it when it needs a link.
    screen_manager().set_network_factory(make_network_link);
    install_service<PAGE_FRAME_CALLS>(&page_frame);
    install_service<PERSON_ACTION_SCREENS>(&person_action_answers);
    install_service<SCREEN_SHELL_SERVICES>(&screen_shell_services);
    install_service<GAME_OPTION_SERVICES>(&game_options);
    // The hall of fame lives across games, from start-up on.
    open_hall_of_fame();
}

// Undoes install_game_services in the same order, not in reverse. An emptied slot holds null, so
// code that may run this late has to use find_service and test the result, or manage with whatever
// an empty slot gives. The objects themselves are not destroyed, so the services can be installed
// again.
void remove_game_services()
{
    // The background system is stopped while its slot is still filled, and only then is the slot
    // emptied.
    screen_backgrounds().stop_background_system();
    install_service<BACKGROUND_SERVICES>(nullptr);
    install_service<KEY_NATION_SERVICES>(nullptr);
    install_service<NEWS_STORE_SERVICES>(nullptr);
    install_service<NEWS_RESPONSE_SERVICES>(nullptr);
    install_service<DRESSING_ROOM_NEWS_SERVICES>(nullptr);
    install_service<NEWS_SERVICES>(nullptr);
    install_service<ASSISTANT_REPORT_SERVICES>(nullptr);
    install_service<NEWS_DAY_CALLS>(nullptr);
    install_service<STORY_CALLS>(nullptr);
    wire_board_match(false);
    install_service<RESERVE_CALLS>(nullptr);
    install_service<NEWS_RESPONSE_SCREENS>(nullptr);
    install_service<CONTRACT_SCREEN_OPENERS>(nullptr);
    install_service<TRANSFER_ACTION_SCREENS>(nullptr);
    install_service<TRANSFER_SCREEN_OPENERS>(nullptr);
    install_service<TRANSFER_STATUS_SCREENS>(nullptr);
    install_service<LOAN_SCREEN_OPENERS>(nullptr);
    install_service<MENUBAR_CALLS>(nullptr);
    install_service<WEATHER_SERVICES>(nullptr);
    install_service<MATCH_DAY_SERVICES>(nullptr);
    install_service<MATCH_EVENT_SERVICES>(nullptr);
    install_service<MATCH_SOUND_CALLS>(nullptr);
    install_service<FIXTURE_SERVICES>(nullptr);
    // The reverse of the order at installation: the slot is emptied first, so nobody can reach the
    // names while they are being cleared.
    fixture_ids.reset();
    install_service<COMPETITION_SERVICES>(nullptr);
    install_service<CUP_TIE_CALLS>(nullptr);
    install_service<FINANCE_SERVICES>(nullptr);
    install_service<SCOUTING_SERVICES>(nullptr);
    install_service<FOG_OF_WAR_SERVICES>(nullptr);
    install_service<SCOUTING_DAY_CALLS>(nullptr);
    install_service<SCOUTED_FIXTURE_SERVICES>(nullptr);
    install_service<TRANSFER_DAY_CALLS>(nullptr);
    install_service<PLAYER_REGEN_DAY_CALLS>(nullptr);
    install_service<REGEN_WORLD_CALLS>(nullptr);
    install_service<TRANSFER_OFFER_SERVICES>(nullptr);
    install_service<TRANSFER_RESPONSE_CALLS>(nullptr);
    install_service<TRANSFER_MARKET_SERVICES>(nullptr);
    install_service<TRANSFER_CONTRACT_CALLS>(nullptr);
    install_service<TRANSFER_SERVICES>(nullptr);
    install_service<TRANSFER_RELEASE_SERVICES>(nullptr);
    install_service<TRANSFER_RECORD_CALLS>(nullptr);
    install_service<TRANSFER_RULE_SERVICES>(nullptr);
    install_service<SHORTLIST_RATING_CALLS>(nullptr);
    install_service<SHORTLIST_SERVICES>(nullptr);
    install_service<SHORTLIST_PLAN_CALLS>(nullptr);
    install_service<INJURY_MARKET_CALLS>(nullptr);
    install_service<SHORTLIST_RATING_INPUTS>(nullptr);
    install_service<DEAL_VERDICT_CALLS>(nullptr);
    install_service<MANAGER_PRESSURE_CALLS>(nullptr);
    install_service<MANAGER_DECISION_CALLS>(nullptr);
    install_service<JOB_RESPONSE_CALLS>(nullptr);
    install_service<TACTICS_SERVICES>(nullptr);
    install_service<TRAINING_SERVICES>(nullptr);
    install_service<PLAYER_TRAINING_ENTRY_SERVICES>(nullptr);
    install_service<MATCH_SERVICES>(nullptr);
    // The match day still in memory is freed before MATCH_DAY_CALLS goes, while that slot and the
    // ones below it are still filled. The services above, the fixtures and the weather among them,
    // have already been removed, so freeing it must not depend on them.
    free_current_match_day();
    install_service<MATCH_DAY_CALLS>(nullptr);
    install_service<CUP_LEG_CALLS>(nullptr);
    install_service<STANDING_SERVICES>(nullptr);
    install_service<COMP_FORM_CALLS>(nullptr);
    install_service<SEASON_BREAK_SERVICES>(nullptr);
    install_service<COMPETITION_STANDING_SERVICES>(nullptr);
    install_service<SEASON_SERVICES>(nullptr);
    install_service<LEAGUE_SERVICES>(nullptr);
    install_service<LEAGUE_TABLE_SERVICES>(nullptr);
    install_service<CURRENCY_SERVICES>(nullptr);
    install_service<FINANCE_WORLD_SERVICES>(nullptr);
    install_service<CAREER_EFFECT_CALLS>(nullptr);
    install_service<FIXTURE_LIST_SERVICES>(nullptr);
    install_service<STADIUM_SERVICES>(nullptr);
    install_service<MATCH_RESULT_SERVICES>(nullptr);
    install_service<COMP_KIND_CALLS>(nullptr);
    install_service<HISTORY_TEXT_CALLS>(nullptr);
    install_service<COMP_SCREEN_SERVICES>(nullptr);
    install_service<STATS_SEASON_CALLS>(nullptr);
    install_service<SEASON_CLOSE_SERVICES>(nullptr);
    install_service<TURN_SCREEN_OPENERS>(nullptr);
    install_service<MATCH_TACTICS_SCREENS>(nullptr);
    install_service<PREMATCH_SCREEN_OPENERS>(nullptr);
    install_service<PART_EXCHANGE_PICKER>(nullptr);
    install_service<CLUB_TACTICS_SCREENS>(nullptr);
    install_service<CLUB_TRAINING_SCREENS>(nullptr);
    install_service<PLAYER_STATUS_CALLS>(nullptr);
    install_service<SHELL_SCREEN_OPENERS>(nullptr);
    // The counterpart of install_match_screens(true).
    uninstall_match_screens();
    install_service<NETWORK_SERVER_SERVICES>(nullptr);
    install_service<PROGRESS_LINE_CALLS>(nullptr);
    // Takes the factory back, so the screen manager no longer holds the address of
    // make_network_link.
    screen_manager().set_network_factory(nullptr);
    install_service<PAGE_FRAME_CALLS>(nullptr);
    install_service<PERSON_ACTION_SCREENS>(nullptr);
    install_service<SCREEN_SHELL_SERVICES>(nullptr);
    install_service<GAME_OPTION_SERVICES>(nullptr);
    // Closed last, as it was opened last; by now the slots above are empty, so closing it must not
    // rely on any of those services.
    close_hall_of_fame();
}

// Lets other code clear the names between two games while the services stay installed. The slot
// keeps pointing to the same object, which simply starts again without names.
void forget_fixture_ids() { fixture_ids.reset(); }
