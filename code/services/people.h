// What the players-and-staff subsystem offers: season statistics, condition and injuries. Installed by the
// shell.
#pragma once

#include <array>
#include <cstdint>

struct STAFF;
struct PLAYER;
struct CLUB;

// The figures behind a player's season rating (column 18) and points a game (column 20) in the league scope (1) and
// the senior club scope (6), read at once; season_rating and points_per_game answer as get_stat does from them, for
// the scopes asked (a scope not asked reads as one without a record).
inline constexpr int season_figures_league = 1 << 1;
inline constexpr int season_figures_senior = 1 << 6;
struct SEASON_RATING_FIGURES {
    std::uint8_t kind = 0;  // 0 not told (get_stat answers), 1 no statistics of his (every answer 0), 2 his records
    struct SCOPE {
        bool kept = false;  // a season record of the scope (without, the answer is the fallback)
        std::uint8_t appearances = 0, won = 0, lost = 0;
        std::int16_t rating_sum = 0;
    };
    SCOPE league, senior;
    const SCOPE& of(int scope) const { return scope == 1 ? league : senior; }
};
inline double season_rating(const SEASON_RATING_FIGURES& figures, int scope, double fallback)
{
    const SEASON_RATING_FIGURES::SCOPE& s = figures.of(scope);
    if (figures.kind != 2) return 0.0;
    const double kept_fallback = static_cast<float>(fallback);
    if (!s.kept) return kept_fallback;
    const int n = s.appearances;
    return n >= 20 ? static_cast<double>(s.rating_sum) / n : ((20 - n) * kept_fallback + s.rating_sum) * 0.05;
}
inline double points_per_game(const SEASON_RATING_FIGURES& figures, int scope, double fallback)
{
    const SEASON_RATING_FIGURES::SCOPE& s = figures.of(scope);
    if (figures.kind != 2) return 0.0;
    if (!s.kept) return static_cast<float>(fallback);
    const int n = s.appearances;
    if (n == 0) return 1.5;
    if (n < 20) return (2 * s.won + n - s.lost + (20 - n) * 1.5) * 0.05;
    return static_cast<double>(2 * s.won + n - s.lost) / n;
}

// Default: no statistics are kept, so every statistic is the caller's fallback.
class PLAYER_STATS_SERVICES {
public:
    virtual ~PLAYER_STATS_SERVICES() = default;
    // A statistic of a player's PLAYER record in a scope; `fallback` for columns 18 and 20 when he has none.
    virtual double get_stat(const PLAYER&, int /*scope*/, int /*column*/, double fallback) const { return fallback; }
    // The figures of the scopes in `scopes` (season_figures_*) for columns 18 and 20; default: not told.
    virtual SEASON_RATING_FIGURES get_season_rating_figures(const PLAYER&, int /*scopes*/) const { return {}; }
    // A statistic as the tables write it, zero values shown (`detail`: starts and substitute appearances as
    // "%d (%d)" and the like); "-" without statistics.
    virtual void format_stat(const PLAYER&, int /*scope*/, int /*column*/, char* text, int length, bool /*detail*/) const
    {
        if (text && length > 1) text[0] = '-', text[1] = 0;
    }
    // The name of a statistics scope (5 "International", 6 "Senior Club" ...); empty without statistics.
    virtual void scope_name(int /*scope*/, char* text, int length) const
    {
        if (text && length > 0) text[0] = 0;
    }
    // The mean match rating of all players (quick matches apart, or only those); 6.8 before anyone is rated.
    virtual double get_average_rating(int /*quick*/) const { return 6.8; }
    // His appearances for the club over his history; without statistics 1, so nobody reads as a newcomer
    // who has not played for his club yet.
    virtual int club_history_count(const STAFF&, std::int32_t /*club*/) const { return 1; }
    // His career league appearances (1) or goals (2) at his present club; 0 without statistics.
    virtual int get_club_total(const PLAYER&, int /*which*/) const { return 0; }
    // Years since he last played for the club: 0 while there now, -1 never (without statistics: never; the
    // caller knows whether he is there now).
    virtual int years_since_at_club(const STAFF&, std::int32_t /*club*/) const { return -1; }
    // His form: the ratings of his last five matches ("7-6-8"), "-" with none; empty without statistics.
    virtual void form_text(const PLAYER&, char* text, int length) const
    {
        if (text && length > 0) text[0] = 0;
    }
};
inline constexpr int stat_scope_senior_club = 6;
inline constexpr int stat_points_per_game = 20;

