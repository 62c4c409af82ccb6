// The texts of a scout assignment's news: started (5001), half-way or end (5002), a recommended player (5003).
#include <cstring>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_records.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/person_names.h"
#include "code/database/player_description.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_text.h"
#include "code/news/news_text_parts.h"
#include "code/scouting/scout_manager.h"
#include "code/scouting/scout_work.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"

namespace {

DATABASE_TABLES& db() { return database_tables(); }

constexpr std::int32_t link_search_screen = 2020;

enum SUBJECT_KIND { subject_none, subject_nation, subject_region, subject_competition, subject_youth, subject_opposition };

// The target of an item: the first of nation, region, competition, youth and next opposition it names.
struct SUBJECT {
    SUBJECT_KIND kind = subject_none;
    int grammar = GRAMMAR_UNKNOWN;
    char word[100] = {};
};

SUBJECT subject_of(std::int32_t nation, std::int32_t region, std::int32_t competition, std::int32_t youth,
                   std::int32_t next_opposition)
{
    SUBJECT s;
    if (const NATION* record = db().nations.get(nation); nation >= 0 && record) {
        s.kind = subject_nation;
        s.grammar = record->name_attribute;
        get_nationality_adjective(record, s.word, sizeof s.word, 1);
    } else if (region >= 1 && region <= 14) {
        s.kind = subject_region;
        s.grammar = 100;
        get_region_adjective(static_cast<std::int8_t>(region), s.word, sizeof s.word, 1);
    } else if (const CLUB_COMP* comp = db().comps.get(competition); competition >= 0 && comp) {
        s.kind = subject_competition;
        s.grammar = comp->name_attribute;
        std::strncpy(s.word, comp->name, sizeof s.word - 1);
    } else if (youth) {
        s.kind = subject_youth;
    } else if (next_opposition) {
        s.kind = subject_opposition;
    }
    return s;
}

// A name from its record, and the person it still names (null once the record is reused).
struct NAMED {
    char text[100] = {};
    const STAFF* person = nullptr;
};

NAMED name_of(const STAFF_NAME_RECORD& record, int format)
{
    NAMED named;
    format_name_from_indexes(record.first_name, record.second_name, record.common_name, named.text, sizeof named.text,
                             static_cast<std::uint8_t>(format), record.staff_id);
    const STAFF* person = db().staff.get(record.staff_id);
    RECORD_DATE born{};
    born = static_cast<DATE>(record.date_of_birth);
    if (person && staff_matches_name_indexes(person, record.first_name, record.second_name, record.common_name, &born))
        named.person = person;
    return named;
}

void link_named(COMP_TEXT& text, const NAMED& named)
{
    if (named.person && named.text[0]) text.add_hot_word(named.text, link_person, named.person->id);
}

// The subject word opens the search screen while the current human's search of the slot keeps this scout.
void link_subject(COMP_TEXT& text, const SUBJECT& subject, std::int32_t slot, const STAFF_NAME_RECORD& scout)
{
    const SCOUT_MANAGER* scouts = get_scout_manager();
    const STAFF* human = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    const PLAYER_SEARCH* search = scouts && human ? scouts->get_search(slot, human) : nullptr;
    if (!search || !subject.word[0] || search->scout.staff_id != scout.staff_id) return;
    text.add_hot_word(subject.word, link_search_screen, slot);
}

bool missing(const NEWS_ITEM* item, const SUBJECT& subject)
{
    if (!item || subject.kind == subject_none) {
        REPORT_ERROR();
        return true;
    }
    return false;
}

bool is_british(const NATION* nation)
{
    if (!nation) return false;
    for (const char* name : {"England", "Northern Ireland", "Scotland", "Wales"})
        if (std::strcmp(nation->name, name) == 0) return true;
    return false;
}

}  // namespace

