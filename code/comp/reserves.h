// The reserve competitions: the reserve sides' matches that mirror their clubs' league fixtures, the 'B' and
// Under 21 internationals arranged the day before a senior international, and the news of reserve results.
// None of them keeps a table, statistics or a state file; their fixtures live in the calendar.
#pragma once

#include <cstdint>
#include <memory>

#include "base/date.h"
#include "code/comp/comp.h"
#include "code/services/calendar_calls.h"

class COMP_TEXT;
struct CLUB_COMP;
struct FIXTURE;
struct NEWS_ITEM;

// Fixture flag bits of the companion internationals (the fixture's flags byte).
inline constexpr std::uint8_t fixture_b_international = 0x01;   // a 'B' international and its senior match
inline constexpr std::uint8_t fixture_under_21 = 0x02;          // an Under 21 match and its senior match
inline constexpr std::uint8_t fixture_companion_clear = 0x04;   // cleared on the companion matches

// The news type of a reserve result.
inline constexpr std::int32_t news_reserve_result = 37;

// 1 for the six competitions whose fixtures are reserve matches: the reserve competition, the 'B' and Under
// 21 internationals and the three lower levels of France and Spain played by reserve sides; 0 else and for
// null.
int is_reserve_comp(const CLUB_COMP* comp);

// A competition without a table, statistics or state file: never completed, nothing to do in the day, nothing
// to load or save, no teams of its own to hold or predict; `playable` answers for every fixture.
class STATELESS_COMP : public COMP {
public:
    bool is_completed(int, int) override { return false; }
    bool daily_update(const DATE&, int) override { return false; }
    int load_from_disk(int) override { return 1; }
    void save_to_disk(int) override {}
    int is_playable(const FIXTURE&) override { return playable; }
    int has_team(const CLUB*) override { return 0; }
    int predict_team_outcome(const CLUB*) override { return 0; }

protected:
    explicit STATELESS_COMP(int playable_answer) : playable(playable_answer) {}

private:
    int playable;
};

// The 'B' international competition and the Under 21 international competition: plain competitions that
// only exist to be found under their ids.
class RESERVE_SUB_COMP_1 : public STATELESS_COMP {
public:
    explicit RESERVE_SUB_COMP_1(CLUB_COMP* comp_record) : STATELESS_COMP(0) { record = comp_record; }
    int process_fixture(FIXTURE&, MATCH_STATS_BLOCK*) override { return 1; }
};

class RESERVE_SUB_COMP_2 : public RESERVE_SUB_COMP_1 {
public:
    using RESERVE_SUB_COMP_1::RESERVE_SUB_COMP_1;
};

class RESERVES : public STATELESS_COMP {
public:
    // The reserve competition's object, without sub-competitions yet.
    RESERVES();
    ~RESERVES() override;

    // Enters this object and two new sub-competitions into the competition registry, and the lower levels
    // of the French and Spanish leagues under their ids.
    void create_sub_comps();
    // For a date of first-team fixtures (three days ahead, some days also one): reserve matches between the
    // same clubs, homes exchanged, on the Thursday before a weekend (the Sunday after a Friday).
    void arrange_reserve_fixtures(const DATE& date);
    // After a fixture between national sides is added: a 'B' international or an Under 21 match the day
    // before, when the nations qualify and a stadium is free.
    void add_international_twin(const FIXTURE& senior);
    // Before a part of the day is played: drops today's reserve matches that a club can no longer play.
    void remove_unplayable_fixtures();
    // Whether both clubs can field a reserve side (1) or not (0); `arranging` adds the date and round tests.
    int can_play_reserve_match(const FIXTURE& fixture, bool arranging) const;

    // The reserve result news for the clubs whose human managers want it; 1.
    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    // The text of a reserve result item: headline (mode 0) or body.
    static int compose_reserve_match_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);

    std::unique_ptr<COMP> b_comp;         // the 'B' international competition
    std::unique_ptr<COMP> under_21_comp;  // the Under 21 international competition
};

// The calendar's calls into the reserve object of the running game (nothing without one).
class RESERVE_PROVIDER : public RESERVE_CALLS {
public:
    void arrange_fixtures(std::int16_t day, std::uint16_t year) const override;
    void arrange_companion_internationals(const FIXTURE& fixture) const override;
};

// A played first-team league match told to the human manager of each side, in the words of a result item
// (type 37, neither side a reserve side). The cups tell their results through their fate news.
void send_league_result_news(const FIXTURE& fixture);

// The game's reserve object (null between games): made for every new game and load, not saved.
RESERVES* get_reserves();
RESERVES* create_reserves();
void destroy_reserves();