// Default: nobody is jaded or injured.
class INJURY_SERVICES {
public:
    virtual ~INJURY_SERVICES() = default;
    virtual int get_jadedness(const STAFF&) const { return 0; }
    // 2 while the person is injured.
    virtual int get_injury_status(const STAFF&) const { return 0; }
    // The type of his current injury (77..81 the treatments, 81 a holiday); -1 when he carries none.
    virtual int get_current_injury_type(const STAFF&) const { return -1; }
    // A knock taken in a match (kind 1..11, severity up to 400): a second of the same kind adds up, one of
    // another kind keeps the more severe; the kind and severity kept come back. Default: no knock is kept.
    virtual void record_knock(const STAFF&, int& /*kind*/, int& /*severity*/) const {}
    // The level (1 and up) of the knock he carries while playing; 0 none.
    virtual int get_knock_level(const STAFF&) const { return 0; }
    // The body area of his current injury; 0 when he carries none.
    virtual int get_body_area(const STAFF&) const { return 0; }
    // The name of his current injury (the bare form); an empty text when he carries none or no injuries are kept.
    virtual void current_injury_name(const STAFF&, char* text, int length) const
    {
        if (text && length > 0) text[0] = 0;
    }
    // What a screen shows: the injury status and the condition (100 to 10000, or 1 to 100 with `percent`)
    // that get_injury_status and get_condition would give, read without bringing his record up to date, so
    // that looking at a player changes nothing in the game.
    virtual int shown_injury_status(const STAFF&) const { return 0; }
    virtual int shown_condition(const STAFF&, int percent) const { return percent ? 100 : 10000; }
};

// A player's current injury as the team picker reads it.
struct INJURY_DAYS {
    std::int16_t to_full_training = 0;  // days until he trains fully again
    std::int16_t second_duration = 0;   // the injury's further day count
};

// What the team picker and the match engine read of a player's fitness. Defaults: everyone is fit and
// fresh (condition 10000) and carries no injury.
class PLAYER_FITNESS_SERVICES {
public:
    virtual ~PLAYER_FITNESS_SERVICES() = default;
    // His condition 100 to 10000.
    virtual int get_condition(const STAFF&) const { return 10000; }
    // Fills `days` and answers true while he has a current injury.
    virtual bool get_current_injury(const STAFF&, INJURY_DAYS&) const { return false; }
    // What get_current_injury would answer (1 injured, `days` filled; 0 not) while his record is already brought
    // up to date today; -1, and nothing read, when that call would bring it up to date first.
    virtual int current_injury_as_kept(const STAFF&, INJURY_DAYS&) const { return 0; }
};

struct KEPT_LIKES;  // code/services/kept_likes.h

// What a position rating's ceiling reads of a player beyond his staff and player records, kept by its caller over
// a run of ceilings in which none of it changes (`*_known` false, `likes` 0: not yet read). His favourite and
// disliked clubs and persons are kept apart, in the run's KEPT_LIKES, and only where some list holds a link.
struct RATING_CEILING_INPUTS {
    static constexpr std::int8_t likes_unread = 0;
    static constexpr std::int8_t no_likes_record = 1;  // every list empty
    static constexpr std::int8_t likes_empty = 2;      // a preferences record whose every list is empty
    static constexpr std::int8_t likes_held = 3;       // his lists at `likes_at` of the run's KEPT_LIKES
    bool injury_known = false;  // never a record that would be brought up to date first: that is asked every time
    bool season_known = false;
    std::int8_t likes = likes_unread;
    std::int8_t injured = 0;
    std::int16_t injury_second = 0;
    SEASON_RATING_FIGURES season;
    std::int32_t likes_at = -1;
};
static_assert(sizeof(RATING_CEILING_INPUTS) <= 24, "one person's kept reads stay small: a walk keeps them for everyone");

// What the team picker reads of a player's recent form, languages and career plans. Defaults: no form
// recorded (0), every language spoken fully (20), nobody's retirement announced (0).
class PLAYER_PROFILE_SERVICES {
public:
    virtual ~PLAYER_PROFILE_SERVICES() = default;
    virtual double get_form(const PLAYER&) const { return 0.0; }
    // His newest match rating of the form's five (1 to 15), 6.5 while he has none.
    virtual double get_last_rating(const PLAYER&) const { return 6.5; }
    // How well he speaks a language at a club, 0 to 20.
    virtual int get_language_level(const STAFF&, const CLUB&, int /*language*/) const { return 20; }
    // Non-zero once his retirement is announced.
    virtual int get_retirement_status(const STAFF&) const { return 0; }
};

// Default: nobody has learned a language beyond those of his own nations.
class LANGUAGE_SERVICES {
public:
    virtual ~LANGUAGE_SERVICES() = default;
    // The command 0..10 the person has learned of a language that none of his nations speaks.
    virtual int get_learned_language_level(const STAFF&, int /*language*/) const { return 0; }
};

// What training and the tactics screens ask of the injury model. Default: a training workload is not kept
// anywhere and a person's condition is unknown (0).
class INJURY_LOAD_SERVICES {
public:
    virtual ~INJURY_LOAD_SERVICES() = default;
    // The person's training workload, 0 to 100.
    virtual void set_training_load(const STAFF&, int /*workload*/) const {}
    // The person's condition; with the percent flag 1 to 100.
    virtual int get_condition(const STAFF&, int /*percent*/) const { return 0; }
};