int get_scout_started_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    int field = 1;
    STAFF_NAME_RECORD scout_record{};
    get_staff_name_record_from_news(item, field, scout_record);
    const SUBJECT s = subject_of(f[field], f[field + 1], f[field + 2], f[field + 3], 0);
    if (missing(&item, s) || s.kind == subject_opposition) return 0;
    const int g = s.grammar;
    if (mode == 0) {
        int done = 0;
        switch (s.kind) {
        case subject_nation: done = news_text::set(text, "{}<%s - nationality>{} search started", g, g, s.word); break;
        case subject_region: done = news_text::set(text, "{}<%s - regionality>{} search started", g, g, s.word); break;
        case subject_competition: done = news_text::set(text, "{}<%s - competition>{} search started", g, g, s.word); break;
        default: done = news_text::set(text, "Youth search started"); break;
        }
        return done;
    }
    const NAMED scout = name_of(scout_record, 1);
    int done = 0;
    char youth_word[100] = {};
    switch (s.kind) {
    case subject_nation:
        done = news_text::set(text, "Scout <%s - scout> has started his {}<%s - nationality>{} search, and will report back with his findings.", g, g, scout.text, s.word);
        break;
    case subject_region:
        done = news_text::set(text, "Scout <%s - scout> has started his {}<%s - regionality>{} search, and will report back with his findings.", g, g, scout.text, s.word);
        break;
    case subject_competition:
        done = news_text::set(text, "Scout <%s - scout> has started his {}<%s - competition>{} search, and will report back with his findings.", g, g, scout.text, s.word);
        break;
    default:
        format_message(youth_word, "search for youth players");
        done = news_text::set(text, "Scout <%s - scout> has started his <%s - search for youth players>, and will report back with his findings.", scout.text, youth_word);
        break;
    }
    link_named(text, scout);
    SUBJECT linked = s;
    if (s.kind == subject_youth) std::memcpy(linked.word, youth_word, sizeof youth_word);
    link_subject(text, linked, f[0], scout_record);
    return done;
}

int get_scout_progress_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    int field = 1;
    STAFF_NAME_RECORD scout_record{};
    get_staff_name_record_from_news(item, field, scout_record);
    const std::int32_t n = f[field], completed = f[field + 1];
    const SUBJECT s = subject_of(f[field + 2], f[field + 3], f[field + 4], f[field + 5], f[field + 6]);
    // The next opposition's report is read on the club screens, not in this item.
    if (missing(&item, s) || s.kind == subject_opposition) return 0;
    const int g = s.grammar;
    if (mode == 0) {
        switch (s.kind) {
        case subject_nation:
            return news_text::set(text, completed ? "{}<%s - nationality>{} search completed" : "{}<%s - nationality>{} search update", g, g, s.word);
        case subject_region:
            return news_text::set(text, completed ? "{}<%s - regionality>{} search completed" : "{}<%s - regionality>{} search update", g, g, s.word);
        case subject_competition:
            return news_text::set(text, completed ? "{}<%s - competition>{} search completed" : "{}<%s - competition>{} search update", g, g, s.word);
        default:
            return news_text::set(text, completed ? "Youth search completed" : "Youth scout update");
        }
    }
    const NAMED scout = name_of(scout_record, 1);
    // Forms by target: completed none, one, many; update none, one, many.
    static const char* const forms[4][6] = {
        {"Scout <%s - scout> has completed his {}<%s - nationality>{} search, but was unable to find any suitable players.",
         "Scout <%s - scout> has completed his {}<%s - nationality>{} search, but only found one suitable player.",
         "Scout <%s - scout> has completed his {}<%s - nationality>{} search, after finding <%d - number> suitable players.",
         "Scout <%s - scout> has not found any suitable players so far in his {}<%s - nationality>{} search.",
         "Scout <%s - scout> has only found one suitable player so far in his {}<%s - nationality>{} search.",
         "Scout <%s - scout> has found <%d - number> suitable players so far in his {}<%s - nationality>{} search."},
        {"Scout <%s - scout> has completed his {}<%s - regionality>{} search, but was unable to find any suitable players.",
         "Scout <%s - scout> has completed his {}<%s - regionality>{} search, but only found one suitable player.",
         "Scout <%s - scout> has completed his {}<%s - regionality>{} search, after finding <%d - number> suitable players.",
         "Scout <%s - scout> has not found any suitable players so far in his {}<%s - regionality>{} search.",
         "Scout <%s - scout> has only found one suitable player so far in his {}<%s - regionality>{} search.",
         "Scout <%s - scout> has found <%d - number> suitable players so far in his {}<%s - regionality>{} search."},
        {"Scout <%s - scout> has completed his {}<%s - competition>{} search, but was unable to find any suitable players.",
         "Scout <%s - scout> has completed his {}<%s - competition>{} search, but only found one suitable player.",
         "Scout <%s - scout> has completed his {}<%s - competition>{} search, after finding <%d - number> suitable players.",
         "Scout <%s - scout> has not found any suitable players so far in his {}<%s - competition>{} search.",
         "Scout <%s - scout> has only found one suitable player so far in his {}<%s - competition>{} search.",
         "Scout <%s - scout> has found <%d - number> suitable players so far in his {}<%s - competition>{} search."},
        {"Scout <%s - scout> has completed his <%s - youth search>, but was unable to find anyone suitable.",
         "Scout <%s - scout> has completed his <%s - youth search>, but was only able to find one suitable player.",
         "Scout <%s - scout> has completed his <%s - youth search>, after finding <%d - number> suitable players.",
         "Scout <%s - scout> has not found any suitable players so far in his <%s - youth search>.",
         "Scout <%s - scout> has only found one suitable player so far in his <%s - youth search>.",
         "Scout <%s - scout> has found <%d - number> suitable players so far in his <%s - youth search>."},
    };
    SUBJECT linked = s;
    if (s.kind == subject_youth) format_message(linked.word, "youth search");
    const int target = s.kind == subject_nation ? 0 : s.kind == subject_region ? 1 : s.kind == subject_competition ? 2 : 3;
    const int form = (completed ? 0 : 3) + (n <= 0 ? 0 : n == 1 ? 1 : 2);
    const char* format = forms[target][form];
    // The number comes before the subject only in the update's many form; the youth forms have no grammar.
    int done;
    if (target == 3) done = form == 5 ? news_text::set(text, format, scout.text, n, linked.word)
                                      : news_text::set(text, format, scout.text, linked.word, n);
    else done = form == 5 ? news_text::set(text, format, g, g, scout.text, n, linked.word)
                          : news_text::set(text, format, g, g, scout.text, linked.word, n);
    link_named(text, scout);
    link_subject(text, linked, f[0], scout_record);
    return done;
}