// What the retirements module offers the injuries. Default: no retirement module, so an injury advises
// nobody to retire.
class PLAYER_REGEN_CALLS {
public:
    virtual ~PLAYER_REGEN_CALLS() = default;
    // The player is advised to retire through an injury of `days_out` days out.
    virtual void add_injury_retirement(const STAFF&, int /*days_out*/) const {}
    // The pool of spare non-playing records that a player taking a staff job is given: whether one is left,
    // and the index of the first one taken (-1 none), with its two youth-slot values.
    virtual bool has_spare_non_player() const { return false; }
    virtual std::int32_t take_spare_non_player(std::int32_t* /*values2*/) const { return -1; }
    // A reserved spare record goes back to the pool with its two values.
    virtual void return_spare_non_player(std::int32_t /*index*/, const std::int32_t* /*values2*/) const {}
};

// What the calendar asks of the injuries: dated club events (kind 3, the illness of a journey). Default:
// nothing is registered.
class CLUB_EVENT_CALLS {
public:
    virtual ~CLUB_EVENT_CALLS() = default;
    virtual void register_club_event(std::int16_t /*day*/, std::uint16_t /*year*/, int /*kind*/, std::int32_t /*club*/,
                                     std::int32_t /*nation*/) const {}
};

// The player regeneration and the player set-up file. Defaults: no regeneration object and no set-up file,
// so nobody retires or is reborn and no section applies; the start fitness stays as the people have it.
class PLAYER_REGEN_DAY_CALLS {
public:
    virtual ~PLAYER_REGEN_DAY_CALLS() = default;
    virtual void daily_step() const {}
    virtual void process_regens() const {}
    virtual void seasonal_step() const {}
    // Applies the player set-up file's sections of the mask; 0 when there is no file.
    virtual int read_player_setup_config(int /*section_mask*/, int /*verify*/) const { return 0; }
    // Whether the file holds a section of the kind (128 hides the "Use Real Players" choice).
    virtual bool player_setup_has_section(int /*kind*/) const { return false; }
    // Every squad player's fitness from the days left to his season's start.
    virtual void set_start_fitness() const {}
};

// The season statistics as a change of club closes them. Default: no statistics are kept, so nothing is
// archived.
class STATS_ARCHIVE_CALLS {
public:
    virtual ~STATS_ARCHIVE_CALLS() = default;
    // Closes his statistics at his present club before he moves to `new_club` (-1 none), on loan or for good.
    virtual void archive_player_stats(const STAFF&, bool /*loan*/, std::int32_t /*new_club*/) const {}
};

struct FIXTURE;

// What the squad fillers' count asked of a real squad player as a match was set up, kept for the picks of the
// same set-up, which would ask the same again: his injury status (asking it brings his record up to date, so a
// second ask changes nothing), whether he is banned from the match's competition and the representative side he
// is with today. -1 (or `duty_known` false) where the count did not ask.
struct COUNTED_PLAYER {
    std::int32_t person = -1;
    std::int8_t injury = -1;
    std::int8_t banned = -1;
    bool duty_known = false;
    std::int32_t duty_team = -1;
};

// A side's count, by squad place.
struct COUNTED_SQUAD {
    std::int32_t club = -1;
    std::int32_t comp = -1;  // the match's competition, which the bans were asked for
    std::array<COUNTED_PLAYER, 50> places{};
};

// The generated squad fillers of the clubs. Default: no fillers are generated, so there is nothing to clear
// and short sides play as they are.
class VIRTUAL_STAFF_CALLS {
public:
    virtual ~VIRTUAL_STAFF_CALLS() = default;
    // Clears the club's fillers (a real player joins it).
    virtual void clear_club_staff(const CLUB&, int /*flag*/) const {}
    // Fills both sides of a match before it is played (slot -1 the human manager's, -2 a match played at once
    // or a simulated friendly, -3 the background match stepped beside the human matches), and takes the fillers
    // out after it. The fixture is known by its address between the two calls.
    virtual void add_fixture_staff(const FIXTURE&, int /*slot*/) const {}
    virtual void remove_fixture_staff(const FIXTURE&) const {}
    // The count of the club's side made by the last add_fixture_staff, until forget_counted_squads: what it
    // answers holds only while nothing is played or changed, that is while that match's sides are picked.
    // Null when the club was not counted (the default: nothing is counted).
    virtual const COUNTED_SQUAD* counted_squad(const CLUB&) const { return nullptr; }
    virtual void forget_counted_squads() const {}
    // The club's 50 squad places as a listing drawn for the human manager at the screen shows them: a short
    // squad's empty places hold his fillers. The club's own squad is left as it is. Answers false when it wrote
    // nothing into places (the default): the squad is then listed as it stands.
    virtual bool prepare_club_view(const CLUB&, std::int32_t (& /*places*/)[50]) const { return false; }
};