int get_recommended_player_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    text.clear();
    const news_text::FIELDS f = news_text::fields_of(item);
    int field = 1;
    STAFF_NAME_RECORD scout_record{}, player_record{};
    get_staff_name_record_from_news(item, field, scout_record);
    const std::int32_t age = f[field], positions = f[field + 1];
    field += 2;
    get_staff_name_record_from_news(item, field, player_record);
    const std::int32_t club_id = f[field], m = f[field + 1], fg = f[field + 2];
    const SUBJECT s = subject_of(f[field + 3], f[field + 4], f[field + 5], f[field + 6], 0);
    const std::int32_t requested = f[field + 9], permit_case = f[field + 10], obtainable = f[field + 11];
    const std::int32_t marker = f[field + 14], strengths = f[field + 15];
    if (!requested && s.kind == subject_none) {
        REPORT_ERROR();
        return 0;
    }
    const NAMED player_surname = name_of(player_record, 5);
    const int g = s.grammar;
    if (mode == 0) {
        int done = 0;
        if (requested) done = news_text::set(text, "Scout report on <%s - player name eg Dallimore>", player_surname.text);
        else if (s.kind == subject_nation) done = news_text::set(text, "Recommended player in {}<%s - nationality>{} search", g, g, s.word);
        else if (s.kind == subject_region) done = news_text::set(text, "Recommended player in {}<%s - regionality>{} search", g, g, s.word);
        else if (s.kind == subject_competition) done = news_text::set(text, "Recommended player in {}<%s - competition>{} search", g, g, s.word);
        else if (s.kind == subject_youth) done = news_text::set(text, "Recommended youth player");
        else done = news_text::set(text, "Recommended player");
        if (requested) link_named(text, player_surname);
        return done;
    }
    char position[100] = {};
    int position_grammar = get_position_description(positions, position, sizeof position, 0);
    if (marker == scout_news_marker && m >= 3 && m <= 5)
        position_grammar = get_player_style_description(player_record.staff_id, positions, strengths, position, sizeof position, position_grammar);
    const NAMED scout = name_of(scout_record, 1);
    const NAMED player = name_of(player_record, 1);
    const news_text::NAME club = news_text::club_short(news_text::club(club_id));
    // The rows, each with the player's club first and without it second, chosen by the grades in this order.
    static const char* const rows[][2] = {
        {"Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} as an excellent signing.",
         "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as an excellent signing."},
        {"Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} as an excellent prospect for the future.",
         "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as an excellent prospect for the future."},
        {"Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} as a good signing.",
         "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as a good signing."},
        {"Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} as a good prospect for the future.",
         "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as a good prospect for the future."},
        {"Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} as a possible good signing.",
         "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as a possible good signing."},
        {"Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} as a player of some potential.",
         "Scout <%s - scout> recommends <%d - age> year old {}<%s - position>{} <%s - player> as a player of some potential."},
        {"Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} could be a useful addition to your squad.",
         "Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> could be a useful addition to your squad."},
        {"Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} could be a useful addition to your squad in the future.",
         "Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> could be a useful addition to your squad in the future."},
        {"Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} is unlikely to improve your squad.",
         "Scout <%s - scout> feels <%d - age> year old {}<%s - position>{} <%s - player> is unlikely to improve your squad."},
        {"Scout <%s - scout> does not believe <%d - age> year old {}<%s - position>{} <%s - player> of {}<%s - club>{} is good enough for your squad.",
         "Scout <%s - scout> does not believe <%d - age> year old {}<%s - position>{} <%s - player> is good enough for your squad."},
    };
    const int row = m == 5 ? 0 : fg == 5 ? 1 : m == 4 ? 2 : fg == 4 ? 3 : m == 3 ? 4 : fg == 3 ? 5 : m == 2 ? 6 : fg == 2 ? 7 : m == 1 ? 8 : 9;
    char body[news_text::text_size] = {};
    if (club_id >= 0 && club.text[0])
        format_message(body, rows[row][0], position_grammar, position_grammar, club.grammar, club.grammar, scout.text, age, position,
                       player.text, club.text);
    else
        format_message(body, rows[row][1], position_grammar, position_grammar, scout.text, age, position, player.text);
    if (permit_case == 1 && obtainable) {
        char paragraph[300] = {};
        format_message(paragraph, "\n\nHe believes the player would have no problem getting a work permit if required.");
        std::strncat(body, paragraph, sizeof body - std::strlen(body) - 1);
    } else if (permit_case == 1) {
        char paragraph[300] = {};
        format_message(paragraph, m == 4 || m == 5 || fg == 4 || fg == 5
                                      ? "\n\nUnfortunately, he believes the player would have some problems attaining a work permit."
                                      : "\n\nHe also believes the player would have difficulty attaining a work permit.");
        std::strncat(body, paragraph, sizeof body - std::strlen(body) - 1);
    } else if (permit_case == 2) {
        const STAFF* person = player.person;
        const NATION* second = person ? db().nations.get(person->second_nation) : nullptr;
        char passport[100] = {};
        int passport_grammar = second ? second->name_attribute : GRAMMAR_UNKNOWN;
        if (is_british(second)) format_message(passport, "British<%s - COMMENT - type of passport>", "");
        else if (second) get_nationality_adjective(second, passport, sizeof passport, 21);
        if (passport[0]) {
            char paragraph[400] = {};
            format_message(paragraph, "\n\n<%s - player name eg Carrowby> would not require a work permit because he holds {an}<%s - nationality name eg Italian>{} passport.",
                           passport_grammar, passport_grammar, player_surname.text, passport);
            std::strncat(body, paragraph, sizeof body - std::strlen(body) - 1);
        }
    }
    const int done = text.set_text(body);
    link_named(text, scout);
    link_named(text, player);
    if (club_id >= 0 && club.text[0]) text.add_hot_word(club.text, link_club, club_id);
    return done;
}
